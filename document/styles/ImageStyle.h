#pragma once

#include "document/styles/CaptionStyle.h"

namespace Orvan {
namespace Document {

// The macros of image captions, references and list entries, by id.
enum ImageStyleStringId {
    ImageInTextDirectMacro = 0,
    ImageInTextIndirectMacro = 1,
    ImageInCaptionMacro = 2,
    ImageInCaptionEmptyMacro = 3,
    ImageInListMacro = 4,
    ImageInTextConcat = 5,
    ImageInTextLastConcat = 6
};

// The categories of image ideas (figure, diagram, photo ...) with their number style and
// the macros of their captions, references and list entries. Saved as "ImageStyle" with
// one "ImageSet" child per category.
class ImageStyle : public CaptionStyle
{
    Q_OBJECT
public:
    explicit ImageStyle(QObject *parent = nullptr);
    ~ImageStyle() override;

    QString elementName() const override;
    Util::VersionId version() const override;

    QList<ImageSet> imageSets() const;
    int imageSetCount() const { return setCount(); }
    QStringList imageSetNames() const { return setNames(); }
    bool hasImageSet(const QString &name) const { return hasSet(name); }
    // A default set for an index out of range.
    ImageSet imageSet(int index) const { return ImageSet(setAt(index)); }
    void addImageSet(const ImageSet &set) { addSet(set); }
    // Announces only a set that differs.
    void setImageSet(int index, const ImageSet &set) { replaceSet(index, set); }
    // Silent: the editing pages work on a copy and hand the whole list back.
    void removeImageSet(int index) { removeSet(index); }
    QString defaultImageSetName() const { return defaultSetName(); }

    void copyFrom(const ImageStyle *other);

public slots:
    void setImageSets(const QList<Orvan::Document::ImageSet> &sets);
    void setString(Orvan::Document::ImageStyleStringId id, const QString &text);
    void setDefaultImageSetName(const QString &name);

signals:
    void imageSetChanged(int index);
    void defaultImageSetNameChanged(const QString &name);

protected:
    QString setElementName() const override;
    QString defaultSetAttribute() const override;
    bool numberStyleReachesSets() const override;
    void emitSetChanged(int index) override;
    void emitDefaultSetNameChanged(const QString &name) override;
};

} // namespace Document
} // namespace Orvan
