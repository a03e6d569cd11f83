/*
 * Puts ComboBox and FontComboBox through their own calls and checks the outcome on the wrapper as
 * well as on the Qt list inside it. Several tests feed both classes the same items and expect the
 * same answers, so the two have to stay in step. The options fixture is shared: it is started
 * before and reset after each test function, and the caption test switches its text label option
 * while widgets are alive. The remaining widgets are built without a parent, on the stack, and
 * checked without being shown.
 */
#include "tests/support/TestRegistry.h"
#include "tests/widgets/OptionsFixture.h"
#include "widgets/controls/ComboBox.h"
#include "widgets/controls/FontComboBox.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

using Orvan::OrvanWidgets::ComboBox;
using Orvan::OrvanWidgets::FontComboBox;

class tst_ComboBoxes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void construction();
    void captionsFollowTheOption();
    void insertStrList_data();
    void insertStrList();
    void findText_data();
    void findText();
    void pixmapItems();
    void silentCurrentItem();
    void editing();
    void itemsAndData();
    void fontChangesRelayed();
    void goneInnerListAnswersEmpty();

private:
    // A member rather than a local, so it outlives every widget the test functions create.
    WidgetTest::OptionsFixture m_options;
};

// Qt Test runs this once before the other functions; if the check fails, none of the tests are
// run.
void tst_ComboBoxes::initTestCase()
{
    QVERIFY(m_options.isValid());
}

// Runs before every test function and again before every data row, so the rows of insertStrList
// and findText each get a fresh start.
void tst_ComboBoxes::init()
{
    m_options.start();
}

// Runs even when a test returned early at a failed check, which is why the reset is here and not
// at the end of each test.
void tst_ComboBoxes::cleanup()
{
    m_options.reset();
}

void tst_ComboBoxes::construction()
{
    // The one number 24 has to set the icon size and both height limits, which together fix the
    // list's height.
    ComboBox combo(QStringLiteral("Zoom"), 24, nullptr);
    QComboBox *inner = combo.comboBox();
    QCOMPARE(combo.labelText(), QStringLiteral("Zoom"));
    QCOMPARE(inner->iconSize(), QSize(24, 24));
    QCOMPARE(inner->minimumHeight(), 24);
    QCOMPARE(inner->maximumHeight(), 24);
    QCOMPARE(inner->focusPolicy(), Qt::NoFocus);
    QVERIFY(!combo.editable());
    // Caption and list start with the same font; itemsAndData shows that they part once the list
    // gets its own.
    QCOMPARE(combo.findChild<QLabel *>()->font(), inner->font());

    FontComboBox fonts(QStringLiteral("Font"), 24, nullptr);
    QFontComboBox *fontInner = fonts.fontComboBox();
    // A family name shows in full: no cap keeps the list narrower than it asks to be.
    QVERIFY(fontInner->maximumWidth() >= fontInner->sizeHint().width());
    // The check above is relative and would pass with a tiny size hint, so this one ties the hint
    // to the width of a real family name.
    QVERIFY(fontInner->sizeHint().width()
            > fontInner->fontMetrics().horizontalAdvance(QStringLiteral("DejaVu Sans")) + 16);
    QCOMPARE(fontInner->focusPolicy(), Qt::NoFocus);
    QVERIFY(!fontInner->isEditable());
    QCOMPARE(fonts.findChild<QLabel *>()->text(), QStringLiteral("Font"));
}

