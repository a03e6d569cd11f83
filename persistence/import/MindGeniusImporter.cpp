/*
 * Turns a zipped MindGenius map into a flat list of ImportedIdea records. The import hands readMap
 * to ArchiveUtils::importMapArchive as a callback; readMap parses "Document.xml" and starts
 * readNode at level 1 for each core node. The tree is walked parent first, and the order and level
 * number of the records are what keep the nesting. The property helpers fill one record in place,
 * so where an element is repeated the later one usually replaces the earlier.
 */
#include "persistence/import/MindGeniusImporter.h"

#include "core/HtmlScanner.h"
#include "document/ideas/ImportedIdea.h"
#include "document/model/DocumentObj.h"
#include "persistence/import/ArchiveUtils.h"
#include "persistence/import/ImportedImages.h"
#include "richtext/TextForms.h"

#include <KArchive>
#include <KArchiveDirectory>

#include <QDateTime>
#include <QDomDocument>
#include <QDomElement>
#include <QFont>
#include <QTextStream>
#include <QUrl>

namespace Orvan {
namespace Persistence {

namespace {

constexpr int kMgSidewaysLayout = 8;
constexpr int kMgHyperlinkCode = 0x0B09;
// Nodes nest by recursion; a hostile map cannot go deeper than this.
constexpr int kMgMaxDepth = 256;

// MindGenius shape kinds by the library shapes that draw them; "mg:Bead" and
// "mg:RoundBox" are both rounded boxes, and the parallelogram leans one way only.
const struct
{
    const char *kind;
    const char *shape;
} kMgShapes[] = {
    {"mg:None", "text"},
    {"mg:Underline", "text"},
    {"mg:Box", "rectangle"},
    {"mg:Hexagon", "hexagon"},
    {"mg:Circle", "circle"},
    {"mg:Ellipse", "ellipsoid"},
    {"mg:Bead", "roundedrectangle"},
    {"mg:RoundBox", "roundedrectangle"},
    {"mg:Diamond", "diamond"},
    {"mg:Parallelogram", "parallelogram"},
    {"mg:ParallelogramLeft", "parallelogram"},
};
// A node without a known shape kind.
const char *const kMgDefaultShape = "roundedrectangle";

// Compares the kind exactly, case included. "mg:Bead" gives "roundedrectangle"; a kind outside the
// table gives back the current shape, so a node keeps its default or the shape an earlier mg:Type
// set.
QString mgShapeName(const QString &kind, const QString &current)
{
    for (const auto &entry : kMgShapes) {
        if (kind == QLatin1String(entry.kind))
            return QString::fromLatin1(entry.shape);
    }
    return current;
}

// Replaces the font as a whole: an absent attribute counts as off, an absent mg:Name as Arial, and
// the size is fixed at 12 points. The colour changes only if mg:ForeColour is present.
void mgReadFont(const QDomElement &element, QFont &font, QColor &colour)
{
    QString family = QStringLiteral("Arial");
    bool bold = false;
    bool italic = false;
    bool underline = false;
    if (element.hasAttribute(QStringLiteral("Bold")))
        bold = UIUtil::boolFromString(element.attribute(QStringLiteral("Bold")));
    if (element.hasAttribute(QStringLiteral("Italic")))
        italic = UIUtil::boolFromString(element.attribute(QStringLiteral("Italic")));
    if (element.hasAttribute(QStringLiteral("Underline")))
        underline = UIUtil::boolFromString(element.attribute(QStringLiteral("Underline")));
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("mg:Name")) {
            family = child.text();
        } else if (child.tagName() == QLatin1String("mg:ForeColour")) {
            const QString text = child.text();
            // The text of eight zeros is taken as black here and does not reach colorFromString.
            colour = text == QLatin1String("00000000") ? QColor(Qt::black) : UIUtil::colorFromString(text);
        }
    }
    font = QFont(family, 12, bold ? QFont::Bold : QFont::Normal, italic);
    font.setUnderline(underline);
}

// Gives the element as markup, its own tags included, so notes keep their formatting where a title
// is reduced to plain text.
QString mgSerialised(const QDomElement &element)
{
    QString text;
    QTextStream stream(&text);
    element.save(stream, 0);
    return text;
}

// Applies one child of mg:Properties to the record and ignores tags it does not know. The branches
// write separate fields, so the different properties may come in any order in the file.
void mgReadProperty(const QDomElement &property, Document::ImportedIdea &record)
{
    const QString name = property.tagName();
    if (name == QLatin1String("mg:Title")) {
        // Each mg:Html overwrites the title, so with two of them the second one stays.
        for (QDomElement html = property.firstChildElement(QStringLiteral("mg:Html")); !html.isNull();
             html = html.nextSiblingElement(QStringLiteral("mg:Html"))) {
            record.title = Util::htmlToPlainText(html.text());
        }
    } else if (name == QLatin1String("mg:Notes")) {
        for (QDomElement html = property.firstChildElement(QStringLiteral("mg:Html")); !html.isNull();
             html = html.nextSiblingElement(QStringLiteral("mg:Html")))
            record.text = mgSerialised(html);
    } else if (name == QLatin1String("mg:Style")) {
        for (QDomElement style = property.firstChildElement(); !style.isNull(); style = style.nextSiblingElement()) {
            if (style.tagName() == QLatin1String("mg:Shape")) {
                for (QDomElement type = style.firstChildElement(QStringLiteral("mg:Type")); !type.isNull();
                     type = type.nextSiblingElement(QStringLiteral("mg:Type")))
                    record.shapeName = mgShapeName(type.text(), record.shapeName);
            } else if (style.tagName() == QLatin1String("mg:Font")) {
                mgReadFont(style, record.font, record.textColor);
            }
        }
    } else if (name == QLatin1String("mg:Picture")) {
        for (QDomElement image = property.firstChildElement(QStringLiteral("mg:Image")); !image.isNull();
             image = image.nextSiblingElement(QStringLiteral("mg:Image"))) {
            for (QDomElement data = image.firstChildElement(QStringLiteral("mg:Data")); !data.isNull();
                 data = data.nextSiblingElement(QStringLiteral("mg:Data"))) {
                // fromBase64 skips characters outside the base64 alphabet, so line breaks in the
                // data are passed over.
                const QImage picture = decodeImportedImage(QByteArray::fromBase64(data.text().toLatin1()));
                // Data that does not decode leaves an earlier picture and the title's place as
                // they were.
                if (!picture.isNull()) {
                    record.image = picture;
                    record.titleLocation = 1;
                }
            }
        }
    } else if (name == QLatin1String("mg:Attachments")) {
        for (QDomElement attachment = property.firstChildElement(QStringLiteral("mg:Attachment"));
             !attachment.isNull(); attachment = attachment.nextSiblingElement(QStringLiteral("mg:Attachment"))) {
            for (QDomElement data = attachment.firstChildElement(QStringLiteral("mg:Data")); !data.isNull();
                 data = data.nextSiblingElement(QStringLiteral("mg:Data"))) {
                for (QDomElement uri = data.firstChildElement(QStringLiteral("mg:URI")); !uri.isNull();
                     uri = uri.nextSiblingElement(QStringLiteral("mg:URI"))) {
                    record.url = QUrl(uri.text(), QUrl::TolerantMode);
                    if (record.url.isValid())
                        record.typeCode = kMgHyperlinkCode;
                }
            }
        }
    }
}

} // namespace

