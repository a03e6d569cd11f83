/*
 * Builds ribbons from page, group and item tables and checks which pages, groups and controls come
 * out, and which of them show. BuilderBench holds a bar, a command registry and the content record
 * that the builder fills. A test registers its commands first, then builds, then reads the result
 * from the content record or the bar. The bar is not shown here, so visibility is read from the
 * hidden flag of each group and from the page's own visible state. Two tests run the program's
 * real tables; the others write small tables that end in a row of nulls.
 */
#include "framework/managers/UIWidgetRegistry.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonControl.h"
#include "platform/ribbon/RibbonGalleryControl.h"
#include "platform/ribbon/RibbonGroup.h"
#include "platform/ribbon/RibbonPage.h"
#include "platform/ribbon/RibbonToolBarControl.h"
#include "ribbon/ribbon/RibbonBuilder.h"
#include "ribbon/ribbon/RibbonTables.h"
#include "tests/support/TestRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <memory>

using Orvan::OrvanBase::UIWidgetRegistry;
using Orvan::RibbonKit::RibbonBar;
using Orvan::RibbonKit::RibbonGroup;
using Orvan::RibbonMan::RibbonBuilder;
using Orvan::RibbonMan::RibbonContent;
using Orvan::RibbonMan::RibbonGroupDef;
using Orvan::RibbonMan::RibbonItemDef;
using Orvan::RibbonMan::RibbonPageDef;

namespace {

// One page with two groups: "reached", which the item rows name, and "unreached".
const RibbonPageDef kBuilderPages[] = {{"page", "&Page", false}, {nullptr, nullptr, false}};

// The members are destroyed in reverse order: content, then registry, then the bar, which deletes
// the actions parented to it. Anything registered with the bar as parent therefore outlives the
// registry.
struct BuilderBench
{
    BuilderBench() { bar.resize(900, 150); }

    // The key is what an item row names to reach the object, and it is passed twice, the second
    // time as another of the entry's texts. The remaining texts and the shortcut stay empty.
    void add(int kind, QObject *object, const QString &key)
    {
        registry.add(kind, object, QString(), key, key, QString(), QString(), QKeySequence());
    }
    // The action's text equals its key, so a test can compare the texts found on a control
    // directly with the keys in its table. The bar owns the action.
    QAction *addAction(const QString &key, int kind = UIWidgetRegistry::ActionKind)
    {
        auto *action = new QAction(key, &bar);
        add(kind, action, key);
        return action;
    }
    // The builder is a temporary that is gone when the statement ends, so what a test inspects
    // afterwards has to come from bar and content. Commands must be registered before this call to
    // be found by it.
    void build(const RibbonGroupDef *groups, const RibbonItemDef *items, const RibbonPageDef *pages = kBuilderPages)
    {
        RibbonBuilder(&bar, &registry, &content).build(pages, groups, items);
    }
    // A key that has no group gives null, and the lookup adds nothing to the map, so a later count
    // of the groups stays right.
    RibbonGroup *group(const char *key) const { return content.groups.value(QLatin1String(key)).data(); }

    RibbonBar bar;
    UIWidgetRegistry registry;
    RibbonContent content;
};

// Reads the titles by index, so the list has the page's own order and a wrong order fails the
// comparison as surely as a missing group. The page must not be null.
QStringList builderGroupTitles(Orvan::RibbonKit::RibbonPage *page)
{
    QStringList titles;
    for (int i = 0; i < page->groupCount(); ++i)
        titles.append(page->group(i)->title());
    return titles;
}

// The texts keep the order of the actions. A separator, whose text is empty by default, would add
// an empty string and so show up in the comparison.
QStringList builderActionTexts(const QList<QAction *> &actions)
{
    QStringList texts;
    for (QAction *action : actions)
        texts.append(action->text());
    return texts;
}

} // namespace

