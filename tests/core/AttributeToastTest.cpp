// The attribute snapshot and its change toast.
#include <gtest/gtest.h>

#include "core/GameHooks.h"
#include "core/GlobalFunc.h"
#include "support/Harness.h"
#include "support/core/ToastRecorder.h"

namespace {

class AttributeToast : public ::testing::Test {
 protected:
  AttributeToast() {
    GameHooks::GetAttributeValue.Install([this](int a) -> int64_t { return a == 2 ? atk : a == 11 ? shouYi : 0; });
    GameHooks::GetAttributeName.Install([](int a) { return a == 2 ? std::string("攻击") : std::string("守意"); });
  }
  int64_t atk = 100;
  int64_t shouYi = 10;
  testing_support::Harness h;
  testing_support::ToastRecorder toasts;
};

TEST_F(AttributeToast, AGainShowsPlusInGreenALossTheSignedNumberInRedNoChangeNothing) {
  GlobalFunc::RecordAttribute(2);
  GlobalFunc::RecordAttribute(11);
  atk = 105;
  shouYi = 5;
  GlobalFunc::ShowAttributeOffset(2);
  GlobalFunc::ShowAttributeOffset(11);
  GlobalFunc::ShowAttributeOffset(3);  // recorded nothing, moved nothing
  EXPECT_EQ(toasts.toasts(), (std::vector<std::string>{"攻击<#5D9343>+5</color>", "守意<#A30000>-5</color>"}));
  // The snapshot is not moved by showing it.
  toasts.Clear();
  GlobalFunc::ShowAttributeOffset(2);
  EXPECT_EQ(toasts.toasts(), std::vector<std::string>{"攻击<#5D9343>+5</color>"});
}

TEST_F(AttributeToast, TheSnapshotTableStartsWithTheTwelveAttributesAtZero) {
  GlobalFunc::ShowAttributeOffset(0);
  ASSERT_EQ(GlobalFunc::attributeValueDic.size(), 12u);
  EXPECT_EQ(GlobalFunc::attributeValueDic.begin()->first, 1);
  EXPECT_EQ(GlobalFunc::attributeValueDic.rbegin()->first, 12);
  // Against a snapshot of 0 the first toast is the whole total.
  GlobalFunc::ShowAttributeOffset(2);
  EXPECT_EQ(toasts.toasts(), std::vector<std::string>{"攻击<#5D9343>+100</color>"});
  GlobalFunc::ShowAttributeOffset(0);  // None has no snapshot and shows nothing
  EXPECT_EQ(toasts.toasts().size(), 1u);
}

}  // namespace
