/*
 * Checks how a page is cut into sections at its headings. One call fills five parallel lists in
 * which index i describes section i: title, font, colour, body and level. The table covers how
 * text before the first heading becomes a section of its own, when a root section is added on top,
 * and how head matter, broken headings and empty headings are treated. The remaining tests cover
 * the font and colour read from a heading's span, and the rule that the caller's lists are
 * replaced and not appended to.
 */
#include <QTest>

#include "richtext/HtmlFragments.h"
#include "tests/support/TestRegistry.h"

using namespace Orvan::UIUtil;

class tst_HtmlHeadings : public QObject
{
    Q_OBJECT
private slots:
    void split_data();
    void split();
    void headingFontAndColour();
    void outputsAreReplaced();
};

void tst_HtmlHeadings::split_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("bodies");
    QTest::addColumn<QVector<int>>("levels");

    // Text before the first heading becomes a level 1 section whose title is taken from that text.
    // "Hello world" has 11 characters and is cut after ten, giving "Hello worl...", while the body
    // keeps the full text.
    QTest::newRow("lead-in")
        << "Hello world<h1>A</h1>z" << QStringList{"Hello worl...", "A"} << QStringList{"Hello world", "z"}
        << QVector<int>{1, 1};
    QTest::newRow("short lead-in") << "Hi<h1>A</h1>z" << QStringList{"Hi", "A"} << QStringList{"Hi", "z"}
                                   << QVector<int>{1, 1};
    // A lead-in that has markup but no text makes no section of its own.
    QTest::newRow("empty lead-in markup")
        << "<p></p><h1>A</h1>x<h2>B</h2>y" << QStringList{"A", "B"} << QStringList{"x", "y"} << QVector<int>{1, 2};
    QTest::newRow("heading at the very start")
        << "<h1>A</h1>x<h2>B</h2>y" << QStringList{"A", "B"} << QStringList{"x", "y"} << QVector<int>{1, 2};
    // With more than one h1 a root titled with a single blank is put first at level 1, and the
    // headings move down by one: both h1 get level 2. The root stands in the place of the lead-in
    // section.
    QTest::newRow("two top headings get a root")
        << "intro<h1>A</h1><h1>B</h1>" << QStringList{" ", "A", "B"} << QStringList{"", "", ""}
        << QVector<int>{1, 2, 2};
    // Converters give every heading an id; such headings are headings all the same.
    QTest::newRow("headings with attributes")
        << "<h1 id=\"plan\">Plan</h1>\n<p>x</p>\n<h2 id=\"cost\" class=\"a b\">Cost</h2>\n<p>y</p>\n"
        << QStringList{"Plan", "Cost"} << QStringList{"\n<p>x</p>\n", "\n<p>y</p>\n"} << QVector<int>{1, 2};
    // Tag names are matched in either case, so <H1 ID="b"> counts as a second top heading and
    // brings in the root.
    QTest::newRow("two top headings with attributes get a root")
        << "<h1 id=\"a\">A</h1>a<H1 ID=\"b\">B</H1>b" << QStringList{" ", "A", "B"} << QStringList{"", "a", "b"}
        << QVector<int>{1, 2, 2};
    QTest::newRow("bare and attributed top headings get a root")
        << "<h1>A</h1>a<h1 id=\"b\">B</h1>b" << QStringList{" ", "A", "B"} << QStringList{"", "a", "b"}
        << QVector<int>{1, 2, 2};
    // The digit must be the end of the tag name. <h2x> and <h10> stay in the body of A as plain
    // markup.
    QTest::newRow("a word starting like a heading is none")
        << "x<h1>A</h1><h2x>B</h2x>y<h10>C</h10>" << QStringList{"x", "A"}
        << QStringList{"x", "<h2x>B</h2x>y<h10>C</h10>"} << QVector<int>{1, 1};
    QTest::newRow("body with attributes")
        << "<html lang=\"en\"><head><title>T</title><style>p {}</style></head><body class=\"page\">"
           "<h1>A</h1>a</body></html>"
        << QStringList{"A"} << QStringList{"a"} << QVector<int>{1};
    QTest::newRow("body without its end tag")
        << "<head><title>T</title></head><body><h1>A</h1>a<h2>B</h2>b" << QStringList{"A", "B"}
        << QStringList{"a", "b"} << QVector<int>{1, 2};
    // A page that leaves out the optional html, head and body tags: what stands before the
    // first heading is the head's, not text of the page.
    QTest::newRow("head matter without a body tag")
        << "<!DOCTYPE html>\n<meta charset=\"utf-8\">\n<title>Trip notes</title>\n<style>h1 { color: red }</style>"
           "\n<script>var x = 1;</script>\n<h1 id=\"trip\">Trip</h1>\n<p>t</p>\n<h2 id=\"route\">Route</h2>\n"
        << QStringList{"Trip", "Route"} << QStringList{"\n<p>t</p>\n", "\n"} << QVector<int>{1, 2};
    // The title element is dropped, but the paragraph after it is page text. The section title is
    // its plain text, and it carries the dots although "Intro" fits whole; the body keeps the <p>
    // tags.
    QTest::newRow("text beside the head matter is kept")
        << "<title>T</title><p>Intro</p><h1>A</h1>a" << QStringList{"Intro...", "A"}
        << QStringList{"<p>Intro</p>", "a"} << QVector<int>{1, 1};
    // An unclosed title ends at the first heading, so it cannot swallow the sections behind it.
    QTest::newRow("head matter left open")
        << "<title>T<h1>A</h1>a" << QStringList{"A"} << QStringList{"a"} << QVector<int>{1};
    // No heading is not a failure: the lists come back empty and the call still returns true, as
    // split() verifies for every row.
    QTest::newRow("no heading") << "just text" << QStringList{} << QStringList{} << QVector<int>{};
    QTest::newRow("body only")
        << "<html><head><title>T</title></head><body>x<h1>A</h1>y</body></html>" << QStringList{"x", "A"}
        << QStringList{"x", "y"} << QVector<int>{1, 1};
    // A heading holding only blanks makes no section. Its body "b" is appended to the "a" of the
    // section before it, and C keeps level 2.
    QTest::newRow("empty heading joins the section before")
        << "x<h1>A</h1>a<h2> </h2>b<h2>C</h2>c" << QStringList{"x", "A", "C"}
        << QStringList{"x", "ab", "c"} << QVector<int>{1, 1, 2};
    // With only an empty heading there is no section that the text could join, so the whole input
    // becomes the body of a single section.
    QTest::newRow("text behind an empty first heading is kept")
        << "<p></p><h1> </h1>rest" << QStringList{" rest..."} << QStringList{"<p></p><h1> </h1>rest"} << QVector<int>{1};
    // A heading without an end tag ends where the next heading begins or at the end of the text,
    // and its body is empty.
    QTest::newRow("heading without end")
        << "x<h1>A<h2>B" << QStringList{"x", "A", "B"} << QStringList{"x", "", ""} << QVector<int>{1, 1, 2};
    // Lower-casing U+0130 gives two characters, so three of them become six. Offsets found in a
    // lower-cased copy would be three too far in the original and would cut the heading in the
    // wrong place.
    QTest::newRow("text that grows when lower-cased")
        << QString::fromUtf8("\u0130\u0130\u0130<h1>A</h1>z")
        << QStringList{QString::fromUtf8("\u0130\u0130\u0130..."), "A"}
        << QStringList{QString::fromUtf8("\u0130\u0130\u0130"), "z"} << QVector<int>{1, 1};
    QTest::newRow("title simplified")
        << "x<h1> A \n B </h1>" << QStringList{"x", "A B"} << QStringList{"x", ""} << QVector<int>{1, 1};
}

