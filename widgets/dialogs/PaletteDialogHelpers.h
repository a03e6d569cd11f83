#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

class QComboBox;

// What the two palette dialogs share: the index column's text and how a colour is shown in
// a combo box of colour names.
namespace Orvan {
namespace UIUtil {

// The index as decimal text, with a blank in front of one-digit numbers, so that sorting the
// column as text orders indices up to 99 by number.
QString paletteIndexText(int index);

// Selects the colour's name in a combo box filled with names (the last match counts). A
// colour without a name is shown in one extra last entry holding its text form; that entry
// goes again when a named colour is shown.
void showColorInNameComboBox(QComboBox *combo, const QStringList &names, const QColor &colour);

} // namespace UIUtil
} // namespace Orvan
