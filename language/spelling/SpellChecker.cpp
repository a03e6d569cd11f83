/*
 * Wraps a Hunspell dictionary and answers whether words are correct, with suggestions for those
 * that are not. start() builds the checker from the dictionary files and adds the subject,
 * personal and ignored words; the setters call it again, while addWord() and ignoreWord() extend
 * the running checker. Words cross in the dictionary's own encoding through toDictionary() and
 * fromDictionary(). Verdicts are remembered until the words or the dictionary change. While no
 * checker is loaded, every word counts as correct.
 */
#include "language/spelling/SpellChecker.h"

#include "core/FileUtils.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTextCodec>

#include <hunspell/hunspell.hxx>

namespace Orvan {
namespace SpellCheckerLib {

namespace {

constexpr int WarningLevel = 4;
// hunspell's info flag of a word accepted as a compound.
constexpr int CompoundFlag = 1;

// The guarded pointer turns null if the checker is deleted, and instance() then makes a new one.
QPointer<SpellChecker> &theInstance()
{
    static QPointer<SpellChecker> checker;
    return checker;
}

} // namespace

SpellChecker::SpellChecker() = default;

SpellChecker::~SpellChecker() = default;

SpellChecker *SpellChecker::instance()
{
    QPointer<SpellChecker> &checker = theInstance();
    if (!checker)
        checker = new SpellChecker;
    return checker;
}

QTextCodec *SpellChecker::codecForDictionaryEncoding(const QByteArray &name)
{
    if (QTextCodec *codec = QTextCodec::codecForName(name))
        return codec;
    // hunspell's own spellings of some code pages: "microsoft-cp1251", "ISO8859-15".
    QString alias = QString::fromLatin1(name).trimmed();
    static const QRegularExpression microsoft(QStringLiteral("^microsoft-cp(\\d+)$"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression iso(QStringLiteral("^iso8859-(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    // "microsoft-cp1251" becomes "windows-1251" and "ISO8859-15" becomes "ISO-8859-15". Other
    // names pass unchanged, and the result is null if Qt does not know them either.
    alias.replace(microsoft, QStringLiteral("windows-\\1"));
    alias.replace(iso, QStringLiteral("ISO-8859-\\1"));
    return QTextCodec::codecForName(alias.toLatin1());
}

void SpellChecker::fail(const QString &text)
{
    m_errorString = text;
    emit logMessage(WarningLevel, text);
}

// Drops the old checker first, so after any failure below the object is not started rather than
// still using the previous dictionary.
void SpellChecker::start()
{
    m_verdicts.clear();
    if (m_checker) {
        m_checker.reset();
        m_errorString.clear();
    }
    m_codec = nullptr;
    if (m_dictionary.isEmpty()) {
        fail(tr("Failed to start spellchecker, no dictionary selected."));
        return;
    }
    // The dictionary is a path without extension: "dicts/en_US" stands for en_US.dic and
    // en_US.aff, and both must be readable.
    const QString base = QDir::cleanPath(m_dictionary);
    const QString wordFile = base + QLatin1String(".dic");
    const QString affixFile = base + QLatin1String(".aff");
    if (!Util::isReadableFile(wordFile) || !Util::isReadableFile(affixFile)) {
        fail(tr("Failed to start spellchecker, could not find dictionary and/or affix file."));
        return;
    }
    auto checker = std::make_unique<Hunspell>(QFile::encodeName(affixFile).constData(),
                                              QFile::encodeName(wordFile).constData());
    const QByteArray encoding(checker->get_dic_encoding());
    QTextCodec *codec = codecForDictionaryEncoding(encoding);
    if (!codec) {
        // Words cannot cross into a dictionary whose encoding is unknown: stay not started.
        fail(tr("Failed to start spellchecker, the dictionary's encoding \"%1\" is not supported.")
                 .arg(QString::fromLatin1(encoding)));
        return;
    }
    // The codec and the UTF-8 flag must be set before the words are added, since toDictionary()
    // converts by them.
    m_codec = codec;
    m_utf8 = codec->mibEnum() == 106;
    m_checker = std::move(checker);
    // Added words live in the Hunspell object alone, so a new one has to be given all three lists
    // again. This is how ignored words outlast a change of dictionary.
    for (const QStringList *list : {&m_subjectWords, &m_personalWords, &m_ignoredWords}) {
        for (const QString &word : *list)
            addToChecker(word);
    }
}

// Needs a codec, so it is called only while a checker is loaded.
std::string SpellChecker::toDictionary(const QString &word) const
{
    if (m_utf8) {
        // Most words are plain ASCII: copied as they are, without an intermediate array.
        std::string ascii;
        ascii.reserve(size_t(word.size()));
        bool plain = true;
        for (const QChar c : word) {
            if (c.unicode() >= 0x80) {
                // One character beyond ASCII discards the copy: for "naïve" the collected "na" is
                // dropped and the whole word is converted below.
                plain = false;
                break;
            }
            ascii.push_back(char(c.unicode()));
        }
        if (plain)
            return ascii;
    }
    const QByteArray bytes = m_utf8 ? word.toUtf8() : m_codec->fromUnicode(word);
    return std::string(bytes.constData(), size_t(bytes.size()));
}

QString SpellChecker::fromDictionary(const std::string &word) const
{
    return m_utf8 ? QString::fromUtf8(word.data(), int(word.size())) : m_codec->toUnicode(word.data(), int(word.size()));
}

void SpellChecker::addToChecker(const QString &word)
{
    // A word remembered as wrong may be right once it is added, and a compound containing it too.
    m_verdicts.clear();
    if (m_checker)
        m_checker->add(toDictionary(word));
}

void SpellChecker::setDictionary(const QString &path)
{
    if (path == m_dictionary)
        return;
    m_dictionary = path;
    start();
    emit changed();
}

void SpellChecker::setSubjectWords(const QStringList &words)
{
    if (words == m_subjectWords)
        return;
    m_subjectWords = words;
    // A full restart rather than adding words, because words gone from the list must leave the
    // checker as well.
    start();
    emit changed();
}

void SpellChecker::setPersonalWords(const QStringList &words)
{
    if (words == m_personalWords)
        return;
    m_personalWords = words;
    start();
    emit changed();
}

bool SpellChecker::isCorrect(const QString &word) const
{
    if (!m_checker)
        return true;
    // The key is the exact spelling, so "Paris" and "paris" have separate verdicts.
    const auto remembered = m_verdicts.constFind(word);
    if (remembered != m_verdicts.constEnd())
        return remembered.value();
    int info = 0;
    const bool known = m_checker->spell(toDictionary(word), &info);
    const bool correct = known || (info & CompoundFlag);
    constexpr int MaxVerdicts = 100000;
    // Bounds the memory used: a full cache is emptied and fills again as words are checked.
    if (m_verdicts.size() >= MaxVerdicts)
        m_verdicts.clear();
    m_verdicts.insert(word, correct);
    return correct;
}

QStringList SpellChecker::suggest(const QString &word) const
{
    QStringList result;
    if (!m_checker)
        return result;
    const std::vector<std::string> suggestions = m_checker->suggest(toDictionary(word));
    result.reserve(int(suggestions.size()));
    for (const std::string &suggestion : suggestions)
        result.append(fromDictionary(suggestion));
    return result;
}

// A word already in the list changes nothing and sends no signal. A new one is kept even when no
// checker is loaded, and the next start() adds it.
void SpellChecker::addWord(const QString &word)
{
    if (m_personalWords.contains(word))
        return;
    m_personalWords.append(word);
    addToChecker(word);
    emit changed();
    emit personalWordAdded(word);
}

void SpellChecker::ignoreWord(const QString &word)
{
    if (m_ignoredWords.contains(word))
        return;
    m_ignoredWords.append(word);
    addToChecker(word);
    emit changed();
}

void SpellChecker::notifyStarted()
{
    emit started();
}

void SpellChecker::notifyFinished()
{
    emit finished();
}

// Keeps no state: each call sends the matching signal and then the toggle, even if the value is
// the same as before.
void SpellChecker::setEnableSyntaxHighlighter(bool enabled)
{
    if (enabled)
        emit enableSyntaxHighlighter();
    else
        emit disableSyntaxHighlighter();
    emit syntaxHighlighterEnabledToggled(enabled);
}

} // namespace SpellCheckerLib
} // namespace Orvan
