#pragma once
// The real-name panel: the player's name and identity-card number, checked by the channel's
// back end. A pass stores the real-name flag and shows the success notice; the panel stays for
// another try after a failure. Its close button (the template's) leaves it without storing or
// sending anything: the gate opens it again at the next entry into the main scene.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/InputField.h"

namespace corvane {

class APKShimingTipsPanel : public engine::Component {
 public:
  static constexpr const char* VerifyIdcardKey = "VerifyIdcard";
  static constexpr const char* kWrongInput = "输入有误，请重新输入";
  static constexpr const char* kNetworkError = "网络异常，请重新点击认证";
  static constexpr const char* kRefused = "实名认证失败或者未成年，请重新认证";

  // Reply records of the publisher's identity check.
  struct VerifyIdcardDataResultItem {
    bool isok = false;
  };
  struct VerifyIdcardDataItem {
    int32_t error_code = 0;
    std::optional<VerifyIdcardDataResultItem> result;
  };
  struct VerifyIdcardData {
    std::optional<VerifyIdcardDataItem> data;
  };
  // The record of an answer, or nothing when it is not of that shape (a refusal).
  static std::optional<VerifyIdcardData> ReadVerifyIdcardData(const std::string& text);

  engine::Ref<engine::InputField> _nameInput;  // template
  engine::Ref<engine::InputField> _idInput;    // template

  void Start() override;
  void SendRenzheng();
  void RenZhengOstrel(const std::string& nameTex, const std::string& idTex);
  void RenZhengDyGame(const std::string& nameTex, const std::string& idTex);
  void ShimingChenggong();
  // The template's close: the panel goes, nothing is stored or sent.
  void Close();

 private:
  // A pass: the flag, the panel gone, the success notice.
  void Passed();
  // Whether an answer still counts: the panel is there and has not passed yet.
  bool Waiting() const { return !passed_; }
  bool passed_ = false;
};

}  // namespace corvane
