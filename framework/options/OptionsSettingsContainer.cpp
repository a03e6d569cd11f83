/*
 * Registers the program options with their defaults and gives the rest of the program typed access
 * to them. Fixed defaults come from a table, while those that depend on the machine, the enabled
 * features or the language are computed in two phases, the second needing the GUI environment.
 * Getters convert the store's value on each call, and the write helpers store a value only if it
 * differs from what the getter reads. Some getters also ask the feature manager, and most folder
 * getters return a built-in location unless the matching "use default folders" option is off. A
 * few setters apply fonts to the running application too.
 */
#include "framework/options/OptionsSettingsContainer.h"

#include "core/FileUtils.h"
#include "core/InstallationInfo.h"
#include "core/SpecialFolders.h"
#include "core/VariableContainer.h"
#include "core/VariableDefCatalogue.h"
#include "core/VariableDefs.h"
#include "core/VersionId.h"
#include "framework/app/AppEnv.h"
#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"
#include "framework/app/GUIAppEnv.h"
#include "framework/app/OrvanInstallationInfo.h"
#include "framework/dialogs/PasswordHash.h"
#include "framework/app/UserOrvanFolders.h"
#include "framework/options/OptionsSignaller.h"
#include "richtext/UIHelpers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QStyle>
#include <QToolTip>

