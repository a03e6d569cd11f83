/*
 * Lets the user describe a style, choose which parts of it to save and write them to a file. The
 * constructor fills the fields from the source settings; saveStyles() checks the choice and asks
 * for a file name, then writeStyleFile() puts the edited fields back into the source and writes
 * the text made from it. The picture is held only by the preview label: showPicture() scales it
 * in, and saving reads it back out. A save attempt closes the dialog whether or not it succeeds,
 * while an empty choice or a cancelled file dialog leaves it open.
 */
#include "ribbon/settings/ExportSettingsDialog.h"

#include "core/FileUtils.h"
#include "document/styles/DocumentSettings.h"
#include "framework/dialogs/FileDialog.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/icons/SVGIconDatabase.h"
#include "ribbon/settings/StyleFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Orvan {
namespace SettingsUI {

namespace {

constexpr int kPreviewSide = 256;

QIcon dialogIcon(const char *name)
{
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    return icons ? icons->icon(QLatin1String(name)) : QIcon();
}

// A new QImage of this size has undefined pixels until it is filled.
QImage whitePicture()
{
    QImage white(kPreviewSide, kPreviewSide, QImage::Format_RGB32);
    white.fill(Qt::white);
    return white;
}

} // namespace

// The source may be null; the fields then start empty and writeStyleFile() writes nothing.
ExportSettingsDialog::ExportSettingsDialog(Document::DocumentSettings *source, QWidget *parent, bool modal)
    : QDialog(parent)
    , m_source(source)
{
    setModal(modal);
    setWindowTitle(QStringLiteral("Save Settings..."));
    auto *layout = new QVBoxLayout(this);

    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(new QLabel(tr("Title:"), this));
    m_title = new QLineEdit(source ? source->title() : QString(), this);
    titleRow->addWidget(m_title);
    layout->addLayout(titleRow);

    auto *middle = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(tr("Description:"), this));
    m_description = new QPlainTextEdit(source ? source->description() : QString(), this);
    left->addWidget(m_description);
    left->addWidget(new QLabel(tr("Preview:"), this));
    m_picture = new QLabel(this);
    // Fixed before the first showPicture(), which scales to the label's current size.
    m_picture->setFixedSize(kPreviewSide, kPreviewSide);
    // Framed, so that the place of a missing picture still shows.
    m_picture->setFrameShape(QFrame::StyledPanel);
    showPicture(whitePicture());
    // A source without a preview gives a null image, which leaves the label empty rather than
    // white; saved like that, the style gets a null preview.
    showPicture(source ? source->preview() : QImage());
    left->addWidget(m_picture);
    auto *pictureButtons = new QHBoxLayout;
    auto *paste = new QPushButton(dialogIcon("paste"), tr("Paste Image"), this);
    connect(paste, &QPushButton::clicked, this, &ExportSettingsDialog::pasteImageClicked);
    pictureButtons->addWidget(paste);
    auto *clear = new QPushButton(dialogIcon("delete"), tr("Clear Image"), this);
    connect(clear, &QPushButton::clicked, this, &ExportSettingsDialog::clearImageClicked);
    pictureButtons->addWidget(clear);
    pictureButtons->addStretch();
    left->addLayout(pictureButtons);
    middle->addLayout(left);

    auto *choices = new QGroupBox(tr("Settings to Export"), this);
    auto *choiceLayout = new QVBoxLayout(choices);
    // The list is kept so that saveStyles() can turn the ticked boxes into a bit mask.
    m_boxes = createStyleCheckBoxes(choices);
    for (QCheckBox *box : qAsConst(m_boxes))
        choiceLayout->addWidget(box);
    middle->addWidget(choices);
    layout->addLayout(middle);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_save = new QPushButton(tr("Save..."), this);
    connect(m_save, &QPushButton::clicked, this, &ExportSettingsDialog::saveStyles);
    buttons->addWidget(m_save);
    auto *close = new QPushButton(tr("Close"), this);
    connect(close, &QPushButton::clicked, this, &ExportSettingsDialog::closeClicked);
    buttons->addWidget(close);
    layout->addLayout(buttons);
}

