/*
 * Saves small documents through the native writer and checks the XML that comes out. For most
 * tests exported() runs an exporter into a byte buffer, which is then parsed with QDomDocument and
 * searched for attributes and elements. Where attribute order matters, the raw text is inspected
 * instead, since a parsed DOM element does not keep that order. The document, services and
 * settings sandbox are rebuilt for every test run, so nothing set on one document reaches the
 * next. The last test goes through real files to see what a failed save leaves on disk.
 */
#include "core/Enums.h"
#include "core/Exception.h"
#include "core/VariableDef.h"
#include "core/VariableDefCatalogue.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/CanvasNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/model/RootNode.h"
#include "persistence/native/DocExporterFactory.h"
#include "persistence/native/XMLStreamDocExporter.h"
#include "richtext/TextForms.h"
#include "tests/document/styles/StyleTestXml.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QPixmap>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QXmlStreamReader>

#include <memory>

using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::Persistence::DocExporter;
using Orvan::Persistence::XMLStreamDocExporter;
using Orvan::Util::VariableDef;
using Orvan::Util::VariableDefCatalogue;

namespace {

// A tag that does not occur gives a null element, because item(0) of an empty list is a null node.
// Its attributes and text then read as empty, so a test that needs the element itself has to check
// isNull().
QDomElement firstElement(const QDomDocument &document, const QString &tag)
{
    return document.elementsByTagName(tag).item(0).toElement();
}

// Writes part of a file and then fails, as a full disk or a fault in a writer
// would.
class BrokenMidwayExporter : public Orvan::Persistence::DocStreamExporter
{
public:
    void write(QTextStream &stream, DocumentObj *) override
    {
        // Leaves the root tag open, so this text can be told from a whole file by the missing
        // closing tag.
        stream << "<Orvan version=";
        // QTextStream buffers what it is given. Flushing before the throw pushes the partial text
        // on to the device, so the failure comes after output has really begun.
        stream.flush();
        throw Orvan::Util::Exception(QStringLiteral("disk full"));
    }
};

} // namespace

class tst_NativeWriter : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each test function, and for a data-driven
    // one around each of its rows.
    void init();
    void cleanup();

    void factoryMakesTheNativeWriterForItsTypes_data();
    void factoryMakesTheNativeWriterForItsTypes();
    void envelopeHoldsMetadataPreviewSettingsAndTree();
    void previewIsScaledIntoTheBox();
    void previewHoldsThePictureHandedOver_data();
    void previewHoldsThePictureHandedOver();
    void drawableDefaultsWriteNothing();
    void linkWritesItsGroupAfterTheDrawable();
    void canvasWritesItsLayerValuesAndImage();
    void blankTemplateKeepsOnlyTheFrame();
    void invalidLayerWritesNothing();
    void failedSaveKeepsTheOldFile();

private:
    QByteArray exported(int type, DocExporter *prepared = nullptr);
    IdeaNode *addIdea(const QString &title);

    // Declared in the order of construction, so even without cleanup() the members would be
    // destroyed document first and sandbox last.
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
    std::unique_ptr<DocumentObj> m_doc;
};

void tst_NativeWriter::init()
{
    // The sandbox has to exist before the services and the document, which are created, used and
    // destroyed entirely within its lifetime.
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
    m_doc = std::make_unique<DocumentObj>(nullptr);
    m_doc->initializeStructure();
}

void tst_NativeWriter::cleanup()
{
    m_doc.reset();
    // Objects released with deleteLater() wait for an event loop, and none runs between tests.
    // Sending the deferred deletions here destroys them while the services still exist; after
    // m_services.reset() their destructors would run too late.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_services.reset();
    m_sandbox.reset();
}

