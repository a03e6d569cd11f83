#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QTextEdit;

namespace TestSupport {

// The Debian dictionary the spelling tests check against. Missing, a test skips, except under
// CI (CI=true), where the scripts install it and its absence is a failure.
QString systemDictionary(const QString &name);
bool requireSystemDictionary(const QString &name, QString *why);

// Writes a small hunspell dictionary "<folder>/<name>.aff|.dic" with the encoding line and
// the words (in that encoding); returns its base path.
QString writeDictionary(const QString &folder, const QString &name, const QByteArray &encoding,
                        const QStringList &words);

// A dictionaries folder as the program keeps it: "<folder>/<name>/info.xml" and the system
// dictionary's files copied in as "<name>.aff" and "<name>.dic".
bool addDictionaryFolder(const QString &folder, const QString &name, const QString &longTitle,
                         const QString &comment, const QString &source = QStringLiteral("en_US"));

// The words of the edit that carry a wavy underline, paragraph by paragraph.
QStringList wavyUnderlinedWords(const QTextEdit *edit);

} // namespace TestSupport

// Skips (locally) or fails (under CI) when the Debian dictionary is not installed.
#define TW_REQUIRE_DICTIONARY(name)                                                   \
    do {                                                                              \
        QString why_;                                                                 \
        if (!TestSupport::requireSystemDictionary(QStringLiteral(name), &why_)) {    \
            if (qEnvironmentVariable("CI") == QLatin1String("true"))                 \
                QFAIL(qPrintable(why_));                                              \
            QSKIP(qPrintable(why_));                                                  \
        }                                                                             \
    } while (false)
