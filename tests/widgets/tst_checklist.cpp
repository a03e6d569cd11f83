/*
 * Checks a list model whose rows have a key, some check columns and then some text columns, and
 * the delegates that turn mouse and key events into checks. Model tests record the signals in a
 * journal or in spies and compare their exact order and number, as well as the resulting state.
 * Delegate tests mostly pass hand-made events to editorEvent() with an option rectangle and no
 * view; one test clicks in a real table. Check columns come first, so a text column's index in the
 * model is its own number plus the count of check columns.
 */
#include "tests/support/TestRegistry.h"
#include "tests/widgets/WidgetTestEvents.h"
#include "widgets/controls/CheckDelegates.h"
#include "widgets/controls/CheckListModel.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace Orvan::UIUtil;

namespace {

// Every itemChecked / itemUnchecked / itemAdded as "+key:column", "-key:column", "new key".
struct CheckListJournal
{
    // The lambdas keep this pointer, so a journal must stay where it is and live as long as the
    // model can emit. The tests create it after the model and clear its entries between steps.
    explicit CheckListJournal(CheckListModel *model)
    {
        // The model serves as context object, which ends the connection with it. Checking "en_GB"
        // in column 0 is noted as "+en_GB:0".
        QObject::connect(model, &CheckListModel::itemChecked, model, [this](const QString &key, int column) {
            entries.append(QStringLiteral("+%1:%2").arg(key).arg(column));
        });
        QObject::connect(model, &CheckListModel::itemUnchecked, model, [this](const QString &key, int column) {
            entries.append(QStringLiteral("-%1:%2").arg(key).arg(column));
        });
        QObject::connect(model, &CheckListModel::itemAdded, model,
                         [this](const QString &key) { entries.append(QStringLiteral("new ") + key); });
    }
    QStringList entries;
};

} // namespace

class tst_CheckList : public QObject
{
    Q_OBJECT
private slots:
    void addItem();
    void addItemWithTexts();
    void exclusiveCheck();
    void setItemsTwice();
    void dataRoles_data();
    void dataRoles();
    void headersAndFlags();
    void setDataRefusals();
    void oneResetPerChange();
    void delegateToggles_data();
    void delegateToggles();
    void clickInAView();
    void radioClickUnchecks();
};

void tst_CheckList::addItem()
{
    CheckListModel model(nullptr, 2, 2);
    CheckListJournal journal(&model);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.addItem(QStringLiteral("en_GB"), true);
    model.addItem(QStringLiteral("de_DE"), false);
    // An added row is announced first and its check state second, even when it is unchecked. Only
    // column 0 is reported; the second check column stays silent.
    QCOMPARE(journal.entries, QStringList({"new en_GB", "+en_GB:0", "new de_DE", "-de_DE:0"}));
    QCOMPARE(resets.count(), 2);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.columnCount(), 4);

    journal.entries.clear();
    // A key already present is ignored as a whole: its check state stays, no signal is sent and no
    // reset happens.
    model.addItem(QStringLiteral("en_GB"), false);
    QVERIFY(journal.entries.isEmpty());
    QCOMPARE(resets.count(), 2);
    QVERIFY(model.isChecked(QStringLiteral("en_GB")));
    QCOMPARE(model.indexOf(QStringLiteral("de_DE")), 1);
    QCOMPARE(model.indexOf(QStringLiteral("fr_FR")), -1);
    QCOMPARE(model.checkedItems(0), QStringList({"en_GB"}));
    QCOMPARE(model.checkedItems(1), QStringList());
    // With two check columns, 0 and 1 are valid; asking beyond them gives an empty list or false,
    // not an error.
    QCOMPARE(model.checkedItems(2), QStringList());
    QVERIFY(!model.isChecked(QStringLiteral("en_GB"), 5));
    QVERIFY(!model.isChecked(QStringLiteral("nope")));
}

void tst_CheckList::addItemWithTexts()
{
    CheckListModel model(nullptr, 1, 2);
    model.addItem(true, {QStringLiteral("en_GB"), QStringLiteral("English (UK)")});
    // Texts that are not given read as empty strings.
    model.addItem(false, {QStringLiteral("de_DE")});
    // An empty list has no key, so no row is made of it and the count stays at 2.
    model.addItem(false, QStringList());
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("en_GB"));
    QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("English (UK)"));
    QCOMPARE(model.index(1, 2).data().toString(), QString());
    // A key already present keeps its row as it was.
    model.addItem(false, {QStringLiteral("en_GB"), QStringLiteral("other")});
    QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("English (UK)"));
    QCOMPARE(model.index(1, 2).data().toString(), QString());
}

