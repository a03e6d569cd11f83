/*
 * Drives the file commands of a document window as a user would meet them and checks what becomes
 * of the document: its file name, dirty flag, title, bytes on disk and the windows left open. The
 * tests build a fixture of their own, open a window and start a command through the loader
 * singleton, the window's command table or plain key presses. Many commands open modal dialogs, so
 * whatever answers a dialog has to be set up before the command starts and stay alive until the
 * dialog is gone. Afterwards the outcome is read from the window's document, the fixture's
 * registry and the files in the fixture's folder.
 */
#include "app/docman/DocumentManager.h"
#include "app/docman/DocumentManagerSingleton.h"
#include "app/opendialog/OpenFileDialog.h"
#include "core/Exception.h"
#include "core/Settings.h"
#include "document/model/DocumentObj.h"
#include "document/model/RootNode.h"
#include "framework/app/AppEnv.h"
#include "framework/docs/Doc.h"
#include "framework/managers/Container.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "framework/options/OptionsSignaller.h"
#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"
#include "framework/settings/Features.h"
#include "widgets/ProgramOptions.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonQuickAccessBar.h"
#include "ribbon/menus/PopupMenuManager.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/app/FileDialogAnswerer.h"
#include "tests/support/ChildRows.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/ModalStep.h"
#include "tests/support/TestRegistry.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <memory>

using Orvan::DocMan::DocumentManager;
using Orvan::DocMan::DocumentManagerSingleton;
using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::DocumentObj;
using TestSupport::DocWindowFixture;
using TestSupport::FileCommandsFixture;

namespace {

// Handed to saveDocumentToFile() as the type chosen in a save dialog; with it the typed name
// "notes" ends up as "notes.twvd".
const char kNativeFilter[] = "Think Weave Document (*.twvd)";

// Chooses Save in the close question and then cancels the save dialog.
class SaveThenCancel : public QObject
{
public:
    // Polls for a modal widget because close() does not return while its dialogs are open. The
    // timer still fires in their event loops, so the object must exist before close() is called.
    SaveThenCancel()
    {
        // The receiver is this object, so the connection ends with it. One dialog is handled per
        // tick, and a tick that finds no modal widget does nothing, since qobject_cast of null
        // gives null.
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                ++questions;
                // Clicking ends the question, so the next tick meets the save dialog and not the
                // same box again; that is why a plain counter can be compared with 1. The box has
                // to offer Save, as button() returns null for a standard button it lacks.
                box->button(QMessageBox::Save)->click();
            } else if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
                ++fileDialogs;
                dialog->reject();
            }
        });
        m_timer.start(10);
    }
    int questions = 0;
    int fileDialogs = 0;

private:
    QTimer m_timer;
};

// Gives an empty list when there is no DocumentObj or it has no root node yet, so a caller can ask
// repeatedly while a document is still loading.
QStringList documentTitles(Orvan::DocLib::Doc *doc)
{
    QStringList titles;
    const DocumentObj *document = DocumentObj::toDocumentObj(doc);
    if (!document || !document->rootNode())
        return titles;
    for (Orvan::Document::Node *node : document->rootNode()->descendantsOfType(Orvan::Document::Node::IdeaNodeType))
        titles << node->title();
    return titles;
}

// Sets the flag without touching any idea, so the document counts as changed although none of its
// ideas has gained a title.
void makeDirty(DocWindow *window)
{
    window->document()->setDirty();
}

