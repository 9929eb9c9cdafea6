#include "Library.h"

#include "BitTiming.h"
#include "DeviceSettingsStore.h"
#include "FrameFormat.h"
#include "PeriodicSlots.h"
#include "SimEnvironment.h"
#include "TextBuffer.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace veskdll {

namespace {

DeviceCommand command(DeviceCommand::Type type) {
    DeviceCommand c;
    c.type = type;
    return c;
}

DeviceCommand frameCommand(DeviceCommand::Type type, const CanFrameRecord& frame) {
    DeviceCommand c = command(type);
    c.frame = frame;
    return c;
}

// Checked as the integer it came as: an enum holds only the values its kinds span.
std::optional<VeskSimTraffic> trafficOf(int32_t value) {
    switch (value) {
    case VESKSIM_TRAFFIC_OFF:
    case VESKSIM_TRAFFIC_DEMO:
    case VESKSIM_TRAFFIC_FULL:
        return static_cast<VeskSimTraffic>(value);
    default:
        return std::nullopt;
    }
}

} // namespace

Library& Library::instance() {
    static Library library;
    return library;
}

Library::Library() {
    attachFromEnvironment();
}

Library::~Library() {
    std::lock_guard life(lifecycle_);
    stopDetached(detachOpen());
}

void Library::attachFromEnvironment() {
    const int count = SimEnvironment::deviceCount();
    std::vector<std::unique_ptr<SimulatedDevice>> devices;
    for (int i = 1; i <= count; ++i) {
        devices.push_back(makeDevice(static_cast<unsigned>(i)));
    }
    std::lock_guard lock(mutex_);
    devices_ = std::move(devices);
}

std::unique_ptr<SimulatedDevice> Library::makeDevice(unsigned number) const {
    DeviceIdentity identity = DeviceIdentity::forNumber(number);
    DeviceSettings stored = savedSettings(identity);
    return std::make_unique<SimulatedDevice>(std::move(identity), std::move(stored),
                                             SimEnvironment::traffic());
}

DeviceSettings Library::savedSettings(const DeviceIdentity& identity) {
    return DeviceSettingsStore::load(identity.instance, SimulatedDevice::factorySettings(identity));
}

SimulatedDevice* Library::deviceAt(int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= devices_.size()) {
        return nullptr;
    }
    return devices_[static_cast<std::size_t>(index)].get();
}

Library::Detached Library::detachOpen() {
    std::lock_guard lock(mutex_);
    open_ = nullptr;
    held_ = false;
    return Detached{std::move(thread_), std::move(lock_)};
}

// The thread ends before the lock goes, so no other process can open the device while this one
// still delivers its frames.
void Library::stopDetached(Detached detached) {
    if (detached.thread) {
        detached.thread->stop();
    }
    detached.thread.reset();
    detached.lock.reset();
}

template <typename Tell>
uint8_t Library::tellOpenDevice(const DeviceCommand& c, Tell&& tell, bool wait) {
    std::shared_ptr<DeviceThread> thread;
    {
        std::lock_guard lock(mutex_);
        if (open_ == nullptr || !thread_) {
            return VESK_STATUS_NOT_OPEN;
        }
        tell(*open_);
        thread = thread_;
    }
    const bool posted = wait ? thread->postAndWait(c) : thread->post(c);
    return posted ? VESK_STATUS_OK : VESK_STATUS_NOT_OPEN;
}

template <typename Read> uint8_t Library::readDevice(int32_t index, Read&& read) {
    std::lock_guard lock(mutex_);
    const SimulatedDevice* device = deviceAt(index);
    if (device == nullptr) {
        return VESK_STATUS_NO_DEVICE;
    }
    read(*device);
    return VESK_STATUS_OK;
}

uint8_t Library::copyDeviceText(int32_t index, char* buffer, int32_t size,
                                std::string (*text)(const SimulatedDevice&)) {
    std::string value;
    const uint8_t status = readDevice(index, [&](const SimulatedDevice& d) { value = text(d); });
    // A bad index still leaves a defined (empty) text behind.
    if (!TextBuffer::copyOut(value, buffer, size)) {
        return VESK_STATUS_BAD_ARGUMENT;
    }
    return status;
}

void Library::notify(bool arrived, const std::string& path) {
    NotifySlot::Scope callback(notify_);
    if (callback) {
        callback(arrived ? 1 : 0, DeviceIdentity::interfaceClass(), path.c_str());
    }
}

