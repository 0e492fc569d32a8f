/*
 * Builds and runs an alert whose content is put together only when it is shown. Creators set the
 * texts, fields and buttons first; show() then measures them, lays them out in the popup's panel
 * and starts any countdown. Button clicks, Esc, the last countdown tick and the loss of the
 * covered view lead to dismiss(), which acts once. The alert and its popup have separate
 * lifetimes, so each side watches the other through QPointers, and deletion of the alert is
 * deferred to the event loop.
 */
#include "widgets/popups/QivAlertView.h"

#include "engine/cashier/CurrencyManager.h"
#include "engine/skin/Skin.h"
#include "engine/core/Strings.h"
#include "widgets/popups/PopupKit.h"
#include "widgets/WidgetsLogging.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace {
// Height of `text` set in `font` at `width`, wrapped at word boundaries.
double textHeight(const QString& text, const QFont& font, int width)
{
    // Half of INT_MAX leaves the height practically unlimited, so the text wraps by width alone,
    // with headroom against integer overflow in the rectangle's arithmetic.
    const QFontMetrics fm(font);
    return fm.boundingRect(QRect(0, 0, width, INT_MAX / 2), Qt::TextWordWrap | Qt::AlignCenter, text).height();
}

void deleteLaterDeleter(QivAlertView* alert)
{
    // Released from inside its own button clicks or timer ticks: let those return first.
    alert->deleteLater();
}
} // namespace

std::shared_ptr<QivAlertView> QivAlertView::create()
{
    // The constructor is private and the deleter is custom, so std::make_shared cannot be used
    // here.
    return std::shared_ptr<QivAlertView>(new QivAlertView, &deleteLaterDeleter);
}

std::shared_ptr<QivAlertView> QivAlertView::create(const QString& title, const QString& description,
                                                   std::optional<int> expireDuration)
{
    auto alert = create();
    alert->popupTitle = title;
    alert->descriptionText = description;
    if (expireDuration)
        alert->setExpireDuration(expireDuration);
    return alert;
}

// The popup starts at size 0 x 0; show() sets the real size before the popup's first show fixes
// it. The dismiss action holds a QPointer because the popup can outlive the alert while its hide
// animation runs.
QivAlertView::QivAlertView() : blurView_(BaseView::make<QivPopup>(QSizeF(0, 0)))
{
    // Esc closes the alert as its cancel (or OK) button does.
    blurView_->setDismissAction([self = QPointer<QivAlertView>(this)] {
        // While the alert is closing, Esc does nothing, so the completion handler does not run a
        // second time.
        if (self && !self->isDismissing_)
            self->runActionAndDismiss([](QivAlertView& alert) {
                if (alert.defaultCompletionHandler)
                    alert.defaultCompletionHandler();
            });
    });
}

QivAlertView::~QivAlertView()
{
    // A popup inside a view fades out and deletes itself; one without a parent has no other owner
    // and is deleted here.
    if (blurView_) {
        if (blurView_->parentWidget()) {
            // Its hide animation may still run: the popup goes when it ends.
            blurView_->setDeleteWhenHidden(true);
            if (blurView_->isShowing())
                blurView_->hide(); // never left without an alert behind its buttons
        } else {
            delete blurView_.data();
        }
    }
    // Fields and buttons that were never shown belong to nobody else.
    for (QWidget* field : std::as_const(textfields))
        if (field && !field->parentWidget())
            delete field;
    for (QAbstractButton* button : std::as_const(actionButtons))
        if (button && !button->parentWidget())
            delete button;
    qCDebug(lcWidgets).noquote() << "QivAlertViewMac Dealloc";
}

QLabel* QivAlertView::timeLabel() const { return timeLabel_; }

void QivAlertView::setExpireDuration(std::optional<int> seconds)
{
    // Before show() the value is just stored, as there is no label yet. Clearing it during a
    // countdown makes the label read N/A, and the next tick closes the alert.
    expireDuration_ = seconds;
    if (timeLabel_)
        timeLabel_->setText(seconds ? NumberFormat::showTickerFormat(*seconds) : QStringLiteral("N/A"));
}

