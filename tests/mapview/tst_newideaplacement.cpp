// Where new ideas land when a person makes them one after another on the map view: with
// Return, with Auto-Link, from the map's context menu, and all of them mixed.

#include "document/ideas/IdeaNode.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/IdeaMapStyle.h"
#include "document/model/LinkNode.h"
#include "framework/app/AppEnv.h"
#include "framework/icons/IconDatabases.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasLinkTitle.h"
#include "mapview/editors/CanvasTitleEdit.h"
#include "mapview/view/CanvasView.h"
#include "tests/document/MapOverlaps.h"
#include "tests/mapview/MapFrameFixture.h"
#include "tests/support/TestRegistry.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineF>
#include <QMenu>
#include <QRandomGenerator>
#include <QTest>

using namespace Orvan::MMView;
using Orvan::Document::IdeaNode;
using Orvan::UIUtil::Vec2D;

namespace NewIdeaPlacementTest {
// Whether the straight line between two points passes through the rectangle.
bool crosses(const QPointF &a, const QPointF &b, const QRectF &r)
{
    if (r.contains(a) || r.contains(b))
        return true;
    const QLineF line(a, b);
    const QLineF sides[] = {QLineF(r.topLeft(), r.topRight()), QLineF(r.topRight(), r.bottomRight()),
                            QLineF(r.bottomRight(), r.bottomLeft()), QLineF(r.bottomLeft(), r.topLeft())};
    for (const QLineF &side : sides) {
        if (line.intersects(side, nullptr) == QLineF::BoundedIntersection)
            return true;
    }
    return false;
}

QAction *findAction(const QList<QAction *> &actions, const QString &text)
{
    for (QAction *action : actions) {
        if (action->text() == text)
            return action;
        if (action->menu()) {
            if (QAction *inner = findAction(action->menu()->actions(), text))
                return inner;
        }
    }
    return nullptr;
}
} // namespace NewIdeaPlacementTest

using namespace NewIdeaPlacementTest;

class tst_NewIdeaPlacement : public QObject, private TestSupport::MapFrameFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void ideasTypedWithReturnStandApart();
    void autoLinkedIdeasKeepTheirLinksClear_data();
    void autoLinkedIdeasKeepTheirLinksClear();
    void menuIdeaOnAnotherMovesAside_data();
    void menuIdeaOnAnotherMovesAside();
    void mixedEditsLeaveNoIdeaOnAnother();

private:
    QWidget *viewport() { return frame()->canvasView()->viewport(); }
    // Waits for the one open title editor, sees that its idea is in view, and types the title
    // and Return into it; the idea it typed into, or null.
    IdeaNode *typeTitle(const QString &title);
    // Ends a run of quick creation: Return on the empty editor of the idea made last.
    bool endRun();
    bool inView(const IdeaNode *idea);
    // The map's context menu opened at a view point, and its entry with that text chosen.
    bool chooseFromContextMenu(const QPoint &at, const QString &entry);
    // Auto-Link from the idea, chosen from its context menu.
    bool startAutoLink(IdeaNode *from);
    QStringList overlaps() { return MapOverlaps::overlaps(docNode(), 0); }
    // Every link from a parent to a new idea clear of all other ideas.
    QStringList crossedLinks(const QVector<IdeaNode *> &made);
    // The same mixed edits, from the same seed: Return runs, auto-linked runs and menu ideas
    // among the ideas made so far.
    QVector<Vec2D> runMixedEdits(quint32 seed);
    void closeMenus();
};

void tst_NewIdeaPlacement::initTestCase()
{
    createShapes();
}

void tst_NewIdeaPlacement::init()
{
    newFramedMap();
    // The idea's context menu shows icons.
    Orvan::IconDB::IconDatabases::createAll(Orvan::OrvanBase::AppEnv::instance()->iconSize());
}

void tst_NewIdeaPlacement::cleanup()
{
    closeMenus();
    dropFramedMap();
}

void tst_NewIdeaPlacement::closeMenus()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMenu *>(widget) && widget->isVisible())
            widget->close();
    }
}

