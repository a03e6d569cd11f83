#include "framework/views/TableEditView.h"

#include "framework/managers/ManagerLookup.h"

namespace Orvan {
namespace TableMan {

TableEditView::TableEditView(QObject *container)
    : m_container(container)
{
}

TableEditView::~TableEditView() = default;

void TableEditView::watchFocus(QWidget *widget, QWidget *other, bool flag)
{
    OrvanBase::watchFocusOfKind(m_container, OrvanBase::ManagerKind::Tables, widget, other, flag);
}

} // namespace TableMan
} // namespace Orvan
