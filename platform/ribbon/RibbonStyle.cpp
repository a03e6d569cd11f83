#include "platform/ribbon/RibbonStyle.h"

#include <QAction>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QKeySequence>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

namespace Orvan {
namespace RibbonKit {

namespace {

int s_largeIcon = 32;
int s_smallIcon = 16;

} // namespace

int RibbonMetrics::largeIcon()
{
    return s_largeIcon;
}

int RibbonMetrics::smallIcon()
{
    return s_smallIcon;
}

void RibbonMetrics::setIconSizes(int large, int small)
{
    s_largeIcon = std::max(16, large);
    s_smallIcon = std::max(12, small);
}

RibbonMetrics RibbonMetrics::of(const QWidget *widget)
{
    // Asked for at every size hint: the line height is looked up once.
    const int line = widget->fontMetrics().height();
    RibbonMetrics m;
    // Room for a small icon or a line of text, and for the combo boxes that share the rows.
    m.rowHeight = std::max({24, line + 9, s_smallIcon + 8});
    m.rowSpacing = 1;
    // Three rows, or a large button: its icon and two lines of name.
    m.contentHeight = std::max(3 * m.rowHeight + 2 * m.rowSpacing, s_largeIcon + 2 * line + 12);
    m.captionHeight = line + 4;
    m.groupHeight = 3 + m.contentHeight + 1 + m.captionHeight + 2;
    m.tabHeight = line + 14;
    m.headerHeight = std::max(line + 6, 24);
    return m;
}

RibbonColors RibbonStyle::colors(const QPalette &palette)
{
    RibbonColors c;
    c.window = palette.color(QPalette::Active, QPalette::Window);
    c.text = palette.color(QPalette::Active, QPalette::WindowText);
    c.dark = c.window.lightness() < 128;
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    // The panel stands out from the window a little: lighter in both schemes, as a sheet
    // lying on the window.
    c.body = c.dark ? c.window.lighter(118) : mix(c.window, base, 0.75);
    c.border = mix(c.window, c.text, c.dark ? 0.22 : 0.16);
    c.separator = mix(c.body, c.text, c.dark ? 0.22 : 0.15);
    c.dimText = mix(c.text, c.body, c.dark ? 0.35 : 0.42);
    c.disabledText = mix(c.text, c.body, 0.6);
    c.accent = palette.color(QPalette::Active, QPalette::Highlight);
    c.accentText = palette.color(QPalette::Active, QPalette::HighlightedText);
    c.hover = withAlpha(c.text, c.dark ? 0.12 : 0.07);
    c.pressed = withAlpha(c.text, c.dark ? 0.22 : 0.14);
    c.checkedFill = withAlpha(c.accent, c.dark ? 0.30 : 0.16);
    c.checkedBorder = withAlpha(c.accent, c.dark ? 0.75 : 0.55);
    return c;
}

QColor RibbonStyle::contextColor(int context, bool dark)
{
    // Distinct hues that read on both light and dark windows.
    static const QColor hues[] = {
        QColor(0x2b, 0x7c, 0xd3),  // 1 blue
        QColor(0x2e, 0x9d, 0x5b),  // 2 green
        QColor(0xe0, 0x8a, 0x1e),  // 3 orange
        QColor(0x8e, 0x5c, 0xc7),  // 4 purple
        QColor(0xd2, 0x4b, 0x4b),  // 5 red
        QColor(0xc9, 0xa2, 0x17),  // 6 yellow
        QColor(0x1f, 0xa5, 0xb5),  // 7 cyan
    };
    const int count = int(sizeof(hues) / sizeof(hues[0]));
    if (context <= 0)
        return QColor();
    const QColor hue = hues[(context - 1) % count];
    return dark ? hue.lighter(115) : hue;
}

QColor RibbonStyle::mix(const QColor &a, const QColor &b, qreal t)
{
    const QColor ca = a.toRgb();
    const QColor cb = b.toRgb();
    return QColor::fromRgbF(ca.redF() + (cb.redF() - ca.redF()) * t,
                            ca.greenF() + (cb.greenF() - ca.greenF()) * t,
                            ca.blueF() + (cb.blueF() - ca.blueF()) * t,
                            ca.alphaF() + (cb.alphaF() - ca.alphaF()) * t);
}

QColor RibbonStyle::withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(alpha);
    return color;
}

void RibbonStyle::prepareButton(QToolButton *button)
{
    button->setAutoRaise(true);
    button->setAttribute(Qt::WA_Hover);
    button->setFocusPolicy(Qt::TabFocus);
}

bool RibbonStyle::isHovered(const QWidget *widget)
{
    return widget->isEnabled() && widget->underMouse();
}

namespace {

struct MeasuredText
{
    QFont font;
    int dpi;
    QString text;

