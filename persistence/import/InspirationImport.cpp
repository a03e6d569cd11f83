/*
 * Turns the records of an Inspiration file into ideas, links and notes on one layer of an existing
 * document. import() reads the whole file into the member lists, lets normaliseLayout() move the
 * coordinates, and then builds objects, links and notes in that order. The order matters because
 * importObjects() stores each finished idea in its object record, and links and notes find their
 * ideas there by object id. An object that ends up without an idea takes its links and notes with
 * it. Colours are indexes into m_palette and are range-checked before use.
 */
#include "persistence/import/InspirationImporter.h"

#include "core/Exception.h"
#include "core/Vec2D.h"
#include "core/Vec2DList.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/CanvasNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/IdeaMapStyle.h"
#include "shapes/factory/ShapesFactory.h"
#include "shapes/pictures/ShapeImage.h"

#include <QCoreApplication>
#include <QFont>
#include <QMatrix>
#include <QRectF>
#include <QSize>
#include <QSizeF>

#include <cmath>

namespace Orvan {
namespace Persistence {

namespace {

constexpr quint32 kIsfCurvedLinkKind = 15;

QString isfImportTr(const char *text)
{
    return QCoreApplication::translate("Orvan::UIUtil::LogClient", text);
}

// The same four numbers that readResources() gives to the picture types PICT, JPEG, GIFf and AGIF;
// a new type has to be added in both places.
bool isfIsPictureKind(quint32 kind)
{
    return kind == 10 || kind == 71 || kind == 72 || kind == 73;
}

// Object kinds drawn by a library shape; picture kinds aside, any other kind is a rectangle.
const struct
{
    quint32 kind;
    const char *shape;
} kIsfShapes[] = {
    {0, "ellipse"},
    {4, "ellipse"},
    {2, "roundedrectangle"},
    {3, "text"},
};
const char *const kIsfDefaultShape = "rectangle";

QString isfShapeName(quint32 kind)
{
    for (const auto &entry : kIsfShapes) {
        if (entry.kind == kind)
            return QString::fromLatin1(entry.shape);
    }
    return QString::fromLatin1(kIsfDefaultShape);
}

// Fills drawn in pure red take the object's fill colour, lines in pure blue its line colour;
// the white surround becomes transparent.
QImage isfRecolouredPicture(const QImage &picture, const QColor &fill, const QColor &line)
{
    // The conversion gives one QRgb per pixel, which the cast of the scan line below depends on.
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = row[x];
            // The colour is compared without its alpha, and only exact values match: 0xFF0000
            // takes the fill, while a blended edge pixel such as 0xFE0000 keeps its colour and
            // becomes opaque.
            const QRgb rgb = pixel & 0xFFFFFF;
            if (rgb == 0xFF0000)
                row[x] = fill.rgba();
            else if (rgb == 0x0000FF)
                row[x] = line.rgba();
            else if (rgb == 0xFFFFFF || qAlpha(pixel) == 0)
                row[x] = qRgba(0, 0, 0, 0);
            else
                row[x] = rgb | 0xFF000000u;
        }
    }
    return image;
}

} // namespace

void InspirationImporter::import(const QString &fileName, Document::DocumentObj **document, int)
{
    // The importer adds to a document the caller has already made; without one, or without a valid
    // target layer, it returns before the file is opened.
    if (!document || !*document)
        return;
    Document::DocumentObj *target = *document;
    target->ensureStructure();
    const int layer = targetLayer();
    if (!target->isValidLayer(layer))
        return;
    log(3, isfImportTr("Reading %1...").arg(fileName));
    // Header and record errors are thrown here, before any idea exists.
    readRecordFile(fileName);
    if (Document::DocumentSettings *settings = target->documentSettings()) {
        if (Document::IdeaMapStyle *style = settings->ideaMapStyle())
            style->setAutoFillTextColorAlgorithm(Global::Enums::AutoFillTextColorAlgorithm(0));
    }
    target->initializeStructure();
    Document::CanvasNode *canvas = target->canvasNode();
    const QRectF canvasRect = canvas ? canvas->rect(layer) : QRectF();
    // Has to run after reading and before importObjects() and importLinks(), which use the
    // coordinates it rewrites. The returned size is valid only if the layout is larger than the
    // canvas, so a canvas that is big enough keeps its size.
    const QSize grown = normaliseLayout(canvas ? &canvasRect : nullptr);
    if (canvas && grown.isValid())
        canvas->setRectSize(layer, QSizeF(grown));
    // The index starts below zero or may point past the palette when the file gives no usable
    // background; the canvas then keeps its colour.
    if (canvas && m_backgroundColorIndex >= 0 && m_backgroundColorIndex < m_palette.size())
        canvas->setColor(layer, m_palette.at(m_backgroundColorIndex));
    importObjects(target, layer);
    importLinks(target, layer);
    importNotes();
    target->refreshStructure(false);
    target->documentNode()->setStateRecursive(Document::Node::StateLive);
    log(3, isfImportTr("Parsing %1 done.").arg(fileName));
}

