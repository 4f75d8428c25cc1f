// The real program in a window, on a virtual X display (Xvfb): the test starts its own
// display, runs wuxia-idle with a script, and checks the screenshot and the object dump.
// The fixture's settings choose SDL's software renderer: the same drawing on every machine,
// and no GL driver threads for the leak checker to trip over at exit.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "engine/host/Host.h"
#include "engine/host/Runtime.h"
#include "engine/scene/LogMessages.h"
#include "engine/render/ImmediateGui.h"
#include "engine/render/PixelImage.h"
#include "StandInBackEnd.h"
#include "support/Harness.h"

using engine::PixelImage;
using testing_support::FixturePath;
using testing_support::TempDir;

namespace {

// The guide document of a player who has seen the opening story (it would cover the screen).
const std::string kStorySeen = "{\"id\":1,\"isNew\":false}";

std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream ss(path ? path : "");
  std::string dir;
  while (std::getline(ss, dir, ':')) {
    auto p = std::filesystem::path(dir) / name;
    if (!dir.empty() && ::access(p.c_str(), X_OK) == 0) return p.string();
  }
  return {};
}

// Starts a child with the given arguments; its output goes to `outFile` (none when empty).
pid_t Spawn(const std::vector<std::string>& args, const std::string& outFile, const std::string& display) {
  pid_t pid = ::fork();
  if (pid != 0) return pid;
  if (!outFile.empty()) {
    int fd = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    ::close(fd);
  }
  if (!display.empty()) ::setenv("DISPLAY", display.c_str(), 1);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

// Exit code, or -1 when it had to be killed after `seconds`.
int Wait(pid_t pid, double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  while (std::chrono::steady_clock::now() < end) {
    pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return -1;
}

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// One virtual display for the test; it picks a free display number itself.
class VirtualDisplay {
 public:
  bool Start(std::string& error) {
    std::string xvfb = FindOnPath("Xvfb");
    if (xvfb.empty()) {
      error = "Xvfb is not installed";
      return false;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
      error = "no pipe";
      return false;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      int devnull = ::open("/dev/null", O_WRONLY);
      ::dup2(devnull, 1);
      ::dup2(devnull, 2);
      std::string fd = std::to_string(fds[1]);
      ::execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1400x24", "-nolisten", "tcp",
              "-noreset", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end && number.find('\n') == std::string::npos) {
      if (::poll(&p, 1, 200) > 0) {
        char buf[32];
        ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        number.append(buf, static_cast<size_t>(n));
      }
    }
    ::close(fds[0]);
    if (number.find('\n') == std::string::npos) {
      error = "Xvfb did not start";
      return false;
    }
    display_ = ":" + number.substr(0, number.find('\n'));
    return true;
  }
  ~VirtualDisplay() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      Wait(pid_, 10);
    }
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

struct GameRun {
  int exitCode = 0;
  std::string output;
};

GameRun RunGame(const VirtualDisplay& x, const TempDir& dir, const std::string& script, std::vector<std::string> extra = {}) {
  auto scriptFile = dir.path() / "run.script";
  std::ofstream(scriptFile) << script;
  std::vector<std::string> args{WUXIA_IDLE_BINARY, "--assets", FixturePath("window").string(), "--data-dir",
                                (dir.path() / "data").string(), "--script", scriptFile.string()};
  args.insert(args.end(), extra.begin(), extra.end());
  auto out = dir.path() / "out.txt";
  pid_t pid = Spawn(args, out.string(), x.display());
  GameRun r;
  r.exitCode = Wait(pid, 120);
  r.output = ReadFile(out);
  return r;
}

#define NEED_DISPLAY(x)                                          \
  VirtualDisplay x;                                              \
  {                                                              \
    std::string why;                                             \
    if (!x.Start(why)) {                                         \
      if (why == "Xvfb is not installed")                        \
        GTEST_SKIP() << "Skipped: Xvfb is not installed (package xvfb); the window test needs a display"; \
      FAIL() << why;                                             \
    }                                                            \
  }

// The display of window runs inside this process. The engine keeps SDL's video subsystem, and
// with it the connection to the display, until the process ends, so every in-process run of
// the program (a repeated test among them) draws on this one display; it ends with the process.
const VirtualDisplay* InProcessDisplay(std::string& why) {
  static VirtualDisplay display;
  static std::string error;
  static const bool started = display.Start(error);
  why = error;
  return started ? &display : nullptr;
}

#define NEED_IN_PROCESS_DISPLAY(x)                               \
  const VirtualDisplay* x##_ptr = nullptr;                       \
  {                                                              \
    std::string why;                                             \
    x##_ptr = InProcessDisplay(why);                             \
    if (!x##_ptr) {                                              \
      if (why == "Xvfb is not installed")                        \
        GTEST_SKIP() << "Skipped: Xvfb is not installed (package xvfb); the window test needs a display"; \
      FAIL() << why;                                             \
    }                                                            \
  }                                                              \
  const VirtualDisplay& x = *x##_ptr

struct Rgb {
  int r, g, b;
};
Rgb At(const PixelImage& img, int x, int y) {
  const uint8_t* p = img.At(x, y);
  return {p[0], p[1], p[2]};
}
// The ingot shop in the window: the shop, a good's detail, the level-up panel after a purchase
// of privilege experience, and the privilege panel; each screenshot shows its panel over what
// came before it.
TEST(Window, TheIngotShopItsDetailTheLevelUpAndThePrivilegePanelDraw) {
  NEED_DISPLAY(x);
  TempDir dir;
  const std::string data = (dir.path() / "data").string();
  std::filesystem::create_directories(data);
  for (auto [key, text] : {std::pair<std::string, std::string>{"YingsiZhengceKey", "1"}, {"Guid", kStorySeen}}) {
    std::vector<std::string> plant{WUXIA_SAVE_BINARY, "--encode", key, text, "--data-dir", data};
    ASSERT_EQ(Wait(Spawn(plant, "", ""), 30), 0) << key;
  }
  const std::string panels = "Canvas/OpenPanelMgr/";
  const std::string list = panels + "UIChongZhiPanel/animaNode/BG/shopView/Content/";
  const std::vector<std::string> names = {"main", "shop", "detail", "levelup", "privilege"};
  auto shot = [&](const std::string& n) { return (dir.path() / (n + ".png")).string(); };
  auto script = dir.path() / "shop.script";
  std::ofstream(script) << "wait 3\nplayer Currency.AddValue 12 1000\nscreenshot " << shot("main") << "\n"
                        << "tap Canvas/RootPanel/MainPanel/R/UIYuanbaoBtn\nwait 1.5\nscreenshot " << shot("shop") << "\n"
                        << "tap " << list << "Group0/Item0\nwait 1\nscreenshot " << shot("detail") << "\n"
                        << "tap " << panels << "UIYuanBaoShopItemDetailPanel/animaNode/BG/CloseBtn\nwait 0.5\n"
                        << "tap " << list << "Group1/Item2\nwait 1.5\nscreenshot " << shot("levelup") << "\n"
                        << "dump " << panels << "UITeQuanUpgradePanel/animaNode/BG/Lv\n"
                        << "tap " << panels << "UITeQuanUpgradePanel/animaNode/BG/btnGet\nwait 1.5\n"
                        << "tap Canvas/RootPanel/MainPanel/R/UIYuanbaoBtn\nwait 1.5\n"
                        << "tap " << panels << "UIChongZhiPanel/animaNode/BG/expEntry\nwait 1.5\nscreenshot " << shot("privilege")
                        << "\ndump " << panels << "UITeQuanPanel/animaNode/BG/btnGroup\nquit\n";
  std::vector<std::string> args{WUXIA_IDLE_BINARY, "--seed", "7", "--data-dir", data, "--script", script.string()};
  auto out = dir.path() / "out.txt";
  ASSERT_EQ(Wait(Spawn(args, out.string(), x.display()), 120), 0) << ReadFile(out);
  const std::string log = ReadFile(out);
  EXPECT_NE(log.find("txtNewLv [Text] \"1\""), std::string::npos) << log;
  EXPECT_NE(log.find("AlreadyGetFlag [Text, LangConfigSetStr] \"已领取\""), std::string::npos) << log;
  std::vector<std::shared_ptr<PixelImage>> imgs;
  for (const auto& n : names) {
    auto img = PixelImage::Load(shot(n));
    ASSERT_TRUE(img) << n << "\n" << log;
    if (const char* keep = std::getenv("WUXIA_KEEP_SCREENSHOTS"))
      img->SavePng((std::filesystem::path(keep) / ("ingot-" + n + ".png")).string());
    std::set<int> colours;
    for (int yy = 0; yy < img->height(); yy += 4)
      for (int xx = 0; xx < img->width(); xx += 4) {
        Rgb p = At(*img, xx, yy);
        colours.insert(p.r << 16 | p.g << 8 | p.b);
      }
    EXPECT_GT(colours.size(), 20u) << n << " is (nearly) one flat colour";
    imgs.push_back(std::move(img));
  }
  // Each panel changes much of the screen against the one before it.
  for (size_t i = 1; i < imgs.size(); ++i) {
    SCOPED_TRACE(names[i]);
    int changed = 0;
    for (int yy = 0; yy < imgs[i]->height(); yy += 2)
      for (int xx = 0; xx < imgs[i]->width(); xx += 2) {
        Rgb a = At(*imgs[i - 1], xx, yy), b = At(*imgs[i], xx, yy);
        changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30;
      }
    EXPECT_GT(changed, imgs[i]->width() * imgs[i]->height() / 4 / 20) << "less than a twentieth of the screen changed";
  }
}

// The storage tower in the window on the shipped game: the tower panel with its three layers of
// slots, the unlock panel of slot 101 and, once it is unlocked, the store panel with the worn
// sword's row. Planted: consent, every feature, 3 剑木 and a worn 铁剑 (index 17).
TEST(Window, TheTowerItsUnlockPanelAndItsStorePanelDrawTheirSlotsCellsAndTexts) {
  NEED_DISPLAY(x);
  TempDir dir;
  const std::string data = (dir.path() / "data").string();
  std::filesystem::create_directories(data);
  const std::string open = "{\"data\":[true,true,true,true,true,true,true,true,true,true,true,true,true,true]}";
  std::string purse = "{\"data\":[";
  for (int id = 1; id <= 17; ++id)
    purse += "{\"configId\":" + std::to_string(id) + ",\"index\":" + std::to_string(id - 1) + ",\"cnt\":0,\"bigCnt\":\"" +
             (id == 9 ? "3" : "0") + "\",\"unlock\":true,\"isNew\":false},";
  purse += "{\"configId\":10010,\"index\":17,\"cnt\":1,\"bigCnt\":\"0\",\"unlock\":true,\"isNew\":false}],\"index\":18,"
           "\"restartRewards\":[]}";
  const std::string worn = "{\"equipWeaponIndex\":17,\"equipHuJiaIndex\":0,\"jianCriticalLv\":1,\"qiangCriticalLv\":1,"
                           "\"daoCriticalLv\":1,\"equipItems\":[]}";
  for (auto [key, text] : {std::pair<std::string, std::string>{"YingsiZhengceKey", "1"},
                           {"SystemOpen", open},
                           {"Guid", kStorySeen},
                           {"Currency", purse},
                           {"Equipment", worn}}) {
    std::vector<std::string> plant{WUXIA_SAVE_BINARY, "--encode", key, text, "--data-dir", data};
    ASSERT_EQ(Wait(Spawn(plant, "", ""), 30), 0) << key;
  }
  const std::string panel = "Canvas/OpenPanelMgr/UILingLongTaPanel/animaNode/BG/Layer1/Slot101";
  auto shot = [&](const char* name) { return (dir.path() / name).string(); };
  auto script = dir.path() / "tower.script";
  std::ofstream(script) << "wait 3\n"
                        << "tap Canvas/RootPanel/MainPanel/R/LingLongTaBtn\nwait 1\nscreenshot " << shot("tower.png") << "\n"
                        << "tap " << panel << "\nwait 1\nscreenshot " << shot("unlock.png") << "\n"
                        << "tap Canvas/OpenPanelMgr/UILingLongTaUnlockPanel/animaNode/BG/btnUnlock\nwait 1\n"
                        << "tap Canvas/RootPanel/MainPanel/R/LingLongTaBtn\nwait 1\ntap " << panel << "\nwait 1\n"
                        << "screenshot " << shot("store.png") << "\nquit\n";
  std::vector<std::string> args{WUXIA_IDLE_BINARY, "--seed", "7", "--data-dir", data, "--script", script.string()};
  auto out = dir.path() / "out.txt";
  ASSERT_EQ(Wait(Spawn(args, out.string(), x.display()), 120), 0) << ReadFile(out);
  std::map<std::string, std::shared_ptr<PixelImage>> shots;
  for (const char* name : {"tower.png", "unlock.png", "store.png"}) {
    auto img = PixelImage::Load(shot(name));
    ASSERT_TRUE(img) << name << "\n" << ReadFile(out);
    if (const char* keep = std::getenv("WUXIA_KEEP_SCREENSHOTS")) img->SavePng((std::filesystem::path(keep) / name).string());
    shots[name] = std::move(img);
  }
  auto count = [&](const char* name, int x0, int y0, int x1, int y1, auto pred) {
    int n = 0;
    for (int yy = y0; yy < y1; ++yy)
      for (int xx = x0; xx < x1; ++xx) n += pred(At(*shots[name], xx, yy));
    return n;
  };
  auto caption = [](Rgb p) { return p.r > 220 && p.g > 200 && p.b > 130 && p.b < 210; };  // #FFE8B0
  auto dark = [](Rgb p) { return p.r < 90 && p.g < 90 && p.b < 90; };
  auto red = [](Rgb p) { return p.r > 200 && p.g < 70 && p.b < 70; };
  // Half a pixel per layout unit, rows from the top. The tower: three layer captions, four
  // locked slots each (the dark mask with the cost), the red dot on slot 101 alone.
  for (int layer = 0; layer < 3; ++layer) {
    SCOPED_TRACE("layer " + std::to_string(layer + 1));
    const int top = 355 + 200 * layer;
    EXPECT_GT(count("tower.png", 200, top, 340, top + 30, caption), 40) << "no caption";
    for (int slot = 0; slot < 4; ++slot) {
      SCOPED_TRACE("slot " + std::to_string(slot + 1));
      const int x0 = 48 + 115 * slot;
      EXPECT_GT(count("tower.png", x0, top + 50, x0 + 100, top + 150, dark), 2500) << "no lock mask";
      EXPECT_GT(count("tower.png", x0 + 45, top + 85, x0 + 65, top + 115, caption), 10) << "no cost";
    }
  }
  EXPECT_GT(count("tower.png", 128, 405, 148, 425, red), 60) << "no red dot on slot 101";
  EXPECT_EQ(count("tower.png", 243, 405, 263, 425, red), 0) << "a red dot on slot 102";
  // The unlock panel's title over the blurred tower.
  EXPECT_GT(count("unlock.png", 200, 455, 340, 485, caption), 40) << "no unlock title";
  // The store panel: one row (its box, the sword's white name and the green worn mark).
  auto rowBox = [](Rgb p) { return std::abs(p.r - 0x4A) < 8 && std::abs(p.g - 0x3B) < 8 && std::abs(p.b - 0x2E) < 8; };
  auto white = [](Rgb p) { return p.r > 220 && p.g > 220 && p.b > 220; };
  auto wornMark = [](Rgb p) { return std::abs(p.r - 0x5D) < 10 && std::abs(p.g - 0x93) < 10 && std::abs(p.b - 0x43) < 10; };
  EXPECT_GT(count("store.png", 50, 265, 490, 355, rowBox), 10000) << "no row";
  EXPECT_GT(count("store.png", 150, 276, 215, 304, white), 30) << "no name";
  EXPECT_GT(count("store.png", 315, 273, 370, 295, wornMark), 400) << "no worn mark";
  EXPECT_LT(count("store.png", 50, 380, 490, 470, rowBox), 500) << "a second row";
}

// The duel panel's exchange tab in the window, opened by script: the bare duel panel first, then
// the exchange page with its rows (their boxes, item cells and price boxes with the prices).
TEST(Window, TheDuelExchangeTabDrawsItsRowsWithTheirPrices) {
  NEED_DISPLAY(x);
  TempDir dir;
  const std::string data = (dir.path() / "data").string();
  std::filesystem::create_directories(data);
  const std::string open = "{\"data\":[false,false,false,false,false,false,false,false,false,true,false,false,false,false]}";
  for (auto [key, text] : {std::pair<std::string, std::string>{"YingsiZhengceKey", "1"}, {"SystemOpen", open},
                           {"Guid", kStorySeen}}) {
    std::vector<std::string> plant{WUXIA_SAVE_BINARY, "--encode", key, text, "--data-dir", data};
    ASSERT_EQ(Wait(Spawn(plant, "", ""), 30), 0) << key;
  }
  auto shot = [&](const char* name) { return (dir.path() / name).string(); };
  auto script = dir.path() / "exchange.script";
  std::ofstream(script) << "wait 3\ntap Canvas/RootPanel/MainPanel/R/btnDuiJue\nwait 1\nscreenshot " << shot("duel.png") << "\n"
                        << "tap Canvas/OpenPanelMgr/UIDuiJuePanel/Root/Tabs/btnExchange\nwait 1\nscreenshot "
                        << shot("exchange.png") << "\nquit\n";
  std::vector<std::string> args{WUXIA_IDLE_BINARY, "--seed", "7", "--data-dir", data, "--script", script.string()};
  auto out = dir.path() / "out.txt";
  ASSERT_EQ(Wait(Spawn(args, out.string(), x.display()), 120), 0) << ReadFile(out);
  std::map<std::string, std::shared_ptr<PixelImage>> shots;
  for (const char* name : {"duel.png", "exchange.png"}) {
    auto img = PixelImage::Load(shot(name));
    ASSERT_TRUE(img) << name << "\n" << ReadFile(out);
    if (const char* keep = std::getenv("WUXIA_KEEP_SCREENSHOTS")) img->SavePng((std::filesystem::path(keep) / name).string());
    shots[name] = std::move(img);
  }
  auto count = [&](const char* name, int x0, int y0, int x1, int y1, auto pred) {
    int n = 0;
    for (int yy = y0; yy < y1; ++yy)
      for (int xx = x0; xx < x1; ++xx) n += pred(At(*shots[name], xx, yy));
    return n;
  };
  auto rowBox = [](Rgb p) { return std::abs(p.r - 0x4A) < 8 && std::abs(p.g - 0x3B) < 8 && std::abs(p.b - 0x2E) < 8; };
  auto priceBox = [](Rgb p) { return std::abs(p.r - 0x3A) < 6 && std::abs(p.g - 0x2F) < 6 && std::abs(p.b - 0x25) < 6; };
  auto price = [](Rgb p) { return p.r > 220 && p.g > 200 && p.b > 130 && p.b < 210; };  // #FFE8B0
  // Half a pixel per layout unit, rows from the top: rows of 450 x 100 px from y 336, 106 px
  // apart, each with its price box at the right.
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    const int top = 336 + 106 * row;
    EXPECT_GT(count("exchange.png", 45, top, 495, top + 100, rowBox), 15000) << "no row box";
    EXPECT_LT(count("duel.png", 45, top, 495, top + 100, rowBox), 2000) << "the bare duel panel has rows";
    EXPECT_GT(count("exchange.png", 350, top + 28, 480, top + 72, priceBox), 1500) << "no price box";
    EXPECT_GT(count("exchange.png", 380, top + 35, 480, top + 65, price), 20) << "no price";
  }
}

// The bag in the window on the shipped game: the list with the 铁剑 selected, its details and
// its buttons. Planted: consent, every feature, the fourth mission (selling is open), a 木剑
// and a 铁剑.
TEST(Window, TheBagDrawsItsCellsTheSelectedSwordsDetailsAndItsButtons) {
  NEED_DISPLAY(x);
  TempDir dir;
  const std::string data = (dir.path() / "data").string();
  std::filesystem::create_directories(data);
  const std::string open = "{\"data\":[true,true,true,true,true,true,true,true,true,true,true,true,true,true]}";
  const std::string mission = "{\"curMissionId\":4,\"curMissionTarValue\":0,\"isAllFinish\":false,\"defeatProgress\":[]}";
  for (auto [key, text] : {std::pair<std::string, std::string>{"YingsiZhengceKey", "1"},
                           {"SystemOpen", open},
                           {"Guid", kStorySeen},
                           {"Mission", mission}}) {
    std::vector<std::string> plant{WUXIA_SAVE_BINARY, "--encode", key, text, "--data-dir", data};
    ASSERT_EQ(Wait(Spawn(plant, "", ""), 30), 0) << key;
  }
  const std::string page = "Canvas/RootPanel/MainPanel/TopLayer/UIBagPanel/";
  const auto shot = (dir.path() / "bag.png").string();
  auto script = dir.path() / "bag.script";
  std::ofstream(script) << "wait 3\nplayer Currency.AddValue 10000 1\nplayer Currency.AddValue 10010 1\n"
                        << "tap Canvas/RootPanel/MainPanel/Bottom/btnBag\nwait 1\n"
                        << "tap " << page << "bagItemView/Viewport/Content/bagItem10000\nwait 0.5\n"
                        << "tap " << page << "bagItemView/Viewport/Content/bagItem10010\nwait 1\n"
                        << "screenshot " << shot << "\ndump " << page << "btnWear\nquit\n";
  std::vector<std::string> args{WUXIA_IDLE_BINARY, "--seed", "7", "--data-dir", data, "--script", script.string()};
  auto out = dir.path() / "out.txt";
  ASSERT_EQ(Wait(Spawn(args, out.string(), x.display()), 120), 0) << ReadFile(out);
  auto img = PixelImage::Load(shot);
  ASSERT_TRUE(img) << ReadFile(out);
  if (const char* keep = std::getenv("WUXIA_KEEP_SCREENSHOTS")) img->SavePng((std::filesystem::path(keep) / "bag.png").string());
  auto count = [&](int x0, int y0, int x1, int y1, auto pred) {
    int n = 0;
    for (int yy = y0; yy < y1; ++yy)
      for (int xx = x0; xx < x1; ++xx) n += pred(At(*img, xx, yy));
    return n;
  };
  auto near = [](Rgb p, int r, int g, int b) { return std::abs(p.r - r) < 8 && std::abs(p.g - g) < 8 && std::abs(p.b - b) < 8; };
  auto cellFill = [&](Rgb p) { return near(p, 0xF3, 0xE9, 0xD2); };
  auto equipBg = [&](Rgb p) { return near(p, 0xE3, 0xD3, 0xB0); };
  auto selected = [](Rgb p) { return p.r > 200 && p.g < 60 && p.b < 40; };
  // Half a pixel per layout unit, rows from the top. The list below the tabs: two cells side by
  // side in the middle of the row, the 铁剑 first and framed red, the 木剑 framed black.
  EXPECT_GT(count(145, 632, 265, 694, cellFill), 3000) << "no first cell";
  EXPECT_GT(count(275, 632, 395, 694, cellFill), 3000) << "no second cell";
  EXPECT_GT(count(140, 628, 270, 698, selected), 100) << "the selected cell is not framed red";
  EXPECT_LT(count(270, 628, 400, 698, selected), 20) << "the other cell is framed red";
  EXPECT_LT(count(10, 632, 137, 694, cellFill) + count(402, 632, 530, 694, cellFill), 500) << "a third cell";
  // The details: the equipment background behind the texts.
  EXPECT_GT(count(190, 110, 500, 370, equipBg), 20000) << "no equipment background";
  // The sell, wear and strengthen buttons in one row: none is the page's flat colour.
  auto pageBg = [&](Rgb p) { return near(p, 0xEA, 0xDF, 0xC8); };
  for (int x0 : {35, 168, 300}) EXPECT_LT(count(x0, 480, x0 + 80, 510, pageBg), 300) << "no button at " << x0;
  EXPECT_NE(ReadFile(out).find("Label [Text] \"装备了\""), std::string::npos) << ReadFile(out);
}

// The rebirth hall's artifact page and the summary of a new run in the window on the shipped
// game. Planted: consent, the story seen, every feature, a cleared run traded in (the summary
// waits), the first artifact owned, 100000 silver and 3 rebirth tokens and one talent.
TEST(Window, TheRebirthSummaryAndTheHallsArtifactPageDrawTheirCellsAndRows) {
  NEED_DISPLAY(x);
  TempDir dir;
  const std::string data = (dir.path() / "data").string();
  std::filesystem::create_directories(data);
  const std::string open = "{\"data\":[true,true,true,true,true,true,true,true,true,true,true,true,true,true]}";
  const std::string hall = "{\"gameTime\":0,\"fastPassTime\":2400,\"maxPower\":150000,\"passLvCnt\":1,\"isCheckTime\":true,"
                           "\"extraTime\":0,\"restartState\":true,\"shenQiList\":[101]}";
  std::string purse = "{\"data\":[";
  for (int id = 1; id <= 17; ++id)
    purse += std::string(id > 1 ? "," : "") + "{\"configId\":" + std::to_string(id) + ",\"index\":" + std::to_string(id - 1) +
             ",\"cnt\":0,\"bigCnt\":\"" + (id == 1 ? "100000" : id == 4 ? "3" : id == 9 ? "12" : "0") +
             "\",\"unlock\":true,\"isNew\":false}";
  purse += "],\"index\":17,\"restartRewards\":[]}";
  for (auto [key, text] : {std::pair<std::string, std::string>{"YingsiZhengceKey", "1"},
                           {"SystemOpen", open},
                           {"Guid", kStorySeen},
                           {"ZhenWuDian", hall},
                           {"Currency", purse},
                           {"Talent", "{\"curTalentId\":0,\"initTalentState\":false,\"talentIdList\":[1008]}"}}) {
    std::vector<std::string> plant{WUXIA_SAVE_BINARY, "--encode", key, text, "--data-dir", data};
    ASSERT_EQ(Wait(Spawn(plant, "", ""), 30), 0) << key;
  }
  const std::string hallBG = "Canvas/OpenPanelMgr/UIZhenWuDianPanel/animaNode/BG";
  auto shot = [&](const char* name) { return (dir.path() / name).string(); };
  auto script = dir.path() / "rebirth.script";
  std::ofstream(script) << "wait 3\nscreenshot " << shot("summary.png") << "\n"
                        << "tap Canvas/OpenPanelMgr/UIRestartRewardPanel/animaNode/BG/OkBtn\nwait 1.5\n"
                        << "tap Canvas/RootPanel/MainPanel/R/btnZhenWuDian\nwait 1\n"
                        << "tap " << hallBG << "/tapGroup/Tab1\nwait 4\nscreenshot " << shot("artifacts.png") << "\nquit\n";
  std::vector<std::string> args{WUXIA_IDLE_BINARY, "--seed", "7", "--data-dir", data, "--script", script.string()};
  auto out = dir.path() / "out.txt";
  ASSERT_EQ(Wait(Spawn(args, out.string(), x.display()), 120), 0) << ReadFile(out);
  std::map<std::string, std::shared_ptr<PixelImage>> shots;
  for (const char* name : {"summary.png", "artifacts.png"}) {
    auto img = PixelImage::Load(shot(name));
    ASSERT_TRUE(img) << name << "\n" << ReadFile(out);
    if (const char* keep = std::getenv("WUXIA_KEEP_SCREENSHOTS")) img->SavePng((std::filesystem::path(keep) / name).string());
    shots[name] = std::move(img);
  }
  auto count = [&](const char* name, int x0, int y0, int x1, int y1, auto pred) {
    int n = 0;
    for (int yy = y0; yy < y1; ++yy)
      for (int xx = x0; xx < x1; ++xx) n += pred(At(*shots[name], xx, yy));
    return n;
  };
  auto caption = [](Rgb p) { return p.r > 220 && p.g > 200 && p.b > 130 && p.b < 210; };  // #FFE8B0
  auto white = [](Rgb p) { return p.r > 220 && p.g > 220 && p.b > 220; };
  auto red = [](Rgb p) { return p.r > 200 && p.g < 110 && p.b < 110; };  // #E95353
  auto owned = [](Rgb p) { return std::abs(p.r - 0x5D) < 10 && std::abs(p.g - 0x93) < 10 && std::abs(p.b - 0x43) < 10; };
  // Half a pixel per layout unit, rows from the top. The summary: its title, the silver cell's
  // count, the kept token's cell and the talent's red name.
  EXPECT_GT(count("summary.png", 200, 190, 340, 222, caption), 40) << "no summary title";
  EXPECT_GT(count("summary.png", 205, 360, 240, 380, white), 10) << "no silver count";
  EXPECT_GT(count("summary.png", 240, 535, 260, 550, white), 5) << "no kept token count";
  EXPECT_GT(count("summary.png", 160, 850, 235, 872, red), 30) << "no talent name";
  // The artifact page: its title, the owned flag on the first row only, and names on the rows
  // of the first three lines (a slow display may not have built the last lines yet).
  EXPECT_GT(count("artifacts.png", 230, 55, 310, 85, caption), 40) << "no hall title";
  EXPECT_GT(count("artifacts.png", 55, 385, 125, 405, owned), 300) << "the first row is not owned";
  EXPECT_LT(count("artifacts.png", 175, 385, 245, 405, owned), 50) << "the second row shows owned";
  auto name = [](Rgb p) { return p.r > 220 && p.g > 190 && p.b < 140; };  // #FFD860
  for (int row = 0; row < 12; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    const int x0 = 35 + 120 * (row % 4), y0 = 360 + 160 * (row / 4);
    EXPECT_GT(count("artifacts.png", x0 + 10, y0, x0 + 100, y0 + 20, name), 15) << "no name";
  }
}

}  // namespace

