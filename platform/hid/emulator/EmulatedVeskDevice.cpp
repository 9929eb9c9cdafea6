/*
 * Plays the device side of a firmware update in memory. Each report given to receive() is
 * recorded, stripped of its id byte and handled by the current mode: normal mode reacts only to
 * the switch to the boot loader, which in turn matches commands first and takes the rest as data
 * blocks of an open transfer. The resulting DeviceReaction is for the caller to carry out; nothing
 * is sent or delayed here. LOCATION has to come before DFUSTART, which clears the image at the
 * location then set.
 */
#include "platform/hid/emulator/EmulatedVeskDevice.h"

#include <algorithm>

namespace platform {

namespace {

constexpr std::uint8_t kModeMarker = 0xEE;
constexpr std::uint8_t kModeNormal = 0x0D;
constexpr std::uint8_t kModeDfu = 0xDF;
constexpr std::uint8_t kLocationStaysInBootLoader = 0x01;
constexpr std::size_t kBlockSize = 128;
constexpr std::size_t kReplyTextOffset = 3;

// The device's own CRC-32, bit by bit: polynomial 0x04C11DB7, not reflected, initial value 0,
// no final exclusive-or. Kept apart from the updater's table so that each checks the other.
std::uint32_t deviceCrc32(std::span<const std::uint8_t> data) {
    std::uint32_t crc = 0;
    for (const std::uint8_t byte : data) {
        // The highest bit goes first, so a byte enters at the top of the register, where bit 31 is
        // tested.
        crc ^= static_cast<std::uint32_t>(byte) << 24;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
        }
    }
    return crc;
}

std::uint32_t bigEndian(std::span<const std::uint8_t, 4> bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

// A command is its text, then `parameters` bytes, then zeros only; anything else between
// "DFUSTART" and "DFUEND" is a data block.
bool isCommand(std::span<const std::uint8_t> payload, std::string_view text,
               std::size_t parameters) {
    // The size test comes first, as std::equal reads text.size() bytes of the payload. The cast
    // lets 0xEE match where char is signed. For "LOCATION" with one parameter, bytes 0 to 7 are
    // the text, byte 8 may be anything and the bytes from 9 on must be zero.
    if (payload.size() < text.size() + parameters ||
        !std::equal(text.begin(), text.end(), payload.begin(),
                    [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; })) {
        return false;
    }
    const auto rest = payload.subspan(text.size() + parameters);
    return std::all_of(rest.begin(), rest.end(), [](std::uint8_t b) { return b == 0; });
}

} // namespace

EmulatedVeskDevice::EmulatedVeskDevice(EmulatedMode mode, QString serialNumber)
    : m_mode(mode), m_serialNumber(std::move(serialNumber)) {}

HidDeviceInfo EmulatedVeskDevice::describe(const QString& path) const {
    HidDeviceInfo info;
    info.path = path;
    info.vendorId = kVendorId;
    const bool normal = m_mode == EmulatedMode::Normal;
    info.productId = normal ? kNormalProductId : kBootLoaderProductId;
    if (!m_productName.isEmpty()) {
        info.product = m_productName;
    } else {
        info.product = normal ? QStringLiteral("Vesk USB-CAN Interface")
                              : QStringLiteral("Vesk USB-CAN Boot Loader");
    }
    info.manufacturer = QStringLiteral("Vesk");
    info.serialNumber = m_serialNumber;
    info.inputReportLength = m_inputLength;
    info.outputReportLength = outputReportLength();
    return info;
}

std::uint16_t EmulatedVeskDevice::outputReportLength() const {
    return m_mode == EmulatedMode::Normal ? kNormalOutputLength : kBootLoaderOutputLength;
}

void EmulatedVeskDevice::setInputReportLength(std::uint16_t length) {
    // An empty reply means no reply to the caller, so a real one needs at least one byte.
    m_inputLength = std::max<std::uint16_t>(length, 1);
}

DeviceReaction EmulatedVeskDevice::receive(std::span<const std::uint8_t> report) {
    // Recorded before any check, so ignored reports are listed too.
    m_reports.emplace_back(report.begin(), report.end());
    if (report.empty()) {
        return {};
    }
    const auto payload = report.subspan(1);
    return m_mode == EmulatedMode::Normal ? receiveNormal(payload) : receiveBootLoader(payload);
}

DeviceReaction EmulatedVeskDevice::receiveNormal(std::span<const std::uint8_t> payload) {
    if (payload.size() >= 2 && payload[0] == kModeMarker && payload[1] == kModeDfu) {
        restartIn(EmulatedMode::BootLoader);
        return {{}, DeviceReaction::Leave::Reboot};
    }
    return {};
}

DeviceReaction EmulatedVeskDevice::receiveBootLoader(std::span<const std::uint8_t> payload) {
    if (isCommand(payload, "READY?", 0)) {
        return answer(EmulatedCommand::Ready, "READY");
    }
    if (isCommand(payload, "LOCATION", 1)) {
        m_location = payload[8];
        return answer(EmulatedCommand::Location, "LOCATION");
    }
    if (isCommand(payload, "SIZE", 1)) {
        m_sizeCode = payload[4];
        return answer(EmulatedCommand::Size, "SIZE");
    }
    if (isCommand(payload, "DFUSTART", 0)) {
        m_transferOpen = true;
        m_blocksReceived = 0;
        m_images[m_location].clear();
        return answer(EmulatedCommand::DfuStart, "DFUSTART");
    }
    if (isCommand(payload, "DFUEND", 0)) {
        m_transferOpen = false;
        DeviceReaction reaction = answer(EmulatedCommand::DfuEnd, "DFUEND");
        // Tested before restartIn() sets the location to 0. If the DFUEND reply is dropped, the
        // reboot still happens.
        if (m_location != kLocationStaysInBootLoader) {
            restartIn(EmulatedMode::Normal);
            reaction.leave = DeviceReaction::Leave::Reboot;
        }
        return reaction;
    }
    // Any second byte matches, so an unknown mode is ignored here and not taken as a data block.
    if (isCommand(payload, "\xEE", 1)) {
        if (payload[1] == kModeNormal) {
            restartIn(EmulatedMode::Normal);
            return {{}, DeviceReaction::Leave::Reboot};
        }
        return {};
    }
    return m_transferOpen ? receiveBlock(payload) : DeviceReaction{};
}

DeviceReaction EmulatedVeskDevice::receiveBlock(std::span<const std::uint8_t> payload) {
    // Blocks are numbered by arrival, and refused ones count too: if block 2 fails its CRC, the
    // next to arrive is block 3.
    const int block = m_blocksReceived++;
    // The default of -1 matches no block, as counting starts at 0.
    if (block == m_unplugBlock) {
        return {{}, DeviceReaction::Leave::Unplug};
    }
    // A boot-loader report of 133 bytes leaves 132 after the id: 128 of data, then the CRC in
    // bytes 128 to 131.
    if (payload.size() < kBlockSize + 4) {
        return {};
    }
    const auto data = payload.first(kBlockSize);
    if (deviceCrc32(data) != bigEndian(payload.subspan<kBlockSize, 4>())) {
        ++m_crcErrors;
        return {};
    }
    auto& image = m_images[m_location];
    const std::size_t offset = static_cast<std::size_t>(block) * kBlockSize;
    // Grows the image but never shrinks it, and zeros fill the place of a refused block. With
    // block 0 refused, block 1 goes to offset 128 and the image becomes 256 bytes long.
    image.resize(std::max(image.size(), offset + kBlockSize));
    std::copy(data.begin(), data.end(), image.begin() + static_cast<std::ptrdiff_t>(offset));
    if (m_droppedBlocks.count(block) != 0) {
        return {};
    }
    return {replyReport("IMAGE"), DeviceReaction::Leave::Stay};
}

DeviceReaction EmulatedVeskDevice::answer(EmulatedCommand command, std::string_view text) const {
    // Callers change the device state themselves, so a dropped reply does not undo the command.
    if (m_droppedReplies.count(command) != 0) {
        return {};
    }
    return {replyReport(text), DeviceReaction::Leave::Stay};
}

std::vector<std::uint8_t> EmulatedVeskDevice::replyReport(std::string_view text) const {
    std::vector<std::uint8_t> report(m_inputLength, 0);
    // Text that does not fit is cut: a 5-byte report holds two letters, at bytes 3 and 4.
    for (std::size_t i = 0; i < text.size() && kReplyTextOffset + i < report.size(); ++i) {
        report[kReplyTextOffset + i] = static_cast<std::uint8_t>(text[i]);
    }
    return report;
}

void EmulatedVeskDevice::restartIn(EmulatedMode mode) {
    // A restart forgets the commands' parameters; the stored images stay in flash.
    m_mode = mode;
    // The block and CRC error counts are not reset, so fillState() still gives them after the
    // reboot.
    m_location = 0;
    m_sizeCode = 0;
    m_transferOpen = false;
}

void EmulatedVeskDevice::fillState(EmulatedDeviceState& state) const {
    state.mode = m_mode;
    state.location = m_location;
    state.sizeCode = m_sizeCode;
    state.transferOpen = m_transferOpen;
    state.blocksReceived = m_blocksReceived;
    state.crcErrors = m_crcErrors;
    state.images = m_images;
    state.reports = m_reports;
}

} // namespace platform
