#pragma once

#include "app/docwindow/DocWindow.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/IdeaMapStyle.h"
#include "mapview/settings/MMViewOptionsDialog.h"
#include "mapview/settings/MMViewOptionsSubDialogFactory.h"
#include "mapview/settings/MMViewSettingsDialog.h"
#include "mapview/settings/MMViewSettingsSubDialogFactory.h"
#include "ribbon/settings/SettingsDialog.h"
#include "tests/ribbon/SettingsFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

namespace TestSupport {

// Document windows with the settings commands and the map's two real settings pages (the other
// pages are stand-ins), opened as a person opens them: the dialog, then OK, Apply or Cancel.
class MapSettingsFixture : public SettingsWindowFixture
{
public:
    MapSettingsFixture()
    {
        // In place of the stand-ins of the same kinds.
        Orvan::MMViewSettingsUI::MMViewSettingsSubDialogFactory::registerKind();
        Orvan::MMViewOptionsUI::MMViewOptionsSubDialogFactory::registerKind();
    }

    // The Options dialog on the map's page, and that page.
    static Orvan::SettingsUI::SettingsDialog *openOptionsPage(Orvan::DocWindowMan::DocWindow *window,
                                                               Orvan::MMViewOptionsUI::MMViewOptionsDialog **page)
    {
        Orvan::SettingsUI::SettingsDialog *dialog =
            launch(window, Orvan::MMViewOptionsUI::MMViewOptionsSubDialogFactory::PageNumber, true);
        *page = dialog ? qobject_cast<Orvan::MMViewOptionsUI::MMViewOptionsDialog *>(shownPageOf(dialog)) : nullptr;
        return dialog;
    }

    // The Document Settings dialog on the map's page, and that page.
    static Orvan::SettingsUI::SettingsDialog *openDocumentPage(Orvan::DocWindowMan::DocWindow *window,
                                                                Orvan::MMViewSettingsUI::MMViewSettingsDialog **page)
    {
        Orvan::SettingsUI::SettingsDialog *dialog =
            launch(window, Orvan::MMViewSettingsUI::MMViewSettingsSubDialogFactory::PageNumber, false);
        *page =
            dialog ? qobject_cast<Orvan::MMViewSettingsUI::MMViewSettingsDialog *>(shownPageOf(dialog)) : nullptr;
        return dialog;
    }

    static void press(QWidget *dialog, QDialogButtonBox::StandardButton which)
    {
        QTest::mouseClick(boxOf(dialog)->button(which), Qt::LeftButton);
    }

    static Orvan::Document::DocumentObj *documentOf(Orvan::DocWindowMan::DocWindow *window)
    {
        return qobject_cast<Orvan::Document::DocumentObj *>(window->doc());
    }
    static Orvan::Document::IdeaMapStyle *mapStyleOf(Orvan::DocWindowMan::DocWindow *window)
    {
        return documentOf(window)->documentSettings()->ideaMapStyle();
    }
    static Orvan::Document::DocumentUndoStack *undoStackOf(Orvan::DocWindowMan::DocWindow *window)
    {
        return documentOf(window)->undoStack();
    }
    // The texts of the undo steps from the first one given on.
    static QStringList stepTexts(Orvan::DocWindowMan::DocWindow *window, int from)
    {
        QStringList texts;
        Orvan::Document::DocumentUndoStack *stack = undoStackOf(window);
        for (int i = from; i < stack->count(); ++i)
            texts.append(stack->command(i)->text());
        return texts;
    }

    // A control of a page or dialog by its form name; the test fails without it.
    template <class T>
    static T *part(const QWidget *owner, const char *name)
    {
        T *found = owner->findChild<T *>(QLatin1String(name));
        if (!found)
            qWarning("No %s found", name);
        return found;
    }

    // Clicks a check box on its box, as a person does: a wide box takes no click past its text.
    static void clickBox(QCheckBox *box)
    {
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, indicator.center());
    }

    // The open colour chooser titled so, if any.
    static QColorDialog *colorChooser(const QString &title)
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *chooser = qobject_cast<QColorDialog *>(widget);
            if (chooser && chooser->isVisible() && chooser->windowTitle() == title)
                return chooser;
        }
        return nullptr;
    }
    // Clicks the button that opens a font chooser (a child of the owner) and picks the font in it.
    static bool chooseFont(QWidget *owner, QAbstractButton *button, const QFont &font)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        QFontDialog *chooser = nullptr;
        for (QFontDialog *candidate : owner->findChildren<QFontDialog *>()) {
            if (candidate->isVisible())
                chooser = candidate;
        }
        if (!chooser)
            return false;
        chooser->setCurrentFont(font);
        chooser->accept();
        return true;
    }
    // Clicks the button that opens a colour chooser and picks the colour in it.
    static bool chooseColor(QAbstractButton *button, const QString &title, const QColor &colour)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        QColorDialog *chooser = colorChooser(title);
        if (!chooser)
            return false;
        chooser->setCurrentColor(colour);
        chooser->accept();
        return true;
    }
};

} // namespace TestSupport
