/*
 * Measures, paints and sorts mouse presses for the ribbon's tool buttons, leaving actions, menus
 * and checked state to QToolButton. The look set by setLook drives both sizeHint, by way of
 * widthFor, and the painting path, so the numbers used to measure and to paint have to agree.
 * Sizing, hover tracking, presses and painting all rest on hasMenuArrow, isSplit and menuPartRect,
 * which keeps the drawn menu part and the clickable one the same. Hover events store which part
 * the mouse is on, and paintFrames reads it later. RibbonGlyphButton is separate and paints a
 * background around a glyph its subclass draws.
 */
#include "platform/ribbon/RibbonButton.h"

#include "platform/ribbon/RibbonStyle.h"

#include <QAction>
#include <QActionEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QHoverEvent>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QToolTip>

#include <algorithm>
#include <climits>

namespace Orvan {
namespace RibbonKit {

namespace {

// Shared by menuPartRect and paintLarge, so that icon, label and menu part move together.
constexpr int kLargeIconTop = 5;
constexpr int kCompactPad = 4;
// Width of the menu part of a split compact button. An unsplit one with an arrow reserves 2 pixels
// less, 11.
constexpr int kMenuPartWidth = 13;

} // namespace

RibbonButton::RibbonButton(QWidget *parent)
    : QToolButton(parent)
{
    RibbonStyle::prepareButton(this);
    // m_look already starts as Small, but the call is still needed to give Qt the matching button
    // style and icon size.
    setLook(Small);
}

void RibbonButton::setLook(Look look)
{
    m_look = look;
    switch (look) {
    case Large:
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        setIconSize(QSize(RibbonMetrics::largeIcon(), RibbonMetrics::largeIcon()));
        break;
    case Small:
        setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        setIconSize(QSize(RibbonMetrics::smallIcon(), RibbonMetrics::smallIcon()));
        break;
    case IconOnly:
        setToolButtonStyle(Qt::ToolButtonIconOnly);
        setIconSize(QSize(RibbonMetrics::smallIcon(), RibbonMetrics::smallIcon()));
        break;
    }
    updateGeometry();
    update();
}

void RibbonButton::setDropDownArrow(bool shown)
{
    m_dropDownArrow = shown;
    updateGeometry();
    update();
}

// A menu alone does not bring an arrow: in DelayedPopup, Qt's default mode, a click still runs the
// action. The menu may be the button's own or its default action's.
bool RibbonButton::hasMenuArrow() const
{
    const bool hasMenu = menu() || (defaultAction() && defaultAction()->menu());
    return m_dropDownArrow || (hasMenu && popupMode() != QToolButton::DelayedPopup);
}

// An arrow forced by setDropDownArrow counts too, so in MenuButtonPopup mode it splits the button
// even without a menu.
bool RibbonButton::isSplit() const
{
    return hasMenuArrow() && popupMode() == QToolButton::MenuButtonPopup;
}

QRect RibbonButton::menuPartRect() const
{
    // The null rectangle contains no point, so the hover and press code gets "not on the menu"
    // without a special case.
    if (!isSplit())
        return QRect();
    if (m_look == Large) {
        // With a 32-pixel icon the menu part starts at 5 + 32 + 2 = 39 and runs to the bottom
        // edge. Label lines start at 40, inside it.
        const int top = kLargeIconTop + RibbonMetrics::largeIcon() + 2;
        return QRect(0, top, width(), height() - top);
    }
    return QRect(width() - kMenuPartWidth, 0, kMenuPartWidth, height());
}

// Gives one or two lines, and two whenever there is an arrow. widthFor and paintLarge rely on
// that, as they place the arrow only after the last of several lines.
QStringList RibbonButton::largeLabelLines() const
{
    const QString label = RibbonStyle::displayText(text());
    const QStringList words = label.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const int arrow = hasMenuArrow() ? RibbonStyle::arrowWidth + 4 : 0;
    if (words.size() < 2) {
        // One word: alone on the first line; a menu arrow gets the second line to itself.
        return hasMenuArrow() ? QStringList{label, QString()} : QStringList{label};
    }
    // Short labels stay on one line unless an arrow has to follow them.
    if (!hasMenuArrow() && RibbonStyle::textWidth(this, label) <= RibbonMetrics::largeIcon() + 22)
        return QStringList{label};
    // Tries each word break and keeps the one whose wider line is narrowest. For words 30, 40 and
    // 20 wide with 4-pixel spaces and no arrow, breaking after the first gives max(30, 64) = 64
    // and after the second max(74, 20) = 74, so the first wins. On a tie the earlier break stays.
    int bestWidth = INT_MAX;
    QStringList best;
    for (int split = 1; split < words.size(); ++split) {
        const QString first = words.mid(0, split).join(QLatin1Char(' '));
        const QString second = words.mid(split).join(QLatin1Char(' '));
        // The arrow is drawn behind the second line, so its width and gap count there and can push
        // a word up to the first line.
        const int widest = std::max(RibbonStyle::textWidth(this, first), RibbonStyle::textWidth(this, second) + arrow);
        if (widest < bestWidth) {
            bestWidth = widest;
            best = QStringList{first, second};
        }
    }
    return best;
}

// Must reserve what paintLarge and paintCompact use; a change to a gap or arrow width here needs
// the same change there.
int RibbonButton::widthFor(Look look) const
{
    const RibbonMetrics metrics = RibbonMetrics::of(this);
    const int arrowPart = hasMenuArrow() ? (isSplit() ? kMenuPartWidth : kMenuPartWidth - 2) : 0;
    switch (look) {
    case Large: {
        const QStringList lines = largeLabelLines();
        int widest = 0;
        for (int i = 0; i < lines.size(); ++i) {
            int w = RibbonStyle::textWidth(this, lines.at(i));
            // The 4-pixel gap separates the arrow from text, so an arrow alone on its line goes
            // without it.
            if (i == lines.size() - 1 && hasMenuArrow() && lines.size() > 1)
                w += (lines.at(i).isEmpty() ? 0 : 4) + RibbonStyle::arrowWidth;
            widest = std::max(widest, w);
        }
        // With a 32-pixel icon the width is at least 46. A widest line of 50 gives max(46, 62) =
        // 62.
        return std::max(RibbonMetrics::largeIcon() + 14, widest + 12);
    }
    case Small: {
        const QString label = RibbonStyle::displayText(text());
        const int textWidth = label.isEmpty() ? 0 : RibbonStyle::textWidth(this, label) + 5;
        // A 16-pixel icon and a label 40 wide give 4 + 16 + 45 + 4 + 2 = 71 without an arrow, and
        // 84 when split.
        return kCompactPad + RibbonMetrics::smallIcon() + textWidth + kCompactPad + 2 + arrowPart;
    }
    case IconOnly:
        return std::max(metrics.rowHeight, RibbonMetrics::smallIcon() + 2 * kCompactPad) + arrowPart;
    }
    return 0;
}

QSize RibbonButton::sizeHint() const
{
    const RibbonMetrics metrics = RibbonMetrics::of(this);
    const int height = m_look == Large ? metrics.contentHeight : metrics.rowHeight;
    return QSize(widthFor(m_look), height);
}

// Equal to the preferred size, so that a layout does not squeeze the button until its label is
// cut.
QSize RibbonButton::minimumSizeHint() const
{
    return sizeHint();
}

bool RibbonButton::event(QEvent *event)
{
    if (event->type() == QEvent::HoverMove || event->type() == QEvent::HoverEnter
        || event->type() == QEvent::HoverLeave) {
        // Leaving counts as off the menu part whatever position the event carries.
        const bool onMenu = event->type() != QEvent::HoverLeave
                            && menuPartRect().contains(static_cast<QHoverEvent *>(event)->pos());
        // Moves within one part change nothing on screen, so a repaint is asked for only when the
        // mouse crosses between parts.
        if (onMenu != m_hoverMenuPart) {
            m_hoverMenuPart = onMenu;
            update();
        }
    }
    if (event->type() == QEvent::ToolTip) {
        // The tip names the command's key too, so the keyboard can be learnt from the mouse.
        const QString tip = RibbonStyle::toolTipWithShortcut(toolTip(), defaultAction());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), tip, this);
        // Stops here, because the base class would go on to show the plain tool tip instead.
        return true;
    }
    return QToolButton::event(event);
}

