/*
 * Turns single cited works into text and compares them, checking author lists, year suffixes,
 * macro expansion and sort order against exact strings. Each test sets up a local BibStyle, hands
 * its address to citedWork() and reads the record's text back. The style decides limits, joining
 * words and name forms, while the mode number passed with the call selects the variant: the rows
 * use 1 for running text, 2 for brackets and 3 for the list. Output is escaped for HTML, so
 * expected strings contain entities.
 */
#include "document/ideas/BibRefStructTemp.h"
#include "document/styles/BibStyle.h"
#include "references/model/BibFieldIds.h"
#include "references/model/BibUtils.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

using Orvan::Document::BibRefStructTemp;
using Orvan::Document::BibStyle;
namespace Ids = Orvan::BibRefLib::BibFieldIds;

namespace {
// Builds a book record with only authors and year filled in. The record refers to the style by
// pointer, so the style must outlive it; null is accepted and tested too.
BibRefStructTemp citedWork(BibStyle *style, const QString &authors, const QString &year)
{
    BibRefStructTemp record;
    record.setStyle(style);
    record.setRefType(Orvan::BibRefLib::BibUtils::refTypeFromKey(QStringLiteral("book")));
    record.setField(Ids::Author, authors, true);
    record.setField(Ids::Year, year, true);
    return record;
}

// Semicolons separate people and a comma separates last from first name. Smith is entered first on
// purpose, so that sorted output, which starts with Brown, can be told from the order of entry.
const char FiveAuthors[] = "Smith, John; Brown, Ann; Clark, Bob; Doe, Jane; Evans, Eve";
} // namespace

class tst_CitationRecords : public QObject
{
    Q_OBJECT

private slots:
    void authorLists_data();
    void authorLists();
    void namesAreEscapedAndStyleStringsToo();
    void ambiguousNamesGetMoreOfTheName_data();
    void ambiguousNamesGetMoreOfTheName();
    void suffixLetters_data();
    void suffixLetters();
    void missingYearPrintsTheUnknownYearWithItsSuffix();
    void withoutAStyleEverythingIsEmpty();
    void macrosExpandFieldsAndIndex();
    void ordering_data();
    void ordering();
};

void tst_CitationRecords::authorLists_data()
{
    QTest::addColumn<QString>("authors");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("inText");
    QTest::addColumn<int>("inList");
    QTest::addColumn<QString>("expected");

    // Five authors exceed the limit of 3, so only the first after sorting is named. The two spaces
    // before "et al." are part of the expected text.
    QTest::newRow("five in text over a limit of 3")
        << FiveAuthors << 1 << 3 << 0 << QStringLiteral("Brown  et al.");
    // A limit of 0 means no limit. The in-text limit of 3 is set as well, to show that mode 3 does
    // not use it.
    QTest::newRow("five in the list without a limit")
        << FiveAuthors << 3 << 3 << 0
        << QStringLiteral("Brown, A., Clark, B., Doe, J., Evans, E., Smith, J.");
    QTest::newRow("seven in the list over a limit of 6")
        << QStringLiteral("Smith, John; Brown, Ann; Clark, Bob; Doe, Jane; Evans, Eve; Fox, Al; Gray, Di")
        << 3 << 0 << 6 << QStringLiteral("Brown, A.  et al.");
    QTest::newRow("two inside brackets") << QStringLiteral("Smith, John; Brown, Ann") << 2 << 3 << 0
                                         << QStringLiteral("Brown &amp; Smith");
    // Three authors reach the limit of 3 without exceeding it, so all are printed. Names without a
    // comma are taken as last names.
    QTest::newRow("three in running text")
        << QStringLiteral("Smith; Brown; Clark") << 1 << 3 << 0
        << QStringLiteral("Brown, Clark and Smith");
    // A field holding nothing but spaces counts as having no author.
    QTest::newRow("no author") << QStringLiteral("  ") << 1 << 3 << 0 << QStringLiteral("Unknown");
}

