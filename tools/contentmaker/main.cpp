// Build-time tool: makes the templates and example documents the program ships, through the
// program's own map and native writer, from their text form (see ContentOutline.h).
//   contentmaker <outline.txt> <output.twvd|.twvt>
//   contentmaker --blank <output.twvt>          the blank template: an empty map with its styles

#include "core/Exception.h"
#include "core/VersionId.h"
#include "core/Vec2D.h"
#include "core/Vec2DList.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "framework/app/AppEnv.h"
#include "framework/docs/DocContainer.h"
#include "framework/settings/FeatureManager.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "persistence/native/DocExporter.h"
#include "persistence/native/DocExporterFactory.h"
#include "shapes/factory/ShapesFactory.h"
#include "tools/contentmaker/ContentOutline.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QTemporaryDir>
#include <QSizeF>
#include <QTextStream>
#include <QVector>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace Orvan;

namespace {

enum ExportType { NativeDocument = 1, NativeTemplate = 3, NativeBlankTemplate = 4 };

int fail(const QString &why)
{
    QTextStream(stderr) << "contentmaker: " << why << '\n';
    return 1;
}

// Each pass brings ideas into view whose shapes the last one had not fitted yet.
constexpr int FittingPasses = 6;

// The map zoomed to show every idea, once its zoom has come to rest.
void showWholeMap(MMView::MindmapViewImpl &map)
{
    map.zoomToFit();
    QCoreApplication::processEvents();
    // The zoom's animation ends on its own timer.
    for (int step = 0; step < 10000 && map.isAnimating(); ++step)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

QVector<QSizeF> ideaSizes(Document::DocumentObj *document)
{
    QVector<QSizeF> sizes;
    for (Document::Node *child : document->documentNode()->children()) {
        if (auto *idea = Document::IdeaNode::castFromNode(child))
            sizes.append(idea->ideaSize(0, true));
    }
    return sizes;
}

int subtreeLayout(const QString &name)
{
    static const char *const names[] = {"star",     "topdown",   "bottomup",  "lefttoright", "righttoleft",
                                        "listleft", "listright", "listboth", "sideways",    "sandwich"};
    for (int i = 0; i < int(sizeof(names) / sizeof(names[0])); ++i) {
        if (name == QLatin1String(names[i]))
            return i;
    }
    return -1;
}

QString bodyHtml(const QStringList &paragraphs)
{
    QString html;
    for (const QString &paragraph : paragraphs)
        html += QStringLiteral("<p>%1</p>").arg(paragraph);
    return html;
}

// The ideas and links of the outline, first placed in a column per depth in the outline's
// order, which the arrangement keeps as the order of each idea's children. A list runs from
// its idea toward the first item, so the items of a list start straight below it.
bool buildMap(const ContentOutline &outline, Document::DocumentObj *document, QString *error)
{
    Document::LayeredNode *layer = document->documentNode();
    QVector<Document::IdeaNode *> made;
    QVector<double> columns;
    const QVector<ContentOutline::Idea> &ideas = outline.ideas();
    for (int i = 0; i < ideas.size(); ++i) {
        const ContentOutline::Idea &idea = ideas.at(i);
        const bool inList = idea.parent >= 0 && ideas.at(idea.parent).layout.startsWith(QLatin1String("list"));
        columns.append(inList ? columns.at(idea.parent) : idea.depth * 300.0);
        Document::IdeaNode *node = Document::IdeaNode::addIdea(Document::IdeaNodeTypes::Text, layer, 0,
                                                               UIUtil::Vec2D(columns.last(), i * 80.0));
        if (!node) {
            *error = QStringLiteral("could not make the idea \"%1\"").arg(idea.title);
            return false;
        }
        node->setTitle(idea.title);
        if (!idea.paragraphs.isEmpty())
            node->setText(bodyHtml(idea.paragraphs));
        if (idea.fill.isValid()) {
            // As the fill colour command does: a colour of its own ends the automatic one, and
            // the title keeps its contrast on it.
            node->setAutomaticFillColor(false);
            node->setFillColor(idea.fill);
            node->setAutomaticTextColor(false);
            node->setTextColor(idea.fill.lightnessF() > 0.55 ? QColor(0x20, 0x20, 0x20) : QColor(Qt::white));
        }
        const QString shapeName = idea.shape.isEmpty() ? outline.defaultShape() : idea.shape;
        if (!shapeName.isEmpty()) {
            ShapeLib::Shape *shape = ShapeLib::ShapesFactory::instance()->shape(shapeName);
            if (!shape) {
                *error = QStringLiteral("no shape \"%1\"").arg(shapeName);
                return false;
            }
            node->setShape(shape, false);
        }
        node->updateShapeGeometry();
        made.append(node);
        if (idea.parent >= 0)
            Document::addLink(layer, 0, made.at(idea.parent)->id(), node->id(), UIUtil::Vec2DList(), QUuid());
    }
    for (int i = 0; i < ideas.size(); ++i) {
        if (ideas.at(i).layout.isEmpty())
            continue;
        const int layout = subtreeLayout(ideas.at(i).layout);
        if (layout < 0) {
            *error = QStringLiteral("no subtree layout \"%1\"").arg(ideas.at(i).layout);
            return false;
        }
        made.at(i)->setSubtreeLayout(0, layout, false);
    }
    for (const ContentOutline::CrossLink &link : outline.crossLinks())
        Document::addLink(layer, 0, made.at(outline.find(link.from))->id(), made.at(outline.find(link.to))->id(),
                          UIUtil::Vec2DList(), QUuid());
    return true;
}

int make(const QString &source, const QString &target)
{
    const bool blank = source.isEmpty();
    const bool isTemplate = target.endsWith(QLatin1String(".twvt"));
    ContentOutline outline;
    if (!blank) {
        QFile file(source);
        if (!file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read %1").arg(source));
        if (!outline.parse(QString::fromUtf8(file.readAll())))
            return fail(QStringLiteral("%1: %2").arg(source, outline.error()));
    }

    auto document = std::make_unique<Document::DocumentObj>(nullptr);
    document->createDefaultStructure();
    document->setState(Document::Node::StateLive);
    document->addContainerRef(DocLib::DocContainer::WindowKey);
    QString error;
    if (!blank && !buildMap(outline, document.get(), &error))
        return fail(QStringLiteral("%1: %2").arg(source, error));

    if (!blank) {
        // The map frame fits each shape to its title and arranges the trees as the Arrange
        // command does, so the file opens looking as it would after a person made it.
        MMView::MindmapViewImpl map(nullptr, "contentmaker", {}, nullptr, document.get());
        map.resize(1024, 768);
        map.show();
        QCoreApplication::processEvents();
        // The arrangement depends on the map alone, not on where the outline's columns put
        // the ideas first; but the map fits an idea's shape to its title only once the idea
        // comes into view. So the whole map is brought into view and arranged until no idea
        // changes its size any more: the file then opens exactly as arranged.
        for (int pass = 0; pass < FittingPasses; ++pass) {
            const QVector<QSizeF> before = ideaSizes(document.get());
            showWholeMap(map);
            map.arrangeMap();
            showWholeMap(map);
            if (ideaSizes(document.get()) == before)
                break;
        }
    }
    QPixmap preview;
    if (!blank) {
        // The preview from a fresh map over the arranged document, as a window opening it
        // would draw it.
        MMView::MindmapViewImpl map(nullptr, "preview", {}, nullptr, document.get());
        map.resize(1024, 768);
        map.show();
        QCoreApplication::processEvents();
        preview = QPixmap::fromImage(map.image());
    }
    if (!outline.documentTitle().isEmpty())
        document->setTitle(outline.documentTitle());
    document->clearUndoStack();
    // Shipped as a first version, not as the count of steps it took to make.
    document->setVersion(Util::VersionId(QStringLiteral("1.0")));

    const int type = blank ? NativeBlankTemplate : (isTemplate ? NativeTemplate : NativeDocument);
    const std::unique_ptr<Persistence::DocExporter> exporter(Persistence::createDocExporter(type, QString()));
    if (!exporter)
        return fail(QStringLiteral("no native writer"));
    exporter->setMapImage(preview);
    QDir().mkpath(QFileInfo(target).absolutePath());
    try {
        exporter->exportToFile(target, document.get());
    } catch (const Util::Exception &problem) {
        return fail(QStringLiteral("cannot write %1: %2").arg(target, problem.message()));
    }
    document->releaseContainerRef(DocLib::DocContainer::WindowKey);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Settings of a throw-away home, so that a build never reads or changes the builder's own.
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/data")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.path()));
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    // A build log shows only the tool's own failures.
    qputenv("QT_LOGGING_RULES", QByteArrayLiteral("thinkweave.*=false"));
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return fail(QStringLiteral("usage: contentmaker <outline.txt>|--blank <output>"));
    FeatureMan::FeatureManager::create();
    ShapeLib::ShapesFactory::createInstance(OrvanBase::AppEnv::instance()->shapesFolder());
    const QString source = args.at(1) == QLatin1String("--blank") ? QString() : args.at(1);
    const int result = make(source, args.at(2));
    // The program's singletons outlive this short run; the process ends here.
    std::fflush(stdout);
    std::_Exit(result);
}
