// The phrase bank of a document window: the command that shows the docked panel, the banks
// read again each time it shows, and the viewer used with clicks: phrases chosen and copied,
// zoom steps, information shown, links opened and the panel moved to another side.
#include "core/VariableDefs.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "framework/app/AppEnv.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/options/PhraseBankOptionsContainer.h"
#include "framework/undo/ClipboardMemory.h"
#include "language/phrasebank/PhraseBankTreeItem.h"
#include "language/phrasebank/PhraseBankTreeModel.h"
#include "language/phrasebank/manager/PhraseBankManager.h"
#include "language/phrasebank/viewer/PhraseBankPhraseView.h"
#include "language/phrasebank/viewer/PhraseBankViewWidget.h"
#include "persistence/native/DocExporter.h"
#include "persistence/native/DocExporterFactory.h"
#include "tests/ribbon/RibbonWindowFixture.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using Orvan::DocWindowMan::DocWindow;
using Orvan::OrvanBase::AppEnv;
using Orvan::OrvanBase::ManagerKind;
using Orvan::PhraseBankMan::PhraseBankManager;
using Orvan::PhraseBankMan::PhraseBankViewWidget;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

namespace {

// Stands in for the settings manager: records the pages asked for.
class PhraseBankSettingsRecorder : public Orvan::OrvanBase::Manager
{
    Q_OBJECT
public:
    explicit PhraseBankSettingsRecorder(QObject *container) : Manager(25, container) {}
    void setup(int, QObject *) override {}
    void connectDocumentLocks() override {}
    void clearUI() override {}
    QString name() const override { return QStringLiteral("Settings"); }
    // One entry for each call, as page, options (1 or 0) and tab. The flag is kept as a number so
    // that a whole call compares as one list of integers.
    QList<QList<int>> calls;
public slots:
    void updateButtons() override {}
    void launchSettings(int page, bool options, int tab) { calls.append({page, options ? 1 : 0, tab}); }
};

// Receives links in place of the desktop's browser. QDesktopServices calls the handler by its slot
// name, so "open" has to stay a slot that takes one QUrl and keep the name given to setUrlHandler.
class PhraseBankUrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};

// The open question box of the window, once it shows.
QMessageBox *phraseBankQuestion()
{
    // The box is looked up among the top-level widgets by type. The visibility test passes over a
    // box that is already closed but not yet deleted. The result is null when no question is open.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        if (box && box->isVisible())
            return box;
    }
    return nullptr;
}

// A double click as a mouse gives it: the second press arrives as a double click, then the
// button goes up again.
void doubleClickAt(QWidget *viewport, const QPoint &at)
{
    // The position is in viewport coordinates, as visualRect() gives them. The first click is a
    // full single click, so whatever the view does on a click happens before the double click.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
}

} // namespace

class tst_PhraseBankManager : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each test function and around each data row, so every
    // case gets its own window, folder and managers.
    void init();
    void cleanup();
    void commandAndPanel();
    void noEnabledBankAsks_data();
    void noEnabledBankAsks();
    void readsBanksEachTimeShown();
    void optionHidesCommandAndPanel();
    void choosingAndCopyingPhrases();
    void zoomSteps();
    void informationAndLinks();
    void movingThePanelRebuildsItsLayout();
    void longPhraseWrapsAtThePanelsEdge();
    // Pictures of the panel under build/tests/language/phrasebank-pictures/, to look at.
    void picturesOfThePanel();

private:
    PhraseBankManager *manager() const;
    // A bank with a category of two phrases and a note, a sub-category, and a link idea; and,
    // when given, one phrase more in the category.
    QString writeBank(const QString &name, const QString &morePhrase = QString());
    void showPanel();
    QToolButton *commandButton() const;

    std::unique_ptr<TestSupport::RibbonWindowFixture> m_fixture;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Neither this pointer nor m_settings owns its object; cleanup sets both to null so that no
    // test sees one from the case before.
    DocWindow *m_window = nullptr;
    PhraseBankSettingsRecorder *m_settings = nullptr;
};

