#pragma once

#include "framework/docs/DocGuard.h"
#include "framework/managers/Manager.h"
#include "media/presentation/PresentationControl.h"
#include "widgets/controls/AnimatedAction.h"

#include <QAction>
#include <QDockWidget>
#include <QPointer>

#include <memory>


namespace Orvan {
namespace PresentationMan {

// The presenter's commands and panel of a window, kept by the manager as weak pointers.
struct PresentationManagerUIWidgets
{
    QPointer<OrvanWidgets::AnimatedAction> presenter;
    QPointer<PresentationControl> control;
    QPointer<QDockWidget> dock;
    QPointer<QAction> presenterSettings;
};

// The window's presenter: the "P&resenter" command shows the floating Presentation Control,
// which drives the window's presentation view idea by idea; "Presenter Settings" opens the
// document's Presenter page.
class PresentationManager : public OrvanBase::Manager, public DocLib::DocGuard
{
    Q_OBJECT
public:
    explicit PresentationManager(QObject *container);
    ~PresentationManager() override;

    // Makes the window's containers create this manager for its kind.
    static void registerKind();

    void setup(int pass, QObject *window) override;
    void connectDocumentLocks() override;
    void clearUI() override;
    QString name() const override;

    // True while the presentation control is shown.
    bool isPresenterActive() const;
    // Does what the control's stop button does; nothing without a control.
    void stopPresenter();

    QAction *presenterAction() const;
    QAction *presenterSettingsAction() const;
    PresentationControl *control() const;
    QDockWidget *dock() const;

public slots:
    void docLocked(const QString &holder);
    void docUnlocked(const QString &holder);
    void togglePresentation(bool on);
    void stopPresentation();
    void controllerVisibilityChanged(bool visible);
    void onPresenterSettingsClicked();
    void updateButtons() override;

private:
    bool createControl();
    void refuse();
    bool lockedByOther() const;

    std::unique_ptr<PresentationManagerUIWidgets> m_widgets;
};

} // namespace PresentationMan
} // namespace Orvan
