/*
 * Translates between enumeration values, stored keys and display texts by searching two constant
 * tables from the top. The templates hold the search and conversion code once for both tables, and
 * the public functions at the end only choose a table and, for reading a key, the value that
 * stands for an unknown one. Both directions read the same rows, so a key written for a value is
 * read back as that value.
 */
#include "core/StyleKeyTables.h"

#include <QCoreApplication>

namespace Orvan {
namespace UIUtil {

namespace {

// One table row, made of literals and constants so that the tables need no setup at run time. The
// text is the untranslated source text.
struct StyleKeyRow
{
    const char *key;
    const char *text;
    int value;
};

// QT_TRANSLATE_NOOP only marks the literal for the translation tools and leaves it as it is. The
// context must match the one styleKeyText() passes to translate(), or the translation is not
// found.
#define TR_STYLE_KEY(text) QT_TRANSLATE_NOOP("Orvan::Global::Enums", text)

// Row order is the order fillStyleValues() returns, while the numbers come from the enumeration,
// so rows can move without changing what a key means. Changing a key would make text stored under
// the old one unreadable.
const StyleKeyRow FillStyleRows[] = {
    {"nofill", TR_STYLE_KEY("Not filled"), FillStyleEnum::NoFill},
    {"solid", TR_STYLE_KEY("Solid"), FillStyleEnum::Solid},
    {"dense1", TR_STYLE_KEY("Dense 1"), FillStyleEnum::Dense1},
    {"dense2", TR_STYLE_KEY("Dense 2"), FillStyleEnum::Dense2},
    {"dense3", TR_STYLE_KEY("Dense 3"), FillStyleEnum::Dense3},
    {"dense4", TR_STYLE_KEY("Dense 4"), FillStyleEnum::Dense4},
    {"dense5", TR_STYLE_KEY("Dense 5"), FillStyleEnum::Dense5},
    {"dense6", TR_STYLE_KEY("Dense 6"), FillStyleEnum::Dense6},
    {"dense7", TR_STYLE_KEY("Dense 7"), FillStyleEnum::Dense7},
    {"hor", TR_STYLE_KEY("Horizontal Lines"), FillStyleEnum::Horizontal},
    {"ver", TR_STYLE_KEY("Vertical Lines"), FillStyleEnum::Vertical},
    {"cross", TR_STYLE_KEY("Cross Lines"), FillStyleEnum::Cross},
    {"bdiag", TR_STYLE_KEY("Backward Diagonal Lines"), FillStyleEnum::BDiagonal},
    {"fdiag", TR_STYLE_KEY("Forward Diagonal Lines"), FillStyleEnum::FDiagonal},
    {"diagcross", TR_STYLE_KEY("Diagonal Crossed Lines"), FillStyleEnum::DiagonalCross},
    {"lineargradient", TR_STYLE_KEY("Linear Gradient"), FillStyleEnum::LinearGradient},
    {"radialgradient", TR_STYLE_KEY("Radial Gradient"), FillStyleEnum::RadialGradient},
};

const StyleKeyRow TextHighlightRows[] = {
    {"backgroundcolor", TR_STYLE_KEY("Background Color"), ParagraphStructureStyleEnum::BackgroundColor},
    {"textcolor", TR_STYLE_KEY("Text Color"), ParagraphStructureStyleEnum::TextColor},
    {"underlinecolor", TR_STYLE_KEY("Underline Color"), ParagraphStructureStyleEnum::UnderlineColor},
    {"underlinewavecolor", TR_STYLE_KEY("Underline (Wave) Color"), ParagraphStructureStyleEnum::UnderlineWaveColor},
    {"underlinedashdot", TR_STYLE_KEY("Underline Style (Dash, Dot, DashDot)"),
     ParagraphStructureStyleEnum::UnderlineDashDot},
};

#undef TR_STYLE_KEY

// The array is taken by reference so that its length N is deduced, and a new row needs no count to
// be updated. The returned pointer goes into a static table and stays valid.
template <size_t N>
const StyleKeyRow *styleKeyRow(const StyleKeyRow (&rows)[N], int value)
{
    for (const StyleKeyRow &row : rows) {
        if (row.value == value)
            return &row;
    }
    return nullptr;
}

template <size_t N>
QString styleKeyOf(const StyleKeyRow (&rows)[N], int value)
{
    const StyleKeyRow *row = styleKeyRow(rows, value);
    return row ? QString::fromLatin1(row->key) : QString();
}

template <size_t N>
QString styleKeyText(const StyleKeyRow (&rows)[N], int value)
{
    const StyleKeyRow *row = styleKeyRow(rows, value);
    // Translating at each call, not once at start, lets the text follow a translator installed
    // later.
    return row ? QCoreApplication::translate("Orvan::Global::Enums", row->text) : QString();
}

template <size_t N>
QList<int> styleKeyValues(const StyleKeyRow (&rows)[N])
{
    QList<int> values;
    for (const StyleKeyRow &row : rows)
        values << row.value;
    return values;
}

template <size_t N>
int styleKeyValue(const StyleKeyRow (&rows)[N], const QString &key, int fallback)
{
    for (const StyleKeyRow &row : rows) {
        // An exact comparison: "solid" gives 0, but "Solid" matches no row and gives the fallback.
        if (key == QLatin1String(row.key))
            return row.value;
    }
    return fallback;
}

} // namespace

QString fillStyleName(int value) { return styleKeyOf(FillStyleRows, value); }
QString fillStyleText(int value) { return styleKeyText(FillStyleRows, value); }
QList<int> fillStyleValues() { return styleKeyValues(FillStyleRows); }
int fillStyleFromName(const QString &name) { return styleKeyValue(FillStyleRows, name, FillStyleEnum::NoFill); }

QString textHighlightKindName(int value) { return styleKeyOf(TextHighlightRows, value); }
QString textHighlightKindText(int value) { return styleKeyText(TextHighlightRows, value); }
QList<int> textHighlightKindValues() { return styleKeyValues(TextHighlightRows); }
// No row has the value -1, so a caller can tell an unknown key from the first kind, which is 0.
int textHighlightKindFromName(const QString &name) { return styleKeyValue(TextHighlightRows, name, -1); }

} // namespace UIUtil
} // namespace Orvan
