/*
 * Shows a form in which the player shuts himself out for a week or a month, and sends the request
 * to the room. The popup stacks three tickable rows, a password field and two buttons; each row
 * keeps its own tick and reports a tap through handleOptionTapped, which the popup uses to keep
 * the two periods apart. Confirm checks the form from top to bottom before it calls the socket.
 * Cancel goes through hide(), which also empties the form.
 */
#include "settings/ExclusionPopup.h"

#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "widgets/BetButton.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/SectionPanel.h"
#include "widgets/TextFields.h"
#include "widgets/ViewExtensions.h"
#include "widgets/platform/Anchors.h"
#include "widgets/popups/PopupBackgroundView.h"
#include "widgets/popups/QivMessagePopup.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>

namespace {
// Reuses the view's opacity effect when it has one. Any other kind of effect would be replaced,
// since a widget holds one graphics effect at a time and deletes the old one.
void setViewAlpha(QWidget* view, double alpha)
{
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(view);
        view->setGraphicsEffect(effect);
    }
    effect->setOpacity(alpha);
}
} // namespace

ExclusionOptionView::ExclusionOptionView(QWidget* parent) : BaseView(parent) {}

void ExclusionOptionView::localize()
{
    // The label exists only after build(), and a language change before that has nothing to set.
    if (!textDescription_)
        return;
    // A row without a method reads as the month row.
    switch (method.value_or(ExclusionMethod::month)) {
    case ExclusionMethod::week: textDescription_->setText(String::exclusionWeek()); break;
    case ExclusionMethod::month: textDescription_->setText(String::exclusionMonth()); break;
    case ExclusionMethod::confirmMethod: textDescription_->setText(String::exclusionUnderstand()); break;
    }
}

// Set method before calling this: the closing localize() picks the sentence by it, and a row built
// first would show the month text.
void ExclusionOptionView::build()
{
    toggleIcon_ = new PokerImageView(this);
    // Half of the 34 point side, which makes the box a full circle.
    roundCorners(toggleIcon_, 17);
    // Clicks on the icon, and on the sentence below, fall through to the row, so its whole area
    // toggles.
    toggleIcon_->setAttribute(Qt::WA_TransparentForMouseEvents);
    anchors(toggleIcon_).width.equalTo(34);
    anchors(toggleIcon_).height.equalTo(34);
    anchors(toggleIcon_).centerY.equalToSuperview();
    anchors(toggleIcon_).left.equalToSuperview().offset(8);

    textDescription_ = new LabelText(this);
    textDescription_->setFont(Fonts::customFont(13));
    textDescription_->setTextColor(Qt::white);
    textDescription_->setMaximumNumberOfLines(0);
    textDescription_->setLineBreakMode(LineBreakMode::WordWrapping);
    textDescription_->setAttribute(Qt::WA_TransparentForMouseEvents);
    anchors(textDescription_).left.equalTo(anchors(toggleIcon_).right).offset(8);
    anchors(textDescription_).top.equalToSuperview().offset(2);
    anchors(textDescription_).bottom.equalToSuperview().offset(-2);
    anchors(textDescription_).right.equalToSuperview().offset(-8);
    // A dark band behind the sentence keeps it readable on every skin's popup colour.
    setBackgroundColor(QColor(0, 0, 0, 96));
    setCornerRadius(8);
    localize();
    setContentAlpha(0.3);
}

void ExclusionOptionView::setContentAlpha(double alpha)
{
    // The box shows whether the row is ticked; the sentence is read either way, so it stays whole.
    alpha_ = alpha;
    setViewAlpha(toggleIcon_, alpha);
}

// Sets the state without calling handleOptionTapped. The popup relies on this: it can untick one
// row from the other's handler, or reset all of them, without starting further handlers.
void ExclusionOptionView::setIsOn(bool on)
{
    isOn_ = on;
    toggleIcon_->setImage(on ? SkinImages::loginCheckboxOn() : QPixmap());
    setContentAlpha(on ? 1.0 : 0.35);
}

void ExclusionOptionView::mousePressEvent(QMouseEvent* event)
{
    // An ignored press would go on to the parent, and the release would then follow it there
    // instead of coming to the row.
    event->accept(); // swallowed: the row acts on release
}

void ExclusionOptionView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // Qt sends the release to the widget that took the press, even when the pointer has left it.
    // Letting go outside the row therefore cancels the tap.
    if (!rect().contains(event->position().toPoint()))
        return;
    // The state flips before the handler runs, so the handler already sees the new one.
    setIsOn(!isOn_);
    if (handleOptionTapped)
        handleOptionTapped();
}

ExclusionPopup::ExclusionPopup(const QSizeF& size) : QivPopup(size) {}

