/*
 * Holds the layout of the ribbon as constant data, without logic of its own. The three tables
 * refer to each other by text: a group names its page and an item its group, and the compiler does
 * not catch a misspelt name. The manager passes the three pointers to its builder during set-up
 * and later walks the page table again to tell contextual pages from fixed ones, so those rows
 * serve both the build and the running program. Nothing here is allocated or changed, and the
 * pointers handed out stay good for the life of the process.
 */
#include "ribbon/ribbon/RibbonTables.h"

namespace Orvan {
namespace RibbonMan {

namespace {

// The flag in the last column also matters after the build: RibbonManager::isContextualPage()
// reads it to keep such a page from being remembered as the one to return to. The first seven
// pages are fixed, and their captions mark different letters, I, S, T, R, V, H and L, none of them
// the F of the File button; a new fixed page needs a free letter if its shortcut is to be
// unambiguous. The keys are also the arguments of showContextPage() and hideContextPage(), so
// renaming one affects their callers.
const RibbonPageDef kRibbonPages[] = {
    {"ideamap", "&Ideamap", false},
    {"style", "&Style", false},
    {"tools", "&Tools", false},
    {"review", "&Review", false},
    {"view", "&View", false},
    {"help", "&Help", false},
    {"layers", "&Layers", false},
    {"table", "Table", true},
    {"image", "Image", true},
    {"text", "Text", true},
    {"toc", "Table of Contents", true},
    {"lot", "List of Tables", true},
    {"loi", "List of Images", true},
    {"bib", "List of References", true},
    {nullptr, nullptr, false},
};

// Each row carries its page key, so the groups of one page need not stand together: "view" has
// zoom and 3dview above the tools row, view and viewwindows below it. Captions may repeat but
// group keys may not, hence clipboard, tableclipboard, textclipboard and imageclipboard. Six keys,
// "table" and "view" among them, name both a page and a group, which works because the manager
// keeps the two in separate maps. A launcher can serve several groups: the command "textfontedit"
// stands in three Font rows, and is not to be confused with the group "textfont".
const RibbonGroupDef kRibbonGroups[] = {
    {"ideamap", "clipboard", "C&lipboard", nullptr},
    {"ideamap", "edit", "&Edit", nullptr},
    {"style", "fontedit", "Font", "textfontedit"},
    {"view", "zoom", "Zoom", nullptr},
    {"view", "3dview", "3D View", nullptr},
    {"tools", "tools", "Tools", nullptr},
    {"view", "view", "View", nullptr},
    {"view", "viewwindows", "Windows", nullptr},
    {"layers", "layers", "Layers", nullptr},
    {"style", "ideasettings", "Idea Color", "mindmapsettingsmindmapview"},
    {"style", "ideashape", "Idea Shape", "mindmapsettingsmindmapview"},
    {"style", "linksettings", "Link Settings", "mindmapsettingsmindmapview"},
    {"ideamap", "ideamap", "Map", nullptr},
    {"ideamap", "subtreelayout", "Layout", nullptr},
    {"table", "tableclipboard", "Clipboard", nullptr},
    {"table", "tablefont", "Font", "textfontedit"},
    {"table", "tablealignment", "Alignment", nullptr},
    {"table", "table", "Table", "tablestylesettingstableman"},
    {"table", "tableref", "References", nullptr},
    {"review", "spelling", "Spelling", "spellcheckeroptionsspellman"},
    {"text", "textclipboard", "Clipboard", nullptr},
    {"text", "textfont", "Font", "textfontedit"},
    {"text", "textparagraph", "Paragraph", nullptr},
    {"text", "textspelling", "Spelling", "spellcheckeroptionsspellman"},
    {"text", "texttools", "Tools", "settingsuioptions"},
    {"image", "imageclipboard", "Clipboard", nullptr},
    {"image", "imagezoom", "Zoom", nullptr},
    {"help", "help", "Help", nullptr},
    {"help", "support", "Support", nullptr},
    {"tools", "cliparttools", "Clipart", "optionsclipart"},
    {"tools", "presentertools", "Presenter", "presentersettingspresentationman"},
    {"tools", "texttospeechtools", "Narrator", "speechoptionsspeechman"},
    {"tools", "cameratools", "Camera", nullptr},
    {"tools", "batchconverttools", "Utility", nullptr},
    {"tools", "zoterotools", "Zotero", nullptr},
    {"tools", "paintideatools", "Paint Idea", "paintideaoptionsscribbleman"},
    {nullptr, nullptr, nullptr, nullptr},
};

// The font and paragraph rows of the table and text pages are the same.
#define TW_RIBBON_FULL_FONT_ROW                                                                           \
    "toolbar;fontselectionedit;fontsizesedit;fontincreaseedit;fontdecreaseedit;separator;fontboldedit;"  \
    "fontitalicedit;fontunderlineedit;superscriptedit;subscriptedit;textcoloredit;highlighterpenedit"
// Neighbouring literals are joined with nothing between them, so a piece that is continued must
// end in ";": without it, aligntopedit and alignvcenteredit would become one key that matches
// neither. The joined text gives eight commands in sections of four, three and one, split by two
// separators. Each backslash must be the last character of its line, and a // comment inside the
// macro would swallow what follows. A change here reaches both the table page and the text page.
#define TW_RIBBON_ALIGNMENT_ROW                                                                           \
    "toolbar;alignleftedit;aligncenteredit;alignrightedit;alignjustifyedit;separator;aligntopedit;"      \
    "alignvcenteredit;alignbottomedit;separator;liststylemenuedit"

// Some keys here are registered by no manager ("remotecontrolremotecontrolman",
// the settings keys spelt "settingui", ...); they add nothing, and are kept as they stand.
const RibbonItemDef kRibbonItems[] = {
    // Ideamap: Clipboard
    {"pasteedit", "clipboard", true},
    {"cutedit", "clipboard", false},
    {"copyedit", "clipboard", false},
    {"deleteedit", "clipboard", false},
    {"showfindtoolbarfindman", "clipboard", true},
    // Ideamap: Edit
    {"menu;selectedit;selectalledit;selectallideasmindmapview;selectalllinksmindmapview;"
     "selectsamelevelideasmindmapview;selectsamestatusideasmindmapview;selectsametypeideasmindmapview;"
     "selectsubtreeideasmindmapview;selectsubtreelinksmindmapview;selectconnectedideasmindmapview",
     "edit", false},
    {"expandedit", "edit", false},
    {"shrinkedit", "edit", false},
    {"showsubtreemindmapview", "edit", false},
    {"hidesubtreemindmapview", "edit", false},
    {"addnoteedit", "edit", true},
    {"previousnoteedit", "edit", false},
    {"nextnoteedit", "edit", false},
    {"launchsettingssettingui", "edit", true},
    {"importsettingssettingui", "edit", false},
    {"exportsettingssettingui", "edit", false},
    {"tablemenutableman", "edit", false},
    // Style: Font
    {"toolbar;fontselectionedit;fontsizesedit;fontincreaseedit;fontdecreaseedit;separator;fontboldedit;"
     "fontitalicedit;fontunderlineedit",
     "fontedit", false},
    // View: Zoom
    {"zoomincamera", "zoom", true},
    {"zoomoutcamera", "zoom", true},
    {"zoomfactorcamera", "zoom", false},
    // View: 3D View
    {"tiltanglecamera", "3dview", false},
    {"rotanglecamera", "3dview", false},
    {"3dviewcamera", "3dview", true},
    // Tools: Tools
    {"ideastatusmenuideastatusman", "tools", false},
    {"remotecontrolremotecontrolman", "tools", false},
    {"optionssettingui", "tools", true},
    {"launchsettingssettingsui", "tools", true},
    {"optionssettingsui", "tools", true},
    {"userprofilessettingsui", "tools", true},
    // View: View
    {"showcameracameraman", "view", false},
    {"textviewdocwindowman", "view", true},
    {"mindmapviewdocwindowman", "view", true},
    {"splitviewmenudocwindowman", "view", true},
    {"splitviewhormtdocwindowman", "view", true},
    {"splitviewhortmdocwindowman", "view", true},
    {"splitviewvermtdocwindowman", "view", true},
    {"splitviewvertmdocwindowman", "view", true},
    {"fullscreendocwindowman", "view", true},
    // View: Windows
    {"newwindowdocwindowman", "viewwindows", false},
    {"switchwindowsdocwindowman", "viewwindows", true},
    // Layers: Layers
    {"addlayerlayerman", "layers", true},
    {"nextlayerlayerman", "layers", true},
    {"previouslayerlayerman", "layers", true},
    {"deletelayerlayerman", "layers", true},
    {"showeditlayerslayerman", "layers", true},
    {"showchangeideavisibilitylayerman", "layers", true},
    {"currentlayerlayerman", "layers", false},
    // Style: Idea Color
    {"ideashapecolorcomboboxmindmapview", "ideasettings", false},
    {"ideafillstylecomboboxmindmapview", "ideasettings", false},
    {"ideashapelinecolorcomboboxmindmapview", "ideasettings", false},
    {"autofillcolorlevelmindmapview", "ideasettings", true},
    {"autofillcolorprioritymindmapview", "ideasettings", true},
    // Style: Idea Shape
    {"ideashapesmindmapview", "ideashape", false},
    // Style: Link Settings
    {"linklinecolorcomboboxmindmapview", "linksettings", false},
    {"linklinewidthcomboboxmindmapview", "linksettings", false},
    {"linkstylecomboboxmindmapview", "linksettings", false},
    {"linklinestylecomboboxmindmapview", "linksettings", false},
    // Ideamap: Map
    {"ideatypelabelsmenumindmapview", "ideamap", false},
    {"createideasmindmapview", "ideamap", false},
    {"createlinkedideasmindmapview", "ideamap", false},
    {"linkideasmindmapview", "ideamap", false},
    {"showstyletoolbarsmindmapview", "ideamap", false},
    {"showviewtoolbarsmindmapview", "ideamap", false},
    {"rotateandtiltmodemindmapview", "ideamap", false},
    {"stickyideasmodemindmapview", "ideamap", false},
    {"explodeideasmindmapview", "ideamap", false},
    {"autorotatemindmapanimation", "ideamap", false},
    {"autoarrangemindmapanimation", "ideamap", false},
    // Ideamap: Layout
    {"subtreelayoutsmindmapview", "subtreelayout", false},
    // Table: Clipboard
    {"pasteedit", "tableclipboard", true},
    {"cutedit", "tableclipboard", false},
    {"copyedit", "tableclipboard", false},
    {"deleteedit", "tableclipboard", false},
    // Table: Font, Alignment
    {TW_RIBBON_FULL_FONT_ROW, "tablefont", false},
    {TW_RIBBON_ALIGNMENT_ROW, "tablealignment", false},
    // Table: Table
    {"tablepropertiestableman", "table", true},
    {"tablecellpropertiestableman", "table", false},
    {"tablerowaddtableman", "table", false},
    {"tablerowremovetableman", "table", false},
    {"tablecolumnaddtableman", "table", false},
    {"tablecolumnremovetableman", "table", false},
    {"tablerowmoveuptableman", "table", false},
    {"tablerowmovedowntableman", "table", false},
    {"tablecolumnmovelefttableman", "table", false},
    {"tablecolumnmoverighttableman", "table", false},
    // Table: References
    {"addreferencerefman", "tableref", true},
    {"editbibrefrefman", "tableref", true},
    // Review: Spelling
    {"spellcheckerspellman", "spelling", true},
    {"continousspellcheckerenabledspellman", "spelling", false},
    // Text: Clipboard
    {"pasteedit", "textclipboard", true},
    {"cutedit", "textclipboard", false},
    {"copyedit", "textclipboard", false},
    {"deleteedit", "textclipboard", false},
    // Text: Font, Paragraph
    {TW_RIBBON_FULL_FONT_ROW, "textfont", false},
    {TW_RIBBON_ALIGNMENT_ROW, "textparagraph", false},
    {"paragraphstructureedit", "textparagraph", true},
    // Text: Spelling
    {"spellcheckerspellman", "textspelling", true},
    {"continousspellcheckerenabledspellman", "textspelling", false},
    // Text: Tools
    {"showphrasebankphrasebankman", "texttools", true},
    {"addreferencerefman", "texttools", true},
    {"dictionaryspellman", "texttools", true},
    {"speakspeechman", "texttools", true},
    // Image: Clipboard, Zoom
    {"pasteedit", "imageclipboard", true},
    {"copyedit", "imageclipboard", true},
    {"zoomincamera", "imagezoom", true},
    {"zoomoutcamera", "imagezoom", true},
    {"zoomfactorcamera", "imagezoom", false},
    // Help: Help, Support. The help pages come first; the "Help" button shows the animated
    // demonstrations.
    {"helpcontentshelpan", "help", true},
    {"helpabouthelp", "help", true},
    {"homepagehelp", "help", true},
    {"animatedhelphelp", "help", true},
    {"technicalsupporthelp", "support", true},
    {"checkforupdateshelp", "support", true},
    // Tools: Clipart, Presenter, Narrator, Camera, Utility, Zotero, Paint Idea
    {"showhideclipart", "cliparttools", true},
    {"launchpresentationpresentationman", "presentertools", true},
    {"speakspeechman", "texttospeechtools", true},
    {"showcamerarealcamera", "cameratools", true},
    {"batchconvertdocman", "batchconverttools", true},
    {"showzoterowidgetzoteroman", "zoterotools", true},
    {"paintideascribbleman", "paintideatools", true},
    {nullptr, nullptr, false},
};

#undef TW_RIBBON_FULL_FONT_ROW
#undef TW_RIBBON_ALIGNMENT_ROW

} // namespace

// Gives the first row without a count: a reader steps on until key is null, as isContextualPage()
// does. The end row must stay last, since rows after it would not be reached, and without it the
// loop would run past the array.
const RibbonPageDef *ribbonPages()
{
    return kRibbonPages;
}

// A null alone does not mark the end here, because launcher is null in ordinary rows too, such as
// zoom. A reader has to test one of the other three fields, which are set in every row but the
// last.
const RibbonGroupDef *ribbonGroups()
{
    return kRibbonGroups;
}

// The items form one flat list in which groupKey, not position, ties a row to its group. A command
// may stand in several groups: "pasteedit" is large in all four clipboard groups, while "copyedit"
// is small in three and large on the image page. So a row is identified by name and group
// together, and changing a button's size on one page leaves the others alone.
const RibbonItemDef *ribbonItems()
{
    // As an example of a list row, the "menu" row of the edit group has selectedit as its lead and
    // then nine commands, from selectalledit to selectconnectedideasmindmapview. The font row of
    // the Style page is written out and shorter than the shared macro: it stops at
    // fontunderlineedit, so a change to the macro does not reach it.
    return kRibbonItems;
}

} // namespace RibbonMan
} // namespace Orvan
