/*
 * Renders icons from SVG files into pixmaps of exactly the asked size and caches them in
 * QPixmapCache. The add and set methods fill a shared private record and give it a new serial
 * number, which is part of the cache key, so pictures drawn before a change are no longer found.
 * pixmap() does the drawing: base file, overlay, placeholder if no base was drawn, then the
 * style's effect for the mode. paint() and actualSize() both go through it. Clones share the
 * record until one of them writes to it.
 */
#include "framework/icons/SVGIconEngine.h"

#include <QApplication>
#include <QAtomicInt>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QMimeDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <algorithm>

namespace Orvan {
namespace IconDB {

namespace {

// Numbers only have to be unique, not ordered against other memory, so relaxed atomic access is
// enough.
QAtomicInt s_serialCounter(0);

int nextSerialNum()
{
    return s_serialCounter.fetchAndAddRelaxed(1);
}

QIcon::State opposite(QIcon::State state)
{
    return state == QIcon::On ? QIcon::Off : QIcon::On;
}

} // namespace

// Copying this record on detach also copies serialNum: the copy still draws the same pictures and
// may share their cache entries. Whatever changes the drawing must therefore take a new number
// afterwards.
class SVGIconEnginePrivate : public QSharedData
{
public:
    QHash<int, QString> svgFiles;
    // The base picture drawn for a size, where the theme draws sizes apart: the look-up, and
    // what it gave for each size asked for (empty: none of its own).
    std::function<QString(int)> resolveSized;
    QHash<int, QString> sizedFiles;
    QHash<int, QString> overlayFiles;
    QHash<int, QPixmap> addedPixmaps;
    QString name;
    QString placeholder;
    int serialNum = nextSerialNum();
};

SVGIconEngine::SVGIconEngine(const QString &name)
    : d(new SVGIconEnginePrivate)
{
    d->name = name;
}

SVGIconEngine::SVGIconEngine(const SVGIconEngine &other)
    : QIconEngine(other)
    , d(other.d)
{
}

// Defined here because the shared pointer needs the complete private class to delete it, and the
// header only declares that class.
SVGIconEngine::~SVGIconEngine() = default;

QString SVGIconEngine::name() const
{
    return d->name;
}

int SVGIconEngine::serialNum() const
{
    return d->serialNum;
}

int SVGIconEngine::modeStateKey(QIcon::Mode mode, QIcon::State state)
{
    // The state takes the low four bits and the mode the bits above. Disabled (1) with Off (1)
    // gives 16 + 1 = 17.
    return (int(mode) << 4) | int(state);
}

bool SVGIconEngine::isSvgFile(const QString &absolutePath)
{
    // The suffix settles the usual case; only files with another ending cost a MIME database
    // look-up.
    const QString lower = absolutePath.toLower();
    if (lower.endsWith(QLatin1String(".svg")) || lower.endsWith(QLatin1String(".svgz"))
        || lower.endsWith(QLatin1String(".svg.gz")))
        return true;
    const QString mime = QMimeDatabase().mimeTypeForFile(absolutePath).name();
    return mime == QLatin1String("image/svg+xml") || mime == QLatin1String("image/svg+xml-compressed");
}

void SVGIconEngine::addFileTo(bool overlay, const QString &fileName, QIcon::Mode mode, QIcon::State state)
{
    if (fileName.isEmpty())
        return;
    const QString path = QFileInfo(fileName).absoluteFilePath();
    if (isSvgFile(path)) {
        QSvgRenderer renderer;
        // The file is loaded once as a trial, so that one which cannot be parsed is never
        // registered and does not make the icon count as non-null.
        if (renderer.load(path)) {
            (overlay ? d->overlayFiles : d->svgFiles).insert(modeStateKey(mode, state), path);
            d->serialNum = nextSerialNum();
        }
        return;
    }
    const QPixmap pixmap(path);
    if (!pixmap.isNull())
        addPixmap(pixmap, mode, state);
}

void SVGIconEngine::addFile(const QString &fileName, const QSize &, QIcon::Mode mode, QIcon::State state)
{
    addFileTo(false, fileName, mode, state);
}

void SVGIconEngine::setSizedFileResolver(std::function<QString(int)> resolve)
{
    d->resolveSized = std::move(resolve);
    // The remembered files came from the previous look-up and would otherwise hide the answers of
    // the new one.
    d->sizedFiles.clear();
    d->serialNum = nextSerialNum();
}

QString SVGIconEngine::sizedFile(const QSize &size)
{
    if (!d->resolveSized)
        return QString();
    // Looked up once per size drawn, when first drawn: most icons are drawn at one or two sizes.
    const int side = std::max(size.width(), size.height());
    // An empty answer is remembered too, so a size without a drawing of its own is not looked up
    // again. The longer side decides: 24 x 16 asks for 24.
    const auto known = d->sizedFiles.constFind(side);
    if (known != d->sizedFiles.constEnd())
        return known.value();
    QString path = d->resolveSized(side);
    // pixmap() reads this file with an SVG renderer, so a path to another kind of image counts as
    // no drawing.
    if (!path.isEmpty() && !isSvgFile(QFileInfo(path).absoluteFilePath()))
        path.clear();
    // Filling this memory changes no picture, so the serial number stays and cached pixmaps remain
    // valid.
    d->sizedFiles.insert(side, path);
    return path;
}

void SVGIconEngine::addOverlayFile(const QString &fileName, const QSize &, QIcon::Mode mode, QIcon::State state)
{
    addFileTo(true, fileName, mode, state);
}

void SVGIconEngine::addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state)
{
    d->addedPixmaps.insert(modeStateKey(mode, state), pixmap);
    d->serialNum = nextSerialNum();
}

void SVGIconEngine::setPlaceholder(const QString &label)
{
    d->placeholder = label.isEmpty() ? QStringLiteral("?") : label;
    d->serialNum = nextSerialNum();
}

QString SVGIconEngine::lookUpFile(const QHash<int, QString> &files, QIcon::Mode mode, QIcon::State state)
{
    // The order covers all eight pairs of mode and state, nearest first, so a single registered
    // file is found for any request. With only Normal/On registered, a request for Disabled/Off
    // tries Disabled/Off, Normal/Off, Active/Off and Disabled/On, then finds it fifth.
    const QIcon::State other = opposite(state);
    QVector<QPair<QIcon::Mode, QIcon::State>> order;
    order.append({mode, state});
    if (mode == QIcon::Disabled || mode == QIcon::Selected) {
        const QIcon::Mode sibling = mode == QIcon::Disabled ? QIcon::Selected : QIcon::Disabled;
        order += {{QIcon::Normal, state}, {QIcon::Active, state}, {mode, other},
                  {QIcon::Normal, other}, {QIcon::Active, other}, {sibling, state}, {sibling, other}};
    } else {
        const QIcon::Mode sibling = mode == QIcon::Normal ? QIcon::Active : QIcon::Normal;
        order += {{sibling, state}, {mode, other}, {sibling, other}, {QIcon::Disabled, state},
                  {QIcon::Selected, state}, {QIcon::Disabled, other}, {QIcon::Selected, other}};
    }
    for (const auto &candidate : qAsConst(order)) {
        const auto it = files.constFind(modeStateKey(candidate.first, candidate.second));
        if (it != files.constEnd())
            return it.value();
    }
    return QString();
}

QString SVGIconEngine::pixmapCacheKey(const QSize &size, QIcon::Mode mode, QIcon::State state) const
{
    // State takes 4 bits, mode 11 and height 11, with the width above them, so the fields stay
    // apart for heights below 2048. A 24 x 24 picture in Normal/On gives 600c0000 in hexadecimal.
    const quint64 sizeKey = (((((quint64(size.width()) << 11) | quint64(size.height())) << 11) | quint64(mode)) << 4)
                            | quint64(state);
    // A prefix of our own: Qt's SVG icons (the theme's Cut in a text field's menu) are cached
    // under "$qt_svgicon_" with serial numbers counted from 0 as ours are, and one of ours drew
    // whichever picture of theirs shared its number.
    return QLatin1String("$tw_svgicon_") + QString::number(d->serialNum, 16) + QLatin1Char('_')
           + QString::number(sizeKey, 16);
}

void SVGIconEngine::paintPlaceholder(QPainter &painter, const QSize &size) const
{
    // The tile is a centred square with a 6 % margin. For 48 x 32 the side is 32, so the tile
    // starts at 9.92, 1.92 and measures 28.16, with a pen 2 wide.
    const qreal side = qMin(size.width(), size.height());
    const QRectF tile((size.width() - side) / 2.0 + side * 0.06, (size.height() - side) / 2.0 + side * 0.06,
                      side * 0.88, side * 0.88);
    painter.setPen(QPen(QColor(0x23, 0x26, 0x29), qMax<qreal>(1.0, side / 16.0)));
    painter.setBrush(QColor(0xee, 0xf1, 0xf5));
    painter.drawRoundedRect(tile, side * 0.15, side * 0.15);
    QFont font = painter.font();
    font.setBold(true);
    // The lower bound keeps the letter's size valid and visible on tiny tiles: a side of 8 would
    // give 4 and gets 6.
    font.setPixelSize(qMax(6, int(side * 0.55)));
    painter.setFont(font);
    painter.drawText(tile, Qt::AlignCenter, d->placeholder.left(1).toUpper());
}

QPixmap SVGIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    if (size.isEmpty())
        return QPixmap();
    const QString cacheKey = pixmapCacheKey(size, mode, state);
    QPixmap cached;
    if (QPixmapCache::find(cacheKey, &cached))
        return cached;

