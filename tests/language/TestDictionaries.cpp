/*
 * Supplies spelling tests with hunspell dictionaries and reads back which words an edit marks. A
 * dictionary is passed around as a base path without suffix, to which .aff and .dic are added.
 * Installed dictionaries are checked for and copied from the system folder, while small ones are
 * written from a word list.
 */
#include "tests/language/TestDictionaries.h"

#include "language/spelling/SpellChecker.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTextBlock>
#include <QTextCodec>
#include <QTextEdit>
#include <QTextLayout>

namespace TestSupport {

QString systemDictionary(const QString &name)
{
    return QStringLiteral("/usr/share/hunspell/") + name;
}

bool requireSystemDictionary(const QString &name, QString *why)
{
    // Both files must exist; why is written only on failure and must then be a valid pointer.
    if (QFile::exists(systemDictionary(name) + QLatin1String(".dic"))
        && QFile::exists(systemDictionary(name) + QLatin1String(".aff")))
        return true;
    *why = QStringLiteral("the hunspell dictionary %1 is not installed (script/install-deps)").arg(name);
    return false;
}

QString writeDictionary(const QString &folder, const QString &name, const QByteArray &encoding,
                        const QStringList &words)
{
    const QString base = QDir(folder).filePath(name);
    QFile aff(base + QLatin1String(".aff"));
    if (!aff.open(QIODevice::WriteOnly))
        return QString();
    aff.write("SET " + encoding + "\nTRY esianrtolcdugmphbyfvkwzESIANRTOLCDUGMPHBYFVKWZ\n");
    QFile dic(base + QLatin1String(".dic"));
    if (!dic.open(QIODevice::WriteOnly))
        return QString();
    // The words must be in the encoding named on the SET line; without a codec for it they are
    // written as UTF-8.
    QTextCodec *codec = Orvan::SpellCheckerLib::SpellChecker::codecForDictionaryEncoding(encoding);
    // A .dic file opens with its word count: three words give "3", then one word per line.
    dic.write(QByteArray::number(words.size()) + '\n');
    for (const QString &word : words)
        dic.write((codec ? codec->fromUnicode(word) : word.toUtf8()) + '\n');
    return base;
}

bool addDictionaryFolder(const QString &folder, const QString &name, const QString &longTitle,
                         const QString &comment, const QString &source)
{
    QDir dir(folder);
    if (!dir.mkpath(name))
        return false;
    QFile info(dir.filePath(name + QLatin1String("/info.xml")));
    if (!info.open(QIODevice::WriteOnly))
        return false;
    info.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dictionaries><dictionary lang=\"en\" "
                              "longtitle=\"%1\" comment=\"%2\"/></dictionaries>\n")
                   .arg(longTitle, comment)
                   .toUtf8());
    info.close();
    // QFile::copy does not overwrite, so a second call with the same folder and name returns
    // false.
    for (const char *suffix : {".aff", ".dic"}) {
        const QString target = dir.filePath(name + QLatin1Char('/') + name + QLatin1String(suffix));
        if (!QFile::copy(systemDictionary(source) + QLatin1String(suffix), target))
            return false;
    }
    return true;
}

QStringList wavyUnderlinedWords(const QTextEdit *edit)
{
    QStringList words;
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
        // Reads the layout's extra formats, not the document's own character formats. Ranges count
        // from the block's start: in "a wrnog word", start 2 and length 5 give "wrnog".
        for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
            if (range.format.underlineStyle() == QTextCharFormat::WaveUnderline)
                words.append(block.text().mid(range.start, range.length));
        }
    }
    return words;
}

} // namespace TestSupport
