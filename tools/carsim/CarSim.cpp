/*
 * Plays a car on the network. One accept thread answers identification requests over UDP and takes
 * TCP connections; each connection gets its own thread, which reads frames, asks the shared head
 * unit and sends the acknowledgement and the answer. The head unit, the counters, the fault
 * switches and the list of open sockets are shared under mutex_, which is released before anything
 * is sent, so a delayed send does not hold up other connections. Stopping wakes the waiting
 * threads and joins them before the sockets they use are closed.
 */
#include "tools/carsim/CarSim.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <iterator>
#include <stdexcept>

#include "enet/HexText.h"
#include "history/HistoryFile.h"
#include "history/TarveloError.h"
#include "tools/carsim/SocketIo.h"

namespace {

// A request longer than this is not a frame of ours; the connection is closed.
constexpr uint32_t kMaxRequestPayload = 1 << 20;
constexpr std::size_t kAcknowledgedUdsBytes = 5;
// Over the 4,096 bytes the oversize fault has to exceed, yet small enough for the 16-bit store in
// Respond.
constexpr uint16_t kOversizeLength = 5000;

// Reads the last socket error at the time of the call, so call it before another socket function
// can replace that error.
std::runtime_error SystemError(const std::string& what) {
  return std::runtime_error(what + ": " + LastSocketErrorText());
}

}  // namespace

TCarSim::TCarSim(TCarSimOptions options) : options_(std::move(options)) {}

TCarSim::~TCarSim() { Stop(); }

// A throw part-way leaves the sockets opened so far in their members, and Stop, which the
// destructor calls, closes them.
void TCarSim::Start() {
  if (!options_.loadFile.empty()) {
    THistoryLoad load = LoadHistoryFile(options_.loadFile);
    if (!load.Loaded()) throw std::runtime_error(load.Message());
    headUnit_ = THeadUnit(std::move(load.entries));
  } else {
    headUnit_ = THeadUnit(options_.history);
  }

  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(options_.tcpPort);
  if (inet_pton(AF_INET, options_.bind.c_str(), &address.sin_addr) != 1) {
    throw std::runtime_error("not an IPv4 address: " + options_.bind);
  }
  if (options_.vin.size() != 17) throw std::runtime_error("a VIN has 17 characters: " + options_.vin);
  listenFd_ = OpenSocket(SOCK_STREAM);
  if (listenFd_ == kNoSocket) throw SystemError("socket");
#ifndef _WIN32
  // A restarted car gets its port back at once. (On Windows the option would let a second car
  // take a port that is in use; there a port is free again at once anyway.)
  const int on = 1;
  setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
#endif
  if (bind(listenFd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    // The text is made before the socket is closed, since closing may change the last error.
    const auto error = SystemError("bind " + options_.bind + ":" + std::to_string(options_.tcpPort));
    CloseSocketHandle(listenFd_);
    listenFd_ = kNoSocket;
    throw error;
  }
  listen(listenFd_, options_.neverAccept ? 0 : 8);
  socklen_t length = sizeof address;
  // With port 0 the system has picked a port, and only now can it be asked which. BlockConnections
  // connects to tcpPort_, so this comes first.
  getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
  tcpPort_ = ntohs(address.sin_port);
  if (options_.neverAccept) BlockConnections();

  OpenDiscoveryPort();
  wakeUp_ = std::make_unique<TWakeUp>();
  if (wakeUp_->Handle() == kNoSocket) throw std::runtime_error("wake-up: " + LastSocketErrorText());
  // Writes the starting history too, so the store file matches the head unit before the first
  // request.
  Store();
  // Started last: the loop reads the sockets and wakeUp_ without a lock, so they must be in place
  // by now.
  acceptThread_ = std::thread([this] { AcceptLoop(); });
}

// Runs once; a later call, such as the destructor's, returns at once. The flag is never cleared,
// so a stopped car cannot be started again.
void TCarSim::Stop() {
  if (stopping_.exchange(true)) return;
  {
    std::lock_guard lock(mutex_);
    // Only shut down, not closed: that ends the reads in Serve, which closes its own socket. The
    // listed handles are still open, because Serve takes them off the list under this same lock.
    for (TSocketHandle fd : connectionFds_) ShutdownSocket(fd);
  }
  // The flag was set before the lock was taken, so a thread in Pause either sees it or is already
  // waiting and gets this signal.
  stopSignal_.notify_all();
  if (wakeUp_) wakeUp_->Signal();
  // Joined before the connection threads are collected, so that no new one can be added after the
  // swap.
  if (acceptThread_.joinable()) acceptThread_.join();
  std::vector<Connection> connections;
  {
    std::lock_guard lock(mutex_);
    connections.swap(connectionThreads_);
  }
  // Joined without the lock, because Serve needs mutex_ to finish; holding it here would deadlock.
  for (Connection& c : connections) c.thread.join();
  for (TSocketHandle fd : {listenFd_, udpFd_, blocker_}) {
    if (fd != kNoSocket) CloseSocketHandle(fd);
  }
  // Last, since the joined threads were polling its handle.
  wakeUp_.reset();
}

void TCarSim::SetFaults(const TCarSimFaults& faults) {
  std::lock_guard lock(mutex_);
  // Serve takes a fresh copy for each request, so a change counts from the next request on; one
  // already being answered keeps its old switches.
  options_.faults = faults;
}

std::vector<TReceivedFrame> TCarSim::ReceivedFrames() const {
  std::lock_guard lock(mutex_);
  return frames_;
}

std::vector<TBuffer> TCarSim::ReceivedRequests() const {
  std::vector<TBuffer> requests;
  // ReceivedFrames does the locking; taking mutex_ here as well would deadlock. With recordFrames
  // off the list is empty.
  for (const TReceivedFrame& f : ReceivedFrames()) requests.push_back(f.uds);
  return requests;
}

THistoryList TCarSim::History() const {
  std::lock_guard lock(mutex_);
  return headUnit_.History();
}

int TCarSim::Connections() const {
  std::lock_guard lock(mutex_);
  return connections_;
}

int TCarSim::OpenConnections() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(connectionFds_.size());
}

