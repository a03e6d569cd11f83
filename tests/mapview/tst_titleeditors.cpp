/*
 * Works the title editors of ideas and links inside a shown map view, mostly with real key and
 * mouse events, and checks the title that reaches the document. A typical test puts ideas on the
 * map, shows the view, opens an editor through editIdea() or a click, waits until it has the
 * focus, types, and closes it. The wait matters, because keys are sent to the viewport and reach
 * the editor only once it holds the focus. Shapes and features are created once for the whole run,
 * while each test and each data row gets a new map. The long-title cases share openLongTitle(),
 * which brings an editor to the same state by four routes.
 */
#include "document/ideas/IdeaNode.h"
#include "framework/app/AppEnv.h"
#include "framework/settings/FeatureManager.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasLinkNode.h"
#include "mapview/canvas/CanvasLinkTitle.h"
#include "mapview/editors/CanvasIdeaTitleEdit.h"
#include "mapview/editors/CanvasIdeaTitleTextEdit.h"
#include "mapview/editors/CanvasLinkTitleEdit.h"
#include "mapview/editors/CanvasLinkTitleTextEdit.h"
#include "tests/mapview/LongTitles.h"
#include "tests/mapview/MapViewFixture.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <limits>

using namespace Orvan::MMView;
using Orvan::Document::IdeaNode;
using Orvan::Document::LinkNode;
using Orvan::UIUtil::Vec2D;

// The map, canvas and view come from the fixture. Ideas and links are put on the map before
// showView(), and the canvas and its items are used only after it.
class tst_TitleEditors : public QObject, private TestSupport::MapViewFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void zoomedOutEditorIsEnlarged_data();
    void zoomedOutEditorIsEnlarged();
    void ideaTextIsSimplified();
    void ideaEditorGrowsInTheShapesProportions();
    void editorOverAGradientFillPaintsQuietly();
    void returnAsksForAnotherIdeaOnlyWhileMakingIdeas_data();
    void returnAsksForAnotherIdeaOnlyWhileMakingIdeas();
    void forgottenEditorClosesItself();
    void deselectingCommitsTheTitle();
    void titleEditActionIsForItsOwnView_data();
    void titleEditActionIsForItsOwnView();
    void focusOut_data();
    void focusOut();
    void quickSecondClickRunsTheIdeasAction();
    void linkTitleEditedInPlace();
    void clearingALinkTitleEmptiesIt();
    void longTitleIsEditedWithinTheView_data();
    void longTitleIsEditedWithinTheView();
    void pictureReadsBehindAnEditorTheViewStopped();

private:
    // The first two get their title from a drop, the others by pasting. openLongTitle() takes the
    // link as its last branch, so a kind added here without a branch of its own would be treated
    // as a link.
    enum LongTitle { DroppedPicture, PictureOpenedAgain, PastedIntoIdea, PastedIntoLink };
    // An idea selected with its editor open and holding the keys.
    CanvasIdeaNode *editIdea(IdeaNode *idea)
    {
        // Selected first, because the editor depends on the selection: clearing it closes the
        // editor, as deselectingCommitsTheTitle() checks. The focus may arrive later, so callers
        // that type wait for hasFocus().
        idea->setSelected(true);
        CanvasIdeaNode *item = itemOf(idea);
        item->showTitleEdit();
        return item;
    }
    CanvasIdeaTitleEdit *ideaEditor(CanvasIdeaNode *item) const
    {
        // An unchecked cast, valid because the parameter admits only an idea's item. The editor
        // must have been opened before.
        return static_cast<CanvasIdeaTitleEdit *>(item->titleEdit());
    }
    // A link between two ideas, titled.
    void titledLink(const QString &title)
    {
        // The ends lie evenly about the origin, so a view centred on (0, 0) has the middle of the
        // link, and the title there, in sight.
        IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(-200, 0));
        IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(200, 0));
        m_map->link(a, b)->setTitle(title);
    }
    // A picture titled with the text dropped on the map: its editor opens over it.
    CanvasIdeaNode *dropPicture(const QString &text)
    {
        // The pointer keeps ownership of the data, and drop() gets only a bare pointer for the
        // length of the call.
        const std::unique_ptr<QMimeData> data(TestSupport::pictureWithText(text));
        // Null tells the caller that the drop failed, that the number of open editors is not
        // exactly one, or, from the cast below, that the editor belongs to something other than an
        // idea.
        if (!drop(data.get(), QPointF(0, 0)) || m_canvas->itemsWithOpenTitleEdit().size() != 1)
            return nullptr;
        return qobject_cast<CanvasIdeaNode *>(m_canvas->itemsWithOpenTitleEdit().constFirst());
    }
    // The editor that a long title of the kind opens, with its title as it should end.
    CanvasTitleEdit *openLongTitle(LongTitle kind, QString *title);

    // The options the program starts with, the idea's shape shown behind its title among them.
    TestSupport::SettingsSandbox m_sandbox;
};

