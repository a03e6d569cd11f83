/*
 * Lays the document out as rich text cut into pages and records each page as a QPicture with its
 * header and footer. printBodyRect fixes the room left for text, and both updatePageNumbers and
 * printPages build their layout in it. updatePageNumbers stores page numbers, line breaks and
 * image scales in the ideas, so it has to run before printPages, which reads those page numbers to
 * find the chapter of each page. needsPageNumbers tells whether the document uses such numbers at
 * all. The header and footer cells travel as one array, go through expandPageMacros and are drawn
 * from small HTML tables.
 */
#include "textview/frame/TextEditImpl.h"

#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/styles/DocumentPrintSettings.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/TextViewStyle.h"
#include "references/model/CitationMacro.h"
#include "richtext/HtmlFragments.h"
#include "textview/frame/TextPrintSettings.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPicture>
#include <QProgressDialog>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextTable>
#include <QUuid>
#include <QVector>

#include <array>

namespace Orvan {
namespace TView {

namespace {

constexpr int FlagsForPageNumbers = 3;
constexpr int FlagsForPrinting = 2;
constexpr int FlagsWithAllTitles = 10;
// Heights at the foot of a page in which updatePageNumbers lets no idea start; an idea with an
// empty body gets the larger one.
constexpr int EmptyIdeaFootZone = 200;
constexpr int IdeaFootZone = 100;
// A heading that a few dozen blank lines do not move out of a page's foot never will be:
// this bounds pagination whatever the page and the text.
constexpr int MaxLineBreaksBefore = 40;

// The order carries meaning: cellTexts fills the array in it, and a band is addressed as its left
// cell plus the next two.
enum Cell { HeaderLeft, HeaderCentre, HeaderRight, FooterLeft, FooterCentre, FooterRight, CellCount };
using Cells = std::array<QString, CellCount>;

// Null when there is no document or it has no settings yet; callers then do without a style.
const Document::TextViewStyle *styleOf(const Document::DocumentObj *document)
{
    const Document::DocumentSettings *settings = document ? document->existingDocumentSettings() : nullptr;
    return settings ? settings->textViewStyle() : nullptr;
}

// The style must not be null. The order has to match Cell.
Cells cellTexts(const Document::TextViewStyle *style)
{
    return {style->headerLeft(), style->headerCentre(), style->headerRight(),
            style->footerLeft(), style->footerCentre(), style->footerRight()};
}

// Expects HeaderLeft or FooterLeft as first. Cells holding nothing but white space do not count,
// so they reserve no room and draw no band.
bool bandInUse(const Cells &cells, int first)
{
    for (int i = first; i < first + 3; ++i) {
        if (!cells[i].trimmed().isEmpty())
            return true;
    }
    return false;
}

// QFont reports a point size of -1 when the font was set in pixels; the pixel size then stands in,
// and 0 is the floor.
int fontPoints(const QFont &font)
{
    return font.pointSize() > 0 ? font.pointSize() : qMax(0, font.pixelSize());
}

QVector<Document::IdeaNode *> ideaChildren(Document::LayeredNode *node)
{
    QVector<Document::IdeaNode *> ideas;
    if (!node)
        return ideas;
    for (Document::Node *child : node->childrenOfType(Document::Node::IdeaNodeType)) {
        if (Document::IdeaNode *idea = Document::IdeaNode::castFromNode(child))
            ideas.append(idea);
    }
    return ideas;
}

// An anchor may sit on the block itself or on a run of text within it, so both are read. The same
// name can come up more than once.
QStringList anchorNames(const QTextBlock &block)
{
    QStringList names;
    if (block.charFormat().isAnchor())
        names += block.charFormat().anchorNames();
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        if (format.isAnchor())
            names += format.anchorNames();
    }
    return names;
}

// A picture with a caption stands in a table of one column: the picture's row, then the
// caption's.
bool isPictureWithCaption(QTextTable *table)
{
    if (table->rows() != 2 || table->columns() != 1)
        return false;
    // A cell that opens with a nested frame has no valid current block here and does not count.
    // Only the first block of the cell is searched for an image.
    const QTextFrame::iterator first = table->cellAt(0, 0).begin();
    if (first.atEnd() || !first.currentBlock().isValid())
        return false;
    for (auto it = first.currentBlock().begin(); !it.atEnd(); ++it) {
        if (it.fragment().charFormat().isImageFormat())
            return true;
    }
    return false;
}

// Lists a table before the tables nested in it.
void collectTables(QTextFrame *frame, QVector<QTextTable *> &tables)
{
    for (QTextFrame *child : frame->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child))
            tables.append(table);
        collectTables(child, tables);
    }
}

