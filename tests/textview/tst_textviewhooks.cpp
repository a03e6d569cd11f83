/*
 * Drives an editable text view that shows a chain of three ideas and checks how it answers the
 * commands a window sends it. Each test function builds its own ThreeIdeas, waits in shown() until
 * the column holds three editors, then selects ideas or clicks into an editor and calls the view
 * directly. The selection on the map is the state they share: searches and text runs start from it
 * and move it, while status and presentation act on it. Results are read back from the nodes, the
 * editors and the widget that has the keyboard.
 */
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/Node.h"
#include "editors/ideaeditor/IdeaBodyEditor.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/ManagerKind.h"
#include "media/webcam/RealCameraManager.h"
#include "media/webcam/RealCameraManagerSingleton.h"
#include "tests/support/TestRegistry.h"
#include "tests/textview/TextViewFixture.h"
#include "textview/editor/IdeaEditor.h"
#include "textview/frame/TextEditImpl.h"

#include <QApplication>
#include <QColor>
#include <QGestureEvent>
#include <QImage>
#include <QList>
#include <QPanGesture>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::TView::IdeaEditor;
using Orvan::TView::TextEditImpl;
using Orvan::UIUtil::Vec2D;
using TextViewTest::TextWindowFixture;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

namespace {

// A window whose column reads "One", "Two", "Three", a chain on the map.
struct ThreeIdeas
{
    // The kind of the third idea is a parameter so that a run can also meet an idea without body
    // text.
    explicit ThreeIdeas(int thirdKind = Kinds::Text)
        : window(fixture.openTextWindow())
        , doc(TextWindowFixture::documentOf(window))
        , text(TextWindowFixture::textOf(window))
    {
        // Parents come before children, because each later idea is attached to the one appended
        // just before it.
        ideas.append(IdeaEditorTest::addIdea(doc, QStringLiteral("One"), Vec2D(0, 0)));
        ideas.append(IdeaEditorTest::addChild(doc, ideas.at(0), QStringLiteral("Two")));
        ideas.append(IdeaEditorTest::addChild(doc, ideas.at(1), QStringLiteral("Three"), thirdKind));
        ideas.at(0)->setText(QStringLiteral("apple pie"));
        ideas.at(1)->setText(QStringLiteral("banana split"));
        // Only a text idea is given body text here; a table idea keeps nothing but its title.
        if (thirdKind == Kinds::Text)
            ideas.at(2)->setText(QStringLiteral("cherry apple"));
    }
    bool shown() const
    {
        // Runs the event loop until the three editors are there and returns false on timeout, so
        // callers wrap it in QVERIFY before they use editor().
        return QTest::qWaitFor([this]() { return text->displayOrder().size() == 3; });
    }
    // Looks the editor up by the idea's id at each call, so no editor pointer is kept across
    // changes of the column.
    IdeaEditor *editor(int index) const { return text->editorForIdea(ideas.at(index)->id()); }
    QStringList selectedTitles() const
    {
        // The titles follow the order of the ideas list, not the order in which ideas were
        // selected.
        QStringList titles;
        for (IdeaNode *idea : ideas) {
            if (idea->isSelected())
                titles.append(idea->title());
        }
        return titles;
    }
    void select(int index)
    {
        // Clearing first leaves at most one idea selected; an index of -1 leaves none.
        doc->documentNode()->clearSelection();
        if (index >= 0)
            ideas.at(index)->setSelected(true);
    }

    // Members are initialised in this order: the window comes from the fixture, and doc and text
    // come from the window. Destruction runs backwards, so the fixture goes last.
    TextWindowFixture fixture;
    Orvan::DocWindowMan::DocWindow *window;
    DocumentObj *doc;
    TextEditImpl *text;
    QList<IdeaNode *> ideas;
};

// The title or body text of the run's chunk, as "Two title".
QString chunkName(const ThreeIdeas &three, QTextEdit *chunk)
{
    // Finds the owner by comparing editor pointers. The caller stops at a null chunk before it
    // gets here, so a match means a real editor.
    for (int i = 0; i < three.ideas.size(); ++i) {
        IdeaEditor *editor = three.editor(i);
        if (chunk == editor->titleTextEdit())
            return three.ideas.at(i)->title() + QStringLiteral(" title");
        if (chunk == editor->bodyTextEdit())
            return three.ideas.at(i)->title() + QStringLiteral(" body");
    }
    return QStringLiteral("none");
}

} // namespace

