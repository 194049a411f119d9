#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "framework/ServiceRegistration.h"
#include "framework/ui/windows/BaseUI.h"
#include "game/shell/ShellServices.h"
#include "game/ui/widgets/ScreenHelpers.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine
class HomeEntries;

// The home tab pages.
enum class HomeMenu : int32_t { Shop = 0, Collection = 1, Home = 2, SkinShop = 3, Rank = 4 };

// The lobby: the next level, gold and avatar, the start button, the tab bar,
// the reward arrivals played on entry, and the feature entries of its left
// and right columns (HomeEntries).
class HomeUI : public GameFrame::BaseUI, public IHomeWindowService {
 public:
  static constexpr engine::Vector2 kTabSize{186.0f, 227.82629f};
  static constexpr engine::Vector2 kTabSelectedSize{328.3605f, 227.82629f};
  // Canvas units kept under the tab bar while banner ads show (a banner is 110 high).
  static constexpr float kBannerRoom = 114;

  HomeUI();
  ~HomeUI() override;

  HomeMenu SelectMenu() const { return selectMenu_; }
  void SwitchMenu(HomeMenu page);
  // A flying reward reached its icon: the transform's grandparent names the group.
  void ShowResEffect(engine::Transform& at) override;
  void ShowRaceUp(int32_t count) { PlayArrival(arrivals_[0], count); }
  void ShowLevelDuelUp(int32_t count) { PlayArrival(arrivals_[1], count); }
  void ShowPassLevelUp(int32_t count) { PlayArrival(arrivals_[2], count); }

  void Awake() override;
  void OpenLater() override;
  void Dispose() override;

  // The pass entry's group and its red dot, refreshed by the pass window when it closes.
  void CheckPassActive();
  void UpdateRP_Pass();
  HomeEntries* Entries() const { return entries_.get(); }

  // The outlet the coin counter widget takes over: "txt_Coin" under "Btn_Coin".
  engine::Text* CoinText() const { return txtCoin_; }

 private:
  struct Arrival {
    std::string group, show, text, icon;
    float peak = 0, rest = 0;
    engine::GameObject* groupGo = nullptr;
    engine::GameObject* showGo = nullptr;
    engine::Text* textTx = nullptr;
    engine::GameObject* iconGo = nullptr;
    engine::SequencePtr sequence;
  };
  struct Tab {
    HomeMenu page;
    const char* button;
    engine::GameObject* go = nullptr;
  };

  void RefreshCoin();
  void RefreshLevel();
  void RefreshHead();
  void RefreshMenuMarks();
  void CloseOtherMenuWindows();
  void OpenTabWindow(const char* window, HomeMenu page);
  void PlayArrival(Arrival& a, int32_t count);
  static engine::Routine PlayArrivalEffects(std::weak_ptr<GameFrame::BaseUI> window);

  HomeMenu selectMenu_ = HomeMenu::Home;
  std::array<Tab, 5> tabs_{{{HomeMenu::Shop, "Btn_Shop"},
                            {HomeMenu::Collection, "Btn_Collection"},
                            {HomeMenu::Home, "Btn_Home"},
                            {HomeMenu::SkinShop, "Btn_SkinMall"},
                            {HomeMenu::Rank, "Btn_Rank"}}};
  std::array<Arrival, 3> arrivals_;
  engine::Text* txtLevel_ = nullptr;
  engine::Text* txtCoin_ = nullptr;
  engine::Image* headIcon_ = nullptr;
  engine::GameObject* menu_ = nullptr;
  engine::Button* christmasEntry_ = nullptr;  // the holiday entry, bound while the window lives
  ScreenListeners listeners_;
  std::unique_ptr<HomeEntries> entries_;
  GameFrame::ServiceRegistration homeRegistration_;
};
