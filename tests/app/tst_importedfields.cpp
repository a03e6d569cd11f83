// Files that reference managers, browsers and web databases write, opened the way File > Open
// opens them: every field the file holds arrives in the field a reader looks for, and nothing
// is glued to something else or dropped.

#include "app/docman/DocumentManagerSingleton.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "references/model/BibRefStruct.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/support/TestRegistry.h"

#include <QDate>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QPicture>
#include <QPixmap>
#include <QTest>
#include <QUrl>

#include <memory>

using Orvan::BibRefLib::BibRefStruct;
using Orvan::BibRefLib::BibUtils;
using Orvan::DocMan::DocumentManagerSingleton;
using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using TestSupport::FileCommandsFixture;

namespace {

// Picks the export in writeDocument(). wordSourcesAreWrittenBackTheSameWay() parses the result as
// bibliography XML, so the number has to select the export that writes that form.
constexpr int kSourcesExport = 27;

// The folder comes from TW_APP_FIXTURES. When the variable is unset the path is relative to the
// working directory, and openFixture() returns null unless a file of that name happens to be
// there.
QString fixturePath(const QString &name)
{
    return QDir(qEnvironmentVariable("TW_APP_FIXTURES")).filePath(name);
}

// The file opened as File > Open opens it, into a document of its own.
std::unique_ptr<DocumentObj> openFixture(const QString &name)
{
    const QString path = fixturePath(name);
    // A missing file ends here as null, so a caller's check fails on its own line, in the
    // table-driven tests with the file's name, before the document manager is asked for anything.
    if (!QFile::exists(path))
        return nullptr;
    // The caller owns the document: it is deleted when the returned pointer goes out of scope.
    return std::unique_ptr<DocumentObj>(DocumentManagerSingleton::instance()->openDocument(nullptr, path, false));
}

// The document's ideas in the order of the file's records.
QList<IdeaNode *> ideasOf(const DocumentObj &document)
{
    // Only direct children of the document node are looked at, and those that are no ideas are
    // skipped, so a row's record number counts ideas, not nodes. The list holds plain pointers
    // into the document and is of use only while that document lives.
    QList<IdeaNode *> ideas;
    for (Orvan::Document::Node *node : document.documentNode()->children()) {
        if (IdeaNode *idea = IdeaNode::dynamicCastFromNode(node))
            ideas.append(idea);
    }
    return ideas;
}

// A field of a reference as text (an address as written, a date in ISO form); the idea's own
// title for the key "idea", the reference's kind for "kind".
QString fieldText(const IdeaNode *idea, const QString &key)
{
    // These two keys are answered before the field lookup because they do not name a field of the
    // reference. "idea" differs from "title": the first is the label on the map, such as "Rodr16",
    // the second the title stored in the reference.
    if (key == QLatin1String("idea"))
        return idea->title();
    if (key == QLatin1String("kind"))
        return BibUtils::refTypeKey(idea->bibRef().refType());
    const QVariant value = idea->bibRef().field(BibUtils::fieldTypeFromKey(key));
    // The type is tested as well as the conversion, because a QVariant holding a string also says
    // it can convert to QDate. Text such as "Sep" therefore goes on to the last line unchanged
    // instead of becoming an invalid date.
    if (value.canConvert<QDate>() && value.userType() == QMetaType::QDate)
        return value.toDate().toString(Qt::ISODate);
    if (value.userType() == QMetaType::QUrl)
        return value.toUrl().toString();
    // A field without a value gives an empty string, so a row that expects "" passes both for an
    // absent field and for an empty one.
    return value.toString();
}

// Adds the columns only; the caller adds the rows afterwards, since Qt Test wants the columns
// first. Names and types must match the QFETCH lines of compareField(), and each row streams its
// values in this order.
void addFieldRows()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("record");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
}

// The row's field of the row's record, after its file is opened.
void compareField()
{
    QFETCH(QString, file);
    QFETCH(int, record);
    QFETCH(QString, key);
    QFETCH(QString, value);
    // Declared before the document, so it is destroyed after it: the document is gone by the time
    // the fixture is taken down.
    FileCommandsFixture fixture;
    const std::unique_ptr<DocumentObj> document = openFixture(file);
    QVERIFY2(document, qPrintable(file));
    const QList<IdeaNode *> ideas = ideasOf(*document);
    // A record lost in reading fails here, before at() is called with an index past the end.
    // Record numbers start at 0.
    QVERIFY(record < ideas.size());
    // A failed check returns from this helper only, not from the test slot that called it; the
    // slots have nothing after the call, so the row ends there all the same.
    QCOMPARE(fieldText(ideas.at(record), key), value);
}

} // namespace

