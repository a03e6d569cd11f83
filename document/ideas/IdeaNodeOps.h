/*
 * Turns changes of an idea's properties into undoable operations. Each property is described by a
 * small struct that reads the stored value, writes a new one through the idea and supplies the
 * type id, class name and text; IdeaNodeSwapOp builds an operation from such a struct by
 * exchanging the held value with the idea's. A macro near the end gives each its class. Position
 * moves have a class of their own, as they carry two flags besides the value. The same access
 * struct also serves a running layout arrangement, whose working positions it reads, sets and
 * stores without notices.
 */
#pragma once

#include "core/Vec2D.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/NodeOp.h"
#include "document/model/NodeOpTypes.h"
#include "document/model/layout/LayoutKept.h"

#include <QMatrix>
#include <QPair>
#include <QString>
#include <QUuid>

namespace Orvan {
namespace Document {

// How each operation class reads and writes its property. Reading takes the stored
// value (not what a getter derives from it), so undo gives back exactly what was there.
struct IdeaNodeOpAccess
{
    // Common part of the property structs: no merging, and a cast whose null result makes the
    // operation do nothing. A struct can hide either name with its own, as WMatrix does with
    // Merges.
    struct ByTypeCode
    {
        static constexpr bool Merges = false;
        static IdeaNode *cast(Node *node) { return IdeaNode::castFromNode(node); }
    };

    // Any layer without an entry, -1 included, gives the default. The defaults passed in agree
    // with those ensureLayerCount fills in, so undoing the first change on such a layer writes
    // back what a grown list would hold.
    template <typename T>
    static T storedAt(const QVector<T> &list, int layer, const T &missing)
    {
        return layer >= 0 && layer < list.size() ? list.at(layer) : missing;
    }

    // The layer argument goes unused here, and in each struct whose value is held once for the
    // idea; it is there so that IdeaNodeSwapOp can call all of them alike.
    struct Convert : ByTypeCode
    {
        using Value = int;
        static constexpr int TypeId = NodeOpType::IdeaNodeConvertOp;
        static constexpr const char *ClassName = "IdeaNodeConvertOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "modify idea type");
        static Value read(const IdeaNode &idea, int) { return idea.m_ideaType; }
        static void write(IdeaNode &idea, int, const Value &value) { idea.convertTo_p(value); }
    };

    struct ShapeNodeId : ByTypeCode
    {
        using Value = QUuid;
        static constexpr int TypeId = NodeOpType::IdeaNodeShapeNodeIdOp;
        static constexpr const char *ClassName = "IdeaNodeShapeNodeIdOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change image");
        static Value read(const IdeaNode &idea, int) { return idea.m_shapeNodeId; }
        static void write(IdeaNode &idea, int, const Value &value)
        {
            idea.setShapeNodeId_p(value, true);
        }
    };

    struct ShapeName : ByTypeCode
    {
        using Value = QString;
        static constexpr int TypeId = NodeOpType::IdeaNodeShapeNameOp;
        static constexpr const char *ClassName = "IdeaNodeShapeNameOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change shape");
        static Value read(const IdeaNode &idea, int) { return idea.m_shapeName; }
        static void write(IdeaNode &idea, int, const Value &value) { idea.setShapeName_p(value); }
    };

