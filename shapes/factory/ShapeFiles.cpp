// The shape files of the shapes folder: ".shape" polygons and ".svg"/".svgx" pictures.
#include "shapes/factory/ShapesFactory.h"

#include "core/Vec2DList.h"
#include "richtext/image/SvgxPictures.h"
#include "shapes/ShapesLogging.h"
#include "shapes/base/Connections.h"
#include "shapes/outlines/ShapePolygon.h"
#include "shapes/pictures/ShapePicture.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QXmlStreamReader>

namespace Orvan {
namespace ShapeLib {

namespace {

// A longer file is cut at this many lines. The cut text usually ends inside an open element, so
// readablePicture() rejects it instead of a partial picture being shown.
constexpr int PictureLineLimit = 100000;

// The file's text lines as UTF-8, at most the limit, joined with "\n".
QString readPictureLines(const QString &path)
{
    // A file that cannot be opened gives an empty text, which readablePicture() then reports as
    // XML that ends too early.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QTextStream stream(&file);
    // Must come before the first read: without it QTextStream in Qt 5 decodes by the system
    // locale.
    stream.setCodec("UTF-8");
    QStringList lines;
    while (!stream.atEnd() && lines.size() < PictureLineLimit)
        lines.append(stream.readLine());
    return lines.join(QLatin1Char('\n'));
}

// Whether the text is well-formed XML; reports where it is not, with the file's name.
bool readablePicture(const QString &text, const QString &path)
{
    QXmlStreamReader reader(text);
    // The reader finds an error only when it reaches it, so every token is pulled although none is
    // used.
    while (!reader.atEnd())
        reader.readNext();
    if (!reader.hasError())
        return true;
    qCWarning(lcShapes, "%s", qPrintable(QStringLiteral("%1: %2, line %3, column %4")
                                             .arg(QFileInfo(path).fileName(), reader.errorString())
                                             .arg(reader.lineNumber())
                                             .arg(reader.columnNumber())));
    return false;
}

// Reads "x,y" pairs parted by spaces: "0,0.5 0.5,0" gives two points. A piece without exactly two
// numbers is skipped and the rest is kept, so "1,2,3" adds nothing, and "0, 0.5" is lost whole
// because the space splits it into two single numbers.
UIUtil::Vec2DList polygonPoints(const QString &text)
{
    UIUtil::Vec2DList points;
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QStringList numbers = part.split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (numbers.size() != 2)
            continue;
        bool xOk = false;
        bool yOk = false;
        const double x = numbers.at(0).toDouble(&xOk);
        const double y = numbers.at(1).toDouble(&yOk);
        if (xOk && yOk)
            points.append(UIUtil::Vec2D(x, y));
    }
    return points;
}

} // namespace

Shape *ShapesFactory::loadShapeFile(const QString &path) const
{
    const QFileInfo info(path);
    if (!info.exists())
        return nullptr;
    // Lower-cased so that a file ending in ".SVG" is read like one ending in ".svg".
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("svg"))
        return loadSvgShape(path);
    if (suffix == QLatin1String("svgx"))
        return loadSvgxShape(path);
    if (suffix == QLatin1String("shape"))
        return readShapeFile(path);
    return nullptr;
}

ShapePolygon *ShapesFactory::readShapeFile(const QString &path, const QByteArray &bytes) const
{
    QByteArray data = bytes;
    // Only a null array means "read the file"; an empty but non-null one goes to the parser and
    // fails there. With bytes given, the path serves just for the message.
    if (data.isNull()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return nullptr;
        data = file.readAll();
    }
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(data, &message, &line, &column)) {
        qCWarning(lcShapes, "%s", qPrintable(QStringLiteral("%1: %2, line %3, column %4")
                                                 .arg(QFileInfo(path).fileName(), message)
                                                 .arg(line)
                                                 .arg(column)));
        return nullptr;
    }
    // The document is parsed without namespace processing, so the tag must be spelled with its
    // "svg:" prefix. Only the first such polygon counts.
    const QDomElement outline = document.elementsByTagName(QStringLiteral("svg:polygon")).item(0).toElement();
    if (outline.isNull())
        return nullptr;
    const QDomNodeList names = document.elementsByTagName(QStringLiteral("name"));
    const QString name = names.isEmpty() ? QString() : names.item(0).toElement().text();

    UIUtil::Vec2DList connections;
    const QDomNodeList points = document.elementsByTagName(QStringLiteral("point"));
    for (int i = 0; i < points.count(); ++i) {
        const QDomElement point = points.item(i).toElement();
        // A missing or unreadable coordinate becomes 0, and the point is still added.
        connections.append(UIUtil::Vec2D(point.attribute(QStringLiteral("x")).toDouble(),
                                         point.attribute(QStringLiteral("y")).toDouble()));
    }
    UIUtil::Vec2DList corners = polygonPoints(outline.attribute(QStringLiteral("points")));
    // Corners and connection points are normalised in separate calls, each list without regard to
    // the other.
    corners.normalizeToUnitBox();
    connections.normalizeToUnitBox();

    // Created after the last early return, so a file that fails leaves no object behind. The
    // caller owns the result.
    auto *polygon = new ShapePolygon;
    polygon->setName(name);
    polygon->setPoints(corners);
    polygon->setConnections(Connections(connections));
    return polygon;
}

// Checks the text before creating anything, then names the picture after its file without the last
// suffix: "my.star.svg" becomes "my.star". loadShapesFolder() uses that name as the registry key.
ShapePicture *ShapesFactory::pictureFromText(const QString &text, const QString &path) const
{
    if (!readablePicture(text, path))
        return nullptr;
    const QString base = QFileInfo(path).completeBaseName();
    auto *picture = new ShapePicture;
    picture->setSvg(text, true);
    picture->setLongName(base);
    picture->setDisplayName(base);
    picture->setName(base);
    return picture;
}

ShapePicture *ShapesFactory::loadSvgShape(const QString &path) const
{
    if (!QFileInfo::exists(path))
        return nullptr;
    return pictureFromText(readPictureLines(path), path);
}

ShapePicture *ShapesFactory::loadSvgxShape(const QString &path) const
{
    if (!QFileInfo::exists(path))
        return nullptr;
    const QByteArray svg = UIUtil::readSvgxFile(path);
    if (svg.isEmpty()) {
        qCWarning(lcShapes, "%s: not an SVGX picture", qPrintable(QFileInfo(path).fileName()));
        return nullptr;
    }
    return pictureFromText(QString::fromUtf8(svg), path);
}

// Does not run the XML check of pictureFromText(), so it returns a picture for whatever bytes it
// gets, never null. The caller owns it.
ShapePicture *ShapesFactory::createPictureFromSvg(const QByteArray &svg, const QString &name) const
{
    auto *picture = new ShapePicture;
    picture->setSvg(QString::fromUtf8(svg), true);
    picture->setLongName(name);
    picture->setDisplayName(name);
    picture->setName(name);
    return picture;
}

} // namespace ShapeLib
} // namespace Orvan
