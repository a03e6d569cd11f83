/*
 * Opens and owns the global and the per-user settings store behind one singleton built on first
 * use. The constructor chooses between an ini file beside the program and the native store, opens
 * the global store, then the user store, whose folder the global one may name, and last moves an
 * unreadable user file aside and reopens both. The free functions at the end work out the user's
 * application data folder from a version and its global settings.
 */
#include "core/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopedPointer>
#include <QTemporaryFile>

#include "core/CoreLogging.h"
#include "core/FileUtils.h"
#include "core/RegistryKeyReader.h"
#include "core/SpecialFolders.h"
#include "platform/desktop/NativeSettings.h"
#include "platform/desktop/ShellFolders.h"

namespace Orvan {
namespace Util {

using Desktop::NativeSettings;
using Desktop::RegistryRoot;

namespace {
Settings *s_settings = nullptr;

QString organisationName()
{
    return QCoreApplication::organizationName();
}

VersionId runningVersion()
{
    return VersionId(QCoreApplication::applicationVersion());
}

// Whether the store's file reads as settings. A store's own status cannot tell: the file's
// contents are cached for the whole process, and a store opened after another on the same file
// (the installation check opens it first) never reads it itself. A copy under a fresh name is
// read afresh.
bool storeFileReads(const QString &file)
{
    QFile source(file);
    // A file that exists but cannot be opened counts as unreadable too.
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QTemporaryFile copy;
    // Without a complete copy nothing is proved against the file, so it stays in place. The flush
    // matters because QSettings opens the copy by name and would miss bytes still in the buffer.
    if (!copy.open() || copy.write(source.readAll()) < 0 || !copy.flush())
        return true;
    return QSettings(copy.fileName(), QSettings::IniFormat).status() == QSettings::NoError;
}

bool isZero(const VersionId &version)
{
    return version.major() == 0 && version.minor() == 0 && version.patch() == 0;
}

// The patch number is left out, so 2.5.1 and 2.5.3 both give "2.5" and share their folders and
// stores.
QString majorMinor(const VersionId &version)
{
    return QStringLiteral("%1.%2").arg(version.major()).arg(version.minor());
}
} // namespace

Settings::Settings()
{
    m_version = runningVersion();
    // An installed program keeps to the native store even when a Settings folder lies beside it.
    if (!isInstalled(registryKey(m_version))) {
        const QDir programFolder(QCoreApplication::applicationDirPath());
        const QString settingsFolder = programFolder.absoluteFilePath(QStringLiteral("Settings"));
        const QString iniPath = QDir(settingsFolder).absoluteFilePath(globalSettingsFileName(m_version));
        if (programFolder.exists() && QFileInfo(settingsFolder).isDir() && QFileInfo(iniPath).isFile()) {
            m_globalIsIni = true;
            m_globalIniPath = iniPath;
            m_settingsFolder = settingsFolder;
        }
    }
    openGlobalStore();
    openUserStore();
    setAsideUnreadableUserStore();
}

void Settings::setAsideUnreadableUserStore()
{
    if (!m_user)
        return;
    const QString file = m_user->fileName();
    if (!QFileInfo::exists(file) || storeFileReads(file))
        return;
    // The global store may be the very same file (a per-user store standing in for it).
    delete m_user.data();
    delete m_global.data();
    QString kept = file + QStringLiteral(".unreadable");
    // Files kept earlier are not overwritten: after ".unreadable" come ".unreadable2",
    // ".unreadable3" and so on.
    for (int n = 2; QFileInfo::exists(kept); ++n)
        kept = file + QStringLiteral(".unreadable%1").arg(n);
    // Set even when the move fails, while keptAs is filled in only after it succeeds, so a caller
    // can tell the two outcomes apart.
    m_userReset.file = QDir::toNativeSeparators(file);
    if (QFile::rename(file, kept))
        m_userReset.keptAs = QDir::toNativeSeparators(kept);
    else
        qCWarning(lcCore) << "could not move the unreadable settings file" << file << "aside";
    // The global store comes first, since the user store's folder is read from it.
    openGlobalStore();
    openUserStore();
}

Settings::Reset Settings::userStoreReset()
{
    return instance()->m_userReset;
}

Settings::~Settings()
{
    if (m_user)
        m_user->sync();
    if (m_global && m_global->isWritable())
        m_global->sync();
    delete m_user.data();
    delete m_global.data();
    if (s_settings == this)
        s_settings = nullptr;
}

bool Settings::isInstalled(const QString &key)
{
    // Only a machine-wide key that does not open lets the per-user key decide.
    RegistryKeyReader reader;
    if (reader.open(RegistryRoot::LocalMachine, key))
        return reader.hasValue(QLatin1String(ProgramInstallFolderKey));
    if (reader.open(RegistryRoot::CurrentUser, key))
        return reader.hasValue(QLatin1String(ProgramInstallFolderKey));
    return false;
}

// Gives the application and version parts that registryKey() also writes, here with a slash
// between them. The two have to stay in step, because globalSettingsForVersion() tests for one and
// opens the other.
QString Settings::applicationPath(const VersionId &version)
{
    return QCoreApplication::applicationName() + QLatin1Char('/') + majorMinor(version);
}

void Settings::openGlobalStore()
{
    if (m_globalIsIni) {
        m_global = new QSettings(m_globalIniPath, QSettings::IniFormat);
        return;
    }
    const QString application = applicationPath(m_version);
    m_global = NativeSettings::open(RegistryRoot::LocalMachine, organisationName(), application);
    // childKeys() lists only keys at the top level, so a machine-wide store that holds nothing but
    // groups also gives way to the per-user one.
    if (m_global->childKeys().isEmpty()) {
        delete m_global.data();
        m_global = NativeSettings::open(RegistryRoot::CurrentUser, organisationName(), application);
    }
}

void Settings::openUserStore()
{
    QString folder = m_global ? m_global->value(QLatin1String(UserSettingsIniFolderNameKey)).toString() : QString();
    // With no folder configured, the user's settings stay in the native store and no ini file is
    // used.
    if (folder.isEmpty()) {
        m_user = NativeSettings::open(RegistryRoot::CurrentUser, organisationName(), applicationPath(m_version));
        return;
    }
    if (folder.contains(QLatin1Char('%')))
        folder = expandPlaceholders(folder);
    folder = QDir::cleanPath(folder);
    // A folder that cannot be made is not reported here: sync() answers false for it.
    if (!QFileInfo(folder).isDir())
        QDir().mkpath(folder);
    m_userIsIni = true;
    m_userIniPath = folder + QLatin1Char('/')
        + QStringLiteral("Settings_%1.%2.ini").arg(m_version.major()).arg(m_version.minor());
    m_user = new QSettings(m_userIniPath, QSettings::IniFormat);
}

Settings *Settings::instance()
{
    // The pointer is set only once the constructor has returned, so nothing the constructor runs
    // may call instance(), or a second object would be built.
    if (!s_settings)
        s_settings = new Settings;
    return s_settings;
}

QSettings *Settings::globalSettings()
{
    return instance()->m_global.data();
}

QSettings *Settings::userSettings()
{
    return instance()->m_user.data();
}

// The result speaks for the user store alone: false when it is not writable or its write was
// refused, true when there is none. The global store is written as well where possible, but a
// failure there is not reported.
bool Settings::sync()
{
    Settings *settings = instance();
    bool ok = true;
    if (settings->m_user) {
        if (settings->m_user->isWritable()) {
            settings->m_user->sync();
            // A write that failed must not pass for a saved one, or callers drop their
            // changes as written.
            ok = settings->m_user->status() != QSettings::AccessError;
        } else {
            ok = false;
        }
    }
    if (settings->m_global && settings->m_global->isWritable())
        settings->m_global->sync();
    return ok;
}

// The caller owns the returned store and has to delete it; null means that nothing was found for
// the version. When the global store is an ini file, a version without such a file is still looked
// for in the native store.
QSettings *Settings::globalSettingsForVersion(const VersionId &version, bool machineScope)
{
    Settings *settings = instance();
    if (settings->m_globalIsIni) {
        const QString path = QDir(settings->m_settingsFolder).absoluteFilePath(globalSettingsFileName(version));
        if (QFileInfo(path).isFile())
            return new QSettings(path, QSettings::IniFormat);
    }
    if (isZero(version))
        return nullptr;
    const RegistryRoot root = machineScope ? RegistryRoot::LocalMachine : RegistryRoot::CurrentUser;
    // Testing for the key first keeps a missing version apart from one whose store is empty.
    if (!RegistryKeyReader::keyExists(root, registryKey(version)))
        return nullptr;
    return NativeSettings::open(root, organisationName(), applicationPath(version));
}

QString Settings::globalSettingsFileName(const VersionId &version)
{
    return QStringLiteral("GlobalSettings_%1.%2.ini").arg(version.major()).arg(version.minor());
}

QString Settings::registryKey(const VersionId &version)
{
    // The first arg() fills %1 and %2 together; each later one fills the lowest marker left, so
    // version 2.5 ends the key with "2.5".
    return QStringLiteral("Software\\%1\\%2\\%3.%4")
        .arg(organisationName(), QCoreApplication::applicationName())
        .arg(version.major())
        .arg(version.minor());
}

// Writes out and closes stores but keeps the singleton, so a later instance() returns this same
// object and does not open them again.
void Settings::shutdown()
{
    if (m_user) {
        m_user->sync();
        delete m_user.data();
    }
    if (m_global && m_global->isWritable()) {
        m_global->sync();
        delete m_global.data();
    }
}

QString userApplicationDataFolder(bool create, const VersionId &version)
{
    // Version 0.0.0 stands for the running one. The patch number counts in that test, so 0.0.1 is
    // taken as a real version.
    const VersionId effective = isZero(version) ? runningVersion() : version;

    QScopedPointer<QSettings> global(Settings::globalSettingsForVersion(effective, true));
    if (global) {
        const QString configured =
            global->value(QLatin1String(Settings::UserApplicationDataFolderNameKey)).toString();
        if (configured.contains(QLatin1Char('%')))
            return expandPlaceholders(configured);
    }

    // Without the home folder as a fallback, an empty base would put the path at the root of the
    // file system, as in "/App/2.5".
    QString base = Desktop::ShellFolders::applicationData();
    if (base.isEmpty())
        base = Desktop::ShellFolders::home();
    const QString path = base + QLatin1Char('/') + QCoreApplication::applicationName() + QLatin1Char('/')
        + majorMinor(effective);
    if (create && !QFileInfo(path).isDir())
        QDir().mkpath(path);
    return QDir::toNativeSeparators(path);
}

bool userApplicationDataFolderExists(const VersionId &version)
{
    // Passes false so that asking about the folder does not create it.
    const QString path = userApplicationDataFolder(false, version);
    return !path.isEmpty() && QFileInfo(path).isDir();
}

void createUserApplicationDataFolder()
{
    // The returned paths are dropped; both calls are made for their create flag.
    userApplicationDataFolder(true, VersionId());
    tempFolderPath(true);
}

} // namespace Util
} // namespace Orvan
