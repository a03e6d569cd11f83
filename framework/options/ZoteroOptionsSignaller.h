#pragma once

#include <QObject>
#include <QString>

namespace Orvan {
namespace Util {
class VariableContainer;
}

namespace ZoteroOptionsUI {

// Turns the store's changes of the online reference library's options into one signal each.
class ZoteroOptionsSignaller : public QObject
{
    Q_OBJECT
public:
    // parent is the store seen as a QObject; its variableChanged(int, QString) drives the signals.
    ZoteroOptionsSignaller(Orvan::Util::VariableContainer *store, QObject *parent, const QString &name);
    ~ZoteroOptionsSignaller() override;

signals:
    void zoteroConnectionsListChanged();
    void showZoteroViewerChanged();

public slots:
    void handleVariableChanged(int group, const QString &name);

private:
    Orvan::Util::VariableContainer *m_store;
};

} // namespace ZoteroOptionsUI
} // namespace Orvan
