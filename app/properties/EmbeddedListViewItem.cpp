/*
 * Fills one row of the embedded files list and supplies the dialogs and picture file handling that
 * the concrete entries share. The setters keep each stored value and its column text in step.
 * Saving runs from a suggested name through the file dialog and the overwrite questions to the
 * final write, and an empty path at any stage means the user gave up. Reading a picture checks the
 * kind of file and the picture's dimensions before decoding it.
 */
#include "app/properties/EmbeddedListViewItem.h"

#include "app/properties/EmbeddedFileNames.h"
#include "core/FileUtils.h"
#include "framework/app/AppEnv.h"
#include "framework/dialogs/FileDialog.h"
#include "framework/dialogs/MessageBox.h"
#include "framework/dialogs/MsgBox.h"
#include "richtext/TextForms.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QSize>
#include <QTreeWidget>

#include <limits>

namespace Orvan {
namespace DocMan {

namespace {
const int EmbeddedIconSide = 50;
// 256 MiB of 32-bit pixels.
const qint64 MaxPicturePixels = qint64(64) * 1024 * 1024;

// A message box whose text carries a path from a document: shown as plain text, so that a
// name that looks like markup is shown as it stands.
UIUtil::MessageBox *embeddedMessageBox(QMessageBox::Icon icon, QWidget *parent, const QString &title,
                                       const QString &text, bool modal, QMessageBox::StandardButtons buttons,
                                       int defaultButton)
{
    // The box is handed back without an answer: ask passes it on to answerOf, while warnLater
    // drops it and returns.
    UIUtil::MessageBox *box = UIUtil::MsgBox::showMessage(icon, parent, title, text, QString(), modal,
                                                          UIUtil::MsgBox::recordsFor(buttons), defaultButton);
    box->setTextFormat(Qt::PlainText);
    return box;
}
} // namespace

// The tree is parent both as object and as item owner; Qt's destructors detach the entry from
// each. The size is set before the picture because setImage replaces it with the picture's byte
// count, so callers that pass a picture can give 0.
EmbeddedListViewItem::EmbeddedListViewItem(QTreeWidget *tree, const QString &title, bool embedded, int size,
                                           const QString &fileType, const QString &fileName,
                                           const QImage &picture)
    : QObject(tree)
    , QTreeWidgetItem(tree)
{
    setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
    setTextAlignment(EmbeddedColumn, Qt::AlignCenter);
    setTextAlignment(SizeColumn, Qt::AlignRight | Qt::AlignVCenter);
    setText(TitleColumn, title);
    setEmbedded(embedded);
    setText(FileTypeColumn, fileType);
    setSize(size);
    setFileName(fileName);
    if (!picture.isNull())
        setImage(picture);
}

EmbeddedListViewItem::~EmbeddedListViewItem() = default;

void EmbeddedListViewItem::setEmbedded(bool embedded)
{
    m_embedded = embedded;
    setText(EmbeddedColumn, embedded ? tr("Yes") : tr("No"));
}

void EmbeddedListViewItem::setSize(int size)
{
    m_size = size;
    setText(SizeColumn, QString::number(size));
}

void EmbeddedListViewItem::setFileName(const QString &fileName)
{
    m_fileName = fileName;
    setText(FileNameColumn, fileName);
}

void EmbeddedListViewItem::setImage(const QImage &picture)
{
    m_image = picture;
    // The longer side becomes 50 and the shape is kept: 100 x 50 turns into 50 x 25, and a 16 x 16
    // picture is enlarged to 50 x 50. A null picture gives an empty icon.
    const QImage icon = picture.isNull()
        ? QImage()
        : picture.scaled(EmbeddedIconSide, EmbeddedIconSide, Qt::KeepAspectRatio, Qt::FastTransformation);
    setIcon(ImageColumn, QIcon(QPixmap::fromImage(icon)));
    // The byte count is capped at the largest int instead of wrapping round to a negative size. A
    // 100 x 50 picture of 32 bits shows "20000 (100 x 50 x 32)".
    m_size = int(qMin<qsizetype>(picture.sizeInBytes(), std::numeric_limits<int>::max()));
    setText(SizeColumn, QStringLiteral("%1 (%2 x %3 x %4)")
                            .arg(m_size)
                            .arg(picture.width())
                            .arg(picture.height())
                            .arg(picture.depth()));
}

bool EmbeddedListViewItem::canSave() const
{
    return false;
}

void EmbeddedListViewItem::save(QWidget *)
{
}

bool EmbeddedListViewItem::canLoad() const
{
    return false;
}

bool EmbeddedListViewItem::load(QWidget *, bool)
{
    return true;
}

bool EmbeddedListViewItem::canReplace() const
{
    return false;
}

void EmbeddedListViewItem::replace(QWidget *)
{
}

bool EmbeddedListViewItem::canClip() const
{
    return false;
}

bool EmbeddedListViewItem::canAdjust() const
{
    return false;
}

void EmbeddedListViewItem::clip()
{
}

void EmbeddedListViewItem::adjust()
{
}

// Falls back to the user's documents folder while no document folder has been visited.
QString EmbeddedListViewItem::startFolder()
{
    OrvanBase::AppEnv *options = OrvanBase::AppEnv::instance();
    const QString folder = options->lastVisitedDocumentFolder();
    return folder.isEmpty() ? options->userDocumentsFolder() : folder;
}

// A free path needs no question. A read-only file offers Retry, so the user can change its
// permissions or move it away and go on; closing either box counts as a refusal.
bool EmbeddedListViewItem::confirmOverwrite(QWidget *parent, const QString &path)
{
    for (;;) {
        // Built afresh on each round, because QFileInfo caches what it has read and a retry must
        // see the file's present state.
        const QFileInfo info(path);
        if (!info.exists())
            return true;
        if (!info.isWritable()) {
            const int answer = ask(QMessageBox::Warning, parent, tr("File already exists"),
                                                   tr("The file %1 already exists and is read-only.").arg(path),
                                                   QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Cancel);
            if (answer == QMessageBox::Retry)
                continue;
            return false;
        }
        return ask(QMessageBox::Question, parent, tr("File already exists"),
                                   tr("The file %1 already exists. Do you want to overwrite it?").arg(path),
                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            == QMessageBox::Yes;
    }
}

QString EmbeddedListViewItem::askSaveFileName(QWidget *parent, const QString &defaultName, const QString &filter,
                                              QString *selectedFilter)
{
    // Only the bare name from the document goes into the suggested path.
    const QString start = QDir::toNativeSeparators(startFolder() + QLatin1Char('/') + bareFileName(defaultName));
    // The dialog's own overwrite question is turned off because confirmOverwrite asks it, along
    // with the read-only case. Without the flag the user could be asked twice.
    const QString chosen = UIUtil::FileDialog::getSaveFileName(OrvanBase::AppEnv::instance()->restrictFileDialog(),
                                                               parent, tr("Save As"), start, filter, selectedFilter,
                                                               QFileDialog::DontConfirmOverwrite);
    if (chosen.isEmpty() || !confirmOverwrite(parent, chosen))
        return QString();
    return chosen;
}

// Waits for the answer, unlike warnLater. Callers compare the result with the one button that
// matters, so the 0 of a closed box falls on the other side.
int EmbeddedListViewItem::ask(QMessageBox::Icon icon, QWidget *parent, const QString &title, const QString &text,
                              QMessageBox::StandardButtons buttons, int defaultButton)
{
    return UIUtil::MsgBox::answerOf(embeddedMessageBox(icon, parent, title, text, true, buttons, defaultButton));
}

void EmbeddedListViewItem::warnLater(QWidget *parent, const QString &title, const QString &text)
{
    embeddedMessageBox(QMessageBox::Warning, parent, title, text, false, QMessageBox::Ok, QMessageBox::Ok);
}

void EmbeddedListViewItem::saveImageAs(QWidget *parent, const QImage &picture, const QString &defaultName)
{
    QString selectedFilter;
    const QString chosen =
        askSaveFileName(parent, defaultName, imageSaveFilters().join(QStringLiteral(";;")), &selectedFilter);
    if (chosen.isEmpty())
        return;
    // The filter picked in the dialog matters only for a name without an offered suffix:
    // "logo.tif" saved with a PNG filter becomes "logo.tif.png".
    const ImageSaveTarget target = imageSaveTarget(chosen, selectedFilter);
    // A suffix added to the name may hit another file: that one is asked about too.
    if (target.path != chosen && !confirmOverwrite(parent, target.path))
        return;
    // Encoded in memory first, so a picture that cannot be encoded does not touch an existing
    // file. Empty bytes and a failed write give the same warning.
    const QByteArray bytes = UIUtil::imageToByteArray(picture, target.format);
    if (bytes.isEmpty() || !Util::writeFileBytes(target.path, bytes))
        warnLater(parent, tr("Failed to save file"), tr("Failed to save file '%1'.").arg(target.path));
}

QImage EmbeddedListViewItem::readPictureFile(const QString &path)
{
    // Tested before the reader opens the path, since opening a pipe could block.
    if (!QFileInfo(path).isFile())
        return QImage();
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    // Asks for the dimensions without decoding the pixels. A format that cannot tell its size up
    // front gives an invalid size and is refused below.
    const QSize size = reader.size();
    // The product is taken in 64 bits, as 65536 x 65536 would overflow an int. 8192 x 8192 is
    // exactly the limit and still passes; one more column is refused.
    if (!size.isValid() || qint64(size.width()) * size.height() > MaxPicturePixels)
        return QImage();
    return reader.read();
}

// Cancelling and an unreadable file both come back as a null picture, without a warning, so
// callers have one case to test.
QImage chooseReplacementImage(QWidget *parent)
{
    const QString chosen = UIUtil::FileDialog::getOpenFileName(
        OrvanBase::AppEnv::instance()->restrictFileDialog(), parent,
        EmbeddedListViewItem::tr("Replace File"), QDir::toNativeSeparators(EmbeddedListViewItem::startFolder()),
        EmbeddedListViewItem::tr("All Graphics Files (*.jpeg *.jpg *.png *.bmp)"));
    return chosen.isEmpty() ? QImage() : EmbeddedListViewItem::readPictureFile(chosen);
}

} // namespace DocMan
} // namespace Orvan
