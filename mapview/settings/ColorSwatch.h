#pragma once

#include <QColor>

class QLabel;

namespace Orvan {
namespace MMViewSettingsUI {

// The colour swatches of the map's settings pages: a framed label showing a pixmap of its size
// filled with the colour.
class ColorSwatch
{
public:
    static void paint(QLabel *swatch, const QColor &colour);

private:
    ColorSwatch() = delete;
};

} // namespace MMViewSettingsUI
} // namespace Orvan
