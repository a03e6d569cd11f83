/*
 * Declares a dialog around one image tag, which it keeps by value, next to plain pointers to the
 * client and the image store. The two size boxes each have a slot of their own and share the
 * recorded source size and the aspect-ratio box. Apart from the tag's header, forward declarations
 * do, because the other program types appear only as pointers.
 */
#pragma once

#include "richtext/ImgTag.h"

#include <QDialog>
#include <QList>
#include <QSize>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QImage;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace Orvan {
namespace UIUtil {
class ResourceContainer;
}
namespace OrvanUtil {

class ImageLinkEditDialogClient;

// Edits one image reference of rich text: source, visible size, alignment and border,
// with a preview. Nothing reaches the client before OK.
class ImageLinkEditDialog : public QDialog
{
    Q_OBJECT
public:
    ImageLinkEditDialog(ImageLinkEditDialogClient *client, bool showFileName, bool alignment, bool border,
                        UIUtil::ResourceContainer *imageStore, QWidget *parent = nullptr, bool modal = true,
                        Qt::WindowFlags flags = Qt::WindowFlags());
    ~ImageLinkEditDialog() override;

    void reload();

    // These accessors hand out the live controls, not their values, so whatever a caller sets here
    // changes the open form directly.
    QSpinBox *widthBox() const { return m_widthSB; }
    QSpinBox *heightBox() const { return m_heightSB; }
    QCheckBox *aspectBox() const { return m_maintainAspectRatioCB; }
    QComboBox *alignmentBox() const { return m_alignmentCB; }
    QLabel *previewLabel() const { return m_previewPixmapLabel; }

public slots:
    void browseClicked();
    void okClicked();
    void cancelClicked();
    void widthChanged(int width);
    void heightChanged(int height);
    void copyImageToClipboardClicked();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildForm();
    QString resolvedFileName() const;
    QImage storedImage(const QString &name) const;
    void showImage(const QImage &image);
    double sourceRatio() const;

    ImageLinkEditDialogClient *m_client;
    UIUtil::ResourceContainer *m_imageStore;
    bool m_showFileName;
    bool m_alignment;
    bool m_border;
    UIUtil::ImgTag m_tag;
    // Minus one in both directions is Qt's invalid size, which isValid() tells apart from a real
    // but empty 0 by 0 image.
    QSize m_sourceSize{-1, -1};
    QList<int> m_alignmentValues;
    QStringList m_alignmentNames;

    // Every control pointer starts out null, so one that has not been built can be recognised by a
    // null test.
    QGroupBox *m_fileNameGB = nullptr;
    QLineEdit *m_fileNameLE = nullptr;
    QPushButton *m_browsePB = nullptr;
    QLabel *m_nameTL = nullptr;
    QLabel *m_geometryTL = nullptr;
    QLabel *m_formatTL = nullptr;
    QLabel *m_sizeTL = nullptr;
    QLabel *m_previewPixmapLabel = nullptr;
    QSpinBox *m_heightSB = nullptr;
    QSpinBox *m_widthSB = nullptr;
    QCheckBox *m_maintainAspectRatioCB = nullptr;
    QLabel *m_alignmentLabel = nullptr;
    QComboBox *m_alignmentCB = nullptr;
    QLabel *m_borderLabel = nullptr;
    QSpinBox *m_borderSizeSB = nullptr;
};

} // namespace OrvanUtil
} // namespace Orvan
