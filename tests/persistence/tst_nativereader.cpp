/*
 * Tests the native document reader against the native writer and against files built by hand as
 * raw bytes. Most of the flow runs through a few helpers: a test fills a document, save() turns it
 * into bytes in memory, and readBytes() puts those bytes in a temporary file and imports them into
 * a second, fresh document. Qt Test calls init() before and cleanup() after every test function
 * and data row, so documents, services and the temporary folder are not shared between rows. Tests
 * with a matching _data slot take their input and expected outcome from its rows. Helpers that use
 * QVERIFY or QCOMPARE only return from themselves on failure, so a caller that must stop asks
 * QTest::currentTestFailed().
 */
#include "core/Exception.h"
#include "core/VariableDef.h"
#include "core/VariableDefCatalogue.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/BlobNode.h"
#include "document/model/CanvasNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/model/RootNode.h"
#include "document/model/ShapeNode.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/IdeaMapStyle.h"
#include "persistence/native/DocExporter.h"
#include "persistence/native/DocExporterFactory.h"
#include "persistence/native/ImporterFactory.h"
#include "persistence/native/XMLDocImporter.h"
#include "persistence/native/XMLDocVersionReader.h"
#include "references/model/BibUtils.h"
#include "richtext/TextForms.h"
#include "shapes/outlines/ShapePolygon.h"
#include "shapes/pictures/ShapeImage.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/NumberedIds.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestRegistry.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <iterator>
#include <memory>

using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::Persistence::XMLDocImporter;
namespace IdeaTypes = Orvan::Document::IdeaNodeTypes;

namespace {

// The size constructor of QImage leaves the pixels uninitialised, so the fill is what gives the
// image defined content and makes its saved bytes repeatable.
QImage filledImage(int width, int height, QColor colour, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(width, height, format);
    image.fill(colour);
    return image;
}

// A native file around the given body, with the version given (none for a null text).
QByteArray nativeFile(const QString &version, const QByteArray &body = QByteArray())
{
    // The text is joined as it stands, without escaping, so version and body must already be valid
    // in XML. A null version leaves the attribute out, while an empty but non-null one would write
    // version="". For "1.18" and no body the root becomes <Orvan version="1.18"
    // title="Read"></Orvan>; versionsDecideWhatIsRead() later looks for that title.
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Orvan";
    if (!version.isNull())
        xml += " version=\"" + version.toUtf8() + "\"";
    return xml + " title=\"Read\">" + body + "</Orvan>\n";
}

// Compares two files line by line, so that a difference shows the first line that differs.
void sameFile(const QByteArray &first, const QByteArray &second)
{
    const QList<QByteArray> a = first.split('\n');
    const QList<QByteArray> b = second.split('\n');
    // The loop stops at the end of the shorter file, so lines that only one side has are caught by
    // the size check after it.
    for (int i = 0; i < qMin(a.size(), b.size()); ++i)
        QVERIFY2(b.at(i) == a.at(i), QByteArray(a.at(i) + "\n" + b.at(i)).constData());
    // A failure here or in the loop leaves only this helper. Callers with further checks to make
    // have to ask QTest::currentTestFailed() themselves.
    QCOMPARE(second.size(), first.size());
}

} // namespace

// Qt Test runs the private slots as tests, except init(), cleanup() and the slots ending in _data,
// which it calls around or ahead of the test they belong to. The private helpers below the slots
// are not run on their own.
class tst_NativeReader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void writeReadWriteKeepsEveryByte();
    void versionsDecideWhatIsRead_data();
    void versionsDecideWhatIsRead();
    void brokenFilesFailWithTheirReason_data();
    void brokenFilesFailWithTheirReason();
    void lightPassAgreesWithTheParser_data();
    void lightPassAgreesWithTheParser();
    void lightPassAgreesOnDamagedFiles();
    void emptyFileReadsNothing();
    void documentVariablesSurviveSaveAndOpen();
    void untitledIdeasAreKept();
    void wordCountsTakeInTheBodiesRead();
    void controlCharactersDoNotBreakTheFile();
    void readingIntoAnOpenDocumentIsRecorded();
    void secondLayerKeepsItsCanvas();
    void previewIsFoundOnlyEarly_data();
    void previewIsFoundOnlyEarly();
    void rootAttributesAreReadWithoutLoading();
    void factoryMakesTheNativeReader();
    void nativeFilesAreListedOneFolderDown();

private:
    DocumentObj *newDocument();
    void buildEveryKind(DocumentObj *doc);
    QByteArray save(DocumentObj *doc);
    QString writeFile(const QString &name, const QByteArray &bytes);
    void readBytes(const QByteArray &bytes, DocumentObj *doc, int readMode = 0);

    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
    // Owns the documents handed out by newDocument(). The pointers stay valid while the vector
    // grows, because it moves the unique_ptr objects and not the documents, and they end with
    // cleanup().
    std::vector<std::unique_ptr<DocumentObj>> m_docs;
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Runs before every row. The sandbox is made before the services and is released after them in
// cleanup().
void tst_NativeReader::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
    m_dir = std::make_unique<QTemporaryDir>();
}

void tst_NativeReader::cleanup()
{
    // Documents go first, while the services still exist.
    m_docs.clear();
    // Objects released through deleteLater() wait for a DeferredDelete event. Sending those events
    // now, for all receivers, runs their destructors before the services are reset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_services.reset();
    m_sandbox.reset();
    m_dir.reset();
}

DocumentObj *tst_NativeReader::newDocument()
{
    // The document starts without any structure: a caller either calls initializeStructure() or
    // reads a file into it. emptyFileReadsNothing() relies on rootNode() being null until then.
    m_docs.push_back(std::make_unique<DocumentObj>(nullptr));
    return m_docs.back().get();
}

