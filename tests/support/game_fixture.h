#pragma once
// A whole game on the headless host, for tests that drive it like a player.

#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "toolkit/headless/headless_host.h"

class GameTest : public ::testing::Test {
 protected:
  tk::HeadlessHost host;
  Game game{host};
  Zorrin& zorrin = game.zorrin;
  Modzorrin& mod = game.mod;

  // Stores a key of a player slot before the game starts.
  void store(int slot, const std::string& key, const std::string& value) {
    host.putSetting(Modzorrin::kApplication, "player" + std::to_string(slot), key, value);
  }
  std::string stored(int slot, const std::string& key) {
    return host.getSetting(Modzorrin::kApplication, "player" + std::to_string(slot), key);
  }
  // Loads the main window, running its start-up.
  void start() {
    host.run([this] { zorrin.load(); });
  }
  // Runs game code as the outermost handler (a program end is caught).
  void run(const std::function<void()>& action) { host.run(action); }
  // Forces the next five reel stops (1..22 each).
  void forceStops(int s1, int s2, int s3, int s4, int s5) {
    for (int s : {s1, s2, s3, s4, s5}) host.scriptRandom(tk::HeadlessHost::rFor(s, 22));
  }
  // Counts how often a sound was played.
  int played(int number) const {
    int count = 0;
    for (const auto& s : host.sounds())
      if (s.number == number) ++count;
    return count;
  }
};
