#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

namespace Orvan {
namespace UIUtil {
class ResourceContainer;
}

namespace TextEditUI {

// Reads a file the user opens into a text editor: plain text, HTML or RTF. The file is
// outside data: a file that is no text, is too large, a Word document or damaged RTF is
// refused with a message that says why, and pictures it names are read only from its own
// folder (and the folders below it) into the resource container; every other picture is
// left out, a web picture becoming a link to it.
class TextFileReader
{
    Q_DECLARE_TR_FUNCTIONS(Orvan::TextEditUI::TextFileReader)
public:
    // Without a resource container the file's pictures are left out.
    TextFileReader(bool rtfReadable, bool wordReadable, Orvan::UIUtil::ResourceContainer *resources);

    // False, with errorText() saying why, when the file cannot be taken in.
    bool read(const QString &path);
    // HTML or plain text, as QTextEdit::setText tells them apart.
    QString text() const { return m_text; }
    QString errorText() const { return m_error; }

    static constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

    // Whether the RTF text closes every group it opens, so that it was not cut short.
    static bool isCompleteRtf(const QByteArray &bytes);
    // The text of the bytes: by their byte-order mark, else the charset an HTML file
    // declares, else UTF-8 when they are valid UTF-8, else Windows-1252. False for bytes
    // that hold no text (null bytes outside UTF-16 and UTF-32).
    static bool decodeText(const QByteArray &bytes, QString *text);
    // The HTML with each picture it names stored in the container, read from the folder
    // or below it only; other pictures are left out.
    static QString importHtmlPictures(const QString &html, const QString &folder,
                                      Orvan::UIUtil::ResourceContainer *resources);

private:
    bool readRtf(const QString &path, const QByteArray &bytes);

    bool m_rtfReadable;
    bool m_wordReadable;
    Orvan::UIUtil::ResourceContainer *m_resources;
    QString m_text;
    QString m_error;
};

} // namespace TextEditUI
} // namespace Orvan
