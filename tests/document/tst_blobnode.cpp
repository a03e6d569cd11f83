/*
 * Exercises the blobs kept under a document's resources node: how they are named, shared, changed,
 * undone and read from XML. Tests of naming, undo and image registration add bytes through the
 * resources node of the fixture's document and look the blob up again by name. Tests of a blob's
 * own signals and payload reading use a bare BlobNode outside any document. The fixture is rebuilt
 * around each test, so names, undo steps and registered images do not carry over.
 */
#include "core/Exception.h"
#include "document/model/BlobNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/IdPairList.h"
#include "document/model/LayeredNode.h"
#include "richtext/TextForms.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QBuffer>
#include <QDomDocument>
#include <QImageReader>
#include <QSignalSpy>
#include <QtEndian>
#include <QTest>

#include <memory>

using Orvan::Document::BlobNode;
using Orvan::Document::DocumentObj;
using Orvan::Document::IdPairList;
using Orvan::Document::Node;

// Qt Test runs the private slots, with init() and cleanup() around each test function and each of
// its data rows. A slot ending in _data is no test itself: it fills the table for the function of
// the same name without the suffix.
class tst_BlobNode : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void imageNamesAndFormats_data();
    void imageNamesAndFormats();
    void equalBytesAreStoredOnce();
    void takenNamesGetNumbered();
    void equalBlobRecordsNothing();
    void undoRestoresBytesAndSignals();
    void imagesRegisterUnderTheirTitle();
    void changesAreAnnouncedWhateverTheMask();
    void payloadIsReadWhateverTheTagCase();
    void oversizedPayloadIsRefused();
    void oneIdentityTwiceFailsTheFile();

private:
    Node *resources() const { return m_doc->resourcesNode(); }
    BlobNode *blobNamed(const QString &name) const
    {
        // Gives null when no blob carries the name, so a test that is unsure checks the pointer
        // before using it.
        return Orvan::Document::findResourceBlob(m_doc->documentNode(), name);
    }
    QImage picture(const QColor &color) const;

    // Members are destroyed in reverse order, so the document goes before the services and the
    // sandbox even if cleanup() has not run.
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
    std::unique_ptr<DocumentObj> m_doc;
};

void tst_BlobNode::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
    m_doc = std::make_unique<DocumentObj>(nullptr);
    m_doc->createDefaultStructure();
    // Steps recorded while the default structure was built would otherwise be counted by the tests
    // that read the stack's index or count.
    m_doc->clearUndoStack();
}

void tst_BlobNode::cleanup()
{
    m_doc.reset();
    // Objects the document handed to deleteLater() are still alive at this point. Delivering the
    // deferred deletions, for all receivers, ends them while the services and the sandbox still
    // exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_services.reset();
    m_sandbox.reset();
}

QImage tst_BlobNode::picture(const QColor &color) const
{
    // A new QImage of a given size holds uninitialised pixels until it is filled.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

void tst_BlobNode::imageNamesAndFormats_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QByteArray>("format");
    // The suffix names the format whatever its case; one the writer does not know gives PNG.
    QTest::newRow("jpeg suffix") << "picture.jpg" << "picture.jpg" << QByteArray("jpeg");
    // Only the suffix is lowered; the base name keeps its case.
    QTest::newRow("upper-case suffix") << "SCAN.JPG" << "SCAN.jpg" << QByteArray("jpeg");
    QTest::newRow("mixed-case suffix") << "photo.Png" << "photo.png" << QByteArray("png");
    // The unknown suffix is replaced, not extended: the name is picture.png and not
    // picture.xyz.png.
    QTest::newRow("unknown suffix") << "picture.xyz" << "picture.png" << QByteArray("png");
    QTest::newRow("no suffix") << "picture" << "picture.png" << QByteArray("png");
}

