#pragma once

#include "editors/windows/DocUIWidget.h"

#include <QModelIndex>
#include <QString>
#include <QUuid>
#include <QWidget>

class QCloseEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace Orvan {
namespace SpellCheckerLib {
class SpellChecker;
}
namespace Document {
class IdeaListModelBase;
}

namespace DocUI {

// What the views of the list ideas (references, contents, images, tables) share: the idea's
// title line (shown only in the floating window), the idea's list as a sortable table and
// the jump from a row to the idea it lists. The document computes the lists; the views make
// the models, refresh them and turn clicks into the identities of ideas.
class IdeaListView : public QWidget, public DocUIWidget
{
    Q_OBJECT
public:
    ~IdeaListView() override;

    // A list has no input of its own that could wait to reach the idea.
    virtual void setSafe();
    // Takes the rows afresh from the document.
    virtual void refresh();
    // Re-reads the list of the new layer, unless the view always shows layer 0.
    void setLayer(int layer) override;

    // Shows the button that closes the view's parent (the floating window).
    void setCloseButtonHidden(bool hidden);

    Orvan::Document::IdeaListModelBase *listModel() const { return m_model; }
    QTableView *tableView() const { return m_form.table; }
    // The note shown while the list is empty.
    QLabel *emptyNoteLabel() const { return m_emptyNote; }
    int layer() const { return m_layer; }

signals:
    void anchorClicked(const QUuid &id);
    void anchorDoubleClicked(const QUuid &id);

public slots:
    void onIdeaNodeContentsChanged();
    // A locked idea changes nothing in a list that nobody types into.
    void onIdeaNodeIsLockedChanged(const QUuid &id, bool locked);
    void onIdeaNodeTitleChanged(const QUuid &id, const QString &title);
    void onTitleEditingFinished();
    // The index column jumps to the first idea that refers to the row's idea; the other
    // columns ask for the row's idea itself to be opened.
    virtual void onDoubleClicked(const QModelIndex &index);
    virtual void onClicked(const QModelIndex &index);

protected:
    // The parts of a view's form that every view has; the close button may be missing.
    struct Form
    {
        QLabel *titleLabel = nullptr;
        QLineEdit *titleEdit = nullptr;
        QTableView *table = nullptr;
        QPushButton *closeButton = nullptr;
        // The window's spell checker for the title line, or null.
        Orvan::SpellCheckerLib::SpellChecker *spellChecker = nullptr;
    };
    // How the reference list's table differs from the others.
    struct TableLook
    {
        bool horizontalScrollBarAlwaysOn = false;
        bool fitColumnsOnce = false;
    };

    IdeaListView(Orvan::Document::IdeaNode *idea, QWidget *parent, int layer, bool followsLayers);

    // Sets up the built form over the model: title line, connections, table and, without a
    // title line (embedded), a table as high as its rows.
    void setUpForm(const Form &form, Orvan::Document::IdeaListModelBase *model, bool withTitle,
                   const TableLook &look);
    // The idea of the view's document with the id; null when there is none (or no view idea).
    Orvan::Document::IdeaNode *documentIdea(const QUuid &id) const;
    // What the list holds and how to fill it, shown below the table while the list is empty;
    // empty for no note.
    virtual QString emptyListNote() const { return QString(); }
    // Shows or hides the note, with its text brought up to date.
    void updateEmptyNote();

    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Form m_form;
    Orvan::Document::IdeaListModelBase *m_model = nullptr;
    QLabel *m_emptyNote = nullptr;
    // Shown in the text view, without the title line.
    bool m_embedded = false;
    int m_layer;
    bool m_followsLayers;
};

} // namespace DocUI
} // namespace Orvan
