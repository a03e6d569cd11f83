#include "app/docwindow/DocWindow.h"
#include "app/docwindow/DocWindowManagerSingleton.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "framework/managers/Container.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/ribbon/ProgramWindowFixture.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/TestRegistry.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QMenu>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

namespace {

using Orvan::DocWindowMan::DocWindow;

// One command of a window that answers a key, and the widgets it answers in: none for the
// whole window.
struct KeyedCommand
{
    QAction *action = nullptr;
    QSet<QWidget *> scope;

    QString describe() const
    {
        const QString name = action->objectName().isEmpty() ? QStringLiteral("?") : action->objectName();
        return QStringLiteral("\"%1\" (%2)").arg(action->text(), name);
    }
    bool sharesScopeWith(const KeyedCommand &other) const
    {
        return scope.isEmpty() || other.scope.isEmpty() || scope.intersects(other.scope);
    }
};

// Every action a key can reach in the window: those of its widgets, and of the menus that its
// menus and buttons open, each once.
class WindowActionCollector
{
public:
    QList<QAction *> actions;

    void addWidget(QWidget *widget)
    {
        for (QAction *action : widget->actions())
            addAction(action);
    }
    void addAction(QAction *action)
    {
        if (!action || m_seen.contains(action))
            return;
        m_seen.insert(action);
        actions.append(action);
        if (QMenu *menu = action->menu()) {
            if (!m_seenMenus.contains(menu)) {
                m_seenMenus.insert(menu);
                addWidget(menu);
            }
        }
    }

private:
    QSet<QAction *> m_seen;
    QSet<QMenu *> m_seenMenus;
};

QList<QAction *> actionsOfWindow(DocWindow *window)
{
    WindowActionCollector collector;
    collector.addWidget(window);
    for (QWidget *widget : window->findChildren<QWidget *>())
        collector.addWidget(widget);
    return collector.actions;
}

// Whether a key can reach the command now, by the rule Qt applies: the command shows, and one
// of its widgets shows in the window, a menu counting as shown where what opens it is. Commands
// that take turns with a key (a bar's search while the bar shows, the command that opens it
// while it does not) never answer it together.
bool canAnswerKeys(const QAction *action, const QWidget *window, int depth = 0)
{
    if (!action->isVisible() || depth > 8)
        return false;
    for (QWidget *widget : action->associatedWidgets()) {
        if (auto *menu = qobject_cast<QMenu *>(widget)) {
            if (canAnswerKeys(menu->menuAction(), window, depth + 1))
                return true;
        } else if (widget == window || widget->isVisibleTo(window)) {
            return true;
        }
    }
    return false;
}

// The keys of the window's commands, each with the commands that answer it.
QHash<QString, QList<KeyedCommand>> keyedCommandsOf(DocWindow *window)
{
    QHash<QString, QList<KeyedCommand>> keys;
    for (QAction *action : actionsOfWindow(window)) {
        if (action->isSeparator() || !canAnswerKeys(action, window))
            continue;
        KeyedCommand command;
        command.action = action;
        if (action->shortcutContext() == Qt::WidgetShortcut
            || action->shortcutContext() == Qt::WidgetWithChildrenShortcut) {
            for (QWidget *widget : action->associatedWidgets())
                command.scope.insert(widget);
        }
        for (const QKeySequence &key : action->shortcuts()) {
            if (!key.isEmpty())
                keys[key.toString(QKeySequence::PortableText)].append(command);
        }
    }
    return keys;
}

} // namespace

class tst_WindowShortcuts : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void noKeyIsBoundToTwoCommands_data();
    void noKeyIsBoundToTwoCommands();
    void fontAndTemplateKeysEachRunTheirCommand_data();
    void fontAndTemplateKeysEachRunTheirCommand();

private:
    DocWindow *openWindow(int ideaType);

    TestSupport::ProgramWindowFixture *m_fixture = nullptr;
};

void tst_WindowShortcuts::init()
{
    m_fixture = new TestSupport::ProgramWindowFixture;
}

void tst_WindowShortcuts::cleanup()
{
    delete m_fixture;
    m_fixture = nullptr;
}

