// Copies a branch of 1,000 ideas (or the count given as the first argument) from one map and
// pastes it into the map of another document, through the map frames as the edit commands
// reach them. The branch has bodies on every idea, a table and pictures on every hundredth.
// Beside it, in the same run: the same ideas written in the native format and read back into
// a new document, the work a save and an open of those ideas cost. The paste is timed into an
// empty map and into one of 10,000 ideas. Each runs five rounds and counts its quickest.
// Then long titles, each beside an ordinary step of its kind in the same run: a tall picture
// pasted with a long unbroken word as its title (its title editor opens over it), the editor
// of a picture idea titled with a long address opened again, 30 KB of text pasted onto the
// map and into an open title editor, and a letter typed into a title of 30 KB. Each counts
// the processor time of its quickest round, with the map's view painted, and the memory its
// steps took at their peak.
// TW_BENCH_ONLY=branch (or titles) runs only that part.

#include "bench/BenchClock.h"
#include "bench/BenchEnvironment.h"
#include "bench/BenchMap.h"
#include "bench/BenchNative.h"
#include "bench/BenchMemory.h"
#include "bench/BenchReport.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "framework/docs/DocContainer.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/editors/CanvasTitleEdit.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/view/CanvasView.h"
#include "persistence/native/DocExporter.h"
#include "persistence/native/DocExporterFactory.h"
#include "tests/mapview/LongTitles.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QMimeData>
#include <QPair>
#include <QPainter>
#include <QTest>
#include <QTextStream>

#include <functional>
#include <memory>

using namespace Orvan::Document;
using Orvan::MMView::CanvasIdeaNode;
using Orvan::MMView::MindmapViewImpl;

namespace {

constexpr int DefaultIdeaCount = 1000;
constexpr int Branching = 4;
constexpr int Rounds = 5;
// The ideas of the map pasted into beside the empty one: a paste costs what it adds.
constexpr int MapIdeas = 10000;
constexpr int TitleRounds = 3;
const QSize FrameSize(1200, 800);

// A document as a window holds it, so that the frame over it never deletes it.
std::unique_ptr<DocumentObj> heldDocument()
{
    auto document = std::make_unique<DocumentObj>(nullptr);
    document->createDefaultStructure();
    document->setState(Node::StateLive);
    document->addContainerRef(Orvan::DocLib::DocContainer::WindowKey);
    return document;
}

void release(DocumentObj *document)
{
    document->releaseContainerRef(Orvan::DocLib::DocContainer::WindowKey);
}

int liveIdeas(const DocumentObj *document)
{
    int count = 0;
    for (Node *child : document->documentNode()->children())
        count += child->isLive() && child->isOfType(Node::IdeaNodeType) ? 1 : 0;
    return count;
}

} // namespace

