// Exports a map of 10,000 ideas (or the count given as the first argument) to Word .docx
// through the office stand-in, beside a bare KZip writing the same word/document.xml text in
// the same run.

#include "bench/BenchClock.h"
#include "bench/BenchEnvironment.h"
#include "bench/ExportBenchDocument.h"
#include "bench/BenchReport.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "persistence/export/ExporterRegistration.h"
#include "persistence/native/DocExporter.h"
#include "persistence/native/DocExporterFactory.h"
#include "tests/support/ZipMember.h"

#include <KZip>

#include <QDateTime>
#include <QTemporaryDir>
#include <QTextStream>
#include <QVector>

#include <memory>

using namespace Orvan::Document;
using TestSupport::zipMember;

namespace {

constexpr int DefaultIdeaCount = 10000;

} // namespace

// Times three steps in turn with one clock: a plain export, an export of the same document after
// links are put into it, and the bare zip. Both exports are then divided by that single zip time,
// so the two ratios can be compared with each other.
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

    // Removed with everything in it when main returns, on the early returns too, so the files
    // written here do not outlast the run.
    QTemporaryDir folder;
    const QString docx = folder.filePath(QStringLiteral("bench.docx"));
    const std::unique_ptr<Orvan::Persistence::DocExporter> exporter(
        Orvan::Persistence::createDocExporter(14, folder.path()));
    timer.restart();
    exporter->exportToFile(docx, document.get());
    reportStep(out, QStringLiteral("export to .docx"), timer);
    // Kept now, because the next restart of the shared timer begins a new measurement.
    const qint64 exportNs = timer.processorNs();

    // Links between ideas add the cross-reference pass, a walk through every word.
    for (int i = 10; i < ideas.size(); i += 10)
        ideas.at(i)->setText(QStringLiteral("<p>Notes on idea %1, see <a href=\"#%2\">before</a>.</p>")
                                 .arg(i)
                                 .arg(ideas.at(i - 1)->id().toString()));
    // The bodies were changed only after the first export was timed, so that figure holds none of
    // this work. With 10,000 entries in ideas, i runs 10, 20 up to 9990: 999 bodies get a link,
    // each to the idea one place before. Ten entries or fewer get none.
    const std::unique_ptr<Orvan::Persistence::DocExporter> linkedExporter(
        Orvan::Persistence::createDocExporter(14, folder.path()));
    timer.restart();
    linkedExporter->exportToFile(folder.filePath(QStringLiteral("linked.docx")), document.get());
    reportStep(out, QStringLiteral("export to .docx, a link in every tenth idea"), timer);
    const qint64 linkedNs = timer.processorNs();

    // Taken from the first export, not the linked one, and unpacked before the timer restarts, so
    // that reading the member is not counted in the baseline.
    const QByteArray documentXml = zipMember(docx, QStringLiteral("word/document.xml"));
    if (documentXml.isEmpty()) {
        out << "the .docx holds no document.xml\n";
        return 1;
    }
    timer.restart();
    const BenchZipParts parts = {{QStringLiteral("word/document.xml"), documentXml}};
    if (!writeBareZip(folder.filePath(QStringLiteral("bare.zip")), parts)) {
        out << "the bare zip was not written\n";
        return 1;
    }
    reportStep(out, QStringLiteral("baseline: bare KZip of document.xml (%1 bytes)").arg(documentXml.size()), timer);
    // Held to at least 1 ns, so neither division below can be by zero. An export of 600 ms beside
    // a zip of 250 ms prints 2.40x.
    const double bareNs = double(qMax<qint64>(1, timer.processorNs()));
    out << ".docx / bare KZip: " << QString::number(double(exportNs) / bareNs, 'f', 2) << "x (target at most 3x)\n";
    out << ".docx with links / bare KZip: " << QString::number(double(linkedNs) / bareNs, 'f', 2)
        << "x (target at most 3x)\n";
    // The targets are only printed: a ratio above 3x still ends with 0.
    return 0;
}
