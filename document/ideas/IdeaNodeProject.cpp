/*
 * Keeps an idea's project data: type, auto start, start time, duration, completion and a map of
 * resource shares. The public setters begin an operation, push an op and mark the idea modified.
 * The setters ending in _p store the value and, on a live idea, signal it through an emit method
 * whose returned mask goes to announceNodeChanged. Reading stored attributes uses the _p setters
 * directly, so it pushes no ops, and writing leaves out values equal to the defaults. The resource
 * op at the end carries adding, removing and changing a share, each with its undo.
 */
#include "document/ideas/IdeaNode.h"

#include "document/ideas/IdeaNodeContentOps.h"
#include "document/model/ReadAttribute.h"
#include "richtext/HtmlFragments.h"
#include "richtext/TextForms.h"

#include <QStringList>

namespace Orvan {
namespace Document {

namespace {
// Shared by all the project emitters, so the mask alone does not tell which project value changed.
constexpr int ProjectContentMask = 0x5040;

// The values of a new idea: an attribute is written only when its value differs. The type
// is the exception: files once left it out for an event, which an element with other project
// data still means, while an element with none is no project item.
constexpr int ProjectDefaultType = 0;
constexpr int ProjectTypeOfUntypedData = 2;
// Reading leaves a member alone when its attribute is absent. These defaults must therefore equal
// what a new idea starts with, or a value left out on writing would come back different.
constexpr bool ProjectDefaultAutoStart = true;
constexpr double ProjectDefaultCompletion = 100.0;

// Only the writer uses these names; the reader asks by NodeAttribute keys. Both must mean the same
// attributes for a value to survive saving and loading.
const char ProjectTypeAttribute[] = "projectitemtype";
const char ProjectAutoStartAttribute[] = "projectitemautostart";
const char ProjectStartAttribute[] = "projectitemstart";
const char ProjectDurationAttribute[] = "projectitemduration";
const char ProjectCompletionAttribute[] = "projectitemcompletion";
const char ProjectResourcesAttribute[] = "projectitemresources";
} // namespace

// The end is worked out on each call, not stored. The duration counts seconds: a start of 10:00
// with 5400 gives 11:30. Without a start there is no end, whatever the duration.
QDateTime IdeaNode::projectItemEnd() const
{
    if (m_projectItemStart.isNull())
        return QDateTime();
    return m_projectItemStart.addSecs(m_projectItemDuration);
}

// Builds a separate list in the map's order, so changing the result does not touch the idea.
QVector<ProjectItemResource> IdeaNode::projectItemResources() const
{
    QVector<ProjectItemResource> resources;
    resources.reserve(m_projectResources.size());
    for (auto it = m_projectResources.cbegin(); it != m_projectResources.cend(); ++it)
        resources.append({it.key(), it.value()});
    return resources;
}

bool IdeaNode::hasProjectItemResource(const QUuid &resourceId) const
{
    return m_projectResources.contains(resourceId);
}

// --- undoable setters ---

void IdeaNode::setProjectItemType(int type)
{
    // Returning here, before an operation begins, keeps an equal value from recording a step or
    // marking the idea modified.
    if (type == m_projectItemType)
        return;
    // Held in a named local so that it lives until the method returns, past both the push and the
    // date change.
    const OrvanUtil::OperationHandle operation = beginOperation(tr("change project item type"));
    pushOp(new IdeaProjectItemTypeOp(this, type), true);
    markDateModified();
}

void IdeaNode::setProjectItemAutoStart(bool autoStart)
{
    if (autoStart == m_projectItemAutoStart)
        return;
    const OrvanUtil::OperationHandle operation =
        beginOperation(tr("change project item auto start"));
    pushOp(new IdeaProjectItemAutoStartOp(this, autoStart), true);
    markDateModified();
}

void IdeaNode::setProjectItemStart(const QDateTime &start)
{
    if (start == m_projectItemStart)
        return;
    const OrvanUtil::OperationHandle operation =
        beginOperation(tr("change project item start time"));
    pushOp(new IdeaProjectItemStartOp(this, start), true);
    markDateModified();
}

void IdeaNode::setProjectItemDuration(int seconds)
{
    if (seconds == m_projectItemDuration)
        return;
    const OrvanUtil::OperationHandle operation =
        beginOperation(tr("change project item duration"));
    pushOp(new IdeaProjectItemDurationOp(this, seconds), true);
    markDateModified();
}

void IdeaNode::setProjectItemCompletion(double percent)
{
    // The comparison is exact, so even a tiny difference in the percentage is recorded as a
    // change.
    if (percent == m_projectItemCompletion)
        return;
    const OrvanUtil::OperationHandle operation =
        beginOperation(tr("change project item completion percentage"));
    pushOp(new IdeaProjectItemCompletionOp(this, percent), true);
    markDateModified();
}

void IdeaNode::setProjectItemResource(const QUuid &resourceId, double percentage)
{
    // The map decides the kind of op, and undo relies on that choice: undoing an Add takes the
    // resource out, while undoing a SetPercentage puts the earlier share back.
    const bool assigned = m_projectResources.contains(resourceId);
    const OrvanUtil::OperationHandle operation = beginOperation(
        assigned ? tr("set project item resource") : tr("add project item resource"));
    pushOp(new IdeaProjectItemResourceOp(this,
                                         assigned ? IdeaProjectItemResourceOp::SetPercentage
                                                  : IdeaProjectItemResourceOp::Add,
                                         resourceId, percentage),
           true);
    markDateModified();
}

void IdeaNode::removeProjectItemResource(const QUuid &resourceId)
{
    if (!m_projectResources.contains(resourceId))
        return;
    const OrvanUtil::OperationHandle operation =
        beginOperation(tr("remove project item resource"));
    // The 0 only fills the argument: when the op runs, it replaces it with the share it took out,
    // which undo needs.
    pushOp(new IdeaProjectItemResourceOp(this, IdeaProjectItemResourceOp::Remove, resourceId, 0),
           true);
    markDateModified();
}

// Replaces the whole assignment by clearing it and then setting each given resource, without
// comparing the old and new lists. Every removal and every setting goes through its own undoable
// setter.
void IdeaNode::setProjectItemResources(const QVector<ProjectItemResource> &resources)
{
    // A copy of the keys, because the loop below takes entries out of the map it would otherwise
    // be walking.
    const QList<QUuid> current = m_projectResources.keys();
    for (const QUuid &resourceId : current)
        removeProjectItemResource(resourceId);
    for (const ProjectItemResource &resource : resources)
        setProjectItemResource(resource.id, resource.percentage);
}

// --- private setters ---

void IdeaNode::setProjectItemType_p(int type)
{
    if (type == m_projectItemType)
        return;
    // Stored before signalling, since the emitter sends the member and not the argument.
    m_projectItemType = type;
    // The emitter runs first, as the argument, so the specific signal goes out before the general
    // announcement. An idea that is not live changes silently.
    if (isLive())
        announceNodeChanged(emitProjectItemTypeChanged());
}

void IdeaNode::setProjectItemAutoStart_p(bool autoStart)
{
    if (autoStart == m_projectItemAutoStart)
        return;
    m_projectItemAutoStart = autoStart;
    if (isLive())
        announceNodeChanged(emitProjectItemAutoStartChanged());
}

void IdeaNode::setProjectItemStart_p(const QDateTime &start)
{
    if (start == m_projectItemStart)
        return;
    m_projectItemStart = start;
    if (isLive())
        announceNodeChanged(emitProjectItemStartChanged());
}

void IdeaNode::setProjectItemDuration_p(int seconds)
{
    if (seconds == m_projectItemDuration)
        return;
    m_projectItemDuration = seconds;
    if (isLive())
        announceNodeChanged(emitProjectItemDurationChanged());
}

void IdeaNode::setProjectItemCompletion_p(double percent)
{
    if (percent == m_projectItemCompletion)
        return;
    m_projectItemCompletion = percent;
    if (isLive())
        announceNodeChanged(emitProjectItemCompletionChanged());
}

void IdeaNode::setProjectItemResourcePercentage_p(const QUuid &resourceId, double percentage)
{
    // Only an existing assignment is changed; an unknown resource is ignored here, not added.
    auto it = m_projectResources.find(resourceId);
    if (it == m_projectResources.end() || it.value() == percentage)
        return;
    it.value() = percentage;
    if (isLive()) {
        // This signal needs only a live idea, while the one for the whole set is also held back
        // when nobody listens.
        emit projectItemResourcePercentageChanged(id(), resourceId, percentage);
        announceNodeChanged(emitProjectItemResourcesChanged());
    }
}

// Views learn of an assignment or its removal too, not only of a changed share.
void IdeaNode::insertProjectItemResource_p(const QUuid &resourceId, double percentage)
{
    // A resource already assigned keeps its share. When a stored list names the same resource
    // twice, with 50 and then 80, the 50 stays.
    if (m_projectResources.contains(resourceId))
        return;
    m_projectResources.insert(resourceId, percentage);
    if (isLive()) {
        emit projectItemResourceAdded(id(), resourceId, percentage);
        announceNodeChanged(emitProjectItemResourcesChanged());
    }
}

// Returns the share that was taken out, so that a removal can be undone with the same value. The
// result is 0 when the resource was not assigned.
double IdeaNode::removeProjectItemResource_p(const QUuid &resourceId)
{
    auto it = m_projectResources.find(resourceId);
    if (it == m_projectResources.end())
        return 0;
    // Read before the erase, which leaves the iterator invalid.
    const double percentage = it.value();
    m_projectResources.erase(it);
    if (isLive()) {
        emit projectItemResourceRemoved(id(), resourceId);
        announceNodeChanged(emitProjectItemResourcesChanged());
    }
    return percentage;
}

// --- re-emission ---

int IdeaNode::emitProjectItemTypeChanged()
{
    if (isListenedTo())
        emit projectItemTypeChanged(id(), m_projectItemType);
    // Returned even when nobody listens to the idea, so the caller can still announce the change.
    return ProjectContentMask;
}

int IdeaNode::emitProjectItemAutoStartChanged()
{
    if (isListenedTo())
        emit projectItemAutoStartChanged(id(), m_projectItemAutoStart);
    return ProjectContentMask;
}

int IdeaNode::emitProjectItemStartChanged()
{
    if (isListenedTo())
        emit projectItemStartChanged(id(), m_projectItemStart);
    return ProjectContentMask;
}

int IdeaNode::emitProjectItemDurationChanged()
{
    if (isListenedTo())
        emit projectItemDurationChanged(id(), m_projectItemDuration);
    return ProjectContentMask;
}

int IdeaNode::emitProjectItemCompletionChanged()
{
    if (isListenedTo())
        emit projectItemCompletionChanged(id(), m_projectItemCompletion);
    return ProjectContentMask;
}

int IdeaNode::emitProjectItemResourcesChanged()
{
    // The signal carries only the id; a listener has to fetch the resources itself.
    if (isListenedTo())
        emit projectItemResourcesChanged(id());
    return ProjectContentMask;
}

// --- the stored form ---

QVector<QPair<QString, QString>> IdeaNode::projectItemAttributes() const
{
    QVector<QPair<QString, QString>> attributes;
    if (m_projectItemAutoStart != ProjectDefaultAutoStart) {
        attributes.append({QLatin1String(ProjectAutoStartAttribute),
                           UIUtil::boolToString(m_projectItemAutoStart)});
    }
    if (!m_projectItemStart.isNull()) {
        attributes.append({QLatin1String(ProjectStartAttribute),
                           UIUtil::dateTimeToString(m_projectItemStart)});
    }
    if (m_projectItemDuration != 0) {
        attributes.append({QLatin1String(ProjectDurationAttribute),
                           UIUtil::intToString(m_projectItemDuration)});
    }
    if (m_projectItemCompletion != ProjectDefaultCompletion) {
        attributes.append({QLatin1String(ProjectCompletionAttribute),
                           UIUtil::doubleToString(m_projectItemCompletion)});
    }
    // Stored as id:share entries joined with semicolons, the form that readProjectItemAttributes
    // splits again.
    if (!m_projectResources.isEmpty()) {
        QStringList entries;
        for (auto it = m_projectResources.cbegin(); it != m_projectResources.cend(); ++it) {
            entries.append(UIUtil::uuidToString(it.key()) + QLatin1Char(':')
                           + UIUtil::doubleToString(it.value()));
        }
        attributes.append({QLatin1String(ProjectResourcesAttribute),
                           entries.join(QLatin1Char(';'))});
    }
    // Decided last because it depends on the other attributes. Type 0 with a duration of 3600
    // writes both, since without an explicit 0 the reader would take the type as 2. Type 0 with
    // nothing else writes nothing.
    if (m_projectItemType != ProjectDefaultType || !attributes.isEmpty())
        attributes.prepend({QLatin1String(ProjectTypeAttribute), UIUtil::intToString(m_projectItemType)});
    return attributes;
}

void IdeaNode::readProjectItemAttributes(const QDomElement &element)
{
    const AttributeSource attributes(element);
    QString value;
    // Remembers whether any of the four attributes before the type was present, which settles what
    // a missing type means.
    bool data = false;
    if (attributes.read(NodeAttribute::ProjectAutoStart, value)) {
        setProjectItemAutoStart_p(UIUtil::boolFromString(value));
        data = true;
    }
    if (attributes.read(NodeAttribute::ProjectStart, value)) {
        setProjectItemStart_p(UIUtil::dateTimeFromString(value));
        data = true;
    }
    if (attributes.read(NodeAttribute::ProjectDuration, value)) {
        setProjectItemDuration_p(UIUtil::intFromString(value));
        data = true;
    }
    if (attributes.read(NodeAttribute::ProjectCompletion, value)) {
        setProjectItemCompletion_p(UIUtil::doubleFromString(value));
        data = true;
    }
    // An explicit type wins. Without one, any other project attribute, resources included, gives
    // the untyped fallback; with none at all the type stays as it was.
    if (attributes.read(NodeAttribute::ProjectType, value))
        setProjectItemType_p(UIUtil::intFromString(value));
    else if (data || attributes.read(NodeAttribute::ProjectResources, value))
        setProjectItemType_p(ProjectTypeOfUntypedData);
    // Read again because the test above may not have reached the resources, and value may hold
    // another attribute's text.
    if (attributes.read(NodeAttribute::ProjectResources, value)) {
        // An entry without a valid identity is skipped; the others still count.
        for (const QString &entry : value.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // With no colon the index is -1 and left() returns the whole entry, which could still
            // parse as a valid id. The index is therefore checked as well as the id.
            const int colon = entry.lastIndexOf(QLatin1Char(':'));
            const QUuid resourceId = UIUtil::uuidFromString(entry.left(colon));
            if (colon < 0 || resourceId.isNull())
                continue;
            insertProjectItemResource_p(resourceId, UIUtil::doubleFromString(entry.mid(colon + 1)));
        }
    }
}

// --- the resource operations ---

IdeaProjectItemResourceOp::IdeaProjectItemResourceOp(IdeaNode *idea, Kind kind,
                                                     const QUuid &resourceId, double percentage)
    : NodeOp(idea, QString())
    , m_kind(kind)
    , m_resourceId(resourceId)
    , m_percentage(percentage)
{
    // Set here and not passed to the base, because actionText() reads m_kind, which has no value
    // until the base is constructed.
    setText(actionText());
}

void IdeaProjectItemResourceOp::redo_p(Node *node)
{
    IdeaNode *idea = IdeaNode::castFromNode(node);
    if (!idea)
        return;
    switch (m_kind) {
    // Swaps the op's share with the idea's. With 30 in the op and 50 in the idea, the idea gets 30
    // and the op keeps 50 for the way back.
    case SetPercentage: {
        const double old = IdeaNodeContentAccess::resourcePercentage(*idea, m_resourceId);
        IdeaNodeContentAccess::setResourcePercentage(*idea, m_resourceId, m_percentage);
        m_percentage = old;
        break;
    }
    case Add:
        IdeaNodeContentAccess::insertResource(*idea, m_resourceId, m_percentage);
        break;
    case Remove:
        // Keeps the share the idea really had, so that undo can insert it again.
        m_percentage = IdeaNodeContentAccess::removeResource(*idea, m_resourceId);
        break;
    }
}

void IdeaProjectItemResourceOp::undo_p(Node *node)
{
    IdeaNode *idea = IdeaNode::castFromNode(node);
    if (!idea)
        return;
    switch (m_kind) {
    case SetPercentage:
        // The swap is its own inverse: a second run puts the earlier share back and leaves the op
        // holding the new one for redo.
        redo_p(node);
        break;
    case Add:
        // The returned share is not needed, as m_percentage still holds the value a redo will
        // insert.
        IdeaNodeContentAccess::removeResource(*idea, m_resourceId);
        break;
    case Remove:
        IdeaNodeContentAccess::insertResource(*idea, m_resourceId, m_percentage);
        break;
    }
}

// One class serves three op types, so the number follows the kind. Remove leaves the switch for
// the final return, which gives every path a value.
int IdeaProjectItemResourceOp::opType() const
{
    switch (m_kind) {
    case SetPercentage:
        return NodeOpType::IdeaProjectItemSetResourcePercentageOp;
    case Add:
        return NodeOpType::IdeaProjectItemAddResourceOp;
    case Remove:
        break;
    }
    return NodeOpType::IdeaProjectItemRemoveResourceOp;
}

// Must name the same operation as opType() for each kind, so a new kind needs a case in both.
QString IdeaProjectItemResourceOp::className() const
{
    switch (m_kind) {
    case SetPercentage:
        return QStringLiteral("IdeaProjectItemSetResourcePercentageOp");
    case Add:
        return QStringLiteral("IdeaProjectItemAddResourceOp");
    case Remove:
        break;
    }
    return QStringLiteral("IdeaProjectItemRemoveResourceOp");
}

// Called from the constructor, so it may depend only on members already set there, such as m_kind.
// The macro just marks a literal for translation and the lookup happens at run time; changing a
// literal or its context loses the existing translation.
QString IdeaProjectItemResourceOp::actionText() const
{
    switch (m_kind) {
    case SetPercentage:
        return NodeOp::translate(
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change project item resources"));
    case Add:
        return NodeOp::translate(QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "add resource"));
    case Remove:
        break;
    }
    return NodeOp::translate(QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "Remove resource"));
}

} // namespace Document
} // namespace Orvan
