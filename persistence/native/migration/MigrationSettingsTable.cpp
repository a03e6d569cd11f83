/*
 * Finds a stored setting by its name and hands its text to the matching row's function, which
 * converts it and puts it into a MigrationStyleSet. applyMigrationSetting is the way in: it maps
 * an alias to its plain name, offers the name to one table after another and reports whether a row
 * took it. Rows fill the styles and grid fields of the set, while bibstyle and imagestyle append
 * an element to the target at once. A setting that is not carried on has a row that does nothing,
 * which tells it apart from an unknown name.
 */
#include "persistence/native/migration/MigrationStyleSet.h"

#include "core/Enums.h"
#include "core/StyleKeyTables.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/styles/BibStyle.h"
#include "document/styles/ImageStyle.h"
#include "persistence/native/migration/MigrationConverters.h"
#include "persistence/native/migration/MigrationSteps.h"
#include "richtext/TextForms.h"

#include <QDomDocument>
#include <QMap>
#include <QStringList>
#include <QVector>

// The table that turns the settings variables of 1.18 into the styles of 1.19.
namespace Orvan {
namespace Persistence {

namespace {

using MigrationKind = Document::IdeaNodeTypes::IdeaNodeType;

// One stored name and the function that carries its value over. apply is a plain function pointer,
// so a lambda used in a row must not capture anything: all it may work on is the style set and the
// value it is given. To support another setting, add a row to one of the tables that
// applyMigrationSetting goes through.
struct MigrationSettingRow
{
    // Compared letter by letter and with case, as Latin-1 text, so it must be spelled just as the
    // documents spell it. A string literal lasts as long as the program, so the bare pointer needs
    // no owner.
    const char *name;
    void (*apply)(MigrationStyleSet &styles, const QString &value);
};

// A per-kind value. Step 1.17 to 1.18 writes some of them as one value without kind keys;
// such a value stands for every kind, so that the default it carries is not lost.
template <typename Value>
QMap<int, Value> migrationPerKind(const QString &text, QMap<int, Value> (*readMap)(const QString &),
                                  Value (*readSingle)(const QString &))
{
    // The semicolon alone decides how the text is read: with one, it is taken as a list with kind
    // keys and goes to readMap; without one, it is taken as a single value. The readSingle
    // functions therefore never see a semicolon from here.
    if (text.contains(QLatin1Char(';')))
        return readMap(text);
    // Stays empty for an empty text. The callers loop over the result, so they then call no setter
    // and the style keeps the values it already had.
    QMap<int, Value> all;
    if (text.isEmpty())
        return all;
    // Converted once and then shared by all kinds. The text "true", for instance, becomes one bool
    // that is entered under each kind that allTypes() lists, and the caller then sets it kind by
    // kind.
    const Value single = readSingle(text);
    for (int kind : Document::IdeaNodeTypes::allTypes())
        all.insert(kind, single);
    return all;
}

// Lets a text value pass through migrationPerKind, which wants a function for reading a single
// value even when there is nothing to convert.
QString migrationText(const QString &value)
{
    return value;
}

// Gives migrationPerKind a function of exactly the type its readSingle parameter asks for, with
// QUuid as the value type.
QUuid migrationUuid(const QString &value)
{
    return UIUtil::uuidFromString(value);
}

// Stored key texts that name no value are skipped rather than handed to a setter as -1.
template <typename Enum, typename Setter>
void migrationApplyKey(int value, Setter setter)
{
    // The lookups that turn a key text into a number mark an unknown key with -1. The setter is
    // not called for it, so the style keeps its earlier value instead of receiving an enum value
    // that does not exist. Enum appears in no parameter, so each call has to name it explicitly;
    // Setter is deduced from the lambda.
    if (value != -1)
        setter(Enum(value));
}

// Unlike the other rows, this one writes to the document right away instead of filling a member of
// the set. Each call appends one more element to the target, so a setting applied twice would
// leave two.
void migrationAppendWholeStyle(MigrationStyleSet &styles, Document::StyleBase &style, const QString &value)
{
    // The value is the style's own element. Read as an element, not through the document node
    // that readXmlString hands over, where no style finds its attributes.
    QDomDocument parsed;
    if (parsed.setContent(value))
        style.readXML(parsed);
    // Reached also when the value does not parse as XML. The style then goes into the document
    // with the values it was constructed with, so the setting still results in a style element.
    appendStyleElement(*styles.document, styles.target, &style);
}

void migrationApplyPrintUnit(MigrationStyleSet &styles, const QString &value)
{
    // Only inches (0) and centimetres (1) exist.
    const int unit = value.toInt();
    // The check has to come before the cast, since a cast to the enum would accept any number. A
    // value of "7" is ignored and the unit stays as it was. Text that is not a number reads as 0
    // from toInt() and so selects inches.
    if (unit == UIUtil::UnitsEnums::Inch || unit == UIUtil::UnitsEnums::Cm)
        styles.print.setPrintUnitMeasure(UIUtil::UnitsEnums::UnitMeasure(unit));
}

// Stands in the rows of settings that are recognised but not carried on. The lookup still counts
// as a match, so applyMigrationSetting returns true for them, as it does for a setting that was
// converted.
void migrationDropSetting(MigrationStyleSet &, const QString &)
{
}

// Settings whose value is a complete style written as XML. Each row constructs a style of the
// right type and leaves the rest to migrationAppendWholeStyle, which takes it through the common
// base class.
const MigrationSettingRow MigrationWholeStyleRows[] = {
    {"bibstyle",
     [](MigrationStyleSet &s, const QString &v) {
         Document::BibStyle style;
         migrationAppendWholeStyle(s, style, v);
     }},
    {"imagestyle",
     [](MigrationStyleSet &s, const QString &v) {
         Document::ImageStyle style;
         migrationAppendWholeStyle(s, style, v);
     }},
};

// Grid values go into plain fields of the style set and not through a style's setters. The two
// numbers come from toInt(), which gives 0 for text that is not a whole number.
const MigrationSettingRow MigrationGridRows[] = {
    {"showgrid", [](MigrationStyleSet &s, const QString &v) { s.gridShown = UIUtil::boolFromString(v); }},
    {"gridlinewidth", [](MigrationStyleSet &s, const QString &v) { s.gridLineWidth = v.toInt(); }},
    {"gridlinedistance", [](MigrationStyleSet &s, const QString &v) { s.gridLineDistance = v.toInt(); }},
    {"gridcolor", [](MigrationStyleSet &s, const QString &v) { s.gridColor = UIUtil::colorFromString(v); }},
};

// Everything here ends up in the set's map style. Rows for a value that differs by kind of idea
// read it through migrationPerKind and then call the setter once per kind found, so kinds that the
// stored text does not mention keep their values. The remaining rows convert the text once and
// make their calls on the style directly.
const MigrationSettingRow MigrationMapRows[] = {
    {"defaultfillcolorpalette",
     [](MigrationStyleSet &s, const QString &v) { s.map.setDefaultFillColorPalette(UIUtil::colorVectorFromString(v)); }},
    {"defaultidealinecolorpalette",
     [](MigrationStyleSet &s, const QString &v) { s.map.setDefaultIdeaLineColorPalette(UIUtil::colorVectorFromString(v)); }},
    {"defaultlinecolorpalette",
     [](MigrationStyleSet &s, const QString &v) { s.map.setDefaultLineColorPalette(UIUtil::colorVectorFromString(v)); }},
    {"agecolors",
     [](MigrationStyleSet &s, const QString &v) {
         // Both colours are stored in one text and set in one call, so the pair is read first and
         // its two halves are passed in their stored order.
         const auto colours = UIUtil::colorPairFromString(v);
         s.map.setAgeColors(colours.first, colours.second);
     }},
    {"agenoofmins", [](MigrationStyleSet &s, const QString &v) { s.map.setAgeNoOfMins(v.toInt()); }},
    {"showideatypelabels",
     [](MigrationStyleSet &s, const QString &v) {
         // The value type is named in the call and must agree with both readers: the first turns a
         // keyed list into a map, the second reads a lone value. The map's keys are plain ints,
         // which is why each one is cast back to the kind before it reaches the setter.
         const auto map = migrationPerKind<bool>(v, &ideaTypeBoolMap, &UIUtil::boolFromString);
         for (auto it = map.cbegin(); it != map.cend(); ++it)
             s.map.setShowIdeaTypeLabel(MigrationKind(it.key()), it.value());
     }},
    {"labelssize", [](MigrationStyleSet &s, const QString &v) { s.map.setLabelsSize(v.toInt()); }},
    {"showlocks", [](MigrationStyleSet &s, const QString &v) { s.map.setShowLocks(UIUtil::boolFromString(v)); }},
    {"shownumberlabels", [](MigrationStyleSet &s, const QString &v) { s.map.setShowNumberLabels(UIUtil::boolFromString(v)); }},
    {"showideapoints", [](MigrationStyleSet &s, const QString &v) { s.map.setShowIdeaPoints(UIUtil::boolFromString(v)); }},
    {"showwordcount", [](MigrationStyleSet &s, const QString &v) { s.map.setShowWordCount(UIUtil::boolFromString(v)); }},
    {"showmodifiedage", [](MigrationStyleSet &s, const QString &v) { s.map.setShowModifiedAge(UIUtil::boolFromString(v)); }},
    {"defaultideafillcolor",
     [](MigrationStyleSet &s, const QString &v) {
         // This row and the next two share the same readers and differ only in the setter, so the
         // fill, line and text colours follow the same rules for keyed, single and empty values.
         const auto map = migrationPerKind<QColor>(v, &ideaTypeColorMap, &UIUtil::colorFromString);
         for (auto it = map.cbegin(); it != map.cend(); ++it)
             s.map.setDefaultIdeaFillColor(MigrationKind(it.key()), it.value());
     }},
    {"defaultidealinecolor",
     [](MigrationStyleSet &s, const QString &v) {
         const auto map = migrationPerKind<QColor>(v, &ideaTypeColorMap, &UIUtil::colorFromString);
         for (auto it = map.cbegin(); it != map.cend(); ++it)
             s.map.setDefaultIdeaLineColor(MigrationKind(it.key()), it.value());
     }},
    {"defaultideatextcolor",
     [](MigrationStyleSet &s, const QString &v) {
         const auto map = migrationPerKind<QColor>(v, &ideaTypeColorMap, &UIUtil::colorFromString);
         for (auto it = map.cbegin(); it != map.cend(); ++it)
             s.map.setDefaultIdeaTextColor(MigrationKind(it.key()), it.value());
     }},
    {"defaultideafillstyle",
     [](MigrationStyleSet &s, const QString &v) {
         // Fill styles travel through the map as ints, because the reader of a single name returns
         // an int, and are turned into the enum only at the setter.
         const auto map = migrationPerKind<int>(v, &ideaTypeFillStyleMap, &UIUtil::fillStyleFromName);
         for (auto it = map.cbegin(); it != map.cend(); ++it)
             s.map.setDefaultIdeaFillStyle(MigrationKind(it.key()), UIUtil::FillStyleEnum::FillStyle(it.value()));
     }},
    {"defaultideafont",
     [](MigrationStyleSet &s, const QString &v) {
         const auto map = migrationPerKind<QFont>(v, &ideaTypeFontMap, &UIUtil::fontFromString);
         for (auto it = map.cbegin(); it != map.cend(); ++it)
             s.map.setDefaultIdeaFont(MigrationKind(it.key()), it.value());
     }},
    {"defaultideashapeuid",
     [](MigrationStyleSet &s, const QString &v) {
         const auto map = migrationPerKind<QUuid>(v, &ideaTypeUuidMap, &migrationUuid);
         for (auto it = map.cbegin(); it != map.cend(); ++it)
             s.map.setDefaultIdeaShapeUuid(MigrationKind(it.key()), it.value());
     }},
    {"defaultideashapename",
     [](MigrationStyleSet &s, const QString &v) {
         // Names need no conversion, so migrationText fills the place of the single-value reader.
         // A lone name thus becomes the shape name of all kinds, just as a lone UUID does in the
         // row above.
         const auto map = migrationPerKind<QString>(v, &ideaTypeStringMap, &migrationText);
         for (auto it = map.cbegin(); it != map.cend(); ++it)
             s.map.setDefaultIdeaShapeName(MigrationKind(it.key()), it.value());
     }},
    {"defaultideatitlealignment",
     [](MigrationStyleSet &s, const QString &v) {
         // Combines both helpers: migrationPerKind spreads or splits the value, and
         // migrationApplyKey then checks each entry by itself. One unknown key in a keyed list
         // therefore skips only its own kind, and the others are still set.
         const auto map = migrationPerKind<int>(v, &ideaTypeTitleLocationMap, &Global::Enums::titleLocationFromKey);
         for (auto it = map.cbegin(); it != map.cend(); ++it) {
             // Held in a local so that the lambda can pass it on with the location. Capturing by
             // reference works because migrationApplyKey calls the lambda before it returns, while
             // the local still exists.
             const MigrationKind kind = MigrationKind(it.key());
             migrationApplyKey<Global::Enums::TitleLocation>(it.value(), [&](Global::Enums::TitleLocation location) {
                 s.map.setDefaultIdeaTitleAlignment(kind, location);
             });
         }
     }},
    {"autoideafillcoloralgorithm",
     [](MigrationStyleSet &s, const QString &v) {
         // One algorithm applies to the whole map, so the text is a single key and is not read per
         // kind. An unknown key leaves the algorithm as it was.
         migrationApplyKey<Global::Enums::AutoFillTextColorAlgorithm>(
             Global::Enums::autoFillTextColorAlgorithmFromKey(v),
             [&](Global::Enums::AutoFillTextColorAlgorithm algorithm) { s.map.setAutoFillTextColorAlgorithm(algorithm); });
     }},
    {"ideastatusmarkertext",
     [](MigrationStyleSet &s, const QString &v) {
         // The position in the list is the index of the marker: of two texts, the first goes to
         // marker 0 and the second to marker 1. Markers beyond the end of the list are not
         // touched.
         const QStringList texts = UIUtil::stringListFromString(v, QStringLiteral(";"));
         for (int i = 0; i < texts.size(); ++i)
             s.map.setIdeaStatusMarkerText(i, texts.at(i));
     }},
    {"ideastatusmarkerfilename",
     [](MigrationStyleSet &s, const QString &v) {
         // Uses the same separator and the same numbering as the marker texts above, so a text and
         // a file name at the same position belong to the same marker. Reordering one list without
         // the other would mix them up.
         const QStringList names = UIUtil::stringListFromString(v, QStringLiteral(";"));
         for (int i = 0; i < names.size(); ++i)
             s.map.setIdeaStatusMarkerFileName(i, names.at(i));
     }},
    {"defaultlinkfillcolor", [](MigrationStyleSet &s, const QString &v) { s.map.setDefaultLinkFillColor(UIUtil::colorFromString(v)); }},
    {"defaultlinktextcolor", [](MigrationStyleSet &s, const QString &v) { s.map.setDefaultLinkTextColor(UIUtil::colorFromString(v)); }},
    {"defaultlinklinecolor", [](MigrationStyleSet &s, const QString &v) { s.map.setDefaultLinkLineColor(UIUtil::colorFromString(v)); }},
    {"defaultlinklinewidth", [](MigrationStyleSet &s, const QString &v) { s.map.setDefaultLinkLineWidth(v.toInt()); }},
    {"defaultlinkarrowstyle",
     [](MigrationStyleSet &s, const QString &v) {
         // Also reached for "defaultlinkarrowstylestr", which applyMigrationSetting shortens to
         // this row's name. The line style and direction rows below have such an alias too, so
         // renaming any of these three rows would also cut off its alias.
         migrationApplyKey<Global::Enums::ArrowStyle>(Global::Enums::arrowStyleFromKey(v),
                                              [&](Global::Enums::ArrowStyle style) { s.map.setDefaultLinkArrowStyle(style); });
     }},
    {"defaultlinklinestyle",
     [](MigrationStyleSet &s, const QString &v) {
         migrationApplyKey<Global::Enums::LineStyle>(Global::Enums::lineStyleFromKey(v),
                                             [&](Global::Enums::LineStyle style) { s.map.setDefaultLinkLineStyle(style); });
     }},
    {"defaultlinkdirection",
     [](MigrationStyleSet &s, const QString &v) {
         migrationApplyKey<Global::Enums::Direction>(Global::Enums::directionFromKey(v),
                                             [&](Global::Enums::Direction direction) { s.map.setDefaultLinkDirection(direction); });
     }},
    {"defaultlinkarrowsize", [](MigrationStyleSet &s, const QString &v) { s.map.setDefaultLinkArrowSize(v.toInt()); }},
    {"defaultlinkfont", [](MigrationStyleSet &s, const QString &v) { s.map.setDefaultLinkFont(UIUtil::fontFromString(v)); }},
};

// Settings that go to the text view style, including its headers, footers and page breaks. Macros,
// header and footer texts and the heading style are passed on exactly as stored. Numbers are read
// with toInt() and reach their setters without a range check here, so text that is not a number is
// passed on as 0.
const MigrationSettingRow MigrationTextViewRows[] = {
    {"labelnumbersmaxlevel", [](MigrationStyleSet &s, const QString &v) { s.textView.setLabelNumbersMaxLevel(v.toInt()); }},
    {"ideatitlesmaxlevel", [](MigrationStyleSet &s, const QString &v) { s.textView.setIdeaTitlesMaxLevel(v.toInt()); }},
    {"ideatitlesusecolor", [](MigrationStyleSet &s, const QString &v) { s.textView.setIdeaTitlesUseColor(UIUtil::boolFromString(v)); }},
    {"ideatitlesusefillcolor",
     [](MigrationStyleSet &s, const QString &v) { s.textView.setIdeaTitlesUseFillColor(UIUtil::boolFromString(v)); }},
    {"ideatitlesusetextcolor",
     [](MigrationStyleSet &s, const QString &v) { s.textView.setIdeaTitlesUseTextColor(UIUtil::boolFromString(v)); }},
    {"includeideatitlesintext",
     [](MigrationStyleSet &s, const QString &v) { s.textView.setIncludeIdeaTitlesInText(UIUtil::boolFromString(v)); }},
    {"includelabelnumbersintext",
     [](MigrationStyleSet &s, const QString &v) { s.textView.setIncludeLabelNumbersInText(UIUtil::boolFromString(v)); }},
    {"intextdirectrefmacro", [](MigrationStyleSet &s, const QString &v) { s.textView.setInTextDirectRefMacro(v); }},
    {"intextindirectrefmacro", [](MigrationStyleSet &s, const QString &v) { s.textView.setInTextIndirectRefMacro(v); }},
    {"leveltypes",
     [](MigrationStyleSet &s, const QString &v) { s.textView.setLevelTypes(UIUtil::stringVectorFromString(v, QStringLiteral(";"))); }},
    {"textviewtextfont", [](MigrationStyleSet &s, const QString &v) { s.textView.setTextViewTextFont(UIUtil::fontFromString(v)); }},
    {"textviewtextcolor", [](MigrationStyleSet &s, const QString &v) { s.textView.setTextViewTextColor(UIUtil::colorFromString(v)); }},
    {"textviewbackgroundcolor",
     [](MigrationStyleSet &s, const QString &v) { s.textView.setTextViewBackgroundColor(UIUtil::colorFromString(v)); }},
    {"textviewpastedtextfont",
     [](MigrationStyleSet &s, const QString &v) { s.textView.setTextViewPastedTextFont(UIUtil::fontFromString(v)); }},
    {"textviewpastedtextcolor",
     [](MigrationStyleSet &s, const QString &v) { s.textView.setTextViewPastedTextColor(UIUtil::colorFromString(v)); }},
    {"textviewfindbackgroundcolor",
     [](MigrationStyleSet &s, const QString &v) { s.textView.setTextViewFindBackgroundColor(UIUtil::colorFromString(v)); }},
    {"textviewfindtextcolor",
     [](MigrationStyleSet &s, const QString &v) { s.textView.setTextViewFindTextColor(UIUtil::colorFromString(v)); }},
    {"textviewselectionbackgroundcolor",
     [](MigrationStyleSet &s, const QString &v) { s.textView.setTextViewSelectionBackgroundColor(UIUtil::colorFromString(v)); }},
    {"textviewselectiontextcolor",
     [](MigrationStyleSet &s, const QString &v) { s.textView.setTextViewSelectionTextColor(UIUtil::colorFromString(v)); }},
    {"textviewheadingfont",
     [](MigrationStyleSet &s, const QString &v) {
         // The reader returns a list while the setter is given a vector. The conversion keeps the
         // order, so each font stays at its stored position.
         s.textView.setTextViewHeadingFonts(UIUtil::fontListFromString(v).toVector());
     }},
    {"textviewheadingcolor",
     [](MigrationStyleSet &s, const QString &v) { s.textView.setTextViewHeadingColors(UIUtil::colorVectorFromString(v)); }},
    {"textviewheadingstyle", [](MigrationStyleSet &s, const QString &v) { s.textView.setTextViewHeadingStyle(v); }},
    {"textviewlineheight", [](MigrationStyleSet &s, const QString &v) { s.textView.setTextViewLineHeight(v.toInt()); }},
    {"textviewparagraphindent", [](MigrationStyleSet &s, const QString &v) { s.textView.setTextViewParagraphIndent(v.toInt()); }},
    {"insertpagebreak", [](MigrationStyleSet &s, const QString &v) { s.textView.setInsertPageBreak(UIUtil::boolFromString(v)); }},
    {"insertpagebreaklevel", [](MigrationStyleSet &s, const QString &v) { s.textView.setInsertPageBreakLevel(v.toInt()); }},
    {"showparagraphstructure",
     [](MigrationStyleSet &s, const QString &v) { s.textView.setShowParagraphStructure(UIUtil::boolFromString(v)); }},
    {"paragraphstructurestyle",
     [](MigrationStyleSet &s, const QString &v) {
         using Style = UIUtil::ParagraphStructureStyleEnum::ParagraphStructureStyle;
         // Goes through migrationApplyKey like the link styles, so a name that stands for no
         // structure style leaves the current one in place.
         migrationApplyKey<Style>(UIUtil::textHighlightKindFromName(v),
                                  [&](Style style) { s.textView.setParagraphStructureStyle(style); });
     }},
    {"paragraphstructureelementcolor",
     [](MigrationStyleSet &s, const QString &v) { s.textView.setParagraphStructureElementColors(UIUtil::colorVectorFromString(v)); }},
    {"headerleft", [](MigrationStyleSet &s, const QString &v) { s.textView.setHeaderLeft(v); }},
    {"headercentre", [](MigrationStyleSet &s, const QString &v) { s.textView.setHeaderCentre(v); }},
    {"headerright", [](MigrationStyleSet &s, const QString &v) { s.textView.setHeaderRight(v); }},
    {"footerleft", [](MigrationStyleSet &s, const QString &v) { s.textView.setFooterLeft(v); }},
    {"footercentre", [](MigrationStyleSet &s, const QString &v) { s.textView.setFooterCentre(v); }},
    {"footerright", [](MigrationStyleSet &s, const QString &v) { s.textView.setFooterRight(v); }},
    {"swapheaderfooterleftright",
     [](MigrationStyleSet &s, const QString &v) { s.textView.setSwapHeaderFooterLeftRight(UIUtil::boolFromString(v)); }},
    {"headerfont", [](MigrationStyleSet &s, const QString &v) { s.textView.setHeaderFont(UIUtil::fontFromString(v)); }},
    {"headercolor", [](MigrationStyleSet &s, const QString &v) { s.textView.setHeaderColor(UIUtil::colorFromString(v)); }},
    {"headerstartpage", [](MigrationStyleSet &s, const QString &v) { s.textView.setHeaderStartPage(v.toInt()); }},
    {"headeraddhorizontalline",
     [](MigrationStyleSet &s, const QString &v) { s.textView.setHeaderAddHorizontalLine(UIUtil::boolFromString(v)); }},
    {"footerfont", [](MigrationStyleSet &s, const QString &v) { s.textView.setFooterFont(UIUtil::fontFromString(v)); }},
    {"footercolor", [](MigrationStyleSet &s, const QString &v) { s.textView.setFooterColor(UIUtil::colorFromString(v)); }},
    {"footerstartpage", [](MigrationStyleSet &s, const QString &v) { s.textView.setFooterStartPage(v.toInt()); }},
    {"footeraddhorizontalline",
     [](MigrationStyleSet &s, const QString &v) { s.textView.setFooterAddHorizontalLine(UIUtil::boolFromString(v)); }},
};

// Settings for the table of contents. The two flag lists are read by a function of TOCStyle
// itself, and both use the same one, so they share one text format. Names match only as spelled:
// the rows with "colum" in their name find nothing but that spelling, and tidying it up would lose
// the setting in documents that use it.
const MigrationSettingRow MigrationTocRows[] = {
    {"includeideatypeintoc",
     [](MigrationStyleSet &s, const QString &v) { s.toc.setIncludeIdeaTypeInTOCList(Document::TOCStyle::typeFlagListFromString(v)); }},
    {"ideatypeuseslabel",
     [](MigrationStyleSet &s, const QString &v) { s.toc.setIdeaTypeUsesLabelList(Document::TOCStyle::typeFlagListFromString(v)); }},
    {"maxtoclevel", [](MigrationStyleSet &s, const QString &v) { s.toc.setMaxTOCLevel(v.toInt()); }},
    {"indenttoclevel", [](MigrationStyleSet &s, const QString &v) { s.toc.setIndentTOCLevel(UIUtil::boolFromString(v)); }},
    {"droptrailingdotintoc", [](MigrationStyleSet &s, const QString &v) { s.toc.setDropTrailingDotInTOC(UIUtil::boolFromString(v)); }},
    {"usefulllabelnumberintoc",
     [](MigrationStyleSet &s, const QString &v) { s.toc.setUseFullLabelNumberInTOC(UIUtil::boolFromString(v)); }},
    {"labelnumbercolumnwidthintoc", [](MigrationStyleSet &s, const QString &v) { s.toc.setLabelNumberColumnWidthInTOC(v.toInt()); }},
    {"titlecolumwidthintoc", [](MigrationStyleSet &s, const QString &v) { s.toc.setTitleColumnWidthInTOC(v.toInt()); }},
    {"pagenumbercolumwidthintoc", [](MigrationStyleSet &s, const QString &v) { s.toc.setPageNumberColumnWidthInTOC(v.toInt()); }},
};

// Settings of the presentation style, each converted on its own. No row looks at another one's
// value: the highlight colour and line width, for example, are carried over even when highlighting
// itself is switched off, so they are still there when it is switched on again.
const MigrationSettingRow MigrationPresentationRows[] = {
    {"presentationusefullscreen",
     [](MigrationStyleSet &s, const QString &v) { s.presentation.setPresentationUseFullScreen(UIUtil::boolFromString(v)); }},
    {"presentationfitmapintowindow",
     [](MigrationStyleSet &s, const QString &v) { s.presentation.setPresentationFitMapIntoWindow(UIUtil::boolFromString(v)); }},
    {"presentationuserotation",
     [](MigrationStyleSet &s, const QString &v) { s.presentation.setPresentationUseRotation(UIUtil::boolFromString(v)); }},
    {"presentationanimaterotation",
     [](MigrationStyleSet &s, const QString &v) { s.presentation.setPresentationAnimateRotation(UIUtil::boolFromString(v)); }},
    {"presentationhighlightcurrentidea",
     [](MigrationStyleSet &s, const QString &v) { s.presentation.setPresentationHighlightCurrentIdea(UIUtil::boolFromString(v)); }},
    {"presentationhighlightcurrentideacolor",
     [](MigrationStyleSet &s, const QString &v) {
         s.presentation.setPresentationHighlightCurrentIdeaColor(UIUtil::colorFromString(v));
     }},
    {"presentationhighlightcurrentidealinewidth",
     [](MigrationStyleSet &s, const QString &v) { s.presentation.setPresentationHighlightCurrentIdeaLineWidth(v.toInt()); }},
    {"presentationgrabmousecontrol",
     [](MigrationStyleSet &s, const QString &v) { s.presentation.setPresentationGrabMouseControl(UIUtil::boolFromString(v)); }},
    {"presentationclickactionstyle",
     [](MigrationStyleSet &s, const QString &v) { s.presentation.setPresentationClickActionStyle(v.toInt()); }},
    {"presentationautomatic",
     [](MigrationStyleSet &s, const QString &v) { s.presentation.setPresentationAutomatic(UIUtil::boolFromString(v)); }},
    {"presentationloop", [](MigrationStyleSet &s, const QString &v) { s.presentation.setPresentationLoop(UIUtil::boolFromString(v)); }},
    {"presentationideawait", [](MigrationStyleSet &s, const QString &v) { s.presentation.setPresentationIdeaWait(v.toInt()); }},
    {"presentationactiveideaangle",
     [](MigrationStyleSet &s, const QString &v) { s.presentation.setPresentationActiveIdeaAngle(v.toInt()); }},
};

// Settings of the web export style. Whole numbers are read with UIUtil::intFromString here, while
// the other tables call toInt() directly, so keep to that when adding a row. Folder, host and user
// names are passed on unchanged. The dropped row in this table has to stay, or its name would be
// reported as unknown.
const MigrationSettingRow MigrationWebExportRows[] = {
    {"headertext", [](MigrationStyleSet &s, const QString &v) { s.webExport.setHeaderText(v); }},
    {"footertext", [](MigrationStyleSet &s, const QString &v) { s.webExport.setFooterText(v); }},
    {"enableheader", [](MigrationStyleSet &s, const QString &v) { s.webExport.setEnableHeader(UIUtil::boolFromString(v)); }},
    {"copyimages", [](MigrationStyleSet &s, const QString &v) { s.webExport.setCopyImages(UIUtil::boolFromString(v)); }},
    {"copyfiles", [](MigrationStyleSet &s, const QString &v) { s.webExport.setCopyFiles(UIUtil::boolFromString(v)); }},
    {"generatexml", [](MigrationStyleSet &s, const QString &v) { s.webExport.setGenerateXML(UIUtil::boolFromString(v)); }},
    {"generatexmlmaxlevel", [](MigrationStyleSet &s, const QString &v) { s.webExport.setGenerateXMLMaxLevel(UIUtil::intFromString(v)); }},
    {"addlinks", [](MigrationStyleSet &s, const QString &v) { s.webExport.setAddLinks(UIUtil::boolFromString(v)); }},
    {"includeideatitle", [](MigrationStyleSet &s, const QString &v) { s.webExport.setIncludeIdeaTitle(UIUtil::boolFromString(v)); }},
    {"imagewidth", [](MigrationStyleSet &s, const QString &v) { s.webExport.setImageWidth(UIUtil::intFromString(v)); }},
    {"imageheight", [](MigrationStyleSet &s, const QString &v) { s.webExport.setImageHeight(UIUtil::intFromString(v)); }},
    {"imagequality", [](MigrationStyleSet &s, const QString &v) { s.webExport.setImageQuality(UIUtil::intFromString(v)); }},
    {"openwindow", [](MigrationStyleSet &s, const QString &v) { s.webExport.setOpenWindow(UIUtil::boolFromString(v)); }},
    {"frames", [](MigrationStyleSet &s, const QString &v) { s.webExport.setFrames(UIUtil::boolFromString(v)); }},
    {"asciifilenames", [](MigrationStyleSet &s, const QString &v) { s.webExport.setASCIIFileNames(UIUtil::boolFromString(v)); }},
    {"uploadformat", [](MigrationStyleSet &s, const QString &v) { s.webExport.setUploadFormat(UIUtil::intFromString(v)); }},
    {"uploadmech", [](MigrationStyleSet &s, const QString &v) { s.webExport.setUploadMech(UIUtil::intFromString(v)); }},
    {"uploadocalfolder", [](MigrationStyleSet &s, const QString &v) { s.webExport.setUploadLocalFolder(v); }},
    {"uploadhost", [](MigrationStyleSet &s, const QString &v) { s.webExport.setUploadHost(v); }},
    {"uploadport", [](MigrationStyleSet &s, const QString &v) { s.webExport.setUploadPort(UIUtil::intFromString(v)); }},
    {"uploadusername", [](MigrationStyleSet &s, const QString &v) { s.webExport.setUploadUsername(v); }},
    // A password stored in the clear is removed and not carried on: documents hold none.
    {"uploadpassword", &migrationDropSetting},
    {"uploadftpfolder", [](MigrationStyleSet &s, const QString &v) { s.webExport.setUploadFtpFolder(v); }},
    {"uploadremember", [](MigrationStyleSet &s, const QString &v) { s.webExport.setUploadRemember(UIUtil::boolFromString(v)); }},
};

const MigrationSettingRow MigrationPrintRows[] = {
    {"margintopinches", [](MigrationStyleSet &s, const QString &v) { s.print.setMarginTop(v.toDouble()); }},
    {"marginbottominches", [](MigrationStyleSet &s, const QString &v) { s.print.setMarginBottom(v.toDouble()); }},
    {"marginleftinches", [](MigrationStyleSet &s, const QString &v) { s.print.setMarginLeft(v.toDouble()); }},
    {"marginrightinches", [](MigrationStyleSet &s, const QString &v) { s.print.setMarginRight(v.toDouble()); }},
    {"printpageorientation",
     [](MigrationStyleSet &s, const QString &v) { s.print.setPageOrientation(UIUtil::PrintSettings::orientationFromName(v)); }},
    {"printpagesize", [](MigrationStyleSet &s, const QString &v) { s.print.setPaperSize(UIUtil::PrintSettings::pageSizeIdFromName(v)); }},
    {"printunitmeasure", &migrationApplyPrintUnit},
};

// Settings of earlier versions that 1.19 no longer keeps.
const MigrationSettingRow MigrationDroppedRows[] = {
    {"defaultideasize", &migrationDropSetting},
    {"useidealevelfillcolor", &migrationDropSetting},
    {"useideapriorityfillcolor", &migrationDropSetting},
    {"backgroundcolor", &migrationDropSetting},
    {"idealevelfillcolorpalette", &migrationDropSetting},
    {"ideapriorityfillcolorpalette", &migrationDropSetting},
    {"threedenabled", &migrationDropSetting},
    {"lastvisitedclipartfolder", &migrationDropSetting},
    {"lastvisiteddocumentfolder", &migrationDropSetting},
    {"printpagenumbers", &migrationDropSetting},
};

// Names that some 1.18 files gave the link defaults; read as the name without "str".
const char *const MigrationKeyAliases[] = {"defaultlinkarrowstylestr", "defaultlinklinestylestr",
                                           "defaultlinkdirectionstr"};

// Taking the array by reference lets the compiler deduce N, so the loop covers exactly the rows
// the table has and no length needs to be kept in step by hand. With a plain pointer the
// range-based loop would not compile.
template <std::size_t N>
bool migrationApplyRows(const MigrationSettingRow (&rows)[N], MigrationStyleSet &styles, const QString &name, const QString &value)
{
    bool matched = false;
    // Does not stop at the first hit: if a table listed a name twice, both rows would be applied,
    // in table order. This lets one old setting feed two places.
    for (const MigrationSettingRow &row : rows) {
        if (name == QLatin1String(row.name)) {
            row.apply(styles, value);
            matched = true;
        }
    }
    return matched;
}

} // namespace

// Returns true when some row knows the name, whether the row carries the value over or drops it,
// and false when no table has it. True does not mean that the value was usable: an unknown arrow
// style key or a print unit of "7" also gives true while changing nothing.
bool applyMigrationSetting(MigrationStyleSet &styles, const QString &name, const QString &value)
{
    // Has to come before the tables, which have no rows for the names ending in "str". For
    // instance, "defaultlinkarrowstylestr" loses its last three characters and is looked up again
    // as "defaultlinkarrowstyle", with the value unchanged. The shortened name is not an alias
    // itself, so the function calls itself only once.
    for (const char *alias : MigrationKeyAliases) {
        if (name == QLatin1String(alias))
            return applyMigrationSetting(styles, name.chopped(3), value);
    }
    // The results are joined with |= and not with ||, which would skip the remaining tables after
    // the first match. As it is, each table gets to see the name, and a setting with rows in two
    // tables would be applied by both.
    bool matched = migrationApplyRows(MigrationWholeStyleRows, styles, name, value);
    matched |= migrationApplyRows(MigrationGridRows, styles, name, value);
    matched |= migrationApplyRows(MigrationMapRows, styles, name, value);
    matched |= migrationApplyRows(MigrationTextViewRows, styles, name, value);
    matched |= migrationApplyRows(MigrationTocRows, styles, name, value);
    matched |= migrationApplyRows(MigrationPresentationRows, styles, name, value);
    matched |= migrationApplyRows(MigrationWebExportRows, styles, name, value);
    matched |= migrationApplyRows(MigrationPrintRows, styles, name, value);
    // Comes last but counts like the others: a match here changes nothing in the styles and still
    // makes the result true, so the caller can tell a retired setting from one that nobody knows.
    matched |= migrationApplyRows(MigrationDroppedRows, styles, name, value);
    return matched;
}

} // namespace Persistence
} // namespace Orvan
