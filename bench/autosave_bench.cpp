// Autosaves a map of 10,000 ideas (or the count given as the argument) shown in its window, as
// the document's own timer does, and prints the longest time the window's thread did not turn
// its event loop from the moment the copy was asked for until the copy was on disk and
// recorded: what a person feels as the window stopping (and how much of that stop the thread
// spent working, the rest being the machine's other load). Beside it, in the same run, the
// baseline: the native writer alone writing the same document on the window's thread, which
// stops the window for as long as it writes. Three rounds, each after an edit that makes a
// new copy due.

#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "app/docwindow/DocWindowManagerSingleton.h"
#include "app/startup/MainStartup.h"
#include "bench/BenchClock.h"
#include "bench/BenchEnvironment.h"
#include "bench/BenchMap.h"
#include "bench/FirstPaint.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "framework/app/AppEnv.h"
#include "framework/icons/IconDatabases.h"
#include "framework/managers/ContainerFactory.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/view/CanvasView.h"
#include "persistence/export/ExporterRegistration.h"
#include "persistence/native/XMLStreamDocExporter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <functional>

#include <memory>

#include <ctime>

using namespace Orvan::Document;

namespace {

constexpr int Branching = 4;
constexpr int Rounds = 3;

double ms(qint64 nanoseconds)
{
    return double(nanoseconds) / 1e6;
}

// The window of the map; first is its first idea.
Orvan::DocWindowMan::DocWindow *openMapWindow(int ideaCount, const QString &fileName, IdeaNode **first)
{
    auto document = std::make_unique<DocumentObj>(nullptr);
    document->createDefaultStructure();
    const QVector<IdeaNode *> ideas =
        buildBenchMap(document->documentNode(), ideaCount, Branching, QStringLiteral("<p>Notes on idea %1.</p>"));
    if (ideas.isEmpty())
        return nullptr;
    *first = ideas.first();
    document->setState(Node::StateLive);
    document->clearUndoStack();
    document->setFileName(fileName);
    auto *registry = Orvan::DocWindowMan::DocWindowManagerSingleton::instance();
    Orvan::DocWindowMan::DocWindow *window = registry->createDocWindow(document.release(), fileName, nullptr);
    auto *map = qobject_cast<Orvan::MMView::MindmapViewImpl *>(window ? window->mindmapViewFrame() : nullptr);
    if (!map)
        return nullptr;
    showUntilPainted(window, map->canvasView()->viewport(), 2000);
    return window;
}

// The window's thread's own processor time: a loaded machine stops a thread too, and only this
// says what of a stop the thread spent working.
qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The longest gap between two turns of the window's event loop while the condition is false
// (its wall time and the thread's processor time in it), and the wall time until it held;
// -1 when it did not hold within a minute.
struct Stop
{
    qint64 longestNs = -1;
    qint64 longestCpuNs = -1;
    qint64 untilNs = -1;
};

Stop longestStopUntil(const std::function<void()> &start, const std::function<bool()> &done)
{
    Stop stop;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 lastCpu = 0;
    qint64 longest = 0;
    qint64 longestCpu = 0;
    const auto beat = [&] {
        const qint64 now = clock.nsecsElapsed();
        const qint64 cpu = threadCpuNs();
        if (now - last > longest) {
            longest = now - last;
            longestCpu = cpu - lastCpu;
        }
        last = now;
        lastCpu = cpu;
    };
    QTimer beats;
    beats.setInterval(0);
    QObject::connect(&beats, &QTimer::timeout, beat);
    beats.start();
    clock.start();
    lastCpu = threadCpuNs();
    start();
    while (!done()) {
        if (clock.elapsed() > 60000)
            return stop;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    // The turn after the copy was recorded counts too: the record may have been its last step.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    beat();
    stop.longestNs = longest;
    stop.longestCpuNs = longestCpu;
    stop.untilNs = clock.nsecsElapsed();
    return stop;
}

void benchRound(QTextStream &out, int round, DocumentObj *document, IdeaNode *edited, const QString &copy,
                const QString &bare)
{
    // An edit makes a copy due, as a person's change does.
    edited->setTitle(QStringLiteral("Edited in round %1").arg(round));
    QFile::remove(copy);
    document->setAutoSaveFileName(QString());
    // The window shows the edit before the copy is asked for: its repaint is not the copy's.
    QElapsedTimer settling;
    settling.start();
    while (settling.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const Stop autosave = longestStopUntil([document] { document->callAutoSave(); },
                                           [document, copy] {
                                               return document->autoSaveFileName() == copy && QFileInfo::exists(copy)
                                                   && !(document->autoSavedVersion() < document->version());
                                           });
    if (autosave.longestNs < 0) {
        out << "round " << round << ": the autosave copy was not written within a minute\n";
        return;
    }
    const BenchClock writer;
    try {
        Orvan::Persistence::XMLStreamDocExporter bareWriter;
        bareWriter.exportToFile(bare, document);
    } catch (...) {
        out << "round " << round << ": the native writer failed\n";
        return;
    }
    const qint64 writerNs = writer.wallNs();
    out << "round " << round << ": autosave, longest stop of the window's thread "
        << QString::number(ms(autosave.longestNs), 'f', 1) << " ms (of it working "
        << QString::number(ms(autosave.longestCpuNs), 'f', 1) << " ms; copy on disk after "
        << QString::number(ms(autosave.untilNs), 'f', 1) << " ms); baseline: the native writer alone on that thread "
        << QString::number(ms(writerNs), 'f', 1) << " ms; stop / baseline "
        << QString::number(double(autosave.longestNs) / double(qMax<qint64>(1, writerNs)), 'f', 3) << "x\n";
    out.flush();
}

} // namespace

int main(int argc, char **argv)
{
    const BenchEnvironment environment(argc, argv);
    QTextStream out(stdout);
    Orvan::IconDB::IconDatabases::createAll(Orvan::OrvanBase::AppEnv::instance()->iconSize());
    Orvan::OrvanApp::MainStartup::registerManagers();
    Orvan::Persistence::registerExporters();
    Orvan::DocMan::DocumentManagerSingleton::instance()->setDocumentSuffix(QStringLiteral("twvd"));

    const int ideaCount = BenchEnvironment::ideaCountArgument(argc, argv, 10000);
    QTemporaryDir folder;
    const QString plan = folder.filePath(QStringLiteral("plan.twvd"));
    IdeaNode *first = nullptr;
    Orvan::DocWindowMan::DocWindow *window = openMapWindow(ideaCount, plan, &first);
    auto *document = window ? DocumentObj::toDocumentObj(window->document()) : nullptr;
    if (!document) {
        out << "the map window was not made\n";
        return 1;
    }
    out << ideaCount << " ideas shown in their window, autosaved beside " << QFileInfo(plan).fileName() << "\n";
    for (int round = 1; round <= Rounds; ++round)
        benchRound(out, round, document, first, plan + QLatin1Char('~'), folder.filePath(QStringLiteral("bare.twvd")));
    window->forceClose();
    Orvan::OrvanBase::setContainerFactory(nullptr);
    return 0;
}
