// Key texts and display names of the value and display types.
#include "tables/model/TableCell.h"

#include <QCoreApplication>

namespace Orvan {
namespace TableLib {

namespace {

// Translates between numeric type codes, their key texts and the names shown to users by scanning
// two constant tables. Unknown codes give a null string and unknown keys give -1. Value types and
// display types are numbered separately, so a code from one table must not be looked up in the
// other: "date" is 3 as a value type but 2 as a display type.
struct TypeRow
{
    int type;
    const char *key;
};

const TypeRow kValueTypes[] = {
    {0, "double"}, {1, "int"}, {2, "bool"}, {3, "date"},
    {4, "time"}, {5, "datetime"}, {6, "string"}, {7, "formula"},
};

struct DisplayRow
{
    // Stored explicitly because the position in the table is not the code: currency is third but
    // has code 8.
    int type;
    const char *key;
    // The untranslated source text. It is only marked for translation here, since the table is
    // built once while the language is chosen at run time.
    const char *name;
};

// In list order, which is the order the type choosers show.
const DisplayRow kDisplayTypes[] = {
    {0, "double", QT_TRANSLATE_NOOP("Orvan::TableLib::TableCellProperties", "Number")},
    {1, "int", QT_TRANSLATE_NOOP("Orvan::TableLib::TableCellProperties", "Integer")},
    {8, "currency", QT_TRANSLATE_NOOP("Orvan::TableLib::TableCellProperties", "Currency")},
    {2, "date", QT_TRANSLATE_NOOP("Orvan::TableLib::TableCellProperties", "Date")},
    {3, "time", QT_TRANSLATE_NOOP("Orvan::TableLib::TableCellProperties", "Time")},
    {4, "datetime", QT_TRANSLATE_NOOP("Orvan::TableLib::TableCellProperties", "Date & Time")},
    {5, "string", QT_TRANSLATE_NOOP("Orvan::TableLib::TableCellProperties", "Text")},
    {6, "yesno", QT_TRANSLATE_NOOP("Orvan::TableLib::TableCellProperties", "Yes/No")},
    {7, "truefalse", QT_TRANSLATE_NOOP("Orvan::TableLib::TableCellProperties", "True/False")},
};

} // namespace

QString TableCell::valueTypeKey(int type)
{
    for (const TypeRow &row : kValueTypes) {
        if (row.type == type)
            return QLatin1String(row.key);
    }
    return QString();
}

int TableCell::valueTypeFromKey(const QString &key)
{
    for (const TypeRow &row : kValueTypes) {
        // The match is exact and case-sensitive, so "Int" gives -1.
        if (key == QLatin1String(row.key))
            return row.type;
    }
    return -1;
}

QString TableCell::displayTypeKey(int type)
{
    for (const DisplayRow &row : kDisplayTypes) {
        if (row.type == type)
            return QLatin1String(row.key);
    }
    return QString();
}

int TableCell::displayTypeFromKey(const QString &key)
{
    for (const DisplayRow &row : kDisplayTypes) {
        if (key == QLatin1String(row.key))
            return row.type;
    }
    return -1;
}

QString TableCell::displayTypeName(int type)
{
    for (const DisplayRow &row : kDisplayTypes) {
        // The context has to be the same string as in the table's QT_TRANSLATE_NOOP entries, or no
        // translation is found and the English text is returned.
        if (row.type == type)
            return QCoreApplication::translate("Orvan::TableLib::TableCellProperties", row.name);
    }
    return QString();
}

QList<int> TableCell::displayTypes()
{
    // Gives 0, 1, 8, 2, 3, 4, 5, 6, 7, so an index into this list must be mapped through it to get
    // a type code.
    QList<int> types;
    for (const DisplayRow &row : kDisplayTypes)
        types.append(row.type);
    return types;
}

} // namespace TableLib
} // namespace Orvan
