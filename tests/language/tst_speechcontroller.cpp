// Reading a text edit aloud sentence by sentence: the controller walks the edit's adapter and
// feeds the engine, over a fake voice whose utterances end when the test says so.

#include "language/speech/SpeechController.h"
#include "language/speech/SpeechEngine.h"
#include "language/speech/SpeechTextEdit.h"
#include "tests/language/fakespeech/FakeSpeechEngine.h"
#include "tests/support/TestRegistry.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

using Orvan::SpeechLib::SpeechController;
using Orvan::SpeechLib::SpeechEngine;
using Orvan::SpeechLib::SpeechTextEdit;
using TestSupport::FakeSpeechEngine;

namespace {

// One reading of an edit: the engine on a fake voice, the adapter and the controller, with
// spies on the end of the run.
struct Reading
{
    // Choosing the engine is what brings the fake voice into being, so last() is asked only after
    // that call and before another engine could be made. Enabling and running come before the test
    // starts the controller, because an engine that is not running drops the texts it is given.
    explicit Reading(const QString &text)
    {
        edit.setPlainText(text);
        engine.setSpeechEngine(QStringLiteral("fake"));
        voice = FakeSpeechEngine::last();
        engine.setSpeechEnabled(true);
        engine.setRunning(true);
    }
    void select(int from, int to)
    {
        // The first setPosition() moves anchor and position together; the second keeps the anchor,
        // so the span from..to becomes the selection. The edit sees none of this until the cursor
        // is handed back with setTextCursor().
        QTextCursor cursor(edit.document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        edit.setTextCursor(cursor);
    }
    // Kept apart from the constructor so that a test can first select text or make the edit
    // read-only. The spies are attached before the controller starts, because an empty edit
    // finishes inside start() and a later spy would miss it.
    void start()
    {
        adapter.reset(new SpeechTextEdit(&edit, nullptr));
        controller.reset(new SpeechController(&engine, adapter.data(), nullptr));
        finished.reset(new QSignalSpy(controller.data(), &SpeechController::finished));
        finishedSpeaking.reset(new QSignalSpy(controller.data(), &SpeechController::finishedSpeaking));
        jobFinished.reset(new QSignalSpy(adapter.data(), &SpeechTextEdit::jobFinished));
        controller->start();
    }
    QString selected() const { return edit.textCursor().selectedText(); }

    // The order of these members matters: they are destroyed in reverse, so the spies go first,
    // then the controller, then the adapter and engine it was given, and last the edit the adapter
    // walks.
    QTextEdit edit;
    SpeechEngine engine;
    // Not owned here; it is the voice that was newest when the constructor ran.
    FakeSpeechEngine *voice = nullptr;
    QScopedPointer<SpeechTextEdit> adapter;
    QScopedPointer<SpeechController> controller;
    QScopedPointer<QSignalSpy> finished;
    QScopedPointer<QSignalSpy> finishedSpeaking;
    QScopedPointer<QSignalSpy> jobFinished;
};

} // namespace

// Each slot builds its own Reading or its own engine, so no state passes from one test to the
// next. No test runs an event loop of its own: the checks right after a call rely on the
// controller reacting before that call returns.
class tst_SpeechController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sentencesAreReadAndSelectedInTurn();
    void onlyTheSelectionIsRead();
    void blankBlocksAreSkippedWithoutAPause();
    void anEmptyEditEndsAtOnce();
    void cancelLetsTheCurrentSentenceEnd();
    void abortFinishesChunkAndJobAtOnce();
    void anEngineErrorEndsTheRun();
    void nothingHappensWithoutAVoice();
};

void tst_SpeechController::initTestCase()
{
    TestSupport::hideInstalledSpeechEngines();
}

void tst_SpeechController::sentencesAreReadAndSelectedInTurn()
{
    Reading reading(QStringLiteral("One is here. Two is there. Three is last."));
    reading.start();
    const QStringList sentences{QStringLiteral("One is here."), QStringLiteral("Two is there."),
                                QStringLiteral("Three is last.")};
    // At pass i the voice has been given i + 1 texts: with i = 0 only "One is here." has been
    // said, and the other two have not reached the voice. Ending the utterance at the foot of the
    // loop brings the next sentence before the next pass checks for it.
    for (int i = 0; i < sentences.size(); ++i) {
        QCOMPARE(reading.voice->said.size(), i + 1);
        QCOMPARE(reading.voice->said.last(), sentences.at(i));
        // The sentence being read is selected, and the edit cannot be changed meanwhile.
        QCOMPARE(reading.selected().trimmed(), sentences.at(i));
        QVERIFY(reading.edit.isReadOnly());
        QCOMPARE(reading.finished->count(), 0);
        reading.voice->finishUtterance();
    }
    QCOMPARE(reading.voice->said, sentences);
    QCOMPARE(reading.finished->count(), 1);
    QCOMPARE(reading.finishedSpeaking->count(), 1);
    QVERIFY(!reading.edit.isReadOnly());
    // The last sentence read stays selected.
    QCOMPARE(reading.selected().trimmed(), sentences.last());
    // The job is reported finished by the time the controller is gone, so it is destroyed before
    // the count is read. The signal's argument is false for a run that reached its end and true
    // after cancel() or abort().
    reading.controller.reset();
    QCOMPARE(reading.jobFinished->count(), 1);
    QCOMPARE(reading.jobFinished->at(0).at(0).toBool(), false);
}

