#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The tips of the day and the page of animated demonstrations: which entries there are, which
// comes next, and the dialog that shows them.
namespace Orvan {
namespace TipUI {

// The entry that stands for the page of animated demonstrations.
extern const char AnimationsEntry[];

// "ANIMATIONS" first when the animations folder holds an HTML page, then the HTML files of the
// tips folder by name, case ignored. A missing folder adds nothing.
QStringList tipList();
bool tipsAvailable();

// The entry after the one shown last: the first when that is the last or not in the list.
QString nextTip(const QStringList &tips, const QString &last);
// The entry before it: the last when that is the first or not in the list.
QString previousTip(const QStringList &tips, const QString &last);

// The HTML pages of a folder, by name with case ignored; none for an empty or missing folder.
QStringList htmlPagesIn(const QString &folder);
// The page listing the demonstrations of the animations folder for the product.
QString animationsPageHtml(const QString &productName, const QStringList &pages);

// The tip dialog for the parent: the next tip, or the demonstrations when there are no tips.
void showTipOfTheDay(QWidget *parent);
// The dialog showing the demonstrations, under the title when one is given.
void showAnimatedHelp(QWidget *parent, const QString &title);

} // namespace TipUI
} // namespace Orvan