void TCarSim::OpenDiscoveryPort() {
  if (options_.udpPort == kNoDiscovery) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(options_.udpPort));
  // The result needs no check: Start has already refused an address that does not parse.
  inet_pton(AF_INET, options_.bind.c_str(), &address.sin_addr);
  udpFd_ = OpenSocket(SOCK_DGRAM);
  if (udpFd_ == kNoSocket) throw SystemError("socket");
  // Several simulated gateways on one host each get their copy of a broadcast request.
  const int on = 1;
  setsockopt(udpFd_, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&on), sizeof on);
  SetSocketNonBlocking(udpFd_);  // read only when waiting; a datagram gone by then is no reason to hang
  if (bind(udpFd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    throw SystemError("bind UDP " + options_.bind + ":" + std::to_string(options_.udpPort));
  }
  socklen_t length = sizeof address;
  getsockname(udpFd_, reinterpret_cast<sockaddr*>(&address), &length);
  udpPort_ = ntohs(address.sin_port);
}

int TCarSim::IdentificationRequests() const {
  std::lock_guard lock(mutex_);
  return identificationRequests_;
}

int TCarSim::AliveChecksSent() const {
  std::lock_guard lock(mutex_);
  return aliveChecksSent_;
}

int TCarSim::AliveChecksAnswered() const {
  std::lock_guard lock(mutex_);
  return aliveChecksAnswered_;
}

void TCarSim::BlockConnections() {
  // With a queue of none, the listener takes one connection that is never accepted and drops the
  // opening of every other: a tester's connect gets no answer at all, as from a gateway that hangs.
  sockaddr_in self{};
  self.sin_family = AF_INET;
  self.sin_port = htons(tcpPort_);
  inet_pton(AF_INET, options_.bind.c_str(), &self.sin_addr);
  // Kept open until Stop, as closing it could free the place in the queue that it fills.
  blocker_ = OpenSocket(SOCK_STREAM);
  if (blocker_ == kNoSocket || connect(blocker_, reinterpret_cast<const sockaddr*>(&self), sizeof self) != 0) {
    throw SystemError("connect to the car's own port");
  }
}

