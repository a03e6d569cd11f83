#pragma once

#include "core/HeadingId.h"
#include "core/HeadingIdStyle.h"
#include "core/Vec2D.h"
#include "document/ideas/CachedListRow.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/ideas/ProjectItemResource.h"
#include "document/model/DrawableNode.h"
#include "document/model/SharedLayerDefault.h"
#include "references/model/BibRefStruct.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QMap>
#include <QMatrix>
#include <QPair>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QSet>
#include <QSize>
#include <QSizeF>
#include <QUrl>
#include <QVariant>
#include <QVector>

class QDomElement;
class QTextCharFormat;
class QTextDocument;

namespace Orvan {
namespace ShapeLib {
class Shape;
class ShapeDrawData;
}
namespace TableLib {
class Table;
}
namespace UIUtil {
class TextDocumentRC;
}
namespace Util {
class ProgressHandler;
}

namespace Document {

class BibRefStructTemp;
class BibStyle;
class CaptionSet;
class CaptionStyle;
class IdeaMapStyle;
class LinkNode;
class ShapeNode;
struct IdeaNodeOpAccess;
struct LayoutKept;

// The one node class for every idea, whatever its kind. Each idea holds the fields of
// all nine kinds; a field of another kind keeps its initial value. Properties change
// through a public setter that records one undoable operation; the operation applies
// the value through the private setter (suffix _p), which signals while the idea is live.
// Per-layer values are lists with one entry per layer; reading a missing layer gives
// the property's default and never fails.
class IdeaNode : public DrawableNode
{
    Q_OBJECT
public:
    // Position and stacking order on one layer, kept in single precision.
    struct Xyz
    {
        float x = 0;
        float y = 0;
        float z = 0;

        bool operator==(const Xyz &other) const
        {
            return x == other.x && y == other.y && z == other.z;
        }
    };

    // Made by the node factory: the id is the node's identity.
    IdeaNode(int type, const QUuid &id);
    // An idea made outside any document (dragged data); its size starts at 0 x 0.
    explicit IdeaNode(int type);
    ~IdeaNode() override;

    // The node itself when its type code holds all bits of an idea; no RTTI involved.
    static IdeaNode *castFromNode(Node *node);
    static const IdeaNode *castFromNode(const Node *node);
    static IdeaNode *dynamicCastFromNode(Node *node);
    static QVector<IdeaNode *> toIdeaVector(const QVector<Node *> &nodes);

    // --- creation, lookup and deletion ---
    // An unknown type gives a text idea.
    static IdeaNode *createIdeaChild(Node *parent, int type);
    static IdeaNode *createIdeaChildOnLayer(Node *parent, int layer, int type);
    // A new live idea, central on every layer at the position, on top of its siblings.
    static IdeaNode *addIdea(int type, Node *parent, int layer, const UIUtil::Vec2D &position);
    static IdeaNode *findIdeaById(Node *node, const QUuid &id);
    static IdeaNode *findChildIdeaByTitle(Node *parent, const QString &title, int type);
    // Deletes the idea's links on every layer, then the idea, as one step.
    static void deleteIdea(IdeaNode *idea);

    // --- overrides of the bases ---
    int nodeType() const override;
    // Reads the idea's attributes and content elements; option2 says that the file holds
    // per-layer lists.
    void readXML(const QDomNode &element, IdPairList &ids, bool option1, bool option2,
                 bool merging) override;
    // Points the shape node, the idea links of the body and the URL at the identities the
    // read nodes were given.
    void postLoad(IdPairList &ids, const IdMap &idMap) override;
    QString title() const override;
    void setTitle_p(const QString &title) override;
    // The operations that rebuild the idea's properties when an undone deletion brings
    // it back.
    void appendCreationOps(QVector<NodeOp *> &ops) override;
    bool isLinkNode() const override { return false; }
    void accept(NodeActor &actor) override;
    void accept(NodeActor &actor) const override;
    void emitLayerSwitch(int from, int to) override;
    void ensureLayerCount(int count) override;
    void insertLayerCopy(int at, int from) override;
    void removeLayer(int layer) override;
    void appendLayerOps(int layer) override;
    // Ideas take no part in the animation scheduler: they are neither started nor ticked,
    // and pass neither on to what lies below them.
    void activate(QObject *) override {}
    void deactivate() override {}
    void tick(double) override {}

    // --- the idea's own virtual operations ---
    virtual int ideaType() const { return m_ideaType; }
    // An image or a table: an idea its tree numbers by its set.
    bool isFigure() const;
    virtual void setZ(int layer, double z);
    virtual void setPosition(int layer, const UIUtil::Vec2D &position, bool moveSubtree,
                             bool quiet);
    virtual QString typeLabel();
    virtual QPixmap typeIcon(const QSize &size);
    // The body as plain text: the attached text document's, else that of the stored HTML.
    virtual QString plainText() const;
    virtual QPixmap typeIconPixmap() const;
    virtual QString typeLabelText() const;

    // --- output of one idea ---
    // The body of the idea's kind; empty when the idea is not visible on the layer.
    virtual QString bodyHtml(int layer, bool withAnchor, const QString &citation) const;
    virtual bool isBodyEmpty(int layer) const;
    virtual bool hasContent() const;
    // The title as a heading (or a paragraph) with its number, colours and font as the
    // text view's style asks; every outside text escaped.
    virtual QString headingHtml(int layer, bool plain, bool anchor, bool withNumber,
                                bool asParagraph) const;
    // What a heading of the document's text holds: its tag level from 1 to 6, or 0 when the
    // style shows no title at the idea's depth; the line breaks before it; and its text with
    // the number, not escaped.
    struct PlainHeading
    {
        int level = 0;
        int lineBreaksBefore = 0;
        QString text;
    };
    // The idea as a page of its own, and as exporters take it.
    virtual QString standaloneHtml(int layer, bool titleOnly) const;
    virtual QString exportHtml(int layer, bool anchor, bool asParagraph, bool titleOnly,
                               bool forceTitle) const;

    // --- kinds ---
    bool isHyperlinkOrReference() const;
    QList<int> conversionTargets() const;
    void clearTypeIconCache();
    // The icon database's name of the idea's picture; a hyperlink's follows its URL scheme.
    QString typeIconName() const;

