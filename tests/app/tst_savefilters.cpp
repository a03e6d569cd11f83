/*
 * Checks which file formats the save and open dialogs offer and which export type and suffix a
 * chosen filter stands for, along with the names given to imported and downloaded files. Most
 * tests go through one helper that writes the feature switches, creates the feature manager,
 * registers the exporters and sets the product's suffixes on the shared loader, then compare the
 * loader's answers with literal filter texts. Settings and singletons are global state, so they
 * are set up and torn down around each test function and data row. The two file name tests call
 * static functions with explicit arguments and skip the helper.
 */
#include "app/docman/DocumentManagerSingleton.h"
#include "framework/app/AppEnv.h"
#include "core/Settings.h"
#include "framework/settings/FeatureIds.h"
#include "framework/settings/Features.h"
#include "persistence/export/ExporterRegistration.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSettings>
#include <QTest>

using Orvan::DocMan::DocumentManagerSingleton;

namespace {

// The loader of a product whose documents are twvd, with the given switches off.
DocumentManagerSingleton *saveFiltersLoader(const QList<int> &switchedOff = {})
{
    // The switches are stored as one comma-separated string of feature keys. With nothing switched
    // off the list is empty and an empty string is stored, which also replaces a value left by an
    // earlier call.
    QStringList keys;
    for (int id : switchedOff)
        keys.append(Orvan::FeatureMan::Features::key(id));
    // Must come before the feature manager is created, so that the switches are already in the
    // settings at whatever point it reads them.
    Orvan::Util::Settings::userSettings()->setValue(QStringLiteral("DisabledFeatures"), keys.join(QLatin1Char(',')));
    Orvan::FeatureMan::FeatureManager::create();
    Orvan::Persistence::registerExporters();
    // The loader is the shared instance, so these suffixes also hold for the static functions a
    // test calls afterwards.
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    loader->setDocumentSuffix(QStringLiteral("twvd"));
    loader->setTemplateSuffix(QStringLiteral("twvt"));
    return loader;
}

} // namespace

class tst_SaveFilters : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void documentListStartsWithTheProductsOwnFormat();
    void templateListHoldsTheProductsTemplate();
    void switchedOffFormatsAreNotListed();
    void onlyWritableFormatsAreListed();
    void filterSelectsTypeAndSuffix_data();
    void filterSelectsTypeAndSuffix();
    void knownSuffixes_data();
    void knownSuffixes();
    void importedFileTakesTheNativeSuffix_data();
    void importedFileTakesTheNativeSuffix();
    void downloadTargetTakesTheNextFreeNumber();
    void openFilterListsReadableFormatsThenAllFiles();

private:
    // Made by init() and deleted by cleanup(), so it is valid only while a test function runs.
    TestSupport::SettingsSandbox *m_sandbox = nullptr;
};

void tst_SaveFilters::init()
{
    // Comes before any call of saveFiltersLoader(), which writes to the user settings.
    m_sandbox = new TestSupport::SettingsSandbox;
}

void tst_SaveFilters::cleanup()
{
    // The singletons go first, while the sandbox they were used in still exists; a later test then
    // builds its own loader and feature manager with its own switches.
    TestSupport::SingletonTeardown::destroyAll();
    delete m_sandbox;
}

void tst_SaveFilters::documentListStartsWithTheProductsOwnFormat()
{
    // The two flags ask for document formats and template formats; here only documents are wanted.
    const QStringList filters = saveFiltersLoader()->saveFileFilters(true, false);
    const QStringList head = {"Think Weave Document (*.twvd)", "Orvan Professional Document (*.ovk)",
                              "Quillmark Document (*.qmd)", "Draft Smith Document (*.dsd)",
                              "Cortelle Document (*.ctd)", "Single HTML Document (*.html *.htm)"};
    // Compares order as well as content: the product's own format leads, its siblings follow, and
    // the first export format comes after them.
    QCOMPARE(filters.mid(0, head.size()), head);
    // The 16-bit entries close the list: one stands seventh from the end and the product's own
    // stands last. Taking a slice of length one makes a list that is too short fail the comparison
    // instead of reading out of range.
    QCOMPARE(filters.mid(filters.size() - 7, 1), QStringList{"Orvan Professional Document (16-bit Unicode) (*.ovk)"});
    QCOMPARE(filters.last(), QStringLiteral("Think Weave Document (16-bit Unicode) (*.twvd)"));
    // The sibling filters listed only for their own product stay out.
    QVERIFY(!filters.contains(QStringLiteral("Lucentra Document (*.lud)")));
    QVERIFY(!filters.contains(QStringLiteral("Velora Draft Smith Document (*.idsd)")));
    // The own format heads the list and must not turn up again among the siblings. The 16-bit
    // entry has a different text and is not counted.
    QCOMPARE(filters.count(QStringLiteral("Think Weave Document (*.twvd)")), 1);
    QVERIFY(!filters.contains(QStringLiteral("Think Weave Template (*.twvt)")));
}

