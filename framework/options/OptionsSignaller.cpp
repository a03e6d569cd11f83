/*
 * Turns a change notice made of a group number and an option name into a Qt signal typed for that
 * option. The constructor hooks handleVariableChanged to the store object's change signal; the
 * slot drops other groups, looks the name up in a static table and runs the function found there.
 * Apart from the password entry, that function reads the current value from the store through a
 * small helper, converts it and emits. The notice carries no value, so the store must already hold
 * the new one when it announces a change.
 */
#include "framework/options/OptionsSignaller.h"

#include "core/VariableContainer.h"
#include "core/VersionId.h"
#include "framework/managers/MetaConnect.h"
#include "richtext/UIHelpers.h"

#include <QCoreApplication>
#include <QHash>

#include <functional>

namespace Orvan {
namespace OptionsUI {

namespace {

// The program-options group; other groups have signallers of their own.
const int programOptionsGroup = 7;

using Store = Orvan::Util::VariableContainer;
using Emitter = std::function<void(OptionsSignaller &, Store *, const QString &)>;

// text, flag, number and font all reach the store through here, so the null test is made once.
// Without a store they work on an invalid QVariant, which Qt converts to an empty string, false or
// 0, and the signal is still emitted with that value.
QVariant read(Store *store, const QString &key)
{
    return store ? store->value(key) : QVariant();
}

// Also the raw form from which the fonts, the icon size and the start page version are derived. A
// value of another type comes out in QVariant's text form, for instance the number 12 as "12".
QString text(Store *store, const QString &key)
{
    return read(store, key).toString();
}

// When the option is stored as text, QVariant's own rules decide: an empty string, "0" and "false"
// in any letter case give false, and other text gives true. So "False" is false, while "no" is
// true.
bool flag(Store *store, const QString &key)
{
    return read(store, key).toBool();
}

// Text that does not parse as an integer yields 0, which a receiver cannot tell from a stored 0.
int number(Store *store, const QString &key)
{
    return read(store, key).toInt();
}

// Expects the comma-separated description that QFont::toString produces.
QFont font(Store *store, const QString &key)
{
    QFont result;
    // The success flag is not used: text that Qt cannot parse, such as an empty string, leaves
    // result as it was constructed, which is the application's default font.
    result.fromString(text(store, key));
    return result;
}

// The start page is due when the version it was last shown for differs from this
// program's in the major or minor number.
bool startPageDue(const QString &seenVersion)
{
    const Orvan::Util::VersionId seen(seenVersion);
    // Asked on each call, so the application version has to be set before a change of this option
    // arrives.
    const Orvan::Util::VersionId running(QCoreApplication::applicationVersion());
    // A difference in either direction counts, and later parts of the number are ignored. With 4.2
    // seen and 4.3 running, the major test is false and the minor test true, so the page is due;
    // with 4.2.1 and 4.2.6 both tests are false and it is not.
    return seen.major() != running.major() || seen.minor() != running.minor();
}

// Maps an option name to the function that emits its signal. To add an option, declare a signal in
// the header and add a row here whose helper yields that signal's parameter type. Keys are matched
// exactly, letter case included, so a key must be spelled as the store announces it; a misspelled
// one compiles but does not fire. The key alone ties a row to the store, and it may differ from
// the signal's name: "tempfilesfolder" drives temporaryFilesFolderChanged.
const QHash<QString, Emitter> &emitters()
{
    // Built on the first call and kept until the program ends; C++ runs this initialisation once
    // even if several threads arrive together. The lambdas capture nothing and get the signaller
    // and the store as arguments, so one table serves all instances. They can emit from outside
    // the class because Qt signals are public members. Three rows do more than convert: "iconsize"
    // translates a name into a number, "seenstartuppageforversion" compares versions, and
    // "password" leaves the store unread.
    static const QHash<QString, Emitter> table = {
        {"backgroundimagesfolder", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.backgroundFolderChanged(text(store, key)); }},
        {"userdocumentsfolder", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.userDocumentsFolderChanged(text(store, key)); }},
        {"tempfilesfolder", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.temporaryFilesFolderChanged(text(store, key)); }},
        {"lastvisiteddocumentfolder", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.lastVisitedDocumentFolderChanged(text(store, key)); }},
        {"examplesfolder", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.programExamplesFolderChanged(text(store, key)); }},
        {"programtemplatesfolder", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.programTemplatesFolderChanged(text(store, key)); }},
        {"usertemplatesfolder", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.userTemplatesFolderChanged(text(store, key)); }},
        {"userdictionariesfolder", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.userDictionariesFolderChanged(text(store, key)); }},
        {"animateactionbuttons", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.animateActionButtonsChanged(flag(store, key)); }},
        {"guistyle", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.guiStyleChanged(text(store, key)); }},
        {"iconsize", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.iconSizeChanged(Orvan::UIUtil::buttonSizeFromName(text(store, key))); }},
        {"languagecode", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.languageCodeChanged(text(store, key)); }},
        {"startmaximised", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.startMaximisedChanged(flag(store, key)); }},
        {"mainwindowsize", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.mainWindowSizeChanged(read(store, key).toSize()); }},
        {"mainwindowpos", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.mainWindowPosChanged(read(store, key).toPoint()); }},
        {"loadstartupfile", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.loadStartupFileChanged(flag(store, key)); }},
        {"seenstartuppageforversion", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.loadStartupPageChanged(startPageDue(text(store, key))); }},
        {"showstatusbar", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.showStatusBarChanged(flag(store, key)); }},
        {"dockwindowsmovable", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.dockWidgetsMovableChanged(flag(store, key)); }},
        {"usestextlabel", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.usesTextLabelChanged(flag(store, key)); }},
        {"showtipsatstartup", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.showTipsAtStartupChanged(flag(store, key)); }},
        {"lasttipviewed", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.lastTipViewedChanged(text(store, key)); }},
        {"tooltipfont", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.toolTipFontChanged(font(store, key)); }},
        {"autofitideamaptowindow", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.autoFitIdeaMapToWindowChanged(flag(store, key)); }},
        {"autosavefiles", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.autoSaveChanged(flag(store, key)); }},
        {"autosaveintervalsecs", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.autoSaveIntervalChanged(number(store, key)); }},
        {"mainprogramfolder", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.mainProgramFolderChanged(text(store, key)); }},
        {"programdatafolder", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.programDataFolderChanged(text(store, key)); }},
        {"documentationfolder", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.documentationFolderChanged(text(store, key)); }},
        {"tipsfolder", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.tipsFolderChanged(text(store, key)); }},
        {"shapesfolder", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.shapesFolderChanged(text(store, key)); }},
        {"subjectdictionariesfolder", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.subjectDictionariesFolderChanged(text(store, key)); }},
        {"usedefaultprogramfolders", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.useDefaultProgramFoldersChanged(flag(store, key)); }},
        {"usedefaultuserfolders", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.useDefaultUserFoldersChanged(flag(store, key)); }},
        {"password", [](OptionsSignaller &s, Store *, const QString &) { emit s.passwordChanged(QString()); }},
        {"userprofilesfolder", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.userProfilesFolderChanged(text(store, key)); }},
        {"protecttoolsoptions", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.protectToolsOptionsChanged(flag(store, key)); }},
        {"protecttoolsoptionsgeneral", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.protectToolsOptionsGeneralChanged(flag(store, key)); }},
        {"protecttoolsoptionsaccesscontrol", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.protectToolsOptionsAccessControlChanged(flag(store, key)); }},
        {"protecttoolsoptionsuserprofiles", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.protectToolsOptionsUserProfilesChanged(flag(store, key)); }},
        {"protectfileproperties", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.protectFilePropertiesChanged(flag(store, key)); }},
        {"protecteditdocumentsettings", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.protectEditDocumentSettingsChanged(flag(store, key)); }},
        {"restrictfiledialog", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.restrictFileDialogChanged(flag(store, key)); }},
        {"restrictclipartviewer", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.restrictClipartViewerChanged(flag(store, key)); }},
        {"enableautorotate", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.enableAutoRotateChanged(flag(store, key)); }},
        {"enableautoarrange", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.enableAutoArrangeChanged(flag(store, key)); }},
        {"enabletexttospeech", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.enableTextToSpeechChanged(flag(store, key)); }},
        {"enablepresenter", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.enablePresenterChanged(flag(store, key)); }},
        {"enableorvansflying", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.enableOrvansFlyingChanged(flag(store, key)); }},
        {"enablespellchecker", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.enableSpellCheckerChanged(flag(store, key)); }},
        {"enablescribble", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.enableScribbleChanged(flag(store, key)); }},
        {"enablehelp", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.enableHelpChanged(flag(store, key)); }},
        {"enableremotecontrol", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.enableRemoteControlChanged(flag(store, key)); }},
        {"enableclipartviewer", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.enableClipartViewerChanged(flag(store, key)); }},
        {"enablephrasebankviewer", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.enablePhraseBankViewerChanged(flag(store, key)); }},
        {"enablebatchconverter", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.enableBatchConverterChanged(flag(store, key)); }},
        {"enableuserprofiles", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.enableUserProfilesChanged(flag(store, key)); }},
        {"enablequizdrill", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.enableQuizdrillChanged(flag(store, key)); }},
        {"enablezoteroviewer", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.enableZoteroViewerChanged(flag(store, key)); }},
        {"enablethreedeeview", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.enableThreeDeeViewChanged(flag(store, key)); }},
        {"enablecreatelinkedideas", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.enableCreateLinkedIdeasChanged(flag(store, key)); }},
        {"enablefullscreen", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.enableFullScreenChanged(flag(store, key)); }},
        {"enableaddhyperlinks", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.enableAddHyperlinksChanged(flag(store, key)); }},
        {"enabledropimages", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.enableDropImagesChanged(flag(store, key)); }},
        {"enabledropdocuments", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.enableDropDocumentsChanged(flag(store, key)); }},
        {"enableideaandlinkstyle", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.enableIdeaAndLinkStyleChanged(flag(store, key)); }},
        {"enablelaunchhyperlinks", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.enableLaunchHyperlinksChanged(flag(store, key)); }},
        {"enableembeddocuments", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.enableEmbedDocumentsChanged(flag(store, key)); }},
        {"enablelockideas", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.enableLockIdeasChanged(flag(store, key)); }},
        {"enablesaveastemplate", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.enableSaveAsTemplateChanged(flag(store, key)); }},
        {"enableopenrtfdocument", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.enableOpenRTFDocumentChanged(flag(store, key)); }},
        {"enableopenmsdocdocument", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.enableOpenMSDOCDocumentChanged(flag(store, key)); }},
        {"enableopenhtmldocument", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.enableOpenHTMLDocumentChanged(flag(store, key)); }},
        {"enablewebupload", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.enableWebUploadChanged(flag(store, key)); }},
        {"enableopeninspirationdocument", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.enableOpenInspirationDocumentChanged(flag(store, key)); }},
        {"enableopenmindgeniusdocument", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.enableOpenMindGeniusDocumentChanged(flag(store, key)); }},
        {"enableopenmindviewdocument", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.enableOpenMindViewDocumentChanged(flag(store, key)); }},
        {"enableopenmindmanagerdocument", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.enableOpenMindManagerDocumentChanged(flag(store, key)); }},
        {"enableopentaboutlinedocument", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.enableOpenTabOutlineDocumentChanged(flag(store, key)); }},
        {"enablestickyideas", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.enableStickyIdeasChanged(flag(store, key)); }},
        {"enableunlocktoolbars", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.enableUnlockToolbarsChanged(flag(store, key)); }},
        {"enablehidetoolbars", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.enableHideToolbarsChanged(flag(store, key)); }},
        {"enablemovetoolbars", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.enableMoveToolbarsChanged(flag(store, key)); }},
        {"textfieldfont", [](OptionsSignaller &s, Store *store, const QString &key) { emit s.textFieldFontChanged(font(store, key)); }},
    };
    // Handing out a reference to the one static object lets a caller compare an iterator from one
    // call with the end iterator from another.
    return table;
}

} // namespace