double QivAlertView::effectiveHeight()
{
    // The first call fixes the height, so texts, fields and duration must be set before it. Beyond
    // the texts, a plain alert adds 44 + 20 + 32 = 96 points; one with a countdown and two fields
    // adds 22 + 92 + 44 + 20 + 24 = 202.
    if (!effectiveHeight_) {
        const int width = int(Width) - 2 * Inset;
        const qsizetype fields = textfields.size();
        const double title = textHeight(popupTitle.value_or(QString()), Fonts::customFont(15), width);
        const QString description = descriptionText.value_or(QString());
        const double desc = description.isEmpty() ? 0 : textHeight(description, Fonts::customFont(14), width);
        effectiveHeight_ = title + desc + (expireDuration_ ? 22 : 0) + 46.0 * double(fields) + 44 + 20 +
                           (fields == 0 ? 32 : 24);
    }
    return *effectiveHeight_;
}

int QivAlertView::buttonWidth(int count)
{
    if (count <= 1)
        return 200;
    const int spaced = int(Width) / count - 12 * count; // 101 for two, 47 for three
    if (spaced >= 40)
        return spaced;
    // From four buttons on the rule above gives next to nothing (or less): share the row instead.
    const int inner = int(Width) - 2 * Inset;
    // Four buttons: 250 / 4 - 48 = 14 is under 40, so the 230 inner points less three gaps of 12
    // leave 194, or 48 each.
    return std::max(1, (inner - 12 * (count - 1)) / count);
}

QMetaObject::Connection QivAlertView::connectButton(QAbstractButton* button, std::function<void()> onClick)
{
    // With the alert as context the connection ends when the alert is destroyed; the kept handle
    // lets dismiss() cut it earlier.
    auto c = connect(button, &QAbstractButton::clicked, this, [onClick = std::move(onClick)] { onClick(); });
    buttonConnections_.append(c);
    return c;
}

// The handler must call dismiss() itself if the click is to close the alert. The button has no
// parent until show() puts it in the row.
QAbstractButton* QivAlertView::addAction(const QString& title, Action handler)
{
    QAbstractButton* button = popupkit::makeActionButton(title, 13);
    QPointer<QivAlertView> self(this);
    connectButton(button, [self, handler = std::move(handler)] {
        if (self && handler)
            handler(*self);
    });
    actionButtons.append(button);
    return button;
}

void QivAlertView::addButton(QAbstractButton* button, Action action)
{
    if (!button)
        return;
    // A shared pointer here would keep the alert alive for as long as the button's connection
    // exists.
    QPointer<QivAlertView> self(this);
    connectButton(button, [self, action = std::move(action)] {
        if (self)
            self->runActionAndDismiss(action);
    });
    actionButtons.append(button);
}

void QivAlertView::runActionAndDismiss(const Action& action)
{
    // The action may lead to the alert's deletion, for instance in an event loop of its own, so
    // the pointer is checked again afterwards. An action that already called dismiss() is fine:
    // the second call returns at once.
    QPointer<QivAlertView> self(this);
    if (action)
        action(*this);
    if (self)
        self->dismiss();
}

void QivAlertView::addCancelButton()
{
    addButton(popupkit::makeActionButton(String::cancel(), 13), [](QivAlertView& alert) {
        if (alert.defaultCompletionHandler)
            alert.defaultCompletionHandler();
    });
}

void QivAlertView::addOkButton()
{
    addButton(popupkit::makeActionButton(String::ok(), 13), [](QivAlertView& alert) {
        if (alert.defaultCompletionHandler)
            alert.defaultCompletionHandler();
    });
}