// Each test makes its own BuilderBench, so no command or group carries over between tests or data
// rows. A slot ending in _data supplies the rows for the slot of the same name without that
// ending.
class tst_RibbonBuilder : public QObject
{
    Q_OBJECT
private slots:
    void emptyRegistryHidesEveryGroupAndPage();
    void pagesReadTheirGroupsInTableOrder_data();
    void pagesReadTheirGroupsInTableOrder();
    void plainRowShowsItsGroupOnlyWithACommand_data();
    void plainRowShowsItsGroupOnlyWithACommand();
    void pageShowsWhileOneOfItsGroupsHasACommand();
    void launcherNeedsALivePlainAction_data();
    void launcherNeedsALivePlainAction();
    void itemListPartsInOrder_data();
    void itemListPartsInOrder();
    void menuRowNeedsItsLeadCommand();
    void rowsOfMissingPagesAndGroupsAreSkipped();
    void galleryControlJoinsItsGroup();
    void widgetNamedTwiceGetsAMirrorTheSecondTime();
};

// Without a single command the ribbon lays out every page and group, and shows none of them.
void tst_RibbonBuilder::emptyRegistryHidesEveryGroupAndPage()
{
    // Nothing is registered on this bench, so each command that the real tables name is looked up
    // in vain.
    BuilderBench bench;
    bench.build(Orvan::RibbonMan::ribbonGroups(), Orvan::RibbonMan::ribbonItems(), Orvan::RibbonMan::ribbonPages());
    QCOMPARE(bench.bar.pageCount(), 14);
    QCOMPARE(bench.content.groups.size(), 36);
    for (auto it = bench.content.groups.cbegin(); it != bench.content.groups.cend(); ++it) {
        // The map's values are checked for null first, since the following checks call through
        // them.
        QVERIFY2(it.value(), qPrintable(it.key()));
        QVERIFY2(it.value()->isHidden(), qPrintable(it.key()));
        QCOMPARE(it.value()->titleElideMode(), Qt::ElideNone);
        // Only the tool-bar rows leave something: their control, empty and taking no room.
        for (int i = 0; i < it.value()->controlCount(); ++i) {
            Orvan::RibbonKit::RibbonControl *control = it.value()->controlByIndex(i);
            QVERIFY(qobject_cast<Orvan::RibbonKit::RibbonToolBarControl *>(control));
            QCOMPARE(control->sizeHint().width(), 0);
        }
    }
    // The seven contextual pages start hidden, tinted and titled with their caption.
    int contextual = 0;
    // Every page must be invisible here, contextual or not; the colour and caption checks then
    // apply to the contextual ones alone.
    for (Orvan::RibbonKit::RibbonPage *page : bench.bar.pages()) {
        QVERIFY2(!page->isPageVisible(), qPrintable(page->title()));
        if (!page->isContextual())
            continue;
        ++contextual;
        QCOMPARE(page->contextColor(), 3);
        QCOMPARE(page->contextTitle(), page->title());
    }
    QCOMPARE(contextual, 7);
    // The "toc" page is created although no group belongs to it: a page row is enough to make a
    // page.
    QCOMPARE(bench.content.pages.value(QStringLiteral("toc"))->groupCount(), 0);
}

// The titles are compared with their '&' marks in place, so "C&lipboard" on the ideamap page and
// "Clipboard" on the text page are different strings. Moving a mark in the tables breaks a row
// here.
void tst_RibbonBuilder::pagesReadTheirGroupsInTableOrder_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("groups");
    QTest::newRow("ideamap") << "ideamap" << QStringList({"C&lipboard", "&Edit", "Map", "Layout"});
    QTest::newRow("style") << "style" << QStringList({"Font", "Idea Color", "Idea Shape", "Link Settings"});
    QTest::newRow("view") << "view" << QStringList({"Zoom", "3D View", "View", "Windows"});
    QTest::newRow("tools") << "tools"
                           << QStringList({"Tools", "Clipart", "Presenter", "Narrator", "Camera", "Utility", "Zotero",
                                           "Paint Idea"});
    QTest::newRow("help") << "help" << QStringList({"Help", "Support"});
    QTest::newRow("text") << "text" << QStringList({"Clipboard", "Font", "Paragraph", "Spelling", "Tools"});
}

