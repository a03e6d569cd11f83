#include "fuzz/FuzzGuiApplication.h"
#include "tables/model/Table.h"
#include "tables/model/TableCell.h"

#include <QMimeData>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzInput::startGuiApplication(argc, argv);
    return 0;
}

// Clipboard data comes from any program: the first byte picks the form, the rest is the
// payload. Checking and dropping it must end, and whatever lands must copy out again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 256 * 1024)
        return 0;
    const QByteArray payload(reinterpret_cast<const char *>(data + 1), int(size - 1));
    QMimeData mime;
    if (data[0] & 1)
        mime.setData(QStringLiteral("application/orvanworks-table"), payload);
    else
        mime.setData(QStringLiteral("text/html"), payload);

    using namespace Orvan::TableLib;
    Table table(QUuid(), nullptr, QSize(4, 4));
    table.createTableCell(1, 1)->setValueFromInput(QStringLiteral("1"));
    const QModelIndex target = table.index(1, 1);
    const Qt::DropAction action = (data[0] & 2) ? Qt::MoveAction : Qt::CopyAction;
    if (table.canDropMimeData(&mime, action, -1, -1, target))
        table.dropMimeData(&mime, action, -1, -1, target);

    QModelIndexList indexes;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column)
            indexes.append(table.index(row, column));
    }
    delete table.mimeData(indexes);
    return 0;
}
