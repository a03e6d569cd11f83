/*
 * Drives the project data form of an idea through its own controls and checks both directions:
 * edits reach the idea as undo steps, and changes to the idea, undo included, show in the form.
 * Each test works on a new idea with an empty undo stack and a clock fixed at 14:37:12, so start
 * times and step counts are exact. Values prepared on the idea are set before the form is built,
 * and the stack is cleared after them where steps are counted. The stored duration is in seconds,
 * while the form shows it in a chosen unit and derives the end from it.
 */
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentUndoStack.h"
#include "editors/project/IdeaProjectItemEditWidget.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/editors/EditorTestHelpers.h"
#include "tests/support/TestRegistry.h"
#include "core/DateIntervalUtils.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QStackedWidget>
#include <QTest>

#include <memory>

using Orvan::Document::IdeaNode;
using Orvan::DocUI::IdeaProjectItemEditWidget;
using Orvan::UIUtil::Vec2D;

using EditorTest::control;

namespace {

// Chooses the entry of the combo box with the keyboard, as a person does: the choice
// arrives through activated(), not through a programmatic selection.
void chooseEntry(QComboBox *box, const QString &text)
{
    box->setFocus();
    // A missing entry gives -1. QVERIFY and QFAIL leave only this helper: the calling test is
    // marked as failed but runs on.
    const int target = box->findText(text);
    QVERIFY(target >= 0);
    // Every key press moves one entry, so the entries on the way are chosen too. Where a choice
    // must count as a single step, pickEntry() is the one to use.
    while (box->currentIndex() != target) {
        const int before = box->currentIndex();
        QTest::keyClick(box, before < target ? Qt::Key_Down : Qt::Key_Up);
        // Without this check a box that ignores the key would keep the loop running for ever.
        if (box->currentIndex() == before)
            QFAIL("the combo box did not move");
    }
}

// Picks the entry from the open list with the mouse: one choice, as a person makes it.
void pickEntry(QComboBox *box, const QString &text)
{
    const int target = box->findText(text);
    QVERIFY(target >= 0);
    box->showPopup();
    QAbstractItemView *list = box->view();
    // Opening and closing the list may take some time, so both are waited for.
    QTRY_VERIFY(list->isVisible());
    const QModelIndex entry = box->model()->index(target, 0);
    // visualRect() gives a place that can be clicked only while the entry is scrolled into view.
    // The rectangle is in viewport coordinates, which is why the click goes to the viewport and
    // not to the list.
    list->scrollTo(entry);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(box->currentIndex(), target);
}

// The clock the form reads "now" from.
const QDateTime Now(QDate(2026, 5, 4), QTime(14, 37, 12));

} // namespace

// The project data form of an idea.
class tst_ProjectItemEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typeShowsItsPage_data();
    void typeShowsItsPage();
    void plainIdeaIsNoProjectItem();
    void choosingTaskIsOneUndoStep();
    void durationInDaysMovesTheEnd();
    void eventDateIsItsStart();
    void endIsStartPlusDuration();
    void durationAboveTheLimitIsCapped();
    void editsReachTheIdeaAndUndoReachesTheForm();
    void lockedIdeaIsReadOnly();
    void openingRecordsNothing();

private:
    std::unique_ptr<IdeaMapFixture> m_map;
    IdeaNode *m_idea = nullptr;
};

void tst_ProjectItemEdit::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
    m_idea = m_map->idea(QStringLiteral("Build shed"), Vec2D(0, 0));
    // The tests count steps from zero, so whatever making the idea has recorded is dropped.
    m_map->doc()->clearUndoStack();
    Orvan::Util::DateIntervalUtils::setClock([] { return Now; });
}

// The clock is set through a static call and would outlast this test, so it is taken out again
// here.
void tst_ProjectItemEdit::cleanup()
{
    Orvan::Util::DateIntervalUtils::setClock({});
    m_map.reset();
}

