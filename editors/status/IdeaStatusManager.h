#pragma once

#include "framework/docs/DocGuard.h"
#include "framework/managers/Manager.h"

#include <QPointer>

#include <memory>

namespace Orvan {
namespace IdeaStatusMan {

class IdeaStatusToolButtonMenu;
class IdeaStatusView;

// The controls the status manager made for its window; empty until set-up.
struct IdeaStatusManagerUIWidgets
{
    QPointer<IdeaStatusToolButtonMenu> statusMenu;
};

// The idea-status command of one window: a button whose list holds the status markers of the
// focused view's document and sets the picked one on every selected idea, as one undo step.
// It follows the focused IdeaStatusView and is off without a selection or while another holder
// locks the document.
class IdeaStatusManager : public OrvanBase::Manager, public DocLib::DocGuard
{
    Q_OBJECT
public:
    explicit IdeaStatusManager(QObject *container);
    ~IdeaStatusManager() override;

    // Lets containers create this manager for its kind.
    static void registerKind();

    void setup(int pass, QObject *window) override;
    void connectDocumentLocks() override;
    void clearUI() override;
    QString name() const override;
    void viewChanged(QObject *view) override;
    void viewRemoved(QObject *view) override;

    IdeaStatusManagerUIWidgets *widgets() const { return m_widgets.get(); }
    // The followed view while it lives, else null.
    IdeaStatusView *focusedIdeaStatusView() const;

public slots:
    void updateButtons() override;
    void onObjectFocusActivated(QObject *object) override;
    void onObjectFocusDeactivated(QObject *object) override;
    void docLocked(const QString &holder);
    void docUnlocked(const QString &holder);
    // Sets the status on the selected ideas of the followed view; nothing without one.
    void setIdeaStatus(int status);
    void updateButtons(Orvan::IdeaStatusMan::IdeaStatusView *view,
                       Orvan::IdeaStatusMan::IdeaStatusManagerUIWidgets *widgets);

private:
    void createMenu();
    void placeMenu(QObject *window);
    void handleEntryClicked(int entry);

    QPointer<QObject> m_followed;
    std::unique_ptr<IdeaStatusManagerUIWidgets> m_widgets;
};

} // namespace IdeaStatusMan
} // namespace Orvan
