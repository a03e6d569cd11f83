/*
 * Holds the page's document and supplies the default behaviour for pages without tabs, access lock
 * or activation work.
 */
#include "framework/pages/SettingsSubDialog.h"

#include <QObject>

namespace Orvan {
namespace OrvanUtil {

SettingsSubDialog::SettingsSubDialog(QObject *document)
    : m_document(document)
{
}

SettingsSubDialog::~SettingsSubDialog() = default;

void SettingsSubDialog::setDocument(QObject *document)
{
    // Held through a QPointer, so it reads as null once the document is deleted.
    m_document = document;
}

void SettingsSubDialog::setCurrentTab(int)
{
}

bool SettingsSubDialog::canShow()
{
    return true;
}

void SettingsSubDialog::activated()
{
}

} // namespace OrvanUtil
} // namespace Orvan
