#pragma once

#include "framework/views/SpellResult.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QVariant>

namespace Orvan {
namespace SpellCheckerLib {

class SpellCheckChunk;
class SpellCheckDialog;
class SpellCheckJob;
class SpellChecker;

// Drives one spell-check run over a job: walks its chunks and words synchronously until a word
// is rejected, shows it in the dialog, and goes on when the user has chosen. Replace All and
// Ignore All hold for the rest of this run.
class SpellCheckController : public QObject
{
    Q_OBJECT
public:
    // Starts the job at once (it counts its words or chunks).
    SpellCheckController(SpellChecker *checker, SpellCheckJob *job, QObject *parent);
    ~SpellCheckController() override;

    void start();
    // The run's dialog, made on first use.
    SpellCheckDialog *dialog();
    bool isWaiting() const { return !m_pending.word.isEmpty(); }
    bool isStopped() const { return m_stopped; }

signals:
    void spellFinished();
    void finishSpellChecker();
    void logMessage(int level, const QString &text);

public slots:
    void handleChoiceMade(const Orvan::SpellCheckerLib::SpellResult &result);

private:
    void checkNextChunk();
    void checkNextWord();
    void askUser();
    void applyChoice();
    void handleDialogClosing();
    SpellCheckJob *job() const;
    SpellCheckChunk *chunk() const;
    void advanceProgress();
    void showProgress();

    QPointer<QObject> m_parent;
    QPointer<SpellCheckDialog> m_dialog;
    QPointer<SpellChecker> m_checker;
    QPointer<QObject> m_job;
    QVariant m_chunkPosition;
    QPointer<QObject> m_chunk;
    QVariant m_wordPosition;
    bool m_countsWords = true;
    QString m_currentWord;
    SpellResult m_pending;
    QMap<QString, SpellResult> m_decisionsForAll;
    bool m_stopped = false;
    bool m_running = false;
    bool m_ended = false;
    // Words or chunks passed, and how many of them the bar shows: the bar moves in steps a
    // person can see, and shows the exact count whenever the run waits or ends.
    int m_progress = 0;
    int m_progressShown = 0;
    int m_progressMaximum = 0;
};

} // namespace SpellCheckerLib
} // namespace Orvan
