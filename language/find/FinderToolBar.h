#pragma once

#include "framework/views/FinderToolBarIF.h"
#include "widgets/controls/ToolButtonMenu.h"

#include <QAction>
#include <QComboBox>
#include <QPointer>
#include <QStringList>
#include <QToolButton>

namespace Orvan {
namespace FindLib {

// The tool bar through which the user searches a view: the text, a drop-down button with Find
// All, Find Next, Find Previous, Clear and the two search options, and, when closable, a close
// button. It searches nothing itself: each command becomes findClicked(text, flags) for its
// owner to pass to the focused view.
class FinderToolBar : public FinderToolBarIF
{
    Q_OBJECT
public:
    FinderToolBar(QWidget *parent, const QString &title, bool closable, int iconSize);
    ~FinderToolBar() override;

    // Gives the text windows their find bars (without close button) from now on.
    static void registerCreator();

    // Enables the text field and Find All; the other commands stay as they are.
    void setFindEnabled(bool enabled);

    QComboBox *findCombo() const { return m_findCombo.data(); }
    UIUtil::ToolButtonMenu *findButton() const { return m_findButton.data(); }
    QToolButton *closeButton() const { return m_closeButton.data(); }
    QAction *findAllAction() const { return m_findAllAction.data(); }
    QAction *findNextAction() const { return m_findNextAction.data(); }
    QAction *findPreviousAction() const { return m_findPreviousAction.data(); }
    QAction *clearAction() const { return m_clearAction.data(); }
    QAction *caseSensitiveAction() const { return m_caseSensitiveAction.data(); }
    QAction *wholeWordsAction() const { return m_wholeWordsAction.data(); }

public slots:
    void findAll();
    void findNext();
    void findPrevious();
    void clear();
    void hideToolBar();
    // Gives the text field the focus.
    void setFocus();
    void handleStringsChanged(const QStringList &strings);

private:
    QAction *makeAction(const char *icon, const QString &text, const QString &whatsThis, const QString &toolTip);
    void find(QAction *action, int flags);

    QPointer<UIUtil::ToolButtonMenu> m_findButton;
    QPointer<QAction> m_findAllAction;
    QPointer<QAction> m_clearAction;
    QPointer<QComboBox> m_findCombo;
    QPointer<QAction> m_findNextAction;
    QPointer<QAction> m_findPreviousAction;
    QPointer<QAction> m_caseSensitiveAction;
    QPointer<QAction> m_wholeWordsAction;
    QPointer<QToolButton> m_closeButton;
    bool m_closable;
    int m_iconSize;
};

} // namespace FindLib
} // namespace Orvan
