#pragma once

#include <QtGlobal>

namespace Orvan {
namespace Util {

// Base of every process-wide service. The base only keeps a registry of the live
// services, so that destroyAll() can shut them down and delete them in reverse order
// of creation once the event loop has ended.
class Singleton
{
public:
    // Nulls this object's registry entry, so an owner may delete a service at any time.
    virtual ~Singleton();

    // Called once just before teardown deletes the object; the place to write state back.
    virtual void shutdown() = 0;

    // Shuts down and deletes every live service, last registered first. A service created
    // during another's shutdown() goes next; one deleted by it is skipped.
    static void destroyAll();

protected:
    Singleton();

private:
    Q_DISABLE_COPY(Singleton)
};

} // namespace Util
} // namespace Orvan
