// The online library panel of a document window: its command, the account list kept in the
// settings, the buttons a person clicks, and a whole journey against a fake service on
// 127.0.0.1 (the browser step answered by the test): link an account, the tree fills, an
// item dragged onto the map becomes a reference idea, and a failure halfway is told once
// while the panel stays usable.
#include "core/VariableDefs.h"
#include "core/Vec2D.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "framework/app/AppEnv.h"
#include "framework/app/ReferenceServiceClient.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/options/ZoteroOptionsContainer.h"
#include "mapview/view/CanvasView.h"
#include "references/online/connection/ZoteroConnectionOAuth.h"
#include "references/online/oauth/O0SettingsStore.h"
#include "references/online/oauth/O1Zotero.h"
#include "references/online/panel/ZoteroManager.h"
#include "references/online/panel/ZoteroTreeView.h"
#include "references/online/panel/ZoteroViewWidget.h"
#include "references/online/tree/ZoteroTreeModel.h"
#include "tests/app/MapWindowFixture.h"
#include "tests/references/OAuthTestSupport.h"
#include "tests/references/OnlineBrowser.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QBoxLayout>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QDockWidget>
#include <QDropEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

using Orvan::DocWindowMan::DocWindow;
using Orvan::OrvanBase::AppEnv;
using Orvan::OrvanBase::ManagerKind;
using Orvan::ZoteroMan::ZoteroConnection;
using Orvan::ZoteroMan::ZoteroManager;
using Orvan::ZoteroMan::ZoteroTreeItem;
using Orvan::ZoteroMan::ZoteroViewWidget;

// Drives the panel through a real document window. A test sets saved accounts and options first,
// then calls openWindow() and showPanel(), and from there on works as a person would, with click()
// for buttons and clickItem() for tree rows. The accounts have to be saved before the window
// opens, since the panel takes them up when it is made.
class tst_ZoteroPanel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void commandShowsAndHidesThePanel();
    void optionOffHidesTheCommand();
    void addTakesTheNextNumber();
    void removeOnlyForOneSelectedAccount();
    void movingThePanelRebuildsItsLayout();
    void copyOfAnAccountLeavesTheClipboard();
    void choosingAPictureFetchesIt();
    void groupsGetTheirOwnLists();
    void journeyFromLinkToReferenceIdea();

private:
    void openWindow();
    ZoteroManager *manager() const;
    // Looked up anew on each call, because clearUI() leaves the viewer null and a kept pointer
    // would not show that.
    ZoteroViewWidget *panel() const { return manager()->widgets().viewer; }
    void showPanel();
    void click(int place);
    QModelIndex indexOf(const QString &title, const QModelIndex &parent = QModelIndex()) const;
    void clickItem(const QModelIndex &index);
    QList<Orvan::Document::IdeaNode *> referenceIdeas() const;

    std::unique_ptr<TestSupport::MapWindowFixture> m_fixture;
    std::unique_ptr<FakeOAuthServer> m_service;
    OnlineBrowser m_browser;
    // Not owned: the window belongs to m_fixture and is valid only as long as that is.
    DocWindow *m_window = nullptr;
};

void tst_ZoteroPanel::init()
{
    m_fixture = std::make_unique<TestSupport::MapWindowFixture>();
    // Must come before any window is opened, since manager() expects the window's container to
    // hold a manager of this kind.
    ZoteroManager::registerKind();
    QCoreApplication::setApplicationVersion(QStringLiteral("2.7.1"));
    O0SettingsStore::setKeyFilePath(m_fixture->path() + QStringLiteral("/data/tokenstore.key"));
    Orvan::OrvanBase::ReferenceServiceClient::setCredentials(QStringLiteral("ck"), QStringLiteral("cs"));
    m_service = std::make_unique<FakeOAuthServer>("cs");
    QVERIFY(m_service->isListening());
    m_service->pages.insert("/users/123/collections", R"([{"key":"C1","data":{"name":"Reading"}}])");
    // The literals join into one JSON list of two items. "A Book" names collection C1 and so
    // belongs under "Reading"; "Loose Notes" names none and belongs directly under the account.
    m_service->pages.insert(
        "/users/123/items",
        R"([{"key":"I1","data":{"title":"A Book","itemType":"book","date":"1859","collections":["C1"],)"
        R"("creators":[{"creatorType":"author","firstName":"Charles","lastName":"Darwin"}]}},)"
        R"({"key":"I2","data":{"title":"Loose Notes","itemType":"journalArticle","collections":[]}}])");
    m_service->pages.insert("/users/123/groups", "[]");
    O1Zotero::setServiceBases(m_service->url(QStringLiteral("/")), m_service->url(QStringLiteral("/")));
    m_browser.opened.clear();
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_browser, "open");
}