    // The flag with the priority stored beside it: an idea that stops being central stores
    // priority 0, and its undo gives back the priority it had.
    struct CentralIdea : ByTypeCode
    {
        using Value = QPair<bool, int>;
        static constexpr int TypeId = NodeOpType::IdeaNodeCentralIdeaOp;
        static constexpr const char *ClassName = "IdeaNodeCentralIdeaOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "set central");
        // Reads both lists directly: a central idea storing priority 3 gives (true, 3), though
        // priority() would say 1.
        static Value read(const IdeaNode &idea, int layer)
        {
            return qMakePair(storedAt(idea.m_isCentral, layer, false), storedAt(idea.m_priority, layer, 1));
        }
        static void write(IdeaNode &idea, int layer, const Value &value)
        {
            // A new central idea takes the flag from the others of its tree as steps of their
            // own, which an undo or redo replays: replaying the flag must not take it again,
            // from ideas that the steps around it join or part.
            idea.setIsCentral_p(layer, value.first, !DocumentUndoStack::notesTouches());
            // Comes after the flag, so that the held priority is the one written last.
            idea.setPriority_p(layer, value.second);
        }
        // The value a change of the flag sets.
        static Value changed(const IdeaNode &idea, int layer, bool central)
        {
            // With 3 stored, making the idea central gives (true, 3) and ending it gives (false,
            // 0). In the second case the exchange then holds (true, 3), which is how the undo
            // finds the 3 again.
            return qMakePair(central, central ? storedAt(idea.m_priority, layer, 1) : 0);
        }
    };

