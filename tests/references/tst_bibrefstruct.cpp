/*
 * Checks the bibliography record class: storing and converting fields, comparing records, deriving
 * short tags and display titles, and filling a record from a web page. Most tests are table
 * driven: a slot ending in _data supplies rows, and the slot of the same name runs once per row.
 * The records come mostly from one helper that turns "key=value" strings into fields, so a row
 * reads like the data it stands for. The tests share no state, since each builds its own records.
 */
#include "references/model/BibRefStruct.h"
#include "references/model/BibRefText.h"
#include "tests/support/TestRegistry.h"

#include <QUuid>
#include <QTest>

using Orvan::BibRefLib::BibRefStruct;
using Orvan::BibRefLib::BibUtils;

namespace {

// Looks the number up by key, so most tests do not depend on how fields are numbered.
int fieldId(const char *key)
{
    return BibUtils::fieldTypeFromKey(QLatin1String(key));
}

// A record from "key=value" pairs, set as text the way importers fill records.
BibRefStruct record(int type, const QStringList &pairs)
{
    BibRefStruct result;
    result.setRefType(type);
    for (const QString &pair : pairs) {
        // Splits at the first equals sign, so a value may contain more of them. Each pair must
        // have one; "note=" stores an empty text, which is not the same as leaving the field out.
        const int at = pair.indexOf(QLatin1Char('='));
        // Overwriting is on, so a key given twice ends with its last value.
        result.setFieldFromText(BibUtils::fieldTypeFromKey(pair.left(at)), pair.mid(at + 1), true);
    }
    return result;
}

} // namespace

// Qt Test finds the tests through the private slots and runs them in the order declared. A _data
// slot is not a test itself; its name must match its test exactly or the rows are not found.
class tst_BibRefStruct : public QObject
{
    Q_OBJECT

private slots:
    void newRecordIsEmpty();
    void setFieldOverwriteRules();
    void setFieldFromText_data();
    void setFieldFromText();
    void copiesAreIndependent();
    void equality();
    void compareField_data();
    void compareField();

    void shortTag_data();
    void shortTag();
    void textHelpers();
    void displayTitle_data();
    void displayTitle();
    void matches_data();
    void matches();

    void fromWebPage();
    void fromWebPageTitleFromUrl_data();
    void fromWebPageTitleFromUrl();
};

void tst_BibRefStruct::newRecordIsEmpty()
{
    const BibRefStruct ref;
    QCOMPARE(ref.refType(), 0);
    QVERIFY(ref.fieldIds().isEmpty());
    // Reading a field that was never set gives a null value rather than an error.
    QVERIFY(ref.field(5).isNull());
    QVERIFY(!ref.hasField(5));
}

void tst_BibRefStruct::setFieldOverwriteRules()
{
    const int title = fieldId("title");
    BibRefStruct ref;
    ref.setField(title, QStringLiteral("First"), false);
    // With the last argument false, a value already there stays, so "Second" is dropped.
    ref.setField(title, QStringLiteral("Second"), false);
    QCOMPARE(ref.field(title).toString(), QStringLiteral("First"));
    ref.setField(title, QStringLiteral("Third"), true);
    QCOMPARE(ref.field(title).toString(), QStringLiteral("Third"));

    // A null value counts as empty and gives way.
    BibRefStruct nullTitle;
    nullTitle.setField(title, QString(), true);
    // The field counts as present although its value is null, so presence alone does not protect a
    // value from being replaced.
    QVERIFY(nullTitle.hasField(title));
    nullTitle.setField(title, QStringLiteral("New"), false);
    QCOMPARE(nullTitle.field(title).toString(), QStringLiteral("New"));

    // An empty but not null value is kept.
    BibRefStruct emptyTitle;
    // QLatin1String("") is empty but not null, unlike the QString() above, and that difference
    // decides whether the later write takes effect.
    emptyTitle.setField(title, QLatin1String(""), true);
    emptyTitle.setField(title, QStringLiteral("New"), false);
    QCOMPARE(emptyTitle.field(title).toString(), QString());

    ref.setField(fieldId("year"), QStringLiteral("2001"), true);
    // Title was written three times but is listed once. The comparison covers the order of the ids
    // as well.
    QCOMPARE(ref.fieldIds(), (QList<int>{title, fieldId("year")}));
}

