/*
 * Declares a style object that holds the citation settings and reports changes by signal. Plain
 * values have a getter, a slot and a change signal. Macros live in two maps, one for list entries
 * and one for captions, whose values carry their own type; the slots taking a key, an entry or a
 * list end in the int versions. The protected methods are the saving and loading steps overridden
 * from StyleBase and work on the same members.
 */
#pragma once

#include "document/styles/StyleBase.h"
#include "references/model/BibUtils.h"

#include <QList>
#include <QMap>
#include <QString>

namespace Orvan {
namespace Document {

// A macro for one reference type: the text of a list entry or of a caption citing it.
class BibMacroForType
{
public:
    // The lookups return this value for a type without an entry. Test refType, not the macro, to
    // tell a missing entry from one whose macro is empty.
    BibMacroForType() = default;
    BibMacroForType(BibRefLib::BibUtils::RefType type, const QString &text)
        : refType(type)
        , macro(text)
    {
    }
    BibMacroForType(const BibMacroForType &other) = default;
    BibMacroForType &operator=(const BibMacroForType &other) = default;
    virtual ~BibMacroForType();

    // Storing a macro uses this to find out whether anything changed, so a new field that matters
    // has to be compared here too.
    bool operator==(const BibMacroForType &other) const
    {
        return refType == other.refType && macro == other.macro;
    }

    BibRefLib::BibUtils::RefType refType = 0;
    QString macro;
};

// The per-document citation and bibliography style: how references are cited in the
// text, how the reference list is titled, ordered and laid out, how author names are
// formed, and per reference type the macros of list entries and of captions that cite a
// reference. Saved as "BibStyle" with one child per type for each macro map.
class BibStyle : public StyleBase
{
    Q_OBJECT
public:
    using RefType = BibRefLib::BibUtils::RefType;

    // Sets the texts and fills both macro maps; the numbers and the flag take the initial values
    // given at the members below.
    explicit BibStyle(QObject *parent = nullptr);
    ~BibStyle() override;

    QString elementName() const override;
    Util::VersionId version() const override;

    void copyFrom(const BibStyle *other);

    QString bibTitle() const { return m_bibTitle; }
    int sortOrder() const { return m_sortOrder; }
    QString dateFormat() const { return m_dateFormat; }
    int refStyle() const { return m_refStyle; }
    int authorNameAlgorithm() const { return m_authorAlgorithm; }
    int authorNameInListAlgorithm() const { return m_authorInListAlgorithm; }
    int maxNoAuthorsInText() const { return m_maxAuthorsInText; }
    int maxNoAuthorsInList() const { return m_maxAuthorsInList; }
    QString unknownAuthorString() const { return m_unknownAuthor; }
    QString andAuthorDirectString() const { return m_andAuthorDirect; }
    QString andAuthorIndirectString() const { return m_andAuthorIndirect; }
    QString etalAuthorString() const { return m_etalAuthor; }
    bool sortAuthorsInRef() const { return m_sortAuthors; }
    QString unknownYearString() const { return m_unknownYear; }
    QString inTextIdStyleString() const { return m_inTextIdStyle; }
    QString inTextIdConcatString() const { return m_inTextIdConcat; }
    QString inTextIdLastConcatString() const { return m_inTextIdLastConcat; }
    QString inListIdStyleString() const { return m_inListIdStyle; }
    int inListIndent() const { return m_inListIndent; }
    QString inTextQuoteStyleString() const { return m_inTextQuoteStyle; }

    // A default entry (type 0, empty macro) for a type without one.
    BibMacroForType listTextMacroForType(RefType type) const;
    BibMacroForType captionStyleForType(RefType type) const;
    // Every entry in ascending type order.
    QList<BibMacroForType> listTextMacroForTypes() const { return m_listMacros.values(); }
    QList<BibMacroForType> captionStyleForTypes() const { return m_captionMacros.values(); }

public slots:
    void setBibTitle(const QString &title);
    // Overloaded with a key version, so code that takes its address, such as a connect call, has
    // to choose one with qOverload.
    void setSortOrder(int order);
    // By key; an unknown key stores 0.
    void setSortOrder(const QString &key);
    void setDateFormat(const QString &format);
    void setRefStyle(int style);
    void setRefStyle(const QString &key);
    void setAuthorNameAlgorithm(int algorithm);
    void setAuthorNameInListAlgorithm(int algorithm);
    void setMaxNoAuthorsInText(int count);
    void setMaxNoAuthorsInList(int count);
    void setUnknownAuthorString(const QString &text);
    void setAndAuthorDirectString(const QString &text);
    void setAndAuthorIndirectString(const QString &text);
    void setEtalAuthorString(const QString &text);
    void setSortAuthorsInRef(bool on);
    void setUnknownYearString(const QString &text);
    void setInTextIdStyleString(const QString &text);
    void setInTextIdConcatString(const QString &text);
    void setInTextIdLastConcatString(const QString &text);
    void setInListIdStyleString(const QString &text);
    void setInListIndent(int indent);
    void setInTextQuoteStyleString(const QString &text);

