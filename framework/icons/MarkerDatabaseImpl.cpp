/*
 * Keeps the marker pictures under lower-case names and serves them at their stored size or
 * another. The constructor passes the listed files through addMarker and addPixmap to insert. Two
 * hashes work together: m_pixmaps holds the loaded picture, and m_drawings the SVG file to redraw
 * it from, if there is one. A name without an entry is asked of the SVG icon database first and
 * then of the pixmap database.
 */
#include "framework/icons/MarkerDatabaseImpl.h"

#include "framework/FrameworkLogging.h"
#include "framework/icons/PixmapDatabaseImpl.h"
#include "framework/icons/SVGIconDatabase.h"

namespace Orvan {
namespace IconDB {

MarkerDatabaseImpl *MarkerDatabaseImpl::s_instance = nullptr;

QStringList MarkerDatabaseImpl::markerFiles()
{
    return {QStringLiteral("Bug.svg"),          QStringLiteral("Bulb_Off.svg"),     QStringLiteral("Bulb_On.svg"),
            QStringLiteral("Checkmark_Green.svg"), QStringLiteral("Error.svg"),     QStringLiteral("Favorite.svg"),
            QStringLiteral("Flag_Green.svg"),   QStringLiteral("Flag_Red.svg"),     QStringLiteral("Flag_Yellow.svg"),
            QStringLiteral("Heart.svg"),        QStringLiteral("Hyperlink.svg"),    QStringLiteral("Information.svg"),
            QStringLiteral("Lightning.svg"),    QStringLiteral("No_Entry.svg"),     QStringLiteral("Question.svg"),
            QStringLiteral("Smiley_Face.svg"),  QStringLiteral("Unhappy_Face.svg"), QStringLiteral("Warning.svg"),
            QStringLiteral("Wrench.svg")};
}

MarkerDatabaseImpl::MarkerDatabaseImpl()
{
    const QStringList files = markerFiles();
    for (const QString &file : files)
        addMarker(file);
}

MarkerDatabaseImpl::~MarkerDatabaseImpl()
{
    if (s_instance == this)
        s_instance = nullptr;
}

MarkerDatabaseImpl *createMarkerDatabase()
{
    if (!MarkerDatabaseImpl::s_instance)
        MarkerDatabaseImpl::s_instance = new MarkerDatabaseImpl;
    return MarkerDatabaseImpl::s_instance;
}

MarkerDatabaseImpl *MarkerDatabaseImpl::Instance()
{
    if (!s_instance) {
        qCWarning(lcFramework, "MarkerDatabaseImpl::Instance(): making instance (should be there already)");
        createMarkerDatabase();
    }
    return s_instance;
}

void MarkerDatabaseImpl::destroyInstance()
{
    // The destructor resets s_instance, so a second call deletes null and a later Instance()
    // builds a new database.
    delete s_instance;
}

void MarkerDatabaseImpl::shutdown()
{
}

void MarkerDatabaseImpl::addMarker(const QString &fileName)
{
    // The extension goes first because insert treats a dot as a separator: "Flag_Red.svg" becomes
    // "Flag_Red", is stored as "flag_red" and is loaded from ":/Markers/Flag_Red.svg".
    QString name = fileName;
    name.remove(QLatin1String(".png"));
    name.remove(QLatin1String(".svg"));
    addPixmap(name, QStringLiteral(":/Markers/%1").arg(fileName));
}

void MarkerDatabaseImpl::addPixmap(const QString &name, const QString &path)
{
    const QSize size(PixmapDatabaseImpl::PictureSize, PixmapDatabaseImpl::PictureSize);
    const QPixmap loaded = PixmapDatabaseImpl::loadPicture(path, size);
    if (loaded.isNull())
        qCWarning(lcFramework, "MarkerDatabaseImpl::addPixmap() failed to find pixmap \"%s\"", qUtf8Printable(path));
    // A failed picture is stored as a null pixmap, so contains() still answers true for the name.
    insert(name, new QPixmap(loaded));
    // This must follow insert, which removes the drawing kept under the key.
    if (!loaded.isNull() && path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        m_drawings.insert(name.toLower(), path);
}

void MarkerDatabaseImpl::insert(const QString &name, QPixmap *pixmap)
{
    // The shared pointer takes over the pixmap, which the caller must not delete; it is freed when
    // the last key holding it is replaced or removed.
    const QSharedPointer<QPixmap> shared(pixmap);
    const QString key = name.toLower();
    m_pixmaps.insert(key, shared);
    // A drawing left from an earlier picture would otherwise still be used for other sizes.
    m_drawings.remove(key);
    // A name "a.b" is stored under "a.b" and "a"; inserting "a.c" later makes "a" stand for the
    // newer picture.
    const QStringList parts = name.split(QLatin1Char('.'));
    if (parts.size() >= 2) {
        const QString firstPart = parts.first().toLower();
        m_pixmaps.insert(firstPart, shared);
        m_drawings.remove(firstPart);
    }
}

bool MarkerDatabaseImpl::contains(const QString &name) const
{
    return m_pixmaps.contains(name) || m_pixmaps.contains(name.toLower());
}

QPixmap MarkerDatabaseImpl::pixmap(const QString &name)
{
    // Blanks are removed only when the lower-case name is not a key itself, so a key that contains
    // blanks can still be found.
    QString key = name.toLower();
    if (!m_pixmaps.contains(key))
        key = QString(key).remove(QLatin1Char(' '));
    const auto it = m_pixmaps.constFind(key);
    if (it != m_pixmaps.constEnd()) {
        // A null entry ends the search here; the other databases are asked only about names
        // without an entry.
        if (!it.value() || it.value()->isNull()) {
            qCWarning(lcFramework, "MarkerDatabase Internal: Found entry but no pixmap for pixmap \"%s\".",
                      qUtf8Printable(name));
            return QPixmap();
        }
        return *it.value();
    }
    if (SVGIconDatabase *icons = SVGIconDatabase::instance()) {
        const QPixmap fallback = icons->fallbackPixmap(name);
        if (!fallback.isNull())
            return fallback;
    }
    PixmapDatabaseImpl *pictures = PixmapDatabaseImpl::Instance();
    // Asking contains() first avoids a second round through the icon database, which the pixmap
    // database turns to for names it lacks.
    if (pictures->contains(name))
        return pictures->pixmap(name);
    qCWarning(lcFramework, "MarkerDatabase Internal: Failed to find pixmap \"%s\".", qUtf8Printable(name));
    return QPixmap();
}

QPixmap MarkerDatabaseImpl::pixmap(const QString &name, const QSize &size)
{
    QString key = name;
    if (!m_pixmaps.contains(key))
        key = name.toLower();
    const QSharedPointer<QPixmap> stored = m_pixmaps.value(key);
    if (stored && !stored->isNull()) {
        if (stored->size() == size)
            return *stored;
        // Drawing the SVG file afresh keeps the marker sharp at the new size. The result is not
        // stored, so each such call reads the file again.
        const auto drawing = m_drawings.constFind(key);
        if (drawing != m_drawings.constEnd())
            return PixmapDatabaseImpl::loadPicture(drawing.value(), size);
        return stored->scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    if (SVGIconDatabase *icons = SVGIconDatabase::instance()) {
        const QPixmap fallback = icons->fallbackPixmap(name, size.width());
        if (!fallback.isNull())
            return fallback;
    }
    // The other overload also tries the name without blanks. A null result is returned as it is,
    // since there is nothing to scale.
    const QPixmap found = pixmap(name);
    return found.isNull() ? found : found.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QPixmap MarkerDatabaseImpl::pixmap(const QString &name, int size)
{
    return pixmap(name, QSize(size, size));
}

} // namespace IconDB
} // namespace Orvan