QStringList InspirationImporter::shapeNames() const
{
    QStringList names{QString::fromLatin1(kIsfDefaultShape)};
    for (const auto &entry : kIsfShapes)
        names.append(QString::fromLatin1(entry.shape));
    // Kinds 0 and 4 both map to "ellipse", so the names come down to rectangle, ellipse,
    // roundedrectangle and text.
    names.removeDuplicates();
    return names;
}

// Plain kinds get a library shape; picture kinds get a new image shape made from the matching
// entry in m_pictures. If no picture matches, the idea keeps the shape it already has.
void InspirationImporter::applyObjectShape(Document::IdeaNode *idea, const InspirationObject &object)
{
    if (!isfIsPictureKind(object.kind)) {
        if (ShapeLib::Shape *shape = ShapeLib::shapeByName(isfShapeName(object.kind)))
            idea->setShape(shape, false);
        return;
    }
    const InspirationPicture *picture = nullptr;
    for (const InspirationPicture &candidate : qAsConst(m_pictures)) {
        // Kind and id must both agree. Entries without an image are passed over, so palettes and
        // undecodable pictures are never chosen.
        if (candidate.kind == int(object.kind) && candidate.id == object.pictureId && !candidate.image.isNull()) {
            picture = &candidate;
            break;
        }
    }
    if (!picture)
        return;
    QImage image = picture->image;
    // Only PICT drawings are recoloured. An index outside the palette falls back to white for the
    // fill and black for the lines.
    if (object.kind == 10) {
        const bool fillKnown = object.fillColorIndex >= 0 && object.fillColorIndex < m_palette.size();
        const bool lineKnown = object.lineColorIndex >= 0 && object.lineColorIndex < m_palette.size();
        image = isfRecolouredPicture(image, fillKnown ? m_palette.at(object.fillColorIndex) : QColor(Qt::white),
                                     lineKnown ? m_palette.at(object.lineColorIndex) : QColor(Qt::black));
    }
    auto *shape = new ShapeLib::ShapeImage(QUuid::createUuid());
    shape->setImage(image);
    shape->setName(isfImportTr("image").toLower());
    shape->limitImageSize(m_pictureLimitOn, m_pictureMaxSide, m_pictureRefresh);
    idea->setShape(shape, false);
    // The shape is created and deleted here, so setShape() may not hold on to this pointer.
    delete shape;
}

// Puts font, text colour and title from a paragraph record on an idea. The record itself is
// changed, because the line breaks are removed from its text.
void InspirationImporter::applyParagraph(Document::IdeaNode *idea, InspirationParagraph &paragraph,
                                         quint32 objectKind)
{
    idea->setFont(paragraphFont(idea->font(), paragraph));
    if (paragraph.textColorIndex >= 0 && paragraph.textColorIndex < m_palette.size()) {
        QColor colour = m_palette.at(paragraph.textColorIndex);
        // Text in the idea's current fill colour would be invisible, so it is inverted: black
        // becomes white, and (0, 130, 176) becomes (255, 125, 79).
        if (colour == idea->fillColor())
            colour = QColor(255 - colour.red(), 255 - colour.green(), 255 - colour.blue());
        idea->setTextColor(colour);
    }
    paragraph.text.remove(QLatin1Char('\n'));
    idea->setTitle(paragraph.text);
    if (objectKind == 10)
        idea->setTitleLocation(0);
    idea->updateShapeGeometry();
}

