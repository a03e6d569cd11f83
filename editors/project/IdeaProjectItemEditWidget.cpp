/*
 * Edits the project data of one idea: its type, start, duration and completion. Data runs in a
 * circle: a user's edit calls a setter on the idea, the idea's change signals call regetValues(),
 * and that fills the whole form again. m_refreshing breaks the circle, as the handlers that write
 * values ignore widget signals while it is set. The duration is kept by the idea in whole seconds,
 * while m_durationUnit belongs to the form and only decides how the figure is shown and read.
 */
#include "editors/project/IdeaProjectItemEditWidget.h"

#include "core/DateIntervalUtils.h"
#include "core/Enums.h"
#include "document/ideas/IdeaNode.h"

#include "ui_IdeaProjectItemEditBase.h"

#include <QIcon>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvan {
namespace DocUI {

using Orvan::Document::IdeaNode;

namespace {

// Seconds in one of a time unit; a month counts 30 days and a year 365.
double secondsPerUnit(int unit)
{
    namespace Enums = Orvan::Global::Enums;
    switch (unit) {
    case Enums::TimeUnitYears:
        return 365.0 * 86400;
    case Enums::TimeUnitMonths:
        return 30.0 * 86400;
    case Enums::TimeUnitWeeks:
        return 7.0 * 86400;
    case Enums::TimeUnitDays:
        return 86400;
    case Enums::TimeUnitHours:
        return 3600;
    case Enums::TimeUnitMinutes:
        return 60;
    // Covers seconds and any unknown unit; the result is never 0, so callers can divide by it.
    default:
        return 1;
    }
}

// The largest exact unit of a stored duration, days for none: plans are made in days.
int unitOfDuration(int seconds)
{
    namespace Enums = Orvan::Global::Enums;
    // Needs its own case, since 0 is divisible by everything and would come out as weeks.
    if (seconds == 0)
        return Enums::TimeUnitDays;
    // Runs from large to small, so the first match is the largest. 172800 seconds are no whole
    // week but two whole days, giving days; 5400 seconds are no whole hour, giving 90 minutes.
    // Months and years are not tried, so 30 days stay 30 days.
    for (int unit : {Enums::TimeUnitWeeks, Enums::TimeUnitDays, Enums::TimeUnitHours, Enums::TimeUnitMinutes}) {
        if (seconds % int(secondsPerUnit(unit)) == 0)
            return unit;
    }
    return Enums::TimeUnitSeconds;
}

// The form page of each item type; -1 hides the pages.
int pageOfType(int type)
{
    // The numbers are page positions in the form's stacked widget and have to follow its order.
    switch (type) {
    case Orvan::Global::Enums::ProjectItemResource:
        return 1;
    case Orvan::Global::Enums::ProjectItemEvent:
        return 2;
    case Orvan::Global::Enums::ProjectItemTask:
        return 0;
    default:
        return -1;
    }
}

} // namespace

IdeaProjectItemEditWidget::IdeaProjectItemEditWidget(IdeaNode *idea, QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::IdeaProjectItemEditBase>())
    , m_idea(idea)
{
    m_ui->setupUi(this);
    if (m_idea)
        setWindowTitle(m_idea->title());

    namespace Enums = Orvan::Global::Enums;
    // Each entry carries its enum value as item data. Entries are found by that value, so their
    // order in the list does not matter.
    m_ui->typeCB->clear();
    for (int type : Enums::projectItemTypeValues())
        m_ui->typeCB->addItem(QIcon(), Enums::projectItemTypeName(type), type);
    m_ui->durationUnitCB->clear();
    for (int unit : Enums::timeUnitValues())
        m_ui->durationUnitCB->addItem(QIcon(), Enums::timeUnitToKey(unit), unit);
    // The unit is fitted to the duration only here. Later changes keep it, so that the unit does
    // not jump while someone is editing: with days shown, a new duration of 43200 seconds appears
    // as 0.5.
    m_durationUnit = unitOfDuration(m_idea ? m_idea->projectItemDuration() : 0);
    m_ui->durationUnitCB->setCurrentIndex(m_ui->durationUnitCB->findData(m_durationUnit));

    // The end is derived from start and duration; resources and tasks have nothing behind
    // them yet, so they are shown but not offered. An event's date is its start.
    m_ui->endDTE->setReadOnly(true);
    m_ui->endDTE->setToolTip(tr("The start plus the duration"));
    m_ui->automaticCB->setToolTip(tr("The plan works the start out, rather than the date entered here"));
    // A typed figure is one change when it is confirmed, not one per keystroke.
    m_ui->durationDSB->setKeyboardTracking(false);
    m_ui->completionDSB->setKeyboardTracking(false);
    m_ui->startDTE->setKeyboardTracking(false);
    m_ui->eventDTE->setKeyboardTracking(false);
    for (QWidget *unused : {static_cast<QWidget *>(m_ui->resourcesLE), static_cast<QWidget *>(m_ui->editResourcesPB),
                            static_cast<QWidget *>(m_ui->tasksLE), static_cast<QWidget *>(m_ui->editTasksPB)})
        unused->setEnabled(false);

    // Fills the form before the widget signals are connected, and after the lists exist in which
    // it looks up the type.
    regetValues();

    if (m_idea) {
        IdeaNode *node = m_idea.data();
        connect(node, &IdeaNode::projectItemTypeChanged, this, &IdeaProjectItemEditWidget::onProjectItemTypeChanged);
        connect(node, &IdeaNode::projectItemAutoStartChanged, this,
                &IdeaProjectItemEditWidget::onProjectItemAutoStartChanged);
        connect(node, &IdeaNode::projectItemStartChanged, this, &IdeaProjectItemEditWidget::onProjectItemStartChanged);
        connect(node, &IdeaNode::projectItemEndChanged, this, &IdeaProjectItemEditWidget::onProjectItemEndChanged);
        connect(node, &IdeaNode::projectItemDurationChanged, this,
                &IdeaProjectItemEditWidget::onProjectItemDurationChanged);
        connect(node, &IdeaNode::projectItemCompletionChanged, this,
                &IdeaProjectItemEditWidget::onProjectItemCompletionChanged);
        connect(node, &IdeaNode::projectItemResourcesChanged, this,
                &IdeaProjectItemEditWidget::onProjectItemResourcesChanged);
        connect(node, &IdeaNode::projectItemResourceAdded, this,
                &IdeaProjectItemEditWidget::onProjectItemResourceAdded);
        connect(node, &IdeaNode::projectItemResourceRemoved, this,
                &IdeaProjectItemEditWidget::onProjectItemResourceRemoved);
        connect(node, &IdeaNode::projectItemResourcePercentageChanged, this,
                &IdeaProjectItemEditWidget::onProjectItemResourcePercentageChanged);
        connect(node, qOverload<const QString &>(&IdeaNode::titleChanged), this,
                &IdeaProjectItemEditWidget::onIdeaTitleChanged);
        connect(node, &IdeaNode::isLockedChanged, this, &IdeaProjectItemEditWidget::onIdeaIsLockedChanged);
        connect(node, &IdeaNode::childRegistered, this, &IdeaProjectItemEditWidget::onIdeaAdded);
        connect(node, &IdeaNode::childDeleted, this, &IdeaProjectItemEditWidget::onIdeaDeleted);
    }
    // activated() carries only the user's choices, never the form's own selection.
    connect(m_ui->typeCB, qOverload<int>(&QComboBox::activated), this,
            &IdeaProjectItemEditWidget::onTypeComboIndexChanged);
    // The task page and the event page each have a date field for the same start, so both report
    // to one slot.
    connect(m_ui->startDTE, &QDateTimeEdit::dateTimeChanged, this, &IdeaProjectItemEditWidget::onStartDateTimeChanged);
    connect(m_ui->eventDTE, &QDateTimeEdit::dateTimeChanged, this, &IdeaProjectItemEditWidget::onStartDateTimeChanged);
    connect(m_ui->durationUnitCB, qOverload<int>(&QComboBox::activated), this,
            &IdeaProjectItemEditWidget::onDurationUnitChosen);
    connect(m_ui->endDTE, &QDateTimeEdit::dateTimeChanged, this, &IdeaProjectItemEditWidget::onEndDateTimeChanged);
    connect(m_ui->durationDSB, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &IdeaProjectItemEditWidget::onDurationChanged);
    connect(m_ui->automaticCB, &QCheckBox::toggled, this, [this](bool on) {
        // toggled() also fires when regetValues() sets the box, hence the test of m_refreshing.
        if (m_idea && !m_refreshing)
            m_idea->setProjectItemAutoStart(on);
    });
    connect(m_ui->completionDSB, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [this](double percent) {
        if (m_idea && !m_refreshing)
            m_idea->setProjectItemCompletion(percent);
    });
}

IdeaProjectItemEditWidget::~IdeaProjectItemEditWidget() = default;

void IdeaProjectItemEditWidget::regetValues()
{
    if (!m_idea)
        return;
    // Keeps the values set below from being written back to the idea. A write-back could alter
    // them: 100 seconds shown in hours are 0.0278, which a box with two decimals turns into 0.03,
    // or 108 seconds.
    m_refreshing = true;
    const int type = m_idea->projectItemType();
    const int entry = m_ui->typeCB->findData(type);
    // findData() gives -1 for a type that is not in the list; the selection then stays as it was.
    if (entry >= 0)
        m_ui->typeCB->setCurrentIndex(entry);
    showTypePage(type);
    m_ui->startDTE->setDateTime(m_idea->projectItemStart());
    m_ui->eventDTE->setDateTime(m_idea->projectItemStart());
    m_ui->endDTE->setDateTime(m_idea->projectItemEnd());
    m_ui->automaticCB->setChecked(m_idea->projectItemAutoStart());
    showDuration();
    m_ui->completionDSB->setValue(m_idea->projectItemCompletion());
    m_refreshing = false;
    // Can run after the flag is cleared, because it changes only what may be edited and no values.
    followLock();
}

void IdeaProjectItemEditWidget::showDuration()
{
    // The earlier state is put back rather than set to false: regetValues() calls this in the
    // middle of its refresh and sets the completion afterwards, which must still be guarded.
    const bool refreshing = m_refreshing;
    m_refreshing = true;
    // The divisor is a double, so fractions survive: 5400 seconds in hours show as 1.5.
    m_ui->durationDSB->setValue(m_idea ? m_idea->projectItemDuration() / secondsPerUnit(m_durationUnit) : 0.0);
    m_refreshing = refreshing;
}

void IdeaProjectItemEditWidget::onDurationUnitChosen(int index)
{
    if (index < 0)
        return;
    // Only the figure changes: the duration itself stays as it is.
    m_durationUnit = m_ui->durationUnitCB->itemData(index).toInt();
    showDuration();
}

void IdeaProjectItemEditWidget::showTypePage(int type)
{
    // Also called when the user picks a type, so the page follows the choice even if there is no
    // idea to change.
    const int page = pageOfType(type);
    if (page < 0) {
        m_ui->stackedWidget->hide();
        return;
    }
    // An earlier type without a page may have hidden the stack.
    m_ui->stackedWidget->show();
    m_ui->stackedWidget->setCurrentIndex(page);
    m_ui->stackedWidget->updateGeometry();
}

void IdeaProjectItemEditWidget::followLock()
{
    // Text-like fields become read-only, so their contents can still be selected and copied; combo
    // and check boxes have no such state and are disabled. The duration unit stays usable on a
    // locked idea, as it changes only the display.
    const bool editable = m_idea && !m_idea->isLocked();
    m_ui->typeCB->setEnabled(editable);
    m_ui->startDTE->setReadOnly(!editable);
    m_ui->eventDTE->setReadOnly(!editable);
    m_ui->automaticCB->setEnabled(editable);
    m_ui->durationDSB->setReadOnly(!editable);
    m_ui->completionDSB->setReadOnly(!editable);
}

// The form follows every change of the idea's project data, so that an undo or an edit
// made elsewhere shows at once.
void IdeaProjectItemEditWidget::onProjectItemTypeChanged(const QUuid &, int)
{
    // Reads everything again, not just the type, because onTypeComboIndexChanged() can change
    // start and completion along with it.
    regetValues();
}

void IdeaProjectItemEditWidget::onProjectItemAutoStartChanged(const QUuid &, bool)
{
    regetValues();
}

void IdeaProjectItemEditWidget::onProjectItemStartChanged(const QUuid &, const QDateTime &)
{
    // The signal's date is ignored and the idea is asked instead, which also brings the derived
    // end up to date.
    regetValues();
}

void IdeaProjectItemEditWidget::onProjectItemEndChanged(const QUuid &, const QDateTime &)
{
    regetValues();
}

void IdeaProjectItemEditWidget::onProjectItemDurationChanged(const QUuid &, int)
{
    // The new duration is shown in the unit chosen in the form, not in the one that would fit it
    // best.
    regetValues();
}

void IdeaProjectItemEditWidget::onProjectItemCompletionChanged(const QUuid &, double)
{
    regetValues();
}

void IdeaProjectItemEditWidget::onProjectItemResourcesChanged(const QUuid &)
{
}

void IdeaProjectItemEditWidget::onProjectItemResourceAdded(const QUuid &, const QUuid &, double)
{
}

void IdeaProjectItemEditWidget::onProjectItemResourceRemoved(const QUuid &, const QUuid &)
{
}

void IdeaProjectItemEditWidget::onProjectItemResourcePercentageChanged(const QUuid &, const QUuid &, double)
{
}

void IdeaProjectItemEditWidget::onIdeaTitleChanged(const QString &)
{
}

void IdeaProjectItemEditWidget::onIdeaIsLockedChanged(const QUuid &, bool)
{
    // A lock changes no values, so only the editable state is renewed.
    followLock();
}

void IdeaProjectItemEditWidget::onIdeaAdded(const QUuid &)
{
}

void IdeaProjectItemEditWidget::onIdeaDeleted(const QUuid &)
{
}

void IdeaProjectItemEditWidget::onTitleChanged(const QString &)
{
}

void IdeaProjectItemEditWidget::onTypeComboIndexChanged(int index)
{
    if (index < 0 || index >= m_ui->typeCB->count())
        return;
    const int type = m_ui->typeCB->itemData(index).toInt();
    showTypePage(type);
    // Choosing the current type again ends here, before an operation without any change is begun.
    if (!m_idea || type == m_idea->projectItemType())
        return;
    namespace Enums = Orvan::Global::Enums;
    const bool dated = type == Enums::ProjectItemTask || type == Enums::ProjectItemEvent;
    // In the same step as it became one: a task or an event without a date starts now, and a
    // task nobody planned yet (no duration, the untouched 100 %) has nothing done.
    const Orvan::OrvanUtil::OperationHandle step = m_idea->beginOperation(tr("change project item type"));
    // The handle above lives to the end of the function, so the start and completion set below
    // fall within the same operation. The type goes first; the tests that follow then read the
    // idea as it is after the change.
    m_idea->setProjectItemType(type);
    if (dated && m_idea->projectItemStart().isNull()) {
        QDateTime now = Orvan::Util::DateIntervalUtils::now();
        // Cuts the time to the full minute: 14:35:42 becomes 14:35:00.
        now.setTime(QTime(now.time().hour(), now.time().minute()));
        m_idea->setProjectItemStart(now);
    }
    // All three conditions are needed: a task with a duration, or with a completion such as 40,
    // has been worked on and keeps its figure.
    if (type == Enums::ProjectItemTask && m_idea->projectItemDuration() == 0 && m_idea->projectItemCompletion() == 100.0)
        m_idea->setProjectItemCompletion(0);
}

void IdeaProjectItemEditWidget::onStartDateTimeChanged(const QDateTime &dateTime)
{
    // Serves both date fields. Without the guard, filling the first one in regetValues() would
    // already write to the idea.
    if (m_idea && !m_refreshing)
        m_idea->setProjectItemStart(dateTime);
}

// Left without effect because the end follows from start and duration; the signal comes when
// regetValues() fills the read-only field.
void IdeaProjectItemEditWidget::onEndDateTimeChanged(const QDateTime &)
{
}

void IdeaProjectItemEditWidget::onDurationChanged(double duration)
{
    // Converts the figure to whole seconds: 1.5 days become 129600. The cap is applied before the
    // cast, as a double beyond the range of int has no defined conversion: 100 years are
    // 3153600000 seconds and are stored as 2147483647, about 68 years.
    if (m_idea && !m_refreshing)
        m_idea->setProjectItemDuration(static_cast<int>(
            std::lround(std::min(duration * secondsPerUnit(m_durationUnit), double(std::numeric_limits<int>::max())))));
}

} // namespace DocUI
} // namespace Orvan
