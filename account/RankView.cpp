/*
 * Shows the player's rank in the selected currency: the level's name, the rake and rakeback
 * amounts, the next level and a progress bar. The constructor makes the labels mostly empty,
 * setupView puts them on the popup's panel and anchors them, and updateRank fills them from the
 * level that UserManager holds for the currency. The values are small pieces of HTML built by
 * rankLine, so a change of language runs updateRank again to rebuild them. ProgressView keeps its
 * fraction and works out the bar's width again at each resize.
 */
#include "account/RankView.h"

#include "engine/account/PlayerLevelStatus.h"
#include "engine/account/UserManager.h"
#include "engine/cashier/CurrencyManager.h"
#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "widgets/Buttons.h"
#include "widgets/ExternalLink.h"
#include "widgets/Labels.h"
#include "widgets/LobbyFeatureButton.h"
#include "widgets/TopHeaderView.h"
#include "widgets/ViewExtensions.h"
#include "widgets/platform/Anchors.h"

#include <QLocale>
#include <QUrl>

#include <cmath>

namespace {

// The help page of the support site (the skin's link whose path is "/help"); empty when the
// skin has none or it is no web address.
QUrl helpPage()
{
    // The first match wins and the path must be exactly "/help": a link ending in "/help/" or
    // "/help/rank" is passed over, as is one with a scheme other than http or https.
    for (const auto& link : Skin::current().helpLinks) {
        const QUrl url(link.second);
        if (url.isValid() && url.path() == QLatin1String("/help")
            && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")))
            return url;
    }
    return {};
}

const QColor systemGreen(0x34, 0xC7, 0x59);

} // namespace

// MARK: - ProgressView

ProgressView::ProgressView(QWidget* parent) : BaseView(parent) {}

// Must run before setProgress, which uses progressBar_ without checking it; layoutBar does check,
// so a resize may come earlier.
void ProgressView::setupView()
{
    setBackgroundColor(QColor(84, 87, 100));
    progressBar_ = BaseView::make<BaseView>();
    progressBar_->setParent(this);
    progressBar_->setObjectName(QStringLiteral("rankProgressBar"));
    layoutBar();
}

void ProgressView::setProgress(const PlayerLevelStatus& status)
{
    // 25 percent is kept as 0.25, so that a later resize can work out the width without the
    // status.
    fraction_ = status.progressPercent / 100.0;
    progressBar_->setBackgroundColor(status.levelColor);
    layoutBar();
}

void ProgressView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    layoutBar();
}

void ProgressView::layoutBar()
{
    if (!progressBar_)
        return;
    // Pinned to the track's top, bottom and left; a negative width is none.
    const int w = std::max(0, int(std::lround(width() * fraction_)));
    // A track 300 wide at 0.25 gets a bar of 75. Above 100 percent the bar is wider than the
    // track, and Qt clips the child to its parent, so it looks full.
    progressBar_->setGeometry(0, 0, w, height());
}

// MARK: - RankView

RankView::RankView(const QSizeF& size)
    : QivPopup(size),
      yourCurrentRankLbl_(new LabelText(String::yourCurrentRank())),
      unrankedLbl_(new LabelText(QString())),
      rakePaidLbl_(new LabelText(QString())),
      rakebackEarnedLbl_(new LabelText(QString())),
      rakebackLevelLbl_(new LabelText(QString())),
      rakeRequiredToKeepRankLbl_(new LabelText(QString())),
      nextRankLbl_(new LabelText(QString())),
      rakeBackView_(BaseView::make<ProgressView>()),
      rakeBackProgressLbl_(new LabelText(QString())),
      howItWorksButton_(BaseView::make<LobbyFeatureButton>()),
      valuesShownInRealtimeLbl_(new LabelText(String::valuesShownInRealtime())),
      closeButton_(new Button)
{
    setObjectName(QStringLiteral("rankView"));
    unrankedLbl_->setFont(Fonts::customFont(20));
    unrankedLbl_->setObjectName(QStringLiteral("rankName"));
    valuesShownInRealtimeLbl_->setFont(Fonts::customFont(12));
    closeButton_->setObjectName(QStringLiteral("rankClose"));
    howItWorksButton_->setObjectName(QStringLiteral("rankHowItWorks"));
}