// With no prepared exporter the factory makes one for the type, which must be a type it supports,
// since the result is used unchecked. A prepared exporter stays the caller's and can be used for
// several saves; the type is then ignored.
QByteArray tst_NativeWriter::exported(int type, DocExporter *prepared)
{
    std::unique_ptr<DocExporter> owned;
    DocExporter *exporter = prepared;
    if (!exporter) {
        owned.reset(Orvan::Persistence::createDocExporter(type, QString()));
        exporter = owned.get();
    }
    QByteArray bytes;
    exporter->exportToBuffer(&bytes, QStringLiteral("plan.ovk"), m_doc.get());
    return bytes;
}

// Every idea gets the same position, as the tests here tell ideas apart by title and by order of
// creation and not by place.
IdeaNode *tst_NativeWriter::addIdea(const QString &title)
{
    IdeaNode *idea = IdeaNode::addIdea(
        Orvan::Document::IdeaNodeTypes::Text, m_doc->documentNode(), 0, Orvan::UIUtil::Vec2D(10, 20));
    idea->setTitle(title);
    return idea;
}

// Types 1 and 2 give identical writers. Type 3 adds the settings, and type 4 adds the settings and
// restricts the output to the structure. For 10 and 0 the factory returns null.
void tst_NativeWriter::factoryMakesTheNativeWriterForItsTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("made");
    QTest::addColumn<bool>("includeSettings");
    QTest::addColumn<bool>("structureOnly");
    QTest::newRow("document") << 1 << true << false << false;
    QTest::newRow("same as document") << 2 << true << false << false;
    QTest::newRow("template") << 3 << true << true << false;
    QTest::newRow("blank template") << 4 << true << true << true;
    QTest::newRow("no exporter") << 10 << false << false << false;
    QTest::newRow("outside") << 0 << false << false << false;
}

void tst_NativeWriter::factoryMakesTheNativeWriterForItsTypes()
{
    QFETCH(int, type);
    QFETCH(bool, made);
    QFETCH(bool, includeSettings);
    QFETCH(bool, structureOnly);
    const std::unique_ptr<DocExporter> exporter(Orvan::Persistence::createDocExporter(type, QStringLiteral("/tmp")));
    QCOMPARE(bool(exporter), made);
    // The need for a map image goes with having a writer: true for types 1 to 4, false for 10 and
    // 0. An image map is needed by none of them.
    QCOMPARE(Orvan::Persistence::exporterNeedsMapImage(type), made);
    QVERIFY(!Orvan::Persistence::exporterNeedsImageMap(type));
    if (!made)
        return;
    // The cast gives null for an exporter of another class, so this also proves which class the
    // factory chose.
    auto *writer = qobject_cast<XMLStreamDocExporter *>(exporter.get());
    QVERIFY(writer);
    QCOMPARE(writer->includeSettings(), includeSettings);
    QCOMPARE(writer->structureOnly(), structureOnly);
    // A new writer covers all layers and has layer 0 set. invalidLayerWritesNothing() departs from
    // this with setLayer(1).
    QCOMPARE(writer->allLayers(), true);
    QCOMPARE(writer->layer(), 0);
}