QByteArray tst_NativeReader::save(DocumentObj *doc)
{
    const std::unique_ptr<Orvan::Persistence::DocExporter> exporter(
        Orvan::Persistence::createDocExporter(1, QString()));
    QByteArray bytes;
    // The file name is the same for every save and the result stays in memory, so a difference
    // between two saves cannot come from the name passed in.
    exporter->exportToBuffer(&bytes, QStringLiteral("plan.ovk"), doc);
    return bytes;
}

QString tst_NativeReader::writeFile(const QString &name, const QByteArray &bytes)
{
    return TestSupport::writeTempFile(*m_dir, name, bytes);
}

// Goes through the importer factory, so the tests using it cover that route as well as the reader.
// An exception from the import passes on to the calling test and fails it there.
void tst_NativeReader::readBytes(const QByteArray &bytes, DocumentObj *doc, int readMode)
{
    const std::unique_ptr<Orvan::Persistence::DocImporter> importer(
        Orvan::Persistence::createImporter(Orvan::Persistence::NativeImporterType));
    // The importer receives the address of the local parameter. If it put another pointer there,
    // the caller would not see it and would go on with the document it passed.
    importer->import(writeFile(QStringLiteral("read.ovk"), bytes), &doc, readMode);
}

// Every node kind, the idea contents, a table, shapes of the classes that store
// data, styles and document variables.
void tst_NativeReader::buildEveryKind(DocumentObj *doc)
{
    using Orvan::UIUtil::Vec2D;
    // The nodes used below, such as the root, the canvas and the document settings, are reached
    // through the document, so its structure has to be set up first.
    doc->initializeStructure();
    // The variable is defined in the catalogue before the root node is given a value under the
    // same name.
    Orvan::Util::VariableDefCatalogue::add(
        Orvan::Util::VariableDef("tst_reader_free", 78, Orvan::Util::VariableDef::String, 1, false, false));
    doc->rootNode()->setVariable(QStringLiteral("tst_reader_free"), QStringLiteral("tst_reader_free"),
                                 QStringLiteral("kept & quoted"));
    // The ampersand here, like the angle brackets in the title and the query in the URL below, has
    // to be escaped in XML and must come back unchanged.
    doc->setAuthor(QStringLiteral("Ann & Bob"));
    doc->setTags({QStringLiteral("plan"), QStringLiteral("draft")});
    // Settings without a title take the first style's name on reading.
    doc->documentSettings()->setTitle(QStringLiteral("Plan style"));
    doc->documentSettings()->setDescription(QStringLiteral("For plans"));
    doc->documentSettings()->ideaMapStyle()->setSelectedItemLineWidth(5);
    doc->canvasNode()->setImage(0, filledImage(8, 6, Qt::green));
    auto *layered = doc->documentNode();

    IdeaNode *central = IdeaNode::addTextIdea(layered, 0, Vec2D(10, 20));
    central->setTitle(QStringLiteral("Central <idea>"));
    // The sequence ]]> would close a CDATA section early if it were written as it stands, so this
    // body checks that the text after it survives.
    central->setText(QStringLiteral("<p>Body with <b>bold</b> ]]> end</p>"));
    central->setStatus(2);
    central->setTaskDone(true);
    central->setProjectItemType(1);
    central->setProjectItemDuration(3600);

    // The half unit in the position checks that coordinates keep their fraction.
    IdeaNode *web = IdeaNode::addHyperlinkIdea(layered, 0, Vec2D(200, 40.5));
    web->setTitle(QStringLiteral("Site"));
    web->setURL(QUrl(QStringLiteral("https://example.org/a?b=c&d")));
    web->setFileBlob(QByteArray("contained bytes", 15));
    web->setFileContained(true);
    web->setTip(QStringLiteral("a tip"));

    IdeaNode *picture = IdeaNode::addIdea(IdeaTypes::Image, layered, 0, Vec2D(-150, 90));
    // Picture and preview differ in both size and colour, so mixing them up between write and read
    // changes the second save.
    picture->setImage(filledImage(12, 9, Qt::blue));
    picture->setPreview(filledImage(4, 3, Qt::red));
    picture->setCaption(QStringLiteral("A caption"));

    IdeaNode *reference = IdeaNode::addIdea(IdeaTypes::BibRef, layered, 0, Vec2D(30, -120));
    // A movie stands in for the picture, so it goes on an idea without one.
    reference->setMovie(QByteArray("frames", 6));
    reference->setRefType(Orvan::BibRefLib::BibUtils::refTypes().value(1));
    const QList<int> fields = Orvan::BibRefLib::BibUtils::fieldTypes();
    // A string field is set only while the idea has no reference field yet, so at most one gets a
    // value, and none does if a date field came earlier in the list. Every date field is set.
    for (int field : fields) {
        const int type = Orvan::BibRefLib::BibUtils::fieldValueType(field);
        if (type == QMetaType::QString && reference->refFieldIds().isEmpty())
            reference->setRefFieldValue(field, QStringLiteral("Title of the book"));
        else if (type == QMetaType::QDate)
            reference->setRefFieldValue(field, QDate(2001, 2, 3));
    }

    IdeaNode::addTableIdea(layered, 0, Vec2D(300, 300))->setTitle(QStringLiteral("Table"));

    Orvan::Document::addLink(layered, 0, central->id(), web->id(), Orvan::UIUtil::Vec2DList(), QUuid());
    Orvan::Document::addLink(layered, 0, central->id(), picture->id(), Orvan::UIUtil::Vec2DList(), QUuid());
    Orvan::Document::LinkNode *crossLink = Orvan::Document::addLink(
        layered, 0, picture->id(), reference->id(), Orvan::UIUtil::Vec2DList(), QUuid());
    // A failed check ends only this helper and leaves the document half built, which is why
    // writeReadWriteKeepsEveryByte() asks for the test state right after the call.
    QVERIFY(crossLink);
    crossLink->setLineColor(Qt::red);

    Orvan::Document::Node *resources = doc->resourcesNode();
    Orvan::Document::ShapeNode *diamond = Orvan::Document::createShapeNode(resources, QStringLiteral("diamond"));
    QVERIFY(diamond);
    // The idea refers to the shape by the id of its node, so the shape node has to exist before
    // this call.
    web->setShapeNodeId(diamond->id());
    Orvan::ShapeLib::ShapeImage imageShape;
    imageShape.setName(QStringLiteral("photo"));
    // RGB32 has no alpha channel, unlike the default format of filledImage(). JPEG cannot store
    // transparency, and JPEG data is among the contents the round trip looks for.
    imageShape.setImage(filledImage(5, 5, Qt::yellow, QImage::Format_RGB32));
    Orvan::Document::ShapeNode *photo = Orvan::Document::createShapeNode(resources, QString());
    photo->makeShapeFromShape(&imageShape);
    Orvan::Document::createBlobNode(resources)->setBlob(QByteArray("blob", 4));


    // As the program leaves a document it has shown: shapes bound, trees repaired.
    layered->restoreReferences();
    doc->refreshStructure(true);
    // Events posted by the calls above are delivered here, so that the save that follows does not
    // miss changes still waiting in the queue.
    QCoreApplication::processEvents();
}

