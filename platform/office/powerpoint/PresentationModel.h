#pragma once

#include <memory>

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

namespace Orvan {
namespace Office {

// The text of a shape, a table cell or a notes page, with the formatting the automation model
// can set on it as a whole.
struct SlideText
{
    QString text;                 // paragraphs apart by "\r" or "\n"
    double fontSize = 0;          // points; 0 keeps the frame's default
    int alignment = 0;            // 0 default, 1 left, 2 centred, 3 right, 4 justified
    int anchor = 0;               // 0 default, 1 top, 3 middle, 4 bottom
    int bulletVisible = 0;        // 0 the frame's default, 1 shown, -1 hidden
    int bold = 0;                 // 0 default, 1 on, -1 off; same for italic and underline
    int italic = 0;
    int underline = 0;

    QStringList paragraphs() const;
};

// A cell of a slide table. A merged area keeps its text in its top-left cell; the cells it
// covers point there.
struct SlideTableCell
{
    SlideText body;
    int rowSpan = 1;
    int columnSpan = 1;
    int ownerRow = -1;            // the top-left cell of the merged area covering this one
    int ownerColumn = -1;
};

struct SlideTable
{
    int rows = 0;
    int columns = 0;
    QVector<SlideTableCell> cells;

    SlideTable(int rowCount, int columnCount);
    bool contains(int row, int column) const { return row >= 0 && column >= 0 && row < rows && column < columns; }
    SlideTableCell &cell(int row, int column) { return cells[row * columns + column]; }
    const SlideTableCell &cell(int row, int column) const { return cells[row * columns + column]; }
    // The cell holding the text shown at the position (the merged area's top-left one).
    SlideTableCell &owner(int row, int column);
    // Joins the rectangle between the two positions (from 0), grown to take in any merged area
    // it cuts, into its top-left cell; the texts of the other cells follow as paragraphs.
    void merge(int row1, int column1, int row2, int column2);
};

struct SlideShape
{
    enum Kind { Placeholder, Picture, Table };
    Kind kind = Placeholder;
    int id = 0;                   // unique on its slide
    QString name;
    QString placeholderType;      // "title", "ctrTitle", "subTitle", "body", "obj", "tbl", "sldImg"
    int placeholderIndex = 0;
    QRectF rect;                  // points
    double defaultFontSize = 18;
    bool bulletsByDefault = false;
    int defaultAnchor = 1;        // as SlideText::anchor
    int defaultAlignment = 1;     // as SlideText::alignment
    SlideText text;
    QString title;                // a picture's title (its alternative text)
    QByteArray pictureBytes;
    QString pictureSuffix;        // "png", "jpeg", "gif"
    std::shared_ptr<SlideTable> table;

    bool hasText() const { return kind == Placeholder && placeholderType != QLatin1String("sldImg"); }
};

struct Slide
{
    int layout = 0;
    QList<std::shared_ptr<SlideShape>> shapes;
    QList<std::shared_ptr<SlideShape>> notesShapes; // the notes page: slide image, notes body
    int nextShapeId = 2;

    int takeShapeId() { return nextShapeId++; }
    bool hasNotes() const;
};

// One presentation of the PowerPoint stand-in.
struct Presentation
{
    QSizeF slideSize{960, 540};   // points, 16:9
    QList<std::shared_ptr<Slide>> slides;
    QString fullName;             // the file it was saved to

    // A new slide of a layout inserted at the index (from 1); null for an unknown layout.
    std::shared_ptr<Slide> addSlide(int index, int layout);
};

// The slide layouts the stand-in offers, by PowerPoint's numbers.
namespace SlideLayouts {
enum Layout { Title = 1, Text = 2, TableLayout = 4, TitleOnly = 11, Blank = 12, ContentWithCaption = 35 };
bool isKnown(int layout);
QList<int> all();
QString name(int layout);
QString typeName(int layout);             // the layout's type in the file ("title", "tx", ...)
// The placeholders a new slide of the layout gets, in their order on the slide.
QList<SlideShape> placeholders(int layout, const QSizeF &slideSize);
} // namespace SlideLayouts

// How tall the text stands in a frame of the width (points), as PowerPoint's "BoundHeight"
// reports it: lines wrapped at the font's measure, plus the frame's inner margins.
double textBoundHeight(const SlideText &text, double defaultFontSize, bool bullets, double frameWidth);

} // namespace Office
} // namespace Orvan
