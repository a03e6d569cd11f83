#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "app/docwindow/DocWindowManagerSingleton.h"
#include "app/opendialog/OpenFileDialog.h"
#include "core/Settings.h"
#include "core/Vec2D.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "core/VariableDefs.h"
#include "framework/app/AppEnv.h"
#include "framework/options/OptionsSettingsContainer.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/TestRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QUuid>

#include <memory>

using Orvan::DocMan::DocumentManagerSingleton;
using Orvan::DocMan::OpenFileDialog;
using TestSupport::DocWindowFixture;

namespace {

OpenFileDialog *startupOpenDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<OpenFileDialog *>(widget);
        if (dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

void startupAnswer(QMessageBox::StandardButton button)
{
    QTRY_VERIFY(DocWindowFixture::visibleMessageBox());
    QMessageBox *box = DocWindowFixture::visibleMessageBox();
    box->button(button)->click();
    TestSupport::flushDeletions();
}

void startupTouch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<Orvan/>");
}

} // namespace

class tst_StartupDocuments : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void onlyUnnamedCopiesOfClosedDocumentsAreOffered();
    void decliningBothQuestionsKeepsTheCopies();
    void deletingTheCopies();
    void restoredCopiesOpenUntitledAndDirty();
    void seenVersionSkipsTheQuestion();
    void dialogIsPlacedOverTheWindow();
    void blankChoiceOpensAWindow();
    void openFileIsBroughtForward();
    void startWithAFileShowsNoEmptyWindow();
    void startWhoseFileFailsEndsInAnEmptyWindow();
    void fileSentToAnEmptyWindowReplacesItUntouched_data();
    void fileSentToAnEmptyWindowReplacesItUntouched();
    void fileToOpenComesAloneWithoutTheGettingStartedDocument();

private:
    QString copyPath(const QString &name) const { return m_docs + QLatin1Char('/') + name; }

    std::unique_ptr<DocWindowFixture> m_fixture;
    QString m_docs;
};

void tst_StartupDocuments::init()
{
    m_fixture = std::make_unique<DocWindowFixture>();
    // The program's examples folder (with the getting-started document), read when the
    // installation is first asked about; empty unless a test fills it.
    Orvan::Util::Settings::userSettings()->setValue(QStringLiteral("ExamplesFolder"),
                                                     QString(m_fixture->path() + QStringLiteral("/examples")));
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    loader->setDocumentSuffix(QStringLiteral("twvd"));
    loader->setTemplateSuffix(QStringLiteral("twvt"));
    m_docs = m_fixture->path() + QStringLiteral("/docs");
    QDir().mkpath(m_docs);
    Orvan::OrvanBase::AppEnv *env = Orvan::OrvanBase::AppEnv::instance();
    env->setUseDefaultUserFolders(false);
    env->setUserDocumentsFolder(m_docs);
}

void tst_StartupDocuments::cleanup()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox *>(widget) || qobject_cast<OpenFileDialog *>(widget))
            widget->close();
    }
    TestSupport::flushDeletions();
    m_fixture.reset();
}

void tst_StartupDocuments::onlyUnnamedCopiesOfClosedDocumentsAreOffered()
{
    Orvan::DocWindowMan::DocWindow *window = DocWindowFixture::openWindow();
    const QString closed = QUuid::createUuid().toString() + QStringLiteral(".twvd~");
    startupTouch(copyPath(closed));
    startupTouch(copyPath(window->document()->id().toString() + QStringLiteral(".twvd~")));
    startupTouch(copyPath(QStringLiteral("report.twvd~")));
    startupTouch(copyPath(QStringLiteral("{not-an-id}.twvd~")));

    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    loader->openStartupDocuments();
    QCOMPARE(loader->unnamedAutoSaveFiles(), QStringList(closed));
    QMessageBox *box = DocWindowFixture::visibleMessageBox();
    QVERIFY(box);
    QCOMPARE(box->windowTitle(), QStringLiteral("Autosave Files found"));
    QCOMPARE(box->text(),
             QStringLiteral("Found 1 unnamed file(s) that have been saved automatically, do you want to restore them?"));
}