    bool operator==(const MeasuredText &other) const
    {
        return dpi == other.dpi && text == other.text && font == other.font;
    }
};

uint qHash(const MeasuredText &key, uint seed = 0)
{
    return ::qHash(key.text, seed) ^ ::qHash(key.font, seed) ^ uint(key.dpi);
}

// The captions of every window's ribbon are few; a program that measures other texts too is
// kept from growing the table without end.
constexpr int kMeasuredTextLimit = 4096;

QHash<MeasuredText, int> *measuredTexts = nullptr;

// Fonts are let go with the application, not after it: a font outliving it has no font
// cache left to go back to.
void dropMeasuredTexts()
{
    delete measuredTexts;
    measuredTexts = nullptr;
}

} // namespace

int RibbonStyle::textWidth(const QWidget *widget, const QString &text)
{
    if (!measuredTexts) {
        measuredTexts = new QHash<MeasuredText, int>;
        qAddPostRoutine(dropMeasuredTexts);
    }
    QHash<MeasuredText, int> &widths = *measuredTexts;
    // The font a widget measures with is resolved for its screen: its resolution is part of
    // the key, since equal fonts on screens of different resolution measure apart.
    const MeasuredText key{widget->font(), widget->logicalDpiY(), text};
    const auto found = widths.constFind(key);
    if (found != widths.constEnd())
        return found.value();
    const int width = widget->fontMetrics().horizontalAdvance(text);
    if (widths.size() >= kMeasuredTextLimit)
        widths.clear();
    widths.insert(key, width);
    return width;
}

QString RibbonStyle::toolTipWithShortcut(const QString &tip, const QAction *action)
{
    const QString key = action ? action->shortcut().toString(QKeySequence::NativeText) : QString();
    if (key.isEmpty() || tip.isEmpty() || tip.contains(key))
        return tip;
    return QStringLiteral("%1 (%2)").arg(tip, key);
}

QString RibbonStyle::displayText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += text.at(i);
    }
    return out;
}

void RibbonStyle::paintButtonFrame(QPainter *painter, const QRectF &rect, const RibbonColors &colors,
                                   bool hover, bool down, bool checked)
{
    if (!hover && !down && !checked)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    if (checked) {
        painter->setPen(QPen(colors.checkedBorder, 1));
        painter->setBrush(down ? RibbonStyle::mix(colors.checkedFill, colors.accent, 0.2)
                               : colors.checkedFill);
    } else {
        painter->setPen(Qt::NoPen);
        painter->setBrush(down ? colors.pressed : colors.hover);
    }
    painter->drawRoundedRect(r, 4, 4);
    if (checked && hover && !down) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(colors.hover);
        painter->drawRoundedRect(r, 4, 4);
    }
    painter->restore();
}

void RibbonStyle::paintArrowDown(QPainter *painter, const QPointF &center, const QColor &color)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(color, 1.3);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    const qreal half = arrowWidth / 2.0;
    QPainterPath path;
    path.moveTo(center.x() - half, center.y() - half / 2);
    path.lineTo(center.x(), center.y() + half / 2);
    path.lineTo(center.x() + half, center.y() - half / 2);
    painter->drawPath(path);
    painter->restore();
}

void RibbonStyle::paintLauncherGlyph(QPainter *painter, const QRectF &rect, const QColor &color)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(color, 1.1);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter->setPen(pen);
    const qreal side = std::min(rect.width(), rect.height()) - 6;
    const QRectF box(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    // Two sides of a box, open at the bottom right, with an arrow pointing into that corner.
    QPainterPath frame;
    frame.moveTo(box.left() + side * 0.45, box.top());
    frame.lineTo(box.left(), box.top());
    frame.lineTo(box.left(), box.bottom());
    frame.lineTo(box.left() + side * 0.45, box.bottom());
    frame.moveTo(box.right(), box.top() + side * 0.45);
    frame.lineTo(box.right(), box.top());
    painter->drawPath(frame);
    QPainterPath arrow;
    arrow.moveTo(box.left() + side * 0.3, box.top() + side * 0.3);
    arrow.lineTo(box.right(), box.bottom());
    arrow.moveTo(box.right() - side * 0.42, box.bottom());
    arrow.lineTo(box.right(), box.bottom());
    arrow.lineTo(box.right(), box.bottom() - side * 0.42);
    painter->drawPath(arrow);
    painter->restore();
}

void RibbonStyle::paintFocus(QPainter *painter, const QWidget *widget, const QRectF &rect,
                             const RibbonColors &colors)
{
    if (!widget->hasFocus() || !widget->window()->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(colors.accent, 1.5));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(rect.adjusted(1, 1, -1, -1), 4, 4);
    painter->restore();
}

} // namespace RibbonKit
} // namespace Orvan
