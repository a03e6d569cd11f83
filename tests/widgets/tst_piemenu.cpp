/*
 * Opens a circular menu, sends it mouse and key events and checks which item is chosen and in what
 * order signals arrive. The tests that need a standard menu get it from fourItemMenu, whose items
 * call a slot on a PieRecorder. Where signal order matters, watch connects the menu to the same
 * recorder before the menu is shown, so slot calls and signals land in one list. piePoint turns an
 * angle and a distance into a widget position for the mouse events. Current index -1 stands for
 * the centre and -2 for nothing highlighted.
 */
#include "tests/support/TestRegistry.h"
#include "tests/widgets/WidgetTestEvents.h"
#include "widgets/controls/PieMenu.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QScopedPointer>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using Orvan::UIUtil::PieMenu;
using Orvan::UIUtil::PieMenuAction;
using Orvan::UIUtil::PieMenuItem;

namespace {

// Notes, in order, every signal a menu sends and every call its items make.
class PieRecorder : public QObject
{
    Q_OBJECT
public:
    // One list for all watched menus and all items, so the order between an outer menu and its
    // sub-menu can be compared too. Tests clear it to start a new phase.
    QStringList events;

    // activated exists with and without an index, so QOverload has to pick each one. The lambdas
    // hold their own copy of the name, as the caller's string may be a temporary, and go away with
    // the recorder, which is their context object.
    void watch(PieMenu *menu, const QString &name)
    {
        connect(menu, QOverload<int>::of(&PieMenu::activated), this,
                [this, name](int i) { events << QStringLiteral("%1 activated(%2)").arg(name).arg(i); });
        connect(menu, QOverload<>::of(&PieMenu::activated), this,
                [this, name]() { events << name + QStringLiteral(" activated()"); });
        connect(menu, &PieMenu::aboutToHide, this, [this, name]() { events << name + QStringLiteral(" aboutToHide"); });
        connect(menu, &PieMenu::canceled, this, [this, name]() { events << name + QStringLiteral(" canceled"); });
        connect(menu, &PieMenu::canceledAll, this,
                [this, name]() { events << name + QStringLiteral(" canceledAll"); });
    }

public slots:
    // Has to be a declared slot, because the items connect to it through the SLOT() string. It
    // doesn't note which item called it.
    void chosen() { events << QStringLiteral("slot"); }
};

// A point of the menu at an angle (radians, counter-clockwise from the right) and distance.
QPoint piePoint(const PieMenu &menu, double angle, double distance)
{
    const QPoint c = menu.rect().center();
    // Widget y grows downwards, hence the negated sine. In a 181 x 181 menu the centre is (90,
    // 90), so angle pi/2 at distance 50 gives (90, 40).
    return c + QPoint(int(std::lround(std::cos(angle) * distance)), int(std::lround(-std::sin(angle) * distance)));
}

void pieKey(QWidget *w, int key)
{
    // Goes straight to the widget and returns once it is handled, so keyboard focus plays no part
    // and the result can be checked on the next line.
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Opens the menu far from the pointer, so it starts with nothing highlighted.
bool popUpAwayFromPointer(PieMenu *menu)
{
    QCursor::setPos(0, 0);
    menu->popup(QPoint(400, 300));
    // False if the window isn't exposed in time; callers wrap the call in QVERIFY so that no
    // events go to a menu that isn't up.
    return QTest::qWaitForWindowExposed(menu);
}

PieMenu *fourItemMenu(PieRecorder *recorder)
{
    // Has no parent, so the caller owns it and the tests hold it in a QScopedPointer. They declare
    // the recorder first, so the menu is destroyed before the recorder its items call.
    auto *menu = new PieMenu(QStringLiteral("Context"), nullptr, "context", 20, 90);
    // The order is the layout: item 0 sits at the top and the others follow counter-clockwise.
    for (const char *text : {"Top", "Left", "Bottom", "Right"})
        menu->insertItem(QString::fromLatin1(text), recorder, SLOT(chosen()));
    return menu;
}

} // namespace

class tst_PieMenu : public QObject
{
    Q_OBJECT
private slots:
    void layout_data();
    void layout();
    void singleItemTakesTheWholeCircle();
    void textLosesMarkup_data();
    void textLosesMarkup();
    void insertAndRemove();
    void actionItemsFollowTheirAction();
    void iconsBroughtToIconSize();
    void keys_data();
    void keys();
    void clickChoosesAtThePress();
    void escapeAndCentreCancel();
    void pressOutsideCancelsAll();
    void gestureNeedsSevenMoves_data();
    void gestureNeedsSevenMoves();
    void choiceInSubMenuClosesTheChain();
    void paintsADisc();
};

void tst_PieMenu::layout_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<int>("index");
    // Four items take a quarter turn each, centred on their direction, so item 0 spans pi/4 to
    // 3pi/4 and the row at pi/4 + 0.01 is barely inside it. Item 3 spans angle zero, which is why
    // -0.1 still belongs to it.
    QTest::newRow("top") << M_PI / 2 << 0;
    QTest::newRow("left") << M_PI << 1;
    QTest::newRow("bottom") << 3 * M_PI / 2 << 2;
    QTest::newRow("right") << 0.0 << 3;
    QTest::newRow("just right of top") << M_PI / 4 + 0.01 << 0;
    QTest::newRow("just below the right") << -0.1 << 3;
}

