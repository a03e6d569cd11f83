/*
 * Checks what a drag or clipboard payload turns into when it is read into a record of flags and
 * values. Constructing the record fills in what the QMimeData itself carries: URLs, HTML with its
 * images, SVG data, table rows. A local file behind a single URL is read by the later
 * fetchUrlContent call, so those tests look at the record after that second step. The expected
 * sizes and titles come from the two small fixtures below and from the file names the tests
 * choose.
 */
#include "persistence/mime/DroppedContent.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestRegistry.h"

#include <QBuffer>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

using namespace Orvan::NodeMime;

namespace {

// The odd size of 4 by 3 is what the tests compare against, so a decoded image can be told from an
// empty or default one. Changing it here means changing the size checks in the file and HTML
// tests.
QByteArray droppedPngBytes()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The drawn square covers 10 by 10 while the document declares 40 by 20. A bounding rectangle of
// 40 by 20 therefore shows that the picture takes the declared size and not the extent of what is
// painted.
const QByteArray kDroppedSvg("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\" viewBox=\"0 0 40 20\">"
                             "<rect width=\"10\" height=\"10\" fill=\"red\"/></svg>");

} // namespace

class tst_DroppedContent : public QObject
{
    Q_OBJECT

private:
    // One directory serves the whole run and is removed with the test object. Files stay in it
    // between tests, so a new test should pick a file name not used elsewhere in this class.
    QTemporaryDir m_dir;

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        return TestSupport::writeTempFile(m_dir, name, bytes);
    }