// Page numbers do not follow type numbers: a task is type 3 but page 0. The -1 is never compared,
// because the page is checked only when the pages are shown.
void tst_ProjectItemEdit::typeShowsItsPage_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("pagesShown");
    QTest::addColumn<int>("page");
    QTest::newRow("not a project item") << 0 << false << -1;
    QTest::newRow("resource") << 1 << true << 1;
    QTest::newRow("event") << 2 << true << 2;
    QTest::newRow("task") << 3 << true << 0;
}

void tst_ProjectItemEdit::typeShowsItsPage()
{
    QFETCH(int, type);
    QFETCH(bool, pagesShown);
    QFETCH(int, page);
    m_idea->setProjectItemType(type);
    IdeaProjectItemEditWidget form(m_idea, nullptr);
    // isVisible() is false for every child of a hidden window, so without show() the page check
    // would say nothing.
    form.show();
    auto *pages = control<QStackedWidget>(&form, "stackedWidget");
    QCOMPARE(pages->isVisible(), pagesShown);
    if (pagesShown)
        QCOMPARE(pages->currentIndex(), page);
    QCOMPARE(control<QComboBox>(&form, "typeCB")->currentData().toInt(), type);
}

void tst_ProjectItemEdit::plainIdeaIsNoProjectItem()
{
    IdeaProjectItemEditWidget form(m_idea, nullptr);
    form.show();
    QCOMPARE(control<QComboBox>(&form, "typeCB")->currentText(), QStringLiteral("Not a project item"));
    QVERIFY(!control<QStackedWidget>(&form, "stackedWidget")->isVisible());
}

// A new task starts now (to the minute) with nothing done, in the one step that made it.
void tst_ProjectItemEdit::choosingTaskIsOneUndoStep()
{
    IdeaProjectItemEditWidget form(m_idea, nullptr);
    form.show();
    auto *stack = m_map->doc()->undoStack();
    auto *typeBox = control<QComboBox>(&form, "typeCB");
    // One click on the list is one choice. Stepping there with the keys would pass through other
    // types and spoil the count of 1.
    pickEntry(typeBox, QStringLiteral("Task"));
    QCOMPARE(m_idea->projectItemType(), 3);
    QCOMPARE(stack->count(), 1);
    QCOMPARE(stack->undoText(), QStringLiteral("change project item type"));
    QVERIFY(control<QStackedWidget>(&form, "stackedWidget")->isVisible());
    QCOMPARE(control<QStackedWidget>(&form, "stackedWidget")->currentIndex(), 0);
    // The clock stands at 14:37:12; the seconds are dropped, which leaves 14:37:00.
    const QDateTime start(Now.date(), QTime(14, 37));
    QCOMPARE(m_idea->projectItemStart(), start);
    QCOMPARE(control<QDateTimeEdit>(&form, "startDTE")->dateTime(), start);
    // An idea that is no project item reports 100, as the end of this test shows, so 0 is a value
    // the choice of type had to write. It shares the one step with the type and the start.
    QCOMPARE(m_idea->projectItemCompletion(), 0.0);
    QCOMPARE(control<QDoubleSpinBox>(&form, "completionDSB")->value(), 0.0);
    // Plans are made in days.
    QCOMPARE(control<QComboBox>(&form, "durationUnitCB")->currentText(), QStringLiteral("days"));

    // Choosing the same type again records nothing.
    emit typeBox->activated(typeBox->currentIndex());
    QCOMPARE(stack->count(), 1);
    // One undo takes the whole back.
    stack->undo();
    QCOMPARE(m_idea->projectItemType(), 0);
    QVERIFY(m_idea->projectItemStart().isNull());
    QCOMPARE(m_idea->projectItemCompletion(), 100.0);
}

