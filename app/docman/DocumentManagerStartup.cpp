#include "app/docman/DocumentManagerSingleton.h"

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
#include <QPointer>
#include <QTimer>
#include <QUuid>

namespace Orvan {
namespace DocMan {

namespace {

enum StartupLogLevel { StartupInfo = 3, StartupWarning = 4 };

DocWindowMan::DocWindowManagerSingleton *startupWindows()
{
    return DocWindowMan::DocWindowManagerSingleton::instance();
}

} // namespace

void DocumentManagerSingleton::openStartupDocuments()
{
    try {
        doRestoreUnnamedAutoSaveOrLoadStartupOrMakeNewEmptyDocThrow();
    } catch (const Util::Exception &error) {
        UIUtil::MsgBox::showFatalError(activeDocWidget(), error);
    }
}

void DocumentManagerSingleton::doRestoreUnnamedAutoSaveOrLoadStartupOrMakeNewEmptyDocThrow()
{
    const QDir folder(OrvanBase::AppEnv::instance()->userDocumentsFolder());
    const QStringList entries = folder.entryList({autoSaveFilePattern()}, QDir::Files | QDir::Hidden,
                                                 QDir::Name | QDir::IgnoreCase);
    m_unnamedAutoSaveFiles.clear();
    for (const QString &entry : entries) {
        // Only a copy named by a document identity belongs to an unnamed document; a named
        // document's copy (report.twvd~) is offered when that document is opened.
        const QUuid id(entry.section(QLatin1Char('.'), 0, 0));
        if (!id.isNull() && !isDocumentOpenById(id))
            m_unnamedAutoSaveFiles.append(entry);
    }
    if (m_unnamedAutoSaveFiles.isEmpty()) {
        loadStartupOrMakeEmptyDoc();
        return;
    }
    UIUtil::MsgBox::showQuestion(
        activeDocWidget(), tr("Autosave Files found"),
        tr("Found %1 unnamed file(s) that have been saved automatically, do you want to restore them?")
            .arg(m_unnamedAutoSaveFiles.size()),
        {UIUtil::MsgBoxButton(QMessageBox::Yes, this, SLOT(doRestoreUnnamedAutoSave()), QVariant(),
                              tr("Opening autosave files...")),
         UIUtil::MsgBoxButton(QMessageBox::No, this, SLOT(askUserIfDeleteUnnamedAutoSave()))},
        QMessageBox::No);
}

void DocumentManagerSingleton::doRestoreUnnamedAutoSave()
{
    const QString folder = OrvanBase::AppEnv::instance()->userDocumentsFolder();
    bool opened = false;
    for (const QString &name : qAsConst(m_unnamedAutoSaveFiles)) {
        const QString path = folder + QDir::separator() + name;
        nextUntitledNumber();
        try {
            Document::DocumentObj *document = loadDocument(path, QLatin1String(""), false, true, false, false);
            if (document) {
                startupWindows()->createDocWindow(document, path, nullptr);
                opened = true;
            }
        } catch (const Util::Exception &error) {
            // One unreadable copy must not keep the others from coming back.
            emitLogMessage(StartupWarning, error.message());
        }
    }
    if (!opened) {
        doLoadStartupOrMakeEmptyDoc();
        return;
    }
    // Documents named on the command line still open after the restored copies.
    if (queuedFileCount() > 0)
        QTimer::singleShot(0, this, &DocumentManagerSingleton::loadNextFile);
}

void DocumentManagerSingleton::askUserIfDeleteUnnamedAutoSave()
{
    UIUtil::MsgBox::showQuestion(
        activeDocWidget(), tr("Delete Autosave Files?"),
        tr("Do you want to remove the %1 autosave files?").arg(m_unnamedAutoSaveFiles.size()),
        {UIUtil::MsgBoxButton(QMessageBox::Yes, this, SLOT(doDeleteUnnamedAutoSaveAndLoadStartupOrMakeEmptyDoc()),
                              QVariant(), tr("Deleting autosave files...")),
         UIUtil::MsgBoxButton(QMessageBox::No, this, SLOT(doLoadStartupOrMakeEmptyDoc()))},
        QMessageBox::No);
}

void DocumentManagerSingleton::doDeleteUnnamedAutoSaveAndLoadStartupOrMakeEmptyDoc()
{
    const QString folder = OrvanBase::AppEnv::instance()->userDocumentsFolder();
    for (const QString &name : qAsConst(m_unnamedAutoSaveFiles)) {
        const QString path = QDir::toNativeSeparators(folder + QDir::separator() + name);
        emitLogMessage(StartupInfo, tr("Deleting %1").arg(path));
        if (!QFile::remove(path))
            emitLogMessage(StartupWarning, tr("Failed to delete '%1'").arg(path));
    }
    doLoadStartupOrMakeEmptyDoc();
}

void DocumentManagerSingleton::doLoadStartupOrMakeEmptyDoc()
{
    try {
        loadStartupOrMakeEmptyDoc();
    } catch (const Util::Exception &error) {
        UIUtil::MsgBox::showFatalError(activeDocWidget(), error);
    }
}

void DocumentManagerSingleton::loadStartupOrMakeEmptyDoc()
{
    if (startupWindows()->docWindowCount() == 0) {
        bool opened = false;
        const QString startup = startupFilePath();
        // Files named on the command line open alone: the start-up document would stay
        // beside them, since only an empty document gives way to the first of them.
        if (queuedFileCount() == 0 && OrvanBase::AppEnv::instance()->loadStartupFile() && !startup.isEmpty()) {
            if (Document::DocumentObj *document = loadDocument(startup, startup, true, false, true, true)) {
                startupWindows()->createDocWindow(document, document->caption(), nullptr);
                opened = true;
            }
        }
        // Files to open come first, in windows of their own: an empty window shown while
        // they are read would only be closed again. It is made once none of them opened.
        if (!opened && queuedFileCount() == 0)
            newDocWindowFromEmptyDoc();
        m_blankWindowIfNoneOpens = !opened && queuedFileCount() > 0;
    }
    if (queuedFileCount() > 0)
        QTimer::singleShot(0, this, &DocumentManagerSingleton::loadNextFile);
    else
        QTimer::singleShot(0, this, &DocumentManagerSingleton::askUserIfLoadGettingStartedPage);
}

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

void DocumentManagerSingleton::askUserIfLoadGettingStartedPage()
{
    OrvanBase::AppEnv *env = OrvanBase::AppEnv::instance();
    if (!env->loadStartupPage()) {
        QTimer::singleShot(0, this, &DocumentManagerSingleton::runInitialOpenFileDialog);
        return;
    }
    const QString name = QCoreApplication::applicationName();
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
    if (window)
        dialog->setGeometry(openDialogGeometry(window->frameGeometry()));
    dialog->setChoice(OpenFileDialog::ChoiceNone);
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
        if (startupWindows()->isShowingFile(file)) {
            startupWindows()->raiseWindowsShowingFile(file);
            return;
        }
        Document::DocumentObj *document = nullptr;
        if (choice == OpenFileDialog::ChoiceTemplate)
            document = newDocumentFromTemplateFile(file);
        else
            document = openDocument(parent, file, choice != OpenFileDialog::ChoiceRecentFile);
        if (document)
            placeDocument(document, window, document->fileName(), nullptr);
        return;
    }
    case OpenFileDialog::ChoiceOtherFile: {
        OrvanBase::AppEnv *env = OrvanBase::AppEnv::instance();
        QString folder = env->lastVisitedDocumentFolder();
        if (folder.isEmpty())
            folder = env->userDocumentsFolder();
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
