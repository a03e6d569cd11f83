#pragma once

#include "framework/app/SingleApplication.h"

#include <QStringList>

namespace Orvan {
namespace OrvanUtil {

// The application object with the program's own skins beside Qt's styles.
class Application : public Orvan::UIUtil::SingleApplication
{
    Q_OBJECT
public:
    Application(const QString &appId, int &argc, char **argv);

    // "Kids" keeps the current style, "CalmBlue" and "PinkSky" are style sheets, any other
    // name selects the Qt style of that key. The previous sheet is always cleared first.
    static void setSkin(const QString &name);
    // Qt's style keys, then "Kids", "CalmBlue" and "PinkSky".
    static QStringList skinNames();
};

} // namespace OrvanUtil
} // namespace Orvan
