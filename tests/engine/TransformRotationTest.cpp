#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/Harness.h"

namespace {

using engine::Vec3;

struct RotateCase {
  const char* what;
  Vec3 start;
  std::vector<Vec3> turns;
  Vec3 euler;
};

class TransformRotation : public ::testing::TestWithParam<RotateCase> {
 protected:
  testing_support::Harness h;
};

TEST_P(TransformRotation, TurnsAboutTheObjectsOwnAxes) {
  const RotateCase& c = GetParam();
  engine::Transform* t = engine::GameObject::Create("Spinner")->transform();
  t->SetLocalEulerAngles(c.start);
  for (Vec3 turn : c.turns) t->Rotate(turn);
  Vec3 e = t->localEulerAngles();
  EXPECT_NEAR(e.x, c.euler.x, 1e-3) << c.what;
  EXPECT_NEAR(e.y, c.euler.y, 1e-3) << c.what;
  EXPECT_NEAR(e.z, c.euler.z, 1e-3) << c.what;
  EXPECT_FLOAT_EQ(t->localRotationZ(), e.z) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TransformRotation,
    ::testing::Values(
        // In the plane the angle adds up as it is, past a whole turn and below zero.
        RotateCase{"plane", {0, 0, 0}, {{0, 0, 30}, {0, 0, 30}}, {0, 0, 60}},
        RotateCase{"plane, backwards", {0, 0, 10}, {{0, 0, -25}}, {0, 0, -15}},
        RotateCase{"plane, beyond a turn", {0, 0, 350}, {{0, 0, 20}}, {0, 0, 370}},
        // Turned 90 about z, its own x axis is the world's y: the turn lands on y, not x.
        RotateCase{"own x after z", {0, 0, 90}, {{90, 0, 0}}, {0, 90, 90}},
        RotateCase{"about y", {0, 0, 0}, {{0, 45, 0}}, {0, 45, 0}},
        RotateCase{"straight up", {0, 0, 0}, {{90, 0, 0}}, {90, 0, 0}},
        RotateCase{"there and back", {0, 0, 90}, {{90, 0, 0}, {-90, 0, 0}}, {0, 0, 90}}),
    [](const auto& info) {
      std::string n;
      for (char ch : std::string(info.param.what)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return n;
    });

}  // namespace
