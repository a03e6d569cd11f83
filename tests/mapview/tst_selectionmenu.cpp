// The menu of the selected ideas and links: which entries a selection gets, in which order,
// with which check marks, and what a blocked map leaves out; and the canvas menu's offer to
// show hidden items. The frame here also offers the clipboard, link and visibility commands
// the menus look for by name, so that their entries show.

#include "core/Vec2DList.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/LinkNode.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/IdeaMapStyle.h"
#include "framework/icons/IconDatabases.h"
#include "framework/app/AppEnv.h"
#include "framework/docs/DocContainer.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "tests/mapview/MapCanvasFixture.h"
#include "tests/mapview/MenuEntries.h"
#include "tests/support/TestRegistry.h"
#include "widgets/controls/PieMenu.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <memory>

using namespace Orvan::MMView;
using Orvan::Document::IdeaNode;
using Orvan::Document::LinkNode;
using Orvan::UIUtil::PieMenu;
using Orvan::UIUtil::Vec2D;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

namespace {

// A frame with the commands of the clipboard, deleting, sizing, links and visibility that
// the menus offer once the frame has them; each call is counted by its name.
class CommandFrame : public MindmapViewImpl
{
    Q_OBJECT
public:
    using MindmapViewImpl::MindmapViewImpl;
    // Slot names in the order they ran. The slots below only write here and never call the base
    // class, so triggering an entry shows which command it is tied to without touching the map or
    // the clipboard.
    QStringList calls;
    bool pasteable = false;

    // Invokable and not virtual, so the menu code can reach it only by name through the
    // meta-object. It takes the flag and an image together: with pasteable set, null data or plain
    // text still gives false.
    Q_INVOKABLE bool canPasteOntoIdea(const QMimeData *data) const { return pasteable && data && data->hasImage(); }

public slots:
    void editCopy() override { calls << QStringLiteral("copy"); }
    void editCut() override { calls << QStringLiteral("cut"); }
    void pasteOntoIdea() override { calls << QStringLiteral("paste"); }
    void editDelete() override { calls << QStringLiteral("delete"); }
    void editExpand() override { calls << QStringLiteral("expand"); }
    void editShrink() override { calls << QStringLiteral("shrink"); }
    void insertIdeaIntoLinks() { calls << QStringLiteral("insert"); }
    void startLinkingFromSelectedIdea() override { calls << QStringLiteral("link"); }
    void startAutoLinkFromSelectedIdea() override { calls << QStringLiteral("autolink"); }
    void showAllIdeas() override { calls << QStringLiteral("showall"); }
};

} // namespace

// A test goes one way: init builds three ideas, two links and the frame; the test selects nodes,
// has the frame fill a menu for that selection, and compares the entries' texts. The map, m_map,
// comes from the privately inherited fixture, and m_centre is the start of both links.
class tst_SelectionMenu : public QObject, private TestSupport::MapCanvasFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void oneIdeaWithAPictureOnTheClipboardBeginsWithTheClipboard();
    void linksFromOneIdeaOfferANewIdeaBetween_data();
    void linksFromOneIdeaOfferANewIdeaBetween();
    void blockedMapOffersNoChange();
    void titleEditingIsForExactlyOneItem_data();
    void titleEditingIsForExactlyOneItem();
    void fewConversionsStandInTheMenu();
    void tiltedCanvasOffersNoArrange();
    void curveOnlyForThreeOrFourPoints_data();
    void curveOnlyForThreeOrFourPoints();
    void statusEntriesCheckTheCommonStatus();
    void layoutOfTheLastIdeaIsChecked();
    void pieOfOneIdeaHoldsItsCommandsInOrder();
    void showAllOnlyWhileSomethingIsHidden();
    void refilledMenuKeepsNoOldSubMenus();

