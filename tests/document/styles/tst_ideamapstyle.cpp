/*
 * Exercises the map-wide style object through its public interface: the XML it writes, the values
 * it takes from XML, the signals its setters send and what copying carries over. Text goes in
 * through StyleTestXml::parse and readXML, and comes out through toXmlString, which is parsed
 * again or searched for attribute order. Each test builds its own styles, so none depends on what
 * another left behind. Slots ending in _data fill the rows that their namesake fetches with
 * QFETCH, one run per row. Several expectations rest on the defaults of a new style, so a changed
 * default can fail tests that seem unrelated.
 */
#include "document/ideas/IdeaNodeTypes.h"
#include "document/styles/IdeaMapStyle.h"
#include "richtext/TextForms.h"
#include "tests/document/styles/SignalRecorder.h"
#include "tests/document/styles/StyleTestXml.h"
#include "tests/support/TestRegistry.h"

#include <QDomElement>
#include <QSignalSpy>
#include <QTest>

using Orvan::Document::IdeaMapStyle;
using Orvan::Document::IdeaStyle;
namespace Kinds = Orvan::Document::IdeaNodeTypes;
namespace E = Orvan::Global::Enums;

// Qt Test runs the private slots in declaration order and calls a _data slot just before its
// partner, matching them by name alone. A plain private function such as readInto is not a slot
// and so never runs as a test.
class tst_IdeaMapStyle : public QObject
{
    Q_OBJECT

private slots:
    void newStyleWritesEveryAttributeAndNineKinds();
    void newStyleWritesItsDefaultsAsKeys_data();
    void newStyleWritesItsDefaultsAsKeys();
    void elementWithoutAttributesReadsEmptyTexts();
    void oldArrowSizeIsUpgraded_data();
    void oldArrowSizeIsUpgraded();
    void organicLinksOfOldFilesGetTheirLineLook_data();
    void organicLinksOfOldFilesGetTheirLineLook();
    void roundTripKeepsEveryStoredValue();
    void settersAnnounceOnlyChanges();
    void copyingAnEqualStyleAnnouncesOnlyTheKinds();
    void copyingTakesEverythingButMarkersAndTitleLocation();

private:
    // Hands over the whole parsed document, not its root element. The style keeps whatever the
    // read does not touch, so callers can set values beforehand and check which ones survive.
    static void readInto(IdeaMapStyle &style, const QString &xml)
    {
        style.readXML(StyleTestXml::parse(xml));
    }
};

// Fixes the written form as a whole: 35 attributes in this exact order, then nine child elements.
// A new, renamed or moved attribute fails here and needs the list changed along with it.
void tst_IdeaMapStyle::newStyleWritesEveryAttributeAndNineKinds()
{
    IdeaMapStyle style;
    const QString xml = style.toXmlString();
    const QStringList expected = {
        "version", "name", "description", "fillcolorpalette", "idealinecolorpalette", "linecolorpalette",
        "agecolors", "agenoofmins", "showmodifiedage", "selecteditemcolor", "selecteditemlinewidth",
        "shownumberlabels", "labelssize", "showlocks", "showideapoints", "showwordcount",
        "autofillcolorpalette", "autofilltextcoloralgorithm", "autotextcolorpalette", "defaultsubtreelayout",
        "linkfillcolor", "linklinecolor", "linktextcolor", "linklinewidth", "linkfont", "linkarrowstyle",
        "linkdirection", "linklinestyle", "linklinepenstyle", "linkarrowsize", "defaultlinkstyleorganic",
        "dottedreferencelink", "defaultlinklinecoloralgorithm", "defaultlinkusegraduatedlinewidth",
        "defaultlinktitlefillcoloralgorithm"};
    // The order is taken from the raw text because a parsed QDomElement keeps its attributes in a
    // map that does not promise document order.
    QCOMPARE(StyleTestXml::attributeOrder(xml, QStringLiteral("IdeaMapStyle")), expected);

    const QDomElement root = StyleTestXml::parse(xml).documentElement();
    QCOMPARE(root.attribute(QStringLiteral("version")), QStringLiteral("1.2.0"));
    QCOMPARE(root.attribute(QStringLiteral("name")), QStringLiteral("default"));
    QCOMPARE(root.attribute(QStringLiteral("description")), QStringLiteral("Default style"));
    QStringList nineKinds;
    // The tag is repeated nine times so that one list comparison checks both the number of
    // children and that each is an IdeaStyle.
    for (int i = 0; i < 9; ++i)
        nineKinds << QStringLiteral("IdeaStyle");
    QCOMPARE(StyleTestXml::childTags(root), nineKinds);
    QStringList kinds;
    // Sibling order is the order of writing, so this pins the sequence of the kinds as well as
    // their names.
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        kinds << child.attribute(QStringLiteral("nodetype"));
    // The extra parentheses keep the commas inside the braces from being taken as separators
    // between macro arguments.
    QCOMPARE(kinds, (QStringList{"text", "hyperlink", "toc", "bib", "bibref", "table", "lot", "image", "loi"}));
    QCOMPARE(StyleTestXml::attributeOrder(xml, QStringLiteral("IdeaStyle")),
             (QStringList{"nodetype", "fillcolor", "linecolor", "textcolor", "fillstyle", "titlelocation", "font",
                          "shapename", "shapeuuid", "showtypelabel"}));
}

