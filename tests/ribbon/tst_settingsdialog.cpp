/*
 * Drives the settings dialog of a document window with clicks, keys and menu actions, then checks
 * what the dialog shows and what its pages, factories and manager were told. A test builds a
 * SettingsWindowFixture, opens a window, and gets the dialog by triggering one of the manager's
 * actions or through launch. The pages are fakes made by fake factories: a trait set on a factory
 * must be in place before the dialog opens, while one set on a page acts on the dialog already
 * open. A closed dialog is destroyed a little later, so tests that follow it past its closing hold
 * QPointers and wait.
 */
#include "app/docwindow/DocWindow.h"
#include "framework/app/AppEnv.h"
#include "ribbon/settings/SettingsDialog.h"
#include "ribbon/settings/SettingsUIManager.h"
#include "tests/ribbon/SettingsFixture.h"
#include "tests/support/TestRegistry.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using Orvan::DocWindowMan::DocWindow;
using Orvan::OrvanUtil::SettingsPageKind;
using Orvan::SettingsUI::SettingsDialog;
using TestSupport::FakeSettingsPage;
using TestSupport::FakeSettingsPageFactory;
using TestSupport::SettingsWindowFixture;

namespace {

// The texts of the dialog's buttons in the order the box shows them.
QStringList settingsBoxButtonTexts(const SettingsDialog *dialog)
{
    QStringList texts;
    // buttons() covers every role, so the style-file buttons, which have the action role, are
    // counted along with the standard ones.
    for (QAbstractButton *button : SettingsWindowFixture::boxOf(dialog)->buttons())
        texts.append(button->text());
    return texts;
}

// The index is a position in the dialog's own list, not the page number given to launch: launch
// with 22 lands on index 6 of the document pages. The result is null when the page is not a fake,
// so callers that use it unchecked rely on a fake being there.
FakeSettingsPage *fakePageOf(SettingsDialog *dialog, int index)
{
    return dynamic_cast<FakeSettingsPage *>(dialog->pageWidget(index));
}

} // namespace

// QtTest runs the slots in the order declared here. A slot ending in _data is not a test itself
// but fills the table for the slot of the same name, which then runs once for each row.
class tst_SettingsDialog : public QObject
{
    Q_OBJECT
private slots:
    void optionsListsItsNinePages();
    void documentSettingsListsItsSevenPages();
    void opensOnTheAskedPage_data();
    void opensOnTheAskedPage();
    void clickedButtonStaysDown();
    void refusedPageKeepsTheCurrentOne();
    void keysWalkThePageButtons();
    void applyThenCancelKeepsTheAppliedValues();
    void okAppliesEveryPageOnceAndTellsTheManager();
    void restartIsAskedBeforeClosing();
    void undoneRestartNeedAsksNothing();
    void buttonsMoveBetweenTheStrips();
    void dialogOpensLargeEnoughForItsLargestPage();
    void pageThatCouldStretchLeavesTheDialogWithinItsWindow();
};

void tst_SettingsDialog::optionsListsItsNinePages()
{
    SettingsWindowFixture fixture;
    // The title checked below is this name followed by "Options", so the name has to be set before
    // the action opens the dialog.
    Orvan::OrvanBase::AppEnv::instance()->setProductName(QStringLiteral("Thinkweave"));
    DocWindow *window = fixture.openWindow();
    SettingsWindowFixture::settingsOf(window)->widgets()->optionsAction->trigger();
    SettingsDialog *dialog = SettingsWindowFixture::settingsOf(window)->dialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Thinkweave Options"));
    // The ribbon page is registered but never listed.
    QCOMPARE(SettingsWindowFixture::buttonTitles(dialog),
             QStringList({"General Program", "Ideamap View", "Spellchecker", "Text-to-Speech", "Painter",
                          "Clipart Viewer", "Text Editor", "Table Editor", "Phrase Bank"}));
    // OK, Cancel and Help: no Apply, no style-file buttons.
    QVERIFY(SettingsWindowFixture::boxOf(dialog)->button(QDialogButtonBox::Ok));
    QVERIFY(SettingsWindowFixture::boxOf(dialog)->button(QDialogButtonBox::Cancel));
    QVERIFY(SettingsWindowFixture::boxOf(dialog)->button(QDialogButtonBox::Help));
    // The total is what rules out Apply and the style-file buttons: the three lookups above
    // account for all three buttons, leaving no room for a fourth.
    QCOMPARE(SettingsWindowFixture::boxOf(dialog)->buttons().size(), 3);
    // The action asks for no particular page, so the first in the list is shown; the group title
    // is the page's title with " Settings" added.
    QCOMPARE(SettingsWindowFixture::groupTitleOf(dialog), QStringLiteral("General Program Settings"));
}

