/*
 * Implements the construction, list handling and change notification of the linear text's style.
 * The constructor fills every font, colour and name directly, so no change signal is emitted while
 * a style is being built, and its fonts are copied from one process-wide initial font. Afterwards,
 * values change through setters: the indexed ones check the index, store through assign and emit
 * only when assign returns true, and the heading and element list setters loop over the indexed
 * ones. Level names are the exception, being replaced as a whole list after repeated names have
 * been numbered.
 */
#include "document/styles/TextViewStyle.h"

#include "document/styles/IdeaStyle.h"
#include "document/styles/StyleAttribute.h"

#include <QStringList>

#include <memory>

namespace Orvan {
namespace Document {

namespace {

// Gives initialFont and setInitialFont one shared slot. It is returned by reference so that the
// setter can replace its contents, and the static is created on the first call.
std::unique_ptr<QFont> &textViewInitialFont()
{
    // An empty pointer means that no font has been set yet, a state a plain QFont could not
    // express. It also means that no QFont object is constructed just by reaching this line.
    static std::unique_ptr<QFont> font;
    return font;
}

// Point sizes by heading level, level 1 first: 20, 16 and 14, then 12 from level 4 down. A new
// size needs no other edit, but the table must keep nine entries, because a missing one would
// become 0.
const int TextViewHeadingSizes[TextViewStyle::HeadingLevels] = {20, 16, 14, 12, 12, 12, 12, 12, 12};

// Default names by heading level, level 1 first. They are all different, so passing them through
// setLevelTypes later leaves them as they are. A missing entry would be a null pointer in the
// constructor's loop.
const char *const TextViewLevelTypes[TextViewStyle::HeadingLevels] = {
    "document", "chapter", "section", "subsection 1", "subsection 2",
    "subsection 3", "subsection 4", "subsection 5", "subsection 6",
};

// Repeated names get " 1", " 2" ... in order, skipping numbers already produced.
QVector<QString> numberedLevelTypes(const QVector<QString> &types)
{
    // Names are appended in input order, so the result has the same length as the input and each
    // name stays at its level.
    QVector<QString> result;
    for (const QString &type : types) {
        // The count is taken over the input, so the first of several equal names is numbered too:
        // "part", "part", "chapter" becomes "part 1", "part 2", "chapter".
        if (types.count(type) == 1) {
            result << type;
            continue;
        }
        // Counting restarts at 1 for each entry and relies on the search below to move past
        // numbers already used.
        int n = 1;
        QString candidate = type + QLatin1Char(' ') + QString::number(n);
        // Looks only at names already placed. With "section 1", "section", "section" the first is
        // kept, the second finds "section 1" taken and becomes "section 2", and the third becomes
        // "section 3".
        while (result.contains(candidate))
            candidate = type + QLatin1Char(' ') + QString::number(++n);
        result << candidate;
    }
    return result;
}

} // namespace

// Returns a copy, so changing the result does not touch the shared font. Before setInitialFont has
// been called, each call builds a fresh QFont, which follows Qt's application default at that
// moment.
QFont TextViewStyle::initialFont()
{
    const auto &font = textViewInitialFont();
    return font ? *font : QFont();
}

// Replaces the font for styles built from now on. Existing styles hold their own copies and are
// not told, so this has to run before the first style that should use it.
void TextViewStyle::setInitialFont(const QFont &font)
{
    textViewInitialFont() = std::make_unique<QFont>(font);
}

// The heading colours use the count-and-value constructor, giving nine blacks, while the element
// colours use a brace list of exactly three. These lengths last, since the setters for both lists
// change entries but never add any.
TextViewStyle::TextViewStyle(QObject *parent)
    : StyleBase(parent, QStringLiteral("default"), QStringLiteral("Default style"))
    , m_headingStyle(QStringLiteral("all,1.1.1.1.1.1.1.1.1"))
    , m_textFont(initialFont())
    , m_textColor(Qt::black)
    , m_pastedTextFont(initialFont())
    , m_pastedTextColor(Qt::black)
    , m_headingColors(HeadingLevels, QColor(Qt::black))
    , m_backgroundColor(Qt::white)
    , m_findBackgroundColor(Qt::yellow)
    , m_findTextColor(Qt::black)
    , m_selectionBackgroundColor(Qt::blue)
    , m_selectionTextColor(Qt::white)
    , m_elementColors{QColor(0xf3, 0xc2, 0xc2), QColor(0xf1, 0xe9, 0x6d), QColor(0xbd, 0xef, 0xac)}
    , m_directRefMacro(QStringLiteral("%leveltype% %fullid% (<i>\"%title%\"</i>)"))
    , m_indirectRefMacro(QStringLiteral("%leveltype% %fullid% <i>\"%title%\"</i>"))
    , m_footerCentre(QStringLiteral("<i>%pageno%</i>"))
    , m_headerFont(initialFont())
    , m_headerColor(Qt::black)
    , m_footerFont(initialFont())
    , m_footerColor(Qt::black)
{
    // Each pass starts from a new copy of the initial font, so the headings share its family and
    // differ in size only, all of them bold.
    for (int size : TextViewHeadingSizes) {
        QFont font = initialFont();
        font.setWeight(QFont::Bold);
        font.setPointSize(size);
        m_headingFonts << font;
    }
    for (const char *type : TextViewLevelTypes)
        m_levelTypes << QString::fromLatin1(type);
}

TextViewStyle::~TextViewStyle() = default;

QString TextViewStyle::elementName() const
{
    return QStringLiteral("TextViewStyle");
}

Util::VersionId TextViewStyle::version() const
{
    return Util::VersionId(1, 0, 0);
}

// --- lists ---

QFont TextViewStyle::textViewHeadingFont(int index) const
{
    // The emptiness test matters for negative indexes: on an empty list -1 is not past the end,
    // and the clamp to 0 below would then read an entry that does not exist.
    if (m_headingFonts.isEmpty() || index >= m_headingFonts.size())
        return applicationFont();
    return m_headingFonts.at(qMax(index, 0));
}

QColor TextViewStyle::textViewHeadingColor(int index) const
{
    if (m_headingColors.isEmpty() || index >= m_headingColors.size())
        return QColor(Qt::black);
    return m_headingColors.at(qMax(index, 0));
}

QColor TextViewStyle::paragraphStructureElementColor(int index) const
{
    if (m_elementColors.isEmpty() || index >= m_elementColors.size())
        return QColor(QStringLiteral("grey"));
    return m_elementColors.at(qMax(index, 0));
}

void TextViewStyle::setTextViewHeadingFont(int index, const QFont &font)
{
    // The range test comes first, so the list is not indexed with a bad value. The entry is
    // already stored when the signal goes out, so a listener that asks the style sees the new
    // font.
    if (index >= 0 && index < m_headingFonts.size() && assign(m_headingFonts[index], font))
        emit textViewHeadingFontChanged(index, font);
}

void TextViewStyle::setTextViewHeadingFonts(const QVector<QFont> &fonts)
{
    // Stops at the shorter list: three fonts change levels 1 to 3 and leave the rest, while of
    // twelve fonts the last three are dropped. Each entry that changes sends its own signal.
    for (int i = 0; i < fonts.size() && i < m_headingFonts.size(); ++i)
        setTextViewHeadingFont(i, fonts.at(i));
}

void TextViewStyle::setTextViewHeadingColor(int index, const QColor &colour)
{
    if (index >= 0 && index < m_headingColors.size() && assign(m_headingColors[index], colour))
        emit textViewHeadingColorChanged(index, colour);
}

void TextViewStyle::setTextViewHeadingColors(const QVector<QColor> &colours)
{
    for (int i = 0; i < colours.size() && i < m_headingColors.size(); ++i)
        setTextViewHeadingColor(i, colours.at(i));
}

void TextViewStyle::setParagraphStructureElementColor(int index, const QColor &colour)
{
    if (index >= 0 && index < m_elementColors.size() && assign(m_elementColors[index], colour))
        emit paragraphStructureElementColorChanged(index, colour);
}

void TextViewStyle::setParagraphStructureElementColors(const QVector<QColor> &colours)
{
    for (int i = 0; i < colours.size() && i < m_elementColors.size(); ++i)
        setParagraphStructureElementColor(i, colours.at(i));
}

int TextViewStyle::insertPageBreakLevel() const
{
    // Caps on reading, not on storing: a stored 5 is answered as 2. There is no lower bound, so a
    // negative value comes back unchanged.
    return qMin(m_insertPageBreakLevel, 2);
}

QString TextViewStyle::levelType(int index) const
{
    return index >= 0 && index < m_levelTypes.size() ? m_levelTypes.at(index) : QString();
}

void TextViewStyle::setLevelType(int index, const QString &type)
{
    // Both limits count, because setLevelTypes can install a list shorter or longer than nine
    // names.
    if (index < 0 || index >= HeadingLevels || index >= m_levelTypes.size())
        return;
    if (assign(m_levelTypes[index], type))
        emit levelTypeChanged(index, type);
}

void TextViewStyle::setLevelTypes(const QVector<QString> &types)
{
    // Compares with the stored names, which have already been numbered, so handing back the result
    // of levelTypes changes nothing and sends no signal.
    if (types == m_levelTypes)
        return;
    // Takes the whole list with whatever length it has, unlike the font and colour lists. After a
    // shorter list, levelType answers an empty string for the missing levels.
    m_levelTypes = numberedLevelTypes(types);
    emit levelTypesChanged(types);
}

// --- scalars ---

TW_STYLE_SETTER(TextViewStyle, setLabelNumbersMaxLevel, int, m_labelNumbersMaxLevel, labelNumbersMaxLevelChanged)
TW_STYLE_SETTER(TextViewStyle, setTextViewHeadingStyle, const QString &, m_headingStyle, textViewHeadingStyleChanged)
TW_STYLE_SETTER(TextViewStyle, setIncludeLabelNumbersInText, bool, m_includeLabelNumbers,
                includeLabelNumbersInTextChanged)
TW_STYLE_SETTER(TextViewStyle, setIncludeIdeaTitlesInText, bool, m_includeIdeaTitles, includeIdeaTitlesInTextChanged)
TW_STYLE_SETTER(TextViewStyle, setIdeaTitlesMaxLevel, int, m_ideaTitlesMaxLevel, ideaTitlesMaxLevelChanged)
TW_STYLE_SETTER(TextViewStyle, setIdeaTitlesUseColor, bool, m_ideaTitlesUseColor, ideaTitlesUseColorChanged)
TW_STYLE_SETTER(TextViewStyle, setIdeaTitlesUseTextColor, bool, m_ideaTitlesUseTextColor,
                ideaTitlesUseTextColorChanged)
TW_STYLE_SETTER(TextViewStyle, setIdeaTitlesUseFillColor, bool, m_ideaTitlesUseFillColor,
                ideaTitlesUseFillColorChanged)
TW_STYLE_SETTER(TextViewStyle, setTextViewTextFont, const QFont &, m_textFont, textViewTextFontChanged)
TW_STYLE_SETTER(TextViewStyle, setTextViewTextColor, const QColor &, m_textColor, textViewTextColorChanged)
TW_STYLE_SETTER(TextViewStyle, setTextViewPastedTextFont, const QFont &, m_pastedTextFont,
                textViewPastedTextFontChanged)
TW_STYLE_SETTER(TextViewStyle, setTextViewPastedTextColor, const QColor &, m_pastedTextColor,
                textViewPastedTextColorChanged)
TW_STYLE_SETTER(TextViewStyle, setTextViewBackgroundColor, const QColor &, m_backgroundColor,
                textViewBackgroundColorChanged)
TW_STYLE_SETTER(TextViewStyle, setTextViewFindBackgroundColor, const QColor &, m_findBackgroundColor,
                textViewFindBackgroundColorChanged)
TW_STYLE_SETTER(TextViewStyle, setTextViewFindTextColor, const QColor &, m_findTextColor,
                textViewFindTextColorChanged)
TW_STYLE_SETTER(TextViewStyle, setTextViewSelectionBackgroundColor, const QColor &, m_selectionBackgroundColor,
                textViewSelectionBackgroundColorChanged)
TW_STYLE_SETTER(TextViewStyle, setTextViewSelectionTextColor, const QColor &, m_selectionTextColor,
                textViewSelectionTextColorChanged)
TW_STYLE_SETTER(TextViewStyle, setTextViewParagraphIndent, int, m_paragraphIndent, textViewParagraphIndentChanged)
TW_STYLE_SETTER(TextViewStyle, setTextViewLineHeight, int, m_lineHeight, textViewLineHeightChanged)
TW_STYLE_SETTER(TextViewStyle, setShowParagraphStructure, bool, m_showParagraphStructure,
                showParagraphStructureChanged)
TW_STYLE_ENUM_SETTER(TextViewStyle, setParagraphStructureStyle,
                     UIUtil::ParagraphStructureStyleEnum::ParagraphStructureStyle, m_paragraphStructureStyle,
                     paragraphStructureStyleChanged)
TW_STYLE_SETTER(TextViewStyle, setInsertPageBreak, bool, m_insertPageBreak, insertPageBreakChanged)
TW_STYLE_SETTER(TextViewStyle, setInsertPageBreakLevel, int, m_insertPageBreakLevel, insertPageBreakLevelChanged)
TW_STYLE_SETTER(TextViewStyle, setInTextDirectRefMacro, const QString &, m_directRefMacro,
                inTextDirectRefMacroChanged)
TW_STYLE_SETTER(TextViewStyle, setInTextIndirectRefMacro, const QString &, m_indirectRefMacro,
                inTextIndirectRefMacroChanged)
TW_STYLE_SETTER(TextViewStyle, setHeaderLeft, const QString &, m_headerLeft, headerLeftChanged)
TW_STYLE_SETTER(TextViewStyle, setHeaderCentre, const QString &, m_headerCentre, headerCentreChanged)
TW_STYLE_SETTER(TextViewStyle, setHeaderRight, const QString &, m_headerRight, headerRightChanged)
TW_STYLE_SETTER(TextViewStyle, setHeaderStartPage, int, m_headerStartPage, headerStartPageChanged)
TW_STYLE_SETTER(TextViewStyle, setFooterLeft, const QString &, m_footerLeft, footerLeftChanged)
TW_STYLE_SETTER(TextViewStyle, setFooterCentre, const QString &, m_footerCentre, footerCentreChanged)
TW_STYLE_SETTER(TextViewStyle, setFooterRight, const QString &, m_footerRight, footerRightChanged)
TW_STYLE_SETTER(TextViewStyle, setFooterStartPage, int, m_footerStartPage, footerStartPageChanged)
TW_STYLE_SETTER(TextViewStyle, setSwapHeaderFooterLeftRight, bool, m_swapHeaderFooter,
                swapHeaderFooterLeftRightChanged)
TW_STYLE_SETTER(TextViewStyle, setHeaderFont, const QFont &, m_headerFont, headerFontChanged)
TW_STYLE_SETTER(TextViewStyle, setHeaderColor, const QColor &, m_headerColor, headerColorChanged)
TW_STYLE_SETTER(TextViewStyle, setFooterFont, const QFont &, m_footerFont, footerFontChanged)
TW_STYLE_SETTER(TextViewStyle, setFooterColor, const QColor &, m_footerColor, footerColorChanged)
TW_STYLE_SETTER(TextViewStyle, setHeaderAddHorizontalLine, bool, m_headerLine, headerAddHorizontalLineChanged)
TW_STYLE_SETTER(TextViewStyle, setFooterAddHorizontalLine, bool, m_footerLine, footerAddHorizontalLineChanged)

} // namespace Document
} // namespace Orvan
