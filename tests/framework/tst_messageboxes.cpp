/*
 * Exercises the application's message boxes: the non-blocking ones that run a slot when a button
 * is pressed, the modal ones that return the pressed button, the password prompt and the long
 * message dialog. Non-blocking boxes are opened through MsgBox, mostly found again with lastBox(),
 * and observed through a Recorder that logs the slots they call. A call that blocks needs its
 * answer arranged beforehand, so a timer, a PromptScript or a DialogAnswerer is set up first and
 * acts from inside the nested event loop. Boxes, override cursors and the splash screen are
 * application-wide state, which cleanup() clears so that no test sees leftovers.
 */
#include "core/Exception.h"
#include "framework/app/SplashScreen.h"
#include "framework/dialogs/LongMessageDialogImpl.h"
#include "framework/dialogs/MessageBox.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/dialogs/PasswordDialog.h"
#include "framework/dialogs/PasswordHash.h"
#include "richtext/UrlOpening.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QInputDialog>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QTest>

using namespace Orvan::UIUtil;

namespace {

// Receives button actions and notes what ran, in order.
class Recorder : public QObject
{
    Q_OBJECT
public:
    QStringList log;
    // A QPointer, because a box deletes itself after it is answered. While it is null, note() only
    // logs.
    QPointer<MessageBox> box;
    // Starts true and is only ever and-ed, so a single enabled button seen during an action turns
    // it false for good. It also stays true when no action ran or box was not set, so check it
    // together with the log.
    bool buttonsWereDisabled = true;
    QString textDuringAction;

public slots:
    void first() { note(QStringLiteral("first")); }
    void second() { note(QStringLiteral("second")); }
    void yes() { note(QStringLiteral("yes")); }
    void no() { note(QStringLiteral("no")); }
    void withData(const QVariant &data) { note(QStringLiteral("data:") + data.toString()); }

private:
    // Runs inside the box's click or close handling, so it sees the box as it is while an action
    // is running, not as it is afterwards.
    void note(const QString &entry)
    {
        log << entry;
        if (box) {
            textDuringAction = box->text();
            const auto buttons = box->buttons();
            for (QAbstractButton *button : buttons)
                buttonsWereDisabled = buttonsWereDisabled && !button->isEnabled();
        }
    }
};

// Answers the password prompt and the boxes behind it, one scripted step per modal widget:
// a text is typed into an input dialog, a standard button is pressed in a message box.
class PromptScript : public QObject
{
public:
    explicit PromptScript(const QList<QVariant> &steps)
        : m_steps(steps)
    {
        connect(&m_timer, &QTimer::timeout, this, &PromptScript::poll);
        // The timer keeps firing inside the nested loop of a modal dialog, which is what lets this
        // object answer a call that blocks the test itself.
        m_timer.start(10);
    }
    int prompts = 0;
    int remaining() const { return m_steps.size(); }

private:
    void poll()
    {
        // Between two dialogs no modal widget is active; the step is then kept for a later tick.
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || m_steps.isEmpty())
            return;
        // The step is taken off before the widget is answered, so each tick uses up one step and
        // the next dialog gets the next one.
        const QVariant step = m_steps.takeFirst();
        if (auto *input = qobject_cast<QInputDialog *>(modal)) {
            ++prompts;
            QCOMPARE(input->textEchoMode(), QLineEdit::Password);
            input->setTextValue(step.toString());
            // A null step means Cancel. An empty but valid text would be accepted as an entry
            // instead.
            if (step.isNull())
                input->reject();
            else
                input->accept();
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            // The step has to name a button the box really shows, since button() returns null for
            // one it lacks.
            box->button(QMessageBox::StandardButton(step.toInt()))->click();
        }
    }
    QList<QVariant> m_steps;
    QTimer m_timer;
};

// Closes, without pressing a button, the modal widget that is active 50 ms from now. Call it
// before the blocking call; it tries once and does nothing if no modal widget is up by then.
void closeNextModal()
{
    QTimer::singleShot(50, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
}

} // namespace

