/*
 * Checks that enumeration values convert to their stored keys and back, along with the lists,
 * display texts and icon names that belong to them. The core is a table built by keyTables(), with
 * one entry per enumeration that has a reverse lookup; keysConvertBothWays() runs the same checks
 * over each entry. Values are plain ints throughout, so the numbers written here fix the link
 * between value and key. Changing one of them or a key text would change how stored data is read.
 */
#include <QTest>

#include "core/Enums.h"
#include "core/ImageAlignment.h"
#include "core/NumberStyle.h"
#include "tests/support/TestRegistry.h"

namespace Enums = Orvan::Global::Enums;
namespace Util = Orvan::Util;

namespace {

using ToKey = QString (*)(int);
using FromKey = int (*)(const QString &);

// One enumeration as test data: its two conversion functions and the full list of values with
// their keys. values and keys run in parallel, so the entry at index i in one belongs to index i
// in the other.
struct KeyTable
{
    const char *name;
    ToKey toKey;
    FromKey fromKey;
    // What fromKey gives for a text it does not know. It differs between the tables: -1 for many,
    // 0 where the values start at 1, and 5, one past the last style, for NumberStyle.
    int unknownValue;
    QVector<int> values;
    QStringList keys;
};

// Lets the tables list their keys as bare literals. The texts are read as Latin-1, which is enough
// for the plain ASCII keys used here.
QStringList keys(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list << QString::fromLatin1(text);
    return list;
}

// Every enumeration with a reverse lookup, with the full key column as files store it.
QVector<KeyTable> keyTables()
{
    // NumberStyle has to stay the last entry, because keysConvertBothWays() finds it by its
    // position. A new value in an enumeration needs an entry in both of its lists, in the same
    // place.
    return {
        {"ArrowStyle", Enums::arrowStyleToKey, Enums::arrowStyleFromKey, -1, {0, 1, 2, 3},
         keys({"noarrowstyle", "outline", "filled", "triangle"})},
        {"Direction", Enums::directionToKey, Enums::directionFromKey, -1, {0, 1, 2, 3},
         keys({"nodirection", "lefttoright", "righttoleft", "bothways"})},
        {"LineStyle", Enums::lineStyleToKey, Enums::lineStyleFromKey, -1, {0, 1, 2, 3},
         keys({"polygon", "spline", "flowchart", "organic"})},
        {"LinkTitleLocation", Enums::linkTitleLocationToKey, Enums::linkTitleLocationFromKey, -1,
         {0, 1, 2, 3, 4, 5}, keys({"center", "end", "offlink", "along", "moveable", "hidden"})},
        {"TitleLocation", Enums::titleLocationToKey, Enums::titleLocationFromKey, -1, {0, 1, 2, 3, 4, 5},
         keys({"ontop", "underneath", "above", "left", "right", "invisible"})},
        {"SubtreeLayout", Enums::subtreeLayoutToKey, Enums::subtreeLayoutFromKey, -1,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         keys({"star", "topdown", "bottomup", "lefttoright", "righttoleft", "simplelistleft", "simplelistright",
               "simplelistalternating", "sideways", "sandwich"})},
        {"Orientation", Enums::orientationToKey, Enums::orientationFromKey, 0, {1, 2},
         keys({"clockwise", "counterclockwise"})},
        {"GridVisibility", Enums::gridVisibilityToKey, Enums::gridVisibilityFromKey, 0, {1, 2, 3},
         keys({"notvisible", "visiblein2d", "visiblealways"})},
        {"PenStyle", Enums::penStyleToKey, Enums::penStyleFromKey, 0, {1, 2, 3, 4, 5},
         keys({"solid", "dash", "dot", "dashdot", "dashdotdot"})},
        {"AutoFillTextColorAlgorithm", Enums::autoFillTextColorAlgorithmToKey,
         Enums::autoFillTextColorAlgorithmFromKey, -1, {0, 1, 2}, keys({"none", "level", "priority"})},
        {"LinkLineColorAlgorithm", Enums::linkLineColorAlgorithmToKey, Enums::linkLineColorAlgorithmFromKey, -1,
         {0, 1, 2, 3}, keys({"none", "gradientcolor", "upideacolor", "downideacolor"})},
        {"LinkTitleFillColorAlgorithm", Enums::linkTitleFillColorAlgorithmToKey,
         Enums::linkTitleFillColorAlgorithmFromKey, -1, {0, 1, 2}, keys({"none", "linkcolor", "canvascolor"})},
        {"ControlPanelPosition", Enums::controlPanelPositionToKey, Enums::controlPanelPositionFromKey, -1,
         {0, 1, 2, 3}, keys({"topleft", "topright", "bottomleft", "bottomright"})},
        {"SplitterLayout", Enums::splitterLayoutToKey, Enums::splitterLayoutFromKey, -1, {0, 1, 2, 3, 4, 5},
         keys({"maptext", "textmap", "mapovertext", "textovermap", "text", "map"})},
        {"ImageAlignment", Util::imageAlignmentToKey, Util::imageAlignmentFromKey, -1, {0, 1, 2, 3},
         keys({"notaligned", "centered", "stretched", "tiled"})},
        {"NumberStyle", Util::numberStyleToKey, Util::numberStyleFromKey, 5, {0, 1, 2, 3, 4},
         keys({"arabic", "alphalower", "alphaupper", "romanlower", "romanupper"})},
    };
}

} // namespace

