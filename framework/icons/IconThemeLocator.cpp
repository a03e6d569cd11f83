/*
 * Reads the index files of an icon theme and its parents once, at construction, and answers name
 * look-ups from that list. loadTheme appends a theme before its parents, depth first, and filePath
 * walks the list in the same order. A nearer theme that has the icon at a poor size therefore
 * beats a parent with a perfect one. The folder descriptions stay in memory, while the picture
 * files are looked for on disk at each call.
 */
#include "framework/icons/IconThemeLocator.h"

#include "framework/FrameworkLogging.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QSettings>
#include <QStandardPaths>

#include <limits>

namespace Orvan {
namespace IconDB {

namespace {
// Inheritance chains are short; the bound only guards against a theme that names itself.
const int MaxInheritDepth = 8;
} // namespace

IconThemeLocator::IconThemeLocator(const QString &themeName, const QStringList &searchPaths)
    : m_themeName(themeName)
    , m_searchPaths(searchPaths.isEmpty() ? defaultSearchPaths() : searchPaths)
{
    loadTheme(themeName, 0);
    // Every theme falls back on hicolor, named or not.
    bool hasHicolor = false;
    for (const Theme &theme : qAsConst(m_themes))
        hasHicolor = hasHicolor || theme.name == QLatin1String("hicolor");
    // With no theme loaded hicolor is left out too, so that isValid() stays false instead of
    // reporting hicolor as success.
    if (!m_themes.isEmpty() && !hasHicolor)
        loadTheme(QStringLiteral("hicolor"), 1);
    if (m_themes.isEmpty())
        qCWarning(lcFramework, "Icon theme \"%s\" not found in %s", qUtf8Printable(themeName),
                  qUtf8Printable(m_searchPaths.join(QLatin1Char(':'))));
}

QStringList IconThemeLocator::defaultSearchPaths()
{
    QStringList paths;
    auto add = [&paths](const QString &path) {
        // Cleaning makes "/usr/share/icons/" and "/usr/share/icons" count as one folder. Paths
        // starting with ":" are Qt resources and are skipped.
        const QString clean = QDir::cleanPath(path);
        if (!clean.isEmpty() && !clean.startsWith(QLatin1Char(':')) && !paths.contains(clean))
            paths.append(clean);
    };
    const QStringList qtPaths = QIcon::themeSearchPaths();
    for (const QString &path : qtPaths)
        add(path);
    const QStringList dataPaths = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    for (const QString &path : dataPaths)
        add(path + QLatin1String("/icons"));
    add(QStringLiteral("/usr/share/icons"));
    return paths;
}

void IconThemeLocator::installAsApplicationTheme() const
{
    // Setting the search paths replaces the whole list, so the present ones are read first and
    // ours appended; this also keeps the resource paths that defaultSearchPaths drops.
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString &path : m_searchPaths) {
        if (!paths.contains(path))
            paths.append(path);
    }
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(m_themeName);
}

void IconThemeLocator::loadTheme(const QString &name, int depth)
{
    if (depth > MaxInheritDepth || name.isEmpty())
        return;
    // A theme reached through two parents keeps its first place. Since a theme is appended before
    // its parents are loaded, this check also ends a circle of themes that inherit each other.
    for (const Theme &theme : qAsConst(m_themes)) {
        if (theme.name == name)
            return;
    }
    Theme theme;
    theme.name = name;
    QString indexFile;
    // A theme may be spread over several search folders: each existing one becomes a root, but the
    // description comes from the first index.theme found.
    for (const QString &path : qAsConst(m_searchPaths)) {
        const QString root = path + QLatin1Char('/') + name;
        if (!QFileInfo(root).isDir())
            continue;
        theme.roots.append(root);
        if (indexFile.isEmpty() && QFileInfo::exists(root + QLatin1String("/index.theme")))
            indexFile = root + QLatin1String("/index.theme");
    }
    // Without a description the theme is not added and its parents are not followed.
    if (indexFile.isEmpty())
        return;

    QSettings index(indexFile, QSettings::IniFormat);
    // Comma-separated lists come back as a QStringList, a single entry as a QString.
    const QStringList dirNames = index.value(QStringLiteral("Icon Theme/Directories")).toStringList();
    const QStringList parents = index.value(QStringLiteral("Icon Theme/Inherits")).toStringList();
    for (const QString &dirName : dirNames) {
        // Each picture folder has a section named after its relative path; the group must be
        // closed before the next folder name is looked up from the top level.
        index.beginGroup(dirName);
        Directory dir;
        dir.relativePath = dirName;
        dir.size = index.value(QStringLiteral("Size")).toInt();
        // A missing Type means Threshold, and missing limits equal Size, so a Scalable folder
        // without limits fits its nominal size alone.
        dir.type = index.value(QStringLiteral("Type"), QStringLiteral("Threshold")).toString();
        dir.minSize = index.value(QStringLiteral("MinSize"), dir.size).toInt();
        dir.maxSize = index.value(QStringLiteral("MaxSize"), dir.size).toInt();
        dir.threshold = index.value(QStringLiteral("Threshold"), 2).toInt();
        const int scale = index.value(QStringLiteral("Scale"), 1).toInt();
        index.endGroup();
        // Double-resolution folders hold the same drawings; size 0 means a broken entry.
        if (scale == 1 && dir.size > 0)
            theme.directories.append(dir);
    }
    m_themes.append(theme);
    for (const QString &parent : parents)
        loadTheme(parent.trimmed(), depth + 1);
}

// Returns how many pixels the wanted size lies outside what the folder serves, 0 being a fit. For
// 24 pixels, a Fixed folder of 22 gives 2, while a Threshold folder of 22 with threshold 2 covers
// 20 to 24 and gives 0; for 32 pixels that folder gives 8.
int IconThemeLocator::sizeDistance(const Directory &dir, int size)
{
    if (dir.type == QLatin1String("Fixed"))
        return qAbs(dir.size - size);
    if (dir.type == QLatin1String("Scalable")) {
        if (size < dir.minSize)
            return dir.minSize - size;
        if (size > dir.maxSize)
            return size - dir.maxSize;
        return 0;
    }
    if (size < dir.size - dir.threshold)
        return dir.size - dir.threshold - size;
    if (size > dir.size + dir.threshold)
        return size - dir.size - dir.threshold;
    return 0;
}

QString IconThemeLocator::filePath(const QString &iconName, int size) const
{
    if (iconName.isEmpty() || iconName.contains(QLatin1Char('/')))
        return QString();
    // Order matters: in the same folder a drawing is preferred to a bitmap.
    static const QLatin1String extensions[] = {QLatin1String(".svg"), QLatin1String(".png")};
    for (const Theme &theme : m_themes) {
        QString best;
        int bestDistance = std::numeric_limits<int>::max();
        int bestSize = 0;
        for (const Directory &dir : theme.directories) {
            const int distance = sizeDistance(dir, size);
            // On equal distance the larger folder wins, whatever the order: for 24 pixels, folders
            // of 16 and 32 are both 8 away, and 32 replaces 16 but not the reverse.
            if (distance > bestDistance || (distance == bestDistance && dir.size <= bestSize))
                continue;
            for (const QString &root : theme.roots) {
                QString found;
                for (const QLatin1String &extension : extensions) {
                    const QString candidate = root + QLatin1Char('/') + dir.relativePath + QLatin1Char('/')
                                              + iconName + extension;
                    if (QFileInfo::exists(candidate)) {
                        found = candidate;
                        break;
                    }
                }
                if (!found.isEmpty()) {
                    // The best values change only once a file is found, so a nearer folder that
                    // lacks the icon does not shut out a farther one that has it.
                    best = found;
                    bestDistance = distance;
                    bestSize = dir.size;
                    break;
                }
            }
        }
        if (!best.isEmpty())
            return QFileInfo(best).absoluteFilePath();
    }
    return QString();
}

} // namespace IconDB
} // namespace Orvan
