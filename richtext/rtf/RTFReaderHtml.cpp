// Writing the reader's tree as HTML: formatting state per group, paragraphs, lists, headings,
// fields and pictures.
#include "richtext/rtf/RTFReader.h"

#include "core/FileUtils.h"
#include "richtext/HtmlFragments.h"
#include "richtext/ResourceContainer.h"
#include "richtext/TextForms.h"
#include "richtext/image/QWinMetaFile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QUrl>

namespace Orvan {
namespace UIUtil {

namespace {

// Pictures whose header claims more pixels than this are not decoded.
constexpr qint64 kMaxRtfPicturePixels = 64 * 1024 * 1024;

// Matched as prefixes, so a short entry such as "do" also covers "doccomm". A skipped group takes
// everything nested in it along. "fldinst" and "fldrslt" are listed although processField() reads
// them, because it does so without coming through this check.
const char *const kIgnoredDestinations[] = {
    "filetbl", "filelistname", "leveltext", "levelnumbers", "revtbl", "title", "subject", "author",
    "manager", "company", "operator", "category", "keywords", "comment", "doccomm", "nextfile",
    "template", "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn", "pnseclvl", "header",
    "footer", "headerl", "headerr", "headerf", "footerl", "footerr", "footerf", "pntext", "pn",
    "pntxta", "pntxtb", "listtext", "shppict", "picprop", "objclass", "objname", "objdata", "objalias",
    "objsect", "result", "do", "fldinst", "fldrslt", "ffname", "ffdeftext", "ffdefres", "ffformat",
    "ffhelptext", "ffsttattext", "ffentrymcr", "ffexitmcr", "ffl", "txe", "rxe", "generator",
};

// An empty destination, from a group that starts with text or with another group, matches no
// entry, so such a group is written as content.
bool isIgnoredDestination(const QString &destination)
{
    for (const char *name : kIgnoredDestinations) {
        if (destination.startsWith(QLatin1String(name)))
            return true;
    }
    return false;
}

QString rtfAttribute(const QDomElement &element, const char *name)
{
    return element.attribute(QLatin1String(name));
}

bool isRtfElement(const QDomElement &element, const char *tagName)
{
    return element.tagName() == QLatin1String(tagName);
}

// The keyword of a group's first child, or of its second when the first is "\*".
QString groupDestination(const QDomElement &group)
{
    // For an empty group this is a null element, whose tag name is empty, so the destination comes
    // out empty as well.
    QDomElement first = group.firstChildElement();
    if (isRtfElement(first, "keyword") && rtfAttribute(first, "keyword") == QLatin1String("*"))
        first = first.nextSiblingElement();
    return isRtfElement(first, "keyword") ? rtfAttribute(first, "keyword") : QString();
}

QByteArray bytesFromRtfHex(const QString &text)
{
    // An odd last digit is dropped: five digits give two bytes. A pair with a bad digit stays zero
    // instead of being left out, so the bytes after it keep their offsets.
    QByteArray bytes(text.size() / 2, '\0');
    for (int i = 0; i < bytes.size(); ++i) {
        const int high = hexDigitValue(text.at(2 * i));
        const int low = hexDigitValue(text.at(2 * i + 1));
        if (high >= 0 && low >= 0)
            bytes[i] = char(high * 16 + low);
    }
    return bytes;
}

// The image reader allocates what a picture's header claims: look before reading.
QImage readRtfPicture(QIODevice *device)
{
    QImageReader reader(device);
    const QSize size = reader.size();
    // The product is formed in 64 bits because 70000 x 70000 overflows an int. 8192 x 8192 is
    // exactly the limit and still passes.
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxRtfPicturePixels)
        return QImage();
    return reader.read();
}

QImage rtfPictureFromBytes(const QByteArray &bytes, bool isMetafile)
{
    QBuffer buffer;
    buffer.setData(bytes);
    // A metafile that fails to load is still tried as an ordinary image below.
    if (isMetafile) {
        QWinMetaFile metafile;
        if (metafile.load(&buffer))
            return metafile.toImage();
    }
    buffer.open(QIODevice::ReadOnly);
    return readRtfPicture(&buffer);
}

// The entity of a \u value; values that are no character read as U+FFFD.
QString rtfUnicodeEntity(const QString &parameter)
{
    bool ok = false;
    int value = parameter.toInt(&ok);
    // RTF writes the value as a signed 16-bit number, so code units above 32767 arrive negative:
    // -3913 becomes 61623, which is U+F0B7.
    if (value < 0)
        value += 65536;
    if (!ok || value <= 0 || value > 0x10FFFF)
        value = 0xFFFD;
    return QStringLiteral("&#%1;").arg(value);
}

} // namespace

QUuid RTFReader::citationUuid(const QString &tag)
{
    // Thirty-two characters are taken as a UUID without its dashes:
    // "0123456789abcdef0123456789abcdef" becomes "01234567-89ab-cdef-0123-456789abcdef". Other
    // lengths go to QUuid as they are, which gives a null UUID for text it cannot read.
    if (tag.size() == 32) {
        return QUuid(tag.mid(0, 8) + QLatin1Char('-') + tag.mid(8, 4) + QLatin1Char('-') + tag.mid(12, 4)
                     + QLatin1Char('-') + tag.mid(16, 4) + QLatin1Char('-') + tag.mid(20, 12));
    }
    return QUuid(tag);
}

// Needs a finished parse(). It walks the tree from the root while the handlers append to m_html,
// and wraps the result in a document at the end.
QString RTFReader::toHtml(ResourceContainer *resources)
{
    if (!resources)
        return QString();
    m_html.clear();
    m_linkOpen = false;
    m_resources = resources;
    processGroup(m_tree.documentElement());
    // A text may end without a last \pard, so a heading or paragraph that is still open is closed
    // here.
    if (m_headingOpen)
        closeHeading();
    if (m_paragraphOpen)
        m_html += QLatin1String("</p>");
    return QLatin1String("<html><head></head><body>") + removeEmptyMarkup(m_html)
           + QLatin1String("</body></html>");
}

void RTFReader::processGroup(const QDomElement &element)
{
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const bool isLast = child.nextSiblingElement().isNull();
        if (isRtfElement(child, "group"))
            processChildGroup(child);
        else if (isRtfElement(child, "keyword"))
            processKeyword(child, isLast);
        else if (isRtfElement(child, "text"))
            processText(child, isLast);
    }
}