DocWindow *tst_WindowShortcuts::openWindow(int ideaType)
{
    return TestSupport::ProgramWindowFixture::openWindow(ideaType);
}

void tst_WindowShortcuts::noKeyIsBoundToTwoCommands_data()
{
    QTest::addColumn<bool>("ribbon");
    QTest::addColumn<int>("ideaType");
    namespace Types = Orvan::Document::IdeaNodeTypes;
    for (bool ribbon : {true, false}) {
        const char *kind = ribbon ? "ribbon" : "menu bar";
        QTest::addRow("%s, empty document", kind) << ribbon << -1;
        QTest::addRow("%s, text idea selected", kind) << ribbon << int(Types::Text);
        QTest::addRow("%s, table idea selected", kind) << ribbon << int(Types::Table);
    }
}

// Qt runs neither of two commands that share a key in one window: each key names one.
void tst_WindowShortcuts::noKeyIsBoundToTwoCommands()
{
    QFETCH(bool, ribbon);
    QFETCH(int, ideaType);
    TestSupport::DocWindowFixture::setShowRibbon(ribbon);
    DocWindow *window = openWindow(ideaType);
    QVERIFY(window);
    // The text pane brings its own editors and their keys.
    auto *split = qobject_cast<QAction *>(
        window->container()->registry()->objectByName(QStringLiteral("splitviewhormtdocwindowman")));
    QVERIFY(split);
    split->trigger();
    QCoreApplication::processEvents();

    const QHash<QString, QList<KeyedCommand>> keys = keyedCommandsOf(window);
    QVERIFY2(keys.contains(QStringLiteral("Ctrl+S")), "the walk reaches the window's commands");
    QStringList clashes;
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        const QList<KeyedCommand> &commands = it.value();
        for (int i = 0; i < commands.size(); ++i) {
            for (int j = i + 1; j < commands.size(); ++j) {
                if (commands.at(i).sharesScopeWith(commands.at(j)))
                    clashes << QStringLiteral("%1: %2 and %3")
                                   .arg(it.key(), commands.at(i).describe(), commands.at(j).describe());
            }
        }
    }
    clashes.sort();
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1Char('\n'))));
}

void tst_WindowShortcuts::fontAndTemplateKeysEachRunTheirCommand_data()
{
    QTest::addColumn<bool>("ribbon");
    QTest::newRow("ribbon") << true;
    QTest::newRow("menu bar") << false;
}

// The keys the two commands once shared now each reach their own command from the map.
void tst_WindowShortcuts::fontAndTemplateKeysEachRunTheirCommand()
{
    QFETCH(bool, ribbon);
    TestSupport::DocWindowFixture::setShowRibbon(ribbon);
    TestSupport::DialogAnswerer answerer(QDialogButtonBox::Cancel);
    answerer.setRepeat(true);
    DocWindow *window = openWindow(Orvan::Document::IdeaNodeTypes::Text);
    QVERIFY(window);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));

    Orvan::OrvanBase::UIWidgetRegistry *registry = window->container()->registry();
    auto *font = qobject_cast<QAction *>(registry->objectByName(QStringLiteral("textfontedit")));
    auto *fromTemplate = qobject_cast<QAction *>(registry->objectByName(QStringLiteral("filenewfromtemplatedocman")));
    QVERIFY(font && fromTemplate);
    QVERIFY(!font->shortcut().isEmpty() && !fromTemplate->shortcut().isEmpty());
    QVERIFY(font->shortcut() != fromTemplate->shortcut());

    for (QAction *command : {font, fromTemplate}) {
        QSignalSpy fontRuns(font, &QAction::triggered);
        QSignalSpy templateRuns(fromTemplate, &QAction::triggered);
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        const QKeySequence key = command->shortcut();
        QTest::keyClick(target, Qt::Key(key[0] & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(key[0] & Qt::KeyboardModifierMask));
        QCOMPARE(fontRuns.count(), command == font ? 1 : 0);
        QCOMPARE(templateRuns.count(), command == fromTemplate ? 1 : 0);
    }
}

TW_TEST_MAIN(tst_WindowShortcuts)
#include "tst_windowshortcuts.moc"