void tst_SettingsDialog::documentSettingsListsItsSevenPages()
{
    SettingsWindowFixture fixture;
    DocWindow *window = fixture.openWindow();
    SettingsWindowFixture::settingsOf(window)->widgets()->launchSettingsAction->trigger();
    SettingsDialog *dialog = SettingsWindowFixture::settingsOf(window)->dialog();
    QVERIFY(dialog);
    QVERIFY(!dialog->isOptionsDialog());
    QCOMPARE(SettingsWindowFixture::buttonTitles(dialog),
             QStringList({"Ideamap View", "Text View", "Presenter", "Table of Contents", "Bibliography", "Image Refs",
                          "Table Refs"}));
    QVERIFY(SettingsWindowFixture::boxOf(dialog)->button(QDialogButtonBox::Apply));
    QVERIFY(SettingsWindowFixture::boxOf(dialog)->button(QDialogButtonBox::Help));
    // The style-file buttons have no standard button value to look them up by, so they are picked
    // out by their role. The comparison also fixes their order.
    QStringList actionButtons;
    for (QAbstractButton *button : SettingsWindowFixture::boxOf(dialog)->buttons()) {
        if (SettingsWindowFixture::boxOf(dialog)->buttonRole(button) == QDialogButtonBox::ActionRole)
            actionButtons.append(button->text());
    }
    QCOMPARE(actionButtons, QStringList({"E&xport Settings...", "&Import Settings"}));
    // Apply, Help and the two style-file buttons make four; OK and Cancel, which other tests press
    // on this dialog, make six.
    QCOMPARE(settingsBoxButtonTexts(dialog).size(), 6);
    // The pages are made for the window's document.
    QCOMPARE(fakePageOf(dialog, 0)->document(), window->doc());
}

// The page column holds the number passed to launch, and title says which page that number must
// lead to. In tab, -1 asks for no tab; shownTab is what the page must report afterwards.
void tst_SettingsDialog::opensOnTheAskedPage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("options");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("shownTab");

    // Tabs count from 0, so the fourth one is 3. The page is asked for by number 3 but is the
    // second in the dialog's list, at index 1.
    QTest::newRow("text view on its fourth tab") << 3 << false << 3 << "Text View" << 3;
    QTest::newRow("table references") << 22 << false << -1 << "Table Refs" << -1;
    QTest::newRow("spelling on a tab") << 9 << true << 1 << "Spellchecker" << 1;
    // The same page as in the row above, with no tab asked for. It must report 0 and not -1, which
    // shows that -1 is not handed on as a tab to select.
    QTest::newRow("tabs left alone") << 9 << true << -1 << "Spellchecker" << 0;
    // A number without a page must not leave the dialog empty: it falls back to the first page in
    // the list.
    QTest::newRow("a number no page has") << 23 << true << -1 << "General Program" << -1;
    QTest::newRow("the presenter") << 5 << false << -1 << "Presenter" << -1;
}

// Takes the index the dialog reports and checks that the list of titles, the shown widget, the
// group title, the buttons and the focus all agree with it, so that none of them can lag behind
// when the page is chosen at launch.
void tst_SettingsDialog::opensOnTheAskedPage()
{
    QFETCH(int, page);
    QFETCH(bool, options);
    QFETCH(int, tab);
    QFETCH(QString, title);
    QFETCH(int, shownTab);

    SettingsWindowFixture fixture;
    DocWindow *window = fixture.openWindow();
    SettingsDialog *dialog = SettingsWindowFixture::launch(window, page, options, tab);
    QVERIFY(dialog);
    const int current = dialog->currentPageIndex();
    // value() gives an empty string for an index out of range, so a current index of -1 fails this
    // comparison instead of stopping the program.
    QCOMPARE(dialog->pageTitles().value(current), title);
    QCOMPARE(SettingsWindowFixture::shownPageOf(dialog), dialog->pageWidget(current));
    QCOMPARE(SettingsWindowFixture::groupTitleOf(dialog), title + QStringLiteral(" Settings"));
    // Its button alone is checked and held down, and has the keyboard focus.
    for (int i = 0; i < dialog->pageButtons().size(); ++i) {
        QToolButton *button = dialog->pageButtons().at(i);
        // Checked and down are separate states of a Qt button, so one can be right while the other
        // is wrong. Running over all the buttons also proves that no second one is marked.
        QCOMPARE(button->isChecked(), i == current);
        QCOMPARE(button->isDown(), i == current);
    }
    // QWidget::focusWidget() gives the child that last asked for the focus within the dialog, so
    // this check does not need the dialog to be the active window.
    QCOMPARE(dialog->focusWidget(), dialog->pageButtons().at(current));
    // The tab can only be read from a fake; for another kind of page this last check is left out.
    if (FakeSettingsPage *fake = fakePageOf(dialog, current))
        QCOMPARE(fake->currentTab(), shownTab);
}