void tst_RibbonBuilder::pagesReadTheirGroupsInTableOrder()
{
    QFETCH(QString, page);
    QFETCH(QStringList, groups);
    BuilderBench bench;
    bench.build(Orvan::RibbonMan::ribbonGroups(), Orvan::RibbonMan::ribbonItems(), Orvan::RibbonMan::ribbonPages());
    // The page is looked up by its key, not its title, and used at once, so a row must name a key
    // that the real page table has.
    QCOMPARE(builderGroupTitles(bench.content.pages.value(page)), groups);
}

// The controls column is the number expected in the group "reached", and 0 also means that the
// group is hidden. Kind 0 stands for a key that was never registered. Being registered is not
// enough: a tool-button menu, a spin box and a colour action leave a plain row empty.
void tst_RibbonBuilder::plainRowShowsItsGroupOnlyWithACommand_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("controls");
    QTest::newRow("17 idea-status button, placed where a tool bar would") << int(UIWidgetRegistry::SelectionMenuKind) << 1;
    QTest::newRow("18 tool-button menu") << int(UIWidgetRegistry::ToolButtonMenuKind) << 0;
    QTest::newRow("19 spin box") << int(UIWidgetRegistry::ControlWidgetKind) << 0;
    QTest::newRow("14 colour action") << int(UIWidgetRegistry::ColorActionKind) << 0;
    QTest::newRow("never registered") << 0 << 0;
    QTest::newRow("1 action") << int(UIWidgetRegistry::ActionKind) << 1;
    QTest::newRow("7 format action") << int(UIWidgetRegistry::FormatActionKind) << 1;
    QTest::newRow("13 toggle action") << int(UIWidgetRegistry::ToggleActionKind) << 1;
    QTest::newRow("3 menu, as a drop-down button") << int(UIWidgetRegistry::MenuKind) << 1;
}

void tst_RibbonBuilder::plainRowShowsItsGroupOnlyWithACommand()
{
    QFETCH(int, kind);
    QFETCH(int, controls);
    BuilderBench bench;
    QObject *object = nullptr;
    // The object's class has to fit the kind it is registered under, as the builder is handed only
    // a QObject and a kind.
    if (kind == UIWidgetRegistry::SelectionMenuKind || kind == UIWidgetRegistry::ToolButtonMenuKind)
        object = new QToolButton(&bench.bar);
    else if (kind == UIWidgetRegistry::ControlWidgetKind)
        object = new QSpinBox(&bench.bar);
    else if (kind == UIWidgetRegistry::MenuKind)
        object = new QMenu(&bench.bar);
    else if (kind != 0)
        object = new QAction(QStringLiteral("Command"), &bench.bar);
    // With kind 0 the object is still null and nothing is registered, so the item row below names
    // an unknown key.
    if (object)
        bench.add(kind, object, QStringLiteral("command"));

    // No item row names "unreached", so it must stay hidden in each data row, even when its
    // neighbour on the same page shows.
    const RibbonGroupDef groups[] = {{"page", "reached", "Reached", nullptr},
                                     {"page", "unreached", "Unreached", nullptr},
                                     {nullptr, nullptr, nullptr, nullptr}};
    const RibbonItemDef items[] = {{"command", "reached", false}, {nullptr, nullptr, false}};
    bench.build(groups, items);

    QCOMPARE(bench.group("reached")->controlCount(), controls);
    QCOMPARE(bench.group("reached")->isHidden(), controls == 0);
    QVERIFY(bench.group("unreached")->isHidden());
}