// Qt Test pairs the private slots by name: a slot ending in _data fills the table, and its
// namesake then runs once for each row. A slot without such a partner runs once.
class tst_ImportedFields : public QObject
{
    Q_OBJECT
private slots:
    void risFields_data();
    void risFields();
    void wordSourcesFields_data();
    void wordSourcesFields();
    void wordSourcesAreWrittenBackTheSameWay();
    void pubMedFields_data();
    void pubMedFields();
    void bookmarksOfEveryBrowser_data();
    void bookmarksOfEveryBrowser();
};

void tst_ImportedFields::risFields_data()
{
    addFieldRows();
    const QString firstLink = QStringLiteral("https://app.dimensions.ai/details/publication/pub.1143865007");
    const QString pdfLink =
        QStringLiteral("https://environmentalevidencejournal.biomedcentral.com/track/pdf/10.1186/s13750-021-00246-8");
    QTest::newRow("Dimensions: the first address is the link") << "dimensions.ris" << 0 << "url" << firstLink;
    QTest::newRow("Dimensions: the next address is kept apart") << "dimensions.ris" << 0 << "note" << pdfLink;
    // The first address goes to "url" and the other three are joined by semicolons without spaces.
    // The literals are pieces of one string, the first break falling inside an address.
    QTest::newRow("Dimensions: four addresses") << "dimensions.ris" << 1 << "note"
                                                << "https://besjournals.onlinelibrary.wiley.com/doi/pdf/10.1111/"
                                                   "1365-2664.13700;https://europepmc.org/articles/pmc7000001;"
                                                   "https://europepmc.org/articles/pmc7000001?pdf=render";
    // The line break inside the title has to come back as a single space.
    QTest::newRow("Dimensions: a wrapped title") << "dimensions.ris" << 1 << "title"
                                                 << "Hedgerows and the birds that nest in them: a review of surveys "
                                                    "made over thirty years";
    QTest::newRow("Dimensions: the journal") << "dimensions.ris" << 0 << "journal" << "Environmental Evidence";
    QTest::newRow("EndNote: the journal of an article") << "endnote.ris" << 0 << "journal" << "Adv Biomed Res";
    QTest::newRow("EndNote: no journal in the note") << "endnote.ris" << 0 << "note" << "";
    QTest::newRow("Scopus: the full name over the abbreviation")
        << "scopus-export.ris" << 0 << "journal" << "Ecosystem Health and Sustainability";
    // Record 0 has a year and a month but no day: they must arrive as "2016" and "9", the month
    // without a leading zero.
    QTest::newRow("EBSCO: year of a date without a day") << "ebsco.ris" << 0 << "year" << "2016";
    QTest::newRow("EBSCO: its month") << "ebsco.ris" << 0 << "month" << "9";
    // The label ends in the last two digits of the year, 2016 giving "Rodr16". It shows that an
    // incomplete date still yields a year for the label, as does record 2, which has a year alone.
    QTest::newRow("EBSCO: the label") << "ebsco.ris" << 0 << "idea" << "Rodr16";
    QTest::newRow("EBSCO: the access date") << "ebsco.ris" << 0 << "accessdate" << "2022-08-01";
    QTest::newRow("EBSCO: a whole date") << "ebsco.ris" << 1 << "day" << "4";
    QTest::newRow("EBSCO: a year alone") << "ebsco.ris" << 2 << "idea" << "Rodr20";
    QTest::newRow("Ovid: quotation marks of the title")
        << "ovid.ris" << 0 << "title"
        << QString::fromUtf8("“Living on the edge”: The role of field margins for common species of birds in "
                             "southern Sweden");
    QTest::newRow("Ovid: the issue") << "ovid.ris" << 0 << "number" << "1";
    QTest::newRow("Ovid: the affiliation in the note")
        << "ovid.ris" << 0 << "note"
        << "Southern Swedish Forest Centre, Swedish University of Agricultural Sciences, Alnarp, Sweden";
    // This row and the next read the same record: the original title stays alone in "title", and
    // the translation moves to the note behind a fixed prefix.
    QTest::newRow("SciELO: one title") << "scielo.ris" << 0 << "title"
                                       << QString::fromUtf8("Mapas conceituais no ensino de ciências");
    QTest::newRow("SciELO: the translation in the note") << "scielo.ris" << 0 << "note"
                                                         << "Translated title: Concept maps in science teaching";
    // As bibutils writes a chapter and a conference paper.
    QTest::newRow("bibutils: the book of a chapter") << "sections.ris" << 0 << "booktitle" << "Handbook of Reading Maps";
    QTest::newRow("bibutils: the editor of the book") << "sections.ris" << 0 << "editor" << "Moreau, Claire";
    // A month is compared as the reference holds it: a number here, but a word such as "March" in
    // the Word sources.
    QTest::newRow("bibutils: the month") << "sections.ris" << 0 << "month" << "3";
    QTest::newRow("bibutils: the conference") << "sections.ris" << 1 << "booktitle"
                                              << "Proceedings of the Conference on Visual Thinking";
}

