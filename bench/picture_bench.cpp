// Saves a map of 500 and one of 10,000 ideas (or the counts given as arguments), arranged as a
// star as the automatic layout leaves a large map, as PNG, JPEG and BMP pictures and as a web
// site, each through the document window as Save As writes them. Beside each, in the same run,
// the baseline: a bare QImage of the same pixels filled with white and saved in the same format,
// which is what any picture of that size costs; each the quickest of three rounds. The size of
// each picture is printed with it.
// Last, the map saved as a native file through the window, which draws the preview the file
// carries, beside the native writer alone writing the same document without a preview, and
// what the window spends on the preview ahead of a save.
// TW_BENCH_ONLY=png, jpeg, bmp, site or native (several joined by commas) runs only those;
// TW_BENCH_KEEP=1 keeps the files written, to be looked at, and prints their folder.

#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "app/docwindow/DocWindowManagerSingleton.h"
#include "app/startup/MainStartup.h"
#include "bench/BenchClock.h"
#include "bench/BenchEnvironment.h"
#include "bench/BenchMap.h"
#include "bench/BenchReport.h"
#include "bench/FirstPaint.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/Node.h"
#include "framework/icons/IconDatabases.h"
#include "framework/managers/ContainerFactory.h"
#include "framework/views/MapPictureBound.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/view/CanvasView.h"
#include "persistence/export/ExporterRegistration.h"
#include "persistence/native/DocExporter.h"
#include "persistence/native/DocExporterFactory.h"
#include "persistence/native/XMLStreamDocExporter.h"
#include "richtext/TextForms.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

using namespace Orvan::Document;

namespace {

constexpr int Branching = 4;
constexpr int StarLayout = 0;
constexpr int ImageExport = 8;
constexpr int WebsiteExport = 7;
constexpr int NativeExport = 1;
// Rounds of the native save: at least the fewest, more while they fit in the time given.
constexpr int NativeRoundsLeast = 5;
constexpr int NativeRoundsMost = 50;
constexpr qint64 NativeRoundsMilliseconds = 3000;
// Rounds of each picture export and of its baseline.
constexpr int PictureRounds = 3;

struct PictureExport
{
    int type;
    const char *name;
    const char *file;
    // The picture the export writes, relative to the output folder, and its format.
    const char *picture;
    const char *format;
    // The part's name for TW_BENCH_ONLY.
    const char *part;
};

const PictureExport Exports[] = {
    {ImageExport, "PNG", "map.png", "map.png", "PNG", "png"},
    {ImageExport, "JPEG", "map.jpg", "map.jpg", "JPEG", "jpeg"},
    {ImageExport, "BMP", "map.bmp", "map.bmp", "BMP", "bmp"},
    {WebsiteExport, "web site", "site/index.html", "site/index.png", "PNG", "site"},
};

double ms(qint64 nanoseconds)
{
    return double(nanoseconds) / 1e6;
}

// The bare cost of a picture of that many pixels: made, filled and saved, nothing drawn.
qint64 bareFillAndSave(const QSize &size, const QString &path, const char *format)
{
    const BenchClock timer;
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    image.save(path, format);
    return timer.processorNs();
}

// The first picture of that size the process takes from the system pays for its pages'
// first touch (with large heap pages, a third of a second for the largest picture on this
// machine); one made just after another was freed does not. The baseline, run right after its
// export, always took the pages its export had just given back. A picture of the largest
// size made and freed before each export, untimed, puts both on the same footing.
void touchPictureMemory()
{
    const int side = Orvan::DocWindowMan::MapPictureMaxSide;
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::white);
}