void RankView::setupView()
{
    QivPopup::setupView();
    // The views get their parent here; setupConstraints anchors them to the superview and so has
    // to come second.
    setupViews();
    setupConstraints();
}

void RankView::setupCloseButton()
{
    closeButton_->setAttributedTitle({String::closeLabel(), Fonts::customFont(14), Qt::white});
    closeButton_->setBgImage(SkinImages::ctaMain());
    closeButton_->setBordered(false);
    connect(closeButton_, &QAbstractButton::clicked, this, &RankView::hide);
}

void RankView::setupViews()
{
    setupCloseButton();
    // The page is looked up at each click, so it follows the skin current at that moment. Without
    // a help page the click does nothing.
    howItWorksButton_->configure(String::howItWorks(), SkinImages::named(QStringLiteral("info")), lobbyHeaderTextColor(), [this] {
        if (const QUrl page = helpPage(); page.isValid())
            ExternalLink::openOrTell(page.toString(), this);
    });
    // The constructor made these views without a parent; from here the panel owns them and is the
    // superview their anchors refer to.
    QWidget* panel = containerView();
    for (QWidget* v : QList<QWidget*>{yourCurrentRankLbl_, unrankedLbl_, rakePaidLbl_, rakebackEarnedLbl_,
                                      rakebackLevelLbl_, rakeRequiredToKeepRankLbl_, nextRankLbl_, rakeBackView_,
                                      rakeBackProgressLbl_, howItWorksButton_, valuesShownInRealtimeLbl_, closeButton_})
        v->setParent(panel);
    // The multi-line values keep their lines.
    for (LabelText* l : {rakeRequiredToKeepRankLbl_, nextRankLbl_})
        l->setMaximumNumberOfLines(2);
    rakeRequiredToKeepRankLbl_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    nextRankLbl_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Two chains: the rank and rakeback labels hang downwards from the panel's top, while the bar and
// the labels around it are stacked upwards from its bottom. Nothing ties the chains together, so
// the panel's height decides the gap between them.
void RankView::setupConstraints()
{
    anchors(closeButton_).size(90, 40);
    anchors(closeButton_).top.equalToSuperview().offset(20);
    anchors(closeButton_).right.equalToSuperview().offset(-20);
    anchors(yourCurrentRankLbl_).top.equalToSuperview().offset(18);
    anchors(yourCurrentRankLbl_).centerX.equalToSuperview();
    anchors(unrankedLbl_).top.equalTo(anchors(yourCurrentRankLbl_).bottom).offset(6);
    anchors(unrankedLbl_).centerX.equalTo(anchors(yourCurrentRankLbl_).centerX);
    anchors(rakePaidLbl_).top.equalTo(anchors(unrankedLbl_).bottom).offset(24);
    anchors(rakePaidLbl_).centerX.equalTo(anchors(yourCurrentRankLbl_).centerX);
    anchors(rakebackEarnedLbl_).top.equalTo(anchors(rakePaidLbl_).bottom);
    anchors(rakebackEarnedLbl_).centerX.equalTo(anchors(yourCurrentRankLbl_).centerX);
    anchors(rakebackLevelLbl_).top.equalTo(anchors(rakebackEarnedLbl_).bottom);
    anchors(rakebackLevelLbl_).centerX.equalToSuperview();
    anchors(rakeRequiredToKeepRankLbl_).left.equalToSuperview().offset(20);
    // Measured from the bar's bottom: the bar is 8 high, so an offset of 16 leaves 8 between this
    // label and the bar's top.
    anchors(rakeRequiredToKeepRankLbl_).bottom.equalTo(anchors(rakeBackView_).bottom).offset(-16);
    anchors(nextRankLbl_).centerY.equalTo(anchors(rakeRequiredToKeepRankLbl_).centerY);
    anchors(nextRankLbl_).right.equalToSuperview().offset(-20);
    anchors(rakeBackView_).left.equalToSuperview().offset(20);
    anchors(rakeBackView_).right.equalToSuperview().offset(-20);
    anchors(rakeBackView_).height.equalTo(8);
    // The bar rests on the progress label, so a taller label lifts the bar and the two labels
    // above it.
    anchors(rakeBackView_).bottom.equalTo(anchors(rakeBackProgressLbl_).top);
    anchors(rakeBackProgressLbl_).bottom.equalToSuperview().offset(-48);
    anchors(rakeBackProgressLbl_).centerX.equalTo(anchors(yourCurrentRankLbl_).centerX);
    anchors(howItWorksButton_).left.equalTo(anchors(rakeRequiredToKeepRankLbl_).left);
    // At 24 high the button ends 34 above the panel's bottom, which leaves 14 below the progress
    // label, whose bottom is at 48.
    anchors(howItWorksButton_).bottom.equalToSuperview().offset(-10);
    anchors(howItWorksButton_).size(130, 24);
    anchors(valuesShownInRealtimeLbl_).right.equalTo(anchors(nextRankLbl_).right);
    anchors(valuesShownInRealtimeLbl_).centerY.equalTo(anchors(howItWorksButton_).centerY);
}

QString RankView::percentText(double percent)
{
    // The shortest text that reads back as the same number, always with a decimal point.
    QString text = QString::number(percent, 'g', QLocale::FloatingPointShortest);
    // 5 becomes "5.0" and 12.5 stays as it is. Text with an exponent, infinity and NaN get no
    // suffix, which would garble them.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) && std::isfinite(percent))
        text += QStringLiteral(".0");
    return text;
}

QString RankView::rankLine(const QString& title, const QString& value, const QColor& color)
{
    // Escaping has to come before the line breaks are put in, or the break tags would be escaped
    // too and show as text.
    const auto html = [](const QString& s) { return s.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")); };
    return QStringLiteral("<span style=\"color:#ffffff\">%1: </span><span style=\"color:%2\">%3</span>")
        .arg(html(title), color.name(), html(value));
}

void RankView::updateRank()
{
    const Currency currency = Skin::shared()->selectedCurrency();
    // Without a selected currency, or without a level for it just below, the labels and the bar
    // keep what they showed before.
    if (currency.currencyID <= 0)
        return;
    const auto& levels = UserManager::shared()->playerLevels;
    const auto it = levels.constFind(currency.currencyID);
    if (it == levels.constEnd())
        return;
    const PlayerLevelStatus& s = *it;
    unrankedLbl_->setText(s.levelName);
    unrankedLbl_->setTextColor(s.levelColor);
    // The amounts are whole units: with a multiplier of 100, 1250 units are shown as 12.5. A
    // multiplier of zero or less counts as 1, which keeps the division valid.
    const double m = currency.multiplier > 0 ? currency.multiplier : 1;
    const auto F = [&](qint64 units) { return CurrencyManager::manager()->format(double(units) / m, currency, true, false, true); };
    const auto line = [](LabelText* label, const QString& html) {
        label->setFont(Fonts::customFont(14));
        label->setAttributedText(html);
    };
    line(rakePaidLbl_, rankLine(String::rakePaid(), F(s.rakePaid), systemGreen));
    line(rakebackEarnedLbl_, rankLine(String::rakebackEarned(), F(s.rakebackEarned), systemGreen));
    line(rakebackLevelLbl_, rankLine(String::rakebackLevel(), percentText(s.rakebackPercent) + QStringLiteral(" %"), systemGreen));
    line(rakeRequiredToKeepRankLbl_, rankLine(String::rakeRequiredToKeepRank(), F(s.rakeRequired), systemGreen));
    // The leading newline becomes a line break, so the title stands on the first line and the
    // level's name with its percentage on the second; the label is limited to two lines for this.
    line(nextRankLbl_, rankLine(String::nextRank(),
                                QStringLiteral("\n") + s.level.nextLevelString + QStringLiteral(" (")
                                    + percentText(s.nextLevelPercent) + QStringLiteral(" %)"),
                                s.level.nextLevelColor));
    line(rakeBackProgressLbl_, rankLine(String::rakebackProgress(), F(s.rakebackProgress), systemGreen));
    rakeBackProgressLbl_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The bar follows progressPercent, whereas the label under it shows the rakebackProgress
    // amount: two separate fields of the status.
    rakeBackView_->setProgress(s);
}

void RankView::localize()
{
    yourCurrentRankLbl_->setText(String::yourCurrentRank());
    valuesShownInRealtimeLbl_->setText(String::valuesShownInRealtime());
    closeButton_->setAttributedTitle({String::closeLabel(), Fonts::customFont(14), Qt::white});
    // The titles of the value lines are part of their HTML, so they change language only by being
    // built again.
    updateRank();
}