// ---- device-access operations ----

void Library::registerRxWindow(const VeskRxWindow* window) {
    window_.set(window ? RxWindowSlot::Target{window->deliver, window->context}
                       : RxWindowSlot::Target{});
}

void Library::shutdown() {
    if (DeviceThread::isCurrentThread()) {
        return;
    }
    std::lock_guard life(lifecycle_);
    std::shared_ptr<DeviceThread> thread;
    {
        std::lock_guard lock(mutex_);
        thread = std::move(thread_);
    }
    if (thread) {
        thread->stop();
    }
}

uint8_t Library::deviceCount(int32_t* count) {
    if (count == nullptr) {
        return VESK_STATUS_BAD_ARGUMENT;
    }
    std::lock_guard lock(mutex_);
    *count = static_cast<int32_t>(devices_.size());
    return VESK_STATUS_OK;
}

uint8_t Library::openDevice(int32_t index) {
    if (DeviceThread::isCurrentThread()) {
        return VESK_STATUS_ALREADY_OPEN;
    }
    std::lock_guard life(lifecycle_);
    SimulatedDevice* device = nullptr;
    {
        std::lock_guard lock(mutex_);
        device = deviceAt(index);
        if (device == nullptr) {
            return VESK_STATUS_NO_DEVICE;
        }
        if (open_ != nullptr) {
            return VESK_STATUS_ALREADY_OPEN;
        }
        if (const uint8_t failure = device->takeOpenFailure()) {
            return failure;
        }
    }
    // The device cannot leave the list meanwhile: unplugging needs `lifecycle_` too.
    auto instanceLock = std::make_unique<InstanceLock>(device->identity().instance);
    if (instanceLock->status() == InstanceLock::Status::InUse) {
        return OPEN_DEVICE_IN_USE;
    }
    if (instanceLock->status() != InstanceLock::Status::Held) {
        return VESK_STATUS_LOCK_FAILED;
    }
    // Another process may have written the settings since this one read them; the file is read
    // outside the state lock, once this process holds the device.
    DeviceSettings saved = savedSettings(device->identity());
    VeskSimTraffic traffic;
    BitTimingRecord timing;
    {
        std::lock_guard lock(mutex_);
        device->restoreStored(std::move(saved));
        device->reboot();
        traffic = device->traffic();
        timing = device->active().timing;
    }
    counters_.delivered.store(0);
    counters_.traffic.store(0);
    auto thread = std::make_shared<DeviceThread>(traffic, timing, window_, counters_);
    std::lock_guard lock(mutex_);
    open_ = device;
    thread_ = std::move(thread);
    lock_ = std::move(instanceLock);
    held_ = false;
    return VESK_STATUS_OK;
}

void Library::closeDevice() {
    if (DeviceThread::isCurrentThread()) {
        return;
    }
    std::lock_guard life(lifecycle_);
    stopDetached(detachOpen());
}

uint8_t Library::writeBusTiming(const BitTimingRecord& timing, uint8_t options) {
    const uint8_t result = storeBusTiming(timing, options);
    calls_.recordTimingWrite(timing, options, result);
    return result;
}

uint8_t Library::storeBusTiming(const BitTimingRecord& timing, uint8_t options) {
    if (const uint8_t failure = calls_.failure(VESKSIM_CALL_WRITE_TIMING)) {
        return failure;
    }
    if (!BitTiming::isValid(timing) || (options & ~DeviceSettings::kKnownOptions) != 0) {
        return VESK_STATUS_BAD_ARGUMENT;
    }
    return storeSetting([&](SimulatedDevice& d) { d.storeTiming(timing, options); });
}

uint8_t Library::storeSetting(const std::function<void(SimulatedDevice&)>& store) {
    // A close may hold `lifecycle_` while it waits for this very thread.
    if (DeviceThread::isCurrentThread()) {
        return VESK_STATUS_IN_CALLBACK;
    }
    std::lock_guard life(lifecycle_);
    // Stays open and attached while `lifecycle_` is held.
    SimulatedDevice* device = nullptr;
    DeviceSettings stored;
    {
        std::lock_guard lock(mutex_);
        if (open_ == nullptr) {
            return VESK_STATUS_NOT_OPEN;
        }
        device = open_;
        store(*device);
        stored = device->stored();
    }
    // The file is written outside the state lock: other operations need not wait for the disk.
    const bool saved = DeviceSettingsStore::save(device->identity().instance, stored);
    std::lock_guard lock(mutex_);
    device->setSaved(saved);
    return saved ? VESK_STATUS_OK : VESK_STATUS_NOT_SAVED;
}

