// The memory a document of 10,000 ideas (or the count given as the first argument) holds once
// the program has opened it and shows its map and text view, beside the memory the same
// document takes when built in memory by code; and the peak while opening, beside a bare
// QDomDocument parse of the file. Each side runs in a process of its own (this program started
// again with a stage name), so that no side inherits memory another one freed. A window with
// an empty document is open first in every stage, as when the program starts, so that what is
// measured is what the document adds. Resident and peak come from /proc/self/status.

#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "app/docwindow/DocWindowManagerSingleton.h"
#include "app/startup/MainStartup.h"
#include "bench/BenchEnvironment.h"
#include "bench/BenchMap.h"
#include "bench/BenchMemory.h"
#include "bench/FirstPaint.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "framework/icons/IconDatabases.h"
#include "framework/managers/ContainerFactory.h"
#include "framework/views/DocViewFrame.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/view/CanvasView.h"
#include "persistence/native/DocExporter.h"
#include "persistence/native/DocExporterFactory.h"

#include <QApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdlib>
#include <memory>

using namespace Orvan::Document;

namespace {

constexpr int DefaultIdeaCount = 10000;
constexpr int Branching = 4;
constexpr int Runs = 2;
constexpr int Width = 60;
const QString BodyPattern = QStringLiteral("<p>Notes on idea %1 with <b>some</b> words.</p>");

// Runs the event loop for a while: lets what the windows do after their first paint (text
// laid out in steps, timers) finish before the resident size is read.
void settle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Shows the window with its map and text view side by side until both have painted.
bool showUntilPainted(Orvan::DocWindowMan::DocWindow *window)
{
    auto *map = qobject_cast<Orvan::MMView::MindmapViewImpl *>(window ? window->mindmapViewFrame() : nullptr);
    QWidget *text = window ? window->textViewFrame() : nullptr;
    if (!map || !text)
        return false;
    FirstPaint mapPainted(map->canvasView()->viewport());
    FirstPaint textPainted(text);
    qApp->installEventFilter(&mapPainted);
    qApp->installEventFilter(&textPainted);
    window->resize(1200, 800);
    window->splitEvenly();
    window->show();
    QElapsedTimer clock;
    clock.start();
    while ((!mapPainted.painted || !textPainted.painted) && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    qApp->removeEventFilter(&mapPainted);
    qApp->removeEventFilter(&textPainted);
    return mapPainted.painted && textPainted.painted;
}

struct StageFigures
{
    qint64 residentKb = -1;
    qint64 peakKb = -1;
};

void printFigure(QTextStream &out, const QString &key, qint64 kb)
{
    out << key << ' ' << kb << '\n';
}

// One stage in this process; prints "key kB" lines growing from the resident size before it.
int runStage(const QString &stage, const QString &path, int ideaCount)
{
    QTextStream out(stdout);
    Orvan::IconDB::IconDatabases::createAll(Orvan::OrvanBase::AppEnv::instance()->iconSize());
    Orvan::OrvanApp::MainStartup::registerManagers();
    auto *windows = Orvan::DocWindowMan::DocWindowManagerSingleton::instance();
    auto *documents = Orvan::DocMan::DocumentManagerSingleton::instance();

    if (stage == QLatin1String("parse")) {
        // The bare side: the file read and parsed into a tree, nothing more.
        const qint64 before = statusKb("VmRSS");
        resetPeak();
        {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return 1;
            QDomDocument dom;
            if (!dom.setContent(file.readAll()))
                return 1;
            printFigure(out, QStringLiteral("resident"), statusKb("VmRSS") - before);
        }
        printFigure(out, QStringLiteral("peak"), statusKb("VmHWM") - before);
        return 0;
    }

    // The program's own first window, with the empty document it starts with.
    DocumentObj *empty = documents->newEmptyDocument();
    if (!showUntilPainted(windows->createDocWindow(empty, empty->caption(), nullptr)))
        return 1;
    settle(500);
    const qint64 before = statusKb("VmRSS");
    if (!resetPeak())
        printFigure(out, QStringLiteral("nopeak"), 0);

    DocumentObj *document = nullptr;
    if (stage == QLatin1String("code")) {
        document = documents->newDocument(nullptr);
        document->createDefaultStructure();
        if (buildBenchMap(document->documentNode(), ideaCount, Branching, BodyPattern).isEmpty())
            return 1;
        // The links are made without the steps an edit takes: live, as in a read document,
        // the map draws them.
        for (const QPointer<Node> &child : document->documentNode()->childList()) {
            if (auto *link = qobject_cast<LinkNode *>(child.data()))
                link->setState(Node::StateLive);
        }
        document->clearUndoStack();
        printFigure(out, QStringLiteral("document"), statusKb("VmRSS") - before);
    } else {
        document = documents->openDocument(nullptr, path, false);
        if (!document)
            return 1;
        printFigure(out, QStringLiteral("document"), statusKb("VmRSS") - before);
    }
    if (!showUntilPainted(windows->createDocWindow(document, document->fileName(), nullptr)))
        return 1;
    printFigure(out, QStringLiteral("painted"), statusKb("VmRSS") - before);
    settle(1500);
    printFigure(out, QStringLiteral("resident"), statusKb("VmRSS") - before);
    printFigure(out, QStringLiteral("peak"), statusKb("VmHWM") - before);
    out.flush();
    // Teardown is not measured: the process ends here.
    std::_Exit(0);
}

// Runs one stage in a process of its own; empty when it failed.
QMap<QString, qint64> stageInChild(const QString &stage, const QString &path, int ideaCount)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QString::number(ideaCount), QStringLiteral("--stage"), stage, path});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return {};
    QMap<QString, qint64> figures;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        if (parts.size() == 2)
            figures.insert(QString::fromLatin1(parts.at(0)), parts.at(1).toLongLong());
    }
    return figures;
}

