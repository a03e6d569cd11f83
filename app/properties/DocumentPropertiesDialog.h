#pragma once

#include <QDialog>
#include <QPointer>

class QAbstractButton;
class QDialogButtonBox;

namespace Orvan {
namespace Document {
class DocumentObj;
}
namespace DocMan {

class DocumentPropertiesWidget;

// The document properties in a dialog: Ok applies and closes, Apply applies and stays open,
// Cancel closes without writing the text fields.
class DocumentPropertiesDialog : public QDialog
{
    Q_OBJECT
public:
    DocumentPropertiesDialog(Document::DocumentObj *document, QWidget *parent = nullptr);
    ~DocumentPropertiesDialog() override;

    DocumentPropertiesWidget *page() const;

public slots:
    void handleButtonClicked(QAbstractButton *button);
    void okClicked();
    void cancelClicked();
    void applyClicked();

private:
    QPointer<Document::DocumentObj> m_document;
    QPointer<DocumentPropertiesWidget> m_page;
    QPointer<QDialogButtonBox> m_buttons;
};

} // namespace DocMan
} // namespace Orvan
