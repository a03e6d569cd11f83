/*
 * Holds the font and colour of one kind of text and shows the font in the columns of a tree row.
 * Values come in from a text view style through loadFromStyle() or from the page through the
 * setters, and applyToStyle() writes them out again. Both directions choose the style's getters or
 * setters by m_kind, so a new kind needs a case in each switch. The colour is kept but appears in
 * no column.
 */
#include "textview/settings/FontListItem.h"

#include "document/styles/TextViewStyle.h"
#include "richtext/FormatTexts.h"

#include <QTreeWidget>

namespace Orvan {
namespace TViewSettingsUI {

namespace {

enum Column { NameColumn = 0, FamilyColumn = 1, SizeColumn = 2, StyleColumn = 3 };

} // namespace

FontListItem::FontListItem(QTreeWidget *tree, const QString &name, const Document::TextViewStyle *style, int kind)
    : QTreeWidgetItem(tree)
    , m_kind(kind)
    , m_color(QStringLiteral("black"))
    , m_name(name)
{
    // Fills the columns with the default font first, so that a null style still leaves a complete
    // row, with black as its colour.
    setFont(QFont());
    loadFromStyle(style);
    setText(NameColumn, name);
}

FontListItem::~FontListItem() = default;

QString FontListItem::sampleText()
{
    return QStringLiteral("AaBbYyZz");
}

// A null style leaves font, colour and columns as they are.
void FontListItem::loadFromStyle(const Document::TextViewStyle *style)
{
    if (!style)
        return;
    switch (m_kind) {
    case NormalText:
        setFont(style->textViewTextFont());
        m_color = style->textViewTextColor();
        break;
    case PastedText:
        setFont(style->textViewPastedTextFont());
        m_color = style->textViewPastedTextColor();
        break;
    case HeaderText:
        setFont(style->headerFont());
        m_color = style->headerColor();
        break;
    case FooterText:
        setFont(style->footerFont());
        m_color = style->footerColor();
        break;
    // Heading kinds count from 1 but the style's headings from 0: kind 1 reads heading 0, kind 9
    // reads heading 8.
    default:
        setFont(style->textViewHeadingFont(m_kind - 1));
        m_color = style->textViewHeadingColor(m_kind - 1);
        break;
    }
    // The style words stand for a font chosen on the page; a loaded one shows the sample.
    setText(StyleColumn, sampleText());
}

void FontListItem::applyToStyle(Document::TextViewStyle *style) const
{
    if (!style)
        return;
    switch (m_kind) {
    case NormalText:
        style->setTextViewTextFont(m_font);
        style->setTextViewTextColor(m_color);
        break;
    case PastedText:
        style->setTextViewPastedTextFont(m_font);
        style->setTextViewPastedTextColor(m_color);
        break;
    case HeaderText:
        style->setHeaderFont(m_font);
        style->setHeaderColor(m_color);
        break;
    case FooterText:
        style->setFooterFont(m_font);
        style->setFooterColor(m_color);
        break;
    // Uses the same shift by one as loading, so a heading returns to the place it came from.
    default:
        style->setTextViewHeadingFont(m_kind - 1, m_font);
        style->setTextViewHeadingColor(m_kind - 1, m_color);
        break;
    }
}

// Hides the base class's setFont(column, font): this one records the value and rewrites three
// column texts, and does not change the font the row is drawn in.
void FontListItem::setFont(const QFont &font)
{
    m_font = font;
    setText(FamilyColumn, UIUtil::fontFamily(font));
    // A 12 point font shows as "12" after two spaces; a font sized in pixels has a pointSize() of
    // -1.
    setText(SizeColumn, QStringLiteral("  %1").arg(font.pointSize()));
    setText(StyleColumn, UIUtil::fontToPrettyString(font));
}

QString FontListItem::fontDescription() const
{
    return UIUtil::fontDescription(m_font);
}

} // namespace TViewSettingsUI
} // namespace Orvan