void tst_TitleEditors::initTestCase()
{
    QVERIFY(m_sandbox.isValid());
    createShapes();
    Orvan::FeatureMan::FeatureManager::create();
    // A precondition rather than a result: the last two tests read the shape behind the text as a
    // picture, which is there only with this option on.
    QVERIFY(Orvan::OrvanBase::AppEnv::instance()->ideaIconInBackground());
}

void tst_TitleEditors::init()
{
    newMap();
}

void tst_TitleEditors::cleanup()
{
    // QTest calls cleanup() after a failed test as well, so a check that returns early does not
    // leave its view to the next test.
    dropView();
}

void tst_TitleEditors::zoomedOutEditorIsEnlarged_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("scale");

    // The scale undoes the zoom: 1 / 0.5 = 2 and 1 / 0.25 = 4, so the editor keeps its full size
    // on the screen. Zoomed in to 2 the same sum would give 0.5, but the scale does not go below
    // 1.
    QTest::newRow("half") << 0.5 << 2.0;
    QTest::newRow("quarter") << 0.25 << 4.0;
    QTest::newRow("zoomed in: own size") << 2.0 << 1.0;
}

void tst_TitleEditors::zoomedOutEditorIsEnlarged()
{
    QFETCH(double, zoom);
    QFETCH(double, scale);

    IdeaNode *idea = m_map->idea(QStringLiteral("one"), Vec2D(0, 0));
    QVERIFY(showView());
    m_canvas->setZoom(zoom);
    CanvasIdeaNode *item = editIdea(idea);
    QTRY_COMPARE(item->titleEdit()->scale(), scale);

    // Opened again at full size, the editor is its own size again.
    item->hideTitleEdit(false);
    // The zoom changes while the editor is closed, so the next check shows that opening takes up
    // the current zoom and does not keep the scale of the last edit.
    m_canvas->setZoom(1.0);
    item->showTitleEdit();
    // Checked without waiting: the scale has to be right as soon as showTitleEdit() returns. After
    // a change of zoom the test allows it time to settle.
    QCOMPARE(item->titleEdit()->scale(), 1.0);

    // Zoomed while it is open, it follows the zoom.
    m_canvas->setZoom(zoom);
    QTRY_COMPARE(item->titleEdit()->scale(), scale);
}

void tst_TitleEditors::ideaTextIsSimplified()
{
    IdeaNode *idea = m_map->idea(QStringLiteral("one"), Vec2D(0, 0));
    QVERIFY(showView());
    CanvasIdeaNode *item = editIdea(idea);
    ideaEditor(item)->ideaTextWidget()->setPlainText(QStringLiteral("  first   words \n\n then\tmore  "));
    // The text is simplified already while the editor is open: the ends are trimmed, and each run
    // of spaces, tabs or line breaks becomes one space. Closing then puts the same words into the
    // idea.
    QCOMPARE(item->titleEdit()->text(), QStringLiteral("first words then more"));
    item->hideTitleEdit(false);
    QCOMPARE(idea->title(), QStringLiteral("first words then more"));
}

