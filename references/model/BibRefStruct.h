#pragma once

#include "references/model/BibUtils.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QUrl>
#include <QVariant>

class QXmlStreamWriter;

namespace Orvan {
namespace BibRefLib {

// One bibliographic reference: a reference type and its field values, a plain
// value type that is copied freely (the field map is implicitly shared).
class BibRefStruct
{
public:
    BibRefStruct();
    BibRefStruct(const BibRefStruct &other);
    BibRefStruct &operator=(const BibRefStruct &other);
    // Citation records of the idea kinds extend this record and are destroyed through it.
    virtual ~BibRefStruct();

    BibUtils::RefType refType() const;
    void setRefType(BibUtils::RefType type);

    QVariant field(BibUtils::FieldType id) const;
    bool hasField(BibUtils::FieldType id) const;
    QList<BibUtils::FieldType> fieldIds() const;

    // Without overwrite, a field that already holds a non-null value keeps it.
    void setField(BibUtils::FieldType id, const QVariant &value, bool overwrite);
    // Converts the text by the field's value type (a date in Qt's text form,
    // a tolerant URL, a UUID, otherwise the text itself).
    void setFieldFromText(BibUtils::FieldType id, const QString &text, bool overwrite);
    void setFieldDate(BibUtils::FieldType id, const QDate &date, bool overwrite);
    void setFieldUrl(BibUtils::FieldType id, const QUrl &url, bool overwrite);

    bool operator==(const BibRefStruct &other) const;
    bool operator!=(const BibRefStruct &other) const;

    // -1, 0 or 1: the comparator behind sorting reference lists by a column.
    int compareField(const BibRefStruct &other, BibUtils::FieldType id) const;

    // One "BibRef" element with a "RefField" per non-null field, in field-id order.
    void writeXml(QXmlStreamWriter *writer) const;

    // A short label such as "Berg99"; the "tag" field when it holds one.
    QString shortTag() const;
    // A one-line caption: the title, else the author and year.
    QString displayTitle() const;
    // A record that has a short title but no title (or an empty one) takes the short title as
    // its title too, as the readers of other programs' files want: some reference managers
    // export only the short title of a work.
    void fillTitleFromShortTitle();
    // Whether other describes the same work; not symmetric: fields only this
    // record holds are not looked at.
    bool matches(const BibRefStruct &other) const;
    // Makes this record a web-page reference from the page's address and HTML.
    void fromWebPageMetaTags(const QUrl &url, const QString &html);

private:
    QString fieldText(BibUtils::FieldType id) const;

    BibUtils::RefType m_refType = 0;
    QMap<BibUtils::FieldType, QVariant> m_fields;
};

} // namespace BibRefLib
} // namespace Orvan

// Table cells and signals carry references as QVariant values.
Q_DECLARE_METATYPE(Orvan::BibRefLib::BibRefStruct)
