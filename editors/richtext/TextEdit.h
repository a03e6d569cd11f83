#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTextEdit>

class QMenu;
class QMimeData;
class QTextCharFormat;

namespace Orvan {
namespace SpellCheckerLib {
class SpellChecker;
class SpellTextEditIF;
}
namespace SpeechLib {
class SpeechTextEditIF;
}

namespace TextEditUI {

// The rich-text editing widget beneath every text editor. Beside QTextEdit it keeps an edit
// cache of the formatting at the cursor or across the selection (announced item by item, so
// that tool bars can follow it; -1, an empty family or a false validity flag means mixed),
// offers the formatting commands the tool bars need, reports Return and the arrow keys at
// its first and last line to editors chained one after another, and binds the spelling and
// speech adapters to itself.
class TextEdit : public QTextEdit
{
    Q_OBJECT
public:
    // The checker may be null: an editor without spell checking.
    TextEdit(Orvan::SpellCheckerLib::SpellChecker *checker, QWidget *parent);
    ~TextEdit() override;

    virtual bool canInsertMimeData(const QMimeData *source) const;
    virtual bool canPaste() const;
    virtual void pasteFromClipboard();
    virtual void pastePlainText();
    virtual bool isUndoAvailable() const;
    virtual bool isRedoAvailable() const;
    // Without a selection, a misspelled word at pos becomes the selection, so that the
    // spelling entries of the context menu refer to it.
    virtual void selectMisspelledWordAt(const QPoint &pos);
    // The spelling entries for pos, then the entries the owner registered.
    virtual void addContextMenuActions(QMenu *menu, const QPoint &pos);

    // An extra context-menu entry; member is a slot signature as SLOT() writes it.
    void addContextMenuAction(const QString &text, QObject *receiver, const char *member);

    // 0 outside a list.
    int currentListStyle() const;
    int currentVerticalAlignment() const;
    int cursorPosition() const;
    void setCursorPosition(int position);
    QFont defaultFont() const;
    void setDefaultFont(const QFont &font);
    void removeSelectedText();

    // A QTextListFormat style; 0 takes the paragraphs at the cursor out of their list.
    void setListStyle(int style);
    void clearListStyle();
    void setVerticalAlignment(int alignment);
    void setBaseStyle(const QFont &font, const QColor &colour);

    void setReportReturn(bool on);
    // For an editor chained with others in a column: Up at the first and Down at the last
    // line are reported, and Page Up and Page Down are left to the parent widgets.
    void setReportArrowAtEdges(bool on);
    void setAutoFitHeight(bool on);
    bool reportReturn() const { return m_reportReturn; }
    bool reportArrowAtEdges() const { return m_reportArrowAtEdges; }
    bool autoFitHeight() const { return m_autoFitHeight; }

    void fitHeightToContents();
    // Takes the focus and, for a column of 0 or more, puts the cursor that far into the
    // first line (or the last line, with bottom), at most at the line's end.
    void placeCursorAtEdge(int column, bool bottom);

    // Made on the first call; null while no speech adapter can be made.
    Orvan::SpeechLib::SpeechTextEditIF *speechTextEdit();
    // Owners call it after setDocument, so that the spelling highlighter follows.
    void rebindSpellHighlighter();

    // The edit cache.
    QString editFontFamily() const { return m_fontFamily; }
    QFont editFont() const { return m_font; }
    bool editFontValid() const { return m_fontValid; }
    int editFontSize() const { return m_fontSize; }
    QColor editTextColor() const { return m_textColor; }
    bool editTextColorValid() const { return m_textColorValid; }
    int editFontBold() const { return m_bold; }
    int editFontItalic() const { return m_italic; }
    int editFontUnderline() const { return m_underline; }
    int editVerticalAlignment() const { return m_verticalAlignment; }
    int editTextListFormat() const { return m_listStyle; }

    // The menu the context-menu event shows for pos (viewport coordinates); the caller owns it.
    virtual QMenu *createContextMenu(const QPoint &pos);

signals:
    void editFontFamilyChanged(const QString &family);
    void editFontChanged(const QFont &font, bool valid);
    void editFontSizeChanged(int size);
    void editTextColorChanged(const QColor &colour, bool valid);
    void editFontBoldChanged(int bold);
    void editFontItalicChanged(int italic);
    void editFontUnderlineChanged(int underline);
    void editVerticalAlignmentChanged(int alignment);
    void editTextListFormatChanged(int style);
    void returnHit();
    void arrowUpHitAtTop(int column);
    void arrowDownHitAtBottom(int column);
    void selectionChanged(bool hasSelection);

public slots:
    void applyHighlighterPenColor(const QColor &colour);
    void unsetTextBackgroundColor();
    void resetTextBackgroundColor();
    void editPastePlainText();
    void updateEditCache();
    void resetBaseStyle();
    void emitReturnHit();
    void handleTextChanged();
    void handleSelectionChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;

    // The standard menu with the spelling preselection, before the owner's entries.
    QMenu *createBaseContextMenu(const QPoint &pos);
    // Runs the menu at the global position and deletes it.
    static void runContextMenu(QMenu *menu, const QPoint &globalPos);

    // Whether the typing position is inside or at the end of a link. At the start of a
    // paragraph the typing format is that of the link after the cursor, which does not count.
    bool isTypingInLink() const;

private:
    struct ContextMenuEntry
    {
        QString text;
        QPointer<QObject> receiver;
        QByteArray member;
    };

    // The cache as the format alone describes it; then each further format of a selection
    // turns what differs from the seed into "mixed".
    void seedEditCache(const QTextCharFormat &format);
    void mergeIntoEditCache(const QTextCharFormat &format, const QFont &seedFont, const QColor &seedColor);

    QString m_fontFamily;
    QFont m_font;
    bool m_fontValid = true;
    int m_fontSize = 0;
    QColor m_textColor = Qt::black;
    bool m_textColorValid = true;
    int m_bold = 0;
    int m_italic = 0;
    int m_underline = 0;
    int m_verticalAlignment = 0;
    int m_listStyle = 0;

    bool m_hasBaseStyle = false;
    QFont m_baseFont;
    QColor m_baseColor;

    bool m_reportReturn = false;
    bool m_reportArrowAtEdges = false;
    bool m_autoFitHeight = false;

    QPointer<Orvan::SpellCheckerLib::SpellTextEditIF> m_spellAdapter;
    QPointer<Orvan::SpeechLib::SpeechTextEditIF> m_speechAdapter;
    QList<ContextMenuEntry> m_contextMenuEntries;
};

} // namespace TextEditUI
} // namespace Orvan
