#pragma once

#include "widgets/BaseView.h"

#include <QList>

class LabelText;

// A row of four label columns (tournament tables, blind schedule). The columns are placed once,
// at the row's first layout: with stretchLabelsToEdges they fill the row exactly (13, 35, 25 and
// 27 per cent), otherwise they sit 2 points apart inside 2-point margins. Set the flag right
// after making the row; later changes have no effect. A header row calls configureHeader().
class FourLabelView : public BaseView {
    Q_OBJECT
public:
    explicit FourLabelView(QWidget* parent = nullptr);

    const QList<LabelText*>& labels() const { return labels_; }
    bool stretchLabelsToEdges = false;
    // True once the column constraints exist.
    bool hasColumnConstraints() const { return setupConstraints_; }

    void setTexts(const QString& first, const QString& second, const QString& third, const QString& fourth);
    // The separator line and the titles "#", players, low and high.
    virtual void configureHeader();

protected:
    void setupView() override;
    virtual void layoutLabels();
    bool event(QEvent* event) override;

private:
    void placeColumnsOnce();
    QList<LabelText*> labels_;
    bool setupConstraints_ = false;
};
