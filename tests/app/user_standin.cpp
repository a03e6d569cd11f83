// The program itself, started through its own entry, with a stand-in for the user that the
// program tests choose through the environment variable TW_STANDIN:
//   "edit"    edits the document named on the command line and a new unnamed one, and says
//             so once both are changed; the autosave interval is one second;
//   "recover" answers the start-up questions with Yes (the offer of autosaved work with
//             Restore, after listing what it offers) and, once both documents are back,
//             describes them;
//   "saveas"  reports the title of the window that shows the document named on the command
//             line and saves it under the name in TW_STANDIN_TARGET;
//   "save"    adds an idea titled "Saved by the other program" to the document named on the
//             command line and saves it with Save, reporting whether it was saved and what it
//             was asked;
//   "look"    once the first window shows, reports each message box then showing and the
//             file of the user settings, and quits.
// Lines for the test go to standard error, each starting with "STANDIN ".
#include "app/docman/AutoSaveRecoveryDialog.h"
#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "app/startup/ProgramEntry.h"
#include "core/Settings.h"
#include "document/model/DocumentObj.h"
#include "framework/app/AppEnv.h"
#include "tests/app/DocumentFixtures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QTimer>

#include <cstdio>

namespace {

using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::DocumentObj;

void standInReport(const QString &line)
{
    std::fprintf(stderr, "STANDIN %s\n", qUtf8Printable(line));
    std::fflush(stderr);
}

QList<DocWindow *> standInWindows()
{
    QList<DocWindow *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *window = qobject_cast<DocWindow *>(widget);
        if (window && window->isVisible() && window->document())
            windows.append(window);
    }
    return windows;
}

// Named (with a file) or unnamed; the first such document that holds the title, if any.
DocumentObj *standInDocument(bool named, const QString &title)
{
    for (DocWindow *window : standInWindows()) {
        DocumentObj *document = DocumentObj::toDocumentObj(window->document());
        if (!document || document->fileName().isEmpty() == named)
            continue;
        if (title.isEmpty() || TestSupport::DocumentContent::of(document).ideas.contains(title))
            return document;
    }
    return nullptr;
}

QString standInDescription(const DocumentObj *document)
{
    return QStringLiteral("dirty=%1 ideas=%2")
        .arg(document->isDirty() ? 1 : 0)
        .arg(TestSupport::DocumentContent::of(document).ideas.join(QLatin1Char('|')));
}

class StandInDriver : public QObject
{
public:
    explicit StandInDriver(const QByteArray &mode)
        : QObject(QCoreApplication::instance())
        , m_mode(mode)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (m_mode == "edit")
                edit();
            else if (m_mode == "saveas")
                saveAs();
            else if (m_mode == "look")
                look();
            else if (m_mode == "save")
                save();
            else
                recover();
        });
        m_timer.start(50);
    }

