// tarvelo-cli detect against simulated gateways. main() (NetnsGtestMain.cpp) first enters a private
// network namespace (unshare, loopback up), so the broadcasts stay inside it; the two-host test adds a second
// namespace joined by a veth pair.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <thread>

#include "enet/Discovery.h"
#include "history/HistoryFile.h"
#include "tests/TestEntries.h"
#include "tests/support/NetworkNamespace.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tools/carsim/CarSim.h"

namespace {

const std::string kCli = BuiltProgram("tools/cli/tarvelo-cli");
const std::string kCarsim = BuiltProgram("tools/carsim/tarvelo-carsim");

// What a command printed on stdout and stderr, and its exit status.
ProgramRun RunCommand(const std::string& command) { return RunProgram(command + " 2>&1"); }

std::unique_ptr<TCarSim> Gateway(const std::string& vin) {
  TCarSimOptions options;
  options.bind = "0.0.0.0";  // a broadcast reaches only a socket bound to all addresses
  options.tcpPort = 0;
  options.udpPort = kDiscoveryPort;
  options.vin = vin;
  auto sim = std::make_unique<TCarSim>(options);
  sim->Start();
  return sim;
}

TEST(CliDetect, FindsTheSimulatedGatewayOnTheLoopbackBroadcast) {
  REQUIRE_PRIVATE_NETWORK();
  auto gateway = Gateway("WBA8E9C57GK123456");
  const ProgramRun r = RunCommand(kCli + " detect --timeout 5");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out, "Auto detecting...\n\nFound WBA8E9C57GK123456\n* IP: 127.0.0.1\n\n");
  // The namespace has one interface, loopback: one request a round (a second round only if the
  // answer took longer than the repeat).
  EXPECT_GE(gateway->IdentificationRequests(), 1);
}

// A car switched on two seconds after the search began is found: the request goes out again every
// 1.5 s while nobody answered.
TEST(CliDetect, FindsACarSwitchedOnAfterTheSearchBegan) {
  REQUIRE_PRIVATE_NETWORK();
  // The car comes up in this process, two seconds after the search began in the other.
  std::unique_ptr<TCarSim> gateway;
  std::thread switchOn([&gateway] {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    gateway = Gateway("WBA8E9C57GK123456");
  });
  const ProgramRun r = RunCommand(kCli + " detect --timeout 20");
  switchOn.join();
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out, "Auto detecting...\n\nFound WBA8E9C57GK123456\n* IP: 127.0.0.1\n\n");
}

// Nothing answers for a while: stderr says once what to check, and the search goes on to its end.
TEST(CliDetect, SaysOnceThatNoGatewayAnsweredYet) {
  REQUIRE_PRIVATE_NETWORK();
  const ProgramRun r = RunCommand(kCli + " detect --timeout 8");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "Auto detecting...\n\n" + EnglishText(NoGatewayYetLine()) + "\nERR: No vehicle answered\n");
}

TEST(CliDetect, AllListsEveryGatewayThatAnswered) {
  REQUIRE_PRIVATE_NETWORK();
  auto first = Gateway("WBA00000000000001");
  auto second = Gateway("WBA00000000000002");
  const ProgramRun r = RunCommand(kCli + " detect --all --timeout 1");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("WBA00000000000001  127.0.0.1\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("WBA00000000000002  127.0.0.1\n"), std::string::npos) << r.out;
}

TEST(CliDetect, NoAnswerIsAnError) {
  REQUIRE_PRIVATE_NETWORK();
  const auto start = std::chrono::steady_clock::now();
  const ProgramRun r = RunCommand(kCli + " detect --timeout 0.5");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "Auto detecting...\n\nERR: No vehicle answered\n");
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  EXPECT_EQ(RunCommand(kCli + " detect --timeout -1").code, 2);
  EXPECT_NE(RunCommand(kCli + " detect --help").out.find("--timeout"), std::string::npos);
}

#ifndef _WIN32
// A second host: a network namespace of its own, joined to the test's by a veth pair (the test's
// end named pcSide, with pcAddress; the car's end with carAddress, both "A.B.C.D/prefix"), where
// the simulated car runs, listening on all its addresses and keeping what it is given in `stored`.
// whyNot says why it could not be made (the test then skips).
class CarOnAHostOfItsOwn {
 public:
  CarOnAHostOfItsOwn(const std::string& pcSide, const std::string& pcAddress, const std::string& carAddress,
                     const std::string& vin, const std::string& stored) {
    int ready[2], go[2];
    if (pipe(ready) != 0 || pipe(go) != 0) {
      whyNot = "no pipe";
      return;
    }
    const std::string carSide = pcSide + "c";
    child_ = fork();
    if (child_ < 0) {
      whyNot = "no fork";
      return;
    }
    if (child_ == 0) {
      const char ok = unshare(CLONE_NEWNET) == 0 ? '1' : '0';
      (void)!write(ready[1], &ok, 1);
      char start;
      if (ok != '1' || read(go[0], &start, 1) != 1) _exit(3);
      const std::string setup =
          "ip link set lo up && ip addr add " + carAddress + " dev " + carSide + " && ip link set " + carSide + " up";
      if (std::system(("PATH=$PATH:/usr/sbin:/sbin; " + setup).c_str()) != 0) _exit(4);
      execl(kCarsim.c_str(), "tarvelo-carsim", "--bind", "0.0.0.0", "--vin", vin.c_str(), "--store", stored.c_str(),
            static_cast<char*>(nullptr));
      _exit(5);
    }
    char ok = 0;
    if (read(ready[0], &ok, 1) != 1 || ok != '1') {
      whyNot = "cannot make a second network namespace here";
      (void)!write(go[1], "g", 1);
      return;
    }
    const bool linked =
        RunIp("link add " + pcSide + " type veth peer name " + carSide + " netns " + std::to_string(child_)) &&
        RunIp("addr add " + pcAddress + " dev " + pcSide) && RunIp("link set " + pcSide + " up");
    (void)!write(go[1], "g", 1);
    if (!linked) whyNot = "cannot make a veth pair here";
    for (int fd : {ready[0], ready[1], go[0], go[1]}) close(fd);
  }
  ~CarOnAHostOfItsOwn() {
    if (child_ <= 0) return;
    kill(child_, SIGTERM);
    waitpid(child_, nullptr, 0);
  }
  std::string whyNot;

