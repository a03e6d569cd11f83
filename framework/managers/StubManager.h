#pragma once

#include "framework/managers/Manager.h"
#include "framework/managers/ManagerKind.h"

namespace Orvan {
namespace OrvanBase {

// Stands for a manager kind whose library has not registered it: it has the kind's name
// and start text and does nothing else, so a window's shell works before every feature does.
class StubManager : public Manager
{
    Q_OBJECT
public:
    StubManager(ManagerKind kind, QObject *container);

    ManagerKind kind() const { return m_kind; }

    void setup(int pass, QObject *window) override;
    void connectDocumentLocks() override;
    void clearUI() override;
    void init() override;
    QString name() const override;

public slots:
    void updateButtons() override;

private:
    ManagerKind m_kind;
};

} // namespace OrvanBase
} // namespace Orvan
