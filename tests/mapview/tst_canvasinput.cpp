// What the map's scene does with drops, keys and clicks, sent to the view widget a person
// uses.

#include "core/VariableDefs.h"
#include "core/VariableContainer.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "framework/app/AppEnv.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/RotateTiltDrag.h"
#include "persistence/mime/NodeMime.h"
#include "richtext/image/SvgxPictures.h"
#include "shapes/base/Shape.h"
#include "tests/mapview/MapViewFixture.h"
#include "tests/support/TestRegistry.h"

#include <QDropEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Orvan::MMView;
using Orvan::Document::IdeaNode;
using Orvan::UIUtil::Vec2D;
namespace Options = Orvan::Util::VariableDefs::ProgramOptions;

namespace {

// A complete SVG document, sent as it is in case 0 of the drop test and through encodeSvgx in case
// 1, so both rows carry the same picture and differ only in its wrapping.
const char kSvg[] = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">"
                    "<rect width=\"64\" height=\"64\" fill=\"#ff00ff\"/></svg>";

// Writes into the store of the application environment, which is shared by the whole process. A
// value set here outlives the test that set it, so cleanup() has to put it back.
void setProgramOption(const Orvan::Util::VariableDef &option, bool on)
{
    // The cast is not checked at run time: the environment's instance must really be an
    // OptionsSettingsContainer.
    static_cast<Orvan::OptionsUI::OptionsSettingsContainer *>(Orvan::OrvanBase::AppEnv::instance())
        ->store()
        ->setVariable(option, on);
}

QImage redSquare()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    // A new QImage has undefined pixels until they are filled.
    image.fill(Qt::red);
    return image;
}

} // namespace

// Each test puts ideas on a fresh map, shows the view, sends events to its viewport and then reads
// the result from the canvas or the document. The map, canvas and view come from the fixture and
// are renewed for every data row, while the program options and the canvas's two static hooks are
// shared by the process and are reset in cleanup(). The _data slots feed the tests of the same
// name, and rotateTiltStep() alone needs no view, as it checks pure arithmetic.
class tst_CanvasInput : public QObject, private TestSupport::MapViewFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls init() before and cleanup() after every test function and every data row, so
    // no row sees the ideas of the one before.
    void init();
    void cleanup();

    void dropsTakeTheBestForm_data();
    void dropsTakeTheBestForm();
    void dropsOfIdeaNodesAreOneStepSelected();
    void dropsAreRefusedWhileEditingIsBlocked();
    void escapeLeavesTheSpecialModes();
    void undoAndRedoKeys_data();
    void undoAndRedoKeys();
    void returnStartsIdeasOnlyWithoutTheGuard();
    void clicksOnEmptyCanvasByMode();
    void doubleClickOnAnIdeaMakesNoIdea();
    void rotateTiltStep_data();
    void rotateTiltStep();
    void rotateAndTiltByDragging();

private:
    // Counts the items on the canvas, not the nodes in the document, so a change shows only once
    // the canvas has followed the document.
    int ideaCount() const { return m_canvas->canvasIdeaNodes().size(); }
    Orvan::Document::DocumentUndoStack *stack() const { return m_map->doc()->undoStack(); }
};

void tst_CanvasInput::initTestCase()
{
    createShapes();
}

void tst_CanvasInput::init()
{
    newMap();
    // A dropped web address is fetched and may be asked about: here the web answers nothing
    // and the question No, so it stays a link.
    Canvas::setUrlFetcher([](const QUrl &, QWidget *) { return QByteArray(); });
    Canvas::setModalQuestion([](QWidget *, const QString &, const QString &) { return int(QMessageBox::No); });
}

// Qt Test runs this after a failed test too, so a check that leaves a test early cannot leak its
// settings into the next one.
void tst_CanvasInput::cleanup()
{
    Canvas::setUrlFetcher(nullptr);
    Canvas::setModalQuestion(nullptr);
    // One drop row turns this option off; the others rely on finding it on.
    setProgramOption(Options::enabledropimages, true);
    dropView();
}

