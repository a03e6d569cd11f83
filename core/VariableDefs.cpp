/*
 * Defines the program's settings as static constants grouped by options area, and hands them out
 * in two ways. all() returns their addresses in a new vector; registerInCatalogue() walks that
 * vector and copies the areas accepted by isCatalogued() into VariableDefCatalogue. The constants
 * have constructors to run, so registration has to wait until this file's static initialisation is
 * done. A new setting needs a constant and an entry in all(), and a new area also needs a case in
 * isCatalogued() if look-ups by name are to find it.
 */
#include "core/VariableDefs.h"

#include "core/VariableDefCatalogue.h"

namespace Orvan {
namespace Util {
namespace VariableDefs {

namespace DocumentOptions {
// The arguments are key, group, type, scope, skipSave and exportable. Type is a plain int
// parameter, so the compiler accepts group and type in the wrong order: 4 and Int (2) swapped
// would give group 2 with type Time (4), and isCatalogued(2) would then drop the definition. Each
// constant in this file has scope 2; with scope 1 the value would never be written back.
const VariableDef defaultideasize("defaultideasize", 4, VariableDef::Int, 2, false, false);
// The quoted key is the stored name. Changing it means that values saved under the old key no
// longer match, while renaming only the C++ constant leaves stored settings alone.
const VariableDef iconpreviewfilesizelimit("iconpreviewfilesizelimit", 4, VariableDef::Int, 2, false, true);
} // namespace DocumentOptions

namespace MapViewOptions {
// Nothing ties the group number to the namespace. A definition written here with a number other
// than 5 would belong to that other group for isCatalogued(), whatever namespace surrounds it.
const VariableDef animateopacityofselecteditems("animateopacityofselecteditems", 5, VariableDef::Bool, 2, false, true);
const VariableDef autotransparencyideaicon("autotransparencyideaicon", 5, VariableDef::Bool, 2, false, true);
const VariableDef ideaiconinbackground("ideaiconinbackground", 5, VariableDef::Bool, 2, false, true);
const VariableDef restrictideaiconsize("restrictideaiconsize", 5, VariableDef::Bool, 2, false, true);
const VariableDef ideaiconbrightness("ideaiconbrightness", 5, VariableDef::Double, 2, false, true);
const VariableDef maxzoomfactor("maxzoomfactor", 5, VariableDef::Double, 2, false, true);
const VariableDef minzoomfactor("minzoomfactor", 5, VariableDef::Double, 2, false, true);
const VariableDef maxideaiconsize("maxideaiconsize", 5, VariableDef::Int, 2, false, true);
const VariableDef linkhovertime("linkhovertime", 5, VariableDef::Int, 2, false, true);
} // namespace MapViewOptions

namespace ProgramOptions {
// The only definition in this file with skipSave set. It is skipped on write-back yet still
// exported in user profiles, as the two flags are independent.
const VariableDef lastvisitedclipartfolder("lastvisitedclipartfolder", 7, VariableDef::String, 2, true, true);
// Not exported, so a user profile does not carry this path. The flag is set constant by constant
// and does not follow from the name: fontsfolder and shapesfolder are not exported either, while
// examplesfolder and phrasebankfolder are.
const VariableDef animationsfolder("animationsfolder", 7, VariableDef::String, 2, false, false);
const VariableDef autosavefoldername("autosavefoldername", 7, VariableDef::String, 2, false, true);
const VariableDef backgroundimagesfolder("backgroundimagesfolder", 7, VariableDef::String, 2, false, true);
// Typed String, although mainwindowpos and mainwindowsize at the end of this namespace use Point
// and Size. Code that goes by type() gets 1 here and has to treat the value as text.
const VariableDef desktopgeometry("desktopgeometry", 7, VariableDef::String, 2, false, true);
const VariableDef dictionariesfolder("dictionariesfolder", 7, VariableDef::String, 2, false, false);
const VariableDef documentationfolder("documentationfolder", 7, VariableDef::String, 2, false, false);
const VariableDef fontsfolder("fontsfolder", 7, VariableDef::String, 2, false, false);
const VariableDef guistyle("guistyle", 7, VariableDef::String, 2, false, true);
const VariableDef iconsize("iconsize", 7, VariableDef::String, 2, false, true);
const VariableDef languagecode("languagecode", 7, VariableDef::String, 2, false, true);
const VariableDef lasttipviewed("lasttipviewed", 7, VariableDef::String, 2, false, true);
const VariableDef lastvisiteddocumentfolder("lastvisiteddocumentfolder", 7, VariableDef::String, 2, false, true);
const VariableDef mainprogramfolder("mainprogramfolder", 7, VariableDef::String, 2, false, false);
// Never exported: a profile must not carry the options password to another machine.
const VariableDef password("password", 7, VariableDef::String, 2, false, false);
const VariableDef programdatafolder("programdatafolder", 7, VariableDef::String, 2, false, false);
const VariableDef examplesfolder("examplesfolder", 7, VariableDef::String, 2, false, true);
const VariableDef phrasebankfolder("phrasebankfolder", 7, VariableDef::String, 2, false, true);
const VariableDef programstylesfolder("programstylesfolder", 7, VariableDef::String, 2, false, false);
const VariableDef programtemplatesfolder("programtemplatesfolder", 7, VariableDef::String, 2, false, false);
const VariableDef seenstartuppageforversion("seenstartuppageforversion", 7, VariableDef::String, 2, false, true);
const VariableDef shapesfolder("shapesfolder", 7, VariableDef::String, 2, false, false);
const VariableDef subjectdictionariesfolder("subjectdictionariesfolder", 7, VariableDef::String, 2, false, false);
const VariableDef tempfilesfolder("tempfilesfolder", 7, VariableDef::String, 2, false, true);
const VariableDef tipsfolder("tipsfolder", 7, VariableDef::String, 2, false, false);
const VariableDef userdictionariesfolder("userdictionariesfolder", 7, VariableDef::String, 2, false, true);
const VariableDef userdocumentsfolder("userdocumentsfolder", 7, VariableDef::String, 2, false, true);
const VariableDef userexamplesfolder("userexamplesfolder", 7, VariableDef::String, 2, false, true);
const VariableDef userphrasebankfolder("userphrasebankfolder", 7, VariableDef::String, 2, false, true);
// The one exception among the user folders in this block: the others have exportable set, this one
// does not.
const VariableDef userprofilesfolder("userprofilesfolder", 7, VariableDef::String, 2, false, false);
const VariableDef userstylesfolder("userstylesfolder", 7, VariableDef::String, 2, false, true);
const VariableDef usertemplatesfolder("usertemplatesfolder", 7, VariableDef::String, 2, false, true);
// Height and width are two Int keys with the same flags: saved, but not exported. Keep the flags
// alike, or a profile would carry only half of the pair.
const VariableDef initialcanvasheight("initialcanvasheight", 7, VariableDef::Int, 2, false, false);
const VariableDef initialcanvaswidth("initialcanvaswidth", 7, VariableDef::Int, 2, false, false);
// A definition holds no default, range or unit, so the code that reads the value has to supply
// them.
const VariableDef autosaveintervalsecs("autosaveintervalsecs", 7, VariableDef::Int, 2, false, true);
// From here to showzoteroviewer the settings are Bool. Each has its own key and no link to the
// others in this file, so autosavefiles and autosavetofolder, for example, can be stored in any
// combination; what a combination means is up to the code that reads them.
const VariableDef animateactionbuttons("animateactionbuttons", 7, VariableDef::Bool, 2, false, true);
const VariableDef autofitideamaptowindow("autofitideamaptowindow", 7, VariableDef::Bool, 2, false, true);
const VariableDef autosavetofolder("autosavetofolder", 7, VariableDef::Bool, 2, false, true);
const VariableDef autosavefiles("autosavefiles", 7, VariableDef::Bool, 2, false, true);
const VariableDef dockwindowsmovable("dockwindowsmovable", 7, VariableDef::Bool, 2, false, true);
const VariableDef enableaddhyperlinks("enableaddhyperlinks", 7, VariableDef::Bool, 2, false, true);
const VariableDef enableautoarrange("enableautoarrange", 7, VariableDef::Bool, 2, false, true);
const VariableDef enableautorotate("enableautorotate", 7, VariableDef::Bool, 2, false, true);
const VariableDef enablebatchconverter("enablebatchconverter", 7, VariableDef::Bool, 2, false, true);
const VariableDef enableclipartviewer("enableclipartviewer", 7, VariableDef::Bool, 2, false, true);
const VariableDef enablecreatelinkedideas("enablecreatelinkedideas", 7, VariableDef::Bool, 2, false, true);
const VariableDef enabledropdocuments("enabledropdocuments", 7, VariableDef::Bool, 2, false, true);
const VariableDef enabledropimages("enabledropimages", 7, VariableDef::Bool, 2, false, true);
const VariableDef enableembeddocuments("enableembeddocuments", 7, VariableDef::Bool, 2, false, true);
const VariableDef enablequizdrill("enablequizdrill", 7, VariableDef::Bool, 2, false, true);
const VariableDef enablefullscreen("enablefullscreen", 7, VariableDef::Bool, 2, false, true);
const VariableDef enablehelp("enablehelp", 7, VariableDef::Bool, 2, false, true);
const VariableDef enablehideideaintextview("enablehideideaintextview", 7, VariableDef::Bool, 2, false, true);
const VariableDef enablehidesubtree("enablehidesubtree", 7, VariableDef::Bool, 2, false, true);
const VariableDef enablehidetitleintextview("enablehidetitleintextview", 7, VariableDef::Bool, 2, false, true);
const VariableDef enablehidetoolbars("enablehidetoolbars", 7, VariableDef::Bool, 2, false, true);
const VariableDef enableideaandlinkstyle("enableideaandlinkstyle", 7, VariableDef::Bool, 2, false, true);
const VariableDef enablelaunchhyperlinks("enablelaunchhyperlinks", 7, VariableDef::Bool, 2, false, true);
const VariableDef enablelockideas("enablelockideas", 7, VariableDef::Bool, 2, false, true);
const VariableDef enablemovetoolbars("enablemovetoolbars", 7, VariableDef::Bool, 2, false, true);
// Each kind of document has its own switch. A further kind needs an entry in all() as well as a
// constant; without the entry the constant still compiles and can be used directly, but
// registerInCatalogue() does not see it.
const VariableDef enableopenbookmarkdocument("enableopenbookmarkdocument", 7, VariableDef::Bool, 2, false, true);
const VariableDef enableopencsvdocument("enableopencsvdocument", 7, VariableDef::Bool, 2, false, true);
const VariableDef enableopenhtmldocument("enableopenhtmldocument", 7, VariableDef::Bool, 2, false, true);
const VariableDef enableopeninspirationdocument("enableopeninspirationdocument", 7, VariableDef::Bool, 2, false, true);
const VariableDef enableopenmsdocdocument("enableopenmsdocdocument", 7, VariableDef::Bool, 2, false, true);
const VariableDef enableopenmindgeniusdocument("enableopenmindgeniusdocument", 7, VariableDef::Bool, 2, false, true);
const VariableDef enableopenmindmanagerdocument("enableopenmindmanagerdocument", 7, VariableDef::Bool, 2, false, true);
const VariableDef enableopenmindviewdocument("enableopenmindviewdocument", 7, VariableDef::Bool, 2, false, true);
const VariableDef enableopenrtfdocument("enableopenrtfdocument", 7, VariableDef::Bool, 2, false, true);
const VariableDef enableopentaboutlinedocument("enableopentaboutlinedocument", 7, VariableDef::Bool, 2, false, true);
const VariableDef enablephrasebankviewer("enablephrasebankviewer", 7, VariableDef::Bool, 2, false, true);
const VariableDef enablepresenter("enablepresenter", 7, VariableDef::Bool, 2, false, true);
const VariableDef enableremotecontrol("enableremotecontrol", 7, VariableDef::Bool, 2, false, true);
const VariableDef enablesaveastemplate("enablesaveastemplate", 7, VariableDef::Bool, 2, false, true);
const VariableDef enablescribble("enablescribble", 7, VariableDef::Bool, 2, false, true);
const VariableDef enableorvansflying("enableorvansflying", 7, VariableDef::Bool, 2, false, true);
const VariableDef enablespellchecker("enablespellchecker", 7, VariableDef::Bool, 2, false, true);
const VariableDef enablestickyideas("enablestickyideas", 7, VariableDef::Bool, 2, false, true);
const VariableDef enabletexttospeech("enabletexttospeech", 7, VariableDef::Bool, 2, false, true);
const VariableDef enablethreedeeview("enablethreedeeview", 7, VariableDef::Bool, 2, false, true);
const VariableDef enableunlocktoolbars("enableunlocktoolbars", 7, VariableDef::Bool, 2, false, true);
const VariableDef enableuserprofiles("enableuserprofiles", 7, VariableDef::Bool, 2, false, true);
const VariableDef enablewebupload("enablewebupload", 7, VariableDef::Bool, 2, false, true);
const VariableDef enablezoteroviewer("enablezoteroviewer", 7, VariableDef::Bool, 2, false, true);
const VariableDef loadstartupfile("loadstartupfile", 7, VariableDef::Bool, 2, false, true);
const VariableDef protecteditdocumentsettings("protecteditdocumentsettings", 7, VariableDef::Bool, 2, false, true);
const VariableDef protectfileproperties("protectfileproperties", 7, VariableDef::Bool, 2, false, true);
// This key and the next two begin with protecttoolsoptions, which is also a complete key of its
// own. The catalogue compares whole names, so looking up the short one does not find the longer
// ones.
const VariableDef protecttoolsoptionsaccesscontrol("protecttoolsoptionsaccesscontrol", 7, VariableDef::Bool, 2, false, true);
const VariableDef protecttoolsoptionsgeneral("protecttoolsoptionsgeneral", 7, VariableDef::Bool, 2, false, true);
const VariableDef protecttoolsoptionsuserprofiles("protecttoolsoptionsuserprofiles", 7, VariableDef::Bool, 2, false, true);
const VariableDef protecttoolsoptions("protecttoolsoptions", 7, VariableDef::Bool, 2, false, true);
const VariableDef restrictclipartviewer("restrictclipartviewer", 7, VariableDef::Bool, 2, false, true);
const VariableDef restrictfiledialog("restrictfiledialog", 7, VariableDef::Bool, 2, false, true);
const VariableDef showstatusbar("showstatusbar", 7, VariableDef::Bool, 2, false, true);
const VariableDef showtipsatstartup("showtipsatstartup", 7, VariableDef::Bool, 2, false, true);
const VariableDef startmaximised("startmaximised", 7, VariableDef::Bool, 2, false, true);
const VariableDef useappfont("useappfont", 7, VariableDef::Bool, 2, false, true);
// Not exported, while usedefaultuserfolders just below is, so a profile can carry the second
// switch without the first.
const VariableDef usedefaultprogramfolders("usedefaultprogramfolders", 7, VariableDef::Bool, 2, false, false);
const VariableDef usedefaultuserfolders("usedefaultuserfolders", 7, VariableDef::Bool, 2, false, true);
const VariableDef usestextlabel("usestextlabel", 7, VariableDef::Bool, 2, false, true);
const VariableDef showzoteroviewer("showzoteroviewer", 7, VariableDef::Bool, 2, false, true);
const VariableDef appfont("appfont", 7, VariableDef::Font, 2, false, true);
const VariableDef textfieldfont("textfieldfont", 7, VariableDef::Font, 2, false, true);
const VariableDef tooltipfont("tooltipfont", 7, VariableDef::Font, 2, false, true);
// Position and size are separate keys of type Point (10) and Size (7), not one rectangle, so
// either can be stored without the other.
const VariableDef mainwindowpos("mainwindowpos", 7, VariableDef::Point, 2, false, true);
const VariableDef mainwindowsize("mainwindowsize", 7, VariableDef::Size, 2, false, true);
} // namespace ProgramOptions

namespace PaintOptions {
const VariableDef scribblecolorindex("scribblecolorindex", 10, VariableDef::Int, 2, false, true);
const VariableDef scribblepenwidth("scribblepenwidth", 10, VariableDef::Int, 2, false, true);
// A template for a numbered family, not the key of one value. indexed(3) gives a definition named
// scribblecolorpalette3, which is not exportable although this one is. The catalogue receives the
// literal text with %1, so contains("scribblecolorpalette3") is false unless that member is added
// separately, and definition() then returns an empty definition with group -1. Code that needs a
// member has to start from the template and call indexed(). Without the %1 each index would give
// the same name.
const VariableDef scribblecolorpalette("scribblecolorpalette%1", 10, VariableDef::Color, 2, false, true);
const VariableDef scribblefoldername("scribblefoldername", 10, VariableDef::String, 2, false, true);
} // namespace PaintOptions

namespace SpeechOptions {
// The capitals matter, because the catalogue compares names case-sensitively: after registration
// contains("speechEnabled") is true, but the all-lower-case form is not found. speechengine and
// speechvoice, in turn, have no capitals.
const VariableDef speechEnabled("speechEnabled", 11, VariableDef::Bool, 2, false, true);
const VariableDef speechengine("speechengine", 11, VariableDef::String, 2, false, true);
const VariableDef speechLanguage("speechLanguage", 11, VariableDef::Int, 2, false, true);
// An Int with its own key, distinct from speechRate below, which is a Double; neither replaces the
// other in the catalogue. The key has to keep exactly this spelling for saved values to be found.
const VariableDef spechoutrate("spechoutrate", 11, VariableDef::Int, 2, false, true);
const VariableDef speechoutvoiceid("speechoutvoiceid", 11, VariableDef::Int, 2, false, true);
const VariableDef speechvoice("speechvoice", 11, VariableDef::Int, 2, false, true);
const VariableDef speechPitch("speechPitch", 11, VariableDef::Double, 2, false, true);
const VariableDef speechRate("speechRate", 11, VariableDef::Double, 2, false, true);
const VariableDef speechVolume("speechVolume", 11, VariableDef::Double, 2, false, true);
} // namespace SpeechOptions

namespace SpellOptions {
// The key has no prefix for its area, yet the catalogue is one flat map for all groups. A second
// setting with the key dictionary in another area would overwrite this entry or be overwritten by
// it, depending on which comes later in all().
const VariableDef dictionary("dictionary", 12, VariableDef::String, 2, false, true);
const VariableDef personaldictionaryfilename("personaldictionaryfilename", 12, VariableDef::String, 2, false, true);
const VariableDef spelllanguage("spelllanguage", 12, VariableDef::String, 2, false, true);
const VariableDef spellsuggestionmode("spellsuggestionmode", 12, VariableDef::String, 2, false, true);
// Typed String (1), not StringList (9), as are the two file lists in group 22. A reader gets a
// single text, and the definition says nothing about how its items are separated.
const VariableDef subjectdictionarieslist("subjectdictionarieslist", 12, VariableDef::String, 2, false, true);
const VariableDef launchspellchecker("launchspellchecker", 12, VariableDef::Bool, 2, false, true);
const VariableDef spellignoreaccents("spellignoreaccents", 12, VariableDef::Bool, 2, false, true);
const VariableDef spellignorecase("spellignorecase", 12, VariableDef::Bool, 2, false, true);
} // namespace SpellOptions

namespace TextEditOptions {
// isCatalogued() does not accept group 14, so the definitions of this namespace are in all() but
// registerInCatalogue() leaves them out. Code that needs one has to use the constant: asking the
// catalogue for texteditautobulletlist gives an empty definition unless it was added in some other
// way.
const VariableDef texteditautobulletlist("texteditautobulletlist", 14, VariableDef::Bool, 2, false, true);
const VariableDef texteditshowedittoolbar("texteditshowedittoolbar", 14, VariableDef::Bool, 2, false, true);
const VariableDef texteditshowextratoolbar("texteditshowextratoolbar", 14, VariableDef::Bool, 2, false, true);
const VariableDef texteditshowfiletoolbar("texteditshowfiletoolbar", 14, VariableDef::Bool, 2, false, true);
const VariableDef texteditshowfindtoolbar("texteditshowfindtoolbar", 14, VariableDef::Bool, 2, false, true);
const VariableDef texteditshowfonttoolbar("texteditshowfonttoolbar", 14, VariableDef::Bool, 2, false, true);
const VariableDef texteditshowformattoolbar("texteditshowformattoolbar", 14, VariableDef::Bool, 2, false, true);
const VariableDef texteditshowlinkstoolbar("texteditshowlinkstoolbar", 14, VariableDef::Bool, 2, false, true);
const VariableDef texteditshowstyletoolbar("texteditshowstyletoolbar", 14, VariableDef::Bool, 2, false, true);
const VariableDef texteditshowundotoolbar("texteditshowundotoolbar", 14, VariableDef::Bool, 2, false, true);
const VariableDef texteditshowvaligntoolbar("texteditshowvaligntoolbar", 14, VariableDef::Bool, 2, false, true);
const VariableDef textedittoolbarsatbottom("textedittoolbarsatbottom", 14, VariableDef::Bool, 2, false, true);
const VariableDef texteditusemenubar("texteditusemenubar", 14, VariableDef::Bool, 2, false, true);
const VariableDef texteditbuttonsize("texteditbuttonsize", 14, VariableDef::Int, 2, false, true);
const VariableDef texteditinitialheight("texteditinitialheight", 14, VariableDef::Int, 2, false, true);
const VariableDef texteditinitialwidth("texteditinitialwidth", 14, VariableDef::Int, 2, false, true);
} // namespace TextEditOptions

namespace TableEditOptions {
// Group 15 is left out of the catalogue in the same way as group 14.
const VariableDef tableeditbuttonsize("tableeditbuttonsize", 15, VariableDef::Int, 2, false, true);
const VariableDef tableeditinitialheight("tableeditinitialheight", 15, VariableDef::Int, 2, false, true);
const VariableDef tableeditinitialwidth("tableeditinitialwidth", 15, VariableDef::Int, 2, false, true);
const VariableDef tableeditshowedittoolbar("tableeditshowedittoolbar", 15, VariableDef::Bool, 2, false, true);
const VariableDef tableeditshowextratoolbar("tableeditshowextratoolbar", 15, VariableDef::Bool, 2, false, true);
const VariableDef tableeditshowfiletoolbar("tableeditshowfiletoolbar", 15, VariableDef::Bool, 2, false, true);
const VariableDef tableeditshowfindtoolbar("tableeditshowfindtoolbar", 15, VariableDef::Bool, 2, false, true);
const VariableDef tableeditshowfonttoolbar("tableeditshowfonttoolbar", 15, VariableDef::Bool, 2, false, true);
const VariableDef tableeditshowformattoolbar("tableeditshowformattoolbar", 15, VariableDef::Bool, 2, false, true);
const VariableDef tableeditshowlinkstoolbar("tableeditshowlinkstoolbar", 15, VariableDef::Bool, 2, false, true);
const VariableDef tableeditshowstyletoolbar("tableeditshowstyletoolbar", 15, VariableDef::Bool, 2, false, true);
// This setting has no counterpart in group 14, and texteditautobulletlist has none here. The other
// fifteen of each area pair up by the rest of their names, so check the partner before changing
// the type or flags of one of them.
const VariableDef tableeditshowtabletoolbar("tableeditshowtabletoolbar", 15, VariableDef::Bool, 2, false, true);
const VariableDef tableeditshowundotoolbar("tableeditshowundotoolbar", 15, VariableDef::Bool, 2, false, true);
const VariableDef tableeditshowvaligntoolbar("tableeditshowvaligntoolbar", 15, VariableDef::Bool, 2, false, true);
const VariableDef tableedittoolbarsatbottom("tableedittoolbarsatbottom", 15, VariableDef::Bool, 2, false, true);
const VariableDef tableeditusemenubar("tableeditusemenubar", 15, VariableDef::Bool, 2, false, true);
} // namespace TableEditOptions

namespace ClipartViewOptions {
const VariableDef clipartviewfolder("clipartviewfolder", 17, VariableDef::String, 2, false, true);
const VariableDef clipartviewlanguage("clipartviewlanguage", 17, VariableDef::String, 2, false, true);
const VariableDef clipartviewfileiconsize("clipartviewfileiconsize", 17, VariableDef::Int, 2, false, true);
const VariableDef clipartviewmaxnoimages("clipartviewmaxnoimages", 17, VariableDef::Int, 2, false, true);
const VariableDef clipartviewmaxtextlength("clipartviewmaxtextlength", 17, VariableDef::Int, 2, false, true);
const VariableDef clipartviewfileoperationsenabled("clipartviewfileoperationsenabled", 17, VariableDef::Bool, 2, false, true);
const VariableDef clipartviewshowfileextensions("clipartviewshowfileextensions", 17, VariableDef::Bool, 2, false, true);
const VariableDef clipartviewshowfilenames("clipartviewshowfilenames", 17, VariableDef::Bool, 2, false, true);
const VariableDef clipartviewtranslate("clipartviewtranslate", 17, VariableDef::Bool, 2, false, true);
const VariableDef clipartviewshowclipartviewer("clipartviewshowclipartviewer", 17, VariableDef::Bool, 2, false, true);
} // namespace ClipartViewOptions

namespace RibbonOptions {
// The only setting of group 18, which isCatalogued() rejects, so it is reached through this
// constant or all() and not through registration.
const VariableDef showribbon("showribbon", 18, VariableDef::Bool, 2, false, true);
} // namespace RibbonOptions

namespace PhraseBankOptions {
const VariableDef phrasebankenabled("phrasebankenabled", 22, VariableDef::Bool, 2, false, true);
const VariableDef phrasebankfileslist("phrasebankfileslist", 22, VariableDef::String, 2, false, true);
const VariableDef phrasebankmacrofileslist("phrasebankmacrofileslist", 22, VariableDef::String, 2, false, true);
} // namespace PhraseBankOptions

namespace ZoteroOptions {
// The only setting of group 26, so case 26 in isCatalogued() exists for this one definition. It is
// exportable, so a user profile can carry its text.
const VariableDef zoteroconnections("zoteroconnections", 26, VariableDef::String, 2, false, true);
} // namespace ZoteroOptions

// Builds a new vector on each call, in the order of the definitions above. The pointers refer to
// the static constants, so the caller does not own them and must not delete them. Taking an
// address does not read the object, so the list can be built before the constants are constructed,
// but the pointers may be followed only afterwards.
QVector<const VariableDef *> all()
{
    // Kept by hand, with nothing here to check it against the constants. One left out is missed by
    // registerInCatalogue(); one entered twice is registered twice, which does no more than
    // overwrite an equal copy. There are 185 entries, one for each constant: 2 + 9 + 106 + 4 + 9 +
    // 8 + 16 + 16 + 10 + 1 + 3 + 1, in the order of the namespaces.
    return {
        &DocumentOptions::defaultideasize,
        &DocumentOptions::iconpreviewfilesizelimit,
        &MapViewOptions::animateopacityofselecteditems,
        &MapViewOptions::autotransparencyideaicon,
        &MapViewOptions::ideaiconinbackground,
        &MapViewOptions::restrictideaiconsize,
        &MapViewOptions::ideaiconbrightness,
        &MapViewOptions::maxzoomfactor,
        &MapViewOptions::minzoomfactor,
        &MapViewOptions::maxideaiconsize,
        &MapViewOptions::linkhovertime,
        &ProgramOptions::lastvisitedclipartfolder,
        &ProgramOptions::animationsfolder,
        &ProgramOptions::autosavefoldername,
        &ProgramOptions::backgroundimagesfolder,
        &ProgramOptions::desktopgeometry,
        &ProgramOptions::dictionariesfolder,
        &ProgramOptions::documentationfolder,
        &ProgramOptions::fontsfolder,
        &ProgramOptions::guistyle,
        &ProgramOptions::iconsize,
        &ProgramOptions::languagecode,
        &ProgramOptions::lasttipviewed,
        &ProgramOptions::lastvisiteddocumentfolder,
        &ProgramOptions::mainprogramfolder,
        &ProgramOptions::password,
        &ProgramOptions::programdatafolder,
        &ProgramOptions::examplesfolder,
        &ProgramOptions::phrasebankfolder,
        &ProgramOptions::programstylesfolder,
        &ProgramOptions::programtemplatesfolder,
        &ProgramOptions::seenstartuppageforversion,
        &ProgramOptions::shapesfolder,
        &ProgramOptions::subjectdictionariesfolder,
        &ProgramOptions::tempfilesfolder,
        &ProgramOptions::tipsfolder,
        &ProgramOptions::userdictionariesfolder,
        &ProgramOptions::userdocumentsfolder,
        &ProgramOptions::userexamplesfolder,
        &ProgramOptions::userphrasebankfolder,
        &ProgramOptions::userprofilesfolder,
        &ProgramOptions::userstylesfolder,
        &ProgramOptions::usertemplatesfolder,
        &ProgramOptions::initialcanvasheight,
        &ProgramOptions::initialcanvaswidth,
        &ProgramOptions::autosaveintervalsecs,
        &ProgramOptions::animateactionbuttons,
        &ProgramOptions::autofitideamaptowindow,
        &ProgramOptions::autosavetofolder,
        &ProgramOptions::autosavefiles,
        &ProgramOptions::dockwindowsmovable,
        &ProgramOptions::enableaddhyperlinks,
        &ProgramOptions::enableautoarrange,
        &ProgramOptions::enableautorotate,
        &ProgramOptions::enablebatchconverter,
        &ProgramOptions::enableclipartviewer,
        &ProgramOptions::enablecreatelinkedideas,
        &ProgramOptions::enabledropdocuments,
        &ProgramOptions::enabledropimages,
        &ProgramOptions::enableembeddocuments,
        &ProgramOptions::enablequizdrill,
        &ProgramOptions::enablefullscreen,
        &ProgramOptions::enablehelp,
        &ProgramOptions::enablehideideaintextview,
        &ProgramOptions::enablehidesubtree,
        &ProgramOptions::enablehidetitleintextview,
        &ProgramOptions::enablehidetoolbars,
        &ProgramOptions::enableideaandlinkstyle,
        &ProgramOptions::enablelaunchhyperlinks,
        &ProgramOptions::enablelockideas,
        &ProgramOptions::enablemovetoolbars,
        &ProgramOptions::enableopenbookmarkdocument,
        &ProgramOptions::enableopencsvdocument,
        &ProgramOptions::enableopenhtmldocument,
        &ProgramOptions::enableopeninspirationdocument,
        &ProgramOptions::enableopenmsdocdocument,
        &ProgramOptions::enableopenmindgeniusdocument,
        &ProgramOptions::enableopenmindmanagerdocument,
        &ProgramOptions::enableopenmindviewdocument,
        &ProgramOptions::enableopenrtfdocument,
        &ProgramOptions::enableopentaboutlinedocument,
        &ProgramOptions::enablephrasebankviewer,
        &ProgramOptions::enablepresenter,
        &ProgramOptions::enableremotecontrol,
        &ProgramOptions::enablesaveastemplate,
        &ProgramOptions::enablescribble,
        &ProgramOptions::enableorvansflying,
        &ProgramOptions::enablespellchecker,
        &ProgramOptions::enablestickyideas,
        &ProgramOptions::enabletexttospeech,
        &ProgramOptions::enablethreedeeview,
        &ProgramOptions::enableunlocktoolbars,
        &ProgramOptions::enableuserprofiles,
        &ProgramOptions::enablewebupload,
        &ProgramOptions::enablezoteroviewer,
        &ProgramOptions::loadstartupfile,
        &ProgramOptions::protecteditdocumentsettings,
        &ProgramOptions::protectfileproperties,
        &ProgramOptions::protecttoolsoptionsaccesscontrol,
        &ProgramOptions::protecttoolsoptionsgeneral,
        &ProgramOptions::protecttoolsoptionsuserprofiles,
        &ProgramOptions::protecttoolsoptions,
        &ProgramOptions::restrictclipartviewer,
        &ProgramOptions::restrictfiledialog,
        &ProgramOptions::showstatusbar,
        &ProgramOptions::showtipsatstartup,
        &ProgramOptions::startmaximised,
        &ProgramOptions::useappfont,
        &ProgramOptions::usedefaultprogramfolders,
        &ProgramOptions::usedefaultuserfolders,
        &ProgramOptions::usestextlabel,
        &ProgramOptions::showzoteroviewer,
        &ProgramOptions::appfont,
        &ProgramOptions::textfieldfont,
        &ProgramOptions::tooltipfont,
        &ProgramOptions::mainwindowpos,
        &ProgramOptions::mainwindowsize,
        &PaintOptions::scribblecolorindex,
        &PaintOptions::scribblepenwidth,
        &PaintOptions::scribblecolorpalette,
        &PaintOptions::scribblefoldername,
        &SpeechOptions::speechEnabled,
        &SpeechOptions::speechengine,
        &SpeechOptions::speechLanguage,
        &SpeechOptions::spechoutrate,
        &SpeechOptions::speechoutvoiceid,
        &SpeechOptions::speechvoice,
        &SpeechOptions::speechPitch,
        &SpeechOptions::speechRate,
        &SpeechOptions::speechVolume,
        &SpellOptions::dictionary,
        &SpellOptions::personaldictionaryfilename,
        &SpellOptions::spelllanguage,
        &SpellOptions::spellsuggestionmode,
        &SpellOptions::subjectdictionarieslist,
        &SpellOptions::launchspellchecker,
        &SpellOptions::spellignoreaccents,
        &SpellOptions::spellignorecase,
        &TextEditOptions::texteditautobulletlist,
        &TextEditOptions::texteditshowedittoolbar,
        &TextEditOptions::texteditshowextratoolbar,
        &TextEditOptions::texteditshowfiletoolbar,
        &TextEditOptions::texteditshowfindtoolbar,
        &TextEditOptions::texteditshowfonttoolbar,
        &TextEditOptions::texteditshowformattoolbar,
        &TextEditOptions::texteditshowlinkstoolbar,
        &TextEditOptions::texteditshowstyletoolbar,
        &TextEditOptions::texteditshowundotoolbar,
        &TextEditOptions::texteditshowvaligntoolbar,
        &TextEditOptions::textedittoolbarsatbottom,
        &TextEditOptions::texteditusemenubar,
        &TextEditOptions::texteditbuttonsize,
        &TextEditOptions::texteditinitialheight,
        &TextEditOptions::texteditinitialwidth,
        &TableEditOptions::tableeditbuttonsize,
        &TableEditOptions::tableeditinitialheight,
        &TableEditOptions::tableeditinitialwidth,
        &TableEditOptions::tableeditshowedittoolbar,
        &TableEditOptions::tableeditshowextratoolbar,
        &TableEditOptions::tableeditshowfiletoolbar,
        &TableEditOptions::tableeditshowfindtoolbar,
        &TableEditOptions::tableeditshowfonttoolbar,
        &TableEditOptions::tableeditshowformattoolbar,
        &TableEditOptions::tableeditshowlinkstoolbar,
        &TableEditOptions::tableeditshowstyletoolbar,
        &TableEditOptions::tableeditshowtabletoolbar,
        &TableEditOptions::tableeditshowundotoolbar,
        &TableEditOptions::tableeditshowvaligntoolbar,
        &TableEditOptions::tableedittoolbarsatbottom,
        &TableEditOptions::tableeditusemenubar,
        &ClipartViewOptions::clipartviewfolder,
        &ClipartViewOptions::clipartviewlanguage,
        &ClipartViewOptions::clipartviewfileiconsize,
        &ClipartViewOptions::clipartviewmaxnoimages,
        &ClipartViewOptions::clipartviewmaxtextlength,
        &ClipartViewOptions::clipartviewfileoperationsenabled,
        &ClipartViewOptions::clipartviewshowfileextensions,
        &ClipartViewOptions::clipartviewshowfilenames,
        &ClipartViewOptions::clipartviewtranslate,
        &ClipartViewOptions::clipartviewshowclipartviewer,
        &RibbonOptions::showribbon,
        &PhraseBankOptions::phrasebankenabled,
        &PhraseBankOptions::phrasebankfileslist,
        &PhraseBankOptions::phrasebankmacrofileslist,
        &ZoteroOptions::zoteroconnections,
    };
}

// Decides by group number alone whether an area goes into the catalogue. Of the twelve areas above
// nine pass: maxzoomfactor (group 5) gives true, texteditbuttonsize (group 14) gives false. The
// test is kept out of all(), so callers of all() still get the full set.
bool isCatalogued(int group)
{
    switch (group) {
    // The cases repeat the numbers written in the constants: 4 DocumentOptions, 5 MapViewOptions,
    // 7 ProgramOptions, 10 PaintOptions, 11 SpeechOptions, 12 SpellOptions, 17 ClipartViewOptions,
    // 22 PhraseBankOptions, 26 ZoteroOptions. Renumber a group in both places, or its settings
    // fall through to the default and drop out of the catalogue.
    case 4:
    case 5:
    case 7:
    case 10:
    case 11:
    case 12:
    case 17:
    case 22:
    case 26:
        return true;
    // Takes in 14, 15 and 18, and also -1, the group of an empty definition. A new area ends up
    // here until it gets a case, and no error is raised: its settings are simply not found by
    // name.
    default:
        return false;
    }
}

// Fills the catalogue, which the first add() creates if need be. Do not call it from a static
// initialiser in another file: a constant not yet constructed has neither its name nor its group.
// Call it before the first look-up that relies on it, because contains() and definition() do not
// trigger it. A second call writes the same definitions over the same names and adds no entries.
void registerInCatalogue()
{
    // Being const, the vector is walked by the loop without a detach of its shared data.
    const QVector<const VariableDef *> definitions = all();
    for (const VariableDef *def : definitions) {
        // Of the 185 definitions, the 16 of group 14, the 16 of group 15 and the one of group 18
        // stop here; the other 152 are added. The flags play no part: password is not exportable,
        // but its definition is still registered.
        if (isCatalogued(def->group()))
            VariableDefCatalogue::add(*def);
    }
}

} // namespace VariableDefs
} // namespace Util
} // namespace Orvan
