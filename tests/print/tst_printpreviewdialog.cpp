/*
 * Runs the print preview window on a PagesView with a chosen number of pages and checks its
 * commands, title, page box and signals. Most tests get their window from open(), which attaches
 * the view, shows the window and refreshes it; the pages turn up later, so the tests wait for the
 * page count or the title before they go on. Commands are found by their text and pressed through
 * their tool buttons. The last test goes through the print service instead, which supplies both
 * the preview and the page setup dialog and has to carry an applied change from one to the other.
 */
#include "persistence/print/PageSetupDialog.h"
#include "persistence/print/PrintManagerSingleton.h"
#include "persistence/print/PrintPreviewDialog.h"
#include "tests/print/PagesView.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

using Orvan::PrintMan::PageSetupDialog;
using Orvan::PrintMan::PrintManagerSingleton;
using Orvan::PrintMan::PrintPreviewDialog;
using Orvan::UIUtil::PrinterEnums;
using PrintTest::PagesView;

namespace {

// Compares the full text including the & of the mnemonic, so "Ne&xt Page" matches and "Next Page"
// does not. An unknown text ends the test program in qFatal(), so callers need no null check; the
// return after it is there for the compiler.
QAction *previewCommand(PrintPreviewDialog *window, const QString &text)
{
    for (QAction *action : window->findChildren<QAction *>()) {
        if (action->text() == text)
            return action;
    }
    qFatal("The preview window has no command %s", qPrintable(text));
    return nullptr;
}

// Presses the tool button of a command, as a person does.
void press(PrintPreviewDialog *window, const QString &text)
{
    // The click goes to the button and not to QAction::trigger(), so the command must really sit
    // in a tool bar, and a disabled one does not react.
    QAction *action = previewCommand(window, text);
    for (QToolBar *bar : window->findChildren<QToolBar *>()) {
        // widgetForAction() gives null for a bar that does not hold the action; qobject_cast
        // passes the null on and the search moves to the next bar.
        if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action))) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    qFatal("The command %s has no tool button", qPrintable(text));
}

} // namespace

class tst_PrintPreviewDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void onePageTurnsNavigationOff();
    void navigationMovesByTheViewMode_data();
    void navigationMovesByTheViewMode();
    void typedPageNumberJumpsThere();
    void paintingReportsItsProgress();
    void toolBarsAskThePrintService();
    void escapeClosesThePreview_data();
    void escapeClosesThePreview();
    void appliedPageSetupRendersAgain();

private:
    // The window works on the view through a plain pointer, so callers declare the view first:
    // locals are destroyed in reverse order, and the window is gone before its view.
    std::unique_ptr<PrintPreviewDialog> open(PagesView *view);

    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
};

void tst_PrintPreviewDialog::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
}

// The print service is deleted while the program services and the sandbox are still there, the
// reverse of the order in which they came up. Deleting a null pointer does nothing, so a row that
// made no service passes here too.
void tst_PrintPreviewDialog::cleanup()
{
    delete PrintManagerSingleton::existingInstance();
    m_services.reset();
    m_sandbox.reset();
}

std::unique_ptr<PrintPreviewDialog> tst_PrintPreviewDialog::open(PagesView *view)
{
    auto window = std::make_unique<PrintPreviewDialog>();
    window->setPrintView(view);
    window->resize(900, 700);
    window->show();
    // QVERIFY cannot be used in a function that returns a value, so a window that does not appear
    // is reported as null and the caller's QVERIFY(window) fails.
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    window->refresh();
    return window;
}

void tst_PrintPreviewDialog::onePageTurnsNavigationOff()
{
    PagesView view(1);
    std::unique_ptr<PrintPreviewDialog> window = open(&view);
    QVERIFY(window);
    // Waiting for the title also waits for the page to be rendered, so the commands below are
    // looked at in their settled state.
    QTRY_COMPARE(window->windowTitle(), QStringLiteral("Print Preview - page 1 of 1"));
    for (const QString &text : {QStringLiteral("Side-b&y-Side"), QStringLiteral("O&verview"),
                                QStringLiteral("P&revious Page"), QStringLiteral("Ne&xt Page")})
        QVERIFY2(!previewCommand(window.get(), text)->isEnabled(), qPrintable(text));
    QVERIFY(previewCommand(window.get(), QStringLiteral("S&ingle Page"))->isEnabled());
    // The page box holds one entry for each page.
    QCOMPARE(window->findChild<QComboBox *>()->count(), 1);
}

