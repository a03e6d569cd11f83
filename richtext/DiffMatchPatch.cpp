/*
 * Computes the difference of two texts as a list of DELETE, INSERT and EQUAL steps, and answers
 * questions about such a list. diff_main strips the common ends and diff_compute handles the
 * middle: by a shortcut, by splitting at a long common piece, by comparing lines first, or by
 * bisecting. The splitting routes call diff_main again on smaller pieces and pass the same
 * absolute deadline down, so the whole recursion shares one time budget. Once that is spent, a
 * bisection settles for a plain replacement, which is a correct but coarser result.
 */
#include "richtext/DiffMatchPatch.h"

#include "richtext/DiffMatchPatchText.h"

#include <QElapsedTimer>

#include <algorithm>
#include <limits>

namespace Orvan {
namespace UIUtil {

using DmpText::safeMid;

qint64 diff_match_patch::clockMs()
{
    // One clock for all engines, started by the first call, so a deadline computed in one call can
    // be compared with the time read in another.
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

QList<Diff> diff_match_patch::diff_main(const QString &text1, const QString &text2, bool checklines)
{
    // The default 0.01 s gives a deadline about 10 ms ahead. A timeout of zero or less keeps the
    // maximum value, so the search runs to its end.
    qint64 deadline = std::numeric_limits<qint64>::max();
    if (Diff_Timeout > 0)
        deadline = clockMs() + qint64(Diff_Timeout * 1000);
    return diff_main(text1, text2, checklines, deadline);
}

QList<Diff> diff_match_patch::diff_main(const QString &text1, const QString &text2, bool checklines,
                                        qint64 deadline)
{
    // Null strings are refused, but empty ones are valid input.
    if (text1.isNull() || text2.isNull())
        throw "Null inputs. (diff_main)";

    QList<Diff> diffs;
    // Two empty texts give an empty list, not an EQUAL step without text.
    if (text1 == text2) {
        if (!text1.isEmpty())
            diffs.append(Diff(EQUAL, text1));
        return diffs;
    }

    int common = diff_commonPrefix(text1, text2);
    const QString prefix = text1.left(common);
    QString rest1 = safeMid(text1, common);
    QString rest2 = safeMid(text2, common);

    // The suffix is sought in what the prefix left over, so no character is counted twice: for
    // "aa" and "aaa" the prefix takes 2, the rests are "" and "a", and the suffix is 0.
    common = diff_commonSuffix(rest1, rest2);
    const QString suffix = safeMid(rest1, rest1.length() - common);
    rest1 = rest1.left(rest1.length() - common);
    rest2 = rest2.left(rest2.length() - common);

    diffs = diff_compute(rest1, rest2, checklines, deadline);
    if (!prefix.isEmpty())
        diffs.prepend(Diff(EQUAL, prefix));
    if (!suffix.isEmpty())
        diffs.append(Diff(EQUAL, suffix));
    // The ends are put back first, so that the merge pass sees the complete list.
    diff_cleanupMerge(diffs);
    return diffs;
}

QList<Diff> diff_match_patch::diff_compute(const QString &text1, const QString &text2, bool checklines,
                                           qint64 deadline)
{
    // Expects texts that differ and have no common prefix or suffix, as diff_main leaves them. At
    // most one of them is then empty.
    QList<Diff> diffs;
    if (text1.isEmpty()) {
        diffs.append(Diff(INSERT, text2));
        return diffs;
    }
    if (text2.isEmpty()) {
        diffs.append(Diff(DELETE, text1));
        return diffs;
    }

    const bool firstLonger = text1.length() > text2.length();
    const QString &longtext = firstLonger ? text1 : text2;
    const QString &shorttext = firstLonger ? text2 : text1;
    // The shorter text lies whole inside the longer: "bc" and "xbcy" give INSERT "x", EQUAL "bc",
    // INSERT "y". With the common ends already stripped, the match cannot touch either end, so
    // both outer steps carry text.
    const int i = longtext.indexOf(shorttext);
    if (i != -1) {
        const Operation op = firstLonger ? DELETE : INSERT;
        diffs.append(Diff(op, longtext.left(i)));
        diffs.append(Diff(EQUAL, shorttext));
        diffs.append(Diff(op, safeMid(longtext, i + shorttext.length())));
        return diffs;
    }

    // A single character that was not found in the longer text has no match at all, so nothing is
    // left to search.
    if (shorttext.length() == 1) {
        diffs.append(Diff(DELETE, text1));
        diffs.append(Diff(INSERT, text2));
        return diffs;
    }

    // The five parts are text1 before and after the common piece, text2 before and after it, and
    // the piece itself. Hence 0 is compared with 2 and 1 with 3.
    const QStringList hm = diff_halfMatch(text1, text2);
    if (hm.count() == 5) {
        const QList<Diff> diffsA = diff_main(hm.at(0), hm.at(2), checklines, deadline);
        const QList<Diff> diffsB = diff_main(hm.at(1), hm.at(3), checklines, deadline);
        diffs = diffsA;
        diffs.append(Diff(EQUAL, hm.at(4)));
        diffs.append(diffsB);
        return diffs;
    }

    if (checklines && text1.length() > 100 && text2.length() > 100)
        return diff_lineMode(text1, text2, deadline);

    return diff_bisect(text1, text2, deadline);
}

QList<Diff> diff_match_patch::diff_lineMode(const QString &text1, const QString &text2, qint64 deadline)
{
    QStringList lineArray;
    // Each distinct line becomes one code unit, so the first comparison works on whole lines and
    // is much shorter.
    const QPair<QString, QString> encoded = diff_linesToChars(text1, text2, lineArray);
    // One code unit per line: with more distinct lines than codes they would wrap and mix
    // different lines up, so such texts are compared character by character.
    if (lineArray.size() > 0x10000)
        return diff_bisect(text1, text2, deadline);

    // Line mode is off here because every unit already stands for a line; the codes must be turned
    // back into text before the texts are looked at.
    QList<Diff> diffs = diff_main(encoded.first, encoded.second, false, deadline);
    diff_charsToLines(diffs, lineArray);
    diff_cleanupSemantic(diffs);

    // Re-diff every replaced block character by character; the sentinel closes the last run.
    diffs.append(Diff(EQUAL, QString()));
    int countDelete = 0;
    int countInsert = 0;
    QString textDelete;
    QString textInsert;
    int pointer = 0;
    while (pointer < diffs.size()) {
        const Diff &d = diffs.at(pointer);
        if (d.operation == INSERT) {
            ++countInsert;
            textInsert += d.text;
        } else if (d.operation == DELETE) {
            ++countDelete;
            textDelete += d.text;
        } else {
            if (countDelete >= 1 && countInsert >= 1) {
                // With two deletions and one insertion before pointer 7, start is 4. Five finer
                // steps then fill 4 to 8, and pointer moves to 9, where the EQUAL step now stands.
                // The reference d must not be used once the list has changed.
                const int start = pointer - countDelete - countInsert;
                for (int k = 0; k < countDelete + countInsert; ++k)
                    diffs.removeAt(start);
                const QList<Diff> sub = diff_main(textDelete, textInsert, false, deadline);
                for (int k = 0; k < sub.size(); ++k)
                    diffs.insert(start + k, sub.at(k));
                pointer = start + sub.size();
            }
            countInsert = 0;
            countDelete = 0;
            textDelete.clear();
            textInsert.clear();
        }
        ++pointer;
    }
    // The sentinel is still last, because replacements go in before it.
    diffs.removeLast();
    return diffs;
}

QList<Diff> diff_match_patch::diff_bisect(const QString &text1, const QString &text2, qint64 deadline)
{
    // Searches from both ends at once for the path with the fewest edits and splits where the two
    // searches meet. Diagonal k holds the points with x - y = k, and v1 and v2 keep the furthest x
    // reached on each one, -1 meaning not reached. Needs a combined length of at least 3, or the
    // seed at vOffset + 1 lies outside the arrays; diff_compute ensures this by handling empty
    // texts and single characters earlier.
    const int length1 = text1.length();
    const int length2 = text2.length();
    const int maxD = (length1 + length2 + 1) / 2;
    const int vOffset = maxD;
    const int vLength = 2 * maxD;
    QVector<int> v1(vLength, -1);
    QVector<int> v2(vLength, -1);
    // Seeds round 0: diagonal 0 takes its x from its upper neighbour and so starts at 0.
    v1[vOffset + 1] = 0;
    v2[vOffset + 1] = 0;
    // Forward diagonal k and reverse diagonal delta - k are the same line, which is how each
    // search finds its counterpart in the other's array.
    const int delta = length1 - length2;
    // With an odd total the forward path meets the reverse one; with an even total the reverse path does.
    const bool front = (delta % 2 != 0);
    int k1start = 0;
    int k1end = 0;
    int k2start = 0;
    int k2end = 0;

    for (int d = 0; d < maxD; ++d) {
        // Tested once per round, so a round that has begun is completed.
        if (clockMs() > deadline)
            break;

        // After d edits just the diagonals with the parity of d can be reached, hence the step of
        // 2. k1start and k1end cut off those that have left the grid.
        for (int k1 = -d + k1start; k1 <= d - k1end; k1 += 2) {
            const int k1Offset = vOffset + k1;
            int x1;
            // Coming from k + 1 is an insertion (x stays, y grows), from k - 1 a deletion (x
            // grows). The neighbour that got further wins, and a tie goes to the deletion.
            if (k1 == -d || (k1 != d && v1.at(k1Offset - 1) < v1.at(k1Offset + 1)))
                x1 = v1.at(k1Offset + 1);
            else
                x1 = v1.at(k1Offset - 1) + 1;
            int y1 = x1 - k1;
            // Equal characters cost no edit, so they are followed as far as they go.
            while (x1 < length1 && y1 < length2 && text1.at(x1) == text2.at(y1)) {
                ++x1;
                ++y1;
            }
            v1[k1Offset] = x1;
            if (x1 > length1) {
                k1end += 2;
            } else if (y1 > length2) {
                k1start += 2;
            } else if (front) {
                const int k2Offset = vOffset + delta - k1;
                if (k2Offset >= 0 && k2Offset < vLength && v2.at(k2Offset) != -1) {
                    // v2 counts from the end of text1: with length 10 and a value of 4, the
                    // reverse path stands at x = 6, and a forward x of 6 or more meets it.
                    const int x2 = length1 - v2.at(k2Offset);
                    if (x1 >= x2)
                        return diff_bisectSplit(text1, text2, x1, y1, deadline);
                }
            }
        }

        // The same walk from the ends, with x2 and y2 counting the characters consumed backwards.
        for (int k2 = -d + k2start; k2 <= d - k2end; k2 += 2) {
            const int k2Offset = vOffset + k2;
            int x2;
            if (k2 == -d || (k2 != d && v2.at(k2Offset - 1) < v2.at(k2Offset + 1)))
                x2 = v2.at(k2Offset + 1);
            else
                x2 = v2.at(k2Offset - 1) + 1;
            int y2 = x2 - k2;
            while (x2 < length1 && y2 < length2
                   && text1.at(length1 - x2 - 1) == text2.at(length2 - y2 - 1)) {
                ++x2;
                ++y2;
            }
            v2[k2Offset] = x2;
            if (x2 > length1) {
                k2end += 2;
            } else if (y2 > length2) {
                k2start += 2;
            } else if (!front) {
                const int k1Offset = vOffset + delta - k2;
                if (k1Offset >= 0 && k1Offset < vLength && v1.at(k1Offset) != -1) {
                    const int x1 = v1.at(k1Offset);
                    // This is x1 - k1 with the offset still inside: x1 = 7 on diagonal 2 gives y1
                    // = 5.
                    const int y1 = vOffset + x1 - k1Offset;
                    if (x1 >= length1 - x2)
                        return diff_bisectSplit(text1, text2, x1, y1, deadline);
                }
            }
        }
    }

    // Out of time, or no common path: a plain replacement.
    QList<Diff> diffs;
    diffs.append(Diff(DELETE, text1));
    diffs.append(Diff(INSERT, text2));
    return diffs;
}

QList<Diff> diff_match_patch::diff_bisectSplit(const QString &text1, const QString &text2, int x, int y,
                                               qint64 deadline)
{
    // Line mode stays off, so a text that diff_lineMode gave up for having too many lines is not
    // sent back to it.
    QList<Diff> diffs = diff_main(text1.left(x), text2.left(y), false, deadline);
    diffs.append(diff_main(safeMid(text1, x), safeMid(text2, y), false, deadline));
    return diffs;
}

QPair<QString, QString> diff_match_patch::diff_linesToChars(const QString &text1, const QString &text2,
                                                            QStringList &lineArray) const
{
    QHash<QString, int> lineHash;
    lineArray.clear();
    // Code 0 stands for the empty string so that no line is encoded as a null character.
    lineArray.append(QString());
    // Both calls share the array and the hash, so a line found in both texts gets the same code.
    const QString chars1 = diff_linesToCharsMunge(text1, lineArray, lineHash);
    const QString chars2 = diff_linesToCharsMunge(text2, lineArray, lineHash);
    return qMakePair(chars1, chars2);
}

QString diff_match_patch::diff_linesToCharsMunge(const QString &text, QStringList &lineArray,
                                                 QHash<QString, int> &lineHash) const
{
    // Stays null for an empty text, which diff_main would reject; diff_lineMode is entered with
    // texts of more than 100 units.
    QString chars;
    int lineStart = 0;
    while (lineStart < text.length()) {
        // A line includes its line break, so a last line "b" differs from "b\n". The text
        // "a\nb\na\n" becomes the codes 1, 2, 1.
        int lineEnd = text.indexOf(QLatin1Char('\n'), lineStart);
        if (lineEnd == -1)
            lineEnd = text.length() - 1;
        const QString line = text.mid(lineStart, lineEnd + 1 - lineStart);
        lineStart = lineEnd + 1;

        auto it = lineHash.constFind(line);
        if (it != lineHash.constEnd()) {
            chars += QChar(ushort(it.value()));
        } else {
            lineArray.append(line);
            // The code is the line's index in lineArray, which diff_charsToLines relies on to find
            // it again.
            lineHash.insert(line, lineArray.size() - 1);
            chars += QChar(ushort(lineArray.size() - 1));
        }
    }
    return chars;
}

void diff_match_patch::diff_charsToLines(QList<Diff> &diffs, const QStringList &lineArray) const
{
    for (Diff &d : diffs) {
        QString text;
        for (const QChar c : qAsConst(d.text))
            text += lineArray.value(c.unicode());
        d.text = text;
    }
}

int diff_match_patch::diff_commonPrefix(const QString &text1, const QString &text2) const
{
    const int n = std::min(text1.length(), text2.length());
    for (int i = 0; i < n; ++i) {
        if (text1.at(i) != text2.at(i))
            return i;
    }
    return n;
}

int diff_match_patch::diff_commonSuffix(const QString &text1, const QString &text2) const
{
    const int length1 = text1.length();
    const int length2 = text2.length();
    const int n = std::min(length1, length2);
    // Counts from 1 so that length - i is a valid index; a mismatch at i means i - 1 characters
    // agreed.
    for (int i = 1; i <= n; ++i) {
        if (text1.at(length1 - i) != text2.at(length2 - i))
            return i - 1;
    }
    return n;
}

int diff_match_patch::diff_commonOverlap(const QString &text1, const QString &text2) const
{
    const int length1 = text1.length();
    const int length2 = text2.length();
    if (length1 == 0 || length2 == 0)
        return 0;
    QString a = text1;
    QString b = text2;
    // An overlap cannot be longer than the shorter text, so just the facing ends of equal length
    // are compared.
    if (length1 > length2)
        a = text1.right(length2);
    else if (length1 < length2)
        b = text2.left(length1);
    const int textLength = std::min(length1, length2);
    // The loop below depends on this test: with equal texts the pattern would be found at 0 each
    // time and the loop would not end.
    if (a == b)
        return textLength;

    // Grow a suffix of a that is also a prefix of b, jumping by each found offset.
    int best = 0;
    int length = 1;
    while (true) {
        // For "xab" and "abc", "b" is found at 1, so length becomes 2; "ab" matches and is kept.
        // "xab" is not found, and the result is 2.
        const QString pattern = a.right(length);
        const int found = b.indexOf(pattern);
        if (found == -1)
            return best;
        length += found;
        if (found == 0 || a.right(length) == b.left(length)) {
            best = length;
            ++length;
        }
    }
}

QStringList diff_match_patch::diff_halfMatch(const QString &text1, const QString &text2) const
{
    // Splitting at a half match is quick but may miss the shortest difference, so it is skipped
    // when there is no time limit.
    if (Diff_Timeout <= 0)
        return QStringList();
    const bool firstLonger = text1.length() > text2.length();
    const QString &longtext = firstLonger ? text1 : text2;
    const QString &shorttext = firstLonger ? text2 : text1;
    // The common piece must cover half of the longer text, which a shorter text below that size
    // cannot hold. Under 4 characters the seed, a quarter of the length, would be empty.
    if (longtext.length() < 4 || shorttext.length() * 2 < longtext.length())
        return QStringList();

    // Seeds start at the second and third quarters. With length 20 they cover 5 to 9 and 10 to 14,
    // and a common piece of 10 or more contains at least one of them whole.
    const QStringList hm1 = diff_halfMatchI(longtext, shorttext, (longtext.length() + 3) / 4);
    const QStringList hm2 = diff_halfMatchI(longtext, shorttext, (longtext.length() + 1) / 2);
    QStringList hm;
    if (hm1.isEmpty() && hm2.isEmpty())
        return QStringList();
    if (hm2.isEmpty())
        hm = hm1;
    else if (hm1.isEmpty())
        hm = hm2;
    else
        hm = hm1.at(4).length() > hm2.at(4).length() ? hm1 : hm2;

    if (firstLonger)
        return hm;
    // diff_halfMatchI puts the longer text's parts first; here that is text2, so the pairs are
    // swapped to put text1 first.
    return QStringList{hm.at(2), hm.at(3), hm.at(0), hm.at(1), hm.at(4)};
}

QStringList diff_match_patch::diff_halfMatchI(const QString &longtext, const QString &shorttext, int i) const
{
    const QString seed = safeMid(longtext, i, longtext.length() / 4);
    int j = -1;
    QString bestCommon;
    QString bestLongA;
    QString bestLongB;
    QString bestShortA;
    QString bestShortB;
    // Tries each place where the seed occurs and extends it both ways. For "1234567890" and
    // "a345678z" the seed "45" grows to "345678", leaving "12" and "90" of the longer text and "a"
    // and "z" of the shorter.
    while ((j = shorttext.indexOf(seed, j + 1)) != -1) {
        const int prefixLength = diff_commonPrefix(safeMid(longtext, i), safeMid(shorttext, j));
        const int suffixLength = diff_commonSuffix(longtext.left(i), shorttext.left(j));
        if (bestCommon.length() < suffixLength + prefixLength) {
            bestCommon = safeMid(shorttext, j - suffixLength, suffixLength) + safeMid(shorttext, j, prefixLength);
            bestLongA = longtext.left(i - suffixLength);
            bestLongB = safeMid(longtext, i + prefixLength);
            bestShortA = shorttext.left(j - suffixLength);
            bestShortB = safeMid(shorttext, j + prefixLength);
        }
    }
    if (bestCommon.length() * 2 >= longtext.length())
        return QStringList{bestLongA, bestLongB, bestShortA, bestShortB, bestCommon};
    return QStringList();
}

int diff_match_patch::diff_xIndex(const QList<Diff> &diffs, int loc) const
{
    int chars1 = 0;
    int chars2 = 0;
    int lastChars1 = 0;
    int lastChars2 = 0;
    const Diff *reached = nullptr;
    for (const Diff &d : diffs) {
        if (d.operation != INSERT)
            chars1 += d.text.length();
        if (d.operation != DELETE)
            chars2 += d.text.length();
        // Leaves before the last counts are updated, so they hold the totals in front of the step
        // that contains loc.
        if (chars1 > loc) {
            reached = &d;
            break;
        }
        lastChars1 = chars1;
        lastChars2 = chars2;
    }
    // A location inside a deletion maps to where the deletion was.
    if (reached && reached->operation == DELETE)
        return lastChars2;
    // For DELETE "a", INSERT "1234", EQUAL "xyz", location 2 becomes 4 + (2 - 1) = 5, the "y" in
    // both texts. A location past the end keeps its distance from the end.
    return lastChars2 + (loc - lastChars1);
}

QString diff_match_patch::diff_text1(const QList<Diff> &diffs) const
{
    QString text;
    // Kept and removed pieces, in order, make up the old text.
    for (const Diff &d : diffs) {
        if (d.operation != INSERT)
            text += d.text;
    }
    return text;
}

QString diff_match_patch::diff_text2(const QList<Diff> &diffs) const
{
    QString text;
    // Kept and added pieces, in order, make up the new text.
    for (const Diff &d : diffs) {
        if (d.operation != DELETE)
            text += d.text;
    }
    return text;
}

int diff_match_patch::diff_levenshtein(const QList<Diff> &diffs) const
{
    int levenshtein = 0;
    int insertions = 0;
    int deletions = 0;
    for (const Diff &d : diffs) {
        switch (d.operation) {
        case INSERT:
            insertions += d.text.length();
            break;
        case DELETE:
            deletions += d.text.length();
            break;
        case EQUAL:
            // A deletion and an insertion side by side count as one substitution.
            levenshtein += std::max(insertions, deletions);
            insertions = 0;
            deletions = 0;
            break;
        }
    }
    // Counts the last run, which no EQUAL step has closed. DELETE "abc", INSERT "1234" gives 4;
    // with an EQUAL step between them it would be 3 + 4 = 7.
    levenshtein += std::max(insertions, deletions);
    return levenshtein;
}

QPair<QString, QString> makeHtmlPatchPair(const QString &oldText, const QString &newText)
{
    // The backward patch is made from the swapped texts, not by inverting the forward one, so the
    // two need not mirror each other step by step.
    diff_match_patch forward;
    diff_match_patch backward;
    return qMakePair(forward.patch_toText(forward.patch_make(oldText, newText)),
                     backward.patch_toText(backward.patch_make(newText, oldText)));
}

} // namespace UIUtil
} // namespace Orvan
