#pragma once

#include "core/Singleton.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class Hunspell;
class QTextCodec;

namespace Orvan {
namespace SpellCheckerLib {

// The one spell checker of the process: a hunspell object over one dictionary, with the
// subject-dictionary, personal and ignored word lists added to it at run time. Until it is
// started with a dictionary it accepts every word and suggests nothing.
class SpellChecker : public QObject, public Util::Singleton
{
    Q_OBJECT
public:
    static SpellChecker *instance();
    ~SpellChecker() override;

    void shutdown() override {}

    bool isStarted() const { return m_checker != nullptr; }
    QString errorString() const { return m_errorString; }

    // The dictionary's base path: its two files without ".aff" and ".dic".
    QString dictionary() const { return m_dictionary; }
    void setDictionary(const QString &path);
    QStringList subjectWords() const { return m_subjectWords; }
    void setSubjectWords(const QStringList &words);
    QStringList personalWords() const { return m_personalWords; }
    void setPersonalWords(const QStringList &words);
    QStringList ignoredWords() const { return m_ignoredWords; }
    // (Re)builds the hunspell object from the dictionary and the three lists.
    void start();

    bool isCorrect(const QString &word) const;
    QStringList suggest(const QString &word) const;
    void addWord(const QString &word);
    void ignoreWord(const QString &word);

    void notifyStarted();
    void notifyFinished();

    // The codec of a dictionary encoding as hunspell names it, or null when Qt knows none.
    static QTextCodec *codecForDictionaryEncoding(const QByteArray &name);

signals:
    void started();
    void finished();
    void changed();
    // A word went into the personal list by addWord: the list's file is due to be written.
    void personalWordAdded(const QString &word);
    void enableSyntaxHighlighter();
    void disableSyntaxHighlighter();
    void syntaxHighlighterEnabledToggled(bool enabled);
    void logMessage(int level, const QString &text);

public slots:
    void setEnableSyntaxHighlighter(bool enabled);

private:
    SpellChecker();
    void fail(const QString &text);
    std::string toDictionary(const QString &word) const;
    QString fromDictionary(const std::string &word) const;
    void addToChecker(const QString &word);

    std::unique_ptr<Hunspell> m_checker;
    QTextCodec *m_codec = nullptr;
    bool m_utf8 = false;
    QString m_dictionary;
    QStringList m_subjectWords;
    QStringList m_personalWords;
    QStringList m_ignoredWords;
    QString m_errorString;
    // What the dictionary said of words already asked: a text repeats most of its words, and a
    // lookup costs far less than hunspell's affix analysis. Emptied whenever the checker's words
    // change, and when it grows past a bound: more words than a long book uses, a few megabytes.
    mutable QHash<QString, bool> m_verdicts;
};

} // namespace SpellCheckerLib
} // namespace Orvan
