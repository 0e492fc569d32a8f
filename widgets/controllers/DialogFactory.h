#pragma once

#include <QPointer>
#include <QWidget>

class ClickAbsorbView;
class QTimer;

// A spinning progress indicator (painted spokes), 32 x 32.
class ProgressSpinner : public QWidget {
    Q_OBJECT
public:
    explicit ProgressSpinner(QWidget* parent = nullptr);

    void startAnimation();
    void stopAnimation();
    bool isAnimating() const;
    int step() const { return step_; }

    QSize sizeHint() const override { return {32, 32}; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QTimer* timer_;
    int step_ = 0;
};

// The loading indicator: one shared white translucent backdrop with a spinner, shown over a view
// (swallowing its clicks) while the client waits for the server. It covers one view at a time:
// while it is showing, show() over any view is ignored until hide().
class DialogFactory {
public:
    static DialogFactory* shared();

    bool isShowing() const { return isShowing_; }
    ClickAbsorbView* backgroundView();
    ProgressSpinner* loader();

    void show(QWidget* view);
    // Takes the indicator away, whatever its state.
    void hide();

    DialogFactory(const DialogFactory&) = delete;
    DialogFactory& operator=(const DialogFactory&) = delete;

private:
    DialogFactory();
    ~DialogFactory();
    // (Re)makes the backdrop and its spinner; the backdrop goes with a view it covers when that
    // view is deleted.
    void setupLoader();

    bool isShowing_ = false;
    QPointer<ClickAbsorbView> backgroundView_;
    QPointer<ProgressSpinner> loader_;
};
