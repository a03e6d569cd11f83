/*
 * Remembers the geometry of sub windows in memory, by window id and idea id, and puts it back on
 * request. Storing and restoring build the same key through keyOf(), and positions are kept
 * relative to the parent window.
 */
#include "editors/windows/DocUIFactory.h"

#include "document/ideas/IdeaNode.h"
#include "editors/windows/DocUISubWindowWidget.h"

namespace Orvan {
namespace DocUI {

DocUIFactory *DocUIFactory::s_instance = nullptr;

DocUIFactory::DocUIFactory() = default;

DocUIFactory::~DocUIFactory()
{
    // Without this reset instance() would go on returning the deleted object.
    if (s_instance == this)
        s_instance = nullptr;
}

DocUIFactory *DocUIFactory::instance()
{
    if (!s_instance)
        s_instance = new DocUIFactory;
    return s_instance;
}

void DocUIFactory::shutdown()
{
}

// Success also promises a parent window, which both callers then use without testing it.
bool DocUIFactory::keyOf(const DocUISubWindowWidget *window, Key *key)
{
    if (!window || !window->parentWindow() || !window->editedIdea())
        return false;
    *key = Key(window->windowId(), window->editedIdea()->id());
    return true;
}

bool DocUIFactory::restoreSubWindowGeometry(DocUISubWindowWidget *window)
{
    Key key;
    if (!keyOf(window, &key))
        return false;
    const auto found = m_geometries.constFind(key);
    if (found == m_geometries.constEnd())
        return false;
    const SubWindowGeometry &record = found.value();
    // A window stored at (130, 90) with its parent at (100, 50) has the offset (30, 40); with the
    // parent now at (500, 200) it is moved to (530, 240).
    window->move(window->parentWindow()->pos() + record.offset);
    window->resize(record.size);
    window->restoreState(record.state);
    return true;
}

void DocUIFactory::storeSubWindowGeometry(DocUISubWindowWidget *window)
{
    Key key;
    if (!keyOf(window, &key))
        return;
    SubWindowGeometry record;
    record.offset = window->pos() - window->parentWindow()->pos();
    record.size = window->size();
    record.state = window->saveState();
    m_geometries.insert(key, record);
}

} // namespace DocUI
} // namespace Orvan
