/*
 * Edits a list of persons as table rows, turning the field's text into a model on opening and back
 * into text on request. The button handlers change the model, then set the current cell, then
 * refresh the buttons; that order matters because the button states are worked out from the
 * current row and row count. The dialog does not write to the field itself: its caller fetches the
 * text.
 */
#include "editors/bibref/BibRefAuthorEdit.h"

#include "references/model/BibRefAuthorsModel.h"

#include "ui_BibRefAuthorEditBase.h"

#include <QHeaderView>
#include <QScroller>

namespace Orvan {
namespace DocUI {

BibRefAuthorEdit::BibRefAuthorEdit(const QString &personListText, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::BibRefAuthorEditBase>())
    , m_model(new Orvan::BibRefLib::BibRefAuthorsModel(this))
{
    m_ui->setupUi(this);
    m_model->setPersonListText(personListText);

    QTableView *table = m_ui->authorsTV;
    QScroller::grabGesture(table->viewport(), QScroller::LeftMouseButtonGesture);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_ui->addPB, &QPushButton::clicked, this, &BibRefAuthorEdit::handleAddClicked);
    connect(m_ui->deletePB, &QPushButton::clicked, this, &BibRefAuthorEdit::handleDeleteClicked);
    connect(m_ui->moveUpPB, &QPushButton::clicked, this, &BibRefAuthorEdit::handleMoveUpClicked);
    connect(m_ui->moveDownPB, &QPushButton::clicked, this, &BibRefAuthorEdit::handleMoveDownClicked);
    table->setModel(m_model);
    table->horizontalHeader()->setStretchLastSection(true);
    // The three name parts share the width, so no scroll bar hides a column.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Stretched, the columns always fit: a scroll bar would only shift them when a cell is
    // opened at the right.
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->verticalHeader()->hide();
    connect(table, &QTableView::activated, this, &BibRefAuthorEdit::handleItemActivated);
    connect(table, &QTableView::clicked, this, &BibRefAuthorEdit::handleItemActivated);

    // An empty list opens with one blank row ready for typing. This must follow setModel, since
    // adding a row selects and edits a cell in the view.
    if (m_model->rowCount() == 0)
        handleAddClicked();
    updateButtons();
}

// Defaulted here because unique_ptr needs the complete form type to delete it, and the header only
// declares that type.
BibRefAuthorEdit::~BibRefAuthorEdit() = default;

QString BibRefAuthorEdit::personListText() const
{
    return m_model->personListText();
}

// Returns -1 when no cell is current; the handlers rely on that value.
int BibRefAuthorEdit::currentRow() const
{
    const QModelIndex current = m_ui->authorsTV->currentIndex();
    return current.isValid() ? current.row() : -1;
}

bool BibRefAuthorEdit::hasCurrentRow() const
{
    const int row = currentRow();
    return row >= 0 && row < m_model->rowCount();
}

void BibRefAuthorEdit::updateButtons()
{
    const int row = currentRow();
    m_ui->deletePB->setEnabled(hasCurrentRow());
    m_ui->moveUpPB->setEnabled(row > 0);
    // With three rows, row 2 turns this off. With no current row, -1 is below 2, so it stays on
    // and the button then selects the first row.
    m_ui->moveDownPB->setEnabled(row < m_model->rowCount() - 1);
}

void BibRefAuthorEdit::selectCell(int row, int column)
{
    // A cell outside the rows or the three name columns is ignored, leaving the current one as it
    // was.
    if (row < 0 || row >= m_model->rowCount() || column < 0 || column > 2)
        return;
    m_ui->authorsTV->setCurrentIndex(m_model->index(row, column));
}

void BibRefAuthorEdit::handleAddClicked()
{
    const int rows = m_model->rowCount();
    const int row = currentRow();
    int inserted;
    // A new row goes above the current one, except that the last row being current appends. Of
    // three rows, current row 1 inserts at 1 and current row 2 at 3; with none current it goes to
    // the top.
    if ((row >= 0 && row == rows - 1) || (row < 0 && rows == 0))
        inserted = rows;
    else
        inserted = row < 0 ? 0 : row;
    m_model->insertRows(inserted, 1);
    selectCell(inserted, 0);
    updateButtons();
    m_ui->authorsTV->edit(m_model->index(inserted, 0));
}

void BibRefAuthorEdit::handleDeleteClicked()
{
    if (!hasCurrentRow())
        return;
    m_model->removeRows(currentRow(), 1);
    // The model answers with a reset, which leaves no row current.
    updateButtons();
}

void BibRefAuthorEdit::handleMoveUpClicked()
{
    const int row = currentRow();
    if (!hasCurrentRow() || row == 0)
        return;
    m_model->moveRows(QModelIndex(), row, 1, QModelIndex(), row - 1);
    // The selection follows the moved person, so repeated clicks carry the same one further up.
    selectCell(row - 1, 0);
    updateButtons();
}

void BibRefAuthorEdit::handleMoveDownClicked()
{
    const int row = currentRow();
    if (row >= m_model->rowCount() - 1)
        return;
    if (row >= 0)
        m_model->moveRows(QModelIndex(), row, 1, QModelIndex(), row + 1);
    // With no current row, -1 + 1 selects row 0 and nothing is moved.
    selectCell(row + 1, 0);
    updateButtons();
}

void BibRefAuthorEdit::handleItemActivated(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    selectCell(index.row(), index.column());
    updateButtons();
}

} // namespace DocUI
} // namespace Orvan
