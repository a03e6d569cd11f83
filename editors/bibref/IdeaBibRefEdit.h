#pragma once

#include "editors/windows/DocUIWidget.h"

#include <QModelIndex>
#include <QString>
#include <QUuid>
#include <QWidget>

#include <memory>

namespace Ui {
class IdeaBibRefEditBase;
}

namespace Orvan {
namespace SpellCheckerLib {
class SpellChecker;
}

namespace DocUI {

class IdeaBibRefFieldsDelegate;
class IdeaBibRefFieldsModel;

// The editor of an idea's bibliographic reference: the idea's title (in the floating
// window only), the reference type and a table of the type's fields. Every change is an
// undoable step of the idea, and the editor follows the idea's changes. A person-list field
// opens the person dialog where another field opens its cell editor (double click, edit key,
// typing); Ctrl-click on a web address or DOI opens it.
class IdeaBibRefEdit : public QWidget, public DocUIWidget
{
    Q_OBJECT
public:
    IdeaBibRefEdit(Orvan::Document::IdeaNode *idea, QWidget *parent, bool withTitle,
                   Orvan::SpellCheckerLib::SpellChecker *spellChecker);
    ~IdeaBibRefEdit() override;

    virtual void refresh();
    IdeaBibRefFieldsModel *fieldsModel() const { return m_model; }

public slots:
    void setSafe();
    void onIdeaNodeContentsChanged();
    void onIdeaNodeIsLockedChanged(const QUuid &id, bool locked);
    void onIdeaNodeTitleChanged(const QUuid &id, const QString &title);
    void onBibRefTypeCBIndexChanged(int index);
    void onBibRefTypeHelpButtonClicked();
    void onTitleEditingFinished();
    void onBibRefFieldDoubleClicked(const QModelIndex &index);
    void onBibRefFieldClicked(const QModelIndex &index);

protected:
    void closeEvent(QCloseEvent *event) override;
    // Notes the keys held at a click on the field table.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followLock();
    void openValue(int field, const QString &text);
    void editPersonList(int row);

    std::unique_ptr<Ui::IdeaBibRefEditBase> m_ui;
    IdeaBibRefFieldsModel *m_model;
    IdeaBibRefFieldsDelegate *m_delegate;
    Qt::KeyboardModifiers m_clickModifiers = Qt::NoModifier;
};

} // namespace DocUI
} // namespace Orvan