// Rebuilds the feature switches with the one given off, as a product's settings can ask.
void switchFeatureOff(int feature)
{
    // Stores this one key as the whole value, so a feature switched off by an earlier call does
    // not stay in the setting.
    Orvan::Util::Settings::userSettings()->setValue(QStringLiteral("DisabledFeatures"),
                                                   Orvan::FeatureMan::Features::key(feature));
    // The old manager is destroyed before its successor is made, and pointers to it become
    // invalid. Call this before a window is opened, as the template test does.
    delete Orvan::FeatureMan::FeatureManager::instance();
    Orvan::FeatureMan::FeatureManager::create();
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data only fills the table for the
// test of the same name, which then runs once per row.
class tst_FileCommands : public QObject
{
    Q_OBJECT
private slots:
    void fileMenuReadsInOrder();
    void ribbonQuickAccessBarGetsNewOpenSave();
    void webAddresses_data();
    void webAddresses();
    void closingAsksOnlyForUnsavedWork_data();
    void closingAsksOnlyForUnsavedWork();
    void cancelledSaveAsKeepsWindowAndChanges();
    void saveAsNativeTakesTheNewName();
    void saveInPlaceAsksNothing();
    void saveOnReadOnlyFileOffersSaveAs_data();
    void saveOnReadOnlyFileOffersSaveAs();
    void failedWriteKeepsTheOldName();
    void newFromTemplateAsksForATemplateFile_data();
    void newFromTemplateAsksForATemplateFile();
    void exampleOpensAsAnUntitledCopy_data();
    void exampleOpensAsAnUntitledCopy();
    void typedTemplateNameGetsTheSuffixAndIsListed();
    void shippedTemplatesStandUnderTheProgramsHeading();
    void saveAsStartsInTheDocumentsFolder();
    void closeQuestionNamesTheDocument_data();
    void closeQuestionNamesTheDocument();
};

// Builds the window without the ribbon so that the classic menus are there to read, then checks
// the file menu by order and the other menus only for the presence of an entry.
void tst_FileCommands::fileMenuReadsInOrder()
{
    FileCommandsFixture fixture;
    fixture.setShowRibbon(false);
    DocWindow *window = fixture.openWindow();
    Orvan::PopupMenuMan::PopupMenuManager *menus = window->container()->popupMenuManager();
    const QStringList file = DocWindowFixture::menuTexts(menus->menu(0, window));
    // Only the first eleven entries are held to their order, separators included as "-". The
    // ampersands matter beyond this test: later tests open the menu with Alt+F and press A for
    // "Save &As..." or M for "Save As Te&mplate...", so moving a mnemonic breaks them too.
    QCOMPARE(file.mid(0, 11), QStringList({"&New Document", "New From &Template Document...", "&Open...",
                                           "Open &URL...", "&Import...", "-", "Open R&ecent...", "-", "&Save",
                                           "Save &As...", "Save As Te&mplate..."}));
    QVERIFY(file.contains(QStringLiteral("P&roperties...")));
    QVERIFY(DocWindowFixture::menuTexts(menus->menu(1, window)).contains(QStringLiteral("Save Settings as &Blank Template...")));
    QVERIFY(DocWindowFixture::menuTexts(menus->menu(3, window)).contains(QStringLiteral("Idea &Map Converter...")));

    // Registered where the ribbon looks for them.
    DocumentManager *commands = window->container()->documentManager();
    // Compares pointers: the registry has to hold the very action the command table holds, not
    // another one with the same text.
    QCOMPARE(window->container()->registry()->objectByName(QStringLiteral("filesavedocman")),
             commands->action(QStringLiteral("filesave")));

    // Turning the option off hides Save As Template at once.
    QAction *asTemplate = commands->action(QStringLiteral("filesaveastemplate"));
    QVERIFY(asTemplate->isVisible());
    // Only the signal is sent and no option is stored here, so the action must react to the
    // signal's argument.
    emit Orvan::OrvanWidgets::programOptionsSignaller()->enableSaveAsTemplateChanged(false);
    QVERIFY(!asTemplate->isVisible());
}

void tst_FileCommands::ribbonQuickAccessBarGetsNewOpenSave()
{
    FileCommandsFixture fixture;
    fixture.setShowRibbon(true);
    DocWindow *window = fixture.openWindow();
    QWidget *quickAccess = window->ribbonBar()->quickAccessBar();
    QStringList texts;
    for (QAction *action : quickAccess->actions())
        texts.append(action->text());
    // Checked first so that a short bar fails here with a clear cause; the comparison below looks
    // at the first three actions and leaves further ones free.
    QVERIFY(texts.size() >= 3);
    QCOMPARE(texts.mid(0, 3), QStringList({"&New Document", "&Open...", "&Save"}));
}

void tst_FileCommands::webAddresses_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("error");

    // An empty error column means that the address is accepted. An address without a scheme is
    // fine, while a foreign scheme and an empty entry are refused with different messages.
    QTest::newRow("no scheme") << QStringLiteral("example.com/a.twvd") << QString();
    QTest::newRow("https") << QStringLiteral("https://example.com/a.twvd") << QString();
    QTest::newRow("ftp") << QStringLiteral("ftp://h/x") << QStringLiteral("Can only use http or https protocols.");
    QTest::newRow("nothing") << QString() << QStringLiteral("Failed to turn entry into a valid URL.");
}

void tst_FileCommands::webAddresses()
{
    QFETCH(QString, typed);
    QFETCH(QString, error);

    const Orvan::DocMan::WebAddressCheck check = Orvan::DocMan::checkWebAddress(typed);
    // Validity and message must agree: the check is valid exactly when the row expects no error
    // text.
    QCOMPARE(check.valid, error.isEmpty());
    QCOMPARE(check.error, error);
}

void tst_FileCommands::closingAsksOnlyForUnsavedWork_data()
{
    QTest::addColumn<bool>("dirty");
    QTest::addColumn<bool>("secondWindow");
    QTest::addColumn<bool>("noSavePrompt");
    QTest::addColumn<bool>("asked");

    QTest::newRow("clean") << false << false << false << false;
    // The document is dirty, yet closing one of two windows loses nothing, since the other still
    // shows it. Hence no question.
    QTest::newRow("shown in another window") << true << true << false << false;
    QTest::newRow("no prompt wanted") << true << false << true << false;
    // No idea has a title, yet the document changed: that is work too.
    QTest::newRow("changed without titles") << true << false << false << true;
}

