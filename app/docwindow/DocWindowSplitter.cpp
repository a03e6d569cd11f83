/*
 * Sets up the splitter with narrow margins, a six-pixel handle and live resizing, which
 * setViewShares may later switch off. QSplitter calls createHandle itself whenever it needs a
 * handle.
 */
#include "app/docwindow/DocWindowSplitter.h"

namespace Orvan {
namespace DocWindowMan {

DocWindowSplitterHandle::DocWindowSplitterHandle(Qt::Orientation orientation, QSplitter *parent)
    : QSplitterHandle(orientation, parent)
{
}

DocWindowSplitter::DocWindowSplitter(QWidget *window)
    : QSplitter(window)
{
    setContentsMargins(2, 2, 2, 2);
    setHandleWidth(6);
    setOpaqueResize(true);
}

QSplitterHandle *DocWindowSplitter::createHandle()
{
    return new DocWindowSplitterHandle(orientation(), this);
}

} // namespace DocWindowMan
} // namespace Orvan
