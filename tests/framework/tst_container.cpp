/*
 * Checks the container that creates, starts, wires up and deletes a window's managers. Recording
 * managers put into the factory table write the calls they receive to a shared journal, which the
 * tests compare with the expected sequence; other tests compare the texts sent through signals.
 * Two orders matter: creation order, with the ribbon second, and broadcast order, with the ribbon
 * last, which starting, setup, view changes and deletion follow. Managers must be created before
 * they can be started or set up. Journal, factory table and container factory are global, so
 * cleanup() resets them after each test function.
 */
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>

#include "framework/app/SplashScreen.h"
#include "framework/managers/ContainerFactoryImpl.h"
#include "framework/managers/ContainerSDIImpl.h"
#include "framework/managers/Manager.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/ViewManager.h"
#include "tests/support/TestRegistry.h"

using Orvan::OrvanApp::ContainerFactoryImpl;
using Orvan::OrvanApp::ContainerSDIImpl;
using Orvan::OrvanBase::Container;
using Orvan::OrvanBase::ContainerFactory;
using Orvan::OrvanBase::containerFactory;
using Orvan::OrvanBase::setContainerFactory;
using Orvan::OrvanBase::Manager;
using Orvan::OrvanBase::ManagerFactoryTable;
using Orvan::OrvanBase::ManagerKind;

namespace {

// Holds entries such as "init:EditManager" in the order of the calls. Being global, it outlives
// the containers, so entries made during their deletion can still be read.
QStringList s_journal;

// Writes every call the container makes into the journal, under the manager's name.
class RecordingManager : public Manager
{
    Q_OBJECT
public:
    RecordingManager(ManagerKind kind, QObject *container)
        : Manager(0, container)
        , m_kind(kind)
    {
    }
    // name() is virtual, but here it still resolves to this class, because its part of the object
    // is still there while this destructor body runs.
    ~RecordingManager() override { note(QStringLiteral("deleted")); }

    void setup(int pass, QObject *) override { note(QStringLiteral("setup%1").arg(pass)); }
    void connectDocumentLocks() override { note(QStringLiteral("locks")); }
    void newWindow(QObject *) override { note(QStringLiteral("window")); }
    void clearUI() override { note(QStringLiteral("clear")); }
    void init() override
    {
        note(QStringLiteral("init"));
        // The base class still does its own start, so a recorded manager does not skip what the
        // others go through.
        Manager::init();
    }
    // The spelling comes from the table and is not uniform: "Ribbon Manager" has a blank,
    // "EditManager" has none.
    QString name() const override { return ManagerFactoryTable::managerName(m_kind); }
    void viewChanged(QObject *) override { note(QStringLiteral("changed")); }
    void viewRemoved(QObject *) override { note(QStringLiteral("removed")); }

public slots:
    void updateButtons() override { note(QStringLiteral("buttons")); }

private:
    void note(const QString &what) const { s_journal.append(what + QLatin1Char(':') + name()); }
    ManagerKind m_kind;
};

// Returns the manager names noted for one call, in journal order: "init" turns "init:EditManager"
// into "EditManager". The colon is part of the match, so "setup" would not pick up
// "setup0:EditManager".
QStringList journalOf(const QString &prefix)
{
    QStringList entries;
    // qAsConst keeps the loop from detaching the shared list.
    for (const QString &entry : qAsConst(s_journal)) {
        if (entry.startsWith(prefix + QLatin1Char(':')))
            entries.append(entry.mid(prefix.size() + 1));
    }
    return entries;
}

// The document window's part in the wiring: a log relay and a button-update signal.
class FakeWindow : public QObject
{
    Q_OBJECT
signals:
    void logMessage(int level, const QString &text);
    void updateButtons();
public slots:
    // Sends on what it receives as the window's own signal, so a manager's text can reach the log
    // by way of the window.
    void emitLogMessage(int level, const QString &text) { emit logMessage(level, text); }
};

class FakeLogWindow : public QObject
{
    Q_OBJECT
public:
    QStringList texts;
public slots:
    // Drops the level but keeps repeated texts, so a test can see how often one message arrived.
    void logMessage(int, const QString &text) { texts.append(text); }
};

// Listed in creation order. In broadcast order the ribbon moves from second to last place, so the
// journal shows which of the two orders the container used.
const QVector<ManagerKind> kRecorded = {ManagerKind::DockWidgets, ManagerKind::Ribbon, ManagerKind::Documents,
                                        ManagerKind::Edit};

} // namespace

