#pragma once

#include "widgets/BaseView.h"

class AspectFillImage;
class AspectFitImage;

// The table-look page's picture of the resulting table: the background, the table on it and
// one card face beside one card back lying on the table. Each setter shows its picture at once.
class SkinPreviewView : public BaseView {
    Q_OBJECT
public:
    explicit SkinPreviewView(QWidget* parent = nullptr);

    QPixmap bgImage() const { return bgImage_; }
    void setBgImage(const QPixmap& image);
    QPixmap deckImage() const { return deckImage_; }
    void setDeckImage(const QPixmap& image);
    QPixmap tableImage() const { return tableImage_; }
    void setTableImage(const QPixmap& image);
    QPixmap cardImage() const { return cardImage_; }
    void setCardImage(const QPixmap& image);

    AspectFillImage* bgImageView() const { return bgImageView_; }
    AspectFitImage* tableImageView() const { return tableImageView_; }
    AspectFitImage* cardsImageView() const { return cardsImageView_; }
    AspectFitImage* cardBackgroundImageView() const { return cardBackgroundImageView_; }

protected:
    void setupView() override;

private:
    QPixmap bgImage_;
    QPixmap deckImage_;
    QPixmap tableImage_;
    QPixmap cardImage_;
    AspectFillImage* bgImageView_ = nullptr;
    AspectFitImage* tableImageView_ = nullptr;
    AspectFitImage* cardsImageView_ = nullptr;
    AspectFitImage* cardBackgroundImageView_ = nullptr;
};