// Saves a document, reads the bytes into a new one, saves that again and compares the two texts.
// The comparison covers whatever the writer puts out, so a new kind of content is covered as soon
// as buildEveryKind() creates it.
void tst_NativeReader::writeReadWriteKeepsEveryByte()
{
    DocumentObj *original = newDocument();
    buildEveryKind(original);
    if (QTest::currentTestFailed())
        return;
    const QByteArray saved = save(original);

    DocumentObj *reloaded = newDocument();
    readBytes(saved, reloaded);
    QVERIFY(!reloaded->isDirty());
    // What a file holds is not a step the user could undo.
    QCOMPARE(reloaded->undoStack()->count(), 0);
    // The canvas follows its ideas once the event loop turns, as it does in the program.
    QCoreApplication::processEvents();
    // Both saves go through withNumberedIds() before they are compared, so the comparison is not
    // made on the raw ids.
    const QByteArray first = TestSupport::withNumberedIds(saved);
    sameFile(first, TestSupport::withNumberedIds(save(reloaded)));
    if (QTest::currentTestFailed())
        return;
    // Two saves would also match if both lacked the same content. Searching the first one for
    // these names proves that the kinds in question were written at all.
    for (const char *content : {"RTFText", "BlobZ64", "PreviewPNGImageZ64", "ImagePNGImageZ64", "MovieZ64",
                                "RefField", "SpreadSheet", "JPEGImageZ64", "shapepolygon"})
        QVERIFY2(first.contains(content), content);
}

// The columns supported and refused are separate questions: isSupportedFile() accepts a file with
// a newer version although import() refuses it, and rejects one without a version although
// import() reads it. The column steps counts the conversions reported on the way to 1.19.
void tst_NativeReader::versionsDecideWhatIsRead_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("supported");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("steps");

    QTest::newRow("current") << QStringLiteral("1.19") << true << false << 0;
    // One conversion, from 1.18 to 1.19, which is also the last one reported for the older files.
    QTest::newRow("last step") << QStringLiteral("1.18") << true << false << 1;
    // The parts of a version are compared as whole numbers, so 1.10 is ten minor versions in and
    // needs 19 - 10 = 9 steps. Read as a decimal it would equal 1.1.
    QTest::newRow("1.10 is not 1.1") << QStringLiteral("1.10") << true << false << 9;
    // 19 - 9 = 10 steps, one more than for 1.10, although "1.9" sorts after "1.10" as text.
    QTest::newRow("1.9") << QStringLiteral("1.9") << true << false << 10;
    // Older than the current version, yet read without any conversion, because the patch number
    // keeps it from matching the starting version of a step.
    QTest::newRow("patch matches no step") << QStringLiteral("1.5.2") << true << false << 0;
    QTest::newRow("newer minor") << QStringLiteral("1.20") << true << true << 0;
    // A patch number alone is enough to make a file newer than the reader.
    QTest::newRow("newer patch") << QStringLiteral("1.19.1") << true << true << 0;
    QTest::newRow("newer major") << QStringLiteral("2.0") << true << true << 0;
    // The null string makes nativeFile() leave the attribute out altogether.
    QTest::newRow("no version") << QString() << false << false << 0;
}

void tst_NativeReader::versionsDecideWhatIsRead()
{
    QFETCH(QString, version);
    QFETCH(bool, supported);
    QFETCH(bool, refused);
    QFETCH(int, steps);

    const QString path = writeFile(QStringLiteral("v.ovk"), nativeFile(version));
    QCOMPARE(XMLDocImporter::isSupportedFile(path), supported);

    DocumentObj *doc = newDocument();
    XMLDocImporter importer;
    QStringList conversions;
    // The signal is overloaded, so qOverload names the signature wanted. Only messages that begin
    // with "Converting" are collected, and other log lines do not disturb the count.
    connect(&importer, qOverload<int, const QString &>(&XMLDocImporter::logMessage), this,
            [&conversions](int, const QString &text) {
                if (text.startsWith(QStringLiteral("Converting")))
                    conversions << text;
            });
    QString message;
    // A refusal is the expected result of some rows, so the exception is kept as text and judged
    // below. An empty message means that nothing was thrown.
    try {
        importer.import(path, &doc, 0);
    } catch (const Orvan::Util::Exception &error) {
        message = error.message();
    }
    QCOMPARE(message.contains(QStringLiteral("newer than this one")), refused);
    if (!refused) {
        // An exception for some other reason passes the comparison above, since it does not speak
        // of a newer file. This check is the one that catches it.
        QVERIFY2(message.isEmpty(), qPrintable(message));
        QCOMPARE(conversions.size(), steps);
        if (steps > 0)
            QVERIFY(conversions.last().endsWith(QStringLiteral("from version 1.18 to version 1.19...")));
        QCOMPARE(doc->title(), QStringLiteral("Read"));
        QVERIFY(doc->rootNode());
        QVERIFY(!doc->isDirty());
        QCOMPARE(doc->encoding(), QStringLiteral("UTF-8"));
    } else {
        QVERIFY2(message.contains(QStringLiteral("reader version (1.19")), qPrintable(message));
        // The refusal has to come before anything from the file reaches the document. The file has
        // the title "Read", so an empty title shows that it was not applied.
        QVERIFY(doc->title().isEmpty());
    }
}

