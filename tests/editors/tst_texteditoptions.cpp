/*
 * Drives the text editor options page and checks what moves between its controls and the stored
 * options. Values go in through options(), which hands out the environment itself as the
 * container, and makePage() has the factory build a page over it; apply() then carries the
 * controls back, and load() refreshes them. The cases share the environment and the user settings,
 * so cleanup() destroys the page and the singletons and empties the store. The expected values in
 * later cases rest on that reset: 600 by 600 pixels and medium buttons are what an empty store
 * gives.
 */
#include "core/Settings.h"
#include "editors/options/TextEditOptionsDialog.h"
#include "editors/options/TextEditOptionsSubDialogFactory.h"
#include "framework/app/AppEnv.h"
#include "framework/options/TextEditSettingsContainer.h"
#include "framework/settings/FeatureManager.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/SingletonTeardown.h"
#include "tests/support/TestRegistry.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

using Orvan::OrvanBase::AppEnv;
using Orvan::TextEditOptionsUI::TextEditOptionsDialog;
using Orvan::TextEditOptionsUI::TextEditOptionsSubDialogFactory;
using Orvan::TextEditOptionsUI::TextEditSettingsContainer;

namespace {

// A control of the page by its object name.
template<typename Widget>
Widget *child(QWidget *page, const char *name)
{
    // findChild() matches on type as well as name, so a control of another widget class counts as
    // missing. qFatal() then ends the whole run, which lets callers use the result without a null
    // check.
    auto *widget = page->findChild<Widget *>(QLatin1String(name));
    if (!widget)
        qFatal("The options page has no %s", name);
    return widget;
}

} // namespace

class tst_TextEditOptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void buttonSizeShownAndSaved_data();
    void buttonSizeShownAndSaved();
    void unchangedSaveWritesNothing();
    void pageWritesEveryOption();
    void restoredDefaultsShowOnReload();
    void spinBoxesKeepTheirRange_data();
    void spinBoxesKeepTheirRange();
    void factoryContributesThePage();

private:
    // The environment's text editor options, in a settings sandbox.
    TextEditSettingsContainer *options();
    // A page over the environment's options, as the settings dialog makes it.
    TextEditOptionsDialog *makePage();

    // One sandbox serves the whole run, so values written by one case stay in the store until
    // cleanup() clears it.
    TestSupport::SettingsSandbox m_sandbox;
    // Owns the current page. A second makePage() deletes the first page, so pointers to it or its
    // controls must not be used afterwards.
    QScopedPointer<TextEditOptionsDialog> m_page;
};

void tst_TextEditOptions::initTestCase()
{
    // A failure here makes Qt Test skip the test functions, so none of them runs without a valid
    // sandbox.
    QVERIFY(m_sandbox.isValid());
}

void tst_TextEditOptions::cleanup()
{
    // The page was built over the environment's container, so it has to go before the singletons
    // are destroyed.
    m_page.reset();
    TestSupport::SingletonTeardown::destroyAll();
    if (QSettings *user = Orvan::Util::Settings::userSettings())
        user->clear();
    // Reaching for the user settings may have created singletons again; a second pass keeps them
    // from carrying state into the next case.
    TestSupport::SingletonTeardown::destroyAll();
}

TextEditSettingsContainer *tst_TextEditOptions::options()
{
    // Runs on each call, several times in some cases, so create() has to stand being repeated. It
    // comes before the environment is asked for.
    Orvan::FeatureMan::FeatureManager::create();
    return AppEnv::instance();
}

TextEditOptionsDialog *tst_TextEditOptions::makePage()
{
    // The cast is unchecked and relies on the factory making this dialog class. The new page is
    // complete before reset() deletes the old one, so for a moment both exist over the same
    // container.
    m_page.reset(static_cast<TextEditOptionsDialog *>(
        TextEditOptionsSubDialogFactory::instance()->createPage(options(), nullptr, nullptr)));
    return m_page.data();
}

void tst_TextEditOptions::buttonSizeShownAndSaved_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("saved");

    // The rows sit on both sides of the limits: up to 16 shows as small, 17 to 24 as medium, above
    // that as large. Saving writes the size of the ticked button, so a stored 17 becomes 24 and a
    // stored 48 becomes 32.
    QTest::newRow("12") << 12 << QStringLiteral("smallButtonSizeRB") << 16;
    QTest::newRow("16") << 16 << QStringLiteral("smallButtonSizeRB") << 16;
    QTest::newRow("17") << 17 << QStringLiteral("mediumButtonSizeRB") << 24;
    QTest::newRow("20") << 20 << QStringLiteral("mediumButtonSizeRB") << 24;
    QTest::newRow("24") << 24 << QStringLiteral("mediumButtonSizeRB") << 24;
    QTest::newRow("25") << 25 << QStringLiteral("largeButtonSizeRB") << 32;
    QTest::newRow("48") << 48 << QStringLiteral("largeButtonSizeRB") << 32;
}