// Keeps each caption on its picture's page: a picture that the page's end would part from
// its caption starts the next page, when the two fit on one. In document order, so that each
// move is seen by the pictures after it.
void keepPicturesWithCaptions(QTextDocument &text, int pageHeight)
{
    if (pageHeight <= 0)
        return;
    QVector<QTextTable *> tables;
    collectTables(text.rootFrame(), tables);
    for (QTextTable *table : qAsConst(tables)) {
        if (!isPictureWithCaption(table))
            continue;
        const QRectF area = text.documentLayout()->frameBoundingRect(table);
        // With pages 1000 high, a table from 900 to 1100 touches pages 0 and 1 and is moved. The 1
        // taken off the bottom keeps a table ending exactly at 1000 on page 0. A table taller than
        // a page would be split anyway and stays put.
        if (area.height() > pageHeight || int(area.top()) / pageHeight == int(area.bottom() - 1) / pageHeight)
            continue;
        QTextTableFormat format = table->format();
        // Adds to the policy, so that a break already asked for after the table survives.
        format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
        table->setFormat(format);
    }
}

// The small table a header or footer is drawn from.
QString bandHtml(bool footer, const QFont &font, const QColor &colour, bool line, const QString &left,
                 const QString &centre, const QString &right)
{
    const QString css = QStringLiteral("table { %1 %2 }\n")
                            .arg(UIUtil::cssFontDeclaration(font), UIUtil::cssColorDeclaration(colour));
    QString html = QStringLiteral("<html>\n<head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                                  "charset=utf-8\" /><style type=\"text/css\">%1</style></head><body>\n")
                       .arg(css);
    // The rule stands above a footer and below a header, in both cases between the band and the
    // body text.
    if (footer && line)
        html += QStringLiteral("<hr>\n");
    html += QStringLiteral("<table border=0 cellpadding=0 cellspacing=0 width=100%>\n<tr>\n");
    html += QStringLiteral("<td align=\"left\">") + left + QStringLiteral("</td>\n");
    html += QStringLiteral("<td align=\"center\">") + centre + QStringLiteral("</td>\n");
    html += QStringLiteral("<td align=\"right\">") + right + QStringLiteral("</td>\n");
    html += QStringLiteral("</tr>\n</table>\n");
    if (!footer && line)
        html += QStringLiteral("<hr>\n");
    html += QStringLiteral("</body></html>\n");
    return html;
}

} // namespace

// Takes the bands off the height only: the top stays that of the page, and the caller must shift
// the text down by headerBand, which may be null. On a page 1000 high, a 10 point header with a
// line takes 40 and a 10 point footer without one takes 20, leaving 940.
QRect TextEditImpl::printBodyRect(const QRect &page, int *headerBand) const
{
    QRect body = page;
    int band = 0;
    if (const Document::TextViewStyle *style = styleOf(document())) {
        const Cells cells = cellTexts(style);
        if (bandInUse(cells, HeaderLeft)) {
            band = fontPoints(style->headerFont()) * (style->headerAddHorizontalLine() ? 4 : 3);
            body.setHeight(body.height() - band);
        }
        if (bandInUse(cells, FooterLeft))
            body.setHeight(body.height()
                           - fontPoints(style->footerFont()) * (style->footerAddHorizontalLine() ? 3 : 2));
    }
    if (headerBand)
        *headerBand = band;
    return body;
}

