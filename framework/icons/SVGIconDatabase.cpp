/*
 * Maps icon names to theme pictures and builds the QIcons that draw them. The name table is read
 * once at construction; icon() then builds an icon through buildIcon() on its first request, keeps
 * it in m_icons and returns copies that share its engine. Pixmaps are drawn from those same icons.
 * The process-wide database exists only after createSVGIconDatabase() has run, so instance() and
 * svgIconFilePath() have to cope with null.
 */
#include "framework/icons/SVGIconDatabase.h"

#include "framework/FrameworkLogging.h"
#include "framework/icons/IconNameTable.h"
#include "framework/icons/SVGIconEngine.h"
#include "richtext/UIHelpers.h"

namespace Orvan {
namespace IconDB {

SVGIconDatabase *SVGIconDatabase::s_instance = nullptr;

SVGIconDatabase::SVGIconDatabase(int sizeIndex)
    : SVGIconDatabase(sizeIndex, IconThemeLocator(IconThemeLocator::programThemeName()))
{
}

// m_iconSize is initialised from m_defaultSize, so m_defaultSize has to stay declared before it in
// the class.
SVGIconDatabase::SVGIconDatabase(int sizeIndex, const IconThemeLocator &theme)
    : m_theme(theme)
    , m_defaultSize(Orvan::UIUtil::buttonSizePixels(sizeIndex))
    , m_iconSize(m_defaultSize)
{
    fillTable();
}

SVGIconDatabase::~SVGIconDatabase()
{
    qDeleteAll(m_icons);
    if (s_instance == this)
        s_instance = nullptr;
}

SVGIconDatabase *SVGIconDatabase::instance()
{
    return s_instance;
}

void SVGIconDatabase::destroyInstance()
{
    delete s_instance;
}

void SVGIconDatabase::shutdown()
{
}

void SVGIconDatabase::fillTable()
{
    const QVector<IconNameRow> &rows = IconNameTable::iconRows();
    for (const IconNameRow &row : rows)
        m_files.insert(QString::fromLatin1(row.name), QString::fromLatin1(row.files));
}

// A part beginning with ":/" is a Qt resource path and bypasses the theme; any other part is a
// theme picture name, looked up at the icon size.
QString SVGIconDatabase::resolve(const QString &part) const
{
    if (part.startsWith(QLatin1String(":/")))
        return part;
    return m_theme.filePath(part, m_iconSize);
}

QIcon *SVGIconDatabase::buildIcon(const QString &name) const
{
    auto *engine = new SVGIconEngine(name);
    // The entry reads "base,overlay": "a,b" gives the base a and the overlay b, while "a" alone
    // gives no overlay. A name not in the table splits into one empty part, so neither file is
    // added.
    const QStringList parts = m_files.value(name).split(QLatin1Char(','));
    const QString base = parts.value(0);
    if (!base.isEmpty()) {
        const QString path = resolve(base);
        if (path.isEmpty()) {
            qCWarning(lcFramework, "SVGIconDatabase: the icon theme has no picture \"%s\" for the icon \"%s\"",
                      qUtf8Printable(base), qUtf8Printable(name));
            engine->setPlaceholder(name);
        } else {
            // One registration is enough for every mode and state, because the engine's file
            // look-up falls back from the others to this one.
            engine->addFile(path, QSize(), QIcon::Normal, QIcon::On);
            // Each size a button draws takes the theme's drawing for that size, so that the
            // icon size setting makes icons larger without swapping their pictures.
            if (!base.startsWith(QLatin1String(":/"))) {
                // The look-up captures copies and not this database, because icons handed out
                // share the engine and may outlive the database.
                const IconThemeLocator theme = m_theme;
                const int side = m_iconSize;
                engine->setSizedFileResolver([theme, base, path, side](int asked) {
                    return asked == side ? path : theme.filePath(base, asked);
                });
            }
        }
    }
    // An overlay the theme lacks resolves to an empty path, which the engine ignores, so the icon
    // is drawn without it.
    if (parts.size() > 1 && !parts.at(1).isEmpty())
        engine->addOverlayFile(resolve(parts.at(1)), QSize(), QIcon::Normal, QIcon::On);
    return new QIcon(engine);
}

QIcon SVGIconDatabase::icon(const QString &name)
{
    if (QIcon *cached = m_icons.value(name))
        return *cached;
    // Unknown names are not cached; they give a null icon, which pixmap() turns into a null
    // pixmap.
    if (!m_files.contains(name))
        return QIcon();
    QIcon *built = buildIcon(name);
    m_icons.insert(name, built);
    return *built;
}

QPixmap SVGIconDatabase::pixmap(const QString &name, int size)
{
    const QIcon found = icon(name);
    if (found.isNull())
        return QPixmap();
    return found.pixmap(size, size);
}

QPixmap SVGIconDatabase::pixmap(const QString &name)
{
    // Only this overload lower-cases the name; the one with a size looks it up exactly as given.
    return pixmap(name.toLower(), m_defaultSize);
}

// This database has no second source to fall back on; the pixmap and marker databases
// end their search here.
QPixmap SVGIconDatabase::fallbackPixmap(const QString &)
{
    return QPixmap();
}

QPixmap SVGIconDatabase::fallbackPixmap(const QString &, int)
{
    return QPixmap();
}

int SVGIconDatabase::iconSize() const
{
    return m_iconSize;
}

QIcon SVGIconDatabase::icon(const QString &, const QString &, int)
{
    return QIcon();
}

int SVGIconDatabase::toolButtonIconSize() const
{
    return m_iconSize;
}

bool SVGIconDatabase::hasIcon(const QString &name) const
{
    return m_files.contains(name);
}

QString SVGIconDatabase::filePath(const QString &name) const
{
    const auto it = m_files.constFind(name);
    if (it == m_files.constEnd())
        return QString();
    const QString base = it.value().section(QLatin1Char(','), 0, 0);
    return base.isEmpty() ? QString() : resolve(base);
}

SVGIconDatabase *createSVGIconDatabase(int sizeIndex, int buttonSet)
{
    if (buttonSet != SVGButtonSet)
        return nullptr;
    // A later call returns the existing database and ignores its sizeIndex; the theme is installed
    // for Qt only when the database is created.
    if (!SVGIconDatabase::s_instance) {
        SVGIconDatabase::s_instance = new SVGIconDatabase(sizeIndex);
        SVGIconDatabase::s_instance->m_theme.installAsApplicationTheme();
    }
    return SVGIconDatabase::s_instance;
}

QString svgIconFilePath(const QString &name)
{
    SVGIconDatabase *database = SVGIconDatabase::instance();
    return database ? database->filePath(name) : QString();
}

} // namespace IconDB
} // namespace Orvan