void RTFReader::processChildGroup(const QDomElement &group)
{
    // The group works on a copy of the enclosing state, so changes made inside it do not reach the
    // outer one. The copy is pushed before the destination is known, so skipped groups go through
    // the same push and pop.
    m_stateStack.append(currentState());
    const QString destination = groupDestination(group);
    if (destination == QLatin1String("rtf")) {
        processGroup(group);
    } else if (destination == QLatin1String("fonttbl")) {
        readFontTable(group);
    } else if (destination == QLatin1String("colortbl")) {
        readColorTable(group);
    } else if (destination == QLatin1String("stylesheet") || destination == QLatin1String("revtbl")
               || destination == QLatin1String("listtable") || destination == QLatin1String("listoverridetable")) {
        // skipped
    } else if (destination == QLatin1String("listtext")) {
        // The bullet or number inside the group is not written, since the HTML list draws its own.
        // The flag makes the next writeText() open the "<li>".
        m_inListItem = true;
    } else if (destination == QLatin1String("field")) {
        processField(group);
    } else if (destination == QLatin1String("pict")) {
        processPicture(group);
    } else if (!isIgnoredDestination(destination)) {
        processGroup(group);
    }
    // The first state pushed stays on the stack. For the others the tags must return to the outer
    // formatting: in "{\b a{\i b}c}" the run "b" is last in its group, so processText() closes
    // bold and italic and clears the copy; comparing that with the bold outer state writes "<b>"
    // again for "c".
    if (m_stateStack.size() > 1) {
        const State popped = m_stateStack.takeLast();
        writeFormatTransition(popped, currentState());
    }
}

