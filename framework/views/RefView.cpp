/*
 * Carries a reference from request to insertion. addReference() passes the current idea, the main
 * window and what the view can create to the one process-wide opener, and the choice comes back
 * through applySelection(), which calls the matching method of the view. An opener has to be
 * installed with setInstance() before a request has any effect.
 */
#include "framework/views/RefView.h"

#include "framework/managers/Container.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/views/RefSelectionOpener.h"

#include <QMainWindow>

namespace Orvan {
namespace RefMan {

namespace {

RefSelectionOpener *s_opener = nullptr;

enum SelectedKind { IdeaKind = 1, BibRefKind = 16, TableKind = 32, ImageKind = 128 };

} // namespace

void RefSelectionOpener::setInstance(RefSelectionOpener *opener)
{
    s_opener = opener;
}

RefSelectionOpener *RefSelectionOpener::instance()
{
    return s_opener;
}

RefView::RefView(QObject *container)
    : m_container(container)
{
}

RefView::~RefView() = default;

void RefView::addReference()
{
    QObject *idea = currentIdea();
    // A destroyed container reads as null from the QPointer and the cast lets null through, so the
    // check below covers a container that is gone as well as one of another type.
    auto *container = qobject_cast<OrvanBase::Container *>(m_container.data());
    RefSelectionOpener *opener = RefSelectionOpener::instance();
    if (!idea || !container || !opener)
        return;
    const bool newTable = canNewTable();
    const bool newImage = canNewImage();
    const bool newBibRef = canNewBibRef();
    opener->openSelection(this, container->mainWindow(), idea, 0, newTable, newImage, newBibRef);
}

void RefView::watchFocus(QWidget *widget, QObject *reported, bool childFlag)
{
    OrvanBase::watchFocusOfKind(m_container, OrvanBase::ManagerKind::References, reported, widget, childFlag);
}

void RefView::applySelection(const QPair<int, QUuid> &selection)
{
    const int kind = selection.first;
    const QUuid &id = selection.second;
    // The identity picks the branch: (32, id) calls refTable(id), while (32, null) reaches the
    // second switch and calls newTable().
    if (!id.isNull()) {
        switch (kind) {
        case IdeaKind:
            refIdea(id);
            break;
        case BibRefKind:
            refBibRef(id);
            break;
        case ImageKind:
            refImage(id);
            break;
        case TableKind:
            refTable(id);
            break;
        default:
            break;
        }
        return;
    }
    // IdeaKind has no case here, so an idea choice with a null identity changes nothing.
    switch (kind) {
    case BibRefKind:
        newBibRef();
        break;
    case ImageKind:
        newImage();
        break;
    case TableKind:
        newTable();
        break;
    default:
        break;
    }
}

} // namespace RefMan
} // namespace Orvan
