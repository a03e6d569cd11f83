/*
 * Checks the functions that read something out of HTML, CSS or plain text: image, anchor and meta
 * tags, the page title, images and image links in clipboard markup, style values with the colours
 * and fonts built from them, and dates. Failure shows in the returned value, as a null image, an
 * invalid colour or date, an empty text or a default font, and the tests check these results next
 * to the good ones. The clipboard tests share two helpers that build a real PNG and the frame
 * around a pasted fragment. The last test expands a widget tree, so it needs a running
 * application.
 */
#include <QBuffer>
#include <QTreeWidget>
#include <QTest>

#include "richtext/HtmlFragments.h"
#include "tests/support/TestRegistry.h"

using namespace Orvan::UIUtil;

class tst_HtmlScanners : public QObject
{
    Q_OBJECT
private slots:
    void imgTags();
    void anchorAndMetaTags();
    void title_data();
    void title();
    void singleImage_data();
    void singleImage();
    void clipboardImage_data();
    void clipboardImage();
    void clipboardImageLink();
    void styleValues_data();
    void styleValues();
    void colourFromStyle();
    void fontFromStyle_data();
    void fontFromStyle();
    void firstSpan();
    void smallReaders();
    void dates();
    void expandTree();

private:
    // The helpers are under plain private and not under private slots, since QTest would try to
    // run a slot as a test.
    static QString pngBase64();
    static QString clipboardHtml(const QString &body);
};

QString tst_HtmlScanners::pngBase64()
{
    // The sides differ, so a mix-up of width and height would show when the decoded image is
    // compared with QSize(3, 2).
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    // The buffer writes into bytes, which therefore has to be declared first and outlive it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

// Puts the body between the StartFragment and EndFragment comments that mark the pasted part of
// clipboard HTML. The clipboard readers look at what lies between them and find nothing without
// them.
QString tst_HtmlScanners::clipboardHtml(const QString &body)
{
    return QStringLiteral("<html><body>\n<!--StartFragment-->") + body + QStringLiteral("<!--EndFragment-->\n</body></html>");
}

void tst_HtmlScanners::imgTags()
{
    // An image at the very start is found like any other.
    const QString html = QStringLiteral("<img src=\"a.png\">text<IMG src=x><img alt='b' src=\"b.png\" /> and <img src=c");
    const QList<ImgTag> tags = findImgTags(html);
    QCOMPARE(tags.size(), 3);
    QCOMPARE(tags.at(0).src(), QStringLiteral("a.png"));
    QCOMPARE(tags.at(1).alt(), QStringLiteral("b"));
    QCOMPARE(tags.at(2).src(), QStringLiteral("c"));

    // The texts are returned as they stand in the source, with their own quotes and without a ">"
    // being added to the last one.
    QCOMPARE(findImgTagTexts(html), (QStringList{QStringLiteral("<img src=\"a.png\">"),
                                                 QStringLiteral("<img alt='b' src=\"b.png\" />"),
                                                 QStringLiteral("<img src=c")}));
}

void tst_HtmlScanners::anchorAndMetaTags()
{
    const QUuid id = QUuid::createUuid();
    // Only an href with a UUID counts. The web link and the anchor that has just a name are left
    // out, so one of three remains.
    const QString html = QStringLiteral("x<a href=\"http://example.org\">w</a> <a href=\"#%1\">i</a> <a name=top>")
                             .arg(id.toString());
    const QList<UuidAnchorTag> anchors = findAnchorTags(html);
    QCOMPARE(anchors.size(), 1);
    QCOMPARE(anchors.first().uuid(), id);

    const QString page = QStringLiteral(
        "<html><head><meta name=\"description\" content=\"About &amp; more\" />"
        "<meta property=og:title content='T'/></head>");
    const QList<XMLTag> metas = findMetaTags(page);
    QCOMPARE(metas.size(), 2);
    // Attribute values are decoded, so &amp; comes back as "&". The second tag shows that unquoted
    // and single-quoted values are read as well.
    QCOMPARE(metas.at(0).attribute(QStringLiteral("content")), QStringLiteral("About & more"));
    QCOMPARE(metas.at(1).attribute(QStringLiteral("property")), QStringLiteral("og:title"));
}

void tst_HtmlScanners::title_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("title");

    QTest::newRow("upper case") << "<html><head><TITLE>My Page</TITLE>" << "My Page";
    // Unlike attribute values, the title is returned raw: entities are not decoded and the blanks
    // at both ends stay. A caller that shows it has to do both.
    QTest::newRow("attributes, no decoding") << "<head><title lang=en> A &amp; B </title>" << " A &amp; B ";
    QTest::newRow("unterminated") << "<head><title>Rest" << "Rest";
    QTest::newRow("none") << "<html><body>x</body>" << "";
    // U+0130 grows when lower-cased; positions must still fit the original text.
    QTest::newRow("text that grows when lower-cased")
        << QString::fromUtf8("<head>\u0130\u0130<title>T</title>") << "T";
}

