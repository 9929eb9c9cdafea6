#pragma once

#include "platform/hid/HidDeviceInfo.h"
#include "platform/hid/HidHandle.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace platform {

enum class HidAccess { Write, Read };

enum class HidDeviceEvent { Arrival, Removal };

// Called with the path of an interface that arrived or left. It may be called from any thread
// (the emulator calls it from a thread of its own, one call at a time, in the order of the events);
// it must not set the listener again.
using HidEventListener = std::function<void(HidDeviceEvent event, const QString& path)>;

// Access to the HID interfaces of this machine: list them, open one. Two backends: hidapi on
// hidraw for real devices, and an emulated Vesk interface device for tests and demonstrations
// (HidBackendFromEnvironment picks one).
// The backend must outlive every handle it opened. enumerate() and open() may be called from any
// thread.
class HidBackend {
public:
    virtual ~HidBackend() = default;
    HidBackend(const HidBackend&) = delete;
    HidBackend& operator=(const HidBackend&) = delete;

    // Every HID interface present, one entry per interface path.
    virtual std::vector<HidDeviceInfo> enumerate() = 0;

    // Opens the interface at `path` for writing or for reading; nullptr when it cannot be opened.
    virtual std::unique_ptr<HidHandle> open(const QString& path, HidAccess access) = 0;

    // Arrivals and removals that the backend itself causes (the emulator's devices); an empty
    // function unregisters and returns once no call of the previous listener runs. Real devices
    // are reported by the system's device monitor, not here. HidEventForwarder hands these to
    // the notification service as interfaces of the HID class (kHidInterfaceClassGuid).
    virtual void setEventListener(HidEventListener listener) = 0;

protected:
    HidBackend() = default;
};

} // namespace platform
