/*
 * Checks what the program options answer for given stored values, feature switches and defaults,
 * and what their setters write back. Tests get the options through options(), which stores the
 * feature lists, creates the feature manager and then asks for the environment, in that order.
 * Where a typed setter could not produce the text a test needs, the test writes it straight into
 * the store and reads it through the getter. All of this state sits in singletons and in the user
 * settings, so cleanup() destroys the former and empties the latter before the next test.
 */
#include <QApplication>
#include <QStyle>
#include <QToolTip>
#include <QSignalSpy>
#include <QTest>

#include "core/Settings.h"
#include "core/VariableDefCatalogue.h"
#include "core/VariableDefs.h"
#include "framework/app/AppEnv.h"
#include "framework/app/UserOrvanFolders.h"
#include "framework/dialogs/PasswordHash.h"
#include "framework/options/OptionsSettingsContainer.h"
#include "framework/settings/FeatureManager.h"
#include "framework/settings/SettingsVariableContainerSingleton.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/SingletonTeardown.h"
#include "tests/support/TestRegistry.h"

using Orvan::FeatureMan::FeatureManager;
using Orvan::OptionsUI::OptionsSettingsContainer;
using Orvan::OrvanBase::AppEnv;
using Orvan::UIUtil::SettingsVariableContainerSingleton;
namespace P = Orvan::Util::VariableDefs::ProgramOptions;

class tst_ProgramOptions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void defaultsWithNothingStored();
    void iconSizeKeys_data();
    void iconSizeKeys();
    void startupPageFollowsVersion_data();
    void startupPageFollowsVersion();
    void setLoadStartupPageWritesOnce();
    void resetToDefaultsIsSilent();
    void guiStyleDefaults_data();
    void guiStyleDefaults();
    void featureSwitchesOverrideStoredValues_data();
    void featureSwitchesOverrideStoredValues();
    void userFolders();
    void passwordIsHashed();
    void legacyClearPasswordIsRehashed();
    void toolTipFontAppliedEvenWhenUnchanged();
    void definitionsRegistered();

private:
    // The program options of a fresh environment, after the feature switches were read
    // with the given adjustments.
    OptionsSettingsContainer *options(const QString &enabled = QString(), const QString &disabled = QString());

    // Being a member, one sandbox serves the whole run. It does not separate one test from the
    // next; that is left to cleanup().
    TestSupport::SettingsSandbox m_sandbox;
};

void tst_ProgramOptions::initTestCase()
{
    // A failure here makes Qt Test skip the test functions, so none of them runs without a valid
    // sandbox.
    QVERIFY(m_sandbox.isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("TwTests"));
    QCoreApplication::setApplicationName(QStringLiteral("OptionsTest"));
    // The startup page tests compare against this version. Changing it means changing the rows of
    // startupPageFollowsVersion_data() and the text expected after setLoadStartupPage(false).
    QCoreApplication::setApplicationVersion(QStringLiteral("3.2.7"));
}

// Qt Test calls this after each test function and after each data row, also when one has failed,
// so a row cannot inherit values set by the row before it.
void tst_ProgramOptions::cleanup()
{
    // Teardown writes the options back, so the store is emptied after it.
    TestSupport::SingletonTeardown::destroyAll();
    if (QSettings *user = Orvan::Util::Settings::userSettings())
        user->clear();
    // Run a second time so that nothing brought up while the store was being emptied is carried
    // into the next test.
    TestSupport::SingletonTeardown::destroyAll();
}

OptionsSettingsContainer *tst_ProgramOptions::options(const QString &enabled, const QString &disabled)
{
    // Both lists are written even when empty, which replaces whatever an earlier call within the
    // same test had stored. They must be in place before the manager is created, because the
    // switches are read with them.
    QSettings *user = Orvan::Util::Settings::userSettings();
    if (user) {
        user->setValue(QStringLiteral("EnabledFeatures"), enabled);
        user->setValue(QStringLiteral("DisabledFeatures"), disabled);
    }
    FeatureManager::create();
    // The result is the environment singleton itself, seen as its options part. The caller does
    // not own it, and the pointer is of no use once destroyAll() has run; fetch it again as
    // resetToDefaultsIsSilent() does.
    return AppEnv::instance();
}