    // --- tree walks on one layer ---
    // Reference links belong to no tree and are passed over unless said otherwise. No walk
    // follows an idea twice, so a damaged structure cannot make one run for ever.
    bool isVisibleCentral(int layer) const;
    // The first non-reference link whose from-idea is another idea; null for a central idea.
    LinkNode *upLink(int layer) const;
    IdeaNode *upIdea(int layer) const;
    // Null when the chain of up links breaks or runs in a circle.
    IdeaNode *centralIdea(int layer) const;
    // The first neighbour that is a link, reference or not.
    LinkNode *firstLink(int layer) const;
    LinkNode *firstDownLink(int layer) const;
    LinkNode *lastDownLink(int layer) const;
    bool isLastChild(int layer) const;
    // The next (previous) live neighbour of 'link' that is a link visible on the layer;
    // null at a neighbour that is no link, at the end of the list, and (going back) at the
    // idea's own up link.
    LinkNode *nextLink(int layer, const LinkNode *link, bool skipReferences) const;
    LinkNode *previousLink(int layer, const LinkNode *link, bool skipReferences) const;
    // Depth-first outline order inside the boundary's subtree; null past either end.
    IdeaNode *stepInOutlineOrder(int layer, const IdeaNode *boundary, bool forward) const;
    // The idea first, then its subtree in outline order; with nextLevelOnly its children.
    QList<IdeaNode *> subtreeIdeas(int layer, bool nextLevelOnly) const;
    int subtreeIdeaCount(int layer) const;
    // A central idea's tree as a flat list of (up link, idea) entries, the central idea's
    // up link being null. This form, used to assemble the text, leaves out an idea that
    // is not visible on the layer together with its subtree; the const form does not.
    QList<DrawableNode *> treeNodes(int layer, bool onlySelected);
    QList<const DrawableNode *> treeNodes(int layer, bool onlySelected) const;
    bool isInSubtreeOf(int layer, const IdeaNode *root) const;
    // Whether the other idea can be reached over non-reference links.
    bool isConnectedTo(int layer, const IdeaNode *other) const;
    // These three follow reference links too.
    int connectedIdeaCount(int layer, const LinkNode *excluded) const;
    IdeaNode *findCentralIdeaOverLinks(int layer, const LinkNode *excluded) const;
    // Makes every idea reachable over links non-central, undoably.
    void clearCentralOverLinks(int layer, const LinkNode *excluded);
    // The first idea of the kind in the subtree walk, the idea itself first.
    IdeaNode *findIdeaOfKind(int layer, int kind) const;
    // Puts a tree link first among the neighbours (not undoable).
    void moveLinkToFront(int layer, LinkNode *link);
    // Emits lastDownLinkNodeMoved and tells the idea's links on the layer.
    void announceLastDownLinkMoved(int layer);

    // --- stepping and spreading the selection (the node holds the ideas) ---
    // Document order is the visible central ideas in child order, each followed by the rest
    // of its tree. A step that finds no target leaves the selection as it was.
    static bool selectAdjacentIdea(Node *node, int layer, bool forward);
    // Steps over ideas the filters reject, up to the end of document order.
    static bool selectNextIdea(Node *node, int layer, bool skipCollapsed,
                               bool onlyShownInTextView);
    static bool selectPreviousIdea(Node *node, int layer, bool skipCollapsed,
                                   bool onlyShownInTextView);
    // The same, staying in the selected idea's tree and on its level.
    static bool selectNextIdeaInTreeAtLevel(Node *node, int layer, bool skipCollapsed,
                                            bool onlyShownInTextView);
    static bool selectPreviousIdeaInTreeAtLevel(Node *node, int layer, bool skipCollapsed,
                                                bool onlyShownInTextView);
    // A level below 0 and a null tree id filter nothing.
    static bool stepFilterRejects(const IdeaNode *idea, int layer, bool skipCollapsed,
                                  bool onlyShownInTextView, const QUuid &treeId, int level);
    // The first central idea, and the last idea of the last tree; null when there is none.
    static QUuid firstTreeIdeaId(Node *node, int layer);
    static QUuid lastTreeIdeaId(Node *node, int layer);
    IdeaNode *previousInOutlineOrder(int layer, const IdeaNode *boundary) const;
    void selectSubtree(int layer, bool select);
    // The idea's links on the layer, reference links included, without its own up link.
    void selectDownLinks(int layer, bool select);
    // Every idea joined to this one by tree links; the idea itself only when it has one.
    void selectConnectedIdeas(int layer, bool select);

    // --- size, placement of new children and automatic layout ---
    // The size the idea's shape gives its label, (100, 100) without a shape; without
    // recompute a cached size is returned.
    QSizeF ideaSize(int layer, bool recompute) const;
    // Half the diagonal of the laid-out title; 0 without a shape.
    double outlineRadius(bool recompute) const;
    // Keeps what the shape measured for the placement and the layouts (no undo).
    void storeShapeGeometry(const QSizeF &size, double radius);
    UIUtil::Vec2D directionToParent(int layer, bool axisFromAngle) const;
    // A new idea makes room for itself among its siblings in its parent's arrangement.
    void placeAmongSiblings(int layer);
    void placeNewChild(IdeaNode *child, int layer);
    void placeNewChildAfter(IdeaNode *child, IdeaNode *lastSibling, int layer);
    void arrangeListChildren(IdeaNode *child, IdeaNode *lastSibling, int layer, bool alternating,
                             bool right);
    void arrangeTwoSidedChildren(IdeaNode *child, IdeaNode *lastSibling, int layer,
                                 bool sideways);
    void arrangeChildrenOnArc(IdeaNode *child, IdeaNode *lastSibling, int layer);
    void arrangeChildrenInRow(IdeaNode *child, IdeaNode *lastSibling, int layer, bool horizontal,
                              bool reversed);
    // Moves (with the subtree) to a free spot of the canvas: beside another idea, near a
    // point, or beside a node away from its parent.
    void placeNextTo(const IdeaNode *other, int layer);
    void placeNextToSibling(const QUuid &id, int layer);
    virtual void moveToFreeSpot(int layer, double x, double y);
    virtual void moveToFreeSpotNear(int layer, IdeaNode *node);
    // Arranges the subtree on the layer as one undo step; layout -1 is the idea's own.
    void autoArrange(int layer, int subtreeLayout, bool skipCollapsed, double angle);
    void autoArrangeSubtree(int layer, bool skipCollapsed, double angle);
    // The same, telling the handler (when not null) which tree it arranges and what moved.
    void autoArrangeSubtree(int layer, Util::ProgressHandler *progress, bool skipCollapsed, double angle);
    void changeSubtreeLayout(int layer, int layout, bool skipCollapsed);
    // The idea whose arrangement the layout given to this idea is part of: itself for a list,
    // else the highest of the unbroken run of ancestors with that layout.
    IdeaNode *branchTop(int layer, int layout);
    // Arranges the branch from this idea by its layout, facing away from its parent, as a
    // change of layout arranges it.
    void arrangeBranch(int layer, bool skipCollapsed);
    // The working position of a running arrangement; (0, 0) outside one.
    UIUtil::Vec2D layoutPosition() const;
    void moveLayoutPosition(int layer, const UIUtil::Vec2D &target, bool withSubtree);
    void moveSubtreeLayoutPositions(int layer, const UIUtil::Vec2D &centre, double angle,
                                    const UIUtil::Vec2D &offset);
    QRectF layoutRect(int layer, bool recompute) const;
    // The idea's children and up link as a running arrangement found them on its layer, so
    // that the many walks of one arrangement do not look them up again; null outside one.
    const LayoutKept *layoutKept() const { return m_layoutKept; }
    void arrangeStar(int layer, int layout, bool skipCollapsed, double angle);
    void arrangeTree(int layer, int layout, bool skipCollapsed, double angle);
    void arrangeList(int layer, int layout, bool skipCollapsed);
    void arrangeSideways(int layer, int layout, bool skipCollapsed, double angle);

    // --- the idea's part of the assembled document text ---
    // What the document's last text assembly made of the idea; not saved.
    QString assembledHeadingHtml() const { return m_textHeadingHtml; }
    QString assembledBodyHtml() const { return m_textBodyHtml; }
    QString textTitle() const { return m_textTitle; }
    // Made from the body on first request: writing the page needs only the HTML.
    QString textBodyPlain() const;
    // When false the text shows a line break in place of the heading.
    bool showsAssembledHeading() const { return m_textShowHeading; }
    void setAssembledHeading(const QString &headingHtml, const QString &title, bool show);
    // Stores the heading as headingHtml (layer, plain, anchor, with number, asParagraph) writes
    // it, and its parts for writers that take no HTML, made in the same pass.
    void assembleHeading(int layer, bool anchor, bool asParagraph, bool show);
    PlainHeading assembledPlainHeading() const { return m_textPlainHeading; }
    // Stores the body and its plain text.
    void setAssembledBody(const QString &bodyHtml);
    void clearAssembledText();

