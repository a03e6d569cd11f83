#include "app/docman/DocumentManagerSingleton.h"

#include "app/docman/AutoSaveCopyList.h"
#include "app/docwindow/DocWindow.h"
#include "app/docwindow/DocWindowManagerSingleton.h"
#include "core/Exception.h"
#include "core/FileUtils.h"
#include "core/Settings.h"
#include "document/model/DocumentObj.h"
#include "framework/app/AppEnv.h"
#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"
#include "persistence/native/XMLStreamDocExporter.h"
#include "platform/desktop/SnapshotTask.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace Orvan {
namespace DocMan {

namespace {

enum AutosaveLogLevel { AutosaveInfo = 3, AutosaveWarning = 4, AutosaveError = 5 };

// A copy of 10,000 ideas takes well under a second; one still running after minutes is stuck,
// and is ended so that the next interval can try again.
constexpr int CopyLimitMs = 5 * 60 * 1000;
// How long a save or a close waits for the copy under way before it ends it.
constexpr int CopyWaitMs = 60 * 1000;

bool autosaveSameFile(const QString &a, const QString &b)
{
    return !a.isEmpty() && !b.isEmpty() && QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// The folder exists, made with its parents when it did not.
bool ensureFolder(const QString &folder)
{
    return !folder.isEmpty() && (QFileInfo(folder).isDir() || QDir().mkpath(folder));
}

// Whether a copy at the path can be written: its folder takes new files, and a copy already
// there is not read-only.
bool copyIsWritable(const QString &copy)
{
    const QFileInfo file(copy);
    const QFileInfo folder(file.absolutePath());
    return folder.isDir() && folder.isWritable() && (!file.exists() || file.isWritable());
}

// The copy's place in the program's own folder, where every copy goes that its own place
// cannot take: an untitled document's under its identity, as in the documents folder; a
// document's under its name and a mark of its folder, so that two plans of one name stay two.
QString fallbackCopyPath(const Document::DocumentObj *document, const QString &suffix)
{
    const QString folder = DocumentManagerSingleton::autoSaveFallbackFolder();
    const QString fileName = document->fileName();
    if (fileName.isEmpty())
        return folder + QLatin1Char('/') + document->id().toString() + QLatin1Char('.') + suffix + QLatin1Char('~');
    const QFileInfo info(fileName);
    const QByteArray mark =
        QCryptographicHash::hash(QDir::cleanPath(info.absoluteFilePath()).toUtf8(), QCryptographicHash::Md5).toHex();
    return folder + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('-') + QString::fromLatin1(mark.left(8))
        + QLatin1Char('.') + info.suffix() + QLatin1Char('~');
}

// Writes the document to the first of the places that takes it, in the native format without
// a preview (nothing reads a copy's preview). The place written, or an empty text with the
// reason of the last failure in *error. Runs in the snapshot's process as well as in this one.
QString writeAutoSaveCopy(Document::DocumentObj *document, const QStringList &places, bool allLayers,
                          QString *error)
{
    for (const QString &place : places) {
        try {
            Persistence::XMLStreamDocExporter writer;
            writer.setAllLayers(allLayers);
            writer.exportToFile(place, document);
            return place;
        } catch (const Util::Exception &failure) {
            *error = failure.message();
        }
    }
    return QString();
}

// The places listed before a copy was written that hold none after it.
void forgetUnwritten(const QStringList &places)
{
    for (const QString &place : places) {
        if (!QFileInfo::exists(place))
            AutoSaveCopyList::forget(place);
    }
}

QString documentDisplayName(const Document::DocumentObj *document)
{
    if (!document->fileName().isEmpty())
        return QFileInfo(document->fileName()).fileName();
    return document->caption().isEmpty() ? DocumentManagerSingleton::tr("the untitled document") : document->caption();
}

} // namespace

// Where a copy of one document goes: the places to try in order, and whether they are the
// time-stamped copies of an autosave folder.
struct DocumentManagerSingleton::AutoSaveTarget
{
    QStringList places;
    // The first place is a time-stamped copy in an autosave folder, which the user keeps.
    bool folderMode = false;
    bool allLayers = false;

