#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

class QLabel;

namespace Orvan {
namespace MMViewSettingsUI {

// A sample idea as the map draws one: the shape of that name in the fill colour and fill
// style, with the title in the font and text colour at the title location.
struct IdeaStyleSample
{
    QString shapeName;
    QColor fillColor;
    QColor textColor;
    int fillStyle = 0;
    QFont font;
    int titleLocation = 0;
    QString title;

    // Whether the shapes factory knows the shape; a sample of an unknown shape draws nothing.
    bool hasShape() const;
    // The picture, transparent around the idea, which is fitted into the size; a null image
    // for an unknown shape or an empty size.
    QImage render(const QSize &size) const;
    // Shows the picture in the label; clears it when nothing is drawn, so that no sample of
    // another style stays in view.
    void showIn(QLabel *label, const QSize &size) const;
};

} // namespace MMViewSettingsUI
} // namespace Orvan
