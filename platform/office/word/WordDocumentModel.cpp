/*
 * Keeps a document as paragraphs made of runs and maps character positions onto them for editing,
 * formatting and reading. Every paragraph takes one position more than its runs, for its mark;
 * fields, pictures and tables are units that an edit never cuts in two. Edits use splitAt to get a
 * run boundary where they need one, then tell the caches from which paragraph on they are stale,
 * so starts, lengths, captions and headings are worked out again only when asked for. An edit
 * counter guards the place the word walk remembers, which lets wordAt and text go on without a new
 * search.
 */
#include "platform/office/word/WordDocumentModel.h"

#include <algorithm>
#include <limits>

namespace Orvan {
namespace Office {

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QChar::Nbsp;
}

bool isParagraphBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar::ParagraphSeparator;
}

// What a character is to the word walk: 1 a letter or digit, 0 a blank, 2 anything else.
// Called per character of every word walked, so the ASCII answer comes first and inline.
inline int wordClass(QChar c)
{
    // The underscore goes with the letters and digits, so my_name is walked as one word.
    const char16_t u = c.unicode();
    if (u < 0x80) {
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_')
            return 1;
        return u == ' ' || u == '\t' ? 0 : 2;
    }
    if (c.isLetterOrNumber())
        return 1;
    if (isBlank(c))
        return 0;
    return 2;
}

bool sameFormat(const WordDocumentModel::Run &a, const WordDocumentModel::Run &b)
{
    return a.bold == b.bold && a.italic == b.italic && a.underline == b.underline;
}

} // namespace

// The count starts at 1 for the mark, so an empty paragraph has length 1. The result is kept until
// lengthChanged() is called, which has to go with every change to the size of the runs.
int WordDocumentModel::Paragraph::length() const
{
    if (m_length >= 0)
        return m_length;
    int total = 1;
    for (const Run &run : runs)
        total += run.length();
    m_length = total;
    return total;
}

// What the caller will change is not known here, so every cached value is dropped beforehand.
// Finish the edits before asking for a length or position: that fills the caches again, and later
// changes through the reference would go unnoticed.
QVector<WordDocumentModel::Paragraph> &WordDocumentModel::editParagraphs()
{
    ++m_edits;
    paragraphsMovedFrom(0);
    for (Paragraph &paragraph : m_paragraphs)
        paragraph.lengthChanged();
    invalidateFrom(0);
    m_length = -1;
    m_headingsKnown = false;
    return m_paragraphs;
}

// Runs other than fields are left alone. Going from "9" to "10" adds 1 to the document's length
// and moves the paragraphs after this one, while its own start stays valid. The difference has to
// be taken before the old text is overwritten.
void WordDocumentModel::setFieldResult(int paragraph, int run, const QString &text)
{
    Paragraph &para = m_paragraphs[paragraph];
    Run &field = para.runs[run];
    if (field.kind != Run::Field)
        return;
    lengthChangedBy(text.size() - field.text.size());
    field.text = text;
    para.lengthChanged();
    invalidateFrom(paragraph + 1);
}

// Counts the captions above the paragraph, not its own. The counts per label are kept for the
// first m_captionsUpTo paragraphs and carried on from there: after a call for 10, one for 12 reads
// just paragraphs 10 and 11. Asking for an earlier paragraph, or a move among those already
// counted, starts again from 0.
int WordDocumentModel::captionsBefore(int paragraph, const QString &label) const
{
    paragraph = std::max(0, std::min(paragraph, int(m_paragraphs.size())));
    if (m_movedFrom < m_captionsUpTo || paragraph < m_captionsUpTo) {
        m_captionCounts.clear();
        m_captionsUpTo = 0;
    }
    for (int p = m_captionsUpTo; p < paragraph; ++p) {
        const QString &caption = m_paragraphs.at(p).captionLabel;
        if (!caption.isEmpty())
            ++m_captionCounts[caption];
    }
    m_captionsUpTo = paragraph;
    m_movedFrom = std::numeric_limits<int>::max();
    return m_captionCounts.value(label);
}