namespace Orvan {
namespace OptionsUI {

using Orvan::FeatureMan::FeatureManager;
using Orvan::UIUtil::SettingDefault;
using Orvan::Util::VariableDef;
namespace P = Orvan::Util::VariableDefs::ProgramOptions;
namespace D = Orvan::Util::VariableDefs::DocumentOptions;
namespace R = Orvan::Util::VariableDefs::RibbonOptions;

namespace {

// Every program option with a fixed default text; computed defaults are added by
// initVariables, and options without a default are left out.
const SettingDefault defaultTable[] = {
    {&D::iconpreviewfilesizelimit, "64"},
    {&P::lastvisiteddocumentfolder, ""},
    {&P::startmaximised, "false"},
    {&P::mainwindowsize, "0,0"},
    {&P::mainwindowpos, "0,0"},
    {&P::desktopgeometry, ""},
    {&P::loadstartupfile, "true"},
    {&P::seenstartuppageforversion, ""},
    {&P::showtipsatstartup, "true"},
    {&P::lasttipviewed, ""},
    {&P::showstatusbar, "true"},
    {&P::dockwindowsmovable, "false"},
    // Icons alone: with a label under every icon the tool bars of a window at its first size
    // took five rows, 300 of its 730 pixels. The tool-bar menu's Show Button Labels adds them.
    {&P::usestextlabel, "false"},
    {&P::iconsize, "small"},
    {&P::animateactionbuttons, "true"},
    {&P::autofitideamaptowindow, "true"},
    {&P::autosavefiles, "true"},
    {&P::autosaveintervalsecs, "30"},
    {&P::autosavetofolder, "false"},
    {&P::autosavefoldername, ""},
    {&P::tooltipfont, "Arial,10"},
    {&P::textfieldfont, "Arial,10"},
    {&P::appfont, "Arial,10"},
    {&P::useappfont, "false"},
    {&R::showribbon, "true"},
    {&P::usedefaultprogramfolders, "true"},
    {&P::usedefaultuserfolders, "true"},
    {&P::mainprogramfolder, ""},
    {&P::programdatafolder, ""},
    {&P::documentationfolder, ""},
    {&P::tipsfolder, ""},
    {&P::animationsfolder, ""},
    {&P::shapesfolder, ""},
    {&P::fontsfolder, ""},
    {&P::dictionariesfolder, ""},
    {&P::subjectdictionariesfolder, ""},
    {&P::userstylesfolder, ""},
    {&P::userprofilesfolder, ""},
    {&P::password, ""},
    {&P::protecttoolsoptions, "false"},
    {&P::protecttoolsoptionsgeneral, "false"},
    {&P::protecttoolsoptionsaccesscontrol, "false"},
    {&P::protecttoolsoptionsuserprofiles, "false"},
    {&P::protectfileproperties, "false"},
    {&P::protecteditdocumentsettings, "false"},
    {&P::restrictfiledialog, "false"},
    {&P::restrictclipartviewer, "false"},
    {&P::enableautorotate, "true"},
    {&P::enableautoarrange, "true"},
    {&P::enabletexttospeech, "true"},
    {&P::enablepresenter, "true"},
    {&P::enableorvansflying, "true"},
    {&P::enablecreatelinkedideas, "true"},
    {&P::enablespellchecker, "true"},
    {&P::enablescribble, "true"},
    {&P::enablehelp, "true"},
    {&P::enableremotecontrol, "true"},
    {&P::enableclipartviewer, "true"},
    {&P::enablephrasebankviewer, "true"},
    {&P::enablebatchconverter, "true"},
    {&P::enableuserprofiles, "true"},
    {&P::enablequizdrill, "true"},
    {&P::enablezoteroviewer, "true"},
    {&P::enablethreedeeview, "true"},
    {&P::enablefullscreen, "true"},
    {&P::enableaddhyperlinks, "true"},
    {&P::enabledropimages, "true"},
    {&P::enabledropdocuments, "true"},
    {&P::enableideaandlinkstyle, "true"},
    {&P::enablelaunchhyperlinks, "true"},
    {&P::enableembeddocuments, "true"},
    {&P::enablelockideas, "true"},
    {&P::enablehidesubtree, "true"},
    {&P::enablehideideaintextview, "true"},
    {&P::enablehidetitleintextview, "true"},
    {&P::enablesaveastemplate, "true"},
    {&P::enableopenrtfdocument, "true"},
    {&P::enableopenmsdocdocument, "true"},
    {&P::enableopenhtmldocument, "true"},
    {&P::enableopenbookmarkdocument, "true"},
    {&P::enableopencsvdocument, "true"},
    {&P::enablewebupload, "true"},
    {&P::enableopeninspirationdocument, "true"},
    {&P::enableopenmindgeniusdocument, "true"},
    {&P::enableopenmindviewdocument, "true"},
    {&P::enableopenmindmanagerdocument, "true"},
    {&P::enableopentaboutlinedocument, "true"},
    {&P::enablestickyideas, "true"},
    {&P::enableunlocktoolbars, "true"},
    {&P::enablehidetoolbars, "true"},
    {&P::enablemovetoolbars, "true"},
    {nullptr, nullptr},
};

// Features are decided apart from the stored options. A getter that joins the two with this test
// reports off while the feature is off, whatever the user has stored.
bool featureOn(int id)
{
    return FeatureManager::isEnabled(id);
}

// Folder options may have been stored with either kind of separator, so the getters pass them
// through here before handing them out.
QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString installFolder()
{
    return Orvan::Util::InstallationInfo::programInstallFolder();
}

} // namespace

// Fills the catalogue in two steps: first the options listed here in a fixed order, then the
// feature switches taken from the default table. A new option whose name does not begin with
// "enable" must be added to the list by hand, even if it has a row in the table.
void registerVariables()
{
    using Orvan::Util::VariableDefCatalogue;
    // The list also holds options the table lacks, such as the interface language and the phrase
    // bank folder, so the catalogue knows options that have no fixed default.
    const VariableDef *const ordered[] = {
        &D::iconpreviewfilesizelimit, &P::lastvisiteddocumentfolder, &P::startmaximised,
        &P::mainwindowsize, &P::mainwindowpos, &P::desktopgeometry, &P::loadstartupfile,
        &P::seenstartuppageforversion, &P::showtipsatstartup, &P::lasttipviewed, &P::showstatusbar,
        &P::dockwindowsmovable, &P::usestextlabel, &P::iconsize, &P::animateactionbuttons,
        &P::autofitideamaptowindow, &P::autosavefiles, &P::autosaveintervalsecs, &P::autosavetofolder,
        &P::autosavefoldername, &P::tooltipfont, &P::textfieldfont, &P::guistyle, &R::showribbon,
        &P::languagecode, &P::appfont, &P::useappfont, &P::usedefaultuserfolders, &P::examplesfolder,
        &P::programtemplatesfolder, &P::programstylesfolder, &P::phrasebankfolder,
        &P::userdocumentsfolder, &P::userexamplesfolder, &P::usertemplatesfolder,
        &P::userdictionariesfolder, &P::userphrasebankfolder, &P::userstylesfolder,
        &P::userprofilesfolder, &P::backgroundimagesfolder, &P::tempfilesfolder,
        &P::usedefaultprogramfolders, &P::mainprogramfolder, &P::programdatafolder,
        &P::documentationfolder, &P::tipsfolder, &P::animationsfolder, &P::shapesfolder,
        &P::fontsfolder, &P::dictionariesfolder, &P::subjectdictionariesfolder, &P::password,
        &P::protecttoolsoptions, &P::protecttoolsoptionsgeneral, &P::protecttoolsoptionsaccesscontrol,
        &P::protecttoolsoptionsuserprofiles, &P::protectfileproperties,
        &P::protecteditdocumentsettings, &P::restrictfiledialog, &P::restrictclipartviewer,
    };
    for (const VariableDef *def : ordered)
        VariableDefCatalogue::add(*def);
    // The feature switches follow in the order of the default table.
    for (const SettingDefault *row = defaultTable; row->definition; ++row) {
        // Selects by the option's name, so a new switch such as "enablehelp" needs just its table
        // row. An option listed above must not begin with "enable", or it would be added twice.
        if (row->definition->name().startsWith(QLatin1String("enable")))
            VariableDefCatalogue::add(*row->definition);
    }
}

OptionsSettingsContainer::OptionsSettingsContainer(Orvan::Util::VariableContainer *store,
                                                   Orvan::UIUtil::VariableTable *table)
    : SettingsContainer(store, table)
{
    // Runs phase 0 alone. Phase 1 asks the GUI environment for its language and is left to a later
    // call.
    initVariables(0);
}

OptionsSettingsContainer::~OptionsSettingsContainer() = default;

// Phase 0 registers what can be known at construction; phase 1 registers the folders that depend
// on the interface language and so needs a GUIAppEnv instance that already knows it. Any other
// phase number does nothing.
void OptionsSettingsContainer::initVariables(int phase)
{
    if (phase == 0) {
        addVariables(defaultTable);
        // These locations differ by machine and user, so they are worked out here instead of
        // standing in the constant table. The defaults keep the paths found at this moment.
        const QString documents = Orvan::Util::documentsFolderPath();
        const QString temp = Orvan::Util::tempFolderPath(false);
        const QString installed = installFolder();
        const QString sep = QDir::separator();
        addVariable(P::userdocumentsfolder, native(documents));
        addVariable(P::backgroundimagesfolder,
                    native(installed + sep + QLatin1String("Resources") + sep + QLatin1String("Backgrounds") + sep));
        addVariable(P::tempfilesfolder, native(temp));
        addVariable(P::usertemplatesfolder, OrvanUtil::userTemplatesFolder(false, false));
        addVariable(P::userdictionariesfolder, OrvanUtil::userDictionariesFolder(false));
        addVariable(P::userphrasebankfolder, OrvanUtil::userPhraseBanksFolder(false, false));
        addVariable(P::userexamplesfolder, OrvanUtil::userExamplesFolder(false, false));
        // The first enabled style wins, so with both features on the default is "CalmBlue". With
        // neither on no default is registered, and guiStyle falls back to the style the
        // application is running with.
        if (featureOn(FeatureMan::CalmBlueStyle))
            addVariable(P::guistyle, QStringLiteral("CalmBlue"));
        else if (featureOn(FeatureMan::WindowsVistaStyle))
            addVariable(P::guistyle, QStringLiteral("WindowsVista"));
    } else if (phase == 1) {
        // One language code serves all three folders, so their defaults agree even though each has
        // its own root in the installation.
        const QString language = UIUtil::GUIAppEnv::instance()->languageCode();
        addVariable(P::examplesfolder,
                    Orvan::Util::languageSubfolder(OrvanUtil::OrvanInstallationInfo::examplesFolder(), language));
        addVariable(P::programtemplatesfolder,
                    Orvan::Util::languageSubfolder(OrvanUtil::OrvanInstallationInfo::templatesFolder(), language));
        addVariable(P::programstylesfolder,
                    Orvan::Util::languageSubfolder(OrvanUtil::OrvanInstallationInfo::stylesFolder(), language));
    }
}

// Removes the listed values so that their defaults apply again. The list is a selection: window
// geometry, folder choices other than the auto-save folder, the password and the protection flags
// keep what the user stored. The store must exist.
void OptionsSettingsContainer::resetToDefaults()
{
    const VariableDef *const resettable[] = {
        &P::showtipsatstartup, &P::lasttipviewed, &P::guistyle, &P::tooltipfont, &P::textfieldfont,
        &P::autofitideamaptowindow, &P::autosavefiles, &P::autosaveintervalsecs, &P::autosavetofolder,
        &P::autosavefoldername, &P::iconsize, &P::animateactionbuttons, &P::enablezoteroviewer,
    };
    for (const VariableDef *def : resettable)
        store()->removeVariable(*def);
}

// Creates the signaller on first use as a child of the store object, which then owns it. Returns
// null if the store is not a QObject, so callers have to check. The QPointer notices a deleted
// signaller, and the next call makes a new one.
OptionsSignaller *OptionsSettingsContainer::signaller()
{
    if (!m_signaller) {
        auto *object = dynamic_cast<QObject *>(store());
        if (!object)
            return nullptr;
        m_signaller = new OptionsSignaller(store(), object, "optionssignaller");
    }
    return m_signaller.data();
}

// The typed getters below all end up here. The store is used without a test, so this container
// needs one before an option is read or written.
QVariant OptionsSettingsContainer::read(const VariableDef &def)
{
    return store()->value(def);
}

// For stored text, an empty string, "0" and "false" count as false and other text as true. An
// option that has neither a value nor a default therefore reads as off.
bool OptionsSettingsContainer::readBool(const VariableDef &def)
{
    return read(def).toBool();
}

// Text that is not a number reads as 0, the same as a stored 0.
int OptionsSettingsContainer::readInt(const VariableDef &def)
{
    return read(def).toInt();
}

QString OptionsSettingsContainer::readString(const VariableDef &def)
{
    return read(def).toString();
}

// Accepts both forms a font may have in the store: a QFont value, or text such as the default
// "Arial,10", which means the family Arial at 10 points.
QFont OptionsSettingsContainer::readFont(const VariableDef &def)
{
    const QVariant value = read(def);
    if (value.userType() == QMetaType::QFont)
        return value.value<QFont>();
    // Starts as the application's default font. If the text cannot be parsed, fromString leaves it
    // unchanged, so the caller still receives a usable font.
    QFont font;
    font.fromString(value.toString());
    return font;
}

// Compares with the value in effect, defaults included. While nothing is stored for the status bar
// its default is "true", so setting it to true writes nothing and no change is announced.
void OptionsSettingsContainer::writeBool(const VariableDef &def, bool value)
{
    if (readBool(def) != value)
        store()->setVariable(def, value);
}

// With the auto-save interval at its default "30", setting 30 writes nothing and setting 60 stores
// 60. Unreadable text counts as 0, so writing 0 over it is skipped.
void OptionsSettingsContainer::writeInt(const VariableDef &def, int value)
{
    if (readInt(def) != value)
        store()->setVariable(def, value);
}

// Qt treats a null and an empty string as equal, so clearing an option that already reads as empty
// does not touch the store.
void OptionsSettingsContainer::writeString(const VariableDef &def, const QString &value)
{
    if (readString(def) != value)
        store()->setVariable(def, value);
}

// Returns true if the store was changed. The font is kept as the text of QFont::toString, which
// readFont parses back, so the stored option stays plain text.
bool OptionsSettingsContainer::writeFont(const VariableDef &def, const QFont &value)
{
    if (!(readFont(def) != value))
        return false;
    store()->setVariable(def, value.toString());
    return true;
}

QString OptionsSettingsContainer::lastVisitedDocumentFolder() { return readString(P::lastvisiteddocumentfolder); }
void OptionsSettingsContainer::setLastVisitedDocumentFolder(const QString &folder) { writeString(P::lastvisiteddocumentfolder, folder); }
bool OptionsSettingsContainer::startMaximised() { return readBool(P::startmaximised); }
void OptionsSettingsContainer::setStartMaximised(bool on) { writeBool(P::startmaximised, on); }
QSize OptionsSettingsContainer::mainWindowSize() { return read(P::mainwindowsize).toSize(); }

// Sizes have no write helper, so the rule of storing just a differing value is spelled out here.
// setMainWindowPos does the same for the position.
void OptionsSettingsContainer::setMainWindowSize(const QSize &size)
{
    if (mainWindowSize() != size)
        store()->setVariable(P::mainwindowsize, size);
}

QPoint OptionsSettingsContainer::mainWindowPos() { return read(P::mainwindowpos).toPoint(); }

void OptionsSettingsContainer::setMainWindowPos(const QPoint &pos)
{
    if (mainWindowPos() != pos)
        store()->setVariable(P::mainwindowpos, pos);
}

QString OptionsSettingsContainer::desktopGeometry() { return readString(P::desktopgeometry); }
void OptionsSettingsContainer::setDesktopGeometry(const QString &geometry) { writeString(P::desktopgeometry, geometry); }
bool OptionsSettingsContainer::loadStartupFile() { return readBool(P::loadstartupfile); }
void OptionsSettingsContainer::setLoadStartupFile(bool on) { writeBool(P::loadstartupfile, on); }

bool OptionsSettingsContainer::loadStartupPage()
{
    const Orvan::Util::VersionId seen(readString(P::seenstartuppageforversion));
    const Orvan::Util::VersionId running(QCoreApplication::applicationVersion());
    return seen.major() != running.major() || seen.minor() != running.minor();
}

// There is no on/off option behind this: the choice is expressed through the version noted as
// seen. Off stores the running version, which makes loadStartupPage compare equal until the major
// or minor number changes.
void OptionsSettingsContainer::setLoadStartupPage(bool on)
{
    if (on == loadStartupPage())
        return;
    // A version no program has makes the page due again.
    store()->setVariable(P::seenstartuppageforversion,
                         on ? QStringLiteral("0.0.0000") : QCoreApplication::applicationVersion());
}

bool OptionsSettingsContainer::showTipsAtStartup() { return readBool(P::showtipsatstartup); }
void OptionsSettingsContainer::setShowTipsAtStartup(bool on) { writeBool(P::showtipsatstartup, on); }
QString OptionsSettingsContainer::lastTipViewed() { return readString(P::lasttipviewed); }
void OptionsSettingsContainer::setLastTipViewed(const QString &tip) { writeString(P::lasttipviewed, tip); }
bool OptionsSettingsContainer::showStatusBar() { return readBool(P::showstatusbar); }
void OptionsSettingsContainer::setShowStatusBar(bool on) { writeBool(P::showstatusbar, on); }

// Reports the effective state: the feature must be on as well as the option. The setter compares
// with and writes the stored option alone, so a user's choice is kept while the feature is off and
// counts again once it is on.
bool OptionsSettingsContainer::dockWindowsMovable()
{
    return featureOn(FeatureMan::EnableLockToolBars) && readBool(P::dockwindowsmovable);
}

void OptionsSettingsContainer::setDockWindowsMovable(bool on) { writeBool(P::dockwindowsmovable, on); }

// The same pairing of feature and option as in dockWindowsMovable, so true here means that labels
// are both available and wanted.
bool OptionsSettingsContainer::usesTextLabel()
{
    return featureOn(FeatureMan::EnableToolBarTitles) && readBool(P::usestextlabel);
}

void OptionsSettingsContainer::setUsesTextLabel(bool on) { writeBool(P::usestextlabel, on); }

// The store keeps a size name such as "small"; the helper turns it into the number callers work
// with, so the stored text does not depend on the numbering.
int OptionsSettingsContainer::iconSize()
{
    return UIUtil::buttonSizeFromName(readString(P::iconsize));
}

// Compares the numbers, then stores the name. A name that already maps to the requested size is
// left as it is.
void OptionsSettingsContainer::setIconSize(int size)
{
    if (size != iconSize())
        store()->setVariable(P::iconsize, UIUtil::buttonSizeName(size));
}

bool OptionsSettingsContainer::animateActionButtons()
{
    return featureOn(FeatureMan::AnimateActionButtons) && readBool(P::animateactionbuttons);
}

void OptionsSettingsContainer::setAnimateActionButtons(bool on) { writeBool(P::animateactionbuttons, on); }
bool OptionsSettingsContainer::autoFitIdeaMapToWindow() { return readBool(P::autofitideamaptowindow); }
void OptionsSettingsContainer::setAutoFitIdeaMapToWindow(bool on) { writeBool(P::autofitideamaptowindow, on); }

// Auto-saving needs the program to be able to save at all, so a build or licence state without the
// SaveFile feature reads as off even though the option's default is "true".
bool OptionsSettingsContainer::autoSaveFiles()
{
    return featureOn(FeatureMan::SaveFile) && readBool(P::autosavefiles);
}

void OptionsSettingsContainer::setAutoSaveFiles(bool on) { writeBool(P::autosavefiles, on); }
int OptionsSettingsContainer::autoSaveIntervalSecs() { return readInt(P::autosaveintervalsecs); }
void OptionsSettingsContainer::setAutoSaveIntervalSecs(int secs) { writeInt(P::autosaveintervalsecs, secs); }

// Depends on the SaveFile feature like autoSaveFiles, but not on autoSaveFiles itself: this can be
// true while auto-saving is off, so callers must ask both.
bool OptionsSettingsContainer::autoSaveToFolder()
{
    return featureOn(FeatureMan::SaveFile) && readBool(P::autosavetofolder);
}

void OptionsSettingsContainer::setAutoSaveToFolder(bool on) { writeBool(P::autosavetofolder, on); }
QString OptionsSettingsContainer::autoSaveFolderName() { return readString(P::autosavefoldername); }
void OptionsSettingsContainer::setAutoSaveFolderName(const QString &folder) { writeString(P::autosavefoldername, folder); }
QFont OptionsSettingsContainer::toolTipFont() { return readFont(P::tooltipfont); }

// The tool-tip font is applied even if the stored one did not change. Passing the stored font back
// in therefore brings the running tool tips in line with the option without a write.
void OptionsSettingsContainer::setToolTipFont(const QFont &font)
{
    writeFont(P::tooltipfont, font);
    QToolTip::setFont(font);
}

// This font is stored and read but not applied here; text fields get it from whoever asks for it.
QFont OptionsSettingsContainer::textFieldFont() { return readFont(P::textfieldfont); }
void OptionsSettingsContainer::setTextFieldFont(const QFont &font) { writeFont(P::textfieldfont, font); }
QFont OptionsSettingsContainer::appFont() { return readFont(P::appfont); }

// The font is stored in either case but applied to the application only while useAppFont is on.
// One chosen while it is off waits in the store until setUseAppFont(true) applies it.
void OptionsSettingsContainer::setAppFont(const QFont &font)
{
    writeFont(P::appfont, font);
    if (useAppFont())
        QApplication::setFont(font);
}

bool OptionsSettingsContainer::useAppFont() { return readBool(P::useappfont); }

// The early return means that switching on twice does not set the application font again.
// Switching on applies the font stored by setAppFont; switching off just records the choice.
void OptionsSettingsContainer::setUseAppFont(bool on)
{
    if (readBool(P::useappfont) == on)
        return;
    store()->setVariable(P::useappfont, on);
    if (on)
        QApplication::setFont(appFont());
}

// Looks for a name in three steps: the stored or default option, then the style the widget
// application runs with, then an empty string. The cast also yields null when there is no
// application object, so that case ends in the empty string too.
QString OptionsSettingsContainer::guiStyle()
{
    const QString stored = readString(P::guistyle);
    if (!stored.isEmpty())
        return stored;
    // Only a widget application has a style to name.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        return QApplication::style()->objectName();
    return QString();
}

void OptionsSettingsContainer::setGuiStyle(const QString &style) { writeString(P::guistyle, style); }
// Needs the Ribbon feature as well as the option, whose default is "true". The setter records the
// choice without asking for the feature.
bool OptionsSettingsContainer::showRibbon() { return featureOn(FeatureMan::Ribbon) && readBool(R::showribbon); }
void OptionsSettingsContainer::setShowRibbon(bool on) { writeBool(R::showribbon, on); }

// Switches the program folder getters below between built-in locations and stored ones. It does
// not clear stored folders, so they come back into use when it is turned off again.
bool OptionsSettingsContainer::useDefaultProgramFolders() { return readBool(P::usedefaultprogramfolders); }
void OptionsSettingsContainer::setUseDefaultProgramFolders(bool on) { writeBool(P::usedefaultprogramfolders, on); }
bool OptionsSettingsContainer::useDefaultUserFolders() { return readBool(P::usedefaultuserfolders); }
void OptionsSettingsContainer::setUseDefaultUserFolders(bool on) { writeBool(P::usedefaultuserfolders, on); }

// The pattern of most folder getters: the built-in place while the switch is on, otherwise the
// stored text with native separators. The setter writes even while the switch is on, but the new
// folder has no effect until it is turned off. With it off and nothing chosen the result is empty,
// since the table's default is "".
QString OptionsSettingsContainer::mainProgramFolder()
{
    return useDefaultProgramFolders() ? installFolder() : native(readString(P::mainprogramfolder));
}

void OptionsSettingsContainer::setMainProgramFolder(const QString &folder) { writeString(P::mainprogramfolder, folder); }

QString OptionsSettingsContainer::programDataFolder()
{
    return useDefaultProgramFolders() ? installFolder() : native(readString(P::programdatafolder));
}

void OptionsSettingsContainer::setProgramDataFolder(const QString &folder) { writeString(P::programdatafolder, folder); }

// The built-in place comes from the application environment, not from the table, whose empty
// default shows up just when the switch is off and no folder was chosen.
QString OptionsSettingsContainer::documentationFolder()
{
    return useDefaultProgramFolders() ? OrvanBase::AppEnv::instance()->manualFolder()
                                      : native(readString(P::documentationfolder));
}

void OptionsSettingsContainer::setDocumentationFolder(const QString &folder) { writeString(P::documentationfolder, folder); }

QString OptionsSettingsContainer::tipsFolder()
{
    return useDefaultProgramFolders() ? OrvanBase::AppEnv::instance()->tipsFolder()
                                      : native(readString(P::tipsfolder));
}

void OptionsSettingsContainer::setTipsFolder(const QString &folder) { writeString(P::tipsfolder, folder); }

// The built-in place is the environment's demos folder; the option's name and the folder's name
// differ.
QString OptionsSettingsContainer::animationsFolder()
{
    return useDefaultProgramFolders() ? OrvanBase::AppEnv::instance()->demosFolder()
                                      : native(readString(P::animationsfolder));
}

void OptionsSettingsContainer::setAnimationsFolder(const QString &folder) { writeString(P::animationsfolder, folder); }

QString OptionsSettingsContainer::shapesFolder()
{
    return useDefaultProgramFolders() ? OrvanUtil::OrvanInstallationInfo::shapesFolder()
                                      : native(readString(P::shapesfolder));
}

void OptionsSettingsContainer::setShapesFolder(const QString &folder) { writeString(P::shapesfolder, folder); }

QString OptionsSettingsContainer::fontsFolder()
{
    return useDefaultProgramFolders() ? OrvanUtil::OrvanInstallationInfo::fontsFolder()
                                      : native(readString(P::fontsfolder));
}

void OptionsSettingsContainer::setFontsFolder(const QString &folder) { writeString(P::fontsfolder, folder); }

QString OptionsSettingsContainer::dictionariesFolder()
{
    return useDefaultProgramFolders() ? OrvanUtil::OrvanInstallationInfo::dictionariesFolder()
                                      : native(readString(P::dictionariesfolder));
}

void OptionsSettingsContainer::setDictionariesFolder(const QString &folder) { writeString(P::dictionariesfolder, folder); }

QString OptionsSettingsContainer::subjectDictionariesFolder()
{
    return useDefaultProgramFolders() ? OrvanBase::AppEnv::instance()->subjectDictionariesFolder()
                                      : native(readString(P::subjectdictionariesfolder));
}

void OptionsSettingsContainer::setSubjectDictionariesFolder(const QString &folder) { writeString(P::subjectdictionariesfolder, folder); }

// With the built-in folders on, the language is asked on each call, so a changed interface
// language is followed at once. With them off the option is read, whose default was formed from
// the language in effect during phase 1 of initVariables.
QString OptionsSettingsContainer::examplesFolder()
{
    if (!useDefaultProgramFolders())
        return native(readString(P::examplesfolder));
    return Orvan::Util::languageSubfolder(OrvanUtil::OrvanInstallationInfo::examplesFolder(),
                                          UIUtil::GUIAppEnv::instance()->languageCode());
}

void OptionsSettingsContainer::setExamplesFolder(const QString &folder) { writeString(P::examplesfolder, folder); }

// The built-in answer is the templates root itself. Unlike examplesFolder it adds no language
// subfolder, and programStylesFolder behaves the same way.
QString OptionsSettingsContainer::programTemplatesFolder()
{
    return useDefaultProgramFolders() ? OrvanUtil::OrvanInstallationInfo::templatesFolder()
                                      : native(readString(P::programtemplatesfolder));
}

void OptionsSettingsContainer::setProgramTemplatesFolder(const QString &folder) { writeString(P::programtemplatesfolder, folder); }

QString OptionsSettingsContainer::programStylesFolder()
{
    return useDefaultProgramFolders() ? OrvanUtil::OrvanInstallationInfo::stylesFolder()
                                      : native(readString(P::programstylesfolder));
}

void OptionsSettingsContainer::setProgramStylesFolder(const QString &folder) { writeString(P::programstylesfolder, folder); }

// initVariables registers no default for this option, so with the switch off it stays empty until
// a folder is stored.
QString OptionsSettingsContainer::phraseBankFolder()
{
    return useDefaultProgramFolders() ? OrvanUtil::OrvanInstallationInfo::phraseBankFilesFolder()
                                      : native(readString(P::phrasebankfolder));
}

void OptionsSettingsContainer::setPhraseBankFolder(const QString &folder) { writeString(P::phrasebankfolder, folder); }

// Builds the same path as the default registered in phase 0 of initVariables. A change to one has
// to be made in the other, or the result would depend on the switch.
QString OptionsSettingsContainer::backgroundImagesFolder()
{
    if (!useDefaultProgramFolders())
        return native(readString(P::backgroundimagesfolder));
    const QString sep = QDir::separator();
    return native(installFolder() + sep + QLatin1String("Resources") + sep + QLatin1String("Backgrounds") + sep);
}

void OptionsSettingsContainer::setBackgroundImagesFolder(const QString &folder) { writeString(P::backgroundimagesfolder, folder); }

// User folders have a switch of their own, independent of the one for program folders. While it is
// on the documents folder is looked up on each call, so a folder moved by the user is followed.
QString OptionsSettingsContainer::userDocumentsFolder()
{
    return useDefaultUserFolders() ? Orvan::Util::documentsFolderPath() : native(readString(P::userdocumentsfolder));
}

void OptionsSettingsContainer::setUserDocumentsFolder(const QString &folder) { writeString(P::userdocumentsfolder, folder); }

QString OptionsSettingsContainer::tempFilesFolder()
{
    return useDefaultUserFolders() ? Orvan::Util::tempFolderPath(false) : native(readString(P::tempfilesfolder));
}

void OptionsSettingsContainer::setTempFilesFolder(const QString &folder) { writeString(P::tempfilesfolder, folder); }

// The registered default comes from the same call, so with the switch off and nothing chosen this
// gives the path as it was when the container was constructed.
QString OptionsSettingsContainer::userTemplatesFolder()
{
    return useDefaultUserFolders() ? OrvanUtil::userTemplatesFolder(false, false)
                                   : native(readString(P::usertemplatesfolder));
}

void OptionsSettingsContainer::setUserTemplatesFolder(const QString &folder) { writeString(P::usertemplatesfolder, folder); }

QString OptionsSettingsContainer::userDictionariesFolder()
{
    return useDefaultUserFolders() ? OrvanUtil::userDictionariesFolder(false)
                                   : native(readString(P::userdictionariesfolder));
}

void OptionsSettingsContainer::setUserDictionariesFolder(const QString &folder) { writeString(P::userdictionariesfolder, folder); }

QString OptionsSettingsContainer::userPhraseBankFolder()
{
    return useDefaultUserFolders() ? OrvanUtil::userPhraseBanksFolder(false, false)
                                   : native(readString(P::userphrasebankfolder));
}

void OptionsSettingsContainer::setUserPhraseBankFolder(const QString &folder) { writeString(P::userphrasebankfolder, folder); }

// The table's default for this option is empty, unlike those of the templates and dictionaries.
// With the switch off and nothing chosen, callers get an empty path.
QString OptionsSettingsContainer::userStylesFolder()
{
    return useDefaultUserFolders() ? OrvanUtil::userStylesFolder(false, false)
                                   : native(readString(P::userstylesfolder));
}

void OptionsSettingsContainer::setUserStylesFolder(const QString &folder) { writeString(P::userstylesfolder, folder); }
// Depends on neither switch and returns the text exactly as stored, without converting separators.
// Empty means that no folder was chosen.
QString OptionsSettingsContainer::userProfilesFolder() { return readString(P::userprofilesfolder); }

// Returns the stored form, normally a hash, not what the user typed. Compare an entry through
// checkPassword, not with this text.
QString OptionsSettingsContainer::password() { return readString(P::password); }
bool OptionsSettingsContainer::hasPassword() { return !password().isEmpty(); }

// An empty password removes the protection by storing an empty text, which makes hasPassword
// false. Setting the password that is already stored as a hash writes nothing.
void OptionsSettingsContainer::setPassword(const QString &password)
{
    const QString stored = readString(P::password);
    if (password.isEmpty()) {
        writeString(P::password, QString());
        return;
    }
    // Every hash is salted afresh, so compare through the hash instead of the text.
    if (UIUtil::PasswordHash::isHashed(stored) && UIUtil::PasswordHash::verify(stored, password))
        return;
    // Reached for a new password, and also for an unchanged one whose stored text is not a hash
    // yet, so that text is replaced by a hash.
    store()->setVariable(P::password, UIUtil::PasswordHash::hash(password));
}

// Checks an entry and, if it is right, brings an older stored form up to date. A wrong entry
// returns before anything is written.
bool OptionsSettingsContainer::checkPassword(const QString &entered)
{
    const QString stored = readString(P::password);
    if (!UIUtil::PasswordHash::verify(stored, entered))
        return false;
    // The upgrade has to follow the check, because only then is the entry known to be the
    // password. The test for empty text keeps "no password" as it is: hashing it would store a
    // non-empty text and make hasPassword true.
    if (!stored.isEmpty() && !UIUtil::PasswordHash::isHashed(stored))
        store()->setVariable(P::password, UIUtil::PasswordHash::hash(entered));
    return true;
}

// The protect and restrict flags are independent of each other: this one does not imply
// protectToolsOptionsGeneral. Their getters do not look at whether a password is set, so a caller
// that needs one has to ask hasPassword as well.
bool OptionsSettingsContainer::protectToolsOptions() { return readBool(P::protecttoolsoptions); }
void OptionsSettingsContainer::setProtectToolsOptions(bool on) { writeBool(P::protecttoolsoptions, on); }
bool OptionsSettingsContainer::protectToolsOptionsGeneral() { return readBool(P::protecttoolsoptionsgeneral); }
void OptionsSettingsContainer::setProtectToolsOptionsGeneral(bool on) { writeBool(P::protecttoolsoptionsgeneral, on); }
bool OptionsSettingsContainer::protectFileProperties() { return readBool(P::protectfileproperties); }
bool OptionsSettingsContainer::protectEditDocumentSettings() { return readBool(P::protecteditdocumentsettings); }
void OptionsSettingsContainer::setProtectEditDocumentSettings(bool on) { writeBool(P::protecteditdocumentsettings, on); }
bool OptionsSettingsContainer::restrictFileDialog() { return readBool(P::restrictfiledialog); }
void OptionsSettingsContainer::setRestrictFileDialog(bool on) { writeBool(P::restrictfiledialog, on); }
bool OptionsSettingsContainer::restrictClipartViewer() { return readBool(P::restrictclipartviewer); }
void OptionsSettingsContainer::setRestrictClipartViewer(bool on) { writeBool(P::restrictclipartviewer, on); }

// The enable options default to "true" in the table, so a feature stays available until its option
// is set to false. These getters return the option alone and do not ask the feature manager,
// unlike showRibbon or autoSaveFiles.
bool OptionsSettingsContainer::enableAddHyperlinks() { return readBool(P::enableaddhyperlinks); }
bool OptionsSettingsContainer::enableAutoArrange() { return readBool(P::enableautoarrange); }
// Writes go through writeBool, so switching on something that is on by default leaves the store
// without an entry.
void OptionsSettingsContainer::setEnableAutoArrange(bool on) { writeBool(P::enableautoarrange, on); }
bool OptionsSettingsContainer::enableAutoRotate() { return readBool(P::enableautorotate); }
void OptionsSettingsContainer::setEnableAutoRotate(bool on) { writeBool(P::enableautorotate, on); }
bool OptionsSettingsContainer::enableBatchConverter() { return readBool(P::enablebatchconverter); }
bool OptionsSettingsContainer::enableClipartViewer() { return readBool(P::enableclipartviewer); }
void OptionsSettingsContainer::setEnableClipartViewer(bool on) { writeBool(P::enableclipartviewer, on); }
bool OptionsSettingsContainer::enableDropDocuments() { return readBool(P::enabledropdocuments); }
bool OptionsSettingsContainer::enableDropImages() { return readBool(P::enabledropimages); }
bool OptionsSettingsContainer::enableEmbedDocuments() { return readBool(P::enableembeddocuments); }
bool OptionsSettingsContainer::enableFullScreen() { return readBool(P::enablefullscreen); }
bool OptionsSettingsContainer::enableHelp() { return readBool(P::enablehelp); }
bool OptionsSettingsContainer::enableHideIdeaInTextView() { return readBool(P::enablehideideaintextview); }
bool OptionsSettingsContainer::enableHideTitleInTextView() { return readBool(P::enablehidetitleintextview); }
bool OptionsSettingsContainer::enableIdeaAndLinkStyle() { return readBool(P::enableideaandlinkstyle); }
bool OptionsSettingsContainer::enableLockIdeas() { return readBool(P::enablelockideas); }
bool OptionsSettingsContainer::enableOpenBookmarkDocument() { return readBool(P::enableopenbookmarkdocument); }
bool OptionsSettingsContainer::enableOpenCSVDocument() { return readBool(P::enableopencsvdocument); }
bool OptionsSettingsContainer::enableOpenHTMLDocument() { return readBool(P::enableopenhtmldocument); }
bool OptionsSettingsContainer::enableOpenInspirationDocument() { return readBool(P::enableopeninspirationdocument); }
bool OptionsSettingsContainer::enableOpenMindGeniusDocument() { return readBool(P::enableopenmindgeniusdocument); }
bool OptionsSettingsContainer::enableOpenMindManagerDocument() { return readBool(P::enableopenmindmanagerdocument); }
bool OptionsSettingsContainer::enableOpenMindViewDocument() { return readBool(P::enableopenmindviewdocument); }
bool OptionsSettingsContainer::enableOpenTabOutlineDocument() { return readBool(P::enableopentaboutlinedocument); }
bool OptionsSettingsContainer::enablePhraseBankViewer() { return readBool(P::enablephrasebankviewer); }
bool OptionsSettingsContainer::enablePresenter() { return readBool(P::enablepresenter); }
void OptionsSettingsContainer::setEnablePresenter(bool on) { writeBool(P::enablepresenter, on); }
bool OptionsSettingsContainer::enableSaveAsTemplate() { return readBool(P::enablesaveastemplate); }
bool OptionsSettingsContainer::enableScribble() { return readBool(P::enablescribble); }
void OptionsSettingsContainer::setEnableScribble(bool on) { writeBool(P::enablescribble, on); }
bool OptionsSettingsContainer::enableTextToSpeech() { return readBool(P::enabletexttospeech); }
bool OptionsSettingsContainer::enableThreeDeeView() { return readBool(P::enablethreedeeview); }
void OptionsSettingsContainer::setEnableThreeDeeView(bool on) { writeBool(P::enablethreedeeview, on); }
bool OptionsSettingsContainer::enableUserProfiles() { return readBool(P::enableuserprofiles); }
void OptionsSettingsContainer::setEnableUserProfiles(bool on) { writeBool(P::enableuserprofiles, on); }
// The one enable option that resetToDefaults restores; the others keep their stored value through
// a reset.
bool OptionsSettingsContainer::enableZoteroViewer() { return readBool(P::enablezoteroviewer); }

} // namespace OptionsUI
} // namespace Orvan
