/*
 * Lays out the phone page, sends the code request and the typed code through Socket, and veils the
 * page according to the phone status. The constructor makes the code field and the labels;
 * setupViews adds the two buttons and then runs updatePhoneStatus and localize, which fill in what
 * depends on the user and the language. After that, UserManager drives the page: userChanged runs
 * updatePhoneStatus again and sessionEnded runs startClean. Texts are fitted by measuring them,
 * the button titles in fittedTitle and the field's hint in fitPlaceholder.
 */
#include "settings/MobileVerificationView.h"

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

#include <QEvent>
#include <QFontMetricsF>
#include <QStyle>

#include <algorithm>

namespace {
constexpr double kTitleSize = 14;
constexpr double kSmallestOneLineTitle = 12; // below it a title takes two lines instead
constexpr double kSmallestTitle = 9;
constexpr double kPlaceholderSize = 14; // the field's own
constexpr double kSmallestPlaceholder = 10;

// The widest line of a title.
double titleWidth(const QString& title, const QFont& font)
{
    // Font metrics do not break a string at a newline, so each line is measured by itself and the
    // longest one counts.
    const QFontMetricsF fm(font);
    double widest = 0;
    for (const QString& line : title.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}
} // namespace

// Tries one line first, then the best break into two. With a button 80 wide the room is 74: a
// title that measures 74 or less at some size from 14 down to 12 stays on one line, a wider one
// goes on to the search for a break.
MobileVerificationView::FittedTitle MobileVerificationView::fittedTitle(const QString& text, int buttonWidth)
{
    // A little room at each side of the title.
    const double room = buttonWidth - 6;
    const auto fits = [room](const QString& title) {
        // The returned test keeps its own copy of the title, so it does not depend on the caller's
        // string.
        return [room, title](const QFont& f) { return titleWidth(title, f) <= room; };
    };
    const QFont oneLine = Fonts::customFontFitting(kTitleSize, kSmallestOneLineTitle, fits(text));
    // The fitting may end at its smallest size with the title still too wide, so the result is
    // measured again before it is accepted.
    if (titleWidth(text, oneLine) <= room)
        return {text, Fonts::sizeOf(oneLine)};
    // A longer translation ("Code anfordern") breaks between its words, where the longer of its
    // two lines is shortest, and keeps its size where the two lines fit.
    QString best = text;
    const QFont full = Fonts::customFont(kTitleSize);
    // Tries each space as the break, one at a time: "Code anfordern" has one, at index 4, and
    // gives "Code" over "anfordern". The search stops when indexOf returns -1.
    for (qsizetype at = text.indexOf(QLatin1Char(' ')); at > 0; at = text.indexOf(QLatin1Char(' '), at + 1)) {
        QString twoLines = text;
        twoLines[at] = QLatin1Char('\n');
        // The first break is taken whatever its width, since best still equals the unbroken text.
        // A later one must be strictly narrower, so on a tie the earlier break stays.
        if (best == text || titleWidth(twoLines, full) < titleWidth(best, full))
            best = twoLines;
    }
    // A title with no space reaches this point unbroken, and is then shrunk on its single line,
    // down to 9 points.
    return {best, Fonts::sizeOf(Fonts::customFontFitting(kTitleSize, kSmallestTitle, fits(best)))};
}

MobileVerificationView::MobileVerificationView(QWidget* parent)
    : SettingContainerView(parent)
    , verificationCodeTF_(new CoolEditableTextField(this))
    , explanationLbl_(new LabelText(this))
    , overlayLbl_(new LabelText(this))
{
    verificationCodeTF_->setObjectName(QStringLiteral("verificationCode"));
    // The hint reads whole in the field's width: its size follows the field's.
    verificationCodeTF_->installEventFilter(this);
    overlayLbl_->setObjectName(QStringLiteral("phoneStatusOverlay"));
    overlayLbl_->hide();
    // Connected in the constructor, so the signal can come before setupViews has made the buttons;
    // startClean copes with that because setControlsEnabled skips null pointers.
    connect(UserManager::shared(), &UserManager::sessionEnded, this, &MobileVerificationView::startClean);
}

void MobileVerificationView::setupView()
{
    SettingContainerView::setupView();
    setupViews();
    verificationCodeTF_->setBackgroundColor(QColor(255, 59, 48)); // the platform's red
}

void MobileVerificationView::setupViews()
{
    // The action is called through a member pointer, which still dispatches virtually: a subclass
    // that overrides getCodeTapped or submit gets the click.
    const auto button = [this](const char* name, void (MobileVerificationView::*action)()) {
        auto* b = new Button(this);
        b->setObjectName(QLatin1String(name));
        b->applyType(ButtonKind::normal);
        b->setActionHandler([this, action] { (this->*action)(); });
        return b;
    };
    getCodeBtn_ = button("getCode", &MobileVerificationView::getCodeTapped);
    // The field has no width of its own: it takes what the button leaves. On a page 291 wide the
    // button spans 20 to 100, the gap ends at 110, and the field runs from there to 271, so it is
    // 161 wide.
    anchors(verificationCodeTF_).top.equalTo(anchors(topHeaderView()).bottom).offset(20);
    anchors(verificationCodeTF_).right.equalToSuperview().offset(-20);
    anchors(verificationCodeTF_).height.equalTo(40);
    anchors(getCodeBtn_).top.equalTo(anchors(verificationCodeTF_).top);
    anchors(getCodeBtn_).bottom.equalTo(anchors(verificationCodeTF_).bottom);
    anchors(getCodeBtn_).left.equalToSuperview().offset(20);
    anchors(getCodeBtn_).width.equalTo(buttonWidth);
    anchors(getCodeBtn_).right.equalTo(anchors(verificationCodeTF_).left).offset(-10);

    submitBtn_ = button("submitCode", &MobileVerificationView::submit);
    anchors(submitBtn_).width.equalTo(anchors(getCodeBtn_).width);
    anchors(submitBtn_).height.equalTo(anchors(getCodeBtn_).height);
    anchors(submitBtn_).right.equalToSuperview().offset(-20);
    anchors(submitBtn_).top.equalTo(anchors(verificationCodeTF_).bottom).offset(8);

    explanationLbl_->setTextColor(Colors::inactiveText());
    explanationLbl_->setFont(Fonts::customFont(14));
    explanationLbl_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    explanationLbl_->setMaximumNumberOfLines(0);
    explanationLbl_->setLineBreakMode(LineBreakMode::WordWrapping);
    anchors(explanationLbl_).left.equalTo(anchors(getCodeBtn_).left);
    anchors(explanationLbl_).top.equalTo(anchors(submitBtn_).top);
    anchors(explanationLbl_).right.equalTo(anchors(submitBtn_).left).offset(-8);
    anchors(explanationLbl_).height.equalTo(60); // room for the text on a few lines

    updatePhoneStatus();
    // A verified code changes the status while the page is open: the veil follows.
    connect(UserManager::shared(), &UserManager::userChanged, this, &MobileVerificationView::updatePhoneStatus);
    localize();
}

// Styles and places the veil on the first call that finds a user; every later call only renews its
// text, its visibility and the state of the controls.
void MobileVerificationView::updatePhoneStatus()
{
    const auto user = UserManager::shared()->currentUser;
    if (!user)
        return;
    // An unset property reads as false, so this block runs once. Without the mark, each
    // userChanged would pin the edges again.
    if (!overlayLbl_->property("placed").toBool()) {
        overlayLbl_->setProperty("placed", true);
        overlayLbl_->setAlignment(Qt::AlignCenter);
        overlayLbl_->setFont(Fonts::customBoldFont(16));
        QColor veil = Colors::navigationSolid();
        veil.setAlphaF(0.74f);
        overlayLbl_->setBackgroundColor(veil);
        const SkinConfig& skin = Skin::current();
        if (skin.palette)
            overlayLbl_->setTextColor(skin.palette->textColor);
        // The veil takes the clicks meant for the controls under it.
        overlayLbl_->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        anchors(overlayLbl_).pinEdgesToSuperview();
    }
    overlayLbl_->setText(name(user->phoneStatus));
    // The buttons are created after the label and so stack above it; raising it puts the veil over
    // them.
    overlayLbl_->raise();
    const bool covered = user->phoneStatus != PhoneStatus::unverified;
    overlayLbl_->setVisible(covered);
    setControlsEnabled(!covered);
}

void MobileVerificationView::setControlsEnabled(bool enabled)
{
    // The casts give the list one element type, which the braces need.
    for (QWidget* w : {static_cast<QWidget*>(verificationCodeTF_), static_cast<QWidget*>(getCodeBtn_), static_cast<QWidget*>(submitBtn_)})
        if (w)
            w->setEnabled(enabled);
}

void MobileVerificationView::startClean()
{
    verificationCodeTF_->clear();
    // Until the next player's status is known, nothing of the last one's shows.
    overlayLbl_->hide();
    // Undoes the disabling that a covered page left behind; the next updatePhoneStatus with a user
    // decides again.
    setControlsEnabled(true);
}

void MobileVerificationView::localize()
{
    // Before the buttons exist there is nothing to fill. setupViews calls localize itself once
    // they do, so an early call loses nothing.
    if (!submitBtn_)
        return;
    verificationCodeTF_->placeholder = String::enterAVerificationCode();
    verificationCodeTF_->applyPlaceholder();
    nameLabel()->setText(String::mobileVerification());
    for (Button* button : {submitBtn_, getCodeBtn_}) {
        const FittedTitle title = fittedTitle(button == submitBtn_ ? String::submit() : String::getCode(), buttonWidth);
        button->setTitle(title.text, Qt::white, title.size, 18);
    }
    // Has to follow the new placeholder, because it measures the hint the field holds at that
    // moment.
    fitPlaceholder();
    explanationLbl_->setText(String::clickGetCode());
    // Only the wording changes here; whether the veil shows stays with updatePhoneStatus.
    if (const auto user = UserManager::shared()->currentUser)
        overlayLbl_->setText(name(user->phoneStatus));
}

// A field 161 wide with no text margins and no frame leaves 157 for the hint.
double MobileVerificationView::placeholderRoom() const
{
    const CoolEditableTextField* field = verificationCodeTF_;
    const QMargins margins = field->textMargins();
    const int frame = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field) : 0;
    // The line edit keeps 2 points inside its text area at each side.
    return field->width() - margins.left() - margins.right() - 2 * frame - 4;
}

