#pragma once

#include "framework/docs/DocGuard.h"
#include "framework/managers/Manager.h"
#include "framework/views/DocViewFrameCreator.h"

#include <QHash>
#include <QPointer>
#include <QString>

class QAction;
class QMenu;

namespace Orvan {
namespace UIUtil {
class PieMenu;
}
namespace MMView {

class MindmapView;

// The map view's manager of one window: it creates the window's map views, follows the map
// view that has focus and offers the map's interaction modes as checkable commands that act
// on it. The map's selectors, galleries and its other commands join it later.
class MindmapViewManager : public OrvanBase::Manager,
                           public DocLib::DocGuard,
                           public DocWindowMan::DocViewFrameCreator
{
    Q_OBJECT
public:
    static constexpr int ManagerCode = 15;

    explicit MindmapViewManager(QObject *container);
    ~MindmapViewManager() override;

    // Makes the window's containers create this manager for its kind.
    static void registerKind();

    void setup(int pass, QObject *window) override;
    void connectDocumentLocks() override;
    void clearUI() override;
    QString name() const override;
    void viewChanged(QObject *view) override;
    void viewRemoved(QObject *view) override;

    DocWindowMan::DocViewFrame *createDocViewFrame(QWidget *parent, const char *name, Qt::WindowFlags flags,
                                                   QObject *container, DocLib::Doc *document) override;

    // The entries a map view's "Show" pie sub-menu and its context menus get from the manager;
    // nothing for a read-only view.
    void addShowPieMenuEntries(MindmapView *view, UIUtil::PieMenu *menu, bool readOnly);
    void addMapMenuEntries(MindmapView *view, QMenu *menu, bool readOnly);
    // Checks or unchecks "Create Links"; its toggle switches the focused view's mode.
    void setCreateLinksChecked(bool on);

    // The focused map view, null when none has focus.
    MindmapView *currentMapView() const;
    // A command by its registry name, null when the set-up pass did not make it.
    QAction *action(const QString &name) const;

public slots:
    void docLocked(const QString &holder);
    void docUnlocked(const QString &holder);
    void setCreateLinks(bool on);
    void setCreateIdeas(bool on);
    void setCreateLinkedIdeas(bool on);
    void setRotateAndTilt(bool on);
    void setStickyIdeas(bool on);
    void handleThreeDEnabledChanged(bool enabled);
    void updateButtons() override;
    void onObjectFocusActivated(QObject *object) override;
    void onObjectFocusDeactivated(QObject *object) override;

private:
    void createModeActions();
    QAction *addModeAction(const char *name, const char *icon, const QString &text, const QString &toolTip,
                           const QString &whatsThis, void (MindmapViewManager::*slot)(bool));
    void attachView(QObject *view);
    void detachView();
    void refreshControls(MindmapView *view);
    void updateModeActions(MindmapView *view);
    // The current document is locked, and not by this manager.
    bool isLockedByOther() const;

    QPointer<QObject> m_mapView;
    QHash<QString, QPointer<QAction>> m_actions;
};

} // namespace MMView
} // namespace Orvan
