#pragma once

#include <QFont>
#include <QList>
#include <QString>

// Texts of the program's alignment flags, of table-cell frame styles and of fonts: the keys
// stored in documents and table XML, the CSS words of the HTML writers and the short font
// descriptions shown to the user. Alignment flags (AlignmentEnum): 0x1 none, 0x2 left,
// 0x4 right, 0x8 hcenter, 0x10 justify, 0x20 top, 0x40 bottom, 0x80 vcenter, 0x100 absolute.
// A row of a table matches a value holding all of its bits; "none" in the Qt column matches
// only 0.
namespace Orvan {
namespace UIUtil {

// The Qt alignment of the program's flags.
Qt::Alignment alignmentToQt(int flags);
// The program's flags of every alignment contained in a Qt alignment; 0 gives 0x1 ("none").
int alignmentFromQt(Qt::Alignment qtAlignment);

// The keys of the alignments set in flags, in table order, joined with ";"; empty for 0.
QString alignmentToString(int flags);
// The flags of the ";"-separated keys (case-sensitive); unknown and empty parts are ignored.
int alignmentFromString(const QString &text);
// The translated display names of the set alignments joined with "&".
QString alignmentToDisplayString(int flags);
// The flag of every alignment, in table order.
QList<int> alignmentValues();

// The CSS word of the first alignment set ("center", "middle", ...); empty when none has one.
QString alignmentToCss(int flags);
QString horizontalAlignmentToCss(int flags);
QString verticalAlignmentToCss(int flags);

// Frame styles of table cells (FrameStyle): the keys of the set sides joined with ";", plain
// sides before bold ones, and back.
QString frameStyleToString(int flags);
int frameStyleFromString(const QString &text);

// "Bold", "Underlined", "Italic", "Strikeout", "Overlined" as they apply, joined with ",";
// weights above 57 count as bold.
QString fontToPrettyString(const QFont &font);
// "Family,12pt" followed by "," and the style words when there are any.
QString fontDescription(const QFont &font);
// The font's family text cut to its first family name when it lists several.
QString fontFamily(const QFont &font);

} // namespace UIUtil
} // namespace Orvan
