#pragma once

namespace Orvan {
namespace TableLib {

// The largest table a document may describe: the common spreadsheet limits. Tables come
// from files and the clipboard, so readers refuse anything beyond these.
constexpr int MaxTableRows = 1048576;
constexpr int MaxTableColumns = 16384;

// How deep the XML readers look for a table element below the element they are given.
constexpr int MaxXmlSearchDepth = 64;

} // namespace TableLib
} // namespace Orvan
