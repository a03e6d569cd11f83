#pragma once

#include "tables/model/Formula.h"

#include <QStringList>

#include <functional>

namespace Orvan {
namespace TableLib {

class Table;

// The formula of a table cell: the engine with names read as cells of its table and
// SUM/AVERAGE arguments read as cell lists such as "A1:B3,D2".
class TableFormula : public Util::Formula
{
public:
    // The text is the formula without the cell's leading "=".
    TableFormula(Table *table, const QString &text);
    ~TableFormula() override;

    Table *table() const { return m_table; }
    // Every reference met while compiling, once each, in the order met: single cells
    // ("B3") and the list texts given to SUM and AVERAGE ("A1:A5").
    QStringList references() const { return m_references; }

    bool isCellReference(const QString &operand) const override;
    double cellValue(const QString &reference) const override;
    bool isCellRange(const QString &text) const override;
    QList<double> rangeValues(const QString &range) const override;
    void addReference(const QString &text) override;
    void clearReferences() override;

    // The formula text with every cell reference and every SUM or AVERAGE list moved by
    // the deltas. Only whole references are replaced: "A1" inside "A10" or "G10" inside
    // "LOG10" never is. A leading "=" is kept.
    static QString shiftReferences(const QString &text, int rowDelta, int columnDelta);

    // The formula text after rows (or columns) were inserted or removed: every reference
    // whose row (column) index is at least first moves by delta; the corners of a range
    // move on their own. Matching as for shiftReferences.
    static QString shiftReferencesFrom(const QString &text, bool rows, int first, int delta);

    // The text as the engine reads it: the cell's formula without its leading "=".
    static QString body(const QString &cellFormula);

    // Whole-text matches of one reference ("AB12") and of a cell list ("A1:B2,C3").
    static bool matchesCellReference(const QString &text);
    static bool matchesCellList(const QString &text);

private:
    static QString rewriteReferences(const QString &text, const std::function<QString(const QString &)> &map);

    Table *m_table = nullptr;
    QStringList m_references;
};

} // namespace TableLib
} // namespace Orvan
