/*
 * Describes the monitor arrangement as text, tests rectangles against the screens, and converts or
 * chooses positions in global screen coordinates. The overloads without a screen list pass
 * screenGeometries() to the ones that take a list, so the logic sits in the latter and depends
 * only on their arguments. Nothing is cached: the screens are read again on each such call.
 */
#include "widgets/controls/ScreenLayout.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QPolygonF>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace Orvan {
namespace UIUtil {

namespace {

// Multiplies in 64 bits, since a product such as 65536 by 65536 does not fit in an int. The empty
// test comes first because two negative sides, such as -2 by -3, would otherwise give a positive
// area.
qint64 screenLayoutArea(const QRect &rect)
{
    if (rect.isEmpty())
        return 0;
    return qint64(rect.width()) * qint64(rect.height());
}

} // namespace

QList<QRect> screenGeometries()
{
    QList<QRect> result;
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (QScreen *screen : screens)
        result.append(screen->geometry());
    return result;
}

QString screenLayoutText()
{
    return screenLayoutText(screenGeometries());
}

// One 1920 by 1080 screen at the origin gives sc=1,{i=0,tl={0,0},br={1919,1079}}, as
// QRect::right() is left + width - 1. The text depends on the order of the list, so the same
// screens in another order give another text.
QString screenLayoutText(const QList<QRect> &screens)
{
    QString text = QStringLiteral("sc=%1").arg(screens.size());
    for (int i = 0; i < screens.size(); ++i) {
        const QRect &g = screens.at(i);
        text += QStringLiteral(",{i=%1,tl={%2,%3},br={%4,%5}}")
                    .arg(i)
                    .arg(g.left())
                    .arg(g.top())
                    .arg(g.right())
                    .arg(g.bottom());
    }
    return text;
}

bool rectMostlyOnScreen(const QRect &rect, double fraction)
{
    return rectMostlyOnScreen(rect, fraction, screenGeometries());
}

bool rectMostlyOnScreen(const QRect &rect, double fraction, const QList<QRect> &screens)
{
    // Shares on different screens are not added up: a 100 by 100 rectangle at fraction 0.6 needs
    // 6000 pixels on one screen, so a rectangle split evenly between two, 5000 on each, fails. An
    // empty rectangle needs 0 and passes as soon as there is a screen.
    const double needed = fraction * double(screenLayoutArea(rect));
    for (const QRect &screen : screens) {
        if (double(screenLayoutArea(screen.intersected(rect))) >= needed)
            return true;
    }
    return false;
}

bool rectOnScreen(const QRect &rect)
{
    return rectOnScreen(rect, screenGeometries());
}

bool rectOnScreen(const QRect &rect, const QList<QRect> &screens)
{
    for (const QRect &screen : screens) {
        if (screen.contains(rect))
            return true;
    }
    return false;
}

QRect screenRectOf(const QWidget *widget, const QRect &rect)
{
    if (!widget)
        return QRect();
    const QWidget *top = widget->window();
    QGraphicsProxyWidget *proxy = top->graphicsProxyWidget();
    if (!proxy)
        return QRect(widget->mapToGlobal(rect.topLeft()), rect.size());
    const QGraphicsScene *scene = proxy->scene();
    if (!scene || scene->views().isEmpty())
        return QRect();
    const QGraphicsView *view = scene->views().constFirst();
    // Maps from the widget to its top-level widget, through the proxy into the scene, and from
    // there into the view's viewport. A rotated item arrives as a slanted polygon, hence the
    // bounding rectangle.
    const QRectF inTop(QPointF(widget->mapTo(top, rect.topLeft())), QSizeF(rect.size()));
    const QRect inView = view->mapFromScene(proxy->mapToScene(inTop)).boundingRect();
    return QRect(view->viewport()->mapToGlobal(inView.topLeft()), inView.size());
}

QPoint besideRect(const QRect &rect, const QSize &size, const QRect &screen)
{
    constexpr int gap = 8;
    // For a window larger than the screen the upper limit is raised to the screen's start, which
    // keeps the limits of qBound() in order and the window's top-left corner on the screen. On a
    // screen from 0 to 1919 with a width of 400, x = 1700 becomes 1520.
    const auto keptOn = [&screen, &size](int x, int y) {
        return QPoint(qBound(screen.left(), x, qMax(screen.left(), screen.right() + 1 - size.width())),
                      qBound(screen.top(), y, qMax(screen.top(), screen.bottom() + 1 - size.height())));
    };
    if (!rect.isEmpty()) {
        // bottom() is the last row inside the rectangle, so the window starts at bottom + 1 + gap:
        // a rectangle ending at row 199 puts it at 208, with rows 200 to 207 left free.
        if (rect.bottom() + gap + size.height() <= screen.bottom() + 1)
            return keptOn(rect.left(), rect.bottom() + 1 + gap);
        if (rect.top() - gap - size.height() >= screen.top())
            return keptOn(rect.left(), rect.top() - gap - size.height());
        if (rect.right() + gap + size.width() <= screen.right() + 1)
            return keptOn(rect.right() + 1 + gap, rect.top());
        if (rect.left() - gap - size.width() >= screen.left())
            return keptOn(rect.left() - gap - size.width(), rect.top());
    }
    return keptOn(screen.center().x() - size.width() / 2, screen.center().y() - size.height() / 2);
}

double screenScaleFactor(QWidget *widget)
{
    if (!widget)
        return 1.0;
    // windowHandle() is null until the native window has been created, so a call before that gives
    // 1.0. A screen of 144 dots per inch gives 1.5.
    QWindow *window = widget->window()->windowHandle();
    if (!window || !window->screen())
        return 1.0;
    return window->screen()->logicalDotsPerInch() / 96.0;
}

} // namespace UIUtil
} // namespace Orvan