uint8_t Library::readBusTiming(BitTimingRecord* timing, BusTimingExtra* extra, uint8_t* options) {
    if (timing == nullptr || extra == nullptr || options == nullptr) {
        return VESK_STATUS_BAD_ARGUMENT;
    }
    if (const uint8_t failure = calls_.failure(VESKSIM_CALL_READ_TIMING)) {
        return failure;
    }
    std::lock_guard lock(mutex_);
    if (open_ == nullptr) {
        return VESK_STATUS_NOT_OPEN;
    }
    *timing = open_->active().timing;
    *extra = BusTimingExtra{};
    *options = open_->active().options;
    return VESK_STATUS_OK;
}

uint8_t Library::startDevice(int32_t start) {
    if (start != 0 && start != 1) {
        return VESK_STATUS_BAD_ARGUMENT;
    }
    using Type = DeviceCommand::Type;
    return tellOpenDevice(
        command(start ? Type::Start : Type::Stop), [](SimulatedDevice&) {}, true);
}

uint8_t Library::sendFrame(const CanFrameRecord& frame) {
    if (!FrameFormat::isValid(frame)) {
        return VESK_STATUS_BAD_ARGUMENT;
    }
    return tellOpenDevice(frameCommand(DeviceCommand::Type::Send, frame),
                          [&](SimulatedDevice& d) { d.recordSent(frame); });
}

uint8_t Library::deviceSerial(int32_t index, char* buffer, int32_t size) {
    return copyDeviceText(index, buffer, size,
                          [](const SimulatedDevice& d) { return d.active().name; });
}

uint8_t Library::writeDeviceSerial(const char* text, int32_t length) {
    const uint8_t result = storeDeviceSerial(text, length);
    calls_.recordNameWrite(text, length, result);
    return result;
}

uint8_t Library::storeDeviceSerial(const char* text, int32_t length) {
    if (const uint8_t failure = calls_.failure(VESKSIM_CALL_WRITE_NAME)) {
        return failure;
    }
    if (text == nullptr || length <= 0) {
        return VESK_STATUS_BAD_ARGUMENT;
    }
    const std::string name = TextBuffer::readField(text, length);
    if (!DeviceSettings::isName(name)) {
        return VESK_STATUS_BAD_ARGUMENT;
    }
    return storeSetting([&](SimulatedDevice& d) { d.storeName(name); });
}

uint8_t Library::requestErrorStatus() {
    calls_.countStatusRequest();
    DeviceCommand c = command(DeviceCommand::Type::Status);
    std::shared_ptr<DeviceThread> thread;
    {
        std::lock_guard lock(mutex_);
        if (open_ == nullptr || !thread_) {
            return VESK_STATUS_NOT_OPEN;
        }
        c.status = open_->errorStatus();
        thread = thread_;
    }
    return thread->post(c) ? VESK_STATUS_OK : VESK_STATUS_NOT_OPEN;
}

uint8_t Library::setAutoResponse(uint8_t enable, const CanFrameRecord& match,
                                 const CanFrameRecord& answer) {
    if (enable && (!FrameFormat::isValid(match) || !FrameFormat::isValid(answer))) {
        return VESK_STATUS_BAD_ARGUMENT;
    }
    DeviceCommand c = frameCommand(DeviceCommand::Type::AutoResponse, match);
    c.answer = answer;
    c.flag = enable != 0;
    return tellOpenDevice(c, [&](SimulatedDevice& d) {
        d.setAutoResponse(VeskSimAutoResponse{match, answer, static_cast<uint8_t>(enable ? 1 : 0)});
    });
}

uint8_t Library::setRxHold(int32_t hold) {
    if (hold != 0 && hold != 1) {
        return VESK_STATUS_BAD_ARGUMENT;
    }
    using Type = DeviceCommand::Type;
    return tellOpenDevice(command(hold ? Type::Hold : Type::Release),
                          [&](SimulatedDevice&) { held_ = hold != 0; });
}