void RibbonButton::actionEvent(QActionEvent *event)
{
    // The base class goes first so that the button has taken over the action's new text and icon
    // before its size is asked for again.
    QToolButton::actionEvent(event);
    QAction *action = event->action();
    if (action != defaultAction())
        return;
    // A button that has merely not been shown yet also reports isHidden(). The attribute singles
    // out an explicit hide, so such a button is still hidden explicitly when its action is
    // invisible.
    const bool explicitlyHidden = isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide);
    if ((event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionChanged)
        && action->isVisible() == explicitlyHidden)
        setVisible(action->isVisible());
    if (event->type() == QEvent::ActionChanged)
        updateGeometry();
}

void RibbonButton::mousePressEvent(QMouseEvent *event)
{
    // The split between action and menu is ours, not the Qt style's, so the press is sorted
    // here; presses on the action part take the plain button path.
    if (event->button() == Qt::LeftButton && isSplit()) {
        if (menuPartRect().contains(event->pos())) {
            showMenu();
            return;
        }
        // Skips QToolButton's handler, which would test the press against the style's own menu
        // area and could open the menu from the action part.
        QAbstractButton::mousePressEvent(event);
        return;
    }
    QToolButton::mousePressEvent(event);
}

void RibbonButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_look == Large)
        paintLarge(&painter);
    else
        paintCompact(&painter);
    // Comes last so that the focus mark lies over the frame, icon and label.
    RibbonStyle::paintFocus(&painter, this, rect(), RibbonStyle::colors(palette()));
}

