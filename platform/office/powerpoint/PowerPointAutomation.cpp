/*
 * Answers PowerPoint automation calls from an in-memory model instead of a running PowerPoint. One
 * class plays every object of the model: m_kind says which one a handle stands for, and the
 * presentation, slide, shape and cell fields say where it points. querySubObject walks from the
 * application down to fonts and cells, handing this context on through child, while dynamicCall,
 * readProperty and writeProperty act on the data found there. Handles share that data, so a change
 * made through one is seen by the others. Refused requests are reported through raise or
 * raiseUnknown, and SaveAs passes the presentation to PptxWriter.
 */
#include "platform/office/powerpoint/PowerPointAutomation.h"

#include "platform/office/automation/AutomationSignatures.h"
#include "platform/office/powerpoint/PowerPointState.h"
#include "platform/office/powerpoint/PptxWriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <limits>

namespace Orvan {
namespace Office {

namespace {

// The whole signature text has to match, including case and spacing.
bool isCall(const QString &name, const char *signature)
{
    return name == QLatin1String(signature);
}

// PowerPoint's save formats the stand-in writes.
enum PpSaveFormat { SaveAsDefault = 11, SaveAsOpenXmlPresentation = 24 };

// Makes two spellings of one file compare equal: the result is absolute, uses forward slashes and
// has "." and ".." worked out, so "/decks/old/../a.pptx" becomes "/decks/a.pptx".
QString presentationPath(const QString &path)
{
    return QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath());
}

// Pictures larger than this are refused: a slide shows nothing of that size.
constexpr qint64 MaxPictureBytes = 256 * 1024 * 1024;
// Applies to rows and columns separately, so the largest table has 1000 x 1000 = 1,000,000 cells.
// The error text in addTable spells the number out and has to change with it.
constexpr int MaxTableSide = 1000;

} // namespace

// Each call starts a state of its own, so two applications do not see each other's presentations.
// The object has no parent, which leaves its lifetime to the caller.
AutomationObject *PowerPointObject::createApplication()
{
    return new PowerPointObject(Application, std::make_shared<PowerPointState>(), nullptr);
}

PowerPointObject::PowerPointObject(Kind kind, std::shared_ptr<PowerPointState> state, QObject *parent)
    : AutomationObject(parent)
    , m_kind(kind)
    , m_state(std::move(state))
{
}

QString PowerPointObject::serverName() const
{
    return QStringLiteral("Microsoft PowerPoint");
}

// Makes a handle of another kind that points at the same place. The context is copied now, so
// callers that step down a level set the changed field on the result. The shared pointers keep a
// slide or shape alive for as long as a handle refers to it.
PowerPointObject *PowerPointObject::child(Kind kind)
{
    auto *object = new PowerPointObject(kind, m_state, this);
    object->m_presentation = m_presentation;
    object->m_slide = m_slide;
    object->m_shape = m_shape;
    object->m_row = m_row;
    object->m_column = m_column;
    return object;
}

// Turns an Office flag into the form kept in the model: -1 (msoTrue) becomes 1 and 0 becomes -1.
// That leaves 0 free to mean that nothing was set, which bullets() relies on to fall back to the
// shape's default.
int PowerPointObject::triState(const QVariant &value)
{
    // msoTrue is -1; any other non-zero value is taken as true as well.
    return value.toInt() != 0 ? 1 : -1;
}

// Finds the text body this handle stands for. m_row of 0 or more means a table cell, a negative
// one the shape itself. The result is null for a shape without text, and for a table unless one of
// its cells is meant.
SlideText *PowerPointObject::text() const
{
    if (!m_shape)
        return nullptr;
    // Inside a merged area the body belongs to the owning cell, so reading or writing through a
    // covered cell reaches the owner's text.
    if (m_row >= 0 && m_shape->table && m_shape->table->contains(m_row, m_column))
        return &m_shape->table->owner(m_row, m_column).body;
    if (m_row < 0 && m_shape->hasText())
        return &m_shape->text;
    return nullptr;
}

// Table cells use 18 points whatever the shape says, because m_shape is the whole table there.
double PowerPointObject::defaultFontSize() const
{
    if (m_row >= 0 || !m_shape)
        return 18;
    return m_shape->defaultFontSize;
}

// Width available to the text, in points. Columns count as equally wide: in a table 600 wide with
// 4 columns, a cell whose owner spans 2 gets 600 / 4 * 2 = 300.
double PowerPointObject::frameWidth() const
{
    if (!m_shape)
        return 0;
    if (m_row >= 0 && m_shape->table && m_shape->table->contains(m_row, m_column)) {
        const SlideTable &table = *m_shape->table;
        const SlideTableCell &at = table.cell(m_row, m_column);
        // The span is kept on the owning cell, so a covered cell has to look it up there.
        const SlideTableCell &owner = table.cell(at.ownerRow, at.ownerColumn);
        return m_shape->rect.width() / std::max(1, table.columns) * owner.columnSpan;
    }
    return m_shape->rect.width();
}

// Tells whether the text is laid out with bullets: an explicit setting wins over the shape's
// default, and table cells count as having none.
bool PowerPointObject::bullets() const
{
    const SlideText *body = text();
    if (!body || m_row >= 0)
        return false;
    return body->bulletVisible == 0 ? m_shape->bulletsByDefault : body->bulletVisible > 0;
}

// Picks the branch by kind first and by signature second. A match returns a new handle on every
// call. A branch that has raised its own error returns null at once; a break leads to raiseUnknown
// at the end, so one failure is not reported twice.
AutomationObject *PowerPointObject::querySubObject(const char *function, const QVariantList &arguments)
{
    const QString name = QString::fromLatin1(function);
    switch (m_kind) {
    case Application:
        if (isCall(name, Sig::Presentations))
            return child(Presentations);
        break;
    case Presentations:
        return queryPresentations(name, arguments);
    case PresentationObject:
        if (isCall(name, Sig::PageSetup))
            return child(PageSetup);
        if (isCall(name, Sig::Slides))
            return child(Slides);
        break;
    case Slides:
        if (isCall(name, Sig::SlidesAdd)) {
            const int index = argumentAt(arguments, 0).toInt();
            const int layout = argumentAt(arguments, 1).toInt();
            std::shared_ptr<Slide> slide = m_presentation->addSlide(index, layout);
            if (!slide) {
                raise(BadArguments, QStringLiteral("Slides.Add: no slide layout %1 or index %2 out of range.")
                                        .arg(layout)
                                        .arg(index));
                return nullptr;
            }
            // child copies the context of the Slides handle, which does not point at the new
            // slide, so m_slide is set afterwards.
            PowerPointObject *object = child(SlideObject);
            object->m_slide = slide;
            return object;
        }
        if (isCall(name, Sig::ItemVariant) || isCall(name, Sig::ItemInt)) {
            const int index = argumentAt(arguments, 0).toInt();
            // Automation counts from 1, so slide 1 is slides.at(0). An argument that is not a
            // number converts to 0 and is refused here too.
            if (index < 1 || index > m_presentation->slides.size()) {
                raise(BadArguments, QStringLiteral("Slides.Item: index %1 out of range.").arg(index));
                return nullptr;
            }
            PowerPointObject *object = child(SlideObject);
            object->m_slide = m_presentation->slides.at(index - 1);
            return object;
        }
        break;
    case SlideObject:
        if (isCall(name, Sig::Shapes))
            return child(Shapes);
        if (isCall(name, Sig::NotesPage)) {
            // The notes shapes are made on the first request and kept with the slide, so later
            // requests find the same two shapes with their text.
            if (m_slide->notesShapes.isEmpty()) {
                // The notes page: the slide's picture above, the notes below.
                const QSizeF page(540, 720);
                auto image = std::make_shared<SlideShape>();
                image->id = 2;
                image->name = QStringLiteral("Slide Image Placeholder 1");
                image->placeholderType = QStringLiteral("sldImg");
                // The picture area has the proportions 16:9 (420 * 9 / 16 = 236.25) and is centred
                // on the page: (540 - 420) / 2 = 60.
                image->rect = QRectF(60, 54, 420, 236.25);
                auto notes = std::make_shared<SlideShape>();
                notes->id = 3;
                notes->name = QStringLiteral("Notes Placeholder 2");
                notes->placeholderType = QStringLiteral("body");
                notes->placeholderIndex = 1;
                // The width is 540 - 108 = 432, which leaves a margin of 54 on both sides.
                notes->rect = QRectF(54, 346.5, page.width() - 108, 283.5);
                notes->defaultFontSize = 12;
                // The order sets the numbers that callers use on the notes page's shapes: item 1
                // is the slide picture and item 2 the notes text.
                m_slide->notesShapes = {image, notes};
            }
            return child(NotesPage);
        }
        break;
    case NotesPage:
        if (isCall(name, Sig::Shapes))
            return child(NotesShapes);
        break;
    case Shapes:
    case NotesShapes:
    case PlaceHolders:
        return queryShapes(name, arguments);
    case Shape:
        if (isCall(name, Sig::TextFrame)) {
            // This is the one place where a TextFrame handle is made, and TextRange, Font,
            // ParagraphFormat and Bullet are reached only through it. They use text() without
            // testing for null, so this check must stay ahead of them.
            if (!text()) {
                raise(CallFailed, QStringLiteral("This shape has no text frame."));
                return nullptr;
            }
            return child(TextFrame);
        }
        if (isCall(name, Sig::Table)) {
            // A cell's Shape handle also has the table as its m_shape; the row test keeps a cell
            // from offering the table as its own content.
            if (m_row >= 0 || !m_shape->table) {
                raise(CallFailed, QStringLiteral("This shape is not a table."));
                return nullptr;
            }
            return child(Table);
        }
        break;
    case TextFrame:
        if (isCall(name, Sig::TextRange))
            return child(TextRange);
        break;
    case TextRange:
        if (isCall(name, Sig::Font))
            return child(Font);
        if (isCall(name, Sig::ParagraphFormat))
            return child(ParagraphFormat);
        break;
    case ParagraphFormat:
        if (isCall(name, Sig::Bullet))
            return child(Bullet);
        break;
    case Table:
        if (isCall(name, Sig::CellSpaced) || isCall(name, Sig::CellCompact))
            return tableCell(arguments);
        break;
    case Cell:
        // Row and column stay set in the new handle, so this Shape stands for the one cell and
        // text() finds the cell's body.
        if (isCall(name, Sig::Shape))
            return child(Shape);
        break;
    default:
        break;
    }
    raiseUnknown(name);
    return nullptr;
}

// Adds a presentation or finds an open one, by file path when the key is text and by position
// otherwise.
AutomationObject *PowerPointObject::queryPresentations(const QString &name, const QVariantList &arguments)
{
    if (isCall(name, Sig::PresentationsAdd)) {
        auto presentation = std::make_shared<Presentation>();
        // Positions follow the order of adding, and closing a presentation moves the later ones
        // down by one.
        m_state->presentations.append(presentation);
        PowerPointObject *object = child(PresentationObject);
        object->m_presentation = presentation;
        return object;
    }
    if (isCall(name, Sig::ItemVariant)) {
        const QVariant key = argumentAt(arguments, 0);
        std::shared_ptr<Presentation> found;
        if (key.type() == QVariant::String) {
            const QString path = presentationPath(key.toString());
            // The loop runs to the end, so of two presentations saved under one path the later one
            // is found. One that has no file name yet can be reached only by its number.
            for (const auto &presentation : qAsConst(m_state->presentations)) {
                if (!presentation->fullName.isEmpty() && presentationPath(presentation->fullName) == path)
                    found = presentation;
            }
        } else {
            const int index = key.toInt();
            if (index >= 1 && index <= m_state->presentations.size())
                found = m_state->presentations.at(index - 1);
        }
        if (!found) {
            raise(BadArguments, QStringLiteral("Presentations.Item: no presentation %1.").arg(key.toString()));
            return nullptr;
        }
        PowerPointObject *object = child(PresentationObject);
        object->m_presentation = found;
        return object;
    }
    raiseUnknown(name);
    return nullptr;
}

// Wraps a shape as a whole. Row and column are set to -1 because text(), defaultFontSize() and
// writeProperty take a row of 0 or more as a table cell.
AutomationObject *PowerPointObject::shapeObject(const std::shared_ptr<SlideShape> &shape)
{
    PowerPointObject *object = child(Shape);
    object->m_shape = shape;
    object->m_row = -1;
    object->m_column = -1;
    return object;
}

AutomationObject *PowerPointObject::queryShapes(const QString &name, const QVariantList &arguments)
{
    QList<std::shared_ptr<SlideShape>> shapes = m_kind == Shapes ? m_slide->shapes : m_slide->notesShapes;
    if (m_kind == PlaceHolders) {
        shapes.erase(std::remove_if(shapes.begin(), shapes.end(),
                                    [](const std::shared_ptr<SlideShape> &shape) {
                                        return shape->kind != SlideShape::Placeholder;
                                    }),
                     shapes.end());
    }
    if (isCall(name, Sig::ItemVariant) || isCall(name, Sig::ItemInt)) {
        const QVariant key = argumentAt(arguments, 0);
        // Text is compared with the shape names, exactly and with the first match winning;
        // anything else is taken as a position counted from 1.
        if (key.type() == QVariant::String) {
            for (const auto &shape : qAsConst(shapes)) {
                if (shape->name == key.toString())
                    return shapeObject(shape);
            }
        } else {
            const int index = key.toInt();
            if (index >= 1 && index <= shapes.size())
                return shapeObject(shapes.at(index - 1));
        }
        raise(BadArguments, QStringLiteral("Item %1 is not on the slide.").arg(key.toString()));
        return nullptr;
    }
    if (isCall(name, Sig::PlaceHolders) && m_kind != PlaceHolders)
        return child(PlaceHolders);
    if (m_kind == Shapes && isCall(name, Sig::ShapesAddPicture))
        return addPicture(arguments);
    if (m_kind == Shapes && isCall(name, Sig::AddTable))
        return addTable(arguments);
    raiseUnknown(name);
    return nullptr;
}

// Reads the picture, converts it where needed, works out its place and puts it last on the slide.
// Arguments 0 and 1 are the path and the link flag, 3 to 6 are left, top, width and height;
// argument 2 is not read. Every check comes before takeShapeId, so a refused picture uses up no
// id.
AutomationObject *PowerPointObject::addPicture(const QVariantList &arguments)
{
    const QString path = QDir::fromNativeSeparators(argumentAt(arguments, 0).toString());
    if (argumentAt(arguments, 1).toInt() != 0) {
        raise(BadArguments, QStringLiteral("Linked pictures are not supported; the picture must be saved with the "
                                           "presentation."));
        return nullptr;
    }
    QFile file(path);
    // The size is tested before reading, so an oversized file is never loaded. The limit is
    // 268,435,456 bytes, and a file of exactly that size passes.
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxPictureBytes) {
        raise(CallFailed, QStringLiteral("The picture file %1 cannot be read.").arg(path));
        return nullptr;
    }
    QByteArray bytes = file.readAll();
    QBuffer buffer(&bytes);
    // The reader opens the buffer itself. Format and size are asked of it without decoding the
    // whole picture.
    QImageReader reader(&buffer);
    QByteArray format = reader.format().toLower();
    QSize size = reader.size();
    if (format.isEmpty() || !size.isValid()) {
        raise(CallFailed, QStringLiteral("The file %1 is not a picture.").arg(path));
        return nullptr;
    }
    // One name for both spellings, so JPEG pictures are all stored with the same suffix.
    if (format == "jpg")
        format = "jpeg";
    if (format != "png" && format != "jpeg" && format != "gif") {
        // Slides carry PNG, JPEG and GIF; other formats are turned into PNG.
        QImage image;
        if (!image.loadFromData(bytes)) {
            raise(CallFailed, QStringLiteral("The file %1 is not a picture.").arg(path));
            return nullptr;
        }
        // The decoded image no longer needs the file's bytes, so the array is reused for the PNG
        // data. Format and size have to follow, since they must describe what is stored.
        bytes.clear();
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        image.save(&out, "PNG");
        format = "png";
        size = image.size();
    }
    auto shape = std::make_shared<SlideShape>();
    shape->kind = SlideShape::Picture;
    shape->id = m_slide->takeShapeId();
    // The number in the name is one below the id: id 5 gives "Picture 4". addTable does the same.
    shape->name = QStringLiteral("Picture %1").arg(shape->id - 1);
    shape->pictureBytes = bytes;
    shape->pictureSuffix = QString::fromLatin1(format);
    const double left = argumentAt(arguments, 3).toDouble();
    const double top = argumentAt(arguments, 4).toDouble();
    double width = argumentAt(arguments, 5).toDouble();
    double height = argumentAt(arguments, 6).toDouble();
    // If either side is missing, both are worked out again: a width of 200 with a height of 0 does
    // not keep the 200. When both are given they are used as they are, even if they distort the
    // picture.
    if (width <= 0 || height <= 0) {
        // Without a size a picture put at a content placeholder fills that placeholder, as
        // PowerPoint fills one a picture is inserted into; elsewhere it comes at its own size
        // (96 dots an inch), made smaller where it would leave the slide.
        width = size.width() * 0.75;
        height = size.height() * 0.75;
        const QSizeF slide = m_presentation->slideSize;
        const double margin = 36;
        // At left 100 and top 80 on a slide of 960 x 540 the room is 824 x 424. The lower bound of
        // 1 keeps the scale positive when the corner lies beyond the slide.
        QSizeF room(std::max(1.0, slide.width() - left - margin), std::max(1.0, slide.height() - top - margin));
        // A limit of 1 means the picture may shrink but not grow; a matching placeholder lifts it.
        double largest = 1.0;
        for (const auto &placeholder : qAsConst(m_slide->shapes)) {
            const QString type = placeholder->placeholderType;
            // Only an empty content placeholder counts, and its corner must lie within half a
            // point of the picture's, which allows for rounded coordinates.
            if (placeholder->kind == SlideShape::Placeholder && placeholder->text.text.isEmpty()
                && (type == QLatin1String("obj") || type == QLatin1String("body"))
                && qAbs(placeholder->rect.left() - left) < 0.5 && qAbs(placeholder->rect.top() - top) < 0.5) {
                room = placeholder->rect.size();
                largest = std::numeric_limits<double>::max();
                break;
            }
        }
        // The smallest factor keeps the proportions and fits both sides. 1600 x 1200 pixels are
        // 1200 x 900 points; in a room of 824 x 424 the scale is 424 / 900 = 0.471, giving about
        // 565 x 424. A picture of 75 x 75 points in a placeholder of 400 x 300 grows by 4 to 300 x
        // 300.
        const double scale = std::min({largest, room.width() / width, room.height() / height});
        width *= scale;
        height *= scale;
    }
    shape->rect = QRectF(left, top, width, height);
    m_slide->shapes.append(shape);
    return shapeObject(shape);
}