void tst_BibRefStruct::setFieldFromText_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("expected");

    // The field decides the type: the same text becomes a date here and stays a string in the
    // unknown field row below.
    QTest::newRow("text date") << fieldId("accessdate") << "Thu Mar 4 2021"
                               << QVariant(QDate(2021, 3, 4));
    // Text that cannot be read as a date is not kept as a string; the field gets an invalid QDate,
    // so the original text is lost.
    QTest::newRow("iso date is not read") << fieldId("accessdate") << "2021-03-04"
                                          << QVariant(QDate());
    QTest::newRow("tolerant url") << fieldId("url") << "http://example.org/a b"
                                  << QVariant(QUrl(QStringLiteral("http://example.org/a%20b")));
    QTest::newRow("uuid") << fieldId("id") << "{67c8770b-44f1-410a-ab9a-f9b5446f13ee}"
                          << QVariant(QUuid(QStringLiteral("{67c8770b-44f1-410a-ab9a-f9b5446f13ee}")));
    // As with dates, a failed conversion leaves a null value of the field's own type.
    QTest::newRow("not a uuid") << fieldId("id") << "nonsense" << QVariant(QUuid());
    // Surrounding spaces are part of the text and are not trimmed.
    QTest::newRow("string field") << fieldId("title") << "  Trees " << QVariant(QStringLiteral("  Trees "));
    QTest::newRow("unknown field keeps the text") << 99 << "Thu Mar 4 2021"
                                                  << QVariant(QStringLiteral("Thu Mar 4 2021"));
}

void tst_BibRefStruct::setFieldFromText()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QVariant, expected);

    BibRefStruct ref;
    ref.setFieldFromText(field, text, false);
    // Holds for the failed conversions too: the field is present even when its value is invalid.
    QVERIFY(ref.hasField(field));
    // The type is compared on its own, so a date or id left as plain text fails here, whatever the
    // comparison of the variants would make of it.
    QCOMPARE(ref.field(field).userType(), expected.userType());
    QCOMPARE(ref.field(field), expected);
}

void tst_BibRefStruct::copiesAreIndependent()
{
    BibRefStruct original = record(1, {"title=Trees"});
    BibRefStruct copy = original;
    // Changes both a field and the type of the copy, since either could be shared by mistake.
    copy.setField(fieldId("title"), QStringLiteral("Leaves"), true);
    copy.setRefType(2);
    QCOMPARE(original.field(fieldId("title")).toString(), QStringLiteral("Trees"));
    QCOMPARE(original.refType(), 1);
    // Covers assignment over a record that already has content, besides the copy construction
    // above.
    original = copy;
    QCOMPARE(original, copy);
}

void tst_BibRefStruct::equality()
{
    const BibRefStruct a = record(1, {"author=Smith", "year=2001"});
    // The order in which fields were set does not matter.
    QVERIFY(a == record(1, {"year=2001", "author=Smith"}));
    QVERIFY(a != record(2, {"author=Smith", "year=2001"}));
    QVERIFY(a != record(1, {"author=Smith", "year=2002"}));
    // A field present with an empty text still counts.
    QVERIFY(a != record(1, {"author=Smith", "year=2001", "note="}));
    // Both records have two fields, so comparing the number of fields is not enough; the keys have
    // to agree.
    QVERIFY(record(1, {"author=Smith", "note="}) != record(1, {"author=Smith", "year=2001"}));
}

void tst_BibRefStruct::compareField_data()
{
    QTest::addColumn<BibRefStruct>("a");
    QTest::addColumn<BibRefStruct>("b");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("expected");

    QTest::newRow("neither has it") << record(1, {}) << record(1, {}) << "title" << 0;
    QTest::newRow("text less") << record(1, {"title=Apple"}) << record(1, {"title=Banana"})
                               << "title" << -1;
    // Lower case "a" has a higher code than upper case "B", so "apple" sorts after "Banana".
    QTest::newRow("case counts") << record(1, {"title=apple"}) << record(1, {"title=Banana"})
                                 << "title" << 1;
    // A missing date sorts before any real one in this table, while two missing values compare as
    // equal.
    QTest::newRow("missing date is earliest")
        << record(1, {}) << record(1, {"accessdate=Thu Mar 4 2021"}) << "accessdate" << -1;
    QTest::newRow("dates by time, not by text")
        << record(1, {"accessdate=Fri Mar 5 2021"}) << record(1, {"accessdate=Wed Dec 1 2021"})
        << "accessdate" << -1;
    QTest::newRow("equal dates") << record(1, {"accessdate=Thu Mar 4 2021"})
                                 << record(1, {"accessdate=Thu Mar 4 2021"}) << "accessdate" << 0;
    QTest::newRow("urls by text") << record(1, {"url=http://b.org"}) << record(1, {"url=http://a.org"})
                                  << "url" << 1;
}

