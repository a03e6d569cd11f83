#include "platform/ribbon/RibbonGroup.h"

#include "platform/ribbon/RibbonButton.h"
#include "platform/ribbon/RibbonPage.h"
#include "platform/ribbon/RibbonStyle.h"

#include <QAction>
#include <QChildEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QMenu>
#include <QPainter>

#include <algorithm>

namespace Orvan {
namespace RibbonKit {

namespace {

constexpr int kGroupContentTop = 3;
constexpr int kGroupColumnSpacing = 2;

// The launcher draws its own glyph whatever the icon of the action it runs; it takes the
// action's tool tip and enabled state.
class RibbonLauncherButton : public RibbonGlyphButton
{
public:
    using RibbonGlyphButton::RibbonGlyphButton;

protected:
    void paintGlyph(QPainter *painter, const QRectF &rect, const QColor &) override
    {
        const RibbonColors colors = RibbonStyle::colors(palette());
        RibbonStyle::paintLauncherGlyph(painter, rect.adjusted(1, 1, -1, -1),
                                        isEnabled() ? colors.dimText : colors.disabledText);
    }
};

} // namespace

RibbonGroup::RibbonGroup(RibbonPage *page, const QString &title)
    : RibbonLayoutWidget(page)
    , m_title(title)
    , m_launcher(new RibbonLauncherButton(this))
{
    m_launcher->hide();
    setAttribute(Qt::WA_Hover);
}

RibbonGroup::~RibbonGroup() = default;

RibbonPage *RibbonGroup::page() const
{
    return qobject_cast<RibbonPage *>(parentWidget());
}

void RibbonGroup::setTitle(const QString &title)
{
    m_title = title;
    relayout();
    update();
}

void RibbonGroup::setTitleElideMode(Qt::TextElideMode mode)
{
    m_titleElideMode = mode;
    relayout();
    update();
}

bool RibbonGroup::isOptionButtonVisible() const
{
    return !m_launcher->isHidden();
}

void RibbonGroup::setOptionButtonVisible(bool visible)
{
    m_launcher->setVisible(visible);
    relayout();
}

QAction *RibbonGroup::optionButtonAction() const
{
    return m_launcher->defaultAction();
}

void RibbonGroup::setOptionButtonAction(QAction *action)
{
    const bool visible = isOptionButtonVisible();
    m_launcher->setDefaultAction(action);
    // Showing the launcher is the caller's decision, not the action's.
    m_launcher->setVisible(visible);
}

QAction *RibbonGroup::addAction(QAction *action, Qt::ToolButtonStyle style, QMenu *menu,
                                QToolButton::ToolButtonPopupMode mode)
{
    if (!action)
        return nullptr;
    auto *control = new RibbonButtonControl(this);
    control->setToolButtonStyle(style);
    control->setDefaultAction(action);
    QToolButton *button = control->toolButton();
    if (menu)
        button->setMenu(menu);
    button->setPopupMode(mode);
    addControl(control);
    return action;
}

QAction *RibbonGroup::addAction(const QIcon &icon, const QString &text, Qt::ToolButtonStyle style,
                                QMenu *menu, QToolButton::ToolButtonPopupMode mode)
{
    auto *action = new QAction(icon, text, this);
    return addAction(action, style, menu, mode);
}

QMenu *RibbonGroup::addMenu(const QIcon &icon, const QString &text, Qt::ToolButtonStyle style)
{
    auto *menu = new QMenu(text, this);
    menu->setIcon(icon);
    addAction(menu->menuAction(), style, nullptr, QToolButton::InstantPopup);
    return menu;
}

RibbonControl *RibbonGroup::addWidget(QWidget *widget)
{
    if (!widget)
        return nullptr;
    auto *control = new RibbonWidgetControl(this);
    control->setContentWidget(widget);
    const bool hidden = control->isHidden();
    addControl(control);
    // A widget its owner hid stays hidden, and so does its control, until the owner shows it.
    control->setVisible(!hidden);
    return control;
}

void RibbonGroup::addControl(RibbonControl *control)
{
    if (!control)
        return;
    if (control->parentWidget() != this)
        control->setParent(this);
    if (!m_controls.contains(control))
        m_controls.append(control);
    control->setCurrentSize(m_currentSize);
    watchVisibility(control);
    control->show();
    relayout();
}

void RibbonGroup::removeControl(RibbonControl *control)
{
    if (m_controls.removeAll(control) == 0)
        return;
    control->removeEventFilter(this);
    control->hide();
    control->setParent(nullptr);
    relayout();
}

int RibbonGroup::controlCount() const
{
    int count = 0;
    for (const auto &control : m_controls) {
        if (control)
            ++count;
    }
    return count;
}

RibbonControl *RibbonGroup::controlByIndex(int index) const
{
    int i = 0;
    for (const auto &control : m_controls) {
        if (!control)
            continue;
        if (i++ == index)
            return control;
    }
    return nullptr;
}

RibbonControl *RibbonGroup::controlByAction(QAction *action) const
{
    if (!action)
        return nullptr;
    for (const auto &control : m_controls) {
        if (control && control->showsAction(action))
            return control;
    }
    return nullptr;
}

void RibbonGroup::setCurrentSize(GroupSize stage)
{
    if (m_currentSize == stage)
        return;
    m_currentSize = stage;
    m_inLayout = true;
    for (const auto &control : m_controls) {
        if (control)
            control->setCurrentSize(stage);
    }
    m_inLayout = false;
    relayout();
}

int RibbonGroup::captionWidth() const
{
    const RibbonMetrics metrics = RibbonMetrics::of(this);
    const int launcher = isOptionButtonVisible() ? 2 * (metrics.captionHeight + 1) : 0;
    if (m_titleElideMode != Qt::ElideNone)
        return launcher + 4 * RibbonMetrics::groupMargin;
    return fontMetrics().horizontalAdvance(RibbonStyle::displayText(m_title)) + launcher
           + 4 * RibbonMetrics::groupMargin;
}

QSize RibbonGroup::arrange(GroupSize stage, QVector<Placement> *placements) const
{
    const RibbonMetrics metrics = RibbonMetrics::of(this);
    struct Item { RibbonControl *control; int span; int width; };
    struct Column { QVector<Item> items; int rows = 0; int width = 0; };
    QVector<Column> columns;
    Column current;
    for (const auto &control : m_controls) {
        if (!control || control->isHidden())
            continue;
        const int span = std::clamp(control->stageRowSpan(stage), 1, 3);
        const int width = control->stageSizeHint(stage).width();
        if (current.rows + span > 3) {
            columns.append(current);
            current = Column();
        }
        current.items.append(Item{control, span, width});
        current.rows += span;
        current.width = std::max(current.width, width);
        if (current.rows == 3) {
            columns.append(current);
            current = Column();
        }
    }
    if (!current.items.isEmpty())
        columns.append(current);

    int contentWidth = 0;
    for (const Column &column : columns)
        contentWidth += column.width;
    if (!columns.isEmpty())
        contentWidth += kGroupColumnSpacing * (columns.size() - 1);
    const int width = std::max(contentWidth + 2 * RibbonMetrics::groupMargin, captionWidth());

    if (placements) {
        const int pitch = metrics.rowHeight + metrics.rowSpacing;
        int x = (width - contentWidth) / 2;
        for (const Column &column : columns) {
            // A column with fewer than three rows sits in the middle, as the eye expects.
            int y = kGroupContentTop + ((3 - column.rows) * pitch) / 2;
            for (const Item &item : column.items) {
                const int height = item.span == 3 ? metrics.contentHeight
                                                  : item.span * metrics.rowHeight
                                                        + (item.span - 1) * metrics.rowSpacing;
                placements->append(Placement{item.control, QRect(x, y, item.width, height)});
                y += item.span * pitch;
            }
            x += column.width + kGroupColumnSpacing;
        }
    }
    return QSize(width, metrics.groupHeight);
}

QSize RibbonGroup::stageSizeHint(GroupSize stage) const
{
    return arrange(stage, nullptr);
}

QSize RibbonGroup::sizeHint() const
{
    return stageSizeHint(m_currentSize);
}

QSize RibbonGroup::minimumSizeHint() const
{
    return sizeHint();
}

QRect RibbonGroup::captionRect() const
{
    const RibbonMetrics metrics = RibbonMetrics::of(this);
    return QRect(0, kGroupContentTop + metrics.contentHeight + 1, width(), metrics.captionHeight);
}

void RibbonGroup::relayout()
{
    if (m_inLayout)
        return;
    m_inLayout = true;
    QVector<Placement> placements;
    arrange(m_currentSize, &placements);
    for (const Placement &placement : placements)
        placement.control->setGeometry(placement.rect);
    const QRect caption = captionRect();
    const int side = caption.height() - 2;
    m_launcher->setGeometry(caption.right() - side - 1, caption.top() + 1, side, side);
    m_inLayout = false;
    updateGeometry();
    update();
}

void RibbonGroup::childEvent(QChildEvent *event)
{
    if (event->removed()) {
        forgetChild(m_controls, event->child());
        requestRelayout();
    }
    QWidget::childEvent(event);
}

void RibbonGroup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const RibbonColors colors = RibbonStyle::colors(palette());
    const QRect caption = captionRect();
    const int launcher = isOptionButtonVisible() ? caption.height() + 1 : 0;
    const QRect textRect = caption.adjusted(RibbonMetrics::groupMargin + launcher, 0,
                                            -RibbonMetrics::groupMargin - launcher, 0);
    const QString title = RibbonStyle::displayText(m_title);
    const QString shown = m_titleElideMode == Qt::ElideNone
                              ? title
                              : fontMetrics().elidedText(title, m_titleElideMode, textRect.width());
    painter.setPen(isEnabled() ? colors.dimText : colors.disabledText);
    painter.drawText(m_titleElideMode == Qt::ElideNone ? caption : textRect,
                     Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

} // namespace RibbonKit
} // namespace Orvan
