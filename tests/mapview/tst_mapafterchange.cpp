// The map after a change, in the real window: what it shows is what the document holds, as a
// map built afresh from the same document shows it.

#include "framework/app/AppEnv.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "app/docman/DocumentManagerSingleton.h"
#include "persistence/import/BookmarkImporter.h"
#include "persistence/mime/NodeMime.h"
#include "core/Vec2D.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/LinkNode.h"
#include "mapview/canvas/CanvasDragPoint.h"
#include "mapview/canvas/CanvasLinkNode.h"
#include "mapview/canvas/CanvasLinkTitle.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/IdeaMapStyle.h"
#include "mapview/settings/MMViewSettingsSubDialogFactory.h"
#include "ribbon/settings/SettingsDialog.h"
#include "ribbon/settings/SettingsUIManager.h"
#include "tests/mapview/FreshMap.h"
#include "tests/mapview/MapWindowSession.h"
#include "tests/ribbon/SettingsFixture.h"
#include "widgets/controls/ComboBox.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMimeData>
#include <QFile>
#include <QTemporaryDir>
#include <QDialogButtonBox>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <cmath>

using TestSupport::FreshMap;
using TestSupport::MapWindowSession;
using TestSupport::MapWindowFixture;

namespace {

// Whether the picture of an idea's inside is painted over all of it: each half, top and
// bottom, left and right, carries much the same share of painted pixels.
bool paintedWhole(const QImage &inside)
{
    const int w = inside.width();
    const int h = inside.height();
    int halves[4] = {0, 0, 0, 0};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (inside.pixel(x, y) == qRgb(255, 255, 255))
                continue;
            ++halves[y < h / 2 ? 0 : 1];
            ++halves[x < w / 2 ? 2 : 3];
        }
    }
    const auto alike = [](int a, int b) { return a > 0 && b > 0 && std::min(a, b) * 3 >= std::max(a, b) * 2; };
    return alike(halves[0], halves[1]) && alike(halves[2], halves[3]);
}

} // namespace

class tst_MapAfterChange : public QObject
{
    Q_OBJECT
private slots:
    void layoutFromTheGalleryMovesTheIdeas_data();
    void layoutFromTheGalleryMovesTheIdeas();
    void restyledIdeaIsPaintedWhole();
    void treeDownLinksStopAtTheirPulsingParent();
    void newColourRuleShowsAtOnce();
    void laidOutBranchKeepsItsLayoutAsItGrows();
    void linkTitlesShowFromTheirFirstWord();
    void pasteUndoneAndRedoneShowsTheDocument();
    void pastedBranchShowsItsLinksAsTheyRun();
    void turnedMapShowsWhatChangedBetweenTurns_data();
    void turnedMapShowsWhatChangedBetweenTurns();
};

void tst_MapAfterChange::layoutFromTheGalleryMovesTheIdeas_data()
{
    QTest::addColumn<int>("layout");
    for (int layout = Orvan::Global::Enums::SubtreeLayoutTopDown; layout <= Orvan::Global::Enums::SubtreeLayoutSandwich;
         ++layout)
        QTest::addRow("%s", qPrintable(Orvan::Global::Enums::subtreeLayoutMenuText(layout))) << layout;
}

// A map typed in with Auto-Link, its central idea given a layout from the gallery: the ideas
// glide to the places the document now holds, and the map is the one a fresh view shows.
void tst_MapAfterChange::layoutFromTheGalleryMovesTheIdeas()
{
    QFETCH(int, layout);
    MapWindowFixture fixture;
    MapWindowSession garden;
    QVERIFY(garden.typeGarden());
    QVERIFY(garden.click(garden.idea("Garden Plan")));
    garden.pickLayout(layout);
    QVERIFY(garden.waitFor([&garden] { return garden.ideasInPlace(); }));
    const QString wrong = garden.freshDifference(QStringLiteral("layout-%1").arg(layout));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    // The gallery marks the layout of the branch selected: the one given, and for a chapter
    // the one it has (a list is its idea's own; a tree or star takes in the whole branch).
    const auto marked = [&garden] {
        Orvan::RibbonKit::RibbonGalleryItem *item = garden.manager()->widgets()->layoutGallery->gallery()->currentItem();
        return item ? item->data(Qt::UserRole).toInt() : -1;
    };
    QCOMPARE(marked(), layout);
    QVERIFY(garden.click(garden.idea("Beds")));
    QCOMPARE(marked(), Orvan::Global::Enums::isSimpleListLayout(layout) ? int(Orvan::Global::Enums::SubtreeLayoutStar) : layout);
}

