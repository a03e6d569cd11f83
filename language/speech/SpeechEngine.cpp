/*
 * Speaks queued texts through a QTextToSpeech object and reports when each is done.
 * addTextToQueue() starts a text at once if nothing is being spoken; the change to Ready then
 * leads through onStateChanged() to utteranceEnded(), which either moves the queue on or tells the
 * reader that it is empty. In silent mode a timer first fills the time the text would have taken.
 * Texts are accepted only after setRunning(true) and once setSpeechEngine() has made a speech
 * object, and several queued texts follow one another only after setSpeechEnabled(true).
 */
#include "language/speech/SpeechEngine.h"

#include <QAudioDeviceInfo>
#include <QLocale>
#include <QThread>
#include <QTimer>
#include <QVector>
#include <QVoice>

#include <cmath>
#include <cstdio>

namespace Orvan {
namespace SpeechLib {

namespace {

const char DefaultEngine[] = "default";

// The thread whose speech plug-in warnings are being held back, where the others go, and how
// many guards are open (a guard may open inside another).
QThread *quietThread = nullptr;
QtMessageHandler passOn = nullptr;
int quietDepth = 0;

void quietSpeechWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg && QThread::currentThread() == quietThread)
        return;
    if (passOn)
        passOn(type, context, text);
    else
        fprintf(stderr, "%s\n", qPrintable(text));
}

bool hasSoundOutput()
{
    const QuietSpeechWarnings quiet;
    const QList<QAudioDeviceInfo> devices = QAudioDeviceInfo::availableDevices(QAudio::AudioOutput);
    for (const QAudioDeviceInfo &device : devices) {
        if (!device.isNull())
            return true;
    }
    return false;
}

} // namespace

QuietSpeechWarnings::QuietSpeechWarnings()
{
    if (quietDepth++ > 0)
        return;
    quietThread = QThread::currentThread();
    passOn = qInstallMessageHandler(quietSpeechWarnings);
}

QuietSpeechWarnings::~QuietSpeechWarnings()
{
    if (--quietDepth > 0)
        return;
    // The former handler is back in place before passOn is cleared; the other way round, a message
    // in between would go to stderr instead of to that handler.
    qInstallMessageHandler(passOn);
    passOn = nullptr;
    quietThread = nullptr;
}

QTextToSpeech *SpeechEngine::createSpeech(const QString &name, QObject *parent)
{
    const QuietSpeechWarnings quiet;
    return name == QLatin1String(DefaultEngine) ? new QTextToSpeech(parent) : new QTextToSpeech(name, parent);
}

void SpeechEngine::destroySpeech(QTextToSpeech *speech)
{
    if (!speech)
        return;
    const QuietSpeechWarnings quiet;
    // Disconnected first, so that the stop reaches no listener. The delete below is immediate, so
    // this must not be called from one of the object's own signals.
    speech->disconnect();
    if (speech->state() != QTextToSpeech::BackendError)
        speech->stop();
    delete speech;
}

SpeechEngine::SpeechEngine(QObject *parent)
    : QObject(parent)
    , m_silentRest(new QTimer(this))
{
    setObjectName(QStringLiteral("SpeechEngine"));
    qRegisterMetaType<QTextToSpeech::State>("QTextToSpeech::State");
    m_silentRest->setSingleShot(true);
    connect(m_silentRest, &QTimer::timeout, this, &SpeechEngine::utteranceEnded);
}

SpeechEngine::~SpeechEngine() = default;

QString SpeechEngine::problemOf(const QTextToSpeech *speech, const QString &engineName)
{
    if (!speech)
        return tr("No text-to-speech engine has been chosen.");
    if (speech->state() != QTextToSpeech::BackendError)
        return QString();
    const QStringList engines = QTextToSpeech::availableEngines();
    if (engines.isEmpty())
        return tr("No text-to-speech engine is installed. Install the flite or the speech-dispatcher speech "
                  "plug-in of Qt (the packages qtspeech5-flite-plugin and qtspeech5-speechd-plugin).");
    // The default name stands for no particular plug-in, so only a named engine is looked up in
    // the list.
    if (engineName != QLatin1String(DefaultEngine) && !engines.contains(engineName))
        return tr("The text-to-speech engine \"%1\" is not installed.").arg(engineName);
    const QString shown = engineName == QLatin1String(DefaultEngine) ? tr("Default") : engineName;
    return tr("The text-to-speech engine \"%1\" does not work: its speech service cannot be reached.").arg(shown);
}

