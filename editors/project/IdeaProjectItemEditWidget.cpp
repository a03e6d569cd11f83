#include "editors/project/IdeaProjectItemEditWidget.h"

#include "core/Enums.h"
#include "document/ideas/IdeaNode.h"

#include "ui_IdeaProjectItemEditBase.h"

#include <QIcon>

#include <cmath>

namespace Orvan {
namespace DocUI {

using Orvan::Document::IdeaNode;

namespace {

// The form page of each item type; -1 hides the pages.
int pageOfType(int type)
{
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
    m_ui->typeCB->clear();
    for (int type : Enums::projectItemTypeValues())
        m_ui->typeCB->addItem(QIcon(), Enums::projectItemTypeName(type), type);
    m_ui->durationUnitCB->clear();
    for (int unit : Enums::timeUnitValues())
        m_ui->durationUnitCB->addItem(QIcon(), Enums::timeUnitToKey(unit), unit);
    // The stored duration counts seconds, which the unit shows.
    m_ui->durationUnitCB->setCurrentIndex(m_ui->durationUnitCB->findData(int(Enums::TimeUnitSeconds)));

    // The end is derived from start and duration; resources, tasks, event dates and the
    // duration unit have nothing behind them yet, so they are shown but not offered.
    m_ui->endDTE->setReadOnly(true);
    // A typed figure is one change when it is confirmed, not one per keystroke.
    m_ui->durationDSB->setKeyboardTracking(false);
    m_ui->completionDSB->setKeyboardTracking(false);
    m_ui->startDTE->setKeyboardTracking(false);
    for (QWidget *unused : {static_cast<QWidget *>(m_ui->durationUnitCB), static_cast<QWidget *>(m_ui->resourcesLE),
                            static_cast<QWidget *>(m_ui->editResourcesPB), static_cast<QWidget *>(m_ui->tasksLE),
                            static_cast<QWidget *>(m_ui->editTasksPB), static_cast<QWidget *>(m_ui->eventDTE)})
        unused->setEnabled(false);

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
    connect(m_ui->startDTE, &QDateTimeEdit::dateTimeChanged, this, &IdeaProjectItemEditWidget::onStartDateTimeChanged);
    connect(m_ui->endDTE, &QDateTimeEdit::dateTimeChanged, this, &IdeaProjectItemEditWidget::onEndDateTimeChanged);
    connect(m_ui->durationDSB, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &IdeaProjectItemEditWidget::onDurationChanged);
    connect(m_ui->automaticCB, &QCheckBox::toggled, this, [this](bool on) {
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
    m_refreshing = true;
    const int type = m_idea->projectItemType();
    const int entry = m_ui->typeCB->findData(type);
    if (entry >= 0)
        m_ui->typeCB->setCurrentIndex(entry);
    showTypePage(type);
    m_ui->startDTE->setDateTime(m_idea->projectItemStart());
    m_ui->endDTE->setDateTime(m_idea->projectItemEnd());
    m_ui->automaticCB->setChecked(m_idea->projectItemAutoStart());
    m_ui->durationDSB->setValue(m_idea->projectItemDuration());
    m_ui->completionDSB->setValue(m_idea->projectItemCompletion());
    m_refreshing = false;
    followLock();
}

void IdeaProjectItemEditWidget::showTypePage(int type)
{
    const int page = pageOfType(type);
    if (page < 0) {
        m_ui->stackedWidget->hide();
        return;
    }
    m_ui->stackedWidget->show();
    m_ui->stackedWidget->setCurrentIndex(page);
    m_ui->stackedWidget->updateGeometry();
}

void IdeaProjectItemEditWidget::followLock()
{
    const bool editable = m_idea && !m_idea->isLocked();
    m_ui->typeCB->setEnabled(editable);
    m_ui->startDTE->setReadOnly(!editable);
    m_ui->automaticCB->setEnabled(editable);
    m_ui->durationDSB->setReadOnly(!editable);
    m_ui->completionDSB->setReadOnly(!editable);
}

// The form follows every change of the idea's project data, so that an undo or an edit
// made elsewhere shows at once.
void IdeaProjectItemEditWidget::onProjectItemTypeChanged(const QUuid &, int)
{
    regetValues();
}

void IdeaProjectItemEditWidget::onProjectItemAutoStartChanged(const QUuid &, bool)
{
    regetValues();
}

void IdeaProjectItemEditWidget::onProjectItemStartChanged(const QUuid &, const QDateTime &)
{
    regetValues();
}

void IdeaProjectItemEditWidget::onProjectItemEndChanged(const QUuid &, const QDateTime &)
{
    regetValues();
}

void IdeaProjectItemEditWidget::onProjectItemDurationChanged(const QUuid &, int)
{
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
    if (m_idea)
        m_idea->setProjectItemType(type);
}

void IdeaProjectItemEditWidget::onStartDateTimeChanged(const QDateTime &dateTime)
{
    if (m_idea && !m_refreshing)
        m_idea->setProjectItemStart(dateTime);
}

void IdeaProjectItemEditWidget::onEndDateTimeChanged(const QDateTime &)
{
}

void IdeaProjectItemEditWidget::onDurationChanged(double duration)
{
    if (m_idea && !m_refreshing)
        m_idea->setProjectItemDuration(static_cast<int>(std::lround(duration)));
}

} // namespace DocUI
} // namespace Orvan
