/*
 * Walks a folder tree depth first and reports matches both through fileFound() and in a list.
 * find() lower-cases the text once, then search() calls itself for subfolders. The hits and the
 * stop flag are shared by all levels, so a stop deep in the tree also ends the loops above it.
 * find() resets neither, so they carry over to a later call on the same worker.
 */
#include "framework/app/FileSystemWorker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTranslator>

#include <memory>

namespace Orvan {
namespace UIUtil {

FileSystemWorker::FileSystemWorker(QObject *parent, QProgressDialog *dialog)
    : QObject(parent)
    , m_progressDialog(dialog)
{
}

void FileSystemWorker::find(const QString &folder, const QString &text)
{
    search(folder, text.toLower());
}

void FileSystemWorker::search(const QString &folder, const QString &lowerText)
{
    std::unique_ptr<QTranslator> translator;
    // Names are translated folder by folder: with language "de" a folder's own filenames_de.qm
    // applies to its direct entries, and without that file the plain names are matched.
    if (m_translateNames) {
        const QString qmPath = folder + QDir::separator() + QStringLiteral("filenames_")
                               + m_languageCode + QStringLiteral(".qm");
        if (QFileInfo::exists(qmPath)) {
            translator = std::make_unique<QTranslator>();
            if (!translator->load(qmPath))
                translator.reset();
        }
    }

    // Symbolic links to folders are not followed: a link back up the tree would never end.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    for (const QFileInfo &entry : entries) {
        if (m_stopped)
            break;
        // This holds for folders too: with "bak" excluded, a folder named "old.bak" is skipped
        // with its contents.
        if (m_excludedSuffixes.contains(entry.suffix().toLower()))
            continue;
        const bool isFolder = entry.isDir();
        QString displayName = entry.baseName();
        if (translator) {
            const QString translated = translator->translate(isFolder ? "folder" : "file",
                                                             displayName.toUtf8().constData());
            if (!translated.isEmpty())
                displayName = translated;
        }
        const QString path = entry.filePath();
        if (displayName.toLower().contains(lowerText)) {
            emit fileFound(path);
            m_found.append(path);
        }
        // The 1001st hit sets the flag, and each level leaves its loop at its next entry.
        if (m_found.size() > MaxHits)
            m_stopped = true;
        if (isFolder && !entry.isSymLink())
            search(path, lowerText);

        if (m_progressDialog) {
            m_progressDialog->setValue(0);
            m_progressDialog->setLabelText(path);
            QCoreApplication::processEvents();
            // Handling events may delete the dialog, which turns the QPointer null, hence the
            // second test.
            if (m_progressDialog && m_progressDialog->wasCanceled())
                m_stopped = true;
        } else {
            QCoreApplication::processEvents();
        }
    }
    if (m_progressDialog)
        m_progressDialog->setValue(1);
}

} // namespace UIUtil
} // namespace Orvan
