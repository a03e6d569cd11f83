/*
 * Implements a dialog for an image tag's source, visible size, alignment and border, together with
 * the client functions that create, refresh and run it. The constructor builds the form, then
 * reload() copies the client's tag into m_tag and the controls; OK writes the controls into m_tag
 * and hands it back. The picture comes from the image store or, failing that, from a file. Its
 * size in m_sourceSize drives the coupling of the width and height boxes, and blocking the
 * dialog's own signals is the switch that suspends that coupling.
 */
#include "widgets/links/ImageLinkEditDialog.h"

#include "framework/managers/HelpKey.h"
#include "richtext/ResourceContainer.h"
#include "widgets/controls/ImageUtils.h"
#include "widgets/links/ImageLinkEditDialogClient.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace Orvan {
namespace OrvanUtil {

ImageLinkEditDialogClient::~ImageLinkEditDialogClient() = default;

// The options count only when the dialog is created. While one exists, a call with other options
// or another parent leaves it unchanged, and refreshDialog() is the way to show new data in it.
void ImageLinkEditDialogClient::openDialog(bool showFileName, bool alignment, bool border,
                                           UIUtil::ResourceContainer *imageStore, QWidget *parent, bool modal,
                                           Qt::WindowFlags flags)
{
    if (!m_dialog)
        m_dialog = new ImageLinkEditDialog(this, showFileName, alignment, border, imageStore, parent, modal, flags);
}

void ImageLinkEditDialogClient::refreshDialog()
{
    if (m_dialog)
        m_dialog->reload();
}

ImageLinkEditDialog *ImageLinkEditDialogClient::dialog() const
{
    return m_dialog.data();
}

// 0 is also the value of QDialog::Rejected, so a caller sees a missing dialog as a cancelled one.
int ImageLinkEditDialogClient::execDialog()
{
    return m_dialog ? m_dialog->exec() : 0;
}

// Returns an empty string when the user cancels, which browseClicked() takes as "change nothing".
QString browseImage(QWidget *parent, const QString &folder)
{
    return QFileDialog::getOpenFileName(
        parent, QCoreApplication::translate("Orvan::UIUtil::BrowseImage", "Browse Image"), folder,
        QCoreApplication::translate("Orvan::UIUtil::BrowseImage", "Images (*.png *.jpg *.jpeg *.xpm *.gif *.bmp)"));
}

namespace {
// Form captions are looked up under their own translation context, while tr() uses that of the
// dialog class. A text moved from one to the other needs its translation moved too.
QString imageLinkFormText(const char *text)
{
    return QCoreApplication::translate("ImageLinkEditDialogBase", text);
}
} // namespace

ImageLinkEditDialog::ImageLinkEditDialog(ImageLinkEditDialogClient *client, bool showFileName, bool alignment,
                                         bool border, UIUtil::ResourceContainer *imageStore, QWidget *parent,
                                         bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , m_client(client)
    , m_imageStore(imageStore)
    , m_showFileName(showFileName)
    , m_alignment(alignment)
    , m_border(border)
{
    setModal(modal);
    // Creates the widgets that the lines below hide or fill, so it has to come first.
    buildForm();
    if (!m_showFileName)
        m_fileNameGB->hide();
    if (m_alignment) {
        // Values and names are parallel lists: the row in the box is the index into both.
        // "centered" is row 5 and stands for value 5. Without the alignment option both stay
        // empty.
        m_alignmentValues = {0, 1, 2, 3, 4, 5};
        m_alignmentNames = QStringList{tr("in line", "image alignment"), tr("left", "image alignment"),
                            tr("right", "image alignment"),   tr("top", "image alignment"),
                            tr("bottom", "image alignment"),  tr("centered", "image alignment")};
        m_alignmentCB->addItems(m_alignmentNames);
    } else {
        m_alignmentLabel->hide();
        m_alignmentCB->hide();
    }
    if (!m_border) {
        m_borderLabel->hide();
        m_borderSizeSB->hide();
    }
    OrvanBase::answerHelpKey(this, tr("text_pictures.html"));
    reload();
    // The height is taken last, when the unused parts are hidden and no longer count towards the
    // minimum.
    resize(width(), minimumSizeHint().height());
}

ImageLinkEditDialog::~ImageLinkEditDialog() = default;

void ImageLinkEditDialog::buildForm()
{
    setWindowTitle(imageLinkFormText("Image Parameters"));
    resize(573, 457);
    auto *grid = new QGridLayout(this);

    m_fileNameGB = new QGroupBox(imageLinkFormText("&Filename"), this);
    m_fileNameGB->setObjectName(QStringLiteral("fileNameGB"));
    m_fileNameGB->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *fileColumn = new QVBoxLayout(m_fileNameGB);
    m_fileNameLE = new QLineEdit(m_fileNameGB);
    m_fileNameLE->setObjectName(QStringLiteral("fileNameLE"));
    fileColumn->addWidget(m_fileNameLE);
    m_browsePB = new QPushButton(imageLinkFormText("&Browse..."), m_fileNameGB);
    m_browsePB->setObjectName(QStringLiteral("browsePB"));
    fileColumn->addWidget(m_browsePB, 0, Qt::AlignRight);
    grid->addWidget(m_fileNameGB, 0, 0, 1, 2);

    auto *infoGB = new QGroupBox(imageLinkFormText("Image Information"), this);
    infoGB->setObjectName(QStringLiteral("groupBox"));
    auto *infoGrid = new QGridLayout(infoGB);
    // Adds a caption and a value label and returns the value label for reload() to fill. Until a
    // picture has been loaded it reads "unknown".
    auto infoRow = [&](int row, const char *caption, const char *name) {
        infoGrid->addWidget(new QLabel(imageLinkFormText(caption), infoGB), row, 0);
        auto *value = new QLabel(imageLinkFormText("unknown"), infoGB);
        value->setObjectName(QLatin1String(name));
        infoGrid->addWidget(value, row, 1);
        return value;
    };
    m_nameTL = infoRow(0, "Name:", "nameTL");
    m_geometryTL = infoRow(1, "Geometry:", "geometryTL");
    m_formatTL = infoRow(2, "Format:", "formatTL");
    m_sizeTL = infoRow(3, "Size:", "sizeTL");
    grid->addWidget(infoGB, 1, 0);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto *frameLayout = new QVBoxLayout(frame);
    m_previewPixmapLabel = new QLabel(frame);
    m_previewPixmapLabel->setObjectName(QStringLiteral("previewPixmapLabel"));
    m_previewPixmapLabel->setFrameShape(QFrame::Box);
    m_previewPixmapLabel->setAlignment(Qt::AlignCenter);
    m_previewPixmapLabel->setMinimumSize(160, 120);
    frameLayout->addWidget(m_previewPixmapLabel);
    grid->addWidget(frame, 1, 1, 2, 1);

    auto *parametersGB = new QGroupBox(imageLinkFormText("Image Parameters"), this);
    parametersGB->setObjectName(QStringLiteral("groupBox1"));
    auto *parameters = new QGridLayout(parametersGB);
    m_heightSB = new QSpinBox(parametersGB);
    m_heightSB->setObjectName(QStringLiteral("heightSB"));
    // The lower bound catches the missing picture: reload() may pass the height -1 of an unknown
    // source, which the box turns into 0.
    m_heightSB->setRange(0, 99999);
    m_widthSB = new QSpinBox(parametersGB);
    m_widthSB->setObjectName(QStringLiteral("widthSB"));
    m_widthSB->setRange(0, 99999);
    auto *sizeLabel = new QLabel(imageLinkFormText("V&isible Size:"), parametersGB);
    sizeLabel->setBuddy(m_heightSB);
    auto *sizeRow = new QHBoxLayout;
    sizeRow->addWidget(m_heightSB);
    sizeRow->addWidget(new QLabel(imageLinkFormText("x"), parametersGB));
    sizeRow->addWidget(m_widthSB);
    parameters->addWidget(sizeLabel, 0, 0);
    parameters->addLayout(sizeRow, 0, 1);
    m_maintainAspectRatioCB = new QCheckBox(imageLinkFormText("Maintain aspect ratio"), parametersGB);
    m_maintainAspectRatioCB->setObjectName(QStringLiteral("maintainAspectRatioCB"));
    parameters->addWidget(m_maintainAspectRatioCB, 1, 1);
    m_alignmentCB = new QComboBox(parametersGB);
    m_alignmentCB->setObjectName(QStringLiteral("alignmentCB"));
    m_alignmentLabel = new QLabel(imageLinkFormText("A&lignment:"), parametersGB);
    m_alignmentLabel->setBuddy(m_alignmentCB);
    parameters->addWidget(m_alignmentLabel, 2, 0);
    parameters->addWidget(m_alignmentCB, 2, 1);
    m_borderSizeSB = new QSpinBox(parametersGB);
    m_borderSizeSB->setObjectName(QStringLiteral("borderSizeSB"));
    m_borderLabel = new QLabel(imageLinkFormText("B&order size:"), parametersGB);
    m_borderLabel->setBuddy(m_borderSizeSB);
    parameters->addWidget(m_borderLabel, 3, 0);
    parameters->addWidget(m_borderSizeSB, 3, 1);
    auto *copyPB = new QPushButton(imageLinkFormText("&Copy to Clipboard"), parametersGB);
    copyPB->setObjectName(QStringLiteral("copyImageToClipboardPB"));
    parameters->addWidget(copyPB, 4, 0, 1, 2, Qt::AlignLeft);
    grid->addWidget(parametersGB, 2, 0);

    auto *buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    grid->addWidget(buttonBox, 3, 1);

    connect(m_browsePB, &QPushButton::clicked, this, &ImageLinkEditDialog::browseClicked);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &ImageLinkEditDialog::okClicked);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &ImageLinkEditDialog::cancelClicked);
    // Connected before the first reload(), so these slots also run when code sets the boxes; that
    // is why they test signalsBlocked().
    connect(m_heightSB, QOverload<int>::of(&QSpinBox::valueChanged), this, &ImageLinkEditDialog::heightChanged);
    connect(m_widthSB, QOverload<int>::of(&QSpinBox::valueChanged), this, &ImageLinkEditDialog::widthChanged);
    connect(copyPB, &QPushButton::clicked, this, &ImageLinkEditDialog::copyImageToClipboardClicked);
}