void tst_CanvasInput::dropsTakeTheBestForm_data()
{
    // Selects the case in the test's switch that fills the mime data.
    QTest::addColumn<int>("content");
    QTest::addColumn<bool>("dropImages");
    QTest::addColumn<QString>("title");
    // Left empty where the row makes no claim about the shape; the test then skips that
    // comparison.
    QTest::addColumn<QString>("shapeKind");
    QTest::addColumn<int>("kind");

    QTest::newRow("svg and text: one picture idea titled by the text")
        << 0 << true << QStringLiteral("Logo") << QStringLiteral("ShapePicture") << int(Orvan::Document::IdeaNodeTypes::Text);
    QTest::newRow("svgx") << 1 << true << QStringLiteral("Logo") << QStringLiteral("ShapePicture")
                          << int(Orvan::Document::IdeaNodeTypes::Text);
    // The title is "image" and not the offered "caption": once the picture is taken, the text
    // beside it is not used. The next row offers the same data with the option off and expects the
    // caption.
    QTest::newRow("image and text") << 2 << true << QStringLiteral("image") << QStringLiteral("ShapeImage")
                                    << int(Orvan::Document::IdeaNodeTypes::Text);
    QTest::newRow("image and text, images not wanted: the text")
        << 2 << false << QStringLiteral("caption") << QString() << int(Orvan::Document::IdeaNodeTypes::Text);
    QTest::newRow("html without a picture falls through to the text")
        << 3 << true << QStringLiteral("plain words") << QString() << int(Orvan::Document::IdeaNodeTypes::Text);
    // Only plain text is offered here, and the address in it makes the link. The title is the last
    // part of its path: "page.html" out of /guide/page.html.
    QTest::newRow("a web address becomes a link") << 4 << true << QStringLiteral("page.html") << QString()
                                                  << int(Orvan::Document::IdeaNodeTypes::Hyperlink);
}

void tst_CanvasInput::dropsTakeTheBestForm()
{
    QFETCH(int, content);
    QFETCH(bool, dropImages);
    QFETCH(QString, title);
    QFETCH(QString, shapeKind);
    QFETCH(int, kind);
    setProgramOption(Options::enabledropimages, dropImages);
    QVERIFY(showView());
    // Showing the view and making the map may have left steps behind; from an empty stack, an
    // index of 1 can only mean the drop.
    m_map->doc()->clearUndoStack();

    auto data = std::make_unique<QMimeData>();
    switch (content) {
    case 0:
        data->setData(QStringLiteral("image/svg"), QByteArray(kSvg));
        data->setText(QStringLiteral("Logo"));
        break;
    case 1:
        data->setData(QStringLiteral("image/svgx"), Orvan::UIUtil::encodeSvgx(QByteArray(kSvg)));
        data->setText(QStringLiteral("Logo"));
        break;
    case 2:
        data->setImageData(redSquare());
        data->setText(QStringLiteral("caption"));
        break;
    case 3:
        data->setHtml(QStringLiteral("<p><b>plain</b> words</p>"));
        data->setText(QStringLiteral("plain words"));
        break;
    default:
        data->setText(QStringLiteral("https://example.org/guide/page.html"));
        break;
    }
    const QPointF at = emptySpotNear(QPointF(50, 50));
    QVERIFY(drop(data.get(), at));

    QCOMPARE(ideaCount(), 1);
    // A failed QCOMPARE leaves the test, so constFirst() is reached only with exactly one idea in
    // the list.
    IdeaNode *idea = m_canvas->canvasIdeaNodes().constFirst()->idea();
    QCOMPARE(idea->title(), title);
    QCOMPARE(idea->ideaType(), kind);
    if (!shapeKind.isEmpty()) {
        // Checked first because the next line follows the pointer.
        QVERIFY(idea->shape());
        QCOMPARE(idea->shape()->typeName(), shapeKind);
    }
    QVERIFY(idea->isSelected());
    // One step takes the drop back.
    QCOMPARE(stack()->index(), 1);
    stack()->undo();
    // QTRY_COMPARE keeps the event loop running while it waits, so the item may go from the canvas
    // some time after the undo.
    QTRY_COMPARE(ideaCount(), 0);
}

