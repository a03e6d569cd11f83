/*
 * Tests how headings are numbered, from the single number up to the whole outline path. A
 * HeadingId is a list of level numbers, and a HeadingIdStyle gives each of nine levels a number
 * style: 0 arabic, 1 and 2 small and capital letters, 3 and 4 small and capital Roman, 5 unknown.
 * Written out, a style is "all" or "drop", a comma and nine characters. format turns an id into
 * text, parse reads it back and detect works out a style from samples, so many tests are round
 * trips. The ids of IDItem are checked separately.
 */
#include <QTest>

#include <climits>

#include "core/HeadingId.h"
#include "core/HeadingIdStyle.h"
#include "core/IDItem.h"
#include "core/NumberStyle.h"
#include "tests/support/TestRegistry.h"

using Orvan::Util::HeadingId;
using Orvan::Util::HeadingIdStyle;
using Orvan::Util::IDItem;
namespace Util = Orvan::Util;

namespace {

// Records what reaches the virtual setId after construction.
class IndexedItem : public IDItem
{
public:
    using IDItem::IDItem;
    // Notes the id before passing it on. The base call must stay, because it makes the new id
    // visible through id().
    void setId(const QUuid &id) override
    {
        seen << id;
        IDItem::setId(id);
    }
    QVector<QUuid> seen;
};

} // namespace

class tst_HeadingId : public QObject
{
    Q_OBJECT
private slots:
    void idItemIdentity();

    void headingIdFromText_data();
    void headingIdFromText();
    void headingIdOrdering_data();
    void headingIdOrdering();

    void formatNumber_data();
    void formatNumber();
    void parseNumber_data();
    void parseNumber();
    void numbersRoundTripInEveryStyle();
    void styleCharacters();

    void styleFromString_data();
    void styleFromString();
    void styleTextRoundTrip();
    void unknownLevelsAreWrittenReadably();
    void levelsPastNineUseTheNinth();

    void formatHeading_data();
    void formatHeading();
    void parseHeading();

    void detect_data();
    void detect();
};

void tst_HeadingId::idItemIdentity()
{
    const IDItem fresh;
    QVERIFY(!fresh.id().isNull());
    QVERIFY(IDItem().id() != fresh.id());

    const QUuid given = QUuid::createUuid();
    IndexedItem item(given);
    QCOMPARE(item.id(), given);
    // Construction uses the base setId; only later changes reach the override.
    QVERIFY(item.seen.isEmpty());
    item.newId();
    QCOMPARE(item.seen.size(), 1);
    QCOMPARE(item.id(), item.seen.first());
    QVERIFY(item.id() != given && !item.id().isNull());
}

// Unlike the style texts further down, ids are not divided at "]" or "-".
void tst_HeadingId::headingIdFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<int>>("levels");
    QTest::addColumn<QString>("printed");

    QTest::newRow("mixed separators") << "1,2;3" << QVector<int>{1, 2, 3} << "1.2.3";
    QTest::newRow("all separators") << "1:2}3)4/5.6" << QVector<int>{1, 2, 3, 4, 5, 6} << "1.2.3.4.5.6";
    // With no separator found, "1]2" is one part that is not a number. It becomes a level 0 and is
    // not dropped, while empty parts are.
    QTest::newRow("bracket is no separator") << "1]2" << QVector<int>{0} << "0";
    QTest::newRow("dash is no separator") << "1-2" << QVector<int>{0} << "0";
    QTest::newRow("empty parts dropped") << "..1..2." << QVector<int>{1, 2} << "1.2";
    QTest::newRow("empty") << "" << QVector<int>{} << "";
}

void tst_HeadingId::headingIdFromText()
{
    QFETCH(QString, text);
    QFETCH(QVector<int>, levels);
    QFETCH(QString, printed);
    const HeadingId id(text);
    QCOMPARE(id.levels(), levels);
    QCOMPARE(id.toString(), printed);
}

