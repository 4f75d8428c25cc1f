#pragma once
// The two back ends of the channel and the requests to them. Every request goes through the
// platform scene object's web requests (time-out and body cap included) and answers "{}" when
// it fails. A back end whose base address is empty is not there: nothing is sent, the request
// answers "{}" in a later frame, and one log line per back end says so.
#include <functional>
#include <string>

class WWWForm;

namespace engine {
class Settings;
}

namespace corvane {

class ChannelWeb {
 public:
  enum class BackEnd { GameApi = 0, MiniGame = 1 };
  using TextCall = std::function<void(const std::string&)>;

  ChannelWeb() = default;
  ChannelWeb(std::string gameApiBase, std::string miniGameBase);
  // "web.gameApiBase" and "web.miniGameBase".
  static ChannelWeb FromSettings(const engine::Settings& settings);

  const std::string& Base(BackEnd b) const { return base_[Index(b)]; }
  // The full address of a path (with its query) on a back end.
  std::string Url(BackEnd b, const std::string& pathAndQuery) const { return Base(b) + pathAndQuery; }

  void Get(BackEnd b, const std::string& pathAndQuery, const TextCall& answer);
  void PostForm(BackEnd b, const std::string& path, const WWWForm& form, const TextCall& answer);
  void PostJson(BackEnd b, const std::string& path, const std::string& json, const TextCall& answer);

  // Test seam: while set, nothing is sent; every request is answered in a later frame with
  // the text this gives for its back end and path (without the query), as an answer that
  // came over the network would be.
  using Answerer = std::function<std::string(BackEnd, const std::string& path)>;
  void AnswerWith(Answerer answerer) { answerer_ = std::move(answerer); }

 private:
  static int Index(BackEnd b) { return static_cast<int>(b); }
  // False (and "{}" answered in a later frame) when the request cannot go out.
  bool CanSend(BackEnd b, const TextCall& answer);
  // True (and the answer given in a later frame) when the test seam answers instead.
  bool Answered(BackEnd b, const std::string& pathAndQuery, const TextCall& answer);

  std::string base_[2];
  bool toldMissing_[2] = {false, false};
  Answerer answerer_;
};

}  // namespace corvane
