/*
 * Loads the table of fixed pictures at construction and serves them by name, at the stored size or
 * another. fillTable takes a row's picture from its resource path or through the theme locator,
 * and stores a placeholder where the theme has none. m_pixmaps owns the loaded pixmaps, while
 * m_drawings keeps the file path of those that came from an SVG. Names without a picture are
 * passed to the SVG icon database. loadPicture depends on no instance and also serves the cursor
 * and marker databases.
 */
#include "framework/icons/PixmapDatabaseImpl.h"

#include "framework/FrameworkLogging.h"
#include "framework/icons/IconNameTable.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/icons/SVGIconEngine.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace Orvan {
namespace IconDB {

PixmapDatabaseImpl *PixmapDatabaseImpl::s_instance = nullptr;

namespace {

bool isSvgPath(const QString &path)
{
    return path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)
           || path.endsWith(QLatin1String(".svgz"), Qt::CaseInsensitive);
}


} // namespace

PixmapDatabaseImpl::PixmapDatabaseImpl()
    : PixmapDatabaseImpl(IconThemeLocator(IconThemeLocator::programThemeName()))
{
}

PixmapDatabaseImpl::PixmapDatabaseImpl(const IconThemeLocator &theme)
    : m_theme(theme)
{
    fillTable();
}

PixmapDatabaseImpl::~PixmapDatabaseImpl()
{
    qDeleteAll(m_pixmaps);
    // An object built directly, for example with another theme, must not clear the pointer to the
    // shared one.
    if (s_instance == this)
        s_instance = nullptr;
}

PixmapDatabaseImpl *createPixmapDatabase()
{
    if (!PixmapDatabaseImpl::s_instance)
        PixmapDatabaseImpl::s_instance = new PixmapDatabaseImpl;
    return PixmapDatabaseImpl::s_instance;
}

PixmapDatabaseImpl *PixmapDatabaseImpl::Instance()
{
    if (!s_instance) {
        qCWarning(lcFramework, "PixmapDatabaseImpl::Instance(): making instance (should be there already)");
        createPixmapDatabase();
    }
    return s_instance;
}

void PixmapDatabaseImpl::destroyInstance()
{
    delete s_instance;
}

void PixmapDatabaseImpl::shutdown()
{
}

void PixmapDatabaseImpl::fillTable()
{
    const QVector<IconNameRow> &rows = IconNameTable::pictureRows();
    for (const IconNameRow &row : rows) {
        const QString name = QString::fromLatin1(row.name);
        // The text is used whole, without splitting at a comma, so a row of this table has to name
        // a single picture.
        const QString source = QString::fromLatin1(row.files);
        if (source.startsWith(QLatin1String(":/"))) {
            addPixmap(name, source);
            continue;
        }
        const QString path = m_theme.filePath(source, PictureSize);
        if (path.isEmpty()) {
            qCWarning(lcFramework, "PixmapDatabaseImpl: the icon theme has no picture \"%s\" for \"%s\"",
                      qUtf8Printable(source), qUtf8Printable(name));
            // The placeholder goes in through insert and not addPixmap, so no drawing is recorded
            // and other sizes are scaled from this pixmap.
            insert(name, new QPixmap(placeholderPicture(name, QSize(PictureSize, PictureSize))));
        } else {
            addPixmap(name, path);
        }
    }
}

QPixmap PixmapDatabaseImpl::loadPicture(const QString &path, const QSize &size)
{
    // The size applies to SVG files only; a bitmap comes back at its own size.
    if (!isSvgPath(path))
        return QPixmap(path);
    QSvgRenderer renderer(path);
    // An unreadable drawing or a size without area gives a null pixmap, which callers test for.
    if (!renderer.isValid() || size.isEmpty())
        return QPixmap();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before the drawing is laid over
    // it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    // Painting has to be finished before the image is converted.
    painter.end();
    return QPixmap::fromImage(image);
}

