#pragma once

#include <algorithm>
#include <memory>

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTypeInfo>
#include <QVector>

namespace Orvan {
namespace Office {

// The text of one Word document as the automation calls see it: paragraphs of runs, each
// character at an offset counted from 0, every paragraph ending in one paragraph mark, the last
// paragraph always present. A field or a picture is one unit that no insertion splits; its
// length is the length of its shown result (a picture counts 1).
//
// Words, for the word-by-word walk: letters and digits with the blanks that follow make one
// word; any other character (with its blanks) is a word of its own; a paragraph mark is a
// word; a field or picture is a word.
class WordDocumentModel
{
public:
    // Built-in style numbers the automation protocol uses.
    enum BuiltInStyle {
        StyleNormal = -1,
        StyleHeading1 = -2,  // Heading 1 … 9 are -2 … -10
        StyleHeading9 = -10,
        StyleTitle = -63,
        StyleCaption = -35,
    };

    // A table: a grid of cells, each with its text, paragraph alignment and font style.
    struct TableCell
    {
        QString text;
        int alignment = 0; // 0 left, 1 centred, 2 right, 3 justified
        bool bold = false;
        bool italic = false;
        bool underline = false;
        // A merged cell: its spans at its top-left; the other cells under it are covered.
        int rowSpan = 1;
        int columnSpan = 1;
        bool covered = false;
    };
    struct Table
    {
        int rows = 0;
        int columns = 0;
        QString style;
        QVector<TableCell> cells; // row by row
        TableCell &cell(int row, int column) { return cells[row * columns + column]; }
        const TableCell &cell(int row, int column) const { return cells.at(row * columns + column); }
    };

    struct Run
    {
        enum Kind { Text, Field, Picture, Table };
        Kind kind = Text;
        QString text;        // the text, or the field's shown result
        QString instruction; // field code ("CITATION smith \l 1033", "REF _Ref1 \h")
        QString picture;     // picture file path
        bool linked = false; // a picture still read from its file
        std::shared_ptr<WordDocumentModel::Table> table; // a table, which stands in a paragraph of its own
        bool bold = false;
        bool italic = false;
        bool underline = false;
        int length() const { return kind == Picture || kind == Table ? 1 : text.size(); }
    };

    struct Paragraph
    {
        int style = StyleNormal;
        QVector<Run> runs;
        QString bookmark;     // set when a cross reference points at the paragraph
        QString captionLabel; // the label of a caption paragraph ("Figure")
        // Kept until the runs change: the offsets are summed from it.
        int length() const;
        void lengthChanged() { m_length = -1; }
        // The shown text of the first `runs` runs (all for -1), pictures left out, trimmed.
        QString plainText(int runs = -1) const;

    private:
        mutable int m_length = -1;
    };

    WordDocumentModel();

    // A built-in style's number from its name ("Heading 2" -> -3); normal for unknown names.
    static int styleNumber(const QString &name);
    static bool isHeading(int style) { return style <= StyleHeading1 && style >= StyleHeading9; }

    int length() const; // including the final paragraph mark
    // The end of the story: in front of the last paragraph mark.
    int storyEnd() const { return length() - 1; }

    // Inserts text at the offset, formatted like the character before it. Returns its length.
    int insertText(int position, const QString &text);
    // Splits the paragraph at the offset; the new paragraph after it keeps the style unless it
    // starts empty after a heading, title or caption, which is followed by a normal paragraph.
    void insertParagraphMark(int position);
    // Replaces the range (whole units only) by a field or picture run; returns its length.
    int insertUnit(int start, int end, const Run &unit);
    void removeRange(int start, int end);
    void setCharacterFormat(int start, int end, int bold, int italic, int underline); // -1 leaves as is
    void setParagraphStyle(int start, int end, int style);

    QString text(int start, int end) const;
    // The word at or after the offset: its range; false at the end of the document.
    bool wordAt(int position, int *start, int *end) const;
    // Moves an offset off the inside of a unit to the unit's end.
    int snap(int position) const;

