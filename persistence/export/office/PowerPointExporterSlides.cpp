// The slide of one idea: layout by kind, title, body, picture and notes.
#include "persistence/export/office/PowerPointExporter.h"

#include "core/Exception.h"
#include "core/FileUtils.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "platform/office/automation/AutomationObject.h"
#include "platform/office/automation/AutomationSignatures.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

namespace Orvan {
namespace Persistence {

namespace Sig = Office::Sig;
namespace Kinds = Document::IdeaNodeTypes;

namespace {

// PowerPoint's slide layouts the export uses.
enum SlideLayout { TitleSlide = 1, TitleAndText = 2, TitleAndTable = 4, ContentWithCaption = 35 };

// The tri-state "false" that hides the bullets.
constexpr int MsoFalse = 0;
constexpr int MsoTrue = -1;
// Sizes are tried in these steps, such as 18, 17.5, 17, and the first that fits stays.
constexpr double ShrinkStep = 0.5;
// Shrinking ends here even if the text is still too high. Sizes above 1 lose half a unit, so none
// set is 0.5 or less.
constexpr double SmallestFontSize = 1;

// The idea's assembled text as a slide shows it: a picture inside the text stands there as
// an object character, which a slide would show as a box, and blank lines around the text
// would add empty paragraphs.
QString slideBodyText(const Document::IdeaNode *idea)
{
    QString text = idea->textBodyPlain();
    // Removed before trimming, so that blank lines next to a picture at either end of the text are
    // trimmed as well.
    text.remove(QChar(QChar::ObjectReplacementCharacter));
    return text.trimmed();
}

} // namespace

// Picks the layout from the idea's kind, adds the slide, then fills title, body and notes in that
// order. The second switch relies on the first: each kind writes to placeholders that its layout
// provides.
void PowerPointExporter::addIdeaSlide(Object *slides, Document::IdeaNode *idea, const QString &notes)
{
    if (!slides || !idea)
        return;
    const int ideaLayer = layer();
    const int kind = idea->ideaType();
    int layout = TitleAndText;
    switch (kind) {
    case Kinds::TOC:
    case Kinds::Table:
        layout = TitleAndTable;
        break;
    case Kinds::Image:
        // A caption alone is enough for the layout with a third placeholder, as picture() falls
        // back to it when the body is empty.
        layout = !slideBodyText(idea).isEmpty() || !idea->caption().isEmpty() ? ContentWithCaption
                                                                                 : TitleAndText;
        break;
    case Kinds::BibRef:
    // A link idea has neither title nor body to show on a slide of its own.
    case Kinds::Hyperlink:
        // Leaves before addSlide, so these kinds leave no blank slide behind.
        return;
    default:
        // Reached by kinds not named above, so a central idea that is a table or an image keeps
        // the layout of its kind.
        layout = idea->isCentral(ideaLayer) ? TitleSlide : TitleAndText;
        break;
    }

    // Not null here, since slides was checked and addSlide throws on failure. Each object below is
    // a child of the one before it and is declared later, so it is released first and never
    // deleted twice.
    const std::unique_ptr<Object> slide(addSlide(slides, layout));
    const std::unique_ptr<Object> shapes(slide->querySubObject(Sig::Shapes));
    if (!shapes)
        throw Util::Exception(tr("Failed to access Shapes object."));
    // Titles are not shrunk to their box; body text is.
    setPlaceholderText(idea->textTitle(), shapes.get(), 1, false);

    switch (kind) {
    case Kinds::TOC:
        writeContentsTable(shapes.get(), idea);
        break;
    case Kinds::Table:
        writeIdeaTable(shapes.get(), idea);
        break;
    case Kinds::Image:
        picture(shapes.get(), idea, layout);
        break;
    default:
        setPlaceholderText(slideBodyText(idea), shapes.get(), 2, true);
        break;
    }

    // The slide is complete by now. A missing notes object on the way down just ends the method,
    // without failing the export.
    if (notes.isEmpty())
        return;
    const std::unique_ptr<Object> notesPage(slide->querySubObject(Sig::NotesPage));
    if (!notesPage)
        return;
    const std::unique_ptr<Object> notesShapes(notesPage->querySubObject(Sig::Shapes));
    if (!notesShapes)
        return;
    const std::unique_ptr<Object> placeholders(notesShapes->querySubObject(Sig::PlaceHolders));
    if (!placeholders)
        return;
    // The second placeholder of the notes page takes the text.
    const std::unique_ptr<Object> body(placeholders->querySubObject(Sig::ItemInt, {2}));
    if (body)
        setShapeText(notes, body.get(), false);
}

// Writes the idea's image to a file in the temporary folder, as PowerPoint takes pictures by path,
// and adds it at the corner of placeholder 2. makeTemporaryFolder must have run before.
void PowerPointExporter::picture(Object *shapes, Document::IdeaNode *idea, int layout)
{
    QRectF frame;
    {
        const std::unique_ptr<Object> placeholder(shapeItem(shapes, 2));
        frame = shapeRect(placeholder.get());
    }
    // Without a usable image nothing more is put on the slide, and that is no error.
    const QImage image = idea->image();
    if (image.isNull() || image.width() < 1 || image.height() < 1)
        return;
    const QString name = Util::uniqueFileNameIn(m_temporaryFolder);
    if (name.isEmpty())
        throw Util::Exception(tr("Failed to make temporary file name in %1.").arg(m_temporaryFolder));
    const QString suffix = Util::fileSuffix(idea->exportImageFileName());
    const QString path = m_temporaryFolder + QLatin1Char('/') + name + QLatin1Char('.') + suffix;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The file suffix also names the image format, so content and name agree.
    const QByteArray format = suffix.toLatin1();
    QString failure;
    // Encoded in memory first, so no file is written for an image that cannot be encoded. The
    // failure text is filled by writeFileBytes alone and stays empty when an earlier step fails.
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format.isEmpty() ? nullptr : format.constData())
        || !Util::writeFileBytes(path, bytes, &failure)) {
        throw Util::Exception(tr("Failed to save image %1 to %2.").arg(idea->title(), path) + QLatin1Char('\n') + failure);
    }
    // Not linked but saved with the presentation: the file is deleted after the export, and a link
    // would then point to nothing.
    const std::unique_ptr<Object> added(shapes->querySubObject(
        Sig::ShapesAddPicture,
        {QDir::toNativeSeparators(path), MsoFalse, MsoTrue, frame.left(), frame.top(), 0, 0}));
    if (!added)
        throw Util::Exception(tr("Failed to add picture."));
    added->dynamicCall(Sig::SetTitle, {idea->textTitle()});
    // Only this layout is given text in a third placeholder; the body goes before the caption.
    if (layout == ContentWithCaption) {
        const QString body = slideBodyText(idea);
        const QString text = body.isEmpty() ? idea->caption() : body;
        setPlaceholderText(text, shapes, 3, true);
    }
}

