#pragma once

#include <QSettings>
#include <QString>

#include <memory>

namespace platform {

// The application's profile. The registry key a program names at start becomes the organisation
// of QSettings and the program's name its application, so every profile value lands in
// <config>/<registry key>/<program name>.conf in the user's scope.
class RegistryProfile {
public:
    // Sets the organisation (registryKey) and application name that every default-constructed
    // QSettings of this process uses. Call on the UI thread at start, before any QSettings is made.
    static void SetRegistryKey(const QString& registryKey, const QString& applicationName);

    // The registry key set last by SetRegistryKey; empty before.
    static QString RegistryKey();

    // A new settings object on the profile (native format, user scope). Owned by the caller; use
    // it on the thread that made it.
    static std::unique_ptr<QSettings> Open();
};

} // namespace platform
