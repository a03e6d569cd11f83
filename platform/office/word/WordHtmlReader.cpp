/*
 * Decodes a web page, lets QTextDocument parse it into blocks, and appends them in page order to
 * the end of the model. Everything goes in at storyEnd(), asked again after each insertion because
 * that one moved it. A block inside a table is first judged by isDataTable: a grid of text becomes
 * one unit built by tableOf and cellOf, while blocks of a layout table are read like ordinary
 * paragraphs.
 */
#include "platform/office/word/WordHtmlReader.h"

#include "platform/office/word/WordDocumentModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextCodec>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>

#include <memory>

namespace Orvan {
namespace Office {

namespace {

// A table of the page that is read as a Word table: a grid of text of more than one cell. A
// single cell (a caption line) and a table around a picture or another table only lay the page
// out, and their text is read as paragraphs.
bool isDataTable(const QTextTable *table)
{
    if (table->rows() * table->columns() < 2)
        return false;
    for (QTextBlock block = table->document()->findBlock(table->firstPosition());
         block.isValid() && block.position() < table->lastPosition(); block = block.next()) {
        // currentTable() gives the innermost table around the block, so a nested table makes the
        // outer one mere layout. The nested table is judged by itself when the walk in read()
        // reaches its blocks.
        if (QTextCursor(block).currentTable() != table)
            return false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                return false;
        }
    }
    return true;
}

// The cell keeps the text of all its blocks, one line each, but has room for a single look, which
// its first block gives.
WordDocumentModel::TableCell cellOf(const QTextTableCell &cell)
{
    WordDocumentModel::TableCell out;
    QStringList lines;
    bool formatTaken = false;
    for (auto frame = cell.begin(); !frame.atEnd(); ++frame) {
        const QTextBlock block = frame.currentBlock();
        if (!block.isValid())
            continue;
        lines.append(block.text());
        if (formatTaken)
            continue;
        formatTaken = true;
        const Qt::Alignment alignment = block.blockFormat().alignment();
        out.alignment = alignment & Qt::AlignHCenter ? 1 : alignment & Qt::AlignRight ? 2 : alignment & Qt::AlignJustify ? 3 : 0;
        const QTextCharFormat format = block.begin().atEnd() ? block.charFormat() : block.begin().fragment().charFormat();
        out.bold = format.fontWeight() > QFont::Normal;
        out.italic = format.fontItalic();
        out.underline = format.fontUnderline();
    }
    out.text = lines.join(QLatin1Char('\n'));
    return out;
}

std::shared_ptr<WordDocumentModel::Table> tableOf(const QTextTable *source)
{
    auto table = std::make_shared<WordDocumentModel::Table>();
    table->rows = source->rows();
    table->columns = source->columns();
    table->cells.resize(table->rows * table->columns);
    // The page's table draws its lines; Word's plain table has none.
    if (source->format().border() > 0)
        table->style = QStringLiteral("Table Grid");
    for (int row = 0; row < table->rows; ++row) {
        for (int column = 0; column < table->columns; ++column) {
            const QTextTableCell cell = source->cellAt(row, column);
            // cellAt() gives the same merged cell for every place it spans, with row() and
            // column() naming its top-left. With a cell two columns wide at (0, 0), the place (0,
            // 1) gets column() 0 and is marked covered.
            if (cell.row() != row || cell.column() != column) {
                table->cell(row, column).covered = true;
                continue;
            }
            WordDocumentModel::TableCell &target = table->cell(row, column);
            // This overwrites the whole cell, spans included, so the spans are set after it.
            target = cellOf(cell);
            target.rowSpan = cell.rowSpan();
            target.columnSpan = cell.columnSpan();
        }
    }
    return table;
}

} // namespace

// Every failure returns before the first insertion, so a reason means the model is unchanged. The
// first block goes into the model's last paragraph without a mark before it, so text already there
// would be continued.
QString WordHtmlReader::read(const QString &path, WordDocumentModel *model)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("The file %1 cannot be opened: %2").arg(path, file.errorString());
    // Web pages larger than this are not documents anyone exports.
    constexpr qint64 maxSize = 256 * 1024 * 1024;
    if (file.size() > maxSize)
        return QStringLiteral("The file %1 is too large to open.").arg(path);
    const QByteArray bytes = file.readAll();
    QTextCodec *codec = QTextCodec::codecForHtml(bytes, QTextCodec::codecForName("UTF-8"));
    QTextDocument document;
    document.setHtml(codec->toUnicode(bytes));
    const QDir folder = QFileInfo(path).absoluteDir();

    bool first = true;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!first)
            model->insertParagraphMark(model->storyEnd());
        first = false;
        const int paragraphStart = model->storyEnd();
        // A table of text stands in a paragraph of its own, as Word's tables do.
        if (QTextTable *table = QTextCursor(block).currentTable()) {
            if (isDataTable(table)) {
                WordDocumentModel::Run unit;
                unit.kind = WordDocumentModel::Run::Table;
                unit.table = tableOf(table);
                model->insertUnit(paragraphStart, paragraphStart, unit);
                // Jumps to the last block of the table, so that the loop's next() leaves it and
                // the cells are not read again as paragraphs.
                block = document.findBlock(table->lastPosition());
                continue;
            }
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat()) {
                const QString source = format.toImageFormat().name();
                const QUrl url(source);
                const QString local = url.isLocalFile() ? url.toLocalFile() : source;
                const QString picturePath = QDir::cleanPath(folder.absoluteFilePath(local));
                // Only pictures beside the page: a page must not carry other files of this
                // computer into the document.
                const QString canonicalFolder = QFileInfo(folder.absolutePath()).canonicalFilePath();
                const QString canonicalPicture = QFileInfo(picturePath).canonicalFilePath();
                // Canonical paths have links and ".." resolved, so a link beside the page counts
                // by where it leads. The added slash keeps a folder "page" from matching its
                // neighbour "page2".
                if (!QFileInfo(picturePath).isFile() || canonicalPicture.isEmpty()
                    || !canonicalPicture.startsWith(canonicalFolder + QLatin1Char('/')))
                    continue;
                WordDocumentModel::Run picture;
                picture.kind = WordDocumentModel::Run::Picture;
                picture.picture = canonicalPicture;
                picture.linked = true;
                const int at = model->storyEnd();
                model->insertUnit(at, at, picture);
                continue;
            }
            const int at = model->storyEnd();
            const int length = model->insertText(at, fragment.text());
            // insertText() takes over the look of the character before it, so each format is set
            // on or off outright. With -1 for off, plain text after a bold word would stay bold.
            model->setCharacterFormat(at, at + length, format.fontWeight() > QFont::Normal ? 1 : 0,
                                      format.fontItalic() ? 1 : 0, format.fontUnderline() ? 1 : 0);
        }
        const int level = block.blockFormat().headingLevel();
        // Level 3 gives -2 - 2 = -4. Other blocks need no style here, since insertParagraphMark()
        // starts an empty paragraph after a heading as normal.
        if (level >= 1 && level <= 6)
            model->setParagraphStyle(paragraphStart, paragraphStart,
                                     WordDocumentModel::StyleHeading1 - (level - 1));
    }
    return QString();
}

} // namespace Office
} // namespace Orvan