class tst_Container : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void createsEveryKindOnce();
    void startsInBroadcastOrder();
    void everyTextInItsOrder();
    void setupFinishesEachPassFirst();
    void setupWithoutWindowDoesNothing();
    void deletedManagersAreSkipped();
    void windowAndLogWiring();
    void factoryMakesStartedContainer();
    void startUpTextsReachSplashScreen();
    void focusedObjectDefaults();

private:
    void recordSome();
};

// Qt Test calls this slot after each test function, also after a failed one. Containers held in
// local variables are gone by then, so the entries from their deletion are cleared as well.
void tst_Container::cleanup()
{
    // Goes through the whole range of kinds, so it need not know which ones a test registered.
    for (int kind = 0; kind < Orvan::OrvanBase::ManagerKindCount; ++kind)
        ManagerFactoryTable::unregisterKind(ManagerKind(kind));
    s_journal.clear();
    setContainerFactory(nullptr);
}

void tst_Container::recordSome()
{
    // The kind is captured by value, because the container calls the function long after the loop
    // variable is gone. Registration has to come before createManagers(), which is where the
    // managers are made.
    for (ManagerKind kind : kRecorded)
        ManagerFactoryTable::registerKind(kind, [kind](Container *c) { return new RecordingManager(kind, c); });
}

void tst_Container::createsEveryKindOnce()
{
    ContainerSDIImpl container(nullptr);
    // Has to listen before createManagers(), as the texts are sent during that call.
    QSignalSpy progress(&container, &Orvan::OrvanApp::ContainerImpl::logMessage);
    container.createManagers();

    QCOMPARE(progress.count(), 27);
    // Detail: the splash screen shows it, the Messages window only when asked for details.
    QCOMPARE(progress.at(0).at(0).toInt(), 2);
    QCOMPARE(progress.at(0).at(1).toString(), QStringLiteral("Setting up DockWidget Manager..."));
    QCOMPARE(progress.at(1).at(1).toString(), QStringLiteral("Setting up Ribbon Manager..."));
    QCOMPARE(progress.at(26).at(1).toString(), QStringLiteral("Setting up View Manager..."));

    const QVector<Manager *> managers = container.managers();
    QCOMPARE(managers.size(), 27);
    // This kind has no manager, so a lookup by kind can return null even after creation.
    QVERIFY(container.manager(ManagerKind::Unused) == nullptr);
    // Kinds whose library has not registered yet are stubs: present, but not typed.
    QVERIFY(container.manager(ManagerKind::Documents));
    QVERIFY(container.documentManager() == nullptr);
    QCOMPARE(container.manager(ManagerKind::Documents)->name(), QStringLiteral("DocumentManager"));
    // The view-activation manager is this library's own.
    QVERIFY(container.viewManager());
    // The typed accessor and the lookup by kind must give the same object. The cast makes both
    // sides the same pointer type for the comparison.
    QCOMPARE(static_cast<Manager *>(container.viewManager()), container.manager(ManagerKind::ViewActivation));

    // A second call must change nothing: no further progress text, and the same pointers as
    // before.
    container.createManagers();
    QCOMPARE(progress.count(), 27);
    QCOMPARE(container.managers(), managers);
}