void tst_SettingsDialog::clickedButtonStaysDown()
{
    SettingsWindowFixture fixture;
    DocWindow *window = fixture.openWindow();
    // Page number 1 is the one at index 0, so the click on index 2 below is a real change of page.
    SettingsDialog *dialog = SettingsWindowFixture::launch(window, 1, false);
    QToolButton *presenter = dialog->pageButtons().at(2);
    QTest::mouseClick(presenter, Qt::LeftButton);
    QCOMPARE(dialog->currentPageIndex(), 2);
    QVERIFY(!dialog->pageButtons().at(0)->isChecked());

    // Clicking the current page's button again does not let it go.
    QTest::mouseClick(presenter, Qt::LeftButton);
    QCOMPARE(dialog->currentPageIndex(), 2);
    // A checkable button toggles when clicked, so a second click would uncheck it unless the
    // dialog prevents that. The page index alone would not show it.
    QVERIFY(presenter->isChecked());
    QVERIFY(presenter->isDown());
}

void tst_SettingsDialog::refusedPageKeepsTheCurrentOne()
{
    SettingsWindowFixture fixture;
    DocWindow *window = fixture.openWindow();
    SettingsDialog *dialog = SettingsWindowFixture::launch(window, 1, false);
    // Set on the page and not on its factory, because the dialog has already been opened and holds
    // its pages.
    fakePageOf(dialog, 3)->refuseToShow = true;

    // The click acts on the button before the page has given its answer, so a refusal has to be
    // undone everywhere: the index, the shown widget, both buttons and the group title must all be
    // those of page 0 again.
    QTest::mouseClick(dialog->pageButtons().at(3), Qt::LeftButton);
    QCOMPARE(dialog->currentPageIndex(), 0);
    QCOMPARE(SettingsWindowFixture::shownPageOf(dialog), dialog->pageWidget(0));
    QVERIFY(dialog->pageButtons().at(0)->isChecked());
    QVERIFY(!dialog->pageButtons().at(3)->isChecked());
    QCOMPARE(SettingsWindowFixture::groupTitleOf(dialog), QStringLiteral("Ideamap View Settings"));
}

void tst_SettingsDialog::keysWalkThePageButtons()
{
    SettingsWindowFixture fixture;
    DocWindow *window = fixture.openWindow();
    SettingsDialog *dialog = SettingsWindowFixture::launch(window, 1, false);
    QList<QToolButton *> buttons = dialog->pageButtons();
    // With the seven document pages this is 6.
    const int last = buttons.size() - 1;

    // Up on the first page and Down on the last do nothing.
    QTest::keyClick(buttons.at(0), Qt::Key_Up);
    QCOMPARE(dialog->currentPageIndex(), 0);
    // Each key is sent to the button that should hold the focus by then: the first Down leads from
    // 0 to 1, the second from 1 to 2. The focus has to move with the page, or a user's second key
    // press would start from the old button.
    QTest::keyClick(buttons.at(0), Qt::Key_Down);
    QTest::keyClick(buttons.at(1), Qt::Key_Down);
    QCOMPARE(dialog->currentPageIndex(), 2);
    QCOMPARE(dialog->focusWidget(), buttons.at(2));
    QVERIFY(buttons.at(2)->isChecked());
    QVERIFY(!buttons.at(1)->isChecked());

    // The end of the list is tested on a dialog opened there. The buttons are read again from what
    // launch returns, since the old pointers belong to the dialog just closed.
    dialog->reject();
    dialog = SettingsWindowFixture::launch(window, 22, false);
    buttons = dialog->pageButtons();
    QCOMPARE(dialog->currentPageIndex(), last);
    QTest::keyClick(buttons.at(last), Qt::Key_Down);
    QCOMPARE(dialog->currentPageIndex(), last);
    // Up leads from 6 to 5, which shows that the ignored Down before it left the keys working.
    QTest::keyClick(buttons.at(last), Qt::Key_Up);
    QCOMPARE(dialog->currentPageIndex(), last - 1);

    // Return on a page button opens its page and does not close the dialog.
    buttons.at(1)->setFocus();
    // In a QDialog, Return presses the default button when the focused widget does not use the
    // key. The button must therefore take it itself, or the dialog would be accepted and closed.
    QTest::keyClick(buttons.at(1), Qt::Key_Return);
    QCOMPARE(dialog->currentPageIndex(), 1);
    QVERIFY(dialog->isVisible());
}