// The pointer is cleared before the fixture takes the window away. The fixture goes before the
// rest, so that the panel and its connections are gone when the manager kind, the credentials and
// the service are withdrawn.
void tst_ZoteroPanel::cleanup()
{
    m_window = nullptr;
    m_fixture.reset();
    Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(ManagerKind::Zotero);
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    O1Zotero::setServiceBases(QUrl(), QUrl());
    Orvan::OrvanBase::ReferenceServiceClient::clear();
    O0SettingsStore::setKeyFilePath(QString());
    m_service.reset();
}

void tst_ZoteroPanel::openWindow()
{
    m_window = m_fixture->openActiveWindow();
    QVERIFY(m_window);
    m_window->resize(1100, 700);
    // Mouse clicks and the drop need real positions, which the widgets have only once the window
    // is on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QVERIFY(manager());
    QVERIFY(panel());
}

// Gives null when the container has no manager of this kind or when it is of another class.
// m_window must be set.
ZoteroManager *tst_ZoteroPanel::manager() const
{
    return qobject_cast<ZoteroManager *>(Orvan::OrvanBase::managerOfKind(m_window->container(), ManagerKind::Zotero));
}

void tst_ZoteroPanel::showPanel()
{
    QDockWidget *dock = manager()->widgets().dock;
    QVERIFY(dock);
    // The command is a toggle: triggering it while the panel is open would close it.
    if (!dock->isVisible())
        manager()->widgets().action->trigger();
    QTRY_VERIFY(dock->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(panel()));
}

// Presses the button with a mouse event instead of calling its slot, so the checks for visible and
// enabled matter: a disabled button would swallow the click and the test would fail later, far
// from the cause.
void tst_ZoteroPanel::click(int place)
{
    QToolButton *button = panel()->button(place);
    QVERIFY(button);
    QVERIFY(button->isVisible());
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

// Searches depth first, a row before what lies below it, and gives the first whose title is
// exactly equal, so "Lab" does not find "Lab Papers". An invalid index means not found. Indexes do
// not outlast a change of the model, so callers search again after each refresh.
QModelIndex tst_ZoteroPanel::indexOf(const QString &title, const QModelIndex &parent) const
{
    const QAbstractItemModel *model = panel()->model();
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.data().toString() == title)
            return index;
        const QModelIndex below = indexOf(title, index);
        if (below.isValid())
            return below;
    }
    return QModelIndex();
}