// True when a table of contents is shown or a header or footer cell names the chapter. The cells
// are searched for the bare words, so ordinary text containing one of them also gives true, which
// costs no more than an unneeded pagination.
bool TextEditImpl::needsPageNumbers()
{
    for (const Document::IdeaNode *idea : ideaChildren(m_documentNode.data())) {
        if (idea->ideaType() == Document::IdeaNodeTypes::TOC && idea->showInTextView(0))
            return true;
    }
    if (const Document::TextViewStyle *style = styleOf(document())) {
        for (const QString &text : cellTexts(style)) {
            if (text.contains(QLatin1String("chaptertitle")) || text.contains(QLatin1String("chapterid")))
                return true;
        }
    }
    return false;
}

// Repeats the layout until no idea starts in the foot zone of a page. Every pass but the last adds
// one line break to one idea, and MaxLineBreaksBefore caps each idea, so the loop ends.
void TextEditImpl::updatePageNumbers(const QRect &page)
{
    Document::DocumentObj *held = document();
    Document::LayeredNode *node = m_documentNode.data();
    const QVector<Document::IdeaNode *> ideas = ideaChildren(node);
    // Old results are cleared before the early return below, so a page without room leaves no
    // stale numbers behind.
    for (Document::IdeaNode *idea : ideas) {
        idea->setPageNo(0);
        idea->setLineBreaksBefore(0);
        idea->setImageScaleFactor(1.0);
    }
    const QRect body = printBodyRect(page, nullptr);
    const int height = body.height();
    if (!held || !node || height <= 0)
        return;
    for (Document::IdeaNode *idea : ideas) {
        const int pictureHeight = idea->ideaType() == Document::IdeaNodeTypes::Image ? idea->image().height() : 0;
        // Limits a picture to half the body height: 800 high in a body of 1000 gives 500 / 800 =
        // 0.625. Set before the first layout, because it affects where everything after the
        // picture falls.
        if (pictureHeight > height / 2.0)
            idea->setImageScaleFactor(height / 2.0 / pictureHeight);
    }

    bool pushed = true;
    while (pushed) {
        pushed = false;
        // A fresh document for each pass, since the line break added in the last one shifts all
        // that follows it.
        QTextDocument text;
        held->fillTextDocument(&text, 0, body.size(), FlagsForPageNumbers);
        text.setPageSize(body.size());
        keepPicturesWithCaptions(text, height);
        for (QTextBlock block = text.begin(); block.isValid() && !pushed; block = block.next()) {
            for (const QString &name : anchorNames(block)) {
                const QUuid id(name);
                // Anchors that are not the id of an idea are passed over here or by the cast
                // below.
                if (name.size() <= 20 || id.isNull())
                    continue;
                auto *idea = Document::IdeaNode::castFromNode(node->childById(id));
                if (!idea)
                    continue;
                const int top = int(text.documentLayout()->blockBoundingRect(block).top());
                const int zone = idea->isBodyEmpty(0) ? EmptyIdeaFootZone : IdeaFootZone;
                // In a body 1000 high, an idea with text at 1950 lies 950 down its page, beyond
                // 900, and is pushed; at 1900 it may stay. Once the cap is reached the idea is
                // numbered where it stands.
                if (top % height > height - zone && idea->lineBreaksBefore() < MaxLineBreaksBefore) {
                    idea->setLineBreaksBefore(idea->lineBreaksBefore() + 1);
                    pushed = true;
                    // Leaves the names, and pushed ends the walk over the blocks: positions
                    // further down are out of date now.
                    break;
                }
                // Pages count from 1: a top of 2300 with a height of 1000 gives page 3. The first
                // anchor found decides, and its number is kept through later passes.
                if (idea->pageNo() == 0)
                    idea->setPageNo(top / height + 1);
            }
        }
    }
}