    // A layer with no entry reads as layout 0, the same as subtreeLayout() gives.
    struct SubtreeLayout : ByTypeCode
    {
        using Value = int;
        static constexpr int TypeId = NodeOpType::IdeaNodeSubtreeLayoutOp;
        static constexpr const char *ClassName = "IdeaNodeSubtreeLayoutOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change subtree style");
        static Value read(const IdeaNode &idea, int layer)
        {
            return storedAt(idea.m_subtreeLayout, layer, 0);
        }
        static void write(IdeaNode &idea, int layer, const Value &value)
        {
            idea.setSubtreeLayout_p(layer, value);
        }
    };

    // Changes the number without the central flag. On a central idea the stored value is read and
    // put back, while priority() goes on showing 1.
    struct Priority : ByTypeCode
    {
        using Value = int;
        static constexpr int TypeId = NodeOpType::IdeaNodePriorityOp;
        static constexpr const char *ClassName = "IdeaNodePriorityOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change priority");
        static Value read(const IdeaNode &idea, int layer)
        {
            return storedAt(idea.m_priority, layer, 1);
        }
        static void write(IdeaNode &idea, int layer, const Value &value)
        {
            idea.setPriority_p(layer, value);
        }
    };

    struct ExamPoints : ByTypeCode
    {
        using Value = int;
        static constexpr int TypeId = NodeOpType::IdeaNodeExamPointsOp;
        static constexpr const char *ClassName = "IdeaNodeExamPointsOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change number of points");
        static Value read(const IdeaNode &idea, int) { return idea.m_examPoints; }
        static void write(IdeaNode &idea, int, const Value &value) { idea.setExamPoints_p(value); }
    };

    // A layer without an entry counts as requiring 0 words, so undoing its first requirement
    // writes 0.
    struct RequiredWordCount : ByTypeCode
    {
        using Value = int;
        static constexpr int TypeId = NodeOpType::IdeaNodeRequiredWordCountOp;
        static constexpr const char *ClassName = "IdeaNodeRequiredWordCountOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change required word count");
        static Value read(const IdeaNode &idea, int layer)
        {
            return storedAt(idea.m_requiredWordCount, layer, 0);
        }
        static void write(IdeaNode &idea, int layer, const Value &value)
        {
            idea.setRequiredWordCount_p(layer, value);
        }
    };

    // Reads the list itself, while orientation() also asks whether the document has the layer and
    // gives 1 where it has not.
    struct Orientation : ByTypeCode
    {
        using Value = int;
        static constexpr int TypeId = NodeOpType::IdeaNodeOrientationOp;
        static constexpr const char *ClassName = "IdeaNodeOrientationOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change orientation");
        static Value read(const IdeaNode &idea, int layer)
        {
            return storedAt(idea.m_orientation, layer, 1);
        }
        static void write(IdeaNode &idea, int layer, const Value &value)
        {
            idea.setOrientation_p(layer, value);
        }
    };

    // As with the priority, the stored level is read: a central idea storing 3 shows level 1, and
    // an undo has to bring back the 3.
    struct Level : ByTypeCode
    {
        using Value = int;
        static constexpr int TypeId = NodeOpType::IdeaNodeLevelOp;
        static constexpr const char *ClassName = "IdeaNodeLevelOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change level");
        static Value read(const IdeaNode &idea, int layer) { return storedAt(idea.m_level, layer, 1); }
        static void write(IdeaNode &idea, int layer, const Value &value)
        {
            idea.setLevel_p(layer, value);
        }
    };

    struct TitleLocation : ByTypeCode
    {
        using Value = int;
        static constexpr int TypeId = NodeOpType::IdeaNodeTitleLocationOp;
        static constexpr const char *ClassName = "IdeaNodeTitleLocationOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change text location");
        static Value read(const IdeaNode &idea, int) { return idea.m_titleLocation; }
        static void write(IdeaNode &idea, int, const Value &value)
        {
            idea.setTitleLocation_p(value);
        }
    };

    // Exchanges the idea's own flag, not the shown one, which can differ while the idea has no
    // title of its own.
    struct ShowInTOC : ByTypeCode
    {
        using Value = bool;
        static constexpr int TypeId = NodeOpType::IdeaNodeShowInTOCOp;
        static constexpr const char *ClassName = "IdeaNodeShowInTOCOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "set show idea in toc");
        static Value read(const IdeaNode &idea, int) { return idea.m_showInTOC; }
        static void write(IdeaNode &idea, int, const Value &value) { idea.setShowInTOC_p(value); }
    };

    // The default is true here, so a layer without an entry counts as showing its title.
    struct ShowTitleInTextView : ByTypeCode
    {
        using Value = bool;
        static constexpr int TypeId = NodeOpType::IdeaNodeShowTitleInTextViewOp;
        static constexpr const char *ClassName = "IdeaNodeShowTitleInTextViewOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "set show title in text view");
        static Value read(const IdeaNode &idea, int layer)
        {
            return storedAt(idea.m_showTitleInTextView, layer, true);
        }
        static void write(IdeaNode &idea, int layer, const Value &value)
        {
            idea.setShowTitleInTextView_p(layer, value);
        }
    };

    struct HasSeparateTitle : ByTypeCode
    {
        using Value = bool;
        static constexpr int TypeId = NodeOpType::IdeaNodeHasSeparateTitleOp;
        static constexpr const char *ClassName = "IdeaNodeHasSeparateTitleOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "set has separate title");
        static Value read(const IdeaNode &idea, int) { return idea.m_hasSeparateTitle; }
        static void write(IdeaNode &idea, int, const Value &value)
        {
            idea.setHasSeparateTitle_p(value);
        }
    };

    struct TaskDone : ByTypeCode
    {
        using Value = bool;
        static constexpr int TypeId = NodeOpType::IdeaNodeTaskDoneOp;
        static constexpr const char *ClassName = "IdeaNodeTaskDoneOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "set task done/undone");
        static Value read(const IdeaNode &idea, int) { return idea.m_taskDone; }
        static void write(IdeaNode &idea, int, const Value &value) { idea.setTaskDone_p(value); }
    };

    // A plain number held once for the idea, passed on without a check of its range.
    struct Status : ByTypeCode
    {
        using Value = int;
        static constexpr int TypeId = NodeOpType::IdeaNodeStatusOp;
        static constexpr const char *ClassName = "IdeaNodeStatusOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "set status");
        static Value read(const IdeaNode &idea, int) { return idea.m_status; }
        static void write(IdeaNode &idea, int, const Value &value) { idea.setStatus_p(value); }
    };

    // Shares its entry with x and y, but only z is read and held; a change of place has
    // IdeaNodeXYOp.
    struct Z : ByTypeCode
    {
        using Value = double;
        static constexpr int TypeId = NodeOpType::IdeaNodeZOp;
        static constexpr const char *ClassName = "IdeaNodeZOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change Z");
        static Value read(const IdeaNode &idea, int layer)
        {
            return double(storedAt(idea.m_positions, layer, IdeaNode::Xyz()).z);
        }
        static void write(IdeaNode &idea, int layer, const Value &value)
        {
            idea.setZ_p(layer, value);
        }
    };

    struct WMatrix : ByTypeCode
    {
        using Value = QMatrix;
        // One drag that turns or scales an idea is one undo step.
        static constexpr bool Merges = true;
        static constexpr int TypeId = NodeOpType::IdeaNodeWMatrixOp;
        static constexpr const char *ClassName = "IdeaNodeWMatrixOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change orientation");
        // Each operation holds the whole matrix, so the first of a merged run is enough to go back
        // to the start.
        static Value read(const IdeaNode &idea, int) { return idea.m_wMatrix; }
        static void write(IdeaNode &idea, int, const Value &value) { idea.setWMatrix_p(value); }
    };

    // Stands apart from ByTypeCode because it finds its idea with dynamicCastFromNode, and so has
    // to name Merges itself. Both parts of the velocity go in one value and change in one step.
    struct Vxy
    {
        using Value = QPair<double, double>;
        static constexpr bool Merges = false;
        static constexpr int TypeId = NodeOpType::IdeaNodeVxyOp;
        static constexpr const char *ClassName = "IdeaNodeVxyOp";
        static constexpr const char *ActionText =
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change y velocity");
        static IdeaNode *cast(Node *node) { return IdeaNode::dynamicCastFromNode(node); }
        static Value read(const IdeaNode &idea, int) { return qMakePair(idea.m_vx, idea.m_vy); }
        static void write(IdeaNode &idea, int, const Value &value)
        {
            idea.setVxy_p(value.first, value.second);
        }
    };

    // Goes by the list alone and widens to double. A layer without an entry gives the place of a
    // default Xyz.
    static UIUtil::Vec2D storedPosition(const IdeaNode &idea, int layer)
    {
        const IdeaNode::Xyz entry = storedAt(idea.m_positions, layer, IdeaNode::Xyz());
        return UIUtil::Vec2D(double(entry.x), double(entry.y));
    }
    static void movePosition(IdeaNode &idea, int layer, const UIUtil::Vec2D &position,
                             bool moveSubtree, bool quiet)
    {
        idea.setPosition_p(layer, position, moveSubtree, quiet);
    }
    static int storePositionSilently(IdeaNode &idea, int layer, const UIUtil::Vec2D &position)
    {
        return idea.setPositionSilently_p(layer, position);
    }
    // A running arrangement's working position of the idea: in its entry where it has one.
    static UIUtil::Vec2D &workingPosition(IdeaNode &idea)
    {
        // A reference, so a write lands in the entry or in the idea. Take it anew after
        // m_layoutKept is set or cleared, since the working position is then in the other place.
        return idea.m_layoutKept ? idea.m_layoutKept->position : idea.m_layoutPosition;
    }
    // Sets a working position, as moving its idea without the subtree does: the steps that
    // move whole blocks set it for every idea they hold. A place equal to the one it has is
    // kept, zeros with their signs.
    static void setWorkingPosition(UIUtil::Vec2D &working, const UIUtil::Vec2D &position)
    {
        // 0.0 equals -0.0, so a working -0.0 stays when 0.0 is set. One differing coordinate
        // replaces both: (-0.0, 5) set to (0.0, 6) becomes (0.0, 6).
        if (position.x != working.x || position.y != working.y)
            working = position;
    }
    static void setWorkingPosition(IdeaNode &idea, const UIUtil::Vec2D &position)
    {
        setWorkingPosition(workingPosition(idea), position);
    }
    // Stores a running arrangement's working position as the idea's position, without a
    // notice, and keeps the working position as stored (in single precision): the steps
    // around a block read its ideas where they are stored.
    static void storeWorkingPosition(IdeaNode &idea, const LayoutKept *entry,
                                     UIUtil::Vec2D &working, int layer)
    {
        // An entry for this layer takes the position and marks it pending, and the idea's own list
        // stays as it was until storeHeld runs.
        if (entry && entry->layer == layer) {
            // Written through a pointer to const, so these fields of LayoutKept have to be
            // mutable.
            entry->storedX = float(working.x);
            entry->storedY = float(working.y);
            entry->storePending = true;
            // Rounded as stored: 0.1 becomes about 0.100000001. Without this the arrangement would
            // go on from a place slightly off the stored one.
            working = UIUtil::Vec2D(double(entry->storedX), double(entry->storedY));
            return;
        }
        // No entry, or one for another layer: the idea gets the position at once.
        storePosition(idea, layer, float(working.x), float(working.y));
        working = UIUtil::Vec2D(double(float(working.x)), double(float(working.y)));
    }
    // Writes a position its arrangement stored in the idea's entry to the idea itself.
    static void storeHeld(const LayoutKept &entry)
    {
        // Clearing the flag at the end makes a second call do nothing. A pending entry must have
        // its idea set, since it is dereferenced here.
        if (!entry.storePending)
            return;
        storePosition(*entry.idea, entry.layer, entry.storedX, entry.storedY);
        entry.storePending = false;
    }
    // Stores a position on the layer without a notice.
    static void storePosition(IdeaNode &idea, int layer, float x, float y)
    {
        // Growing goes through ensureLayerCount so that all the lists gain the layer, not the
        // positions alone: with one entry, layer 2 asks for a count of 3. The layer must not be
        // negative.
        if (idea.m_positions.size() <= layer)
            idea.ensureLayerCount(layer + 1);
        // Taken after the growth, which can move the list's storage. The entry's z stays as it is.
        IdeaNode::Xyz &stored = idea.m_positions[layer];
        stored.x = x;
        stored.y = y;
    }
};

