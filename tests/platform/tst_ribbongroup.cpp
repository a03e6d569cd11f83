/*
 * Exercises the groups of a ribbon page inside a real shown window: how buttons, menus, tool bar
 * controls and plain widgets are added, found again, sized and shown. A test builds its own window
 * and page, adds groups, changes actions, definitions or the page width, then reads back stages,
 * size hints and geometry, so no state passes from one test to another. Values that change within
 * the call are compared directly, while those that depend on the event loop, such as visibility
 * and laid-out positions, are polled with the QTRY macros. The later tests resize the page itself
 * and check which group gives up width first and in what order it comes back.
 */
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonControl.h"
#include "platform/ribbon/RibbonGroup.h"
#include "platform/ribbon/RibbonMainWindow.h"
#include "platform/ribbon/RibbonPage.h"
#include "platform/ribbon/RibbonStyle.h"
#include "platform/ribbon/RibbonToolBarControl.h"
#include "tests/support/TestRegistry.h"

using namespace Orvan::RibbonKit;
using Size = RibbonControlSizeDefinition;

namespace {

// A shown window with one page; its groups are made by each test.
struct GroupFixture
{
    // Groups are added after the window is shown, so a test has to wait for them to become visible
    // before it reads positions or sends mouse events.
    GroupFixture()
    {
        window.resize(1200, 300);
        page = window.ribbonBar()->addPage(QStringLiteral("Home"));
        window.show();
    }

    // Locals that a test declares after its fixture are destroyed before this window. Actions and
    // menus on the stack therefore go while the controls that show them still exist, and the
    // groups have to cope with that.
    RibbonMainWindow window;
    RibbonPage *page = nullptr;
};

// An icon that is not null, so that buttons draw and measure as they do in the program.
QIcon groupTestIcon()
{
    // A QPixmap needs a running GUI application, so this is called from inside the tests and not
    // to initialise a static. Its pixels are undefined until fill() sets them.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::darkCyan);
    return QIcon(pixmap);
}

} // namespace

class tst_RibbonGroup : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs these slots in the order declared. A slot ending in _data is not a test of its
    // own: it fills the table whose rows are fed one by one to the slot of the same name without
    // the suffix.
    void groupsByIndex();
    void buttonStyleGivesSizeDefinitions_data();
    void buttonStyleGivesSizeDefinitions();
    void sizeDefinitionChangesTheButton();
    void buttonWidthFollowsItsFontAndText_data();
    void buttonWidthFollowsItsFontAndText();
    void controlsFoundByAction();
    void menuButtonDropsItsMenu();
    void splitButtonSeparatesActionFromMenu();
    void hiddenActionClosesTheGap();
    void optionButtonRunsItsAction();
    void titleElideNoneWidensTheGroup();
    void widgetMovesBetweenGroups();
    void toolBarControlRows_data();
    void toolBarControlRows();
    void toolBarControlShowsItsActions();
    void narrowPageFoldsFromTheRight();
    void groupsFoldedForNothingOpenAgain();
    void foldedGroupDropsItsControlsDown();
};

void tst_RibbonGroup::groupsByIndex()
{
    GroupFixture f;
    RibbonGroup *clipboard = f.page->addGroup(QStringLiteral("Clipboard"));
    RibbonGroup *font = f.page->addGroup(QStringLiteral("Font"));
    QCOMPARE(f.page->groupCount(), 2);
    QCOMPARE(f.page->group(0), clipboard);
    QCOMPARE(f.page->group(1), font);
    // One past the last index gives null, so callers can probe an index without checking the count
    // first.
    QCOMPARE(f.page->group(2), nullptr);
    QCOMPARE(f.page->groupIndex(font), 1);
    // A group hidden by its owner (none of its commands was registered) leaves no gap.
    QTRY_VERIFY(font->isVisible());
    // The position is meaningful only once the group is visible and laid out. It is kept to prove
    // below that showing the first group again puts this one back at exactly the same x.
    const int fontX = font->x();
    clipboard->hide();
    QTRY_VERIFY(font->x() < fontX);
    clipboard->show();
    QTRY_COMPARE(font->x(), fontX);
    QCOMPARE(clipboard->page(), f.page);
    QCOMPARE(clipboard->title(), QStringLiteral("Clipboard"));
    // Deleting a group directly is enough to take it off the page, with no call to remove it. The
    // indexes close up at once: the second group moves from 1 to 0.
    delete clipboard;
    QCOMPARE(f.page->groupCount(), 1);
    QCOMPARE(f.page->group(0), font);
}

