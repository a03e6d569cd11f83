#include "tables/model/CellFormatTexts.h"

#include "references/model/BibRefStruct.h"
#include "richtext/TextForms.h"

#include <QDomElement>
#include <QStringList>

namespace Orvan {
namespace TableLib {

namespace {

struct KeyFlag
{
    const char *key;
    int flag;
};

const KeyFlag kAlignmentKeys[] = {
    {"none", 0x1}, {"left", 0x2}, {"right", 0x4}, {"hcenter", 0x8}, {"justify", 0x10},
    {"top", 0x20}, {"bottom", 0x40}, {"vcenter", 0x80}, {"absolute", 0x100},
};

// Written in this order: plain sides first, then the bold ones.
const KeyFlag kFrameKeys[] = {
    {"none", 0x1}, {"left", 0x2}, {"right", 0x8}, {"top", 0x20}, {"bottom", 0x80},
    {"leftbold", 0x4}, {"rightbold", 0x10}, {"topbold", 0x40}, {"bottombold", 0x100},
};

template<std::size_t N>
int flagsFromText(const KeyFlag (&table)[N], const QString &text)
{
    int flags = 0;
    const QStringList parts = text.split(QLatin1Char(';'));
    for (const QString &part : parts) {
        for (const KeyFlag &row : table) {
            if (part == QLatin1String(row.key))
                flags |= row.flag;
        }
    }
    return flags;
}

} // namespace

int alignmentFromString(const QString &text)
{
    return flagsFromText(kAlignmentKeys, text);
}

Qt::Alignment alignmentToQt(int flags)
{
    static const struct { int flag; Qt::Alignment qt; } rows[] = {
        {0x2, Qt::AlignLeft}, {0x4, Qt::AlignRight}, {0x8, Qt::AlignHCenter},
        {0x10, Qt::AlignJustify}, {0x20, Qt::AlignTop}, {0x40, Qt::AlignBottom},
        {0x80, Qt::AlignVCenter}, {0x100, Qt::AlignAbsolute},
    };
    Qt::Alignment result;
    for (const auto &row : rows) {
        if ((flags & row.flag) == row.flag)
            result |= row.qt;
    }
    return result;
}

QString frameStyleToString(int flags)
{
    QStringList keys;
    for (const KeyFlag &row : kFrameKeys) {
        if ((flags & row.flag) == row.flag)
            keys.append(QLatin1String(row.key));
    }
    return keys.join(QLatin1Char(';'));
}

int frameStyleFromString(const QString &text)
{
    return flagsFromText(kFrameKeys, text);
}

BibRefLib::BibRefStruct bibRefFromXml(const QDomElement &element)
{
    using BibRefLib::BibUtils;
    BibRefLib::BibRefStruct ref;
    ref.setRefType(BibUtils::refTypeFromKey(element.attribute(QStringLiteral("reftype"))));
    for (QDomElement field = element.firstChildElement(QStringLiteral("RefField")); !field.isNull();
         field = field.nextSiblingElement(QStringLiteral("RefField"))) {
        const BibUtils::FieldType id = BibUtils::fieldTypeFromKey(field.attribute(QStringLiteral("name")));
        if (id == 0)
            continue;
        const QString type = field.attribute(QStringLiteral("type"));
        QVariant value;
        if (type.compare(QLatin1String("ComplexVariant"), Qt::CaseInsensitive) == 0) {
            value = UIUtil::variantFromString(field.text());
        } else {
            value = QVariant(field.attribute(QStringLiteral("value")));
            const int typeId = UIUtil::variantTypeFromName(type);
            if (typeId != 0 && typeId != QMetaType::QString)
                value.convert(typeId);
        }
        ref.setField(id, value, true);
    }
    return ref;
}

} // namespace TableLib
} // namespace Orvan