// Checks the frame of a normal save from the outside in: the XML declaration, the root's
// attributes, its children in order, then the node tree below them.
void tst_NativeWriter::envelopeHoldsMetadataPreviewSettingsAndTree()
{
    // The angle brackets and the ampersand must be escaped in the file. If they were not, parsing
    // would fail or the author would not come back unchanged.
    m_doc->setAuthor(QStringLiteral("Ann <a&b>"));
    m_doc->setTitle(QStringLiteral("Plan"));
    m_doc->setNotes(QStringLiteral("first draft"));
    m_doc->setTags({QStringLiteral("work"), QStringLiteral("draft")});
    m_doc->documentSettings();
    addIdea(QStringLiteral("Central"));

    const QByteArray xml = exported(1);
    QVERIFY(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // Reads the order from the raw text, and the list must match completely: an extra, missing or
    // moved attribute fails here.
    QCOMPARE(StyleTestXml::attributeOrder(QString::fromUtf8(xml), QStringLiteral("Orvan")),
        (QStringList{"version", "contentver", "author", "title", "notes", "tags", "autosave", "locked"}));
    QDomDocument document;
    QVERIFY(document.setContent(xml));
    const QDomElement root = document.documentElement();
    QCOMPARE(root.attribute(QStringLiteral("version")), QStringLiteral("1.19"));
    QCOMPARE(root.attribute(QStringLiteral("author")), QStringLiteral("Ann <a&b>"));
    // The two tags share one attribute, joined by a semicolon.
    QCOMPARE(root.attribute(QStringLiteral("tags")), QStringLiteral("work;draft"));
    QCOMPARE(StyleTestXml::childTags(root), (QStringList{"Preview", "DocumentSettings", "Node"}));

    // No preview pixmap: an empty CDATA section.
    QCOMPARE(StyleTestXml::attributeOrder(QString::fromUtf8(xml), QStringLiteral("Preview")),
        (QStringList{"encoding", "format", "type"}));
    QVERIFY(xml.contains("<![CDATA[]]>"));

    // The comparison of child tags above has established that the last child is the tree's root
    // Node.
    const QDomElement rootNode = root.lastChildElement();
    QCOMPARE(rootNode.attribute(QStringLiteral("title")), QStringLiteral("root"));
    // Skips whatever children come before the first Node. From there on exactly two Nodes must
    // remain, so any other element after or between them fails.
    QCOMPARE(StyleTestXml::childTags(rootNode).mid(StyleTestXml::childTags(rootNode).indexOf(QStringLiteral("Node"))),
        (QStringList{"Node", "Node"}));
    const QDomElement idea = firstElement(document, QStringLiteral("Text"));
    QCOMPARE(idea.attribute(QStringLiteral("title")), QStringLiteral("Central"));
    // QUuid writes braces by default, while ids in the file go without them.
    QVERIFY(!idea.attribute(QStringLiteral("id")).contains(QLatin1Char('{')));
}

// An 800 by 200 picture is halved to 400 by 100. The width decides the factor and the height
// follows, which keeps the 4:1 shape.
void tst_NativeWriter::previewIsScaledIntoTheBox()
{
    QPixmap pixmap(800, 200);
    pixmap.fill(Qt::red);
    const std::unique_ptr<DocExporter> exporter(Orvan::Persistence::createDocExporter(1, QString()));
    exporter->setMapImage(pixmap);
    QDomDocument document;
    QVERIFY(document.setContent(exported(1, exporter.get())));
    const QImage preview
        = Orvan::UIUtil::imageFromCompressedBase64(firstElement(document, QStringLiteral("Preview")).text(), "PNG");
    QCOMPARE(preview.size(), QSize(400, 100));
}

// There is no row for a picture changed without being encoded ahead, because then no earlier
// encoding exists that could be out of date.
void tst_NativeWriter::previewHoldsThePictureHandedOver_data()
{
    QTest::addColumn<bool>("ahead");
    QTest::addColumn<bool>("changedSince");
    QTest::newRow("encoded by the save") << false << false;
    QTest::newRow("encoded ahead") << true << false;
    QTest::newRow("encoded ahead, one pixel changed since") << true << true;
}

// However its text was come by, the preview holds the very pixels of the map's picture at the
// moment of the save, never those of a picture encoded before.
void tst_NativeWriter::previewHoldsThePictureHandedOver()
{
    QFETCH(bool, ahead);
    QFETCH(bool, changedSince);
    // At 400 by 240 the picture must pass through unscaled, or the comparison of pixels below
    // could not hold.
    QImage picture(400, 240, QImage::Format_RGB32);
    // Fixed seeds make the runs repeatable. Both rows that encode ahead use seed 7, so their
    // pictures differ only in the changed pixel, and text kept from the earlier encoding would
    // show up as a mismatch.
    QRandomGenerator pixels(ahead ? 7 : 11);
    for (int y = 0; y < picture.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            line[x] = 0xff000000 | pixels.bounded(0x1000000);
    }
    // Must come before the pixel is changed: the third row depends on the prepared text belonging
    // to the older picture.
    if (ahead)
        XMLStreamDocExporter::preparePreview(picture);
    if (changedSince)
        picture.setPixel(200, 120, qRgb(1, 2, 3));
    const std::unique_ptr<DocExporter> exporter(Orvan::Persistence::createDocExporter(1, QString()));
    exporter->setMapImage(QPixmap::fromImage(picture));
    // The same exporter saves twice, so the second preview must be right as well, whatever the
    // first save did with text prepared ahead.
    for (int save = 0; save < 2; ++save) {
        QDomDocument document;
        QVERIFY(document.setContent(exported(1, exporter.get())));
        const QImage preview = Orvan::UIUtil::imageFromCompressedBase64(
            firstElement(document, QStringLiteral("Preview")).text(), "PNG");
        // QImage comparison also compares the format, and the decoded PNG may have another one
        // than the source.
        QCOMPARE(preview.convertToFormat(QImage::Format_RGB32), picture);
    }
}

// Compares an untouched idea with one that has a few values set: defaults are left out, changed
// values are written.
void tst_NativeWriter::drawableDefaultsWriteNothing()
{
    IdeaNode *plain = addIdea(QStringLiteral("Plain"));
    IdeaNode *styled = addIdea(QStringLiteral("Styled"));
    styled->setLineWidth(5);
    styled->setTip(QStringLiteral("<b>tip</b>"));
    styled->setDateAdded(QDateTime(QDate(2026, 3, 1), QTime(9, 30), Qt::UTC));
    Q_UNUSED(plain)

    QDomDocument document;
    QVERIFY(document.setContent(exported(1)));
    // The list is in document order, and the ideas are written in the order they were added: item
    // 0 is the plain one, item 1 the styled one.
    const QDomNodeList ideas = document.elementsByTagName(QStringLiteral("Text"));
    QCOMPARE(ideas.size(), 2);
    const QDomElement first = ideas.item(0).toElement();
    const QDomElement second = ideas.item(1).toElement();
    for (const char *absent : {"font", "linewidth", "textcolor", "fillstyle", "useautomaticfillcolor",
             "useautomatictextcolor", "visibleonlayer", "islocked", "datevisited", "neighbours"}) {
        // The attribute's name is passed as the failure message, as the line number alone would
        // not tell which turn of the loop failed.
        QVERIFY2(!first.hasAttribute(QLatin1String(absent)), absent);
    }
    // An idea keeps its black line colour.
    QVERIFY(first.hasAttribute(QStringLiteral("linecolor")));
    QVERIFY(first.hasAttribute(QStringLiteral("neighboursv")));
    QCOMPARE(second.attribute(QStringLiteral("linewidth")), QStringLiteral("5"));
    // The time was set in UTC, so it is written with a trailing Z and no shift.
    QCOMPARE(second.attribute(QStringLiteral("dateadded")), QStringLiteral("2026-03-01T09:30:00Z"));
    // The tip goes into an element of its own, and its markup comes back as plain text, not as
    // nested elements.
    QCOMPARE(firstElement(document, QStringLiteral("RTFTip")).text(), QStringLiteral("<b>tip</b>"));
}

// A link's attributes start with the id and title, go on with those shared with other drawables,
// and end with those of links alone.
void tst_NativeWriter::linkWritesItsGroupAfterTheDrawable()
{
    IdeaNode *from = addIdea(QStringLiteral("From"));
    IdeaNode *to = addIdea(QStringLiteral("To"));
    Orvan::Document::LinkNode *link
        = Orvan::Document::addLink(m_doc->documentNode(), 0, from->id(), to->id(), Orvan::UIUtil::Vec2DList(), QUuid());
    QVERIFY(link);
    // Set explicitly, so the missing attribute below cannot be due to some other starting colour.
    link->setLineColor(Qt::black);
    link->setDirection(1);

    const QByteArray xml = exported(1);
    const QStringList names = StyleTestXml::attributeOrder(QString::fromUtf8(xml), QStringLiteral("Link"));
    QCOMPARE(names.mid(0, 2), (QStringList{"id", "title"}));
    // A link's black line colour is the default and is left out, unlike an idea's.
    QVERIFY(!names.contains(QStringLiteral("linecolor")));
    QVERIFY(names.indexOf(QStringLiteral("neighboursv")) < names.indexOf(QStringLiteral("direction")));
    // Taking everything from points to the end also proves that nothing follows
    // titlefillcoloralgorithm.
    QCOMPARE(names.mid(names.indexOf(QStringLiteral("points"))),
        (QStringList{"points", "linecoloralgorithm", "usegraduatedlinewidth", "titlefillcoloralgorithm"}));

    QDomDocument document;
    QVERIFY(document.setContent(xml));
    const QDomElement linkElement = firstElement(document, QStringLiteral("Link"));
    QCOMPARE(linkElement.attribute(QStringLiteral("direction")), Orvan::Global::Enums::directionToKey(1));
    const QStringList neighbours = linkElement.attribute(QStringLiteral("neighbours")).split(QLatin1Char(','));
    QCOMPARE(neighbours.size(), 2);
    QVERIFY(neighbours.contains(Orvan::UIUtil::uuidToStringWithoutBraces(from->id())));
    QVERIFY(!linkElement.hasAttribute(QStringLiteral("isref")));
}

void tst_NativeWriter::canvasWritesItsLayerValuesAndImage()
{
    Orvan::Document::CanvasNode *canvas = m_doc->canvasNode();
    QVERIFY(canvas);
    QImage background(4, 3, QImage::Format_RGB32);
    background.fill(Qt::blue);
    canvas->setImage(0, background);
    canvas->setSnapToGrid(0, true);

    const QByteArray xml = exported(1);
    QDomDocument document;
    QVERIFY(document.setContent(xml));
    const QDomElement element = firstElement(document, QStringLiteral("Canvas"));
    // The same flag is written in two forms, as 1 and as true, under two attribute names.
    QCOMPARE(element.attribute(QStringLiteral("snaptogrid")), QStringLiteral("1"));
    QCOMPARE(element.attribute(QStringLiteral("snaptogridv")), QStringLiteral("true"));
    QVERIFY(!element.hasAttribute(QStringLiteral("layernames")));
    const QStringList rect = element.attribute(QStringLiteral("rectv")).split(QLatin1Char(','));
    QCOMPARE(rect.size(), 4);
    // The origin repeats the first two of the four numbers in rectv, so the two attributes have to
    // agree.
    QCOMPARE(element.attribute(QStringLiteral("origin")), rect.mid(0, 2).join(QLatin1Char(',')));
    // The current layer's image, then the same once per layer with its number.
    const QDomNodeList images = element.elementsByTagName(QStringLiteral("PNGImageZ64"));
    QCOMPARE(images.size(), 2);
    QVERIFY(!images.item(0).toElement().hasAttribute(QStringLiteral("layer")));
    QCOMPARE(images.item(1).toElement().attribute(QStringLiteral("layer")), QStringLiteral("0"));
    QCOMPARE(Orvan::UIUtil::imageFromCompressedBase64(images.item(1).toElement().text(), "PNG").size(), QSize(4, 3));
}

void tst_NativeWriter::blankTemplateKeepsOnlyTheFrame()
{
    addIdea(QStringLiteral("Central"));
    // Zeta is registered and set before alpha, so finding alpha first in the file shows that
    // variables are sorted by name and not written in the order they were set.
    const VariableDef zeta("nwtestzeta", 90, VariableDef::String, 1, false, false);
    const VariableDef alpha("nwtestalpha", 90, VariableDef::Int, 1, false, false);
    VariableDefCatalogue::add(zeta);
    VariableDefCatalogue::add(alpha);
    m_doc->rootNode()->setVariable(zeta, QStringLiteral("last"));
    m_doc->rootNode()->setVariable(alpha, 7);
    QDomDocument document;
    QVERIFY(document.setContent(exported(4)));
    // The idea added above is dropped, while the canvas and the root's variables are kept.
    QCOMPARE(document.elementsByTagName(QStringLiteral("Text")).size(), 0);
    QVERIFY(!firstElement(document, QStringLiteral("Canvas")).isNull());
    QStringList variables;
    const QDomNodeList elements = document.elementsByTagName(QStringLiteral("Variable"));
    for (int i = 0; i < elements.size(); ++i)
        variables << elements.item(i).toElement().attribute(QStringLiteral("name"));
    QVERIFY(variables.contains(QStringLiteral("nwtestalpha")));
    QVERIFY(variables.indexOf(QStringLiteral("nwtestalpha")) < variables.indexOf(QStringLiteral("nwtestzeta")));
    // The call returns how many names it removed. Zero means that each variable was written once,
    // and also that the list still lines up with the elements, which the lookup below relies on.
    QCOMPARE(variables.removeDuplicates(), 0);
    const QDomElement alphaElement = elements.item(variables.indexOf(QStringLiteral("nwtestalpha"))).toElement();
    QCOMPARE(alphaElement.attribute(QStringLiteral("value")), QStringLiteral("7"));
    QCOMPARE(alphaElement.attribute(QStringLiteral("type")), Orvan::UIUtil::variantTypeToName(QMetaType::Int));
}

// This document has only layer 0, so layer 1 does not exist. The export then returns normally with
// an empty buffer instead of throwing.
void tst_NativeWriter::invalidLayerWritesNothing()
{
    const std::unique_ptr<DocExporter> exporter(Orvan::Persistence::createDocExporter(1, QString()));
    exporter->setLayer(1);
    QVERIFY(exported(1, exporter.get()).isEmpty());
}

// Saves a good file, lets a second save to the same path fail halfway, and expects the first
// content to survive. Afterwards a save to an impossible path must fail too.
void tst_NativeWriter::failedSaveKeepsTheOldFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("plan.ovk"));
    const std::unique_ptr<DocExporter> exporter(Orvan::Persistence::createDocExporter(1, dir.path()));
    exporter->exportToFile(path, m_doc.get());
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains("<Orvan"));
    saved.close();

    BrokenMidwayExporter broken;
    try {
        broken.exportToFile(path, m_doc.get());
        QFAIL("the broken export must fail");
    } catch (const Orvan::Util::Exception &e) {
        // The message keeps the writer's own reason but begins with the general text, so
        // exportToFile() wraps the inner exception instead of passing it through.
        QVERIFY(e.message().contains(QStringLiteral("disk full")));
        QVERIFY(e.message().startsWith(QStringLiteral("Failed to write file")));
    }
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray kept = saved.readAll();
    saved.close();
    // The broken writer never wrote a closing tag, so finding one means that the complete earlier
    // file is still there.
    QVERIFY(kept.contains("</Orvan>"));

    // The folder gone is never created: the exporter must report the path and not make the folder.
    const QString missingFolder = dir.filePath(QStringLiteral("gone/plan.ovk"));
    try {
        exporter->exportToFile(missingFolder, m_doc.get());
        QFAIL("a save into a missing folder must fail");
    } catch (const Orvan::Util::Exception &e) {
        QVERIFY(e.message().contains(missingFolder));
    }
}

TW_TEST_MAIN(tst_NativeWriter)
#include "tst_nativewriter.moc"
