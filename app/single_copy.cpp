#include "app/single_copy.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cerrno>
#include <cstring>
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

// The socket's address, or false when the path does not fit one.
bool addressOf(const std::string& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

int streamSocket(int flags = 0) { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | flags, 0); }

}  // namespace

QString SingleCopy::serverName(const std::string& saveFolder) {
  // The same folder reached by another path (a link) is the same save.
  const QString folder = QFile::decodeName(QByteArray::fromStdString(saveFolder));
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  const QByteArray key = QFile::encodeName(canonical.isEmpty() ? folder : canonical);
  const QByteArray hash =
      QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(32);
  return QStringLiteral("morupo-") + QString::fromLatin1(hash);
}

std::string SingleCopy::socketPath(const std::string& saveFolder) {
  return QFile::encodeName(QDir::tempPath() + QLatin1Char('/') + serverName(saveFolder))
      .toStdString();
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
  const std::string path = socketPath(saveFolder);
  if (lock_.tryLock(0)) {
    listen(path);
    return;
  }
  if (lock_.error() != QLockFile::LockFailedError) {
    std::cerr << "morupo: cannot make the lock file " << lockPath(saveFolder).toStdString()
              << "; another copy of the game on this folder is not kept off\n";
    return;
  }
  plays_ = false;
  askToComeForward(path);
}

SingleCopy::~SingleCopy() {
  if (listening_ < 0) return;
  calls_.reset();
  ::close(listening_);
  ::unlink(path_.c_str());
}

void SingleCopy::listen(const std::string& path) {
  sockaddr_un address;
  const int fd = addressOf(path, address) ? streamSocket(SOCK_NONBLOCK) : -1;
  // A socket left by a copy that was killed is ours to replace: we hold the lock. It is made
  // readable and writable by the player alone from its first moment.
  ::unlink(path.c_str());
  const mode_t mask = ::umask(077);
  const bool bound =
      fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::umask(mask);
  if (!bound || ::listen(fd, SOMAXCONN) != 0) {
    std::cerr << "morupo: a later start cannot call this window forward: "
              << (fd >= 0 ? std::strerror(errno) : "the temporary folder's path is too long")
              << "\n";
    if (fd >= 0) ::close(fd);
    return;
  }
  listening_ = fd;
  path_ = path;
  calls_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  connect(calls_.get(), &QSocketNotifier::activated, this, [this] { takeCalls(); });
}

// Each later start that called: its connection is closed at once, and the window comes forward.
void SingleCopy::takeCalls() {
  while (true) {
    const int peer = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (peer < 0) return;
    ::close(peer);
    if (onAnotherStart) onAnotherStart();
  }
}

void SingleCopy::askToComeForward(const std::string& path) {
  sockaddr_un address;
  if (!addressOf(path, address)) return;
  for (int i = 0; i < ConnectTries; ++i) {
    const int fd = streamSocket();
    if (fd < 0) return;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
      [[maybe_unused]] const ssize_t sent =
          ::send(fd, ComeForward, std::strlen(ComeForward), MSG_NOSIGNAL);
      ::close(fd);
      return;
    }
    ::close(fd);
    QThread::msleep(TryEveryMs);
  }
}

}  // namespace app
