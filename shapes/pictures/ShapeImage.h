#pragma once

#include "shapes/pictures/ShapePicture.h"

#include <QImage>

#include <memory>

namespace Orvan {
namespace ShapeLib {

// A shape carrying its own bitmap (a picture the user chose or pasted), stored with the
// document as PNG in "z64" form.
class ShapeImage : public Shape
{
public:
    explicit ShapeImage(const QUuid &id = QUuid(), ShapeNaming naming = ShapeNaming::OfClass);
    ~ShapeImage() override;

    QString typeName() const override;
    void accept(ShapeActor &actor) override;
    void readXML(const QDomNode &node) override;
    bool isEqual(const Shape *other) const override;
    Shape *clone() const override;
    QStringList attributes() const override;
    void setAttributes(const QStringList &list) override;
    bool announcesChanges() const override;
    bool hasFixedAspectRatio() const override;
    QImage thumbnail() const override;
    void limitImageSize(bool reduce, int largestSide, bool clearBackground) override;
    void makeBackgroundTransparent() override;
    double aspectRatio(const ShapeDrawData *d) const override;
    void paintShape(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d, double zoom,
                    bool selected, bool preview, bool antialias, bool flag, double shadow) const override;

    // Replaces the image, marks the shape initialised and announces the change.
    void setImage(const QImage &image);
    bool hasImage() const { return m_image != nullptr; }
    // The image itself; null when there is none.
    QImage image() const { return m_image ? *m_image : QImage(); }

private:
    void replaceImage(const QImage &image);

    std::unique_ptr<QImage> m_image;
    QImage m_ghostImage;
};

// The image placeholder: shows the image of the idea that wears it, and a placeholder
// picture while the idea has none. Never listed among the shapes to choose from.
class ShapeImageDummy : public ShapePicture
{
public:
    explicit ShapeImageDummy(const QUuid &id = QUuid(), ShapeNaming naming = ShapeNaming::OfClass);

    QString typeName() const override;
    void readXML(const QDomNode &node) override;
    bool isEqual(const Shape *other) const override;
    Shape *clone() const override;
    QStringList attributes() const override;
    void setAttributes(const QStringList &list) override;
    bool isListed() const override;
    double aspectRatio(const ShapeDrawData *d) const override;
    void paintShape(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d, double zoom,
                    bool selected, bool preview, bool antialias, bool flag, double shadow) const override;
};

} // namespace ShapeLib
} // namespace Orvan