void tst_RibbonGroup::buttonStyleGivesSizeDefinitions_data()
{
    QTest::addColumn<Qt::ToolButtonStyle>("style");
    // The image size is carried as an int, and the test casts the control's value in the same way
    // before comparing. The rows value is the span expected in the large stage.
    QTest::addColumn<int>("largeImage");
    QTest::addColumn<bool>("largeLabel");
    QTest::addColumn<int>("rows");
    QTest::addColumn<Qt::ToolButtonStyle>("shownStyle");
    QTest::newRow("text under icon") << Qt::ToolButtonTextUnderIcon << int(Size::ImageLarge) << true << 3
                                     << Qt::ToolButtonTextUnderIcon;
    QTest::newRow("text beside icon") << Qt::ToolButtonTextBesideIcon << int(Size::ImageSmall) << true << 1
                                      << Qt::ToolButtonTextBesideIcon;
    QTest::newRow("icon only") << Qt::ToolButtonIconOnly << int(Size::ImageSmall) << false << 1
                               << Qt::ToolButtonIconOnly;
    // The follow style is resolved to a definite one: it has to end up the same as text under
    // icon, with a large image, a label and three rows.
    QTest::newRow("follow style") << Qt::ToolButtonFollowStyle << int(Size::ImageLarge) << true << 3
                                  << Qt::ToolButtonTextUnderIcon;
}

void tst_RibbonGroup::buttonStyleGivesSizeDefinitions()
{
    QFETCH(Qt::ToolButtonStyle, style);
    QFETCH(int, largeImage);
    QFETCH(bool, largeLabel);
    QFETCH(int, rows);
    QFETCH(Qt::ToolButtonStyle, shownStyle);
    GroupFixture f;
    RibbonGroup *group = f.page->addGroup(QStringLiteral("Group"));
    QAction *action = group->addAction(groupTestIcon(), QStringLiteral("Paste"), style);
    auto *control = qobject_cast<RibbonButtonControl *>(group->controlByAction(action));
    // Stops the test here if the control is missing or is of another type, since the lines below
    // use the pointer unchecked.
    QVERIFY(control);
    QCOMPARE(int(control->sizeDefinition(Size::GroupLarge)->imageSize()), largeImage);
    QCOMPARE(control->sizeDefinition(Size::GroupLarge)->isLabelVisible(), largeLabel);
    QCOMPARE(control->stageRowSpan(Size::GroupLarge), rows);
    // No stage has been set on the group, so this also shows that a new group starts out
    // displaying its large definition.
    QCOMPARE(control->toolButton()->toolButtonStyle(), shownStyle);
    QCOMPARE(control->toolButton()->defaultAction(), action);
    // Every stage has its own stored definition; the smallest stage is never large.
    QCOMPARE(int(control->sizeDefinition(Size::GroupSmall)->imageSize()), int(Size::ImageSmall));
    // Compares the pointers, not the contents: two stages must not share one object, or changing
    // one would change the other.
    QVERIFY(control->sizeDefinition(Size::GroupLarge) != control->sizeDefinition(Size::GroupPopup));
}

