#include "platform/recorders/MessageBoxRecorder.h"

namespace platform {

MessageBoxRecorder::MessageBoxRecorder()
    : m_previous(SetMessageBoxHandler(
          [this](const MessageBoxRequest& request) { return show(request); })) {}

MessageBoxRecorder::~MessageBoxRecorder() {
    SetMessageBoxHandler(std::move(m_previous));
}

QStringList MessageBoxRecorder::texts() const {
    QStringList result;
    for (const MessageBoxRequest& box : m_boxes.requests()) {
        result.append(box.text);
    }
    return result;
}

int MessageBoxRecorder::show(const MessageBoxRequest& request) {
    return m_boxes.take(request, DefaultAnswer(request.buttons));
}

} // namespace platform
