/*
 * Feeds arbitrary text to the table's XML reader, then writes the table out and reads that output
 * into a second table. The same input also goes through the cell list reader on its own.
 */
#include "core/Exception.h"
#include "fuzz/FuzzGuiApplication.h"
#include "fuzz/FuzzInput.h"
#include "tables/model/Table.h"
#include "tables/model/TableCell.h"

#include <QDomDocument>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzInput::startGuiApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 256 * 1024)
        return 0;
    const QString text = FuzzInput::text(data, size);
    using namespace Orvan::TableLib;
    Table table(QUuid(), nullptr, QSize(3, 3));
    try {
        table.setXml(text);
    } catch (const Orvan::Util::Exception &) {
        // Refusing a document is a correct answer.
    }
    // Whatever was read must write out and read back.
    const QString written = table.toXml();
    Table copy(QUuid(), nullptr, QSize(0, 0));
    // Nothing catches an exception here, so a table that cannot read its own output ends the run.
    copy.setXml(written);

    QDomDocument document;
    if (document.setContent(text)) {
        Table::CellList cells;
        Table::readCellList(document, cells);
        qDeleteAll(cells);
    }
    return 0;
}