    // --- reference list idea ---
    // Each opens one undo macro; the reference list takes the bibliography style's title.
    static IdeaNode *addBibIdea(Node *parent, int layer, const UIUtil::Vec2D &position);
    static IdeaNode *addBibRefIdea(Node *parent, int layer, const UIUtil::Vec2D &position);
    // The first reference list of the idea's tree; with create, a new one placed beside
    // and linked to the central idea when there is none.
    IdeaNode *bibIdea(int layer, bool create);
    // The reference ideas linked to the list, in neighbour order; not saved.
    QList<QUuid> connectedBibRefIds(int layer) const;
    // One row per linked reference idea with the ideas citing it: cited ones first, in the
    // order the tree walk meets their first citation, then the uncited ones.
    QList<CachedListRow> cachedBibTable(int layer) const;
    // A numbered list of every citation below the list's parent, read afresh.
    QString bibBodyHtml(int layer, bool hyperlinks) const;
    bool isBibBodyEmpty(int layer) const;
    // The styled bibliography of the idea's tree for the assembled text: one row per
    // record, in the given order; empty for another kind or without a style.
    QString bibliographyHtml(int layer, BibStyle *style,
                             const QVector<BibRefStructTemp> &records) const;

    // --- lists of images and of tables ---
    // The listed ideas of the list's own set with the ideas referring to them, in
    // ascending id order; not saved.
    QList<CachedListRow> cachedListOfImagesTable(int layer) const;
    QList<CachedListRow> cachedListOfTablesTable(int layer) const;
    static IdeaNode *addLOIIdea(Node *parent, int layer, const UIUtil::Vec2D &position);
    static IdeaNode *addLOTIdea(Node *parent, int layer, const UIUtil::Vec2D &position);
    // One paragraph per listed idea in tree order, from the caption style's list macro.
    QString loiBodyHtml(int layer, bool hyperlinks) const;
    QString lotBodyHtml(int layer, bool hyperlinks) const;
    bool isLoiBodyEmpty(int layer) const;
    bool isLotBodyEmpty(int layer) const;

    // --- table of contents idea ---
    static IdeaNode *addTOCIdea(Node *parent, int layer, const UIUtil::Vec2D &position);
    // The ideas the contents list: of the parent's outline, the parent first, those with a
    // separate title shown in the contents whose kind the contents style includes.
    QVector<QUuid> tocIdeaIds(int layer) const;
    // Computed afresh from the parent's outline and the contents and text view styles.
    QString tocBodyHtml(int layer, bool hyperlinks) const;
    bool isTocBodyEmpty(int layer) const;

    // --- folding subtrees and the last item of a list ---
    // Folding sets the collapsed flag on every idea below this one, which stays shown;
    // these open no undo macro of their own.
    void collapseSubtree(int layer, bool collapse);
    // A plain expand shows the next level only; entire shows the whole subtree.
    void setSubtreeExpanded(int layer, bool expand, bool entire);
    void subtreeCollapseState(int layer, bool &anyCollapsed, bool &anyExpanded) const;
    bool hasCollapsedNeighbour(int layer) const;
    // True also for an idea without children.
    bool allDownNeighboursCollapsed(int layer) const;
    // Marks the link as the last item of the idea's list and moves it last among the
    // idea's tree links; the idea's own up link is left alone.
    void setLastItemLink(int layer, LinkNode *link);
    // Only when the parent lays its children out as a simple list.
    void makeLastItemInList(int layer);

    // --- word counts ---
    // An idea counts the words of its title, its body (text and table ideas) and its
    // caption (table and image ideas). Per layer it keeps the count of its subtree, in
    // which each idea contributes what it shows in that layer's text view.
    int titleWordCount() const { return m_titleWordCount; }
    int bodyWordCount() const { return m_bodyWordCount; }
    int captionWordCount() const { return m_captionWordCount; }
    // The part of the idea's own count that the layer's text view shows.
    int shownWordCount(int layer) const;
    // Refreshes the three counts; with propagate also the subtree counts up the tree.
    void updateWordCount(bool propagate);
    bool updateTitleWordCount();
    bool updateBodyWordCount();
    bool updateCaptionWordCount();
    // Stores the layer's subtree count and passes the change up to the central idea; a
    // layer beyond the idea's list is dropped.
    void setSubtreeWordCount(int layer, int value);
    // Counts the subtree afresh. Throws Util::Exception ("Document structure corrupt,
    // cannot continue.") when the walk meets an idea twice.
    int computeSubtreeWordCount(int layer, QSet<QUuid> &visited) const;

    // --- single values ---
    QString shapeName() const { return m_shapeName; }
    QUuid shapeNodeId() const { return m_shapeNodeId; }
    int titleLocation() const { return m_titleLocation; }
    // Listed in tables of contents: needs both the flag and a separate title.
    bool showInTOC() const { return m_showInTOC && m_hasSeparateTitle; }
    bool storedShowInTOC() const { return m_showInTOC; }
    bool hasSeparateTitle() const { return m_hasSeparateTitle; }
    bool taskDone() const { return m_taskDone; }
    int status() const { return m_status; }
    int examPoints() const { return m_examPoints; }
    int wordCount() const { return m_wordCount; }
    double vx() const { return m_vx; }
    double vy() const { return m_vy; }
    QMatrix wMatrix() const { return m_wMatrix; }
    QSizeF ideaSize() const { return m_ideaSize; }
    int pageNo() const { return m_pageNo; }
    int lineBreaksBefore() const { return m_lineBreaksBefore; }
    int remainingSeconds() const { return m_remainingSeconds; }
    // The body's HTML: the text document's once it exists, else the stored text.
    QString text() const;
    // False also while an editor shares an empty document with the idea.
    bool hasText() const;
    QString phrasePath() const { return m_phrasePath; }
    QByteArray movie() const { return m_movie; }

    // --- content of the kinds ---
    QUrl url() const { return m_url; }
    bool fileContained() const { return m_fileContained; }
    const QByteArray &fileBlob() const { return m_fileBlob; }
    QImage preview() const { return m_preview; }
    BibRefLib::BibRefStruct bibRef() const { return m_bibRef; }
    BibRefLib::BibUtils::RefType refType() const { return m_bibRef.refType(); }
    // A null QVariant for a field the record does not hold.
    QVariant refFieldValue(BibRefLib::BibUtils::FieldType field) const;
    QList<BibRefLib::BibUtils::FieldType> refFieldIds() const { return m_bibRef.fieldIds(); }
    QString caption() const { return m_caption; }
    QSize printSize() const { return m_printSize; }
    int imageSet() const { return m_imageSet; }
    int frameWidth() const { return m_frameWidth; }
    int tableSet() const { return m_tableSet; }
    // The table's XML: the table object's once it exists, else the stored text.
    QString tableXML() const;
    // The first frame of the movie when the idea has one, else the stored picture.
    QImage image() const;
    // The name under which the picture is a resource of the document: "img{uuid}.png".
    QString exportImageFileName() const;
    // The picture scaled by the scale factor and framed by the frame width.
    QImage framedImage() const;
    void registerImageResource();
    void registerMovieResource();
    int imageNo(int layer) const;
    double imageScaleFactor() const { return m_imageScaleFactor; }
    // Set by the document as it numbers its ideas; not undoable, signals in any state.
    void setImageNo(int layer, int number);
    // A new image idea titled uniquely among the parent's image ideas ("image (1)", ...).
    static IdeaNode *createImageIdea(Node *parent, int layer, const UIUtil::Vec2D &position,
                                     const QString &title);
    static IdeaNode *addImageIdea(Node *parent, int layer, const UIUtil::Vec2D &position,
                                  const QImage &picture, const QString &title);
    static IdeaNode *addMovieIdea(Node *parent, int layer, const UIUtil::Vec2D &position,
                                  const QByteArray &movie, const QString &title);
    bool isImageBodyEmpty(int layer) const;
    // The picture with its caption line for the document text; empty without an image
    // style and a bibliography style, or for another kind.
    QString imageBodyHtml(int layer, bool withAnchor, const QString &citation) const;
    void appendImageCreationOps(QVector<NodeOp *> &ops);
    int emitCaptionChanged();
    int emitFrameWidthChanged();
    int emitImageChanged();
    int emitImageNoChanged(int layer);
    int emitImageSetChanged();
    int emitMovieChanged();
    int emitPrintSizeChanged();

