/*
 * Runs RTF text through RTFReader and compares the HTML with exact expected strings. Most rows go
 * through rtfBody, which parses the text, asks the reader for HTML with a resource container and
 * strips the fixed document frame. Parsing must succeed before toHtml is called, and pictures
 * found on the way end up in the container under the names used in the img tags. The expected text
 * is built with span, because a run of text gets a span of its own whenever a control word or
 * symbol interrupts it. Further tests cover file detection, very deep nesting and progress
 * reports.
 */
#include "richtext/ResourceContainer.h"
#include "richtext/rtf/RTFReader.h"
#include "tests/richtext/ImageFixtures.h"
#include "tests/support/TestRegistry.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using Orvan::UIUtil::ResourceContainer;
using Orvan::UIUtil::RTFReader;

namespace {

// Both constants must match the reader's output to the character, because rtfBody uses their
// lengths to cut out the body.
const QString kHtmlStart = QStringLiteral("<html><head></head><body>");
const QString kHtmlEnd = QStringLiteral("</body></html>");

// The defaults describe text without any formatting: black, 12pt and an empty font family. The
// text goes in unescaped, so callers write entities such as &lt; themselves.
QString span(const QString &text, const QString &colour = QStringLiteral("#000000"), const QString &family = QString())
{
    return QStringLiteral("<span style=\"font-family:%1;font-size:12pt;color:%2; \">%3</span>").arg(family, colour, text);
}

// The stream reads from the local copy through a pointer, so the copy has to stay alive until
// parse() is done. A failed parse gives a readable marker that cannot be mistaken for HTML.
QString rtfToHtml(const QString &rtf, ResourceContainer *resources, const QString &pictureFolder = QString())
{
    QString source = rtf;
    QTextStream stream(&source);
    RTFReader reader;
    reader.setPictureFolder(pictureFolder);
    if (!reader.parse(&stream))
        return QStringLiteral("parse failed");
    return reader.toHtml(resources);
}

// The body of the HTML document made from the RTF.
QString rtfBody(const QString &rtf, ResourceContainer *resources = nullptr, const QString &pictureFolder = QString())
{
    // toHtml gives an empty string when it gets no container, so callers that do not care about
    // resources are lent this one.
    ResourceContainer own;
    const QString html = rtfToHtml(rtf, resources ? resources : &own, pictureFolder);
    // The whole output is returned behind a marker, so a failing comparison shows what the reader
    // really produced.
    if (!html.startsWith(kHtmlStart) || !html.endsWith(kHtmlEnd))
        return QStringLiteral("not a document: ") + html;
    return html.mid(kHtmlStart.size(), html.size() - kHtmlStart.size() - kHtmlEnd.size());
}

QString hexOf(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

// Encodes a real PNG in memory. The tests recognise it afterwards by its size alone.
QByteArray pngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes straight into bytes, which makes the array complete once save() returns.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Records the reported positions in call order, so a test can look for single values and for the
// final one.
class CountingReader : public RTFReader
{
public:
    QList<int> reports;

protected:
    void progress(int charactersRead) override { reports.append(charactersRead); }
};

} // namespace

class tst_RTFReader : public QObject
{
    Q_OBJECT

private slots:
    void wholeDocument();
    void conversion_data();
    void conversion();
    void fields_data();
    void fields();
    void pictures();
    void includedPictures_data();
    void includedPictures();
    void deepNestingIsBounded();
    void isRtfFile_data();
    void isRtfFile();
    void progressIsReported();
};

void tst_RTFReader::wholeDocument()
{
    ResourceContainer resources;
    QCOMPARE(rtfToHtml(QStringLiteral("{\\rtf1 Hello}"), &resources),
             QStringLiteral("<html><head></head><body><span style=\"font-family:;font-size:12pt;color:#000000; \">"
                            "Hello</span></body></html>"));
    // Without a container there is no document at all, not even an empty frame.
    QCOMPARE(rtfToHtml(QStringLiteral("{\\rtf1 Hello}"), nullptr), QString());
}

void tst_RTFReader::conversion_data()
{
    QTest::addColumn<QString>("rtf");
    QTest::addColumn<QString>("body");

    // A tab becomes eight non-breaking spaces outside any span.
    const QString nbsp8 = QStringLiteral("&nbsp;").repeated(8);
    const QString red = QStringLiteral("#ff0000");

    QTest::newRow("bold group") << "{\\rtf1{\\b bold}}" << "<b>" + span("bold") + "</b>";
    QTest::newRow("b0 ends bold") << "{\\rtf1\\b x\\b0 y}" << "<b>" + span("x") + "</b>" + span("y");
    // A parameter other than 0 ends bold as well, so \b2 gives the same result as \b0.
    QTest::newRow("b2 ends bold") << "{\\rtf1\\b x\\b2 y}" << "<b>" + span("x") + "</b>" + span("y");
    QTest::newRow("ul0 ends underline") << "{\\rtf1\\ul x\\ul0 y}" << "<u>" + span("x") + "</u>" + span("y");
    // The end of the group restores the state from before it, which closes the italic tag ahead of
    // the y.
    QTest::newRow("italic closed by group end") << "{\\rtf1{\\i x}y}" << "<i>" + span("x") + "</i>" + span("y");
    QTest::newRow("plain resets") << "{\\rtf1\\b\\i x\\plain y}" << "<b><i>" + span("x") + "</b></i>" + span("y");

    // The escape is a token of its own, so the accented letter gets a separate span although the
    // format does not change.
    QTest::newRow("code page e9") << "{\\rtf1 caf\\'e9}" << span("caf") + span(QStringLiteral("é"));
    QTest::newRow("code page euro") << "{\\rtf1 \\'80}" << span(QStringLiteral("€"));
    // Undefined bytes and bad digits must not put a null character into the text.
    QTest::newRow("undefined byte") << "{\\rtf1 \\'81}" << span(QString(QChar(0xFFFD)));
    QTest::newRow("bad hex digits") << "{\\rtf1 \\'zz}" << span(QString(QChar(0xFFFD)));
    QTest::newRow("escaped less-than") << "{\\rtf1 a\\'3cb}" << span("a") + span("&lt;") + span("b");

    QTest::newRow("unicode skips fallback") << "{\\rtf1 \\u8217?}" << span("&#8217;");
    // RTF writes these numbers as signed 16-bit values, so -4064 stands for 65536 - 4064 = 61472.
    QTest::newRow("negative unicode") << "{\\rtf1 \\u-4064?}" << span("&#61472;");
    // With no number there is no character to show, and 65533, the replacement character U+FFFD,
    // takes its place.
    QTest::newRow("unicode without number") << "{\\rtf1 \\u?}" << span("&#65533;");
    QTest::newRow("uc2 skips two") << "{\\rtf1\\uc2 \\u8364 EUR}" << span("&#8364;") + span("R");

    QTest::newRow("tab") << "{\\rtf1 a\\tab b}" << span("a") + nbsp8 + span("b");
    QTest::newRow("non-breaking space") << "{\\rtf1 a\\~ b}" << span("a") + " " + span("b");
    QTest::newRow("par") << "{\\rtf1 a\\par b}" << span("a") + "<br>" + span("b");
    QTest::newRow("centred paragraphs") << "{\\rtf1\\qc a\\par\\qc b}"
                                        << "<p align = \"center\">" + span("a") + "<br><p align = \"center\">" + span("b") + "</p>";
    QTest::newRow("pard closes paragraph") << "{\\rtf1\\qr a\\pard b}" << "<p align = \"right\">" + span("a") + "</p>" + span("b");

    // A heading without text leaves just its line break, with no heading tags or anchor.
    QTest::newRow("empty heading") << "{\\rtf1\\outlinelevel0}" << "\n";
    // Outline level 1 becomes H2, one higher because levels count from 0. The anchor name is the
    // heading text with blank, hyphen and dot turned into underscores.
    QTest::newRow("heading") << "{\\rtf1\\outlinelevel1 Intro text-1.2\\pard}"
                             << "\n<H2><a name=\"Intro_text_1_2\">" + span("Intro text-1.2") + "</a></H2>";

    // The leading semicolon makes entry 0 an empty one, so red is entry 1. \cf2 points past the
    // table and leaves the current colour alone.
    QTest::newRow("colour table") << "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 red\\cf2 still}"
                                  << span("red", red) + span("still", red);
    // Entry 0 holds no colour, so selecting it does not go back to black.
    QTest::newRow("cf0 keeps colour") << "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 a\\cf0 b}"
                                      << span("a", red) + span("b", red);
    QTest::newRow("background") << "{\\rtf1{\\colortbl;\\red0\\green0\\blue255;}\\cb1 a}"
                                << "<span style=\"font-family:;font-size:12pt;color:#000000;background-color:#0000ff; \">a</span>";
    // \fs counts half points, and 21 / 2 is cut to 10.
    QTest::newRow("font size") << "{\\rtf1\\fs21 a}" << "<span style=\"font-family:;font-size:10pt;color:#000000; \">a</span>";
    // The group's state was taken before the table was read; \plain takes font 0 from it.
    QTest::newRow("font table") << "{\\rtf1{\\fonttbl{\\f0\\fswiss Helvetica;}{\\f1\\froman Times;}{\\f2\\fmodern;}}a\\plain b\\f1 c\\f2 d}"
                                << span("a") + span("b", "#000000", "Helvetica") + span("c", "#000000", "Times") + span("d");

    // The listtext group marks a list item and its own bullet and tab are dropped. The first
    // paragraph without such a group closes the list.
    QTest::newRow("list") << "{\\rtf1{\\listtext\\'95\\tab}One\\par{\\listtext\\'95\\tab}Two\\par After}"
                          << "<ul><li>" + span("One") + "</li><br><li>" + span("Two") + "</li><br></ul>" + span("After");

    // This starred group is dropped with its text, while the unknown one in the next row keeps its
    // text.
    QTest::newRow("generator skipped") << "{\\rtf1{\\*\\generator Word}x}" << span("x");
    QTest::newRow("unknown starred group kept") << "{\\rtf1{\\*\\unknownthing text}}" << span("text");
    // Neither word has to be known in full; how it begins is enough to drop the group.
    QTest::newRow("ignored by prefix") << "{\\rtf1{\\pnfoo a}{\\doclevel b}c}" << span("c");
    QTest::newRow("markup characters") << "{\\rtf1 a<b & c>d}" << span("a&lt;b & c&gt;d");
    QTest::newRow("symbols") << "{\\rtf1 a\\{b\\}c\\\\}" << span("a") + span("{") + span("b") + span("}") + span("c") + span("\\");

    // A stray "}" is ignored instead of losing the rest of the text.
    QTest::newRow("unmatched brace") << "{\\rtf1 a}}{\\rtf1 b}" << span("a") + span("b");
    // Formatting before the first group has no state to change.
    QTest::newRow("formatting outside groups") << "\\b\\pard\\cf1 x{\\rtf1 y}" << span("x") + span("y");
}

void tst_RTFReader::conversion()
{
    QFETCH(QString, rtf);
    QFETCH(QString, body);
    QCOMPARE(rtfBody(rtf), body);
}

void tst_RTFReader::fields_data()
{
    QTest::addColumn<QString>("rtf");
    QTest::addColumn<QString>("body");

    // The address comes from the instruction group and the link text from the result group, so the
    // reader has to hold the first until the second arrives.
    QTest::newRow("hyperlink") << "{\\rtf1{\\field{\\*\\fldinst{ HYPERLINK \"http://example.com/a?b=1&c=2\" }}{\\fldrslt{Example}}}}"
                               << "<a href=\"http://example.com/a?b=1&c=2\">" + span("Example") + "</a>";
    // The 32 hex digits are regrouped as a UUID in braces, which then serves as an anchor within
    // the document.
    QTest::newRow("citation") << "{\\rtf1{\\field{\\*\\fldinst{ CITATION 0123456789abcdef0123456789abcdef }}{\\fldrslt{[1]}}}}"
                              << "<a href=\"#{01234567-89ab-cdef-0123-456789abcdef}\">" + span("[1]") + "</a>";
    // Text that is no UUID gives the null UUID, so the link is still written and its text is not
    // lost.
    QTest::newRow("citation not a uuid") << "{\\rtf1{\\field{\\*\\fldinst{ CITATION Smith }}{\\fldrslt{[2]}}}}"
                                         << "<a href=\"#{00000000-0000-0000-0000-000000000000}\">" + span("[2]") + "</a>";
    // A table of contents adds no link of its own; the stored result passes through as plain text.
    QTest::newRow("table of contents") << "{\\rtf1{\\field{\\*\\fldinst{ TOC }}{\\fldrslt{Contents}}}}" << span("Contents");
    QTest::newRow("unknown field") << "{\\rtf1{\\field{\\*\\fldinst{ PAGE }}{\\fldrslt{3}}}}" << span("3");
    // \'22 is a double quote that would end the href value early, so it is dropped. \'3c is a
    // less-than sign and is written as an entity.
    QTest::newRow("quotes and markup in target")
        << "{\\rtf1{\\field{\\*\\fldinst{ HYPERLINK \"http://x/\\'22 onclick=\\'3c\" }}{\\fldrslt{x}}}}"
        << "<a href=\"http://x/ onclick=&lt;\">" + span("x") + "</a>";
}

void tst_RTFReader::fields()
{
    QFETCH(QString, rtf);
    QFETCH(QString, body);
    QCOMPARE(rtfBody(rtf), body);
}

void tst_RTFReader::pictures()
{
    ResourceContainer resources;
    // Takes the first name the reader would choose, so the new pictures have to start at
    // image2.png without overwriting this one.
    resources.addImage(QStringLiteral("image1.png"), QImage(1, 1, QImage::Format_RGB32));

    ImageFixtures::WmfBuilder wmf;
    // The extent record holds the height before the width. 1417 and 2835 therefore describe a
    // picture about twice as wide as high, which comes out as 100 by 49.
    wmf.header().record(0x020B, {0, 0}).record(0x020C, {1417, 2835}).end();
    // %1 occurs twice and arg() fills both places, so the shape picture holds the same valid PNG
    // as the first one. Its absence from the output is then due to its group and not to bad data.
    const QString rtf = QStringLiteral("{\\rtf1{\\pict\\pngblip\\picw3\\pich2 %1}{\\nonshppict{\\pict\\wmetafile8 %2}}"
                                       "{\\pict\\pngblip zz}{\\*\\shppict{\\pict\\pngblip %1}}}")
                            .arg(hexOf(pngBytes(3, 2)), hexOf(wmf.bytes));
    // The taken name is skipped; pictures that do not decode and shape pictures add nothing.
    QCOMPARE(rtfBody(rtf, &resources), QStringLiteral("<img src=\"image2.png\" ><img src=\"image3.png\" >"));
    QCOMPARE(resources.image(QStringLiteral("image2.png")).size(), QSize(3, 2));
    QCOMPARE(resources.image(QStringLiteral("image3.png")).size(), QSize(100, 49));
    // The next free name is unused, which shows that the two pictures without a tag were not
    // stored either.
    QVERIFY(!resources.hasImage(QStringLiteral("image4.png")));
}

void tst_RTFReader::includedPictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("withFolder");
    QTest::addColumn<QString>("body");