// Each row names one attribute and the exact text a new style writes for it. Enum values appear as
// words such as "star" or "level", so renaming a key changes the stored form even if its number
// stays the same.
void tst_IdeaMapStyle::newStyleWritesItsDefaultsAsKeys_data()
{
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("text");
    // A pair of colours is stored as one text, first colour, semicolon, second colour.
    QTest::newRow("age colours") << "agecolors" << "#0000ff;#ff0000";
    // The age is in minutes: 7 days x 24 hours x 60 minutes = 10080.
    QTest::newRow("age") << "agenoofmins" << "10080";
    QTest::newRow("automatic algorithm") << "autofilltextcoloralgorithm" << "level";
    // Fills and texts are held as pairs but written as two lists of 11, matched by position. The
    // fourth fill, #aef78e, belongs to the fourth text, #000000, so an entry added to one list
    // needs a partner in the other.
    QTest::newRow("automatic fills") << "autofillcolorpalette"
                                     << "#fd8a5e;#dda0dd;#62c1f8;#aef78e;#ff598f;#00d084;#fe6f76;#f0e68c;#ffc0cb;"
                                        "#cd69bb;#c6c694";
    QTest::newRow("automatic texts") << "autotextcolorpalette"
                                     << "#ffffff;#ffffff;#ffffff;#000000;#ffffff;#ffffff;#ffffff;#000000;#000000;"
                                        "#ffffff;#000000";
    QTest::newRow("layout") << "defaultsubtreelayout" << "star";
    QTest::newRow("link fill") << "linkfillcolor" << "#ff00ff";
    QTest::newRow("arrow style") << "linkarrowstyle" << "noarrowstyle";
    QTest::newRow("direction") << "linkdirection" << "nodirection";
    QTest::newRow("line style") << "linklinestyle" << "organic";
    QTest::newRow("pen style") << "linklinepenstyle" << "solid";
    // The same 20 is what an outdated stored arrow size is raised to, see oldArrowSizeIsUpgraded.
    QTest::newRow("arrow size") << "linkarrowsize" << "20";
    QTest::newRow("line colour algorithm") << "defaultlinklinecoloralgorithm" << "gradientcolor";
    QTest::newRow("title fill algorithm") << "defaultlinktitlefillcoloralgorithm" << "canvascolor";
    QTest::newRow("locks") << "showlocks" << "true";
}

