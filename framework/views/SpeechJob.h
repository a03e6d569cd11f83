#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <utility>

namespace Orvan {
namespace SpeechLib {

class SpeechChunk;

// A text holder read aloud: a sequence of chunks, each a sequence of text blocks. Positions
// are made and read only by the holder; the speech controller stores them and hands them
// back unchanged. The implementer is also a QObject, so that a reader can tell when it goes.
class SpeechJob
{
public:
    virtual ~SpeechJob();

    // The chunk after the position and the position to pass next time; no chunk ends the job.
    virtual std::pair<QVariant, SpeechChunk *> nextChunk(const QVariant &position) = 0;
    // The position before the first chunk; called once, when a reading starts.
    virtual QVariant startJob() = 0;
    virtual void finishJob(bool cancelled) = 0;
};

// One piece of a job, read block by block (for a text edit: sentence by sentence).
class SpeechChunk
{
public:
    virtual ~SpeechChunk();

    // Prepares the chunk for reading; the position before its first block.
    virtual QVariant beginChunk() = 0;
    // Undoes what beginChunk changed.
    virtual void finishChunk() = 0;
    // The block after the position and the new position; an empty text: no more blocks.
    virtual std::pair<QVariant, QString> nextTextBlock(const QVariant &position) = 0;
    // Shows the user the block about to be spoken.
    virtual void selectTextBlock(const QVariant &position) = 0;
    // Puts the user's cursor behind the block, without a selection.
    virtual void leaveTextBlock(const QVariant &position) = 0;
};

// The QObject behind a job or chunk, through which readers watch it.
QObject *speechObject(SpeechJob *job);
QObject *speechObject(SpeechChunk *chunk);
// The job or chunk a QObject offers, or null.
SpeechJob *speechJobOf(QObject *object);
SpeechChunk *speechChunkOf(QObject *object);

} // namespace SpeechLib
} // namespace Orvan

Q_DECLARE_INTERFACE(Orvan::SpeechLib::SpeechJob, "SpeechJob")
Q_DECLARE_INTERFACE(Orvan::SpeechLib::SpeechChunk, "SpeechChunk")
