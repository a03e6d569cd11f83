#include "framework/views/PresentationView.h"

namespace Orvan {
namespace PresentationMan {

PresentationView::~PresentationView() = default;

} // namespace PresentationMan
} // namespace Orvan
