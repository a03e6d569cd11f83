// References imported from an EndNote file, cited in an essay and listed below it, read back
// from every export the way their readers see them: the HTML page and the web site by headless
// Chromium, ODT and .docx by LibreOffice, the plain text as it is. Every export cites and lists
// the same references in the same style.

#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/styles/BibStyle.h"
#include "document/styles/DocumentSettings.h"
#include "persistence/export/html/WebsiteExporter.h"
#include "persistence/import/BibliographicImporters.h"
#include "persistence/native/DocImporter.h"
#include "persistence/native/ImporterFactory.h"
#include "core/Exception.h"
#include "tests/persistence/export/ChromiumPage.h"
#include "tests/persistence/export/ExportFixtures.h"
#include "tests/persistence/export/WordExportTest.h"
#include "tests/support/OfficeReader.h"
#include "tests/support/TestRegistry.h"

#include <QFile>
#include <QTest>

#include <algorithm>
#include <memory>

using ExportFixtures::addChild;
using ExportFixtures::addIdea;
using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

namespace {

enum Reader { PlainReader, ChromiumReader, OfficeReader, SiteReader };

QString writtenText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The reference idea the import made of the record with this title.
IdeaNode *importedReference(DocumentObj *doc, const QString &title)
{
    for (const QPointer<Orvan::Document::Node> &node : doc->documentNode()->childList()) {
        IdeaNode *idea = IdeaNode::castFromNode(node.data());
        if (idea && idea->ideaType() == Kinds::BibRef && idea->refFieldValue(24).toString() == title)
            return idea;
    }
    return nullptr;
}

QString citingAnchor(const IdeaNode *reference)
{
    return QStringLiteral("<a href=\"#%1\">%2</a>").arg(reference->id().toString(), reference->title());
}

} // namespace

class tst_ReferenceExports : public WordExportTest
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void articleKeepsItsJournalVolumeAndPages();
    void plainTextListsAnEntryALine();
    void everyExportCitesAndListsAlike_data();
    void everyExportCitesAndListsAlike();

private:
    // The exported text as its reader shows it; empty with `error` set when it could not.
    QString readExport(int type, Reader reader, QString *error);

    IdeaNode *m_findings = nullptr;
    IdeaNode *m_list = nullptr;
};

void tst_ReferenceExports::init()
{
    setUpExport();
    // The EndNote file bibutils wrote (tests/app/fixtures/make-fixtures.py), opened as the
    // program opens it: each reference a central idea of its own.
    const QString path = qEnvironmentVariable("TW_APP_FIXTURES") + QStringLiteral("/articles.enw");
    QVERIFY(Orvan::Persistence::RISImporter::isRISFile(path));
    const std::unique_ptr<Orvan::Persistence::DocImporter> importer(
        Orvan::Persistence::createImporter(Orvan::Persistence::RISImporterType));
    QVERIFY(importer);
    DocumentObj *doc = m_doc.get();
    importer->import(path, &doc, 0);
    IdeaNode *green = importedReference(doc, QStringLiteral("Shortcuts for faster figures in molecular graphics"));
    IdeaNode *federer = importedReference(doc, QStringLiteral("Reading maps aloud"));
    QVERIFY(green && federer);
    QVERIFY(importedReference(doc, QStringLiteral("Notes in the margin")));
    QCOMPARE(green->centralIdea(0), green);

    IdeaNode *essay = addIdea(doc, QStringLiteral("Reading maps"));
    m_findings = addChild(doc, essay, QStringLiteral("Findings"), Kinds::Text,
                          QStringLiteral("<p>Figures come faster (") + citingAnchor(green)
                              + QStringLiteral(") and reading aloud helps, as ") + citingAnchor(federer)
                              + QStringLiteral(" found.</p>"));
    m_list = addChild(doc, essay, QStringLiteral("References"), Kinds::Bib);
}

void tst_ReferenceExports::cleanup()
{
    tearDownExport();
}

// What an article's list entry names: its journal, volume and pages, beside the publisher.
void tst_ReferenceExports::articleKeepsItsJournalVolumeAndPages()
{
    const IdeaNode *green = importedReference(m_doc.get(), QStringLiteral("Shortcuts for faster figures in molecular graphics"));
    QCOMPARE(green->refType(), 1);
    QCOMPARE(green->refFieldValue(13).toString(), QStringLiteral("Protein Science"));
    QCOMPARE(green->refFieldValue(21).toString(), QStringLiteral("Wiley Online Library"));
    QCOMPARE(green->refFieldValue(30).toString(), QStringLiteral("29"));
    QCOMPARE(green->refFieldValue(20).toString(), QStringLiteral("268-276"));
}

QString tst_ReferenceExports::readExport(int type, Reader reader, QString *error)
{
    const QString suffix = type == 9 ? QStringLiteral("txt")
                           : type == 21 ? QStringLiteral("odt")
                           : type == 14 ? QStringLiteral("docx")
                                        : QStringLiteral("html");
    const QString path = m_dir->filePath(QStringLiteral("export-%1.%2").arg(type).arg(suffix));
    const std::unique_ptr<Orvan::Persistence::DocExporter> exporter(
        Orvan::Persistence::createDocExporter(type, m_dir->path()));
    if (!exporter) {
        *error = QStringLiteral("no exporter");
        return QString();
    }
    try {
        exporter->exportToFile(path, m_doc.get());
    } catch (const Orvan::Util::Exception &exception) {
        *error = exception.message();
        return QString();
    }
    switch (reader) {
    case PlainReader:
        return writtenText(path).simplified();
    case ChromiumReader:
        return ChromiumPage::text(ChromiumPage::dom(path));
    case OfficeReader:
        return TestSupport::officeFileText(path, error).simplified();
    case SiteReader: {
        // The page of the citing idea, then the page of the list.
        const auto *site = qobject_cast<Orvan::Persistence::WebsiteExporter *>(exporter.get());
        QString text;
        for (const IdeaNode *idea : {m_findings, m_list})
            text += ChromiumPage::text(ChromiumPage::dom(m_dir->filePath(site->pageNames().value(idea->id())
                                                                         + QStringLiteral(".html"))))
                + QLatin1Char(' ');
        return text;
    }
    }
    return QString();
}

