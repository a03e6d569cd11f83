/*
 * Lays out a ribbon group's controls in columns of up to three rows above a caption, and folds the
 * group into one button in the pop-up stage. arrange() does the measuring: the size hints call it
 * without placements, and placeContent() calls it with them to set the geometry. Controls,
 * launcher and caption sit in one Content widget, which showPopup() moves into the pop-up frame
 * and popupHidden() moves back. Changes end in relayout(), where m_inLayout turns away calls that
 * come back while a layout is under way.
 */
#include "platform/ribbon/RibbonGroup.h"

#include "platform/ribbon/RibbonBarParts.h"
#include "platform/ribbon/RibbonButton.h"
#include "platform/ribbon/RibbonPage.h"
#include "platform/ribbon/RibbonStyle.h"

#include <QAction>
#include <QChildEvent>
#include <QPoint>
#include <QEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QMenu>
#include <QPainter>

#include <algorithm>

namespace Orvan {
namespace RibbonKit {

namespace {

// Both arrange() and captionRect() count from this top, which keeps the caption below the
// controls.
constexpr int kGroupContentTop = 3;
constexpr int kGroupColumnSpacing = 2;

// The launcher draws its own glyph whatever the icon of the action it runs; it takes the
// action's tool tip and enabled state.
class RibbonLauncherButton : public RibbonGlyphButton
{
public:
    using RibbonGlyphButton::RibbonGlyphButton;

protected:
    // Leaves the colour it is handed unused and takes the dimmed text colour, the one
    // paintCaption() uses for the title.
    void paintGlyph(QPainter *painter, const QRectF &rect, const QColor &) override
    {
        const RibbonColors colors = RibbonStyle::colors(palette());
        RibbonStyle::paintLauncherGlyph(painter, rect.adjusted(1, 1, -1, -1),
                                        isEnabled() ? colors.dimText : colors.disabledText);
    }
};

} // namespace

// The group's controls, caption and launcher: in the group, or in the pop-up of a folded group.
class RibbonGroup::Content : public QWidget
{
public:
    explicit Content(RibbonGroup *group)
        : QWidget(group)
        , m_group(group)
    {
    }

protected:
    // The content paints the caption, not the group, so that the caption goes along into the
    // pop-up.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_group->paintCaption(&painter, rect());
    }

private:
    RibbonGroup *m_group;
};

RibbonGroup::RibbonGroup(RibbonPage *page, const QString &title)
    : RibbonLayoutWidget(page)
    , m_title(title)
    , m_content(new Content(this))
    , m_launcher(new RibbonLauncherButton(m_content))
    , m_foldButton(new RibbonButton(this))
    , m_popup(new RibbonPopupFrame(this))
{
    // The launcher is a child of the content and moves with it. It stays hidden until
    // setOptionButtonVisible() shows it.
    m_launcher->hide();
    // Through this filter the group learns of controls that are deleted or taken away.
    m_content->installEventFilter(this);
    m_foldButton->setLook(RibbonButton::Large);
    m_foldButton->setText(RibbonStyle::displayText(title));
    m_foldButton->setDropDownArrow(true);
    m_foldButton->hide();
    m_popup->setOpener(m_foldButton);
    connect(m_foldButton, &QToolButton::clicked, this, &RibbonGroup::showPopup);
    connect(m_popup, &RibbonPopupFrame::hidden, this, &RibbonGroup::popupHidden);
}

RibbonGroup::~RibbonGroup() = default;

RibbonPage *RibbonGroup::page() const
{
    return qobject_cast<RibbonPage *>(parentWidget());
}

void RibbonGroup::setTitle(const QString &title)
{
    m_title = title;
    m_foldButton->setText(RibbonStyle::displayText(title));
    relayout();
}

void RibbonGroup::setTitleElideMode(Qt::TextElideMode mode)
{
    m_titleElideMode = mode;
    relayout();
}

bool RibbonGroup::isOptionButtonVisible() const
{
    // isHidden() gives the launcher's own setting, so the answer also holds while the group is
    // folded or not on screen.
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
    // The group is the action's parent and deletes it along with itself.
    auto *action = new QAction(icon, text, this);
    return addAction(action, style, menu, mode);
}

QMenu *RibbonGroup::addMenu(const QIcon &icon, const QString &text, Qt::ToolButtonStyle style)
{
    auto *menu = new QMenu(text, this);
    menu->setIcon(icon);
    // No menu is passed, since the menu's own action already carries it.
    addAction(menu->menuAction(), style, nullptr, QToolButton::InstantPopup);
    return menu;
}

RibbonControl *RibbonGroup::addWidget(QWidget *widget)
{
    if (!widget)
        return nullptr;
    auto *control = new RibbonWidgetControl(this);
    control->setContentWidget(widget);
    // Read before addControl(), which shows whatever control it is given.
    const bool hidden = control->isHidden();
    addControl(control);
    // A widget its owner hid stays hidden, and so does its control, until the owner shows it.
    control->setVisible(!hidden);
    return control;
}

// A control already in the group keeps its place and is not listed twice. Parenting it to the
// content, not to the group, is what takes it into the pop-up of a folded group.
void RibbonGroup::addControl(RibbonControl *control)
{
    if (!control)
        return;
    control->setParentGroup(this);
    if (control->parentWidget() != m_content)
        control->setParent(m_content);
    if (!m_controls.contains(control))
        m_controls.append(control);
    control->setCurrentSize(m_currentSize);
    watchVisibility(control);
    // Reparenting hides a widget, so it has to be shown again.
    control->show();
    relayout();
}

// The control leaves the list before its parent changes. Afterwards it has no parent, so the
// caller must keep or delete it. A control that is not in the group is left alone.
void RibbonGroup::removeControl(RibbonControl *control)
{
    if (m_controls.removeAll(control) == 0)
        return;
    control->removeEventFilter(this);
    control->hide();
    control->setParent(nullptr);
    control->setParentGroup(nullptr);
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

// Null entries are skipped, so the indexes match controlCount(): in a list of A, null, B, index 1
// is B.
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
    const bool wasFolded = isFolded();
    m_currentSize = stage;
    // Hiding the pop-up leads to popupHidden(), which brings the content back and lays it out, so
    // the new stage has to be set by now.
    if (wasFolded && m_popup->isVisible())
        m_popup->hide();
    // Controls that cause a layout while changing stage are turned away by relayout(); the one
    // call at the end serves them all.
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
    // The launcher's space counts twice, once for each side, to keep the title centred: a caption
    // height of 16 reserves 34. A title that may be elided asks for no width of its own.
    const int launcher = isOptionButtonVisible() ? 2 * (metrics.captionHeight + 1) : 0;
    if (m_titleElideMode != Qt::ElideNone)
        return launcher + 4 * RibbonMetrics::groupMargin;
    return RibbonStyle::textWidth(this, RibbonStyle::displayText(m_title)) + launcher
           + 4 * RibbonMetrics::groupMargin;
}

namespace {

// A control that shows its name in the medium stage and hides it in the small one, in a
// column of the same height: it can keep its name in a named column.
bool canBeNamed(const RibbonControl *control)
{
    using D = RibbonControlSizeDefinition;
    // The spans must match because arrange() fills columns by the small stage's spans; a taller
    // named look would overrun its place.
    return !control->sizeDefinition(D::GroupSmall)->isLabelVisible()
           && control->sizeDefinition(D::GroupMedium)->isLabelVisible()
           && control->stageRowSpan(D::GroupSmall) == control->stageRowSpan(D::GroupMedium);
}

} // namespace

// Fills columns in list order and closes one when the next control does not fit: spans 1, 1, 3, 1
// give columns of 2, 3 and 1 rows. Without placements it only measures, and it changes no control
// in either case.
QSize RibbonGroup::arrange(GroupSize stage, int namedColumns, QVector<Placement> *placements, int *columnCount) const
{
    const RibbonMetrics metrics = RibbonMetrics::of(this);
    struct Item { RibbonControl *control; int span; int width; GroupSize look; };
    struct Column { QVector<Item> items; int rows = 0; int width = 0; };
    QVector<Column> columns;
    Column current;
    for (const auto &control : m_controls) {
        if (!control || control->isHidden())
            continue;
        // A span above 3 would never fit and would close empty columns, so it is held within 1 to
        // 3.
        const int span = std::clamp(control->stageRowSpan(stage), 1, 3);
        if (current.rows + span > 3) {
            columns.append(current);
            current = Column();
        }
        // Only finished columns are in the list, so its size is the index of the column being
        // filled: with namedColumns at 2, columns 0 and 1 may keep their names.
        const bool named = stage == RibbonControlSizeDefinition::GroupSmall && columns.size() < namedColumns
                           && canBeNamed(control);
        const GroupSize look = named ? RibbonControlSizeDefinition::GroupMedium : stage;
        const int width = control->stageSizeHint(look).width();
        current.items.append(Item{control, span, width, look});
        current.rows += span;
        current.width = std::max(current.width, width);
        if (current.rows == 3) {
            columns.append(current);
            current = Column();
        }
    }
    if (!current.items.isEmpty())
        columns.append(current);
    if (columnCount)
        *columnCount = int(columns.size());

    int contentWidth = 0;
    for (const Column &column : columns)
        contentWidth += column.width;
    // Gaps lie only between columns: widths of 60, 40 and 30 need 130 + 2 * 2 = 134.
    if (!columns.isEmpty())
        contentWidth += kGroupColumnSpacing * (columns.size() - 1);
    const int width = std::max(contentWidth + 2 * RibbonMetrics::groupMargin, captionWidth());

    if (placements) {
        // A row together with the gap below it. With a pitch of 24, a column of two rows starts 24
        // / 2 = 12 lower than a full one.
        const int pitch = metrics.rowHeight + metrics.rowSpacing;
        // When the caption is wider than the controls, the spare room is split evenly: width 100
        // with 60 of content starts at x 20.
        int x = (width - contentWidth) / 2;
        for (const Column &column : columns) {
            // A column with fewer than three rows sits in the middle, as the eye expects.
            int y = kGroupContentTop + ((3 - column.rows) * pitch) / 2;
            for (const Item &item : column.items) {
                // A span includes the gaps inside it: two rows of 22 with a spacing of 2 make 46.
                // A full span takes the content height as it is.
                const int height = item.span == 3 ? metrics.contentHeight
                                                  : item.span * metrics.rowHeight
                                                        + (item.span - 1) * metrics.rowSpacing;
                placements->append(Placement{item.control, QRect(x, y, item.width, height), item.look});
                y += item.span * pitch;
            }
            x += column.width + kGroupColumnSpacing;
        }
    }
    return QSize(width, metrics.groupHeight);
}

void RibbonGroup::setNamedColumns(int columns)
{
    columns = std::max(0, columns);
    if (m_namedColumns == columns)
        return;
    m_namedColumns = columns;
    // arrange() heeds named columns in the small stage only, so the other stages need no new
    // layout.
    if (m_currentSize == RibbonControlSizeDefinition::GroupSmall)
        relayout();
}

// Measures with a given number of named columns without applying it, so a caller can compare
// widths first.
QSize RibbonGroup::smallSizeHint(int namedColumns) const
{
    return arrange(RibbonControlSizeDefinition::GroupSmall, namedColumns, nullptr);
}

int RibbonGroup::smallColumnCount() const
{
    // Naming changes widths but not which column a control falls into, so the count found with 0
    // named columns holds for any number.
    int count = 0;
    arrange(RibbonControlSizeDefinition::GroupSmall, 0, nullptr, &count);
    return count;
}

QSize RibbonGroup::foldedSize() const
{
    // The 2 extra pixels are the inset of 1 on each side that relayout() leaves around the button.
    return QSize(m_foldButton->widthFor(RibbonButton::Large) + 2, RibbonMetrics::of(this).groupHeight);
}

QSize RibbonGroup::stageSizeHint(GroupSize stage) const
{
    if (stage == RibbonControlSizeDefinition::GroupPopup)
        return foldedSize();
    return arrange(stage, m_namedColumns, nullptr);
}

QSize RibbonGroup::sizeHint() const
{
    return stageSizeHint(m_currentSize);
}

QSize RibbonGroup::minimumSizeHint() const
{
    // The group is not meant to be squeezed within a stage; it gets narrower by changing stage.
    return sizeHint();
}

QRect RibbonGroup::captionRect(const QRect &contentRect) const
{
    const RibbonMetrics metrics = RibbonMetrics::of(this);
    return QRect(contentRect.left(), kGroupContentTop + metrics.contentHeight + 1, contentRect.width(),
                 metrics.captionHeight);
}

void RibbonGroup::placeContent(GroupSize stage)
{
    QVector<Placement> placements;
    const QSize size = arrange(stage, m_namedColumns, &placements);
    // Inside the group the content fills it, but a folded group is only as wide as its button, so
    // the content takes its own full size then. In the pop-up only the size is set here.
    if (m_content->parentWidget() == this)
        m_content->setGeometry(QRect(QPoint(0, 0), isFolded() ? size : this->size()));
    else
        m_content->resize(size);
    for (const Placement &placement : placements) {
        // A control in a named column gets the medium look here, in place of the small one that
        // setCurrentSize() handed to all.
        placement.control->setCurrentSize(placement.look);
        placement.control->setGeometry(placement.rect);
    }
    const QRect caption = captionRect(m_content->rect());
    const int side = caption.height() - 2;
    // A square 2 pixels in from the right: with the caption's right edge at 99 and a side of 14,
    // it covers 84 to 97.
    m_launcher->setGeometry(caption.right() - side - 1, caption.top() + 1, side, side);
    m_content->update();
}

void RibbonGroup::relayout()
{
    if (m_inLayout)
        return;
    m_inLayout = true;
    if (isFolded()) {
        // The button takes the group's icon from its first command that has one.
        QIcon icon;
        for (const auto &control : m_controls) {
            if (control && control->defaultAction() && !control->defaultAction()->icon().isNull()) {
                icon = control->defaultAction()->icon();
                break;
            }
        }
        m_foldButton->setIcon(icon);
        m_foldButton->setGeometry(1, 1, width() - 2, height() - 2);
        m_foldButton->show();
        // While the pop-up holds the content, the content must stay visible, so it is hidden only
        // when it sits in the group.
        if (m_content->parentWidget() == this)
            m_content->hide();
    } else {
        m_foldButton->hide();
        m_content->show();
    }
    placeContent(m_currentSize);
    m_inLayout = false;
    updateGeometry();
    update();
}

void RibbonGroup::showPopup()
{
    if (!isFolded() || m_popup->isVisible())
        return;
    const QSize size = arrange(m_currentSize, m_namedColumns, nullptr);
    // The parent changes before placeContent(), which looks at it to choose how to size the
    // content. Reparenting also hides the content, hence the show() below.
    m_content->setParent(m_popup);
    placeContent(m_currentSize);
    m_content->show();
    m_popup->popup(mapToGlobal(QPoint(0, height())), size);
}

void RibbonGroup::popupHidden()
{
    if (m_content->parentWidget() == this)
        return;
    // The content comes back hidden; relayout() shows it again unless the group is still folded.
    m_content->setParent(this);
    requestRelayout();
    relayout();
}

bool RibbonGroup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_content) {
        // The controls live in the content: it reports their coming and going, and their
        // changed sizes, for the group.
        if (event->type() == QEvent::ChildRemoved) {
            // Reached when a control is deleted as well as when it is moved. A control being
            // deleted may have lost its derived parts by now, so the child is passed on as a plain
            // QObject pointer.
            forgetChild(m_controls, static_cast<QChildEvent *>(event)->child());
            requestRelayout();
        } else if (event->type() == QEvent::LayoutRequest) {
            requestRelayout();
        }
        // The group only listens; the content still gets its events.
        return false;
    }
    return RibbonLayoutWidget::eventFilter(watched, event);
}

void RibbonGroup::paintCaption(QPainter *painter, const QRect &contentRect) const
{
    const RibbonColors colors = RibbonStyle::colors(palette());
    const QRect caption = captionRect(contentRect);
    const int launcher = isOptionButtonVisible() ? caption.height() + 1 : 0;
    // The same inset on both sides keeps an elided title centred, although the launcher sits only
    // on the right.
    const QRect textRect = caption.adjusted(RibbonMetrics::groupMargin + launcher, 0,
                                            -RibbonMetrics::groupMargin - launcher, 0);
    const QString title = RibbonStyle::displayText(m_title);
    const QString shown = m_titleElideMode == Qt::ElideNone
                              ? title
                              : fontMetrics().elidedText(title, m_titleElideMode, textRect.width());
    painter->setPen(isEnabled() ? colors.dimText : colors.disabledText);
    // A title that is not elided gets the whole caption, as captionWidth() has already asked for
    // enough room.
    painter->drawText(m_titleElideMode == Qt::ElideNone ? caption : textRect,
                      Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

} // namespace RibbonKit
} // namespace Orvan