// The shared body of the idea's property operations: applying exchanges the held value
// with the idea's, so undo and redo are one step. Each class keeps its own type id,
// class name and action text. On a node that is no longer an idea nothing happens and
// the held value stays.
template <typename Property>
class IdeaNodeSwapOp : public NodeOp
{
public:
    using Value = typename Property::Value;

    // For values held once for the idea; m_layer stays -1. A value kept by layer needs the other
    // constructor.
    IdeaNodeSwapOp(IdeaNode *idea, const Value &value)
        : NodeOp(idea, NodeOp::translate(Property::ActionText))
        , m_value(value)
    {
    }
    IdeaNodeSwapOp(IdeaNode *idea, int layer, const Value &value)
        : NodeOp(idea, NodeOp::translate(Property::ActionText))
        , m_layer(layer)
        , m_value(value)
    {
    }

    void redo_p(Node *node) override { undo_p(node); }
    void undo_p(Node *node) override
    {
        IdeaNode *idea = Property::cast(node);
        if (!idea)
            return;
        // The order matters: the write replaces the idea's value, so that is read first, and
        // m_value is passed by reference, so it changes last. With 5 held and 2 in the idea,
        // applying leaves 5 in the idea and 2 held; applying again turns that round.
        const Value current = Property::read(*idea, m_layer);
        Property::write(*idea, m_layer, m_value);
        m_value = current;
    }

