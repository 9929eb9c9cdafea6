#include "updater/CVesk_DFU_UtilityApp.h"

#include "common/CGlobalFunctions.h"
#include "platform/hid/choice/HidBackendFromEnvironment.h"
#include "platform/notify/DeviceNotificationService.h"
#include "platform/notify/HidEventForwarder.h"
#include "platform/notify/udev/UdevMonitorSource.h"
#include "platform/profile/RegistryProfile.h"
#include "platform/version/ResourceModule.h"
#include "resources/updater/UpdaterIcon.h"
#include "resources/updater/UpdaterVersion.h"
#include "updater/CVesk_DFU_UtilityDlg.h"

#include <QApplication>

bool CVesk_DFU_UtilityApp::InitInstance() {
    platform::SetAppResourceModule(&resources::UpdaterResourceModule());
    const QString name = CGlobalFunctions::GetVersionString(nullptr, QStringLiteral("ProductName"));
    // The name, not the display name: the display name would be appended to every window title.
    QApplication::setApplicationName(name);
    // Stands in for the icon a minimised window paints and the drag icon.
    QApplication::setWindowIcon(resources::UpdaterIcon());
    platform::RegistryProfile::SetRegistryKey(
        QStringLiteral("Local AppWizard-Generated Applications"), name);

    // Declared in the order they are needed; each goes before what it uses.
    const std::unique_ptr<platform::HidBackend> backend = platform::HidBackendFromEnvironment();
    platform::DeviceNotificationService notifications;
    const platform::HidEventForwarder forwarder(*backend, notifications);
    const platform::UdevMonitorSource udev(&notifications);
    CVesk_DFU_UtilityDlg dialog(*backend, notifications);
    dialog.DoModal();
    return false;
}