void tst_RibbonGroup::sizeDefinitionChangesTheButton()
{
    GroupFixture f;
    RibbonGroup *group = f.page->addGroup(QStringLiteral("Group"));
    QAction *action = group->addAction(groupTestIcon(), QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon);
    auto *control = qobject_cast<RibbonButtonControl *>(group->controlByAction(action));
    // Taken before the definition is touched, as the three-row height that the one-row button must
    // fall below.
    const int largeHeight = control->sizeHint().height();
    Size *large = control->sizeDefinition(Size::GroupLarge);
    // Writing through the returned pointer is all a caller does. The button's style, the row span
    // and the size hint must follow at once, with no refresh call and no event loop pass.
    large->setImageSize(Size::ImageSmall);
    QCOMPARE(control->toolButton()->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    QCOMPARE(control->stageRowSpan(Size::GroupLarge), 1);
    QVERIFY(control->sizeHint().height() < largeHeight);
    large->setLabelVisible(false);
    QCOMPARE(control->toolButton()->toolButtonStyle(), Qt::ToolButtonIconOnly);
    // A stage the group is not in changes nothing on screen.
    control->sizeDefinition(Size::GroupPopup)->setImageSize(Size::ImageLarge);
    // The pop-up stage now spans three rows while the button on screen keeps the icon-only look of
    // the large stage, so the stored and the shown definitions are separate.
    QCOMPARE(control->toolButton()->toolButtonStyle(), Qt::ToolButtonIconOnly);
    QCOMPARE(control->stageRowSpan(Size::GroupPopup), 3);
}

void tst_RibbonGroup::buttonWidthFollowsItsFontAndText_data()
{
    QTest::addColumn<Qt::ToolButtonStyle>("style");
    QTest::newRow("large, caption under the icon") << Qt::ToolButtonTextUnderIcon;
    QTest::newRow("small, caption beside the icon") << Qt::ToolButtonTextBesideIcon;
}

void tst_RibbonGroup::buttonWidthFollowsItsFontAndText()
{
    // Captions are measured once and the widths kept: a width kept for another font or
    // another caption must not be given again.
    QFETCH(Qt::ToolButtonStyle, style);
    GroupFixture f;
    RibbonGroup *group = f.page->addGroup(QStringLiteral("Group"));
    QAction *action = group->addAction(groupTestIcon(), QStringLiteral("Paste Special Text"), style);
    // The button is looked up as a child of the control so that its font can be set directly,
    // apart from the font of the group.
    QToolButton *button = group->controlByAction(action)->findChild<QToolButton *>();
    QVERIFY(button);
    const int plain = button->sizeHint().width();
    const QFont original = button->font();
    QFont large = original;
    // Three times the size makes the caption clearly wider than any rounding could. This relies on
    // a font sized in points, because pointSizeF() is -1 for one sized in pixels.
    large.setPointSizeF(large.pointSizeF() * 3);
    button->setFont(large);
    const int wider = button->sizeHint().width();
    QVERIFY2(wider > plain, qPrintable(QStringLiteral("%1 against %2").arg(wider).arg(plain)));
    button->setFont(original);
    // Going back to the first font must give exactly the first width. A result kept from the
    // tripled font would show up here as too wide.
    QCOMPARE(button->sizeHint().width(), plain);
    // The text is changed on the action, not on the button, so the new caption has to travel from
    // the action to the button before it is measured. The font is the original one again, so only
    // the text can account for the difference.
    action->setText(QStringLiteral("Paste Special Text Kept Without Its Formatting"));
    QVERIFY(button->sizeHint().width() > plain);
}

void tst_RibbonGroup::controlsFoundByAction()
{
    GroupFixture f;
    RibbonGroup *first = f.page->addGroup(QStringLiteral("First"));
    RibbonGroup *second = f.page->addGroup(QStringLiteral("Second"));
    QAction shared(QStringLiteral("Copy"));
    // Adding an existing action returns that same action, which lets callers treat this form like
    // the one that creates an action.
    QCOMPARE(first->addAction(&shared, Qt::ToolButtonTextBesideIcon), &shared);
    second->addAction(&shared, Qt::ToolButtonTextUnderIcon);
    RibbonControl *inFirst = first->controlByAction(&shared);
    RibbonControl *inSecond = second->controlByAction(&shared);
    QVERIFY(inFirst);
    QVERIFY(inSecond);
    // One action in two groups: a control of its own in each.
    QVERIFY(inFirst != inSecond);
    QCOMPARE(inFirst->parentGroup(), first);
    QCOMPARE(inSecond->parentGroup(), second);
    QCOMPARE(first->controlCount(), 1);
    QCOMPARE(first->controlByIndex(0), inFirst);
    QAction other(QStringLiteral("Other"));
    // An unknown action, a null action and adding a null action all give null, so callers may pass
    // on an action that was never made.
    QCOMPARE(first->controlByAction(&other), nullptr);
    QCOMPARE(first->controlByAction(nullptr), nullptr);
    QCOMPARE(first->addAction(nullptr, Qt::ToolButtonTextBesideIcon), nullptr);
}

void tst_RibbonGroup::menuButtonDropsItsMenu()
{
    GroupFixture f;
    RibbonGroup *group = f.page->addGroup(QStringLiteral("Edit"));
    QMenu *menu = group->addMenu(groupTestIcon(), QStringLiteral("Select"));
    QVERIFY(menu);
    QAction *all = menu->addAction(QStringLiteral("Select &All"));
    // A menu has no action passed in by the caller, so its control is registered under the menu's
    // own menuAction().
    auto *control = qobject_cast<RibbonButtonControl *>(group->controlByAction(menu->menuAction()));
    QVERIFY(control);
    QCOMPARE(control->toolButton()->popupMode(), QToolButton::InstantPopup);
    QCOMPARE(control->toolButton()->text(), QStringLiteral("Select"));

    // Pressing the button opens the menu; choosing from it runs the entry.
    QSignalSpy triggered(all, &QAction::triggered);
    // The entry is triggered in code, so the test does not depend on where the menu appears on the
    // screen. Closing the menu afterwards ends its event loop and lets the mouse press return.
    // With the menu as context object, the call is dropped if the menu is destroyed first.
    QTimer::singleShot(0, menu, [menu, all]() {
        QVERIFY(menu->isVisible());
        all->trigger();
        menu->close();
    });
    QTRY_VERIFY(control->toolButton()->isVisible());
    QTest::mousePress(control->toolButton(), Qt::LeftButton);
    // Checked before the release: with an instant pop-up the press alone opens the menu, and the
    // entry has already run by the time the press returns.
    QCOMPARE(triggered.count(), 1);
    QTest::mouseRelease(control->toolButton(), Qt::LeftButton);
}

void tst_RibbonGroup::splitButtonSeparatesActionFromMenu()
{
    GroupFixture f;
    RibbonGroup *group = f.page->addGroup(QStringLiteral("Clipboard"));
    auto *paste = new QAction(groupTestIcon(), QStringLiteral("Paste"), group);
    // The menu stays with the caller. The button must show this very object, which the pointer
    // comparison below confirms.
    QMenu menu;
    menu.addAction(QStringLiteral("Paste &Special..."));
    group->addAction(paste, Qt::ToolButtonTextUnderIcon, &menu, QToolButton::MenuButtonPopup);
    QToolButton *button = qobject_cast<RibbonButtonControl *>(group->controlByAction(paste))->toolButton();
    QTRY_VERIFY(button->isVisible());
    QCOMPARE(button->menu(), &menu);

    // The two mouse positions below share the same x, half the width, and differ only in height:
    // 12 pixels from the top and 8 from the bottom. So it is the vertical position that decides
    // between the command and the menu.
    QSignalSpy triggered(paste, &QAction::triggered);
    QSignalSpy shown(&menu, &QMenu::aboutToShow);
    // The icon at the top runs the command.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(button->width() / 2, 12));
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(shown.count(), 0);
    // The label and arrow underneath open the menu and run nothing.
    QTimer::singleShot(0, &menu, &QMenu::close);
    // The press does not return while the menu is open. The close queued just before it runs
    // inside the menu's event loop and ends it; without that the test would stay here.
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, QPoint(button->width() / 2, button->height() - 8));
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, QPoint(button->width() / 2, button->height() - 8));
    QCOMPARE(shown.count(), 1);
    // Still 1 from the first click: opening the menu must not run the command as well.
    QCOMPARE(triggered.count(), 1);
}