PowerPointExporter::Object *PowerPointExporter::addSlide(Object *slides, int layout)
{
    if (!slides)
        return nullptr;
    const int count = slides->property(Sig::Count).toInt();
    // Positions start at 1, so with four slides the new one becomes the fifth. Appending keeps the
    // slides in the order buildPresentation visits the ideas.
    Object *slide = slides->querySubObject(Sig::SlidesAdd, {count + 1, layout});
    if (!slide)
        throw Util::Exception(tr("Failed to add Slide."));
    return slide;
}

PowerPointExporter::Object *PowerPointExporter::shapeItem(Object *shapes, int n)
{
    if (!shapes)
        return nullptr;
    // The caller owns the returned object and must release it before the collection.
    Object *shape = shapes->querySubObject(Sig::ItemVariant, {n});
    if (!shape)
        throw Util::Exception(tr("Failed to access Item %1 on the slide.").arg(n));
    return shape;
}

// A null shape gives an empty rectangle at the origin.
QRectF PowerPointExporter::shapeRect(Object *shape)
{
    if (!shape)
        return QRectF();
    const double left = shape->property(Sig::Left).toDouble();
    const double top = shape->property(Sig::Top).toDouble();
    const double height = shape->property(Sig::Height).toDouble();
    const double width = shape->property(Sig::Width).toDouble();
    return QRectF(left, top, width, height);
}

