#include "mapview/manager/MindmapViewManager.h"

#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/managers/MetaConnect.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "framework/views/CameraView.h"
#include "framework/views/DocViewFrameCreatorRegistry.h"
#include "mapview/frame/MindmapView.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "widgets/controls/AnimatedAction.h"
#include "widgets/controls/PieMenu.h"

#include <QAction>
#include <QMenu>
#include <QSignalBlocker>

namespace Orvan {
namespace MMView {

namespace {

const char kGroup[] = "mindmapview";
const char kViewName[] = "mmview";

// The mode commands in the order their checked states are set.
const char *const kModeActionNames[] = {"linkideas", "createideas", "createlinkedideas", "rotateandtiltmode",
                                        "stickyideasmode"};

} // namespace

MindmapViewManager::MindmapViewManager(QObject *container)
    : Manager(ManagerCode, container)
    , DocGuard(container, tr("IdeamapViewManager"))
{
    setObjectName(QStringLiteral("MindmapViewManager"));
}

MindmapViewManager::~MindmapViewManager()
{
    clearUI();
}

void MindmapViewManager::registerKind()
{
    OrvanBase::ManagerFactoryTable::registerKind(OrvanBase::ManagerKind::MapView, [](OrvanBase::Container *container) {
        auto *manager = new MindmapViewManager(container);
        container->setMindmapViewManager(manager);
        return manager;
    });
}

QString MindmapViewManager::name() const
{
    return tr("IdeamapViewManager");
}

DocWindowMan::DocViewFrame *MindmapViewManager::createDocViewFrame(QWidget *parent, const char *name,
                                                                  Qt::WindowFlags flags, QObject *container,
                                                                  DocLib::Doc *document)
{
    return new MindmapViewImpl(parent, name, flags, container, document);
}

void MindmapViewManager::setup(int pass, QObject *)
{
    if (pass != 0)
        return;
    if (auto *views = OrvanBase::managerInterface<DocWindowMan::DocViewFrameCreatorRegistry>(
            container(), OrvanBase::ManagerKind::DocWindows))
        views->registerDocViewFrameCreator(QLatin1String(kViewName), this);
    createModeActions();
}

QAction *MindmapViewManager::addModeAction(const char *name, const char *icon, const QString &text,
                                           const QString &toolTip, const QString &whatsThis,
                                           void (MindmapViewManager::*slot)(bool))
{
    auto *action = new OrvanWidgets::AnimatedAction(icon, text, QKeySequence(), nullptr, icon);
    action->setCheckable(true);
    action->setToolTip(toolTip);
    action->setWhatsThis(whatsThis);
    connect(action, &QAction::toggled, this, slot, Qt::UniqueConnection);
    const QString key = QLatin1String(name);
    m_actions.insert(key, action);
    if (OrvanBase::Container *owner = container())
        owner->registry()->registerAction(action, QLatin1String(kGroup), key);
    return action;
}

void MindmapViewManager::createModeActions()
{
    if (!m_actions.isEmpty())
        return;
    addModeAction("createideas", "orvansflying", tr("C&reate Ideas"), tr("Create Ideas/Brainstorm Mode"),
                  tr("When pressed, new ideas can be added quickly. Everytime you hit the Enter key a new idea "
                     "will be added."),
                  &MindmapViewManager::setCreateIdeas);
    addModeAction("createlinkedideas", "createlinkedideas", tr("Auto-&Link"), tr("Auto-Link Mode"),
                  tr("Enable Auto-Link Mode: When you click this button when only one idea is selected all new "
                     "ideas will be connected to the selected ideas. Everytime you hit the Enter key a new idea "
                     "will be added."),
                  &MindmapViewManager::setCreateLinkedIdeas);
    addModeAction("linkideas", "createlinks", tr("Create Links"), tr("Create Links Mode"),
                  tr("When pressed, you can create links between ideas by selecting one and clicking on the "
                     "other."),
                  &MindmapViewManager::setCreateLinks);
    addModeAction("rotateandtiltmode", "rotateandtilt", tr("Rotate/Tilt"), tr("Rotate/Tilt"),
                  tr("When pressed, the idea map can be rotated and tilted by click-and-drag."),
                  &MindmapViewManager::setRotateAndTilt);
    addModeAction("stickyideasmode", "stickyideas", tr("Sticky Ideas"), tr("Sticky Ideas"),
                  tr("When pressed, ideas can be dropped on top of each other to be connected and hidden."),
                  &MindmapViewManager::setStickyIdeas);
    refreshControls(currentMapView());
}

void MindmapViewManager::connectDocumentLocks()
{
    OrvanBase::Manager *documents = OrvanBase::managerOfKind(container(), OrvanBase::ManagerKind::Documents);
    OrvanBase::connectByName(documents, "docLocked(QString)", this, "docLocked(QString)", Qt::UniqueConnection);
    OrvanBase::connectByName(documents, "docUnlocked(QString)", this, "docUnlocked(QString)", Qt::UniqueConnection);
}

void MindmapViewManager::clearUI()
{
    for (const QPointer<QAction> &action : qAsConst(m_actions))
        delete action.data();
    m_actions.clear();
}

QAction *MindmapViewManager::action(const QString &name) const
{
    return m_actions.value(name).data();
}

MindmapView *MindmapViewManager::currentMapView() const
{
    return dynamic_cast<MindmapView *>(m_mapView.data());
}

void MindmapViewManager::viewChanged(QObject *view)
{
    if (view && view == m_mapView.data())
        updateButtons();
}

void MindmapViewManager::viewRemoved(QObject *view)
{
    if (view && view == m_mapView.data())
        refreshControls(nullptr);
}

void MindmapViewManager::onObjectFocusActivated(QObject *object)
{
    Manager::onObjectFocusActivated(object);
    if (!dynamic_cast<MindmapView *>(object) || object == m_mapView.data())
        return;
    if (m_mapView)
        detachView();
    attachView(object);
}

void MindmapViewManager::onObjectFocusDeactivated(QObject *object)
{
    Manager::onObjectFocusDeactivated(object);
    if (dynamic_cast<MindmapView *>(object) && object == m_mapView.data())
        detachView();
}

void MindmapViewManager::attachView(QObject *view)
{
    if (auto *frame = qobject_cast<MindmapViewImpl *>(view)) {
        connect(frame, &MindmapViewImpl::selectionChanged, this, &MindmapViewManager::updateButtons,
                Qt::UniqueConnection);
        connect(frame, &DocWindowMan::DocViewFrame::stateChanged, this, &MindmapViewManager::updateButtons,
                Qt::UniqueConnection);
        connect(frame, &MindmapViewImpl::threeDEnabledChanged, this, &MindmapViewManager::handleThreeDEnabledChanged);
    }
    m_mapView = view;
    // The view follows its own changes; the modes must show at once what the view is in.
    refreshControls(currentMapView());
}

void MindmapViewManager::detachView()
{
    if (QObject *view = m_mapView.data())
        view->disconnect(this);
    m_mapView.clear();
    updateButtons();
}

void MindmapViewManager::docLocked(const QString &holder)
{
    if (holder != name())
        updateButtons();
}

void MindmapViewManager::docUnlocked(const QString &holder)
{
    if (holder != name())
        updateButtons();
}

void MindmapViewManager::updateButtons()
{
    refreshControls(currentMapView());
}

bool MindmapViewManager::isLockedByOther() const
{
    return isDocLocked() && !isDocLockedByThis();
}

void MindmapViewManager::refreshControls(MindmapView *view)
{
    const QSignalBlocker blocker(this);
    bool available = view != nullptr;
    bool linkedAllowed = view && view->isSingleIdeaSelected();
    bool rotateAllowed = available;
    if (view)
        updateModeActions(view);
    if (isLockedByOther()) {
        available = false;
        linkedAllowed = false;
        rotateAllowed = false;
    }
    if (auto *camera = dynamic_cast<CameraMan::CameraView *>(view))
        rotateAllowed = rotateAllowed && camera->isThreeDEnabled();
    const struct
    {
        const char *name;
        bool enabled;
    } states[] = {{"linkideas", available},
                  {"createideas", available},
                  {"stickyideasmode", available},
                  {"createlinkedideas", linkedAllowed},
                  {"rotateandtiltmode", rotateAllowed}};
    for (const auto &state : states) {
        QAction *command = action(QLatin1String(state.name));
        if (command && command->isEnabled() != state.enabled)
            command->setEnabled(state.enabled);
    }
}

void MindmapViewManager::updateModeActions(MindmapView *view)
{
    if (!view)
        return;
    const bool checked[] = {view->isCreateLinks(), view->isCreateIdeas(), view->isCreateLinkedIdeas(),
                            view->isRotateAndTilt(), view->isStickyIdeas()};
    const QSignalBlocker blocker(this);
    for (int i = 0; i < 5; ++i) {
        QAction *command = action(QLatin1String(kModeActionNames[i]));
        if (!command)
            continue;
        // The action's own toggled signal reaches this manager's slots, blocked here.
        command->setChecked(checked[i]);
    }
}

void MindmapViewManager::setCreateLinks(bool on)
{
    MindmapView *view = currentMapView();
    if (signalsBlocked() || !view)
        return;
    view->setCreateLinks(on);
    updateModeActions(view);
}

void MindmapViewManager::setCreateIdeas(bool on)
{
    MindmapView *view = currentMapView();
    if (signalsBlocked() || !view)
        return;
    view->setCreateIdeas(on);
    updateModeActions(view);
}

void MindmapViewManager::setCreateLinkedIdeas(bool on)
{
    MindmapView *view = currentMapView();
    if (signalsBlocked() || !view)
        return;
    view->setCreateLinkedIdeas(on);
    updateModeActions(view);
}

void MindmapViewManager::setRotateAndTilt(bool on)
{
    MindmapView *view = currentMapView();
    if (signalsBlocked() || !view)
        return;
    view->setRotateAndTilt(on);
    updateModeActions(view);
}

void MindmapViewManager::setStickyIdeas(bool on)
{
    MindmapView *view = currentMapView();
    if (signalsBlocked() || !view)
        return;
    view->setStickyIdeas(on);
    updateModeActions(view);
}

void MindmapViewManager::setCreateLinksChecked(bool on)
{
    if (QAction *command = action(QStringLiteral("linkideas")))
        command->setChecked(on);
}

void MindmapViewManager::handleThreeDEnabledChanged(bool enabled)
{
    QAction *command = action(QStringLiteral("rotateandtiltmode"));
    if (!command)
        return;
    MindmapView *view = currentMapView();
    if (!enabled && view && view->isRotateAndTilt())
        view->setRotateAndTilt(false);
    command->setEnabled(enabled);
}

void MindmapViewManager::addShowPieMenuEntries(MindmapView *view, UIUtil::PieMenu *menu, bool readOnly)
{
    if (readOnly || !view || !menu)
        return;
    const struct
    {
        const char *name;
        const char *text;
    } entries[] = {{"showsectionnumber", QT_TR_NOOP("Sequence")},
                   {"showwordcount", QT_TR_NOOP("Word count")},
                   {"showlockeditems", QT_TR_NOOP("Locks")}};
    for (const auto &entry : entries) {
        if (QAction *command = action(QLatin1String(entry.name)))
            menu->insertAction(command, command->icon(), tr(entry.text));
    }
}

void MindmapViewManager::addMapMenuEntries(MindmapView *view, QMenu *menu, bool readOnly)
{
    if (readOnly || !view || !menu)
        return;
    static const char *const selectNames[] = {"selectallideas",        "selectalllinks",        "selectsubtreeideas",
                                              "selectsubtreelinks",    "selectconnectedideas",  "selectsamelevelideas",
                                              "selectsamestatusideas", "selectsametypeideas",   "selectsamecolorideas"};
    QList<QAction *> selects;
    for (const char *selectName : selectNames) {
        QAction *command = action(QLatin1String(selectName));
        if (command && command->isEnabled())
            selects.append(command);
    }
    if (selects.isEmpty())
        return;
    if (!menu->actions().isEmpty())
        menu->addSeparator();
    QMenu *select = menu->addMenu(tr("&Select"));
    select->addActions(selects);
}

} // namespace MMView
} // namespace Orvan
