/*
 * Tests the options page for the table editor's tool bars, button size and initial window size. A
 * test stores values through options(), has makePage() create the page from the factory, then
 * checks or operates the controls and calls applySettings() to compare what was stored. The values
 * have to be set before the page is made, since the controls are checked straight afterwards.
 * Settings and singletons are shared by the whole process, so cleanup() takes them down between
 * tests.
 */
#include "core/Settings.h"
#include "core/VariableDefs.h"
#include "framework/app/AppEnv.h"
#include "framework/options/TableEditSettingsContainer.h"
#include "framework/pages/SettingsPageFactoryTable.h"
#include "framework/settings/FeatureManager.h"
#include "tables/window/TableEditOptionsDialog.h"
#include "tables/window/TableEditOptionsSubDialogFactory.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/SingletonTeardown.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

using Orvan::OrvanBase::AppEnv;
using Orvan::TableEditOptionsUI::TableEditOptionsDialog;
using Orvan::TableEditOptionsUI::TableEditOptionsSubDialogFactory;
using Orvan::TableEditOptionsUI::TableEditSettingsContainer;
namespace T = Orvan::Util::VariableDefs::TableEditOptions;

namespace {

// Finds a control by object name and type. A missing name or a different widget class ends the
// program through qFatal, so callers can use the result without a null check.
template<typename Widget>
Widget *child(QWidget *page, const char *name)
{
    auto *widget = page->findChild<Widget *>(QLatin1String(name));
    if (!widget)
        qFatal("The options page has no %s", name);
    return widget;
}

} // namespace

class tst_TableEditOptionsPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void buttonSizeShownAndSaved_data();
    void buttonSizeShownAndSaved();
    void clickedBoxesAreWrittenAndOthersKept();
    void outOfRangeSizeIsStoredClamped();
    void restoredDefaultsKeepTheTableToolBar();
    void factoryContributesPageNineteen();

private:
    TableEditSettingsContainer *options();
    TableEditOptionsDialog *makePage();

    // Built together with the test object, so it is in place before initTestCase() checks it and
    // before any test touches the settings.
    TestSupport::SettingsSandbox m_sandbox;
    // Owns the current page. Making another page or running cleanup() deletes it, and pointers to
    // its controls die with it.
    QScopedPointer<TableEditOptionsDialog> m_page;
};

void tst_TableEditOptionsPage::initTestCase()
{
    QVERIFY(m_sandbox.isValid());
}

void tst_TableEditOptionsPage::cleanup()
{
    // The page goes first, because it works on a settings container that is itself one of the
    // shared instances.
    m_page.reset();
    TestSupport::SingletonTeardown::destroyAll();
    if (QSettings *user = Orvan::Util::Settings::userSettings())
        user->clear();
    // A second round, because reaching the user settings to clear them may have brought instances
    // up again.
    TestSupport::SingletonTeardown::destroyAll();
}

// Gives the shared settings container. Tests call it repeatedly and expect values set through one
// call to be there on the next.
TableEditSettingsContainer *tst_TableEditOptionsPage::options()
{
    Orvan::FeatureMan::FeatureManager::create();
    return AppEnv::instance();
}

TableEditOptionsDialog *tst_TableEditOptionsPage::makePage()
{
    // The new page is created before reset() deletes the old one. The cast is unchecked and relies
    // on the factory making exactly this class.
    m_page.reset(static_cast<TableEditOptionsDialog *>(
        TableEditOptionsSubDialogFactory::instance()->createPage(options(), nullptr, nullptr)));
    return m_page.data();
}

void tst_TableEditOptionsPage::buttonSizeShownAndSaved_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("saved");

    // Sizes up to 16 show as small, 17 to 24 as medium and from 25 as large. Saving writes the
    // size of the shown button, not the stored number, so 8 becomes 16 and 40 becomes 32.
    QTest::newRow("8") << 8 << QStringLiteral("smallButtonSizeRB") << 16;
    QTest::newRow("16") << 16 << QStringLiteral("smallButtonSizeRB") << 16;
    QTest::newRow("17") << 17 << QStringLiteral("mediumButtonSizeRB") << 24;
    QTest::newRow("20") << 20 << QStringLiteral("mediumButtonSizeRB") << 24;
    QTest::newRow("24") << 24 << QStringLiteral("mediumButtonSizeRB") << 24;
    QTest::newRow("25") << 25 << QStringLiteral("largeButtonSizeRB") << 32;
    QTest::newRow("40") << 40 << QStringLiteral("largeButtonSizeRB") << 32;
}