void tst_BlobNode::imageNamesAndFormats()
{
    QFETCH(QString, fileName);
    QFETCH(QString, stored);
    QFETCH(QByteArray, format);
    const QString name = Orvan::Document::addImageBlobResource(resources(), fileName,
                                                               picture(Qt::red));
    QCOMPARE(name, stored);
    BlobNode *blob = blobNamed(name);
    QVERIFY(blob);
    // The reader gets bytes without a file name, so it has to detect the format from the content.
    // This checks the encoding itself, where the comparison above covers only the title.
    QBuffer buffer;
    buffer.setData(blob->blob());
    QCOMPARE(QImageReader(&buffer).format(), format);
}

void tst_BlobNode::equalBytesAreStoredOnce()
{
    const QString first = Orvan::Document::addBlobResource(resources(), QStringLiteral("one"),
                                                           QStringLiteral("bin"), "same");
    // The first add may record a step of its own, so the test compares with the index after it
    // instead of with zero.
    const int steps = m_doc->undoStack()->index();
    const QString second = Orvan::Document::addBlobResource(resources(), QStringLiteral("two"),
                                                            QStringLiteral("dat"), "same");
    // Neither the other title nor the other suffix counts: equal bytes give back the existing
    // name, with no new node and no undo step.
    QCOMPARE(second, first);
    QCOMPARE(resources()->children().size(), 1);
    QCOMPARE(m_doc->undoStack()->index(), steps);
}

void tst_BlobNode::takenNamesGetNumbered()
{
    // The three contents must differ, as equal bytes would return the first name and never reach
    // the numbering. The first clash gets _0, placed before the suffix, and the next one _1.
    QCOMPARE(Orvan::Document::addBlobResource(resources(), QStringLiteral("photo"),
                                              QStringLiteral("png"), "a"),
             QStringLiteral("photo.png"));
    QCOMPARE(Orvan::Document::addBlobResource(resources(), QStringLiteral("photo"),
                                              QStringLiteral("png"), "b"),
             QStringLiteral("photo_0.png"));
    QCOMPARE(Orvan::Document::addBlobResource(resources(), QStringLiteral("photo"),
                                              QStringLiteral("png"), "c"),
             QStringLiteral("photo_1.png"));
    QCOMPARE(blobNamed(QStringLiteral("photo_1.png"))->blob(), QByteArray("c"));
}

void tst_BlobNode::equalBlobRecordsNothing()
{
    Orvan::Document::addBlobResource(resources(), QStringLiteral("x"), QStringLiteral("bin"), "abc");
    BlobNode *blob = blobNamed(QStringLiteral("x.bin"));
    // Drops whatever the add recorded, so a count of 0 afterwards speaks for setBlob() alone.
    m_doc->clearUndoStack();
    blob->setBlob("abc");
    QCOMPARE(m_doc->undoStack()->count(), 0);
}

void tst_BlobNode::undoRestoresBytesAndSignals()
{
    Orvan::Document::addBlobResource(resources(), QStringLiteral("x"), QStringLiteral("bin"), "old");
    BlobNode *blob = blobNamed(QStringLiteral("x.bin"));
    m_doc->setState(2);
    m_doc->clearUndoStack();
    blob->setBlob("new");
    QCOMPARE(blob->blob(), QByteArray("new"));

    // The spies are attached after setBlob("new"), so they count only what the undo emits: one
    // signal of each overload.
    QSignalSpy bytes(blob, qOverload<const QByteArray &>(&BlobNode::blobChanged));
    QSignalSpy withId(blob, qOverload<const QUuid &, const QByteArray &>(&BlobNode::blobChanged));
    QSignalSpy changed(blob, &Node::nodeChanged);
    m_doc->undoStack()->undo();
    QCOMPARE(blob->blob(), QByteArray("old"));
    QCOMPARE(bytes.count(), 1);
    QCOMPARE(withId.count(), 1);
    QCOMPARE(withId.first().at(0).toUuid(), blob->id());
    // nodeChanged may fire more than once during the undo; the last emission must carry exactly
    // these change bits.
    QCOMPARE(changed.last().at(0).toInt(), 0x2040);
}

