/*
 * Checks the application environment against a settings store kept apart in a sandbox. Each test
 * starts with a new FeatureManager and an emptied store, writes settings directly or through
 * AppEnv, and compares the answers. Where a value has to survive a shutdown, restart() tears the
 * singletons down and the next AppEnv::instance() call starts over from the store. The order
 * matters: some settings are read once and others on each call, so several tests write to the
 * store before they first ask for the environment.
 */
#include <QDomDocument>
#include <QPageSize>
#include <QPrinter>
#include <QSignalSpy>
#include <QTest>

#include "core/Settings.h"
#include "framework/app/AppEnv.h"
#include "framework/app/GUIAppEnv.h"
#include "framework/docs/Doc.h"
#include "framework/settings/FeatureManager.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/SingletonTeardown.h"
#include "tests/support/TestRegistry.h"

using Orvan::FeatureMan::FeatureManager;
using Orvan::OrvanBase::AppEnv;
using Orvan::UIUtil::GUIAppEnv;

namespace {

// The least that makes Doc concrete. The autosave test needs a document only to give it a file
// name and then destroy it.
class EnvTestDoc : public Orvan::DocLib::Doc
{
    Q_OBJECT
public:
    EnvTestDoc() : Doc(nullptr) {}

    int ideaCount() const override { return 0; }
    int shapeCount() const override { return 0; }
    int imageCount() const override { return 0; }
    int imageBytes() const override { return 0; }
    QString suggestedFileName() const override { return QString(); }
    bool canAutoSave() const override { return true; }
    void setSafe() override {}
    void cleanUp() override {}
};

// May be null, which cleanup() allows for. The tests use it as the same store that AppEnv reads.
QSettings *user()
{
    return Orvan::Util::Settings::userSettings();
}

QStringList keysOf(const QString &group)
{
    user()->beginGroup(group);
    const QStringList keys = user()->childKeys();
    // The group must be closed again, or later keys given to user() would be looked up inside it.
    user()->endGroup();
    return keys;
}

// The number is not padded and no such file is created, so the tests of the recent list rely on
// names being kept without a look at the disk.
QString path(int n)
{
    return QStringLiteral("/home/ann/map%1.twm").arg(n);
}

} // namespace

class tst_AppEnv : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void recentFilesKeepThirtyNewestFirst();
    void recentFilesSavedAndReadBack();
    void removedRecentFileLeavesNoKey();
    void recentFilesLoadedSortedWithoutDuplicates();
    void recentFilesFromXml();
    void favouriteFoldersNeedBothTexts();
    void favouriteFoldersSurviveUntouchedShutdown();
    void favouriteFoldersXmlRoundTrip();
    void languageFallbacks_data();
    void languageFallbacks();
    void localizedFolderLookup_data();
    void localizedFolderLookup();
    void translationsAndHelpViewer();
    void autoSaveFileDeletedWithDocument_data();
    void autoSaveFileDeletedWithDocument();
    void guiEnvironmentDefaults();
    void allowGuiSelect();
    void printSettingsAnnounceChanges();
    void fontsLoadedFromFolder();

private:
    // Restarts the environment over what was written so far.
    void restart();

    TestSupport::SettingsSandbox m_sandbox;
};

