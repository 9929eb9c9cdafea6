// The connection dialog: its device lines, and what each way an open can end leaves behind.
#include "AnalyserFixture.h"

#include "platform/statusbar/StatusBar.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vesk::test;

namespace {

// Another process that holds a simulated device's in-use lock until it is destroyed.
class LockHoldingProcess {
public:
    // Returns only after the child has reported, so held() is final from then on. The child sends
    // one byte over m_ready, '1' if it got the lock and '0' if not, and then keeps the lock while
    // it waits on m_release.
    explicit LockHoldingProcess(const QString& lockFile) {
        // Encoded before the fork because this allocates memory, which the child must not do.
        const QByteArray path = QFile::encodeName(lockFile);
        if (pipe(m_ready) != 0 || pipe(m_release) != 0) {
            return;
        }
        m_pid = fork();
        if (m_pid == 0) {
            // Only system calls from here: the parent has other threads.
            close(m_release[1]);
            const int fd = open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            // LOCK_NB makes a lock that is already taken come back as '0' instead of blocking the
            // child and, with it, the waiting parent.
            const char held = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 ? '1' : '0';
            (void)!write(m_ready[1], &held, 1);
            // Blocks until the parent closes its write end. The child closed its own copy above;
            // with that still open, end of file would never arrive.
            char ignored = 0;
            (void)!read(m_release[0], &ignored, 1);
            // _exit skips the exit handlers and static destructors inherited from the parent. The
            // end of the process closes fd, which releases the lock.
            _exit(0);
        }
        char held = '0';
        m_held = m_pid > 0 && read(m_ready[0], &held, 1) == 1 && held == '1';
    }
    // Closing the write end wakes the child, so it has to come before the wait or both would
    // block. After waitpid the child is gone and its lock with it. If the pipes or the fork
    // failed, m_pid is not positive and there is nothing to wait for.
    ~LockHoldingProcess() {
        close(m_release[1]);
        if (m_pid > 0) {
            waitpid(m_pid, nullptr, 0);
        }
        close(m_release[0]);
        close(m_ready[0]);
        close(m_ready[1]);
    }
    // A copy would close the same descriptors and wait for the same child a second time.
    LockHoldingProcess(const LockHoldingProcess&) = delete;
    LockHoldingProcess& operator=(const LockHoldingProcess&) = delete;

    bool held() const { return m_held; }

private:
    int m_ready[2] = {-1, -1};
    int m_release[2] = {-1, -1};
    pid_t m_pid = -1;
    bool m_held = false;
};

// The buffer starts zeroed, so a call that writes nothing yields an empty string.
QString InstanceText(int index) {
    char instance[50] = {};
    VeskDLL::GetDeviceInstanceId(index, instance, sizeof instance);
    return QString::fromLocal8Bit(instance);
}

QString SerialText(int index) {
    char serial[20] = {};
    VeskDLL::GetDeviceSerial(index, serial, sizeof serial);
    return QString::fromLocal8Bit(serial);
}

class ConnectDlgTest : public AnalyserFixture {
protected:
    // Unlike ConnectThroughDialog, this does not require the connection to succeed, so it also
    // serves the tests of failing opens.
    void PressOk(CConnectDlg* dialog) { dialog->control<QPushButton>(1)->click(); }
};

TEST_F(ConnectDlgTest, ListsEachDeviceAsNameSerialAndInstanceInTheLibrarysOrder) {
    AttachDevices(2);
    CConnectDlg* dialog = ClickConnect();
    ASSERT_EQ(dialog->m_deviceCombo->count(), 2);
    for (int i = 0; i < 2; ++i) {
        char name[50] = {};
        VeskDLL::GetDeviceName(i, name, sizeof name);
        EXPECT_EQ(dialog->m_deviceCombo->itemText(i),
                  QString::fromLocal8Bit(name) + "(" + SerialText(i) + "): " + InstanceText(i));
    }
    EXPECT_EQ(dialog->m_deviceCombo->currentIndex(), 0);
    // If both devices had the same instance text, the loop above could not tell a swapped order by
    // it.
    EXPECT_NE(InstanceText(0), InstanceText(1));
}

TEST_F(ConnectDlgTest, WithoutDevicesItSaysSoAndCloses) {
    AttachDevices(0);
    // The box comes up and is answered inside this click. The bar still holds the dialog
    // afterwards, hidden, so its result can be read.
    CConnectDlg* dialog = ClickConnect();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "Cannot find device(s)");
    EXPECT_EQ(boxes.boxes()[0].caption, "Vesk View");
    EXPECT_EQ(boxes.boxes()[0].icon, platform::MsgIcon::Stop);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), platform::IDCANCEL);
    EXPECT_FALSE(frame->IsConnected());
    EXPECT_EQ(frame->m_wndStatusBar->PaneText(0), "Disconnected");
}