// The branch copied from one map and pasted into another, beside the native write and read.
bool timeBranchPaste(QTextStream &out, int ideaCount)
{
    std::unique_ptr<DocumentObj> source = heldDocument();
    BenchClock timer;
    const QVector<IdeaNode *> ideas = buildBenchMap(source->documentNode(), ideaCount, Branching,
                                                    QStringLiteral("<p>Notes on idea %1 with <b>some</b> words.</p>"));
    if (ideas.isEmpty()) {
        out << "the map was not made\n";
        return false;
    }
    source->clearUndoStack();
    reportStep(out, QStringLiteral("build %1 ideas in one branch (set-up)").arg(ideaCount), timer);

    // Each side runs several rounds, alternating, and counts its quickest: a busy machine
    // slows single rounds unevenly, and the quickest round is the one nothing disturbed.
    const std::unique_ptr<Orvan::Persistence::DocExporter> exporter(
        Orvan::Persistence::createDocExporter(1, QString()));
    // One copy and paste into a document already holding mapIdeas ideas of its own; the
    // processor time of both, or -1 when the paste did not make every idea.
    const auto copyAndPaste = [&](int mapIdeas, bool report) -> qint64 {
        std::unique_ptr<DocumentObj> destination = heldDocument();
        if (mapIdeas > 0) {
            buildBenchGridTree(destination->documentNode(), mapIdeas, Branching);
            destination->clearUndoStack();
        }
        qint64 clipboard = 0;
        {
            MindmapViewImpl from(nullptr, "from", {}, nullptr, source.get());
            MindmapViewImpl into(nullptr, "into", {}, nullptr, destination.get());
            ideas.constFirst()->setSelected(true);
            timer.restart();
            from.editCopy();
            clipboard = timer.processorNs();
            if (report)
                reportStep(out, QStringLiteral("copy the branch"), timer);
            timer.restart();
            into.editPasteAtPos(QPoint(0, 0));
            clipboard += timer.processorNs();
            if (report)
                reportStep(out, mapIdeas > 0 ? QStringLiteral("paste it into a map of %1 ideas").arg(mapIdeas)
                                             : QStringLiteral("paste it into another document"),
                           timer);
        }
        const int made = liveIdeas(destination.get()) - mapIdeas;
        if (made != ideaCount)
            out << "the paste made " << made << " ideas, not " << ideaCount << "\n";
        release(destination.get());
        destination.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return made == ideaCount ? clipboard : -1;
    };
    const auto quickest = [](qint64 best, qint64 round) { return best < 0 ? round : qMin(best, round); };
    qint64 nativeNs = -1;
    qint64 clipboardNs = -1;
    qint64 intoMapNs = -1;
    for (int round = 0; round < Rounds; ++round) {
        const bool last = round == Rounds - 1;
        // The baseline: the same ideas through the native format, written and read back.
        QByteArray saved;
        timer.restart();
        exporter->exportToBuffer(&saved, QStringLiteral("bench.ovk"), source.get());
        auto reloaded = readBenchNative(saved);
        nativeNs = quickest(nativeNs, timer.processorNs());
        if (last)
            reportStep(out, QStringLiteral("baseline: native write and read (%1 bytes)").arg(saved.size()), timer);
        reloaded.reset();

        const qint64 clipboard = copyAndPaste(0, last);
        const qint64 intoMap = copyAndPaste(MapIdeas, last);
        if (clipboard < 0 || intoMap < 0)
            return false;
        clipboardNs = quickest(clipboardNs, clipboard);
        intoMapNs = quickest(intoMapNs, intoMap);
    }
    const auto ms = [](qint64 ns) { return QString::number(double(ns) / 1e6, 'f', 1); };
    const auto ratio = [nativeNs](qint64 ns) {
        return QString::number(double(ns) / double(qMax<qint64>(1, nativeNs)), 'f', 2);
    };
    out << "quickest of " << Rounds << " rounds: native write and read " << ms(nativeNs) << " ms, copy and paste "
        << ms(clipboardNs) << " ms, into a map of " << MapIdeas << " ideas " << ms(intoMapNs) << " ms\n";
    out << "copy and paste / native write and read: " << ratio(clipboardNs) << "x (target at most 2x)\n";
    out << "copy and paste into a map of " << MapIdeas << " ideas / native write and read: " << ratio(intoMapNs)
        << "x (target at most 2x)\n";
    release(source.get());
    return true;
}

// --- long titles ---

// A map frame at the bench's size over a new document, shown and active as a person meets it.
class ShownMap
{
public:
    ShownMap()
        : m_document(heldDocument())
        , m_frame(std::make_unique<MindmapViewImpl>(nullptr, "titles", Qt::WindowFlags(), nullptr, m_document.get()))
    {
        m_frame->resize(FrameSize);
        m_frame->show();
        m_frame->activateWindow();
        QApplication::setActiveWindow(m_frame.get());
        QApplication::processEvents();
    }
    ~ShownMap()
    {
        m_frame.reset();
        release(m_document.get());
    }
    ShownMap(const ShownMap &) = delete;
    ShownMap &operator=(const ShownMap &) = delete;

