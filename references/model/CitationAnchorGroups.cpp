/*
 * Splits the citation anchors of an HTML text into groups by looking at what stands between their
 * labels in the matching plain text. The anchors are cut out of the HTML first, then one pass
 * joins neighbours and a second one looks at the characters around each finished group. Both
 * passes walk the plain text with a search position of their own that moves forward, so a label
 * that occurs twice is matched to its occurrences in turn. If the labels cannot be followed in
 * order, each anchor becomes a group of its own, marked as bracketed.
 */
#include "references/model/CitationAnchorGroups.h"

#include "richtext/AnchorTag.h"

#include <algorithm>

namespace Orvan {
namespace BibRefLib {

namespace {

// Every "<a" ... "/a>" in order, except anchors spanning a heading. An anchor
// that never closes makes the whole text unreadable: no anchors at all.
bool collectAnchors(const QString &html, QStringList &anchors)
{
    const QLatin1String start("<a");
    const QLatin1String end("/a>");
    int pos = 0;
    for (;;) {
        const int a = html.indexOf(start, pos);
        if (a < 0)
            return true;
        const int e = html.indexOf(end, a);
        if (e < 0)
            return false;
        const QString anchor = html.mid(a, e + end.size() - a);
        if (!anchor.contains(QLatin1String("<h")))
            anchors.append(anchor);
        pos = e + end.size();
    }
}

bool onlySeparators(const QStringRef &text, const QList<QChar> &separators)
{
    // An empty stretch passes too, so labels that touch each other belong together.
    return std::all_of(text.cbegin(), text.cend(), [&separators](QChar c) {
        return c.isSpace() || separators.contains(c);
    });
}

bool isOpening(QChar c, const QList<QPair<QChar, QChar>> &brackets)
{
    return std::any_of(brackets.cbegin(), brackets.cend(),
                       [c](const QPair<QChar, QChar> &pair) { return pair.first == c; });
}

bool isClosing(QChar c, const QList<QPair<QChar, QChar>> &brackets)
{
    return std::any_of(brackets.cbegin(), brackets.cend(),
                       [c](const QPair<QChar, QChar> &pair) { return pair.second == c; });
}

struct Anchor
{
    QString html;
    QString label;
};

// Returns false when a label cannot be found in order in the plain text.
bool formGroups(const QList<Anchor> &anchors, const QString &plainText,
                const QList<QChar> &separators, QList<QList<Anchor>> &groups)
{
    // The list must not be empty; the caller returns early when no anchor was found.
    QList<Anchor> current{anchors.first()};
    int searchPos = 0;
    for (int i = 1; i < anchors.size(); ++i) {
        const Anchor &next = anchors.at(i);
        const QString &lastLabel = current.last().label;
        // An anchor without a label has no place in the plain text: it stands alone.
        if (lastLabel.isEmpty() || next.label.isEmpty()) {
            groups.append(current);
            current = {next};
            continue;
        }
        // In "(A 1999; B 2000)" the label "A 1999" is found at 1, searchPos becomes 7 and "B 2000"
        // is found at 9; the "; " between them joins the two if ';' is a separator.
        const int last = plainText.indexOf(lastLabel, searchPos);
        if (last < 0)
            return false;
        // The position stops behind the last label, not behind the next one, because the next
        // round looks that one up again as its own last label.
        searchPos = last + lastLabel.size();
        const int found = plainText.indexOf(next.label, searchPos);
        if (found < 0)
            return false;
        if (onlySeparators(plainText.midRef(searchPos, found - searchPos), separators)) {
            current.append(next);
        } else {
            groups.append(current);
            current = {next};
        }
    }
    groups.append(current);
    return true;
}

// A group whose place in the plain text cannot be determined counts as bracketed, and searchPos
// then stays where it was.
bool inBrackets(const QList<Anchor> &group, const QString &plainText,
                const QList<QPair<QChar, QChar>> &brackets, int &searchPos)
{
    const QString &firstLabel = group.first().label;
    const QString &lastLabel = group.last().label;
    if (firstLabel.isEmpty() || lastLabel.isEmpty())
        return true;
    const int first = plainText.indexOf(firstLabel, searchPos);
    if (first < 0)
        return true;
    // The search starts at the first label itself, so a group of one anchor finds the same place
    // for both ends.
    const int last = plainText.indexOf(lastLabel, first);
    if (last < 0)
        return true;

    int before = first - 1;
    while (before >= 0 && plainText.at(before).isSpace())
        --before;
    if (before < 0 || !isOpening(plainText.at(before), brackets)) {
        searchPos = first + firstLabel.size();
        return false;
    }
    int after = last + lastLabel.size();
    searchPos = after;
    while (after < plainText.size() && plainText.at(after).isSpace())
        ++after;
    // The end of the text counts as a closing bracket, provided an opening one stood before the
    // group.
    return after == plainText.size() || isClosing(plainText.at(after), brackets);
}

} // namespace

QList<CitationAnchorGroup> groupCitationAnchors(const QString &html, const QString &plainText,
                                                const QList<QChar> &separators,
                                                const QList<QPair<QChar, QChar>> &brackets)
{
    QStringList texts;
    if (!collectAnchors(html, texts) || texts.isEmpty())
        return {};

    QList<Anchor> anchors;
    QList<CitationAnchorGroup> fallback;
    for (const QString &text : qAsConst(texts)) {
        anchors.append(Anchor{text, UIUtil::AnchorTag(text).text()});
        fallback.append(CitationAnchorGroup(QStringList{text}, true));
    }

    QList<QList<Anchor>> groups;
    if (!formGroups(anchors, plainText, separators, groups))
        return fallback;

    QList<CitationAnchorGroup> result;
    int searchPos = 0;
    for (const QList<Anchor> &group : qAsConst(groups)) {
        QStringList members;
        for (const Anchor &anchor : group)
            members.append(anchor.html);
        result.append(CitationAnchorGroup(members, inBrackets(group, plainText, brackets, searchPos)));
    }
    return result;
}

} // namespace BibRefLib
} // namespace Orvan
