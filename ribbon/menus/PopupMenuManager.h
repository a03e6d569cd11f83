#pragma once

#include "framework/managers/Manager.h"
#include "framework/views/PopupMenuProvider.h"

#include <QMap>
#include <QPointer>

class QMenu;
class QMenuBar;

namespace Orvan {
namespace PopupMenuMan {

// Owns the classic menus of a document window: the menu bar (in the MENU tool bar) and its
// drop-down menus, each known by an id. Other managers ask for a menu and fill it; a ribbon
// window has no menus at all, and then every request answers null.
class PopupMenuManager : public OrvanBase::Manager, public OrvanBase::PopupMenuProvider
{
    Q_OBJECT
public:
    explicit PopupMenuManager(QObject *container);
    ~PopupMenuManager() override;

    // Registers the kind with the container's factory table.
    static void registerKind();

    // Made on the first request, parented to the given widget (else the window); a menu
    // deleted since stays null.
    QMenu *menu(int id, QWidget *parent) override;
    QMenuBar *menuBar() const;

    void setup(int pass, QObject *window) override;
    void connectDocumentLocks() override;
    void clearUI() override;
    QString name() const override;

public slots:
    void updateButtons() override;

private:
    bool windowUsesRibbon() const;

    QPointer<QMenuBar> m_menuBar;
    QMap<int, QPointer<QMenu>> m_menus;
};

} // namespace PopupMenuMan
} // namespace Orvan
