// Opening and saving files in the text editor window.

#include "editors/texteditor/TextEditMainWidget.h"

#include "core/CheckedSaveFile.h"
#include "core/FileUtils.h"
#include "editors/richtext/TextEditRC.h"
#include "editors/texteditor/TextFileReader.h"
#include "framework/dialogs/FileDialog.h"
#include "framework/dialogs/MsgBox.h"
#include "richtext/SharedTextDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMessageBox>
#include <QTextEdit>

namespace Orvan {
namespace TextEditUI {

using Orvan::UIUtil::MsgBox;
using Orvan::UIUtil::MsgBoxButton;

// The chosen filter ends here: openFile() gets the path alone, so how a file is read does not
// depend on the filter it was picked under. A cancelled dialog gives an empty path and changes
// nothing.
void TextEditMainWidget::fileOpen()
{
    QStringList filters{m_readableFilter, m_htmlFilter};
    if (m_rtfReadable)
        filters << m_rtfFilter;
    if (m_wordReadable)
        filters << m_wordFilter;
    filters << m_textFilter << m_allFilesFilter;
    QString selectedFilter;
    const QString path =
        Orvan::UIUtil::FileDialog::getOpenFileName(m_restrictFileDialog, this, tr("Open File"), m_startFolder,
                                                   filters.join(QLatin1String(";;")), &selectedFilter);
    if (!path.isEmpty())
        openFile(path);
}

// Tries the least destructive way first: an image goes into the present text, an empty document is
// simply loaded over, and only a document with contents leads to a question. A path that does not
// exist is dropped without a message.
void TextEditMainWidget::openFile(const QString &path)
{
    if (!m_editor || !QFileInfo::exists(path))
        return;
    if (TextEditRC *rich = richEdit()) {
        QImageReader reader(path);
        if (reader.canRead()) {
            const QImage image = reader.read();
            // canRead() judges the format and can accept a file whose image data then fails to
            // decode. Such a file gives a null image here and goes on to be tried as text.
            if (!image.isNull()) {
                rich->insertImage(image, QString());
                return;
            }
        }
    }
    if (m_editor->document()->isEmpty()) {
        loadFile(path);
        return;
    }
    // Nothing is loaded by this call itself. The Yes button carries the loadFile slot with the
    // path as its argument, which is why loadFile() takes a QVariant; No has no slot, so the text
    // stays.
    MsgBox::showQuestion(this, tr("Load from file..."),
                         tr("Contents will be erased by the new file, do you want to continue?"),
                         {MsgBoxButton(QMessageBox::Yes, this, SLOT(loadFile(QVariant)), path),
                          MsgBoxButton(QMessageBox::No)},
                         QMessageBox::No);
}

// Reached both directly from openFile() and through the slot of the Yes button, so it tests
// m_editor again instead of relying on the test made before the question.
void TextEditMainWidget::loadFile(const QVariant &path)
{
    if (!m_editor)
        return;
    // Read completely before anything is replaced: a file that cannot be taken in leaves
    // the text as it was.
    TextFileReader reader(m_rtfReadable, m_wordReadable, m_resources);
    if (!reader.read(path.toString())) {
        MsgBox::showWarning(this, tr("Open File"), reader.errorText(), {MsgBoxButton(QMessageBox::Ok)},
                            QMessageBox::Ok);
        return;
    }
    m_editor->setText(reader.text());
    // The editor passes its changes on to the documents linked with it only while it has
    // the focus; a loaded text is passed on at once.
    if (TextEditRC *rich = richEdit()) {
        if (Orvan::UIUtil::SharedTextDocument *shared = rich->sharedDocument())
            shared->onContentsChanged();
    }
    m_editor->show();
    m_editor->viewport()->setFocus();
}

// The dialog's own overwrite prompt is turned off because handleSave() may still add a suffix.
// With the HTML filter, "notes" becomes "notes.html", and only that final name is worth asking
// about.
void TextEditMainWidget::fileSaveAs()
{
    if (!m_editor)
        return;
    const QStringList filters{m_htmlFilter, m_textFilter, m_allFilesFilter};
    QString selectedFilter;
    const QString name = Orvan::UIUtil::FileDialog::getSaveFileName(
        m_restrictFileDialog, this, tr("Save File As..."), m_startFolder, filters.join(QLatin1String(";;")),
        &selectedFilter, QFileDialog::DontConfirmOverwrite);
    handleSave(name, QString(), selectedFilter);
}

// Settles the format and the final name before anything is written. A known suffix wins over the
// filter: "a.htm" saved under the text filter is written as HTML and keeps its name. With another
// suffix the filter decides and its own is appended, so "a.v2" under the text filter becomes
// "a.v2.txt".
void TextEditMainWidget::handleSave(const QString &name, const QString &, const QString &filter)
{
    if (name.isEmpty() || !m_editor)
        return;
    QString target = name;
    bool html = false;
    const QString suffix = Orvan::Util::fileSuffix(name).toLower();
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm")) {
        html = true;
    } else if (suffix == QLatin1String("txt")) {
        html = false;
    } else if (filter == m_htmlFilter) {
        target += QLatin1String(".html");
        html = true;
    } else if (filter == m_textFilter) {
        target += QLatin1String(".txt");
        html = false;
    } else {
        // Under the all-files filter an unknown or absent suffix leaves the format open, so
        // nothing is written.
        MsgBox::showWarning(this, tr("Unknown Document Type"), tr("Please choose the document type."),
                            {MsgBoxButton(QMessageBox::Ok)}, QMessageBox::Ok);
        return;
    }
    if (QFileInfo::exists(target)) {
        // The button hands its slot a single argument, the target name. The format therefore has
        // to travel in the choice of slot, one for HTML and one for plain text.
        const char *writer = html ? SLOT(saveAsHtmlFile(QVariant)) : SLOT(saveAsTextFile(QVariant));
        MsgBox::showQuestion(
            this, tr("File already exists"),
            tr("The file %1 already exists. Do you want to overwrite the file?").arg(QDir::toNativeSeparators(target)),
            {MsgBoxButton(QMessageBox::Yes, this, writer, target), MsgBoxButton(QMessageBox::No)}, QMessageBox::No);
        return;
    }
    writeFile(target, html);
}

void TextEditMainWidget::saveAsTextFile(const QVariant &name)
{
    writeFile(name.toString(), false);
}

void TextEditMainWidget::saveAsHtmlFile(const QVariant &name)
{
    writeFile(name.toString(), true);
}

// The common end of direct saves and confirmed overwrites. It does not ask about an existing file,
// so callers must have settled that before.
void TextEditMainWidget::writeFile(const QString &name, bool html)
{
    if (!m_editor || name.isEmpty())
        return;
    // Written aside and put in place only when complete, so a failed write leaves an older
    // file whole; a failure is reported, never passed over.
    Orvan::Util::CheckedSaveFile file(name);
    // The results of open() and write() are not judged here; finish() is called in either case and
    // its answer alone decides whether the warning appears.
    if (file.open(QIODevice::WriteOnly))
        file.write((html ? m_editor->toHtml() : m_editor->toPlainText()).toUtf8());
    if (!file.finish()) {
        MsgBox::showWarning(
            this, tr("Saving Failed"),
            tr("The file %1 could not be written: %2").arg(QDir::toNativeSeparators(name), file.failureReason()),
            {MsgBoxButton(QMessageBox::Ok)}, QMessageBox::Ok);
    }
}

} // namespace TextEditUI
} // namespace Orvan