void MobileVerificationView::fitPlaceholder()
{
    if (verificationCodeTF_->width() <= 0)
        return; // placed later: its resize fits it
    const QString hint = verificationCodeTF_->placeholderText();
    const double room = placeholderRoom();
    const QFont font = Fonts::customFontFitting(kPlaceholderSize, kSmallestPlaceholder, [&hint, room](const QFont& f) {
        return QFontMetricsF(f).horizontalAdvance(hint) <= room;
    });
    // An unchanged font is not set again, so a resize that keeps the same size causes no font
    // change in the field.
    if (verificationCodeTF_->font() != font)
        verificationCodeTF_->setFont(font);
}

// Only watches: after refitting the hint, the event goes on to the base class, whose answer is
// returned, so the field still gets its resize.
bool MobileVerificationView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == static_cast<QObject*>(verificationCodeTF_))
        fitPlaceholder();
    return SettingContainerView::eventFilter(watched, event);
}

void MobileVerificationView::getCodeTapped() { Socket::shared()->sendSMSCode(); }

// Refuses only an empty field, with a message over the window; other text goes to the room exactly
// as typed.
void MobileVerificationView::submit()
{
    const QString code = verificationCodeTF_->text();
    if (code.isEmpty()) {
        if (QWidget* over = window())
            showMessage(String::error(), String::inputCodeToSubmit(), over);
        return;
    }
    Socket::shared()->verifySMS(code);
}
