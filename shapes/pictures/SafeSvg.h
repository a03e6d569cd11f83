#pragma once

#include <QByteArray>

namespace Orvan {
namespace ShapeLib {

// The SVG as handed to a renderer: without document type and entity declarations, processing
// instructions, unresolved entity references and image elements that link anything but a
// "data:" URL, so that a picture from a document or a shapes folder can never make the
// program read another file or the network. Text that is not well-formed gives nothing.
QByteArray svgForRenderer(const QByteArray &svg);

} // namespace ShapeLib
} // namespace Orvan
