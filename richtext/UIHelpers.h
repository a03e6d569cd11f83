#pragma once

#include <QColor>
#include <QMetaMethod>
#include <QString>
#include <QVariant>

class QObject;
class QWidget;

namespace Orvan {
namespace UIUtil {

// Named tool-button sizes: "tiny" 0 (16 px), "small" 1 (24 px), "normal" 2 (32 px),
// "large" 3 (48 px), "huge" 4 (64 px). The keys are what options and
// presentation styles store.
int buttonSizePixels(int value);                // 32 for a value not in the table
QString buttonSizeName(int value);              // empty for a value not in the table
int buttonSizeFromName(const QString &key);     // case-sensitive; -1 when unknown

// The receiver's method named by a SLOT(...) text (or a bare signature); an invalid method
// when the receiver or the text is null or the receiver has no such method (reported as a
// warning unless warnWhenMissing is false).
QMetaMethod slotMethod(QObject *receiver, const char *slot, bool warnWhenMissing = true);

// Calls the slot with the value, or with nothing when the slot takes no argument; a slot
// whose argument is of another type is not called (warning). Answers whether it was called.
bool invokeSlot(QObject *receiver, const QMetaMethod &slot, const QVariant &argument);

// Opens a self-deleting colour dialog with QDialog::open (window-modal, returns at
// once). The slots are given as SLOT(...) texts and may be null; the colour slot
// may take the chosen QColor or nothing.
void openColorDialog(QWidget *parent, const QString &title, const QColor &colour,
                     QObject *receiver, const char *colourSelectedSlot, const char *rejectedSlot);

// Blocks the calling thread for ms milliseconds when ms > 0; returns ms.
int sleepMilliseconds(int ms);

} // namespace UIUtil
} // namespace Orvan
