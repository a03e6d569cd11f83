/*
 * Turns a WordDocument into the parts of a .docx package, in two passes over a private copy of the
 * document. The first pass renumbers the SEQ fields in the copy and gathers what the other fields
 * show; the second streams the body XML and looks those results up, so a field may refer to text
 * further down. Pictures go into the package while the body is being written, which is why the
 * body has to be finished before the package is saved. A picture that cannot be read leaves an
 * error text behind, and write() checks it before anything reaches the disk.
 */
#include "platform/office/word/DocxWriter.h"

#include "platform/office/ooxml/OoxmlPackage.h"
#include "platform/office/ooxml/XmlTextWriter.h"
#include "platform/office/word/WordSources.h"
#include "platform/office/word/WordState.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QRegularExpression>
#include <QStringList>
#include <QStringView>
#include <QVector>
#include <QXmlStreamWriter>

namespace Orvan {
namespace Office {

namespace {

const char kW[] = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
const char kR[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char kWp[] = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
const char kA[] = "http://schemas.openxmlformats.org/drawingml/2006/main";
const char kPic[] = "http://schemas.openxmlformats.org/drawingml/2006/picture";
const char kMain[] = "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";

using Model = WordDocumentModel;
using Run = WordDocumentModel::Run;

// The paragraph properties that name a built-in style, written out once each; empty for the
// normal style.
const QByteArray &styleMarkup(int style)
{
    // Both objects are static because the function hands out references, which must stay valid
    // after it returns.
    static const QByteArray none;
    // Indices 0 to 8 hold Heading1 to Heading9, 9 holds Title and 10 holds Caption; the lookups
    // below depend on this order. The ids must match the style ids that stylesXml defines.
    static const QVector<QByteArray> named = [] {
        const auto markup = [](const QByteArray &id) -> QByteArray {
            return "<w:pPr><w:pStyle w:val=\"" + id + "\"/></w:pPr>";
        };
        QVector<QByteArray> list;
        for (int level = 1; level <= 9; ++level)
            list.append(markup("Heading" + QByteArray::number(level)));
        list.append(markup("Title"));
        list.append(markup("Caption"));
        return list;
    }();
    // Heading style numbers count downwards from StyleHeading1, so the difference is the index:
    // two below StyleHeading1 gives index 2, which is Heading3.
    if (Model::isHeading(style))
        return named.at(Model::StyleHeading1 - style);
    if (style == Model::StyleTitle)
        return named.at(9);
    if (style == Model::StyleCaption)
        return named.at(10);
    return none;
}


// The field results as Word shows them once its fields are updated.
struct Results
{
    QHash<QString, QString> bookmarks; // bookmark -> text a REF shows
    QVector<int> headings;             // the heading paragraphs, for a table of contents
    // Caption label -> the full text of the caption paragraphs with that label, in document order,
    // for a list of figures or tables.
    QHash<QString, QStringList> captions;
    QStringList bibliography;
    QStringList citedTags;             // in the order the document first cites them
};

// Takes the document by non-const reference because the new SEQ numbers are stored in its model.
// Callers pass a copy so that the document they were given stays as it was.
Results workOutResults(WordDocument &document)
{
    Results results;
    QHash<QString, int> counters;
    Model &model = document.model;
    // Read in place: only the paragraphs whose numbers change are copied from the exporter's.
    for (int p = 0; p < model.paragraphs().size(); ++p) {
        const auto &paragraph = model.paragraphs().at(p);
        for (int i = 0; i < paragraph.runs.size(); ++i) {
            const Run &run = paragraph.runs.at(i);
            // The label is the second word of the instruction, so "SEQ Figure \* ARABIC" counts
            // under "Figure". Each label has its own counter, which starts at 0 when first looked
            // up: Figure, Table, Figure are numbered 1, 1, 2.
            if (run.kind == Run::Field && run.instruction.startsWith(QLatin1String("SEQ "))) {
                const QString label = run.instruction.section(QLatin1Char(' '), 1, 1);
                const QString number = QString::number(++counters[label]);
                if (run.text != number)
                    model.setFieldResult(p, i, number);
            } else if (run.kind == Run::Field && run.instruction.startsWith(QLatin1String("CITATION "))) {
                const QString tag = run.instruction.section(QLatin1Char(' '), 1, 1);
                // A repeated citation keeps the place of the first one: citing A, B, A gives the
                // list A, B.
                if (!results.citedTags.contains(tag))
                    results.citedTags.append(tag);
            }
        }
        if (Model::isHeading(paragraph.style))
            results.headings.append(p);
        if (!paragraph.captionLabel.isEmpty())
            results.captions[paragraph.captionLabel].append(paragraph.plainText());
        // If two paragraphs carry the same bookmark name, the later one replaces the earlier. The
        // 2 for captions is the same count after which writeParagraph closes a caption's bookmark,
        // so the two must change together.
        if (!paragraph.bookmark.isEmpty())
            results.bookmarks.insert(paragraph.bookmark,
                                     paragraph.captionLabel.isEmpty() ? paragraph.plainText() : paragraph.plainText(2));
    }
    // Has to wait for the end of the loop, since the list of cited tags is complete only then.
    results.bibliography = WordSources::bibliographyLines(document.sources, document.bibliographyStyle, results.citedTags);
    return results;
}

// Streams the body of one document. It is meant for a single run(): the output array, the picture
// counter and the error are not reset. The document and the package are borrowed and must outlive
// the writer. An element opened with writeStartElement needs its writeEndElement, while one from
// writeEmptyElement takes the attributes that follow it and has no end call.
class Writer
{
public:
    Writer(WordDocument &document, OoxmlPackage *package)
        : m_document(document)
        , m_package(package)
        , m_xml(&m_bytes)
        , m_w(QLatin1String(kW))
    {
    }

    QByteArray run()
    {
        // Must come before any paragraph is written: a table of contents at the top lists headings
        // that follow it, and SEQ fields are written with the numbers stored here.
        m_results = workOutResults(m_document);
        // Written as UTF-8 into one array, with room for the markup of every paragraph.
        m_bytes.reserve(2 * m_document.model.length() + 200 * m_document.model.paragraphs().size() + 1024);
        // Appended straight to the array while it is still empty, so that the declaration precedes
        // everything the XML writer puts there.
        m_bytes.append("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>");
        // The prefix has to be "w" for this namespace, because writeText and styleMarkup supply
        // ready-made markup with "w:" spelled out.
        m_xml.writeNamespace(m_w, QStringLiteral("w"));
        m_xml.writeNamespace(QLatin1String(kR), QStringLiteral("r"));
        m_xml.writeNamespace(QLatin1String(kWp), QStringLiteral("wp"));
        m_xml.writeNamespace(QLatin1String(kA), QStringLiteral("a"));
        m_xml.writeNamespace(QLatin1String(kPic), QStringLiteral("pic"));
        m_xml.writeStartElement(m_w, QStringLiteral("document"));
        m_xml.writeStartElement(m_w, QStringLiteral("body"));
        // Runs through the whole body, so that each bookmark gets an id of its own.
        int bookmarkId = 0;
        for (const auto &paragraph : m_document.model.paragraphs())
            writeParagraph(paragraph, bookmarkId);
        // The section properties must be the last child of the body, after all paragraphs and
        // tables.
        m_xml.writeStartElement(m_w, QStringLiteral("sectPr"));
        m_xml.writeEmptyElement(m_w, QStringLiteral("pgSz"));
        // Page sizes and margins are in twentieths of a point; this is A4 upright. With margins of
        // 1440 (one inch) the text column is 11906 - 2 * 1440 = 9026 wide. writeTable and
        // writePicture hold that width as fixed numbers, so a change here must be carried over to
        // both.
        m_xml.writeAttribute(m_w, QStringLiteral("w"), QStringLiteral("11906"));
        m_xml.writeAttribute(m_w, QStringLiteral("h"), QStringLiteral("16838"));
        m_xml.writeEmptyElement(m_w, QStringLiteral("pgMar"));
        for (const char *side : {"top", "right", "bottom", "left"})
            m_xml.writeAttribute(m_w, QLatin1String(side), QStringLiteral("1440"));
        m_xml.writeEndElement();
        m_xml.writeEndElement();
        m_xml.writeEndElement();
        m_xml.writeEndDocument();
        return m_bytes;
    }

    QString error() const { return m_error; }

private:
    void writeParagraph(const Model::Paragraph &paragraph, int &bookmarkId)
    {
        // A table stands beside paragraphs in the body, not inside one, so a paragraph whose
        // single run is a table is written as the table alone, without a w:p around it.
        if (paragraph.runs.size() == 1 && paragraph.runs.first().kind == Run::Table) {
            writeTable(*paragraph.runs.first().table);
            return;
        }
        // Word ends a table of contents, a list of figures or a bibliography with a paragraph mark
        // of its own: what follows such a field in its paragraph (the next heading's title) is
        // shown as a paragraph of the paragraph's style after it, the field's lines before it.
        int from = 0;
        // Stops before the last run, so a block field that ends its paragraph causes no split and
        // leaves no empty paragraph behind it. Runs of contents field and title give from = 1; a
        // contents field alone leaves it at 0.
        for (int i = 0; i + 1 < paragraph.runs.size(); ++i) {
            if (isBlockField(paragraph.runs.at(i)))
                from = i + 1;
        }
        // This first paragraph gets no style markup and so falls back on Normal; the heading style
        // goes to the second one, which holds the text after the field.
        if (from > 0) {
            m_xml.writeStartElement(m_w, QStringLiteral("p"));
            for (int i = 0; i < from; ++i)
                writeRun(paragraph.runs.at(i));
            m_xml.writeEndElement();
        }
        m_xml.writeStartElement(m_w, QStringLiteral("p"));
        const QByteArray &style = styleMarkup(paragraph.style);
        // Paragraph properties must be the first child of w:p, hence before the bookmark and the
        // runs.
        if (!style.isEmpty())
            m_xml.writeMarkup(style.constData(), style.size());
        // Kept apart from the counter, which moves on below: the start and the end of a bookmark
        // are paired by this id.
        const int id = bookmarkId;
        if (!paragraph.bookmark.isEmpty()) {
            m_xml.writeEmptyElement(m_w, QStringLiteral("bookmarkStart"));
            m_xml.writeAttribute(m_w, QStringLiteral("id"), QString::number(id));
            m_xml.writeAttribute(m_w, QStringLiteral("name"), paragraph.bookmark);
            ++bookmarkId;
        }
        // A caption's bookmark holds its label and number only, which is what a reference shows.
        const int bookmarkEndsAfter = paragraph.captionLabel.isEmpty() ? paragraph.runs.size() : 2;
        // Continues where the split above left off. For a caption with the runs "Figure ", SEQ
        // field and ": Title", the bookmark closes once i is 1, so the title stays outside it.
        for (int i = from; i < paragraph.runs.size(); ++i) {
            writeRun(paragraph.runs.at(i));
            if (!paragraph.bookmark.isEmpty() && i + 1 == bookmarkEndsAfter)
                writeBookmarkEnd(id);
        }
        // A caption with a single run has no second run to stop after, so its bookmark is closed
        // here.
        if (!paragraph.bookmark.isEmpty() && bookmarkEndsAfter > paragraph.runs.size())
            writeBookmarkEnd(id);
        if (!paragraph.bookmark.isEmpty() && paragraph.runs.isEmpty())
            writeBookmarkEnd(id);
        m_xml.writeEndElement();
    }

    // Writes the grid, then the rows cell by cell, with merged areas expressed through gridSpan
    // and vMerge. The table must have at least one column, because the text width is divided by
    // their number.
    void writeTable(const Model::Table &table)
    {
        const QString w = m_w;
        // The text column's width, shared out evenly.
        const int columnWidth = 9026 / table.columns;
        m_xml.writeStartElement(w, QStringLiteral("tbl"));
        m_xml.writeStartElement(w, QStringLiteral("tblPr"));
        // The name is compared without regard to case or surplus blanks, and refers to the
        // TableGrid style that stylesXml defines. A table with another style name is written
        // without a style.
        if (table.style.simplified().compare(QLatin1String("Table Grid"), Qt::CaseInsensitive) == 0) {
            m_xml.writeEmptyElement(w, QStringLiteral("tblStyle"));
            m_xml.writeAttribute(w, QStringLiteral("val"), QStringLiteral("TableGrid"));
        }
        m_xml.writeEmptyElement(w, QStringLiteral("tblW"));
        // The total is taken from the rounded column widths so that it agrees with the grid: four
        // columns are 2256 each, which makes 9024 and not 9026.
        m_xml.writeAttribute(w, QStringLiteral("w"), QString::number(columnWidth * table.columns));
        m_xml.writeAttribute(w, QStringLiteral("type"), QStringLiteral("dxa"));
        m_xml.writeEndElement();
        m_xml.writeStartElement(w, QStringLiteral("tblGrid"));
        for (int column = 0; column < table.columns; ++column) {
            m_xml.writeEmptyElement(w, QStringLiteral("gridCol"));
            m_xml.writeAttribute(w, QStringLiteral("w"), QString::number(columnWidth));
        }
        m_xml.writeEndElement();
        // Indexed by the cell's alignment. Index 0 is not looked up below, since left is what a
        // paragraph gets without a w:jc.
        static const char *const justification[] = {"left", "center", "right", "both"};
        for (int row = 0; row < table.rows; ++row) {
            m_xml.writeStartElement(w, QStringLiteral("tr"));
            for (int column = 0; column < table.columns; ++column) {
                const Model::TableCell &cell = table.cell(row, column);
                // A merged cell is one w:tc spanning its columns; the rows below it carry a
                // continuing w:tc of the same width, and covered cells beside those none.
                int span = cell.columnSpan;
                bool continues = false;
                // Take a 2 by 2 merge at the top left. Row 0 writes one w:tc spanning two columns
                // and skips column 1, for which mergedAbove finds nothing. In row 1, column 0
                // finds the merged cell and writes a continuing w:tc of span 2, and column 1 is
                // skipped again, so both rows fill the same grid columns.
                if (cell.covered) {
                    const Model::TableCell *above = mergedAbove(table, row, column);
                    if (!above)
                        continue;
                    span = above->columnSpan;
                    continues = true;
                }
                m_xml.writeStartElement(w, QStringLiteral("tc"));
                m_xml.writeStartElement(w, QStringLiteral("tcPr"));
                m_xml.writeEmptyElement(w, QStringLiteral("tcW"));
                m_xml.writeAttribute(w, QStringLiteral("w"), QString::number(columnWidth * span));
                m_xml.writeAttribute(w, QStringLiteral("type"), QStringLiteral("dxa"));
                if (span > 1) {
                    m_xml.writeEmptyElement(w, QStringLiteral("gridSpan"));
                    m_xml.writeAttribute(w, QStringLiteral("val"), QString::number(span));
                }
                // A w:vMerge without a value continues the merge from the row above; "restart"
                // marks the cell in which a merge begins.
                if (continues) {
                    m_xml.writeEmptyElement(w, QStringLiteral("vMerge"));
                } else if (cell.rowSpan > 1) {
                    m_xml.writeEmptyElement(w, QStringLiteral("vMerge"));
                    m_xml.writeAttribute(w, QStringLiteral("val"), QStringLiteral("restart"));
                }
                m_xml.writeEndElement();
                if (continues) {
                    // A w:tc must hold a paragraph even when its content is hidden by the merge.
                    // The end call after it closes the w:tc, as the empty paragraph needs none.
                    m_xml.writeEmptyElement(w, QStringLiteral("p"));
                    m_xml.writeEndElement();
                    continue;
                }
                // Every cell holds at least one paragraph; a line feed in the text starts another.
                const QStringList lines = cell.text.split(QRegularExpression(QStringLiteral("\\r\\n|[\\r\\n\\x{2029}]")));
                // Splitting an empty text still gives one empty line, which provides the required
                // paragraph. A carriage return with line feed is matched first and counts as one
                // break, so "a\r\nb" makes two paragraphs, not three.
                for (const QString &line : lines) {
                    m_xml.writeStartElement(w, QStringLiteral("p"));
                    // The range check also guards the array index: alignment 0 and values outside
                    // the table write no properties.
                    if (cell.alignment > 0 && cell.alignment < 4) {
                        m_xml.writeStartElement(w, QStringLiteral("pPr"));
                        m_xml.writeEmptyElement(w, QStringLiteral("jc"));
                        m_xml.writeAttribute(w, QStringLiteral("val"), QLatin1String(justification[cell.alignment]));
                        m_xml.writeEndElement();
                    }
                    if (!line.isEmpty()) {
                        // Formatting belongs to the cell as a whole, so a temporary run passes on
                        // the three flags that writeText looks at.
                        Run format;
                        format.bold = cell.bold;
                        format.italic = cell.italic;
                        format.underline = cell.underline;
                        writeText(format, line);
                    }
                    m_xml.writeEndElement();
                }
                m_xml.writeEndElement();
            }
            m_xml.writeEndElement();
        }
        m_xml.writeEndElement();
    }

    // The merged cell whose left column a covered cell of a lower row starts; null for the
    // other covered cells (those beside it in the merged cell's own rows).
    static const Model::TableCell *mergedAbove(const Model::Table &table, int row, int column)
    {
        for (int r = row - 1; r >= 0; --r) {
            const Model::TableCell &cell = table.cell(r, column);
            // The search ends at the nearest uncovered cell, whether or not it reaches down to
            // this row. A cell in row 0 with a row span of 3 reaches row 2, as 3 > 2, but not row
            // 3, as 3 > 3 fails.
            if (!cell.covered)
                return cell.rowSpan > row - r ? &cell : nullptr;
        }
        return nullptr;
    }

    void writeBookmarkEnd(int id)
    {
        m_xml.writeEmptyElement(m_w, QStringLiteral("bookmarkEnd"));
        m_xml.writeAttribute(m_w, QStringLiteral("id"), QString::number(id));
    }

    // Text with tabs and line breaks as their own elements. A run is written out as markup: it
    // is most of the document, and always in the main namespace.
    void writeText(const Run &format, const QString &text)
    {
        const bool formatted = format.bold || format.italic || format.underline;
        // Arises when a field's result is empty, since writeRun drops empty text runs itself. The
        // bare run keeps a place between the field's "separate" and "end" marks.
        if (text.isEmpty() && !formatted) {
            m_xml.writeMarkup("<w:r/>");
            return;
        }
        m_xml.writeMarkup("<w:r>");
        // Run properties have to come before the content of the run.
        if (formatted) {
            m_xml.writeMarkup("<w:rPr>");
            if (format.bold)
                m_xml.writeMarkup("<w:b/>");
            if (format.italic)
                m_xml.writeMarkup("<w:i/>");
            if (format.underline)
                m_xml.writeMarkup("<w:u w:val=\"single\"/>");
            m_xml.writeMarkup("</w:rPr>");
        }
        const QChar *const chars = text.constData();
        const int size = text.size();
        int from = 0;
        // Goes one step past the last character so that the text after the last tab or break is
        // written by the same code. In "ab<tab>c" the stop at 2 writes "ab" and the tab, and the
        // stop at 4 writes "c".
        for (int i = 0; i <= size; ++i) {
            const bool end = i == size;
            const char16_t c = end ? 0 : chars[i].unicode();
            const bool tab = c == u'\t';
            // U+2028 is the separator with which fieldResult joins its lines, so a table of
            // contents or bibliography comes out as one run with line breaks.
            const bool lineBreak = c == 0x2028 || c == u'\v';
            if (!end && !tab && !lineBreak)
                continue;
            // Adjacent separators, or one at either end of the text, leave nothing between them
            // and get no empty w:t.
            if (i > from) {
                // Without xml:space blanks at either end could be dropped, among them those that
                // indent the lines of a table of contents.
                m_xml.writeMarkup("<w:t xml:space=\"preserve\">");
                m_xml.writeCharacters(QStringView(chars + from, i - from));
                m_xml.writeMarkup("</w:t>");
            }
            if (tab)
                m_xml.writeMarkup("<w:tab/>");
            else if (lineBreak)
                m_xml.writeMarkup("<w:br/>");
            from = i + 1;
        }
        m_xml.writeMarkup("</w:r>");
    }

    // A field is marked out by three such runs, "begin", "separate" and "end": the instruction
    // stands between the first two, the cached result between the last two. writeRun must write
    // them in that order.
    void writeFieldChar(const char *type)
    {
        m_xml.writeStartElement(m_w, QStringLiteral("r"));
        m_xml.writeEmptyElement(m_w, QStringLiteral("fldChar"));
        m_xml.writeAttribute(m_w, QStringLiteral("fldCharType"), QLatin1String(type));
        m_xml.writeEndElement();
    }

    static bool isBlockField(const Run &run)
    {
        return run.kind == Run::Field
            && (run.instruction.startsWith(QLatin1String("TOC ")) || run.instruction == QLatin1String("BIBLIOGRAPHY"));
    }

    // Gives the text stored as the field's cached result, worked out from what workOutResults
    // gathered. Instructions not handled here keep the run's own text; that includes SEQ, whose
    // number the first pass has already renewed in the model.
    QString fieldResult(const Run &run) const
    {
        const QString &code = run.instruction;
        // A reference to a bookmark that the document does not have keeps the text it already
        // showed.
        if (code.startsWith(QLatin1String("REF ")))
            return m_results.bookmarks.value(code.section(QLatin1Char(' '), 1, 1), run.text);
        if (code.startsWith(QLatin1String("CITATION ")))
            return WordSources::citationText(m_document.sources, code.section(QLatin1Char(' '), 1, 1),
                                             m_document.bibliographyStyle, m_results.citedTags);
        if (code == QLatin1String("BIBLIOGRAPHY"))
            return m_results.bibliography.join(QChar::LineSeparator);
        if (code.startsWith(QLatin1String("TOC "))) {
            const int label = code.indexOf(QLatin1String("\\c \""));
            // With a \c switch the field lists captions instead of headings. The offset 4 skips
            // the backslash, the c, the blank and the opening quote, so \c "Figure" yields Figure.
            // A label without captions gives an empty result.
            if (label >= 0) {
                const QString name = code.mid(label + 4).section(QLatin1Char('"'), 0, 0);
                return m_results.captions.value(name).join(QChar::LineSeparator);
            }
            QStringList lines;
            // Its lines are made only here: most documents have no table of contents.
            for (const int p : m_results.headings) {
                const Model::Paragraph &heading = m_document.model.paragraphs().at(p);
                const int level = Model::StyleHeading1 - heading.style + 1;
                // Lists three levels whatever range the instruction names. The indent is two
                // blanks a level: Heading 1 has none, Heading 3 has four.
                if (level <= 3)
                    lines.append(QString(2 * (level - 1), QLatin1Char(' ')) + heading.plainText());
            }
            return lines.join(QChar::LineSeparator);
        }
        return run.text;
    }

    // Kinds other than text and picture are written as a field, so a new kind of run needs a
    // branch of its own before that point.
    void writeRun(const Run &run)
    {
        if (run.kind == Run::Text) {
            if (!run.text.isEmpty())
                writeText(run, run.text);
            return;
        }
        if (run.kind == Run::Picture) {
            writePicture(run);
            return;
        }
        writeFieldChar("begin");
        m_xml.writeStartElement(m_w, QStringLiteral("r"));
        m_xml.writeStartElement(m_w, QStringLiteral("instrText"));
        m_xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        // The instruction is set off by a blank on each side, which xml:space="preserve" keeps.
        m_xml.writeCharacters(QString(QLatin1Char(' ') + run.instruction + QLatin1Char(' ')));
        m_xml.writeEndElement();
        m_xml.writeEndElement();
        writeFieldChar("separate");
        // The result takes the formatting of the field's run; the instruction and the field marks
        // carry none.
        writeText(run, fieldResult(run));
        writeFieldChar("end");
    }

    void writePicture(const Run &run)
    {
        QFile file(run.picture);
        QByteArray bytes;
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        // Asks for the dimensions only, so the picture need not be decoded; the file's bytes go
        // into the package as they are.
        QImageReader reader(run.picture);
        QSize size = reader.size();
        // Writing goes on without the picture, and a later failure replaces this message. write()
        // looks at the error after the whole body is done and then gives up.
        if (bytes.isEmpty() || !size.isValid()) {
            m_error = QStringLiteral("The picture %1 cannot be read.").arg(run.picture);
            return;
        }
        // Counted only after the checks, so pictures that were skipped leave no gap. The number
        // serves for the part name and the drawing ids, and a file used twice is added under two
        // numbers.
        const int number = ++m_pictures;
        QString suffix = QFileInfo(run.picture).suffix().toLower();
        // A file name without an extension takes the format the reader detected, because the part
        // name and its content type both depend on the suffix.
        if (suffix.isEmpty())
            suffix = QString::fromLatin1(reader.format());
        const QString name = QStringLiteral("media/image%1.%2").arg(number).arg(suffix);
        // The part has no content type of its own; the default type registered below for its
        // suffix covers it.
        m_package->addPart(QStringLiteral("word/") + name, bytes, QString());
        const QString type = suffix == QLatin1String("jpg") ? QStringLiteral("image/jpeg") : QStringLiteral("image/") + suffix;
        m_package->addDefaultType(suffix, type);
        // The target is relative to the folder of word/document.xml, hence "media/..." here but
        // "word/media/..." for the part. The returned id is what ties the drawing to the image
        // further down.
        const QString rid = m_package->addRelationship(QStringLiteral("word/document.xml"),
                                                       OoxmlPackage::relationshipType("image"), name);
        // At 96 dpi, no wider than the text column (6.27 in).
        const qint64 maxWidth = 5731510;
        // Sizes are in EMU, 914400 to the inch, so a pixel at 96 dpi is 9525. The limit equals the
        // 9026 twentieths of a point of the text column, at 635 EMU each. Pictures up to 601
        // pixels wide keep their size.
        qint64 cx = qint64(size.width()) * 9525;
        qint64 cy = qint64(size.height()) * 9525;
        if (cx > maxWidth) {
            // The height must be scaled before cx is overwritten. For 800 by 600 pixels, 7620000
            // by 5715000 becomes 5731510 by 4298632. The product needs 64 bits.
            cy = cy * maxWidth / cx;
            cx = maxWidth;
        }
        const QString id = QString::number(number);
        m_xml.writeStartElement(m_w, QStringLiteral("r"));
        m_xml.writeStartElement(m_w, QStringLiteral("drawing"));
        // An inline drawing sits in the line like a character, so it needs no position on the
        // page.
        m_xml.writeStartElement(QLatin1String(kWp), QStringLiteral("inline"));
        m_xml.writeEmptyElement(QLatin1String(kWp), QStringLiteral("extent"));
        m_xml.writeAttribute(QStringLiteral("cx"), QString::number(cx));
        m_xml.writeAttribute(QStringLiteral("cy"), QString::number(cy));
        m_xml.writeEmptyElement(QLatin1String(kWp), QStringLiteral("docPr"));
        m_xml.writeAttribute(QStringLiteral("id"), id);
        m_xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Picture ") + id);
        m_xml.writeStartElement(QLatin1String(kA), QStringLiteral("graphic"));
        m_xml.writeStartElement(QLatin1String(kA), QStringLiteral("graphicData"));
        m_xml.writeAttribute(QStringLiteral("uri"), QLatin1String(kPic));
        m_xml.writeStartElement(QLatin1String(kPic), QStringLiteral("pic"));
        m_xml.writeStartElement(QLatin1String(kPic), QStringLiteral("nvPicPr"));
        m_xml.writeEmptyElement(QLatin1String(kPic), QStringLiteral("cNvPr"));
        m_xml.writeAttribute(QStringLiteral("id"), id);
        m_xml.writeAttribute(QStringLiteral("name"), QFileInfo(run.picture).fileName());
        m_xml.writeEmptyElement(QLatin1String(kPic), QStringLiteral("cNvPicPr"));
        m_xml.writeEndElement();
        m_xml.writeStartElement(QLatin1String(kPic), QStringLiteral("blipFill"));
        m_xml.writeEmptyElement(QLatin1String(kA), QStringLiteral("blip"));
        // Refers to the image part through the relationship id, not through its name.
        m_xml.writeAttribute(QLatin1String(kR), QStringLiteral("embed"), rid);
        m_xml.writeStartElement(QLatin1String(kA), QStringLiteral("stretch"));
        m_xml.writeEmptyElement(QLatin1String(kA), QStringLiteral("fillRect"));
        m_xml.writeEndElement();
        m_xml.writeEndElement();
        m_xml.writeStartElement(QLatin1String(kPic), QStringLiteral("spPr"));
        m_xml.writeStartElement(QLatin1String(kA), QStringLiteral("xfrm"));
        m_xml.writeEmptyElement(QLatin1String(kA), QStringLiteral("off"));
        m_xml.writeAttribute(QStringLiteral("x"), QStringLiteral("0"));
        m_xml.writeAttribute(QStringLiteral("y"), QStringLiteral("0"));
        m_xml.writeEmptyElement(QLatin1String(kA), QStringLiteral("ext"));
        // The same size as in wp:extent above; the two are kept equal so that the picture fills
        // the space reserved for it.
        m_xml.writeAttribute(QStringLiteral("cx"), QString::number(cx));
        m_xml.writeAttribute(QStringLiteral("cy"), QString::number(cy));
        m_xml.writeEndElement();
        m_xml.writeStartElement(QLatin1String(kA), QStringLiteral("prstGeom"));
        m_xml.writeAttribute(QStringLiteral("prst"), QStringLiteral("rect"));
        m_xml.writeEmptyElement(QLatin1String(kA), QStringLiteral("avLst"));
        m_xml.writeEndElement();
        m_xml.writeEndElement();
        m_xml.writeEndElement(); // pic
        m_xml.writeEndElement(); // graphicData
        m_xml.writeEndElement(); // graphic
        m_xml.writeEndElement(); // inline
        m_xml.writeEndElement(); // drawing
        m_xml.writeEndElement(); // r
    }

    // Not const: run() stores the renewed SEQ numbers in it.
    WordDocument &m_document;
    OoxmlPackage *m_package;
    // Must stay declared before m_xml, which is constructed with its address.
    QByteArray m_bytes;
    XmlTextWriter m_xml;
    const QString m_w; // the main namespace, made once for the many elements in it
    Results m_results;
    // Empty as long as all pictures so far could be read.
    QString m_error;
    int m_pictures = 0;
};

// Defines the styles that the body refers to. The ids must agree with styleMarkup for paragraphs
// and with writeTable for TableGrid.
QByteArray stylesXml()
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeNamespace(QLatin1String(kW), QStringLiteral("w"));
    xml.writeStartElement(QLatin1String(kW), QStringLiteral("styles"));
    // Sizes are in half-points, so 22 is 11 pt. An outline of -1 means the style is not a heading;
    // 0 and above also adds the space before and the outline level.
    auto style = [&xml](const QString &id, const QString &name, int size, bool bold, bool italic, int outline) {
        xml.writeStartElement(QLatin1String(kW), QStringLiteral("style"));
        xml.writeAttribute(QLatin1String(kW), QStringLiteral("type"), QStringLiteral("paragraph"));
        // The default style applies to paragraphs that name none, which is how the body writes
        // normal text. The other styles build on it, so it has no basedOn itself.
        if (id == QLatin1String("Normal"))
            xml.writeAttribute(QLatin1String(kW), QStringLiteral("default"), QStringLiteral("1"));
        xml.writeAttribute(QLatin1String(kW), QStringLiteral("styleId"), id);
        xml.writeEmptyElement(QLatin1String(kW), QStringLiteral("name"));
        xml.writeAttribute(QLatin1String(kW), QStringLiteral("val"), name);
        if (id != QLatin1String("Normal")) {
            xml.writeEmptyElement(QLatin1String(kW), QStringLiteral("basedOn"));
            xml.writeAttribute(QLatin1String(kW), QStringLiteral("val"), QStringLiteral("Normal"));
            // A new paragraph typed after a heading, title or caption goes back to normal text.
            xml.writeEmptyElement(QLatin1String(kW), QStringLiteral("next"));
            xml.writeAttribute(QLatin1String(kW), QStringLiteral("val"), QStringLiteral("Normal"));
            xml.writeEmptyElement(QLatin1String(kW), QStringLiteral("qFormat"));
        }
        xml.writeStartElement(QLatin1String(kW), QStringLiteral("pPr"));
        xml.writeEmptyElement(QLatin1String(kW), QStringLiteral("spacing"));
        xml.writeAttribute(QLatin1String(kW), QStringLiteral("before"), outline >= 0 ? QStringLiteral("240") : QStringLiteral("0"));
        xml.writeAttribute(QLatin1String(kW), QStringLiteral("after"), QStringLiteral("120"));
        if (outline >= 0) {
            xml.writeEmptyElement(QLatin1String(kW), QStringLiteral("keepNext"));
            xml.writeEmptyElement(QLatin1String(kW), QStringLiteral("outlineLvl"));
            // Outline levels count from 0, so Heading 1 has level 0 and Heading 9 has level 8.
            xml.writeAttribute(QLatin1String(kW), QStringLiteral("val"), QString::number(outline));
        }
        xml.writeEndElement();
        xml.writeStartElement(QLatin1String(kW), QStringLiteral("rPr"));
        if (bold)
            xml.writeEmptyElement(QLatin1String(kW), QStringLiteral("b"));
        if (italic)
            xml.writeEmptyElement(QLatin1String(kW), QStringLiteral("i"));
        xml.writeEmptyElement(QLatin1String(kW), QStringLiteral("sz"));
        xml.writeAttribute(QLatin1String(kW), QStringLiteral("val"), QString::number(size));
        xml.writeEndElement();
        xml.writeEndElement();
    };
    style(QStringLiteral("Normal"), QStringLiteral("Normal"), 22, false, false, -1);
    style(QStringLiteral("Title"), QStringLiteral("Title"), 56, false, false, -1);
    // Heading sizes by level: 16, 14, 13 and 12 pt, then 11 pt from level 5 on. Lower levels are
    // told apart from normal text by bold, and from level 4 on by italics as well.
    static const int sizes[] = {32, 28, 26, 24, 22, 22, 22, 22, 22};
    for (int level = 1; level <= 9; ++level)
        style(QStringLiteral("Heading%1").arg(level), QStringLiteral("heading %1").arg(level), sizes[level - 1], true,
              level > 3, level - 1);
    style(QStringLiteral("Caption"), QStringLiteral("caption"), 18, false, true, -1);
    // "Table Grid": a single line round every cell.
    xml.writeStartElement(QLatin1String(kW), QStringLiteral("style"));
    xml.writeAttribute(QLatin1String(kW), QStringLiteral("type"), QStringLiteral("table"));
    xml.writeAttribute(QLatin1String(kW), QStringLiteral("styleId"), QStringLiteral("TableGrid"));
    xml.writeEmptyElement(QLatin1String(kW), QStringLiteral("name"));
    xml.writeAttribute(QLatin1String(kW), QStringLiteral("val"), QStringLiteral("Table Grid"));
    xml.writeStartElement(QLatin1String(kW), QStringLiteral("tblPr"));
    xml.writeStartElement(QLatin1String(kW), QStringLiteral("tblBorders"));
    // The four outer edges and the two inner directions; without insideH and insideV only the
    // outline of the table would be drawn. A border size of 4 is in eighths of a point, thus half
    // a point.
    for (const char *side : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
        xml.writeEmptyElement(QLatin1String(kW), QLatin1String(side));
        xml.writeAttribute(QLatin1String(kW), QStringLiteral("val"), QStringLiteral("single"));
        xml.writeAttribute(QLatin1String(kW), QStringLiteral("sz"), QStringLiteral("4"));
        xml.writeAttribute(QLatin1String(kW), QStringLiteral("space"), QStringLiteral("0"));
        xml.writeAttribute(QLatin1String(kW), QStringLiteral("color"), QStringLiteral("auto"));
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// Fixed text, as nothing in it depends on the document. A reader that ignores this setting shows
// the results that fieldResult stored.
QByteArray settingsXml()
{
    // Word brings the cached field results up to date when the document opens.
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                             "<w:settings xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                             "<w:updateFields w:val=\"true\"/></w:settings>");
}

} // namespace

// Gives the body XML alone. The package only serves to take in pictures and hand out relationship
// ids, and is discarded with them; a picture that cannot be read is left out without notice to the
// caller.
QByteArray DocxWriter::documentXml(const WordDocument &document)
{
    WordDocument copy = document;
    OoxmlPackage package;
    Writer writer(copy, &package);
    return writer.run();
}

// Builds the whole package in memory and saves it at the end. Returns the picture error if there
// is one, otherwise whatever save() reports.
QString DocxWriter::write(const WordDocument &document, const QString &path)
{
    WordDocument copy = document;
    OoxmlPackage package;
    // writePicture spells out the same part name for its image relationships, so the two must stay
    // equal.
    const QString main = QStringLiteral("word/document.xml");
    package.addRelationship(QString(), OoxmlPackage::relationshipType("officeDocument"), main);
    Writer writer(copy, &package);
    const QByteArray body = writer.run();
    // Leaves before save(), so a failed picture does not touch an existing file at the path.
    if (!writer.error().isEmpty())
        return writer.error();
    package.addPart(main, body, QLatin1String(kMain));
    package.addPart(QStringLiteral("word/styles.xml"), stylesXml(),
                    QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"));
    package.addRelationship(main, OoxmlPackage::relationshipType("styles"), QStringLiteral("styles.xml"));
    package.addPart(QStringLiteral("word/settings.xml"), settingsXml(),
                    QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml"));
    package.addRelationship(main, OoxmlPackage::relationshipType("settings"), QStringLiteral("settings.xml"));
    // Sources travel in a custom XML part whose properties part names the bibliography schema. The
    // links form a chain, from the document to item1.xml and from there to itemProps1.xml; the
    // first target starts with "../" because it is relative to the word folder.
    if (!copy.sources.isEmpty()) {
        package.addPart(QStringLiteral("customXml/item1.xml"),
                        WordSources::customXmlPart(copy.sources, copy.bibliographyStyle), QString());
        package.addRelationship(main, OoxmlPackage::relationshipType("customXml"), QStringLiteral("../customXml/item1.xml"));
        package.addPart(QStringLiteral("customXml/itemProps1.xml"),
                        QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
                                          "<ds:datastoreItem ds:itemID=\"{6C3C5A3E-2A33-4A0C-9C4C-2B8E1F1D0B11}\" "
                                          "xmlns:ds=\"http://schemas.openxmlformats.org/officeDocument/2006/customXml\">"
                                          "<ds:schemaRefs><ds:schemaRef ds:uri=\"http://schemas.openxmlformats.org/"
                                          "officeDocument/2006/bibliography\"/></ds:schemaRefs></ds:datastoreItem>"),
                        QStringLiteral("application/vnd.openxmlformats-officedocument.customXmlProperties+xml"));
        package.addRelationship(QStringLiteral("customXml/item1.xml"), OoxmlPackage::relationshipType("customXmlProps"),
                                QStringLiteral("itemProps1.xml"));
    }
    return package.save(path);
}

} // namespace Office
} // namespace Orvan