void tst_ZoteroPanel::clickItem(const QModelIndex &index)
{
    QTreeView *view = panel()->treeView();
    // Brings the row into the viewport first; the rectangle of a row scrolled out of sight would
    // put the click outside. The rectangle is in viewport coordinates, so the viewport and not the
    // view gets the click.
    view->scrollTo(index);
    const QRect rect = view->visualRect(index);
    QVERIFY(rect.isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
}

// Looks only at the direct children of the document node, where a drop on the empty map puts its
// idea, and leaves out nodes that are not live or are of another kind.
QList<Orvan::Document::IdeaNode *> tst_ZoteroPanel::referenceIdeas() const
{
    QList<Orvan::Document::IdeaNode *> result;
    auto *document = TestSupport::MapWindowFixture::documentOf(m_window);
    for (Orvan::Document::Node *child : document->documentNode()->children()) {
        auto *idea = qobject_cast<Orvan::Document::IdeaNode *>(child);
        if (idea && idea->isLive() && idea->ideaType() == Orvan::Document::IdeaNodeTypes::BibRef)
            result.append(idea);
    }
    return result;
}

void tst_ZoteroPanel::commandShowsAndHidesThePanel()
{
    openWindow();
    QAction *action = manager()->widgets().action;
    QDockWidget *dock = manager()->widgets().dock;
    QCOMPARE(action->text(), QStringLiteral("&Zotero"));
    QVERIFY(action->isCheckable());
    QVERIFY(!dock->isVisible());
    QCOMPARE(dock->windowTitle(), QStringLiteral("Zotero"));
    // The command can also be found by this name in the container's registry, and it has to be the
    // same action object.
    QCOMPARE(m_window->container()->registry()->objectByName(QStringLiteral("showzoterowidgetzoteroman")), action);
    action->trigger();
    QTRY_VERIFY(dock->isVisible());
    QVERIFY(action->isChecked());
    action->trigger();
    QTRY_VERIFY(!dock->isVisible());
    QVERIFY(!action->isChecked());

    manager()->clearUI();
    QVERIFY(!manager()->widgets().action && !manager()->widgets().dock && !manager()->widgets().viewer);
    // A second call with everything already null must do no harm. The local action and dock
    // pointers are not to be used after the first.
    manager()->clearUI();
}

void tst_ZoteroPanel::optionOffHidesTheCommand()
{
    // Set before the window opens to test the start with the option off. The change further down
    // happens with the window open and must take effect at once, without a new window.
    AppEnv::instance()->setVariable(Orvan::Util::VariableDefs::ProgramOptions::enablezoteroviewer, false);
    openWindow();
    QVERIFY(!manager()->widgets().action->isVisible());
    // The panel is disabled as well as its command hidden.
    QVERIFY(!manager()->widgets().dock->isEnabled());
    AppEnv::instance()->setVariable(Orvan::Util::VariableDefs::ProgramOptions::enablezoteroviewer, true);
    QVERIFY(manager()->widgets().action->isVisible());
    QVERIFY(manager()->widgets().dock->isEnabled());
}

void tst_ZoteroPanel::addTakesTheNextNumber()
{
    // The numbers leave a gap at 2. The new account gets the highest number plus one, 3 + 1 = 4,
    // not the free 2 and not the count plus one, which would collide with bob's 3.
    AppEnv::instance()->setZoteroConnectionsList({{1, QStringLiteral("unknown")}, {3, QStringLiteral("bob")}});
    // No service: the new link fails, which is told without a window of its own.
    Orvan::OrvanBase::ReferenceServiceClient::clear();
    openWindow();
    showPanel();
    QCOMPARE(panel()->connections().size(), 2);
    click(ZoteroViewWidget::AddButton);
    const QList<ZoteroConnection *> connections = panel()->connections();
    QCOMPARE(connections.size(), 3);
    QCOMPARE(connections.last()->number(), 4);
    // Named "unknown", made unique beside the restored account of that name.
    QCOMPARE(connections.last()->name(), QStringLiteral("unknown (0)"));
    QCOMPARE(connections.last()->title(), QStringLiteral("unknown"));
    const Orvan::ZoteroOptionsUI::ZoteroConnectionList saved = AppEnv::instance()->zoteroConnectionsList();
    // The account is saved although its link failed, so it can be linked later with a refresh.
    QCOMPARE(saved.size(), 3);
    QCOMPARE(saved.last().first, 4);
    // Read without a wait: with no client key the failure is already told when the click returns.
    QVERIFY(panel()->message().contains(QLatin1String("no client key")));
    QVERIFY(m_browser.opened.isEmpty());
}

void tst_ZoteroPanel::removeOnlyForOneSelectedAccount()
{
    AppEnv::instance()->setZoteroConnectionsList({{1, QStringLiteral("anna")}, {2, QStringLiteral("bob")}});
    openWindow();
    showPanel();
    QToolButton *remove = panel()->button(ZoteroViewWidget::RemoveButton);
    QToolButton *copy = panel()->button(ZoteroViewWidget::CopyButton);
    // Nothing is selected yet, so neither button has anything to work on.
    QVERIFY(!remove->isEnabled());
    QVERIFY(!copy->isEnabled());
    // A collection under an account: copy, but no removal.
    auto *folder = new ZoteroTreeItem(ZoteroTreeItem::CollectionItem, QStringLiteral("C9"), panel()->connectionByNumber(1));
    folder->setTitle(QStringLiteral("Folder"));
    panel()->treeView()->expandAll();
    clickItem(indexOf(QStringLiteral("Folder")));
    QVERIFY(copy->isEnabled());
    QVERIFY(!remove->isEnabled());
    clickItem(indexOf(QStringLiteral("bob")));
    QVERIFY(remove->isEnabled());

    click(ZoteroViewWidget::RemoveButton);
    QCOMPARE(panel()->connections().size(), 1);
    QCOMPARE(panel()->connections().first()->number(), 1);
    // The saved list follows at once, without the window being closed first.
    QCOMPARE(AppEnv::instance()->zoteroConnectionsList(),
             (Orvan::ZoteroOptionsUI::ZoteroConnectionList{{1, QStringLiteral("anna")}}));
    // The removed row was the selected one, and its going must not leave the button enabled for an
    // account that no longer exists.
    QVERIFY(!remove->isEnabled());
    QVERIFY(!indexOf(QStringLiteral("bob")).isValid());
}

void tst_ZoteroPanel::movingThePanelRebuildsItsLayout()
{
    openWindow();
    showPanel();
    auto *window = qobject_cast<QMainWindow *>(m_window);
    QDockWidget *dock = manager()->widgets().dock;
    window->addDockWidget(Qt::LeftDockWidgetArea, dock);
    // At a side the panel is tall and narrow: the buttons form a column next to the tree. At the
    // bottom it is wide and low, and they form a row with the tree above or below. The layouts are
    // asked for anew each time, as a move may replace them.
    QTRY_COMPARE(panel()->buttonLayout()->direction(), QBoxLayout::TopToBottom);
    QCOMPARE(panel()->outerLayout()->direction(), QBoxLayout::LeftToRight);
    window->addDockWidget(Qt::BottomDockWidgetArea, dock);
    QTRY_COMPARE(panel()->buttonLayout()->direction(), QBoxLayout::LeftToRight);
    QCOMPARE(panel()->outerLayout()->direction(), QBoxLayout::TopToBottom);
    // After two moves there are still five entries, so a rebuild neither doubles nor loses any.
    QCOMPARE(panel()->buttonLayout()->count(), 5);
}

void tst_ZoteroPanel::copyOfAnAccountLeavesTheClipboard()
{
    AppEnv::instance()->setZoteroConnectionsList({{1, QStringLiteral("anna")}});
    openWindow();
    showPanel();
    // A known text goes in first, so that an emptied clipboard is noticed as well as an
    // overwritten one.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    clickItem(indexOf(QStringLiteral("anna")));
    // The button is enabled for an account, as click() checks, but an account is no reference and
    // copying it must change nothing.
    click(ZoteroViewWidget::CopyButton);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
}

void tst_ZoteroPanel::choosingAPictureFetchesIt()
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    // The picture is encoded straight into png through the buffer, so no file is needed. PNG keeps
    // colours exactly, which is why the pixel can be compared with pure red below.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    m_service->pages.insert("/art.png", png);
    AppEnv::instance()->setZoteroConnectionsList({{1, QStringLiteral("anna")}});
    openWindow();
    showPanel();
    auto *art = new ZoteroTreeItem(ZoteroTreeItem::ArtworkItem, QStringLiteral("A1"), panel()->connectionByNumber(1));
    art->setTitle(QStringLiteral("Painting"));
    art->setUrl(m_service->url(QStringLiteral("/art.png")));
    auto *lost = new ZoteroTreeItem(ZoteroTreeItem::ArtworkItem, QStringLiteral("A2"), panel()->connectionByNumber(1));
    lost->setTitle(QStringLiteral("Lost"));
    // The service has no page of this name, so the fetch fails.
    lost->setUrl(m_service->url(QStringLiteral("/missing.png")));
    panel()->treeView()->expandAll();

    clickItem(indexOf(QStringLiteral("Painting")));
    // Selecting the row starts the fetch, which goes over the network and ends later through the
    // event loop.
    QTRY_COMPARE(art->imageState(), int(ZoteroTreeItem::ImageLoaded));
    QCOMPARE(art->image().pixelColor(0, 0), QColor(Qt::red));
    clickItem(indexOf(QStringLiteral("Lost")));
    QTRY_COMPARE(lost->imageState(), int(ZoteroTreeItem::ImageFailed));
    // A picture that could not be fetched falls back to a named icon.
    QCOMPARE(Orvan::ZoteroMan::ZoteroTreeModel::iconName(lost), QStringLiteral("usergroup"));
}

