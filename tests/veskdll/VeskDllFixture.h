// A fresh simulated library per test: every device reset, quiet bus, a receive window that
// collects what the library delivers.
#pragma once

#include "veskdll/VeskDLL.h"
#include "veskdll/VeskSimControl.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

namespace vesktest {

using namespace std::chrono_literals;

struct Received {
    uint32_t message = 0;
    CanFrameRecord frame{};
    BusStatusRecord status{};
    int32_t hint = -1;
};

// Receive window for the library's threads: copies each record under a lock.
class RxCollector {
public:
    static void deliver(void* context, uint32_t message, const void* record, int32_t hint);
    VeskRxWindow window() { return VeskRxWindow{&RxCollector::deliver, this}; }

    // Waits until at least `count` messages arrived; returns all arrived so far.
    std::vector<Received> waitFor(std::size_t count, std::chrono::milliseconds timeout = 5s);
    // Waits until `done` holds for the messages so far.
    bool waitUntil(const std::function<bool(const std::vector<Received>&)>& done,
                   std::chrono::milliseconds timeout = 5s);
    std::vector<Received> all() const;
    std::size_t count() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<Received> received_;
};

class VeskDllTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens device `index` and starts capture; fails the test otherwise.
    void openAndStart(int32_t index = 0);
    // Closes and opens the device again: its reboot.
    void reboot(int32_t index = 0);

    RxCollector rx_;
};

CanFrameRecord makeFrame(uint8_t kind, uint32_t id, std::initializer_list<uint8_t> data);
CanFrameRecord makeFrame(uint8_t kind, uint32_t id, uint8_t dlc);
// The record's time stamp in microseconds.
int64_t stampMicros(const CanFrameRecord& frame);
std::vector<CanFrameRecord> framesOf(const std::vector<Received>& received);
std::string deviceText(uint8_t (*get)(int32_t, char*, int32_t), int32_t index);

} // namespace vesktest
