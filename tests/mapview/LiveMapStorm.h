#pragma once

#include "tests/support/model/ModelStorm.h"

#include <QPoint>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

namespace Orvan {
namespace Document {
class DocumentObj;
class IdeaNode;
} // namespace Document
} // namespace Orvan

namespace TestSupport {

class MapWindowSession;

// A seeded session of map work through a window's map as a person does it (ideas typed on the
// map and through Auto-Link, layouts, shapes, colours, fill patterns and bold from the ribbon,
// ideas dragged, branches hidden and shown, layers added, switched and shown, Select All,
// undo and redo from the window's commands, zoom), mixed with the model storm's commands
// through the frame. After every step the live map is compared with one built afresh from the
// document, and a click where each hidden idea stands must reach nothing hidden.
class LiveMapStorm
{
public:
    LiveMapStorm(MapWindowSession &session, quint32 seed);

    // A map of about that many ideas in trees, laid out by the star, for a window to open.
    static void fillMap(Orvan::Document::DocumentObj *document, int ideas, quint32 seed);

    // Runs the steps; the first failure with the seed, its step and the steps before it,
    // empty when the map always matched.
    QString run(int steps);
    // One step; what it did.
    QString step();
    // What differs after the step: the fresh map, the hidden ideas.
    QString check(int step);

private:
    quint32 choose(quint32 bound) { return bound ? m_random.bounded(bound) : 0; }
    QVector<Orvan::Document::IdeaNode *> shownIdeas() const;
    QVector<Orvan::Document::IdeaNode *> hiddenIdeas() const;
    Orvan::Document::IdeaNode *anyShownIdea();
    bool clickIdea(Orvan::Document::IdeaNode *idea, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    QString selectSome();
    // A point of the map's view where no item stands; null when none was found.
    QPoint emptyPaper();
    QString words();

    QString typeIdea();
    QString autoLink();
    QString galleryLayout();
    QString galleryShape();
    QString fillColour();
    QString fillPattern();
    QString bold();
    QString drag();
    QString branchVisibility();
    QString layerStep();
    QString selectAll();
    QString undoOrRedo();
    QString zoom();
    QString hiddenClicks();

    MapWindowSession &m_session;
    quint32 m_seed;
    QRandomGenerator m_random;
    ModelStorm m_model;
    int m_made = 0;
    QStringList m_done;
};

} // namespace TestSupport