// Built on the first call after headings may have changed. The entries are paragraph indices in
// document order, not positions.
const QVector<int> &WordDocumentModel::headingParagraphs() const
{
    if (!m_headingsKnown) {
        m_headings.clear();
        for (int p = 0; p < m_paragraphs.size(); ++p) {
            if (isHeading(m_paragraphs.at(p).style))
                m_headings.append(p);
        }
        m_headingsKnown = true;
    }
    return m_headings;
}

// Case and surplus blanks make no difference. Heading numbers run downwards, so "heading 3" gives
// StyleHeading1 - 2. A level outside 1 to 9, like any unknown name, gives Normal.
int WordDocumentModel::styleNumber(const QString &name)
{
    const QString simple = name.simplified();
    if (simple.compare(QLatin1String("Title"), Qt::CaseInsensitive) == 0)
        return StyleTitle;
    if (simple.compare(QLatin1String("Caption"), Qt::CaseInsensitive) == 0)
        return StyleCaption;
    if (simple.startsWith(QLatin1String("Heading "), Qt::CaseInsensitive)) {
        bool ok = false;
        const int level = simple.mid(8).toInt(&ok);
        if (ok && level >= 1 && level <= 9)
            return StyleHeading1 - (level - 1);
    }
    return StyleNormal;
}

// Joins the first `count` runs, or all of them when it is negative. Pictures and tables add
// nothing, and blanks at both ends are dropped.
QString WordDocumentModel::Paragraph::plainText(int count) const
{
    const int end = count < 0 ? runs.size() : std::min(count, int(runs.size()));
    // A heading is mostly one run, whose text is then shared rather than copied.
    if (end == 1 && (runs.at(0).kind == Run::Text || runs.at(0).kind == Run::Field))
        return runs.at(0).text.trimmed();
    QString text;
    for (int i = 0; i < end; ++i) {
        if (runs.at(i).kind == Run::Text || runs.at(i).kind == Run::Field)
            text += runs.at(i).text;
    }
    return text.trimmed();
}

// A new document starts with one empty paragraph, as the position lookups need one to point at.
WordDocumentModel::WordDocumentModel()
{
    m_paragraphs.append(Paragraph());
}

// m_validUpTo is the number of leading paragraphs whose start is known, and this can only lower
// it. Raising the edit counter makes the remembered word place stale as well.
void WordDocumentModel::invalidateFrom(int paragraph)
{
    ++m_edits;
    m_validUpTo = std::min(m_validUpTo, std::max(0, paragraph));
}

// Carries on from the last known start instead of from the top. Lengths of 3, 1 and 6 give the
// starts 0, 3 and 4.
void WordDocumentModel::ensureOffsetsUpTo(int paragraph) const
{
    const int count = m_paragraphs.size();
    if (m_starts.size() != count)
        m_starts.resize(count);
    const int last = std::min(paragraph, count - 1);
    if (m_validUpTo > last)
        return;
    int i = m_validUpTo;
    int offset = i == 0 ? 0 : m_starts.at(i - 1) + m_paragraphs.at(i - 1).length();
    for (; i <= last; ++i) {
        m_starts[i] = offset;
        offset += m_paragraphs.at(i).length();
    }
    m_validUpTo = last + 1;
}

int WordDocumentModel::length() const
{
    if (m_length < 0) {
        int total = 0;
        for (const Paragraph &paragraph : m_paragraphs)
            total += paragraph.length();
        m_length = total;
    }
    return m_length;
}

int WordDocumentModel::paragraphStart(int index) const
{
    ensureOffsetsUpTo(index);
    return m_starts.at(index);
}

// A position at or before 0 gives the first paragraph, one past the end the last. The paragraph
// remembered from the previous call may be out of date; it is checked against the starts before it
// is used.
int WordDocumentModel::paragraphAt(int position) const
{
    if (position <= 0)
        return 0;
    const int count = m_paragraphs.size();
    if (m_starts.size() != count)
        m_starts.resize(count);
    // Offsets are worked out only as far as the paragraph that holds the position.
    while (m_validUpTo < count
           && (m_validUpTo == 0 || m_starts.at(m_validUpTo - 1) + m_paragraphs.at(m_validUpTo - 1).length() <= position))
        ensureOffsetsUpTo(m_validUpTo);
    const int known = m_validUpTo;
    // The calls keep asking about the paragraph last found or the one after it (writing at the
    // end, walking word by word): those are looked at before searching.
    for (int h = std::max(0, m_lastParagraph); h < std::min(known, m_lastParagraph + 2); ++h) {
        if (m_starts.at(h) <= position && (h + 1 == known || position < m_starts.at(h + 1))) {
            m_lastParagraph = h;
            return h;
        }
    }
    // The first start beyond the position belongs to the following paragraph: with starts 0, 3 and
    // 4, position 3 finds index 2 and so gives paragraph 1. Entries from `known` on may be stale
    // and stay out of the search.
    const auto it = std::upper_bound(m_starts.cbegin(), m_starts.cbegin() + known, position);
    m_lastParagraph = int(it - m_starts.cbegin()) - 1;
    return m_lastParagraph;
}

