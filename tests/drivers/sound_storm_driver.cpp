// Plays the game's own sounds on the default audio output as fast and as
// unevenly as the game ever could, for the sound player's stress test:
//
//   zorrin_sound_storm_driver PLAYS SEED
//
// Sounds come in pairs posted 0 to 1 ms apart (a reel stop and a scatter
// chime, say), the looping free-spin tune among them, with stops and the
// end of the player at random moments; a new player follows each end. It
// prints "done" and ends normally unless the sound thread took it down.

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "init_resources.h"
#include "toolkit/qt/sound_player.h"

namespace {

struct Sound {
  int number;
  std::vector<uint8_t> wave;
};

std::vector<Sound> gameSounds() {
  std::vector<Sound> sounds;
  for (int number : {101, 107, 112, 116, 117, 119, 120, 121, 124, 125, 132}) {
    QFile file(QStringLiteral(":/sounds/%1.wav").arg(number));
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QByteArray bytes = file.readAll();
    sounds.push_back({number, std::vector<uint8_t>(bytes.begin(), bytes.end())});
  }
  return sounds;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  zorrinInitResources();
  const int plays = argc > 1 ? std::atoi(argv[1]) : 2000;
  std::mt19937 random(argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1u);
  const auto sounds = gameSounds();
  if (sounds.empty()) return 2;
  auto chance = [&random](int percent) { return static_cast<int>(random() % 100) < percent; };
  auto pauseUs = [&random](unsigned most) { QThread::usleep(random() % (most + 1)); };

  auto player = std::make_unique<tk::qt::SoundPlayer>();
  for (int played = 0; played < plays; played += 2) {
    for (int i = 0; i < 2; ++i) {
      const Sound& sound = sounds[random() % sounds.size()];
      player->play(sound.number, sound.wave, sound.number == 117);
      if (i == 0) pauseUs(1000);
    }
    if (chance(5)) player->stop();
    if (chance(1)) player = std::make_unique<tk::qt::SoundPlayer>();
    pauseUs(chance(10) ? 30000 : 3000);
  }
  player.reset();
  std::puts("done");
  return 0;
}