// A branch laid out as a tree down, its middle idea given a fill colour, a fill pattern, the
// flat ellipse and bold: it is painted whole in its pattern, the links below and above it
// stop at its outline instead of crossing its title, on its own layer and on a copy of it,
// and the map is the one a fresh view shows.
void tst_MapAfterChange::restyledIdeaIsPaintedWhole()
{
    MapWindowFixture fixture;
    MapWindowSession garden;
    QVERIFY(garden.typeCentralIdea(QStringLiteral("Garden Plan")));
    QVERIFY(garden.autoLink(QStringLiteral("Garden Plan"), {"Beds", "Tools"}));
    QVERIFY(garden.autoLink(QStringLiteral("Tools"), {"Spade", "Rake"}));
    QVERIFY(garden.click(garden.idea("Garden Plan")));
    garden.pickLayout(Orvan::Global::Enums::SubtreeLayoutTopDown);
    QVERIFY(garden.click(garden.idea("Tools")));
    Orvan::MMView::MindmapViewManagerUIWidgets *w = garden.manager()->widgets();
    const auto choose = [](Orvan::OrvanWidgets::ComboBox *box, int entry) {
        box->comboBox()->setCurrentIndex(entry);
        emit box->comboBox()->activated(entry);
    };
    choose(w->ideaShapeColorComboBox, 3);
    // A diagonal hatch, whose gaps show what lies under the idea.
    choose(w->ideaFillStyleComboBox, 5);
    QVERIFY(garden.pickShape(QStringLiteral("Ellipse")));
    garden.map->setBold(true);
    Orvan::Document::IdeaNode *tools = garden.idea("Tools");
    QVERIFY(tools->fillStyle() != 0 && tools->font().bold());
    QString wrong = garden.freshDifference(QStringLiteral("restyled"));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    const QImage alone = garden.ideaPicture(tools, false);
    QCOMPARE(garden.ideaPicture(tools, true), alone);
    QVERIFY(paintedWhole(alone));

    // A copy of the layer shows the idea as its own does.
    garden.map->addDuplicateLayer(true);
    garden.map->setCurrentLayer(1);
    wrong = garden.freshDifference(QStringLiteral("restyled-copy"));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QVERIFY(paintedWhole(garden.ideaPicture(tools, true)));
}

// A selected idea pulses between its colours and half of them: the links of a tree down
// start at its outline, so its title is never crossed by them, whatever the pulse shows.
void tst_MapAfterChange::treeDownLinksStopAtTheirPulsingParent()
{
    MapWindowFixture fixture;
    MapWindowSession garden;
    Orvan::OrvanBase::AppEnv::instance()->setAnimateOpacityOfSelectedItems(true);
    QVERIFY(garden.typeGarden());
    QVERIFY(garden.click(garden.idea("Tools")));
    garden.pickLayout(Orvan::Global::Enums::SubtreeLayoutTopDown);
    QVERIFY(garden.waitFor([&garden] { return garden.ideasInPlace(); }));
    QCOMPARE(garden.openEditors(), 0);
    Orvan::MMView::CanvasIdeaNode *tools = garden.canvas()->canvasIdeaNodeFor(garden.idea("Tools"));
    for (int phase = 0; phase < 4; ++phase) {
        garden.clock.run(230);
        QVERIFY(tools->isPulsing());
        QCOMPARE(garden.ideaPicture(garden.idea("Tools"), true, false),
                 garden.ideaPicture(garden.idea("Tools"), false, false));
    }
}

