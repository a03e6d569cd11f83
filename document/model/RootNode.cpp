/*
 * Keeps the document's variables in one map by name and lays them over the program-wide settings
 * when a value is read. The public add, set and remove methods do not touch the map: they push an
 * operation, whose redo and undo come back to the _p methods. Those change the map, emit the
 * signals and, while the node is live, announce the change. Reading XML calls addVariable_p
 * directly and so pushes no operation for a variable, whereas cloning goes through setVariable.
 * New names enter the map in addVariable_p alone, which keeps scope 2 names out.
 */
#include "document/model/RootNode.h"

#include "core/VariableDefCatalogue.h"
#include "document/DocumentLogging.h"
#include "document/model/NodeActor.h"
#include "document/model/NodeOpTypes.h"
#include "document/model/RootNodeOps.h"
#include "framework/app/AppEnv.h"
#include "richtext/TextForms.h"

#include <QCoreApplication>
#include <QDomElement>

namespace Orvan {
namespace Document {

namespace {
// The program-wide settings that names the document does not hold fall through to.
Util::VariableContainer *programSettings()
{
    return OrvanBase::AppEnv::instance();
}
// A value as a "Variable" element holds it: the "value" attribute converted to the named
// type, or the serialised value in the element's text for a complex one.
QVariant rootVariableValue(const QDomElement &element)
{
    const QString type = element.attribute(QStringLiteral("type"));
    if (type.compare(QLatin1String("ComplexVariant"), Qt::CaseInsensitive) == 0)
        return UIUtil::variantFromString(UIUtil::domNodeText(element));
    QVariant value(element.attribute(QStringLiteral("value")));
    const int typeId = UIUtil::variantTypeFromName(type);
    // A type name that resolves to nothing leaves the attribute's text as a string, and a string
    // needs no conversion. If the name resolves to the int type, "12" becomes the number 12.
    if (typeId != QMetaType::UnknownType && typeId != QMetaType::QString)
        value.convert(typeId);
    return value;
}
} // namespace

RootNode::RootNode(const QUuid &id)
    : Node(id)
{
}

RootNode::~RootNode() = default;

int RootNode::nodeType() const
{
    return RootNodeType;
}

void RootNode::readXML(const QDomNode &element, IdPairList &ids, bool option1, bool option2,
                       bool merging)
{
    Node::readXML(element, ids, option1, option2, merging);
    // A merged read keeps the target's own variables, as it keeps its settings.
    if (merging)
        return;
    // Only direct children count, and each name also serves as its own base name. For a repeated
    // name the first element wins, because addVariable_p leaves a held name alone: 1 followed by 2
    // stays 1.
    for (QDomElement child = element.firstChildElement(QStringLiteral("Variable")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("Variable"))) {
        const QString name = child.attribute(QStringLiteral("name"));
        // Program-wide names are refused by addVariable_p: a file never changes the program.
        if (!name.isEmpty())
            addVariable_p(name, name, rootVariableValue(child));
    }
}

RootNode *RootNode::toRootNode(Node *node)
{
    return node && node->isOfType(RootNodeType) ? qobject_cast<RootNode *>(node) : nullptr;
}

Node *RootNode::clone()
{
    auto *copy = new RootNode;
    copyNodePartTo(copy);
    copy->copyVariablesFrom(this);
    return copy;
}

void RootNode::appendCreationOps(QVector<NodeOp *> &ops)
{
    Node::appendCreationOps(ops);
    // Set operations suit a root in either state: an equal value already held makes setVariable_p
    // return at once, and a missing name is added if the catalogue knows it.
    for (auto it = m_variables.constBegin(); it != m_variables.constEnd(); ++it)
        ops.append(new RootNodeSetVariableOp(this, it.key(), it.key(), it.value()));
}

void RootNode::accept(NodeActor &actor)
{
    actor.visit(this);
}

void RootNode::accept(NodeActor &actor) const
{
    actor.visit(this);
}

// The document settings read their values through this very root, so a name the document
// does not hold is answered by the program-wide settings in both forms.
QVariant RootNode::value(const QString &name) const
{
    const auto it = m_variables.constFind(name);
    if (it != m_variables.constEnd())
        return it.value();
    const Util::VariableContainer *program = programSettings();
    return program ? program->value(name) : QVariant();
}

QVariant RootNode::value(const QString &name)
{
    const auto it = m_variables.constFind(name);
    if (it != m_variables.constEnd())
        return it.value();
    Util::VariableContainer *program = programSettings();
    return program ? program->value(name) : QVariant();
}

bool RootNode::contains(const QString &name) const
{
    // Asks the map alone, so this can be false for a name whose value() still gives a program-wide
    // setting. RootNodeSetVariableOp needs that difference to know whether its undo must remove
    // the name.
    return m_variables.contains(name);
}

bool RootNode::contains(const QString &name)
{
    return m_variables.contains(name);
}

void RootNode::addVariable(const QString &name, const QString &baseName, const QVariant &value)
{
    pushOp(new RootNodeAddVariableOp(this, name, baseName, value), true);
}

void RootNode::setVariable(const QString &name, const QString &baseName, const QVariant &value)
{
    pushOp(new RootNodeSetVariableOp(this, name, baseName, value), true);
}

void RootNode::removeVariable(const QString &name, const QString &baseName)
{
    // An absent name would otherwise leave a step whose undo stores an invalid value that
    // hides the program's own.
    if (!m_variables.contains(name))
        return;
    // The current value goes along because undo has to add the variable back with it.
    pushOp(new RootNodeRemoveVariableOp(this, name, baseName, m_variables.value(name)), true);
}

QStringList RootNode::variableNames()
{
    return m_variables.keys();
}

QStringList RootNode::variableNames() const
{
    return m_variables.keys();
}

bool RootNode::isProgramWide(const QString &name) const
{
    return Util::VariableDefCatalogue::contains(name)
           && Util::VariableDefCatalogue::definition(name).scope() == 2;
}

void RootNode::addVariable_p(const QString &name, const QString &baseName, const QVariant &value)
{
    // A held name keeps its value here; replacing one is left to setVariable_p.
    if (m_variables.contains(name))
        return;
    // A name without a definition is only warned about and still stored, so reading a document
    // keeps it. setVariable_p is stricter and refuses to create such a name.
    if (!Util::VariableDefCatalogue::contains(name)) {
        qCWarning(lcDocument, "RootNode::addVariable_p() failed to find VariableDef for %s",
                  qPrintable(name));
    } else {
        const int scope = Util::VariableDefCatalogue::definition(name).scope();
        if (scope == 2) {
            // A pasted or imported root must not reach the program's own settings.
            qCWarning(lcDocument, "RootNode::addVariable_p() scope for variable %s is global",
                      qPrintable(name));
            return;
        }
        if (scope == 1 && parentNode() && parentNode()->isLive())
            qCWarning(lcDocument, "RootNode::addVariable_p() scope for variable %s is document",
                      qPrintable(name));
    }
    // The map is filled before the signals go out, so a receiver that asks for the value already
    // gets the new one.
    m_variables.insert(name, value);
    emit variableAdded(name);
    emitVariableChanged(name, baseName);
}

void RootNode::setVariable_p(const QString &name, const QString &baseName, const QVariant &value)
{
    const auto it = m_variables.find(name);
    if (it != m_variables.end()) {
        // An equal value ends here without a signal or an announcement, so setting the same value
        // twice tells listeners once.
        if (it.value() == value)
            return;
        it.value() = value;
        emitVariableChanged(name, baseName);
        return;
    }
    if (!Util::VariableDefCatalogue::contains(name)) {
        qCWarning(lcDocument, "RootNode::setVariable_p() failed to find VariableDef for %s",
                  name.toLocal8Bit().constData());
        return;
    }
    if (isProgramWide(name)) {
        qCWarning(lcDocument, "RootNode::setVariable_p() refused the program-wide variable %s",
                  qPrintable(name));
        return;
    }
    addVariable_p(name, baseName, value);
}

void RootNode::removeVariable_p(const QString &name, const QString &baseName)
{
    // The count is 0 when the name was not held; nothing changed then, so nobody is told.
    if (m_variables.remove(name) == 0)
        return;
    emit variableRemoved(baseName);
    if (isLive())
        announceNodeChanged(0x5040);
}

void RootNode::emitVariableChanged(const QString &name, const QString &baseName)
{
    // The full name serves only to look up the group. The signals carry the base name, the group
    // or both, so a receiver can connect to the form that suits it.
    const int group = Util::VariableDefCatalogue::definition(name).group();
    emit variableChanged(baseName);
    emit variableChanged(group);
    emit variableChanged(group, baseName);
    if (isLive())
        announceNodeChanged(0x5040);
}

void RootNode::copyVariablesFrom(RootNode *other)
{
    if (!other)
        return;
    // Looping over a copy of the map keeps the iterators valid even if a receiver of the change
    // signals alters the source meanwhile.
    const QMap<QString, QVariant> variables = other->m_variables;
    for (auto it = variables.constBegin(); it != variables.constEnd(); ++it)
        setVariable(it.key(), it.key(), it.value());
}

void deleteRootNode(RootNode *node)
{
    if (!node)
        return;
    // A root without a live parent is left as it is. The handle below is held until the function
    // returns, so the deletion is pushed while the operation is open.
    Node *parent = node->parentNode();
    if (!parent || !parent->isLive())
        return;
    OrvanUtil::OperationHandle handle = node->beginOperation(
        QCoreApplication::translate("Orvan::Document::RootNode", "delete root node"));
    parent->pushDeleteChildOp(node);
}

} // namespace Document
} // namespace Orvan