void tst_CanvasInput::dropsOfIdeaNodesAreOneStepSelected()
{
    // A second map, apart from the one under test, so the nodes have to travel through the mime
    // data and cannot be found already on the target canvas.
    IdeaMapFixture source;
    IdeaNode *a = source.idea(QStringLiteral("copied"), Vec2D(0, 0));
    IdeaNode *b = source.idea(QStringLiteral("along"), Vec2D(200, 0));
    source.link(a, b);
    auto data = std::make_unique<QMimeData>();
    // The last child of the document node is the link, as it was made after both ideas. It has to
    // be encoded with them for the link count below to reach 1.
    QVERIFY(Orvan::NodeMime::encode(data.get(), {a, b, source.docNode()->children().constLast()}));

    QVERIFY(showView());
    m_map->doc()->clearUndoStack();
    QVERIFY(drop(data.get(), emptySpotNear(QPointF(0, 0))));
    QCOMPARE(ideaCount(), 2);
    QCOMPARE(m_canvas->canvasLinkNodes().size(), 1);
    // Two ideas, their link and the selection together cost one undo step.
    QCOMPARE(stack()->index(), 1);
    QCOMPARE(stack()->undoText(), QStringLiteral("paste idea nodes"));
    for (CanvasIdeaNode *item : m_canvas->canvasIdeaNodes())
        QVERIFY(item->idea()->isSelected());
}

void tst_CanvasInput::dropsAreRefusedWhileEditingIsBlocked()
{
    QVERIFY(showView());
    // Set after the view is shown and before the drop, so the refusal comes from the canvas's
    // state and not from a missing view.
    m_canvas->setReadOnly(true);
    auto data = std::make_unique<QMimeData>();
    data->setText(QStringLiteral("words"));
    QVERIFY(!drop(data.get(), QPointF(0, 0)));
    QCOMPARE(ideaCount(), 0);
}

void tst_CanvasInput::escapeLeavesTheSpecialModes()
{
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    QVERIFY(showView());
    // With an idea selected first, CreateLinksMode has a start for the link and moves straight on
    // to LinkInProgressMode, as the comparison below shows.
    a->setSelected(true);
    m_canvas->setMode(CanvasStateRoot::CreateLinksMode);
    QCOMPARE(m_canvas->mode(), int(CanvasStateRoot::LinkInProgressMode));
    // Gives the rubber band something to draw; without it the count of 0 after Escape would prove
    // nothing.
    m_canvas->addLinkPoint(QPointF(300, 300));
    QVERIFY(m_canvas->rubberBandSegmentCount() > 0);

    pressKey(Qt::Key_Escape);
    QCOMPARE(m_canvas->mode(), int(CanvasStateRoot::NormalMode));
    QVERIFY(!m_canvas->hasLinkStart());
    QCOMPARE(m_canvas->rubberBandSegmentCount(), 0);
    // With ideas selected Escape also ends their editing and the selection.
    QVERIFY(!a->isSelected());

    m_canvas->setMode(CanvasStateRoot::StickyIdeasMode);
    pressKey(Qt::Key_Escape);
    QCOMPARE(m_canvas->mode(), int(CanvasStateRoot::NormalMode));
    // Other modes stay.
    m_canvas->setMode(CanvasStateRoot::RotateAndTiltMode);
    pressKey(Qt::Key_Escape);
    QCOMPARE(m_canvas->mode(), int(CanvasStateRoot::RotateAndTiltMode));
}

void tst_CanvasInput::undoAndRedoKeys_data()
{
    QTest::addColumn<int>("key");
    // Modifiers are kept as a plain int and turned back into flags when the events are built; 0
    // stands for none.
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("undos");
    QTest::addColumn<int>("redos");

    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier) << 1 << 0;
    QTest::newRow("Ctrl+Shift+Z is still undo") << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::ShiftModifier) << 1
                                                << 0;
    QTest::newRow("Undo key") << int(Qt::Key_Undo) << 0 << 1 << 0;
    QTest::newRow("Ctrl+Y") << int(Qt::Key_Y) << int(Qt::ControlModifier) << 0 << 1;
    QTest::newRow("Redo key") << int(Qt::Key_Redo) << 0 << 0 << 1;
    // The counterpart to Ctrl+Z: without the modifier neither signal may come.
    QTest::newRow("Z alone") << int(Qt::Key_Z) << 0 << 0 << 0;
}

