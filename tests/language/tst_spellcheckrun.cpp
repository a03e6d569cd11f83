/*
 * Drives whole spell check runs over word lists in memory and presses the dialog's buttons as a
 * user would. The controller takes chunks from a job and words from each chunk, asks the checker
 * about them, and waits at the dialog when a word is unknown. FakeJob and FakeChunk record what
 * was selected, replaced and finished, and the tests compare these records. The job's finished
 * flag is read only after the controller has been deleted, so the job has to outlive its
 * controller.
 */
#include "language/spelling/SpellCheckController.h"
#include "framework/views/SpellCheckJob.h"
#include "language/spelling/SpellCheckDialog.h"
#include "language/spelling/SpellChecker.h"
#include "tests/language/TestDictionaries.h"
#include "tests/support/SingletonTeardown.h"
#include "tests/support/TestRegistry.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Orvan::SpellCheckerLib;

namespace {

// A widget of the dialog's form by its object name.
template<class T>
T *part(QWidget *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

// A job of one or more chunks of words; a position is the index of the word handed out last.
// Replacements are written into the chunk's words, so a test reads what the run did.
class FakeChunk : public QObject, public SpellCheckChunk
{
public:
    explicit FakeChunk(const QStringList &words)
        : words(words)
    {
    }
    QStringList words;
    QStringList selected;
    int begun = 0;
    // Gets one entry per finishChunk() call, so {false} means finished exactly once and not as
    // stopped.
    QVector<bool> finished;

    QVariant beginChunk() override
    {
        ++begun;
        // The place before the first word: nextWord() adds 1 and so starts at index 0.
        return -1;
    }
    void finishChunk(bool stopped) override { finished.append(stopped); }
    // An empty string marks the end, so a chunk must not hold empty words. With {"teh", "cat"},
    // position -1 gives 0 and "teh", 0 gives 1 and "cat", and 1 gives 2 and the empty string.
    QPair<QVariant, QString> nextWord(const QVariant &position) override
    {
        const int next = position.toInt() + 1;
        return next < words.size() ? qMakePair(QVariant(next), words.at(next)) : qMakePair(QVariant(next), QString());
    }
    void selectWord(const QVariant &position) override { selected.append(words.value(position.toInt())); }
    // The position stays the same because a replacement fills one place in the list, however long
    // it is. The run goes on with the word after it and does not read the replacement again.
    QVariant replaceWordAt(const QVariant &position, const SpellResult &result) override
    {
        words[position.toInt()] = result.replacement;
        return position;
    }
};

class FakeJob : public QObject, public SpellCheckJob
{
public:
    // The parameter hides the member of the same name, hence this->. The chunks have no parent and
    // belong to the job, which deletes them in its destructor, so tests can still read them once
    // the controller is gone.
    explicit FakeJob(const QList<QStringList> &chunks)
    {
        for (const QStringList &words : chunks)
            this->chunks.append(new FakeChunk(words));
    }
    ~FakeJob() override { qDeleteAll(chunks); }
    QList<FakeChunk *> chunks;
    QVector<bool> finished;

    // Counts the words of all chunks before the run, for example 3 + 1 = 4 for {"teh", "cat",
    // "TEH"} and {"Teh"}. The 0 returned is the position of the first chunk.
    QVariant startJob() override
    {
        int count = 0;
        for (const FakeChunk *chunk : qAsConst(chunks))
            count += chunk->words.size();
        setWordCount(count);
        return 0;
    }
    // Unlike a word position, this one is the index of the chunk to hand out next. With two
    // chunks, 0 gives the first and position 1, 1 gives the second and position 2, and 2 gives
    // null, which ends the job. The casts give qMakePair the pair type that is returned.
    QPair<QVariant, SpellCheckChunk *> nextChunk(const QVariant &position) override
    {
        const int at = position.toInt();
        if (at >= chunks.size())
            return qMakePair(QVariant(at), static_cast<SpellCheckChunk *>(nullptr));
        return qMakePair(QVariant(at + 1), static_cast<SpellCheckChunk *>(chunks.at(at)));
    }
    void finishJob(bool stopped) override { finished.append(stopped); }
};

} // namespace

class tst_SpellCheckRun : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void emptyJobShowsNothing();
    void cleanTextCompletesWithoutDialog();
    void choicesForAllHoldForTheRun_data();
    void choicesForAllHoldForTheRun();
    void replaceAndAdd();
    void noSuggestionsDisableReplace();
    void doubleClickedSuggestionReplaces();
    void stopEndsTheRun();
    void closingTheDialogStopsTheRun();

private:
    SpellCheckDialog *waitingDialog(SpellCheckController &run);
    QTemporaryDir m_dir;
    // Borrowed from the singleton and valid only from init() to cleanup(), which destroys the
    // checker.
    SpellChecker *m_checker = nullptr;
};

