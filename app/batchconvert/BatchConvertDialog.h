#pragma once

#include "app/batchconvert/BatchConversion.h"

#include <QDialog>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace Ui {
class BatchConvertDialogBase;
}

namespace Orvan {
namespace Persistence {
class DocExporter;
}

namespace DocMan {

// Converts every document of a folder (and, when asked, its sub-folders) into another format,
// mirroring the folders below the output folder, or copies them into one flat upload folder
// with thumbnails and three index files. Shows its progress, can be aborted, asks what to do
// about each file that fails, and never writes over a file it reads.
class BatchConvertDialog : public QDialog
{
    Q_OBJECT
public:
    // The exporter of an export type, owned by the caller; null when there is none.
    using ExporterFactory = std::function<Persistence::DocExporter *(int exportType)>;

    BatchConvertDialog(QWidget *parent, const char *name, bool modal, Qt::WindowFlags flags = Qt::WindowFlags());
    ~BatchConvertDialog() override;

    // Tests hand in exporters of their own; an empty function restores the program's.
    static void setExporterFactory(const ExporterFactory &factory);

signals:
    void showHelpPage(const QString &page);

public slots:
    void cancelClicked();
    void okClicked();
    void browseInputFolderClicked();
    void browseOutputFolderClicked();
    void helpClicked();

private:
    enum class Step { GoOn, Skip, Stop };
    struct RunEnd
    {
        bool stopped;
        int done;
    };

    void fillOutputFormats();
    void fitToContents();
    QString browseFolder(const QString &caption);
    bool refuseRun(const QString &input, const QString &output, int types, int format);
    // Hands each file of the run to handleFile under a progress dialog that can abort it.
    RunEnd runOverFiles(bool copying, const std::function<Step(const QString &relative)> &handleFile);
    void convertFiles(const QString &input, const QString &output, int types, int format);
    Step convertFile(const QString &input, const QString &output, const QString &relative, int types, int format);
    void copyFiles(const QString &input, const QString &output);
    Step copyFile(const QString &input, const QString &output, const QString &relative);
    // Asks whether to go on after a file failed; the answer also notes the failure.
    Step askToContinue(const QString &title, const QString &text, const QString &path, const QString &reason);
    void noteFailure(const QString &path, const QString &reason);
    void reportEnd(bool stopped, int done, bool copying);

    std::unique_ptr<Ui::BatchConvertDialogBase> m_ui;
    QStringList m_files;
    // The files of the run, cleaned absolute paths: none of them is ever written to.
    QSet<QString> m_sources;
    QStringList m_failures;
    UploadIndex m_index;
    bool m_running = false;
};

} // namespace DocMan
} // namespace Orvan
