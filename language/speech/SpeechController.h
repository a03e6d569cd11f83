#pragma once

#include "framework/views/SpeechControllerIF.h"

#include <QPointer>
#include <QVariant>

namespace Orvan {
namespace SpeechLib {

class SpeechChunk;
class SpeechEngine;
class SpeechJob;

// Reads one speech job aloud: walks it chunk by chunk and block by block, hands each block to
// the engine and asks for the next one each time the engine's queue has run dry.
class SpeechController : public SpeechControllerIF
{
    Q_OBJECT
public:
    // Asks the job for its start position at once.
    SpeechController(QObject *engine, SpeechJob *job, QObject *parent);
    ~SpeechController() override;

    void start() override;
    void abort();
    void stopSpeaking() override;

    bool isCancelled() const { return m_cancelled; }

public slots:
    void cancel();
    void setRunning(bool on);
    void getNextTextBlock();
    void getNextTextChunk();
    void finishSpeech();

private:
    SpeechEngine *usableEngine() const;
    SpeechJob *job() const;
    SpeechChunk *chunk() const;
    void endRun();

    QPointer<SpeechEngine> m_engine;
    QPointer<QObject> m_job;
    QVariant m_jobPosition;
    QPointer<QObject> m_chunk;
    QVariant m_chunkPosition;
    bool m_cancelled = false;
    bool m_ended = false;
};

} // namespace SpeechLib
} // namespace Orvan