QString TextEditImpl::expandPageMacros(const QString &text, int page, int pageCount, const QString &chapterId,
                                       const QString &chapterTitle) const
{
    Document::DocumentObj *held = document();
    // The cell is HTML; what the document says is text and must stay text.
    const QString title = held ? held->title().toHtmlEscaped() : QString();
    const QString author = held ? held->author().toHtmlEscaped() : QString();
    // Each replacement works on the result of the one before. The chapter title goes in last, so
    // its own text is not searched for macros.
    QString out = BibRefLib::replaceMacro(text, QStringLiteral("title"), title);
    out = BibRefLib::replaceMacro(out, QStringLiteral("author"), author);
    out = BibRefLib::replaceMacro(out, QStringLiteral("pageno"), QStringLiteral("%1").arg(page));
    out = BibRefLib::replaceMacro(out, QStringLiteral("nopages"), QString::number(pageCount));
    out = BibRefLib::replaceMacro(out, QStringLiteral("chapterid"), chapterId.toHtmlEscaped());
    out = BibRefLib::replaceMacro(out, QStringLiteral("chaptertitle"), chapterTitle.toHtmlEscaped());
    return out;
}

// Returns one picture per page, or an empty list when there is no document or no room for text.
// After a cancel the list ends with the page that was being drawn.
QList<QPicture> TextEditImpl::printPages(const QRect &page, bool withAllTitles, QProgressDialog *progress)
{
    QList<QPicture> pages;
    if (progress)
        progress->setLabelText(tr("Printing..."));
    Document::DocumentObj *held = document();
    int band = 0;
    const QRect body = printBodyRect(page, &band);
    const int height = body.height();
    if (!held || height <= 0 || body.width() <= 0)
        return pages;

    const Document::TextViewStyle *style = styleOf(held);
    Cells cells;
    if (style) {
        cells = cellTexts(style);
        for (QString &cell : cells)
            cell = cell.trimmed();
    } else {
        cells[FooterCentre] = QStringLiteral("<i>%pageno%</i>");
    }
    const bool header = bandInUse(cells, HeaderLeft);
    const bool footer = bandInUse(cells, FooterLeft);
    // A first of -1 marks a band not in use and skips the inner loop. Whether a band is in use was
    // settled above, before blank cells get their filler, which would otherwise make every band
    // count.
    for (int first : {header ? int(HeaderLeft) : -1, footer ? int(FooterLeft) : -1}) {
        for (int i = first; first >= 0 && i < first + 3; ++i) {
            if (cells[i].isEmpty())
                cells[i] = QStringLiteral("&nbsp;");
        }
    }

    QTextDocument text;
    held->fillTextDocument(&text, 0, body.size(), withAllTitles ? FlagsWithAllTitles : FlagsForPrinting);
    text.setPageSize(body.size());
    keepPicturesWithCaptions(text, height);
    // Counted after the pictures have been moved, as their page breaks can add pages.
    const int pageCount = text.pageCount();

    // The chapter of each page: the last chapter idea starting on it or before it.
    QVector<const Document::IdeaNode *> chapters(pageCount + 1, nullptr);
    if (Document::LayeredNode *node = m_documentNode.data()) {
        int current = 1;
        const Document::IdeaNode *previous = nullptr;
        // Indexed by page number from 1, so slot 0 stays unused. The bounds check matters because
        // the ideas' numbers come from a separate layout, made with other flags, and may lie past
        // this one's last page.
        const auto assign = [&chapters, pageCount](int number, const Document::IdeaNode *idea) {
            if (number >= 1 && number <= pageCount)
                chapters[number] = idea;
        };
        for (Document::IdeaNode *central : Document::IdeaNode::centralIdeas(0, node)) {
            if (!central->showInTextView(0))
                continue;
            for (const Document::DrawableNode *member : qAsConst(*central).treeNodes(0, false)) {
                const auto *idea = Document::IdeaNode::castFromNode(member);
                // Chapters are the central ideas and those down to level 2, as far as the text
                // view shows them.
                if (!idea || !idea->showInTextView(0) || (!idea->isCentral(0) && idea->level(0) > 2))
                    continue;
                // An idea without a page number stays on the page counted so far.
                if (previous && idea->pageNo() > current) {
                    // Pages between two chapters belong to the earlier one: with A on page 1 and B
                    // on page 4, pages 1 to 3 get A.
                    for (int number = current; number < idea->pageNo(); ++number)
                        assign(number, previous);
                    current = idea->pageNo();
                }
                // Overwrites an earlier chapter on the same page, so the last one there wins.
                assign(current, idea);
                previous = idea;
            }
        }
        // The last chapter runs on to the end of the document.
        for (int number = current; previous && number <= pageCount; ++number)
            assign(number, previous);
    }

    if (progress)
        progress->setMaximum(pageCount);
    for (int n = 1;; ++n) {
        bool cancelled = false;
        if (progress) {
            progress->setValue(progress->value() + 1);
            // Lets a click on the dialog's cancel button arrive before it is asked about.
            QCoreApplication::processEvents();
            cancelled = progress->wasCanceled();
        }
        QPicture picture;
        picture.setBoundingRect(page);
        QPainter painter(&picture);

        painter.save();
        // Moves this page's slice of the one long layout under the header. With a height of 900
        // and a band of 40, page 3 shifts by 40 - 1800 = -1760, so the slice from 1800 to 2700
        // lands at 40 to 940.
        painter.translate(0, band - height * (n - 1));
        if (style)
            painter.setFont(style->textViewTextFont());
        // In layout coordinates, as the painter is already shifted. It keeps the neighbouring
        // pages' text out of the bands.
        const QRect clip = body.translated(0, height * (n - 1));
        painter.setClipRect(clip);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = clip;
        // No text cursor is painted, and the text is black whatever the application's palette.
        context.cursorPosition = -1;
        context.palette.setColor(QPalette::Text, Qt::black);
        text.documentLayout()->draw(&painter, context);
        // Drops the shift and the clip, as the bands are placed in page coordinates.
        painter.restore();

        if (header || footer) {
            // The loop body runs once even if the page count were 0, hence the check.
            const Document::IdeaNode *chapter = n <= pageCount ? chapters.at(n) : nullptr;
            const QString chapterTitle = chapter ? chapter->title() : QString();
            const QString chapterId = chapter ? chapter->headingText(0) : QString();
            const bool swap = style && style->swapHeaderFooterLeftRight() && n % 2 == 0;
            const auto drawBand = [&](bool isFooter, int offset) {
                const int first = isFooter ? FooterLeft : HeaderLeft;
                QString left = expandPageMacros(cells[first], n, pageCount, chapterId, chapterTitle);
                QString centre = expandPageMacros(cells[first + 1], n, pageCount, chapterId, chapterTitle);
                QString right = expandPageMacros(cells[first + 2], n, pageCount, chapterId, chapterTitle);
                // Swaps the expanded copies; the cells themselves keep their order for the next
                // page.
                if (swap)
                    left.swap(right);
                const QFont font = style ? (isFooter ? style->footerFont() : style->headerFont()) : QFont();
                const QColor colour = style ? (isFooter ? style->footerColor() : style->headerColor()) : QColor(Qt::black);
                const bool line = style && (isFooter ? style->footerAddHorizontalLine() : style->headerAddHorizontalLine());
                // Hides the outer band, the header's height, within this lambda.
                QTextDocument band;
                // Has to precede setHtml: QTextDocument applies a default style sheet only to HTML
                // set afterwards.
                band.setDefaultStyleSheet(held->textExportStyleSheet(false));
                band.setUndoRedoEnabled(false);
                band.setHtml(bandHtml(isFooter, font, colour, line, left, centre, right));
                band.setPageSize(body.size());
                painter.save();
                painter.translate(0, offset);
                band.drawContents(&painter);
                painter.restore();
            };
            const int headerStart = style ? style->headerStartPage() : 1;
            const int footerStart = style ? style->footerStartPage() : 1;
            // Pages before the start page go without the band but keep its room empty, since the
            // body has the same size on every page.
            if (header && n >= headerStart)
                drawBand(false, 0);
            if (footer && n >= footerStart)
                drawBand(true, height + band);
        }
        // Ends the recording before the picture is copied into the list.
        painter.end();
        pages.append(picture);
        if (n >= pageCount || cancelled)
            break;
    }
    return pages;
}

QObject *TextEditImpl::printSettings()
{
    return textPrintSettings(document());
}

QString TextEditImpl::printDocName()
{
    Document::DocumentObj *held = document();
    return held ? held->publishedName() : QString();
}

void TextEditImpl::printMessage(int level, const QString &text)
{
    emitLogMessage(level, text);
}

} // namespace TView
} // namespace Orvan
