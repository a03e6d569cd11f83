/*
 * Shows and edits the spelling options: one main dictionary from the dictionaries folder, the
 * enabled subject dictionaries, and the personal word list with its file. load() fills the three
 * parts from the settings and the disk, and apply() writes the choices back. The word list follows
 * the file name field: a change of its text reads the named file, so other code loads a list by
 * setting the field. Two flags steer this: m_ticking silences the tick handler while the code
 * itself changes ticks, and m_wordsModified makes apply() ask about saving.
 */
#include "language/spelling/options/SpellOptionsDialog.h"

#include "core/FileUtils.h"
#include "core/WordListFilters.h"
#include "framework/app/AppEnv.h"
#include "framework/dialogs/FileDialog.h"
#include "framework/dialogs/MouseCursorHandle.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/options/SpellSettingsContainer.h"
#include "language/spelling/PersonalWordList.h"
#include "language/spelling/options/SpellDictionaryInfo.h"
#include "persistence/native/XMLDocImporter.h"
#include "widgets/controls/CheckDelegates.h"
#include "widgets/controls/CheckListModel.h"

#include "ui_SpellOptionsDialogBase.h"

#include <QDir>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QStringListModel>

#include <algorithm>

namespace Orvan {
namespace SpellOptionsUI {

namespace {

// The folder name of a dictionary row, kept apart from its shown title: two dictionaries may
// share a title.
constexpr int FolderRole = Qt::UserRole + 1;

QStringList sortedWords(QStringList words)
{
    // Compares by character code, so "Zoo" comes before "apple".
    std::sort(words.begin(), words.end());
    return words;
}

} // namespace

SpellOptionsDialog::SpellOptionsDialog(Orvan::UIUtil::SettingsContainer *container, QWidget *parent)
    : QWidget(parent)
    , SettingsSubDialog(nullptr)
    , m_ui(std::make_unique<Ui::SpellOptionsDialogBase>())
    , m_dictionariesModel(new QStandardItemModel(0, 3, this))
    , m_subjectModel(new UIUtil::CheckListModel(this, 1, 1))
    , m_wordsModel(new QStringListModel(this))
{
    m_ui->setupUi(this);
    m_ui->tabWidget->setCurrentIndex(0);

    m_dictionariesModel->setHorizontalHeaderLabels({tr("Selected?"), tr("Language"), tr("Comment")});
    m_dictionariesModel->horizontalHeaderItem(0)->setToolTip(tr("Select the dictionary to be used."));
    m_dictionariesModel->horizontalHeaderItem(1)->setToolTip(tr("Detailed Description of the Dictionary"));
    m_dictionariesModel->horizontalHeaderItem(2)->setToolTip(tr("Comments"));
    m_ui->dictionariesTV->setModel(m_dictionariesModel);
    auto *radio = new UIUtil::RadioButtonDelegate(m_ui->dictionariesTV);
    radio->addColumn(0);
    m_ui->dictionariesTV->setItemDelegateForColumn(0, radio);
    m_ui->dictionariesTV->horizontalHeader()->setStretchLastSection(true);
    m_ui->dictionariesTV->verticalHeader()->hide();
    m_ui->dictionariesTV->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Only the first column holds the ticks; changes to a title or comment cell need no answer.
    connect(m_dictionariesModel, &QStandardItemModel::itemChanged, this, [this](QStandardItem *item) {
        if (item && item->column() == 0)
            handleDictionaryItemChanged(item->row());
    });

    m_subjectModel->userCheckable = true;
    m_subjectModel->setCheckColumnHeader(0, tr("Enabled?"), tr("Select whether this subject dictionary is enabled."));
    m_subjectModel->setTextColumnHeader(0, tr("Subject Dictionary"), tr("Subject Dictionary file name"));
    m_ui->subjectDictionariesTV->setModel(m_subjectModel);
    auto *boxes = new UIUtil::CheckBoxDelegate(m_ui->subjectDictionariesTV);
    boxes->addColumn(0);
    m_ui->subjectDictionariesTV->setItemDelegateForColumn(0, boxes);
    m_ui->subjectDictionariesTV->horizontalHeader()->setStretchLastSection(true);
    m_ui->subjectDictionariesTV->verticalHeader()->hide();

    m_ui->personalDictionaryLV->setModel(m_wordsModel);
    m_ui->personalDictionaryLV->setMovement(QListView::Static);

    connect(m_ui->browsePersonalDictionaryFilePB, &QPushButton::clicked, this,
            &SpellOptionsDialog::browsePersonalDictionaryFile);
    connect(m_ui->savePersonalDictionaryFilePB, &QPushButton::clicked, this,
            &SpellOptionsDialog::savePersonalDictionaryFile);
    connect(m_ui->addWordPB, &QPushButton::clicked, this, &SpellOptionsDialog::addWord);
    connect(m_ui->deleteWordPB, &QPushButton::clicked, this, &SpellOptionsDialog::deleteWord);
    // Has to be connected before load() runs below, which relies on this signal to fill the word
    // list.
    connect(m_ui->personalDictionaryFileNameLE, &QLineEdit::textChanged, this,
            &SpellOptionsDialog::readPersonalDictionaryFile);
    // Edits in the list count as changes as they happen.
    connect(m_wordsModel, &QStringListModel::dataChanged, this, &SpellOptionsDialog::personalWordListChanged);

    // The settings must be in place before load() reads them.
    setSettingsContainer(container);
    load();
}

SpellOptionsDialog::~SpellOptionsDialog() = default;

void SpellOptionsDialog::setSettingsContainer(Orvan::UIUtil::SettingsContainer *container)
{
    // A container of another kind gives null. The dialog then shows no stored choices, and apply()
    // and restoreDefaults() do nothing.
    m_settings = dynamic_cast<SpellSettingsContainer *>(container);
}

void SpellOptionsDialog::loadFromDocumentSettings(Orvan::Document::DocumentSettings *)
{
}

void SpellOptionsDialog::applyToDocumentSettings(Orvan::Document::DocumentSettings *)
{
}

QWidget *SpellOptionsDialog::widget()
{
    return this;
}

QString SpellOptionsDialog::helpPage()
{
    return tr("spell_options.html");
}

int SpellOptionsDialog::settingsFlags()
{
    return 0;
}

void SpellOptionsDialog::setCurrentTab(int index)
{
    // A negative index keeps the present tab.
    if (index >= 0)
        m_ui->tabWidget->setCurrentIndex(index);
}

// --- loading

void SpellOptionsDialog::load()
{
    UIUtil::MouseCursorHandle busy;
    loadDictionaries();
    loadSubjectDictionaries();
    const QString path = m_settings ? m_settings->personalDictionaryFileName() : QString();
    // Setting a line edit to the text it already has sends no textChanged, so the file is read
    // directly then. Otherwise setText() reads it through the signal, and calling both would read
    // it twice.
    if (m_ui->personalDictionaryFileNameLE->text() == path)
        readPersonalDictionaryFile(path);
    else
        m_ui->personalDictionaryFileNameLE->setText(path);
}

void SpellOptionsDialog::loadDictionaries()
{
    // load() also runs after restoreDefaults(), so the old rows go first.
    m_dictionariesModel->removeRows(0, m_dictionariesModel->rowCount());
    // Naming the base class calls its own dictionariesFolder(), whatever AppEnv itself may declare
    // under that name.
    const QString folder = OrvanBase::AppEnv::instance()->OptionsUI::OptionsSettingsContainer::dictionariesFolder();
    m_ui->dictionariesFolderLE->setText(folder);
    const QString chosen = m_settings ? m_settings->dictionary() : QString();
    QDir dir(folder);
    // Without the folder the table stays empty, though the folder field still shows the configured
    // path.
    if (folder.isEmpty() || !dir.exists())
        return;
    // While this is set, handleDictionaryItemChanged() ignores changes, so filling the table does
    // not pass for a choice by the user.
    m_ticking = true;
    const QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names) {
        const QString info = dir.filePath(name + QStringLiteral("/info.xml"));
        // A folder counts as a dictionary only when it holds an info.xml.
        if (!QFileInfo::exists(info))
            continue;
        const SpellDictionaryInfo dictionary = SpellDictionaryInfo::read(info);
        // The radio-button delegate shows and toggles a bool in the cell.
        auto *tick = new QStandardItem;
        // The stored choice is a folder name, so the folder is what is compared, not the title. If
        // no folder matches, no row is ticked.
        tick->setData(name == chosen, Qt::EditRole);
        tick->setEditable(false);
        tick->setData(name, FolderRole);
        auto *title = new QStandardItem(dictionary.longtitle);
        title->setEditable(false);
        title->setData(name, FolderRole);
        auto *comment = new QStandardItem(dictionary.comment);
        comment->setEditable(false);
        m_dictionariesModel->appendRow({tick, title, comment});
    }
    m_ticking = false;
    m_ui->dictionariesTV->resizeColumnToContents(0);
    m_ui->dictionariesTV->resizeColumnToContents(1);
}

void SpellOptionsDialog::handleDictionaryItemChanged(int row)
{
    if (m_ticking)
        return;
    QStandardItem *changed = m_dictionariesModel->item(row, 0);
    // Only a newly ticked row matters. Unticking is let through, so the table can end up without a
    // chosen dictionary.
    if (!changed || !changed->data(Qt::EditRole).toBool())
        return;
    // One dictionary at a time.
    m_ticking = true;
    // Ticking row 2 of three unticks rows 0 and 1. Each of these changes sends itemChanged again,
    // and m_ticking keeps those calls from coming back in here.
    for (int r = 0; r < m_dictionariesModel->rowCount(); ++r) {
        if (r != row)
            m_dictionariesModel->item(r, 0)->setData(false, Qt::EditRole);
    }
    m_ticking = false;
}

void SpellOptionsDialog::loadSubjectDictionaries()
{
    OrvanBase::AppEnv *env = OrvanBase::AppEnv::instance();
    const QString folder = env->OptionsUI::OptionsSettingsContainer::subjectDictionariesFolder();
    m_ui->subjectDictionariesFolderLE->setText(folder);
    // Stays empty when the folder is missing, which clears the list instead of keeping the files
    // of an earlier load.
    QStringList files;
    QDir dir(folder);
    if (!folder.isEmpty() && dir.exists()) {
        QStringList patterns{QStringLiteral("*.txt"), QStringLiteral("*.dic"), QStringLiteral("*.csv")};
        for (const QString &suffix : Persistence::XMLDocImporter::nativeSuffixes())
            patterns.append(QStringLiteral("*.") + suffix);
        files = dir.entryList(patterns, QDir::Files, QDir::Name);
    }
    // The entries are bare file names, and those named in the settings are passed along as the
    // checked ones.
    m_subjectModel->setItems(files, m_settings ? m_settings->subjectDictionaries() : QStringList());
}

// --- the personal word list

void SpellOptionsDialog::readPersonalDictionaryFile(const QString &path)
{
    // The whole file is read, so that saving it again loses nothing.
    const QStringList lines = SpellCheckerLib::PersonalWordList::readLines(path);
    // Runs at every change of the file name field, also while a name is being typed, and replaces
    // the whole list. What it shows now comes from the file, so it starts out as unmodified.
    m_wordsModel->setStringList(sortedWords(SpellCheckerLib::PersonalWordList::normalised(lines)));
    m_wordsModified = false;
}

QStringList SpellOptionsDialog::wordEntries() const
{
    return SpellCheckerLib::PersonalWordList::normalised(m_wordsModel->stringList());
}

void SpellOptionsDialog::addWord()
{
    // The former row count is the index of the new last row.
    const int row = m_wordsModel->rowCount();
    m_wordsModel->insertRows(row, 1);
    const QModelIndex index = m_wordsModel->index(row);
    // The new row holds a blank until the user types the word in the editor opened below.
    m_wordsModel->setData(index, QStringLiteral(" "));
    m_ui->personalDictionaryLV->setCurrentIndex(index);
    m_ui->personalDictionaryLV->edit(index);
    m_wordsModified = true;
}

void SpellOptionsDialog::deleteWord()
{
    const QModelIndex current = m_ui->personalDictionaryLV->currentIndex();
    if (!current.isValid())
        return;
    m_wordsModel->removeRows(current.row(), 1);
    // Removing a row sends no dataChanged, so the change has to be noted here.
    m_wordsModified = true;
}

void SpellOptionsDialog::personalWordListChanged(const QModelIndex &, const QModelIndex &)
{
    m_wordsModified = true;
}

bool SpellOptionsDialog::writeWordList(const QString &path, QString *failure)
{
    // Looks at what the file holds now, before anything is written over it.
    const QStringList existing = SpellCheckerLib::PersonalWordList::readLines(path);
    // Another kind of file is replaced only when the user says so.
    if (!SpellCheckerLib::PersonalWordList::isWordList(existing)) {
        const int answer = UIUtil::MsgBox::question(
            this, tr("Replace File?"),
            tr("The file %1 holds more than a list of words. Replace it with the personal word list?")
                .arg(QDir::toNativeSeparators(path)),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        // A refusal returns false and leaves the failure text as it was. Since
        // savePersonalDictionaryFile() passes in an empty one, it can tell a refusal from a failed
        // write.
        if (answer != QMessageBox::Yes)
            return false;
    }
    return SpellCheckerLib::PersonalWordList::write(path, wordEntries(), failure);
}

void SpellOptionsDialog::savePersonalDictionaryFile()
{
    // The list shown is the one of the file named in the field, so that is where it goes.
    const QString path = m_ui->personalDictionaryFileNameLE->text();
    // Without a file name there is nowhere to save, and the list stays marked as modified.
    if (path.isEmpty())
        return;
    QString failure;
    if (!writeWordList(path, &failure)) {
        // A declined replacement leaves nothing to report.
        if (!failure.isEmpty())
            UIUtil::MsgBox::warning(this, tr("Failed to save personal word list"),
                                    tr("Failed to save personal word list in file %1").arg(path) + QLatin1Char('\n')
                                        + failure);
        // The list and its modified mark stay as they are, so the words can still be saved later.
        return;
    }
    // What the list shows now is what the file holds.
    m_wordsModel->setStringList(sortedWords(wordEntries()));
    // With the mark cleared, apply() does not ask about a list that has just been saved.
    m_wordsModified = false;
}

void SpellOptionsDialog::browsePersonalDictionaryFile()
{
    const QString chosen = UIUtil::FileDialog::getOpenFileName(
        OrvanBase::AppEnv::instance()->restrictFileDialog(), this, tr("Choose the personal dictionary file."),
        m_ui->personalDictionaryFileNameLE->text(), QString());
    // Cancelling gives an empty name and keeps the present file. A new name reaches the word list
    // through the field's textChanged signal.
    if (!chosen.isEmpty())
        m_ui->personalDictionaryFileNameLE->setText(chosen);
}

// --- applying

void SpellOptionsDialog::apply()
{
    if (!m_settings)
        return;
    UIUtil::MouseCursorHandle busy;
    // Stays empty when no row is ticked, and applying then stores an empty dictionary name.
    QString dictionary;
    for (int r = 0; r < m_dictionariesModel->rowCount(); ++r) {
        if (m_dictionariesModel->item(r, 0)->data(Qt::EditRole).toBool()) {
            // The folder name identifies the dictionary; the title shown beside it need not be
            // unique.
            dictionary = m_dictionariesModel->item(r, 0)->data(FolderRole).toString();
            break;
        }
    }
    m_settings->setDictionary(dictionary);
    m_settings->setSubjectDictionaries(m_subjectModel->checkedItems());
    const QString path = m_ui->personalDictionaryFileNameLE->text();
    // Stored before the question below, so the chosen file name is kept even when the changed
    // words are discarded.
    m_settings->setPersonalDictionaryFileName(path);
    // Only a successful save clears the mark here. After Discard or a failed save the words stay
    // in the list, and the next apply() asks again.
    if (m_wordsModified) {
        const int answer = UIUtil::MsgBox::question(this, tr("Save Personal Word List?"),
                                                    tr("Personal Word List has changed. Save?"),
                                                    QMessageBox::Save | QMessageBox::Discard, QMessageBox::Discard);
        if (answer == QMessageBox::Save) {
            savePersonalDictionaryFile();
            // Stored twice, so that the spelling reads the saved list even under the same name.
            m_settings->setPersonalDictionaryFileName(QString());
            m_settings->setPersonalDictionaryFileName(path);
        }
    }
}

void SpellOptionsDialog::restoreDefaults()
{
    if (!m_settings)
        return;
    // The defaults go into the settings at once, not only with apply(). load() then shows them and
    // reads the word list anew, which drops unsaved changes to it.
    m_settings->restoreSpellDefaults();
    load();
}

} // namespace SpellOptionsUI
} // namespace Orvan
