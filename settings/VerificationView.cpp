/*
 * Lets the player choose an identity picture and send it, and enter a promo code. A chosen file is
 * read into imageData_ at once, and uploadTapped later sends those bytes, so the file isn't opened
 * a second time. The user's document status decides whether the row for choosing is usable: any
 * status but open covers it and disables the upload. UserManager drives the page from outside,
 * through userChanged for the status and sessionEnded for a full reset.
 */
#include "settings/VerificationView.h"

#include "account/PictureChooser.h"

#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "widgets/Buttons.h"
#include "widgets/Labels.h"
#include "widgets/TextFields.h"
#include "widgets/platform/Anchors.h"
#include "widgets/popups/QivMessagePopup.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QWidget>

// The widgets are made here and not in setupView, so that startClean finds them even if a session
// ends before the page has been set up.
VerificationView::VerificationView(QWidget* parent)
    : SettingContainerView(parent)
    , govermendIDLbl_(new CoolEditableTextField(this))
    , promoCodeLbl_(new CoolEditableTextField(this))
    , explanationLbl_(new LabelText(this))
    , govermendIDBtn_(new Button(this))
    , promoBtn_(new Button(this))
    , uploadBtn_(new Button(this))
    , overlayLbl_(new LabelText(this))
{
    govermendIDLbl_->setObjectName(QStringLiteral("documentField"));
    promoCodeLbl_->setObjectName(QStringLiteral("promoField"));
    govermendIDBtn_->setObjectName(QStringLiteral("chooseDocument"));
    promoBtn_->setObjectName(QStringLiteral("sendPromo"));
    uploadBtn_->setObjectName(QStringLiteral("uploadDocument"));
    overlayLbl_->setObjectName(QStringLiteral("documentStatusOverlay"));
    overlayLbl_->hide();
    connect(UserManager::shared(), &UserManager::sessionEnded, this, &VerificationView::startClean);
}

QStringList VerificationView::documentTypes()
{
    // What the page names as possible ("PNG, JPG"), and all the room takes.
    return {QStringLiteral("image/png"), QStringLiteral("image/jpeg")};
}

// Null when no chooser is held, which startClean checks for.
QFileDialog* VerificationView::fileDialog() const { return qobject_cast<QFileDialog*>(dialog_.data()); }

void VerificationView::setupView()
{
    SettingContainerView::setupView();
    setupViews();
}

void VerificationView::setupViews()
{
    // Pairs each button with the method it runs, so one loop can style and connect all three. The
    // handlers hold a guarded pointer and do nothing once the page is gone.
    const std::pair<Button*, void (VerificationView::*)()> buttons[] = {
        {govermendIDBtn_, &VerificationView::chooseTapped},
        {promoBtn_, &VerificationView::promoTapped},
        {uploadBtn_, &VerificationView::uploadTapped}};
    for (const auto& entry : buttons) {
        Button* b = entry.first;
        const auto action = entry.second;
        b->applyType(ButtonKind::normal);
        b->setActionHandler([page = QPointer<VerificationView>(this), action] {
            if (page)
                (page.data()->*action)();
        });
    }
    for (CoolEditableTextField* f : {govermendIDLbl_, promoCodeLbl_}) {
        f->setFont(Fonts::customFont(12));
        f->setBackgroundColor(Colors::navigationSolid());
    }
    // The document field serves as a label: its prompt is real text, later replaced by the file's
    // name, while the promo field uses a true placeholder.
    govermendIDLbl_->setText(String::governmentId());
    govermendIDLbl_->setTextColor(Colors::inactiveText());
    promoCodeLbl_->placeholder = String::promoCode();
    promoCodeLbl_->applyPlaceholder();
    const SkinConfig& skin = Skin::current();
    if (skin.palette)
        promoCodeLbl_->setTextColor(skin.palette->textColor);
    explanationLbl_->setTextColor(Colors::inactiveText());
    explanationLbl_->setFont(Fonts::customFont(14));
    explanationLbl_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    explanationLbl_->setMaximumNumberOfLines(0);
    explanationLbl_->setLineBreakMode(LineBreakMode::WordWrapping);
    localize();
    setupConstraints();
    // The signal below reports later changes only, so the present status is applied once by hand.
    updateGovernmentStatus();
    // A status that moves (a document received, then reviewed) shows at once.
    connect(UserManager::shared(), &UserManager::userChanged, this, &VerificationView::updateGovernmentStatus);
}

