/*
 * Gives an idea its first look from the document's styles and works out the colors it shows.
 * fetchSettings copies the style defaults into the idea's own attributes once, while
 * attachToMapStyle follows the idea map style and keeps a copy of its coloring algorithm and
 * palette. effectiveFillColor and effectiveTextColor ask autoColorEntry on each call whether a
 * palette pair or the idea's own color applies. When the style's automatic coloring changes, the
 * handlers refresh those copies where needed and invalidate the heading ids. Changes to the
 * style's plain defaults are deliberately ignored.
 */
#include "document/ideas/IdeaNode.h"

#include "document/ideas/IdeaMapStyleRelay.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/IdeaMapStyle.h"
#include "document/styles/ImageStyle.h"
#include "document/styles/TableStyle.h"
#include "framework/app/AppEnv.h"

namespace Orvan {
namespace Document {

namespace {
// The two algorithm values that turn automatic coloring on; with any other value an idea shows its
// own colors.
constexpr int AutoColorByLevel = 1;
constexpr int AutoColorByBranch = 2;
// The size of a new idea when no program options exist (tests, tools).
constexpr int FallbackIdeaSize = 100;
} // namespace

// Each style object is optional, and a missing one leaves the attributes it would set as they are.
// The fixed white, black and Arial look applies only when there are no document settings at all.
void IdeaNode::fetchSettings(Node *)
{
    if (const DocumentSettings *settings = documentSettings()) {
        if (const IdeaMapStyle *map = settings->ideaMapStyle())
            applyMapStyle(*map);
        // A set is stored as its position in the style's name list, so a default name that is not
        // in the list is stored as -1.
        if (const ImageStyle *images = settings->imageStyle())
            setImageSet(images->imageSetNames().indexOf(images->defaultImageSetName()));
        if (const TableStyle *tables = settings->tableStyle())
            setTableSet(tables->tableSetNames().indexOf(tables->defaultTableSetName()));
        return;
    }
    setFillColor(QColor(Qt::white));
    setTextColor(QColor(Qt::black));
    setFillStyle(0);
    QFont font;
    font.fromString(QStringLiteral("Arial"));
    setFont(font);
}

void IdeaNode::applyMapStyle(const IdeaMapStyle &style)
{
    const int type = m_ideaType;
    const int algorithm = style.autoFillTextColorAlgorithm();
    const bool automatic = algorithm == AutoColorByLevel || algorithm == AutoColorByBranch;
    // With automatic coloring on, ideas of different types start with the same fill, number 0;
    // otherwise the type decides. The text color below comes from the type in both cases.
    setFillColor(automatic ? style.autoIdeaFillColor(0) : style.defaultIdeaFillColor(type));
    setLineColor(style.defaultIdeaLineColor(type));
    setTextColor(style.defaultIdeaTextColor(type));
    setFillStyle(style.defaultIdeaFillStyle(type));
    setFont(style.defaultIdeaFont(type));
    setSubtreeLayout(0, style.defaultSubtreeLayout(), true);
    // An image idea shows its picture, never the style's shape.
    if (type != IdeaNodeTypes::Image)
        setShapeName(style.defaultIdeaShapeName(type));
    const OrvanBase::AppEnv *env = OrvanBase::AppEnv::existingInstance();
    const double size = env ? env->defaultIdeaSize() : FallbackIdeaSize;
    // Equal scale on both axes, with no rotation and no shift: a size of 100 maps a unit length to
    // 100.
    setWMatrix(QMatrix(size, 0, 0, size, 0, 0));
    setTitleLocation(style.defaultIdeaTitleAlignment(type));
}

void IdeaNode::attachToMapStyle()
{
    const DocumentSettings *settings = documentSettings();
    IdeaMapStyle *style = settings ? settings->ideaMapStyle() : nullptr;
    if (!style)
        return;
    // The idea remembers the style it follows, so that following it is never searched.
    if (m_mapStyleRef.data() != style) {
        m_mapStyleRef = style;
        IdeaMapStyleRelay::follow(style, this);
    }
    // Copied even when the style was already followed, so calling this again brings the copies up
    // to date without following the style twice.
    m_autoColorAlgorithm = style->autoFillTextColorAlgorithm();
    m_autoColorPalette = style->autoFillTextColorPalette();
}

// Returns an index into m_autoColorPalette, or -1 when the idea's own colors apply. Callers must
// test for -1 before they use at().
int IdeaNode::autoColorEntry(int layer) const
{
    const int size = m_autoColorPalette.size();
    if (size == 0
        || (m_autoColorAlgorithm != AutoColorByLevel && m_autoColorAlgorithm != AutoColorByBranch))
        return -1;
    if (isVisibleCentral(layer))
        return 0;
    // Level 1 takes entry 0 and level 3 takes entry 2. In a palette of five pairs, level 9 is held
    // at entry 4, so deep levels share the last pair.
    if (m_autoColorAlgorithm == AutoColorByLevel)
        return qBound(0, level(layer) - 1, size - 1);
    // By branch: the top-level number picks the pair, the central idea's pair left out. A
    // palette of one pair has no other pair to pick.
    const Util::HeadingId heading = headingId(layer);
    // The size test also keeps the remainder below from dividing by zero, since one pair would
    // give a modulus of 0.
    if (heading.isEmpty() || size < 2)
        return 0;
    const int modulus = size - 1;
    return ((heading.level(0) % modulus) + modulus) % modulus;
}

QColor IdeaNode::effectiveFillColor(int layer) const
{
    const int entry = autoColorEntry(layer);
    return entry < 0 ? fillColor() : m_autoColorPalette.at(entry).first;
}

QColor IdeaNode::effectiveTextColor(int layer) const
{
    const int entry = autoColorEntry(layer);
    return entry < 0 ? textColor() : m_autoColorPalette.at(entry).second;
}

// Heading numbers belong to a layer and the color by branch is derived from them, so a change of
// coloring has to reach every layer of the idea.
void IdeaNode::invalidateHeadingIdsOnEveryLayer()
{
    const int layers = layerValueCount();
    for (int layer = 0; layer < layers; ++layer)
        invalidateFollowingHeadingIds(layer, true);
}

void IdeaNode::handleAutoFillTextColorAlgorithmChanged(int algorithm)
{
    m_autoColorAlgorithm = algorithm;
    invalidateHeadingIdsOnEveryLayer();
}

// Neither the entry nor the color is stored here; the palette copy is replaced in
// handleAutoFillTextColorPaletteChanged or attachToMapStyle.
void IdeaNode::handleAutoIdeaFillColorChanged(int, const QColor &)
{
    invalidateHeadingIdsOnEveryLayer();
}

void IdeaNode::handleAutoIdeaTextColorChanged(int, const QColor &)
{
    invalidateHeadingIdsOnEveryLayer();
}

void IdeaNode::handleAutoFillTextColorPaletteChanged(const QVector<QPair<QColor, QColor>> &palette)
{
    // Vectors that already share their data hold the same pairs, so only the invalidation is left
    // to do.
    if (!palette.isSharedWith(m_autoColorPalette))
        m_autoColorPalette = palette;
    invalidateHeadingIdsOnEveryLayer();
}

// An idea keeps the look it has when the style's defaults change; new ideas take them.
void IdeaNode::handleDefaultIdeaFillColorChanged(int, const QColor &) {}
void IdeaNode::handleDefaultIdeaTextColorChanged(int, const QColor &) {}
void IdeaNode::handleDefaultIdeaFillStyleChanged(int, int) {}
void IdeaNode::handleDefaultIdeaFontChanged(int, const QFont &) {}
void IdeaNode::handledefaultIdeaShapeUuidChanged(int, const QUuid &) {}
void IdeaNode::handleDefaultIdeaShapeNameChanged(int, const QString &) {}
void IdeaNode::handleDefaultIdeaTitleAlignmentChanged(int, int) {}
void IdeaNode::handleIdeaStatusMarkerChanged(int, const QString &, const QString &) {}
void IdeaNode::handleIdeaStatusMarkerTextChanged(int, const QString &) {}
void IdeaNode::handleIdeaStatusMarkerFileNameChanged(int, const QString &) {}

} // namespace Document
} // namespace Orvan
