/*
 * Gives the base text view its constructor and a showText() that ignores the text.
 */
#include "textview/frame/TextView.h"

#include <QString>

namespace Orvan {
namespace TView {

TextView::TextView(QObject *container)
    : ManagerWatchedView(container)
{
}

TextView::~TextView() = default;

void TextView::showText(const QString &)
{
}

} // namespace TView
} // namespace Orvan
