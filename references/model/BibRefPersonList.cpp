/*
 * Reads the stored text form of person lists and offers what is built on it: a readable rendering,
 * initials and a loose comparison. The other functions that take a list go through
 * parsePersonList, so a change to its rules alters display and matching alike. Parts it cannot
 * read are dropped without notice, and so are missing from both.
 */
#include "references/model/BibRefPersonList.h"

#include <QStringList>

#include <algorithm>

namespace Orvan {
namespace BibRefLib {

QVector<BibRefPerson> parsePersonList(const QString &text, bool deriveInitials)
{
    QVector<BibRefPerson> persons;
    const QStringList parts = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        // Empty pieces are kept because position decides the meaning: "Doe,,J." must give J. as
        // initials, not as first name.
        const QStringList pieces = part.split(QLatin1Char(','), Qt::KeepEmptyParts);
        // More pieces than last name, first name and initials: not a person we can read.
        if (pieces.size() > 3)
            continue;
        BibRefPerson person;
        person.lastName = pieces.at(0).simplified();
        if (pieces.size() > 1)
            person.firstName = pieces.at(1).simplified();
        if (pieces.size() > 2)
            person.initials = pieces.at(2).simplified();
        // Initials given in the text win; they are derived just when missing, and an empty first
        // name leaves them empty.
        if (deriveInitials && person.initials.isEmpty())
            person.initials = initialsOf(person.firstName);
        persons.append(person);
    }
    return persons;
}

QString personListDisplayText(const QString &text)
{
    QStringList persons;
    for (const BibRefPerson &person : parsePersonList(text, false)) {
        // Joining first and trimming after removes the stray blank when one part is missing: " J."
        // becomes "J.".
        const QString given = QStringList{person.firstName, person.initials}.join(QLatin1Char(' ')).trimmed();
        if (given.isEmpty() && person.lastName.isEmpty())
            continue;
        persons.append(given.isEmpty() ? person.lastName : person.lastName + QLatin1String(", ") + given);
    }
    return persons.join(QLatin1String("; "));
}

QString initialsOf(const QString &firstName)
{
    QString result;
    const QStringList names = firstName.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &name : names)
        result += name.left(1).toUpper() + QLatin1String(". ");
    // Each name adds ". " at its end, and simplified() removes the last blank.
    return result.simplified();
}

namespace {

BibRefPerson normalised(const BibRefPerson &person)
{
    // Lower case and single blanks make "GREEN" and " Green " compare equal.
    return BibRefPerson{person.lastName.toLower().simplified(),
                        person.firstName.toLower().simplified(),
                        person.initials.toLower().simplified()};
}

QVector<BibRefPerson> normalisedList(const QString &text)
{
    QVector<BibRefPerson> persons = parsePersonList(text, false);
    std::transform(persons.begin(), persons.end(), persons.begin(), normalised);
    return persons;
}

} // namespace

bool personListsMatch(const QString &first, const QString &second)
{
    if (first == second)
        return true;
    const QVector<BibRefPerson> firstList = normalisedList(first);
    const QVector<BibRefPerson> secondList = normalisedList(second);
    // The count is taken after parsing, so "" and ";" both hold no persons and match.
    if (firstList.size() != secondList.size())
        return false;
    // The order of persons does not matter, and one person of the second list may serve several of
    // the first.
    return std::all_of(firstList.cbegin(), firstList.cend(), [&secondList](const BibRefPerson &a) {
        return std::any_of(secondList.cbegin(), secondList.cend(), [&a](const BibRefPerson &b) {
            return a.lastName == b.lastName || a.firstName == b.firstName
                   || a.initials == b.initials;
        });
    });
}

} // namespace BibRefLib
} // namespace Orvan
