/*
 * Runs five string list filters against one shared table of input and expected output. The number
 * in the first column selects the function in the switch of the test slot, which runs once for
 * each row.
 */
#include "core/WordListFilters.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

using namespace Orvan::Util;

class tst_WordListFilters : public QObject
{
    Q_OBJECT

private slots:
    void filters_data();
    void filters();
};

void tst_WordListFilters::filters_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QStringList>("input");
    QTest::addColumn<QStringList>("output");
    // 0 keep letters, digits and spaces; 1 first words; 2 drop single characters;
    // 3 remove duplicates; 4 plain words
    QTest::newRow("keep: runs of marks go") << 0 << QStringList{"O'Brien--x", "a\tb", "é!?ß"}
                                             << QStringList{"OBrienx", "a\tb", "éß"};
    // A leading space makes the first word empty, and that empty string stays in the list; a tab
    // ends a word too.
    QTest::newRow("first words") << 1 << QStringList{"one two", "single", " lead", "tab\there"}
                                 << QStringList{"one", "single", "", "tab"};
    // Empty strings go as well, not only single characters.
    QTest::newRow("single characters") << 2 << QStringList{"a", "", "ab", "b"} << QStringList{"ab"};
    // The first of equal strings keeps its place and nothing is sorted, so apple stays last.
    QTest::newRow("duplicates exact") << 3 << QStringList{"Zebra", "zebra", "Zebra", "apple"}
                                      << QStringList{"Zebra", "zebra", "apple"};
    // A piece with a digit, hyphen or underscore is dropped whole, while single letters stay.
    QTest::newRow("plain words") << 4 << QStringList{"heart  lung", "3D model", "well-known x_y", "a b"}
                                 << QStringList{"heart", "lung", "model", "a", "b"};
}

void tst_WordListFilters::filters()
{
    QFETCH(int, filter);
    QFETCH(QStringList, input);
    QFETCH(QStringList, output);
    switch (filter) {
    case 0:
        QCOMPARE(keepLettersDigitsAndSpaces(input), output);
        break;
    case 1:
        QCOMPARE(firstWordsOf(input), output);
        break;
    case 2:
        QCOMPARE(dropSingleCharacterStrings(input), output);
        break;
    case 3:
        QCOMPARE(removeDuplicateStrings(input), output);
        break;
    default:
        QCOMPARE(splitPlainWords(input), output);
        break;
    }
}

TW_TEST_GUILESS_MAIN(tst_WordListFilters)
#include "tst_wordlistfilters.moc"
