/*
 * Checks the exports that draw or print the map: pictures in PNG, JPEG and BMP, SVG, and ODT
 * documents. The tests create an exporter by type number, hand it a pixmap or a recorded QPicture
 * where it needs one, export to a temporary folder, and read the result back with an independent
 * reader such as QImageReader, QSvgRenderer or LibreOffice. The map picture writer is tested
 * directly against Qt's own image writer: PNG files must read the same, JPEG files must be the
 * same bytes. Failures are tested as well, including that an export that cannot draw leaves the
 * old file in place.
 */
#include "core/Exception.h"
#include "persistence/export/ExporterRegistration.h"
#include "persistence/export/image/ImageExporter.h"
#include "persistence/export/image/SVGExporter.h"
#include "persistence/export/odt/ODTDocExporter.h"
#include "persistence/native/MapPictureWriter.h"
#include "tests/persistence/export/ExportFixtures.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPair>
#include <QPicture>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

using ExportFixtures::addChild;
using ExportFixtures::addIdea;
using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::Document::IdeaNodeTypes::Text;
using Orvan::Persistence::DocExporter;

namespace {

// The factory returns a plain pointer, and the unique_ptr takes ownership at once. init()
// registers the exporters before a test asks for one.
std::unique_ptr<DocExporter> exporterOf(int type, const QString &folder)
{
    return std::unique_ptr<DocExporter>(Orvan::Persistence::createDocExporter(type, folder));
}

// A file that is missing or cannot be opened gives empty bytes, so comparing with "old contents"
// also fails when an export has removed the file.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The message of the export's exception; empty when it threw none.
QString failureOf(DocExporter *exporter, const QString &path, DocumentObj *doc)
{
    // Catches the program's own exception type and no other; anything else goes on to the test
    // framework as an error.
    try {
        exporter->exportToFile(path, doc);
    } catch (const Orvan::Util::Exception &error) {
        return error.message();
    }
    return QString();
}

// A small map as a picture is drawn: shapes and lines smoothed over the ground, a title, and
// with a clear ground, edges of every opacity.
QImage mapLikePicture(bool opaque)
{
    // The clear picture is painted in the premultiplied format, which QPainter blends in directly,
    // and turned into plain ARGB32 at the end.
    QImage picture(120, 90, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    picture.fill(opaque ? QColor(Qt::white) : QColor(Qt::transparent));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 90, 200), 0.4));
    // Twelve lines from the middle to the bottom and top edges in turn: i = 0 ends at (5, 86.7), i
    // = 1 at (15.3, 3.2), and i = 11 at (118.3, 3.2). The uneven ends and thin pen leave many
    // partly covered pixels, which are what a wrong alpha or colour step would spoil.
    for (int i = 0; i < 12; ++i)
        painter.drawLine(QPointF(60, 45), QPointF(5 + i * 10.3, i % 2 ? 3.2 : 86.7));
    // On a clear ground the ellipse is itself see-through, 140 of 255, so partial opacity covers
    // an area and not just the edges.
    painter.setBrush(QColor(250, 180, 20, opaque ? 255 : 140));
    painter.drawEllipse(QRectF(30.5, 20.25, 40, 25));
    painter.drawText(QRectF(0, 60, 120, 30), Qt::AlignCenter, QStringLiteral("Idea"));
    painter.end();
    return opaque ? picture : picture.convertToFormat(QImage::Format_ARGB32);
}

// The compression level zlib notes in the header of a PNG's first picture data: 0 for its
// quickest levels, 1 for the quick ones, 2 for its default, 3 for the smallest.
int zlibLevelClass(const QByteArray &png)
{
    // A PNG starts with 8 signature bytes, then come chunks of a 4-byte length with the high byte
    // first, a 4-byte name, the data and a 4-byte checksum. So the next chunk is 12 plus the
    // length further on, and at + 12 <= size keeps the reads inside the file.
    for (int at = 8; at + 12 <= png.size();) {
        const quint32 length = (quint32(uchar(png[at])) << 24) | (quint32(uchar(png[at + 1])) << 16)
                               | (quint32(uchar(png[at + 2])) << 8) | quint32(uchar(png[at + 3]));
        // The picture data opens with the two zlib header bytes at at + 8 and at + 9, hence the
        // length of at least 2. The top two bits of the second are the level: 0x9C gives 2, 0xDA
        // gives 3 and 0x01 gives 0.
        if (png.mid(at + 4, 4) == "IDAT" && length >= 2)
            return uchar(png[at + 9]) >> 6;
        at += 12 + int(length);
    }
    return -1;
}

