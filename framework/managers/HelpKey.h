#pragma once

#include <QString>

#include <functional>

class QObject;
class QWidget;

namespace Orvan {
namespace OrvanBase {

class Container;

// The container of the document window a widget belongs to: the first one held by the widget
// or one of its parents (a dialog's parent window included); null when it has none.
Container *windowContainer(const QWidget *widget);

// Asks the help manager of the widget's window, or of any open document window when the widget
// belongs to none, to show a page. False when no help manager could be asked.
bool showHelpPageFor(const QWidget *widget, const QString &page);

// F1 anywhere in the dialog opens the page the function names at the moment the key is pressed,
// as a settings page's Help button does; the dialog stays open.
void answerHelpKey(QWidget *dialog, std::function<QString()> page);
void answerHelpKey(QWidget *dialog, const QString &page);

} // namespace OrvanBase
} // namespace Orvan