// Bold, italic and underline write their tags at once. Font, size and colours only change the top
// state and show up in the span of the next writeText(). Keywords without a branch here have no
// effect.
void RTFReader::processKeyword(const QDomElement &keyword, bool isLastChild)
{
    const QString name = rtfAttribute(keyword, "keyword");
    const QString parameter = rtfAttribute(keyword, "parameter");
    State *state = topState();
    // The tokenizer reads on through letters that follow "\~", so "\~kg" arrives with the name
    // "kg" and the parameter "~". The name is really text and is written between blanks.
    if (parameter == QLatin1String("~")) {
        m_html += QLatin1Char(' ');
        if (!name.isEmpty())
            m_html += name + QLatin1Char(' ');
    } else if (name == QLatin1String("plain")) {
        resetFormatting();
        m_skipCount = 0;
    } else if (name == QLatin1String("b") || name == QLatin1String("i")) {
        const bool on = parameter.isEmpty() || parameter == QLatin1String("1");
        // A finished list is closed before the new tag opens; otherwise the tag would open inside
        // the "<ul>" and the next plain text would close the list across it.
        if (on)
            closeListUnlessInItem();
        if (name == QLatin1String("b"))
            setBold(on);
        else
            setItalic(on);
    } else if (name == QLatin1String("ul")) {
        const bool on = parameter != QLatin1String("0");
        if (on)
            closeListUnlessInItem();
        setUnderline(on);
    } else if (name == QLatin1String("ulnone")) {
        setUnderline(false);
    } else if (name == QLatin1String("par") || name == QLatin1String("line")) {
        // This ends the item but leaves the "<ul>" open, so that a following list paragraph
        // continues the same list. The list is closed when text or new formatting arrives outside
        // an item.
        if (m_inListItem || m_listItemOpen) {
            m_html += QLatin1String("</li>");
            m_inListItem = false;
            m_listItemOpen = false;
        }
        m_html += QLatin1String("<br>");
    } else if (name == QLatin1String("f")) {
        // A number missing from the font table gives an empty family.
        if (state)
            state->fontFamily = m_fontTable.value(parameter.toInt());
    } else if (name == QLatin1String("cf") || name == QLatin1String("cb")) {
        // Colour numbers count from 1 here, because the empty first entry of a usual colour table
        // is not stored: \cf1 reads index 0, while \cf0 gives -1 and leaves the colour as it was.
        const int index = parameter.toInt() - 1;
        if (state && index >= 0 && index < m_colorTable.size()) {
            const QString colour = colorToHtmlString(m_colorTable.at(index));
            if (name == QLatin1String("cf"))
                state->color = colour;
            else
                state->backgroundColor = colour;
        }
    } else if (name == QLatin1String("fs")) {
        // RTF counts in half points: \fs24 is 12 pt, and \fs25 is cut to 12 as well.
        if (state)
            state->fontSize = parameter.toInt() / 2;
    } else if (name == QLatin1String("qc") || name == QLatin1String("qr") || name == QLatin1String("qj")) {
        const char *align = name == QLatin1String("qc") ? "center" : name == QLatin1String("qr") ? "right" : "justify";
        m_html += QLatin1String("<p align = \"") + QLatin1String(align) + QLatin1String("\">");
        m_paragraphOpen = true;
    } else if (name == QLatin1String("ql")) {
        m_html += QLatin1String("<p>");
        m_paragraphOpen = true;
    } else if (name == QLatin1String("pard")) {
        // Formatting is reset first, so that its closing tags come before those of the heading and
        // the paragraph.
        resetFormatting();
        m_skipCount = 0;
        if (m_headingOpen)
            closeHeading();
        if (m_paragraphOpen)
            m_html += QLatin1String("</p>");
        m_headingOpen = false;
        m_paragraphOpen = false;
    } else if (name == QLatin1String("outlinelevel")) {
        // HTML allows no heading inside a paragraph, so the paragraph ends first. Clearing the
        // flag keeps the next \pard from writing a second "</p>".
        if (m_paragraphOpen) {
            m_html += QLatin1String("</p>");
            m_paragraphOpen = false;
        }
        m_headingOpen = true;
        // Outline levels count from 0 and HTML headings from 1: \outlinelevel0 opens "<H1>".
        m_headingLevel = QString::number(parameter.toInt() + 1);
        m_html += QLatin1String("\n<H") + m_headingLevel + QLatin1Char('>');
    } else if (name == QLatin1String("tab")) {
        // HTML collapses a run of ordinary blanks, so the tab is written with non-breaking ones.
        m_html += QLatin1String("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;");
    } else if (name == QLatin1String("uc")) {
        if (state)
            state->unicodeSkip = parameter.toInt();
    } else if (name == QLatin1String("u")) {
        writeText(rtfUnicodeEntity(parameter));
        if (isLastChild && !m_headingOpen)
            resetFormatting();
        m_skipCount = currentState().unicodeSkip;
    }
}

