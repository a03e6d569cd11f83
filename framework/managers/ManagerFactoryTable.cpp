/*
 * Makes the manager for each kind a container asks for, and answers questions about a kind's texts
 * from one constant table. Libraries put creators into a hash shared by the whole process;
 * create() tries that hash first and then falls back to the built-in view manager or to a stub.
 * The hash has no lock, so registration and creation must not run on different threads at once. A
 * registration affects later create() calls, not managers already made.
 */
#include "framework/managers/ManagerFactoryTable.h"

#include "framework/managers/Container.h"
#include "framework/managers/StubManager.h"
#include "framework/managers/ViewManager.h"

#include <QCoreApplication>
#include <QHash>

namespace Orvan {
namespace OrvanBase {

namespace {

// One row per kind. The row's place gives the creation order, and its strings are untranslated
// source texts, translated at each request so that the answer follows the language installed at
// that moment.
struct KindInfo
{
    // Search key of the row. infoOf() stops at the first match while creationOrder() lists every
    // row, so a kind must appear only once.
    ManagerKind kind;
    // The context marked in the row must equal the one progressText() passes; otherwise the
    // translation is not found and this English text is returned.
    const char *progressText;
    const char *nameContext; // the manager's own class, whose context translates its name
    // QT_TRANSLATE_NOOP leaves just the literal here and marks it for extraction, so its context
    // has to be repeated by hand in nameContext.
    const char *name;
    // Chooses between the two start texts of a stub: Find, with true, gives "FindManager..." and
    // Edit, with false, gives "Starting EditManager..." when no translation is loaded.
    bool shortStartText;
};

// In creation order. The ribbon manager comes second here but last in broadcast order.
const KindInfo kKinds[] = {
    {ManagerKind::DockWidgets, QT_TRANSLATE_NOOP("Orvan::OrvanApp::ContainerImpl", "Setting up DockWidget Manager..."),
     "Orvan::DockWidgetMan::DockWidgetManager", QT_TRANSLATE_NOOP("Orvan::DockWidgetMan::DockWidgetManager", "DockWidgetManager"), false},
    {ManagerKind::Ribbon, QT_TRANSLATE_NOOP("Orvan::OrvanApp::ContainerImpl", "Setting up Ribbon Manager..."),
     "Orvan::RibbonMan::RibbonManager", QT_TRANSLATE_NOOP("Orvan::RibbonMan::RibbonManager", "Ribbon Manager"), false},
    {ManagerKind::PopupMenus, QT_TRANSLATE_NOOP("Orvan::OrvanApp::ContainerImpl", "Setting up PopupMenu Manager..."),
     "Orvan::PopupMenuMan::PopupMenuManager", QT_TRANSLATE_NOOP("Orvan::PopupMenuMan::PopupMenuManager", "PopupMenuManager"), false},
    {ManagerKind::Documents, QT_TRANSLATE_NOOP("Orvan::OrvanApp::ContainerImpl", "Setting up Document Manager..."),
     "Orvan::DocMan::DocumentManager", QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManager", "DocumentManager"), false},
    {ManagerKind::Operations, QT_TRANSLATE_NOOP("Orvan::OrvanApp::ContainerImpl", "Setting up Operation Manager..."),
     "Orvan::OpMan::OperationManager", QT_TRANSLATE_NOOP("Orvan::OpMan::OperationManager", "OperationManager"), false},
    {ManagerKind::Edit, QT_TRANSLATE_NOOP("Orvan::OrvanApp::ContainerImpl", "Setting up Edit Manager..."),
     "Orvan::EditMan::EditManager", QT_TRANSLATE_NOOP("Orvan::EditMan::EditManager", "EditManager"), false},
    {ManagerKind::Find, QT_TRANSLATE_NOOP("Orvan::OrvanApp::ContainerImpl", "Setting up Find Manager..."),
     "Orvan::FindMan::FindManager", QT_TRANSLATE_NOOP("Orvan::FindMan::FindManager", "FindManager"), true},
    {ManagerKind::IdeaStatus, QT_TRANSLATE_NOOP("Orvan::OrvanApp::ContainerImpl", "Setting up Idea Status Manager..."),
     "Orvan::IdeaStatusMan::IdeaStatusManager", QT_TRANSLATE_NOOP("Orvan::IdeaStatusMan::IdeaStatusManager", "IdeaStatusManager"), false},
    {ManagerKind::Camera, QT_TRANSLATE_NOOP("Orvan::OrvanApp::ContainerImpl", "Setting up Camera Manager..."),
     "Orvan::CameraMan::CameraManager", QT_TRANSLATE_NOOP("Orvan::CameraMan::CameraManager", "CameraManager"), false},
    {ManagerKind::Print, QT_TRANSLATE_NOOP("Orvan::OrvanApp::ContainerImpl", "Setting up Print Manager..."),
     "Orvan::PrintMan::PrintManager", QT_TRANSLATE_NOOP("Orvan::PrintMan::PrintManager", "PrintManager"), false},
    {ManagerKind::Animation, QT_TRANSLATE_NOOP("Orvan::OrvanApp::ContainerImpl", "Setting up Animation Manager..."),
     "Orvan::AnimMan::AnimationManager", QT_TRANSLATE_NOOP("Orvan::AnimMan::AnimationManager", "AnimationManager"), false},
    {ManagerKind::References, QT_TRANSLATE_NOOP("Orvan::OrvanApp::ContainerImpl", "Setting up Reference Manager..."),
     "Orvan::RefMan::ReferenceManager", QT_TRANSLATE_NOOP("Orvan::RefMan::ReferenceManager", "Reference Manager"), false},
    {ManagerKind::Spelling, QT_TRANSLATE_NOOP("Orvan::OrvanApp::ContainerImpl", "Setting up Spell Manager..."),
     "Orvan::SpellMan::SpellManager", QT_TRANSLATE_NOOP("Orvan::SpellMan::SpellManager", "SpellManager"), false},
    {ManagerKind::Help, QT_TRANSLATE_NOOP("Orvan::OrvanApp::ContainerImpl", "Setting up Help Manager..."),
     "Orvan::HelpMan::HelpManager", QT_TRANSLATE_NOOP("Orvan::HelpMan::HelpManager", "HelpManager"), false},
    {ManagerKind::Speech, QT_TRANSLATE_NOOP("Orvan::OrvanApp::ContainerImpl", "Setting up Speech Manager..."),
     "Orvan::SpeechMan::SpeechManager", QT_TRANSLATE_NOOP("Orvan::SpeechMan::SpeechManager", "SpeechManager"), true},
    {ManagerKind::MapView, QT_TRANSLATE_NOOP("Orvan::OrvanApp::ContainerImpl", "Setting up Ideamap View Manager..."),
     "Orvan::MMView::MindmapViewManager", QT_TRANSLATE_NOOP("Orvan::MMView::MindmapViewManager", "IdeamapViewManager"), false},
    {ManagerKind::TextView, QT_TRANSLATE_NOOP("Orvan::OrvanApp::ContainerImpl", "Setting up Text View Manager..."),
     "Orvan::TView::TextViewManager", QT_TRANSLATE_NOOP("Orvan::TView::TextViewManager", "TextViewManager"), false},
    {ManagerKind::Scribble, QT_TRANSLATE_NOOP("Orvan::OrvanApp::ContainerImpl", "Setting up Scribble Manager..."),
     "Orvan::Scribble::ScribbleManager", QT_TRANSLATE_NOOP("Orvan::Scribble::ScribbleManager", "ScribbleManager"), false},
    {ManagerKind::Presentation, QT_TRANSLATE_NOOP("Orvan::OrvanApp::ContainerImpl", "Setting up Presentation Manager..."),
     "Orvan::PresentationMan::PresentationManager", QT_TRANSLATE_NOOP("Orvan::PresentationMan::PresentationManager", "PresentationManager"), false},
    {ManagerKind::Settings, QT_TRANSLATE_NOOP("Orvan::OrvanApp::ContainerImpl", "Setting up Settings Manager..."),
     "Orvan::SettingsUI::SettingsUIManager", QT_TRANSLATE_NOOP("Orvan::SettingsUI::SettingsUIManager", "SettingsManager"), false},
    {ManagerKind::ClipartView, QT_TRANSLATE_NOOP("Orvan::OrvanApp::ContainerImpl", "Setting up Clipart View Manager..."),
     "Orvan::ClipartViewMan::ClipartViewManager", QT_TRANSLATE_NOOP("Orvan::ClipartViewMan::ClipartViewManager", "ClipartViewManager"), false},
    {ManagerKind::PhraseBank, QT_TRANSLATE_NOOP("Orvan::OrvanApp::ContainerImpl", "Setting up Phrase Bank Manager..."),
     "Orvan::PhraseBankMan::PhraseBankManager", QT_TRANSLATE_NOOP("Orvan::PhraseBankMan::PhraseBankManager", "PhraseBankManager"), true},
    {ManagerKind::RealCamera, QT_TRANSLATE_NOOP("Orvan::OrvanApp::ContainerImpl", "Setting up Real Camera Manager..."),
     "Orvan::RealCameraMan::RealCameraManager", QT_TRANSLATE_NOOP("Orvan::RealCameraMan::RealCameraManager", "RealCameraManager"), true},
    {ManagerKind::DocWindows, QT_TRANSLATE_NOOP("Orvan::OrvanApp::ContainerImpl", "Setting up DocWindow Manager..."),
     "Orvan::DocWindowMan::DocWindowManager", QT_TRANSLATE_NOOP("Orvan::DocWindowMan::DocWindowManager", "DocWindowManager"), false},
    {ManagerKind::Tables, QT_TRANSLATE_NOOP("Orvan::OrvanApp::ContainerImpl", "Setting up Table Manager..."),
     "Orvan::TableMan::TableManager", QT_TRANSLATE_NOOP("Orvan::TableMan::TableManager", "TableManager"), false},
    {ManagerKind::Zotero, QT_TRANSLATE_NOOP("Orvan::OrvanApp::ContainerImpl", "Setting up Zotero Manager..."),
     "Orvan::ZoteroMan::ZoteroManager", QT_TRANSLATE_NOOP("Orvan::ZoteroMan::ZoteroManager", "ZoteroManager"), true},
    {ManagerKind::ViewActivation, QT_TRANSLATE_NOOP("Orvan::OrvanApp::ContainerImpl", "Setting up View Manager..."),
     "Orvan::ViewMan::ViewManager", QT_TRANSLATE_NOOP("Orvan::ViewMan::ViewManager", "ViewManager"), false},
};

// Searches the rows one by one. Unused has no row and gives null, which the callers turn into an
// empty string or false. The result points into static data and needs no release.
const KindInfo *infoOf(ManagerKind kind)
{
    for (const KindInfo &info : kKinds) {
        if (info.kind == kind)
            return &info;
    }
    return nullptr;
}

QHash<int, ManagerFactoryTable::Creator> &creators()
{
    // Built on the first call, so a library can register from a static initialiser of its own
    // without depending on the order in which source files are initialised.
    static QHash<int, ManagerFactoryTable::Creator> table;
    return table;
}

} // namespace

void ManagerFactoryTable::registerKind(ManagerKind kind, Creator creator)
{
    // An empty function is refused here because create() would otherwise find it and fail on
    // calling it, instead of falling back to the stub.
    if (kind == ManagerKind::Unused || !creator)
        return;
    // insert() overwrites the value of an existing key, so the latest registration counts. The key
    // is the enum's number: Find is stored under 9.
    creators().insert(int(kind), std::move(creator));
}

void ManagerFactoryTable::unregisterKind(ManagerKind kind)
{
    // Removing a kind that has no creator changes nothing, so no check is needed first.
    creators().remove(int(kind));
}

bool ManagerFactoryTable::isRegistered(ManagerKind kind)
{
    // Tells only of creators in the hash: ViewActivation answers false by default, although
    // create() makes a working manager for it.
    return creators().contains(int(kind));
}

// With nothing registered, Help yields a StubManager and ViewActivation a ViewManager. Once Help
// has a creator, its result is returned as it is, null included, and no stub replaces it.
Manager *ManagerFactoryTable::create(ManagerKind kind, Container *container)
{
    if (kind == ManagerKind::Unused)
        return nullptr;
    const auto it = creators().constFind(int(kind));
    // Looked up before the built-in cases, so a registered creator can replace the view manager
    // too. It must then fill the container's pointer itself, since the setViewManager() call below
    // is not reached.
    if (it != creators().constEnd())
        return (*it)(container);
    if (kind == ManagerKind::ViewActivation) {
        auto *manager = new ViewMan::ViewManager(container);
        // ManagedFocusView finds this manager through the container's viewManager(), so the
        // container has to be told of it here.
        if (container)
            container->setViewManager(manager);
        return manager;
    }
    // The stub gets no QObject parent, because Manager passes nullptr to QObject; the container
    // pointer alone will not delete it.
    return new StubManager(kind, container);
}

// Follows the rows, not the enum values: DockWidgets (0) comes first, then Ribbon (27), then
// PopupMenus (1). The result has 27 entries against a ManagerKindCount of 28, as Unused has no
// row. Moving a row changes the order reported here.
QVector<ManagerKind> ManagerFactoryTable::creationOrder()
{
    QVector<ManagerKind> order;
    for (const KindInfo &info : kKinds)
        order.append(info.kind);
    return order;
}

QString ManagerFactoryTable::progressText(ManagerKind kind)
{
    const KindInfo *info = infoOf(kind);
    return info ? QCoreApplication::translate("Orvan::OrvanApp::ContainerImpl", info->progressText) : QString();
}

QString ManagerFactoryTable::managerName(ManagerKind kind)
{
    const KindInfo *info = infoOf(kind);
    // Uses the context of the manager's own class, so a stub shows the same translated name as the
    // class it stands for. With no translation loaded, MapView gives "IdeamapViewManager".
    return info ? QCoreApplication::translate(info->nameContext, info->name) : QString();
}

bool ManagerFactoryTable::hasShortStartText(ManagerKind kind)
{
    const KindInfo *info = infoOf(kind);
    // A kind without a row counts as false and so gets the longer start text.
    return info && info->shortStartText;
}

} // namespace OrvanBase
} // namespace Orvan
