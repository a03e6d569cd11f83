/*
 * Covers the work done on several records at once: joining them into one citation, finding names
 * that need more detail, and sorting and numbering a whole set. formatCitation() prints the index
 * and year suffix it finds in the records, so its tests fill these in by hand.
 * prepareCitationRecords() is what assigns them, along with the style, and it reorders the ids
 * together with the records. Each test builds its own style and records, so nothing carries over.
 */
#include "document/ideas/BibRefStructTemp.h"
#include "document/ideas/CitationTexts.h"
#include "document/styles/BibStyle.h"
#include "references/model/BibFieldIds.h"
#include "references/model/BibUtils.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

using Orvan::Document::AmbiguousNames;
using Orvan::Document::BibRefStructTemp;
using Orvan::Document::BibStyle;
namespace Ids = Orvan::BibRefLib::BibFieldIds;

namespace {
// The style may be null for records that go through prepareCitationRecords(), which sets it. The
// index matters only to tests that print numbers.
BibRefStructTemp citationWork(BibStyle *style, const QString &authors, const QString &year,
                              int index = 0)
{
    BibRefStructTemp record;
    record.setStyle(style);
    record.setRefType(Orvan::BibRefLib::BibUtils::refTypeFromKey(QStringLiteral("book")));
    record.setField(Ids::Author, authors, true);
    record.setField(Ids::Year, year, true);
    record.index = index;
    return record;
}

// Puts author, year and suffix letter into one string per record, so that a single comparison
// covers both order and letters. It is only useful once the records have a style, since the year
// text is empty without one.
QStringList citationAuthorsOf(const QVector<BibRefStructTemp> &records)
{
    QStringList authors;
    for (const BibRefStructTemp &record : records)
        authors.append(record.field(Ids::Author).toString() + ' ' + record.yearWithSuffixText());
    return authors;
}
} // namespace

// The text of one citation, the ambiguous names and the preparation of a tree's records.
class tst_CitationTexts : public QObject
{
    Q_OBJECT

private slots:
    void indexedCitationsJoinWithTheConcatenations_data();
    void indexedCitationsJoinWithTheConcatenations();
    void authorYearCitations_data();
    void authorYearCitations();
    void noStyleNoText();
    void ambiguousNames_data();
    void ambiguousNames();
    void preparationSortsNumbersAndLetters();
    void citationOrderIsKeptWhenAsked();
};

void tst_CitationTexts::indexedCitationsJoinWithTheConcatenations_data()
{
    QTest::addColumn<QVector<int>>("numbers");
    QTest::addColumn<QString>("expected");
    // A semicolon separates the entries except before the last, where "and" takes its place. The
    // numbers printed are the records' own indexes, not their positions, as the next row shows
    // with 2 and 5.
    QTest::newRow("three") << QVector<int>{1, 2, 3} << "[1]; [2] and [3]";
    QTest::newRow("two") << QVector<int>{2, 5} << "[2] and [5]";
    QTest::newRow("one") << QVector<int>{7} << "[7]";
}

void tst_CitationTexts::indexedCitationsJoinWithTheConcatenations()
{
    QFETCH(QVector<int>, numbers);
    QFETCH(QString, expected);
    // A default style cites by number. The author and year form has to be asked for with
    // setRefStyle(2), as the tests further down do.
    BibStyle style;
    QVector<BibRefStructTemp> records;
    for (int number : numbers)
        records.append(citationWork(&style, "Smith, John", "2000", number));
    QCOMPARE(Orvan::Document::formatCitation(&style, records, 2, AmbiguousNames()), expected);
}

void tst_CitationTexts::authorYearCitations_data()
{
    QTest::addColumn<QStringList>("works");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("expected");
    // Each work is written as author, year and an optional suffix number, separated by bars. Mode
    // 2 puts a comma before the year; mode 1 puts the year in brackets.
    QTest::newRow("two authors, indirect")
        << QStringList{"Smith, John|2000", "Jones, Ann|2001"} << 2 << "Smith, 2000 and Jones, 2001";
    QTest::newRow("two authors, direct")
        << QStringList{"Smith, John|2000", "Jones, Ann|2001"} << 1 << "Smith (2000) and Jones (2001)";
    // Consecutive works of one author name the author once. Suffixes 0 and 1 share the year 2000,
    // so the second adds only its letter, while 2001 opens a new bracket.
    QTest::newRow("same author, years and suffixes")
        << QStringList{"Smith, John|2000|0", "Smith, John|2000|1", "Smith, John|2001"} << 1
        << "Smith (2000a; b), (2001)";
    QTest::newRow("three authors")
        << QStringList{"Adams, A|1990", "Brown, B|1991", "Clark, C|1992"} << 2
        << "Adams, 1990; Brown, 1991 and Clark, 1992";
}

void tst_CitationTexts::authorYearCitations()
{
    QFETCH(QStringList, works);
    QFETCH(int, mode);
    QFETCH(QString, expected);
    BibStyle style;
    style.setRefStyle(2);
    style.setAuthorNameAlgorithm(0);
    QVector<BibRefStructTemp> records;
    for (const QString &work : works) {
        const QStringList parts = work.split('|');
        records.append(citationWork(&style, parts.at(0), parts.at(1)));
        // Without a third part the suffix stays as a new record has it, and no letter is printed.
        if (parts.size() > 2)
            records.last().yearSuffix = parts.at(2).toInt();
    }
    QCOMPARE(Orvan::Document::formatCitation(&style, records, mode, AmbiguousNames()), expected);
}

