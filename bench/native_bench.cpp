// Saves a map of 10,000 ideas (or the count given as the first argument) in the native format
// and opens it again. The map has bodies on every idea, links joining them into one tree, a
// table and pictures on every hundredth idea. Each figure is printed beside a bare pass over the
// same bytes in the same run: writing the file's elements with a QXmlStreamWriter, and parsing
// the file into a QDomDocument (its tree dropped within the time, as the open drops the trees of
// its runs within its own); the open is also set beside a bare QXmlStreamReader pass over the
// bytes, the least any reading of the format costs. A parse that is thrown away comes right
// before the open and right before the bare parse, so that each finds the same heap: memory a
// parse freed is reused without the page faults that fresh memory costs. The machine is shared:
// every side runs a few times in turn and the quickest run of each counts. Last, the words of
// every body read are counted as opening counts them, from the stored HTML, beside the count
// through a text document per body that opening made before.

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
#include "richtext/HtmlWordCount.h"
#include "richtext/SharedTextDocument.h"

#include <QBuffer>
#include <QTextDocument>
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
constexpr int Rounds = 5;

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

// The quickest of the processor times given to it.
class Quickest
{
public:
    void add(qint64 ns) { m_ns = m_ns < 0 ? ns : qMin(m_ns, ns); }
    qint64 ns() const { return qMax<qint64>(1, m_ns); }
    QString ms() const { return QString::number(double(ns()) / 1e6, 'f', 1) + QStringLiteral(" ms"); }

private:
    qint64 m_ns = -1;
};

QString ratio(const Quickest &part, const Quickest &whole)
{
    return QString::number(double(part.ns()) / double(whole.ns()), 'f', 2) + QLatin1Char('x');
}

// A bare pass of the stream reader over every token of the bytes.
bool streamPass(const QByteArray &bytes)
{
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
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
    exporter->exportToBuffer(&saved, QStringLiteral("bench.ovk"), document.get());
    const QVector<Token> tokens = tokensOf(saved);

    Quickest save;
    Quickest bareWrite;
    Quickest stream;
    Quickest bareParse;
    Quickest open;
    std::unique_ptr<DocumentObj> reloaded;
    for (int round = 0; round < Rounds; ++round) {
        QByteArray written;
        timer.restart();
        exporter->exportToBuffer(&written, QStringLiteral("bench.ovk"), document.get());
        reportStep(out, QStringLiteral("save (%1 bytes)").arg(written.size()), timer);
        save.add(timer.processorNs());
        written = QByteArray();

        timer.restart();
        const QByteArray bare = writeTokens(tokens);
        reportStep(out, QStringLiteral("baseline: bare QXmlStreamWriter pass (%1 bytes)").arg(bare.size()), timer);
        bareWrite.add(timer.processorNs());

        timer.restart();
        if (!streamPass(saved)) {
            out << "the stream reader refused the file\n";
            return 1;
        }
        reportStep(out, QStringLiteral("floor: bare QXmlStreamReader pass"), timer);
        stream.add(timer.processorNs());

        // The bare parse comes first: measured after the open it would find the reopened
        // document's nodes spread through the memory it parses into.
        parseAndDrop(saved);
        timer.restart();
        parseAndDrop(saved);
        reportStep(out, QStringLiteral("baseline: bare QDomDocument parse, tree dropped"), timer);
        bareParse.add(timer.processorNs());

        parseAndDrop(saved);
        reloaded = std::make_unique<DocumentObj>(nullptr);
        DocumentObj *target = reloaded.get();
        Orvan::Persistence::XMLDocImporter importer;
        importer.setPerLayerLists(true);
        QBuffer buffer(&saved);
        timer.restart();
        importer.readDevice(QStringLiteral("bench.ovk"), &buffer, &target, 0);
        reportStep(out, QStringLiteral("open"), timer);
        open.add(timer.processorNs());
        if (round + 1 < Rounds)
            reloaded.reset();
    }

    out << "quickest of " << Rounds << ": save " << save.ms() << ", bare write " << bareWrite.ms() << "; open "
        << open.ms() << ", bare parse " << bareParse.ms() << ", bare stream pass " << stream.ms() << '\n';
    out << "save / bare write: " << ratio(save, bareWrite) << " (target at most 1.5x)\n";
    out << "open / bare parse: " << ratio(open, bareParse) << " (target at most 1.5x); open / bare stream pass: "
        << ratio(open, stream) << "; bare parse / bare stream pass: " << ratio(bareParse, stream) << '\n';

    // The words of the bodies read, as opening counts them and as it counted them before.
    QStringList bodies;
    for (Node *child : reloaded->documentNode()->children()) {
        if (const IdeaNode *idea = IdeaNode::castFromNode(child))
            bodies.append(idea->text());
    }
    Quickest throughDocuments;
    Quickest fromHtml;
    qint64 documentWords = 0;
    qint64 htmlWords = 0;
    for (int round = 0; round < Rounds; ++round) {
        documentWords = 0;
        timer.restart();
        for (const QString &body : qAsConst(bodies)) {
            QTextDocument text;
            text.setHtml(body);
            documentWords += Orvan::UIUtil::SharedTextDocument::countWords(text.toPlainText());
        }
        throughDocuments.add(timer.processorNs());
        htmlWords = 0;
        timer.restart();
        for (const QString &body : qAsConst(bodies))
            htmlWords += Orvan::UIUtil::htmlWordCount(body);
        fromHtml.add(timer.processorNs());
    }
    out << "words of " << bodies.size() << " bodies read: through a text document each (before) "
        << throughDocuments.ms() << ", from the stored HTML (now) " << fromHtml.ms() << ", "
        << ratio(throughDocuments, fromHtml) << " quicker; " << htmlWords << " words"
        << (htmlWords == documentWords ? QStringLiteral(", the same count") : QStringLiteral(", COUNTS DIFFER"))
        << '\n';
    return htmlWords == documentWords ? 0 : 1;
}