// Duration 3 in days and completion 40: the end is three days after the start.
void tst_ProjectItemEdit::durationInDaysMovesTheEnd()
{
    IdeaProjectItemEditWidget form(m_idea, nullptr);
    form.show();
    pickEntry(control<QComboBox>(&form, "typeCB"), QStringLiteral("Task"));
    auto *duration = control<QDoubleSpinBox>(&form, "durationDSB");
    duration->setFocus();
    // With everything selected the typed digits replace the old figure instead of being inserted
    // into it. Return then commits the value.
    duration->selectAll();
    QTest::keyClicks(duration, QStringLiteral("3"));
    QTest::keyClick(duration, Qt::Key_Return);
    auto *completion = control<QDoubleSpinBox>(&form, "completionDSB");
    completion->setFocus();
    completion->selectAll();
    QTest::keyClicks(completion, QStringLiteral("40"));
    QTest::keyClick(completion, Qt::Key_Return);
    // Stored in seconds: 3 × 86400 = 259200. The end becomes 7 May 2026, 14:37.
    QCOMPARE(m_idea->projectItemDuration(), 3 * 86400);
    QCOMPARE(m_idea->projectItemCompletion(), 40.0);
    QCOMPARE(control<QDateTimeEdit>(&form, "endDTE")->dateTime(), QDateTime(Now.date().addDays(3), QTime(14, 37)));

    // Another unit shows the same duration in it, and changes nothing.
    const int steps = m_map->doc()->undoStack()->count();
    chooseEntry(control<QComboBox>(&form, "durationUnitCB"), QStringLiteral("hours"));
    // 259200 seconds divided by 3600 is 72. The unit belongs to the display alone, so the step
    // count stays as it was.
    QCOMPARE(duration->value(), 72.0);
    QCOMPARE(m_map->doc()->undoStack()->count(), steps);
}

void tst_ProjectItemEdit::eventDateIsItsStart()
{
    IdeaProjectItemEditWidget form(m_idea, nullptr);
    form.show();
    pickEntry(control<QComboBox>(&form, "typeCB"), QStringLiteral("Event"));
    auto *date = control<QDateTimeEdit>(&form, "eventDTE");
    // A read-only field would ignore the Up key below, so this is ruled out first.
    QVERIFY(date->isEnabled() && !date->isReadOnly());
    QCOMPARE(date->dateTime(), QDateTime(Now.date(), QTime(14, 37)));
    date->setFocus();
    // The Up key changes the current section only: with the day chosen, 4 May becomes 5 May and
    // the time stays.
    date->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(date, Qt::Key_Up);
    QCOMPARE(m_idea->projectItemStart(), QDateTime(Now.date().addDays(1), QTime(14, 37)));
}