private:
    // Made on first use from the current document, so newMap has to run before it. Later calls
    // give the same frame until cleanup resets it, which is why pasteable, read-only mode and tilt
    // last from one menu to the next within a test.
    CommandFrame *frame()
    {
        if (!m_frame)
            m_frame = std::make_unique<CommandFrame>(nullptr, "mmview", Qt::WindowFlags(), nullptr, m_map->doc());
        return m_frame.get();
    }
    // Fills a new menu from the selection as it is now. The menu of the call before is deleted
    // here, and pointers to it, its actions or its submenus must not be used afterwards; a test
    // that changes the state asks for the menu again.
    QMenu *selectionMenu(bool ideas = true, bool links = true)
    {
        m_menu = std::make_unique<QMenu>();
        frame()->fillSelectionMenu(m_menu.get(), nullptr, ideas, links, false);
        return m_menu.get();
    }
    // Only adds to the selection. Whoever needs a different one in the same test has to deselect
    // the old nodes first.
    static void select(const QList<Orvan::Document::DrawableNode *> &nodes)
    {
        for (Orvan::Document::DrawableNode *node : nodes)
            node->setSelected(true);
    }

    std::unique_ptr<CommandFrame> m_frame;
    std::unique_ptr<QMenu> m_menu;
    // Plain pointers to nodes of the current map, set anew by init. Nothing here deletes them, and
    // after dropMap they must not be followed.
    IdeaNode *m_centre = nullptr;
    IdeaNode *m_left = nullptr;
    IdeaNode *m_right = nullptr;
    LinkNode *m_toLeft = nullptr;
    LinkNode *m_toRight = nullptr;
};

void tst_SelectionMenu::initTestCase()
{
    createShapes();
}

void tst_SelectionMenu::init()
{
    newMap();
    m_centre = m_map->idea(QStringLiteral("Centre"), Vec2D(0, 0));
    m_left = m_map->idea(QStringLiteral("Left"), Vec2D(-300, 0));
    m_right = m_map->idea(QStringLiteral("Right"), Vec2D(300, 0));
    m_toLeft = m_map->link(m_centre, m_left);
    m_toRight = m_map->link(m_centre, m_right);
    // Building the map is no edit of the test's, so the test begins with nothing to undo.
    m_map->doc()->clearUndoStack();
    // The test holds the document as a window would, so that the frame never deletes it.
    m_map->doc()->addContainerRef(Orvan::DocLib::DocContainer::WindowKey);
    Orvan::IconDB::IconDatabases::createAll(Orvan::OrvanBase::AppEnv::instance()->iconSize());
    // Attaching the document settles its selection, so the frame comes before any choice.
    frame();
}

void tst_SelectionMenu::cleanup()
{
    // Taken down against the order of making: the menu whose actions call into the frame, then the
    // frame that was given the document, then the hold on the document, and the map last.
    m_menu.reset();
    m_frame.reset();
    // The counterpart of the reference taken in init. It is let go only after the frame is gone,
    // since until then it keeps the document from being deleted with the frame.
    m_map->doc()->releaseContainerRef(Orvan::DocLib::DocContainer::WindowKey);
    dropMap();
}

void tst_SelectionMenu::oneIdeaWithAPictureOnTheClipboardBeginsWithTheClipboard()
{
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QApplication::clipboard()->setImage(picture);
    // Set before the menu is filled, because the entries are decided at filling, not when the menu
    // opens.
    frame()->pasteable = true;
    select({m_left});
    QMenu *menu = selectionMenu(true, false);
    // A "-" stands for a separator. Only the first five entries are compared, so what follows
    // Delete may change without breaking this test.
    QCOMPARE(TestSupport::menuEntryTexts(menu).mid(0, 5), QStringList({"&Copy", "C&ut", "&Paste", "-", "&Delete"}));
    TestSupport::menuEntry(menu, QStringLiteral("&Paste"))->trigger();
    // Exactly one name: the entry runs the paste command alone, and filling the menu ran none.
    QCOMPARE(frame()->calls, QStringList({"paste"}));

    // Data the idea cannot take gives no paste entry.
    frame()->pasteable = false;
    // The picture is still on the clipboard, so the flag is the only thing that differs from the
    // menu above.
    QVERIFY(!TestSupport::menuEntryTexts(selectionMenu(true, false)).contains(QStringLiteral("&Paste")));
}

void tst_SelectionMenu::linksFromOneIdeaOfferANewIdeaBetween_data()
{
    QTest::addColumn<bool>("sameStart");
    QTest::newRow("one start") << true;
    QTest::newRow("two starts") << false;
}

