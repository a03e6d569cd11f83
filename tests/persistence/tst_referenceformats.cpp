/*
 * Feeds the readers for EndNote XML, PubMed XML, Office bibliography sources and RIS with short
 * texts and with shared fixtures, then checks the records they return. Each format has a test
 * function that recognises a text and a reading function that turns it into BibRefStruct records,
 * and both are covered. For the XML formats, damaged input must still give the records completed
 * before the damage, together with its position. Many tables compare a whole record at once, as
 * the text that recordFields() makes of it, so an unexpected extra field fails just like a missing
 * one.
 */
#include "persistence/import/EndNoteXmlReader.h"
#include "persistence/import/MSXmlBibliography.h"
#include "persistence/import/PubMedXmlReader.h"
#include "persistence/import/RisReader.h"
#include "tests/persistence/ReferenceFileFixtures.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

using Orvan::BibRefLib::BibRefStruct;
using namespace Orvan::Persistence;

namespace {

// Numbers of the record fields the tests look at. They must agree with the numbers the readers
// store under, as a wrong one would simply look like a missing value.
enum : int {
    kRfAddress = 3,
    kRfAuthor = 5,
    kRfBookTitle = 7,
    kRfEdition = 8,
    kRfEditor = 9,
    kRfJournal = 13,
    kRfMonth = 15,
    kRfNote = 16,
    kRfNumber = 17,
    kRfStandardNumber = 18,
    kRfPages = 20,
    kRfPublisher = 21,
    kRfSeries = 23,
    kRfTitle = 24,
    kRfShortTitle = 25,
    kRfYear = 27,
    kRfUrl = 28,
    kRfVolume = 30,
    kRfAccessDate = 32,
};

QString text(const BibRefStruct &record, int field)
{
    return record.field(field).toString();
}

// Chooses the reader in the data-driven tests. The rows store it as an int, since that is the type
// their column is declared with.
enum RfXmlFormat { RfEndNote, RfPubMed, RfSources };

int rfLineAt(const QString &xml, int position)
{
    return xml.leftRef(position).count(QLatin1Char('\n')) + 1;
}

// A fixture with one piece replaced, and the line of the replacement.
QString rfReplaced(const char *fixture, const char *piece, const char *by, int *line)
{
    QString xml = QString::fromUtf8(fixture);
    // The piece must occur in the fixture, since a failed search is not handled. Only its first
    // occurrence is replaced, and the line reported is the one where the replacement begins.
    const int at = xml.indexOf(QLatin1String(piece));
    *line = rfLineAt(xml, at);
    return xml.replace(at, int(qstrlen(piece)), QString::fromUtf8(by));
}

// A fixture cut off just before a piece, and the line it ends in.
QString rfCut(const char *fixture, const char *piece, int *line)
{
    const QString xml = QString::fromUtf8(fixture);
    // As in rfReplaced(), the piece has to exist. Everything from its first occurrence on is
    // dropped, which leaves the elements around it unclosed.
    const int at = xml.indexOf(QLatin1String(piece));
    *line = rfLineAt(xml, at);
    return xml.left(at);
}

} // namespace

class tst_ReferenceFormats : public QObject
{
    Q_OBJECT

private slots:
    // Covers type names, styled text and nesting in one text. The result has three records
    // although only two lie directly under records, because the record nested in the second counts
    // as one itself.
    void endNoteRecords()
    {
        const QString xml = QStringLiteral(
            "<xml><records>"
            "<record><ref-type name=\"jOURNAL aRTICLE\">17</ref-type>"
            "<contributors><authors><author><style>Berg, A.</style></author>"
            "<author>Quon, T.</author></authors>"
            "<secondary-authors><author>Vale, E.</author></secondary-authors></contributors>"
            "<titles><title><style>First</style> title</title><Title>ignored</Title></titles>"
            "<notes>Notes</notes><pages>1-9</pages><year>1999</year></record>"
            "<record><ref-type>3</ref-type><title>Second</title>"
            "<record><title>Inner</title><ref-type name=\"Report\"/></record></record>"
            "</records></xml>");
        QVERIFY(isEndNoteXMLText(xml));
        const QList<BibRefStruct> records = readEndNoteXMLText(xml);
        QCOMPARE(records.size(), 3);
        // The type comes from the name attribute, whatever its upper and lower case.
        QCOMPARE(records.at(0).refType(), 1);
        // Primary and secondary authors end up in one field, in file order, joined by a semicolon
        // and a blank.
        QCOMPARE(text(records.at(0), kRfAuthor), QStringLiteral("Berg, A.; Quon, T.; Vale, E."));
        // The text inside and outside the style run is put together. The element spelled Title is
        // passed over, so element names must match in case.
        QCOMPARE(text(records.at(0), kRfTitle), QStringLiteral("First title"));
        QCOMPARE(text(records.at(0), kRfPages), QStringLiteral("1-9"));
        QCOMPARE(text(records.at(0), kRfYear), QStringLiteral("1999"));
        QCOMPARE(text(records.at(0), kRfNote), QStringLiteral("Notes"));
        // The nested record's elements also count for the outer one, the last match winning.
        QCOMPARE(records.at(1).refType(), 12);
        QCOMPARE(text(records.at(1), kRfTitle), QStringLiteral("Inner"));
        // The nested record follows its outer one in the list.
        QCOMPARE(records.at(2).refType(), 12);
        QCOMPARE(text(records.at(2), kRfTitle), QStringLiteral("Inner"));
    }