void tst_StartupDocuments::decliningBothQuestionsKeepsTheCopies()
{
    const QString copy = copyPath(QUuid::createUuid().toString() + QStringLiteral(".twvd~"));
    startupTouch(copy);
    DocumentManagerSingleton::instance()->openStartupDocuments();
    startupAnswer(QMessageBox::No);
    QCOMPARE(DocWindowFixture::visibleMessageBox()->windowTitle(), QStringLiteral("Delete Autosave Files?"));
    startupAnswer(QMessageBox::No);
    QVERIFY(QFile::exists(copy));
    // Without a start-up document an empty document comes up.
    QCOMPARE(m_fixture->registry()->docWindowCount(), 1);
    QVERIFY(m_fixture->registry()->docWindows().constFirst()->document()->fileName().isEmpty());
}

void tst_StartupDocuments::deletingTheCopies()
{
    const QString first = copyPath(QUuid::createUuid().toString() + QStringLiteral(".twvd~"));
    const QString second = copyPath(QUuid::createUuid().toString() + QStringLiteral(".twvd~"));
    startupTouch(first);
    startupTouch(second);
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    QSignalSpy log(loader, &DocumentManagerSingleton::logMessage);
    loader->openStartupDocuments();
    startupAnswer(QMessageBox::No);
    QCOMPARE(DocWindowFixture::visibleMessageBox()->text(), QStringLiteral("Do you want to remove the 2 autosave files?"));
    startupAnswer(QMessageBox::Yes);
    QVERIFY(!QFile::exists(first));
    QVERIFY(!QFile::exists(second));
    QCOMPARE(log.count(), 2);
    QCOMPARE(log.at(0).at(0).toInt(), 3);
    QVERIFY(log.at(0).at(1).toString().startsWith(QStringLiteral("Deleting ")));
    QCOMPARE(m_fixture->registry()->docWindowCount(), 1);
}

void tst_StartupDocuments::restoredCopiesOpenUntitledAndDirty()
{
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<Orvan::Document::DocumentObj> document(loader->newEmptyDocument());
        document->setTitle(QStringLiteral("copy %1").arg(i));
        QVERIFY(loader->autoSaveDocument(document.get()));
        // The copy of a closed document goes with it; keep one as a crash would.
        QVERIFY(QFile::copy(document->autoSaveFileName(),
                            copyPath(QUuid::createUuid().toString() + QStringLiteral(".twvd~"))));
    }
    loader->openStartupDocuments();
    startupAnswer(QMessageBox::Yes);
    QCOMPARE(m_fixture->registry()->docWindowCount(), 2);
    for (Orvan::DocWindowMan::DocWindow *window : m_fixture->registry()->docWindows()) {
        QVERIFY(window->document()->isDirty());
        QVERIFY(window->document()->fileName().isEmpty());
        QVERIFY(window->document()->caption().startsWith(QStringLiteral("Document")));
        QVERIFY(window->document()->autoSaveFileName().endsWith(QStringLiteral(".twvd~")));
    }
}

void tst_StartupDocuments::seenVersionSkipsTheQuestion()
{
    QCoreApplication::setApplicationVersion(QStringLiteral("3.2.1"));
    auto *options = static_cast<Orvan::OptionsUI::OptionsSettingsContainer *>(Orvan::OrvanBase::AppEnv::instance());
    options->store()->setVariable(Orvan::Util::VariableDefs::ProgramOptions::seenstartuppageforversion,
                                  QStringLiteral("3.2.7"));
    DocWindowFixture::openWindow();
    DocumentManagerSingleton::instance()->askUserIfLoadGettingStartedPage();
    QTRY_VERIFY(startupOpenDialog());
    QVERIFY(!DocWindowFixture::visibleMessageBox());
    // No recent files: the dialog opens on its templates.
    QCOMPARE(startupOpenDialog()->findChild<QTabWidget *>()->currentWidget()->objectName(),
             QStringLiteral("templatesPage"));
}

