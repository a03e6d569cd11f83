#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

// The monitor arrangement, as saved beside window positions: a saved position is only worth
// restoring on the arrangement it was saved for. Each function has a form over the screens
// the application reports and one over given screen geometries.
namespace Orvan {
namespace UIUtil {

// The geometries of the application's screens, in Qt's screen order.
QList<QRect> screenGeometries();

// "sc=N" followed by ",{i=I,tl={X,Y},br={X,Y}}" per screen (inclusive bottom-right).
QString screenLayoutText();
QString screenLayoutText(const QList<QRect> &screens);

// True when some screen shows at least fraction of the rectangle's area.
bool rectMostlyOnScreen(const QRect &rect, double fraction);
bool rectMostlyOnScreen(const QRect &rect, double fraction, const QList<QRect> &screens);

// True when one screen holds the whole rectangle, edges included.
bool rectOnScreen(const QRect &rect);
bool rectOnScreen(const QRect &rect, const QList<QRect> &screens);

// The rectangle of the widget's coordinates where it shows on the screen; a widget embedded in
// a graphics scene (a title edited on the map) shows where its proxy item does in the scene's
// first view. Empty for a null widget or a scene without a view.
QRect screenRectOf(const QWidget *widget, const QRect &rect);

// Where a window of the size goes so that it stands beside the rectangle rather than over it,
// within the screen area: below it, else above it, else right of it, else left of it, lined up
// with its start and pushed back onto the screen. Without a rectangle, or room on no side, the
// window is centred on the screen area.
QPoint besideRect(const QRect &rect, const QSize &size, const QRect &screen);

// Logical dots per inch of the screen showing the widget's window, over 96; 1.0 when the
// widget, its native window or its screen is missing.
double screenScaleFactor(QWidget *widget);

} // namespace UIUtil
} // namespace Orvan
