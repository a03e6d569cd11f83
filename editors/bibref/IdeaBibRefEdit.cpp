#include "editors/bibref/IdeaBibRefEdit.h"

#include "document/ideas/IdeaNode.h"
#include "editors/bibref/BibRefAuthorEdit.h"
#include "editors/bibref/IdeaBibRefFieldsDelegate.h"
#include "editors/bibref/IdeaBibRefFieldsModel.h"
#include "framework/app/AppEnv.h"
#include "framework/views/SpellLineEditIF.h"
#include "references/model/BibFieldIds.h"
#include "references/model/BibUtils.h"
#include "richtext/UrlOpening.h"
#include "widgets/controls/TableViewAutoResizer.h"

#include "ui_IdeaBibRefEditBase.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QIcon>
#include <QMouseEvent>
#include <QPointer>
#include <QScroller>
#include <QUrl>

namespace Orvan {
namespace DocUI {

using Orvan::BibRefLib::BibUtils;
using Orvan::Document::IdeaNode;

namespace {

// A public DOI resolver; the DOI becomes the path of its address.
const char *const DoiResolver = "https://doi.org/";

} // namespace

IdeaBibRefEdit::IdeaBibRefEdit(IdeaNode *idea, QWidget *parent, bool withTitle,
                               Orvan::SpellCheckerLib::SpellChecker *spellChecker)
    : QWidget(parent)
    , DocUIWidget(idea)
    , m_ui(std::make_unique<Ui::IdeaBibRefEditBase>())
    , m_model(new IdeaBibRefFieldsModel(idea, this))
    , m_delegate(new IdeaBibRefFieldsDelegate(this, idea))
{
    m_ui->setupUi(this);
    QScroller::grabGesture(m_ui->bibRefFieldsTV->viewport(), QScroller::LeftMouseButtonGesture);

    if (withTitle) {
        setFocusProxy(m_ui->titleLE);
        const QString title = idea ? idea->title() : QString();
        m_ui->titleLE->setText(title);
        setWindowTitle(title);
        Orvan::SpellCheckerLib::SpellLineEditIF::create(m_ui->titleLE, spellChecker, this);
    } else {
        m_ui->titleTL->hide();
        m_ui->titleLE->hide();
    }

    const QList<BibUtils::RefType> types = BibUtils::refTypes();
    for (BibUtils::RefType type : types)
        m_ui->bibRefTypeCB->addItem(QIcon(), BibUtils::refTypeName(type), type);
    if (!types.isEmpty()) {
        const QString description = BibUtils::refTypeDescription(types.first());
        m_ui->bibRefTypeCB->setToolTip(description);
        m_ui->bibRefTypeHelpTB->setToolTip(description);
    }
    m_ui->bibRefTypeHelpTB->setEnabled(false);

    // A reference without a type has no fields to show; it becomes an article.
    if (idea && idea->refType() == 0)
        idea->setRefType(1);

    connect(m_ui->titleLE, &QLineEdit::editingFinished, this, &IdeaBibRefEdit::onTitleEditingFinished);
    connect(m_ui->bibRefTypeHelpTB, &QToolButton::clicked, this, &IdeaBibRefEdit::onBibRefTypeHelpButtonClicked);
    connect(m_ui->bibRefTypeCB, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &IdeaBibRefEdit::onBibRefTypeCBIndexChanged);
    if (idea) {
        connect(idea, qOverload<const QUuid &, const QString &>(&IdeaNode::titleChanged), this,
                &IdeaBibRefEdit::onIdeaNodeTitleChanged);
        connect(idea, qOverload<>(&IdeaNode::contentsChanged), this, &IdeaBibRefEdit::onIdeaNodeContentsChanged);
        connect(idea, &IdeaNode::isLockedChanged, this, &IdeaBibRefEdit::onIdeaNodeIsLockedChanged);
    }

    QTableView *table = m_ui->bibRefFieldsTV;
    table->setModel(m_model);
    table->setItemDelegate(m_delegate);
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    connect(table, &QTableView::doubleClicked, this, &IdeaBibRefEdit::onBibRefFieldDoubleClicked);
    connect(table, &QTableView::clicked, this, &IdeaBibRefEdit::onBibRefFieldClicked);
    // Queued: the view finishes its own way of opening the cell before the dialog takes over.
    connect(m_delegate, &IdeaBibRefFieldsDelegate::personListEditRequested, this, &IdeaBibRefEdit::editPersonList,
            Qt::QueuedConnection);
    table->viewport()->installEventFilter(this);
    table->hideColumn(IdeaBibRefFieldsModel::FieldIdColumn);
    table->hideColumn(IdeaBibRefFieldsModel::DescriptionColumn);

    const QFont font = Orvan::OrvanBase::AppEnv::instance()->textFieldFont();
    table->setFont(font);
    m_ui->titleLE->setFont(font);
    new Orvan::UIUtil::TableViewAutoResizer(table, false, true, false, false, false, false, false, false, false, 0,
                                            0, 0, 0);

    onIdeaNodeContentsChanged();
    followLock();
    layout()->setSizeConstraint(QLayout::SetMinAndMaxSize);
}

IdeaBibRefEdit::~IdeaBibRefEdit()
{
    // The title field loses the focus while the widgets below this one are torn down, and its
    // end-of-editing signal would then call into an editor that is already gone.
    disconnect(m_ui->titleLE, nullptr, this, nullptr);
}

void IdeaBibRefEdit::refresh()
{
    onIdeaNodeContentsChanged();
}

void IdeaBibRefEdit::setSafe()
{
    if (!m_ui->titleLE->isHidden() && editedIdea())
        editedIdea()->setTitle(m_ui->titleLE->text());
}

void IdeaBibRefEdit::onIdeaNodeContentsChanged()
{
    IdeaNode *idea = editedIdea();
    if (!idea)
        return;
    const int entry = m_ui->bibRefTypeCB->findData(idea->refType());
    if (entry >= 0 && entry != m_ui->bibRefTypeCB->currentIndex())
        m_ui->bibRefTypeCB->setCurrentIndex(entry);
    m_ui->bibRefFieldsTV->resizeColumnToContents(IdeaBibRefFieldsModel::NameColumn);
}

// A locked idea is shown as it is; nothing in the editor changes it.
void IdeaBibRefEdit::onIdeaNodeIsLockedChanged(const QUuid &, bool)
{
    followLock();
}

void IdeaBibRefEdit::followLock()
{
    const bool locked = editedIdea() && editedIdea()->isLocked();
    m_ui->titleLE->setReadOnly(locked);
    m_ui->bibRefTypeCB->setEnabled(!locked);
}

void IdeaBibRefEdit::onIdeaNodeTitleChanged(const QUuid &, const QString &title)
{
    m_ui->titleLE->setText(title);
    setWindowTitle(title);
}

void IdeaBibRefEdit::onBibRefTypeCBIndexChanged(int index)
{
    IdeaNode *idea = editedIdea();
    if (!idea || index < 0)
        return;
    const int type = m_ui->bibRefTypeCB->itemData(index).toInt();
    idea->setRefType(type);
    m_ui->bibRefFieldsTV->resizeColumnToContents(IdeaBibRefFieldsModel::NameColumn);
    const QString description = BibUtils::refTypeDescription(type);
    m_ui->bibRefTypeCB->setToolTip(description);
    m_ui->bibRefTypeHelpTB->setToolTip(description);
}

void IdeaBibRefEdit::onBibRefTypeHelpButtonClicked()
{
}

void IdeaBibRefEdit::onTitleEditingFinished()
{
    if (editedIdea())
        editedIdea()->setTitle(m_ui->titleLE->text());
}

void IdeaBibRefEdit::onBibRefFieldDoubleClicked(const QModelIndex &)
{
}

void IdeaBibRefEdit::onBibRefFieldClicked(const QModelIndex &index)
{
    const int field = m_model->fieldIdAt(index.row());
    // Only exactly Ctrl opens; Ctrl+Shift is a plain click.
    if (m_clickModifiers == Qt::ControlModifier && index.column() == IdeaBibRefFieldsModel::ValueColumn)
        openValue(field, index.data(Qt::DisplayRole).toString());
}

void IdeaBibRefEdit::openValue(int field, const QString &text)
{
    if (text.isEmpty())
        return;
    // A DOI is opened only through the resolver; offered as it stands it would be read
    // as a relative address.
    if (field == IdeaBibRefFieldsModel::DoiField) {
        Orvan::UIUtil::openUrl(QLatin1String(DoiResolver) + QString::fromLatin1(QUrl::toPercentEncoding(text, "/")));
        return;
    }
    // Anything but a web or mail address is asked about before it opens.
    if (field == Orvan::BibRefLib::BibFieldIds::Url || QUrl(text, QUrl::TolerantMode).isValid())
        Orvan::UIUtil::openUrl(text);
}

void IdeaBibRefEdit::editPersonList(int row)
{
    IdeaNode *idea = editedIdea();
    if (!idea || idea->isLocked())
        return;
    // One dialog at a time: a second request while it is open would stack another behind it.
    for (const BibRefAuthorEdit *open : findChildren<BibRefAuthorEdit *>()) {
        if (open->isVisible())
            return;
    }
    auto *dialog = new BibRefAuthorEdit(m_model->fieldValueAt(row).toString(), this);
    QPointer<IdeaBibRefFieldsModel> model(m_model);
    connect(dialog, &QDialog::finished, this, [model, dialog, row](int result) {
        if (result != 0 && model)
            model->setFieldValueAt(row, dialog->personListText());
    });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Modal to the editor's window and in front of it, also where that window is a tool
    // window of its own that would otherwise come back over the dialog.
    dialog->open();
    dialog->raise();
    dialog->activateWindow();
}

bool IdeaBibRefEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->bibRefFieldsTV->viewport()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease))
        m_clickModifiers = static_cast<QMouseEvent *>(event)->modifiers();
    return QWidget::eventFilter(watched, event);
}

void IdeaBibRefEdit::closeEvent(QCloseEvent *event)
{
    setSafe();
    QWidget::closeEvent(event);
}

} // namespace DocUI
} // namespace Orvan
