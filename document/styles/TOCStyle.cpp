/*
 * Holds the settings for tables of contents and moves them to and from XML through one table of
 * attribute rows. Each row joins a getter and a setter, so writing, reading and copying cover the
 * same properties in the same order, and reading and copying emit the usual change signals. The
 * flags per idea kind live in two maps keyed by the kind's number and travel as lists of pairs.
 * The word count switch stands apart: it is shared by the whole process and is not saved.
 */
#include "document/styles/TOCStyle.h"

#include "document/styles/StyleAttribute.h"

#include <QDomElement>
#include <QXmlStreamWriter>

namespace Orvan {
namespace Document {

namespace {

using TocT = TOCStyle;

bool &tocShowWordCount()
{
    // One flag for all styles, reached through the static accessors; copying or loading a style
    // leaves it alone.
    static bool on = false;
    return on;
}

// Listed kinds and numbered kinds start alike.
const QPair<int, bool> TocDefaultFlags[] = {
    {IdeaNodeTypes::Text, true},  {IdeaNodeTypes::Hyperlink, false}, {IdeaNodeTypes::TOC, true},
    {IdeaNodeTypes::Bib, true},   {IdeaNodeTypes::BibRef, false},    {IdeaNodeTypes::Table, false},
    {IdeaNodeTypes::LOT, true},   {IdeaNodeTypes::Image, false},     {IdeaNodeTypes::LOI, true},
};

// QMap iterates in ascending key order, which gives the lists their order by kind number.
TOCStyle::TypeFlagList tocFlagList(const QMap<int, bool> &flags)
{
    TOCStyle::TypeFlagList list;
    for (auto it = flags.constBegin(); it != flags.constEnd(); ++it)
        list << TOCStyle::TypeFlag(IdeaNodeTypes::IdeaNodeType(it.key()), it.value());
    return list;
}

StyleAttribute<TocT> tocFlagsAttribute(const char *name, TOCStyle::TypeFlagList (TocT::*get)() const,
                                       void (TocT::*set)(const TOCStyle::TypeFlagList &))
{
    // The row leaves onlyWhenPresent at false, so a missing attribute is still read, but as a text
    // that yields no flags; the list setter then has nothing to apply and the current flags stay.
    return {name, [get](const TocT &style) { return TOCStyle::typeFlagListToString((style.*get)()); },
            [set](TocT &style, const QString &text) { (style.*set)(TOCStyle::typeFlagListFromString(text)); },
            [get, set](TocT &to, const TocT &from) { (to.*set)((from.*get)()); }};
}

// Written as the number 1 or 0; any number but 0 reads as true.
StyleAttribute<TocT> tocIndentAttribute()
{
    // Unlike the boolAttribute rows this one goes through a number: "2" reads as true, while the
    // word "true" is no number, becomes 0 and reads as false.
    return styleAttribute(
        "indenttoclevel", &TocT::indentTOCLevel, &TocT::setIndentTOCLevel,
        [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); },
        [](const QString &text) { return text.toInt() != 0; });
}

const StyleAttributes<TOCStyle> &tocAttributes()
{
    // Row order is the attribute order in the saved element, and the names are the stored format,
    // so renaming one cuts off existing documents. Only the last row is skipped when its attribute
    // is absent: a new style then keeps its level of 1, whereas a missing "titlecolumnwidth" is
    // read as 0 and replaces the 80. A new property needs a row here to be saved, loaded and
    // copied.
    static const StyleAttributes<TOCStyle> rows = {
        tocFlagsAttribute("includeideatype", &TocT::includeIdeaTypeInTOCList, &TocT::setIncludeIdeaTypeInTOCList),
        tocFlagsAttribute("ideatypeuseslabel", &TocT::ideaTypeUsesLabelList, &TocT::setIdeaTypeUsesLabelList),
        intAttribute("maxtoclevel", &TocT::maxTOCLevel, &TocT::setMaxTOCLevel),
        tocIndentAttribute(),
        boolAttribute("droptrailingdot", &TocT::dropTrailingDotInTOC, &TocT::setDropTrailingDotInTOC),
        boolAttribute("usefulllabelnumber", &TocT::useFullLabelNumberInTOC, &TocT::setUseFullLabelNumberInTOC),
        intAttribute("labelnumbercolumnwidth", &TocT::labelNumberColumnWidthInTOC,
                     &TocT::setLabelNumberColumnWidthInTOC),
        intAttribute("titlecolumnwidth", &TocT::titleColumnWidthInTOC, &TocT::setTitleColumnWidthInTOC),
        intAttribute("pagecolumnwidth", &TocT::pageNumberColumnWidthInTOC, &TocT::setPageNumberColumnWidthInTOC),
        intAttribute("showwordcountmaxlevel", &TocT::showWordCountMaxLevel, &TocT::setShowWordCountMaxLevel, true),
    };
    return rows;
}

} // namespace

TOCStyle::TOCStyle(QObject *parent)
    : StyleBase(parent, QStringLiteral("default"), QStringLiteral("Default style"))
{
    // Fills the maps directly, without signals. Both maps get an entry for each of the nine kinds,
    // so the lists are complete from the start.
    for (const auto &flag : TocDefaultFlags) {
        m_include.insert(flag.first, flag.second);
        m_usesLabel.insert(flag.first, flag.second);
    }
}

TOCStyle::~TOCStyle() = default;

QString TOCStyle::elementName() const
{
    return QStringLiteral("TOCStyle");
}

Util::VersionId TOCStyle::version() const
{
    return Util::VersionId(2, 0, 0);
}

bool TOCStyle::showWordCount()
{
    return tocShowWordCount();
}

void TOCStyle::setShowWordCount(bool on)
{
    tocShowWordCount() = on;
}

// --- per kind ---

bool TOCStyle::includeIdeaTypeInTOC(IdeaNodeTypes::IdeaNodeType kind) const
{
    // value() looks up without inserting, so asking about an unknown kind does not add it to the
    // lists.
    return m_include.value(kind, false);
}

bool TOCStyle::ideaTypeUsesLabel(IdeaNodeTypes::IdeaNodeType kind) const
{
    return m_usesLabel.value(kind, false);
}

TOCStyle::TypeFlagList TOCStyle::includeIdeaTypeInTOCList() const
{
    return tocFlagList(m_include);
}

TOCStyle::TypeFlagList TOCStyle::ideaTypeUsesLabelList() const
{
    return tocFlagList(m_usesLabel);
}

void TOCStyle::setIncludeIdeaTypeInTOC(IdeaNodeTypes::IdeaNodeType kind, bool on)
{
    // The index operator creates a missing entry as false before the comparison. Setting an absent
    // kind to true therefore emits the signal, while setting it to false adds the entry silently.
    if (assign(m_include[kind], on))
        emit includeIdeaTypeInTOCChanged(kind, on);
}

void TOCStyle::setIdeaTypeUsesLabel(IdeaNodeTypes::IdeaNodeType kind, bool on)
{
    if (assign(m_usesLabel[kind], on))
        emit ideaTypeUsesLabelChanged(kind, on);
}

void TOCStyle::setIncludeIdeaTypeInTOCList(const TypeFlagList &flags)
{
    // Each kind that differs emits its own signal; a list of nine flags with two changes emits
    // two. Entries are never removed, so a copy cannot drop a kind that only the target has.
    for (const TypeFlag &flag : flags)
        setIncludeIdeaTypeInTOC(flag.first, flag.second);
}

void TOCStyle::setIdeaTypeUsesLabelList(const TypeFlagList &flags)
{
    for (const TypeFlag &flag : flags)
        setIdeaTypeUsesLabel(flag.first, flag.second);
}

QString TOCStyle::typeFlagListToString(const TypeFlagList &flags)
{
    // Sorting by key text makes the saved order independent of the kind numbers. If a kind occurs
    // twice in the list, its last flag wins.
    QMap<QString, QString> map;
    for (const TypeFlag &flag : flags)
        map.insert(IdeaNodeTypes::keyString(flag.first), UIUtil::boolToString(flag.second));
    return UIUtil::stringMapToString(map);
}

TOCStyle::TypeFlagList TOCStyle::typeFlagListFromString(const QString &text)
{
    TypeFlagList flags;
    const QMap<QString, QString> map = UIUtil::stringMapFromString(text);
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const int kind = IdeaNodeTypes::typeFromKeyString(it.key());
        // Only positive numbers count as kinds; an entry whose key maps to 0 or below is dropped
        // and the rest is still read.
        if (kind > 0)
            flags << TypeFlag(IdeaNodeTypes::IdeaNodeType(kind), UIUtil::boolFromString(it.value()));
    }
    return flags;
}