void tst_ProjectItemEdit::endIsStartPlusDuration()
{
    const QDateTime start(QDate(2026, 3, 2), QTime(9, 0));
    m_idea->setProjectItemType(3);
    m_idea->setProjectItemStart(start);
    // 3600 seconds after 9:00 gives the end at 10:00, and as one whole hour it is shown as 1.0
    // hours.
    m_idea->setProjectItemDuration(3600);
    IdeaProjectItemEditWidget form(m_idea, nullptr);
    QCOMPARE(control<QDateTimeEdit>(&form, "startDTE")->dateTime(), start);
    QCOMPARE(control<QDateTimeEdit>(&form, "endDTE")->dateTime(), QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    // An hour is shown in hours.
    QCOMPARE(control<QComboBox>(&form, "durationUnitCB")->currentText(), QStringLiteral("hours"));
    QCOMPARE(control<QDoubleSpinBox>(&form, "durationDSB")->value(), 1.0);
}

void tst_ProjectItemEdit::durationAboveTheLimitIsCapped()
{
    // A day and a second: shown in seconds, more than the box holds.
    m_idea->setProjectItemDuration(86401);
    m_map->doc()->clearUndoStack();
    IdeaProjectItemEditWidget form(m_idea, nullptr);
    // 86401 is not a whole number of minutes, hours or days, so seconds are the unit left, and the
    // box stops at its maximum of 10000.
    QCOMPARE(control<QDoubleSpinBox>(&form, "durationDSB")->value(), 10000.0);
    // Showing the capped figure does not cut the stored duration.
    QCOMPARE(m_idea->projectItemDuration(), 86401);
    QCOMPARE(m_map->doc()->undoStack()->count(), 0);
}

// Changes start, duration and the automatic flag one after the other, then undoes them all. The
// stack is cleared after the idea is prepared, so undoing ends at type task and 9:00, not at a
// bare idea.
void tst_ProjectItemEdit::editsReachTheIdeaAndUndoReachesTheForm()
{
    m_idea->setProjectItemType(3);
    m_idea->setProjectItemStart(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    m_map->doc()->clearUndoStack();
    IdeaProjectItemEditWidget form(m_idea, nullptr);
    form.show();
    auto *start = control<QDateTimeEdit>(&form, "startDTE");
    start->setFocus();
    start->setCurrentSection(QDateTimeEdit::HourSection);
    QTest::keyClick(start, Qt::Key_Up);
    QCOMPARE(m_idea->projectItemStart(), QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    QCOMPARE(m_map->doc()->undoStack()->undoText(), QStringLiteral("change project item start time"));

    // The unit is set before the figure is typed, so that 30 means 30 minutes, which is 1800
    // seconds.
    chooseEntry(control<QComboBox>(&form, "durationUnitCB"), QStringLiteral("minutes"));
    auto *duration = control<QDoubleSpinBox>(&form, "durationDSB");
    duration->setFocus();
    duration->selectAll();
    // Read after the unit and the focus have changed, so the difference below comes from typing
    // alone.
    const int stepsBefore = m_map->doc()->undoStack()->count();
    QTest::keyClicks(duration, QStringLiteral("30"));
    // The digits alone change nothing yet. Only Return commits, which makes one step for 30 and
    // not one for 3 and another for 30.
    QCOMPARE(m_idea->projectItemDuration(), 0);
    QTest::keyClick(duration, Qt::Key_Return);
    QCOMPARE(m_idea->projectItemDuration(), 1800);
    QCOMPARE(m_map->doc()->undoStack()->count(), stepsBefore + 1);
    // The hour key has already moved the start to 10:00, so 30 minutes end at 10:30.
    QCOMPARE(control<QDateTimeEdit>(&form, "endDTE")->dateTime(), QDateTime(QDate(2026, 3, 2), QTime(10, 30)));

    // The present state is read and reversed, so the test does not depend on which default the
    // idea has.
    const bool automatic = m_idea->projectItemAutoStart();
    control<QCheckBox>(&form, "automaticCB")->click();
    QCOMPARE(m_idea->projectItemAutoStart(), !automatic);

    // Undoing every step brings the form back with the idea.
    auto *stack = m_map->doc()->undoStack();
    while (stack->canUndo())
        stack->undo();
    QCOMPARE(start->dateTime(), QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    QCOMPARE(duration->value(), 0.0);
    QCOMPARE(control<QCheckBox>(&form, "automaticCB")->isChecked(), automatic);
}

// The form stays open while the lock changes, so it has to follow the idea without being rebuilt.
// The start field is checked too, although this idea is not a task.
void tst_ProjectItemEdit::lockedIdeaIsReadOnly()
{
    IdeaProjectItemEditWidget form(m_idea, nullptr);
    auto *typeBox = control<QComboBox>(&form, "typeCB");
    QVERIFY(typeBox->isEnabled());
    m_idea->setIsLocked(true);
    QVERIFY(!typeBox->isEnabled());
    QVERIFY(control<QDateTimeEdit>(&form, "startDTE")->isReadOnly());
    m_idea->setIsLocked(false);
    QVERIFY(typeBox->isEnabled());
}

// Filling the controls can make them report changes, and none of those may be written back to the
// idea. The completion is 40 and not the default 100, so the figure shown must have come from the
// idea.
void tst_ProjectItemEdit::openingRecordsNothing()
{
    m_idea->setProjectItemType(3);
    m_idea->setProjectItemStart(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    m_idea->setProjectItemCompletion(40);
    m_map->doc()->clearUndoStack();
    IdeaProjectItemEditWidget form(m_idea, nullptr);
    QCOMPARE(control<QDoubleSpinBox>(&form, "completionDSB")->value(), 40.0);
    QCOMPARE(m_map->doc()->undoStack()->count(), 0);
}

TW_TEST_MAIN(tst_ProjectItemEdit)
#include "tst_projectitemedit.moc"
