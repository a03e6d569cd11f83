#pragma once

#include "framework/views/SpellTextEditIF.h"
#include "language/spelling/SpellTextEditHighlighter.h"

#include <QPointer>
#include <QTextCursor>

class QTextDocument;
class QTextEdit;

namespace Orvan {
namespace SpellCheckerLib {

class SpellChecker;

// The spelling of one text edit: continuous underlining, the spelling entries of its context
// menu, and the whole edit as a spell-check job of one chunk. A word position is a QPoint
// (anchor, position) of the word's selection; the chunk position is an int.
class SpellTextEdit : public SpellTextEditIF
{
    Q_OBJECT
public:
    SpellTextEdit(QTextEdit *edit, SpellChecker *checker, QObject *parent);
    ~SpellTextEdit() override;

    bool isMisspelled(const QString &word) override;
    void addSpellMenuActions(QMenu *menu, const QPoint &pos) override;

    QPair<QVariant, SpellCheckChunk *> nextChunk(const QVariant &position) override;
    QVariant startJob() override;
    void finishJob(bool stopped) override;

    QVariant beginChunk() override;
    void finishChunk(bool stopped) override;
    QPair<QVariant, QString> nextWord(const QVariant &position) override;
    void selectWord(const QVariant &position) override;
    QRect wordScreenRect(const QVariant &position) override;
    QVariant replaceWordAt(const QVariant &position, const SpellResult &result) override;

    SpellTextEditHighlighter *highlighter() const { return m_highlighter.data(); }
    QString currentWord() const { return m_currentWord; }

public slots:
    void handleTextDocumentChanged() override;
    void replaceWord();
    void addToDictionary();
    void ignoreWord();
    void handleCursorPositionChanged();

private slots:
    void forgetParagraph();

private:
    // The paragraph the walk is in, read once for all its words.
    struct Paragraph
    {
        QPointer<QTextDocument> document;
        int position = -1;
        QString text;
        bool hasLink = false;
    };

    void makeHighlighter();
    // Loads the paragraph holding the position; false without one.
    bool loadParagraph(int position);
    // The common step of nextWord (a plain word after a word, in a paragraph without links)
    // read from the paragraph's text; false where the cursor walk has to decide.
    bool quickNextWord(const QPoint &at, QPair<QVariant, QString> &word);

    QPointer<QTextEdit> m_edit;
    QPointer<SpellTextEditHighlighter> m_highlighter;
    QPointer<SpellChecker> m_checker;
    QString m_currentWord;
    QTextCursor m_savedCursor;
    Paragraph m_paragraph;
};

} // namespace SpellCheckerLib
} // namespace Orvan
