/*
 * Holds the table that ties each feature id to its key, its display name and its kind, together
 * with the set of on/off bits indexed by the same ids. The static queries read the table alone and
 * say what an id is; setBit and testBit touch the bits alone and say whether it is on. setByKey
 * joins the two, turning a key text into ids and setting their bits. A new set starts with
 * everything off, and FeatureManager then uses hasSwitch to find the bits to turn on. The table is
 * constant, so the queries need no set-up.
 */
#include "framework/settings/Features.h"

namespace Orvan {
namespace FeatureMan {

namespace {

// One line of the table. The texts are pointers to string literals, which last for the whole run,
// so rows can be handed out by pointer and nothing has to be freed.
struct FeatureRow
{
    // The bit index in a Features set and the number callers pass to FeatureManager::isEnabled. It
    // has to be below BitCount, or setBit ignores it and the feature stays off.
    int id;
    // The text that the user's settings name the feature by. Changing its spelling makes entries
    // already stored under the old one match nothing. Must not be null, since setByKey compares it
    // without a check.
    const char *key;
    const char *displayName;   // null: the key says it all
    bool category;             // a heading of the feature matrix, no switch
};

// The ids are written out because they are not the row positions: 57 and 58 are unused, so id 59
// sits at index 57. Giving a row another number moves its key to another switch. A heading covers
// the rows after it by id order alone, as ToolsFeatures (59) stands before 60 to 80. The last
// column decides what is a heading, not the name: GettingStartedFeatures (179) is a switch. A new
// switch row is on from start-up unless featuresOff in FeatureManager.cpp lists its id.
const FeatureRow featureRows[] = {
    {0, "FileFeatures", nullptr, true},
    {1, "NewFile", nullptr, false},
    {2, "NewFromTemplateFile", nullptr, false},
    {3, "ImportInspiration", nullptr, false},
    {4, "ImportMindView", nullptr, false},
    {5, "ImportMindGenius", nullptr, false},
    {6, "ImportMindManager", nullptr, false},
    {7, "ImportRTF", nullptr, false},
    {8, "ExportRTF", nullptr, false},
    {9, "ExportSVG", nullptr, false},
    {10, "ImportDOC", nullptr, false},
    {11, "ExportDOC", nullptr, false},
    {12, "ExportDOCX", nullptr, false},
    {13, "ImportODT", nullptr, false},
    {14, "ExportODT", nullptr, false},
    {15, "ExportPPTX", nullptr, false},
    {16, "ImportTableCSV", nullptr, false},
    {17, "ExportTableCSV", nullptr, false},
    {18, "ImportTableXLS", nullptr, false},
    {19, "ExportTableXLS", nullptr, false},
    {20, "ExportImage", nullptr, false},
    {21, "ImportHTML", nullptr, false},
    {22, "ImportEndNoteXML", nullptr, false},
    {23, "ImportRIS", nullptr, false},
    {24, "ImportPubMed", nullptr, false},
    {25, "ImportMSXmlBibliography", nullptr, false},
    {26, "ImportExportBookmarks", nullptr, false},
    {27, "ExportPDF", nullptr, false},
    {28, "ExportMSXmlBibliograpy", nullptr, false},
    {29, "TrueUnicodeXML", nullptr, false},
    {30, "ImportExportTabOutline", nullptr, false},
    {31, "FileProperties", nullptr, false},
    {32, "EditEmbeddedFiles", nullptr, false},
    {33, "SaveFile", nullptr, false},
    {34, "SaveAsTemplateFile", nullptr, false},
    {35, "SaveSettings", nullptr, false},
    {36, "WebsiteExport", nullptr, false},
    {37, "WebsiteExportSettings", nullptr, false},
    {38, "WebsiteUpload", nullptr, false},
    {39, "WebsiteExportExtraOptions", nullptr, false},
    {40, "PrintFile", nullptr, false},
    {41, "BatchConvert", nullptr, false},
    {42, "ExportOutline", nullptr, false},
    {43, "ExportLaTeX", nullptr, false},
    {44, "ExportBibTeX", nullptr, false},
    {45, "AutoSaveToFolder", nullptr, false},
    {46, "ExportCSV", nullptr, false},
    {47, "ImportCSV", nullptr, false},
    {48, "OpenFromWeb", nullptr, false},
    {49, "OpenFilePreviewDialog", nullptr, false},
    {50, "RecentFiles", nullptr, false},
    {51, "IdeaBank", nullptr, false},
    {52, "PhraseBankMacros", nullptr, false},
    {53, "Dictionaries", nullptr, false},
    {54, "Examples", nullptr, false},
    {55, "GoogleDrive", nullptr, false},
    {56, "MultipleWindows", nullptr, false},
    {59, "ToolsFeatures", nullptr, true},
    {60, "SpellChecker", nullptr, false},
    {61, "SubjectDictionaries", nullptr, false},
    {62, "SubjectDictionariesViewer", nullptr, false},
    {63, "TextToSpeech", nullptr, false},
    {64, "Presenter", nullptr, false},
    {65, "Scribble", nullptr, false},
    {66, "ClipartViewer", nullptr, false},
    {67, "ClipartTranslate", nullptr, false},
    {68, "ClipartViewerInitiallyHidden", nullptr, false},
    {69, "PhraseBank", nullptr, false},
    {70, "PhraseBankTranslate", nullptr, false},
    {71, "PhraseBankViewerInitiallyHidden", nullptr, false},
    {72, "RenameClipartSymbolLibrary", nullptr, false},
    {73, "ReorderTopLevelClipart", nullptr, false},
    {74, "RemoteControlMaster", nullptr, false},
    {75, "RemoteControlSlave", nullptr, false},
    {76, "UserProfiles", nullptr, false},
    {77, "AccessControl", nullptr, false},
    {78, "RealCamera", nullptr, false},
    {79, "ZoteroViewer", nullptr, false},
    {80, "AnyTools", nullptr, false},
    {81, "GeneralEditFeatures", nullptr, true},
    {82, "EditDocument", nullptr, false},
    {83, "AutoArrange", nullptr, false},
    {84, "ContinousAutoArrange", nullptr, false},
    {85, "AutoRotate", nullptr, false},
    {86, "CollapseExpandSubtree", nullptr, false},
    {87, "ShowHideInTextView", nullptr, false},
    {88, "ShowHideTitleInTextView", nullptr, false},
    {89, "OrvansFlying", "Brainstorming Mode", false},
    {90, "AddTableOfContents", nullptr, false},
    {91, "IdeaAndLinkStyle", nullptr, false},
    {92, "LockIdeas", nullptr, false},
    {93, "FullScreen", nullptr, false},
    {94, "Undo", nullptr, false},
    {95, "Zoom", nullptr, false},
    {96, "ZoomFactor", nullptr, false},
    {97, "ChangeLinkToReference", nullptr, false},
    {98, "ExpandAndShrink", nullptr, false},
    {99, "ShowWordCount", nullptr, false},
    {100, "RequiredWordCount", nullptr, false},
    {101, "FontToolBar", nullptr, false},
    {102, "FontToolButtonMenu", nullptr, false},
    {103, "Find", nullptr, false},
    {104, "EditIdeaMapFeatures", nullptr, true},
    {105, "EditIdea", nullptr, false},
    {106, "EditIdeaMap", nullptr, false},
    {107, "EditLinkTitles", nullptr, false},
    {108, "ShowLinkTitles", nullptr, false},
    {109, "ConvertIdeas", nullptr, false},
    {110, "CopyMapAsImage", nullptr, false},
    {111, "Quizdrill", "Quiz Drill Features", false},
    {112, "ProjectPlanner", "Project Planner Features", false},
    {113, "IdeaStatus", "Idea Status (tickbox in text reflected on map)", false},
    {114, "IdeaStatusToolButtonMenu", nullptr, false},
    {115, "ThreeDView", nullptr, false},
    {116, "ThreeDThumbWheels", nullptr, false},
    {117, "RotateAndTiltMode", nullptr, false},
    {118, "MapStyleButton", nullptr, false},
    {119, "MapViewButton", nullptr, false},
    {120, "AddHyperlinkIdeas", nullptr, false},
    {121, "CanvasBackgroundImage", nullptr, false},
    {122, "AddTables", nullptr, false},
    {123, "AddImages", nullptr, false},
    {124, "IdeaStyleToolBar", nullptr, false},
    {125, "IdeaColorDropdown", nullptr, false},
    {126, "IdeaShapeDropdown", nullptr, false},
    {127, "IdeaFillStyleDropdown", nullptr, false},
    {128, "LinkStyleToolBar", nullptr, false},
    {129, "FlipIdea", nullptr, false},
    {130, "RotateIdea", nullptr, false},
    {131, "AlignIdeaTitle", nullptr, false},
    {132, "IdeaTitleAlwaysUnderneath", nullptr, false},
    {133, "ChangeOrderOrientation", nullptr, false},
    {134, "CreateLinkedIdeas", nullptr, false},
    {135, "StickyIdeas", nullptr, false},
    {136, "SimpleListLayout", nullptr, false},
    {137, "TreeLayout", nullptr, false},
    {138, "RectangularLinks", nullptr, false},
    {139, "MixedLayouts", nullptr, false},
    {140, "Layers", nullptr, false},
    {141, "SaveAddedDate", nullptr, false},
    {142, "ShowAddedDate", nullptr, false},
    {143, "ShowAddedAge", nullptr, false},
    {144, "SaveModifiedDate", nullptr, false},
    {145, "ShowModifiedDate", nullptr, false},
    {146, "ShowModifiedAge", nullptr, false},
    {147, "Grid", nullptr, false},
    {148, "IdeaEditorSubWindows", "Double-click on idea opens separate editor window", false},
    {149, "IdeaMoveBounce", nullptr, false},
    {150, "IdeaMapExplode", nullptr, false},
    {151, "SplitIdeas", nullptr, false},
    {152, "AnimateSelectedItems", nullptr, false},
    {153, "AlwaysDropImagesAsTextIntoMap", nullptr, false},
    {154, "SnapToGrid", nullptr, false},
    {155, "EditTextViewFeatures", nullptr, true},
    {156, "EditTextView", nullptr, false},
    {157, "TextViewBrowseHyperlinks", nullptr, false},
    {158, "TextViewDifferentPastedFont", nullptr, false},
    {159, "RefViewTableView", nullptr, false},
    {160, "TOCTableView", nullptr, false},
    {161, "LOITableView", nullptr, false},
    {162, "LOTTableView", nullptr, false},
    {163, "TableTableView", nullptr, false},
    {164, "AddBibliography", nullptr, false},
    {165, "OfferPasteTextAsQuotation", "When pasting text, offer to paste as quotation and add reference placeholder", false},
    {166, "StylesFolder", nullptr, false},
    {167, "NotesInTextEdit", nullptr, false},
    {168, "ShowParagraphStructure", nullptr, false},
    {169, "ColorsInTitles", nullptr, false},
    {170, "AddInTextReferences", nullptr, false},
    {171, "HeaderFooter", nullptr, false},
    {172, "AlwaysDropImagesAsEmbeddedIntoText", nullptr, false},
    {173, "HelpFeatures", nullptr, true},
    {174, "HelpFunctions", nullptr, false},
    {175, "HelpTips", nullptr, false},
    {176, "HelpShowTipsAtStartup", "Show Tips at Startup (does not work with OpenFilePreviewDialog)", false},
    {177, "HelpViewer", nullptr, false},
    {178, "HelpToolBar", nullptr, false},
    {179, "GettingStartedFeatures", nullptr, false},
    {180, "LoadStartupFile", nullptr, false},
    {181, "LoadGettingStartedPage", nullptr, false},
    {182, "CustomisationFeatures", nullptr, true},
    {183, "LargeButtons", nullptr, false},
    {184, "KidsStyle", nullptr, false},
    {185, "CalmBlueStyle", nullptr, false},
    {186, "PinkSkyStyle", nullptr, false},
    {187, "WindowsStyle", nullptr, false},
    {188, "WindowsXPStyle", nullptr, false},
    {189, "WindowsVistaStyle", nullptr, false},
    {190, "FusionStyle", nullptr, false},
    {191, "AutoArrangeDockWidgets", nullptr, false},
    {192, "OneClickArrangeDockWidgets", nullptr, false},
    {193, "LanguageSelect", nullptr, false},
    {194, "DefaultLocalizationENGB", nullptr, false},
    {195, "DefaultLocalizationEN", nullptr, false},
    {196, "InitialTwoLinesOfToolBars", nullptr, false},
    {197, "ArrangeDockWidgets", "Arrange Dock Windows", false},
    {198, "AnimateActionButtons", nullptr, false},
    {199, "ButtonSize16Only", nullptr, false},
    {200, "ButtonSize24Only", nullptr, false},
    {201, "ButtonSize32Only", nullptr, false},
    {202, "ButtonSize48Only", nullptr, false},
    {203, "ButtonSize64Only", nullptr, false},
    {204, "SoftwareUpdateInfo", nullptr, false},
    {205, "ChangeApplicationFont", nullptr, false},
    {206, "Buttons2013", nullptr, false},
    {207, "Buttons2015", nullptr, false},
    {208, "Buttons2015", nullptr, false},
    {209, "ButtonsSVG", "Use flat SVG button set", false},
    {210, "GettingStartedToolBar", nullptr, false},
    {211, "EnableLockToolBars", nullptr, false},
    {212, "EnableToolBarTitles", nullptr, false},
    {213, "EnableShowHideStatusBar", nullptr, false},
    {214, "SeparateMindmapAndTextViewButtons", "Separate tool buttons for mindmap and text view", false},
    {215, "RibbonOptional", nullptr, false},
    {216, "Ribbon", "Ribbon Top Level Menu", false},
    {217, "InternalOnlyFeatures", nullptr, true},
    {218, "GetFeaturesFromSettings", "Get Features from Registry", false},
    {219, "SaveFeatureMatrix", nullptr, false},
    {220, "GUISelect", nullptr, false},
    {221, "GLView", nullptr, false},
    {222, "AnyFeatures", nullptr, false},
};

// Finds a row by comparing ids, since gaps in the numbering rule out using the id as an index. The
// result points into the constant table and stays valid. Each call scans from the top, which is
// cheap for a table of this size.
const FeatureRow *findRow(int id)
{
    for (const FeatureRow &row : featureRows) {
        if (row.id == id)
            return &row;
    }
    // Reached for the gaps, for negative ids and for ids past the last row; the callers each turn
    // null into false or an empty text.
    return nullptr;
}

} // namespace

// All bits start off, so whatever should be on has to be set afterwards, as
// FeatureManager::initialise does.
Features::Features()
    : m_bits(BitCount, false)
{
}

Features::~Features() = default;

// Checks the range only, not the table: a heading's bit could be set here, so
// FeatureManager::initialise asks hasSwitch before it turns one on.
void Features::setBit(int id, bool on)
{
    // An id out of range is dropped silently, so the bit array is not indexed past its end.
    if (id >= 0 && id < BitCount)
        m_bits.setBit(id, on);
}

bool Features::testBit(int id) const
{
    // The order matters: the range tests come first and stop the expression before the bit array
    // sees a bad index. An id out of range therefore reads as off, just like a feature that was
    // switched off.
    return id >= 0 && id < BitCount && m_bits.testBit(id);
}

// Applies one key from the user's settings. The comparison is exact, letter case included: "Zoom"
// with false clears bit 95, while "zoom" changes nothing. An unknown or empty key is passed over
// without a message, so settings that name features absent from the table still load.
void Features::setByKey(const QString &key, bool on)
{
    for (const FeatureRow &row : featureRows) {
        // Skipping headings keeps a settings entry such as "FileFeatures" from setting a bit that
        // stands for no feature.
        if (!row.category && key == QLatin1String(row.key))
            setBit(row.id, on);
    }
}

// False both for a heading and for an id without a row. A caller that must tell them apart looks
// at key(), which is empty only for the missing row, as featureMatrixRows does.
bool Features::hasSwitch(int id)
{
    const FeatureRow *row = findRow(id);
    return row && !row->category;
}

QString Features::key(int id)
{
    const FeatureRow *row = findRow(id);
    // Read as Latin-1, so keys should stay plain ASCII to come out the same whatever the encoding
    // of the source.
    return row ? QString::fromLatin1(row->key) : QString();
}

// Meant for people to read, where key() is meant for settings: id 89 gives "Brainstorming Mode"
// here and "OrvansFlying" there. The text comes straight from the table and isn't translated.
QString Features::displayName(int id)
{
    const FeatureRow *row = findRow(id);
    if (!row)
        return QString();
    // A row without a name of its own answers its key, so the result is empty only when the id has
    // no row; id 95 gives "Zoom".
    return QString::fromLatin1(row->displayName ? row->displayName : row->key);
}

} // namespace FeatureMan
} // namespace Orvan
