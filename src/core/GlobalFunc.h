#pragma once
// The game's global utilities: loading art and templates onto the interface, number, time and
// colour formatting, and a few queries about what the screen shows. Nearly everything is
// static; the one instance holds the names of the sounds the game plays by name.
#include <gmpxx.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/EQuality.h"
#include "core/Single.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine
class PMDShowData;

class GlobalFunc : public Single<GlobalFunc> {
 public:

  const std::string BOSS_FIGHT_BGM = "bossBGM.mp3";
  const std::string NORMAL_BGM = "BGM.mp3";
  const std::string FANG_SHI_BGM = "fangshi.mp3";
  const std::string UPGRADE_SOUND = "upgrade.wav";
  const std::string FIGHT_WIN_SOUND = "win.mp3";
  const std::string FIGHT_FAIL_SOUND = "fail.mp3";
  const std::string REWARD_SOUND = "reward.wav";
  const std::string DAO_HIT_SOUND = "daoHit.wav";

  // Replaces every "{index}" of `text` with `value`.
  static void FillBuilder(std::string& text, int index, const std::string& value);
  static const std::string CorvaneShowImgTag;
  // The cached layers of IsNoOpenPanel; looked up again once either is gone.
  static engine::Ref<engine::GameObject> topLayer;
  static engine::Ref<engine::GameObject> openPanel;
  // The attribute snapshot of the attribute totals, by attribute number (EAttribute); built
  // on first use with the attributes 1 to 12 at 0.
  static std::map<int, int64_t> attributeValueDic;

  using ObjectCall = std::function<void(engine::GameObject*)>;

  // Object templates lie under this folder of the asset store and carry this extension.
  static const std::string TemplateFolder;
  static const std::string TemplateExtension;

  // --- Loading onto images ---
  // Callbacks run only when the picture arrived and the image still exists.
  // A texture under the texture folder, set as a whole-picture sprite with its pivot centred.
  static void LoadTextureToImage(const std::string& texPath, engine::Image* image_, std::function<void()> loadDone,
                                 bool isNativeSize);
  // An atlas sprite; a ".png" path is refused (logged, nothing called back).
  static void LoadSpriteToImage(const std::string& texPath, engine::Image* image_, std::function<void()> callback,
                                bool isNoNative);
  // A picture downloaded by the platform scene object, at its native size.
  static void DownloadToImage(const std::string& url, engine::Image* img, std::function<void()> callback);

  // --- Positions ---
  // A world position as a point of the rectangle, through the main camera; (0, 0) when there
  // is none.
  static engine::Vec2 UGUIToLocalPos(engine::Vec3 wpos, engine::RectTransform* localRect);

  // --- Creating objects ---
  // An effect template under "Canvas/EffectPanel", placed at the layer's origin.
  static void ShowEffice(const std::string& name, engine::Vec3 pos, ObjectCall finishCall);
  // A panel template as a child of `parent` filling the area of its anchors, at most once:
  // nothing happens (and nothing is called back) while `parent` has a child of that name.
  // `failCall` (optional, for owners that tidy up) runs instead when no panel is created.
  static void ShowUIPanelToParent(const std::string& name, engine::GameObject* parent, ObjectCall finishCall,
                                  std::function<void()> failCall = {});
  static void ShowUIPanel(const std::string& name, ObjectCall finishCall);
  // Any template of the template folder, under `parent` with its own local placement.
  static void LoadTemplate(const std::string& path, engine::GameObject* parent, ObjectCall finishCall);
  // Destroys every child (at the end of the frame).
  static void ClearChilds(engine::GameObject* parent);

  // --- Queries ---
  // No tab page and no pop-up covers the fight.
  static bool IsNoOpenPanel();
  // The main screen has been entered.
  static bool IsEnterGame();
  static bool IsWindowShow();
  static bool IsCurrencyType(int itemId);

  // --- Platform ---
  // The global time scale during a rewarded advert that pauses the game, and after it.
  static void ADSPause();
  static void ADSResume();
  // One line to the platform interface's log.
  static void Log(const std::string& log);

  // --- Numbers ---
  // Amounts in the myriad units 万 .. 极 with at most two decimals.
  static std::string FormatNum(const mpz_class& value);
  static std::string FormatNum(int64_t value);
  // Digits grouped by threes with commas, no decimals.
  static std::string FormatNumDou(const mpz_class& value);
  static std::string FormatNumDou(int64_t value);
  // Digit sprites of the number font, most significant digit first.
  static std::string GetNumberBitFontText(int64_t number, bool isNeedSubFont);
  static std::string GetSingleNumberBitFontText(const std::string& glyph);
  static std::string GetSingleNumberBitFontText(int64_t number);
  // amount x factor in single precision on a grid of 1/1024, truncated, saturating.
  static int64_t LongMultiFloat(int64_t amount, float factor);
  static int32_t IntMultiFloat(int32_t amount, float factor);

  // --- Time ---
  static std::string FormatTime(int32_t seconds, bool ShowH);
  // A "0" before a single digit.
  static std::string TwoDigits(int64_t v);

  // --- Colours ---
  static std::string GetColor(EQuality quality, bool isChangeWhite = false);
  static engine::Color GetColorObj(EQuality quality);
  static std::string GetColorName(const std::string& str, EQuality quality, bool isChangeWhite = false);
  static std::string GetAdditiveColor();
  static std::string GetDeficientColor();
  static std::string GetAdditiveColorText(const std::string& content);
  static std::string GetDeficientColorText(const std::string& content);
  static engine::Color GetEquipEffectColor(int itemId);

  // --- Attribute totals ---
  // The hero's current total of one attribute (an EAttribute number); Power is the combat
  // power. Computed on every call by the modules that contribute.
  static int64_t GetAttributeValue(int attribute);
  // Snapshots one total; ShowAttributeOffset(attribute) then toasts how far it moved since.
  static void RecordAttribute(int attribute);
  static void ShowAttributeOffset(int attribute);
  // The toast of an attribute change: the attribute's name and the signed change in the
  // colour of a gain or a loss.
  static void ShowAttributeOffset(int attribute, int64_t offset);
  static void InitAttributeDic();

  // --- Floating texts, toasts, marquee, confirm dialog ---
  // Each drops its message silently when its widget, root or panel is absent.
  // A toast on the stacked-toast widget "Canvas/UIMorePiaoZiAddin".
  static void MorePiaoZi(const std::string& tip);
  // The object of the stacked-toast widget, or null outside the main scene.
  static engine::GameObject* GetMorePiaoZiInstance();
  // Toast texts waiting on the widget (0 without one).
  static int32_t GetMorePiaoZiReleaseTip();
  static void ShowGetCurrencyPz(int itemId, const mpz_class& count, bool isUnit);
  static void ShowGetItemPz(int itemId, int32_t count);
  static void ShowResumeCurrencyBuZuPz(int itemId);
  // A text rising from a world position of the fight.
  static void Piaozi(const std::string& piao, engine::Vec3 wpos);
  static void Paomadeng(const PMDShowData& showData);
  // The confirm dialog "DailogPanel" under "Canvas"; a request while one is open is dropped.
  static void ShowDialogPanel(const std::string& Title, const std::string& Ps, std::function<void()> finishCall,
                              const std::string& querenShow = "", const std::string& canelShow = "",
                              std::function<void()> CancelCall = {}, bool isShowCancel = true,
                              bool isSwitchBtnBG = false);

 private:
  friend class Single<GlobalFunc>;
  GlobalFunc() = default;
};
