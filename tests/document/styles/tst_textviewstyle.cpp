/*
 * Pins down how TextViewStyle stores its values, announces changes and survives being written to
 * XML and read back. Setters are watched through signal spies or a SignalRecorder, and the written
 * form is parsed again so that attributes can be compared as text. Several tests fix the
 * difference between what a setter is given, what its signal carries and what the getter returns.
 * The per-level lists have nine entries and the structure colours three, and many expected numbers
 * follow from these lengths.
 */
#include "document/styles/TextViewStyle.h"
#include "tests/document/styles/SignalRecorder.h"
#include "tests/document/styles/StyleTestXml.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QDomElement>
#include <QSignalSpy>
#include <QTest>

using Orvan::Document::TextViewStyle;

class tst_TextViewStyle : public QObject
{
    Q_OBJECT

private slots:
    void newStyleWritesItsDefaults_data();
    void newStyleWritesItsDefaults();
    void headingFontsFollowTheInitialFont();
    void pageBreakLevelIsCappedWhenRead();
    void listSettersKeepTheLength();
    void perIndexGettersFallBack();
    void levelTypesAreNumbered_data();
    void levelTypesAreNumbered();
    void levelTypeOutsideTheLevelsIsIgnored();
    void elementWithoutAttributesReadsEmptyTexts();
    void otherElementChangesNothing();
    void roundTripAndCopyKeepEveryValue();
};

// Each row names one attribute and the exact text a new style writes for it. Lists are joined with
// semicolons, so the nine level types form a single attribute.
void tst_TextViewStyle::newStyleWritesItsDefaults_data()
{
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("text");
    QTest::newRow("page break level") << "pagebreaklevel" << "2";
    QTest::newRow("footer") << "footercentre" << "<i>%pageno%</i>";
    QTest::newRow("swap") << "swapheaderfooterleftright" << "true";
    QTest::newRow("level types")
        << "leveltypes"
        << "document;chapter;section;subsection 1;subsection 2;subsection 3;subsection 4;subsection 5;subsection 6";
    QTest::newRow("heading style") << "textviewheadingstyle" << "all,1.1.1.1.1.1.1.1.1";
    QTest::newRow("direct reference") << "intextdirectrefmacro" << "%leveltype% %fullid% (<i>\"%title%\"</i>)";
    QTest::newRow("element colours") << "paragraphstructurecolors" << "#f3c2c2;#f1e96d;#bdefac";
    QTest::newRow("structure style") << "paragraphstructurestyle" << "backgroundcolor";
    QTest::newRow("find background") << "findbackgroundcolor" << "#ffff00";
}

void tst_TextViewStyle::newStyleWritesItsDefaults()
{
    QFETCH(QString, attribute);
    QFETCH(QString, text);
    TextViewStyle style;
    const QString xml = style.toXmlString();
    // The total is checked in every row, so adding or dropping a written attribute fails all of
    // them until this sum is adjusted.
    QCOMPARE(StyleTestXml::attributeOrder(xml, QStringLiteral("TextViewStyle")).size(), 3 + 44);
    QCOMPARE(StyleTestXml::parse(xml).documentElement().attribute(attribute), text);
}

void tst_TextViewStyle::headingFontsFollowTheInitialFont()
{
    // The initial font is static and has to be set before the style is built. Nothing in this
    // class sets it back, so styles built by later tests in the same process start from it too.
    TextViewStyle::setInitialFont(QFont(QStringLiteral("Liberation Serif"), 11));
    TextViewStyle style;
    QCOMPARE(style.textViewTextFont().family(), QStringLiteral("Liberation Serif"));
    // Only the family comes from the initial font. Its size of 11 is not used for headings, which
    // shrink from 20 at the first level to 14 at the third and 12 at the last.
    QCOMPARE(style.textViewHeadingFont(0).pointSize(), 20);
    QCOMPARE(style.textViewHeadingFont(2).pointSize(), 14);
    QCOMPARE(style.textViewHeadingFont(8).pointSize(), 12);
    QVERIFY(style.textViewHeadingFont(8).bold());
    QCOMPARE(style.textViewHeadingFont(8).family(), QStringLiteral("Liberation Serif"));
}

void tst_TextViewStyle::pageBreakLevelIsCappedWhenRead()
{
    TextViewStyle style;
    QSignalSpy levels(&style, &TextViewStyle::insertPageBreakLevelChanged);
    // The setter takes 5 as given and the signal reports 5, but the getter and the written
    // attribute both give 2. A receiver that needs the effective level has to ask the getter.
    style.setInsertPageBreakLevel(5);
    QCOMPARE(levels.count(), 1);
    QCOMPARE(levels.at(0).at(0).toInt(), 5);
    QCOMPARE(style.insertPageBreakLevel(), 2);
    QCOMPARE(StyleTestXml::parse(style.toXmlString()).documentElement().attribute(QStringLiteral("pagebreaklevel")),
             QStringLiteral("2"));
}

