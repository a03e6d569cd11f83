#pragma once

#include "core/Singleton.h"
#include "framework/icons/IconThemeLocator.h"
#include "framework/icons/PixmapDatabase.h"

#include <QHash>

namespace Orvan {
namespace IconDB {

// The fixed pictures, from the icon theme or drawn by us. A name with blanks finds the
// entry without them; a name the table lacks is asked of the SVG icon database.
class PixmapDatabaseImpl : public PixmapDatabase, public Orvan::Util::Singleton
{
public:
    PixmapDatabaseImpl();
    explicit PixmapDatabaseImpl(const IconThemeLocator &theme);
    ~PixmapDatabaseImpl() override;

    // Creates the database, with a warning, when start-up has not.
    static PixmapDatabaseImpl *Instance();
    static void destroyInstance();

    QPixmap pixmap(const QString &name, int size) override;
    QPixmap pixmap(const QString &name, const QSize &size) override;
    QPixmap pixmap(const QString &name) override;
    void insert(const QString &name, QPixmap *pixmap) override;
    bool contains(const QString &name) const override;

    // Loads the picture at path (also a failed, null one) under the name.
    void addPixmap(const QString &name, const QString &path);

    void shutdown() override;

    // The side of pictures loaded from drawings, which have no pixel size of their own.
    static const int PictureSize = 48;
    // A picture of an SVG or other image file; SVG drawings are drawn at `size`.
    static QPixmap loadPicture(const QString &path, const QSize &size);
    // A framed tile with the name's first letter, for a picture the theme lacks.
    static QPixmap placeholderPicture(const QString &name, const QSize &size);

private:
    friend PixmapDatabaseImpl *createPixmapDatabase();

    void fillTable();

    static PixmapDatabaseImpl *s_instance;

    IconThemeLocator m_theme;
    QHash<QString, QPixmap *> m_pixmaps;
    QHash<QString, QString> m_drawings; // name -> SVG file, drawn afresh at each asked size
};

// Creates the process-wide pixmap database at start-up (once).
PixmapDatabaseImpl *createPixmapDatabase();

} // namespace IconDB
} // namespace Orvan
