/*
 * Builds a fixed-size prompt and brings each way of closing it to one answer. setupView() makes
 * the widgets, and their signals, like dismiss(), go to answer(), which calls the subclass's
 * answered() and then hides the popup. The answered_ flag lets only the first answer through. The
 * widget pointers are null until setupView() has run, so setError() finishes the setup first when
 * it comes early.
 */
#include "widgets/popups/FieldPromptPopup.h"

#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "widgets/BetButton.h"
#include "widgets/Labels.h"
#include "widgets/ViewExtensions.h"
#include "widgets/platform/Anchors.h"
#include "widgets/popups/PopupKit.h"

#include <QAbstractButton>

// The texts are kept in a member because the widgets that show them are made later, in
// setupView().
FieldPromptPopup::FieldPromptPopup(Texts texts) : QivPopup(QSizeF(Width, Height)), texts_(std::move(texts))
{
    setObjectName(texts_.objectName);
    setDeleteWhenHidden(true);
}

// Defined here and not in the header, since turning a BetButton pointer into a QAbstractButton
// pointer needs the full BetButton type.
QAbstractButton* FieldPromptPopup::acceptButton() const { return accept_; }
QAbstractButton* FieldPromptPopup::cancelButton() const { return cancel_; }

void FieldPromptPopup::setupView()
{
    QivPopup::setupView();
    QWidget* panel = containerView();

    title_ = new LabelText(texts_.message, panel);
    title_->setObjectName(QStringLiteral("titleLabel"));
    title_->setFont(Fonts::customBoldFont(15));
    title_->setTextColor(Qt::white);
    title_->setMaximumNumberOfLines(1);
    informative_ = new LabelText(texts_.informative, panel);
    informative_->setObjectName(QStringLiteral("informativeLabel"));
    informative_->setFont(Fonts::customFont(13));
    informative_->setTextColor(Qt::white);
    informative_->setMaximumNumberOfLines(2);
    informative_->setLineBreakMode(LineBreakMode::WordWrapping);

    // A light well with dark text, seen before anything is typed in it (as the hand-id entry).
    field_ = new EditableTextField(panel);
    field_->setObjectName(texts_.fieldName);
    field_->setBackgroundColor(Qt::white);
    field_->setTextColor(Qt::black);
    field_->setTextMargins(6, 0, 6, 0);
    roundCorners(field_, 6);
    connect(field_, &QLineEdit::returnPressed, this, [this] { answer(true); });
    setFirstField(field_);

    error_ = new LabelText(panel);
    error_->setObjectName(QStringLiteral("errorLabel"));
    error_->setFont(Fonts::customFont(12));
    error_->setTextColor(QColor(0xff, 0x8a, 0x80)); // a light red that reads on every panel
    error_->setMaximumNumberOfLines(1);
    error_->setHidden(true);

    cancel_ = new BetButton(panel);
    cancel_->setObjectName(QStringLiteral("cancelButton"));
    popupkit::styleAnswerButton(cancel_, String::cancel(), SkinImages::ctaCancel());
    accept_ = new BetButton(panel);
    accept_->setObjectName(texts_.acceptName);
    popupkit::styleAnswerButton(accept_, texts_.acceptTitle, SkinImages::ctaAccent());
    connect(cancel_, &QAbstractButton::clicked, this, [this] { answer(false); });
    connect(accept_, &QAbstractButton::clicked, this, [this] { answer(true); });

    // The casts give the list a single element type; the four members are QPointers to different
    // classes.
    for (QWidget* w : {static_cast<QWidget*>(title_), static_cast<QWidget*>(informative_), static_cast<QWidget*>(field_),
                       static_cast<QWidget*>(error_)}) {
        anchors(w).left.equalToSuperview().offset(20);
        anchors(w).right.equalToSuperview().offset(-20);
    }
    // Rows are chained downwards. The title spans 12 to 34 and the explanation starts at 40; with
    // an explanation h high, the error row ends at 98 + h. In a panel 200 high the buttons start
    // at 148, which leaves h 50 points.
    anchors(title_).top.equalToSuperview().offset(12);
    anchors(title_).height.equalTo(22);
    anchors(informative_).top.equalTo(anchors(title_).bottom).offset(6);
    anchors(field_).top.equalTo(anchors(informative_).bottom).offset(8);
    anchors(field_).height.equalTo(28);
    anchors(error_).top.equalTo(anchors(field_).bottom).offset(4);
    anchors(error_).height.equalTo(18);
    for (BetButton* b : {cancel_.data(), accept_.data()}) {
        anchors(b).height.equalTo(44);
        anchors(b).bottom.equalToSuperview().offset(-8);
    }
    anchors(cancel_).left.equalToSuperview().offset(8);
    // Both buttons stop 6 short of the centre line. In a panel 300 wide, Cancel spans 8 to 144 and
    // the answer 156 to 292, so each is 136 wide.
    anchors(cancel_).right.equalTo(anchors(panel).centerX).offset(-6);
    anchors(accept_).left.equalTo(anchors(panel).centerX).offset(6);
    anchors(accept_).right.equalToSuperview().offset(-8);
}

void FieldPromptPopup::setError(const QString& text)
{
    if (!isSetUp())
        finishInit();
    error_->setText(text);
    error_->setHidden(text.isEmpty());
}

void FieldPromptPopup::show(QWidget* view)
{
    QivPopup::show(view);
    // The base class may not have brought the popup up, so the focus moves only when it is
    // showing.
    if (isShowing() && field_)
        field_->setFocus(Qt::PopupFocusReason);
}

void FieldPromptPopup::dismiss() { answer(false); }

void FieldPromptPopup::answer(bool accepted)
{
    if (answered_)
        return;
    // Set before answered() runs, so that a handler that comes back here, for instance through
    // dismiss(), returns at the check above. The handler must not delete the popup directly,
    // because hide() is still called on it afterwards.
    answered_ = true;
    answered(accepted);
    hide();
}
