// Searching the map's titles for the find bar: the next or previous matching idea in
// outline order from the selection, or every matching idea and link at once.

#include "mapview/frame/MindmapViewImpl.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/DrawableNode.h"
#include "document/model/LayeredNode.h"
#include "document/model/NodeVectorIterator.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasItem.h"
#include "mapview/commands/SelectionCommand.h"

#include <QPointer>
#include <QRegularExpression>

namespace Orvan {
namespace MMView {

using Document::IdeaNode;
using Document::Node;

namespace {

// The bits of the flags value given to find(). The first two shape the comparison in titleMatches,
// and the others choose which ideas are visited and in what order. find() tests kSelectAll first
// and returns from that branch, so direction and starting point have no effect with it.
constexpr int kWholeWords = 0x1;
constexpr int kCaseSensitive = 0x2;
constexpr int kForward = 0x4;
constexpr int kSelectAll = 0x8;
constexpr int kFromBeginning = 0x10;

// The wildcard pattern as a regular expression found anywhere: "*" any text, "?" one
// character, "[...]" one of a set; everything else stands for itself.
QString wildcardPattern(const QString &text)
{
    QString pattern;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('*')) {
            pattern += QStringLiteral(".*");
        } else if (c == QLatin1Char('?')) {
            pattern += QLatin1Char('.');
        } else if (c == QLatin1Char('[') && text.indexOf(QLatin1Char(']'), i + 1) > i + 1) {
            const int end = text.indexOf(QLatin1Char(']'), i + 1);
            QString set = text.mid(i + 1, end - i - 1);
            // Wildcards negate a set with "!" and regular expressions with "^", so "[!ab]" becomes
            // "[^ab]".
            if (set.startsWith(QLatin1Char('!')))
                set[0] = QLatin1Char('^');
            // Backslashes are doubled so that they stand for themselves inside the set.
            pattern += QLatin1Char('[') + set.replace(QLatin1Char('\\'), QStringLiteral("\\\\")) + QLatin1Char(']');
            // Leaves i on the closing bracket; the loop's own increment then steps past it.
            i = end;
        } else {
            // Escaping keeps characters such as "." literal: "1.5*" becomes "1\.5.*".
            pattern += QRegularExpression::escape(QString(c));
        }
    }
    return pattern;
}

// The ideas of each tree of the layer, central ideas in child order, each tree in outline order.
QVector<QList<IdeaNode *>> treeListings(Document::LayeredNode *node, int layer)
{
    QVector<QList<IdeaNode *>> listings;
    for (Node *child : node->children()) {
        auto *idea = qobject_cast<IdeaNode *>(child);
        if (idea && idea->isLive() && idea->isCentral(layer))
            listings.append(idea->subtreeIdeas(layer, false));
    }
    return listings;
}

} // namespace

void MindmapViewImpl::closeOpenTitleEdits()
{
    // Only the editors close: what was selected stays selected.
    if (!m_canvas)
        return;
    for (CanvasItem *item : m_canvas->itemsWithOpenTitleEdit())
        item->hideTitleEdit(false);
}

// Only a star turns on wildcard matching; without one, "?" and "[" are compared as plain
// characters. The star is tested first, so kWholeWords has no effect on a wildcard search.
bool MindmapViewImpl::titleMatches(const QString &title, const QString &text, int flags)
{
    const Qt::CaseSensitivity cs = (flags & kCaseSensitive) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (text.contains(QLatin1Char('*'))) {
        const QRegularExpression pattern(wildcardPattern(text), cs == Qt::CaseSensitive
                                                                     ? QRegularExpression::NoPatternOption
                                                                     : QRegularExpression::CaseInsensitiveOption);
        return pattern.match(title).hasMatch();
    }
    if (flags & kWholeWords) {
        static const QRegularExpression boundary(QStringLiteral("\\b"));
        // Splitting at word boundaries keeps the text between words as pieces too: "red car" gives
        // "red", " " and "car". Searching for "car" matches, while "ca" does not.
        const QStringList words = title.split(boundary, Qt::SkipEmptyParts);
        for (const QString &word : words) {
            if (word.compare(text, cs) == 0)
                return true;
        }
        return false;
    }
    return title.contains(text, cs);
}

