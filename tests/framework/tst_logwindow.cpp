/*
 * Follows log messages from a LogClient, which can also be used as a ProgressHandler, to the
 * LogWindowImpl it is connected to. The window keeps levelled messages as entries, writes lines to
 * its text view and rebuilds that view from the entries when the filter changes. A window made
 * with a delay stays hidden after logStart until its timer runs out, and deleting the client marks
 * the operation as done. Either side may be destroyed first, and a client can move from one window
 * to another.
 */
#include <QAbstractButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "framework/log/LogClient.h"
#include "framework/log/LogWindowImpl.h"
#include "tests/support/TestRegistry.h"

using namespace Orvan::UIUtil;
using Orvan::Util::ProgressHandler;

class tst_LogWindow : public QObject
{
    Q_OBJECT
private slots:
    void clientIsAProgressHandler();
    void entryLine_data();
    void entryLine();
    void quickOperationNeverShows();
    void slowOperationShowsFilteredLog();
    void unnamedSenderLine();
    void ignoredAndShowLevels();
    void filterRebuildsView();
    void clearEmptiesLog();
    void progressAndTitle();
    void cancelReachesClient();
    void switchingWindows();

private:
    static QStringList viewLines(const LogWindowImpl &window);
};

QStringList tst_LogWindow::viewLines(const LogWindowImpl &window)
{
    // Splitting an empty text would give a list with one empty string, so an empty view would
    // count as one line.
    const QString text = window.logTextEdit->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void tst_LogWindow::clientIsAProgressHandler()
{
    LogClient client;
    ProgressHandler *handler = &client;
    // The cast answers the address of the ProgressHandler part, which may differ from that of the
    // client itself. The name is compared as text, so it must be spelled exactly as the interface
    // declares it.
    QCOMPARE(client.qt_metacast("Util::ProgressHandler"), static_cast<void *>(handler));

    // logMessage is overloaded, with and without a level, and each form gets its own spy.
    QSignalSpy levelled(&client, qOverload<int, const QString &>(&LogClient::logMessage));
    QSignalSpy plain(&client, qOverload<const QString &>(&LogClient::logMessage));
    QSignalSpy start(&client, &LogClient::logStart);
    handler->logStart();
    handler->logMessage(4, QStringLiteral("careful"));
    handler->logMessage(QStringLiteral("stage"));
    client.log(5, QStringLiteral("bad"));
    QCOMPARE(start.count(), 1);
    // One call came through the handler and one from log(), which sends the same signal.
    QCOMPARE(levelled.count(), 2);
    QCOMPARE(levelled.at(1), (QVariantList{5, QStringLiteral("bad")}));
    QCOMPARE(plain.count(), 1);

    QVERIFY(!handler->isCancelled());
    client.cancelClicked();
    QVERIFY(handler->isCancelled());
}

void tst_LogWindow::entryLine_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");

    // 45 milliseconds are padded to three digits, ".045".
    const QString head = QStringLiteral("Importer 10:20:30.045: ");
    // Level 1 gets no label, and neither does the unknown level 9 below. Colour begins with level
    // 4.
    QTest::newRow("debug") << 1 << "text" << QString(head + QStringLiteral("text"));
    QTest::newRow("detail") << 2 << "text" << QString(head + QStringLiteral("Detail: text"));
    QTest::newRow("info") << 3 << "text" << QString(head + QStringLiteral("Info: text"));
    QTest::newRow("warning") << 4 << "text"
                             << QString(QStringLiteral("<span style=\"color:#800080;\">") + head
                                        + QStringLiteral("Warning: text</span>"));
    QTest::newRow("error") << 5 << "text"
                           << QString(QStringLiteral("<span style=\"color:#FFA500;\">") + head
                                      + QStringLiteral("Error: text</span>"));
    QTest::newRow("fatal") << 6 << "text"
                           << QString(QStringLiteral("<span style=\"color:#FF0000;\">") + head
                                      + QStringLiteral("Fatal Error: text</span>"));
    QTest::newRow("other level") << 9 << "text" << QString(head + QStringLiteral("text"));
    // Lines are HTML, so the message text is escaped; otherwise "<b>" would turn into formatting
    // instead of being shown.
    QTest::newRow("markup shown as text") << 3 << "<b>a</b> & \"b\""
                                          << QString(head + QStringLiteral("Info: &lt;b&gt;a&lt;/b&gt; &amp; &quot;b&quot;"));
}

void tst_LogWindow::entryLine()
{
    QFETCH(int, level);
    QFETCH(QString, text);
    QFETCH(QString, line);

    LogEntry entry;
    entry.source = QStringLiteral("Importer");
    // A fixed time makes the whole line predictable, unlike in unnamedSenderLine, where the clock
    // is read.
    entry.time = QDateTime(QDate(2024, 1, 2), QTime(10, 20, 30, 45));
    entry.level = level;
    entry.text = text;
    QCOMPARE(LogWindowImpl::entryLine(entry), line);
}

