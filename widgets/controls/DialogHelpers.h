#pragma once

#include <QEvent>
#include <QMessageBox>
#include <QPoint>
#include <QString>

class QFont;
class QObject;
class QWidget;

namespace Orvan {
namespace UIUtil {

// Runs a modal long-message dialog (no icon for icon 0, no informative line for an empty
// informative text) and answers the standard button that closed it, 0 when the window was
// closed without a button.
int showLongMessage(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
                    const QString &longText, const QString &informativeText, QMessageBox::StandardButtons buttons,
                    QMessageBox::StandardButton defaultButton);

// Opens a self-deleting font dialog with QDialog::open (returns at once). The slots are
// SLOT(...) texts and may be null; the selected slot may take the chosen QFont or nothing.
void openFontDialog(QWidget *parent, const QString &title, const QFont &font, QObject *receiver,
                    const char *selectedSlot, const char *rejectedSlot);

// Delivers a mouse event at a widget-local position straight through the application's
// notify, as if it had come from the window system.
void simulateMouseEvent(QWidget *widget, QEvent::Type type, const QPoint &localPos, Qt::MouseButton button,
                        Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

} // namespace UIUtil
} // namespace Orvan
