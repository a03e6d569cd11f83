#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "document/model/DocumentObj.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/app/FileDialogAnswerer.h"
#include "tests/app/StandInRun.h"
#include "tests/support/TestRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using Orvan::DocMan::DocumentManagerSingleton;
using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::DocumentObj;
using TestSupport::FileCommandsFixture;

namespace {

// Answers the first message box that comes while it lives with the button of that text, and
// notes what it asked.
class BoxAnswer : public QObject
{
public:
    explicit BoxAnswer(const QString &button, const std::function<void()> &before = {})
    {
        connect(&m_timer, &QTimer::timeout, this, [this, button, before] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            m_timer.stop();
            asked = true;
            title = box->windowTitle();
            text = box->text();
            if (before)
                before();
            for (QAbstractButton *candidate : box->buttons()) {
                if (candidate->text() == button) {
                    candidate->click();
                    return;
                }
            }
            box->reject();
        });
        m_timer.start(10);
    }
    bool asked = false;
    QString title;
    QString text;

private:
    QTimer m_timer;
};

// Ctrl+S in the window, as a person saves.
void pressSave(DocWindow *window)
{
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
}

// Another program's write: the whole file replaced, as a sync tool or an editor does it.
bool replaceFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

// A document's file that another program changed after the window read or wrote it is not
// written over unseen: Save asks, and the person chooses to overwrite it, to keep both, or
// not to save.
class tst_ChangedFiles : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void saveAsksOnlyWhenTheFileChanged_data();
    void saveAsksOnlyWhenTheFileChanged();
    void overwriteReplacesTheOtherVersion();
    void saveAsKeepsBothVersions();
    void secondProgramOnTheSameFile();

private:
    // The plan opened in a window of its own and edited, as the person left it.
    DocWindow *openEditedPlan();

    std::unique_ptr<FileCommandsFixture> m_fixture;
    QString m_plan;
};

void tst_ChangedFiles::init()
{
    m_fixture = std::make_unique<FileCommandsFixture>();
    m_plan = QDir(m_fixture->path()).filePath(QStringLiteral("plan.twvd"));
    QVERIFY(TestSupport::writeNativePlan(m_plan));
}

void tst_ChangedFiles::cleanup()
{
    m_fixture.reset();
}

DocWindow *tst_ChangedFiles::openEditedPlan()
{
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    DocumentObj *document = loader->loadDocument(m_plan, QString(), false, false, false, false);
    if (!document)
        return nullptr;
    DocWindow *window = m_fixture->registry()->createDocWindow(document, m_plan, nullptr);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return nullptr;
    TestSupport::addTitledIdea(document, QStringLiteral("Edit in this window"));
    return window;
}

void tst_ChangedFiles::saveAsksOnlyWhenTheFileChanged_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("asked");
    QTest::newRow("not changed") << QString() << false;
    QTest::newRow("replaced") << QStringLiteral("replaced") << true;
    // Same size, and the old time put back, as a copy tool keeps it: only the bytes tell.
    QTest::newRow("same size and time") << QStringLiteral("same size") << true;
    // A new time alone, the bytes as they were: nothing of anyone's would be lost.
    QTest::newRow("touched") << QStringLiteral("touched") << false;
    // Gone meanwhile: written again, nothing to lose.
    QTest::newRow("deleted") << QStringLiteral("deleted") << false;
}

void tst_ChangedFiles::saveAsksOnlyWhenTheFileChanged()
{
    QFETCH(QString, change);
    QFETCH(bool, asked);
    DocWindow *window = openEditedPlan();
    QVERIFY(window);
    QFile file(m_plan);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray read = file.readAll();
    file.close();
    const QDateTime time = QFileInfo(m_plan).lastModified();
    QByteArray other = read;
    if (change == QLatin1String("replaced")) {
        other = read + "<!-- written by another program -->";
        QVERIFY(replaceFile(m_plan, other));
    } else if (change == QLatin1String("same size")) {
        other = QByteArray(read).replace("Step one", "Step won");
        QCOMPARE(other.size(), read.size());
        QVERIFY(replaceFile(m_plan, other));
        QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime));
        file.close();
        QCOMPARE(QFileInfo(m_plan).lastModified(), time);
    } else if (change == QLatin1String("touched")) {
        QVERIFY(replaceFile(m_plan, read));
        QVERIFY(file.open(QIODevice::ReadWrite)
                && file.setFileTime(time.addSecs(60), QFileDevice::FileModificationTime));
        file.close();
    } else if (change == QLatin1String("deleted")) {
        QVERIFY(QFile::remove(m_plan));
    }

    BoxAnswer question(QStringLiteral("Cancel"));
    QSignalSpy log(DocumentManagerSingleton::instance(), &DocumentManagerSingleton::logMessage);
    pressSave(window);
    QCOMPARE(question.asked, asked);
    if (!asked) {
        // Saved without a word, the edit in the file.
        QVERIFY(!window->document()->isDirty());
        QVERIFY(TestSupport::programFileBytes(m_plan).contains("Edit in this window"));
        return;
    }
    QCOMPARE(question.title, QStringLiteral("File Changed"));
    QCOMPARE(question.text, QStringLiteral("\"%1\" has been changed by another program since it was opened or saved.")
                                .arg(QDir::toNativeSeparators(m_plan)));
    // Cancelled: the other program's version stays, and this window's work is still unsaved.
    QCOMPARE(TestSupport::programFileBytes(m_plan), other);
    QVERIFY(window->document()->isDirty());
    QCOMPARE(log.last().at(1).toString(), QStringLiteral("Save file %1 aborted").arg(m_plan));
}

