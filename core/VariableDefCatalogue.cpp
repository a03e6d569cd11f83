/*
 * Holds setting definitions in one process-wide map keyed by name. The static calls reach it
 * through instance(), so even a look-up creates it, and a look-up sees only what was added before
 * it.
 */
#include "core/VariableDefCatalogue.h"

namespace Orvan {
namespace Util {

namespace {
VariableDefCatalogue *s_catalogue = nullptr;
}

VariableDefCatalogue::VariableDefCatalogue() = default;

VariableDefCatalogue::~VariableDefCatalogue()
{
    // Lets a later accessor call build a fresh catalogue instead of using a dead one.
    if (s_catalogue == this)
        s_catalogue = nullptr;
}

VariableDefCatalogue *VariableDefCatalogue::instance()
{
    if (!s_catalogue)
        s_catalogue = new VariableDefCatalogue;
    return s_catalogue;
}

// Replaces the stored copy when the name is already present, so the last registration of a name
// wins.
void VariableDefCatalogue::add(const VariableDef &def)
{
    QMap<QString, VariableDef> &definitions = instance()->m_definitions;
    const QString name = def.name();
    auto it = definitions.find(name);
    if (it != definitions.end())
        *it = def;
    else
        definitions.insert(name, def);
}

bool VariableDefCatalogue::contains(const QString &name)
{
    return instance()->m_definitions.contains(name);
}

VariableDef VariableDefCatalogue::definition(const QString &name)
{
    return instance()->m_definitions.value(name);
}

void VariableDefCatalogue::shutdown()
{
}

} // namespace Util
} // namespace Orvan