void tst_SelectionMenu::linksFromOneIdeaOfferANewIdeaBetween()
{
    QFETCH(bool, sameStart);
    if (sameStart) {
        select({m_toLeft, m_toRight});
    } else {
        // This link starts at the left idea, while m_toLeft starts at the centre and ends at the
        // left one. The two share an idea but not a start, and that is not enough for the offer.
        LinkNode *other = m_map->link(m_left, m_right);
        select({m_toLeft, other});
    }
    const QStringList texts = TestSupport::menuEntryTexts(selectionMenu(false, true));
    if (sameStart)
        QCOMPARE(texts.mid(0, 3), QStringList({"&Insert New Idea", "-", "&Delete"}));
    else
        QCOMPARE(texts.first(), QStringLiteral("&Delete"));
}

void tst_SelectionMenu::blockedMapOffersNoChange()
{
    select({m_centre});
    frame()->setReadOnly(true);
    QVERIFY(frame()->isEditBlocked());
    QStringList texts = TestSupport::menuEntryTexts(selectionMenu(true, false));
    // Checked first because the next line reads the first text, which an empty list does not have.
    QVERIFY(!texts.isEmpty());
    QCOMPARE(texts.first(), QStringLiteral("&Copy"));
    // The texts have to match the menu's to the letter, ampersands included. The text is also the
    // failure message, so a failing run names the entry that was offered.
    for (const char *change : {"C&ut", "&Delete", "&Layout", "Start &Linking", "E&xpand", "&Flip", "&Split Idea",
                               "&Edit Title", "Fill A&ppearance"})
        QVERIFY2(!texts.contains(QLatin1String(change)), change);

    // Nor a new idea between links, whichever menu asks.
    m_centre->setSelected(false);
    // The frame is still read-only from above. The same two links are offered a new idea in the
    // "one start" row, so the block alone makes the difference here.
    select({m_toLeft, m_toRight});
    texts = TestSupport::menuEntryTexts(selectionMenu(false, true));
    QVERIFY(!texts.contains(QStringLiteral("&Insert New Idea")));
    QVERIFY(!texts.contains(QStringLiteral("&Delete")));
}

void tst_SelectionMenu::titleEditingIsForExactlyOneItem_data()
{
    QTest::addColumn<int>("ideas");
    QTest::addColumn<int>("links");
    QTest::addColumn<bool>("offered");
    QTest::newRow("one idea") << 1 << 0 << true;
    QTest::newRow("two ideas") << 2 << 0 << false;
    QTest::newRow("one link") << 0 << 1 << true;
    QTest::newRow("an idea and a link") << 1 << 1 << false;
}

void tst_SelectionMenu::titleEditingIsForExactlyOneItem()
{
    QFETCH(int, ideas);
    QFETCH(int, links);
    QFETCH(bool, offered);
    const QList<IdeaNode *> allIdeas = {m_left, m_right};
    // At most two, the size of allIdeas; links is read as yes or no.
    for (int i = 0; i < ideas; ++i)
        allIdeas.at(i)->setSelected(true);
    if (links)
        m_toLeft->setSelected(true);
    QCOMPARE(TestSupport::menuEntryTexts(selectionMenu()).contains(QStringLiteral("&Edit Title")), offered);
}

void tst_SelectionMenu::fewConversionsStandInTheMenu()
{
    // An image idea converts to a text idea only: one direct entry that carries the kind.
    IdeaNode *image = m_map->idea(QStringLiteral("Picture"), Vec2D(0, 300), Kinds::Image);
    select({image});
    QMenu *menu = selectionMenu(true, false);
    QVERIFY(!TestSupport::subMenuOf(menu, QStringLiteral("C&onvert to")));
    // The entry's text is built from the kind's display name, so renaming the kind does not break
    // the lookup.
    QAction *convert = TestSupport::menuEntry(menu, QStringLiteral("C&onvert to %1").arg(Kinds::displayName(Kinds::Text)));
    QVERIFY(convert);
    // The kind travels in the action's data as a number. An action without data reads as 0 in the
    // loop below.
    QCOMPARE(convert->data().toInt(), int(Kinds::Text));
    for (QAction *action : menu->actions())
        QVERIFY(action->data().toInt() != int(Kinds::Image));
}

