#pragma once

#include "framework/managers/Manager.h"

namespace Orvan {
namespace ViewMan {

// The view-activation manager of every container: when a view that takes part in managed
// focus is activated or deactivated, it tells every manager of its container.
class ViewManager : public OrvanBase::Manager
{
    Q_OBJECT
public:
    explicit ViewManager(QObject *container);

    void setup(int pass, QObject *window) override;
    void connectDocumentLocks() override;
    void clearUI() override;
    QString name() const override;

public slots:
    void updateButtons() override;
    void onObjectFocusActivated(QObject *object) override;
    void onObjectFocusDeactivated(QObject *object) override;
};

} // namespace ViewMan
} // namespace Orvan
