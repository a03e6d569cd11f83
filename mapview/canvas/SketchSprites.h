#pragma once

#include <QColor>
#include <QImage>
#include <QPolygonF>
#include <QVector>

class QBrush;
class QPainter;
class QPointF;

namespace Orvan {
namespace MMView {

// The pictures of one small outline as a view far out fills it: a view of the whole map fills
// thousands of ideas a few pixels across that look alike, and a smoothed polygon costs the
// painter far more to set up than the few pixels it covers. Each picture is the outline
// filled at the view's scale with its centre at one of a grid of places within a pixel, made
// the first time an idea stands there and drawn at whole pixels, a thirty-second of a pixel from
// where the idea's own fill would lie. A look drawn only a few times at a scale, or one too
// large, is filled the usual way, and the pictures of all looks together stay within a
// budget.
class SketchSprites
{
public:
    SketchSprites() = default;
    ~SketchSprites();
    SketchSprites(const SketchSprites &) = delete;
    SketchSprites &operator=(const SketchSprites &) = delete;

    // Draws the outline (about the idea's centre at, in scene units) filled with the brush and
    // edged with a hairline of the outline colour (none if invalid), as the painter would;
    // false, with nothing drawn, where a picture would not show the same.
    bool draw(QPainter *painter, const QPolygonF &polygon, const QPointF &at, const QBrush &fill,
              const QColor &outline);

    // Places within a pixel, each way.
    static constexpr int Places = 16;
    // How many times a look is filled at one scale before its pictures are made.
    static constexpr int FillsBeforePictures = 8;
    // How large, in pixels either way, a look's pictures may be.
    static constexpr int MostPictureSide = 24;
    // The bytes the pictures of all looks may hold, in one thread.
    static constexpr qint64 MostBytes = 4 * 1024 * 1024;
    // How many colourings of a look keep pictures: a map colours its ideas by level, and a
    // selected idea is edged in the selection colour.
    static constexpr int MostColourings = 4;

private:
    struct Colouring
    {
        QRgb fill = 0;
        // The hairline's colour, or none.
        QRgb outline = 0;
        bool outlined = false;
        int fills = 0;
        QVector<QImage> pictures;
        qint64 bytes = 0;
    };
    Colouring &colouring(QRgb fill, const QColor &outline);
    static void drop(Colouring &colouring);

    double m_scale = 0;
    QVector<Colouring> m_colourings;
};

} // namespace MMView
} // namespace Orvan