// The text an exported map picture carries.
QString boundText()
{
    return QStringLiteral("The whole map, at most 8192 pixels wide and 8192 high: a larger map is drawn smaller to fit.");
}

// The picture as the map picture writer writes it, and as Qt's own writer does.
QPair<QByteArray, QByteArray> writtenBothWays(const QImage &picture, const QByteArray &format, int quality,
                                              const QString &description)
{
    // If either writer fails, both halves of the pair are empty. Callers have to check for that,
    // because two empty results would compare as equal.
    QBuffer ours;
    ours.open(QIODevice::WriteOnly);
    if (!Orvan::Persistence::MapPictureWriter::write(&ours, picture, format, quality, description))
        return {};
    QBuffer qts;
    qts.open(QIODevice::WriteOnly);
    QImageWriter writer(&qts, format);
    writer.setQuality(quality);
    // Without a description no text entry is set at all, so that "no text" means the same for both
    // writers.
    if (!description.isEmpty())
        writer.setText(QStringLiteral("Description"), description);
    if (!writer.write(picture))
        return {};
    return {ours.buffer(), qts.buffer()};
}

} // namespace

class tst_MapExports : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void imageFormatFollowsTheLastSuffix_data();
    void imageFormatFollowsTheLastSuffix();
    void imageFailuresKeepTheOldFile_data();
    void imageFailuresKeepTheOldFile();
    void pngMapPictureReadsAsQtWritesIt_data();
    void pngMapPictureReadsAsQtWritesIt();
    void jpegMapPictureIsTheFileQtWrites_data();
    void jpegMapPictureIsTheFileQtWrites();
    void mapPictureWritersReportAFailingDevice();
    void svgRendersAtTheMapsSize();
    void svgFailuresAreReported();
    void odtReadsBackInOutlineOrder_data();
    void odtReadsBackInOutlineOrder();
    void odtFailureIsReported();

private:
    QString writeOld(const QString &name);

    // One folder serves all the tests, and files from earlier rows stay in it. writeOld()
    // truncates what it finds, so its contents do not depend on which test ran before.
    QTemporaryDir m_dir;
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
    std::unique_ptr<DocumentObj> m_doc;
};

void tst_MapExports::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
    Orvan::Persistence::registerExporters();
    m_doc = ExportFixtures::newDocument();
    // Every test starts with one idea in the document. The ODT reading test replaces this document
    // with its own outline.
    addIdea(m_doc.get(), QStringLiteral("Root"));
}

void tst_MapExports::cleanup()
{
    // The reverse of init(): the document goes first, and the flush runs while the services are
    // still there.
    m_doc.reset();
    TestSupport::flushDeletions();
    m_services.reset();
    m_sandbox.reset();
}

// Returns the path even if the file could not be written. The later comparison with "old contents"
// would then fail, so the tests need no check here.
QString tst_MapExports::writeOld(const QString &name)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("old contents");
    return path;
}

void tst_MapExports::imageFormatFollowsTheLastSuffix_data()
{
    // The expected names are those QImageReader reports, so jpg, JPG and jpeg all expect "jpeg".
    // "my.map.png" makes sure that the part after the last dot decides.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("jpg") << "map.jpg" << QByteArray("jpeg");
    QTest::newRow("JPG") << "map.JPG" << QByteArray("jpeg");
    QTest::newRow("jpeg") << "map.jpeg" << QByteArray("jpeg");
    QTest::newRow("png") << "map.png" << QByteArray("png");
    QTest::newRow("bmp") << "map.bmp" << QByteArray("bmp");
    QTest::newRow("two dots") << "my.map.png" << QByteArray("png");
}