void tst_CitationRecords::authorLists()
{
    QFETCH(QString, authors);
    QFETCH(int, mode);
    QFETCH(int, inText);
    QFETCH(int, inList);
    QFETCH(QString, expected);
    BibStyle style;
    style.setMaxNoAuthorsInText(inText);
    style.setMaxNoAuthorsInList(inList);
    const BibRefStructTemp record = citedWork(&style, authors, QStringLiteral("2000"));
    QCOMPARE(record.authorsText(mode), expected);
}

void tst_CitationRecords::namesAreEscapedAndStyleStringsToo()
{
    BibStyle style;
    // Sorting is switched off so that Smith stays in front of Brown and the expected string
    // follows the order of entry.
    style.setSortAuthorsInRef(false);
    style.setAndAuthorDirectString(QStringLiteral(" <and> "));
    const BibRefStructTemp record =
        citedWork(&style, QStringLiteral("<b>Smith</b>; Brown"), QStringLiteral("2000"));
    QCOMPARE(record.authorsText(1), QStringLiteral("&lt;b&gt;Smith&lt;/b&gt; &lt;and&gt; Brown"));
}

void tst_CitationRecords::ambiguousNamesGetMoreOfTheName_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QStringList>("lastNames");
    QTest::addColumn<QStringList>("lastNameInitials");
    QTest::addColumn<QString>("expected");

    // Form 4 prints the last name alone and adds initials only for names in the first set. John
    // and Jane both become "Smith, J.", as this form goes no further.
    QTest::newRow("form 4, ambiguous") << 4 << QStringList{QStringLiteral("Smith")} << QStringList()
                                       << QStringLiteral("Smith, J., Smith, J.");
    QTest::newRow("form 4, unique") << 4 << QStringList() << QStringList()
                                    << QStringLiteral("Smith, Smith");
    // Form 6 prints initials anyway and moves on to the full first name when last name and
    // initials, run together as "SmithJ.", are in the second set. Jane precedes John because the
    // authors are sorted.
    QTest::newRow("form 6, ambiguous") << 6 << QStringList()
                                       << QStringList{QStringLiteral("SmithJ.")}
                                       << QStringLiteral("Smith, Jane, Smith, John");
    QTest::newRow("form 6, unique") << 6 << QStringList() << QStringList()
                                    << QStringLiteral("Smith, J., Smith, J.");
}

void tst_CitationRecords::ambiguousNamesGetMoreOfTheName()
{
    QFETCH(int, form);
    QFETCH(QStringList, lastNames);
    QFETCH(QStringList, lastNameInitials);
    QFETCH(QString, expected);
    BibStyle style;
    // Mode 3 takes its name form from the list setting, so the form has to be set here for the
    // rows to have an effect.
    style.setAuthorNameInListAlgorithm(form);
    const BibRefStructTemp record =
        citedWork(&style, QStringLiteral("Smith, John; Smith, Jane"), QStringLiteral("2000"));
    const QSet<QString> names(lastNames.begin(), lastNames.end());
    const QSet<QString> initials(lastNameInitials.begin(), lastNameInitials.end());
    QCOMPARE(record.authorsText(3, names, initials), expected);
}

void tst_CitationRecords::suffixLetters_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("letters");
    QTest::newRow("0") << 0 << QStringLiteral("a");
    QTest::newRow("25") << 25 << QStringLiteral("z");
    // The letters work like digits in base 26 with "a" as zero: 26 is 1 x 26 + 0 and gives "ba",
    // not the "aa" known from spreadsheet columns.
    QTest::newRow("26") << 26 << QStringLiteral("ba");
    QTest::newRow("27") << 27 << QStringLiteral("bb");
}

void tst_CitationRecords::suffixLetters()
{
    QFETCH(int, n);
    QFETCH(QString, letters);
    QCOMPARE(BibRefStructTemp::suffixLetters(n), letters);
}

void tst_CitationRecords::missingYearPrintsTheUnknownYearWithItsSuffix()
{
    BibStyle style;
    // A year of "0" is treated as missing and replaced by the style's text for an unknown year,
    // which still takes the suffix letter.
    BibRefStructTemp record = citedWork(&style, QStringLiteral("Smith"), QStringLiteral("0"));
    record.yearSuffix = 0;
    QCOMPARE(record.yearWithSuffixText(), QStringLiteral("[no date]a"));
    record.setField(Ids::Year, QStringLiteral("1999"), true);
    record.yearSuffix = 26;
    QCOMPARE(record.yearWithSuffixText(), QStringLiteral("1999ba"));
    // -1 stands for no suffix; 0 already prints an "a".
    record.yearSuffix = -1;
    QCOMPARE(record.yearWithSuffixText(), QStringLiteral("1999"));
}

