/*
 * Defines the meeting point between one document window and its feature managers.
 * ContainerFactoryImpl builds a container, then runs createManagers() and initManagers();
 * setWindow() comes later, so docWindow() and mainWindow() return null while the managers
 * initialise. A manager is published through its typed setter and found by others through the
 * matching getter. The typed pointers own nothing: ContainerImpl keeps the managers in its own
 * array, deletes them in its destructor and has clearManagerPointers() null the pointers of a kind
 * that has gone.
 */
#pragma once

#include "framework/managers/ManagerKind.h"

#include <QObject>
#include <QUuid>

#include <memory>

class QMainWindow;

namespace Orvan {

// The managers live in the libraries of their features, above this one; the container
// only names them.
namespace AnimMan {
// Forward declarations are enough because the pointers are only stored and returned here; code
// that calls a manager includes that manager's own header. A new manager needs a declaration, a
// getter and setter, a field that starts as null and a case in clearManagerPointers().
class AnimationManager;
class AnimationManagerTaskIF;
}
namespace RefMan {
class ReferenceManager;
}
namespace CameraMan {
class CameraManager;
}
namespace ClipartViewMan {
class ClipartViewManager;
}
namespace DocMan {
class DocumentManager;
}
namespace DocLib {
class DocumentManagerDocIF;
}
namespace DocWindowMan {
class DocWindowManager;
}
namespace EditMan {
class EditManager;
}
namespace FindMan {
class FindManager;
}
namespace IdeaStatusMan {
class IdeaStatusManager;
}
namespace PrintMan {
class PrintManager;
}
namespace OpMan {
class OperationManager;
}
namespace SpellMan {
class SpellManager;
}
namespace HelpMan {
class HelpManager;
}
namespace SpeechMan {
class SpeechManager;
}
namespace MMView {
class MindmapViewManager;
}
namespace TView {
class TextViewManager;
}
namespace TableMan {
class TableManager;
}
namespace DockWidgetMan {
class DockWidgetManager;
}
namespace PopupMenuMan {
class PopupMenuManager;
}
namespace Scribble {
class ScribbleManager;
}
namespace PresentationMan {
class PresentationManager;
}
namespace SettingsUI {
class SettingsUIManager;
}
namespace RealCameraMan {
class RealCameraManager;
}
namespace PhraseBankMan {
class PhraseBankManager;
}
namespace ViewMan {
class ViewManager;
}
namespace ZoteroMan {
class ZoteroManager;
}
namespace RibbonMan {
class RibbonManager;
}

namespace OrvanBase {

class UIWidgetRegistry;

// The per-window owner of the feature managers. Managers reach each other through its
// typed pointers (null until the shell creates them, and again once a manager is gone)
// and register their commands in its registry.
class Container : public QObject
{
    Q_OBJECT
public:
    Container();
    ~Container() override;

    // The document window the container serves; a DocWindowMan::DocWindow once set.
    virtual QObject *docWindow() const = 0;
    // The same window as docWindow(), seen as a QMainWindow. ContainerSDIImpl gets it by
    // qobject_cast, so it is also null when the window is some other kind of QObject.
    virtual QMainWindow *mainWindow() const = 0;
    // The object that receives log messages. ContainerImpl holds it in a QPointer, so this turns
    // null if the target is destroyed before the container.
    virtual QObject *logTarget() const = 0;
    // ContainerImpl makes each kind at most once, so a second call does not bring back a manager
    // deleted in between and its typed pointer stays null. Creation has its own order; the
    // broadcasts below follow the numeric order of ManagerKind instead.
    virtual void createManagers();
    // ContainerImpl runs passes 0 to 3 over all managers and then updates their buttons; a null
    // window makes it return at once. The list of managers is taken before each pass, so a manager
    // must not delete another one during setup.
    virtual void setupManagers(QObject *window);
    virtual void broadcastHook();
    // Must follow createManagers(), since it visits only managers that exist. ContainerImpl
    // processes pending events after each init(), so other code can run between two managers and
    // may even delete the one just initialised, which is why it checks the manager again before
    // going on.
    virtual void initManagers();
    virtual void broadcastClearUI();
    // ContainerImpl checks each slot just before its call, so a manager deleted by an earlier one
    // in the same broadcast is skipped.
    virtual void viewChanged(QObject *view);
    virtual void viewRemoved(QObject *view);
    // Wires logging towards the log target: the window's own messages and those of the managers
    // alive at the time. Managers created later are not covered, so this belongs after
    // createManagers().
    virtual void connectWindow(QObject *window) = 0;
    // Only tells the managers about the window. ContainerSDIImpl calls it from setWindow(), after
    // storing the window; calling it alone leaves docWindow() unchanged.
    virtual void newWindow(QObject *window) = 0;
    // Affects connections made afterwards. Those already made by createManagers() or
    // connectWindow() stay with the earlier target.
    virtual void setLogTarget(QObject *target) = 0;
    // Links the managers with the window itself, unlike connectWindow(): their messages go to the
    // window's emitLogMessage(), and its updateButtons() signal reaches every live manager.
    virtual void connectWindowCommands(QObject *window);
    virtual void setWindow(QObject *window) = 0;

