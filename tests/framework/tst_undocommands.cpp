/*
 * Tests the undo and redo commands of OperationManager inside a ContainerSDIImpl whose document,
 * menu and tool bar managers are fakes. buildWindow() joins container, window, document, stack and
 * view; a test then focuses a view, pushes steps and looks at the two actions. Focus tells the
 * manager which stack to watch, the stack's signals bring the actions up to date, and a triggered
 * action goes back to the stack. The steps write to m_value, so its value shows which step was
 * applied last.
 */
#include <QMainWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QToolBar>
#include <QUndoCommand>
#include <QTest>

#include <stdexcept>

#include "core/Enums.h"
#include "core/Exception.h"
#include "core/Settings.h"
#include "framework/docs/Doc.h"
#include "framework/docs/DocContainer.h"
#include "framework/docs/DocumentManagerDocIF.h"
#include "framework/managers/ContainerSDIImpl.h"
#include "framework/managers/Manager.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "framework/settings/FeatureManager.h"
#include "framework/undo/OperationHandle.h"
#include "framework/undo/OperationManager.h"
#include "framework/undo/UndoStack.h"
#include "framework/undo/UndoView.h"
#include "framework/views/PieMenuIF.h"
#include "framework/views/PopupMenuProvider.h"
#include "framework/views/RibbonWindowIF.h"
#include "framework/views/ToolBarProvider.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/SingletonTeardown.h"
#include "tests/support/TestRegistry.h"

using Orvan::DocLib::Doc;
using Orvan::DocLib::DocContainer;
using Orvan::FeatureMan::FeatureManager;
using Orvan::OpMan::OperationManager;
using Orvan::OpMan::UndoView;
using Orvan::OrvanApp::ContainerSDIImpl;
using Orvan::OrvanBase::Manager;
using Orvan::OrvanBase::ManagerFactoryTable;
using Orvan::OrvanBase::ManagerKind;
using Orvan::OrvanUtil::OperationHandle;
using Orvan::OrvanUtil::OperationStack;