// A numbered list in plain text reads as on the page: each entry one line, its number in front.
void tst_ReferenceExports::plainTextListsAnEntryALine()
{
    QString error;
    readExport(9, PlainReader, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QStringList lines = writtenText(m_dir->filePath(QStringLiteral("export-9.txt"))).split(QLatin1Char('\n'));
    const auto startsWith = [&lines](const QString &start) {
        return std::any_of(lines.begin(), lines.end(), [&start](const QString &line) { return line.startsWith(start); });
    };
    QVERIFY2(startsWith(QStringLiteral("[1] Green, A. (2020). Shortcuts")), qPrintable(lines.join(QLatin1Char('\n'))));
    QVERIFY2(startsWith(QStringLiteral("[2] Federer, R., Okafor, C. (2004).")), qPrintable(lines.join(QLatin1Char('\n'))));
}

void tst_ReferenceExports::everyExportCitesAndListsAlike_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("reader");
    QTest::addColumn<bool>("authorYear");
    const struct
    {
        const char *name;
        int type;
        Reader reader;
    } exports[] = {{"HTML page", 5, ChromiumReader}, {"simple HTML", 16, ChromiumReader}, {"web site", 7, SiteReader},
                   {"plain text", 9, PlainReader}, {"ODT", 21, OfficeReader}, {"docx", 14, OfficeReader}};
    for (const auto &format : exports) {
        QTest::newRow(qPrintable(QStringLiteral("%1, numbered").arg(QLatin1String(format.name))))
            << format.type << int(format.reader) << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, author-year").arg(QLatin1String(format.name))))
            << format.type << int(format.reader) << true;
    }
}

void tst_ReferenceExports::everyExportCitesAndListsAlike()
{
    QFETCH(int, type);
    QFETCH(int, reader);
    QFETCH(bool, authorYear);
    if ((reader == OfficeReader && !TestSupport::officeReaderAvailable())
        || ((reader == ChromiumReader || reader == SiteReader) && ChromiumPage::executable().isEmpty()))
        QSKIP("The reader of this export is not installed");
    if (authorYear) {
        // As the Bibliography page leaves it when author-year is chosen: the list's number
        // macro stays as it was.
        Orvan::Document::BibStyle *style = m_doc->documentSettings()->bibStyle();
        style->setRefStyle(2);
        style->setSortOrder(2);
        QCOMPARE(style->inListIdStyleString(), QStringLiteral("[%index%]"));
    }
    QString error;
    const QString text = readExport(type, Reader(reader), &error);
    QVERIFY2(!text.isEmpty(), qPrintable(error));

    const int sentenceStart = text.indexOf(QStringLiteral("Figures come faster"));
    const int sentenceEnd = text.indexOf(QStringLiteral("found"), sentenceStart);
    QVERIFY2(sentenceStart >= 0 && sentenceEnd > sentenceStart, qPrintable(text));
    const QString sentence = text.mid(sentenceStart, sentenceEnd - sentenceStart);
    const QString list = text.mid(sentenceEnd);

    // The citations are written out, never left as the references' tags.
    QVERIFY2(!sentence.contains(QStringLiteral("Gree20")) && !sentence.contains(QStringLiteral("Fede04")),
             qPrintable(sentence));
    // The cited references are listed, the one cited nowhere is not; an article by its journal.
    for (const QString &listed : {QStringLiteral("Shortcuts for faster figures"), QStringLiteral("Reading maps aloud"),
                                  QStringLiteral("Protein Science"), QStringLiteral("Journal of Thinking")})
        QVERIFY2(list.contains(listed), qPrintable(listed + QStringLiteral(" missing from: ") + list));
    QVERIFY2(!list.contains(QStringLiteral("Wiley")), qPrintable(list));
    QVERIFY2(!text.contains(QStringLiteral("Notes in the margin")), qPrintable(text));

    const int green = list.indexOf(QStringLiteral("Shortcuts for faster figures"));
    const int federer = list.indexOf(QStringLiteral("Reading maps aloud"));
    if (authorYear) {
        // Cited by author and year, listed by author, numbered nowhere.
        QVERIFY2(sentence.contains(QStringLiteral("2020")) && sentence.contains(QStringLiteral("2004")),
                 qPrintable(sentence));
        QVERIFY2(!text.contains(QStringLiteral("[1]")) && !text.contains(QStringLiteral("[2]")), qPrintable(text));
        QVERIFY2(federer < green, qPrintable(list));
    } else {
        // Numbered in the order of their first citation, in the text and in the list.
        QVERIFY2(sentence.indexOf(QStringLiteral("[1]")) >= 0
                     && sentence.indexOf(QStringLiteral("[2]")) > sentence.indexOf(QStringLiteral("[1]")),
                 qPrintable(sentence));
        const int first = list.indexOf(QStringLiteral("[1]"));
        const int second = list.indexOf(QStringLiteral("[2]"));
        QVERIFY2(first >= 0 && first < green && green < second && second < federer, qPrintable(list));
    }
}

TW_TEST_MAIN(tst_ReferenceExports)
#include "tst_referenceexports.moc"
