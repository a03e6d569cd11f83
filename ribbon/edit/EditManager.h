#pragma once

#include "framework/docs/DocGuard.h"
#include "framework/managers/Manager.h"
#include "framework/views/EditViewManagerIF.h"

#include <QFont>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QTextListFormat>

#include <functional>
#include <memory>

class QAction;
class QColor;
class QComboBox;
class QFontComboBox;
class QMenu;

namespace Orvan {
namespace OrvanWidgets {
class Action;
class AnimatedAction;
class ComboBox;
class FontComboBox;
class HighlighterPenToolButtonMenu;
class ListStyleToolButtonMenu;
class TextColorAction;
}
namespace UIUtil {
class ToolButtonMenu;
}

namespace EditMan {

class EditView;

// The edit commands of one window, made in set-up pass 0; null until then and again once
// deleted. Which font and size boxes exist depends on whether the window has the ribbon.
struct EditManagerUIWidgets
{
    QPointer<QAction> copy;
    QPointer<QAction> paste;
    QPointer<QAction> deleteAction;
    QPointer<QAction> cut;
    QPointer<QAction> expand;
    QPointer<QAction> shrink;
    QPointer<QAction> selectAll;
    QPointer<OrvanWidgets::Action> bold;
    QPointer<OrvanWidgets::Action> underline;
    QPointer<OrvanWidgets::Action> italic;
    QPointer<QAction> fontSizeIncrease;
    QPointer<QAction> fontSizeDecrease;
    QPointer<UIUtil::ToolButtonMenu> fontButton;
    QPointer<QFontComboBox> ribbonFontBox;
    QPointer<QComboBox> ribbonSizeBox;
    QPointer<OrvanWidgets::FontComboBox> toolBarFontBox;
    QPointer<OrvanWidgets::ComboBox> toolBarSizeBox;
    QPointer<QAction> fontDialog;
    QPointer<OrvanWidgets::TextColorAction> textColor;
    QPointer<OrvanWidgets::HighlighterPenToolButtonMenu> highlighterPen;
    QPointer<UIUtil::ToolButtonMenu> scriptButton;
    QPointer<OrvanWidgets::Action> superscript;
    QPointer<OrvanWidgets::Action> subscript;
    QPointer<OrvanWidgets::ListStyleToolButtonMenu> listStyle;
    QPointer<UIUtil::ToolButtonMenu> horizontalAlignment;
    QPointer<OrvanWidgets::Action> alignLeft;
    QPointer<OrvanWidgets::Action> alignRight;
    QPointer<OrvanWidgets::Action> alignCenter;
    QPointer<OrvanWidgets::Action> alignJustify;
    QPointer<UIUtil::ToolButtonMenu> verticalAlignment;
    QPointer<OrvanWidgets::Action> alignTop;
    QPointer<OrvanWidgets::Action> alignVCenter;
    QPointer<OrvanWidgets::Action> alignBottom;
    QPointer<QAction> addNote;
    QPointer<QAction> nextNote;
    QPointer<QAction> previousNote;
    QPointer<OrvanWidgets::AnimatedAction> paragraphStructure;
    QPointer<QAction> select;
};

// The clipboard, selection and text-formatting commands of a window. Every command goes to
// the editing view that has the focus, and every control is enabled and checked from what
// that view answers; the controls keep no state of their own. While another holder locks the
// document, the commands that change it are disabled and refused.
class EditManager : public OrvanBase::Manager, public DocLib::DocGuard, public EditViewManagerIF
{
    Q_OBJECT
public:
    explicit EditManager(QObject *container);
    ~EditManager() override;

    // Lets containers create this manager for its kind.
    static void registerKind();

    void setup(int pass, QObject *window) override;
    // Follows the document lock and the clipboard.
    void connectDocumentLocks() override;
    void clearUI() override;
    QString name() const override;

    void viewChanged(QObject *view) override;
    void viewRemoved(QObject *view) override;

    // The paste-here entry, when the view takes what is on the clipboard.
    void addToPieMenu(EditView *view, UIUtil::PieMenuIF *menu, bool readOnly) override;
    void addToContextMenu(EditView *view, QMenu *menu, bool readOnly) override;
    // The enabled formatting commands; bold, italic and underline checked as the font is.
    void addFormatMenu(EditView *view, QMenu *menu, int iconSize, const QFont *font) override;

    EditManagerUIWidgets *widgets() const { return m_widgets.get(); }
    // The followed view while it lives, else null.
    EditView *focusedEditView() const;
    void updateButtons(EditView *view, EditManagerUIWidgets *widgets);

public slots:
    void updateButtons() override;
    void onObjectFocusActivated(QObject *object) override;
    void onObjectFocusDeactivated(QObject *object) override;

    void docLocked(const QString &holder);
    void docUnlocked(const QString &holder);
    void editCopy();
    void editPaste();
    void editPasteAtPos();
    void editCut();
    void editDelete();
    void editExpand();
    void editShrink();
    void editSelectAll();
    void textColorDialog();
    void textFontDialog();
    void setTextFamily(const QString &family);
    void setFontFamily(const QFont &font);
    void setTextSize(const QString &text);
    void setTextColor(const QColor &color);
    void setTextBackgroundColor(const QColor &color);
    void resetTextBackgroundColor();
    void textBold(bool on);
    void textUnderline(bool on);
    void textItalic(bool on);
    void increaseFontSize();
    void decreaseFontSize();
    void editAlignRight();
    void editAlignLeft();
    void editAlignCenter();
    void editAlignJustify();
    void editAlignSuperScript();
    void editAlignSubScript();
    void editAlignNormal();
    void editAlignTop();
    void editAlignVCenter();
    void editAlignBottom();
    void editListStyle(QTextListFormat::Style style);
    void editAddNote();
    void editPreviousNote();
    void editNextNote();
    void setShowParagraphStructure(bool on);
    void handleClipboardChanged();

private:
    void createControls();
    void createFontBoxes(bool ribbon);
    void createFormatControls(bool ribbon);
    void placeControls(QObject *window);
    bool windowUsesRibbon() const;
    bool lockedByOther() const;
    // Whether the view takes what is on the clipboard now, asked once per clipboard content.
    bool viewAcceptsClipboard(EditView *view);
    void forgetFollowedView();
    // The followed view unless another holder locks the document.
    EditView *unlockedView() const;
    // The formatting commands do nothing while the manager's signals are blocked.
    EditView *guardedView() const;
    void askApplyUnderneath(const std::function<void(EditView *)> &apply);
    void mirrorView(EditView *view, EditManagerUIWidgets *widgets);
    static void mirrorFontBoxes(EditManagerUIWidgets &w, const QString &family);
    static void mirrorSizeBoxes(EditManagerUIWidgets &w, int size);
    void setAlignmentOf(Qt::Alignment alignment);

    QPointer<QObject> m_followed;
    std::unique_ptr<EditManagerUIWidgets> m_widgets;
    // A view's answer is kept with the object that gave it, so that a new view at the address
    // of a destroyed one is asked afresh.
    struct PasteAnswer
    {
        QPointer<QObject> view;
        bool accepted = false;
    };
    // Null when the view has no answer for the data on the clipboard now.
    const PasteAnswer *pasteAnswer(EditView *view) const;
    // The paste-here entry of a view's menus: when it pastes at a point and takes the data.
    bool offersPasteHere(EditView *view, bool readOnly) const;
    QHash<EditView *, PasteAnswer> m_pasteAccepted;
    // Set while the controls show the view's state: what they report then is no user choice.
    bool m_mirroring = false;
};

} // namespace EditMan
} // namespace Orvan