TEST(Window, TapsAButtonThroughTheMouseAndTheScreenshotShowsIt) {
  NEED_DISPLAY(x);
  TempDir dir;
  auto before = dir.path() / "before.png";
  auto after = dir.path() / "after.png";
  GameRun r = RunGame(x, dir,
                  "wait 0.5\n"
                  "screenshot " + before.string() + "\n"
                  "tap Canvas/Go\n"
                  "frames 3\n"
                  "screenshot " + after.string() + "\n"
                  "dump Canvas\n"
                  "quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The tap's effect in the dump.
  EXPECT_NE(r.output.find("Status [Text] \"已点击 tapped\""), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Banner [Text] \"<color=#7CFC00>成功 OK</color>\""), std::string::npos) << r.output;

  auto shot = PixelImage::Load(after.string());
  ASSERT_TRUE(shot) << "no screenshot at " << after;
  ASSERT_EQ(shot->width(), 540);
  ASSERT_EQ(shot->height(), 1200);
  std::set<uint32_t> colours;
  for (int y = 0; y < shot->height(); y += 3)
    for (int x = 0; x < shot->width(); x += 3) {
      Rgb p = At(*shot, x, y);
      colours.insert(static_cast<uint32_t>(p.r << 16 | p.g << 8 | p.b));
    }
  EXPECT_GT(colours.size(), 20u) << "the screenshot is (nearly) one flat colour";
  // Background colour #23314A at a corner; the red button in the lower middle.
  Rgb corner = At(*shot, 5, 5);
  EXPECT_NEAR(corner.r, 0x23, 2);
  EXPECT_NEAR(corner.b, 0x4A, 2);
  Rgb button = At(*shot, 140, 850);
  EXPECT_GT(button.r, 170);
  EXPECT_LT(button.g, 80);
  // Texts: the Chinese and English title draws ink in its band (white and yellow), and the
  // green banner the tap wrote is on the second screenshot only.
  auto countIn = [](const PixelImage& img, int y0, int y1, auto pred) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < img.width(); ++x) n += pred(At(img, x, y));
    return n;
  };
  auto white = [](Rgb p) { return p.r > 220 && p.g > 220 && p.b > 220; };
  auto yellow = [](Rgb p) { return p.r > 220 && p.g > 180 && p.b < 120; };
  auto green = [](Rgb p) { return p.g > 200 && p.r < 160 && p.b < 80; };
  // Layout units are half a pixel here (1080 x 2400 on 540 x 1200); rows count from the top.
  int titleTop = 1200 / 2 - 800 / 2 - 25, titleBottom = titleTop + 50;
  EXPECT_GT(countIn(*shot, titleTop, titleBottom, white), 300);   // 武侠放置
  EXPECT_GT(countIn(*shot, titleTop, titleBottom, yellow), 200);  // Wuxia Idle
  int bannerTop = 600 + 900 / 2 - 25;
  EXPECT_GT(countIn(*shot, bannerTop, bannerTop + 50, green), 150);
  auto first = PixelImage::Load(before.string());
  ASSERT_TRUE(first);
  EXPECT_EQ(countIn(*first, bannerTop, bannerTop + 50, green), 0);
}

