// How a second copy of the program brings the running one to the front:
// the running copy listens on a local socket beside its single-instance
// lock file (in the user's own runtime directory, or a per-user name in
// /tmp); a second copy connects, says "raise", and the running copy shows
// its main window on top. Nothing else is read from the socket.
#pragma once

#include <QObject>

#include <functional>
#include <string>

class QLocalServer;

namespace vyx {

class InstanceWakeup final : public QObject {
  Q_OBJECT
 public:
  explicit InstanceWakeup(QObject* parent = nullptr);

  // The socket's path for a lock file.
  static std::string ChannelPath(const std::string& lock_path);

  // Listens for second copies (call only while holding the lock); raise
  // runs in this thread for each request. False when the socket cannot be
  // made (the program then runs without it).
  bool Listen(const std::string& lock_path, std::function<void()> raise);

  // Asks the copy that holds lock_path to come to the front; false when no
  // copy answered within timeout_ms.
  static bool AskToRaise(const std::string& lock_path, int timeout_ms = 1000);

 private:
  QLocalServer* server_ = nullptr;
  std::function<void()> raise_;
};

}  // namespace vyx
