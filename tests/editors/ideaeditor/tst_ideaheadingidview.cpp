/*
 * Checks the widget that shows an idea's heading number against the idea's own headingText().
 * Every test starts from the chain Plan, Goals, Steps on levels 1 to 3, with numbering switched
 * on, and adds heading views to a column of editor parts. The tests then change a style, a
 * contents setting, a layer or a link and expect the views to follow without being told. Most
 * results are read at once; widths and the loss of activation are waited for, because they may
 * settle only after further events.
 */
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/TOCStyle.h"
#include "document/styles/TextViewStyle.h"
#include "editors/ideaeditor/IdeaHeadingIdView.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/editors/ideaeditor/IdeaEditorFixture.h"
#include "tests/support/TestRegistry.h"

#include <QClipboard>
#include <QFont>
#include <QTest>
#include <QTextEdit>

#include <memory>

using IdeaEditorTest::PartsColumn;
using Orvan::Document::IdeaNode;
using Orvan::TView::IdeaHeadingIdView;
using Orvan::UIUtil::Vec2D;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

// The heading number in front of a title: when it shows, how wide it is, what re-reads it,
// and that it can be copied but never edited.
class tst_IdeaHeadingIdView : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() before and cleanup() after every test function, and again for each data
    // row, so a setting changed in one row never reaches the next.
    void init();
    void cleanup();

    // A slot ending in _data fills the table for the test of the same name, which then runs once
    // per row.
    void showsTheNumberOfNumberedIdeasOnly_data();
    void showsTheNumberOfNumberedIdeasOnly();
    void followsTheSettingsThatNumberIt();
    void numberFirstShownLaterIsFilledIn_data();
    void numberFirstShownLaterIsFilledIn();
    void followsItsPlaceInTheOutline();
    void isAsWideAsItsTextButNoNarrower();
    void canBeCopiedButNotEdited();

private:
    Orvan::Document::DocumentObj *doc() const { return m_map->doc(); }
    Orvan::Document::TextViewStyle *style() const { return IdeaEditorTest::textViewStyleOf(doc()); }
    Orvan::Document::TOCStyle *contents() const { return doc()->documentSettings()->tocStyle(); }

    // The column is declared after the map, so it is also destroyed before it if cleanup() has not
    // run. Keep this order: the views in the column refer to ideas of the map's document.
    std::unique_ptr<IdeaMapFixture> m_map;
    std::unique_ptr<PartsColumn> m_column;
    IdeaNode *m_plan = nullptr;
    IdeaNode *m_goals = nullptr;
    IdeaNode *m_steps = nullptr;
};

void tst_IdeaHeadingIdView::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
    // Plan (central) -> Goals -> Steps.
    m_plan = m_map->idea(QStringLiteral("Plan"), Vec2D(0, 0));
    m_goals = IdeaEditorTest::addChild(doc(), m_plan, QStringLiteral("Goals"));
    m_steps = IdeaEditorTest::addChild(doc(), m_goals, QStringLiteral("Steps"));
    // The tests below switch the label numbers and the label use of text ideas off one at a time,
    // and either one is enough to hide a number. Both therefore have to be on at the start.
    style()->setIncludeIdeaTitlesInText(true);
    style()->setIncludeLabelNumbersInText(true);
    contents()->setIdeaTypeUsesLabel(Kinds::Text, true);
    QCOMPARE(m_steps->level(0), 3);
    // The undo stack must still be empty when this setup ends, since canBeCopiedButNotEdited()
    // expects a count of 0 without clearing it.
    IdeaEditorTest::recordStyleChanges(doc());
    m_column = std::make_unique<PartsColumn>(nullptr, doc());
}

void tst_IdeaHeadingIdView::cleanup()
{
    // Views go before the document whose ideas they show.
    m_column.reset();
    m_map.reset();
}

void tst_IdeaHeadingIdView::showsTheNumberOfNumberedIdeasOnly_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<bool>("shown");
    QTest::newRow("a child idea") << QStringLiteral("child") << true;
    QTest::newRow("the central idea") << QStringLiteral("central") << false;
    QTest::newRow("a table idea") << QStringLiteral("table") << false;
    QTest::newRow("a kind without labels") << QStringLiteral("unlabelled") << false;
}

void tst_IdeaHeadingIdView::showsTheNumberOfNumberedIdeasOnly()
{
    QFETCH(QString, which);
    QFETCH(bool, shown);
    // Goals serves two rows: "child" leaves everything as it is, and "unlabelled" keeps the same
    // idea but switches the labels of its kind off.
    IdeaNode *idea = m_goals;
    if (which == QLatin1String("central"))
        idea = m_plan;
    else if (which == QLatin1String("table"))
        idea = IdeaEditorTest::addChild(doc(), m_plan, QStringLiteral("Figures"), Kinds::Table);
    else if (which == QLatin1String("unlabelled"))
        contents()->setIdeaTypeUsesLabel(Kinds::Text, false);
    // The view is made after the row's change, so this test covers the state a view starts in;
    // followsTheSettingsThatNumberIt() covers later changes.
    auto *heading = m_column->add<IdeaHeadingIdView>(idea);
    QVERIFY(m_column->show());

    // In Qt a widget is visible only if its parents are shown too, so this check means something
    // only after the column's show() above.
    QCOMPARE(heading->isVisible(), shown);
    QCOMPARE(heading->isShown(), shown);
    if (shown) {
        QVERIFY(!idea->headingText(0).isEmpty());
        QCOMPARE(heading->textEdit()->toPlainText(), idea->headingText(0));
    } else {
        // A hidden number takes no room in the column.
        QVERIFY(!heading->isVisibleTo(m_column->window()));
    }
}