// A missing attribute reads as an empty string in QDomElement. As no row expects an empty text, an
// attribute that is not written at all fails too.
void tst_IdeaMapStyle::newStyleWritesItsDefaultsAsKeys()
{
    QFETCH(QString, attribute);
    QFETCH(QString, text);
    IdeaMapStyle style;
    const QDomElement root = StyleTestXml::parse(style.toXmlString()).documentElement();
    QCOMPARE(root.attribute(attribute), text);
}

// Separates two groups of attributes. The first is read even when absent, as if its text were
// empty, which clears what the style held. The second is applied only when present, so the earlier
// value stays. Moving an attribute from one group to the other changes how incomplete files load.
void tst_IdeaMapStyle::elementWithoutAttributesReadsEmptyTexts()
{
    IdeaMapStyle style;
    // Values that only present attributes change; they must survive the read.
    style.setSelectedItemColor(QColor(0x12, 0x34, 0x56));
    style.setSelectedItemLineWidth(7);
    // A new style has "star" here. A different value is set so that a survivor can be told from a
    // reset to the default.
    style.setDefaultSubtreeLayout(E::SubtreeLayoutSandwich);
    style.setDefaultLinkStyleOrganic(false);
    style.setDefaultLinkLinePenStyle(Qt::DotLine);
    style.setDottedReferenceLink(false);
    // Survives only because the element has no organic attribute either. With one present, a
    // missing algorithm and width would be filled in, as organicLinksOfOldFilesGetTheirLineLook
    // shows.
    style.setDefaultLinkLineColorAlgorithm(E::LinkLineColorUpIdea);
    style.setDefaultLinkUseGraduatedLineWidth(false);
    style.setDefaultLinkTitleFillColorAlgorithm(E::LinkTitleFillColorLink);
    // Taken before the read, as the pairs must come through unchanged when neither of their two
    // lists is in the element.
    const IdeaMapStyle::ColorPairVector autoPalette = style.autoFillTextColorPalette();

    readInto(style, QStringLiteral("<IdeaMapStyle/>"));

    // An absent palette gives an empty list and not the default colours.
    QVERIFY(style.defaultFillColorPalette().isEmpty());
    QVERIFY(style.defaultIdeaLineColorPalette().isEmpty());
    QVERIFY(style.defaultLineColorPalette().isEmpty());
    // Empty text yields no usable colour for either half of the pair, so both turn invalid.
    QVERIFY(!style.ageColors().first.isValid());
    QVERIFY(!style.ageColors().second.isValid());
    // Empty text gives 0 for numbers and false for switches, even where the default is something
    // else, such as 10080 minutes or visible locks.
    QCOMPARE(style.ageNoOfMins(), 0);
    QCOMPARE(style.labelsSize(), 0);
    QVERIFY(!style.showLocks());
    // The link fill falls back to solid black, unlike the age colours, which become invalid.
    QCOMPARE(style.defaultLinkFillColor(), QColor(Qt::black));
    QCOMPARE(style.defaultLinkLineWidth(), 0);
    QCOMPARE(style.defaultLinkArrowSize(), 0);
    QCOMPARE(style.defaultLinkFont(), QFont());
    // An enum text that matches no key gives -1, which is none of the named values. Code using
    // these getters after a read has to cope with it.
    QCOMPARE(style.defaultLinkArrowStyle(), -1);
    QCOMPARE(style.defaultLinkDirection(), -1);
    QCOMPARE(style.defaultLinkLineStyle(), -1);
    QCOMPARE(style.autoFillTextColorAlgorithm(), -1);

    // From here on the values belong to the second group and must equal what was set before the
    // read.
    QCOMPARE(style.selectedItemColor(), QColor(0x12, 0x34, 0x56));
    QCOMPARE(style.selectedItemLineWidth(), 7);
    QCOMPARE(style.defaultSubtreeLayout(), int(E::SubtreeLayoutSandwich));
    QVERIFY(!style.defaultLinkStyleOrganic());
    QCOMPARE(style.defaultLinkLinePenStyle(), Qt::DotLine);
    QVERIFY(!style.dottedReferenceLink());
    QCOMPARE(style.defaultLinkLineColorAlgorithm(), int(E::LinkLineColorUpIdea));
    QVERIFY(!style.defaultLinkUseGraduatedLineWidth());
    QCOMPARE(style.defaultLinkTitleFillColorAlgorithm(), int(E::LinkTitleFillColorLink));
    QCOMPARE(style.autoFillTextColorPalette(), autoPalette);
    // The element had no IdeaStyle children, yet all nine kinds remain: reading updates the kinds
    // and does not rebuild their list from the file.
    QCOMPARE(style.ideaStyles().size(), 9);
}

