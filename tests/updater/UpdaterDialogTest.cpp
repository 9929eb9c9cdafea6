// The updater's main dialog: its device list, the controls' states, opening and closing devices,
// Browse, device notifications, its size and its closing.
#include "UpdaterDialogTest.h"
#include "support/KeyInput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>

#include <functional>
#include <set>

using namespace vesk::test;
using namespace resources;
using platform::EmulatedMode;
using platform::MsgIcon;

namespace {

TEST_F(UpdaterDialogTest, ListsNormalLinesFirstThenBootLoaderLines) {
    Attach(EmulatedMode::BootLoader);
    Attach(EmulatedMode::Normal);
    Attach(EmulatedMode::Normal);
    CreateDialog();

    ASSERT_EQ(DeviceList()->count(), 3);
    EXPECT_EQ(DeviceList()->itemText(0), "Vesk USB-CAN Interface: VSK000002");
    EXPECT_EQ(DeviceList()->itemText(1), "Vesk USB-CAN Interface: VSK000003");
    EXPECT_EQ(DeviceList()->itemText(2), "Vesk USB-CAN Boot Loader: VSK000001");
    EXPECT_EQ(DeviceList()->currentIndex(), 0);
    EXPECT_TRUE(DeviceList()->isEnabled());
    EXPECT_EQ(Button(IDC_OPEN_CLOSE_DEVICE)->text(), "Open Device");
    EXPECT_TRUE(Button(IDC_OPEN_CLOSE_DEVICE)->isEnabled());
    EXPECT_FALSE(Button(IDC_UPDATE)->isEnabled());

    EXPECT_EQ(dialog->GetDlgItemText(IDC_VERSION), "Version: 1.0.0.1");
    EXPECT_EQ(dialog->GetDlgItemText(IDC_WARNING),
              "Warning:\nDo not turn off the power during updating the firmware.");
    EXPECT_EQ(Warning()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(dialog->windowTitle(), "Vesk_DFU_Utility");
    EXPECT_FALSE(dialog->windowIcon().isNull());

    // The boot-loader line opens the boot-loader object at its own index.
    OpenLine(2);
    EXPECT_EQ(dialog->OpenKind(), MODE_DFU);
    EXPECT_TRUE(dialog->DfuDevice()->IsOpen());
    EXPECT_FALSE(dialog->HidDevice()->IsOpen());
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(UpdaterDialogTest, WithoutDevicesNothingCanBeOpenedOrUpdated) {
    CreateDialog();
    Pick(WriteImage("a.bin", 300));
    EXPECT_EQ(DeviceList()->count(), 0);
    EXPECT_FALSE(Button(IDC_OPEN_CLOSE_DEVICE)->isEnabled());
    EXPECT_FALSE(Button(IDC_UPDATE)->isEnabled());
    EXPECT_TRUE(Button(IDC_BROWSE)->isEnabled());
    EXPECT_TRUE(Button(IDC_CLOSE)->isEnabled());
}

TEST_F(UpdaterDialogTest, UpdateNeedsAnOpenDeviceAndAPathAtTheLastRefresh) {
    Attach(EmulatedMode::Normal);
    CreateDialog();
    OpenLine(0);
    EXPECT_EQ(dialog->OpenKind(), MODE_NORMAL);
    EXPECT_EQ(Button(IDC_OPEN_CLOSE_DEVICE)->text(), "Close Device");
    EXPECT_FALSE(DeviceList()->isEnabled());
    EXPECT_FALSE(Button(IDC_UPDATE)->isEnabled()); // no path yet

    Control<QLineEdit>(IDC_PATH)->setText(dir.filePath("typed.bin"));
    EXPECT_FALSE(Button(IDC_UPDATE)->isEnabled()); // typing refreshes nothing
    Pick({});                                      // Browse cancelled still refreshes
    EXPECT_TRUE(Button(IDC_UPDATE)->isEnabled());
    EXPECT_EQ(dialog->GetDlgItemText(IDC_PATH), dir.filePath("typed.bin"));

    Button(IDC_OPEN_CLOSE_DEVICE)->click();
    EXPECT_EQ(dialog->OpenKind(), 0);
    EXPECT_FALSE(dialog->HidDevice()->IsOpen());
    EXPECT_EQ(Button(IDC_OPEN_CLOSE_DEVICE)->text(), "Open Device");
    EXPECT_FALSE(Button(IDC_UPDATE)->isEnabled());
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(UpdaterDialogTest, BrowseAsksForFirmwareFiles) {
    CreateDialog();
    const QString path = WriteImage("image.bin", 64);
    Pick(path);
    ASSERT_EQ(files.dialogs().size(), 1u);
    const platform::FileDialogRequest& request = files.dialogs().front();
    EXPECT_EQ(request.mode, platform::FileDialogMode::Open);
    EXPECT_EQ(request.owner, nullptr);
    EXPECT_EQ(request.filter,
              "DFU file(*.HEX, *.BIN) (*.HEX *.BIN *.hex *.bin);;All File(s)(*.*) (*)");
    EXPECT_EQ(request.defaultSuffix, "axf");
    EXPECT_EQ(request.fileName, "DFU");
    EXPECT_EQ(dialog->GetDlgItemText(IDC_PATH), path);

    Pick({}); // cancelled: the path stays
    EXPECT_EQ(dialog->GetDlgItemText(IDC_PATH), path);
}

TEST_F(UpdaterDialogTest, FailedOpenShowsItsCode) {
    const int id = Attach(EmulatedMode::Normal);
    emulator.failNextOpen(id, platform::HidAccess::Write);
    CreateDialog();
    OpenLine(0);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "Open Error (code : 17)");
    EXPECT_EQ(boxes.boxes()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(boxes.boxes()[0].caption, QGuiApplication::applicationDisplayName());
    EXPECT_EQ(dialog->OpenKind(), 0);
    EXPECT_EQ(Button(IDC_OPEN_CLOSE_DEVICE)->text(), "Open Device");
}

TEST_F(UpdaterDialogTest, ArrivalsAndRemovalsRefreshTheList) {
    CreateDialog();
    const int id = Attach(EmulatedMode::Normal);
    ASSERT_TRUE(ProcessUntil([&] { return DeviceList()->count() == 1; }));
    EXPECT_TRUE(Button(IDC_OPEN_CLOSE_DEVICE)->isEnabled());

    Attach(EmulatedMode::BootLoader);
    ASSERT_TRUE(ProcessUntil([&] { return DeviceList()->count() == 2; }));
    EXPECT_EQ(DeviceList()->itemText(1), "Vesk USB-CAN Boot Loader: VSK000002");

    // A removal without a pending update closes nothing, even the device that left.
    OpenLine(0);
    emulator.detachDevice(id);
    ASSERT_TRUE(ProcessUntil([&] { return DeviceList()->count() == 1; }));
    EXPECT_EQ(dialog->OpenKind(), MODE_NORMAL);
    EXPECT_TRUE(dialog->HidDevice()->IsOpen());
}

// The limits are 475 x 200 to 600 x 300 pixels of the template font's design metrics: at the
// smallest size every control the user works with is inside the window, and the radio pair and
// "Change Mode" stay below the lowest edge it can reach.
TEST_F(UpdaterDialogTest, WindowSizeShowsExactlyTheWorkingControls) {
    CreateDialog();
    const QSize smallest = dialog->minimumSize();
    const QSize largest = dialog->maximumSize();
    EXPECT_EQ(dialog->size(), smallest);
    EXPECT_LT(smallest.width(), largest.width());
    EXPECT_LT(smallest.height(), largest.height());
    for (const int id : {IDC_UPDATE, IDC_PROGRESS, IDC_CLOSE, IDC_VERSION, IDC_WARNING}) {
        const QRect place = dialog->GetDlgItem(id)->geometry();
        EXPECT_LE(place.right(), smallest.width()) << id;
        EXPECT_LE(place.bottom(), smallest.height()) << id;
    }
    for (const int id : {IDC_MODE_DFU, IDC_MODE_HID, IDC_CHANGE_MODE}) {
        EXPECT_GE(dialog->GetDlgItem(id)->geometry().top(), largest.height()) << id;
    }
    EXPECT_TRUE(Control<QRadioButton>(IDC_MODE_DFU)->isChecked());
}

// Tab runs through the working controls only: none of those below the window's edge, which the
// user could never see, takes the focus.
TEST_F(UpdaterDialogTest, ControlsBelowTheWindowsEdgeTakeNoFocus) {
    Attach(EmulatedMode::Normal);
    CreateDialog();
    Control<QLineEdit>(IDC_PATH)->setFocus();
    std::set<QWidget*> focused;
    for (int i = 0; i < 30; ++i) {
        QWidget* current = dialog->focusWidget();
        ASSERT_NE(current, nullptr);
        focused.insert(current);
        pressKey(current, Qt::Key_Tab);
    }
    for (const int id : {IDC_DEVICE_LIST, IDC_OPEN_CLOSE_DEVICE, IDC_PATH, IDC_BROWSE, IDC_CLOSE}) {
        EXPECT_TRUE(focused.contains(dialog->GetDlgItem(id))) << id;
    }
    for (const int id : {IDC_MODE_DFU, IDC_MODE_HID, IDC_CHANGE_MODE}) {
        EXPECT_FALSE(focused.contains(dialog->GetDlgItem(id))) << id;
        EXPECT_EQ(dialog->GetDlgItem(id)->focusPolicy(), Qt::NoFocus) << id;
    }
}

// The application's style for one test.
class ScopedStyle {
public:
    explicit ScopedStyle(const QString& name) : m_previous(QApplication::style()->name()) {
        QApplication::setStyle(QStyleFactory::create(name));
    }
    ~ScopedStyle() { QApplication::setStyle(QStyleFactory::create(m_previous)); }
    ScopedStyle(const ScopedStyle&) = delete;
    ScopedStyle& operator=(const ScopedStyle&) = delete;

private:
    QString m_previous;
};

// The drop-down is at least as wide as its longest line, however narrow the list box is, also
// with a style whose drop-downs are only as wide as their box.
TEST_F(UpdaterDialogTest, TheDeviceListShowsWholeLines) {
    const ScopedStyle style(QStringLiteral("Windows"));
    Attach(EmulatedMode::BootLoader);
    const int id = Attach(EmulatedMode::Normal);
    // A product string as long as the device may report (62 characters).
    emulator.setProductName(id, QString(62, QChar('W')));
    CreateDialog();
    QComboBox* list = DeviceList();
    ASSERT_EQ(list->count(), 2);
    list->showPopup();
    const QAbstractItemView* view = list->view();
    for (int row = 0; row < list->count(); ++row) {
        const QModelIndex index = view->model()->index(row, 0);
        EXPECT_GE(view->viewport()->width(), view->sizeHintForIndex(index).width())
            << list->itemText(row).toStdString();
    }
    list->hidePopup();
}

struct CloseCase {
    const char* name;
    std::function<void(CVesk_DFU_UtilityDlg&)> close;
    int result;
};

void PrintTo(const CloseCase& row, std::ostream* out) {
    *out << row.name;
}

class DialogCloseTest : public UpdaterDialogTest,
                        public ::testing::WithParamInterface<CloseCase> {};

// Every way out closes and deletes both device objects, the base's OK included.
TEST_P(DialogCloseTest, ClosesAndDeletesTheDevices) {
    Attach(EmulatedMode::Normal);
    Attach(EmulatedMode::BootLoader);
    CreateDialog();
    OpenLine(0);
    int result = -1;
    QObject::connect(dialog.get(), &QDialog::finished, [&](int code) { result = code; });
    GetParam().close(*dialog);
    EXPECT_EQ(dialog->DfuDevice(), nullptr);
    EXPECT_EQ(dialog->HidDevice(), nullptr);
    EXPECT_EQ(result, GetParam().result);
    EXPECT_TRUE(boxes.boxes().empty());

    // Later device events reach nothing.
    Attach(EmulatedMode::Normal);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DialogCloseTest,
    ::testing::Values(
        CloseCase{"CloseButton",
                  [](CVesk_DFU_UtilityDlg& d) { d.control<QPushButton>(IDC_CLOSE)->click(); },
                  platform::IDCANCEL},
        CloseCase{"Escape", [](CVesk_DFU_UtilityDlg& d) { d.reject(); }, platform::IDCANCEL},
        CloseCase{"CloseBox", [](CVesk_DFU_UtilityDlg& d) { d.close(); }, platform::IDCANCEL},
        CloseCase{"Ok", [](CVesk_DFU_UtilityDlg& d) { d.accept(); }, platform::IDOK}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
