/*
 * Runs the commands a person can reach from a document window's ribbon or menu bar, for an empty
 * document and for one holding a selected idea of each of nine types, and fails when running one
 * logs a warning or critical message. Each round builds a new CommandCollector, and a walk
 * function feeds it until the visitor stops at the first enabled command whose id is not yet done.
 * That command is run, windows it left open are closed, and the next round starts from the top,
 * until a walk finds nothing new. The message list and the previous handler are file-wide state,
 * valid for a test only while its WalkMessageGuard lives. A second test checks that visible pages,
 * groups and menus are not empty.
 */
#include "app/docwindow/DocWindow.h"
#include "app/docwindow/DocWindowManagerSingleton.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "framework/managers/Container.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonGallery.h"
#include "platform/ribbon/RibbonGroup.h"
#include "platform/ribbon/RibbonPage.h"
#include "platform/ribbon/RibbonQuickAccessBar.h"
#include "platform/ribbon/RibbonSystemMenu.h"
#include "ribbon/menus/PopupMenuManager.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/ribbon/ProgramWindowFixture.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/TestRegistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <QWidgetAction>

#include <functional>
#include <optional>
#include <utility>

namespace {

using Orvan::DocWindowMan::DocWindow;

// One thing a person can trigger: an action, or an entry of a combo box or gallery.
struct WalkedCommand
{
    // Identifies the command across walks and across windows, where pointers would not last; built
    // from the place, the object name and the text or entry index.
    QString id;
    QPointer<QAction> action;
    QPointer<QComboBox> combo;
    QPointer<Orvan::RibbonKit::RibbonGallery> gallery;
    // Index within the combo box or gallery; stays -1 for an action.
    int entry = -1;

    // The weak pointers turn null when their object is destroyed, so this is false once the
    // command's owner is gone.
    bool isLive() const { return action || combo || gallery; }
    bool isEnabled() const
    {
        // A hidden action counts as disabled, since nobody could pick it.
        if (action)
            return action->isEnabled() && action->isVisible();
        if (combo)
            return combo->isEnabled();
        return gallery && gallery->isEnabled();
    }
};

// Walks every command reachable from a window's ribbon or menu bar, each once, in a fixed
// order, and hands each to a visitor, which may end the walk.
class CommandCollector
{
public:
    // True ends the walk.
    using Visitor = std::function<bool(const WalkedCommand &)>;

    explicit CommandCollector(Visitor visit) : m_visit(std::move(visit)) {}

    // The walk functions ask this to leave their loops early once the visitor has chosen a
    // command.
    bool stopped() const { return m_stopped; }

    // Offers the action, then whatever its menu holds. An action that sits in several places is
    // offered once, under the place met first. Null is accepted, because a tool button need not
    // have a default action.
    void addAction(const QString &where, QAction *action)
    {
        if (m_stopped || !action || action->isSeparator() || m_seen.contains(action))
            return;
        m_seen.insert(action);
        // A widget action only hosts a widget, so it is not offered itself, but a menu on it is
        // still followed below.
        if (!qobject_cast<QWidgetAction *>(action)) {
            WalkedCommand command;
            command.id = where + QLatin1Char('/') + action->objectName() + QLatin1Char('|') + action->text();
            command.action = action;
            offer(command);
        }
        if (QMenu *menu = action->menu())
            addMenu(where, menu);
    }
    // Recurses through submenus by way of addAction(). Remembering the menus keeps a shared one
    // from being walked twice and one that leads back to itself from recursing forever.
    void addMenu(const QString &where, QMenu *menu)
    {
        if (m_stopped || !menu || m_seenMenus.contains(menu))
            return;
        m_seenMenus.insert(menu);
        for (QAction *action : menu->actions())
            addAction(where + QLatin1Char('>') + menu->title(), action);
        if (auto *system = qobject_cast<Orvan::RibbonKit::RibbonSystemMenu *>(menu)) {
            for (QAction *button : system->popupBarActions())
                addAction(where + QStringLiteral(">buttons"), button);
        }
    }
    // Covers all descendants of the root, not just direct children: tool buttons first, then combo
    // boxes, then galleries. The order must stay fixed, as each round relies on meeting commands
    // in the same sequence.
    void addWidgets(const QString &where, QWidget *root)
    {
        if (m_stopped)
            return;
        for (QToolButton *button : root->findChildren<QToolButton *>()) {
            // A button may have an action, a menu, both or neither; the two calls turn nulls away
            // themselves.
            addAction(where, button->defaultAction());
            addMenu(where, button->menu());
        }
        if (m_stopped)
            return;
        for (QComboBox *combo : root->findChildren<QComboBox *>()) {
            for (int i = 0; i < combo->count() && !m_stopped; ++i) {
                WalkedCommand command;
                // For example, entry 2 of a combo box named "size" under "Home/Font" gets the id
                // "Home/Font/combo:size2".
                command.id = where + QStringLiteral("/combo:") + combo->objectName() + QString::number(i);
                command.combo = combo;
                command.entry = i;
                offer(command);
            }
        }
        if (m_stopped)
            return;
        for (auto *gallery : root->findChildren<Orvan::RibbonKit::RibbonGallery *>()) {
            // A gallery without a group has no items to offer.
            const int count = gallery->galleryGroup() ? gallery->galleryGroup()->itemCount() : 0;
            for (int i = 0; i < count && !m_stopped; ++i) {
                WalkedCommand command;
                command.id = where + QStringLiteral("/gallery:") + gallery->objectName() + QString::number(i);
                command.gallery = gallery;
                command.entry = i;
                offer(command);
            }
        }
    }

private:
    // Once the visitor has returned true it is not called again, so the command it kept cannot be
    // overwritten by a later one.
    void offer(const WalkedCommand &command)
    {
        if (!m_stopped)
            m_stopped = m_visit(command);
    }