namespace {

// An empty document that cannot be saved automatically; the tests use only the locking it inherits
// from Doc.
class UndoTestDoc : public Doc
{
    Q_OBJECT
public:
    explicit UndoTestDoc(QObject *container) : Doc(container) {}
    int ideaCount() const override { return 0; }
    int shapeCount() const override { return 0; }
    int imageCount() const override { return 0; }
    int imageBytes() const override { return 0; }
    QString suggestedFileName() const override { return QString(); }
    bool canAutoSave() const override { return false; }
    void setSafe() override {}
    void cleanUp() override {}
};

class TestStack : public Orvan::OpMan::UndoStack
{
    Q_OBJECT
public:
    // Counts the steps run through the manager. Pushing a step or calling undo() on the stack
    // itself leaves the count alone, as the tests below rely on.
    void afterIndexChange() override { ++afterIndexChanges; }
    int afterIndexChanges = 0;
};

// Sets a value; its undo can be made to throw.
class SetValueCommand : public QUndoCommand
{
public:
    enum Failure { NoFailure, ProgramError, OtherError };
    // The old value is read when the command is built, not when it is pushed. With the target at
    // 3, a command for 5 remembers 3 and its undo goes back there. The target is not owned and
    // must outlive the command.
    SetValueCommand(int *target, int value, Failure failure = NoFailure)
        : m_target(target), m_old(*target), m_new(value), m_failure(failure) {}
    void redo() override { *m_target = m_new; }
    void undo() override
    {
        // Both failures are thrown before the old value is written back, so the target keeps the
        // new value.
        if (m_failure == ProgramError)
            throw Orvan::Util::Exception(QStringLiteral("cannot undo"));
        if (m_failure == OtherError)
            throw std::runtime_error("cannot undo");
        *m_target = m_old;
    }

private:
    int *m_target;
    int m_old;
    int m_new;
    Failure m_failure;
};

// The document manager as the undo commands see it: the lock announcements.
class FakeDocumentManager : public Manager, public Orvan::DocLib::DocumentManagerDocIF
{
    Q_OBJECT
public:
    explicit FakeDocumentManager(QObject *container) : Manager(2, container) {}
    void setup(int, QObject *) override {}
    void connectDocumentLocks() override {}
    void clearUI() override {}
    QString name() const override { return QStringLiteral("Document Manager"); }
    bool autoSave(Doc *) override { return false; }
signals:
    // The interface declares these as virtual functions. Being signals here, they get their bodies
    // from moc, so calling them through the interface emits them.
    void docLocked(const QString &holder) override;
    void docUnlocked(const QString &holder) override;
public slots:
    void updateButtons() override {}
};

class FakeMenus : public Manager, public Orvan::OrvanBase::PopupMenuProvider
{
    Q_OBJECT
public:
    explicit FakeMenus(QObject *container) : Manager(1, container) {}
    void setup(int, QObject *) override {}
    void connectDocumentLocks() override {}
    void clearUI() override {}
    QString name() const override { return QStringLiteral("Popup Menu Manager"); }
    // Only the Edit menu exists; other ids get null. The menu is a plain member and so lives
    // exactly as long as this manager.
    QMenu *menu(int id, QWidget *) override { return id == EditMenu ? &editMenu : nullptr; }
    QMenu editMenu;
public slots:
    void updateButtons() override {}
};

class FakeToolBars : public Manager, public Orvan::OrvanBase::ToolBarProvider
{
    Q_OBJECT
public:
    explicit FakeToolBars(QObject *container) : Manager(0, container) {}
    void setup(int, QObject *) override {}
    void connectDocumentLocks() override {}
    void clearUI() override {}
    QString name() const override { return QStringLiteral("Dock Widget Manager"); }
    QToolBar *toolBar(int key, QMainWindow *) override
    {
        // As with the menus, one bar is known and other keys give null.
        return key == Orvan::Global::Enums::ToolBarOperation ? &operationBar : nullptr;
    }
    QToolBar operationBar;
public slots:
    void updateButtons() override {}
};

// Serves as both kinds of window: the flag given to the constructor decides what isRibbonWindow()
// answers.
class TestWindow : public QMainWindow, public DocContainer, public Orvan::OrvanBase::RibbonWindowIF
{
    Q_OBJECT
public:
    explicit TestWindow(bool ribbon) : DocContainer(nullptr, WindowKey), m_ribbon(ribbon)
    {
        // Starts hidden, so a bar found visible later was shown by the code under test.
        quickAccess.setVisible(false);
    }
    void commitEdits() override {}
    void docChanged(QObject *, QObject *) override {}
    bool isRibbonWindow() const override { return m_ribbon; }
    // The bar is a member and therefore const in this const method, while the interface asks for a
    // pointer that allows changes.
    QWidget *quickAccessBar() const override { return const_cast<QToolBar *>(&quickAccess); }
    void enableRibbonFrameTheme() override {}
    QToolBar quickAccess;
signals:
    void operationStackReplaced();

private:
    bool m_ribbon;
};

class TestView : public QWidget, public UndoView
{
    Q_OBJECT
public:
    TestView(QObject *container, OperationStack *stack) : UndoView(container), stack(stack) {}
    OperationStack *operationStack() const override { return stack; }
    void refreshDocument(int) override {}
    void clearOperationStack() override {}
    bool hasOwnUndo() const override { return ownUndoActive; }
    void ownUndo() override { ++ownUndos; }

