/*
 * Checks how the widget registry stores actions, menus and other controls and finds them again.
 * Each test builds a registry of its own, registers objects under a group and a name, and reads
 * them back through one string key made of both. Kinds are compared as plain numbers, so
 * renumbering them in the registry breaks these tests. A table-driven test covers which texts the
 * register helpers read from the object and which they take from the caller.
 */
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QToolButton>
#include <QTest>

#include "framework/managers/UIWidgetRegistry.h"
#include "tests/support/TestRegistry.h"

using Orvan::OrvanBase::UIWidgetRegistry;

class tst_WidgetRegistry : public QObject
{
    Q_OBJECT
private slots:
    void keyIsNameThenGroup();
    void firstRegistrationWins();
    void sameNameInTwoGroups();
    void deletedObjectKeepsKind();
    void unknownKeyCreatesNothing();
    // Qt Test pairs this with helpersReadTexts by the _data suffix and runs that test once for
    // each row.
    void helpersReadTexts_data();
    void helpersReadTexts();
    void nullObjectIsNotRegistered();
};

void tst_WidgetRegistry::keyIsNameThenGroup()
{
    UIWidgetRegistry registry;
    QAction action(QStringLiteral("New"), nullptr);
    // The call takes the group first and the name second, but the key joins them the other way
    // round with nothing between: docman and filenew give filenewdocman.
    registry.registerAction(&action, QStringLiteral("docman"), QStringLiteral("filenew"));
    QCOMPARE(registry.objectByName(QStringLiteral("filenewdocman")), &action);
    QCOMPARE(registry.kindByName(QStringLiteral("filenewdocman")), 1);
    QVERIFY(registry.objectByName(QStringLiteral("docmanfilenew")) == nullptr);
}

void tst_WidgetRegistry::firstRegistrationWins()
{
    UIWidgetRegistry registry;
    QAction first(QStringLiteral("First"), nullptr);
    QAction second(QStringLiteral("Second"), nullptr);
    registry.registerAction(&first, QStringLiteral("opman"), QStringLiteral("undoaction"));
    // A different helper and a different text are used on purpose: an overwrite would show in the
    // object, the kind or the text.
    registry.registerToggleAction(&second, QStringLiteral("opman"), QStringLiteral("undoaction"));

    const QString key = QStringLiteral("undoactionopman");
    QCOMPARE(registry.objectByName(key), &first);
    QCOMPARE(registry.kindByName(key), 1);
    QCOMPARE(registry.entry(key)->text, QStringLiteral("First"));
    // A single key shows that the duplicate adds no second entry either.
    QCOMPARE(registry.keys(), QStringList{key});
}

void tst_WidgetRegistry::sameNameInTwoGroups()
{
    UIWidgetRegistry registry;
    QAction a(nullptr);
    QAction b(nullptr);
    registry.registerAction(&a, QStringLiteral("editman"), QStringLiteral("copy"));
    registry.registerFormatAction(&b, QStringLiteral("tableman"), QStringLiteral("copy"));
    // The comparison includes the order. Here the order of registration and the alphabetical order
    // agree, so the test does not tell which of them keys() follows.
    QCOMPARE(registry.keys(), (QStringList{QStringLiteral("copyeditman"), QStringLiteral("copytableman")}));
    QCOMPARE(registry.objectByName(QStringLiteral("copyeditman")), &a);
    QCOMPARE(registry.objectByName(QStringLiteral("copytableman")), &b);
    QCOMPARE(registry.kindByName(QStringLiteral("copytableman")), 7);
}

void tst_WidgetRegistry::deletedObjectKeepsKind()
{
    UIWidgetRegistry registry;
    // Created on the heap so that it can be deleted while the registry still holds its entry.
    auto *menu = new QMenu(QStringLiteral("Spelling"));
    registry.registerMenu(menu, QStringLiteral("spellman"), QStringLiteral("spellmenu"));
    delete menu;
    const QString key = QStringLiteral("spellmenuspellman");
    // The lookup must notice the deletion and give null, not a dangling pointer, while the entry
    // itself stays with its kind.
    QVERIFY(registry.objectByName(key) == nullptr);
    QCOMPARE(registry.kindByName(key), 3);
    // By now the key has been looked up by object and by kind. In helpersReadTexts, where only
    // entry() reads it, the flag is still false.
    QVERIFY(registry.isUsed(key));
}

void tst_WidgetRegistry::unknownKeyCreatesNothing()
{
    UIWidgetRegistry registry;
    QVERIFY(registry.objectByName(QStringLiteral("nothinghere")) == nullptr);
    QCOMPARE(registry.kindByName(QStringLiteral("nothinghere")), 0);
    // Checked after the two lookups, because a lookup that inserted an empty entry on a miss would
    // show only now.
    QVERIFY(!registry.contains(QStringLiteral("nothinghere")));
    QVERIFY(registry.keys().isEmpty());
}

