#include "platform/notify/DeviceClassGuid.h"

namespace platform {

QString DeviceClassGuid::toString() const {
    QString text = QStringLiteral("{%1-%2-%3-")
                       .arg(data1, 8, 16, QLatin1Char('0'))
                       .arg(data2, 4, 16, QLatin1Char('0'))
                       .arg(data3, 4, 16, QLatin1Char('0'));
    for (std::size_t i = 0; i < data4.size(); ++i) {
        if (i == 2) {
            text += QLatin1Char('-');
        }
        text += QStringLiteral("%1").arg(unsigned{data4[i]}, 2, 16, QLatin1Char('0'));
    }
    text += QLatin1Char('}');
    return text.toUpper();
}

} // namespace platform