    // Not owned, and public so that a test can swap the stack behind the view. The manager learns
    // of a swap only through operationStackReplaced().
    OperationStack *stack;
    // Switched on by a test to make the view claim undo for itself; ownUndos then counts how often
    // it was asked.
    bool ownUndoActive = false;
    int ownUndos = 0;
signals:
    void operationStackReplaced();
};

// Keeps what a pie menu would be given, so that a test can call the targets itself. Both lists
// grow together: the same position in each belongs to one entry.
class RecordingPieMenu : public Orvan::UIUtil::PieMenuIF
{
public:
    void insertItem(const QIcon &, QObject *, const std::function<void()> &target, int index) override
    {
        indices.append(index);
        targets.append(target);
    }
    QList<int> indices;
    QList<std::function<void()>> targets;
};

// Undo step named as the node setters name theirs.
void pushStep(OperationStack *stack, int *value, int newValue,
              SetValueCommand::Failure failure = SetValueCommand::NoFailure)
{
    // The command has no text of its own; the step is named by the operation. The handle therefore
    // has to stay alive across the push. One call makes one step: after two calls and one undo,
    // index() is 1.
    OperationHandle handle = stack->operation(QStringLiteral("set exam points to %1").arg(newValue), false);
    // The stack takes ownership of the command and runs its redo() at once, so the new value is in
    // place when this returns.
    stack->push(new SetValueCommand(value, newValue, failure));
}

// Separators are turned into "-", so that one list comparison covers texts, order and grouping.
QStringList entryTexts(const QMenu &menu)
{
    QStringList texts;
    for (QAction *action : menu.actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

} // namespace

class tst_UndoCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void commandsAreRegisteredAndPlaced_data();
    void commandsAreRegisteredAndPlaced();
    void withoutTheUndoFeatureNoCommandsExist();
    void withoutFocusedViewBothAreDisabled();
    void emptyStackShowsTheButtonTexts();
    void stepTextsFollowTheStack();
    void undoAndRedoRunOneStepEach();
    void openingTheEditMenuRefreshesTheButtons();
    void documentLockedByAnotherDisablesBoth();
    void viewWithOwnUndoLeavesTheStackAlone();
    void stackThatIsNotIdleIsLeftAlone_data();
    void stackThatIsNotIdleIsLeftAlone();
    void failingUndoLeavesTheStackIdle_data();
    void failingUndoLeavesTheStackIdle();
    void contextMenuEntries_data();
    void contextMenuEntries();
    void pieMenuEntries();
    void focusSwitchesTheWatchedStack();
    void replacedStackIsReadAgain();
    void viewsWithoutContainerReachNothing();

private:
    void buildWindow(bool ribbon);
    // Calls the manager's slot directly, so the tests do not depend on the window system really
    // giving a widget focus.
    void focus(QObject *view) { m_manager->onObjectFocusActivated(view); }

    TestSupport::SettingsSandbox m_sandbox;
    std::unique_ptr<ContainerSDIImpl> m_container;
    std::unique_ptr<TestWindow> m_window;
    // The managers are made by the container and not owned here. These pointers turn null when the
    // managers are destroyed.
    QPointer<OperationManager> m_manager;
    QPointer<FakeDocumentManager> m_documents;
    QPointer<FakeMenus> m_menus;
    QPointer<FakeToolBars> m_toolBars;
    std::unique_ptr<UndoTestDoc> m_doc;
    std::unique_ptr<TestStack> m_stack;
    std::unique_ptr<TestView> m_view;
    int m_value = 0;
};

void tst_UndoCommands::initTestCase()
{
    QVERIFY(m_sandbox.isValid());
    OperationManager::registerKind();
    ManagerFactoryTable::registerKind(ManagerKind::Documents, [](Orvan::OrvanBase::Container *c) {
        auto *manager = new FakeDocumentManager(c);
        // Besides returning the manager, this factory hands it to the container as the document
        // interface; the two factories below have nothing to hand over.
        c->setDocumentManagerDocIF(manager);
        return manager;
    });
    ManagerFactoryTable::registerKind(ManagerKind::PopupMenus,
                                      [](Orvan::OrvanBase::Container *c) { return new FakeMenus(c); });
    ManagerFactoryTable::registerKind(ManagerKind::DockWidgets,
                                      [](Orvan::OrvanBase::Container *c) { return new FakeToolBars(c); });
}

void tst_UndoCommands::init()
{
    // Must come before buildWindow(): whether the undo commands exist at all depends on the
    // features known when the managers are set up.
    FeatureManager::create();
    m_value = 0;
    buildWindow(true);
}

void tst_UndoCommands::buildWindow(bool ribbon)
{
    // Some tests call this again after init(), so the old set is taken down first, users before
    // what they use. Plain assignment would build the new container while the old one still
    // exists.
    m_view.reset();
    m_doc.reset();
    m_window.reset();
    m_container.reset();

    m_container = std::make_unique<ContainerSDIImpl>(nullptr);
    // Makes managers of the registered kinds, so the factories must be registered by then. Their
    // initialization and setup follow only once the window is known.
    m_container->createManagers();
    m_window = std::make_unique<TestWindow>(ribbon);
    m_container->setWindow(m_window.get());
    m_container->initManagers();
    m_container->setupManagers(m_window.get());

    m_manager = qobject_cast<OperationManager *>(m_container->manager(ManagerKind::Operations));
    m_documents = qobject_cast<FakeDocumentManager *>(m_container->manager(ManagerKind::Documents));
    m_menus = qobject_cast<FakeMenus *>(m_container->manager(ManagerKind::PopupMenus));
    m_toolBars = qobject_cast<FakeToolBars *>(m_container->manager(ManagerKind::DockWidgets));
    // The casts give null for a manager that is absent or of another type, which is caught here
    // rather than in the middle of a test.
    QVERIFY(m_manager && m_documents && m_menus && m_toolBars);

    m_doc = std::make_unique<UndoTestDoc>(m_container.get());
    m_window->setDoc(m_doc.get());
    // The old stack is deleted only now, when the view and the manager that knew its address are
    // gone.
    m_stack = std::make_unique<TestStack>();
    m_view = std::make_unique<TestView>(m_container.get(), m_stack.get());
}

void tst_UndoCommands::cleanup()
{
    m_view.reset();
    m_doc.reset();
    m_window.reset();
    m_container.reset();
    // Goes last of the set, because the view holds a bare pointer to it and the manager may still
    // be watching it.
    m_stack.reset();
    TestSupport::SingletonTeardown::destroyAll();
    // Undoes what the test without the undo feature stored, so that the next init() creates its
    // feature manager with undo enabled.
    if (QSettings *user = Orvan::Util::Settings::userSettings())
        user->remove(QStringLiteral("DisabledFeatures"));
}

void tst_UndoCommands::cleanupTestCase()
{
    // The factory table is reached through static calls and would keep these entries after the
    // test object is gone.
    for (ManagerKind kind : {ManagerKind::Operations, ManagerKind::Documents, ManagerKind::PopupMenus,
                             ManagerKind::DockWidgets})
        ManagerFactoryTable::unregisterKind(kind);
}

void tst_UndoCommands::commandsAreRegisteredAndPlaced_data()
{
    QTest::addColumn<bool>("ribbon");
    QTest::newRow("ribbon window") << true;
    QTest::newRow("window without ribbon") << false;
}

void tst_UndoCommands::commandsAreRegisteredAndPlaced()
{
    QFETCH(bool, ribbon);
    // init() has already built a ribbon window; this replaces it by the kind the row asks for.
    buildWindow(ribbon);

    QAction *undo = m_manager->undoAction();
    QAction *redo = m_manager->redoAction();
    QVERIFY(undo && redo);
    QCOMPARE(undo->text(), QStringLiteral("&Undo"));
    QCOMPARE(redo->text(), QStringLiteral("&Redo"));
    QCOMPARE(undo->shortcut(), QKeySequence(QKeySequence::Undo));
    QCOMPARE(redo->shortcut(), QKeySequence(QKeySequence::Redo));
    QCOMPARE(undo->objectName(), QStringLiteral("undoaction"));

    Orvan::OrvanBase::UIWidgetRegistry *registry = m_container->registry();
    // The registry knows the actions under names of its own, which differ from the object name
    // checked above.
    QCOMPARE(registry->objectByName(QStringLiteral("undoactionopman")), undo);
    QCOMPARE(registry->objectByName(QStringLiteral("redoactionopman")), redo);

    const QList<QAction *> both {undo, redo};
    // The lists compare pointers: each place must hold the very same two actions, undo first, not
    // copies with equal texts.
    QCOMPARE(m_toolBars->operationBar.actions(), both);
    QCOMPARE(m_menus->editMenu.actions(), both);
    QCOMPARE(m_window->quickAccess.actions(), ribbon ? both : QList<QAction *>());
    // Tells whether the bar itself is shown or hidden, without the window having to be on the
    // screen.
    QCOMPARE(m_window->quickAccess.isVisibleTo(m_window.get()), ribbon);
}

void tst_UndoCommands::withoutTheUndoFeatureNoCommandsExist()
{
    // init() has already made a feature manager with undo enabled. It has to go before the setting
    // is written, because the features are read again only by a new create().
    cleanup();
    Orvan::Util::Settings::userSettings()->setValue(QStringLiteral("DisabledFeatures"), QStringLiteral("Undo"));
    FeatureManager::create();
    QVERIFY(!FeatureManager::isEnabled(Orvan::FeatureMan::Undo));
    buildWindow(true);

    // The manager itself still exists without the feature; only its actions are absent, and null
    // is what callers get for them.
    QVERIFY(!m_manager->undoAction());
    QVERIFY(!m_manager->redoAction());
    QVERIFY(m_menus->editMenu.actions().isEmpty());
    QVERIFY(!m_container->registry()->contains(QStringLiteral("undoactionopman")));
}

void tst_UndoCommands::withoutFocusedViewBothAreDisabled()
{
    // No view has been focused yet, so the manager has no stack to read.
    m_manager->updateButtons();
    for (QAction *action : {m_manager->undoAction(), m_manager->redoAction()}) {
        QVERIFY(!action->isEnabled());
        QVERIFY(action->whatsThis().isEmpty());
        // An action without a tip of its own shows its name.
        QCOMPARE(action->toolTip(), action->text().remove(QLatin1Char('&')));
    }
}

void tst_UndoCommands::emptyStackShowsTheButtonTexts()
{
    focus(m_view.get());
    QAction *undo = m_manager->undoAction();
    QAction *redo = m_manager->redoAction();
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    // A focused view with an empty stack differs from no view at all: the actions are just as
    // disabled, but now they carry general help texts.
    QCOMPARE(undo->whatsThis(), QStringLiteral("Undo button"));
    QCOMPARE(undo->toolTip(), QStringLiteral("Click this button to undo the operation."));
    QCOMPARE(redo->whatsThis(), QStringLiteral("Redo button"));
    QCOMPARE(redo->toolTip(), QStringLiteral("Click this button to redo the operation."));
}

void tst_UndoCommands::stepTextsFollowTheStack()
{
    focus(m_view.get());
    // The buttons follow the stack's own signals, with no further call.
    pushStep(m_stack.get(), &m_value, 3);

    QAction *undo = m_manager->undoAction();
    QAction *redo = m_manager->redoAction();
    QVERIFY(undo->isEnabled());
    // The step's name is set between the command's name and a full stop. Only the side that has a
    // step shows one; redo keeps its general text.
    QCOMPARE(undo->whatsThis(), QStringLiteral("Undo set exam points to 3."));
    QCOMPARE(undo->toolTip(), QStringLiteral("Undo set exam points to 3."));
    QVERIFY(!redo->isEnabled());
    QCOMPARE(redo->toolTip(), QStringLiteral("Click this button to redo the operation."));

    // Undone on the stack, not through the manager: the step moves to the other side and the two
    // actions change roles.
    m_stack->undo();
    QVERIFY(!undo->isEnabled());
    QVERIFY(redo->isEnabled());
    QCOMPARE(redo->whatsThis(), QStringLiteral("Redo set exam points to 3."));
    QCOMPARE(undo->whatsThis(), QStringLiteral("Undo button"));
}

void tst_UndoCommands::undoAndRedoRunOneStepEach()
{
    focus(m_view.get());
    pushStep(m_stack.get(), &m_value, 3);
    pushStep(m_stack.get(), &m_value, 5);
    // Made after the pushes, so it counts only what undo and redo announce.
    QSignalSpy done(m_manager.data(), &OperationManager::operationDone);

    m_manager->undoAction()->trigger();
    QCOMPARE(m_value, 3);
    QCOMPARE(m_stack->index(), 1);
    // Still 1 after two pushes and one undo, because pushes do not count.
    QCOMPARE(m_stack->afterIndexChanges, 1);
    QCOMPARE(done.count(), 1);
    QVERIFY(m_stack->isIdle());
    QCOMPARE(m_manager->redoAction()->toolTip(), QStringLiteral("Redo set exam points to 5."));

    m_manager->redoAction()->trigger();
    QCOMPARE(m_value, 5);
    QCOMPARE(m_stack->afterIndexChanges, 2);
    QCOMPARE(done.count(), 2);
    QVERIFY(!m_manager->redoAction()->isEnabled());

    // Nothing left to redo: no step, no announcement.
    m_manager->redo();
    // redo() was called directly, because a disabled action ignores trigger() and the manager's
    // own check would not have been reached.
    QCOMPARE(done.count(), 2);
    QCOMPARE(m_stack->afterIndexChanges, 2);
}

void tst_UndoCommands::openingTheEditMenuRefreshesTheButtons()
{
    focus(m_view.get());
    // With its signals blocked the stack takes the step without telling the manager, so the action
    // is out of date and still disabled.
    m_stack->blockSignals(true);
    pushStep(m_stack.get(), &m_value, 3);
    m_stack->blockSignals(false);
    QVERIFY(!m_manager->undoAction()->isEnabled());

    // Emitted by hand instead of opening the menu. The manager must read the stack afresh at this
    // moment, which makes up for the signal it missed.
    emit m_menus->editMenu.aboutToShow();
    QVERIFY(m_manager->undoAction()->isEnabled());
}

void tst_UndoCommands::documentLockedByAnotherDisablesBoth()
{
    focus(m_view.get());
    pushStep(m_stack.get(), &m_value, 3);
    pushStep(m_stack.get(), &m_value, 4);
    // Two steps with one undone leave something to do in each direction, so both actions start
    // enabled.
    m_stack->undo();
    QAction *undo = m_manager->undoAction();
    QAction *redo = m_manager->redoAction();
    QVERIFY(undo->isEnabled() && redo->isEnabled());

    // Announced through the document manager: both go off whatever the stack says.
    QVERIFY(m_doc->lock(QStringLiteral("Animation Manager")));
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    QVERIFY(m_doc->unlock(QStringLiteral("Animation Manager")));
    QVERIFY(undo->isEnabled() && redo->isEnabled());

    // A lock announced under the manager's own name is not followed...
    m_documents->blockSignals(true);
    // With the fake manager's signals blocked, the document is locked without any announcement.
    // From here on, only the signals emitted by hand tell the manager about it.
    QVERIFY(m_doc->lock(QStringLiteral("Animation Manager")));
    m_documents->blockSignals(false);
    emit m_documents->docLocked(m_manager->name());
    QVERIFY(undo->isEnabled());
    // ...every other one is, and so is every unlock, which carries an empty name.
    emit m_documents->docLocked(QStringLiteral("Animation Manager"));
    QVERIFY(!undo->isEnabled());
    m_documents->blockSignals(true);
    // The document is really unlocked before the news is sent by hand, so that the announcement
    // and the document agree when the manager reacts.
    QVERIFY(m_doc->unlock(QStringLiteral("Animation Manager")));
    m_documents->blockSignals(false);
    emit m_documents->docUnlocked(QString());
    QVERIFY(undo->isEnabled() && redo->isEnabled());

    // The manager's own lock leaves its commands usable.
    QVERIFY(m_manager->lockDoc());
    QVERIFY(undo->isEnabled());
    QVERIFY(m_manager->unlockDoc());
}

void tst_UndoCommands::viewWithOwnUndoLeavesTheStackAlone()
{
    focus(m_view.get());
    pushStep(m_stack.get(), &m_value, 3);
    m_view->ownUndoActive = true;
    QSignalSpy done(m_manager.data(), &OperationManager::operationDone);

    m_manager->undoAction()->trigger();
    QCOMPARE(m_view->ownUndos, 1);
    // The step stays where it was: the view took the undo over, and operationDone is not emitted
    // for it.
    QCOMPARE(m_stack->index(), 1);
    QCOMPARE(m_value, 3);
    QCOMPARE(done.count(), 0);

    // Redo has no such detour.
    m_stack->undo();
    m_manager->redo();
    QCOMPARE(m_view->ownUndos, 1);
    // The undo on the stack had set the value back to 0, so 3 shows that redo reached the stack
    // although the view still claims undo.
    QCOMPARE(m_value, 3);
}

void tst_UndoCommands::stackThatIsNotIdleIsLeftAlone_data()
{
    QTest::addColumn<int>("state");
    QTest::newRow("busy") << 0;
    QTest::newRow("replaying an undo") << 1;
    QTest::newRow("replaying a redo") << 2;
}

void tst_UndoCommands::stackThatIsNotIdleIsLeftAlone()
{
    QFETCH(int, state);
    focus(m_view.get());
    pushStep(m_stack.get(), &m_value, 3);
    pushStep(m_stack.get(), &m_value, 4);
    // Leaves the value at 3 with one step on either side. Both commands would have work to do if
    // the state of the stack did not hold them back.
    m_stack->undo();
    if (state == 0)
        m_stack->setBusy(true);
    else if (state == 1)
        m_stack->beginUndo();
    else
        m_stack->beginRedo();

    // Called directly rather than through the actions, so that the manager's own check is tested
    // whether or not the actions are enabled.
    m_manager->undo();
    m_manager->redo();
    QCOMPARE(m_stack->index(), 1);
    QCOMPARE(m_value, 3);
    QCOMPARE(m_stack->afterIndexChanges, 0);
}

void tst_UndoCommands::failingUndoLeavesTheStackIdle_data()
{
    QTest::addColumn<int>("failure");
    QTest::newRow("the program's error") << int(SetValueCommand::ProgramError);
    QTest::newRow("any other exception") << int(SetValueCommand::OtherError);
}

void tst_UndoCommands::failingUndoLeavesTheStackIdle()
{
    QFETCH(int, failure);
    focus(m_view.get());
    pushStep(m_stack.get(), &m_value, 3, SetValueCommand::Failure(failure));
    QSignalSpy done(m_manager.data(), &OperationManager::operationDone);

    bool thrown = false;
    // The program's error is caught first, so that the general handler cannot take it should it
    // also be a std::exception. The flag becomes true only when the type caught is the one the row
    // asked for.
    try {
        m_manager->undo();
    } catch (const Orvan::Util::Exception &) {
        thrown = failure == SetValueCommand::ProgramError;
    } catch (const std::exception &) {
        thrown = failure == SetValueCommand::OtherError;
    }
    QVERIFY(thrown);
    QVERIFY(!m_stack->busy());
    // The end of the operation is announced even though the undo failed, while afterIndexChange()
    // is left out.
    QCOMPARE(done.count(), 1);
    QCOMPARE(m_stack->afterIndexChanges, 0);

    // The stack still takes steps and macros afterwards.
    pushStep(m_stack.get(), &m_value, 7);
    // A stack still marked as busy would not show this: the new step is accepted and the action
    // follows it.
    QCOMPARE(m_manager->undoAction()->toolTip(), QStringLiteral("Undo set exam points to 7."));
}

void tst_UndoCommands::contextMenuEntries_data()
{
    QTest::addColumn<bool>("menuHasEntries");
    QTest::addColumn<bool>("canUndo");
    QTest::addColumn<bool>("canRedo");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QStringList>("expected");

    const QString undo = QStringLiteral("&Undo");
    const QString redo = QStringLiteral("&Redo");
    const QString sep = QStringLiteral("-");
    const QString other = QStringLiteral("Other");
    // In an empty menu a separator stands between undo and redo. In a filled one it stands before
    // them instead, setting them off from the entries already there. A command that is not
    // possible gets no entry, and a read-only view adds nothing at all.
    QTest::newRow("empty menu, both") << false << true << true << false << QStringList {undo, sep, redo};
    QTest::newRow("filled menu, both") << true << true << true << false << QStringList {other, sep, undo, redo};
    QTest::newRow("filled menu, undo only") << true << true << false << false << QStringList {other, sep, undo};
    QTest::newRow("empty menu, redo only") << false << false << true << false << QStringList {redo};
    QTest::newRow("filled menu, redo only") << true << false << true << false << QStringList {other, sep, redo};
    QTest::newRow("nothing to do") << true << false << false << false << QStringList {other};
    QTest::newRow("read-only view") << true << true << true << true << QStringList {other};
}

void tst_UndoCommands::contextMenuEntries()
{
    QFETCH(bool, menuHasEntries);
    QFETCH(bool, canUndo);
    QFETCH(bool, canRedo);
    QFETCH(bool, readOnly);
    QFETCH(QStringList, expected);

    focus(m_view.get());
    // Undo only takes one step; redo only takes one step that is undone; both take two steps with
    // the second undone, leaving index 1 of 2. With neither, the stack stays empty.
    if (canUndo || canRedo)
        pushStep(m_stack.get(), &m_value, 3);
    if (canUndo && canRedo)
        pushStep(m_stack.get(), &m_value, 4);
    if (canRedo)
        m_stack->undo();
    // Makes sure the stack really is in the state the row describes before the menu is judged.
    QCOMPARE(m_manager->undoAction()->isEnabled(), canUndo);
    QCOMPARE(m_manager->redoAction()->isEnabled(), canRedo);

    QMenu menu;
    if (menuHasEntries)
        menu.addAction(QStringLiteral("Other"));
    m_view->addToContextMenu(&menu, readOnly);
    QCOMPARE(entryTexts(menu), expected);

    // The entries run the commands.
    if (canUndo && !readOnly) {
        // Both rows that get here stand at index 1, so the triggered entry must bring it to 0.
        const int before = m_stack->index();
        for (QAction *action : menu.actions()) {
            if (action->text() == QLatin1String("&Undo"))
                action->trigger();
        }
        QCOMPARE(m_stack->index(), before - 1);
    }
}

void tst_UndoCommands::pieMenuEntries()
{
    focus(m_view.get());
    pushStep(m_stack.get(), &m_value, 3);

    RecordingPieMenu readOnlyMenu;
    m_view->addToPieMenu(&readOnlyMenu, true);
    QVERIFY(readOnlyMenu.targets.isEmpty());

    RecordingPieMenu undoOnly;
    m_view->addToPieMenu(&undoOnly, false);
    QCOMPARE(undoOnly.targets.size(), 1);
    // The entry is inserted with index -1, not with a position counted by the view.
    QCOMPARE(undoOnly.indices, QList<int>{-1});
    // Runs the entry as a pie menu would; the value goes from 3 back to 0.
    undoOnly.targets.first()();
    QCOMPARE(m_value, 0);

    // A new menu is needed because the entries are chosen when it is filled. Now there is nothing
    // to undo, and redo is the only entry.
    RecordingPieMenu redoOnly;
    m_view->addToPieMenu(&redoOnly, false);
    QCOMPARE(redoOnly.targets.size(), 1);
    redoOnly.targets.first()();
    QCOMPARE(m_value, 3);
}

void tst_UndoCommands::focusSwitchesTheWatchedStack()
{
    // Declared before its view, so the view, which holds a bare pointer to it, is destroyed first.
    TestStack otherStack;
    TestView otherView(m_container.get(), &otherStack);
    int otherValue = 0;
    pushStep(&otherStack, &otherValue, 9);

    focus(m_view.get());
    QCOMPARE(m_manager->currentStack(), m_stack.get());
    // This stack is empty while the other already has a step, so the state of the action tells
    // which of them is being read.
    QVERIFY(!m_manager->undoAction()->isEnabled());

    focus(&otherView);
    QCOMPARE(m_manager->currentView(), &otherView);
    QCOMPARE(m_manager->currentStack(), &otherStack);
    QCOMPARE(m_manager->undoAction()->toolTip(), QStringLiteral("Undo set exam points to 9."));
    // The stack left behind no longer moves the buttons.
    pushStep(m_stack.get(), &m_value, 1);
    // The 1 just pushed must not show up here.
    QCOMPARE(m_manager->undoAction()->toolTip(), QStringLiteral("Undo set exam points to 9."));

    // Losing focus without another view taking it drops view and stack and clears the help text,
    // just as before the first focus.
    m_manager->onObjectFocusDeactivated(&otherView);
    QVERIFY(!m_manager->currentView());
    QVERIFY(!m_manager->currentStack());
    QVERIFY(!m_manager->undoAction()->isEnabled());
    QVERIFY(m_manager->undoAction()->whatsThis().isEmpty());

    // Objects that are not undo views do not take the commands away.
    focus(m_view.get());
    QObject plain;
    focus(&plain);
    QCOMPARE(m_manager->currentView(), m_view.get());
}

void tst_UndoCommands::replacedStackIsReadAgain()
{
    focus(m_view.get());
    TestStack replacement;
    int value = 0;
    pushStep(&replacement, &value, 2);

    // Changing the pointer alone tells the manager nothing; it asks the view for its stack again
    // when the signal comes.
    m_view->stack = &replacement;
    emit m_window->operationStackReplaced();
    QCOMPARE(m_manager->currentStack(), &replacement);
    QVERIFY(m_manager->undoAction()->isEnabled());

    m_view->stack = m_stack.get();
    // The view may announce the swap as well as the window above; both signals have to be
    // connected.
    emit m_view->operationStackReplaced();
    QCOMPARE(m_manager->currentStack(), m_stack.get());
    QVERIFY(!m_manager->undoAction()->isEnabled());

    // A deleted stack reads as none.
    auto doomed = std::make_unique<TestStack>();
    m_view->stack = doomed.get();
    // Lets the manager watch the stack that is about to be deleted.
    emit m_view->operationStackReplaced();
    doomed.reset();
    // Until this line the view holds the address of a deleted stack, so it is cleared before
    // updateButtons() asks the view again.
    m_view->stack = nullptr;
    m_manager->updateButtons();
    QVERIFY(!m_manager->currentStack());
    // With no stack to work on, undo must simply return.
    m_manager->undo();
}

void tst_UndoCommands::viewsWithoutContainerReachNothing()
{
    // With a step on the stack, an empty menu below cannot be put down to an empty stack.
    pushStep(m_stack.get(), &m_value, 3);
    TestView orphan(nullptr, m_stack.get());
    {
        auto container = std::make_unique<QObject>();
        // The container is not the Qt parent of the view, so deleting it leaves the view alive
        // with nothing behind it.
        TestView late(container.get(), m_stack.get());
        container.reset();
        QMenu menu;
        late.addToContextMenu(&menu, false);
        RecordingPieMenu pie;
        late.addToPieMenu(&pie, false);
        QWidget widget;
        late.watchFocus(&late, &widget, true);
        QVERIFY(menu.actions().isEmpty());
        QVERIFY(pie.targets.isEmpty());
        // No child object on the widget shows that watchFocus() attached nothing to it when the
        // container was gone.
        QVERIFY(widget.children().isEmpty());
    }
    QMenu menu;
    orphan.addToContextMenu(&menu, false);
    QVERIFY(menu.actions().isEmpty());
}

// The classes with Q_OBJECT are defined in this source file, not in a header, so the code moc
// makes for them has to be included after their definitions.
TW_TEST_MAIN(tst_UndoCommands)
#include "tst_undocommands.moc"
