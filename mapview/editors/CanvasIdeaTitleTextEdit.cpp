#include "mapview/editors/CanvasIdeaTitleTextEdit.h"

#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/editors/CanvasTitleEdit.h"
#include "shapes/base/Shape.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

namespace Orvan {
namespace MMView {

CanvasIdeaTitleTextEdit::CanvasIdeaTitleTextEdit(CanvasIdeaNode *item, bool iconInBackground, double iconBrightness)
    : QTextEdit(nullptr)
    , m_item(item)
    , m_iconInBackground(iconInBackground)
    , m_iconBrightness(iconBrightness)
{
    setWindowFlags(windowFlags() | Qt::BypassGraphicsProxyWidget);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAcceptRichText(false);
    setAttribute(Qt::WA_KeyCompression, false);
    setFrameStyle(QFrame::NoFrame | QFrame::Plain);
    setLineWidth(1);
    // The document tells when the text outgrows the widget; painting need not ask.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &CanvasIdeaTitleTextEdit::growToDocument);
    refreshBackground();
}

CanvasIdeaTitleTextEdit::~CanvasIdeaTitleTextEdit() = default;

void CanvasIdeaTitleTextEdit::setBackgroundColor(const QColor &colour)
{
    m_backgroundColor = colour;
    QPalette p = palette();
    const QBrush solid(colour);
    p.setBrush(QPalette::All, backgroundRole(), solid);
    p.setBrush(QPalette::Active, QPalette::Base, solid);
    p.setBrush(QPalette::Inactive, QPalette::Base, solid);
    setPalette(p);
}

double CanvasIdeaTitleTextEdit::aspectRatio() const
{
    const CanvasIdeaNode *item = m_item.data();
    const ShapeLib::Shape *shape = item ? item->ShapeLib::ShapeClient::shape() : nullptr;
    return shape ? shape->aspectRatio(item) : 0;
}

void CanvasIdeaTitleTextEdit::lighten(QImage *image, double brightness)
{
    if (brightness == 0)
        return;
    if (image->format() != QImage::Format_ARGB32)
        *image = image->convertToFormat(QImage::Format_ARGB32);
    const auto lift = [brightness](int v) { return int(v + (255 - v) * brightness); };
    for (int y = 0; y < image->height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image->scanLine(y));
        for (int x = 0; x < image->width(); ++x) {
            const QRgb c = line[x];
            line[x] = qRgba(lift(qRed(c)), lift(qGreen(c)), lift(qBlue(c)), qAlpha(c));
        }
    }
}

void CanvasIdeaTitleTextEdit::refreshBackground()
{
    CanvasIdeaNode *item = m_item.data();
    // The picture is the idea's shape behind the text; without it the plain colour shows.
    if (!item || !m_iconInBackground || width() < 3 || height() < 3)
        return;
    // Drawn once, in the pixels that are lightened and shown: the editor is bounded by the
    // view, and so is this picture.
    QImage picture(size(), QImage::Format_ARGB32);
    picture.fill(m_backgroundColor);
    {
        QPainter painter(&picture);
        // A gradient needs its stops, which a colour brush cannot carry: the colour stands in.
        const Qt::BrushStyle style = item->brushStyle();
        const bool gradient = style == Qt::LinearGradientPattern || style == Qt::RadialGradientPattern
            || style == Qt::ConicalGradientPattern;
        painter.setBrush(QBrush(m_backgroundColor, gradient ? Qt::SolidPattern : style));
        if (const ShapeLib::Shape *shape = item->ShapeLib::ShapeClient::shape()) {
            // An editor stopped by the view's edge is out of the shape's proportions: the shape
            // keeps them, the largest that fits, so that a picture still reads behind the text.
            QSizeF drawn(width() - 2, height() - 2);
            const double ratio = aspectRatio();
            if (ratio > 0)
                drawn = QSizeF(ratio, 1.0).scaled(drawn, Qt::KeepAspectRatio);
            painter.translate(width() / 2.0, height() / 2.0);
            shape->paintAt(&painter, QPointF(), drawn, m_backgroundColor, item->ShapeLib::ShapeDrawData::image(),
                           false, false, true, false, 0);
        }
    }
    lighten(&picture, m_iconBrightness);
    QPalette p = viewport()->palette();
    p.setBrush(viewport()->backgroundRole(), QBrush(picture));
    viewport()->setPalette(p);
}

void CanvasIdeaTitleTextEdit::paintEvent(QPaintEvent *event)
{
    QTextEdit::paintEvent(event);
    QPainter painter(viewport());
    painter.drawRect(QRect(1, 1, viewport()->width() - 2, viewport()->height() - 2));
}

void CanvasIdeaTitleTextEdit::growToDocument()
{
    const QSize bound = CanvasTitleEdit::sizeBound(m_item.data());
    const QSize target = CanvasTitleEdit::grownToText(this, aspectRatio(), bound);
    if (target.isValid()) {
        setMinimumSize(target);
        setMaximumSize(target);
    }
    CanvasTitleEdit::scrollAtBound(this, bound);
}

void CanvasIdeaTitleTextEdit::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    const QSize before = event->oldSize();
    const QSize now = event->size();
    if (!m_item || !before.isValid() || (now.width() <= before.width() && now.height() <= before.height()))
        return;
    // The editor around it keeps the grown widget centred on the idea.
    const QSize computed =
        CanvasTitleEdit::keptInRatio(before, now, aspectRatio()).expandedTo(minimumSize()).boundedTo(maximumSize());
    if (computed != now)
        resize(computed);
    refreshBackground();
}

} // namespace MMView
} // namespace Orvan
