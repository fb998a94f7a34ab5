#pragma once
// A simulated car: the diagnostic gateway on TCP and the head unit behind it, in one object that
// runs its own threads. Tests start it in-process on a free loopback port; tarvelo-carsim runs it
// as a program.
//
// For every request frame the gateway first sends an acknowledgement (control word 0x0002, the
// request's addresses and its first five UDS bytes at most), then the head unit's answer with
// source and target swapped, as two separate writes. Fault switches make it misbehave on purpose,
// and speak the rest of a gateway's HSFZ: alive checks to the tester (which it answers with
// control word 0x0013 and its address), the gateway's error frames in place of an
// acknowledgement, answers from other units, a gateway that never takes a connection.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "enet/EnetFrame.h"
#include "tools/carsim/HeadUnit.h"
#include "tools/carsim/SocketIo.h"

inline constexpr int kEndlessPending = -1;

// Where the gateway puts an alive check into an exchange.
enum class TAliveCheckPlace { None, BeforeAck, BeforeAnswer };
inline constexpr int kNoDiscovery = -1;

struct TCarSimFaults {
  int pending = 0;                               // response-pending answers before each real answer; kEndlessPending
  int pendingIntervalMs = 0;                     // pause after each response-pending answer
  std::vector<std::pair<uint8_t, uint8_t>> nrc;  // service, code: negative answers to those services
  int closeAfter = 0;                            // close the connection after this many requests (0: never)
  int resetAfter = 0;        // reset (RST) the connection on this many-th request instead of answering it
  std::size_t split = 0;     // send frames in pieces of this many bytes (0: whole)
  int delayMs = 0;           // pause before each frame, and before each piece of a split frame
  bool silent = false;       // acknowledge, never answer
  bool noAck = false;        // neither acknowledge nor answer
  bool answerFirst = false;  // send the answer before the acknowledgement
  bool oversize = false;     // answer with a frame announcing more than 4,096 payload bytes
  uint8_t refuseErase = 0;   // answer the erase request negatively with this code (0: never)
  bool silentErase = false;  // take the erase request (the head unit erases) and never answer it
  int eraseFaultFrom = 1;    // refuseErase and silentErase from the K-th erase request of the car on
  bool silentReset = false;  // take the reset request and never answer it
  // The connection drops when the dropAtEntry-th entry request of a connection arrives (0: never):
  // before the head unit stores that entry, or after it (dropAfterStoring), without an answer either
  // way. Only the first `drops` connections drop; the ones after them are healthy, as a car is once
  // its gateway is awake again.
  int dropAtEntry = 0;
  bool dropAfterStoring = false;
  int drops = 1;
  // The silentAtEntry-th entry request of every connection is acknowledged and never answered nor
  // stored (0: never): a head unit that hangs at an entry until the tester gives up.
  int silentAtEntry = 0;
  // Alive checks (control word 0x0012, no payload): in the exchange of the aliveCheckAt-th request
  // of the car (0: of every request), and every aliveIdleMs while no request is being answered
  // (0: never). An alive check the tester does not answer within aliveAnswerMs closes the
  // connection (0: it is only counted).
  TAliveCheckPlace aliveCheck = TAliveCheckPlace::None;
  int aliveCheckAt = 0;
  int aliveIdleMs = 0;
  int aliveAnswerMs = 0;
  // The gateway's error frame with this control word (0x0040-0x0045, 0x00FF; 0: none) in place of
  // the acknowledgement, from the errorAt-th request of the car (0: every request) for errorTimes
  // requests (0: all from there on). The request does not reach the head unit.
  uint16_t errorFrame = 0;
  int errorAt = 0;
  int errorTimes = 0;
  // Before each answer, a negative answer to the same service from another unit (address 40) and
  // one from the head unit to another tester (F5): neither is the tester's answer.
  bool foreignAnswers = false;
};