void tst_TextEditOptions::buttonSizeShownAndSaved()
{
    QFETCH(int, stored);
    QFETCH(QString, shown);
    QFETCH(int, saved);

    options()->setButtonSize(stored);
    TextEditOptionsDialog *page = makePage();
    auto *button = page->findChild<QRadioButton *>(shown);
    QVERIFY(button);
    QVERIFY(button->isChecked());

    // Nothing was clicked since the page was filled, so the saved size follows purely from the
    // button ticked for the stored one.
    page->apply();
    QCOMPARE(options()->buttonSize(), saved);
}

void tst_TextEditOptions::unchangedSaveWritesNothing()
{
    options()->setShowFindToolBar(false);
    options()->setInitialSize(QSize(800, 500));
    TextEditOptionsDialog *page = makePage();
    // Created after the setters and the page, so that only signals sent by apply() are counted.
    // qOverload picks the signal that carries an int and a string.
    QSignalSpy writes(AppEnv::instance(), qOverload<int, const QString &>(&AppEnv::variableChanged));
    page->apply();
    QCOMPARE(writes.count(), 0);

    // One change on the page: one write.
    QTest::mouseClick(child<QCheckBox>(page, "textEditShowFindToolbar"), Qt::LeftButton);
    page->apply();
    QCOMPARE(writes.count(), 1);
    QVERIFY(options()->showFindToolBar());
}

void tst_TextEditOptions::pageWritesEveryOption()
{
    TextEditOptionsDialog *page = makePage();
    // The hidden menu-bar and position controls still carry their options.
    QVERIFY(child<QCheckBox>(page, "textEditUseMenuBarCheckBox")->isHidden());
    // isHidden() tells a control hidden on purpose; this page is never shown, so isVisible() would
    // be false for its other controls too.
    QVERIFY(child<QGroupBox>(page, "toolBarPositionBG")->isHidden());
    QVERIFY(child<QGroupBox>(page, "toolbarsShownGroupBox")->isEnabled());

    // The values set from here on differ from the defaults checked in
    // restoredDefaultsShowOnReload(), so an option the page forgets to write is noticed, such as a
    // width of 600 instead of 700.
    child<QSpinBox>(page, "initialTextEditWidthSpinBox")->setValue(700);
    child<QSpinBox>(page, "initialTextEditHeightSpinBox")->setValue(450);
    for (const char *name : {"textEditShowFileToolbar", "textEditShowEditToolbar", "textEditShowFormatToolbar",
                             "textEditShowStyleToolbar", "textEditShowFontToolbar", "textEditShowVAlignToolbar",
                             "textEditShowExtraToolbar", "textEditShowFindToolbar", "textEditShowLinksToolbar",
                             "textEditShowUndoToolbar", "textEditAutoBulletListCB"})
        child<QCheckBox>(page, name)->setChecked(false);
    child<QCheckBox>(page, "textEditUseMenuBarCheckBox")->setChecked(true);
    child<QRadioButton>(page, "textEditToolBarsAtBottomRB")->setChecked(true);
    child<QRadioButton>(page, "largeButtonSizeRB")->setChecked(true);
    page->apply();

    TextEditSettingsContainer *o = options();
    QCOMPARE(o->initialSize(), QSize(700, 450));
    QVERIFY(!o->showFileToolBar() && !o->showEditToolBar() && !o->showFormatToolBar() && !o->showStyleToolBar());
    QVERIFY(!o->showFontToolBar() && !o->showVAlignToolBar() && !o->showExtraToolBar() && !o->showFindToolBar());
    QVERIFY(!o->showLinksToolBar() && !o->showUndoToolBar() && !o->autoBulletList());
    QVERIFY(o->useMenuBar());
    QVERIFY(o->toolBarsAtBottom());
    QCOMPARE(o->buttonSize(), 32);

    // A new page shows what was written.
    page = makePage();
    QCOMPARE(child<QSpinBox>(page, "initialTextEditWidthSpinBox")->value(), 700);
    QVERIFY(child<QRadioButton>(page, "textEditToolBarsAtBottomRB")->isChecked());
    QVERIFY(!child<QCheckBox>(page, "textEditShowLinksToolbar")->isChecked());
    QVERIFY(child<QCheckBox>(page, "textEditUseMenuBarCheckBox")->isChecked());
}

