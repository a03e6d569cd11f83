/*
 * Fills, changes, saves, loads and copies a bibliography style. Two maps hold one macro per
 * reference type, and every change to them goes through storeBibMacro, whose result decides
 * whether a setter sends its signal. The plain values are listed once in the bibAttributes table,
 * which writing, reading and copying all use. Loading and copying macros take the same setters as
 * an edit, so they signal each changed entry.
 */
#include "document/styles/BibStyle.h"

#include "document/styles/StyleAttribute.h"

#include <QDomElement>
#include <QXmlStreamWriter>

namespace Orvan {
namespace Document {

namespace {

using Bib = BibRefLib::BibUtils;
using BibT = BibStyle;

// Pairs of a reference type key and the list macro a new style starts with; names between percent
// signs are placeholders. The constructor uses both columns for the list macros and only the key
// for the captions. A row whose key resolves to type 0 is dropped, and of two rows that resolve to
// the same type the later one wins.
const char *const BibDefaultListMacros[][2] = {
    {"article", "%author% (%year%). %title%. <i>%journal%</i>. %pages%"},
    {"book", "%author% (%year%). <i>%title%</i>. %address%: %publisher%"},
    {"booklet", "%author% (%year%). <i>%title%</i>. %address%: %publisher%"},
    {"booksection", "%author% (%year%). <i>%title%</i>. %address%: %publisher% %pages%"},
    {"bookpart", "%author% (%year%). %chapter% <i>%title%</i>, %address%: %publisher% %edition% %pages%"},
    {"mastersthesis", "%author% (%year%). <i>%title%</i>. MSc/MA Dissertation, %school%"},
    {"manual", "%author% (%year%). <i>%title%</i>."},
    {"misc", "%author% (%year%). <i>%title%</i>."},
    {"proceedings", "%author% (%year%). <i>%title%</i>."},
    {"proceedingsarticle", "%author% (%year%). <i>%title%</i>."},
    {"techreport", "%author% (%year%). <i>%title%</i>."},
    {"phdthesis", "%author% (%year%). <i>%title%</i>. PhD Thesis, %school%"},
    {"webpage", "%author% (%year%). <i>%title%</i> [Online]. %address%: %publisher%. Available at: %url% "
                "[Accessed: %accessdate%]"},
    {"electronicarticle", "%author% (%year%). %title%. <i>%journal%</i> [Online]. Available at: %url% "
                          "[Accessed: %accessdate%]"},
    {"unpublished", "%author% (%year%). <i>%title%</i>."},
    {"artwork", "%artist% %year%, <i>%title%</i>, %medium%, %dimension%, %repository%"},
    {"advertisement", "%title%. (%year%) <i>%campaigntitle%</i>. [%medium%] At: %url% (Accessed: %accessdate%)"},
    {"filmstill", "%title%. (%year%) From: <i>%filmtitle%</i>. Directed by: %director% [%medium%] "
                  "%placeofproduction%: %studio% At: %url% (Accessed: %accessdate%)"},
    {"photographonline", "%artist% (%year%), <i>%title%</i> [%medium%] At: %url% (Accessed: %accessdate%)"},
    {"unpublishedphotograph", "%artist% (%year%) <i>%title%</i> [%medium%] In possession of: %owner%"},
    {"onlineimage", "<i>%title%</i> (%year%) [%medium%] At: %url% (Accessed: %accessdate%)"},
    {"bookimage", "%artist% (%year%) <i>%title%</i> [%medium%] In: %author% <i>%booktitle%</i> Plate %plateno%. "
                  "%address%: %publisher%"},
    {"magazineimage", "%artist% (%year%) <i>%title%</i> [%medium%] In: %journal% %volume% %pages%"},
};

// Stores a macro under its own type; true when the entry changed.
bool storeBibMacro(QMap<int, BibMacroForType> &macros, int type, const QString &macro)
{
    // Type 0 stands for no type. Refusing it here covers every macro setter, including those that
    // look up a key and get 0 for an unknown one, so neither map ever holds an entry under 0.
    if (type == 0)
        return false;
    const BibMacroForType entry(type, macro);
    // A type without an entry counts as changed even when the macro is empty: storing an empty
    // macro for a new type inserts it and returns true, storing it again returns false. The
    // setters rely on this to stay silent when nothing changes.
    auto it = macros.find(type);
    if (it != macros.end() && it.value() == entry)
        return false;
    macros.insert(type, entry);
    return true;
}

// The one list of plain attributes, tying each XML name to a getter and a setter. A member without
// a row here is not saved, loaded or copied by the table-driven calls below. After a name is
// changed, documents saved under the old name no longer match it. The macro maps are not part of
// the table and are handled separately.
const StyleAttributes<BibStyle> &bibAttributes()
{
    // Built on the first call and then shared by all styles, which works because the rows hold
    // member pointers and no style's values. qOverload picks the int versions of setSortOrder and
    // setRefStyle; both also exist for a key, and the compiler could not tell which one is meant.
    static const StyleAttributes<BibStyle> rows = {
        textAttribute("bibtitle", &BibT::bibTitle, &BibT::setBibTitle),
        keyAttribute("listsortedby", &BibT::sortOrder, qOverload<int>(&BibT::setSortOrder), &Bib::sortOrderKey,
                     &Bib::sortOrderFromKey),
        textAttribute("dateformat", &BibT::dateFormat, &BibT::setDateFormat),
        keyAttribute("refstyle", &BibT::refStyle, qOverload<int>(&BibT::setRefStyle), &Bib::refStyleKey,
                     &Bib::refStyleFromKey),
        keyAttribute("authoralgorithm", &BibT::authorNameAlgorithm, &BibT::setAuthorNameAlgorithm,
                     &Bib::authorNameAlgorithmKey, &Bib::authorNameAlgorithmFromKey, true),
        keyAttribute("authorinlistalgorithm", &BibT::authorNameInListAlgorithm, &BibT::setAuthorNameInListAlgorithm,
                     &Bib::authorNameAlgorithmKey, &Bib::authorNameAlgorithmFromKey, true),
        intAttribute("maxnoauthorsinid", &BibT::maxNoAuthorsInText, &BibT::setMaxNoAuthorsInText),
        intAttribute("maxnoauthorsinlist", &BibT::maxNoAuthorsInList, &BibT::setMaxNoAuthorsInList),
        textAttribute("unknownauthor", &BibT::unknownAuthorString, &BibT::setUnknownAuthorString),
        textAttribute("andauthordirect", &BibT::andAuthorDirectString, &BibT::setAndAuthorDirectString),
        textAttribute("andauthorindirect", &BibT::andAuthorIndirectString, &BibT::setAndAuthorIndirectString),
        textAttribute("etalauthor", &BibT::etalAuthorString, &BibT::setEtalAuthorString),
        boolAttribute("sortauthorsinref", &BibT::sortAuthorsInRef, &BibT::setSortAuthorsInRef),
        textAttribute("unknownyear", &BibT::unknownYearString, &BibT::setUnknownYearString),
        textAttribute("intextidstyle", &BibT::inTextIdStyleString, &BibT::setInTextIdStyleString),
        textAttribute("intextidconcat", &BibT::inTextIdConcatString, &BibT::setInTextIdConcatString),
        textAttribute("intextidlastconcat", &BibT::inTextIdLastConcatString, &BibT::setInTextIdLastConcatString),
        textAttribute("inlistidstyle", &BibT::inListIdStyleString, &BibT::setInListIdStyleString),
        intAttribute("inlistindent", &BibT::inListIndent, &BibT::setInListIndent, true),
        textAttribute("intextquotestyle", &BibT::inTextQuoteStyleString, &BibT::setInTextQuoteStyleString, true),
    };
    return rows;
}

} // namespace

BibMacroForType::~BibMacroForType() = default;

BibStyle::BibStyle(QObject *parent)
    : StyleBase(parent, QStringLiteral("default"), QStringLiteral("Default indexed style"))
    , m_bibTitle(QStringLiteral("References"))
    , m_dateFormat(QStringLiteral("dd.MM.yyyy"))
    , m_unknownAuthor(QStringLiteral("Unknown"))
    , m_andAuthorDirect(QStringLiteral(" and "))
    , m_andAuthorIndirect(QStringLiteral(" & "))
    , m_etalAuthor(QStringLiteral(" et al."))
    , m_unknownYear(QStringLiteral("[no date]"))
    , m_inTextIdStyle(QStringLiteral("[%index%]"))
    , m_inTextIdConcat(QStringLiteral("; "))
    , m_inTextIdLastConcat(QStringLiteral(" and "))
    , m_inListIdStyle(QStringLiteral("[%index%]"))
    , m_inTextQuoteStyle(QStringLiteral("<i>\"%quote%\"</i>"))
{
    // Stored directly and not through the setters, so filling the maps sends no signals.
    for (const auto &row : BibDefaultListMacros)
        storeBibMacro(m_listMacros, Bib::refTypeFromKey(QLatin1String(row[0])), QString::fromLatin1(row[1]));
    // Captions start with one macro for all types. The table supplies only the keys here, so both
    // maps begin with the same set of types.
    for (const auto &row : BibDefaultListMacros)
        storeBibMacro(m_captionMacros, Bib::refTypeFromKey(QLatin1String(row[0])), QStringLiteral("%caption% (%ref%)"));
}

BibStyle::~BibStyle() = default;

QString BibStyle::elementName() const
{
    return QStringLiteral("BibStyle");
}

Util::VersionId BibStyle::version() const
{
    return Util::VersionId(1, 4, 0);
}

// --- macros ---

BibMacroForType BibStyle::listTextMacroForType(RefType type) const
{
    // value() does not insert, so asking for a missing type leaves the map, and with it the list
    // of all entries, unchanged.
    return m_listMacros.value(type);
}

BibMacroForType BibStyle::captionStyleForType(RefType type) const
{
    return m_captionMacros.value(type);
}

void BibStyle::setListTextMacroForType(int type, const QString &macro)
{
    // Setting the same macro twice signals at most once. The signal goes out after the map is
    // updated, so a listener that asks for this type's macro gets the new one.
    if (storeBibMacro(m_listMacros, type, macro))
        emit listTextStyleForTypeChanged(type, macro);
}

void BibStyle::setListTextMacroForType(const BibMacroForType &entry)
{
    setListTextMacroForType(entry.refType, entry.macro);
}

void BibStyle::setListTextMacroForType(const QString &key, const QString &macro)
{
    setListTextMacroForType(Bib::refTypeFromKey(key), macro);
}

void BibStyle::setListTextMacroForTypes(const QList<BibMacroForType> &entries)
{
    // Each entry is stored and signalled on its own, so a directly connected listener runs while
    // later entries still have their old macros. When a type appears twice, the last entry stays.
    for (const BibMacroForType &entry : entries)
        setListTextMacroForType(entry.refType, entry.macro);
}

void BibStyle::setCaptionStyleForType(int type, const QString &macro)
{
    if (storeBibMacro(m_captionMacros, type, macro))
        emit captionMacroForTypeChanged(type, macro);
}

void BibStyle::setCaptionStyleForType(const BibMacroForType &entry)
{
    setCaptionStyleForType(entry.refType, entry.macro);
}

void BibStyle::setCaptionStyleForType(const QString &key, const QString &macro)
{
    setCaptionStyleForType(Bib::refTypeFromKey(key), macro);
}

void BibStyle::setCaptionStyleForTypes(const QList<BibMacroForType> &entries)
{
    for (const BibMacroForType &entry : entries)
        setCaptionStyleForType(entry.refType, entry.macro);
}

// --- scalars ---

TW_STYLE_SETTER(BibStyle, setBibTitle, const QString &, m_bibTitle, bibTitleChanged)
TW_STYLE_SETTER(BibStyle, setSortOrder, int, m_sortOrder, sortOrderChanged)
TW_STYLE_SETTER(BibStyle, setDateFormat, const QString &, m_dateFormat, dateFormatChanged)
TW_STYLE_SETTER(BibStyle, setRefStyle, int, m_refStyle, refStyleChanged)
TW_STYLE_SETTER(BibStyle, setAuthorNameAlgorithm, int, m_authorAlgorithm, authorNameAlgorithmChanged)
TW_STYLE_SETTER(BibStyle, setAuthorNameInListAlgorithm, int, m_authorInListAlgorithm,
                authorNameInListAlgorithmChanged)
TW_STYLE_SETTER(BibStyle, setMaxNoAuthorsInText, int, m_maxAuthorsInText, maxNoAuthorsInTextChanged)
TW_STYLE_SETTER(BibStyle, setMaxNoAuthorsInList, int, m_maxAuthorsInList, maxNoAuthorsInListChanged)
TW_STYLE_SETTER(BibStyle, setUnknownAuthorString, const QString &, m_unknownAuthor, unknownAuthorStringChanged)
TW_STYLE_SETTER(BibStyle, setAndAuthorDirectString, const QString &, m_andAuthorDirect, andAuthorDirectStringChanged)
TW_STYLE_SETTER(BibStyle, setAndAuthorIndirectString, const QString &, m_andAuthorIndirect,
                andAuthorIndirectStringChanged)
TW_STYLE_SETTER(BibStyle, setEtalAuthorString, const QString &, m_etalAuthor, etalAuthorStringChanged)
TW_STYLE_SETTER(BibStyle, setSortAuthorsInRef, bool, m_sortAuthors, sortAuthorsInRefChanged)
TW_STYLE_SETTER(BibStyle, setUnknownYearString, const QString &, m_unknownYear, unknownYearStringChanged)
TW_STYLE_SETTER(BibStyle, setInTextIdStyleString, const QString &, m_inTextIdStyle, inTextIdStyleStringChanged)
TW_STYLE_SETTER(BibStyle, setInTextIdConcatString, const QString &, m_inTextIdConcat, inTextIdConcatStringChanged)
TW_STYLE_SETTER(BibStyle, setInTextIdLastConcatString, const QString &, m_inTextIdLastConcat,
                inTextIdLastConcatStringChanged)
TW_STYLE_SETTER(BibStyle, setInListIdStyleString, const QString &, m_inListIdStyle, inListIdStyleStringChanged)
TW_STYLE_SETTER(BibStyle, setInListIndent, int, m_inListIndent, inListIndentChanged)
TW_STYLE_SETTER(BibStyle, setInTextQuoteStyleString, const QString &, m_inTextQuoteStyle,
                inTextQuoteStyleStringChanged)

void BibStyle::setSortOrder(const QString &key)
{
    // The key becomes its number first and then takes the int overload, so both ways of setting
    // the order share one path.
    setSortOrder(Bib::sortOrderFromKey(key));
}

void BibStyle::setRefStyle(const QString &key)
{
    setRefStyle(Bib::refStyleFromKey(key));
}

// --- XML and copying ---

void BibStyle::writeAttributes(QXmlStreamWriter &writer) const
{
    // Attributes have to be complete before the first child element, because QXmlStreamWriter
    // accepts them only right after a start tag. That is why they are kept apart from
    // writeChildElements.
    StyleBase::writeAttributes(writer);
    writeStyleAttributes(bibAttributes(), *this, writer);
}

void BibStyle::writeChildElements(QXmlStreamWriter &writer) const
{
    // The vocabulary, not the maps, decides what is written: a type without an entry still gets an
    // element, with an empty style. Reading that back stores an entry with an empty macro, so the
    // macro text is the same but the type now has an entry.
    const QList<RefType> types = Bib::refTypes();
    for (const QMap<int, BibMacroForType> *macros : {&m_listMacros, &m_captionMacros}) {
        // The address tells which of the two maps is being written. Both tags have to agree, apart
        // from case, with the names that readAttributes compares.
        const QString tag = macros == &m_listMacros ? QStringLiteral("BibStyleListText")
                                                    : QStringLiteral("BibStyleCaption");
        // A type listed twice in the vocabulary is written twice, both times under its
        // first key.
        for (RefType type : types) {
            if (type == 0)
                continue;
            writer.writeStartElement(tag);
            writer.writeAttribute(QStringLiteral("reftype"), Bib::refTypeKey(type));
            writer.writeAttribute(QStringLiteral("style"), macros->value(type).macro);
            writer.writeEndElement();
        }
    }
}

bool BibStyle::readAttributes(const QDomNode &node)
{
    // Text and comments between elements carry no style data and count as read.
    if (!node.isElement())
        return true;
    const QDomElement element = node.toElement();
    const QString tag = element.tagName();
    // One method handles the style element and its macro elements, told apart by tag. The style's
    // own tag has to match exactly, while the macro tags match in any case, so BIBSTYLECAPTION is
    // read like BibStyleCaption. An element with another tag sets nothing here but still goes on
    // to readChildAttributes.
    if (tag == elementName()) {
        StyleBase::readAttributes(node);
        readStyleAttributes(bibAttributes(), *this, element);
    } else if (tag.toLower() == QLatin1String("bibstylelisttext")) {
        // An unknown reftype is dropped by the setter. A missing style attribute reads as an empty
        // string, which then replaces the type's macro.
        setListTextMacroForType(element.attribute(QStringLiteral("reftype")), element.attribute(QStringLiteral("style")));
    } else if (tag.toLower() == QLatin1String("bibstylecaption")) {
        setCaptionStyleForType(element.attribute(QStringLiteral("reftype")), element.attribute(QStringLiteral("style")));
    }
    return readChildAttributes(node);
}

// Takes over the other style's values; null changes nothing. Macros are merged type by type:
// shared types get the other's text, equal ones send no signal, and a type that only this style
// has keeps its entry.
void BibStyle::copyFrom(const BibStyle *other)
{
    if (!other)
        return;
    copyNameAndDescription(other);
    setListTextMacroForTypes(other->listTextMacroForTypes());
    setCaptionStyleForTypes(other->captionStyleForTypes());
    copyStyleAttributes(bibAttributes(), *this, *other);
}

} // namespace Document
} // namespace Orvan