void tst_SpellCheckRun::init()
{
    // Suggestions come from a small dictionary of our own, so that they are known.
    m_checker = SpellChecker::instance();
    m_checker->setDictionary(TestSupport::writeDictionary(
        m_dir.path(), QStringLiteral("run"), "UTF-8",
        {QStringLiteral("the"), QStringLiteral("cat"), QStringLiteral("sat"), QStringLiteral("on"),
         QStringLiteral("mat"), QStringLiteral("hat")}));
    QVERIFY(m_checker->isStarted());
}

void tst_SpellCheckRun::cleanup()
{
    TestSupport::SingletonTeardown::destroyAll();
}

// Gives the dialog only if the run waits for an answer and the dialog is visible, otherwise null.
// One QVERIFY on the result thus covers both conditions.
SpellCheckDialog *tst_SpellCheckRun::waitingDialog(SpellCheckController &run)
{
    if (!run.isWaiting())
        return nullptr;
    SpellCheckDialog *dialog = run.dialog();
    return dialog->isVisible() ? dialog : nullptr;
}

void tst_SpellCheckRun::emptyJobShowsNothing()
{
    // The job has one chunk but no words, so its word count is 0. The run must then end without
    // any signal and without even beginning the chunk.
    FakeJob job(QList<QStringList>{QStringList()});
    QSignalSpy started(m_checker, &SpellChecker::started);
    QSignalSpy finished(m_checker, &SpellChecker::finished);
    SpellCheckController run(m_checker, &job, nullptr);
    QSignalSpy ended(&run, &SpellCheckController::finishSpellChecker);
    QSignalSpy logged(&run, &SpellCheckController::logMessage);
    run.start();
    // Counts cannot be negative, so a sum of 0 proves that each of them is 0.
    QCOMPARE(started.count() + finished.count() + ended.count() + logged.count(), 0);
    QVERIFY(job.chunks.first()->begun == 0);
}

void tst_SpellCheckRun::cleanTextCompletesWithoutDialog()
{
    FakeJob job(QList<QStringList>{QStringList{"the", "cat"}, QStringList{"sat", "on", "the", "mat"}});
    // Both signals write into one list because separate spies would show how often each came, but
    // not which came first.
    QStringList order;
    connect(m_checker, &SpellChecker::started, this, [&order] { order.append(QStringLiteral("started")); });
    connect(m_checker, &SpellChecker::finished, this, [&order] { order.append(QStringLiteral("finished")); });
    // The pointer turns null if the controller goes away by itself, and the delete below would
    // then do nothing.
    QPointer<SpellCheckController> run = new SpellCheckController(m_checker, &job, nullptr);
    QSignalSpy logged(run.data(), &SpellCheckController::logMessage);
    QSignalSpy ended(run.data(), &SpellCheckController::finishSpellChecker);
    QPointer<SpellCheckDialog> dialog = run->dialog();
    run->start();
    QCOMPARE(order, (QStringList{"started", "finished"}));
    QCOMPARE(ended.count(), 1);
    QCOMPARE(logged.count(), 1);
    QCOMPARE(logged.first().at(0).toInt(), 3);
    QCOMPARE(logged.first().at(1).toString(), QStringLiteral("Spell check complete"));
    // The dialog may be deleted or merely hidden by now; both are fine as long as none is on
    // screen.
    QVERIFY(!dialog || !dialog->isVisible());
    QCOMPARE(job.chunks.at(0)->finished, QVector<bool>{false});
    QCOMPARE(job.chunks.at(1)->finished, QVector<bool>{false});
    delete run.data();
    QCOMPARE(job.finished, QVector<bool>{false});
}

void tst_SpellCheckRun::choicesForAllHoldForTheRun_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<QStringList>("after");
    // Ignoring leaves the words as they were. Replacing writes "the" for all three spellings,
    // without carrying over the capitals of "TEH" or "Teh".
    QTest::newRow("ignore all") << int(SpellResult::IgnoreAll) << QStringList{"teh", "cat", "TEH", "Teh"};
    QTest::newRow("replace all") << int(SpellResult::ReplaceAll) << QStringList{"the", "cat", "the", "the"};
}