void tst_CheckList::exclusiveCheck()
{
    CheckListModel model(nullptr, 2, 1);
    model.exclusive = true;
    // Filled before the journal is attached, so that only the signals of the later changes are
    // recorded.
    model.setItems({"a", "b", "c"}, {"a", "c"});
    CheckListJournal journal(&model);

    QVERIFY(model.setData(model.index(2, 0), Qt::Checked, Qt::CheckStateRole));
    // An exclusive check first unchecks column 0 in each row, then checks the one asked for. The
    // unchecks are reported even for "b", which was not checked, and for "c", the target itself,
    // so a listener has to cope with "-c:0" just before "+c:0".
    QCOMPARE(journal.entries, QStringList({"-a:0", "-b:0", "-c:0", "+c:0"}));
    QCOMPARE(model.checkedItems(0), QStringList({"c"}));

    // Only column 0 is exclusive.
    journal.entries.clear();
    // A bool under EditRole does the same as a check state under CheckStateRole above.
    QVERIFY(model.setData(model.index(0, 1), true, Qt::EditRole));
    QVERIFY(model.setData(model.index(1, 1), true, Qt::EditRole));
    QCOMPARE(journal.entries, QStringList({"+a:1", "+b:1"}));
    QCOMPARE(model.checkedItems(1), QStringList({"a", "b"}));

    // Unchecking unchecks nothing else.
    journal.entries.clear();
    // Unchecking the only checked row is allowed, so an exclusive list can end up with nothing
    // checked.
    QVERIFY(model.setData(model.index(2, 0), false, Qt::EditRole));
    QCOMPARE(journal.entries, QStringList({"-c:0"}));
}

void tst_CheckList::setItemsTwice()
{
    CheckListModel model(nullptr, 1, 1);
    model.setItems({"x", "y"}, {"y"});
    // The second call replaces the rows instead of adding to them. Keys are matched with their
    // case, so "P" checks nothing and only "r" ends up checked.
    model.setItems({"p", "q", "r"}, {"P", "r"});
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("p"));
    QCOMPARE(model.index(1, 1).data().toString(), QStringLiteral("q"));
    QCOMPARE(model.index(2, 1).data().toString(), QStringLiteral("r"));
    QCOMPARE(model.checkedItems(), QStringList({"r"}));
    QCOMPARE(model.items(), QStringList({"p", "q", "r"}));
}

void tst_CheckList::dataRoles_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");
    // Row "en" checked in column 0, unchecked in 1; texts "en" and an empty second text.
    QTest::newRow("check display") << 0 << int(Qt::DisplayRole) << QVariant(true);
    QTest::newRow("check state") << 0 << int(Qt::CheckStateRole) << QVariant(int(Qt::Checked));
    QTest::newRow("unchecked state") << 1 << int(Qt::CheckStateRole) << QVariant(int(Qt::Unchecked));
    // 0x84 is Qt::AlignVCenter with Qt::AlignHCenter, so check marks are centred; the texts use
    // 0x81, which is AlignVCenter with AlignLeft.
    QTest::newRow("check alignment") << 1 << int(Qt::TextAlignmentRole) << QVariant(0x84);
    QTest::newRow("text display") << 2 << int(Qt::DisplayRole) << QVariant(QStringLiteral("en"));
    // An empty text is still a valid value, unlike the roles below that return no value.
    QTest::newRow("second text") << 3 << int(Qt::DisplayRole) << QVariant(QString());
    QTest::newRow("text alignment") << 3 << int(Qt::TextAlignmentRole) << QVariant(0x81);
    QTest::newRow("no check state on text") << 2 << int(Qt::CheckStateRole) << QVariant();
    QTest::newRow("other role") << 0 << int(Qt::ToolTipRole) << QVariant();
}

void tst_CheckList::dataRoles()
{
    QFETCH(int, column);
    QFETCH(int, role);
    QFETCH(QVariant, expected);
    CheckListModel model(nullptr, 2, 2);
    model.addItem(QStringLiteral("en"), true);
    const QVariant value = model.index(0, column).data(role);
    // Checked apart, because an invalid variant and an empty text both turn into an empty string
    // and would compare equal below.
    if (!expected.isValid()) {
        QVERIFY(!value.isValid());
        return;
    }
    // Compared as text, so a bool and an int state can share one column: true reads "true" and
    // Qt::Checked reads "2".
    QCOMPARE(value.toString(), expected.toString());
}

