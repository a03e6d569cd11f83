#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QTreeWidgetItem>

class QTreeWidget;

namespace Orvan {
namespace Document {
class TextViewStyle;
}

namespace TViewSettingsUI {

// One kind of text of the text view in the "Text Style" list, and the working copy of its font
// and colour: kind 0 normal text, -1 pasted text, -2 header text, -3 footer text, 1 to 9 the
// heading levels.
class FontListItem : public QTreeWidgetItem
{
public:
    enum Kind { NormalText = 0, PastedText = -1, HeaderText = -2, FooterText = -3 };

    // Appends itself to the tree with the style's font and colour of its kind.
    FontListItem(QTreeWidget *tree, const QString &name, const Orvan::Document::TextViewStyle *style, int kind);
    ~FontListItem() override;

    // Takes the font and colour of its kind; the style column shows the sample again.
    void loadFromStyle(const Orvan::Document::TextViewStyle *style);
    // The font setter, then the colour setter of the item's kind.
    void applyToStyle(Orvan::Document::TextViewStyle *style) const;

    // Shows the font's family, size and style words.
    void setFont(const QFont &font);
    QFont font() const { return m_font; }
    void setColor(const QColor &colour) { m_color = colour; }
    QColor color() const { return m_color; }
    QString name() const { return m_name; }
    int kind() const { return m_kind; }
    QString fontDescription() const;

    // The text shown in the style column of an item not yet changed, and in the sample field.
    static QString sampleText();

private:
    int m_kind;
    QFont m_font;
    QColor m_color;
    QString m_name;
};

} // namespace TViewSettingsUI
} // namespace Orvan