// Each row pairs a file with a part of the message expected for it. The messages also tell the
// stages apart: some files already fail while the version is determined, others only when the
// content is read.
void tst_NativeReader::brokenFilesFailWithTheirReason_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    QTest::newRow("not well formed") << QByteArray("<?xml version=\"1.0\"?>\n<Orvan version=\"1.19\"><a></b></Orvan>")
                                     << QStringLiteral("Fatal error on line 2");
    // Well formed, so the parser has no complaint. The failure comes from the missing Orvan
    // element.
    QTest::newRow("no document element") << QByteArray("<?xml version=\"1.0\"?>\n<Other version=\"1.19\"/>")
                                         << QStringLiteral("Failed to read '");
    QByteArray deep = "<?xml version=\"1.0\"?>\n<Orvan version=\"1.19\">";
    for (int i = 0; i < 300; ++i)
        deep += "<Node>";
    for (int i = 0; i < 300; ++i)
        deep += "</Node>";
    // 300 nested nodes inside the root go well past the limit of 256 levels, while every tag is
    // properly closed.
    QTest::newRow("nested too deep") << QByteArray(deep + "</Orvan>") << QStringLiteral("deeper than 256");
    // The same mismatched tag as in the first row. With a newer version in the root, the failure
    // is reported from the version check instead.
    QTest::newRow("broken and newer") << QByteArray("<?xml version=\"1.0\"?>\n<Orvan version=\"2.0\"><a></b></Orvan>")
                                      << QStringLiteral("Failed to determine file version");
    // The comment is never closed, so it swallows the closing tag of the root.
    QTest::newRow("unterminated comment")
        << QByteArray("<?xml version=\"1.0\"?>\n<Orvan version=\"1.19\"><!-- </Orvan>")
        << QStringLiteral("Failed to determine file version");
    QTest::newRow("unclosed element") << QByteArray("<?xml version=\"1.0\"?>\n<Orvan version=\"1.19\"><Node>")
                                      << QStringLiteral("Failed to determine file version");
}

void tst_NativeReader::brokenFilesFailWithTheirReason()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);

    DocumentObj *doc = newDocument();
    XMLDocImporter importer;
    try {
        importer.import(writeFile(QStringLiteral("broken.ovk"), bytes), &doc, 0);
        // QFAIL returns from the test function and does not throw, so the handler below cannot
        // mistake it for the expected error.
        QFAIL("a broken file was read");
    } catch (const Orvan::Util::Exception &error) {
        QVERIFY2(error.message().contains(reason), qPrintable(error.message()));
    }

    // A missing file fails in the version pre-read.
    try {
        // Repeated for every row with the importer and document that have just failed, so an
        // importer must still report properly after an earlier error.
        importer.import(m_dir->filePath(QStringLiteral("missing.ovk")), &doc, 0);
        QFAIL("a missing file was read");
    } catch (const Orvan::Util::Exception &error) {
        QVERIFY2(error.message().startsWith(QStringLiteral("Failed to determine file version")),
                 qPrintable(error.message()));
    }
}

// An untitled idea is kept even when it has nothing else: no link, no body.
void tst_NativeReader::untitledIdeasAreKept()
{
    using Orvan::UIUtil::Vec2D;
    DocumentObj *original = newDocument();
    original->initializeStructure();
    auto *layered = original->documentNode();
    IdeaNode::addTextIdea(layered, 0, Vec2D(0, 0))->setTitle(QStringLiteral("Titled"));
    IdeaNode::addTextIdea(layered, 0, Vec2D(200, 0));
    IdeaNode::addHyperlinkIdea(layered, 0, Vec2D(400, 0));

    DocumentObj *reloaded = newDocument();
    readBytes(save(original), reloaded);
    QStringList titles;
    for (const auto &child : reloaded->documentNode()->childList()) {
        // The document node has other children besides ideas, such as links in other tests, and
        // the cast gives null for a child that is not an idea.
        if (IdeaNode *idea = IdeaNode::castFromNode(child.data()))
            titles.append(idea->title());
    }
    // The order is checked along with the titles. QString() stands for an empty title, since a
    // null and an empty QString compare equal.
    QCOMPARE(titles, (QStringList{QStringLiteral("Titled"), QString(), QString()}));
}

