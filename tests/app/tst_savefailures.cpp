// Every writer of a document, run by the command a person uses in the document window, against
// a disk that fills up, a read-only target and a folder that went away. Each row checks what
// the person relies on: the old file byte for byte, a message that names the file and the
// reason, the document still marked changed and its autosave copy still there; then, with the
// fault mended, the same command saves.
#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "app/startup/MainStartup.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "framework/app/AppEnv.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "persistence/export/ExporterRegistration.h"
#include "platform/office/word/LibreOfficeConverter.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/app/FileDialogAnswerer.h"
#include "tests/support/ChildRows.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WriteFaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Orvan::DocMan::DocumentManagerSingleton;
using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::DocumentObj;
using TestSupport::ChildRows;
using TestSupport::FileCommandsFixture;
using TestSupport::WriteFault;
using TestSupport::WriteFaultScope;

namespace {

// How the person writes: the document's own Save, Save As with a file type, Save As
// Template, the settings kept as the blank template, or the autosave timer.
enum class SaveCommand { Save, SaveAs, SaveAsTemplate, SaveSettings, Autosave };

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A stand-in for LibreOffice that "converts" by copying. It lifts the file size cap it
// inherits, so that under the cap the program's own writes are the ones that meet it.
QString writeConverterStandIn(const QString &folder)
{
    const QString path = folder + QStringLiteral("/soffice");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("#!/bin/sh\nulimit -f unlimited\nfor last; do :; done\n"
               "while [ $# -gt 0 ]; do [ \"$1\" = --outdir ] && out=\"$2\"; shift; done\n"
               "cp \"$last\" \"$out/document.doc\"\n");
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

// A document window as the program opens it, with a plan whose file is some tens of
// kilobytes, saved as docs/plan.twvd.
class SavingScene
{
public:
    SavingScene()
    {
        Orvan::OrvanApp::MainStartup::registerManagers();
        Orvan::Persistence::registerExporters();
        DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
        loader->setDocumentSuffix(QStringLiteral("twvd"));
        loader->setTemplateSuffix(QStringLiteral("twvt"));
        QDir().mkpath(docs());
        QDir().mkpath(elsewhere());
        Orvan::Office::LibreOfficeConverter::setProgram(writeConverterStandIn(m_fixture->path()));

        document = loader->newEmptyDocument();
        Orvan::Document::IdeaNode *plan = TestSupport::addTitledIdea(document, QStringLiteral("Plan"));
        for (int i = 0; i < 40; ++i) {
            Orvan::Document::IdeaNode *step = TestSupport::addTitledIdea(
                document, QStringLiteral("Step %1 of the plan").arg(i + 1), 180 * (i % 8), 120 * (i / 8 + 1));
            step->setText(QStringLiteral("What step %1 needs, in a few words of its own.").arg(i + 1));
            TestSupport::linkIdeas(document, plan, step);
        }
        window = TestSupport::DocWindowFixture::registry()->createDocWindow(document, document->caption(), nullptr);
        window->resize(1000, 700);
        window->show();
        window->activateWindow();
        // The row checks that the window became active: the PDF prints the focused view.
        static_cast<void>(QTest::qWaitForWindowActive(window));
    }
    ~SavingScene()
    {
        Orvan::Office::LibreOfficeConverter::setProgram(QString());
        m_fixture.reset();
        for (Orvan::OrvanBase::ManagerKind kind : Orvan::OrvanBase::ManagerFactoryTable::creationOrder())
            Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(kind);
    }

    // The map has taken its first size and zoom and stopped moving: pictures of it come out
    // the same from one export to the next.
    bool isSettled() const
    {
        auto *map = qobject_cast<Orvan::MMView::MindmapViewImpl *>(window->mindmapViewFrame());
        return map && map->postStartupTasksDone() && !map->isAnimating();
    }

    QString docs() const { return m_root + QStringLiteral("/docs"); }
    QString elsewhere() const { return m_root + QStringLiteral("/elsewhere"); }
    QString ownFile() const { return docs() + QStringLiteral("/plan.twvd"); }

    // The person goes on working: the document has changes the file lacks. Only its version
    // moves, so every writer writes as many bytes as the last time.
    void keepWorking()
    {
        document->bumpPatchVersion();
        document->setDirty();
    }

    // Runs the command; answers the file dialog with the target and the type, a question
    // about overwriting with Yes and any other question with its way out. What the person was
    // told comes back: the questions, the warnings left on the screen and, for autosave, the
    // lines of the program's log.
    QStringList run(SaveCommand command, const QString &target, const QString &filter)
    {
        QSignalSpy log(DocumentManagerSingleton::instance(), &DocumentManagerSingleton::logMessage);
        QStringList told;
        TestSupport::FileDialogAnswerer answerer({target}, QMessageBox::Yes);
        if (!filter.isEmpty())
            answerer.setNameFilters({filter});
        switch (command) {
        case SaveCommand::Save:
            FileCommandsFixture::runCommand(window, "filesave");
            break;
        case SaveCommand::SaveAs:
            FileCommandsFixture::runCommand(window, "filesaveas");
            break;
        case SaveCommand::SaveAsTemplate:
            FileCommandsFixture::runCommand(window, "filesaveastemplate");
            break;
        case SaveCommand::SaveSettings:
            FileCommandsFixture::runCommand(window, "savesettings");
            break;
        case SaveCommand::Autosave:
            autosave();
            told << window->autoSaveProblem();
            break;
        }
        for (int i = 0; i < answerer.boxTitles().size(); ++i)
            told << answerer.boxTitles().at(i) + QStringLiteral(": ") + answerer.boxTexts().value(i);
        while (QMessageBox *box = TestSupport::DocWindowFixture::visibleMessageBox()) {
            told << box->windowTitle() + QStringLiteral(": ") + box->text() + QLatin1Char(' ') + box->informativeText();
            box->close();
            delete box;
        }
        if (command == SaveCommand::Autosave) {
            for (const QList<QVariant> &line : log)
                told << line.value(1).toString();
        }
        told.removeAll(QString());
        return told;
    }

    // The autosave timer's copy, written beside the window; back once it is on disk.
    void autosave()
    {
        document->callAutoSave();
        DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
        // A copy that never lands shows in the row's checks of the copy.
        static_cast<void>(QTest::qWaitFor([&] { return !loader->isAutoSaving(document); }, 20000));
    }

    DocumentObj *document = nullptr;
    DocWindow *window = nullptr;

private:
    std::unique_ptr<FileCommandsFixture> m_fixture = std::make_unique<FileCommandsFixture>();
    QString m_root = m_fixture->path();
};

} // namespace

Q_DECLARE_METATYPE(SaveCommand)

class tst_SaveFailures : public QObject
{
    Q_OBJECT
private slots:
    void cleanupTestCase();
    void faultKeepsTheOldFileAndTheWork_data();
    void faultKeepsTheOldFileAndTheWork();

private:
    // One window meets the faults of one writer in turn, as a person's day would bring them.
    std::unique_ptr<SavingScene> m_scene;
    QString m_sceneWriter;
};

void tst_SaveFailures::cleanupTestCase()
{
    m_scene.reset();
}

void tst_SaveFailures::faultKeepsTheOldFileAndTheWork_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<SaveCommand>("command");
    QTest::addColumn<QString>("filter");
    // The target below the folder "elsewhere"; empty for the document's own file or copy.
    QTest::addColumn<QString>("name");
    QTest::addColumn<WriteFault>("fault");