private:
    void edit()
    {
        // Waits for start-up to show the named document.
        DocumentObj *named = standInDocument(true, QString());
        if (!named)
            return;
        m_timer.stop();
        Orvan::OrvanBase::AppEnv *env = Orvan::OrvanBase::AppEnv::instance();
        env->setAutoSaveIntervalSecs(1);
        TestSupport::addTitledIdea(named, QStringLiteral("Edit in named"), 300, 300);
        Orvan::DocMan::DocumentManagerSingleton::instance()->newEmptyDocWindow(nullptr);
        DocumentObj *unnamed = standInDocument(false, QString());
        if (!unnamed) {
            standInReport(QStringLiteral("FAILED no unnamed window"));
            return;
        }
        TestSupport::addTitledIdea(unnamed, QStringLiteral("Edit in unnamed"));
        standInReport(QStringLiteral("EDITED %1|%2").arg(env->userDocumentsFolder(),
                                                          Orvan::DocMan::DocumentManagerSingleton::autoSaveFallbackFolder()));
    }

    void saveAs()
    {
        DocumentObj *named = standInDocument(true, QString());
        if (!named)
            return;
        m_timer.stop();
        for (DocWindow *window : standInWindows()) {
            if (window->document() != named)
                continue;
            standInReport(QStringLiteral("TITLE %1").arg(window->windowTitle()));
            const QString target = qEnvironmentVariable("TW_STANDIN_TARGET");
            const bool saved =
                Orvan::DocMan::DocumentManagerSingleton::instance()->saveDocumentToFile(window, target, QString());
            standInReport(QStringLiteral("SAVED %1").arg(saved ? 1 : 0));
        }
    }

    void save()
    {
        DocumentObj *named = standInDocument(true, QString());
        if (!named)
            return;
        m_timer.stop();
        TestSupport::addTitledIdea(named, QStringLiteral("Saved by the other program"));
        for (DocWindow *window : standInWindows()) {
            if (window->document() != named)
                continue;
            // Any question is reported and cancelled.
            QTimer asked;
            QObject::connect(&asked, &QTimer::timeout, [] {
                if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                    standInReport(QStringLiteral("ASKED %1").arg(box->windowTitle()));
                    box->reject();
                }
            });
            asked.start(20);
            const bool saved = Orvan::DocMan::DocumentManagerSingleton::instance()->saveDocument(window);
            standInReport(QStringLiteral("SAVED %1").arg(saved ? 1 : 0));
        }
    }

    void look()
    {
        if (standInWindows().isEmpty())
            return;
        m_timer.stop();
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (box && box->isVisible())
                standInReport(QStringLiteral("BOX %1: %2").arg(box->windowTitle(), box->text()));
        }
        standInReport(QStringLiteral("LOOKED %1").arg(Orvan::Util::Settings::userSettings()->fileName()));
        QCoreApplication::quit();
    }

    void recover()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *offer = qobject_cast<Orvan::DocMan::AutoSaveRecoveryDialog *>(widget);
            if (!offer || !offer->isVisible() || m_answered.contains(offer))
                continue;
            m_answered.append(offer);
            standInReport(QStringLiteral("ASKED %1").arg(offer->windowTitle()));
            for (int row = 0; row < offer->rowCount(); ++row)
                standInReport(QStringLiteral("OFFERED %1").arg(offer->rowTexts(row).join(QLatin1Char('|'))));
            QTimer::singleShot(0, offer->restoreButton(), &QAbstractButton::click);
            return;
        }
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (!box || !box->isVisible() || m_answered.contains(box))
                continue;
            m_answered.append(box);
            standInReport(QStringLiteral("ASKED %1").arg(box->windowTitle()));
            // Later in this turn: a modal box is answered from outside its own event loop.
            QAbstractButton *yes = box->button(QMessageBox::Yes);
            if (yes)
                QTimer::singleShot(0, yes, &QAbstractButton::click);
            else
                QTimer::singleShot(0, box, &QMessageBox::reject);
            return;
        }
        DocumentObj *named = standInDocument(true, QStringLiteral("Edit in named"));
        DocumentObj *unnamed = standInDocument(false, QStringLiteral("Edit in unnamed"));
        if (!named || !unnamed)
            return;
        m_timer.stop();
        standInReport(QStringLiteral("RECOVERED named %1").arg(standInDescription(named)));
        standInReport(QStringLiteral("RECOVERED unnamed %1").arg(standInDescription(unnamed)));
    }

    QByteArray m_mode;
    QTimer m_timer;
    QList<QPointer<QWidget>> m_answered;
};

void startStandInDriver()
{
    const QByteArray mode = qgetenv("TW_STANDIN");
    if (mode == "edit" || mode == "recover" || mode == "saveas" || mode == "look" || mode == "save")
        new StandInDriver(mode);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startStandInDriver)

int main(int argc, char *argv[])
{
    return Orvan::OrvanApp::runProgram(argc, argv);
}
