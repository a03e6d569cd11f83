/*
 * Bundles three independent window helpers: a blocking message dialog, a font dialog that reports
 * back later, and the direct delivery of a made-up mouse event. They share no state. The font
 * dialog differs from the other two in that its result arrives through slots after the function
 * has returned.
 */
#include "widgets/controls/DialogHelpers.h"

#include "framework/dialogs/LongMessageDialogImpl.h"
#include "richtext/UIHelpers.h"

#include <QApplication>
#include <QFontDialog>
#include <QMetaMethod>
#include <QMouseEvent>

namespace Orvan {
namespace UIUtil {

int showLongMessage(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
                    const QString &longText, const QString &informativeText, QMessageBox::StandardButtons buttons,
                    QMessageBox::StandardButton defaultButton)
{
    // QMessageBox and QDialogButtonBox share their standard-button values.
    LongMessageDialogImpl dialog(int(icon), title, text, longText, informativeText,
                                 QDialogButtonBox::StandardButtons(int(buttons)), int(defaultButton), parent, true);
    dialog.exec();
    return dialog.chosenButton();
}

void openFontDialog(QWidget *parent, const QString &title, const QFont &font, QObject *receiver,
                    const char *selectedSlot, const char *rejectedSlot)
{
    // Must live on the heap, because open() returns while the dialog is still showing; the
    // delete-on-close attribute then disposes of it.
    auto *dialog = new QFontDialog(font, parent);
    dialog->setWindowTitle(title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const QMetaMethod selected = slotMethod(receiver, selectedSlot);
    if (selected.isValid()) {
        // Naming receiver as the context ends the connection when receiver is destroyed, so the
        // lambda never runs with a dangling pointer. A slot text that gives no valid method simply
        // leaves its signal unconnected.
        QObject::connect(dialog, &QFontDialog::fontSelected, receiver, [receiver, selected](const QFont &chosen) {
            invokeSlot(receiver, selected, QVariant::fromValue(chosen));
        });
    }
    const QMetaMethod rejected = slotMethod(receiver, rejectedSlot);
    if (rejected.isValid())
        QObject::connect(dialog, &QDialog::rejected, receiver, [receiver, rejected]() { rejected.invoke(receiver); });
    dialog->open();
}

void simulateMouseEvent(QWidget *widget, QEvent::Type type, const QPoint &localPos, Qt::MouseButton button,
                        Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    if (!widget)
        return;
    // Qt offers no public way to mark an event as posted, so it goes out unmarked.
    QMouseEvent event(type, localPos, widget->mapToGlobal(localPos), button, buttons, modifiers);
    // notify() delivers before it returns, which is why the event can live on the stack.
    QApplication::instance()->notify(widget, &event);
}

} // namespace UIUtil
} // namespace Orvan
