/*
 * Checks which command a key runs when the floating window of a text idea has the keyboard and its
 * document window may have a command on the same key. Each row opens a document window with a
 * ribbon or a menu bar, opens a text idea in it and puts the focus in the text. It then gathers
 * the actions of both windows that carry the key, watches each with a signal spy and presses the
 * key once. The expected action has to run exactly once and the others not at all. The managers
 * are registered before each row and unregistered after it.
 */
#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "app/startup/MainStartup.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "editors/ideawindow/IdeaTextEditMainWidget.h"
#include "editors/windows/DocUISubWindowWidget.h"
#include "framework/app/AppEnv.h"
#include "framework/icons/IconDatabases.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/app/IdeaWindowOpener.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/TestRegistry.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

using Orvan::DocUI::IdeaTextEditMainWidget;
using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

// The text idea's own window floats over its document window, whose keys reach it too.
class tst_IdeaTextWindowKeys : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void keysReachTheWindowThatHasTheKeyboard_data();
    void keysReachTheWindowThatHasTheKeyboard();

private:
    // Returns null when the window cannot be opened, so the caller has to check before using
    // m_docWindow.
    IdeaTextEditMainWidget *openTextWindow(bool ribbon);

    std::unique_ptr<TestSupport::DocWindowFixture> m_fixture;
    // Not owned. It is filled in when openTextWindow() opens the idea, and cleared once the
    // fixture is gone.
    DocWindow *m_docWindow = nullptr;
};

void tst_IdeaTextWindowKeys::init()
{
    m_fixture = std::make_unique<TestSupport::DocWindowFixture>();
    Orvan::OrvanApp::MainStartup::registerManagers();
    Orvan::IconDB::IconDatabases::createAll(Orvan::OrvanBase::AppEnv::instance()->iconSize());
    Orvan::DocMan::DocumentManagerSingleton::instance()->setDocumentSuffix(QStringLiteral("twvd"));
    Orvan::DocMan::DocumentManagerSingleton::instance()->setTemplateSuffix(QStringLiteral("twvt"));
}

// The fixture goes first, while the managers are still registered. Unregistering every kind
// afterwards lets the next row's init() register them afresh.
void tst_IdeaTextWindowKeys::cleanup()
{
    m_fixture.reset();
    m_docWindow = nullptr;
    for (Orvan::OrvanBase::ManagerKind kind : Orvan::OrvanBase::ManagerFactoryTable::creationOrder())
        Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(kind);
}

// A document window showing only its map, and the window of a text idea opened from the map,
// active with the keyboard in its text.
IdeaTextEditMainWidget *tst_IdeaTextWindowKeys::openTextWindow(bool ribbon)
{
    QWidget *floating = TestSupport::openIdeaWindow(ribbon, Kinds::Text, QStringLiteral("Harvest"), {}, m_docWindow);
    auto *window = floating ? floating->findChild<IdeaTextEditMainWidget *>() : nullptr;
    if (!window)
        return nullptr;
    // A widget with a focus proxy passes the keyboard on, so the click has to go to the proxy, the
    // widget that really takes the keys.
    QWidget *text = window->focusProxy() ? window->focusProxy() : window;
    text->setFocus();
    QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    return window;
}

void tst_IdeaTextWindowKeys::keysReachTheWindowThatHasTheKeyboard_data()
{
    QTest::addColumn<bool>("ribbon");
    QTest::addColumn<QKeySequence>("key");
    // The document's command a key runs, or empty where the text window's own runs.
    QTest::addColumn<QString>("documentCommand");
    // Each row fills just one of the two command columns. A document command is given by its
    // object name, a text command by its menu text with the ampersand.
    QTest::addColumn<QString>("textCommand");
    // Four keys for each kind of window make eight rows.
    for (bool ribbon : {false, true}) {
        const char *kind = ribbon ? "ribbon" : "menu bar";
        QTest::addRow("%s: Ctrl+O opens into the text", kind)
            << ribbon << QKeySequence("Ctrl+O") << QString() << QStringLiteral("&Open...");
        QTest::addRow("%s: Ctrl+B makes the text bold", kind)
            << ribbon << QKeySequence("Ctrl+B") << QString() << QStringLiteral("&Bold");
        QTest::addRow("%s: Ctrl+P prints the document", kind)
            << ribbon << QKeySequence("Ctrl+P") << QStringLiteral("print") << QString();
        QTest::addRow("%s: Ctrl+S saves the document", kind)
            << ribbon << QKeySequence("Ctrl+S") << QStringLiteral("filesavedocman") << QString();
    }
}