MindGeniusImporter::MindGeniusImporter()
{
    setObjectName(QStringLiteral("MindGeniusImporter"));
}

QString MindGeniusImporter::filterText() const
{
    return tr("MindGenius Documents (*.mgmx)");
}

QString MindGeniusImporter::description() const
{
    return tr("MindGenius Document");
}

QStringList MindGeniusImporter::suffixes() const
{
    return {QStringLiteral("mgmx")};
}

QStringList MindGeniusImporter::shapeNames() const
{
    // The default goes first and removeDuplicates keeps first occurrences, so the twelve names
    // shrink to eight with "roundedrectangle" in front.
    QStringList names{QString::fromLatin1(kMgDefaultShape)};
    for (const auto &entry : kMgShapes)
        names.append(QString::fromLatin1(entry.shape));
    names.removeDuplicates();
    return names;
}

bool MindGeniusImporter::isMindGeniusFile(const QString &fileName)
{
    QString root;
    // The order of the two tests matters: root is filled by the probe and is compared only once
    // that has succeeded.
    return ArchiveUtils::probeXmlMember(fileName, QStringLiteral("Document.xml"), &root)
        && root == QLatin1String("mg:MindMap");
}

void MindGeniusImporter::import(const QString &fileName, Document::DocumentObj **document, int)
{
    const ArchiveUtils::MapImportTexts texts{
        tr("Failed to open file '%1' for reading (is this a MindGenius 7 file?)"),
        tr("MindGenius 7 File Importer"), tr("Reading %1"),
        tr("Failed to fill the document with the MindGenius nodes.")};
    // The read mode is not used. The callback ignores the target document, since this format's
    // pictures go into the records themselves.
    ArchiveUtils::importMapArchive(*this, fileName, document, texts, kMgSidewaysLayout,
                                   [this](const KArchiveDirectory *root, Document::DocumentObj *) {
                                       return readMap(root);
                                   });
}

