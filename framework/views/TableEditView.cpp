/*
 * Hands the container to the watching base; table commands stay with subclasses.
 */
#include "framework/views/TableEditView.h"

namespace Orvan {
namespace TableMan {

TableEditView::TableEditView(QObject *container)
    : ManagerWatchedView(container)
{
}

TableEditView::~TableEditView() = default;

} // namespace TableMan
} // namespace Orvan