void tst_BibRefStruct::compareField()
{
    QFETCH(BibRefStruct, a);
    QFETCH(BibRefStruct, b);
    QFETCH(QString, key);
    QFETCH(int, expected);
    const int id = BibUtils::fieldTypeFromKey(key);
    QCOMPARE(a.compareField(b, id), expected);
    // Swapping the records must flip the sign. Because the values are compared exactly,
    // compareField has to return -1, 0 or 1, not just any negative or positive number.
    QCOMPARE(b.compareField(a, id), -expected);
}

void tst_BibRefStruct::shortTag_data()
{
    QTest::addColumn<BibRefStruct>("ref");
    QTest::addColumn<QString>("tag");

    QTest::newRow("tag wins") << record(1, {"tag=Mine", "author=Smith", "year=1999"}) << "Mine";
    // An empty tag counts as no tag. The tag is then built from the first four characters of the
    // name and the last two digits of the year: "Smit" and "99".
    QTest::newRow("empty tag does not") << record(1, {"tag=", "author=Smith", "year=1999"})
                                        << "Smit99";
    // Lower case particles go before the cut, and the given name after the comma is not used.
    QTest::newRow("name particles") << record(1, {"author=van der Berg, Anna", "year=1999"})
                                    << "Berg99";
    // "Van" is kept because of its capital. The cut gives "Van " with a space, which the filter
    // then removes, leaving three letters.
    QTest::newRow("capital particle stays") << record(1, {"author=Van Berg", "year=1999"})
                                            << "Van99";
    // The order matters: cutting first gives "O'Br" and filtering then "OBr". Filtering first
    // would give "OBri".
    QTest::newRow("apostrophe cut then filtered") << record(1, {"author=O'Brien, P.", "year=2003"})
                                                  << "OBr03";
    // Without an author the title is used: "Art of War" is cut to "Art " and loses its space. A
    // missing year adds "00".
    QTest::newRow("title without its article") << record(1, {"title=The Art of War"}) << "Art00";
    QTest::newRow("author without a person falls to the title")
        << record(1, {"author=;", "title=Leaves", "year=12"}) << "Leav12";
    QTest::newRow("short year taken whole") << record(1, {"author=Li", "year=7"}) << "Li7";
    // A year that is present but empty adds nothing, unlike a missing year, which gives "00".
    QTest::newRow("empty year gives nothing") << record(1, {"author=Li", "year="}) << "Li";
    // Type 14 is the web page type. The scheme is dropped, the slashes become spaces, and the
    // result is neither cut to four characters nor stripped of its dots.
    QTest::newRow("web page from its url")
        << record(14, {"url=https://example.org/a/b.html", "year=2021"})
        << "example.org a b.html21";
    QTest::newRow("url counts only for web pages")
        << record(1, {"url=https://example.org/a", "year=2021"}) << "unknown";
    // The fallback word stands alone; the year is not added to it.
    QTest::newRow("nothing to name it") << record(1, {"year=2021"}) << "unknown";
}

void tst_BibRefStruct::shortTag()
{
    QFETCH(BibRefStruct, ref);
    QFETCH(QString, tag);
    QCOMPARE(ref.shortTag(), tag);
}