void tst_IdeaHeadingIdView::followsTheSettingsThatNumberIt()
{
    auto *goals = m_column->add<IdeaHeadingIdView>(m_goals);
    auto *steps = m_column->add<IdeaHeadingIdView>(m_steps);
    QVERIFY(m_column->show());
    QVERIFY(goals->isVisible());
    QVERIFY(steps->isVisible());

    // A maximum level below the idea's hides its number at once, and only its number.
    style()->setLabelNumbersMaxLevel(2);
    // Goals is at level 2 and Steps at level 3: a maximum of 2 keeps the first and drops the
    // second, and 99 lies beyond both.
    QVERIFY(goals->isVisible());
    QVERIFY(!steps->isVisible());
    style()->setLabelNumbersMaxLevel(99);
    QVERIFY(steps->isVisible());

    style()->setIncludeLabelNumbersInText(false);
    QVERIFY(!goals->isVisible());
    style()->setIncludeLabelNumbersInText(true);
    QVERIFY(goals->isVisible());

    contents()->setIdeaTypeUsesLabel(Kinds::Text, false);
    QVERIFY(!goals->isVisible());
    contents()->setIdeaTypeUsesLabel(Kinds::Text, true);
    QVERIFY(goals->isVisible());

    // A table has no number.
    m_goals->convertTo(Kinds::Table);
    QVERIFY(!goals->isVisible());
    // This takes back the latest recorded step, so the conversion has to be the last change
    // recorded before it.
    doc()->undoStack()->undo();
    QVERIFY(goals->isVisible());

    // The level's look.
    style()->setTextViewHeadingFont(1, QFont(QStringLiteral("DejaVu Serif"), 17));
    QCOMPARE(goals->textEdit()->font().family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(goals->textEdit()->font().pointSize(), 17);
    // Font 1 belongs to level 2. Steps, at level 3, must not take over the 17 points.
    QVERIFY(steps->textEdit()->font().pointSize() != 17);
}

void tst_IdeaHeadingIdView::numberFirstShownLaterIsFilledIn_data()
{
    // The column "how" names what hides the number at first and is later reversed, "which" picks
    // the idea, "zoom" is applied while the view is hidden, and "shown" is the expected end state.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("which");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("shown");
    QTest::newRow("labels switched on") << QStringLiteral("labels") << QStringLiteral("child") << 0 << true;
    QTest::newRow("idea shown in the text again") << QStringLiteral("text") << QStringLiteral("child") << 0 << true;
    // The central idea has no number to show, back in the text or not.
    QTest::newRow("central idea shown in the text again")
        << QStringLiteral("text") << QStringLiteral("central") << 0 << false;
    // A layer on which the idea is hidden, then one on which it shows, zoomed meanwhile.
    QTest::newRow("shown by another layer, zoomed meanwhile")
        << QStringLiteral("layer") << QStringLiteral("child") << 2 << true;
}

void tst_IdeaHeadingIdView::numberFirstShownLaterIsFilledIn()
{
    QFETCH(QString, how);
    QFETCH(QString, which);
    QFETCH(int, zoom);
    QFETCH(bool, shown);
    // Only the "central" row uses Plan; the others use Goals.
    IdeaNode *idea = which == QLatin1String("central") ? m_plan : m_goals;
    int layer = 0;
    if (how == QLatin1String("labels")) {
        contents()->setIdeaTypeUsesLabel(Kinds::Text, false);
    } else if (how == QLatin1String("text")) {
        idea->setShowInTextView(0, false);
    } else {
        // The new layer gets index 1, and the check after it makes sure that Goals really is
        // hidden there. Otherwise the view would be visible from the start and the row would prove
        // nothing.
        m_map->docNode()->addLayer(0, true, false);
        QVERIFY(!idea->isVisible(1));
        layer = 1;
    }
    auto *heading = m_column->add<IdeaHeadingIdView>(idea, layer);
    QVERIFY(m_column->show());
    // All rows must start hidden, the central idea's included, so that the number is first needed
    // after the change below.
    QVERIFY(!heading->isVisible());
    heading->zoomIn(zoom);

    if (how == QLatin1String("labels"))
        contents()->setIdeaTypeUsesLabel(Kinds::Text, true);
    else if (how == QLatin1String("text"))
        idea->setShowInTextView(0, true);
    else
        heading->setLayer(0);
    // Visibility is compared just once below, without retries, so pending events get their turn
    // first.
    QCoreApplication::processEvents();
    QCOMPARE(heading->isVisible(), shown);
    if (!shown)
        return;
    QVERIFY(heading->textEdit());
    QCOMPARE(heading->textEdit()->toPlainText(), idea->headingText(0));
    const QFont font = idea->textViewHeadingFont(0);
    QCOMPARE(heading->textEdit()->font().family(), font.family());
    // The zoom given while hidden must not be lost: in the layer row it is 2, so a heading font of
    // 14 points would have to show at 16. The other rows have zoom 0 and expect the plain size.
    QCOMPARE(heading->textEdit()->font().pointSize(), font.pointSize() + zoom);
    QTRY_VERIFY(heading->width() >= 50);
}

void tst_IdeaHeadingIdView::followsItsPlaceInTheOutline()
{
    IdeaNode *risks = IdeaEditorTest::addChild(doc(), m_plan, QStringLiteral("Risks"));
    // Detail starts without a parent and is linked by hand, because the test needs the link itself
    // in order to delete it later.
    IdeaNode *detail = m_map->idea(QStringLiteral("Detail"), Vec2D(600, 300));
    Orvan::Document::LinkNode *underGoals = m_map->link(m_goals, detail);
    auto *risksNumber = m_column->add<IdeaHeadingIdView>(risks);
    auto *detailNumber = m_column->add<IdeaHeadingIdView>(detail);
    QVERIFY(m_column->show());
    const QString risksText = risksNumber->textEdit()->toPlainText();
    QCOMPARE(risksText, risks->headingText(0));
    // The two siblings need different numbers, or the prefix check after the move would pass even
    // if Detail had kept its old number.
    QVERIFY(risksText != m_goals->headingText(0));
    QVERIFY(detailNumber->textEdit()->toPlainText().startsWith(m_goals->headingText(0)));

    // Detail moves from under Goals to under Risks, and its number with it.
    Orvan::Document::deleteLinkNode(underGoals);
    m_map->link(risks, detail);
    // No waiting here: the view has to be up to date as soon as the new link exists.
    QCOMPARE(detailNumber->textEdit()->toPlainText(), detail->headingText(0));
    QVERIFY(detailNumber->textEdit()->toPlainText().startsWith(risksText));
    QVERIFY(detailNumber->isVisible());
}

void tst_IdeaHeadingIdView::isAsWideAsItsTextButNoNarrower()
{
    auto *narrow = m_column->add<IdeaHeadingIdView>(m_goals);
    auto *wide = m_column->add<IdeaHeadingIdView>(m_steps);
    // Level 3 in a large font: far wider than 50 pixels.
    style()->setTextViewHeadingFont(2, QFont(QStringLiteral("DejaVu Sans"), 48));
    QVERIFY(m_column->show());

    // The text of Goals is expected to need less than 50 pixels, so its view sits exactly on the
    // minimum width.
    QTRY_COMPARE(narrow->width(), 50);
    // The frame is measured rather than assumed, as it depends on the widget style. A text 80
    // pixels wide in a frame taking 2 pixels should give a view of 82.
    const int border = wide->frameRect().width() - wide->contentsRect().width();
    const int textWidth = qRound(wide->textEdit()->document()->size().width());
    // Without this guard a short text could leave the view at its minimum, and the width would no
    // longer be tested against the text.
    QVERIFY(textWidth > 50);
    QTRY_COMPARE(wide->width(), textWidth + border);

    // A smaller font narrows it again, down to the floor.
    style()->setTextViewHeadingFont(2, QFont(QStringLiteral("DejaVu Sans"), 6));
    QTRY_COMPARE(wide->width(), 50);
}

void tst_IdeaHeadingIdView::canBeCopiedButNotEdited()
{
    auto *heading = m_column->add<IdeaHeadingIdView>(m_goals);
    QVERIFY(m_column->show());
    const QString number = m_goals->headingText(0);
    QVERIFY(IdeaEditorTest::clickInto(heading));

    // Both ways of changing text are tried, inserting and deleting. Neither may alter the number
    // or leave an undo step.
    QTest::keyClicks(heading->textEdit(), QStringLiteral("9x"));
    QTest::keyClick(heading->textEdit(), Qt::Key_Backspace);
    QCOMPARE(heading->textEdit()->toPlainText(), number);
    QCOMPARE(doc()->undoStack()->count(), 0);

    QVERIFY(!heading->hasSelection());
    QTest::keyClick(heading->textEdit(), Qt::Key_A, Qt::ControlModifier);
    QVERIFY(heading->hasSelection());
    // An empty clipboard rules out that text left from earlier is taken for the copied number.
    QApplication::clipboard()->clear();
    heading->copy();
    QCOMPARE(QApplication::clipboard()->text(), number);

    // Leaving drops the selection.
    m_column->leave();
    // Losing the activation may take a few events, and the selection is checked only once it has
    // happened.
    QTRY_VERIFY(!heading->isActivated());
    QVERIFY(!heading->hasSelection());
}

TW_TEST_MAIN(tst_IdeaHeadingIdView)
#include "tst_ideaheadingidview.moc"
