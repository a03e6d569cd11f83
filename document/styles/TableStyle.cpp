/*
 * Gives the general CaptionStyle its table flavour: the macro texts, four predefined sets, and the
 * XML names. The sets are held by the base as CaptionSet values; the methods here convert them to
 * and from TableSet and pass changes on to the base. Change notices leave through this class's own
 * signals.
 */
#include "document/styles/TableStyle.h"

#include <QCoreApplication>

namespace Orvan {
namespace Document {

namespace {

// The entries are found by position, so their order matters. QT_TRANSLATE_NOOP only marks a text
// for translation and leaves the source text in the array; the context must equal the one given to
// the base constructor, or lookups miss.
const char *const TableStyleMacros[CaptionStyle::MacroCount] = {
    QT_TRANSLATE_NOOP("Orvan::Document::TableStyle", "%tableset% %index%"),
    QT_TRANSLATE_NOOP("Orvan::Document::TableStyle", "<i>%tableset% %index%</i>"),
    QT_TRANSLATE_NOOP("Orvan::Document::TableStyle", "%tableset% %index%: %caption%"),
    QT_TRANSLATE_NOOP("Orvan::Document::TableStyle", "%tableset% %index%"),
    QT_TRANSLATE_NOOP("Orvan::Document::TableStyle", "%tableset% %index%: <i>%caption%</i> (%ref%)"),
    QT_TRANSLATE_NOOP("Orvan::Document::TableStyle", " , "),
    QT_TRANSLATE_NOOP("Orvan::Document::TableStyle", " and "),
};

#define TR_TABLE_SET(text) QT_TRANSLATE_NOOP("Orvan::Util::TableSet", text)
// Each row holds a name and a description, then the strings in id order. A row that is too short
// would compile and end in null pointers.
const char *const DefaultTableSets[][2 + CaptionSet::StringCount] = {
    {TR_TABLE_SET("table"), TR_TABLE_SET("general purpose table"), TR_TABLE_SET("Table"), TR_TABLE_SET("Tab."),
     TR_TABLE_SET("Tabs."), TR_TABLE_SET("tab."), TR_TABLE_SET("tabs."), TR_TABLE_SET("Table")},
    {TR_TABLE_SET("list"), TR_TABLE_SET("general purpose list"), TR_TABLE_SET("List"), TR_TABLE_SET("List"),
     TR_TABLE_SET("Lists"), TR_TABLE_SET("list"), TR_TABLE_SET("lists"), TR_TABLE_SET("List")},
    {TR_TABLE_SET("directory"), TR_TABLE_SET("general purpose directory"), TR_TABLE_SET("Directory"),
     TR_TABLE_SET("Directory"), TR_TABLE_SET("Directories"), TR_TABLE_SET("directory"),
     TR_TABLE_SET("directories"), TR_TABLE_SET("Directory")},
    {TR_TABLE_SET("spreadsheet"), TR_TABLE_SET("general purpose spreadsheet"), TR_TABLE_SET("Spreadsheet"),
     TR_TABLE_SET("Spreadsheet"), TR_TABLE_SET("Spreadsheets"), TR_TABLE_SET("spreadsheet"),
     TR_TABLE_SET("spreadsheets"), TR_TABLE_SET("Spreadsheet")},
};
#undef TR_TABLE_SET

} // namespace

TableStyle::TableStyle(QObject *parent)
    : CaptionStyle(parent, TableStyleMacros, "Orvan::Document::TableStyle")
{
    // The row count comes from the array size, now 4, so an added row is picked up without a
    // change here.
    setDefaultSets(DefaultTableSets, int(sizeof(DefaultTableSets) / sizeof(DefaultTableSets[0])),
                   "Orvan::Util::TableSet");
}

TableStyle::~TableStyle() = default;

QString TableStyle::elementName() const
{
    return QStringLiteral("TableStyle");
}

Util::VersionId TableStyle::version() const
{
    return Util::VersionId(1, 0, 0);
}

QList<TableSet> TableStyle::tableSets() const
{
    // The result is a separate list; edits to it reach the style only through setTableSet or
    // setTableSets.
    QList<TableSet> list;
    const QList<CaptionSet> all = sets();
    for (const CaptionSet &set : all)
        list << TableSet(set);
    return list;
}

void TableStyle::copyFrom(const TableStyle *other)
{
    if (other)
        copyCaptionStyle(other);
}

void TableStyle::setTableSets(const QList<TableSet> &sets)
{
    replaceSets(QList<CaptionSet>(sets.cbegin(), sets.cend()));
}

void TableStyle::setTableSet(const TableSet &set)
{
    // The name is the key: with the predefined sets, "list" is updated in place, while an unused
    // name such as "chart" is added. A renamed set therefore arrives as a new one beside the old.
    const int index = tableSetNames().indexOf(set.name());
    if (index < 0) {
        addSet(set);
        return;
    }
    // Works on a copy and stores it with a single replaceSet once all fields are filled in, so no
    // half-updated set is ever stored.
    CaptionSet changed = setAt(index);
    changed.setDescription(set.description());
    for (int id = 0; id < CaptionSet::StringCount; ++id)
        changed.setString(id, set.string(id));
    changed.setNumberStyle(set.numberStyle());
    replaceSet(index, changed);
}

void TableStyle::setString(TableStyleStringId id, const QString &text)
{
    storeString(id, text);
}

void TableStyle::setDefaultTableSetName(const QString &name)
{
    storeDefaultSetName(name);
}

QString TableStyle::setElementName() const
{
    return QStringLiteral("TableSet");
}

QString TableStyle::defaultSetAttribute() const
{
    return QStringLiteral("defaulttableset");
}

bool TableStyle::numberStyleReachesSets() const
{
    return true;
}

void TableStyle::emitSetChanged(int index)
{
    emit tableSetChanged(index);
}

void TableStyle::emitDefaultSetNameChanged(const QString &name)
{
    emit defaultTableSetNameChanged(name);
}

} // namespace Document
} // namespace Orvan