void tst_PhraseBankManager::init()
{
    m_fixture = std::make_unique<TestSupport::RibbonWindowFixture>(false);
    m_dir = std::make_unique<QTemporaryDir>();
    // Both kinds have to be registered before openWindow, since the window's container gets its
    // managers from this table.
    PhraseBankManager::registerKind();
    // The factory keeps the recorder it makes in m_settings, which is how a test reads the calls
    // later. It captures this object, so cleanup has to unregister it.
    Orvan::OrvanBase::ManagerFactoryTable::registerKind(ManagerKind::Settings, [this](Orvan::OrvanBase::Container *container) {
        m_settings = new PhraseBankSettingsRecorder(container);
        return m_settings;
    });
    m_window = m_fixture->openWindow();
    QVERIFY(m_window);
    m_window->resize(900, 600);
    m_window->show();
    // The tests click real buttons and ask whether widgets are visible, which needs a window that
    // is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QVERIFY(manager());
}

void tst_PhraseBankManager::cleanup()
{
    // A test that shows the panel without any bank, such as zoomSteps, can end with the question
    // still open. It is closed while its window still exists.
    if (QMessageBox *box = phraseBankQuestion())
        box->close();
    m_window = nullptr;
    // The window goes before the manager kinds are unregistered and before the folder with its
    // bank files is removed.
    m_fixture.reset();
    Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(ManagerKind::PhraseBank);
    Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(ManagerKind::Settings);
    m_settings = nullptr;
    // Here the handler is removed even when a failed check leaves the test early.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    // The remembered phrase belongs to the process and not to a window, so "Dear Sir" would
    // otherwise carry over into the next test's checks.
    Orvan::UIUtil::forgetClipboardText();
    m_dir.reset();
}

PhraseBankManager *tst_PhraseBankManager::manager() const
{
    // The manager is looked up anew on each call and belongs to the current window, so m_window
    // has to be set. The result is null when the container holds no manager of this kind.
    return qobject_cast<PhraseBankManager *>(Orvan::OrvanBase::managerOfKind(m_window->container(), ManagerKind::PhraseBank));
}

