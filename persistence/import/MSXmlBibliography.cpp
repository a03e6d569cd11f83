#include "persistence/import/MSXmlBibliography.h"

#include "references/model/BibFieldIds.h"

#include <QDomDocument>
#include <QCoreApplication>
#include <QDate>
#include <QDomElement>
#include <QList>
#include <QLocale>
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
    // bibutils names a conference paper so.
    {"Proceedings", 11, false},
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

// For which references a field's element is written; every row is read.
enum class MsWritten {
    Always,
    Never,
    Proceedings, // the conference: the book title of a conference paper
    NotProceedings,
    Articles,    // the issue of a journal article
    NotArticles,
    WebPages,    // the site a web page is part of
};

struct MsFieldRow
{
    const char *element;
    BibUtils::FieldType field;
    MsWritten written;
};


// In ascending field order, the order they are written in. A field with two elements is
// written as the one its reference's kind has: the book a section is part of as "BookTitle",
// the conference of a paper as "ConferenceName", a journal's issue as "Issue".
const MsFieldRow kMsFields[] = {
    {"Guid", 1, MsWritten::Always},
    {"Tag", 2, MsWritten::Always},
    {"City", Ids::Address, MsWritten::Always},
    {"CountryRegion", Ids::Country, MsWritten::Always},
    {"BookTitle", Ids::BookTitle, MsWritten::NotProceedings},
    {"ConferenceName", Ids::BookTitle, MsWritten::Proceedings},
    {"Edition", 8, MsWritten::Always},
    {"JournalName", Ids::Journal, MsWritten::Always},
    {"PeriodicalTitle", Ids::Journal, MsWritten::Never},
    {"Day", Ids::Day, MsWritten::Always},
    {"Month", Ids::Month, MsWritten::Always},
    {"Comments", 16, MsWritten::Always},
    {"Issue", Ids::Number, MsWritten::Articles},
    {"NumberVolumes", Ids::Number, MsWritten::NotArticles},
    {"StandardNumber", 18, MsWritten::Always},
    {"InternetSiteTitle", Ids::Organization, MsWritten::WebPages},
    {"Pages", 20, MsWritten::Always},
    {"Publisher", 21, MsWritten::Always},
    {"Title", 24, MsWritten::Always},
    {"ShortTitle", 25, MsWritten::Always},
    {"Year", 27, MsWritten::Always},
    {"URL", 28, MsWritten::Always},
    {"DOI", 29, MsWritten::Always},
    {"Volume", 30, MsWritten::Always},
    {"Medium", 35, MsWritten::Always},
};

bool msWrittenFor(const MsFieldRow &row, BibUtils::RefType type)
{
    const bool proceedings = type == 10 || type == 11;
    const bool article = type == 1 || type == 13;
    switch (row.written) {
    case MsWritten::Always:
        return true;
    case MsWritten::Never:
        return false;
    case MsWritten::Proceedings:
        return proceedings;
    case MsWritten::NotProceedings:
        return !proceedings;
    case MsWritten::Articles:
        return article;
    case MsWritten::NotArticles:
        return !article;
    case MsWritten::WebPages:
        return type == Ids::WebPage;
    }
    return false;
}

// The date a web source was looked at stands in three elements of its own.
const char *const kMsAccessedParts[] = {"YearAccessed", "MonthAccessed", "DayAccessed"};

// A month as a number, or as its English name in full or cut short, as Word writes it.
int msMonthNumber(const QString &text)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    if (ok)
        return number >= 1 && number <= 12 ? number : 0;
    const QString name = text.trimmed().toLower();
    for (int month = 1; month <= 12 && name.size() >= 3; ++month) {
        if (QLocale::c().monthName(month).toLower().startsWith(name))
            return month;
    }
    return 0;
}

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
        if (row.field == field && row.written != MsWritten::Never)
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
        record.setRefType(Ids::Misc);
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
        record.setRefType(Ids::Misc);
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
    QString state;
    QString accessed[3];
    for (QDomElement child = node.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString name = msLocalName(child);
        const BibUtils::FieldType field = msFieldFromName(name);
        if (field != 0) {
            record.setField(field, child.text(), true);
        } else if (name == QLatin1String("sourcetype")) {
            record.setRefType(msSourceTypeFromName(child.text()));
        } else if (name == QLatin1String("author")) {
            roles.append(child);
        } else if (name == QLatin1String("stateprovince")) {
            state = child.text();
        } else {
            for (int part = 0; part < 3; ++part) {
                if (name == QString::fromLatin1(kMsAccessedParts[part]).toLower())
                    accessed[part] = child.text().trimmed();
            }
        }
    }
    // The state goes with the city into the address.
    if (!state.isEmpty()) {
        const QString city = record.field(Ids::Address).toString();
        record.setField(Ids::Address, city.isEmpty() ? state : city + QLatin1String(", ") + state, true);
    }
    for (const QDomElement &role : roles)
        readMSNameRoles(role, record);
    readMSAccessed(accessed, record);
    // A web source may name only the site it is on.
    if (record.field(Ids::Title).toString().trimmed().isEmpty() && record.hasField(Ids::Organization))
        record.setField(Ids::Title, record.field(Ids::Organization), true);
    record.fillTitleFromShortTitle();
}

void readMSAccessed(const QString (&parts)[3], BibRefStruct &record)
{
    if (parts[0].isEmpty() && parts[1].isEmpty() && parts[2].isEmpty())
        return;
    const QDate date(parts[0].toInt(), msMonthNumber(parts[1]), parts[2].toInt());
    if (date.isValid()) {
        record.setFieldDate(Ids::AccessDate, date, true);
        return;
    }
    // Less than a whole date: kept as it was written.
    QStringList given;
    for (int part = 2; part >= 0; --part) {
        if (!parts[part].isEmpty())
            given.append(parts[part]);
    }
    const QString note = record.field(Ids::Note).toString();
    const QString accessed = QCoreApplication::translate("Orvan::Persistence::MSXmlBibliography", "Accessed: %1")
                                 .arg(given.join(QLatin1Char(' ')));
    record.setField(Ids::Note, note.isEmpty() ? accessed : note + QLatin1String("; ") + accessed, true);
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
        if (copy.hasField(row.field) && msWrittenFor(row, copy.refType()))
            writer->writeTextElement(QLatin1String(row.element), copy.field(row.field).toString());
    }
    const QDate accessed = copy.field(Ids::AccessDate).toDate();
    if (accessed.isValid()) {
        const int parts[] = {accessed.year(), accessed.month(), accessed.day()};
        for (int part = 0; part < 3; ++part)
            writer->writeTextElement(QLatin1String(kMsAccessedParts[part]), QString::number(parts[part]));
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