uint8_t Library::setPeriodicInterval(int32_t slot, uint16_t milliseconds) {
    if (!PeriodicSlots::isSlot(slot) || !PeriodicSlots::isInterval(milliseconds)) {
        return VESK_STATUS_BAD_ARGUMENT;
    }
    DeviceCommand c = command(DeviceCommand::Type::SlotInterval);
    c.slot = slot;
    c.interval = milliseconds;
    return tellOpenDevice(c, [&](SimulatedDevice& d) { d.slot(slot).intervalMs = milliseconds; });
}

uint8_t Library::deviceName(int32_t index, char* buffer, int32_t size) {
    return copyDeviceText(index, buffer, size,
                          [](const SimulatedDevice& d) { return d.identity().name; });
}

uint8_t Library::deviceInstanceId(int32_t index, char* buffer, int32_t size) {
    return copyDeviceText(index, buffer, size,
                          [](const SimulatedDevice& d) { return d.identity().instance; });
}

uint8_t Library::setPeriodicFrame(int32_t slot, const CanFrameRecord& frame) {
    if (!PeriodicSlots::isSlot(slot) || !FrameFormat::isValid(frame)) {
        return VESK_STATUS_BAD_ARGUMENT;
    }
    DeviceCommand c = frameCommand(DeviceCommand::Type::SlotFrame, frame);
    c.slot = slot;
    return tellOpenDevice(c, [&](SimulatedDevice& d) { d.slot(slot).frame = frame; });
}

uint8_t Library::enablePeriodicFrame(int32_t slot, int32_t on) {
    if (!PeriodicSlots::isSlot(slot)) {
        return VESK_STATUS_BAD_ARGUMENT;
    }
    DeviceCommand c = command(DeviceCommand::Type::SlotEnable);
    c.slot = slot;
    c.flag = on != 0;
    std::shared_ptr<DeviceThread> thread;
    {
        std::lock_guard lock(mutex_);
        if (open_ == nullptr || !thread_) {
            return VESK_STATUS_NOT_OPEN;
        }
        // A slot never given a frame has nothing to send.
        if (c.flag && !FrameFormat::isValid(open_->slot(slot).frame)) {
            return VESK_STATUS_BAD_ARGUMENT;
        }
        open_->slot(slot).enabled = c.flag ? 1 : 0;
        thread = thread_;
    }
    return thread->post(c) ? VESK_STATUS_OK : VESK_STATUS_NOT_OPEN;
}

// ---- control of the simulation ----

void Library::reset() {
    if (DeviceThread::isCurrentThread()) {
        return;
    }
    std::lock_guard life(lifecycle_);
    stopDetached(detachOpen());
    attachFromEnvironment();
    counters_.delivered.store(0);
    counters_.traffic.store(0);
    calls_.clear();
}

void Library::setNotifyCallback(VeskSimNotify notifyFn, void* context) {
    notify_.set(NotifySlot::Target{notifyFn, context});
}

int32_t Library::plugDevice() {
    if (DeviceThread::isCurrentThread()) {
        return -1;
    }
    std::string path;
    int32_t index = -1;
    {
        std::lock_guard life(lifecycle_);
        std::lock_guard lock(mutex_);
        if (devices_.size() >= static_cast<std::size_t>(SimEnvironment::kMaxDevices)) {
            return -1;
        }
        // The lowest free number: a device pulled out and plugged in again is the same device.
        unsigned number = 1;
        while (std::any_of(devices_.begin(), devices_.end(),
                           [&](const auto& d) { return d->identity().number == number; })) {
            ++number;
        }
        devices_.push_back(makeDevice(number));
        path = devices_.back()->identity().path;
        index = static_cast<int32_t>(devices_.size() - 1);
    }
    notify(true, path);
    return index;
}

uint8_t Library::unplugDevice(int32_t index) {
    if (DeviceThread::isCurrentThread()) {
        return VESK_STATUS_IN_CALLBACK;
    }
    std::string path;
    {
        std::lock_guard life(lifecycle_);
        Detached detached;
        {
            std::lock_guard lock(mutex_);
            SimulatedDevice* device = deviceAt(index);
            if (device == nullptr) {
                return VESK_STATUS_NO_DEVICE;
            }
            if (device == open_) {
                open_ = nullptr;
                held_ = false;
                detached = Detached{std::move(thread_), std::move(lock_)};
            }
            path = device->identity().path;
        }
        stopDetached(std::move(detached));
        std::lock_guard lock(mutex_);
        devices_.erase(devices_.begin() + index);
    }
    notify(false, path);
    return VESK_STATUS_OK;
}

