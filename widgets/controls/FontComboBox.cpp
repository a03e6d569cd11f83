/*
 * Puts a QFontComboBox above a centred caption and forwards calls to that inner list. The
 * constructor builds both children and wires the list's signals to this widget's own, so outside
 * code connects here rather than to the list. The silent variants block the inner list's signals
 * around the ordinary call, which also stops what would be relayed. Caption visibility starts from
 * the program option and then follows the signaller.
 */
#include "widgets/controls/FontComboBox.h"

#include "framework/options/OptionsSettingsContainer.h"
#include "framework/options/OptionsSignaller.h"
#include "widgets/ProgramOptions.h"
#include "widgets/controls/ComboBoxHelpers.h"

#include <QAbstractItemView>
#include <QFontComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace Orvan {
namespace OrvanWidgets {

namespace {
// Room beside a pixmap item for the list's arrow and frame.
const int kFontComboPixmapMargin = 24;
} // namespace

FontComboBox::FontComboBox(const QString &caption, int size, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);

    m_combo = new QFontComboBox(this);
    m_combo->setIconSize(QSize(size, size));
    m_combo->setEditable(false);
    layout->addWidget(m_combo);
    // Equal minimum and maximum pin the height to the icon size passed in, so the layout cannot
    // stretch the list.
    m_combo->setMinimumHeight(size);
    m_combo->setMaximumHeight(size);
    // No cap on the width: the list asks for room for a family name such as "DejaVu Sans"
    // in full, which a cap of a fixed 80 pixels cut short.
    m_combo->show();
    connect(m_combo, QOverload<int>::of(&QComboBox::activated), this, QOverload<int>::of(&FontComboBox::activated));
    connect(m_combo, QOverload<const QString &>::of(&QComboBox::activated), this,
            QOverload<const QString &>::of(&FontComboBox::activated));
    connect(m_combo, &QFontComboBox::currentFontChanged, this, &FontComboBox::handleCurrentFontChanged);
    // Without focus, picking a font by mouse leaves the keyboard with the widget the user was
    // working in. The line edit and the popup view are separate widgets and each need the same
    // policy; a list that is not editable has no line edit, hence the check.
    m_combo->setFocusPolicy(Qt::NoFocus);
    if (m_combo->lineEdit())
        m_combo->lineEdit()->setFocusPolicy(Qt::NoFocus);
    if (m_combo->view())
        m_combo->view()->setFocusPolicy(Qt::NoFocus);
    m_combo->setEditable(false);

    m_label = new QLabel(this);
    layout->addWidget(m_label);
    m_label->setText(caption);
    m_label->setAlignment(Qt::AlignCenter);
    // Sets the starting state; the connection below reports later changes, and it is skipped when
    // there is no signaller.
    m_label->setVisible(programOptions()->usesTextLabel());

    if (OptionsUI::OptionsSignaller *signaller = programOptionsSignaller())
        connect(signaller, &OptionsUI::OptionsSignaller::usesTextLabelChanged, this,
                &FontComboBox::usesLabelsToggled);
}

FontComboBox::~FontComboBox() = default;

void FontComboBox::usesLabelsToggled(bool show)
{
    m_label->setVisible(show);
    // Showing or hiding the caption changes the size this widget needs, so the surrounding layout
    // is told to ask again.
    updateGeometry();
}

void FontComboBox::setCurrentFont(const QFont &font)
{
    // A font that differs from the current one makes the list emit currentFontChanged, which comes
    // back through handleCurrentFontChanged, so callers get the signal for their own changes too.
    m_combo->setCurrentFont(font);
}

void FontComboBox::handleCurrentFontChanged(const QFont &font)
{
    emit currentFontChanged(font);
}

void FontComboBox::insertItem(const QPixmap &pixmap, const QString &text, int index)
{
    m_combo->insertItem(index, QIcon(pixmap), text);
}

void FontComboBox::insertItem(const QString &text, int index)
{
    m_combo->insertItem(index, text);
}

