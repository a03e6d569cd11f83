/*
 * Declares a style object whose values are read through const getters that return copies, changed
 * through slots and announced through signals. Listeners can therefore follow a style by
 * connecting to the signals, and they read the current state from the getters. Saving, loading and
 * copying use the same getters and slots instead of touching the fields, so any rule built into a
 * getter or slot also applies to saved and copied values. The static initial font is shared by all
 * instances and is read only while one is being constructed.
 */
#pragma once

#include "core/StyleKeyTables.h"
#include "document/styles/StyleBase.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QVector>

namespace Orvan {
namespace Document {

// The per-document style of the linear text: fonts and colours of body text, pasted text
// and the nine heading levels, the view's colours, which heading numbers and titles appear,
// paragraph-structure highlighting, page breaks, the names of the heading levels, the
// macros of in-text references to ideas, and the page header and footer. Saved as
// "TextViewStyle", attributes only.
class TextViewStyle : public StyleBase
{
    Q_OBJECT
public:
    // HeadingLevels sizes the default tables and the heading colour list, and it bounds the index
    // in setLevelType. Valid level indexes therefore run from 0 to 8. Raising it means extending
    // both default tables as well.
    enum { HeadingLevels = 9, ParagraphStructureElements = 3 };

    // Takes the initial font as it is at this moment for body text, pasted text, headings, header
    // and footer.
    explicit TextViewStyle(QObject *parent = nullptr);
    ~TextViewStyle() override;

    // Also the tag that readAttributes looks for: an element with another tag is passed over, so
    // changing this name makes styles saved under the old one load as defaults.
    QString elementName() const override;
    Util::VersionId version() const override;

    // Copies the name, the description and the saved attributes; a null source leaves this style
    // untouched. Values arrive through the slots, so objects listening to this style hear of the
    // changes, and the source's own connections are not carried over.
    void copyFrom(const TextViewStyle *other);

    // The font every new text-view style starts from; a default font until start-up sets it.
    static QFont initialFont();
    // Affects only styles constructed afterwards.
    static void setInitialFont(const QFont &font);

