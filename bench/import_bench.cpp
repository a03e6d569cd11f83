// Opens a tab-indented outline of 40 MB (or the megabytes given as the first argument, 0.5 for half) as File >
// Open does once the person has said to read it as an outline, and prints its time and the
// memory it took at its peak beside a bare read of the file's lines in the same process (a text
// stream's lines into a list), the least any reading of the outline costs. Then the read
// document is placed in a window, which is shown until its map has painted: that time is
// printed too, beside the bare read and the open, for the outline and for one of a quarter of
// its size, so that its growth shows (TW_BENCH_ONLY=outline,window; outline alone leaves the
// window out), with the longest the window then stops in the seconds after it has painted. The outline is a tree four levels deep with lines of a few words, the shape of
// notes kept as an outline. Then
// the same for a CSV in the CSV importer's own form with every row below the first, the widest
// tree a file makes (TW_BENCH_ONLY=outline or csv runs one of them). Each run is a process of
// its own, three of each, and every run's figures are printed, so that a shared machine's noise
// shows.

#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "app/docwindow/DocWindowManagerSingleton.h"
#include "app/startup/MainStartup.h"
#include "bench/FirstPaint.h"
#include "framework/icons/IconDatabases.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/view/CanvasView.h"
#include "bench/BenchClock.h"
#include "bench/BenchEnvironment.h"
#include "bench/BenchMemory.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "persistence/native/ImporterFactory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QVector>

#include <functional>
#include <memory>

namespace {

constexpr int DefaultMegabytes = 40;
constexpr int Runs = 3;
// Long enough for the work the window leaves until it has shown the map (a preview waits a
// second for the map to rest).
constexpr int AfterPaintMilliseconds = 3000;

const char *const Words[] = {"budget", "plan", "review", "draft", "customer", "supplier", "risk", "training",
                             "office", "release", "quality", "meeting", "summary", "figures", "goals"};

// A file of the lines line(n) gives for n = 0, 1, ... until it holds the bytes, after the header.
template <typename Line>
bool writeLines(const QString &path, qint64 bytes, const QByteArray &header, Line line)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block = header;
    qint64 written = 0;
    for (int n = 0; written < bytes; ++n) {
        const QByteArray next = line(n);
        block += next;
        written += next.size();
        if (block.size() > (1 << 20)) {
            if (file.write(block) != block.size())
                return false;
            block.clear();
        }
    }
    return file.write(block) == block.size() && file.flush();
}

// Two to six words after a number.
QByteArray words(int n)
{
    QByteArray text;
    for (int w = 0; w < 2 + n % 5; ++w)
        text += ' ' + QByteArray(Words[(n * 7 + w * 3) % 15]);
    return text;
}

// Lines of a few words below headings, ten children to a heading, four levels deep.
bool writeOutline(const QString &path, qint64 bytes)
{
    return writeLines(path, bytes, QByteArray(), [](int n) -> QByteArray {
        const int depth = n == 0 ? 0 : 1 + (n % 10 == 1 ? 0 : n % 10 < 4 ? 1 : n % 10 < 7 ? 2 : 3);
        return QByteArray(depth, '\t') + "Item " + QByteArray::number(n) + words(n) + '\n';
    });
}

// The CSV importer's own form, every row numbered on its own: one idea with all the others
// below it, the widest tree a file gives.
bool writeFlatCsv(const QString &path, qint64 bytes)
{
    return writeLines(path, bytes, "id,title\n", [](int n) -> QByteArray {
        return QByteArray::number(n + 1) + ",Row " + QByteArray::number(n + 1) + words(n + 1) + '\n';
    });
}

struct Figures
{
    double ms = 0;
    qint64 peakKb = 0;
    int count = 0;
};

Figures bareRead(const QString &path)
{
    const qint64 before = statusKb("VmRSS");
    resetPeak();
    BenchClock clock;
    QStringList lines;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QTextStream stream(&file);
        while (!stream.atEnd())
            lines.append(stream.readLine());
    }
    Figures figures{double(clock.wallNs()) / 1e6, statusKb("VmHWM") - before, int(lines.size())};
    return figures;
}

Figures openFile(const QString &path, int type, std::unique_ptr<Orvan::Document::DocumentObj> *opened)
{
    const qint64 before = statusKb("VmRSS");
    resetPeak();
    BenchClock clock;
    std::unique_ptr<Orvan::Document::DocumentObj> document(
        Orvan::DocMan::DocumentManagerSingleton::instance()->importAsNewDocument(
            path, type));
    Figures figures{double(clock.wallNs()) / 1e6, statusKb("VmHWM") - before,
                    document ? int(document->documentNode()->children().size()) : 0};
    *opened = std::move(document);
    return figures;
}