// A stored size of 3 is replaced by 20, while 4 is kept. The third column lists the values
// signalled during the read, in order.
void tst_IdeaMapStyle::oldArrowSizeIsUpgraded_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QStringList>("announced");
    // Two signals are expected because the stored 3 is set first and then replaced: 3, then 20. A
    // listener briefly sees the outdated size.
    QTest::newRow("old 3") << "3" << 20 << QStringList{"3", "20"};
    QTest::newRow("4 stays") << "4" << 4 << QStringList{"4"};
    // 20 is already the size of a new style, so the read changes nothing and sends nothing.
    QTest::newRow("20 unchanged") << "20" << 20 << QStringList();
}

void tst_IdeaMapStyle::oldArrowSizeIsUpgraded()
{
    QFETCH(QString, stored);
    QFETCH(int, expected);
    QFETCH(QStringList, announced);
    IdeaMapStyle style;
    // The spy has to exist before the read, as it records only signals sent after it was attached.
    QSignalSpy sizes(&style, &IdeaMapStyle::defaultLinkArrowSizeChanged);
    readInto(style, QStringLiteral("<IdeaMapStyle linkarrowsize=\"%1\"/>").arg(stored));
    QCOMPARE(style.defaultLinkArrowSize(), expected);
    QStringList seen;
    // The spy is itself a list of argument lists. qAsConst keeps the loop from detaching it, and
    // the sizes are turned into text to match the column type.
    for (const QList<QVariant> &arguments : qAsConst(sizes))
        seen << arguments.at(0).toString();
    QCOMPARE(seen, announced);
}

// An organic attribute with neither line attribute beside it gets algorithm 1 and a graduated
// width. Either line attribute on its own is enough to stop both replacements. The numbers are the
// enum values, where 3 is the preset LinkLineColorDownIdea.
void tst_IdeaMapStyle::organicLinksOfOldFilesGetTheirLineLook_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<int>("algorithm");
    QTest::addColumn<bool>("graduated");
    // The flag is "false" and the replacement still happens: its presence counts, not its value.
    QTest::newRow("organic flag alone") << "defaultlinkstyleorganic=\"false\"" << 1 << true;
    // "none" is read as 0, and the width keeps its preset false because the algorithm attribute is
    // there.
    QTest::newRow("with algorithm") << "defaultlinkstyleorganic=\"true\" defaultlinklinecoloralgorithm=\"none\""
                                    << 0 << false;
    // The width attribute alone also protects the algorithm, which stays at the preset 3.
    QTest::newRow("with graduated width")
        << "defaultlinkstyleorganic=\"true\" defaultlinkusegraduatedlinewidth=\"false\"" << 3 << false;
    QTest::newRow("neither organic flag") << "" << 3 << false;
}

void tst_IdeaMapStyle::organicLinksOfOldFilesGetTheirLineLook()
{
    QFETCH(QString, attributes);
    QFETCH(int, algorithm);
    QFETCH(bool, graduated);
    IdeaMapStyle style;
    // Both presets differ from what the replacement would give (3 instead of 1, false instead of
    // true), so each row shows whether it took place.
    style.setDefaultLinkLineColorAlgorithm(E::LinkLineColorDownIdea);
    style.setDefaultLinkUseGraduatedLineWidth(false);
    readInto(style, QStringLiteral("<IdeaMapStyle %1/>").arg(attributes));
    QCOMPARE(style.defaultLinkLineColorAlgorithm(), algorithm);
    QCOMPARE(style.defaultLinkUseGraduatedLineWidth(), graduated);
}

