#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

namespace Orvan {
namespace Persistence {
class DocImporter;
}

namespace DocMan {

// The progress of a file being read into a document. Importers run on the window's thread,
// so while one reads, nothing else would paint or answer: once the reading has taken a second
// a modal dialog shows how far it is, and the events are let through every few tens of
// milliseconds, enough for the dialog to paint and its Cancel to be pressed. Cancel asks the
// importer to stop; the caller drops the document it was filling.
class ImportProgress : public QObject
{
    Q_OBJECT
public:
    ImportProgress(Persistence::DocImporter *importer, const QString &fileName, QWidget *parent,
                   bool cancellable);
    ~ImportProgress() override;

    bool wasCancelled() const { return m_cancelled; }
    // Null until the reading has taken long enough to show it.
    QProgressDialog *dialog() const;

    // How long the reading runs before the dialog shows, and how often it is painted.
    static constexpr int kShowAfterMs = 1000;
    static constexpr int kPaintEveryMs = 40;

private:
    void setTotal(int total);
    void setDone(int done);
    void setStage(const QString &text);
    void update();

    QPointer<Persistence::DocImporter> m_importer;
    QPointer<QWidget> m_parent;
    QPointer<QProgressDialog> m_dialog;
    QString m_fileName;
    QString m_stage;
    bool m_cancellable;
    bool m_cancelled = false;
    int m_total = 0;
    int m_done = 0;
    QElapsedTimer m_started;
    QElapsedTimer m_painted;
};

} // namespace DocMan
} // namespace Orvan
