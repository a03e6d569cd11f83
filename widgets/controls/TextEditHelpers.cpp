/*
 * Colours text edits and searches them. Widget colours go through a style sheet, the palette or
 * both, while setTextEditTextColor changes the document's own formats. Both searches build their
 * flags in textEditFindFlags and move the edit's cursor through QTextEdit::find: findInTextEdit
 * leaves the match selected, whereas highlightAllMatches walks the document, stores the matches as
 * extra selections and puts the cursor back. A null edit or widget is ignored throughout.
 */
#include "widgets/controls/TextEditHelpers.h"

#include "richtext/TextForms.h"

#include <QPalette>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace Orvan {
namespace UIUtil {

namespace {

QTextDocument::FindFlags textEditFindFlags(bool caseSensitive, bool wholeWords)
{
    QTextDocument::FindFlags flags;
    if (caseSensitive)
        flags |= QTextDocument::FindCaseSensitively;
    if (wholeWords)
        flags |= QTextDocument::FindWholeWords;
    return flags;
}

} // namespace

void setTextEditColors(QWidget *widget, const QColor &background, const QColor &selectionBackground,
                       const QColor &selectionText)
{
    if (!widget)
        return;
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::Active, QPalette::Base, background);
    palette.setBrush(QPalette::Inactive, QPalette::Base, background);
    widget->setPalette(palette);
    // The new sheet replaces whatever sheet the widget had, so this and setTextEditSelectionColors
    // do not add up: the last call wins.
    widget->setStyleSheet(QStringLiteral("QTextEdit { background-color: %1; selection-background-color: %2; "
                                         "selection-color: %3;}")
                              .arg(colorToHtmlString(background), colorToHtmlString(selectionBackground),
                                   colorToHtmlString(selectionText)));
}

void setTextEditPaletteColors(QWidget *widget, const QColor &background, const QColor &selectionBackground,
                              const QColor &selectionText, const QColor &text)
{
    if (!widget)
        return;
    QPalette palette = widget->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setBrush(group, QPalette::Base, background);
        palette.setBrush(group, QPalette::Highlight, selectionBackground);
        palette.setBrush(group, QPalette::HighlightedText, selectionText);
        if (text.isValid())
            palette.setBrush(group, QPalette::Text, text);
    }
    // Setting a palette is passed down to every child and repolishes them: the text view
    // sets the same colours on each refresh of an editor, which then costs nothing.
    const QPalette &current = widget->palette();
    // Palette equality compares brushes, not which of them were set explicitly; the resolve mask
    // adds that, so a widget that merely inherits equal colours still gets them as its own.
    if (palette == current && palette.resolve() == current.resolve())
        return;
    widget->setPalette(palette);
}

void setTextEditSelectionColors(QWidget *widget, const QColor &selectionBackground, const QColor &selectionText)
{
    if (!widget)
        return;
    widget->setStyleSheet(QStringLiteral("QTextEdit { selection-background-color: %1; selection-color: %2;}")
                              .arg(colorToHtmlString(selectionBackground), colorToHtmlString(selectionText)));
}

void setTextEditTextColor(QTextEdit *edit, const QColor &colour)
{
    if (!edit)
        return;
    QTextCursor cursor(edit->document());
    cursor.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setForeground(QBrush(colour, Qt::SolidPattern));
    // Merging changes the foreground alone and keeps bold, fonts and other formatting; the
    // separate cursor leaves the edit's own selection as it was.
    cursor.mergeCharFormat(format);
}

void clearExtraSelections(QTextEdit *edit)
{
    if (edit)
        edit->setExtraSelections({});
}

int highlightAllMatches(QTextEdit *edit, const QString &text, bool caseSensitive, bool wholeWords,
                 const QColor &foreground, const QColor &background)
{
    if (!edit || text.isEmpty())
        return 0;
    // find() searches onward from the edit's cursor and does not wrap, so the walk starts at the
    // top and ends after the last match; the copy taken here brings back position and selection.
    const QTextCursor remembered = edit->textCursor();
    edit->moveCursor(QTextCursor::Start);
    const QTextDocument::FindFlags flags = textEditFindFlags(caseSensitive, wholeWords);
    QList<QTextEdit::ExtraSelection> selections;
    while (edit->find(text, flags)) {
        QTextEdit::ExtraSelection selection;
        selection.cursor = edit->textCursor();
        selection.format.setBackground(background);
        selection.format.setForeground(foreground);
        selection.format.setProperty(QTextFormat::FullWidthSelection, true);
        selections.append(selection);
    }
    // With no match the list is empty, which clears the earlier marks.
    edit->setExtraSelections(selections);
    edit->setTextCursor(remembered);
    return selections.size();
}

bool findInTextEdit(QTextEdit *edit, const QString &text, bool caseSensitive, bool wholeWords, bool forward)
{
    if (!edit || text.isEmpty())
        return false;
    QTextDocument::FindFlags flags = textEditFindFlags(caseSensitive, wholeWords);
    if (!forward)
        flags |= QTextDocument::FindBackward;
    // Does not wrap: with no match between the cursor and the end searched towards, it returns
    // false and the cursor stays.
    return edit->find(text, flags);
}

} // namespace UIUtil
} // namespace Orvan
