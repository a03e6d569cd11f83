#pragma once

#include "framework/views/ManagerWatchedView.h"
#include "framework/views/SpeechJob.h"

#include <QObject>
#include <QPointer>

class QMenu;

namespace Orvan {
namespace SpeechMan {

class SpeechView;

// The speech job of a view, living as the view's child: the reader walks it, it asks the view.
// A job object of its own, because a view is often a spell-check job as well, whose operations
// carry the same names.
class SpeechViewJob : public QObject, public SpeechLib::SpeechJob
{
    Q_OBJECT
    Q_INTERFACES(Orvan::SpeechLib::SpeechJob)
public:
    SpeechViewJob(SpeechView *view, QObject *parent);
    ~SpeechViewJob() override;

    std::pair<QVariant, SpeechLib::SpeechChunk *> nextChunk(const QVariant &position) override;
    QVariant startJob() override;
    void finishJob(bool cancelled) override;

private:
    SpeechView *m_view;
};

// Mix-in of the views whose texts the speech manager reads aloud while they have focus. The
// view reads its selected items when it has a selection, all of its content otherwise; the
// defaults read nothing.
class SpeechView : public OrvanBase::ManagerWatchedView<OrvanBase::ManagerKind::Speech>
{
public:
    using ManagerWatchedView::ManagerWatchedView;
    ~SpeechView() override;

    // The job a reader walks; made on the first call, as a child of the view (which must be
    // a QObject), null otherwise.
    SpeechLib::SpeechJob *speechJob();

    // The job's operations: the position before the first chunk (when a reading starts), the
    // chunk after a position with the position that follows it (no chunk ends the reading),
    // and the end of the reading.
    virtual QVariant speechJobStart();
    virtual std::pair<QVariant, SpeechLib::SpeechChunk *> speechJobChunk(const QVariant &position);
    virtual void speechJobFinish(bool cancelled);
    // Whether the view has selected items to read.
    virtual bool hasSelection() const;

    // The speech entries of a view's context menu; the speech manager offers none.
    void addSpeechMenuActions(QMenu *menu, bool readOnly);

private:
    QPointer<SpeechViewJob> m_job;
};

} // namespace SpeechMan
} // namespace Orvan
