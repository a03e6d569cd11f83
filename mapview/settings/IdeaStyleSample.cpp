#include "mapview/settings/IdeaStyleSample.h"

#include "shapes/base/Shape.h"
#include "shapes/client/ShapeClient.h"
#include "shapes/factory/ShapesFactory.h"

#include <QLabel>
#include <QMatrix>
#include <QPainter>
#include <QPixmap>
#include <QSizeF>

#include <algorithm>

namespace Orvan {
namespace MMViewSettingsUI {

namespace {

// The idea fills this share of the picture's smaller side, leaving a margin around it.
const double SampleFill = 0.85;
// Fitting passes: the title's height depends on the shape's width, so one pass may overshoot.
const int FitPasses = 3;

} // namespace

bool IdeaStyleSample::hasShape() const
{
    return ShapeLib::ShapesFactory::instance()->shape(shapeName) != nullptr;
}

QImage IdeaStyleSample::render(const QSize &size) const
{
    ShapeLib::Shape *shape = ShapeLib::ShapesFactory::instance()->shape(shapeName);
    if (!shape || size.isEmpty())
        return QImage();

    const QSizeF room = QSizeF(size) * SampleFill;
    double scale = std::min(room.width(), room.height());
    ShapeLib::ShapeClient client(shape, QMatrix(scale, 0, 0, scale, 0, 0), 1.0, title, font, titleLocation);
    client.setFillColor(fillColor);
    client.setColor3(textColor);
    client.setFillStyle(fillStyle);
    client.refresh();
    // The title above or below makes the idea taller than its shape: shrink until it fits.
    for (int pass = 0; pass < FitPasses; ++pass) {
        const QSizeF item = client.size();
        if (item.isEmpty())
            break;
        const double fit = std::min(room.width() / item.width(), room.height() / item.height());
        if (fit >= 1.0)
            break;
        scale *= fit;
        client.setMatrix(QMatrix(scale, 0, 0, scale, 0, 0));
        client.refresh();
    }

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.translate(size.width() / 2.0, size.height() / 2.0);
    client.paint(&painter, false, false, 1.0, 1.0);
    painter.end();
    return image;
}

void IdeaStyleSample::showIn(QLabel *label, const QSize &size) const
{
    const QImage image = render(size);
    if (image.isNull())
        label->clear();
    else
        label->setPixmap(QPixmap::fromImage(image));
}

} // namespace MMViewSettingsUI
} // namespace Orvan
