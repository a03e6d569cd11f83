/*
 * Gives ribbon group items a size and layout for every stage of their group, with one kind of item
 * for an action's button and one for a caller's widget. A control owns a definition per stage;
 * changing the one in use, or moving to another stage, runs updateLayout and then updateGeometry,
 * so the parent hears of the new size after the children are placed. The stage functions answer
 * for any stage without switching to it, and sizeHint just asks them about the current one.
 * Visibility travels upwards through an event filter on a single followed child.
 */
#include "platform/ribbon/RibbonControl.h"

#include "platform/ribbon/RibbonButton.h"
#include "platform/ribbon/RibbonGroup.h"
#include "platform/ribbon/RibbonStyle.h"

#include <QAction>
#include <QChildEvent>
#include <QEvent>
#include <QResizeEvent>

#include <algorithm>

namespace Orvan {
namespace RibbonKit {

// --- RibbonControlSizeDefinition --------------------------------------------------------------

RibbonControlSizeDefinition::RibbonControlSizeDefinition(RibbonControl *control, GroupSize stage)
    : m_control(control)
    , m_stage(stage)
{
}

// The plain pointer is enough because the control owns its definitions, so they do not outlive it.
void RibbonControlSizeDefinition::changed()
{
    m_control->definitionChanged(m_stage);
}

// Like the other setters, does nothing for an equal value, which spares the control a layout pass.
void RibbonControlSizeDefinition::setImageSize(ControlImageSize size)
{
    if (m_imageSize == size)
        return;
    m_imageSize = size;
    changed();
}

void RibbonControlSizeDefinition::setLabelVisible(bool visible)
{
    if (m_labelVisible == visible)
        return;
    m_labelVisible = visible;
    changed();
}

void RibbonControlSizeDefinition::setMinimumItemCount(int count)
{
    if (m_minimumItemCount == count)
        return;
    m_minimumItemCount = count;
    changed();
}

void RibbonControlSizeDefinition::setMaximumItemCount(int count)
{
    if (m_maximumItemCount == count)
        return;
    m_maximumItemCount = count;
    changed();
}

// --- RibbonControl ----------------------------------------------------------------------------

RibbonControl::RibbonControl(RibbonGroup *parentGroup)
    : QWidget(parentGroup)
    , m_group(parentGroup)
{
    for (int stage = 0; stage < RibbonControlSizeDefinition::StageCount; ++stage) {
        // Uses new directly because the constructor is private and open to RibbonControl as a
        // friend, which std::make_unique is not.
        m_sizes[size_t(stage)].reset(new RibbonControlSizeDefinition(this, GroupSize(stage)));
    }
}

RibbonControl::~RibbonControl() = default;

// Becomes null by itself when the group is deleted, as m_group is a QPointer.
RibbonGroup *RibbonControl::parentGroup() const
{
    return m_group;
}

// Records the group only; the widget's Qt parent stays as it was.
void RibbonControl::setParentGroup(RibbonGroup *group)
{
    m_group = group;
}

// Does not return null: a stage outside the range is clamped, so 7 gives the popup definition. The
// control keeps ownership.
RibbonControlSizeDefinition *RibbonControl::sizeDefinition(GroupSize stage) const
{
    const int index = std::clamp(int(stage), 0, RibbonControlSizeDefinition::StageCount - 1);
    return m_sizes[size_t(index)].get();
}

// A new control already stands at GroupLarge, so setting that stage first does nothing. A subclass
// therefore has to do its first layout itself.
void RibbonControl::setCurrentSize(GroupSize stage)
{
    if (m_currentSize == stage)
        return;
    m_currentSize = stage;
    updateLayout();
    updateGeometry();
}

// A change to a stage not in use is just stored, and takes effect when setCurrentSize reaches that
// stage.
void RibbonControl::definitionChanged(GroupSize stage)
{
    if (stage != m_currentSize)
        return;
    updateLayout();
    updateGeometry();
}

QAction *RibbonControl::defaultAction() const
{
    return nullptr;
}

bool RibbonControl::showsAction(QAction *action) const
{
    // The null test matters because a control without an action returns null from defaultAction,
    // and null would then match null.
    return action && action == defaultAction();
}

int RibbonControl::stageRowSpan(GroupSize) const
{
    return 1;
}

QSize RibbonControl::stageSizeHint(GroupSize) const
{
    return QSize(RibbonMetrics::of(this).rowHeight, RibbonMetrics::of(this).rowHeight);
}

QSize RibbonControl::sizeHint() const
{
    return stageSizeHint(m_currentSize);
}

QSize RibbonControl::minimumSizeHint() const
{
    return sizeHint();
}

void RibbonControl::updateLayout()
{
}

void RibbonControl::followVisibility(QWidget *content)
{
    // One child is followed at a time. The old one must lose its filter, or it would go on sending
    // its events here; null just stops following.
    if (m_followed)
        m_followed->removeEventFilter(this);
    m_followed = content;
    if (content)
        content->installEventFilter(this);
}

bool RibbonControl::event(QEvent *event)
{
    // A child's size hint changed (a new text, a new icon): place it again and tell the group.
    if (event->type() == QEvent::LayoutRequest && !m_inLayout) {
        // The flag keeps a layout request that is delivered during placement from starting a
        // second placement inside the first.
        m_inLayout = true;
        updateLayout();
        m_inLayout = false;
        updateGeometry();
        return true;
    }
    return QWidget::event(event);
}

// ShowToParent and HideToParent tell of the child's own show and hide, not of an ancestor's, so
// folding away the group does not mark the control as hidden. The isHidden tests skip changes
// already made, and the event still reaches the child.
bool RibbonControl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_followed.data()) {
        if (event->type() == QEvent::ShowToParent && isHidden())
            setVisible(true);
        else if (event->type() == QEvent::HideToParent && !isHidden())
            setVisible(false);
    }
    return QWidget::eventFilter(watched, event);
}

void RibbonControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_inLayout = true;
    updateLayout();
    m_inLayout = false;
}

// --- RibbonButtonControl ----------------------------------------------------------------------

RibbonButtonControl::RibbonButtonControl(RibbonGroup *parentGroup)
    : RibbonControl(parentGroup)
    , m_button(new RibbonButton(this))
{
    followVisibility(m_button);
    // Calls updateLayout, which uses m_button; the initializer list has created it by now.
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

void RibbonButtonControl::setToolButtonStyle(Qt::ToolButtonStyle style)
{
    using D = RibbonControlSizeDefinition;
    struct Stage { D::ControlImageSize image; bool label; };
    // Has no initial values, so the switch must cover each style. Entries follow the stage order
    // large, medium, small, popup.
    std::array<Stage, D::StageCount> stages;
    switch (style) {
    case Qt::ToolButtonTextUnderIcon:
    case Qt::ToolButtonFollowStyle:
        stages = {{{D::ImageLarge, true}, {D::ImageSmall, true}, {D::ImageSmall, false}, {D::ImageLarge, true}}};
        break;
    case Qt::ToolButtonIconOnly:
        stages = {{{D::ImageSmall, false}, {D::ImageSmall, false}, {D::ImageSmall, false}, {D::ImageSmall, false}}};
        break;
    case Qt::ToolButtonTextOnly:
        stages = {{{D::ImageNone, true}, {D::ImageNone, true}, {D::ImageNone, true}, {D::ImageNone, true}}};
        break;
    case Qt::ToolButtonTextBesideIcon:
        stages = {{{D::ImageSmall, true}, {D::ImageSmall, true}, {D::ImageSmall, false}, {D::ImageSmall, true}}};
        break;
    }
    for (int i = 0; i < D::StageCount; ++i) {
        sizeDefinition(GroupSize(i))->setImageSize(stages[size_t(i)].image);
        sizeDefinition(GroupSize(i))->setLabelVisible(stages[size_t(i)].label);
    }
    // Needed even if no setter saw a change: in the constructor the large stage already has these
    // values, so nothing else would place the button.
    updateLayout();
    updateGeometry();
}

void RibbonButtonControl::setDefaultAction(QAction *action)
{
    m_button->setDefaultAction(action);
    updateLayout();
    updateGeometry();
}

QAction *RibbonButtonControl::defaultAction() const
{
    return m_button->defaultAction();
}

bool RibbonButtonControl::showsAction(QAction *action) const
{
    return action && action == m_button->defaultAction();
}

QToolButton *RibbonButtonControl::toolButton() const
{
    return m_button;
}

namespace {

// A large image decides alone, whatever the label flag says; the flag matters for the other image
// sizes.
RibbonButton::Look ribbonButtonLookFor(const RibbonControlSizeDefinition *definition)
{
    if (definition->imageSize() == RibbonControlSizeDefinition::ImageLarge)
        return RibbonButton::Large;
    return definition->isLabelVisible() ? RibbonButton::Small : RibbonButton::IconOnly;
}

} // namespace

int RibbonButtonControl::stageRowSpan(GroupSize stage) const
{
    return ribbonButtonLookFor(sizeDefinition(stage)) == RibbonButton::Large ? 3 : 1;
}

// Heights have to match RibbonButton::sizeHint, and the large one goes with the three rows from
// stageRowSpan.
QSize RibbonButtonControl::stageSizeHint(GroupSize stage) const
{
    const RibbonMetrics metrics = RibbonMetrics::of(this);
    const RibbonButton::Look look = ribbonButtonLookFor(sizeDefinition(stage));
    return QSize(m_button->widthFor(look),
                 look == RibbonButton::Large ? metrics.contentHeight : metrics.rowHeight);
}

void RibbonButtonControl::updateLayout()
{
    const RibbonButton::Look look = ribbonButtonLookFor(sizeDefinition(currentSize()));
    // setLook calls updateGeometry even for an unchanged look. That asks this control for another
    // layout, so calling it on each pass could keep layout requests going without end.
    if (m_button->look() != look)
        m_button->setLook(look);
    m_button->setGeometry(rect());
}

// --- RibbonWidgetControl ----------------------------------------------------------------------

RibbonWidgetControl::RibbonWidgetControl(RibbonGroup *parentGroup)
    : RibbonControl(parentGroup)
{
}

void RibbonWidgetControl::setContentWidget(QWidget *widget)
{
    if (m_widget == widget)
        return;
    m_widget = widget;
    if (widget) {
        // Read before setParent, which itself hides the widget. A widget that was never shown is
        // hidden without the explicit attribute, and is therefore shown here.
        const bool hidden = widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
        widget->setParent(this);
        widget->setVisible(!hidden);
        // Installed after the move, so the show and hide events caused by it do not reach the
        // filter.
        followVisibility(widget);
        setVisible(!hidden);
    }
    updateLayout();
    updateGeometry();
}

int RibbonWidgetControl::stageRowSpan(GroupSize) const
{
    if (!m_widget)
        return 1;
    const RibbonMetrics metrics = RibbonMetrics::of(this);
    const int height = m_widget->sizeHint().height();
    const int pitch = metrics.rowHeight + metrics.rowSpacing;
    // Rounds up to whole rows, since n rows take n * pitch - rowSpacing. If rows were 22 high with
    // spacing 2, a widget 30 high would give (30 + 2 + 23) / 24 = 2. Taller widgets stop at three
    // rows.
    return std::clamp((height + metrics.rowSpacing + pitch - 1) / pitch, 1, 3);
}

QSize RibbonWidgetControl::stageSizeHint(GroupSize stage) const
{
    const RibbonMetrics metrics = RibbonMetrics::of(this);
    const int rows = stageRowSpan(stage);
    const int height = rows * metrics.rowHeight + (rows - 1) * metrics.rowSpacing;
    if (!m_widget)
        return QSize(0, height);
    const QSize hint = m_widget->sizeHint().expandedTo(m_widget->minimumSize());
    // The widget's maximum width wins over its hint and minimum, so no space is reserved that it
    // could not fill.
    return QSize(std::min(hint.width(), m_widget->maximumWidth()), height);
}

void RibbonWidgetControl::updateLayout()
{
    if (!m_widget)
        return;
    const QSize hint = m_widget->sizeHint().expandedTo(m_widget->minimumSize());
    // The widget keeps its own height, centred in the rows, unless its maximum or the control is
    // smaller. A hint of 24 in a control 46 high puts it at 11.
    const int height = std::min(std::min(hint.height(), m_widget->maximumHeight()), this->height());
    m_widget->setGeometry(0, (this->height() - height) / 2, width(), height);
}

void RibbonWidgetControl::childEvent(QChildEvent *event)
{
    // The widget moved to another parent (a second group asked for it): this control has
    // nothing left to show.
    if (event->removed() && event->child()->isWidgetType()
        && (m_widget.isNull() || event->child() == m_widget.data())) {
        m_widget = nullptr;
        // Without this, a widget now living elsewhere would still show and hide this empty
        // control.
        followVisibility(nullptr);
        hide();
    }
    RibbonControl::childEvent(event);
}

} // namespace RibbonKit
} // namespace Orvan
