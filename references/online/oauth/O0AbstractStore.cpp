/*
 * Holds the constructor and destructor of the token store interface.
 */
#include "references/online/oauth/O0AbstractStore.h"

O0AbstractStore::O0AbstractStore(QObject *parent)
    : QObject(parent)
{
}

O0AbstractStore::~O0AbstractStore() = default;
