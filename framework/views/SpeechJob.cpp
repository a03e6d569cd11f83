#include "framework/views/SpeechJob.h"

namespace Orvan {
namespace SpeechLib {

SpeechJob::~SpeechJob() = default;

SpeechChunk::~SpeechChunk() = default;

// The views mix the interfaces in beside QObject without declaring them to the meta-object
// system, so a cross cast finds them where a meta cast does not.
QObject *speechObject(SpeechJob *job)
{
    return dynamic_cast<QObject *>(job);
}

QObject *speechObject(SpeechChunk *chunk)
{
    return dynamic_cast<QObject *>(chunk);
}

SpeechJob *speechJobOf(QObject *object)
{
    if (!object)
        return nullptr;
    if (auto *job = qobject_cast<SpeechJob *>(object))
        return job;
    return dynamic_cast<SpeechJob *>(object);
}

SpeechChunk *speechChunkOf(QObject *object)
{
    if (!object)
        return nullptr;
    if (auto *chunk = qobject_cast<SpeechChunk *>(object))
        return chunk;
    return dynamic_cast<SpeechChunk *>(object);
}

} // namespace SpeechLib
} // namespace Orvan
