#pragma once

namespace Orvan {
namespace TableLib {

// The largest table a document may describe: the common spreadsheet limits. Tables come
// from files and the clipboard, so readers refuse anything beyond these.
constexpr int MaxTableRows = 1048576;
constexpr int MaxTableColumns = 16384;

} // namespace TableLib
} // namespace Orvan