void tst_LogWindow::quickOperationNeverShows()
{
    LogWindowImpl window(QStringLiteral("Export"), nullptr, 200);
    // On the heap, so that the test can end the operation by deleting the client while the window
    // lives on.
    auto *client = new LogClient;
    client->setLogWindow(&window);
    client->logStart();
    auto *timer = window.findChild<QTimer *>();
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    // The 200 given to the constructor leads to an interval of 2000 milliseconds.
    QCOMPARE(timer->interval(), 2000);

    client->log(3, QStringLiteral("Saving"));
    // This must also stop the timer, or the window would still appear after the work is over. The
    // entry stays in the window.
    delete client;
    QVERIFY(!timer->isActive());
    QVERIFY(window.isDone());
    QVERIFY(!window.isVisible());
    QCOMPARE(window.entries().size(), 1);
}

void tst_LogWindow::slowOperationShowsFilteredLog()
{
    LogWindowImpl window(QStringLiteral("Export"), nullptr, 200);
    LogClient client;
    client.setLogWindow(&window);
    client.logStart();
    client.log(1, QStringLiteral("debug"));
    client.log(3, QStringLiteral("info"));
    client.log(6, QStringLiteral("fatal"));
    QVERIFY(!window.isVisible());

    // Waits up to 5000 milliseconds, well above the timer's 2000.
    QTRY_VERIFY_WITH_TIMEOUT(window.isVisible(), 5000);
    QVERIFY(window.logDetailGB->isVisible());
    const QStringList lines = viewLines(window);
    // The filter starts at level 3, so of the levels 1, 3 and 6 the first is left out.
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(0).endsWith(QLatin1String(": Info: info")));
    QVERIFY(lines.at(1).endsWith(QLatin1String(": Fatal Error: fatal")));
}

void tst_LogWindow::unnamedSenderLine()
{
    LogWindowImpl window(QStringLiteral("Import"), nullptr, -1);
    // With -1 there is no timer to show the window, so the test calls show() itself.
    QVERIFY(!window.findChild<QTimer *>());
    window.show();
    LogClient client;
    client.setLogWindow(&window);
    client.log(3, QStringLiteral("text"));
    // The sender's name is read for each message: the line before this stays "Unknown", the next
    // one carries the new name.
    client.setObjectName(QStringLiteral("WordExporter"));
    client.log(5, QStringLiteral("failed"));

    const QStringList lines = viewLines(window);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(QRegularExpression(QStringLiteral("^Unknown \\d\\d:\\d\\d:\\d\\d\\.\\d{3}: Info: text$")).match(lines.at(0)).hasMatch(),
             qPrintable(lines.at(0)));
    QVERIFY(lines.at(1).startsWith(QLatin1String("WordExporter ")));

    // The default colour for Info, orange for Error.
    const QTextBlock info = window.logTextEdit->document()->firstBlock();
    // Info must set no colour at all, so that the view's own text colour applies.
    QVERIFY(!info.begin().fragment().charFormat().hasProperty(QTextFormat::ForegroundBrush));
    QCOMPARE(info.next().begin().fragment().charFormat().foreground().color(), QColor(QStringLiteral("#FFA500")));
}

void tst_LogWindow::ignoredAndShowLevels()
{
    LogWindowImpl window(QStringLiteral("Import"), nullptr, 200);
    LogClient client;
    client.setLogWindow(&window);
    // 0 and 7 are outside the recorded levels 1 to 6 and leave no entry.
    client.log(0, QStringLiteral("zero"));
    client.log(7, QStringLiteral("seven"));
    QVERIFY(window.entries().isEmpty());

    // Level 8 is a command rather than a message: it shows the window at once, without logStart or
    // a timer, and its text is dropped.
    client.log(8, QStringLiteral("show"));
    QVERIFY(window.isVisible());
    QVERIFY(window.entries().isEmpty());
    QVERIFY(window.logTextEdit->toPlainText().isEmpty());
}

void tst_LogWindow::filterRebuildsView()
{
    LogWindowImpl window(QStringLiteral("Import"), nullptr, 200);
    LogClient client;
    client.setLogWindow(&window);
    client.log(3, QStringLiteral("info"));
    window.show();
    QCOMPARE(window.logDetailCB->currentData().toInt(), 3);

    // While visible every entry is shown at once, whatever the filter.
    client.log(1, QStringLiteral("debug"));
    // A message without a level appears as it is, with no sender, time or label before it.
    client.logMessage(QStringLiteral("stage"));
    QCOMPARE(viewLines(window).size(), 3);
    QCOMPARE(viewLines(window).last(), QStringLiteral("stage"));

    // Of the three lines two come back: "stage" was written to the view only and is no entry, so a
    // rebuild loses it.
    window.logDetailCB->setCurrentIndex(0);
    QCOMPARE(viewLines(window).size(), 2);
    // Index 2 leaves out the debug entry of level 1 and keeps the info entry of level 3.
    window.logDetailCB->setCurrentIndex(2);
    QCOMPARE(viewLines(window).size(), 1);
    QVERIFY(viewLines(window).first().endsWith(QLatin1String("Info: info")));
}