RibbonButton::PaintState RibbonButton::paintState() const
{
    QStyleOptionToolButton option;
    initStyleOption(&option);
    PaintState state;
    state.hover = isEnabled() && (option.state & QStyle::State_MouseOver);
    state.menuDown = (option.activeSubControls & QStyle::SC_ToolButtonMenu)
                     || (hasMenuArrow() && !isSplit() && (option.state & QStyle::State_Sunken));
    state.down = isEnabled() && ((option.state & QStyle::State_Sunken) || state.menuDown);
    state.checked = isChecked();
    return state;
}

void RibbonButton::paintFrames(QPainter *painter, const RibbonColors &colors, const PaintState &state,
                               const QRect &actionPart, const QRect &menuPart)
{
    // The two part rectangles are meaningless without a split, so they are not looked at before
    // this test.
    if (!isSplit()) {
        RibbonStyle::paintButtonFrame(painter, rect(), colors, state.hover, state.down, state.checked);
        return;
    }
    // The whole button shows it is live; the part under the mouse shows what a click does.
    RibbonStyle::paintButtonFrame(painter, rect(), colors, state.hover, false, state.checked);
    if (state.hover || state.down) {
        const bool actionDown = state.down && !state.menuDown;
        // An open menu marks the menu part wherever the mouse is. A press held on the action part
        // keeps its mark there even if the mouse slides over the menu part. Otherwise the mark
        // follows m_hoverMenuPart.
        const QRect part = (state.menuDown || (m_hoverMenuPart && !actionDown)) ? menuPart : actionPart;
        RibbonStyle::paintButtonFrame(painter, part, colors, true, state.down, false);
    }
}

void RibbonButton::paintIcon(QPainter *painter, const QPointF &centre, bool enabled, bool checked)
{
    const QPixmap pixmap = icon().pixmap(iconSize(), enabled ? QIcon::Normal : QIcon::Disabled,
                                         checked ? QIcon::On : QIcon::Off);
    // A button without an icon gets a null pixmap, whose pixel ratio is 0.
    if (pixmap.isNull())
        return;
    // Positions are in logical pixels: a 64-pixel pixmap with ratio 2 is 32 wide, so it is drawn
    // 16 left of the centre. An icon smaller than requested stays centred too.
    const QSizeF logical = QSizeF(pixmap.size()) / pixmap.devicePixelRatioF();
    painter->drawPixmap(centre - QPointF(logical.width() / 2.0, logical.height() / 2.0), pixmap);
}