void tst_PieMenu::layout()
{
    PieRecorder recorder;
    QScopedPointer<PieMenu> menu(fourItemMenu(&recorder));
    // The menu is never shown here, so it needs its size set by hand before rect().center() is of
    // use to piePoint. The hint of 181 is twice the radius of 90 plus one for the centre pixel.
    menu->resize(menu->sizeHint());
    QCOMPARE(menu->sizeHint(), QSize(181, 181));
    QFETCH(double, angle);
    QFETCH(int, index);
    QCOMPARE(menu->indexAt(piePoint(*menu, angle, 50)), index);
    // The distance does not matter to indexAt.
    QCOMPARE(menu->indexAt(piePoint(*menu, angle, 200)), index);
    // The centre point has no direction, so it maps to no item.
    QCOMPARE(menu->indexAt(menu->rect().center()), -1);
}

void tst_PieMenu::singleItemTakesTheWholeCircle()
{
    PieRecorder recorder;
    PieMenu menu(QStringLiteral("One"), nullptr, "one", 20, 90);
    menu.insertItem(QStringLiteral("Only"), &recorder, SLOT(chosen()));
    menu.resize(menu.sizeHint());
    // Steps of one radian from 0 to 6 go nearly all the way round, a full turn being about 6.28.
    for (double a : {0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0})
        QCOMPARE(menu.indexAt(piePoint(menu, a, 50)), 0);
    // With no items there is no sector to find, and the result is -1.
    QCOMPARE(PieMenu(QStringLiteral("None"), nullptr, "none", 20, 90).indexAtAngle(1.0), -1);
}

void tst_PieMenu::textLosesMarkup_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("stored");
    QTest::newRow("plain") << "New idea" << "New idea";
    // A line break becomes a space and so does an opening paragraph tag, which explains the
    // leading space in the next row; a closing one and other tags vanish without leaving a gap.
    QTest::newRow("line break") << "New<br/>idea" << "New idea";
    QTest::newRow("paragraph") << "<p>New</p>idea" << " Newidea";
    QTest::newRow("other tags") << "<b>New</b> <i>idea</i>" << "New idea";
}

void tst_PieMenu::textLosesMarkup()
{
    PieMenuItem item;
    QSignalSpy changed(&item, &PieMenuItem::changed);
    QFETCH(QString, given);
    item.setText(given);
    QTEST(item.text(), "stored");
    // One setText gives one changed signal, however many tags were stripped on the way.
    QCOMPARE(changed.count(), 1);
}

void tst_PieMenu::insertAndRemove()
{
    PieRecorder recorder;
    PieMenu menu(QStringLiteral("Context"), nullptr, "context", 20, 90);
    menu.insertItem(QStringLiteral("B"), &recorder, SLOT(chosen()));
    menu.insertItem(QStringLiteral("A"), &recorder, SLOT(chosen()), 0);
    // Index 7 is past the end, so C is appended. With the sub-menu put in at 1 the order becomes
    // A, New, B, C.
    menu.insertItem(QStringLiteral("C"), &recorder, SLOT(chosen()), 7);
    auto *sub = new PieMenu(QStringLiteral("&New"), &menu, "new", 20, 90);
    menu.insertItem(sub, 1);
    QCOMPARE(menu.itemCount(), 4);
    QCOMPARE(menu.itemAt(0)->text(), QStringLiteral("A"));
    // Type 1 is the sub-menu entry and type 2 an item that calls a slot.
    QCOMPARE(menu.itemAt(1)->itemType(), 1);
    QCOMPARE(menu.itemAt(2)->itemType(), 2);
    QCOMPARE(menu.itemAt(3)->text(), QStringLiteral("C"));
    QCOMPARE(sub->iconSize(), 32);

    // The QPointer turns null when its object dies, which shows that removeItemAt deletes the item
    // and doesn't just take it out.
    QPointer<PieMenuItem> removed = menu.itemAt(0);
    menu.removeItemAt(0);
    QVERIFY(!removed);
    // An index past the end is ignored, unlike -1 further down, which empties the whole menu.
    menu.removeItemAt(9);
    QCOMPARE(menu.itemCount(), 3);

    // An item destroyed elsewhere keeps its sector and is never chosen.
    delete menu.itemAt(1);
    QCOMPARE(menu.itemCount(), 3);
    QVERIFY(!menu.itemAt(1));
    menu.removeItemAt(-1);
    QCOMPARE(menu.itemCount(), 0);
}

