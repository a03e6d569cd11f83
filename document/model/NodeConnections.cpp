#include "document/model/Node.h"

#include "document/DocumentLogging.h"
#include "document/model/NodeOps.h"

#include <QHash>
#include <QMetaMethod>
#include <QPair>

#include <iterator>

namespace Orvan {
namespace Document {

// The signal connections a node records between nodes, so that undo can make and break
// them again.

namespace {
// The meta method named by a signature text with its leading code ("2sig(int)"). Every
// link made connects the same few texts, so the lookups are kept per class and text.
QMetaMethod methodFromText(const QObject *object, const QString &text, bool isSignal)
{
    if (!object || text.size() < 2)
        return QMetaMethod();
    const QMetaObject *meta = object->metaObject();
    using Key = QPair<const QMetaObject *, QPair<QString, bool>>;
    static QHash<Key, int> knownIndexes;
    const Key key(meta, qMakePair(text, isSignal));
    auto known = knownIndexes.constFind(key);
    if (known == knownIndexes.constEnd()) {
        const QByteArray signature =
            QMetaObject::normalizedSignature(text.mid(1).toLatin1().constData());
        const int index = isSignal ? meta->indexOfSignal(signature.constData())
                                   : meta->indexOfMethod(signature.constData());
        known = knownIndexes.insert(key, index);
    }
    return known.value() < 0 ? QMetaMethod() : meta->method(known.value());
}

// An empty text stands for any signal or slot, as in unlinking, which drops every
// connection recorded between two nodes.
bool textMatches(const QString &pattern, const QString &text)
{
    return pattern.isEmpty() || pattern == text;
}
} // namespace

bool ConnectionRecord::operator==(const ConnectionRecord &other) const
{
    return sender.data() == other.sender.data() && receiver.data() == other.receiver.data()
        && signal == other.signal && slot == other.slot;
}

void Node::connectTo(Node *sender, const QString &signal, Node *receiver, const QString &slot)
{
    // A connection that exists already needs no record: undoing the one that made it
    // breaks it, as undoing this one would. Linking reaches here twice for each end.
    if (sender && receiver && sender->hasConnectionRecord(receiver, signal, slot))
        return;
    pushOp(new NodeConnectToOp(this, sender, signal, receiver, slot), true);
}

void Node::disconnectFrom(Node *sender, const QString &signal, Node *receiver, const QString &slot)
{
    pushOp(new NodeDisconnectFromOp(this, sender, signal, receiver, slot), true);
}

void Node::connectAllTo(Node *sender, const SignalSlotPairs &pairs, Node *receiver)
{
    if (!sender || !receiver)
        return;
    SignalSlotPairs missing;
    for (const SignalSlotPair &pair : pairs) {
        if (!sender->hasConnectionRecord(receiver, pair.first, pair.second))
            missing.append(pair);
    }
    // All of them missing, as a new link finds: the caller's list is shared, not copied.
    if (missing.size() == pairs.size())
        missing = pairs;
    if (!missing.isEmpty())
        pushOp(new NodeConnectToOp(this, sender, missing, receiver), true);
}

void Node::disconnectAllFrom(Node *sender, const SignalSlotPairs &pairs, Node *receiver)
{
    pushOp(new NodeDisconnectFromOp(this, sender, pairs, receiver), true);
}

void Node::reserveConnectionRecords(Node *sender, Node *receiver, int count)
{
    if (!sender || !receiver)
        return;
    for (Node *owner : {sender, receiver}) {
        QVector<ConnectionRecord> &records =
            owner->m_connectionRecords[owner == sender ? receiver : sender];
        records.reserve(records.size() + count);
        if (sender == receiver)
            break;
    }
}

bool Node::hasConnectionRecord(const Node *receiver, const QString &signal,
                               const QString &slot) const
{
    const auto found = m_connectionRecords.constFind(receiver);
    if (found == m_connectionRecords.constEnd())
        return false;
    for (const ConnectionRecord &record : found.value()) {
        if (record.sender.data() == this && record.receiver.data() == receiver
            && record.signal == signal && record.slot == slot)
            return true;
    }
    return false;
}

QList<ConnectionRecord> Node::connectionRecords() const
{
    QList<ConnectionRecord> records;
    for (const QVector<ConnectionRecord> &shared : m_connectionRecords) {
        for (const ConnectionRecord &record : shared)
            records.append(record);
    }
    return records;
}

void Node::connect_p(Node *sender, const QString &signal, Node *receiver, const QString &slot)
{
    if (!sender || !receiver || signal.isEmpty() || slot.isEmpty())
        return;
    const ConnectionRecord record{sender, signal, receiver, slot};
    if (sender->m_connectionRecords.value(receiver).contains(record))
        return;
    const QMetaMethod signalMethod = methodFromText(sender, signal, true);
    const QMetaMethod slotMethod = methodFromText(receiver, slot, slot.startsWith(QLatin1Char('2')));
    if (!signalMethod.isValid() || !slotMethod.isValid()) {
        qCWarning(lcDocument) << "cannot connect" << signal << "to" << slot;
        return;
    }
    QObject::connect(sender, signalMethod, receiver, slotMethod, Qt::UniqueConnection);
    sender->m_connectionRecords[receiver].append(record);
    if (receiver != sender)
        receiver->m_connectionRecords[sender].append(record);
}

void Node::disconnect_p(Node *sender, const QString &signal, Node *receiver, const QString &slot)
{
    QList<ConnectionRecord> removed;
    const auto matches = [&](const ConnectionRecord &record) {
        return record.sender.data() == sender && record.receiver.data() == receiver
            && textMatches(signal, record.signal) && textMatches(slot, record.slot);
    };
    const auto take = [&](QVector<ConnectionRecord> &records) {
        for (int i = records.size() - 1; i >= 0; --i) {
            if (matches(records.at(i))) {
                if (!removed.contains(records.at(i)))
                    removed.append(records.at(i));
                records.removeAt(i);
            }
        }
    };
    for (Node *owner : {sender, receiver}) {
        if (!owner)
            continue;
        const Node *other = owner == sender ? receiver : sender;
        auto &table = owner->m_connectionRecords;
        if (other) {
            const auto found = table.find(other);
            if (found == table.end())
                continue;
            take(found.value());
            if (found.value().isEmpty())
                table.erase(found);
            continue;
        }
        // The other end is gone: its records may sit under any key.
        for (auto it = table.begin(); it != table.end();) {
            take(it.value());
            it = it.value().isEmpty() ? table.erase(it) : std::next(it);
        }
    }
    if (!sender || !receiver)
        return;
    // Only connections made through connect_p are broken, never ones others made directly.
    if (!signal.isEmpty() && !slot.isEmpty() && removed.isEmpty())
        removed.append(ConnectionRecord{sender, signal, receiver, slot});
    for (const ConnectionRecord &record : qAsConst(removed)) {
        const QMetaMethod signalMethod = methodFromText(sender, record.signal, true);
        const QMetaMethod slotMethod =
            methodFromText(receiver, record.slot, record.slot.startsWith(QLatin1Char('2')));
        if (signalMethod.isValid() && slotMethod.isValid())
            QObject::disconnect(sender, signalMethod, receiver, slotMethod);
    }
}

} // namespace Document
} // namespace Orvan
