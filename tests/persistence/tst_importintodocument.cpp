#include "core/Exception.h"
#include "core/Vec2D.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/IdeaMapStyle.h"
#include "persistence/import/BibliographicImporters.h"
#include "persistence/import/PictureImporters.h"
#include "persistence/native/DocExporter.h"
#include "persistence/native/DocExporterFactory.h"
#include "persistence/native/DocImporter.h"
#include "persistence/native/HTMLDocExporter.h"
#include "persistence/native/ImporterFactory.h"
#include "shapes/base/Shape.h"
#include "shapes/factory/ShapesFactory.h"
#include "shapes/pictures/ShapePicture.h"
#include "tests/persistence/IsfFixtures.h"
#include "tests/persistence/ReferenceFileFixtures.h"
#include "tests/persistence/ZipFixtures.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

using IsfFixtures::IsfWriter;
using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using namespace Orvan::Persistence;

namespace {

const QByteArray kImportRis("TY  - JOUR\nTI  - Zebra stripes\nAU  - Doe, Jane\nPY  - 2001\nER  - \n"
                            "TY  - BOOK\nTI  - Apple trees\nAU  - Roe, Ann\nPY  - 1999\nER  - \n");

} // namespace

// Importers made by the factory, reading real files into a new document.
class tst_ImportIntoDocument : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
    std::unique_ptr<DocumentObj> m_doc;

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        return TestSupport::writeTempFile(m_dir, name, bytes);
    }

    QVector<IdeaNode *> ideas() const
    {
        QVector<IdeaNode *> result;
        if (!m_doc->documentNode())
            return result;
        for (const auto &child : m_doc->documentNode()->childList()) {
            if (IdeaNode *idea = IdeaNode::castFromNode(child.data()))
                result.append(idea);
        }
        return result;
    }

    QStringList ideaTitles() const
    {
        QStringList titles;
        for (IdeaNode *idea : ideas())
            titles << idea->title();
        return titles;
    }

    // Runs the importer of the type; the error message, or an empty text.
    QString runImport(int type, const QString &path, int layer = 0, QStringList *log = nullptr)
    {
        const std::unique_ptr<DocImporter> importer(createImporter(type));
        if (!importer)
            return QStringLiteral("no importer");
        importer->setTargetLayer(layer);
        QSignalSpy logged(importer.get(), QOverload<int, const QString &>::of(&DocImporter::logMessage));
        DocumentObj *document = m_doc.get();
        QString error;
        try {
            importer->import(path, &document, 0);
        } catch (const Orvan::Util::Exception &exception) {
            error = exception.message();
        }
        if (log) {
            for (const QList<QVariant> &line : logged)
                log->append(line.at(1).toString());
        }
        return error;
    }

