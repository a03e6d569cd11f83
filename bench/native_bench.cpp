// Saves a map of 10,000 ideas (or the count given as the first argument) in the native format
// and opens it again. The map has bodies on every idea, links joining them into one tree, a
// table and pictures on every hundredth idea. Each figure is printed beside a bare pass over the
// same bytes in the same run: writing the file's elements with a QXmlStreamWriter, and parsing
// the file into a QDomDocument. A parse that is thrown away comes right before the open and
// right before the bare parse, so that each finds the same heap: memory a parse freed is
// reused without the page faults that fresh memory costs.

#include "bench/BenchClock.h"
#include "bench/BenchReport.h"
#include "bench/BenchEnvironment.h"
#include "bench/BenchMap.h"
#include "core/Vec2DList.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "persistence/native/DocExporter.h"
#include "persistence/native/DocExporterFactory.h"
#include "persistence/native/XMLDocImporter.h"
#include "platform/desktop/HeapMerging.h"

#include <QBuffer>
#include <QDomDocument>
#include <QTextStream>
#include <QVector>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstdlib>
#include <memory>

using namespace Orvan::Document;

namespace {

constexpr int DefaultIdeaCount = 10000;
constexpr int Branching = 4;

// The bare writer pass: the file's own elements, attributes and texts, replayed from memory.
struct Token
{
    QXmlStreamReader::TokenType type;
    QString name;
    QXmlStreamAttributes attributes;
    QString text;
    bool cdata = false;
};

QVector<Token> tokensOf(const QByteArray &bytes)
{
    QVector<Token> tokens;
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType type = reader.readNext();
        if (type == QXmlStreamReader::StartElement)
            tokens.append({type, reader.name().toString(), reader.attributes(), QString(), false});
        else if (type == QXmlStreamReader::EndElement)
            tokens.append({type, QString(), {}, QString(), false});
        else if (type == QXmlStreamReader::Characters && !reader.isWhitespace())
            tokens.append({type, QString(), {}, reader.text().toString(), reader.isCDATA()});
    }
    return tokens;
}

QByteArray writeTokens(const QVector<Token> &tokens)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(-1);
    writer.writeStartDocument();
    for (const Token &token : tokens) {
        if (token.type == QXmlStreamReader::StartElement) {
            writer.writeStartElement(token.name);
            writer.writeAttributes(token.attributes);
        } else if (token.type == QXmlStreamReader::EndElement) {
            writer.writeEndElement();
        } else if (token.cdata) {
            writer.writeCDATA(token.text);
        } else {
            writer.writeCharacters(token.text);
        }
    }
    writer.writeEndDocument();
    return bytes;
}

// One large request makes the allocator fold the many small blocks a dropped document tree
// freed back together; until then that work is pending, and whatever allocates next pays it.
void settleHeap()
{
    // Through a volatile pointer: the compiler may drop a block that is never used.
    void *volatile block = std::malloc(64 * 1024);
    std::free(block);
}

// A parse and its tree dropped, settled. Thrown away right before a measured step, it makes
// the step find memory a parse has freed, whatever the steps before kept, and no tidying left
// over from them. The tree is dropped under the same heap setting as the open drops its own,
// so both are measured on the same heap treatment.
void parseAndDrop(const QByteArray &bytes)
{
    {
        QDomDocument dom;
        dom.setContent(bytes);
        const Orvan::Desktop::ImmediateHeapMerging mergedAtOnce;
        dom.clear();
    }
    settleHeap();
}

} // namespace

int main(int argc, char **argv)
{
    const BenchEnvironment environment(argc, argv);
    QTextStream out(stdout);
    const int ideaCount = BenchEnvironment::ideaCountArgument(argc, argv, DefaultIdeaCount);

    auto document = std::make_unique<DocumentObj>(nullptr);
    document->createDefaultStructure();
    LayeredNode *layer = document->documentNode();
    if (!layer) {
        out << "no document node\n";
        return 1;
    }
    BenchClock timer;
    const QVector<IdeaNode *> ideas =
        buildBenchMap(layer, ideaCount, Branching, QStringLiteral("<p>Notes on idea %1 with <b>some</b> words.</p>"));
    if (ideas.isEmpty()) {
        out << "the map was not made\n";
        return 1;
    }
    reportStep(out, QStringLiteral("build %1 ideas with links (set-up)").arg(ideaCount), timer);

    const std::unique_ptr<Orvan::Persistence::DocExporter> exporter(
        Orvan::Persistence::createDocExporter(1, QString()));
    QByteArray saved;
    timer.restart();
    exporter->exportToBuffer(&saved, QStringLiteral("bench.ovk"), document.get());
    reportStep(out, QStringLiteral("save (%1 bytes)").arg(saved.size()), timer);
    const qint64 saveNs = timer.processorNs();

    const QVector<Token> tokens = tokensOf(saved);
    timer.restart();
    const QByteArray bare = writeTokens(tokens);
    reportStep(out, QStringLiteral("baseline: bare QXmlStreamWriter pass (%1 bytes)").arg(bare.size()), timer);
    const qint64 bareWriteNs = timer.processorNs();

    // The bare parse comes first: measured after the open it would find the reopened
    // document's nodes spread through the memory it parses into.
    parseAndDrop(saved);
    // The open drops its tree half-way and goes on allocating, so it pays for tidying up
    // after it; the bare parse drops its own the same way within its time.
    timer.restart();
    parseAndDrop(saved);
    reportStep(out, QStringLiteral("baseline: bare QDomDocument parse, merged drop"), timer);
    const qint64 bareParseNs = timer.processorNs();

    parseAndDrop(saved);
    auto reloaded = std::make_unique<DocumentObj>(nullptr);
    DocumentObj *target = reloaded.get();
    Orvan::Persistence::XMLDocImporter importer;
    importer.setPerLayerLists(true);
    QBuffer buffer(&saved);
    timer.restart();
    importer.readDevice(QStringLiteral("bench.ovk"), &buffer, &target, 0);
    reportStep(out, QStringLiteral("open"), timer);
    const qint64 openNs = timer.processorNs();

    out << "save / bare write: " << QString::number(double(saveNs) / double(qMax<qint64>(1, bareWriteNs)), 'f', 2)
        << "x (target at most 2x)\n";
    out << "open / bare parse: " << QString::number(double(openNs) / double(qMax<qint64>(1, bareParseNs)), 'f', 2)
        << "x (target at most 2x)\n";
    return 0;
}