// Returns the run index at which something placed at `local` belongs, cutting a text run if it
// must: "Hello" at 2 becomes "He" and "llo", and the result is 1. No length changes, but the
// indices of the runs after the cut move up by one. At the paragraph mark the result is the number
// of runs.
int WordDocumentModel::splitAt(int paragraph, int local)
{
    Paragraph &para = m_paragraphs[paragraph];
    int offset = 0;
    for (int i = 0; i < para.runs.size(); ++i) {
        if (offset == local)
            return i;
        const int length = para.runs.at(i).length();
        if (local < offset + length) {
            if (para.runs.at(i).kind != Run::Text)
                return i + 1; // inside a unit: the unit stays whole
            Run tail = para.runs.at(i);
            tail.text = tail.text.mid(local - offset);
            para.runs[i].text.truncate(local - offset);
            para.runs.insert(i + 1, tail);
            return i + 1;
        }
        offset += length;
    }
    return para.runs.size();
}

// Moves a position strictly inside a unit to the unit's end: for a field from 5 to 9, position 7
// becomes 9. The unit's edges and places within text stay as they are.
int WordDocumentModel::snap(int position) const
{
    const int p = paragraphAt(position);
    const Paragraph &para = m_paragraphs.at(p);
    const int local = position - paragraphStart(p);
    int offset = 0;
    for (const Run &run : para.runs) {
        const int length = run.length();
        if (local > offset && local < offset + length && run.kind != Run::Text)
            return paragraphStart(p) + offset + length;
        offset += length;
        if (offset >= local)
            break;
    }
    return position;
}

// Writes the text piece by piece, with a paragraph mark for each break character, and returns the
// number of positions added: "a", a break and "b" give 3. The loop runs one step past the last
// character so that the final piece is written too.
int WordDocumentModel::insertText(int position, const QString &text)
{
    if (text.isEmpty())
        return 0;
    position = std::max(0, std::min(snap(position), storyEnd()));
    int inserted = 0;
    int from = 0;
    for (int i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isParagraphBreak(text.at(i)))
            continue;
        const QString piece = text.mid(from, i - from);
        if (!piece.isEmpty()) {
            const int p = paragraphAt(position);
            const int local = position - paragraphStart(p);
            const int index = splitAt(p, local);
            Paragraph &para = m_paragraphs[p];
            para.lengthChanged();
            // Text after a text run joins it and so takes its format. After a unit a new run
            // copies the unit's format, and at the start of a paragraph it begins without any.
            if (index > 0 && para.runs.at(index - 1).kind == Run::Text) {
                para.runs[index - 1].text += piece;
            } else {
                Run run;
                run.text = piece;
                if (index > 0) {
                    run.bold = para.runs.at(index - 1).bold;
                    run.italic = para.runs.at(index - 1).italic;
                    run.underline = para.runs.at(index - 1).underline;
                }
                para.runs.insert(index, run);
            }
            invalidateFrom(p + 1);
            lengthChangedBy(piece.size());
            position += piece.size();
            inserted += piece.size();
        }
        if (i < text.size()) {
            insertParagraphMark(position);
            ++position;
            ++inserted;
        }
        from = i + 1;
    }
    return inserted;
}

