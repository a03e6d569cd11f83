/*
 * Pins down the colour name table and the conversions from name to colour and from colour to text.
 * The table holds repeated names and repeated colours, so the tests fix which entry wins in either
 * direction and accept that a colour may not survive the round trip. The list of names is checked
 * for its size, its order and that its entries read back.
 */
#include "richtext/NamedColorTable.h"
#include "richtext/NamedColors.h"
#include "tests/support/TestRegistry.h"

#include <QSet>
#include <QTest>

using namespace Orvan::UIUtil;

class tst_NamedColors : public QObject
{
    Q_OBJECT

private slots:
    void tableCounts();
    void fromName_data();
    void fromName();
    void toText_data();
    void toText();
    void nameList();
};

// The set drops repeated colours: 752 rows hold 504 distinct ones, so 248 rows repeat a colour.
// The fixed indexes below rely on the row order, so a row put in or moved shifts them.
void tst_NamedColors::tableCounts()
{
    QCOMPARE(namedColorTableSize, 752);
    QSet<QRgb> colours;
    for (int i = 0; i < namedColorTableSize; ++i) {
        const NamedColorRow &row = namedColorTable[i];
        colours.insert(qRgb(row.red, row.green, row.blue));
    }
    QCOMPARE(colours.size(), 504);
    // Spot checks at the start of each group and at the end.
    QCOMPARE(QString::fromLatin1(namedColorTable[0].name), QStringLiteral("snow"));
    QCOMPARE(QString::fromLatin1(namedColorTable[224].name), QStringLiteral("snow1"));
    QCOMPARE(QString::fromLatin1(namedColorTable[536].name), QStringLiteral("gray0"));
    QCOMPARE(QString::fromLatin1(namedColorTable[751].name), QStringLiteral("light grey"));
    // The last row differs from the #d3d3d3 that the name light grey gives in fromName, which
    // shows that the name occurs twice and that lookup takes the first row.
    QCOMPARE(namedColorTable[751].red, uchar(0xc0));
}

void tst_NamedColors::fromName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected"); // "#rrggbb", or empty for an invalid colour

    QTest::newRow("red") << "red" << "#ff0000";
    QTest::newRow("Red") << "Red" << "#ff0000";
    QTest::newRow("RED") << "RED" << "#ff0000";
    QTest::newRow("ghost white") << "ghost white" << "#f8f8ff";
    QTest::newRow("GhostWhite") << "GhostWhite" << "#f8f8ff";
    QTest::newRow("ghostwhite") << "ghostwhite" << "#f8f8ff";
    QTest::newRow("GHOSTWHITE") << "GHOSTWHITE" << "#f8f8ff";
    QTest::newRow("first dark grey wins") << "dark grey" << "#a9a9a9";
    QTest::newRow("Dark Grey") << "Dark Grey" << "#a9a9a9";
    QTest::newRow("first light grey wins") << "light grey" << "#d3d3d3";
    QTest::newRow("numbered shade") << "DeepPink3" << "#cd1076";
    QTest::newRow("grey level") << "grey57" << "#919191";
    // aqua is accepted as input though nameList checks that it is not listed.
    QTest::newRow("platform keyword") << "aqua" << "#00ffff";
    QTest::newRow("hash text") << "#102030" << "#102030";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("unknown") << "nosuchcolour" << "";
}

void tst_NamedColors::fromName()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);

    const QColor colour = colorFromName(name);
    if (expected.isEmpty()) {
        QVERIFY(!colour.isValid());
    } else {
        QCOMPARE(colour.name(), expected);
        QCOMPARE(colour.alpha(), 255);
    }
}

void tst_NamedColors::toText_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("text");

    QTest::newRow("a9a9a9") << QColor(0xa9, 0xa9, 0xa9) << "dark grey";
    // The text does not lead back here: #808080 becomes dark grey, which colorFromName reads as
    // #a9a9a9. The same holds for #c0c0c0 and light grey.
    QTest::newRow("808080") << QColor(0x80, 0x80, 0x80) << "dark grey";
    QTest::newRow("d3d3d3") << QColor(0xd3, 0xd3, 0xd3) << "light grey";
    QTest::newRow("c0c0c0") << QColor(0xc0, 0xc0, 0xc0) << "light grey";
    QTest::newRow("white, not gray100") << QColor(Qt::white) << "white";
    QTest::newRow("black") << QColor(Qt::black) << "black";
    QTest::newRow("cyan") << QColor(0, 0xff, 0xff) << "cyan";
    // Of these three rows with alpha below 255, just the fully zero one gives "none"; the other
    // two are named by red, green and blue with alpha ignored.
    QTest::newRow("transparent") << QColor(0, 0, 0, 0) << "none";
    QTest::newRow("half-transparent black") << QColor(0, 0, 0, 128) << "black";
    QTest::newRow("fully transparent red") << QColor(255, 0, 0, 0) << "red";
    QTest::newRow("not in the table") << QColor(0x12, 0x34, 0x56) << "#123456";
}

void tst_NamedColors::toText()
{
    QFETCH(QColor, colour);
    QFETCH(QString, text);
    QCOMPARE(colorToText(colour), text);
}

void tst_NamedColors::nameList()
{
    const QStringList names = namedColorNames();
    QCOMPARE(names.size(), 1012);
    // QString compares by code unit, so capitals sort before small letters: A is 65 and a is 97.
    QVERIFY(names.indexOf(QStringLiteral("AliceBlue")) < names.indexOf(QStringLiteral("alice blue")));
    QVERIFY(names.contains(QStringLiteral("ghostwhite")));
    QVERIFY(!names.contains(QStringLiteral("aqua")));
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(names, sorted);
    // Every listed name reads back as a colour.
    for (const QString &name : names)
        QVERIFY2(colorFromName(name).isValid(), qPrintable(name));
}

TW_TEST_MAIN(tst_NamedColors)
#include "tst_namedcolors.moc"
