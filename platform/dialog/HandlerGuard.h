#pragma once
// Keeps a window alive while one of its handlers runs. A handler that shows a message box runs a
// nested event loop, in which the program may decide that the window goes (its device was
// pulled out, say); deleting it there would pull the window out from under that handler.
#include <QPointer>

class QObject;

namespace platform {

class HandlerGuard {
public:
    /// Guards owner, which outlives the guard (the guard is a member of it).
    explicit HandlerGuard(QObject& owner);
    HandlerGuard(const HandlerGuard&) = delete;
    HandlerGuard& operator=(const HandlerGuard&) = delete;

    /// Marks a running handler from its construction to its destruction; scopes nest.
    class Scope {
    public:
        explicit Scope(HandlerGuard& guard);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        HandlerGuard& m_guard;
    };

    /// Schedules the owner's deletion (deleteLater): now when no handler runs, else when the
    /// outermost running handler ends. The owner stays retired from then on.
    void DeleteWhenIdle();

    /// Whether DeleteWhenIdle has been asked for: a handler checks it after each box and stops.
    bool IsRetired() const { return m_retired; }
    /// Whether a handler of the owner is running.
    bool IsRunning() const { return m_depth > 0; }

private:
    void Leave();

    QObject& m_owner;
    int m_depth = 0;
    bool m_retired = false;
};

} // namespace platform