    bool isFolderCopy(const QString &written) const
    {
        return folderMode && !places.isEmpty() && places.first() == written;
    }
};

QString DocumentManagerSingleton::timeStampedAutoSaveName(const QString &folder, const QString &fileName,
                                                          const QDateTime &time)
{
    const QFileInfo info(fileName);
    QString stamp = time.toString(Qt::ISODate);
    stamp.replace(QLatin1Char(':'), QLatin1Char('-'));
    stamp.replace(QLatin1Char('T'), QLatin1Char('_'));
    return QStringLiteral("%1/%2-%3.%4").arg(folder, info.completeBaseName(), stamp, info.suffix());
}

QString DocumentManagerSingleton::autoSaveFallbackFolder()
{
    return QDir::fromNativeSeparators(Util::userApplicationDataFolder(true, Util::VersionId()))
        + QStringLiteral("/Autosave");
}

QString DocumentManagerSingleton::unnamedAutoSaveFolder()
{
    const QString documents = QDir::fromNativeSeparators(OrvanBase::AppEnv::instance()->userDocumentsFolder());
    return ensureFolder(documents) ? documents : QString();
}

QString DocumentManagerSingleton::folderModeCopy(Document::DocumentObj *document)
{
    const QString fileName = document->fileName();
    const QString failedFolderText =
        tr("Failed to autosave because autosave folder \"%1\" does not exist or is unreadable.");
    QString base = OrvanBase::AppEnv::instance()->autoSaveFolderName();
    if (base.isEmpty())
        base = QFileInfo(fileName).absolutePath();
    if (!ensureFolder(base) || !Util::isReadableFolder(base)) {
        emitLogMessage(AutosaveError, failedFolderText.arg(base));
        return QString();
    }
    const QString baseName = QFileInfo(fileName).completeBaseName();
    QDir dir(base);
    const QString subName = baseName + QLatin1Char('_') + tr("autosave");
    if (!dir.exists(subName))
        dir.mkdir(subName);
    const QString subfolder = dir.filePath(subName);
    if (!Util::isReadableFolder(subfolder)) {
        emitLogMessage(AutosaveWarning, failedFolderText.arg(subfolder));
        return QString();
    }
    return timeStampedAutoSaveName(subfolder, fileName, QDateTime::currentDateTime());
}

DocumentManagerSingleton::AutoSaveTarget DocumentManagerSingleton::autoSaveTarget(Document::DocumentObj *document)
{
    OrvanBase::AppEnv *env = OrvanBase::AppEnv::instance();
    QString fileName = document->fileName();
    QString copy = document->autoSaveFileName();
    AutoSaveTarget target;
    target.folderMode = FeatureMan::FeatureManager::isEnabled(FeatureMan::AutoSaveToFolder)
        && FeatureMan::FeatureManager::isEnabled(FeatureMan::SaveFile) && env->autoSaveToFolder()
        && !fileName.isEmpty();
    if (target.folderMode) {
        copy = folderModeCopy(document);
        target.folderMode = !copy.isEmpty();
    } else if (copy.isEmpty()) {
        if (fileName.isEmpty()) {
            const QString folder = unnamedAutoSaveFolder();
            if (!folder.isEmpty())
                fileName = folder + QLatin1Char('/') + document->id().toString() + QLatin1Char('.') + documentSuffix();
        }
        if (!fileName.isEmpty())
            copy = fileName + QLatin1Char('~');
    }
    // A record pointing at the document's own file (a copy restored and then saved
    // under the copy's name) must never make autosave overwrite the user's file.
    if (autosaveSameFile(copy, document->fileName()))
        copy = document->fileName() + QLatin1Char('~');

    if (!copy.isEmpty() && QFileInfo(copy).exists() && !QFileInfo(copy).isWritable()) {
        emitLogMessage(AutosaveWarning, tr("Failed to autosave because \"%1\" is Read-Only.")
                                            .arg(fileName.isEmpty() ? copy : fileName));
    } else if (!copy.isEmpty() && copyIsWritable(copy)) {
        Util::clearHiddenAttribute(copy);
        target.places.append(copy);
    } else if (!copy.isEmpty()) {
        emitLogMessage(AutosaveInfo, tr("The folder of \"%1\" cannot be written: the copy goes to the program's "
                                        "own folder.")
                                         .arg(QDir::toNativeSeparators(copy)));
    }
    // A copy its own place cannot take, or that fails there (a full disk, a folder gone), is
    // written to the program's own folder instead: the work is kept either way.
    const QString fallback = fallbackCopyPath(document, documentSuffix());
    if (!autosaveSameFile(copy, fallback) && ensureFolder(QFileInfo(fallback).absolutePath()))
        target.places.append(fallback);
    target.folderMode = target.folderMode && !target.places.isEmpty() && target.places.first() == copy;
    target.allLayers = FeatureMan::FeatureManager::isEnabled(FeatureMan::Layers);
    return target;
}

bool DocumentManagerSingleton::autoSaveDocument(DocLib::Doc *doc)
{
    auto *document = qobject_cast<Document::DocumentObj *>(doc);
    if (!document)
        return false;
    // A copy under way is the older one; it lands first.
    waitForAutoSave(document);
    AutoSaveTarget target;
    return beginAutoSave(document, &target) && writeAutoSaveHere(document, target);
}

bool DocumentManagerSingleton::startAutoSave(DocLib::Doc *doc)
{
    auto *document = qobject_cast<Document::DocumentObj *>(doc);
    if (!document)
        return false;
    // One copy of a document at a time: a large document still being copied is left to finish,
    // and the next interval asks again.
    if (isAutoSaving(document))
        return false;
    AutoSaveTarget target;
    if (!beginAutoSave(document, &target))
        return false;

    // The copy is written by a snapshot of the program taken now: the window goes on at once,
    // and the copy holds the document as it is at this moment, however it changes meanwhile.
    auto *task = new Desktop::SnapshotTask(this);
    const QStringList places = target.places;
    const bool allLayers = target.allLayers;
    const bool started = task->start([document, places, allLayers](QString *text) {
        QString error;
        const QString written = writeAutoSaveCopy(document, places, allLayers, &error);
        *text = written.isEmpty() ? error : written;
        return !written.isEmpty();
    });
    if (!started) {
        delete task;
        return writeAutoSaveHere(document, target);
    }
    m_autoSaves.insert(document, task);
    const QPointer<Document::DocumentObj> alive(document);
    connect(task, &Desktop::SnapshotTask::finished, this,
            [this, task, document, alive, target](bool ok, const QString &text) {
                m_autoSaves.remove(document);
                task->deleteLater();
                if (!alive) {
                    // Closed while its copy was written: the copy outlived the document it kept.
                    if (ok && !target.isFolderCopy(text))
                        QFile::remove(text);
                    forgetUnwritten(target.places);
                    return;
                }
                // A failed copy is due again: the next interval tries once more.
                if (!finishAutoSave(alive.data(), target, ok ? text : QString(), ok ? QString() : text))
                    alive->setAutoSavedVersion(Util::VersionId(0, 0, 0));
            });
    // A document closed while its copy is written waits for it, so that what the copy wrote
    // is removed with the document, not left behind to be offered at the next start.
    connect(document, &QObject::destroyed, task, [task] { task->finishWithin(CopyWaitMs); });
    task->setTimeLimit(CopyLimitMs);
    return true;
}

bool DocumentManagerSingleton::beginAutoSave(Document::DocumentObj *document, AutoSaveTarget *target)
{
    *target = autoSaveTarget(document);
    if (target->places.isEmpty())
        return finishAutoSave(document, *target, QString(), tr("no folder can take the copy"));
    emitLogMessage(AutosaveInfo, tr("Autosaving..."));
    // Listed before it is written: a crash the moment the copy is on disk must not leave it
    // unknown to the next start.
    for (const QString &place : qAsConst(target->places))
        AutoSaveCopyList::record(place, document->fileName());
    return true;
}

bool DocumentManagerSingleton::writeAutoSaveHere(Document::DocumentObj *document, const AutoSaveTarget &target)
{
    QString error;
    const QString written = writeAutoSaveCopy(document, target.places, target.allLayers, &error);
    return finishAutoSave(document, target, written, error);
}

bool DocumentManagerSingleton::isAutoSaving(const DocLib::Doc *document) const
{
    return m_autoSaves.contains(document);
}

void DocumentManagerSingleton::waitForAutoSave(const DocLib::Doc *document)
{
    if (Desktop::SnapshotTask *task = m_autoSaves.value(document))
        task->finishWithin(CopyWaitMs);
}

bool DocumentManagerSingleton::finishAutoSave(Document::DocumentObj *document, const AutoSaveTarget &target,
                                              const QString &written, const QString &error)
{
    if (written.isEmpty()) {
        forgetUnwritten(target.places);
        const QString copy = target.places.isEmpty() ? documentDisplayName(document) : target.places.first();
        emitLogMessage(AutosaveWarning, tr("Failed to autosave document to '%1'.").arg(copy) + QLatin1Char('\n') + error);
        // The status bar holds one short line; the whole reason is the notice's tip.
        constexpr int ShortReason = 60;
        showAutoSaveProblem(
            document,
            tr("Not autosaved: %1. Save to keep your changes.")
                .arg(error.size() <= ShortReason ? error : tr("the copy could not be written")),
            tr("No autosave copy of %1 could be written: %2\nSave the document to keep your changes, or choose a "
               "documents folder or an autosave folder you can write in the options.")
                .arg(documentDisplayName(document), error));
        return false;
    }
    const QString previous = document->autoSaveFileName();
    if (!previous.isEmpty() && !autosaveSameFile(previous, written)) {
        // A copy that moved (to the program's folder, or back) leaves no older one behind to be
        // offered later; time-stamped copies in an autosave folder are the user's to keep.
        if (previous.endsWith(QLatin1Char('~')))
            QFile::remove(previous);
        AutoSaveCopyList::forget(previous);
    }
    document->setAutoSaveFileName(written);
    if (!target.isFolderCopy(written))
        Util::setHiddenAttribute(written);
    forgetUnwritten(target.places);
    AutoSaveCopyList::record(written, document->fileName());
    showAutoSaveProblem(document, QString(), QString());
    emitLogMessage(AutosaveInfo, tr("Autosave complete."));
    return true;
}

void DocumentManagerSingleton::showAutoSaveProblem(Document::DocumentObj *document, const QString &text,
                                                   const QString &details)
{
    for (DocWindowMan::DocWindow *window : DocWindowMan::DocWindowManagerSingleton::instance()->docWindows()) {
        if (window->document() == document)
            window->showAutoSaveProblem(text, details);
    }
}

} // namespace DocMan
} // namespace Orvan