void ExclusionPopup::setupView()
{
    QivPopup::setupView();
    QWidget* panel = containerView();
    titleLabel_ = new LabelText(panel);
    titleLabel_->setObjectName(QStringLiteral("exclusionTitle"));
    titleLabel_->setFont(Fonts::customBoldFont(17));
    titleLabel_->setTextColor(Qt::white);
    titleLabel_->setAlignment(Qt::AlignCenter);
    anchors(titleLabel_).top.equalToSuperview().offset(10);
    anchors(titleLabel_).left.equalToSuperview().offset(8);
    anchors(titleLabel_).right.equalToSuperview().offset(-8);
    anchors(titleLabel_).height.equalTo(26);
    // The method goes in before build(), which needs it for the sentence.
    const auto makeRow = [panel](ExclusionMethod m) {
        auto* row = BaseView::make<ExclusionOptionView>(panel);
        row->method = m;
        row->build();
        return row;
    };
    option1_ = makeRow(ExclusionMethod::week);
    option1_->setObjectName(QStringLiteral("exclusionWeek"));
    option2_ = makeRow(ExclusionMethod::month);
    option2_->setObjectName(QStringLiteral("exclusionMonth"));
    confirmOption_ = makeRow(ExclusionMethod::confirmMethod);
    confirmOption_->setObjectName(QStringLiteral("exclusionUnderstand"));
    // Rows are placed downwards from the title, which ends at 10 + 26 = 36: week covers 42 to 102,
    // month 102 to 162, and the confirmation 180 to 250. The password field then starts at 266 and
    // the confirm button at 316.
    SectionPanel::stackRow(option1_, titleLabel_, 6, 8, 60);
    SectionPanel::stackRow(option2_, option1_, 0, 8, 60);
    SectionPanel::stackRow(confirmOption_, option2_, 18, 8, 70);
    // Week and month exclude each other; neither may be chosen.
    option1_->handleOptionTapped = [this] {
        if (option2_->isOn())
            option2_->setIsOn(false);
    };
    option2_->handleOptionTapped = [this] {
        if (option1_->isOn())
            option1_->setIsOn(false);
    };

    confirmTextField_ = BaseView::make<ZELTATextField>(false, true, 38.0, panel);
    confirmTextField_->setObjectName(QStringLiteral("exclusionPassword"));

    anchors(confirmTextField_).top.equalTo(anchors(confirmOption_).bottom).offset(16);
    anchors(confirmTextField_).centerX.equalToSuperview();
    anchors(confirmTextField_).width.equalTo(260);
    anchors(confirmTextField_).height.equalTo(38);

    confirmButton_ = new BetButton(panel);
    confirmButton_->setObjectName(QStringLiteral("exclusionConfirm"));
    confirmButton_->setBgImage(SkinImages::ctaAccent());

    confirmButton_->setActionHandler([this] { confirmTapped(); });
    anchors(confirmButton_).top.equalTo(anchors(confirmTextField_).bottom).offset(12);
    anchors(confirmButton_).centerX.equalToSuperview();
    anchors(confirmButton_).width.equalTo(190);
    anchors(confirmButton_).height.equalTo(44);

    contactLabel_ = new LabelText(panel);
    contactLabel_->setFont(Fonts::customFont(15));
    contactLabel_->setTextColor(Qt::white);
    contactLabel_->setAlignment(Qt::AlignCenter);
    contactLabel_->setMaximumNumberOfLines(0);
    contactLabel_->setLineBreakMode(LineBreakMode::WordWrapping);
    anchors(contactLabel_).top.equalTo(anchors(confirmButton_).bottom).offset(18);
    anchors(contactLabel_).left.equalToSuperview().offset(20);
    anchors(contactLabel_).right.equalToSuperview().offset(-20);

    cancelButton_ = new BetButton(panel);
    cancelButton_->setObjectName(QStringLiteral("exclusionCancel"));

    cancelButton_->setActionHandler([this] { hide(); });
    // Held to the panel's bottom and not to the contact text, so a text that wraps onto more lines
    // does not push the button down.
    anchors(cancelButton_).bottom.equalToSuperview().offset(-20);
    anchors(cancelButton_).centerX.equalToSuperview();
    anchors(cancelButton_).width.equalTo(90);
    anchors(cancelButton_).height.equalTo(40);
    localize();
}

void ExclusionPopup::localize()
{
    // Cancel is the last control setupView() creates, so once it exists the others do too. The
    // rows are not touched here; they set their sentences in their own localize().
    if (!cancelButton_)
        return;
    titleLabel_->setText(String::selfExclusion());
    confirmTextField_->textField()->setPlaceholderText(String::password());
    confirmButton_->setTitle(String::confirm(), Qt::white, 13, 0);
    const auto contact = Skin::current().supportContact;
    // The skin's contact fills the sentence's placeholder; a skin that names none gets the general
    // support wording.
    contactLabel_->setText(String::exclusionContact().arg(contact.value_or(String::exclusionSupport())));
    cancelButton_->setTitle(String::cancel(), Qt::white, 14, 0);
}

// Checks the period, then the confirmation, then the password, and stops at the first one lacking,
// with its message.
void ExclusionPopup::confirmTapped()
{
    QWidget* over = parentWidget() ? parentWidget() : this;
    if (!option1_->isOn() && !option2_->isOn()) {
        showMessage(String::error(), String::exclusionChooseOption(), over);
        return;
    }
    if (!confirmOption_->isOn()) {
        showMessage(String::error(), String::exclusionUnderstandTerms(), over);
        return;
    }
    const QString password = confirmTextField_->textField()->text();
    if (password.isEmpty()) { // spaces count
        showMessage(String::error(), String::exclusionEnterPassword(), over);
        return;
    }
    // At least one period is ticked by now and the handlers keep them from both being on, so week
    // being off means month. The popup stays open with its entries after sending.
    Socket::shared()->requestSelfExclusion(option1_->isOn() ? weekCode : monthCode, password);
}

// Closing also empties the form, so neither the ticks nor the typed password are there at the next
// opening.
void ExclusionPopup::hide()
{
    QivPopup::hide();
    resetExclusionForm();
}

// Needs setupView() to have run, as the rows and the field are used without a check.
void ExclusionPopup::resetExclusionForm()
{
    for (auto* row : {option1_, option2_, confirmOption_})
        row->setIsOn(false);
    confirmTextField_->textField()->clear();
}