void tst_ZoteroPanel::groupsGetTheirOwnLists()
{
    m_service->pages.insert("/users/123/groups",
                            R"([{"id":11,"data":{"name":"Lab"}},{"id":22,"data":{"name":"Club"}}])");
    m_service->pages.insert("/groups/11/collections", R"([{"key":"G1","data":{"name":"Lab Papers"}}])");
    m_service->pages.insert("/groups/11/items",
                            R"([{"key":"L1","data":{"title":"Lab Item","itemType":"book","collections":["G1"]}}])");
    m_service->pages.insert("/groups/22/collections", "[]");
    m_service->pages.insert("/groups/22/items",
                            R"([{"key":"K1","data":{"title":"Club Item","itemType":"book","collections":[]}}])");
    openWindow();
    showPanel();
    click(ZoteroViewWidget::AddButton);
    // "Club Item" is in the last list to be read, so once it is in the tree all requests have been
    // made and the log can be compared.
    QTRY_VERIFY_WITH_TIMEOUT(indexOf(QStringLiteral("Club Item")).isValid(), 10000);
    QStringList gets;
    for (const QString &request : qAsConst(m_service->order)) {
        if (request.startsWith(QLatin1String("GET ")))
            gets.append(request.mid(4).section(QLatin1Char('?'), 0, 0));
    }
    // The first read does not know the groups yet and takes the user's three lists only. Its
    // groups answer supplies the ids 11 and 22, and a second full read follows: 3 + 3 + 2 * 2 = 10
    // requests.
    QCOMPARE(gets, (QStringList{"/users/123/collections", "/users/123/items", "/users/123/groups",
                                "/users/123/collections", "/users/123/items", "/users/123/groups",
                                "/groups/11/collections", "/groups/11/items", "/groups/22/collections",
                                "/groups/22/items"}));
    const QModelIndex lab = indexOf(QStringLiteral("Lab"));
    QVERIFY(lab.isValid());
    // Inside a group the same rule holds as under the account: an item sits below its collection,
    // and one without a collection, such as "Club Item", directly below the group.
    QCOMPARE(indexOf(QStringLiteral("Lab Papers")).parent(), lab);
    QCOMPARE(indexOf(QStringLiteral("Lab Item")).parent(), indexOf(QStringLiteral("Lab Papers")));
    QCOMPARE(indexOf(QStringLiteral("Club Item")).parent(), indexOf(QStringLiteral("Club")));
    // The user's own collection stays under the account, beside the groups.
    QCOMPARE(indexOf(QStringLiteral("Reading")).parent(), indexOf(QStringLiteral("alice")));
}

