/*
 * Checks the conversions between bit flags, semicolon-separated key texts, Qt alignments and CSS
 * words, and the texts that describe a QFont. Nearly every test is table-driven: a _data slot
 * fills rows of input and expected results, and its namesake fetches one row at a time and
 * compares. The alignment and frame texts are also read back, so the key tables used for writing
 * and for parsing have to agree. The alignment and frame flags are written here as raw hex
 * numbers, so moving a bit or reordering keys in the tables shows up as a failed row.
 */
#include "richtext/FormatTexts.h"
#include "tests/support/TestRegistry.h"

#include <QFont>
#include <QTest>

using namespace Orvan::UIUtil;

class tst_FormatTexts : public QObject
{
    Q_OBJECT
private slots:
    // QTest calls a slot with the _data suffix to fill the table for the slot of the same name,
    // then runs that slot once for each row. Renaming one of a pair without the other separates
    // the test from its rows.
    void alignmentKeys_data();
    void alignmentKeys();
    void alignmentToQtFlags_data();
    void alignmentToQtFlags();
    void alignmentCss_data();
    void alignmentCss();
    void alignmentDisplayAndValues();
    void frameStyles_data();
    void frameStyles();
    void fontTexts_data();
    void fontTexts();
};

// Alignment bits as the rows fix them: none 0x1, left 0x2, right 0x4, hcenter 0x8, justify 0x10,
// top 0x20, bottom 0x40, vcenter 0x80, absolute 0x100. "left;top" is therefore 0x2 | 0x20 = 0x22.
void tst_FormatTexts::alignmentKeys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("written"); // what the flags write back
    QTest::newRow("left;top") << "left;top" << 0x22 << "left;top";
    QTest::newRow("empty part kept and ignored") << "left;;top" << 0x22 << "left;top";
    QTest::newRow("keys are case-sensitive") << "Left" << 0 << "";
    QTest::newRow("unknown part ignored") << "centre;bottom" << 0x40 << "bottom";
    QTest::newRow("table order when written") << "vcenter;hcenter" << 0x88 << "hcenter;vcenter";
    QTest::newRow("none") << "none" << 0x1 << "none";
    QTest::newRow("empty") << "" << 0 << "";
    // Nine keys fill the nine low bits, 0x1ff, and the text lists them in ascending bit order,
    // which is the order used for writing.
    QTest::newRow("every key") << "none;left;right;hcenter;justify;top;bottom;vcenter;absolute" << 0x1ff
                               << "none;left;right;hcenter;justify;top;bottom;vcenter;absolute";
}

void tst_FormatTexts::alignmentKeys()
{
    QFETCH(QString, text);
    QFETCH(int, flags);
    QFETCH(QString, written);
    QCOMPARE(alignmentFromString(text), flags);
    QCOMPARE(alignmentToString(flags), written);
    // Parsing the written text must give the same flags even where the input was not in its final
    // form: "centre;bottom" reads as 0x40, is written as "bottom" and reads as 0x40 again.
    QCOMPARE(alignmentFromString(written), flags);
}

void tst_FormatTexts::alignmentToQtFlags_data()
{
    // The expected Qt value is stored as int because the type of a cell must match its column
    // exactly; the | of two Qt::AlignmentFlag values is a QFlags object, hence the int() casts.
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("qt");
    QTest::newRow("none gives no Qt alignment") << 0x1 << 0;
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("left top") << 0x22 << int(Qt::AlignLeft | Qt::AlignTop);
    QTest::newRow("centred") << 0x88 << int(Qt::AlignCenter);
    QTest::newRow("right, absolute") << 0x104 << int(Qt::AlignRight | Qt::AlignAbsolute);
    QTest::newRow("justify bottom") << 0x50 << int(Qt::AlignJustify | Qt::AlignBottom);
}

void tst_FormatTexts::alignmentToQtFlags()
{
    QFETCH(int, flags);
    QFETCH(int, qt);
    QCOMPARE(int(alignmentToQt(flags)), qt);
    // Back again: the program's flags of a Qt alignment; no alignment at all is "none".
    QCOMPARE(alignmentFromQt(Qt::Alignment(qt)), qt == 0 ? 0x1 : (flags & ~0x1));
}

// The combined CSS word is the horizontal one if there is one, otherwise the vertical one. 0x88
// gives "center" and drops "middle", while 0x80 alone gives "middle". The none and absolute bits
// have no CSS word.
void tst_FormatTexts::alignmentCss_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("css");
    QTest::addColumn<QString>("horizontal");
    QTest::addColumn<QString>("vertical");
    QTest::newRow("centred") << 0x88 << "center" << "center" << "middle";
    QTest::newRow("right bottom") << 0x44 << "right" << "right" << "bottom";
    QTest::newRow("justify top") << 0x30 << "justify" << "justify" << "top";
    QTest::newRow("only vertical") << 0x80 << "middle" << "" << "middle";
    QTest::newRow("none") << 0x1 << "" << "" << "";
    QTest::newRow("absolute alone") << 0x100 << "" << "" << "";
    QTest::newRow("nothing") << 0 << "" << "" << "";
}