void tst_MapExports::imageFormatFollowsTheLastSuffix()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    const auto exporter = exporterOf(8, m_dir.path());
    QPixmap map(40, 30);
    map.fill(Qt::red);
    exporter->setMapImage(map);
    const QString path = m_dir.filePath(name);
    exporter->exportToFile(path, m_doc.get());
    QImageReader reader(path);
    // Makes the reader look at the bytes and ignore the suffix, so the format it reports is the
    // one really written.
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.format(), format);
    const QImage image = reader.read();
    QCOMPARE(image.size(), QSize(40, 30));
    // JPEG loses a little, so the red in the middle may be off by up to 7.
    QVERIFY(qAbs(image.pixelColor(20, 15).red() - 255) < 8);
}

void tst_MapExports::imageFailuresKeepTheOldFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("withImage");
    QTest::addColumn<QString>("message");
    // The two failures come at different points: in the first the exporter was given no picture,
    // in the second it has one but the suffix names no image format.
    QTest::newRow("no map image") << "map.png" << false << "There is no map image to write.";
    QTest::newRow("no image format") << "map.txt" << true << "Failed to write image file.";
}

void tst_MapExports::imageFailuresKeepTheOldFile()
{
    QFETCH(QString, name);
    QFETCH(bool, withImage);
    QFETCH(QString, message);
    const auto exporter = exporterOf(8, m_dir.path());
    if (withImage) {
        QPixmap map(10, 10);
        map.fill(Qt::blue);
        exporter->setMapImage(map);
    }
    const QString path = writeOld(name);
    const QString failure = failureOf(exporter.get(), path, m_doc.get());
    QVERIFY2(failure.contains(message), qPrintable(failure));
    // The exception has to carry both the reason and the file's path, as the user sees this text.
    QVERIFY(failure.contains(QStringLiteral("Failed to write file '%1'.").arg(path)));
    // The failed export must not have emptied or replaced the file that was there.
    QCOMPARE(fileBytes(path), QByteArray("old contents"));
}

void tst_MapExports::pngMapPictureReadsAsQtWritesIt_data()
{
    // Each row crosses a ground, a quality and a text. The qualities run from 0 to 100, with -1
    // for the default, so that several compression levels are covered.
    QTest::addColumn<bool>("opaque");
    QTest::addColumn<int>("quality");
    QTest::addColumn<QString>("description");
    const QString bound = boundText();
    QTest::newRow("opaque, the web site's default") << true << 50 << bound;
    QTest::newRow("opaque, the picture export's") << true << 60 << bound;
    QTest::newRow("opaque, the smallest") << true << 0 << bound;
    QTest::newRow("opaque, the quickest") << true << 100 << bound;
    QTest::newRow("clear ground, zlib's default") << false << -1 << bound;
    QTest::newRow("clear ground, a short text") << false << 60 << QStringLiteral("Map");
    // PNG's plain text chunks hold Latin-1 alone, so the dash and the two Chinese characters need
    // the international kind.
    QTest::newRow("a text beyond Latin-1") << true << 60 << QStringLiteral("Die ganze Karte \u2013 \u5730\u56f3");
    QTest::newRow("no text") << true << 60 << QString();
}