void FontComboBox::insertItem(const QPixmap &pixmap, int index)
{
    m_combo->insertItem(index, QIcon(pixmap), QString());
    // The cap applies to the whole list, not to one row, and the latest pixmap decides it: an 80
    // pixel pixmap gives 80 + 24 = 104.
    m_combo->setMaximumWidth(pixmap.width() + kFontComboPixmapMargin);
}

void FontComboBox::insertItemSilently(const QPixmap &pixmap, const QString &text, int index)
{
    // Blocks the inner list while the virtual insertItem runs, so an override in a subclass is
    // covered as well. The model is a separate object and still tells the view about the new row.
    // The previous blocking state returns when the blocker goes out of scope.
    const QSignalBlocker blocker(m_combo);
    insertItem(pixmap, text, index);
}

void FontComboBox::insertItemSilently(const QString &text, int index)
{
    const QSignalBlocker blocker(m_combo);
    insertItem(text, index);
}

void FontComboBox::insertItemSilently(const QPixmap &pixmap, int index)
{
    const QSignalBlocker blocker(m_combo);
    insertItem(pixmap, index);
}

void FontComboBox::changeItem(const QString &text, int index)
{
    m_combo->setItemText(index, text);
}

void FontComboBox::changeItem(const QPixmap &pixmap, int index)
{
    m_combo->setItemIcon(index, QIcon(pixmap));
    m_combo->setMaximumWidth(pixmap.width() + kFontComboPixmapMargin);
}

void FontComboBox::insertStringList(const QStringList &texts, int index)
{
    m_combo->insertItems(index, texts);
}

void FontComboBox::insertStrList(const char *const *texts, int count, int index)
{
    // A null array leaves the list untouched; the helper sorts out the count and skips null
    // entries.
    if (texts)
        m_combo->insertItems(index, ComboBoxHelpers::textsOfStrList(texts, count));
}

void FontComboBox::removeItem(int index)
{
    m_combo->removeItem(index);
}

void FontComboBox::setCurrentItem(int index)
{
    m_combo->setCurrentIndex(index);
}

void FontComboBox::setCurrentItemSilently(int index)
{
    ComboBoxHelpers::setCurrentIndexSilently(m_combo, index);
}

void FontComboBox::setSizeLimit(int limit)
{
    // Limits how many rows the popup shows at once; the number of items is not restricted.
    m_combo->setMaxVisibleItems(limit);
}

void FontComboBox::clear()
{
    m_combo->clear();
}

void FontComboBox::setComboFont(const QFont &font)
{
    // Changes the font the list is drawn in; the chosen family is set with setCurrentFont.
    m_combo->setFont(font);
}

void FontComboBox::setDuplicatesEnabled(bool enabled)
{
    m_combo->setDuplicatesEnabled(enabled);
}

void FontComboBox::setAutoCompletion(bool enabled)
{
    // Needs a line edit, which the constructor leaves the list without, so this has an effect once
    // the list has been made editable through fontComboBox().
    ComboBoxHelpers::setAutoCompletion(m_combo, enabled);
}

void FontComboBox::setCurrentText(const QString &text)
{
    // Rewrites the text of the current row in place and does not search for a matching row. An
    // index of -1 means no row is current, and then nothing changes.
    if (m_combo->currentIndex() >= 0)
        m_combo->setItemText(m_combo->currentIndex(), text);
}

int FontComboBox::findText(const QString &text, bool caseSensitive) const
{
    return ComboBoxHelpers::findDisplayText(m_combo, text, caseSensitive);
}

int FontComboBox::currentItem() const
{
    return m_combo->currentIndex();
}

QString FontComboBox::currentText() const
{
    return m_combo->currentText();
}

QFont FontComboBox::comboFont() const
{
    return m_combo->font();
}

int FontComboBox::count() const
{
    return m_combo->count();
}

QString FontComboBox::text(int index) const
{
    return m_combo->itemText(index);
}

} // namespace OrvanWidgets
} // namespace Orvan