// Levels are compared from the left and a prefix comes first, which is the order of an outline:
// 1.2, then 1.2.1, then 1.3.
void tst_HeadingId::headingIdOrdering_data()
{
    QTest::addColumn<QVector<int>>("left");
    QTest::addColumn<QVector<int>>("right");
    QTest::addColumn<int>("expected"); // -1 less, 0 equal, 1 greater

    QTest::newRow("prefix is less") << QVector<int>{1, 2} << QVector<int>{1, 2, 1} << -1;
    QTest::newRow("deeper still before next") << QVector<int>{1, 2, 1} << QVector<int>{1, 3} << -1;
    QTest::newRow("first level decides") << QVector<int>{2} << QVector<int>{1, 9, 9} << 1;
    QTest::newRow("equal") << QVector<int>{4, 1} << QVector<int>{4, 1} << 0;
    QTest::newRow("empty before any") << QVector<int>{} << QVector<int>{1} << -1;
}

void tst_HeadingId::headingIdOrdering()
{
    QFETCH(QVector<int>, left);
    QFETCH(QVector<int>, right);
    QFETCH(int, expected);
    const HeadingId a(left);
    const HeadingId b(right);
    // Each operator is checked, with the sides swapped as well, so that no two of them can
    // disagree about the same pair.
    QCOMPARE(a < b, expected < 0);
    QCOMPARE(a > b, expected > 0);
    QCOMPARE(b < a, expected > 0);
    QCOMPARE(b > a, expected < 0);
    QCOMPARE(a == b, expected == 0);
    QCOMPARE(a != b, expected != 0);
}

void tst_HeadingId::formatNumber_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");

    QTest::newRow("arabic") << 0 << 42 << "42";
    QTest::newRow("arabic negative") << 0 << -3 << "-3";
    QTest::newRow("arabic 0") << 0 << 0 << "0";
    QTest::newRow("arabic largest") << 0 << INT_MAX << "2147483647";
    // The smallest int has no positive counterpart, so a conversion that negates first would
    // overflow here.
    QTest::newRow("arabic smallest") << 0 << INT_MIN << "-2147483648";
    // Letters have no sign for zero, so 0 gives an empty text, while a negative number gives "?".
    QTest::newRow("alpha 0") << 2 << 0 << "";
    QTest::newRow("alpha negative") << 2 << -1 << "?";
    QTest::newRow("alpha 1") << 2 << 1 << "A";
    QTest::newRow("alpha 26") << 2 << 26 << "Z";
    // Letters count from 1 to 26 without a zero: 27 is 1 * 26 + 1, so "AA"; 52 is 1 * 26 + 26, so
    // "AZ"; 702 is 26 * 26 + 26, so "ZZ", and the next number needs a third letter.
    QTest::newRow("alpha 27") << 2 << 27 << "AA";
    QTest::newRow("alpha 52") << 2 << 52 << "AZ";
    QTest::newRow("alpha 53") << 2 << 53 << "BA";
    QTest::newRow("alpha 702") << 2 << 702 << "ZZ";
    QTest::newRow("alpha 703") << 2 << 703 << "AAA";
    QTest::newRow("alpha lower") << 1 << 28 << "ab";
    QTest::newRow("roman 4") << 4 << 4 << "IV";
    QTest::newRow("roman 9") << 4 << 9 << "IX";
    QTest::newRow("roman 14") << 4 << 14 << "XIV";
    QTest::newRow("roman 40") << 4 << 40 << "XL";
    QTest::newRow("roman 444") << 4 << 444 << "CDXLIV";
    QTest::newRow("roman 1994") << 4 << 1994 << "MCMXCIV";
    // M may stand four times, which makes 4999 the largest Roman number. From 5000 on, and for 0,
    // the result is "?".
    QTest::newRow("roman 4999") << 4 << 4999 << "MMMMCMXCIX";
    QTest::newRow("roman 5000") << 4 << 5000 << "?";
    QTest::newRow("roman 0") << 4 << 0 << "?";
    QTest::newRow("roman lower") << 3 << 1994 << "mcmxciv";
    QTest::newRow("unknown style") << 5 << 1 << "?";
    QTest::newRow("negative style") << -1 << 1 << "?";
}

void tst_HeadingId::formatNumber()
{
    QFETCH(int, style);
    QFETCH(int, number);
    QFETCH(QString, text);
    QCOMPARE(Util::formatNumberInStyle(style, number), text);
}

