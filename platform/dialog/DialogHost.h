#pragma once
// What a dialog and a dialog bar share: their template, the controls built from it, data
// exchange and lookup by id. Mixed into a QWidget subclass (TemplateDialog, TemplateWidget).
#include "platform/dialog/DataExchange.h"
#include "platform/dialog/DialogBuilder.h"
#include "platform/dialog/DialogControls.h"
#include "platform/dialog/DialogTemplate.h"

#include <QString>

class QKeyEvent;
class QWidget;

namespace platform {

class DialogHost {
public:
    virtual ~DialogHost();
    DialogHost(const DialogHost&) = delete;
    DialogHost& operator=(const DialogHost&) = delete;

    /// Runs DoDataExchange in one DataExchange: true moves the controls' values into the
    /// members and validates them, false moves the members into the controls. Returns false
    /// when the exchange failed (the user has seen the prompt, the control has the focus).
    bool UpdateData(bool saveAndValidate = true);

    /// The control with this id; nullptr before creation or when there is none.
    QWidget* GetDlgItem(int id) const { return m_controls.widget(id); }
    /// The control with this id as T; nullptr when missing or of another type.
    template <class T> T* control(int id) const { return m_controls.control<T>(id); }
    /// The control's text (WindowText::get); empty when there is no such control.
    QString GetDlgItemText(int id) const;
    /// Sets the control's text (WindowText::set); its change signals fire.
    void SetDlgItemText(int id, const QString& text);

    /// Makes the widget for a control id with factory; only before creation.
    void setControlFactory(int id, DialogBuilder::Factory factory);

    const DialogTemplate& dialogTemplate() const { return m_builder.dialogTemplate(); }
    const DialogControls& controls() const { return m_controls; }
    bool isCreated() const { return m_created; }

protected:
    /// surface is the QWidget this host is mixed into; it becomes the controls' parent.
    DialogHost(QWidget& surface, DialogTemplate dialogTemplate);

    /// Called once, after the controls exist and before the surface is first shown. The base
    /// puts the members into the controls (UpdateData(false)) and returns true. Return true to
    /// leave the focus to the first control that takes it, false after setting it yourself.
    virtual bool OnInitDialog();

    /// Exchanges the members with the controls through dx; the base does nothing.
    virtual void DoDataExchange(DataExchange& dx);

    /// The surface's own set-up after the controls are built and before OnInitDialog: window
    /// flags, size, command wiring.
    virtual void templateCreated() = 0;

    /// Builds the controls, runs templateCreated and OnInitDialog, once; later calls do nothing.
    void createOnce();

    /// The Enter key: clicks the focused push button, else the visible default push button
    /// (a disabled one swallows the key), and returns true; false when there is neither.
    bool pressEnterButton();

    /// Return or Enter without modifiers (the keypad's Enter included).
    static bool isEnterKey(const QKeyEvent& event);

private:
    QWidget& m_surface;
    DialogBuilder m_builder;
    DialogControls m_controls;
    bool m_created = false;
};

} // namespace platform