void tst_ZoteroPanel::journeyFromLinkToReferenceIdea()
{
    openWindow();
    showPanel();

    // Link an account: the browser step is answered, the tree fills.
    click(ZoteroViewWidget::AddButton);
    QTRY_VERIFY_WITH_TIMEOUT(indexOf(QStringLiteral("A Book")).isValid(), 10000);
    // The count is compared once more at the end: the later refreshes must not open the browser
    // again.
    QCOMPARE(m_browser.opened.size(), 1);
    QCOMPARE(panel()->message(), QString());
    QVERIFY(indexOf(QStringLiteral("alice")).isValid());
    QCOMPARE(indexOf(QStringLiteral("A Book")).parent(), indexOf(QStringLiteral("Reading")));
    QCOMPARE(indexOf(QStringLiteral("Loose Notes")).parent(), indexOf(QStringLiteral("alice")));
    // Kept under the name the service gave, so that the next start shows the account as it is.
    QCOMPARE(AppEnv::instance()->zoteroConnectionsList(),
             (Orvan::ZoteroOptionsUI::ZoteroConnectionList{{1, QStringLiteral("alice")}}));
    QCOMPARE(panel()->button(ZoteroViewWidget::RefreshButton)->toolTip(), QStringLiteral("Refresh"));

    // Drag the book onto the map: what the tree hands the drag is dropped on the map's view.
    panel()->treeView()->expandAll();
    clickItem(indexOf(QStringLiteral("A Book")));
    const QModelIndexList selected = panel()->treeView()->selectionModel()->selectedIndexes();
    QCOMPARE(selected.size(), 1);
    // mimeData() hands over a new object that the caller must free. The three events below only
    // point to it, so it has to outlive them all.
    std::unique_ptr<QMimeData> data(panel()->model()->mimeData(selected));
    QVERIFY(data);
    auto *view = m_window->findChild<Orvan::MMView::CanvasView *>();
    QVERIFY(view);
    const QPoint at = view->viewport()->rect().center();
    // Enter, move and drop are sent in the order of a real drag. A real QDrag would run a loop of
    // its own and block the test, so the events go straight to the map's viewport.
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDragMoveEvent move(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
    QTRY_COMPARE(referenceIdeas().size(), 1);
    Orvan::Document::IdeaNode *idea = referenceIdeas().first();
    QCOMPARE(idea->title(), QStringLiteral("A Book"));
    // The creator of type "author" in the service's JSON has become the author field of the
    // reference, so the drop carries the whole record and not the title alone.
    QVERIFY(idea->bibRef().field(Orvan::BibRefLib::BibUtils::fieldTypeFromKey(QStringLiteral("author"))).toString()
                .contains(QLatin1String("Darwin")));
    // It looks like a reference idea the map makes itself: its title where that kind shows
    // it (beneath its picture), not inside a picture that leaves no room for it.
    Orvan::Document::IdeaNode *made = Orvan::Document::IdeaNode::addBibRefIdea(
        TestSupport::MapWindowFixture::documentOf(m_window)->documentNode(), 0, Orvan::UIUtil::Vec2D(300, 300));
    // This idea is itself a reference idea on the same map, so counting with referenceIdeas() from
    // here on would include it. The dropped one was picked out before.
    QVERIFY(made);
    QCOMPARE(idea->titleLocation(), made->titleLocation());
    QCOMPARE(idea->shapeName(), made->shapeName());

    // The service fails halfway through the next refresh: one clear message, no window.
    m_service->pageStatus.insert("/users/123/items", 500);
    QSignalSpy ended(panel()->connectionByNumber(1), &ZoteroConnection::refreshEnded);
    click(ZoteroViewWidget::RefreshButton);
    QTRY_VERIFY(!ended.isEmpty());
    // One failure ends the refresh once; a second signal could tell the user twice.
    QCOMPARE(ended.size(), 1);
    const QString message = panel()->message();
    // The message names the account and the list but leaves out the technical part in brackets,
    // which goes into the tooltip checked next.
    QCOMPARE(message, QStringLiteral("Zotero account \"alice\": Failed to read items data."));
    const QString why = panel()->messageLabel()->toolTip();
    QVERIFY2(why.startsWith(QLatin1String("Failed to read items data (error ")), qPrintable(why));
    QVERIFY(why.contains(QLatin1String("server replied")));
    // Qt's text for a failed request includes its address, so a key sent in the address would show
    // up here.
    QVERIFY(!why.contains(QLatin1String("KEY")));
    QVERIFY(panel()->messageLabel()->isVisible());
    // A message box would be a top-level widget, so a visible one among these fails the test.
    for (QWidget *widget : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<QMessageBox *>(widget) || !widget->isVisible());
    // Nothing that was there is lost.
    QCOMPARE(indexOf(QStringLiteral("A Book")).parent(), indexOf(QStringLiteral("Reading")));
    QVERIFY(indexOf(QStringLiteral("Loose Notes")).isValid());
    QCOMPARE(panel()->button(ZoteroViewWidget::RefreshButton)->toolTip(), QStringLiteral("Refresh"));
    // Pictures of the panel to look at, under build/tests/references/zotero-pictures/.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/zotero-pictures");
    QDir().mkpath(folder);
    // The result of saving is not checked: a picture that cannot be written does not fail the
    // test.
    m_window->grab().save(folder + QStringLiteral("/failure.png"));

    // Still usable: the account can be chosen, and the next refresh mends the tree.
    clickItem(indexOf(QStringLiteral("alice")));
    QVERIFY(panel()->button(ZoteroViewWidget::RemoveButton)->isEnabled());
    // Takes back the failure and at the same time changes the answer, so the next refresh can be
    // told from the tree that was kept.
    m_service->pageStatus.remove("/users/123/items");
    m_service->pages.insert("/users/123/items",
                            R"([{"key":"I3","data":{"title":"New Paper","itemType":"book","collections":[]}}])");
    click(ZoteroViewWidget::RefreshButton);
    QTRY_VERIFY(indexOf(QStringLiteral("New Paper")).isValid());
    // A good read replaces the account's content and does not add to it: the new list holds only
    // "New Paper", so "A Book" has to go.
    QVERIFY(!indexOf(QStringLiteral("A Book")).isValid());
    QCOMPARE(panel()->message(), QString());
    // With nothing to say the label is hidden, so it takes no room in the panel.
    QVERIFY(panel()->messageLabel()->isHidden());
    QCOMPARE(m_browser.opened.size(), 1);

    panel()->treeView()->expandAll();
    m_window->grab().save(folder + QStringLiteral("/window.png"));
}

// As the class with Q_OBJECT is defined above in this .cpp, the moc file is included last.
TW_TEST_MAIN(tst_ZoteroPanel)
#include "tst_zoteropanel.moc"