void tst_SettingsDialog::applyThenCancelKeepsTheAppliedValues()
{
    SettingsWindowFixture fixture;
    DocWindow *window = fixture.openWindow();
    // The dialog is deleted after it closes, and the QPointer then turns null, which is what the
    // wait further down looks for.
    QPointer<SettingsDialog> dialog = SettingsWindowFixture::launch(window, 1, false);
    QTest::mouseClick(SettingsWindowFixture::boxOf(dialog)->button(QDialogButtonBox::Apply), Qt::LeftButton);
    // Apply must reach every page, including those that were never shown: only the first has been
    // on screen here.
    for (int i = 0; i < dialog->pageCount(); ++i)
        QCOMPARE(fakePageOf(dialog, i)->applied, 1);
    QPointer<FakeSettingsPage> first = fakePageOf(dialog, 0);

    QTest::mouseClick(SettingsWindowFixture::boxOf(dialog)->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    // Still 1, so Cancel applied nothing more. This is read before the wait below, which gives the
    // dialog time to be deleted and its pages with it.
    QCOMPARE(first->applied, 1);
    QTRY_VERIFY(!dialog);
    // The factories heard that the dialog closed.
    QCOMPARE(FakeSettingsPageFactory::of(SettingsPageKind::TextView)->closedCount, 1);
}

void tst_SettingsDialog::okAppliesEveryPageOnceAndTellsTheManager()
{
    SettingsWindowFixture fixture;
    DocWindow *window = fixture.openWindow();
    // The spy listens to the manager and not to the dialog, and is connected before the launch, so
    // it counts what the manager passes on to the rest of the program.
    QSignalSpy heard(SettingsWindowFixture::settingsOf(window), &Orvan::SettingsUI::SettingsUIManager::dialogOkPressed);
    SettingsDialog *dialog = SettingsWindowFixture::launch(window, 1, false);
    // Guarded pointers, because the pages are looked at after the dialog has closed and could be
    // gone by then.
    QList<QPointer<FakeSettingsPage>> pages;
    for (int i = 0; i < dialog->pageCount(); ++i)
        pages.append(fakePageOf(dialog, i));

    QTest::mouseClick(SettingsWindowFixture::boxOf(dialog)->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(heard.count(), 1);
    for (const QPointer<FakeSettingsPage> &page : qAsConst(pages)) {
        // Accepting hides the dialog but must not delete it within the click itself. Without this
        // check a deleted page would be read through a null pointer on the next line.
        QVERIFY(page);
        QCOMPARE(page->applied, 1);
    }
}

void tst_SettingsDialog::restartIsAskedBeforeClosing()
{
    SettingsWindowFixture fixture;
    DocWindow *window = fixture.openWindow();
    // Set on the factory before the launch, so that the page it makes for this dialog has it from
    // the start.
    FakeSettingsPageFactory::of(SettingsPageKind::TableOfContents)->closeDownOnApply = true;
    QPointer<SettingsDialog> dialog = SettingsWindowFixture::launch(window, 6, false);
    QTest::mouseClick(SettingsWindowFixture::boxOf(dialog)->button(QDialogButtonBox::Ok), Qt::LeftButton);

    // The click on OK returns while the box is open, so the box must be shown without a nested
    // event loop; one that blocked would keep the test from getting here.
    QMessageBox *box = SettingsWindowFixture::restartBox();
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("Please exit the program and restart to use the new settings."));
    QVERIFY(dialog->isVisible());
    // The factories are told when the dialog really closes, not when OK is pressed, so the count
    // stays 0 while the question is open and becomes 1 after it is answered.
    QCOMPARE(FakeSettingsPageFactory::of(SettingsPageKind::TableOfContents)->closedCount, 0);
    // A second OK brings up no second box.
    QTest::mouseClick(SettingsWindowFixture::boxOf(dialog)->button(QDialogButtonBox::Ok), Qt::LeftButton);
    // Comparing the pointers shows that it is the same box, not a new one that has taken its
    // place.
    QCOMPARE(box, SettingsWindowFixture::restartBox());

    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    QTRY_VERIFY(!dialog);
    QCOMPARE(FakeSettingsPageFactory::of(SettingsPageKind::TableOfContents)->closedCount, 1);
}

// The need for a restart follows the latest apply. The first half applies with the need and then
// without it, and no box may come; the second half leaves the need in place and closes by Escape,
// and the box must come.
void tst_SettingsDialog::undoneRestartNeedAsksNothing()
{
    SettingsWindowFixture fixture;
    DocWindow *window = fixture.openWindow();
    QPointer<SettingsDialog> dialog = SettingsWindowFixture::launch(window, 6, false);
    FakeSettingsPage *contents = fakePageOf(dialog, dialog->currentPageIndex());
    // Set on the page this time, since the answer has to change between two applies in the same
    // open dialog.
    contents->closeDownOnApply = true;
    QTest::mouseClick(SettingsWindowFixture::boxOf(dialog)->button(QDialogButtonBox::Apply), Qt::LeftButton);
    contents->closeDownOnApply = false;
    // OK applies again, now with the flag off, and this second answer has to replace the one that
    // Apply left behind.
    QTest::mouseClick(SettingsWindowFixture::boxOf(dialog)->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QVERIFY(!SettingsWindowFixture::restartBox());
    QTRY_VERIFY(!dialog);

    // Cancel after an Apply that needs a restart still says so.
    dialog = SettingsWindowFixture::launch(window, 6, false);
    // The earlier pointer belonged to the dialog that is gone. The new page also starts without
    // the flag, which was set on the old page alone.
    contents = fakePageOf(dialog, dialog->currentPageIndex());
    contents->closeDownOnApply = true;
    QTest::mouseClick(SettingsWindowFixture::boxOf(dialog)->button(QDialogButtonBox::Apply), Qt::LeftButton);
    // Escape ends in QDialog's reject, as Cancel does, so the restart question has to be asked on
    // that path as well as on OK.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(SettingsWindowFixture::restartBox());
    QVERIFY(dialog->isVisible());
    QTest::mouseClick(SettingsWindowFixture::restartBox()->button(QMessageBox::Ok), Qt::LeftButton);
    QTRY_VERIFY(!dialog);
}

void tst_SettingsDialog::buttonsMoveBetweenTheStrips()
{
    SettingsWindowFixture fixture;
    DocWindow *window = fixture.openWindow();
    SettingsDialog *dialog = SettingsWindowFixture::launch(window, 1, false);
    // The two strips are found by object name, so these names must match those given in the
    // dialog.
    auto *left = dialog->findChild<QFrame *>(QStringLiteral("leftButtonFrame"));
    auto *top = dialog->findChild<QFrame *>(QStringLiteral("topButtonFrame"));
    QVERIFY(!dialog->buttonsOnTop());
    QVERIFY(left->isVisible());
    QVERIFY(!top->isVisible());

    // As on a screen turned upright.
    QVERIFY(!dialog->enableButtonsTop());
    // The result tells whether the buttons were already on top: the first call moves them and
    // gives false, the second finds nothing to do and gives true.
    QVERIFY(dialog->enableButtonsTop());
    QVERIFY(top->isVisible());
    QVERIFY(!left->isVisible());
    // Moving a button means giving it a new parent, and Qt hides a widget when its parent changes.
    // Each one has to be shown again, hence the check of visibility with a wait.
    for (QToolButton *button : dialog->pageButtons()) {
        QCOMPARE(button->parentWidget(), top);
        QTRY_VERIFY(button->isVisible());
    }
    // One row, in page order, and still working.
    QVERIFY(dialog->pageButtons().at(0)->x() < dialog->pageButtons().at(1)->x());
    // A click after the move shows that the buttons are still connected to their pages.
    QTest::mouseClick(dialog->pageButtons().at(4), Qt::LeftButton);
    QCOMPARE(dialog->currentPageIndex(), 4);

    // False again, since the buttons were on top until this call.
    QVERIFY(!dialog->enableButtonsLeft());
    QCOMPARE(dialog->pageButtons().at(0)->parentWidget(), left);
    QVERIFY(!top->isVisible());
}

// A page larger than five sixths of a small window: the dialog opens large enough to show
// every page whole, within the screen, instead of scrolling it.
// A page whose lists would like to grow taller than the window: the dialog gives it the height
// it needs, not the one it would like, and so stays within the window, showing the page whole.
void tst_SettingsDialog::pageThatCouldStretchLeavesTheDialogWithinItsWindow()
{
    SettingsWindowFixture fixture;
    DocWindow *window = fixture.openWindow();
    // The window is sized before the dialog opens, because its height of 560 is the bound the
    // dialog is held to.
    window->resize(1000, 560);
    using Kind = Orvan::OrvanUtil::SettingsPageKind;
    FakeSettingsPageFactory *imageRefs = FakeSettingsPageFactory::of(Kind::ImageRefs);
    QVERIFY(imageRefs);
    // The minimum of 300 fits within the window's 560, while the preferred 700 does not. A dialog
    // sized by the size hint would fail the height check below; one sized by the minimum can pass.
    // Both are set before the action makes the pages.
    imageRefs->pageMinimumSize = QSize(520, 300);
    imageRefs->pageSizeHint = QSize(520, 700);
    SettingsWindowFixture::settingsOf(window)->widgets()->launchSettingsAction->trigger();
    SettingsDialog *dialog = SettingsWindowFixture::settingsOf(window)->dialog();
    QVERIFY(dialog && dialog->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QVERIFY2(dialog->height() <= window->height(),
             qPrintable(QStringLiteral("%1 high over a window %2 high").arg(dialog->height()).arg(window->height())));
    auto *area = dialog->findChild<QScrollArea *>(QStringLiteral("groupBoxScrollArea"));
    QVERIFY(area);
    for (QToolButton *button : dialog->pageButtons()) {
        // Only the page that could stretch is opened, as it is the one in question.
        if (button->text() != QStringLiteral("Image Refs"))
            continue;
        QTest::mouseClick(button, Qt::LeftButton);
        // Lets the layout work posted by the change of page run first; the scroll bar's range
        // could otherwise still be the one of the page before.
        QApplication::processEvents();
        // A maximum of 0 means there is nothing to scroll, so the page is seen whole.
        QCOMPARE(area->verticalScrollBar()->maximum(), 0);
    }
}

// The largest page is the last in the list, so the dialog has to measure pages other than the one
// it shows when opening. The test then visits every page in turn and looks for anything that
// scrolls or is cut off.
void tst_SettingsDialog::dialogOpensLargeEnoughForItsLargestPage()
{
    SettingsWindowFixture fixture;
    DocWindow *window = fixture.openWindow();
    window->resize(700, 500);
    using Kind = Orvan::OrvanUtil::SettingsPageKind;
    FakeSettingsPageFactory *tableRefs = FakeSettingsPageFactory::of(Kind::TableRefs);
    QVERIFY(tableRefs);
    tableRefs->pageMinimumSize = QSize(520, 360);
    SettingsWindowFixture::settingsOf(window)->widgets()->launchSettingsAction->trigger();
    SettingsDialog *dialog = SettingsWindowFixture::settingsOf(window)->dialog();
    QVERIFY(dialog && dialog->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    const QRect screen = dialog->screen()->availableGeometry();
    // The upper bound: growing for a page must stop at the free area of the screen, which leaves
    // out task bars and the like.
    QVERIFY(dialog->width() <= screen.width() && dialog->height() <= screen.height());

    auto *area = dialog->findChild<QScrollArea *>(QStringLiteral("groupBoxScrollArea"));
    QVERIFY(area);
    for (QToolButton *button : dialog->pageButtons()) {
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        // The button's text is the failure message, so a failing run names the page that did not
        // fit.
        QVERIFY2(area->horizontalScrollBar()->maximum() == 0, qPrintable(button->text()));
        QVERIFY2(area->verticalScrollBar()->maximum() == 0, qPrintable(button->text()));
        // Nor is the page area or the row of buttons cut by the dialog's edge.
        for (QWidget *part : {static_cast<QWidget *>(area), static_cast<QWidget *>(SettingsWindowFixture::boxOf(dialog))})
            QVERIFY2(dialog->rect().contains(QRect(part->mapTo(dialog, QPoint(0, 0)), part->size())),
                     qPrintable(button->text()));
    }
    // The loop ends on the last button, so the current page is Table Refs. Its minimum size must
    // still be the factory's, or the checks above would have passed with a smaller page.
    QCOMPARE(dialog->pageWidget(dialog->currentPageIndex())->minimumSize(), QSize(520, 360));
}

// The moc file is included after this because the class with Q_OBJECT is defined in a source file,
// and the generated code needs that definition before it.
TW_TEST_MAIN(tst_SettingsDialog)
#include "tst_settingsdialog.moc"
