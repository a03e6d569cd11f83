/*
 * Decides what the person sees first when the program starts. Autosave copies that can be given
 * back are offered first; with none to offer, restored or opened, the start-up document or an
 * empty window follows, and then either the load queue or the getting-started question and the
 * open dialog. The steps are chained through dialog signals, message box slots and zero timers, so
 * a method here often returns before its question is answered. m_offeredCopies and m_pickedCopies
 * carry the state across those gaps: the first is filled by the search, the second from the rows
 * picked in the recovery dialog.
 */
#include "app/docman/DocumentManagerSingleton.h"

#include "app/docman/AutoSaveCopyList.h"
#include "app/docman/AutoSaveRecoveryDialog.h"

#include "app/docwindow/DocWindow.h"
#include "app/docwindow/DocWindowManagerSingleton.h"
#include "app/help/HelpManager.h"
#include "app/opendialog/OpenFileDialog.h"
#include "core/Exception.h"
#include "core/FileUtils.h"
#include "core/SpecialFolders.h"
#include "document/model/DocumentObj.h"
#include "framework/app/AppEnv.h"
#include "framework/app/SplashScreen.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/managers/Container.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QPointer>
#include <QTimer>
#include <QUuid>
#include <QXmlStreamReader>

#include <algorithm>

namespace Orvan {
namespace DocMan {

namespace {

enum StartupLogLevel { StartupInfo = 3, StartupWarning = 4 };

DocWindowMan::DocWindowManagerSingleton *startupWindows()
{
    return DocWindowMan::DocWindowManagerSingleton::instance();
}

} // namespace

// The catch covers only what runs before this returns. Once the recovery dialog is up, later
// failures arise in its finished handler or in slots, which catch for themselves.
void DocumentManagerSingleton::openStartupDocuments()
{
    try {
        doRestoreUnnamedAutoSaveOrLoadStartupOrMakeNewEmptyDocThrow();
    } catch (const Util::Exception &error) {
        UIUtil::MsgBox::showFatalError(activeDocWidget(), error);
    }
}

// Both paths are made absolute and cleaned before they are compared, so a relative path or one
// with ".." still matches. The comparison is of text: links are not resolved.
bool DocumentManagerSingleton::isOpenDocumentsCopy(const QString &copy) const
{
    const QString wanted = QDir::cleanPath(QFileInfo(copy).absoluteFilePath());
    for (int i = 0; i < documentCount(); ++i) {
        const DocLib::Doc *document = documentAt(i);
        if (document && !document->autoSaveFileName().isEmpty()
            && QDir::cleanPath(QFileInfo(document->autoSaveFileName()).absoluteFilePath()) == wanted)
            return true;
    }
    return false;
}

// Works in two passes: the two folders where untitled copies go, then the recorded list, which
// also reaches copies lying beside their documents. A copy can turn up in both passes, and the
// seen set keeps it from being offered twice.
QList<DocumentManagerSingleton::RecoverableCopy> DocumentManagerSingleton::findRecoverableCopies() const
{
    // Keyed by the path as the list spells it. The folder pass finds an entry only under the same
    // spelling, which is why it builds native absolute paths.
    QHash<QString, AutoSaveCopyList::Entry> listed;
    for (const AutoSaveCopyList::Entry &entry : AutoSaveCopyList::entries())
        listed.insert(entry.copy, entry);
    QList<RecoverableCopy> found;
    QSet<QString> seen;
    // The copy is marked as seen before it is judged. One turned down here, such as a copy held by
    // another program, is therefore skipped in the second pass instead of being judged again.
    const auto offer = [&](const QString &copy, const QString &document) {
        seen.insert(copy);
        // A copy that another running program is writing is that program's work, not lost work;
        // one an open document was restored from is that document's.
        const auto entry = listed.constFind(copy);
        if ((entry != listed.constEnd() && AutoSaveCopyList::isHeldByAnotherProgram(*entry)) || isOpenDocumentsCopy(copy))
            return;
        found.append({copy, document, QFileInfo(copy).lastModified()});
    };
    // Only a copy named by a document identity belongs to an untitled document; it is offered
    // unless that document is open.
    const auto isClosedUntitledCopy = [this](const QString &copy) {
        // The text before the first dot is read as an identity. "Report.ovk~" gives "Report",
        // which parses to a null QUuid, so that copy is not taken for an untitled document's.
        const QUuid id(QFileInfo(copy).fileName().section(QLatin1Char('.'), 0, 0));
        return !id.isNull() && !isDocumentOpenById(id);
    };
    const QString documents = QDir::fromNativeSeparators(OrvanBase::AppEnv::instance()->userDocumentsFolder());
    for (const QString &folder : {documents, autoSaveFallbackFolder()}) {
        const QDir dir(folder);
        // An empty folder name must not reach the listing, because QDir would then read the
        // current working directory. Hidden files are asked for explicitly, as entryList leaves
        // them out otherwise.
        const QStringList entries =
            folder.isEmpty() ? QStringList()
                             : dir.entryList({autoSaveFilePattern()}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
        for (const QString &entry : entries) {
            // This spelling is the key for both the seen set and the lookup in the list, so
            // changing it here would break the duplicate check.
            const QString copy = QDir::toNativeSeparators(dir.absoluteFilePath(entry));
            if (!seen.contains(copy) && isClosedUntitledCopy(copy))
                offer(copy, QString());
        }
    }
    // The listed copies: those of documents with a file, wherever they lie, and untitled ones in
    // a folder the options no longer name.
    for (const AutoSaveCopyList::Entry &entry : qAsConst(listed)) {
        if (seen.contains(entry.copy))
            continue;
        // An entry whose file is gone is dropped from the stored list on the way. The loop runs
        // over the local hash, so forgetting an entry does not disturb it.
        if (!QFileInfo::exists(entry.copy)) {
            AutoSaveCopyList::forget(entry.copy);
            continue;
        }
        if (entry.document.isEmpty()) {
            if (isClosedUntitledCopy(entry.copy))
                offer(entry.copy, QString());
            continue;
        }
        // A document open here, or about to be opened (which asks about its copy then), or saved
        // after its copy was written has nothing to give back.
        const QFileInfo document(entry.document);
        // Equal times count as saved. With a copy from 14:05, a document last written at 14:05 or
        // later gets no offer, while one written at 14:00 does. A document that no longer exists
        // passes the time test, so its copy is still offered.
        if (isDocumentOpen(entry.document) || isQueued(entry.document)
            || (document.exists() && QFileInfo(entry.copy).lastModified() <= document.lastModified()))
            continue;
        offer(entry.copy, entry.document);
    }
    // This order also becomes the row order of the recovery dialog.
    std::sort(found.begin(), found.end(),
              [](const RecoverableCopy &a, const RecoverableCopy &b) { return a.time > b.time; });
    return found;
}

// Returns as soon as the recovery dialog is shown; the start goes on from its finished handler.
// With nothing to offer, the start-up document is loaded directly and its exceptions pass to the
// caller.
void DocumentManagerSingleton::doRestoreUnnamedAutoSaveOrLoadStartupOrMakeNewEmptyDocThrow()
{
    m_offeredCopies = findRecoverableCopies();
    m_pickedCopies.clear();
    if (m_offeredCopies.isEmpty()) {
        loadStartupOrMakeEmptyDoc();
        return;
    }
    // One row is added for each offered copy, in the same order. The handler below uses the picked
    // row numbers as indexes into m_offeredCopies, so skipping or sorting rows here would restore
    // the wrong copies.
    QList<AutoSaveRecoveryDialog::Row> rows;
    for (const RecoverableCopy &copy : qAsConst(m_offeredCopies)) {
        if (copy.document.isEmpty()) {
            const QString words = autoSaveCopyFirstWords(copy.copy);
            rows.append({words.isEmpty() ? tr("Untitled document") : tr("Untitled: %1").arg(words), QString(),
                         copy.time});
        } else {
            const QFileInfo document(copy.document);
            rows.append({document.fileName(), QDir::toNativeSeparators(document.absolutePath()), copy.time});
        }
    }
    auto *dialog = new AutoSaveRecoveryDialog(activeDocWidget(), rows);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog is still alive in this handler, since WA_DeleteOnClose deletes it later from the
    // event loop; picked() can therefore be read here.
    connect(dialog, &QDialog::finished, this, [this, dialog](int result) {
        // Rejecting the dialog deletes nothing by itself; it leads to a separate question about
        // removing the copies.
        if (result != QDialog::Accepted) {
            askUserIfDeleteUnnamedAutoSave();
            return;
        }
        // Accepting with no row picked leaves m_pickedCopies empty, and the restore then falls
        // through to the start-up document.
        for (int row : dialog->picked())
            m_pickedCopies.append(m_offeredCopies.at(row));
        try {
            doRestoreUnnamedAutoSave();
        } catch (const Util::Exception &error) {
            UIUtil::MsgBox::showFatalError(activeDocWidget(), error);
        }
    });
    dialog->show();
}

// Loads the picked copies one by one, each with its own window and its own catch. Failures are
// gathered and shown in one message after the loop.
void DocumentManagerSingleton::doRestoreUnnamedAutoSave()
{
    bool opened = false;
    QStringList unreadable;
    for (const RecoverableCopy &copy : qAsConst(m_pickedCopies)) {
        try {
            Document::DocumentObj *document = nullptr;
            if (copy.document.isEmpty()) {
                // The returned number is not used. The call comes before the load, so it is made
                // even when the copy then proves unreadable.
                nextUntitledNumber();
                document = loadDocument(copy.copy, QLatin1String(""), false, true, false, false);
            } else {
                // The content comes from the copy, the name from the document it belongs to.
                // Unlike an untitled copy, this one is also added to the recent files.
                document = loadDocument(copy.copy, copy.document, true, true, false, false);
            }
            if (document) {
                startupWindows()->createDocWindow(document, copy.document.isEmpty() ? copy.copy : copy.document,
                                                  nullptr);
                opened = true;
            }
        } catch (const Util::Exception &error) {
            // One unreadable copy must not keep the others from coming back.
            emitLogMessage(StartupWarning, error.message());
            unreadable.append(QDir::toNativeSeparators(copy.copy));
        }
    }
    if (!unreadable.isEmpty()) {
        UIUtil::MsgBox::showWarning(
            activeDocWidget(), tr("Autosave Files found"),
            tr("These copies could not be read, so they were not restored. They are left where they are:\n%1")
                .arg(unreadable.join(QLatin1Char('\n'))));
    }
    // Reached when nothing was picked or no copy could be loaded. The fallback schedules the load
    // queue itself, so returning here keeps loadNextFile from being scheduled twice.
    if (!opened) {
        doLoadStartupOrMakeEmptyDoc();
        return;
    }
    // Documents named on the command line still open after the restored copies.
    if (queuedFileCount() > 0)
        QTimer::singleShot(0, this, &DocumentManagerSingleton::loadNextFile);
}

// Both answers go on to the start-up document; Yes removes the files first. The number shown
// counts all offered copies, which is also the set that would be deleted.
void DocumentManagerSingleton::askUserIfDeleteUnnamedAutoSave()
{
    UIUtil::MsgBox::showQuestion(
        activeDocWidget(), tr("Delete Autosave Files?"),
        tr("Do you want to remove the %1 autosave files?").arg(m_offeredCopies.size()),
        {UIUtil::MsgBoxButton(QMessageBox::Yes, this, SLOT(doDeleteUnnamedAutoSaveAndLoadStartupOrMakeEmptyDoc()),
                              QVariant(), tr("Deleting autosave files...")),
         UIUtil::MsgBoxButton(QMessageBox::No, this, SLOT(doLoadStartupOrMakeEmptyDoc()))},
        QMessageBox::No);
}

// Works from the list made for the recovery dialog and does not search again, so a copy written
// since then is not removed unasked.
void DocumentManagerSingleton::doDeleteUnnamedAutoSaveAndLoadStartupOrMakeEmptyDoc()
{
    for (const RecoverableCopy &copy : qAsConst(m_offeredCopies)) {
        const QString path = QDir::toNativeSeparators(copy.copy);
        emitLogMessage(StartupInfo, tr("Deleting %1").arg(path));
        // The list entry goes only after the file has gone. A copy that could not be deleted stays
        // listed and can be found by a later search.
        if (QFile::remove(path))
            AutoSaveCopyList::forget(path);
        else
            emitLogMessage(StartupWarning, tr("Failed to delete '%1'").arg(path));
    }
    doLoadStartupOrMakeEmptyDoc();
}

// Reads elements in file order and returns the first non-empty title on an Orvan element or one of
// the idea elements. Titles on other elements are passed over.
QString DocumentManagerSingleton::autoSaveCopyFirstWords(const QString &copy)
{
    QFile file(copy);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // The document's title, else the title of its first idea: enough to tell untitled copies
    // apart, read from the head of the file only.
    static const QSet<QString> ideaElements = {
        QStringLiteral("Idea"),  QStringLiteral("Text"),  QStringLiteral("TOC"),
        QStringLiteral("Bibliography"), QStringLiteral("Reference"), QStringLiteral("Table"),
        QStringLiteral("LOT"),   QStringLiteral("Image"), QStringLiteral("LOI")};
    // 1 << 20 is 1,048,576. It is compared with the reader's character offset between tokens, so
    // reading may run slightly past it.
    constexpr qint64 HeadBytes = 1 << 20;
    QXmlStreamReader reader(&file);
    // atEnd() also turns true on an XML error, so a damaged copy ends the loop and gives an empty
    // text rather than an endless read.
    while (!reader.atEnd() && reader.characterOffset() < HeadBytes) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        // simplified() trims and collapses white space, so a title of blanks alone counts as none
        // and the search goes on.
        const QString title = reader.attributes().value(QStringLiteral("title")).toString().simplified();
        if (title.isEmpty())
            continue;
        // A title of 60 characters is kept whole; one of 75 becomes its first 57 and three dots,
        // 60 again.
        if (reader.name() == QLatin1String("Orvan") || ideaElements.contains(reader.name().toString()))
            return title.size() > 60 ? title.left(57) + QStringLiteral("...") : title;
    }
    return QString();
}

// The form for slots and handlers: the exception is shown here, since no caller up the event loop
// could catch it.
void DocumentManagerSingleton::doLoadStartupOrMakeEmptyDoc()
{
    try {
        loadStartupOrMakeEmptyDoc();
    } catch (const Util::Exception &error) {
        UIUtil::MsgBox::showFatalError(activeDocWidget(), error);
    }
}

// Makes a window only when none exists, then always schedules one next step: the queue if files
// wait, else the getting-started question. With an empty queue, a start-up document that is
// switched off, missing or not loaded gives an empty window instead.
void DocumentManagerSingleton::loadStartupOrMakeEmptyDoc()
{
    if (startupWindows()->docWindowCount() == 0) {
        bool opened = false;
        const QString startup = startupFilePath();
        // Files named on the command line open alone: the start-up document would stay
        // beside them, since only an empty document gives way to the first of them.
        if (queuedFileCount() == 0 && OrvanBase::AppEnv::instance()->loadStartupFile() && !startup.isEmpty()) {
            // The flags add it to the recent files, mark it as not restored, require a new name on
            // saving and suppress the save prompt.
            if (Document::DocumentObj *document = loadDocument(startup, startup, true, false, true, true)) {
                startupWindows()->createDocWindow(document, document->caption(), nullptr);
                opened = true;
            }
        }
        // Files to open come first, in windows of their own: an empty window shown while
        // they are read would only be closed again. It is made once none of them opened.
        if (!opened && queuedFileCount() == 0)
            newDocWindowFromEmptyDoc();
        // Two queued files and no window give true, leaving the empty window to be made later if
        // neither opens. With an empty queue it is false, because a window was already made above.
        m_blankWindowIfNoneOpens = !opened && queuedFileCount() > 0;
    }
    // The zero timer lets this method and its callers return first; the next step runs from the
    // event loop.
    if (queuedFileCount() > 0)
        QTimer::singleShot(0, this, &DocumentManagerSingleton::loadNextFile);
    else
        QTimer::singleShot(0, this, &DocumentManagerSingleton::askUserIfLoadGettingStartedPage);
}

// Sorting ignores case, so of "Welcome.ovk" and "basics.ovk" the second is chosen. A folder that
// is not found or holds no native document gives an empty text.
QString DocumentManagerSingleton::startupFilePath() const
{
    bool found = false;
    const QString folder = OrvanBase::AppEnv::instance()->gettingStartedFolder(&found);
    if (!found || folder.isEmpty())
        return QString();
    const QStringList files =
        QDir(folder).entryList({documentFilePattern()}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    return files.isEmpty() ? QString() : QDir(folder).filePath(files.first());
}

// With the page switched off the question is skipped and the open dialog comes next. Yes opens the
// help and No the open dialog; neither touches the setting here, which only the third button turns
// off.
void DocumentManagerSingleton::askUserIfLoadGettingStartedPage()
{
    OrvanBase::AppEnv *env = OrvanBase::AppEnv::instance();
    if (!env->loadStartupPage()) {
        QTimer::singleShot(0, this, &DocumentManagerSingleton::runInitialOpenFileDialog);
        return;
    }
    const QString name = QCoreApplication::applicationName();
    // 0 is no standard button, so it brings no caption of its own and the text has to be set.
    UIUtil::MsgBoxButton dontAsk(0, this, SLOT(dontAskForGettingStartedPage()));
    dontAsk.setCustomText(tr("Don't Ask Again"));
    UIUtil::MsgBox::showQuestionWithDetails(
        activeDocWidget(), tr("Want to know how to use %1?").arg(name), tr("Want to know how to use %1?").arg(name),
        tr("It looks like you have never used this version of %1. If you are a new user click <b>Yes</b> to get to "
           "grips with %1. It only takes a couple of minutes!")
            .arg(name),
        {UIUtil::MsgBoxButton(QMessageBox::Yes, this, SLOT(showGettingStartedPage())),
         UIUtil::MsgBoxButton(QMessageBox::No, this, SLOT(runInitialOpenFileDialog())), dontAsk},
        QMessageBox::Yes);
}

void DocumentManagerSingleton::showGettingStartedPage()
{
    auto *window = qobject_cast<DocWindowMan::DocWindow *>(activeDocWidget());
    // A missing window, container or help manager each yields null here or below, and all three
    // cases end in the open dialog.
    OrvanBase::Container *container = window ? window->container() : nullptr;
    // The help is what the person asked for: the open dialog would stand on top of it and
    // hold the keyboard, so it is not opened as well.
    if (HelpMan::HelpManager *help = container ? container->helpManager() : nullptr)
        help->loadGettingStartedPage();
    else
        runInitialOpenFileDialog();
}

void DocumentManagerSingleton::dontAskForGettingStartedPage()
{
    OrvanBase::AppEnv::instance()->setLoadStartupPage(false);
    runInitialOpenFileDialog();
}

// Starts on the templates page when there are no recent files, since page 0 would have nothing to
// list.
void DocumentManagerSingleton::runInitialOpenFileDialog()
{
    QWidget *window = activeDocWidget();
    try {
        const bool noRecent = OrvanBase::AppEnv::instance()->recentFiles().isEmpty();
        runOpenDialog(window, qobject_cast<DocWindowMan::DocWindow *>(window), noRecent ? 1 : 0);
    } catch (const Util::Exception &error) {
        UIUtil::SplashScreen::fatalError(window, error);
    }
}

// Whole-number arithmetic: a frame at (100, 50) of 1000 by 805 gives (200, 130) and 800 by 644.
// Multiplying by 8 before dividing keeps the remainder; dividing first would give a height of 640.
QRect DocumentManagerSingleton::openDialogGeometry(const QRect &frame)
{
    return QRect(frame.x() + frame.width() / 10, frame.y() + frame.height() / 10, 8 * frame.width() / 10,
                 8 * frame.height() / 10);
}

bool DocumentManagerSingleton::runOpenDialog(QWidget *parent, DocWindowMan::DocWindow *window, int page)
{
    OrvanBase::AppEnv *env = OrvanBase::AppEnv::instance();
    auto *dialog = new OpenFileDialog(parent, true, Qt::WindowFlags(), env->recentFiles(), env->userTemplatesFolder(),
                                      env->examplesFolder(), env->userPhraseBankFolder(),
                                      env->programTemplatesFolder(), env->phraseBankFolder());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setRecentFilesPageAvailable(true);
    dialog->setTemplatesPageAvailable(true);
    dialog->setExamplesPageAvailable(true);
    dialog->setPhraseBanksPageAvailable(true);
    const QString application = QCoreApplication::applicationName();
    dialog->addFolderName(env->examplesFolder(), tr("%1 Examples").arg(application));
    dialog->addFolderName(env->subjectDictionariesFolder(), tr("Subject Dictionaries"));
    dialog->addFolderName(env->userPhraseBankFolder(), tr("Phrasebanks"));
    dialog->addFolderName(env->userTemplatesFolder(), tr("Templates"));
    dialog->addFolderName(env->phraseBankFolder(), tr("%1 Phrasebanks").arg(application));
    dialog->addFolderName(env->programStylesFolder(), tr("%1 Styles").arg(application));
    dialog->addFolderName(env->programTemplatesFolder(), tr("%1 Templates").arg(application));
    dialog->addFolderName(env->userProfilesFolder(), tr("Profiles"));
    dialog->addFolderName(env->userStylesFolder(), tr("Styles"));
    dialog->addFolderName(Util::documentsFolderPath(), tr("Documents"));
    dialog->addFolderName(Util::desktopFolderPath(), tr("Desktop"));
    dialog->addFolderName(Util::picturesFolderPath(), tr("Pictures"));
    // Without a window the dialog keeps its own default place and size.
    if (window)
        dialog->setGeometry(openDialogGeometry(window->frameGeometry()));
    // An accepted dialog in which nothing was chosen then matches no case in actOnOpenDialog, and
    // nothing is opened.
    dialog->setChoice(OpenFileDialog::ChoiceNone);
    // A number outside 0 to 3 selects no page and leaves the dialog as it was built.
    switch (page) {
    case 0:
        dialog->showRecentFilesPage();
        break;
    case 1:
        dialog->showTemplatesPage();
        break;
    case 2:
        dialog->showExamplesPage();
        break;
    case 3:
        dialog->showPhraseBanksPage();
        break;
    default:
        break;
    }
    // The window may be destroyed while the dialog is open. The QPointer then turns null, so the
    // handler passes on null instead of a dangling pointer.
    QPointer<DocWindowMan::DocWindow> target(window);
    connect(dialog, &QDialog::finished, this, [this, dialog, target](int result) {
        // Nothing may escape into the event loop; the error is shown where the user chose.
        try {
            actOnOpenDialog(dialog, target.data(), result);
        } catch (const Util::Exception &error) {
            UIUtil::SplashScreen::fatalError(dialog->parentWidget(), error);
        }
    });
    dialog->open();
    return false;
}

// Turns the dialog's choice into an action; a rejected dialog does nothing. Exceptions are left to
// the finished handler in runOpenDialog.
void DocumentManagerSingleton::actOnOpenDialog(OpenFileDialog *dialog, DocWindowMan::DocWindow *window, int result)
{
    if (result != QDialog::Accepted)
        return;
    const int choice = dialog->choice();
    const QString file = dialog->selectedFile();
    QWidget *parent = dialog->parentWidget();
    switch (choice) {
    case OpenFileDialog::ChoiceRecentFile:
    case OpenFileDialog::ChoiceExample:
    case OpenFileDialog::ChoiceTemplate:
    case OpenFileDialog::ChoicePhraseBank: {
        if (file.isEmpty())
            return;
        // Checked before the kind of choice is looked at: a template whose own file is already
        // shown in a window is brought forward too, and no new document is made from it.
        if (startupWindows()->isShowingFile(file)) {
            startupWindows()->raiseWindowsShowingFile(file);
            return;
        }
        Document::DocumentObj *document = nullptr;
        // A template becomes a new untitled document. The other kinds are opened as files, with
        // the example flag set for examples and phrase banks and clear for recent files.
        if (choice == OpenFileDialog::ChoiceTemplate)
            document = newDocumentFromTemplateFile(file);
        else
            document = openDocument(parent, file, choice != OpenFileDialog::ChoiceRecentFile);
        // A null document means there is nothing new to place, so no window is touched.
        if (document)
            placeDocument(document, window, document->fileName(), nullptr);
        return;
    }
    case OpenFileDialog::ChoiceOtherFile: {
        OrvanBase::AppEnv *env = OrvanBase::AppEnv::instance();
        QString folder = env->lastVisitedDocumentFolder();
        if (folder.isEmpty())
            folder = env->userDocumentsFolder();
        // The null import target makes the chosen file open as a document of its own rather than
        // be imported into an existing one.
        openWithFileDialog(parent, window, folder, false, nullptr);
        return;
    }
    case OpenFileDialog::ChoiceBlankDocument:
        newEmptyDocWindow(window);
        return;
    default:
        return;
    }
}

} // namespace DocMan
} // namespace Orvan
