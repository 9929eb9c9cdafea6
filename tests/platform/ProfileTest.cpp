#include "platform/profile/RegistryProfile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <gtest/gtest.h>

using platform::RegistryProfile;

namespace {

class ProfileTest : public ::testing::Test {
protected:
    void TearDown() override {
        QCoreApplication::setOrganizationName(savedOrganization);
        QCoreApplication::setApplicationName(savedApplication);
    }
    QString savedOrganization = QCoreApplication::organizationName();
    QString savedApplication = QCoreApplication::applicationName();
};

TEST_F(ProfileTest, ValuesLandUnderTheRegistryKey) {
    RegistryProfile::SetRegistryKey(QStringLiteral("Vesk View"), QStringLiteral("VeskView"));
    EXPECT_EQ(RegistryProfile::RegistryKey(), "Vesk View");

    const auto profile = RegistryProfile::Open();
    profile->setValue(QStringLiteral("Settings/Probe"), 42);
    profile->sync();

    const QString expected =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
        QStringLiteral("/Vesk View/VeskView.conf");
    EXPECT_EQ(profile->fileName(), expected);
    EXPECT_TRUE(QFileInfo::exists(expected));
    EXPECT_EQ(QSettings().value(QStringLiteral("Settings/Probe")).toInt(), 42);
}

} // namespace
