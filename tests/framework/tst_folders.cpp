/*
 * Checks where the program looks for its installed folders and for the user's own, and when the
 * latter are made and filled. Everything lies in a temporary home: initTestCase points the
 * environment at it once, then init lays out a small installation there before each test and
 * records its path in the global settings. cleanup destroys the singletons, so that what one test
 * has read is not answered to the next. The ages given to writeFile decide which copy of a file
 * counts as newer.
 */
#include "core/Settings.h"
#include "core/Singleton.h"
#include "framework/app/OrvanInstallationInfo.h"
#include "framework/app/UserOrvanFolders.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Orvan::OrvanUtil;

class tst_Folders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void installedFolders_data();
    void installedFolders();
    void redirectedFolderIsCleaned();

    void userFolderWithoutCreateMakesNothing();
    void stylesAreCopiedThenUpdated();
    void iconsFolderInPictures();
    void onlyFlaggedFoldersArePrepared();

private:
    static void writeFile(const QString &path, const QByteArray &content, int ageSeconds = 0);
    static QByteArray readFile(const QString &path);
    QString userData() const;

    QTemporaryDir m_home;
    // Made in initTestCase, once HOME is set. Declared after m_home, so it is destroyed before the
    // temporary folder is removed.
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    QString m_install;
};

// Makes missing parent folders first. A failed QVERIFY leaves only this helper: the calling test
// is marked as failed but runs on.
void tst_Folders::writeFile(const QString &path, const QByteArray &content, int ageSeconds)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Buffered text written after setFileTime would give the file a new time, so it goes out
    // first.
    file.flush();
    // An age of 100 dates the file 100 seconds back; 0 means now.
    file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime);
}

