#pragma once

#include "editors/richtext/TextEdit.h"
#include "richtext/AnchorTag.h"
#include "richtext/ImgTag.h"

#include <QImage>
#include <QPointer>
#include <QTextCursor>
#include <QUrl>

namespace Orvan {
namespace UIUtil {
class ParagraphStructureHighlighter;
class ResourceContainer;
class SharedTextDocument;
}

namespace TextEditUI {

// The rich-text editor of idea texts: links to web pages and (href "#<uuid>") to ideas,
// pictures kept in the document's resource container, and notes (small note icons whose
// text travels in the picture's name). Clicks on these objects become signals after the
// double-click interval has passed, Ctrl+click follows a link, pastes and drops of URLs,
// files, pictures and HTML are taken in its own way, words are counted, and editors showing
// one shared document keep their cursors in step. Its virtual hooks are the seams for the
// editors built on it.
class TextEditRC : public TextEdit
{
    Q_OBJECT
public:
    // The resource container is not owned and may be null (no pictures or notes then).
    TextEditRC(Orvan::SpellCheckerLib::SpellChecker *checker, QWidget *parent,
               Orvan::UIUtil::ResourceContainer *resources);
    ~TextEditRC() override;

    // Hooks. Points are in viewport coordinates.
    virtual QString imageTagAt(const QPoint &pos);
    virtual QString noteTextAt(const QPoint &pos);
    virtual QString anchorToolTip(const QString &href);
    virtual void insertImageAt(const QImage &image, QTextCursor cursor, const QString &name);
    virtual void insertImageAt(const QImage &image, const QPoint &pos, const QString &name);
    virtual void insertImage(const QImage &image, const QString &name);
    virtual void insertUrls(const QList<QUrl> &urls);
    virtual void insertUrls(const QStringList &urls);
    virtual void insertUrlAt(const QUrl &url, QTextCursor cursor);
    virtual void insertUrlAt(const QUrl &url, const QPoint &pos);
    virtual void insertUrl(const QUrl &url);
    virtual void askAndInsertNoteAt(QTextCursor cursor);
    virtual void askAndInsertNoteAt(const QPoint &pos);
    virtual void askAndInsertNote();
    virtual void insertNoteAt(const QString &text, QTextCursor cursor);
    virtual void insertNoteAt(const QString &text, const QPoint &pos);
    virtual void insertNote(const QString &text);
    virtual bool canChangeBackgroundColor();
    virtual void changeBackgroundColor(const QColor &colour);
    virtual Orvan::UIUtil::ImgTag editImageTag(Orvan::UIUtil::ImgTag tag);
    virtual Orvan::UIUtil::AnchorTag editAnchorTag(Orvan::UIUtil::AnchorTag tag);
    virtual QString editNoteText(const QString &text);
    virtual bool canEditImages();
    virtual bool canEditHyperlinks();
    virtual bool canInsertNotes();

    // A view that follows another document takes its pictures from there.
    void setResourceContainer(Orvan::UIUtil::ResourceContainer *resources) { m_resources = resources; }
    void setSharedDocument(Orvan::UIUtil::SharedTextDocument *document);
    Orvan::UIUtil::SharedTextDocument *sharedDocument() const;
    void setWordCountEnabled(bool on);
    void setEditImageOnDoubleClick(bool on) { m_editImageOnDoubleClick = on; }
    void setEditHyperlinkOnDoubleClick(bool on) { m_editHyperlinkOnDoubleClick = on; }
    void setNoteEditing(bool on) { m_noteEditing = on; }
    void setBackgroundColorMenuEntry(bool on) { m_backgroundColorMenuEntry = on; }

    // A copy of the cursor that selects the whole link (the whole picture) the character
    // before it belongs to; unchanged when that character is no link (no picture).
    QTextCursor selectAnchor(QTextCursor cursor) const;
    QTextCursor selectImage(QTextCursor cursor) const;

    // The base name, or the first of "<base> (1)", "<base> (2)", ... that names no picture of
    // the container yet; "image" for an empty base.
    static QString freeImageName(Orvan::UIUtil::ResourceContainer *resources, const QString &base);

    // "Note.<text as HTML>.png", and back; empty when the name is no note name.
    static QString noteResourceName(const QString &text);
    static QString noteTextFromResourceName(const QString &name);