void tst_BibRefStruct::textHelpers()
{
    using namespace Orvan::BibRefLib;
    // Letters outside ASCII are kept, while the apostrophe, hyphen, space and exclamation mark go.
    QCOMPARE(lettersAndDigitsOnly(QString::fromUtf8("Ö'Neil-2 ß!")), QString::fromUtf8("ÖNeil2ß"));
    // Several particles in a row are removed, not just the first.
    QCOMPARE(stripNameParticles(QStringLiteral("van den Bosch")), QStringLiteral("Bosch"));
    QCOMPARE(stripNameParticles(QStringLiteral("von de Wit")), QStringLiteral("Wit"));
    QCOMPARE(stripNameParticles(QStringLiteral("De Wit")), QStringLiteral("De Wit"));
    // Articles are matched in any case and removed repeatedly, so both "THE" and "A" go.
    QCOMPARE(stripLeadingArticle(QStringLiteral("THE A Tale")), QStringLiteral("Tale"));
    // An article has to be a whole word: the "An" in "Anatomy" stays.
    QCOMPARE(stripLeadingArticle(QStringLiteral("Anatomy")), QStringLiteral("Anatomy"));
}

void tst_BibRefStruct::displayTitle_data()
{
    QTest::addColumn<BibRefStruct>("ref");
    QTest::addColumn<QString>("title");

    QTest::newRow("title only, year ignored") << record(1, {"title=Trees", "year=2001"}) << "Trees";
    QTest::newRow("author and year") << record(1, {"author=Smith, J.", "year=2001"})
                                     << "Smith, J. 2001";
    // The year goes through a number conversion, so text that is not purely a number shows as 0.
    QTest::newRow("year read as a number") << record(1, {"author=Smith", "year=c. 2001"})
                                           << "Smith 0";
    QTest::newRow("nothing") << record(1, {}) << "unknown author";
    // A title that is present but empty still blocks the fallback to the author, and a fixed word
    // is shown instead.
    QTest::newRow("empty title") << record(1, {"title=", "author=Smith"}) << "ref";
    // An empty author leaves no leading space before the year.
    QTest::newRow("empty author with a year") << record(1, {"author=", "year=1999"}) << "1999";
}

void tst_BibRefStruct::displayTitle()
{
    QFETCH(BibRefStruct, ref);
    QFETCH(QString, title);
    QCOMPARE(ref.displayTitle(), title);
}

void tst_BibRefStruct::matches_data()
{
    QTest::addColumn<BibRefStruct>("a");
    QTest::addColumn<BibRefStruct>("b");
    QTest::addColumn<bool>("match");

    const BibRefStruct base = record(1, {"author=Smith, John", "title=Trees", "year=2001"});
    BibRefStruct withIds = base;
    // Fields 1 and 2 are the id and the tag. The base record has neither, and matches() must
    // ignore both.
    withIds.setFieldFromText(1, QUuid::createUuid().toString(), true);
    withIds.setFieldFromText(2, QStringLiteral("Other"), true);
    BibRefStruct withEmpty = base;
    // An empty text counts as missing for matches(), although operator== treats such records as
    // different.
    withEmpty.setField(fieldId("note"), QLatin1String(""), true);
    BibRefStruct withDate = base;
    withDate.setFieldFromText(fieldId("accessdate"), QStringLiteral("Thu Mar 4 2021"), true);

    QTest::newRow("differ only in id and tag") << base << withIds << true;
    QTest::newRow("extra empty text field") << base << withEmpty << true;
    QTest::newRow("lacking the other's date") << base << withDate << false;
    // The comparison goes one way: the fields of the argument are looked up in this record, not
    // the reverse. Swapping the two records of the row above turns false into true.
    QTest::newRow("extra fields of this record are not looked at") << withDate << base << true;
    // Authors may differ in case and in how far the given name is written out; "J." agrees with
    // "John".
    QTest::newRow("loose author match")
        << base << record(1, {"author=SMITH, J.", "title=Trees", "year=2001"}) << true;
    QTest::newRow("different authors")
        << base << record(1, {"author=Jones, Mary, M.", "title=Trees", "year=2001"}) << false;
    QTest::newRow("different title") << base << record(1, {"title=Leaves"}) << false;
    // The titles agree, so the type alone causes the mismatch.
    QTest::newRow("different types") << base << record(2, {"title=Trees"}) << false;
}

void tst_BibRefStruct::matches()
{
    QFETCH(BibRefStruct, a);
    QFETCH(BibRefStruct, b);
    QFETCH(bool, match);
    // Keep a as the caller and b as the argument; some rows give another result when swapped.
    QCOMPARE(a.matches(b), match);
}

