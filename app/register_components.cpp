/*
 * Fills the process-wide component registry with pairs of a C++ type and the name it goes by. The
 * work is one flat list that bootGame runs before it parses the scene, so the names are in place
 * when the first scene is built. A new component type needs its include above and one add line
 * below.
 */
#include "app/register_components.h"

#include "services/ads_demo.h"
#include "services/adv_manager.h"
#include "services/banner.h"
#include "services/interstitial.h"
#include "services/native_ads.h"
#include "services/native_android.h"
#include "services/reward.h"
#include "services/toast_message.h"

#include "pieces/block.h"
#include "pieces/block_data.h"
#include "pieces/block_movement.h"
#include "game/keyboard_play.h"
#include "game/object_movement.h"
#include "game/game.h"

#include "platform/ui/back_key.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/component_type.h"
#include "persistence/score_manager.h"
#include "persistence/matrix_handler.h"
#include "persistence/savedata.h"
#include "platform/render/camera.h"
#include "platform/ui/particle_burst.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/touch_item.h"
#include "screens/dontdestroy.h"
#include "screens/eye_button.h"
#include "screens/first_panel_aim.h"
#include "screens/game_manager.h"
#include "screens/game_over_panel.h"
#include "screens/home_screen_panel.h"
#include "screens/panel_animator.h"
#include "screens/camera_scaler.h"
#include "screens/canvas_manager.h"
#include "screens/canvas_scaler_handle.h"
#include "screens/motion_toggle.h"
#include "screens/pause_panel.h"
#include "screens/purchase_btns.h"
#include "screens/theme_screen_panel.h"
#include "screens/rotate.h"
#include "screens/settings.h"
#include "screens/screen_saver_policy.h"
#include "screens/sound_manager.h"
#include "screens/super_block.h"
#include "screens/tutorial_manager.h"
#include "screens/version_label.h"
#include "screens/world_anchor.h"
#include "services/native_android_screenshot_sharing.h"
#include "services/remote_config.h"
#include "services/services_init.h"
#include "themes/background_cover.h"
#include "themes/theme.h"
#include "themes/theme_manager.h"
#include "themes/theme_picker.h"
#include "themes/vantrel_theme_manager.h"

void registerComponents() {
    auto& r = plat::ComponentRegistry::instance();
    // Types from plat are registered without their namespace, so "Camera" stands for plat::Camera;
    // the vantrel types further down keep theirs as a prefix.
    r.add<plat::Camera>("Camera");
    r.add<plat::SpriteRenderer>("SpriteRenderer");
    r.add<plat::Canvas>("Canvas");
    r.add<plat::RectTransform>("RectTransform");
    r.add<plat::Image>("Image");
    r.add<plat::RawImage>("RawImage");
    r.add<plat::Text>("Text");
    r.add<plat::Button>("Button");
    r.add<plat::TouchItem>("TouchItem");
    r.add<plat::AudioSource>("AudioSource");
    // WireScene finds this component through Game::instance_ and skips the hooks that live on the
    // game object when a scene has none.
    r.add<Game>("Game");
    r.add<KeyboardPlay>("KeyboardPlay");
    r.add<plat::BackKey>("BackKey");
    r.add<ScreenSaverPolicy>("ScreenSaverPolicy");
    r.add<VersionLabel>("VersionLabel");
    r.add<MotionToggle>("MotionToggle");
    r.add<BlockData>("BlockData");
    // Some of this type's hooks, such as watchRotateVideo, are static: wireAds fills them once and
    // they serve the blocks of later scenes too.
    r.add<Block>("Block");
    r.add<BlockMovement>("BlockMovement");
    r.add<ObjectMovement>("ObjectMovement");
    r.add<plat::ParticleBurst>("ParticleBurst");
    r.add<ScoreManager>("ScoreManager");
    r.add<MatrixHandler>("MatrixHandler");
    // The name follows the class's own lower-case spelling, as canvasScalerHandle does below.
    r.add<savedata>("savedata");
    // The rotate button and board frame are connected when a scene holds both this and Game.
    r.add<GameManager>("GameManager");
    r.add<HomeScreenPanel>("HomeScreenPanel");
    r.add<PausePanel>("PausePanel");
    r.add<ThemeScreenPanel>("ThemeScreenPanel");
    r.add<canvasScalerHandle>("canvasScalerHandle");
    r.add<CanvasManager>("CanvasManager");
    r.add<CameraScaler>("CameraScaler");
    r.add<PurchaseBtns>("PurchaseBtns");
    r.add<Settings>("Settings");
    // WireScene searches the new scene for this type instead of asking for its Instance, which is
    // not set until Start has run.
    r.add<SoundManager>("SoundManager");
    r.add<GameOverPanel>("GameOverPanel");
    r.add<EyeButton>("EyeButton");
    r.add<Dontdestroy>("Dontdestroy");
    r.add<FirstPanelAim>("FirstPanelAim");
    r.add<Rotate>("Rotate");
    r.add<SuperBlock>("SuperBlock");
    r.add<TutorialManager>("TutorialManager");
    r.add<PanelAnimator>("PanelAnimator");
    r.add<WorldAnchor>("WorldAnchor");
    // There are two classes called ThemeManager. This one, in the global namespace, is the one
    // WireScene connects to the game and the screens; the other is registered below as
    // "vantrel.ThemeManager", and the prefix keeps the two names apart.
    r.add<ThemeManager>("ThemeManager");
    r.add<BackgroundCover>("BackgroundCover");
    r.add<Theme>("Theme");
    r.add<ThemePicker>("ThemePicker");
    r.add<vantrel::ThemeManager>("vantrel.ThemeManager");
    // Its service hook is set by wireServices, and without an instance in place the game is told a
    // rotation allowance of 0.
    r.add<RemoteConfig>("RemoteConfig");
    r.add<ServicesInit>("ServicesInit");
    r.add<NativeAndroidScreenshotSharing>("NativeAndroidScreenshotSharing");
    // The ad hooks reach the reward, banner, interstitial and native components through this
    // manager's members, looked up at the time of the call, so a scene may do without it.
    r.add<AdvManager>("AdvManager");
    // The prefix is joined with a dot where C++ writes "::".
    r.add<vantrel::Reward>("vantrel.Reward");
    r.add<vantrel::Banner>("vantrel.Banner");
    r.add<vantrel::Interstitial>("vantrel.Interstitial");
    r.add<NativeADS>("NativeADS");
    r.add<NativeAndroid>("NativeAndroid");
    r.add<ToastMessage>("ToastMessage");
    r.add<AdsDemo>("AdsDemo");
}