void tst_ProgramOptions::defaultsWithNothingStored()
{
    OptionsSettingsContainer *o = options();
    // The icon size is an index into a list of keys: "tiny" is 0 and "large" is 3, so 1 is the
    // second smallest.
    QCOMPARE(o->iconSize(), 1);
    QCOMPARE(o->autoSaveIntervalSecs(), 30);
    QVERIFY(o->autoSaveFiles());
    QVERIFY(!o->autoSaveToFolder());
    QVERIFY(!o->startMaximised());
    QVERIFY(o->showStatusBar());
    QVERIFY(o->loadStartupFile());
    // Zero by zero is not the same as a default-constructed QSize, which is -1 by -1. A missing
    // default that came through as QSize() would fail here.
    QCOMPARE(o->mainWindowSize(), QSize(0, 0));
    QCOMPARE(o->mainWindowPos(), QPoint(0, 0));
    QCOMPARE(o->toolTipFont().family(), QStringLiteral("Arial"));
    QCOMPARE(o->toolTipFont().pointSize(), 10);
    QVERIFY(o->useDefaultProgramFolders());
    QVERIFY(o->useDefaultUserFolders());
    QVERIFY(!o->protectToolsOptions());
    QVERIFY(!o->restrictFileDialog());
    QVERIFY(o->enableScribble());
    QVERIFY(o->enableZoteroViewer());
    QVERIFY(!o->hasPassword());
    QVERIFY2(o->loadStartupPage(), "an empty stored version differs from any real one");
}

// Keys are matched exactly: "Small" with a capital letter is as unknown as "giant", and both give
// -1 rather than the default index.
void tst_ProgramOptions::iconSizeKeys_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("expected");
    QTest::newRow("tiny") << "tiny" << 0;
    QTest::newRow("huge") << "huge" << 4;
    QTest::newRow("other letter case") << "Small" << -1;
    QTest::newRow("unknown") << "giant" << -1;
}

void tst_ProgramOptions::iconSizeKeys()
{
    QFETCH(QString, stored);
    QFETCH(int, expected);
    OptionsSettingsContainer *o = options();
    // Goes past setIconSize(), which takes an index and so could not put an unknown key into the
    // store.
    o->store()->setVariable(P::iconsize, stored);
    QCOMPARE(o->iconSize(), expected);

    o->setIconSize(3);
    QCOMPARE(o->store()->value(P::iconsize).toString(), QStringLiteral("large"));
    // An index outside the list clears the stored key instead of leaving "large" in place. The
    // getter then finds no match for the empty text and answers -1.
    o->setIconSize(99);
    QCOMPARE(o->store()->value(P::iconsize).toString(), QString());
    QCOMPARE(o->iconSize(), -1);
}

// The running version is 3.2.7 and only its major and minor parts count. 3.2.1 therefore counts as
// seen, while 3.1.7 and 2.2.7 make the page due again. Text that is no version also makes it due.
// The marker row holds the text that setLoadStartupPage(true) stores.
void tst_ProgramOptions::startupPageFollowsVersion_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("due");
    QTest::newRow("same version") << "3.2.7" << false;
    QTest::newRow("other patch") << "3.2.1" << false;
    QTest::newRow("other minor") << "3.1.7" << true;
    QTest::newRow("other major") << "2.2.7" << true;
    QTest::newRow("marker") << "0.0.0000" << true;
    QTest::newRow("unparsable") << "soon" << true;
}

void tst_ProgramOptions::startupPageFollowsVersion()
{
    QFETCH(QString, stored);
    QFETCH(bool, due);
    OptionsSettingsContainer *o = options();
    o->store()->setVariable(P::seenstartuppageforversion, stored);
    QCOMPARE(o->loadStartupPage(), due);
}

void tst_ProgramOptions::setLoadStartupPageWritesOnce()
{
    OptionsSettingsContainer *o = options();
    // Declining the page is stored as the running version, meaning that it was seen for this one.
    o->setLoadStartupPage(false);
    QCOMPARE(o->store()->value(P::seenstartuppageforversion).toString(), QStringLiteral("3.2.7"));

    // Created after the first write, so that just the two calls below are counted. QOverload picks
    // the variant of the signal that carries a QString.
    QSignalSpy changes(SettingsVariableContainerSingleton::instance(),
                       QOverload<const QString &>::of(&SettingsVariableContainerSingleton::variableChanged));
    o->setLoadStartupPage(true);
    QCOMPARE(o->store()->value(P::seenstartuppageforversion).toString(), QStringLiteral("0.0.0000"));
    o->setLoadStartupPage(true);
    // The first call replaces 3.2.7 with the marker and signals once; the second finds the marker
    // already there and must not signal again.
    QCOMPARE(changes.count(), 1);
    QVERIFY(o->loadStartupPage());
}