    Visitor m_visit;
    bool m_stopped = false;
    QSet<QAction *> m_seen;
    QSet<QMenu *> m_seenMenus;
};

// Goes from the system menu to the quick access bar, the pages and last the bar itself. Calls made
// after the collector has stopped do nothing, so only the inner loop and the last step test for
// it.
void walkRibbonCommands(DocWindow *window, CommandCollector &collector)
{
    Orvan::RibbonKit::RibbonBar *bar = window->ribbonBar();
    if (QAction *system = bar->systemButtonAction())
        collector.addMenu(QStringLiteral("File"), system->menu());
    collector.addWidgets(QStringLiteral("quick access"), bar->quickAccessBar());
    for (Orvan::RibbonKit::RibbonPage *page : bar->pages()) {
        for (int i = 0; i < page->groupCount() && !collector.stopped(); ++i) {
            Orvan::RibbonKit::RibbonGroup *group = page->group(i);
            collector.addWidgets(page->title() + QLatin1Char('/') + group->title(), group);
        }
    }
    // The bar's own buttons (the minimise command) last, so the pages stay up for the rest.
    if (!collector.stopped())
        collector.addWidgets(QStringLiteral("bar"), bar);
}

// Only the contents of the top-level menus are offered. The place starts with the entry's text and
// addMenu() appends the title, so an action "zoomIn" with text "Zoom In" in "&View" becomes
// "&View>&View/zoomIn|Zoom In".
void walkMenuCommands(DocWindow *window, CommandCollector &collector)
{
    if (QMenuBar *bar = window->container()->popupMenuManager()->menuBar()) {
        for (QAction *action : bar->actions())
            collector.addMenu(action->text(), action->menu());
    }
}

void runWalkedCommand(const WalkedCommand &command)
{
    if (command.action) {
        command.action->trigger();
    } else if (command.combo) {
        // Setting the index in code does not emit activated(), which Qt keeps for a person's
        // choice, so it is emitted by hand. The index goes first so that slots reading the current
        // entry see the new one.
        command.combo->setCurrentIndex(command.entry);
        emit command.combo->activated(command.entry);
    } else if (command.gallery && command.gallery->galleryGroup()) {
        // The same order as for a combo box: select the entry, then report the press with its
        // item.
        command.gallery->setCurrentIndex(command.entry);
        emit command.gallery->itemPressed(command.gallery->galleryGroup()->item(command.entry));
    }
}

// Warnings and worse that the commands print; a command that works prints none.
QStringList *walkMessages()
{
    // Static because the message handler is a plain function and has no object to keep the list
    // in.
    static QStringList messages;
    return &messages;
}

// The handler that was in place before the guard; null while no guard lives.
QtMessageHandler previousWalkHandler = nullptr;

void walkMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // What the headless platform cannot do (raise, grab the keyboard) is no fault of a command.
    const bool platformLimit = text.startsWith(QLatin1String("This plugin does not support"));
    if ((type == QtWarningMsg || type == QtCriticalMsg) && !platformLimit)
        walkMessages()->append(text);
    // Everything is passed on, ignored messages too, so the test log stays complete.
    if (previousWalkHandler)
        previousWalkHandler(type, context, text);
}

