/*
 * Lets the user choose which phrase-bank documents are enabled, which of them hold macros, and
 * which folder holds the user's own. Values come from two places: the settings container has the
 * main switch and the file entries, the program options have the folders. load() fills the folder
 * fields first and then the table, which fillTable() builds from those fields and marks from the
 * stored entries. Edits stay in the widgets until apply() writes them back, and without a
 * container of the right type apply() writes nothing.
 */
#include "language/phrasebank/options/PhraseBankOptionsDialog.h"

#include "framework/dialogs/FileDialog.h"
#include "framework/dialogs/MouseCursorHandle.h"
#include "framework/options/OptionsSettingsContainer.h"
#include "framework/options/PhraseBankOptionsContainer.h"
#include "persistence/native/XMLDocImporter.h"
#include "widgets/ProgramOptions.h"
#include "widgets/controls/CheckDelegates.h"
#include "language/phrasebank/options/PhraseBankFilesModel.h"
#include "widgets/controls/CheckListModel.h"

#include "ui_PhraseBankOptionsDialogBase.h"

#include <QDir>
#include <QHeaderView>

namespace Orvan {
namespace PhraseBankOptionsUI {

namespace {
// Positions of the model's two check columns; the file name follows them as column 2, so a new
// check column also changes the count given to the model in the constructor.
constexpr int EnabledColumn = 0;
constexpr int MacrosColumn = 1;
} // namespace

PhraseBankOptionsDialog::PhraseBankOptionsDialog(Orvan::UIUtil::SettingsContainer *container, QWidget *parent)
    : QWidget(parent)
    , SettingsSubDialog(nullptr)
    , m_ui(std::make_unique<Ui::PhraseBankOptionsDialogBase>())
    , m_files(new PhraseBankFilesModel(this, 2, 1))
{
    m_ui->setupUi(this);
    m_ui->tabWidget->setCurrentIndex(0);

    m_files->userCheckable = true;
    m_files->setCheckColumnHeader(EnabledColumn, tr("Enabled?"), tr("Select whether this phrase bank file is enabled."));
    m_files->setCheckColumnHeader(MacrosColumn, tr("Macros?"), tr("Does the phrasebank contain macros?"));
    m_files->setTextColumnHeader(0, tr("Phrase Bank File"), tr("Phrase bank file name"));

    m_ui->programPhraseBankFolderLE->setReadOnly(true);
    // With default user folders the path can only be read here: the button is hidden and the field
    // locked, so apply() finds the folder text unchanged.
    if (OrvanWidgets::programOptions()->useDefaultUserFolders()) {
        m_ui->browsePhraseBankFolderPB->hide();
        m_ui->phraseBankFolderLE->setReadOnly(true);
    } else {
        connect(m_ui->browsePhraseBankFolderPB, &QPushButton::clicked, this,
                &PhraseBankOptionsDialog::browseUserPhraseBankFolder);
    }
    m_ui->phraseBankFilesTV->setModel(m_files);
    m_ui->phraseBankFilesTV->horizontalHeader()->setStretchLastSection(true);
    m_ui->phraseBankFilesTV->horizontalHeader()->setSectionResizeMode(EnabledColumn, QHeaderView::ResizeToContents);
    m_ui->phraseBankFilesTV->horizontalHeader()->setSectionResizeMode(MacrosColumn, QHeaderView::ResizeToContents);
    m_ui->phraseBankFilesTV->verticalHeader()->hide();
    m_ui->phraseBankFilesTV->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One delegate serves both check columns. A view does not own its delegates, so the table is
    // made its parent to have it deleted in time.
    auto *boxes = new UIUtil::CheckBoxDelegate(m_ui->phraseBankFilesTV);
    boxes->addColumn(EnabledColumn);
    boxes->addColumn(MacrosColumn);
    m_ui->phraseBankFilesTV->setItemDelegateForColumn(EnabledColumn, boxes);
    m_ui->phraseBankFilesTV->setItemDelegateForColumn(MacrosColumn, boxes);

    // The container must be set before load(), which reads the switch and the entries from it.
    setSettingsContainer(container);
    load();
}

PhraseBankOptionsDialog::~PhraseBankOptionsDialog() = default;

void PhraseBankOptionsDialog::setSettingsContainer(Orvan::UIUtil::SettingsContainer *container)
{
    // A container of another type gives null here; the page then shows the folders and files with
    // nothing checked.
    m_settings = dynamic_cast<PhraseBankOptionsContainer *>(container);
}

// Does nothing, like applyToDocumentSettings() below: this page's values belong to the program,
// not to a document.
void PhraseBankOptionsDialog::loadFromDocumentSettings(Orvan::Document::DocumentSettings *)
{
}

void PhraseBankOptionsDialog::applyToDocumentSettings(Orvan::Document::DocumentSettings *)
{
}

UIUtil::CheckListModel *PhraseBankOptionsDialog::filesModel() const
{
    return m_files;
}

QWidget *PhraseBankOptionsDialog::widget()
{
    return this;
}

QString PhraseBankOptionsDialog::helpPage()
{
    return QStringLiteral("phrasebank_options.html");
}

int PhraseBankOptionsDialog::settingsFlags()
{
    return 0;
}

void PhraseBankOptionsDialog::setCurrentTab(int index)
{
    if (index >= 0)
        m_ui->tabWidget->setCurrentIndex(index);
}

QStringList PhraseBankOptionsDialog::phraseBankDocuments(const QString &folder)
{
    QStringList documents;
    const QDir top(folder);
    // The empty path is tested by itself because QDir takes it for the current directory, which
    // exists and would be searched.
    if (folder.isEmpty() || !top.exists())
        return documents;
    const QStringList filters = Persistence::XMLDocImporter::nativeNameFilters();
    for (const QString &name : top.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        const QDir sub(top.filePath(name));
        // Absolute paths serve as the keys by which fillTable() finds the stored entries again.
        for (const QFileInfo &file : sub.entryInfoList(filters, QDir::Files, QDir::Name))
            documents.append(file.absoluteFilePath());
    }
    return documents;
}

void PhraseBankOptionsDialog::load()
{
    UIUtil::MouseCursorHandle busy;
    m_ui->phraseBankEnabledCB->setChecked(m_settings && m_settings->phraseBankEnabled());
    OptionsUI::OptionsSettingsContainer *options = OrvanWidgets::programOptions();
    // Both fields must be filled before fillTable(), which takes the folders from them and not
    // from the options.
    m_ui->programPhraseBankFolderLE->setText(options->phraseBankFolder());
    m_ui->phraseBankFolderLE->setText(options->userPhraseBankFolder());
    fillTable();
}

void PhraseBankOptionsDialog::fillTable()
{
    // Reading the fields lets a folder just browsed to show its files before it is applied. The
    // check marks come from the stored settings each time, so marks not yet applied do not outlive
    // a refill.
    const QString programFolder = m_ui->programPhraseBankFolderLE->text();
    const QString userFolder = m_ui->phraseBankFolderLE->text();
    m_files->setBanks(PhraseBankFilesModel::banks(phraseBankDocuments(programFolder), programFolder,
                                                  phraseBankDocuments(userFolder), userFolder));
    if (!m_settings)
        return;
    for (const PhraseBankFileEntry &entry : m_settings->phraseBankFiles()) {
        int row = m_files->indexOf(entry.path);
        // A bank chosen from the program's folder goes on as the user's copy that took its place.
        const QString inProgram = QDir(programFolder).relativeFilePath(entry.path);
        if (row < 0 && !programFolder.isEmpty() && !inProgram.startsWith(QLatin1String("..")))
            row = m_files->indexOf(QDir(userFolder).filePath(inProgram));
        // An entry found in neither folder has no row, and since apply() collects entries from the
        // rows, the next apply drops it from the settings.
        if (row < 0)
            continue;
        m_files->setChecked(row, true, EnabledColumn);
        if (entry.macros)
            m_files->setChecked(row, true, MacrosColumn);
    }
}

void PhraseBankOptionsDialog::apply()
{
    if (!m_settings)
        return;
    UIUtil::MouseCursorHandle busy;
    m_settings->setPhraseBankEnabled(m_ui->phraseBankEnabledCB->isChecked());
    PhraseBankFileEntries entries;
    // Entries are stored in row order, the order in which the phrase banks are later read into the
    // tree. A macros mark is kept only for an enabled bank.
    for (const QString &path : m_files->items()) {
        if (m_files->isChecked(path, EnabledColumn))
            entries.append({path, m_files->isChecked(path, MacrosColumn)});
    }
    m_settings->setPhraseBankFiles(entries);
    OptionsUI::OptionsSettingsContainer *options = OrvanWidgets::programOptions();
    // The option is set only when the text differs from it, so applying other changes leaves the
    // folder setting untouched.
    if (options->userPhraseBankFolder() != m_ui->phraseBankFolderLE->text())
        options->setUserPhraseBankFolder(m_ui->phraseBankFolderLE->text());
}

void PhraseBankOptionsDialog::restoreDefaults()
{
    // Changes the container only; the widgets show the restored values after the next load().
    if (m_settings)
        m_settings->restorePhraseBankDefaults();
}

void PhraseBankOptionsDialog::browseUserPhraseBankFolder()
{
    const QString folder = UIUtil::FileDialog::getExistingDirectory(false, this, tr("Browse for Document Folder"),
                                                                    m_ui->phraseBankFolderLE->text());
    // An empty answer, as when the user cancels, leaves the field and the table as they were.
    if (folder.isEmpty())
        return;
    m_ui->phraseBankFolderLE->setText(QDir::toNativeSeparators(folder));
    fillTable();
}

} // namespace PhraseBankOptionsUI
} // namespace Orvan
