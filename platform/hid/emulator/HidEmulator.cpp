/*
 * Simulates a bus on which devices arrive, answer and leave. A write goes from its handle to the
 * device, whose reaction is finished at once or later on the task queue: the reply is queued at
 * the reading handles, then the device may leave. Each stay on the bus has its own appearance
 * number, which ties handles and pending tasks to that stay. m_mutex guards slots and handles; the
 * listener has a mutex of its own and is called without m_mutex.
 */
#include "platform/hid/emulator/HidEmulator.h"

#include "platform/hid/emulator/EmulatorHandle.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace platform {

namespace {

constexpr int kDefaultDevices = 1;
// More than any test or demonstration attaches; bounds a mistyped variable.
constexpr int kMaxDevicesFromEnvironment = 64;

int devicesFromEnvironment() {
    const char* text = std::getenv("VESK_HID_EMULATOR_DEVICES");
    if (text == nullptr || *text == '\0') {
        return kDefaultDevices;
    }
    char* end = nullptr;
    // Text that is not wholly a number gives the default, so "3x" attaches one device. Numbers are
    // clamped: "-3" gives 0 and "200" gives 64. A value too large for long comes back from strtol
    // as the largest long and ends at 64 as well.
    const long count = std::strtol(text, &end, 10);
    if (*end != '\0') {
        return kDefaultDevices;
    }
    return static_cast<int>(std::clamp<long>(count, 0, kMaxDevicesFromEnvironment));
}

} // namespace

HidEmulator::HidEmulator() = default;

HidEmulator::~HidEmulator() {
    // A handle left open would call into a destroyed emulator.
    assert(m_handles.empty());
}

std::unique_ptr<HidEmulator> HidEmulator::fromEnvironment() {
    auto emulator = std::make_unique<HidEmulator>();
    for (int i = devicesFromEnvironment(); i > 0; --i) {
        emulator->attachDevice(EmulatedMode::Normal);
    }
    return emulator;
}

std::vector<HidDeviceInfo> HidEmulator::enumerate() {
    std::lock_guard lock(m_mutex);
    std::vector<HidDeviceInfo> result;
    for (const Slot& slot : m_slots) {
        if (slot.present) {
            result.push_back(slot.device.describe(slot.path));
        }
    }
    return result;
}

std::unique_ptr<HidHandle> HidEmulator::open(const QString& path, HidAccess access) {
    std::lock_guard lock(m_mutex);
    // A path is valid for one stay only, so one enumerated before a mode switch no longer opens
    // the device. Absent slots have an empty path, which the test of present keeps from matching.
    const auto found = std::find_if(m_slots.begin(), m_slots.end(), [&](const Slot& slot) {
        return slot.present && slot.path == path;
    });
    if (found == m_slots.end()) {
        return nullptr;
    }
    // An empty optional equals no access, so this holds only for a requested failure. It is used
    // up here, while an open with the other access leaves it pending.
    if (found->failNextOpen == access) {
        found->failNextOpen.reset();
        return nullptr;
    }
    const int handle = m_nextHandle++;
    OpenHandle& entry = m_handles[handle];
    entry.device = static_cast<int>(found - m_slots.begin());
    // Binds the handle to this stay: when the device comes back under a new number, the handle
    // does not come back to life.
    entry.appearance = found->appearance;
    entry.access = access;
    return std::make_unique<EmulatorHandle>(*this, handle);
}

void HidEmulator::setEventListener(HidEventListener listener) {
    // dispatchEvent() holds the same mutex during the call, so once this returns the previous
    // listener is no longer running and will not be called again.
    std::lock_guard lock(m_listenerMutex);
    m_listener = std::move(listener);
}

int HidEmulator::attachDevice(EmulatedMode mode) {
    std::lock_guard lock(m_mutex);
    // The id is the index in m_slots, so slots must never be erased or reordered. Id 0 gets the
    // serial number VSK000001.
    const int id = static_cast<int>(m_slots.size());
    m_slots.emplace_back(
        EmulatedVeskDevice(mode, QStringLiteral("VSK%1").arg(id + 1, 6, 10, QChar('0'))));
    arriveLocked(id);
    return id;
}