// Arguments are rows, columns, left, top, width and height. The size is checked before the table
// is made and before an id is taken.
AutomationObject *PowerPointObject::addTable(const QVariantList &arguments)
{
    const int rows = argumentAt(arguments, 0).toInt();
    const int columns = argumentAt(arguments, 1).toInt();
    // PowerPoint itself stops at 75 rows and columns; the stand-in takes any table a document
    // holds, within a bound that keeps a damaged size from exhausting memory.
    if (rows < 1 || columns < 1 || rows > MaxTableSide || columns > MaxTableSide) {
        raise(BadArguments, QStringLiteral("A table needs 1 to 1000 rows and columns (asked: %1 by %2).")
                                .arg(rows)
                                .arg(columns));
        return nullptr;
    }
    auto shape = std::make_shared<SlideShape>();
    shape->kind = SlideShape::Table;
    shape->id = m_slide->takeShapeId();
    shape->name = QStringLiteral("Table %1").arg(shape->id - 1);
    shape->rect = QRectF(argumentAt(arguments, 2).toDouble(), argumentAt(arguments, 3).toDouble(),
                         argumentAt(arguments, 4).toDouble(), argumentAt(arguments, 5).toDouble());
    shape->table = std::make_shared<SlideTable>(rows, columns);
    m_slide->shapes.append(shape);
    return shapeObject(shape);
}