void VerificationView::setupConstraints()
{
    // Measured from the header's bottom, the document row spans 20 to 60, the promo row 70 to 110
    // and the upload button 118 to 158. The heights are chained, so changing the promo field's 40
    // changes the promo and upload buttons too.
    anchors(govermendIDLbl_).top.equalTo(anchors(topHeaderView()).bottom).offset(20);
    anchors(govermendIDLbl_).left.equalToSuperview().offset(20);
    anchors(govermendIDLbl_).right.equalToSuperview().offset(-20);
    anchors(govermendIDLbl_).height.equalTo(40);
    anchors(govermendIDBtn_).top.equalTo(anchors(govermendIDLbl_).top);
    anchors(govermendIDBtn_).bottom.equalTo(anchors(govermendIDLbl_).bottom);
    anchors(govermendIDBtn_).right.equalTo(anchors(govermendIDLbl_).right);
    anchors(govermendIDBtn_).width.equalTo(80);
    govermendIDBtn_->raise(); // inside the field's right end
    anchors(promoCodeLbl_).top.equalTo(anchors(govermendIDLbl_).bottom).offset(10);
    anchors(promoCodeLbl_).left.equalToSuperview().offset(20);
    // The field ends where its button begins, and that button sits exactly under Choose. On a page
    // 400 wide the field runs from 20 to 300 and the button from 300 to 380.
    anchors(promoCodeLbl_).right.equalTo(anchors(promoBtn_).left);
    anchors(promoCodeLbl_).height.equalTo(40);
    anchors(promoBtn_).top.equalTo(anchors(promoCodeLbl_).top);
    anchors(promoBtn_).bottom.equalTo(anchors(promoCodeLbl_).bottom);
    anchors(promoBtn_).centerX.equalTo(anchors(govermendIDBtn_).centerX);
    anchors(promoBtn_).width.equalTo(anchors(govermendIDBtn_).width);
    anchors(uploadBtn_).top.equalTo(anchors(promoBtn_).bottom).offset(8);
    anchors(uploadBtn_).right.equalTo(anchors(promoBtn_).right);
    anchors(uploadBtn_).width.equalTo(anchors(promoBtn_).width);
    anchors(uploadBtn_).height.equalTo(anchors(promoBtn_).height);
    anchors(explanationLbl_).left.equalTo(anchors(govermendIDLbl_).left);
    anchors(explanationLbl_).top.equalTo(anchors(uploadBtn_).top);
    anchors(explanationLbl_).right.equalTo(anchors(uploadBtn_).left).offset(-8);
    anchors(explanationLbl_).height.equalTo(60); // room for the text on a few lines
    // The status covers the document's row only: the promo code below it stays usable.
    anchors(overlayLbl_).left.equalTo(anchors(govermendIDLbl_).left);
    anchors(overlayLbl_).right.equalTo(anchors(govermendIDLbl_).right);
    anchors(overlayLbl_).top.equalTo(anchors(govermendIDLbl_).top);
    anchors(overlayLbl_).bottom.equalTo(anchors(govermendIDLbl_).bottom);
}

// Applies the signed-in user's document status to the row. It runs at setup and at each
// userChanged; with no user it changes nothing, since startClean does the clearing.
void VerificationView::updateGovernmentStatus()
{
    const auto user = UserManager::shared()->currentUser;
    if (!user)
        return;
    overlayLbl_->setAlignment(Qt::AlignCenter);
    overlayLbl_->setFont(Fonts::customBoldFont(16));
    QColor veil = Colors::navigationSolid();
    veil.setAlphaF(0.74f);
    overlayLbl_->setBackgroundColor(veil);
    overlayLbl_->setTextColor(Colors::accentText());
    // The cover takes the mouse itself, so clicks on it don't reach the row below.
    overlayLbl_->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    overlayLbl_->setText(name(user->governmentStatus));
    // setupConstraints raised Choose above its siblings, so the cover has to be raised over it
    // again.
    overlayLbl_->raise();
    const bool covered = user->governmentStatus != GovernmentStatus::open;
    overlayLbl_->setVisible(covered);
    // The upload button lies outside the cover and stays visible, so disabling it is what stops an
    // upload.
    for (Button* b : {govermendIDBtn_, uploadBtn_})
        b->setEnabled(!covered);
    // The veil is translucent: the file's name and Choose under it would read through the
    // status, so they step aside while it shows.
    for (QWidget* w : {static_cast<QWidget*>(govermendIDLbl_), static_cast<QWidget*>(govermendIDBtn_)})
        w->setVisible(!covered);
}

