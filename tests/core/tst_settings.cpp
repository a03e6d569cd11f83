/*
 * Checks which store the settings come from: a native one per user or per machine, or an INI file
 * beside the program, and which folders follow from it. Tests plant keys and files first and then
 * ask Settings, because an opened store stays in use until the singletons are torn down. Native
 * stores lie in a sandbox made anew for each test, whereas INI files and some folders lie outside
 * it and are listed for removal. Destroying the singletons in the middle of a test stands for a
 * program restart.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopedPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QTest>

#include <memory>

#include "core/InstallationInfo.h"
#include "core/Settings.h"
#include "core/VersionId.h"
#include "platform/desktop/NativeSettings.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/SingletonTeardown.h"
#include "tests/support/TestRegistry.h"

using Orvan::Desktop::NativeSettings;
using Orvan::Desktop::RegistryRoot;
using Orvan::Util::Settings;
using Orvan::Util::VersionId;

namespace {

// Both names are repeated as literals in the expected registry key and data folder paths below, so
// they have to change together.
const QString Organisation = QStringLiteral("TwTestOrg");
const QString Application = QStringLiteral("TwSettingsTest");
// A version no other test uses, so that the portable INI files beside the test program
// cannot be picked up by anyone else.
const VersionId Running(97, 3, 5);

// Writes through a separate QSettings object and syncs it, so that the value is on disk before
// Settings looks for it. A failing QVERIFY or QCOMPARE returns from this helper only: the calling
// test is marked as failed but runs on.
void writeKey(RegistryRoot root, const VersionId &version, const QString &name, const QVariant &value)
{
    QScopedPointer<QSettings> key(NativeSettings::openKey(root, Settings::registryKey(version)));
    QVERIFY(key);
    key->setValue(name, value);
    key->sync();
    QCOMPARE(key->status(), QSettings::NoError);
}

// Expected place of a native store in the .conf form QSettings uses on Unix. For Running and a
// root of /c this gives /c/TwTestOrg/TwSettingsTest/97.3.conf; the patch number plays no part.
QString nativeFile(const QString &configRoot, const VersionId &version)
{
    return configRoot + QStringLiteral("/%1/%2/%3.%4.conf")
                            .arg(Organisation, Application)
                            .arg(version.major())
                            .arg(version.minor());
}

} // namespace

// Qt Test calls initTestCase once, and init and cleanup around each test and each row of a table,
// so no row sees the stores of the one before.
class tst_Settings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fileNameIsMajorMinor_data();
    void fileNameIsMajorMinor();
    void registryKeyNamesVersion();

    void nativeStoresByDefault();
    void machineStoreWithTopLevelKeysIsGlobal();
    void machineStoreWithOnlyGroupsIsReplaced();
    void portableIniNamesUserIniFolder();
    void installedProgramIgnoresPortableIni();
    void installedUnderUserKeyIgnoresPortableIni();

    void syncReportsUnwritableUserStore();
    void shutdownWritesUserStoreBack();
    void storesAreOpenedAgainAfterTeardown();
    void unreadableUserStoreIsSetAsideAndReset_data();
    void unreadableUserStoreIsSetAsideAndReset();

    void otherVersionStores();
    void otherVersionPortableIni();

    void userDataFolderByVersion();
    void userDataFolderFromGlobalStore();

    void installFolderFromGlobalStore_data();
    void installFolderFromGlobalStore();

private:
    QString programSettingsFolder() const;
    void writePortableIni(const VersionId &version, const QString &key, const QString &value);

    // Made in init and released at the end of cleanup, after the stores that lie in it have been
    // closed.
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    // Files and folders outside the sandbox. A test that causes one to be made has to add it here,
    // or it stays behind and can change the outcome of later runs.
    QStringList m_removeAfterTest;
};

void tst_Settings::initTestCase()
{
    QCoreApplication::setOrganizationName(Organisation);
    QCoreApplication::setApplicationName(Application);
    // Major and minor number must agree with Running, since the tests look for the running
    // program's stores under 97.3.
    QCoreApplication::setApplicationVersion(QStringLiteral("97.3.0005"));
}

void tst_Settings::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    QVERIFY(m_sandbox->isValid());
}

void tst_Settings::cleanup()
{
    // Must come first: destroying the stores writes pending values back, so files deleted earlier
    // could appear again.
    TestSupport::SingletonTeardown::destroyAll();
    for (const QString &path : qAsConst(m_removeAfterTest)) {
        // QFile::remove does not delete folders, and the list holds both kinds.
        if (QFileInfo(path).isDir())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
    m_removeAfterTest.clear();
    // Has to follow the loop, because the folder can be empty only once the INI files in it are
    // gone.
    QDir().rmdir(programSettingsFolder()); // only when empty
    m_sandbox.reset();
}

// Lies beside the test executable and so outside the sandbox, which is why cleanup removes what is
// written here.
QString tst_Settings::programSettingsFolder() const
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Settings");
}

void tst_Settings::writePortableIni(const VersionId &version, const QString &key, const QString &value)
{
    QDir().mkpath(programSettingsFolder());
    const QString path = programSettingsFolder() + QLatin1Char('/') + Settings::globalSettingsFileName(version);
    // Listed before the file is written, so that a failed write, which leaves this function early,
    // is still cleaned up.
    m_removeAfterTest.append(path);
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue(key, value);
    ini.sync();
    QCOMPARE(ini.status(), QSettings::NoError);
}

void tst_Settings::fileNameIsMajorMinor_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("patch dropped") << QStringLiteral("2.5.1") << QStringLiteral("GlobalSettings_2.5.ini");
    QTest::newRow("leading zeros") << QStringLiteral("3.0.0017") << QStringLiteral("GlobalSettings_3.0.ini");
    // An empty version counts as 0.0 and still gives a usable file name.
    QTest::newRow("empty") << QString() << QStringLiteral("GlobalSettings_0.0.ini");
}

void tst_Settings::fileNameIsMajorMinor()
{
    QFETCH(QString, version);
    QFETCH(QString, fileName);
    QCOMPARE(Settings::globalSettingsFileName(VersionId(version)), fileName);
}

void tst_Settings::registryKeyNamesVersion()
{
    QCOMPARE(Settings::registryKey(VersionId(3, 0, 17)), QStringLiteral("Software\\TwTestOrg\\TwSettingsTest\\3.0"));
}

void tst_Settings::nativeStoresByDefault()
{
    const QString userFile = nativeFile(m_sandbox->userConfigPath(), Running);
    QVERIFY(Settings::userSettings());
    QCOMPARE(Settings::userSettings()->format(), QSettings::NativeFormat);
    QCOMPARE(Settings::userSettings()->fileName(), userFile);
    // An empty machine-wide store gives way to the per-user one.
    QVERIFY(Settings::globalSettings());
    // Both calls lead to one file here, so a value set through the global store ends up with the
    // user's own settings.
    QCOMPARE(Settings::globalSettings()->fileName(), userFile);
}

void tst_Settings::machineStoreWithTopLevelKeysIsGlobal()
{
    // A single key outside a group is enough to make the machine-wide store count as filled.
    writeKey(RegistryRoot::LocalMachine, Running, QStringLiteral("Edition"), QStringLiteral("school"));
    QVERIFY(Settings::globalSettings());
    QCOMPARE(Settings::globalSettings()->fileName(), nativeFile(m_sandbox->systemConfigPath(), Running));
    QCOMPARE(Settings::globalSettings()->value(QStringLiteral("Edition")).toString(), QStringLiteral("school"));
    QCOMPARE(Settings::userSettings()->fileName(), nativeFile(m_sandbox->userConfigPath(), Running));
}

void tst_Settings::machineStoreWithOnlyGroupsIsReplaced()
{
    // The slash puts the key into the group Folders, so the store has no key at its top level and
    // is treated like an empty one.
    writeKey(RegistryRoot::LocalMachine, Running, QStringLiteral("Folders/Shapes"), QStringLiteral("/opt/shapes"));
    QCOMPARE(Settings::globalSettings()->fileName(), nativeFile(m_sandbox->userConfigPath(), Running));
}

void tst_Settings::portableIniNamesUserIniFolder()
{
    const QString userFolder = QCoreApplication::applicationDirPath() + QStringLiteral("/UserSettings_97_3");
    m_removeAfterTest.append(userFolder);
    // Clears what an aborted run may have left; otherwise the isDir check below could pass without
    // Settings having made the folder.
    QDir(userFolder).removeRecursively();
    writePortableIni(Running, QStringLiteral("UserSettingsIniFolderName"), QStringLiteral("%APPDIRPATH%/UserSettings_97_3"));

    QCOMPARE(Settings::globalSettings()->format(), QSettings::IniFormat);
    // Canonical paths are compared so that a symbolic link on the way to the program folder does
    // not matter.
    QCOMPARE(QFileInfo(Settings::globalSettings()->fileName()).canonicalFilePath(),
             QFileInfo(programSettingsFolder() + QStringLiteral("/GlobalSettings_97.3.ini")).canonicalFilePath());
    // Checked before userSettings() is asked for: opening the global store is enough to have the
    // folder made.
    QVERIFY(QFileInfo(userFolder).isDir());
    QCOMPARE(Settings::userSettings()->format(), QSettings::IniFormat);
    QCOMPARE(Settings::userSettings()->fileName(), userFolder + QStringLiteral("/Settings_97.3.ini"));
}

void tst_Settings::installedProgramIgnoresPortableIni()
{
    writePortableIni(Running, QStringLiteral("UserSettingsIniFolderName"), QStringLiteral("%APPDIRPATH%/Unused"));
    // The install folder in the native key marks the program as installed, and that outranks the
    // INI file written just before.
    writeKey(RegistryRoot::LocalMachine, Running, QStringLiteral("ProgramInstallFolder"), QStringLiteral("/opt/tw"));

    QCOMPARE(Settings::globalSettings()->fileName(), nativeFile(m_sandbox->systemConfigPath(), Running));
    QCOMPARE(Settings::userSettings()->format(), QSettings::NativeFormat);
    // The folder named in the INI file was not made either, so the file had no effect at all.
    QVERIFY(!QFileInfo::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/Unused")));
}

void tst_Settings::installedUnderUserKeyIgnoresPortableIni()
{
    // The per-user key is asked only because no machine-wide key exists.
    writePortableIni(Running, QStringLiteral("Marker"), QStringLiteral("ini"));
    writeKey(RegistryRoot::CurrentUser, Running, QStringLiteral("ProgramInstallFolder"), QStringLiteral("/opt/tw"));

    QCOMPARE(Settings::globalSettings()->format(), QSettings::NativeFormat);
    // Marker exists in the INI file alone, so its absence proves that the file was not read.
    QVERIFY(!Settings::globalSettings()->contains(QStringLiteral("Marker")));
}

void tst_Settings::syncReportsUnwritableUserStore()
{
    // A folder below a plain file can never be made, whoever runs the test.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    {
        // The inner block closes the file before its path is used as if it were a folder.
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    writePortableIni(Running, QStringLiteral("UserSettingsIniFolderName"), blocker + QStringLiteral("/user"));

    // A store that cannot be written is still returned, not null; the failure shows in
    // isWritable() and in the result of sync().
    QVERIFY(Settings::userSettings());
    QVERIFY(!Settings::userSettings()->isWritable());
    Settings::globalSettings()->setValue(QStringLiteral("Written"), 42);
    QVERIFY(!Settings::sync());

    // One failing store must not keep the other from being saved: sync() returned false, yet the
    // global value is in its file.
    QSettings reread(Settings::globalSettings()->fileName(), QSettings::IniFormat);
    QCOMPARE(reread.value(QStringLiteral("Written")).toInt(), 42);
}

void tst_Settings::shutdownWritesUserStoreBack()
{
    Settings::userSettings()->setValue(QStringLiteral("Settings/autosaveintervalsecs/Value"), QStringLiteral("45"));
    QVERIFY(Settings::sync());
    // Set after the sync, so nothing but the teardown can bring this value to disk.
    Settings::userSettings()->setValue(QStringLiteral("RecentFiles/File1"), QStringLiteral("/home/a/map.tw"));
    TestSupport::SingletonTeardown::destroyAll();

    QSettings reread(nativeFile(m_sandbox->userConfigPath(), Running), QSettings::NativeFormat);
    QCOMPARE(reread.value(QStringLiteral("Settings/autosaveintervalsecs/Value")).toString(), QStringLiteral("45"));
    QCOMPARE(reread.value(QStringLiteral("RecentFiles/File1")).toString(), QStringLiteral("/home/a/map.tw"));
}

void tst_Settings::storesAreOpenedAgainAfterTeardown()
{
    // QPointer turns null when its object is deleted, which a plain pointer would not show. This
    // proves that the old store is gone and the next call opens a new one.
    QPointer<QSettings> before = Settings::userSettings();
    QVERIFY(before);
    TestSupport::SingletonTeardown::destroyAll();
    QVERIFY(!before);
    QVERIFY(Settings::userSettings());
}

void tst_Settings::unreadableUserStoreIsSetAsideAndReset_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("readable");
    // What a crash in the middle of writing or a disk fault leaves: no line reads as a setting.
    QTest::newRow("damaged") << QByteArray("\x01\x7f\xfe garbled\n[Settings\nno setting here\n") << true;
    // The content is well formed; the missing read permission alone makes this store unusable.
    QTest::newRow("not readable") << QByteArray("[Settings]\nautosaveintervalsecs\\Value=45\n") << false;
}

void tst_Settings::unreadableUserStoreIsSetAsideAndReset()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, readable);
    const QString userFile = nativeFile(m_sandbox->userConfigPath(), Running);
    // Settings has not been asked for a store yet, so the folder does not exist and the test has
    // to make it.
    QVERIFY(QDir().mkpath(QFileInfo(userFile).absolutePath()));
    {
        QFile file(userFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    if (!readable) {
        QVERIFY(QFile::setPermissions(userFile, QFileDevice::WriteOwner));
        // An account such as root reads the file despite its permissions, and the row would then
        // test nothing, so it is skipped.
        if (QFile(userFile).open(QIODevice::ReadOnly))
            QSKIP("the account running the tests reads every file");
    }

    // This first access finds the bad file, moves it aside and starts a new one; userStoreReset()
    // then tells both paths.
    QVERIFY(Settings::userSettings());
    const Settings::Reset reset = Settings::userStoreReset();
    QCOMPARE(reset.file, QDir::toNativeSeparators(userFile));
    QCOMPARE(reset.keptAs, QDir::toNativeSeparators(userFile + QStringLiteral(".unreadable")));
    // The store starts from nothing and writes a sound file; what could not be read is kept.
    QCOMPARE(Settings::userSettings()->status(), QSettings::NoError);
    QVERIFY(Settings::userSettings()->allKeys().isEmpty());
    Settings::userSettings()->setValue(QStringLiteral("Settings/autosaveintervalsecs/Value"), QStringLiteral("30"));
    QVERIFY(Settings::sync());
    // The file set aside may still be write-only as in the second row, so reading is allowed
    // before its bytes are compared.
    QFile::setPermissions(reset.keptAs, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile kept(reset.keptAs);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), bytes);

    // Said once: the next start reads the new store and finds nothing to report.
    TestSupport::SingletonTeardown::destroyAll();
    // Asked before any other access, so the call must itself give the right answer for a newly
    // started program.
    QVERIFY(Settings::userStoreReset().file.isEmpty());
    QCOMPARE(Settings::userSettings()->value(QStringLiteral("Settings/autosaveintervalsecs/Value")).toString(),
             QStringLiteral("30"));
}

// The flag picks the side: false looks for the per-user key, true for the machine-wide one. Null
// means that the version has no store there, and an empty version has none on either side.
void tst_Settings::otherVersionStores()
{
    const VersionId older(96, 1);
    QVERIFY(!Settings::globalSettingsForVersion(VersionId(), true));
    QVERIFY(!Settings::globalSettingsForVersion(VersionId(), false));
    QVERIFY(!Settings::globalSettingsForVersion(older, false));

    writeKey(RegistryRoot::CurrentUser, older, QStringLiteral("UserApplicationDataFolderName"), QStringLiteral("x"));
    // The caller owns the returned object, hence the scoped pointer, unlike the shared stores that
    // Settings keeps itself.
    QScopedPointer<QSettings> user(Settings::globalSettingsForVersion(older, false));
    QVERIFY(user);
    QCOMPARE(user->fileName(), nativeFile(m_sandbox->userConfigPath(), older));
    QVERIFY(!Settings::globalSettingsForVersion(older, true));
}

void tst_Settings::otherVersionPortableIni()
{
    writePortableIni(Running, QStringLiteral("Marker"), QStringLiteral("running"));
    writePortableIni(VersionId(96, 1), QStringLiteral("Marker"), QStringLiteral("older"));

    // The patch number 9 is ignored, so the file of 96.1 is found. The differing markers show that
    // it is not the running version's file.
    QScopedPointer<QSettings> older(Settings::globalSettingsForVersion(VersionId(96, 1, 9), true));
    QVERIFY(older);
    QCOMPARE(older->format(), QSettings::IniFormat);
    QCOMPARE(older->value(QStringLiteral("Marker")).toString(), QStringLiteral("older"));
    // No INI file of that version and no key: nothing.
    QVERIFY(!Settings::globalSettingsForVersion(VersionId(95, 0), true));
}

void tst_Settings::userDataFolderByVersion()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString expected = base + QStringLiteral("/TwSettingsTest/97.3");
    const QString older = base + QStringLiteral("/TwSettingsTest/96.1");
    m_removeAfterTest << base + QStringLiteral("/TwSettingsTest");
    // The checks for a missing folder below hold only if nothing is left from an earlier run.
    QDir(base + QStringLiteral("/TwSettingsTest")).removeRecursively();

    // An empty version stands for the running one, and with false the path is merely worked out:
    // the folder does not exist afterwards.
    QCOMPARE(Orvan::Util::userApplicationDataFolder(false, VersionId()), expected);
    QVERIFY(!Orvan::Util::userApplicationDataFolderExists(VersionId()));
    QVERIFY(!QFileInfo::exists(expected));

    Orvan::Util::createUserApplicationDataFolder();
    QVERIFY(QFileInfo(expected).isDir());
    QVERIFY(Orvan::Util::userApplicationDataFolderExists(Running));

    // With true the folder is made as well, here for another version whose patch number is dropped
    // from the path.
    QCOMPARE(Orvan::Util::userApplicationDataFolder(true, VersionId(96, 1, 2)), older);
    QVERIFY(QFileInfo(older).isDir());
}

void tst_Settings::userDataFolderFromGlobalStore()
{
    writePortableIni(Running, QStringLiteral("UserApplicationDataFolderName"), QStringLiteral("%APPDIRPATH%/Data"));
    writePortableIni(VersionId(96, 1), QStringLiteral("UserApplicationDataFolderName"), QStringLiteral("/srv/data"));

    const QString configured = QCoreApplication::applicationDirPath() + QStringLiteral("/Data");
    // A folder named by the global store is returned but not made, even though true is passed.
    QCOMPARE(Orvan::Util::userApplicationDataFolder(true, VersionId()), configured);
    QVERIFY(!QFileInfo::exists(configured));

    // A value without placeholders is ignored.
    QVERIFY(Orvan::Util::userApplicationDataFolder(false, VersionId(96, 1))
                .endsWith(QStringLiteral("/TwSettingsTest/96.1")));
}

void tst_Settings::installFolderFromGlobalStore_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("warns");
    // The step into bin and back cancels out and the trailing slash goes, which leaves /opt/tw.
    QTest::newRow("cleaned") << QStringLiteral("/opt/tw/bin/../") << QStringLiteral("/opt/tw") << false;
    // An empty value means that no key is written. The folder of the running program is then used
    // and a warning given.
    QTest::newRow("missing") << QString() << QCoreApplication::applicationDirPath() << true;
}

void tst_Settings::installFolderFromGlobalStore()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    QFETCH(bool, warns);

    // Keeps a top-level key in the machine-wide store in both rows. Without it the store would
    // count as empty in the second row and the per-user one would take its place.
    writeKey(RegistryRoot::LocalMachine, Running, QStringLiteral("Edition"), QStringLiteral("home"));
    if (!stored.isEmpty())
        writeKey(RegistryRoot::LocalMachine, Running, QStringLiteral("ProgramInstallFolder"), stored);
    // Must be announced before the call that warns. Qt Test also fails the test if the announced
    // message does not come, so the warning is itself checked.
    if (warns)
        QTest::ignoreMessage(QtWarningMsg,
                             "InstallationInfo::InstallationInfo() failed to find installation information in registry");
    QCOMPARE(Orvan::Util::InstallationInfo::programInstallFolder(), expected);
}

TW_TEST_GUILESS_MAIN(tst_Settings)
#include "tst_settings.moc"
