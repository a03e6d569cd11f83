/*
 * Checks which watchers hear of a focus change, and in what order. Fixture builds a window of
 * nested widgets, and its focus() hands a widget straight to WidgetActivationSwitcherQueue, which
 * activates or deactivates the registered WidgetActivationSwitcher objects. Signal handlers and
 * ListeningManager objects write what they hear to one shared journal, which the tests compare
 * with the expected sequence. That journal, the queue and the manager factory table outlive a
 * single test, so cleanup() resets them. The last test replaces the direct calls with real focus
 * changes in a shown window.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <QTest>

#include "core/Singleton.h"
#include "framework/managers/ContainerSDIImpl.h"
#include "framework/managers/ManagedFocusView.h"
#include "framework/managers/Manager.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/ViewManager.h"
#include "framework/managers/WidgetActivationSwitcher.h"
#include "framework/managers/WidgetActivationSwitcherQueue.h"
#include "tests/support/TestRegistry.h"

using Orvan::OrvanApp::ContainerSDIImpl;
using Orvan::OrvanBase::Container;
using Orvan::OrvanBase::Manager;
using Orvan::OrvanBase::ManagerFactoryTable;
using Orvan::OrvanBase::ManagerKind;
using Orvan::UIUtil::WidgetActivationSwitcher;
using Orvan::UIUtil::WidgetActivationSwitcherQueue;

namespace {

// Entries are appended in the order of the calls, with "+" for activation and "-" for
// deactivation. Tests clear it between steps so that each comparison covers one focus change.
QStringList s_focusJournal;

// Writes a missing object as "null", so that an unexpected null shows up in a failed comparison
// instead of crashing the test.
QString nameOf(QObject *object)
{
    return object ? object->objectName() : QStringLiteral("null");
}

// A manager that notes what it hears: its focus slots and the view broadcasts.
class ListeningManager : public Manager
{
    Q_OBJECT
public:
    ListeningManager(const QString &name, QObject *container)
        : Manager(0, container)
        , m_name(name)
    {
    }
    void setup(int, QObject *) override {}
    void connectDocumentLocks() override {}
    void clearUI() override {}
    QString name() const override { return m_name; }
    void viewChanged(QObject *view) override { s_focusJournal << m_name + QStringLiteral(" changed ") + nameOf(view); }
    void viewRemoved(QObject *view) override { s_focusJournal << m_name + QStringLiteral(" removed ") + nameOf(view); }

public slots:
    void updateButtons() override {}
    void onObjectFocusActivated(QObject *object) override
    {
        // The base version still runs, so the entry is added to Manager's own handling and does
        // not replace it. Tests rely on this when they read focusedObject().
        Manager::onObjectFocusActivated(object);
        s_focusJournal << m_name + QStringLiteral(" +") + nameOf(object);
    }
    void onObjectFocusDeactivated(QObject *object) override
    {
        Manager::onObjectFocusDeactivated(object);
        s_focusJournal << m_name + QStringLiteral(" -") + nameOf(object);
    }

private:
    QString m_name;
};

// A view whose activation every manager of the window hears of.
class ManagedView : public QWidget, public Orvan::ViewMan::ManagedFocusView
{
    Q_OBJECT
public:
    ManagedView(const QString &name, QObject *container, QWidget *parent)
        : QWidget(parent)
        , ManagedFocusView(container)
    {
        setObjectName(name);
        // A plain QWidget has the policy NoFocus, and the queue passes over widgets that take no
        // focus.
        setFocusPolicy(Qt::StrongFocus);
        editor = new QLineEdit(this);
        editor->setObjectName(name + QStringLiteral("-editor"));
        // The view watches itself and is also the object reported, so focus in its inner editor is
        // announced under the view's name.
        watchFocus(this, this, true);
    }
    QLineEdit *editor;
};

// Counts the calls made to it. The handlers must be declared as slots, because the switcher is
// given their names as strings.
class Receiver : public QObject
{
    Q_OBJECT
public:
    int on = 0;
    int off = 0;
public slots:
    void switchedOn() { ++on; }
    void switchedOff() { ++off; }
};

// A window with two views (an editor inside each), tool controls and an unwatched field.
struct Fixture
{
    Fixture()
    {
        window.setObjectName(QStringLiteral("window"));
        mapView = make<QWidget>(QStringLiteral("map"), &window);
        mapEditor = make<QLineEdit>(QStringLiteral("mapEditor"), mapView);
        textView = make<QWidget>(QStringLiteral("text"), &window);
        textEditor = make<QLineEdit>(QStringLiteral("textEditor"), textView);
        toolButton = make<QToolButton>(QStringLiteral("tool"), mapView);
        // The panel lies inside the text view on purpose: if it were not ignored, focus in its
        // combo box would move activation from map to text.
        ribbonPanel = make<QWidget>(QStringLiteral("ribbon"), textView);
        ribbonCombo = make<QComboBox>(QStringLiteral("combo"), ribbonPanel);
        unwatched = make<QLineEdit>(QStringLiteral("unwatched"), &window);
        noFocus = make<QWidget>(QStringLiteral("noFocus"), mapView);
        // This has to follow make(), which has just raised the policy to StrongFocus.
        noFocus->setFocusPolicy(Qt::NoFocus);
        modal = make<QLineEdit>(QStringLiteral("modal"), mapView);
        // Setting the property on a child widget is enough for the modal case, so no dialog has to
        // be opened.
        modal->setWindowModality(Qt::WindowModal);
    }

    template<class W>
    W *make(const QString &name, QWidget *parent)
    {
        auto *widget = new W(parent);
        widget->setObjectName(name);
        // Only widgets without any focus policy are raised. A plain QWidget becomes focusable,
        // while line edits, tool buttons and combo boxes keep their own default.
        if (widget->focusPolicy() == Qt::NoFocus)
            widget->setFocusPolicy(Qt::StrongFocus);
        return widget;
    }

    // A switcher reporting the watched widget itself, noting its signals in the journal.
    WidgetActivationSwitcher *watch(QWidget *widget)
    {
        // The widget is also the switcher's payload, the object its signals carry. No receiver or
        // slot names are given, since the handlers below are connected directly.
        auto *switcher = new WidgetActivationSwitcher(widget, widget, nullptr, nullptr, nullptr, true, widget);
        // The signal also exists without an argument, so qOverload picks the form that carries the
        // object.
        QObject::connect(switcher, qOverload<QObject *>(&WidgetActivationSwitcher::activated),
                         [](QObject *o) { s_focusJournal << QStringLiteral("+") + nameOf(o); });
        QObject::connect(switcher, qOverload<QObject *>(&WidgetActivationSwitcher::deactivated),
                         [](QObject *o) { s_focusJournal << QStringLiteral("-") + nameOf(o); });
        return switcher;
    }

    // The widget losing focus is always passed as null, so the deactivations the tests expect have
    // to come from what the queue and its switchers already know.
    static void focus(QWidget *now) { WidgetActivationSwitcherQueue::instance()->handleFocusChanged(nullptr, now); }

    QWidget window;
    QWidget *mapView;
    QLineEdit *mapEditor;
    QWidget *textView;
    QLineEdit *textEditor;
    QToolButton *toolButton;
    QWidget *ribbonPanel;
    QComboBox *ribbonCombo;
    QLineEdit *unwatched;
    QWidget *noFocus;
    QLineEdit *modal;
};

} // namespace

class tst_FocusTracking : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function and after every data row, including failed
    // ones.
    void cleanup();
    void deactivationsComeFirst();
    void laterWatcherHearsLaterAndLeavesEarlier();
    void focusThatChangesNothing_data();
    void focusThatChangesNothing();
    void ignoredChildrenAreTakenOnce();
    void deadEntriesAreReused();
    void editorInAReusedEntryIsToldAfterItsFrame();
    void deadPayloadActivatesSilently();
    void slotsByName();
    void viewManagerAnnouncesManagedViews();
    void realFocusChanges();
};

void tst_FocusTracking::cleanup()
{
    s_focusJournal.clear();
    // Factories registered by one test would otherwise still be there when a later one creates its
    // managers.
    for (int kind = 0; kind < Orvan::OrvanBase::ManagerKindCount; ++kind)
        ManagerFactoryTable::unregisterKind(ManagerKind(kind));
    // The tests count on an empty queue at the start: deadEntriesAreReused compares the whole list
    // of switchers, which leftovers would lengthen.
    Orvan::Util::Singleton::destroyAll();
}

void tst_FocusTracking::deactivationsComeFirst()
{
    Fixture f;
    WidgetActivationSwitcher *map = f.watch(f.mapView);
    f.watch(f.textView);
    f.watch(f.mapEditor);

    f.focus(f.mapEditor);
    // Activation runs from the outer widget to the inner one: focus in the editor also activates
    // the view around it.
    QCOMPARE(s_focusJournal, (QStringList{QStringLiteral("+map"), QStringLiteral("+mapEditor")}));
    QVERIFY(map->isActive());

    s_focusJournal.clear();
    f.focus(f.textEditor);
    // The order is reversed on leaving, and both deactivations come before the new view is
    // activated. At no point do the two views count as active together.
    QCOMPARE(s_focusJournal, (QStringList{QStringLiteral("-mapEditor"), QStringLiteral("-map"), QStringLiteral("+text")}));

    // Back to the frame itself: the editor inside it stays inactive.
    s_focusJournal.clear();
    f.focus(f.mapView);
    QCOMPARE(s_focusJournal, (QStringList{QStringLiteral("-text"), QStringLiteral("+map")}));
}

void tst_FocusTracking::laterWatcherHearsLaterAndLeavesEarlier()
{
    Fixture f;
    // Two managers watch the same widget, so the order of the watchFocus() calls alone decides who
    // hears first.
    ListeningManager first(QStringLiteral("first"), nullptr);
    ListeningManager second(QStringLiteral("second"), nullptr);
    first.watchFocus(f.mapView, f.mapView, true);
    second.watchFocus(f.mapView, f.mapView, true);
    first.watchFocus(f.textView, f.textView, true);

    f.focus(f.mapEditor);
    QCOMPARE(s_focusJournal, (QStringList{QStringLiteral("first +map"), QStringLiteral("second +map")}));
    QCOMPARE(second.focusedObject(), f.mapView);

    s_focusJournal.clear();
    f.focus(f.textEditor);
    QCOMPARE(s_focusJournal,
             (QStringList{QStringLiteral("second -map"), QStringLiteral("first -map"), QStringLiteral("first +text")}));
    // The second manager never watched the text view, so it ends with no focused object, while the
    // first has moved on to the new view.
    QVERIFY(second.focusedObject() == nullptr);
    QCOMPARE(first.focusedObject(), f.textView);
}

void tst_FocusTracking::focusThatChangesNothing_data()
{
    // The value is an object name looked up in the fixture's window, and an empty one stands for a
    // null widget.
    QTest::addColumn<QString>("target");
    QTest::newRow("tool button") << "tool";
    QTest::newRow("ignored widget") << "combo";
    QTest::newRow("widget that takes no focus") << "noFocus";
    QTest::newRow("modal window") << "modal";
    QTest::newRow("unwatched widget") << "unwatched";
    QTest::newRow("no widget") << "";
}

void tst_FocusTracking::focusThatChangesNothing()
{
    QFETCH(QString, target);
    Fixture f;
    WidgetActivationSwitcher *map = f.watch(f.mapView);
    WidgetActivationSwitcher *text = f.watch(f.textView);
    WidgetActivationSwitcherQueue::instance()->addIgnoredWidget(f.ribbonPanel, true);
    // Makes map active first, so that a target which wrongly caused a change would show up as a
    // "-map" or "+text" entry.
    f.focus(f.mapEditor);
    s_focusJournal.clear();

    // findChild() searches the whole tree, which is how nested widgets such as the combo box in
    // the ribbon panel are reached.
    f.focus(target.isEmpty() ? nullptr : f.window.findChild<QWidget *>(target));
    QVERIFY(s_focusJournal.isEmpty());
    QVERIFY(map->isActive());
    QVERIFY(!text->isActive());
}

void tst_FocusTracking::ignoredChildrenAreTakenOnce()
{
    Fixture f;
    f.watch(f.mapView);
    f.watch(f.textView);
    WidgetActivationSwitcherQueue *queue = WidgetActivationSwitcherQueue::instance();
    queue->addIgnoredWidget(f.ribbonPanel, true);
    // Registering the panel again must leave it and its combo box ignored.
    queue->addIgnoredWidget(f.ribbonPanel, true);
    QVERIFY(queue->isIgnored(f.ribbonPanel));
    QVERIFY(queue->isIgnored(f.ribbonCombo));
    // Only exact matches are ignored, and only the children present at registration.
    auto *later = f.make<QLineEdit>(QStringLiteral("later"), f.ribbonPanel);
    QVERIFY(!queue->isIgnored(later));

    f.focus(f.mapEditor);
    s_focusJournal.clear();
    // The new field is not on the ignored list although its parent is, so it counts as focus
    // inside the text view and activation moves there.
    f.focus(later);
    QCOMPARE(s_focusJournal, (QStringList{QStringLiteral("-map"), QStringLiteral("+text")}));
}

void tst_FocusTracking::deadEntriesAreReused()
{
    Fixture f;
    WidgetActivationSwitcher *a = f.watch(f.mapView);
    WidgetActivationSwitcher *b = f.watch(f.textView);
    WidgetActivationSwitcher *c = f.watch(f.mapEditor);
    delete b;
    WidgetActivationSwitcher *d = f.watch(f.textEditor);
    // The second entry became free when b was deleted, and d fills it instead of being appended.
    // The list stays at three, and a and c keep their places.
    const QVector<WidgetActivationSwitcher *> expected{a, d, c};
    QCOMPARE(WidgetActivationSwitcherQueue::instance()->switchers(), expected);

    // A switcher dies with the widget it watches.
    delete f.mapEditor;
    // The entry remains in the list as null, so the positions of the other switchers do not shift.
    QCOMPARE(WidgetActivationSwitcherQueue::instance()->switchers().at(2), nullptr);
}

void tst_FocusTracking::editorInAReusedEntryIsToldAfterItsFrame()
{
    Fixture f;
    ListeningManager manager(QStringLiteral("edit"), nullptr);
    // An early watcher dies after the frame registered: the editor made later takes its entry,
    // ahead of the frame.
    auto *gone = new QLineEdit(&f.window);
    // Takes the first entry, ahead of the frame. Once its widget is deleted, the editor's switcher
    // moves in, and the list order becomes editor, frame.
    manager.watchFocus(gone, gone, true);
    manager.watchFocus(f.textView, f.textView, true);
    delete gone;
    manager.watchFocus(f.textEditor, f.textEditor, true);

    f.focus(f.textEditor);
    // Going through the list in order would tell the editor first. The expected order follows the
    // nesting of the widgets instead, so the frame comes first.
    QCOMPARE(s_focusJournal, (QStringList{QStringLiteral("edit +text"), QStringLiteral("edit +textEditor")}));
    // The manager keeps the last object it was told about, so the innermost widget has to be
    // announced last.
    QCOMPARE(manager.focusedObject(), f.textEditor);

    // Leaving, the editor goes before its frame.
    s_focusJournal.clear();
    // This watcher is added while another view is active. Without it the next focus would go to an
    // unwatched widget and nothing would be deactivated.
    manager.watchFocus(f.mapView, f.mapView, true);
    f.focus(f.mapEditor);
    QCOMPARE(s_focusJournal, (QStringList{QStringLiteral("edit -textEditor"), QStringLiteral("edit -text"),
                                          QStringLiteral("edit +map")}));
}

void tst_FocusTracking::deadPayloadActivatesSilently()
{
    Fixture f;
    auto *payload = new QObject;
    // The payload is a separate object here, so it can be deleted while the switcher and the
    // watched widget live on.
    auto *switcher = new WidgetActivationSwitcher(f.mapView, f.mapView, nullptr, nullptr, nullptr, true, payload);
    int emitted = 0;
    // Both forms of the signal feed one counter, so a zero at the end proves that neither was
    // emitted.
    connect(switcher, qOverload<QObject *>(&WidgetActivationSwitcher::activated), this, [&emitted] { ++emitted; });
    connect(switcher, qOverload<>(&WidgetActivationSwitcher::activated), this, [&emitted] { ++emitted; });
    delete payload;

    f.focus(f.mapEditor);
    // The state still follows the focus; it is just the announcement that is dropped once there is
    // no payload to report.
    QVERIFY(switcher->isActive());
    QCOMPARE(emitted, 0);
}

void tst_FocusTracking::slotsByName()
{
    Fixture f;
    Receiver receiver;
    // Both plain signatures and the coded form SLOT() leaves are accepted.
    new WidgetActivationSwitcher(f.mapView, f.mapView, &receiver, "switchedOn()", "1switchedOff()", true, nullptr,
                                 "mapSwitcher");
    QVERIFY(f.mapView->findChild<WidgetActivationSwitcher *>(QStringLiteral("mapSwitcher")));
    // A second watched view is needed for the "off" call, since moving to an unwatched widget
    // leaves the active one as it is.
    f.watch(f.textView);

    f.focus(f.mapEditor);
    f.focus(f.textEditor);
    QCOMPARE(receiver.on, 1);
    QCOMPARE(receiver.off, 1);
}

void tst_FocusTracking::viewManagerAnnouncesManagedViews()
{
    // Factories must be registered before createManagers() runs, as that is when the container's
    // managers are made.
    ManagerFactoryTable::registerKind(ManagerKind::Documents, [](Container *c) {
        return new ListeningManager(QStringLiteral("documents"), c);
    });
    ManagerFactoryTable::registerKind(ManagerKind::Ribbon, [](Container *c) {
        return new ListeningManager(QStringLiteral("ribbon"), c);
    });
    auto *container = new ContainerSDIImpl(nullptr);
    container->createManagers();
    Fixture f;
    // These views register themselves with the container from their constructor, so no
    // watchFocus() call is needed here.
    auto *first = new ManagedView(QStringLiteral("first"), container, &f.window);
    auto *second = new ManagedView(QStringLiteral("second"), container, &f.window);
    // A view outside managed focus: the view manager follows it but tells nobody.
    container->viewManager()->watchFocus(f.mapView, f.mapView, true);

    f.focus(first->editor);
    QCOMPARE(s_focusJournal, (QStringList{QStringLiteral("documents changed first"), QStringLiteral("ribbon changed first")}));

    s_focusJournal.clear();
    f.focus(second->editor);
    // All managers hear that the old view is gone before any of them hears of the new one.
    QCOMPARE(s_focusJournal, (QStringList{QStringLiteral("documents removed first"), QStringLiteral("ribbon removed first"),
                                     QStringLiteral("documents changed second"),
                                     QStringLiteral("ribbon changed second")}));
    QCOMPARE(container->viewManager()->focusedObject(), second);

    s_focusJournal.clear();
    f.focus(f.mapEditor);
    // The map view is a plain widget, so it gets no "changed" entry, but leaving the managed view
    // is still announced.
    QCOMPARE(s_focusJournal, (QStringList{QStringLiteral("documents removed second"),
                                     QStringLiteral("ribbon removed second")}));
    QCOMPARE(container->viewManager()->focusedObject(), f.mapView);

    // Once the container is gone, views can still ask to be watched: nothing happens.
    delete container;
    // This view is on the stack although it has a parent. Being declared after the fixture, it is
    // destroyed first and leaves the window's child list, so the window does not delete it.
    ManagedView late(QStringLiteral("late"), nullptr, &f.window);
    QVERIFY(!late.managedFocusContainer());
}

void tst_FocusTracking::realFocusChanges()
{
    Fixture f;
    f.watch(f.mapView);
    f.watch(f.textView);
    f.window.show();
    QApplication::setActiveWindow(&f.window);
    // Keyboard focus goes to widgets of the active window, so setFocus() would have no effect on
    // the journal before this point.
    QVERIFY(QTest::qWaitForWindowActive(&f.window));

    f.mapEditor->setFocus();
    // Retries while events are processed, because the journal is now filled by the application's
    // own focus changes.
    QTRY_COMPARE(s_focusJournal, QStringList{QStringLiteral("+map")});
    f.toolButton->setFocus();
    f.textEditor->setFocus();
    // The journal was not cleared, so this is the full history. The tool button, focused in
    // between, left no entry.
    QTRY_COMPARE(s_focusJournal, (QStringList{QStringLiteral("+map"), QStringLiteral("-map"), QStringLiteral("+text")}));
}

// The included moc output must stay in this source file, because three of its classes are in an
// unnamed namespace and cannot be reached from elsewhere.
TW_TEST_MAIN(tst_FocusTracking)
#include "tst_focustracking.moc"
