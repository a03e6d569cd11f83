/*
 * Turns an importer's progress signals into a modal progress dialog. Each signal stores a total, a
 * count or a stage text and then calls update(), which decides by two timers whether to create or
 * repaint the dialog. With a null importer nothing is connected, so no dialog appears. A press of
 * Cancel sets the cancelled flag and is passed on to the importer.
 */
#include "app/docman/ImportProgress.h"

#include "persistence/native/DocImporter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProgressDialog>

namespace Orvan {
namespace DocMan {

ImportProgress::ImportProgress(Persistence::DocImporter *importer, const QString &fileName, QWidget *parent,
                               bool cancellable)
    : m_importer(importer)
    , m_parent(parent)
    , m_fileName(QFileInfo(fileName).fileName())
    , m_cancellable(cancellable)
{
    m_started.start();
    if (!importer)
        return;
    connect(importer, &Persistence::DocImporter::logTotalSteps, this, &ImportProgress::setTotal);
    connect(importer, &Persistence::DocImporter::logProgress, this, &ImportProgress::setDone);
    connect(importer, &Persistence::DocImporter::logIncProgress, this, [this] { setDone(m_done + 1); });
    connect(importer, qOverload<const QString &>(&Persistence::DocImporter::logMessage), this,
            &ImportProgress::setStage);
}

ImportProgress::~ImportProgress()
{
    // The parent may already have deleted the dialog; the QPointer is then null and the delete
    // does nothing.
    delete m_dialog;
}

QProgressDialog *ImportProgress::dialog() const
{
    return m_dialog;
}

void ImportProgress::setTotal(int total)
{
    m_total = qMax(0, total);
    update();
}

void ImportProgress::setDone(int done)
{
    m_done = done;
    update();
}

void ImportProgress::setStage(const QString &text)
{
    m_stage = text;
    update();
}

// A call that comes too early only leaves its value stored for a later paint. After a paint at
// 1000 ms, a call at 1030 returns and one at 1040 paints.
void ImportProgress::update()
{
    if (m_painted.isValid() && m_painted.elapsed() < kPaintEveryMs)
        return;
    if (!m_dialog && m_started.elapsed() < kShowAfterMs)
        return;
    m_painted.restart();
    if (!m_dialog) {
        m_dialog = new QProgressDialog(m_parent);
        m_dialog->setWindowTitle(QCoreApplication::applicationName());
        m_dialog->setWindowModality(Qt::ApplicationModal);
        // Reaching the maximum must not reset or hide the dialog, since a further setTotal may
        // start another count.
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->setMinimumDuration(0);
        m_dialog->setMinimumWidth(420);
        if (m_cancellable) {
            connect(m_dialog, &QProgressDialog::canceled, this, [this] {
                m_cancelled = true;
                if (m_importer)
                    m_importer->cancelClicked();
            });
        } else {
            m_dialog->setCancelButton(nullptr);
        }
        m_dialog->show();
    }
    // A total of 0 gives Qt's busy indicator, as minimum and maximum are then both 0. A count of
    // 12 with a total of 10 shows as 10.
    m_dialog->setMaximum(m_total);
    m_dialog->setValue(qBound(0, m_done, m_total));
    m_dialog->setLabelText(m_stage.isEmpty() ? tr("Reading %1...").arg(m_fileName)
                                             : tr("Reading %1: %2").arg(m_fileName, m_stage));
    // Paints the dialog and takes a press of Cancel; the dialog is modal, so the windows
    // behind it take no input meanwhile.
    QCoreApplication::processEvents();
}

} // namespace DocMan
} // namespace Orvan