// Qt Test runs each private slot as a test, feeds it the rows of the slot of the same name ending
// in _data, and calls cleanup() after every test function and every row.
class tst_MessageBoxes : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void lineFeedsBecomeBreaks_data();
    void lineFeedsBecomeBreaks();
    void noRecordsGiveOneDefaultOk();
    void sharedButtonRunsEveryActionInOrder();
    void actionReceivesItsData();
    void titleBarCloseRunsTheDefaultAction();
    void recordWithoutActionOnlyCloses();
    void boxesClearSplashAndCursor();

    void modalQuestionReturnsTheButton_data();
    void modalQuestionReturnsTheButton();
    void modalQuestionKeepsTheAnswerOfABoxGoneBeforeItsLoopEnds();
    void fatalErrorShowsTheMessage();

    void passwordPrompt_data();
    void passwordPrompt();
    void passwordHash();

    void longMessageButtons();
    void longMessageCloseAndEscape();
    void longMessageHidesEmptyParts();
    void longMessageBrokenLinkKeepsText();

private:
    static MessageBox *lastBox();
};

void tst_MessageBoxes::cleanup()
{
    const auto boxes = QApplication::topLevelWidgets();
    for (QWidget *widget : boxes) {
        if (qobject_cast<QMessageBox *>(widget))
            delete widget;
    }
    // Override cursors form a stack and each restore removes one entry, so this repeats until none
    // is left.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    SplashScreen::closeInstance();
    // Objects released with deleteLater() would otherwise live on until an event loop gets to
    // them, possibly in the middle of the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Returns the last MessageBox in the list of top-level widgets, or null if there is none. That
// list promises no order of creation, so the result is definite only while a single box exists,
// which cleanup() arranges between tests.
MessageBox *tst_MessageBoxes::lastBox()
{
    MessageBox *found = nullptr;
    const auto widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        if (auto *box = qobject_cast<MessageBox *>(widget))
            found = box;
    }
    return found;
}

void tst_MessageBoxes::lineFeedsBecomeBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("line feed") << QStringLiteral("first\nsecond") << QStringLiteral("first<br>second");
    // Without a line feed the text has to come through untouched: the "<" is neither escaped nor
    // dropped.
    QTest::newRow("no line feed") << QStringLiteral("a < b") << QStringLiteral("a < b");
}

void tst_MessageBoxes::lineFeedsBecomeBreaks()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    // The same text goes in as main text and as details, so one row checks that both are converted
    // alike.
    MessageBox *box = MsgBox::showQuestionWithDetails(nullptr, QStringLiteral("T"), text, text);
    QCOMPARE(box->text(), shown);
    QCOMPARE(box->informativeText(), shown);
    // The call has already returned while the box is still showing, so it does not block.
    QVERIFY(box->isVisible());
}

void tst_MessageBoxes::noRecordsGiveOneDefaultOk()
{
    MsgBox::showWarning(nullptr, QStringLiteral("T"), QStringLiteral("text"));
    MessageBox *box = lastBox();
    QVERIFY(box);
    QCOMPARE(box->buttons().size(), 1);
    QCOMPARE(box->standardButton(box->buttons().first()), QMessageBox::Ok);
    QCOMPARE(box->defaultButton(), box->buttons().first());
    // With this attribute set, closing the box as the last visible window could end the whole
    // application.
    QVERIFY(!box->testAttribute(Qt::WA_QuitOnClose));
}

