#pragma once

#include <QString>

#include <functional>

namespace Orvan {
namespace DocLib {
class Doc;
}

namespace DocMan {

// A window's document manager answers its document's autosave request with this: the
// copy is refused while the document is in the middle of an edit, while saving is
// switched off and while a modal window is open (each refusal but the switch is a
// Warning through log), else started by the loader, which writes it without stopping the
// window. True when the copy is under way.
bool requestAutoSave(DocLib::Doc *document, const std::function<void(int, const QString &)> &log);

} // namespace DocMan
} // namespace Orvan