void HidEmulator::detachDevice(int id) {
    std::lock_guard lock(m_mutex);
    if (Slot* slot = slotLocked(id); slot != nullptr && slot->attached) {
        // Cleared first, so that a return already scheduled finds the device detached. During a
        // mode switch the device is away already, and leaveLocked() then reports no second
        // removal.
        slot->attached = false;
        leaveLocked(id);
    }
}

int HidEmulator::attachedCount() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(std::count_if(m_slots.begin(), m_slots.end(),
                                          [](const Slot& slot) { return slot.attached; }));
}

EmulatedDeviceState HidEmulator::deviceState(int id) const {
    std::lock_guard lock(m_mutex);
    EmulatedDeviceState state;
    if (id < 0 || id >= static_cast<int>(m_slots.size())) {
        return state;
    }
    const Slot& slot = m_slots[static_cast<std::size_t>(id)];
    slot.device.fillState(state);
    state.attached = slot.attached;
    state.present = slot.present;
    state.path = slot.path;
    state.cutReads = slot.cutReads;
    state.stalledWrites = slot.stalledWrites;
    return state;
}

void HidEmulator::setModeSwitchDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(m_mutex);
    // Read when a return is scheduled; one already waiting keeps its old delay.
    m_modeSwitchDelay = delay;
}

void HidEmulator::returnFromModeSwitch(int id) {
    std::lock_guard lock(m_mutex);
    // Away while attached means switching mode. The return already scheduled finds the device
    // in a new appearance and does nothing.
    if (const Slot* slot = slotLocked(id); slot != nullptr && slot->attached && !slot->present) {
        arriveLocked(id);
    }
}

void HidEmulator::setReplyDelay(int id, std::chrono::milliseconds delay) {
    std::lock_guard lock(m_mutex);
    if (Slot* slot = slotLocked(id)) {
        slot->device.setReplyDelay(delay);
    }
}

void HidEmulator::setInputReportLength(int id, std::uint16_t length) {
    std::lock_guard lock(m_mutex);
    if (Slot* slot = slotLocked(id)) {
        slot->device.setInputReportLength(length);
    }
}

void HidEmulator::setProductName(int id, const QString& product) {
    std::lock_guard lock(m_mutex);
    if (Slot* slot = slotLocked(id)) {
        slot->device.setProductName(product);
    }
}

void HidEmulator::dropReply(int id, EmulatedCommand command) {
    std::lock_guard lock(m_mutex);
    if (Slot* slot = slotLocked(id)) {
        slot->device.dropReply(command);
    }
}

void HidEmulator::dropBlockReply(int id, int block) {
    std::lock_guard lock(m_mutex);
    if (Slot* slot = slotLocked(id)) {
        slot->device.dropBlockReply(block);
    }
}

void HidEmulator::unplugAtBlock(int id, int block) {
    std::lock_guard lock(m_mutex);
    if (Slot* slot = slotLocked(id)) {
        slot->device.unplugAtBlock(block);
    }
}

void HidEmulator::failNextOpen(int id, HidAccess access) {
    std::lock_guard lock(m_mutex);
    if (Slot* slot = slotLocked(id)) {
        // One request is kept per device, so a second call replaces the first.
        slot->failNextOpen = access;
    }
}

void HidEmulator::stallWrites(int id) {
    std::lock_guard lock(m_mutex);
    if (Slot* slot = slotLocked(id)) {
        slot->writesStalled = true;
    }
}

void HidEmulator::releaseWrites(int id) {
    {
        std::lock_guard lock(m_mutex);
        if (Slot* slot = slotLocked(id)) {
            slot->writesStalled = false;
        }
    }
    // Writers to all devices share this condition, so all are woken and each checks its own slot.
    m_writesReleased.notify_all();
}

bool HidEmulator::sendInputReport(int id, std::vector<std::uint8_t> report) {
    std::lock_guard lock(m_mutex);
    const Slot* slot = slotLocked(id);
    if (slot == nullptr || !slot->present) {
        return false;
    }
    deliverLocked(id, report);
    return true;
}

