#pragma once

#include "platform/hid/HidDeviceInfo.h"
#include "platform/hid/emulator/EmulatedDeviceState.h"

#include <chrono>
#include <cstdint>
#include <set>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

// What the device does in answer to one output report.
struct DeviceReaction {
    enum class Leave {
        Stay,   // stays on the bus
        Reboot, // leaves and comes back in its (new) mode after the mode-switch delay
        Unplug  // leaves for good
    };
    std::vector<std::uint8_t> reply; // input report to send; empty for none
    Leave leave = Leave::Stay;
};

// The emulated Vesk interface device: its identity, its two modes and the boot-loader protocol,
// with the faults a test can ask for. Not thread-safe: the emulator serialises every call.
//
// Normal mode (product 1, 21-byte output reports): the mode report 0xEE MODE_DFU reboots it into
// the boot-loader mode. Boot-loader mode (product 2, 133-byte output reports): every command is
// answered with an input report whose text starts at byte 3; blocks between "DFUSTART" and
// "DFUEND" are checked against their CRC-32 and kept at the location; the mode report 0xEE
// MODE_NORMAL, or "DFUEND" with a location other than 0x01, reboots it into the normal mode.
class EmulatedVeskDevice {
public:
    static constexpr std::uint16_t kVendorId = 0x0A20;
    static constexpr std::uint16_t kNormalProductId = 1;
    static constexpr std::uint16_t kBootLoaderProductId = 2;
    static constexpr std::uint16_t kNormalOutputLength = 21;
    static constexpr std::uint16_t kBootLoaderOutputLength = 133;
    static constexpr std::uint16_t kDefaultInputLength = 17;

    EmulatedVeskDevice(EmulatedMode mode, QString serialNumber);

    EmulatedMode mode() const { return m_mode; }
    HidDeviceInfo describe(const QString& path) const;
    std::uint16_t outputReportLength() const;

    // One output report of the full output report length, byte 0 the report id.
    DeviceReaction receive(std::span<const std::uint8_t> report);

    std::chrono::milliseconds replyDelay() const { return m_replyDelay; }
    void setReplyDelay(std::chrono::milliseconds delay) { m_replyDelay = delay; }
    // Length of the replies it sends (report id included); at least 1.
    void setInputReportLength(std::uint16_t length);
    // The product string it reports in both modes; empty for each mode's own.
    void setProductName(QString product) { m_productName = std::move(product); }
    void dropReply(EmulatedCommand command) { m_droppedReplies.insert(command); }
    void dropBlockReply(int block) { m_droppedBlocks.insert(block); }
    void unplugAtBlock(int block) { m_unplugBlock = block; }

    // Fills in what the device itself holds: mode, protocol state, images, reports.
    void fillState(EmulatedDeviceState& state) const;

private:
    DeviceReaction receiveNormal(std::span<const std::uint8_t> payload);
    DeviceReaction receiveBootLoader(std::span<const std::uint8_t> payload);
    DeviceReaction receiveBlock(std::span<const std::uint8_t> payload);
    DeviceReaction answer(EmulatedCommand command, std::string_view text) const;
    std::vector<std::uint8_t> replyReport(std::string_view text) const;
    void restartIn(EmulatedMode mode);

    EmulatedMode m_mode;
    QString m_serialNumber;
    QString m_productName;
    std::uint16_t m_inputLength = kDefaultInputLength;
    std::chrono::milliseconds m_replyDelay{0};
    std::set<EmulatedCommand> m_droppedReplies;
    std::set<int> m_droppedBlocks;
    int m_unplugBlock = -1;

    std::uint8_t m_location = 0;
    std::uint8_t m_sizeCode = 0;
    bool m_transferOpen = false;
    int m_blocksReceived = 0;
    int m_crcErrors = 0;
    std::map<std::uint8_t, std::vector<std::uint8_t>> m_images;
    std::vector<std::vector<std::uint8_t>> m_reports;
};

} // namespace platform