void tst_TitleEditors::ideaEditorGrowsInTheShapesProportions()
{
    IdeaNode *idea = m_map->idea(QStringLiteral("x"), Vec2D(0, 0));
    QVERIFY(showView());
    m_view->centerOn(0, 0);
    CanvasIdeaNode *item = editIdea(idea);
    CanvasIdeaTitleTextEdit *text = ideaEditor(item)->ideaTextWidget();
    // The ratio of 1 is what the later check rests on: width and height must grow together, within
    // 2 pixels for rounding.
    QCOMPARE(text->aspectRatio(), 1.0);
    const QSize before = text->size();
    QTRY_VERIFY(item->titleEdit()->hasFocus());
    typeText(QStringLiteral("a long single line title that cannot fit into the shape of this idea at all"));

    const QSize after = text->size();
    QVERIFY(after.width() > before.width());
    QVERIFY(qAbs(after.width() - after.height()) <= 2);
    // Centred on the idea.
    const auto centre = [&]() { return item->mapToScene(item->titleEdit()->geometry().center()); };
    // The centre is worked out anew at each try, because the editor may move after its size has
    // changed. Its geometry is in the item's coordinates and has to be mapped to the scene before
    // it is compared with the idea's position.
    QTRY_VERIFY2(QLineF(centre(), item->pos()).length() <= 1, "the editor left the idea's centre");
    // The text widget and the graphics item that holds it each have a position. They must agree
    // after the growth, once the item's is rounded to whole pixels.
    QCOMPARE(text->pos(), item->titleEdit()->pos().toPoint());
}

namespace {
// A Qt message handler is a plain function and carries no data of its own, so the list and the
// previous handler live outside the test class.
QStringList *brushWarnings()
{
    static QStringList warnings;
    return &warnings;
}
QtMessageHandler previousBrushHandler = nullptr;
void brushWarningHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.contains(QLatin1String("QBrush")))
        brushWarnings()->append(text);
    // Messages of every kind are passed on, the collected ones included, so the log of the test
    // run stays complete.
    if (previousBrushHandler)
        previousBrushHandler(type, context, text);
}
} // namespace

// The editor draws the idea's shape behind the text; a gradient fill has no colour-brush form.
void tst_TitleEditors::editorOverAGradientFillPaintsQuietly()
{
    IdeaNode *idea = m_map->idea(QStringLiteral("x"), Vec2D(0, 0));
    idea->setFillStyle(14);
    QVERIFY(showView());
    // The list outlives a single test, so it is emptied before the handler is installed. That
    // happens after the view is shown, which leaves only what opening and growing the editor says.
    brushWarnings()->clear();
    previousBrushHandler = qInstallMessageHandler(brushWarningHandler);
    CanvasIdeaNode *item = editIdea(idea);
    QTRY_VERIFY(item->titleEdit()->hasFocus());
    typeText(QStringLiteral("a title long enough to grow the editor"));
    // Put back before the comparison, which returns from the test if it fails and would otherwise
    // leave this handler installed.
    qInstallMessageHandler(previousBrushHandler);
    QCOMPARE(*brushWarnings(), QStringList());
}

void tst_TitleEditors::returnAsksForAnotherIdeaOnlyWhileMakingIdeas_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("another");

    QTest::newRow("normal") << int(CanvasStateRoot::NormalMode) << false;
    QTest::newRow("making ideas") << int(CanvasStateRoot::CreateIdeasMode) << true;
    QTest::newRow("making linked ideas") << int(CanvasStateRoot::CreateLinkedIdeasMode) << true;
}

void tst_TitleEditors::returnAsksForAnotherIdeaOnlyWhileMakingIdeas()
{
    QFETCH(int, mode);
    QFETCH(bool, another);

    IdeaNode *idea = m_map->idea(QStringLiteral("one"), Vec2D(0, 0));
    QVERIFY(showView());
    idea->setSelected(true);
    // The modes that make ideas open the editor of the idea they make.
    m_canvas->setMode(mode);
    if (mode == CanvasStateRoot::NormalMode)
        itemOf(idea)->showTitleEdit();
    QCOMPARE(m_canvas->itemsWithOpenTitleEdit().size(), 1);
    // Taken from the canvas and not from the idea made above, because in the two making modes the
    // open editor belongs to the new idea.
    CanvasTitleEdit *edit = m_canvas->itemsWithOpenTitleEdit().first()->titleEdit();
    QTRY_VERIFY(edit->hasFocus());
    typeText(QStringLiteral("Next"));
    // Listens only from here on, after the typing, so the single signal counted below comes from
    // the Enter key.
    QSignalSpy returned(edit, &CanvasTitleEdit::returnPressed);
    pressKey(Qt::Key_Enter);
    QCOMPARE(returned.count(), 1);
    QCOMPARE(returned.at(0).at(0).toBool(), another);
    // The editor is still read after it has closed, so closing may hide it but must not delete it
    // at once.
    QVERIFY(!edit->isVisible());
}