void tst_MessageBoxes::sharedButtonRunsEveryActionInOrder()
{
    Recorder recorder;
    MsgBox::showQuestion(nullptr, QStringLiteral("T"), QStringLiteral("text"),
                         {MsgBoxButton(QMessageBox::Yes, &recorder, SLOT(first())),
                          MsgBoxButton(QMessageBox::No, &recorder, SLOT(no())),
                          MsgBoxButton(QMessageBox::Yes, &recorder, SLOT(second()))},
                         QMessageBox::Yes);
    // The show call returns at once, so the recorder can still be given the box before the click;
    // without it the check for disabled buttons would pass unseen.
    QPointer<MessageBox> box = lastBox();
    recorder.box = box;
    // Three records name only two different buttons: Yes and No are created once each, and the
    // second Yes record is kept as the one extra action.
    QCOMPARE(box->buttons().size(), 2);
    QCOMPARE(box->extraActions().size(), 1);

    box->button(QMessageBox::Yes)->click();
    // The log is complete as soon as click() returns, so both actions run directly within the
    // click and in the order of their records.
    QCOMPARE(recorder.log, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    QVERIFY(recorder.buttonsWereDisabled);
    QCOMPARE(box->clickedStandardButton(), int(QMessageBox::Yes));
    // The box outlives its click and is deleted later, which is why it could still be read above.
    // The macro runs the event loop until the pointer turns null.
    QTRY_VERIFY(!box);
}

void tst_MessageBoxes::actionReceivesItsData()
{
    Recorder recorder;
    // The value after the slot is handed to it as its QVariant argument, so the slot signature has
    // to name that type.
    MsgBox::showInformation(nullptr, QStringLiteral("T"), QStringLiteral("text"),
                            {MsgBoxButton(QMessageBox::Open, &recorder, SLOT(withData(QVariant)),
                                          QStringLiteral("/tmp/map.twvd"))},
                            QMessageBox::Open);
    lastBox()->button(QMessageBox::Open)->click();
    QCOMPARE(recorder.log, QStringList{QStringLiteral("data:/tmp/map.twvd")});
}

void tst_MessageBoxes::titleBarCloseRunsTheDefaultAction()
{
    Recorder recorder;
    MsgBox::showQuestion(nullptr, QStringLiteral("T"), QStringLiteral("Load now?"),
                         {MsgBoxButton(QMessageBox::Yes, &recorder, SLOT(yes())),
                          MsgBoxButton(QMessageBox::No, &recorder, SLOT(no()), QVariant(),
                                       QStringLiteral("Skipping..."))},
                         QMessageBox::No);
    QPointer<MessageBox> box = lastBox();
    recorder.box = box;
    // Closing presses no button, yet the action of the default button, here No, has to run as if
    // it had been clicked.
    box->close();
    QCOMPARE(recorder.log, QStringList{QStringLiteral("no")});
    // The record's own text must replace "Load now?" before the action starts, so that it is
    // visible while the action works.
    QCOMPARE(recorder.textDuringAction, QStringLiteral("Skipping..."));
    QTRY_VERIFY(!box);
}

void tst_MessageBoxes::recordWithoutActionOnlyCloses()
{
    Recorder recorder;
    // SLOT() puts a "1" before a signature, so the second record names a slot that Recorder does
    // not have. A click on it must still close the box and must not call anything else.
    MsgBox::showWarning(nullptr, QStringLiteral("T"), QStringLiteral("text"),
                        {MsgBoxButton(QMessageBox::Ok),
                         MsgBoxButton(QMessageBox::Cancel, &recorder, "1missingSlot()")},
                        QMessageBox::Ok);
    QPointer<MessageBox> box = lastBox();
    box->button(QMessageBox::Cancel)->click();
    QVERIFY(recorder.log.isEmpty());
    QTRY_VERIFY(!box);
}

void tst_MessageBoxes::boxesClearSplashAndCursor()
{
    QPixmap pixmap(20, 20);
    auto *splash = new SplashScreen(pixmap, QStringLiteral("T"), QString(), Qt::black);
    splash->show();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);

    MsgBox::showCritical(nullptr, QStringLiteral("T"), QStringLiteral("text"));
    // The splash screen is only hidden, not destroyed: the instance is still the same object after
    // the box is shown.
    QVERIFY(!splash->isVisible());
    QCOMPARE(SplashScreen::instance(), splash);
    QVERIFY(!QGuiApplication::overrideCursor());
}

