/*
 * Turns one cited reference into the pieces of text its style asks for: authors, year with suffix
 * letter, in-text marks and list entries. expandMacro is the centre: it fills a style's template
 * from authorsText, yearWithSuffixText, the plain fields and the index, and listIndexText and
 * listText call it for the list. The style pointer must be set first, since without it these texts
 * are empty. The index and yearSuffix members are read as they stand, so they must be assigned
 * before the text is made.
 */
#include "document/ideas/BibRefStructTemp.h"

#include "document/styles/BibStyle.h"
#include "references/model/BibFieldIds.h"
#include "references/model/BibRefPersonList.h"
#include "references/model/BibUtils.h"
#include "references/model/CitationMacro.h"
#include "richtext/TextForms.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QVariant>

#include <algorithm>

namespace Orvan {
namespace Document {

namespace {
constexpr int DateValueType = 14;
// The last id expandMacro looks at, itself included; a field with a higher id would not be filled
// into templates.
constexpr int LastFieldId = 49;

// Name forms of the style's author algorithms.
enum NameForm {
    // These values are compared with the numbers the style returns, and collectAmbiguousNames
    // tests 4 and 5 as plain numbers, so they cannot be renumbered here alone.
    FormLastName = 1,
    FormLastNameInitials = 2,
    FormLastNameFirstName = 3,
    FormInitialsIfNotUnique = 4,
    FormFirstNameIfNotUnique = 5,
    FormFirstNameIfInitialsNotUnique = 6
};

// QString's < compares code units and ignores the locale, so "Z" orders before "a". Persons equal
// in all three parts give false both ways, as the stable sort requires.
bool personOrdersBefore(const BibRefLib::BibRefPerson &a, const BibRefLib::BibRefPerson &b)
{
    if (a.lastName != b.lastName)
        return a.lastName < b.lastName;
    if (a.firstName != b.firstName)
        return a.firstName < b.firstName;
    return a.initials < b.initials;
}
} // namespace

BibRefStructTemp::BibRefStructTemp() = default;

BibRefStructTemp::BibRefStructTemp(const QUuid &ideaId, const BibRefLib::BibRefStruct &reference,
                                   BibStyle *style)
    : BibRefLib::BibRefStruct(reference)
    , style(style)
    , ideaId(ideaId)
{
}

BibRefStructTemp::~BibRefStructTemp() = default;

bool BibRefStructTemp::hasAuthors() const
{
    // An author field of nothing but white space counts as having no authors.
    return !field(BibRefLib::BibFieldIds::Author).toString().trimmed().isEmpty();
}

QString BibRefStructTemp::lastNameFirstName(const Person &person)
{
    // Falls back in steps: without a first name the initials are used, and without those the bare
    // last name.
    if (!person.firstName.isEmpty())
        return person.lastName + QStringLiteral(", ") + person.firstName;
    return lastNameInitials(person);
}

QString BibRefStructTemp::lastNameInitials(const Person &person)
{
    if (!person.initials.isEmpty())
        return person.lastName + QStringLiteral(", ") + person.initials;
    return person.lastName;
}

QString BibRefStructTemp::personText(const Person &person, int form,
                                     const NameSet &ambiguousLastNames,
                                     const NameSet &ambiguousLastNameInitials) const
{
    switch (form) {
    case FormLastNameInitials:
        return lastNameInitials(person);
    case FormLastNameFirstName:
        return lastNameFirstName(person);
    case FormInitialsIfNotUnique:
        return ambiguousLastNames.contains(person.lastName) ? lastNameInitials(person)
                                                            : person.lastName;
    case FormFirstNameIfNotUnique:
        return ambiguousLastNames.contains(person.lastName) ? lastNameFirstName(person)
                                                            : person.lastName;
    case FormFirstNameIfInitialsNotUnique:
        // The key is last name and initials joined with nothing between, exactly as
        // collectAmbiguousNames builds it; the two must change together. With "SmithJ" in the set,
        // John Smith is written "Smith, John", otherwise "Smith, J".
        return ambiguousLastNameInitials.contains(person.lastName + person.initials)
            ? lastNameFirstName(person)
            : lastNameInitials(person);
    default:
        return person.lastName;
    }
}

void BibRefStructTemp::sortPersons(QVector<Person> &persons)
{
    // A stable sort gives what passes of neighbour swaps give.
    std::stable_sort(persons.begin(), persons.end(), personOrdersBefore);
}

QString BibRefStructTemp::suffixLetters(int n)
{
    // Digits in base 26 with "a" as zero, the lowest one last. For 27 the remainder is 1, "b", and
    // the rest (27 - 1) / 26 = 1 gives another "b" in front: "bb".
    if (n < 0)
        n = -n;
    const QChar letter(QLatin1Char('a').unicode() + n % 26);
    if (n < 26)
        return QString(letter);
    return suffixLetters((n - n % 26) / 26) + letter;
}

QString BibRefStructTemp::authorsText(int mode, const NameSet &ambiguousLastNames,
                                      const NameSet &ambiguousLastNameInitials) const
{
    if (!style)
        return QString();
    const QString authors = field(BibRefLib::BibFieldIds::Author).toString();
    if (authors.trimmed().isEmpty())
        return style->unknownAuthorString();
    QVector<Person> persons = BibRefLib::parsePersonList(authors, true);
    // Mode 3 has its own name form and, below, its own author limit; the other modes share the
    // in-text ones.
    const int form = mode == 3 ? style->authorNameInListAlgorithm() : style->authorNameAlgorithm();
    // Names come from imported data and end up in web pages: they are escaped.
    const auto name = [&](const Person &person) {
        return UIUtil::escapeXmlText(
            personText(person, form, ambiguousLastNames, ambiguousLastNameInitials));
    };
    if (persons.isEmpty())
        return style->unknownAuthorString();
    if (persons.size() == 1)
        return name(persons.first());

    // Sorting comes before the limit, so the name left in front of the "et al." text is the first
    // in sorted order, not the first in the field.
    if (style->sortAuthorsInRef())
        sortPersons(persons);
    // A limit of 0 means no limit. With a limit of 2, two authors are written out and three shrink
    // to the first name and the "et al." text.
    const int limit = mode == 3 ? style->maxNoAuthorsInList() : style->maxNoAuthorsInText();
    if (limit != 0 && persons.size() > limit)
        return name(persons.first()) + QLatin1Char(' ')
            + UIUtil::escapeXmlText(style->etalAuthorString());

    QString text;
    const int last = persons.size() - 1;
    for (int i = 0; i <= last; ++i) {
        if (i > 0) {
            // The list entry uses commas throughout; the other modes put the style's "and" text
            // before the last name. No blanks are added around that text, so its spacing comes
            // from the style.
            if (mode == 3 || i < last)
                text += QStringLiteral(", ");
            else if (mode == 2)
                text += UIUtil::escapeXmlText(style->andAuthorIndirectString());
            else
                text += UIUtil::escapeXmlText(style->andAuthorDirectString());
        }
        text += name(persons.at(i));
    }
    return text;
}

QString BibRefStructTemp::yearText() const
{
    const QString year = field(BibRefLib::BibFieldIds::Year).toString();
    const QString simplified = year.simplified();
    // A year of "0" is treated as not set. The simplified form serves only this test; the year is
    // returned as it was entered.
    if (simplified.isEmpty() || simplified == QLatin1String("0"))
        return style ? style->unknownYearString() : QString();
    return year;
}

QString BibRefStructTemp::yearSuffixText() const
{
    // -1 marks a work that needs no letter; 0 already gives "a".
    return yearSuffix == -1 ? QString() : suffixLetters(qAbs(yearSuffix));
}

QString BibRefStructTemp::yearWithSuffixText() const
{
    if (!style)
        return QString();
    const QString year = yearText();
    // The style's text for an unknown year takes a suffix letter like any year; only when that
    // text is itself empty is the letter left out.
    if (year.isEmpty())
        return style->unknownYearString();
    return year + yearSuffixText();
}

QString BibRefStructTemp::expandMacro(const QString &macro, int mode) const
{
    if (!style)
        return QString();
    // No ambiguity sets are passed here, so forms 4 and 5 give the bare last name and form 6 the
    // initials. The author text is already escaped and must not be escaped again, unlike the field
    // values below.
    QString text = BibRefLib::replaceMacro(macro, QStringLiteral("author"), authorsText(mode));
    text = BibRefLib::replaceMacro(text, QStringLiteral("year"), yearWithSuffixText());
    for (BibRefLib::BibUtils::FieldType id = 1; id <= LastFieldId; ++id) {
        const QString key = BibRefLib::BibUtils::fieldKey(id);
        if (key.isEmpty())
            continue;
        const QVariant value = field(id);
        QString valueText;
        if (BibRefLib::BibUtils::fieldValueType(id) == DateValueType)
            valueText = value.toDate().toString(style->dateFormat());
        else
            valueText = value.toString();
        text = BibRefLib::replaceMacro(text, key, UIUtil::escapeXmlText(valueText));
    }
    return BibRefLib::replaceMacro(text, QStringLiteral("index"), QString::number(index));
}

QString BibRefStructTemp::listIndexText() const
{
    return style ? expandMacro(style->inListIdStyleString(), 3) : QString();
}

QString BibRefStructTemp::listText() const
{
    return style ? expandMacro(style->listTextMacroForType(refType()).macro, 3) : QString();
}

bool BibRefStructTemp::lessThan(const BibRefStructTemp &other, int sortOrder) const
{
    // The comparison runs from the other record to this one: true means that other belongs in
    // front.
    if (sortOrder == 1)
        return other.index < index;
    if (sortOrder != 2)
        return false;
    const QString a = other.authorsText(2);
    const QString b = authorsText(2);
    // Only the common length is compared, so "Smith" and "Smith, Jones" tie and neither orders
    // first. Such ties are not transitive, which rules out std::sort with this function.
    const int n = qMin(a.length(), b.length());
    if (n < 1)
        return false;
    if (a.left(n) < b.left(n))
        return true;
    if (a != b)
        return false;
    const QString yearA = other.yearText();
    const QString yearB = yearText();
    if (yearA < yearB)
        return true;
    // The suffix decides only between works with equal author and year texts; equal suffixes leave
    // them tied.
    return yearA == yearB && other.yearSuffix < yearSuffix;
}

} // namespace Document
} // namespace Orvan
