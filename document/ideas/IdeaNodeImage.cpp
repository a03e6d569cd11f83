#include "document/ideas/IdeaNode.h"

#include "document/model/DocumentObj.h"
#include "richtext/ResourceContainer.h"
#include "richtext/TextForms.h"

#include <QPainter>
#include <QPen>

namespace Orvan {
namespace Document {

namespace {
constexpr int ImageContentMask = 0x5040;
} // namespace

QImage IdeaNode::image() const
{
    if (!m_movie.isEmpty())
        return UIUtil::imageFromMovieData(m_movie, QByteArray());
    return m_image;
}

QString IdeaNode::exportImageFileName() const
{
    return QStringLiteral("img%1.png").arg(id().toString());
}

QImage IdeaNode::framedImage() const
{
    const QImage picture = image();
    const int frame = m_frameWidth;
    const double factor = m_imageScaleFactor;
    if (picture.isNull() || (frame <= 0 && factor == 1.0))
        return picture;
    const QImage scaled = factor == 1.0
        ? picture
        : picture.scaled(picture.size() * factor, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (frame <= 0)
        return scaled;

    QImage canvas(scaled.width() + 2 * frame, scaled.height() + 2 * frame,
                  QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.drawImage(QPoint(frame, frame), scaled);
    // The frame is a line as wide as the band, drawn along the band's middle.
    QPen pen(Qt::darkGray);
    pen.setWidth(frame);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const double half = frame / 2.0;
    painter.drawRect(QRectF(half, half, canvas.width() - frame, canvas.height() - frame));
    painter.end();
    return canvas;
}

void IdeaNode::registerImageResource()
{
    // The picture is only made loadable by name: the idea's element keeps the picture
    // itself, so a stored copy would only double the document.
    if (DocumentObj *doc = document())
        doc->registerImageResource(exportImageFileName(), framedImage());
}

void IdeaNode::registerMovieResource()
{
    if (DocumentObj *doc = document())
        doc->addResource(UIUtil::ResourceContainer::DataType, exportImageFileName(), m_movie);
}

void IdeaNode::setCaption_p(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    if (!isLive())
        return;
    emitContentsChanged();
    emit captionChanged(id(), m_caption);
    emit nodeChanged(ImageContentMask);
    updateWordCount(true);
}

void IdeaNode::setImage_p(const QImage &picture)
{
    if (picture == m_image)
        return;
    m_image = picture;
    registerImageResource();
    if (isLive()) {
        emit imageChanged(id(), image());
        emit nodeChanged(ImageContentMask);
    }
}

void IdeaNode::setMovie_p(const QByteArray &movie)
{
    if (movie == m_movie)
        return;
    m_movie = movie;
    registerMovieResource();
    if (isLive()) {
        emit imageChanged(id(), image());
        emit movieChanged(id(), m_movie);
        emit nodeChanged(ImageContentMask);
    }
}

void IdeaNode::setPrintSize_p(const QSize &size)
{
    if (size == m_printSize)
        return;
    m_printSize = size;
    if (isLive()) {
        emitContentsChanged();
        emit printSizeChanged(id(), m_printSize);
        emit nodeChanged(ImageContentMask);
    }
}

void IdeaNode::setImageSet_p(int set)
{
    if (set == m_imageSet)
        return;
    m_imageSet = set;
    if (isLive()) {
        emitContentsChanged();
        emit imageSetChanged(id(), m_imageSet);
        emit nodeChanged(ImageContentMask);
    }
}

void IdeaNode::setFrameWidth_p(int width)
{
    if (width == m_frameWidth)
        return;
    m_frameWidth = width;
    if (isLive()) {
        registerImageResource();
        emitContentsChanged();
        emit frameWidthChanged(id(), m_frameWidth);
        emit imageChanged(id(), image());
        emit nodeChanged(ImageContentMask);
    }
}

} // namespace Document
} // namespace Orvan