    bool mergeWith(const QUndoCommand *other) override
    {
        // In a drag from A over B to C the first operation holds A after its redo. Returning true
        // lets the second, which holds B, be dropped; an undo then writes A and takes C for the
        // redo.
        if constexpr (Property::Merges) {
            // Nothing to copy: this older step already holds the value from before.
            const auto *same = dynamic_cast<const IdeaNodeSwapOp<Property> *>(other);
            // Both operations must concern the same idea of the same document. The layer is not
            // compared, as the one merging property, WMatrix, is held once for the idea.
            if (same && same->nodeId() == nodeId() && same->documentId() == documentId())
                return true;
        }
        return NodeOp::mergeWith(other);
    }
    int opType() const override { return Property::TypeId; }
    QString className() const override { return QString::fromLatin1(Property::ClassName); }
    QString actionText() const override { return NodeOp::translate(Property::ActionText); }

    int layer() const { return m_layer; }
    // What is held now: the new value before the first redo, the replaced one after it.
    Value value() const { return m_value; }

private:
    // -1 marks a value that belongs to no single layer.
    int m_layer = -1;
    Value m_value;
};

// Defines a named final class that inherits both constructors, with the second argument looked up
// inside IdeaNodeOpAccess. The class adds nothing else, so a new property takes a struct above and
// one line below.
#define TW_IDEA_SWAP_OP(ClassName, Property)                                                     \
    class ClassName final : public IdeaNodeSwapOp<IdeaNodeOpAccess::Property>                     \
    {                                                                                             \
    public:                                                                                       \
        using IdeaNodeSwapOp<IdeaNodeOpAccess::Property>::IdeaNodeSwapOp;                         \
    };

