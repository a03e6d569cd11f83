// The numbers of pictures as the window shows them: after a picture is dragged before another
// or deleted on the map, and after the undo, the text view shows the numbers a text view opened
// afresh on the document shows, and the ones a walk of the tree gives.

#include "app/docwindow/DocWindow.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/FigureNumbers.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "editors/image/IdeaImageEdit.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/views/DocViewFrame.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasStateRoot.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/view/CanvasView.h"
#include "ribbon/edit/EditManager.h"
#include "tests/app/MapWindowFixture.h"
#include "tests/support/TestRegistry.h"
#include "textview/manager/TextViewManager.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLineF>
#include <QMouseEvent>
#include <QTest>

#include <algorithm>
#include <memory>

using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::MMView::MindmapViewImpl;
using Orvan::UIUtil::Vec2D;
using TestSupport::MapWindowFixture;

class tst_FigureViews : public QObject
{
    Q_OBJECT

private slots:
    void changedFiguresShowTheNumbersOfAFreshView_data();
    void changedFiguresShowTheNumbersOfAFreshView();
};

namespace {

// The map and text windows, with the edit commands that take the Delete key.
class FigureWindowFixture : public MapWindowFixture
{
public:
    FigureWindowFixture()
        : MapWindowFixture(true)
    {
        Orvan::EditMan::EditManager::registerKind();
    }
    ~FigureWindowFixture() { Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(Orvan::OrvanBase::ManagerKind::Edit); }
    FigureWindowFixture(const FigureWindowFixture &) = delete;
    FigureWindowFixture &operator=(const FigureWindowFixture &) = delete;
};

QWidget *figureViewport(MindmapViewImpl *map)
{
    return map->canvasView()->viewport();
}

QPoint figurePoint(MindmapViewImpl *map, const IdeaNode *idea)
{
    Orvan::MMView::CanvasIdeaNode *item = map->canvas()->canvasIdeaNodeFor(idea);
    return map->canvasView()->mapFromScene(item->sceneBoundingRect().center());
}

IdeaNode *linkedPicture(DocumentObj *document, IdeaNode *parent, const QString &caption, const Vec2D &at)
{
    QImage image(60, 40, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    IdeaNode *idea = IdeaNode::addImageIdea(document->documentNode(), 0, at, image, caption);
    idea->setCaption(caption);
    Orvan::Document::addLink(document->documentNode(), 0, parent->id(), idea->id(), Orvan::UIUtil::Vec2DList(),
                             parent->id());
    return idea;
}

// The picture editors of the text view from the top down, each as its caption and the
// number shown beside it.
QStringList shownNumbers(QWidget *text)
{
    QVector<QPair<int, QString>> editors;
    for (auto *editor : text->findChildren<Orvan::DocUI::IdeaImageEdit *>()) {
        auto *caption = editor->findChild<QLineEdit *>(QStringLiteral("captionLE"));
        auto *number = editor->findChild<QLabel *>(QStringLiteral("imageNoTL"));
        if (caption && number && editor->isVisible())
            editors.append(qMakePair(editor->mapTo(text, QPoint()).y(), caption->text() + QLatin1Char(' ') + number->text()));
    }
    std::sort(editors.begin(), editors.end());
    QStringList shown;
    for (const auto &editor : qAsConst(editors))
        shown << editor.second;
    return shown;
}

// What a text view opened now on the document shows, at the size of the window's.
QStringList freshNumbers(DocWindow *window, DocumentObj *document)
{
    QWidget *live = window->textViewFrame();
    const std::unique_ptr<QWidget> fresh(window->container()->textViewManager()->createDocViewFrame(
        nullptr, "freshText", Qt::WindowFlags(), window->container(), document));
    fresh->setAttribute(Qt::WA_ShowWithoutActivating);
    fresh->resize(live->size());
    fresh->show();
    // Its editors are made as it settles; it shows what it holds once as many are there as
    // the live view's.
    const int expected = shownNumbers(live).size();
    QStringList shown;
    const bool settled = QTest::qWaitFor([&] {
        shown = shownNumbers(fresh.get());
        return shown.size() >= expected;
    });
    if (!settled)
        qWarning("a fresh text view shows %d pictures of %d", int(shown.size()), expected);
    return shown;
}

// The window takes the keys again once a fresh view has been and gone.
bool freshNumbersAre(DocWindow *window, DocumentObj *document, const QStringList &expected)
{
    const QStringList shown = freshNumbers(window, document);
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return false;
    if (shown != expected)
        qWarning("a fresh text view shows %s", qPrintable(shown.join(QStringLiteral(", "))));
    return shown == expected;
}

// The same as the document's whole tree gives it, read afresh.
QStringList walkedNumbers(IdeaNode *central)
{
    QStringList walked;
    for (const auto &numbered : Orvan::Document::FigureNumbers::numbersByWalk(central, 0))
        walked << numbered.first->caption() + QLatin1Char(' ') + QString::number(numbered.second);
    return walked;
}

// Moved ideas glide to their places, and the view takes no click while the map moves: a
// click aims at where they end.
bool figuresInPlace(MindmapViewImpl *map)
{
    Orvan::MMView::Canvas *canvas = map->canvas();
    for (Orvan::MMView::CanvasIdeaNode *item : canvas->canvasIdeaNodes()) {
        const Vec2D at = item->idea()->position(canvas->layer());
        if (QLineF(item->pos(), canvas->project(QPointF(at.x, at.y))).length() > 0.5)
            return false;
    }
    return true;
}

// Pressed on the idea, moved with the button held and released where the scene point is.
void dragTo(MindmapViewImpl *map, const IdeaNode *idea, const QPointF &scenePoint)
{
    QWidget *viewport = figureViewport(map);
    const QPoint start = figurePoint(map, idea);
    const QPoint end = map->canvasView()->mapFromScene(scenePoint);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
    for (int step = 1; step <= 6; ++step) {
        const QPoint at = start + (end - start) * step / 6;
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, end);
}

} // namespace

void tst_FigureViews::changedFiguresShowTheNumbersOfAFreshView_data()
{
    QTest::addColumn<bool>("drag");
    QTest::addColumn<QStringList>("after");
    // The lower picture dragged above the other comes first clockwise from the top.
    QTest::newRow("dragged before the other") << true << QStringList{QStringLiteral("Lighthouse 1"), QStringLiteral("Harbour 2")};
    // The first picture deleted: the other counts from 1.
    QTest::newRow("the first deleted") << false << QStringList{QStringLiteral("Lighthouse 1")};
}

// Two pictures below one idea, read clockwise from the top. After the change, made with the
// mouse or the keys on the map, and after its undo, the text view's editors show what a text
// view opened afresh shows, which is what the tree gives.
void tst_FigureViews::changedFiguresShowTheNumbersOfAFreshView()
{
    QFETCH(bool, drag);
    QFETCH(QStringList, after);
    FigureWindowFixture fixture;
    DocWindow *window = fixture.openActiveWindow();
    window->resize(1300, 800);
    QAction *views = window->container()->docWindowManager()->action(QStringLiteral("splitviewhormt"));
    QVERIFY(views);
    views->trigger();
    QVERIFY(window->isTextViewVisible());
    MindmapViewImpl *map = MapWindowFixture::mapOf(window);
    DocumentObj *document = MapWindowFixture::documentOf(window);
    QWidget *text = window->textViewFrame();
    IdeaNode *root = IdeaNode::addTextIdea(document->documentNode(), 0, Vec2D(0, 0));
    root->setTitle(QStringLiteral("Report"));
    IdeaNode *right = linkedPicture(document, root, QStringLiteral("Harbour"), Vec2D(220, 0));
    IdeaNode *below = linkedPicture(document, root, QStringLiteral("Lighthouse"), Vec2D(0, 160));
    document->clearUndoStack();
    // A new document waits for its first idea; these are there already.
    map->canvas()->setMode(Orvan::MMView::CanvasStateRoot::NormalMode);
    QTRY_VERIFY(map->canvas()->canvasIdeaNodeFor(below));
    const QStringList before{QStringLiteral("Harbour 1"), QStringLiteral("Lighthouse 2")};
    QTRY_COMPARE(shownNumbers(text), before);
    QVERIFY(freshNumbersAre(window, document, before));

    QTRY_VERIFY(figuresInPlace(map));
    QTRY_VERIFY(!map->canvas()->isAnimating());
    IdeaNode *changed = drag ? below : right;
    QTest::mouseClick(figureViewport(map), Qt::LeftButton, Qt::NoModifier, figurePoint(map, changed));
    QTRY_VERIFY(changed->isSelected());
    if (drag) {
        dragTo(map, below, QPointF(100, -160));
        QVERIFY(below->position(0).y < 0);
    } else {
        // The key deletes in the view that has the keys.
        QTRY_VERIFY(window->container()->editManager()->focusedEditView() == map);
        QTest::keyClick(figureViewport(map), Qt::Key_Delete);
        QTRY_VERIFY(right->isDeleted());
    }
    QTRY_COMPARE(shownNumbers(text), after);
    QVERIFY(freshNumbersAre(window, document, after));
    QCOMPARE(walkedNumbers(root), after);

    QTest::keyClick(figureViewport(map), Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(shownNumbers(text), before);
    QVERIFY(freshNumbersAre(window, document, before));
    QCOMPARE(walkedNumbers(root), before);
}

TW_TEST_MAIN(tst_FigureViews)
#include "tst_figureviews.moc"
