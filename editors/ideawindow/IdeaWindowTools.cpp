/*
 * Free functions that build tools for an idea's editing window, keep the status menu and the word
 * count in step with the idea, and turn its text into printable pages. They hold no state: each
 * works on the widgets and the idea it is handed. The spelling tool and the word count are created
 * first and placed on a tool bar by a second call, while the reference and status tools are placed
 * as they are made.
 */
#include "editors/ideawindow/IdeaWindowTools.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/styles/DocumentSettings.h"
#include "editors/status/IdeaStatusToolButtonMenu.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/settings/FeatureManager.h"
#include "framework/views/SpellManagerIF.h"
#include "widgets/IconLookup.h"
#include "widgets/controls/SpellCheckerToolButtonMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLCDNumber>
#include <QMenu>
#include <QPainter>
#include <QPicture>
#include <QPointer>
#include <QScopedPointer>
#include <QTextDocument>
#include <QString>
#include <QToolBar>

#include <algorithm>

namespace Orvan {
namespace DocUI {

using Orvan::Document::IdeaNode;
using Orvan::IdeaStatusMan::IdeaStatusToolButtonMenu;
using Orvan::OrvanWidgets::SpellCheckerToolButtonMenu;

// Stops at the first enabled feature; an empty list gives false.
bool anyFeature(std::initializer_list<Orvan::FeatureMan::FeatureId> features)
{
    for (const auto feature : features) {
        if (Orvan::FeatureMan::FeatureManager::isEnabled(feature))
            return true;
    }
    return false;
}

// The bar and the optional menu share one action, so disabling it or changing its text affects
// both places. The bar must not be null.
QAction *addReferenceTool(QObject *owner, const QString &text, QToolBar *bar, QMenu *tools)
{
    auto *action = new QAction(Orvan::OrvanWidgets::databaseIcon(QStringLiteral("addreference")), text, owner);
    bar->addAction(action);
    if (tools)
        tools->addAction(action);
    return action;
}

SpellCheckerToolButtonMenu *newSpellTool(QWidget *owner, Orvan::OrvanBase::Container *container)
{
    auto *menu = new SpellCheckerToolButtonMenu(owner, false);
    // The lambda runs on a later toggle, when the container may be gone; the guarded pointer then
    // reads null instead of dangling. With the owner as context, the connection ends when the
    // owner is destroyed.
    const QPointer<Orvan::OrvanBase::Container> guarded(container);
    QObject::connect(menu, &SpellCheckerToolButtonMenu::continuousSpellCheckerEnabledToggled, owner,
                     [guarded](bool on) {
                         if (auto *spelling = Orvan::OrvanBase::managerInterface<Orvan::SpellMan::SpellManagerIF>(
                                 guarded, Orvan::OrvanBase::ManagerKind::Spelling))
                             spelling->setEnableSyntaxHighlighter(on);
                     });
    return menu;
}

// The bar takes the button itself, while the menu gets the button's two entries as actions, so
// both places trigger the same ones.
void placeSpellTool(SpellCheckerToolButtonMenu *menu, QToolBar *bar, QMenu *tools)
{
    bar->addWidget(menu);
    if (tools) {
        tools->addAction(menu->checkEntry());
        tools->addAction(menu->continuousEntry());
    }
}

// Gives null without an idea or its settings, which is why showIdeaStatus() and
// setIdeaStatusFromEntry() accept a null menu. Menu entries and status numbers are separate
// numberings, translated by the menu in both directions.
IdeaStatusToolButtonMenu *addStatusTool(QWidget *owner, IdeaNode *idea, QToolBar *bar)
{
    Orvan::Document::DocumentSettings *settings = idea ? idea->documentSettings() : nullptr;
    if (!settings)
        return nullptr;
    auto *menu = new IdeaStatusToolButtonMenu(owner, settings->ideaMapStyle());
    bar->addWidget(menu);
    menu->setCurrentIndex(menu->entryOfStatus(idea->status()));
    return menu;
}

void showIdeaStatus(IdeaStatusToolButtonMenu *menu, int status)
{
    if (menu)
        menu->setCurrentIndex(menu->entryOfStatus(status));
}

void setIdeaStatusFromEntry(IdeaStatusToolButtonMenu *menu, IdeaNode *idea, int entry)
{
    // A negative status means there is nothing to set, as with a null menu, and the idea keeps its
    // status.
    const int status = menu ? menu->statusOfEntry(entry) : -1;
    if (idea && status >= 0)
        idea->setStatus(status);
}

QLCDNumber *newWordCountDisplay(QWidget *owner)
{
    auto *display = new QLCDNumber(owner);
    display->setToolTip(QStringLiteral("Word Count"));
    display->setSegmentStyle(QLCDNumber::Flat);
    // A lone figure in a framed box reads as an empty field with a text cursor in it: the
    // count stands unframed, as wide as it is, after its caption.
    display->setFrameShape(QFrame::NoFrame);
    // One digit is enough for a count of zero; fitWordCountDigits() widens the display as the
    // count grows.
    display->setDigitCount(1);
    return display;
}

void fitWordCountDigits(QLCDNumber *display, int count)
{
    // The length of the written number is the width: 0 needs 1 digit, 999 needs 3 and 1000 needs
    // 4. Going from 1000 to 1001 changes nothing and returns early. Only the room is set here, not
    // the number shown.
    const int digits = std::max(1, int(QString::number(count).size()));
    if (!display || display->digitCount() == digits)
        return;
    display->setDigitCount(digits);
    // The display does not ask for the room of its new digits itself: squeezed into the
    // width of the old ones, they came out thinner with every digit added.
    display->updateGeometry();
}

// The caption copies the display's tool tip at this moment, so the tip must be set beforehand.
void addWordCountDisplay(QToolBar *toolBar, QLCDNumber *display)
{
    if (!toolBar || !display)
        return;
    auto *caption = new QLabel(QCoreApplication::translate("Orvan::DocUI::IdeaWindowTools", "Word Count:"), toolBar);
    caption->setToolTip(display->toolTip());
    caption->setBuddy(display);
    caption->setContentsMargins(6, 0, 2, 0);
    toolBar->addWidget(caption);
    toolBar->addWidget(display);
}

QString ideaPrintDocName(const IdeaNode *idea)
{
    if (idea && idea->document())
        return idea->document()->publishedName();
    return QStringLiteral("text");
}

QList<QPicture> textPrintPages(const QTextDocument &text, const QRect &page)
{
    QList<QPicture> pages;
    if (page.isEmpty())
        return pages;
    // Setting the page size lays the text out anew, so this is done on a copy and the caller's
    // document keeps its layout. The page count is valid only after that size is set.
    QScopedPointer<QTextDocument> laidOut(text.clone());
    laidOut->setPageSize(page.size());
    const int count = laidOut->pageCount();
    for (int i = 0; i < count; ++i) {
        QPicture picture;
        QPainter painter(&picture);
        // Each page is a slice of one tall layout, moved to the page's corner. With a page 800
        // high at (50, 40), the slice for i = 2 starts at 1600 and the shift is (50, -1560), so
        // its top line lands at y = 40.
        const QRectF clip(0, i * page.height(), page.width(), page.height());
        painter.translate(page.topLeft() - clip.topLeft());
        laidOut->drawContents(&painter, clip);
        // The recording is complete only once the painter has ended, so this comes before the
        // picture is stored.
        painter.end();
        pages.append(picture);
    }
    return pages;
}

} // namespace DocUI
} // namespace Orvan
