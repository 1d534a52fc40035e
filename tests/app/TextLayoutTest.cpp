#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/AssetPaths.h"
#include "app/ContentLoader.h"
#include "app/GameScenes.h"
#include "app/GameServices.h"
#include "app/tools/LayoutReport.h"
#include "app/runners/LevelSession.h"
#include "app/PlayerControls.h"
#include "level/Manager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Input.h"
#include "platform/services/LocalRemoteConfig.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "platform/headless/RecordingAnalyticsClient.h"
#include "platform/headless/ScriptedRewardedVideoProvider.h"
#include "platform/sdl/SdlTestSupport.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/sdl/SdlImmediateGui.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SvgTextureCache.h"
#include "progress/GameController.h"
#include "screens/EndgameUI.h"
#include "screens/HomeUI.h"
#include "screens/LevelUI.h"
#include "screens/LoseGameUI.h"
#include "screens/NoticeUI.h"
#include "screens/OptionsUI.h"
#include "screens/PauseUI.h"
#include "screens/PopupUI.h"
#include "screens/RateUI.h"
#include "screens/SettingUI.h"
#include "services/AdsManager.h"
#include "skins/RewardCharacterUI.h"
#include "skins/ShopUI.h"
#include "skins/SpecialOfferUI.h"

namespace tandem {
namespace {

/// The window sizes the layout check resizes to, portrait included.
constexpr std::pair<int, int> kSizes[] = {{800, 600},   {1024, 768},  {1280, 720},
                                          {1920, 1080}, {2560, 1080}, {720, 1280}};

/// The shipped game, headless, on one of its screens; its texts measured with the font and
/// pictures the window draws them with, on a software target that needs no display.
class TextLayout : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    content_ = std::make_unique<GameContent>();
    std::vector<std::string> problems;
    ASSERT_TRUE(ContentLoader::LoadLevels(AssetPaths::Levels(), *content_, problems));
    ContentLoader::AddBackgrounds(*content_);
    ContentLoader::AddSounds(*content_);
  }
  static void TearDownTestSuite() { content_.reset(); }

  void SetUp() override {
    std::string error;
    ASSERT_TRUE(text_.Open("", error)) << error;
    GameScenes::Register(runtime_, *content_, {analytics_, remoteConfig_, videos_});
    runtime_.Scenes().LoadScene(0);
    for (int frame = 0; frame < 600 && !session_.GameSceneReady(); ++frame) runtime_.Frame(kFrame);
    ASSERT_TRUE(session_.GameSceneReady());
  }

  void RunFor(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) runtime_.Frame(kFrame);
  }
  platform::GameObject& Panel(const char* name) { return *runtime_.Find(name); }
  GameController& Progress() { return *GameController::instance; }

  /// Every problem of every text, one line each with the sizes it shows at.
  std::string Problems() {
    std::map<std::string, std::string> sizes;  // problem line -> "800x600 1280x720"
    for (const auto& [w, h] : kSizes) {
      runtime_.Display().SetSize(w, h);
      RunFor(0.1);  // the canvas and the corner buttons refit
      runtime_.SetGui(&gui_);
      gui_.Clear();
      runtime_.Frame(kFrame);  // one frame's immediate-mode labels
      runtime_.SetGui(nullptr);
      const LayoutReport::TextMeasure measure{text_, art_, &gui_};
      for (const auto& place : LayoutReport::Texts(runtime_, measure))
        for (const std::string& problem : place.problems)
          sizes[place.label + " \"" + place.text + "\" " + problem] += " " + std::to_string(w) + "x" + std::to_string(h);
    }
    std::string out;
    for (const auto& [line, at] : sizes) out += line + " (at" + at + ")\n";
    return out;
  }

  /// The height of every text's letters at 1280 x 720, by label.
  std::map<std::string, float> Heights() {
    runtime_.Display().SetSize(1280, 720);
    RunFor(0.1);
    std::map<std::string, float> heights;
    const LayoutReport::TextMeasure measure{text_, art_, nullptr};
    for (const auto& place : LayoutReport::Texts(runtime_, measure)) heights[place.label] = place.bounds.height;
    return heights;
  }
  void SetTextSize(int percent) {
    PlayerOptions options = Progress().Options();
    options.textSize = percent;
    Progress().SetOptions(options);
  }

  static constexpr platform::Seconds kFrame{1.0 / 60.0};
  inline static std::unique_ptr<GameContent> content_;

  testing::SoftwareTarget target_{64, 64};
  platform::SdlText text_{target_.Renderer()};
  platform::SvgTextureCache art_{target_.Renderer(), AssetPaths::Art()};
  platform::SdlImmediateGui gui_;
  platform::RecordingAnalyticsClient analytics_;
  platform::LocalRemoteConfig remoteConfig_;
  platform::ScriptedRewardedVideoProvider videos_;
  platform::Runtime runtime_{1};
  LevelSession session_{runtime_};
};