void tst_ComboBoxes::captionsFollowTheOption()
{
    // A person who asked for labels under the tool bars' icons.
    m_options.options()->setUsesTextLabel(true);
    // The tool bar takes ownership of both widgets added to it, so they are deleted with it at the
    // end of the function.
    QToolBar toolBar;
    auto *combo = new ComboBox(QStringLiteral("Zoom"), 24, &toolBar);
    auto *fonts = new FontComboBox(QStringLiteral("Font"), 24, &toolBar);
    toolBar.addWidget(combo);
    toolBar.addWidget(fonts);
    toolBar.show();
    // isVisible() is true only when all ancestors are shown too, so the bar must be on screen
    // before the captions are looked at.
    QVERIFY(QTest::qWaitForWindowExposed(&toolBar));
    auto *caption = combo->findChild<QLabel *>();
    auto *fontCaption = fonts->findChild<QLabel *>();
    QVERIFY(caption->isVisible());
    QVERIFY(fontCaption->isVisible());
    // Taken while the caption shows; without the caption the same widget must ask for less height.
    const int tallWithCaption = combo->minimumSizeHint().height();

    // No event loop runs between this call and the checks, so the widgets must react to the option
    // at once.
    m_options.options()->setUsesTextLabel(false);
    QVERIFY(!caption->isVisible());
    QVERIFY(!fontCaption->isVisible());
    QVERIFY(combo->minimumSizeHint().height() < tallWithCaption);

    // A list made while the option is off starts without its caption.
    ComboBox later(QStringLiteral("Shape"), 24, nullptr);
    // This widget is never shown, so isVisible() would be false whatever the option says.
    // isHidden() tells whether the caption itself was hidden.
    QVERIFY(later.findChild<QLabel *>()->isHidden());

    m_options.options()->setUsesTextLabel(true);
    QVERIFY(caption->isVisible());
}

// The texts a, b, null, c go in at index 1, behind x. A count of 0 reads up to the null and gives
// x, a, b; a count of 4 looks at four entries and drops the null, giving x, a, b, c; a count of 1
// takes just a.
void tst_ComboBoxes::insertStrList_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("count 0 stops at the first null") << 0 << QStringList{"x", "a", "b"};
    QTest::newRow("count 4 skips the null") << 4 << QStringList{"x", "a", "b", "c"};
    QTest::newRow("count 1") << 1 << QStringList{"x", "a"};
}

void tst_ComboBoxes::insertStrList()
{
    // The null in third place is an end mark when the count is 0 and a gap when the count is 4.
    const char *texts[] = {"a", "b", nullptr, "c"};
    QFETCH(int, count);
    QFETCH(QStringList, expected);

    ComboBox combo(QString(), 20, nullptr);
    combo.insertItem(QStringLiteral("x"));
    combo.insertStrList(texts, count, 1);
    // A null array must add nothing even with a count of 3, so the expected lists leave no room
    // for it.
    combo.insertStrList(nullptr, 3, 0);
    FontComboBox fonts(QString(), 20, nullptr);
    // A font list starts out filled with the installed families; they have to go before its texts
    // can be compared with the plain list's.
    fonts.clear();
    fonts.insertItem(QStringLiteral("x"), 0);
    fonts.insertStrList(texts, count, 1);

    QStringList comboTexts;
    QStringList fontTexts;
    for (int i = 0; i < combo.count(); ++i)
        comboTexts.append(combo.text(i));
    for (int i = 0; i < fonts.count(); ++i)
        fontTexts.append(fonts.text(i));
    QCOMPARE(comboTexts, expected);
    QCOMPARE(fontTexts, expected);
}

// The list is Times, Arial, arial narrow. Ignoring case, "arial" gives 1; with case kept it gives
// -1 and not 2, because "arial narrow" only begins with it.
void tst_ComboBoxes::findText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<int>("index");
    QTest::newRow("case ignored") << "arial" << false << 1;
    QTest::newRow("case kept, wrong case") << "arial" << true << -1;
    QTest::newRow("case kept, right case") << "Arial" << true << 1;
    QTest::newRow("part of a text is no match") << "Ari" << false << -1;
}

void tst_ComboBoxes::findText()
{
    QFETCH(QString, text);
    QFETCH(bool, caseSensitive);
    QFETCH(int, index);
    ComboBox combo(QString(), 20, nullptr);
    combo.insertStringList({"Times", "Arial", "arial narrow"}, 0);
    QCOMPARE(combo.findText(text, caseSensitive), index);
    FontComboBox fonts(QString(), 20, nullptr);
    fonts.clear();
    fonts.insertStringList({"Times", "Arial", "arial narrow"}, 0);
    QCOMPARE(fonts.findText(text, caseSensitive), index);
}