uint8_t Library::devicePath(int32_t index, char* buffer, int32_t size) {
    return copyDeviceText(index, buffer, size,
                          [](const SimulatedDevice& d) { return d.identity().path; });
}

uint8_t Library::injectFrame(int32_t index, const CanFrameRecord& frame) {
    if (!FrameFormat::isValid(frame)) {
        return VESK_STATUS_BAD_ARGUMENT;
    }
    std::shared_ptr<DeviceThread> thread;
    {
        std::lock_guard lock(mutex_);
        const SimulatedDevice* device = deviceAt(index);
        if (device == nullptr) {
            return VESK_STATUS_NO_DEVICE;
        }
        if (device != open_ || !thread_) {
            return VESK_STATUS_NOT_OPEN;
        }
        thread = thread_;
    }
    return thread->post(frameCommand(DeviceCommand::Type::BusFrame, frame), true)
               ? VESK_STATUS_OK
               : VESK_STATUS_NOT_OPEN;
}

uint8_t Library::setTraffic(int32_t index, int32_t value) {
    const std::optional<VeskSimTraffic> kind = trafficOf(value);
    if (!kind) {
        return VESK_STATUS_BAD_ARGUMENT;
    }
    const VeskSimTraffic traffic = *kind;
    std::shared_ptr<DeviceThread> thread;
    {
        std::lock_guard lock(mutex_);
        SimulatedDevice* device = deviceAt(index);
        if (device == nullptr) {
            return VESK_STATUS_NO_DEVICE;
        }
        device->setTraffic(traffic);
        if (device == open_) {
            thread = thread_;
        }
    }
    if (thread) {
        DeviceCommand c = command(DeviceCommand::Type::Traffic);
        c.traffic = traffic;
        thread->post(c);
    }
    return VESK_STATUS_OK;
}

uint8_t Library::setErrorStatus(int32_t index, const BusStatusRecord& status) {
    std::lock_guard lock(mutex_);
    SimulatedDevice* device = deviceAt(index);
    if (device == nullptr) {
        return VESK_STATUS_NO_DEVICE;
    }
    device->setErrorStatus(status);
    return VESK_STATUS_OK;
}

uint8_t Library::failOpen(int32_t index, uint8_t code) {
    std::lock_guard lock(mutex_);
    SimulatedDevice* device = deviceAt(index);
    if (device == nullptr) {
        return VESK_STATUS_NO_DEVICE;
    }
    device->setOpenFailure(code);
    return VESK_STATUS_OK;
}

int32_t Library::sentFrames(int32_t index, CanFrameRecord* frames, int32_t capacity) {
    int32_t count = -1;
    readDevice(index, [&](const SimulatedDevice& d) { count = d.copySent(frames, capacity); });
    return count;
}

uint8_t Library::periodicSlot(int32_t index, int32_t slot, VeskSimSlot* out) {
    if (out == nullptr || !PeriodicSlots::isSlot(slot)) {
        return VESK_STATUS_BAD_ARGUMENT;
    }
    return readDevice(index, [&](const SimulatedDevice& d) { *out = d.slot(slot); });
}

uint8_t Library::autoResponse(int32_t index, VeskSimAutoResponse* out) {
    if (out == nullptr) {
        return VESK_STATUS_BAD_ARGUMENT;
    }
    return readDevice(index, [&](const SimulatedDevice& d) { *out = d.autoResponse(); });
}

uint8_t Library::settings(int32_t index, VeskSimSettings* out) {
    if (out == nullptr) {
        return VESK_STATUS_BAD_ARGUMENT;
    }
    return readDevice(index, [&](const SimulatedDevice& d) { *out = d.settingsReport(); });
}

int32_t Library::rxHold() {
    std::lock_guard lock(mutex_);
    return held_ ? 1 : 0;
}

int32_t Library::openIndex() {
    std::lock_guard lock(mutex_);
    const auto it = std::find_if(devices_.begin(), devices_.end(),
                                 [&](const auto& d) { return d.get() == open_; });
    return open_ != nullptr && it != devices_.end() ? static_cast<int32_t>(it - devices_.begin())
                                                    : -1;
}

uint64_t Library::deliveredCount() const {
    return counters_.delivered.load();
}

uint64_t Library::trafficCount() const {
    return counters_.traffic.load();
}

} // namespace veskdll