void tst_ImportedFields::risFields()
{
    compareField();
}

void tst_ImportedFields::wordSourcesFields_data()
{
    addFieldRows();
    QTest::newRow("the book of a section") << "word-sources.xml" << 0 << "booktitle" << "Handbook of Reading Maps";
    QTest::newRow("its month") << "word-sources.xml" << 0 << "month" << "March";
    QTest::newRow("its city") << "word-sources.xml" << 0 << "address" << "Leeds";
    QTest::newRow("the conference of a paper") << "word-sources.xml" << 1 << "booktitle"
                                               << "Conference on Visual Thinking";
    // Without a page title the site's name serves as the title too, so this row and the next
    // expect the same text in two fields.
    QTest::newRow("a site without a page title") << "word-sources.xml" << 2 << "title"
                                                 << "SANS Institute: Reading Room - Encryption & VPNs";
    QTest::newRow("the site") << "word-sources.xml" << 2 << "organization"
                              << "SANS Institute: Reading Room - Encryption & VPNs";
    // Year, month and day of access are separate elements in this format; here they must have
    // become one date. The export test below expects 2009, 5 and 12 apart again.
    QTest::newRow("the day it was looked at") << "word-sources.xml" << 2 << "accessdate" << "2009-05-12";
    // bibutils names the book of a chapter as a conference, and a paper's kind its own way.
    QTest::newRow("bibutils: the book of a chapter") << "sections.xml" << 0 << "booktitle" << "Handbook of Reading Maps";
    QTest::newRow("bibutils: the month") << "sections.xml" << 1 << "month" << "June";
    // The expected text is the key refTypeKey() gives for the reference's type, not a field's
    // content.
    QTest::newRow("bibutils: the kind of a paper") << "sections.xml" << 1 << "kind" << "proceedingsarticle";
}

void tst_ImportedFields::wordSourcesFields()
{
    compareField();
}