// Sets values across the style, writes it, reads the text into a new style and compares. The new
// style starts from defaults, so a value lost on the way shows up as a default, provided the value
// set here differs from it. Keep that in mind when adding a property.
void tst_IdeaMapStyle::roundTripKeepsEveryStoredValue()
{
    using Orvan::UIUtil::FillStyleEnum::FillStyle;
    IdeaMapStyle style;
    style.setName(QStringLiteral("Ocean"));
    // The ampersand must be escaped on writing and come back as a plain character.
    style.setDescription(QStringLiteral("blue & green"));
    // Qt::transparent is black with zero alpha. Written without its alpha it would return as
    // opaque black and fail the comparison.
    style.setDefaultFillColorPalette({QColor(1, 2, 3), QColor(Qt::transparent)});
    style.setDefaultIdeaLineColorPalette({QColor(4, 5, 6)});
    // An empty palette is a valid stored state and must not come back as the default colours.
    style.setDefaultLineColorPalette({});
    style.setAgeColors(QColor(7, 8, 9), QColor(10, 11, 12));
    style.setAgeNoOfMins(60);
    style.setSelectedItemColor(QColor(13, 14, 15));
    style.setSelectedItemLineWidth(5);
    style.setLabelsSize(44);
    style.setShowLocks(false);
    style.setShowNumberLabels(true);
    style.setShowIdeaPoints(true);
    style.setShowWordCount(true);
    style.setShowModifiedAge(true);
    style.setAutoFillTextColorAlgorithm(E::AutoFillTextColorPriority);
    // The pairs are split into a fill list and a text list on writing and joined again by position
    // on reading.
    style.setAutoFillTextColorPalette({{QColor(20, 21, 22), QColor(23, 24, 25)}, {QColor(Qt::red), QColor(Qt::white)}});
    style.setDefaultSubtreeLayout(E::SubtreeLayoutSimpleListAlternating);
    style.setDefaultLinkFillColor(QColor(30, 31, 32));
    style.setDefaultLinkTextColor(QColor(33, 34, 35));
    style.setDefaultLinkLineWidth(9);
    style.setDefaultLinkLineColor(QColor(36, 37, 38));
    style.setDefaultLinkArrowStyle(E::ArrowStyleTriangle);
    style.setDefaultLinkTitleFillColorAlgorithm(E::LinkTitleFillColorNone);
    style.setDefaultLinkDirection(E::DirectionBothWays);
    style.setDefaultLinkLineStyle(E::LineStyleSpline);
    style.setDefaultLinkLinePenStyle(Qt::DashDotDotLine);
    // Has to stay clear of the outdated size: a 3 would come back as 20 by design and break the
    // comparison.
    style.setDefaultLinkArrowSize(33);
    QFont linkFont(QStringLiteral("DejaVu Serif"), 17);
    linkFont.setItalic(true);
    style.setDefaultLinkFont(linkFont);
    // The organic attribute is written together with both line attributes, so the replacement for
    // older files stays off and the algorithm and width set below survive.
    style.setDefaultLinkStyleOrganic(false);
    style.setDottedReferenceLink(false);
    style.setDefaultLinkLineColorAlgorithm(E::LinkLineColorDownIdea);
    style.setDefaultLinkUseGraduatedLineWidth(false);
    // The per-kind setters take the kind first. Different kinds get different properties, so a
    // value stored under the wrong kind shows in the comparison of ideaStyles().
    style.setDefaultIdeaFillColor(Kinds::Image, QColor(40, 41, 42));
    style.setDefaultIdeaLineColor(Kinds::Text, QColor(50, 51, 52));
    style.setDefaultIdeaFillStyle(Kinds::TOC, FillStyle::RadialGradient);
    style.setDefaultIdeaTitleAlignment(Kinds::Table, E::TitleLocationInvisible);
    style.setDefaultIdeaShapeName(Kinds::Bib, QStringLiteral("star"));
    style.setDefaultIdeaShapeUuid(Kinds::Bib, QUuid(QStringLiteral("{11111111-2222-3333-4444-555555555555}")));
    style.setShowIdeaTypeLabel(Kinds::Text, true);
    style.setDefaultIdeaFontFamily(Kinds::LOI, QStringLiteral("Liberation Sans"));
    // Set to something other than the default on purpose, so the last check can show that it is
    // not carried over.
    style.setDefaultLinkTitleLocation(E::LinkTitleLocationAlong);

    IdeaMapStyle copy;
    copy.readXML(StyleTestXml::parse(style.toXmlString()));

    QCOMPARE(copy.name(), style.name());
    QCOMPARE(copy.description(), style.description());
    QCOMPARE(copy.defaultFillColorPalette(), style.defaultFillColorPalette());
    QCOMPARE(copy.defaultIdeaLineColorPalette(), style.defaultIdeaLineColorPalette());
    QVERIFY(copy.defaultLineColorPalette().isEmpty());
    QCOMPARE(copy.ageColors(), style.ageColors());
    QCOMPARE(copy.ageNoOfMins(), 60);
    QCOMPARE(copy.selectedItemColor(), style.selectedItemColor());
    QCOMPARE(copy.selectedItemLineWidth(), 5);
    QCOMPARE(copy.labelsSize(), 44);
    QVERIFY(!copy.showLocks());
    QVERIFY(copy.showNumberLabels() && copy.showIdeaPoints() && copy.showWordCount() && copy.showModifiedAge());
    QCOMPARE(copy.autoFillTextColorAlgorithm(), int(E::AutoFillTextColorPriority));
    QCOMPARE(copy.autoFillTextColorPalette(), style.autoFillTextColorPalette());
    QCOMPARE(copy.defaultSubtreeLayout(), int(E::SubtreeLayoutSimpleListAlternating));
    QCOMPARE(copy.defaultLinkFillColor(), style.defaultLinkFillColor());
    QCOMPARE(copy.defaultLinkTextColor(), style.defaultLinkTextColor());
    QCOMPARE(copy.defaultLinkLineWidth(), 9);
    QCOMPARE(copy.defaultLinkLineColor(), style.defaultLinkLineColor());
    QCOMPARE(copy.defaultLinkArrowStyle(), int(E::ArrowStyleTriangle));
    QCOMPARE(copy.defaultLinkTitleFillColorAlgorithm(), int(E::LinkTitleFillColorNone));
    QCOMPARE(copy.defaultLinkDirection(), int(E::DirectionBothWays));
    QCOMPARE(copy.defaultLinkLineStyle(), int(E::LineStyleSpline));
    QCOMPARE(copy.defaultLinkLinePenStyle(), Qt::DashDotDotLine);
    QCOMPARE(copy.defaultLinkArrowSize(), 33);
    QCOMPARE(copy.defaultLinkFont(), linkFont);
    QVERIFY(!copy.defaultLinkStyleOrganic());
    QVERIFY(!copy.dottedReferenceLink());
    QCOMPARE(copy.defaultLinkLineColorAlgorithm(), int(E::LinkLineColorDownIdea));
    QVERIFY(!copy.defaultLinkUseGraduatedLineWidth());
    // Compares all nine kinds at once, including those left at their defaults.
    QCOMPARE(copy.ideaStyles(), style.ideaStyles());
    // The link title location is no part of the stored form.
    QCOMPARE(copy.defaultLinkTitleLocation(), int(E::LinkTitleLocationCenter));
}

