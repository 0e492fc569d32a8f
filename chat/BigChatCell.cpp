/*
 * Draws one chat message as a card and lets the same card be filled again for another line.
 * configure stores the message, sets link handling and texts, has showAvatar load the picture for
 * a player's line, and then places the parts if the kind of line has changed. adminLayout_
 * remembers the placing in force, and avatarLoading_ the download that may still reach the image.
 * showAvatar may replace the image and reset adminLayout_, so it has to run before the placing is
 * checked.
 */
#include "chat/BigChatCell.h"

#include "engine/table/Message.h"
#include "engine/skin/Skin.h"
#include "widgets/BaseView.h"
#include "widgets/ImageLoader.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/ViewExtensions.h"
#include "widgets/platform/Anchors.h"

BigChatCell::BigChatCell(QWidget* parent) : BaseTableCell(parent) { setObjectName(QStringLiteral("bigChatCell")); }

// The name label and the image get no constraints here; configure adds them for the kind of line.
// The time and the message hang on the name label, so moving the name moves both.
void BigChatCell::setupView()
{
    containerView_ = new BaseView(this);
    containerView_->setObjectName(QStringLiteral("containerView"));
    roundCorners(containerView_, 8);
    anchors(containerView_).left.equalToSuperview();
    anchors(containerView_).right.equalToSuperview();
    anchors(containerView_).top.equalToSuperview().offset(4);
    anchors(containerView_).bottom.equalToSuperview().offset(-4);

    makeSenderImage();

    senderNameLabel_ = new LabelText(containerView_);
    senderNameLabel_->setObjectName(QStringLiteral("senderNameLabel"));
    senderNameLabel_->setFont(Fonts::customBoldFont(15));
    senderNameLabel_->setTextColor(Qt::white);
    senderNameLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    senderNameLabel_->setMaximumNumberOfLines(1);
    senderNameLabel_->setLineBreakMode(LineBreakMode::TruncatingTail);

    timeLabel_ = new LabelText(containerView_);
    timeLabel_->setObjectName(QStringLiteral("timeLabel"));
    timeLabel_->setFont(Fonts::customFont(9));
    timeLabel_->setTextColor(Colors::inactiveText());
    timeLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    anchors(timeLabel_).top.equalTo(anchors(senderNameLabel_).top);
    anchors(timeLabel_).bottom.equalTo(anchors(senderNameLabel_).bottom);
    anchors(timeLabel_).right.equalToSuperview().offset(-8);

    messageLabel_ = new LabelText(containerView_);
    messageLabel_->setObjectName(QStringLiteral("messageLabel"));
    messageLabel_->setFont(Fonts::customFont(12.4));
    messageLabel_->setTextColor(Qt::white);
    messageLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    messageLabel_->setMaximumNumberOfLines(0);
    messageLabel_->setLineBreakMode(LineBreakMode::WordWrapping);
    anchors(messageLabel_).top.equalTo(anchors(senderNameLabel_).bottom).offset(2);
    // The card's height was measured for the text (the list's row height): the label takes it all.
    anchors(messageLabel_).bottom.equalTo(anchors(containerView_).bottom).offset(-10);
    anchors(messageLabel_).left.equalTo(anchors(senderNameLabel_).left);
    anchors(messageLabel_).right.equalToSuperview().offset(-8);
}

// Used by setupView and again by showAvatar. The new image has no constraints, so the caller must
// see that it is placed. The radius 18 is half of the 36 configure gives it, which makes a circle.
void BigChatCell::makeSenderImage()
{
    senderImageView_ = new AspectFillImage(QPixmap(), QRect(), containerView_);
    senderImageView_->setObjectName(QStringLiteral("senderImageView"));
    roundCorners(senderImageView_, 18);
    senderImageView_->setCornerRadius(18, true);
}

