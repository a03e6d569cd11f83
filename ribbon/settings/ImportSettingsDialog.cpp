/*
 * Shows the contents of a style file and reads the styles the user picks into a target record. The
 * constructor parses the lines once and reads them into a temporary record, which supplies the
 * title, description and preview and tells which style boxes to show. The parsed document stays
 * with the dialog, and importing works on a copy of it. The target changes only when the import is
 * confirmed with at least one style ticked.
 */
#include "ribbon/settings/ImportSettingsDialog.h"

#include "document/styles/DocumentSettings.h"
#include "framework/dialogs/MsgBox.h"
#include "ribbon/settings/StyleFiles.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace Orvan {
namespace SettingsUI {

namespace {

constexpr int kImportPreviewSide = 256;
constexpr int kBoxesPerColumn = 5;

} // namespace

ImportSettingsDialog::ImportSettingsDialog(Document::DocumentSettings *target, const QStringList &lines,
                                           const QString &fileName, QWidget *parent, bool modal)
    : QDialog(parent)
    , m_lines(lines)
    , m_target(target)
{
    setModal(modal);
    setWindowTitle(QStringLiteral("Import Settings..."));
    m_document.setContent(lines.join(QLatin1Char('\n')));
    // Looking at a file must not hand its upload password to this run of the program.
    dropUploadPassword(m_document);

    // A record of its own, so that looking at the file changes nothing yet.
    Document::DocumentSettings found(nullptr, nullptr, nullptr);
    // The returned mask decides below which boxes are shown. The record itself ends with the
    // constructor, so the widgets take what they need from it here.
    m_found = found.readXML(m_document, Document::DocumentSettings::All);

    auto *layout = new QVBoxLayout(this);
    // The labels hold markup, so text from outside is escaped; otherwise a "<" in a name would be
    // read as a tag.
    auto *fileLabel = new QLabel(QStringLiteral("File Name: <b>%1</b>").arg(fileName.toHtmlEscaped()), this);
    layout->addWidget(fileLabel);

    auto *description = new QGroupBox(tr("Description"), this);
    auto *descriptionLayout = new QVBoxLayout(description);
    descriptionLayout->addWidget(
        new QLabel(QStringLiteral("Title: <b>%1</b>").arg(found.title().toHtmlEscaped()), description));
    auto *text = new QLabel(QStringLiteral("Description: <b>%1</b>").arg(found.description().toHtmlEscaped()),
                            description);
    text->setWordWrap(true);
    descriptionLayout->addWidget(text);
    descriptionLayout->addWidget(new QLabel(tr("Preview:"), description));
    auto *preview = new QLabel(description);
    preview->setObjectName(QStringLiteral("preview"));
    preview->setFixedSize(kImportPreviewSide, kImportPreviewSide);
    preview->setFrameShape(QFrame::StyledPanel);
    // Expanding fills the whole square and lets the longer side run over: a 400 x 200 picture
    // becomes 512 x 256, of which the label has room for 256 x 256.
    if (!found.preview().isNull())
        preview->setPixmap(QPixmap::fromImage(found.preview().scaled(preview->size(), Qt::KeepAspectRatioByExpanding,
                                                                     Qt::FastTransformation)));
    descriptionLayout->addWidget(preview);
    layout->addWidget(description);

    auto *choices = new QGroupBox(tr("Settings To Import"), this);
    auto *grid = new QGridLayout(choices);
    m_boxes = createStyleCheckBoxes(choices);
    for (int i = 0; i < m_boxes.size(); ++i) {
        QCheckBox *box = m_boxes.at(i);
        // Fills column by column: box 7 lands in row 2, column 1.
        grid->addWidget(box, i % kBoxesPerColumn, i / kBoxesPerColumn);
        // With m_found 5, a box whose bit is 4 is shown and one whose bit is 2 is hidden.
        box->setHidden(!(m_found & box->property("styleBit").toInt()));
    }
    layout->addWidget(choices);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_import = new QPushButton(tr("Import"), this);
    connect(m_import, &QPushButton::clicked, this, &ImportSettingsDialog::importClicked);
    buttons->addWidget(m_import);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    connect(cancel, &QPushButton::clicked, this, &ImportSettingsDialog::cancelClicked);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

ImportSettingsDialog::~ImportSettingsDialog() = default;

void ImportSettingsDialog::importClicked()
{
    if (!m_target)
        return;
    const int mask = checkedStyleBits(m_boxes);
    if (!mask) {
        UIUtil::MsgBox::showWarning(this, tr("No styles selected"), tr("Please select the styles you wish to import."));
        return;
    }
    // QDomDocument copies share their nodes, so only a deep clone keeps the edits below out of
    // m_document.
    QDomDocument chosen = m_document.cloneNode(true).toDocument();
    // Needs the target as it was before the import, so it must come before readXML.
    keepUploadDestination(chosen, *m_target);
    keepOnlyStyles(chosen);
    const int read = m_target->readXML(chosen, mask);
    // Listeners get the mask readXML returned, not the one ticked, and directly connected ones run
    // before the dialog closes.
    emit importSettingsDialogAccepted(read, m_target);
    emit dialogFinished();
    accept();
}

void ImportSettingsDialog::cancelClicked()
{
    emit dialogFinished();
    reject();
}

} // namespace SettingsUI
} // namespace Orvan