void tst_CitationRecords::withoutAStyleEverythingIsEmpty()
{
    // Author and year are filled in, so the empty results below come from the null style and not
    // from missing data.
    const BibRefStructTemp record = citedWork(nullptr, QStringLiteral("Smith"), QStringLiteral("2000"));
    QVERIFY(record.authorsText(1).isEmpty());
    QVERIFY(record.yearWithSuffixText().isEmpty());
    QVERIFY(record.expandMacro(QStringLiteral("%author%"), 1).isEmpty());
    QVERIFY(record.listText().isEmpty());
    QVERIFY(record.listIndexText().isEmpty());
}

void tst_CitationRecords::macrosExpandFieldsAndIndex()
{
    BibStyle style;
    BibRefStructTemp record = citedWork(&style, QStringLiteral("Smith, John"), QStringLiteral("2001"));
    record.setField(Ids::Title, QStringLiteral("Fish & Chips"), true);
    record.index = 4;
    // Text outside the percent signs is kept as written, while field values are escaped. In mode 2
    // the author macro gives just the last name, although the field also holds "John".
    QCOMPARE(record.expandMacro(QStringLiteral("%author% (%year%): %title% [%index%]"), 2),
             QStringLiteral("Smith (2001): Fish &amp; Chips [4]"));
    QCOMPARE(record.listIndexText(), QStringLiteral("[4]"));
    // An empty field takes one following punctuation mark with it.
    QCOMPARE(record.expandMacro(QStringLiteral("%publisher%, %year%"), 2), QStringLiteral("2001"));
}

void tst_CitationRecords::ordering_data()
{
    QTest::addColumn<QString>("authorsA");
    QTest::addColumn<QString>("yearA");
    QTest::addColumn<QString>("authorsB");
    QTest::addColumn<QString>("yearB");
    QTest::addColumn<bool>("aFirst");
    QTest::addColumn<bool>("bFirst");

    QTest::newRow("by author") << "Adams" << "2005" << "Brown" << "1990" << true << false;
    QTest::newRow("by year") << "Adams" << "1999" << "Adams" << "2001" << true << false;
    // Neither record goes first when one author text begins with the other. The years do not
    // settle it, or 1990 would put b in front.
    QTest::newRow("common beginning") << "Smith" << "2000" << "Smithson" << "1990" << false << false;
    QTest::newRow("no author on one side") << "Adams" << "2000" << "" << "2000" << false << false;
}

void tst_CitationRecords::ordering()
{
    QFETCH(QString, authorsA);
    QFETCH(QString, yearA);
    QFETCH(QString, authorsB);
    QFETCH(QString, yearB);
    QFETCH(bool, aFirst);
    QFETCH(bool, bFirst);
    BibStyle style;
    style.setUnknownAuthorString(QString());
    BibRefStructTemp a = citedWork(&style, authorsA, yearA);
    BibRefStructTemp b = citedWork(&style, authorsB, yearB);
    // Mind the direction: x.lessThan(y) is true when y belongs before x. The column aFirst is
    // therefore checked by asking b about a.
    QCOMPARE(b.lessThan(a, 2), aFirst);
    QCOMPARE(a.lessThan(b, 2), bFirst);

    // By index only the numbers count.
    a.index = 2;
    b.index = 1;
    // Index 2 against 1 puts b first whatever the row's authors and years are, and the call on a
    // is the one that answers true.
    QVERIFY(a.lessThan(b, 1));
    QVERIFY(!b.lessThan(a, 1));
    // With an order number of 7 neither the index nor the authors are used, and the answer is
    // false.
    QVERIFY(!a.lessThan(b, 7));
}

TW_TEST_GUILESS_MAIN(tst_CitationRecords)
#include "tst_citationrecords.moc"
