/*
 * Saves documents to their own file, under a new name, as a template or in another format. Save
 * goes from saveDocument to saveDocumentAsType, and Save As from the dialog through
 * saveDocumentToFile; both end in writeDocument, which asks about existing files, runs the
 * exporter and updates the document's saved state. Pictures that an exporter needs are taken from
 * the window beforehand, because writeDocument sees only the document. False means that nothing
 * was saved, often because the user declined, while failed writing travels as an exception to the
 * method that started the save, which shows it as a warning.
 */
#include "app/docman/DocumentManagerSingleton.h"

#include "app/docman/AutoSaveCopyList.h"

#include "app/docwindow/DocWindow.h"
#include "app/docwindow/DocWindowManagerSingleton.h"
#include "core/Exception.h"
#include "core/FileStamp.h"
#include "core/FileUtils.h"
#include "document/model/DocumentObj.h"
#include "document/model/RootNode.h"
#include "framework/app/AppEnv.h"
#include "framework/app/SplashScreen.h"
#include "framework/dialogs/FileDialog.h"
#include "framework/dialogs/MouseCursorHandle.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/log/LogWindowImpl.h"
#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"
#include "persistence/native/DocExporter.h"
#include "persistence/native/DocExporterFactory.h"
#include "persistence/print/PrintManagerSingleton.h"
#include "widgets/controls/DialogHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPicture>
#include <QPixmap>
#include <QPushButton>

#include <memory>