AutomationObject *PowerPointObject::tableCell(const QVariantList &arguments)
{
    // Callers count cells from 1 and the model from 0, so (1,1) is row 0, column 0; the error text
    // adds the 1 back. tableCell is reached only from a Table handle, which exists only for a
    // shape that has a table.
    const int row = argumentAt(arguments, 0).toInt() - 1;
    const int column = argumentAt(arguments, 1).toInt() - 1;
    // A negative row must not get past this test, because in m_row it would mark a whole shape
    // instead of a cell.
    if (!m_shape->table->contains(row, column)) {
        raise(BadArguments, QStringLiteral("The table has no cell (%1,%2).").arg(row + 1).arg(column + 1));
        return nullptr;
    }
    PowerPointObject *cell = child(Cell);
    cell->m_row = row;
    cell->m_column = column;
    return cell;
}

// Carries out the calls that return no object. Success and failure both give an empty QVariant, so
// a caller learns of a failure only through the raised error.
QVariant PowerPointObject::dynamicCall(const char *function, const QVariantList &arguments)
{
    const QString name = QString::fromLatin1(function);
    switch (m_kind) {
    case Application:
        if (isCall(name, Sig::Quit)) {
            m_state->quit = true;
            // Nothing is saved here. Handles still held keep their presentation alive, but it can
            // no longer be found through Presentations.
            m_state->presentations.clear();
            return QVariant();
        }
        break;
    case PresentationObject:
        if (isCall(name, Sig::PresentationSaveAs))
            return saveAs(arguments);
        if (isCall(name, Sig::CloseNoArguments)) {
            // Closing drops the presentation from the list without saving it; a second Close finds
            // nothing to remove.
            m_state->presentations.removeAll(m_presentation);
            return QVariant();
        }
        break;
    case Shape:
        if (isCall(name, Sig::SetTitle)) {
            m_shape->title = argumentAt(arguments, 0).toString();
            return QVariant();
        }
        break;
    case TextFrame:
        if (isCall(name, Sig::SetVerticalAnchor)) {
            const int anchor = argumentAt(arguments, 0).toInt();
            // Of the five accepted values only 1, 3 and 4 reach the model, so code that reads the
            // anchor has three cases to handle.
            if (anchor < 1 || anchor > 5) {
                raise(BadArguments, QStringLiteral("No vertical anchor %1.").arg(anchor));
                return QVariant();
            }
            // The baseline anchors (2 and 5) sit as top and bottom do.
            text()->anchor = anchor == 2 ? 1 : anchor == 5 ? 4 : anchor;
            return QVariant();
        }
        break;
    case TextRange:
        if (isCall(name, Sig::SetText)) {
            text()->text = argumentAt(arguments, 0).toString();
            return QVariant();
        }
        break;
    case Font:
        if (isCall(name, Sig::SetSize)) {
            const double size = argumentAt(arguments, 0).toDouble();
            if (size < 1 || size > 4000) {
                raise(BadArguments, QStringLiteral("Font sizes go from 1 to 4000 points."));
                return QVariant();
            }
            text()->fontSize = size;
            return QVariant();
        }
        if (isCall(name, Sig::SetBoldTri)) {
            text()->bold = triState(argumentAt(arguments, 0));
            return QVariant();
        }
        if (isCall(name, Sig::SetItalicTri)) {
            text()->italic = triState(argumentAt(arguments, 0));
            return QVariant();
        }
        if (isCall(name, Sig::SetUnderlineTri)) {
            text()->underline = triState(argumentAt(arguments, 0));
            return QVariant();
        }
        break;
    case Bullet:
        if (isCall(name, Sig::SetVisibleTri)) {
            text()->bulletVisible = triState(argumentAt(arguments, 0));
            return QVariant();
        }
        break;
    case Cell:
        if (isCall(name, Sig::Merge)) {
            merge(arguments);
            return QVariant();
        }
        break;
    default:
        break;
    }
    raiseUnknown(name);
    return QVariant();
}

