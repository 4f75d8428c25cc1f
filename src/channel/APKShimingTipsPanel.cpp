/*
 * Runs the player's real-name check and judges its answer. SendRenzheng trims the two inputs,
 * checks the layer and its address, then sends one of two requests, chosen by the layer's
 * channel_bi. The answer arrives later in a handler that holds a Ref to the panel and asks Waiting
 * first. A pass goes through Passed, which marks the panel, stores the flag and opens the next
 * panel; a failure only shows a message, so the player can submit again. The input and address
 * checks live in SendRenzheng alone, so the two request methods must be reached through it.
 */
#include "channel/APKShimingTipsPanel.h"

#include <nlohmann/json.hpp>

#include "channel/Chuanshanjia.h"
#include "channel/WebReply.h"
#include "core/GlobalFunc.h"
#include "core/PlatformAddin.h"
#include "core/PlatformMgr.h"
#include "core/UIOpenPanelMgr.h"
#include "engine/core/UnicodeSpace.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"

REGISTER_COMPONENT_NAMED(corvane::APKShimingTipsPanel, "APKShimingTipsPanel", engine::Component) {
  type.Field("_nameInput", &corvane::APKShimingTipsPanel::_nameInput);
  type.Field("_idInput", &corvane::APKShimingTipsPanel::_idInput);
  type.Method("SendRenzheng", &corvane::APKShimingTipsPanel::SendRenzheng);
  type.Method("Close", &corvane::APKShimingTipsPanel::Close);
}