void RTFReader::processText(const QDomElement &text, bool isLastChild)
{
    QString value = rtfAttribute(text, "text");
    if (m_skipCount > 0) {
        // A fallback may be spread over several elements, as each \'xx is one of its own. With a
        // skip of 2, "?" uses up one and leaves 1, and a following "?x" loses its first character
        // and is written as "x".
        const int dropped = qMin(m_skipCount, value.size());
        value.remove(0, dropped);
        m_skipCount -= dropped;
    }
    // Text that was fallback throughout returns before writeText(), so it neither opens a list
    // item nor writes an empty span.
    if (value.isEmpty())
        return;
    writeText(value);
    // Bold, italic and underline are closed right after the group's last text. Inside a heading
    // they stay as they are until the group or the heading ends.
    if (isLastChild && !m_headingOpen) {
        resetFormatting();
        m_skipCount = 0;
    }
}

void RTFReader::readFontTable(const QDomElement &group)
{
    for (QDomElement entry = group.firstChildElement(QStringLiteral("group")); !entry.isNull();
         entry = entry.nextSiblingElement(QStringLiteral("group"))) {
        bool hasNumber = false;
        int number = 0;
        QString family;
        // The order of the children matters: a family keyword sets a general substitute, and the
        // font's own name, which follows as text, replaces it. "{\f0\froman Georgia;}" stores
        // "Georgia" under 0; without the name it would be "Times New Roman".
        for (QDomElement child = entry.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            if (isRtfElement(child, "text")) {
                // Quotes would end the style attribute the family is written into.
                family = rtfAttribute(child, "text").remove(QLatin1Char(';')).remove(QLatin1Char('"'));
                continue;
            }
            const QString keyword = rtfAttribute(child, "keyword");
            if (keyword == QLatin1String("f")) {
                number = rtfAttribute(child, "parameter").toInt();
                hasNumber = true;
            } else if (keyword == QLatin1String("fnil")) {
                family.clear();
            } else if (keyword == QLatin1String("froman")) {
                family = QStringLiteral("Times New Roman");
            } else if (keyword == QLatin1String("fswiss")) {
                family = QStringLiteral("Arial");
            } else if (keyword == QLatin1String("fmodern")) {
                family = QStringLiteral("Courier New");
            } else if (keyword == QLatin1String("fscript")) {
                family = QStringLiteral("Cursive");
            } else if (keyword == QLatin1String("fdecor")) {
                family = QStringLiteral("Old English");
            } else if (keyword == QLatin1String("ftech")) {
                family = QStringLiteral("Symbol");
            } else if (keyword == QLatin1String("fbidi")) {
                family = QStringLiteral("Miriam");
            }
        }
        // An entry without \f cannot be referred to by a number and is not stored.
        if (hasNumber)
            m_fontTable.insert(number, family);
    }
}