// The map's word counts show what an idea holds once it is opened, its body too, not only
// what is typed after.
void tst_NativeReader::wordCountsTakeInTheBodiesRead()
{
    using Orvan::Document::createLink;
    using Orvan::UIUtil::Vec2D;
    DocumentObj *original = newDocument();
    original->initializeStructure();
    auto *layered = original->documentNode();
    IdeaNode *plan = IdeaNode::addTextIdea(layered, 0, Vec2D(0, 0));
    plan->setTitle(QStringLiteral("Plan"));
    plan->setText(QStringLiteral("<p>Beds come <b>first</b>.</p><ul><li>Tomatoes</li><li>Beans</li></ul>"));
    IdeaNode *step = IdeaNode::addTextIdea(layered, 0, Vec2D(200, 0));
    step->setTitle(QStringLiteral("Step one"));
    step->setText(QStringLiteral("<p>Dig the beds</p>"));
    createLink(layered, 0, plan->id(), step->id(), Orvan::UIUtil::Vec2DList(), QUuid());
    // Title "Plan" 1, its body 5 (Beds, come, first, Tomatoes, Beans), title "Step one" 2, its
    // body 3 (Dig, the, beds): 11 in all. The second idea counts because the link puts it below
    // the first, and the two list items must not run together into one word.
    QCOMPARE(plan->subtreeWordCount(0), 1 + 5 + 2 + 3);

    DocumentObj *reloaded = newDocument();
    readBytes(save(original), reloaded);
    QHash<QString, IdeaNode *> read;
    for (const auto &child : reloaded->documentNode()->childList()) {
        // The ideas read are new objects, so they are looked up by title. That needs distinct
        // titles, as a second insert under the same key would replace the first.
        if (IdeaNode *idea = IdeaNode::castFromNode(child.data()))
            read.insert(idea->title(), idea);
    }
    // QHash::value() returns a null pointer for a missing key, and the lines below dereference the
    // result, so both entries are checked first.
    QVERIFY(read.contains(QStringLiteral("Plan")) && read.contains(QStringLiteral("Step one")));
    QCOMPARE(read.value(QStringLiteral("Step one"))->wordCount(), 2 + 3);
    QCOMPARE(read.value(QStringLiteral("Step one"))->subtreeWordCount(0), 2 + 3);
    QCOMPARE(read.value(QStringLiteral("Plan"))->wordCount(), 1 + 5);
    // The original still holds its 11 words, so this compares the count after reading with the
    // count made while typing.
    QCOMPARE(read.value(QStringLiteral("Plan"))->subtreeWordCount(0), plan->subtreeWordCount(0));
}

// A vertical tab (a manual line break pasted from a word processor) or another control
// character that XML cannot hold must not make the saved file unreadable.
void tst_NativeReader::controlCharactersDoNotBreakTheFile()
{
    using Orvan::UIUtil::Vec2D;
    const QString replacement(QChar(0xFFFD));
    DocumentObj *original = newDocument();
    original->initializeStructure();
    // The escape ends after \x01 because L is not a hexadecimal digit. A following letter from A
    // to F would be taken into the character code.
    original->setAuthor(QStringLiteral("Ann\x01Lee"));
    auto *layered = original->documentNode();
    IdeaNode *first = IdeaNode::addTextIdea(layered, 0, Vec2D(0, 0));
    first->setTitle(QStringLiteral("line\vbreak"));
    IdeaNode *second = IdeaNode::addTextIdea(layered, 0, Vec2D(200, 0));
    // The tab is one of the few control characters XML 1.0 allows, so it has to stay a tab and not
    // become the replacement character.
    second->setTitle(QStringLiteral("tab\tkept"));
    second->setText(QStringLiteral("<html>page\fend</html>"));

    const QByteArray saved = save(original);
    QDomDocument parsed;
    QString error;
    // Parsed with QDomDocument first, so the file is shown to be well formed XML in itself and not
    // merely readable by the program's own importer.
    QVERIFY2(parsed.setContent(saved, &error), qPrintable(error));

    DocumentObj *reloaded = newDocument();
    readBytes(saved, reloaded);
    QCOMPARE(reloaded->author(), QString(QStringLiteral("Ann") + replacement + QStringLiteral("Lee")));
    QStringList titles;
    QString body;
    for (const auto &child : reloaded->documentNode()->childList()) {
        if (IdeaNode *idea = IdeaNode::castFromNode(child.data())) {
            titles.append(idea->title());
            // Only the second idea was given a body, so the one that is not empty is the text with
            // the form feed.
            if (!idea->text().isEmpty())
                body = idea->text();
        }
    }
    QCOMPARE(titles, (QStringList{QStringLiteral("line") + replacement + QStringLiteral("break"),
                                  QStringLiteral("tab\tkept")}));
    QCOMPARE(body, QString(QStringLiteral("<html>page") + replacement + QStringLiteral("end</html>")));
}

// Variables kept with a document come back with their types; a file cannot change a
// program-wide setting through the root.
void tst_NativeReader::documentVariablesSurviveSaveAndOpen()
{
    using Orvan::Util::VariableDef;
    using Orvan::Util::VariableDefCatalogue;
    const QString counted = QStringLiteral("tst_reader_counted");
    const QString program = QStringLiteral("tst_reader_programwide");
    VariableDefCatalogue::add(VariableDef("tst_reader_counted", 78, VariableDef::Int, 1, false, false));
    // Differs from the definition of the counted variable only in its name and in the fourth
    // argument. It is defined but not stored in the document here; the file changed further down
    // is what tries to set it.
    VariableDefCatalogue::add(VariableDef("tst_reader_programwide", 78, VariableDef::Int, 2, false, false));
    VariableDefCatalogue::add(VariableDef("tst_reader_size", 78, VariableDef::Size, 1, false, false));
    VariableDefCatalogue::add(VariableDef("tst_reader_text", 78, VariableDef::String, 1, false, false));

    DocumentObj *original = newDocument();
    original->initializeStructure();
    Orvan::Document::RootNode *root = original->rootNode();
    root->setVariable(counted, counted, 42);
    root->setVariable(QStringLiteral("tst_reader_size"), QStringLiteral("tst_reader_size"), QSize(3, 4));
    root->setVariable(QStringLiteral("tst_reader_text"), QStringLiteral("tst_reader_text"), QStringLiteral("a < b"));
    const QByteArray saved = save(original);

    DocumentObj *reloaded = newDocument();
    readBytes(saved, reloaded);
    Orvan::Document::RootNode *read = reloaded->rootNode();
    // The exact list also shows that reading adds no variables of its own to the root.
    QCOMPARE(read->variableNames(),
             QStringList({counted, QStringLiteral("tst_reader_size"), QStringLiteral("tst_reader_text")}));
    QCOMPARE(read->storedValue(counted), QVariant(42));
    QCOMPARE(read->storedValue(QStringLiteral("tst_reader_size")), QVariant(QSize(3, 4)));
    QCOMPARE(read->storedValue(QStringLiteral("tst_reader_text")), QVariant(QStringLiteral("a < b")));
    QCOMPARE(reloaded->undoStack()->count(), 0);

    // Taken before the altered file is read, so that a change made by that file would show as a
    // difference.
    const QVariant before = read->value(program);
    DocumentObj *foreign = newDocument();
    // Renaming the counted variable in the saved bytes gives a file that claims the value 42 for
    // the program-wide setting. The replacement works on a copy because saved is constant.
    readBytes(QByteArray(saved).replace(counted.toUtf8(), program.toUtf8()), foreign);
    QVERIFY(!foreign->rootNode()->variableNames().contains(program));
    QCOMPARE(foreign->rootNode()->value(program), before);
}

