#pragma once

// The Extra Actions tools that the floating windows of text and table ideas both show. Each
// maker adds its tool to the bar (and to the Tools menu where there is one); the window
// connects the tool to its own slots.

#include "framework/settings/FeatureIds.h"

#include <initializer_list>

class QAction;
class QLCDNumber;
class QMenu;
class QObject;
class QPicture;
class QRect;
class QString;
class QTextDocument;
template <typename T> class QList;
class QToolBar;
class QWidget;

namespace Orvan {
namespace Document {
class IdeaNode;
}
namespace IdeaStatusMan {
class IdeaStatusToolButtonMenu;
}
namespace OrvanBase {
class Container;
}
namespace OrvanWidgets {
class SpellCheckerToolButtonMenu;
}

namespace DocUI {

// Whether any of the features is switched on: the bar is made only then.
bool anyFeature(std::initializer_list<Orvan::FeatureMan::FeatureId> features);

// The text comes translated in the window's own context.
QAction *addReferenceTool(QObject *owner, const QString &text, QToolBar *bar, QMenu *tools);

// Its continuous-checking switch turns the spelling manager's highlighter on and off. Made
// apart from being placed, so that a window can set it up before the bar takes it.
Orvan::OrvanWidgets::SpellCheckerToolButtonMenu *newSpellTool(QWidget *owner, Orvan::OrvanBase::Container *container);
void placeSpellTool(Orvan::OrvanWidgets::SpellCheckerToolButtonMenu *menu, QToolBar *bar, QMenu *tools);

// Showing the idea's status; null when the idea has no document settings.
Orvan::IdeaStatusMan::IdeaStatusToolButtonMenu *addStatusTool(QWidget *owner, Orvan::Document::IdeaNode *idea,
                                                              QToolBar *bar);
void showIdeaStatus(Orvan::IdeaStatusMan::IdeaStatusToolButtonMenu *menu, int status);
void setIdeaStatusFromEntry(Orvan::IdeaStatusMan::IdeaStatusToolButtonMenu *menu, Orvan::Document::IdeaNode *idea,
                            int entry);

// Not yet on the bar: the window connects its editor's count first.
QLCDNumber *newWordCountDisplay(QWidget *owner);
// Gives the display as many digits as the count has; connected ahead of the display's own
// slot, so that the count is shown whole and flush beside its caption.
void fitWordCountDigits(QLCDNumber *display, int count);
// Puts the display on the tool bar after its caption.
void addWordCountDisplay(QToolBar *toolBar, QLCDNumber *display);

// The name a printed idea goes under: its document's caption.
QString ideaPrintDocName(const Orvan::Document::IdeaNode *idea);

// The text laid out on pages of the given size, one picture per page; the text itself is left
// as it was (a copy is laid out), so an open editor keeps its own width.
QList<QPicture> textPrintPages(const QTextDocument &text, const QRect &page);

} // namespace DocUI
} // namespace Orvan
