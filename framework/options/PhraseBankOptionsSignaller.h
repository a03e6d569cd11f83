#pragma once

#include <QObject>
#include <QStringList>

namespace Orvan {
namespace Util {
class VariableContainer;
}

namespace PhraseBankOptionsUI {

// Turns the store's changes of the phrase-bank options into typed signals. A change of the
// macro list alone says nothing: it is always written just before the list of paths.
class PhraseBankOptionsSignaller : public QObject
{
    Q_OBJECT
public:
    // parent is the store seen as a QObject; its variableChanged(int, QString) drives the signals.
    PhraseBankOptionsSignaller(Orvan::Util::VariableContainer *store, QObject *parent);
    ~PhraseBankOptionsSignaller() override;

signals:
    void phraseBankEnabledChanged(bool enabled);
    void phraseBankFilesChanged(const QStringList &paths);

public slots:
    void handleVariableChanged(int group, const QString &key);

private:
    Orvan::Util::VariableContainer *m_store;
};

} // namespace PhraseBankOptionsUI
} // namespace Orvan