// Builds a small document in memory, exports it with the native exporter and writes the bytes to
// the test's folder. It returns the path of the file, or an empty string when the file cannot be
// opened or is not written whole.
QString tst_PhraseBankManager::writeBank(const QString &name, const QString &morePhrase)
{
    Orvan::Document::DocumentObj doc(nullptr);
    doc.initializeStructure();
    Orvan::Document::LayeredNode *layered = doc.documentNode();
    auto *letters = Orvan::Document::IdeaNode::addIdea(Kinds::Text, layered, 0, Orvan::UIUtil::Vec2D(0, 0));
    letters->setTitle(QStringLiteral("Letters"));
    // Each paragraph becomes a row of its own. The prefix "comment:" makes the first one a note,
    // which the tree shows without the prefix and only while information is on. The extra phrase
    // comes last, so the rows before it keep their places.
    letters->setText(QStringLiteral("<p>comment:Use these in formal letters</p><p>Dear Sir</p><p>Yours faithfully</p>")
                     + (morePhrase.isEmpty() ? QString() : QStringLiteral("<p>%1</p>").arg(morePhrase)));
    auto *closing = Orvan::Document::IdeaNode::addIdea(Kinds::Text, layered, 0, Orvan::UIUtil::Vec2D(300, 0));
    closing->setTitle(QStringLiteral("Closing"));
    closing->setText(QStringLiteral("<p>Kind regards</p>"));
    // The link makes "Closing" a child of "Letters". Without it "Closing" would stand as a
    // category of its own and the bank would have two top rows instead of one.
    Orvan::Document::addLink(layered, 0, letters->id(), closing->id(), Orvan::UIUtil::Vec2DList(), letters->id());
    // This idea is linked to nothing, so it becomes a top row, and one that shows only while
    // information is on.
    auto *link = Orvan::Document::IdeaNode::addIdea(Kinds::Hyperlink, layered, 0, Orvan::UIUtil::Vec2D(0, 400));
    link->setTitle(QStringLiteral("Guide"));
    link->setURL(QUrl(QStringLiteral("https://example.org/guide")));
    layered->restoreReferences();
    // Lets work queued while the ideas were built finish before the document is exported.
    QCoreApplication::processEvents();
    const std::unique_ptr<Orvan::Persistence::DocExporter> exporter(Orvan::Persistence::createDocExporter(1, QString()));
    QByteArray bytes;
    exporter->exportToBuffer(&bytes, name, &doc);
    const QString path = m_dir->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

QToolButton *tst_PhraseBankManager::commandButton() const
{
    QAction *action = manager()->widgets().action;
    // An action may stand on several tool buttons, some of them hidden. Only a visible one can be
    // clicked, and the result is null when there is none.
    for (QToolButton *button : m_window->findChildren<QToolButton *>()) {
        if (button->defaultAction() == action && button->isVisible())
            return button;
    }
    return nullptr;
}

void tst_PhraseBankManager::showPanel()
{
    QToolButton *button = commandButton();
    QVERIFY(button);
    // The click toggles the panel, so the helper has to be called while the panel is hidden;
    // called on a shown panel it would hide it.
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(manager()->widgets().dock->isVisible());
}

void tst_PhraseBankManager::commandAndPanel()
{
    QAction *action = manager()->widgets().action;
    QVERIFY(action);
    // The ampersand marks the h as the key that picks the command; it is part of the action's text
    // but is not drawn.
    QCOMPARE(action->text(), QStringLiteral("P&hrases"));
    QVERIFY(action->isCheckable());
    QVERIFY(action->isVisible());
    QCOMPARE(action->whatsThis(), QStringLiteral("Click to show or hide the phrase bank viewer."));
    // The command found under this name has to be the manager's own action and not a second one
    // with the same text.
    QCOMPARE(TestSupport::RibbonWindowFixture::command(m_window, QStringLiteral("showphrasebankphrasebankman")), action);
    QVERIFY(commandButton());
    QDockWidget *dock = manager()->widgets().dock;
    QVERIFY(dock);
    QCOMPARE(dock->windowTitle(), QStringLiteral("Phrase Bank"));
    QCOMPARE(dock->widget(), manager()->widgets().viewer.data());
    QVERIFY(!dock->isVisible());
    // Nothing is read before the panel first shows.
    QVERIFY(manager()->model()->itemCount() <= 1);
}

void tst_PhraseBankManager::noEnabledBankAsks_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No hides the panel again") << false;
    QTest::newRow("Yes opens the options page") << true;
}

void tst_PhraseBankManager::noEnabledBankAsks()
{
    QFETCH(bool, yes);
    // Set up before the panel shows, because the messages are sent while it opens.
    QSignalSpy messages(manager(), &Orvan::OrvanBase::Manager::message);
    showPanel();
    QStringList texts;
    for (const QList<QVariant> &message : qAsConst(messages)) {
        QCOMPARE(message.at(0).toInt(), 3);
        texts.append(message.at(1).toString());
    }
    // The one phrase reported is the root of the tree: the message gives the model's item count,
    // and no bank was read.
    QCOMPARE(texts, (QStringList{"No phrase banks loaded.", "Loading phrase banks...", "Phrase banks loaded with 1 phrases"}));
    QVERIFY(manager()->widgets().action->isChecked());
    QMessageBox *box = nullptr;
    // The box may open only after control is back in the event loop, so the check repeats until it
    // is found. The inner brackets keep the assignment a single condition for the macro.
    QTRY_VERIFY((box = phraseBankQuestion()));
    // The space at the end is part of the title, and the comparison is exact.
    QCOMPARE(box->windowTitle(), QStringLiteral("No phrase bank files enabled "));
    // The box shows the line break as rich text.
    QCOMPARE(box->text().replace(QLatin1String("<br>"), QLatin1String("\n")),
             QStringLiteral("No phrase banks currently enabled.\nDo you want to select phrase banks now?"));
    QAbstractButton *answer = box->button(yes ? QMessageBox::Yes : QMessageBox::No);
    QVERIFY(answer);
    QTest::mouseClick(answer, Qt::LeftButton);
    if (yes) {
        // Yes asks for page 20 with options on and tab -1, exactly once, and leaves the panel
        // open.
        QCOMPARE(m_settings->calls, (QList<QList<int>>{{20, 1, -1}}));
        QVERIFY(manager()->widgets().dock->isVisible());
    } else {
        // The panel hides through the event loop, hence the wait. The command has to come
        // unchecked with it, or the next click would not show the panel again.
        QTRY_VERIFY(!manager()->widgets().dock->isVisible());
        QVERIFY(!manager()->widgets().action->isChecked());
        QVERIFY(m_settings->calls.isEmpty());
    }
}

