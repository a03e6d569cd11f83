#pragma once

#include <QList>
#include <QRect>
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

// Logical dots per inch of the screen showing the widget's window, over 96; 1.0 when the
// widget, its native window or its screen is missing.
double screenScaleFactor(QWidget *widget);

} // namespace UIUtil
} // namespace Orvan
