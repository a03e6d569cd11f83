/*
 * Wraps the properties widget in a dialog with Ok, Cancel and Apply. The button box reports every
 * click to one handler, which picks the matching slot. Ok runs the same slot as Apply before it
 * closes, so both write through the widget's apply().
 */
#include "app/properties/DocumentPropertiesDialog.h"

#include "app/properties/DocumentPropertiesWidget.h"
#include "document/model/DocumentObj.h"
#include "framework/managers/HelpKey.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QSize>
#include <QVBoxLayout>

namespace Orvan {
namespace DocMan {

DocumentPropertiesDialog::DocumentPropertiesDialog(Document::DocumentObj *document, QWidget *parent)
    : QDialog(parent)
    , m_document(document)
{
    setWindowTitle(tr("Document Properties"));
    m_page = new DocumentPropertiesWidget(document, this);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_page);
    layout->addWidget(m_buttons);
    // The general clicked signal covers Apply as well as Ok and Cancel. The box's accepted and
    // rejected signals stay unconnected, so no click is handled twice.
    connect(m_buttons.data(), &QDialogButtonBox::clicked, this, &DocumentPropertiesDialog::handleButtonClicked);
    // Room for every page's tab and for the embedded files' columns beside their buttons.
    resize(sizeHint().expandedTo(QSize(760, 480)));
    OrvanBase::answerHelpKey(this, tr("document_properties.html"));
}

DocumentPropertiesDialog::~DocumentPropertiesDialog() = default;

DocumentPropertiesWidget *DocumentPropertiesDialog::page() const
{
    return m_page.data();
}

void DocumentPropertiesDialog::handleButtonClicked(QAbstractButton *button)
{
    if (!button || !m_buttons)
        return;
    switch (m_buttons->standardButton(button)) {
    case QDialogButtonBox::Ok:
        okClicked();
        break;
    case QDialogButtonBox::Cancel:
        cancelClicked();
        break;
    case QDialogButtonBox::Apply:
        applyClicked();
        break;
    default:
        break;
    }
}

void DocumentPropertiesDialog::okClicked()
{
    // Writing comes before closing, so a question raised by apply() still has its window on
    // screen.
    applyClicked();
    accept();
}

void DocumentPropertiesDialog::cancelClicked()
{
    reject();
}

void DocumentPropertiesDialog::applyClicked()
{
    // The guarded pointer turns null if the page is deleted before the dialog.
    if (m_page)
        m_page->apply();
}

} // namespace DocMan
} // namespace Orvan