Orvan::DocWindowMan::DocWindow *openMapWindow(QTextStream &out, int ideaCount)
{
    auto document = std::make_unique<DocumentObj>(nullptr);
    document->createDefaultStructure();
    const QVector<IdeaNode *> ideas = buildBenchMap(document->documentNode(), ideaCount, Branching,
                                                    QStringLiteral("<p>Notes on idea %1.</p>"));
    if (ideas.isEmpty())
        return nullptr;
    // Made live as the program's loader makes an opened document, then arranged as a person
    // arranges a large map.
    document->setState(Node::StateLive);
    for (IdeaNode *idea : ideas)
        idea->setSubtreeLayoutList({StarLayout});
    ideas.first()->autoArrange(0, -1, false, 0);
    document->clearUndoStack();
    auto *registry = Orvan::DocWindowMan::DocWindowManagerSingleton::instance();
    Orvan::DocWindowMan::DocWindow *window = registry->createDocWindow(document.release(), QStringLiteral("bench"),
                                                                       nullptr);
    auto *map = qobject_cast<Orvan::MMView::MindmapViewImpl *>(window ? window->mindmapViewFrame() : nullptr);
    if (!map)
        return nullptr;
    // The ideas and links fade in: the map is exported once they stand as a person sees them.
    showUntilPainted(window, map->canvasView()->viewport(), 2000);
    const QRectF scene = map->canvas()->sceneRect();
    out << ideaCount << " ideas, the map " << int(scene.width()) << " x " << int(scene.height()) << " px\n";
    return window;
}

