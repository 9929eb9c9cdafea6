#include "platform/version/LanguageId.h"

#include <array>

namespace platform {

namespace {

struct LocaleLangId {
    QLocale::Language language;
    QLocale::Territory territory; // AnyTerritory: the language's main identifier
    std::uint16_t primary;
    std::uint16_t sub;
};

constexpr std::uint16_t kEnglishUnitedStates = MakeLangId(0x09, 0x01);

// clang-format off
constexpr std::array kLocaleLangIds{
    LocaleLangId{QLocale::English,         QLocale::AnyTerritory,  0x09, 0x01},
    LocaleLangId{QLocale::English,         QLocale::UnitedKingdom, 0x09, 0x02},
    LocaleLangId{QLocale::English,         QLocale::Australia,     0x09, 0x03},
    LocaleLangId{QLocale::English,         QLocale::Canada,        0x09, 0x04},
    LocaleLangId{QLocale::English,         QLocale::NewZealand,    0x09, 0x05},
    LocaleLangId{QLocale::English,         QLocale::Ireland,       0x09, 0x06},
    LocaleLangId{QLocale::English,         QLocale::India,         0x09, 0x10},
    LocaleLangId{QLocale::German,          QLocale::AnyTerritory,  0x07, 0x01},
    LocaleLangId{QLocale::German,          QLocale::Switzerland,   0x07, 0x02},
    LocaleLangId{QLocale::German,          QLocale::Austria,       0x07, 0x03},
    LocaleLangId{QLocale::German,          QLocale::Luxembourg,    0x07, 0x04},
    LocaleLangId{QLocale::German,          QLocale::Liechtenstein, 0x07, 0x05},
    LocaleLangId{QLocale::French,          QLocale::AnyTerritory,  0x0C, 0x01},
    LocaleLangId{QLocale::French,          QLocale::Belgium,       0x0C, 0x02},
    LocaleLangId{QLocale::French,          QLocale::Canada,        0x0C, 0x03},
    LocaleLangId{QLocale::French,          QLocale::Switzerland,   0x0C, 0x04},
    LocaleLangId{QLocale::French,          QLocale::Luxembourg,    0x0C, 0x05},
    LocaleLangId{QLocale::Italian,         QLocale::AnyTerritory,  0x10, 0x01},
    LocaleLangId{QLocale::Italian,         QLocale::Switzerland,   0x10, 0x02},
    LocaleLangId{QLocale::Spanish,         QLocale::AnyTerritory,  0x0A, 0x03},
    LocaleLangId{QLocale::Spanish,         QLocale::Mexico,        0x0A, 0x02},
    LocaleLangId{QLocale::Spanish,         QLocale::Argentina,     0x0A, 0x0B},
    LocaleLangId{QLocale::Spanish,         QLocale::UnitedStates,  0x0A, 0x15},
    LocaleLangId{QLocale::Dutch,           QLocale::AnyTerritory,  0x13, 0x01},
    LocaleLangId{QLocale::Dutch,           QLocale::Belgium,       0x13, 0x02},
    LocaleLangId{QLocale::Portuguese,      QLocale::AnyTerritory,  0x16, 0x01},
    LocaleLangId{QLocale::Portuguese,      QLocale::Portugal,      0x16, 0x02},
    LocaleLangId{QLocale::Japanese,        QLocale::AnyTerritory,  0x11, 0x01},
    LocaleLangId{QLocale::Chinese,         QLocale::AnyTerritory,  0x04, 0x02},
    LocaleLangId{QLocale::Chinese,         QLocale::Taiwan,        0x04, 0x01},
    LocaleLangId{QLocale::Chinese,         QLocale::HongKong,      0x04, 0x03},
    LocaleLangId{QLocale::Chinese,         QLocale::Singapore,     0x04, 0x04},
    LocaleLangId{QLocale::Korean,          QLocale::AnyTerritory,  0x12, 0x01},
    LocaleLangId{QLocale::Russian,         QLocale::AnyTerritory,  0x19, 0x01},
    LocaleLangId{QLocale::Polish,          QLocale::AnyTerritory,  0x15, 0x01},
    LocaleLangId{QLocale::Swedish,         QLocale::AnyTerritory,  0x1D, 0x01},
    LocaleLangId{QLocale::Swedish,         QLocale::Finland,       0x1D, 0x02},
    LocaleLangId{QLocale::Danish,          QLocale::AnyTerritory,  0x06, 0x01},
    LocaleLangId{QLocale::Finnish,         QLocale::AnyTerritory,  0x0B, 0x01},
    LocaleLangId{QLocale::NorwegianBokmal, QLocale::AnyTerritory,  0x14, 0x01},
    LocaleLangId{QLocale::NorwegianNynorsk, QLocale::AnyTerritory, 0x14, 0x02},
    LocaleLangId{QLocale::Czech,           QLocale::AnyTerritory,  0x05, 0x01},
    LocaleLangId{QLocale::Slovak,          QLocale::AnyTerritory,  0x1B, 0x01},
    LocaleLangId{QLocale::Hungarian,       QLocale::AnyTerritory,  0x0E, 0x01},
    LocaleLangId{QLocale::Romanian,        QLocale::AnyTerritory,  0x18, 0x01},
    LocaleLangId{QLocale::Bulgarian,       QLocale::AnyTerritory,  0x02, 0x01},
    LocaleLangId{QLocale::Croatian,        QLocale::AnyTerritory,  0x1A, 0x01},
    LocaleLangId{QLocale::Slovenian,       QLocale::AnyTerritory,  0x24, 0x01},
    LocaleLangId{QLocale::Estonian,        QLocale::AnyTerritory,  0x25, 0x01},
    LocaleLangId{QLocale::Latvian,         QLocale::AnyTerritory,  0x26, 0x01},
    LocaleLangId{QLocale::Lithuanian,      QLocale::AnyTerritory,  0x27, 0x01},
    LocaleLangId{QLocale::Ukrainian,       QLocale::AnyTerritory,  0x22, 0x01},
    LocaleLangId{QLocale::Greek,           QLocale::AnyTerritory,  0x08, 0x01},
    LocaleLangId{QLocale::Turkish,         QLocale::AnyTerritory,  0x1F, 0x01},
    LocaleLangId{QLocale::Hebrew,          QLocale::AnyTerritory,  0x0D, 0x01},
    LocaleLangId{QLocale::Arabic,          QLocale::AnyTerritory,  0x01, 0x01},
    LocaleLangId{QLocale::Thai,            QLocale::AnyTerritory,  0x1E, 0x01},
    LocaleLangId{QLocale::Vietnamese,      QLocale::AnyTerritory,  0x2A, 0x01},
    LocaleLangId{QLocale::Indonesian,      QLocale::AnyTerritory,  0x21, 0x01},
    LocaleLangId{QLocale::Hindi,           QLocale::AnyTerritory,  0x39, 0x01},
};
// clang-format on

} // namespace

std::uint16_t LangIdForLocale(const QLocale& locale) {
    const LocaleLangId* languageDefault = nullptr;
    for (const LocaleLangId& row : kLocaleLangIds) {
        if (row.language != locale.language()) {
            continue;
        }
        if (row.territory == locale.territory()) {
            return MakeLangId(row.primary, row.sub);
        }
        if (row.territory == QLocale::AnyTerritory) {
            languageDefault = &row;
        }
    }
    return languageDefault != nullptr ? MakeLangId(languageDefault->primary, languageDefault->sub)
                                      : kEnglishUnitedStates;
}

std::uint16_t GetUserDefaultLangID() {
    return LangIdForLocale(QLocale());
}

} // namespace platform