void tst_StartupDocuments::dialogIsPlacedOverTheWindow()
{
    QCOMPARE(DocumentManagerSingleton::openDialogGeometry(QRect(100, 50, 1000, 800)), QRect(200, 130, 800, 640));
    Orvan::DocWindowMan::DocWindow *window = DocWindowFixture::openWindow();
    DocumentManagerSingleton::instance()->runOpenDialog(window, window, 1);
    OpenFileDialog *dialog = startupOpenDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->choice(), int(OpenFileDialog::ChoiceNone));
    QCOMPARE(dialog->geometry(), DocumentManagerSingleton::openDialogGeometry(window->frameGeometry()));
}

void tst_StartupDocuments::blankChoiceOpensAWindow()
{
    Orvan::DocWindowMan::DocWindow *window = DocWindowFixture::openWindow();
    DocumentManagerSingleton::instance()->runOpenDialog(window, window, 1);
    OpenFileDialog *dialog = startupOpenDialog();
    auto *templates = dialog->findChild<QListWidget *>(QStringLiteral("templatesLW"));
    QTRY_COMPARE(templates->count(), 1);
    dialog->handleOpenTemplate(templates->item(0));
    QCOMPARE(m_fixture->registry()->docWindowCount(), 2);
}

void tst_StartupDocuments::openFileIsBroughtForward()
{
    const QString path = copyPath(QStringLiteral("plan.twvd"));
    startupTouch(path);
    Orvan::DocWindowMan::DocWindow *window = DocWindowFixture::openWindow();
    window->document()->setFileName(path);
    Orvan::OrvanBase::AppEnv::instance()->addRecentFile(path);
    DocumentManagerSingleton::instance()->runOpenDialog(window, window, 0);
    OpenFileDialog *dialog = startupOpenDialog();
    auto *recent = dialog->findChild<QListWidget *>(QStringLiteral("recentFilesLW"));
    QTRY_COMPARE(recent->count(), 1);
    QSignalSpy log(DocumentManagerSingleton::instance(), &DocumentManagerSingleton::logMessage);
    dialog->handleOpenRecentFile(recent->item(0));
    QCOMPARE(m_fixture->registry()->docWindowCount(), 1);
    // Nothing was read: the file is already open.
    QCOMPARE(log.count(), 0);
}

void tst_StartupDocuments::startWithAFileShowsNoEmptyWindow()
{
    const QString plan = copyPath(QStringLiteral("plan.twvd"));
    QVERIFY(TestSupport::writeNativePlan(plan));
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    // As a start with a file named on the command line makes it.
    loader->enqueueFile(plan, true);
    QStringList shown;
    const QMetaObject::Connection watch = connect(
        Orvan::DocWindowMan::DocWindowManagerSingleton::instance(), &Orvan::DocWindowMan::DocWindowManagerSingleton::newDocWindowInFocus,
        this, [this, &shown] {
            for (Orvan::DocWindowMan::DocWindow *window : m_fixture->registry()->docWindows())
                shown << window->document()->caption();
        });
    loader->loadStartupOrMakeEmptyDoc();
    QCOMPARE(m_fixture->registry()->docWindowCount(), 0);
    QTRY_COMPARE(m_fixture->registry()->docWindowCount(), 1);
    QCOMPARE(m_fixture->registry()->docWindows().constFirst()->document()->fileName(), plan);
    // The queue's next turn finds it empty: no empty window follows the file.
    loader->loadNextFile();
    disconnect(watch);
    QCOMPARE(m_fixture->registry()->docWindowCount(), 1);
    QVERIFY2(shown.filter(QStringLiteral("Document")).isEmpty(), qPrintable(shown.join(QLatin1Char(','))));
}