// How the window's event loop went on within the milliseconds after its first paint: the
// longest it stood still, and when the last stop longer than a tenth of a second ended (work
// that runs then, such as a picture of the whole map or another paint of it, stops the window).
// Under a profiler the window runs many times slower: TW_BENCH_WATCH_MS watches it longer.
int watchMilliseconds()
{
    return qEnvironmentVariableIsSet("TW_BENCH_WATCH_MS") ? qEnvironmentVariableIntValue("TW_BENCH_WATCH_MS")
                                                          : AfterPaintMilliseconds;
}

struct AfterPaint
{
    double longestStopMs = 0;
    double stillFromMs = 0;
    // Each later paint of the map: its zoom, and until the window next ran.
    QVector<QPair<double, double>> paints;
};

// Notes each paint of the view's viewport, at the view's zoom, as it begins.
class PaintLog : public QObject
{
public:
    explicit PaintLog(Orvan::MMView::CanvasView *view)
        : m_view(view)
    {
        view->viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            begun(m_view->transform().m11());
        return false;
    }
    std::function<void(double)> begun;

private:
    Orvan::MMView::CanvasView *m_view;
};

AfterPaint watchAfterPaint(int forMs, Orvan::MMView::CanvasView *view)
{
    constexpr qint64 StopNs = 100 * 1000 * 1000;
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    AfterPaint seen;
    qint64 paintBegan = -1;
    const auto note = [&](qint64 now) {
        if (now - last > StopNs)
            seen.stillFromMs = double(now) / 1e6;
        seen.longestStopMs = qMax(seen.longestStopMs, double(now - last) / 1e6);
        last = now;
        if (paintBegan >= 0)
            seen.paints.last().second = double(now - paintBegan) / 1e6;
        paintBegan = -1;
    };
    std::unique_ptr<PaintLog> log;
    if (view) {
        log = std::make_unique<PaintLog>(view);
        log->begun = [&](double zoom) {
            paintBegan = clock.nsecsElapsed();
            seen.paints.append({zoom, 0.0});
        };
    }
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] { note(clock.nsecsElapsed()); });
    tick.start();
    while (clock.elapsed() < forMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    note(clock.nsecsElapsed());
    return seen;
}

// The read document in a window of its own, as File > Open places it, until its map has
// painted once; madeMs is the part until the window stood, before it was shown, and shownMs
// the part from the show until the paint began, and after how the window went on after it.
Figures showInWindow(std::unique_ptr<Orvan::Document::DocumentObj> document, double *madeMs, double *shownMs,
                     AfterPaint *after)
{
    const qint64 before = statusKb("VmRSS");
    resetPeak();
    BenchClock clock;
    const int count = int(document->documentNode()->children().size());
    Orvan::DocWindowMan::DocWindow *window = Orvan::DocWindowMan::DocWindowManagerSingleton::instance()->createDocWindow(
        document.release(), QStringLiteral("outline"), nullptr);
    *madeMs = double(clock.wallNs()) / 1e6;
    auto *map = qobject_cast<Orvan::MMView::MindmapViewImpl *>(window->mindmapViewFrame());
    qint64 paintBeganNs = 0;
    if (map)
        showUntilPainted(window, map->canvasView()->viewport(), 0, &paintBeganNs);
    *shownMs = double(paintBeganNs) / 1e6;
    const Figures figures{double(clock.wallNs()) / 1e6, statusKb("VmHWM") - before, map ? count : 0};
    *after = watchAfterPaint(watchMilliseconds(), map ? map->canvasView() : nullptr);
    return figures;
}

void print(QTextStream &out, const QString &step, const Figures &figures, double fileMb)
{
    out << step.leftJustified(40, QLatin1Char(' ')) << QString::number(figures.ms, 'f', 0).rightJustified(8)
        << " ms   peak " << QString::number(double(figures.peakKb) / 1024, 'f', 0).rightJustified(6) << " MB ("
        << QString::number(double(figures.peakKb) / 1024 / fileMb, 'f', 1) << "x the file)   " << figures.count
        << (step.startsWith(QLatin1String("bare")) ? " lines\n" : " nodes, ideas and links\n");
    out.flush();
}

} // namespace

