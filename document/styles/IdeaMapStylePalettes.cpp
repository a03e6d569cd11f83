#include "document/styles/IdeaMapStyle.h"

namespace Orvan {
namespace Document {

// --- palettes ---

void IdeaMapStyle::setDefaultFillColorPalette(const QVector<QColor> &palette)
{
    if (!assign(m_fillPalette, palette))
        return;
    emit defaultFillColorPaletteChanged(palette);
    emit defaultFillColorPaletteChanged();
}

void IdeaMapStyle::setDefaultIdeaLineColorPalette(const QVector<QColor> &palette)
{
    if (!assign(m_ideaLinePalette, palette))
        return;
    emit defaultIdeaLineColorPaletteChanged(palette);
    emit defaultIdeaLineColorPaletteChanged();
}

void IdeaMapStyle::setDefaultLineColorPalette(const QVector<QColor> &palette)
{
    if (!assign(m_linePalette, palette))
        return;
    emit defaultLineColorPaletteChanged(palette);
    emit defaultLineColorPaletteChanged();
}

// --- automatic colours ---

void IdeaMapStyle::setAutoFillTextColorAlgorithm(Global::Enums::AutoFillTextColorAlgorithm algorithm)
{
    if (assign(m_autoAlgorithm, int(algorithm)))
        emit autoFillTextColorAlgorithmChanged(algorithm);
}

bool IdeaMapStyle::storeAutoPalette(const ColorPairVector &palette)
{
    if (!assign(m_autoPalette, palette))
        return false;
    emit autoFillTextColorPaletteChanged(palette);
    return true;
}

void IdeaMapStyle::setAutoFillTextColorPalette(const ColorPairVector &palette)
{
    if (!palette.isEmpty())
        storeAutoPalette(palette);
}

void IdeaMapStyle::setAutoIdeaFillColor(int index, const QColor &colour)
{
    if (index < 0 || index >= m_autoPalette.size())
        return;
    if (assign(m_autoPalette[index].first, colour))
        emit autoIdeaFillColorChanged(index, colour);
}

void IdeaMapStyle::setAutoIdeaTextColor(int index, const QColor &colour)
{
    if (index < 0 || index >= m_autoPalette.size())
        return;
    if (assign(m_autoPalette[index].second, colour))
        emit autoIdeaTextColorChanged(index, colour);
}

QColor IdeaMapStyle::autoIdeaFillColor(int index) const
{
    // The last pair is never reached: ideas cycle through all but the last entry.
    if (index < 0 || m_autoPalette.size() < 2)
        return QColor(Qt::white);
    return m_autoPalette.at(index % (m_autoPalette.size() - 1)).first;
}

// --- status markers ---

QStringList IdeaMapStyle::ideaStatusMarkerTextList() const
{
    QStringList texts;
    for (const StatusMarker &marker : m_statusMarkers)
        texts << marker.first;
    return texts;
}

QStringList IdeaMapStyle::ideaStatusMarkerFileNameList() const
{
    QStringList names;
    for (const StatusMarker &marker : m_statusMarkers)
        names << marker.second;
    return names;
}

// The markers are a fixed set: they are neither stored, copied nor restored by undo, so a
// change here could not be kept or taken back. The slots exist for the connections by name.
void IdeaMapStyle::setIdeaStatusMarkerTextList(const QStringList &)
{
}

void IdeaMapStyle::setIdeaStatusMarkerFileNameList(const QStringList &)
{
}

void IdeaMapStyle::setIdeaStatusMarker(int, const QString &, const QString &)
{
}

void IdeaMapStyle::setIdeaStatusMarkerText(int, const QString &)
{
}

void IdeaMapStyle::setIdeaStatusMarkerFileName(int, const QString &)
{
}

} // namespace Document
} // namespace Orvan
