#include "platform/profile/RegistryProfile.h"

#include <QCoreApplication>

namespace platform {

void RegistryProfile::SetRegistryKey(const QString& registryKey, const QString& applicationName) {
    QCoreApplication::setOrganizationName(registryKey);
    QCoreApplication::setApplicationName(applicationName);
}

QString RegistryProfile::RegistryKey() {
    return QCoreApplication::organizationName();
}

std::unique_ptr<QSettings> RegistryProfile::Open() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QCoreApplication::organizationName(),
                                       QCoreApplication::applicationName());
}

} // namespace platform
