#pragma once

#include "core/Singleton.h"
#include "framework/icons/IconDatabase.h"
#include "framework/icons/IconThemeLocator.h"

#include <QHash>

namespace Orvan {
namespace IconDB {

// The program's button icons. Each name maps to a picture of the installed icon theme
// (and an optional overlay); a name whose picture the theme lacks draws a placeholder.
// Icons are built on first request and shared from then on.
class SVGIconDatabase : public IconDatabase, public Orvan::Util::Singleton
{
public:
    // sizeIndex is a button-size number (0 tiny ... 4 huge).
    explicit SVGIconDatabase(int sizeIndex);
    SVGIconDatabase(int sizeIndex, const IconThemeLocator &theme);
    ~SVGIconDatabase() override;

    // Null until createSVGIconDatabase() made it.
    static SVGIconDatabase *instance();
    static void destroyInstance();

    QIcon icon(const QString &name) override;
    QPixmap pixmap(const QString &name, int size) override;
    QPixmap pixmap(const QString &name) override;
    QPixmap fallbackPixmap(const QString &name) override;
    QPixmap fallbackPixmap(const QString &name, int size) override;
    int iconSize() const override;
    QIcon icon(const QString &name, const QString &secondName, int size) override;

    // The side of tool-button icons in pixels.
    int toolButtonIconSize() const;
    bool hasIcon(const QString &name) const;
    // The file that draws the name's base picture; empty for an unknown name or a
    // picture the theme lacks.
    QString filePath(const QString &name) const;

    void shutdown() override;

private:
    friend SVGIconDatabase *createSVGIconDatabase(int sizeIndex, int buttonSet);

    void fillTable();
    QString resolve(const QString &part) const;
    QIcon *buildIcon(const QString &name) const;

    static SVGIconDatabase *s_instance;

    IconThemeLocator m_theme;
    QHash<QString, QString> m_files;
    QHash<QString, QIcon *> m_icons;
    int m_defaultSize;
    int m_iconSize;
};

// The button set of flat SVG icons; no other set has an icon database.
const int SVGButtonSet = 2019;

// Creates the process-wide icon database once, and only for the SVG button set; answers
// the database (null for another set). Makes Qt's own theme icons come from the same theme.
SVGIconDatabase *createSVGIconDatabase(int sizeIndex, int buttonSet);

// The file of the name's base picture, or an empty text without a database or name.
QString svgIconFilePath(const QString &name);

} // namespace IconDB
} // namespace Orvan
