/*
 * Supplies the parts of a container that do not depend on how managers are built: an identity, a
 * registry and the mapping from a manager kind to its typed pointers. The broadcast methods are
 * empty defaults, which ContainerImpl overrides with loops over its managers. ContainerImpl ties
 * each manager's destroyed() signal to clearManagerPointers(), so the getters return null again
 * once that manager is gone.
 */
#include "framework/managers/Container.h"

#include "framework/managers/UIWidgetRegistry.h"

namespace Orvan {
namespace OrvanBase {

// The container has no QObject parent, so its creator decides when it is deleted. The registry
// exists from here on, before createManagers() makes the first manager.
Container::Container()
    : QObject(nullptr)
    , m_id(QUuid::createUuid())
    , m_registry(std::make_unique<UIWidgetRegistry>())
{
}

// Defaulted here and not in the header, because deleting the registry through its unique_ptr needs
// the full UIWidgetRegistry type.
Container::~Container() = default;

void Container::createManagers()
{
}

void Container::setupManagers(QObject *)
{
}

void Container::broadcastHook()
{
}

void Container::initManagers()
{
}

void Container::broadcastClearUI()
{
}

void Container::viewChanged(QObject *)
{
}

void Container::viewRemoved(QObject *)
{
}

void Container::connectWindowCommands(QObject *)
{
}

// Only resets pointers and deletes nothing, so clearing a kind twice, or one that was never set,
// has no effect.
void Container::clearManagerPointers(ManagerKind kind)
{
    switch (kind) {
    case ManagerKind::DockWidgets:
        m_dockWidgetManager = nullptr;
        break;
    case ManagerKind::PopupMenus:
        m_popupMenuManager = nullptr;
        break;
    // Both pointers must go together, or documentManagerDocIF() would keep returning an address
    // after this kind's manager was deleted.
    case ManagerKind::Documents:
        m_documentManager = nullptr;
        m_documentManagerDocIF = nullptr;
        break;
    case ManagerKind::DocWindows:
        m_docWindowManager = nullptr;
        break;
    case ManagerKind::Operations:
        m_operationManager = nullptr;
        break;
    case ManagerKind::Print:
        m_printManager = nullptr;
        break;
    case ManagerKind::Animation:
        m_animationManager = nullptr;
        m_animationManagerTaskIF = nullptr;
        break;
    case ManagerKind::Camera:
        m_cameraManager = nullptr;
        break;
    case ManagerKind::Edit:
        m_editManager = nullptr;
        break;
    case ManagerKind::Find:
        m_findManager = nullptr;
        break;
    case ManagerKind::IdeaStatus:
        m_ideaStatusManager = nullptr;
        break;
    case ManagerKind::References:
        m_referenceManager = nullptr;
        break;
    case ManagerKind::Spelling:
        m_spellManager = nullptr;
        break;
    case ManagerKind::Help:
        m_helpManager = nullptr;
        break;
    case ManagerKind::Speech:
        m_speechManager = nullptr;
        break;
    case ManagerKind::MapView:
        m_mindmapViewManager = nullptr;
        break;
    case ManagerKind::TextView:
        m_textViewManager = nullptr;
        break;
    case ManagerKind::ClipartView:
        m_clipartViewManager = nullptr;
        break;
    case ManagerKind::Scribble:
        m_scribbleManager = nullptr;
        break;
    case ManagerKind::Presentation:
        m_presentationManager = nullptr;
        break;
    case ManagerKind::PhraseBank:
        m_phraseBankManager = nullptr;
        break;
    case ManagerKind::RealCamera:
        m_realCameraManager = nullptr;
        break;
    case ManagerKind::Zotero:
        m_zoteroManager = nullptr;
        break;
    case ManagerKind::Tables:
        m_tableManager = nullptr;
        break;
    case ManagerKind::Settings:
        m_settingsUIManager = nullptr;
        break;
    case ManagerKind::ViewActivation:
        m_viewManager = nullptr;
        break;
    case ManagerKind::Ribbon:
        m_ribbonManager = nullptr;
        break;
    // No typed pointer belongs to this kind. With no default label, compilers that check enum
    // switches can report a new kind that lacks a case.
    case ManagerKind::Unused:
        break;
    }
}

} // namespace OrvanBase
} // namespace Orvan