void tst_HeadingId::parseNumber_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");

    QTest::newRow("arabic") << 0 << "17" << 17;
    // Text that cannot be read gives 0, so callers cannot tell it from a written "0".
    QTest::newRow("arabic not a number") << 0 << "x" << 0;
    QTest::newRow("alpha AA") << 2 << "AA" << 27;
    QTest::newRow("alpha lower ab") << 1 << "ab" << 28;
    QTest::newRow("alpha lower accepts capitals") << 1 << "AB" << 28;
    QTest::newRow("roman IX") << 4 << "IX" << 9;
    QTest::newRow("roman XIV") << 4 << "XIV" << 14;
    // A smaller sign before a larger one is subtracted: M is 1000, CM 900, XC 90 and IV 4,
    // together 1994.
    QTest::newRow("roman MCMXCIV") << 4 << "MCMXCIV" << 1994;
    QTest::newRow("roman CD") << 4 << "CD" << 400;
    QTest::newRow("roman trailing C") << 4 << "XC" << 90;
    QTest::newRow("roman lone I at end") << 4 << "VI" << 6;
    // The styles differ here: small letters also accept capitals, but capital Roman does not
    // accept small ones.
    QTest::newRow("roman upper ignores lower case") << 4 << "ix" << 0;
    QTest::newRow("roman lower") << 3 << "xiv" << 14;
    QTest::newRow("unknown style") << 5 << "12" << 0;
    // Forty letters stand for a number far beyond an int. The result stops at the largest int
    // instead of wrapping round.
    QTest::newRow("very long letters do not overflow") << 2 << QString(40, QLatin1Char('Z')) << 2147483647;
}

void tst_HeadingId::parseNumber()
{
    QFETCH(int, style);
    QFETCH(QString, text);
    QFETCH(int, number);
    QCOMPARE(Util::parseNumberInStyle(style, text), number);
}

void tst_HeadingId::numbersRoundTripInEveryStyle()
{
    for (int style = 0; style <= 4; ++style) {
        // The range starts at 1 because 0 has no text in letters or Roman numbers, and ends at the
        // largest Roman number.
        for (int n = 1; n <= 4999; ++n) {
            const QString text = Util::formatNumberInStyle(style, n);
            if (Util::parseNumberInStyle(style, text) != n)
                QFAIL(qPrintable(QStringLiteral("style %1, number %2, text %3").arg(style).arg(n).arg(text)));
        }
    }
}

void tst_HeadingId::styleCharacters()
{
    // The position in this array is the style number, so the loop checks both directions with one
    // table.
    const char characters[] = {'1', 'a', 'A', 'i', 'I'};
    for (int style = 0; style < 5; ++style) {
        QCOMPARE(Util::numberStyleChar(style), characters[style]);
        QCOMPARE(Util::numberStyleFromChar(characters[style]), style);
    }
    // The two directions are not symmetrical for the unknown style: 5 gives a zero character,
    // while a character that is not recognised gives 5.
    QCOMPARE(Util::numberStyleChar(5), '\0');
    QCOMPARE(Util::numberStyleFromChar('?'), 5);
    QCOMPARE(Util::numberStyleFromChar('B'), 5);
}

// Each row builds a style from the first text and then applies the second to it, which shows what
// a partial text leaves unchanged.
void tst_HeadingId::styleFromString_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");

    QTest::newRow("default text") << "" << "all,1.1.1.1.1.1.1.1.1" << "all,1.1.1.1.1.1.1.1.1";
    // Only two levels are given, so the other seven keep the "1" they had. In the rows that start
    // from "drop,1" those levels were never set and stay "?".
    QTest::newRow("drop keeps later levels") << "all,1.1.1.1.1.1.1.1.1" << "drop,a.i"
                                             << "drop,a.i.1.1.1.1.1.1.1";
    QTest::newRow("any separators") << "" << "all,A)a]i}I-1/a:A;i" << "all,A.a.i.I.1.a.A.i.?";
    QTest::newRow("no prefix keeps flag") << "drop,1" << "I.A" << "drop,I.A.?.?.?.?.?.?.?";
    QTest::newRow("unknown prefix keeps flag") << "drop,1" << "some,a" << "drop,a.?.?.?.?.?.?.?.?";
    // Whatever stands before the first comma is taken as the prefix, so the "1" is lost, "a"
    // becomes level one and the second level keeps its "I".
    QTest::newRow("two comma levels read as prefix") << "all,I.I" << "1,a" << "all,a.I.?.?.?.?.?.?.?";
    QTest::newRow("more than nine parts") << "" << "a.a.a.a.a.a.a.a.a.I" << "all,a.a.a.a.a.a.a.a.a";
    QTest::newRow("unrecognised character") << "all,1.1" << "x.1" << "all,?.1.?.?.?.?.?.?.?";
    QTest::newRow("non-latin character") << "all,1.1" << QString::fromUtf8("\xe2\x85\xa0.1") << "all,?.1.?.?.?.?.?.?.?";
}