void tst_ProgramOptions::resetToDefaultsIsSilent()
{
    OptionsSettingsContainer *o = options();
    // Each value differs from the default expected after the reset, for example 90 against 30
    // seconds, so a reset that did nothing would be noticed.
    o->setAutoSaveIntervalSecs(90);
    o->setAutoSaveFiles(false);
    o->setIconSize(3);
    o->setShowTipsAtStartup(false);
    o->setStartMaximised(true);

    // The setters above may signal, so the spy starts after them and sees the reset alone.
    QSignalSpy changes(AppEnv::instance(), QOverload<const QString &>::of(&AppEnv::variableChanged));
    o->resetToDefaults();
    QCOMPARE(changes.count(), 0);
    QCOMPARE(o->autoSaveIntervalSecs(), 30);
    QVERIFY(o->autoSaveFiles());
    QCOMPARE(o->iconSize(), 1);
    QVERIFY(o->showTipsAtStartup());
    QVERIFY2(o->startMaximised(), "only the general page's options are restored");

    // Also after a restart: the stored values are gone, not only the ones in memory.
    SettingsVariableContainerSingleton::instance()->writeAll();
    // Drops the values held in memory, so that the options fetched next have to come from the
    // store. The old pointer in o must be replaced before it is used again.
    TestSupport::SingletonTeardown::destroyAll();
    o = options();
    QCOMPARE(o->autoSaveIntervalSecs(), 30);
    // This value was set and not reset, so finding it shows that the store was really written and
    // read back. Without it, a restart that lost everything would pass the check above as well.
    QVERIFY(o->startMaximised());
}

void tst_ProgramOptions::guiStyleDefaults_data()
{
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<QString>("expected");
    QTest::newRow("vista by default") << QString() << "WindowsVista";
    QTest::newRow("calm blue when on") << "CalmBlueStyle" << "CalmBlue";
}

void tst_ProgramOptions::guiStyleDefaults()
{
    QFETCH(QString, enabled);
    QFETCH(QString, expected);
    OptionsSettingsContainer *o = options(enabled);
    QCOMPARE(o->guiStyle(), expected);

    // With no style name stored, the getter falls back to the name of the style the application is
    // running with, not to the default tested above.
    o->setGuiStyle(QString());
    QCOMPARE(o->guiStyle(), QApplication::style()->objectName());
}

// The number in the second column is an index into the answers array of the test, so the rows and
// that array must keep the same order.
void tst_ProgramOptions::featureSwitchesOverrideStoredValues_data()
{
    QTest::addColumn<QString>("disabled");
    QTest::addColumn<int>("getter");
    QTest::newRow("autosave files") << "SaveFile" << 0;
    QTest::newRow("autosave to folder") << "SaveFile" << 1;
    QTest::newRow("ribbon") << "Ribbon" << 2;
    QTest::newRow("movable dock windows") << "EnableLockToolBars" << 3;
}

void tst_ProgramOptions::featureSwitchesOverrideStoredValues()
{
    QFETCH(QString, disabled);
    QFETCH(int, getter);
    OptionsSettingsContainer *o = options(QString(), disabled);
    // All four options are switched on first, so a false answer can come from the disabled feature
    // but not from a default.
    o->setAutoSaveFiles(true);
    o->setAutoSaveToFolder(true);
    o->setShowRibbon(true);
    o->setDockWindowsMovable(true);
    const bool answers[] = {o->autoSaveFiles(), o->autoSaveToFolder(), o->showRibbon(), o->dockWindowsMovable()};
    QVERIFY(!answers[getter]);
    // A switched-off feature masks the option in its getter and leaves the store alone, so the
    // user's choice is back when the feature is.
    QVERIFY2(o->store()->value(P::autosavetofolder).toBool(), "the stored value is kept");
}

void tst_ProgramOptions::userFolders()
{
    OptionsSettingsContainer *o = options();
    QCOMPARE(o->userStylesFolder(), Orvan::OrvanUtil::userStylesFolder(false, false));
    QVERIFY(!o->userStylesFolder().isEmpty());
    // Without the default folders the getter turns to the stored path. None has been set, so the
    // answer is empty instead of the default folder.
    o->setUseDefaultUserFolders(false);
    QCOMPARE(o->userStylesFolder(), QString());

    o->store()->setVariable(P::userprofilesfolder, QStringLiteral("/home/ann/profiles/"));
    QCOMPARE(o->userProfilesFolder(), QStringLiteral("/home/ann/profiles/"));

    // A folder set while the defaults are in use is remembered but not returned; it takes effect
    // once the defaults are switched off below.
    o->setMainProgramFolder(QStringLiteral("/opt/tw"));
    QVERIFY(o->mainProgramFolder() != QStringLiteral("/opt/tw"));
    o->setUseDefaultProgramFolders(false);
    QCOMPARE(o->mainProgramFolder(), QStringLiteral("/opt/tw"));
}