void tst_SpellCheckRun::choicesForAllHoldForTheRun()
{
    QFETCH(int, choice);
    QFETCH(QStringList, after);
    // The last misspelling sits in a chunk of its own, so the choice has to hold across the chunk
    // boundary too.
    FakeJob job(QList<QStringList>{QStringList{"teh", "cat", "TEH"}, QStringList{"Teh"}});
    SpellCheckController run(m_checker, &job, nullptr);
    run.start();
    SpellCheckDialog *dialog = waitingDialog(run);
    QVERIFY(dialog);
    QCOMPARE(part<QLineEdit>(dialog, "misspelledWordLineEdit")->text(), QStringLiteral("teh"));
    QCOMPARE(part<QLineEdit>(dialog, "replacementWordLineEdit")->text(), QStringLiteral("the"));
    if (choice == SpellResult::IgnoreAll)
        QTest::mouseClick(part<QPushButton>(dialog, "ignoreAllPushButton"), Qt::LeftButton);
    else
        QTest::mouseClick(part<QPushButton>(dialog, "replaceAllPushButton"), Qt::LeftButton);
    // Later occurrences in any letter case were decided without asking.
    QVERIFY(!run.isWaiting());
    QCOMPARE(QStringList(job.chunks.at(0)->words + job.chunks.at(1)->words), after);
    // Only the word that was asked about gets selected; "TEH" was settled without being shown.
    QCOMPARE(job.chunks.at(0)->selected, QStringList{QStringLiteral("teh")});

    // The next run asks again.
    FakeJob next(QList<QStringList>{QStringList{"teh"}});
    // Shares the checker with the first run, so a choice stored there instead of in the controller
    // would show up here. It is declared after its job and therefore destroyed before it, even
    // though it is still waiting.
    SpellCheckController again(m_checker, &next, nullptr);
    again.start();
    QVERIFY(waitingDialog(again));
}

void tst_SpellCheckRun::replaceAndAdd()
{
    FakeJob job(QList<QStringList>{QStringList{"teh", "cta", "zorp", "zorp"}});
    SpellCheckController run(m_checker, &job, nullptr);
    run.start();
    SpellCheckDialog *dialog = waitingDialog(run);
    QVERIFY(dialog);
    // Typed over the suggested text. "tea" is not in the small dictionary either, yet the run
    // moves on to "cta", so a replacement is not checked again.
    part<QLineEdit>(dialog, "replacementWordLineEdit")->setText(QStringLiteral("tea"));
    QTest::mouseClick(part<QPushButton>(dialog, "replacePushButton"), Qt::LeftButton);
    QCOMPARE(job.chunks.first()->words.first(), QStringLiteral("tea"));
    QVERIFY(waitingDialog(run));
    QCOMPARE(part<QLineEdit>(dialog, "misspelledWordLineEdit")->text(), QStringLiteral("cta"));
    // Ignoring settles this one word and brings up the next in the same dialog, so the pointer
    // fetched at the start stays in use.
    QTest::mouseClick(part<QPushButton>(dialog, "ignorePushButton"), Qt::LeftButton);
    QCOMPARE(part<QLineEdit>(dialog, "misspelledWordLineEdit")->text(), QStringLiteral("zorp"));
    QTest::mouseClick(part<QPushButton>(dialog, "addPushButton"), Qt::LeftButton);
    // Added: the second "zorp" passes, and the run ends.
    QVERIFY(!run.isWaiting());
    QVERIFY(m_checker->isCorrect(QStringLiteral("zorp")));
    QVERIFY(m_checker->personalWords().contains(QStringLiteral("zorp")));
}

void tst_SpellCheckRun::noSuggestionsDisableReplace()
{
    // Nothing in the six-word dictionary comes near this word, so the suggestion list stays empty.
    FakeJob job(QList<QStringList>{QStringList{"qqqqqqqqqqqq"}});
    SpellCheckController run(m_checker, &job, nullptr);
    run.start();
    SpellCheckDialog *dialog = waitingDialog(run);
    QVERIFY(dialog);
    QCOMPARE(part<QListWidget>(dialog, "suggestionsListBox")->count(), 0);
    QVERIFY(part<QLineEdit>(dialog, "replacementWordLineEdit")->text().isEmpty());
    // Without a replacement text there is nothing to write, so both replace buttons are off. The
    // other four must stay usable, or the user could not get past the word.
    QVERIFY(!part<QPushButton>(dialog, "replacePushButton")->isEnabled());
    QVERIFY(!part<QPushButton>(dialog, "replaceAllPushButton")->isEnabled());
    for (QPushButton *button : {part<QPushButton>(dialog, "ignorePushButton"), part<QPushButton>(dialog, "ignoreAllPushButton"),
                                part<QPushButton>(dialog, "addPushButton"), part<QPushButton>(dialog, "stopPushButton")})
        QVERIFY(button->isEnabled());
}

