/*
 * Shows the linked accounts as a tree with a strip of buttons and a message line, and copies the
 * selection to the clipboard. A connection is a tree item under the model's root and also stands
 * in m_connections, so removal has to change both before saveConnections() writes the rest to the
 * options. A refresh goes to the connections, which answer through refreshStarted and
 * refreshEnded; the end handler fills the model with collections and items, then with the groups
 * and theirs. Selection and busy state together decide in updateSelection() whether the copy and
 * remove buttons are enabled.
 */
#include "references/online/panel/ZoteroViewWidget.h"

#include "core/Exception.h"
#include "framework/app/AppEnv.h"
#include "framework/app/SplashScreen.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/options/ZoteroOptionsContainer.h"
#include "framework/options/ZoteroOptionsSignaller.h"
#include "references/online/connection/ZoteroConnectionOAuth.h"
#include "references/online/panel/ZoteroTreeView.h"
#include "references/online/tree/ZoteroTreeItem.h"
#include "references/online/tree/ZoteroTreeModel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QJsonDocument>
#include <QLabel>
#include <QMimeData>

#include <algorithm>
#include <memory>

namespace Orvan {
namespace ZoteroMan {

namespace {

// The size of m_buttons, which is indexed by button place. A place for which no button was made
// stays null, so code that may meet one tests it first.
constexpr int ButtonPlaces = 7;

// The constructor uses the result unchecked, so the AppEnv instance must exist before a panel is
// built.
ZoteroOptionsUI::ZoteroOptionsContainer *zoteroOptions()
{
    return OrvanBase::AppEnv::instance();
}

struct ButtonLook
{
    const char *icon;
    const char *toolTip;
    const char *whatsThis;
};

// Only the refresh and find places differ when busy. The texts are marked for translation here but
// stay in the source language; applyLook() translates them, which works because the context given
// here is the class's full name.
ButtonLook lookOf(int place, bool busy)
{
    switch (place) {
    case ZoteroViewWidget::RefreshButton:
        return busy ? ButtonLook{"stop", QT_TRANSLATE_NOOP("Orvan::ZoteroMan::ZoteroViewWidget", "Stop"),
                                 QT_TRANSLATE_NOOP("Orvan::ZoteroMan::ZoteroViewWidget", "Click here to stop the refresh.")}
                    : ButtonLook{"refresh", QT_TRANSLATE_NOOP("Orvan::ZoteroMan::ZoteroViewWidget", "Refresh"),
                                 QT_TRANSLATE_NOOP("Orvan::ZoteroMan::ZoteroViewWidget", "Click here to refresh the view.")};
    case ZoteroViewWidget::CopyButton:
        return {"copy", QT_TRANSLATE_NOOP("Orvan::ZoteroMan::ZoteroViewWidget", "Copy"),
                QT_TRANSLATE_NOOP("Orvan::ZoteroMan::ZoteroViewWidget", "Copy selected item(s).")};
    case ZoteroViewWidget::FindButton:
        return busy ? ButtonLook{"stop", QT_TRANSLATE_NOOP("Orvan::ZoteroMan::ZoteroViewWidget", "Stop"),
                                 QT_TRANSLATE_NOOP("Orvan::ZoteroMan::ZoteroViewWidget", "Click here to stop the search.")}
                    : ButtonLook{"search", QT_TRANSLATE_NOOP("Orvan::ZoteroMan::ZoteroViewWidget", "Find"),
                                 QT_TRANSLATE_NOOP("Orvan::ZoteroMan::ZoteroViewWidget",
                                                   "Click here to find a file by name.")};
    case ZoteroViewWidget::AddButton:
        return {"plus", QT_TRANSLATE_NOOP("Orvan::ZoteroMan::ZoteroViewWidget", "Add Zotero link."),
                QT_TRANSLATE_NOOP("Orvan::ZoteroMan::ZoteroViewWidget", "Click here to add a link to a Zotero account.")};
    case ZoteroViewWidget::RemoveButton:
        return {"minus", QT_TRANSLATE_NOOP("Orvan::ZoteroMan::ZoteroViewWidget", "Remove Zotero link."),
                QT_TRANSLATE_NOOP("Orvan::ZoteroMan::ZoteroViewWidget",
                                  "Click to remove existing link to Zotero account.")};
    default:
        // The null icon makes applyLook() leave the button as it is.
        return {nullptr, nullptr, nullptr};
    }
}

void applyLook(QToolButton *button, const ButtonLook &look, bool withTexts)
{
    if (!button || !look.icon)
        return;
    if (IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance())
        button->setIcon(icons->icon(QLatin1String(look.icon)));
    if (!withTexts)
        return;
    button->setToolTip(ZoteroViewWidget::tr(look.toolTip));
    button->setWhatsThis(ZoteroViewWidget::tr(look.whatsThis));
}

} // namespace

ZoteroViewWidget::ZoteroViewWidget(QWidget *parent, Qt::DockWidgetArea area)
    : QWidget(parent)
    , m_buttons(ButtonPlaces)
{
    setObjectName(QStringLiteral("zoteroViewWidget"));
    // The message and the tree live in a widget of their own, so init() can move them as one piece
    // when it rebuilds the layouts.
    m_body = new QWidget(this);
    auto *bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_message = new QLabel(m_body);
    m_message->setObjectName(QStringLiteral("zoteroMessage"));
    m_message->setWordWrap(true);
    // Account names and error texts are shown literally; with automatic format detection, markup
    // in them would be rendered.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_message->setFrameShape(QFrame::StyledPanel);
    m_message->setMargin(4);
    m_message->hide();
    bodyLayout->addWidget(m_message);

    m_view = new ZoteroTreeView(m_body);
    m_model = new ZoteroTreeModel(this);
    m_view->setModel(m_model);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setDragEnabled(true);
    m_view->setDragDropMode(QAbstractItemView::DragOnly);
    m_view->setHeaderHidden(true);
    bodyLayout->addWidget(m_view);
    connect(m_view.data(), &ZoteroTreeView::itemActivated, this, &ZoteroViewWidget::handleItemActivated);
    // setModel() creates the selection model, so this connection has to come after it; another
    // setModel() call would leave it tied to the old one.
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ZoteroViewWidget::handleSelectionChanged);
    // init() puts m_body into the new layout, so the body must exist by now.
    init(area);
    m_signaller = zoteroOptions()->signaller();
    if (m_signaller)
        connect(m_signaller.data(), &ZoteroOptionsUI::ZoteroOptionsSignaller::zoteroConnectionsListChanged, this,
                &ZoteroViewWidget::handleConnectionsChanged);
    // addConnection() returns null without a model, so the saved accounts are restored only after
    // the model is set up.
    restoreConnections();
}

ZoteroViewWidget::~ZoteroViewWidget()
{
    // The connections' last signals must not reach a widget that is half gone.
    for (const QPointer<ZoteroConnection> &connection : qAsConst(m_connections)) {
        if (connection)
            disconnect(connection.data(), nullptr, this, nullptr);
    }
}

// show() and hide() both pass through this virtual method. The signal goes out on every call, even
// when the visibility stays the same.
void ZoteroViewWidget::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    emit visibilityChanged(visible);
}

