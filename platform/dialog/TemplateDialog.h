#pragma once
// A dialog window built from a template, used modeless (Create + show) or modal (DoModal).
#include "platform/dialog/DialogHost.h"
#include "platform/dialog/DialogIds.h"

#include <QDialog>

namespace platform {

/// The controls are built on the first Create, DoModal or show, and OnInitDialog runs once
/// then. Enter presses the focused push button, else the default button, else runs OnOK.
/// Commands: a click of control IDOK (1) and accept() run OnOK; a click of control IDCANCEL (2),
/// Escape and reject() run OnCancel; the close box runs OnClose. A derived class handles the OK or
/// Cancel command by overriding OnOK / OnCancel, not by connecting buttons 1 and 2 again. The
/// client area is the template's size, fixed unless the template has ResizableFrame.
class TemplateDialog : public QDialog, public DialogHost {
    Q_OBJECT
public:
    explicit TemplateDialog(DialogTemplate dialogTemplate, QWidget* parent = nullptr);
    ~TemplateDialog() override;

    /// Builds the dialog and runs OnInitDialog, once; shows it when the template has the
    /// Visible style (otherwise the caller shows it). Returns true.
    bool Create();

    /// Creates the dialog when needed and runs it modally; returns the EndDialog result, IDOK
    /// or IDCANCEL for the default OnOK and OnCancel (0 when the dialog was just hidden).
    int DoModal();

    /// Hides the dialog and ends DoModal with result; for a modeless dialog only hides it.
    void EndDialog(int result);

    /// Creates the dialog before it first becomes visible.
    void setVisible(bool visible) override;
    /// Runs OnOK.
    void accept() override;
    /// Runs OnCancel.
    void reject() override;

protected:
    /// The OK command: UpdateData(true), then EndDialog(IDOK) when that succeeded; the dialog
    /// stays open after a failed exchange.
    virtual void OnOK();
    /// The Cancel command: EndDialog(IDCANCEL), nothing exchanged.
    virtual void OnCancel();
    /// The close box: OnCancel.
    virtual void OnClose();

    void templateCreated() override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

} // namespace platform
