/*
 * Lays out the transfer panel and keeps its texts and title size in step with the language, the
 * currency and the panel's width. It sends nothing itself: a tap is passed to onTransferTap and
 * its answer returned. Language changes and resizes can arrive before setupView() has made the
 * widgets, so the methods they reach test for a null widget first.
 */
#include "cashier/P2PTransferView.h"

#include "cashier/CashierAmount.h"
#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "widgets/Buttons.h"
#include "widgets/Labels.h"
#include "widgets/TextFields.h"
#include "widgets/platform/Anchors.h"

#include <QFontMetrics>
#include <QResizeEvent>

P2PTransferView::P2PTransferView(QWidget* parent) : SettingContainerView(parent) {}

void P2PTransferView::setupView()
{
    SettingContainerView::setupView();
    amountTf_ = new CoolEditableTextField(this);
    amountTf_->setObjectName(QStringLiteral("transferAmount"));
    playerName_ = new CoolEditableTextField(this);
    playerName_->setObjectName(QStringLiteral("transferPlayerName"));
    int i = 0;
    for (CoolEditableTextField* f : {amountTf_, playerName_}) {
        anchors(f).left.equalToSuperview().offset(20);
        anchors(f).right.equalToSuperview().offset(-20);
        anchors(f).height.equalTo(40);
        // The step of 44 leaves 4 between fields 40 high: the amount starts at 10 below the header
        // and the name at 54.
        anchors(f).top.equalTo(anchors(topHeaderView()).bottom).offset(10 + 44 * i++);
        QColor bg = Colors::greyDarkBg();
        bg.setAlphaF(0.65);
        f->setBackgroundColor(bg);
    }
    transferButton_ = new Button(this);
    transferButton_->setObjectName(QStringLiteral("transferButton"));
    transferButton_->setBgImage(SkinImages::ctaMain());
    transferButton_->animate = false;
    anchors(transferButton_).right.equalToSuperview().offset(-20);
    anchors(transferButton_).bottom.equalToSuperview().offset(-20);
    anchors(transferButton_).width.equalTo(100);
    anchors(transferButton_).height.equalTo(40);
    amountTf_->placeholder = String::amount();
    amountTf_->applyPlaceholder();
    playerName_->placeholder = String::playerName();
    playerName_->applyPlaceholder();
    addListener(&P2PTransferView::showCurrency, NotificationNames::currencyChanged);
    localize();
}

void P2PTransferView::showCurrency()
{
    if (amountTf_)
        CashierAmount::showCurrency(amountTf_, Skin::shared()->selectedCurrency());
}

// The texts (a language change keeps what was typed).
void P2PTransferView::localize()
{
    // The button is created after both text fields, so once it exists they do too and one test
    // covers all three.
    if (!transferButton_)
        return;
    nameLabel()->setText(String::playerTransferMoney());
    amountTf_->setPlaceholderText(String::amount());
    playerName_->setPlaceholderText(String::playerName());
    transferButton_->setTitle(String::transfer(), Qt::white, 15, 18);
    // Has to follow the plain amount prompt set above, so that the currency is named again on the
    // fresh text. fitTitle() likewise needs the new title in place before it measures.
    showCurrency();
    fitTitle();
}

void P2PTransferView::resizeEvent(QResizeEvent* e)
{
    SettingContainerView::resizeEvent(e);
    // The title's fit depends on the width alone, so a change of height skips the measuring.
    if (e->size().width() != e->oldSize().width())
        fitTitle();
}

// The narrow panel's title is read whole: a smaller size where the language's title is long.
void P2PTransferView::fitTitle()
{
    const int room = width() - 2 * titleInset;
    if (!transferButton_ || room <= 0)
        return;
    constexpr int largest = 13, smallest = 9;
    int size = largest;
    // The search starts again from 13 each time, so a title shrunk in a narrow panel grows back
    // when there is room. If it is too wide at 13 and 12 but fits at 11, it gets 11; at 9 the
    // search stops even if the text is still too wide.
    while (size > smallest && QFontMetrics(Fonts::customFont(size)).horizontalAdvance(nameLabel()->text()) > room)
        --size;
    nameLabel()->setFont(Fonts::customFont(size));
}

// Without a handler the answer is false; the test comes first because calling an empty
// std::function throws.
bool P2PTransferView::transferTapped() { return onTransferTap && onTransferTap(); }
