/*
 * Keeps the picture, movie, caption, frame and numbering of an image idea, and turns them into a
 * named resource and into HTML. A movie takes precedence over the still picture wherever image()
 * is asked. The HTML refers to the picture only by a name made from the idea's id, so the resource
 * has to be registered under that name whenever its pixels change. Public setters push operations,
 * while those ending in _p assign the member, renew the resource where needed and then send
 * signals for a live node. Numbers are held per layer and brought up to date when read.
 */
#include "document/ideas/IdeaNode.h"

#include "document/ideas/BibRefStructTemp.h"
#include "document/ideas/IdeaNodeContentOps.h"
#include "document/styles/BibStyle.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/ImageStyle.h"
#include "references/model/CitationMacro.h"
#include "document/model/DocumentObj.h"
#include "richtext/ResourceContainer.h"
#include "richtext/TextForms.h"
#include "shapes/pictures/ShapeImage.h"

#include <QMetaMethod>
#include <QPainter>
#include <QPen>

namespace Orvan {
namespace Document {

namespace {
// Shared by the setters and the emit methods below, so a change and its later re-emission report
// the same mask.
constexpr int ImageContentMask = 0x5040;
} // namespace

// The movie's picture is decoded anew on each call, as nothing is kept here. Callers that need it
// more than once should hold on to the result.
QImage IdeaNode::image() const
{
    if (!m_movie.isEmpty())
        return UIUtil::imageFromMovieData(m_movie, QByteArray());
    return m_image;
}

// Depends on the id alone, so the name stays the same when the picture, frame or scale changes,
// and HTML written earlier still refers to it.
QString IdeaNode::exportImageFileName() const
{
    return QStringLiteral("img%1.png").arg(id().toString());
}

// Applies the scale first and the frame afterwards, so the frame keeps its width in pixels
// whatever the scale factor is.
QImage IdeaNode::framedImage() const
{
    const QImage picture = image();
    const int frame = m_frameWidth;
    const double factor = m_imageScaleFactor;
    // A null picture is returned as it is, and so is one that needs neither frame nor scaling,
    // which avoids a needless copy of the pixels.
    if (picture.isNull() || (frame <= 0 && factor == 1.0))
        return picture;
    const QImage scaled = factor == 1.0
        ? picture
        : picture.scaled(picture.size() * factor, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (frame <= 0)
        return scaled;

    // The band is added on both sides. A 100 by 50 picture with factor 2 and frame 10 is scaled to
    // 200 by 100 and gets a canvas of 220 by 120.
    QImage canvas(scaled.width() + 2 * frame, scaled.height() + 2 * frame,
                  QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.drawImage(QPoint(frame, frame), scaled);
    // The frame is a line as wide as the band, drawn along the band's middle.
    QPen pen(Qt::darkGray);
    pen.setWidth(frame);
    // Mitred joins keep the outer corners square; Qt's default join would bevel them.
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A pen spreads evenly to both sides of its path, so the path is moved inwards by half the
    // width. With frame 10 and a 220 by 120 canvas, the rectangle starts at 5,5 and measures 210
    // by 110, and the line covers exactly the outer 10 pixels.
    const double half = frame / 2.0;
    painter.drawRect(QRectF(half, half, canvas.width() - frame, canvas.height() - frame));
    // Painting must end before the canvas is handed out, as an image should not be passed on while
    // a painter is still active on it.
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

// Stores the movie's bytes untouched under the same name as the still picture; frame and scale are
// not applied to them.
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
    // A node that is not live just takes the value: no signals, word count or figure numbering.
    if (!isLive())
        return;
    emitContentsChanged();
    emit captionChanged(id(), m_caption);
    announceNodeChanged(ImageContentMask);
    updateWordCount(true);
    // A figure starting its tree is numbered once it has a caption.
    if (isFigure())
        noteFigureNumbersChanged();
}

// The resource is renewed before the signals go out, so a listener that loads the picture by name
// already gets the new one.
void IdeaNode::setImage_p(const QImage &picture)
{
    if (picture == m_image)
        return;
    m_image = picture;
    registerImageResource();
    if (isLive()) {
        // Sends image() and not the new picture itself: while the idea has a movie, the visible
        // picture is still the movie's.
        emit imageChanged(id(), image());
        announceNodeChanged(ImageContentMask);
    }
}

// Both signals are needed, because image() is derived from the movie and so changes along with it.
void IdeaNode::setMovie_p(const QByteArray &movie)
{
    if (movie == m_movie)
        return;
    m_movie = movie;
    registerMovieResource();
    if (isLive()) {
        emit imageChanged(id(), image());
        emit movieChanged(id(), m_movie);
        announceNodeChanged(ImageContentMask);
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
        announceNodeChanged(ImageContentMask);
    }
}

// Serves picture ideas and lists of images alike. On an idea that is not a list of images, the
// table update below returns at once after checking the type.
void IdeaNode::setImageSet_p(int set)
{
    if (set == m_imageSet)
        return;
    m_imageSet = set;
    if (isLive()) {
        emitContentsChanged();
        emit imageSetChanged(id(), m_imageSet);
        announceNodeChanged(ImageContentMask);
        // A list of images lists the images of its own set.
        updateCachedListOfImagesTables();
        if (isFigure())
            noteFigureNumbersChanged();
    }
}

void IdeaNode::setFrameWidth_p(int width)
{
    if (width == m_frameWidth)
        return;
    m_frameWidth = width;
    if (isLive()) {
        // The frame is painted into the registered pixels, so a new width needs a new resource.
        // The signal further down carries image(), which has no frame.
        registerImageResource();
        emitContentsChanged();
        emit frameWidthChanged(id(), m_frameWidth);
        emit imageChanged(id(), image());
        announceNodeChanged(ImageContentMask);
    }
}

// May trigger a renumbering before it answers, although it is const. A layer outside the stored
// range gives 0, which imageBodyHtml treats as having no number.
int IdeaNode::imageNo(int layer) const
{
    bringFigureNumbersUpToDate();
    return layer >= 0 && layer < m_imageNo.size() ? m_imageNo.at(layer) : 0;
}

// Negative layers are ignored. A layer beyond the stored ones is made room for first, as reading
// it would otherwise run past the end of the vector.
void IdeaNode::setImageNo(int layer, int number)
{
    if (layer < 0)
        return;
    ensureLayerCount(layer + 1);
    if (m_imageNo.at(layer) == number)
        return;
    m_imageNo[layer] = number;
    emit imageNoChanged(id(), layer, number);
}

// Takes effect at once, without an operation or a signal; only the registered picture is renewed.
void IdeaNode::setImageScaleFactor(double factor)
{
    if (factor == m_imageScaleFactor)
        return;
    m_imageScaleFactor = factor;
    registerImageResource();
}

QString IdeaNode::captionLineHtml(const CaptionStyle &style, const CaptionSet &set,
                                  const QString &setMacro, int number, bool withAnchor,
                                  const QString &captionText) const
{
    // A negative number leaves the index empty, while 0 is still passed on to be formatted.
    QString index;
    if (number >= 0)
        index = captionNumberText(style, set, number);
    // The in-caption macros have the same ids in both caption styles.
    QString line = style.string(m_caption.isEmpty() ? ImageInCaptionEmptyMacro : ImageInCaptionMacro);
    line = BibRefLib::replaceMacro(line, setMacro, set.string(CaptionSet::InTitle));
    line = BibRefLib::replaceMacro(line, QStringLiteral("index"), index);
    line = BibRefLib::replaceMacro(line, QStringLiteral("caption"), captionText);
    line = BibRefLib::replaceMacro(line, QStringLiteral("ref"), QString());
    if (withAnchor)
        line = QStringLiteral("<a name=\"%1\">%2</a>").arg(id().toString(), line);
    // The anchor is added before this test, so a line with blank text is dropped only when it
    // carries no link target.
    if (line.simplified().isEmpty())
        return QString();
    return QStringLiteral("<tr><td>%1</td></tr>").arg(line);
}

// Produces a bare picture when there is nothing to write beneath it, and otherwise a table with
// the picture in one row and the caption line in the next. Without an image style and a
// bibliography style the result is empty.
QString IdeaNode::imageBodyHtml(int layer, bool withAnchor, const QString &citation) const
{
    const DocumentSettings *settings = documentSettings();
    if (m_ideaType != IdeaNodeTypes::Image || !settings || !settings->imageStyle()
        || !settings->bibStyle())
        return QString();
    QString out = QStringLiteral("<br>").repeated(m_lineBreaksBefore) + QStringLiteral("<pn>");
    const QString name = exportImageFileName();
    const int number = imageNo(layer);
    const bool cites = !m_bibRef.fieldIds().isEmpty();
    if (m_caption.isEmpty() && number == 0 && !cites)
        return out + QStringLiteral("<img src=\"%1\" align=\"center\"></pn>").arg(name);

    // Escaped before it goes into any macro, so the user's text cannot be read as markup.
    const QString caption = UIUtil::escapeXmlText(m_caption);
    QString captionText = caption;
    if (cites) {
        BibStyle *bibStyle = settings->bibStyle();
        const BibRefStructTemp record(QUuid(), m_bibRef, bibStyle);
        QString macro = bibStyle->captionStyleForType(m_bibRef.refType()).macro;
        // With a caption, the caption and citation are put into the macro before the record
        // expands the rest. Without one the record's own text is used, and the citation stands in
        // if that comes out empty.
        if (!m_caption.isEmpty()) {
            macro = BibRefLib::replaceMacro(macro, QStringLiteral("caption"), caption);
            if (macro.contains(QLatin1String("%ref%")))
                macro = BibRefLib::replaceMacro(macro, QStringLiteral("ref"), citation);
            captionText = record.expandMacro(macro, 2);
        } else {
            captionText = record.expandMacro(macro, 2);
            if (captionText.isEmpty())
                captionText = citation;
        }
    }
    const ImageStyle *style = settings->imageStyle();
    out += QStringLiteral("<table width=\"100%\"><tr><td align=\"center\"><img src=\"%1\"></td></tr>")
               .arg(name);
    out += captionLineHtml(*style, style->imageSet(m_imageSet), QStringLiteral("imageset"), number,
                           withAnchor, captionText);
    return out + QStringLiteral("</table></pn>");
}

// Decided by the type alone: an image idea counts as having a body even without a picture or
// caption.
bool IdeaNode::isImageBodyEmpty(int) const
{
    return m_ideaType != IdeaNodeTypes::Image;
}

// --- creation ---

IdeaNode *IdeaNode::createImageIdea(Node *parent, int layer, const UIUtil::Vec2D &position,
                                    const QString &title)
{
    if (!parent)
        return nullptr;
    // Held until the function returns, so adding the idea and giving it a title belong to the same
    // operation.
    const OrvanUtil::OperationHandle operation = parent->beginOperation(tr("add image idea"));
    IdeaNode *idea = addIdea(IdeaNodeTypes::Image, parent, layer, position);
    if (!idea)
        return nullptr;
    // The new idea has no title yet, so only its siblings can hold the wanted one.
    QString unique = title;
    // If "image" is taken, "image (1)" is tried, then "image (2)". Each attempt starts from the
    // wanted title, so the suffixes do not pile up.
    for (int n = 1; findChildIdeaByTitle(parent, unique, IdeaNodeTypes::Image); ++n)
        unique = tr("%1 (%2)").arg(title).arg(n);
    idea->setTitle(unique);
    return idea;
}

namespace {
// A new picture idea wears the picture placeholder, which draws its picture: without it the
// idea keeps the default shape and shows as a circle. The idea keeps a copy of the shape.
void wearPicture(IdeaNode *idea)
{
    auto *placeholder = new ShapeLib::ShapeImageDummy(QUuid());
    idea->setShape(placeholder, false);
    // Deletion waits for the event loop, so the placeholder outlives this call.
    placeholder->deleteLater();
}
} // namespace

// Returns null without a parent or if the idea could not be added. An empty title is replaced by a
// translated default, which createImageIdea then makes unique among the siblings.
IdeaNode *IdeaNode::addImageIdea(Node *parent, int layer, const UIUtil::Vec2D &position,
                                 const QImage &picture, const QString &title)
{
    IdeaNode *idea =
        createImageIdea(parent, layer, position, title.isEmpty() ? tr("image") : title);
    if (!idea)
        return nullptr;
    idea->setImage(picture);
    idea->setShapeName(QString());
    wearPicture(idea);
    return idea;
}

// Sets only the movie and leaves the still picture alone; image() then answers from the movie.
IdeaNode *IdeaNode::addMovieIdea(Node *parent, int layer, const UIUtil::Vec2D &position,
                                 const QByteArray &movie, const QString &title)
{
    IdeaNode *idea =
        createImageIdea(parent, layer, position, title.isEmpty() ? tr("animation") : title);
    if (!idea)
        return nullptr;
    idea->setMovie(movie);
    idea->setShapeName(QString());
    wearPicture(idea);
    return idea;
}

// --- undoable setters ---

void IdeaNode::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    const OrvanUtil::OperationHandle operation = beginOperation(tr("change caption"));
    pushOp(new ImageNodeImageCaptionOp(this, caption), true);
    markDateModified();
}

void IdeaNode::setImage(const QImage &picture)
{
    if (picture == m_image)
        return;
    // The handle covers both the pushed operation and the date, as in the other setters that mark
    // a modification.
    const OrvanUtil::OperationHandle operation = beginOperation(tr("change image"));
    pushOp(new ImageNodeImageOp(this, picture), true);
    markDateModified();
}

void IdeaNode::setMovie(const QByteArray &movie)
{
    if (movie == m_movie)
        return;
    const OrvanUtil::OperationHandle operation = beginOperation(tr("change movie"));
    pushOp(new ImageNodeMovieOp(this, movie), true);
    markDateModified();
}

void IdeaNode::setImageSet(int set)
{
    if (set == m_imageSet)
        return;
    const OrvanUtil::OperationHandle operation = beginOperation(tr("change image set"));
    pushOp(new ImageNodeImageSetOp(this, set), true);
    markDateModified();
}

void IdeaNode::setFrameWidth(int width)
{
    if (width == m_frameWidth)
        return;
    const OrvanUtil::OperationHandle operation = beginOperation(tr("change image frame width"));
    pushOp(new ImageNodeImageFrameWidthOp(this, width), true);
    markDateModified();
}

// Opens no operation of its own and leaves the modification date as it is.
void IdeaNode::setPrintSize(const QSize &size)
{
    if (size == m_printSize)
        return;
    pushOp(new ImageNodeImagePrintSizeOp(this, size), true);
}

// --- creation operations and re-emission ---

void IdeaNode::appendImageCreationOps(QVector<NodeOp *> &ops)
{
    // These operations carry the stored values and are only collected here, not pushed.
    ops.append(new ImageNodeImageCaptionOp(this, m_caption));
    // The stored picture: a movie's frame would take its place once the movie went.
    ops.append(new ImageNodeImageOp(this, m_image));
    ops.append(new ImageNodeImagePrintSizeOp(this, m_printSize));
    ops.append(new ImageNodeImageSetOp(this, m_imageSet));
    ops.append(new ImageNodeImageFrameWidthOp(this, m_frameWidth));
    ops.append(new ImageNodeMovieOp(this, m_movie));
}

// Sends the current value again without changing it. The mask comes back whether or not anyone
// listens.
int IdeaNode::emitCaptionChanged()
{
    if (isListenedTo())
        emit captionChanged(id(), m_caption);
    return ImageContentMask;
}

int IdeaNode::emitFrameWidthChanged()
{
    if (isListenedTo())
        emit frameWidthChanged(id(), m_frameWidth);
    return ImageContentMask;
}

int IdeaNode::emitImageChanged()
{
    // A moving picture's first frame is decoded for the signal: not for no listener.
    static const QMetaMethod signal = QMetaMethod::fromSignal(&IdeaNode::imageChanged);
    if (isListenedTo() && isSignalConnected(signal))
        emit imageChanged(id(), image());
    return ImageContentMask;
}

// Reading the number through imageNo brings the numbering up to date first, so this happens only
// for a listened node.
int IdeaNode::emitImageNoChanged(int layer)
{
    if (isListenedTo())
        emit imageNoChanged(id(), layer, imageNo(layer));
    return ImageContentMask;
}

int IdeaNode::emitImageSetChanged()
{
    if (isListenedTo())
        emit imageSetChanged(id(), m_imageSet);
    return ImageContentMask;
}

int IdeaNode::emitMovieChanged()
{
    if (isListenedTo())
        emit movieChanged(id(), m_movie);
    return ImageContentMask;
}

int IdeaNode::emitPrintSizeChanged()
{
    if (isListenedTo())
        emit printSizeChanged(id(), m_printSize);
    return ImageContentMask;
}

} // namespace Document
} // namespace Orvan