void tst_HeadingId::styleFromString()
{
    QFETCH(QString, start);
    QFETCH(QString, text);
    QFETCH(QString, result);
    HeadingIdStyle style(start);
    style.setFromString(text);
    QCOMPARE(style.toString(), result);
}

void tst_HeadingId::styleTextRoundTrip()
{
    HeadingIdStyle style;
    style.setFullNumbering(false);
    const int styles[] = {0, 1, 2, 3, 4, 0, 1, 2, 3};
    for (int level = 0; level < 9; ++level)
        style.setLevelStyle(level, styles[level]);
    style.setLevelStyle(9, 4); // out of range: ignored
    style.setLevelStyle(-1, 4);
    QCOMPARE(style.toString(), QStringLiteral("drop,1.a.A.i.I.1.a.A.i"));
    QCOMPARE(style.toStyleString(), QStringLiteral("1.a.A.i.I.1.a.A.i"));
    // The text must carry the flag as well as all nine levels, or the copy would not compare
    // equal.
    const HeadingIdStyle copy(style.toString());
    QVERIFY(copy == style);
    QCOMPARE(copy.levelStyle(8), 3);
    QVERIFY(!copy.fullNumbering());
}

void tst_HeadingId::unknownLevelsAreWrittenReadably()
{
    const HeadingIdStyle fresh;
    // The character for style 5 is a zero character, which would end up inside the text, so
    // unknown levels are written as "?".
    QCOMPARE(fresh.toString(), QStringLiteral("all,?.?.?.?.?.?.?.?.?"));
    QVERIFY(!fresh.toString().contains(QChar(0)));
    HeadingIdStyle readBack(QStringLiteral("drop,1.1.1.1.1.1.1.1.1"));
    // A "?" that is read sets the level to unknown and does not keep the "1" from before; "all"
    // likewise switches full numbering back on.
    readBack.setFromString(fresh.toString());
    for (int level = 0; level < 9; ++level)
        QCOMPARE(readBack.levelStyle(level), 5);
    QVERIFY(readBack.fullNumbering());
}

void tst_HeadingId::levelsPastNineUseTheNinth()
{
    const HeadingIdStyle style(QStringLiteral("all,1.1.1.1.1.1.1.1.A"));
    QCOMPARE(style.levelStyle(8), 2);
    // Reading a level past the ninth gives the style of the ninth, although setting one past it is
    // ignored.
    QCOMPARE(style.levelStyle(20), 2);
    const HeadingId deep(QVector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 3});
    // Levels nine to eleven hold 1, 2 and 3 and share the style A, hence A, B and C.
    QCOMPARE(style.format(deep, true, true), QStringLiteral("1.1.1.1.1.1.1.1.A.B.C"));
    QCOMPARE(style.format(deep, false, false), QStringLiteral("C."));
}

// Only the last level is written if either the style says "drop" or the caller passes false for
// allLevels. An empty id gives an empty text, without a lone dot.
void tst_HeadingId::formatHeading_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QVector<int>>("levels");
    QTest::addColumn<bool>("omitTrailingDot");
    QTest::addColumn<bool>("allLevels");
    QTest::addColumn<QString>("text");

    const QString arabic = QStringLiteral("all,1.1.1.1.1.1.1.1.1");
    QTest::newRow("full path") << arabic << QVector<int>{1, 2, 3} << false << true << "1.2.3.";
    QTest::newRow("no trailing dot") << arabic << QVector<int>{1, 2, 3} << true << true << "1.2.3";
    QTest::newRow("caller asks last level") << arabic << QVector<int>{1, 2, 3} << false << false << "3.";
    QTest::newRow("drop style") << "drop,1.1.1" << QVector<int>{1, 2, 3} << false << true << "3.";
    QTest::newRow("empty id") << arabic << QVector<int>{} << false << true << "";
    QTest::newRow("single level") << arabic << QVector<int>{4} << false << true << "4.";
    QTest::newRow("unknown levels") << "" << QVector<int>{4} << false << true << "?.";
    // Each number uses the style of its own level: 2 as I, 3 as A, 28 as a and 4 as i.
    QTest::newRow("mixed styles") << "all,I.A.a.i" << QVector<int>{2, 3, 28, 4} << false << true << "II.C.ab.iv.";
    // The one number written is the third level, so it takes the third style and not the first:
    // "V", not "5".
    QTest::newRow("drop uses its level style") << "drop,1.a.I" << QVector<int>{5, 5, 5} << true << true << "V";
}