void tst_TextEditOptions::restoredDefaultsShowOnReload()
{
    TextEditSettingsContainer *o = options();
    // Moves the options away from their defaults first; otherwise the checks below would pass even
    // if nothing were restored.
    o->setInitialSize(QSize(300, 200));
    o->setShowUndoToolBar(false);
    o->setShowStyleToolBar(false);
    o->setButtonSize(16);
    o->setAutoBulletList(false);
    o->setToolBarsAtBottom(true);
    TextEditOptionsDialog *page = makePage();
    QVERIFY(child<QRadioButton>(page, "smallButtonSizeRB")->isChecked());

    page->restoreDefaults();
    // The controls are checked after an explicit load(), which reads the restored options back
    // into the page.
    page->load();

    QCOMPARE(child<QSpinBox>(page, "initialTextEditWidthSpinBox")->value(), 600);
    QCOMPARE(child<QSpinBox>(page, "initialTextEditHeightSpinBox")->value(), 600);
    const QList<QCheckBox *> toolBars =
        child<QGroupBox>(page, "toolbarsShownGroupBox")->findChildren<QCheckBox *>();
    // The count keeps the loop below from passing on an empty list. The bullet list box is not
    // among the ten; it is checked on its own.
    QCOMPARE(toolBars.size(), 10);
    for (const QCheckBox *box : toolBars)
        QVERIFY2(box->isChecked(), qPrintable(box->objectName()));
    QVERIFY(child<QRadioButton>(page, "mediumButtonSizeRB")->isChecked());
    QVERIFY(child<QCheckBox>(page, "textEditAutoBulletListCB")->isChecked());
    QVERIFY(child<QRadioButton>(page, "textEditToolBarsAtTopRB")->isChecked());
    QVERIFY(!child<QCheckBox>(page, "textEditUseMenuBarCheckBox")->isChecked());
}

void tst_TextEditOptions::spinBoxesKeepTheirRange_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("expected");

    // 50 can be typed as the start of a longer number but is below the minimum of 100. On Return
    // the box drops it and goes back to its previous value, the default 600.
    QTest::newRow("below 100") << QStringLiteral("50") << 600;
    // The fourth digit would pass 5000 and is refused.
    QTest::newRow("above 5000") << QStringLiteral("7777") << 777;
    QTest::newRow("inside") << QStringLiteral("1200") << 1200;
}

void tst_TextEditOptions::spinBoxesKeepTheirRange()
{
    QFETCH(QString, typed);
    QFETCH(int, expected);

    TextEditOptionsDialog *page = makePage();
    QSpinBox *width = child<QSpinBox>(page, "initialTextEditWidthSpinBox");
    QCOMPARE(width->minimum(), 100);
    QCOMPARE(width->maximum(), 5000);
    QCOMPARE(width->singleStep(), 10);
    page->show();
    width->setFocus();
    // The typed digits must replace the 600 already in the field; without the selection they would
    // be added to it.
    width->selectAll();
    QTest::keyClicks(width, typed);
    QTest::keyClick(width, Qt::Key_Return);
    width->clearFocus();
    QCOMPARE(width->value(), expected);
}

void tst_TextEditOptions::factoryContributesThePage()
{
    TextEditOptionsSubDialogFactory *factory = TextEditOptionsSubDialogFactory::instance();
    QCOMPARE(TextEditOptionsSubDialogFactory::instance(), factory);
    QVERIFY(Orvan::OrvanUtil::SettingsSubDialogFactory::factories(true).contains(factory));
    QCOMPARE(factory->title(), QStringLiteral("Text Editor"));
    QCOMPARE(factory->pageNumber(), 18);
    QVERIFY(factory->isOptionsPage());
    QVERIFY(factory->isEnabled());

    // A container of its own over the store: registers the options with their defaults.
    QScopedPointer<Orvan::UIUtil::SettingsContainer> container(
        factory->createSettingsContainer(AppEnv::instance(), nullptr));
    auto *own = dynamic_cast<TextEditSettingsContainer *>(container.data());
    QVERIFY(own);
    // A fixed number, so registering another option in the container means changing it here.
    QCOMPARE(container->variableNames(false).size(), 16);

    // A page keeps only a container of its own class.
    TextEditOptionsDialog *page = makePage();
    QCOMPARE(page->widget(), page);
    QCOMPARE(page->helpPage(), QStringLiteral("TextEdit_options.html"));
    QCOMPARE(page->settingsFlags(), 0);
    QCOMPARE(page->windowTitle(), QStringLiteral("TextEdit Options"));
    page->setSettingsContainer(nullptr);
    child<QRadioButton>(page, "largeButtonSizeRB")->setChecked(true);
    page->apply();
    // The page had lost its container when it was applied, so the ticked large button must not
    // reach the environment: the size stays at the default 24 instead of 32.
    QCOMPARE(options()->buttonSize(), 24);
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
TW_TEST_MAIN(tst_TextEditOptions)
#include "tst_texteditoptions.moc"
