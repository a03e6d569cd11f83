#pragma once

#include <QLocale>
#include <QPointer>
#include <QStringList>
#include <QTextToSpeechEngine>
#include <QVector>
#include <QVoice>

namespace TestSupport {

// A speech engine plug-in of Qt's speech module for tests, "fake": it records what it is told
// and changes state only when the test says so, like a voice that never ends by itself. The
// engine "brokenfake" is one whose speech service cannot be reached.
class FakeSpeechEngine : public QTextToSpeechEngine
{
    Q_OBJECT
public:
    FakeSpeechEngine(bool broken, QObject *parent);
    ~FakeSpeechEngine() override;

    // The engine made last, while it lives.
    static FakeSpeechEngine *last();
    static int madeCount();

    QVector<QLocale> availableLocales() const override;
    QVector<QVoice> availableVoices() const override;
    void say(const QString &text) override;
    void stop() override;
    void pause() override;
    void resume() override;
    double rate() const override { return m_rate; }
    bool setRate(double rate) override;
    double pitch() const override { return m_pitch; }
    bool setPitch(double pitch) override;
    QLocale locale() const override { return m_locale; }
    bool setLocale(const QLocale &locale) override;
    double volume() const override { return m_volume; }
    bool setVolume(double volume) override;
    QVoice voice() const override { return m_voice; }
    bool setVoice(const QVoice &voice) override;
    QTextToSpeech::State state() const override { return m_state; }

    // The utterance being spoken ends, as a voice ends by itself.
    void finishUtterance();
    // The platform engine fails.
    void fail();

    QStringList said;
    // Every call in order: "say:<text>", "stop", "pause", "resume".
    QStringList calls;

private:
    void setState(QTextToSpeech::State state);

    bool m_broken;
    QTextToSpeech::State m_state;
    QLocale m_locale;
    QVoice m_voice;
    double m_rate = 0.0;
    double m_pitch = 0.0;
    double m_volume = 0.7;
};

// Hides the speech plug-ins installed on the machine, so a test sees only the fake ones (or,
// in a test without them, none). Call before anything of the speech module is used.
void hideInstalledSpeechEngines();

} // namespace TestSupport