// A null image stands for "no store" as well as for whatever null result the store gives, and
// makes reload() try the file instead.
QImage ImageLinkEditDialog::storedImage(const QString &name) const
{
    return m_imageStore ? m_imageStore->image(name) : QImage();
}

// A relative name is taken from the document's folder: "pics/a.png" in "/docs/plan" gives
// "/docs/pics/a.png". With no document name the text is returned as typed.
QString ImageLinkEditDialog::resolvedFileName() const
{
    const QString name = m_fileNameLE->text();
    const QString document = m_client->documentFileName();
    if (QFileInfo(name).isRelative() && !document.isEmpty())
        return QFileInfo(document).absolutePath() + QDir::separator() + name;
    return name;
}

void ImageLinkEditDialog::reload()
{
    // Filling the boxes is no edit: with the aspect rule live, a stored 200 x 100 on a
    // 400 x 210 picture came back as 200 x 105 after a plain open and OK.
    const QSignalBlocker quiet(this);
    bool storedInside = false;
    // m_tag is the working copy. The controls are filled from it, and values for which no control
    // is offered stay in it until OK returns it to the client.
    m_tag = m_client->imgTag(&storedInside);
    m_fileNameLE->setText(m_tag.src());
    m_nameTL->setText(m_tag.src());
    QImage image = storedImage(m_tag.src());
    if (image.isNull())
        image = QImage(resolvedFileName());
    if (!image.isNull()) {
        m_geometryTL->setText(UIUtil::imageSizeText(image));
        m_formatTL->setText(UIUtil::imageFormatText(image));
        m_sizeTL->setText(UIUtil::imageByteCountText(image));
    }
    m_browsePB->setText(tr("&Browse..."));
    // Must come before the size is worked out below, because it sets m_sourceSize. It also puts
    // the picture's own size in the boxes, which the tag's size then replaces.
    showImage(image);

    int height = m_sourceSize.height();
    int width = m_sourceSize.width();
    // The tag's size counts only if both numbers are set. A tag with width 200 and height 0 on a
    // 400 x 300 picture is shown as 400 x 300.
    if (m_tag.height() != 0 && m_tag.width() != 0) {
        height = m_tag.height();
        width = m_tag.width();
        if (m_tag.width() > 0 && m_sourceSize.width() > 0) {
            const double tagRatio = double(m_tag.height()) / m_tag.width();
            const double ratio = sourceRatio();
            // The box is ticked if the stored shape is within five percent of the picture's. For a
            // 400 x 200 picture the ratio is 0.5, so 0.475 to 0.525 passes: 200 x 104 gives 0.52
            // and ticks it, 200 x 110 gives 0.55 and does not. Without a source picture there is
            // nothing to compare, and the tick stays as it was.
            m_maintainAspectRatioCB->setChecked(tagRatio >= 0.95 * ratio && tagRatio <= 1.05 * ratio);
        }
    } else {
        // A tag without a full size takes the picture's own, whose shape fits by definition.
        m_maintainAspectRatioCB->setChecked(true);
    }
    m_heightSB->setValue(height);
    m_widthSB->setValue(width);

    // An alignment not in the list gives -1, which leaves the box without a choice.
    const int alignIndex = m_alignmentValues.indexOf(m_tag.align());
    m_alignmentCB->setCurrentIndex(alignIndex);
    m_borderSizeSB->setValue(m_tag.border());
}

