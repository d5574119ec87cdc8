// A session manager of the test's own, speaking X's session protocol (XSMP) as a desktop's does:
// it listens on a local socket, prints "SESSION_MANAGER=<address>" on its first line, takes the
// clients that register, and on SIGUSR1 asks each to save itself as a logout does (a global save
// before a shutdown, the client free to interact). It prints "save-yourself <n>" when it has asked
// n clients and "saved <client id>" for each client's SaveYourselfDone, then "ended" and ends
// once every client is gone, or after 30 s.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

// Holds a connection from its registration until it closes, so one that is open but has not
// registered is not asked to save.
std::vector<SmsConn> clients;
// The transport connections to poll, kept up to date by the watch callback as ICE opens and closes
// them.
std::vector<IceConn> connections;
// The signal handler writes to one end and the main loop polls the other, so the saving itself
// runs outside the handler.
int wake[2] = {-1, -1};
int nextId = 1;

// The flush after each line matters when stdout is a pipe, since a waiting reader would otherwise
// get nothing until the buffer fills. The format must take exactly one string.
void say(const char* format, const char* text) {
  std::printf(format, text);
  std::fflush(stdout);
}

// Gives out a new id even to a client that brings a previous one; that string is the callback's to
// free.
Status registerClient(SmsConn conn, SmPointer, char* previousId) {
  char id[64];
  std::snprintf(id, sizeof id, "1morupo-test-client-%d", nextId++);
  char* given = static_cast<char*>(std::malloc(std::strlen(id) + 1));
  std::strcpy(given, id);
  SmsRegisterClientReply(conn, given);
  if (previousId) std::free(previousId);
  clients.push_back(conn);
  say("registered %s\n", id);
  return 1;
}

// Permission is granted at once, without a queue, so several clients may interact at the same
// time.
void interactRequest(SmsConn conn, SmPointer, int) { SmsInteract(conn); }
void interactDone(SmsConn, SmPointer, Bool) {}
void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
// Phase 2 starts on request, without waiting for the other clients to finish their first phase.
void saveYourselfPhase2Request(SmsConn conn, SmPointer) { SmsSaveYourselfPhase2(conn); }
void saveYourselfDone(SmsConn conn, SmPointer, Bool success) {
  char* id = SmsClientID(conn);
  say(success ? "saved %s\n" : "not-saved %s\n", id ? id : "?");
  std::free(id);
}
// The ICE connection has to be fetched before SmsCleanUp frees conn; after that, conn serves only
// as a value to look up in the list. With shutdown negotiation off, the close does not wait for
// the peer's agreement.
void closeConnection(SmsConn conn, SmPointer, int count, char** reasons) {
  SmFreeReasons(count, reasons);
  IceConn ice = SmsGetIceConnection(conn);
  SmsCleanUp(conn);
  IceSetShutdownNegotiation(ice, False);
  IceCloseConnection(ice);
  for (auto it = clients.begin(); it != clients.end(); ++it) {
    if (*it == conn) {
      clients.erase(it);
      break;
    }
  }
}
// The callback owns both the properties and their array, so it frees them although nothing is
// stored.
void setProperties(SmsConn, SmPointer, int count, SmProp** props) {
  for (int i = 0; i < count; ++i) SmFreeProperty(props[i]);
  std::free(props);
}
void deleteProperties(SmsConn, SmPointer, int count, char** names) {
  for (int i = 0; i < count; ++i) std::free(names[i]);
  std::free(names);
}
void getProperties(SmsConn conn, SmPointer) { SmsReturnProperties(conn, 0, nullptr); }

// Each bit in the mask declares a callback that is set below, so the two lists must change
// together.
Status newClient(SmsConn, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**) {
  *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
          SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
          SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
          SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
  callbacks->register_client.callback = registerClient;
  callbacks->interact_request.callback = interactRequest;
  callbacks->interact_done.callback = interactDone;
  callbacks->save_yourself_request.callback = saveYourselfRequest;
  callbacks->save_yourself_phase2_request.callback = saveYourselfPhase2Request;
  callbacks->save_yourself_done.callback = saveYourselfDone;
  callbacks->close_connection.callback = closeConnection;
  callbacks->set_properties.callback = setProperties;
  callbacks->delete_properties.callback = deleteProperties;
  callbacks->get_properties.callback = getProperties;
  return 1;
}

