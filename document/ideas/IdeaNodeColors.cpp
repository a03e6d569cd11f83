#include "document/ideas/IdeaNode.h"

namespace Orvan {
namespace Document {

namespace {
constexpr int AutoColorByLevel = 1;
constexpr int AutoColorByBranch = 2;
} // namespace

int IdeaNode::autoColorEntry(int layer) const
{
    const int size = m_autoColorPalette.size();
    if (size == 0
        || (m_autoColorAlgorithm != AutoColorByLevel && m_autoColorAlgorithm != AutoColorByBranch))
        return -1;
    if (isVisibleCentral(layer))
        return 0;
    if (m_autoColorAlgorithm == AutoColorByLevel)
        return qBound(0, level(layer) - 1, size - 1);
    // By branch: the top-level number picks the pair, the central idea's pair left out. A
    // palette of one pair has no other pair to pick.
    const Util::HeadingId heading = headingId(layer);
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
