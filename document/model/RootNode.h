#pragma once

#include "core/VariableContainer.h"
#include "document/model/Node.h"

#include <QMap>
#include <QVariant>

namespace Orvan {
namespace Document {

// The top node of every document tree, and the document's store of variables: setting
// values kept with the document. A name the document holds gives the document's value;
// any other name falls through to the settings behind it. Every change is undoable.
class RootNode : public Node, public Util::VariableContainer
{
    Q_OBJECT
public:
    explicit RootNode(const QUuid &id = QUuid());
    ~RootNode() override;

    int nodeType() const override;
    // Also reads the document variables the root's "Variable" elements hold.
    void readXML(const QDomNode &element, IdPairList &ids, bool option1, bool option2,
                 bool merging) override;
    Node *clone() override;
    void appendCreationOps(QVector<NodeOp *> &ops) override;
    void accept(NodeActor &actor) override;
    void accept(NodeActor &actor) const override;

    // --- the variable container ---
    using Util::VariableContainer::addVariable;
    using Util::VariableContainer::contains;
    using Util::VariableContainer::removeVariable;
    using Util::VariableContainer::setVariable;
    using Util::VariableContainer::value;

    QVariant value(const QString &name) const override;
    QVariant value(const QString &name) override;
    bool contains(const QString &name) const override;
    bool contains(const QString &name) override;
    void addVariable(const QString &name, const QString &baseName, const QVariant &value) override;
    void setVariable(const QString &name, const QString &baseName, const QVariant &value) override;
    // Records nothing for a name the document does not hold.
    void removeVariable(const QString &name, const QString &baseName) override;
    QStringList variableNames() override;
    QStringList variableNames() const;
    // The stored value only; invalid for a name the document does not hold.
    QVariant storedValue(const QString &name) const { return m_variables.value(name); }

    void addVariable_p(const QString &name, const QString &baseName, const QVariant &value);
    void setVariable_p(const QString &name, const QString &baseName, const QVariant &value);
    void removeVariable_p(const QString &name, const QString &baseName);

    void copyVariablesFrom(RootNode *other);

    // The node as a root when its code holds 0x3; null otherwise.
    static RootNode *toRootNode(Node *node);

signals:
    void variableChanged(const QString &baseName);
    void variableChanged(int group);
    void variableChanged(int group, const QString &baseName);
    void variableRemoved(const QString &baseName);
    void variableAdded(const QString &name);

private:
    // Scope 2 names belong to the whole program; a document never stores or changes them.
    bool isProgramWide(const QString &name) const;
    void emitVariableChanged(const QString &name, const QString &baseName);

    QMap<QString, QVariant> m_variables;
};

// The deletion routine of a root node ("delete root node").
void deleteRootNode(RootNode *node);

} // namespace Document
} // namespace Orvan
