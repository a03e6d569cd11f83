#pragma once

#include <QObject>

#include <functional>

class QTextEdit;

namespace Orvan {
namespace SpeechLib {

// The speech adapter of a rich-text edit: its text offered to the speech controller as a
// speech job, read sentence by sentence. Readers reach the job through the adapter's
// meta-object. The language library makes the adapters and registers its maker at start-up;
// until then an edit has none.
class SpeechTextEditIF : public QObject
{
    Q_OBJECT
public:
    using Creator = std::function<SpeechTextEditIF *(QTextEdit *edit, QObject *parent)>;

    explicit SpeechTextEditIF(QObject *parent);
    ~SpeechTextEditIF() override;

    // Replaces any earlier maker; an empty one leaves edits without adapter again.
    static void setCreator(const Creator &creator);
    // The adapter for the edit, or null while no maker is registered.
    static SpeechTextEditIF *create(QTextEdit *edit, QObject *parent);
};

} // namespace SpeechLib
} // namespace Orvan