IdeaNode *tst_NewIdeaPlacement::typeTitle(const QString &title)
{
    Canvas *canvas = frame()->canvas();
    if (!QTest::qWaitFor([canvas] { return canvas->itemsWithOpenTitleEdit().size() == 1; })) {
        qWarning("no title editor opened");
        return nullptr;
    }
    CanvasItem *item = canvas->itemsWithOpenTitleEdit().first();
    CanvasTitleEdit *edit = item->titleEdit();
    if (!QTest::qWaitFor([edit] { return edit->hasFocus(); })) {
        qWarning("the title editor has no keyboard");
        return nullptr;
    }
    auto *idea = qobject_cast<IdeaNode *>(item->node());
    if (!idea || !inView(idea)) {
        qWarning("the new idea's editor opened out of view");
        return nullptr;
    }
    QTest::keyClicks(viewport(), title);
    QTest::keyClick(viewport(), Qt::Key_Return);
    return idea;
}

bool tst_NewIdeaPlacement::endRun()
{
    Canvas *canvas = frame()->canvas();
    if (!QTest::qWaitFor([canvas] { return canvas->itemsWithOpenTitleEdit().size() == 1; }))
        return false;
    QTest::keyClick(viewport(), Qt::Key_Return);
    return QTest::qWaitFor([canvas] { return canvas->mode() == int(CanvasStateRoot::NormalMode); });
}

bool tst_NewIdeaPlacement::inView(const IdeaNode *idea)
{
    CanvasIdeaNode *item = frame()->canvas()->canvasIdeaNodeFor(idea);
    if (!item)
        return false;
    // Wherever it glides to, it ends in view.
    if (!QTest::qWaitFor([item] { return !item->isMoveAnimationRunning(); }))
        return false;
    CanvasView *view = frame()->canvasView();
    const QRectF shown = view->mapToScene(view->viewport()->rect()).boundingRect();
    return shown.contains(item->sceneBoundingRect());
}

bool tst_NewIdeaPlacement::chooseFromContextMenu(const QPoint &at, const QString &entry)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport()->mapToGlobal(at));
    QApplication::sendEvent(viewport(), &event);
    QMenu *menu = nullptr;
    const bool shown = QTest::qWaitFor([&menu] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *candidate = qobject_cast<QMenu *>(widget)) {
                if (candidate->isVisible())
                    menu = candidate;
            }
        }
        return menu != nullptr;
    });
    QAction *action = shown && menu ? findAction(menu->actions(), entry) : nullptr;
    closeMenus();
    if (!action)
        return false;
    // As after a click on the entry: the menu gone, the map's window has the keyboard again.
    frame()->activateWindow();
    QApplication::setActiveWindow(frame());
    if (!QTest::qWaitForWindowActive(frame()))
        return false;
    frame()->canvasView()->setFocus(Qt::PopupFocusReason);
    if (!QTest::qWaitFor([this] { return frame()->canvasView()->hasFocus(); }))
        return false;
    action->trigger();
    return true;
}

bool tst_NewIdeaPlacement::startAutoLink(IdeaNode *from)
{
    CanvasIdeaNode *item = frame()->canvas()->canvasIdeaNodeFor(from);
    if (!item)
        return false;
    select({from});
    const QPoint at = frame()->canvasView()->mapFromScene(item->sceneBoundingRect().center());
    return chooseFromContextMenu(at, QStringLiteral("Create A&uto-Linked Ideas"));
}

QStringList tst_NewIdeaPlacement::crossedLinks(const QVector<IdeaNode *> &made)
{
    QStringList out;
    const QVector<IdeaNode *> shown = MapOverlaps::shownIdeas(docNode(), 0);
    for (IdeaNode *idea : made) {
        IdeaNode *parent = idea->upIdea(0);
        if (!parent)
            continue;
        for (IdeaNode *other : shown) {
            if (other != idea && other != parent
                && crosses(pointOf(parent->position(0)), pointOf(idea->position(0)), other->rect(0, true)))
                out.append(idea->title() + QStringLiteral(" crosses ") + other->title());
        }
    }
    return out;
}

