/*
 * Checks the small conversion functions that the migration steps build on, without any document or
 * program services. One group turns an old enum number into its text key, with a fallback key for
 * numbers out of range. The other group parses text of the form "kind:value;kind:value;" into maps
 * keyed by idea kind. digitsToInt stands apart and collects the digits of a name into one number.
 * The key converters share one signature, so a single data-driven test reaches them through a
 * table indexed by an enum.
 */
#include "document/ideas/IdeaNodeTypes.h"
#include "persistence/native/migration/MigrationConverters.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

using Orvan::Persistence::digitsToInt;
using Orvan::Persistence::ideaTypeBoolMap;
using Orvan::Persistence::ideaTypeColorMap;
using Orvan::Persistence::ideaTypeFillStyleMap;
using Orvan::Persistence::ideaTypeStringMap;
using Orvan::Persistence::ideaTypeTitleLocationMap;
using Orvan::Persistence::ideaTypeUuidMap;
namespace MigrationKinds = Orvan::Document::IdeaNodeTypes;

class tst_MigrationConverters : public QObject
{
    Q_OBJECT

private slots:
    void oldNumbersBecomeKeys_data();
    void oldNumbersBecomeKeys();
    void digitsReadAsOneNumber_data();
    void digitsReadAsOneNumber();
    void perKindTextsKeepOnlyIdeaKinds();
    void perKindValuesAreConverted();
};

namespace {

using MigrationKeyConverter = QString (*)(int);

// The position in this table is the number a data row stores, so the order has to match
// MigrationConverter exactly. A new converter goes into both at the same place.
const MigrationKeyConverter MigrationKeyConverters[] = {
    &Orvan::Persistence::legacyArrowStyleKey,    &Orvan::Persistence::legacyDirectionKey,
    &Orvan::Persistence::legacyFillStyleKey,     &Orvan::Persistence::legacyImageAlignmentKey,
    &Orvan::Persistence::legacyLineStyleKey,     &Orvan::Persistence::legacyOrientationKey,
    &Orvan::Persistence::legacySubtreeLayoutKey, &Orvan::Persistence::legacyTitleLocationKey,
};

enum class MigrationConverter { Arrow, Direction, Fill, Alignment, Line, Orientation, Subtree, TitleLocation };

} // namespace

void tst_MigrationConverters::oldNumbersBecomeKeys_data()
{
    QTest::addColumn<int>("converter");
    QTest::addColumn<int>("oldValue");
    QTest::addColumn<QString>("key");
    QTest::newRow("arrow kept") << int(MigrationConverter::Arrow) << 3 << "triangle";
    // Numbers past the last old style fall back to the key for no arrow instead of failing.
    QTest::newRow("arrow out of range") << int(MigrationConverter::Arrow) << 4 << "noarrowstyle";
    QTest::newRow("direction kept") << int(MigrationConverter::Direction) << 3 << "bothways";
    QTest::newRow("direction negative") << int(MigrationConverter::Direction) << -1 << "nodirection";
    QTest::newRow("fill 1 is solid") << int(MigrationConverter::Fill) << 1 << "solid";
    // The keys are shifted by the solid style: 1 is solid, so the dense styles start at 2 and
    // dense1 is not 1.
    QTest::newRow("fill 2 is dense1") << int(MigrationConverter::Fill) << 2 << "dense1";
    QTest::newRow("fill 14 is diagcross") << int(MigrationConverter::Fill) << 14 << "diagcross";
    QTest::newRow("fill 0 is no fill") << int(MigrationConverter::Fill) << 0 << "nofill";
    // Fill numbers 1 to 14 have keys of their own at both ends; 0 and 15 lie just outside and give
    // the same fallback.
    QTest::newRow("fill 15 is no fill") << int(MigrationConverter::Fill) << 15 << "nofill";
    QTest::newRow("alignment kept") << int(MigrationConverter::Alignment) << 0 << "notaligned";
    // Here the fallback is "stretched" and not "notaligned", which is the valid key for 0.
    QTest::newRow("alignment out of range") << int(MigrationConverter::Alignment) << 7 << "stretched";
    QTest::newRow("line spline") << int(MigrationConverter::Line) << 1 << "spline";
    QTest::newRow("old organic line is a polygon") << int(MigrationConverter::Line) << 3 << "polygon";
    QTest::newRow("orientation 0") << int(MigrationConverter::Orientation) << 0 << "clockwise";
    // Numbers other than -1 tested here read as clockwise, including 2.
    QTest::newRow("orientation 2") << int(MigrationConverter::Orientation) << 2 << "clockwise";
    QTest::newRow("orientation -1") << int(MigrationConverter::Orientation) << -1 << "counterclockwise";
    QTest::newRow("subtree 1") << int(MigrationConverter::Subtree) << 1 << "simplelistalternating";
    QTest::newRow("subtree 2") << int(MigrationConverter::Subtree) << 2 << "star";
    QTest::newRow("title location 5") << int(MigrationConverter::TitleLocation) << 5 << "invisible";
    // 5 is the highest location tested with its own key; 6 falls back to "ontop".
    QTest::newRow("title location 6") << int(MigrationConverter::TitleLocation) << 6 << "ontop";
}