void tst_PhraseBankManager::readsBanksEachTimeShown()
{
    const QString bank = writeBank(QStringLiteral("Letters.twvd"));
    QVERIFY(!bank.isEmpty());
    Orvan::PhraseBankOptionsUI::PhraseBankOptionsContainer *options = AppEnv::instance();
    // The missing file adds no row and does not keep the second file from being read. The flag
    // beside the path does not decide whether a file is read: here the bank has true, and further
    // down two entries with false give two rows.
    options->setPhraseBankFiles({{m_dir->filePath(QStringLiteral("Missing.twvd")), false}, {bank, true}});
    QSignalSpy messages(manager(), &Orvan::OrvanBase::Manager::message);
    showPanel();
    QVERIFY(!phraseBankQuestion());
    const int count = manager()->model()->itemCount();
    QVERIFY(count > 3);
    // The number in the message is the model's item count, so it includes the root and the
    // categories as well as the phrases.
    QCOMPARE(messages.last().at(1).toString(), QStringLiteral("Phrase banks loaded with %1 phrases").arg(count));
    // "Letters" is the only top row: "Closing" hangs below it, and "Guide" stays out while
    // information is off.
    QCOMPARE(manager()->model()->rowCount(), 1);

    // Hiding says nothing; the model keeps what it holds.
    messages.clear();
    QTest::mouseClick(commandButton(), Qt::LeftButton);
    QTRY_VERIFY(!manager()->widgets().dock->isVisible());
    QVERIFY(messages.isEmpty());
    QCOMPARE(manager()->model()->itemCount(), count);

    // A changed list while hidden is read only when the panel shows again.
    options->setPhraseBankFiles({{bank, false}, {bank, false}});
    QVERIFY(messages.isEmpty());
    showPanel();
    QCOMPARE(manager()->model()->rowCount(), 2);

    // Emptying the list while shown reads again (the root alone) and hides the panel.
    options->setPhraseBankFiles({});
    // The model is read again within the call and can be checked at once, while the panel hides a
    // little later and has to be waited for.
    QCOMPARE(manager()->model()->itemCount(), 1);
    QTRY_VERIFY(!manager()->widgets().dock->isVisible());
}

void tst_PhraseBankManager::optionHidesCommandAndPanel()
{
    // Both widgets follow the option at once, with no event loop in between. The command
    // disappears, while the panel is disabled, and turning the option on again restores both.
    AppEnv::instance()->setVariable(Orvan::Util::VariableDefs::ProgramOptions::enablephrasebankviewer, false);
    QVERIFY(!manager()->widgets().action->isVisible());
    QVERIFY(!manager()->widgets().dock->isEnabled());
    AppEnv::instance()->setVariable(Orvan::Util::VariableDefs::ProgramOptions::enablephrasebankviewer, true);
    QVERIFY(manager()->widgets().action->isVisible());
    QVERIFY(manager()->widgets().dock->isEnabled());
}