// Makes one text idea for each object that has a title, taken from its own paragraph or else from
// the topic level that names the object. Objects left without a title get no idea.
void InspirationImporter::importObjects(Document::DocumentObj *document, int layer)
{
    Document::LayeredNode *doc = document->documentNode();
    const auto paragraphIndex = [this](quint32 id) {
        for (int i = 0; i < m_paragraphs.size(); ++i) {
            if (m_paragraphs.at(i).id == id)
                return i;
        }
        return -1;
    };
    for (InspirationObject &object : m_objects) {
        // A paragraph id of 0 means none. An own paragraph with empty text drops the object at
        // once, whereas a missing one leaves it to the topic levels below.
        const int own = object.paragraphId != 0 ? paragraphIndex(object.paragraphId) : -1;
        if (own >= 0 && m_paragraphs.at(own).text.isEmpty())
            continue;
        Document::IdeaNode *idea = Document::IdeaNode::createIdeaChild(doc, Document::IdeaNodeTypes::Text);
        if (!idea)
            continue;
        idea->fetchSettings(doc);
        idea->moveToLayer(layer);
        // The record holds the top left corner, the idea is placed by its centre: left 130 and
        // width 100 give 180.
        idea->setPosition(layer, UIUtil::Vec2D(object.left + object.width / 2, object.top + object.height / 2),
                          false, false);
        applyObjectShape(idea, object);
        const QMatrix current = idea->wMatrix();
        // A picture takes the object's width and keeps the proportions of its shape: a 200 by 100
        // matrix and width 80 give 80 by 40. The recorded height counts only for the other kinds,
        // where 40 becomes 92.
        if (isfIsPictureKind(object.kind)) {
            const double ratio = current.m11() != 0 ? current.m22() / current.m11() : 1.0;
            idea->setWMatrix(QMatrix(object.width, 0, 0, object.width * ratio, 0, 0));
        } else {
            idea->setWMatrix(QMatrix(object.width, 0, 0, object.height * 2.3, 0, 0));
        }
        if (own >= 0)
            applyParagraph(idea, m_paragraphs[own], object.kind);
        if (object.fillColorIndex >= 0 && object.fillColorIndex < m_palette.size())
            idea->setFillColor(m_palette.at(object.fillColorIndex));
        if (idea->title().isEmpty()) {
            for (const InspirationTopicLevel &level : qAsConst(m_topicLevels)) {
                if (level.objectId != object.id)
                    continue;
                const int topic = paragraphIndex(level.paragraphId);
                if (topic >= 0)
                    applyParagraph(idea, m_paragraphs[topic], object.kind);
                // Only the first topic level naming the object counts, even if its paragraph is
                // missing.
                break;
            }
        }
        if (idea->title().isEmpty()) {
            // The idea is removed again and object.idea is not set, so importLinks() skips links
            // that end here.
            doc->deleteChild(idea);
            continue;
        }
        object.idea = idea;
    }
}

