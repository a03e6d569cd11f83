#pragma once

#include <QColor>

class QAction;
class QFontMetrics;
class QPainter;
class QPalette;
class QPointF;
class QRectF;
class QString;
class QToolButton;
class QWidget;

namespace Orvan {
namespace RibbonKit {

// The ribbon's colours, all derived from the palette of the widget being painted, so that the
// ribbon follows the light or dark palette of whatever Qt style is in use. Every part of the
// ribbon paints itself from these; nothing else decides a colour.
struct RibbonColors
{
    bool dark = false;
    QColor window;        // tab row, status bar
    QColor body;          // the panel that holds the current page
    QColor border;        // outline of the panel and of pop-ups
    QColor separator;     // lines between groups
    QColor text;
    QColor dimText;       // group captions
    QColor disabledText;
    QColor accent;        // system button, current tab, checked buttons
    QColor accentText;    // text on the accent
    QColor hover;         // fill under the mouse
    QColor pressed;       // fill of a pressed button
    QColor checkedFill;
    QColor checkedBorder;
};

// Sizes of the ribbon, all derived from the font, so that large fonts give a larger ribbon.
struct RibbonMetrics
{
    int rowHeight = 0;      // a small button, a combo box, one row of a tool-bar control
    int rowSpacing = 0;     // between the three rows of a group
    int contentHeight = 0;  // three rows: the height of a large button
    int captionHeight = 0;  // the group caption under the content
    int groupHeight = 0;    // content, caption and margins
    int tabHeight = 0;      // the tab row
    int headerHeight = 0;   // the strip above the tabs (context titles, quick-access bar)
    // The icons of large and of small buttons: 32 and 16 pixels unless the program's icon
    // size asks for others, for every ribbon of the process.
    static int largeIcon();
    static int smallIcon();
    static void setIconSizes(int large, int small);
    static constexpr int groupMargin = 4;

    static RibbonMetrics of(const QWidget *widget);
};

class RibbonStyle
{
public:
    static RibbonColors colors(const QPalette &palette);

    // The colour of a contextual page's tab and header; invalid for context 0 (no context).
    static QColor contextColor(int context, bool dark);

    // a when t is 0, b when t is 1.
    static QColor mix(const QColor &a, const QColor &b, qreal t);
    static QColor withAlpha(QColor color, qreal alpha);

    // Every ribbon button: flat until hovered, reached by Tab but not focused by a click.
    static void prepareButton(QToolButton *button);
    static bool isHovered(const QWidget *widget);

    // A caption without its mnemonic ampersands ("&&" stays one "&"): the ribbon shows its
    // letters as key tips while Alt is down, not underlined.
    static QString displayText(const QString &text);

    // A button's tip with its command's key after it, "Save (Ctrl+S)"; the tip as it is when
    // the command has no key or the tip names it already.
    static QString toolTipWithShortcut(const QString &tip, const QAction *action);

    // The width of a caption in the widget's font, as QFontMetrics::horizontalAdvance gives
    // it. Laying a ribbon out asks for the same few hundred captions thousands of times, and
    // each measure shapes the text afresh: the widths are kept per font, resolution and text.
    static int textWidth(const QWidget *widget, const QString &text);

    // A rounded button background for the given state; nothing when idle.
    static void paintButtonFrame(QPainter *painter, const QRectF &rect, const RibbonColors &colors,
                                 bool hover, bool down, bool checked);

    // A small downward chevron centred on the point.
    static void paintArrowDown(QPainter *painter, const QPointF &center, const QColor &color);
    static constexpr int arrowWidth = 7;

    // The group's dialog launcher glyph (a corner with an arrow) inside the rectangle.
    static void paintLauncherGlyph(QPainter *painter, const QRectF &rect, const QColor &color);

    // A keyboard-focus outline, drawn only while the window shows keyboard focus.
    static void paintFocus(QPainter *painter, const QWidget *widget, const QRectF &rect,
                           const RibbonColors &colors);
};

} // namespace RibbonKit
} // namespace Orvan
