/*
 * Pins down the lookup tables of BibUtils: fields, reference types, author name forms, sort orders
 * and citation styles. Tests with data rows check single entries in both directions, from key to
 * id and from id to key, name and type, while others loop over whole tables to catch entries that
 * disagree. Ids and keys are what stored references and styles depend on, so a failure here can
 * mean that existing documents would read differently. The tests only query static functions and
 * need no set order.
 */
#include "references/model/BibUtils.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

using Orvan::BibRefLib::BibUtils;

namespace {

// Lets the data rows list keys in place of numbers. A misspelled key becomes 0, which is no
// field's id, so the comparison fails and the mistake does not pass unseen.
QList<int> fieldIds(const QStringList &keys)
{
    QList<int> ids;
    for (const QString &key : keys)
        ids.append(BibUtils::fieldTypeFromKey(key));
    return ids;
}

} // namespace

class tst_BibUtils : public QObject
{
    Q_OBJECT

private slots:
    void tableSizesAndOrder();
    void fieldLookups_data();
    void fieldLookups();
    void unknownIdsGiveEmptyAnswers();
    void personListFields();
    void everyKeyReadsBackToItsId();
    void filmSharesTheIdOfFilmStill();
    void refTypeFields_data();
    void refTypeFields();
    void smallTables_data();
    void smallTables();
};

void tst_BibUtils::tableSizesAndOrder()
{
    // The sizes and orders are fixed on purpose; adding a field or type means updating these
    // lists.
    QCOMPARE(BibUtils::fieldTypes().size(), 49);
    // Table order, not id order.
    QCOMPARE(BibUtils::fieldTypes().mid(12, 3), (QList<int>{13, 15, 14}));
    // The last row does not have the highest id: personListFields uses ids up to 49.
    QCOMPARE(BibUtils::fieldTypes().last(), 45);
    // Type 19 stands twice, for "filmstill" and "film", and 23 is not used. That makes 24 entries
    // for 23 different types, with 13 and 24 placed out of number order.
    QCOMPARE(BibUtils::refTypes(),
             (QList<int>{1, 13, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 24, 15, 16, 17, 18, 19, 19,
                         20, 21, 22}));
    QCOMPARE(BibUtils::authorNameAlgorithms(), (QList<int>{1, 2, 3, 4, 5, 6}));
    QCOMPARE(BibUtils::sortOrders(), (QList<int>{1, 2}));
    QCOMPARE(BibUtils::refStyles(), (QList<int>{1, 2}));
}

void tst_BibUtils::fieldLookups_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("valueType");

    QTest::newRow("author") << "author" << 5 << "Author" << int(QMetaType::QString);
    QTest::newRow("id") << "id" << 1 << "Id" << int(QMetaType::QUuid);
    QTest::newRow("url") << "url" << 28 << "URL" << int(QMetaType::QUrl);
    QTest::newRow("accessdate") << "accessdate" << 32 << "Access Date" << int(QMetaType::QDate);
    QTest::newRow("studio, last row") << "studio" << 45 << "Studio or production company"
                                      << int(QMetaType::QString);
    // The key and the shown name are spelled differently, so one cannot be derived from the other.
    QTest::newRow("organization") << "organization" << 19 << "Organisation"
                                  << int(QMetaType::QString);
}

void tst_BibUtils::fieldLookups()
{
    QFETCH(QString, key);
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(int, valueType);

    QCOMPARE(BibUtils::fieldTypeFromKey(key), id);
    QCOMPARE(BibUtils::fieldKey(id), key);
    QCOMPARE(BibUtils::fieldName(id), name);
    QCOMPARE(BibUtils::fieldValueType(id), valueType);
    QVERIFY(!BibUtils::fieldDescription(id).isEmpty());
}

void tst_BibUtils::unknownIdsGiveEmptyAnswers()
{
    // Keys are matched by case: "author" gives 5, but "Author" gives 0, the same answer as for an
    // empty key.
    QCOMPARE(BibUtils::fieldTypeFromKey(QStringLiteral("Author")), 0);
    QCOMPARE(BibUtils::fieldTypeFromKey(QString()), 0);
    QCOMPARE(BibUtils::refTypeFromKey(QStringLiteral("Article")), 0);
    // Tries 0, which is the answer for an unknown key, then 50 just above the highest field id, a
    // number far outside and a negative one.
    for (int id : {0, 50, 99, -1}) {
        QVERIFY(BibUtils::fieldKey(id).isEmpty());
        QVERIFY(BibUtils::fieldName(id).isEmpty());
        QVERIFY(BibUtils::fieldDescription(id).isEmpty());
        // Zero is also QMetaType's value for an unknown type.
        QCOMPARE(BibUtils::fieldValueType(id), 0);
        QVERIFY(!BibUtils::fieldIsPersonList(id));
    }
    // 23 is a gap between used ids and 25 lies past the last one, so a plain range check would not
    // be enough.
    for (int id : {0, 23, 25}) {
        QVERIFY(BibUtils::refTypeKey(id).isEmpty());
        QVERIFY(BibUtils::refTypeName(id).isEmpty());
        QVERIFY(BibUtils::refTypeFields(id, false).isEmpty());
    }
    // 7, 0 and 3 each lie just outside their table, whose ids run from 1 to 6, 1 to 2 and 1 to 2.
    QVERIFY(BibUtils::authorNameAlgorithmKey(7).isEmpty());
    QVERIFY(BibUtils::sortOrderName(0).isEmpty());
    QVERIFY(BibUtils::refStyleDescription(3).isEmpty());
}

