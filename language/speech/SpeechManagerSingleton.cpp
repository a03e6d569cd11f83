/*
 * Owns the process-wide speech engine and gives it the stored speech options on first use. Callers
 * that want to speak go through engine(), which runs applyOptions() before handing out the
 * pointer, while abort() and the option handler take the engine as it stands. The creator
 * registered here lets other code make speech controllers that share the same engine.
 */
#include "language/speech/SpeechManagerSingleton.h"

#include "framework/app/AppEnv.h"
#include "framework/views/SpeechJob.h"
#include "language/speech/SpeechController.h"
#include "language/speech/SpeechEngine.h"

namespace Orvan {
namespace SpeechMan {

namespace {

constexpr int SpeechOptionsGroup = 11;

} // namespace

SpeechManagerSingleton *SpeechManagerSingleton::s_instance = nullptr;

SpeechManagerSingleton *SpeechManagerSingleton::instance()
{
    if (!s_instance)
        s_instance = new SpeechManagerSingleton;
    return s_instance;
}

bool SpeechManagerSingleton::exists()
{
    return s_instance != nullptr;
}

void SpeechManagerSingleton::registerControllerCreator()
{
    SpeechLib::SpeechControllerIF::setCreator(
        [](QObject *job, QObject *parent) -> SpeechLib::SpeechControllerIF * {
            SpeechLib::SpeechJob *speechJob = SpeechLib::speechJobOf(job);
            SpeechLib::SpeechEngine *engine = speechEngine();
            // The engine is marked as running only once both the job and the engine are known, so
            // a refused request leaves that state untouched.
            if (!speechJob || !engine)
                return nullptr;
            engine->setRunning(true);
            return new SpeechLib::SpeechController(engine, speechJob, parent);
        },
        [] { return instance()->problem(); });
}

SpeechManagerSingleton::SpeechManagerSingleton()
    : m_engine(new SpeechLib::SpeechEngine(this))
{
    setObjectName(QStringLiteral("SpeechManagerSingleton"));
    connect(OrvanBase::AppEnv::instance(), QOverload<int>::of(&OrvanBase::AppEnv::variableChanged), this,
            &SpeechManagerSingleton::handleVariableChanged);
}

SpeechManagerSingleton::~SpeechManagerSingleton()
{
    // Cleared so that a later instance() makes a new object instead of returning a deleted one.
    if (s_instance == this)
        s_instance = nullptr;
}

void SpeechManagerSingleton::applyOptions()
{
    if (m_optionsApplied || !m_engine)
        return;
    m_optionsApplied = true;
    OrvanBase::AppEnv *options = OrvanBase::AppEnv::instance();
    // The volume is not applied here: the speech object keeps its own until the option
    // changes.
    m_engine->setSpeechEngine(options->speechEngine());
    // The options page saves language and voice as list positions; the languages depend on the
    // engine and the voices on the language, so the order engine, language, voice matters.
    m_engine->setSpeechLanguage(options->speechLanguage());
    m_engine->setSpeechVoice(options->speechVoice());
    m_engine->setSpeechRate(options->speechRate());
    m_engine->setSpeechPitch(options->speechPitch());
    m_engine->setSpeechEnabled(options->speechEnabled());
}

SpeechLib::SpeechEngine *SpeechManagerSingleton::engine()
{
    applyOptions();
    return m_engine.data();
}

bool SpeechManagerSingleton::canSpeak()
{
    SpeechLib::SpeechEngine *speech = engine();
    return speech && speech->textToSpeech();
}

QString SpeechManagerSingleton::problem()
{
    SpeechLib::SpeechEngine *speech = engine();
    return speech ? speech->problem() : SpeechLib::SpeechEngine::problemOf(nullptr, QString());
}

void SpeechManagerSingleton::abort()
{
    // Uses m_engine rather than engine(), so a request to stop does not apply the options first.
    if (m_engine)
        m_engine->finishSpeech();
}

// Until applyOptions() has run there is nothing to update, since it will read whatever voice is
// stored by then.
void SpeechManagerSingleton::handleVariableChanged(int group)
{
    // Runs before the options signaller hands the changed value itself to the engine.
    if (group == SpeechOptionsGroup && m_engine && m_optionsApplied)
        m_engine->setSpeechVoice(OrvanBase::AppEnv::instance()->speechVoice());
}

bool canSpeak()
{
    return SpeechManagerSingleton::instance()->canSpeak();
}

SpeechLib::SpeechEngine *speechEngine()
{
    return SpeechManagerSingleton::instance()->engine();
}

} // namespace SpeechMan
} // namespace Orvan
