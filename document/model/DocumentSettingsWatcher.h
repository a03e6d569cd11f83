#pragma once

#include <QObject>
#include <QString>

namespace Orvan {
namespace Document {

class RootNode;

// Listens to the document variables of one root. At most one exists per document, as a
// child object of the root named "DocumentSettingsWatcher".
class DocumentSettingsWatcher : public QObject
{
    Q_OBJECT
public:
    explicit DocumentSettingsWatcher(RootNode *root);
    ~DocumentSettingsWatcher() override;

public slots:
    // Variable changes need no reaction yet: the settings read through the root.
    void handleVariableChanged(int group, const QString &baseName);
};

} // namespace Document
} // namespace Orvan
