#include "VeskDllFixture.h"

#include "support/DeviceSettings.h"
#include "support/FrameRecords.h"

#include <cstring>

namespace vesktest {

void RxCollector::deliver(void* context, uint32_t message, const void* record, int32_t hint) {
    auto* self = static_cast<RxCollector*>(context);
    Received r;
    r.message = message;
    r.hint = hint;
    if (message == WM_RX_STATUS) {
        std::memcpy(&r.status, record, sizeof r.status);
    } else {
        std::memcpy(&r.frame, record, sizeof r.frame);
    }
    {
        std::lock_guard lock(self->mutex_);
        self->received_.push_back(r);
    }
    self->arrived_.notify_all();
}

std::vector<Received> RxCollector::waitFor(std::size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    arrived_.wait_for(lock, timeout, [&] { return received_.size() >= count; });
    return received_;
}

bool RxCollector::waitUntil(const std::function<bool(const std::vector<Received>&)>& done,
                            std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, timeout, [&] { return done(received_); });
}

std::vector<Received> RxCollector::all() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::size_t RxCollector::count() const {
    std::lock_guard lock(mutex_);
    return received_.size();
}

void RxCollector::clear() {
    std::lock_guard lock(mutex_);
    received_.clear();
}

void VeskDllTest::SetUp() {
    vesk::test::ForgetDeviceSettings();
    VeskSim_Reset();
    int32_t count = 0;
    VeskDLL_GetDeviceCount(&count);
    for (int32_t i = 0; i < count; ++i) {
        VeskSim_SetTraffic(i, VESKSIM_TRAFFIC_OFF);
    }
    const VeskRxWindow window = rx_.window();
    VeskDLL_RegisterRxWindow(&window);
}

void VeskDllTest::TearDown() {
    VeskDLL_CloseDevice();
    VeskDLL_RegisterRxWindow(nullptr);
    VeskSim_SetNotifyCallback(nullptr, nullptr);
    VeskSim_Reset();
}

void VeskDllTest::openAndStart(int32_t index) {
    ASSERT_EQ(VeskDLL_OpenDevice(index), VESK_STATUS_OK);
    ASSERT_EQ(VeskDLL_StartDevice(1), VESK_STATUS_OK);
}

void VeskDllTest::reboot(int32_t index) {
    VeskDLL_CloseDevice();
    ASSERT_EQ(VeskDLL_OpenDevice(index), VESK_STATUS_OK);
}

CanFrameRecord makeFrame(uint8_t kind, uint32_t id, std::initializer_list<uint8_t> data) {
    return vesk::test::MakeRecord(kind, id, data);
}

CanFrameRecord makeFrame(uint8_t kind, uint32_t id, uint8_t dlc) {
    return vesk::test::MakeRecord(kind, id, {}, dlc);
}

int64_t stampMicros(const CanFrameRecord& frame) {
    return static_cast<int64_t>(frame.timestamp >> 32) * 1'000'000 +
           static_cast<int64_t>(frame.timestamp & 0xFFFFFFFFu);
}

std::vector<CanFrameRecord> framesOf(const std::vector<Received>& received) {
    std::vector<CanFrameRecord> frames;
    for (const Received& r : received) {
        if (r.message != WM_RX_STATUS) {
            frames.push_back(r.frame);
        }
    }
    return frames;
}

std::string deviceText(uint8_t (*get)(int32_t, char*, int32_t), int32_t index) {
    char buffer[128] = {};
    if (get(index, buffer, sizeof buffer) != VESK_STATUS_OK) {
        return "<failed>";
    }
    return buffer;
}

} // namespace vesktest
