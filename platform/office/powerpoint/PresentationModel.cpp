/*
 * Builds and edits an in-memory presentation and estimates how tall its text stands.
 * Presentation::addSlide copies a layout's placeholders, already scaled to the slide size, into
 * the new slide and numbers them from that slide's own counter. A table is one flat cell array in
 * which each cell names its owner; merging rewrites the owners and gathers the texts, and later
 * lookups follow them. The height estimate splits a text into paragraphs, counts wrapped lines and
 * multiplies by a line height, using real font metrics when a QGuiApplication exists and fixed
 * ratios otherwise.
 */
#include "platform/office/powerpoint/PresentationModel.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>

namespace Orvan {
namespace Office {

// Empty text still gives one empty paragraph, so callers that count lines get at least one.
QStringList SlideText::paragraphs() const
{
    QString joined = text;
    // The pair goes first: replacing single "\r" before it would turn "a\r\nb" into three
    // paragraphs instead of two.
    joined.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    joined.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return joined.split(QLatin1Char('\n'));
}

// Each cell starts as its own owner. The struct's default of -1 would send owner() outside the
// array.
SlideTable::SlideTable(int rowCount, int columnCount)
    : rows(rowCount)
    , columns(columnCount)
    , cells(rowCount * columnCount)
{
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            cell(row, column).ownerRow = row;
            cell(row, column).ownerColumn = column;
        }
    }
}

// One step is enough, because merge() points covered cells straight at the final top-left cell.
// The position must lie in the table; nothing checks it here.
SlideTableCell &SlideTable::owner(int row, int column)
{
    const SlideTableCell &at = cell(row, column);
    return cell(at.ownerRow, at.ownerColumn);
}

// The corners may come in either order but must lie in the table. Only text moves: the top-left
// cell keeps its own formatting.
void SlideTable::merge(int row1, int column1, int row2, int column2)
{
    int top = std::min(row1, row2);
    int bottom = std::max(row1, row2);
    int left = std::min(column1, column2);
    int right = std::max(column1, column2);
    // A merged area cut by the rectangle joins it whole.
    bool grown = true;
    // Growing may cut a further merged area, so passes repeat until one changes nothing. With
    // (0,0) and (0,1) already merged, merge(0, 1, 1, 1) meets owner column 0 left of 1, widens to
    // columns 0 to 1 and ends as a 2 by 2 area.
    while (grown) {
        grown = false;
        for (int row = top; row <= bottom; ++row) {
            for (int column = left; column <= right; ++column) {
                const SlideTableCell &owner = this->owner(row, column);
                const int ownerRow = cell(row, column).ownerRow;
                const int ownerColumn = cell(row, column).ownerColumn;
                // Spans count only on the owner; covered cells carry 1 by 1. An owner in row 2
                // spanning 3 rows ends at row 2 + 3 - 1 = 4.
                const int lastRow = ownerRow + owner.rowSpan - 1;
                const int lastColumn = ownerColumn + owner.columnSpan - 1;
                if (ownerRow < top || ownerColumn < left || lastRow > bottom || lastColumn > right) {
                    top = std::min(top, ownerRow);
                    left = std::min(left, ownerColumn);
                    bottom = std::max(bottom, lastRow);
                    right = std::max(right, lastColumn);
                    grown = true;
                }
            }
        }
    }
    // The grown rectangle holds whole areas only, so its top-left cell is its own owner and
    // carries that area's text.
    SlideTableCell &first = cell(top, left);
    QStringList texts;
    if (!first.body.text.isEmpty())
        texts.append(first.body.text);
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            SlideTableCell &covered = cell(row, column);
            // Only cells that still own themselves contribute, read row by row, and the test has
            // to come before the owner is overwritten below. Empty texts are skipped, so merging
            // "A", "" and "B" gives two paragraphs, not three.
            if ((row != top || column != left) && covered.ownerRow == row && covered.ownerColumn == column
                && !covered.body.text.isEmpty()) {
                texts.append(covered.body.text);
                covered.body.text.clear();
            }
            covered.ownerRow = top;
            covered.ownerColumn = left;
            covered.rowSpan = 1;
            covered.columnSpan = 1;
        }
    }
    first.body.text = texts.join(QLatin1Char('\r'));
    // The spans are set after the loop, which resets them to 1 for the whole rectangle, this cell
    // included.
    first.rowSpan = bottom - top + 1;
    first.columnSpan = right - left + 1;
}

