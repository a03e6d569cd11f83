// The speech engine's queue and signals over a speech engine plug-in that changes state only
// when the test says so.

#include "language/speech/SpeechEngine.h"
#include "tests/language/fakespeech/FakeSpeechEngine.h"
#include "tests/support/TestRegistry.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextToSpeech>

using Orvan::SpeechLib::SpeechEngine;
using TestSupport::FakeSpeechEngine;

// The tests drive the engine by hand through finishUtterance(), pause() and fail() on the fake
// voice, and compare its record of texts and calls with the signals of the engine. Only the silent
// reading depends on real time.
class tst_SpeechEngine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void textsAreSpokenInTheOrderAdded();
    void emptyTextWhileRunningFinishesAtOnce();
    void textsAreDroppedWhileNotRunning();
    void lastUtteranceEndsWithOneHasFinished();
    void finishSpeechResumesAPausedVoice();
    void stoppingAndDisablingEmptyTheQueue();
    void localeAndVoiceByIndex_data();
    void localeAndVoiceByIndex();
    void anotherEngineReadsOnAsBefore();
    void anEngineErrorEndsTheReading();
    void silentReadingKeepsEachTextsTime();
    void problemsAreNamed();

private:
    // An engine over a new fake voice, running and enabled as a reading has it.
    static void prepare(SpeechEngine &engine, bool enabled = true);
};

void tst_SpeechEngine::initTestCase()
{
    TestSupport::hideInstalledSpeechEngines();
    // The other tests choose this plug-in by name, so its absence is reported here once and
    // plainly.
    QCOMPARE(QTextToSpeech::availableEngines().contains(QStringLiteral("fake")), true);
}

// The voice is made by setSpeechEngine(), so callers fetch FakeSpeechEngine::last() after this
// returns. Passing false for enabled gives an engine that speaks but does not move on to the next
// text by itself.
void tst_SpeechEngine::prepare(SpeechEngine &engine, bool enabled)
{
    engine.setSpeechEngine(QStringLiteral("fake"));
    QVERIFY(FakeSpeechEngine::last());
    engine.setSpeechEnabled(enabled);
    engine.setRunning(true);
}

void tst_SpeechEngine::textsAreSpokenInTheOrderAdded()
{
    SpeechEngine engine;
    prepare(engine);
    FakeSpeechEngine *voice = FakeSpeechEngine::last();
    QSignalSpy finished(&engine, &SpeechEngine::hasFinished);
    engine.addTextToQueue(QStringLiteral("One."));
    engine.addTextToQueue(QStringLiteral("Two."));
    engine.addTextToQueue(QStringLiteral("Three."));
    // The first is spoken; the others wait.
    QCOMPARE(voice->said, QStringList{QStringLiteral("One.")});
    QCOMPARE(engine.queue(), (QStringList{QStringLiteral("Two."), QStringLiteral("Three.")}));
    // The first end brings "Two.", the second "Three.". With that the queue is empty, but the last
    // text is still being spoken, so hasFinished must wait for a third end.
    voice->finishUtterance();
    voice->finishUtterance();
    QCOMPARE(voice->said, (QStringList{QStringLiteral("One."), QStringLiteral("Two."), QStringLiteral("Three.")}));
    QCOMPARE(finished.count(), 0);
    voice->finishUtterance();
    QCOMPARE(finished.count(), 1);
}

void tst_SpeechEngine::emptyTextWhileRunningFinishesAtOnce()
{
    SpeechEngine engine;
    prepare(engine);
    FakeSpeechEngine *voice = FakeSpeechEngine::last();
    engine.addTextToQueue(QStringLiteral("Spoken."));
    engine.addTextToQueue(QStringLiteral("Waiting."));
    QSignalSpy finished(&engine, &SpeechEngine::hasFinished);
    // A null string and an empty one are treated alike: each gives one hasFinished at once.
    // Neither enters the queue, disturbs the text being spoken or pushes out the one that waits.
    engine.addTextToQueue(QString());
    engine.addTextToQueue(QStringLiteral(""));
    QCOMPARE(finished.count(), 2);
    QCOMPARE(engine.queue(), QStringList{QStringLiteral("Waiting.")});
    QCOMPARE(voice->said, QStringList{QStringLiteral("Spoken.")});
}

