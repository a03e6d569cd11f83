/*
 * Connects one slot to the matching signals by method index and finds each signal's name through
 * the sender when it fires.
 */
#include "tests/document/styles/SignalRecorder.h"

#include <QMetaMethod>

SignalRecorder::SignalRecorder(QObject *watched)
{
    const QMetaObject *meta = watched->metaObject();
    // Having no parameters, the slot fits signals of any signature.
    const int slot = metaObject()->indexOfSlot("record()");
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal && method.name().contains("Changed"))
            QMetaObject::connect(watched, i, this, slot);
    }
}

void SignalRecorder::record()
{
    names << QString::fromLatin1(sender()->metaObject()->method(senderSignalIndex()).name());
}