void tst_WidgetRegistry::helpersReadTexts_data()
{
    // Which texts come from the object and which are given, per kind of helper.
    QTest::addColumn<int>("helper");
    // The number the entry must carry; the helper column before it only picks the case of the
    // switch in helpersReadTexts.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("shortcut");
    QTest::newRow("action") << 0 << 1 << "Cut" << "Cut tip" << "Ctrl+X";
    // Same action and same texts as the row above; only the kind differs, 14 instead of 1.
    QTest::newRow("colour action") << 1 << 14 << "Cut" << "Cut tip" << "Ctrl+X";
    QTest::newRow("menu") << 2 << 3 << "Align" << "Menu tip" << "";
    // The tool tip is expected empty although the combo box has one.
    QTest::newRow("combo box") << 3 << 5 << "Font Size Combo Box" << "" << "";
    QTest::newRow("colour button") << 4 << 11 << "Highlighter" << "Button tip" << "Ctrl+H";
    QTest::newRow("menu button") << 5 << 15 << "Highlighter" << "Button tip" << "Ctrl+H";
    QTest::newRow("control widget") << 6 << 19 << "Rotation" << "Wheel tip" << "";
    QTest::newRow("gallery") << 7 << 20 << "Styles" << "" << "";
}

void tst_WidgetRegistry::helpersReadTexts()
{
    QFETCH(int, helper);
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    QFETCH(QString, shortcut);

    QAction action(QStringLiteral("Cut"), nullptr);
    action.setToolTip(QStringLiteral("Cut tip"));
    action.setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    QMenu menu(QStringLiteral("Align"));
    menu.setToolTip(QStringLiteral("Menu tip"));
    QComboBox combo;
    // Set so that a helper copying it would fail against the empty tool tip in the table.
    combo.setToolTip(QStringLiteral("ignored"));
    QToolButton button;
    // The button helpers take the text from the caller but the tool tip and shortcut from the
    // button, so this text must not turn up in the entry.
    button.setText(QStringLiteral("ignored"));
    button.setToolTip(QStringLiteral("Button tip"));
    button.setShortcut(QKeySequence(QStringLiteral("Ctrl+H")));
    QWidget wheel;
    wheel.setToolTip(QStringLiteral("Wheel tip"));
    QObject gallery;

    UIWidgetRegistry registry;
    const QString group = QStringLiteral("g");
    const QString name = QStringLiteral("n");
    switch (helper) {
    case 0:
        registry.registerAction(&action, group, name);
        break;
    case 1:
        registry.registerColorAction(&action, group, name);
        break;
    case 2:
        registry.registerMenu(&menu, group, name);
        break;
    case 3:
        registry.registerComboBox(&combo, group, name, QStringLiteral("Font Size Combo Box"));
        break;
    case 4:
        registry.registerColorButton(&button, group, name, QStringLiteral("Highlighter"));
        break;
    case 5:
        registry.registerMenuButton(&button, group, name, QStringLiteral("Highlighter"));
        break;
    case 6:
        registry.registerControlWidget(&wheel, group, name, QStringLiteral("Rotation"));
        break;
    // Reached by helper 7, the gallery row. A plain QObject has no texts to read, so the given one
    // is all the entry gets.
    default:
        registry.registerGalleryControl(&gallery, group, name, QStringLiteral("Styles"));
        break;
    }

    // Name n followed by group g makes the key.
    const UIWidgetRegistry::Entry *entry = registry.entry(QStringLiteral("ng"));
    QVERIFY(entry);
    QCOMPARE(entry->kind, kind);
    QCOMPARE(entry->group, group);
    QCOMPARE(entry->name, name);
    QCOMPARE(entry->text, text);
    QCOMPARE(entry->toolTip, toolTip);
    // toString() gives the portable form by default, so Ctrl+X reads the same on each platform; an
    // empty sequence gives an empty string.
    QCOMPARE(entry->shortcut.toString(), shortcut);
    QVERIFY(!entry->used);
}

void tst_WidgetRegistry::nullObjectIsNotRegistered()
{
    UIWidgetRegistry registry;
    // Covers a helper that reads its texts from the object and one that is given its text: neither
    // may leave an entry behind for null.
    registry.registerAction(nullptr, QStringLiteral("g"), QStringLiteral("a"));
    registry.registerControlWidget(nullptr, QStringLiteral("g"), QStringLiteral("w"), QStringLiteral("W"));
    QVERIFY(registry.keys().isEmpty());
    // A later real registration under the key still takes effect.
    QAction action(nullptr);
    // The first registration wins, so an entry left by the null call would block this one.
    registry.registerAction(&action, QStringLiteral("g"), QStringLiteral("a"));
    QCOMPARE(registry.objectByName(QStringLiteral("ag")), &action);
}

TW_TEST_MAIN(tst_WidgetRegistry)
#include "tst_widgetregistry.moc"
