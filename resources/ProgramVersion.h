#pragma once

#include "platform/version/ResourceModule.h"
#include "platform/version/VersionBlock.h"

#include <QString>

#include <cstdint>

namespace resources {

// What sets one program's version block apart from the other's. The rest is the same for both:
// the company, the copyright, code page 04B0, one translation naming one string table, and the
// keys of that table in their order.
struct ProgramVersion {
    QString fileName;    // the module's name, InternalName and OriginalFilename
    QString productName; // ProductName and FileDescription
    platform::VersionBlock::FixedVersion version; // file and product version
    std::uint16_t language = 0;

    platform::VersionBlock versionBlock() const;
    // The program's resource module, named by its file name, holding its version block.
    platform::ResourceModule resourceModule() const;
};

} // namespace resources