void tst_SpeechController::onlyTheSelectionIsRead()
{
    const QString text = QStringLiteral("Alpha one. Beta two. Gamma three. Delta four.");
    Reading reading(text);
    // Set before start(), since the run itself makes the edit read-only and must be able to put
    // back what it found.
    reading.edit.setReadOnly(true);
    // From inside the first sentence to inside the third.
    reading.select(text.indexOf(QLatin1String("one")), text.indexOf(QLatin1String("three")) + 2);
    reading.start();
    // Three utterances end the run although the text has four sentences: the selection covers
    // positions 6 to 29, which is "one. Beta two. Gamma th". A sentence cut by either edge is read
    // only as far as it is selected.
    for (int i = 0; i < 3; ++i)
        reading.voice->finishUtterance();
    QCOMPARE(reading.voice->said,
             (QStringList{QStringLiteral("one."), QStringLiteral("Beta two."), QStringLiteral("Gamma th")}));
    QCOMPARE(reading.finished->count(), 1);
    // An edit that was read-only stays so.
    QVERIFY(reading.edit.isReadOnly());
}

void tst_SpeechController::blankBlocksAreSkippedWithoutAPause()
{
    // This makes five blocks: the two sentences and, between them, an empty one, one of three
    // spaces and another empty one.
    Reading reading(QStringLiteral("First.\n\n   \n\nSecond."));
    reading.start();
    QCOMPARE(reading.voice->said, QStringList{QStringLiteral("First.")});
    // A single ended utterance has to carry the reading over all three blank blocks; if one of
    // them were given to the voice, it would show up in the list of what was said.
    reading.voice->finishUtterance();
    QCOMPARE(reading.voice->said, (QStringList{QStringLiteral("First."), QStringLiteral("Second.")}));
    QCOMPARE(reading.finished->count(), 0);
    reading.voice->finishUtterance();
    QCOMPARE(reading.finished->count(), 1);
}

void tst_SpeechController::anEmptyEditEndsAtOnce()
{
    // Braces are needed here: with round brackets the line would declare a function rather than an
    // object.
    Reading reading{QString()};
    reading.start();
    QVERIFY(reading.voice->said.isEmpty());
    QCOMPARE(reading.finished->count(), 1);
    QCOMPARE(reading.finishedSpeaking->count(), 1);
    QVERIFY(!reading.edit.isReadOnly());
}

void tst_SpeechController::cancelLetsTheCurrentSentenceEnd()
{
    Reading reading(QStringLiteral("One. Two. Three."));
    reading.start();
    // Cancelling leaves the voice alone, so "One." still has to end by the test's hand, and "Two."
    // must not follow it.
    reading.controller->cancel();
    reading.voice->finishUtterance();
    // No further sentence is queued, and the engine's running dry ends nothing.
    QCOMPARE(reading.voice->said, QStringList{QStringLiteral("One.")});
    QCOMPARE(reading.finished->count(), 0);
    // The run is closed by stopping the engine, not by the sentence ending. Until then a cancelled
    // reading has not reported that it is finished.
    reading.engine.finishSpeech();
    QCOMPARE(reading.finished->count(), 1);
    QCOMPARE(reading.finishedSpeaking->count(), 1);
    reading.controller.reset();
    QCOMPARE(reading.jobFinished->count(), 1);
    QCOMPARE(reading.jobFinished->at(0).at(0).toBool(), true);
    QVERIFY(!reading.edit.isReadOnly());
}

void tst_SpeechController::abortFinishesChunkAndJobAtOnce()
{
    Reading reading(QStringLiteral("One. Two. Three."));
    reading.start();
    // The adapter exists only once start() has run, so this spy is made here and counts from the
    // middle of the first sentence.
    QSignalSpy chunkFinished(reading.adapter.data(), &SpeechTextEdit::chunkFinished);
    // The utterance is deliberately left unfinished: every signal below has to come from abort()
    // itself.
    reading.controller->abort();
    QCOMPARE(chunkFinished.count(), 1);
    QCOMPARE(reading.jobFinished->count(), 1);
    QCOMPARE(reading.jobFinished->at(0).at(0).toBool(), true);
    QCOMPARE(reading.finished->count(), 1);
    QCOMPARE(reading.finishedSpeaking->count(), 1);
    QVERIFY(!reading.edit.isReadOnly());
    // Finished once: destroying the controller finishes nothing again.
    reading.controller.reset();
    QCOMPARE(chunkFinished.count(), 1);
    QCOMPARE(reading.jobFinished->count(), 1);
}

void tst_SpeechController::anEngineErrorEndsTheRun()
{
    // A voice that fails never ends its utterance; the reading must not wait for ever.
    Reading reading(QStringLiteral("One. Two."));
    reading.start();
    reading.voice->fail();
    QCOMPARE(reading.finished->count(), 1);
    QCOMPARE(reading.finishedSpeaking->count(), 1);
    // The read-only state is looked at only once the controller is destroyed, so this test
    // requires the edit to be released by then, not at the moment of the error.
    reading.controller.reset();
    QVERIFY(!reading.edit.isReadOnly());
}

void tst_SpeechController::nothingHappensWithoutAVoice()
{
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("Unheard."));
    // No speech engine is chosen, so there is no voice, although the engine is set running.
    SpeechEngine engine;
    engine.setRunning(true);
    SpeechTextEdit adapter(&edit, nullptr);
    SpeechController controller(&engine, &adapter, nullptr);
    QSignalSpy finished(&controller, &SpeechController::finished);
    // Without a voice the start must leave no trace: an edit made read-only here would have no
    // utterance whose end could release it.
    controller.start();
    QCOMPARE(finished.count(), 0);
    QVERIFY(!edit.isReadOnly());
}

TW_TEST_MAIN(tst_SpeechController)
#include "tst_speechcontroller.moc"
