#include "widgets/controls/ScreenLayout.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace Orvan {
namespace UIUtil {

namespace {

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

double screenScaleFactor(QWidget *widget)
{
    if (!widget)
        return 1.0;
    QWindow *window = widget->window()->windowHandle();
    if (!window || !window->screen())
        return 1.0;
    return window->screen()->logicalDotsPerInch() / 96.0;
}

} // namespace UIUtil
} // namespace Orvan