void tst_Container::startsInBroadcastOrder()
{
    recordSome();
    ContainerSDIImpl container(nullptr);
    container.createManagers();
    QStringList startTexts;
    // The managers must exist before they can be connected, and the texts come during
    // initManagers(), so the connections belong between the two calls.
    for (Manager *manager : container.managers())
        connect(manager, &Manager::message, this, [&startTexts](int, const QString &text) { startTexts << text; });
    container.initManagers();

    QCOMPARE(startTexts.size(), 27);
    QCOMPARE(startTexts.first(), QStringLiteral("Starting DockWidgetManager..."));
    QCOMPARE(startTexts.at(1), QStringLiteral("Starting PopupMenuManager..."));
    QCOMPARE(startTexts.at(9), QStringLiteral("FindManager..."));
    QCOMPARE(startTexts.last(), QStringLiteral("Starting Ribbon Manager..."));
    const int longForm = int(std::count_if(startTexts.cbegin(), startTexts.cend(), [](const QString &text) {
        return text.startsWith(QStringLiteral("Starting "));
    }));
    // Of the 27 texts, five lack the word "Starting", which leaves 22.
    QCOMPARE(longForm, 22);

    // Each manager is started and then connected before the next one starts.
    QCOMPARE(s_journal,
             (QStringList{QStringLiteral("init:DockWidgetManager"), QStringLiteral("locks:DockWidgetManager"),
                          QStringLiteral("init:DocumentManager"), QStringLiteral("locks:DocumentManager"),
                          QStringLiteral("init:EditManager"), QStringLiteral("locks:EditManager"),
                          QStringLiteral("init:Ribbon Manager"), QStringLiteral("locks:Ribbon Manager")}));
}

void tst_Container::everyTextInItsOrder()
{
    ContainerSDIImpl container(nullptr);
    QStringList progress;
    // Level and text are joined into one string, as in "2 Setting up Find Manager...", so one list
    // comparison checks level, wording and order together.
    connect(&container, &Orvan::OrvanApp::ContainerImpl::logMessage, this,
            [&progress](int level, const QString &text) { progress << QString::number(level) + QLatin1Char(' ') + text; });
    container.createManagers();
    QStringList expectedProgress;
    // This is creation order. The start texts further down come in broadcast order, so the two
    // lists cannot be derived from each other.
    for (const char *name : {"DockWidget", "Ribbon", "PopupMenu", "Document", "Operation", "Edit", "Find",
                             "Idea Status", "Camera", "Print", "Animation", "Reference", "Spell", "Help", "Speech",
                             "Ideamap View", "Text View", "Scribble", "Presentation", "Settings", "Clipart View",
                             "Phrase Bank", "Real Camera", "DocWindow", "Table", "Zotero", "View"})
        expectedProgress << QStringLiteral("2 Setting up %1 Manager...").arg(QLatin1String(name));
    QCOMPARE(progress, expectedProgress);

    QStringList started;
    // The managers write into one list, so it shows the order in which they were started, not the
    // order in which they were connected.
    for (Manager *manager : container.managers())
        connect(manager, &Manager::message, this,
                [&started](int level, const QString &text) { started << QString::number(level) + QLatin1Char(' ') + text; });
    container.initManagers();
    // Broadcast order; five managers announce themselves without "Starting".
    // Level Detail: for developers, not for the Messages a person reads.
    const QStringList expectedStarts{
        "2 Starting DockWidgetManager...", "2 Starting PopupMenuManager...", "2 Starting DocumentManager...",
        "2 Starting DocWindowManager...", "2 Starting OperationManager...", "2 Starting PrintManager...",
        "2 Starting AnimationManager...", "2 Starting CameraManager...", "2 Starting EditManager...",
        "2 FindManager...", "2 Starting IdeaStatusManager...", "2 Starting Reference Manager...",
        "2 Starting SpellManager...", "2 Starting HelpManager...", "2 SpeechManager...",
        "2 Starting IdeamapViewManager...", "2 Starting TextViewManager...", "2 Starting ClipartViewManager...",
        "2 Starting ScribbleManager...", "2 Starting PresentationManager...", "2 PhraseBankManager...",
        "2 RealCameraManager...", "2 ZoteroManager...", "2 Starting TableManager...", "2 Starting SettingsManager...",
        "2 Starting ViewManager...", "2 Starting Ribbon Manager..."};
    QCOMPARE(started, expectedStarts);
}

void tst_Container::setupFinishesEachPassFirst()
{
    recordSome();
    ContainerSDIImpl container(nullptr);
    container.createManagers();
    QObject window;
    container.setupManagers(&window);

    const QStringList order{QStringLiteral("DockWidgetManager"), QStringLiteral("DocumentManager"),
                            QStringLiteral("EditManager"), QStringLiteral("Ribbon Manager")};
    QStringList expected;
    // The pass is the outer loop: the four recorded managers finish pass 0 before one of them
    // enters pass 1. That makes 4 x 4 = 16 setup entries.
    for (int pass = 0; pass < 4; ++pass) {
        for (const QString &name : order)
            expected << QStringLiteral("setup%1:").arg(pass) + name;
    }
    // The button updates come after the last pass, once per manager, which brings the journal to
    // 20 entries.
    for (const QString &name : order)
        expected << QStringLiteral("buttons:") + name;
    QCOMPARE(s_journal, expected);

    for (Manager *manager : container.managers())
        QCOMPARE(manager->objectName(), manager->name());
}

