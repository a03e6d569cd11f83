#include "ribbon/settings/SettingsDialog.h"

#include "document/model/DocumentObj.h"
#include "document/styles/DocumentSettings.h"
#include "framework/app/AppEnv.h"
#include "framework/dialogs/MessageBox.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/docs/DocContainer.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/pages/SettingsPageSet.h"
#include "framework/pages/SettingsSubDialog.h"
#include "framework/pages/SettingsSubDialogFactory.h"
#include "ribbon/settings/SettingsUIManager.h"
#include "ribbon/settings/StyleFiles.h"
#include "ui_SettingsDialogBase.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QBoxLayout>
#include <QFrame>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QKeySequence>
#include <QShortcut>
#include <QSpacerItem>
#include <QToolButton>

namespace Orvan {
namespace SettingsUI {

namespace {

constexpr int kPageIconSide = 48;

// Forgets the sizes the layout and the layouts inside it measured, so that they measure again.
void invalidateLayoutTree(QLayout *layout)
{
    if (!layout)
        return;
    for (int i = 0; i < layout->count(); ++i)
        invalidateLayoutTree(layout->itemAt(i)->layout());
    layout->invalidate();
}

} // namespace

SettingsDialog::SettingsDialog(SettingsUIManager *manager, QWidget *parent, const QString &name, int pageNumber,
                               bool options, int tabIndex, bool accessUnlocked)
    : QDialog(parent)
    , m_ui(new Ui::SettingsDialogBase)
    , m_manager(manager)
    , m_options(options)
{
    setModal(true);
    setObjectName(name);
    m_ui->setupUi(this);
    // The form's Help button stays: it opens the help page of the page shown, as the help
    // pages promise every settings page does.

    Document::DocumentObj *document = options ? nullptr : currentDocument();
    // Open editors hand their pending values to the ideas before the pages read them.
    if (document)
        document->requestValuesFromClients();

    OrvanBase::AppEnv *env = OrvanBase::AppEnv::instance();
    setWindowTitle(options ? tr("%1 Options").arg(env->productName())
                           : tr("%1 Document Settings").arg(env->productName()));
    if (!options) {
        QPushButton *exportButton = m_ui->buttonBox->addButton(tr("E&xport Settings..."), QDialogButtonBox::ActionRole);
        connect(exportButton, &QPushButton::clicked, this, &SettingsDialog::handleExportSettingsClicked);
        QPushButton *importButton = m_ui->buttonBox->addButton(tr("&Import Settings"), QDialogButtonBox::ActionRole);
        connect(importButton, &QPushButton::clicked, this, &SettingsDialog::handleImportSettingsClicked);
    }
    connect(m_ui->buttonBox, &QDialogButtonBox::clicked, this, &SettingsDialog::handleButtonClicked);
    // F1 asks for the help of the page shown, as its Help button does.
    auto *helpKey = new QShortcut(QKeySequence::HelpContents, this);
    helpKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(helpKey, &QShortcut::activated, this, &SettingsDialog::helpClicked);

    m_pages = std::make_unique<OrvanUtil::SettingsPageSet>(options, env, env->variableTable(), document, nullptr);
    for (int i = 0; i < m_pages->count(); ++i)
        m_pages->page(i)->setAccessUnlocked(accessUnlocked);
    addPageButtons();
    sizeStrips();
    if (screenIsPortrait())
        enableButtonsTop();
    else
        enableButtonsLeft();
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (QScreen *screen : screens) {
        connect(screen, &QScreen::geometryChanged, this,
                [this, screen] { handleScreenResized(QGuiApplication::screens().indexOf(screen)); });
    }

    const int selection = m_pages->indexOfPageNumber(pageNumber);
    if (selection >= 0) {
        openPage(selection);
        // A page that refuses to be shown at opening (a cancelled password) leaves the
        // dialog on the first page that agrees, not on an empty page area.
        for (int i = 0; currentPageIndex() < 0 && i < m_pages->count(); ++i) {
            if (i != selection)
                openPage(i);
        }
        if (tabIndex >= 0)
            m_pages->page(selection)->setCurrentTab(tabIndex);
    }
    if (currentPageIndex() < 0)
        m_ui->dialogGroupBox->setTitle(QString());

    m_languageCode = env->languageCode();

    if (options) {
        if (QPushButton *apply = m_ui->buttonBox->button(QDialogButtonBox::Apply)) {
            m_ui->buttonBox->removeButton(apply);
            delete apply;
        }
    }
    fitWidestPage();
}

void SettingsDialog::fitWidestPage()
{
    // A scroll area asks for no more than a modest size whatever it holds: the page area asks
    // for the largest page itself, so that only a screen too small for it scrolls. The dialog
    // still opens at the size its opener gives, when that is larger.
    QScrollArea *area = m_ui->groupBoxScrollArea;
    const int frame = 2 * area->frameWidth();
    // The pages arrived after the group box last measured the page stack.
    m_ui->stackedWidget->updateGeometry();
    if (QLayout *pages = m_ui->dialogGroupBox->layout())
        pages->invalidate();
    // Across, the room the widest page would like; down, what the tallest needs, so that a
    // page whose lists could stretch does not make the dialog taller than its window.
    QSize pageArea = QSize(m_ui->dialogGroupBox->sizeHint().width(), m_ui->dialogGroupBox->minimumSizeHint().height())
                     + QSize(frame, frame);
    const QWidget *anchor = parentWidget() ? parentWidget()->window() : this;
    QScreen *screen = anchor->screen();
    const QSize available = screen ? screen->availableGeometry().size() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QSize rest = (sizeHint() - area->sizeHint()).expandedTo(QSize(0, 0));
    area->setMinimumSize(pageArea.boundedTo(available - rest).expandedTo(QSize(0, 0)));
    // The form's own least size would otherwise overrule the layout's, which also keeps the
    // row of buttons whole.
    if (QLayout *whole = layout()) {
        invalidateLayoutTree(whole);
        setMinimumSize(minimumSize().expandedTo(whole->minimumSize()).boundedTo(available));
    }
}

SettingsDialog::~SettingsDialog()
{
    // Hiding the dialog takes the focus from a page button still held down, which then reports
    // its release: by then this is no settings dialog any more.
    for (QToolButton *button : qAsConst(m_buttons)) {
        if (button)
            button->disconnect(this);
    }
    // The pages go before the containers they edit.
    for (int i = 0; m_pages && i < m_pages->count(); ++i)
        delete m_pages->page(i)->widget();
    m_pages.reset();
}

int SettingsDialog::pageCount() const
{
    return m_pages ? m_pages->count() : 0;
}

int SettingsDialog::currentPageIndex() const
{
    return m_pages ? m_pages->currentIndex() : -1;
}

QWidget *SettingsDialog::pageWidget(int index) const
{
    OrvanUtil::SettingsSubDialog *page = m_pages ? m_pages->page(index) : nullptr;
    return page ? page->widget() : nullptr;
}

Document::DocumentObj *SettingsDialog::currentDocument() const
{
    OrvanBase::Container *container = m_manager ? m_manager->container() : nullptr;
    auto *window = container ? dynamic_cast<DocLib::DocContainer *>(container->docWindow()) : nullptr;
    return window ? qobject_cast<Document::DocumentObj *>(window->doc()) : nullptr;
}

void SettingsDialog::addPageButtons()
{
    for (int i = 0; i < m_pages->count(); ++i) {
        OrvanUtil::SettingsSubDialogFactory *factory = m_pages->factory(i);
        m_ui->stackedWidget->addWidget(m_pages->page(i)->widget());
        const QString title = factory->title();
        m_titles.append(title);

        auto *button = new QToolButton(this);
        button->setContentsMargins(3, 3, 3, 3);
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setFocusPolicy(Qt::StrongFocus);
        button->setText(title);
        button->setIconSize(QSize(kPageIconSide, kPageIconSide));
        button->setIcon(QIcon(factory->icon()));
        button->installEventFilter(this);
        connect(button, &QToolButton::pressed, this, [this, i] { showDialog(i); });
        connect(button, &QToolButton::released, this, &SettingsDialog::keepDialogButtonDepressed);
        m_buttons.append(button);
    }
}

void SettingsDialog::sizeStrips()
{
    int widest = 0;
    int tallest = 0;
    for (QToolButton *button : qAsConst(m_buttons)) {
        const QFontMetrics metrics(button->font());
        // The text decides the strip's width unless the button needs more for its icon.
        widest = qMax(widest, qMax(metrics.horizontalAdvance(button->text()) + 16, button->sizeHint().width()));
        tallest = qMax(tallest, button->sizeHint().height() + 6);
    }
    // The strips take the colour of a list, as a page list does.
    QPalette strip = m_ui->leftButtonFrame->palette();
    strip.setBrush(QPalette::Window, strip.brush(QPalette::Base));
    m_ui->leftButtonFrame->setPalette(strip);
    m_ui->topButtonFrame->setPalette(strip);
    const int frame = 2 * m_ui->leftButtonFrame->frameWidth();
    const int stripWidth = widest + frame;
    const int stripHeight = tallest + frame;
    m_ui->leftButtonFrame->setMinimumWidth(stripWidth);
    m_ui->leftButtonFrame->setMaximumWidth(stripWidth);
    m_ui->topButtonFrame->setMinimumHeight(stripHeight);
    m_ui->topButtonFrame->setMaximumHeight(stripHeight);

    // A strip that has to scroll makes room for its scroll bar instead of covering the buttons.
    QScrollBar *down = m_ui->leftButtonScrollArea->verticalScrollBar();
    m_ui->leftButtonScrollArea->setMinimumWidth(stripWidth);
    connect(down, &QScrollBar::rangeChanged, this, [this, down, stripWidth](int, int maximum) {
        m_ui->leftButtonScrollArea->setMinimumWidth(stripWidth + (maximum > 0 ? down->sizeHint().width() : 0));
    });
    QScrollBar *across = m_ui->topButtonScrollArea->horizontalScrollBar();
    m_ui->topButtonScrollArea->setMinimumHeight(stripHeight);
    connect(across, &QScrollBar::rangeChanged, this, [this, across, stripHeight](int, int maximum) {
        m_ui->topButtonScrollArea->setMinimumHeight(stripHeight + (maximum > 0 ? across->sizeHint().height() : 0));
    });
}

bool SettingsDialog::showStrip(Strip strip)
{
    if (m_strip == strip)
        return true;
    const bool left = strip == Strip::Left;
    QScrollArea *shownArea = left ? m_ui->leftButtonScrollArea : m_ui->topButtonScrollArea;
    QFrame *shownFrame = left ? m_ui->leftButtonFrame : m_ui->topButtonFrame;
    QBoxLayout *target = left ? static_cast<QBoxLayout *>(m_ui->verticalLayout) : m_ui->horizontalLayout;
    QBoxLayout *other = left ? static_cast<QBoxLayout *>(m_ui->horizontalLayout) : m_ui->verticalLayout;
    shownArea->show();
    shownFrame->show();
    for (QToolButton *button : qAsConst(m_buttons))
        target->addWidget(button);
    while (QLayoutItem *item = other->takeAt(0))
        delete item;
    target->addItem(left ? new QSpacerItem(1, 1, QSizePolicy::Preferred, QSizePolicy::Expanding)
                         : new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Preferred));
    (left ? m_ui->topButtonScrollArea : m_ui->leftButtonScrollArea)->hide();
    (left ? m_ui->topButtonFrame : m_ui->leftButtonFrame)->hide();
    m_strip = strip;
    return false;
}

bool SettingsDialog::enableButtonsLeft()
{
    return showStrip(Strip::Left);
}

bool SettingsDialog::enableButtonsTop()
{
    return showStrip(Strip::Top);
}

int SettingsDialog::screenIndex() const
{
    const QWidget *owner = parentWidget() ? parentWidget()->window() : this;
    return QGuiApplication::screens().indexOf(owner->screen());
}

bool SettingsDialog::screenIsPortrait() const
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    const int index = screenIndex();
    if (index < 0)
        return false;
    const QRect area = screens.at(index)->geometry();
    return area.width() < area.height();
}