    const auto added = d->addedPixmaps.constFind(modeStateKey(mode, state));
    // An added pixmap is used only at its exact size, and is returned as it was given, without the
    // style's effect and without being cached.
    if (added != d->addedPixmaps.constEnd() && added.value().size() == size)
        return added.value();

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is converted to a pixmap.
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
        bool baseDrawn = false;
        // The first pass draws the base and the second the overlay on top. Only the first sets
        // baseDrawn, so an overlay alone does not suppress the placeholder.
        for (int pass = 0; pass < 2; ++pass) {
            const QString sized = pass == 0 ? sizedFile(size) : QString();
            const QString file = lookUpFile(pass == 0 ? d->svgFiles : d->overlayFiles, mode, state);
            // The drawing for a size only replaces a registered base file; without one the pass is
            // skipped even if the look-up gave a path.
            if (file.isEmpty())
                continue;
            QSvgRenderer renderer;
            // The size's own drawing when it reads, else the icon's file.
            if ((sized.isEmpty() || !renderer.load(sized)) && !renderer.load(file))
                continue;
            // A drawing whose proportions leave no area at this size gives a null pixmap, and
            // nothing is cached.
            if (renderer.defaultSize().scaled(size, Qt::KeepAspectRatio).isEmpty())
                return QPixmap();
            painter.save();
            if (pass == 1) {
                // Moving the origin to the centre and halving the scale maps the full rectangle
                // onto the lower-right quarter: at 32 x 32 the overlay covers 16 x 16 pixels from
                // 16, 16.
                painter.translate(image.width() / 2.0, image.height() / 2.0);
                painter.scale(0.5, 0.5);
            }
            renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
            painter.restore();
            baseDrawn = baseDrawn || pass == 0;
        }
        if (!baseDrawn && !d->placeholder.isEmpty())
            paintPlaceholder(painter, size);
    }

    QPixmap result = QPixmap::fromImage(image);
    // The style's mode effect, such as greying for Disabled, needs a QApplication; under any other
    // application object the plain drawing is kept.
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        QStyleOption option;
        option.palette = QApplication::palette();
        const QPixmap generated = app->style()->generatedIconPixmap(mode, result, &option);
        if (!generated.isNull())
            result = generated;
    }
    if (!result.isNull())
        QPixmapCache::insert(cacheKey, result);
    return result;
}

