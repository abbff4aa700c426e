// Starts as the game starts, up to where the game would build its machine,
// for the tests of one running copy per store.
//
//   zorrin_start_driver   prints "told: " and the words of each message the
//                         start shows the player (each answered at once),
//                         then "runs" when this start became the running
//                         copy, or "refused" when it ended for another copy.
//                         A running copy prints "front" each time a later
//                         start brings it to the front, and ends at a line
//                         "close" or at the end of standard input.
//
// Before anything else runs, while it is the only thread, it goes where the
// test puts the player:
//   ZORRIN_DRIVER_MOUNTS  a mount namespace to join (a /proc/PID/ns/mnt), in
//                         which the test mounted a disk of its own
//   ZORRIN_DRIVER_USER    the user number to run as, so that modes stop it
//                         as they stop a player (the tests may run as root)
//
// The store is the one QSettings finds (XDG_CONFIG_HOME); the platform is
// whatever QT_QPA_PLATFORM says (offscreen in the tests).

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/modzorrin.h"
#include "running_copy_start.h"

namespace {

void say(const QString& words) {
  std::puts(words.toLocal8Bit().constData());
  std::fflush(stdout);
}

bool goWhereTheTestPutsThePlayer() {
  if (const char* mounts = std::getenv("ZORRIN_DRIVER_MOUNTS")) {
    const int place = ::open(mounts, O_RDONLY | O_CLOEXEC);
    if (place < 0 || ::setns(place, CLONE_NEWNS) != 0) return false;
    ::close(place);
  }
  if (const char* user = std::getenv("ZORRIN_DRIVER_USER")) {
    const auto id = static_cast<uid_t>(std::strtoul(user, nullptr, 10));
    if (::setgroups(0, nullptr) != 0 || ::setresgid(id, id, id) != 0 || ::setresuid(id, id, id) != 0) return false;
    // A process that changed its user may not be looked into, not even by
    // the sanitizers' own leak check at its end.
    ::prctl(PR_SET_DUMPABLE, 1);
  }
  return true;
}

// Tells what the message box in front says, on one line, and answers it.
void answerMessageBox() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (!box || !box->isVisible()) return;
  say(QStringLiteral("told: ") + QString(box->text()).replace(u'\n', u' '));
  box->button(QMessageBox::Ok)->click();
}

}  // namespace

int main(int argc, char** argv) {
  if (!goWhereTheTestPutsThePlayer()) {
    std::perror("zorrin_start_driver: cannot go where the test puts the player");
    return 2;
  }
  QApplication app(argc, argv);
  QTimer answering;
  QObject::connect(&answering, &QTimer::timeout, answerMessageBox);
  answering.start(10);
  const std::unique_ptr<tk::qt::RunningCopy> copy = startAsTheRunningCopy(Modzorrin::kApplication);
  answering.stop();
  if (!copy) {
    say(QStringLiteral("refused"));
    return 0;
  }
  copy->setToFront([] { say(QStringLiteral("front")); });
  say(QStringLiteral("runs"));
  QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
  std::string pending;
  QObject::connect(&commands, &QSocketNotifier::activated, [&] {
    char buffer[256];
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got > 0) pending.append(buffer, static_cast<size_t>(got));
    if (got <= 0 || pending.find("close\n") != std::string::npos) QCoreApplication::quit();
  });
  return app.exec();
}