// Shows the picture or a message in its place, records the source size and sets both size boxes to
// it.
void ImageLinkEditDialog::showImage(const QImage &image)
{
    if (image.isNull()) {
        const QString name = resolvedFileName();
        m_previewPixmapLabel->setPixmap(QPixmap());
        m_previewPixmapLabel->setText(name.isEmpty() ? QString() : tr("Could not find \"%1\".").arg(name));
        // A negative size marks the source as unknown. sourceRatio() then returns 0.0, and the two
        // size slots leave each other's box alone.
        m_sourceSize = QSize(-1, -1);
    } else {
        // The picture is fitted into the label without distortion: in a 160 x 120 label, a 400 x
        // 200 picture is drawn as 160 x 80.
        m_previewPixmapLabel->setPixmap(QPixmap::fromImage(
            image.scaled(m_previewPixmapLabel->size(), Qt::KeepAspectRatio, Qt::FastTransformation)));
        m_sourceSize = image.size();
    }
    // The source size has to be recorded before this. When called from browseClicked() the dialog
    // is not blocked, so widthChanged() runs at once and would otherwise use the ratio of the
    // previous picture. A null image sets both boxes to 0.
    m_widthSB->setValue(image.width());
    m_heightSB->setValue(image.height());
}

// Height divided by width, so 400 x 300 gives 0.75. The value 0.0 means that no source size is
// known.
double ImageLinkEditDialog::sourceRatio() const
{
    return m_sourceSize.width() > 0 ? double(m_sourceSize.height()) / m_sourceSize.width() : 0.0;
}

