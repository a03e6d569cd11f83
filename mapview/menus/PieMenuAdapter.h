#pragma once

#include "framework/views/PieMenuIF.h"

#include <QPointer>

class QAction;

namespace Orvan {
namespace UIUtil {
class PieMenu;
}
namespace MMView {

// Lets the window's managers add their entries to a map's pie menu through the framework's
// view of a pie menu; lives only while the menu is being filled.
class PieMenuAdapter : public UIUtil::PieMenuIF
{
public:
    explicit PieMenuAdapter(UIUtil::PieMenu *pie);

    void insertItem(const QIcon &icon, QObject *context, const std::function<void()> &target,
                    int index = -1) override;

    // An icon entry that calls the receiver's slot, named by its signature; false, and no
    // entry, when the receiver has no such slot.
    bool insertSlotItem(const QIcon &icon, QObject *receiver, const char *signature);
    // The same with a text and no icon.
    bool insertSlotTextItem(const QString &text, QObject *receiver, const char *signature);

private:
    QAction *newAction(const QIcon &icon, const QString &text);
    QPointer<UIUtil::PieMenu> m_pie;
};

} // namespace MMView
} // namespace Orvan
