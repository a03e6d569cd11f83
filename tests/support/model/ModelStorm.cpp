/*
 * Drives a document through a series of chosen edits, made on the map's frame and canvas, until a
 * promise of the model breaks. session keeps the saved form of the start, runs step repeatedly
 * with a ModelInvariants check after each, then undoes as far as it can and redoes again,
 * comparing saved forms. step picks a command by weight; the command picks its own ideas, links,
 * places and words and returns a line of text, which a failure message quotes. The choices all
 * come from the one function given to the constructor, so the order and number of its calls shape
 * a run.
 */
#include "tests/support/model/ModelStorm.h"

#include "core/Enums.h"
#include "core/Vec2D.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "tests/support/model/ModelInvariants.h"

#include <QPoint>
#include <QPointF>

#include <utility>

namespace TestSupport {

using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::Document::LayeredNode;
using Orvan::Document::LinkNode;
using Orvan::Document::Node;
using Orvan::MMView::Canvas;
using Orvan::MMView::CanvasIdeaNode;
using Orvan::UIUtil::Vec2D;

namespace {

// A layer more is rarely made; a few are enough to find what layers break.
const int MostLayers = 3;

// Accepts null, so a message can name the end of a link or a parent without a test first.
QString titled(const Node *node)
{
    return node ? QStringLiteral("'%1'").arg(node->title()) : QStringLiteral("nothing");
}

// An empty list gives an empty text. An idea without a title still shows as a pair of quotes, so
// ideas titled 'w1 w2' and nothing come out as 'w1 w2' ''.
QString titles(const QVector<IdeaNode *> &ideas)
{
    QStringList list;
    for (const IdeaNode *idea : ideas)
        list << titled(idea);
    return list.join(QLatin1Char(' '));
}

} // namespace

// choose(n) has to answer with a number from 0 to n - 1, as its answers are used as list indexes
// without a further check.
ModelStorm::ModelStorm(Orvan::MMView::MindmapViewImpl *frame, Choose choose)
    : m_frame(frame)
    , m_choose(std::move(choose))
{
}

// Null without a frame, which session reports as "no document" and step as "no map".
DocumentObj *ModelStorm::document() const
{
    return m_frame ? m_frame->document() : nullptr;
}

Canvas *ModelStorm::canvas() const
{
    return m_frame ? m_frame->canvas() : nullptr;
}

int ModelStorm::layer() const
{
    return m_frame ? m_frame->currentLayer() : 0;
}

// Makes one edit and returns its description. A command that finds nothing to work on may still
// count as a step, with a text such as "no link".
QString ModelStorm::step()
{
    // The commands below use the frame and the canvas without testing them, so this check has to
    // stay ahead of every one of them.
    if (!m_frame || !document() || !canvas())
        return QStringLiteral("no map");
    // Weighted as a long session goes: mostly making and linking, often undoing.
    struct Command
    {
        int weight;
        QString (ModelStorm::*run)();
    };
    static const Command commands[] = {
        {3, &ModelStorm::newIdea},
        {4, &ModelStorm::newChild},
        {4, &ModelStorm::link},
        {2, &ModelStorm::deleteIdeas},
        {2, &ModelStorm::deleteLink},
        {2, &ModelStorm::move},
        {1, &ModelStorm::makeCentral},
        {1, &ModelStorm::changeLayout},
        {1, &ModelStorm::hide},
        {1, &ModelStorm::showAll},
        {1, &ModelStorm::convert},
        {1, &ModelStorm::cut},
        {1, &ModelStorm::copy},
        {1, &ModelStorm::paste},
        {1, &ModelStorm::addLayer},
        {1, &ModelStorm::switchLayer},
    };
    // With figures on, four of nine draws go to a figure command; the other five fall through to
    // the weighted choice below, which then draws again.
    if (m_figures) {
        switch (m_choose(9)) {
        case 0: return newFigure();
        case 1: return caption();
        case 2: return figureSet();
        case 3: return figureAmongSiblings();
        default: break;
        }
    }
    // The commands that take an argument, and undo and redo, share the rest of the weights.
    const int fixed = 14;
    // The weights in the table add up to 27, so with the 14 of the switch the draw runs from 0 to
    // 40. The sum is taken from the table, so a new row needs no change here, while a new case in
    // the switch needs a larger fixed.
    int total = 0;
    for (const Command &command : commands)
        total += command.weight;
    int pick = int(m_choose(quint32(total + fixed)));
    // Each row passed takes its weight off the draw. A draw of 8 becomes 5 after newIdea and 1
    // after newChild, and 1 is below the 4 of link, so link runs.
    for (const Command &command : commands) {
        if (pick < command.weight)
            return (this->*command.run)();
        pick -= command.weight;
    }
    // What is left of the draw is now 0 to 13: four values for references and folding, six for
    // undo and the last four, 10 to 13, for redo.
    switch (pick) {
    case 0: return changeReference(true);
    case 1: return changeReference(false);
    case 2: return fold(true);
    case 3: return fold(false);
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9: return undo() ? QStringLiteral("undo") : QStringLiteral("nothing to undo");
    default: return redo() ? QStringLiteral("redo") : QStringLiteral("nothing to redo");
    }
}

// Returns an empty text when everything held, otherwise the message made by failed. It returns at
// the first failure, leaving the document in the state that broke. The undo stack should be empty
// at the start, because the walk back goes on until nothing can be undone and expects to arrive at
// this start.
QString ModelStorm::session(int steps, const std::function<bool()> &goOn, int readBackEvery, int checks)
{
    DocumentObj *doc = document();
    if (!doc)
        return QStringLiteral("no document");
    // Identities are replaced by numbers before the comparison, so items that come back from undo
    // under other identities do not count as a difference.
    const auto saved = [doc] { return QString::fromUtf8(ModelInvariants::withoutIdentities(ModelInvariants::save(doc))); };
    const QString start = saved();
    m_done.clear();
    // goOn is asked before each step and may end the session early; the checks after the loop,
    // undoing and redoing included, still run then.
    for (int i = 0; i < steps && (!goOn || goOn()); ++i) {
        m_done << step();
        if (qEnvironmentVariableIsSet("STORM_VERBOSE"))
            m_log << QStringLiteral("== %1").arg(m_done.last()) << ModelInvariants::structure(doc);
        // With readBackEvery at 5 this holds for i = 4, 9, 14, that is after every fifth step.
        // Zero or less turns it off, and is tested first so that the remainder is never taken by
        // zero.
        const bool readBack = readBackEvery > 0 && i % readBackEvery == readBackEvery - 1;
        // Without the read back the parts asked for are 0x1f less 0x8, which is 0x17.
        const QString wrong = ModelInvariants::violation(doc, readBack ? ModelInvariants::All
                                                                       : ModelInvariants::All & ~ModelInvariants::SavedForm);
        if (!wrong.isEmpty())
            return failed(wrong);
    }
    // All parts are checked here, so the saved form is read back at least once even when
    // readBackEvery is 0.
    QString wrong = ModelInvariants::violation(doc);
    if (!wrong.isEmpty())
        return failed(QStringLiteral("at the end: ") + wrong);
    // Taken before the first undo, for the redo walk to compare with.
    const QString end = saved();

    // Undo and redo go step by step as the person would press the keys.
    const int Walked = ModelInvariants::Structure | ModelInvariants::Counts | ModelInvariants::Figures;
    // Undos are counted as they happen, since the number of steps says nothing about them: some
    // steps change nothing, and others are undo or redo themselves.
    int undone = 0;
    while (undo()) {
        ++undone;
        if (qEnvironmentVariableIsSet("STORM_VERBOSE"))
            m_log << QStringLiteral("== undo %1 of the session").arg(undone) << ModelInvariants::structure(doc);
        // The walk leaves out the selection and the saved form; both are checked again once the
        // redoing is over.
        wrong = ModelInvariants::violation(doc, Walked);
        if (!wrong.isEmpty())
            return failed(QStringLiteral("undo %1 of the session: %2").arg(undone).arg(wrong));
    }
    wrong = ModelInvariants::difference(start, saved());
    if (!wrong.isEmpty())
        return failed(QStringLiteral("after %1 undos the document is not the one of the start: %2").arg(undone).arg(wrong));
    // Redoing what was undone gives the end again; the steps the session itself left
    // undone are redone after that.
    int redone = 0;
    // If the session made ten undoable edits and then undid two, eight are undone here. The eighth
    // redo reaches the end of the session, where the comparison is made, and the loop goes on to
    // the tenth.
    while (redo()) {
        ++redone;
        if (qEnvironmentVariableIsSet("STORM_VERBOSE"))
            m_log << QStringLiteral("== redo %1 of the session").arg(redone) << ModelInvariants::structure(doc);
        wrong = ModelInvariants::violation(doc, Walked);
        if (!wrong.isEmpty())
            return failed(QStringLiteral("redo %1 of the session: %2").arg(redone).arg(wrong));
        // The comparison is made only if the caller asks for it with RedoGivesTheEnd; the
        // invariants are checked after each redo either way.
        if (redone == undone && (checks & RedoGivesTheEnd)) {
            wrong = ModelInvariants::difference(end, saved());
            if (!wrong.isEmpty())
                return failed(QStringLiteral("after %1 redos the document is not the one of the end: %2").arg(redone).arg(wrong));
        }
    }
    // Catches a redo that stops early, in which case the comparison with the end was never
    // reached.
    if (redone < undone)
        return failed(QStringLiteral("%1 steps were undone and only %2 redone").arg(undone).arg(redone));
    wrong = ModelInvariants::violation(doc);
    return wrong.isEmpty() ? QString() : failed(QStringLiteral("redone: ") + wrong);
}

// Quotes at most the last 15 steps: after 40 it starts at the 25th index, and after 10 qMax keeps
// the start at 0. Undos and redos of the final walk are not in the list; the message itself counts
// them.
QString ModelStorm::failed(const QString &what) const
{
    return QStringLiteral("%1\nafter %2 steps, the last ones:\n  %3")
        .arg(what)
        .arg(m_done.size())
        .arg(m_done.mid(qMax(0, m_done.size() - 15)).join(QStringLiteral("\n  ")));
}

// False means that nothing was done, either because the stack has nothing to undo or because it is
// not idle. session takes both as the end of its walk.
bool ModelStorm::undo()
{
    Orvan::Document::DocumentUndoStack *stack = document() ? document()->undoStack() : nullptr;
    if (!stack || !stack->canUndo() || !stack->isIdle())
        return false;
    // The stack is marked busy around both the undo and the work that follows the index change,
    // and released only after that, so the next call finds it idle again.
    stack->setBusy(true);
    stack->undo();
    stack->afterIndexChange();
    stack->setBusy(false);
    return true;
}

// The mirror of undo, with the same order of calls.
bool ModelStorm::redo()
{
    Orvan::Document::DocumentUndoStack *stack = document() ? document()->undoStack() : nullptr;
    if (!stack || !stack->canRedo() || !stack->isIdle())
        return false;
    stack->setBusy(true);
    stack->redo();
    stack->afterIndexChange();
    stack->setBusy(false);
    return true;
}

// A person picks what the map shows: the ideas and links of the layer in view, but for those
// a fold hides.
QVector<IdeaNode *> ModelStorm::ideas() const
{
    // The list keeps the child order of the document node, so the same document and the same draw
    // give the same idea.
    QVector<IdeaNode *> found;
    if (LayeredNode *docNode = m_frame->documentNode()) {
        for (Node *child : docNode->children()) {
            IdeaNode *idea = IdeaNode::castFromNode(child);
            if (idea && idea->isLive() && idea->isVisible(layer()) && !idea->isCollapsed(layer()))
                found.append(idea);
        }
    }
    return found;
}

// Links are picked from the same layer as the ideas, again in child order.
QVector<LinkNode *> ModelStorm::links() const
{
    QVector<LinkNode *> found;
    if (LayeredNode *docNode = m_frame->documentNode()) {
        for (Node *child : docNode->children()) {
            LinkNode *link = LinkNode::toLinkNode(child);
            if (link && link->isLive() && link->isVisible(layer()))
                found.append(link);
        }
    }
    return found;
}

// Null when no idea can be picked, and then no choice is drawn either.
IdeaNode *ModelStorm::anyIdea()
{
    const QVector<IdeaNode *> all = ideas();
    return all.isEmpty() ? nullptr : all.at(int(m_choose(quint32(all.size()))));
}

// Images and tables among the ideas that can be picked; with belowAnother only those that have an
// up idea on the current layer, and so may have siblings.
QVector<IdeaNode *> ModelStorm::figures(bool belowAnother) const
{
    QVector<IdeaNode *> found;
    for (IdeaNode *idea : ideas()) {
        if ((idea->ideaType() == Orvan::Document::IdeaNodeTypes::Image
             || idea->ideaType() == Orvan::Document::IdeaNodeTypes::Table)
            && (!belowAnother || idea->upIdea(layer())))
            found.append(idea);
    }
    return found;
}

IdeaNode *ModelStorm::anyFigure()
{
    const QVector<IdeaNode *> all = figures(false);
    return all.isEmpty() ? nullptr : all.at(int(m_choose(quint32(all.size()))));
}

// Replaces the selection with one to most ideas. The same idea may be drawn twice and is then
// taken once, so fewer than count can come back, and none at all when the map shows no idea. The
// callers then run their command with an empty selection, which has to be harmless too.
QVector<IdeaNode *> ModelStorm::selectIdeas(int most)
{
    m_frame->documentNode()->clearSelection();
    QVector<IdeaNode *> selected;
    const int count = 1 + int(m_choose(quint32(most)));
    for (int i = 0; i < count; ++i) {
        IdeaNode *idea = anyIdea();
        if (idea && !selected.contains(idea)) {
            idea->setSelected(true);
            selected.append(idea);
        }
    }
    return selected;
}

// Null when the layer shows no link; the old selection is cleared even so.
LinkNode *ModelStorm::selectLink()
{
    m_frame->documentNode()->clearSelection();
    const QVector<LinkNode *> all = links();
    if (all.isEmpty())
        return nullptr;
    LinkNode *link = all.at(int(m_choose(quint32(all.size()))));
    link->setSelected(true);
    return link;
}

QString ModelStorm::words()
{
    // Titles of none to three words, each told apart by the running number.
    QStringList list;
    // A count of 0 gives an empty title. The number runs on through the whole life of the object,
    // so a second session on it does not repeat words of the first.
    const int count = int(m_choose(4));
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("w%1").arg(++m_made);
    return list.join(QLatin1Char(' '));
}

// The place lies between -800 and 799 across and between -600 and 599 down.
QString ModelStorm::newIdea()
{
    // As the person types a title into a new idea's editor and leaves it: one step.
    const QPointF at(double(m_choose(1600)) - 800.0, double(m_choose(1200)) - 600.0);
    Canvas *scene = canvas();
    scene->beginCreationMacro(QStringLiteral("add text idea"));
    IdeaNode *idea = scene->createTextIdea(at);
    const QString title = words();
    if (idea)
        idea->setTitle(title);
    // Called even when no idea was made, so that the macro begun above does not stay open.
    scene->endCreationMacro();
    return QStringLiteral("new idea '%1'").arg(title);
}

QString ModelStorm::newFigure()
{
    // An image or a table put on the map, captioned or not as its editor leaves it.
    const QPointF at(double(m_choose(1600)) - 800.0, double(m_choose(1200)) - 600.0);
    const bool image = m_choose(2) == 1;
    Canvas *scene = canvas();
    scene->beginCreationMacro(image ? QStringLiteral("add image idea") : QStringLiteral("add table idea"));
    IdeaNode *idea = image ? scene->createImageIdea(at) : scene->createTableIdea(at);
    const QString title = words();
    if (idea) {
        idea->setTitle(title);
        if (m_choose(2))
            idea->setCaption(QStringLiteral("caption %1").arg(title));
    }
    scene->endCreationMacro();
    // Most figures hang below an idea, among its other children.
    IdeaNode *parent = m_choose(3) ? anyIdea() : nullptr;
    CanvasIdeaNode *parentItem = parent && parent != idea ? scene->canvasIdeaNodeFor(parent) : nullptr;
    CanvasIdeaNode *item = idea ? scene->canvasIdeaNodeFor(idea) : nullptr;
    if (parentItem && item && Orvan::Document::IdeaNodeTypes::canLinkTo(parent->ideaType(), idea->ideaType())) {
        // The link is made after the creation macro has ended, so it is not part of it. The parent
        // item is passed a third time to name it as the parent end.
        scene->linkIdeaItemsStraight(parentItem, item, parentItem);
        return QStringLiteral("new %1 '%2' below %3")
            .arg(image ? QStringLiteral("image") : QStringLiteral("table"), title, titled(parent));
    }
    return QStringLiteral("new %1 '%2'").arg(image ? QStringLiteral("image") : QStringLiteral("table"), title);
}

// Falls back to newFigure when no figure has a parent, and to an ordinary move when the chosen one
// has no siblings, so the step still tries an edit.
QString ModelStorm::figureAmongSiblings()
{
    // Dragged to just beside a sibling, a figure comes before or after it round their parent,
    // and so before or after the figures below it in the text.
    const QVector<IdeaNode *> placed = figures(true);
    if (placed.isEmpty())
        return newFigure();
    IdeaNode *figure = placed.at(int(m_choose(quint32(placed.size()))));
    QList<IdeaNode *> siblings = figure->upIdea(layer())->subtreeIdeas(layer(), true);
    siblings.removeAll(figure);
    if (siblings.isEmpty())
        return move();
    IdeaNode *sibling = siblings.at(int(m_choose(quint32(siblings.size()))));
    m_frame->documentNode()->clearSelection();
    figure->setSelected(true);
    // The offset leads from the figure to the sibling, plus -20 to 20 each way. From (0, 0) to a
    // sibling at (100, 50), with draws of 30 and 10, the drag is by (110, 40). The small addition
    // lets the figure land on either side of the sibling.
    const Vec2D by = sibling->position(layer()) - figure->position(layer())
                     + Vec2D(double(m_choose(41)) - 20.0, double(m_choose(41)) - 20.0);
    Canvas *scene = canvas();
    scene->selectedCanvasIdeasStartLocalMove();
    scene->selectedCanvasIdeasLocalMoveBy(by, nullptr);
    scene->selectedCanvasIdeasEndLocalMove();
    return QStringLiteral("drag %1 beside %2").arg(titled(figure), titled(sibling));
}

QString ModelStorm::caption()
{
    IdeaNode *figure = anyFigure();
    if (!figure)
        return newFigure();
    // An empty caption is tried often on purpose of the draws: one in three gives it directly, and
    // words gives no word in one of four of the rest, together half of the evenly drawn cases.
    const QString text = m_choose(3) ? words() : QString();
    figure->setCaption(text);
    return QStringLiteral("caption %1 '%2'").arg(titled(figure), text);
}

QString ModelStorm::figureSet()
{
    IdeaNode *figure = anyFigure();
    if (!figure)
        return newFigure();
    const int set = int(m_choose(3));
    // figures lets through images and tables only, so whatever is not an image here is a table.
    if (figure->ideaType() == Orvan::Document::IdeaNodeTypes::Image)
        figure->setImageSet(set);
    else
        figure->setTableSet(set);
    return QStringLiteral("set %1 for %2").arg(set).arg(titled(figure));
}

QString ModelStorm::newChild()
{
    IdeaNode *parent = anyIdea();
    if (!parent)
        return newIdea();
    Canvas *scene = canvas();
    IdeaNode *child = scene->addLinkedTextIdea(parent);
    const QString title = words();
    if (child)
        child->setTitle(title);
    // No macro is begun here, unlike in newIdea: this call relies on addLinkedTextIdea having left
    // one open, so that the title falls into the same step as the child.
    scene->endCreationMacro();
    return QStringLiteral("new child '%1' of %2").arg(title, titled(parent));
}

QString ModelStorm::link()
{
    // Both ends are drawn freely and may be the same idea, which is turned away below.
    IdeaNode *from = anyIdea();
    IdeaNode *to = anyIdea();
    Canvas *scene = canvas();
    CanvasIdeaNode *fromItem = from ? scene->canvasIdeaNodeFor(from) : nullptr;
    CanvasIdeaNode *toItem = to ? scene->canvasIdeaNodeFor(to) : nullptr;
    // Kinds that may not be linked would only be refused with a message.
    if (!fromItem || !toItem || from == to
        || !Orvan::Document::IdeaNodeTypes::canLinkTo(from->ideaType(), to->ideaType()))
        return QStringLiteral("no link");
    // Dropped on an idea's link, a new link may name its parent end.
    CanvasIdeaNode *parent = nullptr;
    // A draw of 0 names no parent end and leaves that to the canvas. With toItem the parent is the
    // end the link points to, so the tree runs against the direction of the link.
    switch (m_choose(3)) {
    case 1: parent = fromItem; break;
    case 2: parent = toItem; break;
    default: break;
    }
    scene->linkIdeaItemsStraight(fromItem, toItem, parent);
    return QStringLiteral("link %1 to %2%3")
        .arg(titled(from), titled(to), parent ? QStringLiteral(" below %1").arg(titled(parent->idea())) : QString());
}

QString ModelStorm::changeReference(bool toReference)
{
    LinkNode *link = selectLink();
    if (!link)
        return QStringLiteral("no link to change");
    // The ends are read before the change, so the text tells how the link stood when it was
    // picked.
    const QString text = QStringLiteral("make the link %1 to %2 %3")
                             .arg(titled(link->fromIdea()), titled(link->toIdea()),
                                  toReference ? QStringLiteral("a reference") : QStringLiteral("a tree link"));
    if (toReference)
        m_frame->changeLinkToReference();
    else
        m_frame->changeLinkToLink();
    return text;
}

QString ModelStorm::deleteIdeas()
{
    const QVector<IdeaNode *> selected = selectIdeas(2);
    // The text is made first, while the selected ideas are still on the map.
    const QString text = QStringLiteral("delete %1").arg(titles(selected));
    m_frame->editDelete();
    return text;
}

QString ModelStorm::deleteLink()
{
    LinkNode *link = selectLink();
    if (!link)
        return QStringLiteral("no link to delete");
    // Read before the deletion, as the link and its ends are needed for the text.
    const QString text = QStringLiteral("delete the link %1 to %2").arg(titled(link->fromIdea()), titled(link->toIdea()));
    m_frame->editDelete();
    return text;
}

QString ModelStorm::move()
{
    const QVector<IdeaNode *> selected = selectIdeas(2);
    // Each way from -300 to 299, so a drag may carry an idea past others or hardly move it.
    const Vec2D by(double(m_choose(600)) - 300.0, double(m_choose(600)) - 300.0);
    // A drag of the selected ideas, their branches following, released in one step.
    Canvas *scene = canvas();
    scene->selectedCanvasIdeasStartLocalMove();
    scene->selectedCanvasIdeasLocalMoveBy(by, nullptr);
    scene->selectedCanvasIdeasEndLocalMove();
    return QStringLiteral("drag %1 by (%2, %3)").arg(titles(selected)).arg(by.x).arg(by.y);
}

QString ModelStorm::makeCentral()
{
    const QVector<IdeaNode *> selected = selectIdeas(1);
    m_frame->setIsCentral();
    return QStringLiteral("make %1 central").arg(titles(selected));
}

QString ModelStorm::changeLayout()
{
    // With layout changes switched off this returns before any choice is drawn or the selection is
    // touched.
    if (!m_relayouts)
        return QStringLiteral("no layout change");
    const QVector<IdeaNode *> selected = selectIdeas(2);
    const int layout = int(m_choose(10));
    m_frame->setSubtreeLayout(Orvan::Global::Enums::SubtreeLayout(layout));
    return QStringLiteral("layout %1 for %2").arg(layout).arg(titles(selected));
}

// Only ideas that no fold hides can be selected, so a folded branch is opened through an idea
// still in view.
QString ModelStorm::fold(bool collapse)
{
    const QVector<IdeaNode *> selected = selectIdeas(2);
    if (collapse)
        m_frame->collapseSubtreeIdeas();
    else
        m_frame->expandSubtreeIdeas();
    return QStringLiteral("%1 %2").arg(collapse ? QStringLiteral("collapse") : QStringLiteral("expand"), titles(selected));
}

// Hidden ideas drop out of what ideas returns, so later steps cannot pick them until they are
// visible on the layer again.
QString ModelStorm::hide()
{
    const QVector<IdeaNode *> selected = selectIdeas(2);
    m_frame->setSubtreeIdeasVisibility(false);
    return QStringLiteral("hide %1").arg(titles(selected));
}

QString ModelStorm::showAll()
{
    m_frame->showAllIdeas();
    return QStringLiteral("show all ideas");
}

QString ModelStorm::convert()
{
    const QVector<IdeaNode *> selected = selectIdeas(1);
    if (selected.isEmpty())
        return QStringLiteral("nothing to convert");
    // The kinds are asked of the idea itself, so only conversions it offers are tried; the list
    // may be empty.
    const QList<int> kinds = selected.first()->conversionTargets();
    if (kinds.isEmpty())
        return QStringLiteral("no kind to convert %1 to").arg(titles(selected));
    const int kind = kinds.at(int(m_choose(quint32(kinds.size()))));
    m_frame->selectedItemsConvertNode(Orvan::Document::IdeaNodeTypes::IdeaNodeType(kind));
    return QStringLiteral("convert %1 to kind %2").arg(titles(selected)).arg(kind);
}

QString ModelStorm::cut()
{
    const QVector<IdeaNode *> selected = selectIdeas(3);
    m_frame->editCut();
    return QStringLiteral("cut %1").arg(titles(selected));
}

QString ModelStorm::copy()
{
    const QVector<IdeaNode *> selected = selectIdeas(3);
    m_frame->editCopy();
    return QStringLiteral("copy %1").arg(titles(selected));
}

// Does not ask whether a cut or copy came before, so pasting is also tried with nothing copied by
// this run.
QString ModelStorm::paste()
{
    const QPoint at(int(m_choose(1600)) - 800, int(m_choose(1200)) - 600);
    m_frame->editPasteAtPos(at);
    return QStringLiteral("paste at (%1, %2)").arg(at.x()).arg(at.y());
}

QString ModelStorm::addLayer()
{
    // At three layers the step shows another layer instead, which keeps the number of layers from
    // growing with the length of the session.
    if (m_frame->documentNode()->noOfLayers() >= MostLayers)
        return switchLayer();
    if (m_choose(2)) {
        m_frame->addEmptyLayer();
        return QStringLiteral("add an empty layer");
    }
    const bool showIdeas = m_choose(2) == 1;
    m_frame->addDuplicateLayer(showIdeas);
    return QStringLiteral("add a copy of the layer%1").arg(showIdeas ? QStringLiteral(" showing its ideas") : QString());
}

QString ModelStorm::switchLayer()
{
    const int layers = m_frame->documentNode()->noOfLayers();
    // Layers count from 0, and the one already shown may be drawn again.
    const int to = int(m_choose(quint32(layers)));
    m_frame->setCurrentLayer(to);
    return QStringLiteral("show layer %1").arg(to);
}

} // namespace TestSupport