// The slide image on the notes page has no text by hasText(), so a page with just that and an
// empty body counts as having no notes.
bool Slide::hasNotes() const
{
    for (const auto &shape : notesShapes) {
        if (shape->hasText() && !shape->text.text.isEmpty())
            return true;
    }
    return false;
}

// An index one past the end appends: with three slides, 4 is accepted, while 0 and 5 give null and
// leave the list unchanged.
std::shared_ptr<Slide> Presentation::addSlide(int index, int layout)
{
    if (!SlideLayouts::isKnown(layout) || index < 1 || index > slides.size() + 1)
        return nullptr;
    auto slide = std::make_shared<Slide>();
    slide->layout = layout;
    for (const SlideShape &placeholder : SlideLayouts::placeholders(layout, slideSize)) {
        auto shape = std::make_shared<SlideShape>(placeholder);
        // Layout placeholders come with id 0; the real id is drawn here in slide order, starting
        // at 2.
        shape->id = slide->takeShapeId();
        slide->shapes.append(shape);
    }
    slides.insert(index - 1, slide);
    return slide;
}

namespace SlideLayouts {

bool isKnown(int layout)
{
    return all().contains(layout);
}

// isKnown() and thus addSlide() accept just what is listed here, so a new layout needs an entry
// here as well as a case in name(), typeName() and placeholders().
QList<int> all()
{
    return {Title, Text, TableLayout, TitleOnly, Blank, ContentWithCaption};
}

QString name(int layout)
{
    switch (layout) {
    case Title:
        return QStringLiteral("Title Slide");
    case Text:
        return QStringLiteral("Title and Text");
    case TableLayout:
        return QStringLiteral("Title and Table");
    case TitleOnly:
        return QStringLiteral("Title Only");
    case Blank:
        return QStringLiteral("Blank");
    case ContentWithCaption:
        return QStringLiteral("Content with Caption");
    default:
        return QString();
    }
}

QString typeName(int layout)
{
    switch (layout) {
    case Title:
        return QStringLiteral("title");
    case Text:
        return QStringLiteral("tx");
    case TableLayout:
        return QStringLiteral("tbl");
    case TitleOnly:
        return QStringLiteral("titleOnly");
    case Blank:
        return QStringLiteral("blank");
    case ContentWithCaption:
        return QStringLiteral("objTx");
    default:
        return QString();
    }
}

namespace {

// Placements as shares of a 16:9 slide of 12192000 by 6858000 EMU, as office themes lay them out.
SlideShape placeholder(const char *type, int index, const QString &name, double x, double y, double cx, double cy,
                       const QSizeF &size, double fontSize, bool bullets, int anchor, int alignment)
{
    SlideShape shape;
    shape.kind = SlideShape::Placeholder;
    shape.placeholderType = QLatin1String(type);
    shape.placeholderIndex = index;
    shape.name = name;
    // Each axis scales on its own, and the result is in the unit of the given size. On a 960 by
    // 540 point slide an x of 1524000 becomes 120 points.
    const double w = size.width() / 12192000.0;
    const double h = size.height() / 6858000.0;
    shape.rect = QRectF(x * w, y * h, cx * w, cy * h);
    shape.defaultFontSize = fontSize;
    shape.bulletsByDefault = bullets;
    shape.defaultAnchor = anchor;
    shape.defaultAlignment = alignment;
    return shape;
}

} // namespace

// Blank and unknown layouts both give an empty list; addSlide() has ruled out the unknown ones
// beforehand.
QList<SlideShape> placeholders(int layout, const QSizeF &size)
{
    const QString title = QStringLiteral("Title 1");
    switch (layout) {
    case Title:
        // The last four arguments are font size, bullets, anchor and alignment, coded as in
        // SlideText: here 54 points, no bullets, bottom, centred.
        return {placeholder("ctrTitle", 0, title, 1524000, 1122363, 9144000, 2387600, size, 54, false, 4, 2),
                placeholder("subTitle", 1, QStringLiteral("Subtitle 2"), 1524000, 3602038, 9144000, 1655762, size,
                            24, false, 1, 2)};
    case Text:
        return {placeholder("title", 0, title, 838200, 365125, 10515600, 1325563, size, 40, false, 3, 1),
                placeholder("body", 1, QStringLiteral("Text Placeholder 2"), 838200, 1825625, 10515600, 4351338,
                            size, 28, true, 1, 1)};
    case TableLayout:
        return {placeholder("title", 0, title, 838200, 365125, 10515600, 1325563, size, 40, false, 3, 1),
                placeholder("tbl", 1, QStringLiteral("Table Placeholder 2"), 838200, 1825625, 10515600, 4351338,
                            size, 28, true, 1, 1)};
    case TitleOnly:
        return {placeholder("title", 0, title, 838200, 365125, 10515600, 1325563, size, 40, false, 3, 1)};
    case ContentWithCaption:
        return {placeholder("title", 0, title, 839788, 457200, 3932237, 1600200, size, 32, false, 4, 1),
                placeholder("obj", 1, QStringLiteral("Content Placeholder 2"), 5183188, 987425, 6172200, 4873625,
                            size, 28, true, 1, 1),
                placeholder("body", 2, QStringLiteral("Text Placeholder 3"), 839788, 2057400, 3932237, 3811588,
                            size, 16, false, 1, 1)};
    default:
        return {};
    }
}

} // namespace SlideLayouts

