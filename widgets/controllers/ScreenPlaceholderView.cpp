/*
 * Shows one centred, translucent white title on a plain background. The title is a callback rather
 * than a stored string, so each localize() call fetches the current wording.
 */
#include "widgets/controllers/ScreenPlaceholderView.h"

#include "engine/skin/Skin.h"

#include <QLabel>
#include <QVBoxLayout>

ScreenPlaceholderView::ScreenPlaceholderView(std::function<QString()> title, QWidget* parent)
    : BaseView(parent), title_(std::move(title))
{
}

void ScreenPlaceholderView::setupView()
{
    setBackgroundColor(Colors::navigationSolid());
    auto* layout = new QVBoxLayout(this);
    titleLabel_ = new QLabel(this);
    titleLabel_->setAlignment(Qt::AlignCenter);
    QFont f = Fonts::customBoldFont(22);
    titleLabel_->setFont(f);
    titleLabel_->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 160);"));
    layout->addWidget(titleLabel_);
    localize();
}

void ScreenPlaceholderView::localize()
{
    // The label is null until setupView() runs, and calling an empty std::function would throw.
    if (titleLabel_ && title_)
        titleLabel_->setText(title_());
}
