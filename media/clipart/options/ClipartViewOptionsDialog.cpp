/*
 * Carries clip-art viewer settings between a settings container and the controls of a form. The
 * constructor builds the form, takes the container and calls load(); edits then stay in the
 * controls until apply() writes them back. The language is the exception: it is held as an index
 * into a list of codes that runs parallel to the combo box. An empty stored code stands for the
 * program's own language, and both load() and apply() translate it.
 */
#include "media/clipart/options/ClipartViewOptionsDialog.h"

#include "framework/app/AppEnv.h"
#include "framework/dialogs/FileDialog.h"
#include "framework/options/ClipartViewOptionsSettingsContainer.h"
#include "framework/options/OptionsSettingsContainer.h"
#include "widgets/ProgramOptions.h"

#include "ui_ClipartViewOptionsDialogBase.h"

namespace Orvan {
namespace ClipartViewOptionsUI {

namespace {

QString programLanguage()
{
    return OrvanBase::AppEnv::instance()->language();
}

} // namespace

// The order must match the names added in the constructor, since one index serves both: 1 is "de"
// here and German there.
QStringList ClipartViewOptionsDialog::languageCodes()
{
    return {QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("es"),
            QStringLiteral("nl"), QStringLiteral("ja"), QStringLiteral("pt")};
}

ClipartViewOptionsDialog::ClipartViewOptionsDialog(Orvan::UIUtil::SettingsContainer *container, QObject *document,
                                                   QWidget *parent)
    : QWidget(parent)
    , SettingsSubDialog(document)
    , m_ui(std::make_unique<Ui::ClipartViewOptionsDialogBase>())
{
    m_ui->setupUi(this);
    setSettingsContainer(container);
    connect(m_ui->browseClipartFolderPushButton, &QPushButton::clicked, this, &ClipartViewOptionsDialog::browseClipartFolder);
    connect(m_ui->showFileNamesCB, &QCheckBox::clicked, this, &ClipartViewOptionsDialog::showFileNamesClicked);
    connect(m_ui->translateCB, &QCheckBox::clicked, this, &ClipartViewOptionsDialog::translateClicked);
    // Filled before load(), which looks up the stored language in this list.
    m_codes = languageCodes();
    // The names are marked for translation here and translated by tr() when the page is built.
    for (const char *name : {QT_TR_NOOP("English"), QT_TR_NOOP("German"), QT_TR_NOOP("French"), QT_TR_NOOP("Spanish"),
                             QT_TR_NOOP("Dutch"), QT_TR_NOOP("Japanese"), QT_TR_NOOP("Portuguese")})
        m_ui->languageCB->addItem(tr(name));
    // The activated signal comes from a user's choice, so setting the index in setLanguageCB()
    // does not come back through languageSelect().
    connect(m_ui->languageCB, QOverload<int>::of(&QComboBox::activated), this, &ClipartViewOptionsDialog::languageSelect);
    load();
    // The hidden box is still loaded and applied, so the stored value passes through unchanged.
    m_ui->fileOperationsEnabledCB->hide();
}

// Defined here, where the form class is complete, as deleting it through the unique_ptr requires.
ClipartViewOptionsDialog::~ClipartViewOptionsDialog() = default;

void ClipartViewOptionsDialog::setSettingsContainer(Orvan::UIUtil::SettingsContainer *container)
{
    // A container of another type gives null, and loading, applying and restoring then do nothing.
    m_settings = dynamic_cast<ClipartViewOptionsSettingsContainer *>(container);
}

void ClipartViewOptionsDialog::loadFromDocumentSettings(Orvan::Document::DocumentSettings *) {}
void ClipartViewOptionsDialog::applyToDocumentSettings(Orvan::Document::DocumentSettings *) {}

void ClipartViewOptionsDialog::load()
{
    if (!m_settings)
        return;
    m_ui->clipartFolderLE->setText(m_settings->clipartViewFolder());
    m_ui->fileIconSizeSB->setValue(m_settings->fileIconSize());
    m_ui->translateCB->setChecked(m_settings->translate());
    QString code = m_settings->language();
    if (code.isEmpty())
        code = programLanguage();
    setLanguageCB(code);
    m_ui->showFileNamesCB->setChecked(m_settings->showFileNames());
    m_ui->showFileExtensionsCB->setChecked(m_settings->showFileExtensions());
    m_ui->fileOperationsEnabledCB->setChecked(m_settings->fileOperationsEnabled());
    m_ui->maxNoImagesSB->setValue(m_settings->maxNoImages());
    m_ui->maxTextLengthSB->setValue(m_settings->maxTextLength());
    // Setting a check box from code sends no clicked signal, so the dependent controls are brought
    // into line by hand.
    showFileNamesClicked();
    translateClicked();
}

void ClipartViewOptionsDialog::apply()
{
    if (!m_settings)
        return;
    m_settings->setClipartViewFolder(m_ui->clipartFolderLE->text());
    m_settings->setFileIconSize(m_ui->fileIconSizeSB->value());
    m_settings->setTranslate(m_ui->translateCB->isChecked());
    m_settings->setShowFileNames(m_ui->showFileNamesCB->isChecked());
    m_settings->setShowFileExtensions(m_ui->showFileExtensionsCB->isChecked());
    m_settings->setFileOperationsEnabled(m_ui->fileOperationsEnabledCB->isChecked());
    m_settings->setMaxNoImages(m_ui->maxNoImagesSB->value());
    m_settings->setMaxTextLength(m_ui->maxTextLengthSB->value());
    // At -1 no known language was ever selected, and the stored one is left alone. If the program
    // runs in German and German is chosen, index 1 gives "de", which is cleared and stored as
    // empty.
    if (m_language >= 0) {
        QString code = m_codes.at(m_language);
        // The program's own language is followed rather than fixed.
        if (code == programLanguage())
            code.clear();
        m_settings->setLanguage(code);
    }
    setRequiresCloseDown(false);
}

void ClipartViewOptionsDialog::restoreDefaults()
{
    // Resets the container alone; the controls take the new values when load() runs.
    if (m_settings)
        m_settings->restoreDefaults();
}

QWidget *ClipartViewOptionsDialog::widget()
{
    return this;
}

QString ClipartViewOptionsDialog::helpPage()
{
    return tr("clipart_options.html", "the web page to be shown for clipart options");
}

int ClipartViewOptionsDialog::settingsFlags()
{
    return 0;
}

void ClipartViewOptionsDialog::setLanguageCB(const QString &code)
{
    const int found = m_codes.indexOf(code);
    // An unknown code keeps the earlier choice. Before any choice that is -1, which shows the
    // combo box without a selection.
    if (found >= 0)
        m_language = found;
    m_ui->languageCB->setCurrentIndex(m_language);
}

void ClipartViewOptionsDialog::languageSelect(int index)
{
    // Keeps the index within the list, as apply() uses it with at().
    if (index >= 0 && index < m_codes.size())
        m_language = index;
}

void ClipartViewOptionsDialog::showFileNamesClicked()
{
    // The box is disabled but keeps its tick, so apply() still stores it.
    m_ui->showFileExtensionsCB->setEnabled(m_ui->showFileNamesCB->isChecked());
}

void ClipartViewOptionsDialog::translateClicked()
{
    const bool on = m_ui->translateCB->isChecked();
    m_ui->languageTL->setEnabled(on);
    m_ui->languageCB->setEnabled(on);
}

void ClipartViewOptionsDialog::browseClipartFolder()
{
    const QString answer = UIUtil::FileDialog::getExistingDirectory(
        OrvanWidgets::programOptions()->restrictClipartViewer(), this, tr("Browse for Images Folder"),
        m_ui->clipartFolderLE->text(), QFileDialog::ShowDirsOnly);
    // Changes just the text field; the folder is stored by apply(). Cancelling keeps the old text.
    if (!answer.isEmpty())
        m_ui->clipartFolderLE->setText(answer);
}

} // namespace ClipartViewOptionsUI
} // namespace Orvan
