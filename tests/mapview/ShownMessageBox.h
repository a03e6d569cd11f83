#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QWidget>

namespace TestSupport {

// The visible message box with that title, if one is showing: the map's questions and
// warnings are non-modal, so tests find them among the top-level widgets.
inline QMessageBox *shownMessageBox(const QString &title)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        if (box && box->isVisible() && box->windowTitle() == title)
            return box;
    }
    return nullptr;
}

inline void closeMessageBoxes()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox *>(widget))
            widget->close();
    }
}

} // namespace TestSupport
