/*
 * Checks several tool buttons that carry a drop-down menu: list styles, highlighter colours, a
 * list of pictures and spell checking. The tests trigger menu entries as a user would, then read
 * the signals sent, the check marks and the default action, which is the entry the button shows
 * and runs when clicked. They also call the setters that bring a button in line with outside state
 * and check that these send no signal, so an editor updating its toolbar does not set off the
 * command again.
 */
#include "tests/support/TestRegistry.h"
#include "widgets/controls/HighlighterPenAction.h"
#include "widgets/controls/HighlighterPenToolButtonMenu.h"
#include "widgets/controls/ListStyleToolButtonMenu.h"
#include "widgets/controls/PixmapVectorToolButtonMenu.h"
#include "widgets/controls/SpellCheckerToolButtonMenu.h"

#include <QMainWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

using namespace Orvan::OrvanWidgets;

namespace {

// Returns the texts in menu order with their "&" shortcut marks, so the tests pin down the
// shortcuts as well as the wording.
QStringList menuTexts(QToolButton *button)
{
    QStringList texts;
    for (QAction *action : button->menu()->actions())
        texts.append(action->text());
    return texts;
}

// Turns the check marks into a list that can be compared in one go, so a second entry left checked
// by mistake shows up.
QList<bool> checkedStates(const QList<QAction *> &actions)
{
    QList<bool> states;
    for (QAction *action : actions)
        states.append(action->isChecked());
    return states;
}

} // namespace

class tst_ToolButtonMenus : public QObject
{
    Q_OBJECT
private slots:
    void followsTheMainWindowOnly();
    void listStyles();
    void setStyle_data();
    void setStyle();
    void highlighter();
    void pictureList();
    void spellChecker();
};

void tst_ToolButtonMenus::followsTheMainWindowOnly()
{
    QMainWindow window;
    window.setToolButtonStyle(Qt::ToolButtonIconOnly);
    PixmapVectorToolButtonMenu onWindow(&window, QStringLiteral("Status"), 16);
    QWidget plain;
    PixmapVectorToolButtonMenu elsewhere(&plain, QStringLiteral("Status"), 16);
    QCOMPARE(onWindow.popupMode(), QToolButton::MenuButtonPopup);
    QCOMPARE(onWindow.toolButtonStyle(), Qt::ToolButtonIconOnly);
    // The style of a button outside a main window depends on the platform, so it is noted before
    // the change rather than assumed.
    const Qt::ToolButtonStyle before = elsewhere.toolButtonStyle();
    window.setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QCOMPARE(onWindow.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QCOMPARE(elsewhere.toolButtonStyle(), before);
}

void tst_ToolButtonMenus::listStyles()
{
    QWidget editor;
    ListStyleToolButtonMenu menu(&editor);
    QCOMPARE(menu.menu()->title(), QStringLiteral("List Style"));
    QCOMPARE(menuTexts(&menu), (QStringList{QStringLiteral("Bullets (%1)").arg(QChar(0x25CF)),
                                            QStringLiteral("Bullets (%1)").arg(QChar(0x25A0)),
                                            QStringLiteral("Bullets (%1)").arg(QChar(0x25CB)), "List (&1,2,3)",
                                            "List (&a,b,c)", "List (A,&B,C)", "List (&i,ii,iii)",
                                            "Lis&t (I,II,III)"}));
    const QList<QAction *> entries = menu.entries();
    QCOMPARE(entries.at(0)->parent(), &editor);
    // The help text is the label without its "&" mark.
    QCOMPARE(entries.at(4)->whatsThis(), QStringLiteral("List (a,b,c)"));
    QCOMPARE(menu.defaultAction(), entries.at(0));

    QList<int> styles;
    connect(&menu, &ListStyleToolButtonMenu::styleActivated, this, [&styles](QTextListFormat::Style s) {
        styles.append(int(s));
    });
    entries.at(4)->trigger();
    entries.at(4)->trigger();
    // The first trigger checks the entry and reports its style, QTextListFormat::ListLowerAlpha
    // (-5). The second unchecks it and reports 0, which means no list.
    QCOMPARE(styles, (QList<int>{-5, 0}));
    // The handlers leave the other entries and the shown entry alone.
    entries.at(1)->trigger();
    QVERIFY(entries.at(1)->isChecked());
    QCOMPARE(menu.defaultAction(), entries.at(0));

    menu.setEnabled(false);
    QVERIFY(!menu.isEnabled());
    // Disabling the button has to reach the entries too, because they are separate actions with
    // their own enabled state.
    QVERIFY(!entries.at(7)->isEnabled());
}

void tst_ToolButtonMenus::setStyle_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QList<bool>>("checked");
    QTest::addColumn<int>("shown");
    const QList<bool> none{false, false, false, false, false, false, false, false};
    QList<bool> roman = none;
    // Entry 6 is "i,ii,iii", which is ListLowerRoman (-7).
    roman[6] = true;
    QList<bool> square = none;
    // The menu puts the square second, but its style value is -3 (ListSquare), so the position in
    // the menu cannot be worked out from the value for the bullets.
    square[1] = true;
    QTest::newRow("lower roman") << -7 << roman << 6;
    // With no list nothing is checked, and the button goes back to showing the first entry.
    QTest::newRow("no list") << 0 << none << 0;
    // 5 matches no entry, so the square set beforehand stays checked and shown.
    QTest::newRow("not a style") << 5 << square << 1;
}

