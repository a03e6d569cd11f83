/*
 * Shows a link held by a host subclass in a form with one page per link kind, and writes the
 * user's edits back through the host's setters. Data runs in two directions: updateFromUrl() goes
 * from the host's URL to the controls, commitUrl() from the chosen radio button and its field to
 * the host. The widget stores no URL, so after a setter the controls follow only when the host
 * calls the matching handle slot. refresh() loads the whole form, and setSafe() flushes it. The
 * one piece of shared state is the copy of the idea list, which must be loaded before idea links
 * can be recognised.
 */
#include "widgets/links/HyperlinkEditWidget.h"

#include "core/BlobIO.h"
#include "core/Exception.h"
#include "framework/app/SplashScreen.h"
#include "framework/dialogs/MsgBox.h"
#include "widgets/IconLookup.h"
#include "widgets/links/LinkEditHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariant>

namespace Orvan {
namespace OrvanUtil {

// The host's accessors are pure virtual and cannot be reached while the base class is being
// constructed, so nothing here reads the link. The controls get their content from a refresh()
// after the subclass exists.
HyperlinkEditWidget::HyperlinkEditWidget(bool showTitle, bool ideaLinks, bool containedFileControls,
                                         QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , m_showTitle(showTitle)
    , m_ideaLinks(ideaLinks)
{
    setObjectName(QStringLiteral("HyperlinkEditWidgetBase"));
    m_form.setup(this, LinkEditForm::Variant::Widget);
    auto *launchRow = new QHBoxLayout;
    launchRow->addStretch(1);
    m_launchPB = new QPushButton(
        QCoreApplication::translate("HyperlinkEditWidgetBase", "L&aunch..."), this);
    m_launchPB->setObjectName(QStringLiteral("launchPB"));
    launchRow->addWidget(m_launchPB);
    m_form.layout->addLayout(launchRow);
    QWidget::setTabOrder(m_form.browseFileNamePB, m_launchPB);
    resize(438, 243);

    m_form.ideaCB->setInsertPolicy(QComboBox::InsertAlphabetically);
    if (m_showTitle)
        setFocusProxy(m_form.titleLE);
    else
        m_form.titleGB->hide();
    if (!containedFileControls) {
        m_form.fileContainedCB->hide();
        m_form.saveFilePB->hide();
    }
    if (!m_ideaLinks)
        m_form.ideaTypeRB->hide();

    connect(m_form.titleLE, &QLineEdit::editingFinished, this, &HyperlinkEditWidget::titleLEFinished);
    // These three fields commit as soon as editing ends. The field for other links and the idea
    // box are not connected here, so their content waits for a later commitUrl(), such as the one
    // in setSafe().
    for (QLineEdit *field : {m_form.fileNameLE, m_form.emailAddressLE, m_form.addressLE})
        connect(field, &QLineEdit::editingFinished, this, &HyperlinkEditWidget::fileNameLEFinished);
    // clicked() fires for the user's action but not for setChecked(). That matters because these
    // slots empty the link: with toggled(), updateFromUrl() would erase the very link it is
    // showing when it selects a button.
    connect(m_form.fileTypeRB, &QRadioButton::clicked, this, &HyperlinkEditWidget::fileTypeRBPressed);
    connect(m_form.webTypeRB, &QRadioButton::clicked, this, &HyperlinkEditWidget::webTypeRBPressed);
    connect(m_form.mailTypeRB, &QRadioButton::clicked, this, &HyperlinkEditWidget::mailTypeRBPressed);
    connect(m_form.otherTypeRB, &QRadioButton::clicked, this, &HyperlinkEditWidget::otherTypeRBPressed);
    connect(m_form.ideaTypeRB, &QRadioButton::clicked, this, &HyperlinkEditWidget::ideaTypeRBPressed);
    connect(m_form.browseFileNamePB, &QPushButton::clicked, this, &HyperlinkEditWidget::browseClicked);
    connect(m_launchPB, &QPushButton::clicked, this, &HyperlinkEditWidget::launchClicked);
    connect(m_form.fileContainedCB, &QCheckBox::clicked, this, &HyperlinkEditWidget::fileContainedClicked);
    connect(m_form.saveFilePB, &QPushButton::clicked, this, &HyperlinkEditWidget::saveClicked);

    m_form.fileTypeRB->setIcon(OrvanWidgets::databaseIcon(QStringLiteral("filelink")));
    m_form.webTypeRB->setIcon(OrvanWidgets::databaseIcon(QStringLiteral("weblink")));
    m_form.mailTypeRB->setIcon(OrvanWidgets::databaseIcon(QStringLiteral("maillink")));
    m_form.otherTypeRB->setIcon(OrvanWidgets::databaseIcon(QStringLiteral("hyperlink")));
    m_form.ideaTypeRB->setIcon(OrvanWidgets::databaseIcon(QStringLiteral("mindmap")));
    m_launchPB->setIcon(OrvanWidgets::databaseIcon(QStringLiteral("launch")));

    // Selecting the default in code emits no clicked(), so clearLink() and the host's setURL() are
    // not reached from the constructor.
    m_form.fileTypeRB->setChecked(true);
    adjustSize();
    updateGeometry();
}

HyperlinkEditWidget::~HyperlinkEditWidget() = default;

// An idea link has no scheme and carries a uuid as its fragment, and that uuid must be a key of
// m_ideas. Text that does not parse gives a null uuid and is refused, as is an idea missing from
// the list. Such links are then treated as the "other" kind.
bool HyperlinkEditWidget::isIdeaLink(const QUrl &url) const
{
    if (!m_ideaLinks || !url.scheme().isEmpty())
        return false;
    const QUuid uuid(url.fragment());
    return !uuid.isNull() && m_ideas.contains(uuid);
}

// Fills the fields and selects the radio button that fits the URL, but leaves the visible page
// alone; refresh() and clearLink() choose that.
void HyperlinkEditWidget::updateFromUrl()
{
    const QUrl link = url();
    // An empty link says nothing about its kind, so the radio button stays as it is. clearLink()
    // relies on this: the kind just clicked survives the emptying of the URL.
    if (!link.isValid() || link.isEmpty()) {
        for (QLineEdit *field : {m_form.addressLE, m_form.emailAddressLE, m_form.urlPathLE, m_form.fileNameLE})
            field->clear();
        return;
    }
    // Both general fields get the full text first. The web branch below therefore needs no field
    // of its own, and the last branch overwrites only urlPathLE.
    m_form.addressLE->setText(link.toString());
    m_form.urlPathLE->setText(link.toString());
    QString remainder = linkRemainderText(link);
    const QString scheme = link.scheme();
    if (scheme == QLatin1String("file")) {
        remainder = link.toLocalFile();
        const bool contained = fileContained();
        // The name of a contained file is not typed by hand, so its field is read-only even when
        // the host is unlocked; a new file comes in through the button, which then reads "Load".
        m_form.fileNameLE->setReadOnly(contained || isLocked());
        m_form.saveFilePB->setVisible(contained && fileCanBeContained());
        m_form.browseFileNamePB->setText(contained ? tr("&Load...") : tr("&Browse..."));
        m_form.fileTypeRB->setChecked(true);
        m_form.fileNameLE->setText(remainder);
    } else if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        m_form.webTypeRB->setChecked(true);
    } else if (scheme == QLatin1String("mailto")) {
        m_form.mailTypeRB->setChecked(true);
        m_form.emailAddressLE->setText(remainder);
    } else if (isIdeaLink(link)) {
        m_form.ideaTypeRB->setChecked(true);
        // The box is filled from the same map that isIdeaLink() has just searched, with the uuid
        // as item data, so the entry can be found by uuid even if two ideas share a name.
        const int index = m_form.ideaCB->findData(QUuid(link.fragment()));
        m_form.ideaCB->setCurrentIndex(index);
    } else {
        m_form.otherTypeRB->setChecked(true);
        m_form.urlPathLE->setText(otherLinkFieldText(link));
    }
    adjustSize();
}

void HyperlinkEditWidget::showContainedFileControls()
{
    const bool offered = fileCanBeContained();
    m_form.fileContainedCB->setVisible(offered);
    m_form.saveFilePB->setVisible(offered);
}

void HyperlinkEditWidget::refresh()
{
    // Ideas come first because updateFromUrl() and the page choice below both ask isIdeaLink(),
    // which looks in m_ideas. With an old list, a link to a new idea would open as an "other"
    // link.
    handleIdeasChanged();
    applyLockedState();
    m_form.fileContainedCB->setChecked(fileContained());
    updateFromUrl();
    showContainedFileControls();
    m_form.titleLE->setText(title());
    // Run again because showContainedFileControls() shows the save button whenever a file could be
    // contained. For a file link this narrows it to a file that is contained now.
    updateFromUrl();

    const QUrl link = url();
    const QString scheme = link.scheme();
    LinkEditForm::Page page = LinkEditForm::UrlPage;
    // A new link starts as a file link, its page showing with the choice.
    if (link.isEmpty()) {
        m_form.fileTypeRB->setChecked(true);
        page = LinkEditForm::FilePage;
    } else if (scheme == QLatin1String("file"))
        page = LinkEditForm::FilePage;
    else if (scheme.left(4) == QLatin1String("http"))
        page = LinkEditForm::HttpPage;
    else if (scheme == QLatin1String("mailto"))
        page = LinkEditForm::MailtoPage;
    else if (isIdeaLink(link))
        page = LinkEditForm::IdeaPage;
    // The enum value is used directly as the stack index, so the order of the pages in the form
    // has to match LinkEditForm::Page.
    m_form.stack->setCurrentIndex(page);
    adjustSize();
}

// The radio button alone decides which field is read; text left in the fields of other kinds is
// ignored.
void HyperlinkEditWidget::commitUrl()
{
    if (m_form.fileTypeRB->isChecked()) {
        // An empty file name gives an empty QUrl, so clearing the field clears the link.
        setURL(QUrl::fromLocalFile(m_form.fileNameLE->text()));
    } else if (m_form.webTypeRB->isChecked()) {
        const QString address = m_form.addressLE->text();
        if (address.left(4) == QLatin1String("http"))
            setURL(QUrl(address, QUrl::TolerantMode));
        else
            setURL(QUrl(QStringLiteral("http://%1").arg(address), QUrl::TolerantMode));
    } else if (m_form.mailTypeRB->isChecked()) {
        setURL(QUrl(QStringLiteral("mailto:%1").arg(m_form.emailAddressLE->text()), QUrl::TolerantMode));
    } else if (m_ideaLinks && m_form.ideaTypeRB->isChecked()) {
        // Only the fragment is set. The missing scheme is what lets isIdeaLink() recognise the
        // link when it is read back.
        QUrl link;
        link.setFragment(m_form.ideaCB->currentData(Qt::UserRole).toUuid().toString());
        setURL(link);
    } else if (m_form.otherTypeRB->isChecked()) {
        setURL(QUrl(m_form.urlPathLE->text(), QUrl::TolerantMode));
    }
}

// Shared by the five radio slots. A target of one kind has no meaning for another, so changing the
// kind drops the URL and with it the contained file, flag and bytes, before the page of the new
// kind is shown.
void HyperlinkEditWidget::clearLink(LinkEditForm::Page page)
{
    setURL(QUrl());
    if (fileContained()) {
        setFileContained(false);
        setFileBlob(QByteArray());
    }
    updateFromUrl();
    m_form.stack->setCurrentIndex(page);
    adjustSize();
    updateGeometry();
}

void HyperlinkEditWidget::fileTypeRBPressed() { clearLink(LinkEditForm::FilePage); }
void HyperlinkEditWidget::webTypeRBPressed() { clearLink(LinkEditForm::HttpPage); }
void HyperlinkEditWidget::mailTypeRBPressed() { clearLink(LinkEditForm::MailtoPage); }
void HyperlinkEditWidget::otherTypeRBPressed() { clearLink(LinkEditForm::UrlPage); }
void HyperlinkEditWidget::ideaTypeRBPressed() { clearLink(LinkEditForm::IdeaPage); }

void HyperlinkEditWidget::browseClicked()
{
    const QString folder = linkBrowseStartFolder(m_form.fileNameLE->text(), defaultFolder(), documentFileName());
    const QString chosen = askLinkOpenFileName(this, folder);
    if (chosen.isEmpty())
        return;
    // Without a contained file, fileNameLE is not filled in this method. It gets the new path when
    // the host answers setURL() with handleUrlChanged(), and that has to happen before commitUrl()
    // below, which reads the field.
    setURL(QUrl::fromLocalFile(chosen));
    if (fileContained()) {
        QByteArray bytes;
        try {
            bytes = Util::BlobIO::readFile(chosen);
        } catch (const Util::Exception &error) {
            UIUtil::SplashScreen::fatalError(this, error);
            return;
        }
        // The bytes now live with the host, so the link keeps just the name: "/docs/a.txt" becomes
        // "a.txt". The field is given the same name, because commitUrl() builds the final URL from
        // it.
        setFileBlob(bytes);
        const QString bareName = QFileInfo(chosen).fileName();
        m_form.fileNameLE->setText(bareName);
        QUrl link = url();
        link.setPath(bareName, QUrl::DecodedMode);
        setURL(link);
    }
    commitUrl();
}

void HyperlinkEditWidget::launchClicked() { launch(); }

// Ticking the box does not yet change the host; the contained flag is set in doLoadFile() once the
// bytes are there, or in setSafe().
void HyperlinkEditWidget::fileContainedClicked()
{
    const QUrl link = url();
    if (!link.isLocalFile()) {
        UIUtil::MsgBox::showWarning(this, tr("URL is not a local file"),
                                    tr("URL %1 is not a local file.").arg(link.toString()));
        m_form.fileContainedCB->setChecked(false);
        return;
    }
    // Nothing needs loading when the tick was removed or the host already holds the file.
    if (!m_form.fileContainedCB->isChecked() || fileContained())
        return;
    offerToContainLinkedFile(this, m_form.fileContainedCB, link.toLocalFile());
}

void HyperlinkEditWidget::saveClicked()
{
    const QString target = askLinkSaveFileName(this, m_form.fileNameLE->text());
    if (target.isEmpty())
        return;
    try {
        Util::BlobIO::writeFile(target, fileBlob());
    } catch (const Util::Exception &error) {
        UIUtil::SplashScreen::fatalError(this, error);
    }
}

void HyperlinkEditWidget::fileNameLEFinished() { commitUrl(); }

void HyperlinkEditWidget::titleLEFinished()
{
    if (m_showTitle)
        setTitle(m_form.titleLE->text());
}

// Turns the linked file into a contained one. The bytes are read from the host's URL, while
// fileInfo supplies only the name to keep.
void HyperlinkEditWidget::doLoadFile(const QVariant &fileInfo)
{
    QByteArray bytes;
    try {
        // Reading must come before the path is cut to the bare name, since afterwards the URL no
        // longer tells where the file lies. If it fails, the host is left untouched and only the
        // tick is taken back.
        bytes = Util::BlobIO::readFile(url().toLocalFile());
    } catch (const Util::Exception &error) {
        UIUtil::MsgBox::showFatalError(this, error);
        m_form.fileContainedCB->setChecked(false);
        return;
    }
    setFileBlob(bytes);
    setFileContained(true);
    const QString bareName = fileInfo.value<QFileInfo>().fileName();
    m_form.fileNameLE->setText(bareName);
    QUrl link = url();
    link.setPath(bareName, QUrl::DecodedMode);
    setURL(link);
    updateFromUrl();
}

void HyperlinkEditWidget::dontLoadFile() { m_form.fileContainedCB->setChecked(false); }

void HyperlinkEditWidget::applyLockedState() { m_form.applyLocked(isLocked()); }

// The arguments are ignored and the state is asked from the host, so the host must have changed
// its own value before it calls.
void HyperlinkEditWidget::handleIsLockedChanged(const QUuid &, bool) { applyLockedState(); }

void HyperlinkEditWidget::handleTitleChanged(const QString &) { m_form.titleLE->setText(title()); }

void HyperlinkEditWidget::handleUrlChanged(const QUrl &) { updateFromUrl(); }

void HyperlinkEditWidget::handleFileContainedChanged(bool) { updateFromUrl(); }

void HyperlinkEditWidget::handleFileCanBeContainedChanged(bool) { showContainedFileControls(); }

void HyperlinkEditWidget::handleIdeasChanged()
{
    if (!m_ideaLinks)
        return;
    // The map is copied so that the box and isIdeaLink() work from the same list until the next
    // call. Entries are added in key order, that is by uuid and not by name.
    m_ideas = ideas();
    m_form.ideaCB->clear();
    for (auto it = m_ideas.cbegin(); it != m_ideas.cend(); ++it)
        m_form.ideaCB->addItem(it.value(), it.key());
    // With no ideas there is nothing to choose, so that kind cannot be selected.
    m_form.ideaTypeRB->setEnabled(m_form.ideaCB->count() > 0);
}

void HyperlinkEditWidget::setSafe()
{
    // A hidden title field is not written back, here or in titleLEFinished(), so a host that shows
    // no title keeps its own.
    if (m_showTitle)
        setTitle(m_form.titleLE->text());
    commitUrl();
    setFileContained(m_form.fileContainedCB->isChecked());
}

} // namespace OrvanUtil
} // namespace Orvan
