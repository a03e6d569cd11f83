#pragma once

#include "framework/docs/DocGuard.h"
#include "framework/managers/Manager.h"

#include <QPointer>
#include <QString>

class QAction;
class QMenu;

namespace Orvan {
namespace OrvanUtil {
class OperationStack;
}
namespace UIUtil {
class PieMenuIF;
}

namespace OpMan {

class OperationManagerUIWidgets;
class UndoView;

// Owns a window's Undo and Redo commands. It knows no documents: it follows the focused
// view that implements UndoView, watches that view's operation stack, shows what the next
// undo or redo would do, and runs one step at a time on it.
class OperationManager : public OrvanBase::Manager, public DocLib::DocGuard
{
    Q_OBJECT
public:
    explicit OperationManager(QObject *container);
    ~OperationManager() override;

    // Lets containers create this manager for its kind.
    static void registerKind();

    void setup(int pass, QObject *window) override;
    void connectDocumentLocks() override;
    void newWindow(QObject *window) override;
    void clearUI() override;
    QString name() const override;
    void viewChanged(QObject *view) override;
    void viewRemoved(QObject *view) override;

    // Entries for a view's context and pie menus; nothing for read-only views.
    virtual void addToPieMenu(UndoView *view, UIUtil::PieMenuIF *menu, bool readOnly);
    virtual void addToContextMenu(UndoView *view, QMenu *menu, bool readOnly);

    OperationManagerUIWidgets *widgets() const { return m_widgets; }
    QAction *undoAction() const;
    QAction *redoAction() const;
    QObject *currentView() const { return m_currentView.data(); }
    OrvanUtil::OperationStack *currentStack() const;

signals:
    void operationDone();

public slots:
    void handleOperationStackReplaced();
    void docLocked(const QString &holder);
    void docUnlocked(const QString &holder);
    void editMenuAboutToShow();
    void handleUndoStackChanged();
    void undo();
    void redo();
    void updateButtons(UndoView *view, OperationManagerUIWidgets *widgets);
    void updateButtons() override;
    void onObjectFocusActivated(QObject *object) override;
    void onObjectFocusDeactivated(QObject *object) override;

private:
    void createActions(QObject *window);
    void placeActions(QObject *window);
    void followView(QObject *object);
    void dropView(QObject *object);
    void watchStack(OrvanUtil::OperationStack *stack);
    void unwatchStack();
    UndoView *currentUndoView() const;
    void runStep(bool undoStep);

    QPointer<QObject> m_currentView;
    QPointer<QObject> m_currentStack;
    QString m_redoWhatsThis;
    QString m_undoWhatsThis;
    QString m_redoToolTip;
    QString m_undoToolTip;
    OperationManagerUIWidgets *m_widgets;
};

} // namespace OpMan
} // namespace Orvan
