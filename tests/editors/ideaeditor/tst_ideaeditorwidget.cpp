/*
 * Checks the behaviour that title, heading number and body have in common, through their shared
 * base class, so one test can run over several kinds of part. Each test makes its own ideas in a
 * new map, adds parts by idea id to a column and usually shows it, because visibility and focus
 * mean little before that. The tests then change the idea, the style, the layer or the selection
 * and look at how the part follows by itself. Colours are read from palettes and, for the outline,
 * from the drawn pixels.
 */
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/styles/StyleDefaults.h"
#include "document/styles/TextViewStyle.h"
#include "editors/ideaeditor/IdeaBodyEditor.h"
#include "editors/ideaeditor/IdeaHeadingIdView.h"
#include "editors/ideaeditor/IdeaTitleEditor.h"
#include "framework/views/EditView.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/editors/ideaeditor/IdeaEditorFixture.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/TestRegistry.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include <memory>

using IdeaEditorTest::PartsColumn;
using Orvan::Document::IdeaNode;
using Orvan::TView::IdeaBodyEditor;
using Orvan::TView::IdeaEditorWidget;
using Orvan::TView::IdeaHeadingIdView;
using Orvan::TView::IdeaTitleEditor;
using Orvan::UIUtil::Vec2D;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

namespace {

// Names the part to build in a data row, so that the row needs no widget type.
enum class PartKind { Title, Heading, Body };

// Takes an id and not an idea, so a test can also ask for a part whose idea does not exist. Body
// leaves the switch for the final return, which gives every path a result.
IdeaEditorWidget *addPart(PartsColumn &column, PartKind kind, const QUuid &id, int layer = 0)
{
    switch (kind) {
    case PartKind::Title:
        return column.add<IdeaTitleEditor>(id, layer);
    case PartKind::Heading:
        return column.add<IdeaHeadingIdView>(id, layer);
    case PartKind::Body:
        break;
    }
    return column.add<IdeaBodyEditor>(id, layer);
}

} // namespace

// Lets the enum be used in test data columns and with QFETCH. The macro has to stand at global
// scope, outside the namespace of the type.
Q_DECLARE_METATYPE(PartKind)

// What every part of an idea's editor shares: finding its idea, its frame and outline,
// its colours, the layer it shows and the presentation mode.
class tst_IdeaEditorWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void unknownIdeaLeavesABareFrame_data();
    void unknownIdeaLeavesABareFrame();
    void partsOutliveTheirIdea_data();
    void partsOutliveTheirIdea();
    void attachmentsStartHidden_data();
    void attachmentsStartHidden();
    void focusOutlinesThePart();
    void frameKeepsItsColourWhileTheTextFollows();
    void titlesTakeTheIdeasColoursWhenTheStyleSaysSo();
    void aNewLayerShowsWhatThatLayerShows();
    void presentationShowsOnlyTheSelectedIdea();

private:
    Orvan::Document::DocumentObj *doc() const { return m_map->doc(); }

    // Declared before the column so that it is destroyed after it, the same order cleanup() keeps.
    std::unique_ptr<IdeaMapFixture> m_map;
    std::unique_ptr<PartsColumn> m_column;
};

void tst_IdeaEditorWidget::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
    m_column = std::make_unique<PartsColumn>(nullptr, doc());
}

// The parts refer to the document, so they are destroyed before the map that provides it.
void tst_IdeaEditorWidget::cleanup()
{
    m_column.reset();
    m_map.reset();
}

void tst_IdeaEditorWidget::unknownIdeaLeavesABareFrame_data()
{
    QTest::addColumn<PartKind>("kind");
    QTest::newRow("title") << PartKind::Title;
    QTest::newRow("heading number") << PartKind::Heading;
    QTest::newRow("body") << PartKind::Body;
}

