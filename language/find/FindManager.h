#pragma once

#include "framework/managers/Manager.h"
#include "language/find/FinderToolBar.h"

#include <QAction>
#include <QPointer>

namespace Orvan {
namespace FindMan {

// The window's "F&ind" command and find tool bar, watched, not owned by the manager's fields.
struct FindManagerUIWidgets
{
    QPointer<QAction> showFinder;
    QPointer<FindLib::FinderToolBar> finder;
};

// Find in one document window: passes each request of the window's find tool bar to the
// focused searchable view and reports the outcome in the status bar. The searching is the
// views' own.
class FindManager : public OrvanBase::Manager
{
    Q_OBJECT
public:
    explicit FindManager(QObject *container);
    ~FindManager() override;

    // Makes the window's containers create this manager for its kind.
    static void registerKind();

    void setup(int pass, QObject *window) override;
    void connectDocumentLocks() override;
    void clearUI() override;
    QString name() const override;
    void viewChanged(QObject *view) override;
    void viewRemoved(QObject *view) override;

    QObject *currentView() const { return m_currentView.data(); }
    QAction *showFinderAction() const { return m_widgets.showFinder.data(); }
    FindLib::FinderToolBar *finder() const { return m_widgets.finder.data(); }

public slots:
    void showFinder();
    void handleFinderVisibilityChanged(bool visible);
    void handleFindClicked(const QString &text, int flags);
    void handleClearClicked();
    void updateButtons() override;
    void onObjectFocusActivated(QObject *object) override;
    void onObjectFocusDeactivated(QObject *object) override;

private:
    void createCommands(QObject *window);
    void placeCommands(QObject *window);
    void setFindEnabled(bool enabled);

    QPointer<QObject> m_currentView;
    FindManagerUIWidgets m_widgets;
};

} // namespace FindMan
} // namespace Orvan