QString megabytes(qint64 kb)
{
    return QString::number(double(kb) / 1024.0, 'f', 1) + QStringLiteral(" MB");
}

} // namespace

int main(int argc, char **argv)
{
    const BenchEnvironment environment(argc, argv);
    const int ideaCount = BenchEnvironment::ideaCountArgument(argc, argv, DefaultIdeaCount);
    const QStringList arguments = QCoreApplication::arguments();
    const int stageAt = arguments.indexOf(QStringLiteral("--stage"));
    if (stageAt > 0 && stageAt + 2 < arguments.size())
        return runStage(arguments.at(stageAt + 1), arguments.at(stageAt + 2), ideaCount);

    QTextStream out(stdout);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bench.twvd"));
    {
        auto document = std::make_unique<DocumentObj>(nullptr);
        document->createDefaultStructure();
        if (buildBenchMap(document->documentNode(), ideaCount, Branching, BodyPattern).isEmpty()) {
            out << "the map was not made\n";
            return 1;
        }
        const std::unique_ptr<Orvan::Persistence::DocExporter> exporter(
            Orvan::Persistence::createDocExporter(1, QString()));
        QByteArray saved;
        exporter->exportToBuffer(&saved, path, document.get());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(saved) != saved.size()) {
            out << "the file was not written\n";
            return 1;
        }
        out << "document of " << ideaCount << " ideas, " << saved.size() << " bytes\n";
    }

    // Memory does not vary much from run to run, but other programs on a shared machine can
    // push pages out: the largest figure of a few runs counts for each side.
    QMap<QString, QMap<QString, qint64>> best;
    for (int run = 0; run < Runs; ++run) {
        for (const QString &stage : {QStringLiteral("code"), QStringLiteral("parse"), QStringLiteral("open")}) {
            const QMap<QString, qint64> figures = stageInChild(stage, path, ideaCount);
            if (figures.isEmpty()) {
                out << "the stage " << stage << " failed\n";
                return 1;
            }
            for (auto it = figures.cbegin(); it != figures.cend(); ++it)
                best[stage][it.key()] = std::max(best[stage].value(it.key(), -1), it.value());
        }
    }
    if (best.value(QStringLiteral("open")).contains(QStringLiteral("nopeak")))
        out << "(the kernel does not reset the peak: peaks include start-up)\n";

    const auto line = [&out](const QString &what, qint64 kb) {
        out << what.leftJustified(Width, QLatin1Char(' ')) << megabytes(kb) << '\n';
    };
    const QMap<QString, qint64> code = best.value(QStringLiteral("code"));
    const QMap<QString, qint64> parse = best.value(QStringLiteral("parse"));
    const QMap<QString, qint64> open = best.value(QStringLiteral("open"));
    line(QStringLiteral("baseline: document built in code"), code.value(QStringLiteral("document")));
    line(QStringLiteral("  the same, map and text view shown"), code.value(QStringLiteral("resident")));
    line(QStringLiteral("baseline: bare DOM parse, held"), parse.value(QStringLiteral("resident")));
    line(QStringLiteral("baseline: bare DOM parse, peak"), parse.value(QStringLiteral("peak")));
    line(QStringLiteral("opened: document read"), open.value(QStringLiteral("document")));
    line(QStringLiteral("opened: map and text view first painted"), open.value(QStringLiteral("painted")));
    line(QStringLiteral("opened: resident once settled"), open.value(QStringLiteral("resident")));
    line(QStringLiteral("opened: peak while opening"), open.value(QStringLiteral("peak")));
    const double built = double(qMax<qint64>(1, code.value(QStringLiteral("document"))));
    out << "opened and shown / built in code: "
        << QString::number(double(open.value(QStringLiteral("resident"))) / built, 'f', 2)
        << "x (target at most 1.5x); against built in code and shown: "
        << QString::number(double(open.value(QStringLiteral("resident")))
                               / double(qMax<qint64>(1, code.value(QStringLiteral("resident")))),
                           'f', 2)
        << "x\n";
    out << "peak while opening / bare parse peak: "
        << QString::number(double(open.value(QStringLiteral("peak")))
                               / double(qMax<qint64>(1, parse.value(QStringLiteral("peak")))),
                           'f', 2)
        << "x\n";
    out.flush();
    Orvan::OrvanBase::setContainerFactory(nullptr);
    return 0;
}
