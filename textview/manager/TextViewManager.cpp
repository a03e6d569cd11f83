/*
 * Makes the text view frames of a window and follows the one that has the focus. registerKind()
 * teaches the containers to create the manager, and setup() then enters it as the creator of
 * "tview" frames, which createDocViewFrame() supplies on request. Focus changes set and clear
 * m_textView, whose selection changes, like locks taken by others, lead to updateButtons().
 */
#include "textview/manager/TextViewManager.h"

#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/managers/MetaConnect.h"
#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"
#include "framework/views/DocViewFrameCreatorRegistry.h"
#include "textview/frame/TextEditImpl.h"
#include "textview/frame/TextView.h"
#include "textview/frame/TextViewImpl.h"

namespace Orvan {
namespace TView {

namespace {

const char kViewName[] = "tview";

} // namespace

TextViewManager::TextViewManager(QObject *container)
    : Manager(ManagerCode, container)
    , DocGuard(container, tr("TextViewManager"))
{
    setObjectName(QStringLiteral("TextViewManager"));
}

TextViewManager::~TextViewManager() = default;

void TextViewManager::registerKind()
{
    OrvanBase::ManagerFactoryTable::registerKind(OrvanBase::ManagerKind::TextView, [](OrvanBase::Container *container) {
        auto *manager = new TextViewManager(container);
        container->setTextViewManager(manager);
        return manager;
    });
}

QString TextViewManager::name() const
{
    return tr("TextViewManager");
}

void TextViewManager::setup(int pass, QObject *)
{
    // Setup comes in numbered passes; registering in the first alone enters the creator once.
    if (pass != 0)
        return;
    if (auto *views = OrvanBase::managerInterface<DocWindowMan::DocViewFrameCreatorRegistry>(
            container(), OrvanBase::ManagerKind::DocWindows))
        views->registerDocViewFrameCreator(QLatin1String(kViewName), this);
}

DocWindowMan::DocViewFrame *TextViewManager::createDocViewFrame(QWidget *parent, const char *name,
                                                               Qt::WindowFlags flags, QObject *container,
                                                               DocLib::Doc *document)
{
    // Decided when the frame is made: switching the feature later leaves existing frames as they
    // are.
    if (FeatureMan::FeatureManager::isEnabled(FeatureMan::EditTextView))
        return new TextEditImpl(parent, name, flags, container, document);
    return new TextViewImpl(parent, name, flags, container, document);
}

void TextViewManager::connectDocumentLocks()
{
    OrvanBase::followDocumentLocks(container(), this);
}

void TextViewManager::clearUI()
{
}

void TextViewManager::viewChanged(QObject *view)
{
    if (view && view == m_textView.data())
        updateButtons();
}

void TextViewManager::onObjectFocusActivated(QObject *object)
{
    Manager::onObjectFocusActivated(object);
    // The cast goes sideways from QObject to TextView, which works because a frame is both. The
    // view already followed is skipped.
    if (!dynamic_cast<TextView *>(object) || object == m_textView.data())
        return;
    // Otherwise the selection of a view left behind would go on updating the buttons.
    if (QObject *previous = m_textView.data())
        previous->disconnect(this);
    // Every frame declares the signal; connected by name, whichever frame it is.
    OrvanBase::connectByName(object, "selectionChanged()", this, "updateButtons()", Qt::UniqueConnection);
    m_textView = object;
}

void TextViewManager::onObjectFocusDeactivated(QObject *object)
{
    Manager::onObjectFocusDeactivated(object);
    if (!dynamic_cast<TextView *>(object))
        return;
    // Drops the by-name connection; the next activation makes it again.
    object->disconnect(this);
    m_textView.clear();
}

void TextViewManager::docLocked(const QString &holder)
{
    // Locks held under the manager's own name are ignored. This relies on name() returning the
    // same translated string that the constructor gives DocGuard.
    if (holder != name())
        updateButtons();
}

void TextViewManager::docUnlocked(const QString &holder)
{
    if (holder != name())
        updateButtons();
}

void TextViewManager::updateButtons()
{
}

} // namespace TView
} // namespace Orvan
