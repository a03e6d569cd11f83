/*
 * Exercises the base document class together with the registry, the holders and the guards around
 * it, using small fakes in place of real windows. A TestDoc reports its lock changes and autosave
 * requests through a FakeContainer to the FakeDocManager, where the tests read them as lists and
 * counters. Holder objects play windows and views, whose reference counts decide how long a
 * document lives. Options, registry and feature manager are process-wide, so init() builds a fresh
 * container and manager state for each test and cleanup() tears the singletons down again. Tests
 * that expect registry slot 0 or the default options depend on that reset.
 */
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "core/Settings.h"
#include "core/VersionId.h"
#include "framework/app/AppEnv.h"
#include "framework/docs/Doc.h"
#include "framework/docs/DocContainer.h"
#include "framework/docs/DocGuard.h"
#include "framework/docs/DocRegistrySingleton.h"
#include "framework/docs/DocumentManagerDocIF.h"
#include "framework/managers/Container.h"
#include "framework/settings/FeatureManager.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/SingletonTeardown.h"
#include "tests/support/TestRegistry.h"

using Orvan::DocLib::Doc;
using Orvan::DocLib::DocContainer;
using Orvan::DocLib::DocGuard;
using Orvan::DocLib::DocRegistrySingleton;
using Orvan::DocLib::DocumentManagerDocIF;
using Orvan::OrvanBase::AppEnv;
using Orvan::Util::VersionId;

namespace {

// Answers its overrides with fixed values, so that the tests see the behaviour of Doc alone.
// canAutoSave() says yes, which leaves the version, the switches and the container to decide about
// an autosave.
class TestDoc : public Doc
{
    Q_OBJECT
public:
    explicit TestDoc(QObject *container = nullptr) : Doc(container) {}

    int ideaCount() const override { return 0; }
    int shapeCount() const override { return 0; }
    int imageCount() const override { return 0; }
    int imageBytes() const override { return 0; }
    QString suggestedFileName() const override { return QString(); }
    bool canAutoSave() const override { return true; }
    void setSafe() override {}
    void cleanUp() override {}
};

// Records what documents tell their window's document manager.
class FakeDocManager : public DocumentManagerDocIF
{
public:
    void docLocked(const QString &holder) override { locked.append(holder); }
    void docUnlocked(const QString &holder) override { unlocked.append(holder); }
    bool autoSave(Doc *) override
    {
        // Counted before the answer is given, so a failed attempt shows up in the count as well.
        ++autoSaves;
        return autoSaveSucceeds;
    }

    QStringList locked;
    QStringList unlocked;
    int autoSaves = 0;
    // The answer for the next autoSave() calls; a test sets it to false to play a manager that
    // could not save.
    bool autoSaveSucceeds = true;
};

// A holder that counts its hook calls.
class Holder : public QObject, public DocContainer
{
    Q_OBJECT
public:
    // The key sorts the reference under WindowKey or ViewKey, which the document counts
    // separately.
    Holder(QObject *doc, int key) : DocContainer(doc, key) {}

    void commitEdits() override {}
    void docChanged(QObject *, QObject *) override { ++changes; }

    // Grows by one with each docChanged() call that reaches this holder, whatever its arguments
    // are.
    int changes = 0;
};

// A container without a real main window: it offers a settable document window and ignores
// requests to connect or open one. The document manager set on the base class is how documents and
// guards reach the fake manager.
class FakeContainer : public Orvan::OrvanBase::Container
{
    Q_OBJECT
public:
    QObject *docWindow() const override { return window; }
    QMainWindow *mainWindow() const override { return nullptr; }
    QObject *logTarget() const override { return nullptr; }
    void connectWindow(QObject *) override {}
    void newWindow(QObject *) override {}
    void setLogTarget(QObject *) override {}
    void setWindow(QObject *) override {}

