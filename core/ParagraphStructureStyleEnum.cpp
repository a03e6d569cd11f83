/*
 * Maps the ways of highlighting to their stored keys and translated names through one table that
 * all the functions read. A new kind needs an enum value and a row; without the row, its name and
 * text come back empty and its key reads as -1.
 */
#include "core/ParagraphStructureStyleEnum.h"

#include <QCoreApplication>

namespace Orvan {
namespace UIUtil {

namespace {

struct TextHighlightRow
{
    const char *key;
    const char *text;
    int value;
};

// textHighlightKindValues() returns the values in this order. The texts are only marked for
// translation here; textHighlightKindText() translates them on each call, under the same context.
const TextHighlightRow TextHighlightRows[] = {
    {"backgroundcolor", QT_TRANSLATE_NOOP("Orvan::Global::Enums", "Background Color"),
     ParagraphStructureStyleEnum::BackgroundColor},
    {"textcolor", QT_TRANSLATE_NOOP("Orvan::Global::Enums", "Text Color"), ParagraphStructureStyleEnum::TextColor},
    {"underlinecolor", QT_TRANSLATE_NOOP("Orvan::Global::Enums", "Underline Color"),
     ParagraphStructureStyleEnum::UnderlineColor},
    {"underlinewavecolor", QT_TRANSLATE_NOOP("Orvan::Global::Enums", "Underline (Wave) Color"),
     ParagraphStructureStyleEnum::UnderlineWaveColor},
    {"underlinedashdot", QT_TRANSLATE_NOOP("Orvan::Global::Enums", "Underline Style (Dash, Dot, DashDot)"),
     ParagraphStructureStyleEnum::UnderlineDashDot},
};

// Searches by value and not by index, so the rows need not follow the enum's numbering and a value
// out of range gives null.
const TextHighlightRow *textHighlightRow(int value)
{
    for (const TextHighlightRow &row : TextHighlightRows) {
        if (row.value == value)
            return &row;
    }
    return nullptr;
}

} // namespace

QString textHighlightKindName(int value)
{
    const TextHighlightRow *row = textHighlightRow(value);
    return row ? QString::fromLatin1(row->key) : QString();
}

QString textHighlightKindText(int value)
{
    const TextHighlightRow *row = textHighlightRow(value);
    return row ? QCoreApplication::translate("Orvan::Global::Enums", row->text) : QString();
}

QList<int> textHighlightKindValues()
{
    QList<int> values;
    for (const TextHighlightRow &row : TextHighlightRows)
        values << row.value;
    return values;
}

int textHighlightKindFromName(const QString &name)
{
    for (const TextHighlightRow &row : TextHighlightRows) {
        if (name == QLatin1String(row.key))
            return row.value;
    }
    return -1;
}

} // namespace UIUtil
} // namespace Orvan