void tst_TitleEditors::forgottenEditorClosesItself()
{
    IdeaNode *idea = m_map->idea(QStringLiteral("one"), Vec2D(0, 0));
    QVERIFY(showView());
    CanvasIdeaNode *item = editIdea(idea);
    QTimer *timer = item->titleEditHideTimer();
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    // Milliseconds: an editor that is opened and left alone has half a minute. One whose text has
    // been emptied gets 20 seconds, as checked below.
    QCOMPARE(timer->interval(), 30000);
    QTRY_VERIFY(item->titleEdit()->hasFocus());

    // Typing stops the count; emptying the text starts it again, shorter.
    typeText(QStringLiteral("x"));
    QVERIFY(!timer->isActive());
    // Select all and delete, since the editor still holds "one" as well as the typed letter. The
    // second round needs only a Backspace, because "y" is then the whole text.
    QTest::keyClick(viewport(), Qt::Key_A, Qt::ControlModifier);
    pressKey(Qt::Key_Backspace);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 20000);
    typeText(QStringLiteral("y"));
    QVERIFY(!timer->isActive());
    pressKey(Qt::Key_Backspace);
    QCOMPARE(timer->interval(), 20000);

    // When it runs out, the editor closes as if left.
    timer->start(1);
    // Restarting the timer with 1 replaces its interval, so the real expiry is tested without the
    // wait of 20 seconds.
    QTRY_VERIFY(!item->isTitleEditVisible());
    // The text was empty when the time ran out, and yet the idea keeps its old title: an emptied
    // editor that closes this way does not clear it.
    QCOMPARE(idea->title(), QStringLiteral("one"));
    QCOMPARE(idea->titleLocation(), 5);
}

void tst_TitleEditors::deselectingCommitsTheTitle()
{
    IdeaNode *idea = m_map->idea(QStringLiteral("one"), Vec2D(0, 0));
    QVERIFY(showView());
    CanvasIdeaNode *item = editIdea(idea);
    QTRY_VERIFY(item->titleEdit()->hasFocus());
    typeText(QStringLiteral(" two"));
    // The selection is cleared in the document, not by a click in the view. The editor must have
    // closed by the time the call returns, as the next check does not wait.
    m_map->docNode()->clearSelection();
    QVERIFY(!item->isTitleEditVisible());
    // The typed text begins with a space and lands after "one", so the cursor starts at the end of
    // the old title.
    QCOMPARE(idea->title(), QStringLiteral("one two"));
    // The change must be the top step of the undo stack, which shows that the title went in as a
    // command that can be undone.
    QCOMPARE(m_map->doc()->undoStack()->undoText(), QStringLiteral("change title"));
}

void tst_TitleEditors::titleEditActionIsForItsOwnView_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<bool>("opens");

    QTest::newRow("this view") << 0 << true;
    QTest::newRow("any view") << 1 << true;
    QTest::newRow("another view") << 2 << false;
}

void tst_TitleEditors::titleEditActionIsForItsOwnView()
{
    QFETCH(int, view);
    QFETCH(bool, opens);

    IdeaNode *idea = m_map->idea(QStringLiteral("one"), Vec2D(0, 0));
    QVERIFY(showView());
    idea->setSelected(true);
    // Row 0 names this canvas, row 1 gives a null id, which any view answers, and row 2 a fresh id
    // that belongs to no view.
    const QUuid id = view == 0 ? m_canvas->viewId() : view == 1 ? QUuid() : QUuid::createUuid();
    idea->emitTitleEditAction(0, id);
    QCOMPARE(itemOf(idea)->isTitleEditVisible(), opens);
}

void tst_TitleEditors::focusOut_data()
{
    QTest::addColumn<int>("elsewhere");
    QTest::addColumn<bool>("closes");

    QTest::newRow("a click elsewhere on the map") << 0 << true;
    QTest::newRow("another window") << 1 << false;
    QTest::newRow("the editor's own menu") << 2 << false;
}

