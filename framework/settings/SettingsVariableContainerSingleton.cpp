/*
 * Holds setting variables in memory on top of the user's QSettings store. A read looks in m_values
 * first, then at the stored type and value texts, then at the default registered in m_table.
 * Changes go to memory and set m_dirty; a repeating timer calls sync(), which writes the
 * registered variables out as typed text and flushes the store. The definitions in m_table also
 * decide what may be saved, exported or imported, so they must be registered before those steps
 * run. instance() creates and starts the object, and shutdown() does the last write.
 */
#include "framework/settings/SettingsVariableContainerSingleton.h"

#include "core/Settings.h"
#include "core/VariableDefCatalogue.h"
#include "framework/FrameworkLogging.h"
#include "richtext/TextForms.h"

#include <QColor>
#include <QDomDocument>
#include <QPoint>
#include <QPointF>
#include <QSettings>
#include <QSize>
#include <QSizeF>
#include <QTimer>

#include <algorithm>

namespace Orvan {
namespace UIUtil {

using Orvan::Util::VariableDef;

namespace {

// A change reaches the store about two seconds later at most while the event loop runs; ticks
// without a change return early in sync().
const int writeBackIntervalMs = 2000;
// Marks text that variantToString() made and variantFromString() must read. It is written to the
// store and to exported profiles, so changing it would leave existing complex values unreadable.
const QLatin1String complexTypeName("ComplexVariant");

// A variable takes two keys in a group of its own: "zoom" gives "Settings/zoom/Type" and
// "Settings/zoom/Value". Both are needed to read it back.
QString typeKey(const QString &name)
{
    return QLatin1String("Settings/") + name + QLatin1String("/Type");
}

QString valueKey(const QString &name)
{
    return QLatin1String("Settings/") + name + QLatin1String("/Value");
}

QString groupKey(const QString &name)
{
    return QLatin1String("Settings/") + name;
}

// May be null, so callers test the result before they use it.
QSettings *userStore()
{
    return Orvan::Util::Settings::userSettings();
}

// The type and value texts a variable is stored and exported under; complex is set
// for values that only travel as streamed bytes.
struct StoredForm
{
    QString type;
    QString text;
    bool complex = false;
};

StoredForm storedForm(const QVariant &value)
{
    // These types are handled before the general text conversion because they have their own text
    // forms, which fromTypedText() reads back with the matching parsers.
    switch (value.userType()) {
    case QMetaType::QSize:
        return {QStringLiteral("Size"), sizeToString(value.toSize())};
    case QMetaType::QSizeF:
        return {QStringLiteral("SizeF"), sizeFToString(value.toSizeF())};
    case QMetaType::QPoint:
        return {QStringLiteral("Point"), pointToString(value.toPoint())};
    case QMetaType::QPointF:
        return {QStringLiteral("PointF"), pointFToString(value.toPointF())};
    case QMetaType::QColor:
        return {QStringLiteral("Color"), value.value<QColor>().name()};
    default:
        break;
    }
    if (value.canConvert<QString>())
        return {variantTypeToName(value.userType()), value.toString()};
    return {complexTypeName, variantToString(value), true};
}

// The exported form differs from the stored one only in that sizes and points have no
// plain text conversion, so they travel as complex values.
StoredForm exportedForm(const QVariant &value)
{
    if (value.canConvert<QString>())
        return {variantTypeToName(value.userType()), value.toString()};
    return {complexTypeName, variantToString(value), true};
}

// The reverse of storedForm(): the type name picks the parser for the text.
QVariant fromTypedText(const QString &typeName, const QString &text)
{
    if (typeName == complexTypeName)
        return variantFromString(text);
    const int type = variantTypeFromName(typeName);
    switch (type) {
    case QMetaType::UnknownType:
        // An unknown type name gives an invalid value rather than the raw text, so value() does
        // not keep it in memory.
        return QVariant();
    case QMetaType::QSize:
        return sizeFromString(text);
    case QMetaType::QSizeF:
        return sizeFFromString(text);
    case QMetaType::QPoint:
        return pointFromString(text);
    case QMetaType::QPointF:
        return pointFFromString(text);
    case QMetaType::QColor:
        return colorFromString(text);
    default: {
        // The remaining types rely on Qt's own conversion from text: with an integer type, "12"
        // comes back as the number 12.
        QVariant converted(text);
        converted.convert(type);
        return converted;
    }
    }
}

// The value type a definition holds; unknown for a type code without one.
int metaTypeOfDefinition(const VariableDef &definition)
{
    switch (definition.type()) {
    case VariableDef::String: return QMetaType::QString;
    case VariableDef::Int: return QMetaType::Int;
    case VariableDef::Bool: return QMetaType::Bool;
    case VariableDef::Time: return QMetaType::QTime;
    case VariableDef::Font: return QMetaType::QFont;
    case VariableDef::Color: return QMetaType::QColor;
    case VariableDef::Size: return QMetaType::QSize;
    case VariableDef::Double: return QMetaType::Double;
    case VariableDef::StringList: return QMetaType::QStringList;
    case VariableDef::Point: return QMetaType::QPoint;
    // For importVariables() an unknown type means no restriction, so such a setting takes whatever
    // valid value the profile gives.
    default: return QMetaType::UnknownType;
    }
}

// A serialised value from a profile larger than this is not decoded.
constexpr int maxComplexValueChars = 1 << 20;

} // namespace

// Set by the first instance() call and cleared by the destructor, after which another instance()
// call would build a new store.
SettingsVariableContainerSingleton *SettingsVariableContainerSingleton::s_instance = nullptr;

SettingsVariableContainerSingleton *SettingsVariableContainerSingleton::instance()
{
    if (!s_instance) {
        s_instance = new SettingsVariableContainerSingleton;
        s_instance->startup();
    }
    return s_instance;
}

SettingsVariableContainerSingleton::SettingsVariableContainerSingleton() = default;

// Nothing is written here, so shutdown() has to run first if unsaved changes are to reach the
// store.
SettingsVariableContainerSingleton::~SettingsVariableContainerSingleton()
{
    if (s_instance == this)
        s_instance = nullptr;
}

void SettingsVariableContainerSingleton::startup()
{
    // The timer doubles as the mark that startup has run, so a second call changes nothing. Its
    // parent is this object, which deletes it.
    if (m_writeBackTimer)
        return;
    m_writeBackTimer = new QTimer(this);
    m_writeBackTimer->setInterval(writeBackIntervalMs);
    connect(m_writeBackTimer, &QTimer::timeout, this, &SettingsVariableContainerSingleton::sync);
    m_writeBackTimer->start();
}

void SettingsVariableContainerSingleton::sync()
{
    if (!m_dirty)
        return;
    // The order matters: writeAll() only hands the values to QSettings, and the sync that follows
    // flushes them.
    writeAll();
    // An unwritable store keeps the flag, so the next tick tries again.
    if (Orvan::Util::Settings::sync())
        m_dirty = false;
}

void SettingsVariableContainerSingleton::shutdown()
{
    // Unlike sync(), this does not look at m_dirty, so variables that were loaded but never
    // changed are written as well.
    writeAll();
    if (Orvan::Util::Settings::sync())
        m_dirty = false;
}

QVariant SettingsVariableContainerSingleton::storedValue(const QString &name) const
{
    QSettings *store = userStore();
    const QVariant storedType = store ? store->value(typeKey(name)) : QVariant();
    // A null store also ends up here with an invalid type, so the default is still found and the
    // code below can use store without another test.
    if (!storedType.isValid()) {
        const auto entry = m_table.constFind(name);
        if (entry == m_table.cend())
            return QVariant();
        // The parsed default itself: its text form does not survive for every type
        // (a size has none, and would come back as an invalid size).
        return entry->defaultValue;
    }
    const QVariant storedText = store->value(valueKey(name));
    // A stored type without a stored value gives an invalid result, not the registered default.
    if (!storedText.isValid())
        return QVariant();
    return fromTypedText(storedType.toString(), storedText.toString());
}

QVariant SettingsVariableContainerSingleton::storedValue(const QString &name)
{
    // The cast selects the const overload; without it this method would call itself without end.
    return static_cast<const SettingsVariableContainerSingleton *>(this)->storedValue(name);
}

QVariant SettingsVariableContainerSingleton::value(const QString &name) const
{
    const auto held = m_values.constFind(name);
    if (held != m_values.cend())
        return *held;
    // The const form cannot add to m_values, so a variable that is not held is looked up again on
    // the next call.
    return storedValue(name);
}

QVariant SettingsVariableContainerSingleton::value(const QString &name)
{
    const auto held = m_values.constFind(name);
    if (held != m_values.cend())
        return *held;
    const QVariant stored = storedValue(name);
    // Loading does not set m_dirty, since nothing changed. A registered default is kept in the
    // same way, so a setting that was merely read can be written to the store by a later
    // writeAll().
    if (stored.isValid())
        m_values.insert(name, stored);
    return stored;
}

bool SettingsVariableContainerSingleton::contains(const QString &name) const
{
    return m_values.contains(name) || storedValue(name).isValid();
}

bool SettingsVariableContainerSingleton::contains(const QString &name)
{
    // value() runs first so that the variable gets loaded, which setVariable() relies on. The
    // second test covers a name held in memory with an invalid value.
    return value(name).isValid() || m_values.contains(name);
}

void SettingsVariableContainerSingleton::addVariable(const QString &name, const QString &defName,
                                                     const QVariant &value)
{
    // Only memory is checked, so a name present just in the store counts as added. The two methods
    // cannot call each other endlessly: setVariable() comes back here only if contains() is false,
    // and it is true for a held name.
    if (m_values.contains(name)) {
        setVariable(name, defName, value);
        return;
    }
    m_values.insert(name, value);
    m_dirty = true;
    emit variableAdded(defName);
}

void SettingsVariableContainerSingleton::setVariable(const QString &name, const QString &defName,
                                                     const QVariant &value)
{
    if (!contains(name)) {
        addVariable(name, defName, value);
        return;
    }
    // contains() has just loaded the stored value or default, so the comparison is with the value
    // in effect. With a default of 5 and nothing stored, setting 5 changes nothing and emits
    // nothing, while setting 7 is kept and announced.
    if (m_values.value(name) == value)
        return;
    m_values.insert(name, value);
    m_dirty = true;
    // The new value is in place before the signals go out, so a slot that reads the variable sees
    // it. The table is searched afterwards, and group is copied first, so entry is not used once
    // further slots have run.
    emit variableChanged(defName);
    const auto entry = m_table.constFind(name);
    if (entry != m_table.cend()) {
        const int group = entry->definition.group();
        emit variableChanged(group);
        emit variableChanged(group, defName);
    }
}

// Clears both memory and store, so the next read falls back to the registered default. No signal
// is emitted.
void SettingsVariableContainerSingleton::removeVariable(const QString &name, const QString &)
{
    m_values.remove(name);
    if (QSettings *store = userStore()) {
        store->remove(typeKey(name));
        store->remove(valueKey(name));
        store->remove(groupKey(name));
    }
    // Nothing is flushed here; the flag makes the next timer tick do it.
    m_dirty = true;
}

QStringList SettingsVariableContainerSingleton::variableNames()
{
    // Lists what is held in memory; a variable that is only in the store is missing until
    // something loads it.
    return m_values.keys();
}

void SettingsVariableContainerSingleton::writeVariable(const QString &name, const QVariant &value)
{
    QSettings *store = userStore();
    if (!store)
        return;
    const StoredForm form = storedForm(value);
    store->setValue(typeKey(name), form.type);
    store->setValue(valueKey(name), form.text);
}

void SettingsVariableContainerSingleton::writeAll()
{
    // The loop runs over a copy of the names because the value() called below is the non-const
    // form, which is able to insert into m_values.
    const QStringList names = m_values.keys();
    for (const QString &name : names) {
        const auto entry = m_table.constFind(name);
        if (entry == m_table.cend())
            continue;
        const VariableDef &def = entry->definition;
        // Variables held back here, like those without a table entry, keep their value in memory
        // but are not written.
        if (def.skipSave() || def.scope() == 1)
            continue;
        writeVariable(name, value(name));
    }
}

void SettingsVariableContainerSingleton::clear()
{
    if (QSettings *store = userStore()) {
        store->beginGroup(QStringLiteral("Settings"));
        // Child groups are the variables with Type and Value keys; child keys are entries that lie
        // directly under "Settings".
        const QStringList names = store->childGroups() + store->childKeys();
        // The group must be closed before removing, because the key helpers add "Settings/"
        // themselves and would otherwise point to "Settings/Settings/...".
        store->endGroup();
        for (const QString &name : names) {
            store->remove(typeKey(name));
            store->remove(valueKey(name));
            store->remove(groupKey(name));
        }
    }
    m_values.clear();
}

bool SettingsVariableContainerSingleton::reset()
{
    // The definitions in m_table stay, so later reads give the registered defaults.
    clear();
    return true;
}

bool SettingsVariableContainerSingleton::isImportable(const VariableDef &definition)
{
    if (!definition.exportable())
        return false;
    // Lower case makes the tests ignore case. The list is stricter than the one for export: an
    // exportable "LastFolder" is written to a profile but not taken from one, so a profile cannot
    // change paths or the protect and restrict settings.
    const QString name = definition.name().toLower();
    return !name.contains(QLatin1String("folder")) && !name.contains(QLatin1String("filename"))
           && !name.contains(QLatin1String("password")) && !name.startsWith(QLatin1String("protect"))
           && !name.startsWith(QLatin1String("restrict"));
}

bool SettingsVariableContainerSingleton::isExportable(const VariableDef &definition)
{
    return definition.exportable() && !definition.name().toLower().contains(QLatin1String("password"));
}

QStringList SettingsVariableContainerSingleton::exportVariables()
{
    QStringList names;
    // Only variables in memory are visited, so one that nothing has loaded or set is left out even
    // if the store has it.
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        const auto entry = m_table.constFind(it.key());
        if (entry != m_table.cend() && isExportable(entry->definition))
            names.append(it.key());
    }
    std::sort(names.begin(), names.end());

