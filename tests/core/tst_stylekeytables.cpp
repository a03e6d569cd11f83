/*
 * Checks the tables that map style keys to numbers, numbers back to keys, and numbers to display
 * texts. Data rows drive the key conversions in both directions, while the list order, display
 * texts and out-of-range values are compared directly.
 */
#include "core/StyleKeyTables.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

namespace UI = Orvan::UIUtil;

class tst_StyleKeyTables : public QObject
{
    Q_OBJECT

private slots:
    void fillStyleKeys_data();
    void fillStyleKeys();
    void fillStylesListNoFillFirst();
    void paragraphStructureKeys_data();
    void paragraphStructureKeys();
};

void tst_StyleKeyTables::fillStyleKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("written");
    QTest::newRow("radial gradient") << "radialgradient" << 15 << "radialgradient";
    QTest::newRow("solid") << "solid" << 0 << "solid";
    QTest::newRow("not filled") << "nofill" << 16 << "nofill";
    // An unknown key falls back to 16, the value of "nofill", so it does not survive the round
    // trip: "Solid" becomes 16 and is written as "nofill".
    QTest::newRow("keys are case-sensitive") << "Solid" << 16 << "nofill";
    QTest::newRow("empty") << "" << 16 << "nofill";
}

void tst_StyleKeyTables::fillStyleKeys()
{
    QFETCH(QString, key);
    QFETCH(int, value);
    QFETCH(QString, written);
    QCOMPARE(UI::fillStyleFromName(key), value);
    QCOMPARE(UI::fillStyleName(value), written);
}

void tst_StyleKeyTables::fillStylesListNoFillFirst()
{
    // The expected list has 17 entries: 16 first, then 0 to 15 in ascending order.
    QList<int> expected{16};
    for (int i = 0; i <= 15; ++i)
        expected << i;
    QCOMPARE(UI::fillStyleValues(), expected);
    QCOMPARE(UI::fillStyleName(20), QString());
    QCOMPARE(UI::fillStyleText(8), QStringLiteral("Horizontal Lines"));
}

void tst_StyleKeyTables::paragraphStructureKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("value");
    QTest::newRow("text colour") << "textcolor" << 1;
    QTest::newRow("dash dot") << "underlinedashdot" << 4;
    // Unlike fill styles, an unknown key here gives -1 and no fallback kind.
    QTest::newRow("capitals") << "TextColor" << -1;
    QTest::newRow("empty") << "" << -1;
}

void tst_StyleKeyTables::paragraphStructureKeys()
{
    QFETCH(QString, key);
    QFETCH(int, value);
    QCOMPARE(UI::textHighlightKindFromName(key), value);
    // Only known keys can be converted back; -1 stands for no kind, so those rows skip the
    // comparison.
    if (value >= 0)
        QCOMPARE(UI::textHighlightKindName(value), key);
    QCOMPARE(UI::textHighlightKindText(3), QStringLiteral("Underline (Wave) Color"));
    QCOMPARE(UI::textHighlightKindName(7), QString());
}

TW_TEST_GUILESS_MAIN(tst_StyleKeyTables)
#include "tst_stylekeytables.moc"