// Offers the title of the first live idea or link in the selection as search text, and an empty
// string when there is none.
QString MindmapViewImpl::searchText() const
{
    if (!m_documentNode || m_documentNode->selectedCount() == 0)
        return QString();
    for (Document::NodeVectorIterator it = m_documentNode->selectionIterator(); !it.atEnd(); it.next(1)) {
        Node *node = it.current();
        if (node && node->isLive() && (node->isOfType(Node::IdeaNodeType) || node->isOfType(Node::LinkNodeType)))
            return node->title();
    }
    return QString();
}

bool MindmapViewImpl::canFind() const
{
    if (!m_documentNode)
        return false;
    const int layer = currentLayer();
    // The child list itself: this is asked for on every refresh of the commands.
    for (const QPointer<Node> &entry : m_documentNode->childList()) {
        // The entries are guarded pointers that may have gone null, so each is checked for null
        // and deletion before the cast.
        Node *child = entry.data();
        auto *idea = child && !child->isDeleted() ? qobject_cast<IdeaNode *>(child) : nullptr;
        if (idea && idea->isLive() && idea->isVisibleCentral(layer))
            return true;
    }
    return false;
}

void MindmapViewImpl::clearFind()
{
    closeCanvasTitleEditors();
}

// Returns the number of matches with kSelectAll, otherwise 1 when an idea was found and selected,
// or 0.
int MindmapViewImpl::find(const QString &text, int flags)
{
    if (text.isEmpty() || !m_documentNode)
        return 0;
    if (flags & (kSelectAll | kFromBeginning))
        closeOpenTitleEdits();
    // A named local, so it lasts until find returns and spans both the deselecting of the start
    // idea and the selecting of the match.
    const SelectionCommand batch(this, SelectionCommand::Selecting);
    if (flags & kSelectAll) {
        int count = 0;
        for (Node *child : m_documentNode->children()) {
            // Covers the document's drawable children directly, so links are matched here as well,
            // while the stepping search below visits ideas only.
            if (!child || !child->isLive() || !child->isOfType(Node::DrawableNodeType))
                continue;
            if (titleMatches(child->title(), text, flags)) {
                child->setSelected(true);
                ++count;
            }
        }
        return count;
    }

    const int layer = currentLayer();
    IdeaNode *start = nullptr;
    if (!(flags & kFromBeginning)) {
        const QVector<IdeaNode *> selected = selectedIdeas();
        start = selected.isEmpty() ? nullptr : selected.first();
        if (start)
            start->setSelected(false);
    }
    const QVector<QList<IdeaNode *>> listings = treeListings(m_documentNode.data(), layer);
    const bool forward = flags & kForward;
    // With no trees, list starts at 0 or -1 and the loop below ends at once in either direction.
    int list = forward ? 0 : listings.size() - 1;
    // Stays -1 when there is no start idea or no tree lists it; the search then begins at the
    // outer end, as if nothing had been selected.
    int at = -1;
    for (int i = 0; start && i < listings.size(); ++i) {
        const int found = listings.at(i).indexOf(start);
        if (found >= 0) {
            list = i;
            at = found;
            break;
        }
    }
    // Search from just beyond the start idea, or from the first (last) idea; no wrapping.
    for (; forward ? list < listings.size() : list >= 0; forward ? ++list : --list) {
        const QList<IdeaNode *> &ideas = listings.at(list);
        // With trees [A, B] and [C], going forward from B gives i = 2, past the end of the first
        // tree, so the search moves on to C. Going back from A gives -1 and ends with 0.
        int i = at >= 0 ? (forward ? at + 1 : at - 1) : (forward ? 0 : ideas.size() - 1);
        // The start position belongs to the first tree searched only. Without this reset, later
        // trees would be entered in the middle.
        at = -1;
        for (; i >= 0 && i < ideas.size(); forward ? ++i : --i) {
            if (titleMatches(ideas.at(i)->title(), text, flags)) {
                ideas.at(i)->setSelected(true);
                return 1;
            }
        }
    }
    return 0;
}

} // namespace MMView
} // namespace Orvan
