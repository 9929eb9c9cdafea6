// One update of a full image (1,024 blocks of 128 bytes, 128 KiB) from the main dialog to the
// emulated device, which answers at once. Reports the transfer's wall time against the pacing of
// its steps (the pauses before each command and around each block), and the CPU time of the
// whole process (updater and emulator) during the transfer against that wall time.
#include "platform/dialog/FileDialog.h"
#include "platform/dialog/MessageBox.h"
#include "platform/hid/emulator/HidEmulator.h"
#include "platform/notify/DeviceNotificationService.h"
#include "platform/notify/HidEventForwarder.h"
#include "platform/version/ResourceModule.h"
#include "resources/updater/UpdaterTemplates.h"
#include "resources/updater/UpdaterVersion.h"
#include "updater/CVesk_DFU_UtilityDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBlocks = 1024;
// Pauses of one transfer: before READY?, LOCATION and SIZE, before and at the start of the
// upload, before and after each block, before DFUEND.
constexpr double kPacingSeconds = (3 * 10 + 10 + 10 + kBlocks * 20 + 10) / 1000.0;

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

// The largest image that fits the tables: the read that ends the file is block 1,024.
QString WriteFullImage(const QTemporaryDir& dir) {
    QByteArray data(kBlocks * 128 - 1, '\0');
    for (qsizetype i = 32; i < data.size(); ++i) {
        data[i] = static_cast<char>(i * 7 + 3);
    }
    const std::uint32_t words[] = {0x10008000, 0x1A000131};
    for (int word = 0; word < 2; ++word) {
        for (int b = 0; b < 4; ++b) {
            data[word * 4 + b] = static_cast<char>(words[word] >> (8 * b));
        }
    }
    const QString path = dir.filePath("full.bin");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) {
        return {};
    }
    return path;
}

void BM_UpdateFullImage(benchmark::State& state) {
    platform::SetAppResourceModule(&resources::UpdaterResourceModule());
    for (auto _ : state) {
        platform::HidEmulator emulator;
        platform::DeviceNotificationService notifications;
        const platform::HidEventForwarder forwarder(emulator, notifications);
        const int id = emulator.attachDevice(platform::EmulatedMode::BootLoader);
        QTemporaryDir dir;
        const QString image = WriteFullImage(dir);

        QEventLoop loop;
        Clock::time_point pressed;
        Clock::time_point started;
        Clock::time_point ended;
        double cpuStarted = 0;
        double cpuEnded = 0;
        QString lastBox;
        const auto previousBoxes =
            platform::SetMessageBoxHandler([&](const platform::MessageBoxRequest& box) {
                ended = Clock::now();
                cpuEnded = ProcessCpuSeconds();
                lastBox = box.text;
                loop.quit();
                return platform::IDOK;
            });
        const auto previousFiles = platform::SetFileDialogHandler(
            [&](const platform::FileDialogRequest&) { return image; });

        CVesk_DFU_UtilityDlg dialog(emulator, notifications);
        dialog.Create();
        QTimer::singleShot(0, [&] {
            dialog.control<QPushButton>(resources::IDC_OPEN_CLOSE_DEVICE)->click();
            dialog.control<QPushButton>(resources::IDC_BROWSE)->click();
            pressed = Clock::now();
            dialog.control<QPushButton>(resources::IDC_UPDATE)->click();
        });
        // Watches for the start of the transfer, then stops watching so that only the updater
        // and the emulator run while it goes on.
        QTimer watch;
        watch.setInterval(1);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (dialog.DfuDevice()->IsBusy()) {
                started = Clock::now();
                cpuStarted = ProcessCpuSeconds();
                watch.stop();
            }
        });
        watch.start();
        loop.exec();

        platform::SetMessageBoxHandler(previousBoxes);
        platform::SetFileDialogHandler(previousFiles);
        if (lastBox != QStringLiteral("Firmware uploaded.\r\nNow Rebooting.") ||
            emulator.deviceState(id).blocksReceived != kBlocks) {
            state.SkipWithError(qPrintable(QStringLiteral("update failed: ") + lastBox));
            return;
        }
        const double wall = Seconds(ended - started);
        const double cpu = cpuEnded - cpuStarted;
        state.SetIterationTime(wall);
        state.counters["prepare_s"] = Seconds(started - pressed);
        state.counters["wall_s"] = wall;
        state.counters["pacing_s"] = kPacingSeconds;
        state.counters["wall_over_pacing_pct"] = (wall / kPacingSeconds - 1) * 100;
        state.counters["cpu_s"] = cpu;
        state.counters["cpu_of_wall_pct"] = cpu / wall * 100;
    }
}

BENCHMARK(BM_UpdateFullImage)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