// Three pages cover the cases: one group filled and one not, nothing but unknown commands, and a
// contextual page that does have a command.
void tst_RibbonBuilder::pageShowsWhileOneOfItsGroupsHasACommand()
{
    BuilderBench bench;
    bench.addAction(QStringLiteral("a"));
    const RibbonPageDef pages[] = {{"full", "&Full", false},
                                   {"empty", "&Empty", false},
                                   {"context", "Context", true},
                                   {nullptr, nullptr, false}};
    // The group "tocome" also names a launcher that nobody registered, so neither that nor its two
    // item rows may bring the "empty" page into view.
    const RibbonGroupDef groups[] = {{"full", "commands", "Commands", nullptr},
                                     {"full", "nothing", "Nothing", nullptr},
                                     {"empty", "tocome", "To Come", "nobody"},
                                     {"context", "contextual", "Contextual", nullptr},
                                     {nullptr, nullptr, nullptr, nullptr}};
    // The command "a" is placed in two groups at once, and both must show. "nobody" is tried as a
    // plain row and inside a tool bar.
    const RibbonItemDef items[] = {{"a", "commands", true},     {"nobody", "nothing", true},
                                   {"nobody", "tocome", true},  {"toolbar;nobody", "tocome", false},
                                   {"a", "contextual", true},   {nullptr, nullptr, false}};
    bench.build(groups, items, pages);

    QVERIFY(bench.content.pages.value(QStringLiteral("full"))->isPageVisible());
    QVERIFY(!bench.group("commands")->isHidden());
    QVERIFY(bench.group("nothing")->isHidden());
    QVERIFY(!bench.content.pages.value(QStringLiteral("empty"))->isPageVisible());
    QVERIFY(bench.group("tocome")->isHidden());
    // A contextual page waits for its request, commands or not.
    QVERIFY(!bench.content.pages.value(QStringLiteral("context"))->isPageVisible());
    // A group's hidden flag is its own: it stays clear here although the page around it is not
    // visible.
    QVERIFY(!bench.group("contextual")->isHidden());
}

void tst_RibbonBuilder::launcherNeedsALivePlainAction_data()
{
    // The number is an index into the keys array of the test below, not a registry kind.
    QTest::addColumn<int>("launcher");
    QTest::addColumn<bool>("shown");
    // 0 null, 1 empty, 2 never registered, 3 a plain action, 4 a format action, 5 an action
    // deleted since it was registered.
    QTest::newRow("null") << 0 << false;
    QTest::newRow("empty") << 1 << false;
    QTest::newRow("never registered") << 2 << false;
    QTest::newRow("plain action") << 3 << true;
    QTest::newRow("format action") << 4 << false;
    QTest::newRow("deleted action") << 5 << false;
}

void tst_RibbonBuilder::launcherNeedsALivePlainAction()
{
    QFETCH(int, launcher);
    QFETCH(bool, shown);
    BuilderBench bench;
    QAction *action = nullptr;
    if (launcher == 3 || launcher == 5)
        action = bench.addAction(QStringLiteral("settings"));
    else if (launcher == 4)
        action = bench.addAction(QStringLiteral("settings"), UIWidgetRegistry::FormatActionKind);
    // The action is deleted after it was registered and before the build, so the registry's entry
    // for "settings" refers to an object that is gone. The local pointer is cleared so that it
    // doesn't dangle.
    if (launcher == 5) {
        delete action;
        action = nullptr;
    }
    // Cases 3, 4 and 5 use the same key and differ in what stands behind it: a plain action, a
    // format action, or a deleted one.
    const char *keys[] = {nullptr, "", "nobody", "settings", "settings", "settings"};
    // Two groups share the launcher, as the style groups do.
    const RibbonGroupDef groups[] = {{"page", "first", "First", keys[launcher]},
                                     {"page", "second", "Second", keys[launcher]},
                                     {nullptr, nullptr, nullptr, nullptr}};
    // No item table is passed at all. The builder has to accept null here, and a launcher has to
    // work in a group without controls.
    bench.build(groups, nullptr);

    for (const char *key : {"first", "second"}) {
        RibbonGroup *group = bench.group(key);
        QCOMPARE(group->isOptionButtonVisible(), shown);
        // When the button is not shown, its action is not checked. When it is, both groups must
        // hold the very same action.
        if (shown)
            QCOMPARE(group->optionButtonAction(), action);
    }
}

