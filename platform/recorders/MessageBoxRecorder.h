#pragma once
// For tests: records every message box and answers it at once, so no modal loop opens.
#include "platform/dialog/MessageBox.h"
#include "platform/recorders/AnswerQueue.h"

#include <QStringList>

#include <vector>

namespace platform {

class MessageBoxRecorder {
public:
    /// Installs itself as the message-box handler; the destructor restores the previous one.
    MessageBoxRecorder();
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    /// Queues the answer for the next box not yet answered; with the queue empty a box gets
    /// its default answer (DefaultAnswer).
    void answer(int id) { m_boxes.push(id); }

    const std::vector<MessageBoxRequest>& boxes() const { return m_boxes.requests(); }
    /// The texts of the recorded boxes, in order.
    QStringList texts() const;
    /// Forgets the recorded boxes (not the queued answers).
    void clear() { m_boxes.clearRequests(); }

private:
    int show(const MessageBoxRequest& request);

    MessageBoxHandler m_previous;
    AnswerQueue<MessageBoxRequest, int> m_boxes;
};

} // namespace platform
