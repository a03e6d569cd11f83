/*
 * Stores a reference as a type and a sorted map from field id to value. The other setters convert
 * their argument and end in setField, which alone writes to the map and applies the overwrite
 * rule. Whether a field has an entry and whether its value is null are separate questions, and
 * equality, hasField and field each depend on that difference.
 */
#include "references/model/BibRefStruct.h"

#include <QUuid>

namespace Orvan {
namespace BibRefLib {

BibRefStruct::BibRefStruct() = default;
BibRefStruct::BibRefStruct(const BibRefStruct &other) = default;
BibRefStruct &BibRefStruct::operator=(const BibRefStruct &other) = default;
BibRefStruct::~BibRefStruct() = default;

BibUtils::RefType BibRefStruct::refType() const
{
    return m_refType;
}

void BibRefStruct::setRefType(BibUtils::RefType type)
{
    m_refType = type;
}

QVariant BibRefStruct::field(BibUtils::FieldType id) const
{
    // A missing field yields an invalid QVariant, as does an entry that holds one; hasField tells
    // them apart.
    return m_fields.value(id);
}

bool BibRefStruct::hasField(BibUtils::FieldType id) const
{
    return m_fields.contains(id);
}

QList<BibUtils::FieldType> BibRefStruct::fieldIds() const
{
    return m_fields.keys();
}

QString BibRefStruct::fieldText(BibUtils::FieldType id) const
{
    return m_fields.value(id).toString();
}

void BibRefStruct::setField(BibUtils::FieldType id, const QVariant &value, bool overwrite)
{
    const QVariant current = m_fields.value(id);
    if (!overwrite && !current.isNull())
        return;
    // Equal values leave the map unshared.
    if (current == value)
        return;
    m_fields.insert(id, value);
}

void BibRefStruct::setFieldFromText(BibUtils::FieldType id, const QString &text, bool overwrite)
{
    switch (BibUtils::fieldValueType(id)) {
    case QMetaType::QDate:
        // Text that is no date in this form gives an invalid QDate, which still goes to setField
        // and, with overwrite, replaces the old date.
        setField(id, QDate::fromString(text, Qt::TextDate), overwrite);
        break;
    case QMetaType::QUrl:
        setField(id, QUrl(text, QUrl::TolerantMode), overwrite);
        break;
    case QMetaType::QUuid:
        setField(id, QUuid::fromString(text), overwrite);
        break;
    default:
        setField(id, text, overwrite);
        break;
    }
}

void BibRefStruct::setFieldDate(BibUtils::FieldType id, const QDate &date, bool overwrite)
{
    setField(id, QVariant(date), overwrite);
}

void BibRefStruct::setFieldUrl(BibUtils::FieldType id, const QUrl &url, bool overwrite)
{
    setField(id, QVariant(url), overwrite);
}

bool BibRefStruct::operator==(const BibRefStruct &other) const
{
    // With equal sizes, finding each of this record's keys in the other proves that both have the
    // same keys, so one pass is enough.
    if (m_refType != other.m_refType || m_fields.size() != other.m_fields.size())
        return false;
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        const auto found = other.m_fields.constFind(it.key());
        if (found == other.m_fields.cend() || found.value() != it.value())
            return false;
    }
    return true;
}

bool BibRefStruct::operator!=(const BibRefStruct &other) const
{
    return !(*this == other);
}

int BibRefStruct::compareField(const BibRefStruct &other, BibUtils::FieldType id) const
{
    const QVariant mine = field(id);
    const QVariant theirs = other.field(id);
    if (BibUtils::fieldValueType(id) == QMetaType::QDate) {
        // A missing or invalid date is Qt's null date, earlier than every valid one.
        const QDate a = mine.toDate();
        const QDate b = theirs.toDate();
        return a < b ? -1 : (b < a ? 1 : 0);
    }
    // Other types compare as text by character code: "10" sorts before "9", capitals before small
    // letters, and a missing field, being empty, before any text.
    const QString a = mine.toString();
    const QString b = theirs.toString();
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace BibRefLib
} // namespace Orvan
