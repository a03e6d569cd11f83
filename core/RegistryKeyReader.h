#pragma once

#include <QString>

#include "platform/desktop/RegistryRoot.h"

namespace Orvan {
namespace Util {

// Reads whether a registry key and its values exist, without reading values. On Linux
// a key is the native settings file of the desktop stand-in.
class RegistryKeyReader
{
public:
    using Root = Desktop::RegistryRoot;

    RegistryKeyReader();
    ~RegistryKeyReader();

    bool open(Root root, const QString &subKey);
    bool isOpen() const { return m_open; }
    bool hasValue(const QString &name) const;
    void close();

    static bool keyExists(Root root, const QString &subKey);

private:
    Q_DISABLE_COPY(RegistryKeyReader)

    Root m_root = Root::LocalMachine;
    QString m_subKey;
    bool m_open = false;
};

} // namespace Util
} // namespace Orvan