    // --- table idea ---
    // The table object, made from the stored XML on first use (20 rows by 8 columns).
    TableLib::Table *table();
    TableLib::Table *tableIfCreated() const;
    int tableNo(int layer) const;
    // Set by the document as it numbers its ideas; not undoable.
    void setTableNo(int layer, int number);
    static IdeaNode *addTableIdea(Node *parent, int layer, const UIUtil::Vec2D &position);
    bool isTableBodyEmpty(int layer) const;
    // The table with its caption line; empty until the table exists, or without a table
    // style and a bibliography style.
    QString tableBodyHtml(int layer, bool withAnchor, const QString &citation) const;
    void appendTableCreationOps(QVector<NodeOp *> &ops);
    int emitTableChanged();
    int emitTableNoChanged(int layer);
    int emitTableSetChanged();

    // --- project item ---
    int projectItemType() const { return m_projectItemType; }
    bool projectItemAutoStart() const { return m_projectItemAutoStart; }
    QDateTime projectItemStart() const { return m_projectItemStart; }
    int projectItemDuration() const { return m_projectItemDuration; }
    double projectItemCompletion() const { return m_projectItemCompletion; }
    // The start plus the duration; null for a null start.
    QDateTime projectItemEnd() const;
    // In ascending order of the resources' ids.
    QVector<ProjectItemResource> projectItemResources() const;
    bool hasProjectItemResource(const QUuid &resourceId) const;
    // The project data as attributes of the idea's element, each only when it differs
    // from a new idea's, so files without project data stay as they were.
    QVector<QPair<QString, QString>> projectItemAttributes() const;
    int emitProjectItemTypeChanged();
    int emitProjectItemAutoStartChanged();
    int emitProjectItemStartChanged();
    int emitProjectItemDurationChanged();
    int emitProjectItemCompletionChanged();
    int emitProjectItemResourcesChanged();

    // --- whole-idea operations ---
    // Changes the kind, keeping identity, links and place. The old kind's content is
    // emptied first as steps of the same operation, so undo brings it back.
    void convertTo(int type);
    // Takes over every property of the other idea through the undoable setters.
    void copyFrom(IdeaNode *other);
    int emitChanges(int requestMask) override;
    void onStateChanged(int oldState, int newState) override;

    // --- geometry ---
    void rotateWMatrix(double degrees);
    // Scaling and mirroring leave a locked idea alone.
    void scaleWMatrix(double factor);
    void flipHorizontally();
    void flipVertically();
    // Moves the idea and its subtree without undo: turned about the centre by the angle
    // (radians), then shifted.
    void moveSubtree(int layer, const UIUtil::Vec2D &centre, double angle,
                     const UIUtil::Vec2D &shift, bool quiet);
    static UIUtil::Vec2D averagePosition(const QVector<IdeaNode *> &ideas, int layer);
    static QVector<IdeaNode *> centralIdeas(int layer, Node *node);
    static int centralIdeaCount(int layer, Node *node);
    // The first sentence of the plain text: the title of a text idea without its own.
    QString firstSentence() const;

    // --- heading numbers and outline order ---
    // Whether the idea carries a heading number in the layer's text.
    virtual bool isNumbered(int layer) const;
    // The number on the layer: the stored one unless it must be computed again.
    Util::HeadingId headingId(int layer) const;
    // While one lives on a thread, the numbers computed there are kept, so a text numbering
    // every heading walks each idea's siblings once rather than once per idea below it. Only
    // for a stretch in which no idea, link or text setting changes.
    class HeadingIdBatch
    {
    public:
        HeadingIdBatch();
        ~HeadingIdBatch();
        HeadingIdBatch(const HeadingIdBatch &) = delete;
        HeadingIdBatch &operator=(const HeadingIdBatch &) = delete;
    };
    Util::HeadingId storedHeadingId(int layer) const;
    // Stores the computed number and signals when it changed.
    void updateHeadingId(int layer);
    // Marks the numbers of the ideas after this one inside its subtree for recomputation.
    void invalidateFollowingHeadingIds(int layer, bool flag);
    Util::HeadingIdStyle headingIdStyle() const;
    QString headingText(int layer) const;
    QString headingTextLastLevel(int layer) const;
    QColor textViewHeadingColor(int layer) const;
    QFont textViewHeadingFont(int layer) const;
    // Appends the part of the tree the layer's text view shows, in outline order, with
    // each idea's up link and heading number (empty for an unnumbered idea). The counter
    // is the running number; a caller starts with an empty one at a central idea.
    void collectOutline(Util::HeadingId &counter, int layer, QVector<IdeaNode *> &ideas,
                        QVector<LinkNode *> &upLinks, QVector<Util::HeadingId> &ids);
    // A stable sort by heading number; null entries keep their place between neighbours.
    static QVector<IdeaNode *> sortedByHeadingId(const QVector<IdeaNode *> &ideas, int layer);

    // --- automatic colours ---
    // The colours drawn on a layer: from the automatic palette by level or by branch, or
    // the idea's own.
    QColor effectiveFillColor(int layer) const;
    QColor effectiveTextColor(int layer) const;
    int autoColorAlgorithm() const { return m_autoColorAlgorithm; }
    QVector<QPair<QColor, QColor>> autoColorPalette() const { return m_autoColorPalette; }

    // --- text idea ---
    // The idea's own shared document, made on first use; editors link theirs to it.
    UIUtil::TextDocumentRC *textDocument();
    // A document for an editor, kept in step with the idea's.
    QTextDocument *newTextDocument(QObject *parent);
    void replaceInTitle(const QString &before, const QString &after) override;
    QString textBodyHtml(int layer, bool withAnchor) const;
    // What stands for a reference to this idea in another idea's text; empty without a
    // text view style, and for hyperlinks and references.
    QString inTextReference(int layer, bool indirect) const;
    bool isTextBodyEmpty(int layer) const;
    // The ideas the body links to, in text order.
    QList<QUuid> textLinkedIdeaIds(int layer) const;
    void setTextFont(const QFont &font);
    void setTextFontFamily(const QString &family);
    void setTextFontPointSize(int size);
    void clearTextColor();
    void clearTextBackground();
    static IdeaNode *addTextIdea(Node *parent, int layer, const UIUtil::Vec2D &position);
    void appendTextCreationOps(QVector<NodeOp *> &ops);
    int emitTextChanged();
    int emitPhrasePathChanged();