private slots:
    void droppedLocalImageTakesItsBaseName()
    {
        // Two dots in the name decide the case: the title is cut at the first one, giving
        // "holiday", where cutting at the last would give "holiday.photo".
        const QString path = writeFile(QStringLiteral("holiday.photo.png"), droppedPngBytes());
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        DroppedContent content(&data);
        QVERIFY(content.hasUrls);
        QVERIFY(content.hasSingleUrl);
        QVERIFY(content.isLocalFile);
        QCOMPARE(content.localFilePath, path);
        // Construction records the path without reading the file, so the image appears only after
        // the fetch below.
        QVERIFY(!content.hasImage);

        content.fetchUrlContent(nullptr);
        QVERIFY(content.hasImage);
        QCOMPARE(content.image.size(), QSize(4, 3));
        QVERIFY(content.hasTitle);
        QCOMPARE(content.title, QStringLiteral("holiday"));
        // The title is also stored in the image's own text under the key "Title", so it travels
        // with the image.
        QCOMPARE(content.image.text(QStringLiteral("Title")), QStringLiteral("holiday"));
        QVERIFY(!content.isAnimated);
        QVERIFY(!content.hasPicture);
    }

    void fetchedFilesAreRecognised_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<int>("references");
        // The string literals become QString values as QTestData streams them, which matches the
        // type of the "name" column.
        QTest::newRow("svg picture") << "drawing.svg" << kDroppedSvg << true << 0;
        // Two records, each closed by its ER line, make the expected count of 2.
        QTest::newRow("ris references")
            << "refs.ris" << QByteArray("TY  - JOUR\nTI  - One\nER  - \nTY  - BOOK\nTI  - Two\nER  - \n") << false << 2;
        QTest::newRow("plain text") << "notes.txt" << QByteArray("nothing to see here\n") << false << 0;
    }
    void fetchedFilesAreRecognised()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, picture);
        QFETCH(int, references);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(writeFile(name, bytes))});
        DroppedContent content(&data);
        content.fetchUrlContent(nullptr);
        QCOMPARE(content.hasPicture, picture);
        // The raw SVG bytes are kept unchanged beside the rendered picture, and stay empty for the
        // other rows.
        QCOMPARE(content.svgData, picture ? bytes : QByteArray());
        if (picture) {
            QCOMPARE(content.picture.boundingRect(), QRect(0, 0, 40, 20));
            QCOMPARE(content.title, QStringLiteral("drawing"));
        }
        QCOMPARE(content.hasReferences, references > 0);
        QCOMPARE(content.references.size(), references);
        // Qt's image readers take SVG as well; nothing else here is an image.
        QCOMPARE(content.hasImage, picture);
    }

    void givenTitleStaysForPictures()
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(writeFile(QStringLiteral("shape.svg"), kDroppedSvg))});
        DroppedContent content(&data);
        // Setting the title between construction and fetch stands for one that is already known.
        // Without it the fetch would take "shape" from the file name, as the "drawing" row above
        // shows for its own file.
        content.hasTitle = true;
        content.title = QStringLiteral("Chosen");
        content.fetchUrlContent(nullptr);
        QVERIFY(content.hasPicture);
        QCOMPARE(content.title, QStringLiteral("Chosen"));
    }

    void twoUrlsAreNotFetched()
    {
        QMimeData data;
        // The first URL is a readable image that would load if it stood alone, so the missing
        // image is due to the number of URLs. The second points at the local machine, so an
        // unwanted fetch would not go out to the network.
        data.setUrls({QUrl::fromLocalFile(writeFile(QStringLiteral("a.png"), droppedPngBytes())),
                      QUrl(QStringLiteral("http://127.0.0.1:1/b.png"))});
        DroppedContent content(&data);
        QVERIFY(content.hasUrls);
        QCOMPARE(content.urls.size(), 2);
        QVERIFY(!content.hasSingleUrl);
        content.fetchUrlContent(nullptr);
        QVERIFY(!content.hasImage);
        QVERIFY(!content.hasTitle);
    }

    void otherSchemesAreNotFetched()
    {
        QMimeData data;
        data.setUrls({QUrl(QStringLiteral("ftp://127.0.0.1/picture.png"))});
        DroppedContent content(&data);
        // The URL is counted as a single one, yet its scheme keeps the fetch from loading anything
        // or setting a title.
        QVERIFY(content.hasSingleUrl);
        content.fetchUrlContent(nullptr);
        QVERIFY(!content.hasImage);
        QVERIFY(!content.hasTitle);
    }

    void htmlImagesAreTakenAtOnce()
    {
        QMimeData embedded;
        embedded.setHtml(QStringLiteral("<html><body><!--StartFragment--><img title=\"Leaf\" "
                                        "src=\"data:image/png;base64,%1\" /><!--EndFragment--></body></html>")
                             .arg(QString::fromLatin1(droppedPngBytes().toBase64())));
        // The record is const and no fetch follows, so the image and the title attribute must come
        // from the constructor. An image embedded as a data URL is not reported as a URL to fetch.
        const DroppedContent fromData(&embedded);
        QVERIFY(fromData.hasHtml);
        QVERIFY(fromData.hasImage);
        QCOMPARE(fromData.image.size(), QSize(4, 3));
        QVERIFY(fromData.hasTitle);
        QCOMPARE(fromData.title, QStringLiteral("Leaf"));
        QVERIFY(!fromData.hasSingleUrl);

        QMimeData linked;
        linked.setHtml(QStringLiteral("<html><body><!--StartFragment--><img src=\"http://example.invalid/leaf.png\" />"
                                      "<!--EndFragment--></body></html>"));
        // A linked image gives just its address, marked as coming from the HTML. Nothing is loaded
        // during construction, so hasImage stays false.
        const DroppedContent fromLink(&linked);
        QVERIFY(fromLink.hasSingleUrl);
        QVERIFY(fromLink.urlFromHtml);
        QCOMPARE(fromLink.url, QUrl(QStringLiteral("http://example.invalid/leaf.png")));
        QVERIFY(!fromLink.hasImage);
    }

    void svgDataIsRendered()
    {
        QMimeData data;
        data.setData(QStringLiteral("image/svg"), kDroppedSvg);
        data.setText(QStringLiteral("Red box"));
        const DroppedContent content(&data);
        QVERIFY(content.hasPicture);
        QCOMPARE(content.picture.boundingRect(), QRect(0, 0, 40, 20));
        QVERIFY(content.hasTitle);
        QCOMPARE(content.title, QStringLiteral("Red box"));

        QMimeData broken;
        // An unfinished tag must leave the picture unset, even though the SVG format is present.
        broken.setData(QStringLiteral("image/svg"), QByteArray("<svg"));
        QVERIFY(!DroppedContent(&broken).hasPicture);
    }

    void spreadsheetRows()
    {
        QMimeData data;
        // The quoted comma belongs to its cell: the first row reads as "1" and "2,3", two cells
        // and not three.
        data.setData(QString::fromLatin1(kCsvMimeFormat), QByteArray("1,\"2,3\"\nx,y\n"));
        QVERIFY(canDecodeCsv(&data));
        const DroppedContent content(&data);
        QVERIFY(content.hasCsv);
        QCOMPARE(content.csvRows, QList<QStringList>({{QStringLiteral("1"), QStringLiteral("2,3")},
                                                     {QStringLiteral("x"), QStringLiteral("y")}}));
        QVERIFY(!decodeCsv(&data, nullptr));
        QVERIFY(!canDecodeCsv(nullptr));
        QMimeData plain;
        // The text looks like a row of cells, but it is offered as plain text. The format decides,
        // not the content.
        plain.setText(QStringLiteral("1,2"));
        QList<QStringList> rows;
        QVERIFY(!decodeCsv(&plain, &rows));
        QVERIFY(!DroppedContent(&plain).hasCsv);
    }

    void nullDataLeavesTheRecordEmpty()
    {
        const DroppedContent content(nullptr);
        // A null pointer is accepted by the constructor and leaves these flags false.
        QVERIFY(!content.hasHtml && !content.hasText && !content.hasUrls && !content.hasImage);
    }
};

TW_TEST_MAIN(tst_DroppedContent)
#include "tst_droppedcontent.moc"