void tst_SpeechEngine::textsAreDroppedWhileNotRunning()
{
    SpeechEngine engine;
    prepare(engine);
    // The voice is still there and speech is still enabled, so the running flag alone must account
    // for the texts being dropped.
    engine.setRunning(false);
    FakeSpeechEngine *voice = FakeSpeechEngine::last();
    QSignalSpy finished(&engine, &SpeechEngine::hasFinished);
    QSignalSpy spoken(&engine, &SpeechEngine::finishedSpeaking);
    engine.addTextToQueue(QStringLiteral("Lost."));
    engine.addTextToQueue(QString());
    QVERIFY(voice->said.isEmpty());
    QVERIFY(engine.queue().isEmpty());
    // Counts cannot be negative, so a sum of zero means that neither signal was sent. Even the
    // empty text, which finishes at once while running, is silent here.
    QCOMPARE(finished.count() + spoken.count(), 0);

    // An engine without a speech object drops them too.
    SpeechEngine bare;
    // Running is switched on so that the lack of a speech object is the only reason left for
    // dropping the texts.
    bare.setRunning(true);
    QSignalSpy bareFinished(&bare, &SpeechEngine::hasFinished);
    bare.addTextToQueue(QString());
    bare.addTextToQueue(QStringLiteral("Lost."));
    QCOMPARE(bareFinished.count(), 0);
    QVERIFY(bare.queue().isEmpty());
}

void tst_SpeechEngine::lastUtteranceEndsWithOneHasFinished()
{
    // Without speech enabled nothing moves the queue on by itself: an utterance that leaves
    // texts waiting announces finishedSpeaking, the last one hasFinished, each once.
    SpeechEngine engine;
    prepare(engine, false);
    FakeSpeechEngine *voice = FakeSpeechEngine::last();
    QSignalSpy finished(&engine, &SpeechEngine::hasFinished);
    QSignalSpy spoken(&engine, &SpeechEngine::finishedSpeaking);
    engine.addTextToQueue(QStringLiteral("First."));
    engine.addTextToQueue(QStringLiteral("Second."));
    voice->finishUtterance();
    QCOMPARE(spoken.count(), 1);
    QCOMPARE(finished.count(), 0);
    // "Second." is still waiting although the voice is free; sayTextInQueue() is the push that an
    // engine with speech enabled gives itself.
    QCOMPARE(voice->said.size(), 1);
    engine.sayTextInQueue();
    QCOMPARE(voice->said.size(), 2);
    voice->finishUtterance();
    // The count is still the one from the first utterance: the last one reports hasFinished in
    // place of finishedSpeaking, not in addition to it.
    QCOMPARE(spoken.count(), 1);
    QCOMPARE(finished.count(), 1);
}

void tst_SpeechEngine::finishSpeechResumesAPausedVoice()
{
    SpeechEngine engine;
    prepare(engine);
    FakeSpeechEngine *voice = FakeSpeechEngine::last();
    engine.addTextToQueue(QStringLiteral("Paused midway."));
    // The pause is made on the voice directly, and the check that follows makes sure the engine's
    // speech object has taken over the state before finishSpeech() meets it.
    voice->pause();
    QCOMPARE(engine.textToSpeech()->state(), QTextToSpeech::Paused);
    // Clears the calls made so far, so that the comparison below sees only what finishSpeech()
    // asks of the voice.
    voice->calls.clear();
    QSignalSpy cancelled(&engine, &SpeechEngine::speechCancelled);
    engine.finishSpeech();
    // The order counts: a paused voice is resumed first and stopped afterwards.
    QCOMPARE(voice->calls, (QStringList{QStringLiteral("resume"), QStringLiteral("stop")}));
    QCOMPARE(cancelled.count(), 1);
    QCOMPARE(engine.textToSpeech()->state(), QTextToSpeech::Ready);

    // Running again resumes a paused voice rather than starting anew.
    engine.addTextToQueue(QStringLiteral("Again."));
    voice->pause();
    voice->calls.clear();
    engine.setRunning(true);
    QCOMPARE(voice->calls, QStringList{QStringLiteral("resume")});
}