void tst_CheckList::headersAndFlags()
{
    CheckListModel model(nullptr, 1, 2);
    model.setCheckColumnHeader(0, QStringLiteral("Selected?"), QStringLiteral("Use this dictionary"));
    model.setTextColumnHeader(0, QStringLiteral("Language"), QString());
    model.setTextColumnHeader(1, QStringLiteral("Comment"), QStringLiteral("Where it came from"));
    // Two text columns are numbered 0 and 1, so 2 is out of range, as is -1 below; both calls must
    // leave the headers untouched.
    model.setTextColumnHeader(2, QStringLiteral("ignored"), QString());
    model.setCheckColumnHeader(-1, QStringLiteral("ignored"), QString());
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Selected?"));
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("Use this dictionary"));
    // Text column 1 is section 2, after the single check column.
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Comment"));
    QCOMPARE(model.headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("Where it came from"));
    QVERIFY(!model.headerData(0, Qt::Vertical).isValid());

    model.addItem(QStringLiteral("en"), false);
    // By default the user may not change the checks; setData() does not depend on this switch, as
    // the other tests use it without setting it.
    QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsUserCheckable));
    model.userCheckable = true;
    QVERIFY(model.flags(model.index(0, 0)) & Qt::ItemIsUserCheckable);
    // The switch concerns check columns only; text columns remain enabled but cannot be checked.
    QVERIFY(!(model.flags(model.index(0, 1)) & Qt::ItemIsUserCheckable));
    QVERIFY(model.flags(model.index(0, 1)) & Qt::ItemIsEnabled);

    // The number of check columns is fixed once items exist.
    model.setCheckColumnCount(3);
    // Still 1 check and 2 text columns, whereas the empty model below accepts the change and gets
    // 3 + 1 = 4.
    QCOMPARE(model.columnCount(), 3);
    CheckListModel empty(nullptr, 1, 1);
    empty.setCheckColumnCount(3);
    QCOMPARE(empty.columnCount(), 4);
    QCOMPARE(empty.columnCount(empty.index(0, 0)), 4);
}

void tst_CheckList::setDataRefusals()
{
    CheckListModel model(nullptr, 1, 1);
    model.addItem(QStringLiteral("en"), false);
    QVERIFY(!model.setData(model.index(0, 1), true, Qt::EditRole));          // a text column
    QVERIFY(!model.setData(model.index(0, 0), true, Qt::DisplayRole + 100)); // another role
    QVERIFY(!model.setData(QModelIndex(), true, Qt::EditRole));
    QVERIFY(!model.isChecked(QStringLiteral("en")));
    // Setting by row, by key and by column in turn, each time with one that does not exist: these
    // calls return nothing, so the test is that no check appears.
    model.setChecked(5, true);
    model.setChecked(QStringLiteral("nope"), true);
    model.setChecked(0, true, 3);
    QVERIFY(model.checkedItems().isEmpty());
}

void tst_CheckList::oneResetPerChange()
{
    CheckListModel model(nullptr, 1, 1);
    model.exclusive = true;
    model.setItems({"a", "b", "c", "d"}, {"a"});
    // The spies are attached after filling, so they count only the two changes that follow.
    QSignalSpy aboutToReset(&model, &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.setData(model.index(3, 0), true, Qt::EditRole);
    // The exclusive check goes through four rows but must reach views as one reset, with begin and
    // end in a pair.
    QCOMPARE(aboutToReset.count(), 1);
    QCOMPARE(reset.count(), 1);
    model.setItems({"x"}, {});
    QCOMPARE(reset.count(), 2);
}

void tst_CheckList::delegateToggles_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("buttonOrKey");
    QTest::addColumn<bool>("onIndicator");
    QTest::addColumn<bool>("consumed");
    // The row starts unchecked, so true here means the event toggled it. "Consumed" is the
    // delegate's return value and need not go with a toggle.
    QTest::addColumn<bool>("checkedAfter");
    const int release = int(QEvent::MouseButtonRelease);
    QTest::newRow("left release on the indicator") << 0 << release << int(Qt::LeftButton) << true << true << true;
    // Being in the cell is not enough; the release has to hit the indicator itself.
    QTest::newRow("left release beside it") << 0 << release << int(Qt::LeftButton) << false << false << false;
    QTest::newRow("right release") << 0 << release << int(Qt::RightButton) << true << false << false;
    // Consumed without a change: the toggle belongs to the release, and a double click must not
    // toggle on top of it.
    QTest::newRow("double click is swallowed")
        << 0 << int(QEvent::MouseButtonDblClick) << int(Qt::LeftButton) << true << true << false;
    QTest::newRow("press does nothing") << 0 << int(QEvent::MouseButtonPress) << int(Qt::LeftButton) << true
                                        << false << false;
    // Key events carry no position, so onIndicator has no effect in these rows.
    QTest::newRow("space") << 0 << int(QEvent::KeyPress) << int(Qt::Key_Space) << true << true << true;
    QTest::newRow("select") << 0 << int(QEvent::KeyPress) << int(Qt::Key_Select) << true << true << true;
    QTest::newRow("other key") << 0 << int(QEvent::KeyPress) << int(Qt::Key_Return) << true << false << false;
    // Column 1 is not the delegate's: the base class decides (and changes nothing here).
    QTest::newRow("column not drawn") << 1 << release << int(Qt::LeftButton) << true << false << false;
}

