/*
 * Supplies the answers of a view that prints nothing and forwards its menu requests to the print
 * manager of the watched container.
 */
#include "framework/views/PrintView.h"

#include "framework/views/PrintMenuContributor.h"

namespace Orvan {
namespace PrintMan {

QList<QPicture> PrintView::printPages(const QRect &, bool, QProgressDialog *)
{
    return {};
}

void PrintView::updatePageNumbers(const QRect &)
{
}

void PrintView::printMessage(int, const QString &)
{
}

void PrintView::addPrintAction(UIUtil::PieMenuIF *pie, bool readOnly)
{
    // The manager is looked up on every call, so no pointer to it is kept here; a null result
    // leaves the menu as it was.
    if (auto *manager = OrvanBase::managerInterface<PrintMenuContributor>(watchedContainer(), OrvanBase::ManagerKind::Print))
        manager->addPrintAction(this, pie, readOnly);
}

void PrintView::addPrintMenuActions(QMenu *menu, bool readOnly)
{
    if (auto *manager = OrvanBase::managerInterface<PrintMenuContributor>(watchedContainer(), OrvanBase::ManagerKind::Print))
        manager->addPrintMenuActions(this, menu, readOnly);
}

} // namespace PrintMan
} // namespace Orvan
