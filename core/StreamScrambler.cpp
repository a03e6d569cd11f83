/*
 * Builds a 256-byte permutation from the key, then XORs each input byte with a byte drawn from it;
 * the state is local, so every call starts the stream afresh.
 */
#include "core/StreamScrambler.h"

#include <cstring>
#include <utility>

namespace Orvan {
namespace Util {

void rc4Transform(const char *key, unsigned keyLength, const char *input, unsigned length, char *output)
{
    if (length == 0)
        return;
    if (!key || keyLength == 0) {
        // memmove, because the two buffers may partly overlap.
        if (output != input)
            std::memmove(output, input, length);
        return;
    }
    unsigned char state[256];
    for (int i = 0; i < 256; ++i)
        state[i] = static_cast<unsigned char>(i);
    // One round short of RC4's schedule: the format depends on it.
    unsigned char j = 0;
    for (unsigned i = 0; i < 255; ++i) {
        j = static_cast<unsigned char>(j + state[i] + static_cast<unsigned char>(key[i % keyLength]));
        std::swap(state[i], state[j]);
    }
    unsigned char x = 0;
    unsigned char y = 0;
    for (unsigned k = 0; k < length; ++k) {
        // The unsigned char casts wrap both indexes at 256, so 255 + 1 gives 0 and they stay
        // inside state.
        x = static_cast<unsigned char>(x + 1);
        y = static_cast<unsigned char>(y + state[x]);
        std::swap(state[x], state[y]);
        const unsigned char mask = state[static_cast<unsigned char>(state[x] + state[y])];
        output[k] = static_cast<char>(static_cast<unsigned char>(input[k]) ^ mask);
    }
}

} // namespace Util
} // namespace Orvan