void tst_SelectionMenu::statusEntriesCheckTheCommonStatus()
{
    m_left->setStatus(1);
    m_right->setStatus(1);
    select({m_left, m_right});
    QMenu *status = TestSupport::subMenuOf(selectionMenu(true, false), QStringLiteral("Set S&tatus"));
    QVERIFY2(status, "the map style's markers are in the marker database");
    // Makes sure there is an entry at index 1 before it is read.
    QVERIFY(status->actions().size() > 1);
    QVERIFY(status->actions().at(1)->isChecked());
    // Now the ideas have status 1 and status 0. With nothing in common no entry is checked, the
    // one for status 0 included.
    m_right->setStatus(0);
    status = TestSupport::subMenuOf(selectionMenu(true, false), QStringLiteral("Set S&tatus"));
    for (QAction *action : status->actions())
        QVERIFY(!action->isChecked());
}

void tst_SelectionMenu::tiltedCanvasOffersNoArrange()
{
    select({m_left});
    QMenu *arrange = TestSupport::subMenuOf(selectionMenu(true, false), QStringLiteral("&Arrange"));
    QVERIFY(arrange);
    QCOMPARE(TestSupport::menuEntryTexts(arrange), QStringList({"Move To &Front", "Move To &Back"}));
    frame()->canvas()->setTilt(-3000);
    // The menu is filled again after the tilt, and the whole submenu is gone, not just its two
    // entries.
    QVERIFY(!TestSupport::subMenuOf(selectionMenu(true, false), QStringLiteral("&Arrange")));
}

void tst_SelectionMenu::curveOnlyForThreeOrFourPoints_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("curve");
    QTest::newRow("straight") << 2 << false;
    QTest::newRow("three points") << 3 << true;
    QTest::newRow("four points") << 4 << true;
    QTest::newRow("five points") << 5 << false;
}

void tst_SelectionMenu::curveOnlyForThreeOrFourPoints()
{
    QFETCH(int, points);
    QFETCH(bool, curve);
    Orvan::UIUtil::Vec2DList list;
    // A zigzag running evenly from 0 to 1 in y. Three points give (0, 0), (0.2, 0.5), (0, 1); four
    // end at (0.2, 1). The division needs at least two points, the fewest in the rows.
    for (int i = 0; i < points; ++i)
        list.append(Vec2D(i % 2 ? 0.2 : 0.0, double(i) / (points - 1)));
    m_toLeft->setPoints(list);
    // Makes sure the link kept as many points as the row names, or the row would test another
    // case.
    QCOMPARE(m_toLeft->points().count(), points);
    select({m_toLeft});
    const QStringList texts = TestSupport::menuEntryTexts(selectionMenu(false, true));
    QCOMPARE(texts.contains(QStringLiteral("Turn Into &Curve")), curve);
    QVERIFY(!texts.contains(QStringLiteral("Turn Into &Polygon")));
}

void tst_SelectionMenu::layoutOfTheLastIdeaIsChecked()
{
    m_left->setSubtreeLayout(0, 1, false);
    m_right->setSubtreeLayout(0, 9, false);
    select({m_left, m_right});
    QMenu *layouts = TestSupport::subMenuOf(selectionMenu(true, false), QStringLiteral("&Layout"));
    QVERIFY(layouts);
    QCOMPARE(layouts->actions().size(), 10);
    // Gathering the checked texts shows that layout 9 of the right idea, selected last, is the
    // only one marked, and that layout 1 of the left idea is not marked beside it.
    QStringList checked;
    for (QAction *action : layouts->actions()) {
        if (action->isChecked())
            checked << action->text();
    }
    QCOMPARE(checked, QStringList({Orvan::Global::Enums::subtreeLayoutMenuText(9)}));
    // Two ideas can be linked from but not auto-linked.
    const QStringList texts = TestSupport::menuEntryTexts(m_menu.get());
    // Read from the menu that was just filled, without filling it again.
    QVERIFY(texts.contains(QStringLiteral("Start &Linking")));
    QVERIFY(!texts.contains(QStringLiteral("Create A&uto-Linked Ideas")));
}