void tst_PieMenu::actionItemsFollowTheirAction()
{
    PieMenu menu(QStringLiteral("Context"), nullptr, "context", 20, 90);
    QAction plain(QStringLiteral("Delete"), nullptr);
    QAction checkable(QStringLiteral("Lock"), nullptr);
    checkable.setCheckable(true);
    QSignalSpy triggered(&plain, &QAction::triggered);
    menu.insertAction(&plain, QIcon(), QStringLiteral("Delete"));
    menu.insertAction(&checkable, QIcon(), QStringLiteral("Lock"));
    // The cast is unchecked and relies on insertAction having made these items. activate()
    // triggers the action, which for a checkable one also toggles it.
    static_cast<PieMenuAction *>(menu.itemAt(0))->activate();
    static_cast<PieMenuAction *>(menu.itemAt(1))->activate();
    QCOMPARE(triggered.count(), 1);
    QVERIFY(checkable.isChecked());

    QPixmap red(32, 32);
    red.fill(Qt::red);
    // A later change to the action's icon reaches the item. The pixmap is already 32 x 32, so the
    // icon is kept as it is and the cache keys can be compared.
    plain.setIcon(QIcon(red));
    QCOMPARE(menu.itemAt(0)->icon().cacheKey(), plain.icon().cacheKey());
}

void tst_PieMenu::iconsBroughtToIconSize()
{
    PieMenu menu(QStringLiteral("Context"), nullptr, "context", 20, 90);
    QIcon icon;
    QPixmap small(16, 16);
    small.fill(Qt::blue);
    QPixmap large(48, 40);
    large.fill(Qt::green);
    icon.addPixmap(small);
    icon.addPixmap(large);
    menu.insertAction(nullptr, icon, QStringLiteral("Shape"));
    const QIcon prepared = menu.itemAt(0)->icon();
    QCOMPARE(prepared.availableSizes(), QList<QSize>{QSize(32, 32)});
    // Green means the 48 x 40 pixmap was scaled down; blue would mean the 16 x 16 one had been
    // blown up.
    QCOMPARE(prepared.pixmap(32, 32).toImage().pixelColor(5, 5), QColor(Qt::green));

    QPixmap exact(32, 32);
    exact.fill(Qt::red);
    const QIcon kept(exact);
    menu.insertAction(nullptr, kept, QStringLiteral("Kept"));
    // An icon that already has the wanted size is passed through, so it keeps its cache key.
    QCOMPARE(menu.itemAt(1)->icon().cacheKey(), kept.cacheKey());
}

void tst_PieMenu::keys_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("current");
    // The rows fit steps of one, with Left going up and Right, Tab and Down going down, and
    // results below the centre wrapping by four. From -2, Right gives -3, which wraps to 1, and a
    // second Tab gives 0.
    QTest::newRow("Right from nothing") << QList<int>{Qt::Key_Right} << 1;
    QTest::newRow("Left from nothing") << QList<int>{Qt::Key_Left} << -1;
    QTest::newRow("Left twice") << QList<int>{Qt::Key_Left, Qt::Key_Left} << 0;
    QTest::newRow("Tab like Right") << QList<int>{Qt::Key_Tab, Qt::Key_Tab} << 0;
    // Left reaches the centre, -1, and the four Ups then pass 0, 1 and 2 to end on 3.
    QTest::newRow("Up wraps") << QList<int>{Qt::Key_Left, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up} << 3;
    QTest::newRow("Down wraps") << QList<int>{Qt::Key_Left, Qt::Key_Left, Qt::Key_Down} << 3;
}

