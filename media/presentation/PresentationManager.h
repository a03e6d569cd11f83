#pragma once

#include "framework/managers/Manager.h"

namespace Orvan {
namespace PresentationMan {

// The window's presenter. It drives the window's presentation view from a floating control
// panel; the window asks it whether a presentation runs and tells it to stop one.
class PresentationManager : public OrvanBase::Manager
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

public slots:
    void updateButtons() override;
};

} // namespace PresentationMan
} // namespace Orvan