void tst_HtmlScanners::title()
{
    QFETCH(QString, html);
    QFETCH(QString, title);
    QCOMPARE(htmlTitle(html), title);
}

void tst_HtmlScanners::singleImage_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("single");

    // The markup around the image does not count, but any text beside it does.
    QTest::newRow("one image") << "<html><body><img src=\"a.png\"></body></html>" << true;
    QTest::newRow("image and text") << "<html><body><img src=\"a.png\"> caption</body></html>" << false;
    QTest::newRow("two images") << "<img src=\"a.png\"><img src=\"b.png\">" << false;
    QTest::newRow("text only") << "hello" << false;
    // Empty input also gives true, so true alone does not prove that there is an image to fetch.
    QTest::newRow("empty") << "" << true;
}

void tst_HtmlScanners::singleImage()
{
    QFETCH(QString, html);
    QFETCH(bool, single);
    QCOMPARE(isSingleImageHtml(html), single);
}

void tst_HtmlScanners::clipboardImage_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("hasImage");
    QTest::addColumn<QString>("title");

    const QString src = QStringLiteral("data:image/png;base64,") + pngBase64();
    // An image with neither title nor alt is called "image". With both present, title wins over
    // alt, as the "Oak" row shows.
    QTest::newRow("untitled") << clipboardHtml(QStringLiteral("<img src=\"%1\" />").arg(src)) << true << "image";
    QTest::newRow("alt") << clipboardHtml(QStringLiteral("<img alt=\"Tree\" src=\"%1\" />").arg(src)) << true << "Tree";
    QTest::newRow("title before alt")
        << clipboardHtml(QStringLiteral("<img alt=\"Tree\" title=\"Oak\" src=\"%1\" />").arg(src)) << true << "Oak";
    // The charset parameter between the type and the word base64 is not accepted, so the result is
    // a null image with an empty title.
    QTest::newRow("extra parameter")
        << clipboardHtml(QStringLiteral("<img src=\"data:image/svg+xml;charset=utf-8;base64,PHN2Zy8+\" />")) << false << "";
    QTest::newRow("not base64")
        << clipboardHtml(QStringLiteral("<img src=\"data:image/png;utf8,abc\" />")) << false << "";
    QTest::newRow("text beside")
        << clipboardHtml(QStringLiteral("Look: <img src=\"%1\" />").arg(src)) << false << "";
    QTest::newRow("no markers")
        << QStringLiteral("<html><body><img src=\"%1\" /></body></html>").arg(src) << false << "";
    // A web address is not an embedded image. This function returns nothing for it, and
    // imageUrlFromClipboardHtml() is the one that reads such links.
    QTest::newRow("web address") << clipboardHtml(QStringLiteral("<img src=\"http://example.org/a.png\" />")) << false << "";
}

void tst_HtmlScanners::clipboardImage()
{
    QFETCH(QString, html);
    QFETCH(bool, hasImage);
    QFETCH(QString, title);

    const ClipboardImage pasted = imageFromClipboardHtml(html);
    QCOMPARE(!pasted.image.isNull(), hasImage);
    // The title is checked in the failing rows too: without an image it must be empty, not the
    // default "image".
    QCOMPARE(pasted.title, title);
    if (hasImage)
        QCOMPARE(pasted.image.size(), QSize(3, 2));
}