int HidEmulator::writeHandle(int handle, std::span<const std::uint8_t> report) {
    std::unique_lock lock(m_mutex);
    const auto found = m_handles.find(handle);
    // The wait has to come last: it may block, and it expects the handle to be in the map. The
    // slot reference is taken only afterwards, since slots may move while the lock is released.
    if (found == m_handles.end() || found->second.dead ||
        found->second.access != HidAccess::Write || !waitForWriteLocked(lock, handle)) {
        return -1;
    }
    const int id = found->second.device;
    Slot& slot = m_slots[static_cast<std::size_t>(id)];
    // Like the system's HID class driver: a write is exactly one output report.
    if (report.size() != slot.device.outputReportLength()) {
        return -1;
    }
    // The device handles the report before the write returns, and the full size is returned
    // whether or not it answers. The answer is seen only by handles open for reading.
    reactLocked(id, slot.device.receive(report));
    return static_cast<int>(report.size());
}

bool HidEmulator::waitForWriteLocked(std::unique_lock<std::mutex>& lock, int handle) {
    // The entry stays in the map while its own handle writes; the slot is looked up again after
    // each wake, as attaching a device may move the slots.
    const OpenHandle& entry = m_handles.at(handle);
    const auto slot = [&]() -> Slot& {
        return m_slots[static_cast<std::size_t>(entry.device)];
    };
    if (!slot().writesStalled) {
        return true;
    }
    // deviceState() reports this count, which shows whether a write is blocked at the moment.
    ++slot().stalledWrites;
    m_writesReleased.wait(lock, [&] { return entry.dead || !slot().writesStalled; });
    --slot().stalledWrites;
    return !entry.dead;
}

int HidEmulator::readHandle(int handle, std::span<std::uint8_t> buffer,
                            std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    const auto found = m_handles.find(handle);
    if (found == m_handles.end()) {
        return -1;
    }
    // The entry stays in the map while its own handle reads.
    OpenHandle& entry = found->second;
    m_reportArrived.wait_for(lock, timeout,
                             [&] { return entry.cancelled || entry.dead || !entry.queue.empty(); });
    // The order of these checks matters. A cancel wins over queued reports, and as the flag is
    // never cleared, later reads return 0 at once. Reports queued before the device left can still
    // be read; -1 comes only when the queue is empty.
    if (entry.cancelled) {
        return 0;
    }
    if (entry.queue.empty()) {
        return entry.dead ? -1 : 0;
    }
    const std::vector<std::uint8_t> report = std::move(entry.queue.front());
    entry.queue.pop_front();
    const std::size_t stored = std::min(buffer.size(), report.size());
    std::copy_n(report.begin(), stored, buffer.begin());
    // The rest of a cut report is lost, not kept for the next read: 17 bytes read into a buffer of
    // 8 return 8 and count as one cut read.
    if (stored < report.size()) {
        ++m_slots[static_cast<std::size_t>(entry.device)].cutReads;
    }
    return static_cast<int>(stored);
}

void HidEmulator::cancelHandle(int handle) {
    {
        std::lock_guard lock(m_mutex);
        if (const auto found = m_handles.find(handle); found != m_handles.end()) {
            // Set under the lock, so a reader between its check and its sleep cannot miss the
            // wake-up.
            found->second.cancelled = true;
        }
    }
    m_reportArrived.notify_all();
}

void HidEmulator::closeHandle(int handle) {
    std::lock_guard lock(m_mutex);
    m_handles.erase(handle);
}

HidEmulator::Slot* HidEmulator::slotLocked(int id) {
    if (id < 0 || id >= static_cast<int>(m_slots.size())) {
        return nullptr;
    }
    return &m_slots[static_cast<std::size_t>(id)];
}

void HidEmulator::arriveLocked(int id) {
    Slot& slot = m_slots[static_cast<std::size_t>(id)];
    slot.present = true;
    // The counter is shared by all devices, so no two stays have the same number or path.
    slot.appearance = ++m_appearances;
    slot.path = QStringLiteral("emulator:hidraw%1").arg(slot.appearance);
    postEventLocked(HidDeviceEvent::Arrival, slot.path);
}