void tst_FileCommands::closingAsksOnlyForUnsavedWork()
{
    QFETCH(bool, dirty);
    QFETCH(bool, secondWindow);
    QFETCH(bool, noSavePrompt);
    QFETCH(bool, asked);

    FileCommandsFixture fixture;
    DocWindow *window = fixture.openWindow();
    if (secondWindow)
        window->container()->docWindowManager()->addWindow();
    // Set before the window closes, as the question is decided during closing.
    window->document()->setNoSavePrompt(noSavePrompt);
    if (dirty)
        makeDirty(window);
    // Answers any question with Discard, so the window can close in every row. Without it the row
    // that asks would wait on an open dialog.
    TestSupport::DialogAnswerer answerer(QDialogButtonBox::Discard);
    // A QPointer becomes null when its object is destroyed, so the last check proves that the
    // window was deleted and not merely hidden.
    QPointer<DocWindow> guard(window);
    fixture.closeWindow(window);
    QCOMPARE(answerer.answered() > 0, asked);
    if (asked)
        QCOMPARE(answerer.lastTitle(), QStringLiteral("Save Document?"));
    QVERIFY(!guard);
}

// Cancelling the save dialog has to cancel the closing as well. Otherwise choosing Save and then
// changing one's mind would throw the changes away.
void tst_FileCommands::cancelledSaveAsKeepsWindowAndChanges()
{
    FileCommandsFixture fixture;
    Orvan::OrvanBase::AppEnv::instance()->setRestrictFileDialog(true);
    DocWindow *window = fixture.openWindow();
    makeDirty(window);
    SaveThenCancel answers;
    // close() returns false when the window refuses to close. Both dialogs have come and gone by
    // the time it returns, so the counters can be read at once.
    QVERIFY(!window->close());
    QCOMPARE(answers.questions, 1);
    QCOMPARE(answers.fileDialogs, 1);
    QVERIFY(window->isVisible());
    QVERIFY(window->document()->isDirty());
    QVERIFY(window->document()->fileName().isEmpty());
}

void tst_FileCommands::saveAsNativeTakesTheNewName()
{
    FileCommandsFixture fixture;
    DocWindow *window = fixture.openWindow();
    makeDirty(window);
    // Read before saving, because a successful save raises the major version by one, which is
    // checked below.
    const int major = window->document()->version().major();
    const QString path = QDir(fixture.path()).filePath(QStringLiteral("notes"));

    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    QVERIFY(loader->saveDocumentToFile(window, path, QLatin1String(kNativeFilter)));
    const QString written = path + QStringLiteral(".twvd");
    QVERIFY(QFile::exists(written));
    QCOMPARE(window->document()->fileName(), written);
    QCOMPARE(window->document()->version().major(), major + 1);
    QVERIFY(!window->document()->isDirty());
    // value(0) gives an empty string for an empty list, so a missing entry fails the comparison
    // instead of running past the end.
    QCOMPARE(Orvan::OrvanBase::AppEnv::instance()->recentFiles().value(0), written);

    // A typed document name wins over a foreign filter: the file holds the native form.
    const QString typed = QDir(fixture.path()).filePath(QStringLiteral("other.twvd"));
    // The window already has the name "notes.twvd"; this second save must replace it. The start of
    // the file is then read to show that XML was written although the filter said text.
    QVERIFY(loader->saveDocumentToFile(window, typed, QStringLiteral("Text File (*.txt)")));
    QCOMPARE(window->document()->fileName(), typed);
    QFile file(typed);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("<?xml"));
}

void tst_FileCommands::saveInPlaceAsksNothing()
{
    FileCommandsFixture fixture;
    DocWindow *window = fixture.openWindow();
    const QString path = QDir(fixture.path()).filePath(QStringLiteral("plan.twvd"));
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    // The first save gives the document a file name, which is what lets the later save go ahead
    // without a dialog.
    QVERIFY(loader->saveDocumentToFile(window, path, QLatin1String(kNativeFilter)));

    // Created after the first save, so its count covers only the save under test. A dialog
    // appearing there would be cancelled and counted, and the test would fail instead of hanging.
    TestSupport::DialogAnswerer answerer(QDialogButtonBox::Cancel);
    makeDirty(window);
    QVERIFY(loader->saveDocument(window));
    QCOMPARE(answerer.answered(), 0);
    QVERIFY(!window->document()->isDirty());
}

void tst_FileCommands::saveOnReadOnlyFileOffersSaveAs_data()
{
    QTest::addColumn<bool>("saveAs");
    QTest::newRow("save as") << true;
    QTest::newRow("cancel") << false;
}