void tst_RibbonGroup::hiddenActionClosesTheGap()
{
    GroupFixture f;
    RibbonGroup *group = f.page->addGroup(QStringLiteral("Ideas"));
    QAction *idea = group->addAction(groupTestIcon(), QStringLiteral("New Idea"), Qt::ToolButtonTextUnderIcon);
    QAction *child = group->addAction(groupTestIcon(), QStringLiteral("Child Idea"), Qt::ToolButtonTextUnderIcon);
    QTRY_VERIFY(group->controlByAction(child)->isVisible());
    const int width = group->sizeHint().width();
    child->setVisible(false);
    // The control is hidden within the setVisible() call, so this needs no waiting. The width of
    // the group may follow later, which is why the next checks poll.
    QVERIFY(group->controlByAction(child)->isHidden());
    QTRY_VERIFY(group->sizeHint().width() < width);
    // The hint alone is not enough: the page must also have given the group its new, smaller
    // width, or an empty strip would remain.
    QTRY_COMPARE(group->width(), group->sizeHint().width());
    child->setVisible(true);
    QTRY_COMPARE(group->sizeHint().width(), width);
    QVERIFY(group->controlByAction(idea)->isVisible());
}

void tst_RibbonGroup::optionButtonRunsItsAction()
{
    GroupFixture f;
    RibbonGroup *group = f.page->addGroup(QStringLiteral("Font"));
    group->addAction(groupTestIcon(), QStringLiteral("Bold"), Qt::ToolButtonTextBesideIcon);
    QVERIFY(!group->isOptionButtonVisible());
    QCOMPARE(group->optionButtonAction(), nullptr);

    // Nothing passes ownership of the launcher to the group. It is destroyed before the window,
    // while it is still set as the option action.
    QAction launcher(QStringLiteral("Font Settings"));
    launcher.setToolTip(QStringLiteral("Opens the font settings"));
    group->setOptionButtonAction(&launcher);
    // Setting the action does not show the button; the caller decides.
    QVERIFY(!group->isOptionButtonVisible());
    group->setOptionButtonVisible(true);
    QVERIFY(group->isOptionButtonVisible());
    QCOMPARE(group->optionButtonAction(), &launcher);
    QVERIFY(group->property("optionButtonVisible").toBool());

    QToolButton *button = nullptr;
    // The option button is found by its default action, which tells it apart from the button for
    // Bold in the same group.
    for (QToolButton *candidate : group->findChildren<QToolButton *>()) {
        if (candidate->defaultAction() == &launcher)
            button = candidate;
    }
    QVERIFY(button);
    QCOMPARE(button->toolTip(), QStringLiteral("Opens the font settings"));
    QTRY_VERIFY(button->isVisible());
    QSignalSpy triggered(&launcher, &QAction::triggered);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(triggered.count(), 1);
}

