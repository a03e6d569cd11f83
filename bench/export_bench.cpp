// Exports a map of 10,000 ideas (or the count given as the first argument) to one HTML page
// and to ODT, each beside a bare QXmlStreamWriter writing the same titles and bodies as
// plain elements in the same run.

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

#include <QBuffer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QVector>
#include <QXmlStreamWriter>

#include <memory>

using namespace Orvan::Document;

namespace {

constexpr int DefaultIdeaCount = 10000;

// Builds the page in memory, so the baseline includes no disk write, while the exports it is
// compared with do write files. Each idea gives one h2 and one p, in list order; links and
// pictures are left out.
QByteArray bareWrite(const QVector<IdeaNode *> &ideas)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("html"));
    writer.writeStartElement(QStringLiteral("body"));
    for (const IdeaNode *idea : ideas) {
        writer.writeTextElement(QStringLiteral("h2"), idea->title());
        writer.writeTextElement(QStringLiteral("p"), idea->plainText());
    }
    // Also closes the body and html elements still open, so neither needs its own end call.
    writer.writeEndDocument();
    return bytes;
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
    // buildExportBenchDocument has already printed the reason, so only the exit code is left to
    // set.
    if (!document)
        return 1;
    BenchClock timer;

    timer.restart();
    const QByteArray bare = bareWrite(ideas);
    // This label is longer than the 52 columns reportStep pads to; it is printed whole and pushes
    // its times to the right.
    reportStep(out, QStringLiteral("baseline: bare QXmlStreamWriter of titles and bodies (%1 bytes)").arg(bare.size()),
               timer);
    const qint64 bareNs = timer.processorNs();

    // Deletes the folder and the exported files in it when main returns.
    QTemporaryDir folder;
    const struct
    {
        int type;
        const char *name;
        const char *file;
    } exports[] = {{5, "HTML page", "bench.html"}, {21, "ODT", "bench.odt"}, {9, "plain text", "bench.txt"}};
    for (const auto &row : exports) {
        // Made before the clock restarts, so creating the exporter is not counted in the export's
        // time.
        const std::unique_ptr<Orvan::Persistence::DocExporter> exporter(
            Orvan::Persistence::createDocExporter(row.type, folder.path()));
        timer.restart();
        exporter->exportToFile(folder.filePath(QString::fromLatin1(row.file)), document.get());
        reportStep(out, QStringLiteral("export to %1").arg(QString::fromLatin1(row.name)), timer);
        // Compares processor times, not wall times: 30 ms against a baseline of 20 ms prints
        // 1.50x. The floor of 1 ns avoids dividing by zero.
        out << row.name << " / bare write: "
            << QString::number(double(timer.processorNs()) / double(qMax<qint64>(1, bareNs)), 'f', 2)
            << "x (target at most 2x)\n";
    }
    // The target is only printed: a ratio above 2 still exits with 0.
    return 0;
}
