#pragma once

#include "richtext/ImgTag.h"

#include <QPointer>
#include <QString>
#include <Qt>

class QWidget;

namespace Orvan {
namespace UIUtil {
class ResourceContainer;
}
namespace OrvanUtil {

class ImageLinkEditDialog;

// The data source of an image-link dialog: one image tag. The dialog belongs to its
// parent widget; the client only remembers it.
class ImageLinkEditDialogClient
{
public:
    virtual ~ImageLinkEditDialogClient();

    // Also tells through the flag whether the image is stored inside the document.
    virtual UIUtil::ImgTag imgTag(bool *storedInside) = 0;
    virtual void setImgTag(const UIUtil::ImgTag &tag) = 0;
    virtual QString imageSourceText(const QString &text) = 0;
    virtual void imageDialogOpened() = 0;
    virtual void imageDialogClosed() = 0;
    virtual QString defaultFolder() const = 0;
    virtual QString documentFileName() const = 0;

    void openDialog(bool showFileName, bool alignment, bool border, UIUtil::ResourceContainer *imageStore,
                    QWidget *parent, bool modal, Qt::WindowFlags flags = Qt::WindowFlags());
    void refreshDialog();
    int execDialog();
    ImageLinkEditDialog *dialog() const;

private:
    QPointer<ImageLinkEditDialog> m_dialog;
};

// The program's question for an image file; null when nothing was chosen.
QString browseImage(QWidget *parent, const QString &folder);

} // namespace OrvanUtil
} // namespace Orvan
