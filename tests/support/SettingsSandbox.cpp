#include "tests/support/SettingsSandbox.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace TestSupport {

SettingsSandbox::SettingsSandbox()
{
    QStandardPaths::setTestModeEnabled(true);
    QDir().mkpath(userConfigPath());
    QDir().mkpath(systemConfigPath());
    for (auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, userConfigPath());
        QSettings::setPath(format, QSettings::SystemScope, systemConfigPath());
    }
}

SettingsSandbox::~SettingsSandbox()
{
    QStandardPaths::setTestModeEnabled(false);
}

QString SettingsSandbox::userConfigPath() const
{
    return m_dir.path() + QStringLiteral("/user");
}

QString SettingsSandbox::systemConfigPath() const
{
    return m_dir.path() + QStringLiteral("/system");
}

} // namespace TestSupport
