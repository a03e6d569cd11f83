/*
 * Builds the program's cursors from a fixed table of picture files and hands them out by name. The
 * constructor renders each row with loadCursor and stores the result with insert, a null included,
 * so that cursor() can tell a failed picture from an unknown name. The hash owns the stored
 * cursors and callers receive copies.
 */
#include "framework/icons/CursorDatabaseImpl.h"

#include "framework/FrameworkLogging.h"
#include "framework/icons/PixmapDatabaseImpl.h"

namespace Orvan {
namespace IconDB {

CursorDatabaseImpl *CursorDatabaseImpl::s_instance = nullptr;

namespace {

struct CursorRow
{
    const char *name;
    const char *file;
    int hotX;
    int hotY;
};

// Hot spots are in the 32 x 32 pixel grid the pictures are drawn on.
const CursorRow cursorTable[] = {
    {"pencil", ":/Cursors/Pencil.svg", 3, 29},
    {"eraser", ":/Cursors/Eraser.svg", 10, 22},
    {"linkstart", ":/Cursors/LinkStart.svg", 2, 2},
    {"linkend", ":/Cursors/LinkEnd.svg", 30, 30},
    {"rotateandtilt", ":/Cursors/RotateAndTilt.svg", 15, 15},
};

const int CursorSize = 32;

} // namespace

CursorDatabaseImpl::CursorDatabaseImpl()
{
    for (const CursorRow &row : cursorTable)
        insert(QString::fromLatin1(row.name), loadCursor(QString::fromLatin1(row.file), row.hotX, row.hotY));
}

CursorDatabaseImpl::~CursorDatabaseImpl()
{
    qDeleteAll(m_cursors);
    // Only the shared object clears the pointer; destroying a separately built one leaves the
    // shared one in place.
    if (s_instance == this)
        s_instance = nullptr;
}

CursorDatabaseImpl *CursorDatabaseImpl::Instance()
{
    // Pixmaps need a running QGuiApplication, so the first call has to come after that exists.
    if (!s_instance)
        s_instance = new CursorDatabaseImpl;
    return s_instance;
}

void CursorDatabaseImpl::destroyInstance()
{
    delete s_instance;
}

void CursorDatabaseImpl::shutdown()
{
}

QCursor *CursorDatabaseImpl::loadCursor(const QString &path, int hotX, int hotY)
{
    const QPixmap picture = PixmapDatabaseImpl::loadPicture(path, QSize(CursorSize, CursorSize));
    if (picture.isNull())
        return nullptr;
    return new QCursor(picture, hotX, hotY);
}

void CursorDatabaseImpl::insert(const QString &name, QCursor *cursor)
{
    // A new name gets a null slot here, which makes the delete harmless; the comparison keeps a
    // cursor inserted again under its own name from being freed.
    QCursor *&slot = m_cursors[name];
    if (slot != cursor)
        delete slot;
    slot = cursor;
}

QCursor CursorDatabaseImpl::cursor(const QString &name) const
{
    const auto it = m_cursors.constFind(name);
    if (it == m_cursors.constEnd()) {
        qCWarning(lcFramework, "CursorDatabase Internal: Failed to find cursor %s.", qUtf8Printable(name));
        return QCursor();
    }
    if (!it.value()) {
        qCWarning(lcFramework, "CursorDatabase Internal: Failed to find cursor data %s.", qUtf8Printable(name));
        return QCursor();
    }
    return *it.value();
}

} // namespace IconDB
} // namespace Orvan
