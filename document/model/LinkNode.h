#pragma once

#include "core/Vec2D.h"
#include "core/Vec2DList.h"
#include "document/model/DrawableNode.h"
#include "document/model/IdeaNodeVectorIterator.h"

#include <QSizeF>

namespace Orvan {
namespace Document {

class IdeaNode;
class LayeredNode;

// Joins two ideas on the one layer it is visible on. Neighbour 0 is the from-idea (the
// parent side of a tree link), neighbour 1 the to-idea. A reference link is drawn but is
// no edge of the idea tree. Control points live in the link frame, where (0, 0) is the
// from-idea and (0, 1) the to-idea, so the line keeps its shape when either idea moves.
class LinkNode : public DrawableNode
{
    Q_OBJECT
public:
    // Change masks reported through nodeChanged.
    enum { PointsMask = 0x5080, FlagsMask = 0x5200, ValuesMask = 0x5100 };

    explicit LinkNode(const QUuid &id = QUuid());
    ~LinkNode() override;

    static LinkNode *toLinkNode(Node *node);
    static const LinkNode *toLinkNode(const Node *node);

    // --- overrides ---
    int nodeType() const override;
    void readXML(const QDomNode &element, IdPairList &ids, bool option1, bool option2,
                 bool merging) override;
    Node *clone() override;
    void fetchSettings(Node *context) override;
    int emitChanges(int requestMask) override;
    void appendCreationOps(QVector<NodeOp *> &ops) override;
    void accept(NodeActor &actor) override;
    void accept(NodeActor &actor) const override;
    void setTitle_p(const QString &title) override;
    void setFont_p(const QFont &font) override;
    void linkToNode_p(int layer, DrawableNode *other) override;
    void unlinkFromNode_p(int layer, DrawableNode *other) override;
    void appendLinkToNode_p(int layer, DrawableNode *other) override;
    // Joins a new link to a new idea hung below an idea of a tree: the pair is known apart
    // and the link no reference, so nothing is searched (see addNewTreeLink).
    void joinNewTreeEnds_p(IdeaNode *from, IdeaNode *to);
    void swapNeighbours(int layer, const QUuid &a, const QUuid &b) override;
    // Whether turning the link round mirrors its points, so that the line stays where it is.
    bool turnMirrorsPoints() const;
    // The points as they read with the ends the other way round.
    static UIUtil::Vec2DList mirroredPoints(const UIUtil::Vec2DList &points);
    void insertLayerCopy(int at, int from) override;
    bool isLinkNode() const override { return true; }

    // The layer the link belongs to: the one it is visible on, or, while it is hidden there,
    // the one holding its ends; -1 for a link with neither.
    int linkLayer() const;

    // --- ends ---
    IdeaNode *fromIdea() const;
    IdeaNode *toIdea() const;
    // The idea at the far end from the given one; null when the link does not touch it.
    IdeaNode *otherIdea(const IdeaNode *idea) const;
    // The from-idea's subtree layout on the link's layer; -1 without one.
    int subtreeLayout() const;
    IdeaNode *lastChildOfFromIdea() const;
    bool isNotHorizontalLayout() const;
    // The position of the link's other end; zero unless the link has both ends.
    UIUtil::Vec2D otherEndPosition(const IdeaNode *idea) const;

    // --- values ---
    bool isReference() const { return m_isReference; }
    int titleFillColorAlgorithm() const { return m_titleFillColorAlgorithm; }
    int titleLocation() const { return m_titleLocation; }
    int direction() const { return m_direction; }
    int arrowStyle() const { return m_arrowStyle; }
    int lineStyle() const { return m_lineStyle; }
    int linkLineColorAlgorithm() const { return m_linkLineColorAlgorithm; }
    bool useGraduatedLineWidth() const { return m_useGraduatedLineWidth; }
    bool isLastDownLink() const { return m_isLastDownLink; }
    bool useDefaultShape() const { return m_useDefaultShape; }
    int subtreeLayoutCache() const { return m_subtreeLayoutCache; }
    // The angle by which a tree-family subtree below the from-idea is turned.
    double layoutAngle() const;
    QSizeF titleSize() const { return m_titleSize; }
    double alongTitleLength() const { return m_alongTitleLength; }
    void setAlongTitleLength(double length) { m_alongTitleLength = length; }
    UIUtil::Vec2DList storedPoints() const { return m_points; }
    UIUtil::Vec2DList layoutPoints() const { return m_layoutPoints; }
    // The effective polyline in link coordinates: the list-layout path under a
    // simple-list layout, else the stored points.
    UIUtil::Vec2DList points() const;

