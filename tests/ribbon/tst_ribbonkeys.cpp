/*
 * Drives a document window's ribbon by simulated key presses and checks that key tips reach its
 * tabs, controls, drop-downs and File menu. A test opens a window on a fixture made afresh for it,
 * presses Alt or Alt with a letter, waits for the tips to settle, then types the tip it reads back
 * from the ribbon. Keys go to the open popup if there is one, otherwise to the focused widget,
 * otherwise to the window, so the state left by one key decides where the next one lands. Tips
 * work in levels (tabs, page, drop-down), and Escape leaves one level at a time.
 */
#include "app/docwindow/DocWindow.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "framework/managers/Container.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonBarParts.h"
#include "platform/ribbon/RibbonGallery.h"
#include "platform/ribbon/RibbonGroup.h"
#include "platform/ribbon/RibbonKeyTips.h"
#include "platform/ribbon/RibbonPage.h"
#include "platform/ribbon/RibbonSystemMenu.h"
#include "ribbon/menus/PopupMenuManager.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/ribbon/ProgramWindowFixture.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/TestRegistry.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGraphicsView>
#include <QMenu>
#include <QMenuBar>
#include <QWidgetAction>
#include <QHash>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using Orvan::DocWindowMan::DocWindow;
using Orvan::RibbonKit::RibbonBar;
using Orvan::RibbonKit::RibbonKeyTips;
using Orvan::RibbonKit::RibbonPage;

namespace {

// What a key tip can reach on a page: every control a person could click or type into.
QSet<QWidget *> reachableControls(QWidget *root)
{
    QSet<QWidget *> found;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        // These four kinds count as controls; plain labels and containers do not.
        const bool control = qobject_cast<QAbstractButton *>(widget) || qobject_cast<QComboBox *>(widget)
                             || qobject_cast<QAbstractSpinBox *>(widget)
                             || qobject_cast<Orvan::RibbonKit::RibbonGallery *>(widget);
        // Visibility is judged relative to root, so a hidden ancestor of root does not matter.
        // Disabled controls and those with no width or height are left out, since nobody could use
        // them.
        if (!control || !widget->isVisibleTo(root) || !widget->isEnabled() || widget->size().isEmpty())
            continue;
        // The parts of a gallery or box (its scroll buttons, its field) go with it.
        bool inside = false;
        // The walk stops below root, so root itself never counts as an enclosing box. Once inside
        // is set it stays set for the rest of the climb.
        for (QWidget *up = widget->parentWidget(); up && up != root; up = up->parentWidget())
            inside = inside || qobject_cast<QComboBox *>(up) || qobject_cast<Orvan::RibbonKit::RibbonGallery *>(up)
                     || qobject_cast<QAbstractSpinBox *>(up);
        if (!inside)
            found.insert(widget);
    }
    return found;
}

// Types a tip as a person reads it off its badge.
void typeTip(QWidget *window, const QString &tip)
{
    for (QChar c : tip) {
        // The target is worked out again for each character, because the first letter of a tip may
        // open a popup or move the focus.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        if (QWidget *popup = QApplication::activePopupWidget())
            target = popup;
        // For letters and digits Qt's key codes equal the upper-case character codes, so 'v'
        // becomes Qt::Key_V and '1' becomes Qt::Key_1.
        QTest::keyClick(target, Qt::Key(c.toUpper().unicode()));
    }
}

// Picks its target as typeTip does. With a modifier, QTest also sends the modifier key's own press
// before the key and its release after it, much as a keyboard would.
void pressKey(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(target, key, modifiers);
}

// The tip on show that reaches the widget, empty when none does.
QString tipOf(RibbonKeyTips *tips, const QWidget *widget)
{
    // The map is held in a local so that both iterators belong to the same hash. Callers may pass
    // the null that buttonOfAction returns when it finds nothing.
    const QHash<QString, QWidget *> shown = tips->shownTips();
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        if (it.value() == widget)
            return it.key();
    }
    return QString();
}

