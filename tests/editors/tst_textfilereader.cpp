/*
 * Tests the reader through real files in a temporary folder that is made afresh before each test
 * and deleted after it. The picture tests write a page or letter with its images, read it, and
 * load the resulting HTML into a QTextDocument. The image names found there must then lead to
 * pictures in the ResourceContainer that was handed to the reader. The checks for complete RTF and
 * for text decoding need no files: they feed byte arrays from data tables to static functions of
 * the reader. A last test reads a file that does not exist.
 */
#include "editors/texteditor/TextFileReader.h"
#include "richtext/ResourceContainer.h"
#include "tests/editors/EditorTestHelpers.h"
#include "tests/support/TestRegistry.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <memory>

using Orvan::TextEditUI::TextFileReader;
using Orvan::UIUtil::ResourceContainer;

namespace {

// Encodes a 4 by 3 image of one colour as PNG in memory. The colour tells the pictures apart after
// loading, and the RTF test checks the size.
QByteArray pngBytes(const QColor &colour)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EditorTest::filledImage(4, 3, colour).save(&buffer, "PNG");
    return bytes;
}

// The link targets of the HTML's text, in order.
QStringList linkTargets(const QTextDocument &document)
{
    // Works by text fragment, so a link whose text changes format halfway would be listed once for
    // each piece.
    QStringList targets;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isAnchor())
                targets << it.fragment().charFormat().anchorHref();
        }
    }
    return targets;
}

} // namespace

// Reading files that the user opens into a text editor: outside data.
class tst_TextFileReader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void htmlPicturesComeOnlyFromTheFilesFolder();
    void rtfPicturesComeFromTheFilesFolder();
    void rtfThatEndsTooSoonIsDamaged_data();
    void rtfThatEndsTooSoonIsDamaged();
    void textIsDecoded_data();
    void textIsDecoded();
    void missingFileIsAnError();

private:
    // Valid only between init() and cleanup(), because m_dir is null outside them.
    QString path(const QString &name) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_TextFileReader::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // Makes page and page/pictures in one go. The tests put documents in page, which leaves the
    // folder above it as a place outside the document's own folder.
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("page/pictures")));
}

void tst_TextFileReader::cleanup()
{
    // Destroying the QTemporaryDir deletes the folder with what the test wrote, so nothing carries
    // over to the next test or data row.
    m_dir.reset();
}

// Four colours show which sources get through: red beside the page, green in a folder below it,
// yellow inside the page itself as a data URL, and blue for the file outside, which must never
// appear.
void tst_TextFileReader::htmlPicturesComeOnlyFromTheFilesFolder()
{
    QVERIFY(EditorTest::writeBytes(path(QStringLiteral("page/near.png")), pngBytes(Qt::red)));
    QVERIFY(EditorTest::writeBytes(path(QStringLiteral("page/pictures/deep.png")), pngBytes(Qt::green)));
    QVERIFY(EditorTest::writeBytes(path(QStringLiteral("secret.png")), pngBytes(Qt::blue)));
    // The link lies in the page's folder but its target does not, so comparing the path as written
    // would not be enough to keep the blue picture out.
    QVERIFY(QFile::link(path(QStringLiteral("secret.png")), path(QStringLiteral("page/alias.png"))));
    const QString html =
        QStringLiteral("<html><body><p>A<img src=\"near.png\">B<img src=\"pictures/deep.png\">C"
                       "<img src=\"../secret.png\">D<img src=\"%1\">E<img src=\"alias.png\">F"
                       "<img src=\"http://example.org/web.png\">G<img src=\"data:image/png;base64,%2\">H"
                       "<img src=\"missing.png\">I</p></body></html>")
            .arg(QUrl::fromLocalFile(path(QStringLiteral("secret.png"))).toString(),
                 QString::fromLatin1(pngBytes(Qt::yellow).toBase64()));
    QVERIFY(EditorTest::writeBytes(path(QStringLiteral("page/index.html")), html.toUtf8()));

    ResourceContainer resources;
    TextFileReader reader(true, true, &resources);
    QVERIFY(reader.read(path(QStringLiteral("page/index.html"))));

    QTextDocument loaded;
    loaded.setHtml(reader.text());
    QStringList colours;
    for (const auto &image : EditorTest::imageFormats(&loaded)) {
        // Checked before the colour is read, so that a failure names the picture that is not in
        // the container.
        QVERIFY2(resources.hasImage(image.second.name()), qPrintable(image.second.name()));
        colours << resources.image(image.second.name()).pixelColor(0, 0).name();
    }
    QCOMPARE(colours, (QStringList{QStringLiteral("#ff0000"), QStringLiteral("#00ff00"), QStringLiteral("#ffff00")}));
    // The picture from the web is not loaded but turned into a link, whose text is its address.
    // That is why the address stands between F and G below.
    QCOMPARE(linkTargets(loaded), QStringList{QStringLiteral("http://example.org/web.png")});
    // Loaded pictures appear in the plain text as object replacement characters, which are removed
    // first. C, D, E and F then follow one another directly, as the three ways to secret.png leave
    // no text behind.
    QCOMPARE(loaded.toPlainText().remove(QChar::ObjectReplacementCharacter),
             QStringLiteral("ABCDEFhttp://example.org/web.pngGHI"));
}

