/*
 * Checks that a key exists, remembers its root and path, and uses them for later questions to
 * NativeSettings about values. The reader holds no system handle, so closing it merely resets what
 * it remembers.
 */
#include "core/RegistryKeyReader.h"

#include "platform/desktop/NativeSettings.h"

namespace Orvan {
namespace Util {

using Desktop::NativeSettings;

RegistryKeyReader::RegistryKeyReader() = default;

RegistryKeyReader::~RegistryKeyReader()
{
    close();
}

bool RegistryKeyReader::open(Root root, const QString &subKey)
{
    // A failed open thus leaves the reader closed, not still on the previous key.
    close();
    if (!NativeSettings::keyExists(root, subKey))
        return false;
    m_root = root;
    m_subKey = subKey;
    m_open = true;
    return true;
}

bool RegistryKeyReader::hasValue(const QString &name) const
{
    return m_open && NativeSettings::hasValue(m_root, m_subKey, name);
}

void RegistryKeyReader::close()
{
    m_open = false;
    m_subKey.clear();
}

bool RegistryKeyReader::keyExists(Root root, const QString &subKey)
{
    RegistryKeyReader reader;
    const bool opened = reader.open(root, subKey);
    reader.close();
    return opened;
}

} // namespace Util
} // namespace Orvan