void tst_Container::setupWithoutWindowDoesNothing()
{
    recordSome();
    ContainerSDIImpl container(nullptr);
    container.createManagers();
    container.setupManagers(nullptr);
    QVERIFY(s_journal.isEmpty());
    // Object names are given during setup, so an empty one shows that this step was left out too.
    QVERIFY(container.manager(ManagerKind::Documents)->objectName().isEmpty());
}

void tst_Container::deletedManagersAreSkipped()
{
    recordSome();
    // Created with new, so that the test can delete it midway and then read the journal.
    auto *container = new ContainerSDIImpl(nullptr);
    container->createManagers();

    // The manager is deleted without telling the container, which must then report null and not a
    // dangling pointer.
    delete container->manager(ManagerKind::Documents);
    QVERIFY(container->manager(ManagerKind::Documents) == nullptr);
    delete container->viewManager();
    QVERIFY(container->viewManager() == nullptr);
    // Removes the "deleted" entry that the document manager has just left.
    s_journal.clear();

    QObject view;
    container->viewChanged(&view);
    container->viewRemoved(&view);
    QCOMPARE(journalOf(QStringLiteral("changed")),
             (QStringList{QStringLiteral("DockWidgetManager"), QStringLiteral("EditManager"),
                          QStringLiteral("Ribbon Manager")}));
    QCOMPARE(journalOf(QStringLiteral("removed")).size(), 3);

    // Deleted in broadcast order: the ribbon manager, created second, goes last.
    s_journal.clear();
    delete container;
    // The document manager is absent because it was already deleted above, and the container must
    // not delete it again.
    QCOMPARE(journalOf(QStringLiteral("deleted")),
             (QStringList{QStringLiteral("DockWidgetManager"), QStringLiteral("EditManager"),
                          QStringLiteral("Ribbon Manager")}));
}

void tst_Container::windowAndLogWiring()
{
    recordSome();
    // Declared before the container, so it is destroyed after it and stays valid as the target of
    // the log texts.
    FakeLogWindow log;
    ContainerSDIImpl container(&log);
    container.createManagers();
    // The container's own progress texts go to the log window.
    QCOMPARE(log.texts.size(), 27);
    container.initManagers();
    // The managers' start texts do not: nothing links them to the log window yet.
    QCOMPARE(log.texts.size(), 27);
    log.texts.clear();
    s_journal.clear();

    FakeWindow window;
    container.setWindow(&window);
    QCOMPARE(container.docWindow(), &window);
    // Setting the window tells each recorded manager about it once.
    QCOMPARE(journalOf(QStringLiteral("window")).size(), kRecorded.size());

    // Wiring the same window twice must not add connections; otherwise the text below would arrive
    // more than twice.
    for (int twice = 0; twice < 2; ++twice) {
        container.connectWindowCommands(&window);
        container.connectWindow(&window);
    }

    // Once directly and once through the window's relay, however often it was connected.
    emit container.manager(ManagerKind::Edit)->message(3, QStringLiteral("from edit"));
    QCOMPARE(log.texts, (QStringList{QStringLiteral("from edit"), QStringLiteral("from edit")}));

    log.texts.clear();
    emit window.logMessage(4, QStringLiteral("from window"));
    // A text from the window itself has a single path to the log, so it arrives once.
    QCOMPARE(log.texts, QStringList{QStringLiteral("from window")});

    s_journal.clear();
    emit window.updateButtons();
    QCOMPARE(journalOf(QStringLiteral("buttons")),
             (QStringList{QStringLiteral("DockWidgetManager"), QStringLiteral("DocumentManager"),
                          QStringLiteral("EditManager"), QStringLiteral("Ribbon Manager")}));
}

