#include "app/single_copy.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>
#include <iostream>

#include "core/file_modes.h"
#include "core/file_names.h"

namespace app {

namespace {

constexpr int ConnectTries = 20;  // the copy that holds the lock may still be starting to listen
constexpr int TryEveryMs = 50;
constexpr const char* ComeForward = "raise\n";

QString lockPath(const std::string& saveFolder) {
  return QFile::decodeName(QByteArray::fromStdString(saveFolder + "/" + core::LockFileName));
}

}  // namespace

QString SingleCopy::serverName(const std::string& saveFolder) {
  // The same folder reached by another path (a link) is the same save.
  const QString folder = QFile::decodeName(QByteArray::fromStdString(saveFolder));
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  const QByteArray key = QFile::encodeName(canonical.isEmpty() ? folder : canonical);
  const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(32);
  return QStringLiteral("morupo-") + QString::fromLatin1(hash);
}

namespace {

// Why no lock file is made in the folder, or empty when it may be: the folder's mode bits say no,
// for root as for anyone, or something that is no plain file stands at the lock file's name.
std::string lockRefusal(const std::string& saveFolder) {
  if (!core::mayWrite(saveFolder)) return "the save folder is read-only";
  const std::string path = saveFolder + "/" + core::LockFileName;
  if (core::fileKind(path) == core::FileKind::Other) return "the lock file is no plain file";
  return "";
}

}  // namespace

SingleCopy::SingleCopy(const std::string& saveFolder) : lock_(lockPath(saveFolder)) {
  if (const std::string why = lockRefusal(saveFolder); !why.empty()) {
    std::cerr << "morupo: no lock file in " << saveFolder << ": " << why
              << "; another copy of the game on this folder is not kept off\n";
    return;
  }
  // The lock lasts as long as the game runs: only a dead holder makes it stale, never its age.
  lock_.setStaleLockTime(0);
  const QString name = serverName(saveFolder);
  if (lock_.tryLock(0)) {
    listen(name);
    return;
  }
  if (lock_.error() != QLockFile::LockFailedError) {
    std::cerr << "morupo: cannot make the lock file " << lockPath(saveFolder).toStdString()
              << "; another copy of the game on this folder is not kept off\n";
    return;
  }
  plays_ = false;
  askToComeForward(name);
}

void SingleCopy::listen(const QString& name) {
  // A socket left by a copy that was killed is ours to replace: we hold the lock.
  QLocalServer::removeServer(name);
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* peer = server_.nextPendingConnection()) {
      connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
      peer->disconnectFromServer();
      if (onAnotherStart) onAnotherStart();
    }
  });
  if (!server_.listen(name)) {
    std::cerr << "morupo: a later start cannot call this window forward: "
              << server_.errorString().toStdString() << "\n";
  }
}

void SingleCopy::askToComeForward(const QString& name) {
  QLocalSocket socket;
  for (int i = 0; i < ConnectTries; ++i) {
    socket.connectToServer(name);
    if (socket.waitForConnected(TryEveryMs * 4)) {
      socket.write(ComeForward);
      socket.waitForBytesWritten(1000);
      socket.disconnectFromServer();
      return;
    }
    QThread::msleep(TryEveryMs);
  }
}

}  // namespace app