    QMenu *createContextMenu(const QPoint &pos) override;

signals:
    void anchorClicked(const QTextCursor &cursor, const QString &href);
    void anchorDoubleClicked(const QTextCursor &cursor, const QString &href);
    void anchorClicked(const QString &href);
    void anchorDoubleClicked(const QString &href);
    void hyperlinkClicked(const QTextCursor &cursor, const QString &href);
    void hyperlinkDoubleClicked(const QTextCursor &cursor, const QString &href);
    void hyperlinkClicked(const QString &href);
    void hyperlinkDoubleClicked(const QString &href);
    void imageClicked(const QTextCursor &cursor, const QString &imgTag);
    void imageClicked(const QString &imgTag);
    void imageDoubleClicked(const QTextCursor &cursor, const QString &imgTag);
    void imageDoubleClicked(const QString &imgTag);
    void noteClicked(const QTextCursor &cursor, const QString &text);
    void noteClicked(const QString &text);
    void noteDoubleClicked(const QTextCursor &cursor, const QString &text);
    void noteDoubleClicked(const QString &text);
    void clicked(const QTextCursor &cursor);
    void doubleClicked(const QTextCursor &cursor);
    // For owners; this class does not emit it.
    void insertNoteClicked();
    void changeBackgroundColorClicked();
    void wordCountChanged(int count);
    // For owners; this class does not emit it.
    void paragraphStructureHighlighterEnabledChanged(bool on);
    // Linked to the shared document; this class does not emit it.
    void cursorChanged(bool beforeKey, int position, int anchor);

public slots:
    void emitClicked();
    void emitDoubleClicked();
    void emitAnchorClicked();
    void emitAnchorDoubleClicked();
    void handleAnchorDoubleClicked();
    void emitImageClicked();
    void handleImageDoubleClicked();
    void editImageClicked();
    void editHyperlinkClicked();
    void deleteHyperlinkClicked();
    void emitNoteClicked();
    // How an existing note should be edited is still open: the entry changes nothing.
    void editNoteClicked();
    void handleNoteDoubleClicked();
    void handleInsertNoteClicked();
    void updateToolTips();
    void handleChangeBackgroundColorClicked();
    void updateWordCount();
    void setEnableParagraphStructureHighlighter(bool on);
    bool paragraphStructureHighlighterEnabled();
    void setParagraphStructureHighlighterStyle(int style);
    void setParagraphStructureHighlighterElementColor(int index, const QColor &colour);
    void onCursorChanged();
    void onCursorChanged(bool beforeKey, int position, int anchor);
    void onTextChanged();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    QVariant loadResource(int type, const QUrl &name) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    // A link to the URL, shown as its text, without reading what it names.
    void insertLinkAt(const QUrl &url, QTextCursor cursor);
    // Pasted HTML that holds one picture: the picture itself, or its address (a local one
    // only as a link). False when the HTML holds no single picture.
    bool insertPictureFromHtml(const QString &html);

private:
    // A cursor just behind the character under pos (so that the run selections find the
    // object there, whichever half of it was hit); cursorForPosition where no character is.
    QTextCursor cursorAtObject(const QPoint &pos) const;
    // The image format of the character under pos; an invalid format when there is none.
    QTextImageFormat imageFormatAt(const QPoint &pos) const;
    QString imageTagOf(const QTextImageFormat &format, int position) const;
    using ClickSlot = void (TextEditRC::*)();
    using CursorSignal = void (TextEditRC::*)(const QTextCursor &, const QString &);
    using TextSignal = void (TextEditRC::*)(const QString &);
    // The slots a click or double-click on a note, a picture or plain text schedules.
    struct ClickSlots
    {
        ClickSlot note;
        ClickSlot image;
        ClickSlot text;
    };

    void scheduleClickSlot(ClickSlot slot);
    // Remembers the note or picture under pos and schedules its slot (plain text: the text slot).
    void scheduleForNonLink(const QPoint &pos, const ClickSlots &targets, bool copyPicture);
    void selectClickedObject(const QTextCursor &run);
    // Every signal pair goes out cursor form first, then text form.
    void emitPair(CursorSignal withCursor, TextSignal withText, const QString &text);
    void emitLinkDoubleClicked();
    void insertImageHere(const QImage &image, QTextCursor cursor, const QString &name);
    void insertNoteHere(const QString &text, QTextCursor cursor);
    void reportCursor(bool beforeKey);
    // The modal note dialog, without parent; *ok tells whether it was accepted.
    static QString askNoteText(const QString &text, bool *ok);

    QPointer<Orvan::UIUtil::SharedTextDocument> m_sharedDocument;
    int m_wordCount = 0;
    bool m_wordCountEnabled = false;
    QPointer<Orvan::UIUtil::ParagraphStructureHighlighter> m_paragraphHighlighter;
    Orvan::UIUtil::ResourceContainer *m_resources = nullptr;
    bool m_doubleClickPending = false;
    QTextCursor m_clickCursor;
    QString m_clickedHref;
    QString m_clickedImageTag;
    QString m_clickedNoteText;
    bool m_editImageOnDoubleClick = true;
    bool m_editHyperlinkOnDoubleClick = true;
    bool m_noteEditing = false;
    bool m_backgroundColorMenuEntry = false;
};

} // namespace TextEditUI
} // namespace Orvan