// --- layout and buttons

QToolButton *ZoteroViewWidget::makeButton(int place)
{
    auto *button = new QToolButton(this);
    button->setAutoRaise(true);
    const ButtonLook look = lookOf(place, false);
    // The object name comes from the idle icon, so the add button is called "plusButton" and the
    // refresh button "refreshButton". The place must have a look in lookOf().
    button->setObjectName(QLatin1String(look.icon) + QLatin1String("Button"));
    // The refresh button takes its texts from its first busy or idle look.
    applyLook(button, look, place != RefreshButton);
    m_buttons[place] = button;
    return button;
}

// Runs at construction and again when the dock changes its area. The layouts are rebuilt each
// time, while the buttons are made once and keep their connections and enabled state.
void ZoteroViewWidget::init(Qt::DockWidgetArea area)
{
    if (m_buttonLayout) {
        for (const QPointer<QToolButton> &button : qAsConst(m_buttons)) {
            if (button)
                m_buttonLayout->removeWidget(button);
        }
        delete m_buttonLayout;
        m_buttonLayout = nullptr;
    }
    if (m_outerLayout) {
        m_outerLayout->removeWidget(m_body);
        // A widget takes only one layout, so the old one must be gone before another is
        // constructed on this widget. Deleting a layout does not delete the widgets it arranged.
        delete m_outerLayout;
        m_outerLayout = nullptr;
    }
    // In the left or right area the buttons form a column beside the body; in other areas, or
    // none, they form a row above it.
    const bool sideways = area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
    if (sideways) {
        m_outerLayout = new QHBoxLayout(this);
        m_buttonLayout = new QVBoxLayout;
    } else {
        m_outerLayout = new QVBoxLayout(this);
        m_buttonLayout = new QHBoxLayout;
    }
    m_outerLayout->setContentsMargins(0, 0, 0, 0);
    m_buttonLayout->setContentsMargins(0, 0, 0, 0);
    m_outerLayout->addLayout(m_buttonLayout);

    if (!m_buttons[RefreshButton]) {
        connect(makeButton(RefreshButton), &QToolButton::clicked, this, [this] { refresh(); });
    }
    if (!m_buttons[CopyButton]) {
        QToolButton *copy = makeButton(CopyButton);
        // Nothing is selected yet; updateSelection() enables the button later.
        copy->setEnabled(false);
        connect(copy, &QToolButton::clicked, this, &ZoteroViewWidget::editCopy);
    }
    if (!m_buttons[AddButton])
        connect(makeButton(AddButton), &QToolButton::clicked, this, &ZoteroViewWidget::handleAddConnectionClicked);
    if (!m_buttons[RemoveButton]) {
        QToolButton *remove = makeButton(RemoveButton);
        remove->setEnabled(false);
        connect(remove, &QToolButton::clicked, this, &ZoteroViewWidget::handleRemoveConnectionClicked);
    }
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    const int side = icons ? icons->iconSize() : 16;
    for (int place : {int(RefreshButton), int(CopyButton), int(AddButton), int(RemoveButton)}) {
        m_buttons[place]->setIconSize(QSize(side, side));
        m_buttonLayout->addWidget(m_buttons[place]);
    }
    // The stretch takes the spare room, so the buttons stay together at the start of the strip.
    m_buttonLayout->addStretch();
    m_outerLayout->addWidget(m_body);
}

