#pragma once

#include "core/VariableDef.h"

#include <QHash>
#include <QString>
#include <QVariant>

namespace Orvan {
namespace UIUtil {

// One registered setting: its definition and its parsed default value.
struct VariableTableEntry
{
    Orvan::Util::VariableDef definition;
    QVariant defaultValue;
};

// Definitions and defaults by variable name; the first registration of a name wins.
using VariableTable = QHash<QString, VariableTableEntry>;

} // namespace UIUtil
} // namespace Orvan