void ImageLinkEditDialog::widthChanged(int width)
{
    const double ratio = sourceRatio();
    if (signalsBlocked() || !m_maintainAspectRatioCB->isChecked() || m_sourceSize.width() <= 0 || ratio == 0.0)
        return;
    // The other box's own change is ignored while the dialog is blocked, so the two boxes
    // do not chase each other.
    const QSignalBlocker quiet(this);
    // The fraction is cut off, not rounded: at a ratio of 0.75, a width of 201 gives 150.75 and so
    // a height of 150.
    m_heightSB->setValue(int(width * ratio));
}

void ImageLinkEditDialog::heightChanged(int height)
{
    const double ratio = sourceRatio();
    // The test for 0.0 also guards the division below.
    if (signalsBlocked() || !m_maintainAspectRatioCB->isChecked() || m_sourceSize.width() <= 0 || ratio == 0.0)
        return;
    const QSignalBlocker quiet(this);
    // Inverse of widthChanged(): at a ratio of 0.75, a height of 100 gives 133.33 and so a width
    // of 133.
    m_widthSB->setValue(int(height / ratio));
}

void ImageLinkEditDialog::okClicked()
{
    m_tag.setSrc(m_fileNameLE->text());
    m_tag.setHeight(m_heightSB->value());
    m_tag.setWidth(m_widthSB->value());
    // Alignment and border are written only if the dialog offered them; otherwise the tag keeps
    // the client's values. A box without a choice has index -1, for which value() returns the
    // fallback 0.
    if (m_alignment)
        m_tag.setAlign(m_alignmentValues.value(m_alignmentCB->currentIndex(), 0));
    if (m_border)
        m_tag.setBorder(m_borderSizeSB->value());
    // The client gets the tag before accept() ends exec(), so a caller that returns from
    // execDialog() finds it already updated.
    m_client->setImgTag(m_tag);
    accept();
    close();
}

void ImageLinkEditDialog::cancelClicked()
{
    // The dialog can be opened again, since openDialog() keeps an existing one. Reloading drops
    // the edits, so they do not reappear next time.
    reload();
    reject();
    close();
}

void ImageLinkEditDialog::browseClicked()
{
    const QString chosen = browseImage(this, m_client->defaultFolder());
    if (chosen.isEmpty())
        return;
    m_fileNameLE->setText(chosen);
    // Loads the chosen file directly, without asking the store, and replaces the size in the boxes
    // with that of the new picture. m_tag stays as it was until OK.
    showImage(QImage(chosen));
}

void ImageLinkEditDialog::copyImageToClipboardClicked()
{
    if (!m_imageStore)
        return;
    // Copies the picture named by m_tag, not by the text being edited, so a file just browsed is
    // not what gets copied.
    if (QClipboard *clipboard = QApplication::clipboard())
        clipboard->setImage(storedImage(m_tag.src()));
}

// Does not call QDialog's own handler. Closing the window by its frame passes through neither
// okClicked() nor cancelClicked(): the client is not written, and the controls keep their edits
// until the next reload().
void ImageLinkEditDialog::closeEvent(QCloseEvent *event)
{
    event->accept();
}

} // namespace OrvanUtil
} // namespace Orvan