void tst_AppEnv::initTestCase()
{
    // Comes first because a failure here makes Qt Test skip the tests, so none of them runs
    // without a working sandbox.
    QVERIFY(m_sandbox.isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("TwTests"));
    QCoreApplication::setApplicationName(QStringLiteral("AppEnvTest"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0.1"));
}

void tst_AppEnv::init()
{
    FeatureManager::create();
}

void tst_AppEnv::cleanup()
{
    // Teardown writes the environment back, so the store is emptied after it.
    TestSupport::SingletonTeardown::destroyAll();
    if (user())
        user()->clear();
    // The store was used again after the first teardown, so this clears away whatever that may
    // have set up before the next init().
    TestSupport::SingletonTeardown::destroyAll();
}

// Pointers to AppEnv taken before this call must be fetched again afterwards.
void tst_AppEnv::restart()
{
    TestSupport::SingletonTeardown::destroyAll();
    FeatureManager::create();
}

void tst_AppEnv::recentFilesKeepThirtyNewestFirst()
{
    AppEnv *env = AppEnv::instance();
    // One more than the list holds: the 31st pushes out path(1), so path(2) becomes the last.
    for (int n = 1; n <= 31; ++n)
        env->addRecentFile(path(n));
    QStringList files = env->recentFiles();
    QCOMPARE(files.size(), 30);
    QCOMPARE(files.first(), path(31));
    QCOMPARE(files.last(), path(2));

    // Adding a file that is already listed moves it to the front. The size stays at 30 and the
    // former first, path(31), becomes second.
    env->addRecentFile(path(10));
    files = env->recentFiles();
    QCOMPARE(files.size(), 30);
    QCOMPARE(files.first(), path(10));
    QCOMPARE(files.count(path(10)), 1);
    QCOMPARE(files.at(1), path(31));
}

void tst_AppEnv::recentFilesSavedAndReadBack()
{
    AppEnv *env = AppEnv::instance();
    for (int n = 1; n <= 12; ++n)
        env->addRecentFile(path(n));
    env->saveRecentFiles();
    const QStringList keys = keysOf(QStringLiteral("RecentFiles"));
    QCOMPARE(keys.size(), 12);
    QVERIFY(keys.contains(QStringLiteral("File01")));
    QVERIFY(keys.contains(QStringLiteral("File12")));
    // File01 holds the newest entry, path(12), and File12 the oldest, path(1).
    QCOMPARE(user()->value(QStringLiteral("RecentFiles/File01")).toString(), path(12));

    // Ten and more sort after the single digits only because of the leading zero.
    restart();
    const QStringList files = AppEnv::instance()->recentFiles();
    QCOMPARE(files.size(), 12);
    QCOMPARE(files.first(), path(12));
    QCOMPARE(files.last(), path(1));
}

void tst_AppEnv::removedRecentFileLeavesNoKey()
{
    AppEnv *env = AppEnv::instance();
    env->addRecentFile(path(1));
    env->addRecentFile(path(2));
    env->saveRecentFiles();
    restart();

    env = AppEnv::instance();
    // Removed before this environment was asked for its list, so the removal has to work on the
    // stored entries rather than on a list that is still empty.
    env->removeRecentFile(path(2));
    env->removeRecentFile(path(1));
    QVERIFY2(env->recentFiles().isEmpty(), "an emptied list does not come back from the store");
    // Saving an empty list has to delete the old keys. If they were left, the files would be back
    // after the restart below.
    env->saveRecentFiles();
    QVERIFY(keysOf(QStringLiteral("RecentFiles")).isEmpty());
    restart();
    QVERIFY(AppEnv::instance()->recentFiles().isEmpty());

    AppEnv::instance()->addRecentFile(path(3));
    AppEnv::instance()->clearRecentFiles();
    QVERIFY(keysOf(QStringLiteral("RecentFiles")).isEmpty());
}

void tst_AppEnv::recentFilesLoadedSortedWithoutDuplicates()
{
    // Written out of order on purpose: the key names decide the order, not the time of writing.
    // File03 repeats the path of File01, and the first of the two is kept.
    user()->setValue(QStringLiteral("RecentFiles/File02"), QStringLiteral("/b.twm"));
    user()->setValue(QStringLiteral("RecentFiles/File01"), QStringLiteral("/a.twm"));
    user()->setValue(QStringLiteral("RecentFiles/File03"), QStringLiteral("/a.twm"));
    QCOMPARE(AppEnv::instance()->recentFiles(), (QStringList{QStringLiteral("/a.twm"), QStringLiteral("/b.twm")}));

    // The duplicate made the list dirty, so it is written back without it.
    AppEnv::instance()->saveRecentFiles();
    QCOMPARE(keysOf(QStringLiteral("RecentFiles")).size(), 2);
}

void tst_AppEnv::recentFilesFromXml()
{
    AppEnv *env = AppEnv::instance();
    env->addRecentFile(QStringLiteral("/old.twm"));
    // No document is reported as a failure.
    QVERIFY(!env->readRecentFiles(nullptr));

    QDomDocument doc;
    QVERIFY(doc.setContent(QStringLiteral("<Profile><RecentFile name=\"/x &amp; y.twm\" />"
                                          "<RecentFile name=\"/z.twm\" /></Profile>")));
    // A successful read replaces the list, so /old.twm is gone from the result below.
    QVERIFY(env->readRecentFiles(&doc));
    // Back in the order written.
    QCOMPARE(env->recentFiles(), (QStringList{QStringLiteral("/x & y.twm"), QStringLiteral("/z.twm")}));
    // The ampersand was decoded on reading and has to be escaped again on writing.
    QCOMPARE(env->recentFilesXml(),
             (QStringList{QStringLiteral("<RecentFile name=\"/x &amp; y.twm\" />\n"),
                          QStringLiteral("<RecentFile name=\"/z.twm\" />\n")}));
}

// A favourite counts only with both a folder and a title. The two incomplete ones are left out of
// both lists, which keeps folders and titles matched by position.
void tst_AppEnv::favouriteFoldersNeedBothTexts()
{
    AppEnv *env = AppEnv::instance();
    env->addFavouriteClipartFolder(QStringLiteral("/pics/animals"), QString());
    env->addFavouriteClipartFolder(QString(), QStringLiteral("Nothing"));
    env->addFavouriteClipartFolder(QStringLiteral("/pics/plants"), QStringLiteral("Plants"));
    QCOMPARE(env->favouriteClipartFolders(), QStringList{QStringLiteral("/pics/plants")});
    QCOMPARE(env->favouriteClipartTitles(), QStringList{QStringLiteral("Plants")});

    env->saveFavouriteClipartFolders();
    // The numbers start at 1 and count accepted pairs, so the two refused before it leave no gap.
    QCOMPARE(user()->value(QStringLiteral("FavouriteClipart/Folder1")).toString(), QStringLiteral("/pics/plants"));
    QCOMPARE(user()->value(QStringLiteral("FavouriteClipart/Title1")).toString(), QStringLiteral("Plants"));

    env->clearFavouriteClipartFolders();
    // Clearing empties the store at once, with no save call in between.
    QVERIFY(keysOf(QStringLiteral("FavouriteClipart")).isEmpty());
}

// The pairs 1 and 2 are read and reading stops at the missing 3. The added pair comes third and so
// closes the gap, which means the old pair 4 must be gone after the save, or D would show up after
// the restart.
void tst_AppEnv::favouriteFoldersSurviveUntouchedShutdown()
{
    user()->setValue(QStringLiteral("FavouriteClipart/Folder1"), QStringLiteral("/pics/a"));
    user()->setValue(QStringLiteral("FavouriteClipart/Title1"), QStringLiteral("A"));
    user()->setValue(QStringLiteral("FavouriteClipart/Folder2"), QStringLiteral("/pics/b"));
    user()->setValue(QStringLiteral("FavouriteClipart/Title2"), QStringLiteral("B"));
    // A pair with a gap before it is not read.
    user()->setValue(QStringLiteral("FavouriteClipart/Folder4"), QStringLiteral("/pics/d"));
    user()->setValue(QStringLiteral("FavouriteClipart/Title4"), QStringLiteral("D"));

    // Adding before anything was read, then shutting down, must keep what was stored.
    AppEnv::instance()->addFavouriteClipartFolder(QStringLiteral("/pics/c"), QStringLiteral("C"));
    restart();
    QCOMPARE(AppEnv::instance()->favouriteClipartFolders(),
             (QStringList{QStringLiteral("/pics/a"), QStringLiteral("/pics/b"), QStringLiteral("/pics/c")}));
    QCOMPARE(AppEnv::instance()->favouriteClipartTitles(),
             (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
}

void tst_AppEnv::favouriteFoldersXmlRoundTrip()
{
    AppEnv *env = AppEnv::instance();
    QDomDocument doc;
    // The second entry has an empty title and is dropped, yet the read as a whole succeeds.
    QVERIFY(doc.setContent(QStringLiteral(
        "<Profile><FavouriteClipartFolder name=\"/pics/a\" title=\"A &lt;1&gt;\" />"
        "<FavouriteClipartFolder name=\"/pics/b\" title=\"\" /></Profile>")));
    QVERIFY(env->readFavouriteClipartFolders(&doc));
    // A read without a document fails and leaves the list as it was, as the next comparison shows.
    QVERIFY(!env->readFavouriteClipartFolders(nullptr));
    QCOMPARE(env->favouriteClipartFoldersXml(),
             QStringList{QStringLiteral("<FavouriteClipartFolder name=\"/pics/a\" title=\"A &lt;1&gt;\" />\n")});
}

// The chain goes from the full code to the language before the underscore and then to English,
// with no entry twice: "en_US" gives two steps, "de_CH" three.
void tst_AppEnv::languageFallbacks_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("fallbacks");
    QTest::addColumn<QString>("language");
    QTest::newRow("region") << "de_CH" << QStringList{"de_CH", "de", "en"} << "de";
    QTest::newRow("english region") << "en_US" << QStringList{"en_US", "en"} << "en";
    QTest::newRow("language only") << "de" << QStringList{"de", "en"} << "de";
    QTest::newRow("english") << "en" << QStringList{"en"} << "en";
    QTest::newRow("portuguese") << "pt_BR" << QStringList{"pt_BR", "pt", "en"} << "pt";
    QTest::newRow("nothing stored") << QString() << QStringList{"en"} << "en";
}

void tst_AppEnv::languageFallbacks()
{
    QFETCH(QString, code);
    QFETCH(QStringList, fallbacks);
    QFETCH(QString, language);
    // The row without a code leaves the language unset, so it tests the answer for an empty store
    // rather than for an empty code.
    if (!code.isEmpty())
        AppEnv::instance()->setLanguageCode(code);
    QCOMPARE(AppEnv::instance()->languageFallbacks(), fallbacks);
    QCOMPARE(AppEnv::instance()->language(), language);
}

void tst_AppEnv::localizedFolderLookup_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("folders");
    // Relative to the base folder; empty: nothing found, the base folder is the answer.
    QTest::addColumn<QString>("tips");
    QTest::addColumn<QString>("languageOnly");
    QTest::newRow("exact code") << "de_CH" << QStringList{"de_CH/Tips", "de/Tips", "en/Tips"} << "de_CH/Tips/"
                                << "de_CH/";
    QTest::newRow("language") << "de_CH" << QStringList{"de/Tips", "en/Tips"} << "de/Tips/" << "de/";
    QTest::newRow("english last") << "de" << QStringList{"en/Tips"} << "en/Tips/" << "en/";
    // The folder de exists but has no Tips inside, so the search for tips goes on to English,
    // while the search for the language folder alone stops at de.
    QTest::newRow("code without the folder") << "de" << QStringList{"de", "en/Tips"} << "en/Tips/" << "de/";
    // French is not in the chain for German, so both searches fail and the answer is the base
    // folder, with the flag false.
    QTest::newRow("other languages ignored") << "de" << QStringList{"fr/Tips"} << QString() << QString();
}

void tst_AppEnv::localizedFolderLookup()
{
    QFETCH(QString, code);
    QFETCH(QStringList, folders);
    QFETCH(QString, tips);
    QFETCH(QString, languageOnly);
    QTemporaryDir base;
    QVERIFY(base.isValid());
    const QDir dir(base.path());
    for (const QString &folder : folders)
        QVERIFY(dir.mkpath(folder));
    // Both settings point to the same base folder, so one set of folders serves the lookup with a
    // subfolder name and the one without.
    user()->setValue(QStringLiteral("ResourcesFolder"), base.path());
    user()->setValue(QStringLiteral("SubjectDictionariesFolder"), base.path());
    AppEnv *env = AppEnv::instance();
    env->setLanguageCode(code);

    // Turns an expected relative path into the full native one. The trailing slash from the table
    // is kept, while the base folder is expected without one.
    auto answer = [&](const QString &relative) {
        return QDir::toNativeSeparators(relative.isEmpty() ? base.path() : dir.absoluteFilePath(relative));
    };
    bool found = tips.isEmpty();   // the opposite, so an unset flag fails
    QCOMPARE(env->tipsFolder(&found), answer(tips));
    QCOMPARE(found, !tips.isEmpty());
    // Without a localized folder name the language folder itself is the answer.
    found = languageOnly.isEmpty();
    // The same folders are searched again without a subfolder name, so the two answers may differ,
    // as in the row "code without the folder".
    QCOMPARE(env->subjectDictionariesFolder(&found), answer(languageOnly));
    QCOMPARE(found, !languageOnly.isEmpty());
}

void tst_AppEnv::translationsAndHelpViewer()
{
    QTemporaryDir main;
    QVERIFY(main.isValid());
    AppEnv *env = AppEnv::instance();
    env->setUseDefaultProgramFolders(false);
    env->setMainProgramFolder(main.path());
    // Without a Translations subfolder the program folder itself is the answer. The subfolder
    // counts as soon as it is made, so the earlier answer must not be remembered.
    QCOMPARE(env->translationsFolder(), main.path());
    QVERIFY(QDir(main.path()).mkdir(QStringLiteral("Translations")));
    QCOMPARE(env->translationsFolder(), main.path() + QStringLiteral("/Translations"));
    // The path is put together without a look at the disk, as no such file is made here.
    QCOMPARE(env->helpViewerPath(), main.path() + QStringLiteral("/helpviewer"));
}

void tst_AppEnv::autoSaveFileDeletedWithDocument_data()
{
    QTest::addColumn<bool>("toFolder");
    QTest::addColumn<bool>("kept");
    QTest::newRow("beside the document") << false << false;
    QTest::newRow("in the autosave folder") << true << true;
}

// The file lies in the same place in both rows, so the autosave setting alone decides whether it
// goes with the document.
void tst_AppEnv::autoSaveFileDeletedWithDocument()
{
    QFETCH(bool, toFolder);
    QFETCH(bool, kept);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("autosave.twm"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // Closed before the document is destroyed, since some systems refuse to delete an open file.
    out.close();
    AppEnv::instance()->setAutoSaveToFolder(toFolder);

    auto *doc = new EnvTestDoc;
    doc->setAutoSaveFileName(file);
    delete doc;
    QCOMPARE(QFileInfo::exists(file), kept);

    // A document that never had an autosave file removes nothing.
    delete new EnvTestDoc;
}

void tst_AppEnv::guiEnvironmentDefaults()
{
    AppEnv *env = AppEnv::instance();
    QVERIFY(env->showSplashScreen());
    QVERIFY(env->showToolTips());
    QCOMPARE(env->productTitle(), QStringLiteral("Unknown"));
    QCOMPARE(env->productName(), QStringLiteral("Unknown"));
    QCOMPARE(env->creatorText(), QStringLiteral("Unknown"));
    QVERIFY(env->productCode().isEmpty());
    // The font database is not there until loadFonts() is called.
    QVERIFY(env->fontDatabase() == nullptr);

    env->setProductTitle(QStringLiteral("Thinkweave (c) 2026, (c) others"));
    // Both marks are replaced, not just the first.
    QCOMPARE(env->productTitleHtml(), QStringLiteral("Thinkweave &copy; 2026, &copy; others"));
    QCOMPARE(GUIAppEnv::instance()->productTitle(), env->productTitle());

    user()->setValue(QStringLiteral("ShowSplashScreen"), false);
    user()->setValue(QStringLiteral("DoubleClickInterval"), 321);
    // This was already asked above and was true then, so the new answer shows that the store is
    // read again on each call. The tool-tip switch below behaves differently.
    QVERIFY(!env->showSplashScreen());
    QCOMPARE(env->doubleClickInterval(), 321);

    // The tool-tip switch is read once, in the stored text form of booleans.
    user()->setValue(QStringLiteral("ShowToolTips"), QStringLiteral("false"));
    QVERIFY(env->showToolTips());
    restart();
    QVERIFY(!AppEnv::instance()->showToolTips());
}

void tst_AppEnv::allowGuiSelect()
{
    QVERIFY2(AppEnv::instance()->allowGuiSelect(), "the switch is on by default");
    // The manager made in init() has to go first, so that the new one starts with the disabled
    // feature already in the store.
    TestSupport::SingletonTeardown::destroyAll();
    user()->setValue(QStringLiteral("DisabledFeatures"), QStringLiteral("GUISelect"));
    FeatureManager::create();
    QVERIFY(!AppEnv::instance()->allowGuiSelect());
    user()->setValue(QStringLiteral("AllowGUISelect"), true);
    // The user's own setting wins over the disabled feature and takes effect without a restart.
    QVERIFY(AppEnv::instance()->allowGuiSelect());
}

void tst_AppEnv::printSettingsAnnounceChanges()
{
    AppEnv *env = AppEnv::instance();
    QVERIFY(env->printer());
    // A printer object is expected even on a machine with no printers. Its name is then empty and
    // the printer counts as unavailable.
    QCOMPARE(env->printerAvailable(), !env->printer()->printerName().isEmpty());

    QSignalSpy spy(env, &AppEnv::printOptionsChanged);
    // 0 is the starting value, so setting it changes nothing and sends no signal.
    env->setOrientation(0);
    QCOMPARE(spy.count(), 0);
    // Values other than 0 end up as 1: 2 is stored as 1 and announced, and the 1 that follows is
    // no change. The count therefore stays at one.
    env->setOrientation(2);
    QCOMPARE(env->orientation(), 1);
    env->setOrientation(1);
    QCOMPARE(spy.count(), 1);

    // The starting size depends on the system, so a size that differs from it is chosen. The first
    // call is then sure to be a change, and the repeated one must stay silent, which brings the
    // count from 1 to 2.
    const int other = env->pageSize() == int(QPageSize::A5) ? int(QPageSize::A4) : int(QPageSize::A5);
    env->setPageSize(other);
    env->setPageSize(other);
    QCOMPARE(env->pageSize(), other);
    QCOMPARE(spy.count(), 2);
}

void tst_AppEnv::fontsLoadedFromFolder()
{
    AppEnv *env = AppEnv::instance();
    env->loadFonts(QStringLiteral("/no/such/folder"));
    QVERIFY2(env->fontDatabase(), "the database exists even without a fonts folder");

    // Empty and unreadable font files are skipped without harm.
    QTemporaryDir dir;
    QFile empty(dir.filePath(QStringLiteral("empty.ttf")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    // This file has the right ending but no font inside, so the name alone lets it be tried and
    // the loading has to cope with the failure.
    QFile junk(dir.filePath(QStringLiteral("junk.ttf")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a font");
    junk.close();
    env->loadFonts(dir.path());
    QVERIFY(env->fontDatabase());
}

TW_TEST_MAIN(tst_AppEnv)
#include "tst_appenv.moc"
