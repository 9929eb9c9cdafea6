#pragma once
// What a recorder keeps: the requests in the order they came, and the answers queued for them.
#include <deque>
#include <utility>
#include <vector>

namespace platform {

template <typename Request, typename Answer> class AnswerQueue {
public:
    /// Queues the answer for the next request not yet answered.
    void push(Answer answer) { m_answers.push_back(std::move(answer)); }

    /// Records `request` and returns the first answer queued, or `fallback` with none queued.
    Answer take(const Request& request, Answer fallback) {
        m_requests.push_back(request);
        if (m_answers.empty()) {
            return fallback;
        }
        Answer next = std::move(m_answers.front());
        m_answers.pop_front();
        return next;
    }

    const std::vector<Request>& requests() const { return m_requests; }
    /// Forgets the recorded requests, not the queued answers.
    void clearRequests() { m_requests.clear(); }

private:
    std::vector<Request> m_requests;
    std::deque<Answer> m_answers;
};

} // namespace platform