void tst_HtmlHeadings::split()
{
    QFETCH(QString, html);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, bodies);
    QFETCH(QVector<int>, levels);

    QStringList gotTitles;
    QList<QFont> fonts;
    QVector<QColor> colours;
    QStringList gotBodies;
    QVector<int> gotLevels;
    QVERIFY(splitHtmlAtHeadings(html, gotTitles, fonts, colours, gotBodies, gotLevels));
    QCOMPARE(gotTitles, titles);
    QCOMPARE(gotBodies, bodies);
    QCOMPARE(gotLevels, levels);
    // Fonts and colours must have one entry per section, even where a heading sets neither,
    // because callers read the lists by a common index.
    QCOMPARE(fonts.size(), titles.size());
    QCOMPARE(colours.size(), titles.size());
}

void tst_HtmlHeadings::headingFontAndColour()
{
    QStringList titles;
    QList<QFont> fonts;
    QVector<QColor> colours;
    QStringList bodies;
    QVector<int> levels;
    splitHtmlAtHeadings(QStringLiteral("Lead in text<h1>A</h1>a<h1><span style=\"font-size:20pt;color:#00ff00\">B</span></h1>b"),
                        titles, fonts, colours, bodies, levels);

    // Two h1 put the root at index 0, so A is at 1 and B at 2. The root is given black, A has no
    // span and so gets an invalid colour, and B takes its colour and 20pt from its span.
    QCOMPARE(titles, (QStringList{" ", "A", "B"}));
    QCOMPARE(colours.at(0), QColor(Qt::black));
    QVERIFY(!colours.at(1).isValid());
    QCOMPARE(colours.at(2), QColor(Qt::green));
    QCOMPARE(fonts.at(2).pointSizeF(), 20.0);
    QCOMPARE(bodies.at(2), QStringLiteral("b"));
}

void tst_HtmlHeadings::outputsAreReplaced()
{
    // Every list starts with a left-over entry, and the input has no heading. The lists must be
    // emptied on this early way out too, or a caller that reuses them would see the old sections.
    QStringList titles{QStringLiteral("stale")};
    QList<QFont> fonts{QFont()};
    QVector<QColor> colours{QColor(Qt::red)};
    QStringList bodies{QStringLiteral("stale")};
    QVector<int> levels{4};
    QVERIFY(splitHtmlAtHeadings(QStringLiteral("no headings"), titles, fonts, colours, bodies, levels));
    QVERIFY(titles.isEmpty());
    QVERIFY(fonts.isEmpty());
    QVERIFY(colours.isEmpty());
    QVERIFY(bodies.isEmpty());
    QVERIFY(levels.isEmpty());
}

TW_TEST_MAIN(tst_HtmlHeadings)
#include "tst_htmlheadings.moc"