void tst_BibUtils::personListFields()
{
    const QList<int> persons{5, 6, 9, 21, 34, 41, 43, 44, 47, 48, 49};
    // Compares every field, so one that is wrongly reported as a person list fails just like one
    // that is missed.
    for (int id : BibUtils::fieldTypes())
        QCOMPARE(BibUtils::fieldIsPersonList(id), persons.contains(id));
}

// Fails if two ids share a key, since one of them would read back as the other. Type 19 comes up
// twice in the second loop, but both times through the key "filmstill", so "film" needs the test
// below.
void tst_BibUtils::everyKeyReadsBackToItsId()
{
    for (int id : BibUtils::fieldTypes())
        QCOMPARE(BibUtils::fieldTypeFromKey(BibUtils::fieldKey(id)), id);
    for (int id : BibUtils::refTypes())
        QCOMPARE(BibUtils::refTypeFromKey(BibUtils::refTypeKey(id)), id);
}

// Two keys lead to one id, but the id leads back only to the first row. A stored "film" therefore
// comes back as "filmstill".
void tst_BibUtils::filmSharesTheIdOfFilmStill()
{
    QCOMPARE(BibUtils::refTypeFromKey(QStringLiteral("film")), 19);
    QCOMPARE(BibUtils::refTypeFromKey(QStringLiteral("filmstill")), 19);
    QCOMPARE(BibUtils::refTypeKey(19), QStringLiteral("filmstill"));
    QCOMPARE(BibUtils::refTypeName(19), QStringLiteral("Film still photograph"));
    // The first row's slots: no distributor, which only "film" offers.
    QVERIFY(!BibUtils::refTypeFields(19, false).contains(BibUtils::fieldTypeFromKey(
        QStringLiteral("distributor"))));
}

void tst_BibUtils::refTypeFields_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("onlyRequired");
    QTest::addColumn<QStringList>("keys");

    // A field that is listed more than once for a type must appear once in the result, at its
    // first place.
    QTest::newRow("phdthesis, country once")
        << 9 << false
        << QStringList{"author", "title", "school", "year", "address", "country", "month",
                       "pages", "doi", "note", "quote"};
    // The required fields keep the order of the full list: here they are its first four.
    QTest::newRow("phdthesis required") << 9 << true
                                        << QStringList{"author", "title", "school", "year"};
    QTest::newRow("magazineimage, year once")
        << 22 << false
        << QStringList{"artist", "title", "year", "medium", "author", "journal", "volume",
                       "pages", "note"};
    QTest::newRow("magazineimage required") << 22 << true << QStringList{"artist", "title"};
    QTest::newRow("misc required") << 8 << true << QStringList{"month"};
    QTest::newRow("webpage")
        << 14 << false
        << QStringList{"author", "title", "organization", "year", "url", "accessdate", "note",
                       "quote"};
}

void tst_BibUtils::refTypeFields()
{
    QFETCH(int, type);
    QFETCH(bool, onlyRequired);
    QFETCH(QStringList, keys);

    // Compares order and length as well as content, so an extra, repeated or moved field fails.
    QCOMPARE(BibUtils::refTypeFields(type, onlyRequired), fieldIds(keys));
}

// The table column picks which group of BibUtils functions smallTables calls, so one set of
// columns serves three tables.
void tst_BibUtils::smallTables_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");

    QTest::newRow("harvard") << "style" << "harvard" << 2 << "Harvard";
    QTest::newRow("indexed") << "style" << "indexed" << 1 << "Indexed";
    QTest::newRow("authoryear") << "sort" << "authoryear" << 2 << "By Author & Year";
    QTest::newRow("form 6") << "author" << "lastnameinitialsifnotuniquefirstname" << 6
                            << "Last Name, Initials (or \"Last Name, First Name\" if not unique)";
    QTest::newRow("form 1") << "author" << "lastname" << 1 << "Last Name";
}

void tst_BibUtils::smallTables()
{
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(int, id);
    QFETCH(QString, name);

    if (table == QLatin1String("style")) {
        QCOMPARE(BibUtils::refStyleFromKey(key), id);
        QCOMPARE(BibUtils::refStyleKey(id), key);
        QCOMPARE(BibUtils::refStyleName(id), name);
        QVERIFY(!BibUtils::refStyleDescription(id).isEmpty());
    } else if (table == QLatin1String("sort")) {
        QCOMPARE(BibUtils::sortOrderFromKey(key), id);
        QCOMPARE(BibUtils::sortOrderKey(id), key);
        QCOMPARE(BibUtils::sortOrderName(id), name);
        // This text fits the one sort row in the data. A row for another order would need its own
        // expected description.
        QCOMPARE(BibUtils::sortOrderDescription(id), QStringLiteral("Ordered by author name and year."));
    } else {
        // Any table name other than "style" and "sort" ends up here and is checked as an author
        // name form.
        QCOMPARE(BibUtils::authorNameAlgorithmFromKey(key), id);
        QCOMPARE(BibUtils::authorNameAlgorithmKey(id), key);
        QCOMPARE(BibUtils::authorNameAlgorithmName(id), name);
    }
}

TW_TEST_GUILESS_MAIN(tst_BibUtils)
#include "tst_bibutils.moc"