    QStringList lines;
    for (const QString &name : names) {
        const StoredForm form = exportedForm(m_values.value(name));
        QString line;
        // Complex text goes into the element body and plain text into the value attribute.
        // importVariables() uses the type name to decide where to look, so both sides must change
        // together.
        if (form.complex) {
            line = QLatin1String("<Variable name=\"") + escapeXmlText(name)
                   + QLatin1String("\" type=\"") + form.type + QLatin1String("\"><![CDATA[")
                   + form.text + QLatin1String("]]></Variable>\n");
        } else {
            line = QLatin1String("<Variable name=\"") + escapeXmlText(name)
                   + QLatin1String("\" type=\"") + form.type + QLatin1String("\" value=\"")
                   + escapeXmlText(form.text) + QLatin1String("\" />\n");
        }
        lines.append(line);
    }
    return lines;
}

// True means that the document was gone through, not that a setting was taken from it. An element
// that fails a check is skipped and the rest still count.
bool SettingsVariableContainerSingleton::importVariables(QDomDocument *document)
{
    if (!document)
        return false;
    const QDomNodeList elements = document->elementsByTagName(QStringLiteral("Variable"));
    for (int i = 0; i < elements.size(); ++i) {
        const QDomElement element = elements.at(i).toElement();
        QString baseName = element.attribute(QStringLiteral("name"));
        const QString typeName = element.attribute(QStringLiteral("type"));

        // Trailing digits name a member of a numbered family: "zoom12" is member 12 of "zoom".
        QString indexText;
        // Digits come off the end and are prepended to keep their order: "zoom12" gives up 2, then
        // 1, leaving "zoom" and "12". isDigit() also accepts digits of other scripts, and the
        // limit of 128 keeps the match to 0 to 9.
        while (!baseName.isEmpty() && baseName.back().isDigit()
               && baseName.back().unicode() < 128) {
            indexText.prepend(baseName.back());
            baseName.chop(1);
        }

        const auto entry = m_table.constFind(baseName);
        if (entry == m_table.cend())
            continue;
        // A copy, because setVariable() emits signals and a slot might alter the table while the
        // definition is still in use.
        const VariableDef def = entry->definition;
        if (!isImportable(def)) {
            qCInfo(lcFramework) << "Profile setting not imported:" << baseName;
            continue;
        }

        QVariant value;
        if (typeName == complexTypeName) {
            // The size is tested before decoding. The limit is 1 << 20, that is 1048576
            // characters, and a text of exactly that length is still decoded.
            if (element.text().size() > maxComplexValueChars)
                continue;
            value = variantFromString(element.text());
        } else {
            value = QVariant(element.attribute(QStringLiteral("value")));
            value.convert(variantTypeFromName(typeName));
        }
        // A profile sets a value only of the kind its setting holds.
        const int wanted = metaTypeOfDefinition(def);
        // The conversion is tried last, only when the types differ, and changes value in place: an
        // integer 1 for a Bool setting becomes true and is accepted.
        if (!value.isValid()
            || (wanted != QMetaType::UnknownType && value.userType() != wanted && !value.convert(wanted))) {
            qCInfo(lcFramework) << "Profile setting of the wrong kind not imported:" << baseName;
            continue;
        }

        // The presence of digits decides, not their value: "zoom0" sets index 0, while "zoom" sets
        // the variable without an index.
        if (indexText.isEmpty())
            setVariable(def, value);
        else
            setVariable(def, indexText.toInt(), value);
    }
    return true;
}

QVector<VariableDef> SettingsVariableContainerSingleton::definitions()
{
    QVector<VariableDef> defs;
    defs.reserve(m_table.size());
    // Covers the table alone; definitions known only to the catalogue are not included.
    for (auto it = m_table.cbegin(); it != m_table.cend(); ++it)
        defs.append(it->definition);
    return defs;
}

VariableDef SettingsVariableContainerSingleton::definition(const QString &name)
{
    const auto entry = m_table.constFind(name);
    if (entry != m_table.cend())
        return entry->definition;
    // A definition found only in the catalogue can be looked up here, but saving, export and
    // import consult just the table.
    if (Orvan::Util::VariableDefCatalogue::contains(name))
        return Orvan::Util::VariableDefCatalogue::definition(name);
    return VariableDef();
}

VariableTable *SettingsVariableContainerSingleton::variableTable()
{
    // This is the live table, not a copy. Entries inserted through the pointer bypass the check in
    // addDefinition().
    return &m_table;
}

void SettingsVariableContainerSingleton::addDefinition(const VariableDef &definition,
                                                       const QVariant &defaultValue)
{
    addDefinition(definition.name(), VariableTableEntry{definition, defaultValue});
}

void SettingsVariableContainerSingleton::addDefinition(const QString &name, const VariableTableEntry &entry)
{
    // insert() would replace an existing entry, so this test is what keeps the first definition
    // together with its default.
    if (!m_table.contains(name))
        m_table.insert(name, entry);
}

} // namespace UIUtil
} // namespace Orvan