void tst_TextViewStyle::listSettersKeepTheLength()
{
    TextViewStyle style;
    QSignalSpy fonts(&style, &TextViewStyle::textViewHeadingFontChanged);
    // Twelve fonts for nine levels: the last three are dropped, and each of the nine levels
    // signals once.
    style.setTextViewHeadingFonts(QVector<QFont>(12, QFont(QStringLiteral("DejaVu Sans"), 9)));
    QCOMPARE(fonts.count(), 9);
    QCOMPARE(style.textViewHeadingFonts().size(), 9);

    TextViewStyle other;
    QSignalSpy fewer(&other, &TextViewStyle::textViewHeadingFontChanged);
    // Three fonts reach levels 0 to 2 only, so the last signal carries index 2 and level 3 keeps
    // its 12 point default.
    other.setTextViewHeadingFonts(QVector<QFont>(3, QFont(QStringLiteral("DejaVu Sans"), 9)));
    QCOMPARE(fewer.count(), 3);
    QCOMPARE(fewer.last().at(0).toInt(), 2);
    QCOMPARE(other.textViewHeadingFont(3).pointSize(), 12);

    QSignalSpy colours(&other, &TextViewStyle::paragraphStructureElementColorChanged);
    // Neither call may signal: index 3 lies past the three colours, and #f1e96d is already the
    // colour at index 1. Red at index 1 is then the first real change.
    other.setParagraphStructureElementColor(3, QColor(Qt::red));
    other.setParagraphStructureElementColor(1, QColor(0xf1, 0xe9, 0x6d));
    QCOMPARE(colours.count(), 0);
    other.setParagraphStructureElementColor(1, QColor(Qt::red));
    QCOMPARE(colours.count(), 1);
}

void tst_TextViewStyle::perIndexGettersFallBack()
{
    TextViewStyle style;
    // Gives entry 0 a colour unlike the black fallback, so that the two kinds of bad index can be
    // told apart: 9 is past the end and yields black, while -3 yields the first entry.
    style.setTextViewHeadingColor(0, QColor(Qt::darkGreen));
    QCOMPARE(style.textViewHeadingColor(9), QColor(Qt::black));
    QCOMPARE(style.textViewHeadingColor(-3), QColor(Qt::darkGreen));
    QCOMPARE(style.paragraphStructureElementColor(3), QColor(QStringLiteral("grey")));
    // Past the end, a heading font falls back to the application's font and not to the initial
    // font set by an earlier test.
    QCOMPARE(style.textViewHeadingFont(9), QApplication::font());
    // Level types treat both ends alike and return an empty text, unlike heading colours, where a
    // negative index gives the first entry.
    QCOMPARE(style.levelType(-1), QString());
    QCOMPARE(style.levelType(9), QString());
}

void tst_TextViewStyle::levelTypesAreNumbered_data()
{
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("three equal") << QStringList{"part", "part", "part"} << QStringList{"part 1", "part 2", "part 3"};
    // Repeats are counted among the names as given. The two "a" become "a 1" and "a 2", while the
    // given "a 1" occurs once and stays, so the stored list may hold equal names.
    QTest::newRow("a numbered name is no duplicate")
        << QStringList{"a", "a", "a 1"} << QStringList{"a 1", "a 2", "a 1"};
    QTest::newRow("distinct") << QStringList{"book", "part"} << QStringList{"book", "part"};
}

void tst_TextViewStyle::levelTypesAreNumbered()
{
    QFETCH(QStringList, given);
    QFETCH(QStringList, stored);
    TextViewStyle style;
    QSignalSpy types(&style, &TextViewStyle::levelTypesChanged);
    style.setLevelTypes(given.toVector());
    QCOMPARE(style.levelTypes(), stored.toVector());
    QCOMPARE(types.count(), 1);
    // The signal carries the list as it was given, without numbers. For "part" three times it
    // reports three equal names while levelTypes() returns "part 1" to "part 3".
    QCOMPARE(types.at(0).at(0).value<QVector<QString>>(), given.toVector());
}

void tst_TextViewStyle::levelTypeOutsideTheLevelsIsIgnored()
{
    TextViewStyle style;
    SignalRecorder recorder(&style);
    // The valid levels are 0 to 8, so both calls must leave the style untouched and emit nothing,
    // and only the later change at level 1 is recorded.
    style.setLevelType(9, QStringLiteral("x"));
    style.setLevelType(-1, QStringLiteral("x"));
    QVERIFY(recorder.names.isEmpty());
    style.setLevelType(1, QStringLiteral("part"));
    QCOMPARE(recorder.names, QStringList{"levelTypeChanged"});

    // A level type holding the separator loses it when written.
    style.setLevelType(2, QStringLiteral("sec;tion"));
    const QString written =
        StyleTestXml::parse(style.toXmlString()).documentElement().attribute(QStringLiteral("leveltypes"));
    QVERIFY(written.startsWith(QLatin1String("document;part;section;")));
}