// Ten ideas typed one after another with Return, each one starting below the last: none lies
// on another, and each one is in view while its title is typed.
void tst_NewIdeaPlacement::ideasTypedWithReturnStandApart()
{
    // Rounded boxes, which grow as long titles need.
    m_map->doc()->documentSettings()->ideaMapStyle()->setDefaultIdeaShapeName(Orvan::Document::IdeaNodeTypes::Text,
                                                                               QStringLiteral("roundedrectangle"));
    IdeaNode *start = m_map->idea(QStringLiteral("Garden plan"), Vec2D(0, 0));
    m_map->idea(QStringLiteral("Already there"), Vec2D(0, 160));
    QVERIFY(showFrame());
    select({start});
    QTest::keyClick(viewport(), Qt::Key_Return);
    for (int i = 0; i < 10; ++i) {
        const QString title = i % 3 == 0 ? QStringLiteral("Idea %1").arg(i)
                                         : QStringLiteral("A longer title, typed for idea number %1 of the ten").arg(i);
        QVERIFY(typeTitle(title));
    }
    QVERIFY(endRun());
    QCOMPARE(MapOverlaps::shownIdeas(docNode(), 0).size(), 12);
    const QStringList lying = overlaps();
    QVERIFY2(lying.isEmpty(), qPrintable(lying.join(QStringLiteral(", "))));
}

void tst_NewIdeaPlacement::autoLinkedIdeasKeepTheirLinksClear_data()
{
    QTest::addColumn<bool>("fromChild");
    QTest::newRow("children of the centre") << false;
    QTest::newRow("grandchildren beside the parent's siblings") << true;
}

// Auto-Link from an idea among others: every new idea keeps clear of all of them, and the link
// from its parent runs past the parent's siblings, not through them.
void tst_NewIdeaPlacement::autoLinkedIdeasKeepTheirLinksClear()
{
    QFETCH(bool, fromChild);
    IdeaNode *centre = m_map->idea(QStringLiteral("Trip"), Vec2D(0, 0));
    QVector<IdeaNode *> children;
    const Vec2D places[] = {Vec2D(230, -40), Vec2D(200, 120), Vec2D(-220, 30), Vec2D(20, -190), Vec2D(380, 60)};
    for (int i = 0; i < 5; ++i) {
        children.append(m_map->idea(QStringLiteral("Part %1").arg(i), places[i]));
        m_map->link(centre, children.last());
    }
    QVERIFY(showFrame());
    IdeaNode *source = fromChild ? children.first() : centre;
    QVERIFY(startAutoLink(source));
    QVector<IdeaNode *> made;
    for (int i = 0; i < 5; ++i) {
        IdeaNode *idea = typeTitle(QStringLiteral("New %1").arg(i));
        QVERIFY(idea);
        made.append(idea);
    }
    QVERIFY(endRun());
    for (IdeaNode *idea : made)
        QCOMPARE(idea->upIdea(0), source);
    const QStringList lying = overlaps();
    QVERIFY2(lying.isEmpty(), qPrintable(lying.join(QStringLiteral(", "))));
    const QStringList crossed = crossedLinks(made);
    QVERIFY2(crossed.isEmpty(), qPrintable(crossed.join(QStringLiteral(", "))));
}

void tst_NewIdeaPlacement::menuIdeaOnAnotherMovesAside_data()
{
    QTest::addColumn<bool>("onLinkTitle");
    QTest::newRow("half on an idea") << false;
    QTest::newRow("on a link's title") << true;
}

// The context menu's new idea asked for just beside an idea, or just below a link's title,
// where it would cover half of it, stands clear of it, near where it was asked for.
void tst_NewIdeaPlacement::menuIdeaOnAnotherMovesAside()
{
    QFETCH(bool, onLinkTitle);
    QPointF asked(65, 10);
    if (onLinkTitle) {
        IdeaNode *from = m_map->idea(QStringLiteral("Home"), Vec2D(-350, 0));
        IdeaNode *to = m_map->idea(QStringLiteral("Coast"), Vec2D(350, 0));
        m_map->link(from, to)->setTitle(QStringLiteral("by the coast road"));
        asked = QPointF(0, 40);
    } else {
        m_map->idea(QStringLiteral("There first"), Vec2D(0, 0));
    }
    QVERIFY(showFrame());
    Canvas *canvas = frame()->canvas();
    QRectF title;
    for (QGraphicsItem *item : canvas->items()) {
        if (item->type() == CanvasLinkTitle::Type && item->isVisible())
            title = item->sceneBoundingRect();
    }
    QCOMPARE(title.isNull(), !onLinkTitle);
    const QPoint at = frame()->canvasView()->mapFromScene(canvas->project(asked));
    QVERIFY(!canvas->itemAt(frame()->canvasView()->mapToScene(at), QTransform()));
    QVERIFY(chooseFromContextMenu(at, QStringLiteral("&Text Idea")));
    IdeaNode *made = typeTitle(QStringLiteral("Asked for on top"));
    QVERIFY(made);
    QCOMPARE(MapOverlaps::shownIdeas(docNode(), 0).size(), onLinkTitle ? 3 : 2);
    const QStringList lying = overlaps();
    QVERIFY2(lying.isEmpty(), qPrintable(lying.join(QStringLiteral(", "))));
    if (onLinkTitle)
        QVERIFY(!canvas->canvasIdeaNodeFor(made)->sceneBoundingRect().intersects(title));
    // Beside the spot asked for, not far away.
    QVERIFY(QLineF(pointOf(made->position(0)), asked).length() < 300);
}

