/*
 * Draws the small pictures of the map's style selectors and shape lists, and gives shapes their
 * titles. Shape pictures take the longest path: shapeListIcon turns away a null shape,
 * cachedShapeListIcon looks in a cache shared by the whole process, and drawShapeListIcon paints
 * what is not there yet. The cache drops a shape's pictures when the shape signals a change or its
 * end. ideaKindOfShape decides both how a shape is titled and whether its picture gets a kind's
 * icon on top. The link, colour and line width pictures are not cached here.
 */
#include "mapview/manager/MapStyleIcons.h"

#include "core/Enums.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "framework/icons/SVGIconDatabase.h"
#include "shapes/base/Shape.h"
#include "shapes/base/SwatchPixmaps.h"

#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QObject>
#include <QPair>
#include <QPen>
#include <QPolygonF>
#include <QSet>

#include <algorithm>

namespace Orvan {
namespace MMView {

namespace {

QPixmap clearSquare(int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// An arrow head pointing at the tip, coming along the line from the back, drawn the way the
// map's links draw theirs: an open V, a notched arrow or a closed triangle.
void drawArrowHead(QPainter &painter, const QPointF &tip, const QPointF &back, double size, int style)
{
    // With the tip at (32, 16), the back at (0, 16) and size 10, base is (22, 16) and the wings
    // end 5 to either side of it, at (22, 21) and (22, 11).
    QLineF axis(tip, back);
    axis.setLength(size);
    const QPointF base = axis.p2();
    QLineF wing = axis.normalVector();
    wing.setLength(size / 2);
    const QPointF offset = wing.p2() - wing.p1();
    const QPointF left = base + offset;
    const QPointF right = base - offset;
    // The notch lies on the axis at 0.6 of the size from the tip, in the same example at (26, 16).
    // Being nearer the tip than the base is, it cuts into the back of the filled head.
    QLineF notchLine(tip, back);
    notchLine.setLength(size * 0.6);
    switch (style) {
    case Global::Enums::ArrowStyleOutline:
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(QPolygonF(QVector<QPointF>{left, tip, right}));
        break;
    case Global::Enums::ArrowStyleFilled:
        painter.setBrush(Qt::black);
        painter.drawPolygon(QPolygonF(QVector<QPointF>{left, tip, right, notchLine.p2()}));
        break;
    case Global::Enums::ArrowStyleTriangle:
        painter.setBrush(Qt::black);
        painter.drawPolygon(QPolygonF(QVector<QPointF>{left, tip, right}));
        break;
    default:
        break;
    }
}

// The titles are only marked for translation here; shapeTitle translates them on request, so the
// language in use at that moment counts. The context string there must equal the one in the table,
// or no translation is found.
struct BuiltInShapeTitle
{
    const char *name;
    const char *title;
};

// The built-in outlines, by the names the shapes factory registers them under.
const BuiltInShapeTitle kBuiltInShapeTitles[] = {
    {"bubble", QT_TRANSLATE_NOOP("Orvan::MMView::MindmapViewManager", "Bubble")},
    {"ellipsoid", QT_TRANSLATE_NOOP("Orvan::MMView::MindmapViewManager", "Ellipsoid")},
    {"circle", QT_TRANSLATE_NOOP("Orvan::MMView::MindmapViewManager", "Circle")},
    {"ellipse", QT_TRANSLATE_NOOP("Orvan::MMView::MindmapViewManager", "Ellipse")},
    {"rectangle", QT_TRANSLATE_NOOP("Orvan::MMView::MindmapViewManager", "Rectangle")},
    {"square", QT_TRANSLATE_NOOP("Orvan::MMView::MindmapViewManager", "Square")},
    {"text", QT_TRANSLATE_NOOP("Orvan::MMView::MindmapViewManager", "Text Only")},
    {"image", QT_TRANSLATE_NOOP("Orvan::MMView::MindmapViewManager", "Image")},
    {"imagedummy", QT_TRANSLATE_NOOP("Orvan::MMView::MindmapViewManager", "Image")},
    {"roundedrectangle", QT_TRANSLATE_NOOP("Orvan::MMView::MindmapViewManager", "Rounded Rectangle")},
    {"roundedsquare", QT_TRANSLATE_NOOP("Orvan::MMView::MindmapViewManager", "Rounded Square")},
    {"roundedsquaregradient", QT_TRANSLATE_NOOP("Orvan::MMView::MindmapViewManager", "Shaded Rounded Square")},
    {"diamond", QT_TRANSLATE_NOOP("Orvan::MMView::MindmapViewManager", "Diamond")},
    {"star", QT_TRANSLATE_NOOP("Orvan::MMView::MindmapViewManager", "Star")},
    {"hexagon", QT_TRANSLATE_NOOP("Orvan::MMView::MindmapViewManager", "Hexagon")},
    {"parallelogram", QT_TRANSLATE_NOOP("Orvan::MMView::MindmapViewManager", "Parallelogram")},
};

} // namespace

// Matches by name alone: a shape stands for a kind when its name equals the kind's icon name. The
// first match in the order of allTypes() wins.
int ideaKindOfShape(const ShapeLib::Shape *shape)
{
    if (!shape)
        return -1;
    const QString name = shape->name();
    namespace Kinds = Document::IdeaNodeTypes;
    // The plain image and text shapes are outlines of their own, not pictures of a kind.
    for (int kind : Kinds::allTypes()) {
        if (kind == Kinds::Text || kind == Kinds::Image)
            continue;
        const char *picture = Kinds::iconName(kind);
        if (picture && name == QLatin1String(picture))
            return kind;
    }
    return -1;
}

QString shapeTitle(const ShapeLib::Shape *shape)
{
    if (!shape)
        return QString();
    // The kind is asked first, so a name known both as a kind's icon and as a built-in outline
    // gets the kind's title.
    const int kind = ideaKindOfShape(shape);
    if (kind >= 0)
        return Document::IdeaNodeTypes::displayName(kind);
    const QString name = shape->name();
    for (const BuiltInShapeTitle &row : kBuiltInShapeTitles) {
        if (name == QLatin1String(row.name))
            return QCoreApplication::translate("Orvan::MMView::MindmapViewManager", row.title);
    }
    return name;
}

namespace {

QPixmap drawShapeListIcon(const ShapeLib::Shape *shape, int side);

// The shape lists' pictures, drawn once per shape and size: every window's ribbon fills its
// shape lists again each time a map view comes into use, from the same shapes. A shape that
// changes or goes takes its pictures with it; a new icon set draws them all anew.
using PictureKey = QPair<QPair<const ShapeLib::Shape *, int>, const void *>;

struct ShapePictures
{
    // Null pictures are kept as well, so a shape that draws nothing is not drawn and scanned again
    // at each request.
    QHash<PictureKey, QPixmap> pictures;
    // The shapes whose change or end is watched, each once.
    QSet<const ShapeLib::Shape *> watched;
};

ShapePictures &shapePictures()
{
    static ShapePictures cache;
    // A static initialiser runs once, so the post routine is registered a single time, at the
    // first use of the cache. The cache object itself outlives the application object, which
    // pixmaps need.
    static const bool cleared = [] {
        // The pictures go with the application, not after it.
        qAddPostRoutine([] { shapePictures().pictures.clear(); });
        return true;
    }();
    Q_UNUSED(cleared)
    return cache;
}

// Walks the whole cache, because the shape is only one part of the key: it may have pictures for
// several sides and icon databases.
void forgetPicturesOf(const ShapeLib::Shape *shape)
{
    QHash<PictureKey, QPixmap> &pictures = shapePictures().pictures;
    for (auto it = pictures.begin(); it != pictures.end();) {
        if (it.key().first.first == shape)
            it = pictures.erase(it);
        else
            ++it;
    }
}

QPixmap cachedShapeListIcon(const ShapeLib::Shape *shape, int side)
{
    ShapePictures &cache = shapePictures();
    const PictureKey key(qMakePair(shape, side), IconDB::SVGIconDatabase::instance());
    const auto found = cache.pictures.constFind(key);
    if (found != cache.pictures.constEnd())
        return found.value();
    // The connections below name no receiver and last as long as the shape. Without this test a
    // second size of the same shape would connect them again.
    if (!cache.watched.contains(shape)) {
        cache.watched.insert(shape);
        auto *sender = const_cast<ShapeLib::Shape *>(shape);
        // At this signal the shape is already partly destroyed, so the pointer serves as a key and
        // must not be followed. It has to leave the watched set because a later shape may get the
        // same address and needs connections of its own.
        QObject::connect(sender, &QObject::destroyed, [shape]() {
            shapePictures().watched.remove(shape);
            forgetPicturesOf(shape);
        });
        QObject::connect(sender, &ShapeLib::Shape::changed, [shape]() { forgetPicturesOf(shape); });
    }
    const QPixmap picture = drawShapeListIcon(shape, side);
    cache.pictures.insert(key, picture);
    return picture;
}

} // namespace

QPixmap shapeListIcon(const ShapeLib::Shape *shape, int side)
{
    if (!shape)
        return QPixmap();
    return cachedShapeListIcon(shape, side);
}

namespace {

QPixmap drawShapeListIcon(const ShapeLib::Shape *shape, int side)
{
    QPixmap pixmap = ShapeLib::shapeIconPixmap(side, shape, QColor(Qt::darkGray));
    const QImage image = pixmap.toImage();
    bool draws = false;
    for (int y = 0; y < image.height() && !draws; ++y) {
        for (int x = 0; x < image.width() && !draws; ++x)
            draws = qAlpha(image.pixel(x, y)) != 0;
    }
    if (!draws)
        return QPixmap();
    const int kind = ideaKindOfShape(shape);
    if (kind < 0)
        return pixmap;
    // The kind's icon on a light disc, so it reads on the picture's colour.
    const int mark = std::max(8, side * 11 / 20);
    QPixmap icon;
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    const char *name = Document::IdeaNodeTypes::iconName(kind);
    if (icons && name && icons->hasIcon(QLatin1String(name)))
        icon = icons->pixmap(QLatin1String(name), mark);
    // Steps in when there is no icon database, when it lacks the kind's icon, or when it returned
    // a null pixmap.
    if (icon.isNull())
        icon = Document::IdeaNodeTypes::icon(kind, mark);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Disc and icon share the centre of the picture. For a side of 32, mark is 32 * 11 / 20 = 17
    // in whole numbers, so the disc is 23.8 wide and starts at 4.1, and the icon starts at 7.5.
    // Below a side of 15 the minimum of 8 sets the mark.
    const QRectF disc(side / 2.0 - mark * 0.7, side / 2.0 - mark * 0.7, mark * 1.4, mark * 1.4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 225));
    painter.drawEllipse(disc);
    painter.drawPixmap(QRectF(side / 2.0 - mark / 2.0, side / 2.0 - mark / 2.0, mark, mark), icon,
                       QRectF(icon.rect()));
    return pixmap;
}

} // namespace

int selectorIconSide()
{
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    return icons ? icons->iconSize() : 32;
}

QPixmap colorSwatchIcon(int side, const QColor &colour, int heightDivisor)
{
    return ShapeLib::colorBarPixmap(side, colour, heightDivisor);
}

QPixmap linkStyleIcon(int side, int direction, int arrowStyle)
{
    QPixmap pixmap = clearSquare(side);
    if (direction < 0 || arrowStyle < 0)
        return pixmap;
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QBrush(Qt::black), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // Whole number division: a side of 33 puts the line at 16 and, below, gives heads of size 11.
    const QPointF left(0, side / 2);
    const QPointF right(side, side / 2);
    painter.drawLine(left, right);
    const double size = side / 3;
    if (direction == Global::Enums::DirectionLeftToRight || direction == Global::Enums::DirectionBothWays)
        drawArrowHead(painter, right, left, size, arrowStyle);
    if (direction == Global::Enums::DirectionRightToLeft || direction == Global::Enums::DirectionBothWays)
        drawArrowHead(painter, left, right, size, arrowStyle);
    return pixmap;
}

QPixmap lineWidthIcon(int side, int width)
{
    return ShapeLib::lineWidthPixmap(side, width);
}

} // namespace MMView
} // namespace Orvan