QList<Document::ImportedIdea> MindGeniusImporter::readMap(const KArchiveDirectory *root)
{
    const QDomDocument map = ArchiveUtils::parseXmlFile(root, QStringLiteral("Document.xml"));
    logMessage(tr("Extracting MindGenius Document..."));
    QList<Document::ImportedIdea> records;
    // Each mg:Core starts a top-level tree of its own; a map without one gives an empty list.
    for (QDomElement core = map.documentElement().firstChildElement(QStringLiteral("mg:Core")); !core.isNull();
         core = core.nextSiblingElement(QStringLiteral("mg:Core")))
        readNode(1, core, records);
    return records;
}

// The recursion puts a parent before its children: a core with children A and B, where A has child
// C, yields core, A, C, B with levels 1, 2, 3, 2.
void MindGeniusImporter::readNode(int level, const QDomNode &node, QList<Document::ImportedIdea> &records)
{
    const QDomElement element = node.toElement();
    // Text and comment nodes convert to a null element and end here, which lets the caller pass
    // every child node unfiltered. Level 256 is still read; level 257 is dropped with its subtree.
    if (element.isNull() || level > kMgMaxDepth
        || (element.tagName() != QLatin1String("mg:Core") && element.tagName() != QLatin1String("mg:Node")))
        return;
    Document::ImportedIdea record;
    record.level = level;
    // Set before the properties are read, because mgShapeName falls back on the value already in
    // the record.
    record.shapeName = QString::fromLatin1(kMgDefaultShape);
    for (QDomElement properties = element.firstChildElement(QStringLiteral("mg:Properties")); !properties.isNull();
         properties = properties.nextSiblingElement(QStringLiteral("mg:Properties"))) {
        for (QDomElement property = properties.firstChildElement(); !property.isNull();
             property = property.nextSiblingElement())
            mgReadProperty(property, record);
    }
    // Whitespace is trimmed and inner runs collapse to one space, so a title of spaces or line
    // breaks counts as empty. The return comes before the append and the recursion, so children
    // never end up in the list without their parent.
    record.title = record.title.simplified();
    if (record.title.isEmpty())
        return;
    // One reading of the clock gives the three dates the same value.
    const QDateTime now = QDateTime::currentDateTime();
    record.dateAdded = now;
    record.dateModified = now;
    record.dateVisited = now;
    records.append(record);
    for (QDomElement children = element.firstChildElement(QStringLiteral("mg:Children")); !children.isNull();
         children = children.nextSiblingElement(QStringLiteral("mg:Children"))) {
        for (QDomNode child = children.firstChild(); !child.isNull(); child = child.nextSibling())
            readNode(level + 1, child, records);
    }
}

} // namespace Persistence
} // namespace Orvan
