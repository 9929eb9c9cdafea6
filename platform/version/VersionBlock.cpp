#include "platform/version/VersionBlock.h"

#include <QStringList>

namespace platform {

QString VersionBlock::FixedVersion::toString() const {
    QStringList numbers;
    for (const std::uint16_t part : parts) {
        numbers << QString::number(part);
    }
    return numbers.join(QLatin1Char('.'));
}

} // namespace platform