// The runs from the position on move into a new paragraph behind this one. Only they and the style
// are handed on; a bookmark or caption label stays with the first part.
void WordDocumentModel::insertParagraphMark(int position)
{
    position = std::max(0, std::min(snap(position), storyEnd()));
    const int p = paragraphAt(position);
    const int index = splitAt(p, position - paragraphStart(p));
    Paragraph next;
    Paragraph &para = m_paragraphs[p];
    next.runs = para.runs.mid(index);
    para.runs.resize(index);
    para.lengthChanged();
    const bool emptyTail = next.runs.isEmpty();
    // The heading numbers descend, so Heading 1 is the upper bound here. A mark at the end of a
    // heading starts Normal text, while one in its middle leaves two headings.
    const bool headingLike = (para.style <= StyleHeading1 && para.style >= StyleHeading9)
        || para.style == StyleTitle || para.style == StyleCaption;
    next.style = emptyTail && headingLike ? int(StyleNormal) : para.style;
    m_paragraphs.insert(p + 1, next);
    invalidateFrom(p + 1);
    paragraphsMovedFrom(p + 1);
    m_headingsKnown = false;
    lengthChangedBy(1);
}

// The end is held at storyEnd(). When the range runs over paragraph marks, what is left of the
// last paragraph joins the first one, which keeps its own style.
void WordDocumentModel::removeRange(int start, int end)
{
    start = std::max(0, start);
    end = std::min(end, storyEnd());
    if (end <= start)
        return;
    const int first = paragraphAt(start);
    const int last = paragraphAt(end);
    int before = 0;
    for (int p = first; p <= last; ++p)
        before += m_paragraphs.at(p).length();
    // The start first: splitting there moves the run indices after it.
    const int firstIndex = splitAt(first, start - paragraphStart(first));
    const int lastIndex = splitAt(last, end - paragraphStart(last));
    if (first == last) {
        Paragraph &para = m_paragraphs[first];
        para.runs.remove(firstIndex, lastIndex - firstIndex);
        para.lengthChanged();
    } else {
        Paragraph &head = m_paragraphs[first];
        head.lengthChanged();
        head.runs.resize(firstIndex);
        head.runs += m_paragraphs.at(last).runs.mid(lastIndex);
        m_paragraphs.remove(first + 1, last - first);
        m_headingsKnown = false;
        paragraphsMovedFrom(first + 1);
    }
    invalidateFrom(first);
    // The lengths are compared instead of using end - start, because an end inside a unit takes
    // the whole unit away. Removing 2 to 5 from the paragraphs "abc" and "def" leaves "abef": 5 -
    // 8 gives -3.
    lengthChangedBy(m_paragraphs.at(first).length() - before);
}

// Replaces the range with the unit; with an equal start and end nothing is removed. The run index
// is worked out after the removal, since that changes the runs.
int WordDocumentModel::insertUnit(int start, int end, const Run &unit)
{
    start = std::max(0, std::min(snap(start), storyEnd()));
    removeRange(start, end);
    const int p = paragraphAt(start);
    const int index = splitAt(p, start - paragraphStart(p));
    m_paragraphs[p].runs.insert(index, unit);
    m_paragraphs[p].lengthChanged();
    invalidateFrom(p + 1);
    lengthChangedBy(unit.length());
    return unit.length();
}

bool WordDocumentModel::hasCharacterFormat(int first, int last, int start, int end, int bold, int italic,
                                           int underline) const
{
    // A negative bold, italic or underline is not asked about, 0 means off and anything above on.
    // Runs that do not overlap the range are passed over.
    for (int p = first; p <= last; ++p) {
        int offset = paragraphStart(p);
        for (const Run &run : m_paragraphs.at(p).runs) {
            const int runEnd = offset + run.length();
            if (runEnd > start && offset < end
                && ((bold >= 0 && run.bold != (bold != 0)) || (italic >= 0 && run.italic != (italic != 0))
                    || (underline >= 0 && run.underline != (underline != 0))))
                return false;
            offset = runEnd;
            if (offset >= end)
                break;
        }
    }
    return true;
}

