/*
 * Checks that a session saved under the "Sessions" keys of the user settings can be brought back.
 * Each test starts with a fresh fixture, whose folder also serves as the user's documents folder,
 * so the autosave copies land where the test can look for them. Some tests write the raw keys by
 * hand and ask the session manager to restore them; others open windows, save them and read the
 * keys. The last test goes the whole way round: save, close while keeping the copies, restore,
 * compare.
 */
#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "app/session/SessionManager.h"
#include "core/Settings.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "framework/app/AppEnv.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTest>

#include <memory>

using Orvan::SessionMan::SessionManager;
using TestSupport::DocWindowFixture;

class tst_Sessions : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void dirtyDocumentTravelsThroughItsCopy();
    void restoreRemovesTheSessionOnce();
    void idsAreCaseSensitive();
    void sessionComesBackWithItsDocuments();

private:
    // Looks a key up below "Sessions/". A missing key gives an empty string, so comparing with an
    // empty string cannot tell "empty" from "not written".
    QString value(const QString &key) const
    {
        return Orvan::Util::Settings::userSettings()->value(QStringLiteral("Sessions/") + key).toString();
    }

    std::unique_ptr<DocWindowFixture> m_fixture;
    QString m_docs;
};

// The fixture has to come first, since the documents folder set at the end is its path.
void tst_Sessions::init()
{
    m_fixture = std::make_unique<DocWindowFixture>();
    Orvan::DocMan::DocumentManagerSingleton::instance()->setDocumentSuffix(QStringLiteral("twvd"));
    m_docs = m_fixture->path();
    Orvan::OrvanBase::AppEnv *env = Orvan::OrvanBase::AppEnv::instance();
    env->setUseDefaultUserFolders(false);
    env->setUserDocumentsFolder(m_docs);
}

void tst_Sessions::cleanup()
{
    m_fixture.reset();
}

// A document with a file and no changes is stored by its file name, with autosave "false". One
// with unsaved work is first written to an autosave copy, and the session then points at that
// copy.
void tst_Sessions::dirtyDocumentTravelsThroughItsCopy()
{
    Orvan::DocWindowMan::DocWindow *clean = DocWindowFixture::openWindow();
    // Only the name is set; the test writes no such file, and the session entry needs none.
    clean->document()->setFileName(m_docs + QStringLiteral("/kept.twvd"));
    Orvan::DocWindowMan::DocWindow *dirty = DocWindowFixture::openWindow();
    auto *document = qobject_cast<Orvan::Document::DocumentObj *>(dirty->document());
    auto *idea = new Orvan::Document::IdeaNode(1, QUuid::createUuid());
    document->documentNode()->attachChild(idea);
    idea->setState_p(Orvan::Document::Node::StateLive);
    idea->setTitle(QStringLiteral("Unsaved"));
    QVERIFY(document->isDirty());

    SessionManager::instance()->saveAllDocuments(QStringLiteral("s1"));
    // Groups are numbered by registry index plus one: the document at index 0 is stored under
    // "s1/document1/".
    const QString cleanGroup = QStringLiteral("s1/document%1/").arg(clean->document()->registryIndex() + 1);
    const QString dirtyGroup = QStringLiteral("s1/document%1/").arg(document->registryIndex() + 1);
    QCOMPARE(value(cleanGroup + QStringLiteral("realfilename")), m_docs + QStringLiteral("/kept.twvd"));
    QCOMPARE(value(cleanGroup + QStringLiteral("autosave")), QStringLiteral("false"));
    // An untitled document has no file to put its copy beside, so the copy lies in the documents
    // folder, named by the document's id.
    const QString copy = m_docs + QLatin1Char('/') + document->id().toString() + QStringLiteral(".twvd~");
    QCOMPARE(value(dirtyGroup + QStringLiteral("filename")), QString());
    QCOMPARE(value(dirtyGroup + QStringLiteral("realfilename")), copy);
    QCOMPARE(value(dirtyGroup + QStringLiteral("autosave")), QStringLiteral("true"));
    QVERIFY(QFile::exists(copy));
    // Windows are stored below their document, with the size as "width,height", for example
    // "640,480".
    QCOMPARE(value(dirtyGroup + QStringLiteral("window1/size")),
             QStringLiteral("%1,%2").arg(dirty->width()).arg(dirty->height()));
    QVERIFY(value(QStringLiteral("s1/desktopgeometry")).startsWith(QStringLiteral("sc=")));
    // The session may go on: the document keeps its unsaved mark, so closing it still asks.
    QVERIFY(document->isDirty());
}