// The canvas only reports these keys by signals, so the spies are counted and the undo stack is
// left alone.
void tst_CanvasInput::undoAndRedoKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, undos);
    QFETCH(int, redos);
    QVERIFY(showView());
    QSignalSpy undo(m_canvas.get(), &Canvas::undoKeyPressed);
    QSignalSpy redo(m_canvas.get(), &Canvas::redoKeyPressed);
    // Sent as the keyboard sends them: QTest has no text for the undo and redo keys.
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QApplication::sendEvent(viewport(), &press);
    // The release is sent before counting, so a signal given on both press and release would show
    // as 2.
    QKeyEvent release(QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers));
    QApplication::sendEvent(viewport(), &release);
    QCOMPARE(undo.count(), undos);
    QCOMPARE(redo.count(), redos);
}

void tst_CanvasInput::returnStartsIdeasOnlyWithoutTheGuard()
{
    QVERIFY(showView());
    // The keypad's Enter is no Return.
    QTest::keyClick(viewport(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(m_canvas->mode(), int(CanvasStateRoot::NormalMode));

    // A Return that closed an editor guards the next one only.
    m_canvas->setReturnGuard(true);
    pressKey(Qt::Key_Return);
    QCOMPARE(m_canvas->mode(), int(CanvasStateRoot::NormalMode));
    // The guarded Return uses the guard up without changing the mode, which is why the second one
    // gets through.
    QVERIFY(!m_canvas->returnGuard());
    pressKey(Qt::Key_Return);
    QCOMPARE(m_canvas->mode(), int(CanvasStateRoot::CreateIdeasMode));
    // The map had no ideas, so this one was made by entering the mode.
    QCOMPARE(ideaCount(), 1);
}

void tst_CanvasInput::clicksOnEmptyCanvasByMode()
{
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    QVERIFY(showView());
    // Mouse events take viewport points, while emptySpotNear() answers in scene coordinates.
    const QPoint empty = viewPointOf(emptySpotNear(QPointF(250, 150)));

    // Create links and sticky ideas end with a click beside the ideas.
    for (int mode : {int(CanvasStateRoot::CreateLinksMode), int(CanvasStateRoot::StickyIdeasMode)}) {
        m_canvas->setMode(mode);
        QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, empty);
        QCOMPARE(m_canvas->mode(), int(CanvasStateRoot::NormalMode));
    }

    // While a link is drawn a click beside the ideas bends it.
    a->setSelected(true);
    m_canvas->setMode(CanvasStateRoot::CreateLinksMode);
    // Read after the mode is set, as starting the link may already have put points in the list.
    const int points = m_canvas->linkPoints().size();
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, empty);
    QCOMPARE(m_canvas->linkPoints().size(), points + 1);
    QCOMPARE(m_canvas->mode(), int(CanvasStateRoot::LinkInProgressMode));
    // Drops the unfinished link and returns to NormalMode, so the next part starts from a known
    // state.
    pressKey(Qt::Key_Escape);

    // Making ideas, a click beside them ends the title being typed and places no idea; the
    // next click places one.
    m_map->docNode()->clearSelection();
    // Found before the mode is entered, which itself makes an idea; the itemAt() check below
    // confirms that the spot is still free for the second click.
    const QPointF elsewhere = emptySpotNear(QPointF(-300, -200));
    m_canvas->setMode(CanvasStateRoot::CreateIdeasMode);
    // Includes the idea that entering the mode has just made and opened for its title, so only
    // ideas placed by the clicks count as more.
    const int made = ideaCount();
    QCOMPARE(m_canvas->itemsWithOpenTitleEdit().size(), 1);
    QTest::keyClicks(viewport(), QStringLiteral("typed"));
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, viewPointOf(elsewhere));
    QCOMPARE(ideaCount(), made);
    QVERIFY(m_canvas->itemsWithOpenTitleEdit().isEmpty());
    QVERIFY(!m_canvas->itemAt(elsewhere, QTransform()));
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, viewPointOf(elsewhere));
    QCOMPARE(ideaCount(), made + 1);
}

void tst_CanvasInput::doubleClickOnAnIdeaMakesNoIdea()
{
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    QVERIFY(showView());
    // The centre of the item's bounds, so the double click surely lands on the idea and not beside
    // it.
    QTest::mouseDClick(viewport(), Qt::LeftButton, Qt::NoModifier, viewPointOf(itemOf(a)->sceneBoundingRect().center()));
    QCOMPARE(m_canvas->mode(), int(CanvasStateRoot::NormalMode));
    // Still only the idea made at the start.
    QCOMPARE(ideaCount(), 1);
}