// A setter given the current value stays silent. The first call in each half repeats a default, so
// it must not signal.
void tst_IdeaMapStyle::settersAnnounceOnlyChanges()
{
    IdeaMapStyle style;
    QSignalSpy locks(&style, &IdeaMapStyle::showLocksChanged);
    style.setShowLocks(true);
    QCOMPARE(locks.count(), 0);
    style.setShowLocks(false);
    QCOMPARE(locks.count(), 1);
    // The signal carries the new value as its argument.
    QCOMPARE(locks.at(0).at(0).toBool(), false);

    QSignalSpy ages(&style, &IdeaMapStyle::ageColorsChanged);
    // The same colours as the default #0000ff;#ff0000, so nothing is announced.
    style.setAgeColors(QColor(0, 0, 255), QColor(255, 0, 0));
    QCOMPARE(ages.count(), 0);
    // Only the second colour differs, which is enough for one signal covering the pair.
    style.setAgeColors(QColor(0, 0, 255), QColor(0, 255, 0));
    QCOMPARE(ages.count(), 1);
}

// Copying sends the per-kind signals without comparing values first, while the map-wide properties
// stay silent when equal. Listeners get 9 kinds x 8 signals = 72 signals even if nothing changed.
void tst_IdeaMapStyle::copyingAnEqualStyleAnnouncesOnlyTheKinds()
{
    IdeaMapStyle style;
    IdeaMapStyle equal;
    SignalRecorder recorder(&style);
    style.copyFrom(&equal);

    // The order within a kind matters, as the full list is compared. The line colour signal is
    // absent, because copying never sends it.
    const QStringList perKind = {"showIdeaTypeLabelsChanged",   "defaultIdeaFillColorChanged",
                                 "defaultIdeaTextColorChanged", "defaultIdeaFillStyleChanged",
                                 "defaultIdeaFontChanged",      "defaultIdeaShapeUuidChanged",
                                 "defaultIdeaShapeNameChanged", "defaultIdeaTitleAlignmentChanged"};
    QStringList expected;
    for (int kind = 0; kind < 9; ++kind)
        expected << perKind;
    QCOMPARE(recorder.names, expected);
}

