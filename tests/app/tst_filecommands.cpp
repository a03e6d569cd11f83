#include "app/docman/DocumentManager.h"
#include "app/docman/DocumentManagerSingleton.h"
#include "core/Exception.h"
#include "framework/app/AppEnv.h"
#include "framework/managers/Container.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "framework/options/OptionsSignaller.h"
#include "widgets/ProgramOptions.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonQuickAccessBar.h"
#include "ribbon/menus/PopupMenuManager.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/TestRegistry.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using Orvan::DocMan::DocumentManager;
using Orvan::DocMan::DocumentManagerSingleton;
using Orvan::DocWindowMan::DocWindow;
using TestSupport::DocWindowFixture;
using TestSupport::FileCommandsFixture;

namespace {

const char kNativeFilter[] = "Think Weave Document (*.twvd)";

// Chooses Save in the close question and then cancels the save dialog.
class SaveThenCancel : public QObject
{
public:
    SaveThenCancel()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                ++questions;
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

void makeDirty(DocWindow *window)
{
    window->document()->setDirty();
}

} // namespace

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
    void saveInPlaceAsksNothingButStopsAtReadOnly();
    void failedWriteKeepsTheOldName();
};

void tst_FileCommands::fileMenuReadsInOrder()
{
    FileCommandsFixture fixture;
    fixture.setShowRibbon(false);
    DocWindow *window = fixture.openWindow();
    Orvan::PopupMenuMan::PopupMenuManager *menus = window->container()->popupMenuManager();
    const QStringList file = DocWindowFixture::menuTexts(menus->menu(0, window));
    QCOMPARE(file.mid(0, 11), QStringList({"&New Document", "New From &Template Document...", "&Open...",
                                           "Open &URL...", "&Import...", "-", "Open Re&cent...", "-", "&Save",
                                           "Save &As...", "Save &As Template..."}));
    QVERIFY(file.contains(QStringLiteral("Propert&ies...")));
    QVERIFY(DocWindowFixture::menuTexts(menus->menu(1, window)).contains(QStringLiteral("S&ave Settings\n as Blank Template...")));
    QVERIFY(DocWindowFixture::menuTexts(menus->menu(3, window)).contains(QStringLiteral("&Idea Map Converter...")));

    // Registered where the ribbon looks for them.
    DocumentManager *commands = window->container()->documentManager();
    QCOMPARE(window->container()->registry()->objectByName(QStringLiteral("filesavedocman")),
             commands->action(QStringLiteral("filesave")));

    // Turning the option off hides Save As Template at once.
    QAction *asTemplate = commands->action(QStringLiteral("filesaveastemplate"));
    QVERIFY(asTemplate->isVisible());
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
    QVERIFY(texts.size() >= 3);
    QCOMPARE(texts.mid(0, 3), QStringList({"&New Document", "&Open...", "&Save"}));
}

void tst_FileCommands::webAddresses_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("error");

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
    window->document()->setNoSavePrompt(noSavePrompt);
    if (dirty)
        makeDirty(window);
    TestSupport::DialogAnswerer answerer(QDialogButtonBox::Discard);
    QPointer<DocWindow> guard(window);
    fixture.closeWindow(window);
    QCOMPARE(answerer.answered() > 0, asked);
    if (asked)
        QCOMPARE(answerer.lastTitle(), QStringLiteral("Save Document?"));
    QVERIFY(!guard);
}

void tst_FileCommands::cancelledSaveAsKeepsWindowAndChanges()
{
    FileCommandsFixture fixture;
    Orvan::OrvanBase::AppEnv::instance()->setRestrictFileDialog(true);
    DocWindow *window = fixture.openWindow();
    makeDirty(window);
    SaveThenCancel answers;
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
    const int major = window->document()->version().major();
    const QString path = QDir(fixture.path()).filePath(QStringLiteral("notes"));

    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    QVERIFY(loader->saveDocumentToFile(window, path, QLatin1String(kNativeFilter)));
    const QString written = path + QStringLiteral(".twvd");
    QVERIFY(QFile::exists(written));
    QCOMPARE(window->document()->fileName(), written);
    QCOMPARE(window->document()->version().major(), major + 1);
    QVERIFY(!window->document()->isDirty());
    QCOMPARE(Orvan::OrvanBase::AppEnv::instance()->recentFiles().value(0), written);

    // A typed document name wins over a foreign filter: the file holds the native form.
    const QString typed = QDir(fixture.path()).filePath(QStringLiteral("other.twvd"));
    QVERIFY(loader->saveDocumentToFile(window, typed, QStringLiteral("Text File (*.txt)")));
    QCOMPARE(window->document()->fileName(), typed);
    QFile file(typed);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("<?xml"));
}

void tst_FileCommands::saveInPlaceAsksNothingButStopsAtReadOnly()
{
    FileCommandsFixture fixture;
    DocWindow *window = fixture.openWindow();
    const QString path = QDir(fixture.path()).filePath(QStringLiteral("plan.twvd"));
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    QVERIFY(loader->saveDocumentToFile(window, path, QLatin1String(kNativeFilter)));

    TestSupport::DialogAnswerer answerer(QDialogButtonBox::Cancel);
    makeDirty(window);
    QVERIFY(loader->saveDocument(window));
    QCOMPARE(answerer.answered(), 0);
    QVERIFY(!window->document()->isDirty());

    QFile::setPermissions(path, QFileDevice::ReadOwner);
    if (QFileInfo(path).isWritable())
        QSKIP("the file system lets this user write read-only files");
    makeDirty(window);
    QVERIFY(!loader->saveDocument(window));
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(answerer.lastTitle(), QStringLiteral("File already exists"));
    QVERIFY(window->document()->isDirty());
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void tst_FileCommands::failedWriteKeepsTheOldName()
{
    FileCommandsFixture fixture;
    DocWindow *window = fixture.openWindow();
    makeDirty(window);
    const QString missing = QDir(fixture.path()).filePath(QStringLiteral("no/such/folder/plan.twvd"));
    QVERIFY_EXCEPTION_THROWN(
        DocumentManagerSingleton::instance()->saveDocumentToFile(window, missing, QLatin1String(kNativeFilter)),
        Orvan::Util::Exception);
    QVERIFY(window->document()->fileName().isEmpty());
    QVERIFY(window->document()->isDirty());
}

TW_TEST_MAIN(tst_FileCommands)
#include "tst_filecommands.moc"
