#include "references/online/oauth/O0RequestParameter.h"

bool O0RequestParameter::operator<(const O0RequestParameter &other) const
{
    // QByteArray compares as unsigned bytes with a shorter prefix first.
    if (name != other.name)
        return name < other.name;
    return value < other.value;
}