// One run in a process of its own: memory that an earlier run freed stays with the process and
// would hide what a later one takes.
void runApart(const char *program, const QString &label, const QString &path, int type, bool window = false)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QString::fromLocal8Bit(program), {QStringLiteral("--run"), label, path, QString::number(type),
                                                  window ? QStringLiteral("window") : QString()});
    child.waitForFinished(-1);
}

int runOnce(const QStringList &arguments)
{
    QTextStream out(stdout);
    const QString label = arguments.value(0);
    const QString path = arguments.value(1);
    const int type = arguments.value(2).toInt();
    const bool window = arguments.value(3) == QLatin1String("window");
    const double fileMb = double(QFile(path).size()) / (1 << 20);
    Orvan::IconDB::IconDatabases::createAll(Orvan::OrvanBase::AppEnv::instance()->iconSize());
    Orvan::OrvanApp::MainStartup::registerManagers();
    const Figures bare = bareRead(path);
    print(out, QStringLiteral("bare read of the lines, %1").arg(label), bare, fileMb);
    std::unique_ptr<Orvan::Document::DocumentObj> document;
    const Figures opened = openFile(path, type, &document);
    print(out, QStringLiteral("open, %1").arg(label), opened, fileMb);
    if (document && window) {
        double madeMs = 0;
        double shownMs = 0;
        AfterPaint after;
        const Figures shown = showInWindow(std::move(document), &madeMs, &shownMs, &after);
        print(out, QStringLiteral("read to window painted, %1").arg(label), shown, fileMb);
        out << "  read to window painted: " << QString::number(shown.ms / qMax(1.0, bare.ms), 'f', 0)
            << "x the bare read of the lines, " << QString::number(shown.ms / qMax(1.0, opened.ms), 'f', 2)
            << "x the open; the window made in " << QString::number(madeMs, 'f', 0) << " ms, its paint begun "
            << QString::number(shownMs, 'f', 0) << " ms after it was shown\n"
            << "  then, within " << watchMilliseconds() / 1000 << " s, the window's longest stop "
            << QString::number(after.longestStopMs, 'f', 0) << " ms; read to the window standing still "
            << QString::number(shown.ms + after.stillFromMs, 'f', 0) << " ms\n";
        out << "  the map painted again " << after.paints.size() << " times:";
        for (const auto &paint : qAsConst(after.paints))
            out << " at " << QString::number(paint.first * 100, 'g', 3) << "% (" << QString::number(paint.second, 'f', 0)
                << " ms)";
        out << "\n";
        out.flush();
    }
    return 0;
}

int main(int argc, char **argv)
{
    BenchEnvironment environment(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.value(0) == QLatin1String("--run"))
        return runOnce(arguments.mid(1));
    const double asked = arguments.value(0).toDouble();
    const double megabytes = asked > 0 ? asked : DefaultMegabytes;
    QTextStream out(stdout);
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("outline.txt"));
    // Shown in a window, the outline is opened at a quarter of the size too, so that how the
    // time to the first paint grows with the map shows beside how the reading grows.
    const bool window = BenchEnvironment::runsPart("window");
    QVector<double> sizes;
    if (window)
        sizes.append(megabytes / 4);
    sizes.append(megabytes);
    for (const double size : sizes) {
        if (!BenchEnvironment::runsPart("outline"))
            break;
        if (!writeOutline(path, qint64(size * (1 << 20)))) {
            out << "could not write " << path << "\n";
            return 1;
        }
        out << "outline of " << QString::number(double(QFile(path).size()) / (1 << 20), 'f', 1) << " MB\n";
        out.flush();
        for (int run = 1; run <= Runs; ++run)
            runApart(argv[0], QStringLiteral("outline run %1").arg(run), path, Orvan::Persistence::TabOutlineImporterType,
                     window);
    }
    if (!BenchEnvironment::runsPart("csv"))
        return 0;
    const QString csv = QDir(folder.path()).filePath(QStringLiteral("rows.csv"));
    if (!writeFlatCsv(csv, qint64(megabytes * (1 << 20)))) {
        out << "could not write " << csv << "\n";
        return 1;
    }
    out << "CSV of " << QString::number(double(QFile(csv).size()) / (1 << 20), 'f', 1)
        << " MB, every row below the first\n";
    out.flush();
    for (int run = 1; run <= Runs; ++run)
        runApart(argv[0], QStringLiteral("CSV run %1").arg(run), csv, Orvan::Persistence::CSVImporterType);
    return 0;
}
