#pragma once

#include <QPointer>
#include <QSettings>
#include <QString>

#include "core/Singleton.h"
#include "core/VersionId.h"

namespace Orvan {
namespace Util {

// The program's two settings stores, both named by the running major.minor version:
// the global store (installation and where the user store lives) and the user store
// (every setting variable, recent files and the like).
//
// The global store is the INI file Settings/GlobalSettings_M.N.ini beside the program
// when the program is not installed and that file exists; otherwise the machine-wide
// native store, or the per-user one when the machine-wide store has no top-level keys.
// The user store is an INI file in the folder the global store names under
// "UserSettingsIniFolderName", else the per-user native store.
//
// The organisation, application name and version text of QCoreApplication must be set
// before the first call.
class Settings : public Singleton
{
public:
    static constexpr const char UserApplicationDataFolderNameKey[] = "UserApplicationDataFolderName";
    static constexpr const char UserSettingsIniFolderNameKey[] = "UserSettingsIniFolderName";
    static constexpr const char ProgramInstallFolderKey[] = "ProgramInstallFolder";

    // Each creates the stores on first use.
    static Settings *instance();
    static QSettings *globalSettings();
    static QSettings *userSettings();

    // Writes both stores back. False when the user store exists but cannot be written.
    static bool sync();

    // The global store of another (or the same) version, for reading; the caller owns it.
    // Null when there is none.
    static QSettings *globalSettingsForVersion(const VersionId &version, bool machineScope);
    // "GlobalSettings_M.N.ini".
    static QString globalSettingsFileName(const VersionId &version);

    // The registry key of a version of the running program, "Software\O\A\M.N".
    static QString registryKey(const VersionId &version);

    // Writes back and deletes the user store, and the global store when it is writable.
    void shutdown() override;

    // The user store's file when it could not be read as the stores were opened (damaged or
    // not readable): it was moved to keptAs, or, when that failed, left where it was, and the
    // store started from the defaults. Empty when the store read well.
    struct Reset
    {
        QString file;
        QString keptAs;
    };
    static Reset userStoreReset();

private:
    Settings();
    ~Settings() override;

    static bool isInstalled(const QString &key);
    static QString applicationPath(const VersionId &version);
    void openGlobalStore();
    void openUserStore();
    // A user store that cannot be read would be written over at the next change, losing what it
    // held for good: its file is moved aside and the stores are opened afresh.
    void setAsideUnreadableUserStore();

    QPointer<QSettings> m_global;
    QPointer<QSettings> m_user;
    bool m_globalIsIni = false;
    QString m_globalIniPath;
    QString m_settingsFolder;
    VersionId m_version;
    bool m_userIsIni = false;
    QString m_userIniPath;
    Reset m_userReset;
};

// The per-version user data folder, with native separators. A version of all zeros
// means the running one. A global store of that version may name the folder under
// "UserApplicationDataFolderName" with placeholders; that text is returned as
// expanded, neither created nor converted.
QString userApplicationDataFolder(bool create, const VersionId &version);
bool userApplicationDataFolderExists(const VersionId &version);
// Creates the running version's user data folder and the temporary folder.
void createUserApplicationDataFolder();

} // namespace Util
} // namespace Orvan
