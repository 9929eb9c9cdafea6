#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace veskdll {

// A C callback with its context that library threads call without holding any lock the
// library's operations take. Replacing it returns only once no call of the previous one is
// running, so the caller may free the previous context right after. Internally locked.
template <typename Fn> class CallbackSlot {
public:
    struct Target {
        Fn fn = nullptr;
        void* context = nullptr;
    };

    // Calls made through one scope all go to the callback that was set when the scope began.
    class Scope {
    public:
        explicit Scope(CallbackSlot& slot) : slot_(slot) { slot_.enter(*this); }
        ~Scope() { slot_.leave(*this); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

        explicit operator bool() const { return target_.fn != nullptr; }
        // True once the callback was replaced: end the scope so the replacement can return.
        bool stale() const {
            return slot_.generation_.load(std::memory_order_relaxed) != generation_;
        }
        template <typename... Args> void operator()(Args... args) const {
            target_.fn(target_.context, args...);
        }

    private:
        friend class CallbackSlot;
        CallbackSlot& slot_;
        Target target_;
        uint64_t generation_ = 0;
    };

    void set(Target target) {
        std::unique_lock lock(mutex_);
        target_ = target;
        generation_.fetch_add(1, std::memory_order_relaxed);
        oldCalls_ += currentCalls_;
        currentCalls_ = 0;
        // A callback that replaces itself cannot wait for its own call to end.
        const int own = tl_depth > 0 ? 1 : 0;
        callsEnded_.wait(lock, [&] { return oldCalls_ <= own; });
    }

private:
    void enter(Scope& scope) {
        std::lock_guard lock(mutex_);
        scope.target_ = target_;
        scope.generation_ = generation_.load(std::memory_order_relaxed);
        ++currentCalls_;
        ++tl_depth;
    }
    void leave(const Scope& scope) {
        --tl_depth;
        std::lock_guard lock(mutex_);
        if (scope.generation_ == generation_.load(std::memory_order_relaxed)) {
            --currentCalls_;
        } else if (--oldCalls_ <= 1) {
            callsEnded_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable callsEnded_;
    Target target_;
    std::atomic<uint64_t> generation_{0};
    int currentCalls_ = 0;
    int oldCalls_ = 0;
    static inline thread_local int tl_depth = 0;
};

} // namespace veskdll
