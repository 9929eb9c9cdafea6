#pragma once

#include "updater/CHidDeviceBase.h"
#include "updater/DfuReports.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <stop_token>
#include <string_view>

// The acknowledgement flags, each set by the device's reply to one step of the transfer.
enum class DfuFlag : std::size_t {
    Ready,    // reply to "READY?"
    Start,    // reply to "DFUSTART"; cleared by the reply to "DFUEND": a block transfer is open
    Size,     // reply to "SIZE"
    Image,    // reply to a data block
    Location, // reply to "LOCATION"
    End,      // reply to "DFUEND"
};

// The interface device in its boot-loader mode (vendor 0x0A20, product 2): sends the text
// commands of the transfer in 133-byte reports and holds the image as 128-byte blocks with one
// CRC-32 each. Its reader, started by the constructor and joined by the destructor, matches each
// input report against the reply texts and sets the flags.
//
// The flags, the busy flag, the block count and the location code may be read and written from
// any thread. The image and the block CRCs are filled by one thread while no transfer runs
// (the busy flag hands them over).
class CDfuDevice final : public CHidDeviceBase {
public:
    static constexpr std::uint16_t kProductId = 2;

    explicit CDfuDevice(platform::HidBackend& backend);
    ~CDfuDevice();

    // Each writes its report (DfuReports.h) and returns the WriteReport result.
    int SendReady();
    int SendLocation();
    int SendSize();
    int SendDfuStart();
    // Block `block` with its CRC; throws std::out_of_range at or above DFU_MAX_BLOCKS.
    int SendBlock(std::uint32_t block);
    int SendDfuEnd();
    // Writes the mode report, then clears all six flags.
    int SendMode(std::uint8_t mode);

    void SetLocation(std::uint8_t location) { m_location.store(location); }
    std::uint8_t GetLocation() const { return m_location.load(); }

    bool Flag(DfuFlag flag) const { return m_flags[static_cast<std::size_t>(flag)].load(); }
    // Before a command, so that only the reply to that command sets its flag.
    void ClearFlag(DfuFlag flag) { SetFlag(flag, false); }
    // Before each data block, so that only the reply to that block sets it.
    void ClearImageFlag() { ClearFlag(DfuFlag::Image); }
    // Blocks without spinning until `flag` reads `state`, `timeout` has passed or `stop` is
    // requested; returns whether the flag reads `state`. Any thread.
    bool WaitForFlag(DfuFlag flag, bool state, std::chrono::milliseconds timeout,
                     std::stop_token stop);

    bool IsBusy() const { return m_busy.load(); }
    void SetBusy(bool busy) { m_busy.store(busy); }

    // Image tables: DFU_MAX_BLOCKS blocks of DFU_BLOCK_SIZE bytes. Block() throws
    // std::out_of_range at or above DFU_MAX_BLOCKS.
    void ClearImage();
    std::span<std::uint8_t, DFU_BLOCK_SIZE> Block(std::uint32_t block);
    std::span<const std::uint8_t, DFU_BLOCK_SIZE> Block(std::uint32_t block) const;
    // False, and the count unchanged, above DFU_MAX_BLOCKS.
    bool SetBlockCount(std::uint32_t count);
    std::uint32_t BlockCount() const { return m_blockCount.load(); }
    // Sets the CRC of each of the first BlockCount() blocks, every block counted as 128 bytes.
    void ComputeBlockCrcs();
    std::uint32_t BlockCrc(std::uint32_t block) const { return m_blockCrcs.at(block); }

private:
    // Matches the report against the reply texts.
    void OnInputReport(InputReport report) override;
    static bool ReplyAt(InputReport report, std::size_t position, std::string_view text);
    void SetFlag(DfuFlag flag, bool value);
    void ClearFlags();
    int Send(const DfuReport& report);

    std::array<std::atomic<bool>, 6> m_flags{};
    // Flags change under it, so a waiter never misses the change it waits for.
    std::mutex m_flagMutex;
    std::condition_variable_any m_flagChanged;
    std::atomic<bool> m_busy{false};
    std::atomic<std::uint32_t> m_blockCount{0};
    std::atomic<std::uint8_t> m_location{0};
    std::array<std::uint32_t, DFU_MAX_BLOCKS> m_blockCrcs{};
    std::array<std::array<std::uint8_t, DFU_BLOCK_SIZE>, DFU_MAX_BLOCKS> m_image{};
};