// Listens for the walk's messages while it lives.
struct WalkMessageGuard
{
    WalkMessageGuard()
    {
        // Drops what an earlier data row left behind.
        walkMessages()->clear();
        previousWalkHandler = qInstallMessageHandler(walkMessageHandler);
    }
    ~WalkMessageGuard()
    {
        // The old handler goes back in before the pointer is cleared; the other way round, a
        // message in between would not be passed on.
        qInstallMessageHandler(previousWalkHandler);
        previousWalkHandler = nullptr;
    }
    // A copy's destructor would run a second time with the pointer already null and so replace the
    // restored handler with Qt's default.
    WalkMessageGuard(const WalkMessageGuard &) = delete;
    WalkMessageGuard &operator=(const WalkMessageGuard &) = delete;
};

} // namespace

// Qt Test calls init() and cleanup() around each data row, so every row starts with a fixture of
// its own.
class tst_CommandWalk : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyCommandActsOrIsDisabled_data();
    void everyCommandActsOrIsDisabled();
    void everyShownPageGroupAndMenuHoldsACommand();

private:
    DocWindow *openPreparedWindow(int ideaType);
    void closeStrayWindows(const QSet<QWidget *> &before, DocWindow *window);

    TestSupport::ProgramWindowFixture *m_fixture = nullptr;
};

void tst_CommandWalk::init()
{
    m_fixture = new TestSupport::ProgramWindowFixture;
}

void tst_CommandWalk::cleanup()
{
    // The fixture's destructor closes the remaining windows and unregisters the managers, which
    // the next init() registers again.
    delete m_fixture;
    m_fixture = nullptr;
}

// Two window styles times ten documents give twenty rows, such as "ribbon, empty document". The
// type -1 stands for a document without an idea.
void tst_CommandWalk::everyCommandActsOrIsDisabled_data()
{
    QTest::addColumn<bool>("ribbon");
    QTest::addColumn<int>("ideaType");
    namespace Types = Orvan::Document::IdeaNodeTypes;
    const struct
    {
        const char *name;
        int type;
    } documents[] = {{"empty document", -1},  {"text idea", Types::Text}, {"hyperlink idea", Types::Hyperlink},
                     {"contents idea", Types::TOC}, {"reference list idea", Types::Bib},
                     {"reference idea", Types::BibRef}, {"table idea", Types::Table},
                     {"list of tables idea", Types::LOT}, {"image idea", Types::Image},
                     {"list of images idea", Types::LOI}};
    for (bool ribbon : {true, false}) {
        for (const auto &document : documents) {
            QTest::addRow("%s, %s", ribbon ? "ribbon" : "menu bar", document.name) << ribbon << document.type;
        }
    }
}

DocWindow *tst_CommandWalk::openPreparedWindow(int ideaType)
{
    return TestSupport::ProgramWindowFixture::openWindow(ideaType);
}

// Closes visible top-level windows that were not there before the command ran. When the command
// destroyed its own window, the argument is null and every new window counts as stray.
void tst_CommandWalk::closeStrayWindows(const QSet<QWidget *> &before, DocWindow *window)
{
    // Closing one window can take others with it: hold them weakly.
    QList<QPointer<QWidget>> stray;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (!before.contains(widget) && widget != window)
            stray.append(widget);
    }
    for (const QPointer<QWidget> &widget : qAsConst(stray)) {
        if (!widget || !widget->isVisible())
            continue;
        // The kind decides the way out: a document window is forced shut, a dialog is rejected as
        // if cancelled, and anything else is simply closed.
        if (auto *other = qobject_cast<DocWindow *>(widget))
            other->forceClose();
        else if (auto *dialog = qobject_cast<QDialog *>(widget))
            dialog->reject();
        else
            widget->close();
    }
    TestSupport::flushDeletions();
}

