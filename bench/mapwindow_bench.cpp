// Opens a native document of 10,000 ideas (or the count given as the first argument) the way
// the program does: the file read into a document, a document window made for it with the
// program's managers, and the window shown until its map pane has painted the map once, with
// the time of each of these stages. The baseline, in the same run, is what the other
// benchmarks time for the same document: the native open alone and the map's scene built from
// the opened document. The figures compared are the processor time of all threads, since the
// reader parses on a thread of its own.

#include "app/docwindow/DocWindow.h"
#include "app/docwindow/DocWindowManagerSingleton.h"
#include "app/startup/MainStartup.h"
#include "bench/BenchClock.h"
#include "bench/FirstPaint.h"
#include "bench/BenchEnvironment.h"
#include "bench/BenchMap.h"
#include "bench/BenchNative.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/Node.h"
#include "framework/icons/IconDatabases.h"
#include "framework/managers/ContainerFactory.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/view/CanvasView.h"
#include "persistence/native/DocExporter.h"
#include "persistence/native/DocExporterFactory.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <vector>

#include <ctime>

using namespace Orvan::Document;

namespace {

constexpr int DefaultIdeaCount = 10000;
constexpr int Branching = 4;
// Seven rounds left the ratio of the medians up to a tenth apart from run to run on a shared
// machine, more than the margin the target leaves; eleven keep it within a few hundredths, for
// a few seconds more.
constexpr int Rounds = 11;
constexpr int Width = 56;

// The processor time of every thread of the process: the reader parses on a thread of its
// own, so the reading thread's time alone would leave the parse out.
class ProcessClock
{
public:
    ProcessClock() { restart(); }
    void restart() { m_start = now(); }
    qint64 processorNs() const { return now() - m_start; }

private:
    static qint64 now()
    {
        timespec time{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
        return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
    }

    qint64 m_start = 0;
};

// A step's line, with the processor time of all threads beside that of this one.
void report(QTextStream &out, const QString &step, const BenchClock &clock, const ProcessClock &all)
{
    out << step.leftJustified(Width, QLatin1Char(' ')) << QString::number(double(clock.wallNs()) / 1e6, 'f', 1)
        << " ms (processor " << QString::number(double(clock.processorNs()) / 1e6, 'f', 1)
        << " ms, all threads " << QString::number(double(all.processorNs()) / 1e6, 'f', 1) << " ms)\n";
    out.flush();
}

qint64 quickest(const std::vector<qint64> &runs) { return *std::min_element(runs.begin(), runs.end()); }

// The middle run: a round that another user's load slowed, or one that met a quiet moment,
// moves it less than it moves the quickest, which counted alone swung the ratio by a tenth.
qint64 median(std::vector<qint64> runs)
{
    std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
    return runs[runs.size() / 2];
}

QString ms(qint64 ns) { return QString::number(double(ns) / 1e6, 'f', 1); }

QString ratio(qint64 window, qint64 open, qint64 scene)
{
    return QString::number(double(window) / double(qMax<qint64>(1, open + scene)), 'f', 2);
}

} // namespace

int main(int argc, char **argv)
{
    const BenchEnvironment environment(argc, argv);
    QTextStream out(stdout);
    const int ideaCount = BenchEnvironment::ideaCountArgument(argc, argv, DefaultIdeaCount);
    Orvan::IconDB::IconDatabases::createAll(Orvan::OrvanBase::AppEnv::instance()->iconSize());
    Orvan::OrvanApp::MainStartup::registerManagers();

    QByteArray saved;
    {
        auto document = std::make_unique<DocumentObj>(nullptr);
        document->createDefaultStructure();
        if (buildBenchMap(document->documentNode(), ideaCount, Branching,
                          QStringLiteral("<p>Notes on idea %1 with <b>some</b> words.</p>"))
                .isEmpty()) {
            out << "the map was not made\n";
            return 1;
        }
        const std::unique_ptr<Orvan::Persistence::DocExporter> exporter(
            Orvan::Persistence::createDocExporter(1, QString()));
        exporter->exportToBuffer(&saved, QStringLiteral("bench.twvd"), document.get());
    }
    out << "document of " << ideaCount << " ideas, " << saved.size() << " bytes\n";

    // A first open warms what every open needs once (shapes, styles, the reader's tables).
    readBenchNative(saved);

    // The machine the benchmarks run on is shared: each side is run several times in turn,
    // and each side's median run is compared.
    auto *registry = Orvan::DocWindowMan::DocWindowManagerSingleton::instance();
    std::vector<qint64> openRuns;
    std::vector<qint64> sceneRuns;
    std::vector<qint64> windowRuns;
    for (int round = 0; round < Rounds; ++round) {
        BenchClock timer;
        ProcessClock timerAll;
        std::unique_ptr<DocumentObj> opened = readBenchNative(saved);
        const qint64 openNs = timerAll.processorNs();
        report(out, QStringLiteral("baseline: native open"), timer, timerAll);
        if (!opened) {
            out << "the document was not read\n";
            return 1;
        }
        timer.restart();
        timerAll.restart();
        {
            Orvan::MMView::Canvas canvas(nullptr, opened->documentNode(), nullptr, QUuid::createUuid());
            canvas.setDocumentNode(opened->documentNode());
            const qint64 sceneNs = timerAll.processorNs();
            report(out, QStringLiteral("baseline: map scene built"), timer, timerAll);
            openRuns.push_back(openNs);
            sceneRuns.push_back(sceneNs);
        }
        opened.reset();
        // The baseline's document goes with the event loop, as every document does: it is
        // gone before the program's road starts, as the last round's window is before the
        // baseline, so that both opens start from the same heap.
        for (int pass = 0; pass < 5; ++pass)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // The program's road: read, make the window, show it until the map is painted.
        timer.restart();
        timerAll.restart();
        BenchClock stage;
        ProcessClock stageAll;
        std::unique_ptr<DocumentObj> document = readBenchNative(saved);
        report(out, QStringLiteral("  of which: read"), stage, stageAll);
        stage.restart();
        stageAll.restart();
        // Made live as the program's loader does: the views treat only live ideas as there.
        if (document)
            document->setState(Node::StateLive);
        report(out, QStringLiteral("  of which: made live"), stage, stageAll);
        stage.restart();
        stageAll.restart();
        Orvan::DocWindowMan::DocWindow *window
            = document ? registry->createDocWindow(document.release(), QStringLiteral("bench"), nullptr) : nullptr;
        report(out, QStringLiteral("  of which: window made"), stage, stageAll);
        stage.restart();
        stageAll.restart();
        auto *map = qobject_cast<Orvan::MMView::MindmapViewImpl *>(window ? window->mindmapViewFrame() : nullptr);
        if (!map) {
            out << "the window shows no map\n";
            return 1;
        }
        showUntilPainted(window, map->canvasView()->viewport());
        const qint64 windowNs = timerAll.processorNs();
        report(out, QStringLiteral("  of which: shown until painted"), stage, stageAll);
        report(out, QStringLiteral("open in a window until the map is painted"), timer, timerAll);
        windowRuns.push_back(windowNs);
        if (round == 0)
            out << "  items: " << map->canvas()->canvasIdeaNodes().size() << " ideas, "
                << map->canvas()->canvasLinkNodes().size() << " links\n";
        // The window and its document go before the next round, so that their teardown is
        // not timed as part of the next open.
        const QPointer<Orvan::DocWindowMan::DocWindow> closing(window);
        const QPointer<DocumentObj> closingDocument(map->document());
        window->forceClose();
        for (int pass = 0; pass < 100 && (closing || closingDocument); ++pass) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        for (int pass = 0; pass < 5; ++pass) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        if (closing || closingDocument)
            out << "  the window or its document outlived closing\n";
    }
    out << "quickest: open " << ms(quickest(openRuns)) << " ms + scene " << ms(quickest(sceneRuns)) << " ms; window "
        << ms(quickest(windowRuns)) << " ms (processor, all threads): "
        << ratio(quickest(windowRuns), quickest(openRuns), quickest(sceneRuns)) << "x\n";
    out << "median of " << Rounds << ": open " << ms(median(openRuns)) << " ms + scene " << ms(median(sceneRuns))
        << " ms; window " << ms(median(windowRuns)) << " ms (processor, all threads)\n";
    out << "window / (open + scene), medians: " << ratio(median(windowRuns), median(openRuns), median(sceneRuns))
        << "x (target at most 1.3x)\n";
    out.flush();
    Orvan::OrvanBase::setContainerFactory(nullptr);
    return 0;
}