// The light pass over plain files answers as the full pre-read does, or leaves the file to it.
void tst_NativeReader::lightPassAgreesWithTheParser_data()
{
    // The column scanned says whether the light pass gives an answer. False means that it leaves
    // the file to the full parser, not that the file is broken.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("scanned");

    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    QTest::newRow("plain") << QByteArray(head + "<Orvan version=\"1.19\"><Node title=\"root\"/></Orvan>") << true;
    QTest::newRow("single quotes") << QByteArray(head + "<Orvan version='1.18'/>") << true;
    QTest::newRow("no version") << QByteArray(head + "<Orvan title=\"x\"/>") << true;
    // XML allows > inside an attribute value, so it must not be taken for the end of the tag, or
    // the version after it would be lost.
    QTest::newRow("bracket in a value") << QByteArray(head + "<Orvan title=\"a>b\" version=\"1.12\"></Orvan>") << true;
    QTest::newRow("later root wins") << QByteArray(head + "<Orvan version=\"1.19\"><Orvan version=\"2.0\"/></Orvan>")
                                     << true;
    // Orvanx begins with the name of the root element but is another element, so its version must
    // not count.
    QTest::newRow("similar name") << QByteArray(head + "<Orvan version=\"1.19\"><Orvanx version=\"2.0\"/></Orvan>")
                                  << true;
    QTest::newRow("root in a comment")
        << QByteArray(head + "<Orvan version=\"1.19\"><!-- <Orvan version=\"2.0\"> --></Orvan>") << true;
    QTest::newRow("root in text data")
        << QByteArray(head + "<Orvan version=\"1.19\"><T><![CDATA[<Orvan version=\"2.0\">]]></T></Orvan>") << true;
    QTest::newRow("document type") << QByteArray(head + "<!DOCTYPE Orvan><Orvan version=\"1.19\"/>") << false;
    // The reference &#46; is a full stop. The value is 1.19 only after decoding, which is left to
    // the parser.
    QTest::newRow("reference in the version") << QByteArray(head + "<Orvan version=\"1&#46;19\"/>") << false;
    QTest::newRow("prefixed name") << QByteArray(head + "<Orvan version=\"1.19\"><x:a/></Orvan>") << false;
    // The two bytes in front are the UTF-16 byte order mark. The rest is still UTF-8, so the mark
    // alone has to make the light pass step back.
    QTest::newRow("UTF-16") << QString(QStringLiteral("<Orvan version=\"1.19\"/>")).toUtf8().prepend("\xff\xfe")
                            << false;
    QByteArray deep = head + "<Orvan version=\"1.19\">";
    for (int i = 0; i < 256; ++i)
        deep += "<N>";
    for (int i = 0; i < 256; ++i)
        deep += "</N>";
    // 256 nested elements plus the root make 257 levels, one more than the limit of 256.
    QTest::newRow("deeper than the limit") << QByteArray(deep + "</Orvan>") << false;
    QTest::newRow("unclosed tag") << QByteArray(head + "<Orvan version=\"1.19\"><Node") << false;
    QByteArray wide = head + "<Orvan version=\"1.19\">";
    for (int i = 0; i < 300; ++i)
        wide += (i % 2) ? "<N a='x'/>" : "<N a=\"1\" />";
    // 300 elements, but never more than two levels deep, so depth must go down again after an
    // empty element. The rows alternate between quote styles and between having and lacking a
    // space before the slash.
    QTest::newRow("many empty elements side by side") << QByteArray(wide + "</Orvan>") << true;
    // The quote is never closed, so the value runs to the end of the data without reaching the end
    // of a tag.
    QTest::newRow("unterminated value") << QByteArray(head + "<Orvan version=\"1.19\"><N a=\"1></Orvan>") << false;
    // The NUL is added as a QByteArray of its own, because a string literal would be cut off at
    // that byte.
    QTest::newRow("NUL within a tag") << QByteArray(head + "<Orvan version=\"1.19\"><N a" + QByteArray(1, '\0') + "/></Orvan>")
                                      << false;
    // Borrowed bytes need not end with a NUL, so they go to the parser.
    static const char borrowed[] = "<Orvan version=\"1.19\"><N a=\"1\"/></Orvan>X";
    // sizeof also counts the closing NUL, so subtracting 2 drops that and the X. The byte right
    // after the data is then X, not NUL. fromRawData() does not copy, and the array is static so
    // that it outlives this function while the row is in use.
    QTest::newRow("borrowed bytes") << QByteArray::fromRawData(borrowed, int(sizeof(borrowed)) - 2) << false;
}

