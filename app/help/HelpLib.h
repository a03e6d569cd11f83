#pragma once

#include <QDate>
#include <QDateTime>
#include <QPicture>
#include <QUrl>

class QWidget;

namespace Orvan {
namespace HelpLib {

class HelpAboutDialogImpl;
class HelpSupportDialogImpl;

// A new support dialog; the caller shows it and owns it.
HelpSupportDialogImpl *createSupportDialog(QWidget *parent, bool modal);

// A new about dialog that deletes itself when closed. With download set, a copyright notice
// missing beside the program is fetched from the download site.
HelpAboutDialogImpl *createAboutDialog(const QPicture &picture, QWidget *parent, bool modal, bool download);

// When the program was built: the program file's time of linking (its last change), else its
// creation time.
QDateTime buildDateTime();
// Days since 1 January 2002; the build of that day is number 0.
int buildNumber(const QDate &buildDate);

// Opens a link of a help or update page outside the program: only web and mail addresses,
// since the pages may come from the network. Anything else is refused; false when nothing
// was opened.
bool openPageLink(const QUrl &url);

// The documentation service: "https://docs." and the organisation's domain; empty for a
// product without a domain.
QUrl documentationServiceBase();
// Tests point the service at a server of their own (scheme, host and port are taken); an empty
// URL restores the default.
void setDocumentationServiceUrl(const QUrl &url);
// The service's list of animated demonstrations or, with a type, its page of that type, asked
// with the program's name, language, operating system and version. Empty without a service.
QUrl documentationQueryUrl(const QString &type = QString());

} // namespace HelpLib
} // namespace Orvan
