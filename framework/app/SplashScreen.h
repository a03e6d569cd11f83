#pragma once

#include <QColor>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPicture>
#include <QSplashScreen>

namespace Orvan {
namespace Util {
class Exception;
}
namespace UIUtil {

// The start-up splash screen. The first one made becomes the process's instance, which
// every message box gets out of the way before it appears.
class SplashScreen : public QSplashScreen
{
    Q_OBJECT
public:
    SplashScreen(const QPixmap &pixmap, const QString &title, const QString &prefix,
                 const QColor &color);
    ~SplashScreen() override;

    static SplashScreen *instance();
    // Hides the instance and lets it go; it is deleted once control is back in the event
    // loop, so a splash screen may close itself from its own code.
    static void closeInstance();
    static void hideInstance();

    // Half the primary screen, white, with the picture framed and centred at most 80 %.
    static QPixmap pictureSplashPixmap(const QPicture &picture, const QColor &color);

    // Standard boxes that first get the splash screen out of the way and restore the
    // cursor. information and question close it for good; warning and critical hide it.
    static QMessageBox::StandardButton information(QWidget *parent, const QString &title, const QString &text,
                                                   QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                   QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                                QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
                                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton warning(QWidget *parent, const QString &title, const QString &text,
                                               QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                               QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton critical(QWidget *parent, const QString &title, const QString &text,
                                                QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton fatalError(QWidget *parent, const Orvan::Util::Exception &error);
    // Runs the long-message dialog modally; returns the chosen button, 0 when closed.
    static int longMessage(QWidget *parent, QMessageBox::Icon kind, const QString &title,
                           const QString &text, const QString &details, const QString &furtherText,
                           QDialogButtonBox::StandardButtons buttons,
                           QDialogButtonBox::StandardButton defaultButton);

    QString title() const { return m_title; }
    QString prefix() const { return m_prefix; }
    QColor color() const { return m_color; }

public slots:
    void showLogMessage(int level, const QString &text);
    void showLogMessage(const QString &text);

private:
    QString m_title;
    QString m_prefix;
    QColor m_color;
};

} // namespace UIUtil
} // namespace Orvan
