/*
 * Pads palette indices for text sorting and shows colours in name combo boxes, which hold either
 * the names alone or one extra entry after them.
 */
#include "widgets/dialogs/PaletteDialogHelpers.h"

#include "richtext/NamedColors.h"

#include <QComboBox>

namespace Orvan {
namespace UIUtil {

QString paletteIndexText(int index)
{
    const QString text = QString::number(index);
    return text.length() < 2 ? QLatin1Char(' ') + text : text;
}

void showColorInNameComboBox(QComboBox *combo, const QStringList &names, const QColor &colour)
{
    if (!combo)
        return;
    const QString text = colorToText(colour);
    const int found = names.lastIndexOf(text);
    if (found >= 0) {
        if (combo->count() == names.size() + 1)
            combo->removeItem(combo->count() - 1);
        combo->setCurrentIndex(found);
        return;
    }
    // With 5 names, an unnamed colour adds entry 5; a second unnamed colour finds a count of 6 and
    // only rewrites that entry.
    if (combo->count() == names.size())
        combo->addItem(QString());
    const int last = combo->count() - 1;
    combo->setCurrentIndex(last);
    combo->setItemText(last, text);
}

} // namespace UIUtil
} // namespace Orvan
