// The clean-up passes of the difference engine: they turn a minimal diff into one that
// reads well (semantic), costs little to store (efficiency) and has no redundant steps (merge).
#include "richtext/DiffMatchPatch.h"

#include "richtext/DiffMatchPatchText.h"

#include <QRegularExpression>
#include <QVector>

#include <algorithm>

namespace Orvan {
namespace UIUtil {

using DmpText::safeMid;

// Two scans with repairs between them. The first dissolves an equality that is no longer than the
// larger edit on both of its sides; the second splits a deletion and insertion that overlap. For
// INSERT "abc", EQUAL "xy", DELETE "def" the equality has 2 characters against 3 and 3, so it goes
// and the result is DELETE "xydef", INSERT "abcxy". Their overlap "xy" is under half of either
// text, so the second scan leaves them alone.
void diff_match_patch::diff_cleanupSemantic(QList<Diff> &diffs)
{
    if (diffs.isEmpty())
        return;
    bool changes = false;
    // A stack of indexes. Inserting at the top entry's index moves only later steps, so the
    // entries below it stay valid.
    QVector<int> equalities;
    QString lastEquality;
    bool hasLastEquality = false;
    // Lengths of the edits before (1) and after (2) the last equality.
    int insertions1 = 0;
    int deletions1 = 0;
    int insertions2 = 0;
    int deletions2 = 0;

    int pointer = 0;
    while (pointer < diffs.size()) {
        const Diff &d = diffs.at(pointer);
        if (d.operation == EQUAL) {
            equalities.append(pointer);
            // The edits counted since the previous equality become the ones before this equality,
            // and the counts after it start afresh.
            insertions1 = insertions2;
            deletions1 = deletions2;
            insertions2 = 0;
            deletions2 = 0;
            lastEquality = d.text;
            hasLastEquality = true;
        } else {
            if (d.operation == INSERT)
                insertions2 += d.text.length();
            else
                deletions2 += d.text.length();
            // A deletion and an insertion at one place replace each other, so the larger one
            // counts and not the sum: 3 deleted and 5 inserted characters weigh 5.
            if (hasLastEquality && lastEquality.length() <= std::max(insertions1, deletions1)
                && lastEquality.length() <= std::max(insertions2, deletions2)) {
                // The equality is dwarfed by the edits around it: replace it.
                const int at = equalities.last();
                // The equality belongs to both texts, so it must become a deletion and an
                // insertion of the same characters; otherwise one of the texts could no longer be
                // rebuilt from the list.
                diffs.insert(at, Diff(DELETE, lastEquality));
                diffs[at + 1].operation = INSERT;
                equalities.removeLast();
                // The previous equality must be evaluated again.
                if (!equalities.isEmpty())
                    equalities.removeLast();
                // The step at the foot of the loop adds one, so -1 restarts at the first step and
                // an index restarts just after that equality.
                pointer = equalities.isEmpty() ? -1 : equalities.last();
                insertions1 = 0;
                deletions1 = 0;
                insertions2 = 0;
                deletions2 = 0;
                hasLastEquality = false;
                lastEquality.clear();
                changes = true;
            }
        }
        ++pointer;
    }

    // The new pairs lie beside the edits that surrounded them. They must be joined before the
    // lossless pass, which looks for a single edit between two equalities.
    if (changes)
        diff_cleanupMerge(diffs);
    diff_cleanupSemanticLossless(diffs);

    // Overlapping deletion and insertion: keep the overlap as an equality when it is large.
    pointer = 1;
    while (pointer < diffs.size()) {
        // diff_cleanupMerge writes a joined run as deletion, then insertion, which is the order
        // tested here.
        if (diffs.at(pointer - 1).operation == DELETE && diffs.at(pointer).operation == INSERT) {
            const QString deletion = diffs.at(pointer - 1).text;
            const QString insertion = diffs.at(pointer).text;
            const int overlap1 = diff_commonOverlap(deletion, insertion);
            const int overlap2 = diff_commonOverlap(insertion, deletion);
            if (overlap1 >= overlap2) {
                // Half of either text is enough. DELETE "abcxxx", INSERT "xxxdef" overlap by 3 of
                // 6, giving DELETE "abc", EQUAL "xxx", INSERT "def".
                if (overlap1 >= deletion.length() / 2.0 || overlap1 >= insertion.length() / 2.0) {
                    diffs.insert(pointer, Diff(EQUAL, insertion.left(overlap1)));
                    diffs[pointer - 1].text = deletion.left(deletion.length() - overlap1);
                    diffs[pointer + 1].text = safeMid(insertion, overlap1);
                    ++pointer;
                }
            } else {
                if (overlap2 >= deletion.length() / 2.0 || overlap2 >= insertion.length() / 2.0) {
                    diffs.insert(pointer, Diff(EQUAL, deletion.left(overlap2)));
                    // Here the insertion's end meets the deletion's start, so the insertion has to
                    // come first: DELETE "xxxabc", INSERT "defxxx" becomes INSERT "def", EQUAL
                    // "xxx", DELETE "abc".
                    diffs[pointer - 1] = Diff(INSERT, insertion.left(insertion.length() - overlap2));
                    diffs[pointer + 1] = Diff(DELETE, safeMid(deletion, overlap2));
                    ++pointer;
                }
            }
            // Together with the step below, this passes the whole pair, so the next test starts
            // with two fresh steps.
            ++pointer;
        }
        ++pointer;
    }
}

// Slides an edit sideways without changing either text or the edit's length, and keeps the
// position whose two borders score best. "The c", INSERT "at c", "ame." first moves left to "The",
// " cat", " came." with score 2+2. One character to the right gives "The ", "cat ", "came.", again
// 4, and wins the tie; the positions after that score 0.
void diff_match_patch::diff_cleanupSemanticLossless(QList<Diff> &diffs)
{
    int pointer = 1;
    // Only single edits between two equalities are shifted.
    while (pointer < diffs.size() - 1) {
        if (diffs.at(pointer - 1).operation == EQUAL && diffs.at(pointer + 1).operation == EQUAL) {
            QString equality1 = diffs.at(pointer - 1).text;
            QString edit = diffs.at(pointer).text;
            QString equality2 = diffs.at(pointer + 1).text;

            // Starting from the leftmost position lets the loop below try the others in one
            // direction only.
            const int commonOffset = diff_commonSuffix(equality1, edit);
            if (commonOffset > 0) {
                const QString common = safeMid(edit, edit.length() - commonOffset);
                equality1 = equality1.left(equality1.length() - commonOffset);
                edit = common + edit.left(edit.length() - commonOffset);
                equality2 = common + equality2;
            }

            QString bestEquality1 = equality1;
            QString bestEdit = edit;
            QString bestEquality2 = equality2;
            int bestScore = diff_cleanupSemanticScore(equality1, edit) + diff_cleanupSemanticScore(edit, equality2);
            // The edit may move right while its first character equals the one after it: that
            // character leaves at the front and comes back at the end.
            while (!edit.isEmpty() && !equality2.isEmpty() && edit.at(0) == equality2.at(0)) {
                equality1 += edit.at(0);
                edit = safeMid(edit, 1) + equality2.at(0);
                equality2 = safeMid(equality2, 1);
                const int score = diff_cleanupSemanticScore(equality1, edit)
                                  + diff_cleanupSemanticScore(edit, equality2);
                // Ties go to the later position, which puts edits after whitespace.
                if (score >= bestScore) {
                    bestScore = score;
                    bestEquality1 = equality1;
                    bestEdit = edit;
                    bestEquality2 = equality2;
                }
            }

            if (diffs.at(pointer - 1).text != bestEquality1) {
                if (!bestEquality1.isEmpty()) {
                    diffs[pointer - 1].text = bestEquality1;
                } else {
                    // An equality used up by the slide is dropped, and the index follows the edit
                    // to its new place.
                    diffs.removeAt(pointer - 1);
                    --pointer;
                }
                diffs[pointer].text = bestEdit;
                if (!bestEquality2.isEmpty()) {
                    diffs[pointer + 1].text = bestEquality2;
                } else {
                    // Going back one makes the next round look at the same edit again, now with
                    // the step that followed the dropped equality as its neighbour.
                    diffs.removeAt(pointer + 1);
                    --pointer;
                }
            }
        }
        ++pointer;
    }
}

// Rates the border between two texts from 0, inside a word, to 6, at an outer edge. The tests run
// from best to worst, so the first that holds decides.
int diff_match_patch::diff_cleanupSemanticScore(const QString &one, const QString &two) const
{
    if (one.isEmpty() || two.isEmpty())
        return 6;

    static const QRegularExpression blankLineEnd(QStringLiteral("\\n\\r?\\n$"));
    static const QRegularExpression blankLineStart(QStringLiteral("^\\r?\\n\\r?\\n"));

    const QChar char1 = one.at(one.length() - 1);
    const QChar char2 = two.at(0);
    const bool nonAlphaNumeric1 = !char1.isLetterOrNumber();
    const bool nonAlphaNumeric2 = !char2.isLetterOrNumber();
    const bool whitespace1 = nonAlphaNumeric1 && char1.isSpace();
    const bool whitespace2 = nonAlphaNumeric2 && char2.isSpace();
    // Tab, carriage return and line feed are both space and control characters and count as
    // breaks; an ordinary space does not.
    const bool lineBreak1 = whitespace1 && char1.category() == QChar::Other_Control;
    const bool lineBreak2 = whitespace2 && char2.category() == QChar::Other_Control;
    // The pattern is tried only after a break was seen, which spares most borders a regular
    // expression search.
    const bool blankLine1 = lineBreak1 && blankLineEnd.match(one).hasMatch();
    const bool blankLine2 = lineBreak2 && blankLineStart.match(two).hasMatch();

    if (blankLine1 || blankLine2)
        return 5;
    if (lineBreak1 || lineBreak2)
        return 4;
    // Punctuation followed by space, as between "end." and " Next", looks like the end of a
    // sentence and beats plain whitespace.
    if (nonAlphaNumeric1 && !whitespace1 && whitespace2)
        return 3;
    if (whitespace1 || whitespace2)
        return 2;
    if (nonAlphaNumeric1 || nonAlphaNumeric2)
        return 1;
    return 0;
}

// Dissolves short equalities where fewer, longer edits are cheaper. The flags tell which kinds of
// edit lie before and after the candidate. If Diff_EditCost is 4, INSERT "A", DELETE "B", EQUAL
// "xyz", INSERT "C", DELETE "D" has all four kinds around 3 characters and becomes DELETE "BxyzD",
// INSERT "AxyzC".
void diff_match_patch::diff_cleanupEfficiency(QList<Diff> &diffs)
{
    if (diffs.isEmpty())
        return;
    bool changes = false;
    QVector<int> equalities;
    QString lastEquality;
    bool hasLastEquality = false;
    // The scan never walks back past this index.
    int safeIndex = 0;
    bool preInsert = false;
    bool preDelete = false;
    bool postInsert = false;
    bool postDelete = false;

    int pointer = 0;
    while (pointer < diffs.size()) {
        const Diff &d = diffs.at(pointer);
        if (d.operation == EQUAL) {
            // An equality with no edit before it cannot join two edits, so it is no candidate
            // however short it is.
            if (d.text.length() < Diff_EditCost && (postInsert || postDelete)) {
                equalities.append(pointer);
                preInsert = postInsert;
                preDelete = postDelete;
                lastEquality = d.text;
                hasLastEquality = true;
            } else {
                // Nothing is joined across this equality, so the candidates before it are
                // forgotten and later walks back stop here.
                equalities.clear();
                hasLastEquality = false;
                lastEquality.clear();
                safeIndex = pointer;
            }
            postInsert = false;
            postDelete = false;
        } else {
            if (d.operation == DELETE)
                postDelete = true;
            else
                postInsert = true;
            const int sides = int(preInsert) + int(preDelete) + int(postInsert) + int(postDelete);
            // With only three kinds of edit around it the gain is smaller, so the equality must be
            // shorter than half the cost.
            if (hasLastEquality
                && ((preInsert && preDelete && postInsert && postDelete)
                    || (lastEquality.length() < Diff_EditCost / 2 && sides == 3))) {
                const int at = equalities.last();
                diffs.insert(at, Diff(DELETE, lastEquality));
                diffs[at + 1].operation = INSERT;
                ++pointer; // the current edit moved one place on
                equalities.removeLast();
                hasLastEquality = false;
                lastEquality.clear();
                // With both kinds already before it, the joined run holds an insertion and a
                // deletion, and both flags stay set for the next equality.
                if (preInsert && preDelete) {
                    // Nothing before the split can change any more.
                    postInsert = true;
                    postDelete = true;
                    equalities.clear();
                    safeIndex = pointer;
                } else {
                    // The joined run may make an earlier equality worth dissolving. The index is
                    // set one too low because the foot of the loop adds one.
                    if (!equalities.isEmpty())
                        equalities.removeLast();
                    // Walk back and scan that diff again.
                    pointer = (equalities.isEmpty() ? safeIndex : equalities.last()) - 1;
                    postInsert = false;
                    postDelete = false;
                }
                changes = true;
            }
        }
        ++pointer;
    }

    if (changes)
        diff_cleanupMerge(diffs);
}

// Collects each run of edits up to the next equality, then rewrites it as at most one deletion and
// one insertion, with shared ends moved into the equalities. DELETE "abc", INSERT "abd" becomes
// EQUAL "ab", DELETE "c", INSERT "d". An empty list stays empty.
void diff_match_patch::diff_cleanupMerge(QList<Diff> &diffs)
{
    diffs.append(Diff(EQUAL, QStringLiteral(""))); // closes the last run
    int pointer = 0;
    int countDelete = 0;
    int countInsert = 0;
    QString textDelete;
    QString textInsert;
    while (pointer < diffs.size()) {
        // Empty steps carry nothing and would print as empty patch lines.
        if (pointer < diffs.size() - 1 && diffs.at(pointer).text.isEmpty()) {
            diffs.removeAt(pointer);
            continue;
        }
        switch (diffs.at(pointer).operation) {
        case INSERT:
            ++countInsert;
            textInsert += diffs.at(pointer).text;
            ++pointer;
            break;
        case DELETE:
            ++countDelete;
            textDelete += diffs.at(pointer).text;
            ++pointer;
            break;
        case EQUAL:
            // A single edit is already in its final form, so only runs of two or more are
            // rewritten.
            if (countDelete + countInsert > 1) {
                if (countDelete != 0 && countInsert != 0) {
                    int common = diff_commonPrefix(textInsert, textDelete);
                    if (common != 0) {
                        // Empty steps were removed on the way, so the counts give the run's exact
                        // width and this is the step in front of it.
                        const int before = pointer - countDelete - countInsert - 1;
                        if (before >= 0) {
                            if (diffs.at(before).operation != EQUAL)
                                throw "Previous diff should have been an equality.";
                            diffs[before].text += textInsert.left(common);
                        } else {
                            diffs.prepend(Diff(EQUAL, textInsert.left(common)));
                            ++pointer;
                        }
                        textInsert = safeMid(textInsert, common);
                        textDelete = safeMid(textDelete, common);
                    }
                    common = diff_commonSuffix(textInsert, textDelete);
                    if (common != 0) {
                        diffs[pointer].text = safeMid(textInsert, textInsert.length() - common) + diffs.at(pointer).text;
                        textInsert = textInsert.left(textInsert.length() - common);
                        textDelete = textDelete.left(textDelete.length() - common);
                    }
                }
                // Removing at one fixed index works because the following steps move down into it.
                pointer -= countDelete + countInsert;
                for (int k = 0; k < countDelete + countInsert; ++k)
                    diffs.removeAt(pointer);
                if (!textDelete.isEmpty()) {
                    diffs.insert(pointer, Diff(DELETE, textDelete));
                    ++pointer;
                }
                if (!textInsert.isEmpty()) {
                    diffs.insert(pointer, Diff(INSERT, textInsert));
                    ++pointer;
                }
                ++pointer;
            } else if (pointer != 0 && diffs.at(pointer - 1).operation == EQUAL) {
                // The index stays, as the next step has moved into this place.
                diffs[pointer - 1].text += diffs.at(pointer).text;
                diffs.removeAt(pointer);
            } else {
                ++pointer;
            }
            countInsert = 0;
            countDelete = 0;
            textDelete.clear();
            textInsert.clear();
            break;
        }
    }
    // The closing equality is still empty unless a shared end was moved into it or it was joined
    // to an equality before it.
    if (diffs.last().text.isEmpty())
        diffs.removeLast();

    // Slide single edits over a neighbouring equality when that removes one equality:
    // A<ins>BA</ins>C becomes <ins>AB</ins>AC.
    bool changes = false;
    pointer = 1;
    while (pointer < diffs.size() - 1) {
        if (diffs.at(pointer - 1).operation == EQUAL && diffs.at(pointer + 1).operation == EQUAL) {
            const QString previous = diffs.at(pointer - 1).text;
            const QString next = diffs.at(pointer + 1).text;
            const QString edit = diffs.at(pointer).text;
            // No empty equality is left between steps here; one would match this test, since every
            // string ends with the empty string.
            if (edit.endsWith(previous)) {
                diffs[pointer].text = previous + edit.left(edit.length() - previous.length());
                diffs[pointer + 1].text = previous + next;
                diffs.removeAt(pointer - 1);
                changes = true;
            } else if (edit.startsWith(next)) {
                // The mirror case: A<ins>CB</ins>C becomes AC<ins>BC</ins>.
                diffs[pointer - 1].text += next;
                diffs[pointer].text = safeMid(edit, next.length()) + next;
                diffs.removeAt(pointer + 1);
                changes = true;
            }
        }
        ++pointer;
    }
    // Removing an equality can leave two edits side by side, so the list is merged once more.
    if (changes)
        diff_cleanupMerge(diffs);
}

} // namespace UIUtil
} // namespace Orvan
