// Copies a branch of 1,000 ideas (or the count given as the first argument) from one map and
// pastes it into the map of another document, through the map frames as the edit commands
// reach them. The branch has bodies on every idea, a table and pictures on every hundredth.
// Beside it, in the same run: the same ideas written in the native format and read back into
// a new document, the work a save and an open of those ideas cost. Each side runs five rounds
// and counts its quickest.

#include "bench/BenchClock.h"
#include "bench/BenchEnvironment.h"
#include "bench/BenchMap.h"
#include "bench/BenchReport.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "framework/docs/DocContainer.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "persistence/native/DocExporter.h"
#include "persistence/native/DocExporterFactory.h"
#include "persistence/native/XMLDocImporter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QEvent>
#include <QTextStream>

#include <memory>

using namespace Orvan::Document;
using Orvan::MMView::MindmapViewImpl;

namespace {

constexpr int DefaultIdeaCount = 1000;
constexpr int Branching = 4;
constexpr int Rounds = 5;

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

int main(int argc, char **argv)
{
    const BenchEnvironment environment(argc, argv);
    QTextStream out(stdout);
    const int ideaCount = BenchEnvironment::ideaCountArgument(argc, argv, DefaultIdeaCount);

    std::unique_ptr<DocumentObj> source = heldDocument();
    BenchClock timer;
    const QVector<IdeaNode *> ideas = buildBenchMap(source->documentNode(), ideaCount, Branching,
                                                    QStringLiteral("<p>Notes on idea %1 with <b>some</b> words.</p>"));
    if (ideas.isEmpty()) {
        out << "the map was not made\n";
        return 1;
    }
    source->clearUndoStack();
    reportStep(out, QStringLiteral("build %1 ideas in one branch (set-up)").arg(ideaCount), timer);

    // Each side runs several rounds, alternating, and counts its quickest: a busy machine
    // slows single rounds unevenly, and the quickest round is the one nothing disturbed.
    const std::unique_ptr<Orvan::Persistence::DocExporter> exporter(
        Orvan::Persistence::createDocExporter(1, QString()));
    qint64 nativeNs = 0;
    qint64 clipboardNs = 0;
    for (int round = 0; round < Rounds; ++round) {
        const bool last = round == Rounds - 1;
        // The baseline: the same ideas through the native format, written and read back.
        QByteArray saved;
        timer.restart();
        exporter->exportToBuffer(&saved, QStringLiteral("bench.ovk"), source.get());
        auto reloaded = std::make_unique<DocumentObj>(nullptr);
        DocumentObj *target = reloaded.get();
        Orvan::Persistence::XMLDocImporter importer;
        importer.setPerLayerLists(true);
        QBuffer buffer(&saved);
        importer.readDevice(QStringLiteral("bench.ovk"), &buffer, &target, 0);
        const qint64 native = timer.processorNs();
        nativeNs = round == 0 ? native : qMin(nativeNs, native);
        if (last)
            reportStep(out, QStringLiteral("baseline: native write and read (%1 bytes)").arg(saved.size()), timer);
        reloaded.reset();

        std::unique_ptr<DocumentObj> destination = heldDocument();
        qint64 clipboard = 0;
        {
            MindmapViewImpl from(nullptr, "from", {}, nullptr, source.get());
            MindmapViewImpl into(nullptr, "into", {}, nullptr, destination.get());
            ideas.constFirst()->setSelected(true);
            timer.restart();
            from.editCopy();
            clipboard = timer.processorNs();
            if (last)
                reportStep(out, QStringLiteral("copy the branch"), timer);
            timer.restart();
            into.editPasteAtPos(QPoint(0, 0));
            clipboard += timer.processorNs();
            if (last)
                reportStep(out, QStringLiteral("paste it into another document"), timer);
        }
        clipboardNs = round == 0 ? clipboard : qMin(clipboardNs, clipboard);
        if (liveIdeas(destination.get()) != ideaCount) {
            out << "the paste made " << liveIdeas(destination.get()) << " ideas, not " << ideaCount << "\n";
            return 1;
        }
        release(destination.get());
        destination.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    out << "quickest of " << Rounds << " rounds: native write and read "
        << QString::number(double(nativeNs) / 1e6, 'f', 1) << " ms, copy and paste "
        << QString::number(double(clipboardNs) / 1e6, 'f', 1) << " ms\n";

    out << "copy and paste / native write and read: "
        << QString::number(double(clipboardNs) / double(qMax<qint64>(1, nativeNs)), 'f', 2)
        << "x (target at most 2x)\n";
    release(source.get());
    return 0;
}