// --- scalars ---

TW_STYLE_SETTER(TOCStyle, setMaxTOCLevel, int, m_maxLevel, maxTOCLevelChanged)
TW_STYLE_SETTER(TOCStyle, setIndentTOCLevel, bool, m_indent, indentTOCLevelChanged)
TW_STYLE_SETTER(TOCStyle, setDropTrailingDotInTOC, bool, m_dropTrailingDot, dropTrailingDotInTOCChanged)
TW_STYLE_SETTER(TOCStyle, setUseFullLabelNumberInTOC, bool, m_fullLabelNumber, useFullLableNumberInTOCChanged)
TW_STYLE_SETTER(TOCStyle, setLabelNumberColumnWidthInTOC, int, m_labelColumnWidth,
                labelNumberColumWidthInTOCChanged)
TW_STYLE_SETTER(TOCStyle, setTitleColumnWidthInTOC, int, m_titleColumnWidth, titleColumWidthInTOCChanged)
TW_STYLE_SETTER(TOCStyle, setPageNumberColumnWidthInTOC, int, m_pageColumnWidth, pageNumberColumWidthInTOCChanged)
TW_STYLE_SETTER(TOCStyle, setShowWordCountMaxLevel, int, m_wordCountMaxLevel, showWordCountMaxLevelChanged)

// --- XML and copying ---

void TOCStyle::writeAttributes(QXmlStreamWriter &writer) const
{
    // The base goes first, so version, name and description precede the rows of the table.
    StyleBase::writeAttributes(writer);
    writeStyleAttributes(tocAttributes(), *this, writer);
}

bool TOCStyle::readAttributes(const QDomNode &node)
{
    const QDomElement element = node.toElement();
    // Answers true for a foreign node too, since false would make readChildAttributes stop before
    // the remaining siblings.
    if (element.tagName() != elementName())
        return true;
    StyleBase::readAttributes(node);
    readStyleAttributes(tocAttributes(), *this, element);
    return true;
}

void TOCStyle::copyFrom(const TOCStyle *other)
{
    if (!other)
        return;
    // Name and description are announced before the other values, so a slot on nameChanged still
    // sees the old table settings.
    copyNameAndDescription(other);
    copyStyleAttributes(tocAttributes(), *this, *other);
}

} // namespace Document
} // namespace Orvan