void tst_SaveFilters::templateListHoldsTheProductsTemplate()
{
    // Compares the whole list, so a sibling's template or a document format slipping in fails too.
    QCOMPARE(saveFiltersLoader()->saveFileFilters(false, true), QStringList{"Think Weave Template (*.twvt)"});
}

void tst_SaveFilters::switchedOffFormatsAreNotListed()
{
    using namespace Orvan::FeatureMan;
    const QStringList filters = saveFiltersLoader({ExportDOC, ExportOutline, TrueUnicodeXML})->saveFileFilters(true, false);
    QVERIFY(!filters.contains(QStringLiteral("Microsoft Word Document (*.doc)")));
    QVERIFY(!filters.contains(QStringLiteral("Single HTML Outline Document (*.html *.htm)")));
    // Needs both its switches.
    QVERIFY(!filters.contains(QStringLiteral("Open Document Format Outline Document (*.odt)")));
    // The plain document stays because only the outline switch is off, not the one for this
    // format.
    QVERIFY(filters.contains(QStringLiteral("Open Document Format Document (*.odt)")));
    // Without the 16-bit entries, which otherwise end the list, the bibliography becomes the last
    // one.
    QCOMPARE(filters.last(), QStringLiteral("Microsoft XML Bibliography File (*.xml)"));
}

// A format this program cannot write yet is not offered, so that choosing it cannot end in silence.
void tst_SaveFilters::onlyWritableFormatsAreListed()
{
    const QStringList filters = saveFiltersLoader()->saveFileFilters(true, false);
    for (const QString &written : {QStringLiteral("Single HTML Document (*.html *.htm)"),
                                   QStringLiteral("Website Files (*.html *.htm)"),
                                   QStringLiteral("Open Document Format Document (*.odt)"),
                                   QStringLiteral("Microsoft PowerPoint Document (*.pptx)"),
                                   QStringLiteral("Scalable Vector Graphics File (*.svg)"), QStringLiteral("CSV File (*.csv)"),
                                   QStringLiteral("PDF File (*.pdf)"),
                                   QStringLiteral("Microsoft XML Bibliography File (*.xml)")})
        QVERIFY2(filters.contains(written), qPrintable(written));
}

void tst_SaveFilters::filterSelectsTypeAndSuffix_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("suffix");

    QTest::newRow("own native") << "Think Weave Document (*.twvd)" << 1 << "twvd";
    QTest::newRow("sibling native") << "Draft Smith Document (*.dsd)" << 1 << "dsd";
    // Same suffix as the plain native row but another type, so the type has to come from the
    // filter's text and not from its pattern.
    QTest::newRow("16-bit") << "Think Weave Document (16-bit Unicode) (*.twvd)" << 2 << "twvd";
    QTest::newRow("powerpoint") << "Microsoft PowerPoint Document (*.pptx)" << 26 << "pptx";
    QTest::newRow("word 2007 outline") << "Microsoft Word 2007 Outline Document (*.docx)" << 15 << "docx";
    // Of several patterns the first gives the suffix: "*.jpeg *.jpg" yields jpeg. This row and the
    // PNG one share type 8, so only the suffix tells the two pictures apart.
    QTest::newRow("jpeg") << "JPEG Graphics File (*.jpeg *.jpg)" << 8 << "jpeg";
    QTest::newRow("png") << "PNG Graphics File (*.png)" << 8 << "png";
    QTest::newRow("text") << "Text File (*.txt)" << 9 << "txt";
    QTest::newRow("pdf") << "PDF File (*.pdf)" << 23 << "pdf";
    QTest::newRow("wbs csv") << "CSV File with WBS (Work Breakdown Structure) Data (*.csv)" << 25 << "csv";
    // A template filter is no document type, hence 0 and no suffix here; the separate template
    // lookup in the test body recognises it.
    QTest::newRow("template") << "Think Weave Template (*.twvt)" << 0 << "";
    QTest::newRow("nothing chosen") << "" << 0 << "";
}

