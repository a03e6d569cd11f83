/*
 * Stacks a QComboBox above a caption label and offers the list's functions through one widget.
 * User choices and typed text are relayed to this widget's own members, and the caption is shown
 * or hidden with the program's text label option. Most methods test the inner list first and do
 * nothing, or return an empty value, when it is gone.
 */
#include "widgets/controls/ComboBox.h"

#include "framework/options/OptionsSettingsContainer.h"
#include "framework/options/OptionsSignaller.h"
#include "widgets/ProgramOptions.h"
#include "widgets/controls/ComboBoxHelpers.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QVBoxLayout>

namespace Orvan {
namespace OrvanWidgets {

namespace {
// Room beside a pixmap item for the list's arrow and frame.
const int kComboPixmapMargin = 24;
} // namespace

ComboBox::ComboBox(const QString &caption, int size, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(2);

    m_combo = new QComboBox(this);
    m_combo->setIconSize(QSize(size, size));
    layout->addWidget(m_combo.data());
    // Equal minimum and maximum fix the height to the icon side.
    m_combo->setMinimumHeight(size);
    m_combo->setMaximumHeight(size);
    m_combo->show();
    // QComboBox sends activated only for a choice made by the user, so setCurrentItem does not
    // trigger this relay. Both overloads are passed on, one with the index and one with the text.
    connect(m_combo.data(), QOverload<int>::of(&QComboBox::activated), this,
            QOverload<int>::of(&ComboBox::activated));
    connect(m_combo.data(), QOverload<const QString &>::of(&QComboBox::activated), this,
            QOverload<const QString &>::of(&ComboBox::activated));
    // A list without a text field does not take the keyboard focus from the widget being worked
    // in; setEditable changes this.
    m_combo->setFocusPolicy(Qt::NoFocus);
    m_combo->setEditable(false);

    m_label = new QLabel(this);
    layout->addWidget(m_label.data());
    m_label->setText(caption);
    m_label->setAlignment(Qt::AlignCenter);

    // Applies the present value, as the signaller reports only later changes.
    usesLabelsToggled(programOptions()->usesTextLabel());
    m_label->setFont(m_combo->font());
    if (OptionsUI::OptionsSignaller *signaller = programOptionsSignaller())
        connect(signaller, &OptionsUI::OptionsSignaller::usesTextLabelChanged, this, &ComboBox::usesLabelsToggled);
}

ComboBox::~ComboBox() = default;

QComboBox *ComboBox::comboBox() const
{
    return m_combo.data();
}

QSize ComboBox::minimumSizeHint() const
{
    // A layout leaves hidden widgets out, so the minimum shrinks when the caption is hidden.
    return layout() ? layout()->minimumSize() : QWidget::minimumSizeHint();
}

void ComboBox::usesLabelsToggled(bool show)
{
    m_showsLabel = show;
    if (m_label)
        m_label->setVisible(show);
    // Tells the surrounding layout to ask for the size hints again.
    updateGeometry();
}

QIcon ComboBox::scaledIcon(const QPixmap &pixmap)
{
    // Callers must have checked m_combo. The width limit is set anew on each call, so the last
    // inserted pixmap decides it: one 60 pixels wide limits the list to 84.
    m_combo->setMaximumWidth(pixmap.width() + kComboPixmapMargin);
    // Stretches the pixmap to the square icon size without keeping its proportions.
    return QIcon(pixmap.scaled(m_combo->iconSize(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

void ComboBox::insertItem(const QString &text, int index)
{
    if (m_combo)
        m_combo->insertItem(index, text);
}

void ComboBox::insertItem(const QPixmap &pixmap, int index)
{
    if (m_combo)
        m_combo->insertItem(index, scaledIcon(pixmap), QString());
}

void ComboBox::changeItem(const QPixmap &pixmap, const QVariant &data, int index)
{
    if (!m_combo)
        return;
    // Unlike insertItem, this neither scales the pixmap nor touches the width limit.
    m_combo->setItemIcon(index, QIcon(pixmap));
    // The same role that currentData reads.
    m_combo->setItemData(index, data, Qt::UserRole);
}

void ComboBox::changeItem(const QPixmap &pixmap, const QString &text, int index)
{
    if (!m_combo)
        return;
    m_combo->setItemIcon(index, QIcon(pixmap));
    m_combo->setItemText(index, text);
}

void ComboBox::changeItem(const QString &text, int index)
{
    if (m_combo)
        m_combo->setItemText(index, text);
}

void ComboBox::changeItem(const QPixmap &pixmap, int index)
{
    if (m_combo)
        m_combo->setItemIcon(index, QIcon(pixmap));
}

void ComboBox::insertItem(const QPixmap &pixmap, const QString &text, const QVariant &data)
{
    // Inserting at the count appends the item.
    if (m_combo)
        m_combo->insertItem(m_combo->count(), scaledIcon(pixmap), text, data);
}

void ComboBox::insertItem(const QPixmap &pixmap, const QVariant &data)
{
    if (m_combo)
        m_combo->insertItem(m_combo->count(), scaledIcon(pixmap), QString(), data);
}

void ComboBox::insertItem(const QString &text)
{
    if (m_combo)
        m_combo->insertItem(m_combo->count(), text);
}

void ComboBox::insertStringList(const QStringList &texts, int index)
{
    if (m_combo)
        m_combo->insertItems(index, texts);
}

void ComboBox::insertStrList(const char *const *texts, int count, int index)
{
    if (m_combo && texts)
        m_combo->insertItems(index, ComboBoxHelpers::textsOfStrList(texts, count));
}

void ComboBox::removeItem(int index)
{
    if (m_combo)
        m_combo->removeItem(index);
}

void ComboBox::setCurrentItem(int index)
{
    if (m_combo)
        m_combo->setCurrentIndex(index);
}

void ComboBox::setCurrentItemSilently(int index)
{
    ComboBoxHelpers::setCurrentIndexSilently(m_combo.data(), index);
}

void ComboBox::setSizeLimit(int limit)
{
    // Limits the rows the open list shows at once, not the number of items.
    if (m_combo)
        m_combo->setMaxVisibleItems(limit);
}

void ComboBox::clear()
{
    if (m_combo)
        m_combo->clear();
}

void ComboBox::setComboFont(const QFont &font)
{
    // The caption keeps the font it copied in the constructor.
    if (m_combo)
        m_combo->setFont(font);
}

void ComboBox::setDuplicatesEnabled(bool enabled)
{
    // Concerns text entered by the user; the insert methods can add duplicates regardless.
    if (m_combo)
        m_combo->setDuplicatesEnabled(enabled);
}

void ComboBox::setAutoCompletion(bool enabled)
{
    ComboBoxHelpers::setAutoCompletion(m_combo.data(), enabled);
}

void ComboBox::setCurrentText(const QString &text)
{
    // Renames the current item instead of selecting the one with this text, as the QComboBox
    // method of the same name would. Without a current item nothing happens.
    if (m_combo && m_combo->currentIndex() >= 0)
        m_combo->setItemText(m_combo->currentIndex(), text);
}

void ComboBox::setEditable(bool editable)
{
    if (!m_combo)
        return;
    // Comes before the connection, because the line edit exists only while the list is editable.
    m_combo->setEditable(editable);
    // Qt::UniqueConnection keeps a repeated call with true from delivering each edit twice.
    if (editable && m_combo->lineEdit())
        connect(m_combo->lineEdit(), &QLineEdit::textEdited, this, &ComboBox::currentTextEdited, Qt::UniqueConnection);
    // Typing needs the focus, which a click then gives.
    m_combo->setFocusPolicy(editable ? Qt::ClickFocus : Qt::NoFocus);
}

bool ComboBox::editable() const
{
    return m_combo && m_combo->isEditable();
}

void ComboBox::setInsertionPolicy(int policy)
{
    // The number is cast unchecked and must be a QComboBox::InsertPolicy value.
    if (m_combo)
        m_combo->setInsertPolicy(static_cast<QComboBox::InsertPolicy>(policy));
}

int ComboBox::findText(const QString &text, bool caseSensitive) const
{
    return ComboBoxHelpers::findDisplayText(m_combo.data(), text, caseSensitive);
}

QString ComboBox::labelText() const
{
    return m_label ? m_label->text() : QString();
}

void ComboBox::setModel(QAbstractItemModel *model)
{
    // Items inserted earlier live in the previous model and do not carry over.
    if (m_combo)
        m_combo->setModel(model);
}

void ComboBox::setView(QAbstractItemView *view)
{
    // QComboBox takes ownership of the view.
    if (m_combo)
        m_combo->setView(view);
}

int ComboBox::currentItem() const
{
    // Also -1 when nothing is selected.
    return m_combo ? m_combo->currentIndex() : -1;
}

QString ComboBox::currentText() const
{
    // For an editable list this is the text in the line edit, which may match no item.
    return m_combo ? m_combo->currentText() : QString();
}

QVariant ComboBox::currentData() const
{
    // Without a current item the index is -1 and the result an invalid QVariant.
    return m_combo ? m_combo->itemData(m_combo->currentIndex(), Qt::UserRole) : QVariant();
}

QFont ComboBox::comboFont() const
{
    return m_combo ? m_combo->font() : QFont();
}

int ComboBox::count() const
{
    return m_combo ? m_combo->count() : 0;
}

QString ComboBox::text(int index) const
{
    return m_combo ? m_combo->itemText(index) : QString();
}

QVariant ComboBox::itemData(int index, int role) const
{
    return m_combo ? m_combo->itemData(index, role) : QVariant();
}

} // namespace OrvanWidgets
} // namespace Orvan