void tst_MessageBoxes::modalQuestionReturnsTheButton_data()
{
    QTest::addColumn<int>("press");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("expected");
    QTest::newRow("yes") << int(QDialogButtonBox::Yes) << 0 << int(QMessageBox::Yes);
    QTest::newRow("no") << int(QDialogButtonBox::No) << 0 << int(QMessageBox::No);
    // A press of 0 stands for closing the box without a button, and a default of 0 for passing no
    // default. Together they give 0 as the answer.
    QTest::newRow("closed without default") << 0 << 0 << 0;
    // Closing a box that has a default counts as choosing it, so the result is No although nothing
    // was pressed.
    QTest::newRow("closed, the default chosen") << 0 << int(QMessageBox::No) << int(QMessageBox::No);
}

void tst_MessageBoxes::modalQuestionReturnsTheButton()
{
    QFETCH(int, press);
    QFETCH(int, defaultButton);
    QFETCH(int, expected);
    // Held by pointer because only some rows need it, and declared out here so that it lives until
    // question() has returned.
    std::unique_ptr<TestSupport::DialogAnswerer> answerer;
    if (press)
        answerer = std::make_unique<TestSupport::DialogAnswerer>(QDialogButtonBox::StandardButton(press));
    else
        closeNextModal();
    const int answer = MsgBox::question(nullptr, QStringLiteral("T"), QStringLiteral("Sure?"),
                                        QMessageBox::Yes | QMessageBox::No, defaultButton);
    QCOMPARE(answer, expected);
}