void tst_ProgramOptions::passwordIsHashed()
{
    OptionsSettingsContainer *o = options();
    o->setPassword(QStringLiteral("s3cret"));
    // Kept to tell later whether setting the same password again has touched the stored hash.
    const QString stored = o->password();
    QVERIFY(Orvan::UIUtil::PasswordHash::isHashed(stored));
    QVERIFY(!stored.contains(QLatin1String("s3cret")));
    QVERIFY(o->checkPassword(QStringLiteral("s3cret")));
    QVERIFY(!o->checkPassword(QStringLiteral("S3cret")));
    QVERIFY(!o->checkPassword(QString()));

    // The same password again keeps the stored hash; a new one replaces it.
    o->setPassword(QStringLiteral("s3cret"));
    QCOMPARE(o->password(), stored);
    o->setPassword(QStringLiteral("other"));
    QVERIFY(!o->checkPassword(QStringLiteral("s3cret")));

    // The exported lines are joined into one text and searched for the variable's name, so the
    // entry must be missing altogether, not just have its value blanked.
    const QStringList exported = SettingsVariableContainerSingleton::instance()->exportVariables();
    QVERIFY(!exported.join(QString()).contains(QLatin1String("password")));

    o->setPassword(QString());
    QVERIFY(!o->hasPassword());
    QVERIFY2(o->checkPassword(QStringLiteral("anything")), "no password lets everyone in");
}

void tst_ProgramOptions::legacyClearPasswordIsRehashed()
{
    OptionsSettingsContainer *o = options();
    // Stored directly, because setPassword() would hash it. This gives the state in which the
    // password lies in the store as clear text.
    o->store()->setVariable(P::password, QStringLiteral("plain"));
    QVERIFY(!o->checkPassword(QStringLiteral("wrong")));
    // A failed check must not alter the stored text; otherwise a wrong guess could replace the
    // password.
    QCOMPARE(o->password(), QStringLiteral("plain"));
    // A successful check has a side effect: it replaces the clear text with its hash. The last
    // check then has to succeed through that hash.
    QVERIFY(o->checkPassword(QStringLiteral("plain")));
    QVERIFY(Orvan::UIUtil::PasswordHash::isHashed(o->password()));
    QVERIFY(o->checkPassword(QStringLiteral("plain")));
}

void tst_ProgramOptions::toolTipFontAppliedEvenWhenUnchanged()
{
    OptionsSettingsContainer *o = options();
    const QFont stored = o->toolTipFont();
    // Gives the global tool tip font a family and size unlike the stored ones, so the comparisons
    // below pass only if setToolTipFont() applies the font although the option itself has not
    // changed.
    QToolTip::setFont(QFont(QStringLiteral("Liberation Serif"), 17));
    QSignalSpy changes(SettingsVariableContainerSingleton::instance(),
                       QOverload<const QString &>::of(&SettingsVariableContainerSingleton::variableChanged));
    o->setToolTipFont(stored);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(QToolTip::font().family(), stored.family());
    QCOMPARE(QToolTip::font().pointSize(), stored.pointSize());

    QFont larger = stored;
    larger.setPointSize(14);
    o->setToolTipFont(larger);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(o->toolTipFont().pointSize(), 14);
}

void tst_ProgramOptions::definitionsRegistered()
{
    using Orvan::Util::VariableDefCatalogue;
    // Called directly because this test does not go through options() and cannot rely on another
    // test having registered the names.
    Orvan::OptionsUI::registerVariables();
    const QStringList names{QStringLiteral("iconpreviewfilesizelimit"), QStringLiteral("showribbon"),
                            QStringLiteral("password"), QStringLiteral("restrictclipartviewer"),
                            QStringLiteral("enablemovetoolbars"), QStringLiteral("languagecode")};
    for (const QString &name : names)
        QVERIFY2(VariableDefCatalogue::contains(name), qPrintable(name));
}

TW_TEST_MAIN(tst_ProgramOptions)
#include "tst_programoptions.moc"