QString SpeechEngine::soundProblemOf(const QString &engineName)
{
    // Only flite plays its sound through Qt's own audio output; speech-dispatcher has a
    // service of its own that finds the sound card.
    const bool usesQtAudio = engineName == QLatin1String("flite")
                             || (engineName == QLatin1String(DefaultEngine)
                                 && QTextToSpeech::availableEngines().contains(QLatin1String("flite")));
    if (!usesQtAudio || hasSoundOutput())
        return QString();
    // Short enough for the status bar of a window of the smallest size.
    return tr("No sound device: reading silently.");
}

QString SpeechEngine::problem() const
{
    return problemOf(m_textToSpeech.data(), m_engineName);
}

QString SpeechEngine::soundProblem() const
{
    return m_textToSpeech ? soundProblemOf(m_engineName) : QString();
}

int SpeechEngine::speakingMilliseconds(const QString &text) const
{
    // About 160 words a minute at the normal rate, twice or half as many at the ends of the
    // rate's range; never less than a moment.
    const int words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size();
    const double rate = m_textToSpeech ? qBound(-1.0, m_textToSpeech->rate(), 1.0) : 0.0;
    // Eight words take 8 * 60000 / 160 = 3000 ms at rate 0 and 1500 ms at rate 1, where the pace
    // is 320 words a minute. A single word at rate 0 would take 375 ms and is raised to 400.
    const double perMinute = 160.0 * std::pow(2.0, rate);
    return qMax(400, int(words * 60000.0 / perMinute));
}

bool SpeechEngine::isSpeaking() const
{
    return m_silentRest->isActive() || (m_textToSpeech && m_textToSpeech->state() == QTextToSpeech::Speaking);
}

void SpeechEngine::sayNext()
{
    // Callers make sure that a text waits and a speech object exists, for takeFirst() needs a
    // non-empty list. The clock starts before say(), so that a voice that ends at once is still
    // measured.
    m_saying = m_queue.takeFirst();
    m_sayingFor.start();
    m_textToSpeech->say(m_saying);
}

void SpeechEngine::addTextToQueue(const QString &text)
{
    // Without a speech object, or while not running, the text is dropped without a signal, so a
    // reader gets no hasFinished for it.
    if (!m_textToSpeech || !m_running)
        return;
    if (text.isEmpty()) {
        emit hasFinished();
        return;
    }
    m_queue.append(text);
    if (!isSpeaking())
        sayNext();
}

void SpeechEngine::sayTextInQueue()
{
    if (m_textToSpeech && m_running && !m_queue.isEmpty() && !isSpeaking())
        sayNext();
}

void SpeechEngine::onStateChanged(QTextToSpeech::State state)
{
    switch (state) {
    case QTextToSpeech::Speaking:
        emit logMessage(3, tr("Speech started."));
        break;
    case QTextToSpeech::Ready:
        emit logMessage(3, tr("Speech stopped."));
        // A voice stopped on purpose did not finish: nothing moves on from it.
        if (m_stopping)
            break;
        if (m_silent && m_sayingFor.isValid()) {
            // A text worth 3000 ms whose voice is Ready after 50 ms leaves 2950 ms for the timer,
            // which then calls utteranceEnded(). A voice that took its full time leaves no rest
            // and moves on directly.
            const qint64 rest = speakingMilliseconds(m_saying) - m_sayingFor.elapsed();
            if (rest > 0) {
                m_silentRest->start(int(rest));
                break;
            }
        }
        utteranceEnded();
        break;
    case QTextToSpeech::Paused:
        emit logMessage(3, tr("Speech paused."));
        break;
    case QTextToSpeech::BackendError:
        emit logMessage(4, tr("Speech error!"));
        // No utterance ends after an error, so a reader would wait for ever: the reading is
        // over, as if it had been stopped.
        m_queue.clear();
        emit speechCancelled();
        break;
    }
}

void SpeechEngine::utteranceEnded()
{
    m_silentRest->stop();
    // Cleared before the signals go out: their receivers may start the next text at once, and
    // clearing afterwards would wipe that text's clock.
    m_sayingFor.invalidate();
    if (m_queue.isEmpty())
        emit hasFinished();
    else
        emit finishedSpeaking();
}