void tst_MapExports::pngMapPictureReadsAsQtWritesIt()
{
    QFETCH(bool, opaque);
    QFETCH(int, quality);
    QFETCH(QString, description);
    const QImage picture = mapLikePicture(opaque);
    const auto written = writtenBothWays(picture, "PNG", quality, description);
    QVERIFY(!written.first.isEmpty() && !written.second.isEmpty());

    // QBuffer takes a pointer to bytes it may change. The reader opens it for reading, so the
    // const bytes are not written to.
    QBuffer ours(const_cast<QByteArray *>(&written.first));
    QImageReader reader(&ours, "PNG");
    const QImage read = reader.read();
    QVERIFY2(!read.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(read.hasAlphaChannel(), !opaque);
    // PNG loses nothing, so the pixels must be equal. Both sides go to one format first, since the
    // reader may choose another layout than the picture had.
    QCOMPARE(read.convertToFormat(QImage::Format_ARGB32), picture.convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(read.dotsPerMeterX(), picture.dotsPerMeterX());
    QCOMPARE(read.text(QStringLiteral("Description")), description);
    // Compares the names of all text entries with those in Qt's file, so an entry too many is
    // found as well as a missing one.
    QCOMPARE(QImage::fromData(written.second, "PNG").textKeys(), read.textKeys());
    // A stored quality keeps the level of compression it always gave.
    QCOMPARE(zlibLevelClass(written.first), zlibLevelClass(written.second));
}

void tst_MapExports::jpegMapPictureIsTheFileQtWrites_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<int>("quality");
    QTest::addColumn<QString>("description");
    const QString bound = boundText();
    const QImage opaque = mapLikePicture(true);
    QTest::newRow("opaque, Qt's default quality") << opaque << -1 << bound;
    QTest::newRow("opaque, the smallest") << opaque << 0 << bound;
    QTest::newRow("opaque, the finest") << opaque << 100 << bound;
    QTest::newRow("clear ground") << mapLikePicture(false) << 60 << bound;
    QTest::newRow("clear ground, premultiplied")
        << mapLikePicture(false).convertToFormat(QImage::Format_ARGB32_Premultiplied) << 75 << bound;
    // A JPEG header gives its density per inch or per centimetre. 3937 dots a metre are about 100
    // to the inch and 7874 about 200, and as the two differ, swapped axes would show. The 2000 of
    // the next picture are 20 to the centimetre but 50.8 to the inch.
    QImage inches = opaque;
    inches.setDotsPerMeterX(3937);
    inches.setDotsPerMeterY(7874);
    QTest::newRow("a resolution in inches") << inches << 75 << bound;
    QImage centimetres = opaque;
    centimetres.setDotsPerMeterX(2000);
    centimetres.setDotsPerMeterY(2000);
    QTest::newRow("a resolution in centimetres") << centimetres << 75 << bound;
    // The double space and the one at the end show whether both writers treat blanks in the text
    // alike.
    QTest::newRow("a text beyond Latin-1, spaced") << opaque << 75 << QStringLiteral("Die  ganze Karte \u2013 \u5730\u56f3 ");
    QTest::newRow("no text") << opaque << 75 << QString();
    // Written out in several fills of the writer's buffer.
    QTest::newRow("a large picture") << QImage(mapLikePicture(true).scaled(1200, 900)) << 100 << bound;
}

void tst_MapExports::jpegMapPictureIsTheFileQtWrites()
{
    QFETCH(QImage, picture);
    QFETCH(int, quality);
    QFETCH(QString, description);
    const auto written = writtenBothWays(picture, "JPEG", quality, description);
    // FF D8 are the bytes a JPEG starts with. The check also stops two failed writes, both empty,
    // from passing as equal below.
    QVERIFY(written.first.startsWith("\xff\xd8"));
    // Stricter than the PNG test: the whole file must be the same, with its header, text and
    // compressed data.
    QCOMPARE(written.first, written.second);
}

void tst_MapExports::mapPictureWritersReportAFailingDevice()
{
    using Orvan::Persistence::MapPictureWriter;
    const QImage picture = mapLikePicture(true);
    QByteArray bytes;
    // Open for reading, so writes to it are refused, which stands in for a failing device.
    QBuffer readOnly(&bytes);
    QVERIFY(readOnly.open(QIODevice::ReadOnly));
    // Stays open and writable through all the refused calls, so that its size at the end shows
    // whether any of them wrote something.
    QBuffer open;
    QVERIFY(open.open(QIODevice::WriteOnly));
    for (const QByteArray &format : {QByteArray("PNG"), QByteArray("JPEG")}) {
        QVERIFY(!MapPictureWriter::write(&readOnly, picture, format, 60, QStringLiteral("Map")));
        // A device that fails once the writer's buffers are full, mid-picture.
        QVERIFY(!MapPictureWriter::write(&readOnly, picture.scaled(1200, 900), format, 100, QString()));
        // No device, a null picture and a 16-bit picture must be turned down by the return value,
        // for both formats. For the 16-bit one takes() and write() have to agree.
        QVERIFY(!MapPictureWriter::write(nullptr, picture, format, 60, QString()));
        QVERIFY(!MapPictureWriter::write(&open, QImage(), format, 60, QString()));
        QVERIFY(!MapPictureWriter::takes(picture.convertToFormat(QImage::Format_RGB16), format));
        QVERIFY(!MapPictureWriter::write(&open, picture.convertToFormat(QImage::Format_RGB16), format, 60, QString()));
    }
    QVERIFY(!MapPictureWriter::takes(picture, "BMP"));
    QVERIFY(!MapPictureWriter::write(&open, picture, "BMP", 60, QString()));
    // A refusal has to come before the first byte, or the caller would be left with the start of a
    // file.
    QCOMPARE(open.size(), qint64(0));
}

void tst_MapExports::svgRendersAtTheMapsSize()
{
    // A map whose picture does not start at the origin: the SVG keeps the map's coordinates.
    QPicture picture;
    {
        // The inner block ends the painter, and with it the recording, before the picture is used.
        QPainter painter(&picture);
        painter.fillRect(QRect(100, 50, 200, 80), Qt::green);
        painter.fillRect(QRect(100, 50, 20, 20), Qt::blue);
    }
    const auto exporter = exporterOf(11, m_dir.path());
    exporter->setMapPicture(picture);
    const QString path = m_dir.filePath(QStringLiteral("map.svg"));
    exporter->exportToFile(path, m_doc.get());

    QSvgRenderer renderer(path);
    QVERIFY(renderer.isValid());
    // The view box keeps the offset of 100 and 50, while the default size is the plain width and
    // height.
    QCOMPARE(renderer.viewBox(), picture.boundingRect());
    QCOMPARE(renderer.defaultSize(), picture.boundingRect().size());
    QImage image(renderer.defaultSize(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Rendering fits the view box to the whole image, so map point (100, 50) becomes pixel (0, 0).
    // Pixel (5, 5) is then map point (105, 55) in the blue corner, (25, 5) is (125, 55) just right
    // of it, and (150, 60) is (250, 110), well inside the green.
    renderer.render(&painter);
    painter.end();
    QCOMPARE(image.pixelColor(5, 5), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(25, 5), QColor(Qt::green));
    QCOMPARE(image.pixelColor(150, 60), QColor(Qt::green));

    QByteArray bytes;
    // The way through memory must give the same view box as the way through a file.
    exporter->exportToBuffer(&bytes, QStringLiteral("map.svg"), m_doc.get());
    QCOMPARE(QSvgRenderer(bytes).viewBox(), picture.boundingRect());
}

void tst_MapExports::svgFailuresAreReported()
{
    // setMapPicture() is left out on purpose for the first half of the test.
    const auto exporter = exporterOf(11, m_dir.path());
    // Nothing rendered: no empty file passes for the map, an old one stays.
    const QString path = writeOld(QStringLiteral("map.svg"));
    QVERIFY(!failureOf(exporter.get(), path, m_doc.get()).isEmpty());
    QCOMPARE(fileBytes(path), QByteArray("old contents"));

    QPicture picture;
    {
        QPainter painter(&picture);
        painter.fillRect(QRect(0, 0, 10, 10), Qt::green);
    }
    exporter->setMapPicture(picture);
    // The folder is not created anywhere in these tests, so opening the file fails although there
    // is now a picture to write.
    const QString missing = m_dir.filePath(QStringLiteral("no such folder/map.svg"));
    QVERIFY(failureOf(exporter.get(), missing, m_doc.get()).contains(QStringLiteral("for writing")));
}

void tst_MapExports::odtReadsBackInOutlineOrder_data()
{
    QTest::addColumn<int>("type");
    // Type 21 prints titles and bodies, type 22 the titles alone.
    QTest::newRow("document") << 21;
    QTest::newRow("outline") << 22;
}

void tst_MapExports::odtReadsBackInOutlineOrder()
{
    QFETCH(int, type);
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (soffice.isEmpty() || pdftotext.isEmpty())
        QSKIP("LibreOffice (soffice) or pdftotext is not installed: script/install-deps installs them.");

    // Replaces the document from init(), whose "Root" idea would otherwise be printed too.
    m_doc = ExportFixtures::newDocument();
    IdeaNode *root = addIdea(m_doc.get(), QStringLiteral("Garden plan"), Text, QStringLiteral("<p>Grow food</p>"));
    IdeaNode *beds = addChild(m_doc.get(), root, QStringLiteral("Raised beds"), Text,
                              QStringLiteral("<p>Cedar boards <b>only</b></p>"));
    addChild(m_doc.get(), beds, QStringLiteral("Soil mix"), Text, QStringLiteral("<p>Compost and loam</p>"));
    addChild(m_doc.get(), root, QStringLiteral("Watering"), Text, QStringLiteral("<p>Drip lines</p>"));

    const QString path = m_dir.filePath(QStringLiteral("plan%1.odt").arg(type));
    exporterOf(type, m_dir.path())->exportToFile(path, m_doc.get());

    // A profile of its own, so that no other LibreOffice running here gets the request.
    QTemporaryDir profile;
    QProcess convert;
    // LibreOffice names its output after the input, so plan21.odt becomes plan21.pdf in the given
    // folder. The type in the name keeps the two rows from finding each other's file.
    convert.start(soffice, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                            QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                            QStringLiteral("--outdir"), m_dir.path(), path});
    QVERIFY(convert.waitForFinished(180000));
    const QString pdf = m_dir.filePath(QStringLiteral("plan%1.pdf").arg(type));
    // The PDF itself is the proof of success; what the program printed as errors is just shown
    // when it is missing.
    QVERIFY2(QFile::exists(pdf), convert.readAllStandardError().constData());
    QProcess text;
    // The "-" sends the text to standard output instead of a file.
    text.start(pdftotext, {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(60000));
    // Turns line ends and layout spaces into single spaces, so "Cedar boards only" is found even
    // if the page breaks the line within it.
    const QString shown = QString::fromUtf8(text.readAllStandardOutput()).simplified();

    const QStringList titles{QStringLiteral("Garden plan"), QStringLiteral("Raised beds"), QStringLiteral("Soil mix"),
                             QStringLiteral("Watering")};
    const QStringList bodies{QStringLiteral("Grow food"), QStringLiteral("Cedar boards only"),
                             QStringLiteral("Compost and loam"), QStringLiteral("Drip lines")};
    int at = 0;
    for (int i = 0; i < titles.size(); ++i) {
        // Each search goes on from the last find, so the texts must come in outline order. For
        // type 21 the body is looked for after its own title and before the next: "Garden plan",
        // "Grow food", "Raised beds" and so on.
        at = shown.indexOf(titles.at(i), at);
        QVERIFY2(at >= 0, qPrintable(titles.at(i) + QStringLiteral(" in order in: ") + shown));
        if (type == 21) {
            at = shown.indexOf(bodies.at(i), at);
            QVERIFY2(at >= 0, qPrintable(bodies.at(i) + QStringLiteral(" in order in: ") + shown));
        } else {
            QVERIFY2(!shown.contains(bodies.at(i)), qPrintable(shown));
        }
    }
}

void tst_MapExports::odtFailureIsReported()
{
    const auto exporter = exporterOf(21, m_dir.path());
    const QString missing = m_dir.filePath(QStringLiteral("no such folder/plan.odt"));
    QVERIFY(failureOf(exporter.get(), missing, m_doc.get()).contains(QStringLiteral("for writing")));
    QByteArray bytes;
    exporter->exportToBuffer(&bytes, QStringLiteral("plan.odt"), m_doc.get());
    // An ODT file is a zip archive, and those begin with "PK".
    QVERIFY(bytes.startsWith("PK"));
}

// As the test class has Q_OBJECT and is defined in a .cpp file, the moc output is included below
// it.
TW_TEST_MAIN(tst_MapExports)
#include "tst_mapexports.moc"
