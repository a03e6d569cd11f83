/*
 * Keeps a table from names to shapes and hands out either the registered objects or clones of
 * them. The constructor fills it in a fixed order: built-ins, folder files, then idea-kind
 * pictures. A later registration under the same key takes over the entry, so a folder file can
 * replace a built-in. Scanning lookups walk the key order instead of the hash, which makes their
 * results repeatable. Entries are weak pointers, so a shape deleted elsewhere reads as null and is
 * passed over. Shapes also turn into string lists and back, with a class table for classes that
 * have no live registered shape.
 */
#include "shapes/factory/ShapesFactory.h"

#include "core/Vec2DList.h"
#include "shapes/ShapeResources.h"
#include "shapes/ShapesLogging.h"
#include "shapes/base/Shape.h"
#include "shapes/outlines/ShapeBox.h"
#include "shapes/outlines/ShapeEllipse.h"
#include "shapes/outlines/ShapeOverlaidPolygonSurfaces.h"
#include "shapes/outlines/ShapePolygon.h"
#include "shapes/outlines/ShapeRounded.h"
#include "shapes/outlines/ShapeText.h"
#include "shapes/pictures/ShapeImage.h"
#include "shapes/pictures/ShapePicture.h"

#include <QDir>
#include <QSet>

#include <exception>

