/*
 * Turns a MindView archive into a flat list of idea records, in which the tree survives as each
 * record's level and position. import hands ArchiveUtils a callback to readDocument, which parses
 * the bibliography if there is one, walks the branches with the recursive readBranches, and last
 * appends the sources as records of their own. readSources builds each source from name and value
 * attributes, with small lookups that turn the file's kind, role and property names into the
 * numeric types and fields of BibRefStruct. The reading methods share no fields: the record list
 * travels by reference, and the store is passed down to the RTF conversion of the notes.
 */
#include "persistence/import/MindViewImporter.h"

#include "core/Exception.h"
#include "document/ideas/ImportedIdea.h"
#include "document/model/DocumentObj.h"
#include "persistence/import/ArchiveUtils.h"
#include "persistence/import/ImportedImages.h"
#include "richtext/TextForms.h"
#include "richtext/rtf/RTFReader.h"

#include <KArchive>
#include <KArchiveDirectory>

#include <QDate>
#include <QDateTime>
#include <QDomDocument>
#include <QDomElement>
#include <QLocale>
#include <QTextStream>

namespace Orvan {
namespace Persistence {

namespace {

constexpr int kMvSidewaysLayout = 8;
// Type codes of the records made from the bibliography: this one goes to the heading record, the
// next one to each source under it.
constexpr int kMvReferenceListCode = 0x4309;
constexpr int kMvReferenceCode = 0x8309;
// Branches nest by recursion; a hostile document cannot go deeper than this.
constexpr int kMvMaxDepth = 256;
// Every branch is drawn as a rounded box.
const char *const kMvBranchShape = "roundedrectangle";

// Field numbers handed to BibRefStruct, so they must agree with its numbering. None is 0, which
// the lookups below return for a name that has no field.
enum : int {
    kMvFieldAddress = 3, kMvFieldCountry = 4, kMvFieldAuthor = 5, kMvFieldTranslator = 6,
    kMvFieldEdition = 8, kMvFieldEditor = 9, kMvFieldJournal = 13, kMvFieldMonth = 15, kMvFieldNote = 16,
    kMvFieldNumber = 17, kMvFieldStandardNumber = 18, kMvFieldPages = 20, kMvFieldPublisher = 21,
    kMvFieldTag = 2, kMvFieldTitle = 24, kMvFieldYear = 27, kMvFieldUrl = 28, kMvFieldVolume = 30,
    kMvFieldAccessDate = 32, kMvFieldMedium = 35, kMvFieldStudio = 45,
};

// Kinds are compared exactly, case included. One that is not listed, or is empty, becomes type 8,
// so every source ends up with a type.
int mvRefTypeOfKind(const QString &kind)
{
    if (kind == QLatin1String("Book"))
        return 2;
    // The vocabulary has no type 23; a film is the film type 19, as the Sources format has it.
    if (kind == QLatin1String("Film"))
        return 19;
    if (kind == QLatin1String("InternetSite"))
        return 14;
    if (kind == QLatin1String("JournalArticle"))
        return 1;
    return 8;
}

// Maps the role of a group of persons to a field. The result 0 makes readPersons skip the group,
// as for a role "Compiler", which matches none of the names here.
int mvRoleField(const QString &role)
{
    if (role == QLatin1String("Author"))
        return kMvFieldAuthor;
    if (role == QLatin1String("Editor"))
        return kMvFieldEditor;
    // These five roles share one field: "Director" gives 6 just as "Translator" does.
    static const char *const kTranslatorRoles[] = {"Translator", "Director", "Distributor", "Performer", "Writer"};
    for (const char *name : kTranslatorRoles) {
        if (role == QLatin1String(name))
            return kMvFieldTranslator;
    }
    return 0;
}

} // namespace

MindViewImporter::MindViewImporter()
{
    setObjectName(QStringLiteral("MindViewImporter"));
}

QString MindViewImporter::filterText() const
{
    return tr("MindView 7 Documents (*.mvdx)");
}

QString MindViewImporter::description() const
{
    return tr("MindView 7 Document");
}

QStringList MindViewImporter::suffixes() const
{
    return {QStringLiteral("mvdx")};
}

// Uses the same constant that readBranches puts into its records, so the announced shape and the
// one in use stay in step.
QStringList MindViewImporter::shapeNames() const
{
    return {QString::fromLatin1(kMvBranchShape)};
}

bool MindViewImporter::isMindViewFile(const QString &fileName)
{
    return ArchiveUtils::probeXmlMember(fileName, QStringLiteral("MindViewData"), nullptr);
}

// The read mode is ignored: a map is read the same way whichever mode is asked for.
void MindViewImporter::import(const QString &fileName, Document::DocumentObj **document, int)
{
    // The first and third texts carry a %1 for the file name, which translations have to keep.
    const ArchiveUtils::MapImportTexts texts{
        tr("Failed to open file '%1' for reading (is this a MindView 7.0 file?)"),
        tr("MindView 7 File Importer"), tr("Reading file %1"),
        tr("Failed to fill the document with the MindView branches.")};
    ArchiveUtils::importMapArchive(*this, fileName, document, texts, kMvSidewaysLayout,
                                   [this](const KArchiveDirectory *root, Document::DocumentObj *target) {
                                       // The document being filled also serves as the resource
                                       // container for the notes.
                                       return readDocument(root, target);
                                   });
}

// Sources are parsed first but appended last, so damage in the bibliography ends the import before
// a branch is read, while the branches still come first in the result.
QList<Document::ImportedIdea> MindViewImporter::readDocument(const KArchiveDirectory *root,
                                                             UIUtil::ResourceContainer *store)
{
    QMap<QUuid, BibRefLib::BibRefStruct> sources;
    // The bibliography is optional: an archive without this member leaves the map empty.
    // MindViewData below is required.
    if (root->entries().contains(QStringLiteral("bibliographysources"))) {
        logMessage(tr("Analysing Bibliography..."));
        sources = readSources(ArchiveUtils::parseXmlFile(root, QStringLiteral("bibliographysources")));
    }
    if (!root->entries().contains(QStringLiteral("MindViewData")))
        throw Util::Exception(tr("Failed to find MindViewData (is this a MindView 7.0 file?)"));
    const QDomDocument data = ArchiveUtils::parseXmlFile(root, QStringLiteral("MindViewData"));
    logMessage(tr("Analysing MindViewData..."));
    QList<Document::ImportedIdea> records;
    // The document and docnode elements give no records themselves. Their branches start at level
    // 1 for each docnode, so several documents in one file end up side by side in the same list.
    for (QDomElement doc = data.documentElement().firstChildElement(QStringLiteral("document")); !doc.isNull();
         doc = doc.nextSiblingElement(QStringLiteral("document"))) {
        for (QDomElement node = doc.firstChildElement(QStringLiteral("docnode")); !node.isNull();
             node = node.nextSiblingElement(QStringLiteral("docnode"))) {
            for (QDomElement list = node.firstChildElement(QStringLiteral("subbranches.list")); !list.isNull();
                 list = list.nextSiblingElement(QStringLiteral("subbranches.list")))
                readBranches(1, list, root, store, records);
        }
    }
    // The map is empty both when the member is absent and when no source has a usable id; neither
    // case leaves a heading without entries.
    if (!sources.isEmpty()) {
        // One time is taken for the heading and its references, so their dates are equal.
        const QDateTime now = QDateTime::currentDateTime();
        Document::ImportedIdea list;
        list.title = tr("Reference List");
        list.level = 2;
        list.typeCode = kMvReferenceListCode;
        list.dateAdded = list.dateModified = list.dateVisited = now;
        records.append(list);
        // QMap iterates by key, so the references come out in the order of their ids and not in
        // that of the file.
        for (auto it = sources.cbegin(); it != sources.cend(); ++it) {
            Document::ImportedIdea reference;
            // The id from the file is kept as the id of the record.
            reference.id = it.key();
            reference.title = it.value().field(kMvFieldTag).toString();
            reference.level = 3;
            reference.typeCode = kMvReferenceCode;
            reference.bibRef = it.value();
            reference.dateAdded = reference.dateModified = reference.dateVisited = now;
            records.append(reference);
        }
    }
    return records;
}

// Appends a branch before its sub-branches, so a parent precedes its descendants: A with children
// B and C gives A(1), B(2), C(2).
void MindViewImporter::readBranches(int level, const QDomElement &list, const KArchiveDirectory *root,
                                    UIUtil::ResourceContainer *store, QList<Document::ImportedIdea> &records)
{
    // Level 256 is still read; branches from 257 down are left out without a message, and the rest
    // of the map is still imported.
    if (level > kMvMaxDepth)
        return;
    for (QDomElement branch = list.firstChildElement(QStringLiteral("branch")); !branch.isNull();
         branch = branch.nextSiblingElement(QStringLiteral("branch"))) {
        Document::ImportedIdea record;
        record.level = level;
        record.shapeName = QString::fromLatin1(kMvBranchShape);
        QMap<QString, QString> branchProperties;
        // The branch's own properties count only when they are its first child element. They are
        // read ahead of the loop because the comment in them is needed once the branch text turns
        // up.
        const QDomElement first = branch.firstChildElement();
        if (first.tagName() == QLatin1String("properties.list"))
            branchProperties = readProperties(first);
        for (QDomElement part = branch.firstChildElement(); !part.isNull(); part = part.nextSiblingElement()) {
            if (part.tagName() == QLatin1String("branchcontent.list")) {
                for (QDomElement text = part.firstChildElement(QStringLiteral("branchtext")); !text.isNull();
                     text = text.nextSiblingElement(QStringLiteral("branchtext"))) {
                    for (QDomElement props = text.firstChildElement(QStringLiteral("properties.list"));
                         !props.isNull(); props = props.nextSiblingElement(QStringLiteral("properties.list"))) {
                        // Each further text or property list overwrites the title, so the last one
                        // counts, even if it has no text.
                        record.title = readProperties(props).value(QStringLiteral("branchtext.text"));
                        record.tip = branchProperties.value(QStringLiteral("branch.comment"));
                    }
                }
                for (QDomElement picture = part.firstChildElement(QStringLiteral("branchpicture")); !picture.isNull();
                     picture = picture.nextSiblingElement(QStringLiteral("branchpicture"))) {
                    for (QDomElement handle = picture.firstChildElement(QStringLiteral("filehandle"));
                         !handle.isNull(); handle = handle.nextSiblingElement(QStringLiteral("filehandle"))) {
                        const QString stream = handle.attribute(QStringLiteral("streamname"));
                        if (stream.isEmpty())
                            continue;
                        logMessage(tr("Reading picture %1").arg(stream));
                        // An empty stream leaves an earlier picture in place, while a later one
                        // with data replaces it.
                        const QByteArray bytes = ArchiveUtils::fileData(root, stream);
                        if (!bytes.isEmpty()) {
                            record.image = decodeImportedImage(bytes);
                            // The title location follows the decoded image, so data that cannot be
                            // decoded leaves it at 0.
                            record.titleLocation = record.image.isNull() ? 0 : 1;
                        }
                    }
                }
            } else if (part.tagName() == QLatin1String("branchresources.list")) {
                for (QDomElement note = part.firstChildElement(QStringLiteral("branchtextnote")); !note.isNull();
                     note = note.nextSiblingElement(QStringLiteral("branchtextnote"))) {
                    const QString stream = note.attribute(QStringLiteral("rtfstream"));
                    if (stream.isEmpty())
                        continue;
                    logMessage(tr("Reading text %1").arg(stream));
                    QByteArray bytes = ArchiveUtils::fileData(root, stream);
                    if (bytes.isEmpty())
                        continue;
                    // The stream reads straight from bytes through a pointer, so the array must be
                    // modifiable and outlive the parsing.
                    QTextStream rtf(&bytes, QIODevice::ReadOnly);
                    UIUtil::RTFReader reader;
                    // Text is set only after a successful parse, so a broken note costs the branch
                    // its note, or keeps an earlier one, but does not stop the import.
                    if (reader.parse(&rtf))
                        record.text = reader.toHtml(store);
                }
            }
        }
        // Line breaks and runs of blanks become single spaces, so a title split over two lines
        // stays one line, and a title of blanks alone counts as empty.
        record.title = record.title.simplified();
        if (!record.title.isEmpty()) {
            const QDateTime now = QDateTime::currentDateTime();
            record.dateAdded = record.dateModified = record.dateVisited = now;
            records.append(record);
        }
        // Sub-branches are read even if the branch had no title and gave no record. Their level
        // still counts it, so levels may jump, for example from 1 to 3.
        for (QDomElement sub = branch.firstChildElement(QStringLiteral("subbranches.list")); !sub.isNull();
             sub = sub.nextSiblingElement(QStringLiteral("subbranches.list")))
            readBranches(level + 1, sub, root, store, records);
    }
}

// Returns the sources keyed by id. One without a valid id is dropped, and of two with the same id
// the later replaces the earlier.
QMap<QUuid, BibRefLib::BibRefStruct> MindViewImporter::readSources(const QDomDocument &document)
{
    QMap<QUuid, BibRefLib::BibRefStruct> sources;
    for (QDomElement group = document.documentElement().firstChildElement(QStringLiteral("bibliographysources"));
         !group.isNull(); group = group.nextSiblingElement(QStringLiteral("bibliographysources"))) {
        for (QDomElement list = group.firstChildElement(QStringLiteral("bibliographysources.list")); !list.isNull();
             list = list.nextSiblingElement(QStringLiteral("bibliographysources.list"))) {
            for (QDomElement source = list.firstChildElement(); !source.isNull(); source = source.nextSiblingElement()) {
                BibRefLib::BibRefStruct reference;
                reference.setRefType(mvRefTypeOfKind(source.attribute(QStringLiteral("n"))));
                QUuid id;
                // The short title names the work only where it has no title of its own.
                QString shortTitle;
                for (QDomElement props = source.firstChildElement(QStringLiteral("properties.list")); !props.isNull();
                     props = props.nextSiblingElement(QStringLiteral("properties.list"))) {
                    // The access date arrives as three separate properties in any order, so the
                    // parts are gathered here and joined after the loop. They start afresh for
                    // each property list.
                    QString day;
                    QString month;
                    QString year;
                    // Walks the children directly instead of calling readProperties, because
                    // groups of persons stand among the properties.
                    for (QDomElement p = props.firstChildElement(); !p.isNull(); p = p.nextSiblingElement()) {
                        if (p.tagName() == QLatin1String("persons")) {
                            readPersons(p, reference);
                            continue;
                        }
                        const QString name = p.attribute(QStringLiteral("n"));
                        const QString value = p.attribute(QStringLiteral("v"));
                        if (name == QLatin1String("source.dayaccessed"))
                            day = value;
                        else if (name == QLatin1String("source.monthaccessed"))
                            month = value;
                        else if (name == QLatin1String("source.yearaccessed"))
                            year = value;
                        else if (name == QLatin1String("source.id"))
                            id = UIUtil::uuidFromTextOrHex(value);
                        else if (name == QLatin1String("source.shorttitle"))
                            shortTitle = value;
                        else if (const int field = sourceFieldId(name))
                            reference.setFieldFromText(field, value, true);
                    }
                    if (!day.isEmpty() || !month.isEmpty() || !year.isEmpty())
                        reference.setFieldDate(kMvFieldAccessDate,
                                               QDate(year.toInt(), monthFromName(month), day.toInt()), true);
                }
                // The fallbacks run after all property lists are read, as they depend on what the
                // source supplied. The title is settled before the tag, which readDocument later
                // uses as the title of the reference.
                if (reference.field(kMvFieldTitle).toString().trimmed().isEmpty() && !shortTitle.trimmed().isEmpty())
                    reference.setFieldFromText(kMvFieldTitle, shortTitle, true);
                if (reference.field(kMvFieldTitle).toString().isEmpty())
                    reference.setField(kMvFieldTitle, reference.displayTitle(), true);
                if (reference.field(kMvFieldTag).toString().isEmpty())
                    reference.setField(kMvFieldTag, reference.shortTag(), true);
                if (!id.isNull())
                    sources.insert(id, reference);
            }
        }
    }
    return sources;
}

// Joins the parts that are present, family name first: "Smith" and "Ann" give "Smith, Ann", and a
// lone "Smith" stays without a comma. If several property lists name the same part, the last one
// counts.
QString MindViewImporter::personName(const QDomElement &person)
{
    QMap<QString, QString> parts;
    for (QDomElement props = person.firstChildElement(QStringLiteral("properties.list")); !props.isNull();
         props = props.nextSiblingElement(QStringLiteral("properties.list"))) {
        const QMap<QString, QString> read = readProperties(props);
        for (auto it = read.cbegin(); it != read.cend(); ++it)
            parts.insert(it.key(), it.value());
    }
    QStringList name;
    for (const char *key : {"person.lastName", "person.middleName", "person.firstName"}) {
        const QString part = parts.value(QLatin1String(key));
        if (!part.isEmpty())
            name.append(part);
    }
    return name.join(QStringLiteral(", "));
}

// Persons keep their order in the file and are parted by semicolons, since the comma already
// divides the parts of one name: "Smith, Ann; Jones, Bob".
QString MindViewImporter::personNames(const QDomElement &list)
{
    QStringList names;
    for (QDomElement person = list.firstChildElement(QStringLiteral("person")); !person.isNull();
         person = person.nextSiblingElement(QStringLiteral("person")))
        names.append(personName(person));
    return names.join(QStringLiteral("; "));
}

void MindViewImporter::readPersons(const QDomElement &persons, BibRefLib::BibRefStruct &reference)
{
    const int field = mvRoleField(persons.attribute(QStringLiteral("n")));
    const QDomElement first = persons.firstChildElement();
    // A group without child elements is caught here too, since a null element has an empty tag
    // name.
    if (field == 0 || first.tagName() != QLatin1String("persons.list"))
        return;
    reference.setFieldFromText(field, personNames(first), true);
}

// Collects the n and v attributes of the direct "p" children. A repeated name keeps its last
// value, and a missing name looks the same to callers as an empty value.
QMap<QString, QString> MindViewImporter::readProperties(const QDomElement &list)
{
    QMap<QString, QString> properties;
    for (QDomElement p = list.firstChildElement(QStringLiteral("p")); !p.isNull();
         p = p.nextSiblingElement(QStringLiteral("p")))
        properties.insert(p.attribute(QStringLiteral("n")), p.attribute(QStringLiteral("v")));
    return properties;
}

// Several names may lead to one field, as "source.title" and "source.productname" do; readSources
// then sets that field once for each, in file order. The result 0 makes it ignore the property.
int MindViewImporter::sourceFieldId(const QString &property)
{
    static const struct { const char *name; int field; } kFields[] = {
        {"source.city", kMvFieldAddress}, {"source.stateprovince", kMvFieldAddress},
        {"source.comments", kMvFieldNote}, {"source.version", kMvFieldNote},
        {"source.country", kMvFieldCountry}, {"source.edition", kMvFieldEdition},
        {"source.numbervolumes", kMvFieldNumber}, {"source.pages", kMvFieldPages},
        {"source.publisher", kMvFieldPublisher}, {"source.standardnumber", kMvFieldStandardNumber},
        {"source.title", kMvFieldTitle}, {"source.productname", kMvFieldTitle},
        {"source.volume", kMvFieldVolume}, {"source.year", kMvFieldYear}, {"source.medium", kMvFieldMedium},
        {"source.productioncompany", kMvFieldStudio}, {"source.issue", kMvFieldJournal},
        {"source.journalname", kMvFieldJournal}, {"source.month", kMvFieldMonth}, {"source.url", kMvFieldUrl},
    };
    for (const auto &entry : kFields) {
        if (property == QLatin1String(entry.name))
            return entry.field;
    }
    return 0;
}

// Compares with the month names of the system's language, short or long, case included. With an
// English locale "Mar" and "March" give 3, while a name in another language generally gives -1.
int MindViewImporter::monthFromName(const QString &text)
{
    const QLocale locale = QLocale::system();
    for (int month = 1; month <= 12; ++month) {
        if (text == locale.monthName(month, QLocale::ShortFormat) || text == locale.monthName(month, QLocale::LongFormat))
            return month;
    }
    return -1;
}

} // namespace Persistence
} // namespace Orvan
