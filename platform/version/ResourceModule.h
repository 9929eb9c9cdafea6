#pragma once

#include "platform/version/VersionBlock.h"

#include <QString>

#include <optional>

namespace platform {

// What a module handle names: one program's (or library's) set of resources. Only the version
// block lives here; a module may have none.
class ResourceModule {
public:
    explicit ResourceModule(QString name, std::optional<VersionBlock> versionBlock = std::nullopt);

    const QString& name() const { return m_name; }

    // The module's version block, or null when it has none. Owned by the module.
    const VersionBlock* versionBlock() const;

private:
    QString m_name;
    std::optional<VersionBlock> m_versionBlock;
};

// Makes `module` the application's resource module, the one a null module handle stands for.
// Call once at program start, before any lookup; the module must outlive every lookup (a static).
// Null clears it. Safe from any thread.
void SetAppResourceModule(const ResourceModule* module);

// The application's resource module; null when none was set.
const ResourceModule* AppResourceModule();

} // namespace platform
