#pragma once

#include "references/settings/BibSettingsDialogForm.h"
#include "textview/settings/DocumentStylePage.h"

#include <QWidget>

#include <memory>

class QTableWidget;
class QTableWidgetItem;

namespace Orvan {
namespace Document {
class BibStyle;
}

namespace BibSettingsUI {

// The "Bibliography" page of the document settings: how references are cited in the text,
// how the reference list is titled, ordered and laid out, and per reference type the macros
// of list entries and captions. It edits a working copy of the document's bibliography style,
// which reaches the document when the settings dialog saves the page, as one undo step.
class BibSettingsDialog : public QWidget, public Orvan::TViewSettingsUI::DocumentStylePage<Orvan::Document::BibStyle>
{
    Q_OBJECT
public:
    BibSettingsDialog(QObject *document, QWidget *parent);
    ~BibSettingsDialog() override;

    void apply() override;
    QWidget *widget() override;
    QString helpPage() override;
    int settingsFlags() override;

    const BibSettingsDialogForm &form() const { return m_form; }
    // The working copy of the style.
    Orvan::Document::BibStyle *workingStyle() const { return m_working; }

public slots:
    void handleRefStyleChanged(int index);
    void handleSortOrderChanged(int index);
    void maxNoAuthorsInListChanged(int value);
    void listStyleItemChanged(QTableWidgetItem *item);
    void captionStyleItemChanged(QTableWidgetItem *item);

    void bibTitleHelpClicked();
    void refStyleHelpClicked();
    void authorAlgorithmHelpClicked();
    void authorInListAlgorithmHelpClicked();
    void sortOrderHelpClicked();
    void dateFormatHelpClicked();
    void maxNoAuthorsInTextHelpClicked();
    void maxNoAuthorsInListHelpClicked();
    void andAuthorDirectStringHelpClicked();
    void andAuthorIndirectStringHelpClicked();
    void etalAuthorStringHelpClicked();
    void sortAuthorsInRefHelpClicked();
    void unknownAuthorHelpClicked();
    void unknownYearHelpClicked();
    void inTextIdStyleStringHelpClicked();
    void inTextIdConcatStringHelpClicked();
    void inTextIdLastConcatStringHelpClicked();
    void inListIdStyleStringHelpClicked();
    void inListIndentHelpClicked();
    void inTextQuoteStyleStringHelpClicked();

protected:
    Orvan::Document::BibStyle *styleOf(Orvan::Document::DocumentSettings *settings) const override;
    void loadFromStyle(const Orvan::Document::BibStyle *style) override;
    void updateControls() override;
    void readControls() override;
    void applyToStyle(Orvan::Document::BibStyle *style) override;

private:
    void fillChoices();
    void fillMacroTable(QTableWidget *table);
    void showMacros(QTableWidget *table, bool captions);
    // Stores a macro cell's text for its type and shows it in the other row of that type.
    void storeMacro(QTableWidget *table, QTableWidgetItem *item, bool captions);
    void applyEnablingRules();
    void connectHelpButtons();
    void showHelp(int help);

    BibSettingsDialogForm m_form;
    Orvan::Document::BibStyle *m_working = nullptr;
};

} // namespace BibSettingsUI
} // namespace Orvan
