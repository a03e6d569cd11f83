/*
 * Listens to the general variableChanged signal of its parent and passes on the two changes that
 * concern this library as signals without arguments. Receivers have to read the new value from the
 * options themselves.
 */
#include "framework/options/ZoteroOptionsSignaller.h"

#include "core/VariableDefs.h"
#include "framework/managers/MetaConnect.h"

namespace Orvan {
namespace ZoteroOptionsUI {

ZoteroOptionsSignaller::ZoteroOptionsSignaller(Orvan::Util::VariableContainer *store, QObject *parent, const QString &name)
    : QObject(parent)
    , m_store(store)
{
    // Signal and slot are bound by their signature text, so renaming the slot or changing its
    // parameters also means changing the string below.
    setObjectName(name);
    // The store object is the settings store itself or an object relaying its signals.
    OrvanBase::connectByName(parent, "variableChanged(int,QString)", this, "handleVariableChanged(int,QString)");
}

ZoteroOptionsSignaller::~ZoteroOptionsSignaller() = default;

void ZoteroOptionsSignaller::handleVariableChanged(int group, const QString &name)
{
    const Orvan::Util::VariableDef &connections = Orvan::Util::VariableDefs::ZoteroOptions::zoteroconnections;
    const Orvan::Util::VariableDef &viewer = Orvan::Util::VariableDefs::ProgramOptions::showzoteroviewer;
    // Both group and name must match; an equal name in another group is ignored, as are all other
    // variables.
    if (group == connections.group() && name == connections.name())
        emit zoteroConnectionsListChanged();
    else if (group == viewer.group() && name == viewer.name())
        emit showZoteroViewerChanged();
}

} // namespace ZoteroOptionsUI
} // namespace Orvan