TEST(Window, RunEndsInOrderAfterItsTimeAndScreenshotsNeedAWindow) {
  NEED_DISPLAY(x);
  TempDir dir;
  GameRun timed = RunGame(x, dir, "wait 10\n", {"--seconds", "0.5"});
  EXPECT_EQ(timed.exitCode, 0) << timed.output;
  // A screenshot into a folder that does not exist fails the script, and says why.
  GameRun bad = RunGame(x, dir, "frames 2\nscreenshot /nonexistent/dir/x.png\nquit\n");
  EXPECT_EQ(bad.exitCode, 1) << bad.output;
  EXPECT_NE(bad.output.find("screenshot failed"), std::string::npos) << bad.output;
}

TEST(Window, TheImmediateModeGuiDrawsAboveTheGameAndShowsTheLog) {
  NEED_IN_PROCESS_DISPLAY(x);
  TempDir dir;
  auto shot = dir.path() / "console.png";
  std::ofstream(dir.path() / "gui.script") << "wait 0.3\nscreenshot " << shot.string() << "\nquit\n";
  ::setenv("DISPLAY", x.display().c_str(), 1);
  // A console in the manner of the developer tools: log lines in their type's colour.
  struct Entry {
    std::string text;
    engine::LogType type;
  };
  std::vector<Entry> entries;
  int sub = engine::LogMessages::Subscribe(
      [&](const std::string& m, const std::string&, engine::LogType t) { entries.push_back({m, t}); });
  engine::Log::Warning("WWWWWWWWWWWWWWWWWWWW 警告警告警告警告");
  int rc;
  {
    engine::Options o;
    o.assetsDir = FixturePath("window").string();
    o.dataDir = (dir.path() / "data").string();
    o.script = (dir.path() / "gui.script").string();
    engine::Runtime rt(o);
    // The drawers are the run's, as the developer tools add theirs once the game runs.
    int drawer = engine::ImmediateGui::AddDrawer([&] {
      engine::ImmediateGui::Window(666, {20, 20, 500, 300}, "Norrow-控制台", [&] {
        engine::ImmediateGui::ScrollView({0, 0}, 30, [&] {
          for (auto& e : entries)
            engine::ImmediateGui::Label(e.text, e.type == engine::LogType::Warning ? engine::Color{1, 235 / 255.0f, 4 / 255.0f, 1}
                                                                                  : engine::Color::White());
        });
        engine::ImmediateGui::Button("清空", "清空控制台内容");
      });
    });
    rc = engine::RunWindow(rt);
    engine::ImmediateGui::RemoveDrawer(drawer);
  }
  engine::LogMessages::Unsubscribe(sub);
  ::unsetenv("DISPLAY");
  ASSERT_EQ(rc, 0);
  auto img = PixelImage::Load(shot.string());
  ASSERT_TRUE(img);
  // The console window covers the game's background at the top left; its warning line is
  // yellow; outside it the game shows as before.
  int yellow = 0;
  for (int y = 40; y < 320; ++y)
    for (int xx = 20; xx < 520; ++xx) {
      Rgb p = At(*img, xx, y);
      yellow += p.r > 200 && p.g > 180 && p.b < 60;
    }
  EXPECT_GT(yellow, 100);
  Rgb inside = At(*img, 25, 200), outside = At(*img, 5, 1190);
  EXPECT_FALSE(inside.r == 0x23 && inside.g == 0x31 && inside.b == 0x4A);
  EXPECT_NEAR(outside.b, 0x4A, 2);
}

