/*
 * Pushes an override cursor onto Qt's stack and pops the top entry on destruction, so nested
 * handles must end in reverse order.
 */
#include "framework/dialogs/MouseCursorHandle.h"

#include <QCursor>
#include <QGuiApplication>

namespace Orvan {
namespace UIUtil {

MouseCursorHandle::MouseCursorHandle(Qt::CursorShape shape)
{
    QGuiApplication::setOverrideCursor(QCursor(shape));
}

MouseCursorHandle::~MouseCursorHandle()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace UIUtil
} // namespace Orvan