void tst_PhraseBankManager::choosingAndCopyingPhrases()
{
    AppEnv::instance()->setPhraseBankFiles({{writeBank(QStringLiteral("Letters.twvd")), false}});
    showPanel();
    PhraseBankViewWidget *viewer = manager()->widgets().viewer;
    Orvan::PhraseBankMan::PhraseBankPhraseView *view = viewer->phraseView();
    Orvan::PhraseBankMan::PhraseBankTreeModel *model = manager()->model();
    // A row below a closed category has no rectangle on screen, so the clicks further down need
    // the whole tree open.
    view->expandAll();
    const QModelIndex letters = model->index(0, 0);
    QCOMPARE(model->data(letters).toString(), QStringLiteral("Letters"));
    // The note comes first in the bank, but with information off it is left out, so row 0 of the
    // category is the first phrase.
    const QModelIndex dear = model->index(0, 0, letters);
    QCOMPARE(model->data(dear).toString(), QStringLiteral("Dear Sir"));
    QVERIFY(!viewer->copyButton()->isEnabled());

    // Clicking a phrase makes it the program's own text, so an idea editor takes it as it is.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(dear).center());
    // The click alone makes the program remember the phrase. The system clipboard is checked only
    // after the copy button is pressed.
    QVERIFY(Orvan::UIUtil::isOwnClipboardText(QStringLiteral("Dear Sir")));
    QVERIFY(viewer->copyButton()->isEnabled());
    QTest::mouseClick(viewer->copyButton(), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Dear Sir"));

    // A category is copied by its title but is no phrase to remember.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(letters).center());
    // Choosing a category also forgets the phrase remembered before, so an old phrase is not taken
    // for the current choice.
    QVERIFY(!Orvan::UIUtil::isOwnClipboardText(QStringLiteral("Dear Sir")));
    QTest::mouseClick(viewer->copyButton(), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Letters"));

    view->clearSelection();
    // The copy button follows the selection: without a chosen row there is nothing to copy.
    QVERIFY(!viewer->copyButton()->isEnabled());
}

void tst_PhraseBankManager::zoomSteps()
{
    showPanel();
    PhraseBankViewWidget *viewer = manager()->widgets().viewer;
    QCOMPARE(viewer->phraseView()->font().pixelSize(), 14);
    QList<int> sizes;
    // Each click takes 2 pixels off and 2 is the smallest size: from 14 it goes 12, 10, 8, 6, 4,
    // 2, and the seventh click leaves it at 2.
    for (int step = 0; step < 7; ++step) {
        QTest::mouseClick(viewer->zoomOutButton(), Qt::LeftButton);
        sizes.append(viewer->phraseView()->font().pixelSize());
    }
    QCOMPARE(sizes, (QList<int>{12, 10, 8, 6, 4, 2, 2}));
    QTest::mouseClick(viewer->zoomInButton(), Qt::LeftButton);
    // One step up from 2 gives 4 at once, so the click made at the lower limit was not stored up.
    QCOMPARE(viewer->phraseView()->font().pixelSize(), 4);
}

void tst_PhraseBankManager::informationAndLinks()
{
    PhraseBankUrlCatcher catcher;
    // Set before any click, so that a link opened in this test goes to the catcher and starts no
    // browser.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    AppEnv::instance()->setPhraseBankFiles({{writeBank(QStringLiteral("Letters.twvd")), false}});
    showPanel();
    PhraseBankViewWidget *viewer = manager()->widgets().viewer;
    Orvan::PhraseBankMan::PhraseBankPhraseView *view = viewer->phraseView();
    Orvan::PhraseBankMan::PhraseBankTreeModel *model = manager()->model();
    QVERIFY(!viewer->informationButton()->isChecked());
    // The link idea counts as information, so at first only "Letters" stands at the top.
    QCOMPARE(model->rowCount(), 1);

    QTest::mouseClick(viewer->informationButton(), Qt::LeftButton);
    QVERIFY(model->showInformation());
    QVERIFY(viewer->informationButton()->isChecked());
    view->expandAll();
    // The comment row now shows; clicking it forgets a remembered phrase.
    const QModelIndex letters = model->index(0, 0);
    // With information on, the note takes row 0 of the category and the phrases move down by one.
    const QModelIndex comment = model->index(0, 0, letters);
    QCOMPARE(model->data(comment).toString(), QStringLiteral("Use these in formal letters"));
    // Remembered by hand, so that the click on the note has something to forget. The line after
    // the click checks that the note's own text was not remembered in its place.
    Orvan::UIUtil::rememberClipboardText(QStringLiteral("Dear Sir"));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(comment).center());
    QVERIFY(!Orvan::UIUtil::isOwnClipboardText(QStringLiteral("Dear Sir")));
    QVERIFY(!Orvan::UIUtil::isOwnClipboardText(QStringLiteral("Use these in formal letters")));
    doubleClickAt(view->viewport(), view->visualRect(comment).center());
    // A double click on a row that is no link opens nothing.
    QVERIFY(catcher.opened.isEmpty());

    // The link opens with a double click.
    QModelIndex guide;
    // The row is searched by the start of its text, so the test depends neither on its place among
    // the top rows nor on what follows the title.
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->data(model->index(row, 0)).toString().startsWith(QLatin1String("Guide")))
            guide = model->index(row, 0);
    }
    QVERIFY(guide.isValid());
    // A click outside the viewport would reach no row, so the link is scrolled into view and its
    // position checked first.
    view->scrollTo(guide);
    QVERIFY(view->viewport()->rect().contains(view->visualRect(guide).center()));
    doubleClickAt(view->viewport(), view->visualRect(guide).center());
    QCOMPARE(catcher.opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/guide"))});

    // Toggled from elsewhere, the button follows.
    model->setShowInformation(false);
    QVERIFY(!viewer->informationButton()->isChecked());
}

