#include "platform/dialog/TemplateDialog.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

#include <utility>

namespace platform {

namespace {

Qt::WindowFlags windowFlagsFor(DialogStyles styles) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if (styles.testFlag(DialogStyle::Caption)) {
        flags |= Qt::WindowTitleHint;
    }
    if (styles.testFlag(DialogStyle::SysMenu)) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if (!styles.testFlag(DialogStyle::ResizableFrame)) {
        flags |= Qt::MSWindowsFixedSizeDialogHint;
    }
    return flags;
}

} // namespace

TemplateDialog::TemplateDialog(DialogTemplate dialogTemplate, QWidget* parent)
    : QDialog(parent), DialogHost(*this, std::move(dialogTemplate)) {
    setWindowFlags(windowFlagsFor(this->dialogTemplate().styles));
    setWindowTitle(this->dialogTemplate().caption);
}

TemplateDialog::~TemplateDialog() = default;

void TemplateDialog::templateCreated() {
    if (dialogTemplate().styles.testFlag(DialogStyle::ResizableFrame)) {
        resize(controls().pixelSize());
    } else {
        setFixedSize(controls().pixelSize());
    }
    // Enter is ours (pressEnterButton): Qt would otherwise make some push button the default
    // of a template that has none.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
    }
    if (auto* ok = control<QAbstractButton>(IDOK)) {
        connect(ok, &QAbstractButton::clicked, this, [this] { OnOK(); });
    }
    if (auto* cancel = control<QAbstractButton>(IDCANCEL)) {
        connect(cancel, &QAbstractButton::clicked, this, [this] { OnCancel(); });
    }
}

bool TemplateDialog::Create() {
    createOnce();
    if (dialogTemplate().styles.testFlag(DialogStyle::Visible)) {
        show();
    }
    return true;
}

int TemplateDialog::DoModal() {
    createOnce();
    return exec();
}

void TemplateDialog::EndDialog(int result) {
    done(result);
}

void TemplateDialog::setVisible(bool visible) {
    if (visible) {
        createOnce();
    }
    QDialog::setVisible(visible);
}

void TemplateDialog::accept() {
    OnOK();
}

void TemplateDialog::reject() {
    OnCancel();
}

void TemplateDialog::OnOK() {
    if (UpdateData(true)) {
        EndDialog(IDOK);
    }
}

void TemplateDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void TemplateDialog::OnClose() {
    OnCancel();
}

void TemplateDialog::keyPressEvent(QKeyEvent* event) {
    if (isEnterKey(*event)) {
        if (!pressEnterButton()) {
            OnOK();
        }
        return;
    }
    if (event->matches(QKeySequence::Cancel)) {
        OnCancel();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TemplateDialog::closeEvent(QCloseEvent* event) {
    // The dialog decides itself whether the close box hides it.
    event->ignore();
    if (isVisible()) {
        OnClose();
    }
}

} // namespace platform
