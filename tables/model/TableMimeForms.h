#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QMimeData;

namespace Orvan {
namespace TableLib {

class TableCell;
class TableColumn;
class TableProperties;
class TableRow;

// The clipboard forms of copied cells: the program's own table XML, which carries every
// property, and HTML, CSV and plain text for other programs. Only the XML and the HTML
// are read back.
class TableMimeForms
{
public:
    using CellList = QList<TableCell *>;
    using RowList = QList<TableRow *>;
    using ColumnList = QList<TableColumn *>;

    static QString nativeMimeType();
    // The four forms, in the order they are offered.
    static QStringList mimeTypes();

    // Each writer answers false without writing when the data or the properties are
    // missing or there is no cell, and true once it set its form.
    static bool writeNative(QMimeData *data, const TableProperties *properties, const CellList &cells,
                            const RowList &rows, const ColumnList &columns);
    static bool writeHtml(QMimeData *data, const TableProperties *properties, const CellList &cells,
                          const RowList &rows, const ColumnList &columns);
    static bool writeCsv(QMimeData *data, const TableProperties *properties, const CellList &cells,
                         const RowList &rows, const ColumnList &columns);
    static bool writePlainText(QMimeData *data, const TableProperties *properties, const CellList &cells,
                               const RowList &rows, const ColumnList &columns);

    // The readers empty and fill the lists with detached cells, rows and columns, which
    // the caller owns. Each answers true when it read its form.
    static bool readNative(const QMimeData *data, TableProperties *properties, CellList &cells,
                           RowList &rows, ColumnList &columns);
    static bool readHtml(const QMimeData *data, TableProperties *properties, CellList &cells,
                         RowList &rows, ColumnList &columns);
    static bool readCsv(const QMimeData *data, TableProperties *properties, CellList &cells,
                        RowList &rows, ColumnList &columns);

    // The native form as text, for writers that want it without a QMimeData.
    static QByteArray nativeXml(const TableProperties &properties, const CellList &cells,
                                const RowList &rows, const ColumnList &columns);
};

} // namespace TableLib
} // namespace Orvan
