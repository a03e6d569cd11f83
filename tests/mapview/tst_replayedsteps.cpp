// Deletions made in a window, undone and redone with the window's commands: after each
// step the document's trees are the ones a document read afresh from its saved file has,
// and the map, its items and its canvas, is the one a view opened afresh on it shows.

#include "app/docman/DocumentManagerSingleton.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/manager/MindmapViewManager.h"
#include "mapview/manager/MindmapViewManagerUIWidgets.h"
#include "tests/mapview/EditCommands.h"
#include "tests/mapview/FreshMap.h"
#include "tests/mapview/MapWindowSession.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/model/ModelInvariants.h"

#include <QAction>
#include <QHash>
#include <QTest>

using Orvan::Document::IdeaNode;
using TestSupport::FreshMap;
using TestSupport::EditCommands;
using TestSupport::MapWindowFixture;
using TestSupport::MapWindowSession;
using TestSupport::ModelInvariants;

namespace {

// What a deletion takes.
enum Taken { TheIdea, ItsBranch };

// A central idea with three chapters of three items, two items below the first item, and a
// link across from the second item of the first chapter to the last of the second, which
// the trees make a reference. Ideas are titled by their place: "a", "a1", "a1x".
QHash<QString, IdeaNode *> fillMap(Orvan::Document::DocumentObj *document)
{
    Orvan::Document::LayeredNode *map = document->documentNode();
    QHash<QString, IdeaNode *> made;
    const auto add = [&](const QString &title, IdeaNode *parent, const Orvan::UIUtil::Vec2D &at) {
        IdeaNode *idea = IdeaNode::addIdea(Orvan::Document::IdeaNodeTypes::Text, map, 0, at);
        idea->setTitle(title);
        if (parent)
            Orvan::Document::addLink(map, 0, parent->id(), idea->id(), Orvan::UIUtil::Vec2DList(), parent->id());
        made.insert(title, idea);
        return idea;
    };
    IdeaNode *central = add(QStringLiteral("c"), nullptr, Orvan::UIUtil::Vec2D(0, 0));
    for (const QString &chapter : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("d")}) {
        IdeaNode *top = add(chapter, central, Orvan::UIUtil::Vec2D(100, 0));
        for (int i = 1; i <= 3; ++i)
            add(chapter + QString::number(i), top, Orvan::UIUtil::Vec2D(200, 0));
    }
    add(QStringLiteral("a1x"), made.value(QStringLiteral("a1")), Orvan::UIUtil::Vec2D(300, 0));
    add(QStringLiteral("a1y"), made.value(QStringLiteral("a1")), Orvan::UIUtil::Vec2D(300, 0));
    const IdeaNode *from = made.value(QStringLiteral("a2"));
    const IdeaNode *to = made.value(QStringLiteral("b3"));
    Orvan::Document::addLink(map, 0, from->id(), to->id(), Orvan::UIUtil::Vec2DList(), from->id());
    central->autoArrangeSubtree(0, true, 0);
    document->clearUndoStack();
    return made;
}

// The document's trees as text, and where they part from a document read from its saved file.
QString structureDifference(Orvan::Document::DocumentObj *document, const QString &expected)
{
    const QString structure = ModelInvariants::structure(document);
    if (structure != expected)
        return QStringLiteral("the trees differ from the step's: ") + ModelInvariants::difference(expected, structure);
    QString error;
    const std::unique_ptr<Orvan::Document::DocumentObj> read =
        ModelInvariants::open(ModelInvariants::save(document), &error);
    if (!read)
        return QStringLiteral("the saved file is refused: ") + error;
    const QString fresh = ModelInvariants::structure(read.get());
    if (fresh != structure)
        return QStringLiteral("the trees differ from the file's: ") + ModelInvariants::difference(fresh, structure);
    return QString();
}

// The live map against a fresh one: its canvas, then its items and picture.
QString mapDifference(MapWindowSession &session, const QString &stem)
{
    session.pointerAway();
    session.clock.run();
    FreshMap fresh(session.map);
    const QRectF live = session.canvas()->rect();
    const QRectF shown = fresh.canvas()->rect();
    if (live != shown) {
        return QStringLiteral("the canvas is (%1, %2, %3 x %4), afresh (%5, %6, %7 x %8)")
            .arg(live.x()).arg(live.y()).arg(live.width()).arg(live.height())
            .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height());
    }
    return session.freshDifference(stem);
}

} // namespace

