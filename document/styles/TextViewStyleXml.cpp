/*
 * Describes each saved value of the text-view style once, as a row that joins an attribute name to
 * a way of writing, reading and copying it. One table of such rows drives writeAttributes,
 * readAttributes and copyFrom, so a value added there is saved, loaded and copied together, and
 * one left out is missed by all three. Plain values use the shared row builders, while the fonts,
 * colour lists and level names get builders of their own here. Name and description lie outside
 * the table and are handled by StyleBase.
 */
#include "document/styles/StyleAttribute.h"
#include "document/styles/TextViewStyle.h"

#include <QDomElement>
#include <QXmlStreamWriter>

namespace Orvan {
namespace Document {

namespace {

using TextViewAttribute = StyleAttribute<TextViewStyle>;
using TvStyle = TextViewStyle;

// A row is made of the attribute's name and three functions: style to text, text into style, and
// style to style.
TextViewAttribute headingFontsAttribute()
{
    // The UIUtil functions work on a list while the style keeps a vector, hence the conversions in
    // both directions.
    return {"headingfonts",
            [](const TvStyle &style) { return UIUtil::fontListToString(style.textViewHeadingFonts().toList()); },
            [](TvStyle &style, const QString &text) {
                // Applied entry by entry, so a saved list with fewer fonts leaves the remaining
                // levels as they were, and surplus fonts are ignored.
                style.setTextViewHeadingFonts(UIUtil::fontListFromString(text).toVector());
            },
            [](TvStyle &to, const TvStyle &from) { to.setTextViewHeadingFonts(from.textViewHeadingFonts()); }};
}

// Serves both colour lists of the style; the member pointers select which one. The setter has to
// take the whole vector, so the per-index setters do not fit here.
TextViewAttribute colorListAttribute(const char *name, QVector<QColor> (TvStyle::*get)() const,
                                     void (TvStyle::*set)(const QVector<QColor> &))
{
    // The pointers are captured by value because the functions outlive this call: they are kept in
    // the static table. Capturing by reference would leave them pointing at parameters that are
    // gone.
    return {name, [get](const TvStyle &style) { return UIUtil::colorVectorToString((style.*get)()); },
            [set](TvStyle &style, const QString &text) { (style.*set)(UIUtil::colorVectorFromString(text)); },
            [get, set](TvStyle &to, const TvStyle &from) { (to.*set)((from.*get)()); }};
}

// The names are joined with semicolons into one attribute, in level order, and split at the same
// character on reading. A copy skips the text form and passes the vector directly.
TextViewAttribute levelTypesAttribute()
{
    // Writing and reading each capture a copy of this one separator, so the two cannot drift
    // apart.
    const QString separator = QStringLiteral(";");
    return {"leveltypes",
            [separator](const TvStyle &style) { return UIUtil::stringVectorToString(style.levelTypes(), separator); },
            [separator](TvStyle &style, const QString &text) {
                // Loading passes through the numbering of repeated names: a saved "part;part"
                // becomes "part 1" and "part 2". Names that are already distinct, such as "part
                // 1;part 2", come through unchanged, so saving and loading again does not add
                // further numbers.
                style.setLevelTypes(UIUtil::stringVectorFromString(text, separator));
            },
            [](TvStyle &to, const TvStyle &from) { to.setLevelTypes(from.levelTypes()); }};
}

// The 44 attributes in the order they are written, read and copied.
const StyleAttributes<TextViewStyle> &textViewAttributes()
{
    // Built on the first call and then shared by all styles, which works because the rows hold
    // functions and no style's data. The attribute names are the file format: renaming one cuts
    // off values saved under the old name. To add a value, give it a getter, a slot and a row
    // here.
    static const StyleAttributes<TextViewStyle> rows = {
        intAttribute("labelnumbersmaxlevel", &TvStyle::labelNumbersMaxLevel, &TvStyle::setLabelNumbersMaxLevel),
        textAttribute("textviewheadingstyle", &TvStyle::textViewHeadingStyle, &TvStyle::setTextViewHeadingStyle),
        boolAttribute("includelabelnumbersintext", &TvStyle::includeLabelNumbersInText, &TvStyle::setIncludeLabelNumbersInText),
        boolAttribute("includeideatitlesintext", &TvStyle::includeIdeaTitlesInText, &TvStyle::setIncludeIdeaTitlesInText),
        intAttribute("ideatitlesmaxlevel", &TvStyle::ideaTitlesMaxLevel, &TvStyle::setIdeaTitlesMaxLevel),
        boolAttribute("ideatitlesusecolor", &TvStyle::ideaTitlesUseColor, &TvStyle::setIdeaTitlesUseColor),
        boolAttribute("ideatitlesusetextcolor", &TvStyle::ideaTitlesUseTextColor, &TvStyle::setIdeaTitlesUseTextColor),
        boolAttribute("ideatitlesusefillcolor", &TvStyle::ideaTitlesUseFillColor, &TvStyle::setIdeaTitlesUseFillColor),
        fontAttribute("textfont", &TvStyle::textViewTextFont, &TvStyle::setTextViewTextFont),
        colorAttribute("textcolor", &TvStyle::textViewTextColor, &TvStyle::setTextViewTextColor),
        fontAttribute("pastedtextfont", &TvStyle::textViewPastedTextFont, &TvStyle::setTextViewPastedTextFont),
        colorAttribute("pastedtextcolor", &TvStyle::textViewPastedTextColor, &TvStyle::setTextViewPastedTextColor),
        headingFontsAttribute(),
        colorListAttribute("headingcolors", &TvStyle::textViewHeadingColors, &TvStyle::setTextViewHeadingColors),
        colorAttribute("backgroundcolor", &TvStyle::textViewBackgroundColor, &TvStyle::setTextViewBackgroundColor),
        colorAttribute("findbackgroundcolor", &TvStyle::textViewFindBackgroundColor, &TvStyle::setTextViewFindBackgroundColor),
        colorAttribute("findtextcolor", &TvStyle::textViewFindTextColor, &TvStyle::setTextViewFindTextColor),
        colorAttribute("selectionbackgroundcolor", &TvStyle::textViewSelectionBackgroundColor,
                       &TvStyle::setTextViewSelectionBackgroundColor),
        colorAttribute("selectiontextcolor", &TvStyle::textViewSelectionTextColor, &TvStyle::setTextViewSelectionTextColor),
        intAttribute("paragraphindent", &TvStyle::textViewParagraphIndent, &TvStyle::setTextViewParagraphIndent),
        intAttribute("lineheight", &TvStyle::textViewLineHeight, &TvStyle::setTextViewLineHeight),
        boolAttribute("showparagraphstructure", &TvStyle::showParagraphStructure, &TvStyle::setShowParagraphStructure),
        keyAttribute("paragraphstructurestyle", &TvStyle::paragraphStructureStyle, &TvStyle::setParagraphStructureStyle,
                     &UIUtil::textHighlightKindName, &UIUtil::textHighlightKindFromName),
        colorListAttribute("paragraphstructurecolors", &TvStyle::paragraphStructureElementColors,
                           &TvStyle::setParagraphStructureElementColors),
        boolAttribute("insertpagebreak", &TvStyle::insertPageBreak, &TvStyle::setInsertPageBreak),
        intAttribute("pagebreaklevel", &TvStyle::insertPageBreakLevel, &TvStyle::setInsertPageBreakLevel),
        levelTypesAttribute(),
        textAttribute("intextdirectrefmacro", &TvStyle::inTextDirectRefMacro, &TvStyle::setInTextDirectRefMacro),
        textAttribute("intextindirectrefmacro", &TvStyle::inTextIndirectRefMacro, &TvStyle::setInTextIndirectRefMacro),
        textAttribute("headerleft", &TvStyle::headerLeft, &TvStyle::setHeaderLeft),
        textAttribute("headercentre", &TvStyle::headerCentre, &TvStyle::setHeaderCentre),
        textAttribute("headerright", &TvStyle::headerRight, &TvStyle::setHeaderRight),
        intAttribute("headerstartpage", &TvStyle::headerStartPage, &TvStyle::setHeaderStartPage),
        textAttribute("footerleft", &TvStyle::footerLeft, &TvStyle::setFooterLeft),
        textAttribute("footercentre", &TvStyle::footerCentre, &TvStyle::setFooterCentre),
        textAttribute("footerright", &TvStyle::footerRight, &TvStyle::setFooterRight),
        intAttribute("footerstartpage", &TvStyle::footerStartPage, &TvStyle::setFooterStartPage),
        boolAttribute("swapheaderfooterleftright", &TvStyle::swapHeaderFooterLeftRight, &TvStyle::setSwapHeaderFooterLeftRight),
        fontAttribute("headerfont", &TvStyle::headerFont, &TvStyle::setHeaderFont),
        colorAttribute("headercolor", &TvStyle::headerColor, &TvStyle::setHeaderColor),
        fontAttribute("footerfont", &TvStyle::footerFont, &TvStyle::setFooterFont),
        colorAttribute("footercolor", &TvStyle::footerColor, &TvStyle::setFooterColor),
        boolAttribute("headeraddline", &TvStyle::headerAddHorizontalLine, &TvStyle::setHeaderAddHorizontalLine),
        boolAttribute("footeraddline", &TvStyle::footerAddHorizontalLine, &TvStyle::setFooterAddHorizontalLine),
    };
    // The reference stays valid because the table is static.
    return rows;
}

} // namespace

// The base class writes first, so its attributes come before those of the table. QXmlStreamWriter
// accepts attributes only directly after a start element, so the element must be open and have no
// content yet.
void TextViewStyle::writeAttributes(QXmlStreamWriter &writer) const
{
    StyleBase::writeAttributes(writer);
    writeStyleAttributes(textViewAttributes(), *this, writer);
}

bool TextViewStyle::readAttributes(const QDomNode &node)
{
    // A node that is not an element converts to a null element with an empty tag name, so it fails
    // the test below and is passed over like any foreign element.
    const QDomElement element = node.toElement();
    if (element.tagName() != elementName())
        return true;
    // Reads what the base class wrote; its result is not used.
    StyleBase::readAttributes(node);
    // Values are set through the public slots, so index limits and name numbering hold for loaded
    // data and listeners are told of changes during loading.
    readStyleAttributes(textViewAttributes(), *this, element);
    return true;
}

void TextViewStyle::copyFrom(const TextViewStyle *other)
{
    if (!other)
        return;
    // Needed as a separate step because no row of the table covers the name or the description.
    copyNameAndDescription(other);
    // Runs each row from the other style to this one, by getter and slot. Heading fonts and
    // colours are therefore copied entry by entry, while the level names replace the whole list.
    copyStyleAttributes(textViewAttributes(), *this, *other);
}

} // namespace Document
} // namespace Orvan
