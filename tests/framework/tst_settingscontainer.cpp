/*
 * Checks how a settings container turns default texts into typed values and files them by variable
 * name. The first registration of a name holds, whether it comes as a single variable or as a row
 * of a static table, and reading such a table stops at the first row without a usable definition.
 * A container built without a table uses one of its own; given one, it writes into that table,
 * which then outlives it.
 */
#include <QFont>
#include <QTest>

#include "core/VariableDef.h"
#include "framework/options/SettingsContainer.h"
#include "tests/support/TestRegistry.h"

using Orvan::UIUtil::SettingDefault;
using Orvan::UIUtil::SettingsContainer;
using Orvan::UIUtil::VariableTable;
using Orvan::Util::VariableDef;

namespace {

// The number after the name is the group, read back as 7 in firstRegistrationWins().
const VariableDef alphaDef("alpha", 7, VariableDef::Int, 2, false, true);
const VariableDef betaDef("beta", 7, VariableDef::Bool, 2, false, true);
// Has a name but no usable type, so it shows that the type alone can end a table.
const VariableDef invalidDef("gamma", 7, VariableDef::Invalid, 2, false, true);
const VariableDef deltaDef("delta", 7, VariableDef::String, 2, false, true);
// The reverse case: a usable type but no name. The cast gives the null a character pointer type,
// so that it is passed as a name.
const VariableDef unnamedDef(static_cast<const char *>(nullptr), 7, VariableDef::Int, 2, false, true);
// Differs from deltaDef in its name and its fourth flag-like argument, the true before the last
// one. This is what variableNames(true) selects by.
const VariableDef flaggedDef("flagged", 7, VariableDef::String, 2, true, true);

} // namespace

class tst_SettingsContainer : public QObject
{
    Q_OBJECT
private slots:
    void defaultText_data();
    void defaultText();
    void firstRegistrationWins();
    void tableEndsAtTerminatingRow_data();
    void tableEndsAtTerminatingRow();
    void nullDefaultTextIsEmpty();
    void variableNames();
    void externalTableOutlivesContainer();
};

// Conversion is strict for booleans and lenient elsewhere. Only the exact text "true" gives true,
// while "True" and "1" give false. A bad number becomes 0, and missing parts of a time or size
// become 0 as well: "4" is 4:00:00 and "5" is 5 by 0.
void tst_SettingsContainer::defaultText_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("string") << int(VariableDef::String) << QStringLiteral(" a,b ") << QVariant(QStringLiteral(" a,b "));
    QTest::newRow("int") << int(VariableDef::Int) << QStringLiteral("30") << QVariant(30);
    QTest::newRow("int not a number") << int(VariableDef::Int) << QStringLiteral("x") << QVariant(0);
    QTest::newRow("bool true") << int(VariableDef::Bool) << QStringLiteral("true") << QVariant(true);
    QTest::newRow("bool True") << int(VariableDef::Bool) << QStringLiteral("True") << QVariant(false);
    QTest::newRow("bool 1") << int(VariableDef::Bool) << QStringLiteral("1") << QVariant(false);
    QTest::newRow("time") << int(VariableDef::Time) << QStringLiteral("1,2,3") << QVariant(QTime(1, 2, 3));
    QTest::newRow("time short") << int(VariableDef::Time) << QStringLiteral("4") << QVariant(QTime(4, 0, 0));
    QFont arial;
    arial.fromString(QStringLiteral("Arial,10"));
    QTest::newRow("font") << int(VariableDef::Font) << QStringLiteral("Arial,10") << QVariant(arial);
    QTest::newRow("colour") << int(VariableDef::Color) << QStringLiteral("#ff0000") << QVariant(QColor(Qt::red));
    // An unknown colour still gives a variant of colour type, holding an invalid colour. That
    // differs from an unknown type, which gives an invalid variant.
    QTest::newRow("colour unknown") << int(VariableDef::Color) << QStringLiteral("nonsense") << QVariant(QColor());
    QTest::newRow("size zero is valid") << int(VariableDef::Size) << QStringLiteral("0,0") << QVariant(QSize(0, 0));
    QTest::newRow("size one part") << int(VariableDef::Size) << QStringLiteral("5") << QVariant(QSize(5, 0));
    QTest::newRow("double") << int(VariableDef::Double) << QStringLiteral("1.5") << QVariant(1.5);
    // The text becomes a single entry; neither the comma nor the semicolon separates.
    QTest::newRow("string list not split")
        << int(VariableDef::StringList) << QStringLiteral("a,b;c") << QVariant(QStringList{QStringLiteral("a,b;c")});
    QTest::newRow("point origin") << int(VariableDef::Point) << QStringLiteral("0,0") << QVariant(QPoint(0, 0));
    QTest::newRow("point") << int(VariableDef::Point) << QStringLiteral("3,-4") << QVariant(QPoint(3, -4));
    QTest::newRow("unknown type") << 42 << QStringLiteral("1") << QVariant();
    QTest::newRow("type 0") << 0 << QStringLiteral("1") << QVariant();
}

