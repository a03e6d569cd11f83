#pragma once

#include "references/model/BibRefPerson.h"
#include "references/model/BibRefStruct.h"

#include <QSet>
#include <QString>
#include <QUuid>
#include <QVector>

namespace Orvan {
namespace Document {

class BibStyle;

// One citation of a reference while the document text is put together: the reference
// with the style that formats it, its number in the reference list of its idea tree, the
// citing idea and the letter that tells apart works of the same authors and year.
// Citation modes: 1 in the running text, 2 inside brackets, 3 the list entry.
class BibRefStructTemp : public BibRefLib::BibRefStruct
{
public:
    using Person = BibRefLib::BibRefPerson;
    using NameSet = QSet<QString>;

    BibRefStructTemp();
    BibRefStructTemp(const QUuid &ideaId, const BibRefLib::BibRefStruct &reference,
                     BibStyle *style);
    BibRefStructTemp(const BibRefStructTemp &other) = default;
    BibRefStructTemp &operator=(const BibRefStructTemp &other) = default;
    ~BibRefStructTemp() override;

    void setStyle(BibStyle *style) { this->style = style; }

    bool hasAuthors() const;
    // The authors as the mode writes them, each name HTML-escaped; without a style the
    // empty text.
    QString authorsText(int mode, const NameSet &ambiguousLastNames = NameSet(),
                        const NameSet &ambiguousLastNameInitials = NameSet()) const;
    QString personText(const Person &person, int form, const NameSet &ambiguousLastNames,
                       const NameSet &ambiguousLastNameInitials) const;
    static QString lastNameFirstName(const Person &person);
    static QString lastNameInitials(const Person &person);
    // Ascending by last name, then first names, then initials; equal persons keep their
    // order.
    static void sortPersons(QVector<Person> &persons);
    // 0 gives "a", 25 "z", 26 "ba" (never "aa").
    static QString suffixLetters(int n);

    QString yearText() const;
    QString yearSuffixText() const;
    QString yearWithSuffixText() const;
    QString expandMacro(const QString &macro, int mode) const;
    QString listIndexText() const;
    QString listText() const;
    // True when the other record orders before this one: sort order 1 by index, 2 by
    // authors (on their common beginning) and year.
    bool lessThan(const BibRefStructTemp &other, int sortOrder) const;

    BibStyle *style = nullptr;
    int index = 0;
    QUuid ideaId;
    int yearSuffix = -1;
};

} // namespace Document
} // namespace Orvan
