#pragma once

#include "framework/docs/DocGuard.h"
#include "framework/managers/Manager.h"

#include <QPointer>

#include <memory>

class QAction;

namespace Orvan {
namespace RefMan {

class RefView;

// The window's reference commands, watched, not owned.
struct ReferenceManagerUIWidgets
{
    QPointer<QAction> addReference;
    QPointer<QAction> editBibRef;
};

// The reference commands of one document window: "Add &Ref..." inserts a reference to an idea,
// a bibliographic reference, an image or a table into the idea the focused view edits; "Edit
// &Ref..." edits the bibliographic data of the view's current item. Both act on the focused
// view through its RefView and are enabled from what it answers.
class ReferenceManager : public OrvanBase::Manager, public DocLib::DocGuard
{
    Q_OBJECT
public:
    explicit ReferenceManager(QObject *container);
    ~ReferenceManager() override;

    // Registers the manager kind and the opener of the selection dialog.
    static void registerKind();

    void setup(int pass, QObject *window) override;
    void connectDocumentLocks() override;
    void clearUI() override;
    QString name() const override;
    void viewChanged(QObject *view) override;
    void viewRemoved(QObject *view) override;

    // The focused reference view while it lives, else null.
    QObject *currentView() const { return m_currentView.data(); }
    const ReferenceManagerUIWidgets &widgets() const { return *m_widgets; }

public slots:
    void docLocked(const QString &holder);
    void docUnlocked(const QString &holder);
    void addReference();
    void editBibRef();
    void updateButtons(Orvan::RefMan::RefView *view, Orvan::RefMan::ReferenceManagerUIWidgets *widgets);
    void updateButtons() override;
    void onObjectFocusActivated(QObject *object) override;
    void onObjectFocusDeactivated(QObject *object) override;

private:
    void createCommands(QObject *window);
    void placeCommands(QObject *window);
    QAction *makeCommand(QObject *window, const QString &name, const QString &icon, const QString &text,
                         const QString &whatsThis, const QString &toolTip, void (ReferenceManager::*slot)());
    RefView *liveView() const;
    void releaseCurrentView();

    QPointer<QObject> m_currentView;
    std::unique_ptr<ReferenceManagerUIWidgets> m_widgets;
};

} // namespace RefMan
} // namespace Orvan