    // --- hyperlink idea ---
    // The local file the URL names; relative paths resolve against the document's folder
    // when asked.
    QString hyperlinkLocalFile(bool resolveRelative) const;
    bool loadContainedFile();
    bool saveContainedFile(const QString &path) const;
    // Opens the link; a contained file is written to a private temporary folder first.
    // Anything other than a web page or a mail address is shown to the user before it
    // opens.
    void followHyperlink(int layer, const QUuid &containerId);
    QString hyperlinkBodyHtml(int layer, bool withAnchor) const;
    bool isHyperlinkBodyEmpty(int layer) const;
    static IdeaNode *addHyperlinkIdea(Node *parent, int layer, const UIUtil::Vec2D &position);
    void appendHyperlinkCreationOps(QVector<NodeOp *> &ops);
    int emitUrlChanged();
    int emitFileContainedChanged();
    int emitFileBlobChanged();
    int emitPreviewChanged();
    void makeRelativeTo(const QString &folder) override;

    // --- reactions to links and other ideas, and the idea's actions ---
    // Recomputes, per layer, the nodes the content refers to; signals a changed list.
    void updateReferencedNodeIds();
    QList<QUuid> referencedNodeIds(int layer) const;
    // Those of the referred nodes, among the parent's children, whose code holds the mask.
    QVector<Node *> referencedNodes(int layer, int mask) const;
    // Gives the links to this idea in the siblings' bodies this idea's new title.
    void renameLinksInSiblings();
    // Tells the parent whether this idea's body links to other ideas.
    void noteReferencesWithParent();
    void renameLinksInText(const IdeaNode *other);
    // Passes the canvas's rotation centre on to the central idea when its idea is no
    // longer central.
    void checkRotationCenter(int layer);
    void emitSetAsRotationCenter(int layer);
    void setSelected(bool selected) override;
    void setParent(Node *parent) override;
    void registerWithSiblings() override;
    // Takes the defaults of the document's styles; without them plain black on white.
    void fetchSettings(Node *context) override;
    void unlinkFromNode_p(int layer, DrawableNode *other) override;
    void emitLinkedToNode(const QUuid &other, int layer) override;
    void emitUnlinkedFromNode(const QUuid &other, int layer) override;
    // The default action of the kind: a hyperlink is followed, the others are announced.
    virtual void doAction(int layer, const QUuid &containerId);
    virtual QString doActionText() const;
    virtual void editAction(int layer, const QUuid &containerId);
    virtual QString editActionText() const;
    virtual void closeAction(int layer, const QUuid &containerId);
    void editBodyTextAction(int layer);

    // --- reference idea ---
    void setRefType(BibRefLib::BibUtils::RefType type);
    void setRefFieldValue(BibRefLib::BibUtils::FieldType field, const QVariant &value);
    // The type and every field of the record, each changed value its own step; fields
    // the record lacks keep their values.
    void setBibRef(const BibRefLib::BibRefStruct &reference);
    QString bibRefBodyHtml(int layer, bool withAnchor) const;
    bool isBibRefBodyEmpty(int layer) const;
    int emitRefTypeChanged();
    int emitRefFieldValuesChanged();

    // --- per-layer values ---
    bool isCentral(int layer) const;
    int priority(int layer) const;
    int level(int layer) const;
    int orientation(int layer) const;
    int subtreeLayout(int layer) const;
    bool showTitleInTextView(int layer) const;
    int subtreeWordCount(int layer) const;
    int requiredWordCount(int layer) const;
    Xyz xyz(int layer) const;
    UIUtil::Vec2D position(int layer) const;
    double z(int layer) const;
    // The idea's size centred on its position on the layer.
    QRectF rect(int layer, bool recompute = false) const;
    bool isHeadingIdDirty(int layer) const;
    void setHeadingIdDirty(int layer, bool dirty);

    QVector<bool> isCentralList() const { return m_isCentral; }
    QVector<int> priorityList() const { return m_priority; }
    QVector<int> levelList() const { return m_level; }
    QVector<int> orientationList() const { return m_orientation; }
    QVector<int> subtreeLayoutList() const { return m_subtreeLayout; }
    QVector<bool> showTitleInTextViewList() const { return m_showTitleInTextView; }
    QVector<Xyz> xyzList() const { return m_positions; }
    QVector<int> requiredWordCountList() const { return m_requiredWordCount; }

    // Whole lists as read from a file; padded to the document's layer count, never cut.
    void setIsCentralList(const QVector<bool> &list);
    void setPriorityList(const QVector<int> &list);
    void setLevelList(const QVector<int> &list);
    void setOrientationList(const QVector<int> &list);
    void setSubtreeLayoutList(const QVector<int> &list);
    void setShowTitleInTextViewList(const QVector<bool> &list);
    void setXyzList(const QVector<Xyz> &list);
    void setRequiredWordCountList(const QVector<int> &list);

    // --- undoable setters ---
    void setHasSeparateTitle(bool on);
    void setIsCentral(int layer, bool central);
    void setLevel(int layer, int level);
    void setOrientation(int layer, int orientation);
    void setPriority(int layer, int priority);
    void setRequiredWordCount(int layer, int count);
    void setShowInTOC(bool show);
    void setShowTitleInTextView(int layer, bool show);
    void setStatus(int status);
    void setTaskDone(bool done);
    void setShapeName(const QString &name);
    void setShapeNodeId(const QUuid &id);
    void setTitleLocation(int location);
    void setVxy(double vx, double vy);
    // Calls in a row merge into one undo step (a drag that turns or scales the idea).
    void setWMatrix(const QMatrix &matrix);
    void setSubtreeLayout(int layer, int layout, bool recursive);

    // --- the shape the idea wears (through a shape node of the document's resources) ---
    ShapeLib::Shape *shape() const;
    // Binds the idea to a copy of the shape in the resources, shared with ideas of an equal
    // shape, as one step "set shape"; without keepTitleLocation the idea takes the shape's
    // title location unless both are beside (above or underneath).
    void setShape(ShapeLib::Shape *shape, bool keepTitleLocation);
    // The shape of that identity from the shapes library, else from the document's resources.
    void setShapeFromLibrary(const QUuid &shapeId, bool keepTitleLocation);
    // Finds the shape again by the shape node's identity, making the node from the shape's
    // name (or the circle) when it is missing.
    void RestoreShapePtr();
    void restoreReferences() override;
    // Lets the shape fit the title: a changed matrix is set (undoable), and the cached size
    // and radius are measured again.
    void updateShapeGeometry();
    // The item size the shape lays out at scale 1 (100 x 100 without a shape); cached unless
    // recompute is set.
    QSizeF ideaSize(int layer, bool recompute);
    // Half the diagonal of that size (0 without a shape); cached unless recompute is set.
    double outlineRadius(bool recompute);
    // Scales the idea so that the shorter side of its size becomes the program's largest
    // idea icon size, when the program restricts icon sizes.
    void restrictIconSize();

    // --- plain setters without undo ---
    void setPageNo(int page) { m_pageNo = page; }
    void setLineBreaksBefore(int count) { m_lineBreaksBefore = count; }
    void setRemainingSeconds(int seconds);

