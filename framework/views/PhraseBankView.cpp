/*
 * Passes focus changes of a phrase-taking editor to the window's phrase-bank manager, chosen by
 * kind on each call through the remembered container.
 */
#include "framework/views/PhraseBankView.h"

#include "framework/managers/ManagerLookup.h"

namespace Orvan {
namespace PhraseBankMan {

PhraseBankView::PhraseBankView(QObject *container)
    : m_container(container)
{
}

PhraseBankView::~PhraseBankView() = default;

void PhraseBankView::watchFocus(QObject *view, QWidget *widget, bool childFlag)
{
    OrvanBase::watchFocusOfKind(m_container, OrvanBase::ManagerKind::PhraseBank, view, widget, childFlag);
}

} // namespace PhraseBankMan
} // namespace Orvan
