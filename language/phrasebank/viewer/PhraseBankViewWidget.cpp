/*
 * Puts the phrase tree and a strip of tool buttons together in the dock panel and carries out the
 * copy, zoom and information commands. The constructor makes the tree first and then calls init(),
 * which builds the layouts for a dock area and has createButtons() make the buttons that are still
 * missing. Copying reads the tree's selection and the item behind it, and zooming changes only the
 * tree's font. Requests to open the settings leave as signals for others to answer.
 */
#include "language/phrasebank/viewer/PhraseBankViewWidget.h"

#include "framework/icons/SVGIconDatabase.h"
#include "language/phrasebank/PhraseBankTreeItem.h"
#include "language/phrasebank/PhraseBankTreeModel.h"
#include "language/phrasebank/viewer/PhraseBankPhraseView.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QToolButton>

namespace Orvan {
namespace PhraseBankMan {

namespace {
// Both are in pixels: zooming in goes from 14 to 16, 18 and on.
constexpr int DefaultPixelSize = 14;
constexpr int ZoomStep = 2;
} // namespace

PhraseBankViewWidget::PhraseBankViewWidget(QWidget *parent, Qt::DockWidgetArea area, PhraseBankTreeModel *model,
                                           QObject *manager)
    : QWidget(parent)
    , m_view(new PhraseBankPhraseView(this, model))
    , m_model(model)
    , m_manager(manager)
{
    setObjectName(QStringLiteral("phraseBankViewWidget"));
    // The view has its selection model by now because its constructor set the tree model. Giving
    // the view another model would replace the selection model, and this connection would have to
    // be made again.
    if (QItemSelectionModel *selection = m_view->selectionModel())
        connect(selection, &QItemSelectionModel::selectionChanged, this, &PhraseBankViewWidget::handleSelectionChanged);
    init(area);
}

PhraseBankViewWidget::~PhraseBankViewWidget() = default;

void PhraseBankViewWidget::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    // Sent after the base class has acted, and on every call, even one that repeats the present
    // state.
    emit visibilityChanged(visible);
}

// The icon name also names the button, "copy" giving "copyButton", so renaming an icon changes the
// object name as well. The texts are translated here, which is why callers mark their literals
// with QT_TR_NOOP.
QToolButton *PhraseBankViewWidget::makeButton(const char *icon, const char *toolTip, const char *whatsThis)
{
    auto *button = new QToolButton(this);
    button->setAutoRaise(true);
    if (IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance())
        button->setIcon(icons->icon(QLatin1String(icon)));
    button->setToolTip(tr(toolTip));
    button->setWhatsThis(tr(whatsThis));
    button->setObjectName(QLatin1String(icon) + QLatin1String("Button"));
    return button;
}

void PhraseBankViewWidget::createButtons()
{
    // Each button is made only if it is missing, so another init() keeps the buttons, their state
    // and their connections and does not connect them twice.
    if (!m_copy) {
        m_copy = makeButton("copy", QT_TR_NOOP("Copy"), QT_TR_NOOP("Copy the currently selected phrase."));
        // Nothing is selected yet; handleSelectionChanged() enables the button.
        m_copy->setEnabled(false);
        connect(m_copy, &QToolButton::clicked, this, &PhraseBankViewWidget::handleCopyClicked);
    }
    if (!m_zoomIn) {
        m_zoomIn = makeButton("zoomin", QT_TR_NOOP("Zoom in"), QT_TR_NOOP("Click here to increase the font size."));
        connect(m_zoomIn, &QToolButton::clicked, this, &PhraseBankViewWidget::handleZoomInClicked);
    }
    if (!m_zoomOut) {
        m_zoomOut = makeButton("zoomout", QT_TR_NOOP("Zoom out"), QT_TR_NOOP("Click here to reduce the font size."));
        connect(m_zoomOut, &QToolButton::clicked, this, &PhraseBankViewWidget::handleZoomOutClicked);
    }
    if (!m_settings) {
        m_settings = makeButton("optionswrench", QT_TR_NOOP("Settings"), QT_TR_NOOP("Click here to change the settings."));
        connect(m_settings, &QToolButton::clicked, this, &PhraseBankViewWidget::handleSettingsClicked);
    }
    if (!m_information) {
        m_information = makeButton("information", QT_TR_NOOP("Information"),
                                   QT_TR_NOOP("Show/Hide information in the phrasebank."));
        m_information->setCheckable(true);
        if (m_model) {
            m_information->setChecked(m_model->showInformation());
            // A click toggles the model; the model's answer sets the check mark, so both
            // stay in step whoever toggles.
            connect(m_information, &QToolButton::clicked, this, [this]() {
                if (m_model) {
                    // The click has already flipped the button's own check mark, so the mark is
                    // set again from the model rather than trusted to match.
                    m_model->toggleShowInformation();
                    m_information->setChecked(m_model->showInformation());
                }
            });
            // setChecked() does not emit clicked, so following the model here cannot toggle it
            // again.
            connect(m_model.data(), &PhraseBankTreeModel::showInformationChanged, m_information.data(),
                    &QToolButton::setChecked);
        }
    }
}

void PhraseBankViewWidget::init(Qt::DockWidgetArea area)
{
    // On the first run these are all null, since createButtons() is called further down; on a
    // later run they are taken out of the old layout to be placed in the new one.
    QToolButton *const buttons[] = {m_copy, m_zoomIn, m_zoomOut, m_settings, m_information};
    if (m_buttonLayout) {
        for (QToolButton *button : buttons) {
            if (button)
                m_buttonLayout->removeWidget(button);
        }
        delete m_buttonLayout;
        m_buttonLayout = nullptr;
    }
    if (m_mainLayout) {
        m_mainLayout->removeWidget(m_view);
        // A widget holds one layout at a time, so the old one must go before the new one is
        // installed. Deleting a layout leaves its widgets alive as children of this panel.
        delete m_mainLayout;
        m_mainLayout = nullptr;
    }
    // Docked left or right, the buttons stand in a column to the left of the tree; in any other
    // area they form a row above it.
    const bool sideways = area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
    m_mainLayout = new QBoxLayout(sideways ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    m_buttonLayout = new QBoxLayout(sideways ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_buttonLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->addLayout(m_buttonLayout);

    createButtons();
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    const int side = icons ? icons->iconSize() : 16;
    for (QToolButton *button : {m_copy.data(), m_zoomIn.data(), m_zoomOut.data(), m_settings.data(), m_information.data()}) {
        button->setIconSize(QSize(side, side));
        m_buttonLayout->addWidget(button);
    }
    m_buttonLayout->addStretch();

    m_mainLayout->addWidget(m_view);
    // The size is set in pixels because the zoom handlers calculate with pixelSize(), which is -1
    // for a font sized in points. Each init() brings the zoom back to the default.
    QFont font(QApplication::font().family());
    font.setPixelSize(DefaultPixelSize);
    m_view->setFont(font);
}

void PhraseBankViewWidget::setTranslate(bool on)
{
    m_view->setTranslate(on);
}

void PhraseBankViewWidget::setLanguage(const QString &language)
{
    m_view->setLanguage(language);
}

void PhraseBankViewWidget::handleCancelClicked()
{
    emit cancelHasBeenClicked();
}

void PhraseBankViewWidget::handleSettingsClicked()
{
    // The panel opens no settings itself; it only passes the request on.
    emit settingsClicked();
}

void PhraseBankViewWidget::handleCopyClicked()
{
    QItemSelectionModel *selection = m_view->selectionModel();
    if (!m_model || !selection || selection->selectedIndexes().isEmpty())
        return;
    // Takes the title of whichever row is selected, a heading or comment as well as a phrase.
    // itemOf() gives null for an index that is not the model's, and the clipboard then keeps its
    // content.
    if (PhraseBankTreeItem *item = m_view->itemOf(selection->selectedIndexes().first()))
        QApplication::clipboard()->setText(item->title());
}

void PhraseBankViewWidget::handleZoomInClicked()
{
    QFont font = m_view->font();
    font.setPixelSize(font.pixelSize() + ZoomStep);
    m_view->setFont(font);
    m_view->viewport()->update();
}

void PhraseBankViewWidget::handleZoomOutClicked()
{
    QFont font = m_view->font();
    const int size = font.pixelSize();
    // Stops before the size reaches zero, which QFont does not accept: from 14 the steps go down
    // to 2, and there 2 - 2 = 0 ends the zooming.
    if (size == 0 || size - ZoomStep <= 0)
        return;
    font.setPixelSize(size - ZoomStep);
    m_view->setFont(font);
    m_view->viewport()->update();
}

// Looks only at what was newly selected, which is enough because the tree allows one selected row:
// moving to another row reports that row, clearing reports none.
void PhraseBankViewWidget::handleSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    Q_UNUSED(deselected)
    if (m_copy)
        m_copy->setEnabled(!selected.isEmpty());
}

} // namespace PhraseBankMan
} // namespace Orvan
