/*
 * Switches bold, underline and italic on or off for an office text range. The three states are
 * decided from a QFont, and a shared helper fetches the range's font object anew for each of them
 * and sets the value there.
 */
#include "persistence/export/office/OfficeFontStyle.h"

#include "platform/office/automation/AutomationObject.h"
#include "platform/office/automation/AutomationSignatures.h"

#include <QFont>

#include <memory>

namespace Orvan {
namespace Persistence {

namespace {

void setFontTriState(Office::AutomationObject *range, const char *setter, bool on)
{
    if (!range)
        return;
    const std::unique_ptr<Office::AutomationObject> font(range->querySubObject(Office::Sig::Font));
    if (font)
        font->dynamicCall(setter, {on ? -1 : 0});
}

} // namespace

void setFontBold(Office::AutomationObject *range, bool bold)
{
    setFontTriState(range, Office::Sig::SetBoldTri, bold);
}

void setFontUnderline(Office::AutomationObject *range, bool underline)
{
    setFontTriState(range, Office::Sig::SetUnderlineTri, underline);
}

void setFontItalic(Office::AutomationObject *range, bool italic)
{
    setFontTriState(range, Office::Sig::SetItalicTri, italic);
}

void applyFontStyle(Office::AutomationObject *range, const QFont &font)
{
    // Qt's medium weight, 57, stays plain, while demi-bold, 63, already counts as bold.
    setFontBold(range, font.weight() > 57);
    setFontUnderline(range, font.underline());
    setFontItalic(range, font.style() != QFont::StyleNormal);
}

} // namespace Persistence
} // namespace Orvan