    // Borrowed, not owned. Tests that point it at a local Holder set it back to null at their end,
    // because the container outlives that Holder.
    QObject *window = nullptr;
};

} // namespace

class tst_DocBase : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newDocument();
    void metadataSetters_data();
    void metadataSetters();
    void sameNotesTwiceDirtyOnce();
    void versionSteps_data();
    void versionSteps();
    void autoSaveTimerFollowsOptions_data();
    void autoSaveTimerFollowsOptions();
    void autoSaveOnlyAfterChange();
    void failedAutoSaveTriesAgain();
    void noAutoSaveWithoutContainer();
    void registrySlotsAreReused();
    void registryFinds_data();
    void registryFinds();
    void unregisterAnnouncesAutoSaveFile();
    void windowAndViewsShareDocument();
    void switchDeletesUnheldDocument();
    void lockHasOneHolder();
    void lockMovesToNewContainer();
    void guardRefusesPersistentlyLocked();
    void guardsShareOneLock();

private:
    TestSupport::SettingsSandbox m_sandbox;
    // Made anew by init() and released by cleanup(), so it is null between two tests.
    std::unique_ptr<FakeContainer> m_container;
    // Handed to containers by address. It stays the same object for the whole run, and only its
    // contents are renewed.
    FakeDocManager m_manager;
};

