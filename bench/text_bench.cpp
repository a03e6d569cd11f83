// Writes the HTML page of a map of 10,000 ideas (or the count given as the first argument):
// text bodies on every idea in one tree, a table, pictures on every hundredth idea, and a
// reference list whose references some bodies cite. The page is written with anchors and
// the text view's style sheet. The figure is printed beside a bare pass in the same run that
// joins the same titles and bodies into one string, the least any page of them costs.

#include "bench/BenchClock.h"
#include "bench/BenchEnvironment.h"
#include "bench/BenchMap.h"
#include "core/Vec2DList.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "references/model/BibFieldIds.h"
#include "richtext/TextForms.h"

#include <QStringList>
#include <QTextStream>
#include <QVector>

#include <memory>

using namespace Orvan::Document;

namespace {

constexpr int DefaultIdeaCount = 10000;
constexpr int Branching = 4;
constexpr int ReferenceCount = 50;
// Anchors and the styled page, as the text view's export writes it.
constexpr int PageFlags = 1 | 16;

void report(QTextStream &out, const QString &step, const BenchClock &clock)
{
    out << step.leftJustified(56, QLatin1Char(' ')) << QString::number(double(clock.wallNs()) / 1e6, 'f', 1)
        << " ms (processor " << QString::number(double(clock.processorNs()) / 1e6, 'f', 1) << " ms)\n";
    out.flush();
}

// The bare pass: every title as a heading and every body as it is stored, joined.
QString joinPieces(const QStringList &titles, const QStringList &bodies)
{
    QString page = QStringLiteral("<html><head></head><body>");
    for (int i = 0; i < titles.size(); ++i)
        page += QStringLiteral("<h2>") + titles.at(i) + QStringLiteral("</h2>") + bodies.at(i);
    return page + QStringLiteral("</body></html>");
}

} // namespace

int main(int argc, char **argv)
{
    const BenchEnvironment environment(argc, argv);
    QTextStream out(stdout);
    const int ideaCount = BenchEnvironment::ideaCountArgument(argc, argv, DefaultIdeaCount);

    auto document = std::make_unique<DocumentObj>(nullptr);
    document->createDefaultStructure();
    document->setState(2);
    LayeredNode *layer = document->documentNode();
    if (!layer) {
        out << "no document node\n";
        return 1;
    }
    BenchClock timer;
    const QVector<IdeaNode *> ideas = buildBenchMap(layer, ideaCount, Branching, QString());
    if (ideas.isEmpty()) {
        out << "the map was not made\n";
        return 1;
    }

    // The reference list hangs from the central idea with its references below it.
    IdeaNode *list = IdeaNode::addIdea(IdeaNodeTypes::Bib, layer, 0, Orvan::UIUtil::Vec2D(-500, 0));
    list->setTitle_p(QStringLiteral("References"));
    createLink(layer, 0, ideas.first()->id(), list->id(), Orvan::UIUtil::Vec2DList(), QUuid());
    QVector<IdeaNode *> references;
    for (int r = 0; r < ReferenceCount; ++r) {
        IdeaNode *reference = IdeaNode::addIdea(IdeaNodeTypes::BibRef, layer, 0,
                                                Orvan::UIUtil::Vec2D(-700, r * 40));
        reference->setTitle_p(QStringLiteral("Work %1").arg(r));
        reference->setRefFieldValue(Orvan::BibRefLib::BibFieldIds::Author,
                                    QStringLiteral("Author%1, Ann").arg(r));
        reference->setRefFieldValue(Orvan::BibRefLib::BibFieldIds::Year, QString::number(1950 + r));
        createLink(layer, 0, list->id(), reference->id(), Orvan::UIUtil::Vec2DList(), QUuid());
        references.append(reference);
    }
    int cited = 0;
    for (int i = 0; i < ideaCount; ++i) {
        IdeaNode *idea = ideas.at(i);
        if (idea->ideaType() != IdeaNodeTypes::Text)
            continue;
        QString citation;
        if (i % 100 == 7) {
            const IdeaNode *reference = references.at((i / 100) % ReferenceCount);
            citation = QStringLiteral(" as <a href=\"#%1\">%2</a> says")
                           .arg(reference->id().toString(), reference->title());
            ++cited;
        }
        idea->setText(QStringLiteral("<html><body><p>Notes on idea %1 with <b>some</b> words%2.</p>"
                                     "</body></html>")
                          .arg(i)
                          .arg(citation));
        if (!citation.isEmpty())
            idea->updateReferencedNodeIds();
    }
    report(out, QStringLiteral("build %1 ideas, %2 citations (set-up)").arg(ideaCount).arg(cited),
           timer);

    timer.restart();
    const QString page = document->toHtml(0, PageFlags);
    report(out, QStringLiteral("HTML page (%1 characters)").arg(page.size()), timer);
    const qint64 pageNs = timer.processorNs();

    QStringList titles;
    QStringList bodies;
    for (const IdeaNode *idea : qAsConst(ideas)) {
        titles.append(Orvan::UIUtil::escapeXmlText(idea->title()));
        bodies.append(idea->text());
    }
    timer.restart();
    const QString bare = joinPieces(titles, bodies);
    report(out, QStringLiteral("baseline: bare join of titles and bodies (%1 characters)").arg(bare.size()),
           timer);
    const qint64 bareNs = timer.processorNs();

    out << "page / bare join: "
        << QString::number(double(pageNs) / double(qMax<qint64>(1, bareNs)), 'f', 1) << "x\n";
    return 0;
}
