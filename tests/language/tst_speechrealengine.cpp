// Reading a text edit aloud with a speech engine of the machine, where one is installed and can
// speak: the sentences are selected in turn and the edit is writable again at the end.

#include "language/speech/SpeechController.h"
#include "language/speech/SpeechEngine.h"
#include "language/speech/SpeechTextEdit.h"
#include "tests/support/TestRegistry.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTextToSpeech>

#include <algorithm>

using Orvan::SpeechLib::SpeechController;
using Orvan::SpeechLib::SpeechEngine;
using Orvan::SpeechLib::SpeechTextEdit;

class tst_SpeechRealEngine : public QObject
{
    Q_OBJECT
private slots:
    void readsAnEditSentenceBySentence();
};

void tst_SpeechRealEngine::readsAnEditSentenceBySentence()
{
    QStringList engines = QTextToSpeech::availableEngines();
    // Engines under these two names leave the list before the choice, so neither can be the one
    // the test speaks with.
    engines.removeAll(QStringLiteral("fake"));
    engines.removeAll(QStringLiteral("brokenfake"));
    // flite speaks by itself; speech-dispatcher needs its service running.
    std::stable_partition(engines.begin(), engines.end(),
                          [](const QString &name) { return name == QLatin1String("flite"); });
    SpeechEngine engine;
    QString chosen;
    // Each candidate is tried by switching the engine to it, and the first with both problem texts
    // empty wins. Leaving the loop there keeps the engine on that candidate.
    for (const QString &name : qAsConst(engines)) {
        engine.setSpeechEngine(name);
        if (engine.problem().isEmpty() && engine.soundProblem().isEmpty()) {
            chosen = name;
            break;
        }
    }
    if (chosen.isEmpty())
        QSKIP("No speech engine of this machine can speak here");

    engine.setSpeechEnabled(true);
    engine.setRunning(true);
    engine.setSpeechRate(1.0);
    // Set up after the probing, so messages from rejected candidates cannot cause the skip further
    // down.
    QSignalSpy log(&engine, &SpeechEngine::logMessage);
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("One. Two."));
    QStringList selected;
    // Clearing a selection also emits selectionChanged, so empty text is dropped. The same text
    // twice in a row counts once, and trimming removes a space picked up between the sentences.
    connect(&edit, &QTextEdit::selectionChanged, &edit, [&] {
        const QString text = edit.textCursor().selectedText().trimmed();
        if (!text.isEmpty() && (selected.isEmpty() || selected.last() != text))
            selected.append(text);
    });
    SpeechTextEdit adapter(&edit, nullptr);
    SpeechController controller(&engine, &adapter, nullptr);
    QSignalSpy finished(&controller, &SpeechController::finished);
    controller.start();
    // Checked before the event loop runs again, so start() itself must lock the edit.
    QVERIFY(edit.isReadOnly());
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    // A first argument of 4 marks a failure while speaking. This comes before the comparison,
    // since a failed engine may leave sentences unselected.
    for (const QList<QVariant> &entry : qAsConst(log)) {
        if (entry.at(0).toInt() == 4)
            QSKIP(qPrintable(QStringLiteral("The engine %1 failed while speaking").arg(chosen)));
    }
    QCOMPARE(selected, (QStringList{QStringLiteral("One."), QStringLiteral("Two.")}));
    QVERIFY(!edit.isReadOnly());
}

TW_TEST_MAIN(tst_SpeechRealEngine)
#include "tst_speechrealengine.moc"