void tst_RibbonGroup::titleElideNoneWidensTheGroup()
{
    GroupFixture f;
    const QString title = QStringLiteral("A caption much wider than its one small button");
    RibbonGroup *group = f.page->addGroup(title);
    group->addAction(groupTestIcon(), QStringLiteral("B"), Qt::ToolButtonIconOnly);
    QCOMPARE(group->titleElideMode(), Qt::ElideRight);
    const int elided = group->sizeHint().width();
    // While the title may be elided it does not hold the group open: the hint stays below the
    // width of the full text, since the only control is one small icon button.
    QVERIFY(elided < group->fontMetrics().horizontalAdvance(title));
    group->setTitleElideMode(Qt::ElideNone);
    QCOMPARE(group->property("titleElideMode").value<Qt::TextElideMode>(), Qt::ElideNone);
    // More than the bare text width, not equal to it, because a title that must never be cut also
    // needs the room around it.
    QVERIFY(group->sizeHint().width() > group->fontMetrics().horizontalAdvance(title));
    // Mnemonic marks are not shown, so they take no room.
    RibbonGroup *marked = f.page->addGroup(QStringLiteral("&Edit"));
    marked->setTitleElideMode(Qt::ElideNone);
    RibbonGroup *plain = f.page->addGroup(QStringLiteral("Edit"));
    plain->setTitleElideMode(Qt::ElideNone);
    // The two titles differ only by the mark, so equal widths mean that the ampersand is left out
    // when the title is measured.
    QCOMPARE(marked->sizeHint().width(), plain->sizeHint().width());
}

void tst_RibbonGroup::widgetMovesBetweenGroups()
{
    GroupFixture f;
    RibbonGroup *view = f.page->addGroup(QStringLiteral("Zoom"));
    RibbonGroup *image = f.page->addGroup(QStringLiteral("Zoom"));
    auto *zoom = new QComboBox;
    zoom->addItem(QStringLiteral("100%"));
    RibbonControl *first = view->addWidget(zoom);
    // The combo box is created without a parent. Adding it makes the new control its parent, so
    // from here on it is destroyed along with that control unless it is moved or deleted first.
    QCOMPARE(zoom->parentWidget(), first);
    QTRY_VERIFY(zoom->isVisible());
    QCOMPARE(first->stageRowSpan(Size::GroupLarge), 1);
    // The same widget asked for by a second group ends up there; the first group lets go.
    RibbonControl *second = image->addWidget(zoom);
    QCOMPARE(zoom->parentWidget(), second);
    // The first control is hidden, not deleted, so the pointer to it remains usable after the
    // widget has moved away.
    QVERIFY(first->isHidden());
    QTRY_VERIFY(zoom->isVisible());
    delete zoom;
    // Deleting the widget from outside must hide its control at once, or an empty place would be
    // left in the group.
    QVERIFY(second->isHidden());
    QCOMPARE(view->addWidget(nullptr), nullptr);

    // A widget its owner hid stays hidden in the group.
    auto *hidden = new QLineEdit;
    // The explicit hide() is what counts. The combo box above was not shown by the test either,
    // and yet the group made it visible.
    hidden->hide();
    RibbonControl *control = view->addWidget(hidden);
    QVERIFY(control->isHidden());
    // The control follows its widget in both directions: showing the widget alone brings the
    // control back. The check uses isHidden() because isVisible() would also depend on the
    // parents.
    hidden->show();
    QVERIFY(!control->isHidden());
}

