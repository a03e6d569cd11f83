#pragma once

#include <QColor>
#include <QString>

class QTextEdit;
class QWidget;

// Helpers the text views and editors use on text edits: colours from the document style,
// searching, and marking every match of a search.
namespace Orvan {
namespace UIUtil {

// The base colour of the widget's palette (active and inactive) and a style sheet with
// the background and selection colours.
void setTextEditColors(QWidget *widget, const QColor &background, const QColor &selectionBackground,
                       const QColor &selectionText);
// A style sheet with the selection colours only; the palette is left alone.
void setTextEditSelectionColors(QWidget *widget, const QColor &selectionBackground, const QColor &selectionText);
// The same colours through the widget's palette alone, with the text colour when it is valid:
// a widget made by the hundred (the text view's idea editors) pays no style sheet each.
void setTextEditPaletteColors(QWidget *widget, const QColor &background, const QColor &selectionBackground,
                              const QColor &selectionText, const QColor &text = QColor());
// Gives all of the edit's text the colour.
void setTextEditTextColor(QTextEdit *edit, const QColor &colour);
void clearExtraSelections(QTextEdit *edit);

// Marks every match with the colours, replacing earlier marks, and answers how many there
// are; the edit's cursor stays where it was.
int highlightAllMatches(QTextEdit *edit, const QString &text, bool caseSensitive, bool wholeWords,
                 const QColor &foreground, const QColor &background);
// One search from the edit's cursor, forward or backward; selects the match.
bool findInTextEdit(QTextEdit *edit, const QString &text, bool caseSensitive, bool wholeWords, bool forward);

} // namespace UIUtil
} // namespace Orvan
