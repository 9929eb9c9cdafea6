#include "platform/recorders/MessageBoxRecorder.h"

namespace platform {

MessageBoxRecorder::MessageBoxRecorder()
    : m_previous(SetMessageBoxHandler(
          [this](const MessageBoxRequest& request) { return show(request); })) {}

MessageBoxRecorder::~MessageBoxRecorder() {
    SetMessageBoxHandler(std::move(m_previous));
}

void MessageBoxRecorder::answer(int id) {
    m_answers.push_back(id);
}

QStringList MessageBoxRecorder::texts() const {
    QStringList result;
    for (const MessageBoxRequest& box : m_boxes) {
        result.append(box.text);
    }
    return result;
}

int MessageBoxRecorder::show(const MessageBoxRequest& request) {
    m_boxes.push_back(request);
    if (m_answers.empty()) {
        return DefaultAnswer(request.buttons);
    }
    const int id = m_answers.front();
    m_answers.pop_front();
    return id;
}

} // namespace platform