    // The document's own file and its copy meet every cap; the other writers the one that
    // cuts the last byte, where a writer is most likely to believe it is done. The file's
    // checked writing is proven under every cap on its own.
    const struct
    {
        const char *writer;
        SaveCommand command;
        const char *filter;
        const char *name;
        bool everyCap;
    } writers[] = {
        {"save", SaveCommand::Save, "", "", true},
        {"save as", SaveCommand::SaveAs, "Think Weave Document (*.twvd)", "copy.twvd", true},
        {"save as template", SaveCommand::SaveAsTemplate, "Think Weave Template (*.twvt)", "plan.twvt", false},
        {"settings as blank template", SaveCommand::SaveSettings, "", "", false},
        {"autosave", SaveCommand::Autosave, "", "", true},
        {"html", SaveCommand::SaveAs, "Single HTML Document (*.html *.htm)", "plan.html", false},
        {"simple html", SaveCommand::SaveAs, "Single Simple HTML Document (*.html *.htm)", "plan.html", false},
        {"web site", SaveCommand::SaveAs, "Website Files (*.html *.htm)", "plan.html", false},
        {"text", SaveCommand::SaveAs, "Text File (*.txt)", "plan.txt", false},
        {"tab outline", SaveCommand::SaveAs, "Tabulated Outline Text File (*.txt)", "plan.txt", false},
        {"csv", SaveCommand::SaveAs, "CSV File (*.csv)", "plan.csv", false},
        {"bookmarks", SaveCommand::SaveAs, "Bookmark HTML Document (*.html *.htm)", "plan.html", false},
        {"png picture", SaveCommand::SaveAs, "PNG Graphics File (*.png)", "plan.png", false},
        {"jpeg picture", SaveCommand::SaveAs, "JPEG Graphics File (*.jpeg *.jpg)", "plan.jpeg", false},
        {"svg", SaveCommand::SaveAs, "Scalable Vector Graphics File (*.svg)", "plan.svg", false},
        {"odt", SaveCommand::SaveAs, "Open Document Format Document (*.odt)", "plan.odt", false},
        {"docx", SaveCommand::SaveAs, "Microsoft Word 2007 Document (*.docx)", "plan.docx", false},
        {"doc", SaveCommand::SaveAs, "Microsoft Word Document (*.doc)", "plan.doc", false},
        {"pptx", SaveCommand::SaveAs, "Microsoft PowerPoint Document (*.pptx)", "plan.pptx", false},
        {"pdf", SaveCommand::SaveAs, "PDF File (*.pdf)", "plan.pdf", false},
        {"bibliography", SaveCommand::SaveAs, "Microsoft XML Bibliography File (*.xml)", "plan.xml", false},
    };
    for (const auto &writer : writers) {
        for (const auto &fault : TestSupport::writeFaults()) {
            // The blank template's folder is made when it is missing: nothing to lose there.
            if (writer.command == SaveCommand::SaveSettings && fault.second == WriteFault::VanishedFolder)
                continue;
            if (!writer.everyCap && (fault.second == WriteFault::NoRoom || fault.second == WriteFault::FewBytes))
                continue;
            QTest::newRow(QByteArray(QByteArray(writer.writer) + ", " + fault.first).constData())
                << QString::fromLatin1(writer.writer) << writer.command << QString::fromLatin1(writer.filter) << QString::fromLatin1(writer.name)
                << fault.second;
        }
    }
}