void tst_TitleEditors::focusOut()
{
    QFETCH(int, elsewhere);
    QFETCH(bool, closes);

    IdeaNode *idea = m_map->idea(QStringLiteral("one"), Vec2D(0, 0));
    QVERIFY(showView());
    m_view->centerOn(0, 0);
    CanvasIdeaNode *item = editIdea(idea);
    QTRY_VERIFY(item->titleEdit()->hasFocus());
    typeText(QStringLiteral(" two"));
    // Declared outside the branches so that the window stays open until the checks at the end.
    // Destroyed earlier, it could hand the activation back to the map.
    QLineEdit other;
    if (elsewhere == 0) {
        QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, viewPointOf(emptySpotNear(QPointF(150, 100))));
    } else if (elsewhere == 1) {
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        // Showing a window does not make it active at once. The test waits for the activation,
        // because before it the editor would not have lost the focus and the row would pass
        // without testing anything.
        other.activateWindow();
        QApplication::setActiveWindow(&other);
        QVERIFY(QTest::qWaitForWindowActive(&other));
    } else {
        // No menu is opened. The event goes straight to the editor through the scene, with the
        // reason Qt gives when a popup takes the focus, and that reason alone must keep the editor
        // open.
        QFocusEvent out(QEvent::FocusOut, Qt::PopupFocusReason);
        m_canvas->sendEvent(item->titleEdit(), &out);
    }
    QCOMPARE(item->isTitleEditVisible(), !closes);
    // The document gets the typed text only when the editor closes. While it stays open the idea
    // still has its old title.
    QCOMPARE(idea->title(), closes ? QStringLiteral("one two") : QStringLiteral("one"));
}

void tst_TitleEditors::quickSecondClickRunsTheIdeasAction()
{
    IdeaNode *idea = m_map->idea(QStringLiteral("one"), Vec2D(0, 0));
    IdeaNode *untitled = m_map->idea(QString(), Vec2D(300, 0));
    QVERIFY(showView());
    // Halfway between the two ideas, at 0 and 300, so that both are in sight for the clicks.
    m_view->centerOn(150, 0);
    QSignalSpy action(idea, &IdeaNode::doActionSignal);
    QSignalSpy untitledAction(untitled, &IdeaNode::doActionSignal);

    // The second click of a double-click lands in the editor the first click opened.
    CanvasIdeaNode *item = editIdea(idea);
    // One click is enough, as editIdea() has done the work of the first. It is aimed at the idea's
    // centre, where the editor lies.
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, viewPointOf(item->pos()));
    QCOMPARE(action.count(), 1);
    // The action carries the id of the view it was asked for in, so that it can be carried out
    // there.
    QCOMPARE(action.at(0).at(2).toUuid(), m_canvas->viewId());
    QVERIFY(!item->isTitleEditVisible());

    // Without a title there is nothing to act on: the edit goes on.
    CanvasIdeaNode *other = editIdea(untitled);
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, viewPointOf(other->pos()));
    QCOMPARE(untitledAction.count(), 0);
    QVERIFY(other->isTitleEditVisible());
}

void tst_TitleEditors::linkTitleEditedInPlace()
{
    titledLink(QStringLiteral("old"));
    QVERIFY(showView());
    m_view->centerOn(0, 0);
    CanvasLinkNode *link = m_canvas->canvasLinkNodes().first();
    CanvasLinkTitle *title = link->titleItem();
    QVERIFY(title && title->isVisible());
    // Noted before the edit, because the link is raised to the greatest possible depth while its
    // editor is open and must come back to this value afterwards.
    const double linkDepth = link->zValue();

    // A click selects the title, a double-click on it opens the link's editor over it.
    const QPoint onTitle = viewPointOf(title->sceneBoundingRect().center());
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, onTitle);
    QVERIFY(title->isSelected());
    QTest::mouseDClick(viewport(), Qt::LeftButton, Qt::NoModifier, onTitle);
    QVERIFY(link->isTitleEditVisible());
    QVERIFY(!title->isVisible());
    QCOMPARE(link->zValue(), std::numeric_limits<double>::max());
    CanvasLinkTitleEdit *edit = static_cast<CanvasLinkTitleEdit *>(link->titleEdit());
    // The smallest size of a link's editor. A title as short as "old" needs less, and the field
    // still has room to be clicked and typed in.
    QVERIFY(edit->size().width() >= 100);
    QVERIFY(edit->size().height() >= 20);
    QTRY_VERIFY(edit->hasFocus());

    // As the text outgrows it, the editor grows in the link titles' 1.6 : 1 format.
    typeText(QStringLiteral(" and a title long enough to need several lines in the editor"));
    const QSize grown = edit->linkTextWidget()->size();
    QVERIFY(grown.height() > 20);
    // The tolerance allows for whole pixels: at a height of 60 the width would be 96, and one
    // pixel more or less shifts the ratio by about 0.017.
    QVERIFY2(qAbs(double(grown.width()) / grown.height() - 1.6) < 0.05, "the editor lost its format");

    // Return ends the edit and goes on to the map, which makes no idea of it.
    pressKey(Qt::Key_Return);
    QVERIFY(!link->isTitleEditVisible());
    QCOMPARE(link->link()->title(),
             QStringLiteral("old and a title long enough to need several lines in the editor"));
    QCOMPARE(m_canvas->mode(), int(CanvasStateRoot::NormalMode));
    // The two ideas are the ends of the link. A third would mean that the map had taken the Return
    // as a wish for a new idea.
    QCOMPARE(m_canvas->canvasIdeaNodes().size(), 2);
    QCOMPARE(link->zValue(), linkDepth);
    QVERIFY(title->isVisible());
}

