#include "app/docman/AutoSaveRequest.h"
#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "framework/app/AppEnv.h"
#include "framework/docs/DocumentManagerDocIF.h"
#include "framework/managers/Container.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/support/TestRegistry.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Orvan::DocMan::DocumentManagerSingleton;
using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::Document::Node;
using TestSupport::DocWindowFixture;

namespace {

QByteArray autosaveFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives the document an idea titled title; the edit moves its content version on.
void autosaveEdit(DocumentObj *document, const QString &title)
{
    auto *idea = new IdeaNode(1, QUuid::createUuid());
    document->documentNode()->attachChild(idea);
    idea->setState_p(Node::StateLive);
    idea->setTitle(title);
}

// The window's document manager as far as autosave goes.
class AutosaveTestManager : public Orvan::DocLib::DocumentManagerDocIF
{
public:
    void docLocked(const QString &) override {}
    void docUnlocked(const QString &) override {}
    bool autoSave(Orvan::DocLib::Doc *doc) override
    {
        return Orvan::DocMan::requestAutoSave(doc, [this](int level, const QString &text) {
            lines.append(QStringLiteral("%1 %2").arg(level).arg(text));
        });
    }
    QStringList lines;
};

} // namespace

class tst_Autosave : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void unnamedDocumentIsCopiedUnderItsIdentity();
    void namedDocumentIsCopiedBesideItsFile();
    void folderModeWritesTimeStampedCopies();
    void unusableTargetsAreReported_data();
    void unusableTargetsAreReported();
    void requestIsRefusedWhileBusyOrModal();
    void timerWritesTheEditedDocument();

private:
    QStringList logged() const;

    std::unique_ptr<DocWindowFixture> m_fixture;
    std::unique_ptr<QSignalSpy> m_log;
    QString m_docs;
};

void tst_Autosave::init()
{
    m_fixture = std::make_unique<DocWindowFixture>();
    DocumentManagerSingleton *loader = DocumentManagerSingleton::instance();
    loader->setDocumentSuffix(QStringLiteral("twvd"));
    m_docs = m_fixture->path() + QStringLiteral("/docs");
    QDir().mkpath(m_docs);
    Orvan::OrvanBase::AppEnv *env = Orvan::OrvanBase::AppEnv::instance();
    env->setUseDefaultUserFolders(false);
    env->setUserDocumentsFolder(m_docs);
    m_log = std::make_unique<QSignalSpy>(loader, &DocumentManagerSingleton::logMessage);
}

void tst_Autosave::cleanup()
{
    m_log.reset();
    m_fixture.reset();
}

QStringList tst_Autosave::logged() const
{
    QStringList lines;
    for (const QList<QVariant> &args : *m_log)
        lines.append(QStringLiteral("%1 %2").arg(args.at(0).toInt()).arg(args.at(1).toString()));
    return lines;
}

void tst_Autosave::unnamedDocumentIsCopiedUnderItsIdentity()
{
    std::unique_ptr<DocumentObj> document(DocumentManagerSingleton::instance()->newEmptyDocument());
    autosaveEdit(document.get(), QStringLiteral("Unsaved thought"));
    const QString version = document->version().toString();

    QVERIFY(DocumentManagerSingleton::instance()->autoSaveDocument(document.get()));
    const QString copy = m_docs + QLatin1Char('/') + document->id().toString() + QStringLiteral(".twvd~");
    QCOMPARE(document->autoSaveFileName(), copy);
    QVERIFY(autosaveFileBytes(copy).contains("Unsaved thought"));
    // The copy leaves the document as the user left it.
    QVERIFY(document->fileName().isEmpty());
    QVERIFY(document->isDirty());
    QCOMPARE(document->version().toString(), version);
    QCOMPARE(logged(), QStringList({QStringLiteral("3 Autosaving..."), QStringLiteral("3 Autosave complete.")}));
}

void tst_Autosave::namedDocumentIsCopiedBesideItsFile()
{
    const QString own = m_docs + QStringLiteral("/plan.twvd");
    QFile file(own);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("the user's own file");
    file.close();
    std::unique_ptr<DocumentObj> document(DocumentManagerSingleton::instance()->newEmptyDocument());
    document->setFileName(own);
    autosaveEdit(document.get(), QStringLiteral("First"));

    QVERIFY(DocumentManagerSingleton::instance()->autoSaveDocument(document.get()));
    QCOMPARE(document->autoSaveFileName(), own + QLatin1Char('~'));
    autosaveEdit(document.get(), QStringLiteral("Second"));
    QVERIFY(DocumentManagerSingleton::instance()->autoSaveDocument(document.get()));
    // The same copy is rewritten; the user's file is never touched.
    QCOMPARE(QDir(m_docs).entryList(QDir::Files).size(), 2);
    QVERIFY(autosaveFileBytes(own + QLatin1Char('~')).contains("Second"));
    QCOMPARE(autosaveFileBytes(own), QByteArray("the user's own file"));

    // A record naming the document's own file (a copy that was later saved under its
    // name) still writes beside it.
    document->setAutoSaveFileName(own);
    QVERIFY(DocumentManagerSingleton::instance()->autoSaveDocument(document.get()));
    QCOMPARE(autosaveFileBytes(own), QByteArray("the user's own file"));
    QCOMPARE(document->autoSaveFileName(), own + QLatin1Char('~'));
}

