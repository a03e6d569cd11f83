/*
 * Registers an editor's focus with the spelling manager reached through the container, which is
 * held weakly and so does not keep its window alive.
 */
#include "framework/views/DictionaryView.h"

#include "framework/managers/ManagerLookup.h"

namespace Orvan {
namespace SpellMan {

DictionaryView::DictionaryView(QObject *container)
    : m_container(container)
{
}

DictionaryView::~DictionaryView() = default;

void DictionaryView::watchFocus(QObject *view, QWidget *widget, bool childFlag)
{
    OrvanBase::watchFocusOfKind(m_container, OrvanBase::ManagerKind::Spelling, view, widget, childFlag);
}

} // namespace SpellMan
} // namespace Orvan
