// Find All on a map of 10,000 ideas (or the count given as the first argument) through a
// document window's find manager, as the find bar asks for it: every idea whose title holds
// the text is selected and the status bar told how many. Beside it, as the baseline, a bare
// QString search over the same titles in the same process.

#include "app/docwindow/DocWindow.h"
#include "app/docwindow/DocWindowManagerSingleton.h"
#include "app/startup/MainStartup.h"
#include "bench/BenchClock.h"
#include "bench/BenchEnvironment.h"
#include "bench/BenchMap.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "framework/icons/IconDatabases.h"
#include "framework/managers/Container.h"
#include "framework/managers/ContainerFactory.h"
#include "framework/managers/ManagerLookup.h"
#include "language/find/FindManager.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/view/CanvasView.h"

#include <QCoreApplication>
#include <QTextStream>

#include <memory>

using namespace Orvan::Document;

namespace {

constexpr int DefaultIdeaCount = 10000;
constexpr int Branching = 4;
// Both the baseline and Find All keep the fastest of these rounds, so a round slowed by other work
// on the machine does not set the figure.
constexpr int Rounds = 5;
constexpr int Width = 60;
// Matches "Idea 7", "Idea 70" to "Idea 79", and so on: 1,111 of 10,000 titles.
const char Searched[] = "idea 7";
// Find All, forwards, neither whole words nor case sensitive.
constexpr int FindAllFlags = 12;

// Takes nanoseconds and prints milliseconds to two decimals: 1234567 becomes 1.23. The padding
// lines the figures up for any step shorter than Width.
void report(QTextStream &out, const QString &step, qint64 ns)
{
    out << step.leftJustified(Width, QLatin1Char(' ')) << QString::number(double(ns) / 1e6, 'f', 2)
        << " ms (processor)\n";
    out.flush();
}

} // namespace

int main(int argc, char **argv)
{
    const BenchEnvironment environment(argc, argv);
    QTextStream out(stdout);
    const int ideaCount = BenchEnvironment::ideaCountArgument(argc, argv, DefaultIdeaCount);
    Orvan::IconDB::IconDatabases::createAll(Orvan::OrvanBase::AppEnv::instance()->iconSize());
    Orvan::OrvanApp::MainStartup::registerManagers();

    auto document = std::make_unique<DocumentObj>(nullptr);
    document->createDefaultStructure();
    const QVector<IdeaNode *> ideas = buildBenchMap(document->documentNode(), ideaCount, Branching, QString());
    document->setState(Node::StateLive);
    if (ideas.isEmpty()) {
        out << "the map was not made\n";
        return 1;
    }
    // The titles are gathered ahead of the clock, so the baseline times the string search alone
    // and not the reading of titles from the ideas.
    QStringList titles;
    for (const IdeaNode *idea : ideas)
        titles.append(idea->title());

    auto *registry = Orvan::DocWindowMan::DocWindowManagerSingleton::instance();
    // The unique_ptr gives the document up here, so an early return below no longer deletes it.
    // The bare pointer is kept to read the selection count later.
    DocumentObj *shown = document.release();
    Orvan::DocWindowMan::DocWindow *window = registry->createDocWindow(shown, QStringLiteral("bench"), nullptr);
    // A null window gives a null map and a null finder, so the single test below covers all three.
    auto *map = qobject_cast<Orvan::MMView::MindmapViewImpl *>(window ? window->mindmapViewFrame() : nullptr);
    auto *finder = window ? qobject_cast<Orvan::FindMan::FindManager *>(Orvan::OrvanBase::managerOfKind(
                                window->container(), Orvan::OrvanBase::ManagerKind::Find))
                          : nullptr;
    if (!map || !finder) {
        out << "the window has no map or no find manager\n";
        return 1;
    }
    window->resize(1200, 800);
    window->show();
    map->canvasView()->setFocus(Qt::OtherFocusReason);
    // The finder takes up the map as its view only while events run. The wait ends as soon as it
    // has, and gives up after 200 passes of about 20 ms, some four seconds.
    for (int pass = 0; pass < 200 && finder->currentView() != map; ++pass)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (finder->currentView() != map) {
        out << "the find manager does not follow the map\n";
        return 1;
    }

    const QString text = QLatin1String(Searched);
    // -1 means no round has been timed yet. Starting from 0 would leave qMin at 0 for good.
    qint64 baseline = -1;
    int bareMatches = 0;
    for (int round = 0; round < Rounds; ++round) {
        BenchClock clock;
        int count = 0;
        for (const QString &title : qAsConst(titles))
            count += title.contains(text, Qt::CaseInsensitive) ? 1 : 0;
        const qint64 ns = clock.processorNs();
        bareMatches = count;
        baseline = baseline < 0 ? ns : qMin(baseline, ns);
    }

    qint64 best = -1;
    int selected = 0;
    for (int round = 0; round < Rounds; ++round) {
        // Each round starts with nothing selected, or later rounds would find their matches
        // selected already. The events this raises are run before the clock starts, so they are
        // not charged to the search.
        map->beginSelectionBatch();
        for (IdeaNode *idea : ideas)
            idea->setSelected(false);
        map->endSelectionBatch();
        QCoreApplication::processEvents();
        BenchClock clock;
        finder->handleFindClicked(text, FindAllFlags);
        // The clock is read before the events are run: the figure covers the call itself, not
        // repainting or other work it leaves queued.
        const qint64 ns = clock.processorNs();
        best = best < 0 ? ns : qMin(best, ns);
        selected = shown->documentNode()->selectedCount();
        QCoreApplication::processEvents();
    }

    out << "map of " << ideaCount << " ideas, " << bareMatches << " titles holding \"" << text << "\"\n";
    report(out, QStringLiteral("baseline: bare QString search over the titles"), baseline);
    report(out, QStringLiteral("Find All through the window's find manager"), best);
    // The baseline is raised to at least 1 ns, so a clock reading of zero cannot divide by zero. 6
    // ms against 2 ms prints 3.0x.
    out << "  ideas selected: " << selected << "; ratio to the baseline: "
        << QString::number(double(best) / double(qMax<qint64>(1, baseline)), 'f', 1) << "x\n";
    out.flush();

    window->forceClose();
    // Qt's processEvents does not by itself carry out deleteLater, so those deletions are sent
    // explicitly. Several passes are made because one deletion may queue another.
    for (int pass = 0; pass < 20; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    Orvan::OrvanBase::setContainerFactory(nullptr);
    // The last round's selection must match the bare search, whatever the map's size: with 500
    // ideas both should give 11, "Idea 7" and "Idea 70" to "Idea 79". A mismatch makes the exit
    // status 1.
    return selected == bareMatches ? 0 : 1;
}
