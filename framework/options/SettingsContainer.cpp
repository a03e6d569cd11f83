/*
 * Keeps options as typed values by pairing a value store with a table of definitions and parsed
 * default texts. Registration fills the table: each row's text goes through defaultFromText() and
 * is filed under the definition's name, where the first entry for a name stays. Later reads and
 * writes go to the store by definition, and both put up with a null store. The store is borrowed,
 * while the table is either borrowed or private to the container.
 */
#include "framework/options/SettingsContainer.h"

#include "core/VariableContainer.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QSize>
#include <QTime>

namespace Orvan {
namespace UIUtil {

using Orvan::Util::VariableDef;

namespace {

// The comma-separated numbers of a time, size or point default; missing parts read as 0.
int part(const QStringList &parts, int index)
{
    // Text that is no number also gives 0, because toInt() answers 0 on failure.
    return index < parts.size() ? parts.at(index).toInt(nullptr, 10) : 0;
}

bool endsTable(const SettingDefault &row)
{
    // The null test has to come first, since the other two read through the pointer.
    return !row.definition || row.definition->name().isEmpty()
           || row.definition->type() == VariableDef::Invalid;
}

} // namespace

SettingsContainer::SettingsContainer(Orvan::Util::VariableContainer *store, VariableTable *table)
    : m_store(store)
    , m_table(table)
    , m_ownsTable(table == nullptr)
{
    // The flag is set before m_table is replaced, so the destructor can still tell a private table
    // from a borrowed one.
    if (m_ownsTable)
        m_table = new VariableTable;
}

SettingsContainer::~SettingsContainer()
{
    if (m_ownsTable)
        delete m_table;
}

QVariant SettingsContainer::defaultFromText(int type, const QString &text)
{
    switch (type) {
    case VariableDef::String:
        return text;
    case VariableDef::Int:
        return text.toInt(nullptr, 10);
    case VariableDef::Bool:
        // Only the exact text "true" counts; "True" and "1" are false.
        return text == QLatin1String("true");
    // "8,30" gives 08:30:00. Empty parts are dropped before counting, so "8,,30" gives the same
    // time, not 08:00:30.
    case VariableDef::Time: {
        const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
        return QTime(part(parts, 0), part(parts, 1), part(parts, 2), 0);
    }
    // Text that cannot be parsed leaves the application's default font.
    case VariableDef::Font: {
        QFont font;
        font.fromString(text);
        return font;
    }
    // An unknown colour name gives an invalid QColor.
    case VariableDef::Color: {
        QColor colour;
        colour.setNamedColor(text);
        return colour;
    }
    case VariableDef::Size: {
        const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
        return QSize(part(parts, 0), part(parts, 1));
    }
    case VariableDef::Double:
        return text.toDouble();
    case VariableDef::StringList:
        // The whole text is the one item; it is not split.
        return QStringList{text};
    case VariableDef::Point: {
        const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
        return QPoint(part(parts, 0), part(parts, 1));
    }
    default:
        return QVariant();
    }
}

void SettingsContainer::addVariable(const VariableDef &definition, const QString &defaultText)
{
    const QString name = definition.name();
    // The first registration wins, so running the same rows twice leaves the table unchanged. The
    // derived containers rely on this when their initVariables() repeats what the constructor did.
    if (m_table->contains(name))
        return;
    m_table->insert(name, VariableTableEntry{definition, defaultFromText(definition.type(), defaultText)});
}

void SettingsContainer::addVariables(const SettingDefault *rows)
{
    if (!rows)
        return;
    // Only a terminating row stops the walk, so each table needs one, and an unnamed definition in
    // the middle would cut off the rows after it.
    for (const SettingDefault *row = rows; !endsTable(*row); ++row)
        addVariable(*row->definition, QString::fromLatin1(row->defaultText));
}

QStringList SettingsContainer::variableNames(bool flaggedOnly) const
{
    QStringList names;
    for (auto it = m_table->cbegin(); it != m_table->cend(); ++it) {
        if (!flaggedOnly || it.value().definition.skipSave())
            names.append(it.key());
    }
    return names;
}

QVariant SettingsContainer::storedOption(const VariableDef &definition) const
{
    // The invalid QVariant turns into false, 0 or an empty string in the typed getters.
    return m_store ? m_store->value(definition) : QVariant();
}

void SettingsContainer::writeOption(const VariableDef &definition, const QVariant &value)
{
    if (m_store)
        m_store->setVariable(definition, value);
}

} // namespace UIUtil
} // namespace Orvan
