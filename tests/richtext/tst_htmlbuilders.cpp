/*
 * Checks the functions that write HTML and CSS from fonts, colours and alignments. The expected
 * strings are compared whole, so the order of declarations, the blanks, the quotes and the closing
 * semicolons are all fixed by them. Two writers of font CSS are covered and they differ:
 * styledHtmlElement() leaves out what is not set and writes the weight as a number, whereas
 * cssFontDeclaration() writes all of its declarations each time and uses words for the weight.
 */
#include <QTest>

#include "richtext/FormatTexts.h"
#include "richtext/HtmlFragments.h"
#include "tests/support/TestRegistry.h"

using namespace Orvan::UIUtil;

class tst_HtmlBuilders : public QObject
{
    Q_OBJECT
private slots:
    void styledElement_data();
    void styledElement();
    void fontDeclaration_data();
    void fontDeclaration();
    void colourDeclaration();
    void alignmentTexts_data();
    void alignmentTexts();
    void familyName_data();
    void familyName();
};

void tst_HtmlBuilders::styledElement_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("borderSwitch");
    QTest::addColumn<QString>("html");

    // A valid background is written, here as the word "transparent", while an invalid QColor() in
    // the next rows leaves the declaration out. Alignment 0 writes no text-align, and borderSwitch
    // 1 writes no border; it is the 0 of the next row that adds border-style.
    QTest::newRow("table paste")
        << QFont(QStringLiteral("Arial"), 10) << QColor(Qt::transparent) << 0 << 1
        << "<span style=\"color:#ff0000;background-color:transparent;font-size:10pt;font-family:Arial;font-weight:50;\">a &amp; b</span>";

    QFont styled(QStringLiteral("Serif"), 12, QFont::Bold, true);
    styled.setUnderline(true);
    QTest::newRow("every declaration")
        << styled << QColor() << int(Qt::AlignLeft | Qt::AlignVCenter) << 0
        << "<span style=\"color:#ff0000;font-size:12pt;font-family:Serif;font-style:italic;font-weight:75;"
           "text-decoration:underline;text-align:left;vcenter;border-style:solid;\">a &amp; b</span>";

    // The quote in the family is written as &quot; because a raw one would close the style
    // attribute in the middle of its value.
    QTest::newRow("family cannot end the attribute")
        << QFont(QStringLiteral("A\"B"), 9) << QColor() << 0 << 1
        << "<span style=\"color:#ff0000;font-size:9pt;font-family:A&quot;B;font-weight:50;\">a &amp; b</span>";
}

void tst_HtmlBuilders::styledElement()
{
    QFETCH(QFont, font);
    QFETCH(QColor, background);
    QFETCH(int, alignment);
    QFETCH(int, borderSwitch);
    QFETCH(QString, html);

    // The content is passed in already escaped and comes out unchanged. Escaping is the caller's
    // task; if the function escaped as well, the result would read "a &amp;amp; b".
    QCOMPARE(styledHtmlElement(QStringLiteral("a &amp; b"), font, QColor(Qt::red), QStringLiteral("span"), background,
                               Qt::Alignment(alignment), borderSwitch),
             html);
}

void tst_HtmlBuilders::fontDeclaration_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("css");

    QTest::newRow("plain") << QFont(QStringLiteral("Arial"), 12)
                           << "font-family:'Arial'; font-weight:normal; font-style:normal; font-size:12pt; text-decoration:none;";
    // DemiBold (63) is written as bold and Medium (57) as normal. Only the first name of the list
    // "Arial,Helvetica" is written, inside single quotes.
    QFont bold(QStringLiteral("Arial,Helvetica"), 9, QFont::DemiBold, true);
    bold.setUnderline(true);
    QTest::newRow("demibold italic underlined, family list")
        << bold << "font-family:'Arial'; font-weight:bold; font-style:italic; font-size:9pt; text-decoration:underline;";
    QTest::newRow("medium is not bold") << QFont(QStringLiteral("Arial"), 8, QFont::Medium)
                                        << "font-family:'Arial'; font-weight:normal; font-style:normal; font-size:8pt; text-decoration:none;";
}

void tst_HtmlBuilders::fontDeclaration()
{
    QFETCH(QFont, font);
    QFETCH(QString, css);
    QCOMPARE(cssFontDeclaration(font), css);
}

void tst_HtmlBuilders::colourDeclaration()
{
    // The value stands in single quotes, and a fully transparent colour is written by name, not as
    // a hex number.
    QCOMPARE(cssColorDeclaration(QColor(Qt::red)), QStringLiteral("color:'#ff0000';"));
    QCOMPARE(cssColorDeclaration(QColor(Qt::transparent)), QStringLiteral("color:'transparent';"));
}

void tst_HtmlBuilders::alignmentTexts_data()
{
    QTest::addColumn<int>("qtAlignment");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("keys");

    // A Qt alignment of 0 becomes the explicit none flag 0x1, not 0.
    QTest::newRow("none") << 0 << 0x1 << "none";
    QTest::newRow("left top") << int(Qt::AlignLeft | Qt::AlignTop) << 0x22 << "left;top";
    QTest::newRow("centre") << int(Qt::AlignCenter) << 0x88 << "hcenter;vcenter";
    QTest::newRow("justify") << int(Qt::AlignJustify) << 0x10 << "justify";
    QTest::newRow("absolute right") << int(Qt::AlignAbsolute | Qt::AlignRight) << 0x104 << "right;absolute";
    QTest::newRow("bottom") << int(Qt::AlignBottom) << 0x40 << "bottom";
}

void tst_HtmlBuilders::alignmentTexts()
{
    QFETCH(int, qtAlignment);
    QFETCH(int, flags);
    QFETCH(QString, keys);

    QCOMPARE(alignmentFromQt(Qt::Alignment(qtAlignment)), flags);
    QCOMPARE(alignmentToString(flags), keys);
    // Flags 0 are a state apart from none: they write an empty text, and only bit 0x1 writes
    // "none".
    QCOMPARE(alignmentToString(0), QString());
}

void tst_HtmlBuilders::familyName_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("first");

    QTest::newRow("single") << "Arial" << "Arial";
    QTest::newRow("list") << "Arial,Helvetica" << "Arial";
    // A comma at index 0 does not count as a separator between names. The text is returned whole,
    // so the result is not an empty family.
    QTest::newRow("leading comma, one name") << ",Arial" << ",Arial";
}

void tst_HtmlBuilders::familyName()
{
    QFETCH(QString, family);
    QFETCH(QString, first);
    QFont font;
    font.setFamily(family);
    QCOMPARE(fontFamily(font), first);
}

TW_TEST_MAIN(tst_HtmlBuilders)
#include "tst_htmlbuilders.moc"