    MindmapViewImpl &frame() { return *m_frame; }
    // The idea a paste made: the one selected.
    CanvasIdeaNode *selectedIdea() const
    {
        const QList<CanvasIdeaNode *> items = m_frame->canvas()->selectedCanvasIdeaNodes();
        return items.size() == 1 ? items.constFirst() : nullptr;
    }
    // What the screen shows now, painted.
    void paint()
    {
        QWidget *viewport = m_frame->canvasView()->viewport();
        QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        viewport->render(&painter);
    }

private:
    std::unique_ptr<DocumentObj> m_document;
    std::unique_ptr<MindmapViewImpl> m_frame;
};

struct TitleFigures
{
    qint64 processorNs = -1;
    qint64 peakKb = -1;
};

using MapStep = std::function<void(ShownMap &)>;

// The step in a new map after its untimed set-up, with the events it leaves and the view's
// painting, several rounds: the quickest processor time, and the most memory the step took at
// its peak above what the process held before it (memory an earlier round freed to the heap
// can hide some of it; pictures, the large part, are returned to the system when freed).
TitleFigures measureTitleStep(const MapStep &setUp, const MapStep &step)
{
    TitleFigures best;
    for (int round = 0; round < TitleRounds; ++round) {
        qint64 processor = 0;
        qint64 peak = 0;
        {
            ShownMap map;
            setUp(map);
            QApplication::processEvents();
            const qint64 before = statusKb("VmRSS");
            resetPeak();
            const BenchClock clock;
            step(map);
            QApplication::processEvents();
            map.paint();
            processor = clock.processorNs();
            peak = statusKb("VmHWM") - before;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        best.processorNs = round == 0 ? processor : qMin(best.processorNs, processor);
        best.peakKb = qMax(best.peakKb, peak);
    }
    return best;
}

void printTitleFigures(QTextStream &out, const QString &name, const TitleFigures &figures,
                       const TitleFigures *ordinary = nullptr)
{
    out << "  " << name.leftJustified(50, QLatin1Char(' ')) << QString::number(double(figures.processorNs) / 1e6, 'f', 1)
        << " ms, peak " << QString::number(double(figures.peakKb) / 1024, 'f', 1) << " MB";
    if (ordinary)
        out << " (" << QString::number(double(figures.processorNs - ordinary->processorNs) / 1e6, 'f', 1) << " ms, "
            << QString::number(double(figures.peakKb - ordinary->peakKb) / 1024, 'f', 1) << " MB more)";
    out << "\n";
    out.flush();
}

// An ordinary case and the long ones of the same kind, each printed beside the ordinary one.
void compareTitleSteps(QTextStream &out, const QString &ordinaryName, const MapStep &ordinarySetUp,
                       const MapStep &ordinaryStep, const QList<QPair<QString, QPair<MapStep, MapStep>>> &cases)
{
    const TitleFigures ordinary = measureTitleStep(ordinarySetUp, ordinaryStep);
    printTitleFigures(out, ordinaryName, ordinary);
    for (const auto &entry : cases)
        printTitleFigures(out, entry.first, measureTitleStep(entry.second.first, entry.second.second), &ordinary);
}

void putTextOnClipboard(const QString &text)
{
    auto *data = new QMimeData;
    data->setText(text);
    QApplication::clipboard()->setMimeData(data);
}

MapStep pasteOnMap(const QString &text)
{
    return [text](ShownMap &map) {
        putTextOnClipboard(text);
        map.frame().editPaste();
    };
}

// The tall picture with the text beside it, as a page offers both.
MapStep pastePicture(const QString &text)
{
    return [text](ShownMap &map) {
        QApplication::clipboard()->setMimeData(TestSupport::pictureWithText(text));
        map.frame().editPaste();
    };
}

// The picture pasted with the title and its editor closed, the idea left selected.
MapStep pictureIdea(const QString &title)
{
    return [title](ShownMap &map) {
        pastePicture(title)(map);
        map.frame().canvas()->closeTitleEditorsKeepingSelection();
    };
}

void openTitleEditor(ShownMap &map)
{
    map.frame().canvas()->selectedItemsTitleEditAction();
}

// An idea with its title editor open and holding the keys, the text on the clipboard.
MapStep ideaBeingTitled(const QString &clipboardText)
{
    return [clipboardText](ShownMap &map) {
        pasteOnMap(QStringLiteral("Idea"))(map);
        CanvasIdeaNode *item = map.selectedIdea();
        if (!item)
            return;
        item->showTitleEdit();
        item->titleEdit()->setTitleEditFocus();
        putTextOnClipboard(clipboardText);
    };
}

// Ctrl+V into the editor, then Return takes the title.
void pasteIntoEditor(ShownMap &map)
{
    QWidget *viewport = map.frame().canvasView()->viewport();
    QTest::keyClick(viewport, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(viewport, Qt::Key_Return);
}

// The title editor of an idea titled with the text, open and holding the keys.
MapStep ideaTitledBeingEdited(const QString &title)
{
    return [title](ShownMap &map) {
        ideaBeingTitled(title)(map);
        pasteIntoEditor(map);
        map.frame().canvas()->selectedItemsTitleEditAction();
        if (CanvasIdeaNode *item = map.selectedIdea())
            item->titleEdit()->setTitleEditFocus();
    };
}

// A letter typed at the end of the title.
void typeLetter(ShownMap &map)
{
    QTest::keyClick(map.frame().canvasView()->viewport(), Qt::Key_X);
}

void timeLongTitles(QTextStream &out)
{
    const MapStep nothing = [](ShownMap &) {};
    // Once before anything is counted: the first editor and picture of the process load what
    // every later one shares.
    measureTitleStep(nothing, pastePicture(QStringLiteral("Logo")));
    out << "long titles, quickest of " << TitleRounds << " rounds, the view painted (target: at most 100 ms and "
        << "50 MB more than the ordinary paste)\n";
    compareTitleSteps(out, QStringLiteral("paste a 20 x 200 picture titled \"Logo\""), nothing,
                      pastePicture(QStringLiteral("Logo")),
                      {{QStringLiteral("the same with a word of 300 characters"),
                        {nothing, pastePicture(TestSupport::longAddress(300))}},
                       {QStringLiteral("the same with a word of 1,000 characters"),
                        {nothing, pastePicture(TestSupport::longAddress(1000))}}});
    compareTitleSteps(out, QStringLiteral("open the editor of one titled by a short address"),
                      pictureIdea(QStringLiteral("https://example.com/")), openTitleEditor,
                      {{QStringLiteral("the same with an address of 1,000 characters"),
                        {pictureIdea(TestSupport::longAddress(1000)), openTitleEditor}}});
    const QString text = TestSupport::longWords(30000);
    compareTitleSteps(out, QStringLiteral("paste \"An ordinary idea\" onto the map"), nothing,
                      pasteOnMap(QStringLiteral("An ordinary idea")),
                      {{QStringLiteral("paste %1 KB of words onto the map").arg(text.size() / 1000),
                        {nothing, pasteOnMap(text)}}});
    compareTitleSteps(out, QStringLiteral("paste \"An ordinary idea\" into a title, take it"),
                      ideaBeingTitled(QStringLiteral("An ordinary idea")), pasteIntoEditor,
                      {{QStringLiteral("paste %1 KB of words into a title, take it").arg(text.size() / 1000),
                        {ideaBeingTitled(text), pasteIntoEditor}}});
    compareTitleSteps(out, QStringLiteral("type a letter into an ordinary title"),
                      ideaTitledBeingEdited(QStringLiteral("An ordinary idea")), typeLetter,
                      {{QStringLiteral("type a letter into a title of %1 KB").arg(text.size() / 1000),
                        {ideaTitledBeingEdited(text), typeLetter}}});
}

int main(int argc, char **argv)
{
    const BenchEnvironment environment(argc, argv);
    QTextStream out(stdout);
    const int ideaCount = BenchEnvironment::ideaCountArgument(argc, argv, DefaultIdeaCount);
    if (BenchEnvironment::runsPart("branch") && !timeBranchPaste(out, ideaCount))
        return 1;
    if (BenchEnvironment::runsPart("titles"))
        timeLongTitles(out);
    return 0;
}