void TCarSim::AnswerIdentification() {
  uint8_t request[kReceiveBufferSize];
  sockaddr_in from{};
  socklen_t fromLength = sizeof from;
  const auto n = recvfrom(udpFd_, reinterpret_cast<char*>(request), sizeof request, 0,
                          reinterpret_cast<sockaddr*>(&from), &fromLength);
  // The size is checked before the control word is read from the header. A negative count includes
  // the datagram that was gone by the time of the read.
  if (n < 0 || static_cast<std::size_t>(n) < kFrameHeaderSize ||
      FrameControlWord(request) != kControlVehicleIdentification)
    return;
  LogBytes("<- UDP ", std::span<const uint8_t>(request, static_cast<std::size_t>(n)));
  // Fields follow each other without separators. With the default options that is 9 + 6 + 12 + 6 +
  // 17 = 50 bytes.
  const std::string text = "DIAGADR10BMWMAC" + options_.mac + "BMWVIN" + options_.vin;
  const TBuffer answer =
      BuildFrame(kControlVehicleIdentification, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  {
    // Counted before the answer goes out: whoever reads the count after the answer arrived sees it.
    std::lock_guard lock(mutex_);
    ++identificationRequests_;
  }
  LogBytes("-> UDP ", answer);
  sendto(udpFd_, reinterpret_cast<const char*>(answer.data()), static_cast<int>(answer.size()), 0,
         reinterpret_cast<const sockaddr*>(&from), fromLength);
}

void TCarSim::AcceptLoop() {
  while (!stopping_) {
    // A car that never accepts does not watch its listener: the queued connection would wake it at once.
    const TSocketHandle listener = options_.neverAccept ? kNoSocket : listenFd_;
    // The wake-up handle always has slot 0; the discovery socket and the listener follow only if
    // they are in use, so their slots vary and are told apart by handle below.
    TSocketPoll fds[3] = {{wakeUp_->Handle(), POLLIN, 0}};
    std::size_t count = 1;
    for (TSocketHandle fd : {udpFd_, listener}) {
      if (fd != kNoSocket) fds[count++] = {fd, POLLIN, 0};
    }
    if (PollSockets(fds, count, -1) < 0 && !WouldBlock(LastSocketError())) return;
    if (stopping_ || fds[0].revents) return;
    bool incoming = false;
    for (std::size_t i = 1; i < count; ++i) {
      if (!(fds[i].revents & POLLIN)) continue;
      if (fds[i].fd == udpFd_) AnswerIdentification();
      if (fds[i].fd == listener) incoming = true;
    }
    if (!incoming) continue;
    // Done before each new connection so that finished threads do not pile up until Stop.
    ReapFinishedConnections();
    const TSocketHandle fd = AcceptConnection(listenFd_);
    if (fd == kNoSocket) continue;
    const int on = 1;
    // The ack and the answer go out at once.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
    std::lock_guard lock(mutex_);
    ++connections_;
    connectionFds_.push_back(fd);
    // On the heap and shared, because the Connection record moves about in its vector while the
    // thread still has to reach the flag.
    auto done = std::make_shared<std::atomic<bool>>(false);
    connectionThreads_.push_back({std::thread([this, fd, done] {
                                    Serve(fd);
                                    *done = true;
                                  }),
                                  done});
  }
}

void TCarSim::ReapFinishedConnections() {
  std::vector<Connection> finished;
  {
    std::lock_guard lock(mutex_);
    auto unfinished = std::partition(connectionThreads_.begin(), connectionThreads_.end(),
                                     [](const Connection& c) { return !*c.done; });
    std::move(unfinished, connectionThreads_.end(), std::back_inserter(finished));
    connectionThreads_.erase(unfinished, connectionThreads_.end());
  }
  // Joined outside the lock. The flag is set after Serve has returned, so these joins wait only
  // for threads that are about to end.
  for (Connection& c : finished) c.thread.join();
}

// Sleeps on the condition variable so that Stop can cut it short. The wait releases mutex_, and
// the caller must not hold it already.
bool TCarSim::Pause(int ms) {
  if (ms <= 0) return !stopping_;
  std::unique_lock lock(mutex_);
  stopSignal_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_.load(); });
  return !stopping_;
}

bool TCarSim::SendFrame(TSocketHandle fd, const TBuffer& frame, const TCarSimFaults& faults) {
  LogBytes("-> ", frame);
  // A frame of 20 bytes with split 8 goes out as 8, 8 and 4 bytes, each after its own delay.
  const std::size_t piece = faults.split == 0 ? frame.size() : faults.split;
  for (std::size_t offset = 0; offset < frame.size(); offset += piece) {
    if (!Pause(faults.delayMs)) return false;
    if (!SendAll(fd, frame.data() + offset, std::min(piece, frame.size() - offset))) return false;
  }
  return true;
}

