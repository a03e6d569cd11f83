#include "fuzz/FuzzGuiApplication.h"
#include "fuzz/FuzzInput.h"
#include "tables/model/Table.h"
#include "tables/model/TableCell.h"
#include "tables/model/TableFormula.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzInput::startGuiApplication(argc, argv);
    return 0;
}

// Formula texts come from documents and the clipboard: compiling, evaluating and moving
// them must end, and never read outside the program or the stacks.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 64 * 1024)
        return 0;
    const QString text = FuzzInput::text(data, size);
    using namespace Orvan::TableLib;

    Orvan::Util::Formula plain;
    plain.setFormula(text);
    plain.evaluate();

    TableFormula detached(nullptr, text);
    detached.evaluate();
    TableFormula::shiftReferences(text, 3, -2);

    // The same text as a cell formula of a small sheet that its references may name.
    Table table(QUuid(), nullptr, QSize(4, 4));
    table.createTableCell(0, 0)->setValueFromInput(QStringLiteral("2"));
    table.createTableCell(1, 1)->setValueFromInput(QStringLiteral("=A1*2"));
    table.createTableCell(2, 2)->setValueFromInput(QString(QLatin1Char('=') + text));
    table.recalculate();
    table.toHtml();
    return 0;
}
