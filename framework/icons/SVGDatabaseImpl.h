#pragma once

#include "core/Singleton.h"
#include "framework/icons/SVGDatabase.h"

#include <QHash>

namespace Orvan {
namespace IconDB {

// SVG drawings recorded as QPictures whose bounding rectangle is the drawing's view box.
class SVGDatabaseImpl : public SVGDatabase, public Orvan::Util::Singleton
{
public:
    SVGDatabaseImpl();
    ~SVGDatabaseImpl() override;

    // Creates the database, with a warning, on first use.
    static SVGDatabaseImpl *Instance();
    // The database if it was created, without creating it.
    static SVGDatabaseImpl *existingInstance() { return s_instance; }
    static void destroyInstance();

    // An empty picture for a name not held.
    QPicture picture(const QString &name) const override;
    void insert(const QString &name, QPicture *picture) override;
    bool contains(const QString &name) const override;

    // Reads and records the SVG file; failures are warnings and leave nothing stored.
    void addPicture(const QString &name, const QString &path);

    void shutdown() override;

private:
    static SVGDatabaseImpl *s_instance;

    QHash<QString, QPicture *> m_pictures;
};

} // namespace IconDB
} // namespace Orvan