// An action can have buttons in several places, so the root limits the search to one page or
// popup, and a button counts only while it is really on screen. Gives null if there is none.
QToolButton *buttonOfAction(QWidget *root, QAction *action)
{
    for (QToolButton *button : root->findChildren<QToolButton *>()) {
        if (button->defaultAction() == action && button->isVisible())
            return button;
    }
    return nullptr;
}

} // namespace

// The ribbon from the keyboard alone: Alt or F10 puts a letter on every tab, a tab's letter one
// on every command of its page, a command's letter runs it; Escape steps back.
class tst_RibbonKeys : public QObject
{
    Q_OBJECT
private slots:
    // QTest calls init and cleanup around each test function, and around each row of a test that
    // has data, so every row gets a new fixture.
    void init();
    void cleanup();
    void tipsAreShortAndNeverBeginOneAnother_data();
    void tipsAreShortAndNeverBeginOneAnother();
    void altShowsTabTipsAndEscapeStepsBack();
    void everyPageOffersATipForEveryControl();
    void aCommandsTipRunsIt();
    void altWithALetterGoesStraightThere();
    void foldedGroupsAndTheMinimisedRibbonDropDownWithTips();
    void statusIsSetFromTheKeyboard();
    void zoomListKeepsItsOrder();
    void fileMenuGivesEachEntryItsOwnKey_data();
    void fileMenuGivesEachEntryItsOwnKey();

private:
    // Without an idea the window holds whatever the fixture opens by default; tests that need an
    // idea to select or zoom ask for one.
    DocWindow *openWindow(bool withIdea = false);

    TestSupport::ProgramWindowFixture *m_fixture = nullptr;
};

// The ribbon is switched on for each test. A test that wants the menu bar instead has to change
// the setting before it opens its window.
void tst_RibbonKeys::init()
{
    m_fixture = new TestSupport::ProgramWindowFixture;
    TestSupport::DocWindowFixture::setShowRibbon(true);
}

void tst_RibbonKeys::cleanup()
{
    delete m_fixture;
    m_fixture = nullptr;
}

// The size is set before the window is shown, wide enough that the tests start from a roomy
// ribbon. A window that fails to become active only gives a warning: keys are sent to a widget
// directly and fall back to the window when nothing has the focus.
DocWindow *tst_RibbonKeys::openWindow(bool withIdea)
{
    DocWindow *window = TestSupport::ProgramWindowFixture::openWindow(withIdea ? Orvan::Document::IdeaNodeTypes::Text : -1);
    window->resize(1400, 700);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qWarning("The document window did not become active");
    return window;
}

void tst_RibbonKeys::tipsAreShortAndNeverBeginOneAnother_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("reserved");
    QTest::addColumn<QStringList>("tips");
    QTest::newRow("marked letters") << QStringList{"&Ideamap", "&Style", "&Tools"} << QStringList{"F"}
                                    << QStringList{"I", "S", "T"};
    // "Copy" takes its marked C, so "Cut" moves on from C to its next letter, U. "Zoom in" has no
    // mark and nothing in its way, so it gets Z.
    QTest::newRow("a word's first letter next") << QStringList{"&Copy", "Cut", "Zoom in"} << QStringList()
                                                << QStringList{"C", "U", "Z"};
    QTest::newRow("the reserved letter is left alone") << QStringList{"Find", "File"} << QStringList{"F"}
                                                       << QStringList{"I", "L"};
    // An entry without a caption still needs a tip and gets A. The tips come back in the order of
    // the captions.
    QTest::newRow("no caption") << QStringList{QString(), "Open"} << QStringList() << QStringList{"A", "O"};
}

