/*
 * Adds rich-content entry points to the table editor: pasting table data, storing images,
 * inserting links and notes, and reporting clicks. Overloads taking a position or no place funnel
 * into a virtual one taking a cursor, which is where a subclass hooks in; for links and notes that
 * virtual does nothing here. The click slots read the cell, href, image name and note text left by
 * the setters, so these must be set before a slot runs. Single-click slots also stay silent while
 * the shared suppression flag is set.
 */
#include "tables/ui/TableEditRC.h"

#include "framework/dialogs/MouseCursorHandle.h"
#include "richtext/ResourceContainer.h"
#include "tables/model/Table.h"

#include <QImage>
#include <QInputDialog>
#include <QMimeData>

namespace Orvan {
namespace TableEditUI {

using TableLib::CellCoords;

TableEditRC::TableEditRC(QWidget *parent, Orvan::UIUtil::ResourceContainer *resources, bool showCellNameBar,
                         bool tableFollows)
    : TableEdit(parent, showCellNameBar, tableFollows)
    , m_resources(resources)
{
    // Without tracking, Qt sends a widget move events only while a mouse button is held.
    setMouseTracking(true);
    connect(this, &TableEdit::tableChanged, this, &TableEditRC::updateWordCount);
    // The slot is virtual, so this connection also reaches an override in a subclass.
    connect(this, &TableEdit::tableChanged, this, &TableEditRC::updateToolTips);
}

TableEditRC::~TableEditRC() = default;

namespace {

// An invalid cell falls back to the top left of the current cursor, so with several cells selected
// a paste starts at their upper left corner.
CellCoords targetCell(const TableEdit &editor, const CellCoords &cell)
{
    return cell.isValid() ? cell : editor.currentCursor().topLeft();
}

} // namespace

bool TableEditRC::canInsertFromMimeData(const QMimeData *data, const CellCoords &cell) const
{
    const TableLib::Table *table = this->table();
    // Data is judged by everything it carries: a clipboard holding both text and a picture is
    // refused, even if the table could read the text.
    if (!data || !table || isReadOnly() || data->hasUrls() || data->hasImage())
        return false;
    const CellCoords at = targetCell(*this, cell);
    // The table lands a paste on the cell its index names.
    return table->canDropMimeData(data, Qt::CopyAction, at.row, at.column, table->index(at.row, at.column));
}

void TableEditRC::insertFromMimeData(const QMimeData *data, const CellCoords &cell)
{
    TableLib::Table *table = this->table();
    if (!data || !table || isReadOnly())
        return;
    const CellCoords at = targetCell(*this, cell);
    // Uses the same row, column and index as the check in canInsertFromMimeData, so both speak of
    // the same cell. The result is dropped, so a paste the table turns down goes unreported.
    table->dropMimeData(data, Qt::CopyAction, at.row, at.column, table->index(at.row, at.column));
}

QString TableEditRC::imageTagAt(const QPoint &) const
{
    return QString();
}

QString TableEditRC::imageSourceAt(const QPoint &position) const
{
    // Goes through the virtual lookup, so a subclass that overrides imageTagAt alone gets the
    // matching source here too.
    const QString tag = imageTagAt(position);
    return tag.isEmpty() ? QString() : UIUtil::ImgTag(tag).src();
}

QString TableEditRC::anchorToolTip(const QString &href) const
{
    return href;
}

void TableEditRC::insertImage(const QImage &image, const TableLib::TableCursor &, const QString &name)
{
    if (!m_resources || isReadOnly())
        return;
    const UIUtil::MouseCursorHandle busy(Qt::WaitCursor);
    const QString base = name.isEmpty() ? tr("image") : name;
    QString free = base;
    // The number is added to the base name, not to the last attempt, so suffixes don't pile up.
    // With "image" and "image (1)" already stored, the loop tries both and ends with "image (2)".
    for (int n = 1; m_resources->hasImage(free); ++n)
        free = base + QStringLiteral(" (%1)").arg(n);
    m_resources->addImage(free, image);
    // Placing the picture in a cell is the holder's part: a cell would show the stored
    // resource no wider than the editor.
}

// The position is not passed on. An override of the cursor overload receives a cursor built from
// nullptr and must cope with it; the position overloads for links and notes work the same way.
void TableEditRC::insertImage(const QImage &image, const QPoint &, const QString &name)
{
    insertImage(image, TableLib::TableCursor(nullptr), name);
}

void TableEditRC::insertImageAtCursor(const QImage &image, const QString &name)
{
    insertImage(image, currentCursor(), name);
}

void TableEditRC::insertUrls(const QList<QUrl> &urls)
{
    // Each address asks for the current cursor afresh, so if an override of insertUrl moves the
    // cursor, the next address goes to the new place.
    for (const QUrl &url : urls)
        insertUrl(url);
}

void TableEditRC::insertUrls(const QStringList &urls)
{
    QList<QUrl> parsed;
    // Tolerant parsing lets Qt repair common slips, such as a bare space in an address. An entry
    // that still can't be parsed becomes an invalid QUrl and is passed on like the others.
    for (const QString &text : urls)
        parsed.append(QUrl(text, QUrl::TolerantMode));
    insertUrls(parsed);
}

void TableEditRC::insertUrl(const QUrl &, const TableLib::TableCursor &) {}

void TableEditRC::insertUrl(const QUrl &url, const QPoint &)
{
    insertUrl(url, TableLib::TableCursor(nullptr));
}

void TableEditRC::insertUrl(const QUrl &url)
{
    insertUrl(url, currentCursor());
}

void TableEditRC::insertNote(const TableLib::TableCursor &) {}

void TableEditRC::insertNote(const QPoint &)
{
    insertNote(TableLib::TableCursor(nullptr));
}

void TableEditRC::insertNote()
{
    insertNote(currentCursor());
}

void TableEditRC::insertNote(const QString &, const TableLib::TableCursor &) {}

void TableEditRC::insertNote(const QString &text, const QPoint &)
{
    insertNote(text, TableLib::TableCursor(nullptr));
}

void TableEditRC::insertNote(const QString &text)
{
    insertNote(text, currentCursor());
}

// The whole address as a string is the key, and the type must match as well. An invalid QVariant
// means there is no store or no such resource.
QVariant TableEditRC::loadResource(int type, const QUrl &name)
{
    if (m_resources && m_resources->hasResource(type, name.toString()))
        return m_resources->resource(type, name.toString());
    return QVariant();
}

bool TableEditRC::canChangeBackgroundColor() const
{
    return false;
}

void TableEditRC::changeBackgroundColor(const QColor &)
{
}

UIUtil::ImgTag TableEditRC::editImgTag(const UIUtil::ImgTag &tag)
{
    return tag;
}

UIUtil::AnchorTag TableEditRC::editAnchorTag(const UIUtil::AnchorTag &tag)
{
    return tag;
}

// An empty optional means cancelled, while an accepted empty text comes back as an empty string.
// The dialog returns an empty string in both cases, so only the accepted flag tells them apart.
std::optional<QString> TableEditRC::askNote(const QString &initial)
{
    if (m_notePrompt)
        return m_notePrompt(initial);
    bool accepted = false;
    const QString text = QInputDialog::getText(nullptr, tr("Edit Note"), tr("Note:"), QLineEdit::Normal, initial,
                                               &accepted);
    if (!accepted)
        return std::nullopt;
    return text;
}

// Cancelling gives back the old text, but accepting an emptied field returns the empty string.
QString TableEditRC::editNoteText(const QString &text)
{
    return askNote(text).value_or(text);
}

bool TableEditRC::canEditImages() const
{
    return false;
}

bool TableEditRC::canEditHyperlinks() const
{
    return false;
}

bool TableEditRC::canEditNotes() const
{
    return true;
}

// Switching on reports the count at once instead of waiting for the next table change. Switching
// off sends nothing, so receivers keep the last number they got.
void TableEditRC::setWordCountEnabled(bool enabled)
{
    if (enabled == m_wordCountEnabled)
        return;
    m_wordCountEnabled = enabled;
    updateWordCount();
}

void TableEditRC::contextMenuEvent(QContextMenuEvent *) {}

// --- clicks

void TableEditRC::routeAnchor(bool doubleClick)
{
    // Only a leading "#" makes an anchor; everything else, an empty href included, counts as a
    // hyperlink. A double click on "#a1" emits both anchorDoubleClicked overloads, first with the
    // cell and then without, so a receiver connected to both is called twice.
    if (m_anchorHref.startsWith(QLatin1Char('#'))) {
        if (doubleClick) {
            emit anchorDoubleClicked(m_clickedCell, m_anchorHref);
            emit anchorDoubleClicked(m_anchorHref);
        } else {
            emit anchorClicked(m_clickedCell, m_anchorHref);
            emit anchorClicked(m_anchorHref);
        }
    } else if (doubleClick) {
        emit hyperlinkDoubleClicked(m_clickedCell, m_anchorHref);
        emit hyperlinkDoubleClicked(m_anchorHref);
    } else {
        emit hyperlinkClicked(m_clickedCell, m_anchorHref);
        emit hyperlinkClicked(m_anchorHref);
    }
}

void TableEditRC::emitClicked()
{
    if (!m_clickSuppressed)
        emit clicked(m_clickedCell);
}

void TableEditRC::emitDoubleClicked()
{
    emit doubleClicked(m_clickedCell);
    // Cleared after the signal, so receivers called directly still find single clicks suppressed.
    m_clickSuppressed = false;
}

void TableEditRC::emitAnchorClicked()
{
    if (!m_clickSuppressed)
        routeAnchor(false);
}

void TableEditRC::emitAnchorDoubleClicked()
{
    routeAnchor(true);
}

void TableEditRC::handleAnchorDoubleClicked()
{
    // Editing needs both the virtual permission and the switch. The permission is false here while
    // the switch starts out true, so double clicks are routed as signals until a subclass allows
    // editing.
    if (canEditHyperlinks() && m_editHyperlinksOnDoubleClick)
        editHyperlinkClicked();
    else
        routeAnchor(true);
    m_clickSuppressed = false;
}

void TableEditRC::emitImageClicked()
{
    if (m_clickSuppressed)
        return;
    emit imageClicked(m_clickedCell, m_imageName);
    emit imageClicked(m_imageName);
}

void TableEditRC::handleImageDoubleClicked()
{
    if (canEditImages() && m_editImagesOnDoubleClick) {
        editImageClicked();
    } else {
        emit imageDoubleClicked(m_clickedCell, m_imageName);
        emit imageDoubleClicked(m_imageName);
    }
    m_clickSuppressed = false;
}

void TableEditRC::editImageClicked() {}

void TableEditRC::editHyperlinkClicked() {}

void TableEditRC::deleteHyperlinkClicked() {}

void TableEditRC::emitNoteClicked()
{
    if (m_clickSuppressed)
        return;
    emit noteClicked(m_clickedCell, m_noteText);
    emit noteClicked(m_noteText);
}

void TableEditRC::editNoteClicked() {}

void TableEditRC::handleNoteDoubleClicked()
{
    // The reverse of links and images: notes may be edited, but the switch starts out false, so
    // the signals are sent until a holder turns it on.
    if (canEditNotes() && m_editNotesOnDoubleClick) {
        editNoteClicked();
    } else {
        emit noteDoubleClicked(m_clickedCell, m_noteText);
        emit noteDoubleClicked(m_noteText);
    }
    m_clickSuppressed = false;
}

void TableEditRC::handleInsertNoteClicked()
{
    const std::optional<QString> text = askNote(QString());
    // Cancelling and accepting an empty text both insert nothing. The note goes to the cell stored
    // by setClickedCell, not to the current cursor.
    if (text && !text->isEmpty())
        insertNote(*text, m_clickedCell);
}

void TableEditRC::updateToolTips() {}

void TableEditRC::handleChangeBackgroundColorClicked()
{
    emit changeBackgroundColorClicked();
}

void TableEditRC::updateWordCount()
{
    // Runs on each table change, so the switch is tested first and the words are counted only when
    // someone wants the number.
    if (const TableLib::Table *table = this->table(); table && m_wordCountEnabled)
        emit wordCountChanged(table->wordCount());
}

} // namespace TableEditUI
} // namespace Orvan
