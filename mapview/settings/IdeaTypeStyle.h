#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace Orvan {
namespace MMViewSettingsUI {

// The look new ideas of one kind take, as the Ideamap View page edits it. The line colour has
// no control; it is carried so that it goes back as it came.
struct IdeaTypeStyle
{
    // An idea kind bit; -1 marks a missing record.
    int type = -1;
    QString shapeName;
    QColor fillColor;
    QColor lineColor;
    int fillStyle = 0;
    QColor textColor;
    QFont font;
    int titleLocation = 0;
};

} // namespace MMViewSettingsUI
} // namespace Orvan