void closeMapWindow(Orvan::DocWindowMan::DocWindow *window)
{
    const QPointer<Orvan::DocWindowMan::DocWindow> closing(window);
    window->forceClose();
    for (int pass = 0; pass < 100 && closing; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

// The native save through the window, with its preview, beside the writer alone, each the
// quickest of the rounds taken in turn within a few seconds: a save of a small map lasts a
// few milliseconds, which the machine's load moves more than the code does. Then what the window spends on
// the preview ahead of a save, once the map rests.
void benchNativeSave(QTextStream &out, Orvan::DocWindowMan::DocWindow *window, const QTemporaryDir &folder)
{
    auto *document = DocumentObj::toDocumentObj(window->document());
    const std::unique_ptr<Orvan::Persistence::DocExporter> writer(
        Orvan::Persistence::createDocExporter(NativeExport, folder.path()));
    qint64 saveNs = 0;
    qint64 bareNs = 0;
    QString path;
    QElapsedTimer spent;
    spent.start();
    int rounds = 0;
    for (int round = 0; round < NativeRoundsMost
                        && (round < NativeRoundsLeast || spent.elapsed() < NativeRoundsMilliseconds);
         ++round) {
        rounds = round + 1;
        path = folder.filePath(QStringLiteral("map-%1.twvd").arg(round));
        const BenchClock timer;
        bool saved = false;
        try {
            saved = Orvan::DocMan::DocumentManagerSingleton::instance()->saveDocumentAsType(window, NativeExport,
                                                                                            path, true);
        } catch (...) {
            saved = false;
        }
        const qint64 save = timer.processorNs();
        if (!saved) {
            out << "  native file: not saved\n";
            return;
        }
        const BenchClock bare;
        try {
            writer->exportToFile(folder.filePath(QStringLiteral("bare-%1.twvd").arg(round)), document);
        } catch (...) {
            out << "    baseline: the native writer failed\n";
            return;
        }
        const qint64 alone = bare.processorNs();
        saveNs = round == 0 ? save : qMin(saveNs, save);
        bareNs = round == 0 ? alone : qMin(bareNs, alone);
    }
    out << "  native file with its preview, " << QString::number(double(QFileInfo(path).size()) / 1e6, 'f', 1)
        << " MB: quickest of " << rounds << " saves " << QString::number(ms(saveNs), 'f', 1) << " ms\n";
    out << "    baseline: the native writer alone, no preview " << QString::number(ms(bareNs), 'f', 1)
        << " ms; save / baseline " << QString::number(double(saveNs) / double(qMax<qint64>(1, bareNs)), 'f', 2)
        << "x\n";
    // The preview made ahead: drawn on the window's thread, encoded on a worker thread.
    const BenchClock drawing;
    const QImage preview = window->imageOfCurrentView(Orvan::Persistence::XMLStreamDocExporter::previewSize());
    const qint64 drawNs = drawing.processorNs();
    const BenchClock encoding;
    const QString text = Orvan::UIUtil::imageToBase64Compressed(preview, "PNG");
    const qint64 encodeNs = encoding.processorNs();
    out << "    ahead of a save, once the map rests: the preview drawn in " << QString::number(ms(drawNs), 'f', 1)
        << " ms on the window's thread, encoded in " << QString::number(ms(encodeNs), 'f', 1)
        << " ms on a worker thread (" << text.size() << " characters)\n";
    out.flush();
}

void benchSize(QTextStream &out, int ideaCount)
{
    Orvan::DocWindowMan::DocWindow *window = openMapWindow(out, ideaCount);
    if (!window) {
        out << "the map window was not made\n";
        return;
    }
    auto *saving = Orvan::DocMan::DocumentManagerSingleton::instance();
    QTemporaryDir folder;
    if (!qEnvironmentVariableIsEmpty("TW_BENCH_KEEP")) {
        folder.setAutoRemove(false);
        out << "  written into " << folder.path() << "\n";
    }
    // Each round writes into a folder of its own: the window asks before it replaces the many
    // files of a site.
    for (int round = 0; round < PictureRounds; ++round)
        QDir(folder.path()).mkpath(QStringLiteral("round-%1/site").arg(round));
    for (const PictureExport &row : Exports) {
        if (!BenchEnvironment::runsPart(row.part))
            continue;
        const auto inRound = [&folder](int round, const char *file) {
            return folder.filePath(QStringLiteral("round-%1/").arg(round) + QString::fromLatin1(file));
        };
        // Each side the quickest of a few rounds taken in turn: a busy machine slows single
        // rounds unevenly, and the quickest round is the one nothing disturbed.
        qint64 exportNs = 0;
        qint64 firstNs = 0;
        qint64 bareNs = 0;
        QSize size;
        for (int round = 0; round < PictureRounds; ++round) {
            touchPictureMemory();
            const BenchClock timer;
            bool saved = false;
            try {
                saved = saving->saveDocumentAsType(window, row.type, inRound(round, row.file), true);
            } catch (...) {
                saved = false;
            }
            const qint64 spent = timer.processorNs();
            if (round > 0 && !saved) {
                out << "    round " << round + 1 << " not saved\n";
                break;
            }
            if (round == 0) {
                const QString picture = inRound(round, row.picture);
                size = QImageReader(picture).size();
                const qint64 bytes = QFileInfo(picture).size();
                if (!saved || !size.isValid()) {
                    const QString what = bytes > 0 ? QStringLiteral("%1 MB written that Qt's reader does not open")
                                                         .arg(QString::number(double(bytes) / 1e6, 'f', 1))
                                                   : QStringLiteral("no picture written");
                    reportStep(out, QStringLiteral("  %1: %2").arg(QLatin1String(row.name), what), timer);
                    break;
                }
                reportStep(out, QStringLiteral("  %1, %2 x %3 px, %4 MB").arg(QLatin1String(row.name))
                                    .arg(size.width()).arg(size.height())
                                    .arg(QString::number(double(bytes) / 1e6, 'f', 1)),
                           timer);
            }
            const qint64 bare = bareFillAndSave(size, folder.filePath(QStringLiteral("bare")), row.format);
            firstNs = round == 0 ? spent : firstNs;
            exportNs = round == 0 ? spent : qMin(exportNs, spent);
            bareNs = round == 0 ? bare : qMin(bareNs, bare);
        }
        if (bareNs == 0)
            continue;
        out << "    baseline: bare QImage fill and save of the same pixels " << QString::number(ms(bareNs), 'f', 1)
            << " ms; quickest of " << PictureRounds << " rounds, export " << QString::number(ms(exportNs), 'f', 1)
            << " ms; export / baseline "
            << QString::number(double(exportNs) / double(qMax<qint64>(1, bareNs)), 'f', 2) << "x (the first export "
            << QString::number(double(firstNs) / double(qMax<qint64>(1, bareNs)), 'f', 2) << "x)\n";
        out.flush();
    }
    if (BenchEnvironment::runsPart("native"))
        benchNativeSave(out, window, folder);
    closeMapWindow(window);
}

} // namespace

int main(int argc, char **argv)
{
    const BenchEnvironment environment(argc, argv);
    QTextStream out(stdout);
    Orvan::IconDB::IconDatabases::createAll(Orvan::OrvanBase::AppEnv::instance()->iconSize());
    Orvan::OrvanApp::MainStartup::registerManagers();
    Orvan::Persistence::registerExporters();

    QVector<int> counts;
    for (int i = 1; i < argc; ++i)
        counts.append(QString::fromLocal8Bit(argv[i]).toInt());
    if (counts.isEmpty())
        counts = {500, 10000};
    for (int count : qAsConst(counts))
        benchSize(out, count);
    Orvan::OrvanBase::setContainerFactory(nullptr);
    return 0;
}
