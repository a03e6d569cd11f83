#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTextToSpeech>

class QTimer;

namespace Orvan {
namespace SpeechLib {

// While it lives, the speech and sound plug-ins' warnings of this thread stay out of the log:
// they complain there about services they cannot reach, which the program tells the person
// itself, in its own words (SpeechEngine::problemOf, soundProblemOf), where it matters.
class QuietSpeechWarnings
{
public:
    QuietSpeechWarnings();
    ~QuietSpeechWarnings();
    QuietSpeechWarnings(const QuietSpeechWarnings &) = delete;
    QuietSpeechWarnings &operator=(const QuietSpeechWarnings &) = delete;
};

// The one object through which the program reads text aloud: a first-in, first-out queue of
// texts spoken one after another through Qt's speech module, turning the platform engine's
// state changes into the few signals a reader waits for.
class SpeechEngine : public QObject
{
    Q_OBJECT
public:
    explicit SpeechEngine(QObject *parent = nullptr);
    ~SpeechEngine() override;

    void setRunning(bool on);
    bool isRunning() const { return m_running; }
    // A voice that cannot be heard ends each text at once. Read silently, each text lasts as
    // long as speaking it would, so that a reading can be followed on the screen and stopped.
    void setSilent(bool silent) { m_silent = silent; }
    bool isSilent() const { return m_silent; }
    // The voice speaks, or a silent reading still holds its text.
    bool isSpeaking() const;
    // Roughly how long the voice takes to speak the text at its rate.
    int speakingMilliseconds(const QString &text) const;
    void clearQueue();
    QStringList queue() const { return m_queue; }
    // The platform speech object; null until an engine is chosen.
    QTextToSpeech *textToSpeech() const { return m_textToSpeech.data(); }
    QString engineName() const { return m_engineName; }

    // Why nothing can be spoken now; empty when the engine can speak.
    QString problem() const;
    // Why what is spoken may not be heard (no sound output for an engine that needs one);
    // empty when nothing speaks against it.
    QString soundProblem() const;
    // The texts for a speech object of the named engine ("default" for the platform's).
    static QString problemOf(const QTextToSpeech *speech, const QString &engineName);
    static QString soundProblemOf(const QString &engineName);
    // A speech object of the named engine ("default" for the platform's), made without the
    // plug-in's own complaints in the log.
    static QTextToSpeech *createSpeech(const QString &name, QObject *parent);
    // Stops and deletes a speech object at once, as quietly as it was made.
    static void destroySpeech(QTextToSpeech *speech);

signals:
    // An utterance ended while texts still wait in the queue.
    void finishedSpeaking();
    // An utterance ended with the queue empty, or an empty text came while running.
    void hasFinished();
    // finishSpeech() stopped the speech, or the platform engine failed.
    void speechCancelled();
    void logMessage(int level, const QString &text);

public slots:
    void setSpeechEngine(const QString &name);
    void setSpeechLanguage(int index);
    void setSpeechVoice(int index);
    void setSpeechPitch(double pitch);
    void setSpeechVolume(double volume);
    void setSpeechRate(double rate);
    void setSpeechEnabled(bool on);
    void onStateChanged(QTextToSpeech::State state);
    void sayTextInQueue();
    void addTextToQueue(const QString &text);
    void finishSpeech();

private:
    void sayNext();
    // The text in hand is done: the next one, or the reader asked for more.
    void utteranceEnded();

    QStringList m_queue;
    bool m_running = false;
    // While finishSpeech() stops the voice.
    bool m_stopping = false;
    QPointer<QTextToSpeech> m_textToSpeech;
    QString m_engineName;
    bool m_silent = false;
    // The text in hand and how long it has been spoken; the wait a silent reading keeps.
    QString m_saying;
    QElapsedTimer m_sayingFor;
    QTimer *m_silentRest;
};

} // namespace SpeechLib
} // namespace Orvan