void tst_RibbonKeys::tipsAreShortAndNeverBeginOneAnother()
{
    QFETCH(QStringList, captions);
    QFETCH(QStringList, reserved);
    QFETCH(QStringList, tips);
    QCOMPARE(RibbonKeyTips::assignTips(captions, reserved), tips);

    // More commands than characters: every one still gets a tip, none begins another.
    QStringList many;
    // All 60 captions start with the same word and so compete for the same letters. Letters and
    // digits together make only 36 single characters, so some tips need two.
    for (int i = 0; i < 60; ++i)
        many.append(QStringLiteral("Command %1").arg(i));
    const QStringList assigned = RibbonKeyTips::assignTips(many, {QStringLiteral("F")});
    QCOMPARE(assigned.size(), many.size());
    // Putting the tips in a set drops duplicates, so equal sizes mean that all are different.
    QCOMPARE(QSet<QString>(assigned.cbegin(), assigned.cend()).size(), many.size());
    for (const QString &tip : assigned) {
        QVERIFY(!tip.isEmpty() && tip.size() <= 2);
        QVERIFY(tip != QLatin1String("F"));
        // A tip acts as soon as its last letter is typed, with no key to confirm it. If "A" stood
        // beside "AB", the second could not be reached. The comparison passes over a tip set
        // against itself.
        for (const QString &other : assigned)
            QVERIFY2(tip == other || !other.startsWith(tip), qPrintable(tip + QLatin1Char(' ') + other));
    }
}

void tst_RibbonKeys::altShowsTabTipsAndEscapeStepsBack()
{
    DocWindow *window = openWindow();
    RibbonBar *bar = window->ribbonBar();
    RibbonKeyTips *tips = bar->keyTips();
    QVERIFY(!tips->isActive());
    pressKey(window, Qt::Key_Alt);
    QVERIFY(tips->isActive());
    // File, every tab by its marked letter, and the quick-access buttons by number.
    const QHash<QString, QWidget *> shown = tips->shownTips();
    QVERIFY(qobject_cast<Orvan::RibbonKit::RibbonSystemButton *>(shown.value(QStringLiteral("F"))));
    for (RibbonPage *page : bar->pages()) {
        if (!page->isPageVisible())
            continue;
        // For "&View" the mark is at 0 and the letter is V. Every visible page needs a mark, or
        // the test fails with its title.
        const int marked = page->title().indexOf(QLatin1Char('&'));
        QVERIFY2(marked >= 0, qPrintable(page->title()));
        const QString letter = page->title().mid(marked + 1, 1).toUpper();
        auto *tab = qobject_cast<Orvan::RibbonKit::RibbonTabButton *>(shown.value(letter));
        QVERIFY2(tab && tab->page() == page, qPrintable(page->title()));
    }
    QVERIFY(shown.contains(QStringLiteral("1")));
    // Each tip shows in a badge a person can read.
    QCOMPARE(window->findChildren<QWidget *>(QStringLiteral("ribbonKeyTip")).size(), shown.size());

    // Into a page and back out, one level per Escape.
    typeTip(window, QStringLiteral("V"));
    QTRY_COMPARE(bar->currentPage()->title(), QStringLiteral("&View"));
    // Taking any one tip is enough to tell the levels apart, because the tab buttons lie outside
    // the page. With no tips the value is null, which isAncestorOf answers with false, so the wait
    // goes on.
    QTRY_VERIFY(tips->isActive() && bar->currentPage()->isAncestorOf(tips->shownTips().values().value(0)));
    // The first Escape goes from the page back to the tabs, where F stands for the system button
    // again; the second one ends the tips.
    pressKey(window, Qt::Key_Escape);
    QVERIFY(qobject_cast<Orvan::RibbonKit::RibbonSystemButton *>(tips->shownTips().value(QStringLiteral("F"))));
    pressKey(window, Qt::Key_Escape);
    QVERIFY(!tips->isActive());
    QVERIFY(window->findChildren<QWidget *>(QStringLiteral("ribbonKeyTip")).isEmpty());

    // F10 does what Alt does, and Alt again puts the tips away.
    pressKey(window, Qt::Key_F10);
    QVERIFY(tips->isActive());
    pressKey(window, Qt::Key_Alt);
    QVERIFY(!tips->isActive());
}

