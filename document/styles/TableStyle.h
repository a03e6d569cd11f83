#pragma once

#include "document/styles/CaptionStyle.h"

namespace Orvan {
namespace Document {

// The macros of table captions, references and list entries, by id.
enum TableStyleStringId {
    TableInTextDirectMacro = 0,
    TableInTextIndirectMacro = 1,
    TableInCaptionMacro = 2,
    TableInCaptionEmptyMacro = 3,
    TableInListMacro = 4,
    TableInTextConcat = 5,
    TableInTextLastConcat = 6
};

// The categories of table ideas (table, list, directory, spreadsheet) with their number
// style and the macros of their captions, references and list entries. Saved as
// "TableStyle" with one "TableSet" child per category. Unlike images, a new number style
// always reaches every set.
class TableStyle : public CaptionStyle
{
    Q_OBJECT
public:
    explicit TableStyle(QObject *parent = nullptr);
    ~TableStyle() override;

    QString elementName() const override;
    Util::VersionId version() const override;

    QList<TableSet> tableSets() const;
    int tableSetCount() const { return setCount(); }
    QStringList tableSetNames() const { return setNames(); }
    bool hasTableSet(const QString &name) const { return hasSet(name); }
    // A default set for an index out of range.
    TableSet tableSet(int index) const { return TableSet(setAt(index)); }
    void addTableSet(const TableSet &set) { addSet(set); }
    // Announces only a set that differs.
    void setTableSet(int index, const TableSet &set) { replaceSet(index, set); }
    // Silent: the editing pages work on a copy and hand the whole list back.
    void removeTableSet(int index) { removeSet(index); }
    QString defaultTableSetName() const { return defaultSetName(); }

    void copyFrom(const TableStyle *other);

public slots:
    void setTableSets(const QList<Orvan::Document::TableSet> &sets);
    // The set of the same name takes the given description, words and number style; a set
    // of a new name is appended.
    void setTableSet(const Orvan::Document::TableSet &set);
    void setString(Orvan::Document::TableStyleStringId id, const QString &text);
    void setDefaultTableSetName(const QString &name);

signals:
    void tableSetChanged(int index);
    void defaultTableSetNameChanged(const QString &name);

protected:
    QString setElementName() const override;
    QString defaultSetAttribute() const override;
    bool numberStyleReachesSets() const override;
    void emitSetChanged(int index) override;
    void emitDefaultSetNameChanged(const QString &name) override;
};

} // namespace Document
} // namespace Orvan
