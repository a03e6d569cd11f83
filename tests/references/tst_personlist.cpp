/*
 * Pins down how a text such as "Smith, John; Doe, J." becomes a list of persons, and how the
 * authors model edits that list as a table. Four table-driven tests call the free functions for
 * parsing, initials, display and matching, with inputs and expected results taken from the slot of
 * the same name ending in _data. The remaining tests load a BibRefAuthorsModel through
 * setPersonListText, change it by the item model calls, and read it back by cell or as
 * personListText. Each test builds its own model, so no state passes from one to the next.
 */
#include "references/model/BibRefAuthorsModel.h"
#include "references/model/BibRefPersonList.h"
#include "tests/support/TestRegistry.h"

#include <QSignalSpy>
#include <QTest>

using Orvan::BibRefLib::BibRefAuthorsModel;
using Orvan::BibRefLib::BibRefPerson;
using Persons = QVector<BibRefPerson>;

// addColumn<Persons> and QFETCH carry the expected list in a QVariant, which needs the list type
// known to the meta-type system.
Q_DECLARE_METATYPE(Persons)

namespace QTest {
// Gives Qt Test readable text for a person. Empty pieces stay visible between the bars: last name
// Doe with nothing else prints as (Doe||).
template<>
char *toString(const BibRefPerson &person)
{
    // The caller releases the returned text with delete[], and the toUtf8() buffer dies with this
    // statement, so a qstrdup copy has to be returned. Passing the three names in one arg() call
    // keeps a "%2" inside a name from being replaced.
    return qstrdup(QStringLiteral("(%1|%2|%3)")
                       .arg(person.lastName, person.firstName, person.initials)
                       .toUtf8()
                       .constData());
}
} // namespace QTest

namespace {

// Reads column 0 from top to bottom, so one comparison checks both the number of rows and their
// order. A row without a last name shows up as an empty string.
QStringList lastNames(const BibRefAuthorsModel &model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names.append(model.data(model.index(row, 0)).toString());
    return names;
}

} // namespace

class tst_PersonList : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void initials_data();
    void initials();
    void shownAsAReaderWritesIt_data();
    void shownAsAReaderWritesIt();
    void listsMatch_data();
    void listsMatch();

    void modelReadsAndWritesTheListForm();
    void modelShapeAndHeaders();
    void setDataCleansTheText();
    void setDataDerivesInitialsOnce();
    void setDataRejects();
    void insertAndRemoveRows();
    void moveRows_data();
    void moveRows();
};

void tst_PersonList::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("derive");
    QTest::addColumn<Persons>("expected");

    // Without derivation the third piece stays empty, even for Doe, whose first name already looks
    // like an initial.
    QTest::newRow("two, no derivation")
        << "Smith, John; Doe, J." << false
        << Persons{{"Smith", "John", ""}, {"Doe", "J.", ""}};
    QTest::newRow("two, derived") << "Smith, John; Doe, J." << true
                                  << Persons{{"Smith", "John", "J."}, {"Doe", "J.", "J."}};
    // The comma at the end makes an empty third piece, which counts as no initials given. The
    // double blank inside the first name shrinks to one, and its two words give "J. R.".
    QTest::newRow("empty third piece is derived")
        << "Smith,John  Ronald," << true << Persons{{"Smith", "John Ronald", "J. R."}};
    // Derivation only fills a gap: the given X. is kept although John would give J.
    QTest::newRow("given initials stay") << "Smith, John, X." << true
                                         << Persons{{"Smith", "John", "X."}};
    // A person has at most three pieces. One with four is dropped whole, and parsing goes on with
    // the next, so Doe is still found.
    QTest::newRow("four pieces give no person")
        << "a,b,c,d; Doe" << false << Persons{{"Doe", "", ""}};
    QTest::newRow("doubled semicolons") << ";;Doe;;" << false << Persons{{"Doe", "", ""}};
    // A blank between separators counts as a person with three empty pieces, while an empty text,
    // as in the last row, gives no person. The matching test relies on this difference too.
    QTest::newRow("a lone blank is a person") << " " << true << Persons{{"", "", ""}};
    QTest::newRow("lone semicolon") << ";" << true << Persons{};
    QTest::newRow("empty") << "" << true << Persons{};
}

void tst_PersonList::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, derive);
    QFETCH(Persons, expected);

    QCOMPARE(Orvan::BibRefLib::parsePersonList(text, derive), expected);
}

void tst_PersonList::initials_data()
{
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("initials");

    // Each word gives its first letter in upper case with a full stop, and the results are joined
    // by a blank.
    QTest::newRow("two names") << "john ronald" << "J. R.";
    QTest::newRow("extra blanks") << "  john   ronald " << "J. R.";
    // Only blanks part the words, so the hyphen does not start a second initial.
    QTest::newRow("hyphenated") << "jean-paul" << "J.";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("non-latin") << QString::fromUtf8("élise") << QString::fromUtf8("É.");
}

void tst_PersonList::initials()
{
    QFETCH(QString, firstName);
    QFETCH(QString, initials);
    QCOMPARE(Orvan::BibRefLib::initialsOf(firstName), initials);
}