void BigChatCell::showAvatar(const QString& avatar)
{
    // An avatar string shorter than two characters counts as none: it has no address and gets the
    // default picture below.
    const QString address = avatar.size() < 2 ? QString() : AspectFillImage::avatarURL(avatar).toString(QUrl::FullyEncoded);
    // A download still under way for the line this card showed before would land on the new
    // line's avatar: that image gives way to a new one.
    if (!avatarLoading_.isEmpty() && avatarLoading_ != address && ImageLoader::shared()->cachedImage(avatarLoading_).isNull()) {
        const bool shown = senderImageView_ && !senderImageView_->isHidden();
        delete senderImageView_.data();
        makeSenderImage();
        senderImageView_->stackUnder(senderNameLabel_);
        senderImageView_->setVisible(shown);
        // The new image has no constraints and the name label was tied to the deleted one; the
        // empty value makes configure place both.
        adminLayout_.reset(); // placed again below
    }
    avatarLoading_.clear();
    if (avatar.size() < 2) {
        senderImageView_->setImage(AspectFillImage::defaultAvatar());
        return;
    }
    senderImageView_->loadAvatar(avatar);
    // Noted only if the picture is not in the cache after the request; a cached one leaves nothing
    // to wait for.
    if (!address.isEmpty() && ImageLoader::shared()->cachedImage(address).isNull())
        avatarLoading_ = address;
}

void BigChatCell::configure(const std::shared_ptr<Message>& m)
{
    message_ = m;
    // A null message leaves the texts, colours and link handler of the last line in place.
    if (!m)
        return;
    // Only the room's own link messages have live links: the label takes clicks only there.
    const bool live = m->isAdminLink && m->isAdminLine();
    QPointer<BigChatCell> self(this);
    // The handler keeps this line's live flag, but looks up the card's linkClicked at the moment
    // of the click, so that may be set after configure. The weak pointer makes a click harmless
    // once the card is gone.
    messageLabel_->linkClicked = [self, live](const QUrl& url) {
        if (live && self && self->linkClicked)
            self->linkClicked(url);
    };
    // For other lines mouse events pass through the label to what lies beneath it.
    messageLabel_->setAttribute(Qt::WA_TransparentForMouseEvents, !live);
    messageLabel_->setAttributedText(m->attributedText());
    timeLabel_->setText(m->dateToShow);
    const bool admin = m->isAdminLine();
    // An admin line leaves avatarLoading_ alone, so the next player's line still notices an old
    // download.
    if (!admin)
        showAvatar(m->user ? m->user->avatar : QString());
    // An empty adminLayout_ differs from both true and false, so the first line is placed whatever
    // its kind.
    if (adminLayout_ != admin) {
        adminLayout_ = admin;
        if (!admin) {
            Anchors::remakeConstraints(senderImageView_, [](ViewAnchors& a) {
                a.size(36, 36);
                a.top.equalToSuperview().offset(8);
                a.left.equalToSuperview().offset(8);
            });
            // The text column starts at 8 + 36 + 8 = 52, and the name's top is at 8 - 2 = 6. The
            // right limit cuts a long name short before it reaches the time.
            Anchors::remakeConstraints(senderNameLabel_, [this](ViewAnchors& a) {
                a.left.equalTo(anchors(senderImageView_).right).offset(8);
                a.top.equalTo(anchors(senderImageView_).top).offset(-2);
                a.height.equalTo(20);
                a.right.lessThanOrEqualTo(anchors(timeLabel_).left).offset(-4);
            });
        } else {
            // The image is shrunk to nothing, not removed, so a late avatar has no area to appear
            // in. The name moves to 8 from the left and the message follows it.
            Anchors::remakeConstraints(senderImageView_, [](ViewAnchors& a) {
                a.size(0, 0);
                a.top.equalToSuperview();
                a.left.equalToSuperview();
            });
            Anchors::remakeConstraints(senderNameLabel_, [this](ViewAnchors& a) {
                a.top.equalToSuperview().offset(8);
                a.left.equalToSuperview().offset(8);
                a.height.equalTo(20);
                a.right.lessThanOrEqualTo(anchors(timeLabel_).left).offset(-4);
            });
        }
    }
    // Set for each line, even when the placing stays, because the card may still carry another
    // line's name and colours.
    if (!admin) {
        senderNameLabel_->setText(m->sender.value_or(QString()));
        senderNameLabel_->setTextColor(Colors::inactiveText());
        messageLabel_->setTextColor(Qt::white);
        containerView_->setBackgroundColor(Qt::transparent);
    } else {
        senderImageView_->setImage(QPixmap());
        senderNameLabel_->setText(QStringLiteral("Admin"));
        senderNameLabel_->setTextColor(Colors::adminChatColor());
        messageLabel_->setTextColor(Colors::adminChatColor());
        containerView_->setBackgroundColor(Colors::navigationSolid());
    }
}
