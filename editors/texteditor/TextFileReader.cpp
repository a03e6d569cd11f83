/*
 * Turns the bytes of a file into HTML or plain text for an editor, refusing what it cannot take
 * in. Reading goes through stages: a size limit, the Word and RTF checks, then either RTF
 * conversion or decoding by character set. HTML found by decoding is parsed in a document that
 * loads no resources, its pictures are moved into the container, linked or dropped, and it is
 * written out again without background images. The outcome stays in m_text and m_error, which are
 * both cleared at the start of each read, so a refusal leaves no earlier text behind.
 */
#include "editors/texteditor/TextFileReader.h"

#include "core/FileUtils.h"
#include "editors/richtext/TextEditRC.h"
#include "richtext/ResourceContainer.h"
#include "richtext/rtf/RTFReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextBlock>
#include <QTextCodec>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextStream>
#include <QTextTable>
#include <QUrl>
#include <QPair>
#include <QVector>

#include <algorithm>

namespace Orvan {
namespace TextEditUI {

namespace {

// Reads nothing: whatever the HTML names (pictures, style sheets) stays unread while it is
// parsed, so that only the picture import below decides what is read.
class InertTextDocument : public QTextDocument
{
protected:
    QVariant loadResource(int, const QUrl &) override { return QByteArray(); }
};

// Compares ranges directly because isalpha() follows the locale and is undefined for negative char
// values, which bytes above 127 can be.
bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isWebUrl(const QUrl &url)
{
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

// The picture of a "data:" URL with Base64 content; null for any other form.
QImage imageFromDataUrl(const QString &name)
{
    // In "data:image/png;base64,AAAA" the comma is at index 21; the part before it ends in
    // ";base64", so what starts at index 22 is decoded. Content that is no image gives a null
    // QImage.
    const int comma = name.indexOf(QLatin1Char(','));
    if (comma < 0 || !name.leftRef(comma).endsWith(QLatin1String(";base64"), Qt::CaseInsensitive))
        return QImage();
    return QImage::fromData(QByteArray::fromBase64(name.midRef(comma + 1).toLatin1()));
}

// The picture a name of the HTML refers to, read from the folder or below it only; a null
// image for anything else. baseName receives the name the picture is stored under.
QImage pictureInFolder(const QString &name, const QString &folder, QString *baseName)
{
    // An embedded picture needs no file, so it is handled before the folder is looked at. It has
    // no file name either, hence the empty base name.
    if (name.startsWith(QLatin1String("data:"), Qt::CaseInsensitive)) {
        baseName->clear();
        return imageFromDataUrl(name);
    }
    const QUrl url(name, QUrl::TolerantMode);
    if (folder.isEmpty() || !(url.isLocalFile() || url.scheme().isEmpty()))
        return QImage();
    // Decoding the path lets "my%20picture.png" find the file "my picture.png".
    const QString local = url.isLocalFile() ? url.toLocalFile() : url.path(QUrl::FullyDecoded);
    const QFileInfo file(QDir(folder), local);
    // Canonical paths have links and ".." resolved, so the comparison sees where the file really
    // lies. With the folder /docs/a, the name "../b/x.png" becomes /docs/b/x.png and is refused.
    // The slash added to the root keeps /docs/ab/x.png from passing as a match for /docs/a. A file
    // that does not exist has an empty canonical path and fails too.
    const QString canonical = file.canonicalFilePath();
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty() || !canonical.startsWith(root + QLatin1Char('/')) || !Util::isReadableFile(canonical))
        return QImage();
    *baseName = file.completeBaseName();
    return QImage(canonical);
}

// Takes the general format type so that frames, cells, blocks and characters can share it; the
// caller converts the result back to the type it needs.
QTextFormat withoutBackgroundImage(QTextFormat format)
{
    format.clearProperty(QTextFormat::BackgroundImageUrl);
    return format;
}

// Background pictures of the page, tables and cells are not taken over.
void clearFrameBackgrounds(QTextFrame *frame)
{
    frame->setFrameFormat(withoutBackgroundImage(frame->frameFormat()).toFrameFormat());
    // Cells are not child frames, so the recursion below would miss their formats. A merged cell
    // is returned for each grid position it covers, but after the first visit the property is gone
    // and it is left alone.
    if (auto *table = qobject_cast<QTextTable *>(frame)) {
        for (int row = 0; row < table->rows(); ++row) {
            for (int column = 0; column < table->columns(); ++column) {
                QTextTableCell cell = table->cellAt(row, column);
                if (cell.format().hasProperty(QTextFormat::BackgroundImageUrl))
                    cell.setFormat(withoutBackgroundImage(cell.format()).toCharFormat());
            }
        }
    }
    const QList<QTextFrame *> children = frame->childFrames();
    for (QTextFrame *child : children)
        clearFrameBackgrounds(child);
}

} // namespace

// The container is kept as a plain pointer and not owned, so it must outlive the calls to read().
TextFileReader::TextFileReader(bool rtfReadable, bool wordReadable, Orvan::UIUtil::ResourceContainer *resources)
    : m_rtfReadable(rtfReadable)
    , m_wordReadable(wordReadable)
    , m_resources(resources)
{
}

bool TextFileReader::read(const QString &path)
{
    m_text.clear();
    m_error.clear();
    const QFileInfo info(path);
    const QString shownName = QDir::toNativeSeparators(info.absoluteFilePath());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = tr("The file %1 could not be opened: %2").arg(shownName, file.errorString());
        return false;
    }
    // Asking for one byte more than the limit shows that a file is too large without reading all
    // of it: with a limit of 67108864 bytes, a result of 67108865 means there is more than
    // allowed.
    const QByteArray bytes = file.read(MaxFileSize + 1);
    if (bytes.size() > MaxFileSize) {
        m_error = tr("The file %1 is too large to be opened here (more than %2 MB).")
                      .arg(shownName)
                      .arg(MaxFileSize / (1024 * 1024));
        return false;
    }
    // Applies only while m_wordReadable is set; otherwise such a file goes on to the checks below.
    if (m_wordReadable && Util::isCompoundDocumentFile(path)) {
        m_error = tr("The file %1 is a Word document, which cannot be read here. Save it as RTF, "
                     "HTML or plain text and open that file.")
                      .arg(shownName);
        return false;
    }
    if (m_rtfReadable && Orvan::UIUtil::RTFReader::isRtfFile(path)) {
        // Tested before parsing, so RTF that was cut short is refused instead of being shown in
        // part.
        if (!isCompleteRtf(bytes)) {
            m_error = tr("The file %1 is damaged: its RTF text ends before all of its groups are closed.")
                          .arg(shownName);
            return false;
        }
        return readRtf(path, bytes);
    }
    QString text;
    if (!decodeText(bytes, &text)) {
        m_error = tr("The file %1 does not hold text.").arg(shownName);
        return false;
    }
    // Plain text is passed on unchanged. HTML is rewritten, with relative picture names looked up
    // from the folder of the file.
    m_text = Qt::mightBeRichText(text) ? importHtmlPictures(text, info.absolutePath(), m_resources) : text;
    return true;
}

bool TextFileReader::readRtf(const QString &path, const QByteArray &bytes)
{
    QTextStream stream(bytes);
    // Set before parsing so that the bytes become the same characters whatever the locale of the
    // system is.
    stream.setCodec("Windows-1252");
    Orvan::UIUtil::RTFReader reader;
    reader.setPictureFolder(QFileInfo(path).absolutePath());
    reader.parse(&stream);
    if (m_resources) {
        m_text = reader.toHtml(m_resources);
        return true;
    }
    // The reader needs a container for the pictures; without one of ours they are left out.
    Orvan::UIUtil::ResourceContainer scratch;
    // The scratch container ends with this function, so the HTML must not refer to it afterwards.
    // The null container makes importHtmlPictures() remove each picture, or put a link in place of
    // a web picture.
    m_text = importHtmlPictures(reader.toHtml(&scratch), QString(), nullptr);
    return true;
}

// Counts group braces without interpreting the RTF, stepping over braces that are content. "{\rtf1
// a\}b}" ends at depth 0 and passes; "{\rtf1 {\b x}" ends at depth 1 and fails.
bool TextFileReader::isCompleteRtf(const QByteArray &bytes)
{
    int depth = 0;
    bool opened = false;
    const int size = bytes.size();
    for (int i = 0; i < size; ++i) {
        const char c = bytes.at(i);
        if (c == '\\') {
            if (++i >= size)
                return false;
            if (!isAsciiLetter(bytes.at(i)))
                continue; // a control symbol: one character, braces included
            const int start = i;
            while (i < size && isAsciiLetter(bytes.at(i)))
                ++i;
            const QByteArray word = bytes.mid(start, i - start);
            if (i < size && bytes.at(i) == '-')
                ++i;
            qint64 parameter = 0;
            while (i < size && isAsciiDigit(bytes.at(i))) {
                // The cap keeps a long row of digits from overflowing. In 100 bytes of RTF, 99999
                // goes 9, 99, 100, 100, 100, which is still enough to skip to the end.
                parameter = qMin<qint64>(parameter * 10 + (bytes.at(i) - '0'), size);
                ++i;
            }
            // A space ends the word and belongs to it; any other delimiter is read again.
            if (i >= size || bytes.at(i) != ' ')
                --i;
            // Raw data follows this word and may hold any byte, braces included. In "\bin3 {{{" i
            // stands on the space at index 5 and moves to 8; the loop's own step then continues
            // behind the three braces.
            if (word == "bin")
                i += int(qMin<qint64>(parameter, size - i));
        } else if (c == '{') {
            ++depth;
            opened = true;
        } else if (c == '}') {
            if (--depth < 0)
                return false;
        }
    }
    // Bytes without any group, such as an empty file, also end at depth 0; the flag rules them
    // out.
    return opened && depth == 0;
}

bool TextFileReader::decodeText(const QByteArray &bytes, QString *text)
{
    QTextCodec *codec = QTextCodec::codecForUtfText(bytes, nullptr);
    if (!codec) {
        // Null bytes are normal in UTF-16 and UTF-32, so they count against the file only when no
        // byte-order mark was found.
        if (bytes.contains('\0'))
            return false;
        QTextCodec *utf8 = QTextCodec::codecForName("UTF-8");
        codec = QTextCodec::codecForHtml(bytes, utf8);
        // UTF-8 comes back both when the HTML declares it and when nothing is declared, so it is
        // tested against the bytes in both cases. A byte E9 followed by a space is invalid UTF-8,
        // for example, and the whole text is then read as Windows-1252, where E9 is "é".
        if (codec == utf8) {
            QTextCodec::ConverterState state;
            const QString decoded = utf8->toUnicode(bytes.constData(), bytes.size(), &state);
            if (state.invalidChars == 0) {
                *text = decoded;
                return true;
            }
            codec = QTextCodec::codecForName("Windows-1252");
        }
    }
    *text = codec->toUnicode(bytes);
    return true;
}

QString TextFileReader::importHtmlPictures(const QString &html, const QString &folder,
                                           Orvan::UIUtil::ResourceContainer *resources)
{
    InertTextDocument document;
    document.setHtml(html);

    struct Picture
    {
        int position;
        QTextImageFormat format;
    };
    // Positions are gathered before any change, since editing the document would upset the block
    // and fragment iterators.
    QVector<Picture> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            // Neighbouring pictures with equal formats share one fragment, each taking one
            // character. A fragment of length 2 at position 10 gives entries for 10 and 11.
            for (int offset = 0; offset < fragment.length(); ++offset)
                pictures.append({fragment.position() + offset, fragment.charFormat().toImageFormat()});
        }
    }
    // From the end, so that replacing a picture by a link leaves the earlier positions alone.
    std::reverse(pictures.begin(), pictures.end());
    for (Picture &picture : pictures) {
        QTextCursor cursor(&document);
        cursor.setPosition(picture.position);
        cursor.setPosition(picture.position + 1, QTextCursor::KeepAnchor);
        const QString name = picture.format.name();
        QString baseName;
        const QImage image = resources ? pictureInFolder(name, folder, &baseName) : QImage();
        if (!image.isNull()) {
            // The format now names the entry in the container instead of the file. Only the format
            // of the one selected character changes, so no position moves.
            picture.format.setName(resources->addImage(TextEditRC::freeImageName(resources, baseName), image));
            cursor.setCharFormat(withoutBackgroundImage(picture.format).toCharFormat());
            continue;
        }
        const QUrl url(name, QUrl::TolerantMode);
        if (isWebUrl(url)) {
            QTextCharFormat link;
            link.setAnchor(true);
            link.setAnchorHref(url.toString());
            link.setFontUnderline(true);
            // Replaces the selected picture character by the address as text; the web picture
            // itself is not fetched.
            cursor.insertText(url.toString(), link);
        } else {
            cursor.removeSelectedText();
        }
    }

    clearFrameBackgrounds(document.rootFrame());
    // Collected first: changing a format while walking the fragments would disturb the walk.
    QVector<QTextBlock> blocks;
    // Each cursor holds the selection of one run together with its cleaned format. Changing
    // formats moves no text, so the selections still fit when they are applied below.
    QVector<QPair<QTextCursor, QTextCharFormat>> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().hasProperty(QTextFormat::BackgroundImageUrl))
            blocks.append(block);
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().hasProperty(QTextFormat::BackgroundImageUrl))
                continue;
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            runs.append({cursor, withoutBackgroundImage(fragment.charFormat()).toCharFormat()});
        }
    }
    // The formats are set, not merged: merging would keep a property that the new format lacks,
    // and the background image would stay.
    for (const QTextBlock &block : qAsConst(blocks))
        QTextCursor(block).setBlockFormat(withoutBackgroundImage(block.blockFormat()).toBlockFormat());
    for (auto &run : runs)
        run.first.setCharFormat(run.second);
    return document.toHtml("utf-8");
}

} // namespace TextEditUI
} // namespace Orvan