void SettingsDialog::handleScreenResized(int screen)
{
    // Back in landscape the top strip stays: the buttons do not move under the user twice.
    if (screen == screenIndex() && screenIsPortrait())
        enableButtonsTop();
}

void SettingsDialog::showDialog(int index)
{
    if (!m_pages || m_pages->count() == 0)
        return;
    index = qBound(0, index, m_pages->count() - 1);
    if (!m_pages->showPage(index))
        return;
    for (int i = 0; i < m_buttons.size(); ++i) {
        if (i != index && m_buttons.at(i)->isChecked()) {
            m_buttons.at(i)->setChecked(false);
            m_buttons.at(i)->setDown(false);
        }
    }
    m_ui->stackedWidget->setCurrentWidget(pageWidget(index));
    m_ui->dialogGroupBox->setTitle(tr("%1 Settings", "Groupbox title").arg(m_titles.at(index)));
}

void SettingsDialog::keepDialogButtonDepressed()
{
    const int current = currentPageIndex();
    if (current < 0)
        return;
    for (int i = 0; i < m_buttons.size(); ++i) {
        QToolButton *button = m_buttons.at(i);
        // A clicked page that refused to open leaves no second checked button behind.
        button->setChecked(i == current);
        button->setDown(i == current);
    }
}

void SettingsDialog::openPage(int index)
{
    if (index < 0 || index >= m_buttons.size())
        return;
    QToolButton *button = m_buttons.at(index);
    button->setChecked(true);
    button->setDown(true);
    showDialog(index);
    keepDialogButtonDepressed();
    if (currentPageIndex() >= 0)
        m_buttons.at(currentPageIndex())->setFocus(Qt::OtherFocusReason);
}