private slots:
    void init()
    {
        m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
        m_services = std::make_unique<TestSupport::ProgramServices>();
        m_doc = std::make_unique<DocumentObj>(nullptr);
        // The document manager hands importers a new document with its default tree.
        m_doc->initializeStructure();
    }

    void cleanup()
    {
        m_doc.reset();
        TestSupport::flushDeletions();
        m_services.reset();
        m_sandbox.reset();
    }

    void referencesBecomeIdeasInFileOrder()
    {
        QStringList log;
        QCOMPARE(runImport(RISImporterType, writeFile(QStringLiteral("refs.ris"), kImportRis), 0, &log), QString());
        const QVector<IdeaNode *> made = ideas();
        QCOMPARE(made.size(), 2);
        QCOMPARE(made.at(0)->bibRef().field(24).toString(), QStringLiteral("Zebra stripes"));
        QCOMPARE(made.at(1)->bibRef().field(24).toString(), QStringLiteral("Apple trees"));
        QCOMPARE(made.at(0)->title(), made.at(0)->bibRef().shortTag());
        QVERIFY(log.first().startsWith(QLatin1String("Reading ")));
        QVERIFY(log.last().startsWith(QLatin1String("Parsing ")));
    }

    void referenceImportsCheckTheLayer_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("endnote") << int(EndNoteXMLImporterType)
                                 << QByteArray("<xml><records><record><ref-type name=\"Book\">6</ref-type><titles><title>T</title>"
                                               "</titles></record></records></xml>");
        QTest::newRow("pubmed") << int(PubMedXMLImporterType)
                                << QByteArray("<PubmedArticleSet><PubmedArticle><MedlineCitation><Article><ArticleTitle>T"
                                              "</ArticleTitle></Article></MedlineCitation></PubmedArticle></PubmedArticleSet>");
        QTest::newRow("ris") << int(RISImporterType) << QByteArray("TY  - JOUR\nTI  - T\nER  - \n");
        QTest::newRow("sources") << int(MSXmlBibliographyImporterType)
                                 << QByteArray("<b:Sources xmlns:b=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                                               "bibliography\"><b:Source><b:SourceType>Book</b:SourceType><b:Title>T</b:Title>"
                                               "</b:Source></b:Sources>");
    }
    void referenceImportsCheckTheLayer()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, bytes);
        const QString path = writeFile(QStringLiteral("refs%1.txt").arg(type), bytes);
        QStringList log;
        QCOMPARE(runImport(type, path, 7, &log), QString());
        QVERIFY(ideas().isEmpty());
        QVERIFY(log.isEmpty());
        QCOMPARE(runImport(type, path), QString());
        QCOMPARE(ideas().size(), 1);
    }

    void emptyReferenceFileIsNoError()
    {
        QCOMPARE(runImport(EndNoteXMLImporterType, writeFile(QStringLiteral("empty.xml"), QByteArray())), QString());
        QVERIFY(ideas().isEmpty());
    }

    // A damaged file gives the references before the damage and a warning, or, when it holds
    // none, an error that says where the damage is; the file probes still recognise it.
    void damagedReferenceFiles_data()
    {
        using namespace ReferenceFileFixtures;
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("read");
        const QByteArray endNote(kEndNote);
        const QByteArray pubMed(kPubMed);
        const QByteArray sources(kSources);
        QTest::newRow("endnote cut short")
            << int(EndNoteXMLImporterType) << endNote.left(endNote.indexOf("Annual report")) << 2;
        QTest::newRow("endnote damaged first record")
            << int(EndNoteXMLImporterType) << QByteArray(endNote).replace("101-117", "101 & 117") << 0;
        QTest::newRow("pubmed cut short")
            << int(PubMedXMLImporterType) << pubMed.left(pubMed.indexOf("Patterns of Thought")) << 2;
        QTest::newRow("pubmed damaged first entry")
            << int(PubMedXMLImporterType) << QByteArray(pubMed).replace("Weaving ideas", "Weaving <ideas") << 0;
        QTest::newRow("sources cut short")
            << int(MSXmlBibliographyImporterType) << sources.left(sources.indexOf("Threads of thought")) << 1;
        QTest::newRow("sources cut in first source")
            << int(MSXmlBibliographyImporterType) << sources.left(sources.indexOf("Annual report")) << 0;
    }
    void damagedReferenceFiles()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, bytes);
        QFETCH(int, read);
        const QString path = writeFile(QStringLiteral("damaged%1.xml").arg(type), bytes);
        if (type == EndNoteXMLImporterType)
            QVERIFY(EndNoteXMLImporter::isEndNoteXMLFile(path));
        else if (type == PubMedXMLImporterType)
            QVERIFY(PubMedXMLImporter::isPubMedXMLFile(path));
        else
            QVERIFY(MSXmlBibliographyImporter::isMSXmlBibliographyFile(path));

        QStringList log;
        const QString error = runImport(type, path, 0, &log);
        QCOMPARE(ideas().size(), read);
        const QString damaged = QStringLiteral("The file %1 is damaged at line ").arg(path);
        if (read == 0) {
            QVERIFY2(error.startsWith(damaged), qPrintable(error));
            QVERIFY(error.endsWith(QLatin1String("No reference could be read from it.")));
            return;
        }
        QCOMPARE(error, QString());
        const QStringList warnings = log.filter(damaged);
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().endsWith(QStringLiteral("were read (%1).").arg(read)), qPrintable(warnings.first()));
    }

    void unreadableFilesNameThemselves_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("message");
        QTest::newRow("ris") << int(RISImporterType) << "RISImporter failed to open document %1";
        QTest::newRow("html") << int(HTMLImporterType) << "HTMLImporter failed to open document %1";
        QTest::newRow("bookmarks") << int(BookmarkImporterType) << "BookmarkImporter failed to open document %1";
        QTest::newRow("mindmanager") << int(MindManagerImporterType)
                                     << "Failed to open file '%1' for reading (is this a MindManager file?)";
        QTest::newRow("mindgenius") << int(MindGeniusImporterType)
                                    << "Failed to open file '%1' for reading (is this a MindGenius 7 file?)";
        QTest::newRow("mindview") << int(MindViewImporterType)
                                  << "Failed to open file '%1' for reading (is this a MindView 7.0 file?)";
    }
    void unreadableFilesNameThemselves()
    {
        QFETCH(int, type);
        QFETCH(QString, message);
        const QString path = m_dir.filePath(QStringLiteral("missing.file"));
        QCOMPARE(runImport(type, path), message.arg(path));
        QVERIFY(ideas().isEmpty());
    }

    void mapsBecomeTrees()
    {
        const QString path = m_dir.filePath(QStringLiteral("map.mmap"));
        QVERIFY(writeZipFixture(path, {{QStringLiteral("Document.xml"),
            QByteArray("<ap:Map><ap:OneTopic><ap:Topic><ap:Text PlainText=\"Root\"/><ap:SubTopics>"
                       "<ap:Topic><ap:Text PlainText=\"Child\"/></ap:Topic></ap:SubTopics></ap:Topic>"
                       "</ap:OneTopic></ap:Map>")}}));
        QCOMPARE(runImport(MindManagerImporterType, path), QString());
        QCOMPARE(ideaTitles(), QStringList({"Root", "Child"}));
    }

    // Every name an importer asks the shapes library for is one the library holds.
    void importersAskForLibraryShapes_data()
    {
        QTest::addColumn<int>("type");
        for (int type = NativeImporterType; type <= SVGImporterType; ++type) {
            const std::unique_ptr<DocImporter> importer(createImporter(type));
            if (importer)
                QTest::newRow(importer->metaObject()->className()) << type;
        }
    }
    void importersAskForLibraryShapes()
    {
        QFETCH(int, type);
        const std::unique_ptr<DocImporter> importer(createImporter(type));
        for (const QString &name : importer->shapeNames())
            QVERIFY2(Orvan::ShapeLib::shapeByName(name), qPrintable(name));
    }

    // The shape the mind-map formats name reaches the idea.
    void mapShapesReachTheIdeas_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("shape");
        QTest::newRow("MindManager topic")
            << int(MindManagerImporterType) << "Document.xml"
            << QByteArray("<ap:Map><ap:OneTopic><ap:Topic><ap:Text PlainText=\"Root\"/></ap:Topic></ap:OneTopic></ap:Map>")
            << "roundedrectangle";
        QTest::newRow("MindView branch")
            << int(MindViewImporterType) << "MindViewData"
            << QByteArray("<root><document><docnode><subbranches.list><branch><branchcontent.list><branchtext>"
                          "<properties.list><p n=\"branchtext.text\" v=\"Root\"/></properties.list></branchtext>"
                          "</branchcontent.list></branch></subbranches.list></docnode></document></root>")
            << "roundedrectangle";
        const struct
        {
            const char *kind;
            const char *shape;
        } geniusKinds[] = {{"mg:Bead", "roundedrectangle"}, {"mg:Hexagon", "hexagon"}, {"mg:Diamond", "diamond"},
                           {"mg:ParallelogramLeft", "parallelogram"}, {"mg:Ellipse", "ellipsoid"},
                           {"mg:Cloud", "roundedrectangle"}};
        for (const auto &kind : geniusKinds) {
            QTest::newRow(kind.kind)
                << int(MindGeniusImporterType) << "Document.xml"
                << QByteArray(QByteArray("<mg:MindMap><mg:Core><mg:Properties><mg:Title><mg:Html>Root</mg:Html>"
                                         "</mg:Title><mg:Style><mg:Shape><mg:Type>")
                              + kind.kind + "</mg:Type></mg:Shape></mg:Style></mg:Properties></mg:Core></mg:MindMap>")
                << kind.shape;
        }
    }
    void mapShapesReachTheIdeas()
    {
        QFETCH(int, type);
        QFETCH(QString, member);
        QFETCH(QByteArray, xml);
        QFETCH(QString, shape);
        const QString path = m_dir.filePath(QStringLiteral("shaped.zip"));
        QVERIFY(writeZipFixture(path, {{member, xml}}));
        QCOMPARE(runImport(type, path), QString());
        QCOMPARE(ideaTitles(), QStringList{"Root"});
        const Orvan::ShapeLib::Shape *library = Orvan::ShapeLib::shapeByName(shape);
        QVERIFY(library);
        const Orvan::ShapeLib::Shape *worn = ideas().first()->shape();
        QVERIFY(worn);
        QCOMPARE(worn->typeName(), library->typeName());
        QCOMPARE(worn->name(), library->name());
    }

    void htmlIntoAnInvalidLayerDoesNothing()
    {
        const QString path = writeFile(QStringLiteral("page.html"), "<html><body>\n<h1>Title</h1><p>x</p></body></html>");
        QStringList log;
        QCOMPARE(runImport(HTMLImporterType, path, 5, &log), QString());
        QVERIFY(log.isEmpty());
        QVERIFY(ideas().isEmpty());
        QCOMPARE(runImport(HTMLImporterType, path), QString());
        QCOMPARE(ideaTitles(), QStringList({"Title"}));
        QVERIFY(ideas().first()->text().contains(QLatin1String("x")));
    }

    void bookmarksKeepAddressesAndDates()
    {
        const QString path = writeFile(QStringLiteral("bookmarks.html"),
            "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n<DL><p>\n"
            "<DT><A HREF=\"https://example.org/\" ADD_DATE=\"86400\">Example</A>\n</DL><p>\n");
        QCOMPARE(runImport(BookmarkImporterType, path), QString());
        QCOMPARE(ideaTitles(), QStringList({"Bookmarks", "Example"}));
        IdeaNode *link = ideas().at(1);
        QCOMPARE(link->url(), QUrl(QStringLiteral("https://example.org/")));
        QCOMPARE(link->dateAdded(), QDateTime(QDate(1970, 1, 2), QTime(0, 0), Qt::UTC));
    }

    void picturesBecomeOneImageIdea()
    {
        const QString path = writeFile(QStringLiteral("holiday.photo.jpg"), pngFixtureBytes(QSize(6, 4), Qt::red));
        // The content decides, not the suffix.
        QVERIFY(ImageImporter::isImageFile(path));
        QVERIFY(!ImageImporter::isImageFile(writeFile(QStringLiteral("text.png"), "plain words\n")));
        QCOMPARE(runImport(ImageImporterType, path), QString());
        QCOMPARE(ideaTitles(), QStringList({"holiday"}));
        QCOMPARE(ideas().first()->image().size(), QSize(6, 4));
        QCOMPARE(ideas().first()->titleLocation(), 1);
    }

    void unreadablePictureIsAnError()
    {
        const QString path = writeFile(QStringLiteral("broken.png"), "not a picture");
        QCOMPARE(runImport(ImageImporterType, path), QStringLiteral("Failed to read the picture %1.").arg(path));
        QVERIFY(ideas().isEmpty());
    }

    void drawingsBecomeThePictureShape()
    {
        const QString path = writeFile(QStringLiteral("Plan.svg"),
            "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 40 20\"><rect width=\"40\" height=\"20\"/></svg>");
        QVERIFY(SVGImporter::isSVGFile(path));
        QCOMPARE(runImport(SVGImporterType, path), QString());
        QCOMPARE(ideaTitles(), QStringList({"Plan"}));
        auto *shape = dynamic_cast<Orvan::ShapeLib::ShapePicture *>(ideas().first()->shape());
        QVERIFY(shape);
        QVERIFY(shape->svgText().contains(QLatin1String("<rect")));
    }

    void unreadableDrawingsMakeNoIdea()
    {
        const QString compressed = writeFile(QStringLiteral("map.SVGZ"), QByteArray("\x1f\x8b compressed", 13));
        QVERIFY(SVGImporter::isSVGFile(compressed));
        QCOMPARE(runImport(SVGImporterType, compressed), QStringLiteral("Failed to read the drawing %1.").arg(compressed));
        QVERIFY(ideas().isEmpty());
        QVERIFY(!SVGImporter::isSVGFile(m_dir.filePath(QStringLiteral("missing.svg"))));
    }

    void referencesRoundTripThroughASourcesFile()
    {
        QCOMPARE(runImport(RISImporterType, writeFile(QStringLiteral("refs.ris"), kImportRis)), QString());
        const std::unique_ptr<DocExporter> exporter(createDocExporter(27, m_dir.path()));
        QVERIFY(exporter);
        QCOMPARE(exporter->objectName(), QStringLiteral("MSXmlBibliographyExporter"));
        const QString sources = m_dir.filePath(QStringLiteral("sources.xml"));
        exporter->exportToFile(sources, m_doc.get());
        QFile file(sources);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        QVERIFY(written.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        QVERIFY2(written.contains("\n\t<Source>"), written.constData());
        file.close();

        m_doc = std::make_unique<DocumentObj>(nullptr);
        m_doc->initializeStructure();
        QCOMPARE(runImport(MSXmlBibliographyImporterType, sources), QString());
        QStringList titles;
        for (IdeaNode *idea : ideas())
            titles << idea->bibRef().field(24).toString();
        titles.sort();
        QCOMPARE(titles, QStringList({"Apple trees", "Zebra stripes"}));

        // A layer the document lacks writes nothing.
        exporter->setLayer(4);
        QByteArray buffer;
        exporter->exportToBuffer(&buffer, QStringLiteral("x.xml"), m_doc.get());
        QVERIFY(buffer.isEmpty());
    }

    // The sources file goes out with the files and pictures its ideas refer to, as a page
    // would, so that the overwrite check sees them too.
    void sourcesFileListsLinkedFilesAndPictures()
    {
        using Orvan::Document::IdeaNodeTypes::Hyperlink;
        using Orvan::Document::IdeaNodeTypes::Text;
        IdeaNode *file = IdeaNode::addIdea(Hyperlink, m_doc->documentNode(), 0, Orvan::UIUtil::Vec2D(0, 0));
        file->setURL(QUrl::fromLocalFile(QStringLiteral("/home/ann/papers/notes.pdf")));
        IdeaNode *web = IdeaNode::addIdea(Hyperlink, m_doc->documentNode(), 0, Orvan::UIUtil::Vec2D(0, 120));
        web->setURL(QUrl(QStringLiteral("https://example.org/page.html")));
        IdeaNode *picture = IdeaNode::addIdea(Text, m_doc->documentNode(), 0, Orvan::UIUtil::Vec2D(0, 240));
        picture->setText(QStringLiteral("<p><img src=\"photo.png\"> see <a href=\"file:///tmp/report.odt\">report</a></p>"));

        const std::unique_ptr<DocExporter> exporter(createDocExporter(27, m_dir.path()));
        QVERIFY(exporter);
        QStringList listed = exporter->extraFiles(QStringLiteral("sources.xml"), m_doc.get());
        HTMLDocExporter page(m_dir.path(), false, false);
        QCOMPARE(listed, page.extraFiles(QStringLiteral("page.html"), m_doc.get()));
        listed.removeDuplicates();
        listed.sort();
        QStringList expected{QStringLiteral("notes.pdf"), QStringLiteral("report.odt"),
                             QStringLiteral("images") + QDir::separator() + QStringLiteral("photo.png")};
        expected.sort();
        QCOMPARE(listed, expected);

        // A layer the document lacks has nothing beside it.
        exporter->setLayer(4);
        QVERIFY(exporter->extraFiles(QStringLiteral("sources.xml"), m_doc.get()).isEmpty());
    }

    void inspirationObjectsBecomeIdeasAndLinks()
    {
        IsfWriter file;
        file.record("Object", 1, IsfWriter::object(300, 200, 100, 40, 1, 11));
        file.record("Object", 2, IsfWriter::object(500, 400, 80, 30, 0, 12));
        file.record("Object", 3, IsfWriter::object(600, 600, 80, 30, 1, 13));
        file.record("Paragrap", 11, IsfWriter::paragraph("Alpha"));
        file.record("Paragrap", 12, IsfWriter::paragraph("Beta"));
        file.record("Paragrap", 13, IsfWriter::paragraph(""));
        file.record("Link", 20, IsfWriter::link(1, 2, 2, 2, 1, 0, {}));
        file.record("Link", 21, IsfWriter::link(1, 3, 0, 1, 1, 0, {}));
        const QString path = writeFile(QStringLiteral("map.isf"), file.data);
        QCOMPARE(runImport(InspirationImporterType, path), QString());
        // The object with an empty paragraph makes no idea, and its link is skipped.
        QCOMPARE(ideaTitles(), QStringList({"Alpha", "Beta"}));
        QCOMPARE(ideas().first()->wMatrix(), QMatrix(100, 0, 0, 92, 0, 0));
        QVector<Orvan::Document::LinkNode *> links;
        for (const auto &child : m_doc->documentNode()->childList()) {
            if (auto *link = qobject_cast<Orvan::Document::LinkNode *>(child.data()))
                links.append(link);
        }
        QCOMPARE(links.size(), 1);
        QCOMPARE(links.first()->direction(), 3);
        QCOMPARE(links.first()->arrowStyle(), 3);
        QCOMPARE(m_doc->documentSettings()->ideaMapStyle()->defaultLinkArrowSize(), 6);
    }

    void odtImportChangesNothing()
    {
        const int before = m_doc->documentNode()->childList().size();
        QStringList log;
        QCOMPARE(runImport(ODTImporterType, writeFile(QStringLiteral("text.odt"), "PK"), 0, &log), QString());
        QCOMPARE(m_doc->documentNode()->childList().size(), before);
        QVERIFY(log.isEmpty());
    }
};

TW_TEST_MAIN(tst_ImportIntoDocument)
#include "tst_importintodocument.moc"