    const QString result = span("[picture]");
    // The literal yields four backslashes. RTF unescaping leaves two, which the field instruction
    // uses for one path separator, and the result is pics/p.png.
    QTest::newRow("inside the folder") << "\"pics\\\\\\\\p.png\"" << true << "<img src=\"image1.png\" >" + result;
    // After both levels of unescaping this ends in \d, a field switch that must not become part of
    // the path.
    QTest::newRow("switch cut") << "\"pics/p.png\" \\\\d" << true << "<img src=\"image1.png\" >" + result;
    // With no picture folder set, a local path is not loaded and the field result remains.
    QTest::newRow("no folder given") << "pics/p.png" << false << result;
    // This file does exist, because the test writes it, so what keeps it out is its place outside
    // the folder.
    QTest::newRow("outside the folder") << "../outside.png" << true << result;
    // The placeholder is replaced in the test, since the temporary directory is not known while
    // the table is built.
    QTest::newRow("absolute path") << "%ABS%" << true << result;
    // A web address becomes a link and is not fetched, so it works without a folder. The ampersand
    // is escaped in both the target and the visible text.
    QTest::newRow("web address") << "\"http://example.com/p.png?a=1&b=2\"" << false
                                 << "<a href=\"http://example.com/p.png?a=1&amp;b=2\">http://example.com/p.png?a=1&amp;b=2</a>"
                                        + result;
    QTest::newRow("missing file") << "pics/none.png" << true << result;
}

