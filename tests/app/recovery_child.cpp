// The program itself, started through its own entry, with a stand-in for the user that the
// crash-recovery test drives through the environment variable TW_RECOVERY_CHILD:
//   "edit"    edits the document named on the command line and a new unnamed one, and says
//             so once both are changed; the autosave interval is one second;
//   "recover" answers the start-up questions with Yes and, once both documents are back,
//             describes them.
// Lines for the test go to standard error, each starting with "CHILD ".
#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "app/startup/ProgramEntry.h"
#include "document/model/DocumentObj.h"
#include "framework/app/AppEnv.h"
#include "tests/app/DocumentFixtures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <cstdio>

namespace {

using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::DocumentObj;

void childReport(const QString &line)
{
    std::fprintf(stderr, "CHILD %s\n", qUtf8Printable(line));
    std::fflush(stderr);
}

QList<DocWindow *> childWindows()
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
DocumentObj *childDocument(bool named, const QString &title)
{
    for (DocWindow *window : childWindows()) {
        DocumentObj *document = DocumentObj::toDocumentObj(window->document());
        if (!document || document->fileName().isEmpty() == named)
            continue;
        if (title.isEmpty() || TestSupport::DocumentContent::of(document).ideas.contains(title))
            return document;
    }
    return nullptr;
}

QString childDescription(const DocumentObj *document)
{
    return QStringLiteral("dirty=%1 ideas=%2")
        .arg(document->isDirty() ? 1 : 0)
        .arg(TestSupport::DocumentContent::of(document).ideas.join(QLatin1Char('|')));
}

class RecoveryDriver : public QObject
{
public:
    explicit RecoveryDriver(const QByteArray &mode)
        : QObject(QCoreApplication::instance())
        , m_mode(mode)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (m_mode == "edit")
                edit();
            else
                recover();
        });
        m_timer.start(50);
    }

private:
    void edit()
    {
        // Waits for start-up to show the named document.
        DocumentObj *named = childDocument(true, QString());
        if (!named)
            return;
        m_timer.stop();
        Orvan::OrvanBase::AppEnv *env = Orvan::OrvanBase::AppEnv::instance();
        env->setAutoSaveIntervalSecs(1);
        TestSupport::addTitledIdea(named, QStringLiteral("Edit in named"), 300, 300);
        Orvan::DocMan::DocumentManagerSingleton::instance()->newEmptyDocWindow(nullptr);
        DocumentObj *unnamed = childDocument(false, QString());
        if (!unnamed) {
            childReport(QStringLiteral("FAILED no unnamed window"));
            return;
        }
        TestSupport::addTitledIdea(unnamed, QStringLiteral("Edit in unnamed"));
        childReport(QStringLiteral("EDITED %1").arg(env->userDocumentsFolder()));
    }

    void recover()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (!box || !box->isVisible() || m_answered.contains(box))
                continue;
            m_answered.append(box);
            childReport(QStringLiteral("ASKED %1").arg(box->windowTitle()));
            // Later in this turn: a modal box is answered from outside its own event loop.
            QAbstractButton *yes = box->button(QMessageBox::Yes);
            if (yes)
                QTimer::singleShot(0, yes, &QAbstractButton::click);
            else
                QTimer::singleShot(0, box, &QMessageBox::reject);
            return;
        }
        DocumentObj *named = childDocument(true, QStringLiteral("Edit in named"));
        DocumentObj *unnamed = childDocument(false, QStringLiteral("Edit in unnamed"));
        if (!named || !unnamed)
            return;
        m_timer.stop();
        childReport(QStringLiteral("RECOVERED named %1").arg(childDescription(named)));
        childReport(QStringLiteral("RECOVERED unnamed %1").arg(childDescription(unnamed)));
    }

    QByteArray m_mode;
    QTimer m_timer;
    QList<QPointer<QMessageBox>> m_answered;
};

void startRecoveryDriver()
{
    const QByteArray mode = qgetenv("TW_RECOVERY_CHILD");
    if (mode == "edit" || mode == "recover")
        new RecoveryDriver(mode);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startRecoveryDriver)

int main(int argc, char *argv[])
{
    return Orvan::OrvanApp::runProgram(argc, argv);
}
