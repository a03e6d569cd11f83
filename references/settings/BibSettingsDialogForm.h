#pragma once

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace Orvan {
namespace BibSettingsUI {

// The controls of the bibliography style page, made by setupUi on the page with the object
// names the page's tests and help reach them by.
struct BibSettingsDialogForm
{
    void setupUi(QWidget *page);

    QTabWidget *refStyleTabWidget = nullptr;
    QScrollArea *scrollArea = nullptr;
    // In-text citation style.
    QComboBox *refStyleCB = nullptr;
    QLabel *refStyleDescriptionTL = nullptr;
    QLabel *authorAlgorithmL = nullptr;
    QComboBox *authorAlgorithmCB = nullptr;
    QLineEdit *dateFormatLE = nullptr;
    QSpinBox *maxNoAuthorsInTextSB = nullptr;
    QLineEdit *andAuthorDirectStringLE = nullptr;
    QLineEdit *andAuthorIndirectStringLE = nullptr;
    QLineEdit *etalAuthorStringLE = nullptr;
    QCheckBox *sortAuthorsInRefCB = nullptr;
    QLineEdit *unknownAuthorLE = nullptr;
    QLineEdit *unknownYearLE = nullptr;
    QLabel *inTextIdStyleStringL = nullptr;
    QLineEdit *inTextIdStyleStringLE = nullptr;
    QLineEdit *inTextIdConcatStringLE = nullptr;
    QLineEdit *inTextIdLastConcatStringLE = nullptr;
    QLineEdit *inTextQuoteStyleStringLE = nullptr;
    // List style.
    QLineEdit *bibTitleLE = nullptr;
    QLineEdit *inListIdStyleStringLE = nullptr;
    QLabel *authorInListAlgorithmL = nullptr;
    QComboBox *authorInListAlgorithmCB = nullptr;
    QSpinBox *maxNoAuthorsInListSB = nullptr;
    QLabel *maxNoAuthorsInListExampleTL = nullptr;
    QSpinBox *inListIndentSB = nullptr;
    QComboBox *sortOrderCB = nullptr;
    QLabel *sortOrderDescriptionTL = nullptr;
    QTableWidget *listRefStyleTW = nullptr;
    // Caption style.
    QTableWidget *captionRefStyleTW = nullptr;

    // The help buttons in the order of the page's help slots.
    enum { HelpButtonCount = 20 };
    QPushButton *helpButtons[HelpButtonCount] = {};
    QPushButton *authorAlgorithmHelpPB = nullptr;
    QPushButton *authorInListAlgorithmHelpPB = nullptr;
    QPushButton *inTextIdStyleStringHelpPB = nullptr;
};

} // namespace BibSettingsUI
} // namespace Orvan
