/*
 * Checks a document window from the outside: its title and modified mark, its message log,
 * closing, the arrangement of its two views and its stored geometry. The window tests each build
 * their own fixture and open a window from it, so none depends on what another left behind.
 * Closing is tried against small clients that can refuse and that count how often they are asked
 * and told. The map and text views are panes of one splitter, so the layout tests read back its
 * orientation, order and sizes. Geometry is tested on a plain main window through free functions.
 */
#include "app/docwindow/DocWindow.h"
#include "app/docwindow/DocWindowClient.h"
#include "app/docwindow/DocWindowSplitter.h"
#include "app/startup/ProductIdentity.h"
#include "framework/docs/Doc.h"
#include "framework/log/LogWindowImpl.h"
#include "framework/views/DocViewFrame.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QSignalSpy>
#include <QTest>

using Orvan::DocWindowMan::DocWindow;
using TestSupport::DocWindowFixture;

namespace {

// Stands in for a part of the program that has a say in closing. It agrees unless a test sets
// allow to false, and its two counters tell being asked apart from being told.
class DocWindowTestClient : public Orvan::DocWindowMan::DocWindowClient
{
public:
    bool canCloseWindow(DocWindow *) override
    {
        // Counted before the answer is given, so a refusal counts as asked too.
        ++asked;
        return allow;
    }
    void windowClosing(DocWindow *) override { ++closing; }

    bool allow = true;
    int asked = 0;
    int closing = 0;
};

} // namespace

class tst_DocWindow : public QObject
{
    Q_OBJECT
private slots:
    void titleShowsTheFileName_data();
    void titleShowsTheFileName();
    void dirtyMarkFollowsAtOnce();
    void messagesShowWhatIsMeantForAPerson_data();
    void messagesShowWhatIsMeantForAPerson();
    void refusingClientKeepsTheWindow();
    void forcedCloseAsksNobody();
    void windowHasBothViews();
    void sharesAreTruncatedPartsOfTheSplitter();
    void maximisedMapHasTheFocus();
    void splitterLayoutArrangesTheViews();
    void swipeOutsideItsLayoutChangesNothing();
    void smallestWindow();
    void restoringGeometry_data();
    void restoringGeometry();
};

void tst_DocWindow::titleShowsTheFileName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("shown");

    const QString forty = QStringLiteral("/home/user/documents/plans/ab/plan1.twvd");
    QTest::newRow("40 characters") << forty << forty;
    // 41 characters ending in a 10-character name: 26 folder characters, ".../", the name.
    QTest::newRow("41 characters") << QStringLiteral("/home/user/documents/plans/abc/plan1.twvd")
                                   << QStringLiteral("/home/user/documents/plans.../plan1.twvd");
    const QString longName = QStringLiteral("a-very-long-file-name-for-a-plan-of-work.twvd");
    // The name alone has 45 characters, more than the 40 a title has room for. It is shown whole
    // rather than cut.
    QTest::newRow("name alone too long") << QStringLiteral("/d/") + longName << longName;
    // Names of 36 to 40 characters leave no room for the folder: the name once, alone.
    const QString name38 = QStringLiteral("quarterly-planning-meeting-notes1.twvd");
    // The name has 38 characters; with the 4 of ".../" that makes 42, so folder and mark are both
    // left out.
    QTest::newRow("name leaves no room for the folder")
        << QStringLiteral("/home/user/documents/") + name38 << name38;
    const QString name36 = QStringLiteral("quarterly-planning-meeting-note.twvd");
    // 36 characters and the 4 of the mark make exactly 40, which leaves 0 for the folder. A mark
    // with nothing before it is not shown.
    QTest::newRow("name fills the room exactly") << QStringLiteral("/home/user/") + name36 << name36;
    // One folder character fits before the mark.
    const QString name35 = QStringLiteral("quarterly-planning-meeting-not.twvd");
    // 40 - 35 - 4 leaves 1 character, the leading slash, so the title reads "/", ".../" and the
    // name.
    QTest::newRow("room for one folder character")
        << QStringLiteral("/home/user/") + name35 << QStringLiteral("/.../") + name35;
}

void tst_DocWindow::titleShowsTheFileName()
{
    QFETCH(QString, fileName);
    QFETCH(QString, shown);

    DocWindowFixture fixture;
    DocWindow *window = fixture.openWindow();
    // The name is set on an open window and the title is read at once, so the window must follow
    // the document without waiting for events.
    window->document()->setFileName(fileName);
    // "[*]" is Qt's place for the modified mark. windowTitle() returns it as written, so the
    // expected text contains it too.
    QCOMPARE(window->windowTitle(),
             QStringLiteral("%1[*] - %2").arg(shown, Orvan::OrvanApp::runningProductDisplayName()));
}

