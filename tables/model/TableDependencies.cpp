#include "tables/model/Table.h"

#include "tables/model/CellRange.h"
#include "tables/model/TableCell.h"

#include <QHash>
#include <QSet>

#include <functional>
#include <queue>
#include <vector>

namespace Orvan {
namespace TableLib {

namespace {

// Tables whose recalculation is under way. Each evaluated cell stores its value, which
// asks for another recalculation; the running one already follows the dependency order,
// so the nested requests are dropped instead of recursing once per formula.
QSet<const Table *> &tablesRecalculating()
{
    static QSet<const Table *> tables;
    return tables;
}

struct DependencyNode
{
    TableCell *cell = nullptr;
    CellCoords coords;
    // Coordinates still to settle before this node, each once.
    QSet<CellCoords> waitingFor;
};

} // namespace

bool Table::checkFormulas()
{
    const CellList cells = cellList();
    for (TableCell *cell : cells) {
        if (cell->isFormula() && !cell->compileFormula())
            return false;
    }
    return true;
}

void Table::recalculate()
{
    QSet<const Table *> &running = tablesRecalculating();
    if (running.contains(this))
        return;
    running.insert(this);
    const CellCoordsList order = m_calculationOrder;
    for (const CellCoords &coords : order) {
        TableCell *c = cell(coords);
        if (c && c->isFormula())
            c->evaluateFormula();
    }
    running.remove(this);
}

bool Table::isReferenced(const TableCell *cell) const
{
    if (!cell)
        return false;
    for (const TableCell *other : m_cells) {
        if (other->isFormula() && other->isReferencedBy(cell))
            return true;
    }
    return false;
}

QPair<bool, QString> Table::analyseDependencies()
{
    m_calculationOrder.clear();

    // One node per cell, in cell order.
    std::vector<DependencyNode> nodes;
    nodes.reserve(size_t(m_cells.size()));
    bool anyFormula = false;
    for (TableCell *cell : qAsConst(m_cells)) {
        DependencyNode node;
        node.cell = cell;
        node.coords = cell->coords();
        if (cell->isFormula()) {
            anyFormula = true;
            const QString own = node.coords.toString();
            QStringList singles;
            QList<CellRange> ranges;
            for (const QString &entry : cell->referenceList()) {
                if (entry.contains(QLatin1Char(':')))
                    ranges.append(CellRange::fromString(entry));
                else
                    singles.append(entry);
            }
            const QPair<CellCoordsList, QStringList> resolved = resolveReferences(singles);
            if (!resolved.second.isEmpty()) {
                const QString message = resolved.second.size() == 1
                    ? tr("Formula in cell %1 depends on undefined cell %2. Cannot continue.")
                    : tr("Formula in cell %1 depends on undefined cells %2. Cannot continue.");
                const QString text = message.arg(own, resolved.second.join(QLatin1Char(',')));
                cell->setDependencyError(text);
                return qMakePair(false, text);
            }
            bool selfReference = resolved.first.contains(node.coords);
            for (const CellRange &range : qAsConst(ranges))
                selfReference = selfReference || range.contains(node.coords);
            if (selfReference) {
                const QString text = tr("Formula in cell %1 depends on itself. Cannot continue.").arg(own);
                cell->setDependencyError(text);
                return qMakePair(false, text);
            }
            for (const CellCoords &coords : resolved.first) {
                if (hasCellAt(coords))
                    node.waitingFor.insert(coords);
            }
            if (!ranges.isEmpty()) {
                for (const TableCell *other : qAsConst(m_cells)) {
                    for (const CellRange &range : qAsConst(ranges)) {
                        if (range.contains(other->coords()))
                            node.waitingFor.insert(other->coords());
                    }
                }
            }
        }
        nodes.push_back(node);
    }
    if (!anyFormula)
        return qMakePair(true, QString());

    // Kahn's algorithm; the heap hands out the ready node that comes first in cell order,
    // so the order matches a scan of the cells that settles one ready cell at a time.
    QHash<CellCoords, std::vector<int>> dependents;
    std::priority_queue<int, std::vector<int>, std::greater<int>> ready;
    for (int i = 0; i < int(nodes.size()); ++i) {
        if (nodes[size_t(i)].waitingFor.isEmpty())
            ready.push(i);
        for (const CellCoords &coords : qAsConst(nodes[size_t(i)].waitingFor))
            dependents[coords].push_back(i);
    }

    QSet<CellCoords> settled;
    QSet<CellCoords> ordered;
    int settledNodes = 0;
    while (!ready.empty()) {
        const int index = ready.top();
        ready.pop();
        const DependencyNode &node = nodes[size_t(index)];
        ++settledNodes;
        if (node.cell->isFormula() && !ordered.contains(node.coords)) {
            ordered.insert(node.coords);
            m_calculationOrder.append(node.coords);
        }
        if (settled.contains(node.coords))
            continue;
        settled.insert(node.coords);
        const auto it = dependents.constFind(node.coords);
        if (it == dependents.constEnd())
            continue;
        for (int dependent : it.value()) {
            QSet<CellCoords> &waiting = nodes[size_t(dependent)].waitingFor;
            waiting.remove(node.coords);
            if (waiting.isEmpty())
                ready.push(dependent);
        }
    }

    if (settledNodes < int(nodes.size()))
        return qMakePair(false, tr("Formulas on this table are creating a logical loop. Cannot continue."));
    return qMakePair(true, QString());
}

} // namespace TableLib
} // namespace Orvan
