/*
 * Checks how tags are read from HTML text, changed through setters and printed again, first for
 * XMLTag and then for the image and anchor tags. Most expectations are exact strings, so they fix
 * the order of attributes, the blank before the closing bracket and the escaping. A tag read
 * without its end tag is "open" and prints as "<p >", while one built by setters without text
 * prints as "<p />". Round trips go through toString and back, so that escaping and unescaping are
 * tested as a pair.
 */
#include <QTest>

#include "richtext/AnchorTag.h"
#include "richtext/ImgTag.h"
#include "richtext/UuidAnchorTag.h"
#include "richtext/XMLTag.h"
#include "tests/support/TestRegistry.h"

using namespace Orvan::UIUtil;

class tst_XMLTag : public QObject
{
    Q_OBJECT
private slots:
    void printing();
    void attributeValuesAreEscapedAndReadBack();
    void parsing_data();
    void parsing();
    void parseWithoutEndKeepsText();
    void parseFailsWithoutClosingBracket();
    void equalityIgnoresOpen();
    void removeAttribute();
    void imgNumbers_data();
    void imgNumbers();
    void imgAlign();
    void imgLocalSrc();
    void anchorHref_data();
    void anchorHref();
    void uuidAnchors_data();
    void uuidAnchors();
    void setUuidRoundTrip();
};

void tst_XMLTag::printing()
{
    // Name and attributes are both empty, and what is left is the bare frame with its blank.
    QCOMPARE(XMLTag().toString(), QStringLiteral("< />"));

    ImgTag img;
    img.setWidth(20);
    img.setSrc(QStringLiteral("a.png"));
    // Attributes are kept in a map and print in the order of their names: src comes before width
    // although width was set first.
    QCOMPARE(img.toString(), QStringLiteral("<img src=\"a.png\" width=\"20\" />"));

    XMLTag bold(QStringLiteral("<b>x</b>"));
    bold.setText(QStringLiteral("a<b"));
    QCOMPARE(bold.toString(), QStringLiteral("<b >a&lt;b</b>"));

    UuidAnchorTag anchor;
    const QUuid id = QUuid::createUuid();
    anchor.setUuid(id);
    anchor.setText(QStringLiteral("Title"));
    // QUuid::toString includes the braces, so the fragment is "#{...}".
    QCOMPARE(anchor.toString(), QStringLiteral("<a href=\"#%1\" >Title</a>").arg(id.toString()));
}

void tst_XMLTag::attributeValuesAreEscapedAndReadBack()
{
    // A pasted title must not be able to close the attribute and add markup.
    ImgTag img;
    img.setSrc(QStringLiteral("a.png"));
    img.setAttribute(QStringLiteral("title"), QStringLiteral("x\" onerror=\"alert(1)<b>&"));
    const QString html = img.toString();
    QCOMPARE(html, QStringLiteral("<img src=\"a.png\" title=\"x&quot; onerror=&quot;alert(1)&lt;b&gt;&amp;\" />"));

    const ImgTag back(html);
    QCOMPARE(back.title(), img.title());
    // Two attributes, src and title, show that the onerror part stayed inside the title's value.
    QCOMPARE(back.attributes().size(), 2);

    // A quoted name with blanks would print as further attributes: it is left out.
    const XMLTag pasted(QStringLiteral("<img 'x onerror=alert(1) y'=1 src=a.png>"));
    // The odd name is still stored, which makes two attributes; it is toString that leaves it out.
    QCOMPARE(pasted.attributes().size(), 2);
    QCOMPARE(pasted.toString(), QStringLiteral("<img src=\"a.png\" >"));
}

// Names of tags and attributes are lowercased, and values without quotes gain them in print. The
// text runs to the matching end tag, with inner tags dropped and entities decoded, and toString
// encodes it again. "<br/>" counts as open because the slash is not kept, so it prints without
// one.
void tst_XMLTag::parsing_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("printed");

    QTest::newRow("opening tag") << "<IMG SRC=x.png>" << "img" << "" << true << "<img src=\"x.png\" >";
    QTest::newRow("element") << "<b>bold</b>" << "b" << "bold" << false << "<b >bold</b>";
    QTest::newRow("nested tags") << "<a href=\"#x\">Idea <i>one</i></a>" << "a" << "Idea one" << false
                                 << "<a href=\"#x\" >Idea one</a>";
    QTest::newRow("tail not taken") << "<b>x</b> tail" << "b" << "x" << false << "<b >x</b>";
    QTest::newRow("self-closing is read as opening") << "<br/>" << "br" << "" << true << "<br >";
    QTest::newRow("entities in text") << "<b>a &amp; b</b>" << "b" << "a & b" << false << "<b >a &amp; b</b>";
}

