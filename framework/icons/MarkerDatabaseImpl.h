#pragma once

#include "core/Singleton.h"
#include "framework/icons/MarkerDatabase.h"

#include <QHash>
#include <QSharedPointer>

namespace Orvan {
namespace IconDB {

// The idea markers we draw ourselves. Names are found in any letter case and with
// blanks left out; a name the markers lack is asked of the icon and pixmap databases.
class MarkerDatabaseImpl : public MarkerDatabase, public Orvan::Util::Singleton
{
public:
    MarkerDatabaseImpl();
    ~MarkerDatabaseImpl() override;

    // Creates the database, with a warning, when start-up has not.
    static MarkerDatabaseImpl *Instance();
    static void destroyInstance();

    QPixmap pixmap(const QString &name, int size) override;
    QPixmap pixmap(const QString &name, const QSize &size) override;
    QPixmap pixmap(const QString &name) override;
    void addMarker(const QString &fileName) override;
    void insert(const QString &name, QPixmap *pixmap) override;
    bool contains(const QString &name) const override;

    // Loads the picture at path (also a failed, null one) under the name.
    void addPixmap(const QString &name, const QString &path);

    // The marker files, in the order the markers are offered.
    static QStringList markerFiles();

    void shutdown() override;

private:
    friend MarkerDatabaseImpl *createMarkerDatabase();

    static MarkerDatabaseImpl *s_instance;

    // A name with "." is also stored under its first part, so two keys may share a picture.
    QHash<QString, QSharedPointer<QPixmap>> m_pixmaps;
    QHash<QString, QString> m_drawings; // lower-case name -> SVG file
};

// Creates the process-wide marker database at start-up (once).
MarkerDatabaseImpl *createMarkerDatabase();

} // namespace IconDB
} // namespace Orvan
