#pragma once

#include <QString>
#include <QTextDocument>

namespace Orvan {
namespace UIUtil {

// The rich text of an idea. It remembers the HTML it last announced and turns every change of
// its content into a pair of patch texts (old to new, new to old) for the undo stack. Several
// documents can be linked so that each editor has its own copy while all show the same text
// and cursor; echoes end because a document stores its HTML before announcing it and ignores
// HTML equal to what it stored.
class SharedTextDocument : public QTextDocument
{
    Q_OBJECT
public:
    explicit SharedTextDocument(QObject *parent = nullptr);

    int wordCount() const { return m_wordCount; }
    // The cursor state last reported (-1 when none).
    int cursorPosition() const { return m_pos; }
    int cursorAnchor() const { return m_anchor; }
    // The words of a plain text: one per word character that ends a word, so "don't" and
    // "3.14" count as two. Titles and captions are counted the same way.
    static int countWords(const QString &text);

    // Makes both documents show one content (this one's, or other's when takeOthersContent)
    // and the same cursor, and keeps them in step from then on. Linking twice adds nothing.
    void linkTo(SharedTextDocument *other, bool takeOthersContent);

signals:
    void prepareHtmlChanged();
    void htmlChanged(const QString &html);
    void htmlPatched(const QString &redoPatch, const QString &undoPatch);
    // Declared for readers that want it; the count is read through wordCount().
    void wordCountChanged(int count);
    void cursorChanged(bool before, int pos, int anchor);

public slots:
    // Applies a patch text to the stored HTML; the result is announced like any other change.
    void patchHtml(const QString &patch);
    void onOtherHtmlChanged(const QString &html);
    void onCursorChanged(bool before, int pos, int anchor);
    void onContentsChanged();

private:
    void updateWordCount();

    QString m_html;
    int m_wordCount = 0;
    bool m_before = false;
    int m_pos = -1;
    int m_anchor = -1;
};

} // namespace UIUtil
} // namespace Orvan
