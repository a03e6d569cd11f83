#pragma once

#include "framework/managers/Manager.h"

#include <QHash>
#include <QString>

namespace Orvan {
namespace DocWindowMan {

class DocViewFrameCreator;

// The window's manager of window and view commands. So far it keeps the table of view
// creators through which the map view and text view managers supply a window's views.
class DocWindowManager : public OrvanBase::Manager
{
    Q_OBJECT
public:
    explicit DocWindowManager(QObject *container);
    ~DocWindowManager() override;

    // Registers the kind with the container's factory table.
    static void registerKind();

    void setup(int pass, QObject *window) override;
    void connectDocumentLocks() override;
    void clearUI() override;
    QString name() const override;

    // Stores or replaces the creator of a view name; the creator stays its owner's.
    void registerDocViewFrameCreator(const QString &name, DocViewFrameCreator *creator);
    // Null for a name nobody registered.
    DocViewFrameCreator *docViewFrameCreator(const QString &name) const;

public slots:
    void updateButtons() override;

private:
    QHash<QString, DocViewFrameCreator *> m_creators;
};

} // namespace DocWindowMan
} // namespace Orvan
