#include "persistence/import/MindManagerImporter.h"

#include "document/ideas/ImportedIdea.h"
#include "document/model/DocumentObj.h"
#include "persistence/import/ArchiveUtils.h"
#include "persistence/import/ImportedImages.h"
#include "richtext/ResourceContainer.h"
#include "richtext/TextForms.h"

#include <KArchive>
#include <KArchiveDirectory>

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>
#include <QFont>
#include <QTextStream>
#include <QUrl>

namespace Orvan {
namespace Persistence {

namespace {

constexpr int kMmSidewaysLayout = 8;
constexpr int kMmHyperlinkCode = 0x0B09;
constexpr int kMmTitleUnderneath = 1;
constexpr int kMmTitleInvisible = 5;
// Topics nest by recursion; a hostile map cannot go deeper than this.
constexpr int kMmMaxDepth = 256;
// Every topic is drawn as a rounded box.
const char *const kMmTopicShape = "roundedrectangle";

// The member path of an "mmarch://" reference; false for any other reference.
bool mmArchivePath(const QDomElement &uri, QString *path)
{
    const QString text = uri.text();
    const QUrl url(text);
    if (!url.isValid() || url.scheme() != QLatin1String("mmarch"))
        return false;
    *path = text.mid(9);
    return true;
}

QString mmSerialised(const QDomElement &element)
{
    QString text;
    QTextStream stream(&text);
    element.save(stream, 0);
    return text;
}

// "pic.png" becomes "pic0.png", then "pic00.png", until the store has no image of the name.
QString mmUniqueImageName(const QString &name, UIUtil::ResourceContainer *store)
{
    if (!store)
        return name;
    const int lastDot = name.lastIndexOf(QLatin1Char('.'));
    const QString suffix = lastDot >= 0 ? name.mid(lastDot + 1) : QString();
    // The base ends at the first dot while the suffix starts after the last, so a taken "a.b.png"
    // becomes "a0.png". A free name is returned untouched.
    QString base = QFileInfo(name).fileName().section(QLatin1Char('.'), 0, 0);
    QString candidate = name;
    // The base grows by one character on each turn, so every candidate is new and the loop ends at
    // the first free one.
    while (store->hasImage(candidate)) {
        base.append(QLatin1Char('0'));
        candidate = suffix.isEmpty() ? base : base + QLatin1Char('.') + suffix;
    }
    return candidate;
}

} // namespace

MindManagerImporter::MindManagerImporter()
{
    setObjectName(QStringLiteral("MindManagerImporter"));
}

QString MindManagerImporter::filterText() const
{
    return tr("MindManager Documents (*.mmap)");
}

QString MindManagerImporter::description() const
{
    return tr("MindManager Document");
}

QStringList MindManagerImporter::suffixes() const
{
    return {QStringLiteral("mmap")};
}

QStringList MindManagerImporter::shapeNames() const
{
    return {QString::fromLatin1(kMmTopicShape)};
}

bool MindManagerImporter::isMindManagerFile(const QString &fileName)
{
    QString root;
    return ArchiveUtils::probeXmlMember(fileName, QStringLiteral("Document.xml"), &root)
        && root == QLatin1String("ap:Map");
}

bool MindManagerImporter::isProtectedMindManagerFile(const QString &fileName)
{
    return ArchiveUtils::holdsMemberWithout(fileName, QStringLiteral("Document.xml.zencr"),
                                            QStringLiteral("Document.xml"));
}

void MindManagerImporter::import(const QString &fileName, Document::DocumentObj **document, int)
{
    const ArchiveUtils::MapImportTexts texts{
        tr("Failed to open file '%1' for reading (is this a MindManager file?)"),
        tr("MindManager File Importer"), tr("Reading %1"),
        tr("Failed to fill the document with the MindManager topics.")};
    // The target document doubles as the picture store, so notes pictures are added to it while
    // the records are still being collected.
    ArchiveUtils::importMapArchive(*this, fileName, document, texts, kMmSidewaysLayout,
                                   [this](const KArchiveDirectory *root, Document::DocumentObj *target) {
                                       return readMap(root, target);
                                   });
}

QList<Document::ImportedIdea> MindManagerImporter::readMap(const KArchiveDirectory *root,
                                                           UIUtil::ResourceContainer *store)
{
    const QDomDocument map = ArchiveUtils::parseXmlFile(root, QStringLiteral("Document.xml"));
    logMessage(tr("Extracting MindManager Document..."));
    QList<Document::ImportedIdea> records;
    for (QDomElement one = map.documentElement().firstChildElement(QStringLiteral("ap:OneTopic")); !one.isNull();
         one = one.nextSiblingElement(QStringLiteral("ap:OneTopic"))) {
        for (QDomNode node = one.firstChild(); !node.isNull(); node = node.nextSibling())
            readTopic(1, node, root, store, records, false);
    }
    return records;
}

// Children start with the collapsed state found for this topic, but its own record takes the
// inherited one. If a top topic A is collapsed and holds B, which holds C, then A is stored as not
// collapsed, and B and C as collapsed.
void MindManagerImporter::readTopic(int level, const QDomNode &node, const KArchiveDirectory *root,
                                    UIUtil::ResourceContainer *store, QList<Document::ImportedIdea> &records,
                                    bool inheritedCollapsed)
{
    const QDomElement topic = node.toElement();
    // Level 256 is still read; level 257 is dropped with all below it.
    if (topic.isNull() || topic.tagName() != QLatin1String("ap:Topic") || level > kMmMaxDepth)
        return;
    Document::ImportedIdea record;
    record.level = level;
    record.shapeName = QString::fromLatin1(kMmTopicShape);
    // An untitled topic is kept, with this text and a hidden title, so that its subtopics keep
    // their parent.
    record.title = QStringLiteral("unknown");
    record.collapsed = inheritedCollapsed;
    bool titleMissing = true;
    bool collapsed = inheritedCollapsed;
    if (!topic.hasChildNodes()) {
        record.titleLocation = kMmTitleInvisible;
    } else {
        for (QDomElement child = topic.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
            readTopicElement(child, record, titleMissing, collapsed, root, store);
    }
    // This must follow the loop: a picture sets the title underneath it, and a topic with a
    // picture but no text has to end up with the title hidden.
    if (titleMissing)
        record.titleLocation = kMmTitleInvisible;
    records.append(record);

    // The subtopics are read after the loop above, so the collapsed flag is final by then,
    // wherever ap:TopicViewGroup stands in the topic.
    for (QDomElement sub = topic.firstChildElement(QStringLiteral("ap:SubTopics")); !sub.isNull();
         sub = sub.nextSiblingElement(QStringLiteral("ap:SubTopics"))) {
        for (QDomElement child = sub.firstChildElement(QStringLiteral("ap:Topic")); !child.isNull();
             child = child.nextSiblingElement(QStringLiteral("ap:Topic")))
            readTopic(level + 1, child, root, store, records, collapsed);
    }
}

// Called once for each child element, in file order. Fields are written straight into the record,
// so a later hyperlink or attachment replaces the link of an earlier one. The two flags only ever
// move one way: titleMissing to false, collapsed to true.
void MindManagerImporter::readTopicElement(const QDomElement &child, Document::ImportedIdea &record,
                                           bool &titleMissing, bool &collapsed, const KArchiveDirectory *root,
                                           UIUtil::ResourceContainer *store)
{
    const QString name = child.tagName();
    if (name == QLatin1String("ap:Text")) {
        const QString plain = child.attribute(QStringLiteral("PlainText"));
        // An empty PlainText leaves the placeholder title and the flag alone, yet the fonts below
        // are still read.
        if (!plain.isEmpty()) {
            record.title = plain;
            titleMissing = false;
        }
        for (QDomElement font = child.firstChildElement(QStringLiteral("ap:Font")); !font.isNull();
             font = font.nextSiblingElement(QStringLiteral("ap:Font"))) {
            // A new value for each ap:Font: attributes of two such elements do not mix, and what
            // one leaves out is Arial, 12 points and plain.
            QFont value(QStringLiteral("Arial"), 12);
            bool fontGiven = false;
            if (font.hasAttribute(QStringLiteral("Size"))) {
                bool ok = false;
                const double size = font.attribute(QStringLiteral("Size")).toDouble(&ok);
                // setPointSizeF needs a size above zero. A Size of "0" or "big" leaves 12 points
                // but still counts as a given font.
                if (ok && size > 0)
                    value.setPointSizeF(size);
                fontGiven = true;
            }
            if (font.hasAttribute(QStringLiteral("Name"))) {
                value.setFamily(font.attribute(QStringLiteral("Name")));
                fontGiven = true;
            }
            if (font.hasAttribute(QStringLiteral("Bold"))) {
                value.setBold(UIUtil::boolFromString(font.attribute(QStringLiteral("Bold"))));
                fontGiven = true;
            }
            if (font.hasAttribute(QStringLiteral("Italic"))) {
                value.setItalic(UIUtil::boolFromString(font.attribute(QStringLiteral("Italic"))));
                fontGiven = true;
            }
            if (font.hasAttribute(QStringLiteral("Underline"))) {
                value.setUnderline(UIUtil::boolFromString(font.attribute(QStringLiteral("Underline"))));
                fontGiven = true;
            }
            // An ap:Font with only a Color changes the text colour and leaves the record's font as
            // it was.
            if (fontGiven)
                record.font = value;
            if (font.hasAttribute(QStringLiteral("Color")))
                record.textColor = UIUtil::colorFromString(font.attribute(QStringLiteral("Color")));
        }
    } else if (name == QLatin1String("ap:Hyperlink")) {
        const QString text = child.attribute(QStringLiteral("Url"));
        if (!text.isEmpty()) {
            // Text without "://" is taken as a path: "docs\a.txt" is turned into "docs/a.txt"
            // before it becomes a file URL.
            QUrl url(text, QUrl::TolerantMode);
            // A path written on Windows has backslashes, which no platform's separator here turns.
            if (!text.contains(QLatin1String("://")))
                url = QUrl::fromLocalFile(QString(text).replace(QLatin1Char('\\'), QLatin1Char('/')));
            if (url.isValid()) {
                record.typeCode = kMmHyperlinkCode;
                record.url = url;
            }
        }
    } else if (name == QLatin1String("ap:AttachmentGroup")) {
        for (QDomElement data = child.firstChildElement(QStringLiteral("ap:AttachmentData")); !data.isNull();
             data = data.nextSiblingElement(QStringLiteral("ap:AttachmentData"))) {
            record.fileData = readResource(data, root);
            record.typeCode = kMmHyperlinkCode;
            // The title read so far names the attached file; before ap:Text is met that is
            // "unknown".
            record.url = QUrl::fromLocalFile(record.title);
        }
    } else if (name == QLatin1String("ap:Color")) {
        record.fillColor = UIUtil::colorFromString(child.attribute(QStringLiteral("FillColor")));
    } else if (name == QLatin1String("ap:NotesGroup")) {
        for (QDomElement notes = child.firstChildElement(); !notes.isNull(); notes = notes.nextSiblingElement()) {
            if (notes.tagName() == QLatin1String("ap:NotesXhtmlData")) {
                for (QDomElement html = notes.firstChildElement(QStringLiteral("html")); !html.isNull();
                     html = html.nextSiblingElement(QStringLiteral("html")))
                    record.text = mmSerialised(html);
            } else if (notes.tagName() == QLatin1String("ap:NotesData")
                       && !notes.attribute(QStringLiteral("ImageUri")).isEmpty()) {
                // The html has to be in record.text already, because the picture's address is
                // replaced there. Only a non-empty ImageUri gets here, which the replacement
                // relies on: QString::replace with an empty pattern would insert the name between
                // all the characters.
                readNotesPicture(notes, record, root, store);
            }
        }
    } else if (name == QLatin1String("ap:TopicViewGroup")) {
        for (QDomElement state = child.firstChildElement(QStringLiteral("ap:Collapsed")); !state.isNull();
             state = state.nextSiblingElement(QStringLiteral("ap:Collapsed"))) {
            // The comparison is exact: "True" or "1" does not count, and no value clears a state
            // inherited from above.
            if (state.attribute(QStringLiteral("Collapsed")) == QLatin1String("true"))
                collapsed = true;
        }
    } else if (name == QLatin1String("ap:OneImage")) {
        for (QDomElement image = child.firstChildElement(QStringLiteral("ap:Image")); !image.isNull();
             image = image.nextSiblingElement(QStringLiteral("ap:Image"))) {
            for (QDomElement data = image.firstChildElement(QStringLiteral("ap:ImageData")); !data.isNull();
                 data = data.nextSiblingElement(QStringLiteral("ap:ImageData"))) {
                record.image = decodeImportedImage(readResource(data, root));
                record.titleLocation = kMmTitleUnderneath;
            }
        }
    }
}

void MindManagerImporter::readNotesPicture(const QDomElement &notesData, Document::ImportedIdea &record,
                                           const KArchiveDirectory *root, UIUtil::ResourceContainer *store)
{
    const QString uri = notesData.attribute(QStringLiteral("ImageUri"));
    QImage picture;
    for (QDomElement ref = notesData.firstChildElement(QStringLiteral("cor:Uri")); !ref.isNull();
         ref = ref.nextSiblingElement(QStringLiteral("cor:Uri"))) {
        QString path;
        if (!mmArchivePath(ref, &path))
            continue;
        logMessage(tr("Reading image %1").arg(path));
        picture = decodeImportedImage(ArchiveUtils::fileData(root, path));
    }
    // The name comes from the file and later names a file an export writes: only a plain
    // file name is kept.
    const QString name = mmUniqueImageName(safeResourceName(uri.mid(10)), store);
    // The stored picture and the notes text must use the same name, so the name made unique goes
    // to both. With "pic.png" taken, both get "pic0.png"; without a store only the text changes.
    if (store)
        store->addImage(name, picture);
    record.text.replace(uri, name);
}

QByteArray MindManagerImporter::readResource(const QDomElement &element, const KArchiveDirectory *root)
{
    QByteArray bytes;
    for (QDomElement ref = element.firstChildElement(QStringLiteral("cor:Uri")); !ref.isNull();
         ref = ref.nextSiblingElement(QStringLiteral("cor:Uri"))) {
        QString path;
        if (!mmArchivePath(ref, &path))
            continue;
        logMessage(tr("Reading resource %1").arg(path));
        bytes = ArchiveUtils::fileData(root, path);
    }
    return bytes;
}

} // namespace Persistence
} // namespace Orvan
