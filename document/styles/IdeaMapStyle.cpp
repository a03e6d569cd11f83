/*
 * Fills an idea map style with its built-in values, copies one style into another and sets single
 * values. The setters share one path: the value goes to assign, and the change signal goes out
 * only when assign returns true. copyFrom uses the setters too, so a restored style announces its
 * changes, and DocumentSettings makes its undo steps from these signals. The program's own enums
 * are kept as int, so setters cast on the way in and copyFrom casts back.
 */
#include "document/styles/IdeaMapStyle.h"

#include "document/styles/StyleDefaults.h"
#include "richtext/TextForms.h"

namespace Orvan {
namespace Document {

namespace {

// Title location, shape name and type-label flag of each kind's built-in entry.
struct BuiltInIdeaStyle
{
    int kind;
    int titleLocation;
    bool showTypeLabel;
};

// The kind becomes the key in m_ideaStyles, so it belongs here once; a second row for it would
// replace the first. Text alone has its title on top and no type label.
const BuiltInIdeaStyle BuiltInIdeaStyles[] = {
    {IdeaNodeTypes::Text, Global::Enums::TitleLocationOnTop, false},
    {IdeaNodeTypes::Hyperlink, Global::Enums::TitleLocationUnderneath, true},
    {IdeaNodeTypes::TOC, Global::Enums::TitleLocationUnderneath, true},
    {IdeaNodeTypes::Bib, Global::Enums::TitleLocationUnderneath, true},
    {IdeaNodeTypes::BibRef, Global::Enums::TitleLocationUnderneath, true},
    {IdeaNodeTypes::Table, Global::Enums::TitleLocationUnderneath, true},
    {IdeaNodeTypes::LOT, Global::Enums::TitleLocationUnderneath, true},
    {IdeaNodeTypes::Image, Global::Enums::TitleLocationUnderneath, true},
    {IdeaNodeTypes::LOI, Global::Enums::TitleLocationUnderneath, true},
};

// Marker text (stored untranslated) and the marker icon set's picture name.
const char *const StatusMarkerRows[][2] = {
    {"unknown", "Question"},       {"working on it", "Wrench"}, {"done", "Checkmark_Green"},
    {"love it", "Heart"},          {"favourite", "Favorite"},   {"happy", "Smiley_Face"},
    {"unhappy", "Unhappy_Face"},   {"bug", "Bug"},              {"lights off", "Bulb_Off"},
    {"lights on", "Bulb_On"},      {"error", "Error"},          {"don't touch", "No_Entry"},
    {"warning", "Warning"},        {"flash", "Lightning"},      {"red flag", "Flag_Red"},
    {"yellow flag", "Flag_Yellow"}, {"green flag", "Flag_Green"},
};

// The text colours paired with the built-in palette in the automatic colours.
const char AutoTextColors[] = "#ffffff;#ffffff;#ffffff;#000000;#ffffff;#ffffff;#ffffff;#000000;#000000;#ffffff;#000000";

} // namespace

// Writes the members directly and emits nothing. Both line palettes start from the same built-in
// colours but are separate lists, so changing one leaves the other alone.
IdeaMapStyle::IdeaMapStyle(QObject *parent)
    : StyleBase(parent, QStringLiteral("default"), QStringLiteral("Default style"))
    , m_fillPalette(ideaStyleDefaultPalette().toVector())
    , m_ideaLinePalette(builtInColorPalette().toVector())
    , m_linePalette(builtInColorPalette().toVector())
    , m_ageColors(QColor(0x00, 0x00, 0xff), QColor(0xff, 0x00, 0x00))
    , m_selectedItemColor(Qt::black)
    , m_linkFillColor(0xff, 0x00, 0xff)
    , m_linkTextColor(Qt::black)
    , m_linkLineColor(Qt::black)
    , m_linkFont(ideaStyleDefaultFont())
{
    // The entries share the red fill and the default font; they differ in title location, type
    // label and shape.
    for (const BuiltInIdeaStyle &row : BuiltInIdeaStyles) {
        IdeaStyle style;
        style.nodeType = row.kind;
        style.fillColor = QColor(0xff, 0x00, 0x00);
        style.font = ideaStyleDefaultFont();
        style.titleLocation = row.titleLocation;
        // The shape is worked out from the kind and has no column in the table.
        style.shapeName = defaultShapeName(row.kind);
        style.showTypeLabel = row.showTypeLabel;
        m_ideaStyles.insert(row.kind, style);
    }

    // Fill and text colours are paired by position, so the text list has to follow the order of
    // the built-in palette: the fourth fill, at index 3, gets black text. The loop stops at the
    // shorter list, so fills beyond the 11 text colours would get no pair.
    const QList<QColor> fills = builtInColorPalette();
    const QStringList texts = QString::fromLatin1(AutoTextColors).split(QLatin1Char(';'));
    for (int i = 0; i < fills.size() && i < texts.size(); ++i)
        m_autoPalette.append(ColorPair(fills.at(i), UIUtil::colorFromString(texts.at(i))));

    // The markers keep the order of the rows.
    for (const auto &row : StatusMarkerRows)
        m_statusMarkers.append(StatusMarker(QString::fromLatin1(row[0]), QString::fromLatin1(row[1])));
}

IdeaMapStyle::~IdeaMapStyle() = default;

QString IdeaMapStyle::elementName() const
{
    return QStringLiteral("IdeaMapStyle");
}

Util::VersionId IdeaMapStyle::version() const
{
    return Util::VersionId(1, 2, 0);
}

// Goes through the setters because writing the members directly would leave listeners, and the
// snapshots in DocumentSettings, out of date. Each setter may emit, so a listener can meet a mix
// of old and new values until the last one has run. A null source changes nothing.
void IdeaMapStyle::copyFrom(const IdeaMapStyle *other)
{
    if (!other)
        return;
    copyNameAndDescription(other);
    setDefaultFillColorPalette(other->m_fillPalette);
    setDefaultIdeaLineColorPalette(other->m_ideaLinePalette);
    setDefaultLineColorPalette(other->m_linePalette);
    setAgeColors(other->m_ageColors.first, other->m_ageColors.second);
    setAgeNoOfMins(other->m_ageNoOfMins);
    setShowModifiedAge(other->m_showModifiedAge);
    setSelectedItemColor(other->m_selectedItemColor);
    setSelectedItemLineWidth(other->m_selectedItemLineWidth);
    setLabelsSize(other->m_labelsSize);
    setShowLocks(other->m_showLocks);
    setShowNumberLabels(other->m_showNumberLabels);
    setShowIdeaPoints(other->m_showIdeaPoints);
    setShowWordCount(other->m_showWordCount);
    setIdeaStyles(other->m_ideaStyles);
    setAutoFillTextColorAlgorithm(Global::Enums::AutoFillTextColorAlgorithm(other->m_autoAlgorithm));
    // An empty palette is not taken over: the live style keeps its own pairs, while the algorithm
    // above is passed on in either case.
    if (!other->m_autoPalette.isEmpty())
        setAutoFillTextColorPalette(other->m_autoPalette);
    setDefaultLinkLineColorAlgorithm(Global::Enums::LinkLineColorAlgorithm(other->m_linkLineColorAlgorithm));
    setDefaultLinkUseGraduatedLineWidth(other->m_linkGraduatedLineWidth);
    setDefaultLinkTitleFillColorAlgorithm(
        Global::Enums::LinkTitleFillColorAlgorithm(other->m_linkTitleFillAlgorithm));
    setDefaultSubtreeLayout(Global::Enums::SubtreeLayout(other->m_defaultSubtreeLayout));
    setDefaultLinkFillColor(other->m_linkFillColor);
    setDefaultLinkTextColor(other->m_linkTextColor);
    setDefaultLinkLineWidth(other->m_linkLineWidth);
    setDefaultLinkLineColor(other->m_linkLineColor);
    setDefaultLinkArrowStyle(Global::Enums::ArrowStyle(other->m_linkArrowStyle));
    setDefaultLinkDirection(Global::Enums::Direction(other->m_linkDirection));
    setDefaultLinkLineStyle(Global::Enums::LineStyle(other->m_linkLineStyle));
    setDefaultLinkArrowSize(other->m_linkArrowSize);
    setDefaultLinkFont(other->m_linkFont);
    setDefaultLinkStyleOrganic(other->m_linkStyleOrganic);
    setDottedReferenceLink(other->m_dottedReferenceLink);
    setDefaultLinkLinePenStyle(other->m_linkPenStyle);
}

// --- map-wide values ---

void IdeaMapStyle::setAgeColors(const QColor &first, const QColor &second)
{
    // The two colours form one value, so changing one or both sends a single signal that carries
    // the pair.
    if (assign(m_ageColors, ColorPair(first, second)))
        emit ageColorsChanged(first, second);
}

// The number is passed on as given, as are the widths and sizes below; limits are up to the
// caller.
void IdeaMapStyle::setAgeNoOfMins(int minutes)
{
    if (assign(m_ageNoOfMins, minutes))
        emit ageNoOfMinsChanged(minutes);
}

void IdeaMapStyle::setSelectedItemColor(const QColor &colour)
{
    if (assign(m_selectedItemColor, colour))
        emit selectedItemColorChanged(colour);
}

void IdeaMapStyle::setSelectedItemLineWidth(int width)
{
    if (assign(m_selectedItemLineWidth, width))
        emit selectedItemLineWidthChanged(width);
}

void IdeaMapStyle::setLabelsSize(int size)
{
    if (assign(m_labelsSize, size))
        emit labelsSizeChanged(size);
}

// On a connected style the signal's name becomes part of the undo step's text, here "IdeaMap Style
// setting: showLocksChanged". Renaming a signal therefore changes what the step is called.
void IdeaMapStyle::setShowLocks(bool on)
{
    if (assign(m_showLocks, on))
        emit showLocksChanged(on);
}

void IdeaMapStyle::setShowNumberLabels(bool on)
{
    if (assign(m_showNumberLabels, on))
        emit showNumberLabelsChanged(on);
}

void IdeaMapStyle::setShowIdeaPoints(bool on)
{
    if (assign(m_showIdeaPoints, on))
        emit showIdeaPointsChanged(on);
}

void IdeaMapStyle::setShowWordCount(bool on)
{
    if (assign(m_showWordCount, on))
        emit showWordCountChanged(on);
}

// Sets the switch alone. The age colours and minutes stay as they are while it is off, so
// switching it on again finds them unchanged.
void IdeaMapStyle::setShowModifiedAge(bool on)
{
    if (assign(m_showModifiedAge, on))
        emit showModifiedAgeChanged(on);
}

// --- layout and link defaults ---

void IdeaMapStyle::setDefaultSubtreeLayout(Global::Enums::SubtreeLayout layout)
{
    if (assign(m_defaultSubtreeLayout, int(layout)))
        emit defaultSubtreeLayoutChanged(layout);
}

// Fill, text and line colour of a link are separate values; setting one does not adapt the others.
void IdeaMapStyle::setDefaultLinkFillColor(const QColor &colour)
{
    if (assign(m_linkFillColor, colour))
        emit defaultLinkFillColorChanged(colour);
}

void IdeaMapStyle::setDefaultLinkTextColor(const QColor &colour)
{
    if (assign(m_linkTextColor, colour))
        emit defaultLinkTextColorChanged(colour);
}

void IdeaMapStyle::setDefaultLinkLineWidth(int width)
{
    if (assign(m_linkLineWidth, width))
        emit defaultLinkLineWidthChanged(width);
}

// Does not touch the line colour algorithm: a caller that wants another algorithm has to set it as
// well.
void IdeaMapStyle::setDefaultLinkLineColor(const QColor &colour)
{
    if (assign(m_linkLineColor, colour))
        emit defaultLinkLineColorChanged(colour);
}

void IdeaMapStyle::setDefaultLinkArrowStyle(Global::Enums::ArrowStyle style)
{
    if (assign(m_linkArrowStyle, int(style)))
        emit defaultLinkArrowStyleChanged(style);
}

void IdeaMapStyle::setDefaultLinkTitleLocation(Global::Enums::LinkTitleLocation location)
{
    if (assign(m_linkTitleLocation, int(location)))
        emit defaultLinkTitleLocationChanged(location);
}

// Sets the algorithm alone and leaves m_linkFillColor as it was, so a colour chosen earlier is
// kept.
void IdeaMapStyle::setDefaultLinkTitleFillColorAlgorithm(Global::Enums::LinkTitleFillColorAlgorithm algorithm)
{
    if (assign(m_linkTitleFillAlgorithm, int(algorithm)))
        emit defaultLinkTitleFillColorAlgorithmChanged(algorithm);
}

void IdeaMapStyle::setDefaultLinkDirection(Global::Enums::Direction direction)
{
    if (assign(m_linkDirection, int(direction)))
        emit defaultLinkDirectionChanged(direction);
}

void IdeaMapStyle::setDefaultLinkLineStyle(Global::Enums::LineStyle style)
{
    if (assign(m_linkLineStyle, int(style)))
        emit defaultLinkLineStyleChanged(style);
}

// A Qt pen style with a member of its own, kept without a cast. It is independent of the line
// style set above, and changing one leaves the other as it is.
void IdeaMapStyle::setDefaultLinkLinePenStyle(Qt::PenStyle style)
{
    if (assign(m_linkPenStyle, style))
        emit defaultLinkLinePenStyleChanged(style);
}

void IdeaMapStyle::setDefaultLinkArrowSize(int size)
{
    if (assign(m_linkArrowSize, size))
        emit defaultLinkArrowSizeChanged(size);
}

void IdeaMapStyle::setDefaultLinkFont(const QFont &font)
{
    if (assign(m_linkFont, font))
        emit defaultLinkFontChanged(font);
}

// Independent of the graduated line width; both switches can be on together.
void IdeaMapStyle::setDefaultLinkStyleOrganic(bool on)
{
    if (assign(m_linkStyleOrganic, on))
        emit defaultLinkStyleOrganicChanged(on);
}

// Does not alter m_linkPenStyle, so the chosen pen style is still there when this goes off.
void IdeaMapStyle::setDottedReferenceLink(bool on)
{
    if (assign(m_dottedReferenceLink, on))
        emit dottedReferenceLinkChanged(on);
}

// The signal's name leaves out the "Color" of the setter's name. It still contains "Changed",
// which is what DocumentSettings looks for, so the change is recorded under the signal's name.
void IdeaMapStyle::setDefaultLinkLineColorAlgorithm(Global::Enums::LinkLineColorAlgorithm algorithm)
{
    if (assign(m_linkLineColorAlgorithm, int(algorithm)))
        emit defaultLinkLineAlgorithmChanged(algorithm);
}

// Leaves m_linkLineWidth alone, so the plain width is still known when this is switched off.
void IdeaMapStyle::setDefaultLinkUseGraduatedLineWidth(bool on)
{
    if (assign(m_linkGraduatedLineWidth, on))
        emit defaultLinkUseGraduatedLineWidthChanged(on);
}

} // namespace Document
} // namespace Orvan
