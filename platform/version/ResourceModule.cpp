#include "platform/version/ResourceModule.h"

#include <atomic>
#include <utility>

namespace platform {

namespace {

std::atomic<const ResourceModule*> appResourceModule{nullptr};

} // namespace

ResourceModule::ResourceModule(QString name, std::optional<VersionBlock> versionBlock)
    : m_name(std::move(name)), m_versionBlock(std::move(versionBlock)) {}

const VersionBlock* ResourceModule::versionBlock() const {
    return m_versionBlock ? &*m_versionBlock : nullptr;
}

void SetAppResourceModule(const ResourceModule* module) {
    appResourceModule.store(module);
}

const ResourceModule* AppResourceModule() {
    return appResourceModule.load();
}

} // namespace platform
