/*
 * Redirects where Qt looks for settings and standard folders. useOwnHome changes the environment
 * for the whole process, while each sandbox object switches Qt's test mode on and off and sends
 * QSettings to separate user and system folders inside its own temporary directory.
 */
#include "tests/support/SettingsSandbox.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace TestSupport {

bool SettingsSandbox::useOwnHome()
{
    // Removed, with whatever the run left there, when the process ends.
    static QTemporaryDir home(QDir::tempPath() + QStringLiteral("/tw-test-home-XXXXXX"));
    if (!home.isValid())
        return false;
    const QDir root(home.path());
    qputenv("HOME", QFile::encodeName(root.path()));
    const struct
    {
        const char *variable;
        const char *folder;
    } xdgFolders[] = {{"XDG_CONFIG_HOME", ".config"},
                      {"XDG_DATA_HOME", ".local/share"},
                      {"XDG_CACHE_HOME", ".cache"},
                      {"XDG_STATE_HOME", ".local/state"}};
    // An XDG variable inherited from the session would win over HOME, so these are pointed inside
    // the new home too.
    for (const auto &xdg : xdgFolders) {
        const QString path = root.filePath(QLatin1String(xdg.folder));
        root.mkpath(path);
        qputenv(xdg.variable, QFile::encodeName(path));
    }
    return true;
}

SettingsSandbox::SettingsSandbox()
{
    QStandardPaths::setTestModeEnabled(true);
    QDir().mkpath(userConfigPath());
    QDir().mkpath(systemConfigPath());
    // setPath affects only QSettings objects created afterwards, so the sandbox must exist before
    // the settings it is to catch.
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
