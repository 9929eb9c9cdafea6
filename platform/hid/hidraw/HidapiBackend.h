#pragma once

#include "platform/hid/HidBackend.h"

namespace platform {

// Real devices through hidapi on hidraw. hidapi lists an interface once per top-level usage; this
// backend lists each path once. An interface whose report descriptor this user cannot read (no
// access to its hidraw node) is not listed, since it could not be opened either. enumerate() and
// open() may be called from any thread: hidapi's global calls are serialised.
class HidapiBackend final : public HidBackend {
public:
    HidapiBackend();
    ~HidapiBackend() override;

    std::vector<HidDeviceInfo> enumerate() override;
    // hidapi opens every handle for reading and writing; the access only names its use.
    std::unique_ptr<HidHandle> open(const QString& path, HidAccess access) override;
    // Real arrivals and removals come from the system's device monitor; nothing is reported here.
    void setEventListener(HidEventListener listener) override;
};

} // namespace platform
