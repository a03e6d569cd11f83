/*
 * Makes, fills and reads back the editors of the value column in the reference field table, and
 * leaves other columns to QItemDelegate. The view calls createEditor(), then setEditorData(), then
 * setModelData() when the edit is committed; the field id in the same row decides which widget is
 * made. The value first shown travels with the widget as a dynamic property, because the delegate
 * itself keeps no state per editor.
 */
#include "editors/bibref/IdeaBibRefFieldsDelegate.h"

#include "document/ideas/IdeaNode.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/TextViewStyle.h"
#include "editors/bibref/IdeaBibRefFieldsModel.h"
#include "references/model/BibFieldIds.h"
#include "references/model/BibUtils.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPalette>

namespace Orvan {
namespace DocUI {

namespace {

// The value an editor was opened with.
const char *const ShownProperty = "shownValue";

} // namespace

IdeaBibRefFieldsDelegate::IdeaBibRefFieldsDelegate(QObject *parent, Orvan::Document::IdeaNode *idea)
    : QItemDelegate(parent)
    , m_idea(idea)
{
}

IdeaBibRefFieldsDelegate::~IdeaBibRefFieldsDelegate() = default;

bool IdeaBibRefFieldsDelegate::isValueCell(const QModelIndex &index)
{
    return index.column() == IdeaBibRefFieldsModel::ValueColumn;
}

bool IdeaBibRefFieldsDelegate::isDateField(const QModelIndex &index)
{
    // The id is read from the id column of the same row, so the test works from a value cell. A
    // row without an id gives an invalid QVariant, which toInt() turns into 0.
    const int field = index.sibling(index.row(), IdeaBibRefFieldsModel::FieldIdColumn).data().toInt();
    return field == Orvan::BibRefLib::BibFieldIds::AccessDate;
}

bool IdeaBibRefFieldsDelegate::isPersonListField(const QModelIndex &index)
{
    const int field = index.sibling(index.row(), IdeaBibRefFieldsModel::FieldIdColumn).data().toInt();
    // An id of 0 means the row had none, and it is not passed on to fieldIsPersonList().
    return field != 0 && Orvan::BibRefLib::BibUtils::fieldIsPersonList(field);
}

QWidget *IdeaBibRefFieldsDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                                const QModelIndex &index) const
{
    if (!isValueCell(index))
        return QItemDelegate::createEditor(parent, option, index);
    // A null editor tells the view to open nothing, and whoever listens to the signal takes over.
    // The signal is declared const so that this const method can emit it.
    if (isPersonListField(index)) {
        emit personListEditRequested(index.row());
        return nullptr;
    }
    QWidget *editor = nullptr;
    if (isDateField(index)) {
        auto *dateEdit = new QDateEdit(parent);
        dateEdit->setCalendarPopup(true);
        editor = dateEdit;
    } else {
        editor = new QLineEdit(parent);
    }
    // White is used when the idea is gone or has no settings or text view style.
    QColor background = Qt::white;
    const Orvan::Document::DocumentSettings *settings = m_idea ? m_idea->documentSettings() : nullptr;
    if (settings && settings->textViewStyle())
        background = settings->textViewStyle()->textViewBackgroundColor();
    QPalette palette = editor->palette();
    // QPalette::All covers the active, inactive and disabled groups, so the colour stays when the
    // window loses focus.
    palette.setBrush(QPalette::All, editor->backgroundRole(), QBrush(background));
    editor->setPalette(palette);
    return editor;
}

void IdeaBibRefFieldsDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (!isValueCell(index)) {
        QItemDelegate::setEditorData(editor, index);
        return;
    }
    const QVariant value = index.data(Qt::DisplayRole);
    if (auto *dateEdit = qobject_cast<QDateEdit *>(editor)) {
        // A field without a date opens on today rather than on the editor's far-off minimum.
        const QDate date = value.toDate();
        dateEdit->setDate(date.isValid() ? date : QDate::currentDate());
        // The date is read back from the widget, since QDateEdit keeps dates within its range;
        // setModelData() then compares like with like.
        editor->setProperty(ShownProperty, dateEdit->date());
    } else if (auto *lineEdit = qobject_cast<QLineEdit *>(editor)) {
        lineEdit->setText(value.toString());
        editor->setProperty(ShownProperty, lineEdit->text());
    }
}

void IdeaBibRefFieldsDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                            const QModelIndex &index) const
{
    if (!isValueCell(index)) {
        QItemDelegate::setModelData(editor, model, index);
        return;
    }
    // Leaving an editor without a change writes nothing: an empty field would otherwise
    // become an empty text, or today's date, as an undo step of its own.
    const QVariant shown = editor->property(ShownProperty);
    // With 5 March shown, leaving the editor at 5 March skips setData(), while 6 March is written.
    // An empty field opens on today, so confirming today leaves it empty.
    if (auto *dateEdit = qobject_cast<QDateEdit *>(editor)) {
        if (dateEdit->date() != shown.toDate())
            model->setData(index, dateEdit->date(), Qt::EditRole);
    } else if (auto *lineEdit = qobject_cast<QLineEdit *>(editor)) {
        if (lineEdit->text() != shown.toString())
            model->setData(index, lineEdit->text(), Qt::EditRole);
    }
}

void IdeaBibRefFieldsDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                    const QModelIndex &index) const
{
    if (!isValueCell(index)) {
        QItemDelegate::updateEditorGeometry(editor, option, index);
        return;
    }
    // The editor covers the whole cell, where QItemDelegate would fit it to the text part.
    editor->setGeometry(option.rect);
}

} // namespace DocUI
} // namespace Orvan
