#include "persistence/import/MSXmlBibliography.h"

#include "references/model/BibFieldIds.h"

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QStringList>
#include <QUuid>
#include <QXmlStreamWriter>

namespace Orvan {
namespace Persistence {

using BibRefLib::BibRefStruct;
using BibRefLib::BibUtils;
namespace Ids = BibRefLib::BibFieldIds;

namespace {

const char kMsBibliographyNamespace[] =
    "http://schemas.openxmlformats.org/officeDocument/2006/bibliography";
constexpr BibUtils::RefType kMsMisc = 8;
constexpr BibUtils::FieldType kMsJournal = 13;

struct MsSourceTypeRow
{
    const char *name;
    BibUtils::RefType type;
    bool written;  // whether writing picks this row for its type
};

const MsSourceTypeRow kMsSourceTypes[] = {
    {"Art", 15, true},
    {"Book", 2, true},
    {"BookSection", 4, true},
    {"JournalArticle", 1, true},
    {"ArticleInAPeriodical", 1, false},
    {"ConferenceProceedings", 11, true},
    {"Report", 12, true},
    {"InternetSite", 14, true},
    {"DocumentFromInternetSite", 14, false},
    {"ElectronicSource", 13, true},
    {"SoundRecording", 8, false},
    {"Performance", 8, false},
    {"Film", 19, true},
    {"Interview", 8, false},
    {"Patent", 8, false},
    {"Case", 8, false},
    // The format's own name for the rest: a "misc" reference is written as it, not as a sound
    // recording. "Miscellaneous", which is not a type of the format, is still read.
    {"Misc", 8, true},
    {"Miscellaneous", 8, false},
};

struct MsFieldRow
{
    const char *element;
    BibUtils::FieldType field;
};

// In ascending field order, the order they are written in.
const MsFieldRow kMsFields[] = {
    {"Guid", 1},           {"Tag", 2},        {"Edition", 8},    {"JournalName", kMsJournal}, {"Comments", 16},
    {"NumberVolumes", 17}, {"StandardNumber", 18}, {"Pages", 20}, {"Publisher", 21},
    {"Title", 24},         {"ShortTitle", 25}, {"Year", 27},     {"URL", 28},
    {"DOI", 29},           {"Volume", 30},    {"Medium", 35},
};

struct MsRoleRow
{
    const char *element;
    BibUtils::FieldType field;  // 0: kept in the note under the name that follows
    const char *name;
};

// The name roles of a source. Those the reference has a field for are written back, in this
// order; the others are read into the note, since a reference cannot hold them.
const MsRoleRow kMsRoles[] = {
    {"Author", Ids::Author, nullptr},
    {"Editor", 9, nullptr},
    {"Translator", 6, nullptr},
    {"Artist", 34, nullptr},
    {"Director", 43, nullptr},
    {"Performer", 48, nullptr},
    {"Writer", 49, nullptr},
    {"BookAuthor", 0, "Book Author"},
    {"Compiler", 0, "Compiler"},
    {"Composer", 0, "Composer"},
    {"Conductor", 0, "Conductor"},
    {"Counsel", 0, "Counsel"},
    {"Interviewee", 0, "Interviewee"},
    {"Interviewer", 0, "Interviewer"},
    {"Inventor", 0, "Inventor"},
    {"ProducerName", 0, "Producer"},
};

QString msLocalName(const QDomNode &node)
{
    QString name = node.localName();
    if (name.isEmpty())
        name = node.nodeName();
    return name.toLower();
}

bool msParse(QDomDocument &document, const QString &text)
{
    return document.setContent(text, true);
}

QDomElement msTopElement(const QDomDocument &document, const char *name)
{
    for (QDomNode node = document.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.isElement() && msLocalName(node) == QLatin1String(name))
            return node.toElement();
    }
    return QDomElement();
}

} // namespace

BibUtils::RefType msSourceTypeFromName(const QString &name)
{
    const QString lower = name.toLower();
    for (const MsSourceTypeRow &row : kMsSourceTypes) {
        if (QString::fromLatin1(row.name).toLower() == lower)
            return row.type;
    }
    return 0;
}

QString msSourceTypeName(BibUtils::RefType type)
{
    for (const MsSourceTypeRow &row : kMsSourceTypes) {
        if (row.written && row.type == type)
            return QString::fromLatin1(row.name);
    }
    return QStringLiteral("Misc");
}

BibUtils::FieldType msFieldFromName(const QString &name)
{
    const QString lower = name.toLower();
    for (const MsFieldRow &row : kMsFields) {
        if (QString::fromLatin1(row.element).toLower() == lower)
            return row.field;
    }
    return 0;
}

QString msFieldName(BibUtils::FieldType field)
{
    for (const MsFieldRow &row : kMsFields) {
        if (row.field == field)
            return QString::fromLatin1(row.element);
    }
    return QString();
}

bool isMSXmlBibliographyText(const QString &text, bool acceptDamaged)
{
    const PartialXmlDocument xml(text, true);
    if (xml.damage().isDamaged() && !acceptDamaged)
        return false;
    return !msTopElement(xml.document(), "source").isNull() || !msTopElement(xml.document(), "sources").isNull();
}

QList<BibRefStruct> readMSXmlBibliographyText(const QString &text, XmlDamage *damage)
{
    const PartialXmlDocument xml(text, true);
    if (damage)
        *damage = xml.damage();
    const QDomElement sources = msTopElement(xml.document(), "sources");
    if (sources.isNull())
        return {};
    xml.removeUnfinishedChildren(sources);
    return readMSSources(sources);
}

BibRefStruct readMSSourceText(const QString &text)
{
    BibRefStruct record;
    QDomDocument document;
    if (!msParse(document, text))
        return record;
    const QDomNode first = document.firstChild();
    if (first.isElement() && msLocalName(first) == QLatin1String("source")) {
        record.setRefType(kMsMisc);
        readMSSource(first, record);
    }
    return record;
}

QList<BibRefStruct> readMSSources(const QDomNode &node)
{
    QList<BibRefStruct> records;
    for (QDomElement child = node.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString name = child.localName().isEmpty() ? child.tagName() : child.localName();
        if (name != QLatin1String("Source"))
            continue;
        BibRefStruct record;
        record.setRefType(kMsMisc);
        readMSSource(child, record);
        records.append(record);
    }
    return records;
}

void readMSSource(const QDomNode &node, BibRefStruct &record)
{
    // The roles are read after the comments, wherever they stand, so that the roles kept in the
    // note are added to the comments rather than replaced by them.
    QList<QDomElement> roles;
    for (QDomElement child = node.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString name = msLocalName(child);
        // A periodical's title, as an article in a magazine names it, is its journal too.
        const BibUtils::FieldType field =
            name == QLatin1String("periodicaltitle") ? kMsJournal : msFieldFromName(name);
        if (field != 0)
            record.setField(field, child.text(), true);
        else if (name == QLatin1String("sourcetype"))
            record.setRefType(msSourceTypeFromName(child.text()));
        else if (name == QLatin1String("author"))
            roles.append(child);
    }
    for (const QDomElement &role : roles)
        readMSNameRoles(role, record);
    record.fillTitleFromShortTitle();
}

void readMSNameRoles(const QDomNode &node, BibRefStruct &record)
{
    QStringList notes;
    for (QDomElement child = node.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString name = msLocalName(child);
        for (const MsRoleRow &row : kMsRoles) {
            if (name != QString::fromLatin1(row.element).toLower())
                continue;
            const QString persons = readMSNameList(child);
            if (row.field != 0)
                record.setField(row.field, persons, true);
            else if (!persons.isEmpty())
                notes.append(QLatin1String(row.name) + QLatin1String(": ") + persons);
            break;
        }
    }
    if (notes.isEmpty())
        return;
    const QString note = record.field(Ids::Note).toString();
    if (!note.isEmpty())
        notes.prepend(note);
    record.setField(Ids::Note, notes.join(QLatin1String("; ")), true);
}

QString readMSNameList(const QDomNode &node)
{
    QString text;
    for (QDomElement list = node.firstChildElement(); !list.isNull();
         list = list.nextSiblingElement()) {
        // An organisation in place of the persons: its name is one person of one part.
        if (msLocalName(list) == QLatin1String("corporate")) {
            text = list.text().simplified();
            continue;
        }
        if (msLocalName(list) != QLatin1String("namelist"))
            continue;
        QStringList persons;
        for (QDomElement person = list.firstChildElement(); !person.isNull();
             person = person.nextSiblingElement()) {
            if (msLocalName(person) == QLatin1String("person"))
                persons.append(readMSPerson(person));
        }
        text = persons.join(QLatin1String("; "));
    }
    return text;
}

QString readMSPerson(const QDomNode &node)
{
    QString first;
    QString middle;
    QString last;
    for (QDomElement part = node.firstChildElement(); !part.isNull();
         part = part.nextSiblingElement()) {
        const QString name = msLocalName(part);
        if (name == QLatin1String("first"))
            first = part.text();
        else if (name == QLatin1String("middle"))
            middle = part.text();
        else if (name == QLatin1String("last"))
            last = part.text();
    }
    QStringList parts;
    for (const QString &part : {last, middle, first}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(QLatin1Char(','));
}

void writeMSXmlBibliography(const QList<BibRefStruct> &records, QXmlStreamWriter *writer)
{
    writer->writeStartDocument();
    writer->writeStartElement(QStringLiteral("Sources"));
    writer->writeAttribute(QStringLiteral("xmlns"), QLatin1String(kMsBibliographyNamespace));
    writer->writeAttribute(QStringLiteral("xmlns:b"), QLatin1String(kMsBibliographyNamespace));
    writer->writeAttribute(QStringLiteral("SelectedStyle"), QString());
    for (const BibRefStruct &record : records)
        writeMSSource(record, writer);
    writer->writeEndElement();
    writer->writeEndDocument();
}

void writeMSSource(const BibRefStruct &record, QXmlStreamWriter *writer)
{
    BibRefStruct copy = record;
    writer->writeStartElement(QStringLiteral("Source"));
    if (!copy.hasField(Ids::Tag))
        copy.setField(Ids::Tag, record.shortTag(), true);
    if (!copy.hasField(Ids::Id))
        copy.setField(Ids::Id, QUuid::createUuid().toString(), true);
    writer->writeTextElement(QStringLiteral("SourceType"), msSourceTypeName(copy.refType()));
    for (const MsFieldRow &row : kMsFields) {
        if (copy.hasField(row.field))
            writer->writeTextElement(QLatin1String(row.element), copy.field(row.field).toString());
    }
    // A corporate name cannot be told from a person known by the last name only, so both are
    // written as persons.
    writer->writeStartElement(QStringLiteral("Author"));
    for (const MsRoleRow &role : kMsRoles) {
        if (role.field == 0 || !copy.hasField(role.field))
            continue;
        writer->writeStartElement(QLatin1String(role.element));
        writeMSNameList(copy.field(role.field).toString(), writer);
        writer->writeEndElement();
    }
    writer->writeEndElement();
    writer->writeEndElement();
}

void writeMSNameList(const QString &persons, QXmlStreamWriter *writer)
{
    writer->writeStartElement(QStringLiteral("NameList"));
    for (const QString &person : persons.split(QLatin1Char(';'))) {
        writer->writeStartElement(QStringLiteral("Person"));
        const QStringList parts = person.split(QLatin1Char(','));
        // One part is the last name, two are last and first, three last, middle and first.
        const QString names[] = {parts.at(0), parts.size() > 2 ? parts.at(1) : QString(),
                                 parts.size() == 2 ? parts.at(1) : parts.value(2)};
        const char *const elements[] = {"Last", "Middle", "First"};
        for (int i = 0; i < 3; ++i) {
            if (!names[i].isEmpty())
                writer->writeTextElement(QLatin1String(elements[i]), names[i]);
        }
        writer->writeEndElement();
    }
    writer->writeEndElement();
}

} // namespace Persistence
} // namespace Orvan