void tst_SpellCheckRun::doubleClickedSuggestionReplaces()
{
    FakeJob job(QList<QStringList>{QStringList{"mta"}});
    SpellCheckController run(m_checker, &job, nullptr);
    run.start();
    SpellCheckDialog *dialog = waitingDialog(run);
    QVERIFY(dialog);
    QListWidget *list = part<QListWidget>(dialog, "suggestionsListBox");
    // The last entry is taken because the first would not show whether the double-clicked one is
    // used. On an empty list the index is -1 and item() returns null, which the check below
    // catches.
    QListWidgetItem *last = list->item(list->count() - 1);
    QVERIFY(last);
    // Copied before the signal, since handling it may clear the list and delete the item.
    const QString chosen = last->text();
    emit list->itemDoubleClicked(last);
    QCOMPARE(job.chunks.first()->words.first(), chosen);
    QVERIFY(!run.isWaiting());
}

void tst_SpellCheckRun::stopEndsTheRun()
{
    // Misspelled words remain both in the first chunk and in a second one, so the test can tell
    // the chunk in hand from one not yet reached.
    FakeJob job(QList<QStringList>{QStringList{"teh", "wrod"}, QStringList{"xyzzy"}});
    QSignalSpy started(m_checker, &SpellChecker::started);
    QSignalSpy finished(m_checker, &SpellChecker::finished);
    // Made with new so that the test can delete it early and then read what the job recorded.
    auto *run = new SpellCheckController(m_checker, &job, nullptr);
    QSignalSpy logged(run, &SpellCheckController::logMessage);
    QSignalSpy ended(run, &SpellCheckController::finishSpellChecker);
    run->start();
    SpellCheckDialog *dialog = waitingDialog(*run);
    QVERIFY(dialog);
    QPointer<SpellCheckDialog> watched = dialog;
    QTest::mouseClick(part<QPushButton>(dialog, "stopPushButton"), Qt::LeftButton);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(logged.last().at(1).toString(), QStringLiteral("Spell check stopped"));
    QCOMPARE(started.count(), 1);
    QCOMPARE(finished.count(), 1);
    // The second word was never asked about; the chunk in hand was finished.
    QCOMPARE(job.chunks.at(0)->words.at(1), QStringLiteral("wrod"));
    QCOMPARE(job.chunks.at(0)->finished, QVector<bool>{false});
    QVERIFY(run->isStopped());
    // The dialog may be deleted only once the event loop runs again, so this waits for the pointer
    // to turn null.
    QTRY_VERIFY(!watched);
    delete run;
    // The flags differ by how far the run came: the chunk in hand has false, while the chunk never
    // reached and the job itself have true.
    QCOMPARE(job.chunks.at(1)->finished, QVector<bool>{true});
    QCOMPARE(job.finished, QVector<bool>{true});
}

void tst_SpellCheckRun::closingTheDialogStopsTheRun()
{
    FakeJob job(QList<QStringList>{QStringList{"teh", "wrod"}});
    auto *run = new SpellCheckController(m_checker, &job, nullptr);
    QSignalSpy logged(run, &SpellCheckController::logMessage);
    QSignalSpy ended(run, &SpellCheckController::finishSpellChecker);
    QSignalSpy finished(m_checker, &SpellChecker::finished);
    run->start();
    SpellCheckDialog *dialog = waitingDialog(*run);
    QVERIFY(dialog);
    // Closing the window counts as pressing Stop: the same message, one end signal, and a job
    // finished as stopped.
    dialog->close();
    QCOMPARE(ended.count(), 1);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(logged.last().at(1).toString(), QStringLiteral("Spell check stopped"));
    delete run;
    QCOMPARE(job.finished, QVector<bool>{true});

    // Escape does the same.
    FakeJob second(QList<QStringList>{QStringList{"teh"}});
    auto *other = new SpellCheckController(m_checker, &second, nullptr);
    QSignalSpy otherEnded(other, &SpellCheckController::finishSpellChecker);
    other->start();
    SpellCheckDialog *shown = waitingDialog(*other);
    QVERIFY(shown);
    // The key goes straight to the dialog, and the run has to end before the call returns, since
    // the count is read at once.
    QTest::keyClick(shown, Qt::Key_Escape);
    QCOMPARE(otherEnded.count(), 1);
    delete other;
}

TW_TEST_MAIN(tst_SpellCheckRun)
#include "tst_spellcheckrun.moc"