// Points are relative to the centre with y growing downwards, and angles are in hundredths of a
// degree: 500 is 5 degrees, 9000 a quarter turn.
void tst_CanvasInput::rotateTiltStep_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<double>("tilt");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<double>("newTilt");
    QTest::addColumn<double>("newRotation");

    QTest::newRow("100 units down tilts by 500") << QPointF(0, 50) << QPointF(0, 150) << 0.0 << 0.0 << 500.0 << 0.0;
    // 400 units at 5 each add 2000, and 8000 + 2000 = 10000 is cut back to 9000.
    QTest::newRow("tilt stops at a quarter turn") << QPointF(0, 0) << QPointF(0, 400) << 8000.0 << 0.0 << 9000.0 << 0.0;
    QTest::newRow("and the other way") << QPointF(0, 400) << QPointF(0, 0) << -8000.0 << 0.0 << -9000.0 << 0.0;
    // 10.7 becomes 10 before the 500 is added, and 20.9 becomes 20 although nothing moves
    // sideways.
    QTest::newRow("fractions of the view's angles are dropped") << QPointF(0, 50) << QPointF(0, 150) << 10.7 << 20.9
                                                                << 510.0 << 20.0;
    // Half the sideways move, 50, over the distance to the centre, 140.7: 2 asin(0.3553) = 41.62 degrees.
    QTest::newRow("sideways above the centre turns") << QPointF(0, -100) << QPointF(99, -100) << 0.0 << 0.0 << 0.0
                                                     << 4162.0;
    QTest::newRow("below the centre turns the other way") << QPointF(0, 100) << QPointF(99, 100) << 0.0 << 0.0
                                                          << 0.0 << -4162.0;
    // Half of -101 counts as -50, and the distance from the point reached to the centre is 142.1:
    // 2 asin(0.3518) = 41.19 degrees, so the rotation goes from 100 to 100 - 4119 = -4019.
    QTest::newRow("leftwards above the centre") << QPointF(0, -100) << QPointF(-101, -100) << 0.0 << 100.0 << 0.0
                                                << -4019.0;
    // Close to the centre the sweep would pass the arcsine's range: it stops at half a turn.
    QTest::newRow("a fast move near the centre") << QPointF(-300, -5) << QPointF(10, -5) << 0.0 << 0.0 << 0.0
                                                 << 18000.0;
}

void tst_CanvasInput::rotateTiltStep()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(double, tilt);
    QFETCH(double, rotation);
    QFETCH(double, newTilt);
    QFETCH(double, newRotation);
    // The full name is needed: inside the class, the test slot of the same name hides the free
    // function.
    const RotateTiltStep step
        = Orvan::MMView::rotateTiltStep(Vec2D(from.x(), from.y()), Vec2D(to.x(), to.y()), tilt, rotation);
    // QCOMPARE allows doubles only a tiny relative difference, so the step has to come out in
    // whole hundredths to match.
    QCOMPARE(step.tilt, newTilt);
    QCOMPARE(step.rotation, newRotation);
}

void tst_CanvasInput::rotateAndTiltByDragging()
{
    m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    QVERIFY(showView());
    m_canvas->setMode(CanvasStateRoot::RotateAndTiltMode);
    const Vec2D centre = m_canvas->center();
    // Start and end share their x, so the drag is purely vertical: from 10 to 110 below the centre
    // is 100 units, which at 5 each gives the tilt of 500 and no rotation.
    const QPoint start = viewPointOf(QPointF(centre.x + 20, centre.y + 10));
    const QPoint end = viewPointOf(QPointF(centre.x + 20, centre.y + 110));
    QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, start);
    // Built by hand so that it reports the left button as held. The button that changed is
    // NoButton, as it is for any move.
    QMouseEvent move(QEvent::MouseMove, end, viewport()->mapToGlobal(end), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    // sendEvent() returns once the move is handled, so the whole drag is applied in one step
    // before the release.
    QApplication::sendEvent(viewport(), &move);
    QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, end);
    QCOMPARE(m_canvas->tilt(), 500.0);
    QCOMPARE(m_canvas->rotation(), 0.0);
}

TW_TEST_MAIN(tst_CanvasInput)
#include "tst_canvasinput.moc"