class tst_Enums : public QObject
{
    Q_OBJECT
private slots:
    void keysConvertBothWays_data();
    void keysConvertBothWays();
    void keyOnlyTables();
    void subtreeLayoutReadsOlderKeys();
    void layoutFamilies();
    void perLayerLists_data();
    void perLayerLists();
    void textColumns();
    void valueLists();
    void numberStyleSamples();
    void toolBarAndDockKeys_data();
    void toolBarAndDockKeys();
};

void tst_Enums::keysConvertBothWays_data()
{
    // Only the index travels through the data table. That works because keyTables() builds the
    // same list in the same order on every call.
    QTest::addColumn<int>("table");
    const QVector<KeyTable> tables = keyTables();
    for (int i = 0; i < tables.size(); ++i)
        QTest::newRow(tables.at(i).name) << i;
}

void tst_Enums::keysConvertBothWays()
{
    QFETCH(int, table);
    const KeyTable t = keyTables().at(table);
    // A failed QCOMPARE leaves the function, so the loop below can use one index for both lists
    // without running past the shorter one.
    QCOMPARE(t.values.size(), t.keys.size());
    for (int i = 0; i < t.values.size(); ++i) {
        QCOMPARE(t.toKey(t.values.at(i)), t.keys.at(i));
        QCOMPARE(t.fromKey(t.keys.at(i)), t.values.at(i));
        // Keys compare case-sensitively.
        QCOMPARE(t.fromKey(t.keys.at(i).toUpper()), t.unknownValue);
    }
    // An unknown key and an empty one must give the same result, so a caller cannot tell them
    // apart by the value.
    QCOMPARE(t.fromKey(QStringLiteral("nosuchkey")), t.unknownValue);
    QCOMPARE(t.fromKey(QString()), t.unknownValue);
    // NumberStyle, the last table, answers the text "unknown" for a value out of range, where the
    // other tables answer an empty one.
    const QString unknownKey = table == keyTables().size() - 1 ? QStringLiteral("unknown") : QString();
    QCOMPARE(t.toKey(99), unknownKey);
    QCOMPARE(t.toKey(-1), unknownKey);
}

void tst_Enums::keyOnlyTables()
{
    const QStringList timeUnits = keys({"years", "months", "weeks", "days", "hours", "minutes", "seconds"});
    QCOMPARE(Enums::timeUnitValues(), (QVector<int>{0, 1, 2, 3, 4, 5, 6}));
    for (int value = 0; value < timeUnits.size(); ++value)
        QCOMPARE(Enums::timeUnitToKey(value), timeUnits.at(value));
    QVERIFY(Enums::timeUnitToKey(7).isEmpty());

    // Tool-bar and dock names key saved window layouts: each value has its own.
    QSet<QString> toolBars;
    // A set drops duplicates, so 38 entries from the values 0 to 37 mean that no two share a name.
    // The check for the empty text then rules out a value without a name. A new value needs a
    // higher bound and count here.
    for (int value = 0; value <= 37; ++value)
        toolBars.insert(Enums::toolBarKeyToString(value));
    QCOMPARE(toolBars.size(), 38);
    QVERIFY(!toolBars.contains(QString()));
    QSet<QString> docks;
    // The same method for the docks: values 0 to 5, six different names.
    for (int value = 0; value <= 5; ++value)
        docks.insert(Enums::dockWidgetKeyToString(value));
    QCOMPARE(docks.size(), 6);
    QVERIFY(!docks.contains(QString()));
}