void tst_FormatTexts::alignmentCss()
{
    QFETCH(int, flags);
    QFETCH(QString, css);
    QFETCH(QString, horizontal);
    QFETCH(QString, vertical);
    QCOMPARE(alignmentToCss(flags), css);
    QCOMPARE(horizontalAlignmentToCss(flags), horizontal);
    QCOMPARE(verticalAlignmentToCss(flags), vertical);
}

void tst_FormatTexts::alignmentDisplayAndValues()
{
    // QList compares element by element, so the ascending order is part of what is required, not
    // just the set of values.
    QCOMPARE(alignmentValues(), QList<int>({0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x40, 0x80, 0x100}));
    // Display texts are joined with "&" instead of ";" and use their own wording. Flags 0 give an
    // empty text, while 0x1 gives "none".
    QCOMPARE(alignmentToDisplayString(0x88), QStringLiteral("centered horizontally&centered vertically"));
    QCOMPARE(alignmentToDisplayString(0x104), QStringLiteral("right&aligned absolute"));
    QCOMPARE(alignmentToDisplayString(0x1), QStringLiteral("none"));
    QCOMPARE(alignmentToDisplayString(0), QString());
}

void tst_FormatTexts::frameStyles_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("text");
    QTest::newRow("left and bottom") << 0x82 << "left;bottom";
    // 0x1c is right (0x8), left bold (0x4) and right bold (0x10): plain sides come first.
    QTest::newRow("bold sides after plain ones") << 0x1c << "right;leftbold;rightbold";
    QTest::newRow("none") << 0x1 << "none";
    QTest::newRow("all") << 0x1ff << "none;left;right;top;bottom;leftbold;rightbold;topbold;bottombold";
    QTest::newRow("nothing") << 0 << "";
}

void tst_FormatTexts::frameStyles()
{
    QFETCH(int, flags);
    QFETCH(QString, text);
    QCOMPARE(frameStyleToString(flags), text);
    QCOMPARE(frameStyleFromString(text), flags);
    // This line does not depend on the row. "Left" fails on its capital, the empty part and
    // "whatever" are passed over, and only bottom, 0x80, remains.
    QCOMPARE(frameStyleFromString(QStringLiteral("Left;bottom;;whatever")), 0x80);
}

void tst_FormatTexts::fontTexts_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("effects"); // u underline, s strikeout, o overline
    QTest::addColumn<QString>("pretty");
    QTest::addColumn<QString>("description");
    QTest::newRow("bold italic") << "Arial" << 12.0 << int(QFont::Bold) << int(QFont::StyleItalic) << ""
                                 << "Bold,Italic" << "Arial,12pt,Bold,Italic";
    QTest::newRow("plain") << "Arial" << 10.5 << int(QFont::Normal) << int(QFont::StyleNormal) << "" << ""
                           << "Arial,10.5pt";
    // Weights are on Qt's 0 to 99 scale, where Medium is 57 and DemiBold is 63. This row and the
    // next place the limit for "Bold" above 57 and no higher than 63.
    QTest::newRow("weight 57 is not bold") << "Arial" << 9.0 << 57 << int(QFont::StyleNormal) << "" << ""
                                           << "Arial,9pt";
    QTest::newRow("demibold is bold") << "Arial" << 9.0 << int(QFont::DemiBold) << int(QFont::StyleNormal) << ""
                                      << "Bold" << "Arial,9pt,Bold";
    QTest::newRow("oblique counts as italic") << "Arial" << 8.0 << int(QFont::Normal) << int(QFont::StyleOblique)
                                              << "" << "Italic" << "Arial,8pt,Italic";
    // The expected order is fixed: Underlined stands between Bold and Italic, whatever the order
    // of the letters in the effects column. Of the family list only the first name reaches the
    // description.
    QTest::newRow("every effect, in order") << "Arial,Helvetica" << 14.0 << int(QFont::Black)
                                            << int(QFont::StyleItalic) << "uso"
                                            << "Bold,Underlined,Italic,Strikeout,Overlined"
                                            << "Arial,14pt,Bold,Underlined,Italic,Strikeout,Overlined";
}

void tst_FormatTexts::fontTexts()
{
    QFETCH(QString, family);
    QFETCH(double, points);
    QFETCH(int, weight);
    QFETCH(int, style);
    QFETCH(QString, effects);
    QFETCH(QString, pretty);
    QFETCH(QString, description);
    QFont font;
    font.setFamily(family);
    font.setPointSizeF(points);
    font.setWeight(weight);
    font.setStyle(QFont::Style(style));
    font.setUnderline(effects.contains(QLatin1Char('u')));
    font.setStrikeOut(effects.contains(QLatin1Char('s')));
    font.setOverline(effects.contains(QLatin1Char('o')));
    QCOMPARE(fontToPrettyString(font), pretty);
    QCOMPARE(fontDescription(font), description);
}

// The class has Q_OBJECT but lives in a .cpp file, so moc's output has to be included after the
// class definition; otherwise its meta-object code is missing at link time.
TW_TEST_GUILESS_MAIN(tst_FormatTexts)
#include "tst_formattexts.moc"