void tst_CheckList::delegateToggles()
{
    QFETCH(int, column);
    QFETCH(int, type);
    QFETCH(int, buttonOrKey);
    QFETCH(bool, onIndicator);
    QFETCH(bool, consumed);
    QFETCH(bool, checkedAfter);

    CheckListModel model(nullptr, 2, 1);
    model.addItem(QStringLiteral("en"), false);
    CheckBoxDelegate delegate;
    // Only column 0 is handed to the delegate, which lets the last row test a check column it does
    // not handle.
    delegate.addColumn(0);
    QStyleOptionViewItem option;
    option.rect = QRect(100, 40, 80, 30);
    const QRect indicator = delegate.indicatorRect(option);
    QVERIFY(option.rect.contains(indicator));
    // The indicator sits in the middle of the cell; one pixel is allowed for odd widths.
    QVERIFY(qAbs(indicator.center().x() - option.rect.center().x()) <= 1);
    // Two pixels in from the corner is the point (102, 42); the next line makes sure that the
    // style's indicator does not reach that far.
    const QPoint pos = onIndicator ? indicator.center() : QPoint(option.rect.left() + 2, option.rect.top() + 2);
    QVERIFY(onIndicator || !indicator.contains(pos));

    const QModelIndex index = model.index(0, column);
    bool result = false;
    if (type == QEvent::KeyPress) {
        QKeyEvent event(QEvent::KeyPress, buttonOrKey, Qt::NoModifier);
        result = delegate.editorEvent(&event, &model, option, index);
    } else {
        const auto button = Qt::MouseButton(buttonOrKey);
        QMouseEvent event(QEvent::Type(type), pos, button, button, Qt::NoModifier);
        result = delegate.editorEvent(&event, &model, option, index);
    }
    QCOMPARE(result, consumed);
    QCOMPARE(model.isChecked(QStringLiteral("en"), column), checkedAfter);
}

void tst_CheckList::clickInAView()
{
    CheckListModel model(nullptr, 1, 1);
    model.setItems({"en", "de"}, {});
    QTableView view;
    view.setModel(&model);
    // Parented to the view because setItemDelegate() does not take ownership.
    auto *delegate = new CheckBoxDelegate(&view);
    delegate->setColumns({0});
    view.setItemDelegate(delegate);
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // Given in viewport coordinates, hence the click on the viewport, and taken after exposure,
    // when the rows are laid out. The cell's centre hits the centred indicator.
    const QRect cell = view.visualRect(model.index(1, 0));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QCOMPARE(model.checkedItems(), QStringList({"de"}));
    // A click is a press and a release, and only the release toggles, so the second click undoes
    // the first.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QVERIFY(model.checkedItems().isEmpty());
}

void tst_CheckList::radioClickUnchecks()
{
    CheckListModel model(nullptr, 1, 1);
    // The exclusive rule is the model's; the delegate only asks for a check or an uncheck.
    model.exclusive = true;
    model.setItems({"en", "de"}, {"de"});
    RadioButtonDelegate delegate;
    delegate.setColumns({0});
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 60, 24);
    // One event serves both calls, since the row is given by the index argument and the position
    // only has to hit the indicator.
    QMouseEvent release(QEvent::MouseButtonRelease, delegate.indicatorRect(option).center(), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
    QVERIFY(delegate.editorEvent(&release, &model, option, model.index(1, 0)));
    // Clicking the checked entry clears it and leaves none checked, unlike an ordinary group of
    // radio buttons, where one stays on.
    QVERIFY(model.checkedItems().isEmpty());
    QVERIFY(delegate.editorEvent(&release, &model, option, model.index(0, 0)));
    QCOMPARE(model.checkedItems(), QStringList({"en"}));
}

TW_TEST_MAIN(tst_CheckList)
#include "tst_checklist.moc"