void tst_RibbonBuilder::itemListPartsInOrder_data()
{
    QTest::addColumn<QString>("itemList");
    QTest::addColumn<QStringList>("shown");
    // The first part gives the form and the rest name commands. Of a, an empty part, nobody, b,
    // separator and c, three are registered, so the buttons are a, b and c; the separator adds no
    // tool button.
    QTest::newRow("tool bar skips empty and unknown parts") << "toolbar;a;;nobody;b;separator;c"
                                                            << QStringList({"a", "b", "c"});
    // A tool bar takes the colour action and drops the toggle action, the reverse of what a plain
    // row does with these two kinds.
    QTest::newRow("tool bar takes format and colour actions") << "toolbar;format;colour;toggle"
                                                              << QStringList({"format", "colour"});
    // The part after the form is the lead, which becomes the button itself; the entries begin with
    // the part after that.
    QTest::newRow("menu skips empty parts") << "menu;lead;a;;b" << QStringList({"a", "b"});
    QTest::newRow("menu's lead is no entry of it") << "menu;lead;c" << QStringList({"c"});
    // Both commands exist, so it is the unknown form alone that leaves the group empty.
    QTest::newRow("unknown form") << "strip;a;b" << QStringList();
}

void tst_RibbonBuilder::itemListPartsInOrder()
{
    QFETCH(QString, itemList);
    QFETCH(QStringList, shown);
    BuilderBench bench;
    for (const char *key : {"a", "b", "c", "lead"})
        bench.addAction(QLatin1String(key));
    bench.addAction(QStringLiteral("format"), UIWidgetRegistry::FormatActionKind);
    bench.addAction(QStringLiteral("colour"), UIWidgetRegistry::ColorActionKind);
    bench.addAction(QStringLiteral("toggle"), UIWidgetRegistry::ToggleActionKind);
    // The item row keeps a bare pointer into this byte array, so the array must be a named local
    // that lives until the build is done.
    const QByteArray key = itemList.toLatin1();
    const RibbonGroupDef groups[] = {{"page", "group", "Group", nullptr}, {nullptr, nullptr, nullptr, nullptr}};
    const RibbonItemDef items[] = {{key.constData(), "group", true}, {nullptr, nullptr, false}};
    bench.build(groups, items);

    RibbonGroup *group = bench.group("group");
    QCOMPARE(group->isHidden(), shown.isEmpty());
    // An empty expectation means no control was made, so the test must stop before it asks for the
    // control at index 0.
    if (shown.isEmpty()) {
        QCOMPARE(group->controlCount(), 0);
        return;
    }
    QCOMPARE(group->controlCount(), 1);
    Orvan::RibbonKit::RibbonControl *control = group->controlByIndex(0);
    QStringList texts;
    // The class of the control tells the two forms apart: a tool bar has a button for each
    // command, a menu has one button whose default action carries the menu.
    if (auto *toolBar = qobject_cast<Orvan::RibbonKit::RibbonToolBarControl *>(control)) {
        for (QToolButton *button : toolBar->findChildren<QToolButton *>())
            texts.append(button->defaultAction()->text());
    } else {
        QMenu *menu = control->defaultAction()->menu();
        QVERIFY(menu);
        QCOMPARE(control->defaultAction()->text(), QStringLiteral("lead"));
        texts = builderActionTexts(menu->actions());
        // The menu button shows its label with the small image in the group's first three stages.
        for (int stage = 0; stage < 3; ++stage) {
            auto *definition = control->sizeDefinition(Orvan::RibbonKit::RibbonControlSizeDefinition::GroupSize(stage));
            QCOMPARE(definition->imageSize(), Orvan::RibbonKit::RibbonControlSizeDefinition::ImageSmall);
            QVERIFY(definition->isLabelVisible());
        }
    }
    QCOMPARE(texts, shown);
}