void tst_SaveFilters::filterSelectsTypeAndSuffix()
{
    QFETCH(QString, filter);
    QFETCH(int, type);
    QFETCH(QString, suffix);

    DocumentManagerSingleton *loader = saveFiltersLoader();
    QCOMPARE(loader->exportTypeForFilter(filter), type);
    QCOMPARE(loader->suffixForSaveFilter(filter), suffix);
    // Only the template row contains the word, so it expects 3 and the other rows 0, the empty
    // filter included.
    QCOMPARE(loader->exportTypeForTemplateFilter(filter), filter.contains(QLatin1String("Template")) ? 3 : 0);
}

void tst_SaveFilters::knownSuffixes_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("docOff");
    QTest::addColumn<bool>("known");

    QTest::newRow("native any case") << "TWVD" << false << true;
    QTest::newRow("html") << "html" << false << true;
    QTest::newRow("doc") << "doc" << false << true;
    QTest::newRow("doc, its switch off") << "doc" << true << false;
    QTest::newRow("sibling template") << "dst" << false << false;
    QTest::newRow("foreign") << "abc" << false << false;
}

void tst_SaveFilters::knownSuffixes()
{
    QFETCH(QString, suffix);
    QFETCH(bool, docOff);
    QFETCH(bool, known);

    // Called for its effect: the check below is static and takes no loader, so the suffix and the
    // switches must be in place first.
    saveFiltersLoader(docOff ? QList<int>{Orvan::FeatureMan::ExportDOC} : QList<int>{});
    QCOMPARE(DocumentManagerSingleton::isKnownSaveSuffix(suffix), known);
}

void tst_SaveFilters::importedFileTakesTheNativeSuffix_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("suffixes");
    QTest::addColumn<QString>("expected");

    QTest::newRow("csv") << "/d/data.csv" << QStringList{"csv"} << "/d/data.twvd";
    // Only the file name's own suffix changes, never a folder's or an inner one.
    QTest::newRow("suffix inside the name") << "/d/a.csv.b.csv" << QStringList{"csv"} << "/d/a.csv.b.twvd";
    QTest::newRow("folder named like the file") << "/d/export.ris/scopus.ris" << QStringList{"ris"}
                                                << "/d/export.ris/scopus.twvd";
    // With no suffix on the file name the native one is appended, and the ".ris" in the folder
    // name is left alone.
    QTest::newRow("folder named like the file, no suffix") << "/d/export.ris/scopus" << QStringList{"ris"}
                                                           << "/d/export.ris/scopus.twvd";
    QTest::newRow("second suffix of the list") << "/d/refs.enw" << QStringList{"xml", "enw"} << "/d/refs.twvd";
    // A name the list does not swap still ends in the native suffix, so that saving never
    // writes over the file read.
    QTest::newRow("case differs") << "/d/refs.RIS" << QStringList{"ris"} << "/d/refs.twvd";
    // The last suffix is replaced even though "txt" is not listed, and the listed "csv" further in
    // stays.
    QTest::newRow("suffix only inside") << "/d/a.csv.txt" << QStringList{"csv"} << "/d/a.csv.twvd";
    QTest::newRow("suffix not listed") << "/d/refs.enw" << QStringList{"ris"} << "/d/refs.twvd";
    // The dot belongs to the folder, so "refs" counts as having no suffix.
    QTest::newRow("no suffix") << "/d.x/refs" << QStringList{"ris"} << "/d.x/refs.twvd";
}

void tst_SaveFilters::importedFileTakesTheNativeSuffix()
{
    QFETCH(QString, path);
    QFETCH(QStringList, suffixes);
    QFETCH(QString, expected);

    QCOMPARE(DocumentManagerSingleton::importedDocumentFileName(path, suffixes, QStringLiteral("twvd")), expected);
}