QSize SVGIconEngine::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    const auto added = d->addedPixmaps.constFind(modeStateKey(mode, state));
    if (added != d->addedPixmaps.constEnd() && added.value().size() == size)
        return size;
    // The size is found by really drawing the picture, which leaves it in the cache for the paint
    // that usually follows.
    const QPixmap drawn = pixmap(size, mode, state);
    return drawn.isNull() ? QSize() : drawn.size();
}

void SVGIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    // The picture is drawn in device pixels: a 16 x 16 rectangle at ratio 2 asks for 32 x 32,
    // which then fills the same 16 x 16 rectangle sharply.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
    drawn.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect, drawn);
}

QString SVGIconEngine::key() const
{
    return QStringLiteral("svg");
}

QIconEngine *SVGIconEngine::clone() const
{
    return new SVGIconEngine(*this);
}

bool SVGIconEngine::read(QDataStream &)
{
    return false;
}

bool SVGIconEngine::write(QDataStream &) const
{
    return false;
}

bool SVGIconEngine::isNullIcon() const
{
    // An overlay alone leaves the icon null. QIcon::isNull() gets this answer through
    // virtual_hook().
    return d->svgFiles.isEmpty() && d->addedPixmaps.isEmpty() && d->placeholder.isEmpty();
}

void SVGIconEngine::virtual_hook(int id, void *data)
{
    if (id == QIconEngine::IsNullHook) {
        *static_cast<bool *>(data) = isNullIcon();
        return;
    }
    QIconEngine::virtual_hook(id, data);
}

} // namespace IconDB
} // namespace Orvan
