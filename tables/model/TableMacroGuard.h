#pragma once

#include <QPointer>
#include <QString>

namespace Orvan {
namespace TableLib {

class Table;

// Opens a table macro and closes it on every way out of the scope, exceptions included,
// so the owner's undo macro can never be left open. Does nothing without a table.
class TableMacroGuard
{
public:
    TableMacroGuard(Table *table, const QString &text);
    ~TableMacroGuard();

    TableMacroGuard(const TableMacroGuard &) = delete;
    TableMacroGuard &operator=(const TableMacroGuard &) = delete;

    // Closes the macro now rather than at the end of the scope.
    void close();

private:
    QPointer<Table> m_table;
    bool m_open = false;
};

} // namespace TableLib
} // namespace Orvan
