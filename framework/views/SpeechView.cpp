/*
 * Lets a reader walk a view through a separate job object. speechJob() makes the job on demand,
 * and the job passes each start, chunk and finish call back to the view's virtual methods.
 */
#include "framework/views/SpeechView.h"

namespace Orvan {
namespace SpeechMan {

SpeechViewJob::SpeechViewJob(SpeechView *view, QObject *parent)
    : QObject(parent)
    , m_view(view)
{
    setObjectName(QStringLiteral("SpeechViewJob"));
}

SpeechViewJob::~SpeechViewJob() = default;

std::pair<QVariant, SpeechLib::SpeechChunk *> SpeechViewJob::nextChunk(const QVariant &position)
{
    return m_view->speechJobChunk(position);
}

QVariant SpeechViewJob::startJob()
{
    return m_view->speechJobStart();
}

void SpeechViewJob::finishJob(bool cancelled)
{
    m_view->speechJobFinish(cancelled);
}

SpeechView::~SpeechView() = default;

SpeechLib::SpeechJob *SpeechView::speechJob()
{
    // The job is the view's child, so it goes with the view and never outlives it.
    if (!m_job) {
        // The cross cast finds the QObject that the concrete view derives from beside this mix-in;
        // without one the job would have no owner, so none is made.
        auto *object = dynamic_cast<QObject *>(this);
        if (!object)
            return nullptr;
        m_job = new SpeechViewJob(this, object);
    }
    return m_job.data();
}

QVariant SpeechView::speechJobStart()
{
    return QVariant();
}

std::pair<QVariant, SpeechLib::SpeechChunk *> SpeechView::speechJobChunk(const QVariant &)
{
    // The null chunk ends the job, so a view that keeps this default is read as empty.
    return {QVariant(), nullptr};
}

void SpeechView::speechJobFinish(bool)
{
}

bool SpeechView::hasSelection() const
{
    return false;
}

void SpeechView::addSpeechMenuActions(QMenu *, bool)
{
}

} // namespace SpeechMan
} // namespace Orvan