TEST_F(ConnectDlgTest, ADeviceArrivingWhileItSaysNoneFoundOpensTheSameDialogListingIt) {
    AttachDevices(0);
    QStringList texts;
    CConnectDlg* shown = nullptr;
    // Replaces the fixture's recorder and keeps it for putting back, since the new handler refers
    // to this test's local variables.
    const platform::MessageBoxHandler recorder =
        platform::SetMessageBoxHandler([&](const platform::MessageBoxRequest& request) {
            texts << request.text;
            // Only the first box plugs in a device. A second box would just add its text and fail
            // the comparison below.
            if (texts.size() == 1) {
                // The program runs on while the box is up: the arrival opens the dialog again.
                EXPECT_GE(VeskSim_PlugDevice(), 0);
                EXPECT_TRUE(ProcessUntil(
                    [&] { return bar->m_pConnectDlg && bar->m_pConnectDlg->isVisible(); }));
                // The condition is never true, so this simply runs the event loop for 50 ms and
                // gives late reactions to the arrival a chance to happen while the box is still
                // up.
                ProcessUntil([] { return false; }, std::chrono::milliseconds(50));
                shown = bar->m_pConnectDlg;
            }
            return platform::IDOK;
        });
    CConnectDlg* dialog = ClickConnect();
    platform::SetMessageBoxHandler(recorder);

    EXPECT_EQ(texts, QStringList{"Cannot find device(s)"});
    ASSERT_EQ(bar->m_pConnectDlg, dialog);
    EXPECT_EQ(shown, dialog) << "the dialog inside its box is opened again, not replaced";
    EXPECT_TRUE(dialog->isVisible()) << "the listing made during the box stands";
    EXPECT_EQ(dialog->m_deviceCombo->count(), 1);
    // A dialog that closes for want of devices ends with IDCANCEL, as the previous test shows; 0
    // means the outer listing did not end this one after its box was answered.
    EXPECT_EQ(dialog->result(), 0);
}

TEST_F(ConnectDlgTest, ADeviceHeldByAnotherProcessIsInUse) {
    char lockFolder[4096] = {};
    ASSERT_EQ(VeskSim_GetLockFolder(lockFolder, sizeof lockFolder), VESK_STATUS_OK);
    const QString folder = QFile::decodeName(lockFolder);
    ASSERT_TRUE(QDir().mkpath(folder));
    // The library takes only a private lock folder.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner));
    // The lock file is named after the device's instance with ".lock" added. It must be held
    // before OK is pressed, because the open is what runs into it.
    LockHoldingProcess other(folder + "/" + InstanceText(0) + ".lock");
    ASSERT_TRUE(other.held());

    CConnectDlg* dialog = ClickConnect();
    PressOk(dialog);
    EXPECT_EQ(boxes.texts(), QStringList{"Device already in use"});
    EXPECT_EQ(boxes.boxes()[0].icon, platform::MsgIcon::Stop);
    EXPECT_TRUE(dialog->isVisible()) << "the user may pick another line or cancel";
    EXPECT_FALSE(frame->IsConnected());
    EXPECT_EQ(VeskSim_GetOpenIndex(), -1);
    EXPECT_EQ(frame->m_deviceInstanceId, InstanceText(0)) << "kept before the result is seen";
    EXPECT_EQ(frame->m_deviceSerial, SerialText(0));
}