QByteArray tst_Folders::readFile(const QString &path)
{
    QFile file(path);
    // A missing file reads as empty, so comparing it with expected text fails as well.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString tst_Folders::userData() const
{
    // The base comes from the program's own answer, so the tests fix only the part below it, such
    // as "/Profiles".
    return Orvan::Util::userApplicationDataFolder(false, Orvan::Util::VersionId());
}

void tst_Folders::initTestCase()
{
    // Every shell folder (data, pictures) then lies in the temporary home.
    qputenv("HOME", QFile::encodeName(m_home.path()));
    // When set, these two take precedence over HOME in Qt's standard paths and would lead out of
    // the temporary home.
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    QCoreApplication::setOrganizationName(QStringLiteral("TwTest"));
    QCoreApplication::setApplicationName(QStringLiteral("Thinkweave"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0.0017"));
    m_install = m_home.filePath(QStringLiteral("install"));
}

void tst_Folders::init()
{
    // Qt's standard paths lie under .qttest in their test mode. Without this, user folders made by
    // one test would break the checks for absence in another.
    QDir(m_home.filePath(QStringLiteral(".qttest"))).removeRecursively();
    QDir(m_home.filePath(QStringLiteral("Pictures"))).removeRecursively();
    QDir(m_install).removeRecursively();
    // Dated 100 seconds back, so that a later test can write copies that are clearly newer.
    writeFile(m_install + QStringLiteral("/Resources/Styles/a.style"), "installed a", 100);
    writeFile(m_install + QStringLiteral("/Resources/Templates/t.twvt"), "template");
    QSettings *global = Orvan::Util::Settings::globalSettings();
    QVERIFY(global);
    global->setValue(QStringLiteral("ProgramInstallFolder"), m_install);
    // redirectedFolderIsCleaned writes this value; left in place it would redirect shapesFolder in
    // installedFolders too.
    Orvan::Util::Settings::userSettings()->remove(QStringLiteral("ShapesFolder"));
}

void tst_Folders::cleanup()
{
    Orvan::Util::Singleton::destroyAll();
}

void tst_Folders::installedFolders_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("below");
    const char *rows[][2] = {
        {"resources", "Resources"},
        {"examples", "Resources/Examples"},
        {"templates", "Resources/Templates"},
        {"subject dictionaries", "Resources/SubjectDictionaries"},
        {"shapes", "Resources/Shapes"},
        {"fonts", "Resources/Fonts"},
        {"dictionaries", "Resources/Dictionaries"},
        {"styles", "Resources/Styles"},
        {"phrase banks", "Resources/Phrasebanks"},
    };
    // The row number becomes the index into the accessors of installedFolders: "shapes" is row 4
    // and must meet shapesFolder at index 4. Both lists need the same order and length.
    int index = 0;
    for (const auto &row : rows)
        QTest::newRow(row[0]) << index++ << QString::fromLatin1(row[1]);
}

void tst_Folders::installedFolders()
{
    QFETCH(int, which);
    QFETCH(QString, below);
    using Accessor = QString (*)();
    const Accessor accessors[] = {
        &OrvanInstallationInfo::resourcesFolder, &OrvanInstallationInfo::examplesFolder,
        &OrvanInstallationInfo::templatesFolder, &OrvanInstallationInfo::subjectDictionariesFolder,
        &OrvanInstallationInfo::shapesFolder, &OrvanInstallationInfo::fontsFolder,
        &OrvanInstallationInfo::dictionariesFolder, &OrvanInstallationInfo::stylesFolder,
        &OrvanInstallationInfo::phraseBankFilesFolder,
    };
    // No trailing separator, native separators.
    QCOMPARE(accessors[which](), QDir::toNativeSeparators(m_install + QLatin1Char('/') + below));
}

void tst_Folders::redirectedFolderIsCleaned()
{
    // The doubled and the trailing separator go, the blank in the name stays. The folder does not
    // exist and is answered all the same.
    Orvan::Util::Settings::userSettings()->setValue(QStringLiteral("ShapesFolder"),
                                                    QStringLiteral("/data//my shapes/"));
    QCOMPARE(OrvanInstallationInfo::shapesFolder(), QDir::toNativeSeparators(QStringLiteral("/data/my shapes")));
    // A redirect of one folder leaves its neighbours below the installation.
    QCOMPARE(OrvanInstallationInfo::stylesFolder(),
             QDir::toNativeSeparators(m_install + QStringLiteral("/Resources/Styles")));
    // Read once: a later change waits for the next start.
    Orvan::Util::Settings::userSettings()->setValue(QStringLiteral("ShapesFolder"), QStringLiteral("/else"));
    QCOMPARE(OrvanInstallationInfo::shapesFolder(), QDir::toNativeSeparators(QStringLiteral("/data/my shapes")));
}

void tst_Folders::userFolderWithoutCreateMakesNothing()
{
    const QString profiles = userProfilesFolder(false);
    QCOMPARE(profiles, QDir::toNativeSeparators(userData() + QStringLiteral("/Profiles")));
    QVERIFY(!QFileInfo::exists(profiles));
    // Asking for an update does not make the folder either while the first argument is false.
    QVERIFY(!QFileInfo::exists(userStylesFolder(false, true)));

    QVERIFY(QFileInfo(userProfilesFolder(true)).isDir());
    QVERIFY(QFileInfo(userDictionariesFolder(true)).isDir());
}

void tst_Folders::stylesAreCopiedThenUpdated()
{
    // The user has no Styles folder yet, so this call makes it and fills it from the installation.
    const QString styles = userStylesFolder(true, true);
    QCOMPARE(styles, QDir::toNativeSeparators(userData() + QStringLiteral("/Styles")));
    QCOMPARE(readFile(styles + QStringLiteral("/a.style")), QByteArray("installed a"));

    // A later run: newer installed files replace older copies; the user's newer file stays.
    writeFile(m_install + QStringLiteral("/Resources/Styles/a.style"), "installed a, v2");
    // Three cases by age: a is 0 seconds old installed and 50 at the user's, so it is replaced; b
    // is 100 against 0, so it stays; c is missing at the user's, so it is copied.
    writeFile(m_install + QStringLiteral("/Resources/Styles/b.style"), "installed b", 100);
    writeFile(m_install + QStringLiteral("/Resources/Styles/c.style"), "installed c");
    writeFile(styles + QStringLiteral("/a.style"), "user a", 50);
    writeFile(styles + QStringLiteral("/b.style"), "user b");
    userStylesFolder(true, true);
    QCOMPARE(readFile(styles + QStringLiteral("/a.style")), QByteArray("installed a, v2"));
    QCOMPARE(readFile(styles + QStringLiteral("/b.style")), QByteArray("user b"));
    QCOMPARE(readFile(styles + QStringLiteral("/c.style")), QByteArray("installed c"));

    // Without update an existing folder is left alone.
    writeFile(m_install + QStringLiteral("/Resources/Styles/d.style"), "installed d");
    // d.style is in the same position as c.style above; only the second argument keeps it from
    // being copied.
    userStylesFolder(true, false);
    QVERIFY(!QFileInfo::exists(styles + QStringLiteral("/d.style")));
}

void tst_Folders::iconsFolderInPictures()
{
    const QString pictures = m_home.filePath(QStringLiteral("Pictures"));
    // No pictures folder: it is answered itself, nothing is made.
    QCOMPARE(userIconsFolder(true), QDir::toNativeSeparators(pictures));
    QVERIFY(!QFileInfo::exists(pictures));

    // The folder must be made by hand here, as the call above does not make it. From now on the
    // answer is the subfolder.
    QVERIFY(QDir().mkpath(pictures));
    const QString icons = QDir::toNativeSeparators(pictures + QStringLiteral("/My Icons"));
    // The path is answered before the folder exists; only the call with true makes it.
    QCOMPARE(userIconsFolder(false), icons);
    QVERIFY(!QFileInfo::exists(icons));
    QCOMPARE(userIconsFolder(true), icons);
    QVERIFY(QFileInfo(icons).isDir());
}

void tst_Folders::onlyFlaggedFoldersArePrepared()
{
    // The two true flags must yield Templates and Phrasebanks, the false ones nothing.
    createUserFolders(true, false, false, false, false, true);
    QCOMPARE(readFile(userData() + QStringLiteral("/Templates/t.twvt")), QByteArray("template"));
    // The installation written by init has no Phrasebanks, so the user's folder is made even with
    // nothing to copy.
    QVERIFY(QFileInfo(userData() + QStringLiteral("/Phrasebanks")).isDir());
    QVERIFY(!QFileInfo::exists(userData() + QStringLiteral("/Profiles")));
    QVERIFY(!QFileInfo::exists(userData() + QStringLiteral("/Styles")));
    QVERIFY(!QFileInfo::exists(userData() + QStringLiteral("/Dictionaries")));
}

TW_TEST_GUILESS_MAIN(tst_Folders)
#include "tst_folders.moc"