void SpeechEngine::setSpeechEnabled(bool on)
{
    if (on) {
        connect(this, &SpeechEngine::finishedSpeaking, this, &SpeechEngine::sayTextInQueue, Qt::UniqueConnection);
        if (m_textToSpeech)
            connect(m_textToSpeech.data(), &QTextToSpeech::stateChanged, this, &SpeechEngine::onStateChanged,
                    Qt::UniqueConnection);
        return;
    }
    // Emptied first, so that a voice that reports its stop late finds nothing left to say.
    m_queue.clear();
    if (isSpeaking())
        finishSpeech();
}

void SpeechEngine::finishSpeech()
{
    if (!m_textToSpeech)
        return;
    m_silentRest->stop();
    m_sayingFor.invalidate();
    // Marks a Ready reported during resume() or stop() as a stop, not as the end of a text.
    // speechCancelled goes out even if the voice was idle already, since a silent reading may only
    // have been waiting for the timer.
    m_stopping = true;
    if (m_textToSpeech->state() == QTextToSpeech::Paused)
        m_textToSpeech->resume();
    m_textToSpeech->stop();
    m_stopping = false;
    emit speechCancelled();
}

// Switching off does not clear the queue and sends no speechCancelled of its own; ending a reading
// also takes finishSpeech() and clearQueue(), as in SpeechManager::speak().
void SpeechEngine::setRunning(bool on)
{
    if (m_textToSpeech) {
        if (on) {
            if (m_textToSpeech->state() == QTextToSpeech::Paused)
                m_textToSpeech->resume();
            else if (m_running && !m_queue.isEmpty() && !isSpeaking())
                sayNext();
        } else {
            // A silent reading's text in hand is over too.
            m_silentRest->stop();
            if (m_textToSpeech->state() == QTextToSpeech::Speaking)
                m_textToSpeech->stop();
        }
    }
    m_running = on;
}

void SpeechEngine::clearQueue()
{
    if (m_textToSpeech)
        m_queue.clear();
}

void SpeechEngine::setSpeechEngine(const QString &name)
{
    // The object replaced goes quietly: a late state change of it must not move the queue on.
    m_silentRest->stop();
    if (QTextToSpeech *old = m_textToSpeech.data()) {
        disconnect(old, nullptr, this, nullptr);
        old->stop();
        // Deletion waits for the event loop, since the old object may be in the middle of sending
        // a signal.
        old->deleteLater();
    }
    m_engineName = name;
    // Language, voice, rate, pitch and volume are not carried over here; the new object starts
    // with its own.
    m_textToSpeech = createSpeech(name, this);
    connect(m_textToSpeech.data(), &QTextToSpeech::stateChanged, this, &SpeechEngine::onStateChanged);
}

void SpeechEngine::setSpeechLanguage(int index)
{
    if (!m_textToSpeech)
        return;
    const QVector<QLocale> locales = m_textToSpeech->availableLocales();
    if (locales.isEmpty())
        return;
    // An index outside the list falls back to the first entry: with three locales, both -1 and 3
    // give locale 0.
    m_textToSpeech->setLocale(index >= 0 && index < locales.size() ? locales.at(index) : locales.first());
}

void SpeechEngine::setSpeechVoice(int index)
{
    if (!m_textToSpeech)
        return;
    // Qt lists the voices of the current locale, so the same index can mean another voice after a
    // language change, and the language has to be set first.
    const QVector<QVoice> voices = m_textToSpeech->availableVoices();
    if (voices.isEmpty())
        return;
    m_textToSpeech->setVoice(index >= 0 && index < voices.size() ? voices.at(index) : voices.first());
}

void SpeechEngine::setSpeechPitch(double pitch)
{
    if (m_textToSpeech)
        m_textToSpeech->setPitch(pitch);
}

void SpeechEngine::setSpeechVolume(double volume)
{
    if (m_textToSpeech)
        m_textToSpeech->setVolume(volume);
}

void SpeechEngine::setSpeechRate(double rate)
{
    // speakingMilliseconds() reads this rate back, so it also sets the pace of a silent reading.
    if (m_textToSpeech)
        m_textToSpeech->setRate(rate);
}

} // namespace SpeechLib
} // namespace Orvan