// Runs as an ordinary user, for whom a read-only file is read-only.
void tst_FileCommands::saveOnReadOnlyFileOffersSaveAs()
{
    // Outside the child the row is only handed over and its result taken from there; the rest of
    // the body runs in the child. A superuser could write to the file in spite of its permissions,
    // and the test would lose its premise.
    if (!TestSupport::ChildRows::inChild())
        return TestSupport::ChildRows::verifyCurrentRow();
    QFETCH(bool, saveAs);
    FileCommandsFixture fixture;
    DocWindow *window = fixture.openWindow();
    const QString path = QDir(fixture.path()).filePath(QStringLiteral("plan.twvd"));
    const QString other = QDir(fixture.path()).filePath(QStringLiteral("plan copy.twvd"));
    QVERIFY(DocumentManagerSingleton::instance()->saveDocumentToFile(window, path, QLatin1String(kNativeFilter)));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Kept to show later that neither answer changes a byte of the read-only file.
    const QByteArray old = saved.readAll();
    saved.close();
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
    // Checks the premise: if the file could still be written, the question under test would have
    // no reason to appear.
    QVERIFY(!QFileInfo(path).isWritable());

    makeDirty(window);
    {
        // Supplies both answers at once: the button for the question box and the path for a save
        // dialog that may follow. The block keeps it alive just for the command and its checks.
        TestSupport::FileDialogAnswerer answerer({other}, saveAs ? QMessageBox::Save : QMessageBox::Cancel);
        FileCommandsFixture::runCommand(window, "filesave");
        QCOMPARE(answerer.boxTitles(), QStringList(QStringLiteral("File is read-only")));
        const QString text = answerer.boxTexts().value(0);
        QVERIFY2(text.contains(path) && text.contains(QLatin1String("is read-only"))
                     && text.contains(QLatin1String("Save As")),
                 qPrintable(text));
        // Save As leads to one file dialog; Cancel must end the command without opening any.
        QCOMPARE(answerer.fileDialogs(), saveAs ? 1 : 0);
        // Save As starts from the read-only file's own name and folder.
        if (saveAs) {
            QCOMPARE(answerer.lastTypedName(), QFileInfo(path).fileName());
            QCOMPARE(answerer.lastFolder(), QFileInfo(path).absolutePath());
        }
    }
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), old);
    // With Save As the document moves to "plan copy.twvd" and is clean. With Cancel it keeps
    // "plan.twvd", stays dirty, and no copy exists.
    QCOMPARE(window->document()->fileName(), saveAs ? other : path);
    QCOMPARE(window->document()->isDirty(), !saveAs);
    QCOMPARE(QFileInfo::exists(other), saveAs);
}

// A save that throws must leave the document as it was. Were the name taken or the dirty flag
// cleared before the write succeeded, the user would believe the work was stored.
void tst_FileCommands::failedWriteKeepsTheOldName()
{
    FileCommandsFixture fixture;
    DocWindow *window = fixture.openWindow();
    makeDirty(window);
    // The folders in this path are not created, so the file cannot be opened for writing.
    const QString missing = QDir(fixture.path()).filePath(QStringLiteral("no/such/folder/plan.twvd"));
    QVERIFY_EXCEPTION_THROWN(
        DocumentManagerSingleton::instance()->saveDocumentToFile(window, missing, QLatin1String(kNativeFilter)),
        Orvan::Util::Exception);
    QVERIFY(window->document()->fileName().isEmpty());
    QVERIFY(window->document()->isDirty());
}

void tst_FileCommands::newFromTemplateAsksForATemplateFile_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("windowInUse");
    QTest::addColumn<bool>("defaultFolders");
    QTest::addColumn<int>("windows");
    // The answer is a file name inside the templates folder, and an empty one cancels the dialog.
    // The last column is the number of windows afterwards: 1 when the untouched window is reused
    // or nothing is loaded, 2 when a window with work in it has to be kept.
    QTest::newRow("into the empty window") << "Plan.twvt" << false << true << 1;
    QTest::newRow("beside work in progress") << "Plan.twvt" << true << false << 2;
    QTest::newRow("cancelled") << QString() << false << true << 1;
    QTest::newRow("broken template") << "Broken.twvt" << false << true << 1;
}