/// A screen, as a player reaches it, and how long it is given to settle.
struct Stand {
  const char* name;
  std::function<void(TextLayout&)> reach;
};

void PrintTo(const Stand& stand, std::ostream* out) { *out << stand.name; }

/// A screen, at a text size of the Options page (per cent).
using StandAtSize = std::tuple<Stand, int>;

class TextsOfEveryScreen : public TextLayout, public ::testing::WithParamInterface<StandAtSize> {};

// Fault pinned: "Watch to try" and "Wear it now" ran into their buttons' outlines, the
// special offer's subtitle and level 1's hint touched their borders, level 7's cage
// picture was drawn over its hint, and at some sizes more of the same: every text is
// measured on every screen at every window size the layout check uses, at the largest
// text size too.
TEST_P(TextsOfEveryScreen, EveryTextFitsItsBoxWithAMarginAndNothingCoversIt) {
  const auto& [stand, textSize] = GetParam();
  SetTextSize(textSize);
  stand.reach(*this);
  const std::string problems = Problems();
  EXPECT_TRUE(problems.empty()) << problems;
}

void Home(TextLayout& t) {
  t.Panel("SpecialOfferPanel").SetActive(false);
  t.RunFor(0.3);
}
void Playing(TextLayout& t, int level, double seconds) {
  t.session_.BuildLevel(level);
  t.RunFor(seconds);
}

void Remapping(TextLayout& game, bool swap) {
  Home(game);
  SettingUI::Instance()->OnStart();
  game.Panel("ControlsPanel").GetComponent<PopupUI>()->OnStart();
  auto& controls = *game.runtime_.FindComponent<PlayerControls>();
  controls.BeginWait(ControlAction::Right, ControlMap::Device::Controller);
  if (swap) controls.ControllerButtonPressed("leftshoulder");
  controls.BeginWait(ControlAction::Left, ControlMap::Device::Controller);
  if (swap) controls.ControllerButtonPressed("dpright");
  game.RunFor(0.5);
}

void Named(TextLayout& game, int level, platform::Input::Device device) {
  game.runtime_.Inputs().SetLastDevice(device);
  Playing(game, level, 0.5);
}