// The battle's drawing in the window: the preview tool shows the fixture scene with a number
// of the digit batch, a critical number and a skeleton's placeholder figure, paused.
TEST(Window, TheBattleDrawsItsDigitsACriticalNumberAndAFigure) {
  NEED_DISPLAY(x);
  TempDir dir;
  auto shot = dir.path() / "battle.png";
  auto script = dir.path() / "battle.script";
  std::ofstream(script) << "frames 6\nscreenshot " << shot.string() << "\nquit\n";
  std::vector<std::string> args{WUXIA_BATTLE_PREVIEW_BINARY, "--assets", FixturePath("battle").string(),
                                "--data-dir", (dir.path() / "data").string(), "--script", script.string()};
  auto out = dir.path() / "out.txt";
  int rc = Wait(Spawn(args, out.string(), x.display()), 120);
  ASSERT_EQ(rc, 0) << ReadFile(out);
  auto img = PixelImage::Load(shot.string());
  ASSERT_TRUE(img) << ReadFile(out);
  if (const char* keep = std::getenv("WUXIA_KEEP_SCREENSHOTS")) img->SavePng((std::filesystem::path(keep) / "battle.png").string());
  auto count = [&](int x0, int y0, int x1, int y1, auto pred) {
    int n = 0;
    for (int yy = y0; yy < y1; ++yy)
      for (int xx = x0; xx < x1; ++xx) n += pred(At(*img, xx, yy));
    return n;
  };
  auto white = [](Rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; };
  auto yellow = [](Rgb p) { return p.r > 200 && p.g > 160 && p.b < 130; };
  auto background = [](Rgb p) { return std::abs(p.r - 0x1B) < 6 && std::abs(p.g - 0x24) < 6 && std::abs(p.b - 0x33) < 6; };
  // 100 canvas units per world unit around the camera, half a pixel each: "-12345" at the
  // world point (2.2, 5) is six glyphs 36 px wide and 60 px tall around (380, 350) counted
  // from the top; each glyph has ink, and nothing white stands above the number.
  for (int g = 0; g < 6; ++g) {
    int x0 = 272 + g * 36;
    EXPECT_GT(count(x0, 320, x0 + 36, 380, white), 30) << "glyph " << g;
  }
  EXPECT_EQ(count(272, 280, 488, 318, white), 0);
  // The critical number: yellow ink around (345, 475), at twice its size.
  EXPECT_GT(count(200, 420, 500, 530, yellow), 300);
  // The figure: 180 x 260 px around (120, 750); its box covers the background there.
  EXPECT_LT(count(40, 640, 200, 860, background), 200);
  EXPECT_GT(count(220, 900, 520, 1150, background), (300 * 250) * 9 / 10);
}

// The blur fixture in the window: a busy background, then the same screen with a panel open
// over its blurred backdrop. Above the panel the backdrop shows the background with far less
// local contrast (squared steps between neighbouring pixels) than the background itself.
TEST(Window, TheBlurredBackdropSoftensTheScreenBehindThePanel) {
  NEED_DISPLAY(x);
  TempDir dir;
  auto before = dir.path() / "before.png";
  auto with = dir.path() / "with.png";
  auto script = dir.path() / "blur.script";
  // Counted in frames once the scene is up: a loaded machine draws fewer frames a second.
  std::ofstream(script) << "wait 2\nframes 10\nscreenshot " << before.string() << "\ntap Canvas/OpenBtn\nframes 40\nscreenshot "
                        << with.string() << "\ndump Canvas/UIGrabPassPanel\nquit\n";
  std::vector<std::string> args{WUXIA_IDLE_BINARY, "--assets", FixturePath("ui/blur").string(), "--settings",
                                WUXIA_BLUR_WINDOW_SETTINGS, "--data-dir", (dir.path() / "data").string(), "--script",
                                script.string()};
  auto out = dir.path() / "out.txt";
  int rc = Wait(Spawn(args, out.string(), x.display()), 120);
  ASSERT_EQ(rc, 0) << ReadFile(out);
  EXPECT_NE(ReadFile(out).find("BlurPanel [DelayDelete, GrabDelete, OpenPanelEventAddin]"), std::string::npos)
      << ReadFile(out);
  auto a = PixelImage::Load(before.string());
  auto b = PixelImage::Load(with.string());
  ASSERT_TRUE(a && b) << ReadFile(out);
  ASSERT_EQ(a->width(), b->width());
  ASSERT_EQ(a->height(), b->height());
  if (const char* keep = std::getenv("WUXIA_KEEP_SCREENSHOTS")) {
    a->SavePng((std::filesystem::path(keep) / "blur-before.png").string());
    b->SavePng((std::filesystem::path(keep) / "blur-with.png").string());
  }
  // Between the buttons at the top and the panel's box in the middle.
  const int x0 = a->width() / 50, x1 = a->width() - x0;
  const int y0 = a->height() * 11 / 60, y1 = a->height() * 24 / 60;
  auto contrast = [&](const PixelImage& img) {
    double sum = 0;
    for (int yy = y0; yy < y1; ++yy)
      for (int xx = x0; xx < x1; ++xx) {
        Rgb p = At(img, xx, yy), r = At(img, xx + 1, yy), d = At(img, xx, yy + 1);
        for (auto [u, v] : {std::pair{p.r, r.r}, {p.g, r.g}, {p.b, r.b}, {p.r, d.r}, {p.g, d.g}, {p.b, d.b}})
          sum += double(u - v) * double(u - v);
      }
    return sum / ((x1 - x0) * (y1 - y0));
  };
  const double sharp = contrast(*a), soft = contrast(*b);
  EXPECT_GT(sharp, 100) << "the background is not busy enough to tell";
  EXPECT_LT(soft, sharp / 4) << "sharp " << sharp << ", blurred " << soft;
}

