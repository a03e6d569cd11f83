#pragma once

#include "core/Singleton.h"
#include "language/speech/SpeechEngine.h"

#include <QObject>
#include <QPointer>

namespace Orvan {
namespace SpeechMan {

// Keeps the process's one speech engine: made with the singleton, it takes the stored speech
// options when it is first asked to speak (choosing a platform engine can take a second), and
// its voice follows later option changes.
class SpeechManagerSingleton : public QObject, public Orvan::Util::Singleton
{
    Q_OBJECT
public:
    static SpeechManagerSingleton *instance();
    static bool exists();
    // Lets readers below the language library (the idea text windows) read aloud on the
    // process's engine.
    static void registerControllerCreator();
    ~SpeechManagerSingleton() override;
    void shutdown() override {}

    // The engine exists and holds a speech object.
    bool canSpeak();
    // The engine with the stored options applied; null when it is gone.
    SpeechLib::SpeechEngine *engine();
    // The engine as it stands, options applied or not.
    SpeechLib::SpeechEngine *existingEngine() const { return m_engine.data(); }
    // Why nothing can be read aloud now; empty when the engine can speak.
    QString problem();

public slots:
    void abort();
    void handleVariableChanged(int group);

private:
    SpeechManagerSingleton();
    void applyOptions();

    QPointer<SpeechLib::SpeechEngine> m_engine;
    bool m_optionsApplied = false;
    static SpeechManagerSingleton *s_instance;
};

// The same for callers outside a window's speech manager.
bool canSpeak();
SpeechLib::SpeechEngine *speechEngine();

} // namespace SpeechMan
} // namespace Orvan
