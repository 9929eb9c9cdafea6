#include "platform/dialog/HandlerGuard.h"

#include <QObject>

namespace platform {

HandlerGuard::HandlerGuard(QObject& owner) : m_owner(owner) {}

HandlerGuard::Scope::Scope(HandlerGuard& guard) : m_guard(guard) {
    ++m_guard.m_depth;
}

HandlerGuard::Scope::~Scope() {
    m_guard.Leave();
}

void HandlerGuard::Leave() {
    --m_depth;
    if (m_depth == 0 && m_retired) {
        m_owner.deleteLater();
    }
}

void HandlerGuard::DeleteWhenIdle() {
    if (m_retired) {
        return;
    }
    m_retired = true;
    if (m_depth == 0) {
        m_owner.deleteLater();
    }
}

} // namespace platform