void ZoteroViewWidget::setRefreshLook(bool busy)
{
    applyLook(m_buttons[RefreshButton], lookOf(RefreshButton, busy), true);
}

// --- connections

QList<ZoteroConnection *> ZoteroViewWidget::connections() const
{
    // A separate list of the connections still alive, so a caller's loop does not run over
    // m_connections itself while a handler changes it.
    QList<ZoteroConnection *> result;
    for (const QPointer<ZoteroConnection> &connection : m_connections) {
        if (connection)
            result.append(connection.data());
    }
    return result;
}

// Neither saves nor refreshes: restoreConnections() adds accounts that are already saved, and the
// add button's handler does both itself.
ZoteroConnection *ZoteroViewWidget::addConnection(int number, const QString &name)
{
    if (!m_model)
        return nullptr;
    auto *connection = new ZoteroConnectionOAuth(m_model->rootItem(), number, name);
    m_model->watchItem(connection);
    m_connections.append(connection);
    connect(connection, &ZoteroConnection::refreshStarted, this, &ZoteroViewWidget::handleRefreshStarted);
    connect(connection, &ZoteroConnection::refreshEnded, this, &ZoteroViewWidget::handleRefreshEnded);
    return connection;
}

ZoteroConnection *ZoteroViewWidget::connectionByNumber(int number) const
{
    for (const QPointer<ZoteroConnection> &connection : m_connections) {
        if (connection && connection->number() == number)
            return connection.data();
    }
    return nullptr;
}

ZoteroTreeItem *ZoteroViewWidget::currentItem() const
{
    if (!m_view || !m_model || !m_view->selectionModel())
        return nullptr;
    const QModelIndex current = m_view->selectionModel()->currentIndex();
    return current.isValid() ? m_model->itemFromIndex(current) : nullptr;
}

void ZoteroViewWidget::restoreConnections()
{
    // Known numbers are skipped, so a list change that this panel caused adds nothing twice.
    // Accounts missing from the list are not removed here.
    for (const ZoteroOptionsUI::ZoteroConnectionEntry &entry : zoteroOptions()->zoteroConnectionsList()) {
        if (!connectionByNumber(entry.first))
            addConnection(entry.first, entry.second);
    }
}

void ZoteroViewWidget::handleConnectionsChanged()
{
    restoreConnections();
}