void tst_CitationTexts::noStyleNoText()
{
    QVERIFY(Orvan::Document::formatCitation(nullptr, {BibRefStructTemp()}, 1, AmbiguousNames())
                .isEmpty());
}

void tst_CitationTexts::ambiguousNames_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QStringList>("authors");
    QTest::addColumn<int>("lastNames");
    QTest::addColumn<int>("lastNameInitials");
    // John and Karl have different initials, so adding them tells the two apart and "Smith" is
    // reported. The same full name twice is one person and reports nothing.
    QTest::newRow("form 4, different initials")
        << 4 << QStringList{"Smith, John", "Smith, Karl"} << 1 << 0;
    QTest::newRow("form 4, the same person twice")
        << 4 << QStringList{"Smith, John", "Smith, John"} << 0 << 0;
    // Form 6 shows initials already, so only the pair of last name and initials can be ambiguous:
    // "J." fits both John and Jane.
    QTest::newRow("form 6, same initials, other first names")
        << 6 << QStringList{"Smith, John", "Smith, Jane"} << 0 << 1;
    QTest::newRow("form 6, one person") << 6 << QStringList{"Smith, John", "Smith, John"} << 0 << 0;
    // Form 5 reports both the last name and its pairing with the initials for the same two people.
    QTest::newRow("form 5, other first names")
        << 5 << QStringList{"Smith, John", "Smith, Jane"} << 1 << 1;
}

void tst_CitationTexts::ambiguousNames()
{
    QFETCH(int, form);
    QFETCH(QStringList, authors);
    QFETCH(int, lastNames);
    QFETCH(int, lastNameInitials);
    BibStyle style;
    QVector<BibRefStructTemp> records;
    for (const QString &author : authors)
        records.append(citationWork(&style, author, "2000"));
    const AmbiguousNames sets = Orvan::Document::collectAmbiguousNames(records, form);
    QCOMPARE(sets.lastNames.size(), lastNames);
    // Rows that expect an empty set have no name to look up.
    if (lastNames)
        QVERIFY(sets.lastNames.contains("Smith"));
    QCOMPARE(sets.lastNameInitials.size(), lastNameInitials);
}

void tst_CitationTexts::preparationSortsNumbersAndLetters()
{
    BibStyle style;
    style.setRefStyle(2);
    style.setSortOrder(2);
    // The input is out of order on purpose: sorting by author, then year, moves entry 2 to the
    // front and entry 0 to the end. The three equal works of 2001 become a, b and c, while Adams
    // 1999 and Brown 2001 are unique and get no letter.
    QVector<BibRefStructTemp> records{
        citationWork(nullptr, "Brown, Bob", "2001"), citationWork(nullptr, "Adams, Ann", "2001"),
        citationWork(nullptr, "Adams, Ann", "1999"), citationWork(nullptr, "Adams, Ann", "2001"),
        citationWork(nullptr, "Adams, Ann", "2001")};
    QVector<QUuid> ids;
    for (int i = 0; i < records.size(); ++i)
        ids.append(QUuid::createUuid());
    // The call changes ids in place, so this copy is needed to see which id moved where.
    const QVector<QUuid> before = ids;
    Orvan::Document::prepareCitationRecords(&style, records, ids);
    QCOMPARE(citationAuthorsOf(records),
             (QStringList{"Adams, Ann 1999", "Adams, Ann 2001a", "Adams, Ann 2001b",
                          "Adams, Ann 2001c", "Brown, Bob 2001"}));
    // The ids must follow their records. Only the two ends are checked, as the three works between
    // them are alike.
    QCOMPARE(ids.first(), before.at(2));
    QCOMPARE(ids.last(), before.at(0));
    for (int i = 0; i < records.size(); ++i) {
        QCOMPARE(records.at(i).index, i + 1);
        QCOMPARE(records.at(i).style, &style);
    }
}

void tst_CitationTexts::citationOrderIsKeptWhenAsked()
{
    BibStyle style;
    // Sort order 1 keeps the order of citation. Brown is put before Adams so that any sorting by
    // author would show up as swapped ids.
    style.setSortOrder(1);
    QVector<BibRefStructTemp> records{citationWork(nullptr, "Brown, Bob", "2001"),
                                      citationWork(nullptr, "Adams, Ann", "1999")};
    QVector<QUuid> ids{QUuid::createUuid(), QUuid::createUuid()};
    const QVector<QUuid> before = ids;
    Orvan::Document::prepareCitationRecords(&style, records, ids);
    QCOMPARE(ids, before);
    QCOMPARE(records.at(0).index, 1);
    // The indexed style gives no year letters.
    QCOMPARE(records.at(1).yearSuffix, -1);
}

TW_TEST_GUILESS_MAIN(tst_CitationTexts)
#include "tst_citationtexts.moc"