void tst_Autosave::folderModeWritesTimeStampedCopies()
{
    Orvan::OrvanBase::AppEnv::instance()->setAutoSaveToFolder(true);
    std::unique_ptr<DocumentObj> document(DocumentManagerSingleton::instance()->newEmptyDocument());
    document->setFileName(m_docs + QStringLiteral("/plan.twvd"));
    autosaveEdit(document.get(), QStringLiteral("Kept"));

    QVERIFY(DocumentManagerSingleton::instance()->autoSaveDocument(document.get()));
    const QRegularExpression name(QStringLiteral("^plan-\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d\\.twvd$"));
    const QStringList copies = QDir(m_docs + QStringLiteral("/plan_autosave")).entryList(QDir::Files);
    QCOMPARE(copies.size(), 1);
    QVERIFY2(name.match(copies.first()).hasMatch(), qPrintable(copies.first()));
    QCOMPARE(document->autoSaveFileName(), m_docs + QStringLiteral("/plan_autosave/") + copies.first());
    QCOMPARE(DocumentManagerSingleton::timeStampedAutoSaveName(QStringLiteral("/a"), QStringLiteral("/m/My.Map.twvd"),
                                                               QDateTime(QDate(2021, 5, 3), QTime(14, 22, 5))),
             QStringLiteral("/a/My.Map-2021-05-03_14-22-05.twvd"));
}

void tst_Autosave::unusableTargetsAreReported_data()
{
    QTest::addColumn<bool>("folderMode");
    QTest::addColumn<QString>("line");
    QTest::newRow("read-only copy") << false
                                    << QStringLiteral("4 Failed to autosave because \"%1/plan.twvd~\" is Read-Only.");
    QTest::newRow("missing autosave folder")
        << true
        << QStringLiteral(
               "5 Failed to autosave because autosave folder \"%1/gone\" does not exist or is unreadable.");
}

void tst_Autosave::unusableTargetsAreReported()
{
    QFETCH(bool, folderMode);
    QFETCH(QString, line);
    Orvan::OrvanBase::AppEnv *env = Orvan::OrvanBase::AppEnv::instance();
    const QString own = m_docs + QStringLiteral("/plan.twvd");
    if (folderMode) {
        env->setAutoSaveToFolder(true);
        env->setAutoSaveFolderName(m_docs + QStringLiteral("/gone"));
    } else {
        QFile copy(own + QLatin1Char('~'));
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write("older copy");
        copy.close();
        QVERIFY(copy.setPermissions(QFileDevice::ReadOwner));
        if (QFileInfo(copy).isWritable())
            QSKIP("the account running the tests may write read-only files");
    }
    std::unique_ptr<DocumentObj> document(DocumentManagerSingleton::instance()->newEmptyDocument());
    document->setFileName(own);
    autosaveEdit(document.get(), QStringLiteral("Unwritten"));

    QVERIFY(!DocumentManagerSingleton::instance()->autoSaveDocument(document.get()));
    QCOMPARE(logged(), QStringList(line.arg(QDir::toNativeSeparators(m_docs))));
    QVERIFY(document->autoSaveFileName().isEmpty());
    if (!folderMode)
        QCOMPARE(autosaveFileBytes(own + QLatin1Char('~')), QByteArray("older copy"));
}

void tst_Autosave::requestIsRefusedWhileBusyOrModal()
{
    AutosaveTestManager manager;
    QVERIFY(!manager.autoSave(nullptr));
    std::unique_ptr<DocumentObj> document(DocumentManagerSingleton::instance()->newEmptyDocument());
    autosaveEdit(document.get(), QStringLiteral("Busy"));
    {
        const Orvan::OrvanUtil::OperationHandle edit =
            document->undoStack()->operation(QStringLiteral("edit"), false);
        QVERIFY(!manager.autoSave(document.get()));
    }
    {
        QDialog options;
        options.setWindowModality(Qt::ApplicationModal);
        options.show();
        QVERIFY(!manager.autoSave(document.get()));
    }
    QCOMPARE(manager.lines,
             QStringList({QStringLiteral("4 Autosave: Cannot autosave now"),
                          QStringLiteral(
                              "4 Autosave: Cannot autosave while there is a settings or options window open")}));
    QVERIFY(document->autoSaveFileName().isEmpty());
    QVERIFY(manager.autoSave(document.get()));
    QVERIFY(QFile::exists(document->autoSaveFileName()));
}

void tst_Autosave::timerWritesTheEditedDocument()
{
    Orvan::OrvanBase::AppEnv::instance()->setAutoSaveIntervalSecs(1);
    Orvan::DocWindowMan::DocWindow *window = DocWindowFixture::openWindow();
    AutosaveTestManager manager;
    Orvan::OrvanBase::Container *container = window->container();
    container->setDocumentManagerDocIF(&manager);
    auto *document = qobject_cast<DocumentObj *>(window->document());
    QVERIFY(document);
    document->checkAutoSaveTimer();
    autosaveEdit(document, QStringLiteral("Written by the timer"));

    const QString copy = m_docs + QLatin1Char('/') + document->id().toString() + QStringLiteral(".twvd~");
    QTRY_VERIFY_WITH_TIMEOUT(autosaveFileBytes(copy).contains("Written by the timer"), 5000);
    QCOMPARE(document->autoSavedVersion().toString(), document->version().toString());
    container->setDocumentManagerDocIF(nullptr);
}

TW_TEST_MAIN(tst_Autosave)
#include "tst_autosave.moc"
