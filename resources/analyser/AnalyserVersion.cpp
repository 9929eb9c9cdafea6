/*
 * Builds the resource module from a filled-in ProgramVersion on the first call and hands out a
 * reference to that same static object on later ones.
 */
#include "resources/analyser/AnalyserVersion.h"

#include "resources/ProgramVersion.h"

namespace resources {

const platform::ResourceModule& AnalyserResourceModule() {
    static const platform::ResourceModule module =
        ProgramVersion{
            .fileName = QStringLiteral("VeskView"),
            .productName = QStringLiteral("Vesk View"),
            .version = {{1, 0, 0, 4}},
            .language = 0x0400,
        }
            .resourceModule();
    return module;
}

} // namespace resources
