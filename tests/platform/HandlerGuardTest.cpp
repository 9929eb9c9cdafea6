// A window asked to go while one of its handlers runs goes once that handler has ended.
#include "platform/dialog/HandlerGuard.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <gtest/gtest.h>

#include <memory>

using platform::HandlerGuard;

namespace {

void RunDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct Guarded {
    Guarded() : object(new QObject), guard(std::make_unique<HandlerGuard>(*object)) {
        // The guard lives as long as its owner, as a member of it would.
        QObject::connect(object, &QObject::destroyed, [this] { guard.reset(); });
    }
    ~Guarded() {
        if (object) { // still here only when a test failed
            QObject::disconnect(object, nullptr, nullptr, nullptr);
            delete object;
        }
    }
    Guarded(const Guarded&) = delete;
    Guarded& operator=(const Guarded&) = delete;

    QPointer<QObject> object;
    std::unique_ptr<HandlerGuard> guard;
};

TEST(HandlerGuard, AnIdleOwnerGoesAtOnce) {
    Guarded g;
    const QPointer<QObject> owner(g.object);
    g.guard->DeleteWhenIdle();
    EXPECT_TRUE(g.guard->IsRetired());
    RunDeferredDeletes();
    EXPECT_TRUE(owner.isNull());
}

TEST(HandlerGuard, AnOwnerInAHandlerGoesWhenTheOutermostHandlerEnds) {
    Guarded g;
    const QPointer<QObject> owner(g.object);
    {
        const HandlerGuard::Scope outer(*g.guard);
        {
            const HandlerGuard::Scope inner(*g.guard);
            g.guard->DeleteWhenIdle(); // from a nested event loop under the handlers
            RunDeferredDeletes();
            EXPECT_FALSE(owner.isNull());
        }
        RunDeferredDeletes();
        ASSERT_FALSE(owner.isNull()) << "the outer handler still runs";
        EXPECT_TRUE(g.guard->IsRetired());
        EXPECT_TRUE(g.guard->IsRunning());
    }
    RunDeferredDeletes();
    EXPECT_TRUE(owner.isNull());
}

} // namespace
