#include "persistence/import/RisReader.h"

#include "references/model/BibFieldIds.h"

#include <QCoreApplication>
#include <QDate>
#include <QMetaType>
#include <QRegularExpression>
#include <QStringList>

namespace Orvan {
namespace Persistence {

using BibRefLib::BibRefStruct;
using BibRefLib::BibUtils;
namespace Ids = BibRefLib::BibFieldIds;

namespace {

// Whole files and clipboard texts are tested; larger ones are not split at all.
constexpr int kRisMaxTextLength = 10000000;

// What a tag does beyond setting its field.
enum class RisRole {
    Field,        // sets (or, for a field that appends, extends) its field
    Date,         // a date "YYYY/MM/DD/other": year, month and day
    AccessDate,   // the same form, or Qt's text form, as the access date
    Journal,      // the journal's full name
    Abbreviation, // the journal's abbreviation, kept only where no full name stands
    Secondary,    // the title of the work it is part of: a journal, a book or a note
    Issue,        // the issue number
    Misc,         // the issue number where none stands, else a note
    Translated,   // a translated title: a note, never the title
    Link,         // an address; a second one is a further link, kept in the note
    StartPage,
    EndPage,
};

struct RisTagRow
{
    const char *ris;
    const char *refer;  // empty where the refer style has no tag
    BibUtils::FieldType field;
    RisRole role;
};

// What a wrapped line goes on with where the value waits for the record's end.
constexpr BibUtils::FieldType kRisGoesOnJournal = -1;
constexpr BibUtils::FieldType kRisGoesOnMisc = -2;

// "ST" fills the short title of its own: joined to the title it would garble it. A year and
// the issue number come from the tags that hold them, never from a note ("M1") or an
// abbreviation ("J2", "JA").
const RisTagRow kRisTags[] = {
    {"TY", "%0", 0, RisRole::Field},
    {"A2", "", 5, RisRole::Field},
    {"A3", "", 5, RisRole::Field},
    {"A4", "", 5, RisRole::Field},
    {"AB", "%X", 16, RisRole::Field},
    {"AD", "", 3, RisRole::Field},
    {"AN", "", 0, RisRole::Field},
    {"AU", "%A", 5, RisRole::Field},
    {"A1", "%A", 5, RisRole::Field},
    {"BT", "%B", Ids::BookTitle, RisRole::Secondary},
    {"C1", "", 0, RisRole::Field},
    {"C2", "", 0, RisRole::Field},
    {"C3", "", 0, RisRole::Field},
    {"C4", "", 0, RisRole::Field},
    {"C5", "", 0, RisRole::Field},
    {"C6", "", 0, RisRole::Field},
    {"C7", "", 0, RisRole::Field},
    {"C8", "", 0, RisRole::Field},
    {"CA", "", 0, RisRole::Field},
    {"CN", "", 0, RisRole::Field},
    {"CY", "%C", 3, RisRole::Field},
    {"DA", "%D", 27, RisRole::Date},
    {"DB", "", 0, RisRole::Field},
    {"DO", "%R", 29, RisRole::Field},
    {"DP", "", 0, RisRole::Field},
    {"ED", "%E", Ids::Editor, RisRole::Field},
    {"EP", "", Ids::Pages, RisRole::EndPage},
    {"ET", "", 8, RisRole::Field},
    {"IS", "%N", Ids::Number, RisRole::Issue},
    {"J1", "", Ids::Journal, RisRole::Abbreviation},
    {"J2", "", Ids::Journal, RisRole::Abbreviation},
    {"JA", "", Ids::Journal, RisRole::Abbreviation},
    {"JO", "%J", Ids::Journal, RisRole::Journal},
    {"JF", "%J", Ids::Journal, RisRole::Journal},
    {"KW", "%K", 0, RisRole::Field},
    {"L1", "", 0, RisRole::Field},
    {"L4", "", 0, RisRole::Field},
    {"LA", "", 0, RisRole::Field},
    {"LB", "", 0, RisRole::Field},
    {"M1", "", Ids::Number, RisRole::Misc},
    {"M3", "", 26, RisRole::Field},
    {"N1", "", 16, RisRole::Field},
    {"N2", "", 16, RisRole::Field},
    {"NV", "", 30, RisRole::Field},
    {"OP", "", 0, RisRole::Field},
    {"PB", "%I", 21, RisRole::Field},
    {"PY", "", 27, RisRole::Date},
    {"RI", "", 0, RisRole::Field},
    {"RN", "", 0, RisRole::Field},
    {"RP", "", 0, RisRole::Field},
    {"SE", "", 0, RisRole::Field},
    {"SN", "%@", 10, RisRole::Field},
    {"SP", "%P", Ids::Pages, RisRole::StartPage},
    {"ST", "", 25, RisRole::Field},
    {"T2", "", 16, RisRole::Secondary},
    {"T3", "", 16, RisRole::Field},
    {"TA", "", 5, RisRole::Field},
    {"T1", "%T", 24, RisRole::Field},
    {"TI", "%T", 24, RisRole::Field},
    {"TT", "", 16, RisRole::Translated},
    {"UR", "%U", 28, RisRole::Link},
    {"VL", "%V", 30, RisRole::Field},
    {"Y1", "", 27, RisRole::Date},
    {"Y2", "", 32, RisRole::AccessDate},
    {"ER", "%~", 0, RisRole::Field},
};

struct RisRefTypeRow
{
    const char *abbreviation;
    const char *name;
    BibUtils::RefType type;
};

const RisRefTypeRow kRisRefTypes[] = {
    {"ABST", "Abstract", 1},
    {"ADVS", "Audiovisual material", 8},
    {"AGGR", "Aggregated Database", 8},
    {"ANCIENT", "Ancient Text", 8},
    {"ART", "Art Work", 8},
    {"BILL", "Bill", 8},
    {"BLOG", "Blog", 8},
    {"BOOK", "Whole book", 2},
    {"CASE", "Case", 8},
    {"CHAP", "Book chapter", 4},
    {"CHART", "Chart", 8},
    {"CLSWK", "Classical Work", 8},
    {"COMP", "Computer program", 8},
    {"CONF", "Conference proceeding", 10},
    {"CPAPER", "Conference paper", 11},
    {"CTLG", "Catalog", 8},
    {"DATA", "Data file", 8},
    {"DBASE", "Online Database", 8},
    {"DICT", "Dictionary", 8},
    {"EBOOK", "Electronic Book", 13},
    {"ECHAP", "Electronic Book Section", 13},
    // An edited book is a book, as the EndNote reader has it.
    {"EDBOOK", "Edited Book", 2},
    {"EJOUR", "Electronic Article", 13},
    {"ELEC", "Web Page", 14},
    {"ENCYC", "Encyclopedia", 8},
    {"EQUA", "Equation", 8},
    {"FIGURE", "Figure", 8},
    {"GEN", "Generic", 8},
    {"GOVDOC", "Government Document", 8},
    {"GRANT", "Grant", 8},
    {"HEAR", "Hearing", 8},
    {"ICOMM", "Internet Communication", 8},
    {"INPR", "In Press", 8},
    {"JFULL", "Journal (full)", 8},
    {"JOUR", "Journal article", 1},
    {"LEGAL", "Legal Rule or Regulation", 8},
    {"MANSCPT", "Manuscript", 6},
    {"MAP", "Map", 8},
    {"MGZN", "Magazine article", 1},
    {"MPCT", "Motion picture", 8},
    {"MULTI", "Online Multimedia", 8},
    {"MUSIC", "Music score", 8},
    {"NEWS", "Newspaper", 8},
    {"PAMP", "Pamphlet", 8},
    {"PAT", "Patent", 8},
    {"PCOMM", "Personal communication", 24},
    {"RPRT", "Report", 8},
    {"SER", "Serial publication", 8},
    {"SLIDE", "Slide", 8},
    {"SOUND", "Sound recording", 8},
    {"STAND", "Standard", 8},
    {"STAT", "Statute", 8},
    {"THES", "Thesis/Dissertation", 9},
    {"UNPB", "Unpublished work", 24},
    {"VIDEO", "Video recording", 8},
};

const RisTagRow *risFindTag(const QString &tag)
{
    for (const RisTagRow &row : kRisTags) {
        if (tag == QLatin1String(row.ris) || (row.refer[0] && tag == QLatin1String(row.refer)))
            return &row;
    }
    return nullptr;
}

bool risOpens(const QString &tag)
{
    return tag == QLatin1String("TY") || tag == QLatin1String("%0");
}

bool risCloses(const QString &tag)
{
    return tag == QLatin1String("ER") || tag == QLatin1String("%~");
}

QStringList risLines(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        line = line.simplified();
    return lines;
}

// Whether a simplified line begins with a tag as the formats write one ("AU - ", "%A "), or is a
// bare known tag ("ER"). Any other line continues the value of the line before: exporters wrap
// long abstracts and titles, and a wrapped line may well begin with two capitals.
bool risHasTag(const QString &line)
{
    if (line.size() == 2)
        return isKnownRISTag(line);
    if (line.size() < 3 || line.at(2) != QLatin1Char(' '))
        return false;
    return line.at(0) == QLatin1Char('%') || (line.size() > 3 && line.at(3) == QLatin1Char('-'));
}

// Whether a line without a tag is an address of its own rather than the rest of the one before.
bool risIsAddress(const QString &line)
{
    static const QRegularExpression address(QStringLiteral("^(?:[a-z][a-z0-9+.-]*://|www\\.)\\S+$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return address.match(line).hasMatch();
}

// A RIS date, "YYYY/MM/DD/other" with any part empty ("2016/09//", "2020//"): its year, month
// and day as far as they are given; Qt's text form where it is no such date.
struct RisDate
{
    int year = 0;
    int month = 0;
    int day = 0;
};

RisDate risDate(const QString &value)
{
    RisDate date;
    const QStringList parts = value.split(QLatin1Char('/'));
    bool ok = false;
    const int year = parts.value(0).trimmed().toInt(&ok);
    if (!ok || year <= 0) {
        // No year first ("Spring 2004"): a year anywhere in it.
        static const QRegularExpression anyYear(QStringLiteral("\\b(\\d{4})\\b"));
        const QRegularExpressionMatch match = anyYear.match(value);
        if (match.hasMatch())
            date.year = match.captured(1).toInt();
        return date;
    }
    date.year = year;
    const int month = parts.value(1).trimmed().toInt(&ok);
    if (ok && month >= 1 && month <= 12) {
        date.month = month;
        const int day = parts.value(2).trimmed().toInt(&ok);
        if (ok && day >= 1 && day <= 31)
            date.day = day;
    }
    return date;
}

QString risNoteText(const char *text)
{
    return QCoreApplication::translate("Orvan::Persistence::RisReader", text);
}

// One record as its lines come: most set their field at once; the journal, the issue number
// and the further links wait for the record's end, where the lines that give them best win.
class RisRecord
{
public:
    BibRefStruct &fields() { return m_record; }

    // The value of a tagged line; returns the field a wrapped line after it goes on with.
    BibUtils::FieldType take(const RisTagRow &row, const QString &value);
    // A line without a tag after a line of that field.
    void extend(BibUtils::FieldType field, const QString &line);
    BibRefStruct finish();

private:
    void append(BibUtils::FieldType field, const QString &value);
    void setText(BibUtils::FieldType field, const QString &value);
    void setDate(const QString &value);
    void setAccessDate(const QString &value);

    BibRefStruct m_record;
    QString m_startPage;
    QString m_journal;
    QString m_abbreviation;
    QString m_issue;
    QStringList m_misc;
    QString m_link;
    QStringList m_furtherLinks;
    // The text a wrapped line extends, of the field the last tagged line set.
    QString m_lastValue;
};

bool risAppends(BibUtils::FieldType field)
{
    return field == Ids::Author || field == Ids::Note || field == Ids::Title || field == Ids::Editor;
}

void RisRecord::append(BibUtils::FieldType field, const QString &value)
{
    const QString present = m_record.field(field).toString();
    m_lastValue = present.isEmpty() ? value : present + QLatin1Char(';') + value;
    m_record.setFieldFromText(field, m_lastValue, true);
}

void RisRecord::setText(BibUtils::FieldType field, const QString &value)
{
    if (risAppends(field)) {
        append(field, value);
        return;
    }
    m_lastValue = value;
    m_record.setFieldFromText(field, value, true);
}

void RisRecord::setDate(const QString &value)
{
    const RisDate date = risDate(value);
    // A date without a year ("//") leaves the one read before.
    if (date.year <= 0)
        return;
    m_record.setFieldFromText(Ids::Year, QString::number(date.year), true);
    if (date.month > 0)
        m_record.setFieldFromText(Ids::Month, QString::number(date.month), true);
    if (date.day > 0)
        m_record.setFieldFromText(Ids::Day, QString::number(date.day), true);
}

void RisRecord::setAccessDate(const QString &value)
{
    const RisDate parts = risDate(value);
    QDate date = parts.day > 0 ? QDate(parts.year, parts.month, parts.day) : QDate();
    if (!date.isValid())
        date = QDate::fromString(value, Qt::TextDate);
    if (!date.isValid())
        date = QDate::fromString(value, Qt::ISODate);
    if (date.isValid())
        m_record.setFieldDate(Ids::AccessDate, date, true);
    else if (!value.isEmpty())
        append(Ids::Note, risNoteText("Accessed: %1").arg(value));
}

BibUtils::FieldType RisRecord::take(const RisTagRow &row, const QString &value)
{
    switch (row.role) {
    case RisRole::Field:
        setText(row.field, value);
        return row.field;
    case RisRole::Date:
        setDate(value);
        return 0;
    case RisRole::AccessDate:
        setAccessDate(value);
        return 0;
    case RisRole::Journal:
        m_journal = value;
        return kRisGoesOnJournal;
    case RisRole::Abbreviation:
        if (m_abbreviation.isEmpty())
            m_abbreviation = value;
        return 0;
    case RisRole::Secondary: {
        // The title of what the work appeared in ("T2", "BT"): a journal's name for an article,
        // a book's or a conference's for a part of one, a note where the kind of work has
        // neither.
        const QList<BibUtils::FieldType> kept = BibUtils::refTypeFields(m_record.refType(), false);
        if (kept.contains(Ids::Journal)) {
            m_journal = value;
            return kRisGoesOnJournal;
        }
        const BibUtils::FieldType field = kept.contains(Ids::BookTitle) ? Ids::BookTitle : Ids::Note;
        setText(field, value);
        return field;
    }
    case RisRole::Issue:
        m_issue = value;
        return 0;
    case RisRole::Misc:
        m_misc.append(value);
        return kRisGoesOnMisc;
    case RisRole::Translated:
        append(Ids::Note, risNoteText("Translated title: %1").arg(value));
        return Ids::Note;
    case RisRole::Link:
        if (m_link.isEmpty())
            m_link = value;
        else
            m_furtherLinks.append(value);
        m_lastValue = value;
        return Ids::Url;
    case RisRole::StartPage:
        m_startPage = value;
        setText(row.field, value);
        return 0;
    case RisRole::EndPage:
        // An end page after a start page in the same record makes a range.
        setText(row.field, m_startPage.isEmpty() ? value : m_startPage + QLatin1Char('-') + value);
        return 0;
    }
    return 0;
}

void RisRecord::extend(BibUtils::FieldType field, const QString &line)
{
    if (field == kRisGoesOnJournal || field == kRisGoesOnMisc) {
        QString &value = field == kRisGoesOnJournal ? m_journal : m_misc.last();
        value += QLatin1Char(' ') + line;
        return;
    }
    if (field == Ids::Url) {
        // An address on a line of its own is one more link; any other line is the rest of
        // an address the exporter wrapped.
        if (risIsAddress(line)) {
            m_furtherLinks.append(line);
        } else if (m_furtherLinks.isEmpty()) {
            m_link += line;
        } else {
            m_furtherLinks.last() += line;
        }
        return;
    }
    switch (BibUtils::fieldValueType(field)) {
    case QMetaType::QString:
        // Text wrapped over lines: one blank between them.
        m_lastValue += QLatin1Char(' ') + line;
        m_record.setFieldFromText(field, m_lastValue, true);
        break;
    default:
        // A date goes on over no line.
        break;
    }
}

BibRefStruct RisRecord::finish()
{
    // A full name of the journal is kept over its abbreviation, whichever came first.
    const QString journal = m_journal.isEmpty() ? m_abbreviation : m_journal;
    if (!journal.isEmpty())
        m_record.setFieldFromText(Ids::Journal, journal, true);
    // The issue number from the tag that names it; a miscellaneous value ("M1") stands in for
    // it only where there is none, and is otherwise kept in the note.
    QStringList misc = m_misc;
    const QString number = !m_issue.isEmpty() ? m_issue : misc.isEmpty() ? QString() : misc.takeFirst();
    if (!number.isEmpty())
        m_record.setFieldFromText(Ids::Number, number, true);
    for (const QString &text : qAsConst(misc))
        append(Ids::Note, text);
    if (!m_link.isEmpty())
        m_record.setFieldFromText(Ids::Url, m_link, true);
    for (const QString &link : qAsConst(m_furtherLinks))
        append(Ids::Note, link);
    m_record.fillTitleFromShortTitle();
    return m_record;
}

} // namespace

QString risLineTag(const QString &line)
{
    return line.size() < 2 ? QString() : line.left(2);
}

QString risLineValue(const QString &line)
{
    if (line.size() < 3)
        return QString();
    // Only what the format puts between tag and value goes: the blanks and, in RIS, the one
    // hyphen. A value that begins with a quotation mark or a bracket keeps it.
    int start = 2;
    while (start < line.size() && line.at(start).isSpace())
        ++start;
    if (line.at(0) != QLatin1Char('%') && start < line.size() && line.at(start) == QLatin1Char('-')) {
        ++start;
        while (start < line.size() && line.at(start).isSpace())
            ++start;
    }
    return line.mid(start);
}

bool isKnownRISTag(const QString &line)
{
    return risFindTag(risLineTag(line)) != nullptr;
}

BibUtils::FieldType risTagField(const QString &tag)
{
    const RisTagRow *row = risFindTag(tag);
    return row ? row->field : 0;
}

BibUtils::RefType risRefTypeFromName(const QString &text)
{
    const QString lower = text.toLower();
    for (const RisRefTypeRow &row : kRisRefTypes) {
        if (QString::fromLatin1(row.abbreviation).toLower() == lower
            || QString::fromLatin1(row.name).toLower() == lower)
            return row.type;
    }
    return Ids::Misc;
}

bool isRISText(const QString &text)
{
    if (text.size() > kRisMaxTextLength)
        return false;
    int known = 0;
    bool started = false;
    bool ended = false;
    for (const QString &line : risLines(text)) {
        if (line.size() <= 1)
            continue;
        if (isKnownRISTag(line))
            ++known;
        const QString tag = risLineTag(line);
        started = started || risOpens(tag);
        ended = ended || risCloses(tag);
    }
    return started && (known > 2 || ended);
}

QList<BibRefStruct> readRISText(const QString &text)
{
    QList<BibRefStruct> records;
    if (!isRISText(text))
        return records;
    RisRecord current;
    bool open = false;
    // The field the last tagged line set, for wrapped lines to extend; none after a line
    // whose tag keeps nothing.
    BibUtils::FieldType lastField = 0;
    for (const QString &line : risLines(text)) {
        if (line.isEmpty())
            continue;
        if (!risHasTag(line)) {
            if (lastField != 0)
                current.extend(lastField, line);
            continue;
        }
        const QString tag = risLineTag(line);
        if (risOpens(tag)) {
            if (open) {
                records.append(current.finish());
                current = RisRecord();
            }
            open = true;
            current.fields().setRefType(risRefTypeFromName(risLineValue(line)));
        }
        const RisTagRow *row = risFindTag(tag);
        lastField = row && row->field != 0 ? current.take(*row, risLineValue(line)) : 0;
    }
    if (open)
        records.append(current.finish());
    return records;
}

} // namespace Persistence
} // namespace Orvan