// What the editable text view answers to the window's features: find, spelling and speech
// runs, idea status, presentation, zoom, gestures and the webcam.
class tst_TextViewHooks : public QObject
{
    Q_OBJECT

private slots:
    void findGoesIdeaByIdea_data();
    void findGoesIdeaByIdea();
    void findMarksAllAndClears();
    void textRunWalksTheColumnFromTheSelectedIdea_data();
    void textRunWalksTheColumnFromTheSelectedIdea();
    void finishedRunGivesTheKeyboardBack();
    void statusOfTheSelection();
    void presentationShowsOnlyTheSelectedIdea();
    void zoomEnlargesEveryIdea();
    void panScrollsTheColumn();
    void webcamPictureGoesIntoTheFocusedBody_data();
    void webcamPictureGoesIntoTheFocusedBody();
};

void tst_TextViewHooks::findGoesIdeaByIdea_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QStringList>("matches");
    // The row names explain the bits: 0x4 searches forward and its absence backward, 0x1 asks for
    // whole words, 0x2 for matching case.
    const int forward = 0x4;
    // Each row searches until nothing more is found; the idea of each match is selected.
    QTest::newRow("forward from nothing selected") << -1 << "apple" << forward
                                                   << QStringList{"One", "Three"};
    QTest::newRow("forward from the second") << 1 << "apple" << forward << QStringList{"Three"};
    // "banana" stands only in the second idea, above the start, so an empty result shows that the
    // search does not wrap round.
    QTest::newRow("forward from the last, no match in it") << 2 << "banana" << forward << QStringList{};
    // The search includes the idea it starts from: "Three" itself is the first match, then "One".
    QTest::newRow("backward from the last") << 2 << "apple" << 0 << QStringList{"Three", "One"};
    // "app" is the beginning of "apple" in two bodies, so only the whole-word bit keeps it from
    // matching.
    QTest::newRow("whole words") << -1 << "app" << (forward | 0x1) << QStringList{};
    QTest::newRow("case-sensitive") << -1 << "Apple" << (forward | 0x2) << QStringList{};
    QTest::newRow("in a title") << -1 << "Two" << forward << QStringList{"Two"};
}

void tst_TextViewHooks::findGoesIdeaByIdea()
{
    QFETCH(int, selected);
    QFETCH(QString, text);
    QFETCH(int, flags);
    QFETCH(QStringList, matches);
    ThreeIdeas three;
    QVERIFY(three.shown());
    // The selection has to be set before the first find(), since that is where the search starts.
    three.select(selected);
    QVERIFY(three.text->canFind());

    QStringList found;
    // No row expects more than two matches, so the limit of five ends a search that wraps round
    // and lets the comparison below fail instead of looping for ever.
    for (int i = 0; i < 5 && three.text->find(text, flags) == 1; ++i) {
        found.append(three.selectedTitles());
        // The match must be selected in the editor that has the keyboard. The exact comparison
        // works because the rows with matches spell the word as the ideas do.
        QCOMPARE(qobject_cast<QTextEdit *>(QApplication::focusWidget())->textCursor().selectedText(), text);
    }
    QCOMPARE(found, matches);
}

void tst_TextViewHooks::findMarksAllAndClears()
{
    ThreeIdeas three;
    QVERIFY(three.shown());
    // With 0x8 the result is the number of matches instead of 1: "apple pie" and "cherry apple"
    // give 2, with one mark in each body.
    QCOMPARE(three.text->find(QStringLiteral("apple"), 0x8), 2);
    QCOMPARE(three.editor(0)->bodyTextEdit()->extraSelections().size(), 1);
    QCOMPARE(three.editor(2)->bodyTextEdit()->extraSelections().size(), 1);
    three.text->clearFind();
    QVERIFY(three.editor(0)->bodyTextEdit()->extraSelections().isEmpty());
    QVERIFY(three.editor(2)->bodyTextEdit()->extraSelections().isEmpty());
}

void tst_TextViewHooks::textRunWalksTheColumnFromTheSelectedIdea_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("thirdKind");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("chunks");
    // A position is the idea's place in the column counted from 0, then the part: "1,t" is the
    // title of "Two".
    QTest::newRow("from the second idea") << 1 << int(Kinds::Text) << "1,t"
                                          << QStringList{"Two title", "Two body", "Three title", "Three body"};
    QTest::newRow("nothing selected: the whole column") << -1 << int(Kinds::Text) << "0,t"
        << QStringList{"One title", "One body", "Two title", "Two body", "Three title", "Three body"};
    // A table idea has no body text: the run passes from its title to what follows.
    QTest::newRow("an idea without body text") << 1 << int(Kinds::Table) << "1,t"
                                               << QStringList{"Two title", "Two body", "Three title"};
}