void tst_XMLTag::parsing()
{
    QFETCH(QString, html);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(bool, open);
    QFETCH(QString, printed);

    XMLTag tag;
    QVERIFY(tag.fromString(html));
    QCOMPARE(tag.tagName(), name);
    QCOMPARE(tag.text(), text);
    QCOMPARE(tag.isOpen(), open);
    QCOMPARE(tag.toString(), printed);
}

// Attributes are replaced as a whole, so "old" is gone. The text is replaced only when an end tag
// is found, so an object that is used again can carry text from before.
void tst_XMLTag::parseWithoutEndKeepsText()
{
    XMLTag tag;
    tag.setText(QStringLiteral("kept"));
    tag.setAttribute(QStringLiteral("old"), QStringLiteral("1"));
    QVERIFY(tag.fromString(QStringLiteral("<p class=x>")));
    QCOMPARE(tag.text(), QStringLiteral("kept"));
    QCOMPARE(tag.attributes(), (QMap<QString, QString>{{QStringLiteral("class"), QStringLiteral("x")}}));
}

void tst_XMLTag::parseFailsWithoutClosingBracket()
{
    XMLTag tag;
    QVERIFY(!tag.fromString(QStringLiteral("<br")));
    // A failed parse is not undone: the name read so far stays in the tag. Callers have to go by
    // the return value.
    QCOMPARE(tag.tagName(), QStringLiteral("br"));
    QVERIFY(!tag.isOpen());
    QVERIFY(!tag.fromString(QString()));
}

void tst_XMLTag::equalityIgnoresOpen()
{
    XMLTag parsed(QStringLiteral("<p class=x>"));
    XMLTag built;
    built.setTagName(QStringLiteral("p"));
    built.setAttribute(QStringLiteral("class"), QStringLiteral("x"));
    QVERIFY(parsed.isOpen());
    QVERIFY(!built.isOpen());
    // Equal although the two would print differently, "<p class="x" >" against "<p class="x" />".
    QVERIFY(parsed == built);

    built.setAttribute(QStringLiteral("class"), QStringLiteral("y"));
    QVERIFY(parsed != built);

    // A copy carries the open flag along.
    const XMLTag copy = parsed;
    QVERIFY(copy.isOpen());
}

void tst_XMLTag::removeAttribute()
{
    XMLTag tag(QStringLiteral("<p Style=\"a\" class=b>"));
    // The result is the number of entries removed. Parsing stored the name as "style", and the
    // lookup respects case, so "Style" finds nothing.
    QCOMPARE(tag.removeAttribute(QStringLiteral("Style")), 0);
    QCOMPARE(tag.removeAttribute(QStringLiteral("style")), 1);
    QCOMPARE(tag.toString(), QStringLiteral("<p class=\"b\" >"));
    QVERIFY(!tag.hasNoAttributes());
    tag.removeAttribute(QStringLiteral("class"));
    QVERIFY(tag.hasNoAttributes());
    QCOMPARE(tag.toString(), QStringLiteral("<p >"));
}

// The whole value has to be a number: "20px" gives 0, not 20, and so cannot be told from a missing
// width. Negative numbers pass through unchanged.
void tst_XMLTag::imgNumbers_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("width");

    QTest::newRow("number") << "<img width=20>" << 20;
    QTest::newRow("with unit") << "<img width=20px>" << 0;
    QTest::newRow("absent") << "<img>" << 0;
    QTest::newRow("negative") << "<img width=\"-3\">" << -3;
}

void tst_XMLTag::imgNumbers()
{
    QFETCH(QString, html);
    QFETCH(int, width);
    QCOMPARE(ImgTag(html).width(), width);
}