    // --- emitting parts of the private setters; each returns its change mask ---
    int emitExamPointsChanged();
    int emitHasSeparateTitleChanged();
    int emitIsCentralChanged(int layer);
    int emitLevelChanged(int layer);
    int emitOrientationChanged(int layer);
    int emitPriorityChanged(int layer);
    int emitRectChanged(int layer);
    int emitRequiredWordCountChanged(int layer);
    int emitShapeIdChanged();
    int emitShapeNameChanged();
    int emitShowInTOCChanged();
    int emitShowTitleInTextViewChanged(int layer);
    int emitStatusChanged();
    int emitSubtreeLayoutChanged(int layer);
    int emitTaskDoneChanged();
    int emitTitleLocationChanged();
    int emitVxyChanged();
    int emitWMatrixChanged();
    int emitMovedTo(int layer);
    int emitZChanged(int layer);

public slots:
    void setTitle(const QString &title) override;
    void setExamPoints(int points);
    // Scales the required counts of a central idea's children to a total of 100, as one
    // step.
    void normalizeRequiredWordCounts(int layer);
    // Recounts the tree the idea belongs to; a damaged tree ends the recount with a warning.
    void recalculateTreeWordCount(int layer);
    // A link to or from the idea came or went: its subtree count is added up again from its
    // children's counts and the change passed up to the central idea.
    void subtreeStructureChanged(int layer);

    void setURL(const QUrl &url);
    void setFileContained(bool contained);
    void setFileBlob(const QByteArray &blob);
    void setPreview(const QImage &preview);
    void setText(const QString &text);
    void setPhrasePath(const QString &path);

    void setCaption(const QString &caption);
    // Compares with the stored picture, not with a movie's frame.
    void setImage(const QImage &picture);
    void setMovie(const QByteArray &movie);
    void setImageSet(int set);
    void setFrameWidth(int width);
    // Recorded without a macro and without touching the date modified.
    void setPrintSize(const QSize &size);
    // Set by the text view as it lays out pages; not undoable.
    void setImageScaleFactor(double factor);

    void setTableXML(const QString &xml);
    void setTableSet(int set);
    void handleTableContentsChanged();
    void handleTableDecorationChanged();
    void handleTableWordCountChanged();
    void handleTableBeginMacro(const QString &name);
    void handleTableEndMacro();
    // Records a change the table made through its own operations as one step.
    void handleTableChanged(const QString &name);

    void setProjectItemType(int type);
    void setProjectItemAutoStart(bool autoStart);
    void setProjectItemStart(const QDateTime &start);
    void setProjectItemDuration(int seconds);
    void setProjectItemCompletion(double percent);
    // Assigns the resource or changes its share; a step even when the share is the same.
    void setProjectItemResource(const QUuid &resourceId, double percentage);
    void removeProjectItemResource(const QUuid &resourceId);
    void setProjectItemResources(const QVector<Orvan::Document::ProjectItemResource> &resources);
    void handleTextDocumentChanged();
    void handleTextCursorChanged(bool before, int position, int anchor);

    // The reference list's caches; each returns whether the layer's list changed.
    bool updateCachedConnectedBibRefIds(int layer);
    bool updateCachedBibTable(int layer);
    void handleBibBibRefChanged(const QUuid &id);
    // The image and table lists' caches; the plural forms rebuild every layer.
    bool updateCachedListOfImagesTable(int layer);
    bool updateCachedListOfImagesTables();
    bool updateCachedListOfTablesTable(int layer);
    bool updateCachedListOfTablesTables();

    void handleSiblingRegistered(const QUuid &siblingId);
    void handleSiblingDeleted(const QUuid &siblingId);
    void handleSiblingTitleChanged(const QUuid &siblingId, const QString &title);
    void handleSiblingContentsChanged(const QUuid &siblingId);
    void handleSiblingReferencedNodeIdsChanged(const QUuid &siblingId, int layer);
    void handleParentNodeChanged(int mask);
    void handleLinkNodeMoved(const QUuid &linkId, int layer);
    void handleLinkNodeIsReferenceChanged(const QUuid &linkId, int layer, bool isReference);

    void handleAutoIdeaFillColorChanged(int type, const QColor &color);
    void handleAutoIdeaTextColorChanged(int type, const QColor &color);
    void handleAutoFillTextColorPaletteChanged(const QVector<QPair<QColor, QColor>> &palette);
    void handleAutoFillTextColorAlgorithmChanged(int algorithm);
    void handleDefaultIdeaFillColorChanged(int type, const QColor &color);
    void handleDefaultIdeaTextColorChanged(int type, const QColor &color);
    void handleDefaultIdeaFillStyleChanged(int type, int style);
    void handleDefaultIdeaFontChanged(int type, const QFont &font);
    void handledefaultIdeaShapeUuidChanged(int type, const QUuid &id);
    void handleDefaultIdeaShapeNameChanged(int type, const QString &name);
    void handleDefaultIdeaTitleAlignmentChanged(int type, int alignment);
    void handleIdeaStatusMarkerChanged(int index, const QString &text, const QString &fileName);
    void handleIdeaStatusMarkerTextChanged(int index, const QString &text);
    void handleIdeaStatusMarkerFileNameChanged(int index, const QString &fileName);

signals:
    void typeConverted();
    void setAsRotationCenter(const QUuid &id, int layer);
    void subtreeCollapsedChanged(const QUuid &id, int layer, bool collapsed);
    void rectChanged(const QUuid &id, int layer, const QRectF &rect);
    void movedTo(const QUuid &id, int layer, const Orvan::UIUtil::Vec2D &position);
    void movedBy(const QUuid &id, int layer, const Orvan::UIUtil::Vec2D &delta);
    void lastDownLinkNodeMoved(const QUuid &id, int layer);
    void zChanged(const QUuid &id, int layer, double z);
    void scaleChanged(const QUuid &id, double scale);
    void vxyChanged(const QUuid &id, double vx, double vy);
    void shapeIdChanged(const QUuid &id, const QUuid &shapeNodeId);
    void shapeNameChanged(const QUuid &id, const QString &name);
    void titleLocationChanged(const QUuid &id, int location);
    void isCentralChanged(const QUuid &id, int layer, bool central);
    void subtreeLayoutChanged(const QUuid &id, int layer, int layout);
    void priorityChanged(const QUuid &id, int layer, int priority);
    void levelChanged(const QUuid &id, int layer, int level);
    void headingIdChanged(const QUuid &id, int layer, const QString &headingId);
    void showInTOCChanged(const QUuid &id, bool show);
    void showTitleInTextViewChanged(const QUuid &id, int layer, bool show);
    void hasSeparateTitleChanged(const QUuid &id, bool on);
    void taskDoneChanged(const QUuid &id, bool done);
    void statusChanged(const QUuid &id, int status);
    void orientationChanged(const QUuid &id, int layer, int orientation);
    void wMatrixChanged(const QUuid &id, const QMatrix &matrix);
    void examPointsChanged(const QUuid &id, int points);
    void requiredWordCountChanged(const QUuid &id, int layer, int count);
    void remainingSecondsChanged(int seconds);
    void referencedNodeIdsChanged(const QUuid &id, int layer);
    void doActionSignal(const QUuid &id, int layer, const QUuid &containerId);
    void editActionSignal(const QUuid &id, int layer, const QUuid &containerId);
    void closeActionSignal(const QUuid &id, int layer, const QUuid &containerId);
    void setSafeActionSignal(const QUuid &id, int layer);
    void editBodyTextActionSignal(const QUuid &id, int layer);
    void urlChanged(const QUrl &url);
    void fileContainedChanged(bool contained);
    void fileBlobChanged(const QByteArray &blob);
    void previewChanged(const QImage &preview);
    void textChanged(const QString &text);
    void phrasePathChanged(const QString &path);
    void wordCountChanged(const QUuid &id, int count);
    void subtreeWordCountChanged(const QUuid &id, int layer, int count);
    void tocIdeaListChanged(const QUuid &id, int layer);
    void bibIdeaListChanged(const QUuid &id, int layer);
    void bibContentsChanged(const QUuid &id, int layer);
    void refTypeChanged(const QUuid &id, Orvan::BibRefLib::BibUtils::RefType refType);
    void refFieldValueChanged(const QUuid &id, Orvan::BibRefLib::BibUtils::FieldType field,
                              const QVariant &value);
    void tableChanged();
    void tableNoChanged(const QUuid &id, int layer, int number);
    void tableSetChanged(const QUuid &id, int set);
    void lotIdeaListChanged(const QUuid &id, int layer);
    void lotContentsChanged(const QUuid &id, int layer);
    void captionChanged(const QUuid &id, const QString &caption);
    void printSizeChanged(const QUuid &id, const QSize &size);
    void imageChanged(const QUuid &id, const QImage &image);
    void movieChanged(const QUuid &id, const QByteArray &movie);
    void imageSetChanged(const QUuid &id, int set);
    void frameWidthChanged(const QUuid &id, int width);
    void imageNoChanged(const QUuid &id, int layer, int number);
    void loiIdeaListChanged(const QUuid &id, int layer);
    void loiContentsChanged(const QUuid &id, int layer);
    void projectItemTypeChanged(const QUuid &id, int type);
    void projectItemAutoStartChanged(const QUuid &id, bool autoStart);
    void projectItemStartChanged(const QUuid &id, const QDateTime &start);
    void projectItemEndChanged(const QUuid &id, const QDateTime &end);
    void projectItemDurationChanged(const QUuid &id, int duration);
    void projectItemCompletionChanged(const QUuid &id, double completion);
    void projectItemResourcesChanged(const QUuid &id);
    void projectItemResourceAdded(const QUuid &id, const QUuid &resourceId, double percentage);
    void projectItemResourceRemoved(const QUuid &id, const QUuid &resourceId);
    void projectItemResourcePercentageChanged(const QUuid &id, const QUuid &resourceId,
                                              double percentage);

private:
    // The operations apply their values through the private setters.
    friend struct IdeaNodeOpAccess;
    friend struct IdeaNodeContentAccess;