void InspirationImporter::importLinks(Document::DocumentObj *document, int layer)
{
    Document::LayeredNode *doc = document->documentNode();
    Document::IdeaMapStyle *style = document->documentSettings() ? document->documentSettings()->ideaMapStyle() : nullptr;
    for (const InspirationLink &record : qAsConst(m_links)) {
        Document::IdeaNode *from = nullptr;
        Document::IdeaNode *to = nullptr;
        // The search runs to the end of the list, so among objects with the same id the last one
        // decides.
        for (const InspirationObject &object : qAsConst(m_objects)) {
            if (object.id == record.fromObjectId)
                from = object.idea;
            if (object.id == record.toObjectId)
                to = object.idea;
        }
        if (!from || !to)
            continue;
        Document::LinkNode *link = Document::createLinkNode(doc);
        if (!link)
            continue;
        link->fetchSettings(doc);
        link->moveToLayer(layer);
        if (!Document::createLinkBetween(link, layer, from, to, from))
            continue;
        const int count = record.points.size();
        // Points come in pairs, vertical value first. The first three pairs and the last one are
        // left out: 10 values give one inner point from values 7 and 6, 12 values give two.
        if (record.kind == kIsfCurvedLinkKind && count >= 10 && count % 2 == 0) {
            const UIUtil::Vec2D fromPos = from->position(layer);
            const UIUtil::Vec2D toPos = to->position(layer);
            const int fx = int(fromPos.x);
            const int fy = int(fromPos.y);
            UIUtil::Vec2DList points;
            points.append(UIUtil::Vec2D(0, 0));
            for (int i = 6; i < count - 3; i += 2)
                points.append(UIUtil::Vec2D(record.points.at(i + 1) - fx, record.points.at(i) - fy));
            points.append(UIUtil::Vec2D(int(toPos.x - fx), int(toPos.y - fy)));
            // Inner points are relative to the source idea. The curve is turned by the link's
            // angle and scaled so that its ends are 1 apart: a target 100 to the side on the same
            // level gives atan2(100, 0), 90 degrees, and a scale of 0.01. Ideas at the same
            // position skip the scaling, which would divide by zero.
            points.rotate(std::atan2(toPos.x - fx, toPos.y - fy) * 57.29577951471995);
            const double distance = fromPos.distance(toPos);
            if (distance > 0)
                points.scale(1.0 / distance, 1.0 / distance);
            link->setPoints(points);
            link->setLineStyle(1);
        }
        for (InspirationParagraph &label : m_paragraphs) {
            if (label.id != record.labelParagraphId)
                continue;
            link->setFont(paragraphFont(link->font(), label));
            if (label.textColorIndex >= 0 && label.textColorIndex < m_palette.size())
                link->setTextColor(m_palette.at(label.textColorIndex));
            label.text.remove(QLatin1Char('\n'));
            link->setTitle(label.text);
            break;
        }
        link->setFillColor(QColor(Qt::white));
        if (record.lineColorIndex >= 0 && record.lineColorIndex < m_palette.size())
            link->setLineColor(m_palette.at(record.lineColorIndex));
        link->setLinkLineColorAlgorithm(0);
        link->setUseGraduatedLineWidth(false);
        // Only the low seven bits are the width: 0x83 gives 3.
        link->setLineWidth(int(record.lineWidth & 0x7F));
        if (record.startArrow != 0 || record.endArrow != 0) {
            link->setArrowStyle(3);
            // Direction 1 is an arrow at the end, 2 at the start and 3 at both.
            if (record.startArrow != 0 && record.endArrow != 0)
                link->setDirection(3);
            else if (record.startArrow != 0)
                link->setDirection(2);
            else
                link->setDirection(1);
            // The start arrow's value wins when both are set; 2 gives size 6. The size goes to the
            // map style and not to the link, so the last link with arrows sets it for the whole
            // map.
            const int size = 3 * (record.startArrow != 0 ? record.startArrow : record.endArrow);
            if (size >= 1 && style)
                style->setDefaultLinkArrowSize(size);
        }
    }
}

// Gives each note's paragraph text to the idea of its object. Unlike titles, notes keep their line
// breaks, as markup: "Ab \nCd" becomes "Ab <br>Cd".
void InspirationImporter::importNotes()
{
    for (const InspirationNote &note : qAsConst(m_notes)) {
        const InspirationParagraph *paragraph = nullptr;
        for (const InspirationParagraph &candidate : qAsConst(m_paragraphs)) {
            if (candidate.id == note.paragraphId) {
                paragraph = &candidate;
                break;
            }
        }
        if (!paragraph)
            continue;
        QString text = paragraph->text;
        if (!text.isEmpty())
            text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        for (const InspirationObject &object : qAsConst(m_objects)) {
            // A dropped object has no idea, and its note is dropped with it.
            if (object.id == note.objectId && object.idea)
                object.idea->setText(text);
        }
    }
}

} // namespace Persistence
} // namespace Orvan