void tst_SaveFilters::downloadTargetTakesTheNextFreeNumber()
{
    const QString folder = m_sandbox->path();
    const QString sep = QDir::separator();
    // In an empty folder the name comes back without a number.
    QCOMPARE(DocumentManagerSingleton::freeNumberedFileName(folder, QStringLiteral("doc.twvd")),
             folder + sep + QStringLiteral("doc.twvd"));
    // Opening for writing is enough to create the files. With the plain name and number 1 taken,
    // the next free one is 2, placed before the suffix.
    for (const char *name : {"doc.twvd", "doc(1).twvd"}) {
        QFile file(folder + sep + QLatin1String(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(DocumentManagerSingleton::freeNumberedFileName(folder, QStringLiteral("doc.twvd")),
             folder + sep + QStringLiteral("doc(2).twvd"));
}

void tst_SaveFilters::openFilterListsReadableFormatsThenAllFiles()
{
    DocumentManagerSingleton *loader = saveFiltersLoader();
    // Set before the filter is asked for, since the first two entries begin with the product name.
    Orvan::OrvanBase::AppEnv::instance()->setProductName(QStringLiteral("Think Weave"));
    // Two semicolons separate the entries of a Qt file dialog filter.
    const QStringList filters = loader->readableDocumentsFilter().split(QStringLiteral(";;"));
    // Takes the patterns from the last pair of parentheses, as a label may hold others. For "CSV
    // Documents (*.csv)" the bracket is at 14 and the length is 21, so five characters from 15
    // give "*.csv". The entry must end with the closing bracket.
    const auto patternsOf = [](const QString &filter) {
        const int open = filter.lastIndexOf(QLatin1Char('('));
        return filter.mid(open + 1, filter.size() - open - 2).split(QLatin1Char(' '));
    };
    // The program's own documents first, as one entry that also takes the family's other
    // native kinds.
    QVERIFY2(filters.first().startsWith(QStringLiteral("Think Weave Documents (*.twvd *.twvt *.ovk *.ovt ")),
             qPrintable(filters.first()));
    // A sibling's native kind appears in the product's own entry and in the combined one, and gets
    // no entry of its own.
    QCOMPARE(filters.filter(QStringLiteral("*.ovk")).size(), 2);
    // Then every readable kind together, each pattern once.
    const QString readable = filters.at(1);
    QVERIFY2(readable.startsWith(QStringLiteral("Think Weave Readable Documents (*.twvd *.twvt ")), qPrintable(readable));
    const QStringList patterns = patternsOf(readable);
    // A set drops duplicates, so equal sizes mean that no pattern is repeated.
    QCOMPARE(patterns.size(), QSet<QString>(patterns.cbegin(), patterns.cend()).size());
    for (const char *pattern : {"*.enw", "*.csv", "*.txt", "*.ris", "*.xml", "*.mmap", "*.html"})
        QVERIFY2(patterns.contains(QLatin1String(pattern)), pattern);
    // Each entry of a format reads files the combined entry shows.
    for (const QString &filter : filters.mid(2, filters.size() - 4)) {
        // The slice leaves out the two combined entries at the front and the image and all-files
        // entries at the end, whose patterns need not be in the combined one.
        for (const QString &pattern : patternsOf(filter))
            QVERIFY2(patterns.contains(pattern), qPrintable(filter));
    }
    QVERIFY(filters.contains(QStringLiteral("RIS Reference (*.ris)")));
    QVERIFY(filters.contains(QStringLiteral("CSV Documents (*.csv)")));
    QVERIFY(filters.at(filters.size() - 2).startsWith(QLatin1String("Image Files (*.")));
    QVERIFY(filters.at(filters.size() - 2).contains(QLatin1String("*.png")));
    QCOMPARE(filters.last(), QStringLiteral("All Files (*.*)"));
    QCOMPARE(filters.size(), QSet<QString>(filters.cbegin(), filters.cend()).size());
}

TW_TEST_GUILESS_MAIN(tst_SaveFilters)
#include "tst_savefilters.moc"
