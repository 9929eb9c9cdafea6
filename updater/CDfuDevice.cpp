#include "updater/CDfuDevice.h"

#include "updater/Crc32.h"

#include <algorithm>

CDfuDevice::CDfuDevice(platform::HidBackend& backend)
    : CHidDeviceBase(backend, VESK_VENDOR_ID, kProductId) {
    StartReader();
}

CDfuDevice::~CDfuDevice() {
    StopReader();
}

int CDfuDevice::Send(const DfuReport& report) {
    return WriteReport(report.data(), static_cast<unsigned>(report.size()));
}

int CDfuDevice::SendReady() {
    return Send(BuildReadyReport());
}

int CDfuDevice::SendLocation() {
    return Send(BuildLocationReport(GetLocation()));
}

int CDfuDevice::SendSize() {
    return Send(BuildSizeReport(BlockCount()));
}

int CDfuDevice::SendDfuStart() {
    return Send(BuildDfuStartReport());
}

int CDfuDevice::SendBlock(std::uint32_t block) {
    return Send(BuildBlockReport(Block(block), BlockCrc(block)));
}

int CDfuDevice::SendDfuEnd() {
    return Send(BuildDfuEndReport());
}

int CDfuDevice::SendMode(std::uint8_t mode) {
    const int result = Send(BuildDfuModeReport(mode));
    ClearFlags();
    return result;
}

void CDfuDevice::SetFlag(DfuFlag flag, bool value) {
    {
        std::lock_guard lock(m_flagMutex);
        m_flags[static_cast<std::size_t>(flag)].store(value);
    }
    m_flagChanged.notify_all();
}

void CDfuDevice::ClearFlags() {
    {
        std::lock_guard lock(m_flagMutex);
        for (auto& flag : m_flags) {
            flag.store(false);
        }
    }
    m_flagChanged.notify_all();
}

bool CDfuDevice::WaitForFlag(DfuFlag flag, bool state, std::chrono::milliseconds timeout,
                             std::stop_token stop) {
    std::unique_lock lock(m_flagMutex);
    return m_flagChanged.wait_for(lock, stop, timeout, [&] { return Flag(flag) == state; });
}

void CDfuDevice::ClearImage() {
    for (auto& block : m_image) {
        block.fill(0);
    }
}

std::span<std::uint8_t, DFU_BLOCK_SIZE> CDfuDevice::Block(std::uint32_t block) {
    return m_image.at(block);
}

std::span<const std::uint8_t, DFU_BLOCK_SIZE> CDfuDevice::Block(std::uint32_t block) const {
    return m_image.at(block);
}

bool CDfuDevice::SetBlockCount(std::uint32_t count) {
    if (count > DFU_MAX_BLOCKS) {
        return false;
    }
    m_blockCount.store(count);
    return true;
}

void CDfuDevice::ComputeBlockCrcs() {
    const std::uint32_t count = BlockCount();
    for (std::uint32_t i = 0; i < count; ++i) {
        m_blockCrcs[i] = CalcCrc32(0, m_image[i].data(), static_cast<int>(DFU_BLOCK_SIZE));
    }
}

bool CDfuDevice::ReplyAt(InputReport report, std::size_t position, std::string_view text) {
    // Only within the bytes this report carried: a short report matches no longer reply.
    if (position + text.size() > report.size()) {
        return false;
    }
    return std::equal(text.begin(), text.end(), report.begin() + position,
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

// Fixed positions, independent tests in this order: "DFUSTART" from byte 3 matches START
// only, "DFUEND" from byte 3 matches END only.
void CDfuDevice::OnInputReport(InputReport report) {
    if (ReplyAt(report, 6, "START")) {
        SetFlag(DfuFlag::Start, true);
    }
    if (ReplyAt(report, 3, "READY")) {
        SetFlag(DfuFlag::Ready, true);
    }
    if (ReplyAt(report, 3, "SIZE")) {
        SetFlag(DfuFlag::Size, true);
    }
    if (ReplyAt(report, 6, "END")) {
        // END first: a waiter that sees START clear reads END at once.
        SetFlag(DfuFlag::End, true);
        SetFlag(DfuFlag::Start, false);
    }
    if (ReplyAt(report, 3, "IMAGE")) {
        SetFlag(DfuFlag::Image, true);
    }
    if (ReplyAt(report, 3, "LOCAT")) {
        SetFlag(DfuFlag::Location, true);
    }
}