void RTFReader::readColorTable(const QDomElement &group)
{
    m_colorTable.clear();
    int red = 0;
    int green = 0;
    int blue = 0;
    int seen = 0; // bits: red 1, green 2, blue 4
    for (QDomElement child = group.firstChildElement(QStringLiteral("keyword")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("keyword"))) {
        const QString keyword = rtfAttribute(child, "keyword");
        // QColor accepts components from 0 to 255, so values outside are moved to the nearer end.
        const int value = qBound(0, rtfAttribute(child, "parameter").toInt(), 255);
        if (keyword == QLatin1String("red")) {
            red = value;
            seen |= 1;
        } else if (keyword == QLatin1String("green")) {
            green = value;
            seen |= 2;
        } else if (keyword == QLatin1String("blue")) {
            blue = value;
            seen |= 4;
        }
        // A colour is complete once its three parts have been seen, in whatever order.
        // "\red255\green0\blue0" takes the bits through 1 and 3 to 7 and appends red. An entry
        // with no parts, such as the empty first one, adds nothing.
        if (seen == 7) {
            m_colorTable.append(QColor(red, green, blue));
            seen = 0;
        }
    }
}

// Relies on the instruction coming before the result, as RTF writes them: the instruction opens
// the link and m_linkOpen carries that over to the result, which is written inside it and then
// closes it.
void RTFReader::processField(const QDomElement &group)
{
    for (QDomElement child = group.firstChildElement(QStringLiteral("group")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("group"))) {
        const QString destination = groupDestination(child);
        if (destination == QLatin1String("fldinst")) {
            writeFieldStart(fieldInstruction(child));
        } else if (destination == QLatin1String("fldrslt")) {
            // Called directly because processChildGroup() would skip "fldrslt". The result
            // therefore gets no state of its own and works on that of the field group, which is
            // popped when the field ends.
            processGroup(child);
            if (m_linkOpen) {
                m_html += QLatin1String("</a>");
                m_linkOpen = false;
            }
        }
    }
}

QString RTFReader::fieldInstruction(const QDomElement &group)
{
    QString instruction;
    for (QDomElement child = group.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (isRtfElement(child, "group")) {
            // An instruction may be split over nested groups, for instance where its formatting
            // changes, so the parts are joined in document order.
            instruction += fieldInstruction(child);
        } else if (isRtfElement(child, "keyword") && rtfAttribute(child, "keyword") == QLatin1String("u")) {
            instruction += rtfUnicodeEntity(rtfAttribute(child, "parameter"));
            m_skipCount = currentState().unicodeSkip;
        } else if (isRtfElement(child, "text")) {
            if (m_skipCount > 0)
                --m_skipCount;
            else
                instruction += rtfAttribute(child, "text");
        }
    }
    return instruction;
}

void RTFReader::writeFieldStart(const QString &instruction)
{
    if (instruction == QLatin1String(" TOC "))
        return;
    // Word writes the instruction with a leading blank.
    const QString trimmed = instruction.trimmed();
    if (trimmed.startsWith(QLatin1String("HYPERLINK"))) {
        // Quotes are removed wherever they stand: they delimit the target in the field, and one
        // left in would end the href attribute. HYPERLINK "page" gives the target page.
        const QString target = trimmed.mid(9).simplified().remove(QLatin1Char('"'));
        // Without a target nothing is opened, and m_linkOpen stays false so that processField()
        // writes no "</a>".
        if (!target.isEmpty()) {
            m_html += QLatin1String("<a href=\"") + target + QLatin1String("\">");
            m_linkOpen = true;
        }
    } else if (trimmed.startsWith(QLatin1String("CITATION"))) {
        const QString tag = trimmed.mid(8).simplified();
        if (!tag.isEmpty()) {
            // The tag becomes a link within the document, to the UUID in the form
            // QUuid::toString() gives, with braces.
            m_html += QLatin1String("<a href=\"#") + citationUuid(tag).toString() + QLatin1String("\">");
            m_linkOpen = true;
        }
    } else if (trimmed.startsWith(QLatin1String("INCLUDEPICTURE"))) {
        // Word quotes the path; the quotes are no part of it.
        QString path = trimmed.mid(14).remove(QLatin1Char('"')).simplified();
        // Field code doubles the backslashes in a path, so "pics\\a.png" becomes "pics\a.png".
        path.replace(QLatin1String("\\\\"), QLatin1String("\\"));
        // A trailing "\d" is a switch of the field and no part of the name: "a.png \d" is left as
        // "a.png" once the blank is trimmed as well.
        if (path.endsWith(QLatin1String("\\d")))
            path.chop(2);
        writeIncludedPicture(path.simplified());
    }
}

