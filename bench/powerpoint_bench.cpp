// Exports a map of 10,000 ideas (or the count given as the first argument) to a PowerPoint
// .pptx through the office stand-in, a slide per idea, beside a bare KZip writing the same
// parts (every slide is a part of its own) in the same run.

#include "bench/BenchClock.h"
#include "bench/BenchEnvironment.h"
#include "bench/ExportBenchDocument.h"
#include "bench/BenchReport.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "persistence/export/ExporterRegistration.h"
#include "persistence/native/DocExporter.h"
#include "persistence/native/DocExporterFactory.h"

#include <KZip>

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QTemporaryDir>
#include <QTextStream>
#include <QVector>

#include <memory>

using namespace Orvan::Document;

namespace {

// Times two writes of the same content and prints their ratio in processor time. The export runs
// first, since its archive is then read back into memory to supply the names and bytes for the
// bare write. That read-back falls between the two timed stretches, so neither is charged for it.
// One clock serves both and is restarted before each.
constexpr int DefaultIdeaCount = 10000;

using Parts = BenchZipParts;

// Walks the archive depth first, carrying the path down in prefix: a file b.xml in a top-level
// directory a is stored as "a/b.xml". Directories add no entry of their own, so an empty one
// leaves no trace.
void collectParts(const KArchiveDirectory *directory, const QString &prefix, Parts *parts)
{
    for (const QString &name : directory->entries()) {
        const KArchiveEntry *entry = directory->entry(name);
        if (entry->isDirectory())
            collectParts(static_cast<const KArchiveDirectory *>(entry), prefix + name + QLatin1Char('/'), parts);
        else
            parts->append({prefix + name, static_cast<const KArchiveFile *>(entry)->data()});
    }
}

} // namespace

int main(int argc, char **argv)
{
    const BenchEnvironment environment(argc, argv);
    QTextStream out(stdout);
    const int ideaCount = BenchEnvironment::ideaCountArgument(argc, argv, DefaultIdeaCount);
    Orvan::Persistence::registerExporters();

    QVector<IdeaNode *> ideas;
    const std::unique_ptr<DocumentObj> document = buildExportBenchDocument(out, ideaCount, &ideas);
    if (!document)
        return 1;
    BenchClock timer;

    QTemporaryDir folder;
    const QString pptx = folder.filePath(QStringLiteral("bench.pptx"));
    const std::unique_ptr<Orvan::Persistence::DocExporter> exporter(
        Orvan::Persistence::createDocExporter(26, folder.path()));
    timer.restart();
    exporter->exportToFile(pptx, document.get());
    reportStep(out, QStringLiteral("export to .pptx"), timer);
    // Saved now because the restart before the bare write clears the clock.
    const qint64 exportNs = timer.processorNs();

    Parts parts;
    {
        KZip written(pptx);
        if (!written.open(QIODevice::ReadOnly)) {
            out << "the .pptx cannot be read\n";
            return 1;
        }
        // Each part's bytes are held in memory, so the list outlives the archive, which closes
        // with this block.
        collectParts(written.directory(), QString(), &parts);
    }
    timer.restart();
    if (!writeBareZip(folder.filePath(QStringLiteral("bare.zip")), parts)) {
        out << "the bare zip was not written\n";
        return 1;
    }
    reportStep(out, QStringLiteral("baseline: bare KZip of the same %1 parts").arg(parts.size()), timer);
    // At least 1 ns, so the division below cannot be by zero. An export of 600 ms against 250 ms
    // prints 2.40x.
    const double bareNs = double(qMax<qint64>(1, timer.processorNs()));
    // The target is only printed: a higher ratio still exits with 0.
    out << ".pptx / bare KZip: " << QString::number(double(exportNs) / bareNs, 'f', 2) << "x (target at most 3x)\n";
    return 0;
}