// Merges the area between this cell and the one given. The argument has to hold a Cell handle, and
// comparing m_shape makes sure both belong to one table, since a row and column mean nothing in
// another.
void PowerPointObject::merge(const QVariantList &arguments)
{
    auto *other = qobject_cast<PowerPointObject *>(AutomationObject::fromVariant(argumentAt(arguments, 0)));
    if (!other || other->m_kind != Cell || other->m_shape != m_shape) {
        raise(BadArguments, QStringLiteral("Merge needs a cell of the same table."));
        return;
    }
    m_shape->table->merge(m_row, m_column, other->m_row, other->m_column);
}

// Checks format and name, then writes the file. Both accepted formats produce the same kind of
// file.
QVariant PowerPointObject::saveAs(const QVariantList &arguments)
{
    const QString path = QDir::fromNativeSeparators(argumentAt(arguments, 0).toString());
    const int format = argumentAt(arguments, 1).toInt();
    if (format != SaveAsOpenXmlPresentation && format != SaveAsDefault) {
        raise(BadArguments, QStringLiteral("The save format %1 is not supported.").arg(format));
        return QVariant();
    }
    if (path.isEmpty()) {
        raise(BadArguments, QStringLiteral("SaveAs needs a file name."));
        return QVariant();
    }
    const QString error = PptxWriter::save(*m_presentation, path);
    if (!error.isEmpty()) {
        raise(CallFailed, QStringLiteral("PowerPoint could not save %1: %2").arg(path, error));
        return QVariant();
    }
    // Set only after the file is written, so a failed save keeps the earlier name, and
    // Presentations.Item goes on finding the presentation under it.
    m_presentation->fullName = path;
    return QVariant();
}