QPixmap PixmapDatabaseImpl::placeholderPicture(const QString &name, const QSize &size)
{
    SVGIconEngine engine(name);
    engine.setPlaceholder(name);
    return engine.pixmap(size, QIcon::Normal, QIcon::Off);
}

void PixmapDatabaseImpl::addPixmap(const QString &name, const QString &path)
{
    const QPixmap loaded = loadPicture(path, QSize(PictureSize, PictureSize));
    if (loaded.isNull())
        qCWarning(lcFramework, "PixmapDatabaseImpl::addPixmap() failed to find pixmap \"%s\"", qUtf8Printable(path));
    // Stored even when null, so the name counts as known. The drawing is recorded afterwards,
    // because insert removes the one under that name.
    insert(name, new QPixmap(loaded));
    if (!loaded.isNull() && isSvgPath(path))
        m_drawings.insert(name, path);
}

void PixmapDatabaseImpl::insert(const QString &name, QPixmap *pixmap)
{
    // operator[] creates a null slot for a new name, so the delete is harmless there; the
    // comparison protects a pixmap inserted again under its own name.
    QPixmap *&slot = m_pixmaps[name];
    if (slot != pixmap)
        delete slot;
    slot = pixmap;
    // The inserted picture replaces whatever drawing the name had.
    m_drawings.remove(name);
}

bool PixmapDatabaseImpl::contains(const QString &name) const
{
    // Matches the exact name, letter case and blanks included, whereas pixmap() also tries the
    // name without blanks.
    return m_pixmaps.contains(name);
}

QPixmap PixmapDatabaseImpl::pixmap(const QString &name)
{
    // "List Style" is tried as written and then as "ListStyle"; letter case is kept, unlike in the
    // marker database.
    QString key = name;
    if (!m_pixmaps.contains(key))
        key = QString(name).remove(QLatin1Char(' '));
    const auto it = m_pixmaps.constFind(key);
    if (it != m_pixmaps.constEnd()) {
        if (!it.value() || it.value()->isNull()) {
            qCWarning(lcFramework, "PixmapDatabase Internal: Found has entry but no map for pixmap %s.",
                      qUtf8Printable(name));
            return QPixmap();
        }
        return it.value()->copy();
    }
    if (SVGIconDatabase *icons = SVGIconDatabase::instance()) {
        const QPixmap fallback = icons->fallbackPixmap(name);
        if (!fallback.isNull())
            return fallback;
    }
    qCWarning(lcFramework, "PixmapDatabase Internal: Failed to find pixmap %s.", qUtf8Printable(name));
    return QPixmap();
}

QPixmap PixmapDatabaseImpl::pixmap(const QString &name, const QSize &size)
{
    // value() gives null for an unknown name without adding an entry.
    const QPixmap *stored = m_pixmaps.value(name);
    if (stored && !stored->isNull()) {
        if (stored->size() == size)
            return *stored;
        // Pictures with a drawing are rendered again from the file at the wanted size; the others
        // are stretched to it, without keeping their proportions.
        const auto drawing = m_drawings.constFind(name);
        if (drawing != m_drawings.constEnd())
            return loadPicture(drawing.value(), size);
        return stored->scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    if (SVGIconDatabase *icons = SVGIconDatabase::instance()) {
        // Only the width is passed on, since the icon database takes a single number as size.
        const QPixmap fallback = icons->fallbackPixmap(name, size.width());
        if (!fallback.isNull())
            return fallback;
    }
    // Reached when neither the exact name nor the icon database gave a picture. The overload
    // without a size then tries the name without blanks, and what it finds is scaled.
    const QPixmap found = pixmap(name);
    return found.isNull() ? found : found.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QPixmap PixmapDatabaseImpl::pixmap(const QString &name, int size)
{
    return pixmap(name, QSize(size, size));
}

} // namespace IconDB
} // namespace Orvan