void tst_PieMenu::keys()
{
    PieRecorder recorder;
    QScopedPointer<PieMenu> menu(fourItemMenu(&recorder));
    QVERIFY(popUpAwayFromPointer(menu.data()));
    QCOMPARE(menu->currentIndex(), -2);
    QFETCH(QList<int>, keys);
    for (int key : keys)
        pieKey(menu.data(), key);
    QTEST(menu->currentIndex(), "current");

    // Enter on a highlighted item chooses it; on the centre it does nothing.
    const bool onItem = menu->currentIndex() >= 0;
    // The recorder isn't watching the menu here, so a choice shows up as the item's slot call
    // alone, and the menu closes only in that case.
    pieKey(menu.data(), Qt::Key_Return);
    QCOMPARE(recorder.events, onItem ? QStringList{"slot"} : QStringList());
    QCOMPARE(menu->isVisible(), !onItem);
}

void tst_PieMenu::clickChoosesAtThePress()
{
    PieRecorder recorder;
    QScopedPointer<PieMenu> menu(fourItemMenu(&recorder));
    recorder.watch(menu.data(), QStringLiteral("menu"));
    QVERIFY(popUpAwayFromPointer(menu.data()));
    const QPoint left = piePoint(*menu, M_PI, 50);
    WidgetTest::sendMouse(menu.data(), QEvent::MouseMove, left, Qt::NoButton, Qt::NoButton);
    QCOMPARE(menu->currentIndex(), 1);
    WidgetTest::sendMouse(menu.data(), QEvent::MouseButtonPress, left, Qt::LeftButton, Qt::LeftButton);
    // The press does all the work: the indexed signal comes before the item's slot, the plain one
    // after it, and only then does the menu hide.
    QCOMPARE(recorder.events, (QStringList{"menu activated(1)", "slot", "menu activated()", "menu aboutToHide"}));
    QVERIFY(!menu->isVisible());
    // The release arrives when the menu is already hidden and must not choose a second time, so
    // the count stays at 4.
    WidgetTest::sendMouse(menu.data(), QEvent::MouseButtonRelease, left, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(recorder.events.size(), 4);

    // Each popup is a new showing: with nothing chosen, hiding reports a cancel.
    recorder.events.clear();
    menu->popup(QPoint(400, 300));
    pieKey(menu.data(), Qt::Key_Escape);
    QCOMPARE(recorder.events, (QStringList{"menu aboutToHide", "menu canceled"}));
}

// Covers the press on the centre; the Escape key is tried at the end of clickChoosesAtThePress and
// gives the same two signals.
void tst_PieMenu::escapeAndCentreCancel()
{
    PieRecorder recorder;
    QScopedPointer<PieMenu> menu(fourItemMenu(&recorder));
    recorder.watch(menu.data(), QStringLiteral("menu"));
    QVERIFY(popUpAwayFromPointer(menu.data()));
    const QPoint centre = menu->rect().center();
    WidgetTest::sendMouse(menu.data(), QEvent::MouseMove, centre, Qt::NoButton, Qt::NoButton);
    QCOMPARE(menu->currentIndex(), -1);
    WidgetTest::sendMouse(menu.data(), QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(recorder.events, (QStringList{"menu aboutToHide", "menu canceled"}));
    QVERIFY(!menu->isVisible());
}

void tst_PieMenu::pressOutsideCancelsAll()
{
    PieRecorder recorder;
    QScopedPointer<PieMenu> menu(fourItemMenu(&recorder));
    recorder.watch(menu.data(), QStringLiteral("menu"));
    QVERIFY(popUpAwayFromPointer(menu.data()));
    // 120 is beyond the radius of 90, so the point lies outside the widget at x = -30 and nothing
    // is highlighted. Unlike a press on the centre, this one also sends canceledAll, ahead of the
    // usual pair.
    const QPoint far = piePoint(*menu, M_PI, 120);
    WidgetTest::sendMouse(menu.data(), QEvent::MouseMove, far, Qt::NoButton, Qt::NoButton);
    QCOMPARE(menu->currentIndex(), -2);
    WidgetTest::sendMouse(menu.data(), QEvent::MouseButtonPress, far, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(recorder.events, (QStringList{"menu canceledAll", "menu aboutToHide", "menu canceled"}));
}

void tst_PieMenu::gestureNeedsSevenMoves_data()
{
    QTest::addColumn<int>("moves");
    QTest::addColumn<bool>("chosen");
    QTest::newRow("six moves: a click, not a gesture") << 6 << false;
    QTest::newRow("seven moves select beyond the rim") << 7 << true;
}

void tst_PieMenu::gestureNeedsSevenMoves()
{
    PieRecorder recorder;
    QScopedPointer<PieMenu> menu(fourItemMenu(&recorder));
    QVERIFY(popUpAwayFromPointer(menu.data()));
    // The button went down elsewhere (the press that opened the menu) and stays held.
    QFETCH(int, moves);
    QPoint pos;
    for (int i = 1; i <= moves; ++i) {
        // Moves straight down towards item 2, from 70 out to 120 or 130. Both runs end past the
        // rim at 90, so it is the number of moves that decides.
        pos = piePoint(*menu, 3 * M_PI / 2, 60 + 10 * i);
        WidgetTest::sendMouse(menu.data(), QEvent::MouseMove, pos, Qt::NoButton, Qt::RightButton);
    }
    // No press is ever sent to the menu: after enough moves the release alone chooses, and
    // otherwise it leaves the menu open for a normal click.
    WidgetTest::sendMouse(menu.data(), QEvent::MouseButtonRelease, pos, Qt::RightButton, Qt::NoButton);
    QFETCH(bool, chosen);
    QCOMPARE(recorder.events, chosen ? QStringList{"slot"} : QStringList());
    QCOMPARE(menu->isVisible(), !chosen);
}

void tst_PieMenu::choiceInSubMenuClosesTheChain()
{
    PieRecorder recorder;
    QScopedPointer<PieMenu> menu(fourItemMenu(&recorder));
    auto *sub = new PieMenu(QStringLiteral("&New"), menu.data(), "new", 20, 90);
    sub->insertItem(QStringLiteral("Idea"), &recorder, SLOT(chosen()));
    sub->insertItem(QStringLiteral("Note"), &recorder, SLOT(chosen()));
    // Goes in front of "Top", so the outer menu now has five items and two presses of Left land on
    // the sub-menu.
    menu->insertItem(sub, 0);
    recorder.watch(menu.data(), QStringLiteral("menu"));
    recorder.watch(sub, QStringLiteral("sub"));
    QVERIFY(popUpAwayFromPointer(menu.data()));

    // Keyboard: highlight the sub-menu (item 0), open it, choose its first item.
    pieKey(menu.data(), Qt::Key_Left);
    pieKey(menu.data(), Qt::Key_Left);
    QCOMPARE(menu->currentIndex(), 0);
    pieKey(menu.data(), Qt::Key_Return);
    QVERIFY(sub->isVisible());
    QVERIFY(menu->isSubMenuOpen());
    // A sub-menu opened by key starts on its first item, so a second Return can choose straight
    // away.
    QCOMPARE(sub->currentIndex(), 0);
    // Drops whatever opening the sub-menu reported, leaving only the signals of the choice itself.
    recorder.events.clear();
    // The sub-menu's aboutToHide comes twice, once as the outer menu takes it down and once after
    // its own plain activated(), so a handler has to cope with both.
    pieKey(sub, Qt::Key_Return);
    // The outer menu closes first (its own showing chose nothing, so it reports a cancel) and
    // takes the sub-menu with it.
    QCOMPARE(recorder.events, (QStringList{"sub activated(0)", "slot", "menu activated()", "menu aboutToHide",
                                           "menu canceled", "sub aboutToHide", "sub activated()", "sub aboutToHide"}));
    QVERIFY(!menu->isVisible());
    QVERIFY(!sub->isVisible());
}

void tst_PieMenu::paintsADisc()
{
    PieRecorder recorder;
    QScopedPointer<PieMenu> menu(fourItemMenu(&recorder));
    QVERIFY(popUpAwayFromPointer(menu.data()));
    pieKey(menu.data(), Qt::Key_Right); // item 1, the left sector
    const QImage image = menu->grab().toImage();
    const QColor highlight = menu->palette().color(QPalette::Highlight);
    const QColor window = menu->palette().color(QPalette::Window);
    // Distance 80 is still inside the disc of radius 90. Widget points serve as image pixels here,
    // which holds at a device pixel ratio of 1.
    QCOMPARE(image.pixelColor(piePoint(*menu, M_PI, 80)), highlight);
    QCOMPARE(image.pixelColor(piePoint(*menu, 0.0, 80)), window);
    // The corner is about 126 pixels from the centre, well outside the disc, so the mask must
    // leave it out.
    QVERIFY(!menu->mask().contains(QPoint(1, 1)));
    QVERIFY(menu->mask().contains(menu->rect().center()));
}

TW_TEST_MAIN(tst_PieMenu)
#include "tst_piemenu.moc"
