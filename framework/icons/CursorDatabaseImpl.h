#pragma once

#include "core/Singleton.h"
#include "framework/icons/CursorDatabase.h"

#include <QHash>

namespace Orvan {
namespace IconDB {

// The program's own mouse cursors, drawn from our pictures with fixed hot spots.
class CursorDatabaseImpl : public CursorDatabase, public Orvan::Util::Singleton
{
public:
    CursorDatabaseImpl();
    ~CursorDatabaseImpl() override;

    // Created on first use.
    static CursorDatabaseImpl *Instance();
    static void destroyInstance();

    // The default cursor, with a warning, for a name not found or without a picture.
    QCursor cursor(const QString &name) const override;
    void insert(const QString &name, QCursor *cursor) override;

    // A cursor from a picture file drawn at 32 x 32 pixels; null when the file fails.
    static QCursor *loadCursor(const QString &path, int hotX, int hotY);

    void shutdown() override;

private:
    static CursorDatabaseImpl *s_instance;

    QHash<QString, QCursor *> m_cursors;
};

} // namespace IconDB
} // namespace Orvan