namespace corvane {
namespace {

// Null when the platform facade does not exist or its layer is not a Chuanshanjia, as with the
// offline defaults. Every caller must test for it.
Chuanshanjia* Layer() {
  if (!PlatformMgr::HasInstance()) return nullptr;
  return dynamic_cast<Chuanshanjia*>(PlatformMgr::Instance()._CurSDKBass.get());
}

// One compact line of JSON. The replace handler swaps invalid UTF-8 in a typed name for a
// replacement character, where the default handler would throw.
std::string Json(const nlohmann::ordered_json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

}  // namespace

// Nothing for a text that does not parse or whose fields cannot be read; an empty record when
// there is no data object. {"data":{"error_code":0,"result":{"isok":true}}} fills every level.
std::optional<APKShimingTipsPanel::VerifyIdcardData> APKShimingTipsPanel::ReadVerifyIdcardData(const std::string& text) {
  std::string why;
  std::optional<nlohmann::json> root = reply::ParseObject(text, &why);
  if (!root) return std::nullopt;
  VerifyIdcardData out;
  const nlohmann::json* data = reply::Object(*root, "data");
  if (!data) return out;
  VerifyIdcardDataItem item;
  if (!reply::Read(*data, "error_code", item.error_code)) return std::nullopt;
  if (const nlohmann::json* result = reply::Object(*data, "result")) {
    VerifyIdcardDataResultItem r;
    if (!reply::Read(*result, "isok", r.isok)) return std::nullopt;
    item.result = r;
  }
  out.data = item;
  return out;
}

// Goes through the SDKBass interface and not Layer, so a layer of another type gets the show event
// too.
void APKShimingTipsPanel::Start() { PlatformMgr::Instance()._CurSDKBass->EventRecord("qz_csj_certification_show"); }

void APKShimingTipsPanel::SendRenzheng() {
  // A missing input field counts as empty text and ends in the wrong-input message, as does one
  // holding nothing but spaces.
  const std::string name = engine::TrimUnicodeSpace(_nameInput ? _nameInput->text() : std::string());
  const std::string id = engine::TrimUnicodeSpace(_idInput ? _idInput->text() : std::string());
  if (name.empty() || id.empty()) {
    GlobalFunc::MorePiaoZi(kWrongInput);
    return;
  }
  Chuanshanjia* layer = Layer();
  if (!layer) {
    engine::Log::Warning("Real-name check: this platform layer has no back end for it");
    GlobalFunc::MorePiaoZi(kNetworkError);
    return;
  }
  // A name and an identity-card number travel only over an encrypted connection.
  std::string setting;
  if (!layer->CanSendIdentity(&setting)) {
    engine::Log::Error("Real-name check not sent: " + setting +
                       " must be an https address (plain http only to this machine)");
    GlobalFunc::MorePiaoZi(kNetworkError);
    return;
  }
  // Any family other than ostrel takes the JSON route.
  if (layer->channel_bi == Chuanshanjia::Channel_BI::ostrel) RenZhengOstrel(name, id);
  else RenZhengDyGame(name, id);
}

void APKShimingTipsPanel::RenZhengOstrel(const std::string& nameTex, const std::string& idTex) {
  Chuanshanjia* layer = Layer();
  if (!layer) return;
  WWWForm form;
  form.AddField("realName", nameTex);
  form.AddField("cardNo", idTex);
  engine::Ref<APKShimingTipsPanel> self(this);
  layer->web().PostForm(ChannelWeb::BackEnd::GameApi, "/api/v1/VerifyIdcard", form, [self](const std::string& text) {
    // Submitting twice is allowed; an answer after a pass or after the panel went does nothing.
    if (!self || !self->Waiting()) return;
    // Tested before parsing: "{}" would otherwise read as a record without data and be shown as a
    // refusal, not as a network error.
    if (text == "{}") {
      GlobalFunc::MorePiaoZi(kNetworkError);
      return;
    }
    std::optional<VerifyIdcardData> rev = ReadVerifyIdcardData(text);
    // The order matters: each optional is tested before it is read. An error_code of 0 is not
    // enough; isok must be true as well.
    const bool pass = rev && rev->data && rev->data->error_code == 0 && rev->data->result && rev->data->result->isok;
    // The outcome only: the answer may repeat the identity that was sent.
    engine::Log::Debug("VerifyIdcard jsonText: error_code " +
                       (rev && rev->data ? std::to_string(rev->data->error_code) : std::string("none")) +
                       (pass ? ", pass" : ", no pass"));
    if (!pass) {
      GlobalFunc::MorePiaoZi(kRefused);
      return;
    }
    self->Passed();
    PlatformMgr::Instance()._CurSDKBass->EventRecord("qz_csj_certification_pass");
  });
}

// Same course as RenZhengOstrel, but the body is JSON and a pass is a data.status of exactly 1.
void APKShimingTipsPanel::RenZhengDyGame(const std::string& nameTex, const std::string& idTex) {
  Chuanshanjia* layer = Layer();
  if (!layer) return;
  nlohmann::ordered_json body;
  body["name"] = nameTex;
  body["id_card"] = idTex;
  engine::Ref<APKShimingTipsPanel> self(this);
  layer->web().PostJson(ChannelWeb::BackEnd::MiniGame, "/wechat/id-card-verification", Json(body),
                        [self](const std::string& text) {
                          if (!self || !self->Waiting()) return;
                          if (text == "{}") {
                            GlobalFunc::MorePiaoZi(kNetworkError);
                            return;
                          }
                          std::string why;
                          std::optional<nlohmann::json> root = reply::ParseObject(text, &why);
                          // Points into root, so root has to stay alive as long as data is used.
                          const nlohmann::json* data = root ? reply::Object(*root, "data") : nullptr;
                          int64_t status = 0;
                          const bool hasStatus = data && reply::Read(*data, "status", status);
                          engine::Log::Debug("CheckIsCanShiming jsonText: status " +
                                             (hasStatus ? std::to_string(status) : std::string("none")));
                          if (!hasStatus || status != 1) {
                            GlobalFunc::MorePiaoZi(kRefused);
                            return;
                          }
                          self->Passed();
                          // Passed has already given up the panel's game object, so
                          // ShimingChenggong must keep to the layer and read no member of the
                          // panel.
                          self->ShimingChenggong();
                        });
}

// Tells the back end that this user passed. Nothing waits for the answer, and a failure here does
// not take back the stored flag.
void APKShimingTipsPanel::ShimingChenggong() {
  Chuanshanjia* layer = Layer();
  if (!layer) return;
  nlohmann::ordered_json body;
  body["app_id"] = layer->RankAppKey;
  body["user_id"] = layer->GetDyGameUserid();
  // The answer is only logged; it carries no identity data.
  layer->web().PostJson(ChannelWeb::BackEnd::MiniGame, "/wechat/updateuserrealname", Json(body),
                        [](const std::string& text) { engine::Log::Debug("ShimingChenggong jsonText:" + reply::Quote(text)); });
}

// passed_ is set first, so the answer to a second submission finds Waiting false and cannot open
// the panel twice. Without a panel manager the notice is skipped, but the flag is stored.
void APKShimingTipsPanel::Passed() {
  passed_ = true;
  PlatformMgr::Instance()._CurSDKBass->SaveDataNoCloud(VerifyIdcardKey, "1");
  engine::GameObject::Destroy(gameObject());
  if (UIOpenPanelMgr* mgr = UIOpenPanelMgr::Instance()) mgr->OpenPanel("APKShilingPanel", nullptr);
}

void APKShimingTipsPanel::Close() { engine::GameObject::Destroy(gameObject()); }

}  // namespace corvane
