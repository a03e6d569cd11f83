/*
 * Prepares the citations of one idea tree and writes the text of each citation group.
 * prepareCitationRecords must run first: it sets the style, order, suffixes and index that the
 * records use when they write themselves. The name sets it returns are then handed to
 * formatCitation, which builds either author-year text or indexed marks and tidies the result.
 */
#include "document/ideas/CitationTexts.h"

#include "document/styles/BibStyle.h"
#include "references/model/BibFieldIds.h"
#include "references/model/BibRefPersonList.h"
#include "references/model/CitationMacro.h"

#include <QHash>

#include <utility>

namespace Orvan {
namespace Document {

namespace {

// The one refStyle value that selects author-year text; with another value formatCitation writes
// indexed marks.
const int CitationAuthorYearStyle = 2;

QString indexedCitation(const BibStyle &style, const QVector<BibRefStructTemp> &records, int mode)
{
    QString text;
    const int n = records.size();
    for (int i = 0; i < n; ++i) {
        // The last joint has its own separator: three records use the ordinary one and then the
        // last one, two records only the last one.
        if (i > 0)
            text += i < n - 1 ? style.inTextIdConcatString() : style.inTextIdLastConcatString();
        text += records.at(i).expandMacro(style.inTextIdStyleString(), mode);
    }
    return text;
}

QString authorYearCitation(const BibStyle &style, const QVector<BibRefStructTemp> &records,
                           int mode, const AmbiguousNames &ambiguous)
{
    const auto authors = [&](const BibRefStructTemp &record) {
        return record.authorsText(mode, ambiguous.lastNames, ambiguous.lastNameInitials);
    };
    // Neighbouring works of the same authors share one author text.
    QVector<QPair<int, int>> groups;
    // Only neighbours are grouped, so the order of the records matters. A following work without
    // authors starts its own group, although its unknown-author text may equal the one before.
    // Starting end at i + 1 makes sure the loop advances.
    for (int i = 0; i < records.size();) {
        const QString first = authors(records.at(i));
        int end = i + 1;
        while (end < records.size() && records.at(end).hasAuthors()
               && authors(records.at(end)) == first)
            ++end;
        groups.append(qMakePair(i, end));
        i = end;
    }
    QString text;
    const int groupCount = groups.size();
    for (int g = 0; g < groupCount; ++g) {
        const int begin = groups.at(g).first;
        const int end = groups.at(g).second;
        text += authors(records.at(begin));
        if (mode == 2)
            text += QLatin1Char(',');
        // Works of the same year share one year text. In mode 1, Smith's works 2001 a, 2001 b and
        // 2005 become "Smith (2001a; b),  (2005) " before tidying; in mode 2 the comma after the
        // name replaces the brackets.
        for (int run = begin; run < end;) {
            const QString year = records.at(run).yearText();
            int runEnd = run + 1;
            while (runEnd < end && records.at(runEnd).yearText() == year)
                ++runEnd;
            text += (mode == 1 ? QStringLiteral(" (%1") : QStringLiteral(" %1")).arg(year);
            for (int r = run; r < runEnd; ++r) {
                if (r > run)
                    text += QStringLiteral("; ");
                text += records.at(r).yearSuffixText();
            }
            if (runEnd < end)
                text += mode == 1 ? QStringLiteral("), ") : QStringLiteral(", ");
            else
                text += mode == 1 ? QStringLiteral(") ") : QStringLiteral(" ");
            run = runEnd;
        }
        // With three groups, group 0 is followed by the ordinary separator, group 1 by the last
        // one and group 2 by none.
        if (g < groupCount - 2)
            text += style.inTextIdConcatString();
        else if (g == groupCount - 2)
            text += style.inTextIdLastConcatString();
    }
    return text;
}

} // namespace

QString formatCitation(BibStyle *style, const QVector<BibRefStructTemp> &records, int mode,
                       const AmbiguousNames &ambiguous)
{
    if (!style)
        return QString();
    const QString text = style->refStyle() == CitationAuthorYearStyle
        ? authorYearCitation(*style, records, mode, ambiguous)
        : indexedCitation(*style, records, mode);
    return BibRefLib::tidyMacroText(text);
}

AmbiguousNames collectAmbiguousNames(const QVector<BibRefStructTemp> &records, int form)
{
    AmbiguousNames result;
    QHash<QString, QString> firstByLastName;
    QHash<QString, QString> firstNamesByInitials;
    for (const BibRefStructTemp &record : records) {
        const QVector<BibRefLib::BibRefPerson> persons = BibRefLib::parsePersonList(
            record.field(BibRefLib::BibFieldIds::Author).toString(), true);
        for (const BibRefLib::BibRefPerson &person : persons) {
            if (form == 4 || form == 5) {
                // Form 4 tells people apart by initials, form 5 by first names. The first value
                // seen for a last name is kept and a different one marks the name, so J. Smith
                // cited twice stays unmarked until an A. Smith appears.
                const QString value = form == 4 ? person.initials : person.firstName;
                const auto seen = firstByLastName.constFind(person.lastName);
                if (seen == firstByLastName.constEnd())
                    firstByLastName.insert(person.lastName, value);
                else if (seen.value() != value)
                    result.lastNames.insert(person.lastName);
            }
            // Must match the key personText looks up. John and Jane Smith, both with initials "J",
            // put "SmithJ" in the set.
            const QString key = person.lastName + person.initials;
            const auto seen = firstNamesByInitials.constFind(key);
            if (seen == firstNamesByInitials.constEnd())
                firstNamesByInitials.insert(key, person.firstName);
            else if (seen.value() != person.firstName)
                result.lastNameInitials.insert(key);
        }
    }
    return result;
}

AmbiguousNames prepareCitationRecords(BibStyle *style, QVector<BibRefStructTemp> &records,
                                      QVector<QUuid> &ideaIds)
{
    AmbiguousNames ambiguous;
    if (!style)
        return ambiguous;
    const bool authorYear = style->refStyle() == CitationAuthorYearStyle;
    const int form = style->authorNameAlgorithm();
    if (authorYear && form >= 4 && form <= 6)
        ambiguous = collectAmbiguousNames(records, form);
    // The sort and the suffixes below compare authorsText, which is empty without a style, so the
    // style has to be set before them.
    for (BibRefStructTemp &record : records)
        record.setStyle(style);

    const int sortOrder = style->sortOrder();
    if (sortOrder != 1) {
        // Neighbour swaps keep equal records in citation order.
        bool swapped = true;
        // Each swap puts one wrongly ordered pair right and leaves the order of other pairs alone,
        // so the passes come to an end. A sort order other than 1 or 2 moves nothing, since
        // lessThan then returns false.
        while (swapped) {
            swapped = false;
            for (int i = 1; i < records.size(); ++i) {
                if (records.at(i - 1).lessThan(records.at(i), sortOrder)) {
                    std::swap(records[i - 1], records[i]);
                    // The ids follow their records; the check keeps a shorter id list from being
                    // indexed past its end.
                    if (i < ideaIds.size())
                        std::swap(ideaIds[i - 1], ideaIds[i]);
                    swapped = true;
                }
            }
        }
    }
    if (authorYear) {
        // Runs after the sort because only neighbours are compared. Three matching works get 0 and
        // 1, then 1 and 2, which print as a, b and c; a mismatch resets k so the next run starts
        // at "a". A work without a match keeps the suffix it had.
        int k = 0;
        for (int i = 1; i < records.size(); ++i) {
            BibRefStructTemp &before = records[i - 1];
            BibRefStructTemp &record = records[i];
            if (before.hasAuthors() && record.hasAuthors()
                && before.authorsText(2) == record.authorsText(2)
                && before.yearText() == record.yearText()) {
                before.yearSuffix = k;
                record.yearSuffix = k + 1;
                ++k;
            } else {
                k = 0;
            }
        }
    }
    // Numbered last so that the index follows the sorted order.
    for (int i = 0; i < records.size(); ++i)
        records[i].index = i + 1;
    return ambiguous;
}

} // namespace Document
} // namespace Orvan
