// The map's selectors after undo and redo: a map of 10,000 ideas (or the count given as the
// first argument), every idea selected, in a document window with the program's managers.
// Timed: one undo and one redo of a title change and of a fill colour change, with the
// window's selectors following; beside it the whole re-read of the selection's style values
// that every undo and redo made before (the figure before the change), and, as the baseline,
// the same undo and redo in a document without a window.

#include "app/docwindow/DocWindow.h"
#include "app/docwindow/DocWindowManagerSingleton.h"
#include "app/startup/MainStartup.h"
#include "bench/BenchClock.h"
#include "bench/BenchEnvironment.h"
#include "bench/BenchMap.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "framework/icons/IconDatabases.h"
#include "framework/managers/Container.h"
#include "framework/managers/ContainerFactory.h"
#include "framework/undo/OperationHandle.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/manager/MindmapViewManager.h"
#include "mapview/view/CanvasView.h"

#include <QCoreApplication>
#include <QTextStream>

#include <functional>
#include <memory>

using namespace Orvan::Document;

namespace {

constexpr int DefaultIdeaCount = 10000;
constexpr int Branching = 4;
constexpr int Rounds = 5;
constexpr int Width = 60;

std::unique_ptr<DocumentObj> benchDocument(int ideaCount, QVector<IdeaNode *> *ideas)
{
    auto document = std::make_unique<DocumentObj>(nullptr);
    document->createDefaultStructure();
    *ideas = buildBenchMap(document->documentNode(), ideaCount, Branching, QString());
    document->setState(Node::StateLive);
    return ideas->isEmpty() ? nullptr : std::move(document);
}

// The quickest of a few runs of the work, in processor time.
qint64 quickest(const std::function<void()> &work)
{
    qint64 best = -1;
    for (int round = 0; round < Rounds; ++round) {
        BenchClock clock;
        work();
        const qint64 ns = clock.processorNs();
        best = best < 0 ? ns : qMin(best, ns);
    }
    return best;
}

void report(QTextStream &out, const QString &step, qint64 ns)
{
    out << step.leftJustified(Width, QLatin1Char(' ')) << QString::number(double(ns) / 1e6, 'f', 2)
        << " ms (processor)\n";
    out.flush();
}

// One step on the first idea, made and then undone and redone as the timed work.
void makeStep(IdeaNode *idea, bool colour)
{
    const Orvan::OrvanUtil::OperationHandle step = idea->beginOperation(QStringLiteral("bench step"));
    if (colour)
        idea->setFillColor(idea->fillColor() == QColor(Qt::red) ? QColor(Qt::blue) : QColor(Qt::red));
    else
        idea->setTitle(idea->title() + QLatin1Char('.'));
}

void undoAndRedo(DocumentObj *document)
{
    document->undoStack()->undo();
    document->undoStack()->redo();
}

} // namespace

int main(int argc, char **argv)
{
    const BenchEnvironment environment(argc, argv);
    QTextStream out(stdout);
    const int ideaCount = BenchEnvironment::ideaCountArgument(argc, argv, DefaultIdeaCount);
    Orvan::IconDB::IconDatabases::createAll(Orvan::OrvanBase::AppEnv::instance()->iconSize());
    Orvan::OrvanApp::MainStartup::registerManagers();

    QVector<IdeaNode *> bareIdeas;
    std::unique_ptr<DocumentObj> bare = benchDocument(ideaCount, &bareIdeas);
    QVector<IdeaNode *> ideas;
    std::unique_ptr<DocumentObj> shown = benchDocument(ideaCount, &ideas);
    if (!bare || !shown) {
        out << "the map was not made\n";
        return 1;
    }
    out << "map of " << ideaCount << " ideas, all selected\n";
    for (IdeaNode *idea : qAsConst(bareIdeas))
        idea->setSelected(true);

    auto *registry = Orvan::DocWindowMan::DocWindowManagerSingleton::instance();
    DocumentObj *document = shown.release();
    Orvan::DocWindowMan::DocWindow *window = registry->createDocWindow(document, QStringLiteral("bench"), nullptr);
    auto *map = qobject_cast<Orvan::MMView::MindmapViewImpl *>(window ? window->mindmapViewFrame() : nullptr);
    Orvan::MMView::MindmapViewManager *manager = window ? window->container()->mindmapViewManager() : nullptr;
    if (!map || !manager) {
        out << "the window shows no map\n";
        return 1;
    }
    window->resize(1200, 800);
    window->show();
    map->canvasView()->setFocus(Qt::OtherFocusReason);
    for (int pass = 0; pass < 200 && manager->currentMapView() != map; ++pass)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (manager->currentMapView() != map) {
        out << "the map's manager does not follow the map\n";
        return 1;
    }
    map->beginSelectionBatch();
    for (IdeaNode *idea : qAsConst(ideas))
        idea->setSelected(true);
    map->endSelectionBatch();
    QCoreApplication::processEvents();

    for (const bool colour : {false, true}) {
        const QString what = colour ? QStringLiteral("fill colour") : QStringLiteral("title");
        makeStep(bareIdeas.constFirst(), colour);
        makeStep(ideas.constFirst(), colour);
        const qint64 baseline = quickest([&] { undoAndRedo(bare.get()); });
        const qint64 now = quickest([&] { undoAndRedo(document); });
        report(out, QStringLiteral("baseline: undo and redo of a %1, no window").arg(what), baseline);
        report(out, QStringLiteral("undo and redo of a %1, selectors following").arg(what), now);
        out << "  ratio to the baseline: " << QString::number(double(now) / double(qMax<qint64>(1, baseline)), 'f', 2)
            << "x\n";
    }
    // What each undo and redo cost the selectors before they read only what the step
    // changed: every style value of the whole selection, twice per undo and redo.
    const qint64 wholeReRead = quickest([&] {
        manager->selectionChanged();
        manager->selectionChanged();
    });
    report(out, QStringLiteral("before: the whole selection re-read, per undo and redo"), wholeReRead);
    out.flush();

    window->forceClose();
    for (int pass = 0; pass < 20; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    Orvan::OrvanBase::setContainerFactory(nullptr);
    return 0;
}
