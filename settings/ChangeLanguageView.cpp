/*
 * Builds a title over a drop-down list of languages and switches the client when the player picks
 * one. Each entry carries a title and a code; the stored code selects the entry at the start, and
 * a pick is turned back into a code by its title.
 */
#include "settings/ChangeLanguageView.h"

#include "engine/core/Strings.h"
#include "engine/core/UserDefaults.h"
#include "engine/skin/Skin.h"
#include "widgets/Labels.h"
#include "widgets/PopupButton.h"
#include "widgets/platform/Anchors.h"

ChangeLanguageView::ChangeLanguageView(QWidget* parent) : BaseView(parent) {}

void ChangeLanguageView::setupView()
{
    const SkinConfig& skin = Skin::current();
    label_ = new LabelText(String::languageTitle(), this);
    if (skin.palette)
        label_->setTextColor(skin.usesCustomColors ? skin.palette->textColor : skin.palette->secondaryColor);
    label_->setAlignment(Qt::AlignCenter);
    anchors(label_).top.equalToSuperview();
    anchors(label_).centerX.equalToSuperview();

    changeButton_ = new PopupButton(this);
    changeButton_->setObjectName(QStringLiteral("languageList"));
    for (const Language& l : Language::allCases())
        changeButton_->addItem(l.title, l.code);
    changeButton_->addArrow();
    anchors(changeButton_).top.equalTo(anchors(label_).bottom);
    anchors(changeButton_).left.equalToSuperview().offset(8);
    anchors(changeButton_).right.equalToSuperview().offset(-8);
    anchors(changeButton_).height.equalTo(40);

    // The stored language, when the list offers it; a code it lacks selects nothing.
    const QString stored = UserDefaults::currentLanguage();
    int selected = -1;
    for (const Language& l : Language::allCases())
        if (l.code == stored)
            selected = changeButton_->findText(l.title);
    // Selecting here does not switch the language: QComboBox emits activated only for a choice by
    // the user, even when he picks the same entry again.
    changeButton_->setCurrentIndex(selected);
    connect(changeButton_, qOverload<int>(&QComboBox::activated), this, [this](int) { languageChanged(); });
}

// Titles have to be distinct, as the first match wins. A text that matches no title changes
// nothing.
void ChangeLanguageView::languageChanged()
{
    const QString title = changeButton_->currentText();
    for (const Language& l : Language::allCases())
        if (l.title == title) {
            String::setLanguage(l.code); // stores it and posts languageChanged, also when unchanged
            return;
        }
}