void tst_DocBase::initTestCase()
{
    QVERIFY(m_sandbox.isValid());
    // QSettings derives its default storage place from the organization and application names, so
    // both are set before init() creates anything that reads options.
    QCoreApplication::setOrganizationName(QStringLiteral("TwTests"));
    QCoreApplication::setApplicationName(QStringLiteral("DocBaseTest"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0.1"));
}

void tst_DocBase::init()
{
    Orvan::FeatureMan::FeatureManager::create();
    // Assigning a fresh value empties the lists, zeroes the counter and makes autosaves succeed
    // again, without changing the address that containers hold.
    m_manager = FakeDocManager();
    m_container = std::make_unique<FakeContainer>();
    m_container->setDocumentManagerDocIF(&m_manager);
}

void tst_DocBase::cleanup()
{
    m_container.reset();
    // Teardown writes the options back, so the store is emptied after it.
    TestSupport::SingletonTeardown::destroyAll();
    // Runs between two teardowns: the first has written its options by now, and the second removes
    // anything this access to the settings brought back. A null pointer means there is no store to
    // empty.
    if (QSettings *user = Orvan::Util::Settings::userSettings())
        user->clear();
    TestSupport::SingletonTeardown::destroyAll();
}

void tst_DocBase::newDocument()
{
    TestDoc doc;
    QCOMPARE(doc.version(), VersionId(0, 0, 0));
    QVERIFY(doc.isEmpty());
    QVERIFY(!doc.isDirty());
    QVERIFY(doc.autoSaveEnabled());
    // A free document has a null holder name, which is stricter than an empty one.
    QVERIFY(doc.lockHolder().isNull());
    QVERIFY(!doc.id().isNull());
    // Constructing the document is enough to register it; the test makes no call for that.
    QCOMPARE(DocRegistrySingleton::instance()->findById(doc.id()), &doc);

    // Goes from 0.0.0 to 0.0.1, which still counts as empty. The minor step below then leads to
    // 0.1.0, which does not.
    doc.bumpPatchVersion();
    QVERIFY2(doc.isEmpty(), "only major and minor changes make a document non-empty");
    doc.bumpMinorVersion();
    QVERIFY(!doc.isEmpty());
}

void tst_DocBase::metadataSetters_data()
{
    // The number selects a case of the switch in metadataSetters(), so rows and cases must be kept
    // in step.
    QTest::addColumn<int>("setter");
    QTest::addColumn<bool>("marksDirty");
    QTest::newRow("title") << 0 << false;
    QTest::newRow("notes") << 1 << true;
    QTest::newRow("tags") << 2 << true;
    QTest::newRow("author") << 3 << true;
    QTest::newRow("locked flag") << 4 << true;
    QTest::newRow("flag") << 5 << false;
    QTest::newRow("encoding") << 6 << false;
}

void tst_DocBase::metadataSetters()
{
    QFETCH(int, setter);
    QFETCH(bool, marksDirty);
    TestDoc doc;
    // Attached after construction, so the count covers nothing but the one setter under test.
    QSignalSpy dirty(&doc, &Doc::dirtyChanged);
    switch (setter) {
    case 0: doc.setTitle(QStringLiteral("Plan")); QCOMPARE(doc.title(), QStringLiteral("Plan")); break;
    case 1: doc.setNotes(QStringLiteral("n")); QCOMPARE(doc.notes(), QStringLiteral("n")); break;
    case 2: doc.setTags({QStringLiteral("a"), QStringLiteral("b")}); QCOMPARE(doc.tags().size(), 2); break;
    case 3: doc.setAuthor(QStringLiteral("Ann")); QCOMPARE(doc.author(), QStringLiteral("Ann")); break;
    case 4: doc.setLocked(true); QVERIFY(doc.isLocked()); break;
    case 5: doc.setFlag(true); QVERIFY(doc.flag()); break;
    case 6: doc.setEncoding(QStringLiteral("UTF-8")); QCOMPARE(doc.encoding(), QStringLiteral("UTF-8")); break;
    }
    // State and signal are checked together: a setter that leaves the document clean must not emit
    // dirtyChanged either.
    QCOMPARE(doc.isDirty(), marksDirty);
    QCOMPARE(dirty.count(), marksDirty ? 1 : 0);
}

void tst_DocBase::sameNotesTwiceDirtyOnce()
{
    TestDoc doc;
    QSignalSpy dirty(&doc, &Doc::dirtyChanged);
    doc.setNotes(QStringLiteral("notes"));
    doc.setNotes(QStringLiteral("notes"));
    // The second call brings the same text and must stay silent.
    QCOMPARE(dirty.count(), 1);
    QCOMPARE(dirty.at(0).at(0).toBool(), true);

    // Equal tags after cleaning do not mark it again.
    doc.setClean();
    // The list differs from the empty one here, so this call may mark the document. It only
    // prepares the comparison with equal tags.
    doc.setTags({QStringLiteral("x")});
    doc.setClean();
    // Drops the signals of the preparation, so that the zero below speaks for the last setTags()
    // alone.
    dirty.clear();
    doc.setTags({QStringLiteral("x")});
    QCOMPARE(dirty.count(), 0);
}

void tst_DocBase::versionSteps_data()
{
    // A step on one part sets the parts after it to zero, upwards and downwards: 2.3.4 becomes
    // 2.4.0 or 2.2.0 when the minor part moves. A part that is 0 stays 0 instead of going
    // negative, yet the parts behind it are still cleared, so 0.3.4 becomes 0.0.0.
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("expected");
    QTest::newRow("bump major") << "2.3.4" << 0 << "3.0.0";
    QTest::newRow("bump minor") << "2.3.4" << 1 << "2.4.0";
    QTest::newRow("bump patch") << "2.3.4" << 2 << "2.3.5";
    QTest::newRow("drop major") << "2.3.4" << 3 << "1.0.0";
    QTest::newRow("drop minor") << "2.3.4" << 4 << "2.2.0";
    QTest::newRow("drop patch") << "2.3.4" << 5 << "2.3.3";
    QTest::newRow("drop major at 0") << "0.3.4" << 3 << "0.0.0";
    QTest::newRow("drop minor at 0") << "2.0.4" << 4 << "2.0.0";
    // There is nothing behind the patch part to clear, so at 0 the version stays as it was.
    QTest::newRow("drop patch at 0") << "2.3.0" << 5 << "2.3.0";
    QTest::newRow("reset") << "2.3.4" << 6 << "0.0.0";
}

void tst_DocBase::versionSteps()
{
    QFETCH(QString, start);
    QFETCH(int, step);
    QFETCH(QString, expected);
    TestDoc doc;
    doc.setVersion(VersionId(start));
    // Setting a version also moves the autosaved one along, so a document that was just given its
    // version has nothing to autosave.
    QCOMPARE(doc.autoSavedVersion(), VersionId(start));
    switch (step) {
    case 0: doc.bumpMajorVersion(); break;
    case 1: doc.bumpMinorVersion(); break;
    case 2: doc.bumpPatchVersion(); break;
    case 3: doc.dropMajorVersion(); break;
    case 4: doc.dropMinorVersion(); break;
    case 5: doc.dropPatchVersion(); break;
    case 6: doc.resetVersion(); break;
    }
    QCOMPARE(doc.version(), VersionId(expected));
}

void tst_DocBase::autoSaveTimerFollowsOptions_data()
{
    QTest::addColumn<bool>("autoSaveFiles");
    QTest::addColumn<int>("seconds");
    // The timer runs at seconds times 1000, so 120 gives 120000. An interval of -1 stands for a
    // stopped timer, as it does for zero, for negative seconds and for autosave switched off.
    QTest::addColumn<int>("expectedMs");
    QTest::newRow("zero stops") << true << 0 << -1;
    QTest::newRow("one second") << true << 1 << 1000;
    QTest::newRow("two minutes") << true << 120 << 120000;
    QTest::newRow("negative stops") << true << -5 << -1;
    QTest::newRow("autosave off") << false << 10 << -1;
}

void tst_DocBase::autoSaveTimerFollowsOptions()
{
    QFETCH(bool, autoSaveFiles);
    QFETCH(int, seconds);
    QFETCH(int, expectedMs);
    TestDoc doc(m_container.get());
    // The interval before any option is touched is thirty seconds. No row expects that value, so a
    // document that missed the changes would fail below.
    QCOMPARE(doc.autoSaveTimerInterval(), 30000);

    // The document hears the option changes; nothing calls it directly.
    AppEnv::instance()->setAutoSaveIntervalSecs(seconds);
    AppEnv::instance()->setAutoSaveFiles(autoSaveFiles);
    QCOMPARE(doc.autoSaveTimerInterval(), expectedMs);

    // The document's own switch stops it as well once the timer is checked again.
    doc.setAutoSaveEnabled(false);
    // The test asks for the check itself, since it does not rely on setAutoSaveEnabled() to stop a
    // running timer.
    doc.checkAutoSaveTimer();
    QCOMPARE(doc.autoSaveTimerInterval(), -1);
}

void tst_DocBase::autoSaveOnlyAfterChange()
{
    TestDoc doc(m_container.get());
    // Version and autosaved version are both 1.2.3 now, so the manager must not be asked.
    doc.setVersion(VersionId(1, 2, 3));
    doc.callAutoSave();
    QCOMPARE(m_manager.autoSaves, 0);
    QVERIFY2(doc.lastAutoSaveTime().isValid(), "the attempt time is kept even when nothing was saved");

    doc.bumpPatchVersion();
    doc.callAutoSave();
    QCOMPARE(m_manager.autoSaves, 1);
    // 1.2.4 was above 1.2.3, so one save took place and the autosaved version caught up. The next
    // call finds both equal and does nothing.
    QCOMPARE(doc.autoSavedVersion(), VersionId(1, 2, 4));

    doc.callAutoSave();
    QCOMPARE(m_manager.autoSaves, 1);

    // Undoing below the saved state is no reason to autosave either.
    doc.dropPatchVersion();
    // The version is back at 1.2.3 while 1.2.4 was autosaved. The test is therefore for a higher
    // version, not merely a different one.
    doc.callAutoSave();
    QCOMPARE(m_manager.autoSaves, 1);
}

void tst_DocBase::failedAutoSaveTriesAgain()
{
    TestDoc doc(m_container.get());
    doc.bumpMinorVersion();
    m_manager.autoSaveSucceeds = false;
    doc.callAutoSave();
    QCOMPARE(m_manager.autoSaves, 1);
    // A failure must leave the autosaved version behind at 0.0.0. That gap to 0.1.0 is what makes
    // the next call try again.
    QCOMPARE(doc.autoSavedVersion(), VersionId(0, 0, 0));
    // The timer goes on after a failure, so a later tick can repeat the attempt.
    QVERIFY(doc.autoSaveTimerInterval() > 0);

    m_manager.autoSaveSucceeds = true;
    doc.callAutoSave();
    QCOMPARE(m_manager.autoSaves, 2);
    QCOMPARE(doc.autoSavedVersion(), VersionId(0, 1, 0));
}

void tst_DocBase::noAutoSaveWithoutContainer()
{
    // A container of its own, because it is destroyed midway while the one from init() is needed
    // for the second half.
    auto container = std::make_unique<FakeContainer>();
    container->setDocumentManagerDocIF(&m_manager);
    TestDoc doc(container.get());
    doc.bumpMajorVersion();
    // The document outlives its container here. It is at 1.0.0 with nothing autosaved, so only the
    // lost container keeps the manager from being asked.
    container.reset();
    doc.autoSave();
    QCOMPARE(m_manager.autoSaves, 0);

    // Switched off in the document or in the options: no autosave either.
    doc.setContainer(m_container.get());
    doc.setAutoSaveEnabled(false);
    doc.autoSave();
    // Switched on again so that the option in AppEnv is the one thing in the way of the last
    // attempt.
    doc.setAutoSaveEnabled(true);
    AppEnv::instance()->setAutoSaveFiles(false);
    doc.autoSave();
    QCOMPARE(m_manager.autoSaves, 0);
}

void tst_DocBase::registrySlotsAreReused()
{
    auto first = std::make_unique<TestDoc>();
    TestDoc second;
    // Indexes start at 0 because cleanup() of the test before destroyed the registry.
    QCOMPARE(first->registryIndex(), 0);
    QCOMPARE(second.registryIndex(), 1);
    first.reset();
    DocRegistrySingleton *registry = DocRegistrySingleton::instance();
    QCOMPARE(registry->docAt(0), nullptr);
    // A document that goes leaves an empty slot behind, so the indexes of the others stay valid
    // and the count does not shrink.
    QCOMPARE(registry->slotCount(), 2);

    TestDoc third;
    // Slot 0 is filled again before a third one is added, which keeps the count at 2.
    QCOMPARE(third.registryIndex(), 0);
    QCOMPARE(registry->docAt(0), &third);
    // Indexes outside the slots, below 0 or at the count, give null rather than an error.
    QCOMPARE(registry->docAt(-1), nullptr);
    QCOMPARE(registry->docAt(2), nullptr);
    QCOMPARE(registry->slotCount(), 2);
}

void tst_DocBase::registryFinds_data()
{
    // Names are compared exactly, including letter case. The empty name must find nothing,
    // although the test also registers a document that has no file name.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("found");
    QTest::newRow("same") << "/home/a/map.twm" << "/home/a/map.twm" << true;
    QTest::newRow("other letter case") << "/home/a/map.twm" << "/home/a/Map.twm" << false;
    QTest::newRow("other file") << "/home/a/map.twm" << "/home/a/map2.twm" << false;
    QTest::newRow("empty name") << "/home/a/map.twm" << "" << false;
}

void tst_DocBase::registryFinds()
{
    QFETCH(QString, stored);
    QFETCH(QString, asked);
    QFETCH(bool, found);
    // Registered first and left without a file name, so a search that took the first slot or
    // matched empty names would be noticed.
    TestDoc other;
    TestDoc doc;
    doc.setFileName(stored);
    DocRegistrySingleton *registry = DocRegistrySingleton::instance();
    QCOMPARE(registry->findByFileName(asked), found ? &doc : nullptr);
    QCOMPARE(registry->containsFileName(asked), found);
    QCOMPARE(registry->findById(doc.id()), &doc);
    // A freshly created id belongs to no document, so this checks the negative answer.
    QVERIFY(!registry->containsId(QUuid::createUuid()));
}

void tst_DocBase::unregisterAnnouncesAutoSaveFile()
{
    QSignalSpy spy(DocRegistrySingleton::instance(), &DocRegistrySingleton::docUnregistered);
    auto doc = std::make_unique<TestDoc>();
    doc->setAutoSaveFileName(QStringLiteral("/tmp/autosave-1.twm"));
    // Copied now because the document no longer exists when the registry is asked about it.
    const QUuid id = doc->id();
    doc.reset();
    QCOMPARE(spy.count(), 1);
    // The signal carries the autosave file name, so a listener can still learn it while the
    // document goes away.
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("/tmp/autosave-1.twm"));
    QVERIFY(!DocRegistrySingleton::instance()->containsId(id));
}

void tst_DocBase::windowAndViewsShareDocument()
{
    // Created without a parent and never deleted by the test: the holders decide about its life.
    // The QPointer turns null once the document is gone, which makes the deletion visible.
    QPointer<Doc> doc = new TestDoc;
    auto window = std::make_unique<Holder>(doc, DocContainer::WindowKey);
    auto view1 = std::make_unique<Holder>(doc, DocContainer::ViewKey);
    auto view2 = std::make_unique<Holder>(doc, DocContainer::ViewKey);
    QCOMPARE(doc->containerRefCount(DocContainer::WindowKey), 1);
    QCOMPARE(doc->containerRefCount(DocContainer::ViewKey), 2);
    QCOMPARE(doc->totalContainerRefs(), 3);

    view1.reset();
    // One view left, but the window and the other view remain, so the count drops from 3 to 2 and
    // the document stays.
    QVERIFY(doc);
    QCOMPARE(doc->containerRefCount(DocContainer::ViewKey), 1);

    // The window takes the document with it although a view still holds it.
    window.reset();
    QVERIFY(!doc);
    // The surviving view must see null instead of a dangling pointer, so that its own destruction
    // below finds no document to release.
    QCOMPARE(view2->doc(), nullptr);
    view2.reset();
}

void tst_DocBase::switchDeletesUnheldDocument()
{
    QPointer<Doc> first = new TestDoc;
    QPointer<Doc> second = new TestDoc;
    Holder window(first, DocContainer::WindowKey);
    {
        Holder view(first, DocContainer::ViewKey);
        window.setDoc(second);
        QVERIFY2(first, "the view still holds the first document");
        // Counts the switch only; attaching to the first document in the constructor added
        // nothing.
        QCOMPARE(window.changes, 1);
        view.setDoc(second);
        // The view was the last holder of the first document, and letting go of it deletes the
        // document.
        QVERIFY(!first);
        QCOMPARE(second->containerRefCount(DocContainer::ViewKey), 1);
    }
    // Leaving the block destroyed the view and released its reference. The window's reference
    // alone keeps the document.
    QVERIFY2(second, "the window still holds the second document");
    QCOMPARE(window.doc(), second.data());
}

void tst_DocBase::lockHasOneHolder()
{
    TestDoc doc(m_container.get());
    QSignalSpy lockSpy(&doc, &Doc::lockChanged);

    QVERIFY(doc.lock(QStringLiteral("Presenter")));
    QVERIFY(!doc.lock(QStringLiteral("Scribble")));
    QCOMPARE(doc.lockHolder(), QStringLiteral("Presenter"));
    QVERIFY(!doc.unlock(QStringLiteral("Scribble")));
    QVERIFY(!doc.unlock(QString()));
    // The refused lock and both refused unlocks emitted nothing, so the signal count is still that
    // of the first lock.
    QCOMPARE(lockSpy.count(), 1);

    QVERIFY(doc.unlock(QStringLiteral("Presenter")));
    QVERIFY(doc.lockHolder().isNull());
    QCOMPARE(lockSpy.count(), 2);
    QCOMPARE(lockSpy.at(0).at(0).toBool(), true);
    QCOMPARE(lockSpy.at(1).at(0).toBool(), false);
    QCOMPARE(m_manager.locked, QStringList{QStringLiteral("Presenter")});
    QCOMPARE(m_manager.unlocked.size(), 1);
    // The manager is told about the unlock with an empty name, not with the name of the former
    // holder.
    QVERIFY(m_manager.unlocked.at(0).isEmpty());

    // Nobody may unlock a free document, not even with an empty name.
    QVERIFY(!doc.unlock(QLatin1String("")));
}

void tst_DocBase::lockMovesToNewContainer()
{
    TestDoc doc(nullptr);
    QSignalSpy lockSpy(&doc, &Doc::lockChanged);
    // With no manager to tell, the lock is still taken and the name kept for a later container.
    QVERIFY2(doc.lock(QStringLiteral("Presenter")), "a document without a window still locks");
    QVERIFY(m_manager.locked.isEmpty());

    doc.setContainer(m_container.get());
    QCOMPARE(m_manager.locked, QStringList{QStringLiteral("Presenter")});
    // One signal came from lock() and a second from the move, when the new container's manager
    // learned of the existing lock.
    QCOMPARE(lockSpy.count(), 2);
    QCOMPARE(doc.lockHolder(), QStringLiteral("Presenter"));
}

void tst_DocBase::guardRefusesPersistentlyLocked()
{
    QPointer<Doc> doc = new TestDoc(m_container.get());
    Holder window(doc, DocContainer::WindowKey);
    m_container->window = &window;
    DocGuard guard(m_container.get(), QStringLiteral("Presenter"));

    // This is the document's own locked flag, separate from the named lock. A guard treats both as
    // locked, but the flag has no holder, so the name stays null and lockDoc() is refused.
    doc->setLocked(true);
    QVERIFY(guard.isDocLocked());
    QVERIFY(!guard.isDocLockedByThis());
    QVERIFY(!guard.lockDoc());
    QVERIFY(doc->lockHolder().isNull());
    m_container->window = nullptr;
}

void tst_DocBase::guardsShareOneLock()
{
    // The container has no document window yet, so the guard has no document to work on and
    // answers false to everything asked here.
    DocGuard noWindow(m_container.get(), QStringLiteral("Presenter"));
    QVERIFY(!noWindow.isDocLocked());
    QVERIFY(!noWindow.lockDoc());
    QVERIFY(!noWindow.unlockDoc());

    QPointer<Doc> doc = new TestDoc(m_container.get());
    Holder window(doc, DocContainer::WindowKey);
    m_container->window = &window;
    // Both guards look at the same document through the container, and differ only in the name
    // they lock with.
    DocGuard presenter(m_container.get(), QStringLiteral("Presenter"));
    DocGuard scribble(m_container.get(), QStringLiteral("Scribble"));

    QVERIFY(presenter.lockDoc());
    QVERIFY(presenter.isDocLockedByThis());
    QVERIFY(scribble.isDocLocked());
    QVERIFY(!scribble.isDocLockedByThis());
    QVERIFY(!scribble.lockDoc());
    // A guard cannot release a lock that was taken under another name.
    QVERIFY(!scribble.unlockDoc());
    QVERIFY(presenter.unlockDoc());
    QVERIFY(!scribble.isDocLocked());
    // The lock is free for the other name as soon as its holder gives it back.
    QVERIFY(scribble.lockDoc());
    m_container->window = nullptr;
}

TW_TEST_GUILESS_MAIN(tst_DocBase)
#include "tst_docbase.moc"
