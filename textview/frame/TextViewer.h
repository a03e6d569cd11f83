#pragma once

#include "editors/richtext/TextEditRC.h"

namespace Orvan {
namespace TView {

// The read-only text view's one text: the document's page, its pictures taken from the
// document's resources. Link clicks come as the rich-text editor's own signals.
class TextViewer : public TextEditUI::TextEditRC
{
    Q_OBJECT
public:
    TextViewer(QWidget *parent, UIUtil::ResourceContainer *resources);

signals:
    void gotFocus();
    void lostFocus();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

} // namespace TView
} // namespace Orvan
