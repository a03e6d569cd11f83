/*
 * Sends https addresses into this object's lists instead of the desktop, and answers the opening
 * question with no. Both hooks hold the object, so release() comes before its end.
 */
#include "tests/editors/OpenedUrls.h"

#include "richtext/UrlOpening.h"

#include <QDesktopServices>

namespace EditorTest {

void OpenedUrls::catchOpening(bool askedAsOpened)
{
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
    Orvan::UIUtil::setUrlOpenQuestion([this, askedAsOpened](const QUrl &url) {
        (askedAsOpened ? opened : asked).append(url);
        return false;
    });
}

void OpenedUrls::release()
{
    Orvan::UIUtil::setUrlOpenQuestion({});
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

} // namespace EditorTest