void tst_TextFileReader::rtfPicturesComeFromTheFilesFolder()
{
    // The letter names the picture without a folder, so it can only be found relative to the RTF
    // file.
    QVERIFY(EditorTest::writeBytes(path(QStringLiteral("page/near.png")), pngBytes(Qt::red)));
    QVERIFY(EditorTest::writeBytes(path(QStringLiteral("page/letter.rtf")),
                       "{\\rtf1 See {\\field{\\*\\fldinst{ INCLUDEPICTURE near.png }}{\\fldrslt{[picture]}}} here}"));
    ResourceContainer resources;
    TextFileReader reader(true, false, &resources);
    QVERIFY(reader.read(path(QStringLiteral("page/letter.rtf"))));
    QTextDocument loaded;
    // The RTF is handed back as HTML too, so the same check through a QTextDocument works here.
    loaded.setHtml(reader.text());
    const auto images = EditorTest::imageFormats(&loaded);
    QCOMPARE(images.size(), 1);
    QCOMPARE(resources.image(images.first().second.name()).size(), QSize(4, 3));
}

void tst_TextFileReader::rtfThatEndsTooSoonIsDamaged_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<bool>("complete");
    QTest::newRow("whole") << QByteArray("{\\rtf1 Hello {\\b bold} text}") << true;
    QTest::newRow("whole with a line after it") << QByteArray("{\\rtf1 Hello}\r\n") << true;
    QTest::newRow("cut short") << QByteArray("{\\rtf1 Hello {\\b bold} te") << false;
    // The text ends in an escaped backslash followed by a real closing brace. Reading the last two
    // characters as an escaped brace would wrongly leave the group open.
    QTest::newRow("escaped braces are text") << QByteArray("{\\rtf1 a \\{ b \\} c \\\\}") << true;
    QTest::newRow("an escaped brace does not close") << QByteArray("{\\rtf1 a \\}") << false;
    // The three bytes after the space are "}}{" and belong to the picture. The remaining "}}"
    // closes the two groups, so counting braces without skipping the data would give the wrong
    // answer.
    QTest::newRow("binary data may hold braces") << QByteArray("{\\rtf1 {\\pict\\bin3 }}{}}") << true;
    // Thirty bytes are announced and only two follow.
    QTest::newRow("binary data cut short") << QByteArray("{\\rtf1 {\\pict\\bin30 }}") << false;
    // Openings and closings are equal in number, two each, but the depth falls to -1 at the second
    // closing brace. A check of the final sum alone would accept this.
    QTest::newRow("closes more than it opens") << QByteArray("{\\rtf1 a}}{") << false;
    QTest::newRow("ends in a backslash") << QByteArray("{\\rtf1 a}\\") << false;
    // The depth is zero at the end here as well, but no group was ever opened.
    QTest::newRow("no groups") << QByteArray("\\rtf1 nothing") << false;
}

void tst_TextFileReader::rtfThatEndsTooSoonIsDamaged()
{
    QFETCH(QByteArray, rtf);
    QFETCH(bool, complete);
    QCOMPARE(TextFileReader::isCompleteRtf(rtf), complete);
}

void tst_TextFileReader::textIsDecoded_data()
{
    const QString greeting = QStringLiteral("Grüße, café");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("isText");
    QTest::addColumn<QString>("text");
    QTest::newRow("UTF-8") << greeting.toUtf8() << true << greeting;
    // These letters have the same bytes in Latin-1 and Windows-1252, so toLatin1() can make the
    // input. The result is not valid UTF-8, which is what brings in the fallback.
    QTest::newRow("Windows-1252 when not UTF-8") << greeting.toLatin1() << true << greeting;
    QByteArray utf16("\xff\xfe", 2);
    // Two bytes for each UTF-16 unit, copied in the byte order of the host. That matches the mark
    // in front on little-endian machines.
    utf16.append(reinterpret_cast<const char *>(greeting.utf16()), greeting.size() * 2);
    QTest::newRow("UTF-16 with its mark") << utf16 << true << greeting;
    const QString html = QStringLiteral("<html><head><meta charset=\"ISO-8859-1\"></head><body>%1</body></html>");
    QTest::newRow("charset of the HTML") << html.arg(greeting).toLatin1() << true << html.arg(greeting);
    // The length is given because the array would otherwise end at the first null byte, and the
    // null bytes are the point of the row.
    QTest::newRow("null bytes are no text") << QByteArray("PK\x03\x04\0\0", 6) << false << QString();
}

void tst_TextFileReader::textIsDecoded()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, isText);
    QFETCH(QString, text);
    QString decoded;
    QCOMPARE(TextFileReader::decodeText(bytes, &decoded), isText);
    // The output is compared only on success, so the test makes no promise about its content when
    // decoding is refused.
    if (isText)
        QCOMPARE(decoded, text);
}

void tst_TextFileReader::missingFileIsAnError()
{
    TextFileReader reader(true, true, nullptr);
    QVERIFY(!reader.read(path(QStringLiteral("nothing.txt"))));
    QVERIFY(reader.errorText().contains(QLatin1String("nothing.txt")));
    QVERIFY(reader.text().isEmpty());
}

// The class with Q_OBJECT is declared in this source file, so the moc output has to be included
// after it.
TW_TEST_MAIN(tst_TextFileReader)
#include "tst_textfilereader.moc"
