/*
 * Lets a second copy of the program ask the running one to show itself. Both sides derive the same
 * socket path from the lock file; the running copy serves it from its event loop through Listen,
 * while AskToRaise works with blocking waits and needs no event loop.
 */
#include "shell/instance_wakeup.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace vyx {
namespace {

constexpr QByteArrayView kRaise = "raise\n";
constexpr qint64 kMaxRequest = 64;

}  // namespace

InstanceWakeup::InstanceWakeup(QObject* parent) : QObject(parent) {}

std::string InstanceWakeup::ChannelPath(const std::string& lock_path) { return lock_path + ".raise"; }

bool InstanceWakeup::Listen(const std::string& lock_path, std::function<void()> raise) {
  raise_ = std::move(raise);
  const QString path = QString::fromStdString(ChannelPath(lock_path));
  // A socket left by a copy that ended without cleaning up: this copy holds
  // the lock, so no copy listens there any more.
  QLocalServer::removeServer(path);
  server_ = new QLocalServer(this);
  // Limits the socket to the same user; it must be set before listen to take effect.
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(path)) {
    delete server_;
    server_ = nullptr;
    return false;
  }
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      const auto read = [this, socket] {
        // A request may arrive in pieces: after "rai", 3 of 6 bytes and no newline, this returns
        // and the next readyRead tries again.
        if (!socket->canReadLine() && socket->bytesAvailable() < static_cast<qint64>(kRaise.size())) {
          if (socket->bytesAvailable() > kMaxRequest) socket->abort();
          return;
        }
        const QByteArray line = socket->readLine(kMaxRequest);
        socket->disconnectFromServer();
        if (line == kRaise && raise_) raise_();
      };
      connect(socket, &QLocalSocket::readyRead, this, read);
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      // Bytes that came before readyRead was connected send no new signal, so they are read here.
      if (socket->bytesAvailable() > 0) read();
    }
  });
  return true;
}

bool InstanceWakeup::AskToRaise(const std::string& lock_path, int timeout_ms) {
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdString(ChannelPath(lock_path)));
  if (!socket.waitForConnected(timeout_ms)) return false;
  socket.write(kRaise.data(), kRaise.size());
  // Each wait has its own timeout, so the call can take twice timeout_ms. True means the request
  // was written; no reply is read.
  const bool sent = socket.waitForBytesWritten(timeout_ms);
  socket.disconnectFromServer();
  return sent;
}

}  // namespace vyx
