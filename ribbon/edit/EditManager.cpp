/*
 * Builds the edit commands and their controls, places them on tool bars and in the Edit menu, and
 * carries commands out on the EditView that has the focus. The controls live in m_widgets: setup
 * makes them in pass 0 and places them in pass 1, and clearUI deletes them. Focus events choose
 * the followed view, whose signals lead to updateButtons, which asks the view what it can do and
 * enables the controls to match. Document locks and clipboard changes lead there too, and the
 * paste answers are cached per view until the clipboard changes.
 */
#include "ribbon/edit/EditManager.h"

#include "core/Enums.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/managers/MetaConnect.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "framework/managers/WidgetActivationSwitcherQueue.h"
#include "framework/views/EditView.h"
#include "framework/views/PieMenuIF.h"
#include "framework/views/PopupMenuProvider.h"
#include "framework/views/RibbonWindowIF.h"
#include "framework/views/ToolBarProvider.h"
#include "widgets/controls/Action.h"
#include "widgets/controls/AnimatedAction.h"
#include "widgets/controls/ComboBox.h"
#include "widgets/controls/FontComboBox.h"
#include "widgets/controls/HighlighterPenToolButtonMenu.h"
#include "widgets/controls/ListStyleToolButtonMenu.h"
#include "widgets/controls/TextColorAction.h"
#include "widgets/controls/ToolButtonMenu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QToolBar>

