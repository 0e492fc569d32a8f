/*
 * Shows a centred greeting with a wrapped line of account text below it. The optional user name is
 * the only state behind the greeting, and both setupView and setUser build the text through
 * greeting(), so the name may be set before or after the labels exist.
 */
#include "account/CongratulationsView.h"

#include "engine/core/Strings.h"
#include "engine/core/UserDefaults.h"
#include "engine/skin/Skin.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"

#include <QApplication>
#include <QPalette>

CongratulationsView::CongratulationsView(QWidget* parent) : BaseView(parent) {}

void CongratulationsView::setupView()
{
    congratzLabel_ = new LabelText(this);
    congratzLabel_->setObjectName(QStringLiteral("congratzLabel"));
    congratzLabel_->setTextColor(QColor(Qt::gray));
    QFont bold = QApplication::font();
    bold.setPixelSize(20);
    bold.setBold(true);
    congratzLabel_->setFont(bold);
    congratzLabel_->setAlignment(Qt::AlignCenter);
    // Picks up a name that was set before the labels were built.
    congratzLabel_->setText(greeting());
    anchors(congratzLabel_).top.equalToSuperview();
    anchors(congratzLabel_).left.equalToSuperview();
    anchors(congratzLabel_).right.equalToSuperview();

    descLbl_ = new LabelText(this);
    descLbl_->setObjectName(QStringLiteral("descLbl"));
    // A skin without a palette leaves the label's own text colour.
    if (const auto& palette = Skin::current().palette)
        descLbl_->setTextColor(palette->textColor);
    descLbl_->setAlignment(Qt::AlignCenter);
    descLbl_->setMaximumNumberOfLines(0);
    descLbl_->setLineBreakMode(LineBreakMode::WordWrapping);
    // Chosen once, while the view is built; a later change of the setting does not alter this
    // text.
    descLbl_->setText(UserDefaults::isServerIsUsingEmailVerification() ? String::registrationVerifyEmail()
                                                                       : String::accountCreated());
    anchors(descLbl_).top.equalTo(anchors(congratzLabel_).bottom).offset(20);
    anchors(descLbl_).left.equalToSuperview().offset(20);
    anchors(descLbl_).right.equalToSuperview().offset(-20);
}

void CongratulationsView::setUser(const std::optional<QString>& user)
{
    user_ = user;
    // The label is null until setupView has run; the stored name is then enough.
    if (congratzLabel_)
        congratzLabel_->setText(greeting());
}

QString CongratulationsView::greeting() const
{
    // Only a missing name selects the general text. A present but empty string still counts as a
    // name.
    return user_ ? String::congratulationsUser().arg(*user_) : String::congratulations();
}
