/*
 * Creates ideas under a parent, finds them by id or title, deletes them together with their links
 * and works out their titles. Creation picks the id first, lets the parent make the child and then
 * looks the idea up by that id. A text idea without a separate title takes it from its body: title
 * asks for the first sentence, which is cut from the plain text. Setting a title ends this by
 * turning the separate title on before storing the new one.
 */
#include "document/ideas/IdeaNode.h"

#include "document/DocumentLogging.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/model/NodeActor.h"
#include "richtext/TextDocumentRC.h"

#include <QTextBoundaryFinder>
#include <QTextDocument>

#include <algorithm>

namespace Orvan {
namespace Document {

namespace {
// Counted in QString's 16-bit units: a sentence of 50 is shown whole, one of 51 becomes its first
// 50 and three dots, 53 in all.
constexpr int TitleSentenceLimit = 50;
} // namespace

IdeaNode::IdeaNode(int type, const QUuid &id)
    : DrawableNode(id)
    , m_ideaType(type)
{
    setLineColor_p(Qt::transparent);
}

void IdeaNode::showInTextViewChanging(int layer)
{
    // Only what a layer's text view shows counts towards its subtree words.
    refreshSubtreeWordCount(layer);
}

void IdeaNode::neighbourOrderChanging(int layer)
{
    // The first tree link of an idea that is not central leads up: a new order can make a
    // child a parent.
    refreshSubtreeWordCount(layer);
}

IdeaNode::IdeaNode(int type)
    : IdeaNode(type, QUuid())
{
    m_ideaSize = QSizeF(0, 0);
}

IdeaNode::~IdeaNode() = default;

void IdeaNode::accept(NodeActor &actor)
{
    actor.visit(this);
}

void IdeaNode::accept(NodeActor &actor) const
{
    actor.visit(this);
}

int IdeaNode::nodeType() const
{
    // A code of 0 means the kind has none of its own; the general idea code then still lets
    // castFromNode recognise the node.
    const int code = IdeaNodeTypes::nodeTypeCode(m_ideaType);
    return code ? code : int(IdeaNodeType);
}

IdeaNode *IdeaNode::castFromNode(Node *node)
{
    return node && node->isOfType(IdeaNodeType) ? static_cast<IdeaNode *>(node) : nullptr;
}

const IdeaNode *IdeaNode::castFromNode(const Node *node)
{
    return node && node->isOfType(IdeaNodeType) ? static_cast<const IdeaNode *>(node) : nullptr;
}

IdeaNode *IdeaNode::dynamicCastFromNode(Node *node)
{
    return dynamic_cast<IdeaNode *>(node);
}

QVector<IdeaNode *> IdeaNode::toIdeaVector(const QVector<Node *> &nodes)
{
    QVector<IdeaNode *> ideas;
    ideas.reserve(nodes.size());
    // Null entries and nodes that are no ideas are dropped and the order is kept, so the result
    // can be shorter than the input.
    for (Node *node : nodes) {
        if (IdeaNode *idea = castFromNode(node))
            ideas.append(idea);
    }
    return ideas;
}

// --- creation, lookup and deletion ---

IdeaNode *IdeaNode::createIdeaChild(Node *parent, int type)
{
    if (!parent)
        return nullptr;
    const QUuid id = QUuid::createUuid();
    int code = IdeaNodeTypes::nodeTypeCode(type);
    if (code == 0)
        code = IdeaNodeTypes::nodeTypeCode(IdeaNodeTypes::Text);
    parent->createChild(code, id);
    // The search starts at the document's root rather than at the parent, and gives null, with a
    // warning, when no child came into being.
    return findIdeaById(parent, id);
}

IdeaNode *IdeaNode::createIdeaChildOnLayer(Node *parent, int layer, int type)
{
    IdeaNode *idea = createIdeaChild(parent, type);
    if (idea)
        idea->moveToLayer(layer);
    return idea;
}

IdeaNode *IdeaNode::addIdea(int type, Node *parent, int layer, const UIUtil::Vec2D &position)
{
    IdeaNode *idea = createIdeaChild(parent, type);
    if (!idea)
        return nullptr;
    idea->moveToLayer(layer);

    const LayeredNode *layered = LayeredNodeChild::toLayeredNode(parent);
    // Pads the per-layer lists before the loop below takes its length from one of them; a parent
    // without layers leaves the idea's own count.
    idea->ensureLayerCount(layered ? layered->noOfLayers() : idea->noOfLayers());

    const int layers = idea->isCentralList().size();
    for (int i = 0; i < layers; ++i) {
        idea->setPosition(i, position, false, false);
        double top = 0;
        if (auto *layeredParent = qobject_cast<LayeredNode *>(parent)) {
            // The parent keeps its top z, so a new idea does not look at every sibling.
            top = layeredParent->topIdeaZ(i);
        } else {
            // Siblings at 2 and 5 with a deleted one at 9 give 5; when all are below 0, the
            // starting value 0 stands.
            for (const QPointer<Node> &child : parent->childList()) {
                const IdeaNode *sibling = castFromNode(child.data());
                if (sibling && !sibling->isDeleted())
                    top = std::max(top, sibling->z(i));
            }
        }
        idea->setZ(i, top);
        idea->setIsCentral(i, true);
        idea->setLevel(i, 1);
        idea->setPriority(i, 1);
    }
    idea->fetchSettings(parent);
    // Comes after place, level and style defaults, because live is the state in which the private
    // setters signal.
    idea->setState(StateLive);
    // A figure standing alone is the first of its own tree.
    if (idea->isFigure())
        idea->noteFigureNumbersChanged();
    return idea;
}

IdeaNode *IdeaNode::findIdeaById(Node *node, const QUuid &id)
{
    Node *start = nullptr;
    if (node) {
        start = node->documentRootNode();
        // Without a document root the search begins at the top of the node's own tree.
        if (!start)
            start = node->topNode();
    }
    Node *found = nullptr;
    if (start)
        found = start->id() == id ? start : Node::findNodeById(start, id);
    if (!found) {
        qCWarning(lcDocument, "failed to find node by id %s",
                  qUtf8Printable(id.toString()));
        return nullptr;
    }
    // A node that has the id but is no idea gives null without the warning above.
    return castFromNode(found);
}

IdeaNode *IdeaNode::findChildIdeaByTitle(Node *parent, const QString &title, int type)
{
    if (!parent)
        return nullptr;
    int code = IdeaNodeTypes::nodeTypeCode(type);
    // Unlike creation, which turns an unknown kind into a text idea, the search falls back to the
    // general idea code.
    if (code == 0)
        code = IdeaNodeType;
    for (Node *child : parent->childrenOfType(code)) {
        if (child->title() == title)
            return castFromNode(child);
    }
    return nullptr;
}

void IdeaNode::deleteIdea(IdeaNode *idea)
{
    if (!idea)
        return;
    Node *parent = idea->parentNode();
    // Declared outside the condition so that the handle lives to the end of the function and
    // covers the links as well as the idea. Without a parent the links are deleted but no child
    // deletion is pushed.
    OrvanUtil::OperationHandle operation;
    if (parent)
        operation = parent->beginOperation(tr("delete idea"));
    const int layers = idea->layerValueCount();
    for (int layer = 0; layer < layers; ++layer) {
        for (DrawableNode *neighbour : idea->neighbours(layer))
            deleteLinkNode(LinkNode::toLinkNode(neighbour));
    }
    if (parent)
        parent->pushDeleteChildOp(idea);
}

// --- title and text ---

QString IdeaNode::title() const
{
    // Deriving is for text ideas alone; another kind shows its stored title even when the flag is
    // off.
    if (m_hasSeparateTitle || m_ideaType != IdeaNodeTypes::Text)
        return DrawableNode::title();
    const QString sentence = firstSentence();
    if (sentence.length() > TitleSentenceLimit)
        return sentence.left(TitleSentenceLimit) + QStringLiteral("...");
    return sentence;
}

// The comparison is with the title as shown, so entering exactly the derived text, dots included,
// leaves the idea deriving it.
void IdeaNode::setTitle(const QString &title)
{
    // The same text changes nothing; opening a step for it would drop what could be redone.
    if (title == this->title())
        return;
    // Giving a derived title its own text and changing it are one step.
    const OrvanUtil::OperationHandle operation = beginOperation(tr("change title"));
    if (!m_hasSeparateTitle)
        setHasSeparateTitle(true);
    // The flag is read again: if turning it on had no effect, nothing is stored, as a text idea
    // would go on showing its first sentence.
    if (m_hasSeparateTitle)
        DrawableNode::setTitle(title);
}

void IdeaNode::setTitle_p(const QString &title)
{
    // Stored first, since the word count and the renamed links below are taken from the new title.
    // An idea that is not live leaves its siblings' links alone.
    DrawableNode::setTitle_p(title);
    updateWordCount(true);
    if (isLive())
        renameLinksInSiblings();
}

QString IdeaNode::plainText() const
{
    if (const UIUtil::TextDocumentRC *document = m_textDocument.data())
        return document->toPlainText();
    // Most ideas hold no text; a text document for nothing is most of the cost of a title
    // change, which recounts the words of the text too.
    if (m_text.isEmpty())
        return QString();
    QTextDocument document;
    document.setHtml(m_text);
    return document.toPlainText();
}

QString IdeaNode::firstSentence() const
{
    const QString plain = plainText();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, plain);
    finder.toStart();
    if (!finder.isAtBoundary())
        finder.toNextBoundary();
    const int start = finder.position();
    // Empty text has no boundary, and the finder then reports -1.
    if (start < 0)
        return QString();
    // For "One. Two." the start is 0 and the next boundary 5, so the result is "One. " with the
    // space after the full stop still on it.
    const int end = finder.toNextBoundary();
    if (end < 0)
        return plain.mid(start);
    return plain.mid(start, end - start);
}

} // namespace Document
} // namespace Orvan