void tst_Enums::subtreeLayoutReadsOlderKeys()
{
    // Older keys are accepted for reading only. "tree" gives 0, which is written as "star", and
    // "simplelist" gives 7, which is written as "simplelistalternating".
    QCOMPARE(Enums::subtreeLayoutFromKey(QStringLiteral("tree")), 0);
    QCOMPARE(Enums::subtreeLayoutFromKey(QStringLiteral("simplelist")), 7);
    QCOMPARE(Enums::subtreeLayoutToKey(7), QStringLiteral("simplelistalternating"));
    // Icon names are texts of their own: value 1 has the key topdown but the icon
    // layouttoptobottom.
    QCOMPARE(Enums::subtreeLayoutIconName(1), QStringLiteral("layouttoptobottom"));
    QCOMPARE(Enums::subtreeLayoutIconName(9), QStringLiteral("layoutsandwich"));
    QVERIFY(Enums::subtreeLayoutIconName(10).isEmpty());
}

void tst_Enums::layoutFamilies()
{
    // Runs one step past both ends of 0 to 9. Inside that range each value belongs to exactly one
    // family; for -1 and 10 all three functions must say false. A new layout value has to be
    // sorted into a family here as well.
    for (int value = -1; value <= 10; ++value) {
        const bool star = value == 0;
        const bool list = value >= 5 && value <= 7;
        // The tree values are not in one block, since the simple lists 5 to 7 lie between 4 and 8.
        const bool tree = (value >= 1 && value <= 4) || value == 8 || value == 9;
        QCOMPARE(Enums::isStarLayout(value), star);
        QCOMPARE(Enums::isSimpleListLayout(value), list);
        QCOMPARE(Enums::isTreeLayout(value), tree);
    }
}

void tst_Enums::perLayerLists_data()
{
    QTest::addColumn<int>("kind"); // 0 orientation, 1 grid visibility, 2 subtree layout
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<int>>("values");
    QTest::addColumn<QString>("writtenBack");

    // An empty place between separators keeps its layer and reads as 0, so the third layer does
    // not move up to second. Writing 0 back gives the empty place again. The bare literals become
    // QString because Qt Test converts them when they are streamed into a row.
    QTest::newRow("orientation with gap") << 0 << "clockwise;;counterclockwise" << QVector<int>{1, 0, 2}
                                          << "clockwise;;counterclockwise";
    // Empty text reads as one layer with the value 0, not as an empty list.
    QTest::newRow("orientation empty text") << 0 << "" << QVector<int>{0} << "";
    QTest::newRow("grid visibility") << 1 << "visiblein2d;visiblealways" << QVector<int>{2, 3}
                                     << "visiblein2d;visiblealways";
    // A separator at the end announces one more layer, so one key gives two values.
    QTest::newRow("grid trailing separator") << 1 << "notvisible;" << QVector<int>{1, 0} << "notvisible;";
    // Reading accepts the older keys and writing uses the current ones, so a text may change on
    // its first pass while the values stay the same.
    QTest::newRow("layouts, old keys rewritten") << 2 << "tree;sideways;simplelist" << QVector<int>{0, 8, 7}
                                                 << "star;sideways;simplelistalternating";
    QTest::newRow("one layer") << 0 << "counterclockwise" << QVector<int>{2} << "counterclockwise";
    QTest::newRow("one layer, old key") << 2 << "tree" << QVector<int>{0} << "star";
    // The lookup respects case, so Star is unknown and gives -1. Written back it leaves an empty
    // place, and the original text is lost.
    QTest::newRow("layouts unknown gives -1") << 2 << "star;Star" << QVector<int>{0, -1} << "star;";
}

void tst_Enums::perLayerLists()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QVector<int>, values);
    QFETCH(QString, writtenBack);

    QVector<int> read;
    QString written;
    switch (kind) {
    case 0:
        read = Enums::orientationListFromString(text);
        // The text is written from the values just read, not from the expected column, so the pair
        // acts as a real pass from text to text.
        written = Enums::orientationListToString(read);
        break;
    case 1:
        read = Enums::gridVisibilityListFromString(text);
        written = Enums::gridVisibilityListToString(read);
        break;
    // Stands for kind 2, the subtree layouts.
    default:
        read = Enums::subtreeLayoutListFromString(text);
        written = Enums::subtreeLayoutListToString(read);
        break;
    }
    QCOMPARE(read, values);
    QCOMPARE(written, writtenBack);
}