TEST(Window, TheFightShowsHeroMonsterItsNameAndBarAndDigitsDuringTaps) {
  NEED_DISPLAY(x);
  TempDir dir;
  auto shot = dir.path() / "fight.png";
  auto script = dir.path() / "fight.script";
  {
    std::ofstream s(script);
    // A fresh data folder: the player gives consent first, then reads the opening story.
    s << "wait 3\ntap Canvas/OpenPanelMgr/APKYinsizhengcePanel/Bg/YesBtn\nwait 6\n";
    s << "tap Canvas/OpenPanelMgr/DramaPanel/btn\nwait 1\n";
    for (int i = 0; i < 30; ++i) s << "tap Canvas/RootPanel/FightUI/FightArea\nframes 6\n";
    s << "screenshot " << shot.string() << "\nquit\n";
  }
  std::vector<std::string> args{WUXIA_IDLE_BINARY, "--seed", "7", "--data-dir", (dir.path() / "data").string(),
                                "--script", script.string()};
  auto out = dir.path() / "out.txt";
  int rc = Wait(Spawn(args, out.string(), x.display()), 120);
  ASSERT_EQ(rc, 0) << ReadFile(out);
  auto img = PixelImage::Load(shot.string());
  ASSERT_TRUE(img) << ReadFile(out);
  if (const char* keep = std::getenv("WUXIA_KEEP_SCREENSHOTS")) img->SavePng((std::filesystem::path(keep) / "fight.png").string());
  auto count = [&](int x0, int y0, int x1, int y1, auto pred) {
    int n = 0;
    for (int yy = y0; yy < y1; ++yy)
      for (int xx = x0; xx < x1; ++xx) n += pred(At(*img, xx, yy));
    return n;
  };
  // Half a pixel per layout unit, rows from the top. The first level's background (#2E3B2C)
  // fills the view; the hero (360 x 480 units from (-250, -380) up) and the monster
  // (380 x 460 from (250, -380)) cover it with their figures.
  auto background = [](Rgb p) { return std::abs(p.r - 0x2E) < 6 && std::abs(p.g - 0x3B) < 6 && std::abs(p.b - 0x2C) < 6; };
  // Below the figures the view is open down to the main screen's layers (the tutorial's box
  // from row 900, the mission bar and the tab bar under it).
  EXPECT_GT(count(0, 800, 540, 895, background), 540 * 95 * 9 / 10);
  EXPECT_LT(count(70, 570, 220, 770, background), 300) << "no hero figure";
  EXPECT_LT(count(310, 580, 480, 660, background), 300) << "no monster figure";
  // Above the monster: its name in white, its health bar (dark track, red fill) and the
  // white digits of the hits flying up from it.
  auto white = [](Rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; };
  auto bar = [](Rgb p) {
    bool track = std::abs(p.r - 0x3A) < 8 && std::abs(p.g - 0x1E) < 8 && std::abs(p.b - 0x1E) < 8;
    bool fill = p.r > 180 && p.g < 90 && p.b < 80;
    return track || fill;
  };
  EXPECT_GT(count(340, 412, 380, 436, white), 20) << "no monster name";
  EXPECT_GT(count(345, 444, 500, 462, bar), 1000) << "no health bar";
  // The digits fade as they fly: light grey to white over the dark background.
  auto light = [](Rgb p) { return p.r > 150 && p.g > 150 && p.b > 150; };
  EXPECT_GT(count(395, 380, 540, 444, light) + count(395, 462, 540, 540, light), 150) << "no digits";
}

// The advertising stand-in in the window: while its video runs a dark cover with "广告" and
// the seconds left lies over the whole game; once the video ends the game shows again.
TEST(Window, TheAdvertCoverLiesOverTheGameWhileTheVideoRuns) {
  NEED_DISPLAY(x);
  TempDir dir;
  auto during = dir.path() / "during.png";
  auto after = dir.path() / "after.png";
  // Load 1 s, show 2 s: 1.5 s after the request the video has run half a second.
  GameRun r = RunGame(x, dir,
                      "wait 0.3\n"
                      "ads play\n"
                      "wait 1.5\n"
                      "screenshot " + during.string() + "\n"
                      "dump AdCover\n"
                      "wait 2.5\n"
                      "screenshot " + after.string() + "\n"
                      "quit\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("Label [Text] \"广告  2\""), std::string::npos) << r.output;
  auto shot = PixelImage::Load(during.string());
  auto later = PixelImage::Load(after.string());
  ASSERT_TRUE(shot && later);
  if (const char* keep = std::getenv("WUXIA_KEEP_SCREENSHOTS")) shot->SavePng((std::filesystem::path(keep) / "ad-cover.png").string());
  // The fixture's blue-grey background (#23314A) and its red button are under the cover; the
  // label draws white ink in the middle.
  int dark = 0, samples = 0, ink = 0;
  for (int y = 0; y < shot->height(); y += 10)
    for (int xx = 0; xx < shot->width(); xx += 10) {
      Rgb p = At(*shot, xx, y);
      ++samples;
      dark += p.r < 30 && p.g < 30 && p.b < 35;
    }
  for (int y = 560; y < 640; ++y)
    for (int xx = 120; xx < 420; ++xx) {
      Rgb p = At(*shot, xx, y);
      ink += p.r > 200 && p.g > 200 && p.b > 200;
    }
  EXPECT_GT(dark, samples * 9 / 10);
  EXPECT_GT(ink, 100);
  Rgb corner = At(*later, 5, 5);
  EXPECT_NEAR(corner.r, 0x23, 2);
  EXPECT_NEAR(corner.b, 0x4A, 2);
}

// The shipped main screen in the window: the level's title and kill line, the mission bar and
// the five tabs of the main tab group, each read in its own box of the screenshot. Consent, the
// story seen and every open feature are planted, so no first-start panel covers the screen and
// no tab is gated.
TEST(Window, TheMainScreenShowsTheTitleKillLineMissionBarAndFiveTabs) {
  NEED_DISPLAY(x);
  TempDir dir;
  const std::string data = (dir.path() / "data").string();
  std::filesystem::create_directories(data);
  const std::string open = "{\"data\":[true,true,true,true,true,true,true,true,true,true,true,true,true,true]}";
  for (auto [key, text] : {std::pair<std::string, std::string>{"YingsiZhengceKey", "1"}, {"SystemOpen", open},
                           {"Guid", kStorySeen}}) {
    std::vector<std::string> plant{WUXIA_SAVE_BINARY, "--encode", key, text, "--data-dir", data};
    ASSERT_EQ(Wait(Spawn(plant, "", ""), 30), 0) << key;
  }
  auto shot = dir.path() / "main.png";
  auto script = dir.path() / "main.script";
  std::ofstream(script) << "wait 3\nscreenshot " << shot.string() << "\nquit\n";
  std::vector<std::string> args{WUXIA_IDLE_BINARY, "--seed", "7", "--data-dir", data, "--script", script.string()};
  auto out = dir.path() / "out.txt";
  ASSERT_EQ(Wait(Spawn(args, out.string(), x.display()), 120), 0) << ReadFile(out);
  auto img = PixelImage::Load(shot.string());
  ASSERT_TRUE(img) << ReadFile(out);
  if (const char* keep = std::getenv("WUXIA_KEEP_SCREENSHOTS")) img->SavePng((std::filesystem::path(keep) / "main.png").string());
  auto count = [&](int x0, int y0, int x1, int y1, auto pred) {
    int n = 0;
    for (int yy = y0; yy < y1; ++yy)
      for (int xx = x0; xx < x1; ++xx) n += pred(At(*img, xx, yy));
    return n;
  };
  // Half a pixel per layout unit, rows from the top.
  auto light = [](Rgb p) { return p.r > 180 && p.g > 170 && p.b > 120; };
  EXPECT_GT(count(170, 55, 370, 95, light), 80) << "no level title";
  EXPECT_GT(count(120, 128, 420, 157, light), 60) << "no kill line";
  // The bar: its dark box with the white description, and the brown go button on its right.
  auto dark = [](Rgb p) { return p.r < 40 && p.g < 40 && p.b < 40; };
  EXPECT_GT(count(12, 1002, 290, 1073, dark), 8000) << "no mission bar";
  EXPECT_GT(count(20, 1020, 230, 1052, light), 60) << "no mission description";
  auto brown = [](Rgb p) { return std::abs(p.r - 0x8C) < 10 && std::abs(p.g - 0x5A) < 10 && std::abs(p.b - 0x2B) < 10; };
  EXPECT_GT(count(312, 1020, 380, 1056, brown), 600) << "no go button";
  // Five tabs across the bottom, each with its label (the tutorial's finger lies over the first
  // tab's label at the start); the home tab selected.
  auto tabBg = [](Rgb p) {
    bool plain = std::abs(p.r - 0x3A) < 8 && std::abs(p.g - 0x2F) < 8 && std::abs(p.b - 0x25) < 8;
    bool chosen = std::abs(p.r - 0xB0) < 10 && std::abs(p.g - 0x70) < 10 && std::abs(p.b - 0x2E) < 10;
    return plain || chosen;
  };
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE("tab " + std::to_string(i));
    const int cx = 54 + 108 * i;
    EXPECT_GT(count(cx - 45, 1120, cx + 45, 1190, tabBg), 2500) << "no tab box";
    if (i > 0) EXPECT_GT(count(cx - 45, 1140, cx + 45, 1170, light), 30) << "no tab label";
  }
  auto chosen = [](Rgb p) { return std::abs(p.r - 0xB0) < 10 && std::abs(p.g - 0x70) < 10 && std::abs(p.b - 0x2E) < 10; };
  EXPECT_GT(count(230, 1120, 310, 1190, chosen), 2000) << "the home tab is not the selected one";
}

