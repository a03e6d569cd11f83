/*
 * Turns the loose key-value data of a library item into a reference record. Two tables drive most
 * of the work: one maps the item type to a reference type, the other maps plain text keys to
 * record fields. Creators, the access date and the archive need more than a copy, so toBibRef
 * handles them itself. The title is stored first, then the creators, then the remaining fields.
 * Absent keys leave the record's fields untouched.
 */
#include "references/online/tree/ZoteroBibRef.h"

#include "references/online/tree/ZoteroTreeItem.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace Orvan {
namespace ZoteroMan {

namespace {

using BibRefLib::BibUtils;

struct TypeRow
{
    const char *itemType;
    BibUtils::RefType refType;
};

// An item type without a row here leaves the record's type as it was constructed. The model relies
// on this when it gives a picture a type of its own.
const TypeRow typeRows[] = {
    {"book", 2},         {"bookSection", 4}, {"journalArticle", 1}, {"newspaperArticle", 1}, {"magazineArticle", 13},
    {"webpage", 14},     {"thesis", 7},      {"film", 19},          {"artwork", 15},
};

struct FieldRow
{
    const char *key;
    BibUtils::FieldType field;
};

// "title" goes in before the creators, the rest after them.
const FieldRow titleRow = {"title", 24};
const FieldRow fieldRows[] = {
    {"date", 27},    {"publicationTitle", 13}, {"pages", 20}, {"publisher", 21},      {"series", 23},
    {"place", 3},    {"edition", 8},           {"url", 28},   {"artworkMedium", 35}, {"artworkSize", 37},
};

const BibUtils::FieldType authorField = 5;
const BibUtils::FieldType artistField = 34;
const BibUtils::FieldType accessDateField = 32;
const BibUtils::FieldType repositoryField = 36;

// The test is for the key, not for its content: an absent key skips the field, while a key with an
// empty value still stores an empty text.
void storePlain(BibRefLib::BibRefStruct &reference, const QVariantMap &data, const FieldRow &row)
{
    const QString key = QLatin1String(row.key);
    if (data.contains(key))
        reference.setFieldFromText(row.field, data.value(key).toString(), true);
}

} // namespace

// "Jane" and "Doe" give "Doe, Jane". Both parts go into one arg call, so a "%1" inside a name is
// not replaced a second time.
QString personName(const QString &first, const QString &last)
{
    if (!first.isEmpty() && !last.isEmpty())
        return QStringLiteral("%1, %2").arg(last, first);
    if (!first.isEmpty())
        return first;
    return last;
}

BibRefLib::BibRefStruct toBibRef(const ZoteroTreeItem &item)
{
    BibRefLib::BibRefStruct reference;
    const QVariantMap data = item.values();

    const QString itemType = data.value(QStringLiteral("itemType")).toString();
    for (const TypeRow &row : typeRows) {
        if (itemType == QLatin1String(row.itemType)) {
            reference.setRefType(row.refType);
            break;
        }
    }

    storePlain(reference, data, titleRow);

    const QVariant creators = data.value(QStringLiteral("creators"));
    // Creators that are not held as a variant list are skipped as a whole; the other fields are
    // still filled.
    if (creators.type() == QVariant::List) {
        QStringList authors;
        QStringList artists;
        for (const QVariant &element : creators.toList()) {
            if (element.type() != QVariant::Map)
                continue;
            const QVariantMap creator = element.toMap();
            const QString role = creator.value(QStringLiteral("creatorType")).toString();
            const QString name = personName(creator.value(QStringLiteral("firstName")).toString(),
                                            creator.value(QStringLiteral("lastName")).toString());
            // Creators in other roles, such as "editor", are not taken over.
            if (role == QLatin1String("author"))
                authors.append(name);
            else if (role == QLatin1String("artist"))
                artists.append(name);
        }
        // Several names share one field, as in "Doe, Jane;Roe, Sam". The semicolon separates
        // people because the comma already separates last from first name.
        if (!authors.isEmpty())
            reference.setFieldFromText(authorField, authors.join(QLatin1Char(';')), true);
        if (!artists.isEmpty())
            reference.setFieldFromText(artistField, artists.join(QLatin1Char(';')), true);
    }

    for (const FieldRow &row : fieldRows)
        storePlain(reference, data, row);

    const QString accessKey = QStringLiteral("accessDate");
    if (data.contains(accessKey)) {
        // Only the day is kept: "2020-03-05T10:00:00Z" gives 5 March 2020.
        const QDateTime accessed = QDateTime::fromString(data.value(accessKey).toString(), Qt::ISODate);
        reference.setFieldDate(accessDateField, accessed.date(), true);
    }

    const QString archiveKey = QStringLiteral("archive");
    if (data.contains(archiveKey)) {
        // The location only extends the archive: "City Archive" and "Box 4" give "City Archive Box
        // 4". A location without an archive is not stored.
        QString repository = data.value(archiveKey).toString();
        const QString locationKey = QStringLiteral("archiveLocation");
        if (data.contains(locationKey))
            repository += QLatin1Char(' ') + data.value(locationKey).toString();
        reference.setFieldFromText(repositoryField, repository, true);
    }
    return reference;
}

} // namespace ZoteroMan
} // namespace Orvan
