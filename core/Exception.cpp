/*
 * Builds errors from text, a bare code or another error; repeated wrapping stacks one prefix line
 * per layer above the first message.
 */
#include "core/Exception.h"

namespace Orvan {
namespace Util {

Exception::Exception(const QString &message, int code)
    : m_code(code)
    , m_message(message)
{
}

Exception::Exception(const char *message, int code)
    : m_code(code)
    , m_message(message ? QString::fromLatin1(message) : QString())
{
}

Exception::Exception(int code)
    : m_code(code)
{
}

Exception::Exception(const Exception &inner, const QString &prefix)
    : m_code(inner.m_code)
    , m_message(prefix + QLatin1Char('\n') + inner.m_message)
{
}

} // namespace Util
} // namespace Orvan