// Reads values through store and listens for changes on parent. The base class gets parent too, so
// Qt deletes the signaller together with it. The connection is made from text signatures in Qt's
// normalised form, "QString" instead of "const QString &" and no spaces. The compiler does not
// check that text, so a renamed slot or a changed parameter must be carried over to it by hand.
OptionsSignaller::OptionsSignaller(Orvan::Util::VariableContainer *store, QObject *parent,
                                   const char *objectName)
    : QObject(parent)
    , m_store(store)
{
    // The name lets findChild locate the signaller under its parent. fromLatin1 accepts a null
    // pointer and gives a null string, so the name may be left out.
    setObjectName(QString::fromLatin1(objectName));
    // The store object is the settings store itself or an object relaying its signals,
    // so the signal is found by its signature rather than through one class.
    OrvanBase::connectByName(parent, "variableChanged(int,QString)", this, "handleVariableChanged(int,QString)");
}

// m_store is borrowed and therefore not deleted here; Qt drops the signaller's connections itself.
OptionsSignaller::~OptionsSignaller() = default;

// Emits at most one signal per change. For group 7, the name "autosaveintervalsecs" and a stored
// value of 300, the table yields the function that reads 300 through number() and emits
// autoSaveIntervalChanged(300); the same name with group 22 does nothing.
void OptionsSignaller::handleVariableChanged(int group, const QString &name)
{
    // Tested before the lookup because the table knows names only: an option of another group with
    // the same name would otherwise emit a program option's signal.
    if (group != programOptionsGroup)
        return;
    // A name without a row gives the end iterator and is passed over in silence, so this group may
    // hold options that have no typed signal. A null m_store is still handed on, since read()
    // deals with it.
    const auto emitter = emitters().constFind(name);
    if (emitter != emitters().cend())
        (*emitter)(*this, m_store, name);
}

} // namespace OptionsUI
} // namespace Orvan
