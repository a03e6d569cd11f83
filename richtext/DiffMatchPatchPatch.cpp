// Fuzzy matching and context patches: making, printing, parsing and applying them.
#include "richtext/DiffMatchPatch.h"

#include "richtext/DiffMatchPatchText.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace Orvan {
namespace UIUtil {

using DmpText::safeMid;

namespace {

// Characters besides letters, digits and "-._~" that patch lines keep unescaped.
const char *const unescapedInPatch = " !~*'();/?:@&=+$,#";

// Writes one side of a patch header. Starts count from zero in memory and from one in the text,
// except for an empty range, which keeps its start: (4, 3) gives "5,3", (4, 1) gives "5" and (4,
// 0) gives "4,0". readRange in patch_fromText undoes exactly this.
QString rangeText(int start, int length)
{
    if (length == 0)
        return QString::number(start) + QStringLiteral(",0");
    if (length == 1)
        return QString::number(start + 1);
    return QString::number(start + 1) + QLatin1Char(',') + QString::number(length);
}

// An empty pattern occurs at every position, so it is ambiguous in any non-empty text.
bool occursMoreThanOnce(const QString &text, const QString &pattern)
{
    if (pattern.isEmpty())
        return !text.isEmpty();
    return text.indexOf(pattern) != text.lastIndexOf(pattern);
}

} // namespace

// A patch at position zero that holds diffs is not null, so the positions alone do not decide.
bool Patch::isNull() const
{
    return start1 == 0 && start2 == 0 && length1 == 0 && length2 == 0 && diffs.isEmpty();
}

// Gives a header and one line for each diff, led by its sign. A patch with start 4 on both sides
// and lengths 3 and 5 begins with "@@ -5,3 +5,5 @@".
QString Patch::toString() const
{
    QString text = QStringLiteral("@@ -") + rangeText(start1, length1) + QStringLiteral(" +")
                   + rangeText(start2, length2) + QStringLiteral(" @@\n");
    const QByteArray keep(unescapedInPatch);
    for (const Diff &d : diffs) {
        switch (d.operation) {
        case INSERT:
            text += QLatin1Char('+');
            break;
        case DELETE:
            text += QLatin1Char('-');
            break;
        case EQUAL:
            text += QLatin1Char(' ');
            break;
        }
        // Escaping keeps a diff on one line whatever it holds: a line feed becomes %0A and a
        // percent sign %25. The result is plain ASCII, so reading it as Latin-1 loses nothing.
        text += QString::fromLatin1(d.text.toUtf8().toPercentEncoding(keep)) + QLatin1Char('\n');
    }
    return text;
}

// Finds the best place for the pattern near loc, or -1. The cheap answers come first and
// match_bitap runs only when they fail. Null strings throw, empty ones do not: two empty texts
// match at 0.
int diff_match_patch::match_main(const QString &text, const QString &pattern, int loc)
{
    if (text.isNull() || pattern.isNull())
        throw "Null inputs. (match_main)";

    // A position outside the text is moved to its nearest end and not rejected, since callers pass
    // estimates.
    loc = qBound(0, loc, text.length());
    if (text == pattern)
        return 0;
    if (text.isEmpty())
        return -1;
    // An empty pattern is answered here as well, so from this method match_bitap gets at least one
    // character, which its mask needs.
    if (loc + pattern.length() <= text.length() && safeMid(text, loc, pattern.length()) == pattern)
        return loc;
    return match_bitap(text, pattern, loc);
}

// Bitap search from right to left with a growing number of errors. Bit k of a state word says that
// the last k+1 characters of the pattern match the text from this position on. Each round allows
// one error more and reads the states of the round before. The threshold only falls, so later
// rounds must do at least as well as the best match found.
int diff_match_patch::match_bitap(const QString &text, const QString &pattern, int loc)
{
    // Each character of the pattern takes one bit of a 32-bit word.
    if (pattern.length() > Match_MaxBits)
        throw "Pattern too long for this application.";

    const QHash<QChar, quint32> alphabet = match_alphabet(pattern);
    const int patternLength = pattern.length();

    // An exact match near loc bounds how bad a fuzzy match may be.
    float threshold = Match_Threshold;
    int bestLoc = text.indexOf(pattern, loc);
    if (bestLoc != -1) {
        threshold = std::min(match_bitapScore(0, bestLoc, loc, pattern), threshold);
        // The second search runs backwards from beyond loc, because an exact match to the left may
        // be nearer than the one found to the right.
        bestLoc = text.lastIndexOf(pattern, loc + patternLength);
        if (bestLoc != -1)
            threshold = std::min(match_bitapScore(0, bestLoc, loc, pattern), threshold);
    }

    // The first character of the pattern owns the highest bit, so this bit is set when the whole
    // pattern has matched.
    const quint32 matchMask = 1u << (patternLength - 1);
    bestLoc = -1;
    int binMax = patternLength + text.length();
    QVector<quint32> lastRd;
    for (int d = 0; d < patternLength; ++d) {
        // How far from loc can a match with d errors lie and still score within the threshold?
        int binMin = 0;
        int binMid = binMax;
        // The score grows with the distance, so the limit can be found by halving. With 4 pattern
        // characters, a threshold of 0.5 and a Match_Distance of 1000, one error costs 0.25 and
        // leaves 250 characters.
        while (binMin < binMid) {
            if (match_bitapScore(d, loc + binMid, loc, pattern) <= threshold)
                binMin = binMid;
            else
                binMax = binMid;
            binMid = (binMax - binMin) / 2 + binMin;
        }
        // More errors leave less room for distance, so this limit is the upper bound of the next
        // round. It also means that finish never grows, which keeps the reads from lastRd inside
        // its size.
        binMax = binMid;
        // Positions count from one here, so j stands for the text character j - 1 and j + 1 can be
        // read at the right end.
        int start = std::max(1, loc - binMid + 1);
        const int finish = std::min(loc + binMid, text.length()) + patternLength;

        QVector<quint32> rd(finish + 2, 0);
        // With d errors allowed, the last d characters of the pattern may be absent at the right
        // end, so their bits start out set.
        rd[finish + 1] = (1u << d) - 1;
        for (int j = finish; j >= start; --j) {
            // The scan starts beyond the end of the text, where no character can match.
            const quint32 charMatch = (text.length() <= j - 1) ? 0u : alphabet.value(text.at(j - 1), 0u);
            if (d == 0) {
                rd[j] = ((rd.at(j + 1) << 1) | 1u) & charMatch;
            } else {
                // The first part extends a match by an equal character. The others spend one error
                // on top of the previous round: a replaced character, a pattern character absent
                // from the text, or an extra one in the text.
                rd[j] = (((rd.at(j + 1) << 1) | 1u) & charMatch)
                        | (((lastRd.at(j + 1) | lastRd.at(j)) << 1) | 1u) | lastRd.at(j + 1);
            }
            if (rd.at(j) & matchMask) {
                const float score = match_bitapScore(d, j - 1, loc, pattern);
                if (score <= threshold) {
                    threshold = score;
                    bestLoc = j - 1;
                    if (bestLoc > loc) {
                        // Matches right of loc: the left side need only reach as far again.
                        start = std::max(1, 2 * loc - bestLoc);
                    } else {
                        // The scan is at or left of loc and moves away from it, so with the same
                        // errors nothing further on can score better.
                        break;
                    }
                }
            }
        }
        // If one more error is too costly even exactly at loc, further rounds cannot find anything
        // better.
        if (match_bitapScore(d + 1, loc, loc, pattern) > threshold)
            break;
        lastRd = rd;
    }
    return bestLoc;
}

// Zero is perfect and lower is better. One error in 4 characters, found 50 places away with a
// Match_Distance of 1000, scores 0.25 + 0.05 = 0.30. The pattern must not be empty, as its length
// is a divisor.
float diff_match_patch::match_bitapScore(int e, int x, int loc, const QString &pattern) const
{
    const float accuracy = float(e) / float(pattern.length());
    const int proximity = qAbs(loc - x);
    // A distance of zero demands the exact place; it would otherwise be a division by zero.
    if (Match_Distance == 0)
        return proximity == 0 ? accuracy : 1.0f;
    return accuracy + float(proximity) / float(Match_Distance);
}

// Gives each character a mask of the places where it stands in the pattern, the last place being
// bit 0. For "abca", a has bits 3 and 0 (9), b has 4 and c has 2. New entries start at zero, so a
// repeated character just adds its bits.
QHash<QChar, quint32> diff_match_patch::match_alphabet(const QString &pattern) const
{
    QHash<QChar, quint32> alphabet;
    const int length = pattern.length();
    for (int i = 0; i < length; ++i)
        alphabet[pattern.at(i)] |= 1u << (length - i - 1);
    return alphabet;
}

// Surrounds the edits with unchanged text so that the patch can be found again. With Patch_Margin
// 4, start 10, length1 2 and a unique pattern in a text of 30 characters, the context is 6 to 9
// and 12 to 15, so the start becomes 6 and length1 becomes 10.
void diff_match_patch::patch_addContext(Patch &patch, const QString &text) const
{
    if (text.isEmpty())
        return;
    // The text already holds the earlier patches but not this one, hence the start of the new side
    // with the length of the old side.
    QString pattern = safeMid(text, patch.start2, patch.length1);
    int padding = 0;
    // Widen the context until it is unique, within what the matcher can handle.
    while (occursMoreThanOnce(text, pattern) && pattern.length() < Match_MaxBits - Patch_Margin - Patch_Margin) {
        padding += Patch_Margin;
        const int from = std::max(0, patch.start2 - padding);
        const int to = std::min(text.length(), patch.start2 + patch.length1 + padding);
        pattern = safeMid(text, from, to - from);
    }
    // One margin more than uniqueness needs, so that the patch still fits when the nearby text has
    // changed.
    padding += Patch_Margin;

    const int prefixFrom = std::max(0, patch.start2 - padding);
    const QString prefix = safeMid(text, prefixFrom, patch.start2 - prefixFrom);
    if (!prefix.isEmpty())
        patch.diffs.prepend(Diff(EQUAL, prefix));
    const int suffixFrom = patch.start2 + patch.length1;
    const int suffixTo = std::min(text.length(), patch.start2 + patch.length1 + padding);
    const QString suffix = suffixTo > suffixFrom ? safeMid(text, suffixFrom, suffixTo - suffixFrom) : QString();
    if (!suffix.isEmpty())
        patch.diffs.append(Diff(EQUAL, suffix));

    // The context is the same on both sides, so both starts and both lengths change by equal
    // amounts.
    patch.start1 -= prefix.length();
    patch.start2 -= prefix.length();
    patch.length1 += prefix.length() + suffix.length();
    patch.length2 += prefix.length() + suffix.length();
}

QList<Patch> diff_match_patch::patch_make(const QString &text1, const QString &text2)
{
    if (text1.isNull() || text2.isNull())
        throw "Null inputs. (patch_make)";
    QList<Diff> diffs = diff_main(text1, text2, true);
    // With one or two steps there is no equality between two edits that the clean-ups could
    // dissolve.
    if (diffs.size() > 2) {
        diff_cleanupSemantic(diffs);
        diff_cleanupEfficiency(diffs);
    }
    return patch_make(text1, diffs);
}

// Groups the diffs into patches, closing one at each equality of at least two margins. The counts
// follow the position in the old and the new text, and postpatchText is changed edit by edit
// alongside them.
QList<Patch> diff_match_patch::patch_make(const QString &text1, const QList<Diff> &diffs)
{
    if (text1.isNull())
        throw "Null inputs. (patch_make)";

    QList<Patch> patches;
    if (diffs.isEmpty())
        return patches;

    Patch patch;
    int charCount1 = 0;
    int charCount2 = 0;
    // Context comes from the text as it is once the earlier patches have been applied.
    QString prepatchText = text1;
    QString postpatchText = text1;
    for (int i = 0; i < diffs.size(); ++i) {
        const Diff &d = diffs.at(i);
        const int length = d.text.length();
        // The first edit fixes where the patch starts; patch_addContext later moves the start back
        // over the prefix.
        if (patch.diffs.isEmpty() && d.operation != EQUAL) {
            patch.start1 = charCount1;
            patch.start2 = charCount2;
        }

        switch (d.operation) {
        case INSERT:
            patch.diffs.append(d);
            patch.length2 += length;
            // Everything before charCount2 is already in its new form, so the edit goes in exactly
            // there.
            postpatchText = postpatchText.left(charCount2) + d.text + safeMid(postpatchText, charCount2);
            break;
        case DELETE:
            patch.length1 += length;
            patch.diffs.append(d);
            postpatchText = postpatchText.left(charCount2) + safeMid(postpatchText, charCount2 + length);
            break;
        case EQUAL:
            // The last equality is left out, because the closing context is cut from the text
            // instead.
            if (length <= 2 * Patch_Margin && !patch.diffs.isEmpty() && i != diffs.size() - 1) {
                // A short equality inside a patch stays in it.
                patch.diffs.append(d);
                patch.length1 += length;
                patch.length2 += length;
            }
            // At exactly two margins both tests hold: the equality joins the patch and then closes
            // it.
            if (length >= 2 * Patch_Margin && !patch.diffs.isEmpty()) {
                patch_addContext(patch, prepatchText);
                patches.append(patch);
                patch = Patch();
                // Later patches are measured in the text with this one applied, so both the
                // context source and the old count move over to the new side.
                prepatchText = postpatchText;
                charCount1 = charCount2;
            }
            break;
        }

        if (d.operation != INSERT)
            charCount1 += length;
        if (d.operation != DELETE)
            charCount2 += length;
    }
    // No long equality followed the last edits, so their patch is still open.
    if (!patch.diffs.isEmpty()) {
        patch_addContext(patch, prepatchText);
        patches.append(patch);
    }
    return patches;
}

QList<Patch> diff_match_patch::patch_deepCopy(const QList<Patch> &patches) const
{
    // Patches and diffs are values; detaching every list makes the copy independent.
    QList<Patch> copy;
    copy.reserve(patches.size());
    for (const Patch &p : patches) {
        Patch c;
        for (const Diff &d : p.diffs)
            c.diffs.append(Diff(d.operation, d.text));
        c.start1 = p.start1;
        c.start2 = p.start2;
        c.length1 = p.length1;
        c.length2 = p.length2;
        copy.append(c);
    }
    return copy;
}

// Applies the patches in order, each at the best match near its expected place, and reports which
// ones found one. The flags belong to the patches after splitting, so there may be more of them
// than patches passed in. A patch without a match is skipped and the others still go on.
QPair<QString, QVector<bool>> diff_match_patch::patch_apply(const QList<Patch> &patchesIn, const QString &textIn)
{
    if (patchesIn.isEmpty())
        return qMakePair(textIn, QVector<bool>());

    // Padding and splitting rewrite starts, lengths and diffs, so they work on a copy.
    QList<Patch> patches = patch_deepCopy(patchesIn);
    // Padding comes before splitting because it can lengthen the first and last patch beyond the
    // matcher's limit.
    const QString nullPadding = patch_addPadding(patches);
    QString text = nullPadding + textIn + nullPadding;
    patch_splitMax(patches);

    QVector<bool> results(patches.size(), false);
    // Offset between where patches expected their text and where it was found.
    int delta = 0;
    for (int x = 0; x < patches.size(); ++x) {
        const Patch &patch = patches.at(x);
        const int expectedLoc = patch.start2 + delta;
        const QString text1 = diff_text1(patch.diffs);
        int startLoc;
        int endLoc = -1;
        if (text1.length() > Match_MaxBits) {
            // Too long for the matcher: find both ends separately.
            startLoc = match_main(text, text1.left(Match_MaxBits), expectedLoc);
            if (startLoc != -1) {
                // The tail is sought where it would lie if the text in between had kept its
                // length. It must begin after the head, or the pair does not enclose a range.
                endLoc = match_main(text, text1.right(Match_MaxBits), expectedLoc + text1.length() - Match_MaxBits);
                if (endLoc == -1 || startLoc >= endLoc)
                    startLoc = -1;
            }
        } else {
            startLoc = match_main(text, text1, expectedLoc);
        }

        if (startLoc == -1) {
            results[x] = false;
            // Later patches count on this one's change in length. If a patch from 10 to 13
            // characters fails, the text behind it lies 3 places further left than they expect.
            delta -= patch.length2 - patch.length1;
            continue;
        }

        results[x] = true;
        delta = startLoc - expectedLoc;
        // With two ends found, the range runs to the end of the tail match, so it may be longer or
        // shorter than text1.
        const QString text2 = (endLoc == -1) ? safeMid(text, startLoc, text1.length())
                                             : safeMid(text, startLoc, endLoc + Match_MaxBits - startLoc);
        if (text1 == text2) {
            text = text.left(startLoc) + diff_text2(patch.diffs) + safeMid(text, startLoc + text1.length());
            continue;
        }

        // The text differs a little from what the patch expects: map its edits onto what is there.
        QList<Diff> diffs = diff_main(text1, text2, false);
        // For a long text only the two ends were matched, so the middle may be quite different.
        // With 100 characters and a threshold of 0.5, more than 50 differences reject the patch.
        if (text1.length() > Match_MaxBits
            && float(diff_levenshtein(diffs)) / float(text1.length()) > Patch_DeleteThreshold) {
            results[x] = false;
            continue;
        }
        diff_cleanupSemanticLossless(diffs);
        int index1 = 0;
        for (const Diff &d : patch.diffs) {
            if (d.operation != EQUAL) {
                // diff_xIndex turns a position in the patch's text into one in the text that was
                // found.
                const int index2 = diff_xIndex(diffs, index1);
                if (d.operation == INSERT) {
                    text = text.left(startLoc + index2) + d.text + safeMid(text, startLoc + index2);
                } else {
                    text = text.left(startLoc + index2)
                           + safeMid(text, startLoc + diff_xIndex(diffs, index1 + d.text.length()));
                }
            }
            // index1 follows the text as it is being changed: inserted characters are now there
            // and are stepped over, deleted ones are gone.
            if (d.operation != DELETE)
                index1 += d.text.length();
        }
    }

    text = safeMid(text, nullPadding.length(), text.length() - 2 * nullPadding.length());
    return qMakePair(text, results);
}

// Gives edits at the very start or end of the text some context to match. The padding consists of
// the characters 1 to Patch_Margin and is returned so that the caller can put it around the text
// and cut it off again. The list must not be empty.
QString diff_match_patch::patch_addPadding(QList<Patch> &patches)
{
    const int paddingLength = Patch_Margin;
    QString nullPadding;
    for (int x = 1; x <= paddingLength; ++x)
        nullPadding += QChar(ushort(x));

    // The text gets the padding in front, which moves every position by its length.
    for (Patch &p : patches) {
        p.start1 += paddingLength;
        p.start2 += paddingLength;
    }

    Patch &first = patches.first();
    if (first.diffs.isEmpty() || first.diffs.first().operation != EQUAL) {
        first.diffs.prepend(Diff(EQUAL, nullPadding));
        first.start1 -= paddingLength;
        first.start2 -= paddingLength;
        first.length1 += paddingLength;
        first.length2 += paddingLength;
    } else if (paddingLength > first.diffs.first().text.length()) {
        Diff &firstDiff = first.diffs.first();
        const int extra = paddingLength - firstDiff.text.length();
        // A short context is filled up with the end of the padding, which is what precedes the
        // text. With a margin of 4 and 3 context characters, the fourth padding character is
        // added, and a start of 0 becomes 0 + 4 - 1 = 3.
        firstDiff.text = safeMid(nullPadding, firstDiff.text.length()) + firstDiff.text;
        first.start1 -= extra;
        first.start2 -= extra;
        first.length1 += extra;
        first.length2 += extra;
    }

    Patch &last = patches.last();
    if (last.diffs.isEmpty() || last.diffs.last().operation != EQUAL) {
        last.diffs.append(Diff(EQUAL, nullPadding));
        last.length1 += paddingLength;
        last.length2 += paddingLength;
    } else if (paddingLength > last.diffs.last().text.length()) {
        Diff &lastDiff = last.diffs.last();
        const int extra = paddingLength - lastDiff.text.length();
        // At the end the padding follows the text, so its first characters are the ones to add.
        lastDiff.text += nullPadding.left(extra);
        last.length1 += extra;
        last.length2 += extra;
    }
    return nullPadding;
}

// Cuts patches whose old side exceeds Match_MaxBits into pieces that the matcher can handle. Each
// piece starts with the last characters of the piece before it and ends with the first ones of
// what remains.
void diff_match_patch::patch_splitMax(QList<Patch> &patches)
{
    const int patchSize = Match_MaxBits;
    for (int x = 0; x < patches.size(); ++x) {
        if (patches.at(x).length1 <= patchSize)
            continue;
        Patch bigPatch = patches.takeAt(x);
        // Taking the patch out and stepping back lets the pieces go in at its place; the outer
        // loop then continues behind the last of them.
        --x;
        int start1 = bigPatch.start1;
        int start2 = bigPatch.start2;
        QString precontext;
        while (!bigPatch.diffs.isEmpty()) {
            Patch patch;
            bool empty = true;
            patch.start1 = start1 - precontext.length();
            patch.start2 = start2 - precontext.length();
            if (!precontext.isEmpty()) {
                patch.length1 = precontext.length();
                patch.length2 = precontext.length();
                patch.diffs.append(Diff(EQUAL, precontext));
            }
            // One margin is kept free for the context added after the loop.
            while (!bigPatch.diffs.isEmpty() && patch.length1 < patchSize - Patch_Margin) {
                const Operation type = bigPatch.diffs.first().operation;
                QString diffText = bigPatch.diffs.first().text;
                // An insertion is not part of the text to be matched and does not count towards
                // length1, so it goes in whole at any length.
                if (type == INSERT) {
                    patch.length2 += diffText.length();
                    start2 += diffText.length();
                    patch.diffs.append(bigPatch.diffs.takeFirst());
                    empty = false;
                } else if (type == DELETE && patch.diffs.size() == 1 && patch.diffs.first().operation == EQUAL
                           && diffText.length() > 2 * patchSize) {
                    // A long deletion goes whole; it is matched by its two ends.
                    patch.length1 += diffText.length();
                    start1 += diffText.length();
                    empty = false;
                    patch.diffs.append(Diff(type, diffText));
                    bigPatch.diffs.removeFirst();
                } else {
                    // Takes only what fits. With a limit of 32, a margin of 4 and 4 characters of
                    // leading context, 24 are left for this diff and the rest waits for the next
                    // piece.
                    diffText = diffText.left(std::min(diffText.length(), patchSize - patch.length1 - Patch_Margin));
                    patch.length1 += diffText.length();
                    start1 += diffText.length();
                    if (type == EQUAL) {
                        patch.length2 += diffText.length();
                        start2 += diffText.length();
                    } else {
                        empty = false;
                    }
                    patch.diffs.append(Diff(type, diffText));
                    if (diffText == bigPatch.diffs.first().text)
                        bigPatch.diffs.removeFirst();
                    else
                        bigPatch.diffs.first().text = safeMid(bigPatch.diffs.first().text, diffText.length());
                }
            }
            // The leading context comes from the new side, since the earlier piece will have been
            // applied by then, while the trailing context comes from the old side, which is still
            // unchanged.
            precontext = diff_text2(patch.diffs).right(Patch_Margin);
            const QString postcontext = diff_text1(bigPatch.diffs).left(Patch_Margin);
            if (!postcontext.isEmpty()) {
                patch.length1 += postcontext.length();
                patch.length2 += postcontext.length();
                if (!patch.diffs.isEmpty() && patch.diffs.last().operation == EQUAL)
                    patch.diffs.last().text += postcontext;
                else
                    patch.diffs.append(Diff(EQUAL, postcontext));
            }
            // A piece that is only context changes nothing and is dropped; start1 and start2 have
            // already moved past it.
            if (!empty)
                patches.insert(++x, patch);
        }
    }
}

// Each patch ends in a line feed, so plain joining gives text that patch_fromText can split again.
QString diff_match_patch::patch_toText(const QList<Patch> &patches) const
{
    QString text;
    for (const Patch &p : patches)
        text += p.toString();
    return text;
}

// Reads what patch_toText writes: a header, then signed lines up to the next header. Bad input
// throws a QString, unlike the other errors here, which throw string literals, so a handler for
// one kind does not catch the other.
QList<Patch> diff_match_patch::patch_fromText(const QString &textline) const
{
    QList<Patch> patches;
    if (textline.isEmpty())
        return patches;

    static const QRegularExpression header(QStringLiteral("^@@ -(\\d+),?(\\d*) \\+(\\d+),?(\\d*) @@$"));
    // Dropping empty parts removes the one after the last line feed and makes sure that each line
    // has a first character to read as its sign.
    const QStringList lines = textline.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    int index = 0;
    while (index < lines.size()) {
        const QRegularExpressionMatch m = header.match(lines.at(index));
        if (!m.hasMatch())
            throw QStringLiteral("Invalid patch string: %1").arg(lines.at(index));

        Patch patch;
        // Undoes rangeText: "5" gives start 4 and length 1, "5,3" gives 4 and 3, and "4,0" keeps 4
        // because an empty range was written without adding one.
        auto readRange = [&m](int group, int &start, int &length) {
            start = m.captured(group).toInt();
            const QString lengthText = m.captured(group + 1);
            if (lengthText.isEmpty()) {
                --start;
                length = 1;
            } else if (lengthText == QLatin1String("0")) {
                length = 0;
            } else {
                --start;
                length = lengthText.toInt();
            }
        };
        readRange(1, patch.start1, patch.length1);
        readRange(3, patch.start2, patch.length2);
        ++index;

        while (index < lines.size()) {
            const QString &line = lines.at(index);
            const QChar sign = line.at(0);
            // Diff text follows a sign, so an @ at the start of a line can only open a new header.
            if (sign == QLatin1Char('@'))
                break;
            QString body = line.mid(1);
            // A literal "+" must survive percent-decoding.
            body.replace(QLatin1Char('+'), QStringLiteral("%2B"));
            const QString decoded = QUrl::fromPercentEncoding(body.toLocal8Bit());
            if (sign == QLatin1Char('-'))
                patch.diffs.append(Diff(DELETE, decoded));
            else if (sign == QLatin1Char('+'))
                patch.diffs.append(Diff(INSERT, decoded));
            else if (sign == QLatin1Char(' '))
                patch.diffs.append(Diff(EQUAL, decoded));
            else
                throw QStringLiteral("Invalid patch mode '%1' in: %2").arg(QString(sign), decoded);
            ++index;
        }
        patches.append(patch);
    }
    return patches;
}

} // namespace UIUtil
} // namespace Orvan