void tst_NativeReader::lightPassAgreesWithTheParser()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, scanned);

    Orvan::Persistence::XMLDocVersionReader light;
    QCOMPARE(light.scanData(bytes), scanned);
    if (!scanned) {
        // A pass that gives up must not leave a half-read version behind, since a caller could
        // take it for an answer.
        QCOMPARE(light.version().toString(), QStringLiteral("0.0.0"));
        return;
    }
    Orvan::Persistence::XMLDocVersionReader full;
    full.readData(bytes);
    // Compared as text, so that a failure prints both versions. What the version should be is not
    // written down here; the full reader is the measure.
    QCOMPARE(light.version().toString(), full.version().toString());
}

// A further layer's canvas rectangle comes back from the file: nothing on that layer would
// give it one, and an empty canvas shows no map.
void tst_NativeReader::secondLayerKeepsItsCanvas()
{
    using Orvan::UIUtil::Vec2D;
    DocumentObj *original = newDocument();
    original->initializeStructure();
    // Settings without a title take the first style's name on reading.
    original->documentSettings()->setTitle(QStringLiteral("Layers"));
    original->documentSettings()->setDescription(QStringLiteral("Two layers"));
    auto *layered = original->documentNode();
    IdeaNode::addTextIdea(layered, 0, Vec2D(10, 20))->setTitle(QStringLiteral("Near"));
    // Placed far from the first idea, so the canvas rectangle has to span a wide area.
    IdeaNode::addTextIdea(layered, 0, Vec2D(2400, 1800))->setTitle(QStringLiteral("Far"));
    layered->addLayer(0);
    QCOMPARE(layered->noOfLayers(), 2);
    // As the program leaves a document it has shown: shapes bound, trees repaired.
    layered->restoreReferences();
    original->refreshStructure(true);
    QCoreApplication::processEvents();
    // Read only after the events have been processed, since the canvas follows its ideas when the
    // event loop turns. Index 1 is the layer added above.
    const QRectF shown = original->canvasNode()->rect(1);
    // Without this check, two empty rectangles would compare as equal below and the test would
    // prove nothing.
    QVERIFY(!shown.isEmpty());
    const QByteArray saved = save(original);

    DocumentObj *reloaded = newDocument();
    readBytes(saved, reloaded);
    // The events run before the comparison, so an update that emptied the rectangle after reading
    // would be noticed too.
    QCoreApplication::processEvents();
    QCOMPARE(reloaded->canvasNode()->rect(1), shown);
    sameFile(TestSupport::withNumberedIds(saved), TestSupport::withNumberedIds(save(reloaded)));
}

// Whatever the damage, a file the full pre-read accepts gets the same version from the light
// pass whenever the light pass answers at all.
void tst_NativeReader::lightPassAgreesOnDamagedFiles()
{
    // The starting file holds the places where a simple scan can go wrong: > in a value, a
    // comment, a nested root, a root inside CDATA and a processing instruction.
    const QByteArray original =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Orvan version=\"1.12\" title=\"a>b\">"
        "<Node title='root'><!-- c --><Orvan version=\"1.19\"/><T><![CDATA[<Orvan version=\"2.0\">]]></T>"
        "<?pi x?></Node></Orvan>\n";
    // Mostly fragments of markup, so the edits tend to open or close tags, comments, sections and
    // quotes and not just alter plain text.
    const QByteArray pieces[] = {"<", ">", "/", "!", "?", "[", "]", "-", "\"", "'", "=", " ", "<Orvan ",
                                 "version=\"1.3\" ", "<!--", "-->", "<![CDATA[", "]]>", "</T>", "<T>", "/>"};
    // A fixed seed gives the same damaged files on every run, so a failure can be repeated.
    QRandomGenerator random(34);
    int answered = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = original;
        // bounded(3) gives 0 to 2, so a round makes one to three edits.
        const int edits = 1 + random.bounded(3);
        for (int edit = 0; edit < edits; ++edit) {
            // The upper bound is exclusive, so the position lies inside the data. Removal takes at
            // most 4 bytes per edit, 12 per round, so the data cannot become empty.
            const int at = random.bounded(bytes.size());
            const QByteArray &piece = pieces[random.bounded(int(std::size(pieces)))];
            switch (random.bounded(3)) {
            case 0: bytes.insert(at, piece); break;
            case 1: bytes.remove(at, 1 + random.bounded(4)); break;
            // Near the end only the bytes still left are replaced, so the data may grow: a piece
            // of 4 bytes put at the last position replaces 1 byte and adds 3.
            default: bytes.replace(at, qMin(piece.size(), bytes.size() - at), piece); break;
            }
        }
        Orvan::Persistence::XMLDocVersionReader light;
        if (!light.scanData(bytes))
            continue;
        Orvan::Persistence::XMLDocVersionReader full;
        try {
            full.readData(bytes);
        } catch (const Orvan::Util::Exception &) {
            // The light pass may answer for a file the parser rejects. Such a file has no version
            // to compare with and does not count.
            continue;
        }
        ++answered;
        QVERIFY2(light.version() == full.version(), bytes.constData());
    }
    // The damage leaves enough files whole for the comparison to mean something.
    QVERIFY(answered > 100);
}

// Only a document that is not open yet is read without undo steps.
void tst_NativeReader::readingIntoAnOpenDocumentIsRecorded()
{
    DocumentObj *source = newDocument();
    source->initializeStructure();
    IdeaNode::addTextIdea(source->documentNode(), 0, Orvan::UIUtil::Vec2D(5, 5))->setTitle(QStringLiteral("Merged"));
    const QByteArray saved = save(source);

    DocumentObj *open = newDocument();
    open->initializeStructure();
    open->setState(Orvan::Document::Node::StateLive);
    // Drops any steps left from setting up the structure, so the ones counted at the end can only
    // come from the read.
    open->clearUndoStack();
    readBytes(saved, open, 0);
    QVERIFY(open->undoStack()->count() > 0);
}

