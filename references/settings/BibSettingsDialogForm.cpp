/*
 * Builds the widgets of the bibliography page in code: a tab for in-text citations, one for the
 * reference list and one for captions. setupUi creates the controls, stores them in the form's
 * members and gives them object names, while RowAdder lays out each setting as a grid row and
 * records its help button under its help number. Combo box items and table rows are left empty for
 * the dialog to fill. setupUi has to run before the dialog uses any member, since it is what sets
 * the pointers.
 */
#include "references/settings/BibSettingsDialogForm.h"

#include "references/settings/BibSettingsHelpTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace Orvan {
namespace BibSettingsUI {

namespace {

// The context string is part of the translation key, so changing it would detach these texts from
// their translations. Without a translation the source text itself is returned.
QString formText(const char *text)
{
    return QCoreApplication::translate("BibSettingsDialogBase", text);
}

// One row of a settings grid: its label (whose mnemonic moves to the control), the control
// with whatever stands beside it, and the row's help button.
class RowAdder
{
public:
    // Both pointers are only borrowed; the grid and the form must outlive the adder, which setupUi
    // keeps as a local.
    RowAdder(QGridLayout *grid, BibSettingsDialogForm *form)
        : m_grid(grid)
        , m_form(form)
    {
    }

    // Returns the label so that the caller can name and keep it, or null for a row without label
    // text. The help number is used as an index into helpButtons, so each row needs its own.
    QLabel *add(const char *labelText, QWidget *control, int help, QWidget *beside = nullptr)
    {
        // The row is read once, because rowCount grows as soon as the first widget is added and
        // the others would land one row lower. An empty grid already counts one row, so the first
        // setting goes to row 1 and the next to row 2.
        const int row = m_grid->rowCount();
        QLabel *label = nullptr;
        if (labelText) {
            label = new QLabel(formText(labelText));
            label->setBuddy(control);
            m_grid->addWidget(label, row, 0);
        }
        if (beside) {
            auto *box = new QHBoxLayout;
            // Equal stretch factors give the control and its neighbour the same share of the
            // column's spare width.
            box->addWidget(control, 1);
            box->addWidget(beside, 1);
            m_grid->addLayout(box, row, 1);
        } else {
            m_grid->addWidget(control, row, 1);
        }
        auto *button = new QPushButton(formText(helpButtonText(help)));
        button->setObjectName(QLatin1String(helpButtonName(help)));
        // In a dialog, an auto-default button can be triggered by the Enter key, so pressing Enter
        // in a field might open a help text.
        button->setAutoDefault(false);
        m_grid->addWidget(button, row, 2);
        // The dialog's connectHelpButtons goes through this array by help number, so a row that
        // skipped this would leave it without a button to connect.
        m_form->helpButtons[help] = button;
        return label;
    }

private:
    QGridLayout *m_grid;
    BibSettingsDialogForm *m_form;
};

// Returns its argument with the type unchanged, so creating, naming and storing fit in one
// expression. The widget must not be null, so the result of a RowAdder::add call without label
// text cannot be passed.
template<typename Widget>
Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The range also clamps values set from code: with 1 to 99, setting 0 shows 1.
QSpinBox *spinBox(const char *name, int minimum, int maximum)
{
    auto *box = named(new QSpinBox, name);
    box->setRange(minimum, maximum);
    return box;
}

// Starts with no rows; the dialog's fillMacroTable adds one per reference type. Column 0 holds the
// type name and fits its contents, and column 1 takes the remaining width for the macro.
QTableWidget *macroTable(const char *name)
{
    auto *table = named(new QTableWidget(0, 2), name);
    table->setHorizontalHeaderLabels({formText("Reference Type"), formText("Macro")});
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    table->verticalHeader()->hide();
    return table;
}

} // namespace

// Widgets are mostly created without a parent and get one when their layout or container is
// attached to the page, so each has to be added somewhere to be owned and shown.
void BibSettingsDialogForm::setupUi(QWidget *page)
{
    page->setObjectName(QStringLiteral("BibSettingsDialogBase"));
    page->resize(543, 525);
    page->setWindowTitle(formText("Bibliography Style"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    refStyleTabWidget = named(new QTabWidget(page), "refStyleTabWidget");
    layout->addWidget(refStyleTabWidget);

    // In-text citation style: many rows, so they scroll.
    auto *textTab = named(new QWidget, "textStyleTab");
    auto *textLayout = new QVBoxLayout(textTab);
    scrollArea = named(new QScrollArea(textTab), "scrollArea");
    scrollArea->setWidgetResizable(true);
    scrollArea->setFrameShape(QFrame::NoFrame);
    auto *rows = new QWidget;
    auto *grid = new QGridLayout(rows);
    grid->setColumnStretch(1, 1);
    RowAdder text(grid, this);
    refStyleCB = named(new QComboBox, "refStyleCB");
    refStyleDescriptionTL = named(new QLabel, "refStyleDescriptionTL");
    refStyleDescriptionTL->setWordWrap(true);
    text.add("&Citation style:", refStyleCB, HelpRefStyle, refStyleDescriptionTL);
    authorAlgorithmCB = named(new QComboBox, "authorAlgorithmCB");
    // This label is kept in a member because the dialog enables and disables it together with its
    // box.
    authorAlgorithmL = named(text.add("A&uthor name in citation:", authorAlgorithmCB, HelpAuthorAlgorithm),
                             "authorAlgorithmL");
    dateFormatLE = named(new QLineEdit, "dateFormatLE");
    text.add("D&ate format:", dateFormatLE, HelpDateFormat);
    // At least one author is required here, whereas the list's box further down starts at 0, which
    // the dialog shows as "All Authors".
    maxNoAuthorsInTextSB = spinBox("maxNoAuthorsInTextSB", 1, 99);
    text.add("&Max No. authors in citation:", maxNoAuthorsInTextSB, HelpMaxNoAuthorsInText);
    andAuthorDirectStringLE = named(new QLineEdit, "andAuthorDirectStringLE");
    text.add("Text to &connect two authors in direct citation:", andAuthorDirectStringLE, HelpAndAuthorDirect);
    andAuthorIndirectStringLE = named(new QLineEdit, "andAuthorIndirectStringLE");
    text.add("Text to &connect two authors in indirect citation:", andAuthorIndirectStringLE, HelpAndAuthorIndirect);
    etalAuthorStringLE = named(new QLineEdit, "etalAuthorStringLE");
    text.add("Text if &more authors:", etalAuthorStringLE, HelpEtalAuthor);
    sortAuthorsInRefCB = named(new QCheckBox(formText("S&ort authors")), "sortAuthorsInRefCB");
    // The check box carries its own caption, so the label column stays empty in this row.
    text.add(nullptr, sortAuthorsInRefCB, HelpSortAuthorsInRef);
    unknownAuthorLE = named(new QLineEdit, "unknownAuthorLE");
    text.add("Unknown &author:", unknownAuthorLE, HelpUnknownAuthor);
    unknownYearLE = named(new QLineEdit, "unknownYearLE");
    text.add("U&nknown publication date:", unknownYearLE, HelpUnknownYear);
    inTextIdStyleStringLE = named(new QLineEdit, "inTextIdStyleStringLE");
    inTextIdStyleStringL = named(text.add("Citation id &in text (Macro):", inTextIdStyleStringLE, HelpInTextIdStyle),
                                 "inTextIdStyleStringL");
    inTextIdConcatStringLE = named(new QLineEdit, "inTextIdConcatStringLE");
    text.add("Text to c&onnect two citations:", inTextIdConcatStringLE, HelpInTextIdConcat);
    inTextIdLastConcatStringLE = named(new QLineEdit, "inTextIdLastConcatStringLE");
    text.add("Text between l&ast two citations:", inTextIdLastConcatStringLE, HelpInTextIdLastConcat);
    inTextQuoteStyleStringLE = named(new QLineEdit, "inTextQuoteStyleStringLE");
    text.add("In-Text style for pasting a &quotation (Macro):", inTextQuoteStyleStringLE, HelpInTextQuoteStyle);
    // The stretch goes to a row after the last setting, which takes up spare height and keeps the
    // rows together at the top. The fourteen settings fill rows 1 to 14, so this is row 15.
    grid->setRowStretch(grid->rowCount(), 1);
    // The scroll area takes ownership of rows, which has its complete layout by now.
    scrollArea->setWidget(rows);
    textLayout->addWidget(scrollArea);
    refStyleTabWidget->addTab(textTab, formText("In-&Text Citation Style"));

    // List style.
    auto *listTab = named(new QWidget, "listRefStyleTab");
    auto *listLayout = new QVBoxLayout(listTab);
    auto *listGrid = new QGridLayout;
    listGrid->setColumnStretch(1, 1);
    RowAdder list(listGrid, this);
    bibTitleLE = named(new QLineEdit, "bibTitleLE");
    list.add("T&itle of the Reference List Idea:", bibTitleLE, HelpBibTitle);
    inListIdStyleStringLE = named(new QLineEdit, "inListIdStyleStringLE");
    list.add("List &Id (Macro):", inListIdStyleStringLE, HelpInListIdStyle);
    authorInListAlgorithmCB = named(new QComboBox, "authorInListAlgorithmCB");
    authorInListAlgorithmL = named(list.add("A&uthor name in list:", authorInListAlgorithmCB, HelpAuthorInListAlgorithm),
                                   "authorInListAlgorithmL");
    maxNoAuthorsInListSB = spinBox("maxNoAuthorsInListSB", 0, 99);
    maxNoAuthorsInListExampleTL = named(new QLabel, "maxNoAuthorsInListExampleTL");
    list.add("&Max No. authors:", maxNoAuthorsInListSB, HelpMaxNoAuthorsInList, maxNoAuthorsInListExampleTL);
    inListIndentSB = spinBox("inListIndentSB", 0, 99);
    list.add("Hanging Indentation:", inListIndentSB, HelpInListIndent, new QLabel(formText("Pixels")));
    sortOrderCB = named(new QComboBox, "sortOrderCB");
    sortOrderDescriptionTL = named(new QLabel, "sortOrderDescriptionTL");
    sortOrderDescriptionTL->setWordWrap(true);
    list.add("Sort &Order:", sortOrderCB, HelpSortOrder, sortOrderDescriptionTL);
    // The grid was made without a parent; adding it here gives its widgets the tab as their
    // parent.
    listLayout->addLayout(listGrid);
    listRefStyleTW = macroTable("listRefStyleTW");
    // The stretch factor lets the table take the height that the settings above do not need.
    listLayout->addWidget(listRefStyleTW, 1);
    refStyleTabWidget->addTab(listTab, formText("L&ist Style"));

    // Caption style.
    auto *captionTab = named(new QWidget, "captionRefStyleTab");
    auto *captionLayout = new QVBoxLayout(captionTab);
    captionRefStyleTW = macroTable("captionRefStyleTW");
    captionLayout->addWidget(captionRefStyleTW);
    refStyleTabWidget->addTab(captionTab, formText("C&aption Style"));
    refStyleTabWidget->setCurrentIndex(0);

    // These members are second names for buttons in the array, so they can be set only after the
    // rows have been added.
    authorAlgorithmHelpPB = helpButtons[HelpAuthorAlgorithm];
    authorInListAlgorithmHelpPB = helpButtons[HelpAuthorInListAlgorithm];
    inTextIdStyleStringHelpPB = helpButtons[HelpInTextIdStyle];
}

} // namespace BibSettingsUI
} // namespace Orvan