void tst_Container::factoryMakesStartedContainer()
{
    recordSome();
    // Holds because cleanup() takes out the factory after each test.
    QVERIFY(containerFactory() == nullptr);
    setContainerFactory(new ContainerFactoryImpl);
    QVERIFY(containerFactory());

    // The caller owns the new container, hence the unique_ptr.
    std::unique_ptr<Container> container(containerFactory()->createContainer(nullptr));
    QCOMPARE(container->objectName(), QStringLiteral("ContainerSDI"));
    QVERIFY(!container->id().isNull());
    QVERIFY(container->registry());
    QCOMPARE(journalOf(QStringLiteral("init")).size(), kRecorded.size());
    QCOMPARE(journalOf(QStringLiteral("locks")).size(), kRecorded.size());
    // The factory creates and starts the managers but leaves setup out, since that step needs a
    // window and there is none yet.
    QVERIFY(journalOf(QStringLiteral("setup0")).isEmpty());

    QVERIFY(container->docWindow() == nullptr);
    auto *window = new QMainWindow;
    container->setWindow(window);
    QCOMPARE(container->mainWindow(), window);
    // The container does not keep the window alive. Once it is deleted, both accessors must return
    // null.
    delete window;
    QVERIFY(container->docWindow() == nullptr);
    QVERIFY(container->mainWindow() == nullptr);

    // The first container is still alive here, so the two ids belong to containers that exist side
    // by side.
    std::unique_ptr<Container> second(containerFactory()->createContainer(nullptr));
    QVERIFY(second->id() != container->id());
}

void tst_Container::startUpTextsReachSplashScreen()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::white);
    Orvan::UIUtil::SplashScreen splash(picture, QStringLiteral("Thinkweave"), QString(), Qt::black);
    // The splash makes itself known as the current instance, which is how start-up code can find
    // it without being handed a pointer.
    QCOMPARE(Orvan::UIUtil::SplashScreen::instance(), &splash);
    // Reports reach the splash while it shows; a hidden one takes none.
    splash.show();
    QSignalSpy shown(&splash, &QSplashScreen::messageChanged);

    ContainerFactoryImpl factory;
    std::unique_ptr<Container> container(factory.createContainer(nullptr));

    // One progress line per manager in creation order, then one start line per manager
    // in broadcast order.
    QCOMPARE(shown.count(), 54);
    // Compares the end of the message, which leaves room for text placed before the report.
    QVERIFY(shown.at(0).at(0).toString().endsWith(QStringLiteral("Setting up DockWidget Manager...")));
    QVERIFY(shown.at(1).at(0).toString().endsWith(QStringLiteral("Setting up Ribbon Manager...")));
    QVERIFY(shown.at(27).at(0).toString().endsWith(QStringLiteral("Starting DockWidgetManager...")));
    QVERIFY(shown.at(53).at(0).toString().endsWith(QStringLiteral("Starting Ribbon Manager...")));

    // Once hidden, the splash shows nothing more: showing a report runs pending events inside
    // whatever code reports it.
    splash.hide();
    // Forgets the first 54 messages, so the count below covers the second container alone.
    shown.clear();
    std::unique_ptr<Container> later(factory.createContainer(nullptr));
    QCOMPARE(shown.count(), 0);
}

void tst_Container::focusedObjectDefaults()
{
    ContainerSDIImpl container(nullptr);
    container.createManagers();
    // No Find manager is registered here, so this is a stub and shows the default behaviour.
    Manager *manager = container.manager(ManagerKind::Find);
    QObject focused;
    QObject other;

    manager->onObjectFocusActivated(&focused);
    QCOMPARE(manager->focusedObject(), &focused);
    // Any deactivation clears it, whichever object it names.
    manager->onObjectFocusDeactivated(&other);
    QVERIFY(manager->focusedObject() == nullptr);

    auto *view = new QObject;
    manager->onObjectFocusActivated(view);
    // No deactivation is sent this time. The manager has to notice the deletion itself, or it
    // would hand out a dangling pointer.
    delete view;
    QVERIFY(manager->focusedObject() == nullptr);
}

// The moc file is included after this line because the classes with Q_OBJECT are defined in this
// source file and not in a header.
TW_TEST_MAIN(tst_Container)
#include "tst_container.moc"
