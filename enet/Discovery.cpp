/*
 * Sends the identification request out through every interface and turns the datagrams that come
 * back into log lines. A session's Start forgets earlier answers and sends; the caller then waits,
 * reads datagrams and passes each to Accept, which filters with IsGatewayAnswer, extracts the VIN
 * and checks the result against taken_.
 */
#include "enet/Discovery.h"

#include "enet/EnetFrame.h"
#include "history/CodePage.h"
#include "history/TarveloError.h"

void SendVehicleIdentification(TUdpPort& port, const TInterfaceEnumerator& enumerate) {
  port.SetRemotePort(kDiscoveryPort);
  if (!port.Active()) port.SetActive(true);
  tNetworkInterfaceList interfaces;
  // The port is open by now, so it stays open even when no interface is found.
  if (!enumerate(interfaces)) return;
  for (const tNetworkInterface& i : interfaces) {
    port.SetRemoteHost(i.AddrDirectedBroadcast);
    port.SendDatagram(kIdentificationRequest.data(), static_cast<int>(kIdentificationRequest.size()));
  }
}

bool IsGatewayAnswer(std::string_view datagram) {
  // Just the first occurrence counts: a datagram that starts with the keyword is refused even if
  // it is repeated further on.
  const std::size_t at = datagram.find(kGatewayKeyword);
  return at != std::string_view::npos && at != 0;
}

std::string VinText(std::string_view datagram) {
  const std::size_t at = datagram.find(kVinKeyword);
  if (at == std::string_view::npos) return std::string(kVinNotReported);
  // substr cuts at the datagram's end: with the keyword at 10, the VIN is bytes 16 to 32, or
  // fewer.
  std::string vin(datagram.substr(at + kVinKeyword.size(), kVinLength));
  for (char& c : vin) {
    // Unsigned, because a negative char from the 8-bit range would otherwise pass for a control
    // byte.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) c = '?';
  }
  return AnsiToUtf8(vin);
}

std::vector<TMessageLine> FoundLines(const TGatewayAnswer& answer) {
  return {{{TMessageId::FoundVin, {answer.vin}}}, {{TMessageId::FoundAddress, {answer.address}}}, {}};
}

TMessageLine SeveralFoundLine(const std::vector<TGatewayAnswer>& found) {
  if (found.size() < 2) return {};
  return {
      {TMessageId::FoundSeveral, {static_cast<std::int64_t>(found.size()), found.front().address, found.front().vin}}};
}

TMessageLine NoGatewayYetLine() { return {{TMessageId::NoGatewayYet, {}}}; }

TDiscoverySession::TDiscoverySession(TInterfaceEnumerator interfaces, Mode mode)
    : interfaces_(std::move(interfaces)), mode_(mode) {}

std::optional<TMessageLine> TDiscoverySession::Start() {
  taken_.clear();  // a new search: the first answer is taken again
  return SendAgain();
}

// Keeps taken_, so a gateway answering the repeated request too is not reported twice.
std::optional<TMessageLine> TDiscoverySession::SendAgain() {
  try {
    SendVehicleIdentification(port_, interfaces_);
  } catch (const ETarveloError& e) {
    return e.Message();
  }
  return std::nullopt;
}

bool TDiscoverySession::WaitForDatagram(std::chrono::milliseconds time) const {
  if (!port_.Active() || time.count() <= 0) return false;
  return WaitForSocket(port_.Handle(), false, static_cast<int>(time.count())) == TSocketWait::Ready;
}

std::optional<TGatewayAnswer> TDiscoverySession::Accept(const TDatagram& datagram) {
  if (!IsGatewayAnswer(datagram.data)) return std::nullopt;
  if (mode_ == Mode::FirstGateway && !taken_.empty()) return std::nullopt;
  TGatewayAnswer answer{VinText(datagram.data), datagram.sourceAddress};
  // VIN and address are compared together: the same VIN from another address is a new answer.
  if (!taken_.insert(answer).second) return std::nullopt;
  return answer;
}