// Gives values as a caller of PowerPoint expects them: lengths in points, and defaults filled in
// where the model holds nothing.
QVariant PowerPointObject::readProperty(const char *property) const
{
    const QString name = QString::fromLatin1(property);
    switch (m_kind) {
    case Presentations:
        if (name == QLatin1String(Sig::Count))
            return m_state->presentations.size();
        break;
    case PresentationObject:
        if (name == QLatin1String(Sig::FullName))
            return QDir::toNativeSeparators(m_presentation->fullName);
        break;
    case PageSetup:
        if (name == QLatin1String(Sig::SlideWidth))
            return m_presentation->slideSize.width();
        if (name == QLatin1String(Sig::SlideHeight))
            return m_presentation->slideSize.height();
        break;
    case Slides:
        if (name == QLatin1String(Sig::Count))
            return m_presentation->slides.size();
        break;
    case Shapes:
        if (name == QLatin1String(Sig::Count))
            return m_slide->shapes.size();
        break;
    case Shape:
        if (name == QLatin1String(Sig::Left))
            return m_shape->rect.left();
        if (name == QLatin1String(Sig::Top))
            return m_shape->rect.top();
        if (name == QLatin1String(Sig::Width))
            return m_shape->rect.width();
        if (name == QLatin1String(Sig::Height))
            return m_shape->rect.height();
        break;
    case TextRange:
        if (name == QLatin1String(Sig::Text))
            return text()->text;
        // Worked out on every read from the current text, font size, bullets and frame width, so
        // read it after those are set.
        if (name == QLatin1String(Sig::BoundHeight))
            return textBoundHeight(*text(), defaultFontSize(), bullets(), frameWidth());
        break;
    case Font:
        // A stored size of 0 means none was set; the default is then 18 in a table cell and the
        // shape's own elsewhere.
        if (name == QLatin1String(Sig::Size))
            return text()->fontSize > 0 ? text()->fontSize : defaultFontSize();
        break;
    case ParagraphFormat:
        // The order is the alignment that was set, then 1 for a table cell, then the shape's
        // default.
        if (name == QLatin1String(Sig::Alignment))
            return text()->alignment > 0 ? text()->alignment : (m_row >= 0 ? 1 : m_shape->defaultAlignment);
        break;
    default:
        break;
    }
    // Reading is const but reporting an error is not, hence the cast.
    const_cast<PowerPointObject *>(this)->raiseUnknown(name);
    return QVariant();
}

