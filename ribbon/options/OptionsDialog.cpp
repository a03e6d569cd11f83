/*
 * Runs the general options page: it shows the program's options in the controls and writes them
 * back when applied. The folder rows are driven by tables that tie each edit to its button,
 * browser title, getter and setter, so load() and apply() walk the rows instead of naming them.
 * The constructor fills the language and font lists first and calls load() last, because load()
 * selects among those entries. Clicks change only the controls; apply() stores the values,
 * comparing old and new first to name the changes that wait for a restart.
 */
#include "ribbon/options/OptionsDialog.h"

#include "framework/app/AppEnv.h"
#include "framework/dialogs/FileDialog.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/options/OptionsSettingsContainer.h"
#include "framework/pages/OptionsPageLock.h"
#include "ui_OptionsDialogBase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QPixmap>
#include <QScrollArea>
#include <QStringList>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initRibbonResources()
{
    // Q_INIT_RESOURCE registers the compiled-in resource by hand, which is needed when it sits in
    // a static library, where the linker may otherwise leave it out.
    Q_INIT_RESOURCE(ribbon);
}

namespace Orvan {
namespace OptionsUI {

namespace {

// Must equal the context in the QT_TRANSLATE_NOOP entries below, or translate() finds nothing and
// returns the source text.
const char kOptionsPageContext[] = "Orvan::OptionsUI::OptionsDialog";

// code is written in upper case here; fillLanguages() lowers it before it is compared with file
// names or stored in the list. name is a key for translation, so the list shows "English_UK" as it
// stands unless a translation replaces it.
struct InterfaceLanguage
{
    const char *name;
    const char *code;
};

// The interface languages the program may offer, listed when their translation is installed.
const InterfaceLanguage kInterfaceLanguages[] = {
    {QT_TRANSLATE_NOOP("Orvan::OptionsUI::OptionsDialog", "English_UK"), "EN_GB"},
    {QT_TRANSLATE_NOOP("Orvan::OptionsUI::OptionsDialog", "English_US"), "EN_US"},
    {QT_TRANSLATE_NOOP("Orvan::OptionsUI::OptionsDialog", "English_CA"), "EN_CA"},
    {QT_TRANSLATE_NOOP("Orvan::OptionsUI::OptionsDialog", "German"), "DE"},
    {QT_TRANSLATE_NOOP("Orvan::OptionsUI::OptionsDialog", "French"), "FR"},
    {QT_TRANSLATE_NOOP("Orvan::OptionsUI::OptionsDialog", "Spanish"), "ES"},
    {QT_TRANSLATE_NOOP("Orvan::OptionsUI::OptionsDialog", "Dutch"), "NL"},
    {QT_TRANSLATE_NOOP("Orvan::OptionsUI::OptionsDialog", "Portuguese"), "PT"},
    {QT_TRANSLATE_NOOP("Orvan::OptionsUI::OptionsDialog", "Portuguese_BR"), "PT_BR"},
    {QT_TRANSLATE_NOOP("Orvan::OptionsUI::OptionsDialog", "Swedish"), "SV"},
    {QT_TRANSLATE_NOOP("Orvan::OptionsUI::OptionsDialog", "Czech"), "CS"},
    {QT_TRANSLATE_NOOP("Orvan::OptionsUI::OptionsDialog", "Japanese"), "JA"},
};

using OptionsGetter = QString (OptionsSettingsContainer::*)();
using OptionsSetter = void (OptionsSettingsContainer::*)(const QString &);

// One folder row of the page: its edit, browse button, browser title and option, and whether
// a change takes effect only after a restart.
struct OptionsFolderRow
{
    // The widgets are held as pointers to members, so the tables can be constants that exist
    // before a page does; each use binds them to a page with m_ui.get()->*.
    QLineEdit *Ui::OptionsDialogBase::*edit;
    QPushButton *Ui::OptionsDialogBase::*button;
    const char *title;
    OptionsGetter get;
    OptionsSetter set;
    // apply() reads this only for the program folders; in the user rows it is false throughout.
    bool needsRestart;
};

using OptionsUiBase = Ui::OptionsDialogBase;
using OptionsC = OptionsSettingsContainer;

// load(), apply() and updateUserFolderRows() follow this table, but the browse buttons are
// connected in connectBrowseButtons(): a new row needs an entry there too.
const OptionsFolderRow kUserFolderRows[] = {
    {&OptionsUiBase::userDocumentsFolderLE, &OptionsUiBase::browseUserDocumentsFolderPB,
     QT_TRANSLATE_NOOP("Orvan::OptionsUI::OptionsDialog", "Browse for Document Folder"), &OptionsC::userDocumentsFolder,
     &OptionsC::setUserDocumentsFolder, false},
    {&OptionsUiBase::temporaryFilesFolderLE, &OptionsUiBase::browseTemporaryFilesFolderPB,
     QT_TRANSLATE_NOOP("Orvan::OptionsUI::OptionsDialog", "Choose the default Temporary Files folder."),
     &OptionsC::tempFilesFolder, &OptionsC::setTempFilesFolder, false},
    {&OptionsUiBase::userTemplatesFolderLE, &OptionsUiBase::browseUserTemplatesFolderPB,
     QT_TRANSLATE_NOOP("Orvan::OptionsUI::OptionsDialog", "Choose the default templates folder."),
     &OptionsC::userTemplatesFolder, &OptionsC::setUserTemplatesFolder, false},
    {&OptionsUiBase::userStylesFolderLE, &OptionsUiBase::browseUserStylesFolderPB,
     QT_TRANSLATE_NOOP("Orvan::OptionsUI::OptionsDialog", "Choose the default styles folder."), &OptionsC::userStylesFolder,
     &OptionsC::setUserStylesFolder, false},
    {&OptionsUiBase::userDictionariesFolderLE, &OptionsUiBase::browseUserDictionariesFolderPB,
     QT_TRANSLATE_NOOP("Orvan::OptionsUI::OptionsDialog", "Choose the default user dictionaries folder."),
     &OptionsC::userDictionariesFolder, &OptionsC::setUserDictionariesFolder, false},
    {&OptionsUiBase::userPhraseBankFolderLE, &OptionsUiBase::browseUserPhraseBankFolderPB,
     QT_TRANSLATE_NOOP("Orvan::OptionsUI::OptionsDialog", "Choose the default phrase banks folder."),
     &OptionsC::userPhraseBankFolder, &OptionsC::setUserPhraseBankFolder, false},
};

// The rows marked true make apply() name the program folders in its restart list when their text
// has changed; the others are stored without that.
const OptionsFolderRow kProgramFolderRows[] = {
    {&OptionsUiBase::mainProgramFolderLE, &OptionsUiBase::browseMainProgramFolderPB,
     QT_TRANSLATE_NOOP("Orvan::OptionsUI::OptionsDialog", "Choose the main program folder."), &OptionsC::mainProgramFolder,
     &OptionsC::setMainProgramFolder, true},
    {&OptionsUiBase::programDataFolderLE, &OptionsUiBase::browseProgramDataFolderPB,
     QT_TRANSLATE_NOOP("Orvan::OptionsUI::OptionsDialog", "Choose the program data folder."), &OptionsC::programDataFolder,
     &OptionsC::setProgramDataFolder, false},
    {&OptionsUiBase::documentationFolderLE, &OptionsUiBase::browseDocumentationFolderPB,
     QT_TRANSLATE_NOOP("Orvan::OptionsUI::OptionsDialog", "Choose the documentation folder."),
     &OptionsC::documentationFolder, &OptionsC::setDocumentationFolder, true},
    {&OptionsUiBase::tipsFolderLE, &OptionsUiBase::browseTipsFolderPB,
     QT_TRANSLATE_NOOP("Orvan::OptionsUI::OptionsDialog", "Choose the tips folder."), &OptionsC::tipsFolder,
     &OptionsC::setTipsFolder, true},
    {&OptionsUiBase::animationsFolderLE, &OptionsUiBase::browseAnimationsFolderPB,
     QT_TRANSLATE_NOOP("Orvan::OptionsUI::OptionsDialog", "Choose the animations folder."), &OptionsC::animationsFolder,
     &OptionsC::setAnimationsFolder, false},
    {&OptionsUiBase::shapesFolderLE, &OptionsUiBase::browseShapesFolderPB,
     QT_TRANSLATE_NOOP("Orvan::OptionsUI::OptionsDialog", "Choose the shapes folder."), &OptionsC::shapesFolder,
     &OptionsC::setShapesFolder, true},
    {&OptionsUiBase::fontsFolderLE, &OptionsUiBase::browseFontsFolderPB,
     QT_TRANSLATE_NOOP("Orvan::OptionsUI::OptionsDialog", "Choose the fonts folder."), &OptionsC::fontsFolder,
     &OptionsC::setFontsFolder, true},
    {&OptionsUiBase::dictionariesFolderLE, &OptionsUiBase::browseDictionariesFolderPB,
     QT_TRANSLATE_NOOP("Orvan::OptionsUI::OptionsDialog", "Choose the default dictionaries folder."),
     &OptionsC::dictionariesFolder, &OptionsC::setDictionariesFolder, false},
    {&OptionsUiBase::examplesFolderLE, &OptionsUiBase::browseExamplesFolderPB,
     QT_TRANSLATE_NOOP("Orvan::OptionsUI::OptionsDialog", "Choose the default Examples folder."), &OptionsC::examplesFolder,
     &OptionsC::setExamplesFolder, true},
    {&OptionsUiBase::programTemplatesFolderLE, &OptionsUiBase::browseProgramTemplatesFolderPB,
     QT_TRANSLATE_NOOP("Orvan::OptionsUI::OptionsDialog", "Choose the default templates folder."),
     &OptionsC::programTemplatesFolder, &OptionsC::setProgramTemplatesFolder, false},
    {&OptionsUiBase::programStylesFolderLE, &OptionsUiBase::browseProgramStylesFolderPB,
     QT_TRANSLATE_NOOP("Orvan::OptionsUI::OptionsDialog", "Choose the default styles folder."),
     &OptionsC::programStylesFolder, &OptionsC::setProgramStylesFolder, false},
    {&OptionsUiBase::backgroundImageFolderLE, &OptionsUiBase::browseBackgroundImageFolderPB,
     QT_TRANSLATE_NOOP("Orvan::OptionsUI::OptionsDialog", "Choose the default Background Image folder."),
     &OptionsC::backgroundImagesFolder, &OptionsC::setBackgroundImagesFolder, false},
    {&OptionsUiBase::subjectDictionariesFolderLE, &OptionsUiBase::browseSubjectDictionariesFolderPB,
     QT_TRANSLATE_NOOP("Orvan::OptionsUI::OptionsDialog", "Choose the default Extra Dictionaries folder."),
     &OptionsC::subjectDictionariesFolder, &OptionsC::setSubjectDictionariesFolder, false},
    {&OptionsUiBase::phraseBankFolderLE, &OptionsUiBase::browsePhraseBankFolderPB,
     QT_TRANSLATE_NOOP("Orvan::OptionsUI::OptionsDialog", "Choose the phrase banks folder."), &OptionsC::phraseBankFolder,
     &OptionsC::setPhraseBankFolder, false},
};

// The edit's member pointer serves as the row's key, so it should occur in one row only; the first
// match wins. An edit in neither table, such as the autosave folder's, gives null.
const OptionsFolderRow *optionsFolderRow(QLineEdit *Ui::OptionsDialogBase::*edit)
{
    for (const OptionsFolderRow &row : kUserFolderRows) {
        if (row.edit == edit)
            return &row;
    }
    for (const OptionsFolderRow &row : kProgramFolderRows) {
        if (row.edit == edit)
            return &row;
    }
    return nullptr;
}

QString translatedOptionsText(const char *text)
{
    return QCoreApplication::translate(kOptionsPageContext, text);
}

} // namespace

OptionsDialog::OptionsDialog(UIUtil::SettingsContainer *container, QObject *context, QWidget *parent)
    : QWidget(parent)
    , SettingsSubDialog(context)
    , m_ui(new Ui::OptionsDialogBase)
{
    // The resources come first, so that pictures named by the form or set below can be found.
    initRibbonResources();
    m_ui->setupUi(this);
    // Opens on the first tab, whichever one the form was saved with.
    m_ui->tabWidget->setCurrentIndex(0);
    // Needed before load() at the end, which does nothing without a container.
    setSettingsContainer(container);

    if (IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance()) {
        // Samples for the five icon sizes, taken from the same "open" icon at sizes 16 to 64.
        // Without the icon database the labels stay as the form has them.
        const std::pair<QLabel *, int> pictures[] = {
            {m_ui->tinyPixmapLabel, 16}, {m_ui->smallPixmapLabel, 24}, {m_ui->normalPixmapLabel, 32}, {m_ui->largePixmapLabel, 48},
            {m_ui->hugePixmapLabel, 64}};
        for (const auto &picture : pictures)
            picture.first->setPixmap(icons->pixmap(QStringLiteral("open"), picture.second));
    }

    connectBrowseButtons();
    connect(m_ui->autosaveCheckBox, &QCheckBox::clicked, this, &OptionsDialog::autosaveClicked);
    connect(m_ui->autoSaveToFolderRB, &QRadioButton::clicked, this, &OptionsDialog::autoSaveToFolderRBClicked);
    // Both radio buttons call one slot: clicking either may change whether the folder row applies,
    // and the slot reads the state itself.
    connect(m_ui->autoSaveToTwiddleFileRB, &QRadioButton::clicked, this, &OptionsDialog::autoSaveToFolderRBClicked);

    fillLanguages();
    m_ui->documentOptionsGB->hide();

    fillFontBoxes(m_ui->toolTipFontFamilyCB, m_ui->toolTipFontSizeCB);
    fillFontBoxes(m_ui->textFieldFontFamilyCB, m_ui->textFieldFontSizeCB);
    fillFontBoxes(m_ui->applicationFontFamilyCB, m_ui->applicationFontSizeCB);
    connect(m_ui->useApplicationFontCB, &QCheckBox::clicked, this, &OptionsDialog::useAppFontClicked);

    // clicked comes from the user and not from setChecked(), so load() can set these boxes without
    // bringing up the warning the slots show.
    connect(m_ui->useDefaultUserFoldersCB, &QCheckBox::clicked, this, &OptionsDialog::useDefaultUserFoldersClicked);
    connect(m_ui->useDefaultProgramFoldersCB, &QCheckBox::clicked, this, &OptionsDialog::useDefaultProgramFoldersClicked);

    // The scrolled tabs show the tab's own background, not a second shade of it.
    for (QScrollArea *area : {m_ui->scrollArea, m_ui->scrollArea_2}) {
        area->viewport()->setAutoFillBackground(false);
        area->widget()->setAutoFillBackground(false);
    }

    m_ui->ribbonSampleTL->setText(QString());
    m_ui->ribbonSampleTL->setPixmap(QPixmap(QStringLiteral(":/res/ribbonsample.png")));
    m_ui->menuAndToolBarSampleTL->setText(QString());
    m_ui->menuAndToolBarSampleTL->setPixmap(QPixmap(QStringLiteral(":/res/menuandtoolbarsample.png")));

    load();
}

// Defined here, where the Ui class is complete, as the smart pointer in m_ui needs for deleting
// it.
OptionsDialog::~OptionsDialog() = default;

// Each pair ties a button to its own slot. The slots share one array, so they must have the same
// signature: they take no argument, and Qt drops the bool that clicked sends.
void OptionsDialog::connectBrowseButtons()
{
    const std::pair<QPushButton *, void (OptionsDialog::*)()> buttons[] = {
        {m_ui->browseUserDocumentsFolderPB, &OptionsDialog::browseUserDocumentsFolder},
        {m_ui->browseTemporaryFilesFolderPB, &OptionsDialog::browseTemporaryFilesFolder},
        {m_ui->browseUserTemplatesFolderPB, &OptionsDialog::browseUserTemplatesFolder},
        {m_ui->browseUserStylesFolderPB, &OptionsDialog::browseUserStylesFolder},
        {m_ui->browseUserDictionariesFolderPB, &OptionsDialog::browseUserDictionariesFolder},
        {m_ui->browseUserPhraseBankFolderPB, &OptionsDialog::browseUserPhrasebanksFolder},
        {m_ui->browseMainProgramFolderPB, &OptionsDialog::browseMainProgramFolder},
        {m_ui->browseProgramDataFolderPB, &OptionsDialog::browseProgramDataFolder},
        {m_ui->browseDocumentationFolderPB, &OptionsDialog::browseDocumentationFolder},
        {m_ui->browseTipsFolderPB, &OptionsDialog::browseTipsFolder},
        {m_ui->browseAnimationsFolderPB, &OptionsDialog::browseAnimationsFolder},
        {m_ui->browseShapesFolderPB, &OptionsDialog::browseShapesFolder},
        {m_ui->browseFontsFolderPB, &OptionsDialog::browseFontsFolder},
        {m_ui->browseDictionariesFolderPB, &OptionsDialog::browseDictionariesFolder},
        {m_ui->browseExamplesFolderPB, &OptionsDialog::browseExamplesFolder},
        {m_ui->browseProgramTemplatesFolderPB, &OptionsDialog::browseProgramTemplatesFolder},
        {m_ui->browseProgramStylesFolderPB, &OptionsDialog::browseProgramStylesFolder},
        {m_ui->browseBackgroundImageFolderPB, &OptionsDialog::browseBackgroundImageFolder},
        {m_ui->browseSubjectDictionariesFolderPB, &OptionsDialog::browseSubjectDictionariesFolder},
        {m_ui->browsePhraseBankFolderPB, &OptionsDialog::browsePhrasebanksFolder},
        {m_ui->browseAutoSaveToFolderNamePB, &OptionsDialog::browseAutoSaveToFolderName},
    };
    for (const auto &button : buttons)
        connect(button.first, &QPushButton::clicked, this, button.second);
}

// The list has no plain "en" entry; US English stands for it. load() and apply() both pass the
// stored code through here, so a stored "en" selects "en_us" and is not taken for a change.
QString OptionsDialog::listedLanguageCode(const QString &code)
{
    return code == QLatin1String("en") ? QStringLiteral("en_us") : code;
}

void OptionsDialog::fillLanguages()
{
    const QDir translations(OrvanBase::AppEnv::instance()->translationsFolder());
    const QStringList files = translations.entryList({QStringLiteral("*.qm")}, QDir::Files);
    // The %1 is left open for the code: with an application named app, German is looked for as
    // "app_de.qm".
    const QString pattern = QCoreApplication::applicationName() + QLatin1String("_%1.qm");
    for (const InterfaceLanguage &language : kInterfaceLanguages) {
        const QString code = QString::fromLatin1(language.code).toLower();
        // US English needs no translation file, so the list is not empty even when none is
        // installed. The code goes along as item data, which keeps later comparisons independent
        // of the translated name.
        if (code == QLatin1String("en_us") || files.contains(pattern.arg(code)))
            m_ui->languageComboBox->addItem(translatedOptionsText(language.name), code);
    }
}

void OptionsDialog::fillFontBoxes(QFontComboBox *family, QComboBox *size)
{
    // Fonts of every writing system; a stored family is shown even when it is not installed.
    family->setWritingSystem(QFontDatabase::Any);
    // With editing off, a value outside the list can be shown only by inserting it, which
    // showFont() does.
    family->setEditable(false);
    size->setEditable(false);
    const QList<int> sizes = QFontDatabase::standardSizes();
    for (int points : sizes)
        size->addItem(QString::number(points));
}

void OptionsDialog::showFont(const QFont &font, QFontComboBox *family, QComboBox *size)
{
    int entry = family->findText(font.family());
    // A stored family the list lacks is put on top, so the box can show it and apply() writes the
    // same family back.
    if (entry < 0) {
        family->insertItem(0, font.family());
        entry = 0;
    }
    family->setCurrentIndex(entry);
    // pointSize() is -1 for a font set in pixels; there is no point size to select then, and the
    // size box stays as it is.
    if (font.pointSize() <= 0)
        return;
    const QString points = QString::number(font.pointSize());
    entry = size->findText(points);
    if (entry < 0) {
        // In its place among the listed sizes.
        entry = 0;
        // The walk stops at the first size that is not smaller: 13 among 12 and 14 is inserted at
        // 14's index, which pushes 14 one down. Past the largest size it ends at count(), which
        // appends.
        while (entry < size->count() && size->itemText(entry).toInt() < font.pointSize())
            ++entry;
        size->insertItem(entry, points);
    }
    size->setCurrentIndex(entry);
}

// Starts from the stored font so that what the boxes do not show, such as weight and slant, is
// kept. A size text that is no positive number leaves the stored size.
QFont OptionsDialog::fontFromBoxes(const QFont &stored, const QFontComboBox *family, const QComboBox *size) const
{
    QFont font = stored;
    font.setFamily(family->currentText());
    bool ok = false;
    const int points = size->currentText().toInt(&ok);
    if (ok && points > 0)
        font.setPointSize(points);
    return font;
}

// A container of another kind gives null from the cast; load(), apply() and restoreDefaults() test
// for that and do nothing.
void OptionsDialog::setSettingsContainer(UIUtil::SettingsContainer *container)
{
    m_container = dynamic_cast<OptionsSettingsContainer *>(container);
}

// The page reads and writes no options kept per document, so both document hooks are empty.
void OptionsDialog::loadFromDocumentSettings(Document::DocumentSettings *)
{
}

void OptionsDialog::applyToDocumentSettings(Document::DocumentSettings *)
{
}

void OptionsDialog::load()
{
    if (!m_container)
        return;
    OptionsSettingsContainer &options = *m_container;
    // The folder texts are filled whether the defaults are in use or not; whether the rows can be
    // edited is settled at the end.
    for (const OptionsFolderRow &row : kUserFolderRows)
        (m_ui.get()->*row.edit)->setText((options.*row.get)());
    for (const OptionsFolderRow &row : kProgramFolderRows)
        (m_ui.get()->*row.edit)->setText((options.*row.get)());
    m_ui->useDefaultUserFoldersCB->setChecked(options.useDefaultUserFolders());
    m_ui->useDefaultProgramFoldersCB->setChecked(options.useDefaultProgramFolders());
    m_ui->autoFitIdeaMapToWindowCB->setChecked(options.autoFitIdeaMapToWindow());
    m_ui->autosaveCheckBox->setChecked(options.autoSaveFiles());
    m_ui->autosaveIntervalSecsSpinBox->setValue(options.autoSaveIntervalSecs());
    m_ui->autoSaveToFolderNameLE->setText(options.autoSaveFolderName());
    m_ui->animateActionButtonsCheckBox->setChecked(options.animateActionButtons());
    // This option and the language come from the application environment, not from the settings
    // container.
    OrvanBase::AppEnv *env = OrvanBase::AppEnv::instance();
    m_ui->usesTextLabelCB->setChecked(env->usesTextLabel());

    // Radio buttons of one parent exclude one another by default, and a checked one ignores being
    // unchecked directly, so the call that passes true decides.
    m_ui->autoSaveToTwiddleFileRB->setChecked(!options.autoSaveToFolder());
    m_ui->autoSaveToFolderRB->setChecked(options.autoSaveToFolder());
    // setChecked() sends no clicked signal, so the slots are called by hand to enable or disable
    // the fields that depend on these buttons.
    autosaveClicked();
    autoSaveToFolderRBClicked();

    // The numbers are those checkedIconSize() returns. 2 is the normal size and shares the default
    // branch with any unknown number, so a stored 7 shows as normal and would be written back as
    // 2.
    switch (options.iconSize()) {
    case 0:
        m_ui->tinyRadioButton->setChecked(true);
        break;
    case 1:
        m_ui->smallRadioButton->setChecked(true);
        break;
    case 3:
        m_ui->largeRadioButton->setChecked(true);
        break;
    case 4:
        m_ui->hugeRadioButton->setChecked(true);
        break;
    default:
        m_ui->normalRadioButton->setChecked(true);
        break;
    }

    // The stored code is compared with the item data, which fillLanguages() put in lower case; a
    // language without an entry leaves the selection as it is.
    const QString language = listedLanguageCode(env->languageCode());
    for (int i = 0; i < m_ui->languageComboBox->count(); ++i) {
        if (m_ui->languageComboBox->itemData(i).toString() == language)
            m_ui->languageComboBox->setCurrentIndex(i);
    }

    showFont(options.toolTipFont(), m_ui->toolTipFontFamilyCB, m_ui->toolTipFontSizeCB);
    showFont(options.textFieldFont(), m_ui->textFieldFontFamilyCB, m_ui->textFieldFontSizeCB);
    showFont(options.appFont(), m_ui->applicationFontFamilyCB, m_ui->applicationFontSizeCB);
    m_ui->useApplicationFontCB->setChecked(options.useAppFont());
    useAppFontClicked();

    m_ui->ribbonUIRB->setChecked(options.showRibbon());
    m_ui->menuAndToolBarUI->setChecked(!options.showRibbon());

    // Called directly rather than through the click slots, which would also show the warning when
    // the defaults are off.
    updateProgramFolderRows();
    updateUserFolderRows();
}

// Turns the buttons back into the number load() reads; 2 covers the normal button and also the
// case of none checked.
int OptionsDialog::checkedIconSize() const
{
    if (m_ui->tinyRadioButton->isChecked())
        return 0;
    if (m_ui->smallRadioButton->isChecked())
        return 1;
    if (m_ui->largeRadioButton->isChecked())
        return 3;
    if (m_ui->hugeRadioButton->isChecked())
        return 4;
    return 2;
}

void OptionsDialog::apply()
{
    if (!m_container)
        return;
    OptionsSettingsContainer &options = *m_container;
    OrvanBase::AppEnv *env = OrvanBase::AppEnv::instance();

    // The user folders ask for no restart, so they are stored without a comparison.
    for (const OptionsFolderRow &row : kUserFolderRows)
        (options.*row.set)((m_ui.get()->*row.edit)->text());
    options.setAutoFitIdeaMapToWindow(m_ui->autoFitIdeaMapToWindowCB->isChecked());
    options.setAutoSaveFiles(m_ui->autosaveCheckBox->isChecked());
    options.setAutoSaveIntervalSecs(m_ui->autosaveIntervalSecsSpinBox->value());
    options.setAutoSaveToFolder(m_ui->autoSaveToFolderRB->isChecked());
    options.setAutoSaveFolderName(m_ui->autoSaveToFolderNameLE->text());
    options.setAnimateActionButtons(m_ui->animateActionButtonsCheckBox->isChecked());
    env->setUsesTextLabel(m_ui->usesTextLabelCB->isChecked());

    const int iconSize = checkedIconSize();
    // Each comparison with a stored option has to come before its setter, or old and new would be
    // the same.
    const bool iconSizeChanged = iconSize != options.iconSize();
    options.setIconSize(iconSize);

    // The interface language counts as a change needing a restart; "en" and the "en_us" entry
    // shown for it are the same language.
    const QString language = m_ui->languageComboBox->currentData().toString();
    // An empty list gives an empty code, which is no choice. With "en" stored and "en_us"
    // selected, both sides read "en_us", so the stored "en" is left alone.
    const bool languageChanged = !language.isEmpty() && language != listedLanguageCode(env->languageCode());
    if (languageChanged)
        env->setLanguageCode(language);

    options.setToolTipFont(fontFromBoxes(options.toolTipFont(), m_ui->toolTipFontFamilyCB, m_ui->toolTipFontSizeCB));
    options.setTextFieldFont(fontFromBoxes(options.textFieldFont(), m_ui->textFieldFontFamilyCB, m_ui->textFieldFontSizeCB));

    // Only turning the application font on or off counts for the restart list; another family or
    // size is stored without an entry there.
    const bool appFontSwitched = m_ui->useApplicationFontCB->isChecked() != options.useAppFont();
    options.setUseAppFont(m_ui->useApplicationFontCB->isChecked());
    options.setAppFont(fontFromBoxes(options.appFont(), m_ui->applicationFontFamilyCB, m_ui->applicationFontSizeCB));

    // Switching between the default folders and one's own counts as a change even when no text
    // differs.
    bool programFoldersChanged = m_ui->useDefaultProgramFoldersCB->isChecked() != options.useDefaultProgramFolders();
    // The rows are compared before any of them is written, so no comparison can see a program
    // folder this apply has already changed.
    for (const OptionsFolderRow &row : kProgramFolderRows) {
        if (row.needsRestart && (m_ui.get()->*row.edit)->text() != (options.*row.get)())
            programFoldersChanged = true;
    }
    for (const OptionsFolderRow &row : kProgramFolderRows)
        (options.*row.set)((m_ui.get()->*row.edit)->text());
    options.setUseDefaultProgramFolders(m_ui->useDefaultProgramFoldersCB->isChecked());
    options.setUseDefaultUserFolders(m_ui->useDefaultUserFoldersCB->isChecked());

    options.setShowRibbon(m_ui->ribbonUIRB->isChecked());

    // Each apply replaces the list, so an undone change asks for no restart. The restart
    // message names what waits for it: the other options are in use at once.
    QStringList waiting;
    if (iconSizeChanged)
        waiting << tr("the icon size");
    if (languageChanged)
        waiting << tr("the interface language");
    if (appFontSwitched)
        waiting << tr("the application font");
    if (programFoldersChanged)
        waiting << tr("the program folders");
    setRequiresCloseDown(waiting);
}

// Changes the container only; the controls show the defaults after the next load().
void OptionsDialog::restoreDefaults()
{
    if (m_container)
        m_container->resetToDefaults();
}

QWidget *OptionsDialog::widget()
{
    return this;
}

// The name goes through tr(), so a translation can point to a page of its own.
QString OptionsDialog::helpPage()
{
    return tr("general_options.html", "web page explaining the general options");
}

int OptionsDialog::settingsFlags()
{
    return 0;
}

bool OptionsDialog::canShow()
{
    // window() is the dialog the page sits in, or the page itself when it has no parent.
    QWidget *dialog = window();
    // Before the dialog is on the screen the prompt centres on the screen instead.
    return OrvanUtil::OptionsPageLock::canShowGeneralPage(*OrvanBase::AppEnv::instance(), accessUnlocked(),
                                                          dialog && dialog->isVisible() ? dialog : nullptr);
}

// The browser starts at the folder now in the edit. Its answer is empty on cancel, and the text
// then stays; a chosen folder is written with the platform's separators, so "C:/Data" becomes
// "C:\Data" on Windows. Only the edit changes here: apply() stores it.
void OptionsDialog::browseFolder(QLineEdit *edit, const QString &title)
{
    const QString folder = UIUtil::FileDialog::getExistingDirectory(false, this, title, edit->text());
    if (!folder.isEmpty())
        edit->setText(QDir::toNativeSeparators(folder));
}

// The same member pointer finds the table row for the title and binds to this page's edit; the
// browse slots below that call this differ only in the pointer they pass. For an edit without a
// row nothing opens.
void OptionsDialog::browseRow(QLineEdit *Ui::OptionsDialogBase::*edit)
{
    if (const OptionsFolderRow *row = optionsFolderRow(edit))
        browseFolder(m_ui.get()->*edit, translatedOptionsText(row->title));
}

void OptionsDialog::browseUserDocumentsFolder()
{
    browseRow(&Ui::OptionsDialogBase::userDocumentsFolderLE);
}

void OptionsDialog::browseTemporaryFilesFolder()
{
    browseRow(&Ui::OptionsDialogBase::temporaryFilesFolderLE);
}

void OptionsDialog::browseUserTemplatesFolder()
{
    browseRow(&Ui::OptionsDialogBase::userTemplatesFolderLE);
}

void OptionsDialog::browseUserStylesFolder()
{
    browseRow(&Ui::OptionsDialogBase::userStylesFolderLE);
}

void OptionsDialog::browseUserDictionariesFolder()
{
    browseRow(&Ui::OptionsDialogBase::userDictionariesFolderLE);
}

void OptionsDialog::browseUserPhrasebanksFolder()
{
    browseRow(&Ui::OptionsDialogBase::userPhraseBankFolderLE);
}

void OptionsDialog::browseMainProgramFolder()
{
    browseRow(&Ui::OptionsDialogBase::mainProgramFolderLE);
}

void OptionsDialog::browseProgramDataFolder()
{
    browseRow(&Ui::OptionsDialogBase::programDataFolderLE);
}

void OptionsDialog::browseDocumentationFolder()
{
    browseRow(&Ui::OptionsDialogBase::documentationFolderLE);
}

void OptionsDialog::browseTipsFolder()
{
    browseRow(&Ui::OptionsDialogBase::tipsFolderLE);
}

void OptionsDialog::browseAnimationsFolder()
{
    browseRow(&Ui::OptionsDialogBase::animationsFolderLE);
}

void OptionsDialog::browseShapesFolder()
{
    browseRow(&Ui::OptionsDialogBase::shapesFolderLE);
}

void OptionsDialog::browseFontsFolder()
{
    browseRow(&Ui::OptionsDialogBase::fontsFolderLE);
}

void OptionsDialog::browseDictionariesFolder()
{
    browseRow(&Ui::OptionsDialogBase::dictionariesFolderLE);
}

void OptionsDialog::browseExamplesFolder()
{
    browseRow(&Ui::OptionsDialogBase::examplesFolderLE);
}

void OptionsDialog::browseProgramTemplatesFolder()
{
    browseRow(&Ui::OptionsDialogBase::programTemplatesFolderLE);
}

void OptionsDialog::browseProgramStylesFolder()
{
    browseRow(&Ui::OptionsDialogBase::programStylesFolderLE);
}

void OptionsDialog::browseBackgroundImageFolder()
{
    browseRow(&Ui::OptionsDialogBase::backgroundImageFolderLE);
}

void OptionsDialog::browseSubjectDictionariesFolder()
{
    browseRow(&Ui::OptionsDialogBase::subjectDictionariesFolderLE);
}

void OptionsDialog::browsePhrasebanksFolder()
{
    browseRow(&Ui::OptionsDialogBase::phraseBankFolderLE);
}

// The autosave folder is in no table, so this passes its edit and an already translated title
// directly.
void OptionsDialog::browseAutoSaveToFolderName()
{
    // A cancelled browser keeps the folder name, as every other row does.
    browseFolder(m_ui->autoSaveToFolderNameLE, tr("Choose the autosave folder."));
}

// Both the click and load() end here, so the state is read from the box rather than taken from the
// signal.
void OptionsDialog::autosaveClicked()
{
    const bool on = m_ui->autosaveCheckBox->isChecked();
    m_ui->autosaveIntervalTextLabel->setEnabled(on);
    m_ui->autosaveIntervalSecsSpinBox->setEnabled(on);
}

void OptionsDialog::autoSaveToFolderRBClicked()
{
    const bool on = m_ui->autoSaveToFolderRB->isChecked();
    m_ui->autoSaveToFolderTL->setEnabled(on);
    m_ui->autoSaveToFolderNameLE->setEnabled(on);
    m_ui->browseAutoSaveToFolderNamePB->setEnabled(on);
}

// Disabling keeps the entries; apply() still stores the family and size while the application font
// is off.
void OptionsDialog::useAppFontClicked()
{
    const bool on = m_ui->useApplicationFontCB->isChecked();
    m_ui->applicationFontFamilyCB->setEnabled(on);
    m_ui->applicationFontSizeCB->setEnabled(on);
}

// Read-only rather than disabled, so the paths can still be selected and copied. The button has to
// go off as well, since browsing sets the text even in a read-only edit.
void OptionsDialog::updateUserFolderRows()
{
    const bool useDefaults = m_ui->useDefaultUserFoldersCB->isChecked();
    for (const OptionsFolderRow &row : kUserFolderRows) {
        (m_ui.get()->*row.edit)->setReadOnly(useDefaults);
        (m_ui.get()->*row.button)->setEnabled(!useDefaults);
    }
}

// apply() stores these texts in either state: read-only limits the user's typing, not the walk
// over the table.
void OptionsDialog::updateProgramFolderRows()
{
    const bool useDefaults = m_ui->useDefaultProgramFoldersCB->isChecked();
    for (const OptionsFolderRow &row : kProgramFolderRows) {
        (m_ui.get()->*row.edit)->setReadOnly(useDefaults);
        (m_ui.get()->*row.button)->setEnabled(!useDefaults);
    }
}

// The warning appears when the user turns the defaults off, not when turning them on. It asks
// nothing and undoes nothing: the rows follow the box afterwards in both cases.
void OptionsDialog::useDefaultUserFoldersClicked()
{
    if (!m_ui->useDefaultUserFoldersCB->isChecked())
        UIUtil::MsgBox::showWarning(this, tr("Warning"), tr("These settings should normally not be changed."));
    updateUserFolderRows();
}

void OptionsDialog::useDefaultProgramFoldersClicked()
{
    if (!m_ui->useDefaultProgramFoldersCB->isChecked())
        UIUtil::MsgBox::showWarning(this, tr("Warning"), tr("These settings should normally not be changed."));
    updateProgramFolderRows();
}

} // namespace OptionsUI
} // namespace Orvan