void tst_IdeaEditorWidget::unknownIdeaLeavesABareFrame()
{
    QFETCH(PartKind, kind);
    const QUuid unknown = QUuid::createUuid();
    // Has to be announced before the part is made, as the warning comes during construction. It is
    // also a check: Qt Test fails the function if the announced message never appears.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("failed to find id node %1").arg(unknown.toString())));
    IdeaEditorWidget *part = addPart(*m_column, kind, unknown);
    QVERIFY(m_column->show());

    QVERIFY(!part->idea());
    // A part that found its idea carries the object name "IdeaEditorWidgetNormal"; an empty name
    // shows that this setup was not reached.
    QVERIFY(part->objectName().isEmpty());
    QVERIFY(part->styleSheet().isEmpty());
    QVERIFY(!part->isShown());
    // Not every part has a text edit here: a body without an idea hosts no editor, so there is
    // nothing to read.
    if (QTextEdit *edit = part->textEdit())
        QVERIFY(edit->toPlainText().isEmpty());

    // Whatever the text view asks of it, nothing happens and nothing fails.
    part->refresh();
    part->setSafe();
    part->focusAt(2, true);
    part->zoomIn(2);
    part->setLayer(1);
    part->setPresentationMode(true);
    part->updateColors();
    m_column->leave();
    // The mode was asked for above, but a part without an idea does not enter it.
    QVERIFY(!part->isPresentationMode());
    if (auto *body = qobject_cast<IdeaBodyEditor *>(part)) {
        // No idea means no kind, which the body reports as -1.
        QCOMPARE(body->shownKind(), -1);
        QVERIFY(!body->hostedEditor());
    }
}

void tst_IdeaEditorWidget::partsOutliveTheirIdea_data()
{
    // The same three kinds of part serve here, so a row added there is tested in both places.
    unknownIdeaLeavesABareFrame_data();
}

void tst_IdeaEditorWidget::partsOutliveTheirIdea()
{
    QFETCH(PartKind, kind);
    IdeaNode *plan = m_map->idea(QStringLiteral("Plan"), Vec2D(0, 0));
    IdeaNode *goals = m_map->idea(QStringLiteral("Goals"), Vec2D(300, 100));
    m_map->link(plan, goals);
    goals->setText(QStringLiteral("Reach the summit"));
    IdeaEditorWidget *part = addPart(*m_column, kind, goals->id());
    QVERIFY(m_column->show());
    QVERIFY(IdeaEditorTest::clickInto(part));
    // The keys are sent just before the idea is deleted, so the part may be left with input that
    // no longer has an idea to go to.
    QTest::keyClicks(part->textEdit(), QStringLiteral("typed"));

    // The idea goes for good while the part still holds the keyboard.
    IdeaNode::deleteIdea(goals);
    // Deleting can be undone as long as its step is on the stack. Dropping the step and running
    // the deferred deletions makes the loss final, and idea() must then be null instead of
    // pointing to a dead object.
    doc()->clearUndoStack();
    TestSupport::flushDeletions();
    QVERIFY(!part->idea());

    // Whatever the text view or the commands ask of it now, nothing happens and nothing fails.
    part->refresh();
    part->setSafe();
    part->zoomIn(1);
    part->setLayer(1);
    part->updateColors();
    // The edit commands belong to a separate interface, EditView, which is reached from the base
    // class pointer by a dynamic cast.
    auto *edit = dynamic_cast<Orvan::EditMan::EditView *>(part);
    QVERIFY(edit);
    QVERIFY(!edit->canFormatText());
    // Unknown, rather than not bold (the number has no such state at all).
    if (kind != PartKind::Heading)
        QCOMPARE(edit->isBold(), -1);
    edit->setBold(true);
    edit->selectAll();
    edit->copy();
    m_column->leave();
    QTRY_VERIFY(!part->isActivated());
    // Neither the commands nor leaving the part with typed text may have recorded a step for an
    // idea that is gone. The stack was emptied after the deletion, so the count has to be 0.
    QCOMPARE(doc()->undoStack()->count(), 0);
}

void tst_IdeaEditorWidget::attachmentsStartHidden_data()
{
    QTest::addColumn<int>("ideaKind");
    QTest::addColumn<bool>("shown");
    QTest::newRow("hyperlink") << int(Kinds::Hyperlink) << false;
    QTest::newRow("reference") << int(Kinds::BibRef) << false;
    QTest::newRow("text") << int(Kinds::Text) << true;
}