    void endNoteIndentedFile()
    {
        const QList<BibRefStruct> records = readEndNoteXMLText(QString::fromUtf8(ReferenceFileFixtures::kEndNote));
        QCOMPARE(records.size(), 4);
        const BibRefStruct &article = records.at(0);
        QCOMPARE(article.refType(), 1);
        // White space collapses as in XML text: line breaks and indentation inside a value, and
        // between two style runs, each become one blank.
        QCOMPARE(text(article, kRfTitle), QStringLiteral("Weaving ideas into maps: a study of thinking"));
        QCOMPARE(text(article, kRfAuthor), QStringLiteral("Okafor, Chidi; Lindqvist, Maja"));
        QCOMPARE(text(article, kRfPages), QStringLiteral("101-117"));
        QCOMPARE(text(article, kRfYear), QStringLiteral("2019"));
        QCOMPARE(text(article, kRfJournal), QStringLiteral("Journal of Thinking"));
        QCOMPARE(text(article, kRfShortTitle), QStringLiteral("Weaving ideas"));
        QCOMPARE(text(article, kRfNumber), QStringLiteral("3"));
        QCOMPARE(text(article, kRfStandardNumber), QStringLiteral("1234-5678"));
        // The first related address is the URL. The note holds the abstract and the notes, then
        // what has no field of its own, then the other addresses; the attachment links are not
        // addresses of the work.
        QCOMPARE(article.field(kRfUrl).toUrl(), QUrl(QStringLiteral("https://example.org/weaving")));
        // Values without a field of their own carry a label such as Label or Keywords; the
        // abstract, the notes and the further addresses go in without one.
        QCOMPARE(text(article, kRfNote),
                 QStringLiteral("Maps help people think.; Read for chapter 2.; Alternate Title: J. Think.; "
                                "Label: core; Keywords: weaving, concept maps; "
                                "https://example.org/weaving-data; https://example.org/weaving-web"));

        // Each field appears as name=value, separated by bars.
        QCOMPARE(ReferenceFileFixtures::recordFields(records.at(1)),
                 QStringLiteral("address=Bergen|author=Berg, Anna|edition=2nd|standardnumber=978-0-00-000000-1|"
                                "publisher=Loom University Press|series=Loom Studies|title=Patterns of Thought|year=2018|"
                                "url=https://example.org/patterns"));
        QCOMPARE(records.at(1).refType(), 2);
        QVERIFY(!records.at(2).hasField(kRfUrl));
        QCOMPARE(ReferenceFileFixtures::recordFields(records.at(3)),
                 QStringLiteral("author=Quon, Tam; Lindqvist, Maja|booktitle=Handbook of Weaving|pages=45-60|"
                                "publisher=Loom University Press|series=Loom Series|title=Warp and weft|year=2020|"
                                "doi=10.1000/weft.4|chapter=4"));
    }