TEST_F(ConnectDlgTest, OtherOpenFailuresShowTheirCodeAndKeepTheDialog) {
    // Remembered so that each case can put the folder back after its open.
    char ownLocks[PATH_MAX] = {};
    ASSERT_EQ(VeskSim_GetLockFolder(ownLocks, sizeof ownLocks), VESK_STATUS_OK);
    QTemporaryDir scratch;
    // A lock folder that others may write to is refused: no in-use lock can be made there.
    const QString shared = scratch.filePath("shared");
    ASSERT_TRUE(QDir().mkdir(shared));
    // chmod is not reduced by the umask, so the write permission for others really gets set.
    ASSERT_EQ(chmod(QFile::encodeName(shared).constData(), 0777), 0);
    struct Case {
        const char* name;
        std::function<void(CConnectDlg*)> prepare;
        int index;
        QString instance;
        QString text;
    };
    // Each case gives a preparation, then the device index and instance expected after the failed
    // open, and the box's text. With the list emptied no line is selected, so the index is -1 and
    // the instance empty, yet the text is the same as for the failing open.
    const Case cases[] = {
        {"failing open", [](CConnectDlg*) { VeskSim_FailOpen(0, VESK_STATUS_NO_DEVICE); }, 0,
         InstanceText(0), "Cannot open device (status 0x04)"},
        {"empty list", [](CConnectDlg* d) { d->m_deviceCombo->clear(); }, -1, QString(),
         "Cannot open device (status 0x04)"},
        {"unusable lock folder",
         [&](CConnectDlg*) {
             ASSERT_EQ(VeskSim_SetLockFolder(QFile::encodeName(shared).constData()),
                       VESK_STATUS_OK);
         },
         0, InstanceText(0), "Cannot open device (status 0x06)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        CConnectDlg* dialog = ClickConnect();
        // Runs after the devices are listed and before OK. The dialog stays visible between cases,
        // so the next ClickConnect lists the devices again and refills the combo that the second
        // case cleared.
        c.prepare(dialog);
        PressOk(dialog);
        // Restored ahead of the checks, because a failing ASSERT leaves the test at once and later
        // tests would inherit the unusable folder.
        VeskSim_SetLockFolder(ownLocks);
        ASSERT_EQ(boxes.texts(), QStringList{c.text});
        EXPECT_EQ(boxes.boxes()[0].caption, "Vesk View");
        EXPECT_EQ(boxes.boxes()[0].icon, platform::MsgIcon::Stop);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(frame->IsConnected());
        EXPECT_EQ(doc->GetDeviceIndex(), c.index);
        EXPECT_EQ(frame->m_deviceInstanceId, c.instance);
    }
}

TEST_F(ConnectDlgTest, PullingOutTheDeviceOfAFailedOpenSaysSoOnce) {
    VeskSim_FailOpen(0, VESK_STATUS_NO_DEVICE);
    PressOk(ClickConnect());
    ASSERT_FALSE(frame->IsConnected());
    boxes.clear(); // the failed open's own box
    // No connection exists here, but the failed open left the device's instance id in the frame.
    // The removal is still reported, and the id is empty afterwards.
    ASSERT_EQ(VeskSim_UnplugDevice(0), 0);
    ASSERT_TRUE(ProcessUntil([&] { return !boxes.boxes().empty(); }));
    EXPECT_EQ(boxes.texts(), QStringList{"Device is disconnected"});
    EXPECT_TRUE(frame->m_deviceInstanceId.isEmpty());
}

TEST_F(ConnectDlgTest, CloseBoxAndEscapeHideIt) {
    CConnectDlg* dialog = ClickConnect();
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    // Opened again so that reject() is tried on a visible dialog too, as a second way of closing
    // besides close().
    dialog = ClickConnect();
    dialog->reject();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(frame->IsConnected());
}

} // namespace