void tst_DocWindow::dirtyMarkFollowsAtOnce()
{
    DocWindowFixture fixture;
    DocWindow *window = fixture.openWindow();
    // The document has no file name yet, so the title comes from its caption. Only the beginning
    // of the caption is fixed.
    const QString caption = window->document()->caption();
    QVERIFY(caption.startsWith(QLatin1String("Document")));
    // The title ends with the program's name, dirty or not, so that the window system adds it
    // no second time.
    const QString title = QStringLiteral("%1[*] - %2").arg(caption, Orvan::OrvanApp::runningProductDisplayName());
    QCOMPARE(window->windowTitle(), title);
    QVERIFY(!window->isWindowModified());
    window->document()->setDirty();
    // The text stays the same when the document becomes dirty; only the window's modified flag
    // changes, and Qt draws the mark from that.
    QCOMPARE(window->windowTitle(), title);
    QVERIFY(window->isWindowModified());
    window->document()->setClean();
    QVERIFY(!window->isWindowModified());
}

void tst_DocWindow::messagesShowWhatIsMeantForAPerson_data()
{
    QTest::addColumn<bool>("ribbon");
    QTest::addColumn<QString>("ownStep");

    QTest::newRow("ribbon") << true << QStringLiteral("Setting up DockWidget Manager...");
    // The classic menu bar is built by a step of its own, logged only in this kind of window.
    QTest::newRow("menu bar") << false << QStringLiteral("Setting up menus...");
}

void tst_DocWindow::messagesShowWhatIsMeantForAPerson()
{
    QFETCH(bool, ribbon);
    QFETCH(QString, ownStep);

    DocWindowFixture fixture;
    // The choice has to be made before the window is opened, as it decides which set-up steps run
    // and are logged.
    fixture.setShowRibbon(ribbon);
    DocWindow *window = fixture.openWindow();
    window->show();
    QPushButton *messages = nullptr;
    for (QPushButton *button : window->statusBar()->findChildren<QPushButton *>()) {
        if (button->text() == QLatin1String("Messages"))
            messages = button;
    }
    QVERIFY2(messages, "the status bar has the Messages button");
    QTest::mouseClick(messages, Qt::LeftButton);
    Orvan::UIUtil::LogWindowImpl *log = nullptr;
    // The log is a top-level window, so it is searched for among all of the application's, again
    // on each retry. The cast on the last return gives both returns one type, without which the
    // lambda's return type could not be deduced.
    QTRY_VERIFY((log = [] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *shown = qobject_cast<Orvan::UIUtil::LogWindowImpl *>(widget); shown && shown->isVisible())
                return shown;
        }
        return static_cast<Orvan::UIUtil::LogWindowImpl *>(nullptr);
    }()));
    // The window's start-up steps are for developers: kept, but shown only with the details.
    const QString shown = log->logTextEdit->toPlainText();
    QVERIFY2(!shown.contains(QLatin1String("Setting up")) && !shown.contains(QLatin1String("Starting ")),
             qPrintable(shown));
    // The log text is read straight after this, so the change of level has to refill it before
    // setCurrentIndex() returns.
    log->logDetailCB->setCurrentIndex(log->logDetailCB->findText(QStringLiteral("Detail")));
    const QString detailed = log->logTextEdit->toPlainText();
    QVERIFY2(detailed.contains(QLatin1String("Setting up DockWidget Manager...")), qPrintable(detailed));
    // For the ribbon row this is the same text as above; it is the menu bar row that adds
    // something here.
    QVERIFY2(detailed.contains(ownStep), qPrintable(detailed));
    // The next row looks for any visible log window, so one left open could be taken for its own.
    log->close();
}

void tst_DocWindow::refusingClientKeepsTheWindow()
{
    DocWindowFixture fixture;
    // A QPointer becomes null when the window is deleted, which is how the test tells a kept
    // window from a destroyed one.
    QPointer<DocWindow> window = fixture.openWindow();
    DocWindowTestClient first;
    DocWindowTestClient refusing;
    DocWindowTestClient last;
    refusing.allow = false;
    // Registration order is the order of asking, so the refusing client is placed between two that
    // agree.
    first.registerWithDocWindow(window);
    refusing.registerWithDocWindow(window);
    last.registerWithDocWindow(window);
    QSignalSpy closing(window.data(), &DocWindow::goingToClose);

    QVERIFY(!window->close());
    // Carries out any deletion already scheduled. Without it, a window merely waiting to be
    // deleted would pass the next check.
    TestSupport::flushDeletions();
    QVERIFY(window);
    QCOMPARE(closing.count(), 0);
    QCOMPARE(first.asked, 1);
    QCOMPARE(refusing.asked, 1);
    // The clients after a refusing one are not asked.
    QCOMPARE(last.asked, 0);
    // Even a client that agreed is not told of a closing that another one refused.
    QCOMPARE(first.closing, 0);

    refusing.allow = true;
    QVERIFY(window->close());
    QCOMPARE(closing.count(), 1);
    // Asking starts afresh on the second attempt, and this time it reaches the last client.
    QCOMPARE(last.asked, 1);
    QCOMPARE(first.closing, 1);
    // The window is deleted later, not inside close(), so the pointer becomes null only after
    // this.
    TestSupport::flushDeletions();
    QVERIFY(!window);
}