void tst_HtmlScanners::clipboardImageLink()
{
    const ClipboardImageLink link =
        imageUrlFromClipboardHtml(clipboardHtml(QStringLiteral("<img title=\"Logo\" src=\"http://example.org/a.png\" />")));
    QCOMPARE(link.url, QUrl(QStringLiteral("http://example.org/a.png")));
    QCOMPARE(link.title, QStringLiteral("Logo"));

    // There are no fragment markers here, so url and title both stay empty although an img tag is
    // present.
    const ClipboardImageLink none = imageUrlFromClipboardHtml(QStringLiteral("<img src=\"a.png\">"));
    QVERIFY(none.url.isEmpty());
    QVERIFY(none.title.isEmpty());
}

void tst_HtmlScanners::styleValues_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");

    QTest::newRow("found") << "color:red;font-size:9pt" << "font-size" << "9pt";
    // Names are compared with their blanks. After "; " the name is " font-size", so asking for
    // "font-size" finds nothing, and the next row gets its value by including the blank.
    QTest::newRow("blank before name") << "color:red; font-size:9pt" << "font-size" << "";
    QTest::newRow("name with blank") << "color:red; font-size:9pt" << " font-size" << "9pt";
    QTest::newRow("quotes kept") << "font-family:'Sans Serif'" << "font-family" << "'Sans Serif'";
    // The first "color" has no colon and so no value. The search goes on to the second part and
    // returns "blue" instead of stopping with an empty text.
    QTest::newRow("name without value passed over") << "color;color:blue" << "color" << "blue";
    QTest::newRow("absent") << "color:red" << "font-size" << "";
}

void tst_HtmlScanners::styleValues()
{
    QFETCH(QString, style);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QCOMPARE(styleValue(style, name), value);
}

void tst_HtmlScanners::colourFromStyle()
{
    QCOMPARE(colorFromStyle(QStringLiteral("color:red")), QColor(Qt::red));
    QCOMPARE(colorFromStyle(QStringLiteral("font-size:9pt;color:#0000ff;")), QColor(Qt::blue));
    // The value must be a bare colour name or number; with single quotes around it the result is
    // invalid.
    QVERIFY(!colorFromStyle(QStringLiteral("color:'#ff0000';")).isValid());
    QVERIFY(!colorFromStyle(QStringLiteral("font-size:9pt")).isValid());
}

void tst_HtmlScanners::fontFromStyle_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");

    // The base font is "Base", 9pt, normal, upright, not underlined.
    QTest::newRow("nothing") << "" << "Base" << 9.0 << int(QFont::Normal) << false << false;
    QTest::newRow("underline only") << "text-decoration:underline" << "Base" << 9.0 << int(QFont::Normal) << false << true;
    QTest::newRow("whole points") << "font-size:12pt" << "Base" << 12.0 << int(QFont::Normal) << false << false;
    QTest::newRow("fractional points") << "font-size:10.5pt" << "Base" << 10.5 << int(QFont::Normal) << false << false;
    // A size without a number leaves the 9pt of the base font, and an unknown weight word is
    // treated likewise further down.
    QTest::newRow("no number") << "font-size:large" << "Base" << 9.0 << int(QFont::Normal) << false << false;
    // CSS weights run from 100 to 900 while QFont uses 0 to 99 here, so the number has to be
    // mapped and not copied: 400 is Normal (50), 600 DemiBold (63), 700 Bold (75) and 900 Black
    // (87).
    QTest::newRow("weight 700") << "font-weight:700" << "Base" << 9.0 << int(QFont::Bold) << false << false;
    QTest::newRow("weight bold") << "font-weight:bold" << "Base" << 9.0 << int(QFont::Bold) << false << false;
    QTest::newRow("weight 400") << "font-weight:400" << "Base" << 9.0 << int(QFont::Normal) << false << false;
    QTest::newRow("weight 600") << "font-weight:600" << "Base" << 9.0 << int(QFont::DemiBold) << false << false;
    QTest::newRow("weight 900") << "font-weight:900" << "Base" << 9.0 << int(QFont::Black) << false << false;
    QTest::newRow("unknown weight kept") << "font-weight:bolder" << "Base" << 9.0 << int(QFont::Normal) << false << false;
    QTest::newRow("italic") << "font-style:italic" << "Base" << 9.0 << int(QFont::Normal) << true << false;
    // The quotes are taken off for the family, although styleValue() itself returns them.
    QTest::newRow("quoted family") << "font-family:'Liberation Serif'" << "Liberation Serif" << 9.0 << int(QFont::Normal)
                                   << false << false;
    QTest::newRow("everything")
        << "font-family:Serif;font-size:14pt;font-weight:bold;font-style:italic;text-decoration:underline;"
        << "Serif" << 14.0 << int(QFont::Bold) << true << true;
}

