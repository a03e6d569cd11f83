/*
 * Opens an image dialog as its client and holds the image tag that the dialog reads and changes
 * through it, with plain answers for the remaining requests.
 */
#include "editors/texteditor/TextImageDialog.h"

#include "framework/options/OptionsSettingsContainer.h"
#include "widgets/ProgramOptions.h"
#include "widgets/links/ImageLinkEditDialog.h"

namespace Orvan {
namespace TextEditUI {

TextImageDialog::TextImageDialog(bool showFileName, bool showAlignment, bool showBorderSize,
                                 Orvan::UIUtil::ResourceContainer *resources, QWidget *parent, bool modal,
                                 Qt::WindowFlags flags)
{
    // Virtual calls made while this runs reach the overrides of this class, not those of a class
    // derived from it, as the constructor is still at work.
    openDialog(showFileName, showAlignment, showBorderSize, resources, parent, modal, flags);
}

// The dialog belongs to its parent widget and keeps a pointer to this client: it goes
// with the client.
TextImageDialog::~TextImageDialog()
{
    delete dialog();
}

Orvan::UIUtil::ImgTag TextImageDialog::imgTag(bool *storedInside)
{
    // The pointer is optional. A caller that passes one is told false for whatever tag is held.
    if (storedInside)
        *storedInside = false;
    return m_tag;
}

void TextImageDialog::setImgTag(const Orvan::UIUtil::ImgTag &tag)
{
    m_tag = tag;
}

QString TextImageDialog::imageSourceText(const QString &text)
{
    return text;
}

void TextImageDialog::imageDialogOpened()
{
}

void TextImageDialog::imageDialogClosed()
{
}

QString TextImageDialog::defaultFolder() const
{
    return Orvan::OrvanWidgets::programOptions()->userDocumentsFolder();
}

QString TextImageDialog::documentFileName() const
{
    return QString();
}

} // namespace TextEditUI
} // namespace Orvan