void tst_BlobNode::imagesRegisterUnderTheirTitle()
{
    // PNG is lossless, so the pixel read back below can be compared exactly; a lossy suffix such
    // as jpg could shift the colour.
    const QString name = Orvan::Document::addImageBlobResource(resources(), QStringLiteral("pic.png"),
                                                               picture(Qt::blue));
    QVERIFY(m_doc->hasImage(name));
    QCOMPARE(m_doc->image(name).pixelColor(0, 0), QColor(Qt::blue));
    // The registration stores nothing a second time.
    QCOMPARE(resources()->children().size(), 1);

    const QString text = Orvan::Document::addBlobResource(resources(), QStringLiteral("notes"),
                                                          QStringLiteral("txt"), "plain words");
    // Bytes that are no image are stored as a blob but do not show up among the document's images.
    QVERIFY(!m_doc->hasImage(text));
}

void tst_BlobNode::changesAreAnnouncedWhateverTheMask()
{
    BlobNode blob;
    QSignalSpy spy(&blob, qOverload<const QByteArray &>(&BlobNode::blobChanged));
    // An empty mask still reports both bits and still emits the signal. Masking the result lets
    // emitChanges() return further bits without failing the test.
    QCOMPARE(blob.emitChanges(0) & 0x2040, 0x2040);
    QCOMPARE(spy.count(), 1);
}

void tst_BlobNode::payloadIsReadWhateverTheTagCase()
{
    const QString payload = Orvan::UIUtil::byteArrayToCompressedBase64("stored bytes");
    QDomDocument dom;
    // The tag is in mixed case and the payload in a CDATA section, while the next test uses a
    // lower-case tag with plain text.
    QVERIFY(dom.setContent(QStringLiteral("<blob title=\"b.bin\"><BlobZ64><![CDATA[%1]]></BlobZ64></blob>")
                               .arg(payload)));
    BlobNode blob;
    IdPairList ids;
    blob.readXML(dom.documentElement(), ids, false, false, false);
    QCOMPARE(blob.blob(), QByteArray("stored bytes"));
}

void tst_BlobNode::oversizedPayloadIsRefused()
{
    // A payload that claims 4 GiB once inflated: refused before any allocation.
    QByteArray framed(4, '\0');
    // qCompress() puts the uncompressed length before the zlib stream as four big-endian bytes.
    // For "tiny" they read 4; here they are replaced by 0xffffffff, or 4294967295.
    qToBigEndian<quint32>(0xffffffffu, framed.data());
    // Skipping the original four bytes leaves the stream itself intact, so the claimed length is
    // the only thing wrong with the payload.
    framed += qCompress(QByteArray("tiny")).mid(4);
    QDomDocument dom;
    QVERIFY(dom.setContent(QStringLiteral("<blob><blobz64>%1</blobz64></blob>")
                               .arg(QString::fromLatin1(framed.toBase64()))));
    BlobNode blob;
    IdPairList ids;
    blob.readXML(dom.documentElement(), ids, false, false, false);
    QVERIFY(blob.blob().isEmpty());
}

void tst_BlobNode::oneIdentityTwiceFailsTheFile()
{
    const QString id = QUuid::createUuid().toString();
    QDomDocument dom;
    // Both blobs receive the same id, since arg() replaces every %1 in the text.
    QVERIFY(dom.setContent(QStringLiteral("<doc><Orvan><node title=\"resources\">"
                                          "<blob id=\"%1\" title=\"a\"/><blob id=\"%1\" title=\"b\"/>"
                                          "</node></Orvan></doc>")
                               .arg(id)));
    // Stays empty if readXML() does not throw, and the comparison at the end then fails.
    QString message;
    try {
        m_doc->readXML(dom.documentElement(), false, false, false);
    } catch (const Orvan::Util::Exception &e) {
        message = e.message();
    }
    QCOMPARE(message, QStringLiteral("Document contains multiple instances of the same UUID %1 of type Blob")
                          .arg(id));
}

TW_TEST_MAIN(tst_BlobNode)
#include "tst_blobnode.moc"
