#pragma once

#include <QString>

namespace Orvan {
namespace ShapeLib {

// Registers the library's built-in pictures (the image placeholder and the idea-kind
// pictures) once; safe to call often.
void initShapeResources();

// The resource path of a built-in picture by name ("image", "toc", ...).
QString builtInPicturePath(const QString &name);

// The text of a built-in picture; empty for an unknown name.
QString builtInPictureText(const QString &name);

} // namespace ShapeLib
} // namespace Orvan
