/*
 * Holds the stateless helpers behind link editing: turning URLs into field texts, choosing a start
 * folder, asking for file names and offering to load a file into the document. Both file questions
 * go through the program's file dialog with the same filter and the same restriction option. The
 * texts are translated under one fixed context, because free functions have no tr() of their own.
 */
#include "widgets/links/LinkEditHelpers.h"

#include "framework/dialogs/FileDialog.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/options/OptionsSettingsContainer.h"
#include "widgets/ProgramOptions.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>
#include <QVariant>

namespace Orvan {
namespace OrvanUtil {

namespace {
// Without program options the dialogs count as unrestricted.
bool linkDialogsRestricted()
{
    OptionsUI::OptionsSettingsContainer *options = OrvanWidgets::programOptions();
    return options && options->restrictFileDialog();
}

QString linkAllFilesFilter()
{
    return QCoreApplication::translate("Orvan::OrvanUtil::HyperlinkEditWidget", "All files (*.*)");
}
} // namespace

// Host h, port 8080, path "/a b", query x=1 and fragment top give "h:8080/a b?x=1#top". The scheme
// and any user name or password are left out.
QString linkRemainderText(const QUrl &url)
{
    QString text = url.host(QUrl::FullyDecoded);
    // QUrl reports -1 when the URL names no port, so a scheme's default port is not added.
    if (url.port() != -1)
        text += QLatin1Char(':') + QString::number(url.port());
    text += url.path(QUrl::FullyDecoded);
    // The query stays encoded, since decoding %26 to & would make part of a value look like a
    // separator.
    const QString query = url.query(QUrl::FullyEncoded);
    if (!query.isEmpty())
        text += QLatin1Char('?') + query;
    const QString fragment = url.fragment();
    if (!fragment.isEmpty())
        text += QLatin1Char('#') + fragment;
    return text;
}

QString linkBrowseStartFolder(const QString &fileName, const QString &defaultFolder,
                              const QString &documentFileName)
{
    if (fileName.isEmpty())
        return defaultFolder;
    const QFileInfo info(fileName);
    // Only the document's folder counts for a relative name: "img/a.png" in "/docs/x" starts in
    // "/docs", not in "/docs/img".
    if (info.isRelative())
        return documentFileName.isEmpty() ? fileName : QFileInfo(documentFileName).absolutePath();
    return info.absolutePath();
}

QString askLinkOpenFileName(QWidget *parent, const QString &folder)
{
    return UIUtil::FileDialog::getOpenFileName(
        linkDialogsRestricted(), parent,
        QCoreApplication::translate("Orvan::OrvanUtil::HyperlinkEditWidget", "Open File"), folder,
        linkAllFilesFilter());
}

QString askLinkSaveFileName(QWidget *parent, const QString &proposedName)
{
    return UIUtil::FileDialog::getSaveFileName(
        linkDialogsRestricted(), parent,
        QCoreApplication::translate("Orvan::OrvanUtil::HyperlinkEditWidget", "Save File As"),
        proposedName, linkAllFilesFilter());
}

QString otherLinkFieldText(const QUrl &url)
{
    const QString text = url.toString();
    if (text == QLatin1String("://") || text == QLatin1String("//") || text == QLatin1String("///"))
        return QString();
    return text;
}

void offerToContainLinkedFile(QWidget *editor, QCheckBox *containedBox, const QString &fileName)
{
    const auto text = [](const char *source) {
        return QCoreApplication::translate("Orvan::OrvanUtil::HyperlinkEditWidget", source);
    };
    const QFileInfo info(fileName);
    // Existence is tested first because isFile() is false for a missing file too; only a folder or
    // another special entry reaches the second warning.
    if (!info.exists()) {
        UIUtil::MsgBox::showWarning(editor, text("File not found"),
                                    text("Failed to find file %1.").arg(info.fileName()));
        containedBox->setChecked(false);
    } else if (!info.isFile()) {
        UIUtil::MsgBox::showWarning(editor, text("File is not a regular file"),
                                    text("File %1 is not a regular file.").arg(info.fileName()));
        containedBox->setChecked(false);
    } else {
        // The slots are named as strings, so the compiler does not notice when an editor lacks one
        // of them. The box keeps its state here, and what follows is up to the slot that runs.
        const UIUtil::MsgBox::Buttons buttons{
            UIUtil::MsgBoxButton(QMessageBox::Yes, editor, SLOT(doLoadFile(QVariant)), QVariant::fromValue(info)),
            UIUtil::MsgBoxButton(QMessageBox::No, editor, SLOT(dontLoadFile()))};
        UIUtil::MsgBox::showQuestion(
            editor, text("Do you want to load the file?"),
            text("Do you want to load this file into the document (size %1 bytes)?").arg(info.size()),
            buttons, QMessageBox::No);
    }
}

} // namespace OrvanUtil
} // namespace Orvan
