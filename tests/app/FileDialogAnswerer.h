#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QTextEdit>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

namespace TestSupport {

// Answers the program's modal dialogs as a user would: each file dialog gets the next path
// of the list typed in and is accepted (cancelled when no path is left), and each message
// box is answered with the given button (or rejected when it has none); any other dialog
// is left through its Open button, which on the open dialog asks for a file by name. The general
// answerer cannot type a file name, so a test that meets file dialogs uses this one alone.
// Arm it before the command that asks.
class FileDialogAnswerer : public QObject
{
public:
    explicit FileDialogAnswerer(const QStringList &paths, QMessageBox::StandardButton boxAnswer = QMessageBox::No)
        : m_paths(paths)
        , m_boxAnswer(boxAnswer)
    {
        connect(&m_timer, &QTimer::timeout, this, &FileDialogAnswerer::poll);
        m_timer.start(10);
    }

    // Each file dialog first takes the next name filter of the list, while one is left, as a
    // user picks the file type.
    void setNameFilters(const QStringList &filters) { m_filters = filters; }

    int fileDialogs() const { return m_fileDialogs; }
    // The caption and the folder the last file dialog started with.
    QString lastTitle() const { return m_lastTitle; }
    QString lastFolder() const { return m_lastFolder; }
    // What the last file dialog offered and showed before it was answered: its type list, the
    // type chosen in it and the name already typed in.
    QStringList lastNameFilters() const { return m_lastNameFilters; }
    QString lastSelectedFilter() const { return m_lastSelectedFilter; }
    QString lastTypedName() const { return m_lastTypedName; }
    // Titles and texts of the message boxes answered, in order.
    QStringList boxTitles() const { return m_boxTitles; }
    QStringList boxTexts() const { return m_boxTexts; }

private:
    // Answers from a timer of its own: an answer may start a command that asks again in a
    // nested event loop, where this polling timer must still run.
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == m_answering)
            return;
        m_answering = modal;
        QTimer::singleShot(0, this, [this] {
            if (m_answering)
                answer(m_answering);
        });
    }

    void answer(QWidget *modal)
    {
        // A progress dialog is no question: the test that meets one watches it itself.
        if (qobject_cast<QProgressDialog *>(modal))
            return;
        if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            ++m_fileDialogs;
            m_lastTitle = dialog->windowTitle();
            m_lastFolder = dialog->directory().absolutePath();
            m_lastNameFilters = dialog->nameFilters();
            m_lastSelectedFilter = dialog->selectedNameFilter();
            auto *typed = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            m_lastTypedName = typed ? typed->text() : QString();
            if (m_paths.isEmpty()) {
                dialog->reject();
                return;
            }
            if (!m_filters.isEmpty())
                dialog->selectNameFilter(m_filters.takeFirst());
            // Typed as a user would: selectFile leaves a focused name field alone.
            const QString path = m_paths.takeFirst();
            if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                name->setText(path);
            else
                dialog->selectFile(path);
            // Through the base: the file dialog checks the typed name in its own accept.
            static_cast<QDialog *>(dialog)->accept();
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            m_boxTitles.append(box->windowTitle());
            m_boxTexts.append(box->text());
            if (QAbstractButton *button = box->button(m_boxAnswer))
                button->click();
            else
                box->reject();
        } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            // A question in a dialog of its own (a list of files to overwrite) gets the same
            // answer as a message box; any other dialog (the open dialog's pages) asks for a
            // file of one's own choice.
            const auto boxes = dialog->findChildren<QDialogButtonBox *>();
            const auto button = [&boxes](int which) {
                return boxes.isEmpty() ? nullptr : boxes.first()->button(QDialogButtonBox::StandardButton(which));
            };
            QAbstractButton *open = button(QDialogButtonBox::Open);
            // The open dialog has an OK button too: its Open button is what asks for a file.
            QAbstractButton *answer = open ? nullptr : button(int(m_boxAnswer));
            // Without either, the way out: such a dialog may ignore Escape.
            if (!answer && !open)
                answer = button(QDialogButtonBox::Cancel) ? button(QDialogButtonBox::Cancel) : button(QDialogButtonBox::No);
            if (answer) {
                m_boxTitles.append(dialog->windowTitle());
                QStringList texts;
                for (const QLabel *label : dialog->findChildren<QLabel *>())
                    texts << label->text();
                for (const QTextEdit *details : dialog->findChildren<QTextEdit *>())
                    texts << details->toPlainText();
                m_boxTexts.append(texts.join(QLatin1Char(' ')));
                answer->click();
            } else if (open) {
                open->click();
            } else {
                dialog->reject();
            }
        }
    }

    QStringList m_paths;
    QStringList m_filters;
    QMessageBox::StandardButton m_boxAnswer;
    QTimer m_timer;
    QPointer<QWidget> m_answering;
    int m_fileDialogs = 0;
    QString m_lastTitle;
    QString m_lastFolder;
    QStringList m_lastNameFilters;
    QString m_lastSelectedFilter;
    QString m_lastTypedName;
    QStringList m_boxTitles;
    QStringList m_boxTexts;
};

} // namespace TestSupport