namespace Orvan {
namespace EditMan {

using OrvanBase::ManagerKind;
using OrvanBase::UIWidgetRegistry;
namespace Keys = Global::Enums;

namespace {

constexpr int kEditManagerCode = 8;
const char kEditGroup[] = "edit";

// Gives an empty icon while there is no icon database, so controls can still be made. A null name,
// which Select All passes, reaches the database as an empty string.
QIcon editIcon(const char *name)
{
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    return icons ? icons->icon(QLatin1String(name)) : QIcon();
}

// The fallback of 32 pixels also feeds the sizes derived from it: the tool bar font box then gets
// a minimum width of 4 * 32 = 128.
int baseIconSize()
{
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    return icons ? icons->iconSize() : 32;
}

// The key text goes through translation so that a language can assign other keys. The comment
// tells apart entries with the same keys, such as the two uses of Ctrl+V for Paste and Paste Here.
QKeySequence shortcut(const char *text, const char *comment = nullptr)
{
    return QKeySequence(EditManager::tr(text, comment));
}

// Without a tool tip the action keeps Qt's default, which is its text without the mnemonic: "Cu&t"
// shows as "Cut".
void setHelp(QAction *action, const QString &whatsThis, const QString &toolTip = QString())
{
    action->setWhatsThis(whatsThis);
    if (!toolTip.isEmpty())
        action->setToolTip(toolTip);
}

// Accepts a null bar or control and does nothing then, which lets placeControls run the same steps
// whichever bars and controls exist.
void addToBar(QToolBar *bar, QAction *action)
{
    if (bar && action)
        bar->addAction(action);
}

void addToBar(QToolBar *bar, QWidget *widget)
{
    if (bar && widget)
        bar->addWidget(widget);
}

void addToMenu(QMenu *menu, QAction *action)
{
    if (menu && action)
        menu->addAction(action);
}

// Only between entries: an empty menu gets none.
void separate(QMenu *menu)
{
    if (menu && !menu->actions().isEmpty())
        menu->addSeparator();
}

// QPointer turns null when its object dies, and deleting null does nothing. A control that its
// tool bar has already destroyed is therefore not deleted twice, and clearUI can be called again.
template <class Control>
void deleteControl(QPointer<Control> &control)
{
    delete control.data();
}

} // namespace

// DocGuard gets the same translated text that name() returns. docLocked and docUnlocked compare a
// lock's holder with name(), so the two have to stay equal.
EditManager::EditManager(QObject *container)
    : OrvanBase::Manager(kEditManagerCode, container)
    , DocLib::DocGuard(container, tr("EditManager"))
    , m_widgets(new EditManagerUIWidgets)
{
    setObjectName(QStringLiteral("EditManager"));
}

// Has to run while m_widgets still exists, since most controls are made without a parent and Qt
// would not delete them along with the manager.
EditManager::~EditManager()
{
    clearUI();
}

void EditManager::registerKind()
{
    // The container is told of the manager before the table gets it back, so code reached through
    // the container can find it from then on.
    OrvanBase::ManagerFactoryTable::registerKind(ManagerKind::Edit, [](OrvanBase::Container *container) {
        auto *manager = new EditManager(container);
        container->setEditManager(manager);
        return manager;
    });
}

QString EditManager::name() const
{
    return tr("EditManager");
}

// True only if the main window implements RibbonWindowIF and also reports that it is in ribbon
// mode. Without a container or a main window the answer is false, and the tool bar controls are
// made.
bool EditManager::windowUsesRibbon() const
{
    OrvanBase::Container *owner = container();
    auto *ribbonWindow = owner ? dynamic_cast<OrvanBase::RibbonWindowIF *>(owner->mainWindow()) : nullptr;
    return ribbonWindow && ribbonWindow->isRibbonWindow();
}

bool EditManager::lockedByOther() const
{
    return isDocLocked() && !isDocLockedByThis();
}

// EditView is an interface beside QObject, hence the dynamic_cast. The result is null when no view
// is followed or the followed one has been destroyed.
EditView *EditManager::focusedEditView() const
{
    return m_followed ? dynamic_cast<EditView *>(m_followed.data()) : nullptr;
}

// The way in for commands that change the document. Copy and Select All go to focusedEditView
// directly, because they change nothing and may run under another holder's lock.
EditView *EditManager::unlockedView() const
{
    // Refused silently: the commands' actions are disabled already.
    return lockedByOther() ? nullptr : focusedEditView();
}

// --- set-up ---

void EditManager::setup(int pass, QObject *window)
{
    if (!window || !m_widgets)
        return;
    // Pass 0 has to come before pass 1, because placing skips controls that don't exist yet. Other
    // pass numbers do nothing.
    if (pass == 0)
        createControls();
    else if (pass == 1)
        placeControls(window);
}

// Fills m_widgets and enters controls in the container's registry. The registry is optional:
// without a container the controls are made and connected all the same.
void EditManager::createControls()
{
    EditManagerUIWidgets &w = *m_widgets;
    UIWidgetRegistry *registry = container() ? container()->registry() : nullptr;
    const QString group = QLatin1String(kEditGroup);
    const bool ribbon = windowUsesRibbon();
    // Makes one command from its parts. The name serves both as object name and as registry key,
    // so renaming it changes how the control is looked up. The action has no parent and belongs to
    // m_widgets until clearUI.
    auto plain = [&](const char *icon, const QString &text, const QKeySequence &keys, const char *name,
                     const QString &whatsThis, const QString &toolTip, void (EditManager::*slot)()) {
        auto *action = new QAction(editIcon(icon), text, nullptr);
        action->setShortcut(keys);
        action->setObjectName(QLatin1String(name));
        setHelp(action, whatsThis, toolTip);
        connect(action, &QAction::triggered, this, slot);
        if (registry)
            registry->registerAction(action, group, QLatin1String(name));
        return action;
    };

    w.cut = plain("cut", tr("Cu&t"), shortcut("Ctrl+X", "Edit|Cut"), "cut",
                  tr("Cut the selected item(s) and put them into clipboard."), QString(), &EditManager::editCut);
    w.copy = plain("copy", tr("&Copy"), shortcut("Ctrl+C", "Edit|Copy"), "copy",
                   tr("Copy the selected item(s) into the clipboard."), QString(), &EditManager::editCopy);
    w.paste = plain("paste", tr("&Paste"), shortcut("Ctrl+V", "Edit|Paste"), "paste",
                    tr("Paste the the clipboard items into the document."), QString(), &EditManager::editPaste);
    w.deleteAction = plain("delete", tr("&Delete"), shortcut("Delete", "Edit|Delete"), "delete",
                           tr("Delete the selected item(s)."), QString(), &EditManager::editDelete);
    w.selectAll = plain(nullptr, tr("Select &All"), shortcut("Ctrl+A", "Edit|Select All"), "selectall",
                        tr("Select all items."), QString(), &EditManager::editSelectAll);

    const int iconSize = baseIconSize();
    auto *textColor = new OrvanWidgets::TextColorAction(tr("&Text color..."), QKeySequence(), this,
                                                        "textcoloraction", iconSize);
    connect(textColor, &QAction::triggered, this, &EditManager::textColorDialog);
    w.textColor = textColor;
    if (registry)
        registry->registerColorAction(textColor, group, QStringLiteral("textcolor"));

    auto *pen = new OrvanWidgets::HighlighterPenToolButtonMenu(nullptr, iconSize);
    pen->setObjectName(QStringLiteral("highlighterpen"));
    if (ribbon)
        pen->setToolButtonStyle(Qt::ToolButtonIconOnly);
    connect(pen, &OrvanWidgets::HighlighterPenToolButtonMenu::applyHighlighterPen, this,
            &EditManager::setTextBackgroundColor);
    connect(pen, &OrvanWidgets::HighlighterPenToolButtonMenu::resetHighlighterPen, this,
            &EditManager::resetTextBackgroundColor);
    w.highlighterPen = pen;
    if (registry)
        registry->registerColorButton(pen, group, QStringLiteral("highlighterpen"), tr("Highlighter Pen"));

    const QString expandHelp = tr("Expand the selected item(s).");
    w.expand = plain("plus", tr("E&xpand"), shortcut("Ctrl++", "Edit|Expand"), "expand", expandHelp, expandHelp,
                     &EditManager::editExpand);
    const QString shrinkHelp = tr("Shrink the selected item(s).");
    w.shrink = plain("minus", tr("S&hrink"), shortcut("Ctrl+-", "Edit|Shrink"), "shrink", shrinkHelp, shrinkHelp,
                     &EditManager::editShrink);

    w.fontButton = new UIUtil::ToolButtonMenu(nullptr);
    w.fontButton->setObjectName(QStringLiteral("fontbutton"));
    createFontBoxes(ribbon);
    createFormatControls(ribbon);
}

// Makes one of two pairs of boxes: plain Qt boxes for the ribbon, or the program's own for the
// tool bars. The fields of the other pair stay null, which addToBar and updateButtons pass over.
// Both pairs use the same object names and slots.
void EditManager::createFontBoxes(bool ribbon)
{
    EditManagerUIWidgets &w = *m_widgets;
    UIWidgetRegistry *registry = container() ? container()->registry() : nullptr;
    const QString group = QLatin1String(kEditGroup);
    const QString fontHelp = tr("Shows the font type of the text you add.<br><br>Click here to select a new font "
                                "type for the text.<br><br>The font type of a currently selected item is set to the "
                                "selected type.");
    const QString sizeHelp = tr("Shows the font size of the text you add.<br><br>Click here to select a new font "
                                "point size for the text.<br><br>The font size of a currently selected item is set "
                                "to the selected size.");
    const QList<int> sizes = QFontDatabase::standardSizes();
    const QString startSize = QString::number(QApplication::font().pointSize());
    const int iconSize = baseIconSize();

    if (ribbon) {
        auto *fontBox = new QFontComboBox;
        fontBox->setObjectName(QStringLiteral("fontselection"));
        fontBox->setWhatsThis(fontHelp);
        fontBox->setToolTip(tr("Font"));
        connect(fontBox, &QFontComboBox::currentFontChanged, this, &EditManager::setFontFamily);
        w.ribbonFontBox = fontBox;

        auto *sizeBox = new QComboBox;
        sizeBox->setObjectName(QStringLiteral("fontsizes"));
        sizeBox->setDuplicatesEnabled(false);
        for (int size : sizes)
            sizeBox->addItem(QString::number(size), size);
        // Selects the application font's size if the list has it. For 9 points the entry "9" is
        // found; a size missing from the standard list, such as 13, gives -1 and leaves the box on
        // its first entry.
        const int start = sizeBox->findText(startSize);
        if (start >= 0)
            sizeBox->setCurrentIndex(start);
        sizeBox->setWhatsThis(sizeHelp);
        sizeBox->setToolTip(tr("Font point size"));
        // activated reports a choice made by the user and not a change made by code, so showing
        // the view's size in the box does not set it again. The overload has to be named because
        // Qt 5 also has one with an index.
        connect(sizeBox, qOverload<const QString &>(&QComboBox::activated), this, &EditManager::setTextSize);
        w.ribbonSizeBox = sizeBox;
        if (registry) {
            registry->registerFontComboBox(fontBox, group, QStringLiteral("fontselection"),
                                           tr("Font Selection Combo Box"));
            registry->registerComboBox(sizeBox, group, QStringLiteral("fontsizes"), tr("Font Size Combo Box"));
        }
        // Choosing a size must not take the focus, and with it the edit, away from the view.
        UIUtil::WidgetActivationSwitcherQueue::instance()->addIgnoredWidget(sizeBox, true);
        // Leaves before the tool bar pair is made, so one window never holds both.
        return;
    }

    // The box font is half the icon height, 16 pixels for an icon size of 32.
    QFont small;
    small.setPixelSize(iconSize / 2);
    auto *fontBox = new OrvanWidgets::FontComboBox(tr("Fonts"), iconSize, nullptr);
    fontBox->setObjectName(QStringLiteral("fontselection"));
    fontBox->setMinimumHeight(iconSize);
    fontBox->setMinimumWidth(4 * iconSize);
    fontBox->setComboFont(small);
    fontBox->setWhatsThis(fontHelp);
    fontBox->setToolTip(tr("Font"));
    connect(fontBox, &OrvanWidgets::FontComboBox::currentFontChanged, this, &EditManager::setFontFamily);
    w.toolBarFontBox = fontBox;

    auto *sizeBox = new OrvanWidgets::ComboBox(tr("Font Size"), iconSize, nullptr);
    sizeBox->setObjectName(QStringLiteral("fontsizes"));
    sizeBox->setComboFont(small);
    sizeBox->setDuplicatesEnabled(false);
    for (int size : sizes)
        sizeBox->insertItem(QString::number(size));
    // Set before the connection below is made, so the starting value cannot reach setTextSize as
    // if the user had chosen it.
    sizeBox->setCurrentText(startSize);
    sizeBox->setWhatsThis(sizeHelp);
    sizeBox->setToolTip(tr("Font point size"));
    connect(sizeBox, qOverload<const QString &>(&OrvanWidgets::ComboBox::activated), this, &EditManager::setTextSize);
    w.toolBarSizeBox = sizeBox;
}

void EditManager::createFormatControls(bool ribbon)
{
    EditManagerUIWidgets &w = *m_widgets;
    UIWidgetRegistry *registry = container() ? container()->registry() : nullptr;
    const QString group = QLatin1String(kEditGroup);
    // Makes a checkable control but connects nothing. The caller picks the signal: toggled for
    // bold, italic and underline, triggered for alignment and script.
    auto format = [&](const char *icon, const QString &text, const QKeySequence &keys, const char *name,
                      const QString &whatsThis, const QString &toolTip) {
        auto *action = new OrvanWidgets::Action(editIcon(icon), text, keys, nullptr, name);
        action->setCheckable(true);
        setHelp(action, whatsThis, toolTip);
        if (registry)
            registry->registerFormatAction(action, group, QLatin1String(name));
        return action;
    };
    // The counterpart for commands without a check state, which are connected at once to the slot
    // passed in.
    auto command = [&](const char *icon, const QString &text, const QKeySequence &keys, const char *name,
                       const QString &whatsThis, const QString &toolTip, void (EditManager::*slot)()) {
        auto *action = new QAction(editIcon(icon), text, nullptr);
        action->setShortcut(keys);
        action->setObjectName(QLatin1String(name));
        setHelp(action, whatsThis, toolTip);
        connect(action, &QAction::triggered, this, slot);
        if (registry)
            registry->registerAction(action, group, QLatin1String(name));
        return action;
    };
    // triggered comes from the user and not from setChecked, so code can show the current
    // alignment without applying it. It also fires when the entry is checked already.
    const auto triggers = [this](QAction *action, void (EditManager::*slot)()) {
        connect(action, &QAction::triggered, this, slot);
    };

    w.bold = format("bold", tr("&Bold"), shortcut("Ctrl+B", "Bold"), "fontbold", tr("Bold Text"), tr("Bold Text"));
    // toggled passes the new state to the slot and fires on a change made by code as well. Code
    // that merely shows the view's state in these actions has to check them silently, or the
    // format would be applied again.
    connect(w.bold.data(), &QAction::toggled, this, &EditManager::textBold);
    w.italic = format("italic", tr("&Italic"), shortcut("Ctrl+I", "Italic"), "fontitalic", tr("Italic Text"),
                      tr("Italic Text"));
    connect(w.italic.data(), &QAction::toggled, this, &EditManager::textItalic);
    w.underline = format("underline", tr("&Underline"), shortcut("Ctrl+U", "Underline"), "fontunderline",
                         tr("Underline Text"), tr("Underline Text"));
    connect(w.underline.data(), &QAction::toggled, this, &EditManager::textUnderline);

    auto *paragraphs = new OrvanWidgets::AnimatedAction("showparagraphstructure", tr("Paragraphs"), QKeySequence(),
                                                        nullptr, "paragraphstructure");
    paragraphs->setCheckable(true);
    setHelp(paragraphs, tr("When enabled, shows the paragraph structure in text."), tr("Show Paragraph Structure"));
    connect(paragraphs, &QAction::toggled, this, &EditManager::setShowParagraphStructure);
    w.paragraphStructure = paragraphs;
    if (registry)
        registry->registerToggleAction(paragraphs, group, QStringLiteral("paragraphstructure"));

    w.fontDialog = command("font", tr("F&ont..."), shortcut("Ctrl+T", "Font Button"), "textfont",
                           tr("Quick access to the font properties for the currently selected items."), tr("Font"),
                           &EditManager::textFontDialog);
    w.fontSizeIncrease = command("increasefontsize", tr("&Font Size +"), QKeySequence(), "fontincrease",
                                 tr("Increase Font Size"),
                                 tr("Click to increase font size of the currently selected item or if nothing "
                                    "selected increases the default font size."),
                                 &EditManager::increaseFontSize);
    w.fontSizeDecrease = command("decreasefontsize", tr("F&ont Size -"), QKeySequence(), "fontdecrease",
                                 tr("Decrease Font Size"),
                                 tr("Click to decrease font size of the currently selected item or if nothing "
                                    "selected decreases the default font size."),
                                 &EditManager::decreaseFontSize);

    const QString alignTip = tr("Text alignment");
    // Only the button and its default entry are set up here; placeControls fills its menu. The
    // vertical button below is handled the same way.
    auto *horizontal = new UIUtil::ToolButtonMenu(nullptr);
    horizontal->setObjectName(QStringLiteral("horizontalalignmenu"));
    w.horizontalAlignment = horizontal;
    if (registry)
        registry->registerToolButtonMenu(horizontal, group, QStringLiteral("horizontalalignmenu"),
                                         tr("Horizontal Alignment"));
    w.alignLeft = format("alignleft", tr("Align &left"), QKeySequence(), "alignleft", tr("Align text on the left."),
                         alignTip);
    triggers(w.alignLeft, &EditManager::editAlignLeft);
    w.alignCenter = format("aligncenter", tr("&Centered"), QKeySequence(), "aligncenter",
                           tr("Align text in the center."), alignTip);
    triggers(w.alignCenter, &EditManager::editAlignCenter);
    w.alignRight = format("alignright", tr("Align &right"), QKeySequence(), "alignright",
                          tr("Align text on the right."), alignTip);
    triggers(w.alignRight, &EditManager::editAlignRight);
    w.alignJustify = format("alignjustify", tr("&Justified"), QKeySequence(), "alignjustify",
                            tr("Align text justified."), alignTip);
    triggers(w.alignJustify, &EditManager::editAlignJustify);
    horizontal->setDefaultAction(w.alignLeft);

    auto *vertical = new UIUtil::ToolButtonMenu(nullptr);
    vertical->setObjectName(QStringLiteral("verticalalignmenu"));
    w.verticalAlignment = vertical;
    if (registry)
        registry->registerMenu(vertical->menu(), group, QStringLiteral("verticalalignmenu"));
    w.alignTop = format("aligntop", tr("Align &Top"), QKeySequence(), "aligntop", tr("Align text to the top."),
                        alignTip);
    triggers(w.alignTop, &EditManager::editAlignTop);
    w.alignVCenter = format("alignvcenter", tr("&VCentered"), QKeySequence(), "alignvcenter",
                            tr("Align text vertically central."), alignTip);
    triggers(w.alignVCenter, &EditManager::editAlignVCenter);
    w.alignBottom = format("alignbottom", tr("Align &Bottom"), QKeySequence(), "alignbottom",
                           tr("Align text to the bottom."), alignTip);
    triggers(w.alignBottom, &EditManager::editAlignBottom);
    vertical->setDefaultAction(w.alignTop);

    auto *script = new UIUtil::ToolButtonMenu(nullptr);
    script->setObjectName(QStringLiteral("supersubscriptmenu"));
    script->menu()->setTitle(tr("Superscript/Subscript"));
    w.scriptButton = script;
    if (registry)
        registry->registerMenu(script->menu(), group, QStringLiteral("supersubscriptmenu"));
    const QString scriptHelp = tr("Superscript/Subscript");
    w.superscript = format("superscript", tr("S&uperscript"), QKeySequence(), "superscript", scriptHelp, scriptHelp);
    triggers(w.superscript, &EditManager::editAlignSuperScript);
    w.subscript = format("subscript", tr("&Subscript"), QKeySequence(), "subscript", scriptHelp, scriptHelp);
    triggers(w.subscript, &EditManager::editAlignSubScript);
    // The script menu is filled right here, unlike the alignment menus, so placeControls has only
    // the button to place.
    script->menu()->addAction(w.superscript);
    script->menu()->addAction(w.subscript);
    script->setDefaultAction(w.superscript);

    auto *lists = new OrvanWidgets::ListStyleToolButtonMenu(nullptr);
    lists->setObjectName(QStringLiteral("liststylemenu"));
    if (ribbon)
        lists->setToolButtonStyle(Qt::ToolButtonIconOnly);
    connect(lists, &OrvanWidgets::ListStyleToolButtonMenu::styleActivated, this, &EditManager::editListStyle);
    w.listStyle = lists;
    if (registry)
        registry->registerStyleButton(lists, group, QStringLiteral("liststylemenu"), tr("List Style"));

    w.addNote = command("addnote", tr("Add No&te..."), QKeySequence(), "addnote",
                        tr("Add a note at the current cursor location."), QString(), &EditManager::editAddNote);
    w.previousNote = command("previousnote", tr("P&revious Note"), QKeySequence(), "previousnote",
                             tr("Goto the previous note in the current view"), QString(),
                             &EditManager::editPreviousNote);
    w.nextNote = command("nextnote", tr("N&ext Note"), QKeySequence(), "nextnote",
                         tr("Goto the next note in the current view."), QString(), &EditManager::editNextNote);

    // The ribbon gets this additional action. In tool bar mode the field stays null, and clearUI
    // copes with that.
    if (ribbon) {
        auto *select = new QAction(tr("Select"), nullptr);
        select->setObjectName(QStringLiteral("select"));
        w.select = select;
        if (registry)
            registry->registerAction(select, group, QStringLiteral("select"));
    }
}

// Puts the controls from pass 0 on the tool bars and into the Edit menu. Bars come from the dock
// widget manager and menus from the popup menu manager; where either is absent, the matching steps
// do nothing. The same action object sits in several places, so enabling it once changes them
// together.
void EditManager::placeControls(QObject *window)
{
    EditManagerUIWidgets &w = *m_widgets;
    // A window that is not a QMainWindow gives null here. It then gets no tool bars and no
    // window-wide keys, but its Edit menu can still be filled.
    auto *mainWindow = qobject_cast<QMainWindow *>(window);
    auto *bars = OrvanBase::managerInterface<OrvanBase::ToolBarProvider>(container(), ManagerKind::DockWidgets);
    auto bar = [&](int key) { return bars && mainWindow ? bars->toolBar(key, mainWindow) : nullptr; };
    auto *menus = OrvanBase::managerInterface<OrvanBase::PopupMenuProvider>(container(), ManagerKind::PopupMenus);
    QMenu *editMenu = menus ? menus->menu(OrvanBase::PopupMenuProvider::EditMenu, qobject_cast<QWidget *>(window))
                            : nullptr;

    separate(editMenu);
    QToolBar *edit = bar(Keys::ToolBarEdit);
    for (QAction *action : {w.cut.data(), w.copy.data(), w.paste.data()}) {
        addToBar(edit, action);
        addToMenu(editMenu, action);
    }
    separate(editMenu);
    addToBar(edit, w.deleteAction.data());
    addToMenu(editMenu, w.deleteAction);
    addToMenu(editMenu, w.selectAll);
    separate(editMenu);
    addToMenu(editMenu, w.textColor);
    addToMenu(editMenu, w.fontDialog);
    separate(editMenu);
    QToolBar *resize = bar(Keys::ToolBarEditResize);
    for (QAction *action : {w.expand.data(), w.shrink.data()}) {
        addToBar(resize, action);
        addToMenu(editMenu, action);
    }

    QToolBar *ideaShape = bar(Keys::ToolBarIdeaShapeSettings);
    // With a menu on the font button, the font dialog becomes the button's default and the common
    // formats go into that menu. Without one, the dialog's action goes on the bar directly.
    if (w.fontButton && w.fontButton->menu()) {
        addToBar(ideaShape, w.fontButton.data());
        QMenu *fontMenu = w.fontButton->menu();
        addToMenu(fontMenu, w.fontDialog);
        if (w.fontDialog)
            w.fontButton->setDefaultAction(w.fontDialog);
        // The casts bring controls of different classes to QAction, because a braced list in a
        // loop needs a single element type.
        for (QAction *action : {static_cast<QAction *>(w.bold.data()), static_cast<QAction *>(w.italic.data()),
                                static_cast<QAction *>(w.underline.data()), static_cast<QAction *>(w.textColor.data()),
                                w.fontSizeIncrease.data(), w.fontSizeDecrease.data()})
            addToMenu(fontMenu, action);
    } else {
        addToBar(ideaShape, w.fontDialog.data());
    }

    QToolBar *fonts = bar(Keys::ToolBarEditFontSettings);
    // In ribbon mode both boxes are null and are skipped, so the bar holds the remaining font
    // controls.
    addToBar(fonts, w.toolBarFontBox.data());
    addToBar(fonts, w.toolBarSizeBox.data());
    for (QAction *action : {static_cast<QAction *>(w.bold.data()), static_cast<QAction *>(w.italic.data()),
                            static_cast<QAction *>(w.underline.data()), static_cast<QAction *>(w.textColor.data())})
        addToBar(fonts, action);
    addToBar(fonts, w.highlighterPen.data());
    addToBar(fonts, w.fontSizeIncrease.data());
    addToBar(fonts, w.fontSizeDecrease.data());

    addToBar(bar(Keys::ToolBarTextEdit), w.paragraphStructure.data());

    QToolBar *style = bar(Keys::ToolBarEditStyle);
    if (w.horizontalAlignment) {
        addToBar(style, w.horizontalAlignment.data());
        QMenu *menu = w.horizontalAlignment->menu();
        for (QAction *action : {w.alignLeft.data(), w.alignCenter.data(), w.alignRight.data(), w.alignJustify.data()})
            addToMenu(menu, action);
        menu->setTitle(tr("Horizontal alignment"));
    }
    if (w.verticalAlignment) {
        addToBar(style, w.verticalAlignment.data());
        QMenu *menu = w.verticalAlignment->menu();
        for (QAction *action : {w.alignTop.data(), w.alignVCenter.data(), w.alignBottom.data()})
            addToMenu(menu, action);
        menu->setTitle(tr("Vertical alignment"));
    }
    addToBar(style, w.scriptButton.data());
    addToBar(style, w.listStyle.data());

    // The keys work whichever ribbon page or tool bar is shown.
    if (mainWindow) {
        // These are the actions that were given a shortcut; the others have an empty key sequence.
        // Qt reacts to an action's keys when the action belongs to a widget, so a new action with
        // a shortcut should be added here too.
        for (QAction *action : {w.cut.data(), w.copy.data(), w.paste.data(), w.deleteAction.data(), w.selectAll.data(),
                                w.expand.data(), w.shrink.data(), static_cast<QAction *>(w.bold.data()),
                                static_cast<QAction *>(w.italic.data()), static_cast<QAction *>(w.underline.data()),
                                w.fontDialog.data()}) {
            if (action)
                mainWindow->addAction(action);
        }
    }

    QToolBar *notes = bar(Keys::ToolBarNotes);
    if (editMenu)
        editMenu->addSeparator();
    for (QAction *action : {w.addNote.data(), w.previousNote.data(), w.nextNote.data()}) {
        addToBar(notes, action);
        addToMenu(editMenu, action);
    }
}

void EditManager::connectDocumentLocks()
{
    OrvanBase::followDocumentLocks(container(), this);
    // The cache is emptied before the view is asked again about the new data.
    QClipboard *clipboard = QApplication::clipboard();
    // Qt calls slots in the order they were connected, so this connection has to stay first.
    // UniqueConnection keeps a second call of this method from doubling the two connections.
    connect(clipboard, &QClipboard::dataChanged, this, &EditManager::handleClipboardChanged, Qt::UniqueConnection);
    connect(clipboard, &QClipboard::dataChanged, this, qOverload<>(&EditManager::updateButtons),
            Qt::UniqueConnection);
}

// Deletes the controls but keeps the structure that holds them, whose pointers are null
// afterwards. A control added to m_widgets without a parent needs its own line here, or it would
// outlive the manager.
void EditManager::clearUI()
{
    if (!m_widgets)
        return;
    EditManagerUIWidgets &w = *m_widgets;
    deleteControl(w.copy);
    deleteControl(w.paste);
    deleteControl(w.deleteAction);
    deleteControl(w.cut);
    deleteControl(w.expand);
    deleteControl(w.shrink);
    deleteControl(w.selectAll);
    deleteControl(w.bold);
    deleteControl(w.underline);
    deleteControl(w.italic);
    deleteControl(w.fontSizeIncrease);
    deleteControl(w.fontSizeDecrease);
    deleteControl(w.fontButton);
    deleteControl(w.ribbonFontBox);
    deleteControl(w.ribbonSizeBox);
    deleteControl(w.toolBarFontBox);
    deleteControl(w.toolBarSizeBox);
    deleteControl(w.fontDialog);
    deleteControl(w.textColor);
    deleteControl(w.highlighterPen);
    deleteControl(w.scriptButton);
    deleteControl(w.superscript);
    deleteControl(w.subscript);
    deleteControl(w.listStyle);
    deleteControl(w.horizontalAlignment);
    deleteControl(w.alignLeft);
    deleteControl(w.alignRight);
    deleteControl(w.alignCenter);
    deleteControl(w.alignJustify);
    deleteControl(w.verticalAlignment);
    deleteControl(w.alignTop);
    deleteControl(w.alignVCenter);
    deleteControl(w.alignBottom);
    deleteControl(w.addNote);
    deleteControl(w.nextNote);
    deleteControl(w.previousNote);
    deleteControl(w.paragraphStructure);
    deleteControl(w.select);
}

// --- following the focused view ---

void EditManager::forgetFollowedView()
{
    // Drops whatever the view's signals are connected to in this manager. A view that has been
    // destroyed has already turned m_followed null and lost its connections.
    if (m_followed)
        disconnect(m_followed.data(), nullptr, this, nullptr);
    m_followed = nullptr;
}

// Starts following an EditView. Other objects are ignored, so the earlier view stays followed when
// something else takes the focus. The test for the same view keeps its signals from being
// connected twice, which would run updateButtons twice per change.
void EditManager::onObjectFocusActivated(QObject *object)
{
    Manager::onObjectFocusActivated(object);
    if (!object || !dynamic_cast<EditView *>(object) || object == m_followed)
        return;
    forgetFollowedView();
    // The signals are given by name because the EditView interface is not a QObject and declares
    // none to point to. The compiler does not check these strings, so a renamed signal or
    // updateButtons slot has to be changed here by hand.
    for (const char *signal : {"selectionChanged()", "textChanged()", "cursorPositionChanged()", "stateChanged()"})
        OrvanBase::connectByName(object, signal, this, "updateButtons()");
    m_followed = object;
}

void EditManager::onObjectFocusDeactivated(QObject *object)
{
    Manager::onObjectFocusDeactivated(object);
    if (!object || !dynamic_cast<EditView *>(object))
        return;
    // Afterwards focusedEditView returns null, and the commands do nothing until an EditView takes
    // the focus again.
    disconnect(object, nullptr, this, nullptr);
    forgetFollowedView();
}

void EditManager::viewChanged(QObject *view)
{
    // The null test matters: with no view followed, a null argument would otherwise equal
    // m_followed.
    if (view && view == m_followed)
        updateButtons();
}

void EditManager::viewRemoved(QObject *view)
{
    // Passes null for the view, so that nothing is asked of one that is going away and the
    // controls are set as for no view.
    if (view && view == m_followed)
        updateButtons(nullptr, m_widgets.get());
}

// This manager's own lock doesn't count in lockedByOther, so taking it leaves the controls as they
// are and needs no update.
void EditManager::docLocked(const QString &holder)
{
    if (holder != name())
        updateButtons();
}

// Skips this manager's own lock for the same reason as docLocked.
void EditManager::docUnlocked(const QString &holder)
{
    if (holder != name())
        updateButtons();
}

// --- enabling ---

void EditManager::updateButtons()
{
    updateButtons(focusedEditView(), m_widgets.get());
}

// Reads the cache without asking the view, and returns null if no answer is known. The map is
// keyed by address, which a new view may reuse after an old one has died; the guarded pointer in
// the entry is null by then, so the old answer is not taken for the new view's. The result points
// into the map and holds until the map changes.
const EditManager::PasteAnswer *EditManager::pasteAnswer(EditView *view) const
{
    const auto known = m_pasteAccepted.constFind(view);
    if (known == m_pasteAccepted.constEnd() || !known->view)
        return nullptr;
    return &known.value();
}

// updateButtons runs on every cursor movement, so the view is asked about the clipboard data once
// and the answer is kept until handleClipboardChanged clears it. An absent clipboard object counts
// as a refusal but is not stored, so the next call tries again.
bool EditManager::viewAcceptsClipboard(EditView *view)
{
    if (const PasteAnswer *known = pasteAnswer(view))
        return known->accepted;
    const QMimeData *data = QApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!data)
        return false;
    const bool accepted = view->canInsertMimeData(data);
    // Stores the view as a QObject as well, which is what lets pasteAnswer notice that it has been
    // destroyed.
    m_pasteAccepted.insert(view, {dynamic_cast<QObject *>(view), accepted});
    return accepted;
}

// Works out a flag per capability, starting from false, and then applies the flags to the
// controls. With no view the flags stay false, and the view's format and check states are not
// read.
void EditManager::updateButtons(EditView *view, EditManagerUIWidgets *widgets)
{
    if (!widgets)
        return;
    bool copy = false, cut = false, paste = false, del = false, expand = false, shrink = false, all = false;
    bool lists = false, addNote = false, nextNote = false, previousNote = false, highlighter = false;
    bool script = false, horizontal = false, vertical = false, format = false, color = false, paragraph = false;
    if (view) {
        const bool selection = view->hasSelection();
        // These five act on a selection, so without one they are off whatever the view answers.
        copy = selection && view->canCopy();
        cut = selection && view->canCut();
        del = selection && view->canDelete();
        expand = selection && view->canExpand();
        shrink = selection && view->canShrink();
        all = view->canSelectAll();
        lists = view->canSetListStyle();
        addNote = view->canAddNote();
        nextNote = view->canGoToNextNote();
        previousNote = view->canGoToPreviousNote();
        highlighter = view->canUseHighlighterPen();
        script = view->canSetScript();
        horizontal = view->canAlignHorizontally();
        vertical = view->canAlignVertically();
        format = view->canFormatText();
        color = format;
        const bool canPaste = view->canPaste();
        // viewAcceptsClipboard stands first on purpose: it fills the cache that offersPasteHere
        // reads. With the operands swapped, a false canPaste would skip it and Paste Here would
        // find no answer.
        paste = viewAcceptsClipboard(view) && canPaste;
        paragraph = view->canShowParagraphStructure();
    }
    // Another holder's lock overrides the view's answers for these flags. Those for going to the
    // next or previous note are left as the view gave them.
    if (lockedByOther())
        copy = cut = paste = del = expand = shrink = all = format = lists = addNote = script = horizontal =
            vertical = false;

    EditManagerUIWidgets &w = *widgets;
    // Takes actions and widgets alike, as both are QObjects. A null control fails both casts and
    // is passed over, which covers the font boxes that were not made.
    auto enable = [](QObject *control, bool on) {
        if (auto *action = qobject_cast<QAction *>(control))
            action->setEnabled(on);
        else if (auto *widget = qobject_cast<QWidget *>(control))
            widget->setEnabled(on);
    };
    const std::pair<QObject *, bool> states[] = {
        {w.copy, copy}, {w.cut, cut}, {w.paste, paste}, {w.deleteAction, del}, {w.expand, expand},
        {w.shrink, shrink}, {w.selectAll, all}, {w.fontButton, format}, {w.ribbonFontBox, format},
        {w.toolBarFontBox, format}, {w.ribbonSizeBox, format}, {w.toolBarSizeBox, format}, {w.bold, format},
        {w.underline, format}, {w.italic, format}, {w.fontDialog, format}, {w.fontSizeIncrease, format},
        {w.fontSizeDecrease, format}, {w.textColor, color}, {w.scriptButton, script || vertical},
        {w.superscript, script}, {w.subscript, script}, {w.horizontalAlignment, horizontal},
        {w.alignLeft, horizontal}, {w.alignCenter, horizontal}, {w.alignRight, horizontal},
        {w.alignJustify, horizontal}, {w.paragraphStructure, paragraph}, {w.verticalAlignment, vertical},
        {w.alignTop, vertical}, {w.alignVCenter, vertical}, {w.alignBottom, vertical},
    };
    for (const auto &state : states)
        enable(state.first, state.second);
    if (w.highlighterPen)
        w.highlighterPen->setEnabled(highlighter);
    if (w.listStyle)
        w.listStyle->setEnabled(lists);

    if (!view)
        return;
    mirrorView(view, widgets);
    enable(w.addNote, addNote);
    enable(w.nextNote, nextNote);
    enable(w.previousNote, previousNote);
    // Checked silently because a toggled signal would call setShowParagraphStructure and send the
    // view's own state back to it.
    if (w.paragraphStructure)
        OrvanWidgets::setActionCheckedSilently(w.paragraphStructure, view->showsParagraphStructure());
}

// --- clipboard and selection ---

void EditManager::handleClipboardChanged()
{
    // Clears the answers for all views, since they were given for the previous clipboard data.
    m_pasteAccepted.clear();
}

void EditManager::editCopy()
{
    if (EditView *view = focusedEditView())
        view->copy();
}

void EditManager::editSelectAll()
{
    if (EditView *view = focusedEditView())
        view->selectAll();
}

void EditManager::editCut()
{
    if (EditView *view = unlockedView())
        view->cut();
}

void EditManager::editPaste()
{
    if (EditView *view = unlockedView())
        view->paste();
}

// Runs from the pie menu and the context menu. The lock is tested now and not when the menu was
// filled, so a lock taken in between still stops it.
void EditManager::editPasteAtPos()
{
    if (EditView *view = unlockedView())
        view->pasteAtPos();
}

void EditManager::editDelete()
{
    if (EditView *view = unlockedView())
        view->deleteSelection();
}

void EditManager::editExpand()
{
    if (EditView *view = unlockedView())
        view->expand();
}

void EditManager::editShrink()
{
    if (EditView *view = unlockedView())
        view->shrink();
}

// Decides for both menus whether to show Paste Here. It relies on the cached answer alone, so the
// entry is left out if updateButtons has not asked this view since the last clipboard change, even
// if the data would fit.
bool EditManager::offersPasteHere(EditView *view, bool readOnly) const
{
    // The lock is not looked at: the command itself refuses under another holder's lock.
    if (readOnly || !view || !view->canPasteAtPos())
        return false;
    const PasteAnswer *answer = pasteAnswer(view);
    return answer && answer->accepted;
}

void EditManager::addToPieMenu(EditView *view, UIUtil::PieMenuIF *menu, bool readOnly)
{
    if (!menu || !offersPasteHere(view, readOnly))
        return;
    // The menu calls back into the manager and not the view it was opened for, so the paste goes
    // to whichever view is followed at that moment.
    menu->insertItem(editIcon("paste"), this, [this]() { editPasteAtPos(); });
}

void EditManager::addToContextMenu(EditView *view, QMenu *menu, bool readOnly)
{
    if (!menu || !offersPasteHere(view, readOnly))
        return;
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    // The menu makes and owns this action, so it is not kept in m_widgets and clearUI has nothing
    // to delete for it.
    QAction *action = menu->addAction(icons ? QIcon(icons->pixmap(QStringLiteral("paste"), 16)) : QIcon(),
                                      tr("Paste &Here"));
    action->setShortcut(QKeySequence(tr("Ctrl+V", "Popup|Paste here")));
    connect(action, &QAction::triggered, this, &EditManager::editPasteAtPos);
}

} // namespace EditMan
} // namespace Orvan
