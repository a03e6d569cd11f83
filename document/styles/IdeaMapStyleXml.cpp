/*
 * Turns the style into XML and back. Writing puts the map-wide values into attributes, with enums
 * as text keys, and then adds one child element per kind. Reading walks the nodes recursively: the
 * map element feeds the public slots, which announce what changed, while an IdeaStyle element goes
 * straight into the map without a signal. Some attributes are checked for presence and keep the
 * current value when absent; the others are converted and set regardless. Forms from older files
 * are translated on the way in.
 */
#include "document/styles/IdeaMapStyle.h"

#include "richtext/TextForms.h"

#include <QDomElement>
#include <QXmlStreamWriter>

namespace Orvan {
namespace Document {

namespace {

// One side of the automatic colour pairs: the fills or the texts.
QVector<QColor> pairColours(const IdeaMapStyle::ColorPairVector &pairs, QColor IdeaMapStyle::ColorPair::*side)
{
    // Order and length are kept, so position i in the fill list and in the text list belongs to
    // the same pair. The member pointer lets one loop serve both halves.
    QVector<QColor> colours;
    for (const IdeaMapStyle::ColorPair &pair : pairs)
        colours << pair.*side;
    return colours;
}

} // namespace

void IdeaMapStyle::writeAttributes(QXmlStreamWriter &writer) const
{
    using namespace UIUtil;
    namespace E = Global::Enums;
    // The base class writes its attributes into the same element, so none of the names below may
    // repeat one of them; XML allows an attribute name once per element.
    StyleBase::writeAttributes(writer);
    writer.writeAttribute(QStringLiteral("fillcolorpalette"), colorVectorToString(m_fillPalette));
    writer.writeAttribute(QStringLiteral("idealinecolorpalette"), colorVectorToString(m_ideaLinePalette));
    writer.writeAttribute(QStringLiteral("linecolorpalette"), colorVectorToString(m_linePalette));
    // The attribute names are the file format: each has to match the name used by the readers
    // below, and renaming one loses the value in existing documents.
    writer.writeAttribute(QStringLiteral("agecolors"), colorPairToString(m_ageColors));
    writer.writeAttribute(QStringLiteral("agenoofmins"), intToString(m_ageNoOfMins));
    writer.writeAttribute(QStringLiteral("showmodifiedage"), boolToString(m_showModifiedAge));
    writer.writeAttribute(QStringLiteral("selecteditemcolor"), colorToString(m_selectedItemColor));
    writer.writeAttribute(QStringLiteral("selecteditemlinewidth"), intToString(m_selectedItemLineWidth));
    writer.writeAttribute(QStringLiteral("shownumberlabels"), boolToString(m_showNumberLabels));
    writer.writeAttribute(QStringLiteral("labelssize"), intToString(m_labelsSize));
    writer.writeAttribute(QStringLiteral("showlocks"), boolToString(m_showLocks));
    writer.writeAttribute(QStringLiteral("showideapoints"), boolToString(m_showIdeaPoints));
    writer.writeAttribute(QStringLiteral("showwordcount"), boolToString(m_showWordCount));
    // The pairs are split into two lists, and readAutoColors joins them again by position.
    writer.writeAttribute(QStringLiteral("autofillcolorpalette"),
                          colorVectorToString(pairColours(m_autoPalette, &ColorPair::first)));
    writer.writeAttribute(QStringLiteral("autofilltextcoloralgorithm"),
                          E::autoFillTextColorAlgorithmToKey(m_autoAlgorithm));
    writer.writeAttribute(QStringLiteral("autotextcolorpalette"),
                          colorVectorToString(pairColours(m_autoPalette, &ColorPair::second)));
    // Writing keys instead of numbers keeps documents readable when enum values are renumbered;
    // the keys themselves must then stay as they are.
    writer.writeAttribute(QStringLiteral("defaultsubtreelayout"), E::subtreeLayoutToKey(m_defaultSubtreeLayout));
    writer.writeAttribute(QStringLiteral("linkfillcolor"), colorToString(m_linkFillColor));
    writer.writeAttribute(QStringLiteral("linklinecolor"), colorToString(m_linkLineColor));
    writer.writeAttribute(QStringLiteral("linktextcolor"), colorToString(m_linkTextColor));
    writer.writeAttribute(QStringLiteral("linklinewidth"), intToString(m_linkLineWidth));
    writer.writeAttribute(QStringLiteral("linkfont"), fontToString(m_linkFont));
    writer.writeAttribute(QStringLiteral("linkarrowstyle"), E::arrowStyleToKey(m_linkArrowStyle));
    writer.writeAttribute(QStringLiteral("linkdirection"), E::directionToKey(m_linkDirection));
    writer.writeAttribute(QStringLiteral("linklinestyle"), E::lineStyleToKey(m_linkLineStyle));
    writer.writeAttribute(QStringLiteral("linklinepenstyle"), E::penStyleToKey(m_linkPenStyle));
    writer.writeAttribute(QStringLiteral("linkarrowsize"), intToString(m_linkArrowSize));
    writer.writeAttribute(QStringLiteral("defaultlinkstyleorganic"), boolToString(m_linkStyleOrganic));
    writer.writeAttribute(QStringLiteral("dottedreferencelink"), boolToString(m_dottedReferenceLink));
    writer.writeAttribute(QStringLiteral("defaultlinklinecoloralgorithm"),
                          E::linkLineColorAlgorithmToKey(m_linkLineColorAlgorithm));
    writer.writeAttribute(QStringLiteral("defaultlinkusegraduatedlinewidth"), boolToString(m_linkGraduatedLineWidth));
    // The link title location and the status markers are not written, and no reader here sets
    // them.
    writer.writeAttribute(QStringLiteral("defaultlinktitlefillcoloralgorithm"),
                          E::linkTitleFillColorAlgorithmToKey(m_linkTitleFillAlgorithm));
}

void IdeaMapStyle::writeChildElements(QXmlStreamWriter &writer) const
{
    StyleBase::writeChildElements(writer);
    // QMap iterates by ascending key, so the elements come in a stable order and an unchanged
    // style is written the same way each time.
    for (const IdeaStyle &style : m_ideaStyles)
        style.writeXML(writer);
}

bool IdeaMapStyle::readAttributes(const QDomNode &node)
{
    // Nodes such as text and comments count as success, so that one between two elements does not
    // end the walk. A document node is no element either, so the caller has to pass an element.
    if (!node.isElement())
        return true;
    const QDomElement element = node.toElement();
    bool result = true;
    if (element.tagName() == elementName()) {
        // A failure of the base class keeps the children from being read, but the map's own
        // attributes are still taken.
        result = StyleBase::readAttributes(node);
        readMapAttributes(element);
    } else if (element.tagName() == QLatin1String("IdeaStyle")) {
        const IdeaStyle style = IdeaStyle::fromXml(element);
        // Replaces a record of the same kind or adds a new one. Kinds that the file does not
        // mention keep the record they had.
        m_ideaStyles.insert(style.nodeType, style);
    }
    // Elements with other names are not read themselves, yet their children are visited, so a
    // wrapper around the styles does no harm. The first false stops the loop and is passed up.
    for (QDomNode child = node.firstChild(); result && !child.isNull(); child = child.nextSibling())
        result = readAttributes(child);
    return result;
}

void IdeaMapStyle::readMapAttributes(const QDomElement &element)
{
    using namespace UIUtil;
    auto text = [&element](const char *name) { return element.attribute(QLatin1String(name)); };
    auto has = [&element](const char *name) { return element.hasAttribute(QLatin1String(name)); };

    // Set without a presence check: a missing palette attribute arrives as an empty string, and
    // whatever the converter makes of it replaces the palette.
    readPalettes(element);
    const ColorPair age = colorPairFromString(text("agecolors"));
    setAgeColors(age.first, age.second);
    setAgeNoOfMins(intFromString(text("agenoofmins")));
    setShowModifiedAge(boolFromString(text("showmodifiedage")));
    // Where presence is checked, a file without the attribute leaves the current value in place
    // instead of setting the converter's result for an empty string.
    if (has("selecteditemcolor"))
        setSelectedItemColor(colorFromString(text("selecteditemcolor")));
    if (has("selecteditemlinewidth"))
        setSelectedItemLineWidth(intFromString(text("selecteditemlinewidth")));
    setShowNumberLabels(boolFromString(text("shownumberlabels")));
    setLabelsSize(intFromString(text("labelssize")));
    setShowLocks(boolFromString(text("showlocks")));
    setShowIdeaPoints(boolFromString(text("showideapoints")));
    setShowWordCount(boolFromString(text("showwordcount")));
    readAutoColors(element);
    if (has("defaultsubtreelayout"))
        setDefaultSubtreeLayout(
            Global::Enums::SubtreeLayout(Global::Enums::subtreeLayoutFromKey(text("defaultsubtreelayout"))));
    // Has to come before the arrow size test below, which looks at the value just read.
    readLinkAttributes(element);
    // Files that held the old 3 meant the arrow size now written as 20.
    if (m_linkArrowSize == 3)
        setDefaultLinkArrowSize(20);
}

void IdeaMapStyle::readPalettes(const QDomElement &element)
{
    // The three palettes go through their slots, so a palette equal to the current one is not
    // announced again.
    setDefaultFillColorPalette(UIUtil::colorVectorFromString(element.attribute(QStringLiteral("fillcolorpalette"))));
    setDefaultIdeaLineColorPalette(
        UIUtil::colorVectorFromString(element.attribute(QStringLiteral("idealinecolorpalette"))));
    setDefaultLineColorPalette(UIUtil::colorVectorFromString(element.attribute(QStringLiteral("linecolorpalette"))));
}

void IdeaMapStyle::readAutoColors(const QDomElement &element)
{
    namespace E = Global::Enums;
    const QString oldAlgorithm = QStringLiteral("autoideafillcoloralgorithm");
    const QString oldPalette = QStringLiteral("autoideafillcolorpalette");
    ColorPairVector pairs;
    QString algorithmKey;
    // Both old attributes are needed; with just one of them the present form is read. When both
    // exist they win, and the newer attributes are not looked at.
    if (element.hasAttribute(oldAlgorithm) && element.hasAttribute(oldPalette)) {
        // The older form held fill colours only; their text is black.
        const QVector<QColor> fills = UIUtil::colorVectorFromString(element.attribute(oldPalette));
        for (const QColor &fill : fills)
            pairs.append(ColorPair(fill, QColor(Qt::black)));
        algorithmKey = element.attribute(oldAlgorithm);
    } else {
        const QVector<QColor> fills =
            UIUtil::colorVectorFromString(element.attribute(QStringLiteral("autofillcolorpalette")));
        const QVector<QColor> texts =
            UIUtil::colorVectorFromString(element.attribute(QStringLiteral("autotextcolorpalette")));
        // The longer list sets the number of pairs, so no saved colour is dropped. With 3 fills
        // and 5 texts there are 5 pairs, and the last two get the grey fill; with more fills than
        // texts the missing texts are black.
        const int count = qMax(fills.size(), texts.size());
        for (int i = 0; i < count; ++i) {
            pairs.append(ColorPair(i < fills.size() ? fills.at(i) : QColor(0xc0, 0xc0, 0xc0),
                                   i < texts.size() ? texts.at(i) : QColor(Qt::black)));
        }
        algorithmKey = element.attribute(QStringLiteral("autofilltextcoloralgorithm"));
    }
    // Without any colour in the file the current palette stays, as in setAutoFillTextColorPalette,
    // which ignores an empty one.
    if (!pairs.isEmpty())
        storeAutoPalette(pairs);
    // Set after the palette, so a receiver of the algorithm signal already finds the colours that
    // belong to it. Both forms share the same algorithm keys.
    setAutoFillTextColorAlgorithm(E::AutoFillTextColorAlgorithm(E::autoFillTextColorAlgorithmFromKey(algorithmKey)));
}

void IdeaMapStyle::readLinkAttributes(const QDomElement &element)
{
    using namespace UIUtil;
    namespace E = Global::Enums;
    auto text = [&element](const char *name) { return element.attribute(QLatin1String(name)); };
    auto has = [&element](const char *name) { return element.hasAttribute(QLatin1String(name)); };

    // The values down to the arrow size are set without a presence check; those after it are
    // optional and keep the current value when absent.
    setDefaultLinkFillColor(colorFromString(text("linkfillcolor")));
    setDefaultLinkLineColor(colorFromString(text("linklinecolor")));
    setDefaultLinkTextColor(colorFromString(text("linktextcolor")));
    setDefaultLinkLineWidth(intFromString(text("linklinewidth")));
    setDefaultLinkFont(fontFromString(text("linkfont")));
    setDefaultLinkArrowStyle(E::ArrowStyle(E::arrowStyleFromKey(text("linkarrowstyle"))));
    setDefaultLinkDirection(E::Direction(E::directionFromKey(text("linkdirection"))));
    setDefaultLinkLineStyle(E::LineStyle(E::lineStyleFromKey(text("linklinestyle"))));
    // May still be the old 3 at this point; readMapAttributes replaces it once this method is
    // done.
    setDefaultLinkArrowSize(intFromString(text("linkarrowsize")));
    if (has("defaultlinkstyleorganic")) {
        setDefaultLinkStyleOrganic(boolFromString(text("defaultlinkstyleorganic")));
        // Files from before the two link settings existed drew organic links this way.
        if (!has("defaultlinklinecoloralgorithm") && !has("defaultlinkusegraduatedlinewidth")) {
            // Used only when both newer attributes are absent. If the file has one of them, that
            // one is read below and the other setting keeps its current value.
            setDefaultLinkLineColorAlgorithm(E::LinkLineColorGradient);
            setDefaultLinkUseGraduatedLineWidth(true);
        }
    }
    // The cast is needed because the key lookup result has to become the Qt enum that the slot
    // takes.
    if (has("linklinepenstyle"))
        setDefaultLinkLinePenStyle(Qt::PenStyle(E::penStyleFromKey(text("linklinepenstyle"))));
    if (has("dottedreferencelink"))
        setDottedReferenceLink(boolFromString(text("dottedreferencelink")));
    if (has("defaultlinklinecoloralgorithm"))
        setDefaultLinkLineColorAlgorithm(
            E::LinkLineColorAlgorithm(E::linkLineColorAlgorithmFromKey(text("defaultlinklinecoloralgorithm"))));
    if (has("defaultlinkusegraduatedlinewidth"))
        setDefaultLinkUseGraduatedLineWidth(boolFromString(text("defaultlinkusegraduatedlinewidth")));
    if (has("defaultlinktitlefillcoloralgorithm"))
        setDefaultLinkTitleFillColorAlgorithm(E::LinkTitleFillColorAlgorithm(
            E::linkTitleFillColorAlgorithmFromKey(text("defaultlinktitlefillcoloralgorithm"))));
}

} // namespace Document
} // namespace Orvan