bool SettingsDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The keys reach the buttons first; the strip's scroll area would take Up and Down.
    const int focused = m_buttons.indexOf(qobject_cast<QToolButton *>(watched));
    if (focused < 0 || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int current = currentPageIndex();
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        openPage(focused);
        return true;
    case Qt::Key_Up:
        if (current > 0)
            openPage(current - 1);
        return true;
    case Qt::Key_Down:
        if (current >= 0 && current < pageCount() - 1)
            openPage(current + 1);
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

void SettingsDialog::handleButtonClicked(QAbstractButton *button)
{
    switch (m_ui->buttonBox->standardButton(button)) {
    case QDialogButtonBox::Ok:
        okClicked();
        break;
    case QDialogButtonBox::Cancel:
        cancelClicked();
        break;
    case QDialogButtonBox::Apply:
        applyClicked();
        break;
    case QDialogButtonBox::Help:
        helpClicked();
        break;
    default:
        break;
    }
}

void SettingsDialog::applyClicked()
{
    if (m_pages)
        m_pages->applyAll();
}

void SettingsDialog::okClicked()
{
    applyClicked();
    emit okPressed();
    close();
}

void SettingsDialog::cancelClicked()
{
    reject();
}

void SettingsDialog::helpClicked()
{
    OrvanUtil::SettingsSubDialog *page = m_pages ? m_pages->page(currentPageIndex()) : nullptr;
    OrvanBase::Container *container = m_manager ? m_manager->container() : nullptr;
    QObject *help = OrvanBase::managerOfKind(container, OrvanBase::ManagerKind::Help);
    // The help manager lives in a library above this one; a missing one shows nothing.
    if (page && help && help->metaObject()->indexOfMethod("showPage(QString)") >= 0)
        QMetaObject::invokeMethod(help, "showPage", Q_ARG(QString, page->helpPage()));
}

QString SettingsDialog::restartText(const QStringList &settings)
{
    // A page that names nothing keeps the general request.
    if (settings.isEmpty())
        return tr("Please exit the program and restart to use the new settings.");
    QString named = settings.constFirst();
    for (int i = 1; i < settings.size(); ++i)
        named = (i + 1 == settings.size() ? tr("%1 and %2") : tr("%1, %2")).arg(named, settings.at(i));
    named[0] = named.at(0).toUpper();
    return tr("%1 will change when you restart %2. Your other changes are in use already.")
        .arg(named, OrvanBase::AppEnv::instance()->productName());
}

bool SettingsDialog::askForRestart()
{
    if (!m_pages || !m_pages->requiresCloseDown())
        return false;
    if (m_restartBox) {
        m_restartBox->raise();
        m_restartBox->activateWindow();
        return true;
    }
    m_restartBox = UIUtil::MsgBox::showMessage(
        QMessageBox::Information, this, tr("Restart required"), restartText(m_pages->closeDownSettings()), QString(), false,
        {UIUtil::MsgBoxButton(QMessageBox::Ok, this, SLOT(doCloseDialog()))}, QMessageBox::Ok);
    return true;
}

void SettingsDialog::closeEvent(QCloseEvent *event)
{
    if (m_finishing || !askForRestart()) {
        finish(QDialog::Accepted);
        event->accept();
        return;
    }
    event->ignore();
}

void SettingsDialog::reject()
{
    // Values applied earlier stay applied, so a restart they need is still asked for.
    if (!askForRestart())
        finish(QDialog::Rejected);
}

void SettingsDialog::doCloseDialog()
{
    finish(QDialog::Accepted);
}

void SettingsDialog::finish(int result)
{
    if (m_finishing)
        return;
    m_finishing = true;
    if (m_pages)
        m_pages->dialogClosed();
    OrvanBase::AppEnv *env = OrvanBase::AppEnv::instance();
    const QString code = env->languageCode();
    // A new interface language also picks the clip-art names and the spelling dictionary.
    if (code != m_languageCode) {
        env->adoptProgramLanguage(code);
        env->setSpeechLanguageFromLocale(code);
        env->setSpellLanguageFromLocale(code);
        m_languageCode = code;
    }
    if (m_restartBox)
        m_restartBox->close();
    QDialog::done(result);
    m_finishing = false;
}

void SettingsDialog::handleExportSettingsClicked()
{
    // An earlier record is let go, not deleted: its export dialog may still use it. It goes with
    // this dialog at the latest.
    auto *record = new Document::DocumentSettings(nullptr, nullptr, nullptr);
    record->setParent(this);
    m_documentSettings = record;
    if (Document::DocumentObj *document = currentDocument())
        record->copyFrom(document->documentSettings());
    if (m_pages)
        m_pages->applyToDocumentSettings(record);
    openExportDialog(this, record);
}

void SettingsDialog::handleImportSettingsClicked()
{
    auto *record = new Document::DocumentSettings(nullptr, nullptr, nullptr);
    record->setParent(this);
    m_documentSettings = record;
    importStyleFile(this, record);
}

void SettingsDialog::startImportingSettings(int parts, Document::DocumentSettings *settings)
{
    if (m_pages)
        m_pages->loadFromDocumentSettings(parts, settings);
}

void SettingsDialog::deleteDocumentSettings()
{
    delete m_documentSettings.data();
}

} // namespace SettingsUI
} // namespace Orvan
