#pragma once
// Why a request got no answer, as the logs and tarvelo-cli say it: "the car did not answer in
// time", "the gateway has no control unit at address 63 (error frame 0x0043)".

#include <chrono>
#include <cstdint>

#include "enet/EnetSession.h"
#include "history/Message.h"

// answer must be one without an answer. target: the unit the request went to; pendingLimit: how
// long the unit could ask for more time.
TMessage NoAnswerReason(const TEnetAnswer& answer, uint8_t target, std::chrono::milliseconds pendingLimit);

// What a gateway's error frame says (control 0x0040 to 0x0045 or 0x00FF) of a request to target.
TMessage GatewayErrorReason(uint16_t control, uint8_t target);