class tst_ReplayedSteps : public QObject
{
    Q_OBJECT
private slots:
    void undoneAndRedoneDeletionsLeaveAFreshMap_data();
    void undoneAndRedoneDeletionsLeaveAFreshMap();
};

void tst_ReplayedSteps::undoneAndRedoneDeletionsLeaveAFreshMap_data()
{
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<int>("taken");
    // A branch folded away first (the map refuses to delete what it hides).
    QTest::addColumn<QString>("collapsed");
    QTest::newRow("an item") << QStringLiteral("b2") << int(TheIdea) << QString();
    QTest::newRow("a chapter, its items left") << QStringLiteral("a") << int(TheIdea) << QString();
    QTest::newRow("a branch") << QStringLiteral("a1") << int(ItsBranch) << QString();
    QTest::newRow("an idea with a link across") << QStringLiteral("a2") << int(TheIdea) << QString();
    QTest::newRow("the idea the link across reaches") << QStringLiteral("b3") << int(TheIdea) << QString();
    QTest::newRow("beside a collapsed branch") << QStringLiteral("a2") << int(TheIdea) << QStringLiteral("a1");
    QTest::newRow("a branch beside a collapsed one") << QStringLiteral("b") << int(ItsBranch) << QStringLiteral("d");
    // The first and the last in the document's order.
    QTest::newRow("the central idea") << QStringLiteral("c") << int(TheIdea) << QString();
    QTest::newRow("the last idea made") << QStringLiteral("a1y") << int(TheIdea) << QString();
}

void tst_ReplayedSteps::undoneAndRedoneDeletionsLeaveAFreshMap()
{
    QFETCH(QString, deleted);
    QFETCH(int, taken);
    QFETCH(QString, collapsed);
    MapWindowFixture fixture;
    EditCommands edit;
    Orvan::Document::DocumentObj *document = Orvan::DocMan::DocumentManagerSingleton::instance()->newEmptyDocument();
    const QHash<QString, IdeaNode *> ideas = fillMap(document);
    MapWindowSession session(document);
    QVERIFY(session.focusMap());
    Orvan::MMView::MindmapViewManagerUIWidgets *widgets = session.manager()->widgets();
    // The whole map in sight, each idea where a click reaches it.
    session.map->zoomToFit();
    session.clock.run();
    if (!collapsed.isEmpty()) {
        QVERIFY(session.click(ideas.value(collapsed)));
        QVERIFY(widgets->hideSubtree->isEnabled());
        widgets->hideSubtree->trigger();
        // The ideas below fold away into it.
        IdeaNode *below = ideas.value(collapsed == QLatin1String("a1") ? QStringLiteral("a1x") : collapsed + QLatin1Char('1'));
        QVERIFY(session.waitFor([below] { return below->isCollapsed(0); }));
    }
    QVERIFY(session.click(ideas.value(deleted)));
    if (taken == ItsBranch)
        widgets->selectSubtreeIdeas->trigger();
    QString wrong = mapDifference(session, QStringLiteral("replayed-before"));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    const QString before = ModelInvariants::structure(document);

    QTest::keyClick(session.viewport(), Qt::Key_Delete);
    QVERIFY(session.waitFor([&] { return !session.idea(deleted); }));
    session.clock.run();
    wrong = mapDifference(session, QStringLiteral("replayed-deleted"));
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("deleted: ") + wrong));
    const QString after = ModelInvariants::structure(document);
    QVERIFY(after != before);

    auto *undo = qobject_cast<QAction *>(MapWindowFixture::command(session.window, QStringLiteral("undoactionopman")));
    auto *redo = qobject_cast<QAction *>(MapWindowFixture::command(session.window, QStringLiteral("redoactionopman")));
    QVERIFY(undo && redo);
    // Undone and redone twice from the keyboard: the second round starts from what the first
    // one left.
    for (int round = 0; round < 2; ++round) {
        QVERIFY(undo->isEnabled());
        QTest::keyClick(session.viewport(), Qt::Key_Z, Qt::ControlModifier);
        wrong = structureDifference(document, before);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        wrong = mapDifference(session, QStringLiteral("replayed-undone"));
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("undone: ") + wrong));

        QVERIFY(redo->isEnabled());
        QTest::keyClick(session.viewport(), Qt::Key_Y, Qt::ControlModifier);
        wrong = structureDifference(document, after);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        wrong = mapDifference(session, QStringLiteral("replayed-redone"));
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("redone: ") + wrong));
    }
}

TW_TEST_MAIN(tst_ReplayedSteps)
#include "tst_replayedsteps.moc"