void tst_TableEditOptionsPage::buttonSizeShownAndSaved()
{
    QFETCH(int, stored);
    QFETCH(QString, shown);
    QFETCH(int, saved);

    options()->setButtonSize(stored);
    TableEditOptionsDialog *page = makePage();
    auto *button = page->findChild<QRadioButton *>(shown);
    QVERIFY(button);
    QVERIFY(button->isChecked());

    // Nothing was clicked, yet a stored size between the steps is replaced: 20 is shown as medium
    // and saved as 24.
    page->applySettings();
    QCOMPARE(options()->buttonSize(), saved);
}

void tst_TableEditOptionsPage::clickedBoxesAreWrittenAndOthersKept()
{
    TableEditSettingsContainer *o = options();
    // This and the table tool bar setting are moved to known values to prove at the end that
    // saving the page leaves them alone.
    o->setUseMenuBar(true);
    o->store()->setVariable(T::tableeditshowtabletoolbar, false);
    TableEditOptionsDialog *page = makePage();
    page->show();
    // Attached after the setup, so the writes above are not counted. qOverload picks the
    // two-argument form of the signal.
    QSignalSpy writes(AppEnv::instance(), qOverload<int, const QString &>(&AppEnv::variableChanged));
    page->applySettings();
    // Applying an untouched page must not write a single variable.
    QCOMPARE(writes.count(), 0);

    const QList<QCheckBox *> boxes = child<QGroupBox>(page, "toolbarsShownGroupBox")->findChildren<QCheckBox *>();
    // Ten boxes match the ten tool bar settings checked below; clicking each one turns all of them
    // off.
    QCOMPARE(boxes.size(), 10);
    // On the indicator: a box stretched to its column takes no click past its text.
    for (QCheckBox *box : boxes)
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
    QTest::mouseClick(child<QRadioButton>(page, "largeButtonSizeRB"), Qt::LeftButton);
    child<QSpinBox>(page, "initialTableEditHeightSpinBox")->setValue(450);
    page->applySettings();

    // Only the height was changed, so the width keeps its default of 800.
    QCOMPARE(o->initialSize(), QSize(800, 450));
    QVERIFY(!o->showFileToolbar() && !o->showEditToolbar() && !o->showFormatToolbar() && !o->showStyleToolbar());
    QVERIFY(!o->showFontToolbar() && !o->showVAlignToolbar() && !o->showExtraToolbar() && !o->showFindToolbar());
    QVERIFY(!o->showLinksToolbar() && !o->showUndoToolbar());
    QCOMPARE(o->buttonSize(), 32);
    // No control on the page: left as they were.
    QVERIFY(o->useMenuBar());
    QVERIFY(!o->showTableToolbar());

    // Deletes the page used so far, including the boxes collected above, and checks that a new one
    // shows the stored values.
    page = makePage();
    QCOMPARE(child<QSpinBox>(page, "initialTableEditHeightSpinBox")->value(), 450);
    QVERIFY(!child<QCheckBox>(page, "tableEditShowVAlignToolbar")->isChecked());
    QVERIFY(child<QRadioButton>(page, "largeButtonSizeRB")->isChecked());
}

void tst_TableEditOptionsPage::outOfRangeSizeIsStoredClamped()
{
    // One side lies below the range and the other above it: 20 is raised to 100 and 9000 lowered
    // to 5000.
    options()->setInitialSize(QSize(20, 9000));
    TableEditOptionsDialog *page = makePage();
    QCOMPARE(child<QSpinBox>(page, "initialTableEditWidthSpinBox")->value(), 100);
    QCOMPARE(child<QSpinBox>(page, "initialTableEditHeightSpinBox")->value(), 5000);
    page->applySettings();
    QCOMPARE(options()->initialSize(), QSize(100, 5000));
}

