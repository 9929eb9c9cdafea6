/*
 * Fills in a ProgramVersion and keeps the resource module made from it in a static, so repeated
 * calls return the same object.
 */
#include "resources/updater/UpdaterVersion.h"

#include "resources/ProgramVersion.h"

namespace resources {

const platform::ResourceModule& UpdaterResourceModule() {
    static const platform::ResourceModule module =
        ProgramVersion{
            .fileName = QStringLiteral("Vesk_DFU_Utility"),
            .productName = QStringLiteral("Vesk_DFU_Utility"),
            .version = {{1, 0, 0, 1}},
            .language = 0x0409,
        }
            .resourceModule();
    return module;
}

} // namespace resources
