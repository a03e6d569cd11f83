#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QList>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTest>
#include <QTextImageFormat>
#include <QTimer>

#include <functional>
#include <memory>

namespace EditorTest {

// The named child of a form; the test stops when it is missing.
template <typename T>
T *control(QWidget *form, const char *name)
{
    T *found = form->findChild<T *>(QLatin1String(name));
    Q_ASSERT(found);
    return found;
}

// The entries of a menu, "|" for a separator.
inline QStringList menuTexts(const QMenu *menu)
{
    QStringList texts;
    const QList<QAction *> actions = menu->actions();
    for (const QAction *action : actions)
        texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
    return texts;
}

inline QAction *menuAction(const QMenu *menu, const QString &text)
{
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Shows the widget as the active window and gives it the focus.
inline void showFocused(QWidget *widget)
{
    widget->show();
    QApplication::setActiveWindow(widget->window());
    widget->setFocus();
}

// Runs answer on the next modal widget or pop-up once it appears (polling every 10 ms).
inline void answerNextModal(const std::function<void(QWidget *)> &answer)
{
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [answer, poll]() {
        QWidget *target = QApplication::activePopupWidget();
        if (!target)
            target = QApplication::activeModalWidget();
        if (target) {
            answer(target);
            *poll = nullptr;
            return;
        }
        QTimer::singleShot(10, qApp, *poll);
    };
    QTimer::singleShot(10, qApp, *poll);
}

// The picture formats of a document, in text order, with their positions.
inline QList<QPair<int, QTextImageFormat>> imageFormats(const QTextDocument *document)
{
    QList<QPair<int, QTextImageFormat>> images;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat())
                images.append({fragment.position(), fragment.charFormat().toImageFormat()});
        }
    }
    return images;
}

// The format of the character at a position of the edit's document.
inline QTextCharFormat formatOfCharacter(const QTextEdit *edit, int position)
{
    QTextCursor cursor(edit->document());
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

// A press and release of the left button, delivered at once to the edit's viewport.
inline void sendViewportMouse(QTextEdit *edit, QEvent::Type type, const QPoint &pos,
                              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, edit->viewport()->mapToGlobal(pos), Qt::LeftButton, buttons, modifiers);
    QApplication::sendEvent(edit->viewport(), &event);
}

inline void clickViewport(QTextEdit *edit, const QPoint &pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    sendViewportMouse(edit, QEvent::MouseButtonPress, pos, modifiers);
    sendViewportMouse(edit, QEvent::MouseButtonRelease, pos, modifiers);
}

// The events a person's double-click delivers: press, release, double-click, release.
inline void doubleClickViewport(QTextEdit *edit, const QPoint &pos)
{
    clickViewport(edit, pos);
    sendViewportMouse(edit, QEvent::MouseButtonDblClick, pos);
    sendViewportMouse(edit, QEvent::MouseButtonRelease, pos);
}

// A point inside the character at the position, a quarter of its width from its left edge.
inline QPoint pointOnCharacter(const QTextEdit *edit, int position)
{
    QTextCursor before(edit->document());
    before.setPosition(position);
    QTextCursor after(edit->document());
    after.setPosition(position + 1);
    const QRect left = edit->cursorRect(before);
    const QRect right = edit->cursorRect(after);
    return QPoint(left.x() + qMax(1, (right.x() - left.x()) / 4), right.center().y());
}

// A person's double click on the item: a click, then the second press that makes it double.
// (A drag-scrolling view holds back a lone first press.)
inline void doubleClickItem(QAbstractItemView *view, const QModelIndex &index)
{
    const QPoint at = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QImage filledImage(int width, int height, const QColor &colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

inline QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The shown message box with the title (the program's boxes do not block); null when none.
inline QMessageBox *shownMessageBox(const QString &title)
{
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        auto *box = qobject_cast<QMessageBox *>(window);
        if (box && box->isVisible() && box->windowTitle() == title)
            return box;
    }
    return nullptr;
}

// Clicks the box's button as a person would; false when no such box or button is shown.
inline bool answerMessageBox(const QString &title, QMessageBox::StandardButton button)
{
    QMessageBox *box = shownMessageBox(title);
    QAbstractButton *target = box ? box->button(button) : nullptr;
    if (!target)
        return false;
    target->click();
    return true;
}

// Whether any message box is shown.
inline bool anyMessageBoxShown()
{
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (qobject_cast<QMessageBox *>(window) && window->isVisible())
            return true;
    }
    return false;
}

inline void closeMessageBoxes()
{
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (qobject_cast<QMessageBox *>(window))
            window->deleteLater();
    }
}

} // namespace EditorTest