void tst_Enums::textColumns()
{
    QCOMPARE(Enums::titleLocationName(0), QStringLiteral("on top (centered)"));
    QVERIFY(Enums::titleLocationName(6).isEmpty());
    QCOMPARE(Enums::gridVisibilityName(2), QStringLiteral("Visible in 3D"));
    QCOMPARE(Enums::orientationName(2), QStringLiteral("Counterclockwise"));
    // The ampersand marks the letter that Qt menus use as keyboard shortcut, so it has to stay in
    // the menu text.
    QCOMPARE(Enums::subtreeLayoutMenuText(6), QStringLiteral("S&imple list right"));
    QCOMPARE(Enums::subtreeLayoutDescription(0), QStringLiteral("Circular Layout"));
    QVERIFY(Enums::subtreeLayoutDescription(-1).isEmpty());
    QCOMPARE(Enums::autoFillTextColorAlgorithmDescription(2),
             QStringLiteral("Chapter dependent color (introduction, chapter 1, chapter 2, etc..)"));
    QCOMPARE(Enums::linkLineColorAlgorithmDescription(3), QStringLiteral("Use color of the lower level idea."));
    QCOMPARE(Enums::linkTitleFillColorAlgorithmDescription(2), QStringLiteral("Use color of map background."));
    QCOMPARE(Enums::projectItemTypeName(0), QStringLiteral("Not a project item"));
    QCOMPARE(Util::numberStyleDescription(3), QStringLiteral("Roman Lower Case (i,ii,...)"));
    // Number styles answer "unknown" for a value out of range here too, where titleLocationName()
    // and subtreeLayoutDescription() answer an empty text.
    QCOMPARE(Util::numberStyleDescription(9), QStringLiteral("unknown"));
}

void tst_Enums::valueLists()
{
    QCOMPARE(Enums::titleLocationValues(), (QVector<int>{0, 1, 2, 3, 4, 5}));
    // Starts at 1: the 0 that stands for an unknown or empty key is not offered as a choice.
    QCOMPARE(Enums::gridVisibilityValues(), (QVector<int>{1, 2, 3}));
    QCOMPARE(Enums::autoFillTextColorAlgorithmValues(), (QVector<int>{0, 1, 2}));
    QCOMPARE(Enums::linkLineColorAlgorithmValues(), (QVector<int>{0, 1, 2, 3}));
    QCOMPARE(Enums::linkTitleFillColorAlgorithmValues(), (QVector<int>{0, 1, 2}));
    QCOMPARE(Enums::projectItemTypeValues(), (QVector<int>{0, 1, 2, 3}));
    QCOMPARE(Util::numberStyleValues(), (QVector<int>{0, 1, 2, 3, 4}));
}

void tst_Enums::numberStyleSamples()
{
    const QStringList examples = Util::numberStyleExamples();
    QCOMPARE(examples, keys({"1,2,...", "a,b,...", "A,B,...", "i,ii,...", "I,II,..."}));
    // The position in the examples list is the style value, so the order of the list matters and
    // each sample must lead back to its own index.
    for (int style = 0; style < examples.size(); ++style)
        QCOMPARE(Util::numberStyleFromSample(examples.at(style)), style);
    QCOMPARE(Util::numberStyleFromSample(QStringLiteral("x")), 5);
    // The whole sample has to match: this one starts like style 2 but goes on in lower case, so it
    // gives 5, the unknown value.
    QCOMPARE(Util::numberStyleFromSample(QStringLiteral("A,b,...")), 5);
}

void tst_Enums::toolBarAndDockKeys_data()
{
    QTest::addColumn<bool>("toolBar");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");

    // Fixes some exact names, because keyOnlyTables() only checks that the names differ and would
    // let a renamed one pass. Dock 6 and tool bar 38 are the first values past the end and have no
    // name.
    QTest::newRow("dock 4") << false << 4 << "PRESENTATIONCONTROL";
    QTest::newRow("dock 3") << false << 3 << "ZOTEROVIEWER";
    QTest::newRow("dock 6") << false << 6 << "";
    QTest::newRow("tool bar 0") << true << 0 << "MENU";
    QTest::newRow("tool bar 7") << true << 7 << "TOOLS";
    QTest::newRow("tool bar 12") << true << 12 << "EDITFONTSETTINGS";
    QTest::newRow("tool bar 37") << true << 37 << "DUMMY";
    QTest::newRow("tool bar 38") << true << 38 << "";
}

void tst_Enums::toolBarAndDockKeys()
{
    QFETCH(bool, toolBar);
    QFETCH(int, value);
    QFETCH(QString, name);
    QCOMPARE(toolBar ? Enums::toolBarKeyToString(value) : Enums::dockWidgetKeyToString(value), name);
}

TW_TEST_GUILESS_MAIN(tst_Enums)
#include "tst_enums.moc"