void tst_ToolButtonMenus::setStyle()
{
    ListStyleToolButtonMenu menu(nullptr);
    // Starts every row from the square, so a row can tell a cleared state from one that was left
    // alone.
    menu.setStyle(-3);
    int emitted = 0;
    connect(&menu, &ListStyleToolButtonMenu::styleActivated, this, [&emitted]() { ++emitted; });
    QFETCH(int, style);
    menu.setStyle(style);
    QFETCH(QList<bool>, checked);
    QCOMPARE(checkedStates(menu.entries()), checked);
    QFETCH(int, shown);
    QCOMPARE(menu.defaultAction(), menu.entries().at(shown));
    // setStyle() follows the editor and must not report back, or the editor would be told to apply
    // a style it already has.
    QCOMPARE(emitted, 0);
}

void tst_ToolButtonMenus::highlighter()
{
    HighlighterPenToolButtonMenu menu(nullptr, 16);
    QCOMPARE(menu.menu()->title(), QStringLiteral("Text Highlighter"));
    QCOMPARE(menuTexts(&menu), (QStringList{"yellow", "green", "blue", "magenta", "red", "dark grey", "light grey",
                                            "black", "none", "Reset all..."}));
    const QList<HighlighterPenAction *> palette = menu.paletteEntries();
    QCOMPARE(palette.size(), 9);
    // The last colour, "none", is full transparency: it goes through the same apply signal as the
    // others, while "Reset all..." has its own signal and is not part of the palette.
    QCOMPARE(palette.last()->color(), QColor(Qt::transparent));
    QCOMPARE(menu.currentColor(), QColor(Qt::yellow));

    QSignalSpy applied(&menu, &HighlighterPenToolButtonMenu::applyHighlighterPen);
    QSignalSpy reset(&menu, &HighlighterPenToolButtonMenu::resetHighlighterPen);
    palette.at(1)->trigger();
    QCOMPARE(applied.count(), 1);
    QCOMPARE(applied.first().first().value<QColor>(), QColor(0, 255, 0));
    // Choosing a colour also makes it the button's shown entry, so the next plain click applies it
    // again.
    QCOMPARE(menu.defaultAction(), palette.at(1));
    QCOMPARE(menu.currentColor(), QColor(0, 255, 0));

    menu.setCurrentColor(QColor(1, 2, 3));
    // No entry has this colour, so the shown entry stays on green.
    QCOMPARE(menu.defaultAction(), palette.at(1));
    menu.resetEntry()->trigger();
    QCOMPARE(reset.count(), 1);
    // Still the one from green: a reset must not also apply a colour.
    QCOMPARE(applied.count(), 1);

    menu.setColorPalette({Qt::cyan});
    QVERIFY(menu.colorPalette().isEmpty());
    menu.setEnabled(false);
    QVERIFY(!palette.at(3)->isEnabled());
    QVERIFY(menu.resetEntry()->isEnabled());
}