void tst_RibbonGroup::toolBarControlRows_data()
{
    QTest::addColumn<QString>("items");
    // The stage is stored as an int and turned back into a GroupSize in the test. The same three
    // runs give two rows in the large stage and three in the medium one.
    QTest::addColumn<int>("stage");
    QTest::addColumn<int>("rows");
    // Letters are buttons, "|" separates runs.
    QTest::newRow("one run stays one row") << QStringLiteral("abcdefgh") << int(Size::GroupLarge) << 1;
    QTest::newRow("two runs, large: two rows") << QStringLiteral("abcd|efg") << int(Size::GroupLarge) << 2;
    QTest::newRow("three runs, large: still two rows") << QStringLiteral("abcd|efg|hi") << int(Size::GroupLarge) << 2;
    QTest::newRow("three runs, medium: three rows") << QStringLiteral("abcd|efg|hi") << int(Size::GroupMedium) << 3;
    QTest::newRow("empty runs are no rows") << QStringLiteral("||ab||") << int(Size::GroupLarge) << 1;
}

void tst_RibbonGroup::toolBarControlRows()
{
    QFETCH(QString, items);
    QFETCH(int, stage);
    QFETCH(int, rows);
    GroupFixture f;
    RibbonGroup *group = f.page->addGroup(QStringLiteral("Font"));
    // Making the group the parent does not yet place the control in it. The control is filled
    // first and joins the group through addControl() below.
    auto *control = new RibbonToolBarControl(group);
    for (const QChar c : items) {
        if (c == QLatin1Char('|'))
            control->addSeparator();
        else
            control->addAction(groupTestIcon(), QString(c));
    }
    group->addControl(control);
    // Rows and height are asked for by stage while the group has not been put in that stage, so
    // the answers must not depend on the current one.
    QCOMPARE(control->stageRowSpan(Size::GroupSize(stage)), rows);
    const RibbonMetrics metrics = RibbonMetrics::of(control);
    // Spacing lies only between rows: one row is a single row height, two are two heights plus one
    // gap, and three are three heights plus two gaps.
    QCOMPARE(control->stageSizeHint(Size::GroupSize(stage)).height(),
             rows * metrics.rowHeight + (rows - 1) * metrics.rowSpacing);
    // Rows never overlap: every button sits in its own place.
    group->setCurrentSize(Size::GroupSize(stage));
    // Lets pending layout work finish, so that the geometries read below belong to the stage just
    // set.
    QCoreApplication::processEvents();
    const QList<QToolButton *> buttons = control->findChildren<QToolButton *>();
    // Compares each pair of buttons once. The nine buttons of "abcd|efg|hi" make 36 pairs. Since
    // geometry() is relative to the parent, the comparison is meaningful for buttons that share
    // one parent.
    for (int i = 0; i < buttons.size(); ++i) {
        for (int j = i + 1; j < buttons.size(); ++j)
            QVERIFY(!buttons.at(i)->geometry().intersects(buttons.at(j)->geometry()));
    }
}

void tst_RibbonGroup::toolBarControlShowsItsActions()
{
    GroupFixture f;
    RibbonGroup *group = f.page->addGroup(QStringLiteral("Font"));
    auto *control = new RibbonToolBarControl(group);
    QAction *bold = control->addAction(groupTestIcon(), QStringLiteral("Bold"));
    QAction *italic = control->addAction(groupTestIcon(), QStringLiteral("Italic"));
    auto *size = new QComboBox;
    control->addWidget(size);
    group->addControl(control);
    QCOMPARE(size->parentWidget(), control);
    QVERIFY(control->showsAction(bold));
    // One control stands for several actions here, and looking up any one of them by action gives
    // the whole control, not a single button.
    QCOMPARE(group->controlByAction(italic), control);
    QToolButton *button = control->buttonForAction(bold);
    QVERIFY(button);
    QCOMPARE(button->toolTip(), QStringLiteral("Bold"));
    QTRY_VERIFY(button->isVisible());
    QSignalSpy triggered(bold, &QAction::triggered);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(triggered.count(), 1);

    const int width = control->sizeHint().width();
    italic->setVisible(false);
    QVERIFY(control->sizeHint().width() < width);
    // The control stays because Bold and the combo box are still in it. A button control, by
    // contrast, hides together with its one action.
    QVERIFY(!control->isHidden());
}