QVector<Vec2D> tst_NewIdeaPlacement::runMixedEdits(quint32 seed)
{
    QRandomGenerator random(seed);
    m_map->doc()->documentSettings()->ideaMapStyle()->setDefaultIdeaShapeName(Orvan::Document::IdeaNodeTypes::Text,
                                                                               QStringLiteral("roundedrectangle"));
    m_map->idea(QStringLiteral("Start"), Vec2D(0, 0));
    if (!showFrame())
        return {};
    int typed = 0;
    for (int edit = 0; edit < 24; ++edit) {
        const QVector<IdeaNode *> ideas = MapOverlaps::shownIdeas(docNode(), 0);
        IdeaNode *from = ideas.at(int(random.bounded(ideas.size())));
        const int kind = int(random.bounded(3));
        const int run = 1 + int(random.bounded(3));
        if (kind == 2) {
            // A right-click on empty canvas, often just beside an idea.
            QPoint at;
            for (int tries = 0; tries < 100; ++tries) {
                at = QPoint(40 + int(random.bounded(700)), 40 + int(random.bounded(500)));
                if (!frame()->canvas()->itemAt(frame()->canvasView()->mapToScene(at), QTransform()))
                    break;
            }
            if (!chooseFromContextMenu(at, QStringLiteral("&Text Idea"))) {
                qWarning("edit %d: no context menu entry", edit);
                return {};
            }
            if (!typeTitle(QStringLiteral("Menu idea %1").arg(typed++))) {
                qWarning("edit %d: the menu's idea took no title", edit);
                return {};
            }
            continue;
        }
        frame()->canvas()->closeTitleEditors();
        if (kind == 0) {
            select({from});
            QTest::keyClick(viewport(), Qt::Key_Return);
        } else if (!startAutoLink(from)) {
            qWarning("edit %d: no Auto-Link entry", edit);
            return {};
        }
        for (int i = 0; i < run; ++i) {
            // Titles short and long, some long enough to make their idea grow.
            const QString title = QStringLiteral("Idea %1 ").arg(typed++).repeated(1 + int(random.bounded(4)));
            if (!typeTitle(title.trimmed())) {
                qWarning("edit %d (%s): idea %d took no title", edit, kind == 0 ? "Return" : "Auto-Link", i);
                return {};
            }
        }
        if (!endRun()) {
            qWarning("edit %d: the run did not end", edit);
            return {};
        }
    }
    return MapOverlaps::positions(docNode(), 0);
}

// Return runs, auto-linked runs and menu ideas mixed, as a person makes a map: no idea lies
// on another, and the same keys give the same map.
void tst_NewIdeaPlacement::mixedEditsLeaveNoIdeaOnAnother()
{
    const QVector<Vec2D> first = runMixedEdits(99);
    QVERIFY(!first.isEmpty());
    const QStringList lying = overlaps();
    QVERIFY2(lying.isEmpty(), qPrintable(lying.join(QStringLiteral(", "))));
    cleanup();
    init();
    const QVector<Vec2D> second = runMixedEdits(99);
    QCOMPARE(second.size(), first.size());
    const QStringList moved = MapOverlaps::moved(docNode(), first, second);
    QVERIFY2(moved.isEmpty(), qPrintable(moved.join(QStringLiteral(", "))));
}

TW_TEST_MAIN(tst_NewIdeaPlacement)
#include "tst_newideaplacement.moc"