void tst_TableEditOptionsPage::restoredDefaultsKeepTheTableToolBar()
{
    TableEditSettingsContainer *o = options();
    // Every value set here differs from its default, so the checks below can tell a restored
    // setting from one that was never changed.
    o->setInitialSize(QSize(300, 200));
    o->setShowUndoToolbar(false);
    o->setButtonSize(32);
    o->store()->setVariable(T::tableeditshowtabletoolbar, false);
    TableEditOptionsDialog *page = makePage();

    page->restoreDefaults();
    // Brings the controls in line with the restored settings before they are compared.
    page->readSettings();
    QCOMPARE(child<QSpinBox>(page, "initialTableEditWidthSpinBox")->value(), 800);
    QCOMPARE(child<QSpinBox>(page, "initialTableEditHeightSpinBox")->value(), 600);
    QVERIFY(child<QCheckBox>(page, "tableEditShowUndoToolbar")->isChecked());
    QVERIFY(child<QRadioButton>(page, "smallButtonSizeRB")->isChecked());
    // Restoring must pass over this setting: it was turned off above and has to stay off.
    QVERIFY(!o->showTableToolbar());
}

void tst_TableEditOptionsPage::factoryContributesPageNineteen()
{
    using Orvan::OrvanUtil::SettingsPageFactoryTable;
    using Orvan::OrvanUtil::SettingsPageKind;
    // The kind must be registered before the factories are created from the table of registered
    // kinds.
    TableEditOptionsSubDialogFactory::registerKind();
    QVERIFY(SettingsPageFactoryTable::isRegistered(SettingsPageKind::TableEditor));
    SettingsPageFactoryTable::createFactories(nullptr);
    TableEditOptionsSubDialogFactory *factory = TableEditOptionsSubDialogFactory::instance();
    QVERIFY(Orvan::OrvanUtil::SettingsSubDialogFactory::factories(true).contains(factory));
    QCOMPARE(factory->title(), QStringLiteral("Table Editor"));
    QCOMPARE(factory->pageNumber(), 19);
    QVERIFY(factory->isOptionsPage());

    // The caller owns the new container; the scoped pointer deletes it at the end of the test.
    QScopedPointer<Orvan::UIUtil::SettingsContainer> container(
        factory->createSettingsContainer(AppEnv::instance(), nullptr));
    // The factory returns the base type, so the cast checks at run time that the container is the
    // table editor's own class.
    QVERIFY(dynamic_cast<TableEditSettingsContainer *>(container.data()));
    QCOMPARE(container->variableNames(false).size(), 16);

    TableEditOptionsDialog *page = makePage();
    QCOMPARE(page->helpPage(), QStringLiteral("TableEdit_options.html"));
    QCOMPARE(page->windowTitle(), QStringLiteral("TableEdit Options"));
    QCOMPARE(page->settingsFlags(), 0);
    // Tab order as a person moves through the page.
    page->show();
    // Keyboard focus needs an active window. Without one focusWidget() could be null, and the loop
    // below uses it directly.
    QVERIFY(QTest::qWaitForWindowActive(page));
    child<QSpinBox>(page, "initialTableEditHeightSpinBox")->setFocus();
    QStringList visited;
    // The name is read after each Tab, so the list holds the three controls that follow the height
    // box and not the box itself.
    for (int step = 0; step < 3; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, QStringList({QStringLiteral("tableEditShowFileToolbar"), QStringLiteral("tableEditShowVAlignToolbar"),
                                   QStringLiteral("tableEditShowEditToolbar")}));
    // A container of another class is not kept: nothing is written.
    page->setSettingsContainer(nullptr);
    child<QRadioButton>(page, "largeButtonSizeRB")->setChecked(true);
    page->applySettings();
    // Selecting the large button would have stored 32; 16 shows that the page without a container
    // wrote nothing.
    QCOMPARE(options()->buttonSize(), 16);
}

TW_TEST_MAIN(tst_TableEditOptionsPage)

#include "tst_tableeditoptionspage.moc"
