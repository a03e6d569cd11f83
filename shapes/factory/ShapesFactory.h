#pragma once

#include "core/Singleton.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVector>

class QByteArray;

namespace Orvan {
namespace ShapeLib {

class Shape;
class ShapePicture;
class ShapePolygon;

// The process-wide registry of shapes by lower-case name: the built-in shapes, the shapes of
// the user's shapes folder and the pictures of the special idea kinds. Lookups share the
// registered shape; documents get clones. It also reads the ".shape", ".svg" and ".svgx" files.
class ShapesFactory : public Util::Singleton
{
public:
    ~ShapesFactory() override;

    // The instance, made with the folder when there is none (later callers pass an empty folder).
    static ShapesFactory *instance(const QString &shapesFolder = QString());
    // Made once at start-up with the configured shapes folder; the existing one otherwise.
    static ShapesFactory *createInstance(const QString &shapesFolder);

    void shutdown() override;

    Shape *shape(const QString &name) const;
    Shape *shapeById(const QUuid &id) const;
    // A clone of the shape registered under the name, else of one whose class-name text,
    // lower-cased, is the name; null when there is neither.
    Shape *createShape(const QString &name) const;
    Shape *createDefaultShape() const;
    // The shape a list of shapeToStringList() describes, as a new object; null when the first
    // entry names no shape class.
    Shape *createShapeFromStringList(const QStringList &list) const;
    static QStringList shapeToStringList(const Shape *shape);
    // Registers the shape under its name, renamed "name (n)" while that name is taken.
    void addShape(Shape *shape);
    QList<Shape *> listedShapes() const;
    QList<Shape *> allShapes() const;
    void setDefaultTitleLocation(int location);
    int defaultTitleLocation() const { return m_defaultTitleLocation; }
    QString shapesFolder() const { return m_shapesFolder; }
    QStringList keys() const;

    // The file's shape by its suffix ("svg", "svgx", "shape"); null for another suffix, a
    // missing file or one that cannot be read (reported with its name, line and column).
    Shape *loadShapeFile(const QString &path) const;
    ShapePolygon *readShapeFile(const QString &path, const QByteArray &bytes = QByteArray()) const;
    ShapePicture *loadSvgShape(const QString &path) const;
    ShapePicture *loadSvgxShape(const QString &path) const;
    ShapePicture *createPictureFromSvg(const QByteArray &svg, const QString &name) const;

    // A new shape of the class the class-name text names (all twenty classes); null otherwise.
    static Shape *newShapeOfClass(const QString &typeName);
    // The class-name texts of all twenty shape classes.
    static QStringList shapeClassNames();

private:
    explicit ShapesFactory(const QString &shapesFolder);

    void registerBuiltIns();
    int loadShapesFolder();
    void registerShape(const QString &key, Shape *shape);
    ShapePicture *pictureFromText(const QString &text, const QString &path) const;

    static ShapesFactory *s_instance;

    QHash<QString, QPointer<Shape>> m_shapes;
    // The registry order: keys in the order they were first registered.
    QVector<QString> m_order;
    QString m_shapesFolder;
    int m_defaultTitleLocation = -1;
};

// The registry's lookups for the rest of the program.
Shape *shapeByName(const QString &name);
Shape *shapeById(const QUuid &id);
QList<Shape *> listedShapes();
QList<Shape *> allShapes();

} // namespace ShapeLib
} // namespace Orvan
