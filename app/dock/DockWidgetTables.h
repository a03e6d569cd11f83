#pragma once

#include "core/Enums.h"

#include <QString>
#include <QVector>
#include <Qt>

namespace Orvan {
namespace DockWidgetMan {

// The arrangements of the tool bars: as the program ships them, all at the bottom, or
// framing the map.
enum ToolBarLayout { PreferredLayout = 0, BottomLayout = 1, FrameLayout = 2 };

struct DockWidgetRow
{
    Global::Enums::DockWidgetKey key;
    const char *title;
    // Qt::NoDockWidgetArea: the panel is not docked at creation.
    Qt::DockWidgetArea area;
    bool floating;
    bool shown;
};

struct ToolBarRow
{
    // Global::Enums::ToolBarDummy stands for a line break between tool bars.
    int key;
    const char *title;
    int feature;
    bool ribbon;
    bool saved;
    bool standard;
    bool shown;
    bool arranged;
    Qt::Orientation orientation;
    // Per ToolBarLayout.
    Qt::ToolBarArea areas[3];

    bool isLineBreak() const { return key == Global::Enums::ToolBarDummy; }
};

const QVector<DockWidgetRow> &dockWidgetRows();
const QVector<ToolBarRow> &toolBarRows();
// The row of a panel key; null for an unknown key.
const DockWidgetRow *dockWidgetRow(int key);
// The row of a tool-bar key; keys missing from the table get the defaults for extra tool bars.
ToolBarRow toolBarRow(int key);

QString dockWidgetTitle(const DockWidgetRow &row);
QString toolBarTitle(const ToolBarRow &row);
// "ToolBars/" and the key's name.
QString dockWidgetGroup(int key);
QString toolBarGroup(int key);

} // namespace DockWidgetMan
} // namespace Orvan