void tst_TextViewHooks::textRunWalksTheColumnFromTheSelectedIdea()
{
    QFETCH(int, selected);
    QFETCH(int, thirdKind);
    QFETCH(QString, start);
    QFETCH(QStringList, chunks);
    ThreeIdeas three(thirdKind);
    QVERIFY(three.shown());
    three.select(selected);
    // A run may be started only with an idea selected, yet firstPosition() still answers "0,t"
    // when nothing is.
    QCOMPARE(three.text->canStartTextRun(), selected >= 0);

    QVariant position = three.text->firstPosition(&three.text->spellRun());
    QCOMPARE(position.toString(), start);
    QStringList walked;
    // The longest expected walk has six chunks; the limit of ten stops a run that never reports
    // its end.
    while (position.isValid() && walked.size() < 10) {
        QVariant next;
        QTextEdit *chunk = three.text->nextChunk(position, &next);
        if (!chunk)
            break;
        // The word before the space is the idea's title, so "Two body" is checked against a
        // selection of "Two".
        walked.append(chunkName(three, chunk));
        // The map follows the idea the run is on.
        QCOMPARE(three.selectedTitles(), QStringList{walked.last().section(QLatin1Char(' '), 0, 0)});
        position = next;
    }
    QCOMPARE(walked, chunks);
}

void tst_TextViewHooks::finishedRunGivesTheKeyboardBack()
{
    ThreeIdeas three;
    QVERIFY(three.shown());
    QTextEdit *body = three.editor(1)->bodyTextEdit();
    QVERIFY(TextViewTest::clickInto(body));
    // The selection follows the click with a delay; the run must not start before it is on "Two",
    // the place it should return to.
    QTRY_COMPARE(three.selectedTitles(), QStringList{"Two"});

    // Held by reference, so finish() receives the same run that firstPosition() was given.
    Orvan::TView::TextEditImpl::TextRun &run = three.text->speechRun();
    three.text->firstPosition(&run);
    QVariant next;
    // Jumps straight to the third idea's title, which moves the selection away from where the run
    // began.
    three.text->nextChunk(QStringLiteral("2,t"), &next);
    QCOMPARE(three.selectedTitles(), QStringList{"Three"});

    // A cancelled run leaves things where the run left them.
    three.text->finish(true, run);
    QCOMPARE(three.selectedTitles(), QStringList{"Three"});
    three.text->finish(false, run);
    QCOMPARE(three.selectedTitles(), QStringList{"Two"});
    // Retried because the keyboard focus can arrive after finish() has returned.
    QTRY_COMPARE(QApplication::focusWidget(), body);
}

void tst_TextViewHooks::statusOfTheSelection()
{
    ThreeIdeas three;
    QVERIFY(three.shown());
    QVERIFY(!three.text->canSetStatus());
    QCOMPARE(three.text->currentStatus(), -1);

    const int untouched = three.ideas.at(1)->status();
    // Selected directly, without select(), whose clearing would leave just one of the two.
    three.ideas.at(0)->setSelected(true);
    three.ideas.at(2)->setSelected(true);
    three.text->setStatus(3);
    QCOMPARE(three.ideas.at(0)->status(), 3);
    QCOMPARE(three.ideas.at(2)->status(), 3);
    QCOMPARE(three.ideas.at(1)->status(), untouched);
    QCOMPARE(three.text->currentStatus(), 3);
    // Mixed statuses have no common answer.
    three.ideas.at(1)->setSelected(true);
    QCOMPARE(three.text->currentStatus(), -1);
}

void tst_TextViewHooks::presentationShowsOnlyTheSelectedIdea()
{
    ThreeIdeas three;
    QVERIFY(three.shown());
    three.select(1);
    QVERIFY(three.text->hasPresentableContent());
    QVERIFY(three.text->beginPresentation());
    // isVisibleTo() asks whether the editor is hidden inside the text view, whatever the state of
    // the window around it.
    QTRY_VERIFY(three.editor(1)->isVisibleTo(three.text));
    QVERIFY(!three.editor(0)->isVisibleTo(three.text));
    QVERIFY(!three.editor(2)->isVisibleTo(three.text));

    // Selecting another idea during the presentation swaps the one shown, without a new begin.
    three.select(2);
    QTRY_VERIFY(three.editor(2)->isVisibleTo(three.text));
    QVERIFY(!three.editor(1)->isVisibleTo(three.text));

    QVERIFY(three.text->endPresentation());
    QCOMPARE(TextViewTest::columnTitles(three.text), (QStringList{"One", "Two", "Three"}));
}

void tst_TextViewHooks::zoomEnlargesEveryIdea()
{
    ThreeIdeas three;
    QVERIFY(three.shown());
    QList<qreal> before;
    for (int i = 0; i < 3; ++i)
        before.append(three.editor(i)->bodyTextEdit()->font().pointSizeF());
    three.text->zoomIn();
    for (int i = 0; i < 3; ++i)
        QVERIFY(three.editor(i)->bodyTextEdit()->font().pointSizeF() > before.at(i));
    three.text->zoomOut();
    for (int i = 0; i < 3; ++i)
        QCOMPARE(three.editor(i)->bodyTextEdit()->font().pointSizeF(), before.at(i));
}

