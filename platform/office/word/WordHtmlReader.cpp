#include "platform/office/word/WordHtmlReader.h"

#include "platform/office/word/WordDocumentModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextCodec>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

namespace Orvan {
namespace Office {

QString WordHtmlReader::read(const QString &path, WordDocumentModel *model)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("The file %1 cannot be opened: %2").arg(path, file.errorString());
    // Web pages larger than this are not documents anyone exports.
    constexpr qint64 maxSize = 256 * 1024 * 1024;
    if (file.size() > maxSize)
        return QStringLiteral("The file %1 is too large to open.").arg(path);
    const QByteArray bytes = file.readAll();
    QTextCodec *codec = QTextCodec::codecForHtml(bytes, QTextCodec::codecForName("UTF-8"));
    QTextDocument document;
    document.setHtml(codec->toUnicode(bytes));
    const QDir folder = QFileInfo(path).absoluteDir();

    bool first = true;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!first)
            model->insertParagraphMark(model->storyEnd());
        first = false;
        const int paragraphStart = model->storyEnd();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat()) {
                const QString source = format.toImageFormat().name();
                const QUrl url(source);
                const QString local = url.isLocalFile() ? url.toLocalFile() : source;
                const QString picturePath = QDir::cleanPath(folder.absoluteFilePath(local));
                // Only pictures beside the page: a page must not carry other files of this
                // computer into the document.
                const QString canonicalFolder = QFileInfo(folder.absolutePath()).canonicalFilePath();
                const QString canonicalPicture = QFileInfo(picturePath).canonicalFilePath();
                if (!QFileInfo(picturePath).isFile() || canonicalPicture.isEmpty()
                    || !canonicalPicture.startsWith(canonicalFolder + QLatin1Char('/')))
                    continue;
                WordDocumentModel::Run picture;
                picture.kind = WordDocumentModel::Run::Picture;
                picture.picture = canonicalPicture;
                picture.linked = true;
                const int at = model->storyEnd();
                model->insertUnit(at, at, picture);
                continue;
            }
            const int at = model->storyEnd();
            const int length = model->insertText(at, fragment.text());
            model->setCharacterFormat(at, at + length, format.fontWeight() > QFont::Normal ? 1 : 0,
                                      format.fontItalic() ? 1 : 0, format.fontUnderline() ? 1 : 0);
        }
        const int level = block.blockFormat().headingLevel();
        if (level >= 1 && level <= 6)
            model->setParagraphStyle(paragraphStart, paragraphStart,
                                     WordDocumentModel::StyleHeading1 - (level - 1));
    }
    return QString();
}

} // namespace Office
} // namespace Orvan