    // A random UUID made in the constructor and never changed, so it tells containers apart for as
    // long as they live.
    QUuid id() const { return m_id; }
    // Never null, but still owned by the container: callers must not delete it or keep it beyond
    // the container's life.
    UIWidgetRegistry *registry() const { return m_registry.get(); }

    // Like the getters below, this can return null, so test the result before use. The setters
    // replace the stored pointer without deleting the old manager.
    AnimMan::AnimationManager *animationManager() const { return m_animationManager; }
    void setAnimationManager(AnimMan::AnimationManager *manager) { m_animationManager = manager; }
    // A second pointer for the Animation kind. It is set separately from animationManager(), but
    // both are nulled together when that kind's manager is destroyed.
    AnimMan::AnimationManagerTaskIF *animationManagerTaskIF() const { return m_animationManagerTaskIF; }
    void setAnimationManagerTaskIF(AnimMan::AnimationManagerTaskIF *manager) { m_animationManagerTaskIF = manager; }
    RefMan::ReferenceManager *referenceManager() const { return m_referenceManager; }
    void setReferenceManager(RefMan::ReferenceManager *manager) { m_referenceManager = manager; }
    CameraMan::CameraManager *cameraManager() const { return m_cameraManager; }
    void setCameraManager(CameraMan::CameraManager *manager) { m_cameraManager = manager; }
    ClipartViewMan::ClipartViewManager *clipartViewManager() const { return m_clipartViewManager; }
    void setClipartViewManager(ClipartViewMan::ClipartViewManager *manager) { m_clipartViewManager = manager; }
    DocMan::DocumentManager *documentManager() const { return m_documentManager; }
    void setDocumentManager(DocMan::DocumentManager *manager) { m_documentManager = manager; }
    DocLib::DocumentManagerDocIF *documentManagerDocIF() const { return m_documentManagerDocIF; }
    void setDocumentManagerDocIF(DocLib::DocumentManagerDocIF *manager) { m_documentManagerDocIF = manager; }
    DocWindowMan::DocWindowManager *docWindowManager() const { return m_docWindowManager; }
    void setDocWindowManager(DocWindowMan::DocWindowManager *manager) { m_docWindowManager = manager; }
    EditMan::EditManager *editManager() const { return m_editManager; }
    void setEditManager(EditMan::EditManager *manager) { m_editManager = manager; }
    FindMan::FindManager *findManager() const { return m_findManager; }
    void setFindManager(FindMan::FindManager *manager) { m_findManager = manager; }
    IdeaStatusMan::IdeaStatusManager *ideaStatusManager() const { return m_ideaStatusManager; }
    void setIdeaStatusManager(IdeaStatusMan::IdeaStatusManager *manager) { m_ideaStatusManager = manager; }
    PrintMan::PrintManager *printManager() const { return m_printManager; }
    void setPrintManager(PrintMan::PrintManager *manager) { m_printManager = manager; }
    OpMan::OperationManager *operationManager() const { return m_operationManager; }
    void setOperationManager(OpMan::OperationManager *manager) { m_operationManager = manager; }
    SpellMan::SpellManager *spellManager() const { return m_spellManager; }
    void setSpellManager(SpellMan::SpellManager *manager) { m_spellManager = manager; }
    HelpMan::HelpManager *helpManager() const { return m_helpManager; }
    void setHelpManager(HelpMan::HelpManager *manager) { m_helpManager = manager; }
    SpeechMan::SpeechManager *speechManager() const { return m_speechManager; }
    void setSpeechManager(SpeechMan::SpeechManager *manager) { m_speechManager = manager; }
    // Belongs to ManagerKind::MapView; the kind and the accessor do not share a name.
    MMView::MindmapViewManager *mindmapViewManager() const { return m_mindmapViewManager; }
    void setMindmapViewManager(MMView::MindmapViewManager *manager) { m_mindmapViewManager = manager; }
    TView::TextViewManager *textViewManager() const { return m_textViewManager; }
    void setTextViewManager(TView::TextViewManager *manager) { m_textViewManager = manager; }
    TableMan::TableManager *tableManager() const { return m_tableManager; }
    void setTableManager(TableMan::TableManager *manager) { m_tableManager = manager; }
    DockWidgetMan::DockWidgetManager *dockWidgetManager() const { return m_dockWidgetManager; }
    void setDockWidgetManager(DockWidgetMan::DockWidgetManager *manager) { m_dockWidgetManager = manager; }
    PopupMenuMan::PopupMenuManager *popupMenuManager() const { return m_popupMenuManager; }
    void setPopupMenuManager(PopupMenuMan::PopupMenuManager *manager) { m_popupMenuManager = manager; }
    Scribble::ScribbleManager *scribbleManager() const { return m_scribbleManager; }
    void setScribbleManager(Scribble::ScribbleManager *manager) { m_scribbleManager = manager; }
    PresentationMan::PresentationManager *presentationManager() const { return m_presentationManager; }
    void setPresentationManager(PresentationMan::PresentationManager *manager) { m_presentationManager = manager; }
    SettingsUI::SettingsUIManager *settingsUIManager() const { return m_settingsUIManager; }
    void setSettingsUIManager(SettingsUI::SettingsUIManager *manager) { m_settingsUIManager = manager; }
    // Independent of cameraManager(): RealCamera and Camera are separate kinds, and clearing one
    // leaves the other set.
    RealCameraMan::RealCameraManager *realCameraManager() const { return m_realCameraManager; }
    void setRealCameraManager(RealCameraMan::RealCameraManager *manager) { m_realCameraManager = manager; }
    PhraseBankMan::PhraseBankManager *phraseBankManager() const { return m_phraseBankManager; }
    void setPhraseBankManager(PhraseBankMan::PhraseBankManager *manager) { m_phraseBankManager = manager; }
    // Belongs to ManagerKind::ViewActivation, so that is the kind which nulls it.
    ViewMan::ViewManager *viewManager() const { return m_viewManager; }
    void setViewManager(ViewMan::ViewManager *manager) { m_viewManager = manager; }
    ZoteroMan::ZoteroManager *zoteroManager() const { return m_zoteroManager; }
    void setZoteroManager(ZoteroMan::ZoteroManager *manager) { m_zoteroManager = manager; }
    RibbonMan::RibbonManager *ribbonManager() const { return m_ribbonManager; }
    void setRibbonManager(RibbonMan::RibbonManager *manager) { m_ribbonManager = manager; }

protected:
    // Nulls the typed pointers of a kind, for a manager that has gone.
    void clearManagerPointers(ManagerKind kind);

private:
    QUuid m_id;
    // These are plain pointers that do not notice a deletion by themselves. They rely on
    // clearManagerPointers(), so a field without a case there would dangle once its manager is
    // deleted.
    AnimMan::AnimationManager *m_animationManager = nullptr;
    AnimMan::AnimationManagerTaskIF *m_animationManagerTaskIF = nullptr;
    RefMan::ReferenceManager *m_referenceManager = nullptr;
    CameraMan::CameraManager *m_cameraManager = nullptr;
    ClipartViewMan::ClipartViewManager *m_clipartViewManager = nullptr;
    DocMan::DocumentManager *m_documentManager = nullptr;
    DocLib::DocumentManagerDocIF *m_documentManagerDocIF = nullptr;
    DocWindowMan::DocWindowManager *m_docWindowManager = nullptr;
    EditMan::EditManager *m_editManager = nullptr;
    FindMan::FindManager *m_findManager = nullptr;
    IdeaStatusMan::IdeaStatusManager *m_ideaStatusManager = nullptr;
    PrintMan::PrintManager *m_printManager = nullptr;
    OpMan::OperationManager *m_operationManager = nullptr;
    SpellMan::SpellManager *m_spellManager = nullptr;
    HelpMan::HelpManager *m_helpManager = nullptr;
    SpeechMan::SpeechManager *m_speechManager = nullptr;
    MMView::MindmapViewManager *m_mindmapViewManager = nullptr;
    TView::TextViewManager *m_textViewManager = nullptr;
    TableMan::TableManager *m_tableManager = nullptr;
    DockWidgetMan::DockWidgetManager *m_dockWidgetManager = nullptr;
    PopupMenuMan::PopupMenuManager *m_popupMenuManager = nullptr;
    Scribble::ScribbleManager *m_scribbleManager = nullptr;
    PresentationMan::PresentationManager *m_presentationManager = nullptr;
    SettingsUI::SettingsUIManager *m_settingsUIManager = nullptr;
    RealCameraMan::RealCameraManager *m_realCameraManager = nullptr;
    PhraseBankMan::PhraseBankManager *m_phraseBankManager = nullptr;
    ViewMan::ViewManager *m_viewManager = nullptr;
    ZoteroMan::ZoteroManager *m_zoteroManager = nullptr;
    RibbonMan::RibbonManager *m_ribbonManager = nullptr;
    // Outlives the managers: ContainerImpl's destructor deletes them before the members of this
    // base class are destroyed, so a manager can still reach the registry while it is being
    // deleted.
    std::unique_ptr<UIWidgetRegistry> m_registry;
};

} // namespace OrvanBase
} // namespace Orvan