void HidEmulator::leaveLocked(int id) {
    Slot& slot = m_slots[static_cast<std::size_t>(id)];
    if (!slot.present) {
        return;
    }
    slot.present = false;
    for (auto& [handle, entry] : m_handles) {
        if (entry.device == id && entry.appearance == slot.appearance) {
            entry.dead = true;
        }
    }
    // A blocked reader and a stalled writer wait on different conditions, and both have to notice
    // that their handle is dead.
    m_reportArrived.notify_all();
    m_writesReleased.notify_all();
    // Posted before the path is cleared, as the event takes a copy of it.
    postEventLocked(HidDeviceEvent::Removal, slot.path);
    slot.path.clear();
}

void HidEmulator::reactLocked(int id, DeviceReaction reaction) {
    if (reaction.reply.empty() && reaction.leave == DeviceReaction::Leave::Stay) {
        return;
    }
    const Slot& slot = m_slots[static_cast<std::size_t>(id)];
    const auto delay = slot.device.replyDelay();
    // Without a delay the reply is already queued when the write returns.
    if (delay.count() <= 0) {
        finishReactionLocked(id, slot.appearance, reaction);
        return;
    }
    // The task keeps the id and appearance, not the slot reference, which attaching a device could
    // invalidate. Only the reply and the leaving are late; receive() has already changed the
    // device's state.
    m_tasks.post(delay, [this, id, appearance = slot.appearance, reaction = std::move(reaction)] {
        std::lock_guard lock(m_mutex);
        finishReactionLocked(id, appearance, reaction);
    });
}

void HidEmulator::finishReactionLocked(int id, std::uint64_t appearance,
                                       const DeviceReaction& reaction) {
    Slot& slot = m_slots[static_cast<std::size_t>(id)];
    if (!slot.present || slot.appearance != appearance) {
        return; // it left meanwhile
    }
    // The reply goes first, because leaving marks the handles dead and deliverLocked() skips dead
    // ones. This is how the DFUEND reply reaches its reader despite the reboot.
    if (!reaction.reply.empty()) {
        deliverLocked(id, reaction.reply);
    }
    switch (reaction.leave) {
    case DeviceReaction::Leave::Stay:
        break;
    case DeviceReaction::Leave::Reboot:
        leaveLocked(id);
        scheduleReturnLocked(id);
        break;
    case DeviceReaction::Leave::Unplug:
        slot.attached = false;
        leaveLocked(id);
        break;
    }
}

void HidEmulator::scheduleReturnLocked(int id) {
    // Suppose the device left as 3, was brought back early as 4 and is away again. The first task
    // then finds 4 instead of 3 and does not cut the second absence short.
    const std::uint64_t leftAs = m_slots[static_cast<std::size_t>(id)].appearance;
    m_tasks.post(m_modeSwitchDelay, [this, id, leftAs] {
        std::lock_guard lock(m_mutex);
        const Slot& slot = m_slots[static_cast<std::size_t>(id)];
        if (slot.attached && !slot.present && slot.appearance == leftAs) {
            arriveLocked(id);
        }
    });
}

void HidEmulator::deliverLocked(int id, const std::vector<std::uint8_t>& report) {
    const std::uint64_t appearance = m_slots[static_cast<std::size_t>(id)].appearance;
    for (auto& [handle, entry] : m_handles) {
        if (entry.device != id || entry.appearance != appearance || entry.dead ||
            entry.access != HidAccess::Read) {
            continue;
        }
        // At 64 waiting reports the oldest makes room, so a slow reader loses old input, not the
        // newest.
        if (entry.queue.size() >= kInputQueueLength) {
            entry.queue.pop_front();
        }
        entry.queue.push_back(report);
    }
    m_reportArrived.notify_all();
}

void HidEmulator::postEventLocked(HidDeviceEvent event, const QString& path) {
    // Callers hold m_mutex, so calling the listener directly would deadlock as soon as it called
    // enumerate() or open(). Posting under that lock also keeps events in the order of the
    // changes.
    m_tasks.post(std::chrono::milliseconds{0}, [this, event, path] { dispatchEvent(event, path); });
}

void HidEmulator::dispatchEvent(HidDeviceEvent event, const QString& path) {
    // The listener runs with this mutex held, so it must not call setEventListener() itself.
    std::lock_guard lock(m_listenerMutex);
    if (m_listener) {
        m_listener(event, path);
    }
}

} // namespace platform
