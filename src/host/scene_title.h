// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's title: the show and the scene on screen, in words a viewer understands, for example
// "hdemo: the hero portraits (step 8 of 33)". The machine thread only notes the step and asks for an
// update; the thread that owns the window makes the text and sets it.
#include <atomic>
#include <functional>
#include <string>

#include "pc/machine.h"

namespace host {

// "hdemo" before the first scene (step 0), the scene's words and step after.
std::string window_title(int step);

class SceneTitle : public pc::MachineListener {
 public:
  // on_change runs on the machine thread at each scene start; it should only wake the window's thread.
  explicit SceneTitle(std::function<void()> on_change) : on_change_(std::move(on_change)) {}

  void on_show_event(const pc::ShowEvent& event) override {
    if (event.kind != pc::ShowEventKind::SCENE_START) return;
    step_.store(event.number, std::memory_order_relaxed);
    on_change_();
  }
  // Any thread.
  std::string title() const { return window_title(step_.load(std::memory_order_relaxed)); }

 private:
  std::function<void()> on_change_;
  std::atomic<int> step_{0};
};

}  // namespace host