void tst_SpeechEngine::stoppingAndDisablingEmptyTheQueue()
{
    SpeechEngine engine;
    prepare(engine);
    FakeSpeechEngine *voice = FakeSpeechEngine::last();
    engine.addTextToQueue(QStringLiteral("One."));
    engine.addTextToQueue(QStringLiteral("Two."));
    QSignalSpy cancelled(&engine, &SpeechEngine::speechCancelled);
    // Disabling does three things at once: it drops the waiting "Two.", stops the voice in the
    // middle of "One." and reports a single cancellation.
    engine.setSpeechEnabled(false);
    QVERIFY(engine.queue().isEmpty());
    QCOMPARE(cancelled.count(), 1);
    QCOMPARE(engine.textToSpeech()->state(), QTextToSpeech::Ready);
    // The flag stays: a reading that goes on speaks the next text it is given.
    QVERIFY(engine.isRunning());
    engine.addTextToQueue(QStringLiteral("Three."));
    QCOMPARE(voice->said.last(), QStringLiteral("Three."));

    // Not running stops the voice without a signal of the engine's own.
    cancelled.clear();
    engine.setRunning(false);
    QCOMPARE(engine.textToSpeech()->state(), QTextToSpeech::Ready);
    QCOMPARE(cancelled.count(), 0);
}

// Each row gives the locale expected for the index and, separately, the English voice expected for
// the same index. An index outside the list falls back to the first entry, so 7 and -1 both give
// "en_GB" and "Anna".
void tst_SpeechEngine::localeAndVoiceByIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("voice");
    QTest::newRow("first") << 0 << "en_GB" << "Anna";
    QTest::newRow("second") << 1 << "de_DE" << "Bert";
    QTest::newRow("past the end") << 7 << "en_GB" << "Anna";
    QTest::newRow("negative") << -1 << "en_GB" << "Anna";
}

void tst_SpeechEngine::localeAndVoiceByIndex()
{
    QFETCH(int, index);
    QFETCH(QString, locale);
    QFETCH(QString, voice);
    SpeechEngine engine;
    engine.setSpeechEngine(QStringLiteral("fake"));
    // The locale is read before the language is set again below, since choosing English would
    // overwrite the result under test.
    engine.setSpeechLanguage(index);
    QCOMPARE(engine.textToSpeech()->locale().name(), locale);
    // The voices of English; German has one voice only, so the index is tried on English.
    engine.setSpeechLanguage(0);
    engine.setSpeechVoice(index);
    QCOMPARE(engine.textToSpeech()->voice().name(), voice);
}

void tst_SpeechEngine::anotherEngineReadsOnAsBefore()
{
    SpeechEngine engine;
    prepare(engine);
    const int made = FakeSpeechEngine::madeCount();
    // Choosing the name already in use still makes a new voice, which is why the count rises by
    // one.
    engine.setSpeechEngine(QStringLiteral("fake"));
    QCOMPARE(FakeSpeechEngine::madeCount(), made + 1);
    // Fetched again because the texts now go to the new voice and not to the one prepare() left
    // behind.
    FakeSpeechEngine *voice = FakeSpeechEngine::last();
    engine.addTextToQueue(QStringLiteral("One."));
    engine.addTextToQueue(QStringLiteral("Two."));
    // Neither enabled nor running has been set since the change of engine. "One." being accepted
    // shows that running was kept, and "Two." following by itself shows that enabled was.
    voice->finishUtterance();
    QCOMPARE(voice->said, (QStringList{QStringLiteral("One."), QStringLiteral("Two.")}));
}

