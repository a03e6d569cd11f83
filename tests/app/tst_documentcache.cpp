/*
 * Checks a shared preview cache by writing files into a temporary folder, asking for their
 * previews and counting the signals that come back. A first request is answered later through
 * cachedFileAdded, so those checks wait in the event loop; a repeated request is answered before
 * the call returns, so those checks look at once. init() and cleanup() give each test function new
 * settings and program services, but the folder belongs to the test object and outlives them,
 * which is why the tests use different file names.
 */
#include "app/docman/DocumentCacheSingleton.h"
#include "app/docman/DocumentManagerSingleton.h"
#include "document/model/DocumentObj.h"
#include "persistence/native/XMLStreamDocExporter.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Orvan::DocMan::DocumentCacheSingleton;

class tst_DocumentCache : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void previewIsReadOnceThenFound();
    void resavedFileIsReadAgain();
    void filesWithoutPreview_data();
    void filesWithoutPreview();
    void remoteUrlIsIgnored();

private:
    // Writes a native document whose preview is a picture of one colour.
    void writeDocument(const QString &path, const QColor &colour);

    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
    QTemporaryDir m_dir;
};

void tst_DocumentCache::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
}

void tst_DocumentCache::cleanup()
{
    // Reverse order of init(): the services end while the sandboxed settings are still in place.
    m_services.reset();
    m_sandbox.reset();
}

void tst_DocumentCache::writeDocument(const QString &path, const QColor &colour)
{
    // newEmptyDocument() returns a raw pointer that the caller has to delete; the unique_ptr does
    // so when the function returns.
    std::unique_ptr<Orvan::Document::DocumentObj> document(
        Orvan::DocMan::DocumentManagerSingleton::instance()->newEmptyDocument());
    QPixmap picture(40, 30);
    picture.fill(colour);
    Orvan::Persistence::XMLStreamDocExporter writer;
    writer.setMapImage(picture);
    writer.exportToFile(path, document.get());
}

static QColor documentCachePreviewColour(const QVariant &preview)
{
    const QImage image = preview.value<QImage>();
    // The middle pixel stands for the whole one-colour picture; for 40 by 30 it is (20, 15). A
    // null image gives an invalid QColor, which equals neither red nor blue, so a missing preview
    // fails the comparison instead of reading a pixel that does not exist.
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

void tst_DocumentCache::previewIsReadOnceThenFound()
{
    const QString path = m_dir.filePath(QStringLiteral("plan.twvd"));
    writeDocument(path, Qt::red);
    DocumentCacheSingleton *cache = DocumentCacheSingleton::instance();
    QSignalSpy added(cache, &DocumentCacheSingleton::cachedFileAdded);
    QSignalSpy found(cache, &DocumentCacheSingleton::cachedFileFound);
    QSignalSpy changed(cache, &DocumentCacheSingleton::cachedFileChanged);

    cache->requestFilePreviews({path});
    // Nothing is cached for this path yet, so the request must not be answered as a find.
    QVERIFY(found.isEmpty());
    QTRY_COMPARE(added.count(), 1);
    QCOMPARE(added.at(0).at(0).toUrl(), QUrl::fromLocalFile(path));
    QCOMPARE(documentCachePreviewColour(added.at(0).at(1)), QColor(Qt::red));

    // The second request is answered at once, without reading the file again.
    cache->requestFilePreviews({path});
    QCOMPARE(found.count(), 1);
    QCOMPARE(documentCachePreviewColour(found.at(0).at(1)), QColor(Qt::red));
    QCOMPARE(added.count(), 1);
    QCOMPARE(changed.count(), 0);
}

void tst_DocumentCache::resavedFileIsReadAgain()
{
    const QString path = m_dir.filePath(QStringLiteral("again.twvd"));
    writeDocument(path, Qt::red);
    DocumentCacheSingleton *cache = DocumentCacheSingleton::instance();
    QSignalSpy added(cache, &DocumentCacheSingleton::cachedFileAdded);
    cache->requestFilePreviews({path});
    QTRY_COMPARE(added.count(), 1);

    writeDocument(path, Qt::blue);
    // Make the change visible to a file system with coarse times.
    QFile file(path);
    // setFileTime() works only on an open file, and ReadWrite leaves the content just written as
    // it is, where WriteOnly alone would empty it.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    file.close();

    // Created only now, so these spies count the second request alone. That one request has to
    // report both the change and the find, each with the new colour and before the call returns.
    QSignalSpy found(cache, &DocumentCacheSingleton::cachedFileFound);
    QSignalSpy changed(cache, &DocumentCacheSingleton::cachedFileChanged);
    cache->requestFilePreviews({path});
    QCOMPARE(changed.count(), 1);
    QCOMPARE(documentCachePreviewColour(changed.at(0).at(1)), QColor(Qt::blue));
    QCOMPARE(found.count(), 1);
    QCOMPARE(documentCachePreviewColour(found.at(0).at(1)), QColor(Qt::blue));
}

void tst_DocumentCache::filesWithoutPreview_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("foreign suffix") << "notes.txt" << QByteArray("plain text");
    // Empty content means that filesWithoutPreview() creates no file at all for this row.
    QTest::newRow("missing native file") << "gone.twvd" << QByteArray();
    QTest::newRow("not a document") << "broken.twvd" << QByteArray("<html><body/></html>");
}

void tst_DocumentCache::filesWithoutPreview()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    const QString path = m_dir.filePath(name);
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    DocumentCacheSingleton *cache = DocumentCacheSingleton::instance();
    QSignalSpy added(cache, &DocumentCacheSingleton::cachedFileAdded);
    cache->requestFilePreviews({path});
    QTRY_COMPARE(added.count(), 1);
    // A file without a preview is still answered: the signal carries a value of image type that is
    // null, so a receiver can tell "no preview" from "no answer yet".
    QVERIFY(added.at(0).at(1).canConvert<QImage>());
    QVERIFY(added.at(0).at(1).value<QImage>().isNull());
}

void tst_DocumentCache::remoteUrlIsIgnored()
{
    DocumentCacheSingleton *cache = DocumentCacheSingleton::instance();
    QSignalSpy added(cache, &DocumentCacheSingleton::cachedFileAdded);
    QSignalSpy found(cache, &DocumentCacheSingleton::cachedFileFound);
    // This file is never created; like the missing file above it is still answered, with a null
    // picture.
    const QString local = m_dir.filePath(QStringLiteral("after.txt"));
    cache->requestUrlPreviews({QUrl(QStringLiteral("https://example.org/map.twvd")), QUrl::fromLocalFile(local)});
    // The local file queued after the remote one reports; the remote one never does.
    QTRY_COMPARE(added.count(), 1);
    // The wait ends at the first report, whichever URL it is for, so the URL is what shows that
    // the remote one did not come first.
    QCOMPARE(added.at(0).at(0).toUrl(), QUrl::fromLocalFile(local));
    delete cache;
    // The spy keeps its own record and can be read after the sender is deleted.
    QCOMPARE(found.count(), 0);
}

TW_TEST_MAIN(tst_DocumentCache)
#include "tst_documentcache.moc"