// Pins the exceptions of copyFrom: the link title location stays behind, and a changed line colour
// arrives without its signal.
void tst_IdeaMapStyle::copyingTakesEverythingButMarkersAndTitleLocation()
{
    IdeaMapStyle source;
    source.setName(QStringLiteral("Source"));
    source.setLabelsSize(12);
    source.setDefaultLinkLinePenStyle(Qt::DashLine);
    source.setDefaultIdeaFillColor(Kinds::Hyperlink, QColor(Qt::green));
    source.setDefaultIdeaLineColor(Kinds::Hyperlink, QColor(Qt::cyan));
    source.setDefaultLinkTitleLocation(E::LinkTitleLocationHidden);

    IdeaMapStyle target;
    // Attached before the copy, although the source has a different line colour, to prove the
    // silence checked below.
    QSignalSpy lineColours(&target, &IdeaMapStyle::defaultIdeaLineColorChanged);
    target.copyFrom(&source);
    // A null source is ignored, and the values from the first copy must still be there afterwards.
    target.copyFrom(nullptr);
    QCOMPARE(target.name(), QStringLiteral("Source"));
    QCOMPARE(target.labelsSize(), 12);
    QCOMPARE(target.defaultLinkLinePenStyle(), Qt::DashLine);
    // Shows that the cyan line colour did arrive, which makes the missing signal a matter of
    // announcing and not of copying.
    QCOMPARE(target.ideaStyles(), source.ideaStyles());
    QCOMPARE(lineColours.count(), 0);
    QCOMPARE(target.defaultLinkTitleLocation(), int(E::LinkTitleLocationCenter));
    QCOMPARE(target.ideaStatusMarkers(), IdeaMapStyle().ideaStatusMarkers());
}

// The .moc include after this line brings in the meta-object code. A Q_OBJECT class defined in a
// .cpp file does not link without it.
TW_TEST_MAIN(tst_IdeaMapStyle)
#include "tst_ideamapstyle.moc"
