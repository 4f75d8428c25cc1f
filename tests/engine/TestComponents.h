/*
 * Gives tests a component that appends "tag.Call" to one list, so the order of calls across
 * several objects can be compared.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"

// A component that records its lifecycle calls into a shared journal.
class Recorder : public engine::Component {
 public:
  // The list lives as long as the process and is shared by all instances; entries stay for later
  // tests unless cleared.
  static std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
  }
  std::string tag = "r";
  bool throwInUpdate = false;
  int updates = 0, fixedUpdates = 0;
  void Awake() override { Journal().push_back(tag + ".Awake"); }
  void OnEnable() override { Journal().push_back(tag + ".OnEnable"); }
  void Start() override { Journal().push_back(tag + ".Start"); }
  void Update() override {
    ++updates;
    Journal().push_back(tag + ".Update");
    // Thrown after counting and recording, so a failed update still shows.
    if (throwInUpdate) throw std::runtime_error("boom from " + tag);
  }
  void FixedUpdate() override { ++fixedUpdates; }
  void OnDisable() override { Journal().push_back(tag + ".OnDisable"); }
  void OnDestroy() override { Journal().push_back(tag + ".OnDestroy"); }
};