    // Sends the action or edit request on the idea and through its layer, where a view of
    // many ideas hears them all.
    void askAction(int layer, const QUuid &containerId, bool edit);

    // --- private setters: no undo; signal while live ---
    void setShapeNodeId_p(const QUuid &id, bool rebind);
    void setShapeName_p(const QString &name);
    void setIsCentral_p(int layer, bool central, bool propagate);
    void setSubtreeLayout_p(int layer, int layout);
    void setPriority_p(int layer, int priority);
    void setExamPoints_p(int points);
    void setRequiredWordCount_p(int layer, int count);
    void setOrientation_p(int layer, int orientation);
    void setLevel_p(int layer, int level);
    void setTitleLocation_p(int location);
    void setShowInTOC_p(bool show);
    void setShowTitleInTextView_p(int layer, bool show);
    void setHasSeparateTitle_p(bool on);
    void setTaskDone_p(bool done);
    void setStatus_p(int status);
    void setZ_p(int layer, double z);
    void setWMatrix_p(const QMatrix &matrix);
    void setVxy_p(double vx, double vy);
    void setPosition_p(int layer, const UIUtil::Vec2D &position, bool moveSubtree, bool quiet);
    // Stores the position and tells nobody: for a mover that announces many ideas at once
    // through their parent. Returns the change to announce, 0 when nothing changed.
    int setPositionSilently_p(int layer, const UIUtil::Vec2D &position);
    // Re-sequences the links whose keys a move of this idea changed.
    void resequenceAfterMove(int layer);
    // Re-sequences the links whose keys a new subtree layout of this idea changed.
    void resequenceAfterLayoutChange(int layer);

    // --- private setters of the kinds' content ---
    void setText_p(const QString &text);
    void setPhrasePath_p(const QString &path);
    void setURL_p(const QUrl &url);
    void setFileContained_p(bool contained);
    void setFileBlob_p(const QByteArray &blob);
    void setPreview_p(const QImage &preview);
    void setRefType_p(BibRefLib::BibUtils::RefType type);
    void setRefFieldValue_p(BibRefLib::BibUtils::FieldType field, const QVariant &value);
    void setCaption_p(const QString &caption);
    void setImage_p(const QImage &image);
    void setMovie_p(const QByteArray &movie);
    void setPrintSize_p(const QSize &size);
    void setImageSet_p(int set);
    void setFrameWidth_p(int width);
    void setTableXML_p(const QString &xml);
    void setTableSet_p(int set);
    void setProjectItemType_p(int type);
    void setProjectItemAutoStart_p(bool autoStart);
    void setProjectItemStart_p(const QDateTime &start);
    void setProjectItemDuration_p(int seconds);
    void setProjectItemCompletion_p(double percent);
    void setProjectItemResourcePercentage_p(const QUuid &resourceId, double percentage);
    void insertProjectItemResource_p(const QUuid &resourceId, double percentage);
    // The share the resource had; 0 when it was not assigned.
    double removeProjectItemResource_p(const QUuid &resourceId);
    void readProjectItemAttributes(const QDomElement &element);
    // The type change itself, applied by the conversion step: the list kinds that follow
    // their parent connect or disconnect.
    void convertTo_p(int type);
    // Closes the idea's editors and empties the content of its kind, undoably.
    void clearKindContent();
    // Loads a recorded state into the table and stores its text.
    void restoreTableXML_p(const QString &xml);
    // A new table takes the text view's font and colours.
    void applyTableDefaults(TableLib::Table *table) const;
    // The caption line under a table or an image, in a table row; empty when it holds
    // nothing. The caption text is HTML already.
    static QString captionNumberText(const CaptionStyle &style, const CaptionSet &set,
                                     int number);
    // A reference in running text to a numbered table or image.
    static QString captionReference(const CaptionStyle &style, const CaptionSet &set,
                                    const QString &setMacro, bool indirect, int number);
    QString captionLineHtml(const CaptionStyle &style, const CaptionSet &set,
                            const QString &setMacro, int number, bool withAnchor,
                            const QString &captionText) const;
    // The new idea's look from the map style and its caption sets from the caption styles.
    void applyMapStyle(const IdeaMapStyle &style);
    // Follows the map style's automatic colours.
    void attachToMapStyle();
    void turnListAfterMove(int layer, const UIUtil::Vec2D &old, const UIUtil::Vec2D &position);
    // Connects (or disconnects) the parent's changes to the list kinds that follow them.
    void followParent(Node *parent, bool on);

    // Wears the shape node of the identity, or nothing when there is none.
    void bindShapeNode();
    // The drawing state the idea's shape measures: world matrix, label, font, title location.
    ShapeLib::ShapeDrawData shapeDrawData(const QString &label) const;

    // Whether the layer is one of the document's layers and has an entry in the list.
    template <typename T>
    bool inDocumentLayers(const QVector<T> &list, int layer) const;