void tst_IdeaEditorWidget::attachmentsStartHidden()
{
    QFETCH(int, ideaKind);
    QFETCH(bool, shown);
    // The program treats hyperlinks and references as attachments.
    Orvan::Document::setHyperlinkReferenceFeature(true);
    // The switch applies beyond this one document. The guard also resets it when a failing
    // comparison returns from the test early.
    const auto restore = qScopeGuard([]() { Orvan::Document::setHyperlinkReferenceFeature(false); });
    IdeaNode *idea = m_map->idea(QStringLiteral("Attached"), Vec2D(0, 0), ideaKind);
    IdeaEditorWidget *title = addPart(*m_column, PartKind::Title, idea->id());
    IdeaEditorWidget *body = addPart(*m_column, PartKind::Body, idea->id());
    QVERIFY(m_column->show());

    // The column itself is shown, so a part that is not visible has been hidden on its own
    // account.
    QCOMPARE(title->isVisible(), shown);
    QCOMPARE(body->isVisible(), shown);
}

void tst_IdeaEditorWidget::focusOutlinesThePart()
{
    IdeaNode *idea = m_map->idea(QStringLiteral("Plan"), Vec2D(0, 0));
    IdeaEditorWidget *title = addPart(*m_column, PartKind::Title, idea->id());
    QVERIFY(m_column->show());
    QCOMPARE(title->objectName(), QStringLiteral("IdeaEditorWidgetNormal"));
    // The look comes from the palette: no part pays a style sheet of its own.
    QVERIFY(title->styleSheet().isEmpty());
    QVERIFY(title->textEdit()->styleSheet().isEmpty());
    // The outline is a pixel round the part, blue while it shows and in the frame's colour
    // while not; the text inside keeps its room either way, so nothing wraps or moves.
    const auto edgeColour = [title]() { return title->grab().toImage().pixelColor(0, title->height() / 2); };
    QVERIFY(!title->isOutlined());
    // The sample is the leftmost pixel at half height, which lies on the outline and not on the
    // text.
    QCOMPARE(edgeColour(), title->frameColor());
    const QRect textRoom = title->contentsRect();
    // One pixel is kept free on the left even without an outline. Drawing the outline therefore
    // takes nothing from the text's room.
    QCOMPARE(textRoom.left(), 1);
    QSignalSpy states(title, &IdeaEditorWidget::stateChanged);

    QVERIFY(IdeaEditorTest::clickInto(title));
    QVERIFY(title->isOutlined());
    QCOMPARE(edgeColour(), QColor(Qt::blue));
    QCOMPARE(title->contentsRect(), textRoom);
    // One change for gaining the outline; leaving the part later adds the second, so the total is
    // then 2.
    QCOMPARE(states.size(), 1);

    m_column->leave();
    QTRY_VERIFY(!title->isActivated());
    QVERIFY(!title->isOutlined());
    QCOMPARE(edgeColour(), title->frameColor());
    QCOMPARE(title->contentsRect(), textRoom);
    QCOMPARE(states.size(), 2);
}

void tst_IdeaEditorWidget::frameKeepsItsColourWhileTheTextFollows()
{
    Orvan::Document::TextViewStyle *style = IdeaEditorTest::textViewStyleOf(doc());
    // Set before the part is made, because the frame takes its colour at that moment and keeps it.
    style->setTextViewBackgroundColor(QColor(QStringLiteral("#fff8e0")));
    IdeaNode *idea = m_map->idea(QStringLiteral("Plan"), Vec2D(0, 0));
    IdeaEditorWidget *title = addPart(*m_column, PartKind::Title, idea->id());
    QCOMPARE(title->palette().color(QPalette::Window), QColor(QStringLiteral("#fff8e0")));

    style->setTextViewBackgroundColor(QColor(QStringLiteral("#203040")));
    QCOMPARE(title->textEdit()->palette().color(QPalette::Base), QColor(QStringLiteral("#203040")));
    // After the change the two differ: the text has the new #203040, while frame and window colour
    // stay at #fff8e0.
    QCOMPARE(title->frameColor(), QColor(QStringLiteral("#fff8e0")));
    QCOMPARE(title->palette().color(QPalette::Window), QColor(QStringLiteral("#fff8e0")));
}

