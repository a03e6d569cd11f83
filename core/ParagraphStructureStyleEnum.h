#pragma once

#include <QList>
#include <QString>

namespace Orvan {
namespace UIUtil {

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