// A returning player's panels in the window: the offline reward, the sign-in that follows its
// advert, the lucky silver and its multiplier, each screenshotted over the main screen, which
// a last screenshot shows bare once they are closed. Each panel covers the middle of the
// screen with its own picture.
TEST(Window, TheOfflineSignInLuckySilverAndMultiplierPanelsDrawOverTheMainScreen) {
  NEED_DISPLAY(x);
  TempDir dir;
  const std::string data = (dir.path() / "data").string();
  std::filesystem::create_directories(data);
  const std::string stamp = "3/7/2024 8:05:01 PM";
  const std::pair<std::string, std::string> docs[] = {
      {"YingsiZhengceKey", "1"},
      {"Guid", kStorySeen},
      {"LoginTime", "{\"preloginTime\":\"3/7/2024 9:00:00 PM\",\"lastOnlineTime\":\"" + stamp + "\",\"curTime\":\"" + stamp + "\"}"},
      {"Qitiandenglu", "{\"prelogin\":\"3/6/2024 9:00:00 PM\",\"day\":2,\"award_cnt\":1,\"loopid\":0,"
                       "\"lastGetRewardDateTime\":\"\",\"lastDay\":1}"}};
  for (const auto& [key, text] : docs) {
    std::vector<std::string> plant{WUXIA_SAVE_BINARY, "--encode", key, text, "--data-dir", data};
    ASSERT_EQ(Wait(Spawn(plant, "", ""), 30), 0) << key;
  }
  auto settings = dir.path() / "settings.json";
  std::ofstream(settings) << "{\"automation\": {\"clock\": \"3/7/2024 9:05:01 PM\"}, \"ads\": {\"showSeconds\": 0.5}}\n";
  const std::string panels = "Canvas/OpenPanelMgr/";
  const char* names[] = {"offline", "signin", "bafang", "fanbei", "bare"};
  std::map<std::string, std::filesystem::path> shots;
  for (const char* n : names) shots[n] = dir.path() / (std::string(n) + ".png");
  // The advert loaded at start plays at the first tap; a later one is loaded by its first tap.
  auto once = [](const std::string& path) { return "tap " + path + "\nwait 2\n"; };
  auto twice = [](const std::string& path) { return "tap " + path + "\nwait 1.5\ntap " + path + "\nwait 2\n"; };
  std::ostringstream script;
  script << "wait 3\nscreenshot " << shots["offline"].string() << "\n"
         << once(panels + "UIOfflineRewardPanel/BG/AdsBtn") << "frames 10\nscreenshot " << shots["signin"].string() << "\n"
         << "tap " << panels << "UIQitiandengluPanel/BG/CloseBtn\nwait 1\n"
         << "tap Canvas/RootPanel/MainPanel/R/BaFangBtn\nwait 1\nscreenshot " << shots["bafang"].string() << "\n"
         << twice(panels + "UIBaFangPanel/BG/AdsBtn") << "frames 10\nscreenshot " << shots["fanbei"].string() << "\n"
         << "tap " << panels << "UIAdsRewardFanBeiPanel/BG/CloseBtn\nwait 1\nscreenshot " << shots["bare"].string()
         << "\nquit\n";
  auto scriptFile = dir.path() / "panels.script";
  std::ofstream(scriptFile) << script.str();
  std::vector<std::string> args{WUXIA_IDLE_BINARY, "--seed", "7", "--data-dir", data, "--settings", settings.string(),
                                "--script", scriptFile.string()};
  auto out = dir.path() / "out.txt";
  ASSERT_EQ(Wait(Spawn(args, out.string(), x.display()), 120), 0) << ReadFile(out);
  std::map<std::string, std::shared_ptr<PixelImage>> img;
  for (const char* n : names) {
    img[n] = PixelImage::Load(shots[n].string());
    ASSERT_TRUE(img[n]) << n << "\n" << ReadFile(out);
    if (const char* keep = std::getenv("WUXIA_KEEP_SCREENSHOTS"))
      img[n]->SavePng((std::filesystem::path(keep) / (std::string(n) + ".png")).string());
  }
  // Pixels of the middle of the screen (where every panel lies) that differ between two shots.
  auto differing = [&](const PixelImage& a, const PixelImage& b) {
    int n = 0;
    for (int yy = 400; yy < 800; ++yy)
      for (int xx = 100; xx < 440; ++xx) {
        Rgb p = At(a, xx, yy), q = At(b, xx, yy);
        n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30;
      }
    return n;
  };
  for (const char* n : {"offline", "signin", "bafang", "fanbei"}) {
    SCOPED_TRACE(n);
    EXPECT_GT(differing(*img[n], *img["bare"]), 20000) << "the panel does not cover the middle of the screen";
  }
  EXPECT_GT(differing(*img["offline"], *img["signin"]), 5000) << "the sign-in looks like the offline panel";
  EXPECT_GT(differing(*img["bafang"], *img["fanbei"]), 5000) << "the multiplier looks like the lucky silver";
}

// The world ranking and its reward panel in the window, against the stand-in back end on a
// Monday inside the reward window: both show their rows (the row boxes) and their texts.
TEST(Window, TheWorldRankingAndItsRewardPanelShowRowsAndTexts) {
  NEED_DISPLAY(x);
  TempDir dir;
  const std::string data = (dir.path() / "data").string();
  std::filesystem::create_directories(data);
  backend::Config config;
  config.clockMode = backend::Config::Fixed;
  config.clockValue = 1798426800;  // Monday 2026-12-28 11:00 in China
  config.rankings["worldRank_pass_cnt"] = {{"s1", "甲", "", 90}, {"s2", "乙", "", 60}, {"s3", "丙", "", 45}};
  backend::StandInBackEnd server(config);
  std::string error;
  ASSERT_TRUE(server.Start(0, &error)) << error;
  // The shipped settings with the back end's addresses, the clock and a device id.
  std::string settings = server.SettingsJson();
  settings.insert(settings.find('{') + 1,
                  "\"automation\": {\"clock\": \"12/28/2026 11:00:00 AM\"}, \"device\": {\"androidId\": \"a1b2c3d4e5f60718\"}, ");
  const auto settingsFile = dir.path() / "settings.json";
  std::ofstream(settingsFile) << settings;
  const std::string open = "{\"data\":[true,true,true,true,true,true,true,true,true,true,true,true,true,true]}";
  for (auto [key, text] : {std::pair<std::string, std::string>{"YingsiZhengceKey", "1"}, {"SystemOpen", open},
                           {"ZhenWuDian", "{\"passLvCnt\":1}"}, {"Guid", kStorySeen}}) {
    std::vector<std::string> plant{WUXIA_SAVE_BINARY, "--encode", key, text, "--data-dir", data};
    ASSERT_EQ(Wait(Spawn(plant, "", ""), 30), 0) << key;
  }
  auto world = dir.path() / "world.png", reward = dir.path() / "reward.png";
  auto script = dir.path() / "rank.script";
  std::ofstream(script) << "wait 2\ntap Canvas/RootPanel/MainPanel/R/rankBtn\nwait-net 5\nwait 2\nscreenshot "
                        << world.string()
                        << "\ntap Canvas/OpenPanelMgr/UIWxRankPanel/AnimNode/btnReward\nwait 2\nscreenshot "
                        << reward.string() << "\nquit\n";
  std::vector<std::string> args{WUXIA_IDLE_BINARY, "--seed", "7", "--data-dir", data, "--settings",
                                settingsFile.string(), "--script", script.string()};
  auto out = dir.path() / "out.txt";
  ASSERT_EQ(Wait(Spawn(args, out.string(), x.display()), 120), 0) << ReadFile(out);
  for (const auto& [shot, what] : {std::pair{world, "world"}, std::pair{reward, "reward"}}) {
    SCOPED_TRACE(what);
    auto img = PixelImage::Load(shot.string());
    ASSERT_TRUE(img) << ReadFile(out);
    if (const char* keep = std::getenv("WUXIA_KEEP_SCREENSHOTS"))
      img->SavePng((std::filesystem::path(keep) / (std::string(what) + "-rank.png")).string());
    int rowBox = 0, light = 0;
    for (int yy = 0; yy < img->height(); ++yy)
      for (int xx = 0; xx < img->width(); ++xx) {
        Rgb p = At(*img, xx, yy);
        rowBox += std::abs(p.r - 0x3A) < 6 && std::abs(p.g - 0x2F) < 6 && std::abs(p.b - 0x25) < 6;
        light += p.r > 200 && p.g > 190 && p.b > 150;
      }
    // Rows of 430 pixels across (the reward's bands partly under their cells), and their names,
    // scores and the panel's titles.
    EXPECT_GT(rowBox, 2 * 430 * 30) << "no rows";
    EXPECT_GT(light, 1500) << "no texts";
  }
}

// A trial boss's damage ranking and its ranking reward in the window, against the stand-in
// back end on 剑尊's reward day: both show their rows (the row boxes) and their texts.
TEST(Window, TheTrialDamageRankingAndItsRewardPanelShowRowsAndTexts) {
  NEED_DISPLAY(x);
  TempDir dir;
  const std::string data = (dir.path() / "data").string();
  std::filesystem::create_directories(data);
  backend::Config config;
  config.clockMode = backend::Config::Fixed;
  config.clockValue = 1798513200;  // Tuesday 2026-12-29 11:00 in China
  config.rankings["shilian_boss_hurt_10010"] = {
      {"s1", "甲", "", 9000}, {"s2", "乙", "", 5000}, {"a1b2c3d4e5f60718", "", "", 100}};
  backend::StandInBackEnd server(config);
  std::string error;
  ASSERT_TRUE(server.Start(0, &error)) << error;
  std::string settings = server.SettingsJson();
  settings.insert(settings.find('{') + 1,
                  "\"automation\": {\"clock\": \"12/29/2026 11:00:00 AM\"}, \"device\": {\"androidId\": \"a1b2c3d4e5f60718\"}, ");
  const auto settingsFile = dir.path() / "settings.json";
  std::ofstream(settingsFile) << settings;
  const std::string open = "{\"data\":[true,true,true,true,true,true,true,true,true,true,true,true,true,true]}";
  for (auto [key, text] : {std::pair<std::string, std::string>{"YingsiZhengceKey", "1"}, {"SystemOpen", open},
                           {"ZhenWuDian", "{\"passLvCnt\":1}"}, {"Guid", kStorySeen}}) {
    std::vector<std::string> plant{WUXIA_SAVE_BINARY, "--encode", key, text, "--data-dir", data};
    ASSERT_EQ(Wait(Spawn(plant, "", ""), 30), 0) << key;
  }
  auto ranking = dir.path() / "trial-ranking.png", reward = dir.path() / "trial-reward.png";
  auto script = dir.path() / "trial.script";
  std::ofstream(script) << "wait 2\nplayer UIZJShiLianRankPanel.Open 10010\nwait-net 5\nwait 2\nscreenshot "
                        << ranking.string()
                        << "\ntap Canvas/OpenPanelMgr/UIZJShiLianRankPanel/AnimNode/rewardEnter\nwait 2\nscreenshot "
                        << reward.string() << "\nquit\n";
  std::vector<std::string> args{WUXIA_IDLE_BINARY, "--seed", "7", "--data-dir", data, "--settings",
                                settingsFile.string(), "--script", script.string()};
  auto out = dir.path() / "out.txt";
  ASSERT_EQ(Wait(Spawn(args, out.string(), x.display()), 120), 0) << ReadFile(out);
  for (const auto& [shot, what] : {std::pair{ranking, "trial-ranking"}, std::pair{reward, "trial-reward"}}) {
    SCOPED_TRACE(what);
    auto img = PixelImage::Load(shot.string());
    ASSERT_TRUE(img) << ReadFile(out);
    if (const char* keep = std::getenv("WUXIA_KEEP_SCREENSHOTS"))
      img->SavePng((std::filesystem::path(keep) / (std::string(what) + ".png")).string());
    int rowBox = 0, light = 0;
    for (int yy = 0; yy < img->height(); ++yy)
      for (int xx = 0; xx < img->width(); ++xx) {
        Rgb p = At(*img, xx, yy);
        rowBox += std::abs(p.r - 0x3A) < 6 && std::abs(p.g - 0x2F) < 6 && std::abs(p.b - 0x25) < 6;
        light += p.r > 200 && p.g > 190 && p.b > 150;
      }
    // At least two rows of 430 pixels across (the bands partly under their cells), and the
    // names, scores and titles.
    EXPECT_GT(rowBox, 2 * 430 * 30) << "no rows";
    EXPECT_GT(light, 1500) << "no texts";
  }
}

