/*
 * Connects the variable changes of a root to a slot that ignores both arguments and does nothing;
 * as the root's child object, the watcher is deleted by Qt together with it.
 */
#include "document/model/DocumentSettingsWatcher.h"

#include "document/model/RootNode.h"

namespace Orvan {
namespace Document {

DocumentSettingsWatcher::DocumentSettingsWatcher(RootNode *root)
    : QObject(root)
{
    setObjectName(QStringLiteral("DocumentSettingsWatcher"));
    if (root) {
        connect(root, qOverload<int, const QString &>(&RootNode::variableChanged), this,
                &DocumentSettingsWatcher::handleVariableChanged);
    }
}

DocumentSettingsWatcher::~DocumentSettingsWatcher() = default;

void DocumentSettingsWatcher::handleVariableChanged(int, const QString &)
{
}

} // namespace Document
} // namespace Orvan
