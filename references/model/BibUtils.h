#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>

namespace Orvan {
namespace BibRefLib {

// The fixed vocabulary of bibliographic references: fields, reference types,
// author-name forms, sort orders and citation styles. Everything else names
// them by id in memory and by key in stored forms; 0 means none everywhere.
class BibUtils
{
    Q_DECLARE_TR_FUNCTIONS(Orvan::BibRefLib::BibUtils)

public:
    using FieldType = int;
    using RefType = int;
    using AuthorNameAlgorithm = int;
    using SortOrder = int;
    using RefStyle = int;

    BibUtils() = delete;

    static QList<FieldType> fieldTypes();
    static FieldType fieldTypeFromKey(const QString &key);
    static QString fieldKey(FieldType id);
    static QString fieldName(FieldType id);
    static QString fieldDescription(FieldType id);
    // A QMetaType id (QString, QDate, QUrl or QUuid); 0 for an unknown field.
    static int fieldValueType(FieldType id);
    static bool fieldIsPersonList(FieldType id);

    static QList<RefType> refTypes();
    static RefType refTypeFromKey(const QString &key);
    static QString refTypeKey(RefType id);
    static QString refTypeName(RefType id);
    static QString refTypeDescription(RefType id);
    static QList<FieldType> refTypeFields(RefType id, bool onlyRequired);

    static QList<AuthorNameAlgorithm> authorNameAlgorithms();
    static AuthorNameAlgorithm authorNameAlgorithmFromKey(const QString &key);
    static QString authorNameAlgorithmKey(AuthorNameAlgorithm id);
    static QString authorNameAlgorithmName(AuthorNameAlgorithm id);

    static QList<SortOrder> sortOrders();
    static SortOrder sortOrderFromKey(const QString &key);
    static QString sortOrderKey(SortOrder id);
    static QString sortOrderName(SortOrder id);
    static QString sortOrderDescription(SortOrder id);

    static QList<RefStyle> refStyles();
    static RefStyle refStyleFromKey(const QString &key);
    static QString refStyleKey(RefStyle id);
    static QString refStyleName(RefStyle id);
    static QString refStyleDescription(RefStyle id);
};

} // namespace BibRefLib
} // namespace Orvan
