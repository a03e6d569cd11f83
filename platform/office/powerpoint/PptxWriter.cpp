/*
 * Turns a presentation of our model into the parts of a .pptx package, saved to a path or returned
 * as bytes. buildPackage does the work for both: it gives out each relationship id before the XML
 * that refers to it, adds the parts, and writes the relationship parts last, when the ids are all
 * known. Each XML part is built in an Xml of its own; the small write functions append to whatever
 * element is open, so the order of their calls must follow the schema's order of children. Lengths
 * come in as points and leave as EMU.
 */
#include "platform/office/powerpoint/PptxWriter.h"

#include "platform/office/ooxml/OoxmlPackage.h"
#include "platform/office/powerpoint/PresentationModel.h"

#include <QHash>
#include <QVector>
#include <QStringList>
#include <QXmlStreamWriter>

#include <cmath>
#include <functional>

namespace Orvan {
namespace Office {

namespace {

const char kNsA[] = "http://schemas.openxmlformats.org/drawingml/2006/main";
const char kNsR[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char kNsP[] = "http://schemas.openxmlformats.org/presentationml/2006/main";
const char kTableUri[] = "http://schemas.openxmlformats.org/drawingml/2006/table";
const char kPml[] = "application/vnd.openxmlformats-officedocument.presentationml.";

// The ids of the master and its layouts share one range above 2^31.
constexpr qint64 MasterId = 2147483648LL;

// Takes only the part of the type that varies: "slide" gives
// "application/vnd.openxmlformats-officedocument.presentationml.slide+xml". A theme is not under
// this prefix, so buildPackage spells its type out.
QString contentType(const char *kind)
{
    return QLatin1String(kPml) + QLatin1String(kind) + QLatin1String("+xml");
}

// A point is 12700 EMU (914400 to the inch, over 72). The file takes whole numbers only, so the
// result is rounded to the nearest: 18 points give 228600 and 236.25 give 3000375.
qint64 emu(double points)
{
    return qint64(std::llround(points * 12700.0));
}

QString number(qint64 value)
{
    return QString::number(value);
}

// Text as XML takes it: control characters other than tab and line ends dropped.
QString xmlText(const QString &text)
{
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text) {
        // Line feeds and carriage returns lie below 0x20 too and go with the rest, so text must be
        // split into paragraphs before it comes here. A picture title "a\nb" comes out as "ab".
        if (c.unicode() >= 0x20 || c == QLatin1Char('\t'))
            clean.append(c);
    }
    return clean;
}

// A thin layer over QXmlStreamWriter that takes prefixed names such as "a:off" as they stand. The
// prefixes are bound only by the xmlns attributes on the root, so a part must write those itself,
// through namespaces() or by hand.
class Xml
{
public:
    Xml()
        : m_writer(&m_bytes)
    {
        m_writer.writeStartDocument(QStringLiteral("1.0"), true);
    }
    QXmlStreamWriter &w() { return m_writer; }
    // Call it once, when the part is complete: writeEndDocument closes elements still open, so a
    // missing end() elsewhere does not fail here but leaves later elements nested too deep.
    QByteArray finish()
    {
        m_writer.writeEndDocument();
        return m_bytes;
    }
    void start(const char *name) { m_writer.writeStartElement(QLatin1String(name)); }
    void end() { m_writer.writeEndElement(); }
    // The element needs no end(): it stays open for attributes until the next element or text is
    // written. An extra end() after it would close its parent instead.
    void empty(const char *name) { m_writer.writeEmptyElement(QLatin1String(name)); }
    void attr(const char *name, const QString &value) { m_writer.writeAttribute(QLatin1String(name), value); }
    // A bare 0 would fit both this overload and the one for const char *, and not compile; hence
    // the qint64(0) in the calls.
    void attr(const char *name, qint64 value) { m_writer.writeAttribute(QLatin1String(name), number(value)); }
    // The value is read as Latin-1, so text beyond that, such as the bullet character, has to go
    // through the QString overload.
    void attr(const char *name, const char *value) { m_writer.writeAttribute(QLatin1String(name), QLatin1String(value)); }
    // Must come straight after the start of the root element, since attributes can't be added once
    // a child has been written.
    void namespaces()
    {
        m_writer.writeAttribute(QStringLiteral("xmlns:a"), QLatin1String(kNsA));
        m_writer.writeAttribute(QStringLiteral("xmlns:r"), QLatin1String(kNsR));
        m_writer.writeAttribute(QStringLiteral("xmlns:p"), QLatin1String(kNsP));
    }

private:
    // Declared before m_writer, which is constructed with a pointer to it and writes into it;
    // members are constructed in the order of their declaration.
    QByteArray m_bytes;
    QXmlStreamWriter m_writer;
};

// The tag differs by user: shapes and pictures hold an "a:xfrm", a table's graphic frame a
// "p:xfrm". Sizes may not be negative in the file, so a negative width or height becomes 0, while
// the position may be negative.
void writeTransform(Xml &x, const char *tag, const QRectF &rect)
{
    x.start(tag);
    x.empty("a:off");
    x.attr("x", emu(rect.left()));
    x.attr("y", emu(rect.top()));
    x.empty("a:ext");
    x.attr("cx", emu(std::max(0.0, rect.width())));
    x.attr("cy", emu(std::max(0.0, rect.height())));
    x.end();
}

// Leaves "p:cSld" open, as writeTreeStart leaves "p:spTree" open. Callers close both with two
// end() calls after the last shape. A background has to be written between the two.
void writeGroupStart(Xml &x)
{
    x.start("p:cSld");
}

void writeTreeStart(Xml &x)
{
    x.start("p:spTree");
    x.start("p:nvGrpSpPr");
    x.empty("p:cNvPr");
    // The tree itself takes id 1, which is why ids given out for layout and master shapes start at
    // 2.
    x.attr("id", qint64(1));
    x.attr("name", QString());
    x.empty("p:cNvGrpSpPr");
    x.empty("p:nvPr");
    x.end();
    x.start("p:grpSpPr");
    x.start("a:xfrm");
    for (const char *tag : {"a:off", "a:ext", "a:chOff", "a:chExt"}) {
        x.empty(tag);
        // Tells positions from sizes by letter: "a:off" has 'o' at index 2 and "a:chOff" has 'O'
        // at index 4, so these get x and y; "a:ext" and "a:chExt" match neither and get cx and cy.
        // All zero means the group does not move or scale its shapes.
        const bool offset = tag[2] == 'o' || tag[4] == 'O';
        x.attr(offset ? "x" : "cx", qint64(0));
        x.attr(offset ? "y" : "cy", qint64(0));
    }
    x.end();
    x.end();
}

// The numbers are those of PowerPoint's own ppAlign constants. Left (1), unset (0) and numbers not
// listed come out as "l".
const char *alignmentValue(int alignment)
{
    switch (alignment) {
    case 2:
        return "ctr";
    case 3:
        return "r";
    case 4:
        return "just";
    default:
        return "l";
    }
}

// The numbers are PowerPoint's msoAnchor constants, which is why 2 is not the middle. Top (1),
// unset (0) and the rest come out as "t".
const char *anchorValue(int anchor)
{
    switch (anchor) {
    case 3:
        return "ctr";
    case 4:
        return "b";
    default:
        return "t";
    }
}

// The margins, alignment, spacing and bullet of a paragraph's (or a list level's) properties,
// into the element just started.
void writeParagraphLayout(Xml &x, bool bullets, const char *alignment)
{
    // With bullets the text starts 18 points in and the first line is pulled back by as much, so
    // the bullet sits at the left edge and wrapped lines align with the text: marL 228600, indent
    // -228600. The attributes go first, because the children that follow close the start tag.
    x.attr("marL", bullets ? emu(18) : qint64(0));
    x.attr("indent", bullets ? -emu(18) : qint64(0));
    x.attr("algn", alignment);
    // Single spacing and no space before: the heights the frame reports are those drawn.
    x.start("a:lnSpc");
    x.empty("a:spcPct");
    // In thousandths of a percent, so 100000 is 100%, single spacing.
    x.attr("val", qint64(100000));
    x.end();
    x.start("a:spcBef");
    x.empty("a:spcPts");
    x.attr("val", qint64(0));
    x.end();
    if (bullets) {
        x.empty("a:buFont");
        x.attr("typeface", "Arial");
        x.empty("a:buChar");
        x.attr("char", QStringLiteral("\u2022"));
    } else {
        // Written out rather than omitted, since the master's body style has bullets and a
        // paragraph that said nothing would inherit them.
        x.empty("a:buNone");
    }
}

void writeSchemeFill(Xml &x, const char *colour)
{
    x.start("a:solidFill");
    x.empty("a:schemeClr");
    x.attr("val", colour);
    x.end();
}

// The fill comes from the theme by index: 1001 is the first entry of the background fill list that
// themeXml writes. "bg1" is the colour put in place of that fill's "phClr"; through writeColourMap
// it leads to "lt1", the window colour.
void writeBackground(Xml &x)
{
    x.start("p:bg");
    x.start("p:bgRef");
    x.attr("idx", qint64(1001));
    x.empty("a:schemeClr");
    x.attr("val", "bg1");
    x.end();
    x.end();
}

void writeMasterColourMapping(Xml &x)
{
    x.start("p:clrMapOvr");
    x.empty("a:masterClrMapping");
    x.end();
}

// What applies where a SlideText leaves a value unset. The initial values are the ones table cells
// use; writeTextShape replaces all three with the shape's own.
struct TextDefaults
{
    double fontSize = 18;
    bool bullets = false;
    int alignment = 1;
};

void writeParagraphs(Xml &x, const SlideText &text, const TextDefaults &defaults)
{
    const double size = text.fontSize > 0 ? text.fontSize : defaults.fontSize;
    // Bullets, bold, italic and underline have three states: above 0 is on, below 0 is off and 0
    // is unset. Only an unset bullet falls back to the default, so a text can turn off the bullets
    // of a body placeholder. Size and alignment count as unset at 0 or less.
    const bool bullets = text.bulletVisible == 0 ? defaults.bullets : text.bulletVisible > 0;
    const int alignment = text.alignment > 0 ? text.alignment : defaults.alignment;
    QString joined = text.text;
    // A vertical tab is PowerPoint's line break within a paragraph. Here it becomes an ordinary
    // line end before the text is split; left as it is, xmlText would drop it and join the words
    // on either side.
    joined.replace(QChar(0x0b), QLatin1Char('\n'));
    SlideText split = text;
    split.text = joined;
    for (const QString &paragraph : split.paragraphs()) {
        x.start("a:p");
        x.start("a:pPr");
        writeParagraphLayout(x, bullets, alignmentValue(alignment));
        x.end();
        // The same properties go on the run and on the paragraph's end mark. The element is an
        // empty one, so only attributes can be added here.
        const auto runProperties = [&](const char *tag) {
            x.empty(tag);
            x.attr("lang", "en-US");
            // The size is in hundredths of a point: 10.5 points give 1050.
            x.attr("sz", qint64(std::llround(size * 100)));
            // An unset style writes no attribute, so the text inherits it from the placeholder or
            // the master; "0" would switch it off instead.
            if (text.bold != 0)
                x.attr("b", text.bold > 0 ? "1" : "0");
            if (text.italic != 0)
                x.attr("i", text.italic > 0 ? "1" : "0");
            if (text.underline != 0)
                x.attr("u", text.underline > 0 ? "sng" : "none");
            x.attr("dirty", "0");
        };
        const QString clean = xmlText(paragraph);
        // A paragraph with nothing left after cleaning gets no run, only the end mark below, whose
        // size still gives the blank line its height.
        if (!clean.isEmpty()) {
            x.start("a:r");
            runProperties("a:rPr");
            x.start("a:t");
            x.w().writeCharacters(clean);
            x.end();
            x.end();
        }
        runProperties("a:endParaRPr");
        x.end();
    }
}

// The shrinking is asked for by titles only: PowerPoint may then reduce a long title's text to fit
// its frame. Other text keeps its size.
void writeBodyProperties(Xml &x, int anchor, bool shrinkOnOverflow)
{
    if (!shrinkOnOverflow) {
        x.empty("a:bodyPr");
        x.attr("anchor", anchorValue(anchor));
        return;
    }
    x.start("a:bodyPr");
    x.attr("anchor", anchorValue(anchor));
    x.empty("a:normAutofit");
    x.end();
}

bool isTitle(const SlideShape &shape)
{
    return shape.placeholderType == QLatin1String("title") || shape.placeholderType == QLatin1String("ctrTitle");
}

// Leaves out what equals the schema's defaults, type "obj" and index 0. A title with index 0
// writes only its type; an "obj" placeholder with index 1 writes only its index. Type and index
// are what tie a slide's shape to the one in its layout.
void writePlaceholderReference(Xml &x, const SlideShape &shape)
{
    x.empty("p:ph");
    if (shape.placeholderType != QLatin1String("obj"))
        x.attr("type", shape.placeholderType);
    if (shape.placeholderIndex > 0)
        x.attr("idx", qint64(shape.placeholderIndex));
}

// Serves slides and notes, with their text, and masters and layouts, where withText is false and
// the body is one empty paragraph at the shape's default size.
void writeTextShape(Xml &x, const SlideShape &shape, bool withText)
{
    x.start("p:sp");
    x.start("p:nvSpPr");
    x.empty("p:cNvPr");
    x.attr("id", qint64(shape.id));
    x.attr("name", shape.name);
    x.start("p:cNvSpPr");
    x.empty("a:spLocks");
    x.attr("noGrp", "1");
    x.end();
    x.start("p:nvPr");
    writePlaceholderReference(x, shape);
    x.end();
    x.end();
    x.start("p:spPr");
    // A slide image without a valid rectangle (width or height not above 0) writes no transform
    // and so takes its place from the notes master. Other shapes write theirs whatever the
    // rectangle.
    if (shape.placeholderType != QLatin1String("sldImg") || shape.rect.isValid())
        writeTransform(x, "a:xfrm", shape.rect);
    x.end();
    if (shape.hasText()) {
        x.start("p:txBody");
        // An anchor set on the text wins; 0 or less means unset and takes the shape's default.
        const int anchor = shape.text.anchor > 0 ? shape.text.anchor : shape.defaultAnchor;
        writeBodyProperties(x, anchor, isTitle(shape));
        x.empty("a:lstStyle");
        TextDefaults defaults;
        defaults.fontSize = shape.defaultFontSize;
        defaults.bullets = shape.bulletsByDefault;
        defaults.alignment = shape.defaultAlignment;
        if (withText) {
            writeParagraphs(x, shape.text, defaults);
        } else {
            x.start("a:p");
            x.empty("a:endParaRPr");
            x.attr("lang", "en-US");
            x.attr("sz", qint64(std::llround(shape.defaultFontSize * 100)));
            x.end();
        }
        x.end();
    }
    x.end();
}

// The relationship is the id given out for the image in this slide's own relationships; ids of
// other slides mean nothing here.
void writePicture(Xml &x, const SlideShape &shape, const QString &relationship)
{
    x.start("p:pic");
    x.start("p:nvPicPr");
    x.empty("p:cNvPr");
    x.attr("id", qint64(shape.id));
    x.attr("name", shape.name);
    if (!shape.title.isEmpty()) {
        // One title serves as both the title and the description, the text that screen readers
        // speak.
        x.attr("title", xmlText(shape.title));
        x.attr("descr", xmlText(shape.title));
    }
    x.start("p:cNvPicPr");
    x.empty("a:picLocks");
    x.attr("noChangeAspect", "1");
    x.end();
    x.empty("p:nvPr");
    x.end();
    x.start("p:blipFill");
    x.empty("a:blip");
    x.attr("r:embed", relationship);
    // Stretched over the whole rectangle, so the picture's shape on the slide is that of the
    // rectangle, not of the image.
    x.start("a:stretch");
    x.empty("a:fillRect");
    x.end();
    x.end();
    x.start("p:spPr");
    writeTransform(x, "a:xfrm", shape.rect);
    x.start("a:prstGeom");
    x.attr("prst", "rect");
    x.empty("a:avLst");
    x.end();
    x.end();
    x.end();
}

void writeCellBorders(Xml &x)
{
    for (const char *tag : {"a:lnL", "a:lnR", "a:lnT", "a:lnB"}) {
        x.start(tag);
        x.attr("w", qint64(12700));
        x.start("a:solidFill");
        x.empty("a:srgbClr");
        x.attr("val", "404040");
        x.end();
        x.end();
    }
}

// Needs shape.table to be set, as it is read without a test. The rectangle gives the size of the
// whole table, and the rows and columns divide it evenly.
void writeTable(Xml &x, const SlideShape &shape)
{
    const SlideTable &table = *shape.table;
    x.start("p:graphicFrame");
    x.start("p:nvGraphicFramePr");
    x.empty("p:cNvPr");
    x.attr("id", qint64(shape.id));
    x.attr("name", shape.name);
    x.start("p:cNvGraphicFramePr");
    x.empty("a:graphicFrameLocks");
    x.attr("noGrp", "1");
    x.end();
    x.empty("p:nvPr");
    x.end();
    writeTransform(x, "p:xfrm", shape.rect);
    x.start("a:graphic");
    x.start("a:graphicData");
    x.attr("uri", kTableUri);
    x.start("a:tbl");
    x.empty("a:tblPr");
    x.attr("firstRow", "0");
    x.attr("bandRow", "0");
    x.start("a:tblGrid");
    const qint64 width = emu(shape.rect.width());
    for (int column = 0; column < table.columns; ++column) {
        // The columns share the width; the last takes what rounding leaves.
        const qint64 share = width / table.columns;
        x.empty("a:gridCol");
        // Three columns over 100 points (1270000) get 423333, 423333 and 423334, so the grid adds
        // up to the width of the frame.
        x.attr("w", column + 1 < table.columns ? share : width - share * (table.columns - 1));
    }
    x.end();
    // The division drops the remainder, so the rows may fall short of the frame by a few EMU. The
    // max keeps a table without rows from dividing by zero.
    const qint64 rowHeight = emu(shape.rect.height()) / std::max(1, table.rows);
    for (int row = 0; row < table.rows; ++row) {
        x.start("a:tr");
        x.attr("h", rowHeight);
        for (int column = 0; column < table.columns; ++column) {
            const SlideTableCell &cell = table.cell(row, column);
            // Merged cells point to the one that owns the area, and a cell on its own owns itself.
            // A "a:tc" is still written for each position of the grid, as the format requires.
            const bool owner = cell.ownerRow == row && cell.ownerColumn == column;
            x.start("a:tc");
            if (owner && cell.rowSpan > 1)
                x.attr("rowSpan", qint64(cell.rowSpan));
            if (owner && cell.columnSpan > 1)
                x.attr("gridSpan", qint64(cell.columnSpan));
            // For an area of 2 by 2 owned by (0, 0), the owner writes rowSpan 2 and gridSpan 2,
            // (0, 1) writes hMerge, (1, 0) writes vMerge and (1, 1) writes both.
            if (cell.ownerColumn != column)
                x.attr("hMerge", "1");
            if (cell.ownerRow != row)
                x.attr("vMerge", "1");
            x.start("a:txBody");
            x.empty("a:bodyPr");
            x.empty("a:lstStyle");
            // Covered cells don't show, so their text is not taken from the model: they get an
            // empty body, anchored at the top.
            SlideText body = owner ? cell.body : SlideText();
            TextDefaults defaults;
            writeParagraphs(x, body, defaults);
            x.end();
            x.start("a:tcPr");
            x.attr("anchor", anchorValue(owner ? cell.body.anchor : 1));
            writeCellBorders(x);
            x.empty("a:noFill");
            x.end();
            x.end();
        }
        x.end();
    }
    x.end();
    x.end();
    x.end();
    x.end();
}

QByteArray slideXml(const Slide &slide, const QHash<const SlideShape *, QString> &pictureRelationships)
{
    Xml x;
    x.start("p:sld");
    x.namespaces();
    writeGroupStart(x);
    writeTreeStart(x);
    // The order of the list is the stacking order: a later shape is drawn over an earlier one.
    for (const auto &shape : slide.shapes) {
        switch (shape->kind) {
        case SlideShape::Placeholder:
            // A placeholder left empty shows nothing in a slide show, so it is left out.
            if (!shape->text.text.trimmed().isEmpty())
                writeTextShape(x, *shape, true);
            break;
        case SlideShape::Picture:
            // Looked up by the shape's address, so the map must be built from this same slide's
            // shapes, as buildPackage does just before.
            writePicture(x, *shape, pictureRelationships.value(shape.get()));
            break;
        case SlideShape::Table:
            writeTable(x, *shape);
            break;
        }
    }
    x.end();
    x.end();
    writeMasterColourMapping(x);
    x.end();
    return x.finish();
}

QByteArray notesXml(const Slide &slide)
{
    Xml x;
    x.start("p:notes");
    x.namespaces();
    writeGroupStart(x);
    writeTreeStart(x);
    // Unlike on a slide, empty placeholders are written as well.
    for (const auto &shape : slide.notesShapes)
        writeTextShape(x, *shape, true);
    x.end();
    x.end();
    writeMasterColourMapping(x);
    x.end();
    return x.finish();
}

// Ties the names that shapes and styles use to the theme's colours: text in "tx1" takes "dk1", a
// "bg1" background takes "lt1". Each master needs its own map; slides and layouts refer to it
// through writeMasterColourMapping.
void writeColourMap(Xml &x)
{
    x.empty("p:clrMap");
    const char *pairs[][2] = {{"bg1", "lt1"},           {"tx1", "dk1"},           {"bg2", "lt2"},
                              {"tx2", "dk2"},           {"accent1", "accent1"},   {"accent2", "accent2"},
                              {"accent3", "accent3"},   {"accent4", "accent4"},   {"accent5", "accent5"},
                              {"accent6", "accent6"},   {"hlink", "hlink"},       {"folHlink", "folHlink"}};
    for (const auto &pair : pairs)
        x.attr(pair[0], pair[1]);
}

// Describes the first list level only. The sizes here are what text gets when neither it nor its
// placeholder names one. "+mn-lt" stands for the theme's minor Latin font, so a change of font in
// themeXml reaches the styles.
void writeLevelStyle(Xml &x, const char *tag, double size, bool bullets)
{
    x.start(tag);
    x.start("a:lvl1pPr");
    writeParagraphLayout(x, bullets, "l");
    x.start("a:defRPr");
    x.attr("sz", qint64(std::llround(size * 100)));
    x.attr("kern", qint64(1200));
    writeSchemeFill(x, "tx1");
    x.empty("a:latin");
    x.attr("typeface", "+mn-lt");
    x.end();
    x.end();
    x.end();
}

QByteArray masterXml(const QSizeF &size, const QStringList &layoutRelationships)
{
    Xml x;
    x.start("p:sldMaster");
    x.namespaces();
    writeGroupStart(x);
    writeBackground(x);
    writeTreeStart(x);
    for (const SlideShape &shape : SlideLayouts::placeholders(SlideLayouts::Text, size)) {
        SlideShape master = shape;
        // Ids follow from the placeholder indexes, so those must differ within the Text layout:
        // index 0 gives id 2, index 1 gives id 3.
        master.id = shape.placeholderIndex + 2;
        writeTextShape(x, master, false);
    }
    x.end();
    x.end();
    writeColourMap(x);
    x.start("p:sldLayoutIdLst");
    for (int i = 0; i < layoutRelationships.size(); ++i) {
        x.empty("p:sldLayoutId");
        // The master holds 2147483648 itself, so the first layout gets 2147483649, the next
        // 2147483650. Masters and layouts may not share an id.
        x.attr("id", MasterId + 1 + i);
        x.attr("r:id", layoutRelationships.at(i));
    }
    x.end();
    x.start("p:txStyles");
    writeLevelStyle(x, "p:titleStyle", 40, false);
    writeLevelStyle(x, "p:bodyStyle", 28, true);
    writeLevelStyle(x, "p:otherStyle", 18, false);
    x.end();
    x.end();
    return x.finish();
}

QByteArray layoutXml(int layout, const QSizeF &size)
{
    Xml x;
    x.start("p:sldLayout");
    x.namespaces();
    x.attr("type", SlideLayouts::typeName(layout));
    x.attr("preserve", "1");
    // Opened by hand rather than by writeGroupStart, since the name has to be added before the
    // tree starts.
    x.start("p:cSld");
    x.attr("name", SlideLayouts::name(layout));
    writeTreeStart(x);
    int id = 2;
    // Each shape is a copy, so numbering it from 2 leaves the placeholder's definition as it was.
    for (SlideShape shape : SlideLayouts::placeholders(layout, size)) {
        shape.id = id++;
        writeTextShape(x, shape, false);
    }
    x.end();
    x.end();
    writeMasterColourMapping(x);
    x.end();
    return x.finish();
}

QByteArray notesMasterXml()
{
    Xml x;
    x.start("p:notesMaster");
    x.namespaces();
    writeGroupStart(x);
    writeBackground(x);
    writeTreeStart(x);
    SlideShape image;
    image.id = 2;
    image.name = QStringLiteral("Slide Image Placeholder 1");
    image.placeholderType = QStringLiteral("sldImg");
    image.placeholderIndex = 2;
    // Laid out for the notes page of 540 by 720 points that buildPackage declares: 60 points are
    // left on either side of the 420 wide image, whose height makes it 16:9. Change the page size
    // and these rectangles together.
    image.rect = QRectF(60, 54, 420, 236.25);
    writeTextShape(x, image, false);
    SlideShape body;
    body.id = 3;
    body.name = QStringLiteral("Notes Placeholder 2");
    body.placeholderType = QStringLiteral("body");
    body.placeholderIndex = 3;
    body.rect = QRectF(54, 346.5, 432, 283.5);
    body.defaultFontSize = 12;
    writeTextShape(x, body, false);
    x.end();
    x.end();
    writeColourMap(x);
    writeLevelStyle(x, "p:notesStyle", 12, false);
    x.end();
    return x.finish();
}

QByteArray themeXml(const QString &name)
{
    Xml x;
    x.start("a:theme");
    x.w().writeAttribute(QStringLiteral("xmlns:a"), QLatin1String(kNsA));
    x.attr("name", name);
    x.start("a:themeElements");
    x.start("a:clrScheme");
    x.attr("name", "Office");
    x.start("a:dk1");
    x.empty("a:sysClr");
    x.attr("val", "windowText");
    x.attr("lastClr", "000000");
    x.end();
    x.start("a:lt1");
    x.empty("a:sysClr");
    x.attr("val", "window");
    x.attr("lastClr", "FFFFFF");
    x.end();
    // The schema fixes the order of the colours: dark and light pairs first, then the accents,
    // then the links.
    const char *colours[][2] = {{"a:dk2", "44546A"},     {"a:lt2", "E7E6E6"},     {"a:accent1", "4472C4"},
                                {"a:accent2", "ED7D31"}, {"a:accent3", "A5A5A5"}, {"a:accent4", "FFC000"},
                                {"a:accent5", "5B9BD5"}, {"a:accent6", "70AD47"}, {"a:hlink", "0563C1"},
                                {"a:folHlink", "954F72"}};
    for (const auto &colour : colours) {
        x.start(colour[0]);
        x.empty("a:srgbClr");
        x.attr("val", colour[1]);
        x.end();
    }
    x.end();
    x.start("a:fontScheme");
    x.attr("name", "Office");
    for (const char *group : {"a:majorFont", "a:minorFont"}) {
        x.start(group);
        x.empty("a:latin");
        x.attr("typeface", "Arial");
        x.empty("a:ea");
        x.attr("typeface", QString());
        x.empty("a:cs");
        x.attr("typeface", QString());
        x.end();
    }
    x.end();
    x.start("a:fmtScheme");
    x.attr("name", "Office");
    // The schema asks for at least three entries in each style list, so the same plain fill is
    // repeated; the lines and effects below are three for the same reason. "phClr" stands for the
    // colour of whatever uses the style.
    const auto solidFills = [&x](const char *list) {
        x.start(list);
        for (int i = 0; i < 3; ++i) {
            writeSchemeFill(x, "phClr");
        }
        x.end();
    };
    solidFills("a:fillStyleLst");
    x.start("a:lnStyleLst");
    // Half a point, one point and one and a half.
    for (qint64 width : {6350, 12700, 19050}) {
        x.start("a:ln");
        x.attr("w", width);
        writeSchemeFill(x, "phClr");
        x.end();
    }
    x.end();
    x.start("a:effectStyleLst");
    for (int i = 0; i < 3; ++i) {
        x.start("a:effectStyle");
        x.empty("a:effectLst");
        x.end();
    }
    x.end();
    solidFills("a:bgFillStyleLst");
    x.end();
    x.end();
    x.empty("a:objectDefaults");
    x.empty("a:extraClrSchemeLst");
    x.end();
    return x.finish();
}

// The body runs right after the namespaces, so it may begin with attributes of the root, as the
// presentation part does. Without a body the part is just its root element.
QByteArray simplePart(const char *root, const std::function<void(Xml &)> &body = nullptr)
{
    Xml x;
    x.start(root);
    x.namespaces();
    if (body)
        body(x);
    x.end();
    return x.finish();
}

QString relationship(const char *name)
{
    return OoxmlPackage::relationshipType(name);
}

// The relationships of the package's parts, kept per source part so that a presentation of
// thousands of slides gives its ids out in constant time; written as parts of their own.
class PartRelationships
{
public:
    // The source is the part that refers, by its full name in the package, or an empty string for
    // the package itself; the target is relative to the source's folder. Ids count from rId1 for
    // each source, which stays unique because entries are never removed. Adding the same target
    // twice gives two ids.
    QString add(const QString &source, const QString &type, const QString &target)
    {
        auto it = m_bySource.find(source);
        if (it == m_bySource.end()) {
            m_sources.append(source);
            it = m_bySource.insert(source, {});
        }
        const QString id = QStringLiteral("rId%1").arg(it->size() + 1);
        it->append({id, type, target});
        return id;
    }
    void writeInto(OoxmlPackage &package) const
    {
        for (const QString &source : m_sources) {
            Xml x;
            x.start("Relationships");
            x.w().writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships"));
            for (const Entry &entry : m_bySource.value(source)) {
                x.empty("Relationship");
                x.attr("Id", entry.id);
                x.attr("Type", entry.type);
                x.attr("Target", entry.target);
            }
            x.end();
            // The relationships go into a "_rels" folder beside their source:
            // "ppt/slides/slide1.xml" gives "ppt/slides/_rels/slide1.xml.rels".
            const int slash = source.lastIndexOf(QLatin1Char('/'));
            const QString name = source.isEmpty() ? QStringLiteral("_rels/.rels")
                                                  : source.left(slash + 1) + QStringLiteral("_rels/")
                    + source.mid(slash + 1) + QStringLiteral(".rels");
            // The "rels" suffix has its content type by default.
            package.addPart(name, x.finish(), QString());
        }
    }

private:
    struct Entry
    {
        QString id;
        QString type;
        QString target;
    };
    // The sources in the order they were first added. QHash has no fixed order, so this list makes
    // the parts come out in the same order each time.
    QStringList m_sources;
    QHash<QString, QVector<Entry>> m_bySource;
};

bool buildPackage(const Presentation &presentation, OoxmlPackage &package)
{
    PartRelationships rels;
    const QString main = QStringLiteral("ppt/presentation.xml");
    rels.add(QString(), relationship("officeDocument"), main);

    // Relationships of the presentation, in the order their ids are given out.
    const QString masterRel = rels.add(main, relationship("slideMaster"),
                                                      QStringLiteral("slideMasters/slideMaster1.xml"));
    const QString notesMasterRel = rels.add(main, relationship("notesMaster"),
                                                           QStringLiteral("notesMasters/notesMaster1.xml"));
    rels.add(main, relationship("theme"), QStringLiteral("theme/theme1.xml"));
    rels.add(main, relationship("presProps"), QStringLiteral("presProps.xml"));
    rels.add(main, relationship("viewProps"), QStringLiteral("viewProps.xml"));
    rels.add(main, relationship("tableStyles"), QStringLiteral("tableStyles.xml"));
    // The six relationships above take rId1 to rId6, so the first slide is rId7. The XML uses the
    // ids returned here and not the numbers, so more can be added above.
    QStringList slideRels;
    for (int i = 0; i < presentation.slides.size(); ++i)
        slideRels.append(rels.add(main, relationship("slide"),
                                                 QStringLiteral("slides/slide%1.xml").arg(i + 1)));

    const QSizeF size = presentation.slideSize;
    package.addPart(main,
                    simplePart("p:presentation",
                               [&](Xml &x) {
                                   x.attr("saveSubsetFonts", "1");
                                   x.start("p:sldMasterIdLst");
                                   x.empty("p:sldMasterId");
                                   x.attr("id", MasterId);
                                   x.attr("r:id", masterRel);
                                   x.end();
                                   x.start("p:notesMasterIdLst");
                                   x.empty("p:notesMasterId");
                                   x.attr("r:id", notesMasterRel);
                                   x.end();
                                   // With no slides the list is left out altogether.
                                   if (!slideRels.isEmpty()) {
                                       x.start("p:sldIdLst");
                                       for (int i = 0; i < slideRels.size(); ++i) {
                                           x.empty("p:sldId");
                                           // Slide ids may not be below 256; they are separate
                                           // from the relationship ids next to them.
                                           x.attr("id", qint64(256 + i));
                                           x.attr("r:id", slideRels.at(i));
                                       }
                                       x.end();
                                   }
                                   x.empty("p:sldSz");
                                   x.attr("cx", emu(size.width()));
                                   x.attr("cy", emu(size.height()));
                                   x.empty("p:notesSz");
                                   x.attr("cx", emu(540));
                                   x.attr("cy", emu(720));
                               }),
                    contentType("presentation.main"));
    package.addPart(QStringLiteral("ppt/presProps.xml"), simplePart("p:presentationPr"), contentType("presProps"));
    package.addPart(QStringLiteral("ppt/viewProps.xml"), simplePart("p:viewPr"), contentType("viewProps"));
    {
        Xml x;
        x.start("a:tblStyleLst");
        x.w().writeAttribute(QStringLiteral("xmlns:a"), QLatin1String(kNsA));
        x.attr("def", "{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}");
        x.end();
        package.addPart(QStringLiteral("ppt/tableStyles.xml"), x.finish(), contentType("tableStyles"));
    }
    const QString themeType = QStringLiteral("application/vnd.openxmlformats-officedocument.theme+xml");
    package.addPart(QStringLiteral("ppt/theme/theme1.xml"), themeXml(QStringLiteral("Office Theme")), themeType);
    package.addPart(QStringLiteral("ppt/theme/theme2.xml"), themeXml(QStringLiteral("Notes Theme")), themeType);

    // The master and its layouts.
    const QString master = QStringLiteral("ppt/slideMasters/slideMaster1.xml");
    QStringList layoutRels;
    QHash<int, QString> layoutParts;
    const QList<int> layouts = SlideLayouts::all();
    // A layout and its master refer to each other, so each turn adds a relationship on both sides.
    // layoutRels keeps the master's ids for masterXml, and layoutParts the file names by layout
    // number for the slides below.
    for (int i = 0; i < layouts.size(); ++i) {
        const QString part = QStringLiteral("slideLayout%1.xml").arg(i + 1);
        layoutRels.append(rels.add(master, relationship("slideLayout"),
                                                  QStringLiteral("../slideLayouts/") + part));
        layoutParts.insert(layouts.at(i), part);
        const QString layoutPart = QStringLiteral("ppt/slideLayouts/") + part;
        rels.add(layoutPart, relationship("slideMaster"),
                                QStringLiteral("../slideMasters/slideMaster1.xml"));
        package.addPart(layoutPart, layoutXml(layouts.at(i), size), contentType("slideLayout"));
    }
    rels.add(master, relationship("theme"), QStringLiteral("../theme/theme1.xml"));
    package.addPart(master, masterXml(size, layoutRels), contentType("slideMaster"));

    const QString notesMaster = QStringLiteral("ppt/notesMasters/notesMaster1.xml");
    // The notes master has a theme part of its own, because two masters may not share one.
    rels.add(notesMaster, relationship("theme"), QStringLiteral("../theme/theme2.xml"));
    package.addPart(notesMaster, notesMasterXml(), contentType("notesMaster"));

    // Both counters run through the whole presentation, as the media and the notes share one
    // folder each. If only slides 1 and 3 have notes, theirs are notesSlide1.xml and
    // notesSlide2.xml.
    int pictureCount = 0;
    int notesCount = 0;
    for (int i = 0; i < presentation.slides.size(); ++i) {
        const Slide &slide = *presentation.slides.at(i);
        const QString slideName = QStringLiteral("slide%1.xml").arg(i + 1);
        const QString slidePart = QStringLiteral("ppt/slides/") + slideName;
        // The slide's layout must be one of SlideLayouts::all(); for another number the lookup
        // gives an empty name and the target would be no part at all.
        rels.add(slidePart, relationship("slideLayout"),
                                QStringLiteral("../slideLayouts/") + layoutParts.value(slide.layout));
        QHash<const SlideShape *, QString> pictures;
        for (const auto &shape : slide.shapes) {
            if (shape->kind != SlideShape::Picture)
                continue;
            // The suffix serves as file extension and as image type, so it has to be right for
            // both: "png" gives image1.png and "image/png". A picture used twice is stored twice.
            const QString media = QStringLiteral("image%1.%2").arg(++pictureCount).arg(shape->pictureSuffix);
            package.addDefaultType(shape->pictureSuffix, QStringLiteral("image/") + shape->pictureSuffix);
            package.addPart(QStringLiteral("ppt/media/") + media, shape->pictureBytes, QString());
            pictures.insert(shape.get(), rels.add(slidePart, relationship("image"),
                                                                 QStringLiteral("../media/") + media));
        }
        if (slide.hasNotes()) {
            const QString notesPart = QStringLiteral("ppt/notesSlides/notesSlide%1.xml").arg(++notesCount);
            rels.add(slidePart, relationship("notesSlide"),
                                    QStringLiteral("../notesSlides/notesSlide%1.xml").arg(notesCount));
            rels.add(notesPart, relationship("notesMaster"),
                                    QStringLiteral("../notesMasters/notesMaster1.xml"));
            // The notes refer back to their slide just as the slide refers to them; the format
            // needs both directions.
            rels.add(notesPart, relationship("slide"), QStringLiteral("../slides/") + slideName);
            package.addPart(notesPart, notesXml(slide), contentType("notesSlide"));
        }
        package.addPart(slidePart, slideXml(slide, pictures), contentType("slide"));
    }
    // Has to stay after the last add(), since a relationship added later would not be written.
    rels.writeInto(package);
    return true;
}

} // namespace

// Builds the whole package anew, so nothing is kept between saves, and hands on the result of
// package.save as it is.
QString PptxWriter::save(const Presentation &presentation, const QString &path)
{
    OoxmlPackage package;
    buildPackage(presentation, package);
    return package.save(path);
}

QByteArray PptxWriter::toBytes(const Presentation &presentation)
{
    OoxmlPackage package;
    buildPackage(presentation, package);
    return package.toBytes();
}

} // namespace Office
} // namespace Orvan
