/*
 * Checks the colour lists of the map style and its fixed table of status markers. Plain palettes
 * are simple colour lists that may be empty, whereas the automatic palette holds fill and text
 * pairs and refuses to become empty. The tests follow the pairs through whole replacement, single
 * replacement by index, lookup with wrap-around and reading from current and older attributes.
 * Most expectations start from the 11 default pairs of a new style, so changing those defaults
 * affects the index limits and wrap-around cases here.
 */
#include "document/styles/IdeaMapStyle.h"
#include "tests/document/styles/StyleTestXml.h"
#include "tests/support/TestRegistry.h"

#include <QSignalSpy>
#include <QTest>

using Orvan::Document::IdeaMapStyle;
using ColorPair = IdeaMapStyle::ColorPair;
using Pairs = IdeaMapStyle::ColorPairVector;

// In each pair the fill colour comes first and the text colour second.
class tst_MapPalettes : public QObject
{
    Q_OBJECT

private slots:
    void paletteSetterAnnouncesTwiceOnChangeOnly();
    void emptyPairPaletteIsIgnored();
    void singlePairColoursAreReplacedInRange();
    void automaticFillColourSkipsTheLastPair_data();
    void automaticFillColourSkipsTheLastPair();
    void readingAutomaticColours_data();
    void readingAutomaticColours();
    void markersAreFixed();
};

// One change sends two signals of the same name, one carrying the palette and one without
// arguments. Setting the palette it already has sends neither.
void tst_MapPalettes::paletteSetterAnnouncesTwiceOnChangeOnly()
{
    IdeaMapStyle style;
    // Both overloads share a name, so qOverload is needed to say which one each spy listens to.
    QSignalSpy withPalette(&style, qOverload<const QVector<QColor> &>(&IdeaMapStyle::defaultFillColorPaletteChanged));
    QSignalSpy bare(&style, qOverload<>(&IdeaMapStyle::defaultFillColorPaletteChanged));
    style.setDefaultFillColorPalette(style.defaultFillColorPalette());
    QCOMPARE(withPalette.count() + bare.count(), 0);

    // An empty list is accepted here, in contrast to the pair palette below.
    style.setDefaultFillColorPalette({});
    QVERIFY(style.defaultFillColorPalette().isEmpty());
    QCOMPARE(withPalette.count(), 1);
    QCOMPARE(bare.count(), 1);
    // The idea line palette is separate and keeps its 11 colours.
    QCOMPARE(style.defaultIdeaLineColorPalette().size(), 11);
}

// An empty pair list is dropped without a signal, so the 11 pairs stay. Passing the current pairs
// is silent as well, and only the real change at the end is counted.
void tst_MapPalettes::emptyPairPaletteIsIgnored()
{
    IdeaMapStyle style;
    QSignalSpy palettes(&style, &IdeaMapStyle::autoFillTextColorPaletteChanged);
    style.setAutoFillTextColorPalette({});
    QCOMPARE(style.autoFillTextColorPalette().size(), 11);
    style.setAutoFillTextColorPalette(style.autoFillTextColorPalette());
    QCOMPARE(palettes.count(), 0);
    style.setAutoFillTextColorPalette({ColorPair(Qt::red, Qt::white)});
    QCOMPARE(palettes.count(), 1);
}

// Replaces one half of a pair by index. Valid indexes run from 0 to the size less one, here 0 to
// 10, and others are ignored without a signal.
void tst_MapPalettes::singlePairColoursAreReplacedInRange()
{
    IdeaMapStyle style;
    QSignalSpy fills(&style, &IdeaMapStyle::autoIdeaFillColorChanged);
    QSignalSpy palettes(&style, &IdeaMapStyle::autoFillTextColorPaletteChanged);
    style.setAutoIdeaFillColor(11, QColor(Qt::red));
    style.setAutoIdeaFillColor(-1, QColor(Qt::red));
    QCOMPARE(fills.count(), 0);

    // The last valid index. Its text half stays black, as only the fill is replaced.
    style.setAutoIdeaFillColor(10, QColor(Qt::red));
    QCOMPARE(fills.count(), 1);
    QCOMPARE(fills.at(0).at(0).toInt(), 10);
    QCOMPARE(style.autoFillTextColorPalette().at(10), ColorPair(Qt::red, QColor(0, 0, 0)));

    QSignalSpy texts(&style, &IdeaMapStyle::autoIdeaTextColorChanged);
    // The first default text is already white, so this changes nothing.
    style.setAutoIdeaTextColor(0, QColor(Qt::white));
    QCOMPARE(texts.count(), 0);
    style.setAutoIdeaTextColor(0, QColor(Qt::blue));
    QCOMPARE(texts.count(), 1);
    // Changing single colours sends only the signal for that colour. A listener that needs every
    // palette change has to connect to those signals too.
    QCOMPARE(palettes.count(), 0);
}

