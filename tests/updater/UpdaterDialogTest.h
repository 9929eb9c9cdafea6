#pragma once

#include "platform/hid/emulator/HidEmulator.h"
#include "platform/notify/DeviceClassGuid.h"
#include "platform/notify/DeviceNotificationService.h"
#include "platform/notify/HidEventForwarder.h"
#include "platform/recorders/FileDialogRecorder.h"
#include "platform/recorders/MessageBoxRecorder.h"
#include "platform/version/ResourceModule.h"
#include "resources/updater/UpdaterTemplates.h"
#include "resources/updater/UpdaterVersion.h"
#include "support/ProcessUntil.h"
#include "updater/CVesk_DFU_UtilityDlg.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace vesk::test {

using namespace std::chrono_literals;

// Reset vectors in flash bank A whose digit after "0x1a0" gives the location code.
inline constexpr std::uint32_t kResetAtLocationBB = 0x1A000131; // '0'
inline constexpr std::uint32_t kResetAtLocation01 = 0x1A020131; // '2'

// The updater's dialog on a fresh emulator whose device events reach it, with every message box
// and file dialog answered at once and every wait shortened.
class UpdaterDialogTest : public ::testing::Test {
protected:
    UpdaterDialogTest() {
        platform::SetAppResourceModule(&resources::UpdaterResourceModule());
        emulator.setModeSwitchDelay(20ms);
    }

    // Attaches a device and waits until its arrival has been delivered, so that no refresh of
    // the dialog's controls is still on its way.
    int Attach(platform::EmulatedMode mode) {
        const std::size_t before = m_notified;
        const int id = emulator.attachDevice(mode);
        EXPECT_TRUE(ProcessUntil([&] { return m_notified > before; }));
        return id;
    }

    // For the replies the system's wait, which no load on the test machine runs out; a test of
    // a missing reply shortens it with ExpectMissingReplies.
    void CreateDialog() {
        dialog = std::make_unique<CVesk_DFU_UtilityDlg>(emulator, notifications);
        dialog->SetReconnectPause(40ms);
        dialog->SetBootLoaderTimeout(10s);
        dialog->SetChecksumTimeout(20s);
        dialog->Create();
    }

    void ExpectMissingReplies() { dialog->SetReplyTimeout(300ms); }

    template <class T> T* Control(int id) const { return dialog->control<T>(id); }
    QPushButton* Button(int id) const { return Control<QPushButton>(id); }
    QComboBox* DeviceList() const { return Control<QComboBox>(resources::IDC_DEVICE_LIST); }
    QProgressBar* Progress() const { return Control<QProgressBar>(resources::IDC_PROGRESS); }
    QLabel* Warning() const { return Control<QLabel>(resources::IDC_WARNING); }

    bool ListShows(const QStringList& lines) const {
        QStringList shown;
        for (int i = 0; i < DeviceList()->count(); ++i) {
            shown.append(DeviceList()->itemText(i));
        }
        return shown == lines;
    }
    void OpenLine(int line) {
        DeviceList()->setCurrentIndex(line);
        Button(resources::IDC_OPEN_CLOSE_DEVICE)->click();
    }
    // Picks the image with Browse, which also refreshes the controls.
    void Pick(const QString& path) {
        files.answer(path);
        Button(resources::IDC_BROWSE)->click();
    }
    void PressUpdate() {
        ASSERT_TRUE(Button(resources::IDC_UPDATE)->isEnabled());
        Button(resources::IDC_UPDATE)->click();
    }

    // A firmware image of `size` bytes (at least 32): the vector table the checksum tool accepts,
    // then a pattern.
    QString WriteImage(const QString& name, qsizetype size,
                       std::uint32_t resetVector = kResetAtLocationBB) const {
        QByteArray data(size, '\0');
        for (qsizetype i = 32; i < size; ++i) {
            data[i] = static_cast<char>(i * 7 + 3);
        }
        const auto putWord = [&](int word, std::uint32_t value) {
            for (int b = 0; b < 4; ++b) {
                data[word * 4 + b] = static_cast<char>(value >> (8 * b));
            }
        };
        putWord(0, 0x10008000);
        putWord(1, resetVector);
        return WriteFile(name, data);
    }
    QString WriteFile(const QString& name, const QByteArray& data) const {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        return path;
    }
    // The file as the device should hold it: whole blocks, the tail zero-filled.
    static std::vector<std::uint8_t> AsBlocks(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        std::vector<std::uint8_t> blocks(static_cast<std::size_t>(data.size() / 128 + 1) * 128);
        std::copy(data.begin(), data.end(), blocks.begin());
        return blocks;
    }

    bool WaitForBoxes(std::size_t count, std::chrono::milliseconds timeout = 20s) {
        return ProcessUntil([&] { return boxes.boxes().size() >= count; }, timeout);
    }
    bool WaitUntilIdle() {
        return ProcessUntil([&] { return !dialog->DfuDevice()->IsBusy(); });
    }

    platform::HidEmulator emulator;
    platform::DeviceNotificationService notifications;
    platform::HidEventForwarder forwarder{emulator, notifications};
    QObject m_receiver;
    std::size_t m_notified = 0;
    platform::DeviceNotificationRegistration m_registration = notifications.Register(
        platform::kHidInterfaceClassGuid, &m_receiver, [this](const auto&) { ++m_notified; });
    platform::MessageBoxRecorder boxes;
    platform::FileDialogRecorder files;
    QTemporaryDir dir;
    std::unique_ptr<CVesk_DFU_UtilityDlg> dialog; // last: goes before everything it uses
};

} // namespace vesk::test