void tst_SettingsContainer::defaultText()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(QVariant, expected);
    const QVariant actual = SettingsContainer::defaultFromText(type, text);
    // Validity and type are compared first because comparing two variants may convert between
    // types, so a number held as text could otherwise pass for the number.
    QCOMPARE(actual.isValid(), expected.isValid());
    QCOMPARE(actual.userType(), expected.userType());
    QCOMPARE(actual, expected);
    // QSize counts as valid from 0 upwards in both directions, so 0 by 0 and 5 by 0 both pass.
    if (type == VariableDef::Size)
        QVERIFY(actual.toSize().isValid());
}

void tst_SettingsContainer::firstRegistrationWins()
{
    SettingsContainer container(nullptr, nullptr);
    container.addVariable(alphaDef, QStringLiteral("10"));
    container.addVariable(alphaDef, QStringLiteral("20"));
    // Same name but another group and type. The name alone decides, so neither the definition nor
    // the default of the first entry may change: the value stays the integer 10 and the group
    // stays 7.
    const VariableDef other("alpha", 9, VariableDef::String, 2, false, false);
    container.addVariable(other, QStringLiteral("text"));
    const VariableTable &table = *container.variableTable();
    QCOMPARE(table.size(), 1);
    QCOMPARE(table.value(QStringLiteral("alpha")).defaultValue, QVariant(10));
    QCOMPARE(table.value(QStringLiteral("alpha")).definition.group(), 7);
}

void tst_SettingsContainer::tableEndsAtTerminatingRow_data()
{
    QTest::addColumn<int>("terminator");
    QTest::newRow("type 0") << 0;
    QTest::newRow("null definition") << 1;
    QTest::newRow("unnamed definition") << 2;
}

void tst_SettingsContainer::tableEndsAtTerminatingRow()
{
    QFETCH(int, terminator);
    // Indexed by the data column, so the order must match the rows of
    // tableEndsAtTerminatingRow_data().
    const VariableDef *ends[] = {&invalidDef, nullptr, &unnamedDef};
    // A good row follows the terminating one. If the container merely skipped bad rows, "delta"
    // would turn up among the names.
    const SettingDefault rows[] = {
        {&alphaDef, "1"},
        {&betaDef, "true"},
        {ends[terminator], "x"},
        {&deltaDef, "never read"},
        {nullptr, nullptr},
    };
    SettingsContainer container(nullptr, nullptr);
    container.addVariables(rows);
    QStringList names = container.variableNames(false);
    // Sorted because the test does not depend on the order in which the container lists its names.
    names.sort();
    QCOMPARE(names, (QStringList{QStringLiteral("alpha"), QStringLiteral("beta")}));
    QCOMPARE(container.variableTable()->value(QStringLiteral("beta")).defaultValue, QVariant(true));
}

void tst_SettingsContainer::nullDefaultTextIsEmpty()
{
    const SettingDefault rows[] = {{&deltaDef, nullptr}, {nullptr, nullptr}};
    SettingsContainer container(nullptr, nullptr);
    container.addVariables(rows);
    const QVariant value = container.variableTable()->value(QStringLiteral("delta")).defaultValue;
    // A null text must still produce a value of string type, not an invalid variant.
    QCOMPARE(value.userType(), int(QMetaType::QString));
    QVERIFY(value.toString().isEmpty());
}

void tst_SettingsContainer::variableNames()
{
    SettingsContainer container(nullptr, nullptr);
    container.addVariable(alphaDef, QStringLiteral("1"));
    container.addVariable(betaDef, QStringLiteral("true"));
    QVERIFY(container.variableNames(true).isEmpty());

    // Registered twice to show that the name is listed once, both in the full list and in the
    // filtered one.
    container.addVariable(flaggedDef, QString());
    container.addVariable(flaggedDef, QString());
    QStringList all = container.variableNames(false);
    all.sort();
    QCOMPARE(all, (QStringList{QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("flagged")}));
    QCOMPARE(container.variableNames(true), QStringList{QStringLiteral("flagged")});
}

void tst_SettingsContainer::externalTableOutlivesContainer()
{
    VariableTable table;
    {
        SettingsContainer first(nullptr, &table);
        first.addVariable(alphaDef, QStringLiteral("10"));
    }
    // The first container is gone, and its entry is still in the table it was given.
    QCOMPARE(table.size(), 1);
    // A later container over the same table re-registers without effect.
    SettingsContainer second(nullptr, &table);
    second.addVariable(alphaDef, QStringLiteral("20"));
    // The container returns the very table it was given and not a copy. That table must therefore
    // live at least as long as the container using it.
    QCOMPARE(second.variableTable(), &table);
    QCOMPARE(table.value(QStringLiteral("alpha")).defaultValue, QVariant(10));
}

TW_TEST_MAIN(tst_SettingsContainer)
#include "tst_settingscontainer.moc"