void tst_PrintPreviewDialog::navigationMovesByTheViewMode_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("page");

    const QString next = QStringLiteral("Ne&xt Page");
    const QString previous = QStringLiteral("P&revious Page");
    QTest::newRow("single page, next") << QStringLiteral("S&ingle Page") << 2 << next << 3;
    QTest::newRow("single page, previous") << QStringLiteral("S&ingle Page") << 3 << previous << 2;
    // Two pages are in view at once, so next moves by two: from 2 to 4.
    QTest::newRow("side by side, next") << QStringLiteral("Side-b&y-Side") << 2 << next << 4;
    // In the overview next leaves the current page where it is: from 2 to 2.
    QTest::newRow("overview, next") << QStringLiteral("O&verview") << 2 << next << 2;
}

void tst_PrintPreviewDialog::navigationMovesByTheViewMode()
{
    QFETCH(QString, mode);
    QFETCH(int, from);
    QFETCH(QString, command);
    QFETCH(int, page);

    PagesView view(5);
    std::unique_ptr<PrintPreviewDialog> window = open(&view);
    QVERIFY(window);
    // The pages have to exist before a page can be made current.
    QTRY_COMPARE(window->previewWidget()->pageCount(), 5);
    window->setCurrentPage(from);
    press(window.get(), mode);
    // Changing the view mode must not move the current page; otherwise the step checked next would
    // start from the wrong place.
    QCOMPARE(window->previewWidget()->currentPage(), from);
    press(window.get(), command);
    QCOMPARE(window->previewWidget()->currentPage(), page);
    QCOMPARE(window->windowTitle(), QStringLiteral("Print Preview - page %1 of 5").arg(page));
    QCOMPARE(window->findChild<QComboBox *>()->currentText(), QString::number(page));
    // Holds for every row, since the rows end on page 3, 2, 4 and 2, and page 1 is not among them.
    QVERIFY(previewCommand(window.get(), QStringLiteral("P&revious Page"))->isEnabled());
}

void tst_PrintPreviewDialog::typedPageNumberJumpsThere()
{
    PagesView view(5);
    std::unique_ptr<PrintPreviewDialog> window = open(&view);
    QVERIFY(window);
    QTRY_COMPARE(window->previewWidget()->pageCount(), 5);
    QLineEdit *entry = window->findChild<QComboBox *>()->lineEdit();
    QVERIFY(entry);
    // The box already shows the current page, so its text is selected for the 4 to replace it. No
    // Enter follows: the jump has to happen on typing alone.
    entry->selectAll();
    QTest::keyClicks(entry, QStringLiteral("4"));
    QCOMPARE(window->previewWidget()->currentPage(), 4);
    QCOMPARE(window->windowTitle(), QStringLiteral("Print Preview - page 4 of 5"));
    QVERIFY(previewCommand(window.get(), QStringLiteral("Ne&xt Page"))->isEnabled());
    // From page 4 of 5 this reaches the last page, where next has to turn itself off.
    press(window.get(), QStringLiteral("Ne&xt Page"));
    QVERIFY(!previewCommand(window.get(), QStringLiteral("Ne&xt Page"))->isEnabled());
}

void tst_PrintPreviewDialog::paintingReportsItsProgress()
{
    PagesView view(2);
    // The window is built here and not by open(), because the spy has to be connected before the
    // window is shown and painting can begin.
    auto window = std::make_unique<PrintPreviewDialog>();
    window->setPrintView(&view);
    QSignalSpy log(window.get(), &PrintPreviewDialog::logMessage);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->refresh();
    QTRY_COMPARE(window->previewWidget()->pageCount(), 2);
    QStringList lines;
    for (const QList<QVariant> &entry : log)
        lines.append(entry.at(1).toString());
    // The lines are searched for and not compared as a whole list, because showing and refreshing
    // may each paint the pages and repeat them.
    QVERIFY(lines.contains(QStringLiteral("Printing...")));
    QVERIFY(lines.contains(QStringLiteral("Printing page 2...")));
    // The view's own log stays out of it: the lines belong to the preview.
    QVERIFY(view.messages.isEmpty());
}

