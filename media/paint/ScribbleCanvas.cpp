/*
 * Keeps a picture the size of the widget and paints strokes into it from mouse events. A press
 * stores the starting point, each move draws a line from the last point to the new one, and the
 * release draws the final piece. Strokes, loading and clearing copy the picture to the master,
 * from which a resize scales afresh.
 */
#include "media/paint/ScribbleCanvas.h"

#include "core/CheckedSaveFile.h"
#include "framework/icons/CursorDatabaseImpl.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

namespace Orvan {
namespace Scribble {

ScribbleCanvas::ScribbleCanvas(const QColor &penColor, int penWidth, QWidget *parent)
    : QWidget(parent)
    , m_penColor(penColor)
    , m_penWidth(penWidth)
{
    setObjectName(QStringLiteral("scribbleCanvas"));
    setAttribute(Qt::WA_StaticContents);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    // At least one pixel each way, because a QImage without size is null and cannot be painted on.
    m_image = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
    m_image.fill(Qt::transparent);
    m_master = m_image;
}

ScribbleCanvas::~ScribbleCanvas() = default;

void ScribbleCanvas::setPenSelected(bool pen)
{
    m_penSelected = pen;
    if (IconDB::CursorDatabaseImpl *cursors = IconDB::CursorDatabaseImpl::Instance())
        setCursor(cursors->cursor(pen ? QStringLiteral("pencil") : QStringLiteral("eraser")));
}

void ScribbleCanvas::setPenColor(const QColor &color)
{
    m_penColor = color;
}

void ScribbleCanvas::setPenWidth(int width)
{
    m_penWidth = width;
}

void ScribbleCanvas::setImage(const QImage &picture)
{
    if (picture.isNull())
        return;
    // The picture fills one side and keeps its shape: 200 by 200 on a canvas of 400 by 300 becomes
    // 300 by 300, drawn at the top left with the rest transparent.
    const QImage fitted = picture.convertToFormat(QImage::Format_ARGB32)
                              .scaled(m_image.size(), Qt::KeepAspectRatio, Qt::FastTransformation);
    m_image = QImage(m_image.size(), QImage::Format_ARGB32);
    m_image.fill(Qt::transparent);
    QPainter painter(&m_image);
    painter.drawImage(0, 0, fitted);
    painter.end();
    update();
    m_master = m_image;
}

void ScribbleCanvas::clearImage()
{
    // Emptying the canvas counts as a change, unlike setImage().
    m_modified = true;
    m_image.fill(Qt::transparent);
    update();
    m_master = m_image;
}

bool ScribbleCanvas::saveImage(const QString &fileName, const char *format, QString *failure)
{
    // Written beside the old file and put in its place only when whole.
    Util::CheckedSaveFile file(fileName);
    // An encoding error is passed to the file, so that finish() reports failure and the old file
    // is not replaced. The quality -1 is Qt's default for the format.
    if (file.open(QIODevice::WriteOnly) && !m_image.save(&file, format, -1))
        file.fail(tr("The picture could not be encoded."));
    if (file.finish())
        return true;
    if (failure)
        *failure = file.failureMessage();
    return false;
}

void ScribbleCanvas::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_lastPoint = event->pos();
        m_scribbling = true;
    }
}

void ScribbleCanvas::mouseMoveEvent(QMouseEvent *event)
{
    // A drag that began outside the canvas has no starting point here and draws nothing.
    if ((event->buttons() & Qt::LeftButton) && m_scribbling)
        drawLineTo(event->pos());
}

void ScribbleCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_scribbling) {
        // Draws even without a move, so a simple click leaves a dot.
        drawLineTo(event->pos());
        m_scribbling = false;
    }
}

void ScribbleCanvas::drawLineTo(const QPoint &end)
{
    QPainter painter(&m_image);
    if (m_penSelected) {
        painter.setPen(QPen(QBrush(m_penColor), m_penWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    } else {
        // The eraser makes what it passes over transparent.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setPen(QPen(QBrush(Qt::transparent), m_penWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    }
    painter.drawLine(m_lastPoint, end);
    painter.end();
    // The stroke is wider than the line between its points, so the repainted area grows on each
    // side: a width of 5 gives 5 / 2 + 2 = 4 pixels.
    const int grow = m_penWidth / 2 + 2;
    update(QRect(m_lastPoint, end).normalized().adjusted(-grow, -grow, grow, grow));
    m_lastPoint = end;
    // QImage shares its data, so the pixels are copied when the next stroke changes m_image.
    m_master = m_image;
    m_modified = true;
}

void ScribbleCanvas::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect dirty = event->region().boundingRect();
    painter.drawImage(dirty, m_image, dirty);
}

void ScribbleCanvas::resizeEvent(QResizeEvent *event)
{
    if (size() != m_image.size() && !size().isEmpty()) {
        // Scaling from the master keeps losses from adding up: 400 by 300 shrunk to 200 by 150 and
        // enlarged again shows the master's pixels. An empty size is skipped, as it would give a
        // null picture.
        m_image = m_master.scaled(size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                      .convertToFormat(QImage::Format_ARGB32);
        update();
    }
    QWidget::resizeEvent(event);
}

} // namespace Scribble
} // namespace Orvan