void RTFReader::writeIncludedPicture(const QString &path)
{
    if (path.isEmpty())
        return;
    if (!m_pictureFolder.isEmpty()) {
        // Both paths are made canonical before they are compared, so that ".." and symbolic links
        // are resolved first. An absolute path in the text is used as it stands and has to pass
        // the same comparison.
        const QString folder = QFileInfo(m_pictureFolder).canonicalFilePath();
        QString local = path;
        local.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString canonical = QFileInfo(QDir(m_pictureFolder), local).canonicalFilePath();
        // The added slash keeps "/docs2/a.png" from matching the folder "/docs". A missing file
        // has an empty canonical path and fails here. The folder must not be empty, since the
        // prefix would then be "/" and match absolute paths in general.
        if (!folder.isEmpty() && canonical.startsWith(folder + QLatin1Char('/')) && Util::isReadableFile(canonical)) {
            QFile file(canonical);
            if (file.open(QIODevice::ReadOnly)) {
                const QImage image = readRtfPicture(&file);
                if (!image.isNull()) {
                    writeImage(image);
                    return;
                }
            }
        }
    }
    // Pictures elsewhere are not fetched: a web address becomes a link to the picture.
    const QUrl url(path, QUrl::TolerantMode);
    // A relative name has no scheme, so a local picture that could not be read leaves nothing in
    // the HTML.
    if (url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))) {
        const QString escaped = url.toString().toHtmlEscaped();
        m_html += QLatin1String("<a href=\"") + escaped + QLatin1String("\">") + escaped + QLatin1String("</a>");
    }
}

void RTFReader::processPicture(const QDomElement &group)
{
    bool isMetafile = false;
    // The format has to be known before the data is decoded, so the keywords are gone through
    // first.
    for (QDomElement child = group.firstChildElement(QStringLiteral("keyword")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("keyword"))) {
        if (rtfAttribute(child, "keyword") == QLatin1String("wmetafile"))
            isMetafile = true;
    }
    // Only the group's own text is tried, not that of nested groups, and the first run that
    // decodes to an image ends the search.
    for (QDomElement child = group.firstChildElement(QStringLiteral("text")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("text"))) {
        const QImage image = rtfPictureFromBytes(bytesFromRtfHex(rtfAttribute(child, "text")), isMetafile);
        if (!image.isNull()) {
            writeImage(image);
            return;
        }
    }
}

void RTFReader::writeImage(const QImage &image)
{
    if (!m_resources)
        return;
    QString name;
    do {
        // The counter is not reset by toHtml(), so numbering goes on across calls; names that the
        // container already holds are passed over.
        name = QStringLiteral("image%1.png").arg(++m_imageCounter);
    } while (m_resources->hasImage(name));
    // The container's answer is used for the src attribute, as it decides the name under which the
    // image is kept.
    name = m_resources->addImage(name, image);
    m_html += QLatin1String("<img src=\"") + name.toHtmlEscaped() + QLatin1String("\" >");
}

