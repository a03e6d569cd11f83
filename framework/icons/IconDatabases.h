#pragma once

namespace Orvan {
namespace IconDB {

// Start-up of the five picture databases, as one step.
class IconDatabases
{
public:
    // Registers the pictures compiled into the framework library. A static library's
    // resources are only linked in when someone calls this; safe to call more than once.
    static void initResources();

    // The button-size number to draw icons at: the last fixed-size feature switch that
    // is on (16 to 64 pixels as 0 to 4), else the "iconsize" program option.
    static int buttonSizeIndex(int iconSizeOption);
    // 2019 for the flat SVG button set, else 0.
    static int buttonSet();

    // Creates the pixmap, SVG icon and marker databases, in that order.
    static void createAll(int iconSizeOption);
};

} // namespace IconDB
} // namespace Orvan
