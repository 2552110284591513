#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "create/CreateStage.h"
#include "create/OwnPictureDetail.h"
#include "create/OwnPicturePreview.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Subscription.h"
#include "engine/runtime/WeakHandle.h"
#include "ui/Screen.h"

namespace tessera {

class CanvasGroup;
class FileChooser;
class GameObject;
class Image;
class LevelData;
class OwnPictureJob;
class ProgressBar;
class RawImage;
class Text;
class Texture2D;

// The "Create" tab: the player picks an image (from the file chooser or dropped on the window),
// chooses the detail while a preview shows what it makes, then the picture is built on a worker
// with a progress bar and a cancel button, and played as soon as it is ready. One of three
// panels shows at a time: the chooser, the detail, the progress.
class CreateScreen : public Screen {
public:
    enum class Panel { Choose, Detail, Progress };

    // Scene settings.
    WeakHandle<FileChooser> chooser;
    WeakHandle<Text> folderText;
    WeakHandle<GameObject> choosePanel;
    WeakHandle<GameObject> detailPanel;
    WeakHandle<GameObject> progressPanel;
    WeakHandle<RawImage> previewImage;
    WeakHandle<GameObject> previewPending;
    WeakHandle<Text> previewPendingText;
    // Dimmed and closed to taps while the chosen file cannot be made into a picture.
    WeakHandle<CanvasGroup> makeButton;
    WeakHandle<Text> fileText;
    WeakHandle<Text> colorsText;
    WeakHandle<Text> messageText;
    WeakHandle<Text> stageText;
    WeakHandle<ProgressBar> progressBar;
    WeakHandle<OwnPictureJob> job;
    // The region size buttons' surfaces, highlighted while their size is chosen.
    std::vector<std::pair<OwnPictureDetail::RegionSize, WeakHandle<Image>>> regionSizeButtons;
    Color selectedColor = Color::White();
    Color normalColor = Color::White();
    // Brings this tab to the front, for a file dropped on the window while another shows.
    std::function<void()> showTab;

    void Initialize() override;
    // The folder shown is read again: files may have come or gone while the tab was away.
    void OnShowing() override;
    // Back from the preview to the file list, or from the making to the preview (cancelled);
    // the file list itself leaves the key to the home screen.
    bool OnBackKey() override;

    // The file the picture is made from; shows the detail panel.
    void ChooseFile(const std::filesystem::path& image);
    void ChangeColors(int delta);
    void SetRegionSize(OwnPictureDetail::RegionSize size);
    void MakePicture();
    void CancelMaking();
    void ChooseAgain();

    Panel CurrentPanel() const { return panel_; }
    const OwnPictureDetail& Detail() const { return detail_; }
    const std::filesystem::path& ChosenImage() const { return image_; }
    // Set once the preview of the current detail, or why there is none, is shown.
    bool PreviewReady() const { return previewShown_; }

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void ShowPanel(Panel panel);
    void ShowMessage(const std::string& message);
    void SetMakeable(bool makeable);
    void DetailChanged();
    void StopPreview();
    void StartPreview();
    void ShowPreview();
    void FollowBuilds();
    void StartMaking();
    void OnProgress(CreateStage stage, float progress);
    void OnFinished(LevelData* level);
    void OnFailed(const std::string& message);
    void OnCancelled();
    void OnFileDropped(const std::filesystem::path& file);

    Panel panel_ = Panel::Choose;
    std::filesystem::path image_;
    OwnPictureDetail detail_;
    // The build of the latest detail, or one left behind by a change and stopping; never more
    // than one runs, so a build does not take the cores from another and from the frames.
    std::shared_ptr<OwnPicturePreview> preview_;
    // The chosen image as the last preview read it, for the next preview of the same file.
    std::shared_ptr<const OwnPicturePreview::Decoded> previewDecoded_;
    // The detail changed since `preview_` started.
    bool previewWanted_ = false;
    // `preview_` was started for the file as last chosen, so its decoded image may be reused.
    bool previewOfChoice_ = false;
    bool previewShown_ = false;
    // "Make picture" was pressed; the job starts from the preview of the detail once there is one.
    bool makeWanted_ = false;
    std::shared_ptr<Texture2D> previewTexture_;
    Subscription fileDropped_;
};

}  // namespace tessera