void tst_SelectionMenu::pieOfOneIdeaHoldsItsCommandsInOrder()
{
    select({m_centre});
    PieMenu pie(QStringLiteral("Context"), nullptr, nullptr, 20, 90);
    // With no QMenu given, the commands go into the pie alone.
    frame()->fillSelectionMenu(nullptr, &pie, true, true, false);
    // copy, cut, delete, layouts, link, auto-link, collapse (the centre has a branch), plus, minus
    QCOMPARE(pie.itemCount(), 9);
    QVERIFY(qobject_cast<PieMenu *>(pie.itemAt(3)));
    // In the pie's order, counted from 0. The empty names at 3 and 6 are the layouts, a pie of
    // their own, and collapse, which has no recording slot in the frame.
    const QStringList expected = {"copy", "cut", "delete", "", "link", "autolink", "", "expand", "shrink"};
    for (int i = 0; i < pie.itemCount(); ++i) {
        auto *item = qobject_cast<Orvan::UIUtil::PieMenuAction *>(pie.itemAt(i));
        if (!item || expected.at(i).isEmpty() || !item->action())
            continue;
        // Emptied before each trigger, so that the comparison sees this item's command alone.
        frame()->calls.clear();
        item->action()->trigger();
        QCOMPARE(frame()->calls, QStringList({expected.at(i)}));
    }
}

void tst_SelectionMenu::showAllOnlyWhileSomethingIsHidden()
{
    QMenu shown;
    frame()->fillNewIdeaMenu(&shown, true);
    QVERIFY(!TestSupport::menuEntry(&shown, QStringLiteral("Sh&ow all items")));

    // One hidden link is enough for the offer; the ideas all stay visible.
    m_toRight->setVisible(0, false);
    QMenu hidden;
    frame()->fillNewIdeaMenu(&hidden, true);
    const QStringList texts = TestSupport::menuEntryTexts(&hidden);
    const int at = texts.indexOf(QStringLiteral("Sh&ow all items"));
    // Rules out both a missing entry, which gives -1, and one in first place, as the entry before
    // it is read next.
    QVERIFY(at > 0);
    QCOMPARE(texts.at(at - 1), QStringLiteral("-"));
    // The frame only records the call, so the link stays hidden and the blocked map below still
    // has something it could offer to show.
    TestSupport::menuEntry(&hidden, QStringLiteral("Sh&ow all items"))->trigger();
    QCOMPARE(frame()->calls, QStringList({"showall"}));

    // Nor in a blocked map, whose items stay as they are.
    frame()->setReadOnly(true);
    QMenu blocked;
    frame()->fillNewIdeaMenu(&blocked, true);
    QVERIFY(!TestSupport::menuEntry(&blocked, QStringLiteral("Sh&ow all items")));
}

void tst_SelectionMenu::refilledMenuKeepsNoOldSubMenus()
{
    // The window's Idea and Map menus are cleared and filled again on every opening.
    select({m_left});
    QMenu menu;
    frame()->fillSelectionMenu(&menu, nullptr, true, false, false);
    frame()->fillNewIdeaMenu(&menu, false);
    // Direct children only, so that menus nested inside a submenu do not count.
    const int subMenus = menu.findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly).size();
    // With no submenus at all the comparison at the end would prove nothing.
    QVERIFY(subMenus > 0);
    for (int opening = 0; opening < 3; ++opening) {
        // QMenu::clear removes the actions but leaves submenus that are children of the menu
        // alive. Were they kept, the three refills would bring the count to four times the first
        // one.
        menu.clear();
        frame()->fillSelectionMenu(&menu, nullptr, true, false, false);
        frame()->fillNewIdeaMenu(&menu, false);
    }
    // Counted without a return to the event loop, so submenus merely handed to deleteLater would
    // still be found here.
    QCOMPARE(menu.findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly).size(), subMenus);
}

TW_TEST_MAIN(tst_SelectionMenu)
#include "tst_selectionmenu.moc"