    // What the layer's text view shows of the given title, body and caption counts.
    int shownWordCount(int layer, int title, int body, int caption) const;
    // The shown count plus the stored subtree counts of the children.
    int localSubtreeWordCount(int layer) const;
    // Stores one subtree count and signals a change; nothing beyond the list.
    bool storeSubtreeWordCount(int layer, int value);
    // Adds the layer's subtree count up again after what the layer shows has changed.
    void refreshSubtreeWordCount(int layer);
    void showInTextViewChanging(int layer) override;
    void neighbourOrderChanging(int layer) override;
    // One walk over the subtree by down neighbours; records every idea's total in
    // 'totals' (in the order the walk finishes them) when given.
    int countSubtreeWords(int layer, QSet<QUuid> &visited,
                          QVector<QPair<IdeaNode *, int>> *totals) const;
    // Reads one content element of the idea's element.
    void readContentElement(const QDomElement &child);
    // Announces the title a text idea without its own title takes from its body.
    int emitDerivedTitleChanged();
    // Formats the whole body of a text idea.
    void mergeTextFormat(const QTextCharFormat &format);
    // Writes the contained file where it can be opened; empty after a reported failure.
    QString writeContainedFileForOpening() const;
    // The list kinds keep themselves up to date from their parent and siblings.
    bool isListIdea() const;
    // The idea among the siblings with the id; null for none or another node.
    IdeaNode *siblingIdea(const QUuid &siblingId) const;
    // A list idea follows its parent's new and deleted children and attaches its siblings.
    void attachToListSiblings();
    // The idea came or changed as a figure: the figures are numbered again once the change
    // is done.
    void noteFigureNumbersChanged();
    // A number read is the current one, whatever change is still to be numbered.
    void bringFigureNumbersUpToDate() const;
    void followSibling(IdeaNode *sibling);
    // The list kinds' parts of attaching a sibling and of the sibling slots.
    void attachSibling(Node *sibling);
    void attachBibListSibling(Node *sibling);
    void attachImageListSibling(Node *sibling);
    void attachTableListSibling(Node *sibling);
    void reactToListedSibling(IdeaNode *sibling, bool deleted);
    void reactToSiblingTitle(IdeaNode *sibling);
    void emitBibIdeaListChangedOnEveryLayer();
    // Citation walk of the reference list's table, depth first from the idea.
    void collectCitations(const IdeaNode *idea, int layer, QList<CachedListRow> &table,
                          QList<QUuid> &cited, QSet<const IdeaNode *> &visited) const;
    // Refreshes the reference lists at either end of a link that was joined or cut.
    void refreshBibListsAtLink(const QUuid &linkId, int layer);
    // The shared rebuild of the image and table lists.
    bool updateCachedItemList(int layer, bool images);
    QString itemListBodyHtml(int layer, bool hyperlinks, bool images) const;
    bool isItemListBodyEmpty(int layer, bool images) const;
    // The outline of the table of contents: its parent's, started with an empty counter.
    bool tocOutline(int layer, QVector<IdeaNode *> &ideas, QVector<Util::HeadingId> &ids) const;
    // The palette entry the automatic colours take on the layer; -1 for the idea's own.
    int autoColorEntry(int layer) const;
    void invalidateHeadingIdsOnEveryLayer();
    int headingLevel(int layer) const;
    // The heading's number and up link title before its title, not escaped; empty when the
    // idea is not numbered or the numbers stop above its depth.
    QString headingNumberPrefix(int layer, bool numbers, int numbersMaxLevel) const;
    // headingHtml's work; the parts are filled when asked for.
    QString headingHtmlAndParts(int layer, bool plain, bool anchor, bool withNumber, bool asParagraph,
                                PlainHeading *parts) const;

    int m_ideaType;
    QVector<Util::HeadingId> m_storedHeadingIds = sharedLayerDefault<Util::HeadingId>();
    QVector<bool> m_headingIdDirty = sharedLayerDefault<bool, true>();
    QVector<QList<QUuid>> m_referencedNodeIdLists = sharedLayerDefault<QList<QUuid>>();
    QUuid m_shapeNodeId;
    QString m_shapeName;
    int m_titleLocation = 0;
    bool m_showInTOC = true;
    bool m_hasSeparateTitle = true;
    bool m_taskDone = false;
    int m_status = 0;
    int m_examPoints = 0;
    int m_wordCount = 0;
    int m_titleWordCount = 0;
    int m_bodyWordCount = 0;
    int m_captionWordCount = 0;
    double m_vx = 0;
    double m_vy = 0;
    QMatrix m_wMatrix{100, 0, 0, 100, 0, 0};
    QVector<bool> m_isCentral = sharedLayerDefault<bool, false>();
    QVector<int> m_priority = sharedLayerDefault<int, 1>();
    QVector<int> m_level = sharedLayerDefault<int, 1>();
    QVector<int> m_orientation = sharedLayerDefault<int, 1>();
    QVector<int> m_subtreeLayout = sharedLayerDefault<int, 0>();
    QVector<bool> m_showTitleInTextView = sharedLayerDefault<bool, true>();
    QVector<int> m_subtreeWordCount = sharedLayerDefault<int, 0>();
    QVector<Xyz> m_positions = sharedLayerDefault<Xyz>();
    QVector<int> m_requiredWordCount = sharedLayerDefault<int, 0>();
    QSizeF m_ideaSize{-1, -1};
    double m_outlineRadius = 0;
    // The working position of an idea that a running arrangement keeps no entry for.
    UIUtil::Vec2D m_layoutPosition;
    const LayoutKept *m_layoutKept = nullptr;
    // The shape node worn, not its shape: a node that makes its shape anew (a shape change,
    // its undo) deletes the old object, and its wearers must draw the new one.
    QPointer<ShapeNode> m_shapeNode;
    QPixmap m_typeIconCache;
    QString m_typeLabelCache;
    int m_pageNo = 0;
    int m_lineBreaksBefore = 0;
    int m_remainingSeconds = 0;
    int m_autoColorAlgorithm = -1;
    QVector<QPair<QColor, QColor>> m_autoColorPalette;
    // The map style this idea follows, so that attaching again connects nothing twice.
    QPointer<QObject> m_mapStyleRef;
    QUrl m_url;
    bool m_fileContained = false;
    QByteArray m_fileBlob;
    QImage m_preview;
    QString m_textHeadingHtml;
    QString m_textBodyHtml;
    QString m_textTitle;
    PlainHeading m_textPlainHeading;
    mutable QString m_textBodyPlain;
    mutable bool m_textBodyPlainStale = false;
    bool m_textShowHeading = true;
    QString m_text;
    QString m_textSnapshot;
    QString m_phrasePath;
    QList<QUuid> m_ideaLinkSnapshot;
    QPointer<UIUtil::TextDocumentRC> m_textDocument;
    QVector<QList<QUuid>> m_connectedBibRefIds = sharedLayerDefault<QList<QUuid>>();
    QVector<QList<CachedListRow>> m_cachedBibTable = sharedLayerDefault<QList<CachedListRow>>();
    BibRefLib::BibRefStruct m_bibRef;
    QString m_tableXML;
    QVector<int> m_tableNo = sharedLayerDefault<int, 0>();
    int m_tableSet = 0;
    QPointer<TableLib::Table> m_table;
    // Set while the idea loads a text into its table, whose report is then no edit.
    bool m_tableLoading = false;
    QVector<QList<CachedListRow>> m_cachedListOfTablesTable = sharedLayerDefault<QList<CachedListRow>>();
    QString m_caption;
    QImage m_image;
    QByteArray m_movie;
    QSize m_printSize;
    int m_imageSet = 0;
    int m_frameWidth = 0;
    double m_imageScaleFactor = 1.0;
    QVector<int> m_imageNo = sharedLayerDefault<int, 0>();
    QVector<QList<CachedListRow>> m_cachedListOfImagesTable = sharedLayerDefault<QList<CachedListRow>>();
    // A new idea is no part of a plan until it is made one.
    int m_projectItemType = 0;
    bool m_projectItemAutoStart = true;
    QDateTime m_projectItemStart;
    int m_projectItemDuration = 0;
    double m_projectItemCompletion = 100.0;
    QMap<QUuid, double> m_projectResources;
};

} // namespace Document
} // namespace Orvan