// An empty file is no error: the import returns without throwing and leaves the document without a
// root. A missing file, in contrast, makes it throw, as brokenFilesFailWithTheirReason() shows.
void tst_NativeReader::emptyFileReadsNothing()
{
    DocumentObj *doc = newDocument();
    XMLDocImporter importer;
    importer.import(writeFile(QStringLiteral("empty.ovk"), QByteArray()), &doc, 0);
    QVERIFY(!doc->rootNode());
    QVERIFY(XMLDocImporter::previewImage(m_dir->filePath(QStringLiteral("empty.ovk"))).isNull());
    QVERIFY(!XMLDocImporter::isSupportedFile(m_dir->filePath(QStringLiteral("empty.ovk"))));
}

// An invalid QSize in the size column means that no preview is expected. The rows for the fourth
// and fifth element mark the point where the search gives up.
void tst_NativeReader::previewIsFoundOnlyEarly_data()
{
    const QString picture = Orvan::UIUtil::imageToBase64Compressed(filledImage(6, 4, Qt::red), "PNG");
    const QString preview = QStringLiteral("<Preview encoding=\"z64\" format=\"png\" type=\"image\"><![CDATA[%1]]></Preview>");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QSize>("size");

    QTest::newRow("first child") << preview.arg(picture).toUtf8() << QSize(6, 4);
    QTest::newRow("empty") << preview.arg(QString()).toUtf8() << QSize();
    // The root counts as well: Orvan, a, b, Preview makes the preview the fourth start element,
    // the last place where it is found.
    QTest::newRow("fourth start element") << QByteArray("<a/><b/>" + preview.arg(picture).toUtf8()) << QSize(6, 4);
    // One more element moves the same preview to fifth place, past the end of the search.
    QTest::newRow("fifth start element") << QByteArray("<a/><b/><c/>" + preview.arg(picture).toUtf8()) << QSize();
    QTest::newRow("not z64") << preview.arg(picture).replace(QStringLiteral("z64"), QStringLiteral("b64")).toUtf8()
                             << QSize();
}

void tst_NativeReader::previewIsFoundOnlyEarly()
{
    QFETCH(QByteArray, body);
    QFETCH(QSize, size);
    const QImage image = XMLDocImporter::previewImage(writeFile(QStringLiteral("p.ovk"), nativeFile("1.19", body)));
    // An unset QSize is invalid, so such a row demands a null image and the size is compared only
    // in the others.
    QCOMPARE(image.isNull(), !size.isValid());
    if (size.isValid())
        QCOMPARE(image.size(), size);
}

void tst_NativeReader::rootAttributesAreReadWithoutLoading()
{
    DocumentObj *doc = newDocument();
    doc->initializeStructure();
    doc->setAuthor(QStringLiteral("Ann"));
    doc->setTags({QStringLiteral("a"), QStringLiteral("b")});
    const QString path = writeFile(QStringLiteral("r.ovk"), save(doc));
    QCOMPARE(XMLDocImporter::rootAttribute(path, QStringLiteral("author")), QStringLiteral("Ann"));
    // The two tags are stored in a single attribute, joined by a semicolon.
    QCOMPARE(XMLDocImporter::rootAttribute(path, QStringLiteral("tags")), QStringLiteral("a;b"));
    QCOMPARE(XMLDocImporter::rootAttribute(path, QStringLiteral("absent")), QString());
    // A missing file gives an empty string and no exception, the same result as an attribute that
    // is absent.
    QCOMPARE(XMLDocImporter::rootAttribute(m_dir->filePath(QStringLiteral("none.ovk")), QStringLiteral("author")),
             QString());
}

void tst_NativeReader::factoryMakesTheNativeReader()
{
    const std::unique_ptr<Orvan::Persistence::DocImporter> importer(Orvan::Persistence::createImporter(1));
    auto *native = qobject_cast<XMLDocImporter *>(importer.get());
    // qobject_cast gives null for an object of another class, so this has to hold before the
    // pointer is used.
    QVERIFY(native);
    QCOMPARE(native->objectName(), QStringLiteral("XMLDocImporter"));
    QVERIFY(native->perLayerLists());
    QCOMPARE(native->suffixes().size(), 18);
    const QString filter = Orvan::Persistence::importerFilterText(1);
    // Start and end of the filter are checked, so the order of the suffixes matters and not only
    // their number.
    QVERIFY(filter.startsWith(QStringLiteral("*.ovk *.ovt *.qmd ")));
    QVERIFY(filter.endsWith(QStringLiteral(" *.twvd *.twvt")));
}

void tst_NativeReader::nativeFilesAreListedOneFolderDown()
{
    const QDir top(m_dir->path());
    QVERIFY(top.mkpath(QStringLiteral("b/deeper")));
    // Made after b, yet expected first in the result, so the list follows the names and not the
    // order of creation.
    QVERIFY(top.mkpath(QStringLiteral("a")));
    // Only files exactly one folder below the top belong in the list. top.ovk lies too high,
    // b/deeper/3.ovk too low, and notes.txt has a suffix that is not native. 2.ovt is written
    // before 1.ovk to check the order within a folder.
    for (const char *name : {"top.ovk", "b/2.ovt", "b/1.ovk", "b/notes.txt", "b/deeper/3.ovk", "a/x.twvd"})
        QVERIFY(!writeFile(QString::fromLatin1(name), "x").isEmpty());

    // The entry already present shows that the results are appended and the caller's list is not
    // cleared.
    QStringList list{QStringLiteral("kept")};
    XMLDocImporter::nativeFilesInSubfolders(top.path(), list);
    QCOMPARE(list, (QStringList{QStringLiteral("kept"), top.absoluteFilePath(QStringLiteral("a/x.twvd")),
                                top.absoluteFilePath(QStringLiteral("b/1.ovk")),
                                top.absoluteFilePath(QStringLiteral("b/2.ovt"))}));
}

// The moc output is included after this line because the class with Q_OBJECT is defined in a
// source file and not in a header.
TW_TEST_MAIN(tst_NativeReader)
#include "tst_nativereader.moc"
