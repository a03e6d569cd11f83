/*
 * Links fill style values with fixed text keys and translated labels. One constant table holds the
 * three together; a lookup by value finds the row for the key and the label, while the search by
 * name and the list of values walk the table themselves. Nothing is cached or changed, so the
 * functions can be called in whatever order.
 */
#include "core/FillStyleEnum.h"

#include <QCoreApplication>

namespace Orvan {
namespace UIUtil {

namespace {

struct FillStyleRow
{
    // Compared exactly and read as Latin-1, so a key must stay plain ASCII or Latin-1 text and its
    // case matters.
    const char *key;
    const char *text;
    int value;
};

// Row order is the order fillStyleValues returns. A search stops at the first match, so a second
// row with the same value or key would never be found.
const FillStyleRow FillStyleRows[] = {
    {"nofill", QT_TRANSLATE_NOOP("Orvan::Global::Enums", "Not filled"), FillStyleEnum::NoFill},
    {"solid", QT_TRANSLATE_NOOP("Orvan::Global::Enums", "Solid"), FillStyleEnum::Solid},
    {"dense1", QT_TRANSLATE_NOOP("Orvan::Global::Enums", "Dense 1"), FillStyleEnum::Dense1},
    {"dense2", QT_TRANSLATE_NOOP("Orvan::Global::Enums", "Dense 2"), FillStyleEnum::Dense2},
    {"dense3", QT_TRANSLATE_NOOP("Orvan::Global::Enums", "Dense 3"), FillStyleEnum::Dense3},
    {"dense4", QT_TRANSLATE_NOOP("Orvan::Global::Enums", "Dense 4"), FillStyleEnum::Dense4},
    {"dense5", QT_TRANSLATE_NOOP("Orvan::Global::Enums", "Dense 5"), FillStyleEnum::Dense5},
    {"dense6", QT_TRANSLATE_NOOP("Orvan::Global::Enums", "Dense 6"), FillStyleEnum::Dense6},
    {"dense7", QT_TRANSLATE_NOOP("Orvan::Global::Enums", "Dense 7"), FillStyleEnum::Dense7},
    {"hor", QT_TRANSLATE_NOOP("Orvan::Global::Enums", "Horizontal Lines"), FillStyleEnum::Horizontal},
    {"ver", QT_TRANSLATE_NOOP("Orvan::Global::Enums", "Vertical Lines"), FillStyleEnum::Vertical},
    {"cross", QT_TRANSLATE_NOOP("Orvan::Global::Enums", "Cross Lines"), FillStyleEnum::Cross},
    {"bdiag", QT_TRANSLATE_NOOP("Orvan::Global::Enums", "Backward Diagonal Lines"), FillStyleEnum::BDiagonal},
    {"fdiag", QT_TRANSLATE_NOOP("Orvan::Global::Enums", "Forward Diagonal Lines"), FillStyleEnum::FDiagonal},
    {"diagcross", QT_TRANSLATE_NOOP("Orvan::Global::Enums", "Diagonal Crossed Lines"),
     FillStyleEnum::DiagonalCross},
    {"lineargradient", QT_TRANSLATE_NOOP("Orvan::Global::Enums", "Linear Gradient"),
     FillStyleEnum::LinearGradient},
    {"radialgradient", QT_TRANSLATE_NOOP("Orvan::Global::Enums", "Radial Gradient"),
     FillStyleEnum::RadialGradient},
};

const FillStyleRow *fillStyleRow(int value)
{
    for (const FillStyleRow &row : FillStyleRows) {
        // The loop variable is a reference, so the address points into the static table and stays
        // valid after the return.
        if (row.value == value)
            return &row;
    }
    return nullptr;
}

} // namespace

QString fillStyleName(int value)
{
    const FillStyleRow *row = fillStyleRow(value);
    return row ? QString::fromLatin1(row->key) : QString();
}

QString fillStyleText(int value)
{
    const FillStyleRow *row = fillStyleRow(value);
    // The context must equal the one in the table's QT_TRANSLATE_NOOP marks, or the label stays
    // untranslated. Translating here, not in the table, lets a newly installed translator take
    // effect at the next call.
    return row ? QCoreApplication::translate("Orvan::Global::Enums", row->text) : QString();
}

QList<int> fillStyleValues()
{
    QList<int> values;
    for (const FillStyleRow &row : FillStyleRows)
        values << row.value;
    return values;
}

int fillStyleFromName(const QString &name)
{
    for (const FillStyleRow &row : FillStyleRows) {
        if (name == QLatin1String(row.key))
            return row.value;
    }
    // An unknown name cannot be told from "nofill": "Solid" with a capital S also ends here.
    return FillStyleEnum::NoFill;
}

} // namespace UIUtil
} // namespace Orvan
