#pragma once

#include <QFont>
#include <QString>

// Texts of the program's alignment flags and of fonts, as the HTML writers need them.
// The alignment flags are the program's own bits, stored in documents:
// 0x1 none, 0x2 left, 0x4 right, 0x8 hcenter, 0x10 justify, 0x20 top, 0x40 bottom,
// 0x80 vcenter, 0x100 absolute.
namespace Orvan {
namespace UIUtil {

// The program's flags of every alignment contained in a Qt alignment; 0 gives 0x1 ("none").
int alignmentFromQt(Qt::Alignment qtAlignment);

// The keys of the alignments set in flags, in table order, joined with ";"; empty for 0.
QString alignmentToString(int flags);

// The font's family text cut to its first family name when it lists several.
QString fontFamily(const QFont &font);

} // namespace UIUtil
} // namespace Orvan