void WordDocumentModel::setCharacterFormat(int start, int end, int bold, int italic, int underline)
{
    if (end <= start)
        return;
    const int first = paragraphAt(start);
    const int last = paragraphAt(std::min(end, length()) - 1);
    // Text typed is mostly set to the format it has already: nothing to split or join then.
    if (hasCharacterFormat(first, last, start, end, bold, italic, underline))
        return;
    // Formatting moves no character, so starts and lengths stay valid. The run indices in the
    // remembered word place do not, which is why the counter goes up.
    ++m_edits;
    for (int p = first; p <= last; ++p) {
        const int paraStart = paragraphStart(p);
        // The start is cut first, so that the cut at the end leaves `from` correct. The mark
        // belongs to no run, so its place is the furthest the end can go.
        const int from = splitAt(p, std::max(0, start - paraStart));
        const int to = splitAt(p, std::min(end - paraStart, m_paragraphs.at(p).length() - 1));
        Paragraph &para = m_paragraphs[p];
        for (int i = from; i < to; ++i) {
            Run &run = para.runs[i];
            if (bold >= 0)
                run.bold = bold != 0;
            if (italic >= 0)
                run.italic = italic != 0;
            if (underline >= 0)
                run.underline = underline != 0;
        }
        // Runs split for the change and now alike join again, so long texts stay few runs.
        for (int i = para.runs.size() - 1; i > 0; --i) {
            // Going backwards, a removal does not disturb the indices still to be visited.
            if (para.runs.at(i).kind == Run::Text && para.runs.at(i - 1).kind == Run::Text
                && sameFormat(para.runs.at(i), para.runs.at(i - 1))) {
                para.runs[i - 1].text += para.runs.at(i).text;
                para.runs.remove(i);
            }
        }
    }
}

void WordDocumentModel::setParagraphStyle(int start, int end, int style)
{
    const int first = paragraphAt(start);
    // end - 1 is the last position inside the range, so 0 to 4 over "abc" and its mark leaves the
    // next paragraph alone. An empty range still styles the paragraph it stands in.
    const int last = paragraphAt(std::max(start, end - 1));
    for (int p = first; p <= last; ++p)
        m_paragraphs[p].style = style;
    m_headingsKnown = false;
}

// Gives one character for every position: a paragraph mark reads as '\r', a picture or table as
// the object replacement character. From the paragraphs "ab" and "cd", 1 to 4 gives "b", '\r' and
// "c".
QString WordDocumentModel::text(int start, int end) const
{
    QString result;
    if (end <= start)
        return result;
    // The word the walk has just found, read from its run.
    if (m_wordPlace.wordStart == start && m_wordPlace.edits == m_edits && m_wordPlace.wordRun >= 0) {
        const Run &run = m_paragraphs.at(m_wordPlace.paragraph).runs.at(m_wordPlace.wordRun);
        if (end <= m_wordPlace.wordRunStart + run.text.size())
            return run.text.mid(start - m_wordPlace.wordRunStart, end - start);
    }
    const int first = paragraphAt(start);
    // A word walk asks for one word at a time, which mostly lies inside one run.
    {
        int offset = paragraphStart(first);
        for (const Run &run : m_paragraphs.at(first).runs) {
            const bool unit = run.kind == Run::Picture || run.kind == Run::Table;
            const int size = unit ? 1 : run.text.size();
            if (start < offset + size) {
                // A range that goes on past this run, or starts at a picture or table, is left to
                // the general loop below.
                if (!unit && end <= offset + size)
                    return run.text.mid(start - offset, end - start);
                break;
            }
            offset += size;
        }
    }
    for (int p = first; p < m_paragraphs.size(); ++p) {
        int offset = paragraphStart(p);
        if (offset >= end)
            break;
        for (const Run &run : m_paragraphs.at(p).runs) {
            const QString shown = run.kind == Run::Picture || run.kind == Run::Table
                ? QString(QChar::ObjectReplacementCharacter)
                : run.text;
            const int from = std::max(start, offset);
            const int to = std::min(end, offset + shown.size());
            if (to > from)
                result += shown.mid(from - offset, to - from);
            offset += shown.size();
        }
        if (offset >= start && offset < end)
            result += QLatin1Char('\r');
    }
    return result;
}

// Also forgets the word found before. wordAt therefore fills in wordStart and its run after this
// call, not before it. A run of -1 makes the next call search for the run.
void WordDocumentModel::keepWordPlace(int position, int paragraph, int paragraphStart, int run, int runStart) const
{
    m_wordPlace = WordPlace{m_edits, position, paragraph, paragraphStart, run, runStart, -1, -1, 0};
}