void ZoteroViewWidget::saveConnections()
{
    ZoteroOptionsUI::ZoteroConnectionList list;
    for (ZoteroConnection *connection : connections())
        list.append({connection->number(), connection->name()});
    zoteroOptions()->setZoteroConnectionsList(list);
}

void ZoteroViewWidget::handleAddConnectionClicked()
{
    // The new number is one above the highest in use: 1 and 4 give 5, and an empty panel gives 1.
    // Numbers must differ, because connectionByNumber() returns the first match.
    int highest = 0;
    for (ZoteroConnection *connection : connections())
        highest = std::max(highest, connection->number());
    ZoteroConnection *connection = addConnection(highest + 1, tr("unknown"));
    if (!connection)
        return;
    connection->refresh(this);
    saveConnections();
    updateSelection();
}

void ZoteroViewWidget::handleRemoveConnectionClicked()
{
    // The cast yields null for a current item of another class, such as a group, and for no item
    // at all. A busy connection is not removed.
    auto *connection = qobject_cast<ZoteroConnectionOAuth *>(currentItem());
    if (!connection || connection->itemType() != ZoteroTreeItem::ConnectionItem || connection->isBusy() || !m_model)
        return;
    // The model hears of the change before the tree is touched and again after it. The connection
    // is cut off before forget(), so no signal sent from there reaches this widget's handlers.
    m_model->handleBeginTreeChange(connection);
    disconnect(connection, nullptr, this, nullptr);
    connection->forget();
    // It must leave the list before saveConnections(), or the removed account would be saved
    // again.
    m_connections.removeAll(QPointer<ZoteroConnection>(connection));
    if (ZoteroTreeItem *root = m_model->rootItem())
        root->removeChild(connection);
    m_model->handleEndTreeChange(connection);
    // Deletion waits for the event loop, so the object outlives this handler and the calls that
    // led to it.
    connection->deleteLater();
    m_message->hide();
    saveConnections();
    updateSelection();
}

// --- refreshing

void ZoteroViewWidget::refresh()
{
    for (ZoteroConnection *connection : connections())
        connection->refresh(this);
}

void ZoteroViewWidget::handleRefreshStarted(int number)
{
    Q_UNUSED(number)
    m_message->hide();
    m_message->clear();
    // The message of an earlier failure goes away as soon as a new refresh starts.
    setBusyRefreshing(true);
}

void ZoteroViewWidget::setBusyRefreshing(bool busy)
{
    if (busy == m_busyRefreshing)
        return;
    m_busyRefreshing = busy;
    setRefreshLook(busy);
}

void ZoteroViewWidget::handleRefreshEnded(int number, bool ok)
{
    setBusyRefreshing(false);
    // Guarded because the group read below can end with the connection gone.
    QPointer<ZoteroConnection> connection = connectionByNumber(number);
    // A link names the account after the service's user; kept, the next start shows the
    // account under that name rather than as "unknown".
    if (ok && connection)
        saveConnections();
    if (ok && connection && m_model) {
        m_model->addCollections(connection, connection->collections(), connection->items());
        QList<QPointer<ZoteroTreeItem>> groupItems = m_model->addGroups(connection, connection->groups());
        // Collects the ids of the groups just added; with none, the second read is skipped.
        QStringList ids;
        for (const QPointer<ZoteroTreeItem> &group : qAsConst(groupItems)) {
            if (group)
                ids.append(group->groupId());
        }
        if (!ids.isEmpty()) {
            // After a failed read the groups keep the lists of the last good one.
            if (connection->state() != ZoteroConnection::Error) {
                // The ids go in before the read, whose results are then taken from
                // groupCollections() and groupItems().
                connection->setGroupIds(ids);
                connection->readZoteroData();
                // After the read, the connection and the model are checked again before either is
                // used.
                if (!connection || !m_model)
                    return;
            }
            for (const QPointer<ZoteroTreeItem> &group : qAsConst(groupItems)) {
                if (!group)
                    continue;
                // Both maps are keyed by group id; value() gives an empty result for a group that
                // has no entry.
                m_model->addCollections(group, connection->groupCollections().value(group->groupId()),
                                        connection->groupItems().value(group->groupId()));
            }
        }
    }
    // Tested apart from ok, because the group read above can fail after the refresh itself went
    // well.
    if (connection && connection->state() == ZoteroConnection::Error)
        showProblem(connection);
    updateSelection();
}

