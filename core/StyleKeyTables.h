#pragma once

#include <QList>
#include <QString>

// The key tables of two enumerations of the user interface that documents, settings and
// style files store by key text and show by a translated display text (context
// Orvan::Global::Enums).
namespace Orvan {
namespace UIUtil {

// How an idea's shape is filled: Qt's brush patterns from solid to diagonal cross, two
// gradients drawn from the fill colour, or no fill. Stored by key text in documents and styles.
namespace FillStyleEnum {
enum FillStyle : int {
    Solid = 0,
    Dense1 = 1,
    Dense2 = 2,
    Dense3 = 3,
    Dense4 = 4,
    Dense5 = 5,
    Dense6 = 6,
    Dense7 = 7,
    Horizontal = 8,
    Vertical = 9,
    Cross = 10,
    BDiagonal = 11,
    FDiagonal = 12,
    DiagonalCross = 13,
    LinearGradient = 14,
    RadialGradient = 15,
    NoFill = 16
};
} // namespace FillStyleEnum

// The key of a value; empty for a value not in the table.
QString fillStyleName(int value);
// Translated in the context Orvan::Global::Enums; empty for a value not in the table.
QString fillStyleText(int value);
// Table order: not filled first, then 0 to 15.
QList<int> fillStyleValues();
// Keys compare case-sensitively; a text that is no key means not filled (16).
int fillStyleFromName(const QString &name);

// How the text view marks the paragraph structure. Stored by key text in text-view styles.
namespace ParagraphStructureStyleEnum {
enum ParagraphStructureStyle : int {
    BackgroundColor = 0,
    TextColor = 1,
    UnderlineColor = 2,
    UnderlineWaveColor = 3,
    UnderlineDashDot = 4
};
} // namespace ParagraphStructureStyleEnum

// The key of a value; empty for a value not in the table.
QString textHighlightKindName(int value);
// Translated in the context Orvan::Global::Enums; empty for a value not in the table.
QString textHighlightKindText(int value);
QList<int> textHighlightKindValues();
// Keys compare case-sensitively; -1 for a text that is no key.
int textHighlightKindFromName(const QString &name);

} // namespace UIUtil
} // namespace Orvan
