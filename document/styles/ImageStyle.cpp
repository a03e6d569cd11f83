/*
 * Supplies the image-specific parts of a caption style: the default macros, the built-in image
 * categories, the XML names and the change signals. The storage and editing of sets and strings
 * lie in CaptionStyle; the public methods convert between ImageSet and CaptionSet and pass the
 * work on. In the other direction, the overridden hooks give the base its names and turn its
 * notifications into this class's own signals.
 */
#include "document/styles/ImageStyle.h"

#include <QCoreApplication>

namespace Orvan {
namespace Document {

namespace {

// The position of a row is its ImageStyleStringId, so the order must match that enum: row 2 is
// ImageInCaptionMacro, and row 3 its variant for an empty caption, without the colon and
// %caption%. QT_TRANSLATE_NOOP leaves the literal untranslated.
const char *const ImageStyleMacros[CaptionStyle::MacroCount] = {
    QT_TRANSLATE_NOOP("Orvan::Document::ImageStyle", "%imageset% %index%"),
    QT_TRANSLATE_NOOP("Orvan::Document::ImageStyle", "<i>%imageset% %index%</i>"),
    QT_TRANSLATE_NOOP("Orvan::Document::ImageStyle", "%imageset% %index%: %caption%"),
    QT_TRANSLATE_NOOP("Orvan::Document::ImageStyle", "%imageset% %index%"),
    QT_TRANSLATE_NOOP("Orvan::Document::ImageStyle", "%imageset% %index%: <i>%caption%</i> (%ref%)"),
    QT_TRANSLATE_NOOP("Orvan::Document::ImageStyle", " , "),
    QT_TRANSLATE_NOOP("Orvan::Document::ImageStyle", " and "),
};

#define TR_IMAGE_SET(text) QT_TRANSLATE_NOOP("Orvan::Util::ImageSet", text)
// Each row holds two leading texts followed by CaptionSet::StringCount strings. A row that is too
// short still compiles, but its last entries become null pointers.
const char *const DefaultImageSets[][2 + CaptionSet::StringCount] = {
    {TR_IMAGE_SET("figure"), TR_IMAGE_SET("general purpose figure"), TR_IMAGE_SET("Figure"), TR_IMAGE_SET("Fig."),
     TR_IMAGE_SET("Figs."), TR_IMAGE_SET("fig."), TR_IMAGE_SET("figs."), TR_IMAGE_SET("Figure")},
    {TR_IMAGE_SET("diagram"), TR_IMAGE_SET("general purpose diagram"), TR_IMAGE_SET("Diagram"),
     TR_IMAGE_SET("Diagram"), TR_IMAGE_SET("Diagrams"), TR_IMAGE_SET("diagram"), TR_IMAGE_SET("diagrams"),
     TR_IMAGE_SET("Diagram")},
    {TR_IMAGE_SET("image"), TR_IMAGE_SET("general purpose image"), TR_IMAGE_SET("Image"), TR_IMAGE_SET("Image"),
     TR_IMAGE_SET("Images"), TR_IMAGE_SET("image"), TR_IMAGE_SET("images"), TR_IMAGE_SET("Image")},
    {TR_IMAGE_SET("photo"), TR_IMAGE_SET("general purpose photo"), TR_IMAGE_SET("Photo"), TR_IMAGE_SET("Photo"),
     TR_IMAGE_SET("Photos"), TR_IMAGE_SET("photo"), TR_IMAGE_SET("photos"), TR_IMAGE_SET("Photo")},
    {TR_IMAGE_SET("plate"), TR_IMAGE_SET("general purpose plate"), TR_IMAGE_SET("Plate"), TR_IMAGE_SET("Plate"),
     TR_IMAGE_SET("Plates"), TR_IMAGE_SET("plate"), TR_IMAGE_SET("plates"), TR_IMAGE_SET("Plate")},
    {TR_IMAGE_SET("map"), TR_IMAGE_SET("general purpose map"), TR_IMAGE_SET("Map"), TR_IMAGE_SET("Map"),
     TR_IMAGE_SET("Maps"), TR_IMAGE_SET("map"), TR_IMAGE_SET("maps"), TR_IMAGE_SET("Map")},
    {TR_IMAGE_SET("chart"), TR_IMAGE_SET("general purpose chart"), TR_IMAGE_SET("Chart"), TR_IMAGE_SET("Chart"),
     TR_IMAGE_SET("Charts"), TR_IMAGE_SET("chart"), TR_IMAGE_SET("charts"), TR_IMAGE_SET("Chart")},
};
#undef TR_IMAGE_SET

} // namespace

// The context passed along with the macros must equal the one in their QT_TRANSLATE_NOOP marks, or
// a translation lookup would not find them.
ImageStyle::ImageStyle(QObject *parent)
    : CaptionStyle(parent, ImageStyleMacros, "Orvan::Document::ImageStyle")
{
    // The row count is computed, seven at present, so a category can be added to the table alone.
    // The sets use a translation context of their own, different from that of the macros.
    setDefaultSets(DefaultImageSets, int(sizeof(DefaultImageSets) / sizeof(DefaultImageSets[0])),
                   "Orvan::Util::ImageSet");
}

ImageStyle::~ImageStyle() = default;

QString ImageStyle::elementName() const
{
    return QStringLiteral("ImageStyle");
}

Util::VersionId ImageStyle::version() const
{
    return Util::VersionId(1, 0, 0);
}

QList<ImageSet> ImageStyle::imageSets() const
{
    // The result is a separate list in the order of sets(); changing it leaves the style alone
    // until it is handed to setImageSets().
    QList<ImageSet> list;
    const QList<CaptionSet> all = sets();
    for (const CaptionSet &set : all)
        list << ImageSet(set);
    return list;
}

// A null source leaves this style as it is.
void ImageStyle::copyFrom(const ImageStyle *other)
{
    if (other)
        copyCaptionStyle(other);
}

void ImageStyle::setImageSets(const QList<ImageSet> &sets)
{
    // The range constructor converts each ImageSet to a CaptionSet, because a QList of one type
    // does not convert to a QList of the other.
    replaceSets(QList<CaptionSet>(sets.cbegin(), sets.cend()));
}

void ImageStyle::setString(ImageStyleStringId id, const QString &text)
{
    // The enum value serves as the index of the macro, for example 4 for ImageInListMacro.
    storeString(id, text);
}

void ImageStyle::setDefaultImageSetName(const QString &name)
{
    storeDefaultSetName(name);
}

QString ImageStyle::setElementName() const
{
    return QStringLiteral("ImageSet");
}

QString ImageStyle::defaultSetAttribute() const
{
    return QStringLiteral("defaultimageset");
}

bool ImageStyle::numberStyleReachesSets() const
{
    return false;
}

// The base reports a changed set through this hook, and listeners get the same index from the
// image signal.
void ImageStyle::emitSetChanged(int index)
{
    emit imageSetChanged(index);
}

void ImageStyle::emitDefaultSetNameChanged(const QString &name)
{
    emit defaultImageSetNameChanged(name);
}

} // namespace Document
} // namespace Orvan