// Document Settings > Ideamap View > Automatic Fill Color "Chapter dependent", Apply, OK: the
// map shows the chapters' colours at once, as the document now gives them.
void tst_MapAfterChange::newColourRuleShowsAtOnce()
{
    using Orvan::MMViewSettingsUI::MMViewSettingsSubDialogFactory;
    MapWindowFixture fixture;
    Orvan::SettingsUI::SettingsUIManager::registerKind();
    MMViewSettingsSubDialogFactory::registerKind();
    const auto unregister = qScopeGuard([] {
        Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(Orvan::OrvanBase::ManagerKind::Settings);
    });
    MapWindowSession garden;
    QVERIFY(garden.typeGarden());
    Orvan::Document::IdeaMapStyle *style = garden.document->documentSettings()->ideaMapStyle();
    style->setAutoFillTextColorAlgorithm(Orvan::Global::Enums::AutoFillTextColorAlgorithm(1));
    QString wrong = garden.freshDifference(QStringLiteral("colour-by-level"));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    const auto shownFill = [&garden](const char *title) {
        return garden.canvas()->canvasIdeaNodeFor(garden.idea(QLatin1String(title)))->fillColor();
    };
    // By level, the chapters wear one colour.
    QCOMPARE(shownFill("Tools"), shownFill("Beds"));

    QPointer<Orvan::SettingsUI::SettingsDialog> dialog =
        TestSupport::SettingsWindowFixture::launch(garden.window, MMViewSettingsSubDialogFactory::PageNumber, false);
    QVERIFY(dialog);
    QWidget *page = TestSupport::SettingsWindowFixture::shownPageOf(dialog);
    auto *rule = page ? page->findChild<QComboBox *>(QStringLiteral("autoFillTextColorAlgorithmCB")) : nullptr;
    QVERIFY(rule);
    const int chapters = rule->findData(2);
    QVERIFY(chapters >= 0);
    rule->setCurrentIndex(chapters);
    emit rule->activated(chapters);
    QDialogButtonBox *buttons = TestSupport::SettingsWindowFixture::boxOf(dialog);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Apply), Qt::LeftButton);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QTRY_VERIFY(!dialog);
    QCOMPARE(style->autoFillTextColorAlgorithm(), 2);
    wrong = garden.freshDifference(QStringLiteral("colour-by-chapter"));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QVERIFY(shownFill("Tools") != shownFill("Beds"));
}

