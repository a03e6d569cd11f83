#pragma once

#include "media/paint/ScribbleCanvas.h"
#include "widgets/windows/SDISubWindow.h"

#include <QAction>
#include <QColor>
#include <QComboBox>
#include <QSpinBox>
#include <QList>
#include <QPointer>
#include <QString>


namespace Orvan {
namespace Scribble {

// The paint window: a sub-window of the document window with the file, edit and paint tool
// bars over the canvas. It reads the paint options when it opens and again whenever a
// setting changes.
class ScribbleWindow : public OrvanWidgets::SDISubWindow
{
    Q_OBJECT
public:
    ScribbleWindow(QObject *container, QWidget *parent);
    ~ScribbleWindow() override;

    ScribbleCanvas *canvas() const { return m_canvas; }
    QComboBox *colorBox() const { return m_colorBox; }
    QSpinBox *penWidthBox() const { return m_penWidthBox; }
    QAction *eraserAction() const { return m_eraser; }
    QAction *pencilAction() const { return m_pencil; }
    QAction *pasteAction() const { return m_paste; }
    QList<QColor> palette() const { return m_palette; }
    int colorIndex() const { return m_colorIndex; }

    // The name a picture is saved under: a name without a known picture suffix gets the
    // selected filter's ("jpeg", "png" or "bmp") appended after a dot.
    static QString completeFileName(const QString &name, const QString &selectedFilter);
    // The format a file is written with: its suffix in upper case.
    static QByteArray formatOf(const QString &fileName);
    // The save dialog's filter.
    static QString saveFilter();

signals:
    void fileSaved(const QString &fileName);

public slots:
    void slotSave();
    void slotOpen();
    void slotSettings();
    void slotCopy();
    void slotPaste();
    void slotClear();
    void slotColorHighlighted(int index);
    void eraserToggled(bool on);
    void pencilToggled(bool on);
    void clipboardDataChanged();
    void variableChanged(const QString &name);
    // Writes the picture to the file; warns and returns false when it cannot.
    bool saveTo(const QString &fileName);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QAction *addCommand(QToolBar *bar, const char *icon, const char *text, const char *shortcut,
                        const char *shortcutComment, const char *toolTip);
    void loadSettings();
    void applySettings();

    QPointer<QObject> m_container;
    QPointer<ScribbleCanvas> m_canvas;
    QPointer<QSpinBox> m_penWidthBox;
    QPointer<QComboBox> m_colorBox;
    QPointer<QAction> m_save;
    QPointer<QAction> m_open;
    QPointer<QAction> m_settings;
    QPointer<QAction> m_copy;
    QPointer<QAction> m_paste;
    QPointer<QAction> m_clear;
    QPointer<QAction> m_eraser;
    QPointer<QAction> m_pencil;
    QPointer<QAction> m_close;
    QList<QColor> m_palette;
    int m_colorIndex = 1;
    int m_penWidth = 10;
};

} // namespace Scribble
} // namespace Orvan
