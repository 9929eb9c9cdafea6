#pragma once

#include "platform/hid/HidBackend.h"
#include "platform/hid/emulator/EmulatedDeviceState.h"
#include "platform/hid/emulator/EmulatedVeskDevice.h"
#include "platform/hid/emulator/TimedTaskQueue.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>

namespace platform {

// Emulated Vesk interface devices on an emulated bus, behind the HID backend interface, with a
// control interface for tests and demonstrations.
//
// Devices are named by the id attachDevice() returns; an id stays valid after the device left
// (its state then reads as not attached); calls with an unknown id do nothing. Every call is
// thread-safe. Arrivals and removals go to the event listener from the emulator's own thread, in
// order; so do delayed replies and the return after a mode switch. Every handle that the
// emulator opened must be destroyed before the emulator.
class HidEmulator final : public HidBackend {
public:
    // How long a device stays away when it switches mode.
    static constexpr std::chrono::milliseconds kDefaultModeSwitchDelay{1000};
    // Input reports kept per reading handle; older ones are dropped first.
    static constexpr std::size_t kInputQueueLength = 64;

    // An emulator with no device attached.
    HidEmulator();
    ~HidEmulator() override;

    // VESK_HID_EMULATOR_DEVICES devices (default 1, 0 = none) attached in normal mode.
    static std::unique_ptr<HidEmulator> fromEnvironment();

    std::vector<HidDeviceInfo> enumerate() override;
    std::unique_ptr<HidHandle> open(const QString& path, HidAccess access) override;
    void setEventListener(HidEventListener listener) override;

    // Attaches a new device (serial number "VSK" and six digits) and reports its arrival.
    int attachDevice(EmulatedMode mode = EmulatedMode::Normal);
    // Unplugs a device: reports its removal if it is present; its handles fail from now on.
    void detachDevice(int id);
    // Devices attached and not detached, present or switching mode.
    int attachedCount() const;
    EmulatedDeviceState deviceState(int id) const;

    void setModeSwitchDelay(std::chrono::milliseconds delay);
    // A device away for a mode switch comes back now instead of after the delay.
    void returnFromModeSwitch(int id);
    // Every reaction of the device (reply, leaving) comes this much later.
    void setReplyDelay(int id, std::chrono::milliseconds delay);
    // Length of the device's input reports, report id included (default 17).
    void setInputReportLength(int id, std::uint16_t length);
    // The product string the device reports from its next enumeration on, in both modes; empty
    // for each mode's own.
    void setProductName(int id, const QString& product);
    // The device takes the command but never answers it, from now on.
    void dropReply(int id, EmulatedCommand command);
    // The device keeps block `block` (counted from 0 in each transfer) but does not answer it.
    void dropBlockReply(int id, int block);
    // The device is unplugged when block `block` arrives, without keeping or answering it.
    void unplugAtBlock(int id, int block);
    // The next open of the device with this access fails.
    void failNextOpen(int id, HidAccess access);
    // Writes to the device block from now on, as on an endpoint that takes nothing, until
    // releaseWrites() or until the device leaves (the write then fails). The emulator answers
    // every other call meanwhile.
    void stallWrites(int id);
    // Blocked writes go on, and later ones no longer block.
    void releaseWrites(int id);
    // Sends an input report (byte 0 the report id) to every handle reading the device; false
    // when the device is not present.
    bool sendInputReport(int id, std::vector<std::uint8_t> report);

private:
    friend class EmulatorHandle;

    struct Slot {
        explicit Slot(EmulatedVeskDevice emulated) : device(std::move(emulated)) {}
        EmulatedVeskDevice device;
        bool attached = true;
        bool present = false;
        QString path;
        std::uint64_t appearance = 0; // distinguishes each stay on the bus
        std::optional<HidAccess> failNextOpen;
        int cutReads = 0;
        bool writesStalled = false;
        int stalledWrites = 0;
    };

    struct OpenHandle {
        int device = 0;
        std::uint64_t appearance = 0;
        HidAccess access = HidAccess::Read;
        std::deque<std::vector<std::uint8_t>> queue;
        bool dead = false;
        bool cancelled = false;
    };

    int writeHandle(int handle, std::span<const std::uint8_t> report);
    // Blocks, without the lock, while the handle's device stalls writes; false when the handle
    // died meanwhile.
    bool waitForWriteLocked(std::unique_lock<std::mutex>& lock, int handle);
    int readHandle(int handle, std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout);
    void cancelHandle(int handle);
    void closeHandle(int handle);

    // The *Locked functions run with m_mutex held.
    Slot* slotLocked(int id);
    void arriveLocked(int id);
    void leaveLocked(int id);
    void reactLocked(int id, DeviceReaction reaction);
    void finishReactionLocked(int id, std::uint64_t appearance, const DeviceReaction& reaction);
    void scheduleReturnLocked(int id);
    void deliverLocked(int id, const std::vector<std::uint8_t>& report);
    void postEventLocked(HidDeviceEvent event, const QString& path);
    void dispatchEvent(HidDeviceEvent event, const QString& path);

    mutable std::mutex m_mutex;
    std::condition_variable m_reportArrived;
    std::condition_variable m_writesReleased;
    std::vector<Slot> m_slots;
    std::map<int, OpenHandle> m_handles;
    int m_nextHandle = 0;
    std::uint64_t m_appearances = 0;
    std::chrono::milliseconds m_modeSwitchDelay = kDefaultModeSwitchDelay;

    std::mutex m_listenerMutex;
    HidEventListener m_listener;

    // Last, so that its thread has stopped before anything it uses goes away.
    TimedTaskQueue m_tasks;
};

} // namespace platform
