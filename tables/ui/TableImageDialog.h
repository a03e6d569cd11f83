#pragma once

#include "richtext/ImgTag.h"
#include "widgets/links/ImageLinkEditDialogClient.h"

#include <Qt>

class QWidget;

namespace Orvan {
namespace TableEditUI {

// The table editors' client of the image-link dialog: it holds the picture tag of a cell
// being edited. The owner sets the tag, runs the dialog and, once it is accepted, reads
// the edited tag back.
class TableImageDialog : public Orvan::OrvanUtil::ImageLinkEditDialogClient
{
public:
    // Opens the dialog at once; the flags show the file-name group, the alignment choice
    // and the border size.
    TableImageDialog(bool showFileName, bool showAlignment, bool showBorderSize,
                     Orvan::UIUtil::ResourceContainer *resources, QWidget *parent, bool modal,
                     Qt::WindowFlags flags = Qt::WindowFlags());
    ~TableImageDialog() override;

    // The held tag; never reported as stored inside the document.
    Orvan::UIUtil::ImgTag imgTag(bool *storedInside) override;
    // Keeps the tag and shows it in the dialog.
    void setImgTag(const Orvan::UIUtil::ImgTag &tag) override;
    QString imageSourceText(const QString &text) override;
    void imageDialogOpened() override;
    void imageDialogClosed() override;
    // Browsing for a picture starts in the user's documents folder.
    QString defaultFolder() const override;
    // Empty: relative picture sources are resolved against no folder.
    QString documentFileName() const override;

private:
    Orvan::UIUtil::ImgTag m_tag;
};

} // namespace TableEditUI
} // namespace Orvan
