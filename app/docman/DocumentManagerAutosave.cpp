#include "app/docman/DocumentManagerSingleton.h"

#include "core/Exception.h"
#include "core/FileUtils.h"
#include "document/model/DocumentObj.h"
#include "framework/app/AppEnv.h"
#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"
#include "persistence/native/XMLStreamDocExporter.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace Orvan {
namespace DocMan {

namespace {

enum AutosaveLogLevel { AutosaveInfo = 3, AutosaveWarning = 4, AutosaveError = 5 };

bool autosaveSameFile(const QString &a, const QString &b)
{
    return !a.isEmpty() && !b.isEmpty() && QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

} // namespace

QString DocumentManagerSingleton::timeStampedAutoSaveName(const QString &folder, const QString &fileName,
                                                          const QDateTime &time)
{
    const QFileInfo info(fileName);
    QString stamp = time.toString(Qt::ISODate);
    stamp.replace(QLatin1Char(':'), QLatin1Char('-'));
    stamp.replace(QLatin1Char('T'), QLatin1Char('_'));
    return QStringLiteral("%1/%2-%3.%4").arg(folder, info.completeBaseName(), stamp, info.suffix());
}

bool DocumentManagerSingleton::autoSaveDocument(DocLib::Doc *doc)
{
    auto *document = qobject_cast<Document::DocumentObj *>(doc);
    if (!document)
        return false;
    OrvanBase::AppEnv *env = OrvanBase::AppEnv::instance();
    QString fileName = document->fileName();
    QString copy = document->autoSaveFileName();
    const bool saveSwitch = FeatureMan::FeatureManager::isEnabled(FeatureMan::SaveFile);
    const bool folderMode = FeatureMan::FeatureManager::isEnabled(FeatureMan::AutoSaveToFolder) && saveSwitch
        && env->autoSaveToFolder() && !fileName.isEmpty();
    const QString failedFolderText =
        tr("Failed to autosave because autosave folder \"%1\" does not exist or is unreadable.");
    if (folderMode) {
        QString base = env->autoSaveFolderName();
        if (base.isEmpty())
            base = QFileInfo(fileName).absolutePath();
        if (!Util::isReadableFolder(base)) {
            emitLogMessage(AutosaveError, failedFolderText.arg(base));
            return false;
        }
        const QString baseName = QFileInfo(fileName).completeBaseName();
        QDir dir(base);
        const QString subName = baseName + QLatin1Char('_') + tr("autosave");
        if (!dir.exists(subName))
            dir.mkdir(subName);
        const QString subfolder = dir.filePath(subName);
        if (!Util::isReadableFolder(subfolder)) {
            emitLogMessage(AutosaveWarning, failedFolderText.arg(subfolder));
            return false;
        }
        copy = timeStampedAutoSaveName(subfolder, fileName, QDateTime::currentDateTime());
    } else if (copy.isEmpty()) {
        if (fileName.isEmpty()) {
            fileName = env->userDocumentsFolder() + QLatin1Char('/') + document->id().toString() + QLatin1Char('.')
                + documentSuffix();
        }
        copy = fileName + QLatin1Char('~');
    }
    // A record pointing at the document's own file (a copy restored and then saved
    // under the copy's name) must never make autosave overwrite the user's file.
    if (autosaveSameFile(copy, document->fileName()))
        copy = document->fileName() + QLatin1Char('~');

    const QFileInfo copyInfo(copy);
    if (copyInfo.exists()) {
        if (!copyInfo.isWritable()) {
            // The copy is what cannot be written; the document's own file may well be writable.
            emitLogMessage(AutosaveWarning, tr("Failed to autosave because \"%1\" is Read-Only.").arg(copy));
            return false;
        }
        Util::clearHiddenAttribute(copy);
    }
    emitLogMessage(AutosaveInfo, tr("Autosaving..."));
    try {
        Persistence::XMLStreamDocExporter writer;
        writer.setAllLayers(FeatureMan::FeatureManager::isEnabled(FeatureMan::Layers));
        writer.exportToFile(copy, document);
    } catch (const Util::Exception &error) {
        emitLogMessage(AutosaveWarning,
                       tr("Failed to autosave document to '%1'.").arg(copy) + QLatin1Char('\n') + error.message());
        return false;
    }
    document->setAutoSaveFileName(copy);
    if (!folderMode)
        Util::setHiddenAttribute(copy);
    emitLogMessage(AutosaveInfo, tr("Autosave complete."));
    return true;
}

} // namespace DocMan
} // namespace Orvan