void tst_ChangedFiles::overwriteReplacesTheOtherVersion()
{
    DocWindow *window = openEditedPlan();
    QVERIFY(window);
    QVERIFY(replaceFile(m_plan, "<Orvan/>"));
    BoxAnswer question(QStringLiteral("&Overwrite"));
    pressSave(window);
    QVERIFY(question.asked);
    QVERIFY(!window->document()->isDirty());
    QVERIFY(TestSupport::programFileBytes(m_plan).contains("Edit in this window"));

    // What this window wrote is the file's state now: the next save asks nothing.
    TestSupport::addTitledIdea(DocumentObj::toDocumentObj(window->document()), QStringLiteral("Second edit"));
    BoxAnswer none(QStringLiteral("Cancel"));
    pressSave(window);
    QVERIFY(!none.asked);
    QVERIFY(TestSupport::programFileBytes(m_plan).contains("Second edit"));
}

void tst_ChangedFiles::saveAsKeepsBothVersions()
{
    DocWindow *window = openEditedPlan();
    QVERIFY(window);
    const QByteArray other("<Orvan title=\"the other version\"/>");
    QVERIFY(replaceFile(m_plan, other));
    const QString kept = QDir(m_fixture->path()).filePath(QStringLiteral("plan (mine).twvd"));
    std::unique_ptr<TestSupport::FileDialogAnswerer> files;
    // The file dialog that follows gets the new name.
    BoxAnswer question(QStringLiteral("&Save As..."), [&files, &kept] {
        files = std::make_unique<TestSupport::FileDialogAnswerer>(QStringList(kept));
    });
    pressSave(window);
    QVERIFY(question.asked);
    QVERIFY(files && files->fileDialogs() == 1);
    QCOMPARE(TestSupport::programFileBytes(m_plan), other);
    QVERIFY(TestSupport::programFileBytes(kept).contains("Edit in this window"));
    QCOMPARE(window->document()->fileName(), kept);
    QVERIFY(!window->document()->isDirty());
}

void tst_ChangedFiles::secondProgramOnTheSameFile()
{
    QVERIFY2(QFileInfo(TestSupport::StandInRun::program()).isExecutable(),
             qPrintable(TestSupport::StandInRun::program()));
    DocWindow *window = openEditedPlan();
    QVERIFY(window);
    // The same program under another login: folders of its own, the same file.
    QTemporaryDir otherLogin;
    QVERIFY(otherLogin.isValid() && TestSupport::makeProgramFolders(otherLogin.path()));
    {
        TestSupport::StandInRun other(otherLogin.path(), "save", {m_plan});
        QCOMPARE(other.waitFor(QStringLiteral("SAVED")), QStringLiteral("1"));
        // It read the file that was there, so its own save asked nothing.
        QVERIFY2(!other.transcript().contains(QStringLiteral("ASKED")), qPrintable(other.transcript()));
    }
    const QByteArray theirs = TestSupport::programFileBytes(m_plan);
    QVERIFY(theirs.contains("Saved by the other program"));

    // This window's save does not drop the other's saved work unseen.
    BoxAnswer question(QStringLiteral("Cancel"));
    pressSave(window);
    QVERIFY(question.asked);
    QCOMPARE(question.title, QStringLiteral("File Changed"));
    QCOMPARE(TestSupport::programFileBytes(m_plan), theirs);
    QVERIFY(window->document()->isDirty());
}

TW_TEST_MAIN(tst_ChangedFiles)
#include "tst_changedfiles.moc"
