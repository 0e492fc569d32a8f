/*
 * Asks the player to confirm a tournament registration. The constructor makes the labels and
 * buttons, setupView styles and places them, and fillRegisterPopup writes in the tournament's
 * texts; it can run again whenever the entry changes, provided tourney is set first. The popup
 * sends nothing itself: confirming calls onRegister and hides, cancelling just hides.
 */
#include "tournament/TourneyRegisterConfirmPopup.h"

#include "engine/core/Strings.h"
#include "engine/table/LobbyTable.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "widgets/BetButton.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"
#include "widgets/popups/PopupKit.h"

// The children are made here and not in setupView because the layout steps refer to one another's
// widgets: the main text is pinned to the title and later to the cancel button. The container they
// are given as parent comes from the base class, which is constructed first.
TourneyRegisterConfirmPopup::TourneyRegisterConfirmPopup(const QSizeF& size)
    : QivPopup(size),
      registerLabel_(new LabelText(containerView())),
      tourneyTitleLabel_(new LabelText(containerView())),
      mainLabel_(new LabelText(containerView())),
      cancelButton_(new BetButton(containerView())),
      registerBtn_(new BetButton(containerView()))
{
    registerLabel_->setObjectName(QStringLiteral("registerLabel"));
    tourneyTitleLabel_->setObjectName(QStringLiteral("tourneyTitleLabel"));
    mainLabel_->setObjectName(QStringLiteral("mainLabel"));
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    registerBtn_->setObjectName(QStringLiteral("registerButton"));
}

// Places the main text for now, without content; fillRegisterPopup replaces these pins once there
// is a text to fit.
void TourneyRegisterConfirmPopup::setupView()
{
    QivPopup::setupView();
    setupLabels();
    mainLabel_->setFont(Fonts::customFont(13));
    mainLabel_->setTextColor(Qt::white);
    mainLabel_->setMaximumNumberOfLines(0);
    mainLabel_->setLineBreakMode(LineBreakMode::WordWrapping);
    anchors(mainLabel_).top.equalTo(anchors(tourneyTitleLabel_).bottom).offset(16);
    anchors(mainLabel_).left.equalToSuperview().offset(20);
    anchors(mainLabel_).right.equalToSuperview().offset(-20);
    setupButtons();
}

// Measured from the container's top, the heading takes 12 to 34 and the tournament's name 46 to
// 68; the main text hangs below that.
void TourneyRegisterConfirmPopup::setupLabels()
{
    registerLabel_->setText(String::registerForTournament());
    registerLabel_->setFont(Fonts::customBoldFont(15));
    registerLabel_->setTextColor(Qt::white);
    anchors(registerLabel_).top.equalToSuperview().offset(12);
    anchors(registerLabel_).left.equalToSuperview().offset(20);
    anchors(registerLabel_).right.equalToSuperview().offset(-20);
    anchors(registerLabel_).height.equalTo(22);
    tourneyTitleLabel_->setFont(Fonts::customFont(14));
    tourneyTitleLabel_->setTextColor(Colors::accentText());
    anchors(tourneyTitleLabel_).top.equalTo(anchors(registerLabel_).bottom).offset(12);
    anchors(tourneyTitleLabel_).left.equalToSuperview().offset(20);
    anchors(tourneyTitleLabel_).right.equalToSuperview().offset(-20);
    anchors(tourneyTitleLabel_).height.equalTo(22);
}

// The buttons share the width around the centre line with a gap of 6 + 6 = 12. In a container 320
// wide, cancel runs from 8 to 154 and register from 166 to 312, 146 each.
void TourneyRegisterConfirmPopup::setupButtons()
{
    popupkit::styleAnswerButton(cancelButton_, String::cancel(), SkinImages::ctaCancel());
    popupkit::styleAnswerButton(registerBtn_, String::register_(), SkinImages::ctaAccent());
    for (BetButton* b : {cancelButton_, registerBtn_}) {
        anchors(b).height.equalTo(44);
        anchors(b).bottom.equalToSuperview().offset(-8);
    }
    anchors(cancelButton_).left.equalToSuperview().offset(8);
    anchors(cancelButton_).right.equalTo(anchors(containerView()).centerX).offset(-6);
    anchors(registerBtn_).left.equalTo(anchors(containerView()).centerX).offset(6);
    anchors(registerBtn_).right.equalToSuperview().offset(-8);
    connect(cancelButton_, &QAbstractButton::clicked, this, &TourneyRegisterConfirmPopup::cancelTapped);
    connect(registerBtn_, &QAbstractButton::clicked, this, &TourneyRegisterConfirmPopup::registerTapped);
}

// Does nothing without a tournament, so the earlier texts stay.
void TourneyRegisterConfirmPopup::fillRegisterPopup()
{
    if (!tourney)
        return;
    tourneyTitleLabel_->setText(tourney->name);
    tourneyTitleLabel_->setTextColor(Colors::accentText());
    mainLabel_->setAttributedText(tourney->registerConfirmText());
    // The old pins must go first: they would otherwise pile up with every refill, and the top
    // offset of 16 from setupView would contradict the 11 set here.
    Anchors::removeConstraints(mainLabel_);
    anchors(mainLabel_).top.equalTo(anchors(tourneyTitleLabel_).bottom).offset(11);
    anchors(mainLabel_).left.equalToSuperview().offset(20);
    anchors(mainLabel_).right.equalToSuperview().offset(-20);
    // An upper limit, not a fixed edge: a short text keeps its own height and a long one stops at
    // the buttons. With a container 300 high the text has from 68 + 11 = 79 to 300 - 8 - 44 = 248,
    // which is 169.
    anchors(mainLabel_).bottom.lessThanOrEqualTo(anchors(cancelButton_).top);
}

// onRegister is not called, so the registration stays as it was.
void TourneyRegisterConfirmPopup::cancelTapped() { hide(); }

// The callback runs while the popup is still up and hide() follows on the same object, so
// onRegister must not destroy the popup. With no callback set, confirming only closes it.
void TourneyRegisterConfirmPopup::registerTapped()
{
    if (onRegister)
        onRegister();
    hide();
}