void tst_XMLTag::imgAlign()
{
    ImgTag img;
    for (int align = 1; align <= 5; ++align) {
        img.setAlign(align);
        QCOMPARE(img.align(), align);
    }
    // A number outside 1 to 5 does not remove the attribute but leaves it with an empty value,
    // which reads back as 0.
    img.setAlign(7);
    QCOMPARE(img.attribute(QStringLiteral("align")), QString());
    QVERIFY(img.attributes().contains(QStringLiteral("align")));
    QCOMPARE(img.align(), 0);
    // With a capital letter, "Left" is read as 0 too.
    QCOMPARE(ImgTag(QStringLiteral("<img align=\"Left\">")).align(), 0);
}

void tst_XMLTag::imgLocalSrc()
{
    ImgTag img;
    img.setSrc(QStringLiteral("/home/user/pictures/tree.png"));
    // The argument "x" does not show up in the result: being non-empty, it only switches src to
    // the bare file name. An empty one keeps the full path. The tag itself is not changed either
    // way, as the last check shows.
    QCOMPARE(img.toStringWithLocalSrc(QStringLiteral("x")), QStringLiteral("<img src=\"tree.png\" />"));
    QCOMPARE(img.toStringWithLocalSrc(QString()), QStringLiteral("<img src=\"/home/user/pictures/tree.png\" />"));
    QCOMPARE(img.src(), QStringLiteral("/home/user/pictures/tree.png"));
}

void tst_XMLTag::anchorHref_data()
{
    QTest::addColumn<QString>("href");
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<QString>("host");

    QTest::newRow("fragment only") << "#part" << "part" << "";
    QTest::newRow("scheme-less fragment") << "://#part" << "part" << "";
    QTest::newRow("web page") << "http://example.org/a#b" << "b" << "example.org";
}

void tst_XMLTag::anchorHref()
{
    QFETCH(QString, href);
    QFETCH(QString, fragment);
    QFETCH(QString, host);

    AnchorTag anchor;
    anchor.setAttribute(QStringLiteral("href"), href);
    QCOMPARE(anchor.href().fragment(), fragment);
    QCOMPARE(anchor.href().host(), host);
}

void tst_XMLTag::uuidAnchors_data()
{
    QTest::addColumn<QString>("href");
    QTest::addColumn<bool>("hasUuid");

    const QString id = QStringLiteral("{6f2e1c1a-3b7d-4e52-9a1f-0c2d3e4f5a6b}");
    // The explicit QString matters where string sums are built by QStringBuilder: the value's type
    // must be that of the column.
    QTest::newRow("hash") << QString(QLatin1Char('#') + id) << true;
    QTest::newRow("scheme-less") << QString(QStringLiteral("://#") + id) << true;
    // The id is a proper one here, but it belongs to another page, so it does not count as a link
    // to an idea.
    QTest::newRow("page") << QString(QStringLiteral("page.html#") + id) << false;
    QTest::newRow("not a uuid") << "#chapter" << false;
    QTest::newRow("absent") << QString() << false;
}

void tst_XMLTag::uuidAnchors()
{
    QFETCH(QString, href);
    QFETCH(bool, hasUuid);

    UuidAnchorTag anchor;
    // A null href stands for a tag without the attribute, which is not the same as an empty one.
    if (!href.isNull())
        anchor.setAttribute(QStringLiteral("href"), href);
    QCOMPARE(anchor.hasUuid(), hasUuid);
    QCOMPARE(anchor.uuid(), hasUuid ? QUuid(QStringLiteral("{6f2e1c1a-3b7d-4e52-9a1f-0c2d3e4f5a6b}")) : QUuid());
}

void tst_XMLTag::setUuidRoundTrip()
{
    const QUuid id = QUuid::createUuid();
    UuidAnchorTag anchor;
    anchor.setUuid(id);
    const UuidAnchorTag back{XMLTag(anchor.toString())};
    QCOMPARE(back.uuid(), id);

    AnchorTag link;
    // The "&" is printed as "&amp;" inside the attribute and has to come back as a single
    // character, or the query would change.
    link.setHref(QUrl(QStringLiteral("https://example.org/?a=1&b=2")));
    QCOMPARE(AnchorTag(link.toString()).href(), QUrl(QStringLiteral("https://example.org/?a=1&b=2")));
}

TW_TEST_GUILESS_MAIN(tst_XMLTag)
#include "tst_xmltag.moc"