    // --- undoable setters ---
    void setArrowStyle(int style);
    void setDirection(int direction);
    void setTitleLocation(int location);
    void setLineStyle(int style);
    void setLinkLineColorAlgorithm(int algorithm);
    void setTitleFillColorAlgorithm(int algorithm);
    void setUseGraduatedLineWidth(bool on);
    // Clearing the flag is refused while the two ideas are connected otherwise.
    void setReference(bool on);
    void setPoints(const UIUtil::Vec2DList &points);
    void setLastDownLink(bool on);
    void setDefaultShape(bool on);

    // --- private setters: no undo; signal while live ---
    void setArrowStyle_p(int style);
    void setDirection_p(int direction);
    void setTitleLocation_p(int location);
    void setLineStyle_p(int style);
    void setLinkLineColorAlgorithm_p(int algorithm);
    void setTitleFillColorAlgorithm_p(int algorithm);
    void setUseGraduatedLineWidth_p(bool on);
    void setReference_p(bool on);
    void setPoints_p(const UIUtil::Vec2DList &points);
    // Points drawn for the link running from the given idea: mirrored when it runs the
    // other way now, kept for that idea until the link has its ends again.
    void setPointsInFrame_p(const UIUtil::Vec2DList &points, const QUuid &from);
    // The idea the stored points are drawn running from: the from-idea, or while the link
    // has no ends the one it last had (null before it ever had one).
    QUuid pointsFrame() const;
    void setLastDownLink_p(bool on);
    void setDefaultShape_p(bool on);

    // The live ideas at the link's ends on the layer, less the excluded node.
    IdeaNodeVectorIterator neighbourIdeas(int layer, const Node *excluded) const;

    // --- behaviour ---
    void toggleDirection();
    void stepLineWidth(double factor);
    // Becomes a reference link when its ideas were already connected; says whether.
    bool checkReference();
    void updateSubtreeLayout();
    void updateTitleSize();
    void makeFromIdea(IdeaNode *idea);
    using DrawableNode::copyAttributesFrom;
    void copyAttributesFrom(LinkNode *other);

    // --- geometry in the link frame ---
    UIUtil::Vec2D toLinkLocal(const UIUtil::Vec2D &mapPoint) const;
    UIUtil::Vec2DList scenePoints() const;
    void insertControlPoint(const UIUtil::Vec2D &mapPoint);
    void addMidpointControlPoint();
    void removeNearestControlPoint(const UIUtil::Vec2D &mapPoint);
    void removeShortestCornerPoint();
    static UIUtil::Vec2DList listLayoutPath(const UIUtil::Vec2D &from, const UIUtil::Vec2D &to,
                                           const UIUtil::Vec2D &lastChild);
    void updateListLayoutPoints();
    void clearLayoutPoints();
    void updateLayoutPoints();
    void setLayoutPoints(const UIUtil::Vec2DList &points);
    // What moving the to-end idea by delta means for the subtree below it.
    void moveGeometry(const IdeaNode *idea, const UIUtil::Vec2D &delta, double &angle,
                      UIUtil::Vec2D &pivot, UIUtil::Vec2D &offset) const;

