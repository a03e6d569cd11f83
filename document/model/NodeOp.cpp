/*
 * Runs the undo and redo steps of the document model for Qt's undo framework. Each run resolves
 * the stored id to a live node, opens an Applying scope and hands the node to the redo_p or undo_p
 * of the concrete operation; when no node is found, the step changes nothing. The lookup widens
 * from the remembered object to the whole document, because an undone deletion gives the same id
 * to a new object. Operation texts come from a cache that belongs to the application object.
 */
#include "document/model/NodeOp.h"

#include "document/DocumentLogging.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/Node.h"
#include "document/model/NodeOps.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QThread>

namespace Orvan {
namespace Document {

namespace {

// Every operation carries its text, and a map of 10,000 ideas records hundreds of thousands
// of them: one shared copy per text instead of one translation each. Emptied when the
// language changes.
class NodeOpTextCache : public QObject
{
public:
    explicit NodeOpTextCache(QCoreApplication *app)
        : QObject(app)
    {
        // The filter sits on the application, so it also sees the events of other objects; a
        // repeated clear only costs new translations.
        app->installEventFilter(this);
    }

    QString text(const char *source)
    {
        // The key is the address, not the characters, so a source pointer must stay valid and
        // unchanged for as long as its entry exists.
        auto found = m_texts.constFind(source);
        if (found == m_texts.constEnd())
            found = m_texts.insert(source, QCoreApplication::translate(NodeOpContext, source));
        return found.value();
    }

    static constexpr const char *NodeOpContext = "Orvan::Document::NodeOperations";

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            m_texts.clear();
        // The base filter returns false, so the event still reaches its receiver.
        return QObject::eventFilter(watched, event);
    }

private:
    QHash<const char *, QString> m_texts;
};

} // namespace

NodeOp::NodeOp(Node *node, const QString &text, bool alreadyApplied)
    : QUndoCommand(text)
    , m_alreadyApplied(alreadyApplied ? 1 : 0)
{
    if (node) {
        m_nodeId = node->id();
        m_documentId = node->documentId();
        m_nodeRef = node;
    }
}

NodeOp::NodeOp(const QUuid &nodeId, const QString &text, bool alreadyApplied)
    : QUndoCommand(text)
    , m_nodeId(nodeId)
    , m_alreadyApplied(alreadyApplied ? 1 : 0)
{
}

NodeOp::~NodeOp() = default;

void NodeOp::redo()
{
    // QUndoStack calls redo() as soon as a command is pushed. A change that was made beforehand
    // uses up that one call here; after an undo the next redo does the work.
    if (m_alreadyApplied) {
        m_alreadyApplied = 0;
        return;
    }
    if (Node *found = node()) {
        const DocumentUndoStack::Applying applying(this, found);
        redo_p(found);
    }
}

void NodeOp::undo()
{
    if (Node *found = node()) {
        const DocumentUndoStack::Applying applying(this, found);
        undo_p(found);
    }
}

int NodeOp::id() const
{
    return opType();
}

bool NodeOp::mergeWith(const QUndoCommand *other)
{
    return dynamic_cast<const NodeNopOp *>(this) && dynamic_cast<const NodeNopOp *>(other);
}

void NodeOp::redo_p(Node *)
{
}

void NodeOp::undo_p(Node *)
{
}

QString NodeOp::translate(const char *text)
{
    QCoreApplication *app = QCoreApplication::instance();
    // The cache has no lock, so only the application's thread may use it.
    if (!app || QThread::currentThread() != app->thread())
        return QCoreApplication::translate(NodeOpTextCache::NodeOpContext, text);
    // The application deletes the cache as its child; the guard then turns null, and a later
    // application gets a new cache.
    static QPointer<NodeOpTextCache> cache;
    if (!cache)
        cache = new NodeOpTextCache(app);
    return cache->text(text);
}

QString NodeOp::textOr(const QString &text, const char *fallback)
{
    return text.isEmpty() ? translate(fallback) : text;
}

Node *NodeOp::findNode(const QUuid &id) const
{
    Node *ref = m_nodeRef.data();
    const auto usable = [](Node *node) { return node && node->isInLiveTree() ? node : nullptr; };
    // A null id means the remembered node itself.
    if (ref && ref->isInLiveTree() && (id.isNull() || id == ref->id()))
        return ref;
    if (ref) {
        if (Node *hit = usable(ref->findById(id)))
            return hit;
        if (Node *hit = usable(ref->siblingById(id)))
            return hit;
        // An ancestor's index holds its descendants but not itself, so the ancestor is matched one
        // level higher and the root is compared separately below.
        for (Node *ancestor = ref->parentNode(); ancestor; ancestor = ancestor->parentNode()) {
            if (Node *hit = usable(ancestor->findById(id)))
                return hit;
        }
        if (Node *root = ref->documentRootNode()) {
            if (Node *hit = usable(root->id() == id ? root : root->findById(id)))
                return hit;
        }
    }
    Node *root = nullptr;
    const Node::DocumentLookup found = Node::findDocumentRoot(m_documentId, &root);
    if (found == Node::NoDocument) {
        qCWarning(lcDocument) << "undo/redo fatal error: failed to find document";
        return nullptr;
    }
    if (found == Node::NoRoot) {
        qCWarning(lcDocument) << "undo/redo fatal error: failed to find root node";
        return nullptr;
    }
    if (root->id() == id)
        return root;
    if (Node *hit = usable(root->findById(id)))
        return hit;
    qCWarning(lcDocument) << "undo/redo fatal error: failed to find node";
    return nullptr;
}

} // namespace Document
} // namespace Orvan