void tst_PhraseBankManager::movingThePanelRebuildsItsLayout()
{
    showPanel();
    PhraseBankViewWidget *viewer = manager()->widgets().viewer;
    QDockWidget *dock = manager()->widgets().dock;
    // Kept from before the move, to show afterwards that the rebuilt layout holds the same button
    // and not a new one.
    QToolButton *copy = viewer->copyButton();
    // Moves the size off its start, 14 + 2 = 16. Otherwise the return to 14 after the move could
    // not be told from a size that never changed.
    QTest::mouseClick(viewer->zoomInButton(), Qt::LeftButton);
    QCOMPARE(viewer->phraseView()->font().pixelSize(), 16);

    auto *window = qobject_cast<QMainWindow *>(m_window);
    QVERIFY(window);
    // Adding a dock widget that the window already holds moves it to the new side.
    window->addDockWidget(Qt::BottomDockWidgetArea, dock);
    QTRY_COMPARE(viewer->mainLayout()->direction(), QBoxLayout::TopToBottom);
    QCOMPARE(viewer->buttonLayout()->direction(), QBoxLayout::LeftToRight);
    QCOMPARE(viewer->copyButton(), copy);
    // Rebuilding the layout sets the text back to its first size, so a zoom does not outlast a
    // move.
    QCOMPARE(viewer->phraseView()->font().pixelSize(), 14);
    // The buttons stand in a row above the tree.
    QTRY_VERIFY(viewer->zoomInButton()->geometry().top() == copy->geometry().top());
    QVERIFY(copy->geometry().bottom() < viewer->phraseView()->geometry().top());

    window->addDockWidget(Qt::LeftDockWidgetArea, dock);
    // On a side edge the two layouts swap directions: the buttons form a column and the tree
    // stands to the right of it.
    QTRY_COMPARE(viewer->mainLayout()->direction(), QBoxLayout::LeftToRight);
    QCOMPARE(viewer->buttonLayout()->direction(), QBoxLayout::TopToBottom);
    QTRY_VERIFY(viewer->zoomInButton()->geometry().left() == copy->geometry().left());
    QVERIFY(copy->geometry().right() < viewer->phraseView()->geometry().left());
    // The layout has been rebuilt more than once by now. A rebuild that added the buttons without
    // taking out the old entries would give more than six.
    QCOMPARE(viewer->buttonLayout()->count(), 6);
}

