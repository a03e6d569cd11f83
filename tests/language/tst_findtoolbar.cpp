// The find tool bar as a person uses it: typing a text, picking a command from its button,
// the two options, "Ctrl+F", Clear, and the recent texts shared by every bar of the process.

#include "language/find/FindStringsSingleton.h"
#include "language/find/FinderToolBar.h"
#include "tests/support/TestRegistry.h"
#include "widgets/controls/ToolButtonMenu.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

using Orvan::FindLib::FinderToolBar;
using Orvan::FindLib::FindStringsSingleton;

namespace {

// Gives the entries from top to bottom, so comparing the result with a list checks their order as
// well as their content. Text that is only typed in the field and is no entry does not show up
// here.
QStringList items(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}

// Types the text over whatever the field holds, as a person selects all and types. The keys
// go to the combo box, which holds the focus for its text field and passes them on.
void typeText(FinderToolBar *bar, const QString &text)
{
    QComboBox *combo = bar->findCombo();
    // The first key replaces the selection. Without it the new text would join what the field
    // already holds. An empty text has no keys to send, so Delete removes the selection instead.
    combo->lineEdit()->selectAll();
    if (text.isEmpty())
        QTest::keyClick(combo, Qt::Key_Delete);
    else
        QTest::keyClicks(combo, text);
}

// Types the text and presses Return, which runs the button's current search once.
void search(FinderToolBar *bar, const QString &text)
{
    typeText(bar, text);
    QTest::keyClick(bar->findCombo(), Qt::Key_Return);
}

// A window showing a closable find bar, active, as the document windows hold theirs.
struct BarWindow
{
    BarWindow()
    {
        bar = new FinderToolBar(nullptr, QStringLiteral("Find"), true, 16);
        // Adding the bar makes the window its parent, so the window deletes it and the pointer in
        // this struct owns nothing.
        window.addToolBar(bar);
        window.resize(600, 200);
        window.show();
        // Activation is only a request to the window system. Tests that depend on shortcuts or
        // focus wait for it with qWaitForWindowActive before they send keys.
        window.activateWindow();
    }
    QMainWindow window;
    FinderToolBar *bar;
};

} // namespace

class tst_FindToolBar : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void recentTextsSortedWithoutRepeats();
    void flagsOfEachCommand_data();
    void flagsOfEachCommand();
    void ctrlFRepeatsTheLastKindOfSearch();
    void emptyTextSendsNothing();
    void clearEmptiesOnlyItsOwnBar();
    void typedTextSurvivesAnotherBarsSearch();
    void disablingLeavesNextAndPrevious();
    void contentsOfTheBar();
};

void tst_FindToolBar::init()
{
    // The shared list lives for the process; each test starts without recent texts.
    FindStringsSingleton::instance()->setStrings({});
}

