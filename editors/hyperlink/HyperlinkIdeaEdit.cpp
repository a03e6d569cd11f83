/*
 * Binds the general hyperlink editor to one idea by overriding its getters and setters, which read
 * and write the idea directly. The constructor fills the fields and then connects the idea's
 * signals to the editor's handlers, so changes made elsewhere arrive here too. When editedIdea()
 * gives null, the getters that ask the idea return empty values or false, and the setters do
 * nothing.
 */
#include "editors/hyperlink/HyperlinkIdeaEdit.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "framework/managers/Container.h"
#include "framework/options/OptionsSettingsContainer.h"
#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"
#include "widgets/ProgramOptions.h"

namespace Orvan {
namespace DocUI {

using Orvan::Document::IdeaNode;

HyperlinkIdeaEdit::HyperlinkIdeaEdit(Orvan::OrvanBase::Container *container, IdeaNode *idea, QWidget *parent,
                                     bool showTitle)
    : HyperlinkEditWidget(showTitle, false, false, parent)
    , DocUIWidget(idea)
    , m_container(container)
{
    if (idea)
        setWindowTitle(idea->title());
    // Virtual calls made inside the base constructor do not reach the overrides of this class, so
    // the first refresh() has to come from here.
    refresh();
    if (!idea)
        return;
    connect(idea, &IdeaNode::getMyValuesFromClients, this, &HyperlinkIdeaEdit::setSafe);
    // titleChanged is overloaded; qOverload picks the form that carries a string.
    connect(idea, qOverload<const QString &>(&IdeaNode::titleChanged), this, &HyperlinkIdeaEdit::handleTitleChanged);
    connect(idea, &IdeaNode::urlChanged, this, &HyperlinkIdeaEdit::handleUrlChanged);
    connect(idea, &IdeaNode::isLockedChanged, this, &HyperlinkIdeaEdit::handleIsLockedChanged);
    connect(idea, &IdeaNode::fileContainedChanged, this, &HyperlinkIdeaEdit::handleFileContainedChanged);
    // The choice of targets follows ideas being added and deleted.
    if (Orvan::Document::Node *parentNode = idea->parentNode()) {
        // These connections go to the parent the idea has at this moment.
        connect(parentNode, &Orvan::Document::Node::childRegistered, this, &HyperlinkIdeaEdit::handleIdeasChanged);
        connect(parentNode, &Orvan::Document::Node::childDeleted, this, &HyperlinkIdeaEdit::handleIdeasChanged);
    }
}

HyperlinkIdeaEdit::~HyperlinkIdeaEdit() = default;

void HyperlinkIdeaEdit::setTitle(const QString &title)
{
    if (IdeaNode *idea = editedIdea())
        idea->setTitle(title);
}

QString HyperlinkIdeaEdit::title() const
{
    const IdeaNode *idea = editedIdea();
    return idea ? idea->title() : QString();
}

void HyperlinkIdeaEdit::setURL(const QUrl &url)
{
    if (IdeaNode *idea = editedIdea())
        idea->setURL(url);
}

QUrl HyperlinkIdeaEdit::url() const
{
    const IdeaNode *idea = editedIdea();
    return idea ? idea->url() : QUrl();
}

void HyperlinkIdeaEdit::setFileContained(bool contained)
{
    if (IdeaNode *idea = editedIdea())
        idea->setFileContained(contained);
}

bool HyperlinkIdeaEdit::fileContained() const
{
    const IdeaNode *idea = editedIdea();
    return idea && idea->fileContained();
}

bool HyperlinkIdeaEdit::fileCanBeContained() const
{
    // Depends on a program feature, not on the idea, so the answer is the same for an idea that
    // already holds a file.
    return Orvan::FeatureMan::FeatureManager::isEnabled(Orvan::FeatureMan::EditEmbeddedFiles);
}

bool HyperlinkIdeaEdit::isLocked() const
{
    const IdeaNode *idea = editedIdea();
    return idea && idea->isLocked();
}

void HyperlinkIdeaEdit::setFileBlob(const QByteArray &bytes)
{
    if (IdeaNode *idea = editedIdea())
        idea->setFileBlob(bytes);
}

QByteArray HyperlinkIdeaEdit::fileBlob() const
{
    const IdeaNode *idea = editedIdea();
    return idea ? idea->fileBlob() : QByteArray();
}

QString HyperlinkIdeaEdit::defaultFolder() const
{
    return Orvan::OrvanWidgets::programOptions()->userDocumentsFolder();
}

QString HyperlinkIdeaEdit::documentFileName() const
{
    const IdeaNode *idea = editedIdea();
    // The document may be missing even when the idea exists; both cases give an empty name.
    const Orvan::Document::DocumentObj *document = idea ? idea->document() : nullptr;
    return document ? document->fileName() : QString();
}

QMap<QUuid, QString> HyperlinkIdeaEdit::ideas() const
{
    QMap<QUuid, QString> targets;
    const IdeaNode *self = editedIdea();
    if (!self)
        return targets;
    for (Orvan::Document::Node *node : self->siblings()) {
        const IdeaNode *other = IdeaNode::castFromNode(node);
        // The two-argument arg() fills both places in one pass, so a title that itself contains %2
        // stays as written. "Plan" of kind "Text" becomes "Plan (Text)". The keys are ids, so
        // ideas with equal titles both stay in the map.
        if (other && other != self)
            targets.insert(other->id(), QStringLiteral("%1 (%2)").arg(other->title(), other->nodeTypeName()));
    }
    return targets;
}

void HyperlinkIdeaEdit::launch()
{
    IdeaNode *idea = editedIdea();
    if (!idea)
        return;
    // Passes the container's id, or a null id when there is no container or it has been deleted,
    // as m_container is guarded.
    idea->doAction(0, m_container ? m_container->id() : QUuid());
}

} // namespace DocUI
} // namespace Orvan