namespace Orvan {
namespace DocMan {

namespace {

constexpr int kSaveInfoLevel = 3;
constexpr int kSaveErrorLevel = 5;

// A null window gives a null document, so the methods below need one test of the result for both
// cases.
Document::DocumentObj *savedDocumentOf(DocWindowMan::DocWindow *window)
{
    return window ? Document::DocumentObj::toDocumentObj(window->document()) : nullptr;
}

// Clients hand over their values before the resources are tidied, so that the tidying judges the
// document with those values in it.
void collectAndTidy(Document::DocumentObj *document)
{
    if (Document::RootNode *root = document->rootNode())
        root->requestValuesFromClients();
    document->removeUnneededResources();
}

// A save that fails has a cause the user can mend (a folder gone, a full disk, no right to
// write): told as a warning about the save, not as a failure of the program, with what was
// kept and what to do.
void showSaveFailure(QWidget *parent, const Util::Exception &error)
{
    UIUtil::MsgBox::showMessage(
        QMessageBox::Warning, parent, DocumentManagerSingleton::tr("Cannot Save File"), error.message(),
        DocumentManagerSingleton::tr("The file on disk was left as it was, and the window keeps your changes. "
                                     "Mend the cause and save again, or save to another place with Save As."),
        false, {}, 0);
}

// Writable also covers a file that does not exist; it means that nothing read-only stands in the
// way, not that the write will succeed.
enum class ReadOnlyAnswer { Writable, SaveAs, Cancel };

// Saving over the document's own file when that is read-only: says so and offers a new name;
// Retry looks at the file again.
ReadOnlyAnswer askAboutReadOnlyFile(QWidget *parent, const QString &path)
{
    for (;;) {
        const QFileInfo file(path);
        // A file that is gone counts as writable: saving then creates it anew under the old name.
        if (!file.exists() || file.isWritable())
            return ReadOnlyAnswer::Writable;
        // The splash screen could cover the box and a wait cursor would suggest that no answer is
        // expected, so both go first. restoreOverrideCursor takes one cursor off Qt's stack and
        // does nothing when the stack is empty.
        UIUtil::SplashScreen::hideInstance();
        QGuiApplication::restoreOverrideCursor();
        QMessageBox box(QMessageBox::Warning, DocumentManagerSingleton::tr("File is read-only"),
                        DocumentManagerSingleton::tr("The file %1 is read-only, so your changes cannot be saved "
                                                     "to it. Save them under another name with Save As.")
                            .arg(QDir::toNativeSeparators(path)),
                        QMessageBox::Save | QMessageBox::Retry | QMessageBox::Cancel, parent);
        box.button(QMessageBox::Save)->setText(DocumentManagerSingleton::tr("Save As..."));
        box.setDefaultButton(QMessageBox::Save);
        const int answer = box.exec();
        if (answer == QMessageBox::Save)
            return ReadOnlyAnswer::SaveAs;
        // Retry goes round the loop and reads the file's state afresh; other answers, closing the
        // box among them, count as Cancel.
        if (answer != QMessageBox::Retry)
            return ReadOnlyAnswer::Cancel;
    }
}

QWidget *activeDocWindowWidget()
{
    return DocWindowMan::DocWindowManagerSingleton::instance()->activeDocWidget();
}

// Start folder for a suggested name that brings no absolute folder of its own: the last one
// visited, or the user's documents folder when none is remembered.
QString saveStartFolder()
{
    OrvanBase::AppEnv *env = OrvanBase::AppEnv::instance();
    const QString last = QDir::fromNativeSeparators(env->lastVisitedDocumentFolder());
    return last.isEmpty() ? env->userDocumentsFolder() : last;
}

} // namespace

// Makes a throwaway exporter just to ask what the format needs, so that costly views are not drawn
// for nothing. Outputs the format does not need stay as the caller made them. writeDocument
// creates its own exporter and asks the same questions again, so the two must be given the same
// export type.
void DocumentManagerSingleton::gatherMapMaterial(DocWindowMan::DocWindow *window, int exportType, QPicture *picture,
                                                 QPixmap *pixmap, QString *imageMap) const
{
    std::unique_ptr<Persistence::DocExporter> probe(Persistence::createDocExporter(exportType, QString()));
    if (!window || !probe)
        return;
    // One QPicture serves both kinds, so a format asking for both gets the plain map picture.
    if (probe->needsMapPicture())
        *picture = window->pictureOfCurrentView(0);
    else if (probe->needsMapVectorPicture())
        *picture = window->pictureOfCurrentView(1);
    if (probe->needsMapImage())
        *pixmap = QPixmap::fromImage(window->imageOfCurrentView(probe->mapImageSize()));
    if (probe->needsImageMap())
        *imageMap = window->imageMapOfCurrentView();
}

// The checks run in a fixed order: a document without a usable name goes to Save As, then a
// read-only file is dealt with, then one changed by another program. Only a file that passes them
// all is written over. Exceptions end here as a warning, so callers see just true or false.
bool DocumentManagerSingleton::saveDocument(DocWindowMan::DocWindow *window)
{
    Document::DocumentObj *document = savedDocumentOf(window);
    if (!document)
        return false;
    try {
        QString fileName;
        {
            // The inner block ends the busy cursor before a dialog can open below.
            UIUtil::MouseCursorHandle busy;
            // Text still being edited must reach the document before its name and resources are
            // looked at, or the save would miss it.
            window->commitEdits();
            fileName = document->fileName();
            document->removeUnneededResources();
        }
        // needsSaveAs holds for documents that have a name but must not be written back to it,
        // such as those loaded with saveAsRequired.
        if (fileName.isEmpty() || document->needsSaveAs())
            return saveDocumentAs(window, document->suggestedFileName());
        switch (askAboutReadOnlyFile(activeDocWindowWidget(), fileName)) {
        case ReadOnlyAnswer::SaveAs:
            return saveDocumentAs(window, fileName);
        case ReadOnlyAnswer::Cancel:
            return false;
        case ReadOnlyAnswer::Writable:
            break;
        }
        // Written over without a question, a file another program changed meanwhile (a sync
        // tool, a colleague on a shared folder) would lose that program's version unseen.
        if (document->fileStamp().changedOnDisk(fileName)) {
            switch (askAboutChangedFile(window, fileName)) {
            case ChangedFileSaveAs:
                return saveDocumentAs(window, document->suggestedFileName());
            case ChangedFileCancel:
                emit logMessage(kSaveInfoLevel, tr("Save file %1 aborted").arg(fileName));
                return false;
            // Overwrite lands here and goes on to the save below.
            default:
                break;
            }
        }
        // The user has already chosen to save over this file, so confirmOverwrite is told not to
        // ask about it again. It still speaks up if the file has turned read-only meanwhile, or if
        // the format writes several files that exist.
        return saveDocumentAsType(window, NativeDocument, fileName, true);
    } catch (const Util::Exception &error) {
        showSaveFailure(window, error);
        return false;
    }
}

// Changes nothing itself; the caller acts on the answer. Escape or closing the box counts as
// Cancel, so the file on disk is replaced only after a click on Overwrite.
DocumentManagerSingleton::ChangedFileAnswer DocumentManagerSingleton::askAboutChangedFile(QWidget *parent,
                                                                                           const QString &path)
{
    QMessageBox box(QMessageBox::Warning, tr("File Changed"),
                    tr("\"%1\" has been changed by another program since it was opened or saved.")
                        .arg(QDir::toNativeSeparators(path)),
                    QMessageBox::NoButton, parent);
    box.setInformativeText(tr("<b>Overwrite</b> replaces that version with this document. <b>Save As...</b> keeps "
                              "both: this document is saved under another name, and the changed file stays as it "
                              "is."));
    QPushButton *overwrite = box.addButton(tr("&Overwrite"), QMessageBox::DestructiveRole);
    QPushButton *saveAs = box.addButton(tr("&Save As..."), QMessageBox::AcceptRole);
    QPushButton *cancel = box.addButton(QMessageBox::Cancel);
    // Keeping both versions loses nothing, so it is what Return does.
    box.setDefaultButton(saveAs);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == overwrite)
        return ChangedFileOverwrite;
    if (box.clickedButton() == saveAs)
        return ChangedFileSaveAs;
    return ChangedFileCancel;
}

// Works out the dialog's start folder and name, then leaves the rest to saveDocumentToFile. A
// cancelled dialog gives an empty path, which is passed on too and logged there as an aborted
// save.
bool DocumentManagerSingleton::saveDocumentAs(DocWindowMan::DocWindow *window, const QString &suggestedName)
{
    if (!savedDocumentOf(window))
        return false;
    try {
        // Only the name is tidied: a path's leading "/" is punctuation too, and trimming it
        // would send the dialog away from the document's own folder.
        const QFileInfo suggested(suggestedName);
        const QString name = Util::titleToFileName(suggested.fileName());
        const QString filters = saveFileFilters(true, false).join(QStringLiteral(";;"));
        // A suggestion of /maps/Plan opens the dialog in /maps, while plain Plan opens it in
        // saveStartFolder.
        QString start = suggested.isAbsolute() ? suggested.absolutePath() : saveStartFolder();
        if (!name.isEmpty())
            start += QDir::separator() + name;
        QString selected;
        // The dialog does not ask about overwriting, because the final name is not known yet: a
        // suffix may still be added, and the exporter may write further files. confirmOverwrite
        // asks once all of them are settled.
        const QString path = UIUtil::FileDialog::getSaveFileName(
            OrvanBase::AppEnv::instance()->restrictFileDialog(), activeDocWindowWidget(), tr("Save File As"), start,
            filters, &selected, QFileDialog::DontConfirmOverwrite);
        return saveDocumentToFile(window, path, selected);
    } catch (const Util::Exception &error) {
        showSaveFailure(window, error);
        return false;
    }
}

// Files with the document's own suffix become the document's new home, with name and version
// changed; other suffixes make an export that leaves both alone. Exceptions pass through to the
// caller after the old name and version are back.
bool DocumentManagerSingleton::saveDocumentToFile(DocWindowMan::DocWindow *window, const QString &chosenPath,
                                                  const QString &filter)
{
    Document::DocumentObj *document = savedDocumentOf(window);
    if (!document)
        return false;
    collectAndTidy(document);
    if (chosenPath.isEmpty()) {
        emit logMessage(kSaveInfoLevel, tr("Saving aborted"));
        return false;
    }
    QString path = chosenPath;
    QString suffix = QFileInfo(path).suffix().toLower();
    // Plan gets the suffix of the chosen filter. Plan.v2 gets it as well unless v2 is a known
    // suffix, so a dot inside a title does not pass for a file type; the whole name is kept and
    // the suffix added behind it.
    if (!path.contains(QLatin1Char('.')) || !isKnownSaveSuffix(suffix)) {
        suffix = suffixForSaveFilter(filter);
        path += QLatin1Char('.') + suffix;
    }
    int type = exportTypeForFilter(filter);
    QPicture picture;
    QPixmap pixmap;
    QString imageMap;

    if (suffix == m_documentSuffix.toLower()) {
        // The document's own file always holds the native form, whatever filter was chosen.
        if (type != NativeDocument && type != NativeUnicodeDocument)
            type = NativeDocument;
        gatherMapMaterial(window, type, &picture, &pixmap, &imageMap);
        // Name and version are changed before writing, so that the file is written from a document
        // that already carries them, and so that writeDocument finds path equal to the document's
        // file name and records the new file stamp. Each way out without a written file must
        // therefore put both old values back.
        const QString oldName = document->fileName();
        const Util::VersionId oldVersion = document->version();
        document->setFileName(path);
        document->bumpMajorVersion();
        bool written = false;
        try {
            written = writeDocument(document, 0, type, path, false, picture, pixmap, imageMap);
        } catch (...) {
            // Catches everything, not just Util::Exception, since the old name has to return
            // whatever went wrong; the exception then goes on unchanged.
            document->setFileName(oldName);
            document->setVersion(oldVersion);
            throw;
        }
        if (!written) {
            // Declined or cancelled: the document keeps its old name, so a later Save does
            // not overwrite the file the user kept.
            document->setFileName(oldName);
            document->setVersion(oldVersion);
            return false;
        }
        // The document has a proper file from here on, so the next plain Save writes to it without
        // the dialog.
        document->setNeedsSaveAs(false);
        OrvanBase::AppEnv::instance()->addRecentFile(path);
    } else {
        // An export: the document keeps its name and version, so nothing has to be restored when
        // the user declines.
        gatherMapMaterial(window, type, &picture, &pixmap, &imageMap);
        UIUtil::MouseCursorHandle busy;
        if (!writeDocument(document, 0, type, path, false, picture, pixmap, imageMap))
            return false;
    }
    emit finished();
    OrvanBase::AppEnv::instance()->setLastVisitedDocumentFolder(QFileInfo(path).absolutePath());
    return true;
}

// Writes to the given path without renaming the document, which is why templates can go through
// here. Edits are committed before the material is gathered, so pictures of the view show them
// too.
bool DocumentManagerSingleton::saveDocumentAsType(DocWindowMan::DocWindow *window, int exportType,
                                                  const QString &path, bool overwriteWithoutAsking)
{
    Document::DocumentObj *document = savedDocumentOf(window);
    if (!document)
        return false;
    window->commitEdits();
    QPicture picture;
    QPixmap pixmap;
    QString imageMap;
    gatherMapMaterial(window, exportType, &picture, &pixmap, &imageMap);
    return writeDocument(document, 0, exportType, path, overwriteWithoutAsking, picture, pixmap, imageMap);
}

// Returns true when writing may go on. The names are taken relative to the folder of path, and the
// loop looks at the disk again after each Retry, so files removed or unlocked meanwhile no longer
// count.
bool DocumentManagerSingleton::confirmOverwrite(const QString &path, const QStringList &names,
                                                bool overwriteWithoutAsking)
{
    const QDir folder = QFileInfo(path).absoluteDir();
    for (;;) {
        QStringList existing;
        QString problems;
        // Counts the read-only files among those that exist. With three names of which two exist,
        // one of them read-only, existing holds 2 and readOnly is 1, which leads to the Retry or
        // Cancel question about several files.
        int readOnly = 0;
        for (const QString &name : names) {
            if (name.isEmpty())
                continue;
            const QFileInfo file(folder.filePath(name));
            if (!file.exists())
                continue;
            existing.append(file.absoluteFilePath());
            if (file.isWritable()) {
                problems += file.absoluteFilePath() + QStringLiteral(" already exists<br>");
            } else {
                problems += file.absoluteFilePath() + QStringLiteral(" already exists and is <b>read-only</b><br>");
                ++readOnly;
            }
        }
        if (existing.isEmpty())
            return true;
        int answer = QMessageBox::NoButton;
        // Tested before overwriteWithoutAsking, because consent to overwrite does not help with a
        // file that cannot be written.
        if (existing.size() == 1 && readOnly == 1) {
            answer = UIUtil::SplashScreen::warning(activeDocWindowWidget(), tr("File already exists"),
                                                   tr("The file %1 already exists and is read-only.").arg(existing.first()),
                                                   QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Cancel);
        } else if (existing.size() == 1) {
            // The flag spares the question for a single writable file only; two or more existing
            // files are asked about even when it is set.
            if (overwriteWithoutAsking)
                return true;
            answer = UIUtil::SplashScreen::information(
                activeDocWindowWidget(), tr("File already exists"),
                tr("The file %1 already exists. Do you want to overwrite it?").arg(existing.first()),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        } else if (readOnly > 0) {
            // One read-only file blocks the whole set, so no Yes is offered: writing the others
            // would leave a mixture of old and new files.
            answer = UIUtil::showLongMessage(activeDocWindowWidget(), QMessageBox::Warning, tr("Files already exist"),
                                             tr("Cannot save until the following problems have been resolved:"),
                                             problems, tr("Do you want to retry?"),
                                             QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry);
        } else {
            // Several files at once are always shown, so nothing is replaced unseen.
            answer = UIUtil::showLongMessage(activeDocWindowWidget(), QMessageBox::Question, tr("Files already exist"),
                                             tr("The following files already exist:"),
                                             existing.join(QStringLiteral("<br>")),
                                             tr("Do you want to overwrite these files?"),
                                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        }
        if (answer == QMessageBox::Retry)
            continue;
        if (answer == QMessageBox::Yes)
            return true;
        // Logged when the user turned down an overwrite. Where a read-only file was the obstacle,
        // the message box has already told the reason and no log line follows.
        if (readOnly == 0)
            emit logMessage(kSaveInfoLevel, tr("Save file %1 aborted").arg(path));
        return false;
    }
}

// The one place where files are written. It returns false when there is nothing to write with or
// the user declines, and throws when writing fails. The document's saved state is touched only
// after the exporter has returned, so a failure leaves the document marked as changed and its
// autosave copy in place.
bool DocumentManagerSingleton::writeDocument(Document::DocumentObj *document, int reserved, int exportType,
                                             const QString &path, bool overwriteWithoutAsking, const QPicture &picture,
                                             const QPixmap &pixmap, const QString &imageMap)
{
    if (!document)
        return false;
    UIUtil::MouseCursorHandle busy;
    // Done here for each route, since saveDocument has only removed resources and not yet asked
    // the clients for their values.
    collectAndTidy(document);
    const QFileInfo target(path);
    std::unique_ptr<Persistence::DocExporter> exporter(
        Persistence::createDocExporter(exportType, target.absolutePath()));
    // PDF is printed rather than exported: the print service writes the focused view's pages.
    if (exportType == PdfExport) {
        if (!confirmOverwrite(path, {target.fileName()}, overwriteWithoutAsking))
            return false;
        // PDF takes no part in what follows: the autosave copy, caption and clean state stay as
        // they are, because a PDF does not hold the document in a form that replaces its own file.
        QString failure;
        if (!PrintMan::PrintManagerSingleton::instance()->saveAsPdf(activeDocWindowWidget(), path, &failure))
            throw Util::Exception(failure);
        emit logMessage(kSaveInfoLevel, tr("File %1 saved").arg(path));
        return true;
    }
    if (!exporter)
        return false;
    OrvanBase::AppEnv *env = OrvanBase::AppEnv::instance();
    // A copy still being written would land after the save and outlive it.
    waitForAutoSave(document);
    // Read now because the name is cleared in the document after a native save, while the copy it
    // points to still has to be removed then.
    const QString autoSaveFile = env->autoSaveFiles() ? document->autoSaveFileName() : QString();

    // Some formats write more than one file. Their names are sorted to give the question a steady
    // order, and the main file is put first afterwards so that it heads the list.
    QStringList names = exporter->extraFiles(path, document);
    std::sort(names.begin(), names.end());
    names.prepend(target.fileName());
    if (exporter->needsMapPicture() || exporter->needsMapVectorPicture())
        exporter->setMapPicture(picture);
    if (exporter->needsMapImage())
        exporter->setMapImage(pixmap);
    if (exporter->needsImageMap())
        exporter->setImageMap(imageMap);
    // Asked after the extra names are known and before the log window opens, so a refusal leaves
    // nothing behind.
    if (!confirmOverwrite(path, names, overwriteWithoutAsking))
        return false;

    try {
        QWidget *log = UIUtil::LogWindowImpl::create(tr("Exporter Messages"), activeDocWindowWidget(), 200);
        exporter->setLogWindow(log);
        // With the Layers feature on the exporter is told to take all layers; the layer number set
        // next is 0 for the saves in this file.
        exporter->setAllLayers(FeatureMan::FeatureManager::isEnabled(FeatureMan::Layers));
        exporter->setLayer(reserved);
        exporter->exportToFile(path, document);
    } catch (const Util::Exception &error) {
        // Logged here and thrown on with the cause attached, so that the method that began the
        // save can show both.
        emit logMessage(kSaveErrorLevel, tr("Failed to save document to '%1'").arg(path));
        throw Util::Exception(error, tr("Failed to save document to '%1'.").arg(path));
    }
    // What this program wrote is the file's new state: a later save compares with it.
    if ((exportType == NativeDocument || exportType == NativeUnicodeDocument)
        && QFileInfo(path).absoluteFilePath() == QFileInfo(document->fileName()).absoluteFilePath())
        document->setFileStamp(Util::FileStamp::of(path));
    // The work now rests in a native file, so the document becomes clean and gives up its autosave
    // copy. Templates and foreign formats skip this: a document exported that way still has
    // unsaved changes.
    if (exportType == NativeDocument) {
        document->setCaption(path);
        document->setAutoSaveFileName(QString());
        document->setClean();
        // The copy is deleted only after the new file is written, so there is no moment without
        // either. With autoSaveToFolder on, the file itself is left in place here.
        if (env->autoSaveFiles() && !env->autoSaveToFolder() && !autoSaveFile.isEmpty())
            Util::removeFileIfExists(autoSaveFile);
        AutoSaveCopyList::forget(autoSaveFile);
        // Saved, the work no longer rests on a copy that could not be written.
        showAutoSaveProblem(document, QString(), QString());
    }
    emit logMessage(kSaveInfoLevel, tr("File %1 saved").arg(path));
    return true;
}

// Saves a template beside the document rather than in place of it: file name, version and unsaved
// state stay as they were. The second argument is not used.
bool DocumentManagerSingleton::saveDocumentAsTemplate(DocWindowMan::DocWindow *window, const QString &)
{
    Document::DocumentObj *document = savedDocumentOf(window);
    if (!document)
        return false;
    try {
        QString folder;
        {
            UIUtil::MouseCursorHandle busy;
            window->commitEdits();
            collectAndTidy(document);
            folder = languageTemplatesFolder();
        }
        QString selected;
        QString path = UIUtil::FileDialog::getSaveFileName(
            OrvanBase::AppEnv::instance()->restrictFileDialog(), activeDocWindowWidget(), tr("Save File As"), folder,
            saveFileFilters(false, true).join(QStringLiteral(";;")), &selected, QFileDialog::DontConfirmOverwrite);
        if (path.isEmpty()) {
            emit logMessage(kSaveInfoLevel, tr("Saving aborted"));
            return false;
        }
        static const QStringList templateSuffixes = {QStringLiteral("ovt"), QStringLiteral("qmt"),
                                                     QStringLiteral("dst"), QStringLiteral("lut"),
                                                     QStringLiteral("ctt"), QStringLiteral("twvt")};
        // Report gets the suffix of the chosen filter and Report.ovt stays as it is, while
        // Report.txt becomes a longer name with the template suffix behind .txt.
        if (!path.contains(QLatin1Char('.')) || !templateSuffixes.contains(QFileInfo(path).suffix().toLower()))
            path += QLatin1Char('.') + suffixForTemplateFilter(selected);
        const int type = exportTypeForTemplateFilter(selected) == NativeTemplate ? int(NativeTemplate) : int(NoExport);
        // The dialog did not ask about an existing file, so false leaves that question to
        // confirmOverwrite.
        return saveDocumentAsType(window, type, path, false);
    } catch (const Util::Exception &error) {
        showSaveFailure(window, error);
        return false;
    }
}

// Writes the window's document to the path newEmptyDocument tries first, so later empty documents
// start from it. An earlier blank template there is replaced without a question.
bool DocumentManagerSingleton::saveSettingsAsBlankTemplate(DocWindowMan::DocWindow *window)
{
    try {
        const QString target = userBlankTemplatePath();
        const QString folder = QFileInfo(target).absolutePath();
        // mkpath creates missing parent folders as well and also succeeds when the folder is
        // already there, so false means that there is no place to write to.
        if (!QDir().mkpath(folder))
            throw Util::Exception(tr("Failed to create folder %1 to store the blank template").arg(folder));
        return saveDocumentAsType(window, NativeBlankTemplate, target, true);
    } catch (const Util::Exception &error) {
        // The prefix tells the user which action failed, while the wrapped error keeps the cause.
        const QString prefix = tr("Failed to save settings as blank template.");
        emit logMessage(kSaveErrorLevel, prefix);
        showSaveFailure(window, Util::Exception(error, prefix));
        return false;
    }
}

} // namespace DocMan
} // namespace Orvan