void tst_DocWindow::forcedCloseAsksNobody()
{
    DocWindowFixture fixture;
    QPointer<DocWindow> window = fixture.openWindow();
    // A dirty document and a refusing client are both in place, to show that neither holds back a
    // forced close.
    window->document()->setDirty();
    DocWindowTestClient refusing;
    refusing.allow = false;
    refusing.registerWithDocWindow(window);
    QSignalSpy closing(window.data(), &DocWindow::goingToClose);
    window->forceClose();
    QCOMPARE(refusing.asked, 0);
    // The signal is still sent once, so listeners hear of a forced close as they do of a normal
    // one.
    QCOMPARE(closing.count(), 1);
    TestSupport::flushDeletions();
    QVERIFY(!window);
}

void tst_DocWindow::windowHasBothViews()
{
    DocWindowFixture fixture;
    DocWindow *window = fixture.openWindow();
    QVERIFY(window->mindmapViewFrame());
    QVERIFY(window->textViewFrame());
    QCOMPARE(window->mindmapViewFrame()->objectName(), QStringLiteral("mmview"));
    QCOMPARE(window->textViewFrame()->objectName(), QStringLiteral("tview"));
    QCOMPARE(window->mindmapViewIndex(), 0);
    QCOMPARE(window->textViewIndex(), 1);
    QCOMPARE(window->centralWidget(), window->splitter());
    QCOMPARE(window->splitter()->orientation(), Qt::Horizontal);
    // A new window shows its map alone.
    QVERIFY(window->isOneViewFullSize());
}

void tst_DocWindow::sharesAreTruncatedPartsOfTheSplitter()
{
    DocWindowFixture fixture;
    DocWindow *window = fixture.openWindow();
    // The views share 800 pixels: the window less the splitter's margins and handle.
    window->resize(810, 600);
    QTRY_COMPARE(window->splitter()->width(), 810);
    // Starts from other sizes than those expected below, so that the change can only come from
    // setViewShares().
    window->splitter()->setSizes({500, 300});
    QCOMPARE(window->splitter()->sizes(), (QList<int>{500, 300}));
    QSignalSpy moved(window, &DocWindow::splitterMoved);
    // The text share comes first in the call, but the map is the first pane: 0.25 of 800 is 200
    // for the text, listed second, and 600 for the map.
    window->setViewShares(0.25, 0.75);
    QCOMPARE(window->splitter()->sizes(), (QList<int>{600, 200}));
    QCOMPARE(moved.count(), 1);
    double text = 0;
    double map = 0;
    // Reads the shares back from the panes, 200/800 and 600/800, in the same order, text first.
    window->viewShares(&text, &map);
    QCOMPARE(text, 0.25);
    QCOMPARE(map, 0.75);
}

void tst_DocWindow::maximisedMapHasTheFocus()
{
    DocWindowFixture fixture;
    DocWindow *window = fixture.openWindow();
    // Begins with both views in sight, since a new window already shows its map alone and
    // maximising would prove nothing.
    window->splitEvenly();
    QVERIFY(window->isTextViewVisible());
    QVERIFY(window->isSplitLayoutShown(DocWindow::MapText));
    window->maximiseMindmapView();
    QVERIFY(window->isOneViewFullSize());
    QVERIFY(!window->isTextViewVisible());
    // The view that fills the window also becomes the active one; the same holds for the text view
    // below.
    QCOMPARE(window->activeViewFrame(), window->mindmapViewFrame());
    QVERIFY(!window->isSplitLayoutShown(DocWindow::MapText));
    window->maximiseTextView();
    QVERIFY(window->isTextViewFullSize());
    QCOMPARE(window->activeViewFrame(), window->textViewFrame());
}

