#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace Orvan {
namespace SpeechLib {

// One reading aloud of a speech job on the process-wide speech engine, for readers below the
// language library (the idea text windows). The language library registers its maker at
// start-up; until then nothing can be read aloud.
class SpeechControllerIF : public QObject
{
    Q_OBJECT
public:
    // A controller over the job (a QObject offering a SpeechJob) with the engine set
    // running, or null when it cannot be made.
    using Creator = std::function<SpeechControllerIF *(QObject *job, QObject *parent)>;
    // Why the process cannot read aloud now; empty when it can.
    using Problem = std::function<QString()>;

    explicit SpeechControllerIF(QObject *parent);
    ~SpeechControllerIF() override;

    // Replace any earlier makers; empty ones leave the process without speech again.
    static void setCreator(const Creator &creator, const Problem &problem);
    static SpeechControllerIF *create(QObject *job, QObject *parent);
    static bool isAvailable();
    // Without the language library: that text-to-speech is not part of the program.
    static QString problem();

    // Starts the reading; the end signals follow when it ends.
    virtual void start() = 0;
    // Ends the reading at once: no further block is queued, the engine's queue is emptied
    // and its speech stopped, which ends the run.
    virtual void stopSpeaking() = 0;

signals:
    void message(int level, const QString &text);
    void finished();
    void finishedSpeaking();
};

} // namespace SpeechLib
} // namespace Orvan