    int paragraphAt(int position) const;
    int paragraphStart(int index) const;
    const QVector<Paragraph> &paragraphs() const { return m_paragraphs; }
    // A paragraph for changes that keep its length (style, bookmark, caption label, links).
    Paragraph &paragraphMarkup(int index)
    {
        m_headingsKnown = false;
        ++m_edits;
        paragraphsMovedFrom(index);
        return m_paragraphs[index];
    }
    // Sets the shown result of the field at the run of the paragraph.
    void setFieldResult(int paragraph, int run, const QString &text);
    // Names the paragraph as a bookmark, which changes nothing else.
    void setParagraphBookmark(int index, const QString &bookmark) { m_paragraphs[index].bookmark = bookmark; }
    // How many caption paragraphs of the label stand before the paragraph.
    int captionsBefore(int paragraph, const QString &label) const;
    // The indices of the heading paragraphs, in order: what a cross reference to a heading counts.
    const QVector<int> &headingParagraphs() const;
    // Every paragraph for any change; the offsets are worked out again.
    QVector<Paragraph> &editParagraphs();

    // Where the walk through runs finds a unit: paragraph index, run index, offset of the run.
    struct RunPosition
    {
        int paragraph = 0;
        int run = -1;
        int runStart = 0;
    };

private:
    void invalidateFrom(int paragraph);
    // From this paragraph on, paragraphs may have come, gone or changed their caption label.
    void paragraphsMovedFrom(int paragraph) { m_movedFrom = std::min(m_movedFrom, paragraph); }
    // Where the word walk is to look next: the end of the word it found last, kept until an edit.
    struct WordPlace
    {
        unsigned edits = 0;
        int position = -1;
        int paragraph = 0;
        int paragraphStart = 0;
        int run = -1; // the run the position starts, -1 to be looked for
        int runStart = 0;
        // The word found there last, when it lies in one text run: its text is asked for next.
        int wordStart = -1;
        int wordRun = -1;
        int wordRunStart = 0;
    };
    void keepWordPlace(int position, int paragraph, int paragraphStart, int run, int runStart) const;
    // Works out paragraph offsets from the first unknown one up to `paragraph` only: an edit in
    // the middle costs the paragraphs up to the next place asked about, not all that follow.
    void ensureOffsetsUpTo(int paragraph) const;
    // Adds the change of a paragraph's length to the document's, kept as the edits happen.
    void lengthChangedBy(int delta) { if (m_length >= 0) m_length += delta; }
    // Splits the run at the offset so that a run starts there; returns the index of the run
    // starting at the offset (or the run count of the paragraph at its end).
    int splitAt(int paragraph, int position);
    // Whether every run of the span has the format already (-1 for any).
    bool hasCharacterFormat(int first, int last, int start, int end, int bold, int italic, int underline) const;

    QVector<Paragraph> m_paragraphs;
    mutable QVector<int> m_starts;
    mutable int m_validUpTo = 0;
    mutable int m_lastParagraph = 0; // where paragraphAt found the last offset
    mutable int m_length = -1;       // the whole document's, -1 when to be summed again
    // Kept while no paragraph comes, goes or changes its style: the cross-reference pass asks
    // for the headings at every reference it inserts.
    mutable QVector<int> m_headings;
    mutable bool m_headingsKnown = false;
    // Counts the edits, so that what a reading keeps knows when it is out of date.
    unsigned m_edits = 0;
    mutable WordPlace m_wordPlace;
    // The captions counted per label before m_captionsUpTo, kept while no paragraph before it
    // moves: captions are numbered as they are inserted, mostly each after the last.
    mutable QHash<QString, int> m_captionCounts;
    mutable int m_captionsUpTo = 0;
    mutable int m_movedFrom = 0;
};

} // namespace Office
} // namespace Orvan

// Runs and paragraphs hold only implicitly shared texts, a shared pointer and plain values, none
// of which points into itself: they move in memory as they are, so that inserting one into a
// paragraph or the document shifts the others without copying each.
Q_DECLARE_TYPEINFO(Orvan::Office::WordDocumentModel::Run, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(Orvan::Office::WordDocumentModel::Paragraph, Q_MOVABLE_TYPE);