// The only document of this session does not exist on disk. Restoring must fail, yet remove the
// keys; the second call then finds no such session and fails as well, and no window is left
// behind.
void tst_Sessions::restoreRemovesTheSessionOnce()
{
    QSettings *settings = Orvan::Util::Settings::userSettings();
    // The sum is made a QString explicitly, because with Qt's string builder it has a type of its
    // own, which does not turn into a QVariant.
    settings->setValue(QStringLiteral("Sessions/gone/document1/filename"), QString(m_docs + QStringLiteral("/missing.twvd")));
    settings->setValue(QStringLiteral("Sessions/gone/document1/window1/size"), QStringLiteral("640,480"));
    SessionManager *sessions = SessionManager::instance();
    QVERIFY(sessions->sessionIds().contains(QStringLiteral("gone")));
    // The document cannot be read; the session goes all the same.
    QVERIFY(!sessions->restoreSession(QStringLiteral("gone")));
    QVERIFY(!sessions->sessionIds().contains(QStringLiteral("gone")));
    QVERIFY(!sessions->restoreSession(QStringLiteral("gone")));
    QCOMPARE(m_fixture->registry()->docWindowCount(), 0);
}

// QSettings ignores the case of keys on some platforms, so a plain key lookup could take "saved"
// for "Saved". The call must fail and leave the stored session in place.
void tst_Sessions::idsAreCaseSensitive()
{
    QSettings *settings = Orvan::Util::Settings::userSettings();
    settings->setValue(QStringLiteral("Sessions/Saved/document1/filename"), QStringLiteral("x.twvd"));
    QVERIFY(!SessionManager::instance()->restoreSession(QStringLiteral("saved")));
    QVERIFY(SessionManager::instance()->sessionIds().contains(QStringLiteral("Saved")));
}

void tst_Sessions::sessionComesBackWithItsDocuments()
{
    using Orvan::Document::DocumentObj;
    using TestSupport::DocumentContent;
    Orvan::DocMan::DocumentManagerSingleton *loader = Orvan::DocMan::DocumentManagerSingleton::instance();
    const QString plan = m_docs + QStringLiteral("/plan.twvd");
    QVERIFY(TestSupport::writeNativePlan(plan));
    DocumentObj *named = loader->loadDocument(plan, QString(), false, false, false, false);
    QVERIFY(named);
    const DocumentContent planContent = DocumentContent::of(named);
    Orvan::DocWindowMan::DocWindow *namedWindow = m_fixture->registry()->createDocWindow(named, plan, nullptr);
    namedWindow->resize(900, 700);
    // Read back instead of assuming 900 by 700, as a window's minimum size may change what
    // resize() asks for.
    const QSize namedSize = namedWindow->size();
    Orvan::DocWindowMan::DocWindow *unnamedWindow = DocWindowFixture::openWindow();
    auto *unnamed = DocumentObj::toDocumentObj(unnamedWindow->document());
    auto *idea = TestSupport::addTitledIdea(unnamed, QStringLiteral("Unsaved idea"));
    TestSupport::linkIdeas(unnamed, idea, TestSupport::addTitledIdea(unnamed, QStringLiteral("Its child"), 150, 0));
    const DocumentContent unsavedContent = DocumentContent::of(unnamed);
    unnamedWindow->resize(800, 600);
    const QSize unnamedSize = unnamedWindow->size();
    // With equal sizes, a restore that swapped the two windows would pass unnoticed.
    QVERIFY(unnamedSize != namedSize);

    SessionManager::instance()->saveAllDocuments(QStringLiteral("s2"));
    // An ordinary close takes a document's autosave copy with it, and the session needs that copy
    // for the untitled document. The helper keeps the copies while the windows close.
    TestSupport::closeLeavingCopies(m_docs, [this] {
        for (Orvan::DocWindowMan::DocWindow *window : m_fixture->registry()->docWindows())
            window->forceClose();
        TestSupport::flushDeletions();
    });
    QCOMPARE(m_fixture->registry()->docWindowCount(), 0);

    QVERIFY(SessionManager::instance()->restoreSession(QStringLiteral("s2")));
    QCOMPARE(m_fixture->registry()->docWindowCount(), 2);
    for (Orvan::DocWindowMan::DocWindow *window : m_fixture->registry()->docWindows()) {
        auto *document = DocumentObj::toDocumentObj(window->document());
        // The order of the restored windows is not relied on; the empty file name tells the
        // untitled document from the named one.
        if (document->fileName().isEmpty()) {
            // Unsaved work comes back from its copy, still unsaved and still untitled.
            QVERIFY(document->isDirty());
            QVERIFY(document->autoSaveFileName().endsWith(QStringLiteral(".twvd~")));
            QCOMPARE(DocumentContent::of(document).ideas, unsavedContent.ideas);
            QCOMPARE(DocumentContent::of(document).links, unsavedContent.links);
            QCOMPARE(window->size(), unnamedSize);
        } else {
            // The document may hold its name with native separators, while the expected path uses
            // forward slashes.
            QCOMPARE(QDir::fromNativeSeparators(document->fileName()), plan);
            QVERIFY(!document->isDirty());
            QCOMPARE(DocumentContent::of(document).ideas, planContent.ideas);
            QCOMPARE(DocumentContent::of(document).links, planContent.links);
            QCOMPARE(window->size(), namedSize);
        }
    }
}

// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
TW_TEST_MAIN(tst_Sessions)
#include "tst_sessions.moc"