const Stand kStands[] = {
        Stand{"home", [](TextLayout& game) { Home(game); }},
        Stand{"offer", [](TextLayout& game) { game.RunFor(0.5); }},
        Stand{"settings",
              [](TextLayout& game) {
                Home(game);
                SettingUI::Instance()->OnStart();
                game.RunFor(0.5);
              }},
        Stand{"credits",
              [](TextLayout& game) {
                Home(game);
                SettingUI::Instance()->OnStart();
                SettingUI::Instance()->PressedCreditBtn();
                game.RunFor(0.5);
              }},
        Stand{"controls",
              [](TextLayout& game) {
                Home(game);
                SettingUI::Instance()->OnStart();
                game.Panel("ControlsPanel").GetComponent<PopupUI>()->OnStart();
                game.RunFor(0.5);
              }},
        Stand{"options",
              [](TextLayout& game) {
                Home(game);
                SettingUI::Instance()->OnStart();
                game.Panel("OptionsPanel").GetComponent<OptionsUI>()->OnStart();
                game.RunFor(0.5);
              }},
        // The card waiting for a button, and after a swap, with the longest lines it says
        // under the table.
        Stand{"controls_waiting", [](TextLayout& game) { Remapping(game, false); }},
        Stand{"controls_swapped", [](TextLayout& game) { Remapping(game, true); }},
        Stand{"quit",
              [](TextLayout& game) {
                Home(game);
                game.Panel("QuitPanel").GetComponent<PopupUI>()->OnStart();
                game.RunFor(0.5);
              }},
        Stand{"levels",
              [](TextLayout& game) {
                Home(game);
                game.Progress().bestLevel = 12;
                game.Progress().levelPlay = 12;
                game.Progress().levelUnlock = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
                HomeUI::Instance()->PressedLevelsBtn();
                game.RunFor(0.5);
              }},
        Stand{"shop_try",
              [](TextLayout& game) {
                Home(game);
                ShopUI::Instance()->OnStart();
                ShopUI::Instance()->PressedRightBtn();
                game.RunFor(0.3);
                ShopUI::Instance()->PressedRightBtn();  // skin 2, locked: its try button
                game.RunFor(0.5);
              }},
        Stand{"shop_locked",
              [](TextLayout& game) {
                Home(game);
                ShopUI::Instance()->OnStart();
                ShopUI::Instance()->PressedRightBtn();
                game.RunFor(0.5);
              }},
        Stand{"shop_in_use", [](TextLayout& game) {
                Home(game);
                ShopUI::Instance()->OnStart();
                game.RunFor(0.5);
              }},
        Stand{"result", [](TextLayout& game) {
                Playing(game, 1, 0.5);
                EndgameUI::Instance()->OnStart();
                game.RunFor(0.5);
              }},
        // Fault pinned: "Progress is not being saved" was lost in the banner at the foot of
        // the result panel.
        Stand{"result_not_saved", [](TextLayout& game) {
                Playing(game, 1, 0.5);
                EndgameUI::Instance()->OnStart();
                static_cast<platform::MemoryPreferenceStore&>(game.runtime_.Prefs())
                    .SetSavingProblem("the preferences file is locked by another program");
                game.RunFor(1.5);
              }},
        Stand{"rate", [](TextLayout& game) {
                Playing(game, 5, 0.5);
                EndgameUI::Instance()->OnStart();
                RateUI::Instance()->OnStart();
                game.RunFor(0.5);
              }},
        Stand{"reward", [](TextLayout& game) {
                Playing(game, 10, 0.5);
                EndgameUI::Instance()->OnStart();
                RewardCharacterUI::Instance()->OnStart(1);
                game.RunFor(3.2);
              }},
        Stand{"notice", [](TextLayout& game) {
                Playing(game, 40, 0.5);
                NoticeUI::Instance()->OnStart();
                game.RunFor(0.5);
              }},
        Stand{"lost", [](TextLayout& game) {
                Playing(game, 4, 0.5);
                LoseGameUI::Instance()->OnStart();
                game.RunFor(0.5);
              }},
        Stand{"pause", [](TextLayout& game) {
                Playing(game, 1, 0.5);
                PauseUI::instance->Open();
                game.RunFor(0.5);
              }},
        Stand{"video", [](TextLayout& game) {
                Playing(game, 2, 0.5);
                game.videos_.Ready();
                game.RunFor(0.1);
                AdsManager::instance->ShowRewardedAd([] {}, nullptr);
                game.RunFor(1.0);
              }},
        // The tutorial hints of the first levels, and the held-character hint of level 7
        // once its picture of the cage shows.
        Stand{"level1", [](TextLayout& game) { Playing(game, 1, 0.5); }},
        Stand{"level2", [](TextLayout& game) { Playing(game, 2, 0.5); }},
        Stand{"level3", [](TextLayout& game) { Playing(game, 3, 0.5); }},
        Stand{"level6", [](TextLayout& game) { Playing(game, 6, 0.5); }},
        Stand{"level7", [](TextLayout& game) { Playing(game, 7, 3.6); }},
        // The hints that name keys or controller buttons.
        Stand{"level1_keyboard", [](TextLayout& game) { Named(game, 1, platform::Input::Device::Keyboard); }},
        Stand{"level2_keyboard", [](TextLayout& game) { Named(game, 2, platform::Input::Device::Keyboard); }},
        Stand{"level3_keyboard", [](TextLayout& game) { Named(game, 3, platform::Input::Device::Keyboard); }},
        Stand{"level1_controller", [](TextLayout& game) { Named(game, 1, platform::Input::Device::Controller); }},
        Stand{"level2_controller", [](TextLayout& game) { Named(game, 2, platform::Input::Device::Controller); }},
        Stand{"level3_controller", [](TextLayout& game) { Named(game, 3, platform::Input::Device::Controller); }},
};

class TextsOfEveryScreenGrow : public TextLayout, public ::testing::WithParamInterface<Stand> {};

// Fault pinned: a text grown by the text size that no longer fitted its box shrank
// below the size it was laid out at (the credits' lines came out less than half as tall):
// at the largest size no text is smaller than at the smallest, every screen has texts
// clearly bigger, and the tutorial hints, which players read while they play, most of all.
TEST_P(TextsOfEveryScreenGrow, AtTheLargestTextSize) {
  GetParam().reach(*this);
  const auto small = Heights();
  SetTextSize(150);
  const auto large = Heights();
  int grown = 0;
  std::string smaller, hints;
  for (const auto& [label, height] : small) {
    const auto found = large.find(label);
    if (found == large.end()) continue;
    if (found->second >= 1.25f * height) ++grown;
    if (found->second < height - 1.0f) smaller += " " + label;
    if (label.find("Tutorial/Hint") != std::string::npos && found->second < 1.3f * height) hints += " " + label;
  }
  EXPECT_TRUE(smaller.empty()) << "drawn smaller:" << smaller;
  EXPECT_GT(grown, 0) << "no text is a quarter taller";
  EXPECT_TRUE(hints.empty()) << "hints not a third taller:" << hints;
}

INSTANTIATE_TEST_SUITE_P(Screens, TextsOfEveryScreenGrow, ::testing::ValuesIn(kStands),
                         [](const auto& param) { return std::string(param.param.name); });

INSTANTIATE_TEST_SUITE_P(Screens, TextsOfEveryScreen, ::testing::Combine(::testing::ValuesIn(kStands), ::testing::Values(100, 150)),
                         [](const auto& param) {
                           return std::string(std::get<0>(param.param).name) + "_text" +
                                  std::to_string(std::get<1>(param.param));
                         });

}  // namespace
}  // namespace tandem
