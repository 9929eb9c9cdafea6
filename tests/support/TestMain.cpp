// main() of every suite: a QApplication on the offscreen platform, and a private configuration,
// runtime and lock folder so no test touches the user's own device settings or locks.
#include "veskdll/VeskSimControl.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QTemporaryDir home;
    if (!home.isValid()) {
        return 2;
    }
    setenv("XDG_CONFIG_HOME", qPrintable(home.filePath("config")), 1);
    setenv("XDG_RUNTIME_DIR", qPrintable(home.filePath("run")), 1);
    // A runtime folder is there before the programs start, private to the user.
    if (mkdir(qPrintable(home.filePath("run")), 0700) != 0) {
        return 2;
    }
    // The device library's locks follow no environment variable; this process and the children
    // it forks lock here, apart from other test programs.
    if (VeskSim_SetLockFolder(qPrintable(home.filePath("locks"))) != VESK_STATUS_OK) {
        return 2;
    }

    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
