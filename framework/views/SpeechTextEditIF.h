#pragma once

#include "framework/views/SpeechJob.h"

#include <QObject>

#include <functional>

class QTextEdit;

namespace Orvan {
namespace SpeechLib {

// The speech adapter of a rich-text edit: its text offered to the speech controller as a
// speech job of one chunk, read sentence by sentence. Readers reach the job and the chunk
// through the adapter's meta-object. The language library makes the adapters and registers
// its maker at start-up; until then an edit has none.
class SpeechTextEditIF : public QObject, public SpeechJob, public SpeechChunk
{
    Q_OBJECT
    Q_INTERFACES(Orvan::SpeechLib::SpeechJob Orvan::SpeechLib::SpeechChunk)
public:
    using Creator = std::function<SpeechTextEditIF *(QTextEdit *edit, QObject *parent)>;

    explicit SpeechTextEditIF(QObject *parent);
    ~SpeechTextEditIF() override;

    // Replaces any earlier maker; an empty one leaves edits without adapter again.
    static void setCreator(const Creator &creator);
    // The adapter for the edit, or null while no maker is registered.
    static SpeechTextEditIF *create(QTextEdit *edit, QObject *parent);
    // The edit's own adapter (a child of the edit), made on the first request; null while
    // no maker is registered.
    static SpeechTextEditIF *adapterFor(QTextEdit *edit);

signals:
    void jobFinished(bool cancelled);
    void chunkFinished();
};

} // namespace SpeechLib
} // namespace Orvan
