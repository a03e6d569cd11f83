/*
 * Keeps caption categories, macros and number styles in lists addressed by position, and announces
 * changes made through its setters by signals. Derived styles supply the set signal, the set
 * element name and the default-set attribute through virtual functions. Removing a set, filling in
 * the built-in ones and reading sets from XML alter the list without a set signal. Copying and
 * reading both handle the number style before the sets, because setting it can overwrite the style
 * of the sets already present.
 */
#include "document/styles/CaptionStyle.h"

#include "richtext/TextForms.h"

#include <QCoreApplication>
#include <QDomElement>
#include <QXmlStreamWriter>

namespace Orvan {
namespace Document {

namespace {

// The macro attributes in the order they are written and read, with the macro id of each.
struct CaptionMacroAttribute
{
    // The XML attribute that holds the macro in the style element.
    const char *name;
    // The macro's index in m_strings, which differs from its place in the table: "incaptionmacro"
    // comes fourth but has id 2.
    int id;
};

// Row order fixes only the sequence of writing and reading; the id decides which macro a text
// belongs to. The array is sized by MacroCount, so a raised count without a new row would leave a
// null name here.
const CaptionMacroAttribute CaptionMacroAttributes[CaptionStyle::MacroCount] = {
    {"intextdirectmacro", 0}, {"intextindirectmacro", 1}, {"inlistmacro", 4}, {"incaptionmacro", 2},
    {"incaptionemptymacro", 3}, {"intextconcat", 5},     {"intextlastconcat", 6},
};

} // namespace

// The macro list gets its full size in the initializer because storeString ignores ids beyond the
// end. defaultMacros must hold MacroCount texts ordered by id, not in the order of the attribute
// table.
CaptionStyle::CaptionStyle(QObject *parent, const char *const *defaultMacros, const char *macroContext)
    : StyleBase(parent, QStringLiteral("default"), QStringLiteral("Default style"))
    , m_strings(MacroCount)
{
    for (int id = 0; id < MacroCount; ++id)
        storeString(id, QCoreApplication::translate(macroContext, defaultMacros[id]));
}

CaptionStyle::~CaptionStyle() = default;

int CaptionStyle::numberStyle() const
{
    return m_sameNumberStyles ? m_numberStyle : int(Util::NumberStyleUnknown);
}

QString CaptionStyle::string(int id) const
{
    return id >= 0 && id < m_strings.size() ? m_strings.at(id) : QString();
}

void CaptionStyle::setSameNumberStyles(bool same)
{
    if (assign(m_sameNumberStyles, same))
        emit sameNumberStylesChanged(same);
}

void CaptionStyle::setNumberStyle(Util::NumberStyle style)
{
    // The shared style is stored and announced before any set changes, so a receiver of this
    // signal can still find the old style in the sets.
    if (assign(m_numberStyle, int(style)))
        emit numberStyleChanged(style);
    if (!m_sameNumberStyles && !numberStyleReachesSets())
        return;
    // Set by set, so that each announced step is a real state of the style.
    for (int i = 0; i < m_sets.size(); ++i) {
        // Sets that already have the style are skipped and cause no signal.
        if (m_sets.at(i).numberStyle() == style)
            continue;
        m_sets[i].setNumberStyle(style);
        emitSetChanged(i);
    }
}

void CaptionStyle::storeString(int id, const QString &text)
{
    // Ids outside the current list are dropped, so this never grows the list.
    if (id < 0 || id >= m_strings.size())
        return;
    if (assign(m_strings[id], text))
        emit stringChanged(id, text);
}

void CaptionStyle::setStrings(const QVector<QString> &strings)
{
    // Equal sizes go through storeString, which announces only the texts that differ.
    if (strings.size() == m_strings.size()) {
        for (int id = 0; id < strings.size(); ++id)
            storeString(id, strings.at(id));
        return;
    }
    // A list of another size is taken over whole and every remaining id is announced, changed or
    // not. After a list of three texts, storeString ignores ids 3 to 6 and string(5) answers an
    // empty text.
    m_strings = strings;
    for (int id = 0; id < m_strings.size(); ++id)
        emit stringChanged(id, m_strings.at(id));
}

// --- sets ---

QStringList CaptionStyle::setNames() const
{
    QStringList names;
    for (const CaptionSet &set : m_sets)
        names << set.name();
    return names;
}

// Compares whole names, with letter case.
bool CaptionStyle::hasSet(const QString &name) const
{
    return setNames().contains(name);
}

CaptionSet CaptionStyle::setAt(int index) const
{
    return index >= 0 && index < m_sets.size() ? m_sets.at(index) : CaptionSet();
}

void CaptionStyle::addSet(const CaptionSet &set)
{
    m_sets.append(set);
    emitSetChanged(m_sets.size() - 1);
}

void CaptionStyle::replaceSet(int index, const CaptionSet &set)
{
    // An equal set is left alone, which lets replaceSets announce only real differences when the
    // sizes match.
    if (index < 0 || index >= m_sets.size() || m_sets.at(index) == set)
        return;
    m_sets[index] = set;
    emitSetChanged(index);
}

// Emits nothing, and the sets behind the removed one move down by one index.
void CaptionStyle::removeSet(int index)
{
    if (index >= 0 && index < m_sets.size())
        m_sets.removeAt(index);
}

void CaptionStyle::replaceSets(const QList<CaptionSet> &sets)
{
    if (sets.size() == m_sets.size()) {
        for (int i = 0; i < sets.size(); ++i)
            replaceSet(i, sets.at(i));
        return;
    }
    // Indexes that lost their set are announced too, so that a shorter list is recorded
    // and the ideas that referred to them refresh.
    const int announced = qMax(sets.size(), m_sets.size());
    // The new list is in place before the first signal. Going from five sets to three announces 0
    // to 4, and a receiver asking setAt(4) gets a default-constructed set.
    m_sets = sets;
    for (int i = 0; i < announced; ++i)
        emitSetChanged(i);
}

void CaptionStyle::setDefaultSets(const char *const (*rows)[2 + CaptionSet::StringCount], int count,
                                  const char *context)
{
    m_sets.clear();
    for (int row = 0; row < count; ++row) {
        QVector<QString> words;
        // Columns 0 and 1 hold name and description, so word id 0 comes from column 2.
        for (int id = 0; id < CaptionSet::StringCount; ++id)
            words << QCoreApplication::translate(context, rows[row][2 + id]);
        m_sets.append(CaptionSet(QCoreApplication::translate(context, rows[row][0]),
                                 QCoreApplication::translate(context, rows[row][1]), words,
                                 Util::NumberStyleArabic));
        // The first row's name becomes the default only when no default is set yet; an earlier
        // choice survives refilling.
        if (m_defaultSetName.isEmpty())
            m_defaultSetName = m_sets.last().name();
    }
}

void CaptionStyle::storeDefaultSetName(const QString &name)
{
    // The name is not checked against the sets here; readAttributes does that once the sets are
    // known.
    if (assign(m_defaultSetName, name))
        emitDefaultSetNameChanged(name);
}

void CaptionStyle::copyCaptionStyle(const CaptionStyle *other)
{
    // The order matters: setNumberStyle may restyle the sets present, so replaceSets follows it
    // and brings in each set with its own style. The default name comes last, when its set is
    // already in the list. The other style must not be null.
    copyNameAndDescription(other);
    setSameNumberStyles(other->m_sameNumberStyles);
    setNumberStyle(Util::NumberStyle(other->numberStyle()));
    replaceSets(other->m_sets);
    setStrings(other->m_strings);
    storeDefaultSetName(other->m_defaultSetName);
}

// --- XML ---

void CaptionStyle::writeAttributes(QXmlStreamWriter &writer) const
{
    StyleBase::writeAttributes(writer);
    writer.writeAttribute(QStringLiteral("samenumberstyle"), UIUtil::boolToString(m_sameNumberStyles));
    // Goes through numberStyle(), so a style whose sets differ stores the key for the unknown
    // style instead of the hidden shared value.
    writer.writeAttribute(QStringLiteral("numberstyle"), Util::numberStyleToKey(numberStyle()));
    writer.writeAttribute(defaultSetAttribute(), m_defaultSetName);
    // value() yields an empty text for an id the list lacks, so a shortened macro list can still
    // be written.
    for (const CaptionMacroAttribute &macro : CaptionMacroAttributes)
        writer.writeAttribute(QLatin1String(macro.name), m_strings.value(macro.id));
}

void CaptionStyle::writeChildElements(QXmlStreamWriter &writer) const
{
    // File order is index order, which ideas rely on when they refer to a set.
    for (const CaptionSet &set : m_sets)
        set.writeXML(writer, setElementName());
}

bool CaptionStyle::readAttributes(const QDomNode &node)
{
    // Text and comment nodes are passed over.
    if (!node.isElement())
        return true;
    const QDomElement element = node.toElement();
    if (element.tagName() == elementName()) {
        readStyleElement(element);
        // Children come after the style element's own attributes, since readStyleElement empties
        // the set list they fill.
        const bool result = readChildAttributes(node);
        // A stored default that names no set read falls back to the first set.
        if (!hasSet(m_defaultSetName))
            storeDefaultSetName(m_sets.isEmpty() ? QString() : m_sets.first().name());
        return result;
    }
    if (element.tagName() == setElementName()) {
        CaptionSet set;
        set.readXML(element);
        // A set equal to one already read is not added again.
        if (!m_sets.contains(set))
            m_sets.append(set);
    }
    return readChildAttributes(node);
}

void CaptionStyle::readStyleElement(const QDomElement &element)
{
    StyleBase::readAttributes(element);
    // Read before the number style, because setNumberStyle consults this flag to decide whether to
    // touch the sets.
    setSameNumberStyles(UIUtil::boolFromString(element.attribute(QStringLiteral("samenumberstyle"))));
    setNumberStyle(Util::NumberStyle(Util::numberStyleFromKey(element.attribute(QStringLiteral("numberstyle")))));
    for (const CaptionMacroAttribute &macro : CaptionMacroAttributes) {
        // A missing or empty attribute keeps the macro the style already has.
        const QString text = element.attribute(QLatin1String(macro.name));
        if (!text.isEmpty())
            storeString(macro.id, text);
    }
    if (element.hasAttribute(defaultSetAttribute()))
        storeDefaultSetName(element.attribute(defaultSetAttribute()));
    // Makes room for the set elements that follow; without this they would be added to the former
    // sets.
    m_sets.clear();
}

} // namespace Document
} // namespace Orvan