// Bookmarks exported by a browser become link ideas with long titles, beside a reference idea
// with a long tag: each shows its title from its first word, cut at its end where it does not
// fit, and none spills out of its idea.
void tst_MapAfterChange::linkTitlesShowFromTheirFirstWord()
{
    MapWindowFixture fixture;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bookmarks.html"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral(
        "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<!-- This is an automatically generated file.\n     It will be read and overwritten.\n     DO NOT EDIT! -->\n"
        "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n<DL><p>\n"
        "    <DT><H3 ADD_DATE=\"1700000000\" LAST_MODIFIED=\"1700000100\" PERSONAL_TOOLBAR_FOLDER=\"true\">Bookmarks bar</H3>\n    <DL><p>\n"
        "        <DT><A HREF=\"https://www.mozilla.org/en-CA/firefox/\" ADD_DATE=\"1700000001\">Firefox - Protect your life online with privacy-first products \u2014 Mozilla (CA)</A>\n"
        "        <DT><A HREF=\"https://github.com/djc/askama\" ADD_DATE=\"1700000002\">GitHub - djc/askama: Type-safe, compiled Jinja-like templates for Rust</A>\n"
        "        <DT><A HREF=\"https://duckduckgo.com/\" ADD_DATE=\"1700000003\">DuckDuckGo \u2014 Privacy, simplified.</A>\n"
        "        <DT><A HREF=\"http://www.netscape.com/\" ADD_DATE=\"1700000004\">Netscape Netcenter</A>\n"
        "    </DL><p>\n</DL><p>\n").toUtf8());
    file.close();
    Orvan::Document::DocumentObj *document = Orvan::DocMan::DocumentManagerSingleton::instance()->newEmptyDocument();
    Orvan::Persistence::BookmarkImporter importer;
    importer.import(path, &document, 0);
    auto *reference = Orvan::Document::IdeaNode::addIdea(Orvan::Document::IdeaNodeTypes::BibRef, document->documentNode(), 0, Orvan::UIUtil::Vec2D(300, 300));
    reference->setTitle(QStringLiteral("\u0418\u0432\u0430\u043d\u043e\u0432\u0421\u0435\u043c\u0451\u043d\u043e\u0432\u0438\u0447\u041f\u0435\u0442\u0440\u043e\u0432\u04312020"));
    document->clearUndoStack();
    MapWindowSession garden(document);
    FreshMap::pictureOf(garden.map->canvasView());
    const QString whole = garden.freshDifference(QStringLiteral("link-titles"));
    QVERIFY2(whole.isEmpty(), qPrintable(whole));
    int checked = 0;
    for (Orvan::MMView::CanvasIdeaNode *item : garden.canvas()->canvasIdeaNodes()) {
        const int kind = item->idea()->ideaType();
        if (kind != Orvan::Document::IdeaNodeTypes::Hyperlink && kind != Orvan::Document::IdeaNodeTypes::BibRef)
            continue;
        ++checked;
        // Drawn, and within the idea's own width: never cut at both ends by what lies beside.
        const QRectF title = item->titleRect();
        const QRectF idea = item->itemRect();
        QVERIFY2(!title.isEmpty(), qPrintable(item->idea()->title()));
        QVERIFY2(title.left() >= idea.left() - 1 && title.right() <= idea.right() + 1,
                 qPrintable(item->idea()->title()));
    }
    QCOMPARE(checked, 5);
}

