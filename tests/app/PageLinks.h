#pragma once

#include <QApplication>
#include <QDialog>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>

namespace TestSupport {

// Catches what the desktop would open; install it with QDesktopServices::setUrlHandler(scheme,
// &links, "open").
class OpenedLinks : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls.append(url); }
};

// Clicks the middle of the first link to href in the browser, as a person would. False when the
// page has no such link.
inline bool clickPageLink(QTextBrowser *browser, const QString &href)
{
    QTextDocument *document = browser->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isAnchor() || fragment.charFormat().anchorHref() != href)
                continue;
            QTextCursor cursor(document);
            cursor.setPosition(fragment.position() + fragment.length() / 2);
            QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, browser->cursorRect(cursor).center());
            return true;
        }
    }
    return false;
}

// Ends a modal dialog still open after the time given, so that a dialog that should have
// closed by itself fails the test instead of hanging it.
class ModalDeadline
{
public:
    explicit ModalDeadline(int ms)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                m_forced = true;
                modal->reject();
            }
        });
        m_timer.start(ms);
    }
    ModalDeadline(const ModalDeadline &) = delete;
    ModalDeadline &operator=(const ModalDeadline &) = delete;

    bool forced() const { return m_forced; }

private:
    QTimer m_timer;
    bool m_forced = false;
};

} // namespace TestSupport