void tst_ToolButtonMenus::pictureList()
{
    PixmapVectorToolButtonMenu menu(nullptr, QStringLiteral("Status"), 16);
    QCOMPARE(menu.defaultAction()->text(), QStringLiteral("Status"));
    QVERIFY(menu.menu()->actions().isEmpty());
    // An alpha of 0 shows that the placeholder icon is transparent; it still gives the button its
    // 16 x 16 size before there are items.
    QCOMPARE(menu.defaultAction()->icon().pixmap(16, 16).toImage().pixelColor(3, 3).alpha(), 0);

    QVector<QPair<QPixmap, QString>> items;
    for (const char *text : {"Open", "Done", "Late"}) {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::darkGreen);
        items.append(qMakePair(pixmap, QString::fromLatin1(text)));
    }
    menu.setItems(items);
    QCOMPARE(menuTexts(&menu), (QStringList{"Open", "Done", "Late"}));
    QCOMPARE(menu.defaultAction(), menu.entries().at(0));

    QSignalSpy clicked(&menu, &PixmapVectorToolButtonMenu::clicked);
    menu.entries().at(2)->trigger();
    QCOMPARE(clicked.count(), 1);
    // The signal carries the position in the list, and takeFirst() empties the spy so that the
    // next count starts from 0 again.
    QCOMPARE(clicked.takeFirst().first().toInt(), 2);
    QCOMPARE(menu.defaultAction(), menu.entries().at(2));
    // Clicking the button itself repeats the entry chosen last.
    menu.click();
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.takeFirst().first().toInt(), 2);

    menu.setCurrentIndex(5);
    // Valid positions are 0 to 2, so 5 is ignored and the shown entry stays.
    QCOMPARE(menu.defaultAction(), menu.entries().at(2));
    menu.setCurrentIndex(0);
    QCOMPARE(menu.defaultAction(), menu.entries().at(0));
    // setCurrentIndex() changes what is shown without counting as a click.
    QVERIFY(clicked.isEmpty());

    // An action of another menu is no entry.
    QAction stranger(QStringLiteral("Other"), nullptr);
    menu.handleTriggered(&stranger);
    QVERIFY(clicked.isEmpty());
}

void tst_ToolButtonMenus::spellChecker()
{
    QWidget editor;
    SpellCheckerToolButtonMenu plain(&editor, false);
    QCOMPARE(menuTexts(&plain), (QStringList{"Sp&ell Check", "&Underline"}));
    // Without options the entry is never created, so callers have to expect null here.
    QVERIFY(!plain.optionsEntry());
    QCOMPARE(plain.defaultAction(), plain.checkEntry());
    QVERIFY(plain.continuousEntry()->isChecked());

    QSignalSpy toggled(&plain, &SpellCheckerToolButtonMenu::continuousSpellCheckerEnabledToggled);
    QSignalSpy checked(&plain, &SpellCheckerToolButtonMenu::spellCheckerTriggered);
    plain.continuousEntry()->trigger();
    QCOMPARE(toggled.count(), 1);
    // The entry starts checked, so the first trigger switches it off and the signal carries the
    // new state.
    QCOMPARE(toggled.first().first().toBool(), false);
    plain.setEnableContinousSpellChecker(true);
    QVERIFY(plain.continuousEntry()->isChecked());
    // The setter checked the entry again, but the count is still 1: only the user's own switching
    // is reported.
    QCOMPARE(toggled.count(), 1);
    // The check entry is the default action, so a plain click runs the spell check without opening
    // the menu.
    plain.click();
    QCOMPARE(checked.count(), 1);

    SpellCheckerToolButtonMenu withOptions(&editor, true);
    QSignalSpy options(&withOptions, &SpellCheckerToolButtonMenu::spellCheckerOptionsTriggered);
    QCOMPARE(withOptions.menu()->actions().size(), 3);
    withOptions.optionsEntry()->trigger();
    QCOMPARE(options.count(), 1);
    withOptions.setEnabled(false);
    QVERIFY(!withOptions.checkEntry()->isEnabled());
    QVERIFY(withOptions.optionsEntry()->isEnabled());
}

TW_TEST_MAIN(tst_ToolButtonMenus)
#include "tst_toolbuttonmenus.moc"