void tst_ComboBoxes::pixmapItems()
{
    ComboBox combo(QString(), 20, nullptr);
    QPixmap wide(120, 10);
    wide.fill(Qt::red);
    combo.insertItem(wide, QStringLiteral("Red"), QVariant(7));
    // The width limit follows the pixmap and not the size given to the constructor: 120 wide gives
    // 144, although the list was made with 20.
    QCOMPARE(combo.comboBox()->maximumWidth(), 144);
    const QIcon icon = combo.comboBox()->itemIcon(0);
    // The 120 by 10 pixmap has to be stored as a 20 by 20 icon. value(0) yields an invalid size
    // for an empty list, so a missing icon fails the comparison instead of crashing.
    QCOMPARE(icon.availableSizes().value(0), QSize(20, 20));
    QCOMPARE(combo.text(0), QStringLiteral("Red"));
    // The first item put into an empty list becomes the current one, so this reads the data of
    // item 0.
    QCOMPARE(combo.currentData(), QVariant(7));

    FontComboBox fonts(QString(), 20, nullptr);
    fonts.insertItem(wide, 0);
    QCOMPARE(fonts.fontComboBox()->maximumWidth(), 144);
}

void tst_ComboBoxes::silentCurrentItem()
{
    ComboBox combo(QString(), 20, nullptr);
    combo.insertStringList({"50%", "100%", "200%"}, 0);
    // The spies sit on different objects: one on the inner list's change signal, the other on the
    // wrapper's own activated signal.
    QSignalSpy changed(combo.comboBox(), QOverload<int>::of(&QComboBox::currentIndexChanged));
    QSignalSpy activated(&combo, QOverload<int>::of(&ComboBox::activated));
    // The current item is 0 after the insertion, so going to 2 is a real change that would be
    // announced if signals were not held back.
    combo.setCurrentItemSilently(2);
    QCOMPARE(combo.currentItem(), 2);
    QCOMPARE(combo.currentText(), QStringLiteral("200%"));
    QVERIFY(changed.isEmpty());
    QVERIFY(!combo.comboBox()->signalsBlocked());

    // A caller's own blocking survives.
    combo.comboBox()->blockSignals(true);
    // The call must put back the blocking state it found; simply unblocking at its end would undo
    // the caller's choice.
    combo.setCurrentItemSilently(0);
    QVERIFY(combo.comboBox()->signalsBlocked());
    combo.comboBox()->blockSignals(false);

    // The current item is 0 again, so this is exactly one change. activated stays quiet because it
    // stands for a choice made by the user, not by code.
    combo.setCurrentItem(1);
    QCOMPARE(changed.count(), 1);
    QVERIFY(activated.isEmpty());

    FontComboBox fonts(QString(), 20, nullptr);
    QSignalSpy fontChanged(&fonts, &FontComboBox::currentFontChanged);
    // The installed families are left in this list, so inserting and selecting happen among real
    // fonts and still must not report a font change.
    fonts.insertItemSilently(QStringLiteral("Extra"), 0);
    fonts.setCurrentItemSilently(1);
    QVERIFY(fontChanged.isEmpty());
}

void tst_ComboBoxes::editing()
{
    ComboBox combo(QString(), 20, nullptr);
    combo.insertStringList({"One", "Two"}, 0);
    // Editing has to be on before lineEdit() is used, since a list that is not editable has none.
    // The focus policy changes with it, so that a click can put the keyboard into the field.
    combo.setEditable(true);
    QVERIFY(combo.editable());
    QCOMPARE(combo.comboBox()->focusPolicy(), Qt::ClickFocus);
    QSignalSpy edited(&combo, &ComboBox::currentTextEdited);
    // Clearing from code must not count as editing: the two keys typed next give two signals, and
    // the last carries the whole text "ab", not just the last letter.
    combo.comboBox()->lineEdit()->clear();
    QTest::keyClicks(combo.comboBox()->lineEdit(), QStringLiteral("ab"));
    QCOMPARE(edited.count(), 2);
    QCOMPARE(edited.last().first().toString(), QStringLiteral("ab"));

    // Switching editing on again does not relay every keystroke twice.
    combo.setEditable(true);
    QTest::keyClick(combo.comboBox()->lineEdit(), Qt::Key_C);
    // One more key takes the count from 2 to 3; a second connection would have made it 4.
    QCOMPARE(edited.count(), 3);

    combo.setEditable(false);
    QCOMPARE(combo.comboBox()->focusPolicy(), Qt::NoFocus);
}