void tst_TitleEditors::clearingALinkTitleEmptiesIt()
{
    titledLink(QStringLiteral("old"));
    QVERIFY(showView());
    CanvasLinkNode *link = m_canvas->canvasLinkNodes().first();
    link->handleOpenTitleEdit();
    QVERIFY(link->isTitleEditVisible());
    link->titleEdit()->setText(QString());
    link->hideTitleEditByReturn(false);
    // For a link an empty text is a valid title and replaces the old one, unlike the idea in
    // forgottenEditorClosesItself(), which keeps its title when its emptied editor times out.
    QCOMPARE(link->link()->title(), QString());
}

// Gives null on failure, because QVERIFY returns without a value and cannot be used in a function
// that has a result; the caller checks the pointer. The expected title is handed back through the
// second parameter.
CanvasTitleEdit *tst_TitleEditors::openLongTitle(LongTitle kind, QString *title)
{
    const QString words = TestSupport::longWords(30000);
    if (kind == DroppedPicture || kind == PictureOpenedAgain) {
        *title = TestSupport::longAddress(1000);
        CanvasIdeaNode *item = showView() ? dropPicture(*title) : nullptr;
        if (!item || kind == DroppedPicture)
            return item ? item->titleEdit() : nullptr;
        pressKey(Qt::Key_Escape);
        // Without this check an editor that Escape had left open would pass for one opened again
        // by the click.
        if (item->isTitleEditVisible())
            return nullptr;
        // A click on the title of the selected idea opens its editor again.
        const QPointF onTitle = item->mapRectToScene(item->titleRect()).center();
        // The view is moved before the point is worked out, since a long title may lie outside it
        // and scrolling changes where a point of the scene falls in the viewport.
        m_view->centerOn(onTitle);
        QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, viewPointOf(onTitle));
        return item->isTitleEditVisible() ? item->titleEdit() : nullptr;
    }
    CanvasTitleEdit *edit = nullptr;
    if (kind == PastedIntoIdea) {
        IdeaNode *idea = m_map->idea(QStringLiteral("one"), Vec2D(0, 0));
        if (!showView())
            return nullptr;
        m_view->centerOn(0, 0);
        edit = editIdea(idea)->titleEdit();
        *title = QStringLiteral("one") + words;
    } else {
        titledLink(QStringLiteral("old"));
        if (!showView())
            return nullptr;
        m_view->centerOn(0, 0);
        CanvasLinkNode *link = m_canvas->canvasLinkNodes().constFirst();
        const QPoint onTitle = viewPointOf(link->titleItem()->sceneBoundingRect().center());
        QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, onTitle);
        QTest::mouseDClick(viewport(), Qt::LeftButton, Qt::NoModifier, onTitle);
        edit = link->titleEdit();
        *title = QStringLiteral("old") + words;
    }
    // The paste is a key event to the viewport, so it needs the editor to have the focus first.
    // The wait gives up after its default time, and the caller then gets null.
    if (!edit || !QTest::qWaitFor([edit]() { return edit->hasFocus(); }))
        return nullptr;
    // Pasting leaves the old text in place and adds the words at the cursor behind it, which is
    // why the expected title is "one" or "old" followed by the words.
    QApplication::clipboard()->setText(words);
    QTest::keyClick(viewport(), Qt::Key_V, Qt::ControlModifier);
    return edit;
}

