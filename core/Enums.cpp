/*
 * Translates between enumeration values, their key texts and the texts shown to the user, using
 * one constant table per enumeration. The public functions are mostly one-line calls that pass a
 * table to a shared template, which searches it row by row on the value or the key. List functions
 * apply the same single-value lookups to texts joined with semicolons. The tables hold plain
 * numbers that must agree with the enumerators in the header, since the compiler does not compare
 * them. Nothing here changes after start-up, and an unknown value or key yields an empty text or a
 * fallback number instead of an error.
 */
#include "core/Enums.h"

#include "core/OneValueLists.h"

#include <QCoreApplication>
#include <QStringList>

namespace Orvan {
namespace Global {
namespace Enums {

namespace {

// Leaves the literal as it is, so the tables hold source texts and translation happens at each
// lookup, in the language then installed. The context must equal the one in translatedColumn(), or
// no translation is found.
#define TR_ENUM(text) QT_TRANSLATE_NOOP("Orvan::Global::Enums", text)

// One row of a key table; the text columns a table does not use stay null.
struct Row
{
    int value;
    const char *key;
    // The null defaults let a row stop after its key. A row that has a description but no name
    // must write nullptr here to keep the columns in step.
    const char *name = nullptr;
    const char *description = nullptr;
    const char *menuText = nullptr;
    // Handed out untranslated by subtreeLayoutIconName().
    const char *iconName = nullptr;
};

// Taking the array by reference lets the compiler deduce N, which the range loop needs; a plain
// pointer would lose the length. The search compares the value column and not the index, so tables
// may start at 1 or be out of numeric order.
template<size_t N>
QString keyOf(const Row (&rows)[N], int value)
{
    for (const Row &row : rows) {
        if (row.value == value)
            return QLatin1String(row.key);
    }
    return QString();
}

// The caller picks the fallback, and it should be a number that no row uses: -1 for tables that
// start at 0, while tables that start at 1 can use 0. An empty key matches no row and gives the
// fallback too.
template<size_t N>
int valueOf(const Row (&rows)[N], const QString &key, int fallback)
{
    for (const Row &row : rows) {
        if (key == QLatin1String(row.key))
            return row.value;
    }
    return fallback;
}

// The member pointer selects the text column, so one search serves names, descriptions and menu
// texts. A null column gives an empty text, the same result as an unknown value; a text without a
// translation comes back in its source wording.
template<size_t N>
QString translatedColumn(const Row (&rows)[N], int value, const char *Row::*column)
{
    for (const Row &row : rows) {
        if (row.value == value)
            return row.*column ? QCoreApplication::translate("Orvan::Global::Enums", row.*column) : QString();
    }
    return QString();
}

// Values come out in row order, so moving a row in a table changes the order that callers of the
// matching values function receive.
template<size_t N>
QVector<int> valuesOf(const Row (&rows)[N])
{
    QVector<int> values;
    for (const Row &row : rows)
        values << row.value;
    return values;
}

// An unknown value adds an empty key instead of being dropped, so later entries keep their
// position: with subtree layouts, {0, 99, 1} becomes "star;;topdown". An empty list gives an empty
// text.
QString listToString(const QVector<int> &values, QString (*toKey)(int))
{
    QStringList keys;
    for (int value : values)
        keys << toKey(value);
    return keys.join(QLatin1Char(';'));
}

// Empty parts are kept: each gives the fallback value in its place, so the layer count holds.
QVector<int> listFromString(const QString &text, int (*fromKey)(const QString &))
{
    // One layer's list, the usual case, needs no list of pieces.
    if (!text.contains(QLatin1Char(';')))
        return Util::oneIntList(fromKey(text));
    QVector<int> values;
    // The default split behaviour keeps empty parts: "star;;topdown" gives three pieces and, for
    // subtree layouts, the values 0, -1 and 1.
    const QStringList keys = text.split(QLatin1Char(';'));
    for (const QString &key : keys)
        values << fromKey(key);
    return values;
}

// Only the value and key are filled in, so asking this table for a translated column would give an
// empty text.
const Row kArrowStyles[] = {
    {0, "noarrowstyle"},
    {1, "outline"},
    {2, "filled"},
    {3, "triangle"},
};

const Row kDirections[] = {
    {0, "nodirection"},
    {1, "lefttoright"},
    {2, "righttoleft"},
    {3, "bothways"},
};

const Row kLineStyles[] = {
    {0, "polygon"},
    {1, "spline"},
    {2, "flowchart"},
    {3, "organic"},
};

const Row kLinkTitleLocations[] = {
    {0, "center"}, {1, "end"}, {2, "offlink"}, {3, "along"}, {4, "moveable"}, {5, "hidden"},
};

// The name is the translated text for the user; the key beside it is what titleLocationFromKey()
// recognises, so the wording of the name can change without affecting key lookups.
const Row kTitleLocations[] = {
    {0, "ontop", TR_ENUM("on top (centered)")},
    {1, "underneath", TR_ENUM("underneath")},
    {2, "above", TR_ENUM("above")},
    {3, "left", TR_ENUM("left")},
    {4, "right", TR_ENUM("right")},
    {5, "invisible", TR_ENUM("invisible")},
};

// The columns after the key are name (unused, hence nullptr), description, menu text and icon
// name. The ampersand in a menu text marks the letter used as keyboard shortcut, and it sits on a
// different letter in each row: S, T, B, L, R, then S, i, m, i and a for the lists and the last
// two layouts.
const Row kSubtreeLayouts[] = {
    {0, "star", nullptr, TR_ENUM("Circular Layout"), TR_ENUM("&Star"), "layoutstar"},
    {1, "topdown", nullptr, TR_ENUM("Top down (root)"), TR_ENUM("&Top down"), "layouttoptobottom"},
    {2, "bottomup", nullptr, TR_ENUM("Bottom up (tree)"), TR_ENUM("&Bottom up"), "layoutbottomtotop"},
    {3, "lefttoright", nullptr, TR_ENUM("Left to right"), TR_ENUM("&Left to right"), "layoutlefttoright"},
    {4, "righttoleft", nullptr, TR_ENUM("Right to left"), TR_ENUM("&Right to left"), "layoutrighttoleft"},
    {5, "simplelistleft", nullptr, TR_ENUM("Simple list (left side seen from first to last)"),
     TR_ENUM("&Simple list left"), "simplelistleft"},
    {6, "simplelistright", nullptr, TR_ENUM("Simple list (right side seen from first to last)"),
     TR_ENUM("S&imple list right"), "simplelistright"},
    {7, "simplelistalternating", nullptr, TR_ENUM("Simple list (alternating left/right)"),
     TR_ENUM("Si&mple list alternating"), "simplelistalternating"},
    {8, "sideways", nullptr,
     TR_ENUM("Sideways layout (chapters: clockwise 12 o'clock and sections: top to bottom)"),
     TR_ENUM("S&ideways"), "layoutsideways"},
    {9, "sandwich", nullptr,
     TR_ENUM("Sandwich layout (chapters: clockwise 9 o'clock and sections: left to right)"),
     TR_ENUM("S&andwich"), "layoutsandwich"},
};

// Numbering starts at 1, which leaves 0 free as the answer for an unknown key; orientationToKey(0)
// then gives an empty text.
const Row kOrientations[] = {
    {1, "clockwise", TR_ENUM("Clockwise")},
    {2, "counterclockwise", TR_ENUM("Counterclockwise")},
};

// "Visible in 3D" is the stored display name of "visiblein2d".
const Row kGridVisibilities[] = {
    {1, "notvisible", TR_ENUM("Not Visible")},
    {2, "visiblein2d", TR_ENUM("Visible in 3D")},
    {3, "visiblealways", TR_ENUM("Always Visible")},
};

const Row kPenStyles[] = {
    {1, "solid"}, {2, "dash"}, {3, "dot"}, {4, "dashdot"}, {5, "dashdotdot"},
};

// The texts are in the description column, so they are read with &Row::description; &Row::name
// would find null and give an empty text.
const Row kAutoFillTextColorAlgorithms[] = {
    {0, "none", nullptr, TR_ENUM("Do not change color automatically")},
    {1, "level", nullptr, TR_ENUM("Use Level dependent color (chapter, section, subsection, paragraph, etc..)")},
    {2, "priority", nullptr, TR_ENUM("Chapter dependent color (introduction, chapter 1, chapter 2, etc..)")},
};

const Row kLinkLineColorAlgorithms[] = {
    {0, "none", nullptr, TR_ENUM("Do not change color automatically")},
    {1, "gradientcolor", nullptr, TR_ENUM("Use gradient color between Ideas.")},
    {2, "upideacolor", nullptr, TR_ENUM("Use color of the higher level idea.")},
    {3, "downideacolor", nullptr, TR_ENUM("Use color of the lower level idea.")},
};

const Row kLinkTitleFillColorAlgorithms[] = {
    {0, "none", nullptr, TR_ENUM("Do not change color automatically")},
    {1, "linkcolor", nullptr, TR_ENUM("Use color of the link.")},
    {2, "canvascolor", nullptr, TR_ENUM("Use color of map background.")},
};

const Row kControlPanelPositions[] = {
    {0, "topleft"}, {1, "topright"}, {2, "bottomleft"}, {3, "bottomright"},
};

const Row kSplitterLayouts[] = {
    {0, "maptext"}, {1, "textmap"}, {2, "mapovertext"}, {3, "textovermap"}, {4, "text"}, {5, "map"},
};

// Ordered from the longest unit to the shortest, and timeUnitValues() passes this order on.
const Row kTimeUnits[] = {
    {0, "years"}, {1, "months"}, {2, "weeks"}, {3, "days"}, {4, "hours"}, {5, "minutes"}, {6, "seconds"},
};

const Row kProjectItemTypes[] = {
    {0, "notaprojectitem", TR_ENUM("Not a project item")},
    {1, "resource", TR_ENUM("Resource")},
    {2, "event", TR_ENUM("Event")},
    {3, "task", TR_ENUM("Task")},
};

// The order of these two tables is the order in which lists of them are built.
const Row kDockWidgetKeys[] = {
    {0, "CLIPARTVIEWER"},       {1, "MINDMAPLAYERS"},  {2, "IDEALAYERVISIBILITY"},
    {4, "PRESENTATIONCONTROL"}, {3, "ZOTEROVIEWER"},   {5, "PHRASEBANKVIEWER"},
};

// Rows do not follow the numbers: value 7 stands before 5 and 6, and 12 and 13 before 9. Sorting
// them would alter the order described above, while lookups by value would still work. Never use a
// value as an index here: index 5 holds 7, "TOOLS".
const Row kToolBarKeys[] = {
    {0, "MENU"},
    {1, "FILE"},
    {2, "EDIT"},
    {3, "OPERATION"},
    {4, "ZOOM"},
    {7, "TOOLS"},
    {5, "VIEW"},
    {6, "HELP"},
    {8, "EDITRESIZE"},
    {12, "EDITFONTSETTINGS"},
    {13, "EDITSTYLE"},
    {9, "MINDMAP"},
    {10, "TEXTEDIT"},
    {11, "IDEASHAPESETTINGS"},
    {14, "LINKSETTINGS"},
    {15, "TILTWHEEL"},
    {16, "ROTATEWHEEL"},
    {17, "PRINTPREVIEW"},
    {18, "PRINTPREVIEWZOOM"},
    {19, "PRINTPREVIEWNAV"},
    {20, "AUTOCAM"},
    {21, "PRESENTATION"},
    {22, "SCHEDULER"},
    {23, "NOTES"},
    {24, "TEXTEDITMENU"},
    {25, "TEXTEDITFILE"},
    {26, "TEXTEDITEDIT"},
    {27, "TEXTEDITFONT"},
    {28, "TEXTEDITFORMAT"},
    {29, "TEXTEDITSTYLE"},
    {30, "TEXTEDITLINKS"},
    {31, "TEXTEDITVALIGN"},
    {32, "TEXTEDITUNDOREDO"},
    {33, "TEXTEDITEXTRA"},
    {34, "FINDER"},
    {35, "LAYER"},
    {36, "TABLE"},
    {37, "DUMMY"},
};

#undef TR_ENUM

} // namespace

QString arrowStyleToKey(int value) { return keyOf(kArrowStyles, value); }
// The -1 is no enumerator, so callers can tell an unknown key from ArrowStyleNone, which is 0 and
// has a key of its own.
int arrowStyleFromKey(const QString &key) { return valueOf(kArrowStyles, key, -1); }

QString directionToKey(int value) { return keyOf(kDirections, value); }
int directionFromKey(const QString &key) { return valueOf(kDirections, key, -1); }

QString lineStyleToKey(int value) { return keyOf(kLineStyles, value); }
int lineStyleFromKey(const QString &key) { return valueOf(kLineStyles, key, -1); }

QString linkTitleLocationToKey(int value) { return keyOf(kLinkTitleLocations, value); }
int linkTitleLocationFromKey(const QString &key) { return valueOf(kLinkTitleLocations, key, -1); }

QString titleLocationToKey(int value) { return keyOf(kTitleLocations, value); }
int titleLocationFromKey(const QString &key) { return valueOf(kTitleLocations, key, -1); }
QString titleLocationName(int value) { return translatedColumn(kTitleLocations, value, &Row::name); }
// The result includes the invisible location, since every row is listed.
QVector<int> titleLocationValues() { return valuesOf(kTitleLocations); }

QString subtreeLayoutToKey(int value) { return keyOf(kSubtreeLayouts, value); }

// The two aliases are tested before the table because no row holds them. They work in one
// direction only: a layout read from "tree" is written back as "star", and one read from
// "simplelist" as "simplelistalternating".
int subtreeLayoutFromKey(const QString &key)
{
    // Despite the key's wording the result is the star layout, for which isTreeLayout() is false.
    if (key == QLatin1String("tree"))
        return SubtreeLayoutStar;
    if (key == QLatin1String("simplelist"))
        return SubtreeLayoutSimpleListAlternating;
    return valueOf(kSubtreeLayouts, key, -1);
}

QString subtreeLayoutDescription(int value) { return translatedColumn(kSubtreeLayouts, value, &Row::description); }
QString subtreeLayoutMenuText(int value) { return translatedColumn(kSubtreeLayouts, value, &Row::menuText); }

// Searches the table itself because translatedColumn() would send the icon name through
// translation, and an icon name has to stay the same in every language.
QString subtreeLayoutIconName(int value)
{
    for (const Row &row : kSubtreeLayouts) {
        if (row.value == value)
            return QLatin1String(row.iconName);
    }
    return QString();
}

QString subtreeLayoutListToString(const QVector<int> &values) { return listToString(values, subtreeLayoutToKey); }
// The aliases work inside lists as well, since each piece goes through subtreeLayoutFromKey():
// "tree;simplelist" gives 0 and 7.
QVector<int> subtreeLayoutListFromString(const QString &text) { return listFromString(text, subtreeLayoutFromKey); }

bool isStarLayout(int value) { return value == SubtreeLayoutStar; }

// Together with isStarLayout() and isTreeLayout() this divides the ten layouts into groups without
// overlap; an unknown value such as -1 belongs to none of them.
bool isSimpleListLayout(int value)
{
    return value == SubtreeLayoutSimpleListLeft || value == SubtreeLayoutSimpleListRight
        || value == SubtreeLayoutSimpleListAlternating;
}

// The range test relies on the four directional layouts being numbered 1 to 4 without a gap.
// Sideways and sandwich lie beyond the simple lists 5 to 7, so they are named one by one.
bool isTreeLayout(int value)
{
    return (value >= SubtreeLayoutTopDown && value <= SubtreeLayoutRightToLeft) || value == SubtreeLayoutSideways
        || value == SubtreeLayoutSandwich;
}

QString orientationToKey(int value) { return keyOf(kOrientations, value); }
int orientationFromKey(const QString &key) { return valueOf(kOrientations, key, 0); }
QString orientationName(int value) { return translatedColumn(kOrientations, value, &Row::name); }
QString orientationListToString(const QVector<int> &values) { return listToString(values, orientationToKey); }
// An unreadable entry becomes 0 in its place: "clockwise;x" gives 1 and 0, and writing that list
// again gives "clockwise;".
QVector<int> orientationListFromString(const QString &text) { return listFromString(text, orientationFromKey); }

QString gridVisibilityToKey(int value) { return keyOf(kGridVisibilities, value); }
// Returns 0 for an unknown key, which is not a visibility; callers have to handle it before
// treating the result as one.
int gridVisibilityFromKey(const QString &key) { return valueOf(kGridVisibilities, key, 0); }
QString gridVisibilityName(int value) { return translatedColumn(kGridVisibilities, value, &Row::name); }
QVector<int> gridVisibilityValues() { return valuesOf(kGridVisibilities); }
QString gridVisibilityListToString(const QVector<int> &values) { return listToString(values, gridVisibilityToKey); }
QVector<int> gridVisibilityListFromString(const QString &text) { return listFromString(text, gridVisibilityFromKey); }

QString penStyleToKey(int value) { return keyOf(kPenStyles, value); }
// The fallback 0 equals Qt::NoPen, so an unknown key used directly as a Qt pen style draws no
// line.
int penStyleFromKey(const QString &key) { return valueOf(kPenStyles, key, 0); }

QString autoFillTextColorAlgorithmToKey(int value) { return keyOf(kAutoFillTextColorAlgorithms, value); }
int autoFillTextColorAlgorithmFromKey(const QString &key) { return valueOf(kAutoFillTextColorAlgorithms, key, -1); }
QString autoFillTextColorAlgorithmDescription(int value)
{
    return translatedColumn(kAutoFillTextColorAlgorithms, value, &Row::description);
}
// Lists "no automatic change" first, as value 0 heads the table; the two other color algorithm
// tables begin the same way.
QVector<int> autoFillTextColorAlgorithmValues() { return valuesOf(kAutoFillTextColorAlgorithms); }

QString linkLineColorAlgorithmToKey(int value) { return keyOf(kLinkLineColorAlgorithms, value); }
int linkLineColorAlgorithmFromKey(const QString &key) { return valueOf(kLinkLineColorAlgorithms, key, -1); }
QString linkLineColorAlgorithmDescription(int value)
{
    return translatedColumn(kLinkLineColorAlgorithms, value, &Row::description);
}
QVector<int> linkLineColorAlgorithmValues() { return valuesOf(kLinkLineColorAlgorithms); }

QString linkTitleFillColorAlgorithmToKey(int value) { return keyOf(kLinkTitleFillColorAlgorithms, value); }
int linkTitleFillColorAlgorithmFromKey(const QString &key) { return valueOf(kLinkTitleFillColorAlgorithms, key, -1); }
QString linkTitleFillColorAlgorithmDescription(int value)
{
    return translatedColumn(kLinkTitleFillColorAlgorithms, value, &Row::description);
}
QVector<int> linkTitleFillColorAlgorithmValues() { return valuesOf(kLinkTitleFillColorAlgorithms); }

QString controlPanelPositionToKey(int value) { return keyOf(kControlPanelPositions, value); }
// Here 0 is a real position, the top left corner, so an unknown key must be recognised by -1 and
// not by testing for zero.
int controlPanelPositionFromKey(const QString &key) { return valueOf(kControlPanelPositions, key, -1); }

QString splitterLayoutToKey(int value) { return keyOf(kSplitterLayouts, value); }
int splitterLayoutFromKey(const QString &key) { return valueOf(kSplitterLayouts, key, -1); }

QString timeUnitToKey(int value) { return keyOf(kTimeUnits, value); }
QVector<int> timeUnitValues() { return valuesOf(kTimeUnits); }

QString projectItemTypeName(int value) { return translatedColumn(kProjectItemTypes, value, &Row::name); }
QVector<int> projectItemTypeValues() { return valuesOf(kProjectItemTypes); }

// Found by value, so 3 gives "ZOTEROVIEWER" although that row is the fifth.
QString dockWidgetKeyToString(int value) { return keyOf(kDockWidgetKeys, value); }
QString toolBarKeyToString(int value) { return keyOf(kToolBarKeys, value); }

} // namespace Enums
} // namespace Global
} // namespace Orvan