void tst_HtmlScanners::fontFromStyle()
{
    QFETCH(QString, style);
    QFETCH(QString, family);
    QFETCH(double, points);
    QFETCH(int, weight);
    QFETCH(bool, italic);
    QFETCH(bool, underline);

    const QFont base(QStringLiteral("Base"), 9);
    // The full qualification is needed because this slot has the same name. Inside the class the
    // plain name would find the slot, which takes no arguments, and the call would not compile.
    const QFont font = Orvan::UIUtil::fontFromStyle(style, base);
    QCOMPARE(font.family(), family);
    QCOMPARE(font.pointSizeF(), points);
    QCOMPARE(font.weight(), weight);
    QCOMPARE(font.italic(), italic);
    QCOMPARE(font.underline(), underline);
}

void tst_HtmlScanners::firstSpan()
{
    // There are two spans, and blue shows that the first one is used and the second, red one
    // ignored.
    const QString heading = QStringLiteral(
        "<h1><span style=\"font-size:14pt;font-weight:700;color:#0000ff\">A</span><span style=\"color:red\">B</span></h1>");
    QCOMPARE(firstSpanFont(heading).pointSizeF(), 14.0);
    QCOMPARE(firstSpanFont(heading).weight(), int(QFont::Bold));
    QCOMPARE(firstSpanColor(heading), QColor(Qt::blue));

    // The span is never closed, so its style is not used at all. The results equal those of a text
    // without a span: a default font and an invalid colour.
    const QString broken = QStringLiteral("<h1><span style=\"color:red\">A</h1>");
    QVERIFY(!firstSpanColor(broken).isValid());
    QCOMPARE(firstSpanFont(broken), QFont());
    QVERIFY(!firstSpanColor(QStringLiteral("<h1>A</h1>")).isValid());
}

void tst_HtmlScanners::smallReaders()
{
    // The decimal point is dropped with the letters, so 12.5 turns into 125. The result is thus
    // not a measure of the size; fontFromStyle() keeps fractions, as its 10.5pt row shows.
    QCOMPARE(digitsOnly(QStringLiteral("12.5pt")), QStringLiteral("125"));
    QCOMPARE(digitsOnly(QStringLiteral("abc")), QString());
    QCOMPARE(bytesFromBase64Text(QStringLiteral("aGVsbG8=")), QByteArray("hello"));
}

void tst_HtmlScanners::dates()
{
    // Two forms are read, the ISO date and the mail-style date with weekday, time and offset, of
    // which only the date is returned.
    QCOMPARE(dateFromString(QStringLiteral("2021-03-04")), QDate(2021, 3, 4));
    QCOMPARE(dateFromString(QStringLiteral("Thu, 04 Mar 2021 10:00:00 +0000")), QDate(2021, 3, 4));
    QVERIFY(!dateFromString(QStringLiteral("no date")).isValid());

    QCOMPARE(dateTimeFromString(QStringLiteral("2021-03-04T10:20:30")), QDateTime(QDate(2021, 3, 4), QTime(10, 20, 30)));
    QVERIFY(!dateTimeFromString(QStringLiteral("no date")).isValid());
}

void tst_HtmlScanners::expandTree()
{
    // The tree is four levels deep on one side and has a second top item, so expanding only the
    // top level or only the first branch would fail. The two unnamed items give their parents
    // something to expand. The tree owns all of its items and deletes them when it goes out of
    // scope.
    QTreeWidget tree;
    auto *top = new QTreeWidgetItem(&tree);
    auto *child = new QTreeWidgetItem(top);
    auto *grandChild = new QTreeWidgetItem(child);
    new QTreeWidgetItem(grandChild);
    auto *second = new QTreeWidgetItem(&tree);
    new QTreeWidgetItem(second);

    expandAllTreeItems(&tree);
    for (QTreeWidgetItem *item : {top, child, grandChild, second})
        QVERIFY(item->isExpanded());
    // A null tree must be accepted and do nothing; there is no result to compare, so the check is
    // that the call returns.
    expandAllTreeItems(nullptr);
}

TW_TEST_MAIN(tst_HtmlScanners)
#include "tst_htmlscanners.moc"