// The settings panel and the panels it opens, then the invitation panel on the offline
// platform, each screenshot in the window: every panel changes the middle of the screen, and
// the notice and clear-data cards lie over the settings card without replacing it.
TEST(Window, TheSettingsNoticeClearDataAndInvitationPanelsDraw) {
  NEED_DISPLAY(x);
  TempDir dir;
  const std::string data = (dir.path() / "data").string();
  std::filesystem::create_directories(data);
  for (auto [key, text] : {std::pair<std::string, std::string>{"YingsiZhengceKey", "1"}, {"Guid", kStorySeen}}) {
    std::vector<std::string> plant{WUXIA_SAVE_BINARY, "--encode", key, text, "--data-dir", data};
    ASSERT_EQ(Wait(Spawn(plant, "", ""), 30), 0) << key;
  }
  const std::string setup = "Canvas/OpenPanelMgr/UISetupPanel";
  std::map<std::string, std::filesystem::path> shots;
  for (const char* name : {"main", "setup", "notice", "clear", "invite"}) shots[name] = dir.path() / (std::string(name) + ".png");
  auto script = dir.path() / "settings.script";
  std::ofstream(script) << "wait 3\nscreenshot " << shots["main"].string() << "\ntap Canvas/RootPanel/MainPanel/R/SetupBtn\n"
                        << "wait 1\nscreenshot " << shots["setup"].string() << "\ntap " << setup << "/Bg/NoticeBtn\n"
                        << "wait 1\nscreenshot " << shots["notice"].string() << "\ndump Canvas/OpenPanelMgr\n"
                        << "tap Canvas/OpenPanelMgr/UIAdvertPanel/CloseBtn\nwait 1\ntap " << setup << "/Bg/ClearDataBtn\n"
                        << "wait 1\nscreenshot " << shots["clear"].string() << "\nquit\n";
  std::vector<std::string> args{WUXIA_IDLE_BINARY, "--seed", "7", "--data-dir", data, "--script", script.string()};
  auto out = dir.path() / "out.txt";
  ASSERT_EQ(Wait(Spawn(args, out.string(), x.display()), 120), 0) << ReadFile(out);
  const std::string dump = ReadFile(out);
  EXPECT_NE(dump.find("UISetupPanel ["), std::string::npos) << dump;
  EXPECT_NE(dump.find("UIAdvertPanel ["), std::string::npos) << dump;

  // The invitation panel where the platform offers invitations, before the cut-off.
  auto offline = dir.path() / "offline.json";
  std::ofstream(offline) << R"({"platform": {"layer": "offline"}, "automation": {"clock": "3/1/2026 9:00:00 AM"}})";
  auto inviteScript = dir.path() / "invite.script";
  std::ofstream(inviteScript) << "wait 3\ntap Canvas/RootPanel/MainPanel/R/YaoQingBtn\nwait 1\nscreenshot "
                              << shots["invite"].string() << "\nquit\n";
  std::vector<std::string> inviteArgs{WUXIA_IDLE_BINARY, "--seed", "7", "--data-dir", (dir.path() / "offline").string(),
                                      "--settings", offline.string(), "--script", inviteScript.string()};
  ASSERT_EQ(Wait(Spawn(inviteArgs, out.string(), x.display()), 120), 0) << ReadFile(out);

  std::map<std::string, std::shared_ptr<PixelImage>> img;
  for (auto& [name, path] : shots) {
    img[name] = PixelImage::Load(path.string());
    ASSERT_TRUE(img[name]) << name << "\n" << ReadFile(out);
    if (const char* keep = std::getenv("WUXIA_KEEP_SCREENSHOTS"))
      img[name]->SavePng((std::filesystem::path(keep) / ("settings-" + name + ".png")).string());
  }
  // The share of pixels of the screen's middle third that differ from the main screen's.
  auto changed = [&](const PixelImage& a, const PixelImage& b) {
    int n = 0, all = 0;
    for (int yy = a.height() / 3; yy < a.height() * 2 / 3; yy += 2)
      for (int xx = 0; xx < a.width(); xx += 2, ++all) {
        Rgb p = At(a, xx, yy), q = At(b, xx, yy);
        n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30;
      }
    return double(n) / all;
  };
  for (const char* name : {"setup", "notice", "clear", "invite"}) {
    SCOPED_TRACE(name);
    EXPECT_GT(changed(*img.at("main"), *img.at(name)), 0.2) << "the panel does not show";
  }
  EXPECT_GT(changed(*img.at("setup"), *img.at("notice")), 0.05) << "the notice does not lie over the settings";
  EXPECT_GT(changed(*img.at("setup"), *img.at("clear")), 0.05) << "the clear-data card does not lie over the settings";
}

// The tournament ranking, the region choice and the regional list in the window, against the
// stand-in back end on a Monday: each panel covers the middle of the main screen; the ranking
// and the list show their rows (the row boxes), the choice its grey, unselected regions.
TEST(Window, TheTournamentTheRegionChoiceAndTheRegionalListDraw) {
  NEED_DISPLAY(x);
  TempDir dir;
  const std::string data = (dir.path() / "data").string();
  std::filesystem::create_directories(data);
  backend::Config config;
  config.clockMode = backend::Config::Fixed;
  config.clockValue = 1798426800;  // Monday 2026-12-28 11:00 in China
  config.rankings["wu_lin_rank"] = {{"t1", "张无忌", "", 40}, {"t2", "令狐冲", "", 30}, {"t3", "郭靖", "", 20},
                                    {"t4", "黄蓉", "", 10},   {"t5", "杨过", "", 5}};
  config.provinces = {{"广东", 500}, {"北京", 300}};
  backend::StandInBackEnd server(config);
  std::string error;
  ASSERT_TRUE(server.Start(0, &error)) << error;
  std::string settings = server.SettingsJson();
  settings.insert(settings.find('{') + 1,
                  "\"automation\": {\"clock\": \"12/28/2026 11:00:00 AM\"}, \"device\": {\"androidId\": \"a1b2c3d4e5f60718\"}, ");
  const auto settingsFile = dir.path() / "settings.json";
  std::ofstream(settingsFile) << settings;
  const std::string open = "{\"data\":[true,true,true,true,true,true,true,true,true,true,true,true,true,true]}";
  for (auto [key, text] : {std::pair<std::string, std::string>{"YingsiZhengceKey", "1"}, {"SystemOpen", open},
                           {"ZhenWuDian", "{\"passLvCnt\":1}"}, {"Guid", kStorySeen}}) {
    std::vector<std::string> plant{WUXIA_SAVE_BINARY, "--encode", key, text, "--data-dir", data};
    ASSERT_EQ(Wait(Spawn(plant, "", ""), 30), 0) << key;
  }
  std::map<std::string, std::filesystem::path> shots;
  for (const char* name : {"main", "tournament", "choice", "regional"})
    shots[name] = dir.path() / (std::string(name) + ".png");
  const std::string panels = "Canvas/OpenPanelMgr/";
  auto script = dir.path() / "league.script";
  const std::string entries = "Canvas/RootPanel/MainPanel/R/";
  std::ofstream(script) << "wait 3\nscreenshot " << shots["main"].string() << "\n"
                        << "tap " << entries << "WuLinDaHuiBtn\nwait-net 5\nwait 2\n"
                        << "screenshot " << shots["tournament"].string() << "\n"
                        << "tap " << panels << "UIWuLinDaHuiRankPanel/AnimNode/btnClose\nwait 1\n"
                        << "tap " << entries << "ShiLiRankBtn\nwait 2\n"
                        << "screenshot " << shots["choice"].string() << "\n"
                        << "tap " << panels << "UIShiLiChoosePanel/AnimNode/btnOK\nwait 1\n"
                        << "tap " << panels << "UIShiLiTwiceTipPanel/AnimNode/btnConfirm\nwait-net 5\nwait 2\n"
                        << "screenshot " << shots["regional"].string() << "\nquit\n";
  std::vector<std::string> args{WUXIA_IDLE_BINARY, "--seed", "7", "--data-dir", data, "--settings",
                                settingsFile.string(), "--script", script.string()};
  auto out = dir.path() / "out.txt";
  ASSERT_EQ(Wait(Spawn(args, out.string(), x.display()), 120), 0) << ReadFile(out);

  std::map<std::string, std::shared_ptr<PixelImage>> img;
  for (auto& [name, path] : shots) {
    img[name] = PixelImage::Load(path.string());
    ASSERT_TRUE(img[name]) << name << "\n" << ReadFile(out);
    if (const char* keep = std::getenv("WUXIA_KEEP_SCREENSHOTS"))
      img[name]->SavePng((std::filesystem::path(keep) / ("league-" + name + ".png")).string());
  }
  auto changed = [&](const PixelImage& a, const PixelImage& b) {
    int n = 0, all = 0;
    for (int yy = a.height() / 3; yy < a.height() * 2 / 3; yy += 2)
      for (int xx = 0; xx < a.width(); xx += 2, ++all) {
        Rgb p = At(a, xx, yy), q = At(b, xx, yy);
        n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30;
      }
    return double(n) / all;
  };
  // Pixels of one colour, give or take 5 in each channel.
  auto count = [](const PixelImage& a, Rgb c) {
    int n = 0;
    for (int yy = 0; yy < a.height(); ++yy)
      for (int xx = 0; xx < a.width(); ++xx) {
        Rgb p = At(a, xx, yy);
        n += std::abs(p.r - c.r) < 6 && std::abs(p.g - c.g) < 6 && std::abs(p.b - c.b) < 6;
      }
    return n;
  };
  for (const char* name : {"tournament", "choice", "regional"}) {
    SCOPED_TRACE(name);
    EXPECT_GT(changed(*img.at("main"), *img.at(name)), 0.2) << "the panel does not show";
  }
  const Rgb rowBox{0x3A, 0x2F, 0x25};
  // The tournament's rows below the cards, and the 34 regions' rows (most of them out of view).
  const int rowPixels = img.at("main")->width() * 430 / 540 * 30;
  EXPECT_GT(count(*img.at("tournament"), rowBox), 2 * rowPixels) << "no tournament rows";
  EXPECT_GT(count(*img.at("regional"), rowBox), 5 * rowPixels) << "no regional rows";
  // Unselected choices are their white background at half brightness.
  EXPECT_GT(count(*img.at("choice"), Rgb{0x7F, 0x7F, 0x7F}), 5 * img.at("main")->width() * 125 / 540 * 40)
      << "no grey choices";
}

