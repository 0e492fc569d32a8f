#pragma once

// The felt of a table view over the window's backdrop. Every change on the table (a chip in
// flight, a seat's clock, the dealer button's glint) repaints what lies beneath it: the backdrop,
// then the table picture blended over it. Where the backdrop is a solid picture right beneath the
// view, the view paints the two as one picture instead (made once per size and shared by the
// windows of that size) and hides what lies beneath from Qt; the table picture's own view is then
// hidden, its place still laid out.

#include "widgets/WatchedPointer.h"

#include <QObject>
#include <QPixmap>
#include <QString>

#include <functional>

class AspectFillImage;
class BaseView;
class QEvent;
class QPaintEvent;

class TableBackdrop : public QObject {
    Q_OBJECT
public:
    // Follows `view`, whose table picture `tablePicture` gives (none while it has none).
    TableBackdrop(BaseView* view, std::function<AspectFillImage*()> tablePicture);

    // Whether the view paints the backdrop with the felt.
    bool paints() const { return paintsBackdrop_; }
    // Paints the exposed part of the view from the one picture; false while the view paints
    // itself as usual.
    bool paint(QPaintEvent* event);
    // Looks again for the backdrop beneath the view (it moved, was resized or shown, or came
    // under another parent or view).
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AspectFillImage* beneath() const;
    QPixmap picture();

    BaseView* view_;
    std::function<AspectFillImage*()> tablePicture_;
    WatchedPointer<AspectFillImage> backdrop_;
    bool paintsBackdrop_ = false;
    QPixmap backdropShown_;
    // The backdrop's picture the felt was made with.
    qint64 backdropUnder_ = 0;
    QString backdropUnderArt_;
};
