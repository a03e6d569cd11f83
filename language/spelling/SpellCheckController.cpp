/*
 * Runs one spell check as a loop that can pause: start() enters checkNextChunk(), which hands each
 * chunk to checkNextWord(), which returns to it when the chunk has no more words. A rejected word
 * goes to askUser(), which shows the dialog and lets the call stack unwind; handleChoiceMade()
 * later applies the answer and resumes from the saved word position. A non-empty m_pending.word
 * marks the paused state. Job, chunk, checker and dialog are held by guarded pointers, since any
 * of them may be deleted during the pause.
 */
#include "language/spelling/SpellCheckController.h"

#include "framework/dialogs/MsgBox.h"
#include "framework/views/SpellCheckJob.h"
#include "language/spelling/SpellCheckDialog.h"
#include "language/spelling/SpellChecker.h"

#include <QWidget>

namespace Orvan {
namespace SpellCheckerLib {

namespace {

constexpr int InfoLevel = 3;

} // namespace

// The job is kept as a QObject so that its deletion can be noticed; one that is not a QObject
// becomes null here and counts as no job.
SpellCheckController::SpellCheckController(SpellChecker *checker, SpellCheckJob *job, QObject *parent)
    : QObject(parent)
    , m_parent(parent)
    , m_checker(checker)
    , m_job(dynamic_cast<QObject *>(job))
{
    setObjectName(QStringLiteral("SpellCheckController"));
    if (SpellCheckJob *started = this->job())
        m_chunkPosition = started->startJob();
}

// Finishes the chunk still held before its job, telling both whether the run was stopped.
SpellCheckController::~SpellCheckController()
{
    if (SpellCheckChunk *held = chunk())
        held->finishChunk(m_stopped);
    if (SpellCheckJob *held = job())
        held->finishJob(m_stopped);
    // A run deleted while it waits takes its dialog with it.
    if (m_dialog && !m_ended)
        delete m_dialog.data();
}

SpellCheckJob *SpellCheckController::job() const
{
    return dynamic_cast<SpellCheckJob *>(m_job.data());
}

SpellCheckChunk *SpellCheckController::chunk() const
{
    return dynamic_cast<SpellCheckChunk *>(m_chunk.data());
}

SpellCheckDialog *SpellCheckController::dialog()
{
    if (!m_dialog) {
        m_dialog = new SpellCheckDialog(qobject_cast<QWidget *>(m_parent.data()));
        // Closing the dialog's window stops the run, as Stop does.
        connect(m_dialog.data(), &SpellCheckDialog::closing, this, &SpellCheckController::handleDialogClosing);
    }
    return m_dialog;
}

// Does nothing without a started checker and a job, or when there is nothing to count. m_running
// is never reset, so a controller makes one run at most.
void SpellCheckController::start()
{
    SpellCheckJob *walked = job();
    if (!m_checker || !m_checker->isStarted() || !walked || m_running)
        return;
    // -1 means the job cannot count words; progress then moves by chunks instead.
    int count = walked->wordCount();
    m_countsWords = count != -1;
    if (!m_countsWords)
        count = walked->chunkCount();
    if (count == 0)
        return;
    m_running = true;
    SpellCheckDialog *shown = dialog();
    // A job that cannot count its chunks gets a busy bar.
    m_progressMaximum = qMax(0, count);
    shown->setProgressMaximum(m_progressMaximum);
    m_checker->notifyStarted();
    shown->appendLog(tr("Spell checking started."));
    shown->appendLog(m_countsWords ? tr("Found %1 words.").arg(count) : tr("Found %1 chunks of text.").arg(count));
    checkNextChunk();
}

void SpellCheckController::advanceProgress()
{
    ++m_progress;
    // Every word would ask the bar to measure itself again; a step of 1/500 is finer than it
    // can draw.
    if (qint64(m_progress - m_progressShown) * 500 >= m_progressMaximum)
        showProgress();
}

void SpellCheckController::showProgress()
{
    if (m_progressShown == m_progress)
        return;
    m_progressShown = m_progress;
    dialog()->setProgressValue(m_progress);
}

void SpellCheckController::checkNextChunk()
{
    SpellCheckChunk *next = nullptr;
    if (SpellCheckJob *walked = job()) {
        const QPair<QVariant, SpellCheckChunk *> step = walked->nextChunk(m_chunkPosition);
        m_chunkPosition = step.first;
        next = step.second;
    }
    // A chunk that is not a QObject becomes null here and ends the run in the test below.
    m_chunk = dynamic_cast<QObject *>(next);
    if (next)
        m_wordPosition = next->beginChunk();
    if (next && m_chunk && !dialog()->isStopped()) {
        if (!m_countsWords)
            advanceProgress();
        checkNextWord();
        return;
    }
    // The run is over.
    showProgress();
    SpellCheckDialog *shown = dialog();
    emit logMessage(InfoLevel, shown->isStopped() ? tr("Spell check stopped") : tr("Spell check complete"));
    // Read before close() below, because closing marks the dialog as stopped and a complete run
    // would then look like a stopped one. m_ended is also set before it, so that
    // handleDialogClosing() ignores this closing.
    m_stopped = shown->isStopped();
    m_ended = true;
    if (m_checker)
        m_checker->notifyFinished();
    shown->close();
    // A check that went to the end says so where the person sees it, also when it found
    // nothing to ask about; a stopped one ends quietly.
    if (!m_stopped)
        UIUtil::MsgBox::showInformation(qobject_cast<QWidget *>(m_parent.data()), tr("Spell Checker"),
                                        tr("Spell check complete"));
    emit finishSpellChecker();
}

// Walks on from m_wordPosition until a word needs the user or the chunk ends, which an empty word
// signals. A stop is noticed here too, after the next word has been fetched.
void SpellCheckController::checkNextWord()
{
    // The chunk is looked up once per stretch of words: only a choice applied can end it.
    SpellCheckChunk *held = chunk();
    while (held) {
        const QPair<QVariant, QString> step = held->nextWord(m_wordPosition);
        m_wordPosition = step.first;
        m_currentWord = step.second;
        if (m_currentWord.isEmpty() || dialog()->isStopped())
            break;
        if (m_countsWords)
            advanceProgress();
        if (!m_decisionsForAll.isEmpty()) {
            // Decisions are keyed in lower case, so Ignore All on "Teh" also covers "teh" and
            // "TEH". They are looked up before the checker is asked.
            const auto decided = m_decisionsForAll.constFind(m_currentWord.toLower());
            if (decided != m_decisionsForAll.constEnd()) {
                m_pending = decided.value();
                applyChoice();
                // A replacement may have ended the chunk, so the pointer is looked up again.
                held = chunk();
                continue;
            }
        }
        if (!m_checker || m_checker->isCorrect(m_currentWord))
            continue;
        askUser();
        return;
    }
    if (isWaiting())
        return;
    held = chunk();
    if (held)
        held->finishChunk(m_stopped);
    m_chunk = nullptr;
    checkNextChunk();
}

void SpellCheckController::askUser()
{
    m_pending.choice = SpellResult::NoChoice;
    m_pending.replacement.clear();
    m_pending.suggestions.clear();
    if (m_currentWord.isEmpty())
        return;
    // From here on isWaiting() is true, so a choice or a closing of the dialog is accepted.
    m_pending.word = m_currentWord;
    showProgress();
    m_pending.suggestions = m_checker ? m_checker->suggest(m_currentWord) : QStringList();
    SpellCheckDialog *shown = dialog();
    if (SpellCheckChunk *held = chunk()) {
        held->selectWord(m_wordPosition);
        shown->standBeside(held->wordScreenRect(m_wordPosition));
    }
    // Must come before showChoicePage(), which enables the Replace buttons by this flag.
    shown->setHasSuggestions(!m_pending.suggestions.isEmpty());
    shown->setResult(m_pending);
    shown->showChoicePage();
    // Made for every question; the unique connection keeps one choice from being handled several
    // times.
    connect(shown, &SpellCheckDialog::choiceMade, this, &SpellCheckController::handleChoiceMade, Qt::UniqueConnection);
}

void SpellCheckController::handleChoiceMade(const SpellResult &result)
{
    // A choice that reaches a run not waiting for one changes nothing.
    if (!isWaiting())
        return;
    // Copied before anything else runs: the result belongs to the dialog, which overwrites it when
    // the next word is shown.
    m_pending.word = result.word;
    m_pending.choice = result.choice;
    m_pending.suggestions = result.suggestions;
    m_pending.replacement = result.replacement;
    applyChoice();
    checkNextWord();
}

void SpellCheckController::handleDialogClosing()
{
    if (m_ended || !isWaiting())
        return;
    // Closing counts as choosing Stop: applyChoice() marks the dialog stopped, and the resumed
    // walk then ends the run.
    SpellResult stop = m_pending;
    stop.choice = SpellResult::Stop;
    handleChoiceMade(stop);
}

// Carries out m_pending on the current word, whether it was just chosen or remembered from an
// earlier "all" decision. Ignore needs no action and falls to the default.
void SpellCheckController::applyChoice()
{
    const QString key = m_currentWord.toLower();
    switch (m_pending.choice) {
    case SpellResult::ReplaceAll:
        // Stored with its ReplaceAll choice, so a later hit comes through this same case and is
        // replaced as well.
        if (!m_decisionsForAll.contains(key))
            m_decisionsForAll.insert(key, m_pending);
        Q_FALLTHROUGH();
    case SpellResult::Replace:
        if (SpellCheckChunk *held = chunk())
            m_wordPosition = held->replaceWordAt(m_wordPosition, m_pending);
        break;
    case SpellResult::IgnoreAll:
        if (!m_decisionsForAll.contains(key))
            m_decisionsForAll.insert(key, m_pending);
        break;
    case SpellResult::AddToDictionary:
        if (m_checker)
            m_checker->addWord(m_pending.word);
        break;
    case SpellResult::Stop:
        dialog()->handleCancelClicked();
        break;
    default:
        break;
    }
    // Ends the waiting state. It comes last because the cases above still need the word.
    m_pending.word.clear();
}

} // namespace SpellCheckerLib
} // namespace Orvan