// Gives the span from the position to the end of the word and the blanks behind it: "Hi, you"
// walked from 0 gives 0 to 2, 2 to 4 and 4 to 7. A position in the middle of a word is not moved
// back to its start. Paragraph marks and units are words of their own, and at the document's end
// the result is false.
bool WordDocumentModel::wordAt(int position, int *start, int *end) const
{
    if (position < 0)
        position = 0;
    if (position >= length())
        return false;
    // The walk asks for the word after the one it found last: its place is known then, and a
    // word's end is never inside a unit.
    const bool known = m_wordPlace.position == position && m_wordPlace.edits == m_edits;
    if (!known)
        position = snap(position);
    const int p = known ? m_wordPlace.paragraph : paragraphAt(position);
    const int paraStart = known ? m_wordPlace.paragraphStart : paragraphStart(p);
    const Paragraph &para = m_paragraphs.at(p);
    const int markAt = paraStart + para.length() - 1;
    if (position >= markAt) {
        *start = markAt;
        *end = markAt + 1;
        if (p + 1 < m_paragraphs.size())
            keepWordPlace(markAt + 1, p + 1, markAt + 1, 0, markAt + 1);
        return true;
    }
    // The paragraph's characters from the position on, stopping at the first unit.
    int offset = paraStart;
    int i = 0;
    if (known && m_wordPlace.run >= 0) {
        i = m_wordPlace.run;
        offset = m_wordPlace.runStart;
    } else {
        for (; i < para.runs.size(); ++i) {
            const int length = para.runs.at(i).length();
            if (position < offset + length)
                break;
            offset += length;
        }
    }
    const Run &here = para.runs.at(i);
    if (here.kind != Run::Text) {
        *start = offset;
        *end = offset + here.length();
        // The unit ends where the next run begins. With no run left the next position is the mark,
        // which is recognised before any run is looked at.
        keepWordPlace(*end, p, paraStart, i + 1 < para.runs.size() ? i + 1 : -1, *end);
        return true;
    }
    // Read in place through the text runs that follow, not copied: the walk asks for every word.
    // The characters of the run being read are stepped through by pointer; a run's end is
    // where the next text run, if any, is taken up.
    int runIndex = i;
    const QChar *runBegin = here.text.constData();
    const QChar *c = runBegin + (position - offset);
    const QChar *stop = runBegin + here.text.size();
    int at = position;
    bool ended = false; // at a unit or the mark: no later run is read
    // Takes up the next text run when the current one is used up, passing over empty ones. At a
    // unit or after the last run the pointers all become null, so further calls return false and
    // inRun below comes out as 0.
    const auto more = [&]() {
        while (c == stop) {
            if (ended)
                return false;
            if (++runIndex >= para.runs.size() || para.runs.at(runIndex).kind != Run::Text) {
                runBegin = c = stop = nullptr;
                ended = true;
                return false;
            }
            const QString &text = para.runs.at(runIndex).text;
            runBegin = c = text.constData();
            stop = c + text.size();
        }
        return true;
    };
    const int cls = wordClass(*c);
    if (cls == 1) {
        while (more() && wordClass(*c) == 1) {
            ++c;
            ++at;
        }
    } else if (cls == 2) {
        ++c;
        ++at;
    }
    while (more() && isBlank(*c)) {
        ++c;
        ++at;
    }
    // If the scan stopped 3 characters into a run, that run starts at `at` - 3. If it stopped at a
    // unit, inRun is 0 and the unit starts at `at` itself.
    const int inRun = int(c - runBegin);
    *start = position;
    *end = at;
    // Where the scan stopped is where the next word starts: in a run, at a unit or at the mark.
    if (runIndex < para.runs.size() && inRun < para.runs.at(runIndex).length())
        keepWordPlace(at, p, paraStart, runIndex, at - inRun);
    else
        keepWordPlace(at, p, paraStart, -1, 0);
    // Only a word that ends within the run it began in is remembered, as text reads it from that
    // one run. A word half in bold lies in two runs and is put together by the general loop there.
    if (at <= offset + here.text.size()) {
        m_wordPlace.wordStart = position;
        m_wordPlace.wordRun = i;
        m_wordPlace.wordRunStart = offset;
    }
    return true;
}

} // namespace Office
} // namespace Orvan