void tst_RibbonGroup::narrowPageFoldsFromTheRight()
{
    GroupFixture f;
    QList<RibbonGroup *> groups;
    for (int g = 0; g < 4; ++g) {
        RibbonGroup *group = f.page->addGroup(QStringLiteral("Group %1").arg(g));
        for (int b = 0; b < 3; ++b)
            group->addAction(groupTestIcon(), QStringLiteral("Command %1").arg(b), Qt::ToolButtonTextUnderIcon);
        groups.append(group);
    }
    // Qt sends the resize event within the call only to a visible widget; for a hidden one it is
    // put off until the widget is shown. The checks right after the resizes below depend on this
    // wait.
    QTRY_VERIFY(f.page->isVisible());
    for (RibbonGroup *group : groups)
        QTRY_COMPARE(group->currentSize(), Size::GroupLarge);

    // Just too narrow for all at full size: only the last group folds.
    const int full = f.page->sizeHint().width();
    f.page->resize(full - 10, f.page->height());
    QCOMPARE(groups.at(3)->currentSize(), Size::GroupMedium);
    QCOMPARE(groups.at(0)->currentSize(), Size::GroupLarge);
    // The stage alone would not help the page, so this confirms that the folded group really takes
    // less width.
    QVERIFY(groups.at(3)->width() < groups.at(3)->stageSizeHint(Size::GroupLarge).width());

    // Very narrow: all fold to their smallest stage; none folds into a button wider than that.
    f.page->resize(50, f.page->height());
    // The groups stop at the small stage because here it is no wider than the button a fully
    // folded group would become. Going one stage further would gain nothing.
    for (RibbonGroup *group : groups) {
        QCOMPARE(group->currentSize(), Size::GroupSmall);
        QVERIFY(group->width() <= group->stageSizeHint(Size::GroupPopup).width());
    }

    // Room again: back to full size.
    f.page->resize(full + 100, f.page->height());
    // A single resize must take all groups from small to large, without stopping at the medium
    // stage.
    for (RibbonGroup *group : groups)
        QCOMPARE(group->currentSize(), Size::GroupLarge);
}

void tst_RibbonGroup::groupsFoldedForNothingOpenAgain()
{
    GroupFixture f;
    // Large buttons, which the medium stage stacks as small ones...
    RibbonGroup *left = f.page->addGroup(QStringLiteral("Left"));
    for (int b = 0; b < 3; ++b)
        left->addAction(groupTestIcon(), QStringLiteral("Command %1").arg(b), Qt::ToolButtonTextUnderIcon);
    // ...and small labelled ones, which only the small stage makes narrower, by their labels.
    RibbonGroup *right = f.page->addGroup(QStringLiteral("Right"));
    for (int b = 0; b < 6; ++b)
        right->addAction(groupTestIcon(), QStringLiteral("Longer command %1").arg(b), Qt::ToolButtonTextBesideIcon);
    QTRY_VERIFY(f.page->isVisible());
    // How much width each group can give up. The left one saves by going to medium; the right one
    // has to go to small, since its medium stage is exactly as wide as its large one.
    const int leftSaving = left->stageSizeHint(Size::GroupLarge).width() - left->stageSizeHint(Size::GroupMedium).width();
    const int rightSaving = right->stageSizeHint(Size::GroupLarge).width() - right->stageSizeHint(Size::GroupSmall).width();
    QCOMPARE(right->stageSizeHint(Size::GroupMedium).width(), right->stageSizeHint(Size::GroupLarge).width());
    // The margin of 10 matches the extra 10 taken off the page below, which guarantees that
    // folding the right group alone would make enough room.
    QVERIFY(rightSaving > leftSaving + 10);

    // Folding the left group does not make room enough; folding the right one does, and it
    // has room left over: it goes to the right group's names first, a column at a time, and
    // only then to the left group's large buttons.
    f.page->resize(f.page->sizeHint().width() - leftSaving - 10, f.page->height());
    // For example, with savings of 60 on the left and 100 on the right, the page is made 70
    // narrower than its hint. Folding both groups frees 160 and leaves 90 to spare. That goes to
    // the right group's names first, although the left group needs only 60 to open again.
    QCOMPARE(right->currentSize(), Size::GroupSmall);
    // Six buttons in two columns, three to a column. There is room for the names of one column
    // only.
    QCOMPARE(right->smallColumnCount(), 2);
    QCOMPARE(right->namedColumns(), 1);
    QCOMPARE(left->currentSize(), Size::GroupMedium);

    // Wider by the second column's names: every name shows, the left group still medium.
    const int secondNames = right->smallSizeHint(2).width() - right->smallSizeHint(1).width();
    f.page->resize(f.page->width() + secondNames, f.page->height());
    // Two outcomes are accepted: the group is still small with both columns named, or it has
    // already left the small stage, where all its names show anyway.
    QVERIFY(right->currentSize() != Size::GroupSmall || right->namedColumns() == 2);
    QCOMPARE(left->currentSize(), Size::GroupMedium);
    // Wider again by what the left group's large buttons need: they open again.
    f.page->resize(f.page->width() + leftSaving, f.page->height());
    // By now the page is as wide as its starting hint, less 10, plus the width of the second
    // column's names.
    QCOMPARE(left->currentSize(), Size::GroupLarge);
    QVERIFY(right->currentSize() != Size::GroupSmall || right->namedColumns() == 2);
}

