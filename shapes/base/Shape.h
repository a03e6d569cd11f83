#pragma once

#include "core/IDItem.h"
#include "shapes/base/Connections.h"

#include <QImage>
#include <QObject>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QVector>
#include <QString>
#include <QStringList>

#include <memory>

class QDomNode;
class QFont;
class QFontMetricsF;
class QPainter;
class QTextLayout;

namespace Orvan {
namespace ShapeLib {

class ShapeActor;
class ShapeDrawData;

// Where a new shape's names come from: its class (translated), or the shape it is a copy of,
// whose names the clone copies over right after construction.
enum class ShapeNaming { OfClass, Copied };

// The outline an idea wears. A shape is shared by every idea that wears it and keeps only
// its identity, names, its own title location and connection points; everything that varies
// per idea comes in through a ShapeDrawData. Shapes paint in a 256 x 256 reference box
// centred on the origin, which the drawing data's matrix maps onto the item.
class Shape : public QObject, public Util::IDItem
{
    Q_OBJECT
public:
    explicit Shape(const QUuid &id = QUuid(), ShapeNaming naming = ShapeNaming::OfClass);
    ~Shape() override;

    virtual QString typeName() const = 0;
    virtual void accept(ShapeActor &actor) = 0;
    virtual void readXML(const QDomNode &node);
    virtual int titleLocation() const;
    virtual bool isEqual(const Shape *other) const;
    virtual Shape *clone() const = 0;
    virtual QStringList attributes() const;
    virtual void setAttributes(const QStringList &list);
    virtual bool intersectBorder(const QPointF &a, const QPointF &b, const QPointF &origin, double zoom,
                                 const ShapeDrawData *d, QPointF &out) const;
    virtual QPolygonF outlinePolygon(const QPointF &centre, double zoom, const ShapeDrawData *d) const;
    virtual bool hasFixedAspectRatio() const;
    virtual bool titleFits(double scale, const ShapeDrawData *d) const;
    virtual bool isBelowDefaultSize(double scale, const ShapeDrawData *d) const;
    virtual bool layoutTitle(double scale, const ShapeDrawData *d, QSizeF &itemSize, QPointF &shapeOffset,
                             QSizeF &shapeSize) const;
    virtual void applyTitleLayout(double scale, ShapeDrawData *d) const;
    // The sizes of the title layout; with checkFit also whether the title fits.
    bool titleGeometry(double scale, const ShapeDrawData *d, QSizeF &itemSize, QPointF &shapeOffset,
                       QSizeF &shapeSize, bool checkFit) const;
    virtual void normalize();
    virtual bool hasBody() const;
    virtual bool fitTitle(ShapeDrawData *d) const;
    virtual QImage renderImage(const ShapeDrawData &d) const;
    virtual QImage iconImage(int side) const;
    virtual QImage thumbnail() const;
    virtual double boundingRadius(const ShapeDrawData *d) const;
    virtual QRectF boundingRect(const ShapeDrawData *d) const;
    virtual void limitImageSize(bool reduce, int largestSide, bool clearBackground);
    virtual void makeBackgroundTransparent();
    virtual QSize defaultSize() const;
    virtual bool isListed() const;
    virtual void paint(QPainter *painter, const ShapeDrawData *d, double zoom, bool selected, bool preview,
                       bool antialias, bool flag, double shadow) const;
    // Width over height of the shape.
    virtual double aspectRatio(const ShapeDrawData *d) const;
    virtual bool drawsOwnSelection() const;
    // Whether the shape is drawn anew for each idea's fill colour and style (a picture
    // recoloured per idea), so that a new colour needs its layout applied again.
    virtual bool recoloursForEachIdea() const { return false; }
    // The part of the 256 x 256 reference box that painting the shape fills whole with the
    // painter's brush, nothing the shape draws there letting less of the brush show; empty
    // when what lies under the shape may show anywhere. A view leaves out what an opaque
    // fill hides.
    virtual QRectF wholeFillRect() const;
    // Every part of the reference box filled whole, wholeFillRect first: a round shape hides
    // more with bars across its middle beside it.
    virtual QVector<QRectF> wholeFillRects() const;
    // The area a title is laid out in; empty means the plain rectangle.
    virtual QPainterPath outlinePath(const QRectF &rect) const;
    virtual void paintShape(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d, double zoom,
                            bool selected, bool preview, bool antialias, bool flag, double shadow) const = 0;
    virtual QPainterPath unitOutline() const;
    virtual QString name() const;
    virtual void setName(const QString &name);
    virtual QString displayName() const;
    virtual QString longName() const;
    virtual void setTitleLocation(int location);
    // Whether the shape's content can change after it is made, announced by changed().
    virtual bool announcesChanges() const;

    // Both stored lower-cased.
    void setDisplayName(const QString &name) { m_displayName = name.toLower(); }
    void setLongName(const QString &name) { m_longName = name.toLower(); }
    Connections connections() const { return m_connections; }
    void setConnections(const Connections &connections) { m_connections = connections; }
    bool isInitialised() const { return m_initialised; }

    void copyBaseFrom(const Shape &other);
    // Lays the text out inside outlinePath(rect) and, given a painter, draws it. Given a
    // place for it, hands the layout over, to be drawn again without laying it out; a shape
    // without an outline draws plain text and hands over none.
    bool layoutTextInOutline(const QString &text, const QRectF &rect, int flags, const QFont &font,
                             QPainter *painter = nullptr, QRectF *bounds = nullptr,
                             std::unique_ptr<QTextLayout> *laidOut = nullptr) const;
    // The link-end crossing chosen by the title location: the shape's, the whole item's or none.
    bool intersectItemBorder(const QPointF &a, const QPointF &b, const QPointF &origin, double zoom,
                             const ShapeDrawData *d, QPointF &out) const;
    void paintAt(QPainter *painter, const QPointF &offset, const QSizeF &size, const QColor &fillColor,
                 const QImage &image, bool selected, bool preview, bool antialias, bool flag, double shadow) const;
    // Gives the painter's brush the item's coordinates, so gradients and patterns follow the shape.
    static void applyBrushTransform(QPainter *painter, const ShapeDrawData *d);
    static double widestWordWidth(const QFontMetricsF &metrics, const QString &text);

    // The translated class word, lower-cased (display and long names).
    static QString translatedWord(const char *word);

signals:
    void changed();

protected:
    // Equal as the base says and of class T (or derived from it), as most classes compare.
    template <typename T>
    bool isEqualAs(const Shape *other) const
    {
        return Shape::isEqual(other) && dynamic_cast<const T *>(other);
    }
    // A new T with a new identity and this shape's base fields: the clone of classes without data.
    template <typename T>
    T *cloneAs() const
    {
        auto *copy = new T(QUuid(), ShapeNaming::Copied);
        copy->copyBaseFrom(*this);
        return copy;
    }
    // The class's names, the display and long names translated from word; a copy's constructors
    // skip them (and their translation), as copyBaseFrom overwrites them.
    void setNames(const QString &name, const char *word);
    void setInitialised(bool initialised) { m_initialised = initialised; }

private:
    int m_titleLocation = 0;
    Connections m_connections;
    QString m_name;
    QString m_longName;
    QString m_displayName;
    bool m_initialised = true;
    bool m_namesCopied = false;
};

} // namespace ShapeLib
} // namespace Orvan