void RibbonButton::paintLarge(QPainter *painter)
{
    const RibbonColors colors = RibbonStyle::colors(palette());
    const PaintState state = paintState();
    const bool enabled = isEnabled();
    const bool checked = state.checked;
    const QRect menuPart = menuPartRect();
    paintFrames(painter, colors, state, QRect(0, 0, width(), menuPart.top()), menuPart);

    paintIcon(painter, QPointF(width() / 2.0, kLargeIconTop + RibbonMetrics::largeIcon() / 2.0), enabled,
              checked);

    const QFontMetrics fm = fontMetrics();
    const QStringList lines = largeLabelLines();
    const QColor textColor = enabled ? colors.text : colors.disabledText;
    painter->setPen(textColor);
    int y = kLargeIconTop + RibbonMetrics::largeIcon() + 3;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        const bool last = i == lines.size() - 1;
        const bool withArrow = last && hasMenuArrow() && lines.size() > 1;
        const int lineWidth = RibbonStyle::textWidth(this, line);
        // The same sum as in widthFor. Text and arrow are centred as one unit, so the text sits
        // left of the middle when an arrow follows.
        const int total = lineWidth + (withArrow ? (line.isEmpty() ? 0 : 4) + RibbonStyle::arrowWidth : 0);
        const int x = (width() - total) / 2;
        painter->drawText(QRect(x, y, lineWidth, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, line);
        if (withArrow) {
            // Half an arrow width back from the right end of the unit. If the arrow were 7 wide, a
            // line of 50 in a button of 80 gives total 61, x 9 and arrow centre 66.5.
            const qreal ax = x + total - RibbonStyle::arrowWidth / 2.0;
            RibbonStyle::paintArrowDown(painter, QPointF(ax, y + fm.height() / 2.0 + 0.5), textColor);
        }
        y += fm.height();
    }
}

void RibbonButton::paintCompact(QPainter *painter)
{
    const RibbonColors colors = RibbonStyle::colors(palette());
    const PaintState state = paintState();
    const bool enabled = isEnabled();
    const bool checked = state.checked;
    const QRect menuPart = menuPartRect();
    paintFrames(painter, colors, state, QRect(0, 0, menuPart.left(), height()), menuPart);

    // Has to match the arrow width that widthFor reserves, or the label would run under the arrow.
    const int arrowPart = hasMenuArrow() ? (isSplit() ? kMenuPartWidth : kMenuPartWidth - 2) : 0;
    const QString label = m_look == Small ? RibbonStyle::displayText(text()) : QString();
    const QFontMetrics fm = fontMetrics();
    int x = kCompactPad;
    // Without a label the icon is centred in the space left of the arrow, so a button stretched
    // wider still looks balanced.
    if (label.isEmpty())
        x = (width() - arrowPart - RibbonMetrics::smallIcon()) / 2;
    paintIcon(painter, QPointF(x + RibbonMetrics::smallIcon() / 2.0, height() / 2.0), enabled, checked);
    const QColor textColor = enabled ? colors.text : colors.disabledText;
    if (!label.isEmpty()) {
        painter->setPen(textColor);
        const int textLeft = x + RibbonMetrics::smallIcon() + 5;
        painter->drawText(QRect(textLeft, 0, width() - textLeft - arrowPart, height()),
                          Qt::AlignLeft | Qt::AlignVCenter, label);
    }
    if (arrowPart > 0) {
        const qreal ax = width() - arrowPart / 2.0 - (isSplit() ? 0 : 1);
        RibbonStyle::paintArrowDown(painter, QPointF(ax, height() / 2.0 + 0.5), textColor);
        if (isSplit() && (state.hover || state.down)) {
            painter->setPen(colors.separator);
            // Inset 4 pixels at both ends: in a height of 22 the line runs from 4 to 17, leaving
            // rows 18 to 21 free.
            painter->drawLine(menuPart.left(), 4, menuPart.left(), height() - 5);
        }
    }
}

// --- RibbonGlyphButton -------------------------------------------------------------------------

RibbonGlyphButton::RibbonGlyphButton(QWidget *parent, Shape shape)
    : QToolButton(parent)
    , m_shape(shape)
{
    RibbonStyle::prepareButton(this);
}

// The pressed colour wins over the hover colour on a round button, which at rest has no background
// at all.
void RibbonGlyphButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const RibbonColors colors = RibbonStyle::colors(palette());
    const bool hover = RibbonStyle::isHovered(this);
    if (m_shape == Round) {
        if (hover || isDown()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(isDown() ? colors.pressed : colors.hover);
            painter.drawEllipse(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
        }
    } else {
        RibbonStyle::paintButtonFrame(&painter, QRectF(rect()).adjusted(1, 1, -1, -1), colors, hover,
                                      isDown(), false);
    }
    // A hovered or pressed round button leaves the painter without a pen and with the background
    // brush, so paintGlyph has to set the pen and brush it needs.
    paintGlyph(&painter, QRectF(rect()), isEnabled() ? colors.text : colors.disabledText);
    RibbonStyle::paintFocus(&painter, this, rect(), colors);
}

} // namespace RibbonKit
} // namespace Orvan