// Lookup leaves out the last pair and wraps over the rest. With 11 pairs there are 10 usable ones,
// so index 10 gives 10 % 10 = 0, the first fill, and 9 gives the tenth. White is the answer when
// no pair can be chosen.
void tst_MapPalettes::automaticFillColourSkipsTheLastPair_data()
{
    QTest::addColumn<Pairs>("palette");
    QTest::addColumn<int>("index");
    QTest::addColumn<QColor>("expected");
    const Pairs defaults = IdeaMapStyle().autoFillTextColorPalette();
    QTest::newRow("first") << defaults << 0 << QColor(0xfd, 0x8a, 0x5e);
    QTest::newRow("ten wraps to the first") << defaults << 10 << QColor(0xfd, 0x8a, 0x5e);
    QTest::newRow("nine") << defaults << 9 << QColor(0xcd, 0x69, 0xbb);
    QTest::newRow("negative") << defaults << -1 << QColor(Qt::white);
    // Leaving out the last of one pair leaves none to wrap over, so the result is white and not
    // the red fill.
    QTest::newRow("one pair") << Pairs{ColorPair(Qt::red, Qt::black)} << 0 << QColor(Qt::white);
}

void tst_MapPalettes::automaticFillColourSkipsTheLastPair()
{
    QFETCH(Pairs, palette);
    QFETCH(int, index);
    QFETCH(QColor, expected);
    IdeaMapStyle style;
    style.setAutoFillTextColorPalette(palette);
    QCOMPARE(style.autoIdeaFillColor(index), expected);
}

// Covers lists of unequal length and the older attribute names. Missing texts become black,
// missing fills become light grey, and the longer list decides the number of pairs.
void tst_MapPalettes::readingAutomaticColours_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<Pairs>("pairs");
    QTest::addColumn<int>("algorithm");
    const QColor grey(0xc0, 0xc0, 0xc0);
    QTest::newRow("text list shorter")
        << "autofillcolorpalette=\"#ff0000;#00ff00\" autotextcolorpalette=\"#ffffff\" "
           "autofilltextcoloralgorithm=\"none\""
        << Pairs{ColorPair(Qt::red, Qt::white), ColorPair(Qt::green, Qt::black)} << 0;
    // Two texts without fills give two grey pairs. The algorithm attribute is absent too, which
    // reads as -1.
    QTest::newRow("fills missing") << "autotextcolorpalette=\"#000000;#ffffff\""
                                   << Pairs{ColorPair(grey, Qt::black), ColorPair(grey, Qt::white)} << -1;
    // With the older algorithm present, both older attributes beat the current ones: blue instead
    // of red, and 2 for "priority" instead of 1 for "level".
    QTest::newRow("older form wins")
        << "autoideafillcoloralgorithm=\"priority\" autoideafillcolorpalette=\"#0000ff\" "
           "autofillcolorpalette=\"#ff0000\" autofilltextcoloralgorithm=\"level\""
        << Pairs{ColorPair(Qt::blue, Qt::black)} << 2;
    // The older palette counts only along with the older algorithm. Alone it is skipped, and the
    // current attributes apply.
    QTest::newRow("older palette alone is ignored")
        << "autoideafillcolorpalette=\"#0000ff\" autofillcolorpalette=\"#ff0000\" autofilltextcoloralgorithm=\"level\""
        << Pairs{ColorPair(Qt::red, Qt::black)} << 1;
}

void tst_MapPalettes::readingAutomaticColours()
{
    QFETCH(QString, attributes);
    QFETCH(Pairs, pairs);
    QFETCH(int, algorithm);
    IdeaMapStyle style;
    style.readXML(StyleTestXml::parse(QStringLiteral("<IdeaMapStyle %1/>").arg(attributes)));
    QCOMPARE(style.autoFillTextColorPalette(), pairs);
    QCOMPARE(style.autoFillTextColorAlgorithm(), algorithm);
}

// The setter for a marker leaves the table as it was and sends no signal. The checks also tie the
// table to 17 entries and to certain positions, so inserting or reordering entries fails here.
void tst_MapPalettes::markersAreFixed()
{
    IdeaMapStyle style;
    QCOMPARE(style.ideaStatusMarkers().size(), 17);
    QCOMPARE(style.ideaStatusMarkerTextList().at(11), QStringLiteral("don't touch"));
    QCOMPARE(style.ideaStatusMarkerFileNameList().last(), QStringLiteral("Flag_Green"));
    QSignalSpy markers(&style, &IdeaMapStyle::ideaStatusMarkerChanged);
    style.setIdeaStatusMarker(0, QStringLiteral("maybe"), QStringLiteral("Heart"));
    QCOMPARE(style.ideaStatusMarkerTextList().first(), QStringLiteral("unknown"));
    QCOMPARE(markers.count(), 0);
    QVERIFY(!style.toXmlString().contains(QLatin1String("Question")));
}

TW_TEST_MAIN(tst_MapPalettes)
#include "tst_mappalettes.moc"