void TCarSim::Serve(TSocketHandle fd) {
  using Clock = std::chrono::steady_clock;
  int requests = 0;
  int entries = 0;  // entry requests on this connection
  TStreamReader reader(fd, wakeUp_->Handle());
  Clock::time_point lastFrame = Clock::now();  // the idle alive checks count from here
  constexpr Clock::time_point kNoAnswerDue = Clock::time_point::max();
  Clock::time_point answerDue = kNoAnswerDue;  // an alive check awaits its answer until then
  for (;;) {
    TCarSimFaults faults;
    {
      std::lock_guard lock(mutex_);
      faults = options_.faults;
    }
    // While no request comes: alive checks now and then, and one not answered ends the connection.
    if ((faults.aliveIdleMs > 0 || answerDue != kNoAnswerDue) && !reader.Buffered()) {
      const Clock::time_point now = Clock::now();
      Clock::time_point until = answerDue;
      if (faults.aliveIdleMs > 0) until = std::min(until, lastFrame + std::chrono::milliseconds(faults.aliveIdleMs));
      // With aliveIdleMs 200 and the last frame 150 ms ago this waits 51 ms. The extra one makes
      // up for the rounding down, which would otherwise wake the loop just short of the deadline.
      const auto waitMs =
          std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count() + 1);
      TSocketPoll wanted[] = {{fd, POLLIN, 0}, {wakeUp_->Handle(), POLLIN, 0}};
      if (PollSockets(wanted, 2, static_cast<int>(waitMs)) < 0 && !WouldBlock(LastSocketError())) break;
      if (stopping_ || wanted[1].revents) break;
      if (!wanted[0].revents) {
        if (Clock::now() >= answerDue) {
          Log("alive check not answered: closing the connection");
          break;
        }
        if (faults.aliveIdleMs > 0 && Clock::now() >= lastFrame + std::chrono::milliseconds(faults.aliveIdleMs)) {
          if (!SendAliveCheck(fd, faults)) break;
          // A deadline already running stays as it is, so further alive checks do not give the
          // tester more time.
          if (faults.aliveAnswerMs > 0 && answerDue == kNoAnswerDue) {
            answerDue = Clock::now() + std::chrono::milliseconds(faults.aliveAnswerMs);
          }
          lastFrame = Clock::now();
        }
        continue;
      }
    }
    uint8_t header[kFrameHeaderSize];
    if (!reader.ReceiveAll(header, sizeof header)) break;
    const uint32_t length = LoadBigEndian32(header);
    // The payload must hold the two addresses read below, and the upper limit is checked before
    // memory is taken for it.
    if (length < kFrameAddressSize || length > kMaxRequestPayload) break;
    TBuffer payload(length);
    if (!reader.ReceiveAll(payload.data(), payload.size())) break;
    lastFrame = Clock::now();
    TBuffer raw;
    if (options_.log || options_.recordFrames) {
      raw.assign(header, header + sizeof header);
      raw.insert(raw.end(), payload.begin(), payload.end());
      LogBytes("<- ", raw);
    }
    const uint16_t control = FrameControlWord(header);
    if (control == kControlStatusDataInquiry) {
      // The tester's answer to an alive check.
      std::lock_guard lock(mutex_);
      ++aliveChecksAnswered_;
      answerDue = kNoAnswerDue;
      continue;
    }
    if (control != kControlDiagnosticMessage) continue;

    const uint8_t source = payload[0];
    const uint8_t target = payload[1];
    const std::span<const uint8_t> request(payload.begin() + kFrameAddressSize, payload.end());
    THeadUnit::Outcome outcome;
    bool drop = false;
    bool aliveCheckHere = false;
    bool gatewayError = false;
    {
      std::lock_guard lock(mutex_);
      // Copied again, since the switches may have changed while the thread waited for this frame.
      // Counters, fault decisions and head unit stay under one lock, so requests from different
      // connections are handled one after the other.
      faults = options_.faults;
      if (options_.recordFrames)
        frames_.push_back({std::move(raw), source, target, TBuffer(request.begin(), request.end())});
      const int carRequest = ++carRequests_;
      aliveCheckHere = faults.aliveCheck != TAliveCheckPlace::None &&
                       (faults.aliveCheckAt == 0 || faults.aliveCheckAt == carRequest);
      // With errorAt 3 and errorTimes 2, requests 3 and 4 of the car get the error frame and
      // request 5 is served again.
      gatewayError =
          faults.errorFrame != 0 &&
          (faults.errorAt == 0 || (carRequest >= faults.errorAt &&
                                   (faults.errorTimes == 0 || carRequest < faults.errorAt + faults.errorTimes)));
      const bool entryRequest = IsWriteEntryRequest(request);
      // An entry the gateway refused is not counted, so its repetition has the same number.
      if (entryRequest && !gatewayError) ++entries;
      // Entries count per connection but drops per car: with dropAtEntry 3 and drops 1, the first
      // connection to reach its third entry breaks off, and later ones get past theirs.
      if (entryRequest && !gatewayError && entries == faults.dropAtEntry && dropsDone_ < faults.drops) {
        ++dropsDone_;
        drop = true;
      }
      const bool silentHere = entryRequest && !gatewayError && entries == faults.silentAtEntry;
      // Changes this request's copy only; the next request starts from the shared switches again.
      if (silentHere) faults.silent = true;
      const bool eraseRequest = IsEraseHistoryRequest(request) && !gatewayError;
      // The counter moves only for erase requests. With eraseFaultFrom 2 the first erase is served
      // normally and the second is the first to meet the fault.
      const bool eraseFault = eraseRequest && ++carErases_ >= faults.eraseFaultFrom;
      if ((eraseFault && faults.silentErase) ||
          (faults.silentReset && !gatewayError && !request.empty() && request[0] == uds::kECUReset)) {
        faults.silent = true;  // the head unit does what it was asked; its answer never comes
      }
      const auto refused = std::find_if(faults.nrc.begin(), faults.nrc.end(),
                                        [&](const auto& nrc) { return !request.empty() && request[0] == nrc.first; });
      // The order decides which fault wins. A drop with dropAfterStoring does not stop here, so
      // the head unit can still store the entry.
      if (gatewayError || (drop && !faults.dropAfterStoring) || silentHere) {
        // The gateway keeps the request from the head unit, the connection breaks off, or the head
        // unit hangs, before it sees the request.
      } else if (refused != faults.nrc.end()) {
        outcome.answer = NegativeAnswer(refused->first, refused->second);
      } else if (faults.refuseErase != 0 && eraseFault) {
        outcome.answer = NegativeAnswer(uds::kRoutineControl, faults.refuseErase);
      } else if (target == kHeadUnitAddress) {
        outcome = headUnit_.Answer(request);
      } else {
        outcome.answer = NegativeAnswer(request.empty() ? 0 : request[0], uds::kServiceNotSupported);
      }
    }
    // Outside the block above because Store locks mutex_ itself, and before any reply, so the
    // write has been tried by the time the tester hears of the change.
    if (outcome.historyChanged) Store();
    ++requests;
    if (drop) {
      ResetOnClose(fd);
      break;
    }

    // The head unit has already handled the request: with resetAfter 1 the first request can take
    // effect although the tester sees only a reset.
    if (faults.resetAfter > 0 && requests >= faults.resetAfter) {
      // The connection breaks off in the middle of this exchange: a reset instead of an answer.
      ResetOnClose(fd);
      break;
    }
    if (gatewayError) {
      const TBuffer addresses{source, target};
      if (!SendFrame(fd, BuildFrame(faults.errorFrame, addresses), faults)) break;
      continue;
    }
    if (!faults.noAck && !Respond(fd, source, target, request, outcome.answer, faults, aliveCheckHere)) break;
    if (aliveCheckHere && faults.aliveAnswerMs > 0 && answerDue == kNoAnswerDue) {
      answerDue = Clock::now() + std::chrono::milliseconds(faults.aliveAnswerMs);
    }
    // Idle time counts from the end of the reply, so a slow answer is not taken for silence.
    lastFrame = Clock::now();
    if (faults.closeAfter > 0 && requests >= faults.closeAfter) break;
  }
  // Every way out of the loop ends here. Unlisting and closing under one lock keeps Stop from
  // shutting down a handle that is closed and perhaps in use again.
  std::lock_guard lock(mutex_);
  connectionFds_.erase(std::remove(connectionFds_.begin(), connectionFds_.end(), fd), connectionFds_.end());
  CloseSocketHandle(fd);
}