void tst_IdeaTextWindowKeys::keysReachTheWindowThatHasTheKeyboard()
{
    QFETCH(bool, ribbon);
    QFETCH(QKeySequence, key);
    QFETCH(QString, documentCommand);
    QFETCH(QString, textCommand);
    // A command may bring up a dialog, which would hold up the test; every one that appears is
    // answered with Cancel.
    TestSupport::DialogAnswerer answerer(QDialogButtonBox::Cancel);
    answerer.setRepeat(true);
    IdeaTextEditMainWidget *window = openTextWindow(ribbon);
    QVERIFY(window);
    // Every command of either window that the key could run; only the expected one runs.
    QList<QAction *> keyed;
    // findChildren() returns only descendants, so the two windows are put in the list themselves.
    QList<QWidget *> widgets{m_docWindow, window->window()};
    widgets += m_docWindow->findChildren<QWidget *>() + window->window()->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        for (QAction *action : widget->actions()) {
            // One action can sit on several widgets, and a widget can be listed twice when one
            // window is a child of the other. Without this check an action would be watched more
            // than once.
            if (action->shortcuts().contains(key) && !keyed.contains(action))
                keyed << action;
        }
    }
    QAction *expected = nullptr;
    if (!documentCommand.isEmpty()) {
        // The registry is asked first; the keyed actions are searched by object name only when it
        // has no such command.
        expected = qobject_cast<QAction *>(m_docWindow->container()->registry()->objectByName(documentCommand));
        for (QAction *action : keyed) {
            if (!expected && action->objectName() == documentCommand)
                expected = action;
        }
        // Without a printer Print stands greyed; the key must still reach it and nothing else.
        if (expected)
            expected->setEnabled(true);
    }
    for (QAction *action : window->actions()) {
        if (!textCommand.isEmpty() && action->text() == textCommand)
            expected = action;
    }
    QVERIFY(expected);
    // This also guards the index used below: indexOf() would give -1 for an action that is not in
    // the list.
    QVERIFY(keyed.contains(expected));
    // Runs parallel to keyed, so the spy at index i watches the action at index i. The spies are
    // held by pointer because a QSignalSpy cannot be copied.
    std::vector<std::unique_ptr<QSignalSpy>> runs;
    for (QAction *action : keyed)
        runs.push_back(std::make_unique<QSignalSpy>(action, &QAction::triggered));
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus && window->isAncestorOf(focus));
    // key[0] holds the key and its modifiers in one value. The masks split Ctrl+O into Key_O and
    // ControlModifier, the two parts keyClick() takes.
    QTest::keyClick(focus, Qt::Key(key[0] & ~Qt::KeyboardModifierMask),
                    Qt::KeyboardModifiers(key[0] & Qt::KeyboardModifierMask));
    QTRY_COMPARE(runs.at(keyed.indexOf(expected))->count(), 1);
    // Looks at the others after the expected command has run; a failure names the action that ran
    // as well.
    for (int i = 0; i < keyed.size(); ++i)
        QVERIFY2(keyed.at(i) == expected || runs.at(i)->isEmpty(), qPrintable(keyed.at(i)->text()));
}

TW_TEST_MAIN(tst_IdeaTextWindowKeys)
#include "tst_ideatextwindowkeys.moc"
