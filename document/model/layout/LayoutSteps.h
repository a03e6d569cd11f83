#pragma once

#include "core/Vec2D.h"
#include "document/model/layout/LayoutKept.h"

#include <QRectF>
#include <QSizeF>
#include <QVarLengthArray>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace Orvan {
namespace Document {

class IdeaNode;
class LinkNode;

// The steps every layout engine shares: which children take part and in which order, an
// idea's extent in an engine's frame, the room that titles on links need, and the handling
// of a child whose subtree brings another layout (a block that moves as one piece).
namespace LayoutSteps {

// The constants the engines turn and wrap angles with.
constexpr double Pi = 3.1415926535;
constexpr double HalfPi = 1.57079632675;
constexpr double TwoPi = 6.283185307;

// The children an arrangement reads: those a running arrangement keeps, in place, else a
// list of their own.
class ChildList
{
public:
    ChildList() = default;
    ChildList(IdeaNode *const *kept, int count) : m_kept(kept), m_count(count) {}
    explicit ChildList(QVector<IdeaNode *> own)
        : m_own(std::move(own)), m_count(m_own.size()), m_owning(true)
    {
    }
    IdeaNode *const *begin() const { return m_owning ? m_own.constData() : m_kept; }
    IdeaNode *const *end() const { return begin() + m_count; }
    int size() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    IdeaNode *at(int i) const { return begin()[i]; }

private:
    QVector<IdeaNode *> m_own;
    IdeaNode *const *m_kept = nullptr;
    int m_count = 0;
    bool m_owning = false;
};

// The idea's children on the layer in outline order, never over reference links; with
// skipCollapsed the ones hidden by folding are left out.
QVector<IdeaNode *> children(IdeaNode *idea, int layer, bool skipCollapsed);
ChildList childList(IdeaNode *idea, int layer, bool skipCollapsed);
// Writes the idea's children (folded ones too) to 'out', which has room for as many
// entries as the idea has neighbours on the layer, and returns how many there are. With
// 'up', also finds the idea's up link as IdeaTree::upLink does, in the same pass, and its
// idea.
struct UpLink
{
    LinkNode *link = nullptr;
    IdeaNode *idea = nullptr;
};
int readChildren(IdeaNode *idea, int layer, IdeaNode **out, UpLink *up = nullptr);
// The idea, then its subtree in outline order. One pass over the tree's links, so a walk
// costs what the subtree holds however wide its families are.
QVector<IdeaNode *> subtree(IdeaNode *idea, int layer);
// The most ideas a walk from the idea may meet.
int subtreeWalkLimit(const IdeaNode *idea);
// What a running arrangement keeps for the idea on the layer; null outside one.
const LayoutKept *kept(const IdeaNode *idea, int layer);
// How many ideas the idea's subtree holds, as a running arrangement keeps them; 0 when it
// does not know.
int keptSubtreeSize(const IdeaNode *idea, int layer);
// Whether a link shows its title on the map.
bool showsTitle(const LinkNode *link);
// The idea's up link when it shows a title (as a running arrangement keeps it), else null.
const LinkNode *titledUpLink(const IdeaNode *idea, int layer);
// The idea's up link and parent, kept by a running arrangement.
LinkNode *upLink(const IdeaNode *idea, int layer);
IdeaNode *upIdea(const IdeaNode *idea, int layer);
bool isCentral(const IdeaNode *idea, int layer);
UIUtil::Vec2D directionToParent(const IdeaNode *idea, int layer, bool axisFromAngle);
// Writes the position a running arrangement stored for the idea to the idea itself, for a
// step that reads it where it is stored.
void storeHeld(const IdeaNode *idea);
// The idea's size as IdeaNode::ideaSize gives it, noted in its entry while an arrangement
// runs (the entry given, else the idea's own); and the idea measured afresh, keeping the
// size in it.
QSizeF ideaSize(const IdeaNode *idea, int layer, bool recompute);
QSizeF ideaSize(const IdeaNode *idea, const LayoutKept *entry, int layer, bool recompute);
QSizeF measureIdea(IdeaNode *idea, int layer);
// Visits the idea, then its subtree in outline order, without collecting it.
template <typename Visit>
void forEachInSubtree(IdeaNode *idea, int layer, Visit visit)
{
    if (!idea)
        return;
    // While an arrangement runs, a subtree is a run of its kept entries.
    if (const LayoutKept *entry = kept(idea, layer)) {
        if (const LayoutKept *end = entry->subtreeEnd) {
            for (; entry != end; ++entry)
                visit(entry->idea);
            return;
        }
    }
    int budget = subtreeWalkLimit(idea);
    // Deep enough for most maps without taking memory for each walk.
    QVarLengthArray<IdeaNode *, 64> stack;
    stack.append(idea);
    while (!stack.isEmpty() && budget-- > 0) {
        IdeaNode *current = stack.last();
        stack.removeLast();
        visit(current);
        if (const LayoutKept *entry = kept(current, layer)) {
            for (int i = entry->childCount - 1; i >= 0; --i)
                stack.append(entry->children[i]);
            continue;
        }
        const QVector<IdeaNode *> kids = children(current, layer, false);
        for (int i = kids.size() - 1; i >= 0; --i)
            stack.append(kids.at(i));
    }
}

// Visits the idea, then its subtree in outline order, as visit(idea, position, entry) with
// each idea's working position to read and set in place and its kept entry (null for an idea
// the arrangement keeps none for). While an arrangement runs the positions come from its
// table, one run for the subtree, without reading the ideas themselves.
using WorkingVisit = std::function<void(IdeaNode *, UIUtil::Vec2D &, const LayoutKept *)>;
void forEachKeptAside(IdeaNode *idea, int layer, const WorkingVisit &visit);
template <typename Visit>
void forEachKeptInSubtree(IdeaNode *idea, int layer, Visit visit)
{
    if (!idea)
        return;
    if (const LayoutKept *entry = kept(idea, layer)) {
        if (const LayoutKept *end = entry->subtreeEnd) {
            for (; entry != end; ++entry)
                visit(entry->idea, entry->position, entry);
            return;
        }
    }
    forEachKeptAside(idea, layer, visit);
}
// The same, as visit(idea, position).
template <typename Visit>
void forEachWorkingPosition(IdeaNode *idea, int layer, Visit visit)
{
    forEachKeptInSubtree(idea, layer, [&visit](IdeaNode *q, UIUtil::Vec2D &working, const LayoutKept *) {
        visit(q, working);
    });
}

// The idea's extent along and across the axis an engine grows along: horizontal for the
// layouts that grow sideways (the map's x), else vertical. Ideas stand upright whatever the
// direction of their link, so an engine measures them by the axis it places them on, never by
// where they stood before: an arrangement gives the same map however the ideas lay.
void extents(const IdeaNode *idea, int layer, bool horizontal, double &along, double &across);

// The direction an arrangement faces: 0 up, growing clockwise on screen, as angleOf. An
// engine that arranges a block of another layout in place asks the block's own engine to face
// away from the block's parent; that engine reads it once, when it starts.
class FacingScope
{
public:
    FacingScope(const IdeaNode *idea, double angle);
    ~FacingScope();
    FacingScope(const FacingScope &) = delete;
    FacingScope &operator=(const FacingScope &) = delete;
};
// Whether an arrangement of the idea was asked to face a direction, and which.
bool facing(const IdeaNode *idea, double &angle);
// The unit direction of an angle, and the one of the four tree layouts (topdown, bottomup,
// lefttoright, righttoleft) whose children lie nearest to it.
UIUtil::Vec2D directionOf(double angle);
int treeLayoutFacing(double angle);
// The angle in which the children of a tree layout lie from their parent.
double growthAngle(int treeLayout);

// Whether the arrangement may be applied: an idea outside a document's node tree keeps
// its working positions as they were.
bool inLiveTree(const IdeaNode *idea);

// Whether the idea's first down link asks for the wider gaps of organic lines; with
// skipCollapsed, the first down link to a child that the arrangement takes.
bool hasOrganicLinks(const IdeaNode *idea, int layer, bool skipCollapsed);

// The star idea about which moving the idea with its subtree turns the subtree (the up
// link's layout is the star and the idea is no list); null when such a move only shifts it.
IdeaNode *turningParent(const IdeaNode *idea, const LinkNode *up, int layer);
// Whether moving the idea with its subtree turns the subtree (see turningParent).
bool turnsWhenMoved(const IdeaNode *idea, int layer);

// The angle of a direction: 0 points up, growing clockwise on screen.
double angleOf(const UIUtil::Vec2D &direction);
// A turn by an angle about a centre, with its cosine and sine worked out once for the many
// points of a subtree. The points turn as Vec2D::rotate turns them.
class Turn
{
public:
    Turn(const UIUtil::Vec2D &centre, double angle)
        : m_centre(centre), m_cos(std::cos(angle)), m_sin(std::sin(angle))
    {
    }
    UIUtil::Vec2D operator()(const UIUtil::Vec2D &p) const
    {
        const UIUtil::Vec2D v = p - m_centre;
        return m_centre + UIUtil::Vec2D(v.x * m_cos - v.y * m_sin, v.y * m_cos + v.x * m_sin);
    }

private:
    UIUtil::Vec2D m_centre;
    double m_cos;
    double m_sin;
};

// The row of link titles a family needs: when any sibling's link shows a title, every
// sibling sits under a title node of this size, so the siblings stay at one depth.
struct TitleRow
{
    double across = -1;
    double along = -1;
    bool needed() const { return along > 0 || across > 0; }
};
TitleRow titleRow(const ChildList &siblings, int layer, bool horizontal);
// Hangs a node for the idea (a block's when offset is given) below parent, under a title
// node of the row's size when the family needs one.
template <typename LayoutNode>
LayoutNode *hangNode(LayoutNode *parent, const TitleRow &row, IdeaNode *idea, double width,
                     double height, const UIUtil::Vec2D *offset)
{
    LayoutNode *under = parent;
    if (row.needed())
        under = parent->addChild(nullptr, row.across, row.along);
    if (offset)
        return under->addBlockChild(idea, width, height, *offset);
    return under->addChild(idea, width, height);
}
// Builds the layout nodes of the idea's subtree, measured along the engine's axis
// (horizontal or vertical): a new root or a node hung below parentNode.
// takeBlock(node, row, parent, child, first) hangs a child arranged on its own and returns
// true; every other child is hung and its family built in turn (first tells the idea's own
// family). The families come from an explicit stack, so that a long chain of ideas does not
// recurse.
template <typename LayoutNode, typename TakeBlock>
LayoutNode *buildFamilies(IdeaNode *idea, LayoutNode *parentNode, int layer, bool skipCollapsed,
                          bool horizontal, TakeBlock takeBlock)
{
    double along = 0;
    double across = 0;
    extents(idea, layer, horizontal, along, across);
    LayoutNode *node = nullptr;
    if (!parentNode) {
        node = new LayoutNode(idea, across, along);
    } else {
        IdeaNode *up = upIdea(idea, layer);
        const TitleRow row = titleRow(
            up ? childList(up, layer, skipCollapsed) : ChildList(QVector<IdeaNode *>{idea}), layer,
            horizontal);
        node = hangNode(parentNode, row, idea, across, along, nullptr);
    }
    struct Pending
    {
        IdeaNode *idea;
        LayoutNode *node;
    };
    std::vector<Pending> stack{{idea, node}};
    while (!stack.empty()) {
        const Pending current = stack.back();
        stack.pop_back();
        const ChildList kids = childList(current.idea, layer, skipCollapsed);
        const TitleRow row = titleRow(kids, layer, horizontal);
        current.node->reserveChildren(kids.size());
        const std::size_t family = stack.size();
        for (IdeaNode *kid : kids) {
            if (takeBlock(current.node, row, current.idea, kid, current.node == node))
                continue;
            extents(kid, layer, horizontal, along, across);
            stack.push_back({kid, hangNode(current.node, row, kid, across, along, nullptr)});
        }
        // The family is built in order and walked in order.
        std::reverse(stack.begin() + std::ptrdiff_t(family), stack.end());
    }
    return node;
}

// What the title of an item's up link adds beside a list axis: its extents along and across
// the axis, and how far it reaches along the link (the drawn length for a title laid along
// the link).
struct AxisTitle
{
    bool shown = false;
    double along = 0;
    double across = 0;
    double alongLink = 0;
};
AxisTitle axisTitle(const IdeaNode *item, int layer, const UIUtil::Vec2D &axis);

// Where each idea of a block's subtree stands from the block's idea, in the order of a
// subtree walk: a run of LayoutKeptTable::blockPlaces().
struct BlockPlaces
{
    std::size_t at = 0;
    int count = 0;
    // The run's first place; valid until a block is arranged again.
    const UIUtil::Vec2D *begin() const { return LayoutKeptTable::blockPlaces().data() + at; }
};

// A block of another layout: arranges the subtree in place by its own layout, facing the
// direction given (away from the block's parent), with the working positions of the whole
// subtree set from the arranged ones, and returns the block's box: every shown idea of the
// subtree (with skipCollapsed, not the folded ones) and the titles on their links; the ideas'
// working rectangles when workingRects is set, else their map rectangles. With 'relative',
// also where each idea of the subtree stands from the block's idea, in the order of a subtree
// walk. The block is then only ever moved as a whole, never turned: ideas stand upright, so a
// turned arrangement would lay them on each other. Storing, measuring and noting take one walk
// of the subtree: a large arrangement nests blocks many levels deep, and each walk of every
// level cost more than the engines.
QRectF arrangeBlock(IdeaNode *block, int layer, bool skipCollapsed, double facingAngle,
                    bool workingRects, BlockPlaces *relative = nullptr);
// Moves the working positions of the idea's whole subtree (folded ideas too) by delta,
// without turning it.
void shiftSubtree(IdeaNode *idea, int layer, const UIUtil::Vec2D &delta);

} // namespace LayoutSteps
} // namespace Document
} // namespace Orvan
