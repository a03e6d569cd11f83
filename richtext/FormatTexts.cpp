/*
 * Converts alignment flags, table-cell frame flags and fonts to text, and the two kinds of flags
 * back again. Two constant tables hold the data: a row ties a flag to its stored key and, for
 * alignments, also to a display name, a CSS word and a Qt value. The flag functions loop over
 * these rows, so row order sets the order of the output and decides which row wins where a single
 * word is wanted. The font functions use no table and build their text from the font's own
 * properties.
 */
#include "richtext/FormatTexts.h"

#include "richtext/TextFormPieces.h"

#include <QCoreApplication>
#include <QStringList>
#include <QStringRef>

namespace Orvan {
namespace UIUtil {

namespace {

struct AlignmentRow
{
    const char *key;
    const char *displayName;
    const char *css;
    int flag;
    int qt;
};

// Keys are compared by exact text when read back, so renaming one makes stored texts that hold it
// lose that flag. The program's bits differ from Qt's: left is 0x2 here but Qt::AlignLeft is 0x1,
// so the two kinds of value need converting.
const AlignmentRow kAlignments[] = {
    {"none", QT_TRANSLATE_NOOP("Orvan::Global::Enums", "none"), "", 0x1, 0},
    {"left", QT_TRANSLATE_NOOP("Orvan::Global::Enums", "left"), "left", 0x2, Qt::AlignLeft},
    {"right", QT_TRANSLATE_NOOP("Orvan::Global::Enums", "right"), "right", 0x4, Qt::AlignRight},
    {"hcenter", QT_TRANSLATE_NOOP("Orvan::Global::Enums", "centered horizontally"), "center", 0x8, Qt::AlignHCenter},
    {"justify", QT_TRANSLATE_NOOP("Orvan::Global::Enums", "justified"), "justify", 0x10, Qt::AlignJustify},
    {"top", QT_TRANSLATE_NOOP("Orvan::Global::Enums", "top"), "top", 0x20, Qt::AlignTop},
    {"bottom", QT_TRANSLATE_NOOP("Orvan::Global::Enums", "bottom"), "bottom", 0x40, Qt::AlignBottom},
    {"vcenter", QT_TRANSLATE_NOOP("Orvan::Global::Enums", "centered vertically"), "middle", 0x80, Qt::AlignVCenter},
    {"absolute", QT_TRANSLATE_NOOP("Orvan::Global::Enums", "aligned absolute"), "", 0x100, Qt::AlignAbsolute},
};

struct FrameStyleRow
{
    const char *key;
    int flag;
};

// Written in this order: plain sides first, then the bold ones.
const FrameStyleRow kFrameStyles[] = {
    {"none", 0x1}, {"left", 0x2}, {"right", 0x8}, {"top", 0x20}, {"bottom", 0x80},
    {"leftbold", 0x4}, {"rightbold", 0x10}, {"topbold", 0x40}, {"bottombold", 0x100},
};

// A row whose value is 0 stands only for 0; any other row for all its bits.
bool matches(int value, int rowValue)
{
    // The zero case is needed because (value & 0) == 0 holds for every value, which would report
    // "none" for each Qt alignment.
    return rowValue == 0 ? value == 0 : (value & rowValue) == rowValue;
}

template<typename Row, std::size_t N>
int flagsOfKeys(const Row (&table)[N], const QString &text)
{
    // Read in place: every stored table cell carries these texts, and a list of parts per
    // cell made reading a large sheet allocate for nothing.
    int flags = 0;
    // Parts are combined with OR, so their order and repeats don't matter: "left;vcenter" gives
    // 0x2 | 0x80 = 0x82.
    eachTextFormPiece(text, QLatin1Char(';'), [&table, &flags](const QStringRef &part) {
        for (const Row &row : table) {
            if (part == QLatin1String(row.key))
                flags |= row.flag;
        }
    });
    return flags;
}

template<typename Row, std::size_t N>
QString keysOfFlags(const Row (&table)[N], int flags)
{
    QStringList keys;
    // Table order, not bit order, shapes the text: frame flags 0xe (left, bold left, right) give
    // "left;right;leftbold".
    for (const Row &row : table) {
        if (matches(flags, row.flag))
            keys.append(QString::fromLatin1(row.key));
    }
    return keys.join(QLatin1Char(';'));
}

} // namespace

Qt::Alignment alignmentToQt(int flags)
{
    Qt::Alignment result;
    // The "none" row adds 0, so flags 0x1 end as an empty Qt alignment.
    for (const AlignmentRow &row : kAlignments) {
        if (matches(flags, row.flag))
            result |= Qt::Alignment(row.qt);
    }
    return result;
}

int alignmentFromQt(Qt::Alignment qtAlignment)
{
    int flags = 0;
    for (const AlignmentRow &row : kAlignments) {
        // Qt::AlignCenter holds both centre bits and so yields 0x8 | 0x80 = 0x88.
        // Qt::AlignBaseline has no row and gives 0, not 0x1.
        if (matches(int(qtAlignment), row.qt))
            flags |= row.flag;
    }
    return flags;
}

QString alignmentToString(int flags)
{
    return keysOfFlags(kAlignments, flags);
}

int alignmentFromString(const QString &text)
{
    return flagsOfKeys(kAlignments, text);
}

QString alignmentToDisplayString(int flags)
{
    QStringList names;
    for (const AlignmentRow &row : kAlignments) {
        // The translation context must equal the one in the table's QT_TRANSLATE_NOOP entries, or
        // the lookup falls back to the untranslated name.
        if (matches(flags, row.flag))
            names.append(QCoreApplication::translate("Orvan::Global::Enums", row.displayName));
    }
    return names.join(QLatin1Char('&'));
}

QList<int> alignmentValues()
{
    QList<int> values;
    for (const AlignmentRow &row : kAlignments)
        values.append(row.flag);
    return values;
}

QString alignmentToCss(int flags)
{
    // The first matching row ends the search: 0x82 gives "left" and never reaches "middle", and a
    // set 0x1 gives the empty word whatever else is set.
    for (const AlignmentRow &row : kAlignments) {
        if (matches(flags, row.flag))
            return QString::fromLatin1(row.css);
    }
    return QString();
}

QString horizontalAlignmentToCss(int flags)
{
    // The mask 0x1e keeps left, right, hcenter and justify. It also drops the "none" bit, which
    // would otherwise win: 0x83 becomes 0x2, hence "left".
    return (flags & 0x1e) ? alignmentToCss(flags & 0x1e) : QString();
}

QString verticalAlignmentToCss(int flags)
{
    // The mask 0xe0 keeps top, bottom and vcenter, so a horizontal bit can't win first: 0x82
    // becomes 0x80, hence "middle".
    return (flags & 0xe0) ? alignmentToCss(flags & 0xe0) : QString();
}

QString frameStyleToString(int flags)
{
    return keysOfFlags(kFrameStyles, flags);
}

int frameStyleFromString(const QString &text)
{
    return flagsOfKeys(kFrameStyles, text);
}

QString fontToPrettyString(const QFont &font)
{
    const char *context = "Orvan::UIUtil::fontToPrettyString";
    QStringList words;
    // On Qt 5's weight scale 57 is QFont::Medium, so medium text isn't called bold while DemiBold
    // (63) is.
    if (font.weight() > 57)
        words.append(QCoreApplication::translate(context, "Bold"));
    if (font.underline())
        words.append(QCoreApplication::translate(context, "Underlined"));
    // Oblique fonts are reported as italic too.
    if (font.style() != QFont::StyleNormal)
        words.append(QCoreApplication::translate(context, "Italic"));
    if (font.strikeOut())
        words.append(QCoreApplication::translate(context, "Strikeout"));
    if (font.overline())
        words.append(QCoreApplication::translate(context, "Overlined"));
    return words.join(QLatin1Char(','));
}

QString fontDescription(const QFont &font)
{
    // The size is filled into the literal before the family is joined on, so a "%1" in a family
    // name stays as it is. Fractions are kept, as in "10.5pt".
    QString text = fontFamily(font) + QStringLiteral(",%1pt").arg(QString::number(font.pointSizeF()));
    const QString pretty = fontToPrettyString(font);
    if (!pretty.isEmpty())
        text += QLatin1Char(',') + pretty;
    return text;
}

QString fontFamily(const QFont &font)
{
    const QString family = font.family();
    if (family.contains(QLatin1Char(','))) {
        // Skipping empty parts keeps a leading comma from producing an empty name.
        const QStringList names = family.split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (names.size() > 1)
            return names.first();
    }
    return family;
}

} // namespace UIUtil
} // namespace Orvan