void tst_TextViewHooks::panScrollsTheColumn()
{
    ThreeIdeas three;
    QVERIFY(three.shown());
    for (IdeaNode *idea : qAsConst(three.ideas)) {
        if (idea->ideaType() == Kinds::Text)
            idea->setText(QStringLiteral("<p>line</p>").repeated(30));
    }
    // Working in the column, its bodies grow to their text.
    QVERIFY(TextViewTest::clickInto(three.editor(0)->bodyTextEdit()));
    QScrollBar *bar = three.text->scrollArea()->verticalScrollBar();
    // The range must exceed the 80 pixels of the pan, or the bar would stop at its maximum and
    // hide a wrong distance.
    QTRY_VERIFY(bar->maximum() > 100);
    bar->setValue(0);

    // A finger moving up by 80 pixels brings the text below into view.
    QPanGesture pan;
    // The step is the offset minus the last offset, here 0 and -80. The bar moves the opposite
    // way, from 0 to 80.
    pan.setLastOffset(QPointF(0, 0));
    pan.setOffset(QPointF(0, -80));
    QGestureEvent event({&pan});
    QApplication::sendEvent(three.text, &event);
    QTRY_COMPARE(bar->value(), 80);
}

void tst_TextViewHooks::webcamPictureGoesIntoTheFocusedBody_data()
{
    QTest::addColumn<bool>("bodyFocused");

    QTest::newRow("body has the keyboard") << true;
    QTest::newRow("title has the keyboard") << false;
}

void tst_TextViewHooks::webcamPictureGoesIntoTheFocusedBody()
{
    QFETCH(bool, bodyFocused);
    using Orvan::OrvanBase::ManagerFactoryTable;
    using Orvan::OrvanBase::ManagerKind;
    using Orvan::RealCameraMan::RealCameraManager;
    // The kind is registered before the window exists, so that its container can supply the
    // manager.
    RealCameraManager::registerKind();
    // Declared before the window, so it runs after the window is gone. Deleting is harmless if no
    // instance was ever made.
    const auto unregister = qScopeGuard([] {
        delete Orvan::RealCameraMan::RealCameraManagerSingleton::existingInstance();
        ManagerFactoryTable::unregisterKind(ManagerKind::RealCamera);
    });
    ThreeIdeas three;
    QVERIFY(three.shown());
    RealCameraManager *webcam = three.window->container()->realCameraManager();
    QVERIFY(webcam);
    IdeaEditor *two = three.editor(1);
    QVERIFY(TextViewTest::clickInto(bodyFocused ? two->bodyTextEdit() : two->titleTextEdit()));
    QTRY_COMPARE(three.selectedTitles(), QStringList{"Two"});
    QTRY_VERIFY(webcam->focusedRealCameraView());
    // Either editor of the idea may be the focused view; the cast tells the body from the title.
    QCOMPARE(dynamic_cast<Orvan::TView::IdeaBodyEditor *>(webcam->focusedRealCameraView()) != nullptr,
             bodyFocused);

    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    // Hands over a picture as if the camera had taken it, so no device is needed.
    webcam->handleImageCaptured(picture);
    // Typed and inserted content has to reach the nodes before their text is read below.
    three.text->commitPendingEdits();

    // As a pasted picture: a new image idea holding it, linked from the body at the cursor.
    QList<IdeaNode *> made;
    for (Orvan::Document::Node *node : three.doc->documentNode()->children()) {
        auto *idea = qobject_cast<IdeaNode *>(node);
        // isLive() leaves out nodes that are no longer part of the document.
        if (idea && idea->isLive() && idea->ideaType() == Kinds::Image)
            made.append(idea);
    }
    QCOMPARE(made.size(), bodyFocused ? 1 : 0);
    const QString body = three.ideas.at(1)->text();
    QVERIFY(body.contains(QStringLiteral("banana split")));
    if (bodyFocused) {
        const QImage taken = made.first()->image();
        QCOMPARE(taken.size(), picture.size());
        QCOMPARE(taken.pixelColor(32, 24), QColor(Qt::darkGreen));
        // The link in the body carries the new idea's id, which ties the text to that very
        // picture.
        QVERIFY2(body.contains(made.first()->id().toString()), qPrintable(body));
    }
    for (int other : {0, 2})
        QVERIFY(!three.ideas.at(other)->text().contains(QStringLiteral("href")));
}

// The moc output is included below because the Q_OBJECT class is declared in this source file.
TW_TEST_MAIN(tst_TextViewHooks)

#include "tst_textviewhooks.moc"