// A phrase longer than the panel is wide shows whole, on more lines, and takes fewer when the
// panel grows.
void tst_PhraseBankManager::longPhraseWrapsAtThePanelsEdge()
{
    const QString longPhrase = QStringLiteral("In recent years there has been growing interest in how towns can "
                                              "plant and care for many more trees along their streets");
    AppEnv::instance()->setPhraseBankFiles({{writeBank(QStringLiteral("Letters.twvd"), longPhrase), false}});
    showPanel();
    QDockWidget *dock = manager()->widgets().dock;
    auto *window = qobject_cast<QMainWindow *>(m_window);
    // 260 pixels is too narrow for the phrase on one line, so it has to wrap.
    window->resizeDocks({dock}, {260}, Qt::Horizontal);
    Orvan::PhraseBankMan::PhraseBankPhraseView *view = manager()->widgets().viewer->phraseView();
    Orvan::PhraseBankMan::PhraseBankTreeModel *model = manager()->model();
    view->expandAll();
    const QModelIndex letters = model->index(0, 0);
    QModelIndex phrase;
    // The row is matched by its whole text, which also shows that the model does not shorten a
    // long phrase.
    for (int row = 0; row < model->rowCount(letters); ++row) {
        if (model->data(model->index(row, 0, letters)).toString() == longPhrase)
            phrase = model->index(row, 0, letters);
    }
    QVERIFY(phrase.isValid());
    const int line = view->fontMetrics().lineSpacing();
    // Heights are compared in multiples of the view's own line spacing, so the test does not
    // depend on the font in use. The wait gives the view time to lay its rows out for the new
    // width.
    QTRY_VERIFY(view->visualRect(phrase).height() >= 3 * line);
    QVERIFY2(view->visualRect(phrase).right() <= view->viewport()->width(),
             qPrintable(QStringLiteral("%1 of %2").arg(view->visualRect(phrase).right()).arg(view->viewport()->width())));
    // Had the text run past the edge instead of wrapping, the view would offer to scroll sideways.
    QVERIFY(!view->horizontalScrollBar()->isVisible());
    const int narrow = view->visualRect(phrase).height();

    window->resizeDocks({dock}, {520}, Qt::Horizontal);
    // Twice the width needs fewer lines, so the row has to shrink. This fails if the heights
    // worked out for the narrow panel are kept.
    QTRY_VERIFY(view->visualRect(phrase).height() < narrow);
    QVERIFY(view->visualRect(phrase).right() <= view->viewport()->width());
}

void tst_PhraseBankManager::picturesOfThePanel()
{
    // The path is taken from the folder of the test program, so it holds whatever directory the
    // test is started from, as long as the build folder keeps its place beside the app folder.
    const QString shipped = QCoreApplication::applicationDirPath()
                            + QStringLiteral("/../../app/Resources/Phrasebanks/Academic Writing/Academic Writing.twvd");
    AppEnv::instance()->setPhraseBankFiles({{shipped, false}});
    showPanel();
    manager()->widgets().viewer->phraseView()->expand(manager()->model()->index(0, 0));
    const QString folder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("phrasebank-pictures"));
    QVERIFY(QDir().mkpath(folder));
    // Lets pending layout and painting finish, so that the picture shows the opened category.
    QCoreApplication::processEvents();
    QVERIFY(m_window->grab().save(QDir(folder).filePath(QStringLiteral("right.png"))));
    qobject_cast<QMainWindow *>(m_window)->addDockWidget(Qt::BottomDockWidgetArea, manager()->widgets().dock);
    QTRY_COMPARE(manager()->widgets().viewer->mainLayout()->direction(), QBoxLayout::TopToBottom);
    QCoreApplication::processEvents();
    // The test checks only that the pictures can be saved; how the panel looks is left to the
    // person who opens them. The names are fixed, so each run replaces the pictures of the last.
    QVERIFY(m_window->grab().save(QDir(folder).filePath(QStringLiteral("bottom.png"))));
}

TW_TEST_MAIN(tst_PhraseBankManager)
#include "tst_phrasebankmanager.moc"
