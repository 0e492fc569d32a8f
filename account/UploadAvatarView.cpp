#include "account/UploadAvatarView.h"

#include "account/PictureChooser.h"

#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "widgets/Buttons.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/ViewExtensions.h"
#include "widgets/controllers/DialogFactory.h"
#include "widgets/platform/Anchors.h"
#include "widgets/popups/QivMessagePopup.h"

#include <QFileDialog>
#include <QFutureWatcher>
#include <QImageReader>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace {

constexpr int kSubmitDelayMs = 400; // the upload click's hand-over to the host
constexpr int kReloadDelayMs = 1000; // the room's answer, then the player's picture again

// Photos are prepared on a pool of their own, not the global one: Qt's raster engine hands the
// parts of a large fill or copy to the global pool and waits for them, so a preparation running
// there (a second or more for a large photo) would hold up the windows' drawing, and on a
// one-processor machine stop it until the preparation ends.
Q_GLOBAL_STATIC(QThreadPool, preparationPool)

QString refusalText(avatarprep::Refusal refusal)
{
    switch (refusal) {
    case avatarprep::Refusal::unreadable: return String::avatarUnreadable();
    case avatarprep::Refusal::notAnImage: return String::avatarNotAnImage();
    case avatarprep::Refusal::damaged: return String::avatarDamaged();
    case avatarprep::Refusal::tooLarge: return String::avatarTooLarge();
    case avatarprep::Refusal::encoding: return String::avatarNotEncoded();
    case avatarprep::Refusal::none: break;
    }
    return {};
}

} // namespace

UploadAvatarView::UploadAvatarView(QWidget* parent) : SettingContainerView(parent)
{
    submitButton_ = new PaddedButton(4, 8, 4, 8, this);
    submitButton_->setObjectName(QStringLiteral("avatarSubmit"));
    submitButton_->applyStyle();
    changePhotoButton_ = new PaddedButton(4, 8, 4, 8, this);
    changePhotoButton_->setObjectName(QStringLiteral("avatarChangePhoto"));
    changePhotoButton_->applyStyle();
    profileImageView_ = BaseView::make<AspectFillImage>(QPixmap());
    profileImageView_->setParent(this);
    profileImageView_->setObjectName(QStringLiteral("avatarPreview"));
    connect(UserManager::shared(), &UserManager::sessionEnded, this, &UploadAvatarView::startClean);
}

QStringList UploadAvatarView::pictureTypes()
{
    QStringList types;
    for (const QByteArray& t : QImageReader::supportedMimeTypes())
        types << QString::fromLatin1(t);
    return types;
}

QFileDialog* UploadAvatarView::fileDialog() const { return qobject_cast<QFileDialog*>(dialog_.data()); }

void UploadAvatarView::setupView()
{
    SettingContainerView::setupView();
    roundCorners(profileImageView_, 30);
    anchors(profileImageView_).left.equalToSuperview().offset(30);
    anchors(profileImageView_).top.equalToSuperview().offset(44);
    anchors(profileImageView_).size(60, 60);
    setupSubmitButton();
    setupChangePhotoButton();
    dataToUpload_.clear();
    submitButton_->setEnabled(false);
    addListener(&UploadAvatarView::avatarResponse, NotificationNames::avatarUploadResponse);
    connect(UserManager::shared(), &UserManager::userChanged, this, &UploadAvatarView::userChanged);
    loadCurrentAvatar();
    localize();
}

void UploadAvatarView::setupSubmitButton()
{
    connect(submitButton_, &QAbstractButton::clicked, this, &UploadAvatarView::submitTapped);
    anchors(submitButton_).centerX.equalToSuperview();
    anchors(submitButton_).height.equalTo(38);
    anchors(submitButton_).bottom.equalToSuperview().offset(-18);
    anchors(submitButton_).width.lessThanOrEqualTo(160);
}

void UploadAvatarView::setupChangePhotoButton()
{
    connect(changePhotoButton_, &QAbstractButton::clicked, this, &UploadAvatarView::changePhoto);
    anchors(changePhotoButton_).height.equalTo(38);
    anchors(changePhotoButton_).left.equalTo(anchors(profileImageView_).right).offset(20);
    anchors(changePhotoButton_).width.lessThanOrEqualTo(150);
    anchors(changePhotoButton_).centerY.equalTo(anchors(profileImageView_).centerY);
}