// Returns true once the value is stored. In every other case an error has been raised and the
// model is left as it was.
bool PowerPointObject::writeProperty(const char *property, const QVariant &value)
{
    const QString name = QString::fromLatin1(property);
    switch (m_kind) {
    case PageSetup:
        if (name == QLatin1String(Sig::SlideWidth) || name == QLatin1String(Sig::SlideHeight)) {
            // Points at 72 an inch: 1 * 72 = 72 and 56 * 72 = 4032. Shapes already placed are not
            // moved or scaled, and addPicture fits pictures to the size in force at that moment,
            // so set the slide size first.
            const double size = value.toDouble();
            // PowerPoint's slides measure 1 to 56 inches.
            if (size < 72 || size > 4032) {
                raise(BadArguments, QStringLiteral("Slide sizes go from 72 to 4032 points."));
                return false;
            }
            if (name == QLatin1String(Sig::SlideWidth))
                m_presentation->slideSize.setWidth(size);
            else
                m_presentation->slideSize.setHeight(size);
            return true;
        }
        break;
    case Shape: {
        QRectF &rect = m_shape->rect;
        const double number = value.toDouble();
        // For a cell m_shape is the whole table, so without this test moving one cell would move
        // the table.
        if (m_row >= 0)
            break;
        if (name == QLatin1String(Sig::Left)) {
            // moveLeft and moveTop keep the size, while setWidth and setHeight below keep the top
            // left corner, so the four can be set in any order.
            rect.moveLeft(number);
            return true;
        }
        if (name == QLatin1String(Sig::Top)) {
            rect.moveTop(number);
            return true;
        }
        if (name == QLatin1String(Sig::Width) && number > 0) {
            rect.setWidth(number);
            return true;
        }
        if (name == QLatin1String(Sig::Height) && number > 0) {
            rect.setHeight(number);
            return true;
        }
        break;
    }
    case TextRange:
        if (name == QLatin1String(Sig::Text)) {
            text()->text = value.toString();
            return true;
        }
        break;
    case Font:
        if (name == QLatin1String(Sig::Size) && value.toDouble() >= 1 && value.toDouble() <= 4000) {
            text()->fontSize = value.toDouble();
            return true;
        }
        break;
    case ParagraphFormat:
        if (name == QLatin1String(Sig::Alignment)) {
            const int alignment = value.toInt();
            // 0 is refused because readProperty takes it to mean that no alignment was set.
            if (alignment < 1 || alignment > 4) {
                raise(BadArguments, QStringLiteral("No paragraph alignment %1.").arg(alignment));
                return false;
            }
            text()->alignment = alignment;
            return true;
        }
        break;
    default:
        break;
    }
    raiseUnknown(name);
    return false;
}

} // namespace Office
} // namespace Orvan