void tst_TitleEditors::longTitleIsEditedWithinTheView_data()
{
    QTest::addColumn<int>("kind");

    QTest::newRow("picture dropped with a long address") << int(DroppedPicture);
    QTest::newRow("its editor opened again by a click") << int(PictureOpenedAgain);
    QTest::newRow("30 KB pasted into an idea's title") << int(PastedIntoIdea);
    QTest::newRow("30 KB pasted into a link's title") << int(PastedIntoLink);
}

// However long a title, its editor is no larger than the view, the view shows it whole, and
// the text wraps inside it and scrolls to where it is typed; the shape behind an idea's text
// is drawn at the editor's size, nothing larger.
void tst_TitleEditors::longTitleIsEditedWithinTheView()
{
    QFETCH(int, kind);
    QString title;
    CanvasTitleEdit *edit = openLongTitle(LongTitle(kind), &title);
    QVERIFY(edit);
    // Checked before the sizes, since an editor that had cut the text short would fit into the
    // view with ease.
    QCOMPARE(edit->text(), title);

    const QSize shown = viewport()->size();
    const QTextEdit *text = edit->textWidget();
    QVERIFY2(text->width() <= shown.width() && text->height() <= shown.height(),
             qPrintable(QStringLiteral("an editor of %1 x %2").arg(text->width()).arg(text->height())));
    // The editor's rectangle passes through the scene into viewport pixels, so this tests where it
    // really shows, not just its size. The view may still be scrolling to it, hence the wait.
    QTRY_VERIFY(viewport()->rect().contains(m_view->mapFromScene(edit->mapRectToScene(edit->rect())).boundingRect()));
    // No line of the text runs past the right side. The height is left out on purpose, as a long
    // text is expected to be taller than the field and to scroll.
    QVERIFY(text->document()->size().width() <= text->viewport()->width());
    QVERIFY(text->viewport()->rect().contains(text->cursorRect()));
    // The editors of ideas paint their shape as a texture brush in the palette of the text area. A
    // link has no shape to show, so its row is left out.
    if (kind != PastedIntoLink) {
        const QWidget *area = text->viewport();
        const QImage background = area->palette().brush(area->backgroundRole()).textureImage();
        QCOMPARE(background.size(), text->size());
    }

    // Return takes the whole title.
    pressKey(Qt::Key_Return);
    QVERIFY(!edit->isVisible());
    // Tells the cases apart by the number of ideas: a dropped picture or an edited idea leaves
    // exactly one on the map, while a link needs two.
    const QStringList titles = m_canvas->canvasIdeaNodes().size() == 1
        ? QStringList{m_canvas->canvasIdeaNodes().constFirst()->idea()->title()}
        : QStringList{m_canvas->canvasLinkNodes().constFirst()->link()->title()};
    // Both sides are simplified, so only the words and their order count, not the spacing that the
    // editor may have tidied.
    QCOMPARE(titles.constFirst().simplified(), title.simplified());
}

// The tall picture behind an editor the view stopped keeps its proportions: a dark column
// down the middle, the sides in the lightened ground.
void tst_TitleEditors::pictureReadsBehindAnEditorTheViewStopped()
{
    QVERIFY(showView());
    CanvasIdeaNode *item = dropPicture(TestSupport::longAddress(300));
    QVERIFY(item);
    const QWidget *area = item->titleEdit()->textWidget()->viewport();
    const QImage background = area->palette().brush(area->backgroundRole()).textureImage();
    // Stops here if the brush has no picture, because the sizes and pixels read below would mean
    // nothing.
    QVERIFY(!background.isNull());
    // For a background 400 pixels high the width must be at least 81. A narrower one would mean
    // that the editor had taken on the tall, thin form of the picture.
    QVERIFY2(background.width() > background.height() / 5, "the editor kept the picture's proportions");
    const int middle = background.height() / 2;
    const int centre = qGray(background.pixel(background.width() / 2, middle));
    // Four pixels in from the left edge and at half the height, well away from the column in the
    // middle.
    const int side = qGray(background.pixel(4, middle));
    // Grey runs from 0 for black to 255 for white. With the side at 240 the centre may be at most
    // 199, a gap wide enough that the column can be told from its ground.
    QVERIFY2(centre < side - 40, qPrintable(QStringLiteral("centre %1, side %2").arg(centre).arg(side)));
}

TW_TEST_MAIN(tst_TitleEditors)
#include "tst_titleeditors.moc"