void tst_FindToolBar::recentTextsSortedWithoutRepeats()
{
    FinderToolBar first(nullptr, QStringLiteral("Find"), true, 16);
    FinderToolBar second(nullptr, QStringLiteral("Find"), false, 16);
    QSignalSpy sent(&first, &FinderToolBar::findClicked);
    for (const char *text : {"Zeta", "alpha", "Beta"})
        search(&first, QLatin1String(text));
    QCOMPARE(sent.count(), 3);
    // The order goes by character code, so capitals come before small letters: B is 66, Z is 90
    // and a is 97.
    const QStringList expected{QStringLiteral("Beta"), QStringLiteral("Zeta"), QStringLiteral("alpha")};
    QCOMPARE(items(first.findCombo()), expected);
    // Nothing was searched in the second bar; it got these entries through the shared list.
    QCOMPARE(items(second.findCombo()), expected);

    // A text searched again adds nothing; another case is another text.
    QSignalSpy changed(FindStringsSingleton::instance(), &FindStringsSingleton::stringsChanged);
    search(&second, QStringLiteral("alpha"));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(FindStringsSingleton::instance()->strings(), expected);
    // A is 65 and sorts before the B of "Beta", so the new text lands at the front of the list.
    search(&second, QStringLiteral("ALPHA"));
    QCOMPARE(FindStringsSingleton::instance()->strings().first(), QStringLiteral("ALPHA"));

    // A stored list keeps its first occurrences only, in its own order.
    typeText(&first, QString());
    FindStringsSingleton::instance()->setStrings(
        {QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // A list that is set as a whole is not sorted, unlike texts added by searching: b, a, b, c
    // becomes b, a, c.
    QCOMPARE(items(first.findCombo()), (QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")}));
    // An empty text is not taken into the list, so the size stays at 3.
    FindStringsSingleton::instance()->addString(QString());
    QCOMPARE(FindStringsSingleton::instance()->strings().size(), 3);
}

void tst_FindToolBar::flagsOfEachCommand_data()
{
    // The flags are a sum: Find Previous gives 0, Find Next 4 and Find All 12; whole words adds 1
    // and case adds 2. So Find All with case is 12 + 2 = 14, Find Next with whole words is 4 + 1 =
    // 5, and Find Previous with both is 0 + 1 + 2 = 3.
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("wholeWords");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<int>("flags");
    QTest::newRow("previous, both options") << "previous" << true << true << 3;
    QTest::newRow("all, case") << "all" << false << true << 14;
    QTest::newRow("all, no options") << "all" << false << false << 12;
    QTest::newRow("next, whole words") << "next" << true << false << 5;
    QTest::newRow("previous, no options") << "previous" << false << false << 0;
}

void tst_FindToolBar::flagsOfEachCommand()
{
    QFETCH(QString, command);
    QFETCH(bool, wholeWords);
    QFETCH(bool, caseSensitive);
    QFETCH(int, flags);
    FinderToolBar bar(nullptr, QStringLiteral("Find"), true, 16);
    // Any command name other than "all" and "next" falls through to Find Previous, so a misspelt
    // name in a new row would test that command.
    QAction *action = command == QLatin1String("all")    ? bar.findAllAction()
                      : command == QLatin1String("next") ? bar.findNextAction()
                                                         : bar.findPreviousAction();
    // Triggering toggles a checkable action. Each row makes a new bar whose options start
    // unchecked, so one trigger turns an option on.
    if (wholeWords)
        bar.wholeWordsAction()->trigger();
    if (caseSensitive)
        bar.caseSensitiveAction()->trigger();
    typeText(&bar, QStringLiteral("abc"));
    // Made after the typing, so the count covers the command alone. The signal carries the text
    // first and the flags second.
    QSignalSpy sent(&bar, &FinderToolBar::findClicked);
    action->trigger();
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.at(0).at(0).toString(), QStringLiteral("abc"));
    QCOMPARE(sent.at(0).at(1).toInt(), flags);
    // The button repeats the command picked last.
    QCOMPARE(bar.findButton()->defaultAction(), action);
}

void tst_FindToolBar::ctrlFRepeatsTheLastKindOfSearch()
{
    BarWindow shown;
    FinderToolBar *bar = shown.bar;
    QVERIFY(QTest::qWaitForWindowActive(&shown.window));
    typeText(bar, QStringLiteral("abc"));
    QSignalSpy sent(bar, &FinderToolBar::findClicked);

    // Picking a direction moves "Ctrl+F" to that direction's action. The key press then sends the
    // second signal, with the flags 0 of Find Previous.
    bar->findPreviousAction()->trigger();
    QTest::keyClick(&shown.window, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(sent.count(), 2);
    QCOMPARE(sent.at(1).at(1).toInt(), 0);
    // Only one of the two actions may hold the keys. Qt treats a shortcut shared by two enabled
    // actions as ambiguous and triggers neither.
    QVERIFY(bar->findNextAction()->shortcut().isEmpty());

    // After Find All the keys search forwards, one match at a time.
    bar->findAllAction()->trigger();
    QTest::keyClick(&shown.window, Qt::Key_F, Qt::ControlModifier);
    // The four signals are Find Previous, the keys, Find All and the keys again. The third has
    // flags 12 and the fourth 4, which is Find Next without options.
    QCOMPARE(sent.count(), 4);
    QCOMPARE(sent.at(2).at(1).toInt(), 12);
    QCOMPARE(sent.at(3).at(1).toInt(), 4);
    QVERIFY(bar->findPreviousAction()->shortcut().isEmpty());
}

void tst_FindToolBar::emptyTextSendsNothing()
{
    BarWindow shown;
    QVERIFY(QTest::qWaitForWindowActive(&shown.window));
    QSignalSpy sent(shown.bar, &FinderToolBar::findClicked);
    QSignalSpy changed(FindStringsSingleton::instance(), &FindStringsSingleton::stringsChanged);
    // Takes the focus off the combo box first, so that finding it there at the end shows that the
    // command moved it.
    shown.window.setFocus();
    shown.bar->findAllAction()->trigger();
    QCOMPARE(sent.count(), 0);
    QCOMPARE(changed.count(), 0);
    // The person is put where the text goes.
    QTRY_VERIFY(shown.bar->findCombo()->hasFocus());
}

void tst_FindToolBar::clearEmptiesOnlyItsOwnBar()
{
    FinderToolBar first(nullptr, QStringLiteral("Find"), true, 16);
    FinderToolBar second(nullptr, QStringLiteral("Find"), true, 16);
    search(&first, QStringLiteral("one"));
    // The second bar has to hold an entry before Clear, or the empty combo box below would prove
    // nothing.
    QCOMPARE(items(second.findCombo()), QStringList{QStringLiteral("one")});

    QSignalSpy cleared(&second, &FinderToolBar::clearClicked);
    QSignalSpy firstCleared(&first, &FinderToolBar::clearClicked);
    second.clearAction()->trigger();
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(firstCleared.count(), 0);
    QCOMPARE(second.findCombo()->count(), 0);
    QVERIFY(second.findCombo()->currentText().isEmpty());
    QCOMPARE(items(first.findCombo()), QStringList{QStringLiteral("one")});
    QCOMPARE(FindStringsSingleton::instance()->strings(), QStringList{QStringLiteral("one")});

    // The next new search anywhere brings the texts back.
    search(&first, QStringLiteral("two"));
    QCOMPARE(items(second.findCombo()), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
}

void tst_FindToolBar::typedTextSurvivesAnotherBarsSearch()
{
    FinderToolBar first(nullptr, QStringLiteral("Find"), true, 16);
    FinderToolBar second(nullptr, QStringLiteral("Find"), true, 16);
    search(&first, QStringLiteral("old"));
    typeText(&second, QStringLiteral("draft"));
    // This search changes the shared list, which refills the second combo box while "draft" stands
    // in its field. The refill has to leave the typed text alone.
    search(&first, QStringLiteral("new"));
    QCOMPARE(second.findCombo()->currentText(), QStringLiteral("draft"));
    // An empty field stays empty rather than gaining an empty entry.
    typeText(&second, QString());
    search(&first, QStringLiteral("newer"));
    QVERIFY(second.findCombo()->currentText().isEmpty());
    QVERIFY(!items(second.findCombo()).contains(QString()));
}

void tst_FindToolBar::disablingLeavesNextAndPrevious()
{
    FinderToolBar bar(nullptr, QStringLiteral("Find"), true, 16);
    // Only the combo box and Find All follow this switch; Find Next and Find Previous stay usable
    // whatever its value.
    bar.setFindEnabled(false);
    QVERIFY(!bar.findCombo()->isEnabled());
    QVERIFY(!bar.findAllAction()->isEnabled());
    QVERIFY(bar.findNextAction()->isEnabled());
    QVERIFY(bar.findPreviousAction()->isEnabled());
    bar.setFindEnabled(true);
    QVERIFY(bar.findCombo()->isEnabled());
    QVERIFY(bar.findAllAction()->isEnabled());
}

void tst_FindToolBar::contentsOfTheBar()
{
    FinderToolBar closable(nullptr, QStringLiteral("Find"), true, 16);
    FinderToolBar plain(nullptr, QStringLiteral("Find"), false, 16);
    QVERIFY(closable.closeButton());
    // The third constructor argument decides whether a close button exists at all. Without it the
    // getter returns null, so callers have to check.
    QVERIFY(!plain.closeButton());
    QCOMPARE(closable.findCombo()->objectName(), QStringLiteral("findcombo"));
    QVERIFY(closable.findCombo()->isEditable());
    // With this policy a click gives the field the focus, but the Tab key passes it by.
    QCOMPARE(closable.findCombo()->focusPolicy(), Qt::ClickFocus);
    QStringList menu;
    for (QAction *action : closable.findButton()->menu()->actions())
        menu.append(action->text());
    // A separator would appear here as an action with an empty text, so the comparison also fixes
    // that the menu has none.
    QCOMPARE(menu, (QStringList{QStringLiteral("Find All"), QStringLiteral("Find Next"), QStringLiteral("Find Previous"),
                                QStringLiteral("Clear"), QStringLiteral("Case sensitive?"),
                                QStringLiteral("Whole words only?")}));
    QVERIFY(!closable.caseSensitiveAction()->isChecked());
    QVERIFY(!closable.wholeWordsAction()->isChecked());
    // Before any command is picked, the keys belong to Find Next.
    QCOMPARE(closable.findNextAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));

    // Its close button hides it.
    BarWindow shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    QVERIFY(shown.bar->isVisible());
    QTest::mouseClick(shown.bar->closeButton(), Qt::LeftButton);
    // isHidden() tells that the bar itself was hidden, whereas a bar in a hidden window would also
    // count as not visible.
    QVERIFY(shown.bar->isHidden());
}

// The moc include below has to follow the class, because the meta-object code of a Q_OBJECT class
// declared in a .cpp file is compiled as part of that file.
TW_TEST_MAIN(tst_FindToolBar)
#include "tst_findtoolbar.moc"
