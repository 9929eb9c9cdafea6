#pragma once
// A panel built from a child template, such as a dialog bar placed in a main window.
#include "platform/dialog/DialogHost.h"

#include <QWidget>

namespace platform {

/// Create builds the controls and runs OnInitDialog once. The panel's height is fixed at the
/// template's; its preferred width is the template's. Enter inside it presses the focused push
/// button, else its default button.
class TemplateWidget : public QWidget, public DialogHost {
    Q_OBJECT
public:
    explicit TemplateWidget(DialogTemplate dialogTemplate, QWidget* parent = nullptr);
    ~TemplateWidget() override;

    /// Builds the panel and runs OnInitDialog, once. Returns true.
    bool Create();

    /// The template's size in pixels once created.
    QSize sizeHint() const override;

protected:
    void templateCreated() override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace platform
