#pragma once

#include "widgets/windows/MainWidget.h"

#include <QAction>
#include <QColor>
#include <QFont>
#include <QPointer>
#include <QUuid>

class QCloseEvent;

namespace Orvan {
namespace SpellCheckerLib {
class SpellChecker;
}
namespace TableLib {
class Table;
}
namespace UIUtil {
class ResourceContainer;
}
namespace TableEditUI {

class TableEdit;

// The table editor as a small window: the editor in the middle and, when asked for, the
// tool bar of its edit commands (undo, redo, delete cells), which follow the editor's
// answers. Read-only hides the tool bars and makes the editor read-only.
class TableEditMainWidget : public Orvan::OrvanWidgets::MainWidget
{
    Q_OBJECT
public:
    // A null editor makes a new spell-checking one; the window binds it to the table.
    TableEditMainWidget(Orvan::SpellCheckerLib::SpellChecker *spellChecker,
                        Orvan::UIUtil::ResourceContainer *resources, Orvan::TableLib::Table *table,
                        int buttonSize, QWidget *parent, TableEdit *editor, bool withToolBars);
    ~TableEditMainWidget() override;

    TableEdit *tableEdit() const;
    bool isReadOnly() const { return m_readOnly; }
    virtual void setReadOnly(bool readOnly);
    void setDefaultTextColor(const QColor &colour);
    void setDefaultFont(const QFont &font);
    // Of the five colours the window keeps the find highlight's background and text.
    void setStyleColors(const QColor &background, const QColor &selectionBackground, const QColor &selectionText,
                        const QColor &findBackground, const QColor &findText);

    QAction *undoAction() const { return m_undoAction; }
    QAction *redoAction() const { return m_redoAction; }
    QAction *deleteAction() const { return m_deleteAction; }

signals:
    void closing();
    void message(int level, const QString &text);
    void anchorClicked(const QUuid &id);
    void anchorDoubleClicked(const QUuid &id);

public slots:
    virtual void fileClose();
    void updateActions();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createEditActions(int buttonSize);

    QPointer<TableEdit> m_editor;
    QList<QWidget *> m_toolBars;
    QPointer<QAction> m_undoAction;
    QPointer<QAction> m_redoAction;
    QPointer<QAction> m_deleteAction;
    QFont m_defaultFont;
    QColor m_defaultColor;
    QColor m_findBackground;
    QColor m_findText;
    bool m_readOnly = false;
};

} // namespace TableEditUI
} // namespace Orvan