// Null passes through as null, but a real shape without a frame throws. textRange does the same,
// so setShapeText can chain both and test once at the end.
PowerPointExporter::Object *PowerPointExporter::textFrame(Object *shape)
{
    if (!shape)
        return nullptr;
    Object *frame = shape->querySubObject(Sig::TextFrame);
    if (!frame)
        throw Util::Exception(tr("Failed to access TextFrame object."));
    return frame;
}

PowerPointExporter::Object *PowerPointExporter::textRange(Object *frame)
{
    if (!frame)
        return nullptr;
    Object *range = frame->querySubObject(Sig::TextRange);
    if (!range)
        throw Util::Exception(tr("Failed to access TextRange object."));
    return range;
}

void PowerPointExporter::hideBullets(Object *range)
{
    if (!range)
        return;
    const std::unique_ptr<Object> format(range->querySubObject(Sig::ParagraphFormat));
    if (!format)
        return;
    const std::unique_ptr<Object> bullet(format->querySubObject(Sig::Bullet));
    if (bullet)
        bullet->dynamicCall(Sig::SetVisibleTri, {MsoFalse});
}

void PowerPointExporter::setShapeText(const QString &text, Object *shape, bool shrink)
{
    // Measured before the text goes in, so the limit for shrinking is the height the box had
    // without it.
    const QRectF rect = shapeRect(shape);
    const std::unique_ptr<Object> frame(textFrame(shape));
    const std::unique_ptr<Object> range(textRange(frame.get()));
    if (!range)
        return;
    hideBullets(range.get());
    range->dynamicCall(Sig::SetText, {text});
    if (shrink)
        shrinkToHeight(range.get(), rect.height());
}

void PowerPointExporter::setPlaceholderText(const QString &text, Object *shapes, int n, bool shrink)
{
    const std::unique_ptr<Object> shape(shapeItem(shapes, n));
    setShapeText(text, shape.get(), shrink);
}

// Lowers the size step by step and asks PowerPoint for the text's height after each one. With a
// height of 100 and text 110 high at size 18, it tries 17.5, then 17, until the text measures 100
// or less.
void PowerPointExporter::shrinkToHeight(Object *range, double height)
{
    if (!range)
        return;
    double previous = 0;
    for (;;) {
        if (range->property(Sig::BoundHeight).toDouble() <= height)
            return;
        const double size = fontSize(range);
        // Also ends the loop when there is no font object, as fontSize then gives 0.
        if (size <= SmallestFontSize)
            return;
        // A server that keeps the size it had would otherwise hold the export here for ever.
        if (previous > 0 && size >= previous)
            return;
        setFontSize(range, size - ShrinkStep);
        // Keeps the size from before the change, so the next round can tell whether the change
        // took effect: 18 followed by 18 stops, 18 followed by 17.5 goes on.
        previous = size;
    }
}

double PowerPointExporter::fontSize(Object *range)
{
    if (!range)
        return 0;
    const std::unique_ptr<Object> font(range->querySubObject(Sig::Font));
    return font ? font->property(Sig::Size).toDouble() : 0;
}

void PowerPointExporter::setFontSize(Object *range, double size)
{
    if (!range)
        return;
    const std::unique_ptr<Object> font(range->querySubObject(Sig::Font));
    if (font)
        font->dynamicCall(Sig::SetSize, {size});
}

} // namespace Persistence
} // namespace Orvan