void tst_LogWindow::clearEmptiesLog()
{
    LogWindowImpl window(QStringLiteral("Import"), nullptr, 200);
    LogClient client;
    client.setLogWindow(&window);
    window.show();
    client.log(4, QStringLiteral("one"));
    QTest::mouseClick(window.clearPB, Qt::LeftButton);
    // Both must be emptied: entries left behind would come back with the next change of filter.
    QVERIFY(window.entries().isEmpty());
    QVERIFY(window.logTextEdit->toPlainText().isEmpty());

    client.log(4, QStringLiteral("two"));
    QCOMPARE(window.entries().size(), 1);
    QCOMPARE(viewLines(window).size(), 1);
}

void tst_LogWindow::progressAndTitle()
{
    LogWindowImpl window(QStringLiteral("Import"), nullptr, 200);
    LogClient client;
    client.setLogWindow(&window);
    // A child widget counts as visible only while its window is shown, so without this the checks
    // for hidden parts would pass for the wrong reason.
    window.show();
    QVERIFY(!window.logProgressBar->isVisible());
    QVERIFY(!window.logTextLabel->isVisible());

    client.logStepTitle(QStringLiteral("Microsoft DOCX File Exporter"));
    QVERIFY(window.logTextLabel->isVisible());
    QCOMPARE(window.logTextLabel->text(), QStringLiteral("Microsoft DOCX File Exporter"));

    client.logTotalSteps(10);
    QVERIFY(window.logProgressBar->isVisible());
    QCOMPARE(window.logProgressBar->maximum(), 10);
    client.logIncProgress();
    QCOMPARE(window.logProgressBar->value(), 1);
    // Sets the value outright, and the next step counts on from there: 7 + 1 = 8.
    client.logProgress(7);
    client.logIncProgress();
    QCOMPARE(window.logProgressBar->value(), 8);
    client.logHideProgress();
    QVERIFY(!window.logProgressBar->isVisible());

    // The label text is not routed to the window.
    client.logSetLabelText(QStringLiteral("label"));
    QCOMPARE(window.logTextLabel->text(), QStringLiteral("Microsoft DOCX File Exporter"));
}

void tst_LogWindow::cancelReachesClient()
{
    LogWindowImpl window(QStringLiteral("Import"), nullptr, 200);
    LogClient client;
    client.setLogWindow(&window);
    window.show();
    // The button box stays hidden until the client allows cancelling.
    QVERIFY(!window.buttonBox->isVisible());

    client.logAllowCancel(true);
    QVERIFY(window.buttonBox->isVisible());
    QAbstractButton *cancel = window.buttonBox->button(QDialogButtonBox::Cancel);
    QVERIFY(cancel);
    QSignalSpy cancelled(&window, &LogWindowImpl::cancelClicked);
    // One click has three effects: the window's signal, the client's flag, which the running work
    // can poll through isCancelled(), and a line in the view.
    cancel->click();
    QCOMPARE(cancelled.count(), 1);
    QVERIFY(client.isCancelled());
    QCOMPARE(viewLines(window).last(), QStringLiteral("Cancelling..."));

    client.logAllowCancel(false);
    QVERIFY(!window.buttonBox->isVisible());
    window.onButtonBoxButtonClicked(window.buttonBox->button(QDialogButtonBox::Close));
    QVERIFY(!window.isVisible());
    // QDialogButtonBox::button() answers null for a button the box doesn't hold, so the slot has
    // to bear null.
    window.onButtonBoxButtonClicked(nullptr);
}

void tst_LogWindow::switchingWindows()
{
    LogWindowImpl first(QStringLiteral("A"), nullptr, 200);
    LogWindowImpl second(QStringLiteral("B"), nullptr, 200);
    auto *client = new LogClient;
    client->setLogWindow(&first);
    // The second call must cut the tie to the first window, or "x" would be logged in both.
    client->setLogWindow(&second);
    QCOMPARE(client->logWindow(), &second);
    client->log(3, QStringLiteral("x"));
    QVERIFY(first.entries().isEmpty());
    QCOMPARE(second.entries().size(), 1);

    client->setLogWindow(nullptr);
    client->log(3, QStringLiteral("y"));
    QCOMPARE(second.entries().size(), 1);

    // A window that goes away first leaves the client safely unconnected.
    {
        // The inner scope destroys this window while the client is still connected to it.
        LogWindowImpl shortLived(QStringLiteral("C"), nullptr, 200);
        client->setLogWindow(&shortLived);
    }
    QVERIFY(!client->logWindow());
    client->setLogWindow(&first);

    // Shown, so that the last check can tell whether deleting the client touches a window it has
    // left.
    second.show();
    delete client;
    // Only the window connected at the time is finished; the one left earlier is neither done nor
    // hidden.
    QVERIFY(first.isDone());
    QVERIFY(!second.isDone());
    QVERIFY(second.isVisible());
}

TW_TEST_MAIN(tst_LogWindow)
#include "tst_logwindow.moc"
