/*
 * Declares the enumerations as plain numbers together with the functions that turn them into key
 * texts, display texts and lists. The enumerations are unscoped, so their values convert to int by
 * themselves, and the functions take and return int so that unknown numbers can pass through them.
 * A value read from a key should be checked for the fallback before it is cast to its enumeration.
 * Adding an enumerator also means adding a row to the matching table in the source file.
 */
#pragma once

#include <QString>
#include <QVector>

// Small enumerations shared by the document format, styles, settings and user interface.
// Their key texts are part of the file and settings formats; lookups compare case-sensitively.
namespace Orvan {
namespace Global {
namespace Enums {

// Enumerators carry the name of their type as a prefix because unscoped names all land in the one
// namespace.
enum ArrowStyle : int { ArrowStyleNone = 0, ArrowStyleOutline = 1, ArrowStyleFilled = 2, ArrowStyleTriangle = 3 };

// Values 1 and 2 are the single directions; 3 is also their bitwise combination, though the
// lookups treat it as a separate value.
enum Direction : int {
    DirectionNone = 0,
    DirectionLeftToRight = 1,
    DirectionRightToLeft = 2,
    DirectionBothWays = 3
};

enum LineStyle : int { LineStylePolygon = 0, LineStyleSpline = 1, LineStyleFlowChart = 2, LineStyleOrganic = 3 };

enum LinkTitleLocation : int {
    LinkTitleLocationCenter = 0,
    LinkTitleLocationEnd = 1,
    LinkTitleLocationOffLink = 2,
    LinkTitleLocationAlong = 3,
    LinkTitleLocationMoveable = 4,
    LinkTitleLocationHidden = 5
};

enum TitleLocation : int {
    TitleLocationOnTop = 0,
    TitleLocationUnderneath = 1,
    TitleLocationAbove = 2,
    TitleLocationLeft = 3,
    TitleLocationRight = 4,
    TitleLocationInvisible = 5
};

// The numbers matter beyond identity: isTreeLayout() tests the range from TopDown to RightToLeft,
// so a new layout must not be numbered between them unless it is a tree layout.
enum SubtreeLayout : int {
    SubtreeLayoutStar = 0,
    SubtreeLayoutTopDown = 1,
    SubtreeLayoutBottomUp = 2,
    SubtreeLayoutLeftToRight = 3,
    SubtreeLayoutRightToLeft = 4,
    SubtreeLayoutSimpleListLeft = 5,
    SubtreeLayoutSimpleListRight = 6,
    SubtreeLayoutSimpleListAlternating = 7,
    SubtreeLayoutSideways = 8,
    SubtreeLayoutSandwich = 9
};

// Has no enumerator for 0, the number that orientationFromKey() returns for an unknown key.
enum Orientation : int { OrientationClockwise = 1, OrientationCounterClockwise = 2 };

enum GridVisibility : int {
    GridVisibilityNotVisible = 1,
    GridVisibilityVisibleIn2D = 2,
    GridVisibilityVisibleAlways = 3
};

// The values are Qt's pen styles.
enum PenStyle : int {
    // Qt numbers its "no pen" style 0, which has no enumerator here but is what penStyleFromKey()
    // returns for an unknown key.
    PenStyleSolid = 1,
    PenStyleDash = 2,
    PenStyleDot = 3,
    PenStyleDashDot = 4,
    PenStyleDashDotDot = 5
};

enum AutoFillTextColorAlgorithm : int {
    AutoFillTextColorNone = 0,
    AutoFillTextColorLevel = 1,
    AutoFillTextColorPriority = 2
};

enum LinkLineColorAlgorithm : int {
    LinkLineColorNone = 0,
    LinkLineColorGradient = 1,
    LinkLineColorUpIdea = 2,
    LinkLineColorDownIdea = 3
};

enum LinkTitleFillColorAlgorithm : int {
    LinkTitleFillColorNone = 0,
    LinkTitleFillColorLink = 1,
    LinkTitleFillColorCanvas = 2
};

enum ControlPanelPosition : int {
    ControlPanelTopLeft = 0,
    ControlPanelTopRight = 1,
    ControlPanelBottomLeft = 2,
    ControlPanelBottomRight = 3
};

enum SplitterLayout : int {
    SplitterLayoutMapText = 0,
    SplitterLayoutTextMap = 1,
    SplitterLayoutMapOverText = 2,
    SplitterLayoutTextOverMap = 3,
    SplitterLayoutText = 4,
    SplitterLayoutMap = 5
};

// A larger number means a shorter unit, from years at 0 to seconds at 6.
enum TimeUnit : int {
    TimeUnitYears = 0,
    TimeUnitMonths = 1,
    TimeUnitWeeks = 2,
    TimeUnitDays = 3,
    TimeUnitHours = 4,
    TimeUnitMinutes = 5,
    TimeUnitSeconds = 6
};

enum ProjectItemType : int {
    ProjectItemNone = 0,
    ProjectItemResource = 1,
    ProjectItemEvent = 2,
    ProjectItemTask = 3
};

// These numbers differ from the row order of the key table, where the presentation control stands
// before the Zotero viewer.
enum DockWidgetKey : int {
    DockClipartViewer = 0,
    DockMindMapLayers = 1,
    DockIdeaLayerVisibility = 2,
    DockZoteroViewer = 3,
    DockPresentationControl = 4,
    DockPhraseBankViewer = 5
};

// The numbers run without a gap from 0 to 37, but they do not give the order of the key table.
enum ToolBarKey : int {
    ToolBarMenu = 0,
    ToolBarFile = 1,
    ToolBarEdit = 2,
    ToolBarOperation = 3,
    ToolBarZoom = 4,
    ToolBarView = 5,
    ToolBarHelp = 6,
    ToolBarTools = 7,
    ToolBarEditResize = 8,
    ToolBarMindMap = 9,
    ToolBarTextEdit = 10,
    ToolBarIdeaShapeSettings = 11,
    ToolBarEditFontSettings = 12,
    ToolBarEditStyle = 13,
    ToolBarLinkSettings = 14,
    ToolBarTiltWheel = 15,
    ToolBarRotateWheel = 16,
    ToolBarPrintPreview = 17,
    ToolBarPrintPreviewZoom = 18,
    ToolBarPrintPreviewNav = 19,
    ToolBarAutoCam = 20,
    ToolBarPresentation = 21,
    ToolBarScheduler = 22,
    ToolBarNotes = 23,
    ToolBarTextEditMenu = 24,
    ToolBarTextEditFile = 25,
    ToolBarTextEditEdit = 26,
    ToolBarTextEditFont = 27,
    ToolBarTextEditFormat = 28,
    ToolBarTextEditStyle = 29,
    ToolBarTextEditLinks = 30,
    ToolBarTextEditVAlign = 31,
    ToolBarTextEditUndoRedo = 32,
    ToolBarTextEditExtra = 33,
    ToolBarFinder = 34,
    ToolBarLayer = 35,
    ToolBarTable = 36,
    ToolBarDummy = 37
};

// Key lookups: toKey gives an empty text for an unknown value; fromKey gives -1 for an unknown
// key, except orientation, grid visibility and pen style, which give 0.
QString arrowStyleToKey(int value);
int arrowStyleFromKey(const QString &key);

QString directionToKey(int value);
int directionFromKey(const QString &key);

QString lineStyleToKey(int value);
int lineStyleFromKey(const QString &key);

QString linkTitleLocationToKey(int value);
int linkTitleLocationFromKey(const QString &key);

QString titleLocationToKey(int value);
int titleLocationFromKey(const QString &key);
// Gives a translated text meant for display; it cannot be turned back into a value, which needs
// the key.
QString titleLocationName(int value);
QVector<int> titleLocationValues();

QString subtreeLayoutToKey(int value);
// Also reads the keys of older files: "tree" (star) and "simplelist" (alternating list).
int subtreeLayoutFromKey(const QString &key);
QString subtreeLayoutDescription(int value);
QString subtreeLayoutMenuText(int value);
QString subtreeLayoutIconName(int value);
// Joins the keys with ";", one entry per layer and in the order given; an unknown value leaves its
// entry empty.
QString subtreeLayoutListToString(const QVector<int> &values);
// Unknown or empty entries become -1 and keep their place, so check each value before using it.
QVector<int> subtreeLayoutListFromString(const QString &text);
bool isStarLayout(int value);
bool isSimpleListLayout(int value);
// True for the four directional layouts, sideways and sandwich; star and the simple lists give
// false.
bool isTreeLayout(int value);

QString orientationToKey(int value);
int orientationFromKey(const QString &key);
QString orientationName(int value);
QString orientationListToString(const QVector<int> &values);
// Entries that cannot be read become 0 here, not -1 as in the subtree layout list.
QVector<int> orientationListFromString(const QString &text);

QString gridVisibilityToKey(int value);
int gridVisibilityFromKey(const QString &key);
QString gridVisibilityName(int value);
QVector<int> gridVisibilityValues();
QString gridVisibilityListToString(const QVector<int> &values);
// Uses 0 for unreadable entries, like the orientation list.
QVector<int> gridVisibilityListFromString(const QString &text);

QString penStyleToKey(int value);
int penStyleFromKey(const QString &key);

QString autoFillTextColorAlgorithmToKey(int value);
int autoFillTextColorAlgorithmFromKey(const QString &key);
// Translated on each call, so a text kept by the caller does not follow a later change of
// language; an unknown value gives an empty text.
QString autoFillTextColorAlgorithmDescription(int value);
QVector<int> autoFillTextColorAlgorithmValues();

QString linkLineColorAlgorithmToKey(int value);
int linkLineColorAlgorithmFromKey(const QString &key);
QString linkLineColorAlgorithmDescription(int value);
QVector<int> linkLineColorAlgorithmValues();

QString linkTitleFillColorAlgorithmToKey(int value);
int linkTitleFillColorAlgorithmFromKey(const QString &key);
QString linkTitleFillColorAlgorithmDescription(int value);
QVector<int> linkTitleFillColorAlgorithmValues();

QString controlPanelPositionToKey(int value);
int controlPanelPositionFromKey(const QString &key);

QString splitterLayoutToKey(int value);
int splitterLayoutFromKey(const QString &key);

// Works from value to key only; there is no function here that reads a time unit back from its
// key.
QString timeUnitToKey(int value);
QVector<int> timeUnitValues();

// An empty text means an unknown value; ProjectItemNone has a name of its own, "Not a project
// item".
QString projectItemTypeName(int value);
QVector<int> projectItemTypeValues();

QString dockWidgetKeyToString(int value);
// Gives the upper-case key, such as "TOOLS" for ToolBarTools, which is an identifier and is not
// translated.
QString toolBarKeyToString(int value);

} // namespace Enums
} // namespace Global
} // namespace Orvan
