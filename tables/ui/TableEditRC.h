#pragma once

#include "richtext/AnchorTag.h"
#include "richtext/ImgTag.h"
#include "tables/model/CellCoords.h"
#include "tables/model/TableCursor.h"
#include "tables/ui/TableEdit.h"

#include <QUrl>
#include <QVariant>

#include <functional>
#include <optional>

class QImage;
class QMimeData;

namespace Orvan {
namespace UIUtil {
class ResourceContainer;
}
namespace TableEditUI {

// The table editor with the hooks a rich-content editor offers its holders: signals for
// clicks on anchors, hyperlinks, images and notes with the slots that route them, images
// stored in the document's resources, notes, background colour and word count, and pasting
// limited to table data. Holders such as the editors of table ideas override the hooks and
// fill in what was clicked.
class TableEditRC : public TableEdit
{
    Q_OBJECT
public:
    TableEditRC(QWidget *parent, Orvan::UIUtil::ResourceContainer *resources, bool showCellNameBar,
                bool tableFollows = false);
    ~TableEditRC() override;

    Orvan::UIUtil::ResourceContainer *resourceContainer() const { return m_resources; }

    // Invalid coordinates mean the current cell. Data holding addresses or a picture is
    // refused: a cell takes only what the table reads.
    using TableEdit::canInsertFromMimeData;
    bool canInsertFromMimeData(const QMimeData *data, const Orvan::TableLib::CellCoords &cell) const override;
    void insertFromMimeData(const QMimeData *data, const Orvan::TableLib::CellCoords &cell) override;

    // Rich content at a place of the editor; this editor finds none.
    virtual QString imageTagAt(const QPoint &position) const;
    virtual QString imageSourceAt(const QPoint &position) const;
    virtual QString anchorToolTip(const QString &href) const;
    // Stores the image among the document's resources under a free name ("image" without
    // one); nothing without a resource store or while read-only.
    virtual void insertImage(const QImage &image, const Orvan::TableLib::TableCursor &cursor, const QString &name);
    void insertImage(const QImage &image, const QPoint &position, const QString &name);
    void insertImageAtCursor(const QImage &image, const QString &name);
    void insertUrls(const QList<QUrl> &urls);
    void insertUrls(const QStringList &urls);
    virtual void insertUrl(const QUrl &url, const Orvan::TableLib::TableCursor &cursor);
    void insertUrl(const QUrl &url, const QPoint &position);
    void insertUrl(const QUrl &url);
    virtual void insertNote(const Orvan::TableLib::TableCursor &cursor);
    void insertNote(const QPoint &position);
    void insertNote();
    virtual void insertNote(const QString &text, const Orvan::TableLib::TableCursor &cursor);
    void insertNote(const QString &text, const QPoint &position);
    void insertNote(const QString &text);
    virtual QVariant loadResource(int type, const QUrl &name);
    virtual bool canChangeBackgroundColor() const;
    virtual void changeBackgroundColor(const QColor &colour);
    virtual Orvan::UIUtil::ImgTag editImgTag(const Orvan::UIUtil::ImgTag &tag);
    virtual Orvan::UIUtil::AnchorTag editAnchorTag(const Orvan::UIUtil::AnchorTag &tag);
    // The note text as the person edits it, or the given text when they cancel.
    virtual QString editNoteText(const QString &text);
    virtual bool canEditImages() const;
    virtual bool canEditHyperlinks() const;
    virtual bool canEditNotes() const;

    void setWordCountEnabled(bool enabled);
    bool isWordCountEnabled() const { return m_wordCountEnabled; }
    // Whether the cell menu offers the background colour.
    void setBackgroundColorMenuEntry(bool offered) { m_backgroundColorMenuEntry = offered; }
    bool hasBackgroundColorMenuEntry() const { return m_backgroundColorMenuEntry; }