void tst_PrintPreviewDialog::toolBarsAskThePrintService()
{
    PagesView view(1);
    std::unique_ptr<PrintPreviewDialog> window = open(&view);
    QVERIFY(window);
    QSignalSpy print(window.get(), &PrintPreviewDialog::printClicked);
    QSignalSpy setup(window.get(), &PrintPreviewDialog::pageSetupClicked);
    press(window.get(), QStringLiteral("&Print"));
    press(window.get(), QStringLiteral("Page &Setup"));
    QCOMPARE(print.count(), 1);
    QCOMPARE(setup.count(), 1);
    for (QToolBar *bar : window->findChildren<QToolBar *>())
        QVERIFY(!bar->isMovable());
    // Closing comes last, as the buttons of a hidden window can no longer be pressed.
    press(window.get(), QStringLiteral("&Close"));
    QVERIFY(!window->isVisible());
}

void tst_PrintPreviewDialog::escapeClosesThePreview_data()
{
    QTest::addColumn<bool>("inPageBox");
    QTest::newRow("looking at the pages") << false;
    QTest::newRow("in the page number box") << true;
}

void tst_PrintPreviewDialog::escapeClosesThePreview()
{
    QFETCH(bool, inPageBox);
    PagesView view(3);
    std::unique_ptr<PrintPreviewDialog> window = open(&view);
    QVERIFY(window);
    QTRY_COMPARE(window->previewWidget()->pageCount(), 3);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // The cast gives both branches of the conditional the same pointer type.
    QWidget *focused = inPageBox ? static_cast<QWidget *>(window->findChild<QComboBox *>()->lineEdit())
                                 : window->previewWidget();
    focused->setFocus(Qt::OtherFocusReason);
    // The key is meant for the focused widget, so the test waits until the focus has arrived. In
    // the second row the page box must not use up Escape for itself.
    QTRY_VERIFY(focused->hasFocus());
    QTest::keyClick(focused, Qt::Key_Escape);
    QTRY_VERIFY(!window->isVisible());
}

void tst_PrintPreviewDialog::appliedPageSetupRendersAgain()
{
    QMainWindow parent;
    parent.resize(800, 600);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    PagesView view(2);
    PrintManagerSingleton *service = PrintManagerSingleton::instance();
    // The view is focused first, as a program would have it, before its preview is asked for.
    service->setFocusedView(&view);
    service->preview(&parent, &view);
    PrintPreviewDialog *window = service->previewWindow();
    QVERIFY(window);
    QTRY_COMPARE(window->previewWidget()->pageCount(), 2);
    // Portrait is the starting point that makes the later change to landscape meaningful.
    QCOMPARE(window->previewWidget()->orientation(), QPageLayout::Portrait);
    PageSetupDialog *setup = service->pageSetupDialog();
    QVERIFY(setup);
    // The dialog is ready for the preview's command, not shown over it.
    QVERIFY(!setup->isVisible());

    press(window, QStringLiteral("Page &Setup"));
    QTRY_VERIFY(setup->isVisible());
    QTest::mouseClick(setup->findChild<QRadioButton *>(QStringLiteral("landscapeButton")), Qt::LeftButton);
    auto *buttons = setup->findChild<QDialogButtonBox *>();
    // Apply writes the settings at once, so these are compared directly, while the preview renders
    // again in its own time and is waited for.
    QTest::mouseClick(buttons->button(QDialogButtonBox::Apply), Qt::LeftButton);
    QCOMPARE(view.settings.pageOrientation(), PrinterEnums::Landscape);
    QTRY_COMPARE(window->previewWidget()->orientation(), QPrinter::Landscape);
    // The view records the rectangle it was asked to draw in, so a wide one shows that the pages
    // were laid out anew and not just turned on the screen.
    QVERIFY(view.pageRect.width() > view.pageRect.height());
}

TW_TEST_MAIN(tst_PrintPreviewDialog)
#include "tst_printpreviewdialog.moc"
