#pragma once

#include <QMap>
#include <QString>

#include "core/Singleton.h"
#include "core/VariableDef.h"

namespace Orvan {
namespace Util {

// The process-wide look-up of setting definitions by name (case-sensitive). The options
// areas register their definitions at start-up; the settings store answers from here
// for names no settings container declares.
class VariableDefCatalogue : public Singleton
{
public:
    // Each creates the catalogue on first use.
    static void add(const VariableDef &def);
    static bool contains(const QString &name);
    // An empty definition (as VariableDef()) for a name never registered.
    static VariableDef definition(const QString &name);

    void shutdown() override;

private:
    VariableDefCatalogue();
    ~VariableDefCatalogue() override;

    static VariableDefCatalogue *instance();

    QMap<QString, VariableDef> m_definitions;
};

} // namespace Util
} // namespace Orvan