// A start whose file does not open still shows a window to work in, after saying why.
void tst_StartupDocuments::startWhoseFileFailsEndsInAnEmptyWindow()
{
    const QString broken = copyPath(QStringLiteral("broken.twvd"));
    {
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<Orvan><unclosed");
    }
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    loader->enqueueFile(broken, true);
    TestSupport::DialogAnswerer answerer(QDialogButtonBox::Ok);
    loader->loadStartupOrMakeEmptyDoc();
    QCOMPARE(m_fixture->registry()->docWindowCount(), 0);
    QTRY_COMPARE(answerer.answered(), 1);
    QVERIFY2(answerer.lastText().contains(QLatin1String("broken.twvd")), qPrintable(answerer.lastText()));
    QTRY_COMPARE(m_fixture->registry()->docWindowCount(), 1);
    QVERIFY(m_fixture->registry()->docWindows().constFirst()->document()->fileName().isEmpty());
}

void tst_StartupDocuments::fileSentToAnEmptyWindowReplacesItUntouched_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("windows");

    QTest::newRow("untouched gives way") << QString() << false << 1;
    // Its first idea, made by the map while the file was read, is nothing the user wrote.
    QTest::newRow("changed but empty gives way") << QString() << true << 1;
    QTest::newRow("a written title stays") << QStringLiteral("My idea") << true << 2;
}

// A later start hands its file to the running program, which shows an empty document.
void tst_StartupDocuments::fileSentToAnEmptyWindowReplacesItUntouched()
{
    QFETCH(QString, written);
    QFETCH(bool, changed);
    QFETCH(int, windows);

    const QString plan = copyPath(QStringLiteral("plan.twvd"));
    QVERIFY(TestSupport::writeNativePlan(plan));
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    loader->newDocWindowFromEmptyDoc();
    QCOMPARE(m_fixture->registry()->docWindowCount(), 1);
    Orvan::DocWindowMan::DocWindow *startup = m_fixture->registry()->docWindows().constFirst();
    auto *document = dynamic_cast<Orvan::Document::DocumentObj *>(startup->document());
    QVERIFY(document);
    if (changed) {
        Orvan::Document::IdeaNode *idea = Orvan::Document::IdeaNode::addTextIdea(
            document->documentNode(), 0, Orvan::UIUtil::Vec2D(0, 0));
        QVERIFY(idea);
        idea->setTitle(written);
        document->setDirty();
    }
    loader->handleFilesMessage(QStringLiteral("open ") + plan);
    QTRY_VERIFY(m_fixture->registry()->docWindowCount() == windows
                && m_fixture->registry()->docWindows().constLast() != startup);
    TestSupport::flushDeletions();
    QVERIFY(!DocWindowFixture::visibleMessageBox());
    QCOMPARE(m_fixture->registry()->docWindowCount(), windows);
}

// A first start with a file named on the command line: the getting-started document, which
// the options ask for, does not open beside it.
void tst_StartupDocuments::fileToOpenComesAloneWithoutTheGettingStartedDocument()
{
    const QString examples = m_fixture->path() + QStringLiteral("/examples");
    const QString startupFolder = examples + QStringLiteral("/en/Getting Started");
    QVERIFY(QDir().mkpath(startupFolder));
    QVERIFY(TestSupport::writeNativePlan(startupFolder + QStringLiteral("/Getting Started.twvd")));
    auto *options = static_cast<Orvan::OptionsUI::OptionsSettingsContainer *>(Orvan::OrvanBase::AppEnv::instance());
    options->setLoadStartupFile(true);
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    QVERIFY(!loader->startupFilePath().isEmpty());

    const QString plan = copyPath(QStringLiteral("plan.twvd"));
    QVERIFY(TestSupport::writeNativePlan(plan));
    loader->enqueueFile(plan, true);
    loader->loadStartupOrMakeEmptyDoc();
    QTRY_VERIFY(m_fixture->registry()->docWindowCount() == 1
                && m_fixture->registry()->docWindows().constFirst()->document()->fileName() == plan);
    TestSupport::flushDeletions();
    QCOMPARE(m_fixture->registry()->docWindowCount(), 1);
    QVERIFY(!DocWindowFixture::visibleMessageBox());
}

TW_TEST_MAIN(tst_StartupDocuments)
#include "tst_startupdocuments.moc"