    // What an end idea tells the links it is linked with on the layer, right where it
    // announces the change: links follow their ideas by these calls, not by connections,
    // which would cost each link end a connection table and an undo record.
    enum class EndChange { Collapsed, SubtreeLayout, Moved, LastDownLinkMoved };
    static void followEndIdea(IdeaNode *idea, int layer, EndChange change);
    // The reactions themselves.
    void handleCollapsedChanged(const QUuid &id, int layer, bool collapsed);
    void handleSubtreeLayoutChanged(const QUuid &id, int layer, int layout);
    void handleNeighbourMovedTo(const QUuid &id, int layer, const Orvan::UIUtil::Vec2D &position);
    void handleLastDownLinkNodeMoved(const QUuid &id, int layer);

public slots:
    void checkVisibility();
    void checkCollapsed();

signals:
    void titleFillColorAlgorithmChanged(const QUuid &id, int layer, int algorithm);
    void titleLocationChanged(const QUuid &id, int layer, int location);
    void directionChanged(const QUuid &id, int layer, int direction);
    void isReferenceChanged(const QUuid &id, int layer, bool on);
    void arrowStyleChanged(const QUuid &id, int layer, int style);
    void lineStyleChanged(const QUuid &id, int layer, int style);
    void linkLineColorAlgorithmChanged(const QUuid &id, int layer, int algorithm);
    void useGraduatedLineWidthChanged(const QUuid &id, int layer, bool on);
    void pointsChanged(const QUuid &id, int layer);
    void defaultShapeChanged(const QUuid &id, bool on);
    void subtreeLayoutChanged(const QUuid &id, int layer, int layout);
    void moved(const QUuid &id, int layer);
    void neighbourMoved(const QUuid &id, int layer);
    void isLastDownLinkChanged(const QUuid &id, int layer, bool on);
    void subtreeWordCountChangedBy(const QUuid &id, int delta);
    void resetSubtreeWordCount(const QUuid &id);
    void resendSubtreeWordCount(const QUuid &id);

protected:
    // The ends changing places turns the line: followers hear of it as of a change of points.
    void neighbourOrderChanging(int layer) override;

private:
    bool hasTwoIdeas() const;
    // Both ideas present and apart: the link frame exists.
    bool hasFrame() const;
    void afterBothEndsLinked();
    // The end ideas follow the reference flag by this call rather than by connections.
    void tellEndsReferenceChanged();
    void refreshLayoutPoints();
    // Inserts q into the stored points where it lengthens the polyline least, and records
    // the result.
    void insertLocalPoint(const UIUtil::Vec2D &q);
    void removeInteriorPoint(int index);

    int m_subtreeLayoutCache = 0;
    QSizeF m_titleSize{0, 0};
    bool m_isReference = false;
    int m_titleFillColorAlgorithm = 2;
    int m_titleLocation = 0;
    int m_direction = 0;
    int m_arrowStyle = 0;
    int m_lineStyle = 0;
    int m_linkLineColorAlgorithm = 0;
    bool m_useGraduatedLineWidth = false;
    UIUtil::Vec2DList m_points;
    // Kept for the points while the link stands without its ends (undo takes it apart).
    QUuid m_pointsFrom;
    bool m_pointsAwaitEnds = false;
    // The points turned to the ends the link has now, when it was drawn for the other way.
    void keepPointsWithTheirEnds();
    UIUtil::Vec2DList m_layoutPoints;
    bool m_isLastDownLink = false;
    double m_alongTitleLength = 0;
    bool m_useDefaultShape = true;
};

// --- document-level link functions ---
LinkNode *toLinkNode(Node *node);
LinkNode *toLinkNodeCast(Node *node);
// A new link child, created through the undoable child creation.
LinkNode *createLinkNode(Node *parent);
LinkNode *findLinkNode(Node *node, const QUuid &id);
// Null, recording nothing, for a self-link, a missing or non-idea end, or a second link
// between the same two ideas on the layer (either direction).
LinkNode *createLink(Node *parent, int layer, const QUuid &fromId, const QUuid &toId,
                     const UIUtil::Vec2DList &points, const QUuid &hintId);
// createLink inside one named step, with the style of the neighbouring links; the link is
// live afterwards.
LinkNode *addLink(LayeredNode *parent, int layer, const QUuid &fromId, const QUuid &toId,
                  const UIUtil::Vec2DList &points, const QUuid &hintId);
// A link from an idea to a new idea that has no link yet, for a tree built where nothing
// records (a file read into a new document): the checks a link between any two ideas needs
// (an existing link, a reference, joining two trees, the order of the parent's links) are
// left out, so a parent with a million children costs no more per link than one with ten.
// The structure repair that follows the build orders the trees. Null for a missing end or
// an end that already has links on the layer.
LinkNode *addNewTreeLink(LayeredNode *parent, int layer, IdeaNode *from, IdeaNode *to);
bool connectLink(LinkNode *link, int layer, IdeaNode *a, IdeaNode *b, IdeaNode *hint);
bool createLinkBetween(LinkNode *link, int layer, IdeaNode *a, IdeaNode *b, IdeaNode *hint);
void deleteLinkNode(LinkNode *link);
void removeLinkNode(LinkNode *link);
bool canInsertIdeaIntoLinks(int layer, const QList<LinkNode *> &links, IdeaNode *idea);
void insertExistingIdeaIntoLinks(int layer, const QList<LinkNode *> &links, IdeaNode *idea);
IdeaNode *insertIdeaIntoLinks(int layer, const QList<LinkNode *> &links);
void copyLinkStyle(LinkNode *link, LinkNode *source);
bool selectionHasOnlyLinks(Node *node);
IdeaNode *commonFromIdeaOfSelectedLinks(Node *node);

} // namespace Document
} // namespace Orvan