void tst_PersonList::shownAsAReaderWritesIt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("as the dialog writes it") << "Green,Alice,A." << "Green, Alice A.";
    // The missing first name leaves no second blank between the comma and the initials.
    QTest::newRow("initials only") << "Doe,,J." << "Doe, J.";
    QTest::newRow("last name only") << "Smith" << "Smith";
    QTest::newRow("imported with blanks") << "Okafor, Chidi; Tanaka,  Petr" << "Okafor, Chidi; Tanaka, Petr";
    // A person made of a blank is parsed as a person but is not shown, so neither it nor the
    // doubled semicolons leave a stray separator.
    QTest::newRow("empty persons left out") << ";; ;Doe;;" << "Doe";
    QTest::newRow("empty") << "" << "";
}

void tst_PersonList::shownAsAReaderWritesIt()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(Orvan::BibRefLib::personListDisplayText(text), shown);
}

void tst_PersonList::listsMatch_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("match");

    QTest::newRow("identical") << "Smith, J." << "Smith, J." << true;
    QTest::newRow("case and blanks") << "SMITH,  John" << "smith,john" << true;
    // One piece in common is enough: the last names differ, but John equals John.
    QTest::newRow("only first name shared") << "Smith, John" << "Jones, John" << true;
    // Neither person has a first name or initials, so the two share only empty pieces, and that is
    // enough for a match.
    QTest::newRow("last names only always match") << "Smith" << "Jones" << true;
    QTest::newRow("nothing shared") << "Smith, John, J." << "Jones, Mary, M." << false;
    QTest::newRow("one against two") << "Smith" << "Smith; Jones" << false;
    // The empty text holds no person and the blank holds one, so the lists differ in length, as in
    // the row above with one against two.
    QTest::newRow("empty against blank") << "" << " " << false;
    QTest::newRow("both empty lists") << ";" << "" << true;
    // Both persons of the first list share their last name with Smith, C., so one person may be
    // the partner of two.
    QTest::newRow("one partner serves two")
        << "Smith, A.; Smith, B." << "Smith, C.; Jones, D." << true;
}

void tst_PersonList::listsMatch()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, match);
    QCOMPARE(Orvan::BibRefLib::personListsMatch(first, second), match);
}

void tst_PersonList::modelReadsAndWritesTheListForm()
{
    BibRefAuthorsModel model;
    // The spy has to be connected before the text is set, or the reset would be missed.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.setPersonListText(QStringLiteral(" Smith , John ; Doe,,D.; Brown"));
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.rowCount(), 3);
    // No initials derived on reading.
    QCOMPARE(model.data(model.index(0, 2)).toString(), QString());
    // Writing leaves out empty pieces as well as surrounding blanks, so Doe with no first name and
    // initials D. becomes "Doe,D.". The position of the initials is lost, which the second round
    // below shows.
    QCOMPARE(model.personListText(), QStringLiteral("Smith,John;Doe,D.;Brown"));

    // Initials without a first name come back as the first name.
    model.setPersonListText(model.personListText());
    QCOMPARE(model.data(model.index(1, 1)).toString(), QStringLiteral("D."));
    QCOMPARE(model.data(model.index(1, 2)).toString(), QString());
}

void tst_PersonList::modelShapeAndHeaders()
{
    BibRefAuthorsModel model;
    model.setPersonListText(QStringLiteral("Smith,John,J."));
    QCOMPARE(model.columnCount(), 3);
    // The model is a flat table: a cell has no rows or columns of its own.
    QCOMPARE(model.rowCount(model.index(0, 0)), 0);
    QCOMPARE(model.columnCount(model.index(0, 0)), 0);

    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Last Name"));
    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(),
             QStringLiteral("First Name"));
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Initials"));
    QVERIFY(!model.headerData(3, Qt::Horizontal).isValid());
    QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
    QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::FontRole).isValid());

    QCOMPARE(model.data(model.index(0, 1), Qt::EditRole).toString(), QStringLiteral("John"));
    // The tooltip of a cell names its column and does not repeat the value, which is "J." here.
    QCOMPARE(model.data(model.index(0, 2), Qt::ToolTipRole).toString(),
             QStringLiteral("Initials"));
    QVERIFY(!model.data(model.index(0, 0), Qt::DecorationRole).isValid());
    QVERIFY(!model.data(model.index(1, 0)).isValid());

    QVERIFY(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    QVERIFY(!(model.flags(QModelIndex()) & Qt::ItemIsEditable));
}

void tst_PersonList::setDataCleansTheText()
{
    BibRefAuthorsModel model;
    model.setPersonListText(QStringLiteral("Old"));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // Comma and semicolon separate pieces and persons in the list form. Left in a cell, they would
    // split this person when the text is read again, so "Smith, Jr.;" is stored as "Smith Jr.".
    QVERIFY(model.setData(model.index(0, 0), QStringLiteral("Smith, Jr.;")));
    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("Smith Jr."));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), model.index(0, 0));
    QCOMPARE(changed.at(0).at(1).value<QModelIndex>(), model.index(0, 0));
    QCOMPARE(model.personListText(), QStringLiteral("Smith Jr."));
}

