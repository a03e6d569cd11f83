#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QTextListFormat>

class QMenu;
class QMimeData;
class QObject;
class QWidget;

namespace Orvan {
namespace UIUtil {
class PieMenuIF;
}

namespace EditMan {

// Mix-in of the views that take part in editing: the edit manager calls the action of
// each of its commands here and enables the command by the matching query. The defaults
// describe a view that can do nothing: queries answer false, actions do nothing.
class EditView
{
public:
    explicit EditView(QObject *container);
    virtual ~EditView();

    // Asked before the font dialog opens; when true, fontDialogOpened() follows its opening.
    virtual bool notifiesFontDialog() const { return false; }
    virtual void fontDialogOpened() {}

    virtual bool canCopy() const { return false; }
    virtual void copy() {}
    virtual bool canPaste() const { return false; }
    virtual void paste() {}
    virtual bool canPasteAtPos() const { return false; }
    virtual void pasteAtPos() {}
    virtual bool canCut() const { return false; }
    virtual void cut() {}
    virtual bool canDelete() const { return false; }
    virtual void deleteSelection() {}
    virtual bool canExpand() const { return false; }
    virtual void expand() {}
    virtual bool canShrink() const { return false; }
    virtual void shrink() {}
    virtual bool canSelectAll() const { return false; }
    virtual void selectAll() {}
    // When false, Copy, Cut, Delete, Expand and Shrink are disabled whatever their queries say.
    virtual bool hasSelection() const { return false; }
    // Asked with the clipboard's data whenever the clipboard changes.
    virtual bool canInsertMimeData(const QMimeData *) const { return false; }
    virtual bool canUseHighlighterPen() const { return false; }
    virtual bool canFitTitle() const { return false; }
    virtual void fitTitle() {}

    // Enables the font and format widgets.
    virtual bool canFormatText() const { return false; }
    virtual QFont currentFont() const { return QFont(); }
    virtual QString currentFontFamily() const { return QString(); }
    virtual int currentFontSize() const { return -1; }
    virtual QColor currentTextColor() const { return QColor(Qt::black); }
    virtual QColor currentBackgroundColor() const { return QColor(Qt::transparent); }
    virtual int isBold() const { return 0; }
    virtual int isItalic() const { return 0; }
    virtual int isUnderlined() const { return 0; }
    virtual void setFont(const QFont &) {}
    virtual void setFontFamily(const QString &) {}
    virtual void setBold() { setBold(true); }
    virtual void setBold(bool) {}
    virtual void setItalic() { setItalic(true); }
    virtual void setItalic(bool) {}
    virtual void setUnderlined() { setUnderlined(true); }
    virtual void setUnderlined(bool) {}
    virtual void setFontSize(int) {}
    virtual void setTextColor(const QColor &) {}
    virtual void setTextBackgroundColor(const QColor &) {}
    virtual void resetTextBackgroundColor() {}
    virtual void increaseFontSize() {}
    virtual void decreaseFontSize() {}

    // When true after a font-family, font-size or background reset, the edit manager
    // offers to apply the same change to every idea underneath.
    virtual bool canApplyToSubtree() const { return false; }
    virtual void setFontFamilyForSubtree(const QString &) {}
    virtual void setFontSizeForSubtree(int) {}
    virtual void resetTextBackgroundColorForSubtree() {}

    // Superscript and subscript, in QTextCharFormat::VerticalAlignment values
    // (0 normal, 1 superscript, 2 subscript).
    virtual bool canSetScript() const { return false; }
    virtual int verticalAlignment() const { return 0; }
    virtual void setVerticalAlignment(int) {}

    virtual bool canAlignVertically() const { return false; }
    virtual bool canAlignHorizontally() const { return false; }
    virtual Qt::Alignment alignment() const { return Qt::Alignment(); }
    virtual void setAlignment(Qt::Alignment) {}

    virtual bool canSetListStyle() const { return false; }
    virtual void setListStyle(QTextListFormat::Style) {}
    virtual QTextListFormat::Style listStyle() const { return QTextListFormat::ListStyleUndefined; }

    virtual bool canAddNote() const { return false; }
    virtual void addNote() {}
    virtual bool canGoToNextNote() const { return false; }
    virtual void nextNote() {}
    virtual bool canGoToPreviousNote() const { return false; }
    virtual void previousNote() {}

    virtual bool canShowParagraphStructure() const { return false; }
    virtual void setShowParagraphStructure(bool) {}
    virtual bool showsParagraphStructure() const { return false; }

    // Reach the window's edit manager while the container lives; otherwise nothing.
    void watchFocus(QObject *view, QWidget *widget, bool childFlag);
    void addToPieMenu(UIUtil::PieMenuIF *menu, bool readOnly);
    void addToContextMenu(QMenu *menu, bool readOnly);
    void addFormatMenu(QMenu *menu, int iconSize, const QFont *font);

private:
    QPointer<QObject> m_container;
};

} // namespace EditMan
} // namespace Orvan
