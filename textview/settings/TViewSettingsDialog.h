#pragma once

#include "core/HeadingIdStyle.h"
#include "textview/settings/DocumentStylePage.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidgetItem;

namespace Ui {
class TViewSettingsDialogBase;
}

namespace Orvan {
namespace Document {
class TextViewStyle;
}
namespace UIUtil {
class ParagraphStructureHighlighter;
}

namespace TViewSettingsUI {

class FontListItem;

// The "Text View" page of the document settings: which idea titles and label numbers the linear
// text shows, level names, heading numbering, in-text reference macros, printing (page breaks,
// line height, indentation, headers and footers), the fonts and colours of every kind of text, the
// editor colours and the paragraph-structure highlighting. It edits a working copy of the
// document's text view style, which reaches the document only when the page is applied; each
// value that then differs is one undoable step.
class TViewSettingsDialog : public QWidget, public DocumentStylePage<Orvan::Document::TextViewStyle>
{
    Q_OBJECT
public:
    TViewSettingsDialog(QObject *document, QWidget *parent);
    ~TViewSettingsDialog() override;

    QWidget *widget() override;
    QString helpPage() override;
    int settingsFlags() override;
    void setCurrentTab(int index) override;

    // Copies every value of the style into the working copy; nothing for a null style.
    void loadFromStyle(const Orvan::Document::TextViewStyle *style) override;
    // Copies the controls that do not keep the working copy current themselves into it.
    void readControls() override;
    // Writes the working copy through the style's setters, in a fixed order.
    void applyToStyle(Orvan::Document::TextViewStyle *style) override;
    // Shows the whole working copy.
    void updateControls() override;

public slots:
    void includeIdeaTitlesClicked();
    void includeLabelNumbersClicked();
    void ideaTitlesUseColorClicked();
    void ideaTitlesMaxLevelChanged(int level);
    void labelNumberMaxLevelChanged(int level);
    void documentLevelNomenclatureChanged(const QString &text);
    void documentLevelNomenclatureChanged();
    void fillPageBreakLevelCB(const QStringList &names);
    void h1CBactivated(int index);
    void h2CBactivated(int index);
    void h3CBactivated(int index);
    void h4CBactivated(int index);
    void h5CBactivated(int index);
    void h6CBactivated(int index);
    void h7CBactivated(int index);
    void h8CBactivated(int index);
    void h9CBactivated(int index);
    void useEntireNumberClicked();
    void presetStyleSelected(int index);
    void showInTextDirectRefMacroHelp();
    void showHelpHeaderFooter();

    void currentFontListItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    void currentFontListItemChanged(QTreeWidgetItem *current);
    void chooseItemFontClicked();
    void setItemFont(const QFont &font);
    void chooseItemColorClicked();
    void setItemColor(const QColor &colour);
    void chooseBackgroundColor();
    void setBackgroundColor(const QColor &colour);
    void chooseSelectionBackgroundColor();
    void setSelectionBackgroundColor(const QColor &colour);
    void chooseSelectionTextColor();
    void setSelectionTextColor(const QColor &colour);
    void chooseFindBackgroundColor();
    void setFindBackgroundColor(const QColor &colour);
    void chooseFindTextColor();
    void setFindTextColor(const QColor &colour);
    void showParagraphStructureClicked();
    void paragraphStructureStyleActivated(int index);
    void chooseTopicColorClicked();
    void setTopicColor(const QColor &colour);
    void chooseMainArgumentColorClicked();
    void setMainArgumentColor(const QColor &colour);
    void chooseConclusionColorClicked();
    void setConclusionColor(const QColor &colour);

protected:
    Orvan::Document::TextViewStyle *styleOf(Orvan::Document::DocumentSettings *settings) const override;

private:

    // Numbering (the numbering facet).
    void fillNumberingControls();
    void levelStyleActivated(int level, QComboBox *box);
    void showNumberingStyle();
    void selectMatchingPreset();
    QList<QComboBox *> levelStyleBoxes() const;
    QList<QLineEdit *> levelNameEdits() const;
    // The working name of a level from 1, the last name for a deeper level; empty without names.
    QString levelName(int level) const;

    // Text styles, editor colours and paragraph structure (the styles facet).
    void createFontList(const Orvan::Document::TextViewStyle *style);
    void connectStyleControls();
    void setupParagraphStructure(const Orvan::Document::TextViewStyle *style);
    FontListItem *currentFontListItem() const;
    void showFontListItem(FontListItem *item);
    void updateColorExample();
    void updateParagraphStructureExample();
    void showParagraphStructureValues();
    void enableParagraphStructureControls(int style);
    void paintSwatches();
    // Stores an editor colour, paints its swatch and shows it in both examples.
    void setEditorColor(QColor &working, QLabel *swatch, const QColor &colour);
    // Stores a valid paragraph-structure element colour and shows it.
    void setElementColor(int element, QLabel *swatch, const QColor &colour);
    static void paintSwatch(QLabel *swatch, const QColor &colour);

    std::unique_ptr<Ui::TViewSettingsDialogBase> m_ui;

    bool m_includeLabelNumbersInText = true;
    bool m_includeIdeaTitlesInText = true;
    int m_ideaTitlesMaxLevel = 99;
    int m_labelNumbersMaxLevel = 99;
    bool m_ideaTitlesUseColor = false;
    bool m_ideaTitlesUseTextColor = false;
    bool m_ideaTitlesUseFillColor = false;
    QColor m_textViewBackgroundColor;
    QColor m_textViewSelectionBackgroundColor;
    QColor m_textViewSelectionTextColor;
    QColor m_textViewFindBackgroundColor;
    QColor m_textViewFindTextColor;
    // The parsed numbering text, and as loaded: an unchanged scheme is written back as the text
    // it was read from, so that an untouched page changes nothing.
    Orvan::Util::HeadingIdStyle m_headingStyle;
    Orvan::Util::HeadingIdStyle m_loadedHeadingStyle;
    QString m_loadedHeadingStyleText;
    QStringList m_presetStyles;
    int m_textViewParagraphIndent = 20;
    int m_textViewLineHeight = 100;
    bool m_insertPageBreak = false;
    int m_insertPageBreakLevel = 2;
    QVector<QString> m_levelTypes;
    QString m_inTextDirectRefMacro;
    QString m_inTextIndirectRefMacro;
    bool m_showParagraphStructure = false;
    int m_paragraphStructureStyle = 0;
    QColor m_paragraphStructureElementColors[3];
    QString m_headerLeft;
    QString m_headerCentre;
    QString m_headerRight;
    int m_headerStartPage = 1;
    QString m_footerLeft;
    QString m_footerCentre;
    QString m_footerRight;
    int m_footerStartPage = 1;
    bool m_swapHeaderFooterLeftRight = true;
    bool m_headerAddHorizontalLine = false;
    bool m_footerAddHorizontalLine = false;
    QPointer<Orvan::UIUtil::ParagraphStructureHighlighter> m_highlighter;
    QList<FontListItem *> m_fontListItems;
};

} // namespace TViewSettingsUI
} // namespace Orvan
