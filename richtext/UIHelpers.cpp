/*
 * Maps tool-button size numbers to pixels and names through one constant table, and calls slots
 * that are known only by their text. A SLOT() text is first resolved to a QMetaMethod, whose
 * parameters are then checked against the value before the call. The colour dialog builds on both
 * steps: it resolves its slots up front and calls them when the user chooses or cancels.
 */
#include "richtext/UIHelpers.h"

#include "richtext/RichTextLogging.h"

#include <QColorDialog>
#include <QMetaMethod>
#include <QPointer>
#include <QThread>

namespace Orvan {
namespace UIUtil {

namespace {

struct ButtonSize
{
    const char *key;
    const char *displayName;
    int value;
    int pixels;
};

const ButtonSize buttonSizes[] = {
    {"tiny", "Tiny", 0, 16},
    {"small", "Small", 1, 24},
    {"normal", "Normal", 2, 32},
    {"large", "Large", 3, 48},
    {"huge", "Huge", 4, 64},
};

// Compares the stored value, not the array position or the pixels: 3 finds "large" with 48 pixels.
// The pointer leads into the static table, so it stays valid.
const ButtonSize *findSize(int value)
{
    for (const ButtonSize &size : buttonSizes) {
        if (size.value == value)
            return &size;
    }
    return nullptr;
}

} // namespace

QMetaMethod slotMethod(QObject *receiver, const char *slot, bool warnWhenMissing)
{
    if (!receiver || !slot || !*slot)
        return {};
    // SLOT() puts a code digit in front of the signature.
    const char *signature = (*slot >= '0' && *slot <= '9') ? slot + 1 : slot;
    // indexOfMethod compares signatures as exact text, so "pick( const QColor & )" must first
    // become "pick(QColor)".
    const QByteArray normalized = QMetaObject::normalizedSignature(signature);
    const int index = receiver->metaObject()->indexOfMethod(normalized.constData());
    if (index < 0) {
        if (warnWhenMissing)
            qCWarning(lcRichText) << "No such slot" << normalized << "on" << receiver;
        return {};
    }
    return receiver->metaObject()->method(index);
}

bool invokeSlot(QObject *receiver, const QMetaMethod &slot, const QVariant &argument)
{
    if (!receiver || !slot.isValid())
        return false;
    if (slot.parameterCount() == 0)
        return slot.invoke(receiver);
    // The argument goes on as an untyped pointer to the variant's data, so the types must be
    // identical; no conversion is tried.
    if (slot.parameterCount() != 1 || slot.parameterType(0) != argument.userType()) {
        qCWarning(lcRichText) << "Slot" << slot.methodSignature() << "does not take a" << argument.typeName();
        return false;
    }
    return slot.invoke(receiver, QGenericArgument(argument.typeName(), argument.constData()));
}

int buttonSizePixels(int value)
{
    const ButtonSize *size = findSize(value);
    return size ? size->pixels : 32;
}

QString buttonSizeName(int value)
{
    const ButtonSize *size = findSize(value);
    return size ? QString::fromLatin1(size->key) : QString();
}

int buttonSizeFromName(const QString &key)
{
    for (const ButtonSize &size : buttonSizes) {
        if (key == QLatin1String(size.key))
            return size.value;
    }
    // Sizes start at 0, so 0 cannot stand for an unknown key.
    return -1;
}

void openColorDialog(QWidget *parent, const QString &title, const QColor &colour,
                     QObject *receiver, const char *colourSelectedSlot, const char *rejectedSlot)
{
    auto *dialog = new QColorDialog(colour, parent);
    dialog->setWindowTitle(title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);

    const QMetaMethod selected = slotMethod(receiver, colourSelectedSlot);
    if (selected.isValid()) {
        // The receiver is also the connection's context: destroying it drops the connection, so
        // the captured pointer is not used afterwards.
        QObject::connect(dialog, &QColorDialog::colorSelected, receiver, [receiver, selected](const QColor &chosen) {
            invokeSlot(receiver, selected, QVariant::fromValue(chosen));
        });
    }
    const QMetaMethod rejected = slotMethod(receiver, rejectedSlot);
    if (rejected.isValid()) {
        QObject::connect(dialog, &QDialog::rejected, receiver,
                         [receiver, rejected]() { rejected.invoke(receiver); });
    }
    dialog->open();
}

int sleepMilliseconds(int ms)
{
    // msleep takes an unsigned count; a negative value would turn into a huge wait.
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
    return ms;
}

} // namespace UIUtil
} // namespace Orvan
