// Title layout and fitting of the shape base: measuring the item for a title, growing or
// shrinking the shape until the title just fits, and laying titles out inside outlines.
#include "shapes/base/Shape.h"

#include "shapes/base/ShapeDrawData.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <memory>

namespace Orvan {
namespace ShapeLib {

namespace {

// Fitting steps are bounded: a title that never fits (or a shape that never shrinks below its
// default size) must not hang the program.
constexpr int FitStepLimit = 200;
// Elisions and restarts of one layout are bounded for the same reason.
constexpr int LayoutPassLimit = 400;

QFont unscaledFont(const ShapeDrawData &d)
{
    QFont font = d.font();
    if (d.scale() > 0 && font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() / d.scale());
    return font;
}

// x coordinates where the polygon's edges cross the horizontal line at y; a vertex is counted
// on one of its two edges only, so a closed outline gives an even number of crossings.
void appendScanCrossings(const QPolygonF &polygon, double y, QVector<double> &xs)
{
    const int n = polygon.size();
    for (int i = 0; i + 1 < n; ++i) {
        const QPointF &p = polygon.at(i);
        const QPointF &q = polygon.at(i + 1);
        if ((p.y() <= y && y < q.y()) || (q.y() <= y && y < p.y()))
            xs.append(p.x() + (y - p.y()) * (q.x() - p.x()) / (q.y() - p.y()));
    }
}

double centroidHeight(const QPolygonF &polygon, const QRectF &box)
{
    double numerator = 0;
    double denominator = 0;
    for (int i = 0; i + 1 < polygon.size(); ++i) {
        const QPointF &p = polygon.at(i);
        const QPointF &q = polygon.at(i + 1);
        const double cross = p.x() * q.y() - q.x() * p.y();
        numerator += (p.y() + q.y()) * cross;
        denominator += 3 * cross;
    }
    if (denominator == 0)
        return box.center().y();
    return numerator / denominator;
}

} // namespace

double Shape::widestWordWidth(const QFontMetricsF &metrics, const QString &text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    double widest = 0;
    const QStringList words = text.split(blanks, Qt::SkipEmptyParts);
    for (const QString &word : words)
        widest = std::max(widest, metrics.boundingRect(word).width());
    return widest;
}

bool Shape::layoutTitle(double scale, const ShapeDrawData *d, QSizeF &itemSize, QPointF &shapeOffset,
                        QSizeF &shapeSize) const
{
    return titleGeometry(scale, d, itemSize, shapeOffset, shapeSize, true);
}

bool Shape::titleGeometry(double scale, const ShapeDrawData *d, QSizeF &itemSize, QPointF &shapeOffset,
                          QSizeF &shapeSize, bool checkFit) const
{
    if (!d)
        return false;
    const int location = d->textFlags();

    double ratio = aspectRatio(d);
    if (!(ratio > 0) || !std::isfinite(ratio))
        ratio = 1.0;
    const QRectF unitBox(0, 0, 1000, int(1000 / ratio));
    const QRectF mapped = d->matrix().mapRect(unitBox);
    const QSizeF size(mapped.width() * 0.001 * scale, mapped.height() * 0.001 * scale);

    shapeSize = size;
    shapeOffset = QPointF(0, 0);
    QSizeF item = size;
    // A layout merely applied, as each step of a tilted turn applies it to every idea, needs
    // the title only where it stands beside the shape.
    if (!checkFit && location != 1 && location != 2) {
        itemSize = item;
        return true;
    }
    const QFont font = unscaledFont(*d);
    const QFontMetricsF metrics(font);
    const QString text = d->text();
    bool result = true;
    // Only the sizes are wanted when the layout is merely applied: measuring whether the
    // title fits is the costly part and is skipped then.
    if (checkFit)
        result = !(widestWordWidth(metrics, text) > size.width());

    if (location == 0) {
        if (checkFit)
            result = layoutTextInOutline(text, QRectF(0, 0, size.width(), size.height()), d->titleAlignment(), font);
    } else if (location == 1 || location == 2) {
        const QRectF box(0, 0, int(size.width()), int(size.height() * 100));
        const QRectF t = metrics.boundingRect(box, Qt::TextWordWrap | Qt::AlignBottom | Qt::AlignHCenter, text);
        item.setHeight(int(size.height() + t.height()));
        shapeOffset = QPointF(0, location == 1 ? -t.height() / 2 : t.height() / 2);
    }
    itemSize = item;
    return result;
}

bool Shape::titleFits(double scale, const ShapeDrawData *d) const
{
    QSizeF item;
    QPointF offset;
    QSizeF shape;
    return layoutTitle(scale, d, item, offset, shape);
}

bool Shape::isBelowDefaultSize(double scale, const ShapeDrawData *d) const
{
    QSizeF item;
    QPointF offset;
    QSizeF shape;
    layoutTitle(scale, d, item, offset, shape);
    const QSize minimum = defaultSize();
    return shape.height() < minimum.height() || shape.width() < minimum.width();
}

void Shape::applyTitleLayout(double scale, ShapeDrawData *d) const
{
    if (!d)
        return;
    QSizeF item;
    QPointF offset;
    QSizeF shape;
    titleGeometry(scale, d, item, offset, shape, false);
    d->setSize(item);
    d->setShapeOffset(offset);
    d->setShapeSize(shape);
}

bool Shape::fitTitle(ShapeDrawData *d) const
{
    if (!d)
        return false;
    double s = 1.0;
    if (!d->text().isEmpty()) {
        if (titleFits(1.0, d)) {
            for (int step = 0; step < FitStepLimit; ++step) {
                s = s / 1.1;
                if (isBelowDefaultSize(s, d) || !titleFits(s, d)) {
                    s = s * 1.1;
                    break;
                }
            }
        } else {
            for (int step = 0; step < FitStepLimit; ++step) {
                s = s * 1.1;
                if (titleFits(s, d))
                    break;
            }
        }
    }
    QMatrix m = d->matrix();
    m.scale(s, s);
    d->setMatrix(m);
    return true;
}

bool Shape::layoutTextInOutline(const QString &text, const QRectF &rect, int flags, const QFont &font,
                                QPainter *painter, QRectF *bounds, std::unique_ptr<QTextLayout> *laidOut) const
{
    if (laidOut)
        laidOut->reset();
    const QPainterPath path = outlinePath(rect);
    if (path.isEmpty()) {
        if (painter) {
            painter->save();
            painter->setFont(font);
            painter->setRenderHint(QPainter::TextAntialiasing, true);
            QRectF drawn;
            painter->drawText(rect, flags, text, &drawn);
            if (bounds)
                *bounds = drawn;
            painter->restore();
        }
        return true;
    }

    QString current = text;
    // On the heap: a caller may keep it, laid out, to draw again.
    auto kept = std::make_unique<QTextLayout>(current, font);
    QTextLayout &layout = *kept;
    QTextOption option(Qt::AlignCenter);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const QFontMetricsF metrics(font);
    const double h = metrics.height();
    const QPolygonF polygon = path.toFillPolygon();
    const QRectF box = path.boundingRect();
    double start = centroidHeight(polygon, box) - h / 2;
    double yLimit = box.bottom() - h - 3;
    double yTop = box.top() + 3;
    if (!(yLimit > yTop)) {
        // Room for one line only, short of the margins: it stands in the middle.
        if (box.height() < h)
            return false;
        start = yTop = yLimit = box.center().y() - h / 2;
    }
    // A line narrower than the ellipsis shows nothing of the title: no room there.
    const double narrowest = metrics.horizontalAdvance(QChar(0x2026)) + 1;

    int pass = 1;
    bool elided = false;
    bool succeeded = false;
    for (int round = 0; round < LayoutPassLimit; ++round) {
        enum class Outcome { Finish, Elide, Restart };
        Outcome outcome = Outcome::Finish;
        int lines = 0;
        double y = start;
        double yNext = start;
        bool failed = false;
        bool restart = false;
        layout.clearLayout();
        layout.beginLayout();
        QTextLine line = layout.createLine();
        bool pending = line.isValid();
        if (pending)
            lines = 1;
        while (pending) {
            if (restart) {
                outcome = Outcome::Restart;
                break;
            }
            QVector<double> xs;
            appendScanCrossings(polygon, y, xs);
            appendScanCrossings(polygon, y + h, xs);
            double left = 0;
            double right = 0;
            if (xs.size() >= 2) {
                std::sort(xs.begin(), xs.end());
                const int k = xs.size();
                left = std::min(xs.at(k / 2 - 1), xs.at(k / 2)) + 3;
                right = std::max(xs.at(k / 2 - 1), xs.at(k / 2)) - 3;
            }
            if (right - left < narrowest) {
                // No room at this height (also a single touching crossing): try lower down.
                y = yNext = y + h;
            } else {
                line.setLineWidth(right - left);
                line.setPosition(QPointF(left, y));
                yNext += line.height();
                y = yNext;
                if (line.naturalTextWidth() > line.width()) {
                    failed = true;
                    pending = false;
                } else {
                    line = layout.createLine();
                    if (line.isValid()) {
                        ++lines;
                        if (lines > pass)
                            restart = true;
                    } else {
                        pending = false;
                    }
                }
            }
            if (y > yLimit) {
                outcome = (pending || failed) ? Outcome::Elide : Outcome::Finish;
                break;
            }
            if (!pending) {
                outcome = failed ? Outcome::Elide : Outcome::Finish;
                break;
            }
        }
        layout.endLayout();
        succeeded = outcome == Outcome::Finish;

        if (outcome == Outcome::Restart) {
            start = std::max(yTop, start - h / 2);
            ++pass;
            continue;
        }
        if (outcome == Outcome::Elide && !elided) {
            // The title is cut at its end: the last line with room takes the rest of it,
            // shortened with an ellipsis, and the lines before keep what they hold. A line
            // that a word overflows is that last line; without one, the line made past the
            // room is dropped.
            const int last = failed ? lines - 1 : lines - 2;
            const QTextLine kept = layout.lineAt(std::max(0, last));
            if (kept.isValid() && kept.width() >= narrowest) {
                const int from = kept.textStart();
                const QString rest = current.mid(from);
                const QString shortened = metrics.elidedText(rest, Qt::ElideRight, kept.width());
                if (shortened != rest && !shortened.isEmpty()) {
                    current = current.left(from) + shortened;
                    layout.setText(current);
                    elided = true;
                    continue;
                }
            }
        }
        break;
    }

    if (painter) {
        painter->save();
        painter->setFont(font);
        painter->setRenderHint(QPainter::TextAntialiasing, true);
        layout.draw(painter, QPointF(0, 0));
        painter->restore();
    }
    if (bounds)
        *bounds = layout.boundingRect();
    if (laidOut)
        *laidOut = std::move(kept);
    return succeeded && !elided;
}

} // namespace ShapeLib
} // namespace Orvan