void tst_RibbonKeys::everyPageOffersATipForEveryControl()
{
    DocWindow *window = openWindow(true);
    RibbonBar *bar = window->ribbonBar();
    RibbonKeyTips *tips = bar->keyTips();
    for (RibbonPage *page : bar->pages()) {
        if (!page->isPageVisible())
            continue;
        pressKey(window, Qt::Key_Alt);
        // The tab is found by its marked letter. If a title had no '&', indexOf would give -1 and
        // the first letter would be taken.
        auto *tab = qobject_cast<Orvan::RibbonKit::RibbonTabButton *>(
            tips->shownTips().value(page->title().mid(page->title().indexOf(QLatin1Char('&')) + 1, 1).toUpper()));
        QVERIFY2(tab, qPrintable(page->title()));
        typeTip(window, tipOf(tips, tab));
        QTRY_COMPARE(bar->currentPage(), page);
        // The page may have been the current one already, so that alone proves nothing. The tip
        // "1" belongs to the quick-access buttons at tab level, and its absence shows that the
        // page's tips are up.
        QTRY_VERIFY(tips->isActive() && !tips->shownTips().contains(QStringLiteral("1")));
        const QList<QWidget *> tipped = tips->shownTips().values();
        const QSet<QWidget *> reached(tipped.cbegin(), tipped.cend());
        const QSet<QWidget *> controls = reachableControls(page);
        // A page without controls would pass the check below without testing anything.
        QVERIFY2(!controls.isEmpty(), qPrintable(page->title()));
        QStringList missed;
        // The missed controls are gathered first, so that one failure names all of them for the
        // page.
        for (QWidget *control : controls) {
            if (!reached.contains(control))
                missed << control->metaObject()->className() + QStringLiteral(" ") + control->objectName();
        }
        QVERIFY2(missed.isEmpty(), qPrintable(page->title() + QStringLiteral(": ") + missed.join(QStringLiteral(", "))));
        // Two Escapes lead from the page to the tabs and out. Tips left on would make the Alt of
        // the next round put them away instead of showing them.
        pressKey(window, Qt::Key_Escape);
        pressKey(window, Qt::Key_Escape);
        QVERIFY(!tips->isActive());
    }
}

void tst_RibbonKeys::aCommandsTipRunsIt()
{
    DocWindow *window = openWindow();
    RibbonBar *bar = window->ribbonBar();
    RibbonKeyTips *tips = bar->keyTips();
    // The action comes from the registry by its name there, so the test does not depend on the
    // command's caption or its place on the page.
    auto *textView = qobject_cast<QAction *>(window->container()->registry()->objectByName(QStringLiteral("textviewdocwindowman")));
    QVERIFY(textView);
    // The spy must exist before the keys are typed, or it could miss the signal.
    QSignalSpy ran(textView, &QAction::triggered);
    pressKey(window, Qt::Key_Alt);
    typeTip(window, QStringLiteral("V"));
    QTRY_VERIFY(tips->isActive() && bar->currentPage()->isAncestorOf(tips->shownTips().values().value(0)));
    const QString tip = tipOf(tips, buttonOfAction(bar->currentPage(), textView));
    QVERIFY(!tip.isEmpty());
    typeTip(window, tip);
    // The tips must be gone as soon as the last letter is typed, while the command itself may run
    // a little later, so its count is waited for.
    QVERIFY(!tips->isActive());
    QTRY_COMPARE(ran.count(), 1);
}

void tst_RibbonKeys::altWithALetterGoesStraightThere()
{
    DocWindow *window = openWindow();
    RibbonBar *bar = window->ribbonBar();
    RibbonKeyTips *tips = bar->keyTips();
    // Alt+H: the Help page, with its commands' tips.
    pressKey(window, Qt::Key_H, Qt::AltModifier);
    QTRY_COMPARE(bar->currentPage()->title(), QStringLiteral("&Help"));
    QTRY_VERIFY(tips->isActive() && bar->currentPage()->isAncestorOf(tips->shownTips().values().value(0)));
    pressKey(window, Qt::Key_Escape);
    pressKey(window, Qt::Key_Escape);
    QVERIFY(!tips->isActive());

    // Alt+F: the File menu, which its own letters then run.
    QMenu *fileMenu = bar->systemButtonAction()->menu();
    QVERIFY(qobject_cast<Orvan::RibbonKit::RibbonSystemMenu *>(fileMenu));
    bool opened = false;
    // An open menu can run an event loop of its own inside the key press, which then returns only
    // once the menu closes. The timer keeps firing in that loop, notes that the menu opened and
    // closes it.
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&]() {
        if (fileMenu->isVisible()) {
            opened = true;
            fileMenu->close();
        }
    });
    poll.start(10);
    pressKey(window, Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(opened);
    QVERIFY(!tips->isActive());
}

