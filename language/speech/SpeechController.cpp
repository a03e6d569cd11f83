/*
 * Feeds the text of one job to the speech engine, one block at a time. start() fetches the first
 * chunk and its first block; from then on the engine's hasFinished pulls each further block, and a
 * chunk without more text leads to the next chunk, until the job has none left and endRun()
 * signals the end. The positions are values that job and chunk hand out and get back on the next
 * request. m_cancelled keeps new text from being sent, while m_ended lets the end happen once.
 */
#include "language/speech/SpeechController.h"

#include "framework/views/SpeechJob.h"
#include "language/speech/SpeechEngine.h"

namespace Orvan {
namespace SpeechLib {

SpeechController::SpeechController(QObject *engine, SpeechJob *job, QObject *parent)
    : SpeechControllerIF(parent)
    , m_engine(qobject_cast<SpeechEngine *>(engine))
    , m_job(speechObject(job))
{
    setObjectName(QStringLiteral("SpeechController"));
    if (job)
        m_jobPosition = job->startJob();
}

SpeechController::~SpeechController()
{
    // The chunk is closed before its job. After a normal end the job is still open here, since
    // endRun() only signals and leaves the finishing to destruction.
    if (SpeechChunk *current = chunk())
        current->finishChunk();
    if (SpeechJob *current = job())
        current->finishJob(m_cancelled);
}

SpeechEngine *SpeechController::usableEngine() const
{
    SpeechEngine *engine = m_engine.data();
    return engine && engine->textToSpeech() ? engine : nullptr;
}

SpeechJob *SpeechController::job() const
{
    return speechJobOf(m_job.data());
}

SpeechChunk *SpeechController::chunk() const
{
    return speechChunkOf(m_chunk.data());
}

void SpeechController::start()
{
    SpeechEngine *engine = usableEngine();
    if (!job() || !engine)
        return;
    emit message(3, tr("Text-to-Speech running..."));
    m_cancelled = false;
    // Connected before the first block is sent, because the engine could report the end of a text
    // from within that very call.
    connect(engine, &SpeechEngine::hasFinished, this, &SpeechController::getNextTextBlock, Qt::UniqueConnection);
    connect(engine, &SpeechEngine::speechCancelled, this, &SpeechController::finishSpeech, Qt::UniqueConnection);
    getNextTextChunk();
}

void SpeechController::getNextTextChunk()
{
    if (m_ended || !usableEngine())
        return;
    if (SpeechChunk *current = chunk())
        current->leaveTextBlock(m_chunkPosition);
    SpeechJob *currentJob = job();
    SpeechChunk *next = nullptr;
    if (currentJob) {
        auto result = currentJob->nextChunk(m_jobPosition);
        m_jobPosition = result.first;
        next = result.second;
    }
    m_chunk = speechObject(next);
    if (next)
        m_chunkPosition = next->beginChunk();
    if (next && !m_cancelled)
        getNextTextBlock();
    else
        endRun();
}

void SpeechController::getNextTextBlock()
{
    SpeechEngine *engine = usableEngine();
    if (m_ended || !engine)
        return;
    // Blocks of white space alone are passed over here rather than through the engine, so a
    // long run of empty lines does not nest one call per line.
    while (SpeechChunk *current = chunk()) {
        auto result = current->nextTextBlock(m_chunkPosition);
        // Stored before the text goes to the engine, so that a hasFinished arriving inside
        // addTextToQueue() carries on behind this block.
        m_chunkPosition = result.first;
        const QString &text = result.second;
        if (text.isEmpty() || m_cancelled)
            break;
        current->selectTextBlock(m_chunkPosition);
        const QString spoken = text.simplified();
        if (spoken.isEmpty())
            continue;
        engine->addTextToQueue(spoken);
        return;
    }
    // A cancelled run ends when the engine's speech is cancelled, or on abort.
    if (m_cancelled)
        return;
    if (SpeechChunk *current = chunk())
        current->finishChunk();
    m_chunk.clear();
    getNextTextChunk();
}

void SpeechController::abort()
{
    if (m_ended)
        return;
    m_cancelled = true;
    if (SpeechChunk *current = chunk())
        current->finishChunk();
    if (SpeechJob *current = job())
        current->finishJob(true);
    // Finished once is enough: destruction has nothing left to finish.
    m_chunk.clear();
    m_job.clear();
    endRun();
}

void SpeechController::cancel()
{
    m_cancelled = true;
}

void SpeechController::setRunning(bool on)
{
    if (!on)
        m_cancelled = true;
}

void SpeechController::stopSpeaking()
{
    m_cancelled = true;
    if (SpeechEngine *engine = m_engine.data()) {
        // The waiting texts go first; finishSpeech() then emits speechCancelled, which comes back
        // to this controller's finishSpeech() and ends the run.
        engine->clearQueue();
        engine->finishSpeech();
    }
}

void SpeechController::finishSpeech()
{
    endRun();
}

void SpeechController::endRun()
{
    if (m_ended)
        return;
    // Set before the signals go out, so that a slot calling back into the controller finds the run
    // already over.
    m_ended = true;
    if (SpeechEngine *engine = m_engine.data())
        disconnect(engine, nullptr, this, nullptr);
    emit finished();
    emit finishedSpeaking();
}

} // namespace SpeechLib
} // namespace Orvan
