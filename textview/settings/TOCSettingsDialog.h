#pragma once

#include "textview/settings/DocumentStylePage.h"

#include <QString>
#include <QVector>
#include <QWidget>

#include <memory>

namespace Ui {
class TOCSettingsDialogBase;
}

namespace Orvan {
namespace Document {
class TOCStyle;
}

namespace TOCSettingsUI {

// The "Table of Contents" page of the document settings: which idea kinds a table of contents
// lists and numbers, how deep it and its word counts reach, how label numbers are printed, and the
// column widths of a table of contents without indentation. It edits a working copy of the
// document's table-of-contents style, which reaches the document only when the page is applied;
// each value that then differs is one undoable step. Its level lists follow the level names of
// the document's text view style while the page is open.
class TOCSettingsDialog : public QWidget, public Orvan::TViewSettingsUI::DocumentStylePage<Orvan::Document::TOCStyle>
{
    Q_OBJECT
public:
    TOCSettingsDialog(QObject *document, QWidget *parent);
    ~TOCSettingsDialog() override;

    QWidget *widget() override;
    QString helpPage() override;
    int settingsFlags() override;

    // Copies every value of the style into the working copy; nothing for a null style.
    void loadFromStyle(const Orvan::Document::TOCStyle *style) override;
    void updateControls() override;
    void readControls() override;
    // Writes the working copy through the style's setters, in a fixed order.
    void applyToStyle(Orvan::Document::TOCStyle *style) override;

public slots:
    void indentTOCLevelClicked();
    // Refills both level lists with the text view style's level names.
    void handleTextViewStyleChanged();

protected:
    Orvan::Document::TOCStyle *styleOf(Orvan::Document::DocumentSettings *settings) const override;

private:
    void addIdeaTypeRows();

    std::unique_ptr<Ui::TOCSettingsDialogBase> m_ui;

    int m_maxTOCLevel = 3;
    bool m_indentTOCLevel = false;
    bool m_dropTrailingDotInTOC = true;
    bool m_useFullLabelNumberInTOC = true;
    int m_labelNumberColumnWidthInTOC = 10;
    int m_titleColumnWidthInTOC = 80;
    int m_pageNumberColumnWidthInTOC = 10;
    int m_showWordCountMaxLevel = 1;
    // Every idea kind, with its two flags in parallel lists.
    QVector<int> m_ideaTypes;
    QVector<bool> m_includeInTOC;
    QVector<bool> m_usesLabel;
};

} // namespace TOCSettingsUI
} // namespace Orvan
