#pragma once

#include "framework/options/ZoteroOptionsSignaller.h"
#include "references/online/connection/ZoteroConnection.h"
#include "references/online/panel/ZoteroTreeView.h"
#include "references/online/tree/ZoteroTreeModel.h"

#include <QItemSelection>
#include <QList>
#include <QModelIndex>
#include <QPointer>
#include <QString>
#include <QToolButton>
#include <QVector>
#include <QWidget>

class QBoxLayout;
class QLabel;

namespace Orvan {
namespace ZoteroMan {

class ZoteroTreeItem;

// The content of the online library panel: tool buttons (a column when docked left or right,
// a row otherwise) beside the tree of linked accounts. The user adds and removes account
// links, refreshes them, and drags or copies references out of the tree into documents. The
// list of links is kept in the settings; a failed refresh is told in one line above the tree.
class ZoteroViewWidget : public QWidget
{
    Q_OBJECT
public:
    enum ButtonPlace { RefreshButton = 0, CopyButton = 1, FindButton = 2, AddButton = 5, RemoveButton = 6 };

    ZoteroViewWidget(QWidget *parent, Qt::DockWidgetArea area);
    ~ZoteroViewWidget() override;

    void setVisible(bool visible) override;

    ZoteroConnection *addConnection(int number, const QString &name);
    ZoteroConnection *connectionByNumber(int number) const;
    ZoteroTreeItem *currentItem() const;
    QList<ZoteroConnection *> connections() const;

    ZoteroTreeView *treeView() const { return m_view.data(); }
    ZoteroTreeModel *model() const { return m_model.data(); }
    QToolButton *button(int place) const { return m_buttons.value(place).data(); }
    QBoxLayout *buttonLayout() const { return m_buttonLayout; }
    QBoxLayout *outerLayout() const { return m_outerLayout; }
    // The message line of the last failed refresh; empty when all went well.
    QString message() const;
    QLabel *messageLabel() const { return m_message; }

signals:
    void settingsClicked();
    void findToggled(bool on);
    void stopFindClicked();
    void findClicked();
    void stopRefreshClicked();
    void pathChanged(const QString &path);
    void visibilityChanged(bool visible);

public slots:
    void refresh();
    void handleRefreshStarted(int number);
    void handleRefreshEnded(int number, bool ok);
    void init(Qt::DockWidgetArea area);
    void clear() {}
    void settings();
    bool canEditCopy() const;
    void editCopy();
    void find(bool on);
    void setBusyRefreshing(bool busy);
    void setBusyFinding(bool busy);
    void refreshZoteroData() {}
    void handleTestClicked() {}
    void handleAddConnectionClicked();
    void handleRemoveConnectionClicked();
    void handleConnectionsChanged();
    void handleSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void handleItemActivated(const QModelIndex &index);
    void updateSelection();
    void saveConnections();
    void restoreConnections();

private:
    QToolButton *makeButton(int place);
    void setRefreshLook(bool busy);
    void showProblem(ZoteroConnection *connection);

    QPointer<ZoteroTreeView> m_view;
    QPointer<ZoteroTreeModel> m_model;
    QVector<QPointer<QToolButton>> m_buttons;
    QBoxLayout *m_outerLayout = nullptr;
    QBoxLayout *m_buttonLayout = nullptr;
    QWidget *m_body = nullptr;
    QLabel *m_message = nullptr;
    bool m_busyFinding = false;
    bool m_busyRefreshing = false;
    QList<QPointer<ZoteroConnection>> m_connections;
    QPointer<ZoteroOptionsUI::ZoteroOptionsSignaller> m_signaller;
};

} // namespace ZoteroMan
} // namespace Orvan
