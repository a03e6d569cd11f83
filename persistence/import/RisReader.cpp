#include "persistence/import/RisReader.h"

#include "references/model/BibFieldIds.h"

#include <QMetaType>
#include <QStringList>

namespace Orvan {
namespace Persistence {

using BibRefLib::BibRefStruct;
using BibRefLib::BibUtils;
namespace Ids = BibRefLib::BibFieldIds;

namespace {

// Whole files and clipboard texts are tested; larger ones are not split at all.
constexpr int kRisMaxTextLength = 10000000;
constexpr BibUtils::RefType kRisMisc = 8;
constexpr BibUtils::FieldType kRisPages = 20;

struct RisTagRow
{
    const char *ris;
    const char *refer;  // empty where the refer style has no tag
    BibUtils::FieldType field;
};

// "ST" fills the short title of its own: joined to the title it would garble it.
const RisTagRow kRisTags[] = {
    {"TY", "%0", 0},  {"A2", "", 5},   {"A3", "", 5},   {"A4", "", 5},   {"AB", "%X", 16},
    {"AD", "", 3},    {"AN", "", 0},   {"AU", "%A", 5}, {"A1", "%A", 5}, {"C1", "", 0},
    {"C2", "", 0},    {"C3", "", 0},   {"C4", "", 0},   {"C5", "", 0},   {"C6", "", 0},
    {"C7", "", 0},    {"C8", "", 0},   {"CA", "", 0},   {"CN", "", 0},   {"CY", "%C", 3},
    {"DA", "%D", 27}, {"DB", "", 0},   {"DO", "%R", 29}, {"DP", "", 0},  {"EP", "", 20},
    {"ET", "", 8},    {"IS", "", 17},  {"J2", "", 13},  {"JO", "%J", 13}, {"JF", "%J", 13},
    {"KW", "%K", 0},  {"L1", "", 0},   {"L4", "", 0},   {"LA", "", 0},   {"LB", "", 0},
    {"M1", "%N", 17}, {"M3", "", 26},  {"N1", "", 16},  {"N2", "", 16},  {"NV", "", 30},
    {"OP", "", 0},    {"PB", "%I", 21}, {"PY", "", 27}, {"RI", "", 0},   {"RN", "", 0},
    {"RP", "", 0},    {"SE", "", 0},   {"SN", "%@", 10}, {"SP", "%P", 20}, {"ST", "", 25},
    {"T2", "", 16},   {"T3", "", 16},  {"TA", "", 5},   {"T1", "%T", 24}, {"TI", "%T", 24},
    {"TT", "", 24},   {"UR", "%U", 28}, {"VL", "%V", 30}, {"Y2", "", 32},  {"ER", "%~", 0},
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

// The value of a field with a wrapped line added: one blank between, none inside an address,
// and a date is left as it is, since no date goes on over lines.
bool risContinue(QString &value, BibUtils::FieldType field, const QString &line)
{
    switch (BibUtils::fieldValueType(field)) {
    case QMetaType::QString:
        value += QLatin1Char(' ') + line;
        return true;
    case QMetaType::QUrl:
        value += line;
        return true;
    default:
        return false;
    }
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
    int start = 3;
    while (start < line.size() && (line.at(start).isSpace() || line.at(start).isPunct()))
        ++start;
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
    return kRisMisc;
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
    BibRefStruct current;
    bool open = false;
    // An end page after a start page in the same record makes a range, so the start is kept.
    QString startPage;
    // The field the last tagged line set and the text it was given, for wrapped lines to extend;
    // no field after a line whose tag keeps nothing.
    BibUtils::FieldType lastField = 0;
    QString lastValue;
    for (const QString &line : risLines(text)) {
        if (line.isEmpty())
            continue;
        if (!risHasTag(line)) {
            if (lastField != 0 && risContinue(lastValue, lastField, line))
                current.setFieldFromText(lastField, lastValue, true);
            continue;
        }
        const QString tag = risLineTag(line);
        if (risOpens(tag)) {
            if (open) {
                current.fillTitleFromShortTitle();
                records.append(current);
                current = BibRefStruct();
                startPage.clear();
            }
            open = true;
            current.setRefType(risRefTypeFromName(risLineValue(line)));
        }
        const BibUtils::FieldType field = risTagField(tag);
        lastField = field;
        if (field == 0)
            continue;
        const QString value = risLineValue(line);
        QString newValue = value;
        if (field == Ids::Author || field == Ids::Note || field == Ids::Title) {
            const QString present = current.field(field).toString();
            if (!present.isEmpty())
                newValue = present + QLatin1Char(';') + value;
        } else if (field == Ids::Year) {
            // Dates are written "YYYY/MM/DD/other" ("1990//"): the year is the part before the
            // first slash; nothing there leaves the year read before.
            newValue = value.section(QLatin1Char('/'), 0, 0).trimmed();
            if (newValue.isEmpty())
                continue;
        } else if (field == kRisPages) {
            if (tag == QLatin1String("SP"))
                startPage = value;
            else if (tag == QLatin1String("EP") && !startPage.isEmpty())
                newValue = startPage + QLatin1Char('-') + value;
        }
        current.setFieldFromText(field, newValue, true);
        lastValue = newValue;
    }
    if (open) {
        current.fillTitleFromShortTitle();
        records.append(current);
    }
    return records;
}

} // namespace Persistence
} // namespace Orvan