ExportSettingsDialog::~ExportSettingsDialog() = default;

// The picture is scaled to cover the square, so its shorter side becomes 256 and the longer one
// may stick out: 1024 by 512 becomes 512 by 256. The label shows only what fits but holds the
// whole pixmap, and that is what gets saved.
void ExportSettingsDialog::showPicture(const QImage &image)
{
    m_picture->setPixmap(image.isNull() ? QPixmap()
                                        : QPixmap::fromImage(image.scaled(m_picture->size(),
                                                                          Qt::KeepAspectRatioByExpanding,
                                                                          Qt::FastTransformation)));
}

void ExportSettingsDialog::pasteImageClicked()
{
    // Null when the clipboard holds no picture; the present preview then stays.
    const QImage image = QApplication::clipboard()->image();
    if (!image.isNull())
        showPicture(image);
}

// Clearing puts a white picture in place, not none, so a later save stores a white preview.
void ExportSettingsDialog::clearImageClicked()
{
    showPicture(whitePicture());
}

void ExportSettingsDialog::closeClicked()
{
    emit dialogCompleted();
    close();
}

void ExportSettingsDialog::saveStyles()
{
    const int mask = checkedStyleBits(m_boxes);
    if (!mask) {
        UIUtil::MsgBox::showWarning(this, tr("No settings selected"),
                                    tr("No settings selected. Can not write empty settings file."));
        return;
    }
    m_savedBits = mask;
    // The dialog opens in the styles folder with the style's title as the name: a folder that
    // does not exist would be taken for the name ("Documents").
    QString folder = stylesFolder(false);
    if (!QFileInfo(folder).isDir())
        folder = QDir::homePath();
    // If no usable title is left, the suggestion becomes "Style.style", or its translation.
    QString suggested = Util::titleToFileName(m_title->text());
    if (suggested.isEmpty())
        suggested = tr("Style");
    const QString start = QDir(folder).filePath(suggested + QStringLiteral(".style"));
    const QString name = UIUtil::FileDialog::getSaveFileName(false, this, tr("Export Settings"), start,
                                                             tr("Style File (*.style *.xml)"));
    // Empty when the user cancels: the dialog stays open and dialogCompleted is not emitted.
    if (name.isEmpty())
        return;
    QString failure;
    const QString written = writeStyleFile(name, m_savedBits, &failure);
    if (written.isEmpty()) {
        // Over the main window: the message stays after this dialog is gone.
        UIUtil::MsgBox::showWarning(parentWidget(), tr("Error saving file"),
                                    tr("Failed to save file %1.").arg(Util::fileSuffix(name).isEmpty()
                                                                          ? name + QStringLiteral(".style")
                                                                          : name)
                                        + QLatin1Char('\n') + failure);
    }
    close();
    emit dialogCompleted();
}

QString ExportSettingsDialog::writeStyleFile(const QString &fileName, int mask, QString *failure)
{
    if (!m_source)
        return QString();
    // A bare name gets the suffix, "blue" becoming "blue.style"; one that has a suffix, such as
    // "blue.xml", is kept.
    const QString name = Util::fileSuffix(fileName).isEmpty() ? fileName + QStringLiteral(".style") : fileName;
    // The file's text is made from the source, so the edited fields have to be stored there first.
    // They stay stored even if the write then fails.
    m_source->setTitle(m_title->text());
    m_source->setDescription(m_description->toPlainText());
    // Taken by value, the pixmap of an empty label is a null pixmap, not a null pointer, so it can
    // be tested directly.
    const QPixmap shown = m_picture->pixmap(Qt::ReturnByValue);
    m_source->setPreview(shown.isNull() ? QImage() : shown.toImage());
    if (!Util::writeTextFile(name, styleFileText(*m_source, mask), QString(), false, failure))
        return QString();
    return name;
}

} // namespace SettingsUI
} // namespace Orvan