// The market page, a stall's level-up panel and the automatic attack's panel in the window on
// the shipped game. Planted: consent, the story seen and the market's features open; the run
// adds 3000 silver and the materials of 客栈's first step, opens 客栈, opens its level-up, then
// goes home, unlocks the automatic attack and opens its panel from the entry.
TEST(Window, TheMarketPageTheStallLevelUpAndTheAutomaticAttackPanelDraw) {
  NEED_DISPLAY(x);
  TempDir dir;
  const std::string data = (dir.path() / "data").string();
  std::filesystem::create_directories(data);
  const std::string open = "{\"data\":[false,false,false,false,true,true,true,true,false,false,false,false,false,false]}";
  for (auto [key, text] : {std::pair<std::string, std::string>{"YingsiZhengceKey", "1"},
                           {"Guid", kStorySeen},
                           {"SystemOpen", open}}) {
    std::vector<std::string> plant{WUXIA_SAVE_BINARY, "--encode", key, text, "--data-dir", data};
    ASSERT_EQ(Wait(Spawn(plant, "", ""), 30), 0) << key;
  }
  const std::string row = "Canvas/RootPanel/MainPanel/TopLayer/UIFangShiPanel/Fangshi1/SystemOpen/";
  const std::vector<std::string> names = {"market", "levelup", "yuqi"};
  auto shot = [&](const std::string& n) { return (dir.path() / (n + ".png")).string(); };
  auto script = dir.path() / "market.script";
  std::ofstream(script) << "wait 3\nplayer Currency.AddAmount 1 3000\nplayer Currency.AddValue 20110 2\n"
                        << "tap Canvas/RootPanel/MainPanel/Bottom/btnFangShi\nwait 1.5\nscreenshot " << shot("market") << "\n"
                        << "tap " << row << "OpenBtn\nwait 0.5\ndump " << row << "LvShow\n"
                        << "tap " << row << "LvupBtn\nwait 1.5\nscreenshot " << shot("levelup") << "\n"
                        << "dump Canvas/OpenPanelMgr/UIZiChanUpgradePanel/Bg/TitleShow\n"
                        << "tap Canvas/OpenPanelMgr/UIZiChanUpgradePanel/Bg/CloseBtn\nwait 0.5\n"
                        << "tap Canvas/RootPanel/MainPanel/Bottom/btnHome\nwait 1\nplayer YuQi.Unlock\n"
                        << "tap Canvas/RootPanel/MainPanel/R/YuQiBtn\nwait 1.5\nscreenshot " << shot("yuqi") << "\n"
                        << "dump Canvas/OpenPanelMgr/UIYuQiPanel/BG/txtLv\nquit\n";
  std::vector<std::string> args{WUXIA_IDLE_BINARY, "--seed", "7", "--data-dir", data, "--script", script.string()};
  auto out = dir.path() / "out.txt";
  ASSERT_EQ(Wait(Spawn(args, out.string(), x.display()), 120), 0) << ReadFile(out);
  const std::string log = ReadFile(out);
  EXPECT_NE(log.find("LvShow [Text] \"LV.1\""), std::string::npos) << log;
  EXPECT_NE(log.find("TitleShow [Text] \"升级客栈\""), std::string::npos) << log;
  EXPECT_NE(log.find("txtLv [Text] \"1级\""), std::string::npos) << log;
  std::vector<std::shared_ptr<PixelImage>> imgs;
  for (const auto& n : names) {
    auto img = PixelImage::Load(shot(n));
    ASSERT_TRUE(img) << n << "\n" << log;
    if (const char* keep = std::getenv("WUXIA_KEEP_SCREENSHOTS"))
      img->SavePng((std::filesystem::path(keep) / ("market-" + n + ".png")).string());
    std::set<int> colours;
    for (int yy = 0; yy < img->height(); yy += 4)
      for (int xx = 0; xx < img->width(); xx += 4) {
        Rgb p = At(*img, xx, yy);
        colours.insert(p.r << 16 | p.g << 8 | p.b);
      }
    EXPECT_GT(colours.size(), 20u) << n << " is (nearly) one flat colour";
    imgs.push_back(std::move(img));
  }
  // Each panel changes much of the screen against the one before it.
  for (size_t i = 1; i < imgs.size(); ++i) {
    SCOPED_TRACE(names[i]);
    int changed = 0;
    for (int yy = 0; yy < imgs[i]->height(); yy += 2)
      for (int xx = 0; xx < imgs[i]->width(); xx += 2) {
        Rgb a = At(*imgs[i - 1], xx, yy), b = At(*imgs[i], xx, yy);
        changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30;
      }
    EXPECT_GT(changed, imgs[i]->width() * imgs[i]->height() / 4 / 20) << "less than a twentieth of the screen changed";
  }
  // Half a pixel per layout unit. The market page's background behind the three rows.
  auto page = [](Rgb p) { return std::abs(p.r - 0xEA) < 6 && std::abs(p.g - 0xDF) < 6 && std::abs(p.b - 0xC8) < 6; };
  int pageArea = 0;
  for (int yy = 0; yy < imgs[0]->height(); yy += 2)
    for (int xx = 0; xx < imgs[0]->width(); xx += 2) pageArea += page(At(*imgs[0], xx, yy));
  EXPECT_GT(pageArea, imgs[0]->width() * imgs[0]->height() / 4 / 10) << "the market page does not show";
}

// The trial bosses in the window, against the stand-in back end on a Monday: the trial panel
// over the main screen with today's boss, then its fight display mid-fight; both change much
// of the screen and the display shows its texts.
TEST(Window, TheTrialPanelAndItsFightDisplayDraw) {
  NEED_DISPLAY(x);
  TempDir dir;
  const std::string data = (dir.path() / "data").string();
  std::filesystem::create_directories(data);
  backend::Config config;
  config.clockMode = backend::Config::Fixed;
  config.clockValue = 1798426800;  // Monday 2026-12-28 11:00 in China
  backend::StandInBackEnd server(config);
  std::string error;
  ASSERT_TRUE(server.Start(0, &error)) << error;
  std::string settings = server.SettingsJson();
  settings.insert(settings.find('{') + 1,
                  "\"automation\": {\"clock\": \"12/28/2026 11:00:00 AM\"}, \"device\": {\"androidId\": \"a1b2c3d4e5f60718\"}, ");
  const auto settingsFile = dir.path() / "settings.json";
  std::ofstream(settingsFile) << settings;
  const std::string open = "{\"data\":[false,false,false,false,false,false,false,false,false,false,false,true,false,false]}";
  for (auto [key, text] : {std::pair<std::string, std::string>{"YingsiZhengceKey", "1"}, {"SystemOpen", open},
                           {"ZhenWuDian", "{\"passLvCnt\":1}"}, {"Guid", kStorySeen}}) {
    std::vector<std::string> plant{WUXIA_SAVE_BINARY, "--encode", key, text, "--data-dir", data};
    ASSERT_EQ(Wait(Spawn(plant, "", ""), 30), 0) << key;
  }
  std::map<std::string, std::filesystem::path> shots;
  for (const char* name : {"main", "panel", "fight"}) shots[name] = dir.path() / (std::string(name) + ".png");
  const std::string page = "Canvas/OpenPanelMgr/UIZJShiLianPanel/Root/Pages/UIZJShiLian_InfoPanel";
  auto script = dir.path() / "trial.script";
  std::ofstream(script) << "wait 3\ntap Canvas/OpenPanelMgr/UISystemOpenPanel/Box/Ok\nwait 2\nscreenshot "
                        << shots["main"].string() << "\ntap Canvas/RootPanel/MainPanel/R/ZJShiLianBtn/CtrlShow\nwait 2\n"
                        << "screenshot " << shots["panel"].string() << "\ntap " << page << "/btnGroup/btnChallenge\n"
                        << "wait-net 5\nwait 8\nscreenshot " << shots["fight"].string()
                        << "\ndump Canvas/RootPanel/FightUI/BigBossPanel\nquit\n";
  std::vector<std::string> args{WUXIA_IDLE_BINARY, "--seed", "7", "--data-dir", data, "--settings",
                                settingsFile.string(), "--script", script.string()};
  auto out = dir.path() / "out.txt";
  ASSERT_EQ(Wait(Spawn(args, out.string(), x.display()), 120), 0) << ReadFile(out);
  const std::string log = ReadFile(out);
  EXPECT_NE(log.find("txtName [Text] \"剑尊\""), std::string::npos) << log;
  std::map<std::string, std::shared_ptr<PixelImage>> img;
  for (const auto& [name, shot] : shots) {
    img[name] = PixelImage::Load(shot.string());
    ASSERT_TRUE(img[name]) << name << "\n" << log;
    if (const char* keep = std::getenv("WUXIA_KEEP_SCREENSHOTS"))
      img[name]->SavePng((std::filesystem::path(keep) / ("trial-" + name + ".png")).string());
  }
  auto differing = [](const PixelImage& a, const PixelImage& b) {
    int n = 0;
    for (int yy = 0; yy < a.height(); yy += 2)
      for (int xx = 0; xx < a.width(); xx += 2) {
        Rgb p = At(a, xx, yy), q = At(b, xx, yy);
        n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30;
      }
    return n;
  };
  EXPECT_GT(differing(*img["panel"], *img["main"]), 20000) << "the trial panel does not cover the screen";
  EXPECT_GT(differing(*img["fight"], *img["panel"]), 20000) << "the fight does not replace the panel";
}
