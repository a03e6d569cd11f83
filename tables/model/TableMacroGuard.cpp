/*
 * Begins a table's macro on construction and ends it once, in close or the destructor, whichever
 * comes first.
 */
#include "tables/model/TableMacroGuard.h"

#include "tables/model/Table.h"

namespace Orvan {
namespace TableLib {

TableMacroGuard::TableMacroGuard(Table *table, const QString &text)
    : m_table(table)
{
    if (m_table) {
        m_table->beginMacro(text);
        m_open = true;
    }
}

TableMacroGuard::~TableMacroGuard()
{
    close();
}

void TableMacroGuard::close()
{
    if (!m_open)
        return;
    m_open = false;
    // The QPointer is null if the table was deleted while the macro was open.
    if (m_table)
        m_table->endMacro();
}

} // namespace TableLib
} // namespace Orvan
