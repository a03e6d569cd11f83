#pragma once

#include <QVector>

#include <type_traits>

namespace Orvan {
namespace Document {

// A per-layer list holding one layer's default value, shared by every node made: a node
// starts with a counted reference to it instead of a list of its own (about twenty lists
// per idea, each an allocation, most of them replaced by what a file holds), and takes its
// own copy on its first write. Arithmetic values come as Value; other types default-built.
template <typename T, int Value = 0>
const QVector<T> &sharedLayerDefault()
{
    static const QVector<T> list = [] {
        if constexpr (std::is_arithmetic<T>::value)
            return QVector<T>(1, T(Value));
        else
            return QVector<T>(1);
    }();
    return list;
}

} // namespace Document
} // namespace Orvan