void tst_IdeaEditorWidget::titlesTakeTheIdeasColoursWhenTheStyleSaysSo()
{
    Orvan::Document::TextViewStyle *style = IdeaEditorTest::textViewStyleOf(doc());
    IdeaNode *idea = m_map->idea(QStringLiteral("Plan"), Vec2D(0, 0));
    // The automatic fill is switched off so that the dark red set next is the idea's own colour.
    idea->setAutomaticFillColor(false);
    idea->setFillColor(QColor(Qt::darkRed));
    idea->setTextColor(QColor(Qt::yellow));
    const QColor heading(QStringLiteral("#0000a0"));
    style->setTextViewHeadingColor(0, heading);
    IdeaEditorWidget *title = addPart(*m_column, PartKind::Title, idea->id());
    IdeaEditorWidget *body = addPart(*m_column, PartKind::Body, idea->id());
    // Remembered before the switches change, as the colour the body must keep and the title must
    // return to.
    const QColor background = style->textViewBackgroundColor();
    QCOMPARE(title->textEdit()->palette().color(QPalette::Text), heading);

    // This is the main switch, and the next two choose fill and text colour. Turning only this one
    // off further down brings the style's colours back although the other two are still on.
    style->setIdeaTitlesUseColor(true);
    style->setIdeaTitlesUseFillColor(true);
    style->setIdeaTitlesUseTextColor(true);
    QCOMPARE(title->textEdit()->palette().color(QPalette::Base), QColor(Qt::darkRed));
    QCOMPARE(title->textEdit()->palette().color(QPalette::Text), QColor(Qt::yellow));
    // The body's text is no title.
    QCOMPARE(body->textEdit()->palette().color(QPalette::Base), background);

    style->setIdeaTitlesUseColor(false);
    QCOMPARE(title->textEdit()->palette().color(QPalette::Base), background);
    QCOMPARE(title->textEdit()->palette().color(QPalette::Text), heading);
}

void tst_IdeaEditorWidget::aNewLayerShowsWhatThatLayerShows()
{
    IdeaNode *idea = m_map->idea(QStringLiteral("Plan"), Vec2D(0, 0));
    // Gives the document a layer 1 on which Plan is not shown, as the next check confirms before
    // the test relies on it.
    m_map->docNode()->addLayer(0, true, false);
    QVERIFY(!idea->isVisible(1));
    IdeaEditorWidget *body = addPart(*m_column, PartKind::Body, idea->id());
    QVERIFY(m_column->show());
    QVERIFY(body->isVisible());

    body->setLayer(1);
    QCOMPARE(body->layer(), 1);
    QVERIFY(!body->isVisible());
    // Asked again for the layer it shows, it leaves its visibility alone.
    body->show();
    // The part was just shown by hand although layer 1 hides its idea. If the call worked out the
    // visibility again, the part would disappear.
    body->setLayer(1);
    QVERIFY(body->isVisible());

    body->setLayer(0);
    QVERIFY(body->isVisible());
}

void tst_IdeaEditorWidget::presentationShowsOnlyTheSelectedIdea()
{
    IdeaNode *first = m_map->idea(QStringLiteral("First"), Vec2D(0, 0));
    IdeaNode *second = m_map->idea(QStringLiteral("Second"), Vec2D(400, 0));
    IdeaEditorWidget *firstBody = addPart(*m_column, PartKind::Body, first->id());
    IdeaEditorWidget *secondBody = addPart(*m_column, PartKind::Body, second->id());
    QVERIFY(m_column->show());
    // The selection is made before the mode is entered, so each part must look at the present
    // state and not wait for the next change.
    first->setSelected(true);

    firstBody->setPresentationMode(true);
    secondBody->setPresentationMode(true);
    QVERIFY(firstBody->isVisible());
    QVERIFY(!secondBody->isVisible());

    // Cleared first so that Second is the only idea selected afterwards. The parts get no call
    // from the test here; they have to follow the selection themselves.
    m_map->docNode()->clearSelection();
    second->setSelected(true);
    QVERIFY(!firstBody->isVisible());
    QVERIFY(secondBody->isVisible());

    // Leaving the mode brings back both parts, including that of First, which is not selected at
    // this point.
    firstBody->setPresentationMode(false);
    secondBody->setPresentationMode(false);
    QVERIFY(firstBody->isVisible());
    QVERIFY(secondBody->isVisible());
}

TW_TEST_MAIN(tst_IdeaEditorWidget)
#include "tst_ideaeditorwidget.moc"
