#include "tables/ui/TableEditRC.h"

#include "tables/model/Table.h"

#include <QMimeData>

namespace Orvan {
namespace TableEditUI {

using TableLib::CellCoords;

TableEditRC::TableEditRC(QWidget *parent, Orvan::UIUtil::ResourceContainer *resources, bool showCellNameBar)
    : TableEdit(parent, showCellNameBar)
    , m_resources(resources)
{
    setMouseTracking(true);
    connect(this, &TableEdit::tableChanged, this, &TableEditRC::updateWordCount);
}

TableEditRC::~TableEditRC() = default;

namespace {

CellCoords targetCell(const TableEdit &editor, const CellCoords &cell)
{
    return cell.isValid() ? cell : editor.currentCursor().topLeft();
}

} // namespace

bool TableEditRC::canInsertFromMimeData(const QMimeData *data, const CellCoords &cell) const
{
    const TableLib::Table *table = this->table();
    if (!data || !table || isReadOnly() || data->hasUrls() || data->hasImage())
        return false;
    const CellCoords at = targetCell(*this, cell);
    return table->canDropMimeData(data, Qt::CopyAction, at.row, at.column, QModelIndex());
}

void TableEditRC::insertFromMimeData(const QMimeData *data, const CellCoords &cell)
{
    TableLib::Table *table = this->table();
    if (!data || !table || isReadOnly())
        return;
    const CellCoords at = targetCell(*this, cell);
    table->dropMimeData(data, Qt::CopyAction, at.row, at.column, QModelIndex());
}

QString TableEditRC::anchorToolTip(const QString &href) const
{
    return href;
}

bool TableEditRC::canChangeBackgroundColor() const
{
    return false;
}

void TableEditRC::changeBackgroundColor(const QColor &)
{
}

bool TableEditRC::canEditImages() const
{
    return false;
}

bool TableEditRC::canEditHyperlinks() const
{
    return false;
}

void TableEditRC::setWordCountEnabled(bool enabled)
{
    if (enabled == m_wordCountEnabled)
        return;
    m_wordCountEnabled = enabled;
    updateWordCount();
}

void TableEditRC::handleChangeBackgroundColorClicked()
{
    emit changeBackgroundColorClicked();
}

void TableEditRC::updateWordCount()
{
    if (const TableLib::Table *table = this->table(); table && m_wordCountEnabled)
        emit wordCountChanged(table->wordCount());
}

} // namespace TableEditUI
} // namespace Orvan
