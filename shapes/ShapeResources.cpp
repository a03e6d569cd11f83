/*
 * Finds built-in SVG pictures by name in the program's Qt resources; reading a picture's text
 * registers the resources first, while asking for its path only builds a string.
 */
#include "shapes/ShapeResources.h"

#include <QFile>

// Q_INIT_RESOURCE must be used outside any namespace.
static void shapesInitResource()
{
    Q_INIT_RESOURCE(shapes);
}

namespace Orvan {
namespace ShapeLib {

void initShapeResources()
{
    // The initialiser of a local static runs once, even when several threads call this.
    static const bool done = [] {
        shapesInitResource();
        return true;
    }();
    Q_UNUSED(done)
}

QString builtInPicturePath(const QString &name)
{
    return QStringLiteral(":/shapes/%1.svg").arg(name);
}

QString builtInPictureText(const QString &name)
{
    initShapeResources();
    QFile file(builtInPicturePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace ShapeLib
} // namespace Orvan
