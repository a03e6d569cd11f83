// The numbers of pictures as the window shows them: a picture dragged on the map before
// another takes its number in the text view at once, and an undo gives it back.

#include "app/docwindow/DocWindow.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/FigureNumbers.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "editors/image/IdeaImageEdit.h"
#include "framework/views/DocViewFrame.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasStateRoot.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/view/CanvasView.h"
#include "tests/app/MapWindowFixture.h"
#include "tests/support/TestRegistry.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLineF>
#include <QMouseEvent>
#include <QTest>

#include <algorithm>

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
    void figureMovedBeforeAnotherIsRenumberedInBothViews();
};

namespace {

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
QStringList shownNumbers(DocWindow *window)
{
    QVector<QPair<int, QString>> editors;
    QWidget *text = window->textViewFrame();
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

// Two pictures below one idea, read clockwise from the top; the lower one dragged over the
// top takes the first number, in the text view's editors as in the tree, and gives it back
// with the undo.
void tst_FigureViews::figureMovedBeforeAnotherIsRenumberedInBothViews()
{
    MapWindowFixture fixture(true);
    DocWindow *window = fixture.openActiveWindow();
    window->resize(1300, 800);
    QAction *views = window->container()->docWindowManager()->action(QStringLiteral("splitviewhormt"));
    QVERIFY(views);
    views->trigger();
    QVERIFY(window->isTextViewVisible());
    MindmapViewImpl *map = MapWindowFixture::mapOf(window);
    DocumentObj *document = MapWindowFixture::documentOf(window);
    IdeaNode *root = IdeaNode::addTextIdea(document->documentNode(), 0, Vec2D(0, 0));
    root->setTitle(QStringLiteral("Report"));
    IdeaNode *right = linkedPicture(document, root, QStringLiteral("Harbour"), Vec2D(220, 0));
    IdeaNode *below = linkedPicture(document, root, QStringLiteral("Lighthouse"), Vec2D(0, 160));
    document->clearUndoStack();
    // A new document waits for its first idea; these are there already.
    map->canvas()->setMode(Orvan::MMView::CanvasStateRoot::NormalMode);
    QTRY_VERIFY(map->canvas()->canvasIdeaNodeFor(below));
    const QStringList before{QStringLiteral("Harbour 1"), QStringLiteral("Lighthouse 2")};
    QTRY_COMPARE(shownNumbers(window), before);

    QTRY_VERIFY(figuresInPlace(map));
    QTRY_VERIFY(!map->canvas()->isAnimating());
    QTest::mouseClick(figureViewport(map), Qt::LeftButton, Qt::NoModifier, figurePoint(map, below));
    QTRY_VERIFY(below->isSelected());
    dragTo(map, below, QPointF(100, -160));
    QVERIFY(below->position(0).y < 0);
    const QStringList after{QStringLiteral("Lighthouse 1"), QStringLiteral("Harbour 2")};
    QCOMPARE(walkedNumbers(root), after);
    QTRY_COMPARE(shownNumbers(window), after);
    QCOMPARE(below->imageNo(0), 1);
    QCOMPARE(right->imageNo(0), 2);

    QTest::keyClick(figureViewport(map), Qt::Key_Z, Qt::ControlModifier);
    QTRY_VERIFY(below->position(0).y > 0);
    QCOMPARE(walkedNumbers(root), before);
    QTRY_COMPARE(shownNumbers(window), before);
}

TW_TEST_MAIN(tst_FigureViews)
#include "tst_figureviews.moc"