void tst_RibbonGroup::foldedGroupDropsItsControlsDown()
{
    GroupFixture f;
    RibbonGroup *group = f.page->addGroup(QStringLiteral("&Clipboard"));
    QAction *paste = group->addAction(groupTestIcon(), QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon);
    QAction *cut = group->addAction(groupTestIcon(), QStringLiteral("Cut"), Qt::ToolButtonTextBesideIcon);
    auto *wide = new QLineEdit;
    // The wide field cannot shrink, which keeps the small stage wider than the single fold button.
    // Otherwise the page would stop at small and the group would not fold at all.
    wide->setMinimumWidth(300);
    group->addWidget(wide);
    QToolButton *pasteButton = qobject_cast<RibbonButtonControl *>(group->controlByAction(paste))->toolButton();
    QTRY_VERIFY(pasteButton->isVisible());

    // The page decides the stage: too narrow for anything else, the group folds.
    const int fullWidth = f.page->width();
    QVERIFY(group->stageSizeHint(Size::GroupPopup).width() < group->stageSizeHint(Size::GroupSmall).width());
    f.page->resize(group->stageSizeHint(Size::GroupPopup).width() + 20, f.page->height());
    QVERIFY(group->isFolded());
    QTRY_VERIFY(!pasteButton->isVisible());
    // One button with the group's title stands for the group.
    QToolButton *fold = nullptr;
    // The title was given as "&Clipboard", but the button shows it without the mark. The
    // visibility check leaves out buttons that exist but are not on screen.
    for (QToolButton *button : group->findChildren<QToolButton *>()) {
        if (button->text() == QStringLiteral("Clipboard") && button->isVisible())
            fold = button;
    }
    QVERIFY(fold);
    QVERIFY(group->width() < group->stageSizeHint(Size::GroupLarge).width());
    // The controls drop down in the definitions of the pop-up stage: Paste large again.
    QCOMPARE(qobject_cast<RibbonButtonControl *>(group->controlByAction(paste))->toolButton()->toolButtonStyle(),
             Qt::ToolButtonTextUnderIcon);
    // Unlike opening a menu, this click returns while the pop-up is open, so the test carries on
    // without a timer.
    QTest::mouseClick(fold, Qt::LeftButton);
    QTRY_VERIFY(pasteButton->isVisible());
    // It is the same button object as before, now inside another window. The controls are moved
    // into the pop-up, not copied, so pointers to them stay valid.
    QVERIFY(pasteButton->window() != &f.window);
    // While the control sits in the pop-up it still reports the group as its parent group, so code
    // that asks for the group is not affected by the move.
    QCOMPARE(group->controlByAction(cut)->parentGroup(), group);

    // A command run from the pop-up closes it, and the controls come home.
    QSignalSpy pasted(paste, &QAction::triggered);
    QTest::mouseClick(pasteButton, Qt::LeftButton, Qt::NoModifier, QPoint(pasteButton->width() / 2, 10));
    QCOMPARE(pasted.count(), 1);
    QTRY_VERIFY(!pasteButton->isVisible());
    // Back in the main window but not visible, because the group is still folded. It shows again
    // only after the page has been widened below.
    QCOMPARE(pasteButton->window(), &f.window);

    f.page->resize(fullWidth, f.page->height());
    QVERIFY(!group->isFolded());
    QCOMPARE(group->currentSize(), Size::GroupLarge);
    QTRY_VERIFY(pasteButton->isVisible());
    // The fold button is used here after the group has opened, so it must still exist at this
    // point and merely be hidden.
    QVERIFY(!fold->isVisible());
}

// The generated moc code is included after this line because the class with Q_OBJECT is defined in
// a source file and not in a header.
TW_TEST_MAIN(tst_RibbonGroup)
#include "tst_ribbongroup.moc"
