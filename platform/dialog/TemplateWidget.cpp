#include "platform/dialog/TemplateWidget.h"

#include <QKeyEvent>

#include <utility>

namespace platform {

TemplateWidget::TemplateWidget(DialogTemplate dialogTemplate, QWidget* parent)
    : QWidget(parent), DialogHost(*this, std::move(dialogTemplate)) {}

TemplateWidget::~TemplateWidget() = default;

bool TemplateWidget::Create() {
    createOnce();
    return true;
}

QSize TemplateWidget::sizeHint() const {
    return isCreated() ? controls().pixelSize() : QWidget::sizeHint();
}

void TemplateWidget::templateCreated() {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(controls().pixelSize().height());
    resize(controls().pixelSize());
}

void TemplateWidget::keyPressEvent(QKeyEvent* event) {
    if (isEnterKey(*event) && pressEnterButton()) {
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace platform
