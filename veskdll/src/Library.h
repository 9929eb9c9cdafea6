#pragma once

#include "CallbackSlot.h"
#include "DeviceThread.h"
#include "InstanceLock.h"
#include "SettingsCalls.h"
#include "SimulatedDevice.h"
#include "veskdll/VeskDLL.h"
#include "veskdll/VeskSimControl.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace veskdll {

// The library's state: the attached devices, the one open device with its thread and lock, the
// receive window and the notify callback. The C entry points forward to it.
//
// Locks: `lifecycle_` orders opening, closing, plugging and resetting, and is held while a device
// thread is joined; `mutex_` guards the device list and the open device and is never held while
// waiting for a thread or calling a callback. Device threads take neither.
class Library {
public:
    // Built on first use, so the environment is read after the program has set it up; destroyed
    // at exit, which closes the open device and joins its thread.
    static Library& instance();
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    void registerRxWindow(const VeskRxWindow* window);
    void shutdown();
    uint8_t deviceCount(int32_t* count);
    uint8_t openDevice(int32_t index);
    void closeDevice();
    uint8_t writeBusTiming(const BitTimingRecord& timing, uint8_t options);
    uint8_t readBusTiming(BitTimingRecord* timing, BusTimingExtra* extra, uint8_t* options);
    uint8_t startDevice(int32_t start);
    uint8_t sendFrame(const CanFrameRecord& frame);
    uint8_t deviceSerial(int32_t index, char* buffer, int32_t size);
    uint8_t writeDeviceSerial(const char* text, int32_t length);
    uint8_t requestErrorStatus();
    uint8_t setAutoResponse(uint8_t enable, const CanFrameRecord& match,
                            const CanFrameRecord& answer);
    uint8_t setRxHold(int32_t hold);
    uint8_t setPeriodicInterval(int32_t slot, uint16_t milliseconds);
    uint8_t deviceName(int32_t index, char* buffer, int32_t size);
    uint8_t deviceInstanceId(int32_t index, char* buffer, int32_t size);
    uint8_t setPeriodicFrame(int32_t slot, const CanFrameRecord& frame);
    uint8_t enablePeriodicFrame(int32_t slot, int32_t on);

    void reset();
    void setNotifyCallback(VeskSimNotify notify, void* context);
    int32_t plugDevice();
    uint8_t unplugDevice(int32_t index);
    uint8_t devicePath(int32_t index, char* buffer, int32_t size);
    uint8_t injectFrame(int32_t index, const CanFrameRecord& frame);
    // `value`: one of VeskSimTraffic, as an integer.
    uint8_t setTraffic(int32_t index, int32_t value);
    uint8_t setErrorStatus(int32_t index, const BusStatusRecord& status);
    uint8_t failOpen(int32_t index, uint8_t code);
    int32_t sentFrames(int32_t index, CanFrameRecord* frames, int32_t capacity);
    uint8_t periodicSlot(int32_t index, int32_t slot, VeskSimSlot* out);
    uint8_t autoResponse(int32_t index, VeskSimAutoResponse* out);
    uint8_t settings(int32_t index, VeskSimSettings* out);
    int32_t rxHold();
    int32_t openIndex();
    uint64_t deliveredCount() const;
    uint64_t trafficCount() const;
    SettingsCalls& settingsCalls() { return calls_; }

private:
    using NotifySlot = CallbackSlot<VeskSimNotify>;

    // What closing takes out of the library, to be stopped and released outside `mutex_`.
    struct Detached {
        std::shared_ptr<DeviceThread> thread;
        std::unique_ptr<InstanceLock> lock;
    };

    Library();
    void attachFromEnvironment();
    std::unique_ptr<SimulatedDevice> makeDevice(unsigned number) const;
    // What the device's settings file holds, or its factory settings.
    static DeviceSettings savedSettings(const DeviceIdentity& identity);
    SimulatedDevice* deviceAt(int32_t index) const;
    Detached detachOpen();
    static void stopDetached(Detached detached);
    // Changes the open device's stored settings and writes them to its settings file;
    // VESK_STATUS_NOT_SAVED when the file could not be written.
    uint8_t storeSetting(const std::function<void(SimulatedDevice&)>& store);
    uint8_t storeBusTiming(const BitTimingRecord& timing, uint8_t options);
    uint8_t storeDeviceSerial(const char* text, int32_t length);
    template <typename Tell>
    uint8_t tellOpenDevice(const DeviceCommand& command, Tell&& tell, bool wait = false);
    template <typename Read> uint8_t readDevice(int32_t index, Read&& read);
    uint8_t copyDeviceText(int32_t index, char* buffer, int32_t size,
                           std::string (*text)(const SimulatedDevice&));
    void notify(bool arrived, const std::string& path);

    std::mutex lifecycle_;
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<SimulatedDevice>> devices_;
    SimulatedDevice* open_ = nullptr;
    std::shared_ptr<DeviceThread> thread_;
    std::unique_ptr<InstanceLock> lock_;
    bool held_ = false;
    RxWindowSlot window_;
    NotifySlot notify_;
    DeviceThread::Counters counters_;
    SettingsCalls calls_;
};

} // namespace veskdll