void tst_RibbonKeys::foldedGroupsAndTheMinimisedRibbonDropDownWithTips()
{
    DocWindow *window = openWindow();
    RibbonBar *bar = window->ribbonBar();
    RibbonKeyTips *tips = bar->keyTips();
    // As narrow as the window goes: groups of the Tools page fold into buttons.
    window->resize(300, 600);
    // The window may stop at a minimum width above 300, so the test asks only for less than 800.
    QTRY_VERIFY(window->width() < 800);
    pressKey(window, Qt::Key_Alt);
    typeTip(window, QStringLiteral("T"));
    QTRY_VERIFY(tips->isActive() && bar->currentPage()->isAncestorOf(tips->shownTips().values().value(0)));
    Orvan::RibbonKit::RibbonGroup *folded = nullptr;
    // Takes the first group that is both folded and visible; the loop ends once one is found.
    for (int i = 0; i < bar->currentPage()->groupCount() && !folded; ++i) {
        if (bar->currentPage()->group(i)->isFolded() && bar->currentPage()->group(i)->isVisible())
            folded = bar->currentPage()->group(i);
    }
    QVERIFY(folded);
    QToolButton *fold = nullptr;
    // Only direct children of the group are looked at, which leaves out buttons nested deeper.
    // Having a tip on show picks the button that the keyboard can reach.
    for (QToolButton *button : folded->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (button->isVisible() && !tipOf(tips, button).isEmpty())
            fold = button;
    }
    QVERIFY(fold);
    typeTip(window, tipOf(tips, fold));
    // The cast gives null for a missing popup or one of another class, so the wait ends only when
    // the ribbon's own drop-down is open.
    QTRY_VERIFY(qobject_cast<Orvan::RibbonKit::RibbonPopupFrame *>(QApplication::activePopupWidget()));
    QWidget *popup = QApplication::activePopupWidget();
    QTRY_VERIFY(tips->isActive() && popup->isAncestorOf(tips->shownTips().values().value(0)));
    // The page's tips went; the drop-down's show over it.
    for (QWidget *badge : window->findChildren<QWidget *>(QStringLiteral("ribbonKeyTip")))
        QCOMPARE(badge->window(), popup);
    // Escape closes the drop-down and returns to the page's tips.
    pressKey(window, Qt::Key_Escape);
    QTRY_VERIFY(!popup->isVisible());
    QVERIFY(bar->currentPage()->isAncestorOf(tips->shownTips().values().value(0)));
    // The drop-down was one level more than usual, so after the Escape that closed it two more are
    // needed: from the page to the tabs, and out.
    pressKey(window, Qt::Key_Escape);
    pressKey(window, Qt::Key_Escape);
    QVERIFY(!tips->isActive());

    // A minimised ribbon drops its page down, and a command run from it closes it.
    window->resize(1400, 700);
    // The window is wide again by now, so the page should drop down with its groups laid out and
    // the command's button visible in it.
    bar->setMinimized(true);
    auto *textView = qobject_cast<QAction *>(window->container()->registry()->objectByName(QStringLiteral("textviewdocwindowman")));
    QSignalSpy ran(textView, &QAction::triggered);
    pressKey(window, Qt::Key_V, Qt::AltModifier);
    QTRY_VERIFY(qobject_cast<Orvan::RibbonKit::RibbonPopupFrame *>(QApplication::activePopupWidget()));
    popup = QApplication::activePopupWidget();
    QTRY_VERIFY(tips->isActive() && popup->isAncestorOf(tips->shownTips().values().value(0)));
    // The button is searched for in the popup, since that is where a minimised ribbon shows the
    // page's controls.
    typeTip(window, tipOf(tips, buttonOfAction(popup, textView)));
    QTRY_COMPARE(ran.count(), 1);
    QTRY_VERIFY(!popup->isVisible());
    QVERIFY(!tips->isActive());
}

