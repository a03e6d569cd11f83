/*
 * Builds a status bar slider from a self-painted QSlider between two step buttons. The range,
 * steps, position and value live in the slider, and the pane's methods pass straight through to
 * it. The buttons trigger the slider's own step actions, so a click, a key and a drag all end in
 * the same valueChanged signal, which the pane sends on.
 */
#include "platform/ribbon/RibbonSliderPane.h"

#include "platform/ribbon/RibbonButton.h"
#include "platform/ribbon/RibbonStyle.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolButton>

namespace Orvan {
namespace RibbonKit {

namespace {

// A "−" or "+" in a small round button.
class RibbonStepButton : public RibbonGlyphButton
{
public:
    RibbonStepButton(bool plus, QWidget *parent)
        : RibbonGlyphButton(parent, Round)
        , m_plus(plus)
    {
        // Holding the button down repeats clicked(), so the slider keeps stepping.
        setAutoRepeat(true);
        setText(plus ? QStringLiteral("+") : QStringLiteral("\u2212"));
    }

    QSize sizeHint() const override { return QSize(18, 18); }

protected:
    void paintGlyph(QPainter *painter, const QRectF &rect, const QColor &color) override
    {
        QPen pen(color, 1.3);
        pen.setCapStyle(Qt::RoundCap);
        painter->setPen(pen);
        const QPointF c = rect.center();
        painter->drawLine(QPointF(c.x() - 4, c.y()), QPointF(c.x() + 4, c.y()));
        // Both signs share the horizontal stroke, 8 long; the plus adds the vertical one.
        if (m_plus)
            painter->drawLine(QPointF(c.x(), c.y() - 4), QPointF(c.x(), c.y() + 4));
    }

private:
    bool m_plus;
};

// A thin track with a round thumb. The thumb sits where the Qt style puts its handle, so that
// the style's hit testing stays right.
class RibbonThinSlider : public QSlider
{
public:
    explicit RibbonThinSlider(QWidget *parent)
        : QSlider(Qt::Horizontal, parent)
    {
        // Tab reaches the slider, while a click leaves the keyboard focus where it was.
        setFocusPolicy(Qt::TabFocus);
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const RibbonColors colors = RibbonStyle::colors(palette());
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        const qreal y = height() / 2.0;
        const qreal left = 4;
        const qreal right = width() - 4;
        // QRect::center() rounds down to a whole pixel: a handle at 20 and 11 wide gives 25, and
        // the half added makes 25.5, its true middle.
        const qreal thumbX = handle.center().x() + 0.5;
        painter.setPen(QPen(colors.border, 2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(left, y), QPointF(right, y));
        painter.setPen(QPen(isEnabled() ? colors.accent : colors.disabledText, 2, Qt::SolidLine, Qt::RoundCap));
        // Drawn over the grey track, and before the thumb, whose filled circle then covers the
        // line's end.
        painter.drawLine(QPointF(left, y), QPointF(thumbX, y));
        const qreal radius = isSliderDown() ? 6 : 5;
        painter.setPen(QPen(isEnabled() ? colors.accent : colors.disabledText, 1.5));
        painter.setBrush(palette().color(QPalette::Base));
        painter.drawEllipse(QPointF(thumbX, y), radius, radius);
        RibbonStyle::paintFocus(&painter, this, rect(), colors);
    }
};

} // namespace

RibbonSliderPane::RibbonSliderPane(QWidget *parent)
    : QWidget(parent)
    , m_decrease(new RibbonStepButton(false, this))
    , m_slider(new RibbonThinSlider(this))
    , m_increase(new RibbonStepButton(true, this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(2);
    layout->addWidget(m_decrease);
    layout->addWidget(m_slider, 1);
    layout->addWidget(m_increase);
    m_slider->setMinimumWidth(60);
    // Hidden explicitly, so that showing the pane does not bring the buttons up with it.
    m_decrease->hide();
    m_increase->hide();
    connect(m_slider, &QSlider::valueChanged, this, &RibbonSliderPane::valueChanged);
    // Qt keeps the step within the range: at 98 with a step of 5 and a maximum of 100, "+" gives
    // 100.
    connect(m_decrease, &QToolButton::clicked, m_slider,
            [this]() { m_slider->triggerAction(QAbstractSlider::SliderSingleStepSub); });
    connect(m_increase, &QToolButton::clicked, m_slider,
            [this]() { m_slider->triggerAction(QAbstractSlider::SliderSingleStepAdd); });
}

RibbonSliderPane::~RibbonSliderPane() = default;

void RibbonSliderPane::setScrollButtons(bool on)
{
    m_decrease->setVisible(on);
    m_increase->setVisible(on);
}

bool RibbonSliderPane::hasScrollButtons() const
{
    // Tells what was asked for, even while the pane itself is off screen.
    return !m_increase->isHidden();
}

void RibbonSliderPane::setRange(int minimum, int maximum)
{
    // Qt pulls the value into the new range: a value of 80 becomes 50 under 0 to 50, and
    // valueChanged() is sent.
    m_slider->setRange(minimum, maximum);
}

int RibbonSliderPane::minimum() const
{
    return m_slider->minimum();
}

int RibbonSliderPane::maximum() const
{
    return m_slider->maximum();
}

void RibbonSliderPane::setSingleStep(int step)
{
    m_slider->setSingleStep(step);
}

int RibbonSliderPane::singleStep() const
{
    return m_slider->singleStep();
}

void RibbonSliderPane::setPageStep(int step)
{
    m_slider->setPageStep(step);
}

int RibbonSliderPane::pageStep() const
{
    return m_slider->pageStep();
}

void RibbonSliderPane::setSliderPosition(int position)
{
    // With tracking on, Qt's default, the value follows at once; if it is turned off through
    // slider(), position and value can differ during a drag.
    m_slider->setSliderPosition(position);
}

int RibbonSliderPane::sliderPosition() const
{
    return m_slider->sliderPosition();
}

int RibbonSliderPane::value() const
{
    return m_slider->value();
}

void RibbonSliderPane::setValue(int value)
{
    // Qt clamps the value and signals only a real change, so two views that set each other come to
    // rest.
    m_slider->setValue(value);
}

} // namespace RibbonKit
} // namespace Orvan
