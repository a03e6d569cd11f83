#pragma once

#include <QPointer>
#include <QSyntaxHighlighter>
#include <QTextCursor>

class QTextDocument;

namespace Orvan {
namespace SpellCheckerLib {

class SpellChecker;

// Underlines, with a red wave, every word of a document the checker rejects; the word being
// typed at the end of a paragraph waits until the cursor leaves it.
class SpellTextEditHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    SpellTextEditHighlighter(QTextDocument *document, SpellChecker *checker);
    ~SpellTextEditHighlighter() override;

    bool isEnabled() const { return m_enabled; }

public slots:
    void enable();
    void disable();
    // Stores the editing cursor; no rehighlight follows.
    void handleCursorPositionChanged(const QTextCursor &cursor);

protected:
    void highlightBlock(const QString &text) override;

private:
    QPointer<SpellChecker> m_checker;
    bool m_enabled = true;
    QTextCursor m_cursor;
};

} // namespace SpellCheckerLib
} // namespace Orvan
