// Choosing the backend, and the hidapi backend on a machine that has no Vesk device.
#include "platform/hid/HidBackend.h"
#include "platform/hid/choice/HidBackendFromEnvironment.h"
#include "platform/hid/emulator/HidEmulator.h"
#include "platform/hid/hidraw/HidapiBackend.h"
#include "platform/notify/DeviceClassGuid.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <latch>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace platform;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        value != nullptr ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(HidBackend, InterfaceClassIsTheHidClass) {
    EXPECT_EQ(kHidInterfaceClassGuid.toString(),
              QStringLiteral("{4D1E55B2-F16F-11CF-88CB-001111000030}"));
}

TEST(HidBackend, EnvironmentChoosesTheBackend) {
    {
        ScopedEnv hid("VESK_HID", "emulator");
        ScopedEnv devices("VESK_HID_EMULATOR_DEVICES", nullptr);
        auto backend = HidBackendFromEnvironment();
        ASSERT_NE(dynamic_cast<HidEmulator*>(backend.get()), nullptr);
        EXPECT_EQ(backend->enumerate().size(), 1u);
    }
    for (const char* value : {static_cast<const char*>(nullptr), "hidapi", "other"}) {
        ScopedEnv hid("VESK_HID", value);
        auto backend = HidBackendFromEnvironment();
        EXPECT_NE(dynamic_cast<HidapiBackend*>(backend.get()), nullptr) << (value ? value : "");
    }
}

TEST(HidBackend, EmulatorDevicesAtStartFromTheEnvironment) {
    const std::pair<const char*, int> cases[] = {{nullptr, 1}, {"0", 0},    {"3", 3}, {"12", 12},
                                                 {"-2", 0},    {"many", 1}, {"", 1}};
    for (const auto& [value, count] : cases) {
        ScopedEnv devices("VESK_HID_EMULATOR_DEVICES", value);
        auto emulator = HidEmulator::fromEnvironment();
        EXPECT_EQ(emulator->attachedCount(), count) << (value ? value : "unset");
        for (const auto& info : emulator->enumerate()) {
            EXPECT_EQ(info.productId, 1); // normal mode
        }
    }
}

TEST(HidapiBackend, ListsEachPathOnceAndOpensNoMissingPath) {
    HidapiBackend backend;
    std::set<QString> paths;
    for (const auto& info : backend.enumerate()) {
        EXPECT_TRUE(paths.insert(info.path).second) << info.path.toStdString();
    }
    EXPECT_EQ(backend.open(QStringLiteral("/dev/no-such-hidraw"), HidAccess::Read), nullptr);
}

// hidapi keeps one error text for all its global calls, also when it finds nothing: the user
// interface enumerates while the update worker opens, and neither may race on it (the sanitizers
// watch).
TEST(HidapiBackend, EnumeratesFromSeveralThreadsAtOnce) {
    HidapiBackend backend;
    std::latch start(4);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            start.arrive_and_wait();
            for (int i = 0; i < 200; ++i) {
                backend.enumerate();
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

} // namespace