void tst_PersonList::setDataDerivesInitialsOnce()
{
    BibRefAuthorsModel model;
    model.setPersonListText(QStringLiteral("Tolkien"));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    QVERIFY(model.setData(model.index(0, 1), QStringLiteral("john ronald")));
    QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("john ronald"));
    QCOMPARE(model.data(model.index(0, 2)).toString(), QStringLiteral("J. R."));
    // The signal covers the derived initials as well.
    QCOMPARE(changed.at(0).at(1).value<QModelIndex>(), model.index(0, 2));

    // The initials are no longer empty, so the new first name leaves "J. R." alone, and the signal
    // ends at column 1 where the first one reached column 2.
    QVERIFY(model.setData(model.index(0, 1), QStringLiteral("Bilbo")));
    QCOMPARE(model.data(model.index(0, 2)).toString(), QStringLiteral("J. R."));
    QCOMPARE(changed.at(1).at(1).value<QModelIndex>(), model.index(0, 1));
    QCOMPARE(model.personListText(), QStringLiteral("Tolkien,Bilbo,J. R."));
}

void tst_PersonList::setDataRejects()
{
    BibRefAuthorsModel model;
    model.setPersonListText(QStringLiteral("Smith"));
    QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("x"), Qt::DisplayRole));
    QVERIFY(!model.setData(QModelIndex(), QStringLiteral("x")));
    QVERIFY(!model.setData(model.index(1, 0), QStringLiteral("x")));
    // None of the three refused calls, with the wrong role, an invalid index and a row past the
    // end, has changed the list.
    QCOMPARE(model.personListText(), QStringLiteral("Smith"));
}

void tst_PersonList::insertAndRemoveRows()
{
    BibRefAuthorsModel model;
    model.setPersonListText(QStringLiteral("A;B"));

    QVERIFY(!model.insertRows(0, 0));
    QVERIFY(!model.insertRows(-1, 1));
    // With two rows, 2 is the last allowed position and appends, as the next call does; 3 lies
    // beyond it.
    QVERIFY(!model.insertRows(3, 1));
    QVERIFY(model.insertRows(2, 2));
    QCOMPARE(lastNames(model), (QStringList{"A", "B", "", ""}));
    QVERIFY(model.insertRows(1, 1));
    QCOMPARE(lastNames(model), (QStringList{"A", "", "B", "", ""}));

    // Rows 4 and 5 are asked for but the last row is 4, so the whole call is refused and row 4
    // stays.
    QVERIFY(!model.removeRows(4, 2));
    QVERIFY(!model.removeRows(0, -1));
    // Removing no rows succeeds, even at position 5, which equals the row count. Inserting no rows
    // was refused above.
    QVERIFY(model.removeRows(5, 0));
    QVERIFY(model.removeRows(3, 2));
    QVERIFY(model.removeRows(1, 1));
    QCOMPARE(lastNames(model), (QStringList{"A", "B"}));
}

void tst_PersonList::moveRows_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("destination");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("expected");

    const QStringList unchanged{"0", "1", "2", "3", "4"};
    // The destination is the index the row has afterwards: row 2 ends at index 3. It is not the
    // row to insert before, as in beginMoveRows, where 3 would mean no move.
    QTest::newRow("one down") << 2 << 1 << 3 << true << QStringList{"0", "1", "3", "2", "4"};
    QTest::newRow("one up") << 2 << 1 << 1 << true << QStringList{"0", "2", "1", "3", "4"};
    QTest::newRow("to the end moves nothing") << 2 << 1 << 5 << true << unchanged;
    // The two rows arrive in reverse order. It is the result of moving row 2 to the top, giving 2
    // 0 1 3 4, and then row 3 to the top, giving 3 2 0 1 4.
    QTest::newRow("two to the top") << 2 << 2 << 0 << true
                                    << QStringList{"3", "2", "0", "1", "4"};
    // Rows 1 to 3 are moved, and destination 2 lies among them.
    QTest::newRow("into itself") << 1 << 3 << 2 << false << unchanged;
    QTest::newRow("past the end") << 4 << 2 << 0 << false << unchanged;
    QTest::newRow("negative destination") << 1 << 1 << -1 << false << unchanged;
    QTest::newRow("destination beyond") << 1 << 1 << 6 << false << unchanged;
}

void tst_PersonList::moveRows()
{
    QFETCH(int, source);
    QFETCH(int, count);
    QFETCH(int, destination);
    QFETCH(bool, accepted);
    QFETCH(QStringList, expected);

    BibRefAuthorsModel model;
    // Each last name equals its starting row, so the expected lists read directly as the new order
    // of the old row numbers.
    model.setPersonListText(QStringLiteral("0;1;2;3;4"));
    QCOMPARE(model.moveRows(QModelIndex(), source, count, QModelIndex(), destination), accepted);
    // Checked for refused moves too, which must leave the order as it was.
    QCOMPARE(lastNames(model), expected);
}

TW_TEST_GUILESS_MAIN(tst_PersonList)
#include "tst_personlist.moc"
