#pragma once

#include <QString>

namespace Orvan {
namespace Util {

// The one error type the program throws: a plain value, thrown by value and caught by
// reference. Layers that add context wrap it, so the outermost context is the first line.
class Exception
{
public:
    static constexpr int GeneralFailure = int(0x80000000u);

    explicit Exception(const QString &message, int code = GeneralFailure);
    // Latin-1 text; a null pointer gives an empty message.
    explicit Exception(const char *message, int code = GeneralFailure);
    explicit Exception(int code);
    // Keeps the inner code; the message is prefix, a line feed, then the inner message.
    Exception(const Exception &inner, const QString &prefix);

    QString message() const { return m_message; }
    int code() const { return m_code; }

private:
    int m_code = GeneralFailure;
    QString m_message;
};

} // namespace Util
} // namespace Orvan
