#pragma once

#include "app/docwindow/DocWindow.h"
#include "framework/undo/OperationManager.h"
#include "document/model/DocumentObj.h"
#include "document/styles/StyleDefaults.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "mapview/manager/MindmapViewManager.h"
#include "shapes/factory/ShapesFactory.h"
#include "tests/editors/ideaeditor/IdeaEditorFixture.h"
#include "tests/ribbon/RibbonWindowFixture.h"
#include "textview/editor/IdeaEditor.h"
#include "textview/frame/TextEditImpl.h"
#include "textview/manager/TextViewManager.h"
#include "widgets/controls/SmoothScrollAreaAnimation.h"
#include "widgets/controls/VariantAnimation.h"

#include <QList>
#include <QStringList>
#include <QApplication>
#include <QMargins>
#include <QScreen>
#include <QWindow>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <QTextEdit>

namespace TextViewTest {

// Document windows with the ribbon, undo and redo, the map and the text view, as the program
// makes them.
class TextWindowFixture : public TestSupport::RibbonWindowFixture
{
public:
    TextWindowFixture()
        : RibbonWindowFixture(true)
    {
        Orvan::ShapeLib::ShapesFactory::createInstance(QString());
        Orvan::OpMan::OperationManager::registerKind();
        Orvan::MMView::MindmapViewManager::registerKind();
        Orvan::TView::TextViewManager::registerKind();
        // As in the program: hyperlink and reference ideas are kinds of their own.
        Orvan::Document::setHyperlinkReferenceFeature(true);
    }
    ~TextWindowFixture()
    {
        Orvan::Document::setHyperlinkReferenceFeature(false);
        using Orvan::OrvanBase::ManagerKind;
        for (ManagerKind kind : {ManagerKind::Operations, ManagerKind::MapView, ManagerKind::TextView})
            Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(kind);
    }

    // A new window gives the map all its room; this one shares it between map and text. Its
    // first size is made for a larger screen than the headless one: fitted to the screen, what
    // the text view shows is where a click reaches it.
    static Orvan::DocWindowMan::DocWindow *openTextWindow()
    {
        Orvan::DocWindowMan::DocWindow *window = openActiveWindow();
        if (QScreen *screen = window->screen()) {
            const QMargins frame = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
            window->setGeometry(screen->availableGeometry().marginsRemoved(frame));
        }
        window->setViewShares(0.5, 0.5);
        return window;
    }
    static Orvan::TView::TextEditImpl *textOf(Orvan::DocWindowMan::DocWindow *window)
    {
        return window->findChild<Orvan::TView::TextEditImpl *>();
    }
    static Orvan::Document::DocumentObj *documentOf(Orvan::DocWindowMan::DocWindow *window)
    {
        return Orvan::Document::DocumentObj::toDocumentObj(window->document());
    }
};

// The titles of the column's ideas, top to bottom, as a person reads them.
inline QStringList columnTitles(const Orvan::TView::TextEditImpl *text)
{
    QList<Orvan::TView::IdeaEditor *> shown;
    for (Orvan::TView::IdeaEditor *editor : text->findChildren<Orvan::TView::IdeaEditor *>()) {
        if (editor->isVisibleTo(text))
            shown.append(editor);
    }
    std::sort(shown.begin(), shown.end(), [](const QWidget *a, const QWidget *b) { return a->y() < b->y(); });
    QStringList titles;
    for (const Orvan::TView::IdeaEditor *editor : qAsConst(shown))
        titles.append(editor->titleTextEdit() ? editor->titleTextEdit()->toPlainText() : QString());
    return titles;
}

// Clicks into the text edit once the column has laid it out, as a person clicks what they see;
// true once it has the keyboard.
inline bool clickInto(QTextEdit *target)
{
    // The column may let an editor go while events run: a gone editor is no click.
    const QPointer<QTextEdit> edit(target);
    // Activations the window system still holds back (of windows the ribbon made and hid) land
    // first; then the click brings its window forward, as the window system does.
    QCoreApplication::processEvents();
    if (edit && QApplication::activeWindow() != edit->window()) {
        QApplication::setActiveWindow(edit->window());
        if (!QTest::qWaitForWindowActive(edit->window()))
            return false;
    }
    // A person clicks what stands still: a scroll still flying would move the text from under
    // the pointer.
    for (QWidget *up = edit ? edit->parentWidget() : nullptr; up; up = up->parentWidget()) {
        if (auto *text = qobject_cast<Orvan::TView::TextEditImpl *>(up)) {
            const QAbstractAnimation *flight = text->scrollAnimation()->animation();
            if (!QTest::qWaitFor([flight]() { return flight->state() == QAbstractAnimation::Stopped; }))
                return false;
            break;
        }
    }
    for (QWidget *up = edit ? edit->parentWidget() : nullptr; up; up = up->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(up)) {
            area->ensureWidgetVisible(edit);
            break;
        }
    }
    // The click lands in the viewport: its region counts (an opaque viewport leaves its
    // edit none of its own).
    if (!edit || !QTest::qWaitFor([edit]() { return !edit || !edit->viewport()->visibleRegion().isEmpty(); }) || !edit)
        return false;
    QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    return QTest::qWaitFor([edit]() { return edit && QApplication::focusWidget() == edit; });
}

} // namespace TextViewTest