// The bibliography file gives the fields back as the word processor names them.
void tst_ImportedFields::wordSourcesAreWrittenBackTheSameWay()
{
    FileCommandsFixture fixture;
    const std::unique_ptr<DocumentObj> document = openFixture(QStringLiteral("word-sources.xml"));
    QVERIFY(document);
    // Written into the fixture's folder, apart from the source file that was opened.
    const QString path = QDir(fixture.path()).filePath(QStringLiteral("written.xml"));
    QVERIFY(DocumentManagerSingleton::instance()->writeDocument(document.get(), 0, kSourcesExport, path, true,
                                                                QPicture(), QPixmap(), QString()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDomDocument written;
    // The true turns on namespace processing. Without it localName() returns an empty string, so
    // the names below would be blank and the Guid and Author filter would match nothing.
    QVERIFY(written.setContent(&file, true));
    QStringList found;
    // Each child of the root adds one entry to the list, so a superfluous one fails the
    // comparison. Indentation adds none, because QDomDocument drops text nodes of white space
    // alone.
    const QDomNodeList sources = written.documentElement().childNodes();
    for (int i = 0; i < sources.size(); ++i) {
        const QDomElement source = sources.at(i).toElement();
        QStringList elements;
        for (QDomElement part = source.firstChildElement(); !part.isNull(); part = part.nextSiblingElement()) {
            const QString name = part.localName();
            // Neither element takes part in the comparison; what the export writes in them is not
            // checked here.
            if (name != QLatin1String("Guid") && name != QLatin1String("Author"))
                elements.append(name + QLatin1Char('=') + part.text());
        }
        // One string for a source, such as "City=Leeds|BookTitle=...", with its elements in file
        // order, so the order of the elements is checked along with their texts.
        found.append(elements.join(QLatin1Char('|')));
    }
    QCOMPARE(found, QStringList({
        "SourceType=BookSection|Tag=Had11|City=Leeds|BookTitle=Handbook of Reading Maps|Month=March|Pages=12-30|"
        "Publisher=Weaver Press|Title=Notes in the margin|Year=2011",
        "SourceType=ConferenceProceedings|Tag=Tan19|City=Lisbon|ConferenceName=Conference on Visual Thinking|"
        "Month=June|Pages=1-9|Title=Concept maps in small groups|Year=2019",
        "SourceType=InternetSite|Tag=SAN09|InternetSiteTitle=SANS Institute: Reading Room - Encryption & VPNs|"
        "Title=SANS Institute: Reading Room - Encryption & VPNs|URL=https://www.sans.org/reading-room/whitepapers/vpns|"
        "YearAccessed=2009|MonthAccessed=5|DayAccessed=12"}));
}

void tst_ImportedFields::pubMedFields_data()
{
    addFieldRows();
    QTest::newRow("the year of the issue") << "pubmed-efetch.xml" << 0 << "year" << "2022";
    // The month stays the abbreviation, not turned into a number.
    QTest::newRow("the month of the issue") << "pubmed-efetch.xml" << 0 << "month" << "Sep";
    QTest::newRow("a title over lines") << "pubmed-efetch.xml" << 0 << "title"
                                        << QString::fromUtf8("Long-acting β 2-agonist use and asthma control in adults");
    // An issue that spans two months still gives a plain year, and the next row expects only the
    // first month, "Jan".
    QTest::newRow("the year of an issue of two months") << "pubmed-efetch.xml" << 1 << "year" << "2022";
    QTest::newRow("its first month") << "pubmed-efetch.xml" << 1 << "month" << "Jan";
}

void tst_ImportedFields::pubMedFields()
{
    compareField();
}

// The two lists differ in length because folders are ideas without an address: the first row has
// six titles and three links. The comma in "Checking,ä" belongs to the title and must not split
// it.
void tst_ImportedFields::bookmarksOfEveryBrowser_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("ideas");
    QTest::addColumn<QStringList>("addresses");

    // Internet Explorer for the Mac: the html tag before the document type, Mac Roman named
    // as the Mac's own script, lines ended by a carriage return alone.
    QTest::newRow("Internet Explorer for the Mac")
        << "iemac-bookmarks.html"
        << QStringList({"Bookmarks", "Banking", QString::fromUtf8("Checking,ä"), "Savings", QString::fromUtf8("Café"),
                        "Menu"})
        << QStringList({"https://bank.example/checking", "https://bank.example/savings", "https://cafe.example/"});
    QTest::newRow("iCab") << "icab-bookmarks.html"
                          << QStringList({"Bookmarks", QString::fromUtf8("Checking,ä"),
                                          QString::fromUtf8("Zoo – Öffnungszeiten")})
                          << QStringList({"https://bank.example/checking", "https://zoo.example/"});
}

void tst_ImportedFields::bookmarksOfEveryBrowser()
{
    QFETCH(QString, file);
    QFETCH(QStringList, ideas);
    QFETCH(QStringList, addresses);
    FileCommandsFixture fixture;
    const std::unique_ptr<DocumentObj> document = openFixture(file);
    QVERIFY2(document, qPrintable(file));
    QStringList titles;
    QStringList links;
    for (const IdeaNode *idea : ideasOf(*document)) {
        titles.append(idea->title());
        // Ideas without a valid address are left out, so the links are matched by their order
        // among themselves, not by the index of the title.
        if (idea->url().isValid())
            links.append(idea->url().toString());
    }
    // Whole lists are compared, so a missing, additional or misplaced bookmark fails, not just a
    // wrong text.
    QCOMPARE(titles, ideas);
    QCOMPARE(links, addresses);
}

// The test class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// here as well; without it the class has no meta-object and does not link.
TW_TEST_MAIN(tst_ImportedFields)
#include "tst_importedfields.moc"
