/*
 * Shows start-up progress and keeps the splash screen from covering message boxes. The constructor
 * registers the first object in a guarded pointer, through which the static functions reach it.
 * information() and question() drop that registration, after which a newly made splash screen can
 * take the place; the other boxes only hide it, which also silences showLogMessage().
 */
#include "framework/app/SplashScreen.h"

#include "core/Exception.h"
#include "framework/dialogs/LongMessageDialogImpl.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>

namespace Orvan {
namespace UIUtil {

namespace {
// Guarded: a box may delete the splash screen while other code still holds the pointer.
QPointer<SplashScreen> &theInstance()
{
    static QPointer<SplashScreen> instance;
    return instance;
}
} // namespace

// A prefix such as Writer is stored as "Writer: ", and prefix() returns it in that form; an empty
// one stays empty and adds no colon.
SplashScreen::SplashScreen(const QPixmap &pixmap, const QString &title, const QString &prefix,
                           const QColor &color)
    : QSplashScreen(pixmap)
    , m_title(title)
    , m_prefix(prefix.isEmpty() ? QString() : QStringLiteral("%1: ").arg(prefix))
    , m_color(color)
{
    // A second splash screen made while the first is registered is not reached by the static
    // functions.
    if (!theInstance())
        theInstance() = this;
}

// No unregistering is needed: the QPointer turns null by itself when the object it guards is
// destroyed.
SplashScreen::~SplashScreen() = default;

SplashScreen *SplashScreen::instance()
{
    return theInstance().data();
}

void SplashScreen::closeInstance()
{
    SplashScreen *splash = theInstance().data();
    if (!splash)
        return;
    // Unregistered before hiding, so code that runs during hide() or before the deferred deletion
    // already sees no instance.
    theInstance().clear();
    splash->hide();
    splash->deleteLater();
}

void SplashScreen::hideInstance()
{
    if (SplashScreen *splash = theInstance().data())
        splash->hide();
}

void SplashScreen::showLogMessage(const QString &text)
{
    // Showing a message repaints the splash and runs the pending events, in the middle of
    // whatever reports it: once the splash is hidden, the managers' later reports (a window
    // opened by a key press, a dictionary read as a title is typed) would run the next key
    // presses inside the one being handled.
    if (!isVisible())
        return;
    // The three-argument arg() replaces its markers in one pass, so a %1 inside the title or the
    // text is left as it is. Title Orvan, prefix "Fonts: " and text loading give Orvan on the
    // first line and "Fonts: loading" on the second.
    showMessage(QStringLiteral("%1\n%2%3").arg(m_title, m_prefix, text),
                Qt::AlignBottom | Qt::AlignLeft, m_color);
}

void SplashScreen::showLogMessage(int, const QString &text)
{
    showLogMessage(text);
}

QPixmap SplashScreen::pictureSplashPixmap(const QPicture &picture, const QColor &color)
{
    QSize size(640, 480);
    // Without a primary screen the 640 by 480 default applies, giving a 320 by 240 pixmap.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = screen->size();
    const int width = size.width() / 2;
    const int height = size.height() / 2;
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::white);

    const QRect bounds = picture.boundingRect();
    // An empty picture leaves a plain white pixmap with no frame; its zero width or height must
    // not reach the divisions below.
    if (!bounds.isEmpty()) {
        QPainter painter(&pixmap);
        painter.setPen(QPen(color, 3));
        const QPolygon border({QPoint(0, 0), QPoint(width - 1, 0), QPoint(width - 1, height - 1),
                               QPoint(0, height - 1)});
        painter.drawPolygon(border);
        // The smaller ratio keeps the proportions and fits both sides. On a 320 by 240 pixmap a
        // 100 by 100 picture could grow 2.56 times across but only 1.92 times down, so it is drawn
        // at 192 by 192, offset by 64 and 24.
        const double scale = qMin(0.8 * width / bounds.width(), 0.8 * height / bounds.height());
        painter.translate(int((width - bounds.width() * scale) / 2),
                          int((height - bounds.height() * scale) / 2));
        painter.scale(scale, scale);
        // QPainter applies the latest transformation to the points first: the picture's corner is
        // moved to the origin, then scaled, then centred. The order matters, since an offset given
        // after scale() counts in picture units.
        painter.translate(-bounds.topLeft());
        painter.drawPicture(0, 0, picture);
    }
    return pixmap;
}

QMessageBox::StandardButton SplashScreen::information(QWidget *parent, const QString &title,
                                                      const QString &text,
                                                      QMessageBox::StandardButtons buttons,
                                                      QMessageBox::StandardButton defaultButton)
{
    closeInstance();
    // Takes off one override cursor, such as a wait cursor, before the box waits for the user; it
    // does nothing if none is set.
    QGuiApplication::restoreOverrideCursor();
    return QMessageBox::information(parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton SplashScreen::question(QWidget *parent, const QString &title,
                                                   const QString &text,
                                                   QMessageBox::StandardButtons buttons,
                                                   QMessageBox::StandardButton defaultButton)
{
    closeInstance();
    QGuiApplication::restoreOverrideCursor();
    return QMessageBox::question(parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton SplashScreen::warning(QWidget *parent, const QString &title,
                                                  const QString &text,
                                                  QMessageBox::StandardButtons buttons,
                                                  QMessageBox::StandardButton defaultButton)
{
    hideInstance();
    QGuiApplication::restoreOverrideCursor();
    return QMessageBox::warning(parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton SplashScreen::critical(QWidget *parent, const QString &title,
                                                   const QString &text,
                                                   QMessageBox::StandardButtons buttons,
                                                   QMessageBox::StandardButton defaultButton)
{
    hideInstance();
    QGuiApplication::restoreOverrideCursor();
    return QMessageBox::critical(parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton SplashScreen::fatalError(QWidget *parent, const Orvan::Util::Exception &error)
{
    hideInstance();
    QGuiApplication::restoreOverrideCursor();
    return QMessageBox::warning(parent, tr("Fatal Error"), error.message(), QMessageBox::StandardButtons(QMessageBox::Ok),
                                QMessageBox::NoButton);
}

int SplashScreen::longMessage(QWidget *parent, QMessageBox::Icon kind, const QString &title,
                              const QString &text, const QString &details, const QString &furtherText,
                              QDialogButtonBox::StandardButtons buttons,
                              QDialogButtonBox::StandardButton defaultButton)
{
    hideInstance();
    LongMessageDialogImpl dialog(int(kind), title, text, details, furtherText, buttons,
                                 int(defaultButton), parent, true);
    // exec() returns once the dialog is finished, so the button can be read only afterwards.
    dialog.exec();
    return dialog.chosenButton();
}

} // namespace UIUtil
} // namespace Orvan
