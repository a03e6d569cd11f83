/*
 * Turns HTML or Qt rich text into the XML of an OpenDocument text body, gathering on the way the
 * automatic styles, list styles and PNG pictures that this XML names. Headings, empty paragraphs
 * and bodies are appended to m_body in the order of the calls; what the stream writer puts into
 * m_written is moved there by takeWritten. A body of HTML is reduced to a skeleton without its
 * texts, so that bodies of the same shape are parsed by Qt once and afterwards only filled in.
 * Styles get their names when first met, so writeAutomaticStyles gives the full set only after the
 * whole text is written.
 */
#include "persistence/export/odt/OdtTextWriter.h"

#include "richtext/ResourceContainer.h"

#include <QBrush>
#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QSizeF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFormat>
#include <QTextFrame>
#include <QTextLength>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <QVariant>

#include <cmath>

namespace Orvan {
namespace Persistence {

namespace {

// The text document's lengths are CSS pixels at 96 per inch.
QString pointsOf(qreal pixels)
{
    // An inch is 96 pixels or 72 points, hence the factor 0.75: 16 pixels become "12.00pt".
    // QString::number ignores the locale, so the decimal sign is a point as XML needs.
    return QString::number(pixels * 0.75, 'f', 2) + QStringLiteral("pt");
}

QString inchesOf(qreal pixels)
{
    // Four decimals keep rounding far below a pixel: 624 pixels become "6.5000in", 100 pixels
    // "1.0417in".
    return QString::number(pixels / 96.0, 'f', 4) + QStringLiteral("in");
}

// The widest picture that fits between the margins of the default page.
constexpr qreal TextWidthPixels = 6.5 * 96.0;

// What Qt's HTML import means by a size adjustment, as a share of the normal size.
QString sizeAdjustmentOf(int adjustment)
{
    // Indexed from the smallest adjustment, -3, so an adjustment of 0 meets the fourth entry, 100.
    static const int percent[] = {60, 70, 80, 100, 120, 150, 200, 240};
    // Values out of range are clamped before the shift, so the index stays within 0 to 7: 1 gives
    // 4 and "120%", while -5 counts as -3 and gives "60%".
    const int index = qBound(-3, adjustment, 4) + 3;
    return QString::number(percent[index]) + QLatin1Char('%');
}

// Reduces Qt's weights to four values by thresholds. The heavier tests come first, since a bold
// weight would pass the DemiBold test as well.
QString fontWeightOf(int weight)
{
    if (weight >= QFont::Bold)
        return QStringLiteral("bold");
    if (weight >= QFont::DemiBold)
        return QStringLiteral("600");
    if (weight <= QFont::Light)
        return QStringLiteral("300");
    // What lies between Light and DemiBold, such as QFont::Medium, ends here.
    return QStringLiteral("normal");
}

// The names are the line styles of style:text-underline-style. textStyle compares the result with
// "none" to decide whether width and colour are written too.
QString underlineOf(QTextCharFormat::UnderlineStyle style)
{
    switch (style) {
    case QTextCharFormat::NoUnderline:
        return QStringLiteral("none");
    case QTextCharFormat::DashUnderline:
        return QStringLiteral("dash");
    case QTextCharFormat::DotLine:
        return QStringLiteral("dotted");
    case QTextCharFormat::DashDotLine:
        return QStringLiteral("dot-dash");
    case QTextCharFormat::DashDotDotLine:
        return QStringLiteral("dot-dot-dash");
    case QTextCharFormat::WaveUnderline:
    // Qt's spelling mark has no counterpart among these names, so it shares the wave.
    case QTextCharFormat::SpellCheckUnderline:
        return QStringLiteral("wave");
    // A single underline comes here, as does a style without a case of its own.
    default:
        return QStringLiteral("solid");
    }
}

// Below 0x20 XML 1.0 admits only tab, line feed and carriage return, and it refuses 0xFFFE and
// 0xFFFF. Surrogates pass this test, so a caller has to sort out the pairs itself, as writeRun
// does before it asks.
bool isXmlCharacter(ushort code)
{
    return code >= 0x20 ? code != 0xFFFE && code != 0xFFFF : (code == 0x09 || code == 0x0A || code == 0x0D);
}

// A character written as it stands wherever it is, apart from the escaping of XML: no white
// space the reader or the parse of HTML collapses, no control character, no surrogate.
bool isPlainCharacter(ushort code)
{
    // Stopping at 0xD800 shuts out the surrogates and also the private characters above them, so a
    // text that holds one of the marks used by skeletonOf is never taken as plain.
    return code > 0x20 && code < 0xD800 && (code < 0x7F || code > 0x9F) && code != 0xA0
        && !QChar::isSpace(code);
}

// The text as the stream writer escapes it, appended in UTF-8. Only plain characters and
// spaces; an ampersand begins an entity of XML's own, which is written as it stands.
void appendEscaped(QByteArray &out, const QChar *text, int size)
{
    // Works on single UTF-16 units, so a surrogate would come out as invalid UTF-8. Both callers
    // keep to units below 0xD800: writeHeading by its own test, writeTemplate because skeletonOf
    // has refused the rest.
    for (int i = 0; i < size; ++i) {
        const ushort code = text[i].unicode();
        if (code < 0x80) {
            switch (code) {
            case '<':
                out.append("&lt;", 4);
                break;
            case '>':
                out.append("&gt;", 4);
                break;
            case '"':
                out.append("&quot;", 6);
                break;
            // The ampersand falls in here on purpose: in a body it starts an entity that is
            // already escaped, and escaping it again would show "&amp;amp;" to the reader. Text
            // with a bare ampersand must not reach this function.
            default:
                out.append(char(code));
                break;
            }
        } else if (code < 0x800) {
            // Two bytes, with the upper five bits in the first: U+00E9 gives 0xC3 0xA9.
            out.append(char(0xC0 | (code >> 6)));
            out.append(char(0x80 | (code & 0x3F)));
        } else {
            // Three bytes, with four, six and six bits: U+20AC gives 0xE2 0x82 0xAC.
            out.append(char(0xE0 | (code >> 12)));
            out.append(char(0x80 | ((code >> 6) & 0x3F)));
            out.append(char(0x80 | (code & 0x3F)));
        }
    }
}

// The entities a body's text may hold and still be written as it stands.
int xmlEntityLength(const QString &html, int at)
{
    // The length of the entity that starts at this place, or 0. These names mean the same in HTML
    // and in XML, so they can be copied without decoding. Others, such as "&nbsp;" or a numeric
    // one, give 0 and send the body through the full parse.
    for (const QLatin1String entity : {QLatin1String("&amp;"), QLatin1String("&lt;"), QLatin1String("&gt;"),
                                       QLatin1String("&quot;")}) {
        // The length is cut to what is left of the text, so an ampersand near the end does not
        // make a reference past it.
        if (QStringRef(&html, at, qMin(entity.size(), html.size() - at)) == entity)
            return entity.size();
    }
    return 0;
}

// The white space that skeletonOf leaves in the skeleton around a text. Wider spaces, such as the
// no-break space, are not in it; they fail isPlainCharacter and the body is parsed in full.
bool isHtmlSpace(ushort code)
{
    return code == ' ' || code == '\n' || code == '\t' || code == '\r';
}

// The private characters that stand for a body's texts in its skeleton.
constexpr ushort FirstTextMark = 0xE000;
// 6144 marks, from 0xE000 to 0xF7FF, all within Unicode's private use area. A body with more texts
// than this gets no skeleton.
constexpr int MostTextMarks = 0x1800;

// The tags whose content is not text of the page, or whose text may not be replaced.
bool isTagOfItsOwnText(const QStringRef &name)
{
    // Compared without regard to case, as HTML tag names are. One such tag makes skeletonOf give
    // up on the whole body, since a mark in a style sheet or a title would not come out as text.
    for (const char *tag : {"style", "script", "title", "head", "textarea", "xmp", "listing", "plaintext"}) {
        if (name.compare(QLatin1String(tag), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

// The writer does not take ownership of the resources; they may be null, in which case pictures
// come only from the document being written.
OdtTextWriter::OdtTextWriter(UIUtil::ResourceContainer *resources)
    : m_resources(resources)
    , m_xml(&m_written)
    , m_parsed(std::make_unique<QTextDocument>())
{
    // Line breaks and indentation added by the stream writer would end up between the pieces of a
    // paragraph, where white space counts as text.
    m_xml.setAutoFormatting(false);
    // The document is only filled, read and refilled, so a history of changes would be wasted
    // work.
    m_parsed->setUndoRedoEnabled(false);
}

// Defined here, where QTextDocument is a complete type, because the unique_ptr needs that to
// delete it.
OdtTextWriter::~OdtTextWriter() = default;

// Moves the stream writer's output to the end of m_body. It has to run before anything is appended
// to m_body directly, or the order of the text would be lost. The writer holds back the end of a
// start tag until the next call, so the last element must be closed by then.
void OdtTextWriter::takeWritten()
{
    // m_written is emptied but stays the same string, as the stream writer keeps a pointer to it.
    m_body += m_written.toUtf8();
    m_written.resize(0);
}

// The body's markup as it stands, each of its texts replaced by a private character
// numbered in order, with each text's place; white space around a text stays, since the
// parse collapses it with what comes before and after. False where the parse of a text
// depends on more than its place: comments, entities other than XML's own, white space
// within it, characters the writer handles apart, text of a style sheet or a title.
bool OdtTextWriter::skeletonOf(const QString &html, QString *skeleton, QVector<TextRange> *texts)
{
    // For "<p>Hi &amp; bye</p>" the skeleton is the two tags with the mark 0xE000 between them,
    // and the one text is the range from 3 with length 12. Both results are cleared first; after a
    // false return they may be partly filled and are of no use.
    skeleton->clear();
    texts->clear();
    const QChar *data = html.constData();
    const int size = html.size();
    int i = 0;
    while (i < size) {
        if (data[i] == QLatin1Char('<')) {
            const int start = i;
            ++i;
            if (i < size && data[i] == QLatin1Char('/'))
                ++i;
            const int nameFrom = i;
            while (i < size && (data[i].isLetterOrNumber()))
                ++i;
            // No letter or digit after "<" or "</" means a comment, a doctype or a stray bracket,
            // which are left to Qt's parser.
            if (i == nameFrom)
                return false;
            if (isTagOfItsOwnText(QStringRef(&html, nameFrom, i - nameFrom)))
                return false;
            // Looks for the end of the tag. Quoted values are skipped as a whole, so a ">" inside
            // an attribute does not end it.
            while (i < size && data[i] != QLatin1Char('>')) {
                const QChar ch = data[i];
                if (ch == QLatin1Char('"') || ch == QLatin1Char('\'')) {
                    const int close = html.indexOf(ch, i + 1);
                    if (close < 0)
                        return false;
                    i = close;
                } else if (ch == QLatin1Char('<')) {
                    return false;
                }
                ++i;
            }
            // The marks must stand for the texts alone.
            for (int at = start; at < i; ++at) {
                if (data[at].unicode() >= FirstTextMark && data[at].unicode() < FirstTextMark + MostTextMarks)
                    return false;
            }
            // The body ended within a tag.
            if (i >= size)
                return false;
            ++i;
            // Tags go into the skeleton unchanged, attributes included, so two bodies share a
            // template only if their tags match character by character.
            skeleton->append(data + start, i - start);
            continue;
        }
        const int start = i;
        while (i < size && data[i] != QLatin1Char('<'))
            ++i;
        // Trims white space from both ends of the stretch. The range left for the text starts and
        // ends with something else, and if the stretch is all white space it is empty and gets no
        // mark.
        int from = start;
        int to = i;
        while (from < to && isHtmlSpace(data[from].unicode()))
            ++from;
        while (to > from && isHtmlSpace(data[to - 1].unicode()))
            --to;
        skeleton->append(data + start, from - start);
        if (from < to) {
            // The neighbours looked at below are always within the text: its first and last
            // characters are not spaces, so a space found here has one on either side.
            for (int at = from; at < to; ++at) {
                const ushort code = data[at].unicode();
                if (code == ' ') {
                    // One space between two plain characters: it stays wherever it is.
                    if (data[at - 1] == QLatin1Char(' ') || data[at + 1] == QLatin1Char(' '))
                        return false;
                } else if (code == '&') {
                    const int length = xmlEntityLength(html, at);
                    if (length == 0 || at + length > to)
                        return false;
                    // Steps to the entity's semicolon, and the loop moves on from there.
                    at += length - 1;
                } else if (!isPlainCharacter(code)) {
                    return false;
                }
            }
            // Checked before the mark is made, so a mark never leaves the range that
            // writeBodyByTemplate searches for.
            if (texts->size() >= MostTextMarks)
                return false;
            // The number of texts so far is the number of this mark; the order of the marks is
            // therefore the order of the ranges.
            skeleton->append(QChar(ushort(FirstTextMark + texts->size())));
            texts->append({from, to - from});
        }
        skeleton->append(data + to, i - to);
    }
    return true;
}

// Either way the result is the same markup in m_body; the template only spares the parse. The full
// parse is for bodies with no skeleton, or with one whose marks did not survive.
void OdtTextWriter::writeBodyHtml(const QString &html)
{
    if (writeBodyByTemplate(html))
        return;
    m_parsed->setHtml(html);
    writeDocument(*m_parsed);
}

// Returns false with nothing added to m_body and the writer's tables as they were, so that the
// caller can parse the body itself. The ranges in m_texts refer to this html and hold only until
// the next call.
bool OdtTextWriter::writeBodyByTemplate(const QString &html)
{
    QString skeleton;
    if (!skeletonOf(html, &skeleton, &m_texts))
        return false;
    // An equal skeleton has the same marks, so the number of texts fits the stored pieces. The
    // style names within the pieces stay valid, because styles are removed only for a skeleton
    // that was never stored.
    const auto known = m_templates.constFind(skeleton);
    if (known != m_templates.constEnd()) {
        writeTemplate(known.value(), html, m_texts);
        return true;
    }
    // The skeleton parsed and written: its marks are where the texts go. What the writer meets
    // on the way is noted, to be forgotten should the skeleton be of no use.
    const int tables = m_tableCount;
    // Counts taken before the probe are enough to undo it: styles and pictures are appended at the
    // end, and list styles are numbered in the order they are met.
    const int frames = m_frameCount;
    const int styles = m_styles.size();
    const int listStyles = m_listStyles.size();
    const int pictures = m_pictures.size();
    // While m_probing is set, knownTextStyle and knownParagraphStyle note here what they add to
    // the caches.
    m_knownAdded.clear();
    m_probing = true;
    m_parsed->setHtml(skeleton);
    writeFrame(*m_parsed, m_parsed->rootFrame());
    // Besides ending the markup, this empties m_openLists, whose pointers belong to lists that the
    // next setHtml destroys.
    closeListsDeeperThan(0);
    m_probing = false;
    BodyTemplate body;
    int from = 0;
    int next = 0;
    bool inOrder = true;
    // Cuts the written markup at each mark. With two texts the pieces are what comes before the
    // first, between them and after the last, so there is always one piece more than texts.
    for (int i = 0; i < m_written.size() && inOrder; ++i) {
        const ushort code = m_written.at(i).unicode();
        if (code < FirstTextMark || code >= FirstTextMark + m_texts.size())
            continue;
        // Each mark must be the next in number. A mark that comes twice or too early ends the loop
        // here; one that is missing at the end shows in the comparison of next with the number of
        // texts below.
        inOrder = code == FirstTextMark + next++;
        body.between.append(QStringRef(&m_written, from, i - from).toUtf8());
        from = i + 1;
    }
    // The marks are above 0xDFFF and each is a single UTF-16 unit, so a cut cannot split a
    // character and every piece converts to UTF-8 by itself.
    body.between.append(QStringRef(&m_written, from, m_written.size() - from).toUtf8());
    m_written.resize(0);
    if (!inOrder || next != m_texts.size()) {
        // The parse dropped or moved a text: the body is parsed as it is, as if this had not been.
        m_tableCount = tables;
        // Names are made from these counts and sizes, so without the reset the second pass would
        // leave gaps in the numbers and styles or pictures that nothing uses.
        m_frameCount = frames;
        for (int i = styles; i < m_styles.size(); ++i)
            m_styleByKey.remove(m_styles.at(i).key);
        // Comes after the loop above, which still needs the keys of the styles to be dropped.
        m_styles.resize(styles);
        // The number after the "L" tells when a list style was met. Dropping all those above the
        // old count keeps the numbers from 1 upwards without gaps, which writeAutomaticStyles
        // relies on.
        for (auto it = m_listStyles.begin(); it != m_listStyles.end();)
            it = it.value().midRef(1).toInt() > listStyles ? m_listStyles.erase(it) : it + 1;
        // A picture knows only its path, so its name is found by searching the values of the map.
        for (int i = pictures; i < m_pictures.size(); ++i) {
            const QString &path = m_pictures.at(i).path;
            m_pictureSizes.remove(path);
            for (auto it = m_pictureByName.begin(); it != m_pictureByName.end();)
                it = it.value() == path ? m_pictureByName.erase(it) : it + 1;
        }
        m_pictures.resize(pictures);
        // Goes backwards so that the last entry under a signature is the one to drop, even if the
        // probe added several there. Left in place, these entries would hand out names of styles
        // that no longer exist.
        for (int i = m_knownAdded.size() - 1; i >= 0; --i) {
            const QPair<int, uint> &added = m_knownAdded.at(i);
            // 0 stands for text, 1 for paragraphs and 2 for paragraphs in a list, as noted by the
            // two methods that fill the caches.
            KnownFormats &formats = added.first == 0 ? m_knownText : m_knownParagraphs[added.first - 1];
            const auto found = formats.find(added.second);
            found.value().removeLast();
            if (found.value().isEmpty())
                formats.erase(found);
        }
        return false;
    }
    // The first body of a shape is filled in the same way as later ones. If the probe raised a
    // count, the pieces hold a name such as "Table4", and using them again would repeat it.
    writeTemplate(body, html, m_texts);
    // Numbered tables and pictures are numbered anew in each body.
    if (m_tableCount == tables && m_frameCount == frames)
        m_templates.insert(skeleton, body);
    return true;
}

// Puts each text after its piece: piece 0, text 0, piece 1 and so on. There must be exactly one
// more piece than texts. It appends to m_body directly, which is in order because m_written is
// empty by now.
void OdtTextWriter::writeTemplate(const BodyTemplate &body, const QString &html, const QVector<TextRange> &texts)
{
    m_body += body.between.first();
    for (int i = 0; i < texts.size(); ++i) {
        appendEscaped(m_body, html.constData() + texts.at(i).from, texts.at(i).size);
        m_body += body.between.at(i + 1);
    }
}

// Writes a whole document. Lists are closed at the end, so none runs on into the next piece and no
// pointer to a list outlives its document.
void OdtTextWriter::writeDocument(const QTextDocument &text)
{
    writeFrame(text, text.rootFrame());
    closeListsDeeperThan(0);
    takeWritten();
}

void OdtTextWriter::writeEmptyParagraph()
{
    closeListsDeeperThan(0);
    m_xml.writeEmptyElement(QStringLiteral("text:p"));
    // Closes the element, so that the next piece follows it.
    m_xml.writeCharacters(QString());
    takeWritten();
}

// Writes a heading of plain text, preceded, if lineBreaksBefore is above 0, by a paragraph of one
// line break fewer: for 3, a paragraph with two breaks, which stands three lines high. The level
// is used as given, for both the style name and the outline level.
void OdtTextWriter::writeHeading(int level, const QString &text, int lineBreaksBefore)
{
    closeListsDeeperThan(0);
    // The short way below appends to m_body itself, so what the stream writer still holds has to
    // go first.
    takeWritten();
    const QChar *data = text.constData();
    const int size = text.size();
    // A leading space rules out the short way, since XML readers of this format drop it. It also
    // makes the look at the character before a space valid, as that space is then never the first
    // character.
    bool plain = lineBreaksBefore <= 0 && (size == 0 || data[0] != QLatin1Char(' '));
    for (int i = 0; i < size && plain; ++i) {
        const ushort code = data[i].unicode();
        // Refuses what appendEscaped cannot handle or a reader would collapse: two spaces in a
        // row, control characters, surrogates and above, line separators. The ampersand is refused
        // as well, because here it is plain text and appendEscaped would leave it unescaped.
        plain = code == ' ' ? data[i - 1] != QLatin1Char(' ')
                            : code >= 0x20 && code < 0xD800 && (code < 0x7F || code > 0x9F) && code != '&'
                && code != QChar::LineSeparator && code != QChar::ParagraphSeparator;
    }
    if (plain) {
        // Most headings: no white space to keep and nothing left out, written straight.
        const QByteArray number = QByteArray::number(level);
        m_body += "<text:h text:style-name=\"Heading_20_" + number + "\" text:outline-level=\"" + number + '"';
        if (size == 0) {
            m_body += "/>";
            return;
        }
        m_body += '>';
        appendEscaped(m_body, data, size);
        m_body += "</text:h>";
        return;
    }
    if (lineBreaksBefore > 0) {
        m_xml.writeStartElement(QStringLiteral("text:p"));
        for (int i = 1; i < lineBreaksBefore; ++i)
            m_xml.writeEmptyElement(QStringLiteral("text:line-break"));
        m_xml.writeEndElement();
    }
    m_xml.writeStartElement(QStringLiteral("text:h"));
    m_xml.writeAttribute(QStringLiteral("text:style-name"), QStringLiteral("Heading_20_%1").arg(level));
    m_xml.writeAttribute(QStringLiteral("text:outline-level"), QString::number(level));
    // At the start of a paragraph a space is dropped by the reader, so writeRun must treat it as
    // one that follows another.
    m_afterSpace = true;
    writeRun(text);
    m_xml.writeEndElement();
    takeWritten();
}

// Walks the frame in document order. Frames other than tables leave no element of their own; their
// blocks are written as if they stood in the frame around them.
void OdtTextWriter::writeFrame(const QTextDocument &text, QTextFrame *frame)
{
    for (QTextFrame::iterator it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *child = it.currentFrame()) {
            // A table or frame is written outside any list, so the open list items end before it.
            closeListsDeeperThan(0);
            if (QTextTable *table = qobject_cast<QTextTable *>(child))
                writeTable(text, table);
            else
                writeFrame(text, child);
        } else if (it.currentBlock().isValid()) {
            writeBlock(text, it.currentBlock());
        }
    }
}

// Opens the list item that the next paragraph goes into. Every list in m_openLists has exactly one
// open item, outermost list first. With lists A and B open, a further item of A closes B, then
// ends A's item and starts a new one.
void OdtTextWriter::enterList(QTextList *list)
{
    const int at = m_openLists.indexOf(list);
    if (at >= 0) {
        // The next item of an open list: the lists nested in the last item end with it.
        closeListsDeeperThan(at + 1);
        m_xml.writeEndElement(); // text:list-item
        m_xml.writeStartElement(QStringLiteral("text:list-item"));
        return;
    }
    const int indent = list->format().indent();
    int keep = 0;
    // Keeps the lists that are indented less than the new one. With indents 1, 2 and 3 open, a new
    // list of indent 2 closes the last two and nests in the first.
    while (keep < m_openLists.size() && m_openLists.at(keep)->format().indent() < indent)
        ++keep;
    closeListsDeeperThan(keep);
    // A list nested in the open item of the list around it.
    m_xml.writeStartElement(QStringLiteral("text:list"));
    m_xml.writeAttribute(QStringLiteral("text:style-name"), listStyle(list->format().style()));
    m_xml.writeStartElement(QStringLiteral("text:list-item"));
    m_openLists.append(list);
}

void OdtTextWriter::closeListsDeeperThan(int depth)
{
    // Two elements end for each list, its open item and the list itself. A depth of 0 closes them
    // all.
    while (m_openLists.size() > depth) {
        m_xml.writeEndElement(); // text:list-item
        m_xml.writeEndElement(); // text:list
        m_openLists.removeLast();
    }
}

// The list comes first, since it decides which element the paragraph is written into. A block
// without a list ends all open ones.
void OdtTextWriter::writeBlock(const QTextDocument &text, const QTextBlock &block)
{
    if (QTextList *list = block.textList())
        enterList(list);
    else
        closeListsDeeperThan(0);

    const QTextBlockFormat format = block.blockFormat();
    const int level = format.headingLevel();
    m_xml.writeStartElement(level > 0 ? QStringLiteral("text:h") : QStringLiteral("text:p"));
    m_xml.writeAttribute(QStringLiteral("text:style-name"), knownParagraphStyle(text, format, block.textList()));
    if (level > 0)
        m_xml.writeAttribute(QStringLiteral("text:outline-level"), QString::number(level));
    // Set once for the block and not for each fragment, so that a space ending one fragment and a
    // space starting the next are seen as two in a row.
    m_afterSpace = true;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        const QTextCharFormat charFormat = fragment.charFormat();
        if (charFormat.isImageFormat()) {
            // One picture per object character of the fragment.
            for (int i = 0; i < fragment.length(); ++i)
                writeImage(text, charFormat.toImageFormat());
            m_afterSpace = false;
            continue;
        }
        // An anchor without an address is only a target, and its text is written without a link.
        const bool link = charFormat.isAnchor() && !charFormat.anchorHref().isEmpty();
        if (link) {
            m_xml.writeStartElement(QStringLiteral("text:a"));
            m_xml.writeAttribute(QStringLiteral("xlink:type"), QStringLiteral("simple"));
            m_xml.writeAttribute(QStringLiteral("xlink:href"), charFormat.anchorHref());
        }
        // An empty name means that the format has nothing to say, and then no span is written. The
        // link is opened before the span and closed after it, so the two nest properly.
        const QString style = knownTextStyle(charFormat);
        if (!style.isEmpty()) {
            m_xml.writeStartElement(QStringLiteral("text:span"));
            m_xml.writeAttribute(QStringLiteral("text:style-name"), style);
        }
        writeRun(fragment.text());
        if (!style.isEmpty())
            m_xml.writeEndElement();
        if (link)
            m_xml.writeEndElement();
    }
    m_xml.writeEndElement();
}

// Writes text so that its white space survives a reader that collapses it. For "a", three spaces
// and "b", the first space goes out with the text and the other two as a text:s with a count of 2.
// m_afterSpace carries over from the run before.
void OdtTextWriter::writeRun(const QString &run)
{
    // Plain stretches go out whole; only what XML collapses or refuses is written apart.
    const int size = run.size();
    // From here up to the current character nothing has been written yet. Each special case
    // flushes that stretch first and then moves the start past itself.
    int from = 0;
    const auto flush = [&](int to) {
        if (to > from)
            m_xml.writeCharacters(run.mid(from, to - from));
    };
    for (int i = 0; i < size; ++i) {
        const QChar ch = run.at(i);
        const ushort code = ch.unicode();
        // A single space after other text is left in the stretch; only one that follows a space,
        // or starts a line, needs an element.
        if (code == ' ') {
            if (!m_afterSpace) {
                m_afterSpace = true;
                continue;
            }
            flush(i);
            int spaces = 1;
            while (i + spaces < size && run.at(i + spaces) == QLatin1Char(' '))
                ++spaces;
            m_xml.writeEmptyElement(QStringLiteral("text:s"));
            if (spaces > 1)
                m_xml.writeAttribute(QStringLiteral("text:c"), QString::number(spaces));
            // The loop's own step makes up for the 1, so the next character looked at is the first
            // after the spaces.
            i += spaces - 1;
            from = i + 1;
            continue;
        }
        if (code >= 0x20 && code < 0xD800 && code != QChar::LineSeparator && code != QChar::ParagraphSeparator) {
            m_afterSpace = false;
            continue;
        }
        // A proper pair stays in the stretch as one character; both halves are passed over
        // together.
        if (ch.isHighSurrogate() && i + 1 < size && run.at(i + 1).isLowSurrogate()) {
            ++i;
            m_afterSpace = false;
            continue;
        }
        // The private characters of a skeleton are let through here, which is what allows
        // writeBodyByTemplate to find them in the output. Like any visible character they end a
        // run of spaces.
        const bool kept = code >= 0xE000 && code != QChar::ObjectReplacementCharacter && isXmlCharacter(code)
            && code != QChar::LineSeparator && code != QChar::ParagraphSeparator;
        if (kept) {
            m_afterSpace = false;
            continue;
        }
        flush(i);
        from = i + 1;
        if (code == '\t') {
            m_xml.writeEmptyElement(QStringLiteral("text:tab"));
            m_afterSpace = false;
        } else if (code == QChar::LineSeparator || code == QChar::ParagraphSeparator || code == '\n' || code == '\r') {
            m_xml.writeEmptyElement(QStringLiteral("text:line-break"));
            // After a line break a space would be collapsed, just as at the start of a paragraph.
            m_afterSpace = true;
        }
        // Anything else is an object without a picture, a lone surrogate or a control
        // character no XML reader accepts: left out.
    }
    flush(size);
}

// Registers the table's style, then writes rows and cells, going through writeBlock, writeFrame or
// itself for the content of a cell.
void OdtTextWriter::writeTable(const QTextDocument &text, QTextTable *table)
{
    const QTextTableFormat format = table->format();
    Properties tableProperties;
    const QTextLength width = format.width();
    if (width.type() == QTextLength::PercentageLength) {
        // Kept within 1 to 100, then given both ways: 50 percent is 312 of the 624 pixels,
        // "3.2500in", beside a relative width of "50%".
        const qreal percent = qBound<qreal>(1, width.rawValue(), 100);
        tableProperties.append({QStringLiteral("style:width"), inchesOf(TextWidthPixels * percent / 100)});
        tableProperties.append({QStringLiteral("style:rel-width"), QString::number(qRound(percent)) + QLatin1Char('%')});
        tableProperties.append({QStringLiteral("table:align"), QStringLiteral("center")});
    } else if (width.type() == QTextLength::FixedLength) {
        // A fixed width beyond the text width is cut down to it.
        tableProperties.append({QStringLiteral("style:width"), inchesOf(qMin(width.rawValue(), TextWidthPixels))});
        tableProperties.append({QStringLiteral("table:align"), QStringLiteral("left")});
    } else {
        tableProperties.append({QStringLiteral("table:align"), QStringLiteral("margins")});
    }
    const QString tableStyle = autoStyle(QStringLiteral("Table"), QStringLiteral("table"), QString(),
                                         QStringLiteral("style:table-properties"), tableProperties);
    const qreal border = format.border();
    const qreal padding = format.cellPadding();

    m_xml.writeStartElement(QStringLiteral("table:table"));
    // Counted before the cells are written, so a table nested in a cell gets a later number than
    // the one around it.
    m_xml.writeAttribute(QStringLiteral("table:name"), QStringLiteral("Table%1").arg(++m_tableCount));
    m_xml.writeAttribute(QStringLiteral("table:style-name"), tableStyle);
    m_xml.writeEmptyElement(QStringLiteral("table:table-column"));
    if (table->columns() > 1)
        m_xml.writeAttribute(QStringLiteral("table:number-columns-repeated"), QString::number(table->columns()));
    for (int row = 0; row < table->rows(); ++row) {
        m_xml.writeStartElement(QStringLiteral("table:table-row"));
        for (int column = 0; column < table->columns(); ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            // For a place covered by a span Qt returns the spanning cell, whose row and column are
            // those of its first place. Such a place still needs an element, or the cells after it
            // would move to the left.
            if (cell.row() != row || cell.column() != column) {
                m_xml.writeEmptyElement(QStringLiteral("table:covered-table-cell"));
                continue;
            }
            const QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
            Properties cellProperties;
            cellProperties.append({QStringLiteral("fo:border"),
                                   border > 0 ? pointsOf(border) + QStringLiteral(" solid #000000")
                                              : QStringLiteral("none")});
            // fo:padding holds for all four sides. The cell's top padding is taken for it where
            // set, else the padding of the table.
            cellProperties.append({QStringLiteral("fo:padding"), pointsOf(cellFormat.hasProperty(QTextFormat::TableCellTopPadding)
                                                                              ? cellFormat.topPadding()
                                                                              : padding)});
            const QBrush background = cellFormat.background();
            if (background.style() != Qt::NoBrush)
                cellProperties.append({QStringLiteral("fo:background-color"), background.color().name()});
            m_xml.writeStartElement(QStringLiteral("table:table-cell"));
            m_xml.writeAttribute(QStringLiteral("table:style-name"),
                                 autoStyle(QStringLiteral("Cell"), QStringLiteral("table-cell"), QString(),
                                           QStringLiteral("style:table-cell-properties"), cellProperties));
            m_xml.writeAttribute(QStringLiteral("office:value-type"), QStringLiteral("string"));
            if (cell.rowSpan() > 1)
                m_xml.writeAttribute(QStringLiteral("table:number-rows-spanned"), QString::number(cell.rowSpan()));
            if (cell.columnSpan() > 1)
                m_xml.writeAttribute(QStringLiteral("table:number-columns-spanned"),
                                     QString::number(cell.columnSpan()));
            bool wrote = false;
            for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
                wrote = true;
                if (QTextFrame *child = it.currentFrame()) {
                    closeListsDeeperThan(0);
                    if (QTextTable *inner = qobject_cast<QTextTable *>(child))
                        writeTable(text, inner);
                    else
                        writeFrame(text, child);
                } else if (it.currentBlock().isValid()) {
                    writeBlock(text, it.currentBlock());
                }
            }
            // A list begun in the cell has to end there, before the cell's element does.
            closeListsDeeperThan(0);
            // A cell holds at least one paragraph.
            if (!wrote)
                m_xml.writeEmptyElement(QStringLiteral("text:p"));
            m_xml.writeEndElement(); // table:table-cell
        }
        m_xml.writeEndElement(); // table:table-row
    }
    m_xml.writeEndElement(); // table:table
}

// A picture that cannot be found or encoded leaves nothing in the text. One that can is stored
// once for each name, and every further use refers to the same path but gets a frame of its own.
void OdtTextWriter::writeImage(const QTextDocument &text, const QTextImageFormat &format)
{
    const QString name = format.name();
    QString path = m_pictureByName.value(name);
    if (path.isEmpty()) {
        const QUrl url(name);
        // The container is asked first, then the resources of the document itself.
        QImage image = m_resources ? m_resources->image(url) : QImage();
        if (image.isNull())
            image = text.resource(QTextDocument::ImageResource, url).value<QImage>();
        if (image.isNull())
            return;
        Picture picture;
        picture.path = QStringLiteral("Pictures/image%1.png").arg(m_pictures.size() + 1);
        // The picture is registered only after it has been encoded, so a failure here leaves no
        // entry without data.
        QBuffer buffer(&picture.png);
        if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
            return;
        path = picture.path;
        m_pictures.append(picture);
        m_pictureByName.insert(name, path);
        m_pictureSizes.insert(path, image.size());
    }
    // The size the text gives, else the picture's own; one side given keeps the proportions.
    const QSizeF natural = m_pictureSizes.value(path);
    // For a picture of 600 by 400 with only a width of 300 given, the height becomes 300 * 400 /
    // 600 = 200. With both sides given they are used as they are, even if that distorts it.
    qreal width = format.width() > 0 ? format.width() : natural.width();
    qreal height = format.height() > 0 ? format.height() : natural.height();
    if (format.width() > 0 && format.height() <= 0 && natural.width() > 0)
        height = width * natural.height() / natural.width();
    else if (format.height() > 0 && format.width() <= 0 && natural.height() > 0)
        width = height * natural.width() / natural.height();
    // A picture of 1200 by 800 is brought to 624 by 416. The height has to be worked out first,
    // while width still has its old value.
    if (width > TextWidthPixels) {
        height = height * TextWidthPixels / width;
        width = TextWidthPixels;
    }
    m_xml.writeStartElement(QStringLiteral("draw:frame"));
    m_xml.writeAttribute(QStringLiteral("draw:name"), QStringLiteral("Picture%1").arg(++m_frameCount));
    m_xml.writeAttribute(QStringLiteral("text:anchor-type"), QStringLiteral("as-char"));
    m_xml.writeAttribute(QStringLiteral("svg:width"), inchesOf(width));
    m_xml.writeAttribute(QStringLiteral("svg:height"), inchesOf(height));
    m_xml.writeEmptyElement(QStringLiteral("draw:image"));
    m_xml.writeAttribute(QStringLiteral("xlink:href"), path);
    m_xml.writeAttribute(QStringLiteral("xlink:type"), QStringLiteral("simple"));
    m_xml.writeAttribute(QStringLiteral("xlink:show"), QStringLiteral("embed"));
    m_xml.writeAttribute(QStringLiteral("xlink:actuate"), QStringLiteral("onLoad"));
    // Ends the frame; the image in it is an empty element and closes by itself.
    m_xml.writeEndElement();
}

// Finds the style for a format without building its properties again. Formats that differ only in
// something textStyle ignores, such as a link's address, have entries of their own but share one
// style name. An empty name is stored too, so plain formats are also found.
QString OdtTextWriter::knownTextStyle(const QTextCharFormat &format)
{
    const uint signature = signatureOf(format);
    const QString *known = knownStyle(m_knownText, signature, format);
    if (known)
        return *known;
    const QString style = textStyle(format);
    m_knownText[signature].append({format, style});
    if (m_probing)
        m_knownAdded.append({0, signature});
    return style;
}

// Paragraphs in lists have a cache of their own, because paragraphStyle gives the same format
// another text indent there.
QString OdtTextWriter::knownParagraphStyle(const QTextDocument &text, const QTextBlockFormat &format, bool inList)
{
    KnownFormats &formats = m_knownParagraphs[inList ? 1 : 0];
    const uint signature = signatureOf(format);
    const QString *known = knownStyle(formats, signature, format);
    if (known)
        return *known;
    const QString style = paragraphStyle(text, format, format.headingLevel(), inList);
    formats[signature].append({format, style});
    if (m_probing)
        m_knownAdded.append({inList ? 2 : 1, signature});
    return style;
}

// Null means that the format has not been met, unlike a pointer to an empty name. The pointer
// leads into the cache and holds only until that changes, so the callers copy the name at once.
const QString *OdtTextWriter::knownStyle(const KnownFormats &formats, uint signature, const QTextFormat &format)
{
    const auto found = formats.constFind(signature);
    if (found == formats.constEnd())
        return nullptr;
    // Different formats may share a signature, so the full comparison decides.
    for (const auto &style : found.value()) {
        if (style.first == format)
            return &style.second;
    }
    return nullptr;
}

// A collision costs only one more comparison in knownStyle. A property the format does not have
// reads as zero or empty, which keeps the result the same for equal formats.
uint OdtTextWriter::signatureOf(const QTextFormat &format)
{
    // The properties that most often tell formats apart; equal formats give equal signatures.
    uint signature = qHash(format.type()) ^ (uint(format.propertyCount()) << 8);
    if (format.isCharFormat()) {
        signature ^= qHash(format.intProperty(QTextFormat::FontWeight)) * 31u;
        signature ^= uint(format.boolProperty(QTextFormat::FontItalic)) * 37u;
        signature ^= qHash(format.doubleProperty(QTextFormat::FontPointSize)) * 41u;
        signature ^= qHash(format.stringProperty(QTextFormat::AnchorHref)) * 43u;
    } else {
        signature ^= qHash(format.intProperty(QTextFormat::BlockAlignment)) * 31u;
        signature ^= qHash(format.doubleProperty(QTextFormat::BlockTopMargin)) * 37u;
        signature ^= qHash(format.doubleProperty(QTextFormat::BlockLeftMargin)) * 41u;
        signature ^= qHash(format.intProperty(QTextFormat::HeadingLevel)) * 43u;
    }
    return signature;
}

// Collects only what the format sets, so the rest comes from the parent style.
QString OdtTextWriter::paragraphStyle(const QTextDocument &text, const QTextBlockFormat &format, int headingLevel,
                                      bool inList)
{
    Properties properties;
    if (format.hasProperty(QTextFormat::BlockAlignment)) {
        // The mask leaves the horizontal part; without a match below, the paragraph is aligned at
        // the start.
        const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
        QString value = QStringLiteral("start");
        if (alignment & Qt::AlignJustify)
            value = QStringLiteral("justify");
        else if (alignment & Qt::AlignHCenter)
            value = QStringLiteral("center");
        else if (alignment & Qt::AlignRight)
            value = QStringLiteral("end");
        properties.append({QStringLiteral("fo:text-align"), value});
    }
    if (format.hasProperty(QTextFormat::BlockTopMargin))
        properties.append({QStringLiteral("fo:margin-top"), pointsOf(format.topMargin())});
    if (format.hasProperty(QTextFormat::BlockBottomMargin))
        properties.append({QStringLiteral("fo:margin-bottom"), pointsOf(format.bottomMargin())});
    // Margin and indent steps add up: no margin and one step, with an indent width of 40 pixels,
    // give "30.00pt".
    const qreal left = format.leftMargin() + format.indent() * text.indentWidth();
    if (left > 0)
        properties.append({QStringLiteral("fo:margin-left"), pointsOf(left)});
    if (format.rightMargin() > 0)
        properties.append({QStringLiteral("fo:margin-right"), pointsOf(format.rightMargin())});
    if (format.hasProperty(QTextFormat::TextIndent))
        properties.append({QStringLiteral("fo:text-indent"), pointsOf(format.textIndent())});
    else if (inList)
        // The paragraph indent of the text view is for paragraphs, not list items.
        properties.append({QStringLiteral("fo:text-indent"), QStringLiteral("0pt")});
    if (format.hasProperty(QTextFormat::LineHeight)) {
        // Only the proportional height is a percentage, 150 giving "150%"; the other kinds are
        // pixels and go out as points. Single height needs no property, as it is the usual one.
        switch (format.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            properties.append({QStringLiteral("fo:line-height"), QString::number(qRound(format.lineHeight())) + QLatin1Char('%')});
            break;
        case QTextBlockFormat::FixedHeight:
            properties.append({QStringLiteral("fo:line-height"), pointsOf(format.lineHeight())});
            break;
        case QTextBlockFormat::MinimumHeight:
            properties.append({QStringLiteral("style:line-height-at-least"), pointsOf(format.lineHeight())});
            break;
        case QTextBlockFormat::LineDistanceHeight:
            properties.append({QStringLiteral("style:line-spacing"), pointsOf(format.lineHeight())});
            break;
        default:
            break;
        }
    }
    const QTextFormat::PageBreakFlags breaks = format.pageBreakPolicy();
    if (breaks & QTextFormat::PageBreak_AlwaysBefore)
        properties.append({QStringLiteral("fo:break-before"), QStringLiteral("page")});
    if (breaks & QTextFormat::PageBreak_AlwaysAfter)
        properties.append({QStringLiteral("fo:break-after"), QStringLiteral("page")});
    const QBrush background = format.background();
    if (background.style() != Qt::NoBrush)
        properties.append({QStringLiteral("fo:background-color"), background.color().name()});
    // The parent style carries the look of a heading, and levels beyond 6 take that of 6. The
    // "_20_" in the name is how OpenDocument encodes a space.
    const QString parent = headingLevel > 0 ? QStringLiteral("Heading_20_%1").arg(qMin(headingLevel, 6))
                                            : QStringLiteral("Standard");
    return autoStyle(QStringLiteral("P"), QStringLiteral("paragraph"), parent, QStringLiteral("style:paragraph-properties"),
                     properties);
}

// Turns the properties a format sets into those of a text style; with none of them the name is
// empty and writeBlock writes no span. Their order here is fixed, which lets autoStyle recognise
// equal styles by their key.
QString OdtTextWriter::textStyle(const QTextCharFormat &format)
{
    Properties properties;
    if (format.hasProperty(QTextFormat::FontFamily) || format.hasProperty(QTextFormat::FontFamilies)) {
        // The list of families wins over the single one, and only its first name is used.
        const QString family = format.hasProperty(QTextFormat::FontFamilies)
            ? format.fontFamilies().toStringList().value(0)
            : format.fontFamily();
        if (!family.isEmpty())
            properties.append({QStringLiteral("fo:font-family"), family});
    }
    // The first size that is set wins: points, then pixels, then the adjustment relative to the
    // text around it. 16 pixels give "12.00pt".
    if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0)
        properties.append({QStringLiteral("fo:font-size"), QString::number(format.fontPointSize()) + QStringLiteral("pt")});
    else if (format.hasProperty(QTextFormat::FontPixelSize) && format.intProperty(QTextFormat::FontPixelSize) > 0)
        properties.append({QStringLiteral("fo:font-size"), pointsOf(format.intProperty(QTextFormat::FontPixelSize))});
    else if (format.hasProperty(QTextFormat::FontSizeAdjustment) && format.intProperty(QTextFormat::FontSizeAdjustment) != 0)
        properties.append({QStringLiteral("fo:font-size"), sizeAdjustmentOf(format.intProperty(QTextFormat::FontSizeAdjustment))});
    if (format.hasProperty(QTextFormat::FontWeight))
        properties.append({QStringLiteral("fo:font-weight"), fontWeightOf(format.fontWeight())});
    if (format.hasProperty(QTextFormat::FontItalic))
        properties.append({QStringLiteral("fo:font-style"), format.fontItalic() ? QStringLiteral("italic") : QStringLiteral("normal")});
    if (format.hasProperty(QTextFormat::TextUnderlineStyle) || format.hasProperty(QTextFormat::FontUnderline)) {
        const QString style = underlineOf(format.underlineStyle());
        properties.append({QStringLiteral("style:text-underline-style"), style});
        // Width and colour say nothing without a line, so they are left out for "none".
        if (style != QLatin1String("none")) {
            properties.append({QStringLiteral("style:text-underline-width"), QStringLiteral("auto")});
            properties.append({QStringLiteral("style:text-underline-color"), QStringLiteral("font-color")});
        }
    }
    if (format.hasProperty(QTextFormat::FontStrikeOut))
        properties.append({QStringLiteral("style:text-line-through-style"),
                           format.fontStrikeOut() ? QStringLiteral("solid") : QStringLiteral("none")});
    if (format.hasProperty(QTextFormat::FontOverline))
        properties.append({QStringLiteral("style:text-overline-style"),
                           format.fontOverline() ? QStringLiteral("solid") : QStringLiteral("none")});
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        properties.append({QStringLiteral("fo:color"), format.foreground().color().name()});
    if (format.hasProperty(QTextFormat::BackgroundBrush) && format.background().style() != Qt::NoBrush)
        properties.append({QStringLiteral("fo:background-color"), format.background().color().name()});
    if (format.hasProperty(QTextFormat::TextVerticalAlignment)) {
        if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
            properties.append({QStringLiteral("style:text-position"), QStringLiteral("super 58%")});
        else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
            properties.append({QStringLiteral("style:text-position"), QStringLiteral("sub 58%")});
    }
    if (format.hasProperty(QTextFormat::FontCapitalization)) {
        switch (format.fontCapitalization()) {
        case QFont::SmallCaps:
            properties.append({QStringLiteral("fo:font-variant"), QStringLiteral("small-caps")});
            break;
        case QFont::AllUppercase:
            properties.append({QStringLiteral("fo:text-transform"), QStringLiteral("uppercase")});
            break;
        case QFont::AllLowercase:
            properties.append({QStringLiteral("fo:text-transform"), QStringLiteral("lowercase")});
            break;
        case QFont::Capitalize:
            properties.append({QStringLiteral("fo:text-transform"), QStringLiteral("capitalize")});
            break;
        default:
            break;
        }
    }
    if (properties.isEmpty())
        return QString();
    return autoStyle(QStringLiteral("T"), QStringLiteral("text"), QString(), QStringLiteral("style:text-properties"),
                     properties);
}

// Gives each Qt list style one name, numbered from 1 in the order of first use. The definition
// follows in writeAutomaticStyles, which builds the same names.
QString OdtTextWriter::listStyle(int qtStyle)
{
    const auto found = m_listStyles.constFind(qtStyle);
    if (found != m_listStyles.constEnd())
        return found.value();
    const QString name = QStringLiteral("L%1").arg(m_listStyles.size() + 1);
    m_listStyles.insert(qtStyle, name);
    return name;
}

// Returns the name of a style with these properties, making it only if there is none yet. The
// number counts the styles of all prefixes together, so names run like P1, T2, P3 and cannot clash
// with each other.
QString OdtTextWriter::autoStyle(const QString &prefix, const QString &family, const QString &parent,
                                 const QString &propertiesElement, const Properties &properties)
{
    // Centred text under the standard style has the key "paragraph|Standard|fo:text-align=center".
    // The prefix and the element are not part of it, so one family must always come with the same
    // two.
    QString key = family + QLatin1Char('|') + parent;
    for (const auto &property : properties)
        key += QLatin1Char('|') + property.first + QLatin1Char('=') + property.second;
    const auto found = m_styleByKey.constFind(key);
    if (found != m_styleByKey.constEnd())
        return found.value();
    AutoStyle style;
    style.name = prefix + QString::number(m_styles.size() + 1);
    style.family = family;
    style.parent = parent;
    style.propertiesElement = propertiesElement;
    style.properties = properties;
    style.key = key;
    m_styles.append(style);
    m_styleByKey.insert(key, style.name);
    return style.name;
}

// Writes the definitions of all names handed out so far, automatic styles first, then list styles.
// It changes nothing in the writer.
void OdtTextWriter::writeAutomaticStyles(QXmlStreamWriter &xml) const
{
    xml.writeStartElement(QStringLiteral("office:automatic-styles"));
    for (const AutoStyle &style : m_styles) {
        xml.writeStartElement(QStringLiteral("style:style"));
        xml.writeAttribute(QStringLiteral("style:name"), style.name);
        xml.writeAttribute(QStringLiteral("style:family"), style.family);
        if (!style.parent.isEmpty())
            xml.writeAttribute(QStringLiteral("style:parent-style-name"), style.parent);
        // A style without properties is still written, since the text refers to its name and it
        // passes on its parent.
        if (!style.properties.isEmpty()) {
            xml.writeEmptyElement(style.propertiesElement);
            for (const auto &property : style.properties)
                xml.writeAttribute(property.first, property.second);
        }
        xml.writeEndElement();
    }
    // In the order of their names, so that the same document always gives the same file.
    QVector<int> listStyles(m_listStyles.size());
    // The numbers run from 1 without gaps, so each place in the vector is filled exactly once,
    // whatever order the map is in.
    for (auto it = m_listStyles.constBegin(); it != m_listStyles.constEnd(); ++it)
        listStyles[it.value().midRef(1).toInt() - 1] = it.key();
    for (int index = 0; index < listStyles.size(); ++index) {
        xml.writeStartElement(QStringLiteral("text:list-style"));
        xml.writeAttribute(QStringLiteral("style:name"), QStringLiteral("L%1").arg(index + 1));
        const int qtStyle = listStyles.at(index);
        // A reader picks the level by how deep the list is nested, so a style first used for a
        // list within a list is read at level 2. All ten levels are therefore defined, with the
        // same marker.
        for (int level = 1; level <= 10; ++level) {
            QString numbers;
            QString bullet;
            switch (qtStyle) {
            case QTextListFormat::ListDecimal:
                numbers = QStringLiteral("1");
                break;
            case QTextListFormat::ListLowerAlpha:
                numbers = QStringLiteral("a");
                break;
            case QTextListFormat::ListUpperAlpha:
                numbers = QStringLiteral("A");
                break;
            case QTextListFormat::ListLowerRoman:
                numbers = QStringLiteral("i");
                break;
            case QTextListFormat::ListUpperRoman:
                numbers = QStringLiteral("I");
                break;
            case QTextListFormat::ListCircle:
                bullet = QString(QChar(0x25E6));
                break;
            case QTextListFormat::ListSquare:
                bullet = QString(QChar(0x25AA));
                break;
            // The disc, and any other Qt style without a case, gets the round bullet.
            default:
                bullet = QString(QChar(0x2022));
                break;
            }
            // Exactly one of the two strings is set by the switch, and it decides between a
            // numbered and a bulleted level.
            if (numbers.isEmpty()) {
                xml.writeStartElement(QStringLiteral("text:list-level-style-bullet"));
                xml.writeAttribute(QStringLiteral("text:level"), QString::number(level));
                xml.writeAttribute(QStringLiteral("text:bullet-char"), bullet);
            } else {
                xml.writeStartElement(QStringLiteral("text:list-level-style-number"));
                xml.writeAttribute(QStringLiteral("text:level"), QString::number(level));
                xml.writeAttribute(QStringLiteral("style:num-format"), numbers);
                xml.writeAttribute(QStringLiteral("style:num-suffix"), QStringLiteral("."));
            }
            xml.writeStartElement(QStringLiteral("style:list-level-properties"));
            xml.writeAttribute(QStringLiteral("text:list-level-position-and-space-mode"),
                               QStringLiteral("label-alignment"));
            xml.writeEmptyElement(QStringLiteral("style:list-level-label-alignment"));
            xml.writeAttribute(QStringLiteral("text:label-followed-by"), QStringLiteral("listtab"));
            // Each level moves the text half an inch further in, and the negative indent puts the
            // marker a quarter inch before it: at level 2 the text starts at 1 inch and the marker
            // at 0.75.
            xml.writeAttribute(QStringLiteral("text:list-tab-stop-position"), QStringLiteral("%1in").arg(0.5 * level));
            xml.writeAttribute(QStringLiteral("fo:text-indent"), QStringLiteral("-0.25in"));
            xml.writeAttribute(QStringLiteral("fo:margin-left"), QStringLiteral("%1in").arg(0.5 * level));
            xml.writeEndElement(); // style:list-level-properties
            xml.writeEndElement(); // the level style
        }
        xml.writeEndElement(); // text:list-style
    }
    xml.writeEndElement(); // office:automatic-styles
}

} // namespace Persistence
} // namespace Orvan