bool TCarSim::SendAliveCheck(TSocketHandle fd, const TCarSimFaults& faults) {
  {
    std::lock_guard lock(mutex_);
    ++aliveChecksSent_;
  }
  return SendFrame(fd, BuildFrame(kControlAliveCheck, {}), faults);
}

bool TCarSim::Respond(TSocketHandle fd, uint8_t source, uint8_t target, std::span<const uint8_t> request,
                      const TBuffer& answerUds, const TCarSimFaults& faults, bool aliveCheckHere) {
  TBuffer ackPayload{source, target};
  // A request of 3 bytes is echoed whole; of one with 8 bytes only the first 5 go into the
  // acknowledgement.
  const auto acknowledged = static_cast<std::ptrdiff_t>(std::min(request.size(), kAcknowledgedUdsBytes));
  ackPayload.insert(ackPayload.end(), request.begin(), request.begin() + acknowledged);
  const TBuffer ack = BuildFrame(kControlAcknowledge, ackPayload);
  if (aliveCheckHere && faults.aliveCheck == TAliveCheckPlace::BeforeAck && !SendAliveCheck(fd, faults)) return false;
  if (!faults.answerFirst && !SendFrame(fd, ack, faults)) return false;
  if (aliveCheckHere && faults.aliveCheck == TAliveCheckPlace::BeforeAnswer && !SendAliveCheck(fd, faults)) {
    return false;
  }
  if (!faults.silent) {
    const uint8_t service = request.empty() ? 0 : request[0];
    if (faults.foreignAnswers) {
      constexpr uint8_t kOtherUnit = 0x40;
      constexpr uint8_t kOtherTester = 0xF5;
      if (!SendFrame(fd, BuildDiagnosticFrame(kOtherUnit, source, NegativeAnswer(service, uds::kConditionsNotCorrect)),
                     faults) ||
          !SendFrame(fd, BuildDiagnosticFrame(target, kOtherTester, answerUds), faults)) {
        return false;
      }
    }
    const TBuffer pending = NegativeAnswer(service, uds::kResponsePending);
    // Endless pending ends only when a send fails or the car stops.
    for (int i = 0; faults.pending == kEndlessPending || i < faults.pending; ++i) {
      if (!SendFrame(fd, BuildDiagnosticFrame(target, source, pending), faults) || !Pause(faults.pendingIntervalMs)) {
        return false;
      }
    }
    TBuffer answer = BuildDiagnosticFrame(target, source, answerUds);
    if (faults.oversize) {
      // Padded with zeros to the length announced, so the frame is whole. The length field is
      // big-endian in the first four bytes; 5000 (0x1388) goes into the lower two.
      answer.resize(kFrameHeaderSize + kOversizeLength, 0);
      StoreBigEndian16(&answer[2], kOversizeLength);
    }
    if (!SendFrame(fd, answer, faults)) return false;
  }
  // With answerFirst the acknowledgement was held back until now; it is sent even when silent left
  // out the answer.
  return !faults.answerFirst || SendFrame(fd, ack, faults);
}

void TCarSim::Log(const std::string& line) const {
  if (!options_.log) return;
  // A lock of its own, because Store logs while holding mutex_. For the same reason the callback
  // must not call back into methods that take mutex_.
  std::lock_guard lock(logMutex_);
  options_.log(line);
}

// The hex text is made only for a log that someone reads: a write passes hundreds of frames.
void TCarSim::LogBytes(const char* prefix, std::span<const uint8_t> bytes) const {
  if (options_.log) Log(prefix + BytesToSpacedHexText(bytes));
}

void TCarSim::Store() {
  if (options_.storeFile.empty()) return;
  // Held during the write so that two connections cannot write the file at the same time. A failed
  // write is only logged, and the car goes on serving.
  std::lock_guard lock(mutex_);
  try {
    WriteHistoryFile(options_.storeFile, headUnit_.History());
  } catch (const ETarveloError& e) {
    Log("store: " + ErrorReportText(e.what()));
  }
}
