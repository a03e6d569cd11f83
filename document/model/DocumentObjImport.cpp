#include "document/model/DocumentObj.h"

#include "core/HtmlScanner.h"
#include "core/ProgressHandler.h"
#include "core/Vec2D.h"
#include "core/Vec2DList.h"
#include "document/DocumentLogging.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/ideas/ImportedIdea.h"
#include "document/model/CanvasNode.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "references/model/BibRefStruct.h"
#include "shapes/factory/ShapesFactory.h"
#include "shapes/pictures/ShapeImage.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QRectF>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace Orvan {
namespace Document {

int ImportedIdea::ideaKind() const
{
    switch (typeCode) {
    case 0xb09:
        return IdeaNodeTypes::Hyperlink;
    case 0x4309:
        return IdeaNodeTypes::Bib;
    case 0x8309:
        return IdeaNodeTypes::BibRef;
    case 0x40309:
        return IdeaNodeTypes::Image;
    default:
        return IdeaNodeTypes::Text;
    }
}

namespace {

void importLog(Util::ProgressHandler *progress, const char *text)
{
    if (progress)
        progress->logMessage(DocumentObj::tr(text));
}

// The first word of a title when it is a label number ("1.", "a)", "2-").
QString importLabelOf(const QString &title)
{
    const int blank = title.indexOf(QLatin1Char(' '));
    if (blank < 1)
        return QString();
    const QString word = title.left(blank);
    if (word.endsWith(QLatin1Char('.')) || word.endsWith(QLatin1Char('-'))
        || word.endsWith(QLatin1Char(')')))
        return word;
    return QString();
}

// Gives the idea the record's picture: an image idea shows it, another kind wears it as
// its shape; without a picture the named library shape.
void importPicture(IdeaNode *idea, const ImportedIdea &record)
{
    if (record.image.isNull()) {
        if (record.shapeName.isEmpty())
            return;
        if (ShapeLib::Shape *shape = ShapeLib::shapeByName(record.shapeName))
            idea->setShape(shape, false);
        else
            qCWarning(lcDocument, "fetchSettings - failed to find shape %s.",
                      qUtf8Printable(record.shapeName));
        return;
    }
    ShapeLib::Shape *shape = nullptr;
    if (idea->ideaType() == IdeaNodeTypes::Image) {
        idea->setImage(record.image);
        idea->setShapeName(QString());
        shape = new ShapeLib::ShapeImageDummy(QUuid::createUuid());
    } else {
        auto *picture = new ShapeLib::ShapeImage(QUuid::createUuid());
        picture->setName(QCoreApplication::translate("Orvan::Document::DocumentObj", "image")
                             .toLower());
        picture->setImage(record.image);
        shape = picture;
    }
    idea->setShape(shape, false);
    shape->deleteLater();
}

void makeImportedCentral(IdeaNode *idea, int layer)
{
    idea->setPriority(layer, 1);
    idea->setLevel(layer, 1);
    idea->setIsCentral(layer, true);
}

} // namespace

bool DocumentObj::buildFromImport(int layer, const QList<ImportedIdea> &records,
                                  int subtreeLayout, Util::ProgressHandler *progress)
{
    importLog(progress, QT_TR_NOOP("Initialising document..."));
    initializeStructure();
    LayeredNode *doc = documentNode();
    if (!doc)
        return false;
    QVector<ImportedIdea> items = records.toVector();
    // Imported text may hold characters a native file cannot store; they would cut the
    // title short when the document is opened again.
    for (ImportedIdea &item : items)
        item.title = Util::xmlSafeText(item.title.trimmed());

    // Label numbers are dropped only when they run in order, so that titles which merely
    // start with a number-like word keep it.
    QStringList labels;
    labels.reserve(items.size());
    for (const ImportedIdea &item : qAsConst(items))
        labels.append(importLabelOf(item.title));
    const bool stripLabels = std::is_sorted(labels.cbegin(), labels.cend());

    const double r = double(std::sqrt(float(items.size()))) * 200 + 200;
    if (CanvasNode *canvas = canvasNode())
        canvas->setRect(layer, QRectF(-r / 2, -r / 2, r, r));
    importLog(progress, QT_TR_NOOP("Creating ideas..."));

    QVector<IdeaNode *> ideas;
    ideas.reserve(items.size());
    double x = 0;
    double y = 0;
    for (int i = 0; i < items.size(); ++i) {
        const ImportedIdea &item = items.at(i);
        IdeaNode *idea = IdeaNode::createIdeaChildOnLayer(doc, layer, item.ideaKind());
        if (!idea) {
            qCWarning(lcDocument) << "Import stopped: an idea could not be created.";
            return false;
        }
        idea->setId(item.id);
        idea->fetchSettings(doc);
        idea->setSubtreeLayout(layer, subtreeLayout, true);
        idea->moveToLayer(layer);
        idea->setFont(item.font);
        idea->setTextColor(item.textColor);
        idea->setFillColor(item.fillColor);
        idea->setText(item.text);
        idea->setTip(item.tip);
        importPicture(idea, item);
        idea->setTitleLocation(item.titleLocation);
        if (item.url.isValid())
            idea->setURL(item.url);
        if (!item.bibRef.fieldIds().isEmpty())
            idea->setBibRef(item.bibRef);
        if (item.dateAdded.isValid())
            idea->setDateAdded(item.dateAdded);
        if (item.dateModified.isValid())
            idea->setDateModified(item.dateModified);
        if (item.dateVisited.isValid())
            idea->setDateVisited(item.dateVisited);
        idea->setCollapsed(layer, item.collapsed);
        if (idea->ideaType() == IdeaNodeTypes::Hyperlink && !item.fileData.isEmpty()) {
            idea->setFileContained(true);
            idea->setFileBlob(item.fileData);
        }
        idea->setPosition(layer, UIUtil::Vec2D(x, y), false, false);
        x += 100;
        if (x > r) {
            x = 100;
            y += 100;
        }
        QString title = item.title;
        const QString &label = labels.at(i);
        if (stripLabels && !label.isEmpty())
            title = title.mid(label.size() + 1);
        idea->setTitle(title);
        ideas.append(idea);
    }

    importLog(progress, QT_TR_NOOP("Creating links..."));
    QVector<IdeaNode *> centrals;
    QVector<IdeaNode *> stack;
    QVector<int> counters;
    for (int i = 0; i < ideas.size(); ++i) {
        IdeaNode *idea = ideas.at(i);
        const int level = items.at(i).level;
        while (!stack.isEmpty() && stack.last()->level(layer) >= level) {
            stack.removeLast();
            counters.removeLast();
        }
        if (stack.isEmpty()) {
            makeImportedCentral(idea, layer);
            centrals.append(idea);
        } else {
            IdeaNode *top = stack.last();
            // The top is named as the parent end, so the link runs down from it whatever
            // the two kinds are.
            addLink(doc, layer, top->id(), idea->id(), UIUtil::Vec2DList(), top->id());
            idea->setPriority(layer, ++counters.last());
            idea->setLevel(layer, level);
        }
        stack.append(idea);
        counters.append(1);
    }

    importLog(progress, QT_TR_NOOP("Adjusting ideas..."));
    for (IdeaNode *idea : qAsConst(ideas))
        idea->updateShapeGeometry();

    importLog(progress, QT_TR_NOOP("Autoarranging..."));
    // The layouts place only ideas of a live tree: arranged before activation, the ideas
    // kept their grid places, a row of touching ideas hiding their links.
    doc->setStateRecursive(Node::StateLive);
    for (IdeaNode *central : qAsConst(centrals))
        central->autoArrange(layer, subtreeLayout, false, 0.0);
    for (IdeaNode *idea : qAsConst(ideas)) {
        if (idea->ideaType() == IdeaNodeTypes::Bib)
            idea->collapseSubtree(layer, true);
    }

    importLog(progress, QT_TR_NOOP("Resizing canvas..."));
    if (CanvasNode *canvas = canvasNode())
        canvas->updateRect(layer);
    refreshStructure(false);

    importLog(progress, QT_TR_NOOP("Activating document..."));
    doc->setStateRecursive(Node::StateLive);
    // The canvas fits only ideas of a live document: fitted before activation it would
    // keep its first guess and leave imported ideas outside.
    if (CanvasNode *canvas = canvasNode())
        canvas->updateRect(layer);
    return true;
}

bool DocumentObj::fillDocument(int layer, const QVector<QUuid> &ids, const QStringList &titles,
                               const QVector<QFont> &fonts, const QVector<QColor> &fillColors,
                               const QVector<int> &levels, const QStringList &texts,
                               const QVector<int> &typeCodes, const QStringList &tips,
                               const QVector<QImage> &images,
                               const QVector<BibRefLib::BibRefStruct> &references,
                               const QVector<QUrl> &urls, const QStringList &shapeNames,
                               const QVector<QDateTime> &datesAdded,
                               const QVector<QDateTime> &datesModified,
                               const QVector<QDateTime> &datesVisited, int subtreeLayout,
                               Util::ProgressHandler *progress)
{
    const int n = ids.size();
    // Every list but the optional ones must cover every id; short lists would be read
    // past their end.
    const bool consistent = titles.size() == levels.size() && titles.size() == texts.size()
        && titles.size() == typeCodes.size() && titles.size() >= n && tips.size() >= n
        && images.size() >= n && references.size() >= n && urls.size() >= n
        && shapeNames.size() >= n && (fonts.isEmpty() || fonts.size() >= n)
        && (fillColors.isEmpty() || fillColors.size() >= n)
        && (datesAdded.isEmpty() || datesAdded.size() >= n)
        && (datesModified.isEmpty() || datesModified.size() >= n)
        && (datesVisited.isEmpty() || datesVisited.size() >= n);
    if (!consistent) {
        qCWarning(lcDocument, "Failed to fill document, something wrong with the structure.");
        return false;
    }
    QList<ImportedIdea> records;
    records.reserve(n);
    for (int i = 0; i < n; ++i) {
        ImportedIdea record;
        record.id = ids.at(i);
        record.title = titles.at(i);
        record.typeCode = typeCodes.at(i);
        if (!fonts.isEmpty())
            record.font = fonts.at(i);
        if (!fillColors.isEmpty())
            record.fillColor = fillColors.at(i);
        record.level = levels.at(i);
        record.tip = tips.at(i);
        record.image = images.at(i);
        record.titleLocation = images.at(i).isNull() ? 0 : 1;
        record.bibRef = references.at(i);
        record.text = texts.at(i);
        record.url = urls.at(i);
        record.shapeName = shapeNames.at(i);
        if (!datesAdded.isEmpty())
            record.dateAdded = datesAdded.at(i);
        if (!datesModified.isEmpty())
            record.dateModified = datesModified.at(i);
        if (!datesVisited.isEmpty())
            record.dateVisited = datesVisited.at(i);
        records.append(record);
    }
    return buildFromImport(layer, records, subtreeLayout, progress);
}

bool DocumentObj::fillFromBibRefs(int layer, const QList<BibRefLib::BibRefStruct> &references,
                                  Util::ProgressHandler *progress)
{
    if (progress)
        progress->logTotalSteps(references.size());
    initializeStructure();
    LayeredNode *doc = documentNode();
    if (!doc)
        return false;
    const double side = double(std::sqrt(float(references.size()))) * 100 + 100;
    QRectF area(0, 0, side, side);
    CanvasNode *canvas = canvasNode();
    // A canvas that has no size yet would pile every idea on one point.
    if (canvas && !canvas->rect(layer).isEmpty())
        area = canvas->rect(layer);
    QRandomGenerator *random = QRandomGenerator::global();
    bool complete = true;
    for (const BibRefLib::BibRefStruct &reference : references) {
        IdeaNode *idea = IdeaNode::createIdeaChildOnLayer(doc, layer, IdeaNodeTypes::BibRef);
        if (!idea) {
            complete = false;
            break;
        }
        idea->fetchSettings(doc);
        idea->moveToLayer(layer);
        idea->setState(Node::StateLive);
        idea->setTitle(reference.shortTag());
        idea->setBibRef(reference);
        const double rx = random->generateDouble();
        const double ry = random->generateDouble();
        idea->setPosition(layer,
                          UIUtil::Vec2D(area.left() + rx * area.width(),
                                        area.top() + ry * area.height()),
                          false, false);
        idea->updateShapeGeometry();
        if (progress)
            progress->logIncProgress();
    }
    if (canvas)
        canvas->updateRect(layer);
    refreshStructure(false);
    if (progress)
        progress->logHideProgress();
    return complete;
}

} // namespace Document
} // namespace Orvan