// Starts over after each command, because running one may change or destroy what the walk had
// found. With A disabled and B and C enabled, round one marks A and runs B, round two runs C, and
// round three finds nothing and ends: two triggered, one skipped, three done.
void tst_CommandWalk::everyCommandActsOrIsDisabled()
{
    QFETCH(bool, ribbon);
    QFETCH(int, ideaType);
    TestSupport::DocWindowFixture::setShowRibbon(ribbon);
    // Has to be armed before the first command, since a trigger that opens a modal dialog does not
    // return until the dialog is closed.
    TestSupport::DialogAnswerer answerer(QDialogButtonBox::Cancel);
    answerer.setRepeat(true);

    QPointer<DocWindow> window = openPreparedWindow(ideaType);
    // Lives outside the loop and holds ids, so progress carries over to a replacement window.
    QSet<QString> done;
    int triggered = 0;
    int skipped = 0;
    const WalkMessageGuard messages;
    for (;;) {
        if (!window) {
            // A command closed the window (Close, Quit): go on in a new one.
            window = openPreparedWindow(ideaType);
        }
        // The first command not yet done, in the order of the walk. A disabled one is only
        // marked done, which changes nothing on the window: the walk goes on from there.
        std::optional<WalkedCommand> next;
        CommandCollector collector([&](const WalkedCommand &command) {
            if (done.contains(command.id))
                return false;
            // Marked before it is run or skipped, so each round either adds an id or ends the
            // loop. A command met disabled stays skipped even if a later one enables it.
            done.insert(command.id);
            if (!command.isLive() || !command.isEnabled()) {
                ++skipped;
                return false;
            }
            next = command;
            return true;
        });
        if (ribbon)
            walkRibbonCommands(window, collector);
        else
            walkMenuCommands(window, collector);
        if (!next)
            break;
        // The snapshot is taken just before the run, so windows opened by earlier steps are not
        // taken for this command's.
        QSet<QWidget *> before;
        for (QWidget *widget : QApplication::topLevelWidgets())
            before.insert(widget);
        // Counted after any reopening of the window, so messages from that are not blamed on the
        // command.
        const int messagesBefore = walkMessages()->size();
        runWalkedCommand(*next);
        ++triggered;
        // Lets queued work run now, so the windows and messages it produces are still put down to
        // this command.
        QCoreApplication::processEvents();
        closeStrayWindows(before, window);
        QVERIFY2(walkMessages()->size() == messagesBefore,
                 qPrintable(next->id + QStringLiteral(": ") + walkMessages()->mid(messagesBefore).join(QLatin1Char('\n'))));
    }
    // Without this, a walk that reached no enabled command would pass.
    QVERIFY(triggered > 0);
    QVERIFY(done.size() == triggered + skipped);
}

// What a person sees of the ribbon and the menu bar holds commands: a page, group or menu
// whose commands are still to come stays out of sight.
void tst_CommandWalk::everyShownPageGroupAndMenuHoldsACommand()
{
    // Set before the window is opened, as is the opposite setting for the second window below.
    TestSupport::DocWindowFixture::setShowRibbon(true);
    DocWindow *window = openPreparedWindow(Orvan::Document::IdeaNodeTypes::Text);
    QStringList shownPages;
    for (Orvan::RibbonKit::RibbonPage *page : window->ribbonBar()->pages()) {
        if (page->isContextual() || !page->isPageVisible())
            continue;
        shownPages << page->title();
        int shownGroups = 0;
        for (int i = 0; i < page->groupCount(); ++i) {
            Orvan::RibbonKit::RibbonGroup *group = page->group(i);
            // isHidden() is true only for a group hidden explicitly; isVisible() would also be
            // false for groups whose page is not in front.
            if (group->isHidden())
                continue;
            ++shownGroups;
            QVERIFY2(group->controlCount() > 0, qPrintable(page->title() + QLatin1Char('/') + group->title()));
        }
        // Catches a visible page whose groups are all hidden, which the check inside the loop
        // cannot see.
        QVERIFY2(shownGroups > 0, qPrintable(page->title()));
    }
    // The map's layer commands fill the Layers page.
    QVERIFY2(shownPages.contains(QStringLiteral("&Layers")), qPrintable(shownPages.join(QLatin1Char(','))));

    TestSupport::DocWindowFixture::setShowRibbon(false);
    window = openPreparedWindow(Orvan::Document::IdeaNodeTypes::Text);
    QMenuBar *bar = window->container()->popupMenuManager()->menuBar();
    QStringList shownMenus;
    for (QAction *entry : bar->actions()) {
        if (!entry->isVisible())
            continue;
        shownMenus << entry->text();
        // Some menus are filled as they open.
        emit entry->menu()->aboutToShow();
        QVERIFY2(!entry->menu()->actions().isEmpty(), qPrintable(entry->text()));
    }
    // Also keeps the loop above from passing on a bar that shows no menus at all.
    QVERIFY2(shownMenus.contains(QStringLiteral("&Layers")), qPrintable(shownMenus.join(QLatin1Char(','))));
}

TW_TEST_MAIN(tst_CommandWalk)
#include "tst_commandwalk.moc"
