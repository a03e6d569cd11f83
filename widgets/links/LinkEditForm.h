#pragma once

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

namespace Orvan {
namespace OrvanUtil {

// The controls the hyperlink widget and the hyperlink dialog share: title, the five kind
// buttons and one page per kind. The dialog's form names a few objects differently.
struct LinkEditForm
{
    enum Page { FilePage = 0, HttpPage = 1, MailtoPage = 2, UrlPage = 3, IdeaPage = 4 };
    enum class Variant { Widget, Dialog };

    // Builds the controls into a new vertical layout on the owner.
    void setup(QWidget *owner, Variant variant);
    // Read-only fields and disabled buttons while the link is locked.
    void applyLocked(bool locked);

    QVBoxLayout *layout = nullptr;
    QGroupBox *titleGB = nullptr;
    QLineEdit *titleLE = nullptr;
    QGroupBox *hyperlinkTypeBG = nullptr;
    QRadioButton *fileTypeRB = nullptr;
    QRadioButton *webTypeRB = nullptr;
    QRadioButton *mailTypeRB = nullptr;
    QRadioButton *ideaTypeRB = nullptr;
    QRadioButton *otherTypeRB = nullptr;
    QStackedWidget *stack = nullptr;
    QLineEdit *fileNameLE = nullptr;
    QCheckBox *fileContainedCB = nullptr;
    QPushButton *saveFilePB = nullptr;
    QPushButton *browseFileNamePB = nullptr;
    QLineEdit *addressLE = nullptr;
    QLineEdit *emailAddressLE = nullptr;
    QLineEdit *urlPathLE = nullptr;
    QComboBox *ideaCB = nullptr;
};

} // namespace OrvanUtil
} // namespace Orvan
