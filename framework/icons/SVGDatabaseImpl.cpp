/*
 * Turns SVG files into recorded QPictures and hands out copies of them by name. The constructor
 * loads the splash drawing through addPicture(), which reads and parses the file, replays it into
 * a picture and passes that to insert(). The table owns what insert() receives, and both storing
 * and finding lower-case the name first. The process-wide pointer is set by Instance() and reset
 * by the destructor.
 */
#include "framework/icons/SVGDatabaseImpl.h"

#include "framework/FrameworkLogging.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace Orvan {
namespace IconDB {

SVGDatabaseImpl *SVGDatabaseImpl::s_instance = nullptr;

SVGDatabaseImpl::SVGDatabaseImpl()
{
    addPicture(QStringLiteral("SplashPicture.svg"), QStringLiteral(":/SplashPicture.svg"));
}

SVGDatabaseImpl::~SVGDatabaseImpl()
{
    qDeleteAll(m_pictures);
    if (s_instance == this)
        s_instance = nullptr;
}

SVGDatabaseImpl *SVGDatabaseImpl::Instance()
{
    if (!s_instance) {
        qCWarning(lcFramework, "SVGDatabaseImpl::Instance(): making instance (should be there already)");
        s_instance = new SVGDatabaseImpl;
    }
    return s_instance;
}

void SVGDatabaseImpl::destroyInstance()
{
    // Deleting null does nothing, and the destructor resets s_instance, so a later Instance()
    // builds a new database.
    delete s_instance;
}

void SVGDatabaseImpl::shutdown()
{
}

void SVGDatabaseImpl::addPicture(const QString &name, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCWarning(lcFramework, "SVGDatabaseImpl::addPicture() failed to open \"%s\"", qUtf8Printable(path));
        return;
    }
    const QString text = QString::fromUtf8(file.readAll());
    if (text.isEmpty()) {
        qCWarning(lcFramework, "SVGDatabaseImpl::addPicture() \"%s\" is empty", qUtf8Printable(path));
        return;
    }
    QSvgRenderer renderer;
    if (!renderer.load(text.toUtf8())) {
        qCWarning(lcFramework, "SVGDatabaseImpl::addPicture() failed to load \"%s\" into renderer",
                  qUtf8Printable(path));
        return;
    }
    auto *picture = new QPicture;
    QPainter painter(picture);
    renderer.render(&painter);
    // An invisible frame makes the picture's bounding rectangle the whole view box,
    // margins included, so that it is placed as drawn.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(renderer.viewBoxF());
    // Recording is complete only once the painter has ended, so this comes before the picture is
    // handed over.
    painter.end();
    insert(name, picture);
}

void SVGDatabaseImpl::insert(const QString &name, QPicture *picture)
{
    // A name not yet held gets a null slot, whose deletion is harmless. Storing the same pointer
    // again must not delete it, or the table would keep a dangling one.
    QPicture *&slot = m_pictures[name.toLower()];
    if (slot != picture)
        delete slot;
    slot = picture;
}

QPicture SVGDatabaseImpl::picture(const QString &name) const
{
    const QPicture *found = m_pictures.value(name.toLower());
    return found ? *found : QPicture();
}

bool SVGDatabaseImpl::contains(const QString &name) const
{
    return m_pictures.contains(name.toLower());
}

} // namespace IconDB
} // namespace Orvan