// "a" is registered, so each row fails through its lead alone: an empty one, an unknown one and a
// format action. A menu without a usable lead is dropped whole, together with its valid entry.
void tst_RibbonBuilder::menuRowNeedsItsLeadCommand()
{
    BuilderBench bench;
    bench.addAction(QStringLiteral("a"));
    bench.addAction(QStringLiteral("formatlead"), UIWidgetRegistry::FormatActionKind);
    const RibbonGroupDef groups[] = {{"page", "group", "Group", nullptr}, {nullptr, nullptr, nullptr, nullptr}};
    const RibbonItemDef items[] = {{"menu;;a", "group", false},
                                   {"menu;nobody;a", "group", false},
                                   {"menu;formatlead;a", "group", false},
                                   {nullptr, nullptr, false}};
    bench.build(groups, items);
    QCOMPARE(bench.group("group")->controlCount(), 0);
    QVERIFY(bench.group("group")->isHidden());
}

void tst_RibbonBuilder::rowsOfMissingPagesAndGroupsAreSkipped()
{
    BuilderBench bench;
    QAction *a = bench.addAction(QStringLiteral("a"));
    // kBuilderPages has no "nopage", so the first group has nowhere to go, and the item row that
    // names it must be passed over as well.
    const RibbonGroupDef groups[] = {{"nopage", "orphan", "Orphan", nullptr},
                                     {"page", "group", "Group", nullptr},
                                     {nullptr, nullptr, nullptr, nullptr}};
    const RibbonItemDef items[] = {{"a", "orphan", false}, {"a", "nogroup", false}, {"a", "group", true},
                                   {nullptr, nullptr, false}};
    bench.build(groups, items);
    QVERIFY(!bench.group("orphan"));
    // The count shows that a skipped group leaves no entry behind, not even a null one.
    QCOMPARE(bench.content.groups.size(), 1);
    RibbonGroup *group = bench.group("group");
    QCOMPARE(group->controlCount(), 1);
    // The two skipped rows named the same action first, and that must not keep it from reaching
    // the group that exists.
    QVERIFY(group->controlByAction(a));
}

void tst_RibbonBuilder::galleryControlJoinsItsGroup()
{
    BuilderBench bench;
    // The gallery starts without a parent; the build has to place this very object in the group,
    // not a copy, which the pointer comparison below checks.
    auto *gallery = new Orvan::RibbonKit::RibbonGalleryControl;
    bench.add(UIWidgetRegistry::GalleryControlKind, gallery, QStringLiteral("shapes"));
    const RibbonGroupDef groups[] = {{"page", "group", "Group", nullptr}, {nullptr, nullptr, nullptr, nullptr}};
    const RibbonItemDef items[] = {{"shapes", "group", false}, {nullptr, nullptr, false}};
    bench.build(groups, items);
    QCOMPARE(bench.group("group")->controlByIndex(0), gallery);
    QCOMPARE(gallery->parentGroup(), bench.group("group"));
}

void tst_RibbonBuilder::widgetNamedTwiceGetsAMirrorTheSecondTime()
{
    BuilderBench bench;
    auto *zoom = new QComboBox;
    zoom->addItems({"50%", "100%", "200%"});
    bench.add(UIWidgetRegistry::ComboBoxKind, zoom, QStringLiteral("zoom"));
    const RibbonGroupDef groups[] = {{"page", "first", "First", nullptr},
                                     {"page", "second", "Second", nullptr},
                                     {nullptr, nullptr, nullptr, nullptr}};
    const RibbonItemDef items[] = {{"zoom", "first", false}, {"zoom", "second", false}, {nullptr, nullptr, false}};
    bench.build(groups, items);

    QVERIFY(bench.group("first")->isAncestorOf(zoom));
    QCOMPARE(bench.content.comboMirrors.size(), 1);
    QComboBox *mirror = bench.content.comboMirrors.first();
    QVERIFY(bench.group("second")->isAncestorOf(mirror));
    // Both boxes share one model, so entries added to the original appear in the mirror without
    // copying.
    QCOMPARE(mirror->model(), zoom->model());
    // Index 2 is "200%". The selection is not part of the model, so the mirror has to be made to
    // follow it.
    zoom->setCurrentIndex(2);
    QCOMPARE(mirror->currentIndex(), 2);
}

TW_TEST_MAIN(tst_RibbonBuilder)
#include "tst_ribbonbuilder.moc"