    int labelNumbersMaxLevel() const { return m_labelNumbersMaxLevel; }
    QString textViewHeadingStyle() const { return m_headingStyle; }
    bool includeLabelNumbersInText() const { return m_includeLabelNumbers; }
    bool includeIdeaTitlesInText() const { return m_includeIdeaTitles; }
    int ideaTitlesMaxLevel() const { return m_ideaTitlesMaxLevel; }
    bool ideaTitlesUseColor() const { return m_ideaTitlesUseColor; }
    bool ideaTitlesUseTextColor() const { return m_ideaTitlesUseTextColor; }
    bool ideaTitlesUseFillColor() const { return m_ideaTitlesUseFillColor; }
    QFont textViewTextFont() const { return m_textFont; }
    QColor textViewTextColor() const { return m_textColor; }
    QFont textViewPastedTextFont() const { return m_pastedTextFont; }
    QColor textViewPastedTextColor() const { return m_pastedTextColor; }
    // Per level, level 1 at index 0. Past the end: the application's font and black; a
    // negative index answers level 1.
    QFont textViewHeadingFont(int index) const;
    // Editing the returned vector does not change the style; hand it to setTextViewHeadingFonts to
    // apply it.
    QVector<QFont> textViewHeadingFonts() const { return m_headingFonts; }
    QColor textViewHeadingColor(int index) const;
    QVector<QColor> textViewHeadingColors() const { return m_headingColors; }
    QColor textViewBackgroundColor() const { return m_backgroundColor; }
    QColor textViewFindBackgroundColor() const { return m_findBackgroundColor; }
    QColor textViewFindTextColor() const { return m_findTextColor; }
    QColor textViewSelectionBackgroundColor() const { return m_selectionBackgroundColor; }
    QColor textViewSelectionTextColor() const { return m_selectionTextColor; }
    int textViewParagraphIndent() const { return m_paragraphIndent; }
    int textViewLineHeight() const { return m_lineHeight; }
    bool showParagraphStructure() const { return m_showParagraphStructure; }
    // Returned as a plain int although the slot takes the enum. In saved documents it is converted
    // to and from a name, not written as this number.
    int paragraphStructureStyle() const { return m_paragraphStructureStyle; }
    // Grey past the end.
    QColor paragraphStructureElementColor(int index) const;
    QVector<QColor> paragraphStructureElementColors() const { return m_elementColors; }
    bool insertPageBreak() const { return m_insertPageBreak; }
    // At most 2, whatever is stored.
    int insertPageBreakLevel() const;
    // Empty outside the list.
    QString levelType(int index) const;
    // The names after numbering, so they can differ from the list last given to setLevelTypes.
    QVector<QString> levelTypes() const { return m_levelTypes; }
    QString inTextDirectRefMacro() const { return m_directRefMacro; }
    QString inTextIndirectRefMacro() const { return m_indirectRefMacro; }
    QString headerLeft() const { return m_headerLeft; }
    QString headerCentre() const { return m_headerCentre; }
    QString headerRight() const { return m_headerRight; }
    int headerStartPage() const { return m_headerStartPage; }
    QString footerLeft() const { return m_footerLeft; }
    QString footerCentre() const { return m_footerCentre; }
    QString footerRight() const { return m_footerRight; }
    int footerStartPage() const { return m_footerStartPage; }
    bool swapHeaderFooterLeftRight() const { return m_swapHeaderFooter; }
    QFont headerFont() const { return m_headerFont; }
    QColor headerColor() const { return m_headerColor; }
    QFont footerFont() const { return m_footerFont; }
    QColor footerColor() const { return m_footerColor; }
    bool headerAddHorizontalLine() const { return m_headerLine; }
    bool footerAddHorizontalLine() const { return m_footerLine; }

public slots:
    void setLabelNumbersMaxLevel(int level);
    void setTextViewHeadingStyle(const QString &style);
    void setIncludeLabelNumbersInText(bool on);
    void setIncludeIdeaTitlesInText(bool on);
    void setIdeaTitlesMaxLevel(int level);
    void setIdeaTitlesUseColor(bool on);
    void setIdeaTitlesUseTextColor(bool on);
    void setIdeaTitlesUseFillColor(bool on);
    void setTextViewTextFont(const QFont &font);
    void setTextViewTextColor(const QColor &colour);
    void setTextViewPastedTextFont(const QFont &font);
    void setTextViewPastedTextColor(const QColor &colour);
    // Per-index setters ignore an index outside the list; the list setters apply the given
    // entries one by one and never change the list's length.
    void setTextViewHeadingFont(int index, const QFont &font);
    void setTextViewHeadingFonts(const QVector<QFont> &fonts);
    void setTextViewHeadingColor(int index, const QColor &colour);
    void setTextViewHeadingColors(const QVector<QColor> &colours);
    void setTextViewBackgroundColor(const QColor &colour);
    void setTextViewFindBackgroundColor(const QColor &colour);
    void setTextViewFindTextColor(const QColor &colour);
    void setTextViewSelectionBackgroundColor(const QColor &colour);
    void setTextViewSelectionTextColor(const QColor &colour);
    void setTextViewParagraphIndent(int pixels);
    void setTextViewLineHeight(int percent);
    void setShowParagraphStructure(bool on);
    // moc records the parameter type as it is spelled here, so a string-based connection has to
    // use the same fully qualified spelling.
    void setParagraphStructureStyle(Orvan::UIUtil::ParagraphStructureStyleEnum::ParagraphStructureStyle style);
    void setParagraphStructureElementColor(int index, const QColor &colour);
    void setParagraphStructureElementColors(const QVector<QColor> &colours);
    void setInsertPageBreak(bool on);
    // The getter caps the value at 2, so reading back a larger level does not return what was set.
    void setInsertPageBreakLevel(int level);
    void setLevelType(int index, const QString &type);
    // Repeated names are numbered so that every level has a name of its own.
    void setLevelTypes(const QVector<QString> &types);
    void setInTextDirectRefMacro(const QString &macro);
    void setInTextIndirectRefMacro(const QString &macro);
    void setHeaderLeft(const QString &text);
    void setHeaderCentre(const QString &text);
    void setHeaderRight(const QString &text);
    void setHeaderStartPage(int page);
    void setFooterLeft(const QString &text);
    void setFooterCentre(const QString &text);
    void setFooterRight(const QString &text);
    void setFooterStartPage(int page);
    void setSwapHeaderFooterLeftRight(bool on);
    void setHeaderFont(const QFont &font);
    void setHeaderColor(const QColor &colour);
    void setFooterFont(const QFont &font);
    void setFooterColor(const QColor &colour);
    void setHeaderAddHorizontalLine(bool on);
    void setFooterAddHorizontalLine(bool on);

signals:
    void labelNumbersMaxLevelChanged(int level);
    void textViewHeadingStyleChanged(const QString &style);
    void includeLabelNumbersInTextChanged(bool on);
    void includeIdeaTitlesInTextChanged(bool on);
    void ideaTitlesMaxLevelChanged(int level);
    void ideaTitlesUseColorChanged(bool on);
    void ideaTitlesUseTextColorChanged(bool on);
    void ideaTitlesUseFillColorChanged(bool on);
    void textViewTextFontChanged(const QFont &font);
    void textViewTextColorChanged(const QColor &colour);
    void textViewPastedTextFontChanged(const QFont &font);
    void textViewPastedTextColorChanged(const QColor &colour);
    // Sent once per changed level: a call to setTextViewHeadingFonts that alters three fonts sends
    // three signals, each with its own index, and there is no signal for the list as a whole.
    void textViewHeadingFontChanged(int index, const QFont &font);
    void textViewHeadingColorChanged(int index, const QColor &colour);
    void textViewBackgroundColorChanged(const QColor &colour);
    void textViewFindBackgroundColorChanged(const QColor &colour);
    void textViewFindTextColorChanged(const QColor &colour);
    void textViewSelectionBackgroundColorChanged(const QColor &colour);
    void textViewSelectionTextColorChanged(const QColor &colour);
    void textViewParagraphIndentChanged(int pixels);
    void textViewLineHeightChanged(int percent);
    void showParagraphStructureChanged(bool on);
    void paragraphStructureStyleChanged(int style);
    void paragraphStructureElementColorChanged(int index, const QColor &colour);
    void insertPageBreakChanged(bool on);
    void insertPageBreakLevelChanged(int level);
    // Comes from setLevelType only. Replacing the whole list sends levelTypesChanged instead, so a
    // listener that shows the names has to connect to both.
    void levelTypeChanged(int index, const QString &type);
    void levelTypesChanged(const QVector<QString> &types);
    void inTextDirectRefMacroChanged(const QString &macro);
    void inTextIndirectRefMacroChanged(const QString &macro);
    void headerLeftChanged(const QString &text);
    void headerCentreChanged(const QString &text);
    void headerRightChanged(const QString &text);
    void headerStartPageChanged(int page);
    void footerLeftChanged(const QString &text);
    void footerCentreChanged(const QString &text);
    void footerRightChanged(const QString &text);
    void footerStartPageChanged(int page);
    void swapHeaderFooterLeftRightChanged(bool on);
    void headerFontChanged(const QFont &font);
    void headerColorChanged(const QColor &colour);
    void footerFontChanged(const QFont &font);
    void footerColorChanged(const QColor &colour);
    void headerAddHorizontalLineChanged(bool on);
    void footerAddHorizontalLineChanged(bool on);

protected:
    void writeAttributes(QXmlStreamWriter &writer) const override;
    // Returns true whether or not the node is a TextViewStyle element, so the result does not tell
    // whether anything was read.
    bool readAttributes(const QDomNode &node) override;

private:
    // Simple defaults stand beside the fields, while fonts, colours and non-empty texts get theirs
    // in the constructor's initialiser list. C++ initialises in declaration order and that list
    // follows it, so a new field belongs at the matching place in both. The 99 here is above the
    // nine heading levels.
    int m_labelNumbersMaxLevel = 99;
    QString m_headingStyle;
    bool m_includeLabelNumbers = true;
    bool m_includeIdeaTitles = true;
    int m_ideaTitlesMaxLevel = 99;
    bool m_ideaTitlesUseColor = false;
    bool m_ideaTitlesUseTextColor = false;
    bool m_ideaTitlesUseFillColor = false;
    QFont m_textFont;
    QColor m_textColor;
    // Held apart from the body text font: both start from the initial font, but changing one
    // leaves the other alone.
    QFont m_pastedTextFont;
    QColor m_pastedTextColor;
    // Filled in the constructor's body with one font per level. Its length stays at nine from then
    // on, because the setters only replace entries.
    QVector<QFont> m_headingFonts;
    QVector<QColor> m_headingColors;
    QColor m_backgroundColor;
    QColor m_findBackgroundColor;
    QColor m_findTextColor;
    QColor m_selectionBackgroundColor;
    QColor m_selectionTextColor;
    int m_paragraphIndent = 20;
    int m_lineHeight = 100;
    bool m_showParagraphStructure = false;
    int m_paragraphStructureStyle = 0;
    // Three entries from the constructor on. An index of 3 or more is answered with grey by the
    // getter and ignored by the setter.
    QVector<QColor> m_elementColors;
    bool m_insertPageBreak = false;
    // May hold more than 2. Saving and copying go through the capped getter, so a stored 5 is
    // written as 2 and reaches a copy as 2.
    int m_insertPageBreakLevel = 2;
    // Not fixed at nine: setLevelTypes replaces the list along with its length, so go through
    // levelType, which checks the index, instead of assuming an entry for each level.
    QVector<QString> m_levelTypes;
    // Both default macros hold the placeholders %leveltype%, %fullid% and %title% as plain text;
    // this class stores them without expanding them. The direct form puts the title in
    // parentheses, the indirect one does not.
    QString m_directRefMacro;
    QString m_indirectRefMacro;
    // The header and footer texts start empty, except for the footer's centre, which starts as an
    // italic %pageno%.
    QString m_headerLeft;
    QString m_headerCentre;
    QString m_headerRight;
    int m_headerStartPage = 1;
    QString m_footerLeft;
    QString m_footerCentre;
    QString m_footerRight;
    int m_footerStartPage = 1;
    bool m_swapHeaderFooter = true;
    QFont m_headerFont;
    QColor m_headerColor;
    QFont m_footerFont;
    QColor m_footerColor;
    bool m_headerLine = false;
    bool m_footerLine = false;
};

} // namespace Document
} // namespace Orvan