void watch(IceConn conn, IcePointer, Bool opening, IcePointer*) {
  if (opening) {
    connections.push_back(conn);
    return;
  }
  for (auto it = connections.begin(); it != connections.end(); ++it) {
    if (*it == conn) {
      connections.erase(it);
      break;
    }
  }
}

// Every client on this machine is let in: the socket is the test's own.
Bool anyHost(char*) { return True; }

// Only write is called here, because it is safe inside a signal handler while printf and the
// session calls are not.
void onSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(wake[1], &byte, 1);
}

}  // namespace

int main() {
  char error[256] = {};
  if (!SmsInitialize("morupo-test", "1.0", newClient, nullptr, anyHost, sizeof error, error)) {
    std::fprintf(stderr, "xsmp_manager: %s\n", error);
    return 1;
  }
  int count = 0;
  IceListenObj* listeners = nullptr;
  if (!IceListenForConnections(&count, &listeners, sizeof error, error) || count == 0) {
    std::fprintf(stderr, "xsmp_manager: %s\n", error);
    return 1;
  }
  for (int i = 0; i < count; ++i) IceSetHostBasedAuthProc(listeners[i], anyHost);
  // Added before the first accept, so that no connection is missed.
  IceAddConnectionWatch(watch, nullptr);
  char* address = IceComposeNetworkIdList(count, listeners);
  say("SESSION_MANAGER=%s\n", address);
  std::free(address);
  // The pipe must exist before the handler that writes to it is installed.
  if (::pipe(wake) != 0) return 1;
  signal(SIGUSR1, onSignal);
  const std::time_t end = std::time(nullptr) + 30;
  // Keeps the loop from ending before the first client has registered.
  bool hadClients = false;
  while (std::time(nullptr) < end) {
    const std::vector<IceConn> open = connections;  // those polled, whatever opens meanwhile
    // The order gives the indexes used below: the wake pipe at 0, then the listeners, then the
    // connections. With two listeners, open[0] is at fds[3].
    std::vector<pollfd> fds{{wake[0], POLLIN, 0}};
    for (int i = 0; i < count; ++i) {
      fds.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
    }
    for (IceConn c : open) fds.push_back({IceConnectionNumber(c), POLLIN, 0});
    // SIGUSR1 can interrupt the poll; its byte stays in the pipe, so the next round handles it.
    // The 200 ms timeout lets the deadline be checked while nothing happens.
    if (::poll(fds.data(), fds.size(), 200) < 0) continue;
    if (fds[0].revents & POLLIN) {
      char byte;
      [[maybe_unused]] const ssize_t n = ::read(wake[0], &byte, 1);
      for (SmsConn c : clients) {
        SmsSaveYourself(c, SmSaveBoth, True, SmInteractStyleAny, False);
      }
      std::printf("save-yourself %zu\n", clients.size());
      std::fflush(stdout);
    }
    for (int i = 0; i < count; ++i) {
      if (!(fds[1 + i].revents & POLLIN)) continue;
      IceAcceptStatus status;
      if (IceConn c = IceAcceptConnection(listeners[i], &status)) {
        while (IceConnectionStatus(c) == IceConnectPending) IceProcessMessages(c, nullptr, nullptr);
      }
    }
    for (std::size_t i = 0; i < open.size(); ++i) {
      // A hang-up is also processed, so that reading reports the I/O error that leads to the
      // close.
      if (fds[1 + count + i].revents & (POLLIN | POLLHUP)) {
        if (IceProcessMessages(open[i], nullptr, nullptr) == IceProcessMessagesIOError) {
          IceSetShutdownNegotiation(open[i], False);
          IceCloseConnection(open[i]);
        }
      }
    }
    hadClients = hadClients || !clients.empty();
    if (hadClients && clients.empty()) break;
  }
  say("%s\n", "ended");
  IceFreeListenObjs(count, listeners);
  return 0;
}
