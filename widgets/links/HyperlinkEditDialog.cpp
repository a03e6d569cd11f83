/*
 * Edits one hyperlink (title, URL, contained file) on working copies and writes them to a
 * HyperlinkEditDialogClient only when the dialog closes after acceptance. reload pulls the
 * client's data into the members, updateFromUrl carries m_url into the form, and commitUrl goes
 * the other way, guided by the radio button that is on. okClicked sets the accepted result,
 * closeEvent tests it and apply hands everything over; cancelClicked reloads instead, so the
 * dialog can be kept and used again. Signals of the client's notifier can change the title and the
 * lock while the dialog is open.
 */
#include "widgets/links/HyperlinkEditDialog.h"

#include "core/BlobIO.h"
#include "core/Exception.h"
#include "framework/app/SplashScreen.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/managers/HelpKey.h"
#include "widgets/IconLookup.h"
#include "widgets/links/HyperlinkEditDialogClient.h"
#include "widgets/links/LinkEditHelpers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariant>

#include <algorithm>

namespace Orvan {
namespace OrvanUtil {

HyperlinkEditDialogClient::~HyperlinkEditDialogClient() = default;

// Does nothing while m_dialog is set, so the options and parent of a further call are then
// ignored.
void HyperlinkEditDialogClient::openDialog(bool showTitle, bool containedFileControls, bool ideaLinks,
                                           QWidget *parent, bool modal, Qt::WindowFlags flags)
{
    if (!m_dialog)
        m_dialog = new HyperlinkEditDialog(this, showTitle, containedFileControls, ideaLinks, parent,
                                           modal, flags);
}

void HyperlinkEditDialogClient::refreshDialog()
{
    if (m_dialog)
        m_dialog->reload();
}

HyperlinkEditDialog *HyperlinkEditDialogClient::dialog() const
{
    return m_dialog.data();
}

int HyperlinkEditDialogClient::execDialog()
{
    // Without a dialog the answer is 0, the same value as QDialog::Rejected.
    return m_dialog ? m_dialog->exec() : 0;
}

// The widgets must exist before they are hidden or connected, so the form's setup comes early, and
// reload comes last because it fills them.
HyperlinkEditDialog::HyperlinkEditDialog(HyperlinkEditDialogClient *client, bool showTitle,
                                         bool containedFileControls, bool ideaLinks, QWidget *parent,
                                         bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , m_client(client)
    , m_showTitle(showTitle)
    , m_containedFileControls(containedFileControls)
    , m_ideaLinks(ideaLinks)
{
    setObjectName(QStringLiteral("HyperlinkEditDialogBase"));
    setModal(modal);
    setWindowTitle(QCoreApplication::translate("HyperlinkEditDialogBase", "Hyperlink"));
    m_form.setup(this, LinkEditForm::Variant::Dialog);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    m_okPB = new QPushButton(QCoreApplication::translate("HyperlinkEditDialogBase", "&OK"), this);
    m_okPB->setObjectName(QStringLiteral("okPB"));
    m_okPB->setAutoDefault(true);
    m_okPB->setDefault(true);
    m_cancelPB = new QPushButton(QCoreApplication::translate("HyperlinkEditDialogBase", "&Cancel"), this);
    m_cancelPB->setObjectName(QStringLiteral("cancelPB"));
    m_cancelPB->setAutoDefault(true);
    buttonRow->addWidget(m_okPB);
    buttonRow->addWidget(m_cancelPB);
    m_form.layout->addLayout(buttonRow);
    resize(428, 237);

    if (!m_showTitle)
        m_form.titleGB->hide();
    if (!m_containedFileControls) {
        m_form.fileContainedCB->hide();
        m_form.saveFilePB->hide();
    }
    if (!m_ideaLinks)
        m_form.ideaTypeRB->hide();

    // setChecked does not emit clicked, so updateFromUrl can switch the radio buttons without
    // starting clearLink.
    connect(m_form.fileTypeRB, &QRadioButton::clicked, this, &HyperlinkEditDialog::fileTypeRBPressed);
    connect(m_form.webTypeRB, &QRadioButton::clicked, this, &HyperlinkEditDialog::webTypeRBPressed);
    connect(m_form.mailTypeRB, &QRadioButton::clicked, this, &HyperlinkEditDialog::mailTypeRBPressed);
    connect(m_form.otherTypeRB, &QRadioButton::clicked, this, &HyperlinkEditDialog::otherTypeRBPressed);
    connect(m_form.ideaTypeRB, &QRadioButton::clicked, this, &HyperlinkEditDialog::ideaTypeRBPressed);
    connect(m_form.browseFileNamePB, &QPushButton::clicked, this, &HyperlinkEditDialog::browseClicked);
    connect(m_okPB, &QPushButton::clicked, this, &HyperlinkEditDialog::okClicked);
    connect(m_cancelPB, &QPushButton::clicked, this, &HyperlinkEditDialog::cancelClicked);
    connect(m_form.fileContainedCB, &QCheckBox::clicked, this, &HyperlinkEditDialog::fileContainedClicked);
    connect(m_form.saveFilePB, &QPushButton::clicked, this, &HyperlinkEditDialog::saveClicked);
    connectNotifier();

    m_form.fileTypeRB->setIcon(OrvanWidgets::databaseIcon(QStringLiteral("filelink")));
    m_form.webTypeRB->setIcon(OrvanWidgets::databaseIcon(QStringLiteral("weblink")));
    m_form.mailTypeRB->setIcon(OrvanWidgets::databaseIcon(QStringLiteral("maillink")));
    m_form.otherTypeRB->setIcon(OrvanWidgets::databaseIcon(QStringLiteral("hyperlink")));
    m_form.ideaTypeRB->setIcon(OrvanWidgets::databaseIcon(QStringLiteral("mindmap")));

    OrvanBase::answerHelpKey(this, tr("hyperlinks.html"));
    adjustSize();
    reload();
}

HyperlinkEditDialog::~HyperlinkEditDialog() = default;

// The notifier's class is the client's business, so its signals are found by signature.
void HyperlinkEditDialog::connectNotifier()
{
    // The notifier is optional; without one the dialog does not follow outside changes.
    QObject *notifier = m_client->notifier();
    if (!notifier)
        return;
    const QMetaObject *senderMeta = notifier->metaObject();
    const QMetaObject *ownMeta = metaObject();
    auto link = [&](const char *signal, const char *slot) {
        // The meta-object lists normalized signatures: titleChanged(const QString&) is found as
        // titleChanged(QString).
        const int signalIndex = senderMeta->indexOfSignal(QMetaObject::normalizedSignature(signal));
        const int slotIndex = ownMeta->indexOfSlot(QMetaObject::normalizedSignature(slot));
        if (signalIndex >= 0 && slotIndex >= 0)
            connect(notifier, senderMeta->method(signalIndex), this, ownMeta->method(slotIndex));
    };
    link("titleChanged(const QString&)", "handleTitleChanged(const QString&)");
    link("isLockedChanged(const QUuid&, bool)", "handleIsLockedChanged(const QUuid&, bool)");
}

void HyperlinkEditDialog::reload()
{
    // A dialog kept for reuse must not apply on a later close that was no acceptance.
    setResult(QDialog::Rejected);
    m_form.titleLE->setText(m_client->title());
    m_url = m_client->url();
    m_fileContained = m_client->fileContained();
    m_fileBlob = m_client->fileBlob();
    m_ideas = m_client->ideas();

    if (m_ideaLinks) {
        QList<QPair<QString, QUuid>> ordered;
        for (auto it = m_ideas.cbegin(); it != m_ideas.cend(); ++it)
            ordered.append({it.value(), it.key()});
        // Equal texts keep their uuid order.
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const QPair<QString, QUuid> &a, const QPair<QString, QUuid> &b) {
                             return a.first < b.first;
                         });
        // Adding the first entry to an empty combo box makes it current and emits
        // currentIndexChanged, which would overwrite the title just loaded. The connection is
        // therefore cut while the list is rebuilt; on the first call there is none yet and
        // disconnect does nothing.
        disconnect(m_ideaChoice);
        m_form.ideaCB->clear();
        for (const auto &idea : ordered)
            m_form.ideaCB->addItem(idea.first, idea.second);
        m_ideaChoice = connect(m_form.ideaCB, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                               &HyperlinkEditDialog::onIdeaCBCurrentIndexChanged);
        m_form.ideaTypeRB->setEnabled(m_form.ideaCB->count() > 0);
    }
    // The lock comes after this call, since updateFromUrl sets the read-only state of the title
    // and file name itself.
    updateFromUrl();
    if (m_client->isLocked())
        m_form.applyLocked(true);
}

// An idea link has no scheme and carries the uuid of a known idea as its fragment. A fragment such
// as "intro" is no uuid and gives a null QUuid, so that link is treated as a general one.
bool HyperlinkEditDialog::isIdeaLink() const
{
    if (!m_ideaLinks || !m_url.scheme().isEmpty())
        return false;
    const QUuid uuid(m_url.fragment());
    return !uuid.isNull() && m_ideas.contains(uuid);
}

// Picks the page by the scheme and fills its field. An http link gets the web page only while the
// web button is on; otherwise it falls through to the general page, as does a scheme not listed
// here.
void HyperlinkEditDialog::updateFromUrl()
{
    const QString remainder = linkRemainderText(m_url);
    const QString scheme = m_url.scheme();
    // Undoes the read-only state that an idea link may have left; the idea branch sets it again.
    m_form.titleLE->setReadOnly(false);
    if (scheme == QLatin1String("file")) {
        // For a contained file the bytes are in m_fileBlob and the name is a mere label, so it is
        // changed by loading another file, not by typing.
        m_form.fileNameLE->setReadOnly(m_fileContained);
        m_form.saveFilePB->setVisible(m_fileContained && m_containedFileControls);
        m_form.browseFileNamePB->setText(m_fileContained ? tr("&Load...") : tr("&Browse..."));
        m_form.stack->setCurrentIndex(LinkEditForm::FilePage);
        m_form.fileTypeRB->setChecked(true);
        m_form.fileNameLE->setText(remainder);
    } else if (scheme == QLatin1String("http") && m_form.webTypeRB->isChecked()) {
        m_form.stack->setCurrentIndex(LinkEditForm::HttpPage);
        m_form.addressLE->setText(remainder);
    } else if (scheme == QLatin1String("mailto")) {
        m_form.stack->setCurrentIndex(LinkEditForm::MailtoPage);
        m_form.mailTypeRB->setChecked(true);
        m_form.emailAddressLE->setText(remainder);
    } else if (isIdeaLink()) {
        m_form.stack->setCurrentIndex(LinkEditForm::IdeaPage);
        m_form.ideaTypeRB->setChecked(true);
        // The title follows the choice, so the list's own signal stays quiet here.
        const QSignalBlocker quiet(m_form.ideaCB);
        // Searches by uuid, not by text, since two ideas can share a text. isIdeaLink has already
        // found the uuid in m_ideas, from which the list was filled.
        m_form.ideaCB->setCurrentIndex(m_form.ideaCB->findData(QUuid(m_url.fragment())));
        m_form.titleLE->setReadOnly(true);
        m_form.titleLE->setText(m_client->title());
    } else {
        m_form.stack->setCurrentIndex(LinkEditForm::UrlPage);
        m_form.otherTypeRB->setChecked(true);
        m_form.urlPathLE->setText(otherLinkFieldText(m_url));
    }
}

// Judges by the radio button, not by the old scheme. File and mail links change just the scheme
// and path of m_url, while web and general links replace it whole.
void HyperlinkEditDialog::commitUrl()
{
    if (m_form.fileTypeRB->isChecked()) {
        m_url.setScheme(QStringLiteral("file"));
        // DecodedMode takes the name literally: a file called "a%20b" keeps its percent sign
        // instead of gaining a blank.
        m_url.setPath(m_form.fileNameLE->text(), QUrl::DecodedMode);
    } else if (m_form.webTypeRB->isChecked()) {
        // Stored as the widget stores it, so that the address keeps its two slashes.
        const QString address = m_form.addressLE->text();
        // An address that starts with http, which covers https, is taken as typed; "host/page"
        // gets the http prefix first.
        m_url = address.left(4) == QLatin1String("http")
                    ? QUrl(address, QUrl::TolerantMode)
                    : QUrl(QStringLiteral("http://%1").arg(address), QUrl::TolerantMode);
    } else if (m_form.mailTypeRB->isChecked()) {
        m_url.setScheme(QStringLiteral("mailto"));
        m_url.setPath(m_form.emailAddressLE->text(), QUrl::DecodedMode);
    } else if (m_ideaLinks && m_form.ideaTypeRB->isChecked()) {
        m_url.setScheme(QString());
        if (m_form.ideaCB->count() > 0)
            m_url.setFragment(m_form.ideaCB->currentData(Qt::UserRole).toUuid().toString(),
                              QUrl::TolerantMode);
    } else if (m_form.otherTypeRB->isChecked()) {
        const QString text = m_form.urlPathLE->text();
        m_url = text.isEmpty() ? QUrl() : QUrl(text, QUrl::TolerantMode);
    }
}

// Runs after a click on a type button, which is already on by then. The old URL is dropped,
// commitUrl builds a new one from the field of the new type, and updateFromUrl turns to its page.
// For mail with an empty field m_url becomes a bare mailto scheme, enough to select the mail page.
void HyperlinkEditDialog::clearLink()
{
    m_url = QUrl();
    commitUrl();
    updateFromUrl();
}

void HyperlinkEditDialog::fileTypeRBPressed() { clearLink(); }
void HyperlinkEditDialog::webTypeRBPressed() { clearLink(); }
void HyperlinkEditDialog::mailTypeRBPressed() { clearLink(); }
void HyperlinkEditDialog::otherTypeRBPressed() { clearLink(); }
void HyperlinkEditDialog::ideaTypeRBPressed() { clearLink(); }

void HyperlinkEditDialog::browseClicked()
{
    const QString folder = linkBrowseStartFolder(m_form.fileNameLE->text(), m_client->defaultFolder(),
                                                 m_client->documentFileName());
    const QString chosen = askLinkOpenFileName(this, folder);
    if (chosen.isEmpty())
        return;
    m_form.fileNameLE->setText(chosen);
    m_url.setPath(chosen, QUrl::DecodedMode);
    if (!m_fileContained)
        return;
    try {
        m_fileBlob = Util::BlobIO::readFile(chosen);
    } catch (const Util::Exception &error) {
        UIUtil::SplashScreen::fatalError(this, error);
        return;
    }
    // The bytes are in the blob now, so only the bare name is kept: a choice of "docs/plan.txt"
    // shows as "plan.txt".
    const QString bareName = QFileInfo(chosen).fileName();
    m_form.fileNameLE->setText(bareName);
    m_url.setPath(bareName, QUrl::DecodedMode);
}

void HyperlinkEditDialog::cancelClicked()
{
    // Puts the client's data back into the form and the result to Rejected, so the close event
    // that follows applies nothing.
    reload();
    reject();
    close();
}

void HyperlinkEditDialog::okClicked()
{
    // An empty title is filled from the field of the chosen link type; a mail link to "info" gets
    // the title "info".
    if (m_showTitle && m_form.titleLE->text().isEmpty()) {
        QString fallback;
        if (m_form.fileTypeRB->isChecked())
            fallback = m_form.fileNameLE->text();
        else if (m_form.webTypeRB->isChecked())
            fallback = m_form.addressLE->text();
        else if (m_form.mailTypeRB->isChecked())
            fallback = m_form.emailAddressLE->text();
        else if (m_form.ideaTypeRB->isChecked())
            fallback = m_form.ideaCB->currentText();
        else if (m_form.otherTypeRB->isChecked())
            fallback = m_form.urlPathLE->text();
        m_form.titleLE->setText(fallback);
    }
    if (m_showTitle && m_form.titleLE->text().isEmpty()) {
        UIUtil::MsgBox::showWarning(this, tr("Title required"), tr("Please enter a title for the hyperlink."));
        return;
    }
    // accept() has to come before close(), because closeEvent applies the edits only when it finds
    // the accepted result.
    accept();
    close();
}

void HyperlinkEditDialog::closeEvent(QCloseEvent *event)
{
    // Closing from the window frame leaves the result that reload set, so the edits are dropped.
    if (result() == QDialog::Accepted)
        apply();
    event->accept();
}

void HyperlinkEditDialog::apply()
{
    // Picks up text typed since the last commit, which m_url does not have yet.
    commitUrl();
    m_client->setTitle(m_form.titleLE->text());
    m_client->setURL(m_url);
    m_client->setFileContained(m_fileContained);
    m_client->setFileBlob(m_fileBlob);
}

void HyperlinkEditDialog::fileContainedClicked()
{
    if (!m_form.fileContainedCB->isChecked() || m_fileContained)
        return;
    offerToContainLinkedFile(this, m_form.fileContainedCB, m_form.fileNameLE->text());
}

// Turns a linked file into a contained one. Reading into a local first means that a failure leaves
// m_fileBlob and m_fileContained as they were, and the box is unticked again.
void HyperlinkEditDialog::doLoadFile(const QVariant &fileInfo)
{
    QByteArray bytes;
    try {
        bytes = Util::BlobIO::readFile(m_form.fileNameLE->text());
    } catch (const Util::Exception &error) {
        UIUtil::MsgBox::showFatalError(this, error);
        m_form.fileContainedCB->setChecked(false);
        return;
    }
    m_fileBlob = bytes;
    m_fileContained = true;
    const QString bareName = fileInfo.value<QFileInfo>().fileName();
    // The field must hold the full path until the file has been read; only then may the bare name
    // replace it.
    m_form.fileNameLE->setText(bareName);
    // The file button is on, so the link is a file link even when the name was only typed.
    m_url.setScheme(QStringLiteral("file"));
    m_url.setPath(bareName, QUrl::DecodedMode);
    updateFromUrl();
}

// setChecked does not emit clicked, so fileContainedClicked is not run again.
void HyperlinkEditDialog::dontLoadFile() { m_form.fileContainedCB->setChecked(false); }

void HyperlinkEditDialog::saveClicked()
{
    const QString target = askLinkSaveFileName(this, m_form.fileNameLE->text());
    if (target.isEmpty())
        return;
    try {
        // Writes a copy of the contained bytes; the link itself keeps its name and state.
        Util::BlobIO::writeFile(target, m_fileBlob);
    } catch (const Util::Exception &error) {
        UIUtil::SplashScreen::fatalError(this, error);
    }
}

void HyperlinkEditDialog::handleIsLockedChanged(const QUuid &, bool locked) { m_form.applyLocked(locked); }

void HyperlinkEditDialog::handleTitleChanged(const QString &text) { m_form.titleLE->setText(text); }

void HyperlinkEditDialog::onIdeaCBCurrentIndexChanged(int)
{
    // Choosing the idea "Plan" sets the title to "[Plan]". reload and updateFromUrl keep the
    // signal quiet while they set the list, so a loaded title is not replaced.
    m_form.titleLE->setText(QStringLiteral("[%1]").arg(m_form.ideaCB->currentText()));
}

} // namespace OrvanUtil
} // namespace Orvan