// The first name repeats the struct's ClassName string, which className() returns; keep the two
// the same.
TW_IDEA_SWAP_OP(IdeaNodeConvertOp, Convert)
TW_IDEA_SWAP_OP(IdeaNodeShapeNodeIdOp, ShapeNodeId)
TW_IDEA_SWAP_OP(IdeaNodeShapeNameOp, ShapeName)
TW_IDEA_SWAP_OP(IdeaNodeCentralIdeaOp, CentralIdea)
TW_IDEA_SWAP_OP(IdeaNodeSubtreeLayoutOp, SubtreeLayout)
TW_IDEA_SWAP_OP(IdeaNodePriorityOp, Priority)
TW_IDEA_SWAP_OP(IdeaNodeExamPointsOp, ExamPoints)
TW_IDEA_SWAP_OP(IdeaNodeRequiredWordCountOp, RequiredWordCount)
TW_IDEA_SWAP_OP(IdeaNodeOrientationOp, Orientation)
TW_IDEA_SWAP_OP(IdeaNodeLevelOp, Level)
TW_IDEA_SWAP_OP(IdeaNodeTitleLocationOp, TitleLocation)
TW_IDEA_SWAP_OP(IdeaNodeShowInTOCOp, ShowInTOC)
TW_IDEA_SWAP_OP(IdeaNodeShowTitleInTextViewOp, ShowTitleInTextView)
TW_IDEA_SWAP_OP(IdeaNodeHasSeparateTitleOp, HasSeparateTitle)
TW_IDEA_SWAP_OP(IdeaNodeTaskDoneOp, TaskDone)
TW_IDEA_SWAP_OP(IdeaNodeStatusOp, Status)
TW_IDEA_SWAP_OP(IdeaNodeZOp, Z)
TW_IDEA_SWAP_OP(IdeaNodeWMatrixOp, WMatrix)
TW_IDEA_SWAP_OP(IdeaNodeVxyOp, Vxy)

#undef TW_IDEA_SWAP_OP

// A move on one layer. Applying exchanges the held position with the idea's, moving the
// subtree along when the flag says so.
class IdeaNodeXYOp final : public NodeOp
{
public:
    IdeaNodeXYOp(IdeaNode *idea, int layer, const UIUtil::Vec2D &position, bool moveSubtree,
                 bool quiet);

    void redo_p(Node *node) override;
    // The exchange is its own reverse, so undo needs no code of its own.
    void undo_p(Node *node) override { redo_p(node); }
    TW_NODE_OP_IDENTITY

    int layer() const { return m_layer; }
    // Like value() above, the target before a redo and the former place after it.
    UIUtil::Vec2D position() const { return m_position; }
    bool moveSubtree() const { return m_moveSubtree; }
    bool quiet() const { return m_quiet; }

private:
    int m_layer;
    UIUtil::Vec2D m_position;
    // Both flags stay as given through redo and undo; only m_position changes.
    bool m_moveSubtree;
    bool m_quiet;
};

} // namespace Document
} // namespace Orvan