// Without the open dialog, New From Template asks for the file in the templates folder and
// shows the new untitled document in place of an untouched one.
void tst_FileCommands::newFromTemplateAsksForATemplateFile()
{
    QFETCH(QString, answer);
    QFETCH(bool, windowInUse);
    QFETCH(bool, defaultFolders);
    QFETCH(int, windows);
    FileCommandsFixture fixture;
    // Comes before the window is opened, since it replaces the feature manager.
    switchFeatureOff(Orvan::FeatureMan::OpenFilePreviewDialog);
    Orvan::OrvanBase::AppEnv *env = Orvan::OrvanBase::AppEnv::instance();
    env->setProductName(QStringLiteral("Think Weave"));
    QString folder = QDir(fixture.path()).filePath(QStringLiteral("my templates"));
    env->setUseDefaultUserFolders(defaultFolders);
    // With the default folders the dialog is expected to start in the "en" subfolder of the user's
    // templates; with a folder set by hand, in that folder itself.
    if (defaultFolders)
        folder = QDir(env->userTemplatesFolder()).filePath(QStringLiteral("en"));
    else
        env->setUserTemplatesFolder(folder);
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(TestSupport::writeNativePlan(QDir(folder).filePath(QStringLiteral("Plan.twvt"))));
    QFile broken(QDir(folder).filePath(QStringLiteral("Broken.twvt")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // The XML breaks off inside a tag, so the file is found and opened but cannot be parsed.
    broken.write("<Orvan version=\"1.19\"><cut off");
    broken.close();

    DocWindow *window = fixture.openWindow();
    Orvan::DocLib::Doc *before = window->document();
    // A titled idea is what makes the window count as in use, so the template must open beside it.
    if (windowInUse)
        TestSupport::addTitledIdea(DocumentObj::toDocumentObj(before), QStringLiteral("Draft"));
    const QStringList paths = answer.isEmpty() ? QStringList() : QStringList{QDir(folder).filePath(answer)};
    TestSupport::FileDialogAnswerer answerer(paths);
    FileCommandsFixture::runCommand(window, "filenewfromtemplate");

    QCOMPARE(answerer.fileDialogs(), 1);
    QCOMPARE(answerer.lastTitle(), QStringLiteral("Choose Template File"));
    // Canonical paths make two spellings of one folder equal. canonicalPath() is empty for a
    // folder that does not exist, which is one reason the folder is created beforehand.
    QCOMPARE(QDir(answerer.lastFolder()).canonicalPath(), QDir(folder).canonicalPath());
    QCOMPARE(answerer.lastNameFilters(),
             QStringList({"Think Weave Template Documents (*.twvt)", "Think Weave Documents (*.twvd)",
                          "All Files (*.*)"}));
    QCOMPARE(fixture.registry()->docWindowCount(), windows);
    // The error box is looked for after the command has returned and is closed by hand; the rows
    // without an error must leave no box behind.
    QMessageBox *box = DocWindowFixture::visibleMessageBox();
    if (answer == QLatin1String("Broken.twvt")) {
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Fatal Error"));
        QVERIFY2(box->text().startsWith(QLatin1String("Failed to load template document")), qPrintable(box->text()));
        box->close();
    } else {
        QVERIFY(!box);
    }
    // The last window is the newest. When only one is open it is the original window, so the same
    // checks serve the reused and the added window.
    DocWindow *shown = fixture.registry()->docWindows().constLast();
    const auto *document = DocumentObj::toDocumentObj(shown->document());
    if (answer == QLatin1String("Plan.twvt")) {
        // A different document object must be shown, and it has to be untitled and clean: a
        // template is a starting point, and saving must not lead back to its file.
        QVERIFY(document != before);
        QCOMPARE(TestSupport::DocumentContent::of(document).ideas,
                 QStringList({"Plan", "Step one", "Step two"}));
        QVERIFY(document->fileName().isEmpty());
        QVERIFY(document->caption().startsWith(QLatin1String("Document")));
        QVERIFY(!document->isDirty());
    } else {
        // After a cancel or a failed load the window must still show the very document it had.
        QCOMPARE(shown->document(), before);
    }
    if (windowInUse)
        QCOMPARE(fixture.registry()->docWindows().constFirst()->document(), before);
}

void tst_FileCommands::exampleOpensAsAnUntitledCopy_data()
{
    QTest::addColumn<QString>("road");
    QTest::newRow("examples page of the open dialog") << "examples page";
    QTest::newRow("open command") << "open";
    QTest::newRow("command line") << "command line";
}

// A shipped example is everyone's: it opens as a new untitled document, and Save asks where
// to keep the user's copy instead of writing over the example.
void tst_FileCommands::exampleOpensAsAnUntitledCopy()
{
    QFETCH(QString, road);
    FileCommandsFixture fixture;
    Orvan::OrvanBase::AppEnv *env = Orvan::OrvanBase::AppEnv::instance();
    const QString examples = QDir(fixture.path()).filePath(QStringLiteral("examples"));
    QVERIFY(QDir().mkpath(examples));
    env->setUseDefaultProgramFolders(false);
    // Given with a closing slash and the platform's separators, unlike the path built for the
    // example below, so recognising an example cannot depend on both being spelled alike.
    env->setExamplesFolder(QDir::toNativeSeparators(examples + QLatin1Char('/')));
    const QString example = QDir(examples).filePath(QStringLiteral("Plan Example.twvd"));
    QVERIFY(TestSupport::writeNativePlan(example));
    QFile shipped(example);
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    // The reference for the final check that saving the copy left the shipped file unchanged.
    const QByteArray shippedBytes = shipped.readAll();
    shipped.close();

    // A start with a file on the command line opens it before any window.
    DocWindow *window = road == QLatin1String("command line") ? nullptr : fixture.openWindow();
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    // Held outside the branches because only the "open" road needs an answerer; on the examples
    // page it could interfere with the dialog the test works itself. It is released before the
    // save below sets up its own.
    std::unique_ptr<TestSupport::FileDialogAnswerer> chooser;
    if (road == QLatin1String("examples page")) {
        window->container()->documentManager()->fileOpenExample();
        Orvan::DocMan::OpenFileDialog *dialog = nullptr;
        // The dialog appears while events are processed, so the wait repeats the assignment until
        // the active modal widget is of the right type.
        QTRY_VERIFY((dialog = qobject_cast<Orvan::DocMan::OpenFileDialog *>(QApplication::activeModalWidget())));
        auto *list = dialog->findChild<QListWidget *>(QStringLiteral("examplesLW"));
        QVERIFY(list);
        // The list may fill after the dialog has opened. Its item is touched only once the single
        // example is there, as item(0) would be null before.
        QTRY_COMPARE(list->count(), 1);
        const QRect item = list->visualItemRect(list->item(0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::KeyboardModifiers(), item.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::KeyboardModifiers(), item.center());
    } else if (road == QLatin1String("open")) {
        chooser = std::make_unique<TestSupport::FileDialogAnswerer>(QStringList{example});
        FileCommandsFixture::runCommand(window, "fileopen");
        QTRY_COMPARE(chooser->fileDialogs(), 1);
    } else {
        loader->enqueueFile(example, true);
        loader->loadStartupOrMakeEmptyDoc();
    }
    DocWindow *shown = nullptr;
    // The order of the conditions matters: constLast() must not be called on an empty list, and on
    // the command line road no window exists at first. Waiting for the title "Step two" shows that
    // the content has loaded, not just that a window has opened.
    QTRY_VERIFY(fixture.registry()->docWindowCount() > 0 && (shown = fixture.registry()->docWindows().constLast())
                && documentTitles(shown->document()).contains(QStringLiteral("Step two")));
    Orvan::DocLib::Doc *copy = shown->document();
    // An empty file name is what makes the later save ask for a place. If the example's path were
    // kept, saving would write into the shipped file.
    QVERIFY2(copy->fileName().isEmpty(), qPrintable(copy->fileName()));
    QVERIFY2(copy->caption().startsWith(QLatin1String("Document")), qPrintable(copy->caption()));
    QVERIFY(!copy->isDirty());
    QVERIFY(!shown->windowTitle().contains(QLatin1String("Example")));
    chooser.reset();

    // Save asks for a place; the copy goes there and the example stays as shipped.
    const QString mine = QDir(fixture.path()).filePath(QStringLiteral("my plan.twvd"));
    TestSupport::FileDialogAnswerer answerer({mine});
    QVERIFY(loader->saveDocument(shown));
    QCOMPARE(answerer.fileDialogs(), 1);
    QCOMPARE(copy->fileName(), mine);
    QVERIFY(QFile::exists(mine));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    QCOMPARE(shipped.readAll(), shippedBytes);
}


namespace {

// A shown window with the keyboard, as a person has it.
DocWindow *openActiveWindow()
{
    DocWindow *window = DocWindowFixture::openWindow();
    window->show();
    window->activateWindow();
    // A failure only gives a warning; the tests that type into the window then fail at the step
    // that needed the keyboard.
    if (!QTest::qWaitForWindowActive(window))
        qWarning("The document window did not become active");
    return window;
}

// Types the name into the save dialog's name field and presses Return, as a person does.
void typeFileNameOnNextDialog(const QString &name, QString *startFolder, QString *chosenType)
{
    // The handler runs after this function has returned, so the name and the two pointers are
    // captured by value. The strings they point to belong to the caller and must live until the
    // dialog has been answered.
    TestSupport::onNextModal<QFileDialog>([=](QFileDialog *dialog) {
        *startFolder = dialog->directory().absolutePath();
        *chosenType = dialog->selectedNameFilter();
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(field);
        // The field may already hold a suggested name; selecting it makes the typed text replace
        // it instead of being added to it.
        field->selectAll();
        QTest::keyClicks(field, name);
        QTest::keyClick(field, Qt::Key_Return);
    });
}

} // namespace

// File > Save As Template... with a name typed without suffix writes a template of the chosen
// type, and New From Template lists it at once.
void tst_FileCommands::typedTemplateNameGetsTheSuffixAndIsListed()
{
    FileCommandsFixture fixture;
    fixture.setShowRibbon(false);
    DocWindow *window = openActiveWindow();
    TestSupport::addTitledIdea(DocumentObj::toDocumentObj(window->document()), QStringLiteral("Beds"));
    const QString userTemplates = Orvan::OrvanBase::AppEnv::instance()->userTemplatesFolder();
    QVERIFY(QDir().mkpath(userTemplates));

    QString startFolder;
    QString chosenType;
    // Arranged before the menu keys are pressed, because the save dialog blocks as soon as the
    // command starts.
    typeFileNameOnNextDialog(QStringLiteral("Garden Template"), &startFolder, &chosenType);
    QTest::keyClick(window, Qt::Key_F, Qt::AltModifier);
    // The next key has to go to the popup, so its appearance is awaited before the mnemonic is
    // sent.
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_M);

    // The handler fills this string, so a non-empty value shows that the save dialog really came
    // up.
    QTRY_VERIFY(!startFolder.isEmpty());
    // Only the beginning is compared, as the dialog may start in a subfolder of the user's
    // templates.
    QVERIFY2(QDir(startFolder).canonicalPath().startsWith(QDir(userTemplates).canonicalPath()), qPrintable(startFolder));
    QCOMPARE(chosenType, QStringLiteral("Think Weave Template (*.twvt)"));
    const QDir templates(startFolder);
    QTRY_VERIFY2(templates.exists(QStringLiteral("Garden Template.twvt")),
                 qPrintable(templates.entryList(QDir::Files).join(QLatin1Char(','))));
    // Guards against a suffix added as a bare dot.
    QVERIFY(!templates.exists(QStringLiteral("Garden Template.")));
    // The open document keeps its own name.
    QVERIFY(window->document()->fileName().isEmpty());

    // The headless platform gives the keyboard back to no window when the dialog closes.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    Orvan::DocMan::OpenFileDialog *dialog = nullptr;
    QTRY_VERIFY((dialog = window->findChild<Orvan::DocMan::OpenFileDialog *>()));
    auto *list = dialog->findChild<QListWidget *>(QStringLiteral("templatesLW"));
    QVERIFY(list->isVisible());
    // Matches by prefix because an entry's text can go on with a second line naming its place.
    QTRY_VERIFY(!list->findItems(QStringLiteral("Garden Template"), Qt::MatchStartsWith).isEmpty());
    dialog->reject();
}

// Save As on a saved document opens in the document's own folder with its name typed in.
void tst_FileCommands::saveAsStartsInTheDocumentsFolder()
{
    FileCommandsFixture fixture;
    fixture.setShowRibbon(false);
    DocWindow *window = openActiveWindow();
    const QString folder = QDir(fixture.path()).filePath(QStringLiteral("garden plans"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(DocumentManagerSingleton::instance()->saveDocumentToFile(
        window, QDir(folder).filePath(QStringLiteral("Beds.twvd")), QLatin1String(kNativeFilter)));
    // The last folder saved to is another one.
    Orvan::OrvanBase::AppEnv::instance()->setLastVisitedDocumentFolder(fixture.path());

    // Given no path, it cancels the save dialog; the test only needs the folder and name the
    // dialog started with.
    TestSupport::FileDialogAnswerer answerer({});
    QTest::keyClick(window, Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_A);
    QTRY_COMPARE(answerer.fileDialogs(), 1);
    QCOMPARE(QDir(answerer.lastFolder()).canonicalPath(), QDir(folder).canonicalPath());
    QCOMPARE(answerer.lastTypedName(), QStringLiteral("Beds.twvd"));
}

void tst_FileCommands::closeQuestionNamesTheDocument_data()
{
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("name");
    QTest::newRow("untitled") << false << QString();
    QTest::newRow("saved") << true << QStringLiteral("Beds.twvd");
}

// The question names the document as the window's title does, and says what is at stake.
void tst_FileCommands::closeQuestionNamesTheDocument()
{
    QFETCH(bool, saved);
    QFETCH(QString, name);
    FileCommandsFixture fixture;
    DocWindow *window = openActiveWindow();
    if (saved)
        QVERIFY(DocumentManagerSingleton::instance()->saveDocumentToFile(
            window, QDir(fixture.path()).filePath(name), QLatin1String(kNativeFilter)));
    // The caption of an untitled document is not known in advance, so it is read from the
    // document. QFETCH made a local copy, and changing it leaves the row alone.
    if (name.isEmpty())
        name = window->document()->caption();
    // With an empty name the check below would look for nothing but a pair of quotation marks.
    QVERIFY(!name.isEmpty());
    // Has to follow the save, which clears the dirty flag; a clean document would close without a
    // question.
    makeDirty(window);

    QString title;
    QString text;
    // The handler writes to local variables by reference, which holds because the test waits for
    // the title before it goes on. Cancel keeps the window open for the last check.
    TestSupport::onNextModal<QMessageBox>([&](QMessageBox *box) {
        title = box->windowTitle();
        text = box->text();
        box->button(QMessageBox::Cancel)->click();
    });
    QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
    QTRY_VERIFY(!title.isEmpty());
    QCOMPARE(title, QStringLiteral("Save Document?"));
    QVERIFY2(text.contains(QStringLiteral("\"%1\"").arg(name)), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("before closing")), qPrintable(text));
    QVERIFY(window->isVisible());
}

namespace {

// Takes the first line of each entry: "Essay Outline\nWriting" gives "Essay Outline", and an entry
// without a line break is returned whole.
QStringList templateNames(const QListWidget *list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names.append(list->item(i)->text().section(QLatin1Char('\n'), 0, 0));
    return names;
}

} // namespace

// The shipped templates, copied into the user's folder at the first start, stand under the
// program's heading; the user's list holds the user's own. A heading with nothing under it
// is not shown.
void tst_FileCommands::shippedTemplatesStandUnderTheProgramsHeading()
{
    FileCommandsFixture fixture;
    Orvan::OrvanBase::AppEnv *env = Orvan::OrvanBase::AppEnv::instance();
    const QDir root(fixture.path());
    env->setUseDefaultProgramFolders(false);
    env->setUseDefaultUserFolders(false);
    env->setProgramTemplatesFolder(root.filePath(QStringLiteral("program/Templates")));
    env->setUserTemplatesFolder(root.filePath(QStringLiteral("user/Templates")));
    const QString shippedPlan = root.filePath(QStringLiteral("plan.twvt"));
    QVERIFY(TestSupport::writeNativePlan(shippedPlan));
    // Puts two templates at the same relative path in both folders, four files in all. "Garden",
    // added next, exists only on the user's side, and this difference is what must separate the
    // two lists.
    for (const char *shipped : {"en/Writing/Essay Outline.twvt", "en/Planning/Project Plan.twvt"}) {
        for (const char *side : {"program/Templates/", "user/Templates/"}) {
            const QString path = root.filePath(QLatin1String(side) + QLatin1String(shipped));
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            QVERIFY(QFile::copy(shippedPlan, path));
        }
    }
    QVERIFY(TestSupport::writeNativePlan(root.filePath(QStringLiteral("user/Templates/en/Writing/Garden.twvt"))));

    fixture.setShowRibbon(false);
    DocWindow *window = openActiveWindow();
    QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    Orvan::DocMan::OpenFileDialog *dialog = nullptr;
    QTRY_VERIFY((dialog = window->findChild<Orvan::DocMan::OpenFileDialog *>()));
    auto *user = dialog->findChild<QListWidget *>(QStringLiteral("templatesLW"));
    auto *program = dialog->findChild<QListWidget *>(QStringLiteral("programTemplatesLW"));
    QTRY_COMPARE(program->count(), 2);
    // The user's folder holds three files, but the two that also exist among the program's
    // templates are left out. "Garden" and the "Blank Document" entry remain.
    QTRY_COMPARE(user->count(), 2);
    QCOMPARE(templateNames(user), QStringList({"Blank Document", "Garden"}));
    QCOMPARE(templateNames(program), QStringList({"Essay Outline", "Project Plan"}));
    QVERIFY(dialog->findChild<QWidget *>(QStringLiteral("programTemplatesFolderL"))->isVisible());
    // Each entry's second line is its place under the heading's folder.
    QCOMPARE(program->item(0)->text().section(QLatin1Char('\n'), 1), QStringLiteral("Writing"));
    dialog->reject();
    // A rejected dialog can remain a child of the window until its deletion is carried out, and
    // the next findChild() could then return it in place of the new one.
    TestSupport::flushDeletions();

    // Without program templates their heading goes too.
    QVERIFY(QDir(root.filePath(QStringLiteral("program/Templates"))).removeRecursively());
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY((dialog = window->findChild<Orvan::DocMan::OpenFileDialog *>()));
    user = dialog->findChild<QListWidget *>(QStringLiteral("templatesLW"));
    // With no program templates to match, the copies count as the user's own: "Blank Document",
    // "Essay Outline", "Project Plan" and "Garden" make four.
    QTRY_COMPARE(user->count(), 4);
    QVERIFY(!dialog->findChild<QWidget *>(QStringLiteral("programTemplatesFolderL"))->isVisible());
    QVERIFY(!dialog->findChild<QWidget *>(QStringLiteral("programTemplatesLW"))->isVisible());
    dialog->reject();
}


// The class is defined in this source and not in a header, so the generated moc code is included
// below, after the definition it needs.
TW_TEST_MAIN(tst_FileCommands)
#include "tst_filecommands.moc"