namespace {

// Inner margins of a text frame, as office programs set them by default (points).
constexpr double InsetLeftRight = 7.2;
constexpr double InsetTopBottom = 3.6;
constexpr double BulletIndent = 18;

// Fills lines greedily. With a width of 100, a space of 5 and words of 60, 50 and 30, the second
// word would reach 115 and opens line two, where the third ends at 85: two lines.
int wrappedLines(const QString &paragraph, double width, const std::function<double(const QString &)> &measure)
{
    if (paragraph.isEmpty())
        return 1;
    int lines = 1;
    double used = 0;
    const double space = measure(QStringLiteral(" "));
    for (const QString &word : paragraph.split(QLatin1Char(' '))) {
        double wordWidth = measure(word);
        // The first word on a line takes no space before it. Doubled spaces split into empty
        // words, which each add one space's width within a line and nothing at its start.
        const double needed = used > 0 ? used + space + wordWidth : wordWidth;
        if (needed <= width) {
            used = needed;
            continue;
        }
        if (used > 0) {
            ++lines;
            used = 0;
        }
        // A word wider than the frame breaks where the frame ends.
        while (wordWidth > width && width > 0) {
            // A word of 250 in a width of 100 breaks twice and leaves 50 on its last line, where
            // the next word may follow.
            ++lines;
            wordWidth -= width;
        }
        used = wordWidth;
    }
    return lines;
}

} // namespace

// The caller decides on bullets; text.bulletVisible is not consulted. Without a QGuiApplication,
// "abcd" at 20 points measures 40 wide, and in a frame that holds it the height is 23 + 7.2 =
// 30.2.
double textBoundHeight(const SlideText &text, double defaultFontSize, bool bullets, double frameWidth)
{
    const double size = text.fontSize > 0 ? text.fontSize : defaultFontSize;
    // Insets and indent can exceed a narrow frame, so the width is kept at 1 or more for the
    // wrapping.
    const double width = std::max(1.0, frameWidth - 2 * InsetLeftRight - (bullets ? BulletIndent : 0));
    double lineHeight = size * 1.15;
    std::function<double(const QString &)> measure = [size](const QString &word) { return word.size() * size * 0.5; };
    std::unique_ptr<QFontMetricsF> metrics;
    static QImage pointDevice = [] {
        // One pixel a point: 72 dots an inch.
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    // QFontMetricsF needs a QGuiApplication. With another kind of application, or none, the
    // estimates above stay in force.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(size);
        font.setBold(text.bold > 0);
        font.setItalic(text.italic > 0);
        metrics = std::make_unique<QFontMetricsF>(font, &pointDevice);
        lineHeight = metrics->lineSpacing();
        // std::function needs a copyable callable, so the lambda borrows a plain pointer; metrics
        // must outlive the last measurement below.
        QFontMetricsF *m = metrics.get();
        measure = [m](const QString &word) { return m->horizontalAdvance(word); };
    }
    int lines = 0;
    for (const QString &paragraph : text.paragraphs())
        lines += wrappedLines(paragraph, width, measure);
    return lines * lineHeight + 2 * InsetTopBottom;
}

} // namespace Office
} // namespace Orvan
