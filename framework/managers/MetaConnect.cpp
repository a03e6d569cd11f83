/*
 * Connects a signal to a method by signature text at run time, finding both through the objects'
 * meta-objects.
 */
#include "framework/managers/MetaConnect.h"

#include <QByteArray>
#include <QMetaMethod>
#include <QMetaObject>
#include <QObject>

namespace Orvan {
namespace OrvanBase {

namespace {

QByteArray normalized(const char *signature)
{
    QByteArray text(signature);
    // The SIGNAL() macro turns docLocked(QString) into "2docLocked(QString)". No C++ name starts
    // with a digit, so dropping it loses nothing.
    if (!text.isEmpty() && text.at(0) >= '0' && text.at(0) <= '2')
        text.remove(0, 1);
    // Meta-object lookups compare exact text, so "message(int, const QString &)" must first become
    // "message(int,QString)".
    return QMetaObject::normalizedSignature(text.constData());
}

} // namespace

bool connectByName(const QObject *sender, const char *signal, const QObject *receiver, const char *method,
                   Qt::ConnectionType type)
{
    if (!sender || !receiver || !signal || !method)
        return false;
    const QMetaObject *senderMeta = sender->metaObject();
    const int signalIndex = senderMeta->indexOfSignal(normalized(signal).constData());
    if (signalIndex < 0)
        return false;
    const QMetaObject *receiverMeta = receiver->metaObject();
    const int methodIndex = receiverMeta->indexOfMethod(normalized(method).constData());
    if (methodIndex < 0)
        return false;
    // Also false when Qt refuses the connection, as for a UniqueConnection that already exists.
    return bool(QObject::connect(sender, senderMeta->method(signalIndex), receiver,
                                 receiverMeta->method(methodIndex), type));
}

} // namespace OrvanBase
} // namespace Orvan
