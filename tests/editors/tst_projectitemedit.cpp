#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentUndoStack.h"
#include "editors/project/IdeaProjectItemEditWidget.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/editors/EditorTestHelpers.h"
#include "tests/support/TestRegistry.h"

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
    const int target = box->findText(text);
    QVERIFY(target >= 0);
    while (box->currentIndex() != target) {
        const int before = box->currentIndex();
        QTest::keyClick(box, before < target ? Qt::Key_Down : Qt::Key_Up);
        if (box->currentIndex() == before)
            QFAIL("the combo box did not move");
    }
}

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
    void choosingTaskIsOneUndoStep();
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
    m_map->doc()->clearUndoStack();
}

void tst_ProjectItemEdit::cleanup()
{
    m_map.reset();
}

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
    form.show();
    auto *pages = control<QStackedWidget>(&form, "stackedWidget");
    QCOMPARE(pages->isVisible(), pagesShown);
    if (pagesShown)
        QCOMPARE(pages->currentIndex(), page);
    QCOMPARE(control<QComboBox>(&form, "typeCB")->currentData().toInt(), type);
}

void tst_ProjectItemEdit::choosingTaskIsOneUndoStep()
{
    IdeaProjectItemEditWidget form(m_idea, nullptr);
    form.show();
    auto *stack = m_map->doc()->undoStack();
    auto *typeBox = control<QComboBox>(&form, "typeCB");
    chooseEntry(typeBox, QStringLiteral("Task"));
    QCOMPARE(m_idea->projectItemType(), 3);
    QCOMPARE(stack->count(), 1);
    QCOMPARE(stack->undoText(), QStringLiteral("change project item type"));
    QVERIFY(control<QStackedWidget>(&form, "stackedWidget")->isVisible());
    QCOMPARE(control<QStackedWidget>(&form, "stackedWidget")->currentIndex(), 0);

    // Choosing the same type again records nothing.
    emit typeBox->activated(typeBox->currentIndex());
    QCOMPARE(stack->count(), 1);
}

void tst_ProjectItemEdit::endIsStartPlusDuration()
{
    const QDateTime start(QDate(2026, 3, 2), QTime(9, 0));
    m_idea->setProjectItemType(3);
    m_idea->setProjectItemStart(start);
    m_idea->setProjectItemDuration(3600);
    IdeaProjectItemEditWidget form(m_idea, nullptr);
    QCOMPARE(control<QDateTimeEdit>(&form, "startDTE")->dateTime(), start);
    QCOMPARE(control<QDateTimeEdit>(&form, "endDTE")->dateTime(), QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    QCOMPARE(control<QDoubleSpinBox>(&form, "durationDSB")->value(), 3600.0);
}

void tst_ProjectItemEdit::durationAboveTheLimitIsCapped()
{
    m_idea->setProjectItemDuration(86400);
    m_map->doc()->clearUndoStack();
    IdeaProjectItemEditWidget form(m_idea, nullptr);
    QCOMPARE(control<QDoubleSpinBox>(&form, "durationDSB")->value(), 10000.0);
    // Showing the capped figure does not cut the stored duration.
    QCOMPARE(m_idea->projectItemDuration(), 86400);
    QCOMPARE(m_map->doc()->undoStack()->count(), 0);
}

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

    auto *duration = control<QDoubleSpinBox>(&form, "durationDSB");
    duration->setFocus();
    duration->selectAll();
    const int stepsBefore = m_map->doc()->undoStack()->count();
    QTest::keyClicks(duration, QStringLiteral("1800"));
    QCOMPARE(m_idea->projectItemDuration(), 0);
    QTest::keyClick(duration, Qt::Key_Return);
    QCOMPARE(m_idea->projectItemDuration(), 1800);
    QCOMPARE(m_map->doc()->undoStack()->count(), stepsBefore + 1);
    QCOMPARE(control<QDateTimeEdit>(&form, "endDTE")->dateTime(), QDateTime(QDate(2026, 3, 2), QTime(10, 30)));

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
