#pragma once

class QFont;

namespace Orvan {
namespace Office {
class AutomationObject;
}

namespace Persistence {

// The rows and columns an office table gets for a table idea that has no cells.
constexpr int EmptyTableSize = 4;

// Font style written onto an office text range (a Word range or a PowerPoint text range)
// through its "Font" object, as tri-states (-1 on, 0 off); a range without a font is left as
// it is.
void setFontBold(Office::AutomationObject *range, bool bold);
void setFontUnderline(Office::AutomationObject *range, bool underline);
void setFontItalic(Office::AutomationObject *range, bool italic);
// Bold above weight 57 (Qt's 0-99 scale), underline, and italic for any slanted style.
void applyFontStyle(Office::AutomationObject *range, const QFont &font);

} // namespace Persistence
} // namespace Orvan