    // What a record's second and third titles and its section are depends on the kind of
    // record: a journal article's second title is its journal, a book section's the book's,
    // a book's its series.
    void endNoteTitlesByType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("typeFirst");
        QTest::addColumn<QString>("fields");
        // In these types neither the third title nor the section has a field, so both go to the
        // note under their labels, title first.
        const QString outside = QStringLiteral("note=Tertiary Title: Third; Section: 4");
        QTest::newRow("journal article") << QStringLiteral("Journal Article") << true << "journal=Second|" + outside;
        QTest::newRow("magazine article") << QStringLiteral("Magazine Article") << true << "journal=Second|" + outside;
        // Here the type stands after the titles in the file, so the reader can settle what the
        // second title means only once it knows the whole record.
        QTest::newRow("type after the titles") << QStringLiteral("Newspaper Article") << false << "journal=Second|" + outside;
        const QString contained = QStringLiteral("booktitle=Second|series=Third|chapter=4");
        QTest::newRow("book section") << QStringLiteral("Book Section") << true << contained;
        QTest::newRow("conference paper") << QStringLiteral("conference paper") << true << contained;
        QTest::newRow("conference proceedings") << QStringLiteral("Conference Proceedings") << false << contained;
        // The note comes before the series in the listing whatever the file's order; the same
        // holds for each expected text in this table.
        QTest::newRow("book") << QStringLiteral("Book") << true << outside + "|series=Second";
        QTest::newRow("report") << QStringLiteral("Report") << true << outside + "|series=Second";
        const QString none = QStringLiteral("note=Secondary Title: Second; Tertiary Title: Third; Section: 4");
        QTest::newRow("thesis") << QStringLiteral("Thesis") << true << none;
        // A null name leaves out the ref-type element altogether. The result equals the thesis
        // row: all three values are kept in the note.
        QTest::newRow("no type") << QString() << true << none;
    }
    void endNoteTitlesByType()
    {
        QFETCH(QString, type);
        QFETCH(bool, typeFirst);
        QFETCH(QString, fields);
        const QString refType = type.isNull() ? QString() : QStringLiteral("<ref-type name=\"%1\">0</ref-type>").arg(type);
        const QString xml = QStringLiteral("<xml><records><record>%1<titles><secondary-title>Second</secondary-title>"
                                           "<tertiary-title>Third</tertiary-title></titles><section>4</section>%2"
                                           "</record></records></xml>")
                                .arg(typeFirst ? refType : QString(), typeFirst ? QString() : refType);
        const QList<BibRefStruct> records = readEndNoteXMLText(xml);
        QCOMPARE(records.size(), 1);
        QCOMPARE(ReferenceFileFixtures::recordFields(records.at(0)), fields);
    }

    void endNoteFields_data()
    {
        QTest::addColumn<QString>("elements");
        QTest::addColumn<QString>("fields");
        QTest::newRow("notes in the order of the file")
            << QStringLiteral("<abstract>Abstract</abstract><notes>Notes</notes><note>Note</note>")
            << QStringLiteral("note=Abstract; Notes; Note");
        // With no full title present, the short title is used for both fields, which is why Short
        // appears twice.
        QTest::newRow("fields of their own")
            << QStringLiteral("<titles><short-title>Short</short-title></titles><edition>3rd</edition><number>7</number>"
                              "<isbn>0-00</isbn><pub-location>Oslo</pub-location>"
                              "<electronic-resource-num>10.1/x</electronic-resource-num>")
            << QStringLiteral("address=Oslo|edition=3rd|number=7|standardnumber=0-00|title=Short|shorttitle=Short|doi=10.1/x");
        // The blank keyword is skipped and leaves no empty entry between the commas.
        QTest::newRow("keywords")
            << QStringLiteral("<keywords><keyword>one</keyword><keyword> </keyword><keyword><style>two</style></keyword></keywords>")
            << QStringLiteral("note=Keywords: one, two");
        // The main periodical gives the journal; the alternative one does not override it although
        // it comes later.
        QTest::newRow("journal from the periodical")
            << QStringLiteral("<periodical><full-title>Full</full-title></periodical>"
                              "<alt-periodical><full-title>Other</full-title></alt-periodical>")
            << QStringLiteral("journal=Full");
        // For a journal article the second title beats the periodical's name, even where the
        // periodical stands first in the file.
        QTest::newRow("journal title before the periodical")
            << QStringLiteral("<ref-type name=\"Journal Article\"/><periodical><full-title>Full</full-title></periodical>"
                              "<titles><secondary-title>Second</secondary-title></titles>")
            << QStringLiteral("journal=Second");
        // Empty and blank elements leave no trace: no field, and no label with nothing behind it.
        QTest::newRow("empty elements") << QStringLiteral("<notes/><abstract> </abstract><label/><alt-title/>") << QString();
    }
    void endNoteFields()
    {
        QFETCH(QString, elements);
        QFETCH(QString, fields);
        const QList<BibRefStruct> records =
            readEndNoteXMLText(QStringLiteral("<xml><records><record>%1</record></records></xml>").arg(elements));
        QCOMPARE(records.size(), 1);
        QCOMPARE(ReferenceFileFixtures::recordFields(records.at(0)), fields);
    }

    // Recognising and reading are tested side by side, because they do not always agree.
    void endNoteTexts_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<bool>("isEndNote");
        QTest::addColumn<int>("records");
        QTest::newRow("records without record") << QStringLiteral("<records/>") << true << 0;
        QTest::newRow("nested records") << QStringLiteral("<a><b><records/></b></a>") << true << 0;
        // Without a records element the text is not recognised as EndNote, yet the reader still
        // returns the single record it finds.
        QTest::newRow("no records element") << QStringLiteral("<record/>") << false << 1;
        // The element is never closed, so the text is not well-formed and the test function
        // rejects it, though its name matches.
        QTest::newRow("not xml") << QStringLiteral("<records>") << false << 0;
        QTest::newRow("plain text") << QStringLiteral("records") << false << 0;
    }
    void endNoteTexts()
    {
        QFETCH(QString, xml);
        QFETCH(bool, isEndNote);
        QFETCH(int, records);
        QCOMPARE(isEndNoteXMLText(xml), isEndNote);
        QCOMPARE(readEndNoteXMLText(xml).size(), records);
    }

    // Names match regardless of case. Type 8 is the fallback for an unknown or empty name, and
    // also the real result for a listed name such as Patent.
    void endNoteTypes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::newRow("book section") << QStringLiteral("Book Section") << 5;
        QTest::newRow("edited book") << QStringLiteral("edited book") << 2;
        QTest::newRow("thesis") << QStringLiteral("THESIS") << 9;
        QTest::newRow("unpublished") << QStringLiteral("Unpublished Work") << 24;
        QTest::newRow("listed as misc") << QStringLiteral("Patent") << 8;
        QTest::newRow("unknown") << QStringLiteral("Podcast") << 8;
        QTest::newRow("empty") << QString() << 8;
    }
    void endNoteTypes()
    {
        QFETCH(QString, name);
        QFETCH(int, type);
        QCOMPARE(endNoteRefTypeFromName(name), type);
    }

    // Three entries of different completeness: a full article, a book without content and an
    // article without its inner Article element. Each one yields a record, so nothing is dropped
    // silently.
    void pubMedArticles()
    {
        const QString xml = QStringLiteral(
            "<?xml version=\"1.0\"?>"
            "<PubmedArticleSet>"
            "<PubmedArticle><MedlineCitation><Article>"
            "<Journal><Title>Brain</Title><JournalIssue><Volume>12</Volume><Issue>3</Issue>"
            "<PubDate><Year>2001</Year><Month>Mar</Month></PubDate></JournalIssue></Journal>"
            "<ArticleTitle>On thinking</ArticleTitle>"
            "<Pagination><MedlinePgn>10-20</MedlinePgn></Pagination>"
            "<Abstract><AbstractText>One</AbstractText><AbstractText>Two</AbstractText></Abstract>"
            "<AuthorList><Author><LastName>Smith</LastName></Author>"
            "<Author><LastName>Doe</LastName><ForeName>Jane</ForeName><Initials>J</Initials></Author>"
            "<Author><CollectiveName>Group</CollectiveName></Author></AuthorList>"
            "</Article></MedlineCitation></PubmedArticle>"
            "<PubmedBookArticle><BookDocument/></PubmedBookArticle>"
            "<pubmedarticle><MedlineCitation/></pubmedarticle>"
            "</PubmedArticleSet>");
        QVERIFY(isPubMedXMLText(xml));
        const QList<BibRefStruct> records = readPubMedXMLText(xml);
        QCOMPARE(records.size(), 3);
        const BibRefStruct &article = records.at(0);
        QCOMPARE(article.refType(), 1);
        // Journal, volume, issue and date are put together into one text, including the blanks
        // inside the brackets. Year and month are stored in their own fields as well.
        QCOMPARE(text(article, kRfJournal), QStringLiteral("Brain Vol. 12 Issue No. 3 ( Mar 2001 )"));
        QCOMPARE(text(article, kRfYear), QStringLiteral("2001"));
        QCOMPARE(text(article, kRfMonth), QStringLiteral("Mar"));
        QCOMPARE(text(article, kRfTitle), QStringLiteral("On thinking"));
        QCOMPARE(text(article, kRfPages), QStringLiteral("10-20"));
        // The parts of the abstract are joined by a blank.
        QCOMPARE(text(article, kRfNote), QStringLiteral("One Two"));
        // A person is written as last name, comma, forename. Without a forename the comma and
        // blank remain, as in the first entry, while a group's name stands alone. Authors are
        // separated by a semicolon without a blank, unlike in the EndNote reader.
        QCOMPARE(text(article, kRfAuthor), QStringLiteral("Smith, ;Doe, Jane;Group"));
        // The entry's element alone makes it a book, even though no field could be filled.
        QCOMPARE(records.at(1).refType(), 2);
        QVERIFY(records.at(1).fieldIds().isEmpty());
        // An entry without the path to its article stays an empty misc record.
        QCOMPARE(records.at(2).refType(), 8);
        QVERIFY(records.at(2).fieldIds().isEmpty());
    }

    // The fixture holds an article, a chapter of a book and a whole book, and the last two differ
    // in which title and which people become the record's own.
    void pubMedBooksAndArticles()
    {
        const QList<BibRefStruct> records = readPubMedXMLText(QString::fromUtf8(ReferenceFileFixtures::kPubMed));
        QCOMPARE(records.size(), 3);

        const BibRefStruct &article = records.at(0);
        QCOMPARE(article.refType(), 1);
        QCOMPARE(text(article, kRfAuthor), QStringLiteral("Okafor, Chidi;Thinking Maps Study Group"));
        // Labelled parts of an abstract keep their label, followed by a colon, in front of the
        // text.
        QCOMPARE(text(article, kRfNote), QStringLiteral("BACKGROUND: Maps help. RESULTS: They helped."));

        const BibRefStruct &chapter = records.at(1);
        QCOMPARE(chapter.refType(), 4);
        // For a chapter the title is the chapter's and the book's goes to the book title field. In
        // the same way the chapter's author and the book's editor are kept apart.
        QCOMPARE(text(chapter, kRfTitle), QStringLiteral("Warp and weft"));
        QCOMPARE(text(chapter, kRfBookTitle), QStringLiteral("Handbook of Weaving"));
        QCOMPARE(text(chapter, kRfAuthor), QStringLiteral("Berg, Anna"));
        QCOMPARE(text(chapter, kRfEditor), QStringLiteral("Lindqvist, Maja"));
        QCOMPARE(text(chapter, kRfPublisher), QStringLiteral("Loom University Press"));
        QCOMPARE(text(chapter, kRfAddress), QStringLiteral("Bergen (NO)"));
        QCOMPARE(text(chapter, kRfYear), QStringLiteral("2020"));
        QCOMPARE(text(chapter, kRfMonth), QStringLiteral("Jun"));
        QCOMPARE(text(chapter, kRfEdition), QStringLiteral("2nd"));
        QCOMPARE(text(chapter, kRfSeries), QStringLiteral("Loom Series"));
        QCOMPARE(text(chapter, kRfStandardNumber), QStringLiteral("9780000000001"));
        QCOMPARE(text(chapter, kRfPages), QStringLiteral("45-60"));
        QCOMPARE(text(chapter, kRfNote), QStringLiteral("Threads cross."));

        // A whole book is titled by the book, and its own authors are the record's.
        const BibRefStruct &book = records.at(2);
        QCOMPARE(book.refType(), 2);
        QCOMPARE(text(book, kRfTitle), QStringLiteral("Patterns of Thought"));
        QCOMPARE(text(book, kRfAuthor), QStringLiteral("Quon, Tam"));
        QCOMPARE(text(book, kRfYear), QStringLiteral("2018"));
        // With no chapter there is nothing to keep apart, so the fields for the containing book
        // and its editor stay unset.
        QVERIFY(!book.hasField(kRfBookTitle));
        QVERIFY(!book.hasField(kRfEditor));
    }

    // Shows which parts of the journal text disappear when their value is missing and which blanks
    // remain.
    void pubMedJournalTexts_data()
    {
        QTest::addColumn<QString>("journal");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bare title") << QStringLiteral("<Title>Brain</Title>") << QStringLiteral("Brain");
        QTest::newRow("empty issue")
            << QStringLiteral("<Title>Brain</Title><JournalIssue/>") << QStringLiteral("Brain");
        // The missing month leaves its separating blank behind, so two blanks stand before the
        // year.
        QTest::newRow("year only")
            << QStringLiteral("<Title>Brain</Title><JournalIssue><PubDate><Year>2001</Year>"
                              "</PubDate></JournalIssue>")
            << QStringLiteral("Brain (  2001 )");
        // The blank after the volume stays even when nothing follows it.
        QTest::newRow("volume only")
            << QStringLiteral("<Title>Brain</Title><JournalIssue><Volume>4</Volume></JournalIssue>")
            << QStringLiteral("Brain Vol. 4 ");
    }
    void pubMedJournalTexts()
    {
        QFETCH(QString, journal);
        QFETCH(QString, expected);
        const QString xml = QStringLiteral("<PubmedArticleSet><PubmedArticle><MedlineCitation>"
                                           "<Article><Journal>%1</Journal></Article>"
                                           "</MedlineCitation></PubmedArticle></PubmedArticleSet>")
                                .arg(journal);
        const QList<BibRefStruct> records = readPubMedXMLText(xml);
        QCOMPARE(records.size(), 1);
        QCOMPARE(text(records.at(0), kRfJournal), expected);
    }

    // The issue's date is cited; the date the article went online only where the issue has none.
    void pubMedIssueDateWins_data()
    {
        QTest::addColumn<QString>("issueDate");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::newRow("issue date, then online date") << "<Year>2001</Year><Month>Mar</Month>" << "2001" << "Mar";
        // A date given as free text is split up: the year is 2001, and of the two months the first
        // one, Nov, is taken.
        QTest::newRow("issue of two months") << "<MedlineDate>2001 Nov-Dec</MedlineDate>" << "2001" << "Nov";
        // Only now does the online date count. It names just a year, so the month stays empty.
        QTest::newRow("issue without a date") << QString() << "2002" << "";
    }
    void pubMedIssueDateWins()
    {
        QFETCH(QString, issueDate);
        QFETCH(QString, year);
        QFETCH(QString, month);
        const QString xml = QStringLiteral(
            "<PubmedArticleSet><PubmedArticle><MedlineCitation><Article>"
            "<Journal><Title>T</Title><JournalIssue><PubDate>%1</PubDate></JournalIssue></Journal>"
            "<ArticleDate><Year>2002</Year></ArticleDate>"
            "</Article></MedlineCitation></PubmedArticle></PubmedArticleSet>").arg(issueDate);
        // value(0) gives an empty record if nothing was read, so a failure shows up in the
        // comparisons below and not as an access beyond the list.
        const BibRefStruct record = readPubMedXMLText(xml).value(0);
        QCOMPARE(text(record, kRfYear), year);
        QCOMPARE(text(record, kRfMonth), month);
    }

    // The name may be in any case, but it has to be the root element, whereas the EndNote test
    // finds its element at any depth.
    void pubMedTexts_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<bool>("isPubMed");
        QTest::newRow("lower case") << QStringLiteral("<pubmedarticleset/>") << true;
        QTest::newRow("not top level") << QStringLiteral("<a><PubmedArticleSet/></a>") << false;
        QTest::newRow("not xml") << QStringLiteral("<PubmedArticleSet>") << false;
    }
    void pubMedTexts()
    {
        QFETCH(QString, xml);
        QFETCH(bool, isPubMed);
        QCOMPARE(isPubMedXMLText(xml), isPubMed);
    }

    // Each row damages a text at a known place. The years list the records that were complete
    // before it, and the line says where the damage has to be reported.
    void damagedXmlGivesTheRecordsBeforeTheDamage_data()
    {
        using namespace ReferenceFileFixtures;
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QStringList>("years");
        QTest::addColumn<int>("line");
        int line = 0;
        // The cut falls inside the third record, so the first two are kept and the open one is
        // dropped.
        QString xml = rfCut(kEndNote, "Annual report", &line);
        QTest::newRow("endnote cut short") << int(RfEndNote) << xml << QStringList{"2019", "2018"} << line;
        // The misspelled closing tag is in the second record, which is lost along with everything
        // after it.
        xml = rfReplaced(kEndNote, "</publisher>", "</publishr>", &line);
        QTest::newRow("endnote tag mismatch") << int(RfEndNote) << xml << QStringList{"2019"} << line;
        // A bare ampersand is not allowed in XML. It stands in the first record, so no record is
        // left.
        xml = rfReplaced(kEndNote, "101-117", "101 & 117", &line);
        QTest::newRow("endnote damaged first record") << int(RfEndNote) << xml << QStringList() << line;
        xml = QStringLiteral("<xml><records><record><year>2019</year></record><record>")
              + QStringLiteral("<a>").repeated(5000) + QStringLiteral("</a>").repeated(5000)
              + QStringLiteral("</record></records></xml>");
        QTest::newRow("endnote nested too deeply") << int(RfEndNote) << xml << QStringList{"2019"} << 1;
        xml = rfCut(kPubMed, "Patterns of Thought", &line);
        QTest::newRow("pubmed cut short") << int(RfPubMed) << xml << QStringList{"2019", "2020"} << line;
        // The added bracket turns the word into an opening tag inside the first entry.
        xml = rfReplaced(kPubMed, "Weaving ideas", "Weaving <ideas", &line);
        QTest::newRow("pubmed damaged first entry") << int(RfPubMed) << xml << QStringList() << line;
        xml = rfCut(kSources, "Threads of thought", &line);
        QTest::newRow("sources cut short") << int(RfSources) << xml << QStringList{"2019"} << line;
        // The sources are complete, and the stray element comes after the root has closed. All
        // four records therefore survive although the text counts as damaged.
        xml = QString::fromUtf8(kSources) + QStringLiteral("<b:Source>");
        QTest::newRow("sources content after the end")
            << int(RfSources) << xml << QStringList{"2019", "2021", "2005", "2017"} << rfLineAt(xml, xml.size());
    }
    // Runs the chosen reader and both modes of its test function on the same damaged text.
    void damagedXmlGivesTheRecordsBeforeTheDamage()
    {
        QFETCH(int, format);
        QFETCH(QString, xml);
        QFETCH(QStringList, years);
        QFETCH(int, line);
        XmlDamage damage;
        QList<BibRefStruct> records;
        // Both start with the opposite of the expected result, so a branch that failed to set them
        // would not pass.
        bool strict = true;
        bool lenient = false;
        switch (format) {
        case RfEndNote:
            records = readEndNoteXMLText(xml, &damage);
            strict = isEndNoteXMLText(xml);
            lenient = isEndNoteXMLText(xml, true);
            break;
        case RfPubMed:
            records = readPubMedXMLText(xml, &damage);
            strict = isPubMedXMLText(xml);
            lenient = isPubMedXMLText(xml, true);
            break;
        // Stands for RfSources, the only other format in the table.
        default:
            records = readMSXmlBibliographyText(xml, &damage);
            strict = isMSXmlBibliographyText(xml);
            lenient = isMSXmlBibliographyText(xml, true);
            break;
        }
        QStringList read;
        // The records are identified by their years, which is enough to see which ones were kept
        // and in what order.
        for (const BibRefStruct &record : records)
            read.append(text(record, kRfYear));
        QCOMPARE(read, years);
        QVERIFY(damage.isDamaged());
        QCOMPARE(damage.line, line);
        QVERIFY(damage.column > 0);
        // The reason must be a finished sentence, closed by a full stop.
        QVERIFY(damage.reason.endsWith(QLatin1Char('.')));
        // Drops and pastes take whole texts only; a file is still offered to its importer.
        QVERIFY(!strict);
        QVERIFY(lenient);
    }

    void wholeXmlHasNoDamage_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::newRow("endnote") << QString::fromUtf8(ReferenceFileFixtures::kEndNote);
        QTest::newRow("pubmed") << QString::fromUtf8(ReferenceFileFixtures::kPubMed);
        QTest::newRow("sources") << QString::fromUtf8(ReferenceFileFixtures::kSources);
        // Nothing at all and white space alone are no well-formed XML, yet they must not be
        // reported as damage.
        QTest::newRow("empty") << QString();
        QTest::newRow("white space") << QStringLiteral(" \n\t\n");
    }
    // Every text goes through all three readers, including those of the other formats: a format
    // that does not match is not damage either.
    void wholeXmlHasNoDamage()
    {
        QFETCH(QString, xml);
        XmlDamage damage;
        readEndNoteXMLText(xml, &damage);
        QVERIFY(!damage.isDamaged());
        readPubMedXMLText(xml, &damage);
        QVERIFY(!damage.isDamaged());
        readMSXmlBibliographyText(xml, &damage);
        QVERIFY(!damage.isDamaged());
    }

    // One long text mixes line endings, indented lines, RIS tags and Refer tags, repeated tags and
    // tags that are not kept. The expected values show which line belongs to which record.
    void risRecords()
    {
        const QString ris = QStringLiteral(
            "UR  - http://before.example/\r\n"
            "TY  - JOUR\r\n"
            "AU  - Berg, A.\n"
            "A1  - Quon, T.\n"
            "  AU  -   Vale,   E.  \n"
            "T1  - Main\n"
            "ST  - Short\n"
            "AB  - Abstract\n"
            "N1  - (Note one)\n"
            "T3  - Series\n"
            "PY  - 1998\n"
            "PY  - 1999\n"
            "SP  - 10\n"
            "EP  - 20\n"
            "KW  - ignored\n"
            "XX  - unknown tag\n"
            "ER  - \n"
            "VL  - 7\n"
            "\n"
            "%0 Journal Article\n"
            "%A Doe, J.\n"
            "%T Refer title\n"
            "%U http://x.example/a b\n"
            "EP  - 44\n"
            "Y2  - Mon Jan 2 2023\n"
            "%~\n"
            "TY  - CHAP\n"
            "TY  - ZZZZ\n"
            "TY  - edbook\n");
        QVERIFY(isRISText(ris));
        const QList<BibRefStruct> records = readRISText(ris);
        // A record begins at a TY line or at %0, so the three TY lines in a row at the end give
        // one record each.
        QCOMPARE(records.size(), 5);
        const BibRefStruct &first = records.at(0);
        QCOMPARE(first.refType(), 1);
        // The address stands before any TY line and still goes to the first record.
        QCOMPARE(first.field(kRfUrl).toUrl(), QUrl(QStringLiteral("http://before.example/")));
        // The two author tags fill the same field, in file order. The indented line counts as
        // well, with its inner blanks reduced to one.
        QCOMPARE(text(first, kRfAuthor), QStringLiteral("Berg, A.;Quon, T.;Vale, E."));
        QCOMPARE(text(first, kRfTitle), QStringLiteral("Main"));
        QCOMPARE(text(first, kRfShortTitle), QStringLiteral("Short"));
        // Abstract, note and series all land in the note, in the order of their lines.
        QCOMPARE(text(first, kRfNote), QStringLiteral("Abstract;(Note one);Series"));
        // PY occurs twice, and the later value replaces the earlier one.
        QCOMPARE(text(first, kRfYear), QStringLiteral("1999"));
        // Start and end page come from separate lines and are joined by a hyphen.
        QCOMPARE(text(first, kRfPages), QStringLiteral("10-20"));
        // The volume follows the ER line but still counts: the record stays open until the next
        // one begins.
        QCOMPARE(text(first, kRfVolume), QStringLiteral("7"));

        const BibRefStruct &second = records.at(1);
        QCOMPARE(second.refType(), 1);
        QCOMPARE(text(second, kRfAuthor), QStringLiteral("Doe, J."));
        QCOMPARE(text(second, kRfTitle), QStringLiteral("Refer title"));
        // The address contains a blank, so only its host is compared and not the exact spelling of
        // the rest.
        QCOMPARE(second.field(kRfUrl).toUrl().host(), QStringLiteral("x.example"));
        // With an end page alone the field holds just that number, without a hyphen.
        QCOMPARE(text(second, kRfPages), QStringLiteral("44"));
        QCOMPARE(second.field(kRfAccessDate).toDate(), QDate(2023, 1, 2));

        QCOMPARE(records.at(2).refType(), 4);
        // ZZZZ is no known type and falls back to 8, whereas edbook on the next line is recognised
        // in lower case.
        QCOMPARE(records.at(3).refType(), 8);
        QCOMPARE(records.at(4).refType(), 2);
    }

    // A title always wins over a short title, whichever comes first; the short title stands in
    // only where no title has any text.
    void risTitles_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shortTitle");
        QTest::newRow("title then short title")
            << QStringLiteral("TI  - Weaving ideas: a study\nST  - Weaving ideas") << QStringLiteral("Weaving ideas: a study")
            << QStringLiteral("Weaving ideas");
        QTest::newRow("short title first")
            << QStringLiteral("ST  - Weaving ideas\nT1  - Weaving ideas: a study") << QStringLiteral("Weaving ideas: a study")
            << QStringLiteral("Weaving ideas");
        // Runs of blanks and tabs shrink to one blank, and a carriage return at the end is
        // dropped.
        QTest::newRow("inner spacing")
            << QStringLiteral("TI  - Weaving \t  ideas:\t\ta   study \r\nST  -  Weaving   ideas\r")
            << QStringLiteral("Weaving ideas: a study") << QStringLiteral("Weaving ideas");
        QTest::newRow("refer title and short title")
            << QStringLiteral("%T Weaving  ideas\nST  - Weaving") << QStringLiteral("Weaving ideas")
            << QStringLiteral("Weaving");
        // Some reference managers export a non-English record with its short title alone.
        QTest::newRow("short title only")
            << QStringLiteral("ST  - Weaving ideas\nAU  - Tanaka, Yuki") << QStringLiteral("Weaving ideas")
            << QStringLiteral("Weaving ideas");
        // The TI line is there but holds nothing, so it counts as no title at all.
        QTest::newRow("empty title, then short title")
            << QStringLiteral("TI  - \nST  - Weaving ideas") << QStringLiteral("Weaving ideas")
            << QStringLiteral("Weaving ideas");
    }
    void risTitles()
    {
        QFETCH(QString, lines);
        QFETCH(QString, title);
        QFETCH(QString, shortTitle);
        const QList<BibRefStruct> records = readRISText(QStringLiteral("TY  - JOUR\n%1\nER  - \n").arg(lines));
        QCOMPARE(records.size(), 1);
        QCOMPARE(text(records.at(0), kRfTitle), title);
        QCOMPARE(text(records.at(0), kRfShortTitle), shortTitle);
    }

    // Exporters wrap long values onto further lines without a tag; those lines continue the
    // value of the line before, while a line with a tag the reader does not keep takes its
    // continuations with it.
    // Dates name their year first ("1990//", "2004/05/01/spring"): the year field holds the year.
    void risYears_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("year");
        // The second line repeats the year with empty month and day. Only the year may be stored,
        // not the slashes.
        QTest::newRow("year and date as bibutils writes them") << "PY  - 1990\nDA  - 1990//" << "1990";
        QTest::newRow("full date") << "DA  - 2004/05/01/spring" << "2004";
        QTest::newRow("year alone") << "PY  - 2011" << "2011";
    }
    void risYears()
    {
        QFETCH(QString, lines);
        QFETCH(QString, year);
        const QList<BibRefStruct> records =
            readRISText(QStringLiteral("TY  - JOUR\nAU  - Okafor, Chidi\n%1\nER  - \n").arg(lines));
        QCOMPARE(records.size(), 1);
        QCOMPARE(text(records.at(0), kRfYear), year);
        // The tag takes four letters of the author's name and the last two digits of the year, so
        // 2004 gives Okaf04. A year field holding a whole date would spoil it.
        QCOMPARE(records.at(0).shortTag(), QStringLiteral("Okaf") + year.right(2));
    }

    void risShortTitleStaysWithItsRecord()
    {
        // Each record falls back on its own short title, never on the one of the record before.
        const QList<BibRefStruct> records = readRISText(QStringLiteral(
            "TY  - JOUR\nST  - First\nER  - \nTY  - BOOK\nTI  - Second in full\nER  - \nTY  - JOUR\nAU  - Tanaka, Yuki\n"));
        QCOMPARE(records.size(), 3);
        QCOMPARE(text(records.at(0), kRfTitle), QStringLiteral("First"));
        QCOMPARE(text(records.at(1), kRfTitle), QStringLiteral("Second in full"));
        QVERIFY(!records.at(1).hasField(kRfShortTitle));
        // The third record has neither kind of title. Anything found here would have been carried
        // over from an earlier record.
        QVERIFY(!records.at(2).hasField(kRfTitle));
    }

    // The XML readers that have both fields: a record with the short title alone is known by it.
    void xmlShortTitleStandsInForTheTitle_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shortTitle");

        // Each template takes the title elements of a row in its placeholder and is otherwise a
        // minimal record of its format.
        const QString endNote = QStringLiteral(
            "<xml><records><record><ref-type name=\"Journal Article\">17</ref-type><titles>%1</titles>"
            "</record></records></xml>");
        const QString sources = QStringLiteral(
            "<b:Sources xmlns:b=\"http://schemas.openxmlformats.org/officeDocument/2006/bibliography\">"
            "<b:Source><b:SourceType>Book</b:SourceType>%1</b:Source></b:Sources>");
        QTest::newRow("endnote, short title only")
            << int(RfEndNote) << endNote.arg(QStringLiteral("<short-title><style face=\"normal\">Weaving ideas</style></short-title>"))
            << QStringLiteral("Weaving ideas") << QStringLiteral("Weaving ideas");
        // A title holding only a blank counts as missing, so the short title is used.
        QTest::newRow("endnote, empty title")
            << int(RfEndNote) << endNote.arg(QStringLiteral("<title><style face=\"normal\"> </style></title>"
                                                            "<short-title>Weaving ideas</short-title>"))
            << QStringLiteral("Weaving ideas") << QStringLiteral("Weaving ideas");
        // The short title comes first in the file but must not keep the place of the full title
        // that follows.
        QTest::newRow("endnote, both")
            << int(RfEndNote) << endNote.arg(QStringLiteral("<short-title>Weaving</short-title><title>Weaving ideas: a study</title>"))
            << QStringLiteral("Weaving ideas: a study") << QStringLiteral("Weaving");
        QTest::newRow("sources, short title only")
            << int(RfSources) << sources.arg(QStringLiteral("<b:ShortTitle>Weaving ideas</b:ShortTitle>"))
            << QStringLiteral("Weaving ideas") << QStringLiteral("Weaving ideas");
        QTest::newRow("sources, blank title")
            << int(RfSources) << sources.arg(QStringLiteral("<b:Title> </b:Title><b:ShortTitle>Weaving ideas</b:ShortTitle>"))
            << QStringLiteral("Weaving ideas") << QStringLiteral("Weaving ideas");
        QTest::newRow("sources, both")
            << int(RfSources) << sources.arg(QStringLiteral("<b:ShortTitle>Weaving</b:ShortTitle><b:Title>Weaving ideas: a study</b:Title>"))
            << QStringLiteral("Weaving ideas: a study") << QStringLiteral("Weaving");
    }
    void xmlShortTitleStandsInForTheTitle()
    {
        QFETCH(int, format);
        QFETCH(QString, xml);
        QFETCH(QString, title);
        QFETCH(QString, shortTitle);
        // The table uses just two formats, so whatever is not EndNote goes to the sources reader.
        const QList<BibRefStruct> records =
            format == RfEndNote ? readEndNoteXMLText(xml) : readMSXmlBibliographyText(xml);
        QCOMPARE(records.size(), 1);
        QCOMPARE(text(records.at(0), kRfTitle), title);
        QCOMPARE(text(records.at(0), kRfShortTitle), shortTitle);
    }

    // The rows' lines follow a T1 line with the value Main. The expected text therefore contains
    // title=Main unless a row continues the title itself.
    void risWrappedValues_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("fields");
        QTest::newRow("abstract over three lines")
            << QStringLiteral("AB  - First part of\nthe abstract goes on\n   and ends here.")
            << QStringLiteral("note=First part of the abstract goes on and ends here.|title=Main");
        // The first line has no tag, so it extends the T1 line just above it.
        QTest::newRow("title, spacing normalised")
            << QStringLiteral("  of \t thinking\r") << QStringLiteral("title=Main of thinking");
        // Only the last author grows; the one before it is already complete.
        QTest::newRow("appending field extends its last value")
            << QStringLiteral("AU  - Berg, A.\nAU  - Quon,\nT.") << QStringLiteral("author=Berg, A.;Quon, T.|title=Main");
        QTest::newRow("replacing field")
            << QStringLiteral("PB  - Loom University\nPress") << QStringLiteral("publisher=Loom University Press|title=Main");
        QTest::newRow("empty line inside a value")
            << QStringLiteral("AB  - One\n\nTwo") << QStringLiteral("note=One Two|title=Main");
        // The line begins with DA, which is a tag, but no separator follows. It is therefore read
        // as text.
        QTest::newRow("line beginning like a tag")
            << QStringLiteral("AB  - Aims.\nDATA SOURCES: three registers.")
            << QStringLiteral("note=Aims. DATA SOURCES: three registers.|title=Main");
        // Parts of an address are joined without a blank, as one would break the address.
        QTest::newRow("address broken inside")
            << QStringLiteral("UR  - http://example.org/a-long-\npath")
            << QStringLiteral("title=Main|url=http://example.org/a-long-path");
        // A line that is itself a full address is not glued to the one before. The first stays the
        // URL, and the second moves to the note.
        QTest::newRow("address on a line of its own")
            << QStringLiteral("UR  - http://example.org/a\nhttps://example.org/b.pdf")
            << QStringLiteral("note=https://example.org/b.pdf|title=Main|url=http://example.org/a");
        QTest::newRow("journal over two lines") << QStringLiteral("JO  - Journal of Applied\nEcology")
                                                << QStringLiteral("journal=Journal of Applied Ecology|title=Main");
        // The issue number comes from IS, while the M1 text and its continuation go to the note.
        QTest::newRow("miscellaneous over two lines beside the issue")
            << QStringLiteral("IS  - 1\nM1  - Southern Swedish\nForest Centre")
            << QStringLiteral("note=Southern Swedish Forest Centre|number=1|title=Main");
        // A date cannot be extended, so the following line is dropped and the parsed date stays.
        QTest::newRow("date keeps its value")
            << QStringLiteral("Y2  - Mon Jan 2 2023\nlater") << QStringLiteral("title=Main|accessdate=2023-01-02");
        QTest::newRow("refer style") << QStringLiteral("%X First\nsecond") << QStringLiteral("note=First second|title=Main");
        // KW is a known tag but is not stored, so the line after it must not end up in the field
        // filled before, here the title.
        QTest::newRow("after a tag that keeps nothing")
            << QStringLiteral("KW  - weaving\nmaps") << QStringLiteral("title=Main");
        QTest::newRow("after an unknown tag") << QStringLiteral("XX  - unknown\nmore") << QStringLiteral("title=Main");
        // An ER line ends the value as well: the footer is lost and does not extend the title.
        QTest::newRow("after the end line") << QStringLiteral("ER  - \nfooter") << QStringLiteral("title=Main");
    }
    void risWrappedValues()
    {
        QFETCH(QString, lines);
        QFETCH(QString, fields);
        const QList<BibRefStruct> records = readRISText(QStringLiteral("TY  - JOUR\nT1  - Main\n%1\nER  - \n").arg(lines));
        QCOMPARE(records.size(), 1);
        QCOMPARE(ReferenceFileFixtures::recordFields(records.at(0)), fields);
    }

    // A text needs an opening line and then either an end line or at least two further tagged
    // lines. The second row has only one and is refused.
    void risTest_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isRis");
        QTest::newRow("open and end only") << QStringLiteral("TY  - JOUR\nER  -") << true;
        QTest::newRow("open and one more") << QStringLiteral("TY  - JOUR\nAU  - A") << false;
        QTest::newRow("open and two more") << QStringLiteral("TY  - JOUR\nAU  - A\nKW  - k") << true;
        // Tags count only in capitals, even though type names may be in lower case.
        QTest::newRow("lower-case tags") << QStringLiteral("ty  - JOUR\nau  - A\nkw  - k\ner  -") << false;
        QTest::newRow("no opening line") << QStringLiteral("AU  - A\nT1  - B\nPY  - 1\nER  -") << false;
        QTest::newRow("refer style") << QStringLiteral("%0 Book\n%~") << true;
        // The sentences begin with the letters of TY and ER, but neither their case nor what
        // follows fits a tag.
        QTest::newRow("prose") << QStringLiteral("Typically, we write prose.\nEradicate it.") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void risTest()
    {
        QFETCH(QString, text);
        QFETCH(bool, isRis);
        QCOMPARE(isRISText(text), isRis);
        // The reader follows the test: a refused text gives no records, and an accepted one gives
        // at least one.
        QCOMPARE(readRISText(text).isEmpty(), !isRis);
    }

    void risHelpers()
    {
        // A line too short to hold a tag gives an empty tag, and a tag with nothing behind it an
        // empty value.
        QCOMPARE(risLineTag(QStringLiteral("T")), QString());
        QCOMPARE(risLineValue(QStringLiteral("TY")), QString());
        // Only the separator goes: a value keeps the quotation marks it begins with.
        QCOMPARE(risLineValue(QStringLiteral("TY - \"Quoted\"")), QStringLiteral("\"Quoted\""));
        // One hyphen is removed as the separator; the second belongs to the value and has to stay.
        QCOMPARE(risLineValue(QStringLiteral("TI - -omics")), QStringLiteral("-omics"));
        QCOMPARE(risLineValue(QStringLiteral("%T (Re)thinking")), QStringLiteral("(Re)thinking"));
        QCOMPARE(risTagField(QStringLiteral("%@")), 10);
        // 0 means that the tag has no field. KW gets it although it is a real tag, and ty because
        // capitals are required.
        QCOMPARE(risTagField(QStringLiteral("KW")), 0);
        QCOMPARE(risTagField(QStringLiteral("ty")), 0);
        // The whole line is passed here, whereas risTagField() takes the bare tag.
        QVERIFY(isKnownRISTag(QStringLiteral("C5 - x")));
        QVERIFY(!isKnownRISTag(QStringLiteral("ty - JOUR")));
        QCOMPARE(risRefTypeFromName(QStringLiteral("Journal Article")), 1);
        QCOMPARE(risRefTypeFromName(QStringLiteral("thesis/dissertation")), 9);
    }

    // The text without padding would be accepted, as a row of risTest_data() shows, so only its
    // length can be the reason for the refusal.
    void oversizedTextIsNotRis()
    {
        QString ris = QStringLiteral("TY  - JOUR\nER  -\n");
        // Fills up to exactly 10000001 characters, whatever the length of the opening part.
        ris += QString(10000001 - ris.size(), QLatin1Char(' '));
        QVERIFY(!isRISText(ris));
        QVERIFY(readRISText(ris).isEmpty());
    }
};

TW_TEST_GUILESS_MAIN(tst_ReferenceFormats)
#include "tst_referenceformats.moc"