void ZoteroViewWidget::showProblem(ZoteroConnection *connection)
{
    QString detail = connection->lastError();
    if (detail.isEmpty())
        detail = connection->stateText();
    // The line says what failed; the download's own long account of why is in the tip.
    const int cause = detail.indexOf(QLatin1String(" (error "));
    // "Download failed (error 5): timed out" becomes "Download failed." in the line. Without the
    // marker the whole text is used, and so it is with the marker at position 0, where the cut
    // would leave only a full stop.
    const QString headline = cause > 0 ? detail.left(cause) + QLatin1Char('.') : detail;
    // Passing both values to one arg() call fills them in a single pass, so a "%2" within an
    // account title is not replaced by the headline.
    m_message->setText(tr("Zotero account \"%1\": %2").arg(connection->title(), headline));
    m_message->setToolTip(detail);
    m_message->show();
}

QString ZoteroViewWidget::message() const
{
    // isHidden() asks about the label's own state, so a message counts even while the panel around
    // it is not on screen.
    return m_message->isHidden() ? QString() : m_message->text();
}

// --- selection and clipboard

void ZoteroViewWidget::handleSelectionChanged(const QItemSelection &, const QItemSelection &)
{
    if (m_model)
        updateSelection();
}

// Called after refreshes and list changes too, because a connection's busy state can change while
// the selection stays the same.
void ZoteroViewWidget::updateSelection()
{
    QItemSelectionModel *selection = m_view ? m_view->selectionModel() : nullptr;
    const QModelIndexList selected = selection ? selection->selectedIndexes() : QModelIndexList();
    if (m_buttons[CopyButton])
        m_buttons[CopyButton]->setEnabled(!selected.isEmpty());
    bool removable = false;
    // Removal needs exactly one selected item, and it must be a connection that is not busy.
    if (selected.size() == 1 && m_model) {
        auto *connection = qobject_cast<ZoteroConnectionOAuth *>(m_model->itemFromIndex(selected.first()));
        removable = connection && connection->itemType() == ZoteroTreeItem::ConnectionItem && !connection->isBusy();
    }
    if (m_buttons[RemoveButton])
        m_buttons[RemoveButton]->setEnabled(removable);
}

bool ZoteroViewWidget::canEditCopy() const
{
    return m_view && m_view->selectionModel() && m_view->selectionModel()->hasSelection();
}

void ZoteroViewWidget::editCopy()
{
    if (!canEditCopy() || !m_model)
        return;
    try {
        // The data is built before the clipboard is cleared, so an exception or a null result
        // leaves the old contents in place.
        std::unique_ptr<QMimeData> data(m_model->mimeData(m_view->selectionModel()->selectedIndexes()));
        if (!data)
            return;
        QClipboard *clipboard = QApplication::clipboard();
        clipboard->clear();
        // The clipboard takes ownership, hence release(); until then the unique_ptr frees the
        // data.
        clipboard->setMimeData(data.release());
    } catch (const Util::Exception &error) {
        UIUtil::SplashScreen::fatalError(this, error);
    }
}

void ZoteroViewWidget::handleItemActivated(const QModelIndex &index)
{
    if (!m_model)
        return;
    // Moving the current item is enough to get here, by keyboard as well as by mouse; no double
    // click is needed.
    if (ZoteroTreeItem *item = index.isValid() ? m_model->itemFromIndex(index) : nullptr)
        item->loadImage();
}

// --- find and settings

void ZoteroViewWidget::find(bool on)
{
    // While a search is running, either value of the argument asks for it to stop.
    if (!m_busyFinding)
        emit findToggled(on);
    else
        emit stopFindClicked();
}

void ZoteroViewWidget::setBusyFinding(bool busy)
{
    if (busy == m_busyFinding)
        return;
    // The flag is kept even without a find button, since find() depends on it.
    m_busyFinding = busy;
    QToolButton *findButton = m_buttons[FindButton];
    if (!findButton)
        return;
    applyLook(findButton, lookOf(FindButton, busy), true);
    if (!busy)
        findButton->setChecked(true);
}

void ZoteroViewWidget::settings()
{
    emit settingsClicked();
}

} // namespace ZoteroMan
} // namespace Orvan
