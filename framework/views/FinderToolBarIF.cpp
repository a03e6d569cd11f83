/*
 * Keeps one maker function for the whole process; once it is registered, create() calls it for
 * each new find bar.
 */
#include "framework/views/FinderToolBarIF.h"

namespace Orvan {
namespace FindLib {

namespace {

FinderToolBarIF::Creator &finderCreator()
{
    // Built on first use, so a maker can be registered even from another file's static
    // initialiser.
    static FinderToolBarIF::Creator creator;
    return creator;
}

} // namespace

FinderToolBarIF::FinderToolBarIF(const QString &title, QWidget *parent)
    : QToolBar(title, parent)
{
}

FinderToolBarIF::~FinderToolBarIF() = default;

void FinderToolBarIF::setCreator(const Creator &creator)
{
    finderCreator() = creator;
}

FinderToolBarIF *FinderToolBarIF::create(QWidget *parent, const QString &title, int buttonSize)
{
    const Creator &creator = finderCreator();
    return creator ? creator(parent, title, buttonSize) : nullptr;
}

} // namespace FindLib
} // namespace Orvan
