#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace Orvan {
namespace IconDB {

// Finds the file that draws a freedesktop icon name in an installed icon theme (and the
// themes it inherits), so that our own icon engine can draw it at any size.
class IconThemeLocator
{
public:
    // Searches the theme in the given folders; with none, in Qt's theme search paths,
    // the XDG data folders and /usr/share/icons.
    explicit IconThemeLocator(const QString &themeName, const QStringList &searchPaths = QStringList());

    // The theme's files are in none of the folders.
    bool isValid() const { return !m_themes.isEmpty(); }
    QString themeName() const { return m_themeName; }
    QStringList searchPaths() const { return m_searchPaths; }

    // The absolute path of the scalable or fixed-size picture nearest to `size`
    // pixels (a larger one wins a tie, since scaling down loses less); empty when
    // neither the theme nor a parent has the name.
    QString filePath(const QString &iconName, int size) const;

    // The theme that serves the program's icons.
    static QString programThemeName() { return QStringLiteral("breeze"); }

    // The folders to search when the caller names none.
    static QStringList defaultSearchPaths();

    // Makes Qt's own theme look-ups (QIcon::fromTheme, standard dialog icons) use
    // the same theme and folders.
    void installAsApplicationTheme() const;

private:
    struct Directory
    {
        QString relativePath;
        int size = 0;
        int minSize = 0;
        int maxSize = 0;
        int threshold = 2;
        QString type;
    };
    struct Theme
    {
        QString name;
        QStringList roots; // <search path>/<theme name> folders that exist
        QVector<Directory> directories;
    };

    void loadTheme(const QString &name, int depth);
    static int sizeDistance(const Directory &dir, int size);

    QString m_themeName;
    QStringList m_searchPaths;
    QVector<Theme> m_themes; // the theme first, then its parents in search order
};

} // namespace IconDB
} // namespace Orvan