// After a tree down on the whole map, an idea made below a chapter with Auto-Link joins the
// row of the chapter's children, as arranging the branch again would place it.
void tst_MapAfterChange::laidOutBranchKeepsItsLayoutAsItGrows()
{
    MapWindowFixture fixture;
    MapWindowSession garden;
    QVERIFY(garden.typeGarden());
    QVERIFY(garden.click(garden.idea("Garden Plan")));
    garden.pickLayout(Orvan::Global::Enums::SubtreeLayoutTopDown);
    QVERIFY(garden.waitFor([&garden] { return garden.ideasInPlace(); }));
    QVERIFY(garden.autoLink(QStringLiteral("Tools"), {QStringLiteral("Trowel")}));
    Orvan::Document::IdeaNode *trowel = garden.idea("Trowel");
    QVERIFY(trowel);
    const double row = garden.idea("Spade")->position(0).y;
    QCOMPARE(garden.idea("Rake")->position(0).y, row);
    QCOMPARE(trowel->position(0).y, row);
    QVERIFY(trowel->position(0).y > garden.idea("Tools")->position(0).y);
    // Arranging the branch again leaves it as it is.
    const Orvan::UIUtil::Vec2D placed = trowel->position(0);
    garden.idea("Garden Plan")->autoArrangeSubtree(0, true, 0);
    QCOMPARE(trowel->position(0).x, placed.x);
    QCOMPARE(trowel->position(0).y, placed.y);
    const QString wrong = garden.freshDifference(QStringLiteral("grown-branch"));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

namespace {

// The handles shown on the map: those of selected reference links.
int shownLinkHandles(const Orvan::MMView::Canvas *canvas)
{
    int shown = 0;
    for (Orvan::MMView::CanvasLinkNode *item : canvas->canvasLinkNodes()) {
        for (const Orvan::MMView::CanvasLinkPoint *handle : item->linkPoints())
            shown += handle->isVisible() ? 1 : 0;
    }
    return shown;
}

// The live links of the document that are references, and which of them are selected.
QVector<Orvan::Document::LinkNode *> referenceLinks(const Orvan::Document::DocumentObj *document, bool selected)
{
    QVector<Orvan::Document::LinkNode *> links;
    for (Orvan::Document::Node *child : document->documentNode()->children()) {
        auto *link = Orvan::Document::LinkNode::toLinkNode(child);
        if (link && link->isLive() && link->isReference() && link->isSelected() == selected)
            links.append(link);
    }
    return links;
}

// A point of the view where a click reaches the link item itself, along its line.
QPoint clickPointOnLink(MapWindowSession &session, Orvan::MMView::CanvasLinkNode *item)
{
    const QPolygonF line = item->path();
    for (int i = 1; i < 20 && line.size() > 1; ++i) {
        const double along = (line.size() - 1) * i / 20.0;
        const int k = int(along);
        const QPointF at = line.at(k) + (line.at(std::min(k + 1, line.size() - 1)) - line.at(k)) * (along - k);
        const QPoint view = session.map->canvasView()->mapFromScene(item->mapToScene(at));
        const QGraphicsItem *under = session.map->canvasView()->itemAt(view);
        if (under && under->topLevelItem() == item)
            return view;
    }
    return QPoint(-1, -1);
}

// A corner of the view with nothing under it: a click there lets go of every selection.
QPoint paperPoint(MapWindowSession &session)
{
    const int w = session.viewport()->width();
    const int h = session.viewport()->height();
    for (const QPoint &corner : {QPoint(w - 40, h - 40), QPoint(40, h - 40), QPoint(w - 40, 40), QPoint(40, 40)}) {
        if (!session.map->canvasView()->itemAt(corner))
            return corner;
    }
    return QPoint(-1, -1);
}

} // namespace

// The whole garden copied and pasted, the paste undone and redone with the keys: each time the
// document holds what it held before or after, and the map is the one a fresh view shows. The
// pasted reference link shows its handles, selected with the rest and when clicked alone; the
// pasted tree links show none.
void tst_MapAfterChange::pasteUndoneAndRedoneShowsTheDocument()
{
    MapWindowFixture fixture;
    MapWindowSession garden;
    QVERIFY(garden.typeGarden());
    QVERIFY(Orvan::Document::addLink(garden.document->documentNode(), 0, garden.idea("Roses")->id(),
                                     garden.idea("Pond")->id(), Orvan::UIUtil::Vec2DList(), QUuid()));
    QCOMPARE(referenceLinks(garden.document, false).size(), 1);
    QVERIFY(garden.focusMap());
    QVERIFY(garden.click(garden.idea("Garden Plan")));
    const auto titles = [&garden] {
        QStringList live;
        for (Orvan::Document::Node *child : garden.document->documentNode()->children()) {
            if (child->isLive() && child->isOfType(Orvan::Document::Node::IdeaNodeType))
                live << child->title();
        }
        live.sort();
        return live;
    };
    const QStringList before = titles();
    QVERIFY(before.size() > 3);
    const QStringList twice = QStringList(before + before);
    const auto sorted = [](QStringList list) {
        list.sort();
        return list;
    };
    const auto selected = [&garden] { return garden.document->documentNode()->selectedCount(); };

    QApplication::clipboard()->clear();
    garden.map->editCopy();
    QVERIFY(QApplication::clipboard()->mimeData()->hasFormat(Orvan::NodeMime::mimeType()));
    // As the ribbon's Paste gives it; undo and redo from the keys on the map.
    garden.map->editPaste();
    QVERIFY(garden.waitFor([&] { return titles() == sorted(twice); }));
    QCOMPARE(selected(), 2 * before.size());
    const QVector<Orvan::Document::LinkNode *> pasted = referenceLinks(garden.document, true);
    QCOMPARE(pasted.size(), 1);
    Orvan::MMView::CanvasLinkNode *pastedItem = garden.canvas()->canvasLinkNodeFor(pasted.constFirst());
    QVERIFY(pastedItem);
    QVERIFY(!pastedItem->linkPoints().isEmpty());
    QCOMPARE(shownLinkHandles(garden.canvas()), pastedItem->linkPoints().size());

    // A pasted tree link clicked alone shows no handles; the pasted reference link does.
    Orvan::MMView::CanvasLinkNode *treeItem = nullptr;
    QPoint onTree;
    for (Orvan::MMView::CanvasLinkNode *item : garden.canvas()->canvasLinkNodes()) {
        const QPoint at = item->isSelected() && item != pastedItem ? clickPointOnLink(garden, item) : QPoint(-1, -1);
        if (!treeItem && at.x() >= 0) {
            treeItem = item;
            onTree = at;
        }
    }
    QVERIFY(treeItem);
    const QPoint paper = paperPoint(garden);
    QVERIFY(paper.x() >= 0);
    garden.clickView(paper);
    QVERIFY(garden.waitFor([&] { return selected() == 0; }));
    QCOMPARE(shownLinkHandles(garden.canvas()), 0);
    garden.clickView(onTree);
    QVERIFY(garden.waitFor([&] { return garden.document->documentNode()->selectedCount() == 1; }));
    QVERIFY(treeItem->isSelected());
    QCOMPARE(shownLinkHandles(garden.canvas()), 0);
    const QPoint onReference = clickPointOnLink(garden, pastedItem);
    QVERIFY(onReference.x() >= 0);
    garden.clickView(paper);
    garden.clickView(onReference);
    QVERIFY(garden.waitFor([&] { return pasted.constFirst()->isSelected(); }));
    QCOMPARE(garden.document->documentNode()->selectedCount(), 1);
    QCOMPARE(shownLinkHandles(garden.canvas()), pastedItem->linkPoints().size());
    QString wrong = garden.freshDifference(QStringLiteral("pasted"));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    // Undone, the paste takes its ideas, links and handles with it.
    QTest::keyClick(garden.viewport(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(garden.waitFor([&] { return titles() == before; }));
    QCOMPARE(referenceLinks(garden.document, false).size() + referenceLinks(garden.document, true).size(), 1);
    QCOMPARE(shownLinkHandles(garden.canvas()), 0);
    wrong = garden.freshDifference(QStringLiteral("paste-undone"));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    QTest::keyClick(garden.viewport(), Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(garden.waitFor([&] { return titles() == sorted(twice); }));
    wrong = garden.freshDifference(QStringLiteral("paste-redone"));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

// A branch copied from below, its leaf clicked before the idea above it, and pasted: the
// pasted tree grows from the idea copied first, so the paste turns links round
// before they go live. Each pasted link is drawn the way it runs, as a fresh view draws it.
void tst_MapAfterChange::pastedBranchShowsItsLinksAsTheyRun()
{
    MapWindowFixture fixture;
    MapWindowSession garden;
    QVERIFY(garden.typeGarden());
    QVERIFY(garden.focusMap());
    QVERIFY(garden.click(garden.idea("Spade")));
    garden.clickView(garden.viewPointOf(garden.idea("Tools")), Qt::ControlModifier);
    QVERIFY(garden.waitFor([&garden] { return garden.idea("Tools")->isSelected() && garden.idea("Spade")->isSelected(); }));
    // Copy and Paste as the ribbon gives them.
    QApplication::clipboard()->clear();
    garden.map->editCopy();
    QVERIFY(QApplication::clipboard()->mimeData()->hasFormat(Orvan::NodeMime::mimeType()));
    const QPoint paper = paperPoint(garden);
    QVERIFY(paper.x() >= 0);
    garden.clickView(paper);
    const int ideasBefore = garden.canvas()->canvasIdeaNodes().size();
    garden.map->editPaste();
    // The branch: Tools and its four tools.
    QVERIFY(garden.waitFor([&] { return garden.canvas()->canvasIdeaNodes().size() == ideasBefore + 5; }));
    const QString wrong = garden.freshDifference(QStringLiteral("pasted-from-below"));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

// The map turned and tilted, its central idea given another layout and an idea renamed in
// between: each turn after that shows the ideas where the document now holds them, the links
// drawn for the new layout and the new titles, as a map built afresh at the same angle does;
// so does a link title that changes between turns, back at angles it was drawn at before.
void tst_MapAfterChange::turnedMapShowsWhatChangedBetweenTurns_data()
{
    // Turned without tilt, the map's items stay filed on the flat map through the turns, and a
    // link's title only moves: turned a quarter, it stands by its upright ideas otherwise and
    // wraps otherwise.
    QTest::addColumn<int>("tilt");
    QTest::addColumn<QVector<int>>("angles");
    QTest::newRow("tilted") << -3000 << QVector<int>{1500, 2200, 2900};
    QTest::newRow("turned flat") << 0 << QVector<int>{1500, 2200, 2900};
    QTest::newRow("turned flat by quarters") << 0 << QVector<int>{9000, 18000, 27000, 4500};
}

void tst_MapAfterChange::turnedMapShowsWhatChangedBetweenTurns()
{
    QFETCH(int, tilt);
    QFETCH(QVector<int>, angles);
    MapWindowFixture fixture;
    MapWindowSession garden;
    QVERIFY(garden.typeGarden());
    Orvan::Document::LinkNode *path = garden.idea("Beds")->upLink(0);
    QVERIFY(path);
    path->setTitle(QStringLiteral("gravel paths between the beds, swept each spring"));
    Orvan::MMView::Canvas *canvas = garden.canvas();
    for (int angle : angles)
        canvas->setTiltAndRotation(tilt, angle);
    QVERIFY(garden.click(garden.idea("Garden Plan")));
    garden.pickLayout(Orvan::Global::Enums::SubtreeLayoutTopDown);
    QVERIFY(garden.waitFor([&garden] { return garden.ideasInPlace(); }));
    garden.idea("Tools")->setTitle(QStringLiteral("Garden tools and their shed"));
    // The pictures alone would not tell a title laid out too wide: its text stands centred
    // where it would. Its area, which clicks and the wrapping of its neighbours read, is
    // compared with the fresh map's too.
    const auto titleArea = [path](Orvan::MMView::Canvas *scene) {
        Orvan::MMView::CanvasLinkNode *item = scene->canvasLinkNodeFor(path);
        Orvan::MMView::CanvasLinkTitle *title = item ? item->titleItem() : nullptr;
        return title && title->isVisible() ? title->sceneBoundingRect() : QRectF();
    };
    const auto turnAndCompare = [&](const QString &stem) {
        for (int angle : angles) {
            canvas->setTiltAndRotation(tilt, angle);
            const QString wrong = garden.freshDifference(stem + QString::number(angle));
            if (!wrong.isEmpty())
                return wrong;
            FreshMap fresh(garden.map);
            const QRectF live = titleArea(canvas);
            const QRectF built = titleArea(fresh.canvas());
            const QRectF apart(live.topLeft() - built.topLeft(), live.size() - built.size());
            if (live.isEmpty() || std::max({std::fabs(apart.x()), std::fabs(apart.y()), std::fabs(apart.width()),
                                            std::fabs(apart.height())}) > 0.5)
                return QStringLiteral("at %1 the link title spans (%2, %3) %4x%5, not (%6, %7) %8x%9")
                    .arg(angle)
                    .arg(live.x())
                    .arg(live.y())
                    .arg(live.width())
                    .arg(live.height())
                    .arg(built.x())
                    .arg(built.y())
                    .arg(built.width())
                    .arg(built.height());
        }
        return QString();
    };
    QString wrong = turnAndCompare(QStringLiteral("turned-"));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    path->setTitle(QStringLiteral("paths"));
    wrong = turnAndCompare(QStringLiteral("retitled-"));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

TW_TEST_MAIN(tst_MapAfterChange)
#include "tst_mapafterchange.moc"
