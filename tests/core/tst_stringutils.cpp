/*
 * Table-driven checks for replacing the first match in a string and for sorting lists of string
 * pairs. Each _data() method fills named columns, and Qt Test runs the matching test method once
 * per row, which fetches its values by those names.
 */
#include <QTest>

#include "core/StringUtils.h"
#include "tests/support/TestRegistry.h"

namespace Util = Orvan::Util;

using StringPairs = QList<QPair<QString, QString>>;

namespace {

QPair<QString, QString> stringPair(const char *first, const char *second)
{
    return qMakePair(QString::fromLatin1(first), QString::fromLatin1(second));
}

} // namespace

class tst_StringUtils : public QObject
{
    Q_OBJECT
private slots:
    void replaceFirst_data();
    void replaceFirst();
    void sortStringPairs_data();
    void sortStringPairs();
};

void tst_StringUtils::replaceFirst_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("with");
    QTest::addColumn<QString>("result");

    QTest::newRow("first of two") << QStringLiteral("a-b-c") << QStringLiteral("-") << QStringLiteral("+")
                                  << QStringLiteral("a+b-c");
    // The match includes the trailing space, so removing it at the start leaves "two one" without
    // a leading blank.
    QTest::newRow("removed when with is empty") << QStringLiteral("one two one") << QStringLiteral("one ")
                                                << QString() << QStringLiteral("two one");
    QTest::newRow("case-sensitive") << QStringLiteral("Abc abc") << QStringLiteral("abc") << QStringLiteral("x")
                                    << QStringLiteral("Abc x");
    QTest::newRow("absent") << QStringLiteral("abc") << QStringLiteral("z") << QStringLiteral("x")
                            << QStringLiteral("abc");
    // An empty search text counts as not found. Treating it as a match at position 0 would give
    // "xabc".
    QTest::newRow("empty what") << QStringLiteral("abc") << QString() << QStringLiteral("x") << QStringLiteral("abc");
}

void tst_StringUtils::replaceFirst()
{
    QFETCH(QString, text);
    QFETCH(QString, what);
    QFETCH(QString, with);
    QFETCH(QString, result);
    QCOMPARE(Util::replaceFirst(text, what, with), result);
    // Rows with an empty replacement also check that removeFirst() gives the same result.
    if (with.isEmpty())
        QCOMPARE(Util::removeFirst(text, what), result);
}

void tst_StringUtils::sortStringPairs_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<StringPairs>("pairs");
    QTest::addColumn<StringPairs>("sorted");

    // "ab" occurs twice, with "1" ahead of "0", so a stable sort by length and a sort on both
    // members give visibly different orders.
    const StringPairs pairs{stringPair("ab", "1"), stringPair("abc", "2"), stringPair("B", "3"),
                            stringPair("xy", "4"), stringPair("ab", "0")};
    // The lengths run 3, 2, 2, 2, 1. The three two-letter pairs stay in input order: ab/1, xy/4,
    // ab/0.
    QTest::newRow("longest first, equal lengths keep their order")
        << 0 << pairs
        << StringPairs{stringPair("abc", "2"), stringPair("ab", "1"), stringPair("xy", "4"), stringPair("ab", "0"),
                       stringPair("B", "3")};
    // Capitals sort by character code, so "B" (66) precedes "a" (97); the tie on "ab" is settled
    // by "0" before "1".
    QTest::newRow("by first, then second, capitals first")
        << 1 << pairs
        << StringPairs{stringPair("B", "3"), stringPair("ab", "0"), stringPair("ab", "1"), stringPair("abc", "2"),
                       stringPair("xy", "4")};
    QTest::newRow("other mode leaves the order") << 2 << pairs << pairs;
}

void tst_StringUtils::sortStringPairs()
{
    QFETCH(int, mode);
    QFETCH(StringPairs, pairs);
    QFETCH(StringPairs, sorted);
    QCOMPARE(Util::sortStringPairs(pairs, mode), sorted);
}

TW_TEST_GUILESS_MAIN(tst_StringUtils)
#include "tst_stringutils.moc"