    // Type 0 and keys that name no type are ignored; other entries keep their macros.
    void setListTextMacroForType(const Orvan::Document::BibMacroForType &entry);
    // The version the other overloads end in: it stores the macro and sends the signal.
    void setListTextMacroForType(int type, const QString &macro);
    void setListTextMacroForType(const QString &key, const QString &macro);
    void setListTextMacroForTypes(const QList<Orvan::Document::BibMacroForType> &entries);
    void setCaptionStyleForType(const Orvan::Document::BibMacroForType &entry);
    // Works like the list version, on the caption map. An empty macro is stored as it is and does
    // not remove the entry.
    void setCaptionStyleForType(int type, const QString &macro);
    void setCaptionStyleForType(const QString &key, const QString &macro);
    void setCaptionStyleForTypes(const QList<Orvan::Document::BibMacroForType> &entries);

signals:
    // The plain change signals are named in the TW_STYLE_SETTER lines of the .cpp, next to the
    // member they report, so renaming one means changing that line too.
    void bibTitleChanged(const QString &title);
    void sortOrderChanged(int order);
    void dateFormatChanged(const QString &format);
    void refStyleChanged(int style);
    void authorNameAlgorithmChanged(int algorithm);
    void authorNameInListAlgorithmChanged(int algorithm);
    void maxNoAuthorsInTextChanged(int count);
    void maxNoAuthorsInListChanged(int count);
    void unknownAuthorStringChanged(const QString &text);
    void andAuthorDirectStringChanged(const QString &text);
    void andAuthorIndirectStringChanged(const QString &text);
    void etalAuthorStringChanged(const QString &text);
    void sortAuthorsInRefChanged(bool on);
    void unknownYearStringChanged(const QString &text);
    void inTextIdStyleStringChanged(const QString &text);
    void inTextIdConcatStringChanged(const QString &text);
    void inTextIdLastConcatStringChanged(const QString &text);
    void inListIdStyleStringChanged(const QString &text);
    void inListIndentChanged(int indent);
    void inTextQuoteStyleStringChanged(const QString &text);
    // One per entry whose macro changed.
    void listTextStyleForTypeChanged(int type, const QString &macro);
    // Carries the type and the new macro, so a listener can update one type without reading the
    // whole map.
    void captionMacroForTypeChanged(int type, const QString &macro);

protected:
    void writeAttributes(QXmlStreamWriter &writer) const override;
    void writeChildElements(QXmlStreamWriter &writer) const override;
    bool readAttributes(const QDomNode &node) override;

private:
    // Keyed by the entry's own refType, never 0. Changes belong in storeBibMacro, which keeps key
    // and entry in step; a direct write would also skip the signal.
    QMap<int, BibMacroForType> m_listMacros;
    QMap<int, BibMacroForType> m_captionMacros;
    QString m_bibTitle;
    // The attribute table pairs this number with key functions, as it does for m_refStyle and the
    // two author algorithms, so a new value needs a key in BibUtils as well.
    int m_sortOrder = 1;
    QString m_dateFormat;
    int m_refStyle = 1;
    // Both algorithms draw on the same keys but are set separately, so names in the text can be
    // formed differently from those in the list: 4 here and 2 there at the start.
    int m_authorAlgorithm = 4;
    int m_authorInListAlgorithm = 2;
    int m_maxAuthorsInText = 3;
    int m_maxAuthorsInList = 0;
    QString m_unknownAuthor;
    QString m_andAuthorDirect;
    QString m_andAuthorIndirect;
    QString m_etalAuthor;
    bool m_sortAuthors = true;
    QString m_unknownYear;
    // Starts equal to m_inListIdStyle, but the two are separate values: changing one leaves the
    // other.
    QString m_inTextIdStyle;
    QString m_inTextIdConcat;
    QString m_inTextIdLastConcat;
    QString m_inListIdStyle;
    int m_inListIndent = 40;
    QString m_inTextQuoteStyle;
};

} // namespace Document
} // namespace Orvan
