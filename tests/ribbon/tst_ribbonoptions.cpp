// The unlisted "Ribbon" options page: its factory keeps it out of the Options dialog, and its
// layout tree edits as a person clicks its buttons, storing nothing.

#include "app/docwindow/DocWindow.h"
#include "framework/app/AppEnv.h"
#include "framework/options/RibbonOptionsSettingsContainer.h"
#include "framework/pages/SettingsPageFactoryTable.h"
#include "framework/settings/SettingsVariableContainerSingleton.h"
#include "ribbon/options/RibbonOptionsDialog.h"
#include "ribbon/options/RibbonOptionsSubDialogFactory.h"
#include "ribbon/settings/SettingsDialog.h"
#include "ribbon/settings/SettingsUIManager.h"
#include "tests/ribbon/SettingsFixture.h"
#include "tests/support/TestRegistry.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using Orvan::DocWindowMan::DocWindow;
using Orvan::RibbonOptionsUI::RibbonOptionsDialog;
using Orvan::RibbonOptionsUI::RibbonOptionsSubDialogFactory;
using TestSupport::SettingsWindowFixture;

namespace {

QStringList topLevelTexts(QTreeWidget *tree)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts.append(tree->topLevelItem(i)->text(0));
    return texts;
}

// A part of the page's form, by its object name.
template <class Part>
Part *part(QWidget *page, const char *name)
{
    return page->findChild<Part *>(QLatin1String(name));
}

QPushButton *button(QWidget *page, const char *name)
{
    return part<QPushButton>(page, name);
}

// Clicks the item's row, as a person selects it.
void clickItem(QTreeWidget *tree, QTreeWidgetItem *item)
{
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(item).center());
}

} // namespace

class tst_RibbonOptions : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void factoryStaysUnavailable();
    void optionsDialogNeverListsThePage();
    void newTabAndSectionFollowTheSelection();
    void upAndDownStopAtTheEnds();
    void removeTakesTabsWithTheirSections();

private:
    // A page as createPage makes it, shown.
    RibbonOptionsDialog *makePage();
    std::unique_ptr<QWidget> m_host;
};

void tst_RibbonOptions::cleanup()
{
    m_host.reset();
    delete RibbonOptionsSubDialogFactory::instance();
}

RibbonOptionsDialog *tst_RibbonOptions::makePage()
{
    m_host = std::make_unique<QWidget>();
    RibbonOptionsSubDialogFactory *factory = RibbonOptionsSubDialogFactory::instance();
    auto *page = dynamic_cast<RibbonOptionsDialog *>(factory->createPage(nullptr, nullptr, m_host.get()));
    m_host->resize(600, 400);
    page->resize(600, 400);
    m_host->show();
    return page;
}

void tst_RibbonOptions::factoryStaysUnavailable()
{
    RibbonOptionsSubDialogFactory *factory = RibbonOptionsSubDialogFactory::instance();
    QCOMPARE(factory->title(), QStringLiteral("Ribbon"));
    QVERIFY(!factory->isEnabled());
    QCOMPARE(factory->pageNumber(), 13);
    QVERIFY(factory->isOptionsPage());
    // A second request keeps the first factory.
    QCOMPARE(RibbonOptionsSubDialogFactory::instance(), factory);

    // Its container declares nothing, so nothing of the ribbon is ever stored.
    auto *store = Orvan::UIUtil::SettingsVariableContainerSingleton::instance();
    Orvan::UIUtil::VariableTable table;
    std::unique_ptr<Orvan::UIUtil::SettingsContainer> container(factory->createSettingsContainer(store, &table));
    QVERIFY(dynamic_cast<Orvan::RibbonOptionsUI::RibbonOptionsSettingsContainer *>(container.get()));
    QVERIFY(table.isEmpty());

    // The page keeps only a container of its own kind; applying asks for no restart.
    RibbonOptionsDialog *page = makePage();
    QVERIFY(!page->settingsContainer());
    page->setSettingsContainer(container.get());
    QCOMPARE(page->settingsContainer(), container.get());
    page->setRequiresCloseDown(true);
    page->apply();
    QVERIFY(!page->requiresCloseDown());
    QVERIFY(page->canShow());
}

void tst_RibbonOptions::optionsDialogNeverListsThePage()
{
    SettingsWindowFixture fixture;
    // The program's own ribbon factory in place of the stand-in.
    RibbonOptionsSubDialogFactory::registerKind();
    DocWindow *window = fixture.openWindow();
    QVERIFY(RibbonOptionsSubDialogFactory::instance());
    SettingsWindowFixture::settingsOf(window)->widgets()->optionsAction->trigger();
    Orvan::SettingsUI::SettingsDialog *dialog = SettingsWindowFixture::settingsOf(window)->dialog();
    QVERIFY(dialog);
    const QStringList titles = SettingsWindowFixture::buttonTitles(dialog);
    QVERIFY(titles.contains(QStringLiteral("General Program")));
    QVERIFY(!titles.contains(QStringLiteral("Ribbon")));
    // Opening it by its number shows another page.
    dialog->reject();
    QTRY_VERIFY(!SettingsWindowFixture::settingsOf(window)->dialog());
    dialog = SettingsWindowFixture::launch(window, 13, true);
    QVERIFY(dialog);
    QVERIFY(!dialog->findChild<RibbonOptionsDialog *>());
    dialog->reject();
}

