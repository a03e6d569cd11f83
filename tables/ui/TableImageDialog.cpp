/*
 * Acts as the client of the image-link dialog by holding the picture tag that the owner sets and
 * reads back. The constructor opens the dialog and the destructor deletes it, so this object must
 * outlive any use of the dialog.
 */
#include "tables/ui/TableImageDialog.h"

#include "framework/options/OptionsSettingsContainer.h"
#include "widgets/ProgramOptions.h"
#include "widgets/links/ImageLinkEditDialog.h"

namespace Orvan {
namespace TableEditUI {

TableImageDialog::TableImageDialog(bool showFileName, bool showAlignment, bool showBorderSize,
                                   Orvan::UIUtil::ResourceContainer *resources, QWidget *parent, bool modal,
                                   Qt::WindowFlags flags)
{
    openDialog(showFileName, showAlignment, showBorderSize, resources, parent, modal, flags);
}

// The dialog belongs to its parent widget but keeps a pointer to this client: it goes
// with the client.
TableImageDialog::~TableImageDialog()
{
    delete dialog();
}

Orvan::UIUtil::ImgTag TableImageDialog::imgTag(bool *storedInside)
{
    // The caller may pass null when it doesn't need the flag.
    if (storedInside)
        *storedInside = false;
    return m_tag;
}

void TableImageDialog::setImgTag(const Orvan::UIUtil::ImgTag &tag)
{
    // Stored before the refresh, so a dialog asking for the tag through imgTag gets the new one.
    // Without a dialog the tag is simply kept.
    m_tag = tag;
    if (dialog())
        refreshDialog();
}

QString TableImageDialog::imageSourceText(const QString &text)
{
    return text;
}

void TableImageDialog::imageDialogOpened()
{
}

void TableImageDialog::imageDialogClosed()
{
}

QString TableImageDialog::defaultFolder() const
{
    return Orvan::OrvanWidgets::programOptions()->userDocumentsFolder();
}

QString TableImageDialog::documentFileName() const
{
    return QString();
}

} // namespace TableEditUI
} // namespace Orvan
