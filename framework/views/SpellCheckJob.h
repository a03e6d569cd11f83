#pragma once

#include "framework/views/SpellResult.h"

#include <QObject>
#include <QPair>
#include <QRect>
#include <QVariant>

namespace Orvan {
namespace SpellCheckerLib {

class SpellCheckChunk;

// A body of text a spell-check run walks: it hands out its text chunk by chunk. Positions are
// opaque to the run; only the job understands them. A job that takes part in a run must also
// be a QObject, which the run watches.
class SpellCheckJob
{
public:
    virtual ~SpellCheckJob() = default;

    // Set by startJob(): a job counts either its words or its chunks, the other stays -1.
    virtual int wordCount() const { return m_wordCount; }
    virtual int chunkCount() const { return m_chunkCount; }
    // The next position and the chunk at the given one; a null chunk ends the job.
    virtual QPair<QVariant, SpellCheckChunk *> nextChunk(const QVariant &position) = 0;
    // Prepares the job and returns the position of its first chunk.
    virtual QVariant startJob() = 0;
    // The run over the job has ended; stopped when the user stopped it.
    virtual void finishJob(bool stopped) = 0;

protected:
    void setWordCount(int count) { m_wordCount = count; }
    void setChunkCount(int count) { m_chunkCount = count; }

private:
    int m_wordCount = -1;
    int m_chunkCount = -1;
};

// One piece of editable text: it hands out its words one by one, shows a word selected and
// replaces it. A chunk is a QObject too.
class SpellCheckChunk
{
public:
    virtual ~SpellCheckChunk() = default;

    // Remembers the view's cursor; returns the position before the first word.
    virtual QVariant beginChunk() = 0;
    virtual void finishChunk(bool stopped) = 0;
    // The position of the next word and the word; an empty word: the chunk is exhausted.
    virtual QPair<QVariant, QString> nextWord(const QVariant &position) = 0;
    virtual void selectWord(const QVariant &position) = 0;
    // Where the word at the position shows, in screen coordinates, so that the run's dialog
    // can stand beside it; an empty rectangle when the chunk cannot tell.
    virtual QRect wordScreenRect(const QVariant &position)
    {
        Q_UNUSED(position)
        return QRect();
    }
    // Puts the result's replacement in the word's place; the walk goes on from the position returned.
    virtual QVariant replaceWordAt(const QVariant &position, const SpellResult &result) = 0;
};

} // namespace SpellCheckerLib
} // namespace Orvan

Q_DECLARE_INTERFACE(Orvan::SpellCheckerLib::SpellCheckJob, "SpellCheckJob")
Q_DECLARE_INTERFACE(Orvan::SpellCheckerLib::SpellCheckChunk, "SpellCheckChunk")