void tst_HeadingId::formatHeading()
{
    QFETCH(QString, style);
    QFETCH(QVector<int>, levels);
    QFETCH(bool, omitTrailingDot);
    QFETCH(bool, allLevels);
    QFETCH(QString, text);
    QCOMPARE(HeadingIdStyle(style).format(HeadingId(levels), omitTrailingDot, allLevels), text);
}

void tst_HeadingId::parseHeading()
{
    const HeadingIdStyle style(QStringLiteral("all,1.a.i.A.I.1.1.1.1"));
    QCOMPARE(style.parse(QStringLiteral("2.c.iv")).levels(), (QVector<int>{2, 3, 4}));
    // Each written number in every style reads back to the same heading id.
    const HeadingId id(QVector<int>{7, 30, 14, 53, 1994});
    QCOMPARE(style.parse(style.format(id, false, true)), id);
    // At most nine levels are read.
    const HeadingIdStyle arabic(QStringLiteral("all,1.1.1.1.1.1.1.1.1"));
    QCOMPARE(arabic.parse(QStringLiteral("1.2.3.4.5.6.7.8.9.10.11")).levelCount(), 9);
    QCOMPARE(arabic.parse(QStringLiteral("3,1")).levels(), (QVector<int>{3, 1}));
    QVERIFY(arabic.parse(QString()).isEmpty());
}

void tst_HeadingId::detect_data()
{
    QTest::addColumn<QStringList>("samples");
    QTest::addColumn<QString>("style");

    // Only levels that occur in the samples get a style. None goes deeper than two, so the other
    // seven stay unknown.
    QTest::newRow("arabic outline") << QStringList{"1", "1.1", "1.2", "2"} << "all,1.1.?.?.?.?.?.?.?";
    QTest::newRow("letters with parenthesis") << QStringList{"A)", "B)"} << "all,A.?.?.?.?.?.?.?.?";
    // C and D are both Roman digits and are taken as such, whereas the B in the next row is not
    // one, so that pair counts as letters.
    QTest::newRow("single roman letters") << QStringList{"C", "D"} << "all,I.?.?.?.?.?.?.?.?";
    QTest::newRow("plain letters") << QStringList{"A", "B"} << "all,A.?.?.?.?.?.?.?.?";
    // The result is arabic although each sample is a valid Roman number, so a caller cannot count
    // on a short Roman list being recognised.
    QTest::newRow("roman tie falls back to arabic") << QStringList{"I", "II", "III", "IV"}
                                                    << "all,1.?.?.?.?.?.?.?.?";
    QTest::newRow("repeated lower letters count as letters") << QStringList{"i.a", "ii.b", "iii.c"}
                                                             << "all,a.a.?.?.?.?.?.?.?";
    // These first parts mix different Roman digits, unlike the row above, where i, ii and iii
    // repeat a single letter and count as letters.
    QTest::newRow("lower roman wins") << QStringList{"iv.a", "vi.b", "ix.c"} << "all,i.a.?.?.?.?.?.?.?";
    QTest::newRow("no samples") << QStringList{} << "all,?.?.?.?.?.?.?.?.?";
}

void tst_HeadingId::detect()
{
    QFETCH(QStringList, samples);
    QFETCH(QString, style);
    // Comparing the written form checks the flag and all nine levels at once.
    QCOMPARE(HeadingIdStyle::detect(samples).toString(), style);
}

TW_TEST_GUILESS_MAIN(tst_HeadingId)
#include "tst_headingid.moc"