// The text goes into the HTML as it stands, so callers must pass it with markup characters already
// replaced, as the tokenizer and rtfUnicodeEntity() do.
void RTFReader::writeText(const QString &text)
{
    // The first text after a "listtext" group opens the item, and the list too if none is open;
    // later runs of the same item write only their span. Text outside an item first closes a list
    // left open by \par.
    if (m_inListItem && !m_listItemOpen) {
        if (!m_listOpen)
            m_html += QLatin1String("<ul>");
        m_html += QLatin1String("<li>");
        m_listOpen = true;
        m_listItemOpen = true;
    } else if (!m_inListItem && m_listOpen) {
        m_html += QLatin1String("</ul>");
        m_listOpen = false;
    }
    if (m_headingOpen) {
        // The heading's text doubles as a link target: "1.2 Set-up" gets the name "1_2_Set_up". A
        // quote is written as an entity because it would end the attribute.
        QString anchor = text;
        anchor.replace(QLatin1Char('.'), QLatin1Char('_'))
            .replace(QLatin1Char(' '), QLatin1Char('_'))
            .replace(QLatin1Char('-'), QLatin1Char('_'))
            .replace(QLatin1Char('"'), QLatin1String("&quot;"));
        m_html += QLatin1String("<a name=\"") + anchor + QLatin1String("\">");
    }
    const State state = currentState();
    m_html += QLatin1String("<span style=\"font-family:") + state.fontFamily + QLatin1String(";font-size:")
              + QString::number(state.fontSize) + QLatin1String("pt;color:") + state.color + QLatin1Char(';');
    if (!state.backgroundColor.isEmpty())
        m_html += QLatin1String("background-color:") + state.backgroundColor + QLatin1Char(';');
    m_html += QLatin1String(" \">") + text + QLatin1String("</span>");
}

RTFReader::State RTFReader::defaultState() const
{
    // The family is looked up when the state is made. States pushed before the font table is read
    // hold an empty family until \f, \plain, \pard or a reset at a group's last child sets it.
    State state;
    state.fontFamily = m_fontTable.value(0);
    return state;
}

RTFReader::State RTFReader::currentState() const
{
    return m_stateStack.isEmpty() ? defaultState() : m_stateStack.last();
}

// Formatting outside any group has no state to change and is ignored.
RTFReader::State *RTFReader::topState()
{
    // Points into the stack, so it must not be kept across a push or a pop.
    return m_stateStack.isEmpty() ? nullptr : &m_stateStack.last();
}

// Tag and state change together, here and in the two functions below. Returning early when nothing
// changes keeps a repeated \b from opening a second "<b>" that a single \b0 would not close.
void RTFReader::setBold(bool on)
{
    State *state = topState();
    if (!state || state->bold == on)
        return;
    m_html += on ? QLatin1String("<b>") : QLatin1String("</b>");
    state->bold = on;
}

void RTFReader::setItalic(bool on)
{
    State *state = topState();
    if (!state || state->italic == on)
        return;
    m_html += on ? QLatin1String("<i>") : QLatin1String("</i>");
    state->italic = on;
}

void RTFReader::setUnderline(bool on)
{
    State *state = topState();
    if (!state || state->underline == on)
        return;
    m_html += on ? QLatin1String("<u>") : QLatin1String("</u>");
    state->underline = on;
}

void RTFReader::closeListUnlessInItem()
{
    if (!m_inListItem && !m_listItemOpen && m_listOpen) {
        m_html += QLatin1String("</ul>");
        m_listOpen = false;
    }
}

void RTFReader::writeFormatTransition(const State &from, const State &to)
{
    // Writes a tag only where the two states differ: bold to plain gives "</b>", and bold to bold
    // gives nothing. Font, size and colours need no step, since writeText() puts them into each
    // span.
    const auto step = [this](bool was, bool is, const char *open, const char *close) {
        if (is && !was)
            m_html += QLatin1String(open);
        else if (was && !is)
            m_html += QLatin1String(close);
    };
    step(from.bold, to.bold, "<b>", "</b>");
    step(from.underline, to.underline, "<u>", "</u>");
    step(from.italic, to.italic, "<i>", "</i>");
}

void RTFReader::resetFormatting()
{
    const State initial = defaultState();
    // The tags must be written before the state is overwritten, since they come from the
    // difference. Without a group the current state is the default one and nothing is written.
    writeFormatTransition(currentState(), initial);
    if (State *state = topState())
        *state = initial;
}

void RTFReader::closeHeading()
{
    // Closes the anchor that writeText() opened and then the heading, with the level of the last
    // \outlinelevel. m_headingOpen is left for the caller to clear.
    m_html += QLatin1String("</a></H") + m_headingLevel + QLatin1Char('>');
}

} // namespace UIUtil
} // namespace Orvan