void tst_MigrationConverters::oldNumbersBecomeKeys()
{
    QFETCH(int, converter);
    QFETCH(int, oldValue);
    QFETCH(QString, key);
    // The index is not range-checked. It stays valid because the rows store casts of
    // MigrationConverter values.
    QCOMPARE(MigrationKeyConverters[converter](oldValue), key);
}

void tst_MigrationConverters::digitsReadAsOneNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    // -1 means that no digit was found, which keeps it apart from a real 0.
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("letters only") << "palette" << -1;
    QTest::newRow("leading zeros") << "a0b0c7" << 7;
    // Digits are joined across the letters between them: 1 and 2 give 12, not 1 and not 3. In the
    // row above, 0, 0 and 7 join to 007, which is 7.
    QTest::newRow("digits among letters") << "x1yz2" << 12;
    QTest::newRow("palette name") << "defaultfillcolorpalette15" << 15;
}

void tst_MigrationConverters::digitsReadAsOneNumber()
{
    QFETCH(QString, text);
    QFETCH(int, number);
    QCOMPARE(digitsToInt(text), number);
}

void tst_MigrationConverters::perKindTextsKeepOnlyIdeaKinds()
{
    const QMap<int, QColor> colours = ideaTypeColorMap(QStringLiteral("text:#ff0000;image:#00ff00;nokind:#0000ff"));
    // QMap returns its keys in ascending order, so this comparison also relies on Text having a
    // lower number than Image. The entry with the unknown kind is dropped.
    QCOMPARE(colours.keys(), (QList<int>{MigrationKinds::Text, MigrationKinds::Image}));
    QCOMPARE(colours.value(MigrationKinds::Text), QColor(255, 0, 0));
    QCOMPARE(colours.value(MigrationKinds::Image), QColor(0, 255, 0));

    // A single value without kind keys reads as the entry "default", which is no kind.
    QVERIFY(ideaTypeColorMap(QStringLiteral("#ff0000")).isEmpty());
    // Text without a semicolon counts as a single value even if it contains a kind key, so nothing
    // is stored for Text.
    QVERIFY(ideaTypeStringMap(QStringLiteral("text:circle")).isEmpty());

    // When a kind occurs twice, the later entry replaces the earlier one. The trailing semicolon
    // adds no entry.
    const QMap<int, QString> names = ideaTypeStringMap(QStringLiteral("toc:first;toc:second;"));
    QCOMPARE(names.value(MigrationKinds::TOC), QStringLiteral("second"));
}

void tst_MigrationConverters::perKindValuesAreConverted()
{
    const QMap<int, int> fills = ideaTypeFillStyleMap(QStringLiteral("text:dense1;bib:nonsense;"));
    QCOMPARE(fills.value(MigrationKinds::Text), 1);
    // An unknown fill key still produces an entry, here with the value 16. A missing entry would
    // read as 0, so the caller has to sort out such values itself.
    QCOMPARE(fills.value(MigrationKinds::Bib), 16);

    const QMap<int, int> locations = ideaTypeTitleLocationMap(QStringLiteral("text:left;table:nowhere;"));
    QCOMPARE(locations.value(MigrationKinds::Text), 3);
    // An unknown location is likewise kept, as -1, and not left out.
    QCOMPARE(locations.value(MigrationKinds::Table), -1);

    const QMap<int, bool> labels = ideaTypeBoolMap(QStringLiteral("hyperlink:true;loi:0;lot:1;"));
    QCOMPARE(labels.value(MigrationKinds::Hyperlink), true);
    QCOMPARE(labels.value(MigrationKinds::LOI), false);
    QCOMPARE(labels.value(MigrationKinds::LOT), true);

    // A random id is enough, because its text form has neither a colon nor a semicolon that could
    // upset the splitting.
    const QUuid id = QUuid::createUuid();
    const QMap<int, QUuid> ids = ideaTypeUuidMap(QStringLiteral("bibref:%1;").arg(id.toString()));
    QCOMPARE(ids.value(MigrationKinds::BibRef), id);
}

TW_TEST_GUILESS_MAIN(tst_MigrationConverters)
#include "tst_migrationconverters.moc"