// The idea-status button sits on the Tools page; its tip opens the list of markers, and the
// keys choose one.
void tst_RibbonKeys::statusIsSetFromTheKeyboard()
{
    DocWindow *window = openWindow(true);
    RibbonBar *bar = window->ribbonBar();
    RibbonKeyTips *tips = bar->keyTips();
    auto *status = qobject_cast<QToolButton *>(
        window->container()->registry()->objectByName(QStringLiteral("ideastatusmenuideastatusman")));
    QVERIFY(status);
    auto *document = Orvan::Document::DocumentObj::toDocumentObj(window->document());
    // The document's children can be nodes of other kinds, for which the cast gives null; the loop
    // stops at the first idea.
    Orvan::Document::IdeaNode *idea = nullptr;
    for (Orvan::Document::Node *node : document->documentNode()->children()) {
        if ((idea = Orvan::Document::IdeaNode::castFromNode(node)))
            break;
    }
    QVERIFY(idea);
    // The map holds the keyboard, as after a click on the idea.
    auto *map = window->findChild<QGraphicsView *>();
    QVERIFY(map);
    map->setFocus(Qt::MouseFocusReason);
    // Clearing the selection first makes the second call a real change even if the idea was
    // selected when the window opened, so that the commands which depend on the selection are
    // updated.
    idea->setSelected(false);
    idea->setSelected(true);
    QTRY_VERIFY(status->isEnabled());
    pressKey(window, Qt::Key_T, Qt::AltModifier);
    // Waits for three things: the tips are on, the page that holds the button is the current one,
    // and the button has a tip to type.
    QTRY_VERIFY(tips->isActive() && bar->currentPage()->isAncestorOf(status) && !tipOf(tips, status).isEmpty());
    QMenu *markers = status->menu();
    QVERIFY(markers);
    QAction *done = nullptr;
    for (QAction *entry : markers->actions()) {
        if (entry->text() == QLatin1String("done"))
            done = entry;
    }
    QVERIFY(done);
    // The list may hold the program in its own event loop while typeTip is still running, so the
    // choice is made from a timer. It stops itself first, so it cannot fire again while the key is
    // being handled.
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&]() {
        if (markers->isVisible()) {
            poll.stop();
            markers->setActiveAction(done);
            QTest::keyClick(markers, Qt::Key_Return);
        }
    });
    poll.start(10);
    typeTip(window, tipOf(tips, status));
    // Choosing "done" gives the idea the status value 2.
    QTRY_COMPARE(idea->status(), 2);
}

// A zoom the list lacks (a Zoom Out step from 100%) stands among the others in order, before
// "To Fit".
void tst_RibbonKeys::zoomListKeepsItsOrder()
{
    DocWindow *window = openWindow(true);
    RibbonBar *bar = window->ribbonBar();
    RibbonKeyTips *tips = bar->keyTips();
    auto *zoomOut = qobject_cast<QAction *>(window->container()->registry()->objectByName(QStringLiteral("zoomoutcamera")));
    auto *zoom = qobject_cast<QComboBox *>(window->container()->registry()->objectByName(QStringLiteral("zoomfactorcamera")));
    QVERIFY(zoomOut && zoom);
    // The map is given the focus so that Zoom Out becomes enabled, which is waited for next; a
    // disabled button would get no tip.
    window->findChild<QGraphicsView *>()->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(zoomOut->isEnabled());
    pressKey(window, Qt::Key_V, Qt::AltModifier);
    QTRY_VERIFY(tips->isActive() && !tipOf(tips, buttonOfAction(bar->currentPage(), zoomOut)).isEmpty());
    typeTip(window, tipOf(tips, buttonOfAction(bar->currentPage(), zoomOut)));
    const QStringList listed = {"25%", "50%", "75%", "100%", "125%", "150%", "200%"};
    // The text is still a listed value such as "100%" until the step has taken effect, so the wait
    // ends only at a percentage that the list lacks.
    QTRY_VERIFY(zoom->currentText().endsWith(QLatin1Char('%')) && !listed.contains(zoom->currentText()));
    QStringList entries;
    for (int i = 0; i < zoom->count(); ++i)
        entries << zoom->itemText(i);
    // Seven listed zooms, the new one and "To Fit" make 9 entries. A larger count would mean that
    // an entry was added twice.
    QCOMPARE(entries.size(), listed.size() + 2);
    QCOMPARE(entries.last(), QStringLiteral("To Fit"));
    // With 9 entries i runs from 1 to 7 and compares positions 0 to 7, leaving out "To Fit" at 8.
    // Each number must be greater than the one before, so a duplicate fails too.
    for (int i = 1; i + 1 < entries.size(); ++i) {
        QVERIFY2(QString(entries.at(i - 1)).remove(QLatin1Char('%')).toInt()
                     < QString(entries.at(i)).remove(QLatin1Char('%')).toInt(),
                 qPrintable(entries.join(QLatin1Char(' '))));
    }
}

