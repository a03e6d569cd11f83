#pragma once

#include <QDialog>
#include <QModelIndex>
#include <QString>

#include <memory>

namespace Ui {
class BibRefAuthorEditBase;
}

namespace Orvan {
namespace BibRefLib {
class BibRefAuthorsModel;
}

namespace DocUI {

// The "Person List" dialog: the persons of a reference field (authors, editors and the
// like) as rows of last name, first name and initials, to add, delete and reorder.
class BibRefAuthorEdit : public QDialog
{
    Q_OBJECT
public:
    BibRefAuthorEdit(const QString &personListText, QWidget *parent);
    ~BibRefAuthorEdit() override;

    // The persons joined back into the field's text.
    QString personListText() const;

public slots:
    void handleAddClicked();
    void handleDeleteClicked();
    void handleMoveUpClicked();
    void handleMoveDownClicked();
    void handleItemActivated(const QModelIndex &index);

private:
    void updateButtons();
    bool hasCurrentRow() const;
    int currentRow() const;
    void selectCell(int row, int column);

    std::unique_ptr<Ui::BibRefAuthorEditBase> m_ui;
    Orvan::BibRefLib::BibRefAuthorsModel *m_model;
};

} // namespace DocUI
} // namespace Orvan