void tst_RTFReader::includedPictures()
{
    QFETCH(QString, path);
    QFETCH(bool, withFolder);
    QFETCH(QString, body);
    QTemporaryDir dir;
    // The document folder sits one level below the temporary directory, which leaves room for
    // outside.png beside it.
    const QString folder = dir.filePath(QStringLiteral("doc"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/pics")));
    const QByteArray png = pngBytes(4, 4);
    for (const QString &file : QStringList{folder + QStringLiteral("/pics/p.png"), dir.filePath(QStringLiteral("outside.png"))}) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(png);
    }
    path.replace(QStringLiteral("%ABS%"), dir.filePath(QStringLiteral("outside.png")));
    const QString rtf = QStringLiteral("{\\rtf1{\\field{\\*\\fldinst{ INCLUDEPICTURE %1 }}{\\fldrslt{[picture]}}}}").arg(path);
    ResourceContainer resources;
    QCOMPARE(rtfBody(rtf, &resources, withFolder ? folder : QString()), body);
    // Checks that the tag refers to the actual 4 by 4 file. Rows that expect no tag have no stored
    // image to look at.
    if (body.startsWith(QStringLiteral("<img")))
        QCOMPARE(resources.image(QStringLiteral("image1.png")).size(), QSize(4, 4));
}

void tst_RTFReader::deepNestingIsBounded()
{
    // Enough open braces to exhaust memory or the call stack of a reader that spends an unlimited
    // amount on each level.
    const int depth = 100000;
    const QString rtf = QStringLiteral("{").repeated(depth) + QStringLiteral("\\b x") + QStringLiteral("}").repeated(depth)
                        + QStringLiteral("{\\rtf1 y}");
    const QString body = rtfBody(rtf);
    // The bold set at the deepest level must be closed again and the following group read
    // normally, which shows that opening and closing braces still match up beyond the bound. Only
    // the end of the body is compared, and the failure message is cut to 300 characters.
    QVERIFY2(body.endsWith(span("x") + QStringLiteral("</b>") + span("y")), qPrintable(body.right(300)));
}

void tst_RTFReader::isRtfFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("isRtf");

    QTest::newRow("rtf") << QByteArray("{\\rtf1\\ansi\\deff0 Hello}\n") << true;
    // The signature must stand at the very first byte; a blank ahead of it is enough to reject the
    // file.
    QTest::newRow("leading blank") << QByteArray(" {\\rtf1\\ansi}") << false;
    QTest::newRow("other version") << QByteArray("{\\rtf2\\ansi}") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void tst_RTFReader::isRtfFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, isRtf);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("text.rtf"));
    // The file has not been created yet, so a path that cannot be opened has to answer false.
    QVERIFY(!RTFReader::isRtfFile(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closing flushes the buffered bytes to disk. Without it the check could still see an empty
    // file.
    file.close();
    QCOMPARE(RTFReader::isRtfFile(path), isRtf);
}

void tst_RTFReader::progressIsReported()
{
    // The text has 7 + 250 + 7 = 264 characters. The long run of letters covers positions 100 and
    // 200, so reports are needed in the middle of a run of text and not just between tokens.
    QString source = QStringLiteral("{\\rtf1 ") + QStringLiteral("a").repeated(250) + QStringLiteral("\\par b}");
    QTextStream stream(&source);
    CountingReader reader;
    QVERIFY(reader.parse(&stream));
    QVERIFY(reader.reports.contains(100));
    QVERIFY(reader.reports.contains(200));
    // After the last token too: the whole text has been read.
    QCOMPARE(reader.reports.last(), source.size());
}

TW_TEST_MAIN(tst_RTFReader)
#include "tst_rtfreader.moc"