 private:
  pid_t child_ = -1;
};
#endif

// A second host joined by a veth pair, with link-local addresses, runs the simulated car. Tarvelo
// finds it by the broadcast on 169.254.255.255 and writes the history into it.
TEST(CliDetect, FindsAndWritesToACarOnASecondHost) {
  REQUIRE_PRIVATE_NETWORK();
#ifdef _WIN32
  GTEST_SKIP()
      << "the second host is a Linux network namespace joined by a veth pair, which a Windows program cannot make";
#else
  TempDir dir;
  const std::string stored = dir.File("head-unit.kelta");
  CarOnAHostOfItsOwn car("veth-pc", "169.254.10.1/16", "169.254.10.2/16", "WBASECONDHOST0001", stored);
  if (!car.whyNot.empty()) GTEST_SKIP() << car.whyNot;

  // The link and the simulator take a moment to come up.
  ProgramRun found{};
  for (int attempt = 0; attempt < 20; ++attempt) {
    found = RunCommand(kCli + " detect --timeout 1");
    if (found.code == 0) break;
  }
  EXPECT_EQ(found.code, 0) << found.out;
  EXPECT_EQ(found.out, "Auto detecting...\n\nFound WBASECONDHOST0001\n* IP: 169.254.10.2\n\n");

  const std::string file = dir.File("history.kelta");
  WriteBytes(file, JoinHistory({ExampleEntryBytes(), EntryWithProcedures(3)}));
  const ProgramRun written = RunCommand(kCli + " write --host 169.254.10.2 " + file);
  EXPECT_EQ(written.code, 0) << written.out;
  EXPECT_NE(written.out.find("[ COMPLETE ]"), std::string::npos);
  EXPECT_EQ(ReadBytes(stored), ReadBytes(file));
#endif
}

// A workshop: two cars, each on a host of its own, on two networks of this computer. Both answer
// and both are listed; the address is the first one's, and the log says so.
TEST(CliDetect, ListsEveryCarThatAnswersAndSaysWhichOneTheAddressIs) {
  REQUIRE_PRIVATE_NETWORK();
#ifdef _WIN32
  GTEST_SKIP() << "the hosts are Linux network namespaces joined by veth pairs, which a Windows program cannot make";
#else
  TempDir dir;
  CarOnAHostOfItsOwn first("veth-a", "169.254.10.1/16", "169.254.10.2/16", "WBAFIRSTCAR000001", dir.File("a.kelta"));
  CarOnAHostOfItsOwn second("veth-b", "10.77.0.1/24", "10.77.0.2/24", "WBASECONDCAR00002", dir.File("b.kelta"));
  for (const CarOnAHostOfItsOwn* car : {&first, &second}) {
    if (!car->whyNot.empty()) GTEST_SKIP() << car->whyNot;
  }
  const std::string blockA = "Found WBAFIRSTCAR000001\n* IP: 169.254.10.2\n\n";
  const std::string blockB = "Found WBASECONDCAR00002\n* IP: 10.77.0.2\n\n";
  // The links and the simulators take a moment to come up: until both answer.
  ProgramRun found{};
  for (int attempt = 0; attempt < 20; ++attempt) {
    found = RunCommand(kCli + " detect --timeout 2");
    if (found.out.find(blockA) != std::string::npos && found.out.find(blockB) != std::string::npos) break;
  }
  EXPECT_EQ(found.code, 0) << found.out;
  const bool aFirst = found.out.find(blockA) < found.out.find(blockB);
  const std::string several =
      aFirst ? "- 2 cars answered. The address is the first one's, 169.254.10.2 (VIN WBAFIRSTCAR000001); to write to "
               "another car, type its address.\n"
             : "- 2 cars answered. The address is the first one's, 10.77.0.2 (VIN WBASECONDCAR00002); to write to "
               "another car, type its address.\n";
  EXPECT_EQ(found.out, "Auto detecting...\n\n" + (aFirst ? blockA + blockB : blockB + blockA) + several);

  // One a line, with --all.
  const ProgramRun all = RunCommand(kCli + " detect --all --timeout 2");
  EXPECT_EQ(all.code, 0);
  EXPECT_NE(all.out.find("WBAFIRSTCAR000001  169.254.10.2\n"), std::string::npos) << all.out;
  EXPECT_NE(all.out.find("WBASECONDCAR00002  10.77.0.2\n"), std::string::npos) << all.out;
#endif
}

}  // namespace