void UploadAvatarView::localize()
{
    submitButton_->setTitle(String::upload(), Qt::white, 14, 18);
    if (uploading_)
        changePhotoButton_->setTitle(String::uploading(), Qt::white, 15, 18);
    else
        changePhotoButton_->setTitle(String::changePhoto(), Qt::white, 14, 18);
    nameLabel()->setText(String::uploadAvatar());
    const SkinConfig& skin = Skin::current();
    if (skin.palette)
        nameLabel()->setTextColor(skin.usesCustomColors ? skin.palette->secondaryColor : skin.palette->textColor);
    if (auto* dialog = fileDialog())
        dialog->setWindowTitle(String::chooseProfilePhoto());
}

void UploadAvatarView::loadCurrentAvatar()
{
    const auto user = UserManager::shared()->currentUser;
    if (user)
        profileImageView_->loadAvatar(user->avatar);
    else
        profileImageView_->setImage(AspectFillImage::defaultAvatar());
}

void UploadAvatarView::userChanged()
{
    // A picture chosen and waiting, or one on its way, stays in view (the room's answer to an
    // upload shows the new one a second later).
    if (!uploading_ && dataToUpload_.isEmpty() && !isPreparing())
        loadCurrentAvatar();
}

void UploadAvatarView::startClean()
{
    ++generation_; // a picture still being prepared is dropped when it is done
    dataToUpload_.clear();
    uploading_ = false;
    if (auto* dialog = fileDialog())
        dialog->reject();
    if (!isSetUp())
        return;
    submitButton_->setEnabled(false);
    changePhotoButton_->setTitle(String::changePhoto(), Qt::white, 14, 18);
    changePhotoButton_->setEnabled(true);
    loadCurrentAvatar();
}

void UploadAvatarView::avatarResponse()
{
    uploading_ = false;
    DialogFactory::shared()->hide();
    QTimer::singleShot(kReloadDelayMs, this, &UploadAvatarView::loadCurrentAvatar);
    changePhotoButton_->setTitle(String::changePhoto(), Qt::white, 14, 18);
    changePhotoButton_->setEnabled(true);
}

void UploadAvatarView::changePhoto()
{
    if (uploading_ || !window() || dialog_)
        return;
    auto* dialog = PictureChooser::make(window(), String::chooseProfilePhoto(), pictureTypes());
    dialog_ = dialog;
    dialog->setObjectName(QStringLiteral("avatarChooser"));
    dialog->setOption(QFileDialog::ReadOnly); // no new folders
    connect(dialog, &QFileDialog::fileSelected, this, &UploadAvatarView::photoChosen);
    dialog->open(); // a sheet on the page's window; a cancelled chooser changes nothing
}

void UploadAvatarView::photoChosen(const QString& path)
{
    if (uploading_)
        return;
    const int generation = ++generation_;
    ++preparing_;
    auto* watcher = new QFutureWatcher<avatarprep::Result>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        --preparing_;
        prepared(watcher->result(), generation);
    });
    watcher->setFuture(QtConcurrent::run(preparationPool(), &avatarprep::prepare, path));
}

void UploadAvatarView::prepared(const avatarprep::Result& result, int generation)
{
    if (generation != generation_ || uploading_) {
        emit photoPrepared(); // a later choice (or an upload) came first: this one is dropped
        return;
    }
    if (result.refusal != avatarprep::Refusal::none) {
        // The preview and the bytes waiting stay as they were.
        if (QWidget* over = window())
            showMessage(String::error(), refusalText(result.refusal), over);
        emit photoPrepared();
        return;
    }
    dataToUpload_ = result.png;
    submitButton_->setEnabled(!dataToUpload_.isEmpty());
    profileImageView_->setImage(QPixmap::fromImage(result.preview));
    if (onItemSelected)
        onItemSelected();
    emit photoPrepared();
}

void UploadAvatarView::submitTapped()
{
    uploading_ = true;
    QTimer::singleShot(0, this, [this] {
        if (uploading_)
            changePhotoButton_->setTitle(String::uploading(), Qt::white, 15, 18);
    });
    // A second click within the delay finds nothing waiting when its turn comes.
    QTimer::singleShot(kSubmitDelayMs, this, [this] {
        if (onSubmit && !dataToUpload_.isEmpty())
            onSubmit(dataToUpload_);
        dataToUpload_.clear();
        submitButton_->setEnabled(false);
    });
}
