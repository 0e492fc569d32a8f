/*
 * Draws a round badge from a filled circle, three ring images laid over one another and two short
 * texts. The constructor fixes fonts, stacking and mouse behaviour; configure() turns the counts
 * into image names and texts and ends in placeViews(), which resizeEvent() calls too. Both paths
 * need it because the count's font depends on its text as well as on the circle's width.
 */
#include "lobby/PlayersCircleImageView.h"

#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "widgets/CircleView.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/ViewExtensions.h"

#include <QHash>

PlayersCircleImageView::PlayersCircleImageView(QWidget* parent)
    : BaseView(parent), label_(new LabelText(QString(), this)), waitingLabel_(new LabelText(QString(), this)),
      backgroundCircle_(new CircleView(this)), waitingPlayersImageView_(new PokerImageView(this)),
      playersTotalImageView_(new PokerImageView(this)), playersActiveImageView_(new PokerImageView(this))
{
    label_->setFont(Fonts::customFont(kCountSize));
    label_->setTextColor(Qt::white);
    label_->setAlignment(Qt::AlignCenter);
    label_->setMaximumNumberOfLines(1);
    waitingLabel_->setFont(Fonts::customFont(8));
    waitingLabel_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    waitingLabel_->setTextColor(QColor::fromRgbF(1, 0, 0, 0.7));
    waitingLabel_->setMaximumNumberOfLines(1);
    // Stacking, bottom to top: circle, all seats, seated, waiting, texts.
    backgroundCircle_->lower();
    playersTotalImageView_->raise();
    playersActiveImageView_->raise();
    waitingPlayersImageView_->raise();
    label_->raise();
    waitingLabel_->raise();
    // Mouse events pass by the three ring images as if they were not there, though they lie over
    // the circle.
    for (QWidget* w : {static_cast<QWidget*>(waitingPlayersImageView_), static_cast<QWidget*>(playersTotalImageView_),
                       static_cast<QWidget*>(playersActiveImageView_)})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString PlayersCircleImageView::ringImageName(int filled, int seats)
{
    return QStringLiteral("players_%1_%2").arg(filled).arg(seats);
}

QPixmap PlayersCircleImageView::waitingRing(int seated, int waiting, int seats)
{
    static QHash<QString, QPixmap> tintedRings; // tinting is the costly part; each ring once
    // The smaller count picks the ring: at 9 seats, 6 seated and 2 waiting give "players_2_9", 3
    // seated and 5 waiting give "players_3_9".
    const QString name = ringImageName(qMin(seated, waiting), seats);
    const auto it = tintedRings.constFind(name);
    if (it != tintedRings.constEnd())
        return *it;
    const QPixmap ring = SkinImages::named(name);
    // A missing image is stored too, as a null pixmap, so the skin is not asked for that name
    // again.
    return *tintedRings.insert(name, ring.isNull() ? QPixmap() : tinted(ring, Qt::red));
}

void PlayersCircleImageView::configure(bool highlighted, int maxPlayers, int activePlayers, int waitingPlayers)
{
    if (highlighted) {
        QColor fill = Colors::navigationSolid();
        fill.setAlphaF(0.6);
        backgroundCircle_->setBackgroundColor(fill);
        backgroundCircle_->setBorder(1, Colors::navigationSolid());
    } else {
        backgroundCircle_->setBorder(0, Qt::transparent);
        backgroundCircle_->setBackgroundColor(Colors::accentGradientFrom());
    }
    playersTotalImageView_->setImage(SkinImages::named(ringImageName(0, maxPlayers)));
    playersActiveImageView_->setImage(SkinImages::named(ringImageName(activePlayers, maxPlayers)));
    // A label set again lays its text out again: only a changed count is set.
    const QString count = QString::number(activePlayers) + QLatin1Char('/') + QString::number(maxPlayers);
    if (label_->text() != count)
        label_->setText(count);
    const QString waiting = waitingPlayers < 1 ? QString() : QLatin1Char('+') + QString::number(waitingPlayers);
    if (waitingLabel_->text() != waiting)
        waitingLabel_->setText(waiting);
    waitingPlayersImageView_->setImage(waitingRing(activePlayers, waitingPlayers, maxPlayers));
    waitingPlayersImageView_->setHidden(waitingPlayers == 0);
    placeViews();
}

void PlayersCircleImageView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    placeViews();
}

void PlayersCircleImageView::placeViews()
{
    // The rings are set out from the circle: in a 40 by 40 view the circle is 30 wide and starts
    // at 5, the two seat rings are 34 wide from 3, and the waiting ring is 38 wide from 1, just
    // inside the edge.
    const QRect circle = rect().adjusted(5, 5, -5, -5);
    backgroundCircle_->setGeometry(circle);
    playersTotalImageView_->setGeometry(circle.adjusted(-2, -2, 2, 2));
    playersActiveImageView_->setGeometry(circle.adjusted(-2, -2, 2, 2));
    waitingPlayersImageView_->setGeometry(circle.adjusted(-4, -4, 4, 4));
    // The count keeps inside the circle: a long one ("10/10") steps down from 13 until it fits.
    const QString count = label_->text();
    // A circle without width accepts the font offered, so a view not yet laid out does not count
    // as too narrow. Otherwise 2 points stay free: a circle 30 wide leaves 28 for the count.
    label_->setFont(Fonts::customFontFitting(kCountSize, kSmallestCountSize, [&count, &circle](const QFont& f) {
        return circle.width() <= 0 || QFontMetricsF(f).horizontalAdvance(count) <= circle.width() - 2;
    }));
    // The hint must be read after the font is set, or the text would be centred by its old size.
    const QSize text = label_->sizeHint();
    label_->setGeometry(QRect(QPoint(0, 0), text).translated(circle.center() - QPoint(text.width() / 2, text.height() / 2)));
    const QSize waiting = waitingLabel_->sizeHint();
    // The right edge stays put, so a longer text grows to the left.
    waitingLabel_->setGeometry(width() - waiting.width(), 0, waiting.width(), waiting.height());
}