void tst_SaveFailures::faultKeepsTheOldFileAndTheWork()
{
    if (!ChildRows::inChild())
        return ChildRows::verifyCurrentRow();
    QFETCH(QString, writer);
    QFETCH(SaveCommand, command);
    QFETCH(QString, filter);
    QFETCH(QString, name);
    QFETCH(WriteFault, fault);

    if (!m_scene || m_sceneWriter != writer) {
        m_sceneWriter.clear();
        m_scene.reset();
        m_scene = std::make_unique<SavingScene>();
        QVERIFY(m_scene->window->isActiveWindow());
        QTRY_VERIFY(m_scene->isSettled());
        // The person has saved the plan.
        QVERIFY(m_scene->run(SaveCommand::SaveAs, m_scene->ownFile(), QStringLiteral("Think Weave Document (*.twvd)"))
                    .isEmpty());
        m_sceneWriter = writer;
    }
    SavingScene &scene = *m_scene;
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    QString target = name.isEmpty() ? scene.ownFile() : scene.elsewhere() + QLatin1Char('/') + name;
    if (command == SaveCommand::SaveSettings)
        target = loader->userBlankTemplatePath();
    if (command == SaveCommand::Autosave)
        target = scene.ownFile() + QLatin1Char('~');
    QDir().mkpath(QFileInfo(target).absolutePath());

    // The writer has written the target: that is the file there is to lose. The map's first
    // pictures still differ by a few bytes from one to the next, so it writes until its file
    // keeps its size, which a cap one byte short must then cut.
    QByteArray old = fileBytes(target);
    for (int round = 0; round < 6; ++round) {
        scene.keepWorking();
        const QStringList told = scene.run(command, target, filter);
        QVERIFY2(told.filter(QStringLiteral("Cannot")).isEmpty() && told.filter(QStringLiteral("Failed")).isEmpty(),
                 qPrintable(told.join(QLatin1Char('\n'))));
        const QByteArray written = fileBytes(target);
        QVERIFY2(!written.isEmpty(), qPrintable(target));
        const bool steady = written.size() == old.size();
        old = written;
        if (steady)
            break;
    }
    scene.keepWorking();
    if (command != SaveCommand::Autosave)
        scene.autosave();
    const QString copy = scene.document->autoSaveFileName();
    QVERIFY(!copy.isEmpty());
    const QByteArray copyBytes = fileBytes(copy);
    const QStringList before = QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files | QDir::Hidden);

    QStringList told;
    qint64 limit = -1;
    bool copyGone = false;
    {
        WriteFaultScope scope(fault, target, old.size());
        QVERIFY(scope.isReal());
        limit = scope.limit();
        told = scene.run(command, target, filter);
        // A folder that went away takes the copy beside the document with it.
        copyGone = !QFileInfo::exists(QFileInfo(copy).absolutePath());
    }
    const QString said = told.join(QLatin1Char('\n'));
    QVERIFY(scene.document->isDirty());
    if (command == SaveCommand::Autosave
        && (fault == WriteFault::ReadOnlyTarget || fault == WriteFault::VanishedFolder)) {
        // A copy its own place cannot take goes to the program's own folder: the work is kept
        // there, and nothing needs mending.
        const QString moved = scene.document->autoSaveFileName();
        QVERIFY2(!moved.isEmpty() && moved != target, qPrintable(said));
        QVERIFY(fileBytes(moved).startsWith("<?xml"));
        QVERIFY2(said.contains(QFileInfo(target).fileName().remove(QLatin1Char('~'))), qPrintable(said));
        // The next row starts from a copy in its own place again.
        m_sceneWriter.clear();
        return;
    }
    if (fault != WriteFault::VanishedFolder) {
        QVERIFY2(fileBytes(target) == old, qPrintable(QStringLiteral("%1 bytes, %2 before, cap %3: %4")
                                                          .arg(fileBytes(target).size())
                                                          .arg(old.size())
                                                          .arg(limit)
                                                          .arg(said)));
        // Nothing half written is left beside it.
        QCOMPARE(QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files | QDir::Hidden), before);
    } else {
        QVERIFY(!QFileInfo::exists(target));
    }
    QVERIFY2(said.contains(QDir::toNativeSeparators(target)), qPrintable(said));
    QVERIFY2(said.contains(TestSupport::writeFaultReason(fault), Qt::CaseInsensitive), qPrintable(said));
    if (!copyGone)
        QCOMPARE(fileBytes(copy), copyBytes);

    // Mended, the same command writes the whole file.
    const QStringList again = scene.run(command, target, filter);
    QVERIFY2(again.filter(QStringLiteral("Cannot")).isEmpty() && again.filter(QStringLiteral("Failed")).isEmpty(),
             qPrintable(again.join(QLatin1Char('\n'))));
    QVERIFY(!fileBytes(target).isEmpty());
    QVERIFY2(limit < fileBytes(target).size(), "the cap let the whole file through");
    if (command == SaveCommand::Save)
        QVERIFY(!scene.document->isDirty());
}

TW_TEST_MAIN(tst_SaveFailures)
#include "tst_savefailures.moc"