// Drops what one player entered when the session ends, so that the picture and the code can't be
// sent in the next player's name.
void VerificationView::startClean()
{
    imageData_.clear();
    imageName_.clear();
    // A chooser still open belongs to the ended session. Rejecting it closes it without
    // fileSelected, so no file arrives after the clearing above.
    if (auto* dialog = fileDialog())
        dialog->reject();
    govermendIDLbl_->setText(String::governmentId());
    promoCodeLbl_->clear();
    // Until the next player's status is known, nothing of the last one's shows.
    overlayLbl_->hide();
    // Undoes what a covered status did to the row; updateGovernmentStatus can't do it, as it
    // returns early when there is no user.
    for (Button* b : {govermendIDBtn_, uploadBtn_})
        b->setEnabled(true);
    govermendIDLbl_->show();
    govermendIDBtn_->show();
}

// Also called from setupViews for the first texts. The status is translated whenever the cover
// isn't explicitly hidden: isHidden, unlike a test of isVisible, still finds it while the whole
// page is out of sight.
void VerificationView::localize()
{
    nameLabel()->setText(String::uploadIdPhoto());
    govermendIDBtn_->setTitle(String::choose(), Qt::white, 14, 18);
    promoBtn_->setTitle(String::apply(), Qt::white, 14, 18);
    uploadBtn_->setTitle(String::upload(), Qt::white, 14, 18);
    explanationLbl_->setText(String::possibleImageFormats());
    // The field's own words follow the language; a chosen file's name and a typed code stay.
    if (imageName_.isEmpty())
        govermendIDLbl_->setText(String::governmentId());
    promoCodeLbl_->placeholder = String::promoCode();
    promoCodeLbl_->setPlaceholderText(String::promoCode());
    // So does the document's status.
    if (const auto user = UserManager::shared()->currentUser; user && !overlayLbl_->isHidden())
        overlayLbl_->setText(name(user->governmentStatus));
}

void VerificationView::chooseTapped()
{
    // One chooser at a time: further taps are ignored while dialog_ still points to one.
    if (!window() || dialog_)
        return;
    auto* dialog = PictureChooser::make(window(), String::uploadIdPhoto(), documentTypes());
    dialog_ = dialog;
    dialog->setObjectName(QStringLiteral("documentChooser"));
    // open() returns at once, so the choice arrives later through this signal, which Qt sends only
    // when a file is accepted.
    connect(dialog, &QFileDialog::fileSelected, this, &VerificationView::fileChosen);
    dialog->open(); // on the page's window; a cancelled chooser changes nothing
}

// Takes over the chosen file. If it can't be opened, an earlier choice stays as it was, both name
// and bytes.
void VerificationView::fileChosen(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // The name and the bytes stay together: what is named is what would be sent.
        if (QWidget* over = window())
            showMessage(String::error(), file.errorString(), over);
        return;
    }
    imageData_ = file.readAll();
    // Only the last part of the path is kept: "pictures/id.png" shows as "id.png". A name that
    // isn't empty also tells localize to leave the field alone.
    imageName_ = QFileInfo(path).fileName();
    govermendIDLbl_->setText(imageName_);
}

// Sends the field's text as it stands and leaves it in place; the room's answer isn't handled
// here.
void VerificationView::promoTapped() { Socket::shared()->checkPromoCode(promoCodeLbl_->text(), 2); }

void VerificationView::uploadTapped()
{
    // True when nothing was chosen and also when the chosen file had no content.
    if (imageData_.isEmpty()) {
        if (QWidget* over = window())
            showMessage(String::error(), String::pickImageFirst(), over);
        return;
    }
    // Only the bytes are sent, not the file's name. They are kept afterwards, so another tap sends
    // the same picture again until a status other than open disables the button.
    Socket::shared()->uploadDocument(imageData_, 1);
}
