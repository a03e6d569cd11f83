/*
 * Copies a document's properties into the form's fields and, on apply(), writes the editable ones
 * back. The constructor sets up the form and then calls setDocument(), which fills page after page
 * and takes out the tabs that have nothing to show or whose feature is off. The document is held
 * by a guarded pointer, so apply() returns at once when it is gone. What apply() finds changed in
 * the title, the autosave switch and the style texts is gathered in one flag, which marks the
 * document once at the end.
 */
#include "app/properties/DocumentPropertiesWidget.h"

#include "app/properties/WordCountOutline.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/styles/DocumentSettings.h"
#include "framework/app/AppEnv.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"

#include "ui_DocumentPropertiesWidgetBase.h"

#include <QDateTime>
#include <QDateTimeEdit>
#include <QDir>
#include <QFileInfo>

namespace Orvan {
namespace DocMan {

namespace {
// Major 2, minor 0 and patch 5 give "2.0.5", without padding.
QString versionText(const Util::VersionId &version)
{
    return QStringLiteral("%1.%2.%3").arg(version.major()).arg(version.minor()).arg(version.patch());
}

// A time the file system does not keep is shown as an empty field, not as a made-up date.
void showFileTime(QDateTimeEdit *edit, const QDateTime &time)
{
    if (time.isValid()) {
        edit->setDateTime(time);
        return;
    }
    // Qt shows the special value text only while the field stands at its minimum, so both calls
    // are needed. The text is a blank because an empty one would switch the feature off.
    edit->setSpecialValueText(QStringLiteral(" "));
    edit->setDateTime(edit->minimumDateTime());
}
} // namespace

DocumentPropertiesWidget::DocumentPropertiesWidget(Document::DocumentObj *document, QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::DocumentPropertiesWidgetBase>())
{
    setObjectName(QStringLiteral("DocumentPropertiesWidget"));
    // The fields behind m_ui exist only after this call, so it must come before setDocument().
    m_ui->setupUi(this);
    setDocument(document);
}

// Defined here, where the form class is complete: the unique_ptr cannot delete a type that is only
// forward declared.
DocumentPropertiesWidget::~DocumentPropertiesWidget() = default;

void DocumentPropertiesWidget::removePage(QWidget *page)
{
    // indexOf() gives -1 for a page that is already out. removeTab() does not delete the page, so
    // the pointers to its fields in m_ui stay usable.
    const int index = m_ui->tabWidget->indexOf(page);
    if (index >= 0)
        m_ui->tabWidget->removeTab(index);
}

void DocumentPropertiesWidget::setDocument(Document::DocumentObj *document)
{
    // Stored before the null check, so that a null document also makes a later apply() do nothing.
    m_document = document;
    if (!document)
        return;
    fillSummary(document);
    fillFile(document->fileName());
    m_hasEmbeddedFiles = FeatureMan::FeatureManager::isEnabled(FeatureMan::EditEmbeddedFiles);
    if (m_hasEmbeddedFiles)
        fillEmbeddedFiles(document);
    else
        removePage(m_ui->EmbeddedFilesTab);
    m_hasWordCount = FeatureMan::FeatureManager::isEnabled(FeatureMan::ShowWordCount);
    if (m_hasWordCount)
        fillWordCounts(document);
    else
        removePage(m_ui->IdeaWordCountTab);
    fillAutosave(document);
    // A null row disables the five buttons that act on a single entry. This also works when the
    // embedded files tab was taken out, as its buttons still exist.
    currentEmbeddedItemChanged(nullptr, nullptr);
    fillStatistics(document);
    m_ui->tabWidget->setCurrentWidget(m_ui->SummaryTab);
}

void DocumentPropertiesWidget::fillSummary(Document::DocumentObj *document)
{
    m_ui->fileNameLineEdit->setText(document->fileName());
    m_ui->titleLineEdit->setText(document->title());
    // As plain text: notes that look like markup stay what they are when written back.
    m_ui->notesTextEdit->setPlainText(document->notes());
    // apply() splits the field at the same character, so the two places must change together.
    m_ui->tagsLineEdit->setText(document->tags().join(QLatin1Char(';')));
    m_ui->authorLineEdit->setText(document->author());
    if (Document::DocumentSettings *settings = document->documentSettings()) {
        m_ui->styleTitleLE->setText(settings->title());
        m_ui->styleDescriptionTE->setPlainText(settings->description());
    }
}

void DocumentPropertiesWidget::fillFile(const QString &fileName)
{
    const QFileInfo file(fileName);
    // Without a name, or with one that no file on disk answers to, there is nothing to report and
    // the whole tab goes.
    if (fileName.isEmpty() || !file.exists()) {
        removePage(m_ui->FileTab);
        return;
    }
    // Only the last suffix is cut: "plan.v2.bak" is shown as "plan.v2".
    m_ui->baseNameLineEdit->setText(file.completeBaseName());
    m_ui->locationLineEdit->setText(QDir::toNativeSeparators(file.absolutePath()));
    m_ui->ownerLineEdit->setText(file.owner());
    m_ui->fileSizeLineEdit->setText(QString::number(file.size()));
    m_ui->readableCheckBox->setChecked(file.isReadable());
    m_ui->writableCheckBox->setChecked(file.isWritable());
    m_ui->hiddenCheckBox->setChecked(file.isHidden());
    showFileTime(m_ui->createdDateTimeEdit, file.birthTime());
    showFileTime(m_ui->lastAccessedDateTimeEdit, file.lastRead());
    showFileTime(m_ui->lastModifiedDateTimeEdit, file.lastModified());
}

void DocumentPropertiesWidget::fillAutosave(Document::DocumentObj *document)
{
    m_ui->autoSaveFileNameLineEdit->setText(document->autoSaveFileName());
    const QDateTime last = document->lastAutoSaveTime();
    // One arg() call with three texts fills all the places in a single pass, so a percent sign in
    // an inserted text is not taken for a placeholder.
    m_ui->autoSaveInfoLabel->setText(tr("Last Autosave %1 Autosave version %2 File version %3")
                                         .arg(last.isValid() ? last.toString(Qt::TextDate) : QString(),
                                              versionText(document->autoSavedVersion()),
                                              versionText(document->version())));
    m_ui->autoSaveEnabledCheckBox->setChecked(document->autoSaveEnabled());
}

void DocumentPropertiesWidget::fillStatistics(Document::DocumentObj *document)
{
    m_ui->versionTextLabel->setText(versionText(document->version()));
    m_ui->noIdeasTextLabel->setText(QStringLiteral("%1").arg(document->ideaCount()));
    m_ui->noShapesTextLabel->setText(QStringLiteral("%1").arg(document->shapeCount()));
    m_ui->noImagesTextLabel->setText(
        tr("%1 (%2 bytes)").arg(document->imageCount()).arg(document->imageByteCount()));
    m_ui->noWordsTextLabel->setText(QStringLiteral("%1").arg(document->wordCount()));
}

bool DocumentPropertiesWidget::applyAutosave(Document::DocumentObj *document)
{
    const bool enabled = m_ui->autoSaveEnabledCheckBox->isChecked();
    // Compared before the setter runs; afterwards both values would be equal and no change would
    // be seen.
    const bool changed = document->autoSaveEnabled() != enabled;
    document->setAutoSaveEnabled(enabled);
    OptionsUI::OptionsSettingsContainer *options = OrvanBase::AppEnv::instance();
    // Asked only when the document wants autosave while the program's option is off. No is the
    // default button, so the option is turned on only by a deliberate Yes.
    if (enabled && !options->autoSaveFiles()) {
        const int answer = UIUtil::MsgBox::question(
            this, tr("Enable Autosave?"),
            tr("Autosave is currently disabled in Tools->Options->General Options->Autosave, Enable?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer == QMessageBox::Yes)
            options->setAutoSaveFiles(true);
    }
    // The switch takes effect now, not at the next change of the program's option.
    document->checkAutoSaveTimer();
    // Reports the document's own switch only; turning on the program's option does not count as a
    // change of the document.
    return changed;
}

void DocumentPropertiesWidget::apply()
{
    Document::DocumentObj *document = m_document.data();
    if (!document)
        return;
    // Title, autosave switch and style texts keep no dirty flag of their own: a change of
    // them is marked here, or closing the document would lose it without asking.
    bool unsaved = applyAutosave(document);
    // The question above waits in an event loop of its own, in which the document may go.
    if (!m_document)
        return;
    document->setAuthor(m_ui->authorLineEdit->text());
    if (document->title() != m_ui->titleLineEdit->text()) {
        document->setTitle(m_ui->titleLineEdit->text());
        unsaved = true;
    }
    document->setNotes(m_ui->notesTextEdit->toPlainText());
    // Empty parts are dropped: "a;;b;" gives the tags a and b, and an empty field gives no tags
    // instead of one empty tag.
    document->setTags(m_ui->tagsLineEdit->text().split(QLatin1Char(';'), Qt::SkipEmptyParts));
    if (Document::DocumentSettings *settings = document->documentSettings()) {
        const QString title = m_ui->styleTitleLE->text();
        const QString description = m_ui->styleDescriptionTE->toPlainText();
        // Either difference writes both texts, so title and description are stored together.
        if (settings->title() != title || settings->description() != description) {
            settings->setTitle(title);
            settings->setDescription(description);
            unsaved = true;
        }
    }
    // The word count page writes its requirements straight to the ideas, so each tree is
    // normalized on every apply, whether or not a field here differs.
    for (Document::IdeaNode *central : wordCountTrees(document))
        central->normalizeRequiredWordCounts(0);
    if (unsaved)
        document->setDirty();
}

} // namespace DocMan
} // namespace Orvan
