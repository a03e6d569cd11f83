// The text-formatting commands of the edit manager and the mirroring of the focused view's
// formatting in its controls.
#include "ribbon/edit/EditManager.h"

#include "framework/app/SplashScreen.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/managers/Container.h"
#include "framework/views/EditView.h"
#include "widgets/controls/Action.h"
#include "widgets/controls/AnimatedAction.h"
#include "widgets/controls/ComboBox.h"
#include "widgets/controls/FontComboBox.h"
#include "widgets/controls/HighlighterPenToolButtonMenu.h"
#include "widgets/controls/ListStyleToolButtonMenu.h"
#include "widgets/controls/TextColorAction.h"
#include "widgets/controls/ToolButtonMenu.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDialog>
#include <QMainWindow>
#include <QMenu>
#include <QSignalBlocker>

namespace Orvan {
namespace EditMan {

namespace {

QWidget *mainWindowOf(const OrvanBase::Container *container)
{
    return container ? container->mainWindow() : nullptr;
}

// The entry with an empty text stands for a mixed selection; it is added only while needed.
int emptyEntry(QComboBox *box)
{
    // The match must be exact, for a search for texts that begin with or contain an empty string
    // would already hit the first entry.
    return box->findText(QString(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

// A family shows as its entry, appended when the list lacks it; an empty family (a mixed
// selection) as the empty entry, which goes again once a single family is shown.
void showFamily(QComboBox *box, const QString &family, Qt::MatchFlags match)
{
    int index = emptyEntry(box);
    if (!family.isEmpty()) {
        // The empty entry goes before the search, so the index found next holds for the list as it
        // then stands.
        if (index >= 0)
            box->removeItem(index);
        index = box->findText(family, match);
    }
    // Two cases end here: a family the list lacks, and a mixed selection whose empty entry is not
    // there yet. With two families listed, either one is appended at index 2.
    if (index < 0) {
        box->addItem(family);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

} // namespace

// Blocking the manager's signals does not by itself keep Qt from calling its slots, so the
// commands that ask here get null while signals are blocked, just as with no focused view, and
// change nothing.
EditView *EditManager::guardedView() const
{
    return signalsBlocked() ? nullptr : focusedEditView();
}

// Callers have changed the view itself already; this offers the same change for its subtree
// through the callback. A view that cannot apply to a subtree brings up no question.
void EditManager::askApplyUnderneath(const std::function<void(EditView *)> &apply)
{
    EditView *view = focusedEditView();
    if (!view || !view->canApplyToSubtree())
        return;
    const QMessageBox::StandardButton answer = UIUtil::SplashScreen::question(
        mainWindowOf(container()), tr("Apply change to all ideas?"),
        tr("Do you want to apply the same change to all ideas underneath this one?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    // The question runs its own event loop: the view may have lost the focus or gone.
    if (answer == QMessageBox::Yes && focusedEditView() == view)
        apply(view);
}

void EditManager::textBold(bool on)
{
    if (EditView *view = guardedView())
        view->setBold(on);
}

void EditManager::textItalic(bool on)
{
    if (EditView *view = guardedView())
        view->setItalic(on);
}

void EditManager::textUnderline(bool on)
{
    if (EditView *view = guardedView())
        view->setUnderlined(on);
}

void EditManager::increaseFontSize()
{
    if (EditView *view = guardedView())
        view->increaseFontSize();
}

void EditManager::decreaseFontSize()
{
    if (EditView *view = guardedView())
        view->decreaseFontSize();
}

void EditManager::setAlignmentOf(Qt::Alignment alignment)
{
    if (EditView *view = guardedView())
        view->setAlignment(alignment);
}

void EditManager::editAlignLeft()
{
    setAlignmentOf(Qt::AlignLeft);
}

void EditManager::editAlignRight()
{
    setAlignmentOf(Qt::AlignRight);
}

// Qt::AlignCenter is the horizontal and the vertical centre flag together; mirrorView() tests the
// two separately.
void EditManager::editAlignCenter()
{
    setAlignmentOf(Qt::AlignCenter);
}

void EditManager::editAlignJustify()
{
    setAlignmentOf(Qt::AlignJustify);
}

void EditManager::editAlignTop()
{
    setAlignmentOf(Qt::AlignTop);
}

void EditManager::editAlignVCenter()
{
    setAlignmentOf(Qt::AlignVCenter);
}

void EditManager::editAlignBottom()
{
    setAlignmentOf(Qt::AlignBottom);
}

// The slot gets no state, so it reads the action's: checked gives 1, unchecked falls back to 0,
// the code editAlignNormal() sends. Subscript uses 2, and mirrorView() reads the same codes back
// from the view.
void EditManager::editAlignSuperScript()
{
    EditView *view = guardedView();
    if (view && m_widgets && m_widgets->superscript)
        view->setVerticalAlignment(m_widgets->superscript->isChecked() ? 1 : 0);
}

void EditManager::editAlignSubScript()
{
    EditView *view = guardedView();
    if (view && m_widgets && m_widgets->subscript)
        view->setVerticalAlignment(m_widgets->subscript->isChecked() ? 2 : 0);
}

void EditManager::editAlignNormal()
{
    if (EditView *view = guardedView())
        view->setVerticalAlignment(0);
}

void EditManager::editListStyle(QTextListFormat::Style style)
{
    if (EditView *view = guardedView())
        view->setListStyle(style);
}

void EditManager::editAddNote()
{
    EditView *view = guardedView();
    if (view && view->canAddNote())
        view->addNote();
}

void EditManager::editNextNote()
{
    EditView *view = guardedView();
    if (view && view->canAddNote())
        view->nextNote();
}

void EditManager::editPreviousNote()
{
    EditView *view = guardedView();
    if (view && view->canAddNote())
        view->previousNote();
}

// Asks focusedEditView() directly, so it still works while the manager's signals are blocked, as
// do the family, size and colour setters below.
void EditManager::setShowParagraphStructure(bool on)
{
    if (EditView *view = focusedEditView())
        view->setShowParagraphStructure(on);
}

void EditManager::setTextFamily(const QString &family)
{
    EditView *view = focusedEditView();
    if (!view)
        return;
    view->setFontFamily(family);
    askApplyUnderneath([family](EditView *target) { target->setFontFamilyForSubtree(family); });
}

void EditManager::setFontFamily(const QFont &font)
{
    EditView *view = focusedEditView();
    // The boxes also change their entry while mirroring the view: that is no choice.
    if (!view || m_mirroring || view->currentFontFamily() == font.family())
        return;
    // A copy, since font is a reference and the question's event loop runs before the callback
    // uses the family.
    const QString family = font.family();
    view->setFontFamily(family);
    askApplyUnderneath([family](EditView *target) { target->setFontFamilyForSubtree(family); });
}

void EditManager::setTextSize(const QString &text)
{
    EditView *view = focusedEditView();
    if (!view)
        return;
    // The empty entry of a mixed selection, or no number at all, is no size to apply.
    const int size = text.toInt();
    // "12" gives 12; toInt() gives 0 for an empty text and for "10.5" alike, so both stop here
    // before the view or its subtree changes.
    if (size <= 0)
        return;
    view->setFontSize(size);
    askApplyUnderneath([size](EditView *target) { target->setFontSizeForSubtree(size); });
}

void EditManager::setTextColor(const QColor &color)
{
    if (EditView *view = focusedEditView())
        view->setTextColor(color);
    if (m_widgets && m_widgets->textColor)
        m_widgets->textColor->setTextColor(color);
}

void EditManager::setTextBackgroundColor(const QColor &color)
{
    if (EditView *view = focusedEditView())
        view->setTextBackgroundColor(color);
}

void EditManager::resetTextBackgroundColor()
{
    EditView *view = focusedEditView();
    if (!view)
        return;
    view->resetTextBackgroundColor();
    askApplyUnderneath([](EditView *target) { target->resetTextBackgroundColorForSubtree(); });
}

void EditManager::textColorDialog()
{
    EditView *view = focusedEditView();
    if (!view)
        return;
    auto *dialog = new QColorDialog(view->currentTextColor(), mainWindowOf(container()));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(tr("Select Text Color"));
    // The colour goes to whichever view is followed when the user confirms.
    connect(dialog, &QColorDialog::colorSelected, this, &EditManager::setTextColor);
    // Non-modal: several may be open while the user goes on editing.
    dialog->show();
}

void EditManager::textFontDialog()
{
    EditView *view = focusedEditView();
    if (!view)
        return;
    const bool wantsNotice = view->notifiesFontDialog();
    auto *dialog = new QFontDialog(view->currentFont());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The font goes to the view the dialog was opened from, and never to one destroyed since.
    QPointer<QObject> source = m_followed;
    // The dialog is the connection's context, so the lambda goes with it. view is a raw pointer
    // and may be used only while source, the object followed at opening time, still exists.
    connect(dialog, &QFontDialog::fontSelected, dialog, [source, view](const QFont &font) {
        if (source)
            view->setFont(font);
    });
    dialog->show();
    // show() returns at once, so the view hears of the dialog while it is open.
    if (wantsNotice)
        view->fontDialogOpened();
}

// --- mirroring ---

void EditManager::mirrorFontBoxes(EditManagerUIWidgets &w, const QString &family)
{
    // The boxes report changes to setFontFamily(QFont), which ignores the view's own family.
    if (QFontComboBox *box = w.ribbonFontBox)
        showFamily(box, family, Qt::MatchFixedString);
    // The two boxes guard and match differently. The ribbon box reports its change and
    // setFontFamily() drops it because of m_mirroring; it also ignores case, so "arial" finds
    // "Arial". The tool bar box is silenced by a blocker and matches exactly, so "arial" would be
    // appended as an entry of its own.
    if (OrvanWidgets::FontComboBox *box = w.toolBarFontBox) {
        if (QFontComboBox *inner = box->fontComboBox()) {
            const QSignalBlocker blocker(inner);
            showFamily(inner, family, Qt::MatchExactly | Qt::MatchCaseSensitive);
        }
    }
}

// A size of -1 stands for a mixed selection and shows as an empty entry, kept only while needed.
// The ribbon box stores the number as item data, while the tool bar box is searched by its texts.
void EditManager::mirrorSizeBoxes(EditManagerUIWidgets &w, int size)
{
    if (QComboBox *box = w.ribbonSizeBox) {
        const QSignalBlocker blocker(box);
        int index = box->findData(size);
        if (size != -1) {
            const int mixed = box->findData(-1);
            if (mixed >= 0)
                box->removeItem(mixed);
            // Searched again, since taking out the mixed entry may have moved the others. From a
            // mixed selection to size 13 in a list without it: the -1 entry goes, findData(13)
            // gives -1, and "13" is appended with 13 as its data.
            index = box->findData(size);
        }
        if (index < 0) {
            box->addItem(size == -1 ? QString() : QString::number(size), size);
            index = box->count() - 1;
        }
        box->setCurrentIndex(index);
    }
    if (OrvanWidgets::ComboBox *box = w.toolBarSizeBox) {
        QComboBox *inner = box->comboBox();
        if (!inner)
            return;
        int index = -1;
        if (size == -1) {
            index = emptyEntry(inner);
        } else {
            const int mixed = emptyEntry(inner);
            if (mixed >= 0)
                inner->removeItem(mixed);
            for (int i = 0; i < inner->count() && index < 0; ++i) {
                bool ok = false;
                // toInt() gives 0 for a text that is no number; ok keeps such an entry from
                // matching a size of 0.
                if (inner->itemText(i).toInt(&ok) == size && ok)
                    index = i;
            }
        }
        if (index < 0) {
            // The first entry added to an empty box becomes the current one and would send a
            // signal.
            const QSignalBlocker blocker(inner);
            inner->addItem(size == -1 ? QString() : QString::number(size));
            index = inner->count() - 1;
        }
        box->setCurrentItemSilently(index);
    }
}

// Data flows one way here, from the view to the controls, and widgets must not be null. The
// controls themselves are optional, so each group is updated only when the pieces it needs exist.
// The actions are set silently, or mirroring could run the formatting commands.
void EditManager::mirrorView(EditView *view, EditManagerUIWidgets *widgets)
{
    EditManagerUIWidgets &w = *widgets;
    if (w.ribbonFontBox || w.toolBarFontBox) {
        // The flag spans only the font boxes: setFontFamily() returns early while it is set, so
        // their changes do not reach the view. It must be cleared afterwards, or the user's own
        // choices would be dropped too.
        m_mirroring = true;
        mirrorFontBoxes(w, view->currentFontFamily());
        m_mirroring = false;
    }
    mirrorSizeBoxes(w, view->currentFontSize());
    using OrvanWidgets::setActionCheckedSilently;
    if (w.bold)
        setActionCheckedSilently(w.bold, view->isBold());
    if (w.underline)
        setActionCheckedSilently(w.underline, view->isUnderlined());
    if (w.italic)
        setActionCheckedSilently(w.italic, view->isItalic());

    // The button shows the script in use. With 2 that is subscript; with 0 neither action is
    // checked and superscript is the one offered.
    if (w.scriptButton && w.superscript && w.subscript) {
        const int script = view->verticalAlignment();
        setActionCheckedSilently(w.superscript, script == 1);
        setActionCheckedSilently(w.subscript, script == 2);
        w.scriptButton->setDefaultAction(script == 2 ? w.subscript : w.superscript);
    }
    if (w.listStyle)
        w.listStyle->setStyle(view->listStyle());

    // The button takes the face of the matching entry. Each flag is tested on its own: for
    // Qt::AlignCenter the centre entry matches, and with no horizontal flag set all four are
    // unchecked and left stays the default.
    if (w.horizontalAlignment && w.alignLeft && w.alignCenter && w.alignRight && w.alignJustify) {
        const Qt::Alignment flags = view->alignment();
        QAction *shown = w.alignLeft;
        const std::pair<QAction *, Qt::AlignmentFlag> entries[] = {{w.alignLeft, Qt::AlignLeft},
                                                                   {w.alignCenter, Qt::AlignHCenter},
                                                                   {w.alignRight, Qt::AlignRight},
                                                                   {w.alignJustify, Qt::AlignJustify}};
        for (const auto &entry : entries) {
            const bool on = flags.testFlag(entry.second);
            setActionCheckedSilently(entry.first, on);
            if (on)
                shown = entry.first;
        }
        w.horizontalAlignment->setDefaultAction(shown);
    }
    // The same flags are read for their vertical part: Qt::AlignCenter checks the middle entry,
    // and without a vertical flag top stays the default.
    if (w.verticalAlignment && w.alignTop && w.alignVCenter && w.alignBottom) {
        const Qt::Alignment flags = view->alignment();
        QAction *shown = w.alignTop;
        const std::pair<QAction *, Qt::AlignmentFlag> entries[] = {
            {w.alignTop, Qt::AlignTop}, {w.alignVCenter, Qt::AlignVCenter}, {w.alignBottom, Qt::AlignBottom}};
        for (const auto &entry : entries) {
            const bool on = flags.testFlag(entry.second);
            setActionCheckedSilently(entry.first, on);
            if (on)
                shown = entry.first;
        }
        w.verticalAlignment->setDefaultAction(shown);
    }
    if (w.textColor)
        w.textColor->setTextColor(view->currentTextColor());
}

// --- the formatting context menu ---

void EditManager::addFormatMenu(EditView *, QMenu *menu, int iconSize, const QFont *font)
{
    // The entries work through the existing actions, so the menu needs no formatting code of its
    // own, and the font given decides only the ticks. Without a menu or the widgets nothing is
    // added.
    if (!menu || !m_widgets)
        return;
    EditManagerUIWidgets &w = *m_widgets;
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    auto icon = [icons, iconSize](const char *name) {
        return icons ? QIcon(icons->pixmap(QLatin1String(name), iconSize)) : QIcon();
    };
    const QFont shown = font ? *font : QFont();
    // An action that is missing or disabled gets no entry. The tick comes from the font, while a
    // click toggles the action itself, whose connections then do the work.
    auto toggleEntry = [&](QAction *action, const char *iconName, bool checked) {
        if (!action || !action->isEnabled())
            return;
        QAction *entry = menu->addAction(icon(iconName), action->text());
        entry->setShortcut(action->shortcut());
        entry->setCheckable(true);
        entry->setChecked(checked);
        connect(entry, &QAction::triggered, action, &QAction::toggle);
    };
    // For commands without a state: the click triggers the action. The text is passed in because
    // some entries carry a wording of their own.
    auto triggerEntry = [&](QAction *action, const QIcon &entryIcon, const QString &text) {
        if (!action || !action->isEnabled())
            return;
        QAction *entry = menu->addAction(entryIcon, text);
        entry->setShortcut(action->shortcut());
        connect(entry, &QAction::triggered, action, &QAction::trigger);
    };

    // Weights above Medium count as bold, so DemiBold is ticked as well; for italic, an oblique
    // style counts too.
    toggleEntry(w.bold, "bold", shown.weight() > QFont::Medium);
    toggleEntry(w.italic, "italic", shown.style() != QFont::StyleNormal);
    toggleEntry(w.underline, "underline", shown.underline());
    // The text is read before triggerEntry() can test the pointer, so the test is needed here.
    if (w.fontSizeIncrease)
        triggerEntry(w.fontSizeIncrease, icon("increasefontsize"), w.fontSizeIncrease->text());
    if (w.fontSizeDecrease)
        triggerEntry(w.fontSizeDecrease, icon("decreasefontsize"), w.fontSizeDecrease->text());
    triggerEntry(w.textColor, QIcon(), tr("&Text Color..."));
    // The pen is a button and not an action, so the lambdas above do not fit it and its entry
    // clicks the button instead.
    if (OrvanWidgets::HighlighterPenToolButtonMenu *pen = w.highlighterPen; pen && pen->isEnabled()) {
        QAction *entry = menu->addAction(tr("&Apply Highlighter Pen..."));
        entry->setShortcut(pen->shortcut());
        connect(entry, &QAction::triggered, pen, &QAbstractButton::click);
    }
    triggerEntry(w.fontDialog, QIcon(), tr("&Font..."));
}

} // namespace EditMan
} // namespace Orvan