    // What a click refers to, filled in by whoever finds rich content in a cell.
    void setClickedCell(const Orvan::TableLib::TableCursor &cell) { m_clickedCell = cell; }
    Orvan::TableLib::TableCursor clickedCell() const { return m_clickedCell; }
    void setAnchorHref(const QString &href) { m_anchorHref = href; }
    void setImageName(const QString &name) { m_imageName = name; }
    void setNoteText(const QString &text) { m_noteText = text; }
    // While set, single clicks are not reported; a double click clears it.
    void setClickSuppressed(bool suppressed) { m_clickSuppressed = suppressed; }
    bool isClickSuppressed() const { return m_clickSuppressed; }
    void setEditImagesOnDoubleClick(bool on) { m_editImagesOnDoubleClick = on; }
    void setEditHyperlinksOnDoubleClick(bool on) { m_editHyperlinksOnDoubleClick = on; }
    void setEditNotesOnDoubleClick(bool on) { m_editNotesOnDoubleClick = on; }

    // The question for a note's text: given the text to start with, the accepted text or
    // nothing when cancelled. Tests answer it without a dialog.
    using NotePrompt = std::function<std::optional<QString>(const QString &initial)>;
    void setNotePrompt(const NotePrompt &prompt) { m_notePrompt = prompt; }

signals:
    void anchorClicked(const Orvan::TableLib::TableCursor &cell, const QString &href);
    void anchorDoubleClicked(const Orvan::TableLib::TableCursor &cell, const QString &href);
    void anchorClicked(const QString &href);
    void anchorDoubleClicked(const QString &href);
    void hyperlinkClicked(const Orvan::TableLib::TableCursor &cell, const QString &href);
    void hyperlinkDoubleClicked(const Orvan::TableLib::TableCursor &cell, const QString &href);
    void hyperlinkClicked(const QString &href);
    void hyperlinkDoubleClicked(const QString &href);
    void imageClicked(const Orvan::TableLib::TableCursor &cell, const QString &name);
    void imageClicked(const QString &name);
    void imageDoubleClicked(const Orvan::TableLib::TableCursor &cell, const QString &name);
    void imageDoubleClicked(const QString &name);
    void noteClicked(const Orvan::TableLib::TableCursor &cell, const QString &text);
    void noteClicked(const QString &text);
    void noteDoubleClicked(const Orvan::TableLib::TableCursor &cell, const QString &text);
    void noteDoubleClicked(const QString &text);
    void clicked(const Orvan::TableLib::TableCursor &cell);
    void doubleClicked(const Orvan::TableLib::TableCursor &cell);
    void insertNoteClicked();
    void changeBackgroundColorClicked();
    void wordCountChanged(int count);

public slots:
    void emitClicked();
    void emitDoubleClicked();
    void emitAnchorClicked();
    void emitAnchorDoubleClicked();
    void handleAnchorDoubleClicked();
    void emitImageClicked();
    void handleImageDoubleClicked();
    virtual void editImageClicked();
    virtual void editHyperlinkClicked();
    virtual void deleteHyperlinkClicked();
    void emitNoteClicked();
    virtual void editNoteClicked();
    void handleNoteDoubleClicked();
    void handleInsertNoteClicked();
    virtual void updateToolTips();
    void handleChangeBackgroundColorClicked();
    void updateWordCount();

protected:
    // The menus come from the table editor's own handlers.
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // Anchors to ideas ("#" and an idea's identity) and hyperlinks part here.
    void routeAnchor(bool doubleClick);
    std::optional<QString> askNote(const QString &initial);

    Orvan::UIUtil::ResourceContainer *m_resources;
    bool m_wordCountEnabled = false;
    bool m_backgroundColorMenuEntry = false;
    bool m_clickSuppressed = false;
    Orvan::TableLib::TableCursor m_clickedCell{nullptr};
    QString m_anchorHref;
    QString m_imageName;
    QString m_noteText;
    bool m_editImagesOnDoubleClick = true;
    bool m_editHyperlinksOnDoubleClick = true;
    bool m_editNotesOnDoubleClick = false;
    NotePrompt m_notePrompt;
};

} // namespace TableEditUI
} // namespace Orvan