void tst_RibbonOptions::newTabAndSectionFollowTheSelection()
{
    RibbonOptionsDialog *page = makePage();
    QTreeWidget *tree = part<QTreeWidget>(page, "ribbonStructureTW");
    QCOMPARE(tree->headerItem()->text(0), QStringLiteral("1"));

    // Nothing selected: New Section does nothing, New Tab appends one tab.
    QTest::mouseClick(button(page, "newSectionPB"), Qt::LeftButton);
    QCOMPARE(tree->topLevelItemCount(), 0);
    QTest::mouseClick(button(page, "newTabPB"), Qt::LeftButton);
    QCOMPARE(topLevelTexts(tree), QStringList({"New Tab"}));
    QCOMPARE(page->itemKind(tree->topLevelItem(0)), int(RibbonOptionsDialog::TabItem));

    tree->topLevelItem(0)->setText(0, QStringLiteral("Home"));
    QTest::mouseClick(button(page, "newTabPB"), Qt::LeftButton);
    tree->topLevelItem(1)->setText(0, QStringLiteral("View"));

    // A section goes at the end of the selected tab, which opens.
    clickItem(tree, tree->topLevelItem(0));
    QTest::mouseClick(button(page, "newSectionPB"), Qt::LeftButton);
    QTreeWidgetItem *home = tree->topLevelItem(0);
    QCOMPARE(home->childCount(), 1);
    QCOMPARE(home->child(0)->text(0), QStringLiteral("New Section"));
    QCOMPARE(page->itemKind(home->child(0)), int(RibbonOptionsDialog::SectionItem));
    QVERIFY(home->isExpanded());

    // With the section current, a new tab lands right after the section's tab.
    clickItem(tree, home->child(0));
    QTest::mouseClick(button(page, "newTabPB"), Qt::LeftButton);
    QCOMPARE(topLevelTexts(tree), QStringList({"Home", "New Tab", "View"}));
}

void tst_RibbonOptions::upAndDownStopAtTheEnds()
{
    RibbonOptionsDialog *page = makePage();
    QTreeWidget *tree = part<QTreeWidget>(page, "ribbonStructureTW");
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(button(page, "newTabPB"), Qt::LeftButton);
    for (int i = 0; i < 3; ++i)
        tree->topLevelItem(i)->setText(0, QStringLiteral("T%1").arg(i));

    clickItem(tree, tree->topLevelItem(0));
    QTest::mouseClick(button(page, "upPB"), Qt::LeftButton);
    QCOMPARE(topLevelTexts(tree), QStringList({"T0", "T1", "T2"}));
    QTest::mouseClick(button(page, "downPB"), Qt::LeftButton);
    QCOMPARE(topLevelTexts(tree), QStringList({"T1", "T0", "T2"}));
    // The moved tab stays the one selected and current.
    QCOMPARE(tree->currentItem()->text(0), QStringLiteral("T0"));
    QCOMPARE(tree->selectedItems().size(), 1);
    QTest::mouseClick(button(page, "downPB"), Qt::LeftButton);
    QTest::mouseClick(button(page, "downPB"), Qt::LeftButton);
    QCOMPARE(topLevelTexts(tree), QStringList({"T1", "T2", "T0"}));

    // Sections move among their siblings only.
    clickItem(tree, tree->topLevelItem(2));
    QTest::mouseClick(button(page, "newSectionPB"), Qt::LeftButton);
    QTest::mouseClick(button(page, "newSectionPB"), Qt::LeftButton);
    QTreeWidgetItem *t0 = tree->topLevelItem(2);
    t0->child(0)->setText(0, QStringLiteral("S0"));
    t0->child(1)->setText(0, QStringLiteral("S1"));
    clickItem(tree, t0->child(1));
    QTest::mouseClick(button(page, "upPB"), Qt::LeftButton);
    QCOMPARE(t0->child(0)->text(0), QStringLiteral("S1"));
    QTest::mouseClick(button(page, "upPB"), Qt::LeftButton);
    QCOMPARE(t0->child(0)->text(0), QStringLiteral("S1"));
    QCOMPARE(tree->topLevelItemCount(), 3);
}

void tst_RibbonOptions::removeTakesTabsWithTheirSections()
{
    RibbonOptionsDialog *page = makePage();
    QTreeWidget *tree = part<QTreeWidget>(page, "ribbonStructureTW");
    QTest::mouseClick(button(page, "newTabPB"), Qt::LeftButton);
    QTest::mouseClick(button(page, "newTabPB"), Qt::LeftButton);
    clickItem(tree, tree->topLevelItem(0));
    QTest::mouseClick(button(page, "newSectionPB"), Qt::LeftButton);
    QTest::mouseClick(button(page, "newSectionPB"), Qt::LeftButton);

    // A section leaves its tab.
    clickItem(tree, tree->topLevelItem(0)->child(0));
    QTest::mouseClick(button(page, "removePB"), Qt::LeftButton);
    QCOMPARE(tree->topLevelItem(0)->childCount(), 1);

    // A tab goes with its sections.
    clickItem(tree, tree->topLevelItem(0));
    QTest::mouseClick(button(page, "removePB"), Qt::LeftButton);
    QCOMPARE(tree->topLevelItemCount(), 1);
    QCOMPARE(tree->topLevelItem(0)->childCount(), 0);

    // The empty command list: Add >> changes nothing.
    clickItem(tree, tree->topLevelItem(0));
    QTest::mouseClick(button(page, "addPB"), Qt::LeftButton);
    QCOMPARE(tree->topLevelItem(0)->childCount(), 0);
    QCOMPARE(part<QListWidget>(page, "allUiWidgetsTW")->count(), 0);
}

TW_TEST_MAIN(tst_RibbonOptions)
#include "tst_ribbonoptions.moc"