struct TCarSimOptions {
  std::string bind = "127.0.0.1";
  uint16_t tcpPort = kEnetPort;  // 0: a free port the system picks (see TcpPort)
  int udpPort = kDiscoveryPort;  // vehicle identification; 0: a free port; kNoDiscovery: none
  std::string vin = "WBA8E9C57GK123456";
  std::string mac = "001A37C0FFEE";
  std::string loadFile;   // start with this history file
  THistoryList history;   // or with these entries (without a loadFile)
  std::string storeFile;  // write the head unit's history here after every change
  TCarSimFaults faults;
  bool recordFrames = true;  // keep every request frame for ReceivedFrames (a long soak need not)
  // Never take a connection: the tester's connect is left without an answer, as by a gateway that
  // hangs (the listening queue is kept full).
  bool neverAccept = false;
  // Every frame received and sent as hex ("<- ..." and "-> ..."); nothing when empty.
  std::function<void(const std::string&)> log;
};

// One frame as the gateway received it.
struct TReceivedFrame {
  TBuffer raw;  // header and payload, as they came
  uint8_t source = 0;
  uint8_t target = 0;
  TBuffer uds;
};

class TCarSim {
 public:
  explicit TCarSim(TCarSimOptions options);
  ~TCarSim();
  TCarSim(const TCarSim&) = delete;
  TCarSim& operator=(const TCarSim&) = delete;

  // Loads the history, binds and starts serving. Throws std::runtime_error with the reason.
  void Start();
  // Closes every connection and the listening socket, and waits for the threads.
  void Stop();

  uint16_t TcpPort() const { return tcpPort_; }
  uint16_t UdpPort() const { return udpPort_; }

  void SetFaults(const TCarSimFaults& faults);
  std::vector<TReceivedFrame> ReceivedFrames() const;
  std::vector<TBuffer> ReceivedRequests() const;  // the UDS bytes of every request, in order
  THistoryList History() const;
  int Connections() const;             // connections accepted so far
  int OpenConnections() const;         // connections the tester has not closed yet
  int IdentificationRequests() const;  // vehicle identification requests answered so far
  int AliveChecksSent() const;         // alive checks sent to testers so far
  int AliveChecksAnswered() const;     // and the answers that came back (00 13 00 F4)

 private:
  void AcceptLoop();
  void AnswerIdentification();
  void OpenDiscoveryPort();
  void Serve(TSocketHandle fd);
  bool SendFrame(TSocketHandle fd, const TBuffer& frame, const TCarSimFaults& faults);
  // The acknowledgement and the answer to one request, as the faults shape them; false when the
  // connection failed.
  bool Respond(TSocketHandle fd, uint8_t source, uint8_t target, std::span<const uint8_t> request,
               const TBuffer& answerUds, const TCarSimFaults& faults, bool aliveCheckHere);
  bool SendAliveCheck(TSocketHandle fd, const TCarSimFaults& faults);
  // The listening queue filled by a connection of the car's own, so that no tester gets in.
  void BlockConnections();
  bool Pause(int ms);  // false when stopping
  void Log(const std::string& line) const;
  void LogBytes(const char* prefix, std::span<const uint8_t> bytes) const;
  void Store();

  TCarSimOptions options_;
  uint16_t tcpPort_ = 0;
  uint16_t udpPort_ = 0;
  TSocketHandle listenFd_ = kNoSocket;
  TSocketHandle udpFd_ = kNoSocket;
  std::unique_ptr<TWakeUp> wakeUp_;  // ends the accept loop's wait
  std::atomic<bool> stopping_{false};
  std::thread acceptThread_;

  struct Connection {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  void ReapFinishedConnections();

  mutable std::mutex mutex_;
  mutable std::mutex logMutex_;
  std::condition_variable stopSignal_;
  std::vector<Connection> connectionThreads_;
  std::vector<TSocketHandle> connectionFds_;
  std::vector<TReceivedFrame> frames_;
  THeadUnit headUnit_;
  int connections_ = 0;
  int identificationRequests_ = 0;
  int dropsDone_ = 0;
  int carRequests_ = 0;  // requests of every connection so far
  int carErases_ = 0;    // erase requests of every connection so far
  int aliveChecksSent_ = 0;
  int aliveChecksAnswered_ = 0;
  TSocketHandle blocker_ = kNoSocket;  // neverAccept: the connection that fills the queue
};