void tst_DocWindow::splitterLayoutArrangesTheViews()
{
    DocWindowFixture fixture;
    DocWindow *window = fixture.openWindow();
    window->setSplitterLayout(DocWindow::TextOverMap);
    QCOMPARE(window->splitter()->orientation(), Qt::Vertical);
    // The frames really change places in the splitter, and the view indexes follow them.
    QCOMPARE(window->splitter()->indexOf(window->textViewFrame()), 0);
    QCOMPARE(window->textViewIndex(), 0);
    QCOMPARE(window->mindmapViewIndex(), 1);
    const QList<int> sizes = window->splitter()->sizes();
    // An odd number of pixels cannot be halved: 593 would become 297 and 296.
    QVERIFY(qAbs(sizes.at(0) - sizes.at(1)) <= 1);
    QVERIFY(window->isSplitLayoutShown(DocWindow::TextOverMap));

    // Only the shares follow a layout that leaves the arrangement alone.
    window->maximiseMindmapView();
    // MapOnly brings no orientation or order of its own, so the stacked splitter keeps the text on
    // top. The text view counts as visible afterwards, although the map was maximised just before.
    window->setSplitterLayout(DocWindow::MapOnly);
    QCOMPARE(window->splitter()->orientation(), Qt::Vertical);
    QCOMPARE(window->textViewIndex(), 0);
    QVERIFY(window->isTextViewVisible());

    window->setSplitterLayout(DocWindow::MapText);
    QCOMPARE(window->splitter()->orientation(), Qt::Horizontal);
    QCOMPARE(window->splitter()->indexOf(window->mindmapViewFrame()), 0);
}

void tst_DocWindow::swipeOutsideItsLayoutChangesNothing()
{
    DocWindowFixture fixture;
    DocWindow *window = fixture.openWindow();
    window->setSplitterLayout(DocWindow::MapOverText);
    const QList<int> even = window->splitter()->sizes();
    // The views are stacked here, so sideways swipes have nothing to act on, while the upward
    // swipe below gives one view all the room. Side by side, a sideways swipe takes effect.
    window->handleSwipeLeft();
    window->handleSwipeRight();
    QCOMPARE(window->splitter()->sizes(), even);
    window->handleSwipeUp();
    QVERIFY(window->isOneViewFullSize());
    window->setSplitterLayout(DocWindow::MapText);
    window->handleSwipeRight();
    QVERIFY(window->isTextViewFullSize());
}

void tst_DocWindow::smallestWindow()
{
    DocWindowFixture fixture;
    DocWindow *window = fixture.openWindow();
    QCOMPARE(window->minimumSizeHint(), QSize(400, 400));
    window->showMaximized();
    // The result is smaller than the method's name says: 1008 by 730. A maximised window has to
    // leave that state first, or it would not take the size.
    window->resizeTo1024x768();
    QVERIFY(!window->isMaximized());
    QCOMPARE(window->size(), QSize(1008, 730));
}

void tst_DocWindow::restoringGeometry_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("maximised");
    QTest::addColumn<QSize>("expectedSize");
    QTest::addColumn<QPoint>("expectedPos");

    QTest::newRow("size and place") << "640,480" << "false" << QSize(640, 480) << QPoint(30, 40);
    // Upper case must be understood as well. Size and place in this row are not compared, because
    // the test skips them for a maximised window.
    QTest::newRow("maximised ignores the place") << "640,480" << "TRUE" << QSize(640, 480) << QPoint(0, 0);
    // 500 by 300 is the size the test gives the window beforehand, so an empty value leaves it
    // untouched.
    QTest::newRow("empty size kept") << "" << "false" << QSize(500, 300) << QPoint(30, 40);
    // A value that is not two numbers counts as 0 by 0; it does not leave the size alone as an
    // empty one does.
    QTest::newRow("size of three parts") << "1,2,3" << "false" << QSize(0, 0) << QPoint(30, 40);
}

void tst_DocWindow::restoringGeometry()
{
    QFETCH(QString, size);
    QFETCH(QString, maximised);
    QFETCH(QSize, expectedSize);
    QFETCH(QPoint, expectedPos);

    QMainWindow window;
    window.resize(500, 300);
    window.move(0, 0);
    QMap<QString, QString> geometry;
    geometry.insert(QStringLiteral("size"), size);
    geometry.insert(QStringLiteral("ismaximized"), maximised);
    geometry.insert(QStringLiteral("pos"), QStringLiteral("30,40"));
    Orvan::DocWindowMan::restoreMainWindowGeometry(&window, geometry, true);
    QCOMPARE(window.isMaximized(), maximised == QLatin1String("TRUE"));
    if (!window.isMaximized()) {
        // Qt never makes a window smaller than its minimum, so the expected size is raised to it.
        QCOMPARE(window.size(), expectedSize.expandedTo(window.minimumSize()));
        QCOMPARE(window.pos(), expectedPos);
    }
    const QMap<QString, QString> stored = Orvan::DocWindowMan::mainWindowGeometry(&window);
    // QMap returns its keys sorted, so the order is fixed. Two of them, "isminimized" and
    // "statusbarvisible", were not in the restored map, which shows that restoring works without
    // them.
    QCOMPARE(stored.keys(), (QStringList{"ismaximized", "isminimized", "pos", "size", "statusbarvisible"}));
}

TW_TEST_MAIN(tst_DocWindow)
#include "tst_docwindow.moc"
