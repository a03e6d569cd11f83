/*
 * Declares the program's settings as constants shared by the code that includes it, so a setting
 * is named by a compile-checked identifier instead of by a typed key. At namespace scope a const
 * object is private to its source file unless declared extern, so extern makes all users refer to
 * one object. That object's address can therefore identify the setting, and all() hands out such
 * addresses. The objects have static storage duration, so callers must not delete them.
 * registerInCatalogue() has to run before the first lookup by name; settings outside the
 * catalogued groups are not found that way.
 */
#pragma once

#include <QVector>

#include "core/VariableDef.h"

namespace Orvan {
namespace Util {

// Every setting the program declares, one constant per stored key, named after the key
// (the keys are stored and exported as they are, so their spelling is fixed, "spechoutrate"
// included). Grouped by the options area that owns them; every one has scope 2.
namespace VariableDefs {

// Group 4, document options.
namespace DocumentOptions {
// Position 0 in all(). The list follows the order of declaration, so a constant inserted here
// moves the later positions up by one; hold on to the definition, not to its index.
extern const VariableDef defaultideasize;
extern const VariableDef iconpreviewfilesizelimit;
} // namespace DocumentOptions

// Group 5, map view options.
namespace MapViewOptions {
// The nine map view settings take positions 2 to 10 in all(), right after the two of group 4.
extern const VariableDef animateopacityofselecteditems;
extern const VariableDef autotransparencyideaicon;
extern const VariableDef ideaiconinbackground;
extern const VariableDef restrictideaiconsize;
extern const VariableDef ideaiconbrightness;
// Declared before minzoomfactor, so the pair comes out of all() with max first.
extern const VariableDef maxzoomfactor;
extern const VariableDef minzoomfactor;
extern const VariableDef maxideaiconsize;
extern const VariableDef linkhovertime;
} // namespace MapViewOptions

// Group 7, program options.
namespace ProgramOptions {
// The namespace decides the group, not the words in the name: this one belongs to group 7 although
// it mentions clip art, whose viewer has group 17. Group 7 is by far the largest, with 106
// settings at positions 11 to 116.
extern const VariableDef lastvisitedclipartfolder;
extern const VariableDef animationsfolder;
extern const VariableDef autosavefoldername;
extern const VariableDef backgroundimagesfolder;
extern const VariableDef desktopgeometry;
extern const VariableDef dictionariesfolder;
extern const VariableDef documentationfolder;
extern const VariableDef fontsfolder;
extern const VariableDef guistyle;
// Separate from texteditbuttonsize and tableeditbuttonsize, which belong to groups 14 and 15.
extern const VariableDef iconsize;
extern const VariableDef languagecode;
extern const VariableDef lasttipviewed;
extern const VariableDef lastvisiteddocumentfolder;
extern const VariableDef mainprogramfolder;
extern const VariableDef password;
extern const VariableDef programdatafolder;
extern const VariableDef examplesfolder;
extern const VariableDef phrasebankfolder;
extern const VariableDef programstylesfolder;
extern const VariableDef programtemplatesfolder;
extern const VariableDef seenstartuppageforversion;
extern const VariableDef shapesfolder;
extern const VariableDef subjectdictionariesfolder;
extern const VariableDef tempfilesfolder;
extern const VariableDef tipsfolder;
extern const VariableDef userdictionariesfolder;
extern const VariableDef userdocumentsfolder;
extern const VariableDef userexamplesfolder;
extern const VariableDef userphrasebankfolder;
extern const VariableDef userprofilesfolder;
extern const VariableDef userstylesfolder;
extern const VariableDef usertemplatesfolder;
extern const VariableDef initialcanvasheight;
extern const VariableDef initialcanvaswidth;
// Four further autosave settings share this group: autosavefoldername, autosavetofolder,
// autosavefiles and this one are independent definitions, so code that needs the whole set has to
// read them one by one.
extern const VariableDef autosaveintervalsecs;
extern const VariableDef animateactionbuttons;
extern const VariableDef autofitideamaptowindow;
extern const VariableDef autosavetofolder;
extern const VariableDef autosavefiles;
extern const VariableDef dockwindowsmovable;
extern const VariableDef enableaddhyperlinks;
extern const VariableDef enableautoarrange;
extern const VariableDef enableautorotate;
extern const VariableDef enablebatchconverter;
// Not to be confused with restrictclipartviewer in this group or clipartviewshowclipartviewer in
// group 17; the three are separate keys.
extern const VariableDef enableclipartviewer;
extern const VariableDef enablecreatelinkedideas;
extern const VariableDef enabledropdocuments;
extern const VariableDef enabledropimages;
extern const VariableDef enableembeddocuments;
extern const VariableDef enablequizdrill;
extern const VariableDef enablefullscreen;
extern const VariableDef enablehelp;
extern const VariableDef enablehideideaintextview;
extern const VariableDef enablehidesubtree;
extern const VariableDef enablehidetitleintextview;
extern const VariableDef enablehidetoolbars;
extern const VariableDef enableideaandlinkstyle;
extern const VariableDef enablelaunchhyperlinks;
extern const VariableDef enablelockideas;
extern const VariableDef enablemovetoolbars;
extern const VariableDef enableopenbookmarkdocument;
extern const VariableDef enableopencsvdocument;
extern const VariableDef enableopenhtmldocument;
extern const VariableDef enableopeninspirationdocument;
extern const VariableDef enableopenmsdocdocument;
extern const VariableDef enableopenmindgeniusdocument;
extern const VariableDef enableopenmindmanagerdocument;
extern const VariableDef enableopenmindviewdocument;
extern const VariableDef enableopenrtfdocument;
extern const VariableDef enableopentaboutlinedocument;
// Group 22 has its own phrasebankenabled; the two are stored under different keys.
extern const VariableDef enablephrasebankviewer;
extern const VariableDef enablepresenter;
extern const VariableDef enableremotecontrol;
extern const VariableDef enablesaveastemplate;
extern const VariableDef enablescribble;
extern const VariableDef enableorvansflying;
// launchspellchecker, in group 12, is a different setting.
extern const VariableDef enablespellchecker;
extern const VariableDef enablestickyideas;
extern const VariableDef enabletexttospeech;
extern const VariableDef enablethreedeeview;
extern const VariableDef enableunlocktoolbars;
extern const VariableDef enableuserprofiles;
extern const VariableDef enablewebupload;
extern const VariableDef enablezoteroviewer;
extern const VariableDef loadstartupfile;
extern const VariableDef protecteditdocumentsettings;
extern const VariableDef protectfileproperties;
extern const VariableDef protecttoolsoptionsaccesscontrol;
extern const VariableDef protecttoolsoptionsgeneral;
extern const VariableDef protecttoolsoptionsuserprofiles;
// This key is also the beginning of the three keys declared just above it, so keys must be
// compared whole. A match on the prefix "protecttoolsoptions" would hit four settings.
extern const VariableDef protecttoolsoptions;
extern const VariableDef restrictclipartviewer;
extern const VariableDef restrictfiledialog;
extern const VariableDef showstatusbar;
extern const VariableDef showtipsatstartup;
extern const VariableDef startmaximised;
extern const VariableDef useappfont;
extern const VariableDef usedefaultprogramfolders;
extern const VariableDef usedefaultuserfolders;
extern const VariableDef usestextlabel;
// Kept in group 7 with enablezoteroviewer, while zoteroconnections alone makes up group 26.
extern const VariableDef showzoteroviewer;
extern const VariableDef appfont;
extern const VariableDef textfieldfont;
extern const VariableDef tooltipfont;
extern const VariableDef mainwindowpos;
extern const VariableDef mainwindowsize;
} // namespace ProgramOptions

// Group 10, paint window options.
namespace PaintOptions {
extern const VariableDef scribblecolorindex;
extern const VariableDef scribblepenwidth;
extern const VariableDef scribblecolorpalette;
// A folder setting that sits in group 10, so walking group 7 for folder names does not meet it.
extern const VariableDef scribblefoldername;
} // namespace PaintOptions

// Group 11, speech options.
namespace SpeechOptions {
// Capitals are part of the spelling: five names in this group have one inside (speechEnabled,
// speechLanguage, speechPitch, speechRate, speechVolume) and the other four have none. Copy them
// exactly.
extern const VariableDef speechEnabled;
extern const VariableDef speechengine;
extern const VariableDef speechLanguage;
// A different key from speechRate below. Respelling it would make the program look under a new key
// and miss values stored or exported under the old one.
extern const VariableDef spechoutrate;
extern const VariableDef speechoutvoiceid;
extern const VariableDef speechvoice;
extern const VariableDef speechPitch;
extern const VariableDef speechRate;
extern const VariableDef speechVolume;
} // namespace SpeechOptions

// Group 12, spelling options.
namespace SpellOptions {
extern const VariableDef dictionary;
extern const VariableDef personaldictionaryfilename;
// One of several language settings: languagecode, speechLanguage and clipartviewlanguage are
// separate keys in groups 7, 11 and 17.
extern const VariableDef spelllanguage;
extern const VariableDef spellsuggestionmode;
extern const VariableDef subjectdictionarieslist;
extern const VariableDef launchspellchecker;
extern const VariableDef spellignoreaccents;
extern const VariableDef spellignorecase;
} // namespace SpellOptions

// Group 14, text editor options.
namespace TextEditOptions {
// Group 14 is outside the catalogue, yet its 16 settings are still listed by all(), at positions
// 138 to 153. Code that walks all() for catalogue work must therefore test isCatalogued() on the
// group.
extern const VariableDef texteditautobulletlist;
extern const VariableDef texteditshowedittoolbar;
extern const VariableDef texteditshowextratoolbar;
extern const VariableDef texteditshowfiletoolbar;
extern const VariableDef texteditshowfindtoolbar;
extern const VariableDef texteditshowfonttoolbar;
extern const VariableDef texteditshowformattoolbar;
extern const VariableDef texteditshowlinkstoolbar;
extern const VariableDef texteditshowstyletoolbar;
extern const VariableDef texteditshowundotoolbar;
extern const VariableDef texteditshowvaligntoolbar;
extern const VariableDef textedittoolbarsatbottom;
extern const VariableDef texteditusemenubar;
extern const VariableDef texteditbuttonsize;
extern const VariableDef texteditinitialheight;
extern const VariableDef texteditinitialwidth;
} // namespace TextEditOptions

// Group 15, table editor options.
namespace TableEditOptions {
// Fifteen of these 16 settings have a text editor counterpart with the same ending, but the order
// differs: the sizes come first here and last there. Pair them by name, not by offset:
// texteditbuttonsize is at position 151 in all() and this one at 154.
extern const VariableDef tableeditbuttonsize;
extern const VariableDef tableeditinitialheight;
extern const VariableDef tableeditinitialwidth;
extern const VariableDef tableeditshowedittoolbar;
extern const VariableDef tableeditshowextratoolbar;
extern const VariableDef tableeditshowfiletoolbar;
extern const VariableDef tableeditshowfindtoolbar;
extern const VariableDef tableeditshowfonttoolbar;
extern const VariableDef tableeditshowformattoolbar;
extern const VariableDef tableeditshowlinkstoolbar;
extern const VariableDef tableeditshowstyletoolbar;
// The one table editor setting without a text editor counterpart; on the other side that is
// texteditautobulletlist.
extern const VariableDef tableeditshowtabletoolbar;
extern const VariableDef tableeditshowundotoolbar;
extern const VariableDef tableeditshowvaligntoolbar;
extern const VariableDef tableedittoolbarsatbottom;
extern const VariableDef tableeditusemenubar;
} // namespace TableEditOptions

// Group 17, clip-art viewer options.
namespace ClipartViewOptions {
// Catalogued settings resume here, at positions 170 to 179.
extern const VariableDef clipartviewfolder;
extern const VariableDef clipartviewlanguage;
extern const VariableDef clipartviewfileiconsize;
extern const VariableDef clipartviewmaxnoimages;
extern const VariableDef clipartviewmaxtextlength;
extern const VariableDef clipartviewfileoperationsenabled;
extern const VariableDef clipartviewshowfileextensions;
extern const VariableDef clipartviewshowfilenames;
extern const VariableDef clipartviewtranslate;
extern const VariableDef clipartviewshowclipartviewer;
} // namespace ClipartViewOptions

// Group 18, ribbon options.
namespace RibbonOptions {
// Alone in its group and not catalogued. At position 180 it stands between catalogued groups, so
// the uncatalogued settings are not one unbroken run: they are 138 to 169 and 180.
extern const VariableDef showribbon;
} // namespace RibbonOptions

// Group 22, phrase bank options.
namespace PhraseBankOptions {
extern const VariableDef phrasebankenabled;
extern const VariableDef phrasebankfileslist;
extern const VariableDef phrasebankmacrofileslist;
} // namespace PhraseBankOptions

// Group 26, Zotero options.
namespace ZoteroOptions {
// The last entry, at position 184, which makes 185 settings in all(). Without the 16 + 16 + 1 of
// groups 14, 15 and 18, that leaves 152 in catalogued groups.
extern const VariableDef zoteroconnections;
} // namespace ZoteroOptions

// Every declaration above, in that order.
QVector<const VariableDef *> all();

// The options areas whose definitions are looked up by name: every group except the
// text editor (14), table editor (15) and ribbon (18) options, which are reached only
// through their own settings containers.
bool isCatalogued(int group);

// Adds every definition of the catalogued groups to the catalogue; called once at start-up.
void registerInCatalogue();

} // namespace VariableDefs

} // namespace Util
} // namespace Orvan