void tst_ComboBoxes::itemsAndData()
{
    ComboBox combo(QString(), 20, nullptr);
    QPixmap swatch(16, 16);
    swatch.fill(Qt::blue);
    combo.insertItem(QStringLiteral("first"));
    combo.insertItem(swatch, QVariant(QStringLiteral("blue")));
    // The first two items were appended, so inserting this one at 0 moves "first" to 1 and the
    // swatch with its data to 2.
    combo.insertItem(QStringLiteral("zero"), 0);
    QCOMPARE(combo.count(), 3);
    QCOMPARE(combo.text(0), QStringLiteral("zero"));
    QCOMPARE(combo.itemData(2, Qt::UserRole), QVariant(QStringLiteral("blue")));

    // The type of the second argument picks the overload: a QVariant replaces the item's data, a
    // QString its text.
    combo.changeItem(swatch, QVariant(5), 0);
    QCOMPARE(combo.itemData(0, Qt::UserRole), QVariant(5));
    combo.changeItem(swatch, QStringLiteral("renamed"), 1);
    QCOMPARE(combo.text(1), QStringLiteral("renamed"));
    QVERIFY(!combo.comboBox()->itemIcon(1).isNull());

    combo.setCurrentItem(1);
    // Renames the current item in place. QComboBox's own setCurrentText() would instead look for
    // an item with that text when the list is not editable.
    combo.setCurrentText(QStringLiteral("current"));
    QCOMPARE(combo.text(1), QStringLiteral("current"));
    combo.removeItem(0);
    QCOMPARE(combo.text(0), QStringLiteral("current"));

    QFont big = combo.comboFont();
    // The larger size makes sure the new font differs from the caption's, which must keep its own.
    big.setPointSize(big.pointSize() + 6);
    combo.setComboFont(big);
    QCOMPARE(combo.comboFont(), big);
    QVERIFY(combo.findChild<QLabel *>()->font() != big);
}

void tst_ComboBoxes::fontChangesRelayed()
{
    FontComboBox fonts(QString(), 20, nullptr);
    QSignalSpy changed(&fonts, &FontComboBox::currentFontChanged);
    QVERIFY(fonts.count() >= 2);
    // Picks an index that is not current, so that the call below is a real change; this is why at
    // least two families are needed.
    const int other = fonts.currentItem() == 1 ? 0 : 1;
    fonts.setCurrentFont(QFont(fonts.text(other)));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().value<QFont>().family(), fonts.fontComboBox()->currentFont().family());
}

// The wrapper must notice that its inner list was deleted. Calls that change something do nothing,
// and queries give the answers of an empty list: count 0, index -1, an empty text and an invalid
// QVariant.
void tst_ComboBoxes::goneInnerListAnswersEmpty()
{
    ComboBox combo(QString(), 20, nullptr);
    combo.insertItem(QStringLiteral("a"));
    delete combo.comboBox();
    combo.insertItem(QStringLiteral("b"));
    combo.setCurrentItemSilently(0);
    combo.setEditable(true);
    QCOMPARE(combo.count(), 0);
    QCOMPARE(combo.currentItem(), -1);
    QCOMPARE(combo.findText(QStringLiteral("a"), false), -1);
    QVERIFY(!combo.editable());
    QVERIFY(combo.text(0).isEmpty());
    QVERIFY(!combo.currentData().isValid());
}

TW_TEST_MAIN(tst_ComboBoxes)
#include "tst_comboboxes.moc"
