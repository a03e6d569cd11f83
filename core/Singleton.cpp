#include "core/Singleton.h"

#include <QVector>

namespace Orvan {
namespace Util {

namespace {

// Created on first registration and never destroyed: services may still unregister
// from static destructors after teardown.
QVector<Singleton *> *registry(bool create)
{
    static QVector<Singleton *> *entries = nullptr;
    if (!entries && create)
        entries = new QVector<Singleton *>;
    return entries;
}

// The index of the most recently registered live service, or -1.
int lastLiveEntry(const QVector<Singleton *> &entries)
{
    for (int i = entries.size() - 1; i >= 0; --i) {
        if (entries.at(i))
            return i;
    }
    return -1;
}

} // namespace

Singleton::Singleton()
{
    registry(true)->append(this);
}

Singleton::~Singleton()
{
    QVector<Singleton *> *entries = registry(false);
    if (!entries)
        return;
    for (Singleton *&entry : *entries) {
        if (entry == this)
            entry = nullptr;
    }
}

void Singleton::destroyAll()
{
    for (;;) {
        QVector<Singleton *> *entries = registry(false);
        if (!entries)
            return;
        const int index = lastLiveEntry(*entries);
        if (index < 0)
            return;
        entries->at(index)->shutdown();
        // shutdown() may have deleted the object itself, or appended new services
        // (which can reallocate the list): read the slot again by index.
        if (Singleton *object = registry(false)->at(index))
            delete object;
    }
}

} // namespace Util
} // namespace Orvan