namespace Orvan {
namespace ShapeLib {

ShapesFactory *ShapesFactory::s_instance = nullptr;

namespace {

// The pictures that stand for the special idea kinds, registered under these keywords.
const char *const IdeaKindKeywords[] = {"toc", "bibref", "bib", "listofimagerefs", "table", "listoftablerefs",
                                        "hyperlink"};

using ShapeMaker = Shape *(*)();

// Pairs a class-name text with the function that makes an object of that class.
struct ShapeClass
{
    const char *typeName;
    ShapeMaker make;
};

// C++ gives no address for a constructor, so each class gets a small function of the same
// signature that the table can point to.
template <typename T>
Shape *makeShapeOf()
{
    return new T;
}

// Every shape class by its class-name text, so that every shape survives its text form.
const ShapeClass ShapeClasses[] = {
    {"ShapeImage", &makeShapeOf<ShapeImage>},
    {"ShapeImageDummy", &makeShapeOf<ShapeImageDummy>},
    {"ShapeEllipse", &makeShapeOf<ShapeEllipse>},
    {"ShapeCircle", &makeShapeOf<ShapeCircle>},
    {"ShapeBubble", &makeShapeOf<ShapeBubble>},
    {"ShapeBox", &makeShapeOf<ShapeBox>},
    {"ShapeRectangle", &makeShapeOf<ShapeRectangle>},
    {"ShapeSquare", &makeShapeOf<ShapeSquare>},
    {"ShapeCube", &makeShapeOf<ShapeCube>},
    {"ShapeEllipsoid", &makeShapeOf<ShapeEllipsoid>},
    {"ShapePicture", &makeShapeOf<ShapePicture>},
    {"ShapeOverlaidPolygonSurfaces", &makeShapeOf<ShapeOverlaidPolygonSurfaces>},
    {"ShapePolygon", &makeShapeOf<ShapePolygon>},
    {"ShapePolySurface", &makeShapeOf<ShapePolySurface>},
    {"ShapeRoundedSquare", &makeShapeOf<ShapeRoundedSquare>},
    {"ShapeRoundedRectangle", &makeShapeOf<ShapeRoundedRect>},
    {"ShapeRoundedBox", &makeShapeOf<ShapeRoundedBox>},
    {"ShapeRoundedCube", &makeShapeOf<ShapeRoundedCube>},
    {"ShapeRoundedSquareGradient", &makeShapeOf<ShapeRoundedSquareGradient>},
    {"ShapeText", &makeShapeOf<ShapeText>},
};

// The coordinates are passed on as written, without the normalising step of readShapeFile(), so
// the literals must already lie between -0.5 and 0.5.
ShapePolygon *builtInPolygon(const QString &name, const QString &points)
{
    auto *polygon = new ShapePolygon;
    polygon->setName(name);
    polygon->setPoints(UIUtil::Vec2DList(points));
    return polygon;
}

} // namespace

ShapesFactory::ShapesFactory(const QString &shapesFolder)
    : m_shapesFolder(shapesFolder)
{
    // The resources come first because the later steps load built-in pictures.
    initShapeResources();
    registerBuiltIns();
    loadShapesFolder();
    // Runs last so that it reaches every registered shape; with the initial -1 it leaves them as
    // they are.
    setDefaultTitleLocation(m_defaultTitleLocation);
}

// Registered shapes have no other owner; the ones still alive go with the registry.
ShapesFactory::~ShapesFactory()
{
    // A set, because one shape can stand under two keys: passing a registered shape to addShape()
    // again renames it and adds a second entry. It must still be deleted once.
    QSet<Shape *> alive;
    for (const QPointer<Shape> &shape : qAsConst(m_shapes)) {
        if (shape)
            alive.insert(shape.data());
    }
    qDeleteAll(alive);
    if (s_instance == this)
        s_instance = nullptr;
}

ShapesFactory *ShapesFactory::instance(const QString &shapesFolder)
{
    // The pointer is set only after the constructor returns, so nothing the constructor runs may
    // call instance(); it would start building another registry.
    if (!s_instance)
        s_instance = new ShapesFactory(shapesFolder);
    return s_instance;
}

ShapesFactory *ShapesFactory::createInstance(const QString &shapesFolder)
{
    return instance(shapesFolder);
}

// Nothing is released here; the shapes go in the destructor.
void ShapesFactory::shutdown()
{
}

// The keys are what createShape() is asked for; createDefaultShape() depends on "circle".
void ShapesFactory::registerBuiltIns()
{
    registerShape(QStringLiteral("bubble"), new ShapeBubble);
    registerShape(QStringLiteral("ellipsoid"), new ShapeEllipsoid);
    registerShape(QStringLiteral("circle"), new ShapeCircle);
    registerShape(QStringLiteral("ellipse"), new ShapeEllipse);
    registerShape(QStringLiteral("rectangle"), new ShapeRectangle);
    registerShape(QStringLiteral("square"), new ShapeSquare);
    registerShape(QStringLiteral("text"), new ShapeText);
    // The placeholder shows its built-in picture of an image (set by its constructor).
    registerShape(QStringLiteral("image"), new ShapeImageDummy);
    registerShape(QStringLiteral("roundedrectangle"), new ShapeRoundedRect);
    registerShape(QStringLiteral("roundedsquare"), new ShapeRoundedSquare);
    registerShape(QStringLiteral("roundedsquaregradient"), new ShapeRoundedSquareGradient);
    registerShape(QStringLiteral("diamond"),
                  builtInPolygon(QStringLiteral("diamond"), QStringLiteral("0,0.5 0.5,0 0,-0.5 -0.5,0")));
    registerShape(QStringLiteral("star"),
                  builtInPolygon(QStringLiteral("star"),
                                 QStringLiteral("0,-0.5 0.12,-0.12 0.5,0 0.12,0.12 0,0.5 0,0.5 -0.12,0.12 -0.5,0 "
                                                "-0.12,-0.12 0,-0.5")));
    // Mind maps of other programs draw ideas in these two as well.
    registerShape(QStringLiteral("hexagon"),
                  builtInPolygon(QStringLiteral("hexagon"),
                                 QStringLiteral("-0.25,-0.5 0.25,-0.5 0.5,0 0.25,0.5 -0.25,0.5 -0.5,0")));
    registerShape(QStringLiteral("parallelogram"),
                  builtInPolygon(QStringLiteral("parallelogram"),
                                 QStringLiteral("-0.25,-0.5 0.5,-0.5 0.25,0.5 -0.5,0.5")));
}

// Returns how many files were loaded, idea-kind pictures included. An empty folder path skips only
// the folder part.
int ShapesFactory::loadShapesFolder()
{
    int count = 0;
    if (!m_shapesFolder.isEmpty()) {
        const QDir folder(m_shapesFolder);
        // Sorted by name without regard to case, so the registry order does not depend on the file
        // system.
        const QStringList entries =
            folder.entryList({QStringLiteral("*.shape"), QStringLiteral("*.svg"), QStringLiteral("*.svgx")},
                             QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
        for (const QString &entry : entries) {
            Shape *loaded = nullptr;
            // An exception costs only the file that raised it: loaded stays null and the loop goes
            // on.
            try {
                loaded = loadShapeFile(m_shapesFolder + QDir::separator() + entry);
            } catch (const std::exception &error) {
                qCWarning(lcShapes, "%s: %s", qPrintable(entry), error.what());
            } catch (...) {
                qCWarning(lcShapes, "%s: the shape cannot be read", qPrintable(entry));
            }
            if (!loaded)
                continue;
            registerShape(loaded->name(), loaded);
            ++count;
        }
    }
    // Registered after the folder, so the picture for "table" takes the key over from a folder
    // shape of that name.
    for (const char *keyword : IdeaKindKeywords) {
        const QString key = QString::fromLatin1(keyword);
        if (Shape *picture = loadShapeFile(builtInPicturePath(key))) {
            registerShape(key, picture);
            ++count;
        }
    }
    return count;
}

// A repeated key gets the new shape but keeps its old place in the order: a "star" from the folder
// is listed where the built-in star was. Registering hands the shape to the registry, whose
// destructor deletes it.
void ShapesFactory::registerShape(const QString &key, Shape *shape)
{
    if (!m_shapes.contains(key))
        m_order.append(key);
    m_shapes.insert(key, shape);
}

// The name must match exactly, case included. An unknown name and a deleted shape both give null,
// and the registry keeps ownership of the result.
Shape *ShapesFactory::shape(const QString &name) const
{
    return m_shapes.value(name).data();
}

Shape *ShapesFactory::shapeById(const QUuid &id) const
{
    for (const QString &key : m_order) {
        Shape *candidate = m_shapes.value(key).data();
        if (candidate && candidate->id() == id)
            return candidate;
    }
    return nullptr;
}

Shape *ShapesFactory::createShape(const QString &name) const
{
    if (Shape *registered = shape(name))
        return registered->clone();
    Shape *byClass = nullptr;
    // No break, so the last live shape of the class wins, whereas createShapeFromStringList()
    // takes the first. With just the built-ins, "shapepolygon" gives the parallelogram. Only the
    // class name is lower-cased, so a name with capitals finds nothing here.
    for (const QString &key : m_order) {
        Shape *candidate = m_shapes.value(key).data();
        if (candidate && candidate->typeName().toLower() == name)
            byClass = candidate;
    }
    return byClass ? byClass->clone() : nullptr;
}

// Null once the shape registered as "circle" has been deleted.
Shape *ShapesFactory::createDefaultShape() const
{
    return createShape(QStringLiteral("circle"));
}

// The text must match exactly, case included. The object is fresh, with no registered shape's
// settings, and belongs to the caller.
Shape *ShapesFactory::newShapeOfClass(const QString &typeName)
{
    for (const ShapeClass &shapeClass : ShapeClasses) {
        if (typeName == QLatin1String(shapeClass.typeName))
            return shapeClass.make();
    }
    return nullptr;
}

QStringList ShapesFactory::shapeClassNames()
{
    QStringList names;
    for (const ShapeClass &shapeClass : ShapeClasses)
        names.append(QString::fromLatin1(shapeClass.typeName));
    return names;
}

// Reads the layout shapeToStringList() writes: the class name, then the attributes. A live
// registered shape of the class is cloned in preference to making a bare one.
Shape *ShapesFactory::createShapeFromStringList(const QStringList &list) const
{
    if (list.isEmpty())
        return nullptr;
    const QString &typeName = list.first();
    Shape *made = nullptr;
    for (const QString &key : m_order) {
        Shape *candidate = m_shapes.value(key).data();
        if (candidate && candidate->typeName() == typeName) {
            made = candidate->clone();
            break;
        }
    }
    if (!made)
        made = newShapeOfClass(typeName);
    // Clones take the list too, or a stored star would come back as the registered diamond.
    if (made)
        made->setAttributes(list.mid(1));
    return made;
}

// Null gives an empty list, which createShapeFromStringList() turns back into null.
QStringList ShapesFactory::shapeToStringList(const Shape *shape)
{
    if (!shape)
        return QStringList();
    return QStringList(shape->typeName()) + shape->attributes();
}

void ShapesFactory::addShape(Shape *shape)
{
    if (!shape)
        return;
    const QString base = shape->name();
    // Counting starts from the original name, so with "star" and "star (1)" taken the result is
    // "star (2)", not "star (1) (1)". A key whose shape has been deleted counts as free.
    for (int counter = 1; m_shapes.value(shape->name()); ++counter)
        shape->setName(QStringLiteral("%1 (%2)").arg(base).arg(counter));
    registerShape(shape->name(), shape);
}

QList<Shape *> ShapesFactory::listedShapes() const
{
    QList<Shape *> listed;
    for (const QString &key : m_order) {
        Shape *candidate = m_shapes.value(key).data();
        if (candidate && candidate->isListed())
            listed.append(candidate);
    }
    return listed;
}

QList<Shape *> ShapesFactory::allShapes() const
{
    QList<Shape *> all;
    for (const QString &key : m_order) {
        if (Shape *candidate = m_shapes.value(key).data())
            all.append(candidate);
    }
    return all;
}

// Keys stay in the order list after their shape is deleted, so they are filtered here.
QStringList ShapesFactory::keys() const
{
    QStringList live;
    for (const QString &key : m_order) {
        if (m_shapes.value(key))
            live.append(key);
    }
    return live;
}

// Changes the shapes registered now; registerShape() does not apply the value to later ones, and
// clones already handed out keep theirs. -1 is stored but changes no shape.
void ShapesFactory::setDefaultTitleLocation(int location)
{
    m_defaultTitleLocation = location;
    if (location == -1)
        return;
    for (const QPointer<Shape> &shape : qAsConst(m_shapes)) {
        if (shape)
            shape->setTitleLocation(location);
    }
}

// This and the lookups below create the registry if there is none, with an empty folder. Calling
// one before createInstance() therefore leaves the folder's shapes out, since createInstance()
// then returns the existing registry.
Shape *shapeByName(const QString &name)
{
    return ShapesFactory::instance()->shape(name);
}

Shape *shapeById(const QUuid &id)
{
    return ShapesFactory::instance()->shapeById(id);
}

QList<Shape *> listedShapes()
{
    return ShapesFactory::instance()->listedShapes();
}

QList<Shape *> allShapes()
{
    return ShapesFactory::instance()->allShapes();
}

} // namespace ShapeLib
} // namespace Orvan
