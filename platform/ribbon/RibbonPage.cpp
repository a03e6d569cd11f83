/*
 * Places a page's groups in a row and picks a folding stage for each from the width at hand. The
 * base class calls relayout() on resize, on show and after posted requests; it measures the groups
 * through their size hints, settles the stages and then sets the geometry in one go. Two kinds of
 * visibility are kept apart: setVisible() records whether the tab shows and tells the bar, while
 * setContentVisible() shows or hides the widget itself. Changes to the titles and the colour are
 * passed to the bar.
 */
#include "platform/ribbon/RibbonPage.h"

#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonGroup.h"
#include "platform/ribbon/RibbonStyle.h"

#include <QChildEvent>
#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace Orvan {
namespace RibbonKit {

namespace {

constexpr int kPageLeft = 3;
constexpr int kPageGroupSpacing = 9;

} // namespace

RibbonPage::RibbonPage(RibbonBar *bar, const QString &title, QWidget *parent)
    : RibbonLayoutWidget(parent)
    , m_bar(bar)
    , m_title(title)
{
}

RibbonPage::~RibbonPage() = default;

void RibbonPage::setTitle(const QString &title)
{
    m_title = title;
    if (m_bar)
        m_bar->pageChanged(this);
}

void RibbonPage::setContextColor(int color)
{
    // Negative values become 0, which makes the page an ordinary one.
    m_contextColor = std::max(0, color);
    if (m_bar)
        m_bar->pageChanged(this);
}

void RibbonPage::setContextTitle(const QString &title)
{
    m_contextTitle = title;
    if (m_bar)
        m_bar->pageChanged(this);
}

RibbonGroup *RibbonPage::addGroup(const QString &title)
{
    auto *group = new RibbonGroup(this, title);
    m_groups.append(group);
    watchVisibility(group);
    // A new widget starts out hidden, and visibleGroups() would leave it out of the relayout
    // below.
    group->show();
    relayout();
    return group;
}

int RibbonPage::groupCount() const
{
    return int(std::count_if(m_groups.cbegin(), m_groups.cend(),
                             [](const QPointer<RibbonGroup> &group) { return !group.isNull(); }));
}

RibbonGroup *RibbonPage::group(int index) const
{
    // Indexes count live groups, hidden ones included, as in groupIndex(); an index out of range
    // gives null.
    int i = 0;
    for (const auto &group : m_groups) {
        if (!group)
            continue;
        if (i++ == index)
            return group;
    }
    return nullptr;
}

int RibbonPage::groupIndex(RibbonGroup *group) const
{
    int i = 0;
    for (const auto &candidate : m_groups) {
        if (!candidate)
            continue;
        if (candidate == group)
            return i;
        ++i;
    }
    return -1;
}

void RibbonPage::setVisible(bool visible)
{
    // Calls from outside change the tab, not the widget; the bar then decides what is on screen.
    // Without a bar the page acts as a plain widget.
    if (m_settingContent || !m_bar) {
        QWidget::setVisible(visible);
        return;
    }
    if (m_pageVisible == visible)
        return;
    m_pageVisible = visible;
    m_bar->pageVisibilityChanged(this);
}

void RibbonPage::setContentVisible(bool visible)
{
    // The qualified call goes past the override above; the flag makes a setVisible() that arrives
    // meanwhile act on the widget too.
    m_settingContent = true;
    QWidget::setVisible(visible);
    m_settingContent = false;
}

QList<RibbonGroup *> RibbonPage::visibleGroups() const
{
    QList<RibbonGroup *> groups;
    for (const auto &group : m_groups) {
        // isHidden() and not isVisible(): groups of a page that is off screen still count, so it
        // can be measured.
        if (group && !group->isHidden())
            groups.append(group);
    }
    return groups;
}

QSize RibbonPage::sizeHint() const
{
    // The width with all groups large: groups of 100 and 60 give 3 + 109 + 69 = 181.
    int width = kPageLeft;
    const QList<RibbonGroup *> groups = visibleGroups();
    for (RibbonGroup *group : groups)
        width += group->stageSizeHint(RibbonControlSizeDefinition::GroupLarge).width() + kPageGroupSpacing;
    return QSize(width, RibbonMetrics::of(this).groupHeight);
}

QSize RibbonPage::minimumSizeHint() const
{
    // The page folds its groups and, past that, cuts them off; it never holds the window wide.
    return QSize(0, RibbonMetrics::of(this).groupHeight);
}

void RibbonPage::relayout()
{
    // Resizing the groups below may lead back here; such a nested call is dropped.
    if (m_inLayout)
        return;
    m_inLayout = true;
    using D = RibbonControlSizeDefinition;
    const QList<RibbonGroup *> groups = visibleGroups();
    QVector<D::GroupSize> stages(groups.size(), D::GroupLarge);
    // Columns of the small stage that keep their names.
    QVector<int> named(groups.size(), 0);
    // Reads stages and named by reference, so a trial change counts at the next call. Named
    // columns matter in the small stage alone.
    const auto groupWidth = [&](int i) {
        return stages.at(i) == D::GroupSmall ? groups.at(i)->smallSizeHint(named.at(i)).width()
                                             : groups.at(i)->stageSizeHint(stages.at(i)).width();
    };
    const auto totalWidth = [&]() {
        int total = kPageLeft;
        for (int i = 0; i < groups.size(); ++i)
            total += groupWidth(i) + kPageGroupSpacing;
        return total;
    };
    // Fold the rightmost group first, one stage at a time, until the page fits; last of all
    // groups fold into buttons that drop their controls down.
    const int available = width();
    // With 300 to fill and three groups of 120 large and 80 medium, the total starts at 390 and
    // drops to 350, 310 and 270 as the groups turn medium from the right; 270 fits, so the small
    // stage is never tried.
    bool fits = totalWidth() <= available;
    for (int stage = D::GroupMedium; !fits && stage <= D::GroupPopup; ++stage) {
        for (int i = groups.size() - 1; i >= 0 && !fits; --i) {
            const auto next = D::GroupSize(stage);
            // A group folds into its button only where the button is the narrower.
            if (next == D::GroupPopup && groups.at(i)->stageSizeHint(next).width() >= groupWidth(i))
                continue;
            stages[i] = next;
            fits = totalWidth() <= available;
        }
    }
    // A stage went over every group before the next began, so groups may have folded for
    // nothing. They open again as far as the page still fits, the buttons' names first and
    // the leftmost group first: names are worth more than large buttons and wide galleries,
    // and a group that widens on the right moves no button to its left.
    const auto tryStage = [&](int i, D::GroupSize stage, int columns) {
        // Keeps the new stage if the page still fits, else puts the old one back, so a failed try
        // leaves no trace.
        const D::GroupSize was = stages.at(i);
        const int wasNamed = named.at(i);
        stages[i] = stage;
        named[i] = columns;
        if (totalWidth() <= available)
            return true;
        stages[i] = was;
        named[i] = wasNamed;
        return false;
    };
    // If even the last stage is too wide, nothing opens again.
    if (fits) {
        for (int i = 0; i < groups.size(); ++i) {
            // Folded buttons open first, to the small stage without names.
            if (stages.at(i) == D::GroupPopup)
                tryStage(i, D::GroupSmall, 0);
        }
        for (int i = 0; i < groups.size(); ++i) {
            RibbonGroup *group = groups.at(i);
            const int columns = group->smallColumnCount();
            // Equal hints mean that names would not change the group's size, so there is nothing
            // to gain here.
            if (stages.at(i) != D::GroupSmall || group->smallSizeHint(columns) == group->smallSizeHint(0))
                continue;
            if (tryStage(i, D::GroupMedium, 0))
                continue;
            // The condition does the work: with three columns it tries two names, then one, and
            // stops at the first that fits. If none does, the group stays without names.
            for (int k = columns - 1; k > 0 && !tryStage(i, D::GroupSmall, k); --k) {
            }
        }
        for (int i = 0; i < groups.size(); ++i) {
            // Climbs one stage at a time. The break is needed, as a failed try leaves the stage
            // unchanged and the loop would not end.
            while (stages.at(i) > D::GroupLarge) {
                const D::GroupSize larger = D::GroupSize(stages.at(i) - 1);
                if (!tryStage(i, larger, larger == D::GroupSmall ? named.at(i) : 0))
                    break;
            }
        }
    }
    int x = kPageLeft;
    for (int i = 0; i < groups.size(); ++i) {
        RibbonGroup *group = groups.at(i);
        group->setNamedColumns(named.at(i));
        group->setCurrentSize(stages.at(i));
        // The width comes from groupWidth(), so the named columns are in it and the row matches
        // the total that was tested.
        const QSize size(groupWidth(i), group->stageSizeHint(stages.at(i)).height());
        group->setGeometry(x, 0, size.width(), size.height());
        x += size.width() + kPageGroupSpacing;
    }
    m_inLayout = false;
    // The page paints the separators itself, so they must follow the moved groups.
    update();
}

void RibbonPage::childEvent(QChildEvent *event)
{
    // A group being destroyed may already read as null in the list; forgetChild() drops those
    // entries too. The layout is posted, not run in the middle of the removal.
    if (event->removed()) {
        forgetChild(m_groups, event->child());
        requestRelayout();
    }
    QWidget::childEvent(event);
}

void RibbonPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const RibbonColors colors = RibbonStyle::colors(palette());
    const RibbonMetrics metrics = RibbonMetrics::of(this);
    painter.setPen(colors.separator);
    const QList<RibbonGroup *> groups = visibleGroups();
    for (int i = 0; i + 1 < groups.size(); ++i) {
        // Centres the line in the gap: a group at 3 and 100 wide has right() 102, the line is at
        // 107 and the next group starts at 112.
        const int x = groups.at(i)->geometry().right() + (kPageGroupSpacing + 1) / 2;
        painter.drawLine(x, 6, x, metrics.groupHeight - 6);
    }
}

} // namespace RibbonKit
} // namespace Orvan