void tst_RibbonKeys::fileMenuGivesEachEntryItsOwnKey_data()
{
    QTest::addColumn<bool>("ribbon");
    QTest::newRow("ribbon") << true;
    QTest::newRow("menu bar") << false;
}

// In the File menu (the ribbon's, with its pages, or the menu bar's) no two entries share a
// marked letter, and no text carries a line break or a double blank.
void tst_RibbonKeys::fileMenuGivesEachEntryItsOwnKey()
{
    QFETCH(bool, ribbon);
    // Overrides what init set, and must come before the window is opened for the window to be
    // built that way.
    TestSupport::DocWindowFixture::setShowRibbon(ribbon);
    DocWindow *window = openWindow();
    // A work list: submenus are appended while it is being walked, so the loop below goes by index
    // and reads the size afresh each round.
    QList<QMenu *> menus;
    if (ribbon) {
        menus << window->ribbonBar()->systemButtonAction()->menu();
    } else {
        QMenuBar *bar = window->container()->popupMenuManager()->menuBar();
        QVERIFY(bar);
        menus << bar->actions().value(0)->menu();
        QVERIFY(menus.constFirst() && menus.constFirst()->title() == QLatin1String("&File"));
    }
    QStringList faults;
    for (int i = 0; i < menus.size(); ++i) {
        QMenu *menu = menus.at(i);
        // The menus fill themselves as they open.
        QMetaObject::invokeMethod(menu, "aboutToShow");
        // The letters are gathered for each menu separately, so the same letter may appear in a
        // menu and in its submenu.
        QHash<QChar, QString> keys;
        for (QAction *entry : menu->actions()) {
            // Separators and hidden entries cannot be chosen by letter, and an entry that shows a
            // widget of its own is left out as well.
            if (entry->isSeparator() || !entry->isVisible() || qobject_cast<QWidgetAction *>(entry))
                continue;
            const QString text = entry->text();
            if (text.contains(QLatin1Char('\n')) || text.contains(QStringLiteral("  ")))
                faults << QStringLiteral("%1: \"%2\"").arg(menu->title(), text);
            const int marked = text.indexOf(QLatin1Char('&'));
            // In "Save &As" the key is A. A doubled "&&" stands for a plain ampersand and marks
            // nothing, and a '&' at the very end has no letter after it.
            if (marked >= 0 && marked + 1 < text.size() && text.at(marked + 1) != QLatin1Char('&')) {
                const QChar key = text.at(marked + 1).toUpper();
                // Letters are compared in upper case, so "&open" and "&Options" would clash. The
                // message names the earlier entry and the present one.
                if (keys.contains(key))
                    faults << QStringLiteral("%1: \"%2\" and \"%3\" share %4").arg(menu->title(), keys.value(key), text, key);
                keys.insert(key, text);
            }
            // The contains check keeps a submenu that is reachable by two ways from being examined
            // twice.
            if (entry->menu() && !menus.contains(entry->menu()))
                menus << entry->menu();
        }
    }
    // All faults are collected before the test fails, one to a line, so a single run shows every
    // clash.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

TW_TEST_MAIN(tst_RibbonKeys)
#include "tst_ribbonkeys.moc"
