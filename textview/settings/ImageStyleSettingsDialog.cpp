/*
 * Fits the shared caption page to images: it supplies the form, the working ImageStyle and the
 * texts, while the base class runs the controls. The base class knows only CaptionStyle and
 * CaptionSet, so the overrides here convert between those and the image types on the way in and
 * out. Deleting a set takes two steps, a question that returns at once and a slot that acts on the
 * answer.
 */
#include "textview/settings/ImageStyleSettingsDialog.h"

#include "document/styles/DocumentSettings.h"
#include "document/styles/ImageStyle.h"
#include "framework/dialogs/MessageBox.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/dialogs/MsgBoxButton.h"

#include "ui_ImageStyleSettingsDialogBase.h"

#include <QMessageBox>

namespace Orvan {
namespace ImageStyleSettingsUI {

using Document::CaptionSet;
using Document::CaptionStyle;
using Document::ImageSet;
using Document::ImageStyle;

// The order matters. The working style exists before setupPage(), which loads into it through this
// class's overrides, and setupUi() creates the controls that fromForm() then finds by name. The
// base constructor could not do this itself, because the overrides are not yet reachable while it
// runs.
ImageStyleSettingsDialog::ImageStyleSettingsDialog(QObject *document, QWidget *parent)
    : CaptionStyleSettingsDialog(document, parent)
    , m_ui(std::make_unique<Ui::ImageStyleSettingsDialogBase>())
    , m_working(new ImageStyle(this))
{
    m_ui->setupUi(this);
    setupPage(CaptionStyleSettingsUI::CaptionStylePageControls::fromForm(this, QStringLiteral("Image")), m_working);
}

// Defined here, where the form class is complete; the header only declares it, and unique_ptr
// needs the full type to delete it.
ImageStyleSettingsDialog::~ImageStyleSettingsDialog() = default;

QString ImageStyleSettingsDialog::helpPage()
{
    // The file name goes through tr(), so a translation can point to a help page of its own.
    return tr("imagestyle_settings.html", "the html page to be shown for image style settings");
}

int ImageStyleSettingsDialog::settingsFlags()
{
    return Document::DocumentSettings::Image;
}

CaptionStyle *ImageStyleSettingsDialog::styleOf(Document::DocumentSettings *settings) const
{
    // Expects a record that is not null; the base page checks that before it calls.
    return settings->imageStyle();
}

// The casts rely on both styles being ImageStyle objects, as the working style is. A null on
// either side makes the copy do nothing.
void ImageStyleSettingsDialog::copyStyle(CaptionStyle *target, const CaptionStyle *source) const
{
    if (target && source)
        static_cast<ImageStyle *>(target)->copyFrom(static_cast<const ImageStyle *>(source));
}

QList<CaptionSet> ImageStyleSettingsDialog::workingSets() const
{
    // Kept in a local so that both iterators belong to the same list. Each ImageSet becomes a
    // CaptionSet in a new list, so changes to the result reach the style only through
    // setWorkingSets().
    const QList<ImageSet> sets = m_working->imageSets();
    return QList<CaptionSet>(sets.cbegin(), sets.cend());
}

void ImageStyleSettingsDialog::setWorkingSets(const QList<CaptionSet> &sets)
{
    // Builds a full list of ImageSet from the base page's sets and replaces the old one, so a
    // caller has to pass all sets and not just the changed one.
    m_working->setImageSets(QList<ImageSet>(sets.cbegin(), sets.cend()));
}

QString ImageStyleSettingsDialog::workingDefaultSetName() const
{
    return m_working->defaultImageSetName();
}

void ImageStyleSettingsDialog::setWorkingDefaultSetName(const QString &name)
{
    m_working->setDefaultImageSetName(name);
}

QString ImageStyleSettingsDialog::newSetName() const
{
    return tr("new image set");
}

void ImageStyleSettingsDialog::confirmSetDeletion(const QString &name)
{
    // The question stays open beside the page, which stays usable; Yes deletes the set that is
    // current when it is pressed. A message box is application-modal unless told otherwise.
    UIUtil::MessageBox *question = UIUtil::MsgBox::showMessage(
        QMessageBox::Question, this, tr("Delete Image Set?"), tr("Do you want to delete image set '%1'?").arg(name),
        QString(), true,
        {UIUtil::MsgBoxButton(QMessageBox::Yes, this, SLOT(deleteImageSet())), UIUtil::MsgBoxButton(QMessageBox::No)},
        QMessageBox::No);
    // Has to be set before show(), since Qt does not apply a changed modality to a window that is
    // already visible.
    question->setWindowModality(Qt::NonModal);
    question->show();
}

// The question's Yes button names this slot in a SLOT() string, which the compiler does not check,
// so a rename has to be made in both places.
void ImageStyleSettingsDialog::deleteImageSet()
{
    removeCurrentSet();
}

QString ImageStyleSettingsDialog::macroHelpTitle() const
{
    return tr("In-Text Image Reference Macro");
}

QStringList ImageStyleSettingsDialog::macroHelpVariables() const
{
    // Each string is one table row, with the variable in the first cell and its meaning in the
    // second. The percent signs belong to the variable's name and are no arg() markers.
    return {tr("<tr><td>%imageset%</td><td>Image Set (e.g. Figure, Diagram, Plate etc..)</td>\n"),
            tr("<tr><td>%imageno%</td><td>Image number (e.g 3)</td>\n"),
            tr("<tr><td>%title%</td><td>Image title</td>\n"),
            tr("<tr><td>%ref%</td><td>Bibliographic reference data</td>\n")};
}

QString ImageStyleSettingsDialog::macroHelpLead(int row) const
{
    // The numbers are positions in the in-text tab, counted from 0 at the top, so moving a row in
    // the form means changing them here: 0 is the direct reference, 1 the indirect one, 2 the list
    // entry and 5 the caption of an image that has one.
    switch (row) {
    case 0:
        return tr("<br>The in-text reference style is a macro which is used when you refer to images of your own "
                  "document. Reference enclosed in brackets are called \"indirect\", otherwise they are called "
                  "\"direct\".<br><br>\nExample for direct reference: \"On the left side of [imagetitle] one can "
                  "see that ...\"<br>\nExample for indirect reference: \"The artist appeals to our emotions in his "
                  "painting ([imagetitle]) ...\"<br><br>\nThis field is for the the <b>direct</b> "
                  "references.<br>\n");
    case 1:
        return tr("<br>The in-text reference style is a macro which is used when you refer to images of your own "
                  "document. Reference enclosed in brackets are called \"indirect\", otherwise they are called "
                  "\"direct\".<br><br>\nExample for direct reference: \"On the left side of [imagetitle] one can "
                  "see that ...\"<br>\nExample for indirect reference: \"The artist appeals to our emotions in his "
                  "painting ([imagetitle]) ...\"<br><br>\nThis field is for the the <b>indirect</b> "
                  "references.<br>\n");
    case 2:
        return tr("<br>The in-list reference style is a macro which is used in when the list of images are "
                  "created.<br>\n");
    case 5:
        return tr("<br>The in-caption reference style is a macro which is used underneath the image when a caption "
                  "has been set.<br>\n");
    // Row 6 ends here, the caption line of an image without a caption, and so would any other
    // number without a case, such as 3 or 4.
    default:
        return tr("<br>The in-caption reference style is a macro which is used underneath the image when no "
                  "caption has been set.<br>\n");
    }
}

} // namespace ImageStyleSettingsUI
} // namespace Orvan