void QivAlertView::show(QWidget* view)
{
    if (shown_ || !view || !blurView_)
        return;
    shown_ = true;
    // This must come before the popup's show, which turns the size into fixed constraints.
    blurView_->setPopupSize(QSizeF(Width, effectiveHeight()));
    PopupBackgroundView* panel = blurView_->containerView();

    // Texts.
    auto* texts = new QWidget;
    auto* textColumn = new QVBoxLayout(texts);
    textColumn->setContentsMargins(0, 0, 0, 0);
    textColumn->setSpacing(2);
    textColumn->addWidget(popupkit::makeLabel(popupTitle.value_or(QString()), Fonts::customFont(15)));
    if (expireDuration_) {
        timeLabel_ = popupkit::makeLabel(NumberFormat::showTickerFormat(*expireDuration_), Fonts::customFont(14));
        textColumn->addWidget(timeLabel_);
    }
    textColumn->addWidget(popupkit::makeLabel(descriptionText.value_or(QString()), Fonts::customFont(14)));

    // Text-field column.
    if (!textfields.isEmpty()) {
        textfieldVStack_ = new QWidget;
        auto* column = new QVBoxLayout(textfieldVStack_);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(6);
        for (QWidget* field : std::as_const(textfields)) {
            // 40 points and the spacing of 6 make the 46 per field counted in effectiveHeight().
            field->setFixedHeight(40);
            column->addWidget(field);
        }
    }

    // Button row.
    if (actionButtons.isEmpty())
        addOkButton();
    // The OK button is added before this count, so the row is never empty.
    const int w = buttonWidth(int(actionButtons.size()));
    actionHStack_ = new QWidget;
    actionHStack_->setFixedHeight(44);
    auto* row = new QHBoxLayout(actionHStack_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    for (QAbstractButton* button : std::as_const(actionButtons)) {
        button->setFixedSize(w, 44);
        row->addWidget(button);
    }

    // The layout has to be in place before the popup is shown, because its show() activates the
    // layout ahead of the panel's entry animation.
    auto* outer = new QVBoxLayout(panel);
    outer->setContentsMargins(Inset, Inset, Inset, Inset);
    outer->setSpacing(8);
    // The stretch gives the texts whatever height the fields and buttons leave.
    outer->addWidget(texts, 1);
    if (textfieldVStack_)
        outer->addWidget(textfieldVStack_);
    outer->addWidget(actionHStack_, 0, Qt::AlignHCenter);

    if (!textfields.isEmpty())
        blurView_->setFirstField(textfields.first()); // typing starts in the first field
    else if (actionButtons.size() == 1)
        blurView_->setDefaultButton(actionButtons.first()); // a message's one answer takes Return
    blurView_->show(view);
    // This also fires when the popup deletes itself after a normal close; dismiss() then returns
    // at once.
    connect(blurView_, &QObject::destroyed, this, &QivAlertView::popupDestroyed);

    if (expireDuration_) {
        timer_ = new QTimer(this);
        timer_->setTimerType(Qt::PreciseTimer);
        timer_->setInterval(1000);
        connect(timer_, &QTimer::timeout, this, &QivAlertView::tickTime);
        timer_->start();
        // A deliberate reference to itself, which stopTimer() must release or the alert would
        // never be freed.
        countdownHold_ = weak_from_this().lock();
    }
}

// Zero stays visible for a full second: from 3 the ticks show 2, 1 and 0, and the fourth closes
// the alert.
void QivAlertView::tickTime()
{
    if (!expireDuration_ || *expireDuration_ < 1) {
        // This may drop the last reference, yet the object stays valid for dismiss() because the
        // deleter only schedules the deletion.
        stopTimer();
        dismiss();
        return;
    }
    setExpireDuration(*expireDuration_ - 1);
}

void QivAlertView::stopTimer()
{
    if (timer_) {
        timer_->stop();
        // The call can come from this timer's own timeout signal, so the timer must not be deleted
        // on the spot.
        timer_->deleteLater();
        timer_ = nullptr;
    }
    countdownHold_.reset(); // may release the alert (deleted later)
}

void QivAlertView::popupDestroyed()
{
    // The view under the alert was deleted (a table window closed during a countdown). The popup
    // reports this from its destructor, so it is let go before the alert closes.
    blurView_ = nullptr;
    dismiss();
}

void QivAlertView::dismiss()
{
    if (isDismissing_)
        return;
    // Set before anything is called out, so a delegate or listener that calls dismiss() again does
    // not re-enter.
    isDismissing_ = true;
    // Never shown: nobody else holds these widgets.
    for (QWidget* field : std::as_const(textfields))
        if (field && !field->parentWidget())
            field->deleteLater();
    for (QAbstractButton* button : std::as_const(actionButtons))
        if (button && !button->parentWidget())
            button->deleteLater();
    textfields.clear();
    // The popup stays visible while it fades, so its buttons are cut off from their actions first.
    for (const auto& c : std::as_const(buttonConnections_))
        disconnect(c);
    buttonConnections_.clear();
    actionButtons.clear();
    // The delegate may let go of its reference to the alert here; deferred deletion keeps the
    // remaining steps valid.
    if (auto delegate = alertDelegate.lock())
        delegate->alertDismissed(this);
    stopTimer();
    if (blurView_) {
        blurView_->setDeleteWhenHidden(true); // an alert is shown once
        blurView_->hide();
    }
    // Sent when the closing starts, not when the popup's animation has ended.
    emit dismissed();
}