// A clicked box lets go of itself, and its loop may run that before it returns: the answer
// must not depend on which comes first.
void tst_MessageBoxes::modalQuestionKeepsTheAnswerOfABoxGoneBeforeItsLoopEnds()
{
    QTimer poll;
    QPointer<QWidget> answered;
    connect(&poll, &QTimer::timeout, this, [&answered] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // Skips a box that is already being answered. Because answered is a QPointer, it turns
        // null when that box is deleted, so a later box at the same address is not mistaken for
        // it.
        if (!box || box == answered)
            return;
        answered = box;
        // The click is put off to a turn of its own in the box's loop. With the box as context,
        // the call is dropped if the box is gone by then.
        QTimer::singleShot(0, box, [box] {
            box->button(QMessageBox::Yes)->click();
            // What the box's own loop may do before it sees that it is to end.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
    });
    poll.start(1);
    QWidget owner;
    owner.resize(300, 200);
    owner.show();
    int yes = 0;
    constexpr int Rounds = 3;
    for (int round = 0; round < Rounds; ++round) {
        // The default is No, so an answer lost with the deleted box could not pass for Yes. All
        // three rounds have to give Yes for the sum to reach 3.
        yes += MsgBox::question(&owner, QStringLiteral("T"), QStringLiteral("Overwrite?"),
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            == QMessageBox::Yes;
    }
    QCOMPARE(yes, Rounds);
}

void tst_MessageBoxes::fatalErrorShowsTheMessage()
{
    TestSupport::DialogAnswerer answerer(QDialogButtonBox::Ok);
    const int answer = MsgBox::fatalError(nullptr, Orvan::Util::Exception(QStringLiteral("disk gone")));
    QCOMPARE(answer, int(QMessageBox::Ok));
    QCOMPARE(answerer.lastTitle(), QStringLiteral("Fatal Error"));
    QCOMPARE(answerer.lastText(), QStringLiteral("disk gone"));
}

void tst_MessageBoxes::passwordPrompt_data()
{
    QTest::addColumn<bool>("hashed");
    QTest::addColumn<QVariantList>("steps");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<int>("prompts");
    // Each of the four cases runs against both forms of stored password, which gives eight rows.
    for (bool hashed : {true, false}) {
        const QByteArray kind = hashed ? "hashed: " : "old clear value: ";
        QTest::newRow(QByteArray(kind + "right entry").constData()) << hashed << QVariantList{QStringLiteral("s3cret")} << true << 1;
        QTest::newRow(QByteArray(kind + "wrong, then Abort").constData())
            << hashed << QVariantList{QStringLiteral("guess"), int(QMessageBox::Abort)} << false << 1;
        // The first guess differs from the password only in case and must be refused. Retry then
        // opens a second prompt, hence two prompts for three steps.
        QTest::newRow(QByteArray(kind + "wrong, Retry, right").constData())
            << hashed
            << QVariantList{QStringLiteral("S3CRET"), int(QMessageBox::Retry), QStringLiteral("s3cret")}
            << true << 2;
        QTest::newRow(QByteArray(kind + "cancelled").constData()) << hashed << QVariantList{QVariant()} << false << 1;
    }
}

void tst_MessageBoxes::passwordPrompt()
{
    QFETCH(bool, hashed);
    QFETCH(QVariantList, steps);
    QFETCH(bool, expected);
    QFETCH(int, prompts);
    const QString stored = hashed ? PasswordHash::hash(QStringLiteral("s3cret")) : QStringLiteral("s3cret");
    // Has to exist before checkPassword(), which does not return until its dialogs are answered.
    PromptScript script(steps);
    QCOMPARE(PasswordDialog::checkPassword(stored, 3, nullptr), expected);
    QCOMPARE(script.prompts, prompts);
    // Steps left over would mean that an expected prompt or box never appeared.
    QCOMPARE(script.remaining(), 0);
}

void tst_MessageBoxes::passwordHash()
{
    // No password set: nothing is asked.
    TestSupport::DialogAnswerer answerer(QDialogButtonBox::Cancel);
    QVERIFY(PasswordDialog::checkPassword(QString(), 3, nullptr));
    // With 0 as the second argument, a password that is set is refused without any prompt.
    QVERIFY(!PasswordDialog::checkPassword(QStringLiteral("x"), 0, nullptr));
    QCOMPARE(answerer.answered(), 0);

    const QString first = PasswordHash::hash(QStringLiteral("pass"));
    QVERIFY(PasswordHash::isHashed(first));
    QVERIFY(!first.contains(QStringLiteral("pass$")));
    // Hashing the same password twice gives different values, so stored values cannot be compared
    // with each other; verify() is the way to check an entry.
    QVERIFY(first != PasswordHash::hash(QStringLiteral("pass")));
    QVERIFY(PasswordHash::verify(first, QStringLiteral("pass")));
    QVERIFY(!PasswordHash::verify(first, QStringLiteral("Pass")));
    // A damaged value never opens the door.
    QVERIFY(!PasswordHash::verify(first.left(first.size() - 4), QStringLiteral("pass")));
    QVERIFY(!PasswordHash::verify(QStringLiteral("pbkdf2$999999999$AA==$AA=="), QStringLiteral("pass")));
}

void tst_MessageBoxes::longMessageButtons()
{
    QTimer::singleShot(50, [] {
        auto *dialog = qobject_cast<LongMessageDialogImpl *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->buttonBox->buttons().size(), 2);
        // No is the default, but Yes is pressed, so a returned Yes can only come from the click.
        QVERIFY(dialog->buttonBox->button(QDialogButtonBox::No)->isDefault());
        dialog->buttonBox->button(QDialogButtonBox::Yes)->click();
    });
    const int chosen = SplashScreen::longMessage(nullptr, QMessageBox::Question, QStringLiteral("Apply"),
                                                 QStringLiteral("These items change:"),
                                                 QStringLiteral("<ul><li>one</li></ul>"),
                                                 QStringLiteral("Apply to all?"),
                                                 QDialogButtonBox::Yes | QDialogButtonBox::No,
                                                 QDialogButtonBox::No);
    QCOMPARE(chosen, int(QDialogButtonBox::Yes));

    // A default that is not shown leaves the box's own default.
    LongMessageDialogImpl other(0, QString(), QString(), QString(), QString(), QDialogButtonBox::Ok,
                                int(QDialogButtonBox::Cancel));
    QVERIFY(!other.buttonBox->button(QDialogButtonBox::Cancel));
    // A button box picks a default of its own only when it is shown, and this dialog never is, so
    // Ok is not marked either.
    QVERIFY(!other.buttonBox->button(QDialogButtonBox::Ok)->isDefault());
}

void tst_MessageBoxes::longMessageCloseAndEscape()
{
    LongMessageDialogImpl dialog(int(QMessageBox::Warning), QStringLiteral("T"), QStringLiteral("m"),
                                 QStringLiteral("long"), QString(),
                                 QDialogButtonBox::Ok | QDialogButtonBox::Cancel, int(QDialogButtonBox::Ok));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // A plain QDialog is rejected by Escape. This one must ignore the key, staying open with no
    // button chosen.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.chosenButton(), 0);

    QTimer::singleShot(50, &dialog, &QWidget::close);
    // Unlike a modal question with a default, closing this dialog gives 0 even though Ok is its
    // default.
    QCOMPARE(dialog.exec(), 0);
    QCOMPARE(dialog.chosenButton(), 0);
}

void tst_MessageBoxes::longMessageHidesEmptyParts()
{
    LongMessageDialogImpl plain(0, QStringLiteral("T"), QStringLiteral("m"), QStringLiteral("l"),
                                QString(), QDialogButtonBox::Ok, 0);
    // The dialog is never shown, so isVisible() would be false for every part. isHidden() tells
    // which parts were hidden on purpose.
    QVERIFY(plain.questionTL->isHidden());
    QVERIFY(plain.messageTypeIconPL->isHidden());
    QVERIFY(plain.longMessageTB->isReadOnly());

    LongMessageDialogImpl full(int(QMessageBox::Question), QStringLiteral("T"), QStringLiteral("m"),
                               QStringLiteral("l"), QStringLiteral("Go on?"), QDialogButtonBox::Ok, 0);
    QVERIFY(!full.questionTL->isHidden());
    QCOMPARE(full.questionTL->text(), QStringLiteral("Go on?"));
    QVERIFY(!full.messageTypeIconPL->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(full.windowTitle(), QStringLiteral("T"));
}

void tst_MessageBoxes::longMessageBrokenLinkKeepsText()
{
    // Installs an application-wide answer that agrees to open any link, so no question comes up
    // and the failure message is the only box to answer.
    setUrlOpenQuestion([](const QUrl &) { return true; });
    LongMessageDialogImpl dialog(0, QStringLiteral("T"), QStringLiteral("m"),
                                 QStringLiteral("<p>See <a href=\"file:///no/such/file.txt\">the list</a></p>"),
                                 QString(), QDialogButtonBox::Ok, 0);
    TestSupport::DialogAnswerer answerer(QDialogButtonBox::Ok);
    const QUrl link(QStringLiteral("file:///no/such/file.txt"));
    dialog.handleAnchorClicked(link);
    // Reset before the checks, because a failing check leaves the function at once and the
    // replaced question would stay in force for later tests.
    setUrlOpenQuestion(UrlOpenQuestion());
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(answerer.lastTitle(), QStringLiteral("Failed to launch hyperlink"));
    QCOMPARE(answerer.lastText(), QStringLiteral("Failed to launch hyperlink '%1'.").arg(link.toDisplayString()));
    // A text browser that followed the link itself would replace its document; the message has to
    // survive the failed attempt.
    QVERIFY(dialog.longMessageTB->toPlainText().contains(QStringLiteral("See the list")));
    QVERIFY(!QGuiApplication::overrideCursor());
}

TW_TEST_MAIN(tst_MessageBoxes)
#include "tst_messageboxes.moc"