void tst_BibRefStruct::fromWebPage()
{
    const QString html = QStringLiteral(
        "<html><head>\n<title>\n  Tom &amp; Jerry\n</title>\n"
        "<meta name=\"og:title\" content=\"Other title\" />\n"
        "<meta name=\"author\" content=\"Smith, Jones AND Brown\" />\n"
        "<meta name=\"og:author\" content=\"Nobody\" />\n"
        "<meta name=\"date\" content=\"2019-06-15\" />\n"
        "<meta name=\"Description\" content=\"ignored: names compare exactly\" />\n"
        "<meta name=\"og:description\" content=\"First &quot;note&quot;\" />\n"
        "<meta name=\"description\" content=\"Second note\" />\n"
        "<meta name=\"article:publisher\" content=\"Acme\" />\n"
        "</head><body></body></html>");
    const QUrl url(QStringLiteral("https://example.org/cartoons/tom-and-jerry.html"));

    // Starts as another type with a note, to show that the type is replaced while an existing note
    // is kept.
    BibRefStruct ref = record(1, {"note=Kept"});
    ref.fromWebPageMetaTags(url, html);

    QCOMPARE(ref.refType(), 14);
    // The title element wins over the og:title tag, its surrounding whitespace is trimmed and its
    // entities are decoded.
    QCOMPARE(ref.field(fieldId("title")).toString(), QStringLiteral("Tom & Jerry"));
    QCOMPARE(ref.field(fieldId("url")), QVariant(url));
    QCOMPARE(ref.field(fieldId("accessdate")), QVariant(QDate::currentDate()));
    // The page's date does not displace the year set from today; its month fills the gap.
    QCOMPARE(ref.field(fieldId("year")).toString(), QString::number(QDate::currentDate().year()));
    // Comes from the page's date, 2019-06-15, and is stored without a leading zero.
    QCOMPARE(ref.field(fieldId("month")).toString(), QStringLiteral("6"));
    // The comma becomes a semicolon and keeps the space after it, while " AND " is replaced
    // together with its spaces. That is why the separators look uneven. The og:author tag does not
    // add a name.
    QCOMPARE(ref.field(fieldId("author")).toString(), QStringLiteral("Smith; Jones;Brown"));
    QCOMPARE(ref.field(fieldId("note")).toString(), QStringLiteral("Kept"));
    QCOMPARE(ref.field(fieldId("publisher")).toString(), QStringLiteral("Acme"));

    BibRefStruct fresh;
    fresh.fromWebPageMetaTags(url, html);
    // With no earlier note, og:description fills the field and the later description does not
    // replace it. The entities are decoded here too.
    QCOMPARE(fresh.field(fieldId("note")).toString(), QStringLiteral("First \"note\""));
}

void tst_BibRefStruct::fromWebPageTitleFromUrl_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("title");

    QTest::newRow("20 characters used whole") << "http://example.com/a"
                                              << "Reference to http://example.com/a";
    // The dots are added once the scheme is dropped, even though "example.com/ab" has 14
    // characters and nothing else is cut.
    QTest::newRow("21 characters lose the scheme")
        << "http://example.com/ab" << "Reference to example.com/ab...";
    QTest::newRow("cut to 20") << "https://www.example.com/a/long/path"
                               << "Reference to www.example.com/a/lo...";
}

void tst_BibRefStruct::fromWebPageTitleFromUrl()
{
    QFETCH(QString, url);
    QFETCH(QString, title);

    BibRefStruct ref = record(14, {"title=Old"});
    // A blank title element does not fall back to the meta title, and the old title is replaced by
    // the name made from the address.
    ref.fromWebPageMetaTags(QUrl(url), QStringLiteral("<html><head><title> </title>"
                                                      "<meta name=\"title\" content=\"Meta\" />"));
    QCOMPARE(ref.field(fieldId("title")).toString(), title);
    // A page without any title element is named the same way.
    BibRefStruct untitled = record(14, {});
    untitled.fromWebPageMetaTags(QUrl(url), QStringLiteral("<html><body>text</body></html>"));
    QCOMPARE(untitled.field(fieldId("title")).toString(), title);
}

// The moc file has to be included below because the Q_OBJECT class is declared in this source file
// and not in a header.
TW_TEST_GUILESS_MAIN(tst_BibRefStruct)
#include "tst_bibrefstruct.moc"
