#pragma once
// The fight fixture with what the duel fighters and the trial bosses need: sound sources whose
// plays are recorded, the swing and trial sounds (the hit sounds stay missing: asking for one
// writes a line naming it), the default wooden sword of red quality, a critical multiplier of 1.5, the critical-number template and the red
// weapons' hit effect, and three trial bosses over the fixture templates
// "Spine/ShiLian/boss" (10010, 30010) and "Spine/ShiLian/qiang" (20010) with one line per
// dialogue group ("window", "fight", "dazhao" + the boss id), lines every 8 s for 3 s, the
// finishing line for 2 s, the entry panel's line for 4 s, and an all-clear bonus of 0.25 for
// 10010 from the first full clear. Artifact 20 raises trial damage by 0.1, 21 all damage by 0.05.
#include <string>
#include <vector>

#include "FightTestUtil.h"
#include "battle/BattleHooks.h"
#include "battle/DamageNumberMgr.h"
#include "battle/EffectMgr.h"
#include "battle/WXDigitsCanvasBatch.h"
#include "data/ZhenWuDian.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Text.h"

namespace unittest {

inline void SetParam(std::map<std::string, std::string>& t, const std::string& key, const std::string& value) {
  auto doc = nlohmann::json::parse(t["canshu_cf.json"]);
  bool found = false;
  for (auto& r : doc["root"])
    if (r["key"] == key) r["value"] = value, found = true;
  if (!found) doc["root"].push_back({{"key", key}, {"value", value}});
  t["canshu_cf.json"] = doc.dump();
}

inline void UnitTables(std::map<std::string, std::string>& t) {
  SetParam(t, "critical_harm_num", "1.5");
  SetParam(t, "shi_lian_challenge_dialog_show_interval", "8");
  SetParam(t, "shi_lian_challenge_dialog_show_duration", "3");
  SetParam(t, "shi_lian_challenge_dazhao_dialog_show_duration", "2");
  SetParam(t, "shi_lian_window_dialog_show_duration", "4");
  // The default wooden sword (item 40000) of red quality: its hits show the artifact effect.
  auto items = nlohmann::json::parse(t["currency_cf.json"]);
  for (auto& r : items["root"])
    if (r["item_id"] == 40000) r["quality"] = 6;
  t["currency_cf.json"] = items.dump();
  nlohmann::json bosses = {{"root", nlohmann::json::array()}}, lines = {{"root", nlohmann::json::array()}};
  int row = 0, line = 0;
  for (int id : {10010, 20010, 30010}) {
    const int g = id / 100;  // 100, 200, 300
    bosses["root"].push_back({{"id", ++row}, {"boss_id", id}, {"name", "试炼" + std::to_string(id)},
                              {"weapon_type", row}, {"spine_path", id == 20010 ? "Spine/ShiLian/qiang" : "Spine/ShiLian/boss"},
                              {"limit_time", 60}, {"window_dialog", g + 1}, {"fight_dialog", g + 2}, {"da_zhao_dialog", g + 3},
                              {"open_week", 2 * row - 1}, {"bang_id", row}, {"bg_path", "BG/BG11"},
                              {"da_zhao_sound", "trial_dazhao.mp3"}, {"chu_chang_sound", "trial_chuchang.mp3"},
                              {"shan_bi_sound", "trial_shanbi.mp3"}});
    for (const char* kind : {"window", "fight", "dazhao"}) {
      const int group = g + 1 + (kind[0] == 'w' ? 0 : kind[0] == 'f' ? 1 : 2);
      lines["root"].push_back({{"id", ++line}, {"dialog_id", group}, {"dialog", kind + std::to_string(id)}});
    }
  }
  t["shi_lian_boss_cf.json"] = bosses.dump();
  t["shi_lian_dialog_cf.json"] = lines.dump();
  t["shi_lian_all_pass_add_cf.json"] =
      R"({"root": [{"id": 1, "all_pass_cnt": 1, "boss_id": 10010, "hurt_add_ratio": 2500, "reward_item": 0, "extra_add": 0}]})";
  fighttest::AddRows(t, "shenqi_cf.json",
                     R"([{"id": 20, "shenqi_id": 20, "price": 1, "effect_type1": 19, "effect_value_type1": 1, "effect_value1": 10},
                         {"id": 21, "shenqi_id": 21, "price": 1, "effect_type1": 6, "effect_value_type1": 1, "effect_value1": 5}])");
}

class UnitsFixture : public fighttest::FightFixture {
 protected:
  explicit UnitsFixture(const std::map<std::string, std::string>& docs = {},
                        const std::function<void(std::map<std::string, std::string>&)>& more = {})
      : FightFixture(docs, [more](std::map<std::string, std::string>& t) {
          UnitTables(t);
          if (more) more(t);
        }) {
    auto* audio = engine::GameObject::Find("MusicAndSound");
    auto* music = engine::GameObject::Create("Music", audio)->AddComponent<engine::AudioSource>();
    auto* sound = engine::GameObject::Create("Sound", audio)->AddComponent<engine::AudioSource>();
    auto* mgr = audio->GetComponent<MusicAndSoundManager>();
    mgr->MusicSource = engine::Ref<engine::AudioSource>(music);
    mgr->SoundSource = engine::Ref<engine::AudioSource>(sound);
  }

  // The fight view with the critical-number template and the red weapons' hit effect.
  void OpenView() {
    Open();
    auto& store = engine::AssetStore::Current();
    DamageNumberMgr::Instance->criticalPref = store.LoadSync<engine::TemplateAsset>("Prefabs/Units/CriticalNumber.prefab");
    EffectMgr::Instance->effectDic["ShenQiHitEffect"] =
        store.LoadSync<engine::TemplateAsset>("Prefabs/Units/ShenQiHitEffect.prefab");
  }

  // Every sound started so far, by clip name, in order.
  static std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    for (auto& v : engine::AudioSystem::Current().recorder()->voices()) out.push_back(v.clip);
    return out;
  }
  static int CountOf(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<int>(std::count(v.begin(), v.end(), s));
  }
  static void ClearSounds() { engine::AudioSystem::Current().recorder()->Clear(); }

  // The texts of the critical numbers shown.
  static std::vector<std::string> CriticalTexts() {
    std::vector<std::string> out;
    engine::GameObject* mgr = DamageNumberMgr::Instance->gameObject();
    for (int i = 0; i < mgr->childCount(); ++i)
      if (mgr->GetChild(i)->activeSelf())
        if (auto* t = mgr->GetChild(i)->GetComponentInChildren<engine::Text>(true)) out.push_back(t->text());
    return out;
  }
  static int LiveDigits() { return WXDigitsCanvasBatch::Instance ? WXDigitsCanvasBatch::Instance->alive : 0; }

  void OwnArtifacts(const std::string& list, int passLvCnt = 0) {
    fake().stored["ZhenWuDian"] =
        R"({"passLvCnt":)" + std::to_string(passLvCnt) + R"(,"shenQiList":[)" + list + "]}";
    PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian).Load();
  }
};

}  // namespace unittest
