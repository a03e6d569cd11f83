#pragma once

namespace Orvan {
namespace Util {

// The program's own RC4-style byte scrambler; its key schedule runs 255 rounds, so its stream
// differs from standard RC4. It is a file-format obfuscation only, never a way to keep secrets.
// The same call scrambles and unscrambles; output may be the input buffer. A key of length 0
// copies the input unchanged.
void rc4Transform(const char *key, unsigned keyLength, const char *input, unsigned length, char *output);

} // namespace Util
} // namespace Orvan
