/*
 * Hands out one-element lists from prebuilt tables, so that holders of a common value share one
 * allocation through Qt's implicit sharing. Each table is built on the first call of its function.
 */
#include "core/OneValueLists.h"

#include <array>

namespace Orvan {
namespace Util {

namespace {
// Flags, priorities, levels, layouts and orientations as files hold them.
constexpr int FirstSharedInt = -1;
constexpr int LastSharedInt = 15;
} // namespace

QVector<bool> oneBoolList(bool value)
{
    static const QVector<bool> lists[2] = {QVector<bool>(1, false), QVector<bool>(1, true)};
    return lists[value ? 1 : 0];
}

QVector<int> oneIntList(int value)
{
    static const auto lists = [] {
        std::array<QVector<int>, LastSharedInt - FirstSharedInt + 1> shared;
        for (int each = FirstSharedInt; each <= LastSharedInt; ++each)
            shared[std::size_t(each - FirstSharedInt)] = QVector<int>(1, each);
        return shared;
    }();
    // Slot 0 holds -1 and slot 16 holds 15. Other values would index outside the array, so they
    // get a list of their own.
    if (value < FirstSharedInt || value > LastSharedInt)
        return QVector<int>(1, value);
    return lists[std::size_t(value - FirstSharedInt)];
}

} // namespace Util
} // namespace Orvan