void tst_SpeechEngine::anEngineErrorEndsTheReading()
{
    SpeechEngine engine;
    prepare(engine);
    FakeSpeechEngine *voice = FakeSpeechEngine::last();
    engine.addTextToQueue(QStringLiteral("One."));
    engine.addTextToQueue(QStringLiteral("Two."));
    QSignalSpy cancelled(&engine, &SpeechEngine::speechCancelled);
    QSignalSpy log(&engine, &SpeechEngine::logMessage);
    // The failure comes during "One." with "Two." waiting. The reading is cancelled once and the
    // queue emptied, so the engine does not try the next text on a broken voice.
    voice->fail();
    QCOMPARE(cancelled.count(), 1);
    QVERIFY(engine.queue().isEmpty());
    // Only the newest log entry is compared, so other messages may come before it.
    QCOMPARE(log.last().at(0).toInt(), 4);
    QCOMPARE(log.last().at(1).toString(), QStringLiteral("Speech error!"));
}

// A voice that cannot be heard ends at once; read silently, each text still takes its time,
// the next one follows it, and stopping ends the wait.
void tst_SpeechEngine::silentReadingKeepsEachTextsTime()
{
    SpeechEngine engine;
    prepare(engine);
    // Set before the first text is added, so that both texts are read under the silent rule.
    engine.setSilent(true);
    FakeSpeechEngine *voice = FakeSpeechEngine::last();
    QSignalSpy finished(&engine, &SpeechEngine::hasFinished);
    const QString first = QStringLiteral("Beds come first and the paths come last.");
    engine.addTextToQueue(first);
    engine.addTextToQueue(QStringLiteral("Then the pond."));
    // The expected time grows with the text; only the order of the two is checked, not the
    // milliseconds.
    QVERIFY(engine.speakingMilliseconds(first) > engine.speakingMilliseconds(QStringLiteral("Then the pond.")));
    voice->finishUtterance();
    // The voice is done, the reading is not: the next text waits its turn.
    QCOMPARE(voice->said, QStringList{first});
    // The wait for the next text runs on the event loop, which this macro keeps turning while it
    // looks again, for at most ten seconds.
    QTRY_COMPARE_WITH_TIMEOUT(voice->said.size(), 2, 10000);
    voice->finishUtterance();
    // Checked just before waiting: wait() returns true only for a signal sent from now on, so one
    // sent already would make it run out its ten seconds.
    QCOMPARE(finished.count(), 0);
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.count(), 1);

    // Stopped while it waits, the reading ends there.
    QSignalSpy cancelled(&engine, &SpeechEngine::speechCancelled);
    engine.addTextToQueue(QStringLiteral("The last word."));
    voice->finishUtterance();
    // The voice has ended its utterance, yet the engine still counts as speaking for as long as
    // the text's own time lasts.
    QVERIFY(engine.isSpeaking());
    engine.finishSpeech();
    QCOMPARE(cancelled.count(), 1);
    QVERIFY(!engine.isSpeaking());
}

void tst_SpeechEngine::problemsAreNamed()
{
    SpeechEngine engine;
    QCOMPARE(engine.problem(), QStringLiteral("No text-to-speech engine has been chosen."));
    engine.setSpeechEngine(QStringLiteral("fake"));
    QVERIFY(engine.problem().isEmpty());
    QVERIFY(engine.soundProblem().isEmpty());
    // The same engine object goes through every case in turn, so each choice must also replace the
    // problem left by the one before: none for "fake", then an unreachable service, then a name
    // that is not installed.
    engine.setSpeechEngine(QStringLiteral("brokenfake"));
    QCOMPARE(engine.problem(),
             QStringLiteral("The text-to-speech engine \"brokenfake\" does not work: its speech service cannot be reached."));
    engine.setSpeechEngine(QStringLiteral("gone"));
    QCOMPARE(engine.problem(), QStringLiteral("The text-to-speech engine \"gone\" is not installed."));
}

// The moc file included below is needed because the class with Q_OBJECT is declared in this source
// file and not in a header.
TW_TEST_GUILESS_MAIN(tst_SpeechEngine)
#include "tst_speechengine.moc"
