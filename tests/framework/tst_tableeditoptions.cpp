/*
 * Tests the options of the table editor through the AppEnv instance: what they are with nothing
 * stored, and what restoreDefaults() resets. Each test gets its options from options(), which
 * first creates the feature manager. Cleanup destroys the singletons and empties the user
 * settings, so that no value set by one test is read by the next.
 */
#include "core/Settings.h"
#include "core/VariableContainer.h"
#include "core/VariableDefs.h"
#include "framework/app/AppEnv.h"
#include "framework/options/TableEditSettingsContainer.h"
#include "framework/settings/FeatureManager.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/SingletonTeardown.h"
#include "tests/support/TestRegistry.h"

#include <QSettings>
#include <QTest>

using Orvan::OrvanBase::AppEnv;
using Orvan::TableEditOptionsUI::TableEditSettingsContainer;
namespace T = Orvan::Util::VariableDefs::TableEditOptions;

class tst_TableEditOptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void defaults();
    void restoreDefaultsKeepsTheTableToolBar();

private:
    TableEditSettingsContainer *options();

    TestSupport::SettingsSandbox m_sandbox;
};

void tst_TableEditOptions::initTestCase()
{
    QVERIFY(m_sandbox.isValid());
}

void tst_TableEditOptions::cleanup()
{
    TestSupport::SingletonTeardown::destroyAll();
    if (QSettings *user = Orvan::Util::Settings::userSettings())
        user->clear();
    // The second pass removes any singleton that the call to userSettings() brought back, so the
    // next test starts without one.
    TestSupport::SingletonTeardown::destroyAll();
}

TableEditSettingsContainer *tst_TableEditOptions::options()
{
    // Has to run for each test, because cleanup() destroys the singletons. The caller does not own
    // the object returned.
    Orvan::FeatureMan::FeatureManager::create();
    return AppEnv::instance();
}

void tst_TableEditOptions::defaults()
{
    TableEditSettingsContainer *o = options();
    QCOMPARE(o->initialSize(), QSize(800, 600));
    QCOMPARE(o->buttonSize(), 16);
    QVERIFY(!o->useMenuBar());
    QVERIFY(!o->toolBarsAtBottom());
    QVERIFY(o->showFileToolbar() && o->showEditToolbar() && o->showFormatToolbar() && o->showStyleToolbar());
    QVERIFY(o->showFontToolbar() && o->showVAlignToolbar() && o->showExtraToolbar() && o->showFindToolbar());
    QVERIFY(o->showLinksToolbar() && o->showUndoToolbar() && o->showTableToolbar());
}

void tst_TableEditOptions::restoreDefaultsKeepsTheTableToolBar()
{
    TableEditSettingsContainer *o = options();
    Orvan::Util::VariableContainer *store = o->store();
    // Each value set here differs from its default, such as 300 x 200 against 800 x 600 and 24
    // against 16; otherwise the checks after the restore would prove nothing.
    o->setInitialSize(QSize(300, 200));
    o->setButtonSize(24);
    o->setUseMenuBar(true);
    o->setToolBarsAtBottom(true);
    o->setShowFileToolbar(false);
    o->setShowEditToolbar(false);
    o->setShowFormatToolbar(false);
    o->setShowStyleToolbar(false);
    o->setShowFontToolbar(false);
    o->setShowVAlignToolbar(false);
    o->setShowExtraToolbar(false);
    o->setShowFindToolbar(false);
    o->setShowLinksToolbar(false);
    o->setShowUndoToolbar(false);
    // No page control sets it; a stored value survives a restore.
    store->setVariable(T::tableeditshowtabletoolbar, false);

    o->restoreDefaults();
    QCOMPARE(o->initialSize(), QSize(800, 600));
    QCOMPARE(o->buttonSize(), 16);
    QVERIFY(!o->useMenuBar());
    QVERIFY(!o->toolBarsAtBottom());
    QVERIFY(o->showFileToolbar() && o->showEditToolbar() && o->showFormatToolbar() && o->showStyleToolbar());
    QVERIFY(o->showFontToolbar() && o->showVAlignToolbar() && o->showExtraToolbar() && o->showFindToolbar());
    QVERIFY(o->showLinksToolbar() && o->showUndoToolbar());
    // The ten other tool bar flags are back to true, while this one keeps the false written
    // straight into the store.
    QVERIFY(!o->showTableToolbar());
}

TW_TEST_MAIN(tst_TableEditOptions)

#include "tst_tableeditoptions.moc"
