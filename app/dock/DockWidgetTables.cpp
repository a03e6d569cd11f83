/*
 * Holds the fixed descriptions of the dock panels and tool bars, with lookups by key and helpers
 * for titles and settings groups. The manager walks the tool bar table from top to bottom to
 * create, arrange and list the bars, so the order of its rows is part of the layout. Titles are
 * stored untranslated and translated on request, so they follow the language in use at that
 * moment. The settings groups built here are shared by saving and restoring, which must agree on
 * them.
 */
#include "app/dock/DockWidgetTables.h"

#include "framework/settings/FeatureIds.h"

#include <QCoreApplication>

namespace Orvan {
namespace DockWidgetMan {

using namespace Global::Enums;
using namespace FeatureMan;

namespace {

// Must match the context written out in the rows below, or the translations are not found. It is
// also the full class name of the manager, so its tr() calls share the same context.
const char *const kDockTitleContext = "Orvan::DockWidgetMan::DockWidgetManager";

constexpr Qt::ToolBarArea T = Qt::TopToolBarArea;
constexpr Qt::ToolBarArea B = Qt::BottomToolBarArea;
constexpr Qt::ToolBarArea L = Qt::LeftToolBarArea;

} // namespace

// Built on the first call and unchanged afterwards, so references and pointers to its rows stay
// valid while the program runs.
const QVector<DockWidgetRow> &dockWidgetRows()
{
    static const QVector<DockWidgetRow> rows = {
        {DockClipartViewer, QT_TRANSLATE_NOOP("Orvan::DockWidgetMan::DockWidgetManager", "Clipart Viewer"),
         Qt::RightDockWidgetArea, false, true},
        {DockPhraseBankViewer, QT_TRANSLATE_NOOP("Orvan::DockWidgetMan::DockWidgetManager", "PhraseBank Viewer"),
         Qt::RightDockWidgetArea, false, false},
        {DockMindMapLayers, QT_TRANSLATE_NOOP("Orvan::DockWidgetMan::DockWidgetManager", "Layers"),
         Qt::TopDockWidgetArea, false, false},
        {DockIdeaLayerVisibility,
         QT_TRANSLATE_NOOP("Orvan::DockWidgetMan::DockWidgetManager", "Idea Visibility / Layer"),
         Qt::LeftDockWidgetArea, false, false},
        {DockZoteroViewer, QT_TRANSLATE_NOOP("Orvan::DockWidgetMan::DockWidgetManager", "Zotero Viewer"),
         Qt::RightDockWidgetArea, false, true},
        {DockPresentationControl, QT_TRANSLATE_NOOP("Orvan::DockWidgetMan::DockWidgetManager", "Presentation Control"),
         Qt::NoDockWidgetArea, true, false},
    };
    return rows;
}

const QVector<ToolBarRow> &toolBarRows()
{
#define TW_TB(text) QT_TRANSLATE_NOOP("Orvan::DockWidgetMan::DockWidgetManager", text)
    // Moving a row changes where its bar appears. The ToolBarDummy rows are line breaks and part
    // the table into four lines; toolBarLine counts them, so adding or removing one shifts the
    // bars that follow. The three areas at the end of a row are picked by the layout number: the
    // edit bar, with {T, B, L}, goes to the top, the bottom or the left.
    static const QVector<ToolBarRow> rows = {
        {ToolBarMenu, TW_TB("Menu Bar"), AnyFeatures, false, true, true, true, true, Qt::Horizontal, {T, B, T}},
        {ToolBarDummy, "", InitialTwoLinesOfToolBars, false, false, false, false, true, Qt::Horizontal, {T, B, T}},
        {ToolBarFile, TW_TB("File Actions"), SaveFile, false, true, true, true, true, Qt::Horizontal, {T, B, T}},
        {ToolBarEdit, TW_TB("Edit Actions"), EditDocument, false, true, true, true, true, Qt::Horizontal, {T, B, L}},
        {ToolBarOperation, TW_TB("Undo/Redo Actions"), Undo, false, true, true, true, true, Qt::Horizontal, {T, B, L}},
        {ToolBarFinder, TW_TB("Find"), Find, false, true, true, false, true, Qt::Horizontal, {T, B, T}},
        {ToolBarZoom, TW_TB("Zoom Actions"), Zoom, false, true, true, true, true, Qt::Horizontal, {T, B, T}},
        {ToolBarView, TW_TB("View Actions"), MapViewButton, false, true, true, true, true, Qt::Horizontal, {T, B, T}},
        {ToolBarLayer, TW_TB("Layer Actions"), Layers, false, true, true, false, true, Qt::Horizontal, {T, B, T}},
        {ToolBarTools, TW_TB("Tools"), AnyTools, false, true, true, true, true, Qt::Horizontal, {T, B, T}},
        {ToolBarHelp, TW_TB("Help Actions"), HelpToolBar, false, true, true, false, true, Qt::Horizontal, {T, B, T}},
        {ToolBarDummy, "", InitialTwoLinesOfToolBars, false, false, false, false, true, Qt::Horizontal, {T, B, B}},
        {ToolBarEditResize, TW_TB("Edit Resize Actions"), EditIdeaMap, false, true, false, true, true, Qt::Horizontal,
         {T, B, B}},
        {ToolBarEditFontSettings, TW_TB("Font Actions"), EditTextView, false, true, false, true, true, Qt::Horizontal,
         {T, B, B}},
        {ToolBarEditStyle, TW_TB("Edit Style Actions"), EditIdeaMap, false, true, false, true, true, Qt::Horizontal,
         {T, B, B}},
        {ToolBarTable, TW_TB("Table Actions"), AddTables, false, true, false, true, true, Qt::Horizontal, {T, B, B}},
        {ToolBarMindMap, TW_TB("Ideamap Actions"), EditIdeaMap, false, true, false, true, true, Qt::Horizontal, {T, B, L}},
        {ToolBarTextEdit, TW_TB("Text Actions"), EditTextView, false, true, false, true, true, Qt::Horizontal, {T, B, B}},
        {ToolBarIdeaShapeSettings, TW_TB("Idea Shape Actions"), IdeaStyleToolBar, false, true, false, true, true,
         Qt::Horizontal, {T, B, B}},
        {ToolBarLinkSettings, TW_TB("Link Style Actions"), LinkStyleToolBar, false, true, false, true, true,
         Qt::Horizontal, {T, B, B}},
        {ToolBarNotes, TW_TB("Note Actions"), NotesInTextEdit, false, true, false, false, true, Qt::Horizontal, {T, B, B}},
        {ToolBarTiltWheel, TW_TB("Tilt Thumbwheel"), ThreeDView, true, false, false, true, false, Qt::Vertical, {L, L, L}},
        {ToolBarDummy, "", InitialTwoLinesOfToolBars, false, false, false, false, true, Qt::Horizontal, {T, B, B}},
        {ToolBarRotateWheel, TW_TB("Rotate Thumbwheel"), ThreeDView, true, false, false, true, false, Qt::Horizontal,
         {L, L, L}},
    };
#undef TW_TB
    return rows;
}

// The pointer refers to the shared table and must not be deleted; null means the key has no row.
const DockWidgetRow *dockWidgetRow(int key)
{
    for (const DockWidgetRow &row : dockWidgetRows()) {
        if (row.key == key)
            return &row;
    }
    return nullptr;
}

// Returns a copy, because the fallback for an unknown key is a temporary that a reference could
// not outlive. ToolBarDummy occurs several times in the table, so looking it up gives the first of
// its rows.
ToolBarRow toolBarRow(int key)
{
    for (const ToolBarRow &row : toolBarRows()) {
        if (row.key == key)
            return row;
    }
    // A key without a row still gets usable defaults: no title, no special feature, and the top
    // area in the first and third layouts.
    return {key, "", AnyFeatures, false, true, true, true, true, Qt::Horizontal, {T, B, T}};
}

QString dockWidgetTitle(const DockWidgetRow &row)
{
    return QCoreApplication::translate(kDockTitleContext, row.title);
}

QString toolBarTitle(const ToolBarRow &row)
{
    // Tests the first character, so a title may be empty but never null; an empty one gives an
    // empty string without a translation lookup.
    return *row.title ? QCoreApplication::translate(kDockTitleContext, row.title) : QString();
}

// Panels and tool bars share the same prefix, so their key names must differ, or a panel and a bar
// would overwrite each other's saved values. Changing a name or the prefix loses the places users
// have saved.
QString dockWidgetGroup(int key)
{
    return QStringLiteral("ToolBars/") + dockWidgetKeyToString(key);
}

// The manager also reads the file bar's group to tell whether a layout was ever saved.
QString toolBarGroup(int key)
{
    return QStringLiteral("ToolBars/") + toolBarKeyToString(key);
}

} // namespace DockWidgetMan
} // namespace Orvan
