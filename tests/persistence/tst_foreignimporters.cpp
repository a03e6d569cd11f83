/*
 * Checks the table that ties importer type numbers to importers. A data-driven test makes one
 * importer per number and compares its object name, its description and the file filter the
 * factory gives for the number. A second test covers the two picture importers, which the factory
 * can make although it gives no filter text for the image type.
 */
#include "persistence/native/DocImporter.h"
#include "persistence/native/ImporterFactory.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

#include <memory>

using namespace Orvan::Persistence;

class tst_ForeignImporters : public QObject
{
    Q_OBJECT

private slots:
    void factoryMakesEachImporter_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("filter");
        // The numbers are written out rather than taken from the constants, so that a renumbering
        // shows up here. Filters are not unique: 2 and 5 share "*.html *.htm", and 4, 12 and 14
        // share "*.xml", so a filter alone does not name an importer.
        QTest::newRow("bookmarks") << 2 << "BookmarkImporter" << "Bookmark Document" << "*.html *.htm";
        QTest::newRow("endnote") << 4 << "EndNodeXMLImporter" << "EndNote XML Document" << "*.xml";
        QTest::newRow("html") << 5 << "HTMLImporter" << "Hypertext Markup Language (HTML) Document" << "*.html *.htm";
        QTest::newRow("inspiration") << 6 << "InspirationImporter" << "Inspiration(tm) 7 Document" << "*.isf *.ist";
        QTest::newRow("mindgenius") << 7 << "MindGeniusImporter" << "MindGenius Document" << "*.mgmx";
        QTest::newRow("mindview") << 8 << "MindViewImporter" << "MindView 7 Document" << "*.mvdx";
        QTest::newRow("mindmanager") << 9 << "MindManagerImporter" << "MindManager Document" << "*.mmap";
        QTest::newRow("odt") << 11 << "ODTImporter" << "Open Document Text (ODT) Document" << "*.odt";
        QTest::newRow("pubmed") << 12 << "PubMedXMLImporter" << "PubMed XML Document" << "*.xml";
        QTest::newRow("ris") << 13 << "RISImporter" << "RIS Document" << "*.ris";
        QTest::newRow("sources") << 14 << "MSXmlBibliographyImporter" << "Microsoft XML Bibliography Document" << "*.xml";
    }
    void factoryMakesEachImporter()
    {
        QFETCH(int, type);
        QFETCH(QString, objectName);
        QFETCH(QString, description);
        QFETCH(QString, filter);
        const std::unique_ptr<DocImporter> importer(createImporter(type));
        // A number the factory does not know gives null, so this check has to come before the
        // pointer is used.
        QVERIFY(importer);
        QCOMPARE(importer->objectName(), objectName);
        QCOMPARE(importer->description(), description);
        // The filter is asked for by number, without the importer made above.
        QCOMPARE(importerFilterText(type), filter);
    }

    void picturesAreOfferedInNoDialog()
    {
        const std::unique_ptr<DocImporter> image(createImporter(ImageImporterType));
        QCOMPARE(image->objectName(), QStringLiteral("ImageImporter"));
        QCOMPARE(image->combinedNameFilter(), QStringLiteral("*.jpeg *.jpg *.png *.gif"));
        // isNull() is stricter than isEmpty(): an empty but non-null string would fail. The
        // importer has suffixes of its own all the same, as the line above shows.
        QVERIFY(importerFilterText(ImageImporterType).isNull());
        const std::unique_ptr<DocImporter> svg(createImporter(SVGImporterType));
        QCOMPARE(svg->objectName(), QStringLiteral("SVGImporter"));
        // Unlike the image importer, this one names no suffixes, so a filter could not be built
        // from it either.
        QVERIFY(svg->suffixes().isEmpty());
        QVERIFY(svg->description().isEmpty());
    }
};

TW_TEST_GUILESS_MAIN(tst_ForeignImporters)
#include "tst_foreignimporters.moc"