void tst_TextViewStyle::elementWithoutAttributesReadsEmptyTexts()
{
    TextViewStyle style;
    // A missing attribute is read as an empty text and does not keep the old value. The level
    // types thus shrink from nine to a single empty name, the structure style becomes -1 and the
    // label level drops from 99 to 0.
    style.readXML(StyleTestXml::parse(QStringLiteral("<TextViewStyle/>")));
    QCOMPARE(style.levelTypes(), QVector<QString>{QString()});
    QCOMPARE(style.paragraphStructureStyle(), -1);
    QCOMPARE(style.labelNumbersMaxLevel(), 0);
    QVERIFY(!style.swapHeaderFooterLeftRight());
    QCOMPARE(style.textViewBackgroundColor(), QColor(Qt::black));
    // The lists keep their lengths and entries.
    QCOMPARE(style.textViewHeadingColors().size(), 9);
    QCOMPARE(style.paragraphStructureElementColor(0), QColor(0xf3, 0xc2, 0xc2));
}

void tst_TextViewStyle::otherElementChangesNothing()
{
    TextViewStyle style;
    SignalRecorder recorder(&style);
    // The root is Box and the inner element's name differs from TextViewStyle in case, so its 3
    // must not be taken and the default of 99 stays.
    style.readXML(StyleTestXml::parse(QStringLiteral("<Box><textviewstyle labelnumbersmaxlevel=\"3\"/></Box>")));
    QVERIFY(recorder.names.isEmpty());
    QCOMPARE(style.labelNumbersMaxLevel(), 99);
}

void tst_TextViewStyle::roundTripAndCopyKeepEveryValue()
{
    using Orvan::UIUtil::ParagraphStructureStyleEnum::UnderlineWaveColor;
    // A value equal to the default would hide a setting lost on the way, so for instance the label
    // level is 4 rather than 99 and the swap is off rather than on.
    TextViewStyle style;
    style.setName(QStringLiteral("Report"));
    style.setLabelNumbersMaxLevel(4);
    style.setTextViewHeadingStyle(QStringLiteral("drop,I.a.1"));
    style.setIncludeIdeaTitlesInText(false);
    style.setIdeaTitlesUseFillColor(true);
    style.setTextViewTextFont(QFont(QStringLiteral("DejaVu Serif"), 13));
    style.setTextViewPastedTextColor(QColor(1, 2, 3));
    style.setTextViewHeadingFont(4, QFont(QStringLiteral("DejaVu Sans"), 30));
    style.setTextViewHeadingColor(8, QColor(4, 5, 6));
    style.setTextViewSelectionBackgroundColor(QColor(7, 8, 9));
    style.setTextViewLineHeight(150);
    style.setShowParagraphStructure(true);
    style.setParagraphStructureStyle(UnderlineWaveColor);
    style.setParagraphStructureElementColor(2, QColor(10, 11, 12));
    style.setInsertPageBreak(true);
    style.setInsertPageBreakLevel(1);
    // Two distinct names stay without numbers, and they show that a list shorter than the nine
    // defaults replaces them instead of filling up from the front.
    style.setLevelTypes({QStringLiteral("book"), QStringLiteral("part")});
    style.setInTextIndirectRefMacro(QStringLiteral("see %title%"));
    // The ampersand has to be escaped in the XML and come back as a plain character.
    style.setHeaderRight(QStringLiteral("%author% & co"));
    style.setFooterStartPage(3);
    style.setSwapHeaderFooterLeftRight(false);
    style.setFooterFont(QFont(QStringLiteral("Liberation Sans"), 8));
    style.setHeaderAddHorizontalLine(true);

    TextViewStyle read;
    read.readXML(StyleTestXml::parse(style.toXmlString()));
    TextViewStyle copied;
    copied.copyFrom(&style);
    // Both routes, reading the XML and copying directly, must end in the same state. Equal XML
    // covers what is written, and the getters after it confirm some values against the ones set
    // above.
    for (const TextViewStyle *result : {&read, &copied}) {
        QCOMPARE(result->toXmlString(), style.toXmlString());
        QCOMPARE(result->paragraphStructureStyle(), int(UnderlineWaveColor));
        QCOMPARE(result->levelTypes(), (QVector<QString>{"book", "part"}));
        QCOMPARE(result->textViewHeadingFont(4).pointSize(), 30);
    }
}

TW_TEST_MAIN(tst_TextViewStyle)
#include "tst_textviewstyle.moc"
