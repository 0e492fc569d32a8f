#pragma once

// One colour tag of the notes popup's grid: the tag's image over the field image, or over the
// marker image when it is the player's tag. A click on it is told to onClick.

#include "widgets/Cells.h"
#include "widgets/ImageViews.h"

#include <QPointer>

#include <functional>


class ColorNotesCell : public BaseCollectionCell {
    Q_OBJECT
public:
    static constexpr const char* kIdentifier = "colorNoteCellId";

    explicit ColorNotesCell(QObject* parent = nullptr);

    bool selectedColor = false;
    // Shows the marker or the field behind the tag, by selectedColor.
    void applySelection();
    // The tag image of an index (the engine's -1 asks for "note_0", the empty tag).
    void setTag(int index);
    int tag() const { return tag_; }

    std::function<void()> onClick;

    PokerImageView* colorImage() const { return colorImage_; }
    AspectFillImage* bgIv() const { return bgIv_; }

    static QString imageName(int index);

protected:
    void loadView() override;
    void setupView() override;

private:
    QPointer<PokerImageView> colorImage_;
    QPointer<AspectFillImage> bgIv_;
    int tag_ = 0;
};
